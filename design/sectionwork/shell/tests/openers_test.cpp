// The file openers as the project pane reaches them: by name in the module,
// the ending test, the road's data handed to the editors and the ground
// editor's round trip, with doubles for the editors of other folders.
#include "sectiontest.h"

#include "dialogs.h"
#include "openers.h"

#include "sectionwork/hdmedit/hdmdsgndlg.h"
#include "sectionwork/hdmedit/tfjsdlg.h"
#include "sectionwork/sectiondraw/hdmdraw.h"
#include "sectionwork/walldesign/dtqdesigndlg.h"

#include "roadstore/ewkfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "drafting/cadvar.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "win/module.h"
#include "win/process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using SectionOpener = int (*)(const wchar_t*);

// Three sections of road K; the same in another order; one changed.
constexpr const wchar_t* kOpenerGround = L"0 100 -10 101 10 99\r\n100 102 -10 103 10 101\r\n200 104\r\n";
// The same three sections with stake 200 moved to the front. The text differs, the ground does
// not, so this must not count as a change.
constexpr const wchar_t* kOpenerGroundReordered =
    L"200 104\r\n0 100 -10 101 10 99\r\n100 102 -10 103 10 101\r\n";
// Differs from the first text in one number, the elevation 102.5 in place of 102 at stake 100;
// that alone has to count as a change.
constexpr const wchar_t* kOpenerGroundChanged =
    L"0 100 -10 101 10 99\r\n100 102.5 -10 103 10 101\r\n200 104\r\n";

// What the editor doubles saw.
struct OpenerSeen {
    std::vector<std::wstring> calls; // "name path ..."
    // Starts at -1 like the other counts, so an editor that was never called can be told from one
    // that got an empty array.
    int hdrGround = -1;
    int hdrThickness = -1;
    int hdrResults = -1;
    CString stakeCode;
    double start = 0, end = 0;
    int thicknessRows = -1;
    int updateKind = -1;
    // What the ground editor leaves in the file (null: nothing).
    const wchar_t* groundAfter = nullptr;
};
// The doubles are plain functions and share this object. SetUp resets it; inside a test mostly the
// call list is cleared, so the other fields hold what the latest call left.
OpenerSeen g_seen;

void SeenHdrEditor(sectionwork::shell::HdrEditorInput& input) {
    g_seen.calls.push_back(L"hdr " + std::wstring(input.path));
    g_seen.stakeCode = input.stakeCode;
    // Counts are kept instead of pointers, since the input is only lent to the editor for the
    // length of the call.
    g_seen.hdrGround = static_cast<int>(input.draw->elevTotal.m_groundSections.GetSize());
    g_seen.hdrThickness = static_cast<int>(input.draw->soilReplacement.GetSize());
    g_seen.hdrResults = static_cast<int>(input.results.GetSize());
}
int SeenEwkDialog(const CString& path) {
    g_seen.calls.push_back(L"ewk " + std::wstring(path));
    // Stands for the dialog's own read result. The opener has to pass it on, which the row with
    // the missing earthwork file checks.
    return std::filesystem::exists(suitetest::Native(std::wstring(path))) ? 0 : -1;
}
void SeenThicknessDialog(double start, double end, const HDM::CHthnDataArray& records,
                         const CString& stakeCode, const CString& path) {
    g_seen.calls.push_back(L"hth " + std::wstring(path));
    g_seen.start = start;
    g_seen.end = end;
    g_seen.thicknessRows = static_cast<int>(records.GetSize());
    g_seen.stakeCode = stakeCode;
}
void SeenGroundEditor(const CString& path) {
    g_seen.calls.push_back(L"levelsheet " + std::wstring(path));
    // The file is rewritten before the call returns, as a user saving in the editor would do, so
    // the opener finds the new content when it compares the ground.
    if (g_seen.groundAfter != nullptr) suitetest::WriteText(std::wstring(path), g_seen.groundAfter);
}
void SeenDynUpdate(int kind, const CString& stakeCode, const CString& dataName) {
    g_seen.calls.push_back(L"update " + std::wstring(stakeCode) + L" " + std::wstring(dataName));
    g_seen.updateKind = kind;
}
// The slope records themselves are ignored; the tests look at the range, the road and the path
// worked out by the opener.
void SeenSlopeStyleDialog(const HDM::CNewRoadSpd&, int, int, double start, double end,
                          const CString& stakeCode, const CString& path) {
    g_seen.calls.push_back(L"spd " + std::wstring(path));
    g_seen.start = start;
    g_seen.end = end;
    g_seen.stakeCode = stakeCode;
}
void SeenDtqDialog(const CString& path) {
    g_seen.calls.push_back(L"dtq " + std::wstring(path));
}

