/*
 * Drives single processes of the opened module the way a host does: create one for an effect type,
 * set controls, render blocks and read the result back. Controls are numbered from 1, with the
 * master bypass first and the sixteen parameters after it, so ControlOf turns a parameter index
 * into a control number. Parameter values are read from the saved chunk, which shows what the
 * plug-in itself holds. The host's gestalt and quantum answers have to be set before a process is
 * made, because they decide its maximum block.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/rtas/host/OpenModuleFixture.h"

namespace {
// These are effect type indices, not channel counts: type 0 has one channel, type 1 has two.
constexpr int32_t kMono = 0;
constexpr int32_t kStereo = 1;
constexpr uint32_t kParamIDBase = 0x206C6420;

using Buffers = std::vector<std::vector<float>>;

// The signal is repeatable and stays within about 0.6. The sine's frequency rises with the channel
// number, so swapped channels would show, and the stepped part adds thirteen levels from -0.1 to
// 0.1.
Buffers Signal(int channels, int frames)
{
  Buffers in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      in[c][i] = static_cast<float>(0.5 * std::sin(0.05 * (i + 1) * (c + 1)) + 0.1 * ((i * 7919) % 13 - 6) / 6.0);
  return in;
}

Buffers Filled(int channels, int frames, float v)
{
  return Buffers(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames), v));
}

// The values follow a 56-byte header as 8-byte doubles, so parameter 3 starts at byte 56 + 24 =
// 80. paramIdx must stay within 0 to 15, as nothing here checks it against the record size.
double BlockValue(const HostProcess& p, int paramIdx)
{
  int32_t size = 0;
  p.ChunkSize(0x48564551u, &size);
  std::vector<uint8_t> record(static_cast<size_t>(size));
  p.GetChunk(0x48564551u, record.data());
  double v = 0.0;
  std::memcpy(&v, record.data() + 56 + 8 * paramIdx, sizeof(v));
  return v;
}

class HostProcessTest : public OpenModuleTest {
protected:
  // Some tests change these host answers, so they are set again before each test, after the base
  // class has done its own setup.
  void SetUp() override
  {
    OpenModuleTest::SetUp();
    host.SetGestalt(0, 1);
    host.SetQuantum(256);
  }
};

TEST_F(HostProcessTest, InitialisedProcessHasSeventeenControls)
{
  HostProcess p(kStereo);
  ASSERT_TRUE(p) << p.CreationResult();
  // One master bypass plus sixteen parameters, which take controls 2 to 17.
  ASSERT_EQ(p.NumControls(), 17);
  EXPECT_EQ(p.MasterBypassControl(), 1);

  const RtasControlInfo bypass = p.ControlInfo(1);
  EXPECT_EQ(bypass.controlID, 0x62797061u /* bypa */);
  // One string holds the name in four lengths, longest first, separated by newlines.
  EXPECT_STREQ(bypass.name, "Master Bypass\nMastrByp\nMByp\nByp");
  EXPECT_EQ(bypass.kind, kRtasControlOnOff);
  EXPECT_EQ(p.ControlText(1, 0), "Off");
  EXPECT_EQ(p.ControlText(1, 1), "On");
  EXPECT_EQ(bypass.defaultValue, 0.0);

  const char* names[] = {"HP Freq", "LP Freq", "LF Gain", "LF Freq", "LMF Gain", "LMF Freq", "LMF Q", "HMF Gain",
                         "HMF Freq", "HMF Q", "HF Gain", "HF Freq", "Output", "Bypass", "special", "face"};
  for (int32_t i = 0; i < 16; ++i) {
    const RtasControlInfo info = p.ControlInfo(ControlOf(i));
    EXPECT_EQ(info.controlID, kParamIDBase + static_cast<uint32_t>(i)) << i;
    EXPECT_STREQ(info.name, names[i]);
    // Parameters 0 to 12 are continuous; 13 to 15 are two-way lists, found below as controls 15 to
    // 17.
    EXPECT_EQ(info.kind, i < 13 ? kRtasControlLinear : kRtasControlList) << i;
    EXPECT_EQ(p.IsAutomatable(ControlOf(i)), 1) << i;
  }
  const RtasControlInfo hp = p.ControlInfo(2);
  EXPECT_EQ(hp.minValue, 20.0);
  EXPECT_EQ(hp.maxValue, 650.0);
  EXPECT_EQ(hp.step, 0.01);
  EXPECT_EQ(hp.defaultValue, 20.0);
  const RtasControlInfo output = p.ControlInfo(14);
  EXPECT_STREQ(output.name, "Output");
  EXPECT_EQ(output.minValue, -24.0);
  EXPECT_EQ(output.maxValue, 12.0);
  for (int32_t c = 15; c <= 17; ++c) {
    EXPECT_EQ(p.ControlInfo(c).numTexts, 2);
    EXPECT_EQ(p.ControlText(c, 0), "off");
    EXPECT_EQ(p.ControlText(c, 1), "on");
  }
  EXPECT_EQ(p.IsAutomatable(1), 1);
  // Past the last control this query answers 0, whereas ControlInfo throws for a number outside 1
  // to 17.
  EXPECT_EQ(p.IsAutomatable(18), 0);
  EXPECT_THROW(p.ControlInfo(18), std::runtime_error);
  EXPECT_THROW(p.ControlInfo(0), std::runtime_error);
}

