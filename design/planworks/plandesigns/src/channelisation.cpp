// The junction channelisation dialog (channelisation.h).
#include "planworks/plandesigns/channelisation.h"

#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"
#include "planworks/junctiontools/taperfit.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadgrade.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "editorkit/promptfuncs.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/gdi.h"

#include <cwchar>

namespace planworks {
namespace {

// Lets the user set the form and sizes of a channelised road edge, checks them, and starts the
// drawing run on one chosen road axis. ChannelisationFn hands over the axis and its stake code
// before DoModal, because OnInitDialog already needs the road grade for the norm minimums and the
// code for the section path. Stored settings then fill the members, and UpdateData carries them to
// the controls. On confirm the values pass the zero and radius checks, then an optional norm
// question, before RunChannelisation works in the drawing. A failed run brings the dialog back
// with its hint.
constexpr const wchar_t* kChannelDialogName = L"VORL:DRAWLKQH";
// Names, slides and bitmaps are all indexed by the form number, kWidenEdge to kShiftBelt. A new
// form needs an entry in each array, a place in the image list and a wider range check in
// LoadDialogSettings.
constexpr const wchar_t* kChannelFormNames[3] = {L"边线加宽", L"压缩绿化带", L"偏移绿化带"};
constexpr const wchar_t* kChannelFormSlides[3] = {L"%s\\jck_qh1.sld", L"%s\\jck_qh2.sld", L"%s\\jck_qh3.sld"};
// The order follows the forms, not the resource numbers, so the position in m_formImages matches
// the form.
constexpr UINT kChannelFormBitmaps[3] = {1099, 1102, 1101};
// The norm table's items, in the order of ChannelNorms.
constexpr const wchar_t* kChannelNormItems[4] = {L"展宽段长度", L"渠化段宽度", L"缓和段长度", L"绿化带宽度"};
constexpr int kChannelNormDesign = 1;
constexpr double kChannelMost = 99999;
constexpr COLORREF kChannelSlideColour = RGB(64, 128, 128);
constexpr COLORREF kChannelHintColour = RGB(255, 0, 0);
constexpr DWORD kChannelBalloonTip = 0x40;
// Delays in milliseconds: a tip appears after 0.4 s and stays for about 17 s.
constexpr int kChannelTipInitial = 400;
constexpr int kChannelTipAutoPop = 16960;
// The five length edits, in the order of their members.
constexpr int kChannelEdits[5] = {CLkqhDlg::IDC_QHLEN, CLkqhDlg::IDC_QHWIDTH, CLkqhDlg::IDC_SPIRAL, CLkqhDlg::IDC_R1,
                                  CLkqhDlg::IDC_R2};
// These names are the stored setting keys, in the order of kChannelEdits. Renaming one makes the
// dialog fall back to its default for that length, since the value saved under the old name is no
// longer found.
constexpr const wchar_t* kChannelLengthKeys[5] = {L"QHLen", L"QHWidth", L"SpiralLen", L"Radius1", L"Radius2"};

using Lkqh = CLkqhDlg;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;

// IDC_BY_LENGTH opens the radio group with WS_GROUP and IDC_BY_POINT follows it directly.
// DDX_Radio numbers the buttons by that order, so moving them would change the meaning of
// m_nStartType.
const platform::ResourceRegistration kChannelDialogResources({
    .dialogs = {{.id = Lkqh::IDD,
                 .caption = L"路口渠化",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 330, 250},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {Lkqh::IDC_PREVIEW, L"Button", L"", kChild | WS_BORDER, {6, 6, 150, 130}},
                     {0xFFFF, L"Static", L"渠化形式：", kChild, {164, 8, 50, 8}},
                     {Lkqh::IDC_FORM, L"ComboBox", L"", platform::dialogstyle::kDropList, {216, 6, 108, 80}},
                     {Lkqh::IDC_BY_LENGTH, L"Button", L"展宽段长", platform::dialogstyle::kRadio | WS_GROUP,
                      {164, 24, 70, 10}},
                     {Lkqh::IDC_BY_POINT, L"Button", L"渠化起点", platform::dialogstyle::kRadio, {240, 24, 70, 10}},
                     {0xFFFF, L"Static", L"展宽段长：", kChild, {164, 42, 50, 8}},
                     {Lkqh::IDC_QHLEN, L"Edit", L"", kEdit, {216, 40, 60, 12}},
                     {0xFFFF, L"Static", L"渠化段宽：", kChild, {164, 58, 50, 8}},
                     {Lkqh::IDC_QHWIDTH, L"Edit", L"", kEdit, {216, 56, 60, 12}},
                     {0xFFFF, L"Static", L"缓和段长：", kChild, {164, 74, 50, 8}},
                     {Lkqh::IDC_SPIRAL, L"Edit", L"", kEdit, {216, 72, 60, 12}},
                     {0xFFFF, L"Static", L"半径 R1：", kChild, {164, 90, 50, 8}},
                     {Lkqh::IDC_R1, L"Edit", L"", kEdit, {216, 88, 60, 12}},
                     {0xFFFF, L"Static", L"半径 R2：", kChild, {164, 106, 50, 8}},
                     {Lkqh::IDC_R2, L"Edit", L"", kEdit, {216, 104, 60, 12}},
                     {Lkqh::IDC_OFFSET, L"Button", L"外部板块同时偏移", platform::dialogstyle::kCheck, {6, 142, 90, 10}},
                     {Lkqh::IDC_SIZE_DIM, L"Button", L"标注尺寸", platform::dialogstyle::kCheck, {100, 142, 60, 10}},
                     {Lkqh::IDC_STK_DIM, L"Button", L"标注特征桩", platform::dialogstyle::kCheck, {164, 142, 60, 10}},
                     {Lkqh::IDC_CHECK_NORM, L"Button", L"规范检查", platform::dialogstyle::kCheck, {230, 142, 60, 10}},
                     {Lkqh::IDC_SAVE_HDM, L"Button", L"保存横断", platform::dialogstyle::kCheck, {6, 158, 50, 10}},
                     {Lkqh::IDC_HDM_PATH, L"Edit", L"", kEdit, {60, 156, 200, 12}},
                     {Lkqh::IDC_BROWSE, L"Button", L"", platform::dialogstyle::kButton & ~WS_VISIBLE,
                      {262, 156, 14, 12}},
                     {Lkqh::IDC_UPDATE, L"Button", L"关联更新", platform::dialogstyle::kCheck, {6, 174, 50, 10}},
                     {Lkqh::IDC_SETTINGS, L"Button", L"设置", platform::dialogstyle::kButton, {60, 172, 36, 14}},
                     {0xFFFF, L"Button", L"提示", kChild | BS_GROUPBOX, {6, 190, 318, 36}},
                     {Lkqh::IDC_HINT, L"Edit", L"", kChild | WS_BORDER | ES_MULTILINE | ES_READONLY, {10, 200, 310, 24}},
                     {Lkqh::IDC_CONFIRM, L"Button", L"确　定", platform::dialogstyle::kButton, {220, 230, 48, 14}},
                     {IDCANCEL, L"Button", L"取　消", platform::dialogstyle::kButton, {276, 230, 48, 14}}}}},
});

} // namespace

