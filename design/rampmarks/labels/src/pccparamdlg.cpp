// Curve parameter labels: the modeless dialog and its settings, the
// keep-focus answer that starts a labelling run when the mouse leaves it,
// and the run itself through the road library.
#include "rampmarks/labels/pccparamdlg.h"

#include "rampmarks/labels/styleeditor.h"

#include "labelframe.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/window.h"

namespace rampmarks {
namespace {

using PccIds = CDimPCCParamDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// The style entry with this name is kept in m_styles but left out of the three unit lists in
// FillCombos.
constexpr const wchar_t* kCodeStyle = L"代号设置";
// A mouse move over the frame this close below the window's top (the
// caption) hands the focus back to the dialog.
constexpr int kCaptionPixels = 40;
// The text height edit's lower bound.
constexpr double kLeastHeight = 0.001;

// The one open modeless dialog, or null. PccParamFn sets it and PostNcDestroy or the destructor
// clears it. A settings-only dialog is not recorded here, which is why the code compares it with
// this before acting on it.
CDimPCCParamDlg* g_modeless = nullptr;

platform::ResourceTable PccTemplate() {
    platform::DialogTemplate d{.id = PccIds::IDD,
                               .caption = L"平曲线参数标注",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 230, 210},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Button", L"表格方向", kGroup, {6, 4, 218, 24}},
        {PccIds::IDC_ACROSS, L"Button", L"横向", kRadio | WS_GROUP, {12, 14, 50, 10}},
        {PccIds::IDC_DOWN, L"Button", L"竖向", kRadio, {66, 14, 50, 10}},
        {PccIds::IDC_ALONG, L"Button", L"与路线平行", kRadio, {120, 14, 60, 10}},
        {0xFFFF, L"Button", L"表格位置", kGroup, {6, 30, 218, 24}},
        {PccIds::IDC_LEFT, L"Button", L"道路左侧", kRadio | WS_GROUP, {12, 40, 48, 10}},
        {PccIds::IDC_RIGHT, L"Button", L"道路右侧", kRadio, {62, 40, 48, 10}},
        {PccIds::IDC_INSIDE, L"Button", L"曲线内侧", kRadio, {112, 40, 48, 10}},
        {PccIds::IDC_OUTSIDE, L"Button", L"曲线外侧", kRadio, {162, 40, 48, 10}},
        {0xFFFF, L"Button", L"标注方式", kGroup, {6, 56, 218, 24}},
        {PccIds::IDC_AUTO, L"Button", L"自动标注", kRadio | WS_GROUP, {12, 66, 60, 10}},
        {PccIds::IDC_PICK, L"Button", L"选取标注", kRadio, {76, 66, 60, 10}},
        {PccIds::IDC_ROAD, L"Button", L"整路标注", kRadio, {140, 66, 60, 10}},
        {PccIds::IDC_DOUBLE_FRAME, L"Button", L"绘制双线边框", kCheck, {12, 86, 66, 10}},
        {PccIds::IDC_GROUP, L"Button", L"表格编组", kCheck, {82, 86, 60, 10}},
        {PccIds::IDC_DRAW_TABLE, L"Button", L"绘制表格", kCheck, {146, 86, 60, 10}},
        {0xFFFF, L"Static", L"三单元:", kChild, {12, 104, 30, 8}},
        {PccIds::IDC_THREE, L"ComboBox", L"", kDropList, {44, 102, 70, 80}},
        {0xFFFF, L"Static", L"五单元:", kChild, {120, 104, 30, 8}},
        {PccIds::IDC_FIVE, L"ComboBox", L"", kDropList, {152, 102, 70, 80}},
        {0xFFFF, L"Static", L"默认:", kChild, {12, 122, 30, 8}},
        {PccIds::IDC_DEFAULT, L"ComboBox", L"", kDropList, {44, 120, 70, 80}},
        {0xFFFF, L"Static", L"文字样式:", kChild, {12, 140, 40, 8}},
        {PccIds::IDC_TEXT_STYLE, L"ComboBox", L"", kDropList | CBS_SORT, {54, 138, 70, 80}},
        {0xFFFF, L"Static", L"文字高度:", kChild, {130, 140, 40, 8}},
        {PccIds::IDC_HEIGHT, L"Edit", L"", kEdit, {172, 138, 50, 12}},
        {PccIds::IDC_STYLE_EDITOR, L"Button", L"定制标注样式", kButton, {12, 186, 66, 14}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {110, 186, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {170, 186, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kPccResources(PccTemplate());

// Null when the dialog has no control with this id. The pointer is fetched afresh for each use
// instead of being stored.
CComboBox* Combo(CWnd& dialog, int id) {
    return static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

// Selects the entry whose whole text is the name (case ignored), else the first.
void SelectName(CWnd& dialog, int id, const CString& name) {
    CComboBox* combo = Combo(dialog, id);
    if (combo == nullptr) return;
    // Index 0 is the fallback. With the entries A, B, C the name "b" selects 1 and an unknown name
    // selects 0; an empty list gets -1, which means no selection.
    int found = 0;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        if (text.CompareNoCase(name) == 0) {
            found = i;
            break;
        }
    }
    combo->SetCurSel(combo->GetCount() > 0 ? found : -1);
}

// Returns the current name when nothing is selected, so an empty style list does not wipe the
// stored choice.
CString SelectedName(CWnd& dialog, int id, const CString& current) {
    CComboBox* combo = Combo(dialog, id);
    if (combo == nullptr || combo->GetCurSel() < 0) return current;
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// Asked before a labelling run is started, so that one is not launched on top of a command in
// progress. OnMode asks it for the opposite reason, to know whether there is something to cancel.
bool CommandActive() {
    return DL::UnCompleteCMDExist(false);
}

} // namespace

CDimPCCParamDlg* ModelessPccParamDlg() {
    return g_modeless;
}

// DestroyWindow ends in PostNcDestroy, which deletes the dialog, so the object must not be touched
// after the call.
void DestroyModelessPccParamDlg() {
    if (g_modeless != nullptr) g_modeless->DestroyWindow();
    g_modeless = nullptr;
}

int PccParamFn() {
    acedRetNil();
    try {
        // With a dialog already open the command does nothing more; there is one modeless dialog
        // at a time.
        if (g_modeless != nullptr) return RTNORM;
        CAcModuleResourceOverride resources(kPccResources.Module());
        CWnd* frame = acedGetAcadFrame();
        // Allocated on the heap because it outlives this command. PostNcDestroy deletes it when
        // its window goes.
        auto* dialog = new CDimPCCParamDlg(frame);
        g_modeless = dialog;
        if (!dialog->Create(CDimPCCParamDlg::IDD, frame)) {
            delete dialog;
            g_modeless = nullptr;
            ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, L"创建对话框失败!", L"Tarvel市政提示",
                         MB_OK | MB_TASKMODAL);
            return RTNORM;
        }
        dialog->SetForegroundWindow();
        dialog->ShowWindow(SW_SHOWNORMAL);
    } catch (...) {
        acutPrintf(L"\n未知错误，请重试。");
    }
    return RTNORM;
}

// Works from the dialog's fields, not from its controls, so TakeSettings must have run before it
// for the latest input to count. Without an open dialog it draws nothing.
int PccParamDimFn() {
    acedRetNil();
    CDimPCCParamDlg* dialog = g_modeless;
    if (dialog == nullptr) return RTNORM;
    EchoOff echo;
    DraftingVarsKept kept;
    KV::UndoM();
    CDimPCCParam labels;
    // The mode is an index in the order of the mode buttons: 0 automatic, 1 by picking, 2 the
    // whole road. It is handed over once, before Init and Draw, so a later click on another mode
    // does not reach this run.
    labels.SetDimStyle(dialog->m_nMode);
    labels.Init(dialog->m_nDirection, dialog->m_nDoubleFrame, dialog->m_nGroup, dialog->m_styles,
                dialog->m_strThree.GetString(), dialog->m_strFive.GetString(), dialog->m_strDefault.GetString(),
                dialog->m_nPosition, dialog->m_nDrawTable, dialog->m_dHeight, dialog->m_strTextStyle.GetString());
    labels.Draw();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDimPCCParamDlg, CAcUiDialog)
ON_BN_CLICKED(CDimPCCParamDlg::IDC_AUTO, &CDimPCCParamDlg::OnMode)
ON_BN_CLICKED(CDimPCCParamDlg::IDC_PICK, &CDimPCCParamDlg::OnMode)
ON_BN_CLICKED(CDimPCCParamDlg::IDC_ROAD, &CDimPCCParamDlg::OnMode)
ON_BN_CLICKED(CDimPCCParamDlg::IDC_STYLE_EDITOR, &CDimPCCParamDlg::OnStyleEditor)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimPCCParamDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimPCCParamDlg::CDimPCCParamDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kPccResources.Module()) {}

// Covers a deletion that did not pass through PostNcDestroy. The comparison keeps a settings-only
// dialog from clearing the pointer to a modeless one that is open at the same time.
CDimPCCParamDlg::~CDimPCCParamDlg() {
    if (g_modeless == this) g_modeless = nullptr;
}

void CDimPCCParamDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HEIGHT, m_height);
}

BOOL CDimPCCParamDlg::OnInitDialog() {
    // The base call comes first because it runs DoDataExchange, which attaches m_height to its
    // edit; SetInputFloat below needs that.
    CAcUiDialog::OnInitDialog();
    // Without the application info no style file is looked for, and the dialog opens with the
    // values its fields already hold.
    if (g_pVorlAppInfo != nullptr) {
        CString user, source;
        user.Format(L"%s\\PCCParamDimStyle.xml", g_pVorlAppInfo->UserSettingsDir());
        source.Format(L"%s\\Interchange\\sys\\PCCParamDimStyle.xml", g_pVorlAppInfo->Location());
        // The user's copy is made from the installed file when there is none yet. An existing user
        // file is left alone, so the user's own styles survive.
        if (!KV::IsExist(user) && KV::IsExist(source)) CopyFile(source, user, FALSE);
        // Tested again because the copy may have failed or had no source.
        if (KV::IsExist(user)) {
            m_sStylePath = user;
        } else {
            DebugPrintf(L"\nunexpect file NotExist:%s", source.GetString());
        }
    }
    // The stored choices are loaded together with the styles they name. With no style file both
    // steps are skipped.
    if (!m_sStylePath.IsEmpty()) {
        m_styles.clear();
        YUXDimPub::ReadFromXmlFile(m_sStylePath.GetString(), m_styles);
        HhQx::GetPqxParamDim(m_nDirection, m_nPosition, m_nMode, m_nDoubleFrame, m_nGroup, m_nDrawTable, m_strThree,
                             m_strFive, m_strDefault, m_strTextStyle, m_dHeight);
    }
    // Set after the load, so that the edit starts from the stored height. ReadControls tests the
    // lower bound again when it reads the text back.
    m_height.SetInputFloat(m_dHeight, kLeastHeight, 1e30, 0, 1, L"");
    // The lists must be filled before names can be selected in them. For the text style, the
    // stored name selected below replaces the choice FillCombos makes.
    FillCombos();
    SelectName(*this, IDC_THREE, m_strThree);
    SelectName(*this, IDC_FIVE, m_strFive);
    SelectName(*this, IDC_DEFAULT, m_strDefault);
    SelectName(*this, IDC_TEXT_STYLE, m_strTextStyle);
    // A settings-only dialog starts no run, so the mode cannot be changed in it. The stored mode
    // is still shown by ShowControls and written back by TakeSettings.
    if (m_bSettingsOnly)
        for (int id : {IDC_AUTO, IDC_PICK, IDC_ROAD})
            EnableItem(*this, id, false);
    ShowControls();
    return TRUE;
}

// Empties the lists first, so it can run again after the style editor. Since one style is skipped,
// a list position is not an index into m_styles: with A, the skipped entry and B, B has position 1
// in the list but 2 in m_styles. The choices are therefore passed on by name.
void CDimPCCParamDlg::FillCombos() {
    for (int id : {IDC_THREE, IDC_FIVE, IDC_DEFAULT})
        if (CComboBox* combo = Combo(*this, id)) {
            combo->ResetContent();
            for (const PCCParamStyle& style : m_styles)
                if (style.name.CompareNoCase(kCodeStyle) != 0) combo->AddString(style.name);
        }
    if (CComboBox* combo = Combo(*this, IDC_TEXT_STYLE)) {
        combo->ResetContent();
        CStringArray names;
        YUXDimPub::GetAllTextStyle(names, nullptr);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            combo->AddString(names[i]);
        CString drawing;
        DL::GetTextStyle(drawing);
        int chosen = 0;
        // The list sorts itself, so the entries are read back from it rather than taken from
        // names, whose order may differ. The match is on the beginning of the entry, ignoring
        // case: for a drawing style ROAD, the first entry starting with "road" is chosen, "Road-1"
        // included.
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            if (!drawing.IsEmpty() && text.Left(drawing.GetLength()).CompareNoCase(drawing) == 0) {
                chosen = i;
                break;
            }
        }
        combo->SetCurSel(combo->GetCount() > 0 ? chosen : -1);
    }
}

// The direction, position and mode fields are indexes into these arrays, whose order must match
// that in ReadControls. An index outside its array leaves the whole group unchecked.
void CDimPCCParamDlg::ShowControls() {
    const int directions[] = {IDC_ACROSS, IDC_DOWN, IDC_ALONG};
    const int positions[] = {IDC_LEFT, IDC_RIGHT, IDC_INSIDE, IDC_OUTSIDE};
    const int modes[] = {IDC_AUTO, IDC_PICK, IDC_ROAD};
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(directions[i], m_nDirection == i ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(positions[i], m_nPosition == i ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(modes[i], m_nMode == i ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DOUBLE_FRAME, m_nDoubleFrame == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GROUP, m_nGroup == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DRAW_TABLE, m_nDrawTable == 1 ? BST_CHECKED : BST_UNCHECKED);
    CString height;
    // %g drops trailing zeros and shows six significant digits, so 3.50 appears as 3.5.
    height.Format(L"%g", m_dHeight);
    SetDlgItemText(IDC_HEIGHT, height);
}

void CDimPCCParamDlg::ReadControls() {
    const int directions[] = {IDC_ACROSS, IDC_DOWN, IDC_ALONG};
    const int positions[] = {IDC_LEFT, IDC_RIGHT, IDC_INSIDE, IDC_OUTSIDE};
    const int modes[] = {IDC_AUTO, IDC_PICK, IDC_ROAD};
    // If no button of a group is checked, the field keeps its earlier value. The same holds for
    // the two groups below.
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(directions[i]) == BST_CHECKED) m_nDirection = i;
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(positions[i]) == BST_CHECKED) m_nPosition = i;
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(modes[i]) == BST_CHECKED) m_nMode = i;
    m_nDoubleFrame = IsDlgButtonChecked(IDC_DOUBLE_FRAME) == BST_CHECKED ? 1 : 0;
    m_nGroup = IsDlgButtonChecked(IDC_GROUP) == BST_CHECKED ? 1 : 0;
    m_nDrawTable = IsDlgButtonChecked(IDC_DRAW_TABLE) == BST_CHECKED ? 1 : 0;
    CString text;
    GetDlgItemText(IDC_HEIGHT, text);
    const wchar_t* end = nullptr;
    const double height = platform::ParseDouble(text.GetString(), &end);
    // When end has not moved, no number was read. Text such as "abc", or a height of 0, which is
    // below the 0.001 bound, leaves the former height in force.
    if (end != text.GetString() && height >= kLeastHeight) m_dHeight = height;
}

