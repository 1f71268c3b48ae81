// The cross-section form dialog: the stake list kept in stake order with its
// abrupt-change rows, new board rows by the row above, the forms copied,
// pasted, inherited and forgotten with their rows, typed stakes checked
// against the road, the file openers, and the save (the path, the range
// check, the written and registered file, a failed write, the linked
// update); the forms drawn at the road's ends, the forms extracted from the
// plan, picked stakes, stake list files, standard forms and the picture.
#include "routeplan/sectionforms/formdialog.h"
#include "routeplan/sectionforms/formroad.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ui/driver.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Added to the coordinates of the drawn lines, so stake 250 on an axis that starts at stake 0 lies
// at x 500250. The scripted picks below are written with this offset already in them.
constexpr double kX = 500000, kY = 3000000; // the survey origin of the drawn roads

// Searches from the end for the newest message box. Tests that expect silence compare its text
// before and after a call.
std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// A sidewalk gets the slope 2 and other kinds -1.5. Thickness and kerb height are the same for
// every kind, so tests that look at those set their own values.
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
        // The right lane is 1 m wider than the left, so Form(0, 7) has 7 on the left and 8 on the
        // right, and halves that were swapped or mirrored would show.
        form.m_RightBlkArr.Add(Board(HDM::kFastLane, laneWidth + 1));
        form.m_RightBlkArr.Add(Board(HDM::kSidewalk, 3));
    }
    form.m_nRoadType = 1;
    form.m_nSymmetric = 0;
    return form;
}

std::vector<std::wstring> g_added; // the paths given to the project

// Stands in for the command that adds a file to the project. It records the first argument when
// that is a text and returns T, so a test can see which path was registered.
int AddToProject() {
    const resbuf* arg = acedGetArgs();
    if (arg != nullptr && arg->restype == RTSTR) g_added.emplace_back(arg->resval.rstring);
    return acedRetT();
}

// Replaces the user for these tests: it runs the test's code in the open dialog, answers file
// choosers and menus from its fields, and then escapes. No script lines are used to drive the
// dialog itself.
class FormDriver : public ui::ScriptedDriver {
public:
    // The end of the session is checked twice because onOpen may itself close the dialog, as a
    // successful save can. The escape then has to be skipped. Windows of other classes, such as a
    // settings dialog, are escaped at once and not counted.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dlg = dynamic_cast<CHdmXsDlg*>(session.window); dlg != nullptr) {
            ++opened;
            if (onOpen && !session.ended()) onOpen(*dlg);
        }
        if (!session.ended()) session.escape();
    }
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest& request) override {
        asked.push_back(request.title);
        // An empty file name acts as a chooser that was cancelled.
        if (file.empty()) return std::nullopt;
        return std::vector<std::wstring>{file};
    }
    UINT AskMenu(const std::vector<ui::MenuEntry>& menu) override {
        // The menu is copied before the answer is given, so a test can look at its entries after
        // the menu has closed. The answer 0 means no command.
        menus.push_back(menu);
        return menuAnswer;
    }
    std::function<void(CHdmXsDlg&)> onOpen;
    std::vector<std::vector<ui::MenuEntry>> menus; // the menus shown
    UINT menuAnswer = 0;                           // the command they answer
    int opened = 0;
    std::wstring file;               // the file the chooser answers
    std::vector<std::wstring> asked; // the choosers' titles
};

// Gives the stake text and the second column, which holds 是 on the second of two rows with the
// same stake and 否 on other rows.
std::vector<std::wstring> StakeRows(CHdmXsDlg& dlg) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < dlg.m_listStake.GetItemCount(); ++i)
        rows.push_back(std::wstring(dlg.m_listStake.GetItemText(i, 0).GetString()) + L"|" +
                       dlg.m_listStake.GetItemText(i, 1).GetString());
    return rows;
}

void SelectRows(CHdmXsDlg& dlg, std::initializer_list<int> rows) {
    // Index -1 applies to all rows, so the old selection and focus are gone before the new rows
    // are selected.
    dlg.m_listStake.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows)
        dlg.m_listStake.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// Prepares a project with the stake database and the roads R1 and R2, the command that registers
// files, and the driver. Dialogs are opened through Run or through the openers, and the driver's
// fields tell what happened in them.
class FormDialogTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        m_expectDry = true; // message boxes are answered with OK
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        // Without the build folder there is no database to copy, so the setup stops before a path
        // is made from null.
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
        // The name and the handler are tied together by the code 7003. The same code takes the
        // handler away again in TearDown.
        ASSERT_EQ(acedDefun(L"kv_addtoproject", 7003), RTNORM);
        ASSERT_EQ(acedRegFunc(AddToProject, 7003), RTNORM);
        // The list is global and outlives the fixture, so paths from an earlier test must be
        // removed.
        g_added.clear();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The segment list and the driver are set globally. They are cleared before the base
        // fixture closes down, so that the next test starts without them and no pointer to
        // m_driver is left.
        SetFormRoadSegments(nullptr);
        ui::SetDriver(nullptr);
        acedRegFunc(nullptr, 7003);
        DrawingTest::TearDown();
    }
    static AcDbObjectId LineOn(double x0, double y0, double x1, double y1, const wchar_t* layer) {
        auto* line = new AcDbLine(AcGePoint3d(kX + x0, kY + y0, 0), AcGePoint3d(kX + x1, kY + y1, 0));
        line->setLayer(layer);
        EXPECT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
        const AcDbObjectId id = line->objectId();
        // The entity is closed once its id is known, since an open one would stand in the way of
        // code that opens it by that id.
        line->close();
        return id;
    }
    // A centre-line segment of `code` along x from stake `from` to `to`, with a
    // lane of `lane` and a 3 m sidewalk on each side drawn along it.
    static AcDbObjectId DrawSegment(const wchar_t* code, double from, double to, double lane, double y = 0) {
        // The layers must exist before the lines are made, because a line can't be set to a layer
        // that the drawing lacks.
        for (const wchar_t* layer : {L"AXIS", L"Road", L"XRoad"})
            KV::CreateLayer(layer, L"CONTINUOUS", 7, false);
        // The axis starts at x equal to its first stake, so x and stake agree along the whole
        // segment.
        const AcDbObjectId axis = LineOn(from, y, to, y, L"AXIS");
        EXPECT_TRUE(DL::WriteStakeDef(axis, code, L"主线", from, to, 1, false));
        // For a lane of 7.5 the lane edges lie at 7.5 and -7.5 from the axis on Road, and the
        // outer sidewalk edges at 10.5 and -10.5 on XRoad. Both sides of the drawn road are
        // therefore equal, unlike the halves made by Form.
        for (double side : {-1.0, 1.0}) {
            LineOn(from, y + side * lane, to, y + side * lane, L"Road");
            LineOn(from, y + side * (lane + 3), to, y + side * (lane + 3), L"XRoad");
        }
        return axis;
    }
    // Runs the dialog of road R2 (stakes 0 to 1000) with `check` while it is
    // open.
    void Run(const std::function<void(CHdmXsDlg&)>& check, bool shortBoards = false) {
        // The callback and the road's data are set before DoModal, since the dialog fills its
        // stake list while it opens.
        m_driver.onOpen = check;
        CHdmXsDlg dlg(nullptr);
        dlg.m_strStakeCode = L"R2";
        dlg.m_dStartStake = 0;
        dlg.m_dEndStake = 1000;
        dlg.m_bShortBoard = shortBoards;
        dlg.DoModal();
        // Without this count a dialog that never opened would pass, as none of the checks in the
        // callback would have run. The count is not reset here, so a test that calls Run again
        // sets opened to 0 first.
        EXPECT_EQ(m_driver.opened, 1);
    }
    FormDriver m_driver;
};

