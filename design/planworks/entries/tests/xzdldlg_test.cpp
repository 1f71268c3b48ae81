// The line-to-road dialog through the UI driver: a staked road without a
// section file starting with one segment of "单块板路" and its .hdm path in
// the project, a segment made a transition, the stake menu of pieces
// without stakes, the checks that name the faulty segment, and a conversion
// that writes the section file, the stake-code row and starts the update,
// or, when broken off, none of them; "倒角设置..." opening the kerb radius
// settings.
#include "planworks/entries/xzdldlg.h"

#include "plantest.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/junctiontools/kerbsetdlg.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/projmanager.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ui/driver.h"
#include "ui/menu.h"

#include <filesystem>
#include <string>

namespace {

using plantest::P;
namespace step = suitetest::step;

// Runs the line-to-road dialog modally on a small drawn road and checks its state, its messages
// and what it leaves in the project. A test fills the dialog's pieces, ids and staked flag before
// DoModal, through StakedRoad or by hand. Then either an onOpen callback works on the live dialog
// and closes it with EndDialog, or the steps given to Script operate it from outside. The
// installed driver, the road table, K1.hdm and the queue of pending updates are shared state, so
// SetUp and TearDown bracket them.
class XzdlDialogTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        ui::SetDriver(&m_driver);
        InstallBkTemplates();
        // Taken as a baseline because the queue belongs to CDynUpdate, not to this fixture; tests
        // compare against it instead of against zero.
        m_pending = CDynUpdate::PendingCount();
    }
    void TearDown() override {
        // Runs the queue until nothing is left, so that an update started by one test does not
        // stay pending for the next.
        while (CDynUpdate::RunPending()) {
        }
        // The driver is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        ui::SetDriver(nullptr);
        PlanBoxTest::TearDown();
    }
    // Road K1 staked 0-200 in two pieces, handed to the dialog in order.
    void StakedRoad(CXZDLDlg& dialog) {
        CStringArray rows;
        // The row is the stake code followed by the road name. The old name lets a test tell a row
        // the conversion rewrote from one it left alone.
        rows.Add(L"K1");
        rows.Add(L"旧路");
        WriteRoads(rows);
        AcDbObjectIdArray ids;
        ids.append(StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1"));
        ids.append(StakedAxis(P(100, 0), P(200, 0), 100, 200, L"K1"));
        // Fills the dialog's pieces from the ids; the dialog gets both, and they have to describe
        // the same entities.
        ASSERT_TRUE(CRoadStake::SortSptEntEptArr(ids, dialog.m_pieces, true, false, true));
        dialog.m_ids = ids;
        dialog.m_bStaked = true;
    }
    static std::wstring RoadName() {
        CString name;
        DL::GetRoadName(L"K1", name);
        return name.GetString();
    }
    static std::wstring Cell(const CListCtrl& list, int row, int column) {
        return list.GetItemText(row, column).GetString();
    }
    static bool Exists(const wchar_t* path) { return std::filesystem::exists(suitetest::Native(path)); }
    suitetest::OnOpenDriver<CXZDLDlg> m_driver;
    int m_pending = 0;
};

