// Hosts that misbehave, through the deliverable: odd frame counts, missing and shared channel
// buffers, samples that are no numbers, extreme sample rates, calls out of their usual order and
// record sizes no chunk can have. Every render call here runs with allocation forbidden.

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/rtas/host/OpenModuleFixture.h"
#include "tests/support/ForbidAllocation.h"

using AllocationTrap::AllocatesNothing;

namespace {
// Effect type indices again, not channel counts.
constexpr int32_t kMono = 0;
constexpr int32_t kStereo = 1;
constexpr uint32_t kHVEQ = 0x48564551u;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Buffers = std::vector<std::vector<float>>;

// With 70000 frames, the longest signal used here, i * 7919 reaches about 554 million and still
// fits an int.
Buffers Signal(int channels, int frames)
{
  Buffers in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      in[static_cast<size_t>(c)][static_cast<size_t>(i)] =
        static_cast<float>(0.5 * std::sin(0.05 * (i + 1) * (c + 1)) + 0.1 * ((i * 7919) % 13 - 6) / 6.0);
  return in;
}

// A count of zero or less checks nothing and gives true; a count beyond the channel's length is
// cut to that length.
bool AllFinite(const Buffers& buffers, int frames)
{
  for (const auto& channel : buffers)
    for (int i = 0; i < frames && i < static_cast<int>(channel.size()); ++i)
      if (!std::isfinite(channel[static_cast<size_t>(i)])) return false;
  return true;
}

// One render call with the host's own pointer arrays, which must allocate nothing.
RtasResult RenderRaw(const HostProcess& p, const float* const* in, float* const* out, int32_t frames)
{
  // The routine is looked up before the trap is set, so that only the render call itself is
  // watched. The result starts at -1, so it cannot pass for success unless render sets it.
  const auto render = RtasTestHost::Get().Routine<RtasRenderProc>(kRtasRender);
  RtasResult result = -1;
  EXPECT_TRUE(AllocatesNothing([&] { result = render(p.Ref(), in, out, frames); })) << frames << " frames";
  return result;
}

// The pointer arrays are built here, outside the trap, because the vectors allocate. They point
// into the caller's buffers, which must keep their size during the call.
RtasResult Render(const HostProcess& p, const Buffers& in, Buffers& out, int32_t frames)
{
  std::vector<const float*> inPtrs;
  std::vector<float*> outPtrs;
  for (const auto& channel : in) inPtrs.push_back(channel.data());
  for (auto& channel : out) outPtrs.push_back(channel.data());
  return RenderRaw(p, inPtrs.data(), outPtrs.data(), frames);
}

// Moves eight parameters to chosen settings so that the filters have work to do and keep state
// between calls. A failed ASSERT in here leaves only this function: the test is marked failed but
// goes on.
void Shape(const HostProcess& p)
{
  const std::pair<int32_t, double> settings[] = {{0, 100.0}, {1, 9000.0}, {2, 6.0},  {3, 120.0},
                                                 {4, -4.0},  {5, 700.0},  {6, 1.2}, {12, -3.0}};
  for (const auto& [param, value] : settings) ASSERT_EQ(p.SetControl(ControlOf(param), value), 0);
}

class HostRoughTest : public OpenModuleTest {
protected:
  void SetUp() override
  {
    OpenModuleTest::SetUp();
    host.SetGestalt(0, 1);
    // Must come before a process is made. The frame counts 255, 256 and 257 used below lie just
    // around this value.
    host.SetQuantum(256);
  }
};
} // namespace

TEST_F(HostRoughTest, RenderCallsOfEveryShapeAllocateNothing)
{
  constexpr int kMax = 70000;
  for (const int32_t type : {kMono, kStereo}) {
    HostProcess p(type);
    ASSERT_TRUE(p);
    Shape(p);
    const int nChannels = type == kMono ? 1 : 2;
    const Buffers in = Signal(nChannels, kMax);
    Buffers out(static_cast<size_t>(nChannels), std::vector<float>(kMax));
    // The null entry comes first and the last channel second. The stereo call passes both; the
    // mono call starts at offset 2 - 1 = 1 and so gets just its one real buffer.
    std::vector<float*> withHole = {nullptr, out.back().data()};
    for (const double bypass : {0.0, 1.0}) {
      ASSERT_EQ(p.SetControl(1, bypass), 0);
      // Nothing, a negative count, the edges of one block, and long runs: 70000 frames are 273
      // blocks of 256 and a rest of 112.
      for (const int32_t n : {0, -9, 1, 255, 256, 257, 5000, kMax}) {
        EXPECT_EQ(Render(p, in, out, n), 0) << n;
        EXPECT_TRUE(AllFinite(out, n)) << n;
        EXPECT_EQ(RenderRaw(p, nullptr, withHole.data() + (2 - nChannels), n), 0) << n;
        // Here the input array exists but its entries are null, and the output array is missing
        // altogether; the call before had no input array.
        std::vector<const float*> inPtrs(static_cast<size_t>(nChannels), nullptr);
        EXPECT_EQ(RenderRaw(p, inPtrs.data(), nullptr, n), 0) << n;
      }
    }
  }
}

