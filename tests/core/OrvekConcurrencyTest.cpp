// An audio thread processes blocks while other threads change parameters, save and load
// the parameter block and reset the sample rate. Run under ThreadSanitizer in CI.

#include "core/Orvek.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

TEST(OrvekConcurrency, AudioParametersStateAndResetsInterleaveSafely)
{
  Orvek plug{IPlugInstanceInfo{}};
  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};

  std::thread audio([&] {
    std::vector<float> in(256), out0(256), out1(256);
    for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.05f * static_cast<float>(i));
    const float* ins[] = {in.data(), in.data()};
    float* outs[] = {out0.data(), out1.data()};
    while (!stop || blocks < 50) {
      plug.ProcessHostBlock(ins, 2, outs, 2, 256);
      for (float v : out0)
        if (!std::isfinite(v)) finite = false;
      ++blocks;
    }
  });
  std::thread editor([&] {
    for (int i = 0; i < 2000; ++i) plug.SetParameterFromGUI(i % kNumParams, (i % 97) / 96.0);
  });
  std::thread host([&] {
    for (int i = 0; i < 300; ++i) {
      ByteChunk chunk;
      plug.SerializeParams(chunk);
      plug.UnserializeParams(chunk, 0);
      {
        IPlugBase::Lock lock(plug.GetMutex());
        plug.SetSampleRate(i % 2 ? 48000.0 : 96000.0);
      }
      plug.ResetForSampleRate();
    }
  });
  editor.join();
  host.join();

  // The last state written is the state read back.
  ByteChunk last;
  for (int i = 0; i < kNumParams; ++i) plug.SetParameterFromGUI(i, 0.25);
  ASSERT_TRUE(plug.SerializeParams(last));
  stop = true;
  audio.join();
  ByteChunk after;
  plug.SerializeParams(after);
  EXPECT_TRUE(after.IsEqual(last));
  EXPECT_TRUE(finite);
  EXPECT_GE(blocks, 50);
}
