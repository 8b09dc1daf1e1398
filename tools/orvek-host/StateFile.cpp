/*
 * Frames a plug-in's state as one block of bytes, takes such a block apart again, and moves whole
 * files to and from disk. Encoding and decoding work purely in memory, so a caller joins them with
 * ReadWholeFile and WriteWholeFile. Decoding checks each length against the bytes that remain
 * before using it, and failures come out as HostError with the file's name in the message.
 */
#include "tools/orvek-host/StateFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/orvek-host/HostError.h"

namespace {

constexpr char kMagic[8] = {'O', 'V', 'K', 'S', 'T', 'A', 'T', 'E'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxSections = 8;
// Far above any real state; keeps a damaged length from asking for gigabytes.
constexpr uint32_t kMaxSectionBytes = 16u << 20;

// Shifting out the lowest byte first gives the same file on any machine: 1 becomes 01 00 00 00.
void PutUInt32(std::vector<uint8_t>& out, uint32_t v)
{
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;

  bool GetUInt32(uint32_t& v)
  {
    // pos never passes the end of bytes, so this subtraction cannot wrap around. On failure v and
    // pos stay as they were.
    if (bytes.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[pos + static_cast<size_t>(i)]) << (8 * i);
    pos += 4;
    return true;
  }
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

const char* StateKindName(PluginState::Kind kind)
{
  switch (kind) {
  case PluginState::Kind::kVst3: return "VST3 plug-in";
  case PluginState::Kind::kVst2Chunk: return "VST2 plug-in (chunk)";
  case PluginState::Kind::kVst2Parameters: return "VST2 plug-in (parameter values)";
  }
  return "unknown plug-in";
}

std::vector<uint8_t> EncodeStateFile(const PluginState& state)
{
  // The fixed part takes 20 bytes, the magic and three numbers; a section of 3 bytes then adds 7.
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutUInt32(out, kVersion);
  PutUInt32(out, static_cast<uint32_t>(state.kind));
  PutUInt32(out, static_cast<uint32_t>(state.sections.size()));
  for (const std::vector<uint8_t>& section : state.sections) {
    PutUInt32(out, static_cast<uint32_t>(section.size()));
    out.insert(out.end(), section.begin(), section.end());
  }
  return out;
}

PluginState DecodeStateFile(const std::vector<uint8_t>& bytes, const std::string& source)
{
  const std::string notState = source + " is not an orvek-host state file";
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) throw HostError(notState);
  Reader reader{bytes, sizeof kMagic};
  uint32_t version = 0, kind = 0, count = 0;
  if (!reader.GetUInt32(version) || !reader.GetUInt32(kind) || !reader.GetUInt32(count))
    throw HostError(source + " is cut short");
  if (version != kVersion)
    throw HostError(source + " is a state file of version " + std::to_string(version) + "; this tool reads version 1");
  // Checked before the cast below, so the enum only receives values from 1 to 3.
  if (kind < 1 || kind > 3) throw HostError(source + " holds a state of an unknown kind (" + std::to_string(kind) + ")");
  if (count > kMaxSections) throw HostError(source + " is damaged (" + std::to_string(count) + " sections)");
  PluginState state;
  state.kind = static_cast<PluginState::Kind>(kind);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    // The order matters: reading the length moves pos past it, and only then does the size minus
    // pos tell how many bytes are left for the section.
    if (!reader.GetUInt32(length) || length > kMaxSectionBytes || bytes.size() - reader.pos < length)
      throw HostError(source + " is cut short");
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(reader.pos);
    state.sections.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(length));
    reader.pos += length;
  }
  // The last section must end exactly at the end of the bytes; anything appended is refused.
  if (reader.pos != bytes.size()) throw HostError(source + " has bytes after its state");
  return state;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw HostError("cannot read " + path + ": " + std::strerror(errno));
  // Tested before opening, since fopen on a named pipe could wait for a writer.
  if (!S_ISREG(st.st_mode)) throw HostError("cannot read " + path + ": not a regular file");
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw HostError("cannot read " + path + ": " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
    // The limit is 8 times 16 MiB, or 128 MiB. Testing after each chunk stops the reading at most
    // 64 KiB beyond it, whatever size the file claims.
    if (bytes.size() > kMaxSectionBytes * kMaxSections) throw HostError(path + " is too large for a state file");
  }
  if (std::ferror(file.get())) throw HostError("cannot read " + path + ": " + std::strerror(errno));
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw HostError("cannot write " + path + ": " + std::strerror(errno));
  // An empty vector skips fwrite and leaves an empty file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    throw HostError("cannot write " + path + ": " + std::strerror(errno));
  // Buffered bytes may reach the disk only at fclose, so its result has to be checked. Releasing
  // the pointer first keeps the deleter from closing the file a second time.
  std::FILE* raw = file.release();
  if (std::fclose(raw) != 0) throw HostError("cannot write " + path + ": " + std::strerror(errno));
}
