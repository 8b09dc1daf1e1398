/*
 * Checks the edit controller of the VST3 plug-in as a host sees it: the parameter list,
 * conversions between text, plain and normalised values, units and programs, the editor view and
 * the component handler. Most tests create an initialised instance, take its controller interface
 * and compare result codes together with the values returned. Many answers are refusals or unusual
 * successes, and these are pinned as firmly as the normal ones because hosts may depend on them.
 * The probe tests also read counters kept by the plug-in's core, to tell a value that was merely
 * stored from one that was applied.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/hosts/vst3/HostParameterChanges.h"
#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestText.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostComponentHandler;
using vst3host::HostRef;
using vst3host::QueryInterface;

// The empty subclasses give the tests their own suite names; instance creation and the handler
// come from the base fixtures.
class VST3ControllerTest : public VST3HostTest {};
class VST3ControllerProbeTest : public VST3ProbeTest {};

// One expected entry of the parameter list. The position is the index a host enumerates by and
// differs from the id: position 2 holds id 0, because the preset and the host bypass come first.
struct ParameterRow {
  int32 position;
  ParamID id;
  const char16* title;
  const char16* units;
  int32 stepCount;
  // Compared as a whole number, so an additional flag fails the test just like a missing one.
  int32 flags;
  // Output, for example, runs from -24 to 12 with a default of 0, which gives (0 + 24) / 36, about
  // 0.667. Rows with a shape exponent take the root of that fraction.
  double defaultNormalized;
};

// The shaped normalised defaults: ((default - min) / (max - min)) ^ (1 / shape).
const ParameterRow kParameterRows[] = {
  {0, kPresetId, u"Preset", u"", 1, 0x8000, 0.0},
  {1, kBypassId, u"Bypass", u"", 1, 0x10009, 0.0},
  {2, 0, u"HP Freq", u"%", 0, 1, 0.0},
  {3, 1, u"LP Freq", u"%", 0, 1, 1.0},
  {4, 2, u"LF Gain", u"%", 0, 1, 0.5},
  {5, 3, u"LF Freq", u"%", 0, 1, std::pow(175.0 / 475.0, 1.0 / 1.4405)},
  {6, 4, u"LMF Gain", u"%", 0, 1, 0.5},
  {7, 5, u"LMF Freq", u"%", 0, 1, std::pow(800.0 / 2300.0, 1.0 / 1.5235)},
  {8, 6, u"LMF Q", u"%", 0, 1, 1.9 / 3.9},
  {9, 7, u"HMF Gain", u"%", 0, 1, 0.5},
  {10, 8, u"HMF Freq", u"%", 0, 1, 0.5},
  {11, 9, u"HMF Q", u"%", 0, 1, 1.9 / 3.9},
  {12, 10, u"HF Gain", u"%", 0, 1, 0.5},
  {13, 11, u"HF Freq", u"%", 0, 1, std::pow(6500.0 / 14500.0, 1.0 / 1.1575)},
  {14, 12, u"Output", u"%", 0, 1, 24.0 / 36.0},
  {15, 13, u"Bypass", u"", 1, 9, 0.0},
  {16, 14, u"special", u"", 1, 9, 0.0},
  {17, 15, u"face", u"", 1, 9, 0.0},
};

// The 18 entries are the 16 parameters of the plug-in plus the preset and the host bypass. Two
// entries are titled Bypass, so the ids are what tells them apart.
TEST_F(VST3ControllerTest, ListsEighteenHostParameters)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  ASSERT_EQ(controller->getParameterCount(), 18);
  for (const ParameterRow& row : kParameterRows) {
    // Cleared for every row, so a field the plug-in leaves unset cannot pass with the value of the
    // row before.
    ParameterInfo info{};
    ASSERT_EQ(controller->getParameterInfo(row.position, info), kResultOk) << row.position;
    EXPECT_EQ(info.id, row.id) << row.position;
    EXPECT_EQ(Text16(info.title), row.title) << row.position;
    EXPECT_EQ(Text16(info.shortTitle), u"") << row.position;
    EXPECT_EQ(Text16(info.units), row.units) << row.position;
    EXPECT_EQ(info.stepCount, row.stepCount) << row.position;
    EXPECT_EQ(info.flags, row.flags) << row.position;
    EXPECT_EQ(info.unitId, 0) << row.position;
    EXPECT_NEAR(info.defaultNormalizedValue, row.defaultNormalized, 1e-12) << row.position;
  }
  ParameterInfo info{};
  // 18 is the first position past the end and -1 the last one before the start.
  EXPECT_EQ(controller->getParameterInfo(18, info), kResultFalse);
  EXPECT_EQ(controller->getParameterInfo(-1, info), kResultFalse);
}

// Create leaves out the initialize call, so both the parameters and the audio buses must still be
// absent.
TEST_F(VST3ControllerTest, ListsNothingBeforeInitialize)
{
  auto instance = Create();
  EXPECT_EQ(instance->Controller()->getParameterCount(), 0);
  EXPECT_EQ(instance->Component()->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(instance->Component()->getBusCount(kAudio, kOutput), 0);
}

TEST_F(VST3ControllerTest, SecondInitializeIsRefusedButRestoresThePreset)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  // Moved off its default of 0.5 first, as otherwise the reset checked at the end would not show.
  ASSERT_EQ(controller->setParamNormalized(4, 0.9), kResultOk);
  // The call reports failure but still has an effect: parameters and buses are not added a second
  // time, while the edited value goes back to 0.5.
  EXPECT_EQ(instance->Component()->initialize(&mHost), kResultFalse);
  EXPECT_EQ(controller->getParameterCount(), 18);
  EXPECT_EQ(instance->Component()->getBusCount(kAudio, kInput), 1);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(4), 0.5);
}

TEST_F(VST3ControllerTest, DisplayTextsOfValues)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  // A null text marks a refused case in which only the result code is compared.
  struct Case {
    ParamID id;
    double normalized;
    tresult result;
    const char16* text;
  } const cases[] = {
    {13, 1.0, kResultOk, u"on"},       {13, 0.0, kResultOk, u"off"},     {12, 0.5, kResultOk, u"-6.00"},
    {12, 0.0, kResultOk, u"-24.00"},   {0, 0.0, kResultOk, u"20.00"},    {8, 0.5, kResultOk, u"1000.00"},
    {kBypassId, 1.0, kResultFalse, nullptr}, {kPresetId, 0.0, kResultFalse, nullptr},
    {16, 0.5, kResultFalse, nullptr},  {0x7FFFFFFF, 0.5, kResultFalse, nullptr},
  };
  // Output at 0.5 is -24 + 0.5 * 36 = -6, shown with two decimals. The host bypass and preset are
  // listed as parameters but have no display text, and id 16 is the first one past the plug-in's
  // own range.
  for (const Case& c : cases) {
    String128 text{};
    EXPECT_EQ(controller->getParamStringByValue(c.id, c.normalized, text), c.result) << c.id;
    if (c.text) {
      EXPECT_EQ(Text16(text), c.text) << c.id;
    }
  }
}

// Numbers beyond the range are clamped, so "99" for Output ends at 12, which is 1.0. Words must
// match exactly: "on" is accepted, "On" is not.
TEST_F(VST3ControllerTest, ValuesFromTexts)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  struct Case {
    ParamID id;
    const char* text;
    tresult result;
    double normalized;
  } const cases[] = {
    {12, "-6.00", kResultOk, 0.5},       {12, "12", kResultOk, 1.0},        {12, "99", kResultOk, 1.0},
    {8, "1000", kResultOk, 0.5},         {13, "on", kResultOk, 1.0},        {13, "off", kResultOk, 0.0},
    {kBypassId, "on", kResultOk, 1.0},   {13, "On", kResultFalse, 0.0},     {12, "loud", kResultFalse, 0.0},
    {12, "", kResultFalse, 0.0},         {99, "1", kResultFalse, 0.0},
  };
  for (const Case& c : cases) {
    String128 text{};
    ToString128(c.text, text);
    // Starts outside the range 0 to 1, so a call that reports success without writing a value
    // fails the comparison.
    ParamValue value = -1.0;
    EXPECT_EQ(controller->getParamValueByString(c.id, text, value), c.result) << c.text;
    // For refused texts the normalised column is only a filler and is not compared.
    if (c.result == kResultOk) {
      EXPECT_NEAR(value, c.normalized, 1e-12) << c.text;
    }
  }
}

TEST_F(VST3ControllerTest, ConversionsBetweenPlainAndNormalized)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  EXPECT_NEAR(controller->normalizedParamToPlain(12, 0.5), -6.0, 1e-12);
  EXPECT_NEAR(controller->normalizedParamToPlain(8, 0.5), 1000.0, 1e-9);
  // The host bypass and unknown ids have no range to convert with, so their values pass through
  // unchanged.
  EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(kBypassId, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(99, 0.25), 0.25);

  EXPECT_NEAR(controller->plainParamToNormalized(12, -6.0), 0.5, 1e-12);
  EXPECT_NEAR(controller->plainParamToNormalized(8, 1000.0), 0.5, 1e-12);
  // Plain values outside -24 to 12 are clamped to the ends of the normalised range.
  EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(12, 100.0), 1.0);
  EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(12, -100.0), 0.0);
  EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(kBypassId, 0.75), 0.75);
  // An unknown id is not clamped either: 42 comes back as 42.
  EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(99, 42.0), 42.0);
}

TEST_F(VST3ControllerTest, BypassAndPresetAreRefusedBySetParamNormalized)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  // The host bypass cannot be set by this call, although the same id does accept the text "on" for
  // conversion.
  EXPECT_EQ(controller->setParamNormalized(kBypassId, 1.0), kResultFalse);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(kBypassId), 0.0);
  EXPECT_EQ(controller->setParamNormalized(kPresetId, 1.0), kResultFalse);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(kPresetId), 0.0);
  // Id 16 belongs to no parameter; setting it is refused and reading it gives 0.
  EXPECT_EQ(controller->setParamNormalized(16, 1.0), kResultFalse);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(16), 0.0);
}

TEST_F(VST3ControllerProbeTest, SetParamNormalizedStoresWithoutTellingTheCore)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  // The counter is compared with its value at this point and not with zero, since initialisation
  // may already have applied parameters.
  const int before = AppliedTotal();
  EXPECT_EQ(controller->setParamNormalized(12, 0.5), kResultOk);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(12), 0.5);
  // Parameter 14 has a single step, so 0.7 is stored as the nearer end and reads back as 1.0.
  EXPECT_EQ(controller->setParamNormalized(14, 0.7), kResultOk);
  EXPECT_DOUBLE_EQ(controller->getParamNormalized(14), 1.0);
  EXPECT_EQ(AppliedTotal(), before);
}

TEST_F(VST3ControllerTest, UnitsAndProgramList)
{
  auto instance = CreateInitialized();
  IUnitInfo* units = instance->Units();
  EXPECT_EQ(units->getUnitCount(), 1);
  UnitInfo unit{};
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, 0);
  EXPECT_EQ(unit.parentUnitId, -1);
  EXPECT_EQ(unit.programListId, -1);
  EXPECT_EQ(Text16(unit.name), u"Root Unit");
  EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);

  // The count and the lookup answer independently: the count is 0, while index 0 still returns the
  // preset list with one program.
  EXPECT_EQ(units->getProgramListCount(), 0);
  ProgramListInfo list{};
  ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(static_cast<ParamID>(list.id), kPresetId);
  EXPECT_EQ(Text16(list.name), u"Factory Presets");
  EXPECT_EQ(list.programCount, 1);
  EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);

  String128 name{};
  ASSERT_EQ(units->getProgramName(static_cast<ProgramListID>(kPresetId), 0, name), kResultOk);
  EXPECT_EQ(Text16(name), u"-");
  // Index 3 lies beyond the single program, yet the call succeeds; only an unknown list id, such
  // as 7 below, is refused.
  ASSERT_EQ(units->getProgramName(static_cast<ProgramListID>(kPresetId), 3, name), kResultOk);
  EXPECT_EQ(Text16(name), u"");
  EXPECT_EQ(units->getProgramName(7, 0, name), kResultFalse);

  EXPECT_EQ(units->getSelectedUnit(), 0);
  UnitID byBus = 0;
  EXPECT_EQ(units->selectUnit(0), kNotImplemented);
  EXPECT_EQ(units->getUnitByBus(kAudio, kInput, 0, 0, byBus), kNotImplemented);
  EXPECT_EQ(units->hasProgramPitchNames(static_cast<ProgramListID>(kPresetId), 0), kNotImplemented);
  EXPECT_EQ(units->getProgramInfo(static_cast<ProgramListID>(kPresetId), 0, "name", name), kNotImplemented);
  EXPECT_EQ(units->getProgramPitchName(static_cast<ProgramListID>(kPresetId), 0, 60, name), kNotImplemented);
  EXPECT_EQ(units->setUnitProgramData(0, 0, nullptr), kNotImplemented);
}

TEST_F(VST3ControllerTest, SecondControllerInterfaceAndComponentStateCalls)
{
  auto instance = CreateInitialized();
  // Obtained from the controller by interface query, as a host discovers optional interfaces.
  auto controller2 = QueryInterface<IEditController2>(instance->Controller());
  ASSERT_TRUE(controller2);
  EXPECT_EQ(controller2->setKnobMode(2), kResultOk);
  EXPECT_EQ(controller2->openHelp(true), kResultFalse);
  EXPECT_EQ(controller2->openAboutBox(false), kResultFalse);
  EXPECT_EQ(instance->Controller()->setComponentState(nullptr), kNotImplemented);
  EXPECT_EQ(instance->Component()->setState(nullptr), kNotImplemented);
  EXPECT_EQ(instance->Component()->getState(nullptr), kNotImplemented);
  TUID cid{};
  EXPECT_EQ(instance->Component()->getControllerClassId(cid), kNotImplemented);
  EXPECT_EQ(instance->Component()->setIoMode(0), kNotImplemented);
}

// The view name is matched exactly, including case; another name or a null pointer yields no view.
TEST_F(VST3ControllerTest, EditorViewOnlyForItsName)
{
  auto instance = CreateInitialized();
  IEditController* controller = instance->Controller();
  EXPECT_EQ(controller->createView("Editor"), nullptr);
  EXPECT_EQ(controller->createView(""), nullptr);
  EXPECT_EQ(controller->createView(nullptr), nullptr);
  HostRef<IPlugView> view(controller->createView("editor"));
  ASSERT_TRUE(view);
  EXPECT_TRUE(QueryInterface<IPlugView>(view.get()));
  EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, "HWND"), kResultFalse);
  ViewRect rect{0, 0, 100, 50};
  // A new size is accepted without complaint even though the view says below that it cannot be
  // resized.
  EXPECT_EQ(view->onSize(&rect), kResultOk);
  vst3host::HostPlugFrame frame;
  EXPECT_EQ(view->setFrame(&frame), kResultOk);
  EXPECT_EQ(view->onWheel(1.0f), kResultFalse);
  EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
  EXPECT_EQ(view->onKeyUp(u'a', 0, 0), kResultFalse);
  EXPECT_EQ(view->onFocus(true), kResultFalse);
  EXPECT_EQ(view->canResize(), kResultFalse);
  EXPECT_EQ(view->checkSizeConstraint(&rect), kResultFalse);
  // Succeeds although no attach did, so a host may call it without tracking whether attaching
  // worked.
  EXPECT_EQ(view->removed(), kResultOk);
  // The frame is declared after the view and is therefore destroyed before it. Clearing it here
  // keeps the view from holding a pointer to a dead object.
  EXPECT_EQ(view->setFrame(nullptr), kResultOk);
}

TEST_F(VST3ControllerTest, EditorViewHasTheEditorsSize)
{
  auto instance = CreateInitialized();
  HostRef<IPlugView> view(instance->Controller()->createView("editor"));
  ASSERT_TRUE(view);
  ViewRect rect{};
  ASSERT_EQ(view->getSize(&rect), kResultOk);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 805);
  EXPECT_EQ(rect.bottom, 198);
  EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultOk);
}

TEST_F(VST3ControllerTest, EditorViewAttachesOnlyWhereAWindowCanBeMade)
{
  // No display to make the window on (the x11 editor tests attach to real windows).
  struct NoDisplay {
    // The value is copied into a string before the variable is removed, because the pointer from
    // getenv need not survive a change to the environment.
    NoDisplay() : had(std::getenv("DISPLAY") != nullptr), saved(had ? std::getenv("DISPLAY") : "")
    {
      unsetenv("DISPLAY");
    }
    // Puts the variable back for later tests in the same process, also when an ASSERT leaves the
    // test early. If it was not set before, it stays unset.
    ~NoDisplay()
    {
      if (had) setenv("DISPLAY", saved.c_str(), 1);
    }
    // Must stay declared before saved: members are initialised in declaration order and the
    // initialiser of saved reads this one.
    bool had;
    std::string saved;
  } noDisplay;
  // Created after noDisplay, so it is destroyed first, while the display variable is still
  // missing.
  auto instance = CreateInitialized();
  HostRef<IPlugView> view(instance->Controller()->createView("editor"));
  ASSERT_TRUE(view);
  // An XID as the host passes it.
  void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(0x2a00007));
  // The four refusals have different grounds: a wrong platform type, no type, the right type
  // without a display, and no parent window.
  EXPECT_EQ(view->attached(parent, "HWND"), kResultFalse);
  EXPECT_EQ(view->attached(parent, nullptr), kResultFalse);
  EXPECT_EQ(view->attached(parent, "X11EmbedWindowID"), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultFalse);
  EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(VST3ControllerProbeTest, EditorEditsReachTheComponentHandler)
{
  auto instance = CreateInitialized();
  // Makes the edit as the editor would. The host must see begin, perform and end in that order,
  // with the value carried by the perform step.
  ASSERT_TRUE(mEdit(instance->Component(), 4, 0.75));
  using Edit = HostComponentHandler::Edit;
  const std::vector<Edit> expected = {{Edit::kBegin, 4, 0.0}, {Edit::kPerform, 4, 0.75}, {Edit::kEnd, 4, 0.0}};
  EXPECT_EQ(mHandler.Edits(), expected);
  // Unlike setParamNormalized, an editor edit does reach the core, and exactly once.
  EXPECT_EQ(Counters().applied[4], 1);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(4), 0.75);
}

TEST_F(VST3ControllerProbeTest, EditsWithoutHandlerGoNowhere)
{
  auto instance = CreateInitialized();
  ASSERT_EQ(instance->Controller()->setComponentHandler(nullptr), kResultOk);
  // One reference is the test's own, so the controller must have released the handler when null
  // was set.
  EXPECT_EQ(mHandler.RefCount(), 1);
  ASSERT_TRUE(mEdit(instance->Component(), 2, 0.25));
  EXPECT_TRUE(mHandler.Edits().empty());
  // The edit is still applied to the core; only the report to the host is dropped.
  EXPECT_EQ(Counters().applied[2], 1);
}

TEST_F(VST3ControllerTest, ANewComponentHandlerReplacesTheOldOne)
{
  auto instance = CreateInitialized();
  HostComponentHandler other;
  ASSERT_EQ(instance->Controller()->setComponentHandler(&other), kResultOk);
  EXPECT_EQ(mHandler.RefCount(), 1);
  // Two references: the one of the test's object and the one the controller holds.
  EXPECT_EQ(other.RefCount(), 2);
  // Setting the same handler again must leave the count at 2; taking a reference without releasing
  // the old one would raise it to 3.
  ASSERT_EQ(instance->Controller()->setComponentHandler(&other), kResultOk);
  EXPECT_EQ(other.RefCount(), 2);
  // The handler is declared after the instance and would be destroyed before it, so the shutdown
  // has to give up the controller's reference first.
  instance->Shutdown();
  EXPECT_EQ(other.RefCount(), 1);
}

} // namespace
} // namespace vst3test
