// The layout trimming dialog over a road at survey coordinates: the frame
// size and its lengthening factor, the sheet length checked against the
// frame, settings kept though OK refuses, and the command putting the road's
// sheets on "平面裁图".
#include "planworks/sheets/trimpaperdlg.h"

#include "plantest.h"
#include "sheettest.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "db/dbsymtb.h"

#include <string>
#include <vector>

namespace {

using plantest::At;
namespace step = suitetest::step;
using PaperDlg = planworks::CTrimDwgToPaperSpaceDlg;

TEST(FrameFactorValue, ReadsTheFractionShownAndNothingElse) {
    const struct {
        const wchar_t* text;
        double value;
    } rows[] = {{L"3/2", 1.5}, {L"1", 1}, {L"0", 0}, {L"7/8", 0.875}, {L"x", 0}, {L"1/0", 0}, {L"1/2x", 0}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(planworks::FrameFactorValue(row.text), row.value) << platform::WideToUtf8(row.text);
    EXPECT_EQ(planworks::FrameLengthFactors(3).size(), 8u);
    EXPECT_EQ(planworks::FrameLengthFactors(4).size(), 1u);
}

// The dialog with the factor it shows when it is left.
class SeenPaperDlg : public PaperDlg {
public:
    std::wstring factor;

protected:
    void OnCancel() override {
        CString shown;
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FACTOR)); combo != nullptr && combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), shown);
        factor = shown.GetString();
        PaperDlg::OnCancel();
    }
};

class TrimPaperDlgTest : public sheettest::SheetRoadTest {
protected:
    INT_PTR Run(PaperDlg& dialog, const std::wstring& steps) {
        dialog.SetRoadEntity(m_pieces[0]);
        Script(steps);
        return dialog.DoModal();
    }
};

TEST_F(TrimPaperDlgTest, TheFactorLengthensTheFrameAndANewSizeStartsOver) {
    PaperDlg lengthened;
    Run(lengthened, step::Lines({step::Choose(PaperDlg::IDC_FRAME_SIZE, 3), step::Choose(PaperDlg::IDC_FACTOR, 3),
                                 L"cancel"}));
    EXPECT_EQ(lengthened.m_nFrameLength, 1050) << "A3 with 3/2";
    EXPECT_EQ(lengthened.m_nFrameWidth, 297);
    SeenPaperDlg a2;
    Run(a2, step::Lines({step::Choose(PaperDlg::IDC_FRAME_SIZE, 3), step::Choose(PaperDlg::IDC_FACTOR, 3),
                         step::Choose(PaperDlg::IDC_FRAME_SIZE, 2), L"cancel"}));
    EXPECT_EQ(a2.m_nFrameLength, 594);
    EXPECT_EQ(a2.m_nFrameWidth, 420);
    EXPECT_EQ(a2.factor, L"0") << "A2's factors, the first chosen";
}

TEST_F(TrimPaperDlgTest, ASheetLongerThanTheFrameIsRefusedAndSettingsStayThoughOkRefuses) {
    PaperDlg dialog;
    Run(dialog, step::Lines({step::Choose(PaperDlg::IDC_FRAME_SIZE, 3), step::Set(PaperDlg::IDC_STAKE_DIST, L"500"),
                             step::Click(PaperDlg::IDC_CREATE_LIST), L"ok", step::Set(PaperDlg::IDC_LEFT_WIDTH, L"33"),
                             L"ok", L"ok", L"cancel"}));
    EXPECT_TRUE(sheettest::Shown(L"分图长度大于图幅长度，请适当减小分图长度!"));
    EXPECT_NE(plantest::LastMessageBox().find(L"没有分段桩号!         "), std::wstring::npos);
    PaperDlg again;
    Run(again, L"cancel");
    EXPECT_DOUBLE_EQ(again.m_dLeftWidth, 33) << "saved before the checks";
    EXPECT_EQ(again.m_nFrameSize, 3);
    EXPECT_EQ(again.m_nFrameLength, 420) << "the standard length, whatever factor was shown";
}

TEST_F(TrimPaperDlgTest, TheCommandPutsTheRoadsSheetsOnOneLayout) {
    Script(step::Lines({At(50, 0), step::Choose(PaperDlg::IDC_FRAME_SIZE, 3), step::Set(PaperDlg::IDC_STAKE_DIST, L"300"),
                        step::Click(PaperDlg::IDC_CREATE_LIST), L"ok", L"0,0"}));
    planworks::TrimToPaperSpaceFn();
    size_t frames = 0;
    for (const AcDbObjectId& id : plantest::LayoutEntities(Db(), L"平面裁图", AcDbBlockReference::desc())) {
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        if (CString(ref->layer()).CompareNoCase(L"PP-PM-TK") == 0) ++frames;
    }
    EXPECT_EQ(frames, 4u) << "0-300, 300-600, 600-900, 900-1000";
}

} // namespace
