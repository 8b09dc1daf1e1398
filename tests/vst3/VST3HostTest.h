#pragma once
// Fixture of the VST3 tests: loads the bundle through the test host, takes its factory and
// class ID, and makes instances the way a host does. The probe variant loads the module
// with the instrumented plug-in object.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/hosts/vst3/HostApplication.h"
#include "tests/hosts/vst3/HostComponentHandler.h"
#include "tests/hosts/vst3/OrvekProbe.h"
#include "tests/hosts/vst3/PluginInstance.h"
#include "tests/hosts/vst3/VST3Module.h"

namespace vst3test {

constexpr Steinberg::uint32 FourCC(const char (&code)[5])
{
  return (static_cast<Steinberg::uint32>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<Steinberg::uint32>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<Steinberg::uint32>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<Steinberg::uint32>(static_cast<unsigned char>(code[3]));
}

inline constexpr Steinberg::Vst::ParamID kPresetId = FourCC("prst");
inline constexpr Steinberg::Vst::ParamID kBypassId = FourCC("bpas");
inline constexpr int kNumCoreParams = 16;

class VST3HostTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::string bundle = vst3host::VST3Module::BundleFromEnv(BundleVariable());
    ASSERT_FALSE(bundle.empty()) << BundleVariable() << " is not set";
    mModule = std::make_unique<vst3host::VST3Module>(bundle);
    ASSERT_TRUE(mModule->Loaded()) << mModule->Error();
    mFactory = mModule->Factory();
    ASSERT_TRUE(mFactory);
    Steinberg::PClassInfo info{};
    ASSERT_EQ(mFactory->getClassInfo(0, &info), Steinberg::kResultOk);
    std::memcpy(mCid, info.cid, sizeof(mCid));
  }

  void TearDown() override
  {
    mFactory.Reset();
    mModule.reset();
    // Every reference the plug-in took on the host's objects was given back.
    EXPECT_EQ(mHost.RefCount(), 1);
    EXPECT_EQ(mHandler.RefCount(), 1);
  }

  virtual const char* BundleVariable() const { return "ORVEK_VST3_BUNDLE"; }

  // An instance that is created, not initialised.
  std::unique_ptr<vst3host::PluginInstance> Create()
  {
    auto instance = std::make_unique<vst3host::PluginInstance>(mFactory.get(), mCid);
    EXPECT_TRUE(instance->Valid());
    return instance;
  }

  // An instance initialised with the host context and given the component handler.
  std::unique_ptr<vst3host::PluginInstance> CreateInitialized()
  {
    auto instance = Create();
    if (!instance->Valid()) return instance;
    EXPECT_EQ(instance->Initialize(&mHost), Steinberg::kResultOk);
    EXPECT_EQ(instance->Controller()->setComponentHandler(&mHandler), Steinberg::kResultOk);
    return instance;
  }

  std::unique_ptr<vst3host::VST3Module> mModule;
  vst3host::HostRef<Steinberg::IPluginFactory> mFactory;
  char mCid[16] = {};
  vst3host::HostApplication mHost;
  vst3host::HostComponentHandler mHandler;
};

class VST3ProbeTest : public VST3HostTest {
protected:
  void SetUp() override
  {
    VST3HostTest::SetUp();
    if (HasFatalFailure()) return;
    auto getCounters = reinterpret_cast<OrvekProbeGetCountersProc>(mModule->Symbol(kOrvekProbeGetCounters));
    auto clear = reinterpret_cast<OrvekProbeClearCountersProc>(mModule->Symbol(kOrvekProbeClearCounters));
    mEdit = reinterpret_cast<OrvekProbeEditProc>(mModule->Symbol(kOrvekProbeEdit));
    ASSERT_TRUE(getCounters && clear && mEdit);
    clear();
    mCounters = getCounters();
  }

  const char* BundleVariable() const override { return "ORVEK_VST3_PROBE_BUNDLE"; }

  // Initialising applies every parameter once; counts start after that.
  std::unique_ptr<vst3host::PluginInstance> CreateInitialized()
  {
    auto instance = VST3HostTest::CreateInitialized();
    ClearApplyCounts();
    return instance;
  }
  void ClearApplyCounts()
  {
    mCounters->applyCalls = 0;
    for (auto& count : mCounters->applied) count = 0;
  }

  OrvekProbeCounters& Counters() { return *mCounters; }
  int AppliedTotal() const { return mCounters->applyCalls.load(); }

  OrvekProbeCounters* mCounters = nullptr;
  OrvekProbeEditProc mEdit = nullptr;
};

} // namespace vst3test