// Looks up each item for one road grade and one direction, 0 for the entry lanes and 1 for the
// exit lanes. An item without a matching row keeps the value that norms already held, so the
// caller's defaults survive a missing or partial table.
void LoadChannelNorms(const PMEditParam::CPMEditParamArray& rows, int grade, int inOut, ChannelNorms& norms) {
    // The pointers must stay in the order of kChannelNormItems, as one index serves both arrays.
    double* values[4] = {&norms.widening, &norms.width, &norms.transition, &norms.belt};
    for (int i = 0; i < 4; ++i) {
        PMEditParam::CPMEditParamUnit key;
        key.PM_Type = kChannelNormDesign;
        key.Param = kChannelNormItems[i];
        key.InOut_Type = inOut;
        key.Road_Grade = grade;
        if (FindNormValue(rows, key)) *values[i] = key.Min_Value;
    }
}

int ChannelisationFn() {
    acedGetArgs(); // read and ignored
    AcDbObjectIdArray ids;
    // Only the first selected axis is used. A cancelled or empty selection skips the dialog but
    // still reaches acedRetVoid.
    if (SelectRoadAxis(ids, false) && !ids.isEmpty()) {
        // The override has to exist before the dialog is built and outlive DoModal, so that
        // resources are looked up in this module.
        CAcModuleResourceOverride resources;
        CLkqhDlg dialog(acedGetAcadFrame());
        dialog.SetRoadEntity(ids[0]);
        CString code;
        const bool staked = CRoadStake::isDefineStake(ids[0], false) && DL::GetRoadStakeCode(ids[0], code);
        code.TrimRight();
        // A road counts as staked only when its code is not blank after trimming; a code of spaces
        // alone opens the dialog without the stake functions.
        dialog.SetStakeInfo(staked && !code.IsEmpty(), code);
        if (dialog.DoModal() == IDOK) acedUpdateDisplay();
    }
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CLkqhDlg, CAcUiDialog)
ON_BN_CLICKED(CLkqhDlg::IDC_CONFIRM, &CLkqhDlg::OnConfirm)
ON_BN_CLICKED(IDCANCEL, &CLkqhDlg::OnCancel)
ON_CBN_SELCHANGE(CLkqhDlg::IDC_FORM, &CLkqhDlg::OnSelchangeForm)
ON_BN_CLICKED(CLkqhDlg::IDC_BY_LENGTH, &CLkqhDlg::OnStartTypeClicked)
ON_BN_CLICKED(CLkqhDlg::IDC_BY_POINT, &CLkqhDlg::OnStartTypeClicked)
ON_EN_SETFOCUS(CLkqhDlg::IDC_QHWIDTH, &CLkqhDlg::OnSetfocusWidth)
ON_EN_SETFOCUS(CLkqhDlg::IDC_QHLEN, &CLkqhDlg::OnSetfocusLength)
ON_EN_SETFOCUS(CLkqhDlg::IDC_SPIRAL, &CLkqhDlg::OnSetfocusSpiral)
ON_EN_KILLFOCUS(CLkqhDlg::IDC_QHWIDTH, &CLkqhDlg::OnKillfocusWidth)
ON_EN_KILLFOCUS(CLkqhDlg::IDC_QHLEN, &CLkqhDlg::OnKillfocusLength)
ON_EN_KILLFOCUS(CLkqhDlg::IDC_SPIRAL, &CLkqhDlg::OnKillfocusSpiral)
ON_BN_CLICKED(CLkqhDlg::IDC_SETTINGS, &CLkqhDlg::OnDynUpdateSettings)
ON_BN_CLICKED(CLkqhDlg::IDC_BROWSE, &CLkqhDlg::OnBrowseHdm)
ON_BN_CLICKED(CLkqhDlg::IDC_SAVE_HDM, &CLkqhDlg::OnCheckSaveHdm)
ON_BN_CLICKED(CLkqhDlg::IDC_UPDATE, &CLkqhDlg::OnCheckUpdate)
ON_BN_CLICKED(CLkqhDlg::IDC_OFFSET, &CLkqhDlg::OnCheckOffset)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLkqhDlg::CLkqhDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_update(std::make_unique<CDynUpdate>()) {}

