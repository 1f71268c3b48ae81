// The stake list generation dialog through the UI driver: options whose
// source yields nothing, curve features from an intersection-point file, the
// only-hand-added option, the interval, the options kept between runs, and
// the stake list saved and loaded.
#include "routeplan/stakelists/stakefiledlg.h"
#include "routeplan/stakelists/stakelistlisp.h"

#include "stakelisttest.h"

#include "roadcore/model/stakedef.h"
#include "roadstore/projmanager.h"
#include "routeplan/tables/table.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using stakelisttest::ProjectTest;

constexpr double kStakeTol = 1e-6;
using ge::kPi;

// The dialog with what a user sees when it closes.
class Probe : public CStakeFileDlg {
public:
    std::map<UINT, std::wstring> tips;
    std::map<UINT, bool> enabled;
    std::vector<double> stakes;

protected:
    // The controls are read before the base call ends the dialog: DoModal destroys the window on
    // its way out, and the tests look at the probe after that.
    void OnCancel() override {
        for (UINT id : {IDC_JK, IDC_CG, IDC_BGHN, IDC_BGS, IDC_BGZ, IDC_JCK, IDC_ZDDATA, IDC_HJD, IDC_PMDIM,
                        IDC_SQXJMZ, IDC_INTSTAKE, IDC_ADDONLY, IDC_OPEN, IDC_SAVE}) {
            // Declared inside the loop, so a control without a tip is recorded with an empty
            // string and not with the text of the one before it.
            CString text;
            if (CWnd* box = GetDlgItem(id)) {
                m_tips.GetText(text, box);
                enabled[id] = box->IsWindowEnabled() != FALSE;
            }
            tips[id] = text.GetString();
        }
        enabled[IDC_INTERVAL] = m_interval.IsWindowEnabled() != FALSE;
        for (int i = 0; i < m_stakeList.Count(); ++i)
            stakes.push_back(m_stakeList.GetAt(i));
        CStakeFileDlg::OnCancel();
    }
};

// The keys of the dialog data, in the order Store and Stored use. Tests index by it: 7 is the
// curve option, 11 the hand-added one and 12 the interval, which holds a number rather than 0 or
// 1.
const wchar_t* const kNames[] = {L"m_bIsUseIntStake", L"m_bIsUseBgz", L"m_bIsUseCg",     L"m_bIsUseJk",
                                 L"m_bIsUseBgs",      L"m_bIsUseJck", L"m_bIsUseZdData", L"m_bIsUseHjd",
                                 L"m_bIsUseBghn",     L"m_bIsSqxjmz", L"m_bIsUsePmdim",  L"m_bIsAddOnly",
                                 L"m_nInterGerStake"};

class StakeFileDlgTest : public ProjectTest {
protected:
    // Stores the options (values in the stored order) as a closed run would.
    static void Store(const std::vector<int>& values) {
        // An object that is never shown is enough to reach the dialog data store.
        CStakeFileDlg keeper;
        // The list may be shorter than kNames, which leaves the later options as they were, but
        // must not be longer.
        for (size_t i = 0; i < values.size(); ++i) {
            CString text;
            text.Format(L"%d", values[i]);
            keeper.SetDialogData(kNames[i], text);
        }
    }
    static std::vector<int> Stored() {
        CStakeFileDlg keeper;
        std::vector<int> values;
        for (const wchar_t* name : kNames) {
            CString text;
            // -99 stands for a name with no stored value, so that it cannot be taken for an option
            // that is off.
            values.push_back(keeper.GetDialogData(name, text)
                                 ? static_cast<int>(std::wcstol(text.GetString(), nullptr, 10))
                                 : -99);
        }
        return values;
    }
    void Run(Probe& dialog, const std::wstring& steps) {
        // Button 2 is IDCANCEL. It comes last so that the modal loop ends once the test's own
        // steps are done, and closing this way is what fills the probe.
        Script(steps.empty() ? L"click 2" : steps + L"\nclick 2");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // An intersection-point file of R1: a straight north from stake 0, one
    // curve of spiral 150, arc R 300 and spiral 150 turning east, a straight.
    static void WriteAlignment() {
        // Points are given northing first, then easting: the corner lies 600 north of the start
        // and the end 1000 east of the corner, a right-angle turn.
        suitetest::WriteText(L"T:\\P\\R1.tjd", L"VORL71&R1\r\n-1 3000000 500000 0\r\n"
                                               L"1 3000600 500000 100000000 150 300 150 100000000\r\n"
                                               L"-2 3000600 501000\r\n");
    }
};

TEST_F(StakeFileDlgTest, WithoutRoadOrFilesEveryOptionButWholeStakesTurnsOffAndSaysWhy) {
    m_checkMessageBoxes = false;
    // Hand-added-only stays 0, since it would disable the options under test.
    Store({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 20});
    Probe dialog;
    Run(dialog, L"");
    const std::map<UINT, std::wstring> expected = {
        {CStakeFileDlg::IDC_BGHN, L"没有横断自然标高文件，不能计算横断自然标高桩号。\n请选择文件。"},
        {CStakeFileDlg::IDC_BGS, L"没有纵断设计标高文件，不能计算竖曲线特征桩。\n请选择文件。"},
        {CStakeFileDlg::IDC_BGZ, L"没有纵断自然标高文件，不能计算纵断自然标高桩号。\n请选择文件。"},
        {CStakeFileDlg::IDC_CG, L"没有超高文件，不能计算超高特征桩。\n请选择文件。"},
        {CStakeFileDlg::IDC_JK, L"没有加宽文件，不能计算加宽特征桩。\n请选择文件。"},
        {CStakeFileDlg::IDC_JCK, L"没有搜索到交叉口。"},
        {CStakeFileDlg::IDC_ZDDATA, L"没有纵断综合文件，不能计算纵断综合文件桩号。\n请选择文件。"},
        {CStakeFileDlg::IDC_HJD,
         L"图中没有道路中心线，且没有Tarvel交点文件，不能计算平曲线特征桩。\n请选择文件。"},
        {CStakeFileDlg::IDC_PMDIM, L"图中没有道路或者没有标注桩号，不能计算平面标注桩。"},
        {CStakeFileDlg::IDC_INTSTAKE, L""},
        {CStakeFileDlg::IDC_OPEN, L"打开桩号文件"},
        {CStakeFileDlg::IDC_SAVE, L"保存桩号文件"},
    };
    for (const auto& [id, tip] : expected)
        EXPECT_EQ(dialog.tips[id], tip) << id;
    // No band settings give no densification interval: that option stays on.
    EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 20}));
    // Whole stakes is still on, yet lists nothing: with no source read, the working range keeps
    // its initial start above its end.
    EXPECT_TRUE(dialog.stakes.empty());
}

