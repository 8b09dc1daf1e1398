/*
 * Checks the plug-in group and the factory functions behind it. A new group carries only its
 * identity; InitializeGroup then adds the effect types and the view creator. The remaining tests
 * call the factories for views, plug-in instances and processes directly, taking ownership of each
 * result and using dynamic_cast to confirm the concrete class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "bindings/rtas/IPlugGroup.h"
#include "bindings/rtas/RtasInstances.h"
#include "bindings/rtas/RtasViewCreator.h"
#include "core/Orvek.h"
#include "platform/iplug/rtas/IPlugDigiView.h"
#include "platform/iplug/rtas/IPlugProcess.h"
#include "platform/rtassdk/CEffectType.h"

namespace {
TEST(IPlugGroupTest, ConstructorGivesTheIdentity)
{
  const IPlugGroup group;
  EXPECT_EQ(group.GetManufacturerName(), "Halvardsonic");
  EXPECT_EQ(group.GetManufacturerID(), RtasFourCC("HLVS"));
  EXPECT_EQ(group.GetPlugInName(), "OrveK");
  EXPECT_EQ(group.GetVersion(), 1);
  EXPECT_EQ(group.GetCapabilities().List(), std::vector<int32_t>{14});
  // Effect types appear only after InitializeGroup has run.
  EXPECT_EQ(group.NumEffectTypes(), 0);
}

TEST(IPlugGroupTest, InitialisationRegistersTwoTypesAndTheViewCreatorOnce)
{
  std::unique_ptr<CProcessGroup> group(NewPlugInGroup());
  ASSERT_NE(dynamic_cast<IPlugGroup*>(group.get()), nullptr);
  group->InitializeGroup();
  // The second call must change nothing: registering again would give four types instead of two.
  group->InitializeGroup();
  ASSERT_EQ(group->NumEffectTypes(), 2);
  EXPECT_EQ(group->GetEffectType(0)->GetTypeID(), RtasFourCC("EFN1"));
  EXPECT_EQ(group->GetEffectType(1)->GetTypeID(), RtasFourCC("EFN2"));
  EXPECT_EQ(group->FindCustomViewCreator("IPlugDigiView"), &CreateDigiView);
}

TEST(IPlugGroupTest, DigiViewCreatorMakesAViewWithNoEditor)
{
  std::unique_ptr<CPlugInView> view(CreateDigiView());
  auto* digi = dynamic_cast<IPlugDigiView*>(view.get());
  ASSERT_NE(digi, nullptr);
  EXPECT_EQ(digi->GetEditor(), nullptr);
}

TEST(RtasInstancesTest, ConcurrentCreationsMakeIndependentObjects)
{
  constexpr int kThreads = 4;
  // All slots exist before the threads start and each thread fills only its own, so the vector
  // needs no lock.
  std::vector<std::unique_ptr<IPlugRTAS>> made(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back([&made, i] { made[i].reset(CreatePluginInstance()); });
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    ASSERT_NE(dynamic_cast<Orvek*>(made[i].get()), nullptr);
    EXPECT_EQ(made[i]->NParams(), 16);
    // Compares each object with the earlier ones, six pairs for four threads.
    for (int j = 0; j < i; ++j) EXPECT_NE(made[i].get(), made[j].get());
  }
  // Changing one instance and reading another shows that parameter values are not shared between
  // instances; 0.0 is the value the second one was created with.
  made[0]->GetParam(kOutput)->Set(-6.0);
  EXPECT_EQ(made[1]->GetParam(kOutput)->Value(), 0.0);
}

TEST(RtasInstancesTest, ProcessCreatorMakesAnRtasProcessHoldingTheCore)
{
  std::unique_ptr<CEffectProcess> process(CreateRtasProcess());
  auto* rtas = dynamic_cast<IPlugProcess*>(process.get());
  ASSERT_NE(rtas, nullptr);
  EXPECT_NE(dynamic_cast<Orvek*>(rtas->GetPlug()), nullptr);
}
} // namespace
