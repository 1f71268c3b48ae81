// The channelising island dialog (islanddlg.h).
#include "planworks/islands/islanddlg.h"

#include "planworks/islands/islandchecks.h"
#include "planworks/islands/islandgeometry.h"
#include "planworks/junctiontools/junctiondims.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadstore/htmlview.h"
#include "roadstore/stkcd.h"

#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "dbframe/dbutil.h"
#include "editorkit/edutil.h"
#include "editorkit/promptfuncs.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/gdi.h"

#include <cwchar>

namespace planworks {
namespace {

constexpr const wchar_t* kIslandDialogName = L"planworks:CDrawYzdldDlg";
constexpr const wchar_t* kIslandTypeNames[5] = {L"导流岛a", L"导流岛b1", L"导流岛b2", L"导流岛c", L"导流岛d"};
constexpr const wchar_t* kIslandPictures[5] = {L"%s\\DLDa.dwg", L"%s\\DLDb1.dwg", L"%s\\DLDb2.dwg",
                                               L"%s\\DLDc.dwg", L"%s\\DLDd.dwg"};
// The labels of the slots 3 to 6 by type (null: the slot is hidden).
constexpr const wchar_t* kIslandSlotLabels[5][4] = {
    {L"交会角半径(Ra):", L"导流岛长度(La):", L"导流岛宽度(Wa):", nullptr},
    {L"交会角半径(Rb):", L"导流岛长度(Lb):", nullptr, nullptr},
    {L"右转车道宽度(W):", L"导流岛长度(Lb):", L"交会角半径(Rb):", nullptr},
    {L"右转车道宽度(W):", L"进口道半径(R1):", L"出口道半径(R2):", L"交会角半径(R):"},
    {L"交叉车道宽度(W):", L"进口道半径(R1):", L"出口道半径(R2):", L"交会角半径(R):"},
};
// What a parameter box takes, and the default its edit starts from.
constexpr double kIslandLeast = 0.001;
constexpr double kIslandMost = 99999;
constexpr double kIslandEditDefaults[kIslandSlotCount] = {8, 8, 6, 3, 3, 3};
constexpr UINT kIslandBlinkPeriod = 300;
constexpr COLORREF kIslandPromptColour = 255; // red
// The balloon style of the tooltip control, its delays and width.
constexpr DWORD kIslandBalloonTip = 0x40;
constexpr int kIslandTipInitial = 400;
constexpr int kIslandTipAutoPop = 16960;
constexpr int kIslandTipWidth = 400;

using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;

const platform::ResourceRegistration kIslandDialogResources({
    .dialogs = {{.id = CDrawYzdldDlg::IDD,
                 .caption = L"导流岛设计",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 330, 220},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls =
                     {{CDrawYzdldDlg::IDC_PREVIEW, L"Static", L"", kChild | WS_DISABLED | WS_BORDER, {6, 6, 160, 150}},
                      {CDrawYzdldDlg::IDC_TYPE,
                       L"ComboBox",
                       L"",
                       platform::dialogstyle::kDropList,
                       {174, 6, 150, 80}},
                      {CDrawYzdldDlg::kSlotLabels[0], L"Static", L"进口道宽度(W1):", kChild, {174, 26, 80, 8}},
                      {CDrawYzdldDlg::kSlotEdits[0], L"Edit", L"", kEdit, {258, 24, 66, 12}},
                      {CDrawYzdldDlg::kSlotLabels[1], L"Static", L"出口道宽度(W2):", kChild, {174, 42, 80, 8}},
                      {CDrawYzdldDlg::kSlotEdits[1], L"Edit", L"", kEdit, {258, 40, 66, 12}},
                      {CDrawYzdldDlg::kSlotLabels[2], L"Static", L"", kChild, {174, 58, 80, 8}},
                      {CDrawYzdldDlg::kSlotEdits[2], L"Edit", L"", kEdit, {258, 56, 66, 12}},
                      {CDrawYzdldDlg::kSlotLabels[3], L"Static", L"", kChild, {174, 74, 80, 8}},
                      {CDrawYzdldDlg::kSlotEdits[3], L"Edit", L"", kEdit, {258, 72, 66, 12}},
                      {CDrawYzdldDlg::kSlotLabels[4], L"Static", L"", kChild, {174, 90, 80, 8}},
                      {CDrawYzdldDlg::kSlotEdits[4], L"Edit", L"", kEdit, {258, 88, 66, 12}},
                      {CDrawYzdldDlg::kSlotLabels[5], L"Static", L"", kChild, {174, 106, 80, 8}},
                      {CDrawYzdldDlg::kSlotEdits[5], L"Edit", L"", kEdit, {258, 104, 66, 12}},
                      {CDrawYzdldDlg::IDC_DIM, L"Button", L"标注尺寸", platform::dialogstyle::kCheck, {174, 122, 70, 10}},
                      {CDrawYzdldDlg::IDC_GROUP, L"Button", L"对象编组", platform::dialogstyle::kCheck, {254, 122, 70, 10}},
                      {0xFFFF, L"Button", L"提示：", kChild | BS_GROUPBOX, {6, 160, 318, 36}},
                      {CDrawYzdldDlg::IDC_PROMPT,
                       L"Edit",
                       L"",
                       kChild | WS_BORDER | ES_MULTILINE | ES_READONLY,
                       {10, 170, 310, 24}},
                      {CDrawYzdldDlg::IDC_SELECT_LINES, L"Button", L"选线", platform::dialogstyle::kButton, {174, 138, 36, 14}},
                      {CDrawYzdldDlg::IDC_VIEW_NORM, L"Button", L"查看规范", platform::dialogstyle::kButton, {214, 138, 40, 14}},
                      {CDrawYzdldDlg::IDC_CONFIRM, L"Button", L"确定", platform::dialogstyle::kButton, {258, 138, 32, 14}},
                      {CDrawYzdldDlg::IDC_CLOSE, L"Button", L"取消", platform::dialogstyle::kButton, {292, 138, 32, 14}}}}},
});

} // namespace