TEST_F(StakeFileDlgTest, CurveFeaturesComeFromTheIntersectionPointFileWithoutTheRoad) {
    WriteAlignment();
    // Just m_bIsUseHjd is on, so the listed stakes are curve features and the ends of the range.
    Store({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 20});
    Probe dialog;
    Run(dialog, L"");
    ASSERT_GE(dialog.m_qxArr.GetSize(), 1);
    // The main points of the curve laid out by the file's reader.
    std::vector<double> lengths;
    // Flattens the pieces of the curves into one run of lengths, in order along the road.
    for (INT_PTR i = 0; i < dialog.m_qxArr.GetSize(); ++i)
        for (INT_PTR j = 0; j < dialog.m_qxArr[i].m_qxdyArr.GetSize(); ++j)
            lengths.push_back(dialog.m_qxArr[i].m_qxdyArr[j].L);
    ASSERT_GE(lengths.size(), 4u);
    // Running sums turn piece lengths into stakes: straight, spiral, arc, spiral. By the geometry
    // of this file they come to about 261.7, 336.7, 733.0 and 808.0.
    const double zh = lengths[0], hy = zh + lengths[1], yh = hy + lengths[2], hz = yh + lengths[3];
    double end = 0;
    for (double l : lengths)
        end += l;
    std::vector<double> expected = {0, zh, hy, hy + lengths[2] / 2, yh, hz, end};
    std::sort(expected.begin(), expected.end());
    // The list is expected to hold a stake once even where two features coincide; unique() drops
    // just neighbouring equals, hence the sort before it.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    ASSERT_EQ(dialog.stakes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(dialog.stakes[i], expected[i], kStakeTol) << i;
    // The file gives the spirals' parameter A = 150: length A² / R = 75.
    EXPECT_NEAR(lengths[1], 75, kStakeTol);
    EXPECT_NEAR(lengths[3], 75, kStakeTol);
}

