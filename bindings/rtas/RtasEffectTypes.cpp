/*
 * Turns a blank-separated list of "in-out" channel pairs into effect types owned by a process
 * group. RegisterEffectTypesFor walks the string, parses each token and looks up category and stem
 * formats in the constant tables. Tokens and identifiers advance separately: a token that cannot
 * be read is passed over without using up an identifier.
 */
#include "bindings/rtas/RtasEffectTypes.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bindings/rtas/RtasPlugInIdentity.h"
#include "platform/rtassdk/CEffectTypeRTAS.h"
#include "platform/rtassdk/CProcessGroup.h"

namespace {
struct Category {
  const char* name;
  int32_t value;
};

constexpr int32_t kEffectCategory = 0x2000;
constexpr std::array<Category, 12> kCategories = {{
  {"None", 0},
  {"EQ", 1},
  {"Dynamics", 2},
  {"PitchShift", 4},
  {"Reverb", 8},
  {"Delay", 0x10},
  {"Modulation", 0x20},
  {"Harmonic", 0x40},
  {"NoiseReduction", 0x80},
  {"Dither", 0x100},
  {"SoundField", 0x200},
  {"Effect", kEffectCategory},
}};

// Stem format of 1 to 8 channels.
constexpr std::array<int32_t, 8> kStemFormats = {0, 1, 2, 3, 5, 6, 8, 12};

bool ReadInt(const char*& p, int* value)
{
  char* end = nullptr;
  const long v = std::strtol(p, &end, 10);
  // strtol leaves end at p when it finds no number; p and *value then stay unchanged.
  if (end == p) return false;
  *value = static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
  p = end;
  return true;
}

// "%d-%d" at p.
bool ReadChannelPair(const char* p, int* nIn, int* nOut)
{
  if (!ReadInt(p, nIn) || *p != '-') return false;
  // Step over the dash, or strtol would take it as a sign: "1-2" would give 1 and -2.
  ++p;
  return ReadInt(p, nOut);
}
} // namespace

int32_t CategoryForName(const char* name)
{
  if (!name) return kEffectCategory;
  for (const Category& category : kCategories)
    if (std::strcmp(category.name, name) == 0) return category.value;
  return kEffectCategory;
}

int32_t StemFormatForChannelCount(int32_t channels)
{
  if (channels < 1 || channels > static_cast<int32_t>(kStemFormats.size())) return -1;
  // The table starts at one channel, hence the -1: 2 channels read index 1 and give 1, 8 read
  // index 7 and give 12.
  return kStemFormats[static_cast<size_t>(channels - 1)];
}

void RegisterEffectTypesFor(CProcessGroup& group, const EffectTypeConfig& config)
{
  const int32_t category = CategoryForName(config.categoryName);
  const char* cursor = config.channelIO ? config.channelIO : "";
  int typeIdx = 0;
  while (true) {
    int nIn = 0;
    int nOut = 0;
    // The identifier table has one entry per configuration; never read past it.
    if (typeIdx < config.numTypeIDs && ReadChannelPair(cursor, &nIn, &nOut)) {
      auto type = std::make_unique<CEffectTypeRTAS>(config.typeIDs[typeIdx], config.uniqueID, category);
      type->DefineTypeNames(config.name);
      type->DefineGeneralSetting(RtasPlugInIdentity::kGeneralSetting);
      type->DefineStemFormats(StemFormatForChannelCount(nIn), StemFormatForChannelCount(nOut),
                              RtasPlugInIdentity::kThirdStemValue);
      for (int32_t capability : RtasPlugInIdentity::kTypeCapabilities) type->AddCapability(capability);
      type->AttachProcessCreator(config.creator);
      group.AddEffectType(std::move(type));
      // Moves on only when a type was made: in "1-1 x 2-2" the last token takes identifier 1, not
      // 2.
      ++typeIdx;
    }
    const char* blank = std::strchr(cursor, ' ');
    if (!blank) break;
    cursor = blank + 1;
  }
}