// Proves the other checks mean something: if the trap could not see allocations made inside the
// module, AllocatesNothing would hold for whatever render did.
TEST_F(HostRoughTest, TheTrapSeesTheModulesAllocations)
{
  HostProcess p(kStereo);
  int32_t size = 0;
  // The size of the chunk is the size of a block the module writes.
  EXPECT_FALSE(AllocatesNothing([&] { p.ChunkSize(kHVEQ, &size); }));
}

TEST_F(HostRoughTest, SharedChannelBuffersGiveTheSeparateBuffersResult)
{
  constexpr int kFrames = 700;
  const Buffers signal = Signal(2, kFrames);
  // Filters carry state from call to call, so each comparison needs its own fresh pair of
  // processes with equal settings.
  HostProcess shared(kStereo), inPlace(kStereo), reference(kStereo), referenceForShared(kStereo);
  for (const HostProcess* p : {&shared, &inPlace, &reference, &referenceForShared}) Shape(*p);

  Buffers out(2, std::vector<float>(kFrames)), expected(2, std::vector<float>(kFrames));
  // Both inputs point at the same samples; the reference gets two separate copies of them, and the
  // results must match exactly.
  const float* sameInput[] = {signal[0].data(), signal[0].data()};
  float* outs[] = {out[0].data(), out[1].data()};
  ASSERT_EQ(RenderRaw(shared, sameInput, outs, kFrames), 0);
  ASSERT_EQ(Render(referenceForShared, {signal[0], signal[0]}, expected, kFrames), 0);
  EXPECT_EQ(out, expected);

  // Output overwrites input here, so a module that read a sample after writing its place would
  // differ from the reference.
  Buffers buffers = signal;
  float* io[] = {buffers[0].data(), buffers[1].data()};
  ASSERT_EQ(RenderRaw(inPlace, io, io, kFrames), 0);
  ASSERT_EQ(Render(reference, signal, expected, kFrames), 0);
  EXPECT_EQ(buffers, expected);

  // Both channels write to one buffer, so there is no single right content; only success and
  // finite samples are asked for. The input is by now the output of the render in place.
  float* sameOutput[] = {out[0].data(), out[0].data()};
  ASSERT_EQ(RenderRaw(shared, io, sameOutput, kFrames), 0);
  EXPECT_TRUE(AllFinite(out, kFrames));
}

TEST_F(HostRoughTest, OutputRecoversWithinOneBlockAfterNonFiniteInput)
{
  constexpr int kFrames = 256;
  // 3e38 is finite but close to the largest float, about 3.4e38, so a little gain can push it
  // over.
  for (const float value : {kNaN, kInf, -kInf, 3e38f}) {
    for (const double special : {0.0, 1.0}) {
      HostProcess p(kStereo);
      Shape(p);
      ASSERT_EQ(p.SetControl(ControlOf(14), special), 0);
      Buffers in = Signal(2, 3 * kFrames);
      Buffers out(2, std::vector<float>(3 * kFrames));
      // A clean block comes first, so the bad values meet filters that already hold state.
      ASSERT_EQ(Render(p, in, out, kFrames), 0);
      in[0][10] = value;
      // The left channel is hit in the first block of the next call, the right one at frame 517,
      // in the third. That leaves no clean block for the right channel before the call that is
      // checked.
      in[1][2 * kFrames + 5] = value;
      ASSERT_EQ(Render(p, in, out, 3 * kFrames), 0);
      // The output of the spoiled call is not looked at; only this following clean block has to be
      // finite.
      ASSERT_EQ(Render(p, Signal(2, kFrames), out, kFrames), 0);
      EXPECT_TRUE(AllFinite(out, kFrames)) << value << " special " << special;
    }
  }
}

TEST_F(HostRoughTest, ExtremeSampleRatesGiveFiniteAudio)
{
  constexpr int kFrames = 4096;
  const Buffers in = Signal(2, kFrames);
  // At 1000 Hz half the rate is 500 Hz, below the 650 Hz that HP Freq can reach, so the filters
  // are asked for frequencies the rate cannot carry.
  for (const int32_t rate : {1000, 2000, 8000, 22050, 192000, 768000, 1500000}) {
    for (const double setting : {0.0, 0.5, 1.0}) {
      HostProcess p(kStereo, rate);
      ASSERT_TRUE(p) << rate;
      for (int32_t param = 0; param < 13; ++param) {
        const RtasControlInfo info = p.ControlInfo(ControlOf(param));
        // The settings 0, 0.5 and 1 become the bottom, middle and top of each range; for HP Freq
        // that is 20, 335 and 650.
        ASSERT_EQ(p.SetControl(ControlOf(param), info.minValue + setting * (info.maxValue - info.minValue)), 0);
      }
      Buffers out(2, std::vector<float>(kFrames));
      ASSERT_EQ(Render(p, in, out, kFrames), 0);
      // The second run goes on from the state the first one left, which gives a slowly growing
      // filter more time to show itself.
      ASSERT_EQ(Render(p, in, out, kFrames), 0);
      EXPECT_TRUE(AllFinite(out, kFrames)) << rate << " Hz, settings " << setting;
    }
  }
  // Rates that are no rates.
  for (const int32_t rate : {0, -48000, INT_MIN}) {
    // The module may refuse such a rate or accept it; if it accepts, the audio must still be
    // finite.
    HostProcess p(kStereo, rate);
    if (!p) continue;
    Buffers out(2, std::vector<float>(kFrames));
    ASSERT_EQ(Render(p, in, out, kFrames), 0);
    EXPECT_TRUE(AllFinite(out, kFrames)) << rate;
  }
}

