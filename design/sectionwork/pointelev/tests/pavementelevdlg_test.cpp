// The point elevation dialog through the UI driver on road R1 (0 to 400
// along x at survey coordinates): points typed, picked, offset-added and
// imported, the batch into the .lmbg file, and the result's viewer.
#include "groundtest.h"

#include "sectionwork/pointelev/pavementelevdlg.h"

#include "roadcore/model/stakedef.h"
#include "roadtest/projecttest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "editorkit/edutil.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using PeDlg = CPavementElevDlg;

// The road lies far from the origin, so the tests give points as road offsets added to these two:
// a pick at stake 100, 4 to the north, is (500100, 3000004).
constexpr double kPeX0 = 500000, kPeY0 = 3000000;

// SetUp lays out one project for the tests: R1 as an axis line with its stakes, then the grade,
// cross-section and ground files whose numbers the expected results come from. A test queues its
// answers with Script first, then acts on the open dialog through RunDialog, and afterwards reads
// the result file or what the user was told.
class PavementElevDlgTest : public roadtest::ProjectTest {
protected:
    // The section is there but holds no key; the project's own kvvrcfg.ini below supplies the two
    // values.
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[设计高程线位置]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        // Interaction is one instance shared by the tests, and several of them count what it
        // recorded, so it is reset before each test.
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
        AddLayer(L"AXIS");
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=0\r\n在中分带顶=0\r\n");
        auto* line = new AcDbLine(AcGePoint3d(kPeX0, kPeY0, 0), AcGePoint3d(kPeX0 + 400, kPeY0, 0));
        line->setLayer(L"AXIS");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        // Append leaves the new line open. It has to be closed before WriteStakeDef gets at the
        // same object through its id.
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"R1", L"路", 0, 400, 1, false));
        // The grade climbs 4 over 400, or 1 in 100: the centre design level is 101 at stake 100
        // and 102 at stake 200.
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 100\r\n400 104\r\n");
        // Both end sections are the same, 7.5 wide at -2 percent on either side, so the crossfall
        // does not change along the road and the design levels can be checked by hand.
        suitetest::WriteText(L"T:\\Prj\\R1.hdm", L"VORL90&R1\r\nK0\r\nLeft\r\n1 7.5 -2 0 0 0 0 0\r\nRight\r\n"
                                                 L"1 7.5 -2 0 0 0 0 0\r\nK400\r\nLeft\r\n1 7.5 -2 0 0 0 0 0\r\n"
                                                 L"Right\r\n1 7.5 -2 0 0 0 0 0\r\n");
        suitetest::WriteText(L"T:\\Prj\\R1.bghn", L"0 100 -10 101 10 99\r\n200 102 -10 103 10 101\r\n");
    }
    void TearDown() override {
        // The driver is a member of the fixture and was registered by address, so it is taken out
        // before the fixture is destroyed.
        ui::SetDriver(nullptr);
        ProjectTest::TearDown();
    }
    // Runs the dialog of R1 with `body` acting on it once it is open, then closes it.
    void RunDialog(const std::function<void(PeDlg&)>& body) {
        PeDlg dialog;
        dialog.m_strStakeCode = L"R1";
        // The callback holds `body` by reference. That is valid because it runs inside DoModal,
        // before RunDialog returns.
        m_driver.onOpen = [&](PeDlg& open) {
            body(open);
            // Without this click the modal loop would not end. A failed ASSERT in `body` leaves
            // just that function, so the dialog is still closed.
            groundtest::ApplyDialogStep(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
    }
    // Joins columns 1 and 2 as "stake|offset" in the order on screen, so one comparison checks
    // both values and sorting. A row without an offset reads "300|".
    static std::vector<std::wstring> Rows(PeDlg& dialog) {
        std::vector<std::wstring> rows;
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            rows.push_back(std::wstring(dialog.m_list.GetItemText(i, 1).GetString()) + L"|" +
                           dialog.m_list.GetItemText(i, 2).GetString());
        return rows;
    }
    // Enters a point as a user does: add a row, fill the stake editor that opens, then edit the
    // offset cell. A null offset leaves the row incomplete. A failed ASSERT returns from this
    // helper and not from the calling test.
    static void TypeRow(PeDlg& dialog, const wchar_t* stake, const wchar_t* offset) {
        dialog.SendMessage(WM_COMMAND, PeDlg::IDC_PE_ADD_ROW, 0);
        // Read before the stake is committed, while the new row is still the last one; the offset
        // below goes to this index.
        const int row = dialog.m_list.GetItemCount() - 1;
        ASSERT_NE(dialog.m_list.GetEditWnd(), nullptr) << "the stake editor opens on the new row";
        dialog.m_list.GetEditWnd()->SetWindowText(stake);
        // The stake has to be committed before the offset cell is edited, as the row becomes a
        // complete point with the second value.
        dialog.m_list.EndEdit();
        if (offset != nullptr) suitetest::EditListCell(dialog.m_list, row, 2, offset);
    }
    suitetest::OnOpenDriver<PeDlg> m_driver;
};

// The design columns follow from the files in SetUp. At stake 100, offset 5, the level is 101 - 5
// * 0.02 = 100.900. At stake 200, offset -10 lies beyond the 7.5 wide section, so the level stays
// at that of the edge: 102 - 7.5 * 0.02 = 101.850.
TEST_F(PavementElevDlgTest, TheBatchWritesTheResultFileWithItsWarnings) {
    const struct {
        const char* name;
        bool designFile;
        // Compared byte for byte, so encoding and line ends count too. The literals are split
        // before the digits 1 and 2 because a hex escape would otherwise take the digit in as part
        // of itself.
        std::string bytes;
    } rows[] = {
        {"every file",
         true,
         "\xd7\xae\xba\xc5,\xc6\xbd\xbe\xe0,\xd7\xd4\xc8\xbb\xb1\xea\xb8\xdf""1,\xd7\xd4\xc8\xbb\xb1\xea\xb8\xdf""2,"
         "\xc9\xe8\xbc\xc6\xb1\xea\xb8\xdf""1,\xc9\xe8\xbc\xc6\xb1\xea\xb8\xdf""2\r\n"
         "100,5.000,100.909,NULL,100.900,NULL\r\n"
         "200,-10.000,103.000,NULL,101.850,NULL\r\n\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RunDialog([&](PeDlg& open) {
            // Inserted with the larger stake first; the expected file starts with 100, so the
            // order by stake is tested as well.
            InsertCalPnt(open.m_calPntArray, 200, -10, 0);
            InsertCalPnt(open.m_calPntArray, 100, 5, 0);
            // InsertCalPnt changes the array alone; the list shows the points after this call.
            open.RefreshList();
            groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_BATCH));
        });
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.lmbg"), row.bytes);
    }
}

