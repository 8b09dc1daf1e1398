// Creating instances through the entry points from several threads at once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/vst2/VstTestSupport.h"

namespace {
// A private copy of the deliverable: the loader maps it afresh, so its first entry call is
// really the first, and closing it really unloads it.
std::string FreshCopyOfTheDeliverable(const std::string& name)
{
  // The environment variable takes precedence over the path built into the test; an empty value
  // counts as not set.
  const char* fromEnv = std::getenv("ORVEK_VST2_PLUGIN");
  const std::filesystem::path source = fromEnv && *fromEnv ? fromEnv : ORVEK_VST2_PLUGIN_PATH;
  const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / (name + ".so");
  // Without overwrite_existing, a copy left by an earlier run would make copy_file throw.
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  return copy.string();
}
} // namespace

TEST(VstInstanceCreation, ConcurrentCreationFromSeveralThreads)
{
  constexpr int kThreads = 8;
  constexpr int kPerThread = 6;
  // Declared ahead of everything that uses it, since the code must stay mapped until the last
  // effect is closed.
  VstPluginModule module(FreshCopyOfTheDeliverable("OrvekConcurrent"));
  ASSERT_TRUE(module.IsLoaded()) << module.Error();

  std::atomic<int> ready{0};
  // Each thread appends only to its own inner list and the outer vector is never resized, so no
  // lock is needed.
  std::vector<std::vector<AEffect*>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because t changes as the loop goes on. The rest can
    // be captured by reference, since all threads are joined before those variables go away.
    threads.emplace_back([&, t] {
      // Each thread reports in and then waits for the other seven, so the very first entry calls
      // into the new module happen as close together as possible.
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) {
        // Half of them through the older entry name.
        AEffect* effect = (i % 2 == 0) ? module.PluginMain()(RecordingHost::Callback)
                                       : reinterpret_cast<AEffect*>(module.LegacyMain()(RecordingHost::Callback));
        // Null results are stored as well and reported after the join, where a failed ASSERT can
        // end the test.
        made[t].push_back(effect);
        if (effect) effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::set<AEffect*> distinct;
  for (const auto& list : made)
    for (AEffect* effect : list) {
      ASSERT_NE(effect, nullptr);
      EXPECT_EQ(effect->magic, 0x56737450);
      EXPECT_EQ(effect->numPrograms, 1);
      EXPECT_EQ(effect->dispatcher(effect, effGetVstVersion, 0, 0, nullptr, 0.f), 2400);
      distinct.insert(effect);
    }
  // All 8 * 6 = 48 effects are still open here, so fewer distinct addresses would mean that two
  // calls returned the same record.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kPerThread));
  // Each pass takes over one record and closes it when closing leaves scope, while the module is
  // still loaded. The set ensures that no record is closed twice.
  for (AEffect* effect : distinct) VstHostedEffect closing(effect);
}

TEST(VstInstanceCreation, InstancesCloseAndCreateConcurrently)
{
  constexpr int kThreads = 4;
  constexpr int kRounds = 10;
  VstPluginModule& module = VstPluginModule::Deliverable();
  // Threads only count their failures; the check is made on the main thread after the join.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int r = 0; r < kRounds; ++r) {
        // The effect is closed at the end of each round, so creation in one thread overlaps with
        // processing and closing in the others, over 4 * 10 = 40 instances.
        VstHostedEffect effect = module.CreateOpen();
        if (!effect) {
          ++failures;
          continue;
        }
        VstTest::StereoBuffer<float> in = VstTest::Signal<float>(256), out(256);
        effect.ProcessReplacing(in.Ptrs(), out.Ptrs(), 256);
        effect.SetParameter(r % 16, 0.3f);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(VstInstanceCreation, ModuleUnloadsAndLoadsAgain)
{
  // Both rounds load the same path. The module leaves scope at the end of the first round, so the
  // second one has to start from a newly loaded library.
  const std::string path = FreshCopyOfTheDeliverable("OrvekReloaded");
  for (int round = 0; round < 2; ++round) {
    VstPluginModule module(path);
    ASSERT_TRUE(module.IsLoaded()) << module.Error();
    VstHostedEffect effect = module.CreateOpen();
    ASSERT_TRUE(effect);
    VstTest::StereoBuffer<float> in = VstTest::Signal<float>(64), out(64);
    effect.ProcessReplacing(in.Ptrs(), out.Ptrs(), 64);
    // The effect has to be closed while its code is still mapped, thus before the module leaves
    // scope.
    effect.Close();
  }
}
