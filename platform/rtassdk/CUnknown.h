#pragma once
// The library's base interface of reference-counted objects.

namespace DOA {
class CUnknown {
public:
  virtual ~CUnknown();
};
} // namespace DOA
