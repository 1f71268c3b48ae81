// The wall elevation design's small dialogs answered through the UI driver:
// the start dialog's modes, the input files' checks, the save dialog's kind
// kept between runs and the new segment and result view dialogs.
#include "sectionwork/wallelev/filesavedlg.h"
#include "sectionwork/wallelev/limiandlgs.h"
#include "sectionwork/wallelev/modidlg.h"
#include "sectionwork/wallelev/predatadlg.h"
#include "sectionwork/wallelev/selleftrightdlg.h"

#include "roadobjects/dtqentity.h"
#include "roadstore/dtq.h"
#include "roadstore/stkcd.h"
#include "drafting/entcreate.h"
#include "testkit/dialogsteps.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "walldbtest.h"
#include "wallprojecttest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// A dialog whose opening a case looks at.
template <class Dialog> class OpenedDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Runs at the end of each opening, so a dialog object opened twice calls it twice and anything
    // it gathers must be cleared first. An empty function is skipped.
    std::function<void(OpenedDialog&)> onOpen;

protected:
    // The base class goes first, so the controls exist and hold their opening values when onOpen
    // reads them. Edits made in onOpen also come before the scripted answers of the modal loop.
    BOOL OnInitDialog() override {
        const BOOL result = Dialog::OnInitDialog();
        if (onOpen) onOpen(*this);
        return result;
    }
};

// Tests the control's own WS_VISIBLE bit. IsWindowVisible would also ask the parent, which is not
// yet on screen while OnInitDialog runs. A control that does not exist counts as not shown.
bool ControlShown(CWnd& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && (control->GetStyle() & WS_VISIBLE) != 0;
}

using WallElevDialogTest = walltest::WallRoadTest;

TEST_F(WallElevDialogTest, TheStartDialogAsksForTheFilesItsModeNeeds) {
    // This is the file of road K, which the row "mode 3 with the road's file" accepts without
    // typing a path. One character of content is enough for that.
    suitetest::WriteText(L"T:\\Prj\\K.dtqLM", L"x");
    using S = CSelLeftRightDlg;
    const struct {
        const char* name;
        int mode;
        // Lower-case "ok" and "cancel" press the dialog's own buttons, while "OK" answers the
        // message box. A row that provokes a message therefore needs "OK" and then "cancel", as
        // the dialog is still open.
        std::wstring steps;
        INT_PTR answer;
        // Compared only when the answer is IDOK; the cancelled rows carry 0 as a filler.
        int side;
        bool resultShown, jdShown;
        const wchar_t* message; // null: none
    } rows[] = {
        {"mode 1 without an index asks no file", 1, L"ok", IDOK, 0, false, false, nullptr},
        {"mode 1 on the right side", 1, step::Lines({step::Choose(S::IDC_SL_SIDE, L"右侧"), L"ok"}), IDOK, 1, false,
         false, nullptr},
        {"mode 3 with a missing file stays open", 3,
         step::Lines({step::Set(S::IDC_SL_RESULT, L"T:\\Prj\\none.dtqLM"), L"ok", L"OK", L"cancel"}), IDCANCEL, 0,
         true, false, L"挡土墙立面设计结果文件路径有误!请重新输入."},
        {"mode 3 with the road's file", 3, L"ok", IDOK, 0, true, false, nullptr},
        {"mode 2 shows both files", 2, step::Lines({step::Set(S::IDC_SL_RESULT, L"T:\\Prj\\no.dtqLM"), L"ok", L"OK",
                                                     L"cancel"}),
         IDCANCEL, 0, true, true, L"挡土墙立面设计结果文件路径有误!请重新输入."},
    };
    for (const auto& row : rows) {
        // The rows share one transcript. Without the reset, the message of an earlier row would
        // still be found by a later row that expects none.
        platform::Interaction::Instance().Reset();
        Script(row.steps);
        OpenedDialog<CSelLeftRightDlg> dialog;
        dialog.m_nMode = row.mode;
        dialog.m_strStakeCode = L"K";
        bool resultShown = false, jdShown = false;
        // The visibility is read while the dialog is open, since its windows are gone once DoModal
        // returns. The captured locals outlive that call.
        dialog.onOpen = [&](OpenedDialog<CSelLeftRightDlg>& d) {
            resultShown = ControlShown(d, S::IDC_SL_RESULT);
            jdShown = ControlShown(d, S::IDC_SL_JD);
        };
        EXPECT_EQ(dialog.DoModal(), row.answer) << row.name;
        EXPECT_EQ(resultShown, row.resultShown) << row.name;
        EXPECT_EQ(jdShown, row.jdShown) << row.name;
        if (row.answer == IDOK) {
            EXPECT_EQ(dialog.m_nSide, row.side) << row.name;
        }
        // With no message expected, the search is for the start of any message box entry, so an
        // unforeseen message fails the row as well.
        if (row.message != nullptr)
            EXPECT_TRUE(walltest::ShownInTranscript(row.message)) << row.name;
        else
            EXPECT_FALSE(walltest::ShownInTranscript(L"[msgbox")) << row.name;
    }
}