TEST_F(FormDialogTest, EqualStakeTextsBecomeNeighboursAndTheLowerOneIsTheSecondForm) {
    Run([](CHdmXsDlg& dlg) {
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"1000|否"})); // the road's ends
        dlg.m_listStake.DeleteAllItems();
        // Two of the texts are 200 with a blank before or after it. They count as equal once
        // trimmed, and the rows are added out of order on purpose.
        for (const wchar_t* text : {L" 200", L"100", L"", L"200 ", L"50"}) {
            const int row = dlg.m_listStake.InsertItem(dlg.m_listStake.GetItemCount(), text);
            dlg.m_listStake.SetItemData(row, 0);
        }
        dlg.NormalizeStakeList();
        // The order is by number: 50 stands before 100, which a sort by text would turn round. The
        // second 200 gets 是, and the row without a stake goes to the end.
        EXPECT_EQ(StakeRows(dlg),
                  (std::vector<std::wstring>{L"50|否", L"100|否", L"200|否", L"200|是", L"|"}));
        // Row 3 is the second 200. Its board table is changed here, and selecting another row is
        // what stores the table as that row's form.
        dlg.SelectStakeRow(3);
        dlg.NewBoardRow(dlg.m_listBoard.InsertItem(0, L""));
        dlg.SelectStakeRow(2); // the form shown goes back under the second 200
        EXPECT_NE(dlg.FindStakeForm(1, L"200"), nullptr);
        // The two rows share a text, so the flag is part of the key. A form stored under flag 0 by
        // mistake would belong to the first 200.
        EXPECT_EQ(dlg.FindStakeForm(0, L"200"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(1, L"200")->m_LeftBlkArr.GetSize(), 1);
    });
}

TEST_F(FormDialogTest, ANewBoardRowFollowsTheRowsAboveIt) {
    struct Case {
        std::vector<const wchar_t*> above;
        const wchar_t* kind;
    };
    // A first row is a lane, and a lane is followed by a green belt. After a green belt the kind
    // before it returns: lane and belt give a lane, sidewalk and belt give a sidewalk. After a
    // shoulder no kind is offered.
    const std::vector<Case> cases = {
        {{}, L"快车道"},
        {{L"快车道"}, L"绿化带"},
        {{L"慢车道"}, L"绿化带"},
        {{L"快车道", L"绿化带"}, L"快车道"},
        {{L"人行道", L"绿化带"}, L"人行道"},
        {{L"快车道", L"路肩"}, L""},
    };
    // The table has 6 columns in short mode and 8 in full mode, so the rules are run against both.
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
                    // The row is inserted empty and NewBoardRow then fills it, looking at the
                    // kinds above it in the table.
                    const int row = dlg.m_listBoard.InsertItem(dlg.m_listBoard.GetItemCount(), L"");
                    dlg.NewBoardRow(row);
                    CStringArray cells;
                    dlg.BoardRowCells(row, cells);
                    EXPECT_EQ(std::wstring(cells[0]), c.kind) << c.above.size();
                    EXPECT_EQ(std::wstring(cells[1]), L"3");
                    // The other cells are the kind's defaults (an empty kind
                    // a shoulder's).
                    const int kind = *c.kind == L'\0' ? HDM::kShoulder : RoadPub::GetBkLx(c.kind);
                    // Kinds count from 1 and the array of defaults from 0, so the lane, kind 1,
                    // has its defaults in element 0.
                    const HDM::CBlkData& def = dlg.m_arrDefBlk[kind - 1];
                    EXPECT_NEAR(_wtof(cells[2]), def.m_dCrossSlope, 1e-9);
                    // Short mode has two columns fewer, so kerb height and widening move to cells
                    // 4 and 5, from 6 and 7 in full mode.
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
        // Left 5 is the form's own lane. The right lane is 5 as well, but as 4 + 1 from stake 100:
        // stake 0 would have given 8 and stake 300 would have given 7.
        EXPECT_EQ(dlg.m_curSes.m_LeftBlkArr[0].m_dWidth, 5);
        ASSERT_EQ(dlg.m_curSes.m_RightBlkArr.GetSize(), 2);
        EXPECT_EQ(dlg.m_curSes.m_RightBlkArr[0].m_dWidth, 5); // row 100's right lane
        EXPECT_EQ(dlg.m_curSes.m_nSymmetric, 0);

        dlg.SelectStakeRow(0);
        dlg.CopyForm();
        ASSERT_TRUE(dlg.m_bClipFull);
        // Row 0 is left out as the source. The three target rows include the one whose stored form
        // lacked a right half, which the paste must fill too.
        SelectRows(dlg, {1, 2, 3});
        dlg.PasteForm();
        for (const wchar_t* text : {L"100", L"200", L"300"}) {
            const HDM::CSesData* form = dlg.FindStakeForm(0, text);
            ASSERT_NE(form, nullptr) << text;
            // The copied form carries stake 0. Each pasted form must take the stake of its own
            // row, or three forms would claim the road's start.
            EXPECT_EQ(form->m_dStake, _wtof(text));
            EXPECT_EQ(form->m_LeftBlkArr[0].m_dWidth, 7) << text;
            EXPECT_EQ(form->m_RightBlkArr[0].m_dWidth, 8) << text;
        }
        // After the paste, the first of the target rows is still selected.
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
        // The road runs from 0 to 1000. The texts lie just past its end, before its start, are
        // empty or are no number, and after each refusal the cell must still show 100.
        for (const wchar_t* text : {L"1000.5", L"-3", L"", L"abc"}) {
            EXPECT_FALSE(dlg.EditStakeText(1, text)) << text;
            EXPECT_EQ(std::wstring(dlg.m_listStake.GetItemText(1, 0)), L"100") << text;
        }
        // A stake typed anew moves the row and its form.
        EXPECT_TRUE(dlg.EditStakeText(1, L"350"));
        // 350 lies past 300, so the row changes places. Its form has to move to the new key as
        // well, and nothing may remain under 100.
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"300|否", L"350|否"}));
        EXPECT_EQ(dlg.FindStakeForm(0, L"100"), nullptr);
        ASSERT_NE(dlg.FindStakeForm(0, L"350"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"350")->m_LeftBlkArr[0].m_dWidth, 4);

        // The deleted row's table is not stored back under its text.
        dlg.SelectStakeRow(1);
        // The change is left in the table and not stored. Leaving a row normally stores the table,
        // so after the delete this 9 could bring back a form for 300 or land on another row.
        dlg.m_listBoard.SetItemText(0, 1, L"9.000");
        SelectRows(dlg, {1});
        dlg.DeleteStakeRows();
        // This is the step that would store the old table, so the checks for 300 and for the lane
        // of stake 0 come after it.
        dlg.SelectStakeRow(0);
        EXPECT_EQ(dlg.FindStakeForm(0, L"300"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"0")->m_LeftBlkArr[0].m_dWidth, 7);
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"350|否"}));
    });
}

