// The module in the host: its 19 LISP functions in every drawing and gone
// with the drawing, the functions that do their whole work in the shell,
// the about box and the console host running the module.
#include "rebuildtest.h"

#include "refitwork/shell/shell.h"

#include "aboutdlg.h"

#include "drafting/cadvar.h"
#include "modulekit/lisptable.h"
#include "testkit/blockdata.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order is that of the table's rows: the name at index i belongs to function code i + 1, so
// plv_about is code 1 and plv_dim is code 19.
constexpr const wchar_t* kNames[] = {
    L"plv_about",       L"plv_settings",     L"plv_areadef",     L"plv_curvedef",   L"plv_unitdef",
    L"plv_mgr",         L"plv_hatch",        L"plv_total",       L"plv_drawlegendtable",
    L"plv_areaedit",    L"plv_curveedit",    L"plv_unitedit",    L"plv_searchedit", L"plv_layersettings",
    L"plv_offhatch",    L"plv_kvpelva",      L"plv_getentitype", L"plv_dimsettings", L"plv_dim"};

class ShellTest : public rebuildtest::RebuildTest {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"refitwork"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        // Some tests unload the module themselves, so it is unloaded here only if still present,
        // and before the base fixture takes down the host it is loaded in.
        if (acrxDynamicLinker->isModuleLoaded(L"refitwork")) acedArxUnload(L"refitwork");
        RebuildTest::TearDown();
    }
    // Counts in whichever document is current, so a caller checking several drawings has to switch
    // to each one first.
    static int DefinedCount() {
        int defined = 0;
        for (const wchar_t* name : kNames)
            defined += ed::IsLispFunctionDefined(name) ? 1 : 0;
        return defined;
    }
    std::wstring HandleOf(AcDbObjectId id) {
        AcDbHandle handle = id.handle();
        // A handle is 64 bits, at most 16 hexadecimal digits, so 20 characters leave room for the
        // terminator.
        wchar_t text[20] = {};
        handle.getIntoAsciiBuffer(text);
        return text;
    }
    AcDbObjectId AddLine() {
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
        AcDbBlockTable* table = nullptr;
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        if (Db()->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
            if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) == Acad::eOk) {
                // The database owns the line once it is appended, so it is closed further down and
                // not deleted. It stays open for write until then, and other code could not open
                // it.
                space->appendAcDbEntity(id, line);
                space->close();
            }
            table->close();
        }
        line->close();
        return id;
    }
    // The text has to lie within one transcript line; a message broken over two lines is not
    // found.
    bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(ShellTest, TheTableHoldsNineteenRowsInTheirCodes) {
    const modulekit::LispTable& table = refitwork::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 19);
    // Codes 0 and 20 sit just outside the valid range of 1 to 19, which pins both ends of the
    // table.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(20), nullptr);
    for (int code = 1; code <= 19; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]) << code;
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
}

TEST_F(ShellTest, EveryDrawingGetsTheFunctionsAndClosingOneUndefinesThemThereOnly) {
    EXPECT_EQ(DefinedCount(), 19);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    const std::vector<AcApDocument*> docs = suitetest::OpenDocuments();
    ASSERT_GE(docs.size(), 2u);
    for (AcApDocument* doc : docs) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 19);
    }
    // The loop above left the last listed document current, so that is the one closed; the
    // remaining ones must keep all 19 functions.
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 19);
    }
    // Unloading has to clear the functions from every open drawing, not just the current one.
    // TearDown then finds the module gone and skips its own unload.
    ASSERT_EQ(acedArxUnload(L"refitwork"), RTNORM);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 0);
    }
}

TEST_F(ShellTest, GetEntiTypeTellsTheKindOfARebuildObject) {
    const auto tag = [](AcDbObjectId id, const wchar_t* app) {
        ASSERT_TRUE(suitetest::SetXData(id, acutBuildList(1001, app, 1000, L"t", 0)));
    };
    const AcDbObjectId both = AddLine(), curve = AddLine(), unit = AddLine(), other = AddLine(),
                       plain = AddLine();
    // RRCurve is attached before RRArea on purpose: the expected 0 shows that the handler's order
    // of kinds decides, not the order of tagging.
    tag(both, L"RRCurve");
    tag(both, L"RRArea");
    tag(curve, L"RRCurve");
    tag(unit, L"RRUnit");
    tag(other, L"KVVR");
    // Binds the entity to the LISP variable "e" and returns the call's text, which is the same for
    // each entity; only the binding tells the calls apart.
    const auto name = [](AcDbObjectId id) {
        resbuf value{};
        value.restype = RTENAME;
        acdbGetAdsName(value.resval.rlname, id);
        EXPECT_EQ(acedPutSym(L"e", &value), RTNORM);
        return std::wstring(L"(plv_getentitype e)");
    };
    const struct {
        std::wstring call;
        const wchar_t* answer;
    } kCases[] = {
        {name(both), L"0"},
        {name(curve), L"1"},
        {name(unit), L"2"},
        {name(other), L"-1"},
        {name(plain), L"-1"},
        {L"(plv_getentitype)", L"nil"},
        {L"(plv_getentitype \"x\")", L"nil"},
        {L"(plv_getentitype 17)", L"nil"},
    };
    // Each entity is named in "e" just before its call.
    const AcDbObjectId named[] = {both, curve, unit, other, plain};
    for (size_t i = 0; i < std::size(kCases); ++i) {
        // Building kCases already ran name() five times and left "e" on the plain line. Without
        // binding again, the first three cases would all answer -1. Cases 5 to 7 do not use "e",
        // so named stops at five.
        if (i < std::size(named)) name(named[i]);
        EXPECT_EQ(Eval(kCases[i].call), kCases[i].answer) << i;
    }
    EXPECT_EQ(Printed().find(L"Error"), std::wstring::npos) << "a wrong argument gives no message";
}

