#pragma once
// Turns a parameter's real value into the text a host shows, and typed text back into a value.

#include "platform/aaxsdk/AAX_CString.h"

template <typename T>
class AAX_IDisplayDelegate {
public:
  virtual ~AAX_IDisplayDelegate() = default;
  // False when the value has no text of its own (the text then says so).
  virtual bool ValueToString(T value, AAX_CString* text) const = 0;
  virtual bool StringToValue(const AAX_CString& text, T* value) const = 0;
};