int DrawIslandFn() {
    acedGetArgs(); // read and ignored
    DL::MakeLayer(kJunctionDesignLayer, false);
    CAcModuleResourceOverride resources;
    CDrawYzdldDlg dialog(nullptr);
    for (;;) {
        try {
            if (dialog.DoModal() == IDCANCEL) break;
        } catch (...) {
            acutPrintf(L"\n 导流岛程序异常!");
            break;
        }
    }
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDrawYzdldDlg, CAcUiDialog)
ON_BN_CLICKED(CDrawYzdldDlg::IDC_CONFIRM, &CDrawYzdldDlg::OnConfirm)
ON_BN_CLICKED(CDrawYzdldDlg::IDC_CLOSE, &CDrawYzdldDlg::OnCancel)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(CDrawYzdldDlg::IDC_VIEW_NORM, &CDrawYzdldDlg::OnViewNorm)
ON_EN_SETFOCUS(1087, &CDrawYzdldDlg::OnSetfocus1)
ON_EN_SETFOCUS(1150, &CDrawYzdldDlg::OnSetfocus2)
ON_EN_SETFOCUS(1151, &CDrawYzdldDlg::OnSetfocus3)
ON_EN_SETFOCUS(1441, &CDrawYzdldDlg::OnSetfocus4)
ON_EN_SETFOCUS(1442, &CDrawYzdldDlg::OnSetfocus5)
ON_EN_SETFOCUS(1443, &CDrawYzdldDlg::OnSetfocus6)
ON_EN_KILLFOCUS(1087, &CDrawYzdldDlg::OnKillfocus1)
ON_EN_KILLFOCUS(1150, &CDrawYzdldDlg::OnKillfocus2)
ON_EN_KILLFOCUS(1151, &CDrawYzdldDlg::OnKillfocus3)
ON_EN_KILLFOCUS(1441, &CDrawYzdldDlg::OnKillfocus4)
ON_EN_KILLFOCUS(1442, &CDrawYzdldDlg::OnKillfocus5)
ON_EN_KILLFOCUS(1443, &CDrawYzdldDlg::OnKillfocus6)
ON_CBN_SELCHANGE(CDrawYzdldDlg::IDC_TYPE, &CDrawYzdldDlg::OnSelchangeType)
ON_BN_CLICKED(CDrawYzdldDlg::IDC_SELECT_LINES, &CDrawYzdldDlg::OnSelectLines)
END_MESSAGE_MAP()

CDrawYzdldDlg::CDrawYzdldDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CDrawYzdldDlg::~CDrawYzdldDlg() = default;

void CDrawYzdldDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    for (int slot = 0; slot < kIslandSlotCount; ++slot) DDX_Text(dx, kSlotEdits[slot], m_values[slot]);
    DDX_Check(dx, IDC_DIM, m_bDim);
    DDX_Check(dx, IDC_GROUP, m_bGroup);
    DDX_Text(dx, IDC_PROMPT, m_strPrompt);
}

BOOL CDrawYzdldDlg::OnInitDialog() {
    SetDialogName(kIslandDialogName);
    CAcUiDialog::OnInitDialog();
    InitTypeCombo();
    for (int slot = 0; slot < kIslandSlotCount; ++slot) {
        m_edits[slot].SubclassDlgItem(kSlotEdits[slot], this);
        m_edits[slot].SetInputFloat(kIslandEditDefaults[slot], kIslandLeast, kIslandMost, 0, 0, nullptr);
    }
    LoadDialogSettings();
    UpdateTypeLayout(true);
    UpdateData(FALSE);
    if (m_tooltip.GetSafeHwnd() == nullptr) {
        m_tooltip.Create(this, kIslandBalloonTip);
        m_tooltip.SetDelayTime(TTDT_INITIAL, kIslandTipInitial);
        m_tooltip.SetDelayTime(TTDT_AUTOPOP, kIslandTipAutoPop);
        m_tooltip.Activate(TRUE);
        m_tooltip.SetMaxTipWidth(kIslandTipWidth);
        for (CSuperEdit& edit : m_edits) m_tooltip.AddTool(&edit, L"");
    }
    {
        PMEditParam::CPMEditParamArray rows;
        CAdoForDL db;
        db.AllowShowCntErr(false);
        ReadNormTable(rows, db);
        m_norms = ReadIslandNorms(rows);
    }
    m_nLayoutType = m_nType;
    return TRUE;
}

