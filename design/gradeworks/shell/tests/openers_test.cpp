// The file openers as the project pane reaches them: by name in the module,
// the ending test, the files shown in the elevation editor pane and the
// dialogs of other folders (doubles here).
#include "gradetest.h"

#include "modeless.h"
#include "openerdialogs.h"

#include "gradeworks/elevations/elevationpane.h"
#include "gradeworks/profilenotes/overlaydlg.h"

#include "roadstore/stkcd.h"
#include "roadstore/zddata.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "win/module.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Opener = int (*)(const wchar_t*);

// What the dialog doubles saw.
struct OpenerCalls {
    bool overlay = false;
    std::vector<std::wstring> loads; // "kind path"
    int presented = 0;
    std::vector<std::wstring> shown; // the modal dialogs: "name path"
    int zdmStatus = 0;
};
OpenerCalls g_calls;

bool OverlayExists() {
    return g_calls.overlay;
}
bool ShowOverlay() {
    g_calls.overlay = true;
    return true;
}
int OverlayLoad(int kind, const CString& path) {
    g_calls.loads.push_back(std::to_wstring(kind) + L" " + std::wstring(path));
    return path.Find(L"bad") >= 0 ? -1 : 0;
}
void OverlayPresent(int, const wchar_t* common, const wchar_t* design, const wchar_t* ground) {
    ++g_calls.presented;
    EXPECT_EQ(std::wstring(common) + L"," + design + L"," + ground, L"pp-jlbq-comm,pp-jlbq-sjx,pp-jlbq-zrx");
}
void ReferencePoints(const CString& path) {
    g_calls.shown.push_back(L"rfd " + std::wstring(path));
}
int ProfileDrawing(const CString& path, bool& ok) {
    g_calls.shown.push_back(L"zdm " + std::wstring(path));
    ok = false;
    return g_calls.zdmStatus;
}
void CompositeData(const CString& stakeCode, const CString& path) {
    g_calls.shown.push_back(L"zddata " + std::wstring(stakeCode) + L" " + std::wstring(path));
}

class OpenersTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        if (HasFatalFailure()) return;
        MakeRoads({L"R1", L"主路", L"R2", L"支路"});
        m_library = LoadLibrary(L"gradeworks.arx");
        ASSERT_NE(m_library, nullptr) << platform::WideToUtf8(platform::LastModuleError());
        g_calls = OpenerCalls{};
        m_previous = gradeworks::shell::SetOpenerDialogs(
            {ReferencePoints, OverlayExists, ShowOverlay, OverlayLoad, OverlayPresent, ProfileDrawing, CompositeData});
    }
    void TearDown() override {
        gradeworks::shell::SetOpenerDialogs(m_previous);
        if (ElevationPane().GetSafeHwnd()) ElevationPane().DestroyWindow();
        if (m_library) FreeLibrary(m_library);
        GradeTest::TearDown();
    }
    Opener Find(const char* name) const {
        return reinterpret_cast<Opener>(GetProcAddress(m_library, name));
    }
    static bool HasLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        if (acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool has = table->has(name);
        table->close();
        return has;
    }

    HMODULE m_library = nullptr;
    gradeworks::shell::OpenerDialogs m_previous;
};

TEST_F(OpenersTest, TheSevenOpenersAndTheViewUpdateAreFoundByName) {
    for (const char* name :
         {"OpenBgz", "OpenBgs", "OpenRfd", "OpenBqo", "OpenBqn", "OpenZdm", "OpenZdData", "_UpdateProfileView"})
        EXPECT_NE(GetProcAddress(m_library, name), nullptr) << name;
}

