// The adjustment dialog and its run (autoadjustdlg.h).
#include "sawgutter/dialogs/autoadjustdlg.h"
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchentity.h"

#include "roadstore/dltools.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cwchar>

namespace sawgutter {

namespace {

using AdjustDlg = CAutoAdJustDlg;
// The bounds of the adjustment range boxes (metres): input bounds.
constexpr double kLeastRange = 0.0001;
constexpr double kMostRange = 1e30;
constexpr double kCentimetre = 0.01;

platform::ResourceTable AdjustTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = AdjustDlg::IDD,
                               .caption = L"自动调整",
                               .style = kModal,
                               .rect = {0, 0, 260, 170},
                               .fontName = L"宋体",
                               .fontSize = 9};
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    const DWORD radio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
    add(AdjustDlg::IDC_METHOD_GRADE, L"Button", L"将街沟调整成主对话框中输入的坡度", radio | WS_GROUP, {7, 7, 200, 10});
    add(132, L"Static", L"计算方式:", kChild, {17, 21, 40, 8});
    add(AdjustDlg::IDC_MOVE_GULLY, L"Button", L"移动雨水口", radio | WS_GROUP, {60, 21, 60, 10});
    add(AdjustDlg::IDC_MOVE_SHED, L"Button", L"移动分水点", radio, {125, 21, 60, 10});
    add(133, L"Static", L"调整范围:", kChild, {17, 35, 40, 8});
    add(AdjustDlg::IDC_RANGE1_ALL, L"Button", L"所有街沟", radio | WS_GROUP, {60, 35, 50, 10});
    add(AdjustDlg::IDC_RANGE1_FAILING, L"Button", L"所有不满足要求的街沟", radio, {112, 35, 90, 10});
    add(AdjustDlg::IDC_RANGE1_HAND, L"Button", L"手工选择", radio, {205, 35, 50, 10});
    add(AdjustDlg::IDC_METHOD_LEVEL, L"Button", L"自动升降雨水口或分水点", radio, {7, 55, 200, 10});
    add(134, L"Static", L"计算方式:", kChild, {17, 69, 40, 8});
    add(AdjustDlg::IDC_LOWER_GULLY, L"Button", L"降低雨水口", radio | WS_GROUP, {60, 69, 60, 10});
    add(AdjustDlg::IDC_RAISE_SHED, L"Button", L"抬高分水点", radio, {125, 69, 60, 10});
    add(135, L"Static", L"调整范围:", kChild, {17, 83, 40, 8});
    add(AdjustDlg::IDC_RANGE2_FAILING, L"Button", L"所有不满足要求的街沟", radio | WS_GROUP, {60, 83, 90, 10});
    add(AdjustDlg::IDC_RANGE2_HAND, L"Button", L"手工选择", radio, {155, 83, 50, 10});
    add(136, L"Static", L"最大升降范围：", kChild, {17, 99, 60, 8});
    add(AdjustDlg::IDC_MAX_RANGE, L"Edit", L"", kEdit, {80, 97, 50, 13});
    add(static_cast<UINT>(-1), L"Static", L"cm", kChild, {133, 99, 15, 8});
    add(AdjustDlg::IDC_VIEW, L"Button", L"调整视区", kButton, {7, 149, 50, 14});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {140, 149, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {200, 149, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kAdjustResources(AdjustTemplate());

const UINT kFirstGroup[] = {AdjustDlg::IDC_MOVE_GULLY, AdjustDlg::IDC_MOVE_SHED, AdjustDlg::IDC_RANGE1_ALL, AdjustDlg::IDC_RANGE1_FAILING,
                            AdjustDlg::IDC_RANGE1_HAND, 132, 133};
const UINT kSecondGroup[] = {AdjustDlg::IDC_LOWER_GULLY, AdjustDlg::IDC_RAISE_SHED, AdjustDlg::IDC_RANGE2_FAILING, AdjustDlg::IDC_RANGE2_HAND,
                             AdjustDlg::IDC_MAX_RANGE, 134, 135, 136};

} // namespace

CAutoAdJustDlg::CAutoAdJustDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kAdjustResources.Module()) {
    SetDialogName(L"sawgutter:CAutoAdJustDlg");
}

CAutoAdJustDlg::~CAutoAdJustDlg() = default;

int CAutoAdJustDlg::Mode() const {
    if (m_nAdjustType == 0) return m_nAdjustRange1 == 0 ? 0 : m_nAdjustRange1 == 1 ? 1 : 2;
    return m_nAdjustRange2 == 0 ? 3 : 4;
}

AdjustChoice CAutoAdJustDlg::Choice(double grade) const {
    AdjustChoice choice;
    choice.method = m_nAdjustType == 0 ? 0 : 1;
    choice.gullies = m_nAdjustType == 0 ? m_nMoveGully1 == 0 : m_nMoveGully2 == 0;
    choice.mode = Mode();
    choice.grade = grade;
    choice.maxChange = m_dMaxRang * kCentimetre;
    return choice;
}

BOOL CAutoAdJustDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const std::pair<const wchar_t*, int*> numbers[] = {{L"m_nAdjustType", &m_nAdjustType},
                                                       {L"m_nMoveGully1", &m_nMoveGully1},
                                                       {L"m_nAdjustRange1", &m_nAdjustRange1},
                                                       {L"m_nAdjustRange2", &m_nAdjustRange2},
                                                       {L"m_nMoveGully2", &m_nMoveGully2}};
    for (const auto& [key, field] : numbers) {
        DWORD value = 0;
        if (GetDialogData(key, value)) *field = static_cast<int>(value);
    }
    CString text;
    if (GetDialogData(L"m_dMaxRang", text)) m_dMaxRang = KV::SettingNumber(text, m_dMaxRang, GetDialogKey() + L"\\m_dMaxRang");
    m_editMax.SubclassDlgItem(IDC_MAX_RANGE, this);
    m_editMax.SetInputFloat(6, kLeastRange, kMostRange, 0, 1, nullptr);
    m_editMax.SetWindowText(DL::TrimRight0(m_dMaxRang));
    CheckRadioButton(IDC_METHOD_GRADE, IDC_METHOD_LEVEL, m_nAdjustType == 0 ? IDC_METHOD_GRADE : IDC_METHOD_LEVEL);
    CheckRadioButton(IDC_MOVE_GULLY, IDC_MOVE_SHED, IDC_MOVE_GULLY + static_cast<UINT>(m_nMoveGully1 != 0));
    CheckRadioButton(IDC_RANGE1_ALL, IDC_RANGE1_HAND, IDC_RANGE1_ALL + static_cast<UINT>(std::clamp(m_nAdjustRange1, 0, 2)));
    CheckRadioButton(IDC_RANGE2_FAILING, IDC_RANGE2_HAND, IDC_RANGE2_FAILING + static_cast<UINT>(m_nAdjustRange2 != 0));
    CheckRadioButton(IDC_LOWER_GULLY, IDC_RAISE_SHED, IDC_LOWER_GULLY + static_cast<UINT>(m_nMoveGully2 != 0));
    Enable();
    return TRUE;
}

