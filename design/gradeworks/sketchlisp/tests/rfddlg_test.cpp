// The reference point dialog: the file it shows, the rows its save takes,
// refuses and drops, the stake cells' check and what the save records.
#include "gradetest.h"

#include "gradeworks/sketchlisp/rfddlg.h"

#include "roadcore/sectiondata/rfdfile.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using RfdRows = std::vector<std::vector<std::wstring>>;

// Runs the case's steps on the open dialog, then the script's.
class RfdDialogDriver : public ui::ScriptedDriver {
public:
    // Every modal window comes through here, the message boxes and file dialogs opened by the
    // steps included. The cast lets the steps run on the reference point dialog, and the others go
    // to the script.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CRfdDlg*>(session.window); dialog != nullptr && onOpen) {
            // The steps are taken out and the member cleared before they run, so a window opened
            // by them cannot start them again. The explicit nullptr is needed because a moved-from
            // std::function may still hold something.
            auto steps = std::move(onOpen);
            onOpen = nullptr;
            steps(*dialog);
        }
        // The steps may have closed the dialog themselves, and then no script line may be used up
        // on it.
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    // Good for one dialog: it has to be set again before each DoModal that needs steps.
    std::function<void(CRfdDlg&)> onOpen;
};

// Takes the cell texts as shown, in the order stake, elevation, remark, so the tests compare what
// the user would see.
RfdRows RfdTable(CKVListCtrl& list) {
    RfdRows rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back({list.GetItemText(i, 0).GetString(), list.GetItemText(i, 1).GetString(),
                        list.GetItemText(i, 2).GetString()});
    return rows;
}

// Writes the cells directly, past the in-place editor and its check, so rows can be set up that
// typing would refuse.
void SetRfdTable(CKVListCtrl& list, const RfdRows& rows) {
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = list.InsertItem(static_cast<int>(i), rows[i][0].c_str());
        list.SetItemText(row, 1, rows[i][1].c_str());
        list.SetItemText(row, 2, rows[i][2].c_str());
    }
}

// Edits the cell in place as the user does: a click opens the editor, the
// text is typed, the edit ends.
void EditRfdCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    // A failed ASSERT leaves this helper but not the test that called it.
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    // Five pixels inside the cell's corner, so the click falls in this cell and not on its border.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    CWnd* edit = list.GetEditWnd();
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text);
    // Ends the edit as leaving the cell would, which is when the typed text is checked and taken
    // or refused.
    list.EndEdit();
}

class RfdDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        RecordProjectFiles(7006);
        // Set after the base class so that this driver is the one in place while the test runs.
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so it is unhooked before the fixture goes away.
        ui::SetDriver(nullptr);
        GradeTest::TearDown();
    }
    // The rows given, "存入文件" with the script's answers, the rows left.
    RfdRows Save(const RfdRows& rows, const std::wstring& answers, bool* saved = nullptr) {
        RfdRows left;
        // The lambda holds references to the locals of Save. That works because it runs inside
        // DoModal, before Save returns.
        m_driver.onOpen = [&](CRfdDlg& dialog) {
            SetRfdTable(dialog.m_list, rows);
            const bool written = dialog.SaveRows();
            if (saved != nullptr) *saved = written;
            left = RfdTable(dialog.m_list);
        };
        // The last "cancel" closes the reference point dialog itself, after the answers to the
        // windows that the save opens.
        Script(answers.empty() ? L"cancel" : answers + L"\ncancel");
        CRfdDlg dialog;
        dialog.DoModal();
        return left;
    }
    // Reads the file back with the program's own reader and an empty chain. A failed read is
    // reported without stopping, so callers check the size before they index.
    static ZDM::CRfdDataArray Points(const wchar_t* path) {
        ZDM::CRfdDataArray points;
        CBrokenChain chain;
        EXPECT_TRUE(ZDM::ZdmGetRfd(path, points, &chain)) << path;
        return points;
    }

    RfdDialogDriver m_driver;
};

