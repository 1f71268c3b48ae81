// The wall elevation design's small dialogs answered through the UI driver:
// the start dialog's modes, the input files' checks, the save dialog's kind
// kept between runs and the new segment and result view dialogs.
#include "sectionwork/wallelev/filesavedlg.h"
#include "sectionwork/wallelev/limiandlgs.h"
#include "sectionwork/wallelev/predatadlg.h"
#include "sectionwork/wallelev/selleftrightdlg.h"

#include "roadstore/dtq.h"
#include "roadstore/stkcd.h"
#include "testkit/dialogsteps.h"
#include "walldbtest.h"
#include "wallprojecttest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// A dialog whose opening a case looks at.
template <class Dialog> class OpenedDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::function<void(OpenedDialog&)> onOpen;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = Dialog::OnInitDialog();
        if (onOpen) onOpen(*this);
        return result;
    }
};

bool ControlShown(CWnd& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && (control->GetStyle() & WS_VISIBLE) != 0;
}

using WallElevDialogTest = walltest::WallRoadTest;

TEST_F(WallElevDialogTest, TheStartDialogAsksForTheFilesItsModeNeeds) {
    suitetest::WriteText(L"T:\\Prj\\K.dtqLM", L"x");
    using S = CSelLeftRightDlg;
    const struct {
        const char* name;
        int mode;
        std::wstring steps;
        INT_PTR answer;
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
        platform::Interaction::Instance().Reset();
        Script(row.steps);
        OpenedDialog<CSelLeftRightDlg> dialog;
        dialog.m_nMode = row.mode;
        dialog.m_strStakeCode = L"K";
        bool resultShown = false, jdShown = false;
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
        if (row.message != nullptr)
            EXPECT_TRUE(walltest::ShownInTranscript(row.message)) << row.name;
        else
            EXPECT_FALSE(walltest::ShownInTranscript(L"[msgbox")) << row.name;
    }
}

TEST_F(WallElevDialogTest, TheInputFilesDialogTellsTheFirstMissingRequiredFileAndHandsPathsBackTrimmed) {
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
            EXPECT_FALSE(walltest::ShownInTranscript(L"边坡定义文件不存在!")) << row.name << ": only the first";
        } else {
            EXPECT_FALSE(walltest::ShownInTranscript(L"[msgbox")) << row.name;
            EXPECT_EQ(dialog.m_strBghn, CString(L"T:\\Prj\\a.bghn")) << row.name;
        }
    }
}