// m_update is destroyed here, where CDynUpdate is a complete type, as unique_ptr requires.
CLkqhDlg::~CLkqhDlg() = default;

// Reads the grade from the axis's extended data; -1 stands for a road that carries none. Call it
// before DoModal, since the norm minimums are loaded once, during initialisation.
void CLkqhDlg::SetRoadEntity(AcDbObjectId axis) {
    m_axis = axis;
    int grade = -1;
    m_nRoadGrade = KV::EntGetData(axis, AcDb::kDxfXdInteger16, grade, L"VORLZYXX") ? grade : -1;
}

// Gives the same code to the stake converter, its broken chain and m_chains, which have to agree
// on the road. For an unstaked road they are left untouched, so other methods test m_bStaked
// before using them.
void CLkqhDlg::SetStakeInfo(bool defined, const CString& stakeCode) {
    m_bStaked = defined;
    if (!defined) return;
    m_stakeCode = stakeCode;
    m_stake.Set(stakeCode, false);
    m_stake.m_brokenChain.SetStakeCode(stakeCode);
    m_chains.SetStakeCode(stakeCode);
}

// Moves values both ways between controls and members. The array order must match kChannelEdits.
void CLkqhDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    double* values[5] = {&m_dQHLen, &m_dQHWidth, &m_dSpiralLen, &m_dR1, &m_dR2};
    for (int i = 0; i < 5; ++i) {
        // The widening length may be left empty (read as 0).
        if (i == 0 && dx->m_bSaveAndValidate) {
            CString text;
            GetDlgItemText(kChannelEdits[i], text);
            text.Trim();
            // DDX_Text cannot read a number from an empty box and would fail the whole exchange.
            // The length is not needed when the start is picked as a point; when it is needed,
            // ValidateParams refuses the 0.
            if (text.IsEmpty()) {
                *values[i] = 0;
                continue;
            }
        }
        DDX_Text(dx, kChannelEdits[i], *values[i]);
    }
    // Gives 0 for a start set by length and 1 for a start set by point.
    DDX_Radio(dx, IDC_BY_LENGTH, m_nStartType);
    DDX_Check(dx, IDC_OFFSET, m_bOffset);
    DDX_Check(dx, IDC_SIZE_DIM, m_bSizeDim);
    DDX_Check(dx, IDC_STK_DIM, m_bStkDim);
    DDX_Check(dx, IDC_SAVE_HDM, m_bSaveHdm);
    DDX_Check(dx, IDC_CHECK_NORM, m_bCheckCrt);
    DDX_Text(dx, IDC_HDM_PATH, m_strHdmPath);
    // "关联更新" shows the switch only while saving is on.
    if (dx->m_bSaveAndValidate) {
        // The update box is shown unticked while saving is off, so reading it then would lose the
        // user's choice. For example, with m_bUpdate true and saving off, the box is clear but
        // m_bUpdate stays true and returns when saving is ticked again.
        if (m_bSaveHdm) m_bUpdate = IsDlgButtonChecked(IDC_UPDATE) == BST_CHECKED;
        if (m_nForm != kCompressBelt) m_bOffset = IsDlgButtonChecked(IDC_OFFSET) == BST_CHECKED;
    } else {
        CheckDlgButton(IDC_UPDATE, m_bSaveHdm && m_bUpdate ? BST_CHECKED : BST_UNCHECKED);
        if (m_nForm == kCompressBelt) CheckDlgButton(IDC_OFFSET, BST_UNCHECKED);
    }
}