TEST_F(FormDialogTest, ReadingAFormFileWithoutRangesEmptiesThem) {
    HDM::CHdmDataFile file;
    // The forms are written as 300 and then 20, so the list has to bring them into stake order
    // after reading.
    file.m_strRoadCode = L"R2";
    file.m_SesArr.Add(Form(300, 7));
    file.m_SesArr.Add(Form(20, 5));
    ASSERT_TRUE(file.WriteSesFile(L"T:\\P\\other.hdm", nullptr));
    m_driver.file = L"T:\\P\\other.hdm";
    Run([](CHdmXsDlg& dlg) {
        // The dialog is given a range that the file does not have. Reading must replace the ranges
        // along with the forms, or the old one would be kept for a different set of stakes.
        ZDM::JckData range;
        range.m_centerStake = 500;
        dlg.m_arrCross.Add(range);
        dlg.OnRead();
        EXPECT_EQ(dlg.m_arrCross.GetSize(), 0);
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"20|否", L"300|否"}));
        ASSERT_NE(dlg.FindStakeForm(0, L"300"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"300")->m_LeftBlkArr[0].m_dWidth, 7);
    });
    // One title means that the chooser was opened once, for this one read.
    EXPECT_EQ(m_driver.asked, (std::vector<std::wstring>{L"打开横断面形式数据文件"}));
}

// The table is written to a file, emptied and read back, and the cells must be the same as before.
// The comparison is made on the cells as shown, so it covers the columns of the mode in use.
TEST_F(FormDialogTest, TheBoardTableGoesToABoardFileAndBackInEitherMode) {
    m_driver.file = L"T:\\P\\boards.bk";
    for (bool shortBoards : {false, true}) {
        m_driver.opened = 0;
        // Each mode writes a new file (one that exists would be asked about).
        std::filesystem::remove(suitetest::Native(m_driver.file));
        Run(
            [&](CHdmXsDlg& dlg) {
                HDM::CSesDataArray forms;
                HDM::CSesData form = Form(0, 7);
                // Widening 1 and kerb height 0.25 differ from what Board gives. A column that was
                // lost and filled with a usual value would not match.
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
                // Emptied in between, so the rows compared afterwards must come from the file.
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
                // The first board's cells come first in the list, so the index is the column: 4 in
                // short mode, 6 in full mode.
                EXPECT_EQ(after[shortBoards ? 4 : 6], L"0.250"); // kerb height
                EXPECT_EQ(after[shortBoards ? 5 : 7], L"是");    // widening
            },
            shortBoards);
    }
}

TEST_F(FormDialogTest, OnlyAPlainNameIsAFileName) {
    // Chinese letters and a dot inside the name are accepted. The empty name, the parent folder,
    // path separators, a drive colon, a wildcard and a tab are refused.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"R1", true},     {L"道路1", true}, {L"a.b", true},  {L"", false},   {L"..", false},
        {L"..\\x", false}, {L"a/b", false},  {L"C:x", false}, {L"a*", false}, {L"a\tb", false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFileName(name), plain) << name;
}

TEST_F(FormDialogTest, TheSavePathEndsInHdm) {
    // The ending is compared without regard to case and kept as typed. Another ending is not
    // replaced: road.txt becomes road.txt.hdm. Blanks around the path are removed.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"T:\\P\\road", L"T:\\P\\road.hdm"},
        {L"T:\\P\\road.txt", L"T:\\P\\road.txt.hdm"},
        {L"T:\\P\\road.HDM", L"T:\\P\\road.HDM"},
        {L" T:\\P\\road.hdm ", L"T:\\P\\road.hdm"},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(std::wstring(HdmSavePath(text)), path) << text;
}

// Runs three saves: one stopped by the stake check, one whose file can't be written, and one that
// succeeds. The first two must leave nothing registered with the project.
TEST_F(FormDialogTest, SavingChecksTheStakesWritesAndRegistersTheFile) {
    // A stake below the road's start stops the save.
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(-50, 7));
        forms.Add(Form(100, 7));
        dlg.FillStakeList(forms);
        // The path has no ending. The save adds it, so the file looked for afterwards is R2.hdm.
        dlg.SetDlgItemText(CHdmXsDlg::IDC_HDM_PATH, L"T:\\P\\R2");
        // The road starts at 0, so -50 is out of range although the other stake, 100, is fine. One
        // bad stake is enough to stop the whole save.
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
        // The folder does not exist, so the stakes pass the check and the writing itself fails.
        dlg.SetDlgItemText(CHdmXsDlg::IDC_HDM_PATH, L"T:\\nofolder\\sub\\R2");
        dlg.OnSave();
        // Asked while the callback still runs, because the driver escapes the dialog right after
        // it.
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
    // The count is checked with ASSERT, since front on an empty list must not be reached. The
    // registered path must be the one with the ending added.
    ASSERT_FALSE(g_added.empty());
    EXPECT_EQ(g_added.front(), L"T:\\P\\R2.hdm");
    HDM::CHdmDataFile file;
    ASSERT_TRUE(file.ReadSesFile(L"T:\\P\\R2.hdm", nullptr));
    ASSERT_EQ(file.m_SesArr.GetSize(), 2);
    EXPECT_EQ(file.m_SesArr[1].m_dStake, 100);
    // The second form's right lane is 7 + 1 = 8, so the file is shown to hold both halves as
    // separate data.
    EXPECT_EQ(file.m_SesArr[1].m_RightBlkArr[0].m_dWidth, 8);
}

