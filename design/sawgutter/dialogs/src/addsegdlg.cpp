// The segment parameters dialog (addsegdlg.h).
#include "sawgutter/dialogs/addsegdlg.h"
#include "sawgutter/sketch/gutterops.h"

#include "roadstore/dltools.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cwchar>

namespace sawgutter {

namespace {

const wchar_t* const kStart = L"起始桩号";
const wchar_t* const kEnd = L"结束桩号";
const wchar_t* const kSpace = L"雨水口间距(m)";
const wchar_t* const kGullyOut = L"雨水口处缘石外露高度(m)";
const wchar_t* const kHasShed = L"有无分水点";
const wchar_t* const kShedOut = L"分水点处缘石外露高度(m)";
const wchar_t* const kMode = L"布置方式";
const wchar_t* const kWithShed = L"有分水点";
const wchar_t* const kWithoutShed = L"无分水点";
const wchar_t* const kModes[] = {L"从最低点向两边布置", L"从起始桩号开始向后布置", L"从结束桩号开始向前布置"};
// The least gully spacing.
constexpr double kLeastSpacing = 0.001;
constexpr int kHelpHeight = 100;

platform::ResourceTable AddSegTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = CAddSegDlg::IDD,
                               .caption = L"分段添加街沟",
                               .style = kModal,
                               .rect = {0, 0, 220, 230},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({CAddSegDlg::IDC_GRID_FRAME, L"Button", L"", kChild | BS_GROUPBOX, {7, 7, 206, 196}});
    d.controls.push_back({IDOK, L"Button", L"添加", kButton | BS_DEFPUSHBUTTON, {100, 209, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {163, 209, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kAddSegResources(AddSegTemplate());

void Tell(const CString& text) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

} // namespace

// An item whose in-place button picks its stake on the sketch.
class StakePickItem : public CXTPPropertyGridItem {
public:
    StakePickItem(CAddSegDlg* dialog, const wchar_t* caption, const wchar_t* prompt, const CString& value)
        : CXTPPropertyGridItem(caption, value), m_dialog(dialog), m_prompt(prompt) {
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    }

protected:
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override { m_dialog->PickStake(this, m_prompt); }

private:
    CAddSegDlg* m_dialog;
    const wchar_t* m_prompt;
};

BEGIN_MESSAGE_MAP(CAddSegDlg, CAcUiDialog)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CAddSegDlg::OnGridNotify)
END_MESSAGE_MAP()

CAddSegDlg::CAddSegDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kAddSegResources.Module()) {
    SetDialogName(L"sawgutter:CAddSegDlg");
}

CAddSegDlg::~CAddSegDlg() = default;

void CAddSegDlg::SetCrossStakes(const CArray<double, double>& stakes) {
    m_arrCross.RemoveAll();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        m_arrCross.Add(stakes[i]);
}

void CAddSegDlg::LoadRemembered() {
    CZZCSegData values;
    values.m_dStartStk = 100;
    values.m_dEndStk = 200;
    const std::pair<const wchar_t*, double*> reals[] = {{L"m_dStartStk", &values.m_dStartStk},
                                                        {L"m_dEndStk", &values.m_dEndStk},
                                                        {L"m_dGullySpace", &values.m_dGullySpace},
                                                        {L"m_dGullyOutH", &values.m_dGullyOutH},
                                                        {L"m_dShedOutH", &values.m_dShedOutH}};
    for (const auto& [key, field] : reals) {
        CString text;
        if (GetDialogData(key, text)) *field = KV::SettingNumber(text, *field, GetDialogKey() + L"\\" + key);
    }
    DWORD number = 0;
    if (GetDialogData(L"m_bIsHaveShed", number)) values.m_bIsHaveShed = number == 1;
    if (GetDialogData(L"m_nPartitionType", number)) values.m_nPartitionType = static_cast<int>(number);
    m_segData = values;
}

void CAddSegDlg::Remember() {
    const std::pair<const wchar_t*, double> reals[] = {{L"m_dStartStk", m_segData.m_dStartStk},
                                                       {L"m_dEndStk", m_segData.m_dEndStk},
                                                       {L"m_dGullySpace", m_segData.m_dGullySpace},
                                                       {L"m_dGullyOutH", m_segData.m_dGullyOutH},
                                                       {L"m_dShedOutH", m_segData.m_dShedOutH}};
    for (const auto& [key, value] : reals) {
        CString text;
        text.Format(L"%f", value);
        SetDialogData(key, text);
    }
    SetDialogData(L"m_bIsHaveShed", static_cast<DWORD>(m_segData.m_bIsHaveShed ? 1 : 0));
    SetDialogData(L"m_nPartitionType", static_cast<DWORD>(m_segData.m_nPartitionType));
}

BOOL CAddSegDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (m_bEdit) {
        SetWindowText(L"编辑街沟分段");
        if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(L"确定");
    } else {
        LoadRemembered();
    }
    CRect frame;
    if (CWnd* box = GetDlgItem(IDC_GRID_FRAME)) {
        box->GetWindowRect(&frame);
        ScreenToClient(&frame);
        box->ShowWindow(SW_HIDE);
    }
    m_grid.Create(frame, this, IDC_GRID);
    m_grid.ShowHelp(TRUE);
    (void)kHelpHeight;
    CXTPPropertyGridItem* category = m_grid.AddCategory(L"分段参数");
    CString cross;
    for (INT_PTR i = 0; i < m_arrCross.GetSize(); ++i)
        cross += (i > 0 ? L"," : L"") + DL::TrimRight0(m_arrCross[i]);
    CXTPPropertyGridItem* start = category->AddChildItem(
        new StakePickItem(this, kStart, L"\n 请点取起始桩号", DL::TrimRight0(m_segData.m_dStartStk)));
    start->SetDescription(CString(L"在此输入分段的起始桩号。交叉口桩号列表：") + cross);
    category->AddChildItem(new StakePickItem(this, kEnd, L"\n 请点取结束桩号", DL::TrimRight0(m_segData.m_dEndStk)));
    category->AddChildItem(new CXTPPropertyGridItem(kSpace, DL::TrimRight0(m_segData.m_dGullySpace)))
        ->SetDescription(L"雨水口的间距宜为25～50m。");
    category->AddChildItem(new CXTPPropertyGridItem(kGullyOut, DL::TrimRight0(m_segData.m_dGullyOutH)))
        ->SetDescription(L"锯齿形偏沟的缘石外露高度，在雨水口处hg=18～20cm；雨水口处与分水点处的缘石高差hg—hw宜控制在6～"
                         L"10cm范围内。");
    CXTPPropertyGridItem* shed =
        category->AddChildItem(new CXTPPropertyGridItem(kHasShed, m_segData.m_bIsHaveShed ? kWithShed : kWithoutShed));
    shed->SetFlags(xtpGridItemHasComboButton);
    shed->GetConstraints()->AddConstraint(kWithShed);
    shed->GetConstraints()->AddConstraint(kWithoutShed);
    shed->SetValue(m_segData.m_bIsHaveShed ? kWithShed : kWithoutShed);
    shed->SetDescription(L"是否在两雨水口之间设置分水点。无分水点时，将以凸形竖曲线的最高点作为分水点。");
    category->AddChildItem(new CXTPPropertyGridItem(kShedOut, DL::TrimRight0(m_segData.m_dShedOutH)))
        ->SetDescription(L"锯齿形偏沟的缘石外露高度，在分水点处hw=10～12cm；雨水口处与分水点处的缘石高差hg—hw宜控制在6～"
                         L"10cm范围内。");
    CXTPPropertyGridItem* mode = category->AddChildItem(new CXTPPropertyGridItem(kMode));
    mode->SetFlags(xtpGridItemHasComboButton);
    for (const wchar_t* text : kModes)
        mode->GetConstraints()->AddConstraint(text);
    const int modeIndex = m_segData.m_nPartitionType >= 0 && m_segData.m_nPartitionType <= 2 ? m_segData.m_nPartitionType : 2;
    mode->SetValue(kModes[modeIndex]);
    mode->SetDescription(L"自动布置雨水口的方式。可以从凹形竖曲线的最低点自动向两边布置；也可指定从起始桩号或结束桩号处开始"
                         L"自动布置。到达凸形竖曲线的最高点时，将自动以该点作为分水点。");
    category->Expand();
    m_sketch.SetRulerId(m_idRuler);
    m_sketch.ReadSketchParam();
    m_start = m_segData;
    return TRUE;
}

CXTPPropertyGridItem* CAddSegDlg::Item(const wchar_t* caption) const {
    for (int c = 0; c < m_grid.GetCategoryCount(); ++c) {
        CXTPPropertyGridItem* category = m_grid.GetCategory(c);
        for (int i = 0; i < category->GetChildCount(); ++i) {
            CString name = category->GetChild(i)->GetCaption();
            name.Trim();
            if (name.CompareNoCase(caption) == 0) return category->GetChild(i);
        }
    }
    return nullptr;
}

void CAddSegDlg::PickStake(CXTPPropertyGridItem* item, const wchar_t* prompt) {
    BeginEditorCommand();
    Tarvel::CAcUiPrPoint ask(prompt, nullptr);
    ask.setAllowNone(true);
    if (ask.go() == Tarvel::CAcUiPrBase::kNormal) item->SetValue(DL::TrimRight0(m_sketch.XToStake(ask.value())));
    CompleteEditorCommand();
}

LRESULT CAddSegDlg::OnGridNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam == XTP_PGN_RCLICK && lParam != 0) reinterpret_cast<CXTPPropertyGridItem*>(lParam)->Select();
    return 0;
}

