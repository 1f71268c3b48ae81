// The module in the host: the command in its group from load to unload, the
// ten LISP functions in every drawing, and what each function hands the
// gallery dialogs; the console host loads it.
#include "shell.h"

#include "shelftest.h"

#include "commonkit/debugtrace.h"
#include "modulekit/lisptable.h"
#include "testkit/tracelines.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <string>

namespace {

using namespace shelftest;

// Exercises the module's shell while recorders take the place of the gallery dialogs. m_record
// keeps what the browser, the manager and the traffic dialog were asked for, and its outcomes
// decide what each showing returns, so they have to be set before the function is evaluated. The
// names listed here repeat the module's LISP table in row order and serve both the check of the
// codes and the check of each open drawing.
constexpr const wchar_t* kNames[] = {L"dl_showgallery",      L"dl_symbolshelf",     L"dl_hdgallery",
                                     L"dl_hdgallery_new",    L"dl_wzai_gallery",    L"dl_xiangtu_gallery",
                                     L"dl_tktk_gallery",     L"Traffic_DaoXiangArrow", L"Traffic_RangXingBiaoXian",
                                     L"TrafficRateDrawing"};

class ShelfShellTest : public ShelfTest {
protected:
    void TearDown() override {
        // The first test unloads the module itself, so a second unload is skipped. The module goes
        // before the base fixture takes down its surroundings.
        if (acrxDynamicLinker->isModuleLoaded(L"symbolshelf")) acedArxUnload(L"symbolshelf");
        ShelfTest::TearDown();
    }
};

TEST_F(ShelfShellTest, TheCommandAndTheFunctionsComeAndGoWithTheModule) {
    const modulekit::LispTable& table = symbolshelf::shell::LispFunctions();
    ASSERT_EQ(table.Count(), static_cast<int>(std::size(kNames)));
    // Codes count from 1, so code 1 belongs to kNames[0]; 0 and 11, tried below, lie just outside
    // the table.
    for (int code = 1; code <= table.Count(); ++code)
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]) << "code " << code;
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(11), nullptr);
    for (int code = 1; code <= table.Count(); ++code)
        EXPECT_FALSE(table[code].registerForInvoke) << "code " << code;

    // The fixture's drawing holds the module; a second drawing gets the names too.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(L"TKGL");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(std::wstring(command->groupName()), L"KVKVVORL");
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        // LISP functions are defined per drawing, so each document is made current before its
        // names are looked up.
        acDocManager->setCurDocument(doc);
        for (const wchar_t* name : kNames)
            EXPECT_TRUE(ed::IsLispFunctionDefined(name)) << platform::WideToUtf8(name);
    }

    // One unload must remove the command and the names from both open drawings, not just from the
    // current one.
    ASSERT_EQ(acedArxUnload(L"symbolshelf"), RTNORM);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"TKGL"), nullptr);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        for (const wchar_t* name : kNames)
            EXPECT_FALSE(ed::IsLispFunctionDefined(name)) << platform::WideToUtf8(name);
    }
}

// The console host starts from no drawing and loads the module itself.
class ShelfHostTest : public suitetest::DrawingTest {};

