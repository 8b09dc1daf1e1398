/*
 * Exercises BitmapCache through its lookup, load and add calls, mostly with decoders that hand
 * over CountingBitmap objects. The cache owns what it stores and gives out raw pointers, so the
 * deletion counter shows whether an image died too early or not at all. Different widths tell
 * images apart. The threaded tests use latches to force the interleaving they need instead of
 * relying on timing.
 */
#include "platform/resources/BitmapCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "tests/resources/CountingBitmap.h"

namespace {

TEST(BitmapCache, DecodesOnceAndSharesTheImage)
{
  std::atomic<int> deleted{0};
  int decodes = 0;
  BitmapCache cache;
  auto decode = [&] {
    // Counts calls to the decoder, so a second Load that decoded again would be noticed even if it
    // returned the same pointer.
    ++decodes;
    return std::make_unique<CountingBitmap>(&deleted, 3);
  };
  LICE_IBitmap* first = cache.Load(7, decode);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Load(7, decode), first);
  EXPECT_EQ(cache.Find(7), first);
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(deleted, 0);
}

TEST(BitmapCache, KeysByResourceIdOnly)
{
  std::atomic<int> deleted{0};
  BitmapCache cache;
  LICE_IBitmap* a = cache.Load(1, [&] { return std::make_unique<CountingBitmap>(&deleted, 1); });
  LICE_IBitmap* b = cache.Load(2, [&] { return std::make_unique<CountingBitmap>(&deleted, 2); });
  EXPECT_NE(a, b);
  EXPECT_EQ(cache.Find(1), a);
  EXPECT_EQ(cache.Find(2), b);
  EXPECT_EQ(cache.Find(3), nullptr);
}

TEST(BitmapCache, AFailedDecodeIsNotKeptSoTheNextLoadTriesAgain)
{
  std::atomic<int> deleted{0};
  BitmapCache cache;
  int decodes = 0;
  // The return type is spelled out because a bare nullptr would not deduce to a bitmap pointer.
  EXPECT_EQ(cache.Load(5, [&]() -> std::unique_ptr<LICE_IBitmap> { ++decodes; return nullptr; }), nullptr);
  EXPECT_EQ(cache.Count(), 0u);
  LICE_IBitmap* later = cache.Load(5, [&] { ++decodes; return std::make_unique<CountingBitmap>(&deleted, 1); });
  EXPECT_NE(later, nullptr);
  EXPECT_EQ(decodes, 2);
}

TEST(BitmapCache, DeletesEveryImageWhenItDies)
{
  std::atomic<int> deleted{0};
  {
    BitmapCache cache;
    for (int id = 0; id < 4; ++id) cache.Load(id, [&] { return std::make_unique<CountingBitmap>(&deleted, 1); });
    cache.Add(0, std::make_unique<CountingBitmap>(&deleted, 1));  // a second image under one ID
    EXPECT_EQ(deleted, 0);
  }
  // Four images from Load plus the one added under ID 0: Add does not replace the image already
  // there.
  EXPECT_EQ(deleted, 5);
}

// Two loaders that miss at the same moment both decode (outside the lock) and both append;
// each gets its own image and later lookups find the one appended first.
TEST(BitmapCache, SimultaneousMissesBothDecodeAndTheFirstAppendedWins)
{
  std::atomic<int> deleted{0};
  BitmapCache cache;
  std::latch bothDecoding(2);
  std::latch firstDone(1);
  LICE_IBitmap* first = nullptr;
  LICE_IBitmap* second = nullptr;
  std::thread a([&] {
    first = cache.Load(9, [&] {
      // Neither decoder gets past this point until both have started, which proves that both loads
      // missed. If Load held its lock while decoding, the second thread could never arrive and the
      // test would hang.
      bothDecoding.arrive_and_wait();
      return std::make_unique<CountingBitmap>(&deleted, 1);
    });
    firstDone.count_down();
  });
  std::thread b([&] {
    second = cache.Load(9, [&] {
      bothDecoding.arrive_and_wait();
      // Holds this decoder back until the other Load has returned, so the order of the two appends
      // is fixed.
      firstDone.wait();
      return std::make_unique<CountingBitmap>(&deleted, 2);
    });
  });
  a.join();
  b.join();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Width(), 1);
  EXPECT_EQ(second->Width(), 2);
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.Find(9), first);
  // A third image of width 3 would appear here only if the lookup missed.
  EXPECT_EQ(cache.Load(9, [&] { return std::make_unique<CountingBitmap>(&deleted, 3); }), first);
  // The losing image stays alive too, because its loader still holds a pointer to it.
  EXPECT_EQ(deleted, 0);
}

TEST(BitmapCache, ThisModulesCacheLoadsEmbeddedImagesOnceForEveryone)
{
  BitmapCache& cache = BitmapCache::ForThisModule();
  EXPECT_EQ(&cache, &BitmapCache::ForThisModule());
  const int kThreads = 8;
  // The outer vector is sized before the threads start and each thread appends only to its own
  // row, so no lock is needed.
  std::vector<std::vector<LICE_IBitmap*>> seen(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int id = 101; id <= 109; ++id) seen[t].push_back(cache.Load(CurrentModuleHandle(), id, "image.png"));
    });
  for (auto& th : threads) th.join();
  for (int i = 0; i < 9; ++i) {
    LICE_IBitmap* kept = cache.Find(101 + i);
    ASSERT_NE(kept, nullptr) << 101 + i;
    EXPECT_EQ(cache.Load(CurrentModuleHandle(), 101 + i, "image.png"), kept);
    for (int t = 0; t < kThreads; ++t) {
      // Only sizes are compared with the kept image: threads that missed together may have
      // received different copies of the same picture.
      ASSERT_NE(seen[t][i], nullptr);
      EXPECT_EQ(seen[t][i]->Width(), kept->Width());
      EXPECT_EQ(seen[t][i]->Height(), kept->Height());
    }
  }
}

}  // namespace