TEST_F(OpenersTest, ElevationFilesGoToThePaneByTheirExtension) {
    suitetest::WriteText(L"T:\\Prj\\X.BGZ", L"0 100.5\r\n20 101 99\r\n");
    suitetest::WriteText(L"T:\\Prj\\x.bgz.bak", L"0 100.5\r\n20 101\r\n");
    std::filesystem::create_directories(Native(L"T:\\Prj\\folder.bgz"));
    KV::SetCADVar(L"THICKNESS", 2.5);
    const struct {
        const char* label;
        const char* opener;
        const wchar_t* path;
        int result;
    } rows[] = {
        {"a further extension", "OpenBgz", L"T:\\Prj\\x.bgz.bak", -1},
        {"missing", "OpenBgz", L"T:\\Prj\\none.bgz", -1},
        {"does not read", "OpenBgz", L"T:\\Prj\\folder.bgz", -1},
        {"design opener refuses bgz", "OpenBgs", L"T:\\Prj\\X.BGZ", -1},
        {"capitals", "OpenBgz", L"T:\\Prj\\X.BGZ", 1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Find(row.opener)(row.path), row.result) << row.label;
        EXPECT_EQ(ElevationPane().GetSafeHwnd() != nullptr, row.result == 1) << row.label << ": the pane is shown";
        EXPECT_DOUBLE_EQ(KV::GetCADDblVar(L"THICKNESS"), 2.5) << row.label;
    }
    CBgsBgzInputDockPane& pane = ElevationPane();
    EXPECT_FALSE(pane.IsDesignMode());
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(pane.List().GetItemCount(), 2);
    EXPECT_EQ(pane.List().GetItemText(1, 2), CString(L"99"));
}

TEST_F(OpenersTest, ADesignFileOfNoRoadIsReadWithTheMainRoadsChains) {
    // R1 goes back 100 at 1000: written 950 after the break is a chain
    // letter's stake.
    suitetest::WriteText(L"T:\\Prj\\R1.dl", L"VORL80\r\n1000 900\r\n");
    CBrokenChain chain(L"R1");
    const CString late = chain.GetBCStake(1050.0, false);
    suitetest::WriteText(L"T:\\Prj\\other.bgs", L"0 10\r\n" + std::wstring(late) + L" 12 2000\r\n");
    EXPECT_EQ(Find("OpenBgs")(L"T:\\Prj\\other.bgs"), 1);
    CBgsBgzInputDockPane& pane = ElevationPane();
    EXPECT_TRUE(pane.IsDesignMode());
    EXPECT_EQ(pane.StakeCode(), CString(L"R1"));
    EXPECT_NEAR(pane.LastStake(), 1050.0, 1e-6);
    EXPECT_EQ(pane.List().GetItemText(1, 0), late);
}

TEST_F(OpenersTest, TheOverlayDialogIsMadeOnceWithItsLayers) {
    EXPECT_EQ(Find("OpenBqo")(L"T:\\Prj\\a.bqn"), -1);
    EXPECT_FALSE(HasLayer(L"pp-jlbq-sjx"));
    EXPECT_EQ(Find("OpenBqo")(L"T:\\Prj\\a.BQO"), 0);
    for (const wchar_t* layer : {L"pp-jlbq-sjx", L"pp-jlbq-zrx", L"pp-jlbq-comm"})
        EXPECT_TRUE(HasLayer(layer)) << platform::WideToUtf8(layer);
    EXPECT_EQ(g_calls.presented, 1);

    // Erase a layer: the second call finds the dialog and only loads.
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(table->getAt(L"pp-jlbq-sjx", id), Acad::eOk);
    table->close();
    AcDbObject* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(layer->erase(), Acad::eOk);
    layer->close();
    EXPECT_EQ(Find("OpenBqn")(L"T:\\Prj\\bad.bqn"), -1);
    EXPECT_FALSE(HasLayer(L"pp-jlbq-sjx"));
    EXPECT_EQ(g_calls.presented, 1);
    EXPECT_EQ(g_calls.loads, (std::vector<std::wstring>{L"0 T:\\Prj\\a.BQO", L"1 T:\\Prj\\bad.bqn"}));
}

