#pragma once
// An owning pointer to a plug-in interface: releases its one reference when it goes.

#include <utility>

#include "platform/vst3sdk/interfaces/FUnknown.h"

namespace vst3host {

template <class T>
class HostRef {
public:
  HostRef() = default;
  // Takes over a reference the caller already holds.
  explicit HostRef(T* p) : mPtr(p) {}
  HostRef(const HostRef&) = delete;
  HostRef& operator=(const HostRef&) = delete;
  HostRef(HostRef&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
  HostRef& operator=(HostRef&& other) noexcept
  {
    if (this != &other) Reset(std::exchange(other.mPtr, nullptr));
    return *this;
  }
  ~HostRef() { Reset(); }

  void Reset(T* p = nullptr)
  {
    if (mPtr) mPtr->release();
    mPtr = p;
  }
  // Gives up the reference without releasing it.
  T* Detach() { return std::exchange(mPtr, nullptr); }
  T* get() const { return mPtr; }
  T* operator->() const { return mPtr; }
  explicit operator bool() const { return mPtr != nullptr; }

private:
  T* mPtr = nullptr;
};

// Asks obj for interface T; empty when it refuses.
template <class T>
HostRef<T> QueryInterface(Steinberg::FUnknown* obj)
{
  void* answer = nullptr;
  if (!obj || obj->queryInterface(T::iid, &answer) != Steinberg::kResultOk) return HostRef<T>();
  return HostRef<T>(static_cast<T*>(answer));
}

} // namespace vst3host
