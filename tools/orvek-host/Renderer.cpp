/*
 * Passes the input through the instance block by block between Start and Stop. The plug-in writes
 * straight into the output channels, which get their full length beforehand so that the pointers
 * into them stay valid. Interrupts and progress are handled once per block.
 */
#include "tools/orvek-host/Renderer.h"

#include <algorithm>

#include "tools/orvek-host/Interrupt.h"

AudioData Render(PluginInstance& instance, const AudioData& input, int blockSize, SampleSize sampleSize,
                 ProgressBar& progress)
{
  ProcessSetup setup;
  setup.sampleRate = input.sampleRate;
  setup.maxBlockSize = blockSize;
  setup.channels = input.NChannels();
  setup.sampleSize = sampleSize;

  AudioData output;
  output.sampleRate = input.sampleRate;
  output.format = input.format;
  output.channels.assign(input.channels.size(), std::vector<double>(static_cast<size_t>(input.NFrames())));

  instance.Start(setup);
  const size_t nCh = input.channels.size();
  std::vector<const double*> in(nCh);
  std::vector<double*> out(nCh);
  const int64_t frames = input.NFrames();
  // blockSize must be positive, or start would not advance.
  for (int64_t start = 0; start < frames; start += blockSize) {
    ThrowIfInterrupted();
    // The last block may be short: 1000 frames in blocks of 512 run as 512 and 488.
    const int n = static_cast<int>(std::min<int64_t>(blockSize, frames - start));
    for (size_t c = 0; c < nCh; ++c) {
      in[c] = input.channels[c].data() + start;
      out[c] = output.channels[c].data() + start;
    }
    instance.Process(in.data(), out.data(), n);
    progress.Update(static_cast<double>(start + n));
  }
  instance.Stop();
  progress.Finish();
  return output;
}