TEST_F(WallElevDialogTest, TheInputFilesBrowseButtonPutsTheChosenFileInItsEdit) {
    for (const wchar_t* file : {L"a.bghn", L"a.bgs", L"a.hdm", L"a.spd", L"a.mdb", L"b.hdr"})
        suitetest::WriteText(std::wstring(L"T:\\Prj\\") + file, L"x");
    CDtqPreDataDlg dialog;
    dialog.m_strBghn = L"T:\\Prj\\a.bghn";
    dialog.m_strBgs = L"T:\\Prj\\a.bgs";
    dialog.m_strHdm = L"T:\\Prj\\a.hdm";
    dialog.m_strSpd = L"T:\\Prj\\a.spd";
    dialog.m_strMdb = L"T:\\Prj\\a.mdb";
    Script(step::Lines({step::Click(CDtqPreDataDlg::IDC_PD_BROWSE_HDR), L"file T:\\Prj\\b.hdr", L"ok"}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strHdr, CString(L"T:\\Prj\\b.hdr"));
}

TEST_F(WallElevDialogTest, TheSaveDialogKeepsTheKindChosenAndTheGivenOrBrowsedPath) {
    using F = CDtqFileSaveDlg;
    const struct {
        const char* name;
        std::wstring steps;
        INT_PTR answer;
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
        CDtqFileSaveDlg dialog(L"T:\\Prj\\K.dtqLM");
        EXPECT_EQ(dialog.DoModal(), row.answer) << row.name;
        EXPECT_EQ(dialog.m_nSaveType, row.saveType) << row.name;
        if (row.answer == IDOK) {
            EXPECT_EQ(dialog.IsSaveOneSide(), row.saveType != 0) << row.name;
        }
        EXPECT_EQ(dialog.GetFilePath(), CString(row.path)) << row.name;
    }
}

TEST_F(WallElevDialogTest, TheResultViewShowsEachSegmentInMetres) {
    OpenedDialog<CDtqLiMianSeeDlg> dialog;
    Dtq::CLiMianData segment;
    segment.m_dSZh = 100;
    segment.m_dEZh = 112.5;
    segment.m_StartDtq.m_nType = Dtq::kYXS;
    segment.m_StartDtq.m_bFill = true;
    segment.m_StartDtq.m_size.h = 4000;
    segment.m_EndDtq.m_size.h = 3500;
    dialog.m_arrLiMian.Add(segment);
    segment.m_StartDtq.m_bFill = false;
    segment.m_StartDtq.m_nType = Dtq::kCustom;
    dialog.m_arrLiMian.Add(segment);
    std::vector<std::vector<std::wstring>> rows;
    dialog.onOpen = [&](OpenedDialog<CDtqLiMianSeeDlg>& d) {
        for (int row = 0; row < d.List().GetItemCount(); ++row) {
            std::vector<std::wstring> texts;
            for (int column = CDtqLiMianSeeDlg::kLsStart; column <= CDtqLiMianSeeDlg::kLsSlope; ++column)
                texts.emplace_back(d.List().GetItemText(row, column).GetString());
            rows.push_back(texts);
        }
    };
    Script(L"cancel");
    dialog.DoModal();
    using Texts = std::vector<std::wstring>;
    EXPECT_EQ(rows, (std::vector<Texts>{
                        Texts{L"100.000", L"112.500", L"YXS", L"填", L"4.000", L"3.500", L"12.500", L""},
                        Texts{L"100.000", L"112.500", L"Custom", L"挖", L"4.000", L"3.500", L"12.500", L""},
                    }));
}

class WallElevNewSegmentTest : public walldesigntest::WallDbTest {
protected:
    const CString m_mdb = L"T:\\Road\\Sys\\KvDtqSize.mdb";
    void TwoUserWalls() {
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(m_mdb), 1);
        ASSERT_NE(db.ExecuteSQL(L"DELETE FROM [CustomSize]"), 0);
        ASSERT_NE(db.ExecuteSQL(L"INSERT INTO [CustomSize] ([名称], [高度1], [宽度1]) VALUES ('甲墙', 1000, 500)"), 0);
        ASSERT_NE(db.ExecuteSQL(L"INSERT INTO [CustomSize] ([名称], [高度1], [宽度1]) VALUES ('乙墙', 2000, 500)"), 0);
    }
};

TEST_F(WallElevNewSegmentTest, TheTypeListEndsWithTheUserWallsAndTheKindIsKeptForTheNextRun) {
    TwoUserWalls();
    using N = CDtqLiMianNewDlg;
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
        kindShown = static_cast<CComboBox*>(d.GetDlgItem(N::IDC_LN_KIND))->GetCurSel();
    };
    CStringArray names;
    ASSERT_TRUE(Dtq::GetCustomDTQNames(m_mdb, names));
    ASSERT_EQ(names.GetSize(), 2);
    Script(step::Lines({step::Choose(N::IDC_LN_TYPE, 4), step::Choose(N::IDC_LN_KIND, 1), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(types, (std::vector<std::wstring>{L"仰斜式", L"俯斜式", L"直立式", L"衡重式", names[0].GetString(),
                                                names[1].GetString()}));
    EXPECT_EQ(dialog.m_strDtqType, names[0]);
    EXPECT_EQ(dialog.m_nKind, 1);
    EXPECT_EQ(kindShown, 0);

    Script(step::Lines({step::Choose(N::IDC_LN_TYPE, 2), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(kindShown, 1) << "the kind chosen last";
    EXPECT_EQ(dialog.m_strDtqType, CString(L"ZLS"));
    EXPECT_EQ(dialog.m_nKind, 1);

    dialog.m_strMdb = L"T:\\Prj\\none.mdb";
    Script(L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(types.size(), 4u) << "an unreadable database leaves the standard types";
    EXPECT_EQ(dialog.m_strDtqType, CString(L"YXS"));
}

} // namespace
