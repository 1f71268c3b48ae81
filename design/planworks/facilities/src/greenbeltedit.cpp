// Green belts of one road broken or cut from a dialog (greenbeltedit.h).
#include "planworks/facilities/greenbeltedit.h"

#include "facilityprompts.h"

#include "planworks/greenbelts/greenbeltproc.h"
#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/sectionrefresh.h"

#include "roadcore/update/dynupdate.h"

#include "drafting/cadvar.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

namespace planworks {
namespace {

using platform::dialogstyle::kChild;

// The edit styles and split ranges in their combos' order.
constexpr const wchar_t* kBeltEditStyles[] = {L"自动断绿化带", L"两点断绿化带", L"割绿化带"};
// A text's index in this array is its combo index, which the code compares directly with
// kSelectedBelt and kWholeRoad. The order here and those values must therefore change together.
constexpr const wchar_t* kBeltEditRanges[] = {L"选中绿化带", L"整条路"};
// The defaults of the distances for the automatic break.
constexpr const wchar_t* kBeltEditSpacing = L"20";
constexpr const wchar_t* kBeltEditGap = L"5";
// Filled by position: save, update, path, settings. All four are plain ints, so a swapped pair
// would still compile and drive the wrong control.
constexpr FacilityUpdateControls kBeltEditSwitches = {CEditLhdDlg::IDC_SAVE_SECTION, CEditLhdDlg::IDC_UPDATE,
                                                      CEditLhdDlg::IDC_SECTION_PATH,
                                                      CEditLhdDlg::IDC_UPDATE_SETTINGS};

// The control ids must match those that OnInitDialog subclasses and the message map routes. The
// section path edit is read-only, so the user changes the path through the browse button. The two
// hidden buttons carry no text and are taken off the screen in OnInitDialog.
const platform::ResourceRegistration kGreenBeltEditResources({
    .dialogs = {{.id = CEditLhdDlg::IDD,
                 .caption = L"绿化带编辑",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 256, 211},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Button", L"编辑设置", kChild | BS_GROUPBOX, {6, 6, 130, 100}},
                     {CEditLhdDlg::IDC_STYLE_LABEL, L"Static", L"编辑方式：", kChild, {12, 20, 56, 8}},
                     {CEditLhdDlg::IDC_STYLE,
                      L"ComboBox",
                      L"",
                      kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                      {70, 18, 60, 60}},
                     {CEditLhdDlg::IDC_GAP_LABEL, L"Static", L"断口净距(de)：", kChild, {12, 40, 56, 8}},
                     {CEditLhdDlg::IDC_EDIT_GAP,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | WS_TABSTOP,
                      {70, 38, 60, 12}},
                     {CEditLhdDlg::IDC_SPACING_LABEL, L"Static", L"分割间距(ds)：", kChild, {12, 60, 56, 8}},
                     {CEditLhdDlg::IDC_EDIT_SPACING,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | WS_TABSTOP,
                      {70, 58, 60, 12}},
                     {CEditLhdDlg::IDC_RANGE_LABEL, L"Static", L"分割范围：", kChild, {12, 80, 56, 8}},
                     {CEditLhdDlg::IDC_SPLIT_RANGE,
                      L"ComboBox",
                      L"",
                      kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                      {70, 78, 60, 60}},
                     {CEditLhdDlg::IDC_PICTURE, L"Button", L"", kChild, {142, 10, 108, 96}},
                     {0xFFFF, L"Button", L"更新设置", kChild | BS_GROUPBOX, {6, 112, 244, 70}},
                     {CEditLhdDlg::IDC_SAVE_SECTION,
                      L"Button",
                      L"保存横断",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {12, 126, 60, 10}},
                     {CEditLhdDlg::IDC_SECTION_PATH,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | ES_READONLY,
                      {74, 124, 150, 12}},
                     {CEditLhdDlg::IDC_BROWSE_SECTION, L"Button", L"...", kChild, {226, 124, 18, 12}},
                     {CEditLhdDlg::IDC_UPDATE,
                      L"Button",
                      L"关联更新",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {12, 150, 60, 10}},
                     {CEditLhdDlg::IDC_UPDATE_SETTINGS,
                      L"Button",
                      L"设置",
                      kChild | WS_TABSTOP,
                      {74, 148, 50, 14}},
                     {CEditLhdDlg::IDC_HIDDEN_ONE, L"Button", L"", kChild, {130, 148, 10, 10}},
                     {CEditLhdDlg::IDC_HIDDEN_TWO, L"Button", L"", kChild, {142, 148, 10, 10}},
                     {CEditLhdDlg::IDC_DESIGN, L"Button", L"设  计", kChild | WS_TABSTOP, {80, 190, 52, 14}},
                     {IDOK, L"Button", L"确  定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {138, 190, 52, 14}},
                     {IDCANCEL, L"Button", L"取  消", kChild | WS_TABSTOP, {196, 190, 52, 14}}}}},
});

// The one set shared by SetGreenBeltEdits and GetGreenBeltEdits. As a function-local static it is
// built on the first call, so it can be filled even while other units are still running their
// static initialisers.
GreenBeltEdits& RegisteredGreenBeltEdits() {
    static GreenBeltEdits edits;
    return edits;
}

// Two points, the second with a rubber band from the first; both prompts
// take an empty answer, which gives up like a cancel.
bool PickBeltEditPoints(const wchar_t* hint, const wchar_t* firstPrompt, const wchar_t* secondPrompt,
                        AcGePoint3d& first, AcGePoint3d& second) {
    acutPrintf(hint);
    Tarvel::CAcUiPrPoint one(firstPrompt, nullptr);
    // With an empty answer allowed, Enter comes back as a status other than kNormal, and the test
    // below treats it like a cancel.
    one.setAllowNone(true);
    if (one.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Tarvel::CAcUiPrPoint two(secondPrompt, nullptr, one.value());
    two.setAllowNone(true);
    if (two.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    // The outputs are written only once both picks have succeeded, so a caller's points stay
    // untouched when either is given up.
    first = one.value();
    second = two.value();
    return true;
}

} // namespace

// Replaces the whole set, not single members. A member left empty makes its style unavailable:
// EditGreenBelt then answers kCancelled before it asks for any point.
void SetGreenBeltEdits(const GreenBeltEdits& edits) {
    RegisteredGreenBeltEdits() = edits;
}

// Returns the live set, so a later SetGreenBeltEdits shows through a reference that is still held.
const GreenBeltEdits& GetGreenBeltEdits() {
    return RegisteredGreenBeltEdits();
}

// The template fills m_centreLine before DoModal. OnInitDialog depends on that, because it loads
// the road from those pieces.
int GreenBeltEditFn() {
    return ShowForChosenRoad<CEditLhdDlg>();
}

BEGIN_MESSAGE_MAP(CEditLhdDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CEditLhdDlg::IDC_STYLE, &CEditLhdDlg::OnStyleChange)
ON_BN_CLICKED(CEditLhdDlg::IDC_SAVE_SECTION, &CEditLhdDlg::ReadSwitches)
ON_BN_CLICKED(CEditLhdDlg::IDC_UPDATE, &CEditLhdDlg::ReadSwitches)
ON_BN_CLICKED(CEditLhdDlg::IDC_UPDATE_SETTINGS, &CEditLhdDlg::OnUpdateSettings)
ON_BN_CLICKED(CEditLhdDlg::IDC_BROWSE_SECTION, &CEditLhdDlg::OnBnClickedBrowseSection)
ON_BN_CLICKED(CEditLhdDlg::IDC_DESIGN, &CEditLhdDlg::OnBnClickedDesign)
END_MESSAGE_MAP()

CEditLhdDlg::CEditLhdDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CEditLhdDlg::~CEditLhdDlg() = default;

// Needs the combos already filled, since it selects entries by index. The style is settled first
// because the defaults of the other fields depend on it.
void CEditLhdDlg::LoadDialogData() {
    DWORD style = 0;
    // The kept number is unsigned, so an upper bound is enough. Anything above kCut falls back to
    // the automatic break instead of reaching SetCurSel as a missing entry.
    m_nStyle = GetDialogData(L"m_combo_Style", style) && style <= kCut ? static_cast<int>(style) : kAutoBreak;
    m_style.SetCurSel(m_nStyle);
    const bool automatic = m_nStyle == kAutoBreak;
    CString text;
    // With nothing kept, the automatic break starts at a spacing of 20 and a gap of 5, while the
    // two picking styles start with empty fields.
    if (!GetDialogData(L"m_Edit_SepDist", text)) text = automatic ? kBeltEditSpacing : L"";
    m_editSpacing.SetWindowText(text);
    if (!GetDialogData(L"m_Edit_LastDist", text)) text = automatic ? kBeltEditGap : L"";
    m_editGap.SetWindowText(text);
    // When the style is not automatic, or the kept value is out of range, the combo stays on the
    // first entry that OnInitDialog selected.
    DWORD range = kSelectedBelt;
    if (automatic && GetDialogData(L"m_combo_SepArea", range) && range <= kWholeRoad)
        m_range.SetCurSel(static_cast<int>(range));
    LoadFacilitySwitches(*this, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

// Runs when a design starts, not when the dialog closes, so the values are kept even if the user
// then cancels. Fields hidden by the current style are saved with whatever text they hold.
void CEditLhdDlg::SaveDialogData() {
    SetDialogData(L"m_combo_Style", static_cast<DWORD>(m_nStyle));
    CString text;
    m_editSpacing.GetWindowText(text);
    SetDialogData(L"m_Edit_SepDist", text);
    m_editGap.GetWindowText(text);
    SetDialogData(L"m_Edit_LastDist", text);
    // A combo without a selection reports -1. It is stored as 0 here, so no huge unsigned value
    // gets into the kept data.
    SetDialogData(L"m_combo_SepArea", static_cast<DWORD>(m_range.GetCurSel() == kWholeRoad ? kWholeRoad : 0));
    KeepFacilitySwitches(*this, m_staked, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

BOOL CEditLhdDlg::OnInitDialog() {
    // Kept values are filed under this name, so it has to be set before the first GetDialogData.
    SetDialogName(L"planworks:CEditLhdDlg");
    CAcUiDialog::OnInitDialog();
    m_style.SubclassDlgItem(IDC_STYLE, this);
    m_editGap.SubclassDlgItem(IDC_EDIT_GAP, this);
    m_editSpacing.SubclassDlgItem(IDC_EDIT_SPACING, this);
    m_range.SubclassDlgItem(IDC_SPLIT_RANGE, this);
    // Empty fields are allowed (styles 1 and 2 keep none); the design
    // refuses what is no length.
    m_editGap.SetInputFloatSim(0, 1, 0, nullptr);
    m_editSpacing.SetInputFloatSim(0, 1, 0, nullptr);
    for (const wchar_t* style : kBeltEditStyles)
        m_style.AddString(style);
    for (const wchar_t* range : kBeltEditRanges)
        m_range.AddString(range);
    m_style.SetCurSel(0);
    m_range.SetCurSel(0);
    for (const int id : {IDC_HIDDEN_ONE, IDC_HIDDEN_TWO})
        if (CWnd* hidden = GetDlgItem(id)) hidden->ShowWindow(SW_HIDE);
    // Comes after the combos are filled and before UpdateStyleView, which shows or hides fields by
    // the m_nStyle loaded here.
    LoadDialogData();
    UpdateStyleView();

    // m_staked decides from here on whether switches are kept, openings recorded and the section
    // file refreshed, so it must be known before ShowFacilitySwitches runs.
    m_staked = LoadFacilityRoad(m_centreLine, m_stake, m_stakeCode, m_chains);
    // OK stays disabled until a design has changed at least one belt; OnBnClickedDesign enables
    // it.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    ShowFacilitySwitches(*this, kBeltEditSwitches, m_staked, m_stakeCode, m_bSaveSection, m_bUpdate,
                         m_strSectionPath);
    return TRUE;
}

// Calls CDialog by name and so steps over any handling CAcUiDialog has of its own for these
// messages.
BOOL CEditLhdDlg::PreTranslateMessage(MSG* msg) {
    return CDialog::PreTranslateMessage(msg);
}

// The gap applies to the automatic break and to the cut, the spacing and range to the automatic
// break alone. Breaking between two points needs no number, so all the fields go.
void CEditLhdDlg::UpdateStyleView() {
    const int gap = m_nStyle == kBreakBetween ? SW_HIDE : SW_SHOW;
    const int split = m_nStyle == kAutoBreak ? SW_SHOW : SW_HIDE;
    for (const int id : {IDC_GAP_LABEL, IDC_EDIT_GAP})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(gap);
    for (const int id : {IDC_SPACING_LABEL, IDC_EDIT_SPACING, IDC_RANGE_LABEL, IDC_SPLIT_RANGE})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(split);
    if (m_nStyle == kCut) {
        m_editGap.SetFocus();
        m_editGap.SetSel(0, -1);
    }
}

void CEditLhdDlg::OnStyleChange() {
    // A combo without a selection gives -1; the previous style is then kept, so m_nStyle is never
    // negative.
    if (m_style.GetCurSel() >= 0) m_nStyle = m_style.GetCurSel();
    UpdateStyleView();
}

// Serves both check boxes and is also called by the design and OK handlers, so the members match
// the controls before they are used.
void CEditLhdDlg::ReadSwitches() {
    ReadFacilitySwitches(*this, kBeltEditSwitches, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

void CEditLhdDlg::OnUpdateSettings() {
    CDynUpdate update;
    update.ShowDynUpdateUI(this);
}

void CEditLhdDlg::OnBnClickedBrowseSection() {
    BrowseFacilitySection(*this, IDC_SECTION_PATH, m_strSectionPath);
}

// Reads and checks the fields, keeps them, then hands the screen to the editor for one or more
// edits. Nothing is saved or drawn when a number is refused.
void CEditLhdDlg::OnBnClickedDesign() {
    ReadSwitches();
    if (m_style.GetCurSel() >= 0) m_nStyle = m_style.GetCurSel();
    const int range = m_range.GetCurSel() == kWholeRoad ? kWholeRoad : kSelectedBelt;
    double gap = 0, spacing = 0;
    const auto refuse = [this](CSuperEdit& edit, const wchar_t* message) {
        MessageBox(message, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        edit.SetFocus();
        edit.SetSel(0, -1);
    };
    // Only the numbers the style uses are checked. A break between points leaves gap and spacing
    // at 0, a cut leaves spacing at 0. The gap is tested first, so with both wrong the user is
    // sent to the gap field.
    if (m_nStyle != kBreakBetween) {
        if (!m_editGap.GetWindowValue(gap) || gap <= 0) return refuse(m_editGap, L"断口净距值输入不合适，请重新输入");
        if (m_nStyle == kAutoBreak && (!m_editSpacing.GetWindowValue(spacing) || spacing <= 0))
            return refuse(m_editSpacing, L"分割间距值输入不合适，请重新输入");
    }
    SaveDialogData();
    // The dialog gives way to the editor until CompleteEditorCommand, because the point prompts
    // need the drawing. No path may leave the loop below without reaching that call.
    BeginEditorCommand();
    // The automatic break runs once. The picking styles repeat until a pick is given up; an edit
    // that came to nothing (kUndone) simply asks again.
    for (;;) {
        const Edit edit = EditGreenBelt(m_nStyle, gap, spacing, range);
        // Only ever set here, so a cancelled pick that ends the loop does not lose the edits made
        // before it.
        if (edit == Edit::kMade) m_edited = true;
        if (m_nStyle == kAutoBreak || edit == Edit::kCancelled) break;
    }
    CompleteEditorCommand();
    if (m_edited)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
}

bool CEditLhdDlg::PickBreakPoints(AcGePoint3d& first, AcGePoint3d& second) {
    return PickBeltEditPoints(L"\n提示:断点位置应点取两绿化带边线之间.", L"请选择断绿化带线起点",
                              L"请选择断绿化带线终点", first, second);
}

bool CEditLhdDlg::PickCutPoints(AcGePoint3d& first, AcGePoint3d& second) {
    return PickBeltEditPoints(L"\n提示:两断点位置应该横跨绿化带板块边线.", L"请选择分割线起点",
                              L"请选择分割线终点", first, second);
}

// One edit from picks to recorded openings. Its answer steers the caller's loop: kCancelled ends
// it, kUndone and kMade let a picking style go on.
CEditLhdDlg::Edit CEditLhdDlg::EditGreenBelt(int style, double clearGap, double spacing, int range) {
    // A set given to this dialog wins over the registered one as a whole; the two are not mixed
    // member by member.
    const GreenBeltEdits& edits = m_edits != nullptr ? *m_edits : GetGreenBeltEdits();
    const bool available = style == kAutoBreak      ? static_cast<bool>(edits.autoBreak)
                           : style == kBreakBetween ? static_cast<bool>(edits.breakBetween)
                                                    : static_cast<bool>(edits.cutAlong);
    // This must be kCancelled: with kUndone a picking style would loop for ever, since no prompt
    // is reached that the user could cancel.
    if (!available) return Edit::kCancelled;
    AcGePoint3d first, second;
    if (style == kBreakBetween && !PickBreakPoints(first, second)) return Edit::kCancelled;
    if (style == kCut && !PickCutPoints(first, second)) return Edit::kCancelled;
    // Reached only after the points are picked, so a cancelled pick touches neither the undo state
    // nor the processor.
    KV::UndoM();
    // A new processor for each edit, so the corners read back below belong to this edit alone.
    CLHDProc processor;
    processor.SetRoadIds(m_centreLine);
    // The automatic break's call sets no result; kept stays true and the corners alone tell
    // whether anything was opened.
    bool kept = true;
    if (style == kAutoBreak)
        edits.autoBreak(processor, spacing, clearGap, range == kWholeRoad ? 1 : 0);
    else if (style == kBreakBetween)
        kept = edits.breakBetween(processor, first, second);
    else
        kept = edits.cutAlong(processor, first, second, clearGap);
    AcGePoint3dArray corners;
    // An edit the processor took back opened nothing.
    if (!kept || !processor.GetOpeningCorners(corners)) return Edit::kUndone;
    RecordOpenings(processor);
    return Edit::kMade;
}

void CEditLhdDlg::RecordOpenings(const CLHDProc& processor) {
    AcGePoint3dArray corners;
    if (!m_staked || !processor.GetOpeningCorners(corners)) return;
    AcArray<CStakeRange> ranges;
    // Corners come in fours, one group per opening. The bound drops an incomplete last group: 8
    // corners give i = 0 and 4, 6 corners only i = 0.
    for (int i = 0; i + 3 < corners.length(); i += 4) {
        double from = 0, to = 0;
        // The first and fourth corners give the stake range of the opening. A group with either
        // corner not found on the road is skipped, and the others still count.
        if (m_stake.Pt_GetZh(corners[i], from) && m_stake.Pt_GetZh(corners[i + 3], to))
            ranges.append(CStakeRange(from, to));
    }
    // Both switches are passed as false here, whatever the boxes say. Their values are applied in
    // UpdateSectionFile, when the dialog is confirmed.
    if (!ranges.isEmpty())
        RefreshSectionRanges(m_stakeCode, m_strSectionPath, ranges, CDynUpdate::eLvHuaDai, false, false);
}

// The switches are read again because they may have changed since the last design. The refresh
// runs before the base class closes the dialog, and only for a road with a stake code and at least
// one edit.
void CEditLhdDlg::OnOK() {
    ReadSwitches();
    if (m_staked && m_edited) {
        UpdateSectionFile();
        m_edited = false;
    }
    CAcUiDialog::OnOK();
}

void CEditLhdDlg::UpdateSectionFile() {
    RefreshPendingFacilityRanges(m_stakeCode, m_strSectionPath, CDynUpdate::eLvHuaDai, m_bSaveSection, m_bUpdate,
                                 m_refreshTarget);
}

} // namespace planworks
