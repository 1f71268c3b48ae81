// The cross-section form dialog: the stake list kept in stake order with its
// abrupt-change rows, new board rows by the row above, the forms copied,
// pasted, inherited and forgotten with their rows, typed stakes checked
// against the road, the file openers, and the save (the path, the range
// check, the written and registered file, a failed write).
#include "routeplan/sectionforms/formdialog.h"

#include "roadcore/model/boardtypes.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/crt.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

HDM::CBlkData Board(int kind, double width) {
    HDM::CBlkData b;
    b.m_nType = kind;
    b.m_dWidth = width;
    b.m_dCrossSlope = kind == HDM::kSidewalk ? 2 : -1.5;
    b.m_dThick = 0.5;
    b.m_dCurbHeight = 0.18;
    return b;
}

// A lane of the width and a sidewalk on each asked side.
HDM::CSesData Form(double stake, double laneWidth, bool left = true, bool right = true) {
    HDM::CSesData form;
    form.m_dStake = stake;
    if (left) {
        form.m_LeftBlkArr.Add(Board(HDM::kFastLane, laneWidth));
        form.m_LeftBlkArr.Add(Board(HDM::kSidewalk, 3));
    }
    if (right) {
        form.m_RightBlkArr.Add(Board(HDM::kFastLane, laneWidth + 1));
        form.m_RightBlkArr.Add(Board(HDM::kSidewalk, 3));
    }
    form.m_nRoadType = 1;
    form.m_nSymmetric = 0;
    return form;
}

std::vector<std::wstring> g_added; // the paths given to the project

int AddToProject() {
    const resbuf* arg = acedGetArgs();
    if (arg != nullptr && arg->restype == RTSTR) g_added.emplace_back(arg->resval.rstring);
    return acedRetT();
}

class FormDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dlg = dynamic_cast<CHdmXsDlg*>(session.window); dlg != nullptr) {
            ++opened;
            if (onOpen && !session.ended()) onOpen(*dlg);
        }
        if (!session.ended()) session.escape();
    }
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest& request) override {
        asked.push_back(request.title);
        if (file.empty()) return std::nullopt;
        return std::vector<std::wstring>{file};
    }
    std::function<void(CHdmXsDlg&)> onOpen;
    int opened = 0;
    std::wstring file;               // the file the chooser answers
    std::vector<std::wstring> asked; // the choosers' titles
};

std::vector<std::wstring> StakeRows(CHdmXsDlg& dlg) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < dlg.m_listStake.GetItemCount(); ++i)
        rows.push_back(std::wstring(dlg.m_listStake.GetItemText(i, 0).GetString()) + L"|" +
                       dlg.m_listStake.GetItemText(i, 1).GetString());
    return rows;
}

void SelectRows(CHdmXsDlg& dlg, std::initializer_list<int> rows) {
    dlg.m_listStake.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows)
        dlg.m_listStake.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

class FormDialogTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        m_expectDry = true; // message boxes are answered with OK
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"R2");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
        ASSERT_EQ(acedDefun(L"kv_addtoproject", 7003), RTNORM);
        ASSERT_EQ(acedRegFunc(AddToProject, 7003), RTNORM);
        g_added.clear();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        acedRegFunc(nullptr, 7003);
        DrawingTest::TearDown();
    }
    // Runs the dialog of road R2 (stakes 0 to 1000) with `check` while it is
    // open.
    void Run(const std::function<void(CHdmXsDlg&)>& check, bool shortBoards = false) {
        m_driver.onOpen = check;
        CHdmXsDlg dlg(nullptr);
        dlg.m_strStakeCode = L"R2";
        dlg.m_dStartStake = 0;
        dlg.m_dEndStake = 1000;
        dlg.m_bShortBoard = shortBoards;
        dlg.DoModal();
        EXPECT_EQ(m_driver.opened, 1);
    }
    FormDriver m_driver;
};

