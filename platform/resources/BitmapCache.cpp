/*
 * Keeps images in an append-only list under one mutex; lookups scan from the front, so the oldest
 * entry for an ID wins.
 */
#include "platform/resources/BitmapCache.h"

#include "platform/resources/LoadImageResource.h"

BitmapCache& BitmapCache::ForThisModule()
{
  // Hidden visibility gives every deliverable its own instance; its destructor runs when
  // that deliverable is unloaded.
  static BitmapCache cache;
  return cache;
}

LICE_IBitmap* BitmapCache::Find(int id) const
{
  std::lock_guard<std::mutex> lock(mMutex);
  for (const Entry& entry : mEntries)
    if (entry.id == id) return entry.image.get();
  return nullptr;
}

LICE_IBitmap* BitmapCache::Add(int id, std::unique_ptr<LICE_IBitmap> image)
{
  if (!image) return nullptr;
  // Taken before the move below empties the pointer. It stays valid as the vector grows, because
  // only the unique_ptr moves, not the bitmap.
  LICE_IBitmap* raw = image.get();
  std::lock_guard<std::mutex> lock(mMutex);
  mEntries.push_back(Entry{id, std::move(image)});
  return raw;
}

std::size_t BitmapCache::Count() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mEntries.size();
}

LICE_IBitmap* BitmapCache::Load(ModuleHandle module, int id, const char* path)
{
  return Load(id, [&] { return LoadImageResource(module, id, path); });
}