BOOL CLkqhDlg::OnInitDialog() {
    // Set the name first: the stored settings are read and written under it.
    SetDialogName(kChannelDialogName);
    CAcUiDialog::OnInitDialog();
    // Taken before LoadDialogSettings runs, so the edits are set up with the built-in defaults.
    // The stored values reach them through UpdateData at the end of this method.
    const double defaults[5] = {m_dQHLen, m_dQHWidth, m_dSpiralLen, m_dR1, m_dR2};
    for (int i = 0; i < 5; ++i) {
        m_edits[i].SubclassDlgItem(kChannelEdits[i], this);
        m_edits[i].SetInputFloat(defaults[i], 0, kChannelMost, i == 0 ? 1 : 0, 0, nullptr);
    }
    m_formImages.DeleteImageList();
    m_formImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    for (const UINT id : kChannelFormBitmaps) {
        CBitmap bitmap;
        bitmap.LoadBitmap(id);
        ImageList_AddMasked(m_formImages, static_cast<HBITMAP>(bitmap.m_hObject), 0);
    }
    // The settings must be loaded before the combo, the slide and the enabled states below, which
    // are all derived from the members they fill.
    LoadNormMinimums();
    LoadDialogSettings();
    InitFormCombo();
    if (CWnd* length = GetDlgItem(IDC_QHLEN)) length->EnableWindow(m_nStartType == 0);
    m_slide.SubclassDlgItem(IDC_PREVIEW, this);
    m_slide.SetBkColor(kChannelSlideColour);
    ShowFormSlide();

    if (m_bStaked) {
        m_strHdmPath = RoadSectionPath(m_stakeCode);
        // The reference points into m_update, so what is set here is what the settings window and
        // the later run work with.
        CDynUpdateContent& content = m_update->GetDynUpdateContent(CDynUpdate::eLaBaKou, m_stakeCode);
        content.BackUpDwg = TRUE;
        // The ranges still pending for the road (the changed-range list).
        ChangedStakeRangeArray pending;
        if (ReadChangedRangeFile(PendingRangeListPath(m_stakeCode), m_stakeCode, pending))
            for (INT_PTR i = 0; i < pending.GetSize(); ++i)
                if (pending[i].kind != 1) content.StakeRange.m_ranges.append(pending[i].range);
    } else {
        // Without stakes there is nothing to label, save or refresh, so the stored choices are
        // overridden for this session and their boxes disabled.
        m_bStkDim = FALSE;
        m_bUpdate = FALSE;
        m_bSaveHdm = FALSE;
        for (const int id : {IDC_STK_DIM, IDC_UPDATE, IDC_SAVE_HDM})
            if (CWnd* box = GetDlgItem(id)) box->EnableWindow(FALSE);
    }
    UpdateSaveControls();
    if (CWnd* settings = GetDlgItem(IDC_SETTINGS)) settings->EnableWindow(m_bSaveHdm && m_bUpdate);

    if (m_tooltip.GetSafeHwnd() == nullptr) {
        m_tooltip.Create(this, kChannelBalloonTip);
        m_tooltip.SetDelayTime(TTDT_INITIAL, kChannelTipInitial);
        m_tooltip.SetDelayTime(TTDT_AUTOPOP, kChannelTipAutoPop);
        m_tooltip.Activate(TRUE);
        // The tips start empty, and therefore silent; OnSetfocusParam supplies the text when an
        // edit gets the focus.
        for (const int id : {IDC_SPIRAL, IDC_QHWIDTH, IDC_QHLEN})
            m_tooltip.AddTool(GetDlgItem(id), L"");
    }
    UpdateData(FALSE);
    return TRUE;
}