TEST_F(FormDialogTest, TheOpenersAnswerWhetherTheirFileWasLoaded) {
    // Each opener insists on its own ending: the first refuses .txt and the second refuses .hdm. A
    // missing file with the right ending gives the same -1.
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
    // The opener builds its own dialog, so the callback is set on the driver and Run is not used.
    // If no dialog opened, rows would stay empty and the check on them below would fail.
    m_driver.onOpen = [&](CHdmXsDlg& dlg) {
        rows = StakeRows(dlg);
        // The road's range was not given by the test. It comes from the first and last stake of
        // the file, 20 and 400.
        EXPECT_EQ(dlg.m_dStartStake, 20);
        EXPECT_EQ(dlg.m_dEndStake, 400);
    };
    EXPECT_EQ(OpenHdmFormDialog(L"T:\\P\\R2x.HDM"), 0);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"20|否", L"400|否"}));
}

// The main job's road.hdm with its first left carriageway width "abc"
// (faults13/hdm-carriageway-width-abc.hdm), or "1e2": the form file opens
// not, its line named, where the dialog showed a carriageway of width 0 (or
// 100); the same file with 7.000 opens with its two stakes.
TEST_F(FormDialogTest, AFormFileWithAWordThatIsNoNumberIsNamedAndNotOpened) {
    // The two bad widths differ only in the word itself. Reading 1e2 as 100 would be valid for a
    // number parser, so it needs a case of its own.
    const struct {
        const wchar_t* width;
        const wchar_t* named; // empty: opened
    } rows[] = {
        {L"abc", L"横断面定义文件T:\\P\\road.hdm第6行有错:  宽度 abc 表示有问题，该文件未读入。"},
        {L"1e2", L"横断面定义文件T:\\P\\road.hdm第6行有错:  宽度 1e2 表示有问题，该文件未读入。"},
        {L"7.000", L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.width));
        suitetest::WriteText(L"T:\\P\\road.hdm",
                             std::wstring(L"VORL90&road\r\n[StartCross]\r\n[EndCross]\r\nK0\r\nLeft 0\r\n1 ") +
                                 row.width +
                                 L" -1.500 0 0.460 0.150 0.000 0\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n"
                                 L"Right 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n"
                                 L"4 3.000 1.500 0 0.200 0.000 0.000 0\r\nK428.005\r\nLeft 0\r\n"
                                 L"1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n"
                                 L"Right 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n"
                                 L"4 3.000 1.500 0 0.200 0.000 0.000 0\r\n");
        // An empty message marks the row whose file must open.
        const bool opens = *row.named == 0;
        std::vector<std::wstring> stakes;
        double width = 0;
        m_driver.opened = 0;
        m_driver.onOpen = [&](CHdmXsDlg& dlg) {
            stakes = StakeRows(dlg);
            const HDM::CSesData* form = dlg.FindStakeForm(0, L"0");
            if (form != nullptr && form->m_LeftBlkArr.GetSize() > 0) width = form->m_LeftBlkArr[0].m_dWidth;
        };
        // The transcript grows over the rows, so the good file still finds the complaint about an
        // earlier one. It is compared with the box from before the call and not with an empty
        // text.
        const std::wstring before = LastBox();
        EXPECT_EQ(OpenHdmFormDialog(L"T:\\P\\road.hdm"), opens ? 0 : -1);
        if (!opens) {
            EXPECT_NE(LastBox().find(row.named), std::wstring::npos) << platform::WideToUtf8(LastBox());
            // The callback never ran, which shows that the dialog was not opened with part of the
            // file.
            EXPECT_TRUE(stakes.empty());
            continue;
        }
        EXPECT_EQ(LastBox(), before);
        EXPECT_EQ(stakes, (std::vector<std::wstring>{L"0|否", L"428.005|否"}));
        EXPECT_EQ(width, 7);
    }
}

} // namespace

namespace {

// The module's list of picked segments, as the shell keeps it.
AcDbObjectIdArray g_picked;
// The dialog is handed this function and not the array, so it asks for the list when it needs it
// and the test can change the list between runs.
AcDbObjectIdArray& Picked() {
    return g_picked;
}

// Widths are rounded to 3 decimals, because those measured from lines at coordinates in the
// millions carry small floating-point errors. A missing form gives an empty list, so a comparison
// fails cleanly without reading through null.
std::vector<std::pair<int, double>> LeftBoards(const HDM::CSesData* form) {
    std::vector<std::pair<int, double>> boards;
    if (form == nullptr) return boards;
    for (INT_PTR i = 0; i < form->m_LeftBlkArr.GetSize(); ++i)
        boards.emplace_back(form->m_LeftBlkArr[i].m_nType,
                            std::round(form->m_LeftBlkArr[i].m_dWidth * 1000) / 1000);
    return boards;
}

using Boards = std::vector<std::pair<int, double>>;
// These are the boards expected from segments drawn with a lane of 7.5 and of 5; the 3 m sidewalk
// comes from DrawSegment.
const Boards kWide = {{HDM::kFastLane, 7.5}, {HDM::kSidewalk, 3}};
const Boards kNarrow = {{HDM::kFastLane, 5}, {HDM::kSidewalk, 3}};

TEST_F(FormDialogTest, ARoadWithoutFormFilesOpensWithTheBoardsDrawnAtItsEnds) {
    // The two segments of R2 meet at stake 400, so the start of the road falls on the wide one and
    // its end on the narrow one.
    const AcDbObjectId first = DrawSegment(L"R2", 0, 400, 7.5);
    const AcDbObjectId second = DrawSegment(L"R2", 400, 1000, 5);
    // The other road has a lane of 4, a width that occurs nowhere on R2, so boards taken from it
    // by mistake would be noticed.
    const AcDbObjectId other = DrawSegment(L"R1", 0, 1000, 4, 500);
    // The result must be the same whether the list is there in reverse order, is not set, is empty
    // or names another road. The last three show that the dialog finds the road's segments in the
    // drawing by itself.
    const struct {
        const char* what;
        std::vector<AcDbObjectId> picked; // the module's list
        bool list;
    } rows[] = {
        {"the segments dmbzdm picked", {second, first}, true},
        {"no list, as the widening dialog opens it", {}, false},
        {"an empty list", {}, true},
        {"a list of another road", {other}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The array is global, so the ids of the row before have to be removed first.
        g_picked.setLogicalLength(0);
        for (AcDbObjectId id : row.picked)
            g_picked.append(id);
        // A null function means that there is no list. That is a different case from a function
        // that returns an empty one.
        SetFormRoadSegments(row.list ? Picked : nullptr);
        m_driver.opened = 0;
        Run([](CHdmXsDlg& dlg) {
            EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"1000|否"}));
            EXPECT_EQ(LeftBoards(dlg.FindStakeForm(0, L"0")), kWide);
            EXPECT_EQ(LeftBoards(dlg.FindStakeForm(0, L"1000")), kNarrow);
            ASSERT_NE(dlg.FindStakeForm(0, L"1000"), nullptr);
            EXPECT_EQ(dlg.FindStakeForm(0, L"1000")->m_dStake, 1000);
            EXPECT_EQ(LeftBoards(&dlg.m_curSes), kWide); // the first row is shown
        });
    }
    // A stake beyond the drawn segments gets no form.
    m_driver.opened = 0;
    m_driver.onOpen = [](CHdmXsDlg& dlg) {
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"1200|否"}));
        EXPECT_NE(dlg.FindStakeForm(0, L"0"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"1200"), nullptr);
    };
    // Built by hand because Run fixes the road's end at 1000. The last segment ends there, so
    // stake 1200 gets a row but no form.
    CHdmXsDlg dlg(nullptr);
    dlg.m_strStakeCode = L"R2";
    dlg.m_dStartStake = 0;
    dlg.m_dEndStake = 1200;
    dlg.DoModal();
    EXPECT_EQ(m_driver.opened, 1);
}