TEST_F(HostProcessTest, ControlFiveReachesLFFreqAndControlOneNeverReachesThePlugIn)
{
  HostProcess p(kStereo);
  ASSERT_TRUE(p);
  EXPECT_EQ(p.SetControl(5, 300.0), 0);
  // Control 5 is parameter 3, since parameter 0 sits at control 2.
  EXPECT_EQ(BlockValue(p, 3), 300.0);
  EXPECT_EQ(p.SetControl(5, 5000.0), 0);
  // A value above the range is not refused: the call succeeds and 5000 is stored as the upper
  // limit, 500.
  EXPECT_EQ(BlockValue(p, 3), 500.0) << "limited to the range";

  // The bypass is kept outside the sixteen stored values, so switching it must leave each of them
  // as it was.
  std::vector<double> before;
  for (int i = 0; i < 16; ++i) before.push_back(BlockValue(p, i));
  EXPECT_EQ(p.SetControl(1, 1.0), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(BlockValue(p, i), before[static_cast<size_t>(i)]) << i;
  EXPECT_NE(p.SetControl(18, 1.0), 0);
  EXPECT_NE(p.SetControl(0, 1.0), 0);
}

TEST_F(HostProcessTest, SwitchControlsReachTheirParameters)
{
  HostProcess p(kStereo);
  EXPECT_EQ(p.SetControl(ControlOf(15), 1.0), 0);
  EXPECT_EQ(BlockValue(p, 15), 1.0);
  EXPECT_EQ(p.SetControl(ControlOf(15), 0.0), 0);
  EXPECT_EQ(BlockValue(p, 15), 0.0);
}

TEST_F(HostProcessTest, MaximumBlockIsTheHostsValueOrElse32)
{
  // The host's quantum counts only if gestalt returns 0, its answer is not 0 and the quantum is
  // positive. Each case after the first breaks one of these conditions and falls back to 32.
  struct Case {
    const char* what;
    int32_t gestaltResult;
    int32_t gestaltAnswer;
    int32_t quantum;
    int32_t expected;
  };
  for (const Case& c : {Case{"host value", 0, 1, 512, 512}, Case{"gestalt answers 0", 0, 0, 512, 32},
                        Case{"gestalt fails", -1, 1, 512, 32}, Case{"quantum 0", 0, 1, 0, 32},
                        Case{"quantum negative", 0, 1, -5, 32}}) {
    host.SetGestalt(c.gestaltResult, c.gestaltAnswer);
    host.SetQuantum(c.quantum);
    const int32_t calls = host.DAEInt("FakeDAE_QuantumCalls");
    HostProcess p(kMono);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p.MaximumBlock(), c.expected) << c.what;
    // The answer changes after the process has settled its block size; a module that asked again
    // would now report 1024.
    host.SetQuantum(1024);
    EXPECT_EQ(p.MaximumBlock(), c.expected) << c.what << ": asked once per process";
    // At most one call, not exactly one: when gestalt fails there is no need to ask for the
    // quantum.
    EXPECT_LE(host.DAEInt("FakeDAE_QuantumCalls") - calls, 1) << c.what;
  }
}