// A path set before DoModal is shown; an empty one gives way to the file of road R1. Elevations
// appear with three decimals, so 50.5 in the file is "50.500" in the table.
TEST_F(RfdDlgTest, TheDialogShowsTheCallersFileElseTheMainRoads) {
    suitetest::WriteText(L"T:\\Prj\\R1.rfd", L"VORL80&LBL\r\n100 50.5 起点\r\n");
    suitetest::WriteText(L"T:\\Prj\\given.rfd", L"VORL80&LBL\r\n200 60 其它\r\n");
    for (const auto& [given, rows] : {std::pair<const wchar_t*, RfdRows>{L"", {{L"100", L"50.500", L"起点"}}},
                                      {L"T:\\Prj\\given.rfd", {{L"200", L"60.000", L"其它"}}}}) {
        RfdRows shown;
        m_driver.onOpen = [&](CRfdDlg& dialog) { shown = RfdTable(dialog.m_list); };
        Script(L"cancel");
        CRfdDlg dialog;
        dialog.m_strFilePath = given;
        dialog.DoModal();
        EXPECT_EQ(shown, rows) << given;
    }
}

// A row without a stake or without an elevation is dropped, even when its other cells are filled,
// so two of the four rows remain.
TEST_F(RfdDlgTest, TheSaveTakesTheRowsAndDropsTheEmptyOnes) {
    // Exactly 64 characters, the longest remark that is accepted; the next test uses 65.
    const std::wstring remark64(64, L'备');
    bool saved = false;
    const RfdRows left = Save({{L"100", L"12 3.5", L" a "}, {L"", L"5", L""}, {L"200", L"", L"x"},
                               {L"300", L"7", remark64}},
                              L"file T:\\Prj\\R1.rfd", &saved);
    EXPECT_TRUE(saved);
    // The table keeps the text as typed. What is cleaned goes to the file: the blank inside "12
    // 3.5" is left out, giving 123.5, and the remark " a " is stored as "a".
    EXPECT_EQ(left, (RfdRows{{L"100", L"12 3.5", L" a "}, {L"300", L"7", remark64}}));
    const ZDM::CRfdDataArray points = Points(L"T:\\Prj\\R1.rfd");
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_DOUBLE_EQ(points[0].elevation, 123.5);
    EXPECT_EQ(points[0].remark, CString(L"a"));
    EXPECT_EQ(points[1].remark, CString(remark64.c_str()));
    CString recorded;
    CProjManager::GetFilePath(CProjManager::eRfd, L"R1", recorded, false);
    EXPECT_EQ(recorded, CString(L"T:\\Prj\\R1.rfd"));
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\R1.rfd"});

    // Under a new name: added to the project, the road's entry kept.
    Save({{L"100", L"1", L""}}, L"file T:\\Prj\\new.rfd", &saved);
    EXPECT_TRUE(saved);
    CProjManager::GetFilePath(CProjManager::eRfd, L"R1", recorded, false);
    EXPECT_EQ(recorded, CString(L"T:\\Prj\\R1.rfd"));
    EXPECT_EQ(gradetest::ProjectFilesGiven(), (std::vector<std::wstring>{L"T:\\Prj\\R1.rfd", L"T:\\Prj\\new.rfd"}));
}

