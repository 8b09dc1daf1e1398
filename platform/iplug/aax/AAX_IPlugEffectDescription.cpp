/*
 * Registers one effect with the host's collection from plain identity data. Names come from line
 * lists, and each usable entry of the channel list becomes one component with its own pair of type
 * identifiers. The creation procedures are attached after the components, and the effect joins the
 * collection only if nothing failed before that.
 */
#include "platform/iplug/aax/AAX_IPlugEffectDescription.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/aaxsdk/AAX_ICollection.h"
#include "platform/iplug/aax/AAXStemFormat.h"
#include "platform/iplug/aax/AAX_IPlugComponentSetup.h"

namespace {
// Calls f with each line of text up to the first empty one.
template <typename F>
void ForEachLine(const char* text, F&& f)
{
  // A null text is read as an empty one, so f is not called at all.
  const char* p = text ? text : "";
  for (;;) {
    const char* lineFeed = std::strchr(p, '\n');
    // For "A\nB" the first pass yields "A" and the second "B". The copy lives only for one pass,
    // so the pointer given to f is good only during that call.
    const std::string line = lineFeed ? std::string(p, lineFeed) : std::string(p);
    if (line.empty()) return;
    f(line.c_str());
    if (!lineFeed) return;
    p = lineFeed + 1;
  }
}

// Calls f with each blank-separated part of text.
template <typename F>
void ForEachPart(const char* text, F&& f)
{
  const char* p = text ? text : "";
  for (;;) {
    const char* blank = std::strchr(p, ' ');
    // Two blanks in a row yield an empty part, so f has to cope with one.
    f(blank ? std::string(p, blank) : std::string(p));
    if (!blank) return;
    p = blank + 1;
  }
}
} // namespace

AAX_Result AAX_IPlugDescribeEffect(AAX_ICollection* collection, const AAX_IPlugEffectIdentity& identity)
{
  if (!collection) return AAX_ERROR_NULL_OBJECT;
  AAX_IEffectDescriptor* effect = collection->NewDescriptor();
  if (!effect) return AAX_ERROR_NULL_OBJECT;
  AAX_Result result = AAX_SUCCESS;

  ForEachLine(identity.displayNames, [&](const char* name) {
    result |= effect->AddName(name);
    collection->AddPackageName(name);
  });
  result |= effect->AddCategory(identity.category);

  // Counts accepted configurations, not parts: in "1-1 x 2-2" the middle part is skipped and 2-2
  // takes identifier index 1.
  size_t nextTypeID = 0;
  ForEachPart(identity.channelIO, [&](const std::string& part) {
    int nIn = 0;
    int nOut = 0;
    // Both numbers must be read, so an empty or malformed part is passed over without an error.
    if (std::sscanf(part.c_str(), "%d-%d", &nIn, &nOut) != 2) return;
    // A configuration without type identifiers of its own cannot be told apart by the host.
    if (nextTypeID >= identity.nativeTypeIDs.size() || nextTypeID >= identity.audioSuiteTypeIDs.size()) {
      // Recording the error here also keeps the whole effect from being added below, even if other
      // configurations were fine.
      result |= AAX_ERROR_INVALID_ARGUMENT;
      return;
    }
    AAX_IPlugComponentSetup setup;
    setup.mNeedsInputMIDI = identity.doesMIDI;
    setup.mInputMIDINodeName = identity.inputMIDINodeName ? identity.inputMIDINodeName : "";
    setup.mInputMIDIChannelMask = 1;
    setup.mNeedsTransport = true;
    setup.mInputStemFormat = AAX_IPlugStemFormatForChannels(nIn);
    setup.mOutputStemFormat = AAX_IPlugStemFormatForChannels(nOut);
    setup.mCanBypass = true;
    setup.mManufacturerID = identity.mfrID;
    setup.mProductID = identity.productID;
    setup.mPluginID_Native = identity.nativeTypeIDs[nextTypeID];
    setup.mPluginID_AudioSuite = identity.audioSuiteTypeIDs[nextTypeID];
    setup.mLatency = identity.latency;
    ++nextTypeID;
    result |= AAX_IPlugDescribeComponent(*effect, setup);
  });

  // The host takes procedures as one generic pointer type; the selector passed with each tells it
  // which signature to call.
  result |= effect->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(identity.createEffectParameters),
                               AAX_eProcPtrID_Create_EffectParameters);
  result |= effect->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(identity.createEffectGUI), AAX_eProcPtrID_Create_EffectGUI);

  if (result == AAX_SUCCESS) result = collection->AddEffect(identity.effectID, effect);

  // Maker names and the package version are set even when the effect was not added.
  ForEachLine(identity.mfrNames, [&](const char* name) { collection->SetManufacturerName(name); });
  collection->SetPackageVersion(identity.packageVersion);
  return result;
}