TEST_F(StakeFileDlgTest, CurveFeaturesOfTheRoadInTheDrawingComeWithTheRangesEnds) {
    // R1 in the drawing: a straight from a0 to a200 and an arc of 100 after it.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    // The drawing may already have the layer, and a second record of the same name could not be
    // added.
    if (!layers->has(L"Axis")) {
        auto* axis = new AcDbLayerTableRecord;
        axis->setName(L"Axis");
        layers->add(axis);
        axis->close();
    }
    layers->close();
    const double e = 500000.0, n = 3000000.0, r = 300.0;
    auto* line = new AcDbLine(AcGePoint3d(e, n, 0), AcGePoint3d(e, n + 200, 0));
    line->setLayer(L"Axis");
    ASSERT_EQ(AppendToModelSpace(line), Acad::eOk);
    // The id is taken while the line is still open; after close() the pointer must not be used,
    // and the stake definition is written by id.
    const AcDbObjectId lineId = line->objectId();
    line->close();
    // Turning right from north: centre east of the line's end.
    auto* arc = new AcDbArc(AcGePoint3d(e + r, n + 200, 0), r, kPi - 100.0 / r, kPi);
    // The arc spans 100 / 300 = 1/3 radian, so it is 100 long. Its end angle, pi, is the point
    // where the line stops, so the road runs along it against the arc's own counter-clockwise
    // direction.
    arc->setLayer(L"Axis");
    ASSERT_EQ(AppendToModelSpace(arc), Acad::eOk);
    const AcDbObjectId arcId = arc->objectId();
    arc->close();
    // The two ranges meet at 200 and match the lengths drawn, 200 and 100; the arc's middle is
    // then listed at 250.
    ASSERT_TRUE(DL::WriteStakeDef(lineId, L"R1", L"主线", 0, 200, 0, false));
    ASSERT_TRUE(DL::WriteStakeDef(arcId, L"R1", L"主线", 200, 300, 0, false));
    // The intersection-point file is not looked at when the drawing has the road.
    WriteAlignment();
    Store({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 20});
    Probe dialog;
    Run(dialog, L"");
    // The road's start, arc start, middle and end, then the working range's
    // end, which the intersection-point file widened.
    const std::vector<double> expected = {0, 200, 250, 300, dialog.m_dEndStake};
    ASSERT_EQ(dialog.stakes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(dialog.stakes[i], expected[i], kStakeTol) << i;
    // Shows that the file really widened the range. It adds no curve points here, but without its
    // longer end the last expected stake would fall together with the 300 before it.
    EXPECT_GT(dialog.m_dEndStake, 300);
}

TEST_F(StakeFileDlgTest, OnlyHandAddedStakesDisableTheOtherOptionsAlsoAfterReopening) {
    WriteAlignment();
    Store({1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 20});
    // The second run starts from what the first one stored on closing, so the disabled state must
    // come from the loaded option as well as from a click.
    for (int run = 0; run < 2; ++run) {
        Probe dialog;
        Run(dialog, L"");
        EXPECT_TRUE(dialog.stakes.empty());
        EXPECT_TRUE(dialog.enabled[CStakeFileDlg::IDC_ADDONLY]);
        for (UINT id : {CStakeFileDlg::IDC_HJD, CStakeFileDlg::IDC_INTSTAKE, CStakeFileDlg::IDC_CG,
                        CStakeFileDlg::IDC_INTERVAL})
            EXPECT_FALSE(dialog.enabled[id]) << id << " run " << run;
    }
    // Turned off, the other boxes come back and the list is built again.
    Probe dialog;
    // The option was stored as on, so this one click turns it off.
    Run(dialog, step::Click(CStakeFileDlg::IDC_ADDONLY));
    EXPECT_TRUE(dialog.enabled[CStakeFileDlg::IDC_HJD]);
    EXPECT_FALSE(dialog.stakes.empty());
    EXPECT_EQ(Stored()[11], 0);
}

TEST_F(StakeFileDlgTest, AnIntervalOutsideItsRangeStillEndsTheRebuild) {
    // A straight of 30 m gives the working range; its ends are always listed.
    suitetest::WriteText(L"T:\\P\\R1.tjd", L"VORL71&R1\r\n-1 3000000 500000 0\r\n-2 3000030 500000\r\n");
    // Whole stakes is the one option on, so the list size depends on the interval alone.
    Store({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250});
    const struct {
        const wchar_t* typed;
        // What is stored after typing: values are held to 1..100000, so 0 and -5 become 1 and
        // 200000 becomes 100000.
        int kept;
    } rows[] = {{L"250", 250}, {L"0", 1}, {L"-5", 1}, {L"200000", 100000}};
    for (const auto& r : rows) {
        Probe dialog;
        // The typed text takes effect through the button, which is why a click follows the entry.
        Run(dialog, step::Set(CStakeFileDlg::IDC_INTERVAL, r.typed) + L"\n" +
                        step::Click(CStakeFileDlg::IDC_SETINTERVAL));
        EXPECT_EQ(Stored()[12], r.kept) << r.typed;
        ASSERT_FALSE(dialog.stakes.empty()) << r.typed;
        EXPECT_EQ(dialog.stakes.front(), 0) << r.typed;
        // Over 0 to 30 an interval of 1 gives 31 stakes; 250 or 100000 steps past the end at once
        // and leaves the two ends.
        EXPECT_EQ(dialog.stakes.size(), r.kept == 1 ? 31u : 2u) << r.typed;
    }
}

// Browses a file for a kind as soon as the dialog is up, noting the list
// before and after.
class BrowseProbe : public Probe {
public:
    int kind = kBgz;
    std::vector<double> before, after;

protected:
    BOOL OnInitDialog() override {
        // Has to run first: the grid items are null until the dialog has been set up.
        const BOOL result = Probe::OnInitDialog();
        for (int i = 0; i < m_stakeList.Count(); ++i)
            before.push_back(m_stakeList.GetAt(i));
        // Opens the file prompt while the dialog is still initialising, so the script's first line
        // must be the answer to it.
        m_items[kind]->PressButton();
        for (int i = 0; i < m_stakeList.Count(); ++i)
            after.push_back(m_stakeList.GetAt(i));
        return result;
    }
};

TEST_F(StakeFileDlgTest, ABrowsedFileChangesTheListOnlyAtTheNextOptionClick) {
    // A stake and its level a line; the first column is what ends up in the list.
    suitetest::WriteText(L"T:\\P\\g.Bgz", L"0 10.5\r\n15 11\r\n40 12.25\r\n");
    Store({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20});
    BrowseProbe dialog;
    // The file line answers the browse in OnInitDialog, and the click on the option then triggers
    // the rebuild that puts 0, 15 and 40 in the list.
    Script(step::Lines({L"file T:\\P\\g.Bgz", step::Click(CStakeFileDlg::IDC_BGZ), L"click 2"}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.before.empty());
    EXPECT_TRUE(dialog.after.empty());
    // The new path is taken over at once, although the list still waits for the click.
    EXPECT_EQ(dialog.m_paths[CStakeFileDlg::kBgz], CString(L"T:\\P\\g.Bgz"));
    EXPECT_EQ(dialog.stakes, (std::vector<double>{0, 15, 40}));
}

TEST_F(StakeFileDlgTest, TheListIsSavedLoadedAndRecordedOnceInTheIndex) {
    suitetest::WriteText(L"T:\\P\\in.sl", L"10\r\nabc\r\n20\r\n");
    Probe dialog;
    // Loads a list with one bad line, then saves it twice under different names, to tell the last
    // file saved from the one recorded in the index.
    Run(dialog, step::Lines({step::Click(CStakeFileDlg::IDC_OPEN), L"file T:\\P\\in.sl",
                             step::Click(CStakeFileDlg::IDC_SAVE), L"file T:\\P\\first.sl",
                             step::Click(CStakeFileDlg::IDC_SAVE)}) +
                    L"\n"
                    L"file T:\\P\\second.sl");
    EXPECT_EQ(dialog.stakes, (std::vector<double>{10, 20}));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\first.sl"), "10\r\n20\r\n");
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\second.sl"), "10\r\n20\r\n");
    EXPECT_EQ(dialog.m_strFile, CString(L"T:\\P\\second.sl"));
    CString recorded;
    // The index keeps the first file: saving again under another name does not replace an entry
    // that exists.
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eSl, L"R1", recorded, true));
    // Compared in lower case, so the case in which the path is recorded does not matter.
    EXPECT_EQ(recorded.MakeLower(), CString(L"t:\\p\\first.sl"));
    EXPECT_NE(Printed().find(L"1"), std::wstring::npos);
}

