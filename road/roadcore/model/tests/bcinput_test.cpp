// A road's breaks entered in the dialog: rows loaded, edited, checked and
// written; the project entry, the back-up and the re-stationing of the
// road's data files through a recording sync; the project pane's opener.
#include "frame_test.h"
#include "modeltest.h"

#include "roadcore/model/bcinput.h"

#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr const wchar_t* kDl = L"T:\\Prj\\K.dl";

// What the dynamic update was asked.
class RecordingSync : public CBrokenChainSync {
public:
    void GetDynUpdateContent(int kind, const CString& code) override {
        contents.push_back(std::to_wstring(kind) + L" " + code.GetString());
    }
    void SetBackUpFile(const CString& path) override { backups.emplace_back(path.GetString()); }
    bool UpdateBrokenChain(const CStringArray& paths, const CArray<int, int>& kinds, bool updateDrawings,
                           const CBrokenChain& before, const CBrokenChain& after) override {
        ++updates;
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
            updated.push_back(std::to_wstring(kinds[i]) + L" " + paths[i].GetString());
        drawings = updateDrawings;
        CBCDataArray a, b;
        before.GetBCData(a);
        after.GetBCData(b);
        breaksBefore = static_cast<int>(a.GetSize());
        breaksAfter = static_cast<int>(b.GetSize());
        return answer;
    }
    std::vector<std::wstring> contents, backups, updated;
    int updates = 0, breaksBefore = -1, breaksAfter = -1;
    bool drawings = false, answer = true;
};

std::vector<std::wstring> g_added; // the paths given to the project

int AddToProject() {
    const resbuf* arg = acedGetArgs();
    if (arg != nullptr && arg->restype == RTSTR) g_added.emplace_back(arg->resval.rstring);
    return acedRetT();
}

// Runs a callback on the open input dialog, records the change dialog's rows,
// then lets the script answer.
class DialogDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* input = dynamic_cast<CInputBrokenChainDlg*>(session.window); input != nullptr && onInput) {
            onInput(*input);
        } else if (auto* change = dynamic_cast<CBrokenChainChangeDlg*>(session.window); change != nullptr) {
            ++changeShown;
            changeRows.clear();
            for (int i = 0; i < change->m_list.GetItemCount(); ++i)
                changeRows.push_back(std::wstring(change->m_list.GetItemText(i, 0).GetString()) + L" | " +
                                     change->m_list.GetItemText(i, 1).GetString());
        }
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CInputBrokenChainDlg&)> onInput;
    std::vector<std::wstring> changeRows;
    int changeShown = 0;
};

std::vector<std::wstring> Rows(CKVListCtrl& list) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back(std::wstring(list.GetItemText(i, 0).GetString()) + L"|" +
                       list.GetItemText(i, 1).GetString() + L"|" + list.GetItemText(i, 2).GetString());
    return rows;
}

// A click on the cell, the text typed into the editor it opens, the edit ended.
void EditCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr) << row << "," << column;
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

void Step(CWnd& dialog, const std::wstring& step) {
    std::wstring error;
    ASSERT_TRUE(ui::ApplyStep(dialog, step, &error)) << step << ": " << error;
}

class BrokenChainInputTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[全局出图设置]\r\n绘图比例=1000\r\n");
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
        ASSERT_EQ(acedDefun(L"setupdesk_AddDLFileToProject", 7001), RTNORM);
        ASSERT_EQ(acedRegFunc(AddToProject, 7001), RTNORM);
        g_added.clear();
        m_previousSync = DL::SetBrokenChainSync(&m_sync);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        DL::SetBrokenChainSync(m_previousSync);
        acedRegFunc(nullptr, 7001);
        m_drawing.reset();
        DL::DisConnectkv_stkcd();
        RoadTest::TearDown();
    }
    static void MainRoad() {
        modeltest::MakeDatabase(
            L"T:\\Prj\\kv_stkcd.mdb",
            {L"CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255))",
             L"INSERT INTO [kv_stkcd] VALUES ('K', '主线')"});
    }
    static std::wstring DlText() { return suitetest::ReadText(kDl); }
    // The file's lines, without their line ends.
    static std::vector<std::wstring> DlLines() {
        std::vector<std::wstring> lines;
        std::wstring line;
        for (wchar_t c : DlText()) {
            if (c == L'\n') {
                lines.push_back(line);
                line.clear();
            } else if (c != L'\r') {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // The dialogs and boxes shown, one a line (failure messages).
    static std::wstring TranscriptText() {
        std::wstring all;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            all += line + L"\n";
        return all;
    }
    static std::wstring Balloon() { return DL::BalloonToolTip().ShownText().GetString(); }

    std::unique_ptr<suitetest::Drawing> m_drawing;
    RecordingSync m_sync;
    CBrokenChainSync* m_previousSync = nullptr;
    DialogDriver m_driver;
};

TEST_F(BrokenChainInputTest, ANewRoadsBreakIsWrittenAddedToTheProjectAndOffered) {
    MainRoad();
    m_driver.onInput = [](CInputBrokenChainDlg& dialog) {
        EXPECT_EQ(dialog.m_strStakeCode, CString(L"K"));
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_ADD));
        EditCell(dialog.m_list, 0, 0, L"500");
        EditCell(dialog.m_list, 0, 1, L"520");
        EXPECT_EQ(Rows(dialog.m_list), std::vector<std::wstring>{L"500|520|-20"});
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
    };
    Script(L"ok\n"); // the change dialog
    EXPECT_EQ(Eval(L"(dl_inputbc)"), L"nil");
    EXPECT_EQ(DlLines(), (std::vector<std::wstring>{L"VORL80", L"500 520"}));
    EXPECT_EQ(g_added, std::vector<std::wstring>{kDl});
    EXPECT_EQ(m_sync.contents, std::vector<std::wstring>{L"24 K"});
    EXPECT_EQ(m_sync.backups, std::vector<std::wstring>{kDl});
    EXPECT_EQ(m_driver.changeShown, 1);
    EXPECT_EQ(m_sync.updates, 1);
    EXPECT_EQ(m_sync.breaksBefore, 0);
    EXPECT_EQ(m_sync.breaksAfter, 1);
    CBrokenChain read;
    ASSERT_TRUE(read.ReadBCFile(kDl)); // the library's reader takes what was written
}