HDM::CHthnData OpenerThickness(double start, double end) {
    HDM::CHthnData record;
    record.m_dStartStake = start;
    record.m_dEndStake = end;
    // The thickness is the same for every record, since the tests depend only on the stake range.
    record.m_dThick = 0.3;
    return record;
}

// A slope result file of two stakes and a thickness file without records.
void OpenerResultFiles() {
    HDM::CHdrDataArray results;
    // Two records, the 2 expected later both by the editor double and by the real dialog.
    for (double stake : {0.0, 100.0}) {
        HDM::CHdrData record;
        record.m_dStake = stake;
        results.Add(record);
    }
    // Written under both spellings, so the upper-case row finds its file whether or not the file
    // system tells the cases apart.
    for (const wchar_t* path : {L"T:\\Prj\\K.hdr", L"T:\\Prj\\K.HDR"})
        ASSERT_TRUE(HDM::WriteHdrFile(path, results));
    // A valid file with no records, which makes the opener fall back to an unlimited stake range.
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\empty.hthn", HDM::CHthnDataArray(), nullptr));
}

class OpenersTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        // K comes first and is the main road, the one used for a file that no road claims; L is
        // there to show that a registered file leads to its own road.
        Roads({L"K", L"L"});
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        // The load above registers the module with the drafting program; this one gives the handle
        // that GetProcAddress needs, and TearDown releases it again.
        m_library = LoadLibrary(L"sectionwork.arx");
        ASSERT_NE(m_library, nullptr) << platform::WideToUtf8(platform::LastModuleError());
        g_seen = OpenerSeen{};
        // Filled by position, so the order must follow the members of OpenerEditors. The ground
        // and the wall doubles have the same signature, and the compiler would accept them
        // swapped.
        m_previous = sectionwork::shell::SetOpenerEditors({SeenHdrEditor, SeenEwkDialog, SeenThicknessDialog,
                                                           SeenGroundEditor, SeenDynUpdate,
                                                           SeenSlopeStyleDialog, SeenDtqDialog});
        // Requests are collected across tests; without this the viewer test could count those of
        // an earlier one.
        platform::ClearShellRequests();
    }
    void TearDown() override {
        sectionwork::shell::SetOpenerEditors(m_previous);
        // The handle is given back before the module is unloaded, in the reverse order of SetUp.
        if (m_library) FreeLibrary(m_library);
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    SectionOpener Find(const char* name) const {
        // The cast is not checked by the compiler: each name looked up must belong to a function
        // that takes one wide string and returns int. An unknown name gives null.
        return reinterpret_cast<SectionOpener>(GetProcAddress(m_library, name));
    }
    static void Register(CProjManager::EFileType type, const wchar_t* road, const wchar_t* path) {
        ASSERT_TRUE(CProjManager::SetFilePath(type, road, path)) << platform::WideToUtf8(path);
    }

    HMODULE m_library = nullptr;
    sectionwork::shell::OpenerEditors m_previous;
};