TEST_F(WallElevDialogTest, TheInputFilesDialogTellsTheFirstMissingRequiredFileAndHandsPathsBackTrimmed) {
    // The five files the dialog insists on. No .cg file is made, so the first row's superelevation
    // path really is missing and still has to pass.
    for (const wchar_t* file : {L"a.bghn", L"a.bgs", L"a.hdm", L"a.spd", L"a.mdb"})
        suitetest::WriteText(std::wstring(L"T:\\Prj\\") + file, L"x");
    using D = CDtqPreDataDlg;
    const struct {
        const char* name;
        std::wstring steps;
        INT_PTR answer;
        const wchar_t* message; // null: none
    } rows[] = {
        {"a missing superelevation file passes", step::Lines({step::Set(D::IDC_PD_CG, L"T:\\Prj\\none.cg"), L"ok"}),
         IDOK, nullptr},
        {"a blank design file is told before the missing slope file",
         step::Lines({step::Set(D::IDC_PD_BGS, L"   "), step::Set(D::IDC_PD_SPD, L"T:\\Prj\\none.spd"), L"ok", L"OK",
                      L"cancel"}),
         IDCANCEL, L"设计标高文件不存在!"},
        {"a missing size database", step::Lines({step::Set(D::IDC_PD_MDB, L"T:\\Prj\\none.mdb"), L"ok", L"OK", L"cancel"}),
         IDCANCEL, L"挡墙尺寸文件不存在!"},
        {"leading blanks pass", step::Lines({step::Set(D::IDC_PD_BGHN, L"  T:\\Prj\\a.bghn "), L"ok"}), IDOK, nullptr},
    };
    // Each row starts from five good paths and spoils or changes one or two of them through its
    // steps, so the outcome can be traced to those edits alone.
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        Script(row.steps);
        CDtqPreDataDlg dialog;
        dialog.m_strBghn = L"T:\\Prj\\a.bghn";
        dialog.m_strBgs = L"T:\\Prj\\a.bgs";
        dialog.m_strHdm = L"T:\\Prj\\a.hdm";
        dialog.m_strSpd = L"T:\\Prj\\a.spd";
        dialog.m_strMdb = L"T:\\Prj\\a.mdb";
        EXPECT_EQ(dialog.DoModal(), row.answer) << row.name;
        if (row.message != nullptr) {
            EXPECT_TRUE(walltest::ShownInTranscript(row.message)) << row.name;
            // This matters in the blank design file row, where the slope file is missing too: the
            // check must stop at the design file and not go on to a second message.
            EXPECT_FALSE(walltest::ShownInTranscript(L"边坡定义文件不存在!")) << row.name << ": only the first";
        } else {
            EXPECT_FALSE(walltest::ShownInTranscript(L"[msgbox")) << row.name;
            // In the last row the typed path has two blanks before it and one after it, and both
            // ends must come back trimmed. In the first row the path was not touched and must
            // return as given.
            EXPECT_EQ(dialog.m_strBghn, CString(L"T:\\Prj\\a.bghn")) << row.name;
        }
    }
}