TEST_F(BrokenChainInputTest, RowsThatCannotBeSavedAreNamedAndNothingIsWritten) {
    MainRoad();
    std::wstring many = L"VORL80\r\n";
    for (int i = 0; i < 26; ++i)
        many += std::to_wstring(1000 + 100 * i) + L" " + std::to_wstring(1010 + 100 * i) + L"\r\n";
    const struct {
        const char* what;
        std::wstring file;
        bool addHalfRow; // a row with its back stake only
        const wchar_t* message;
    } rows[] = {
        {"equal back stakes", L"VORL80\r\n500 520\r\n500.0004 530\r\n", false,
         L"第1行和第2行的断链前桩号相等，目前不能处理这种情况，请修改"},
        {"falling ahead stakes", L"VORL80\r\n400 390\r\n500 530\r\n600 510\r\n", false,
         L"第2行的断链后桩号大于第3行的断链后桩号，目前不能处理这种情况，请修改"},
        {"an empty cell", L"VORL80\r\n500 520\r\n", true, L"第2行的断链前桩号或断链后桩号为空，请输入"},
        {"a 26th break", many, false, L"第26行: 断链最多25处（断链分段前缀a到z）"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        suitetest::WriteText(kDl, r.file);
        const bool half = r.addHalfRow;
        m_driver.onInput = [half](CInputBrokenChainDlg& dialog) {
            if (half) {
                Step(dialog, step::Click(CInputBrokenChainDlg::IDC_ADD));
                EditCell(dialog.m_list, 1, 0, L"700"); // the new row, appended
            }
            Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
        };
        DL::HideToolTip();
        Script(L"cancel\n");
        Eval(L"(dl_inputbc)");
        EXPECT_NE(Balloon().find(r.message), std::wstring::npos) << Balloon();
        EXPECT_EQ(DlText(), r.file);
        EXPECT_TRUE(g_added.empty());
        EXPECT_EQ(m_driver.changeShown, 0);
    }
}

TEST_F(BrokenChainInputTest, TheLengthSetsTheBackStakeAndUnchangedBreaksOfferNothing) {
    MainRoad();
    suitetest::WriteText(kDl, L"VORL80\r\n1090 1080\r\n");
    m_driver.onInput = [](CInputBrokenChainDlg& dialog) {
        EXPECT_EQ(Rows(dialog.m_list), std::vector<std::wstring>{L"1090|1080|10"});
        EditCell(dialog.m_list, 0, 2, L"20");
        EXPECT_EQ(Rows(dialog.m_list), std::vector<std::wstring>{L"1100|1080|20"});
        EditCell(dialog.m_list, 0, 2, L"10"); // back to the breaks the file holds
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
    };
    Eval(L"(dl_inputbc)");
    EXPECT_EQ(DlLines(), (std::vector<std::wstring>{L"VORL80", L"1090 1080"}));
    EXPECT_EQ(g_added, std::vector<std::wstring>{kDl});
    EXPECT_EQ(m_driver.changeShown, 0);
    EXPECT_EQ(m_sync.updates, 0);
}

TEST_F(BrokenChainInputTest, AllRowsDeletedLeaveTheTagAndOfferTheExistingDataFiles) {
    MainRoad();
    suitetest::WriteText(kDl, L"VORL80\r\n500 520\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.sl", L"a100\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.bgz", L"x\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.spd", L"x\r\n"); // slope parameters are never offered
    suitetest::WriteText(L"T:\\Prj\\K.hth", L"x\r\n"); // the binary soil replacement form is not
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHthn, L"K", L"T:\\Prj\\K.hth"));
    m_driver.onInput = [](CInputBrokenChainDlg& dialog) {
        Step(dialog, step::Choose(CInputBrokenChainDlg::IDC_LIST, 0));
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_DELETE));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
    };
    Script(step::Lines({step::Uncheck(CBrokenChainChangeDlg::IDC_UPDATE_DWG), L"ok"}) + L"\n");
    Eval(L"(dl_inputbc)");
    EXPECT_EQ(DlLines(), std::vector<std::wstring>{L"VORL80"});
    ASSERT_EQ(m_driver.changeShown, 1);
    EXPECT_EQ(m_driver.changeRows, (std::vector<std::wstring>{L"桩号列表文件 | T:\\Prj\\K.sl",
                                                              L"纵断面自然标高文件 | T:\\Prj\\K.bgz"}));
    EXPECT_EQ(m_sync.updated, (std::vector<std::wstring>{L"1 T:\\Prj\\K.sl", L"2 T:\\Prj\\K.bgz"}))
        << TranscriptText();
    EXPECT_FALSE(m_sync.drawings);
    EXPECT_EQ(m_sync.breaksBefore, 1);
    EXPECT_EQ(m_sync.breaksAfter, 0);

    // The text form of soil replacement is offered, and the unticked box is remembered.
    suitetest::WriteText(L"T:\\Prj\\K.hthn", L"x\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHthn, L"K", L"T:\\Prj\\K.hthn"));
    Script(L"ok\n");
    CBrokenChainChangeDlg change;
    change.m_strStakeCode = L"K";
    ASSERT_EQ(change.DoModal(), IDOK);
    EXPECT_EQ(change.m_bUpdateDwg, 0);
    EXPECT_EQ(change.m_arrPaths.GetSize(), 3);
    EXPECT_NE(std::find(m_driver.changeRows.begin(), m_driver.changeRows.end(),
                        std::wstring(L"换土厚度文件 | T:\\Prj\\K.hthn")),
              m_driver.changeRows.end());
}

TEST_F(BrokenChainInputTest, AFailedReStationingIsShown) {
    MainRoad();
    suitetest::WriteText(kDl, L"VORL80\r\n500 520\r\n");
    m_sync.answer = false;
    m_driver.onInput = [](CInputBrokenChainDlg& dialog) {
        EditCell(dialog.m_list, 0, 1, L"530");
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
    };
    Script(L"ok\nOK\n");
    Eval(L"(dl_inputbc)");
    EXPECT_EQ(DlLines(), (std::vector<std::wstring>{L"VORL80", L"500 530"}));
    EXPECT_TRUE(Shown(L"数据文件桩号未能按新的断链重新设置"));
}