CString CAddSegDlg::CheckValues() {
    const double p = StakeTolerance();
    const double s0 = m_sketch.GetStartStake();
    const double s1 = m_sketch.GetEndStake();
    CZZCSegData values;
    CString message;
    const auto number = [&](const wchar_t* caption, const wchar_t* name, double& out) {
        CXTPPropertyGridItem* item = Item(caption);
        const CString text = item != nullptr ? item->GetValue() : CString();
        if (!ui::ReadTypedNumber(text, out)) {
            message.Format(L"“%s”必须为实数！", name);
            return false;
        }
        return true;
    };
    if (!number(kStart, L"起始桩号", values.m_dStartStk)) return message;
    if (values.m_dStartStk < s0 - p) {
        message.Format(L"输入的起始桩号(=%.3f)比草图的起始桩号(=%.3f)还要小，请检查。", values.m_dStartStk, s0);
        return message;
    }
    if (values.m_dStartStk > s1 + p) {
        message.Format(L"输入的起始桩号(=%.3f)比草图的结束桩号(=%.3f)还要大，请检查。", values.m_dStartStk, s1);
        return message;
    }
    if (!number(kEnd, L"结束桩号", values.m_dEndStk)) return message;
    if (values.m_dEndStk > s1 + p) {
        message.Format(L"输入的结束桩号(=%.3f)比草图的结束桩号(=%.3f)还要大，请检查。", values.m_dEndStk, s1);
        return message;
    }
    if (values.m_dEndStk < s0 - p) {
        message.Format(L"输入的结束桩号(=%.3f)比草图的起始桩号(=%.3f)还要小，请检查。", values.m_dEndStk, s0);
        return message;
    }
    if (!number(kSpace, L"雨水口间距", values.m_dGullySpace)) return message;
    if (values.m_dGullySpace < kLeastSpacing) return L"“雨水口间距”必须为正实数！";
    if (!number(kGullyOut, L"雨水口处缘石外露高度", values.m_dGullyOutH)) return message;
    if (values.m_dGullyOutH <= 0) return L"“雨水口处缘石外露高度”必须为正实数！";
    CXTPPropertyGridItem* shed = Item(kHasShed);
    values.m_bIsHaveShed = shed != nullptr && shed->GetValue() == kWithShed;
    if (!number(kShedOut, L"分水点处缘石外露高度", values.m_dShedOutH)) return message;
    if (values.m_dShedOutH <= 0) return L"“分水点处缘石外露高度”必须为正实数！";
    CXTPPropertyGridItem* mode = Item(kMode);
    const CString modeText = mode != nullptr ? mode->GetValue() : CString();
    values.m_nPartitionType = modeText == kModes[0] ? 0 : modeText == kModes[1] ? 1 : 2;
    if (values.m_dEndStk - p < values.m_dStartStk) return L"开始桩号应小于结束桩号！";
    SegDataArray stored;
    m_sketch.LoadSegments(stored);
    for (const CZZCSegData& segment : stored) {
        if (m_bEdit && segment == m_start) continue;
        if (SegmentsOverlap(segment, values)) return L"桩号有重叠，请重新输入！";
    }
    m_segData = values;
    return CString();
}

void CAddSegDlg::OnOK() {
    const CString message = CheckValues();
    if (!message.IsEmpty()) {
        Tell(message);
        return;
    }
    // A gully exposure not above the watershed's turns the saw tooth over.
    if (m_segData.m_dGullyOutH <= m_segData.m_dShedOutH &&
        ::MessageBox(adsw_acadMainWnd(), L"雨水口处缘石外露高度不大于分水点处缘石外露高度，是否继续？", L"Tarvel提示",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Remember();
    CAcUiDialog::OnOK();
}

} // namespace sawgutter