TEST_F(FormDialogTest, FormsExtractedAtTheRowsOrReportedWhenTheRoadHasNoEdges) {
    DrawSegment(L"R2", 0, 400, 7.5);
    DrawSegment(L"R2", 400, 1000, 5);
    Run([](CHdmXsDlg& dlg) {
        dlg.m_listStake.DeleteAllItems();
        // The stakes are given in falling order and with one on each segment, which tests the
        // sorting and the choice of segment together.
        for (const wchar_t* text : {L"700", L"100"}) {
            const int row = dlg.m_listStake.InsertItem(dlg.m_listStake.GetItemCount(), text);
            dlg.m_listStake.SetItemData(row, 0);
        }
        dlg.OnExtractList();
        // Each stake is taken from both sides, so that a change there shows.
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"100|否", L"100|是", L"700|否", L"700|是"}));
        // Neither stake lies where the width changes, so both sides of it give the same boards.
        // The second form must be there nevertheless.
        for (int flag : {0, 1}) {
            EXPECT_EQ(LeftBoards(dlg.FindStakeForm(flag, L"100")), kWide) << flag;
            EXPECT_EQ(LeftBoards(dlg.FindStakeForm(flag, L"700")), kNarrow) << flag;
        }
        EXPECT_EQ(dlg.m_listStake.GetNextItem(-1, LVNI_SELECTED), 0);
    });
}

TEST_F(FormDialogTest, ExtractionOnARoadWithoutEdgesIsReportedAndChangesNothing) {
    KV::CreateLayer(L"AXIS", L"CONTINUOUS", 7, false);
    // An axis with its stakes but without lane or sidewalk lines: the road is found, yet there is
    // nothing to measure.
    const AcDbObjectId axis = LineOn(0, 0, 1000, 0, L"AXIS");
    ASSERT_TRUE(DL::WriteStakeDef(axis, L"R2", L"主线", 0, 1000, 1, false));
    // Both extraction commands are run through a member pointer, so they are held to the same
    // message and the same rule that the old forms stay.
    for (auto handler : {&CHdmXsDlg::OnAutoExtract, &CHdmXsDlg::OnExtractList}) {
        m_driver.opened = 0;
        Run([handler](CHdmXsDlg& dlg) {
            HDM::CSesDataArray forms;
            forms.Add(Form(0, 7));
            forms.Add(Form(100, 4));
            dlg.FillStakeList(forms);
            (dlg.*handler)();
            EXPECT_NE(LastBox().find(L"自动提取横断发生错误，请检查道路实体!"), std::wstring::npos)
                << LastBox();
            EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"100|否"}));
            ASSERT_NE(dlg.FindStakeForm(0, L"100"), nullptr);
            // Stake 100 still has its lane of 4, so the old forms were not cleared before the
            // extraction was known to have failed.
            EXPECT_EQ(dlg.FindStakeForm(0, L"100")->m_LeftBlkArr[0].m_dWidth, 4);
        });
    }
}

TEST_F(FormDialogTest, PickedStakesBecomeNewRowsAndTheLastOneIsSelected) {
    DrawSegment(L"R2", 0, 1000, 7.5);
    Run([this](CHdmXsDlg& dlg) {
        (void)Printed();
        // A pick, a typed stake, a row's stake again, a pick near the first.
        Script(L"500250,3000004\n600\n1000\n500250.0001,3000000\n<esc>\n");
        // The first point lies 4 m beside the axis at x 500250 and becomes stake 250. The typed
        // 600 is taken as it is. Stake 1000 already has a row, and 250.0001 is too near to 250 to
        // count as new, so two rows are added and not four.
        dlg.OnPickStakes();
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"250|否", L"600|否", L"1000|否"}));
        // Row 2 is stake 600, the last stake that was added. The two later entries made no row and
        // so don't move the selection.
        EXPECT_EQ(dlg.m_listStake.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(dlg.m_listStake.GetSelectedCount(), 1u);
        const std::wstring echoed = Printed();
        EXPECT_NE(echoed.find(L"\n250"), std::wstring::npos) << echoed;
        EXPECT_NE(echoed.find(L"\n600"), std::wstring::npos) << echoed;
        // The ends keep their drawn forms.
        EXPECT_EQ(LeftBoards(dlg.FindStakeForm(0, L"1000")), kWide);
    });
}