TEST_F(BrokenChainInputTest, AFileThatCannotBeWrittenIsShownAndNothingFollows) {
    MainRoad();
    std::filesystem::create_directories(suitetest::Native(kDl)); // a folder where the file should be
    m_driver.onInput = [](CInputBrokenChainDlg& dialog) {
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_ADD));
        EditCell(dialog.m_list, 0, 0, L"500");
        EditCell(dialog.m_list, 0, 1, L"520");
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
    };
    Script(L"OK\ncancel\n"); // the message, then the dialog that stayed open
    Eval(L"(dl_inputbc)");
    EXPECT_TRUE(Shown(L"断链文件写入失败: T:\\Prj\\K.dl")) << TranscriptText();
    EXPECT_TRUE(g_added.empty());
    EXPECT_EQ(m_driver.changeShown, 0);
}

TEST_F(BrokenChainInputTest, AFailedProjectEntryIsShownAndTheFileStays) {
    MainRoad();
    suitetest::WriteText(kDl, L"VORL80\r\n500 520\r\n");
    acedUndef(L"setupdesk_AddDLFileToProject", 7001);
    m_driver.onInput = [](CInputBrokenChainDlg& dialog) {
        Step(dialog, step::Click(CInputBrokenChainDlg::IDC_SAVE));
    };
    Script(L"OK\n");
    Eval(L"(dl_inputbc)");
    EXPECT_TRUE(Shown(L"断链文件未能加入项目: T:\\Prj\\K.dl")) << TranscriptText();
    EXPECT_EQ(DlLines(), (std::vector<std::wstring>{L"VORL80", L"500 520"}));
    EXPECT_EQ(m_driver.changeShown, 0);
}

TEST_F(BrokenChainInputTest, WithoutARoadTheUserIsToldToDefineStakesFirst) {
    modeltest::MakeDatabase(
        L"T:\\Prj\\kv_stkcd.mdb",
        {L"CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255))"});
    bool opened = false;
    m_driver.onInput = [&opened](CInputBrokenChainDlg&) { opened = true; };
    Script(L"OK\n");
    Eval(L"(dl_inputbc)");
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Shown(L"Tarvel提示: 请先定义桩号！"));
}

TEST_F(BrokenChainInputTest, ThePanesOpenerTakesLowerCaseDlFilesThatExist) {
    suitetest::WriteText(L"T:\\Prj\\R2.dl", L"VORL80\r\n100 90\r\n");
    std::vector<std::wstring> seen;
    m_driver.onInput = [&seen](CInputBrokenChainDlg& dialog) {
        EXPECT_FALSE(dialog.m_bMainStake);
        EXPECT_EQ(dialog.m_strStakeCode, CString(L"R2"));
        seen = Rows(dialog.m_list);
    };
    EXPECT_EQ(OpenDl(L"T:\\Prj\\R2.DL"), -1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(OpenDl(L"T:\\Prj\\missing.dl"), 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(DL::PendingBCFile().IsEmpty());
    Script(L"cancel\n");
    EXPECT_EQ(OpenDl(L"T:\\Prj\\R2.dl"), 1);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"100|90|10"});
    EXPECT_TRUE(DL::PendingBCFile().IsEmpty());
}

TEST(BrokenChainCompareTest, TablesAgreeWithinTheTolerance) {
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> a, b;
        bool same;
    } rows[] = {
        {"both empty", {}, {}, true},
        {"counts differ", {{500, 520}}, {}, false},
        {"within the tolerance", {{500, 520}}, {{500.0009, 519.9991}}, true},
        {"an ahead stake moved", {{500, 520}}, {{500, 520.002}}, false},
        {"a back stake moved", {{500, 520}, {700, 710}}, {{500, 520}, {700.002, 710}}, false},
    };
    for (const auto& r : rows) {
        CBrokenChain a, b;
        for (auto [before, after] : r.a)
            a.AddOneBC(before, after);
        for (auto [before, after] : r.b)
            b.AddOneBC(before, after);
        EXPECT_EQ(DL::IsSameBrokenChain(a, b, 0.001), r.same) << r.what;
    }
}

} // namespace