// A missing grade does not stop the batch. The ground level at stake 0, offset 0 is still written
// as 100.000, the design columns become NULL and the warning follows the points.
TEST_F(PavementElevDlgTest, WithOnlyTheGroundTheDesignColumnsAreNullAndTheWarningNamesTheFile) {
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L""); // no grade point
    RunDialog([&](PeDlg& open) {
        InsertCalPnt(open.m_calPntArray, 0, 0, 0);
        open.RefreshList();
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_BATCH));
    });
    const std::wstring text = suitetest::ReadText(L"T:\\Prj\\R1.lmbg");
    // Searched for instead of compared with the whole file, so the heading line does not matter
    // here.
    EXPECT_NE(text.find(L"\r\n0,0.000,100.000,NULL,NULL,NULL\r\n\r\n警告:\r\n\t\"T:\\Prj\\R1.bgs\"读取失败,"
                        L"设计标高无法计算!\r\n"),
              std::wstring::npos)
        << platform::WideToUtf8(text);
}

TEST_F(PavementElevDlgTest, AnEmptyListOrNoResultYetIsTold) {
    // One "ok" for each of the two messages, the empty list first and then the missing result
    // file.
    Script(L"ok\nok\n");
    RunDialog([&](PeDlg& open) {
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_BATCH));
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_VIEW));
    });
    EXPECT_EQ(groundtest::TimesTold(L"请添加计算点!"), 1);
    EXPECT_EQ(groundtest::TimesTold(L"计算结果文件不存在,请重新计算!"), 1);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\R1.lmbg"));
}

