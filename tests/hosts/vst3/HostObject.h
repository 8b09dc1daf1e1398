#pragma once
// Reference counting and identity for the test host's own objects. They live on the test's
// stack or in its containers; the count only records what the plug-in holds, so a test can
// check that every reference it took was given back.

#include <atomic>

#include "platform/vst3sdk/interfaces/FUnknown.h"

namespace vst3host {

template <class First, class... Others>
class HostObject : public First, public Others... {
public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    if (!obj) return Steinberg::kInvalidArgument;
    *obj = nullptr;
    if (Steinberg::IdEqual(iid, Steinberg::FUnknown::iid) || Steinberg::IdEqual(iid, First::iid))
      *obj = static_cast<First*>(this);
    else
      (void)((Steinberg::IdEqual(iid, Others::iid) && (*obj = static_cast<Others*>(this))) || ...);
    if (!*obj) return Steinberg::kNoInterface;
    addRef();
    return Steinberg::kResultOk;
  }
  Steinberg::uint32 PLUGIN_API addRef() override { return static_cast<Steinberg::uint32>(++mRefs); }
  Steinberg::uint32 PLUGIN_API release() override { return static_cast<Steinberg::uint32>(--mRefs); }

  // 1 while nobody but the test holds the object.
  int RefCount() const { return mRefs; }

private:
  std::atomic<int> mRefs{1};
};

} // namespace vst3host