void CDrawYzdldDlg::InitTypeCombo() {
    m_typeImages.DeleteImageList();
    m_typeImages.Create(24, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    for (const UINT id : kTypeBitmaps) {
        CBitmap bitmap;
        bitmap.LoadBitmap(id);
        ImageList_AddMasked(m_typeImages, static_cast<HBITMAP>(bitmap.m_hObject), 0);
    }
    if (m_typeBox.GetSafeHwnd() == nullptr) m_typeBox.SubclassDlgItem(IDC_TYPE, this);
    m_typeBox.ResetContent();
    for (const wchar_t* name : kIslandTypeNames) m_typeBox.AddString(name);
}

void CDrawYzdldDlg::LoadDialogSettings() {
    DWORD type = kIslandC;
    CString text;
    if (GetDialogData(L"DLDType", text) && !text.IsEmpty())
        type = static_cast<DWORD>(KV::SettingInteger(text, kIslandC, GetDialogKey() + L"\\DLDType"));
    else
        GetDialogData(L"DLDType", type);
    m_nType = type <= kIslandD ? static_cast<int>(type) : kIslandC;
    m_typeBox.SetCurSel(m_nType);
    LoadTypeValues();
    auto flag = [this](const wchar_t* name) {
        DWORD value = 1;
        CString stored;
        if (GetDialogData(name, stored) && !stored.IsEmpty()) return stored == L"1" ? TRUE : FALSE;
        if (!GetDialogData(name, value)) return TRUE;
        return value == 1 ? TRUE : FALSE;
    };
    m_bDim = flag(L"IfDim");
    m_bGroup = flag(L"IfGroup");
}

void CDrawYzdldDlg::SaveDialogSettings() {
    SetDialogData(L"DLDType", static_cast<DWORD>(m_nType));
    SaveIslandTypeValues(
        m_nType, [this](const wchar_t* key, const wchar_t* text) { SetDialogData(key, text); }, m_values);
    SetDialogData(L"IfDim", static_cast<DWORD>(m_bDim ? 1 : 0));
    SetDialogData(L"IfGroup", static_cast<DWORD>(m_bGroup ? 1 : 0));
}

void CDrawYzdldDlg::LoadTypeValues() {
    LoadIslandTypeValues(
        m_nType, [this](const wchar_t* key, CString& text) { return GetDialogData(key, text) != FALSE; },
        m_values);
}

void CDrawYzdldDlg::UpdateTypeLayout(bool relabel) {
    if (relabel) {
        for (int slot = 2; slot < kIslandSlotCount; ++slot) {
            const wchar_t* label = kIslandSlotLabels[m_nType][slot - 2];
            const int show = label != nullptr ? SW_SHOW : SW_HIDE;
            if (CWnd* edit = GetDlgItem(kSlotEdits[slot])) edit->ShowWindow(show);
            if (CWnd* text = GetDlgItem(kSlotLabels[slot])) {
                text->ShowWindow(show);
                if (label != nullptr) text->SetWindowText(label);
            }
        }
        if (m_preview.Control().GetSafeHwnd() == nullptr) m_preview.Init(IDC_PREVIEW, this);
        if (m_preview.Control().GetSafeHwnd() != nullptr && g_pVorlAppInfo != nullptr) {
            CString path;
            path.Format(kIslandPictures[m_nType], g_pVorlAppInfo->DlgShowDwgFileDir());
            m_preview.CreateView(path);
        }
    }
    for (int slot = 0; slot < kIslandSlotCount; ++slot)
        if (CWnd* edit = GetDlgItem(kSlotEdits[slot])) edit->EnableWindow(m_bLinesPicked ? TRUE : FALSE);
    if (m_bLinesPicked && m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.Activate(TRUE);
}

void CDrawYzdldDlg::OnSelchangeType() {
    const int type = m_typeBox.GetCurSel();
    if (type < 0 || type > kIslandD) return;
    const bool sameLines = (m_nType == kIslandB2 && type == kIslandC) || (m_nType == kIslandC && type == kIslandB2);
    if (!sameLines) m_bLinesPicked = false;
    m_nType = type;
    UpdateTypeLayout(true);
    m_nLayoutType = m_nType;
    LoadTypeValues();
    UpdateData(FALSE);
}

void CDrawYzdldDlg::OnSelectLines() {
    Tarvel::beginEditorCommand(this);
    AcDbObjectIdArray picked;
    const bool done = SelectDesignLines(m_nType, m_picks, picked);
    Tarvel::unhighlightEntities(picked);
    Tarvel::completeEditorCommand(this, true);
    m_bLinesPicked = done;
    UpdateTypeLayout(false);
}

void CDrawYzdldDlg::OnViewNorm() {
    if (!m_help) m_help = std::make_unique<CHtmlViewDlg>();
    m_help->ShowDialog(L"DLD.HTML", this);
}

bool CDrawYzdldDlg::CheckNorms(CString& text) const {
    return CheckIslandNorms(m_norms, m_nType, m_values, text);
}

IslandDesign CDrawYzdldDlg::MakeDesign() const {
    IslandDesign design;
    design.picks = m_picks;
    const double* v = m_values;
    design.typeA = {v[0], v[1], v[2], v[3], v[4]};
    design.typeB2 = {v[0], v[1], v[2], v[3], v[4]};
    design.typeB1 = {v[0], v[1], v[2], v[3], m_norms.b1Wb};
    design.values = {v[0], v[1], v[2], v[3], v[4], v[5]};
    design.dimensions = m_bDim != FALSE;
    design.group = m_bGroup != FALSE;
    return design;
}

bool CDrawYzdldDlg::RunDesign(IslandDesignResult& result) {
    const IslandPicks picks = m_picks;
    const IslandDesign design = MakeDesign();
    bool done = false;
    switch (m_nType) {
    case kIslandA: done = DesignIslandA(design, result); break;
    case kIslandB1: done = DesignIslandB1(design, result); break;
    case kIslandB2: done = DesignIslandB2(design, result); break;
    case kIslandC: done = DesignIslandC(design, result); break;
    case kIslandD: done = DesignIslandD(design, result); break;
    default: break;
    }
    m_picks = picks;
    return done;
}

void CDrawYzdldDlg::OnConfirm() {
    if (!UpdateData(TRUE)) return;
    if (!m_bLinesPicked) {
        KV::ShowMessage(GetSafeHwnd(), L"选线后才能进行导流岛设计,请选线.", L"");
        return;
    }
    CString norms;
    if (!CheckNorms(norms)) {
        norms += L"是否继续?";
        if (!KV::MsgYesNo(GetSafeHwnd(), norms, true)) return;
    }
    SaveDialogSettings();
    EndDialog(IDOK);
    KV::UndoM();
    m_bDesignRun = true;
    IslandDesignResult result;
    if (!RunDesign(result)) {
        m_strPrompt = result.prompt;
        return;
    }
    m_strPrompt.Empty();
    SetDlgItemText(IDC_PROMPT, L"");
    bool yes = true;
    if (Tarvel::yesNoPrompt(L"\n 绘制出的导流岛效果如图，是否满足？", yes, true) == Tarvel::CAcUiPrBase::kNormal &&
        yes)
        EndDialog(IDCANCEL);
    else
        KV::UndoB();
}

bool CDrawYzdldDlg::ComputeValidValues() {
    m_limits = IslandSlotLimits();
    if (m_bEvaluating) return false;
    m_bEvaluating = true;
    const bool read = UpdateData(TRUE) != FALSE;
    m_bEvaluating = false;
    if (!read) return false;
    m_bDesignRun = false;
    const IslandPicks picks = m_picks;
    IslandDesign design = MakeDesign();
    KV::UndoM();
    bool ran = false;
    switch (m_nType) {
    case kIslandA: {
        AcDbObjectId offsets[2];
        ran = OffsetEntryExit(design.picks.lines[0], design.picks.lines[1], design.typeA.W1, design.typeA.W2,
                              design.picks.sides, offsets[0], offsets[1]) &&
              EvaluateIslandA(design, offsets, m_limits);
        break;
    }
    case kIslandB1: ran = EvaluateIslandB1(design, m_limits); break;
    case kIslandB2:
    case kIslandC: {
        if (IsLeftTurn(picks.lines[0], picks.lines[1], picks.sides.first, picks.sides.second)) break;
        AcDbObjectId offsets[3];
        const double W1 = m_values[0], W2 = m_values[1], W = m_values[2];
        if (!OffsetThreeLines(design.picks.lines, W1, W2, W, design.picks.sides, offsets)) break;
        if (m_nType == kIslandC) {
            ran = EvaluateIslandC(design.values, design.picks, offsets, m_limits);
            break;
        }
        IslandSidePoints& sides = design.picks.sides;
        ran = ProjectSidePoints(offsets[0], offsets[1], sides.third, sides.first, sides.second) &&
              EvaluateIslandB2(design.typeB2, design.picks, offsets, m_limits);
        break;
    }
    default: break; // type d computes nothing
    }
    KV::UndoB();
    m_picks = picks;
    return ran;
}

void CDrawYzdldDlg::OnSetfocusParam(int slot) {
    const CString name = IslandSlotPreviewName(m_nType, slot);
    if (!name.IsEmpty()) m_preview.BlinkEntity(name, kIslandBlinkPeriod);
    const CString norm = IslandSlotNormText(m_norms, m_nType, slot);
    CString valid;
    if (ComputeValidValues()) valid = IslandSlotValidText(m_nType, slot, m_limits);
    if (norm.IsEmpty() && valid.IsEmpty()) return;
    if (m_bKeyInput) {
        SetDlgItemText(IDC_PROMPT, IslandSlotFocusText(slot, norm, valid, false));
    } else {
        m_tips[slot] = IslandSlotFocusText(slot, norm, valid, true);
        if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.UpdateTipText(m_tips[slot], &m_edits[slot]);
        SetDlgItemText(IDC_PROMPT, L"");
    }
}

void CDrawYzdldDlg::OnKillfocusParam(int slot) {
    if (slot != kIslandSlotCount - 1) m_preview.StopBlink();
    m_tips[slot].Empty();
    if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.UpdateTipText(L"", &m_edits[slot]);
}

BOOL CDrawYzdldDlg::PreTranslateMessage(MSG* msg) {
    if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.RelayEvent(msg);
    m_bKeyInput = msg->message == WM_KEYDOWN;
    if (msg->message == WM_KEYDOWN) {
        const WPARAM key = msg->wParam;
        if (key == VK_RETURN || key == VK_DOWN || key == VK_UP) {
            if (CWnd::GetFocus() != nullptr) {
                if (key == VK_UP)
                    PrevDlgCtrl();
                else
                    NextDlgCtrl();
            }
            return TRUE;
        }
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

BOOL CDrawYzdldDlg::DestroyWindow() {
    if (m_help && m_help->GetSafeHwnd() != nullptr) m_help->DestroyWindow();
    return CAcUiDialog::DestroyWindow();
}

HBRUSH CDrawYzdldDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_PROMPT) dc->SetTextColor(kIslandPromptColour);
    return brush;
}

} // namespace planworks