// Fills the entry and exit minimums from the criterion database. If the connection fails, rows
// stays empty and both sets keep their initial values, so the dialog still opens.
void CLkqhDlg::LoadNormMinimums() {
    PMEditParam::CPMEditParamArray rows;
    CAdoForDL db;
    db.AllowShowCntErr(false);
    if (RoadPub::CntToCriterion(db)) ReadNormTable(rows, db);
    LoadChannelNorms(rows, m_nRoadGrade, 0, m_entryNorms);
    LoadChannelNorms(rows, m_nRoadGrade, 1, m_exitNorms);
}

// Overwrites a member only when a value is stored under its key, so on first use the defaults
// remain.
void CLkqhDlg::LoadDialogSettings() {
    const auto number = [this](const wchar_t* key, int& value) {
        DWORD stored = 0;
        if (GetDialogData(key, stored)) value = static_cast<int>(stored);
    };
    const auto flag = [this](const wchar_t* key, BOOL& value) {
        DWORD stored = 0;
        if (GetDialogData(key, stored)) value = stored != 0;
    };
    number(L"QHType", m_nForm);
    // The form indexes fixed arrays, so a stored number outside the known forms is replaced by
    // kWidenEdge before anything uses it.
    if (m_nForm < kWidenEdge || m_nForm > kShiftBelt) m_nForm = kWidenEdge;
    number(L"StartType", m_nStartType);
    if (m_nStartType != 1) m_nStartType = 0;
    double* values[5] = {&m_dQHLen, &m_dQHWidth, &m_dSpiralLen, &m_dR1, &m_dR2};
    for (int i = 0; i < 5; ++i) {
        CString text;
        // An empty text leaves the default, and the current value is also passed to SettingNumber
        // as its fallback.
        if (GetDialogData(kChannelLengthKeys[i], text) && !text.IsEmpty())
            *values[i] = KV::SettingNumber(text, *values[i], GetDialogKey() + L"\\" + kChannelLengthKeys[i]);
    }
    flag(L"Offset", m_bOffset);
    flag(L"SizeDim", m_bSizeDim);
    flag(L"StkDim", m_bStkDim);
    flag(L"SaveHdm", m_bSaveHdm);
    flag(L"Update", m_bUpdate);
    flag(L"CheckCrt", m_bCheckCrt);
}

// Writes the same keys that LoadDialogSettings reads; the two lists have to change together.
// Lengths are stored as text, flags as 0 or 1.
void CLkqhDlg::SaveDialogSettings() {
    SetDialogData(L"QHType", static_cast<DWORD>(m_nForm));
    SetDialogData(L"StartType", static_cast<DWORD>(m_nStartType));
    const double values[5] = {m_dQHLen, m_dQHWidth, m_dSpiralLen, m_dR1, m_dR2};
    for (int i = 0; i < 5; ++i)
        SetDialogData(kChannelLengthKeys[i], DL::FormatString(values[i], 3, true).GetString());
    SetDialogData(L"Offset", static_cast<DWORD>(m_bOffset ? 1 : 0));
    SetDialogData(L"SizeDim", static_cast<DWORD>(m_bSizeDim ? 1 : 0));
    SetDialogData(L"StkDim", static_cast<DWORD>(m_bStkDim ? 1 : 0));
    SetDialogData(L"SaveHdm", static_cast<DWORD>(m_bSaveHdm ? 1 : 0));
    SetDialogData(L"Update", static_cast<DWORD>(m_bUpdate ? 1 : 0));
    SetDialogData(L"CheckCrt", static_cast<DWORD>(m_bCheckCrt ? 1 : 0));
}