// Rows are handled from the top, and those dropped before a refusal are not put back. In the first
// case the row without a stake is gone, the long remark then stops the save, and the empty row
// after it is still there.
TEST_F(RfdDlgTest, RefusedRowsStopTheSaveAndEmptyRowsStayDeleted) {
    const std::wstring remark65(65, L'备');
    const struct {
        const char* label;
        RfdRows rows;
        const wchar_t* answers;
        // nullptr where no message is expected.
        const wchar_t* message;
        // The cancelled case loses its row without an elevation too, so rows are dropped before
        // the file is asked for.
        RfdRows left;
    } rows[] = {
        {"a remark too long", {{L"", L"1", L""}, {L"100", L"1", remark65}, {L"", L"", L""}}, L"OK",
         L"备注字符数不能超过 64 个!", {{L"100", L"1", remark65}, {L"", L"", L""}}},
        {"an elevation that is no number", {{L"100", L"abc", L""}}, L"OK",
         L"加亮显示行标高数据无效,应为-1E30 ~ 1E30之间的实数!", {{L"100", L"abc", L""}}},
        {"an elevation past the bound", {{L"100", L"2e30", L""}}, L"OK",
         L"加亮显示行标高数据无效,应为-1E30 ~ 1E30之间的实数!", {{L"100", L"2e30", L""}}},
        {"no rows", {}, L"OK", L"请输入参考点数据!", {}},
        {"only empty rows", {{L"", L"", L"x"}}, L"OK", L"没有数据需要保存，请输入数据。", {}},
        {"the file dialog cancelled", {{L"100", L"1", L""}, {L"200", L"", L""}}, L"cancel", nullptr,
         {{L"100", L"1", L""}}},
    };
    for (const auto& row : rows) {
        // Starts as true, so the check below shows that the save really answered false.
        bool saved = true;
        EXPECT_EQ(Save(row.rows, row.answers, &saved), row.left) << row.label;
        EXPECT_FALSE(saved) << row.label;
        if (row.message != nullptr) {
            EXPECT_TRUE(Shown(row.message)) << row.label;
        }
    }
    // Checked once after all cases, as no case may create the file or give it to the project.
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\R1.rfd"));
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

// A reference point file line whose stake or elevation is no number (a
// letter O for a zero, "12OO", a stake text for an elevation, an empty
// field, "1e400", "nan") is not read by its leading digits: the dialog
// shows the other points and names the line. Saved over that file, the
// points would lose the line: the save asks, and No (the default) keeps
// the file as it is; Yes writes the rows knowingly, and a save elsewhere
// asks nothing.
TEST_F(RfdDlgTest, LinesTheReaderLeavesOutAreNamedAndTheFileKeptUnlessSavedOverKnowingly) {
    const std::wstring file = L"T:\\Prj\\R1.rfd";
    const struct {
        const wchar_t* line; // between two good points
        const wchar_t* named;
    } rows[] = {
        {L"200 1O2.5 桥台", L"高程 1O2.5 表示有问题"}, {L"2OO 102.5 桥台", L"桩号 2OO 表示有问题"},
        {L"12OO 102.5", L"桩号 12OO 表示有问题"},      {L"200 K0+100 桥台", L"高程 K0+100 表示有问题"},
        {L"200", L"缺少高程"},                         {L"200 1e400", L"高程 1e400 表示有问题"},
        {L"200 nan 桥台", L"高程 nan 表示有问题"},
    };
    const RfdRows good = {{L"100", L"50.500", L"起点"}, {L"300", L"60.000", L""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.line));
        suitetest::WriteText(file, std::wstring(L"VORL80&LBL\r\n100 50.5 起点\r\n") + row.line + L"\r\n300 60\r\n");
        // Compared as bytes, so a rewrite with the same points but another layout or encoding
        // would show.
        const std::string before = suitetest::ReadBytes(file);
        // Shown then looks at this case's part of the transcript, and a message from an earlier
        // case cannot satisfy it.
        const size_t from = TranscriptSize();
        RfdRows shown;
        bool saved = true;
        m_driver.onOpen = [&](CRfdDlg& dialog) {
            // The table is read before the save, so it shows what loading left out and not what
            // saving dropped.
            shown = RfdTable(dialog.m_list);
            saved = dialog.SaveRows();
        };
        // The message, the file chosen and to be replaced, the question
        // answered No.
        Script(L"OK\nfile " + file + L"\nYes\nNo\ncancel");
        CRfdDlg dialog;
        dialog.DoModal();
        EXPECT_EQ(shown, good);
        EXPECT_TRUE(Shown(L"参考点文件" + file + L"第3行有错:  " + row.named + L"，该行未读入。", from));
        EXPECT_TRUE(Shown(L"参考点文件" + file + L"的第3行有错，未读入表中。", from));
        EXPECT_FALSE(saved);
        EXPECT_EQ(suitetest::ReadBytes(file), before) << "the file is kept";
    }

    // Yes: the rows written knowingly, the line gone; saved again, no
    // question.
    suitetest::WriteText(file, L"VORL80&LBL\r\n100 50.5 起点\r\n200 1O2.5 桥台\r\n300 60\r\n");
    // Both saves go to the same file in one dialog. The script gives the first a "Yes" for the
    // replacement and another for the line left out. The second gets just the replacement's, so a
    // repeated question would upset the script.
    bool first = false, second = false;
    m_driver.onOpen = [&](CRfdDlg& dialog) {
        first = dialog.SaveRows();
        second = dialog.SaveRows();
    };
    Script(L"OK\nfile " + file + L"\nYes\nYes\nfile " + file + L"\nYes\ncancel");
    CRfdDlg dialog;
    dialog.DoModal();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    const ZDM::CRfdDataArray points = Points(file.c_str());
    // The points at 100 and 300 are left, and the unreadable line between them is gone from the
    // file.
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_DOUBLE_EQ(points[0].elevation, 50.5);
    EXPECT_DOUBLE_EQ(points[1].stake, 300);

    // Elsewhere: no question, the file with the line kept.
    suitetest::WriteText(file, L"VORL80&LBL\r\n100 50.5 起点\r\n200 1O2.5 桥台\r\n");
    const std::string before = suitetest::ReadBytes(file);
    bool elsewhere = false;
    // The new file does not exist yet, so the script needs no answer after its name.
    m_driver.onOpen = [&](CRfdDlg& open) { elsewhere = open.SaveRows(); };
    Script(L"OK\nfile T:\\Prj\\other.rfd\ncancel");
    CRfdDlg again;
    again.DoModal();
    EXPECT_TRUE(elsewhere);
    EXPECT_EQ(suitetest::ReadBytes(file), before);
    // One point, the good one: the line that was not read does not reach the new file either.
    EXPECT_EQ(Points(L"T:\\Prj\\other.rfd").GetSize(), 1);
}