TEST_F(WallElevDialogTest, TheInputFilesBrowseButtonPutsTheChosenFileInItsEdit) {
    for (const wchar_t* file : {L"a.bghn", L"a.bgs", L"a.hdm", L"a.spd", L"a.mdb", L"b.hdr"})
        suitetest::WriteText(std::wstring(L"T:\\Prj\\") + file, L"x");
    CDtqPreDataDlg dialog;
    // The five required paths are filled in so that "ok" is not held up by their checks. m_strHdr
    // is left alone, so its value after the run can only come from the browse button.
    dialog.m_strBghn = L"T:\\Prj\\a.bghn";
    dialog.m_strBgs = L"T:\\Prj\\a.bgs";
    dialog.m_strHdm = L"T:\\Prj\\a.hdm";
    dialog.m_strSpd = L"T:\\Prj\\a.spd";
    dialog.m_strMdb = L"T:\\Prj\\a.mdb";
    // The "file" step answers the file picker that the click opens, so it has to follow the click
    // directly and come before "ok".
    Script(step::Lines({step::Click(CDtqPreDataDlg::IDC_PD_BROWSE_HDR), L"file T:\\Prj\\b.hdr", L"ok"}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strHdr, CString(L"T:\\Prj\\b.hdr"));
}

TEST_F(WallElevDialogTest, TheSaveDialogKeepsTheKindChosenAndTheGivenOrBrowsedPath) {
    using F = CDtqFileSaveDlg;
    // The order of the rows is part of the test, because the kind chosen in one run is the opening
    // choice of the next. Row two stores 1, row three picks merge but cancels and so stores
    // nothing, and row four presses "ok" alone and still gets 1.
    const struct {
        const char* name;
        std::wstring steps;
        INT_PTR answer;
        // 0 merges, 1 saves this side only, and -1 is what a cancelled dialog reports.
        int saveType;
        const wchar_t* path;
    } rows[] = {
        {"first use merges", L"ok", IDOK, 0, L"T:\\Prj\\K.dtqLM"},
        {"this side only", step::Lines({step::Check(F::IDC_FS_ONESIDE), L"ok"}), IDOK, 1, L"T:\\Prj\\K.dtqLM"},
        {"cancelled after choosing merge", step::Lines({step::Check(F::IDC_FS_MERGE), L"cancel"}), IDCANCEL, -1,
         L"T:\\Prj\\K.dtqLM"},
        {"the kind stored before is chosen", L"ok", IDOK, 1, L"T:\\Prj\\K.dtqLM"},
        {"a typed name gets the extension", step::Lines({step::Click(F::IDC_FS_BROWSE), L"file T:\\Prj\\New", L"ok"}),
         IDOK, 1, L"T:\\Prj\\New.dtqLM"},
    };
    for (const auto& row : rows) {
        Script(row.steps);
        // A new dialog object for each row, so a kind that survives from row to row must be kept
        // outside the object.
        CDtqFileSaveDlg dialog(L"T:\\Prj\\K.dtqLM");
        EXPECT_EQ(dialog.DoModal(), row.answer) << row.name;
        EXPECT_EQ(dialog.m_nSaveType, row.saveType) << row.name;
        // After a cancel the save type is -1, for which the comparison with 0 would expect true,
        // so the question is put only to accepted runs.
        if (row.answer == IDOK) {
            EXPECT_EQ(dialog.IsSaveOneSide(), row.saveType != 0) << row.name;
        }
        // Checked after a cancel too: the path given to the constructor must still be there.
        EXPECT_EQ(dialog.GetFilePath(), CString(row.path)) << row.name;
    }
}

TEST_F(WallElevDialogTest, TheResultViewShowsEachSegmentInMetres) {
    OpenedDialog<CDtqLiMianSeeDlg> dialog;
    // Stakes are in metres but wall heights in millimetres, so 4000 has to be listed as 4.000
    // while 112.5 is listed as 112.500.
    Dtq::CLiMianData segment;
    segment.m_dSZh = 100;
    segment.m_dEZh = 112.5;
    segment.m_StartDtq.m_nType = Dtq::kYXS;
    segment.m_StartDtq.m_bFill = true;
    segment.m_StartDtq.m_size.h = 4000;
    segment.m_EndDtq.m_size.h = 3500;
    dialog.m_arrLiMian.Add(segment);
    // The same variable is changed and added a second time. The first row must still read YXS and
    // 填, so the array has to hold its own copy of the segment.
    segment.m_StartDtq.m_bFill = false;
    segment.m_StartDtq.m_nType = Dtq::kCustom;
    dialog.m_arrLiMian.Add(segment);
    std::vector<std::vector<std::wstring>> rows;
    // The list's texts are copied out here because the list control no longer exists after
    // DoModal.
    dialog.onOpen = [&](OpenedDialog<CDtqLiMianSeeDlg>& d) {
        for (int row = 0; row < d.List().GetItemCount(); ++row) {
            std::vector<std::wstring> texts;
            // Both ends of the range are included, which gives the eight texts compared below.
            for (int column = CDtqLiMianSeeDlg::kLsStart; column <= CDtqLiMianSeeDlg::kLsSlope; ++column)
                texts.emplace_back(d.List().GetItemText(row, column).GetString());
            rows.push_back(texts);
        }
    };
    Script(L"cancel");
    dialog.DoModal();
    using Texts = std::vector<std::wstring>;
    // The seventh text is the length worked out from the stakes, 112.5 − 100 = 12.500. The type
    // and the fill or cut word follow the start wall, the one that differs between the two
    // segments. The last column is blank for both.
    EXPECT_EQ(rows, (std::vector<Texts>{
                        Texts{L"100.000", L"112.500", L"YXS", L"填", L"4.000", L"3.500", L"12.500", L""},
                        Texts{L"100.000", L"112.500", L"Custom", L"挖", L"4.000", L"3.500", L"12.500", L""},
                    }));
}

class WallElevNewSegmentTest : public walldesigntest::WallDbTest {
protected:
    const CString m_mdb = L"T:\\Road\\Sys\\KvDtqSize.mdb";
    // Leaves exactly two user walls in the size database. A failed ASSERT returns from this helper
    // but not from the calling test, which therefore counts the names itself before going on.
    void TwoUserWalls() {
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(m_mdb), 1);
        // Empties the table first, so walls already in the database cannot shift the list
        // positions the test relies on.
        ASSERT_NE(db.ExecuteSQL(L"DELETE FROM [CustomSize]"), 0);
        ASSERT_NE(db.ExecuteSQL(L"INSERT INTO [CustomSize] ([名称], [高度1], [宽度1]) VALUES ('甲墙', 1000, 500)"), 0);
        ASSERT_NE(db.ExecuteSQL(L"INSERT INTO [CustomSize] ([名称], [高度1], [宽度1]) VALUES ('乙墙', 2000, 500)"), 0);
    }
};