void CLkqhDlg::InitFormCombo() {
    if (m_formBox.GetSafeHwnd() == nullptr) m_formBox.SubclassDlgItem(IDC_FORM, this);
    m_formBox.ResetContent();
    for (int form = kWidenEdge; form <= kShiftBelt; ++form) {
        const int at = m_formBox.AddString(kChannelFormNames[form]);
        // The form is kept as item data and read back from there, while SetCurSel below relies on
        // the position being equal to the form. The list must therefore stay unsorted.
        m_formBox.SetItemData(at, static_cast<DWORD_PTR>(form));
    }
    m_formBox.SetCurSel(m_nForm);
    UpdateOffsetBox();
}

// Compressing the belt leaves no outer boards to shift, so the box is cleared and disabled for
// that form. m_bOffset itself is not changed here, which lets the tick come back with another
// form.
void CLkqhDlg::UpdateOffsetBox() {
    CWnd* box = GetDlgItem(IDC_OFFSET);
    if (box == nullptr) return;
    if (m_nForm == kCompressBelt) {
        CheckDlgButton(IDC_OFFSET, BST_UNCHECKED);
        box->EnableWindow(FALSE);
    } else {
        CheckDlgButton(IDC_OFFSET, m_bOffset ? BST_CHECKED : BST_UNCHECKED);
        box->EnableWindow(TRUE);
    }
}

void CLkqhDlg::ShowFormSlide() {
    CString path;
    path.Format(kChannelFormSlides[m_nForm], g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->SlideFileDir() : L"");
    m_slide.SetFileName(path);
}

// Derives the enabled state of the save controls from the members alone, so it can be called after
// any change to them. The settings button is first handled with the group and then narrowed: it
// needs both saving and updating.
void CLkqhDlg::UpdateSaveControls() {
    const BOOL on = m_bSaveHdm ? TRUE : FALSE;
    for (const int id : {IDC_HDM_PATH, IDC_BROWSE, IDC_UPDATE, IDC_SETTINGS})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    if (!m_bStaked)
        if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
    CheckDlgButton(IDC_UPDATE, m_bSaveHdm && m_bUpdate ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* settings = GetDlgItem(IDC_SETTINGS)) settings->EnableWindow(m_bSaveHdm && m_bUpdate);
}

void CLkqhDlg::OnSelchangeForm() {
    const int at = m_formBox.GetCurSel();
    if (at < 0) return;
    // Read the tick while m_nForm is still the old form. Once the form changes to kCompressBelt,
    // UpdateOffsetBox clears the box and the choice could no longer be read from it.
    if (m_nForm != kCompressBelt) m_bOffset = IsDlgButtonChecked(IDC_OFFSET) == BST_CHECKED;
    m_nForm = static_cast<int>(m_formBox.GetItemData(at));
    ShowFormSlide();
    UpdateOffsetBox();
}

void CLkqhDlg::OnStartTypeClicked() {
    // Brings m_nStartType up to date; the length edit is open only when the start is given by
    // length.
    UpdateData(TRUE);
    if (CWnd* length = GetDlgItem(IDC_QHLEN)) length->EnableWindow(m_nStartType == 0);
}

void CLkqhDlg::OnCheckSaveHdm() {
    m_bSaveHdm = IsDlgButtonChecked(IDC_SAVE_HDM) == BST_CHECKED;
    UpdateSaveControls();
}

void CLkqhDlg::OnCheckUpdate() {
    m_bUpdate = IsDlgButtonChecked(IDC_UPDATE) == BST_CHECKED;
    // The update box can be clicked only while saving is on, so its own state is enough to decide
    // here.
    if (CWnd* settings = GetDlgItem(IDC_SETTINGS)) settings->EnableWindow(m_bUpdate);
}

void CLkqhDlg::OnCheckOffset() {
    m_bOffset = IsDlgButtonChecked(IDC_OFFSET) == BST_CHECKED;
}

void CLkqhDlg::OnDynUpdateSettings() {
    m_update->ShowDynUpdateUI(this);
}