TEST_F(PavementElevDlgTest, TheSamePointTypedTwiceIsRefusedAndIncompleteRowsStayLast) {
    Script(L"ok\n");
    RunDialog([&](PeDlg& open) {
        TypeRow(open, L"100", L"5");
        // Differs from the first point by 0.0004 in both values, which counts as the same point:
        // the array stays at one entry and the message comes once.
        TypeRow(open, L"100.0004", L"5.0004");
        EXPECT_EQ(open.m_calPntArray.GetSize(), 1);
        TypeRow(open, L"300", nullptr); // a stake without an offset
        TypeRow(open, L"50", L"0");
        // Four rows were typed but two are points: 100 and 50. The refused row and the one without
        // an offset never reach the array.
        ASSERT_EQ(open.m_calPntArray.GetSize(), 2);
        const std::vector<std::wstring> rows = Rows(open);
        // The refused row went with the next rebuild: it is complete but no point.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], L"50|0.000");
        EXPECT_EQ(rows[1], L"100|5.000");
        EXPECT_EQ(rows.back(), L"300|") << "the incomplete row last";
    });
    EXPECT_EQ(groundtest::TimesTold(L"该计算点已经存在!"), 1);
}

TEST_F(PavementElevDlgTest, EnterAndTheArrowsWalkTheCells) {
    RunDialog([&](PeDlg& open) {
        InsertCalPnt(open.m_calPntArray, 100, 0, 0);
        InsertCalPnt(open.m_calPntArray, 200, 5, 0);
        open.RefreshList();
        open.m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Sends a key through PreTranslateMessage, where the list takes it before normal dispatch,
        // and returns the text of the cell editor then open, or an empty string if there is none.
        const auto press = [&](UINT key) {
            MSG msg{};
            msg.hwnd = open.m_list.GetSafeHwnd();
            msg.message = WM_KEYDOWN;
            msg.wParam = key;
            EXPECT_TRUE(open.m_list.PreTranslateMessage(&msg));
            CString text;
            if (open.m_list.GetEditWnd() != nullptr) open.m_list.GetEditWnd()->GetWindowText(text);
            return std::wstring(text.GetString());
        };
        EXPECT_EQ(press(VK_RETURN), L"100") << "the stake of the selected row";
        EXPECT_EQ(press(VK_RETURN), L"0.000") << "its offset";
        EXPECT_EQ(press(VK_RETURN), L"200") << "the next row's stake";
        EXPECT_EQ(press(VK_UP), L"100");
        // Moving on ends the edit of an unchanged cell, which must neither add the point again nor
        // drop it.
        EXPECT_EQ(open.m_calPntArray.GetSize(), 2) << "walking changes no point";
    });
}

TEST_F(PavementElevDlgTest, AHeaderClickSortsByItsColumnAndMarksOnlyIt) {
    RunDialog([&](PeDlg& open) {
        // The larger offset sits on the smaller stake, so sorting by offset and sorting by stake
        // give opposite orders.
        InsertCalPnt(open.m_calPntArray, 100, 5, 0);
        InsertCalPnt(open.m_calPntArray, 200, -5, 0);
        open.RefreshList();
        groundtest::ApplyDialogStep(open, L"column 682 2");
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"200|-5.000", L"100|5.000"}));
        const auto marked = [&](int column) {
            HDITEM item{};
            item.mask = HDI_FORMAT | HDI_IMAGE;
            open.m_list.GetHeaderCtrl()->GetItem(column, &item);
            // The item starts zeroed, so image 0 alone would also match a column without an image;
            // the format flag tells the two apart.
            return (item.fmt & HDF_IMAGE) != 0 && item.iImage == 0;
        };
        EXPECT_TRUE(marked(2));
        EXPECT_FALSE(marked(1));
        groundtest::ApplyDialogStep(open, L"column 682 1");
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"100|5.000", L"200|-5.000"}));
        EXPECT_TRUE(marked(1));
        EXPECT_FALSE(marked(2));
    });
}