// Moves the input from the controls to the fields, then to the stored settings. The window must
// still exist. PccParamDimFn reads the fields afterwards.
void CDimPCCParamDlg::TakeSettings() {
    ReadControls();
    m_strThree = SelectedName(*this, IDC_THREE, m_strThree);
    m_strFive = SelectedName(*this, IDC_FIVE, m_strFive);
    m_strDefault = SelectedName(*this, IDC_DEFAULT, m_strDefault);
    m_strTextStyle = SelectedName(*this, IDC_TEXT_STYLE, m_strTextStyle);
    HhQx::SetPqxParamDim(m_nDirection, m_nPosition, m_nMode, m_nDoubleFrame, m_nGroup, m_nDrawTable, m_strThree,
                         m_strFive, m_strDefault, m_strTextStyle, m_dHeight);
}

void CDimPCCParamDlg::OnOK() {
    TakeSettings();
    // The base OnOK ends a modal loop, so it is called just for the settings-only dialog. The
    // modeless one stays open, ready for another run.
    if (m_bSettingsOnly) {
        CAcUiDialog::OnOK();
        return;
    }
    // With a command active the settings are still taken and stored; just the start of a new run
    // is left out.
    if (!CommandActive()) DL::RunLspCmd(L"(icdim_pccparamdim)");
}