void CAutoAdJustDlg::ReadControls() {
    m_nAdjustType = IsDlgButtonChecked(IDC_METHOD_LEVEL) ? 1 : 0;
    m_nMoveGully1 = IsDlgButtonChecked(IDC_MOVE_SHED) ? 1 : 0;
    m_nAdjustRange1 = IsDlgButtonChecked(IDC_RANGE1_HAND) ? 2 : IsDlgButtonChecked(IDC_RANGE1_FAILING) ? 1 : 0;
    m_nAdjustRange2 = IsDlgButtonChecked(IDC_RANGE2_HAND) ? 1 : 0;
    m_nMoveGully2 = IsDlgButtonChecked(IDC_RAISE_SHED) ? 1 : 0;
    CString text;
    m_editMax.GetWindowText(text);
    ui::ReadTypedNumber(text, m_dMaxRang);
}

void CAutoAdJustDlg::Enable() {
    const bool grade = m_nAdjustType == 0;
    for (UINT id : kFirstGroup)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(grade);
    for (UINT id : kSecondGroup)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!grade);
}

BOOL CAutoAdJustDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_METHOD_GRADE || id == IDC_METHOD_LEVEL)) {
        const BOOL handled = CAcUiDialog::OnCommand(wParam, lParam);
        if (id == IDC_METHOD_GRADE) CheckRadioButton(IDC_METHOD_GRADE, IDC_METHOD_LEVEL, IDC_METHOD_GRADE);
        if (id == IDC_METHOD_LEVEL) CheckRadioButton(IDC_METHOD_GRADE, IDC_METHOD_LEVEL, IDC_METHOD_LEVEL);
        ReadControls();
        Enable();
        return handled;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_VIEW) {
        BeginEditorCommand();
        Tarvel::CAcUiPrPoint ask(L"\n请使用鼠标或者视区工具调整视区", nullptr);
        ask.setAllowNone(true);
        ask.go();
        CompleteEditorCommand();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CAutoAdJustDlg::OnOK() {
    ReadControls();
    const std::pair<const wchar_t*, int> numbers[] = {{L"m_nAdjustType", m_nAdjustType},
                                                      {L"m_nMoveGully1", m_nMoveGully1},
                                                      {L"m_nAdjustRange1", m_nAdjustRange1},
                                                      {L"m_nAdjustRange2", m_nAdjustRange2},
                                                      {L"m_nMoveGully2", m_nMoveGully2}};
    for (const auto& [key, value] : numbers)
        SetDialogData(key, static_cast<DWORD>(value));
    CString text;
    text.Format(L"%.9f", m_dMaxRang);
    SetDialogData(L"m_dMaxRang", text);
    CAcUiDialog::OnOK();
}

void RunAdjustment(CZZCSketchMap& sketch, const CAutoAdJustDlg& dialog) {
    const AdjustChoice choice = dialog.Choice(sketch.GetMinGrade());
    SegDataArray segments;
    if (!sketch.ReadSketchParam()) {
        ::MessageBox(adsw_acadMainWnd(), L"\n错误：没有绘制草图或草图中没有数据。", L"Tarvel提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!sketch.LoadSegments(segments)) {
        ::MessageBox(adsw_acadMainWnd(), L"\n错误：无法从草图中提取街沟分段信息。", L"Tarvel提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (choice.mode != 2 && choice.mode != 4) {
        AdjustSegments(sketch, choice, {});
        acutPrintf(L"\n 调整完毕。");
        return;
    }
    const bool gullies = choice.gullies;
    const wchar_t* prompt = gullies ? L"\n请选择雨水口或[输入桩号(I)]:" : L"\n请选择分水点或[输入桩号(I)]:";
    for (;;) {
        Tarvel::CAcUiPrEntity ask(prompt, L"Input _Input");
        if (gullies) {
            ask.addAllowedClass(AcDbPolyline::desc());
            ask.addAllowedClass(AcDbBlockReference::desc());
        } else {
            ask.addAllowedClass(AcDbCircle::desc());
        }
        ask.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status status = ask.go();
        double stake = 0;
        if (status == Tarvel::CAcUiPrBase::kKeyWord) {
            Tarvel::CAcUiPrDouble typed(L"\n请输入桩号", nullptr, 0);
            typed.setAllowNone(true);
            if (typed.go() != Tarvel::CAcUiPrBase::kNormal) break;
            AcDbObjectId symbol;
            int kind = 0;
            AcGePoint3d at;
            if (!sketch.FindPointSymbolAtStake(typed.value(), symbol, kind, at)) {
                acutPrintf(L"\n提示：指定桩号处没有雨水口或分水点。");
                continue;
            }
            stake = sketch.XToStake(at);
            acutPrintf(L"\n提示：已添加%.3f处的%s。", stake, kind == kGully ? L"雨水口" : L"分水点");
        } else if (status == Tarvel::CAcUiPrBase::kNormal) {
            double x = 0;
            AcDbObjectId symbol;
            SegDataArray current;
            sketch.LoadSegments(current);
            if (!PickedPointX(ask.objectId(), x, &sketch) || !FindPointInSegments(x, current, symbol)) {
                acutPrintf(L"%s", prompt);
                continue;
            }
            ZDM::EntStake point;
            if (!sketch.GetPointStake(symbol, point)) continue;
            stake = point.m_dStartStake;
        } else {
            break;
        }
        AdjustSegments(sketch, choice, {stake});
    }
    acutPrintf(L"\n 调整完毕。");
}

} // namespace sawgutter
