#pragma once
// Plain records the plug-in base keeps per channel and per preset slot.

#include <string>
#include <vector>

#include "platform/iplug/ByteChunk.h"

struct ChannelIO {
  int mIn;
  int mOut;
};

// One core input or output channel: the host buffer it is attached to for the current
// block, or its own 64-bit scratch buffer when it is not connected.
struct IChannel {
  bool mConnected = true;
  // Set once the scratch buffer carried audio; it is zeroed before it next stands in for silence.
  bool mScratchDirty = false;
  std::vector<double> mScratchBuf;
};

struct IPreset {
  static constexpr int kMaxNameLen = 255;
  bool mInitialized = false;
  std::string mName = "empty";
  ByteChunk mChunk;
};
