// One instance of the deliverable driven from five threads at once: an audio thread processing
// blocks (allocating nothing), host automation, the editor (its window in an Xvfb server, knobs
// dragged there, and the calls its controls make), program and bank chunks saved and loaded,
// and sample rate and block size resets. The work is counted, not timed. Afterwards the state
// read is the last one written. Run under ThreadSanitizer in CI.

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/iplug/vst2/IPlugVST.h"
#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/support/StressStates.h"
#include "tests/support/ForbidAllocation.h"
#include "tests/support/XvfbServer.h"
#include "tests/vst2/VstTestSupport.h"
// X11 last: its macros clash with names of the project.
#include "tests/support/X11TestHost.h"

using namespace VstTest;

namespace {
constexpr int32_t kBank = 0;
constexpr int32_t kProgram = 1;
using StressStates::kSharedParams;
constexpr int kFrames = 256;

using StressStates::kLastState;
using StressStates::kStates;

std::vector<uint8_t> ProgramChunk(const std::vector<double>& values)
{
  std::vector<uint8_t> chunk = Header(kChunkMagic, kChunkVersion);
  AppendBlock(chunk, values);
  return chunk;
}

bool OwnPartIs(const std::vector<double>& stored, const std::vector<double>& expected)
{
  if (stored.size() != expected.size()) return false;
  for (size_t i = kSharedParams; i < expected.size(); ++i)
    if (stored[i] != expected[i]) return false;
  return true;
}

// Editor positions of knobs of parameters below kSharedParams (LP, HP, LF and LMF knobs).
const int kKnobs[][2] = {{113, 50}, {65, 132}, {195, 50}, {150, 132}, {313, 50}, {250, 135}, {336, 135}};

size_t AutomateCalls(const AEffect* effect)
{
  return RecordingHost::Get().CallsOf(effect, audioMasterAutomate).size();
}
} // namespace

TEST(VstStress, AudioHostEditorStateAndResetsAtOnce)
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  ASSERT_TRUE(module.IsLoaded()) << module.Error();
  VstHostedEffect effect = module.CreateOpen();
  ASSERT_TRUE(effect);
  effect.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
  effect.Dispatch(effMainsChanged, 0, 1);
  // The editor's path into the plug-in: the calls its controls make.
  IPlugBase* plug = static_cast<IPlugVST*>(effect.Record()->object);
  const size_t automateBefore = AutomateCalls(effect.Record());

  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};
  std::atomic<long> audioViolations{0};
  std::atomic<int> lostLoads{0};

  std::thread audio([&] {
    StereoBuffer<float> in = Signal<float>(kFrames), out(kFrames);
    StereoBuffer<double> inD = Signal<double>(kFrames), outD(kFrames);
    AllocationTrap::Forbid(true);
    const long before = AllocationTrap::Violations();
    for (int n = 0; !stop || n < 200; ++n) {
      if (n % 3 == 2) {
        effect.ProcessDoubleReplacing(inD.Ptrs(), outD.Ptrs(), kFrames);
      } else {
        effect.ProcessReplacing(in.Ptrs(), out.Ptrs(), kFrames);
        for (int c = 0; c < 2; ++c)
          for (float v : out[c])
            if (!std::isfinite(v)) finite = false;
      }
      ++blocks;
    }
    audioViolations = AllocationTrap::Violations() - before;
    AllocationTrap::Forbid(false);
  });
  std::thread automation([&] {
    for (int i = 0; i < 3000; ++i) {
      effect.SetParameter(i % kSharedParams, static_cast<float>((i % 89) / 88.0));
      effect.GetParameter(i % kNumParams);
    }
  });
  // The editor's window, when an X server can be had.
  std::unique_ptr<X11TestHost> x11;
  Window parent = 0;
  if (XvfbServer* server = XvfbServer::Shared()) {
    server->MakeCurrent();
    x11 = std::make_unique<X11TestHost>(server->DisplayName());
    if (x11->IsConnected()) parent = x11->MakeParent(805, 198);
  }
  constexpr int kEdits = 1500;
  std::thread editor([&] {
    Window editorWindow = 0;
    for (int i = 0; i < kEdits; ++i) {
      if (i % 100 == 0 && parent && effect.Dispatch(effEditOpen, 0, 0, AsParent(parent)) == 1) {
        x11->Sync();
        const std::vector<Window> children = x11->Children(parent);
        editorWindow = children.empty() ? 0 : children.front();
      }
      if (editorWindow && i % 10 == 0) {
        const int* knob = kKnobs[(i / 10) % std::size(kKnobs)];
        x11->Drag(editorWindow, knob[0], knob[1], 0, (i % 20 == 0) ? -15 : 15);
        x11->Sync();
      }
      const int idx = (i * 5) % kSharedParams;
      plug->BeginInformHostOfParamChange(idx);
      plug->SetParameterFromGUI(idx, (i % 61) / 60.0);
      plug->EndInformHostOfParamChange(idx);
      effect.Dispatch(effEditIdle);
      if (i % 100 == 99) {
        effect.Dispatch(effEditClose);
        editorWindow = 0;
      }
    }
  });
  std::thread state([&] {
    for (int i = 0; i < 300; ++i) {
      const std::vector<double>& loaded = kStates[i % 3];
      effect.SetChunk(kProgram, ProgramChunk(loaded));
      if (!OwnPartIs(StoredValues(effect), loaded)) ++lostLoads;
      if (i % 10 == 0) {
        // A bank saved and loaded again keeps the program that was loaded.
        effect.SetChunk(kBank, effect.GetChunk(kBank));
        if (!OwnPartIs(StoredValues(effect), loaded)) ++lostLoads;
        effect.Dispatch(effSetProgram, 0, 0);
      }
    }
  });
  std::thread resets([&] {
    const float rates[] = {44100.f, 48000.f, 96000.f};
    const intptr_t sizes[] = {64, 512, 4096};
    for (int i = 0; i < 300; ++i) {
      effect.Dispatch(effSetSampleRate, 0, 0, nullptr, rates[i % 3]);
      effect.Dispatch(effSetBlockSize, 0, sizes[i % 3]);
      effect.Dispatch(effMainsChanged, 0, i % 2);
    }
    effect.Dispatch(effMainsChanged, 0, 1);
  });
  automation.join();
  editor.join();
  state.join();
  resets.join();

  // The last state written while the audio still runs is the state read after it stopped.
  const std::vector<uint8_t> last = ProgramChunk(kLastState);
  ASSERT_EQ(effect.SetChunk(kProgram, last), 1);
  stop = true;
  audio.join();
  EXPECT_EQ(effect.GetChunk(kProgram), last);
  EXPECT_EQ(lostLoads, 0);
  EXPECT_TRUE(finite);
  EXPECT_GE(blocks, 200);
  EXPECT_EQ(audioViolations, 0) << "allocations inside process calls";
  // Every edit reached the host (the drags in the window add their own).
  EXPECT_GE(AutomateCalls(effect.Record()) - automateBefore, static_cast<size_t>(kEdits));
}