TEST_F(XzdlDialogTest, AStakedRoadWithoutSectionFileStartsWithOneSegmentOfTheOneBoardTemplate) {
    CXZDLDlg dialog;
    StakedRoad(dialog);
    // Set inside the callback and checked after DoModal; otherwise the expectations in the
    // callback could be skipped without a failure.
    bool seen = false;
    m_driver.onOpen = [&](CXZDLDlg& open) {
        seen = true;
        ASSERT_EQ(open.m_segments.GetSize(), 1);
        EXPECT_EQ(open.m_segments[0].m_nLayoutType, kOneBoardSes);
        EXPECT_FALSE(open.m_segments[0].m_bTransition);
        EXPECT_EQ(std::wstring(open.m_strSectionPath.GetString()), L"T:\\Prj\\K1.hdm");
        EXPECT_EQ(std::wstring(open.m_strStakeCode.GetString()), L"K1");
        ASSERT_EQ(open.m_stakeList.GetItemCount(), 1);
        EXPECT_EQ(Cell(open.m_stakeList, 0, 2), L"否");
        EXPECT_EQ(open.m_formBox.GetCurSel(), kOneBoardSes);
        EXPECT_GT(open.m_boardList.GetItemCount(), 0);

        // Column 2 takes 是 or 否 and refuses other words. K9+999 is 9999, far past the road's end
        // at 200. Both refusals return false, and the row stays usable for the edit that follows.
        EXPECT_FALSE(open.OnStakeCellEdited(0, 2, L"也许"));
        EXPECT_FALSE(open.OnStakeCellEdited(0, 1, L"K9+999")) << "a stake beyond the road";
        // Making the segment a transition has several effects at once: the widening column gets
        // 线性, both board arrays are emptied, and the board list is cleared and disabled.
        ASSERT_TRUE(open.OnStakeCellEdited(0, 2, L"是"));
        EXPECT_EQ(Cell(open.m_stakeList, 0, 3), L"线性");
        EXPECT_TRUE(open.m_segments[0].m_bTransition);
        EXPECT_EQ(open.m_segments[0].m_leftBks.GetSize(), 0);
        EXPECT_EQ(open.m_segments[0].m_rightBks.GetSize(), 0);
        EXPECT_EQ(open.m_boardList.GetItemCount(), 0);
        EXPECT_FALSE(open.GetDlgItem(CXZDLDlg::IDC_BOARD_LIST)->IsWindowEnabled());
        ASSERT_TRUE(open.OnStakeCellEdited(0, 3, L"高次抛物线"));
        EXPECT_EQ(open.m_segments[0].m_eBroadenType, CRdSesData::kParabolaBroaden);
        int faulty = -1;
        // With one segment, index 0 is both the first and the last, and neither may be a
        // transition, so the check names 0.
        EXPECT_FALSE(open.CheckSegments(faulty)) << "the only segment a transition";
        EXPECT_EQ(faulty, 0);
        EXPECT_EQ(plantest::LastMessageBox().find(L"首尾桩号段不能是渐变段!") != std::wstring::npos, true)
            << plantest::LastMessageBox();
        open.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
}

TEST_F(XzdlDialogTest, PiecesWithoutStakesGreyTheWholeStakeMenuAndTheSectionFile) {
    CXZDLDlg dialog;
    const AcDbObjectId line = Line(P(0, 0), P(100, 0), L"Axis");
    SptIdEpt piece;
    piece.id = line;
    // The id has to be set first, since GetPt works from the piece's own entity.
    ASSERT_TRUE(piece.GetPt());
    dialog.m_pieces.Add(piece);
    dialog.m_ids.append(line);
    dialog.m_bStaked = false;
    bool seen = false;
    m_driver.onOpen = [&](CXZDLDlg& open) {
        seen = true;
        EXPECT_EQ(open.m_segments.GetSize(), 0);
        EXPECT_TRUE(open.m_strSectionPath.IsEmpty());
        for (UINT id : {CXZDLDlg::IDC_SAVE_HDM, CXZDLDlg::IDC_SECTION_PATH, CXZDLDlg::IDC_LINKED_UPDATE,
                        CXZDLDlg::IDC_UPDATE_SET})
            EXPECT_FALSE(open.GetDlgItem(id)->IsWindowEnabled()) << id;
        CMenu menu;
        menu.CreatePopupMenu();
        // The menu is filled by a range of ids, so the commands checked below are in it only while
        // they lie between ID_ROW_NEW and ID_SET_STANDARD.
        for (UINT id = CXZDLDlg::ID_ROW_NEW; id <= CXZDLDlg::ID_SET_STANDARD; ++id)
            menu.AppendMenu(MF_STRING, id, L"x");
        open.GrayStakeMenuItems(&menu);
        for (UINT id : {CXZDLDlg::ID_ROW_NEW, CXZDLDlg::ID_ROW_INSERT, CXZDLDlg::ID_ROW_DELETE,
                        CXZDLDlg::ID_COPY_SECTION, CXZDLDlg::ID_PASTE_SECTION, CXZDLDlg::ID_SAME_STANDARD,
                        CXZDLDlg::ID_SET_STANDARD, CXZDLDlg::ID_ROW_CLEAR})
            EXPECT_NE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
        int faulty = -1;
        EXPECT_TRUE(open.CheckSegments(faulty)) << "no stakes: nothing to check";
        // Sends the command directly, past the grey menu item: the handler itself must add no
        // segment when the pieces have no stakes.
        open.OnStakeCommand(CXZDLDlg::ID_ROW_NEW);
        EXPECT_EQ(open.m_segments.GetSize(), 0);
        open.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
}

TEST_F(XzdlDialogTest, SegmentChecksNameTheFaultySegment) {
    CXZDLDlg dialog;
    StakedRoad(dialog);
    m_driver.onOpen = [&](CXZDLDlg& open) {
        // A copy, because the loop empties m_segments for each row and builds both segments from
        // this one, changing only the stakes.
        const CXzdlSegment first = open.m_segments[0];
        const struct {
            double a0, a1, b0, b1;
            const wchar_t* message; // none: the segments pass
            int faulty;
        } rows[] = {
            {0, 100, 100, 200, nullptr, -1},
            {0, 100, 100.0002, 200, L"桩号段不连续,请修改.", 0},
            {0, 100, 99, 200, L"所有桩号段的起止桩号不能有交叉!", 1},
            {0, 100, 100, 250, L"所有桩号段的起止桩号都应在最大最小桩号范围之内!", 1},
            {0, 100, 150, 120, L"桩号段的起始桩号应 < 终止桩号!", 1},
        };
        for (const auto& row : rows) {
            open.m_segments.RemoveAll();
            CXzdlSegment a = first, b = first;
            a.m_dStartStake = row.a0;
            a.m_dEndStake = row.a1;
            b.m_dStartStake = row.b0;
            b.m_dEndStake = row.b1;
            open.m_segments.Add(a);
            open.m_segments.Add(b);
            int faulty = -1;
            EXPECT_EQ(open.CheckSegments(faulty), row.message == nullptr) << row.b0;
            // A passing row shows no new message, so the faulty index and the message text are
            // compared only for rows that fail.
            if (row.message == nullptr) continue;
            EXPECT_EQ(faulty, row.faulty) << row.message;
            EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos) << plantest::LastMessageBox();
        }
        open.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
}

TEST_F(XzdlDialogTest, AConversionWritesTheSectionFileTheRowAndStartsTheUpdate) {
    CXZDLDlg dialog;
    StakedRoad(dialog);
    // The name is typed with a space inside; the road table must end up with 新路, without it.
    Script(step::Lines({step::Set(CXZDLDlg::IDC_ROAD_NAME, L"新 路"), step::Click(CXZDLDlg::IDC_CONVERT)}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(RoadName(), L"新路");
    EXPECT_GT(EdgeCount(), 0u);
    HDM::CHdmDataFile file;
    ASSERT_TRUE(file.ReadSesFile(L"T:\\Prj\\K1.hdm", nullptr));
    // The one segment from 0 to 200 gives two sections in the file.
    EXPECT_EQ(file.m_SesArr.GetSize(), 2);
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
    EXPECT_EQ(dialog.m_update.GetDataType(), CDynUpdate::eXianZhuanDaoLu);
}

TEST_F(XzdlDialogTest, ABrokenOffConversionWritesNoFileNoRowAndStartsNoUpdate) {
    CXZDLDlg dialog;
    StakedRoad(dialog);
    // Counts entities of every kind, so anything left behind by the broken-off conversion shows
    // up, not only road edges.
    const size_t before = suitetest::Entities(Db(), suitetest::EntityFilter()).size();
    Script(step::Lines({step::Click(CXZDLDlg::IDC_CONVERT), L"<break:2>"}));
    dialog.DoModal();
    EXPECT_EQ(EdgeCount(), 0u);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter()).size(), before);
    EXPECT_FALSE(Exists(L"T:\\Prj\\K1.hdm"));
    // Still the name StakedRoad wrote, so the row was not touched.
    EXPECT_EQ(RoadName(), L"旧路");
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
}

TEST_F(XzdlDialogTest, TheFilletSettingsButtonOpensTheKerbRadiusSettings) {
    CXZDLDlg dialog;
    StakedRoad(dialog);
    // The steps cross two dialogs: the radius and IDOK go to the settings dialog opened by
    // IDC_FILLET_SET, and IDC_CLOSE then ends the outer one, which returns IDCANCEL.
    Script(step::Lines({step::Check(CXZDLDlg::IDC_CROSSING), step::Click(CXZDLDlg::IDC_FILLET_SET),
                        step::Set(planworks::CRdSetDlg::IDC_RD_CENTRE_BACK, L"3"), step::Click(IDOK),
                        step::Click(CXZDLDlg::IDC_CLOSE)}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    resbuf* back = nullptr;
    // The confirmed value is read back from a Lisp variable, so it outlasts the cancelled outer
    // dialog. acedGetSym allocates the result buffer, and the caller releases it with acutRelRb.
    ASSERT_EQ(acedGetSym(L"centergreenbacklength", &back), RTNORM);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->restype, RTREAL);
    EXPECT_DOUBLE_EQ(back->resval.rreal, 3) << "the settings confirmed in their own dialog";
    acutRelRb(back);
    EXPECT_EQ(suitetest::CommandLineText().find(L"此功能尚未提供"), std::wstring::npos);
}

} // namespace