TEST_F(FormDialogTest, EqualStakeTextsBecomeNeighboursAndTheLowerOneIsTheSecondForm) {
    Run([](CHdmXsDlg& dlg) {
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"1000|否"})); // the road's ends
        dlg.m_listStake.DeleteAllItems();
        for (const wchar_t* text : {L" 200", L"100", L"", L"200 ", L"50"}) {
            const int row = dlg.m_listStake.InsertItem(dlg.m_listStake.GetItemCount(), text);
            dlg.m_listStake.SetItemData(row, 0);
        }
        dlg.NormalizeStakeList();
        EXPECT_EQ(StakeRows(dlg),
                  (std::vector<std::wstring>{L"50|否", L"100|否", L"200|否", L"200|是", L"|"}));
        dlg.SelectStakeRow(3);
        dlg.NewBoardRow(dlg.m_listBoard.InsertItem(0, L""));
        dlg.SelectStakeRow(2); // the form shown goes back under the second 200
        EXPECT_NE(dlg.FindStakeForm(1, L"200"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"200"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(1, L"200")->m_LeftBlkArr.GetSize(), 1);
    });
}

TEST_F(FormDialogTest, ANewBoardRowFollowsTheRowsAboveIt) {
    struct Case {
        std::vector<const wchar_t*> above;
        const wchar_t* kind;
    };
    const std::vector<Case> cases = {
        {{}, L"快车道"},
        {{L"快车道"}, L"绿化带"},
        {{L"慢车道"}, L"绿化带"},
        {{L"快车道", L"绿化带"}, L"快车道"},
        {{L"人行道", L"绿化带"}, L"人行道"},
        {{L"快车道", L"路肩"}, L""},
    };
    for (bool shortBoards : {false, true}) {
        m_driver.opened = 0;
        Run(
            [&](CHdmXsDlg& dlg) {
                EXPECT_EQ(dlg.m_listBoard.GetHeaderCtrl()->GetItemCount(), shortBoards ? 6 : 8);
                for (const Case& c : cases) {
                    dlg.m_listBoard.DeleteAllItems();
                    for (const wchar_t* kind : c.above)
                        dlg.m_listBoard.SetItemText(
                            dlg.m_listBoard.InsertItem(dlg.m_listBoard.GetItemCount(), L""), 0, kind);
                    const int row = dlg.m_listBoard.InsertItem(dlg.m_listBoard.GetItemCount(), L"");
                    dlg.NewBoardRow(row);
                    CStringArray cells;
                    dlg.BoardRowCells(row, cells);
                    EXPECT_EQ(std::wstring(cells[0]), c.kind) << c.above.size();
                    EXPECT_EQ(std::wstring(cells[1]), L"3");
                    // The other cells are the kind's defaults (an empty kind
                    // a shoulder's).
                    const int kind = *c.kind == L'\0' ? HDM::kShoulder : RoadPub::GetBkLx(c.kind);
                    const HDM::CBlkData& def = dlg.m_arrDefBlk[kind - 1];
                    EXPECT_NEAR(_wtof(cells[2]), def.m_dCrossSlope, 1e-9);
                    if (shortBoards) {
                        EXPECT_NEAR(_wtof(cells[4]), def.m_dCurbHeight, 1e-9) << std::wstring(cells[4]);
                        EXPECT_EQ(std::wstring(cells[5]), L"否");
                    } else {
                        EXPECT_EQ(std::wstring(cells[7]), L"否");
                    }
                }
            },
            shortBoards);
    }
}

TEST_F(FormDialogTest, APastedFormTakesEachRowsStakeAndAnUpperRowFillsAMissingHalf) {
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 4));
        forms.Add(Form(200, 5, true, false)); // left half only
        forms.Add(Form(300, 6));
        dlg.FillStakeList(forms);
        // The upper row's right half joins the left-only form.
        dlg.SelectStakeRow(2);
        EXPECT_EQ(dlg.m_curSes.m_LeftBlkArr[0].m_dWidth, 5);
        ASSERT_EQ(dlg.m_curSes.m_RightBlkArr.GetSize(), 2);
        EXPECT_EQ(dlg.m_curSes.m_RightBlkArr[0].m_dWidth, 5); // row 100's right lane
        EXPECT_EQ(dlg.m_curSes.m_nSymmetric, 0);

        dlg.SelectStakeRow(0);
        dlg.CopyForm();
        ASSERT_TRUE(dlg.m_bClipFull);
        SelectRows(dlg, {1, 2, 3});
        dlg.PasteForm();
        for (const wchar_t* text : {L"100", L"200", L"300"}) {
            const HDM::CSesData* form = dlg.FindStakeForm(0, text);
            ASSERT_NE(form, nullptr) << text;
            EXPECT_EQ(form->m_dStake, _wtof(text));
            EXPECT_EQ(form->m_LeftBlkArr[0].m_dWidth, 7) << text;
            EXPECT_EQ(form->m_RightBlkArr[0].m_dWidth, 8) << text;
        }
        EXPECT_EQ(dlg.m_listStake.GetNextItem(-1, LVNI_SELECTED), 1);
    });
}