TEST_F(FormDialogTest, AStakeListFileReplacesTheRows) {
    // The file is out of order, has a line that is no stake and names 300 twice.
    suitetest::WriteText(L"T:\\P\\R2.sl", L"300\r\n50\r\nxyz\r\n300\r\n");
    m_driver.file = L"T:\\P\\R2.sl";
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(300, 4));
        dlg.FillStakeList(forms);
        dlg.OnOpenStakeFile();
        // The word xyz is passed over without stopping the read, and the repeated 300 becomes the
        // second row of its stake. Stake 0 is gone, since the file replaces the rows and is not
        // added to them.
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"50|否", L"300|否", L"300|是"}));
        // A row of a stake that had a form keeps it.
        ASSERT_NE(dlg.FindStakeForm(0, L"300"), nullptr);
        EXPECT_EQ(dlg.FindStakeForm(0, L"300")->m_LeftBlkArr[0].m_dWidth, 4);
        EXPECT_EQ(dlg.m_listStake.GetNextItem(-1, LVNI_SELECTED), 0);
    });
}

TEST_F(FormDialogTest, AStakeListFileWithoutStakesOfTheRoadKeepsTheRows) {
    suitetest::WriteText(L"T:\\P\\none.sl", L"xyz\r\n;comment\r\n");
    // A file that can be read but holds no stake and a file that is not there give different
    // messages. In both cases the rows must be left alone.
    const struct {
        const wchar_t* file;
        const wchar_t* message;
    } rows[] = {
        {L"T:\\P\\none.sl", L"桩号文件中没有本道路的桩号!"},
        {L"T:\\P\\missing.sl", L"读取桩号文件失败!"},
    };
    for (const auto& row : rows) {
        m_driver.opened = 0;
        m_driver.file = row.file;
        Run([&](CHdmXsDlg& dlg) {
            HDM::CSesDataArray forms;
            forms.Add(Form(0, 7));
            forms.Add(Form(300, 4));
            dlg.FillStakeList(forms);
            dlg.OnOpenStakeFile();
            EXPECT_NE(LastBox().find(row.message), std::wstring::npos) << LastBox();
            EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"300|否"}));
        });
    }
}

// The form of one row is saved as the standard file and then given to other rows. The file on disk
// connects the two commands, so the reading half is tested on what the writing half made.
TEST_F(FormDialogTest, AStandardFormIsWrittenFromOneRowAndGivenToTheSelectedRows) {
    m_driver.file = L"T:\\P\\std.bdm";
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 4));
        forms.Add(Form(200, 5));
        dlg.FillStakeList(forms);
        // Without a stored form nothing is written.
        dlg.m_listStake.SetItemText(dlg.m_listStake.InsertItem(3, L"300"), 1, L"否");
        // Row 3 was put in without a form. Setting the standard from it must stop before a file is
        // made.
        dlg.SelectStakeRow(3);
        dlg.SetStandardForm();
        EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\P\\std.bdm")));

        dlg.SelectStakeRow(0);
        dlg.SetStandardForm();
        ASSERT_TRUE(std::filesystem::exists(suitetest::Native(L"T:\\P\\std.bdm")));
        // One target already has a form, which is replaced, and the other has none and gets its
        // first. Row 2 is not selected, so its lane must stay at 5.
        SelectRows(dlg, {1, 3});
        dlg.SameStandardForm();
        for (const wchar_t* text : {L"100", L"300"}) {
            const HDM::CSesData* form = dlg.FindStakeForm(0, text);
            ASSERT_NE(form, nullptr) << text;
            // Only the boards are common to the rows; the stake stays that of the row the form is
            // given to.
            EXPECT_EQ(form->m_dStake, _wtof(text));
            EXPECT_EQ(LeftBoards(form), LeftBoards(dlg.FindStakeForm(0, L"0"))) << text;
        }
        EXPECT_EQ(dlg.FindStakeForm(0, L"200")->m_LeftBlkArr[0].m_dWidth, 5);
        EXPECT_EQ(dlg.m_listStake.GetNextItem(-1, LVNI_SELECTED), 1);
        // The form on show belongs to row 1, so it too must change from 4 to the 7 of the standard
        // form.
        EXPECT_EQ(dlg.m_curSes.m_LeftBlkArr[0].m_dWidth, 7);
    });
    // There are two choosers: one for the file written from row 0 and one for the file read. The
    // try on the row without a form never got as far as asking.
    EXPECT_EQ(m_driver.asked.size(), 2u);
}