TEST_F(OpenersTest, TheModulesOverlayDialogShowsTheOpenedFileOnItsLayersUntilUnload) {
    gradeworks::shell::SetOpenerDialogs(m_previous); // the module's own dialog
    suitetest::WriteText(L"T:\\Prj\\a.bqo", L"0,10.000\r\n100 11.000\r\n");
    suitetest::WriteText(L"T:\\Prj\\a.bqn", L"0,5\r\n");
    EXPECT_EQ(Find("OpenBqo")(L"T:\\Prj\\a.bqo"), 0);
    CJlbqDlg* dialog = JlbqDlgInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_listOld.GetItemCount(), 2);
    EXPECT_EQ(dialog->m_listOld.GetItemText(1, 1), CString(L"11.000"));
    EXPECT_EQ(dialog->m_strLayerComm + L"," + dialog->m_strLayerSjx + L"," + dialog->m_strLayerZrx,
              CString(L"pp-jlbq-comm,pp-jlbq-sjx,pp-jlbq-zrx"));
    EXPECT_EQ(Find("OpenBqn")(L"T:\\Prj\\a.bqn"), 0);
    EXPECT_EQ(JlbqDlgInstance(), dialog) << "the open dialog takes the second file";
    EXPECT_EQ(dialog->m_listNew.GetItemCount(), 1);
    EXPECT_EQ(Find("OpenBqn")(L"T:\\Prj\\无.bqn"), -1);
    EXPECT_EQ(dialog->m_listNew.GetItemCount(), 1) << "a file that cannot be read keeps the list";
    gradeworks::shell::DestroyModelessDialogs();
    EXPECT_EQ(JlbqDlgInstance(), nullptr);
}

TEST_F(OpenersTest, TheModalDialogsByTheirEndings) {
    g_calls.zdmStatus = -1; // the settings file did not read
    const struct {
        const char* opener;
        const wchar_t* path;
        int result;
        const wchar_t* shown;
    } rows[] = {
        {"OpenZdm", L"T:\\Prj\\broken.zdm", -1, L"zdm T:\\Prj\\broken.zdm"},
        {"OpenZdm", L"T:\\Prj\\a.zd", -1, nullptr},
        {"OpenZdData", L"T:\\Prj\\a.zddata", 1, L"zddata R1 T:\\Prj\\a.zddata"},
        {"OpenZdData", L"T:\\Prj\\a.zdd", -1, nullptr},
        {"OpenRfd", L"T:\\Prj\\p.RFD", 1, L"rfd T:\\Prj\\p.RFD"},
        {"OpenRfd", L"rfd", -1, nullptr},
    };
    for (const auto& row : rows) {
        g_calls.shown.clear();
        EXPECT_EQ(Find(row.opener)(row.path), row.result) << platform::WideToUtf8(row.path);
        if (row.shown)
            EXPECT_EQ(g_calls.shown, std::vector<std::wstring>{row.shown});
        else
            EXPECT_TRUE(g_calls.shown.empty()) << platform::WideToUtf8(row.path);
    }
}

// The module's own composite data dialog: the opener shows it on the file
// with the road the index files it under.
TEST_F(OpenersTest, TheCompositeDataOpenerShowsTheModulesEditorOnTheFile) {
    gradeworks::shell::SetOpenerDialogs(m_previous);
    ZDM::CXMLReadDZGZ data;
    data.m_stakeCode = L"R1";
    ZDM::JoinData join;
    join.m_label = L"接一路";
    data.m_joins.Add(join);
    data.m_joins.Add(join);
    ASSERT_TRUE(data.WriteFile(L"T:\\Prj\\R1.ZdData", nullptr));
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"cancel");
    EXPECT_EQ(Find("OpenZdData")(L"T:\\Prj\\R1.ZdData"), 1);
    EXPECT_TRUE(Shown(L"纵断综合数据定义"));
}

} // namespace