TEST_F(FormDialogTest, TypedStakesOutsideTheRoadAndDeletedRowsChangeNothing) {
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 4));
        forms.Add(Form(300, 6));
        dlg.FillStakeList(forms);
        for (const wchar_t* text : {L"1000.5", L"-3", L"", L"abc"}) {
            EXPECT_FALSE(dlg.EditStakeText(1, text)) << text;
            EXPECT_EQ(std::wstring(dlg.m_listStake.GetItemText(1, 0)), L"100") << text;
        }
        // A stake typed anew moves the row and its form.
        EXPECT_TRUE(dlg.EditStakeText(1, L"350"));
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"300|否", L"350|否"}));
        EXPECT_EQ(dlg.FindStakeForm(0, L"100"), nullptr);
        ASSERT_NE(dlg.FindStakeForm(0, L"350"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"350")->m_LeftBlkArr[0].m_dWidth, 4);

        // The deleted row's table is not stored back under its text.
        dlg.SelectStakeRow(1);
        dlg.m_listBoard.SetItemText(0, 1, L"9.000");
        SelectRows(dlg, {1});
        dlg.DeleteStakeRows();
        dlg.SelectStakeRow(0);
        EXPECT_EQ(dlg.FindStakeForm(0, L"300"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"0")->m_LeftBlkArr[0].m_dWidth, 7);
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"350|否"}));
    });
}

TEST_F(FormDialogTest, ReadingAFormFileWithoutRangesEmptiesThem) {
    HDM::CHdmDataFile file;
    file.m_strRoadCode = L"R2";
    file.m_SesArr.Add(Form(300, 7));
    file.m_SesArr.Add(Form(20, 5));
    ASSERT_TRUE(file.WriteSesFile(L"T:\\P\\other.hdm", nullptr));
    m_driver.file = L"T:\\P\\other.hdm";
    Run([](CHdmXsDlg& dlg) {
        ZDM::JckData range;
        range.m_centerStake = 500;
        dlg.m_arrCross.Add(range);
        dlg.OnRead();
        EXPECT_EQ(dlg.m_arrCross.GetSize(), 0);
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"20|否", L"300|否"}));
        ASSERT_NE(dlg.FindStakeForm(0, L"300"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"300")->m_LeftBlkArr[0].m_dWidth, 7);
    });
    EXPECT_EQ(m_driver.asked, (std::vector<std::wstring>{L"打开横断面形式数据文件"}));
}

TEST_F(FormDialogTest, TheBoardTableGoesToABoardFileAndBackInEitherMode) {
    m_driver.file = L"T:\\P\\boards.bk";
    for (bool shortBoards : {false, true}) {
        m_driver.opened = 0;
        Run(
            [&](CHdmXsDlg& dlg) {
                HDM::CSesDataArray forms;
                HDM::CSesData form = Form(0, 7);
                form.m_LeftBlkArr[0].m_nWiden = 1;
                form.m_LeftBlkArr[0].m_dCurbHeight = 0.25;
                forms.Add(form);
                forms.Add(Form(100, 4));
                dlg.FillStakeList(forms);
                std::vector<std::wstring> before;
                for (int r = 0; r < dlg.m_listBoard.GetItemCount(); ++r) {
                    CStringArray cells;
                    dlg.BoardRowCells(r, cells);
                    for (INT_PTR c = 0; c < cells.GetSize(); ++c)
                        before.push_back(cells[c].GetString());
                }
                dlg.ExportBkFile();
                dlg.m_listBoard.DeleteAllItems();
                dlg.ImportBkFile();
                std::vector<std::wstring> after;
                for (int r = 0; r < dlg.m_listBoard.GetItemCount(); ++r) {
                    CStringArray cells;
                    dlg.BoardRowCells(r, cells);
                    for (INT_PTR c = 0; c < cells.GetSize(); ++c)
                        after.push_back(cells[c].GetString());
                }
                EXPECT_EQ(after, before);
                EXPECT_EQ(after[shortBoards ? 4 : 6], L"0.250"); // kerb height
                EXPECT_EQ(after[shortBoards ? 5 : 7], L"是");    // widening
            },
            shortBoards);
    }
}