TEST_F(PavementElevDlgTest, AnOffsetIsAddedOncePerDistinctStake) {
    RunDialog([&](PeDlg& open) {
        InsertCalPnt(open.m_calPntArray, 100, 0, 0);
        InsertCalPnt(open.m_calPntArray, 100, 5, 0);
        InsertCalPnt(open.m_calPntArray, 200, 0, 0);
        open.RefreshList();
        // Index -1 addresses all rows, so nothing is selected when the offset is added and the
        // stakes of the whole list take part.
        open.m_list.SetItemState(-1, 0, LVIS_SELECTED);
        groundtest::ApplyDialogStep(open, step::Set(PeDlg::IDC_PE_OFFSET, L"5"));
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_ADD_OFFSET));
        EXPECT_EQ(open.m_calPntArray.GetSize(), 4) << "only 200 had none at 5";
        // Now both stakes have a point at 5, so the same click adds nothing. Before, the three
        // points became four: (100, 5) existed and (200, 5) was new.
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_ADD_OFFSET));
        EXPECT_EQ(open.m_calPntArray.GetSize(), 4);
    });
}

TEST_F(PavementElevDlgTest, DeletingRowsRemovesExactlyTheSelectedPoints) {
    // Answers the context menu opened below with its delete command.
    Script(L"menu 477\n");
    RunDialog([&](PeDlg& open) {
        for (double stake : {100.0, 200.0, 300.0})
            InsertCalPnt(open.m_calPntArray, stake, 0, 0);
        open.RefreshList();
        TypeRow(open, L"350", nullptr); // an incomplete row, last
        open.m_list.SetItemState(-1, 0, LVIS_SELECTED);
        open.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // Row 3 is the incomplete one. The array holds three points, 0 to 2, so this row has no
        // entry there and must still be removed along with the point at 200.
        open.m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        open.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(open.m_list.GetSafeHwnd()), 0);
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"100|0.000", L"300|0.000"}));
    });
}

TEST_F(PavementElevDlgTest, AStakeFileReplacesThePointsAndNamesItsBadLines) {
    // Holds a comment line, two stakes out of order and one line that is no stake. The stakes get
    // offset 0 and are listed in order, while the comment line causes no complaint.
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"// stakes\r\n200\r\nX9\r\n100\r\n");
    Script(L"file T:\\Prj\\R1.sl\nok\n");
    RunDialog([&](PeDlg& open) {
        // This point is in the list before the import and must be gone after it.
        InsertCalPnt(open.m_calPntArray, 50, 3, 0);
        open.RefreshList();
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_IMPORT));
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"100|0.000", L"200|0.000"}));
    });
    EXPECT_EQ(groundtest::TimesTold(L"X9"), 1);
}

TEST_F(PavementElevDlgTest, APointPickedTwiceIsListedOnce) {
    const std::wstring at = std::to_wstring(kPeX0 + 100) + L"," + std::to_wstring(kPeY0 + 4) + L"\n";
    // The same point twice, then an empty line that ends the picking.
    Script(at + at + L"\n");
    RunDialog([&](PeDlg& open) {
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_PICK));
        EXPECT_EQ(Rows(open), std::vector<std::wstring>{L"100|-4.000"}) << "left of the road is negative";
    });
}

// R2 runs beside R1, 150 north of it.
class FindRoadCentreLineTest : public PavementElevDlgTest {
protected:
    void SetUp() override {
        PavementElevDlgTest::SetUp();
        auto* line = new AcDbLine(AcGePoint3d(kPeX0, kPeY0 + 150, 0), AcGePoint3d(kPeX0 + 400, kPeY0 + 150, 0));
        line->setLayer(L"AXIS");
        ASSERT_EQ(KV::Append(line, m_r2), Acad::eOk);
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(m_r2, L"R2", L"路2", 0, 400, 1, false));
    }
    // Tells the tests which of the two roads a found piece belongs to.
    AcDbObjectId m_r2;
};

