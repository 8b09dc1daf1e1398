// The VST2 layer on a small plug-in of its own: what only the layer's own code paths reach
// (the editor's gestures, records of other identities, the mutex around the dispatcher).

#include "platform/iplug/vst2/IPlugVST.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "platform/igraphics/IGraphics.h"
#include "platform/vst2sdk/VstOpcodes.h"

namespace {
struct Call {
  int32_t opcode;
  int32_t index;
  float opt;
};
std::vector<Call> gCalls;
// Null switches the mutex probe in Recorder off.
IPlugBase* gPlugToProbe = nullptr;
// Starts true and is cleared when the probe fails to take the mutex, so a held mutex shows as
// false.
bool gMutexWasFree = true;

// The host side of the tests. It notes each call and answers 0; on audioMasterProcessEvents it can
// also try the plug-in's mutex while the plug-in is still inside its dispatcher.
intptr_t Recorder(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt)
{
  gCalls.push_back({opcode, index, opt});
  if (opcode == audioMasterProcessEvents && gPlugToProbe) {
    // Another thread must not get the plug-in mutex while the dispatcher runs.
    std::thread probe([] {
      // try_lock returns at once. A blocking lock would wait for the dispatcher, which in turn
      // waits here for the join.
      if (gPlugToProbe->GetMutex().try_lock()) {
        gPlugToProbe->GetMutex().unlock();
      } else {
        gMutexWasFree = false;
      }
    });
    probe.join();
  }
  return 0;
}

// A plug-in of two parameters that notes which of them were applied and how often a reset was
// asked for. The constructor arguments are the parts of the identity that the tests vary. The flag
// behind destroyed, if given, is set by the destructor and so has to outlive the plug-in.
class TestPlug : public IPlugVST {
public:
  TestPlug(audioMasterCallback callback, const char* channelIO = "1-1 2-2", bool chunks = false, bool inst = false,
           bool* destroyed = nullptr)
    : IPlugVST(IPlugInstanceInfo{callback}, 2, channelIO, 1, "Test", "Prod", "Maker", 0x20304, 42, 43, 7, false,
               chunks, inst, 0)
    , mDestroyed(destroyed)
  {
    GetParam(0)->InitDouble("Gain", 0.0, -12.0, 12.0, 0.01, "dB");
    GetParam(1)->InitBool("Switch", false);
  }
  ~TestPlug() override
  {
    if (mDestroyed) *mDestroyed = true;
  }
  void ApplyParameterChange(int idx) override { applied.push_back(idx); }
  void ResetForSampleRate() override { ++resets; }
  std::vector<int> applied;
  int resets = 0;

private:
  bool* mDestroyed;
};

// An editor whose window system makes a window whenever it is given a parent.
class WindowedGraphics : public IGraphics {
public:
  WindowedGraphics(IPlugBase* plug, int* opened, int* closed) : IGraphics(plug, 805, 198), mOpened(opened), mClosed(closed) {}
  bool OpenWindow(void* parent) override
  {
    // The window counts as open only with a parent, and effEditOpen is expected to pass this
    // result on.
    if (parent) ++*mOpened;
    return parent != nullptr;
  }
  void CloseWindow() override { ++*mClosed; }

private:
  int* mOpened;
  int* mClosed;
};

intptr_t Dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.f)
{
  return e->dispatcher(e, opcode, index, value, ptr, opt);
}
} // namespace

TEST(IPlugVSTLayer, EditorGesturesReachTheHost)
{
  gCalls.clear();
  TestPlug plug(Recorder);
  plug.BeginInformHostOfParamChange(0);
  plug.SetParameterFromGUI(0, 0.75);
  plug.EndInformHostOfParamChange(0);
  // The value has to reach the host between the begin and the end of the gesture.
  ASSERT_EQ(gCalls.size(), 3u);
  EXPECT_EQ(gCalls[0].opcode, audioMasterBeginEdit);
  EXPECT_EQ(gCalls[0].index, 0);
  EXPECT_EQ(gCalls[1].opcode, audioMasterAutomate);
  EXPECT_EQ(gCalls[1].index, 0);
  EXPECT_FLOAT_EQ(gCalls[1].opt, 0.75f);
  EXPECT_EQ(gCalls[2].opcode, audioMasterEndEdit);
  // 0.75 of the way from -12 to 12 is -12 + 0.75 * 24 = 6.
  EXPECT_EQ(plug.GetParam(0)->Value(), 6.0);
  EXPECT_EQ(plug.applied, std::vector<int>{0});
}