// "同标准断面" on a .bdm whose board or layout word is no plain number (a
// width "abc", a slope "1e2", a flag "0.5", "左右对称=abc", a board of two
// words): the file is named by its line and the selected rows keep their
// forms, where the width read as 0 and a missing flag as none; a good file
// gives its boards.
TEST_F(FormDialogTest, AStandardFormFileWithAWordThatIsNoNumberIsNamedAndChangesNoForm) {
    const std::wstring head = L"横向比例=200.0\r\n竖向比例=50.0\r\n道路名称=\r\n板块类型=1\r\n";
    const struct {
        const char* name;
        std::wstring file;
        const wchar_t* named; // empty: read
        Boards boards = {{HDM::kFastLane, 9}}; // read: the left side's
    } rows[] = {
        {"a width abc", head + L"左右对称=0\r\n\r\n[左侧板块开始]\r\n快车道=abc -1.500 0\r\n[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第8行有错:  宽度 abc 表示有问题，该文件未读入。"},
        {"a slope in exponent form", head + L"左右对称=0\r\n[左侧板块开始]\r\n快车道=9.000 1e2 0\r\n[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第7行有错:  横坡 1e2 表示有问题，该文件未读入。"},
        {"a flag 0.5 and a board of two words",
         head + L"左右对称=0\r\n[左侧板块开始]\r\n快车道=9 -1.5 0.5\r\n人行道=3 2\r\n[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第7行有错:  双坡 0.5 表示有问题\n"
         L"标准横断面数据文件T:\\P\\std.bdm第8行有错:  数据个数不对(有2个,板块每行应有3个)，该文件未读入。"},
        {"the symmetric flag abc", head + L"左右对称=abc\r\n[左侧板块开始]\r\n快车道=9 -1.5 0\r\n[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第5行有错:  左右对称 abc 表示有问题，该文件未读入。"},
        // A board line that lost its "=" (faults14/bdm-board-line-without-equals.bdm:
        // the carriageway passed over) and a left side without its end marker
        // (faults14/bdm-left-end-marker-missing.bdm: the right side's boards
        // read onto the left), or a side the file ends in.
        {"faults14: a board line without its =",
         L"横向比例=200.0\r\n板块类型=3\r\n左右对称=0\r\n[左侧板块开始]\r\n快车道 7.25 -1.5 1\r\n人行道=3 2 0\r\n"
         L"[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第5行有错:  板块行“快车道 7.25 -1.5 1”中没有“=”，该文件未读入。"},
        {"a board line without its = after a blank line",
         head + L"左右对称=0\r\n[左侧板块开始]\r\n\r\n快车道 7.25 -1.5 1\r\n[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第8行有错:  板块行“快车道 7.25 -1.5 1”中没有“=”，该文件未读入。"},
        {"faults14: the left side's end marker missing",
         L"横向比例=200.0\r\n板块类型=3\r\n左右对称=0\r\n[左侧板块开始]\r\n快车道=7.25 -1.5 1\r\n[右侧板块开始]\r\n"
         L"快车道=7 -2 0\r\n[右侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第6行有错:  [左侧板块开始]之后没有[左侧板块结束]，该文件未读入。"},
        {"a side the file ends in", head + L"左右对称=0\r\n[左侧板块开始]\r\n快车道=7.25 -1.5 1\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第6行有错:  [左侧板块开始]之后没有[左侧板块结束]，该文件未读入。"},
        {"a width below zero", head + L"左右对称=0\r\n[左侧板块开始]\r\n快车道=-9.000 -1.500 0\r\n[左侧板块结束]\r\n",
         L"标准横断面数据文件T:\\P\\std.bdm第7行有错:  宽度 -9.000 表示有问题，该文件未读入。"},
        {"good", head + L"左右对称=0\r\n[左侧板块开始]\r\n快车道=9.000 -1.500 0\r\n[左侧板块结束]\r\n", L""},
        // A board of no width, as road.hdm and the widening file hold it.
        {"good, a board of no width",
         head + L"左右对称=0\r\n[左侧板块开始]\r\n快车道=9.000 -1.500 0\r\n人行道=0.000 2.000 0\r\n[左侧板块结束]\r\n", L"",
         {{HDM::kFastLane, 9}, {HDM::kSidewalk, 0}}},
        {"good, a CR alone and tabs, no final line end",
         L"横向比例=200.0\r竖向比例=50.0\r道路名称=\r板块类型=1\r左右对称=0\r[左侧板块开始]\r快车道=9.000\t-1.500\t0\r"
         L"[左侧板块结束]\r[右侧板块开始]\r快车道=7 -2 0\r[右侧板块结束]",
         L""},
        {"good, LF", L"横向比例=200.0\n板块类型=1\n左右对称=0\n[左侧板块开始]\n快车道=9 -1.5 0\n[左侧板块结束]\n", L""},
    };
    m_driver.file = L"T:\\P\\std.bdm";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        suitetest::WriteText(L"T:\\P\\std.bdm", row.file);
        // As with the messages above, an empty text marks a file that must be read.
        const bool reads = *row.named == 0;
        m_driver.opened = 0;
        Run([&](CHdmXsDlg& dlg) {
            HDM::CSesDataArray forms;
            forms.Add(Form(0, 7));
            forms.Add(Form(100, 4));
            dlg.FillStakeList(forms);
            // The file is given to stake 100 alone, whose own lane is 4. None of the files has a
            // lane of that width, so the check can tell a kept form from a replaced one.
            SelectRows(dlg, {1});
            // Boxes from the earlier files are still in the transcript. A good file is silent if
            // the newest box is the same as before the call.
            const std::wstring before = LastBox();
            dlg.SameStandardForm();
            const HDM::CSesData* form = dlg.FindStakeForm(0, L"100");
            ASSERT_NE(form, nullptr);
            if (!reads) {
                EXPECT_NE(LastBox().find(row.named), std::wstring::npos) << platform::WideToUtf8(LastBox());
                // The boards are the ones from before the call, both in kind and in width, so a
                // file with one bad line must not be taken in part.
                EXPECT_EQ(LeftBoards(form), (Boards{{HDM::kFastLane, 4}, {HDM::kSidewalk, 3}}));
                return;
            }
            EXPECT_EQ(LastBox(), before);
            // The whole list is compared, so a sidewalk of width 0 must be kept as a board and not
            // be left out.
            EXPECT_EQ(LeftBoards(form), row.boards);
        });
    }
}

TEST_F(FormDialogTest, ThePictureShowsTheFormOfTheSelectedRowAsEdited) {
    Run([](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 4));
        dlg.FillStakeList(forms);
        // No row has been selected by the test yet: filling the list alone must bring up the
        // picture of the first row.
        EXPECT_EQ(LeftBoards(&dlg.m_picture.m_SesData), LeftBoards(dlg.FindStakeForm(0, L"0")));
        dlg.SelectStakeRow(1);
        EXPECT_EQ(dlg.m_picture.m_SesData.m_LeftBlkArr[0].m_dWidth, 4);
        // The right lane is 4 + 1 = 5, so the picture must have taken the right half from the form
        // and not mirrored the left.
        EXPECT_EQ(dlg.m_picture.m_SesData.m_RightBlkArr[0].m_dWidth, 5);
        // The cell is set from code, so RefreshPicture is called by hand. It must take the width
        // from the table, since the form stored for the row is still the one with 4.
        dlg.m_listBoard.SetItemText(0, 1, L"6.000");
        dlg.RefreshPicture();
        EXPECT_EQ(dlg.m_picture.m_SesData.m_LeftBlkArr[0].m_dWidth, 6);
    });
}