TEST_F(ShellTest, SearchEditOnlyShowsItsMessageAndKvPelvaDoesNothing) {
    AddLine();
    // The drawing is exported before the two calls and again after them; equal bytes show that
    // neither call touched it.
    const std::string before = [&] {
        const std::wstring path = L"T:\\Prj\\before.dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        return suitetest::ReadBytes(path);
    }();
    // The answer is queued before the call because the message box is modal and Eval does not
    // return until it is dismissed.
    Script(L"ok");
    EXPECT_EQ(Eval(L"(plv_searchedit)"), L"nil");
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 综合查询编辑"));
    EXPECT_EQ(Eval(L"(plv_kvpelva)"), L"nil");
    const std::wstring path = L"T:\\Prj\\after.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
    EXPECT_EQ(suitetest::ReadBytes(path), before);
}

TEST_F(ShellTest, CancellingTheLabelSelectionRestoresEchoAndSnap) {
    m_expectDry = true; // the selection is cancelled
    // Both starting values differ from the 0 that the handler sets, so a missing restore would
    // show. 33 also proves that the exact snap value comes back, not just a non-zero one.
    KV::SetCADVar(L"CMDECHO", 1);
    KV::SetCADVar(L"OSMODE", 33);
    // -1 is a value neither variable is given here, so a prompt that never appeared fails the
    // checks for 0 instead of passing unnoticed.
    int echoAtPrompt = -1, snapAtPrompt = -1;
    // The source is called while plv_dim waits for its selection, the one moment at which the
    // temporary settings can be observed from outside.
    platform::Interaction::Instance().SetLiveSource(
        [&](std::wstring_view, std::wstring_view) -> std::optional<std::wstring> {
            echoAtPrompt = KV::GetCADIntVar(L"CMDECHO");
            snapAtPrompt = KV::GetCADIntVar(L"OSMODE");
            return std::nullopt; // Esc
        });
    EXPECT_EQ(Eval(L"(plv_dim)"), L"nil");
    // The lambda holds references to this test's locals, so it is removed before they go out of
    // scope.
    platform::Interaction::Instance().SetLiveSource(nullptr);
    EXPECT_EQ(echoAtPrompt, 0);
    EXPECT_EQ(snapAtPrompt, 0);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 33);
}

TEST_F(ShellTest, TheAboutBoxShowsTheModulesRecordAndPicture) {
    suitetest::WriteText(L"T:\\Road\\VedUdedIzaduzo\\Sys\\Update.Txt", L"2.0 旧路改造首次发布\r\n");
    // A second record with different text, under the other Sys folder, makes the check fail if the
    // box reads that file instead of the module's own.
    suitetest::WriteText(L"T:\\Road\\Sys\\Update.Txt", L"roadcore 的记录\r\n");
    refitwork::CAboutDlg about(nullptr, refitwork::shell::ModuleInstance());
    Script(L"ok");
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(about.RecordText(), L"2.0 旧路改造首次发布\r\n");
    EXPECT_TRUE(about.LogoShown());
    EXPECT_EQ(std::wstring(about.GetDialogName()), L"refitwork:CAboutDlg");
    // The LISP call opens a box of its own, so it needs a second answer; the first was used up by
    // the direct DoModal.
    Script(L"ok");
    EXPECT_EQ(Eval(L"(plv_about)"), L"nil");
}

TEST_F(ShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctions) {
    acedArxUnload(L"refitwork");
    // The script ends with QUIT so that the host run finishes. Neither call needs an entity: the
    // first does nothing and the second returns nil when given no argument.
    const suitetest::HostRun run =
        suitetest::RunHostScript(L"(plv_kvpelva)\n(plv_getentitype)\nQUIT\n", {L"refitwork"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