// The reach is 100. A point 60 north of R1 is 90 from R2, so both are in reach and the code
// decides. At 140 north R1 is too far, and the near R2 must not be returned in its place. "R" is
// merely the start of both codes and must match neither.
TEST_F(FindRoadCentreLineTest, FindsTheNearestPieceOfTheNamedRoadOnly) {
    const struct {
        const char* name;
        double dx, dy;
        const wchar_t* code;
        bool found;
        double nearestY;
    } rows[] = {
        {"near R1", 100, 4, L"R1", true, 0},
        {"near R2", 100, 146, L"R2", true, 150},
        {"both in reach, R1 asked", 100, 60, L"R1", true, 0},
        {"both in reach, R2 asked", 100, 60, L"R2", true, 150},
        {"only R2 in reach, R1 asked", 100, 140, L"R1", false, 0},
        {"no line in reach", 1000, 4, L"R1", false, 0},
        {"a code no line has", 100, 4, L"R", false, 0},
    };
    // Taken before the searches, so that each row can check that the view is unchanged afterwards.
    AcGePoint2d viewLow, viewHigh;
    Tarvel::getViewExtents(viewLow, viewHigh);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AcGePoint3d nearest;
        AcDbObjectId piece;
        const int found =
            FindRoadCentreLine(AcGePoint3d(kPeX0 + row.dx, kPeY0 + row.dy, 0), row.code, 100, nearest, piece);
        EXPECT_EQ(found >= 0, row.found);
        if (row.found) {
            // Of the rows that are found, those for R2 expect y 150 and those for R1 expect 0, so
            // a positive value stands for R2.
            EXPECT_EQ(piece == m_r2, row.nearestY > 0);
            EXPECT_TRUE(nearest.isEqualTo(AcGePoint3d(kPeX0 + row.dx, kPeY0 + row.nearestY, 0)));
        }
        AcGePoint2d low, high;
        Tarvel::getViewExtents(low, high);
        EXPECT_TRUE(low.isEqualTo(viewLow) && high.isEqualTo(viewHigh)) << "the view is given back";
    }
}

TEST_F(FindRoadCentreLineTest, APickBesideAnotherRoadIsRefusedAndThePickingGoesOn) {
    const auto at = [](double dx, double dy) {
        return std::to_wstring(kPeX0 + dx) + L"," + std::to_wstring(kPeY0 + dy) + L"\n";
    };
    // The first pick is 140 from R1 and 10 from R2 and is refused. The second is 60 south of R1
    // and is taken, which shows that the refusal did not end the command; the empty line does.
    Script(at(100, 140) + at(200, -60) + L"\n");
    RunDialog([&](PeDlg& open) {
        groundtest::ApplyDialogStep(open, step::Click(PeDlg::IDC_PE_PICK));
        EXPECT_EQ(Rows(open), std::vector<std::wstring>{L"200|60.000"}) << "right of the road is positive";
    });
    int told = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told += line.find(L"该点附近没有道路中心线,请继续选择!") != std::wstring::npos ? 1 : 0;
    EXPECT_EQ(told, 1);
}

} // namespace

TEST_F(PavementElevDlgTest, TheGridStaysOnItsGroupBoxWhenTheDialogMoves) {
    RunDialog([&](PeDlg& open) {
        CRect box;
        open.GetDlgItem(PeDlg::IDC_PE_FILES)->GetWindowRect(&box);
        open.ScreenToClient(&box);
        // The grid's place in client coordinates: 5 inside the group box at the left, right and
        // bottom, and 15 at the top.
        const CRect inside(box.left + 5, box.top + 15, box.right - 5, box.bottom - 5);
        // Puts the grid in a wrong place first, so the check passes only if moving the dialog lays
        // it out again.
        open.m_grid.MoveWindow(0, 0, 10, 10);
        CRect window;
        open.GetWindowRect(&window);
        // SWP_NOSIZE keeps the size, so the new layout has to come from the move alone.
        open.SetWindowPos(nullptr, window.left + 40, window.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CRect grid;
        open.m_grid.GetWindowRect(&grid);
        open.ScreenToClient(&grid);
        EXPECT_EQ(grid, inside);
    });
}

TEST_F(PavementElevDlgTest, TheListsMenuComesFromTheDialogsMenuResource) {
    Script(L"menu 475\n");
    RunDialog([&](PeDlg& open) {
        open.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(open.m_list.GetSafeHwnd()), 0);
        EXPECT_EQ(open.m_list.GetItemCount(), 1) << "添加 opens a new row";
    });
    std::wstring shown;
    // Keeps the last menu line of the transcript; if no menu was shown the string stays empty and
    // both checks below fail.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[menu]", 0) == 0) shown = line;
    EXPECT_NE(shown.find(L"添加"), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_NE(shown.find(L"删除"), std::wstring::npos) << platform::WideToUtf8(shown);
}
