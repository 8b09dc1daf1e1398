// Editor windows opened and closed on several threads at once share one X connection,
// made with the first window and closed with the last.

#include <atomic>
#include <thread>
#include <vector>

#include "tests/x11/X11EditorFixture.h"

namespace {

// Four threads each open and close their own editor fifteen times, so the shared connection's user
// count keeps moving between 0 and 4.
TEST(X11ConnectionConcurrencyTest, WindowsOpenAndCloseOnManyThreads)
{
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer* server = XvfbServer::Shared();
  ASSERT_NE(server, nullptr);
  server->MakeCurrent();
  UseThisProgramsResources();
  constexpr int kThreads = 4;
  constexpr int kRounds = 15;
  std::atomic<int> opened{0};
  std::atomic<int> mostUsers{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      X11TestHost host(server->DisplayName());
      // A thread without a display ends here; its 15 missing rounds then fail the check for 60
      // openings below.
      if (!host.IsConnected()) return;
      const Window parent = host.MakeParent(900, 250);
      Orvek plug(IPlugInstanceInfo{});
      auto* gfx = dynamic_cast<IGraphicsWin*>(plug.GetGUI());
      for (int round = 0; round < kRounds; ++round) {
        gfx->SetWindowSystem(MakeX11WindowSystem());
        if (gfx->OpenWindow(AsParent(parent))) ++opened;
        const int users = X11ConnectionUsers();
        int seen = mostUsers.load();
        // Raises the maximum without a lock: a failed exchange reloads seen, and the loop ends
        // once seen is no lower than users.
        while (users > seen && !mostUsers.compare_exchange_weak(seen, users)) {
        }
        gfx->CloseWindow();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(opened.load(), kThreads * kRounds);
  // The threads need not overlap, so 1 is enough; each has at most one window open, so 4 is the
  // limit.
  EXPECT_GE(mostUsers.load(), 1);
  EXPECT_LE(mostUsers.load(), kThreads);
  EXPECT_EQ(X11ConnectionUsers(), 0);
}

}  // namespace