void CLkqhDlg::OnBrowseHdm() {
    // Picks up a path typed by hand, so that the file dialog starts from it.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"hdm", m_strHdmPath, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       L"标准土方断面数据文件(*.hdm)|*.hdm|", this);
    if (dialog.DoModal() != IDOK) return;
    m_strHdmPath = dialog.GetPathName();
    SetDlgItemText(IDC_HDM_PATH, m_strHdmPath);
}

// Builds the tip from the current form and norms at each focus, so it follows a change of form.
// The compressed belt has one fixed text for the width; other cases quote the entry and exit
// minimums together.
void CLkqhDlg::OnSetfocusParam(int edit) {
    CString tip;
    if (edit == IDC_QHWIDTH && m_nForm == kCompressBelt)
        tip = L"压缩后的绿化带宽度最小值为1.5m";
    else if (edit == IDC_QHWIDTH)
        tip.Format(L"进口车道渠化宽度最小值为%.2fm \n出口车道渠化宽度最小值为%.2fm", m_entryNorms.width,
                   m_exitNorms.width);
    else if (edit == IDC_QHLEN)
        tip.Format(L"进口车道展宽段长最小值为%.2fm \n出口车道展宽段长最小值为%.2fm", m_entryNorms.widening,
                   m_exitNorms.widening);
    else
        tip.Format(L"进口车道缓和段长最小值为%.2fm \n出口车道缓和段长最小值为%.2fm", m_entryNorms.transition,
                   m_exitNorms.transition);
    if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.UpdateTipText(tip, GetDlgItem(edit));
}

// Emptying the text keeps the balloon from showing again once the user has left the edit.
void CLkqhDlg::OnKillfocusParam(int edit) {
    if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.UpdateTipText(L"", GetDlgItem(edit));
}

void CLkqhDlg::SetHintText(const CString& text) {
    m_strHint = text;
    // A multi-line edit breaks lines only at CR LF. Existing pairs are first reduced to LF,
    // otherwise the second replacement would turn them into CR CR LF: "a\r\nb\nc" becomes
    // "a\nb\nc" and then has CR LF at both breaks.
    m_strHint.Replace(L"\r\n", L"\n");
    m_strHint.Replace(L"\n", L"\r\n");
    if (GetSafeHwnd() != nullptr) SetDlgItemText(IDC_HINT, m_strHint);
}

// The largest radius sum comes from the taper fitted to the transition length and width, so
// changing either length can make unchanged radii fail.
bool CLkqhDlg::CheckChannelRadii(CString& message) const {
    const TaperFit fit = FitTaper(m_dSpiralLen, m_dQHWidth);
    const double sum = m_dR1 + m_dR2;
    const double limit = fit.SumLimit();
    // The sum must stay below the limit by at least the tolerance. With a limit of 100, radii of
    // 60 and 40 are refused although they only reach it.
    if (sum - limit > -road::kSameLength) {
        message.Format(L"R1和R2的半径总合(=%.3f)太大，请修改其中之一。\n\n当缓和段长=%.3f，渠化段宽=%.3f时，必须满足："
                       L"R1+R2 < %.3f。",
                       sum, m_dSpiralLen, m_dQHWidth, limit);
        return false;
    }
    return true;
}

// Checks run in a fixed order and stop at the first failure, so one hint is shown at a time. The
// lengths come before the radii because the taper fit needs a usable length and width.
bool CLkqhDlg::ValidateParams() {
    int focus = 0;
    // The widening length counts only when the start is derived from it; with a picked start point
    // a 0 is accepted.
    if (m_nStartType == 0 && m_dQHLen <= road::kSameLength) {
        SetHintText(L"展宽段长不能为0");
        focus = IDC_QHLEN;
    } else if (m_dSpiralLen <= road::kSameLength) {
        SetHintText(L"缓和段长不能为0");
        focus = IDC_SPIRAL;
    } else if (m_dQHWidth <= road::kSameLength) {
        SetHintText(L"渠化宽度不能为0");
        focus = IDC_QHWIDTH;
    }
    if (focus != 0) {
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(focus))) {
            edit->SetFocus();
            // Puts the caret behind the last character without selecting the text.
            const int end = edit->GetWindowTextLength();
            edit->SetSel(end, end);
        }
        return false;
    }
    CString message;
    if (!CheckChannelRadii(message)) {
        SetHintText(message);
        return false;
    }
    return true;
}