TEST_F(FormDialogTest, OnlyAPlainNameIsAFileName) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"R1", true},     {L"道路1", true}, {L"a.b", true},  {L"", false},   {L"..", false},
        {L"..\\x", false}, {L"a/b", false},  {L"C:x", false}, {L"a*", false}, {L"a\tb", false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFileName(name), plain) << name;
}

TEST_F(FormDialogTest, TheSavePathEndsInHdm) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"T:\\P\\road", L"T:\\P\\road.hdm"},
        {L"T:\\P\\road.txt", L"T:\\P\\road.txt.hdm"},
        {L"T:\\P\\road.HDM", L"T:\\P\\road.HDM"},
        {L" T:\\P\\road.hdm ", L"T:\\P\\road.hdm"},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(std::wstring(HdmSavePath(text)), path) << text;
}

TEST_F(FormDialogTest, SavingChecksTheStakesWritesAndRegistersTheFile) {
    // A stake below the road's start stops the save.
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(-50, 7));
        forms.Add(Form(100, 7));
        dlg.FillStakeList(forms);
        dlg.SetDlgItemText(CHdmXsDlg::IDC_HDM_PATH, L"T:\\P\\R2");
        dlg.OnSave();
        EXPECT_NE(LastBox().find(L"桩号(-50)超出了桩号范围!!!"), std::wstring::npos) << LastBox();
    });
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\P\\R2.hdm")));
    EXPECT_TRUE(g_added.empty());

    // A file that cannot be written is reported; the dialog stays open.
    m_driver.opened = 0;
    bool stayed = false;
    Run([&](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 7));
        dlg.FillStakeList(forms);
        dlg.SetDlgItemText(CHdmXsDlg::IDC_HDM_PATH, L"T:\\nofolder\\sub\\R2");
        dlg.OnSave();
        stayed = ::IsWindow(dlg.GetSafeHwnd()) != FALSE;
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(g_added.empty());

    m_driver.opened = 0;
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 7));
        dlg.FillStakeList(forms);
        dlg.SetDlgItemText(CHdmXsDlg::IDC_HDM_PATH, L"T:\\P\\R2");
        dlg.OnSave();
    });
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(L"T:\\P\\R2.hdm")));
    ASSERT_FALSE(g_added.empty());
    EXPECT_EQ(g_added.front(), L"T:\\P\\R2.hdm");
    HDM::CHdmDataFile file;
    ASSERT_TRUE(file.ReadSesFile(L"T:\\P\\R2.hdm", nullptr));
    ASSERT_EQ(file.m_SesArr.GetSize(), 2);
    EXPECT_EQ(file.m_SesArr[1].m_dStake, 100);
    EXPECT_EQ(file.m_SesArr[1].m_RightBlkArr[0].m_dWidth, 8);
}

TEST_F(FormDialogTest, TheOpenersAnswerWhetherTheirFileWasLoaded) {
    EXPECT_EQ(OpenHdmFormDialog(L"T:\\P\\R2.txt"), -1);
    EXPECT_EQ(OpenSesFormDialog(L"T:\\P\\R2.hdm"), -1);
    EXPECT_EQ(OpenHdmFormDialog(L"T:\\P\\missing.hdm"), -1);
    // A written file opens with its stakes as the range.
    HDM::CHdmDataFile file;
    file.m_strRoadCode = L"R2";
    file.m_SesArr.Add(Form(20, 7));
    file.m_SesArr.Add(Form(400, 7));
    ASSERT_TRUE(file.WriteSesFile(L"T:\\P\\R2x.HDM", nullptr));
    std::vector<std::wstring> rows;
    m_driver.onOpen = [&](CHdmXsDlg& dlg) {
        rows = StakeRows(dlg);
        EXPECT_EQ(dlg.m_dStartStake, 20);
        EXPECT_EQ(dlg.m_dEndStake, 400);
    };
    EXPECT_EQ(OpenHdmFormDialog(L"T:\\P\\R2x.HDM"), 0);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"20|否", L"400|否"}));
}

} // namespace