TEST_F(HostRoughTest, CallsOutOfTheUsualOrderAreAnswered)
{
  // Its address merely serves as a parent that is not null.
  int parent = 0;
  HostProcess p(kStereo);
  ASSERT_TRUE(p);
  // The view drawn and closed before it was opened, closed twice, opened twice.
  EXPECT_NE(p.DrawView(), 0);
  EXPECT_NE(p.CloseView(), 0);
  RtasViewInfo info{};
  EXPECT_EQ(p.OpenView(&parent, &info), 0);
  // View opens are not counted, unlike those of WinPlugInOpen: after two opens one close is
  // enough, and the next one fails.
  EXPECT_EQ(p.OpenView(&parent, &info), 0);
  EXPECT_EQ(p.CloseView(), 0);
  EXPECT_NE(p.CloseView(), 0);
  // Requests on no process at all.
  const RtasTestHost& h = RtasTestHost::Get();
  // Render and destroy report an error for a null process; the control count has no error code and
  // answers 0.
  float* none[2] = {nullptr, nullptr};
  EXPECT_NE(h.Routine<RtasRenderProc>(kRtasRender)(nullptr, nullptr, none, 64), 0);
  EXPECT_NE(h.Routine<RtasDestroyProc>(kRtasDestroy)(nullptr), 0);
  EXPECT_EQ(h.Routine<RtasProcessIntProc>(kRtasNumControls)(nullptr), 0);
  // Chunks before anything was rendered, and rendering after a load.
  int32_t size = 0;
  ASSERT_EQ(p.ChunkSize(kHVEQ, &size), 0);
  std::vector<uint8_t> record(static_cast<size_t>(size));
  ASSERT_EQ(p.GetChunk(kHVEQ, record.data()), 0);
  // The record handed to SetChunk carries the chunk ID in bytes 20 to 23, so it is written there
  // before the load.
  std::memcpy(record.data() + 20, &kHVEQ, 4);
  EXPECT_EQ(p.SetChunk(kHVEQ, record.data()), 0);
  Buffers out(2, std::vector<float>(64));
  EXPECT_EQ(Render(p, Signal(2, 64), out, 64), 0);
  EXPECT_TRUE(AllFinite(out, 64));
}

TEST_F(HostRoughTest, RecordSizesNoChunkCanHaveReadNoFurtherThanTheBlock)
{
  HostProcess p(kStereo);
  Shape(p);
  int32_t size = 0;
  ASSERT_EQ(p.ChunkSize(kHVEQ, &size), 0);
  // Exactly one record's bytes: the sanitizer sees any read beyond them.
  std::vector<uint8_t> record(static_cast<size_t>(size));
  ASSERT_EQ(p.GetChunk(kHVEQ, record.data()), 0);
  std::memcpy(record.data() + 20, &kHVEQ, 4);
  const std::vector<uint8_t> saved = record;
  // The first four bytes hold the claimed size. Claims that are too large, down to a single byte
  // over, are accepted, but reading must stop at the real end of the block.
  for (const int32_t claimed : {INT_MAX, size + 1, 1 << 30}) {
    std::memcpy(record.data(), &claimed, 4);
    // 7 is neither answer, so a result the module never wrote would be noticed.
    uint8_t equal = 7;
    EXPECT_EQ(p.CompareChunk(kHVEQ, record.data(), &equal), 0) << claimed;
    EXPECT_EQ(equal, 1) << claimed;
    EXPECT_EQ(p.SetChunk(kHVEQ, record.data()), 0) << claimed;
    std::vector<uint8_t> after(static_cast<size_t>(size));
    ASSERT_EQ(p.GetChunk(kHVEQ, after.data()), 0);
    // The comparison starts after the 56-byte header, since the claimed size in it was altered on
    // purpose.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 56, after.end()), std::vector<uint8_t>(saved.begin() + 56, saved.end()))
        << claimed;
  }
  // 55 is one byte short of the header, and the negative sizes would turn huge if read as
  // unsigned. These loads are refused, and the comparison must still write 0 over the 7.
  for (const int32_t claimed : {-1, INT_MIN, 0, 55}) {
    std::memcpy(record.data(), &claimed, 4);
    EXPECT_NE(p.SetChunk(kHVEQ, record.data()), 0) << claimed;
    uint8_t equal = 7;
    p.CompareChunk(kHVEQ, record.data(), &equal);
    EXPECT_EQ(equal, 0) << claimed;
  }
}