TEST_F(OpenersTest, TheEndingDecidesWhichOpenerTakesAFile) {
    suitetest::WriteText(L"T:\\Prj\\K.bghn", kOpenerGround);
    // The content is valid ground data, so the missing dot before the ending is the only reason
    // for the refusal.
    suitetest::WriteText(L"T:\\Prj\\Kbghn", kOpenerGround);
    // The ending is right but there is a single section, and the ground opener refuses a file with
    // fewer than two.
    suitetest::WriteText(L"T:\\Prj\\one.bghn", L"0 100 -10 101\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.ewk", L"");
    OpenerResultFiles();
    suitetest::WriteText(L"T:\\Prj\\Khthn", L"");
    HDM::CNewRoadSpd slopes(0, 400);
    ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\K.SPD", slopes, 0));
    const struct {
        const char* label;
        const char* opener;
        const wchar_t* path;
        // 0 for a file that was taken, -1 for one that was refused or could not be read.
        int result;
        // Separate from the result: the missing earthwork file reaches the dialog and still gives
        // -1, while a land acquisition file gives 0 without any double being called, because it
        // goes to the system's viewer.
        const wchar_t* call; // the editor's call, null for none
    } rows[] = {
        {"slope results", "OpenHdr", L"T:\\Prj\\K.hdr", 0, L"hdr T:\\Prj\\K.hdr"},
        {"upper-case ending", "OpenHdr", L"T:\\Prj\\K.HDR", 0, L"hdr T:\\Prj\\K.HDR"},
        {"a further extension", "OpenHdr", L"T:\\Prj\\K.hdr.bak", -1, nullptr},
        {"shorter than the ending", "OpenHdr", L"hdr", -1, nullptr},
        {"null path", "OpenHdr", nullptr, -1, nullptr},
        {"earthwork read", "OpenEwk", L"T:\\Prj\\K.Ewk", 0, L"ewk T:\\Prj\\K.Ewk"},
        {"earthwork not read", "OpenEwk", L"T:\\Prj\\none.ewk", -1, L"ewk T:\\Prj\\none.ewk"},
        {"thickness", "OpenHth", L"T:\\Prj\\empty.hthn", 0, L"hth T:\\Prj\\empty.hthn"},
        {"thickness without a dot", "OpenHth", L"T:\\Prj\\Khthn", -1, nullptr},
        {"thickness takes no ground", "OpenHth", L"T:\\Prj\\K.bghn", -1, nullptr},
        {"ground without a dot", "OpenBgh", L"T:\\Prj\\Kbghn", -1, nullptr},
        {"one ground section", "OpenBgh", L"T:\\Prj\\one.bghn", -1, nullptr},
        {"slope parameters", "OpenSpd", L"T:\\Prj\\K.SPD", 0, L"spd T:\\Prj\\K.SPD"},
        {"walls", "OpenDtq", L"T:\\Prj\\K.Dtq", 0, L"dtq T:\\Prj\\K.Dtq"},
        {"walls take no slopes", "OpenDtq", L"T:\\Prj\\K.spd", -1, nullptr},
        {"land acquisition", "OpenZdmj", L"T:\\Prj\\K.ZDMJ", 0, nullptr},
        {"land acquisition short", "OpenZdmj", L"zdmj", -1, nullptr},
    };
    for (const auto& row : rows) {
        g_seen.calls.clear();
        const SectionOpener opener = Find(row.opener);
        // Stops here when the name is not exported; the call below would otherwise go through a
        // null pointer.
        ASSERT_NE(opener, nullptr) << row.opener;
        EXPECT_EQ(opener(row.path), row.result) << row.label;
        if (row.call == nullptr)
            EXPECT_TRUE(g_seen.calls.empty()) << row.label;
        else
            EXPECT_EQ(g_seen.calls, std::vector<std::wstring>{row.call}) << row.label;
    }
}

TEST_F(OpenersTest, ASlopeResultFileOpensTheEditorOnItsRecordsAndTheRoadsDrawing) {
    OpenerResultFiles();
    // An empty set removes the doubles, and the opener shows its own dialog; the same step opens
    // the next two tests.
    sectionwork::shell::SetOpenerEditors({});
    suitetest::OnOpenDriver<CHdmDsgnDlg> driver;
    bool opened = false;
    driver.onOpen = [&opened](CHdmDsgnDlg& open) {
        opened = true;
        EXPECT_EQ(open.m_records.GetSize(), 2);
        EXPECT_EQ(open.m_strStakeCode, CString(L"K"));
        EXPECT_EQ(open.m_strPath, CString(L"T:\\Prj\\K.hdr"));
        // Leaves only the handler when it fails, which is enough to keep the next line from using
        // a null pointer.
        ASSERT_NE(open.m_pDraw, nullptr);
        // The drawing data carries the slope results too, in addition to the records the dialog
        // edits.
        EXPECT_EQ(open.m_pDraw->results.GetSize(), 2);
    };
    ui::SetDriver(&driver);
    // The driver only looks at the dialog; this step closes it, so the opener can return.
    Script(L"cancel");
    EXPECT_EQ(Find("OpenHdr")(L"T:\\Prj\\K.hdr"), 0);
    ui::SetDriver(nullptr);
    // The checks above sit in the handler. If the dialog never opened they would not run, and only
    // this line would notice.
    EXPECT_TRUE(opened);
}

TEST_F(OpenersTest, AnEarthworkFileOpensTheEarthworkDialogWhichGivesItsReadResult) {
    sectionwork::shell::SetOpenerEditors({});
    HDM::CEwkDataArray records;
    records.Add(HDM::CEwkData());
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K.ewk", records));
    suitetest::OnOpenDriver<CTfjsDlg> driver;
    int entries = -1;
    // Reads the stake list when the dialog opens: the one record written above must give one
    // entry.
    driver.onOpen = [&entries](CTfjsDlg& open) { entries = open.m_listStakes.GetCount(); };
    ui::SetDriver(&driver);
    Script(L"cancel");
    EXPECT_EQ(Find("OpenEwk")(L"T:\\Prj\\K.ewk"), 0);
    EXPECT_EQ(entries, 1);

    // A file that does not read: the reader's message, the dialog closed.
    suitetest::WriteText(L"T:\\Prj\\bad.ewk", L"no earthwork");
    // The reader reports the bad file in a message box. The fixture's check for such boxes is
    // turned off for it, and the single scripted ok answers it.
    m_checkMessageBoxes = false;
    Script(L"ok");
    EXPECT_EQ(Find("OpenEwk")(L"T:\\Prj\\bad.ewk"), -1);
    ui::SetDriver(nullptr);
}