TEST_F(FormDialogTest, TheUpdateSettingsShowTheOptionsOfTheFormsUpdate) {
    std::vector<std::wstring> before;
    Run([&](CHdmXsDlg& dlg) {
        // The update object must already carry the kind of data and the road's code when the
        // dialog is open, since the settings are shown for exactly that pair.
        EXPECT_EQ(dlg.m_dynUpdate->GetDataType(), CDynUpdate::eBiaoZhunHengDuan);
        EXPECT_EQ(std::wstring(dlg.m_dynUpdate->GetUpdateStakeCode()), L"R2");
        before = platform::Interaction::Instance().Transcript();
        dlg.OnUpdateSettings();
    });
    const auto after = platform::Interaction::Instance().Transcript();
    bool shown = false;
    // Looks only at the lines added since the copy was made, so an earlier mention of the same
    // title can't make the test pass.
    for (std::size_t i = before.size(); i < after.size(); ++i)
        shown = shown || after[i].find(L"关联更新") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(FormDialogTest, ASaveWithLinkedUpdateQueuesTheUpdateOfTheForms) {
    // The queue is shared by the whole process. The counts below are totals, so they mean
    // something only if it is empty at the start.
    ASSERT_EQ(CDynUpdate::PendingCount(), 0);
    // The row that queues an update comes last, so the two before it must both leave the count at
    // 0. The middle row has the box checked but an unwritable path, which shows that the update
    // depends on a written file.
    const struct {
        const char* what;
        const wchar_t* path;
        bool linked;
        int pending;
    } rows[] = {
        {"not linked", L"T:\\P\\R2", false, 0},
        {"a file not written", L"T:\\nofolder\\sub\\R2", true, 0},
        {"linked and written", L"T:\\P\\R2", true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_driver.opened = 0;
        Run([&](CHdmXsDlg& dlg) {
            HDM::CSesDataArray forms;
            forms.Add(Form(0, 7));
            forms.Add(Form(100, 7));
            dlg.FillStakeList(forms);
            dlg.SetDlgItemText(CHdmXsDlg::IDC_HDM_PATH, row.path);
            // Set in both directions, so the row does not depend on the state in which the dialog
            // opens the box.
            dlg.CheckDlgButton(CHdmXsDlg::IDC_UPDATE, row.linked ? BST_CHECKED : BST_UNCHECKED);
            dlg.OnSave();
        });
        EXPECT_EQ(CDynUpdate::PendingCount(), row.pending);
    }
    // Runs the queued update until nothing is left, or a later test would find it waiting.
    while (CDynUpdate::RunPending()) {
    }
}

} // namespace

namespace {

// The stake list's menu as "text" or "text (grey)", "-" for a separator.
std::vector<std::wstring> MenuTexts(const std::vector<ui::MenuEntry>& menu) {
    // Greyed entries get a mark in the text, so the order, the wording and the state of the menu
    // can be checked in one comparison.
    std::vector<std::wstring> texts;
    for (const ui::MenuEntry& entry : menu) {
        if ((entry.flags & MF_SEPARATOR) != 0) {
            texts.push_back(L"-");
            continue;
        }
        texts.push_back(entry.text + ((entry.flags & MF_GRAYED) != 0 ? L" (grey)" : L""));
    }
    return texts;
}

TEST_F(FormDialogTest, TheStakeListMenuOffersTheStandardFormsBySelection) {
    // Giving a row the standard form works with one or more selected rows. Making a standard form
    // needs a single source, so it is grey for two rows as well as for none.
    const struct {
        const char* what;
        std::vector<int> rows;
        const wchar_t* same;
        const wchar_t* set;
    } rows[] = {
        {"no row", {}, L"同标准断面 (grey)", L"设为标准断面 (grey)"},
        {"one row", {1}, L"同标准断面", L"设为标准断面"},
        {"two rows", {0, 1}, L"同标准断面", L"设为标准断面 (grey)"},
    };
    m_driver.file = L"T:\\P\\std.bdm";
    Run([&](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        forms.Add(Form(0, 7));
        forms.Add(Form(100, 4));
        dlg.FillStakeList(forms);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            dlg.m_listStake.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
            for (int r : row.rows)
                dlg.m_listStake.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            m_driver.menus.clear();
            // The handle of the list goes with the message, so that the dialog knows which of its
            // tables the menu is for.
            dlg.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.m_listStake.GetSafeHwnd()), 0);
            ASSERT_EQ(m_driver.menus.size(), 1u);
            const auto texts = MenuTexts(m_driver.menus[0]);
            // The entry is searched by its beginning, because MenuTexts adds a mark to it when it
            // is grey.
            const auto paste = std::find_if(texts.begin(), texts.end(), [](const std::wstring& t) {
                return t.rfind(L"粘贴断面", 0) == 0;
            });
            ASSERT_NE(paste, texts.end());
            // The entry itself and the four after it must exist before the range below is cut out.
            ASSERT_GE(texts.end() - paste, 5);
            EXPECT_EQ(std::vector<std::wstring>(paste + 1, paste + 5),
                      (std::vector<std::wstring>{L"-", row.same, row.set, L"-"}));
        }
        // The menu's "设为标准断面" writes the selected row's form.
        SelectRows(dlg, {1});
        // The next menu is answered with this command, so the row's form is written through the
        // menu and not by a direct call. The answer goes back to 0 afterwards, so later menus
        // choose nothing.
        m_driver.menuAnswer = CHdmXsDlg::ID_ROW_SET_STD;
        dlg.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.m_listStake.GetSafeHwnd()), 0);
        m_driver.menuAnswer = 0;
    });
    // Read back after the dialog has closed, with a model of its own. The 4 is the lane of stake
    // 100, the selected row, and not the 7 of the row above.
    HDM::CSesData written;
    CHdmXsForms forms;
    ASSERT_TRUE(forms.ReadBdmFile(L"T:\\P\\std.bdm", written));
    EXPECT_EQ(written.m_LeftBlkArr[0].m_dWidth, 4);
}

TEST_F(FormDialogTest, AStretchExtractedReplacesTheFormsThere) {
    DrawSegment(L"R2", 0, 400, 7.5);
    DrawSegment(L"R2", 400, 1000, 5);
    Run([this](CHdmXsDlg& dlg) {
        HDM::CSesDataArray forms;
        // The old forms have a lane of 2, a width that is not drawn anywhere. A form with 2 was
        // therefore kept, and one with 7.5 or 5 was extracted.
        forms.Add(Form(0, 2));
        forms.Add(Form(1000, 2));
        dlg.FillStakeList(forms);
        // A cancelled pick changes nothing and says nothing.
        const std::wstring box = LastBox();
        Script(L"<esc>\n");
        dlg.OnExtractStretch();
        EXPECT_EQ(LastBox(), box);
        EXPECT_EQ(StakeRows(dlg), (std::vector<std::wstring>{L"0|否", L"1000|否"}));

        // The two typed stakes bound a stretch that crosses the change of width at 400, so its
        // ends must get different boards.
        Script(L"300\n500\n");
        dlg.OnExtractStretch();
        const auto rows = StakeRows(dlg);
        // The stakes 0, 300, 500 and 1000 make four rows at least. How many more lie inside the
        // stretch is left open, and the checks use the first row, the last row and the ends of the
        // stretch.
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows.front(), L"0|否");
        EXPECT_EQ(rows.back(), L"1000|否");
        // Stake 0 lies outside the stretch. It keeps its lane of 2 although the road drawn there
        // has 7.5.
        EXPECT_EQ(LeftBoards(dlg.FindStakeForm(0, L"0")), (Boards{{HDM::kFastLane, 2}, {HDM::kSidewalk, 3}}));
        EXPECT_EQ(LeftBoards(dlg.FindStakeForm(0, L"300")), kWide);
        EXPECT_EQ(LeftBoards(dlg.FindStakeForm(0, L"500")), kNarrow);
    });
}

} // namespace