TEST_F(StakeFileDlgTest, AnEmptyListOrAFailedSaveWritesNothing) {
    m_checkMessageBoxes = false;
    {
        Probe dialog;
        // The ok answers the message box about the empty list; no file line follows, because
        // saving stops before a name is asked for.
        Run(dialog, step::Lines({step::Click(CStakeFileDlg::IDC_SAVE), L"ok"}));
        bool asked = false;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            asked = asked || line.find(L"桩号列表为空，不能保存文件！") != std::wstring::npos;
        EXPECT_TRUE(asked);
        EXPECT_TRUE(dialog.m_strFile.IsEmpty());
    }
    suitetest::WriteText(L"T:\\P\\in.sl", L"10\r\n");
    Probe dialog;
    Run(dialog, step::Lines({step::Click(CStakeFileDlg::IDC_OPEN), L"file T:\\P\\in.sl",
                             step::Click(CStakeFileDlg::IDC_SAVE), L"file T:\\P\\no folder\\R1.sl"}));
    // After a failed save m_strFile holds this message in place of a path, leading blank included,
    // so it cannot be used as a file name without a check.
    EXPECT_EQ(dialog.m_strFile, CString(L" 生成失败！"));
    // The index is left without an entry too, so it does not point to a file that was not written.
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eSl, L"R1"));
}

TEST_F(StakeFileDlgTest, TheLispFunctionRunsTheDialogAndReturnsNil) {
    // The function switches the resource handle for the dialog's lifetime; the comparison below
    // shows that it is put back on return.
    const HINSTANCE before = AfxGetResourceHandle();
    Script(L"click 2\n");
    EXPECT_EQ(routeplan::CreateStakeListFn(), RTNORM);
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

} // namespace