TEST(IPlugVSTLayer, NullHostCallbackIsNeverCalled)
{
  TestPlug plug(nullptr);
  EXPECT_EQ(plug.GetHostCallback(), nullptr);
  plug.BeginInformHostOfParamChange(1);
  plug.SetParameterFromGUI(1, 1.0);
  plug.EndInformHostOfParamChange(1);
  AEffect* e = plug.GetAEffect();
  EXPECT_EQ(Dispatch(e, effOpen), 0);
  EXPECT_EQ(plug.GetParam(1)->Value(), 1.0);
}

TEST(IPlugVSTLayer, RecordFollowsTheIdentity)
{
  struct Case {
    const char* channelIO;
    bool chunks;
    bool inst;
    int32_t flags;
    intptr_t category;
    int32_t nIn;
  } cases[] = {
      {"1-1 2-2", false, false, 0x1018, 1, 2},
      {"2-2", false, false, 0x1010, 1, 2},
      {"1-2", true, false, 0x1038, 1, 1},
      {"0-2", false, true, 0x1110, 2, 0},
  };
  // The table shows what adds which bit to 0x1010: a configuration with one input adds 0x8, chunks
  // add 0x20 and an instrument adds 0x100. An instrument also moves the category from 1 to 2. The
  // input count is the largest in the list, so "1-1 2-2" gives 2.
  for (const Case& c : cases) {
    TestPlug plug(nullptr, c.channelIO, c.chunks, c.inst);
    AEffect* e = plug.GetAEffect();
    EXPECT_EQ(e->flags, c.flags) << c.channelIO;
    EXPECT_EQ(e->numInputs, c.nIn) << c.channelIO;
    EXPECT_EQ(e->numOutputs, 2) << c.channelIO;
    EXPECT_EQ(e->version, 20304);
    EXPECT_EQ(e->uniqueID, 42);
    EXPECT_EQ(e->initialDelay, 7);
    EXPECT_EQ(e->numParams, 2);
    EXPECT_EQ(Dispatch(e, effGetPlugCategory), c.category);
  }
}