void CDimPCCParamDlg::OnCancel() {
    if (m_bSettingsOnly) {
        CAcUiDialog::OnCancel();
        return;
    }
    // For the modeless dialog this ends in delete this, so nothing may follow it that uses a
    // member.
    DestroyWindow();
}

void CDimPCCParamDlg::OnStyleEditor() {
    ReadControls();
    // The positions are noted now because FillCombos empties the lists.
    const int chosen[3] = {Combo(*this, IDC_THREE)->GetCurSel(), Combo(*this, IDC_FIVE)->GetCurSel(),
                           Combo(*this, IDC_DEFAULT)->GetCurSel()};
    CDimPCCParamStyleDlg editor;
    if (editor.DoModal() != IDOK) return;
    m_styles = editor.m_styles;
    FillCombos();
    // The choices keep their positions (the first beyond a shorter list).
    const int ids[3] = {IDC_THREE, IDC_FIVE, IDC_DEFAULT};
    for (int i = 0; i < 3; ++i) {
        CComboBox* combo = Combo(*this, ids[i]);
        const int count = combo->GetCount();
        // With two entries left, a former position 1 is kept, while 3 or -1 becomes 0. An empty
        // list gets no selection.
        combo->SetCurSel(count == 0 ? -1 : (chosen[i] >= 0 && chosen[i] < count ? chosen[i] : 0));
    }
}