TEST_F(OpenersTest, AWallFileOpensTheWallDesignDialogOnItInFreeInput) {
    sectionwork::shell::SetOpenerEditors({});
    suitetest::OnOpenDriver<CDtqDesignDlg> driver;
    bool opened = false;
    driver.onOpen = [&opened](CDtqDesignDlg& open) {
        opened = true;
        EXPECT_TRUE(open.m_bFreeInput);
        EXPECT_EQ(open.m_strDtqFile, CString(L"T:\\Prj\\K.dtq"));
        // The road stays blank although K is the main road: in free input the dialog works on the
        // file alone.
        EXPECT_TRUE(open.m_strStakeCode.IsEmpty());
        std::wstring error;
        // The handler cancels the dialog itself, so this test needs no script.
        EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error)) << platform::WideToUtf8(error);
    };
    ui::SetDriver(&driver);
    EXPECT_EQ(Find("OpenDtq")(L"T:\\Prj\\K.dtq"), 0);
    ui::SetDriver(nullptr);
    EXPECT_TRUE(opened);
}

TEST_F(OpenersTest, TheGroundEditorOffersTheUpdateOnlyForTheRoadsChangedGround) {
    suitetest::WriteText(L"T:\\Prj\\K.bghn", kOpenerGround);
    // Same content as K's file but never registered, so a change to it concerns no road and no
    // update is offered.
    suitetest::WriteText(L"T:\\Prj\\L-old.bghn", kOpenerGround);
    Register(CProjManager::eBghn, L"K", L"T:\\Prj\\K.bghn");
    // A recognisable value set once before the loop; each row checks that it is back after the
    // editor has closed.
    KV::SetCADVar(L"OSMODE", 33);
    const struct {
        const char* label;
        const wchar_t* path;
        const wchar_t* after;
        // This opener reports success with 1, where the others give 0; -1 is still the failure.
        int result;
        bool update;
    } rows[] = {
        {"changed", L"T:\\Prj\\K.bghn", kOpenerGroundChanged, 1, true},
        {"the same sections in another order", L"T:\\Prj\\K.bghn", kOpenerGroundReordered, 1, false},
        {"not the road's ground file", L"T:\\Prj\\L-old.bghn", kOpenerGroundChanged, 1, false},
        {"one section left", L"T:\\Prj\\K.bghn", L"0 100\r\n", -1, false},
    };
    for (const auto& row : rows) {
        // Each row starts from the same ground, because the editor double of the row before has
        // left its own text in the file.
        suitetest::WriteText(row.path, kOpenerGround);
        g_seen.calls.clear();
        g_seen.groundAfter = row.after;
        EXPECT_EQ(Find("OpenBgh")(row.path), row.result) << row.label;
        std::vector<std::wstring> expected{L"levelsheet " + std::wstring(row.path)};
        if (row.update) expected.push_back(L"update K 横断自然标高文件");
        // The whole list is compared, so the order counts as well: the editor first, the offer
        // after it.
        EXPECT_EQ(g_seen.calls, expected) << row.label;
        if (row.update) {
            EXPECT_EQ(g_seen.updateKind, 17) << row.label;
        }
        int osmode = 0;
        KV::GetCADVar(L"OSMODE", osmode);
        EXPECT_EQ(osmode, 33) << row.label << ": the variables restored";
    }
}