TEST_F(WallElevNewSegmentTest, TheTypeListEndsWithTheUserWallsAndTheKindIsKeptForTheNextRun) {
    TwoUserWalls();
    using N = CDtqLiMianNewDlg;
    // One dialog object serves all three runs, and its onOpen refills the captured list and kind
    // each time.
    OpenedDialog<CDtqLiMianNewDlg> dialog;
    dialog.m_strMdb = m_mdb;
    std::vector<std::wstring> types;
    int kindShown = -1;
    dialog.onOpen = [&](OpenedDialog<CDtqLiMianNewDlg>& d) {
        types.clear();
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(N::IDC_LN_TYPE));
        for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            types.emplace_back(text.GetString());
        }
        // The selection is taken at opening, before the script chooses, so it shows what the
        // dialog itself preselected.
        kindShown = static_cast<CComboBox*>(d.GetDlgItem(N::IDC_LN_KIND))->GetCurSel();
    };
    CStringArray names;
    // The names are read back through the library, so the expected list follows the order it
    // returns and not the order of the inserts.
    ASSERT_TRUE(Dtq::GetCustomDTQNames(m_mdb, names));
    ASSERT_EQ(names.GetSize(), 2);
    // Positions 0 to 3 are the standard types, so 4 is the first user wall and must give names[0].
    Script(step::Lines({step::Choose(N::IDC_LN_TYPE, 4), step::Choose(N::IDC_LN_KIND, 1), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(types, (std::vector<std::wstring>{L"仰斜式", L"俯斜式", L"直立式", L"衡重式", names[0].GetString(),
                                                names[1].GetString()}));
    EXPECT_EQ(dialog.m_strDtqType, names[0]);
    EXPECT_EQ(dialog.m_nKind, 1);
    EXPECT_EQ(kindShown, 0);

    // Only the type is chosen this time, so the kind seen at opening and returned must be the 1
    // from the run before. A standard type comes back as its code, ZLS, not as the label in the
    // list.
    Script(step::Lines({step::Choose(N::IDC_LN_TYPE, 2), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(kindShown, 1) << "the kind chosen last";
    EXPECT_EQ(dialog.m_strDtqType, CString(L"ZLS"));
    EXPECT_EQ(dialog.m_nKind, 1);

    dialog.m_strMdb = L"T:\\Prj\\none.mdb";
    Script(L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(types.size(), 4u) << "an unreadable database leaves the standard types";
    // No type was chosen in this run, so the result is the first entry. The type from the run
    // before, ZLS, is not carried over as the kind is.
    EXPECT_EQ(dialog.m_strDtqType, CString(L"YXS"));
}

// The elevation window as the modification dialog sees it: a sketch based
// at survey coordinates from stake 0 with the bottom rule at 100, a design
// line rising 0.1 a metre from 110 at stake 100, and sizes in half metres up
// to 10 m.
class FakeModiWindow : public LiMianModiWindow {
public:
    static constexpr double kBaseX = 500000, kBaseY = 3000000, kRule = 100, kScale = 10;
    bool DesignElevationAt(double stake, double& elevation) const override {
        elevation = 110 + 0.1 * (stake - 100);
        return true;
    }
    // The height goes in as wanted and comes out rounded up to the next half metre: 3.2 doubles to
    // 6.4, rounds up to 7 and gives 3.5, while 3 stays 3. Above 10 it returns false and changes
    // nothing.
    bool LookupWallHeights(const CString&, double& h, double& h1, double& h2, double& h3) const override {
        if (h > 10) return false;
        h = std::ceil(h * 2) / 2;
        h1 = 0.2 * h;
        h2 = 0.3 * h;
        h3 = 0.4 * h;
        return true;
    }
    double Exaggeration() const override { return kScale; }
    // The corners come in the order start bottom, start top, end bottom, end top. Stakes are drawn
    // at true length and elevations are stretched from the rule: stake 120 at elevation 112 gives
    // x 500120 and y 3000000 + 12 × 10 = 3000120.
    void SegmentToSketchCorners(const LiMianModiData& d, AcGePoint3d corners[4]) const override {
        auto at = [](double stake, double elev) { return AcGePoint3d(kBaseX + stake, kBaseY + (elev - kRule) * kScale, 0); };
        corners[0] = at(d.start.dZh, d.start.dBottomH);
        corners[1] = at(d.start.dZh, d.start.dTopH);
        corners[2] = at(d.end.dZh, d.end.dBottomH);
        corners[3] = at(d.end.dZh, d.end.dTopH);
    }
    // Records each entity it is told about, so a test can see whether the dialog reported a
    // change, how often and for which id.
    bool UpdateSegmentFromEntity(AcDbObjectId id) override {
        updated.push_back(id);
        return true;
    }
    std::vector<AcDbObjectId> updated;
};

// A segment 100 to 120 in the stretch 90 to 130, 3 m high at both ends,
// heights 1 to 8 m: a fill wall with its top on the line, or a cut wall
// buried 1 m with its bottom 1 m under the line.
LiMianModiData ModiRecord(bool fill) {
    LiMianModiData d;
    d.eType = L"YXS";
    d.bFill = fill ? 1 : 0;
    // The order is stake, lowest and highest stake, top, bottom, height, burial. The line is at
    // 110 here, so the cut wall has its bottom at 109 and its top at 112.
    d.start = {100, 90, 130, fill ? 110.0 : 112.0, fill ? 107.0 : 109.0, 3, fill ? 0.0 : 1.0};
    d.end = {120, 90, 130, fill ? 112.0 : 114.0, fill ? 109.0 : 111.0, 3, fill ? 0.0 : 1.0};
    d.dMinH = 1;
    d.dMaxH = 8;
    return d;
}

// With the segment entity's module loaded (an earlier case may have left it
// loaded).
class WallElevModiTest : public walltest::WallRoadTest {
protected:
    void SetUp() override {
        WallRoadTest::SetUp();
        // The module may be registered under either name. When it is already there,
        // m_loadedObjects stays false and TearDown leaves the module loaded.
        if (acrxDynamicLinker->isModuleLoaded(L"roadobjects") || acrxDynamicLinker->isModuleLoaded(L"roadobjects.dbx"))
            return;
        ASSERT_EQ(acedArxLoad(L"roadobjects"), RTNORM) << acrxDynamicLinker->lastError();
        m_loadedObjects = true;
    }
    // Undoes SetUp in reverse order, unloading the module while the base fixture is still in
    // place.
    void TearDown() override {
        if (m_loadedObjects) acedArxUnload(L"roadobjects");
        WallRoadTest::TearDown();
    }
    bool m_loadedObjects = false;
};

TEST_F(WallElevModiTest, EditsKeepBothEndsConsistentWithinTheirLimits) {
    using M = CDtqLiMianModiDlg;
    // A stake typed as 125 lies past the end at 120, so it becomes 118. The line there is 110 +
    // 0.1 × 18 = 111.8, which is the fill wall's top, and 3 m of height put its bottom at 108.8.
    const struct {
        const char* name;
        bool fill;
        UINT item;
        const wchar_t* typed;
        // For a cut wall the line at stake 100 is 110. A bottom of 108.8 gives a burial of 1.2
        // and, with the top held at 112, a height of 3.2. A burial of 1.5 instead keeps the height
        // and moves both, to 108.5 and 111.5. A top of 120 would need 11 m, so the height stops at
        // 8 and the top at 109 + 8 = 117.
        LiMianEndData start; // the start after the edit (its stretch as given)
    } rows[] = {
        {"fill: a stake moves the top onto the line", true, M::kMdStartZh, L"105", {105, 90, 130, 110.5, 107.5, 3, 0}},
        {"a start above the end goes 2 before it", true, M::kMdStartZh, L"125", {118, 90, 130, 111.8, 108.8, 3, 0}},
        {"a start at the end goes 2 before it too", true, M::kMdStartZh, L"120", {118, 90, 130, 111.8, 108.8, 3, 0}},
        {"a start below its stretch", true, M::kMdStartZh, L"50", {90, 90, 130, 109, 106, 3, 0}},
        {"cut: a stake keeps the bottom the burial under the line", false, M::kMdStartZh, L"110",
         {110, 90, 130, 113, 110, 3, 1}},
        {"fill height: the bottom follows", true, M::kMdStartH, L"5", {100, 90, 130, 110, 105, 5, 0}},
        {"a height within 0.001 over the highest is kept", true, M::kMdStartH, L"8.0005",
         {100, 90, 130, 110, 101.9995, 8.0005, 0}},
        {"a height further over is the highest", true, M::kMdStartH, L"8.002", {100, 90, 130, 110, 102, 8, 0}},
        {"a height under the lowest", true, M::kMdStartH, L"0.5", {100, 90, 130, 110, 109, 1, 0}},
        {"cut height: the top follows", false, M::kMdStartH, L"4", {100, 90, 130, 113, 109, 4, 1}},
        {"cut: a bottom lowered 0.2 buries it 0.2 deeper", false, M::kMdStartBottom, L"108.8",
         {100, 90, 130, 112, 108.8, 3.2, 1.2}},
        {"cut: a top raised", false, M::kMdStartTop, L"113", {100, 90, 130, 113, 109, 4, 1}},
        {"cut: a top over the highest", false, M::kMdStartTop, L"120", {100, 90, 130, 117, 109, 8, 1}},
        {"cut: a deeper burial lowers the wall", false, M::kMdStartMaiShen, L"1.5", {100, 90, 130, 111.5, 108.5, 3, 1.5}},
    };
    for (const auto& row : rows) {
        // Window, dialog and record are new for each row, so one edit does not build on another.
        FakeModiWindow window;
        OpenedDialog<CDtqLiMianModiDlg> dialog(&window);
        dialog.m_data = ModiRecord(row.fill);
        bool edited = false;
        dialog.onOpen = [&](OpenedDialog<CDtqLiMianModiDlg>& d) {
            CXTPPropertyGridItem* item = d.Grid().FindItem(row.item);
            // This ASSERT leaves only the lambda. The flag edited then stays false, and the row
            // also fails after the dialog closes.
            ASSERT_NE(item, nullptr) << row.name;
            edited = item->Edit(row.typed) != FALSE;
        };
        // The edits are expected in m_data although the dialog is cancelled, so they must reach
        // the record as they are typed and not wait for OK.
        Script(L"cancel");
        dialog.DoModal();
        EXPECT_TRUE(edited) << row.name;
        const LiMianEndData& s = dialog.m_data.start;
        EXPECT_NEAR(s.dZh, row.start.dZh, 1e-9) << row.name;
        EXPECT_NEAR(s.dTopH, row.start.dTopH, 1e-9) << row.name;
        EXPECT_NEAR(s.dBottomH, row.start.dBottomH, 1e-9) << row.name;
        EXPECT_NEAR(s.dH, row.start.dH, 1e-9) << row.name;
        EXPECT_NEAR(s.dMaiShen, row.start.dMaiShen, 1e-9) << row.name;
        EXPECT_EQ(dialog.m_data.end.dZh, 120) << row.name << ": the end stays";
    }
}

TEST_F(WallElevModiTest, AStartAfterTheEndStaysInItsStretch) {
    FakeModiWindow window;
    OpenedDialog<CDtqLiMianModiDlg> dialog(&window);
    dialog.m_data = ModiRecord(true);
    // Narrows the stretch so that two rules meet: 125 is past the end and would become 120 − 2 =
    // 118, which is below 119. The limit of the stretch has to win.
    dialog.m_data.start.dMinZh = 119;
    dialog.onOpen = [&](OpenedDialog<CDtqLiMianModiDlg>& d) { d.Grid().FindItem(CDtqLiMianModiDlg::kMdStartZh)->Edit(L"125"); };
    Script(L"cancel");
    dialog.DoModal();
    EXPECT_NEAR(dialog.m_data.start.dZh, 119, 1e-9) << "end − 2 would reach into the previous segment";
}

TEST_F(WallElevModiTest, AFillWallsTopIsReadOnlyAndOnlyACutWallHasABurialDepth) {
    for (bool fill : {true, false}) {
        FakeModiWindow window;
        OpenedDialog<CDtqLiMianModiDlg> dialog(&window);
        dialog.m_data = ModiRecord(fill);
        bool topReadOnly = false, burial = false, connect = false;
        CString caption, range;
        dialog.onOpen = [&](OpenedDialog<CDtqLiMianModiDlg>& d) {
            topReadOnly = d.Grid().FindItem(CDtqLiMianModiDlg::kMdEndTop)->GetReadOnly() != FALSE;
            // For a fill wall the burial item must be absent from the grid, not just read-only, so
            // the lookup returns null.
            burial = d.Grid().FindItem(CDtqLiMianModiDlg::kMdEndMaiShen) != nullptr;
            connect = ControlShown(d, CDtqLiMianModiDlg::IDC_MD_CONNECT);
            d.GetDlgItemText(CDtqLiMianModiDlg::IDC_MD_CAPTION, caption);
            d.GetDlgItemText(CDtqLiMianModiDlg::IDC_MD_RANGE, range);
        };
        Script(L"cancel");
        dialog.DoModal();
        EXPECT_EQ(topReadOnly, fill);
        EXPECT_EQ(burial, !fill);
        EXPECT_EQ(connect, fill);
        EXPECT_EQ(caption, CString(fill ? L"YXS填方墙" : L"YXS挖方墙"));
        EXPECT_EQ(range, CString(L"墙高范围:1~8米"));
    }
}

TEST_F(WallElevModiTest, OkWritesTheSnappedHeightsAndCornersIntoTheEntityOrStaysOpen) {
    auto* entity = new KvYxsDtqLiMianEntity();
    AcDbObjectId id;
    ASSERT_EQ(KV::Append(entity, id), Acad::eOk);
    // The entity must be closed before it can be opened again, by the dialog to write it and by
    // the checks to read it.
    entity->close();
    // All rows work on the same entity. The accepted row has to stay last, because the refused
    // rows expect the corners to be still at the origin.
    const struct {
        const char* name;
        bool withWindow;
        const wchar_t* height; // typed for the start
        const wchar_t* steps;
        INT_PTR answer;
        bool told;
    } rows[] = {
        {"a height no size fits is told and stays open", true, L"12", L"ok\nOK\ncancel", IDCANCEL, true},
        {"without the window it stays open", false, L"3.2", L"ok\ncancel", IDCANCEL, false},
        {"a height snapped up", true, L"3.2", L"ok", IDOK, false},
    };
    for (const auto& row : rows) {
        FakeModiWindow window;
        OpenedDialog<CDtqLiMianModiDlg> dialog(row.withWindow ? &window : nullptr);
        dialog.m_data = ModiRecord(true);
        // The record's usual limit of 8 would cut the typed 12 before OK. With 20 it reaches the
        // size lookup, which refuses anything over 10.
        dialog.m_data.dMaxH = 20;
        dialog.m_idLiMian = id;
        dialog.onOpen = [&](OpenedDialog<CDtqLiMianModiDlg>& d) {
            d.Grid().FindItem(CDtqLiMianModiDlg::kMdStartH)->Edit(row.height);
        };
        platform::Interaction::Instance().Reset();
        Script(row.steps);
        EXPECT_EQ(dialog.DoModal(), row.answer) << row.name;
        EXPECT_EQ(walltest::ShownInTranscript(L"挡土墙尺寸库中没有适合该墙高的尺寸!"), row.told) << row.name;
        KvYxsDtqLiMianEntity* read = nullptr;
        ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d startBottom = read->GetVertex(KvYxsDtqLiMianEntity::kStartBottom);
        const AcGePoint3d endTop = read->GetVertex(KvYxsDtqLiMianEntity::kEndTop);
        const double h0 = read->GetHn(KvYxsDtqLiMianEntity::kH0);
        // Closed before the next row, whose dialog may need to open the entity for writing.
        read->close();
        if (row.answer != IDOK) {
            EXPECT_EQ(startBottom, AcGePoint3d(0, 0, 0)) << row.name << ": unchanged";
            EXPECT_TRUE(window.updated.empty()) << row.name;
            continue;
        }
        EXPECT_NEAR(dialog.m_data.start.dH, 3.5, 1e-9) << "the catalogue height";
        // The section height is stored in sketch units: 0.2 × 3.5 = 0.7 m, stretched ten times to
        // 7. It comes from the snapped 3.5, not from the typed 3.2.
        EXPECT_NEAR(h0, 0.2 * 3.5 * FakeModiWindow::kScale, 1e-9);
        // The bottom as edited (top 110 less 3.2), the end as it was.
        EXPECT_TRUE(startBottom.isEqualTo(AcGePoint3d(500100, 3000000 + (106.8 - 100) * 10, 0)));
        EXPECT_TRUE(endTop.isEqualTo(AcGePoint3d(500120, 3000000 + (112 - 100) * 10, 0)));
        // Exactly one report to the window, carrying the id of the entity that was written.
        EXPECT_EQ(window.updated, std::vector<AcDbObjectId>{id});
    }
}

} // namespace