TEST_F(ShelfHostTest, TheConsoleHostLoadsTheModule) {
    const suitetest::HostRun run = suitetest::RunHostScript(L"(princ \"shelf\")\nQUIT\n", {L"symbolshelf"}, m_root);
    // The status shows how the host ended; its failures are reported one by one, so the log names
    // each of them.
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

TEST_F(ShelfShellTest, ShowGalleryTakesOnlyAPlainLibraryName) {
    // The expressions are escaped twice, for C++ and for LISP: the third case passes ..\x, and the
    // one with \\t passes a real tab. A single dot inside a name, as in a.b, is allowed, while ..
    // is not.
    struct Case {
        const wchar_t* expression;
        bool shown; // the browser is asked for
    } cases[] = {
        {L"(dl_showgallery)", false},
        {L"(dl_showgallery 5)", false},
        {L"(dl_showgallery \"..\\\\x\")", false},
        {L"(dl_showgallery \"..\")", false},
        {L"(dl_showgallery \"a/b\")", false},
        {L"(dl_showgallery \"a:b\")", false},
        {L"(dl_showgallery \"a*\")", false},
        {L"(dl_showgallery \"a\\tb\")", false},
        {L"(dl_showgallery \"\")", false},
        {L"(dl_showgallery \"指北针\")", true},
        {L"(dl_showgallery \"a.b\")", true},
    };
    for (const Case& c : cases) {
        m_record = {};
        // The answer is nil in every case, since a browser without a prepared outcome chooses
        // nothing. Only the number of browsers asked for tells a refused name from an accepted
        // one.
        EXPECT_EQ(Eval(c.expression), L"nil") << platform::WideToUtf8(c.expression);
        EXPECT_EQ(m_record.browsers.size(), c.shown ? 1u : 0u) << platform::WideToUtf8(c.expression);
    }
}

TEST_F(ShelfShellTest, ShowGalleryAnswersTheChosenDrawing) {
    m_record.outcomes = {{IDOK, L"T:\\Road\\Dwglib\\指北针\\N1.dwg"}};
    // The answer comes back as a printed LISP string, which doubles each backslash; the C++
    // literal doubles them again.
    EXPECT_EQ(Eval(L"(dl_showgallery \"指北针\")"), L"\"T:\\\\Road\\\\Dwglib\\\\指北针\\\\N1.dwg\"");
    ASSERT_EQ(m_record.browsers.size(), 1u);
    const symbolshelf::BrowserRequest& request = m_record.browsers[0];
    EXPECT_EQ(request.library, CString(L"指北针"));
    EXPECT_FALSE(request.edit);
    EXPECT_EQ(request.owner, acedGetAcadFrame());
    EXPECT_EQ(request.resources, symbolshelf::ModuleInstance());
    EXPECT_EQ(request.folders.system, CString(g_pVorlAppInfo->SysGalleryDir()));
    EXPECT_EQ(request.folders.user, CString(g_pVorlAppInfo->UserGalleryDir()));
    EXPECT_FALSE(request.folders.system.IsEmpty());

    // The cancelled outcome carries a path as well, which shows that the dialog's result decides
    // and not the text left in it.
    m_record.outcomes = {{IDCANCEL, L"T:\\x.dwg"}};
    EXPECT_EQ(Eval(L"(dl_showgallery \"指北针\")"), L"nil");
    EXPECT_EQ(References().size(), 0u) << "the function inserts nothing";
}

TEST_F(ShelfShellTest, TheManagementDialogIsShownAgainAfterEveryOk) {
    SetDSCommandLineToEXE(true);
    struct Case {
        const wchar_t* expression;
        int mode;
        bool traced;
    } cases[] = {
        {L"(dl_symbolshelf)", 0, true},
        {L"(dl_hdgallery_new)", 1, false},
        {L"(dl_wzai_gallery)", 2, false},
        {L"(dl_xiangtu_gallery)", 3, false},
    };
    for (const Case& c : cases) {
        const std::string what = platform::WideToUtf8(c.expression);
        m_record = {};
        // Two OKs and a cancel make three showings of one manager object: the loop shows it again
        // after OK and stops at cancel.
        m_record.outcomes = {{IDOK}, {IDOK}, {IDCANCEL}};
        suitetest::TraceLines trace;
        Eval(c.expression);
        ASSERT_EQ(m_record.managers.size(), 1u) << what << ": one dialog object for every showing";
        EXPECT_EQ(m_record.managers[0].mode, c.mode) << what;
        EXPECT_EQ(m_record.managers[0].owner, acedGetAcadFrame()) << what;
        ASSERT_EQ(m_record.shownObjects.size(), 3u) << what;
        EXPECT_EQ(m_record.shownObjects[0], m_record.shownObjects[2]) << what;
        std::vector<std::wstring> traces;
        // Other trace output is ignored. The numbers traced are the dialog results, IDOK as 1 and
        // IDCANCEL as 2, so the general mode gives 1, 1, 2.
        for (const std::wstring& text : trace.Lines())
            if (text.find(L"nRet=") != std::wstring::npos) traces.push_back(text);
        if (c.traced)
            EXPECT_EQ(traces, (std::vector<std::wstring>{L"\n nRet=1", L"\n nRet=1", L"\n nRet=2"})) << what;
        else
            EXPECT_TRUE(traces.empty()) << what;
    }
    SetDSCommandLineToEXE(false);
}

TEST_F(ShelfShellTest, TheCommandShowsTheGeneralDialogOnce) {
    // The second OK is queued but must stay unused: a command that looped like the LISP functions
    // would show the dialog again.
    m_record.outcomes = {{IDOK}, {IDOK}};
    symbolshelf::shell::GalleryCommand();
    ASSERT_EQ(m_record.managers.size(), 1u);
    EXPECT_EQ(m_record.managers[0].mode, 0);
    EXPECT_EQ(m_record.shownObjects.size(), 1u);
}

TEST_F(ShelfShellTest, TheTrafficRateDialogHasNoOwner) {
    Eval(L"(TrafficRateDrawing)");
    ASSERT_EQ(m_record.trafficOwners.size(), 1u);
    // Unlike the browser and the manager, which are given the application's frame, this dialog is
    // opened with a null owner.
    EXPECT_EQ(m_record.trafficOwners[0], nullptr);
}

} // namespace