// The break runs from 1000 to 1100, so no stake lies between them. Behind it b1150.50 exists,
// while b1050 falls into the gap and is refused.
TEST_F(RfdDlgTest, AStakeCellTakesOnlyAStakeOfTheRoad) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    // Saved as the road's file before the dialog opens, so that the dialog can find the break when
    // it checks a stake.
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\R1.dl"));
    RfdRows rows;
    std::wstring tip;
    m_driver.onOpen = [&](CRfdDlg& dialog) {
        dialog.OnAddRow();
        // Closes the editor that adding a row may leave open, so that the clicks below start from
        // a table at rest.
        dialog.m_list.EndEdit();
        EditRfdCell(dialog.m_list, 0, CRfdDlg::kStakeColumn, L"b1150.50");
        EditRfdCell(dialog.m_list, 0, CRfdDlg::kElevationColumn, L"12.5");
        EditRfdCell(dialog.m_list, 0, CRfdDlg::kStakeColumn, L"b1050");
        // The refusal comes as a balloon and not as a message box, so its text is read here,
        // before the balloon is hidden.
        tip = DL::BalloonToolTip().ShownText().GetString();
        DL::HideToolTip();
        rows = RfdTable(dialog.m_list);
    };
    Script(L"cancel");
    CRfdDlg dialog;
    dialog.DoModal();
    // The refused text leaves the earlier stake in its cell, and that stake was rewritten from
    // b1150.50 to b1150.5 when it was accepted.
    EXPECT_EQ(rows, (RfdRows{{L"b1150.5", L"12.5", L""}}));
    EXPECT_NE(tip.find(L"受断链影响,桩号 b1050 不存在"), std::wstring::npos) << tip;
}

TEST_F(RfdDlgTest, RowsAreAddedBeforeTheSelectionAndDeletedOneOrAll) {
    RfdRows afterAdd, afterDelete, afterAll;
    m_driver.onOpen = [&](CRfdDlg& dialog) {
        SetRfdTable(dialog.m_list, {{L"100", L"1", L""}, {L"200", L"2", L""}});
        // Opens the message that the script's single "OK" answers. The deletions further down have
        // a row selected or take all rows, and get no answer from the script.
        dialog.OnDeleteRow(); // nothing selected
        // The second row is selected, so the new row must come in at index 1, between 100 and 200.
        dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        dialog.OnAddRow();
        dialog.m_list.EndEdit();
        afterAdd = RfdTable(dialog.m_list);
        // Adding moved the selection to the new row. Had it stayed on 200, that row would be
        // missing from afterDelete.
        dialog.OnDeleteRow(); // the new row, selected now
        afterDelete = RfdTable(dialog.m_list);
        dialog.OnDeleteAll();
        afterAll = RfdTable(dialog.m_list);
    };
    Script(L"OK\ncancel");
    CRfdDlg dialog;
    dialog.DoModal();
    EXPECT_TRUE(Shown(L"请选择要删除的行!"));
    EXPECT_EQ(afterAdd, (RfdRows{{L"100", L"1", L""}, {L"", L"", L""}, {L"200", L"2", L""}}));
    EXPECT_EQ(afterDelete, (RfdRows{{L"100", L"1", L""}, {L"200", L"2", L""}}));
    EXPECT_TRUE(afterAll.empty());
}

} // namespace