// A run in progress holds the mode it was started with, so it is cancelled; the next run takes the
// new mode from the fields.
void CDimPCCParamDlg::OnMode() {
    ReadControls();
    if (CommandActive()) ::cancelActiveCommands();
}

BOOL CDimPCCParamDlg::DestroyWindow() {
    // The command prompt is put back just for the registered modeless dialog. The test needs
    // g_modeless still set, so it must not be cleared before this call.
    if (!m_bSettingsOnly && g_modeless == this) {
        KV::ClearAcadCmdLine();
        acedPostCommandPrompt();
    }
    return CAcUiDialog::DestroyWindow();
}

void CDimPCCParamDlg::PostNcDestroy() {
    CAcUiDialog::PostNcDestroy();
    // The modeless dialog frees itself here, after the last message to its window. A settings-only
    // dialog is a local of its caller and must not be deleted. The pointer is cleared first, so
    // the destructor finds nothing left to do.
    if (!m_bSettingsOnly && g_modeless == this) {
        g_modeless = nullptr;
        delete this;
    }
}

// AutoCAD sends this message to ask whether the dialog wants to keep the focus. With the cursor
// over the dialog the answer is m_bKeep. With the cursor outside, the settings are taken, a run is
// started if no command is active, and the focus is given up.
LRESULT CDimPCCParamDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    m_bAsked = true;
    POINT cursor{};
    GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    if (window.PtInRect(CPoint(cursor.x, cursor.y))) return m_bKeep;
    // Stays FALSE until WindowProc sees the mouse over the dialog again.
    m_bKeep = FALSE;
    TakeSettings();
    if (!m_bSettingsOnly && !CommandActive()) DL::RunLspCmd(L"(icdim_pccparamdim)");
    return FALSE;
}

LRESULT CDimPCCParamDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mouse moves are ignored until the first focus question has arrived.
    if (m_bAsked && (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)) {
        // A client-area move counts wherever it is; a move over the frame must also pass the
        // caption test.
        bool over = message == WM_MOUSEMOVE;
        if (!over) {
            CRect window;
            GetWindowRect(&window);
            // WM_NCMOUSEMOVE carries screen coordinates, which are negative on a monitor above the
            // primary one, hence the signed cast. With the window top at -500 and y at -480 the
            // difference is 20, within the 40 pixels; unsigned, y would read 65056 and fail.
            const int y = static_cast<short>(HIWORD(lParam));
            over = y - window.top <= kCaptionPixels;
        }
        if (over) {
            m_bKeep = TRUE;
            SetActiveWindow();
        }
    }
    return CAcUiDialog::WindowProc(message, wParam, lParam);
}

} // namespace rampmarks