// Returns the warnings as text, empty when the check is off or nothing falls short. These are
// advisory: OnConfirm lets the user go on. The belt width is judged separately, in
// CheckCompressedBelt.
CString CLkqhDlg::NormLines() const {
    CString lines, line;
    if (!m_bCheckCrt) return lines;
    // Falling short of either direction is enough. With minimums of 3.0 for entry and 3.5 for
    // exit, a width of 3.2 gives a warning that quotes both.
    const auto below = [](double value, double entry, double exit) {
        return value < entry - road::kSameLength || value < exit - road::kSameLength;
    };
    if (m_nStartType == 0 && below(m_dQHLen, m_entryNorms.widening, m_exitNorms.widening)) {
        line.Format(L"进口车道展宽段长最小值为%.2fm \r\n出口车道展宽段长最小值为%.2fm\r\n", m_entryNorms.widening,
                    m_exitNorms.widening);
        lines += line;
    }
    if (below(m_dQHWidth, m_entryNorms.width, m_exitNorms.width)) {
        line.Format(L"进口车道渠化宽度最小应为%.2fm\r\n出口车道渠化宽度最小应为%.2fm\r\n", m_entryNorms.width,
                    m_exitNorms.width);
        lines += line;
    }
    if (below(m_dSpiralLen, m_entryNorms.transition, m_exitNorms.transition)) {
        line.Format(L"进口车道缓和段长最小应为%.2fm\r\n出口车道缓和段长最小应为%.2fm\r\n", m_entryNorms.transition,
                    m_exitNorms.transition);
        lines += line;
    }
    return lines;
}

// Returns true when the work may continue: the check is off, the width meets both minimums, or the
// user agrees. A cancelled prompt counts as a refusal, even though yes is the preset answer.
bool CLkqhDlg::CheckCompressedBelt(double width) {
    if (!m_bCheckCrt) return true;
    CString lines, line;
    if (width < m_entryNorms.belt - road::kSameLength) {
        line.Format(L"进口车道压缩后的绿化带宽度为%.2fm，小于规范最小值%.2fm\n", width, m_entryNorms.belt);
        lines += line;
    }
    if (width < m_exitNorms.belt - road::kSameLength) {
        line.Format(L"出口车道压缩后的绿化带宽度为%.2fm，小于规范最小值%.2fm\n", width, m_exitNorms.belt);
        lines += line;
    }
    if (lines.IsEmpty()) return true;
    lines += L"是否继续？";
    bool yes = true;
    return Tarvel::yesNoPrompt(lines, yes, true) == Tarvel::CAcUiPrBase::kNormal && yes;
}

// The file must already exist, so a mistyped path switches the update off without a message.
bool CLkqhDlg::IsUpdateApplicable() const {
    return m_bSaveHdm && m_bUpdate && !m_strHdmPath.IsEmpty() && KV::IsExist(m_strHdmPath);
}

void CLkqhDlg::OnConfirm() {
    // Text that cannot be read as a number ends the exchange, and nothing is stored or drawn.
    if (!UpdateData(TRUE)) return;
    // Stored before the checks, so values refused below are still offered the next time the dialog
    // opens.
    SaveDialogSettings();
    if (!ValidateParams()) return;
    const CString norms = NormLines();
    if (!norms.IsEmpty() &&
        KV::MsgBox(GetSafeHwnd(), norms + L"是否继续？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Marks the undo position ahead of the drawing changes; RunChannelisation goes back with UndoB
    // when a form cannot be built.
    KV::UndoM();
    // Hands control to the editor so that points can be picked. Each path below must close this
    // with CompleteEditorCommand.
    BeginEditorCommand();
    const bool built = RunChannelisation();
    if (built) {
        // FALSE leaves the dialog hidden, as it is about to end; the failure path passes TRUE to
        // bring it back for another try.
        CompleteEditorCommand(FALSE);
        EndDialog(IDOK);
        return;
    }
    CompleteEditorCommand(TRUE);
    if (GetSafeHwnd() != nullptr) SetDlgItemText(IDC_HINT, m_strHint);
}

BOOL CLkqhDlg::PreTranslateMessage(MSG* msg) {
    // The tooltip sees mouse messages only if they are relayed to it before normal handling.
    if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

HBRUSH CLkqhDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, wnd, ctlColor);
    // Matched by control number, because a read-only edit asks for its colours as a static control
    // and ctlColor would not identify it.
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_HINT) dc->SetTextColor(kChannelHintColour);
    return brush;
}

} // namespace planworks
