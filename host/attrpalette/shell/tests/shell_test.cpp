// The module in the host: its commands, LISP functions and exports, the
// display switch told to setupdesk's check box (a recording function of
// its name here), the show delay, one monitor a drawing, and the module in
// a console host session.
#include "exports.h"
#include "shell.h"

#include "attrpalette/palette/propertydlg.h"

#include "commonkit/regkey.h"
#include "drafting/entcreate.h"
#include "modulekit/lispcalls.h"
#include "modulekit/lisptable.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "ed/aced.h"
#include "ed/acedinpt.h"
#include "rx/dynlinker.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The calls setupdesk's function got: each call's arguments as "type value".
std::vector<std::vector<std::wstring>> g_checkCalls;

// Takes the place of setupdesk's function and notes its argument list. A short integer is kept
// with its value, so a call with 1 gives {"5003 1"}; an argument of another type leaves its type
// number alone, and a call without arguments gives an empty list, which still counts as a call.
int RecordCheck() {
    std::vector<std::wstring> args;
    for (const resbuf* rb = acedGetArgs(); rb != nullptr; rb = rb->rbnext)
        args.push_back(std::to_wstring(rb->restype) +
                       (rb->restype == RTSHORT ? L" " + std::to_wstring(rb->resval.rint) : L""));
    g_checkCalls.push_back(args);
    acedRetNil();
    return RTNORM;
}

// Record and Forget must use the same code, as it ties the name to the handler; it lies outside
// the module's own codes 1 to 5.
constexpr short kRecorderCode = 91;

class InspectorShellTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
               L"[Software]\r\nInstallDir=Install,HKCU\r\n";
    }
    // The install folder and the property file have to be in place before Load, because the
    // palette reads its configuration while the module initialises. The file knows one entity
    // kind, LINE, which is what the hover cases draw. The call list is global and outlives a case,
    // so it is emptied here.
    void SetUp() override {
        DrawingTest::SetUp();
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite");
        suitetest::WriteBytes(L"T:\\Suite\\sys\\VorlEntProperty.xml",
                              "<Categorys><Category Name=\"C\"><Entitys><Entity Name=\"line\"><Filter Type=\"LINE\"/>"
                              "</Entity></Entitys></Category></Categorys>");
        g_checkCalls.clear();
    }
    // The module goes before the base class takes the drawing down, and only when still loaded,
    // since some cases unload it themselves while a failed assertion can end a case early.
    void TearDown() override {
        Forget();
        if (acrxDynamicLinker->isModuleLoaded(L"inspector")) acedArxUnload(L"inspector");
        DrawingTest::TearDown();
    }
    static void Record() {
        ASSERT_EQ(acedDefun(modulekit::kLispSetDtCxCheck, kRecorderCode), RTNORM);
        acedRegFunc(RecordCheck, kRecorderCode);
    }
    static void Forget() {
        acedUndef(modulekit::kLispSetDtCxCheck, kRecorderCode);
        acedRegFunc(nullptr, kRecorderCode);
    }
    static void Load() { ASSERT_EQ(acedArxLoad(L"inspector"), RTNORM) << acrxDynamicLinker->lastError(); }
    // Counts on the drawing's own list rather than through MonitorOf, which knows one monitor a
    // document and could not show a second one; the cast passes over monitors of other classes.
    static int MonitorsOn(AcApDocument* doc) {
        int count = 0;
        for (AcEdInputPointMonitor* monitor : doc->inputPointManager()->monitors())
            count += dynamic_cast<AsdkDynViewInputPoint*>(monitor) != nullptr ? 1 : 0;
        return count;
    }
};

// Codes start at 1 while the array starts at 0, so code 3 is compared with names[2], attrison.
TEST_F(InspectorShellTest, TheTableHoldsTheFiveFunctionsUnderTheirCodes) {
    const modulekit::LispTable& table = inspector::shell::LispFunctions();
    const wchar_t* const names[] = {L"attrsetdelaytime", L"attrgetdelaytime", L"attrison", L"attron", L"attroff"};
    ASSERT_EQ(table.Count(), 5);
    for (int code = 1; code <= 5; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), names[code - 1]);
        EXPECT_NE(table[code].handler, nullptr);
    }
    EXPECT_EQ(table.Find(6), nullptr);
}

