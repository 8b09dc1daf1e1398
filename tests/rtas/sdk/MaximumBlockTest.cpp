/*
 * Runs QueryMaximumRTASBlock against a fake DAE library whose Gestalt and quantum routines answer
 * from globals that are set before each query. The table expects the host's quantum only when
 * Gestalt succeeds with the answer 1 and the quantum routine exists and gives a positive number.
 * In the other rows the result is 32.
 */
#include <gtest/gtest.h>

#include "platform/rtassdk/MaximumBlock.h"
#include "tests/rtas/sdk/FakeHostResolver.h"

namespace {
int32_t gGestaltResult = 0;
int32_t gGestaltAnswer = 1;
uint32_t gGestaltSelector = 0;
int32_t gQuantum = 0;

int32_t Gestalt(uint32_t selector, int32_t* answer)
{
  gGestaltSelector = selector;
  *answer = gGestaltAnswer;
  return gGestaltResult;
}

int32_t Quantum() { return gQuantum; }

struct Case {
  const char* what;
  bool daeLoaded;
  bool hasGestalt;
  int32_t gestaltResult;
  int32_t gestaltAnswer;
  bool hasQuantum;
  int32_t quantum;
  int32_t expected;
};

class MaximumBlockTest : public ::testing::TestWithParam<Case> {};

TEST_P(MaximumBlockTest, AsksGestaltThenTheQuantumRoutine)
{
  const Case& c = GetParam();
  FakeHostResolver host;
  // A case without DAE needs both routine flags false as well, because AddRoutine creates the
  // library entry when it is missing.
  if (c.daeLoaded) host.AddLibrary(RTAS_DAE_LIBRARY);
  if (c.hasGestalt) host.AddRoutine(RTAS_DAE_LIBRARY, RTAS_DAE_FIC_GESTALT, reinterpret_cast<void*>(&Gestalt));
  if (c.hasQuantum) host.AddRoutine(RTAS_DAE_LIBRARY, RTAS_DAE_MAX_QUANTUM, reinterpret_cast<void*>(&Quantum));
  gGestaltResult = c.gestaltResult;
  gGestaltAnswer = c.gestaltAnswer;
  gQuantum = c.quantum;
  // Cleared so that the selector check below proves this case called Gestalt, not an earlier one.
  gGestaltSelector = 0;

  EXPECT_EQ(QueryMaximumRTASBlock(), c.expected) << c.what;
  if (c.hasGestalt) {
    EXPECT_EQ(gGestaltSelector, RtasFourCC("vqta"));
  }
  EXPECT_EQ(host.LiveReferences(), 0) << "every reference to DAE is given back";
}

// The last row shows that 32 is a fallback and not a lower limit: a quantum of 1 comes back as 1.
INSTANTIATE_TEST_SUITE_P(
  Cases, MaximumBlockTest,
  ::testing::Values(Case{"host value", true, true, 0, 1, true, 512, 512},
                    Case{"gestalt answers 0", true, true, 0, 0, true, 512, 32},
                    Case{"gestalt fails", true, true, -1, 1, true, 512, 32},
                    Case{"no gestalt routine", true, false, 0, 1, true, 512, 32},
                    Case{"DAE not loaded", false, false, 0, 1, false, 512, 32},
                    Case{"no quantum routine", true, true, 0, 1, false, 512, 32},
                    Case{"quantum 0", true, true, 0, 1, true, 0, 32},
                    Case{"quantum negative", true, true, 0, 1, true, -4, 32},
                    Case{"quantum 1", true, true, 0, 1, true, 1, 1}));
} // namespace
