#pragma once
// The host's side of the VST3 interface: the objects a DAW hands to a plug-in. They live as
// long as the instance that uses them, so reference counts are kept for the plug-in's sake
// but never delete anything. The plug-in calls every method here on the tool's one thread,
// from inside the host's own calls into it (initialize, process, getState, setState); none
// throws.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/vst3sdk/interfaces/IBStream.h"
#include "platform/vst3sdk/interfaces/IComponentHandler.h"
#include "platform/vst3sdk/interfaces/IHostApplication.h"
#include "platform/vst3sdk/interfaces/IParameterChanges.h"

namespace Vst3Host {

using namespace Steinberg;

// queryInterface, addRef and release for an object answering FUnknown and Interface.
template <class Interface>
class HostObject : public Interface {
public:
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    if (!obj) return kInvalidArgument;
    if (IdEqual(iid, FUnknown::iid) || IdEqual(iid, Interface::iid)) {
      *obj = static_cast<Interface*>(this);
      addRef();
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }

protected:
  ~HostObject() = default;

private:
  std::atomic<uint32> mRefs{1};
};

class HostApplication final : public HostObject<Vst::IHostApplication> {
public:
  // During initialize: the name plug-ins show as their host's.
  tresult PLUGIN_API getName(String128 name) override;
  // Any time after initialize: this host makes no objects for plug-ins (no messages between halves).
  tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) override;
};

// Takes the plug-in's edit gestures and restart requests, at any time after
// setComponentHandler; a command-line host has no automation to record.
class ComponentHandler final : public HostObject<Vst::IComponentHandler> {
public:
  tresult PLUGIN_API beginEdit(Vst::ParamID id) override;
  tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) override;
  tresult PLUGIN_API endEdit(Vst::ParamID id) override;
  tresult PLUGIN_API restartComponent(int32 flags) override;
  int32 RestartFlags() const { return mRestartFlags; }

private:
  int32 mRestartFlags = 0;
};

// A byte stream in memory, read or written by the plug-in inside getState and setState.
class MemoryStream final : public HostObject<IBStream> {
public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
  tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
  tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
  tresult PLUGIN_API tell(int64* pos) override;

  const std::vector<uint8_t>& Bytes() const { return mBytes; }

private:
  std::vector<uint8_t> mBytes;
  size_t mPos = 0;
};

class ParamValueQueue final : public HostObject<Vst::IParamValueQueue> {
public:
  static constexpr int32 kMaxPoints = 16;

  void Reset(Vst::ParamID id);
  Vst::ParamID Id() const { return mId; }

  Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  int32 PLUGIN_API getPointCount() override { return mCount; }
  tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value) override;
  tresult PLUGIN_API addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index) override;

private:
  Vst::ParamID mId = Vst::kNoParamId;
  int32 mCount = 0;
  int32 mOffsets[kMaxPoints] = {};
  Vst::ParamValue mValues[kMaxPoints] = {};
};

// The changes a block carries, one queue per parameter, with room fixed at construction; the
// plug-in reads them inside process.
class ParameterChanges final : public HostObject<Vst::IParameterChanges> {
public:
  explicit ParameterChanges(int32 capacity);
  // Host side: one value for the next block, at its start; a second value for the same
  // parameter replaces the first.
  void Set(Vst::ParamID id, Vst::ParamValue value);
  void Clear() { mCount = 0; }
  bool Empty() const { return mCount == 0; }
  bool Contains(Vst::ParamID id) const;

  int32 PLUGIN_API getParameterCount() override { return mCount; }
  Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
  Vst::IParamValueQueue* PLUGIN_API addParameterData(const Vst::ParamID& id, int32& index) override;

private:
  std::vector<ParamValueQueue> mQueues;
  int32 mCount = 0;
};

} // namespace Vst3Host