TEST_F(InspectorShellTest, TheCommandsTheReactorAndThePaletteComeAndGoWithTheModule) {
    Load();
    ASSERT_NE(OZMPropertyDlg(), nullptr);
    EXPECT_FALSE(OZMPropertyDlg()->IsWindowVisible());
    EXPECT_TRUE(inspector::shell::ReactorAttached());
    for (const auto& command : inspector::shell::kCommands) {
        AcEdCommand* found = acedRegCmds->lookupGlobalCmd(command.global);
        ASSERT_NE(found, nullptr) << platform::WideToUtf8(command.global);
        EXPECT_EQ(std::wstring(found->localName()), command.local);
        EXPECT_EQ(found->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
        // The two flags are 1 and 2, so the number pins their values as well as their names.
        EXPECT_EQ(found->commandFlags(), 3);
    }
    for (const wchar_t* name : {L"attrsetdelaytime", L"attrgetdelaytime", L"attrison", L"attron", L"attroff"})
        EXPECT_TRUE(ed::IsLispFunctionDefined(name)) << platform::WideToUtf8(name);
    ASSERT_EQ(acedArxUnload(L"inspector"), RTNORM);
    for (const auto& command : inspector::shell::kCommands)
        EXPECT_EQ(acedRegCmds->lookupGlobalCmd(command.global), nullptr);
    EXPECT_FALSE(inspector::shell::ReactorAttached());
    EXPECT_EQ(OZMPropertyDlg(), nullptr);
    EXPECT_EQ(MonitorsOn(curDoc()), 0);
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"attrison"));
    int delay = 7;
    EXPECT_FALSE(GetOZMAttrDelayTime(&delay)) << "no palette";
    EXPECT_EQ(delay, 7);
}

TEST_F(InspectorShellTest, TheDisplaySwitchTellsSetupdeskBothWaysAndReloadTurnsItOffQuietly) {
    Load();
    // Recording starts after Load, so the first row's empty list says nothing of calls made during
    // initialisation.
    Record();
    // The recorded calls are not cleared between rows, so each row holds the whole history up to
    // it: attroff adds an empty list after {"5003 1"}, and the reload row repeats the list before
    // it because nothing was told. The rows must keep their order.
    struct Step {
        const wchar_t* lisp;
        const wchar_t* ison;
        std::vector<std::vector<std::wstring>> calls;
    } steps[] = {
        {nullptr, L"0", {}},
        {L"(attron)", L"1", {{L"5003 1"}}},
        {L"(attroff)", L"0", {{L"5003 1"}, {}}},
        {L"(command \"ATTRSHOWON\")", L"1", {{L"5003 1"}, {}, {L"5003 1"}}},
        {L"(command \"OZMATTRRELOAD\")", L"0", {{L"5003 1"}, {}, {L"5003 1"}}},
        {L"(command \"OZMATTRSHOWON\")", L"1", {{L"5003 1"}, {}, {L"5003 1"}, {L"5003 1"}}},
        {L"(command \"ATTRSHOWOFF\")", L"0", {{L"5003 1"}, {}, {L"5003 1"}, {L"5003 1"}, {}}},
    };
    for (const Step& step : steps) {
        if (step.lisp != nullptr) Eval(step.lisp);
        EXPECT_EQ(Eval(L"(attrison)"), step.ison) << (step.lisp ? platform::WideToUtf8(step.lisp) : "loaded");
        EXPECT_EQ(g_checkCalls, step.calls) << (step.lisp ? platform::WideToUtf8(step.lisp) : "loaded");
    }
    Forget();
    Eval(L"(attron)");
    EXPECT_EQ(Eval(L"(attrison)"), L"1") << "without setupdesk the switch still changes";
    OZMAttrShowOff();
    EXPECT_EQ(Eval(L"(attrison)"), L"0");
    OZMAttrShowOn();
    OZMATTRReload();
    EXPECT_EQ(Eval(L"(attrison)"), L"0");
}