TEST_F(OpenersTest, TheThicknessDialogGetsTheRangeOfTheRecords) {
    HDM::CHthnDataArray records;
    // The records are neither sorted nor disjoint on purpose. The range must be the smallest
    // start, 20 from the second, and the largest end, 380 from the third; taking the start of the
    // first record would give 100.
    records.Add(OpenerThickness(100, 200));
    records.Add(OpenerThickness(20, 150));
    records.Add(OpenerThickness(150, 380));
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\L.hthn", records, nullptr));
    Register(CProjManager::eHthn, L"L", L"T:\\Prj\\L.hthn");
    EXPECT_EQ(Find("OpenHth")(L"T:\\Prj\\L.hthn"), 0);
    EXPECT_DOUBLE_EQ(g_seen.start, 20);
    EXPECT_DOUBLE_EQ(g_seen.end, 380);
    EXPECT_EQ(g_seen.thicknessRows, 3);
    EXPECT_EQ(g_seen.stakeCode, CString(L"L")) << "the road the index files it under";

    OpenerResultFiles();
    EXPECT_EQ(Find("OpenHth")(L"T:\\Prj\\empty.hthn"), 0);
    // With no records there is nothing to take a range from, so the dialog gets one wide enough
    // for any stake.
    EXPECT_EQ(g_seen.start, -1e30);
    EXPECT_EQ(g_seen.end, 1e30);
    EXPECT_EQ(g_seen.thicknessRows, 0);
    // No road has registered empty.hthn, so the opener falls back to the main road.
    EXPECT_EQ(g_seen.stakeCode, CString(L"K")) << "the main road";
}

TEST_F(OpenersTest, TheSlopeResultEditorGetsTheRoadsGroundOfAnyGroundKind) {
    HDM::CHthnDataArray records;
    records.Add(OpenerThickness(0, 400));
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\K.hthn", records, nullptr));
    Register(CProjManager::eHthn, L"K", L"T:\\Prj\\K.hthn");
    const struct {
        const char* label;
        // Both files hold the same text and are registered under the same type; only the ending
        // differs, and it must not change the number of sections read.
        const wchar_t* ground; // the registered ground file, null for none
        int sections;
    } rows[] = {
        {"an old ground file", L"T:\\Prj\\K-old.bgh", 3},
        {"cross-section ground", L"T:\\Prj\\K.bghn", 3},
    };
    OpenerResultFiles();
    for (const auto& row : rows) {
        suitetest::WriteText(row.ground, kOpenerGround);
        // Replaces the path registered by the row before, so each row reads its own file.
        Register(CProjManager::eBghn, L"K", row.ground);
        g_seen.calls.clear();
        EXPECT_EQ(Find("OpenHdr")(L"T:\\Prj\\K.hdr"), 0) << row.label;
        EXPECT_EQ(g_seen.hdrGround, row.sections) << row.label;
        // The one record of the thickness file registered for K above; the opener looks it up
        // through the road and not through the path it was given.
        EXPECT_EQ(g_seen.hdrThickness, 1) << row.label;
        EXPECT_EQ(g_seen.hdrResults, 2) << row.label;
        EXPECT_EQ(g_seen.stakeCode, CString(L"K")) << row.label;
    }
}

TEST_F(OpenersTest, TheSlopeStyleDialogGetsTheStakesOfTheLeftRecords) {
    // The slopes run from 30 to 370, and these two stakes have to come out of the written file
    // again as the range.
    HDM::CNewRoadSpd slopes(30, 370);
    ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\L.spd", slopes, 0));
    Register(CProjManager::eSpd, L"L", L"T:\\Prj\\L.spd");
    EXPECT_EQ(Find("OpenSpd")(L"T:\\Prj\\L.spd"), 0);
    EXPECT_DOUBLE_EQ(g_seen.start, 30);
    EXPECT_DOUBLE_EQ(g_seen.end, 370);
    EXPECT_EQ(g_seen.stakeCode, CString(L"L"));

    // A damaged file: the reader's message, no dialog.
    suitetest::WriteText(L"T:\\Prj\\bad.spd", L"not slope parameters");
    Script(L"ok");
    m_checkMessageBoxes = false;
    // Drops the call recorded for the good file, so the empty list below speaks for the damaged
    // one alone.
    g_seen.calls.clear();
    EXPECT_EQ(Find("OpenSpd")(L"T:\\Prj\\bad.spd"), -1);
    EXPECT_TRUE(g_seen.calls.empty());
}

TEST_F(OpenersTest, ALandAcquisitionPathWithBlanksReachesTheViewerAsOneArgument) {
    // Two blanks in a row on purpose: a path split and joined again with single blanks would no
    // longer be the same.
    const wchar_t* path = L"T:\\Prj\\my road  A.zdmj";
    EXPECT_EQ(Find("OpenZdmj")(path), 0);
    const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].action, L"view");
    // The parameters hold no program name, so one is put in front before splitting. Without quotes
    // the path would fall into three pieces, T:\Prj\my, road and A.zdmj.
    EXPECT_EQ(platform::SplitCommandLine(L"viewer " + requests[0].parameters),
              (std::vector<std::wstring>{L"viewer", path}));
}

} // namespace