TEST(IPlugVSTLayer, EditorFlagAndRectangleFollowTheAttachedEditor)
{
  TestPlug plug(nullptr);
  AEffect* e = plug.GetAEffect();
  EXPECT_EQ(e->flags & effFlagsHasEditor, 0);
  ERect* rect = nullptr;
  // Without an editor the rectangle is refused and the caller's pointer stays as it was.
  EXPECT_EQ(Dispatch(e, effEditGetRect, 0, 0, &rect), 0);
  EXPECT_EQ(rect, nullptr);
  EXPECT_EQ(Dispatch(e, effEditClose), 0);

  plug.AttachGraphics(new IGraphics(&plug, 805, 198));
  e = plug.GetAEffect();
  // The editor adds bit 0x1 to the 0x1018 of this channel list.
  EXPECT_EQ(e->flags, 0x1019);
  ASSERT_EQ(Dispatch(e, effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 198);
  EXPECT_EQ(rect->right, 805);
  EXPECT_EQ(Dispatch(e, effEditGetRect, 0, 0, nullptr), 0);
  EXPECT_EQ(Dispatch(e, effEditOpen, 0, 0, nullptr), 0);
  // Closing succeeds though no window was opened; with no editor attached it gave 0.
  EXPECT_EQ(Dispatch(e, effEditClose), 1);
}

TEST(IPlugVSTLayer, EditorWindowOpensInTheHostsParent)
{
  // Both counters are declared before the plug-in and so destroyed after it, because the editor
  // keeps pointers to them.
  int opened = 0;
  int closed = 0;
  TestPlug plug(nullptr);
  plug.AttachGraphics(new WindowedGraphics(&plug, &opened, &closed));
  AEffect* e = plug.GetAEffect();
  int parent = 0;
  EXPECT_EQ(Dispatch(e, effEditOpen, 0, 0, &parent), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Dispatch(e, effEditOpen, 0, 0, nullptr), 0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Dispatch(e, effEditClose), 1);
  EXPECT_EQ(closed, 1);
}

TEST(IPlugVSTLayer, DispatcherHoldsTheMutexAndCloseDestroys)
{
  bool destroyed = false;
  // On the heap because effClose deletes the plug-in; a local one would be destroyed twice.
  auto* plug = new TestPlug(Recorder, "1-1 2-2", false, false, &destroyed);
  AEffect* e = plug->GetAEffect();
  gPlugToProbe = plug;
  gMutexWasFree = true;
  VstMidiEvent note{};
  note.type = kVstMidiType;
  VstEvents events{};
  events.numEvents = 1;
  events.events[0] = reinterpret_cast<VstEvent*>(&note);
  EXPECT_EQ(Dispatch(e, effProcessEvents, 0, 0, &events), 1);
  // The pointer has to be cleared before effClose, after which it would refer to a destroyed
  // plug-in.
  gPlugToProbe = nullptr;
  EXPECT_FALSE(gMutexWasFree);

  EXPECT_EQ(Dispatch(e, effClose), 0);
  EXPECT_TRUE(destroyed);
}

TEST(IPlugVSTLayer, OpenAppliesEveryParameter)
{
  TestPlug plug(nullptr);
  Dispatch(plug.GetAEffect(), effOpen);
  EXPECT_EQ(plug.applied, (std::vector<int>{0, 1}));
}

TEST(IPlugVSTLayer, AudioSettingsThatAreNoSettingsChangeNothing)
{
  TestPlug plug(nullptr);
  AEffect* e = plug.GetAEffect();
  // 1 << 40 does not fit in 32 bits, where it would be cut down to 0.
  for (intptr_t bad : {intptr_t{0}, intptr_t{-5}, intptr_t{1} << 40}) Dispatch(e, effSetBlockSize, 0, bad);
  EXPECT_EQ(plug.GetBlockSize(), 1024);
  EXPECT_EQ(plug.resets, 0);
  Dispatch(e, effSetBlockSize, 0, 256);
  EXPECT_EQ(plug.GetBlockSize(), 256);
  EXPECT_EQ(plug.resets, 1);

  for (float bad : {0.f, -44100.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    Dispatch(e, effSetSampleRate, 0, 0, nullptr, bad);
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
  EXPECT_EQ(plug.resets, 1);
  Dispatch(e, effSetSampleRate, 0, 0, nullptr, 96000.f);
  EXPECT_EQ(plug.GetSampleRate(), 96000.0);
  EXPECT_EQ(plug.resets, 2);

  // Switching on leaves the reset count alone; switching off adds one.
  Dispatch(e, effMainsChanged, 0, 1);
  EXPECT_EQ(plug.resets, 2);
  Dispatch(e, effMainsChanged, 0, 0);
  EXPECT_EQ(plug.resets, 3);
}

TEST(IPlugVSTLayer, ChunkOfOnlyTheMagicStillAppliesEveryParameter)
{
  TestPlug plug(nullptr);
  AEffect* e = plug.GetAEffect();
  unsigned char magic[] = {0x74, 0x66, 0x66, 0x70};
  for (int32_t kind : {0, 1}) {
    plug.applied.clear();
    // A chunk that ends after its magic gives 0, yet both parameters are applied again with their
    // values unchanged.
    EXPECT_EQ(Dispatch(e, effSetChunk, kind, sizeof magic, magic), 0);
    EXPECT_EQ(plug.applied, (std::vector<int>{0, 1})) << kind;
    EXPECT_EQ(plug.GetParam(0)->Value(), 0.0);
  }
}