TEST_F(InspectorShellTest, TheShowDelayTakesShortIntegersOnlyAndShowsAfterItsAbsoluteValue) {
    Load();
    EXPECT_EQ(Eval(L"(attrgetdelaytime)"), L"50");
    // Rows build on one another: -300 becomes 300, and the four after it leave 300 alone. 2.5 is a
    // real, 40000 is above the short limit of 32767, then come no argument and a string. The
    // setter answers no value, so Eval gives nil whether or not the delay changed.
    struct Step {
        const wchar_t* lisp;
        const wchar_t* delay;
    } steps[] = {
        {L"(attrsetdelaytime -300)", L"300"}, {L"(attrsetdelaytime 2.5)", L"300"},
        {L"(attrsetdelaytime 40000)", L"300"}, {L"(attrsetdelaytime)", L"300"},
        {L"(attrsetdelaytime \"10\")", L"300"}, {L"(attrsetdelaytime 120)", L"120"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Eval(step.lisp), L"nil") << platform::WideToUtf8(step.lisp);
        EXPECT_EQ(Eval(L"(attrgetdelaytime)"), step.delay) << platform::WideToUtf8(step.lisp);
    }
    // The export keeps the sign that the LISP function would drop, which gives the hover below a
    // negative delay.
    SetOZMAttrDelayTime(-300);
    int delay = 0;
    ASSERT_TRUE(GetOZMAttrDelayTime(&delay));
    EXPECT_EQ(delay, -300);
    EXPECT_EQ(Eval(L"(attrgetdelaytime)"), L"-300");

    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    ASSERT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
    const AcDbObjectId id = line->objectId();
    // The database owns the line once it is added, so it is closed, not deleted; from here on it
    // is reached by its id.
    line->close();
    OZMAttrShowOn();
    ::SetCursorPos(400, 300);
    AcArray<AcDbObjectId> picked;
    picked.append(id);
    const AcGePoint3d at(500000, 3000000, 0);
    curDoc()->inputPointManager()->monitor(AcEdInputPoint(curDoc(), at, at, picked));
    // 299 ms is one short of the absolute value of -300, so the palette must still be hidden; the
    // next millisecond completes it.
    platform::AdvanceClock(299);
    EXPECT_FALSE(OZMPropertyDlg()->IsWindowVisible());
    platform::AdvanceClock(1);
    EXPECT_TRUE(OZMPropertyDlg()->IsWindowVisible()) << "shown 300 ms after the hover";
}

// The first drawing is open before the module loads and gets its monitor from Init; the second
// gets it from the reactor. Creation and activation both ask for one, so the switching back and
// forth checks that an existing monitor is kept.
TEST_F(InspectorShellTest, EveryDrawingHasOneMonitor) {
    Load();
    AcApDocument* first = curDoc();
    EXPECT_EQ(MonitorsOn(first), 1);
    EXPECT_NE(inspector::shell::MonitorOf(first), nullptr);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = curDoc();
    ASSERT_NE(second, first);
    EXPECT_EQ(MonitorsOn(second), 1);
    EXPECT_NE(inspector::shell::MonitorOf(second), inspector::shell::MonitorOf(first));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(acDocManager->activateDocument(first), Acad::eOk);
        ASSERT_EQ(acDocManager->activateDocument(second), Acad::eOk);
    }
    EXPECT_EQ(MonitorsOn(first), 1);
    EXPECT_EQ(MonitorsOn(second), 1);
    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    // The closed drawing's pointer serves only as a key in this lookup and must not be followed.
    EXPECT_EQ(inspector::shell::MonitorOf(second), nullptr);
    EXPECT_EQ(MonitorsOn(first), 1);
    ASSERT_EQ(acedArxUnload(L"inspector"), RTNORM);
    EXPECT_EQ(MonitorsOn(first), 0);
}

TEST_F(InspectorShellTest, ADrawingThatClosesTakesItsHoveredEntityAlong) {
    Load();
    AcApDocument* first = curDoc();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = curDoc();
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    ASSERT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
    const AcDbObjectId id = line->objectId();
    line->close();
    OZMAttrShowOn();
    AcArray<AcDbObjectId> picked;
    picked.append(id);
    const AcGePoint3d at(500000, 3000000, 0);
    second->inputPointManager()->monitor(AcEdInputPoint(second, at, at, picked));
    ASSERT_EQ(OZMLastHoveredEntity(), id);
    ASSERT_EQ(OZMPropertyDlg()->m_idCurrent, id);
    // Both ids have to be cleared as the drawing closes, since the entity they name goes with its
    // database.
    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    EXPECT_TRUE(OZMLastHoveredEntity().isNull());
    EXPECT_TRUE(OZMPropertyDlg()->m_idCurrent.isNull());
    acDocManager->setCurDocument(first);
    // No expectation follows: the hover over nothing and the button click have to pass without
    // reaching for the closed drawing's line.
    first->inputPointManager()->monitor(AcEdInputPoint(first, at, at, AcArray<AcDbObjectId>()));
    OZMPropertyDlg()->SendMessage(WM_COMMAND, MAKEWPARAM(204, BN_CLICKED), 0); // the edit button: nothing to edit
}

TEST_F(InspectorShellTest, TheModuleLoadsAndUnloads) {
    Load();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"inspector"));
    // A second drawing is opened so that the unload has more than one monitor to remove.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxUnload(L"inspector"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"inspector"));
}

TEST_F(InspectorShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctionsAndCommands) {
    // One command is given by its global name and one by its local name, and QUIT ends the
    // session. The answers are not compared here: the case rests on the exit status and the
    // failures the session reports.
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(attron)\n(attrison)\n(attrsetdelaytime 80)\n(attrgetdelaytime)\nATTRSHOWOFF\nOZMATTRRELOAD\nQUIT\n",
        {L"inspector"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
