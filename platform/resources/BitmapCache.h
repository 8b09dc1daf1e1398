#pragma once
// Decoded images by resource ID, shared by every plug-in object of one deliverable.

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/lice/LICE_IBitmap.h"
#include "platform/resources/ModuleHandle.h"

class BitmapCache {
public:
  BitmapCache() = default;
  BitmapCache(const BitmapCache&) = delete;
  BitmapCache& operator=(const BitmapCache&) = delete;
  // Deletes every image, then the list.
  ~BitmapCache() = default;

  // The one cache of the deliverable this code is linked into; made on first use, destroyed
  // (with all its images) when the deliverable unloads.
  static BitmapCache& ForThisModule();

  // The first image appended under this ID, or null. Any thread.
  LICE_IBitmap* Find(int id) const;
  // Appends (id, image) and keeps the image until the cache dies; returns it. A null image
  // is not appended, so a failed load is tried again next time. Any thread.
  LICE_IBitmap* Add(int id, std::unique_ptr<LICE_IBitmap> image);
  std::size_t Count() const;

  // The cached image of this ID or, on a miss, the one that decode() returns, appended.
  // decode runs outside the lock, so two threads that miss at once both decode and both
  // append; each gets its own image back, and later lookups find the first one appended.
  template <class Decode>
  LICE_IBitmap* Load(int id, Decode&& decode)
  {
    if (LICE_IBitmap* cached = Find(id)) return cached;
    return Add(id, std::forward<Decode>(decode)());
  }

  // Load() of the module's image resource (see LoadImageResource).
  LICE_IBitmap* Load(ModuleHandle module, int id, const char* path);

private:
  struct Entry {
    int id;
    std::unique_ptr<LICE_IBitmap> image;
  };

  mutable std::mutex mMutex;
  std::vector<Entry> mEntries;
};