TEST_F(HostProcessTest, RenderLongerThanTheMaximumBlockEqualsRenderingInShortBlocks)
{
  host.SetQuantum(64);
  HostProcess whole(kStereo);
  HostProcess pieces(kStereo);
  ASSERT_EQ(whole.MaximumBlock(), 64);
  for (HostProcess* p : {&whole, &pieces}) {
    p->SetControl(ControlOf(4), 6.0);
    p->SetControl(ControlOf(0), 100.0);
  }
  // 1000 frames are fifteen blocks of 64 and a rest of 40, so the long render also has to handle a
  // short last block.
  const int frames = 1000;
  const Buffers in = Signal(2, frames);
  Buffers outWhole = Filled(2, frames, 9.0f);
  ASSERT_EQ(whole.Render(in, outWhole, frames), 0);

  Buffers outPieces = Filled(2, frames, 9.0f);
  // Pieces of 50 stay below the maximum of 64 and divide 1000 exactly, so the last piece is full
  // too.
  for (int offset = 0; offset < frames; offset += 50) {
    Buffers inPart(2), outPart(2, std::vector<float>(50));
    for (int c = 0; c < 2; ++c) inPart[c].assign(in[c].begin() + offset, in[c].begin() + offset + 50);
    ASSERT_EQ(pieces.Render(inPart, outPart, 50), 0);
    for (int c = 0; c < 2; ++c) std::copy(outPart[c].begin(), outPart[c].end(), outPieces[c].begin() + offset);
  }
  // The two runs are cut at different frames, so they are compared within a small tolerance. The
  // changed flag guards against both processes merely copying their input, which would also give
  // no difference.
  double diff = 0.0;
  bool changed = false;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < frames; ++i) {
      diff = std::max(diff, static_cast<double>(std::fabs(outWhole[c][i] - outPieces[c][i])));
      changed = changed || outWhole[c][i] != in[c][i];
    }
  EXPECT_LT(diff, 1e-5);
  EXPECT_TRUE(changed) << "the filters did work on the signal";
}

TEST_F(HostProcessTest, MasterBypassPassesTheInputThroughUnchanged)
{
  HostProcess p(kStereo);
  // A boost and an inversion are set first, so an output equal to the input can only come from the
  // bypass.
  p.SetControl(ControlOf(2), 12.0);
  p.SetControl(ControlOf(15), 1.0);
  ASSERT_EQ(p.SetControl(1, 1.0), 0);
  const Buffers in = Signal(2, 300);
  Buffers out = Filled(2, 300, 9.0f);
  ASSERT_EQ(p.Render(in, out, 300), 0);
  EXPECT_EQ(out, in);

  ASSERT_EQ(p.SetControl(1, 0.0), 0);
  ASSERT_EQ(p.Render(in, out, 300), 0);
  EXPECT_NE(out, in) << "active again: inverted and boosted";
}

TEST_F(HostProcessTest, MonoTypeRendersOneChannel)
{
  HostProcess p(kMono);
  p.SetControl(ControlOf(15), 1.0);
  const Buffers in = Signal(1, 128);
  Buffers out = Filled(1, 128, 9.0f);
  ASSERT_EQ(p.Render(in, out, 128), 0);
  HostProcess reference(kMono);
  Buffers plain = Filled(1, 128, 9.0f);
  ASSERT_EQ(reference.Render(in, plain, 128), 0);
  // Parameter 15 flips the sign and nothing else, so the match with the default process is exact.
  for (int i = 0; i < 128; ++i) ASSERT_EQ(out[0][i], -plain[0][i]) << i;
}

TEST_F(HostProcessTest, RenderOfNoFramesTouchesNothing)
{
  HostProcess p(kStereo);
  const Buffers in = Signal(2, 8);
  // The signal never comes near 9.0, so a single written sample would show.
  Buffers out = Filled(2, 8, 9.0f);
  EXPECT_EQ(p.Render(in, out, 0), 0);
  EXPECT_EQ(p.Render(in, out, -3), 0);
  EXPECT_EQ(out, Filled(2, 8, 9.0f));
}

TEST_F(HostProcessTest, TwoProcessesHoldTwoIndependentObjects)
{
  // Held by pointer so that it can be destroyed while b lives on.
  auto a = std::make_unique<HostProcess>(kStereo);
  HostProcess b(kStereo);
  ASSERT_TRUE(*a);
  ASSERT_TRUE(b);
  a->SetControl(ControlOf(12), -24.0);
  EXPECT_EQ(BlockValue(*a, 12), -24.0);
  EXPECT_EQ(BlockValue(b, 12), 0.0);

  const int32_t releases = host.DAEInt("FakeDAE_MidiReleases");
  a.reset();
  EXPECT_EQ(host.DAEInt("FakeDAE_MidiReleases"), releases + 1);
  EXPECT_EQ(host.LastMidiClient(), nullptr);
  const Buffers in = Signal(2, 64);
  Buffers out = Filled(2, 64, 9.0f);
  // Rendering on b after a is gone would reveal state that the two shared and a took down with it.
  EXPECT_EQ(b.Render(in, out, 64), 0);
  EXPECT_EQ(BlockValue(b, 12), 0.0);
}

TEST_F(HostProcessTest, UnknownTypeGetsNoProcess)
{
  // Types 0 and 1 exist, so 2 is the first unknown index.
  HostProcess p(2);
  EXPECT_FALSE(p);
  EXPECT_NE(p.CreationResult(), 0);
}
} // namespace
