// The vertical section design dialog's window: its template, opening and
// closing, the settings kept under its name, the tools queued under the
// command guard and their enable rules.
#include "gradeworks/designdlg/sectiondesigndlg.h"
#include "gradeworks/designdlg/toolwindow.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "commonkit/inisetting.h"

#include <array>

namespace gradeworks::designdlg {

namespace {

using Dlg = CVerticalSectionDesignDlg;

// There is at most one dialog. This pointer does not own it: the dialog deletes itself in
// PostNcDestroy and its destructor clears the pointer.
CVerticalSectionDesignDlg* g_pVSDesignDlg = nullptr;

// The settings are kept under this name, so changing it would leave the stored ones unread.
constexpr const wchar_t* kSectionDesignDialogName = L"gradeworks:CVerticalSectionDesignDlg";
// A button's place here is its mode number: 0 free, 1 fixed length, 2 fixed grade, 3 reference
// point. DDX_PullMode and EnablePullModeFields both rely on this order.
constexpr std::array<int, 4> kPullModeButtons{Dlg::IDC_MODE_FREE, Dlg::IDC_MODE_LENGTH, Dlg::IDC_MODE_GRADE,
                                              Dlg::IDC_MODE_REFPOINT};
// The tools that need a sketch.
constexpr std::array<int, 10> kSketchTools{Dlg::IDC_PULL_GRADE, Dlg::IDC_VERTICAL_CURVE, Dlg::IDC_EXPORT,
                                           Dlg::IDC_SAVE,       Dlg::IDC_ADD_GCP,        Dlg::IDC_DELETE_GCP,
                                           Dlg::IDC_MODIFY_GCP, Dlg::IDC_SIGHT_DISTANCE, Dlg::IDC_BACK_CALC,
                                           Dlg::IDC_DEFINE_LINE};

// The cell editors' tip shows this soon (milliseconds).
constexpr int kCellTipDelay = 100;

// The tool buttons in their row, with their tips.
constexpr std::array<ToolTipText, 15> kSectionDesignTools{{{Dlg::IDC_DRAW_SKETCH, L"绘制草图"},
                                                         {Dlg::IDC_SELECT_SKETCH, L"选择草图"},
                                                         {Dlg::IDC_PULL_GRADE, L"动态拉坡"},
                                                         {Dlg::IDC_VERTICAL_CURVE, L"竖曲线设计"},
                                                         {Dlg::IDC_ADD_GCP, L"增加变坡点"},
                                                         {Dlg::IDC_DELETE_GCP, L"删除变坡点"},
                                                         {Dlg::IDC_MODIFY_GCP, L"修改变坡点"},
                                                         {Dlg::IDC_SIGHT_DISTANCE, L"视距检查"},
                                                         {Dlg::IDC_BACK_CALC, L"任意点设计标高求竖曲线半径"},
                                                         {Dlg::IDC_DEFINE_LINE, L"定义设计线"},
                                                         {Dlg::IDC_RESTORE, L"纵断面设计数据还原"},
                                                         {Dlg::IDC_PRE_DATA, L"前提数据"},
                                                         {Dlg::IDC_SAVE, L"保存文件"},
                                                         {Dlg::IDC_EXPORT, L"导出到Excel"},
                                                         {Dlg::IDC_EXIT, L"退出"}}};

// The template is built in code, not in a resource script. Positions and sizes are in dialog
// units, which scale with the font.
platform::ResourceTable SectionDesignTemplate() {
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"纵断面设计",
                               .style = platform::dialogstyle::kSizable,
                               .rect = {0, 0, 592, 187},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    // The fields take what fits: they do not scroll sideways.
    constexpr DWORD kField = kChild | WS_TABSTOP | WS_BORDER;
    // Controls are created in the order they are added, which is also their tab order, so moving a
    // call changes how the keyboard walks through the dialog.
    auto add = [&d](int id, const wchar_t* kind, const wchar_t* text, DWORD style, platform::DialogRect rect) {
        d.controls.push_back({static_cast<UINT>(id), kind, text, style, rect});
    };
    // WS_GROUP starts the group of radio buttons. The other three follow directly without it, so
    // that they belong to the same group.
    add(Dlg::IDC_MODE_FREE, L"Button", L"自由拉坡", kRadio | WS_GROUP, {7, 7, 50, 10});
    add(Dlg::IDC_MODE_LENGTH, L"Button", L"固定坡长", kRadio, {7, 20, 50, 10});
    add(Dlg::IDC_MODE_GRADE, L"Button", L"固定坡度(%)", kRadio, {7, 33, 60, 10});
    add(Dlg::IDC_MODE_REFPOINT, L"Button", L"关联参考点", kRadio, {7, 46, 60, 10});
    add(Dlg::IDC_FIX_LENGTH, L"Edit", L"", kField, {70, 19, 40, 12});
    add(Dlg::IDC_FIX_GRADE, L"Edit", L"", kField, {70, 32, 40, 12});
    add(Dlg::IDC_FIX_GRADE_TYPE, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, {112, 32, 50, 60});
    add(Dlg::IDC_REFPOINT, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, {70, 45, 40, 80});
    // Labels the code never addresses share the id 0xFFFF; a label that has to be found again
    // needs an id of its own.
    add(0xFFFF, L"Static", L"高差:", kChild, {112, 47, 20, 8});
    add(Dlg::IDC_ELEV_DIFF, L"Edit", L"", kField, {132, 45, 30, 12});
    add(259, L"Static", L"", WS_CHILD, {170, 0, 100, 7});
    add(Dlg::IDC_GCP_LIST, L"SysListView32", L"", kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT, {170, 7, 415, 140});
    add(Dlg::IDC_HINT, L"Edit", L"", kField | ES_MULTILINE | ES_READONLY, {170, 150, 415, 14});
    add(340, L"Button", L"网格", kGroup, {7, 60, 158, 44});
    add(Dlg::IDC_GRID, L"Button", L"网格", kCheck, {12, 70, 30, 10});
    // The two denser grids start disabled and are enabled only while the main grid is ticked.
    add(Dlg::IDC_GRID_H, L"Button", L"横向加密", kCheck | WS_DISABLED, {45, 70, 45, 10});
    add(0xFFFF, L"Static", L"单格等分", kChild, {92, 71, 35, 8});
    add(Dlg::IDC_GRID_H_COUNT, L"Edit", L"", kField, {130, 69, 25, 12});
    add(Dlg::IDC_GRID_V, L"Button", L"竖向加密", kCheck | WS_DISABLED, {45, 86, 45, 10});
    add(0xFFFF, L"Static", L"单格等分", kChild, {92, 87, 35, 8});
    add(Dlg::IDC_GRID_V_COUNT, L"Edit", L"", kField, {130, 85, 25, 12});
    add(Dlg::IDC_PICK_MODE, L"Button", L"图面点取变坡点", kCheck, {7, 108, 75, 10});
    add(Dlg::IDC_ELEV_BAND, L"Button", L"草图显示标高栏", kCheck, {85, 108, 75, 10});
    add(Dlg::IDC_NEW_DRAWING, L"Button", L"开新图绘制草图", kCheck, {7, 120, 75, 10});
    add(Dlg::IDC_STANDARDS_CHECK, L"Button", L"实时规范检查", kCheck, {85, 120, 75, 10});
    // The label has its own id because OnInitDialog shows or hides it together with its field.
    add(Dlg::IDC_MIN_LENGTH_LABEL, L"Static", L"最小坡长:", kChild, {7, 134, 40, 8});
    add(Dlg::IDC_MIN_LENGTH, L"Edit", L"", kField, {48, 132, 30, 12});
    add(0xFFFF, L"Static", L"竖向放大系数:", kChild, {85, 134, 50, 8});
    // This text is fixed: the field is read-only and DoDataExchange does not bind it to a member.
    add(Dlg::IDC_EXAGGERATION, L"Edit", L"10", kField | ES_READONLY, {135, 132, 25, 12});
    add(Dlg::IDC_LINKED_UPDATE, L"Button", L"关联更新", kCheck, {7, 148, 45, 10});
    add(Dlg::IDC_UPDATE_SETTINGS, L"Button", L"设置", kButton, {55, 147, 30, 12});
    // The buttons are 26 wide and start 27 apart, so the 15 of them begin at 170 to 548 and end at
    // 574, inside the width of 592. One more would end at 601 and need a wider dialog.
    short left = 170;
    for (const auto& [id, tip] : kSectionDesignTools) {
        // The tip is also the button's own text.
        add(id, L"Button", tip, kButton, {left, 168, 26, 14});
        left = static_cast<short>(left + 27);
    }
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The registration is a static object, so the template is ready before a dialog is constructed;
// the constructor and DesignDialogResources take the module handle from it.
const platform::ResourceRegistration kSectionDesignResources(SectionDesignTemplate());

// A missing setting leaves the flag as it was, so the member's initial value acts as the default.
// Any stored value other than 0 counts as set.
bool IsFlag(LPCTSTR key, CAdUiBaseDialog& dialog, BOOL& flag) {
    DWORD value = 0;
    if (!dialog.GetDialogData(key, value)) return false;
    flag = value != 0 ? TRUE : FALSE;
    return true;
}

// The document is among the host's open drawings.
bool IsOpenDocument(const AcApDocument* document) {
    // The pointer is only compared and never followed, because the user may have closed the
    // drawing since it was remembered.
    if (document == nullptr) return false;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    bool open = false;
    for (; !open && !it->done(); it->step())
        open = it->document() == document;
    // The iterator belongs to the caller, so it is deleted here whether or not the drawing was
    // found.
    delete it;
    return open;
}

} // namespace

IMPLEMENT_DYNAMIC(CVerticalSectionDesignDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CVerticalSectionDesignDlg, CAcUiDialog)
ON_WM_CLOSE()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_SIZING, &CVerticalSectionDesignDlg::OnSizingWindow)
ON_NOTIFY(NM_CLICK, CVerticalSectionDesignDlg::IDC_GCP_LIST, &CVerticalSectionDesignDlg::OnGcpListClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CVerticalSectionDesignDlg::IDC_GCP_LIST, &CVerticalSectionDesignDlg::OnGcpBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CVerticalSectionDesignDlg::IDC_GCP_LIST, &CVerticalSectionDesignDlg::OnGcpEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CVerticalSectionDesignDlg::IDC_GCP_LIST,
          &CVerticalSectionDesignDlg::OnGcpSelectionChanged)
ON_MESSAGE(CVerticalSectionDesignDlg::WM_FILLCUT_DONE, &CVerticalSectionDesignDlg::OnFillCutDone)
END_MESSAGE_MAP()

CVerticalSectionDesignDlg::CVerticalSectionDesignDlg(CWnd* parent, bool minLength)
    : CAcUiDialog(IDD, parent, kSectionDesignResources.Module()), m_bMinLength(minLength) {}

CVerticalSectionDesignDlg::~CVerticalSectionDesignDlg() {
    // Each registration is cleared only if it names this dialog, so destroying one that was never
    // registered does not remove another.
    if (sketchcmds::SectionDesign() == this) sketchcmds::SetSectionDesignDialog(nullptr);
    if (g_pVSDesignDlg == this) g_pVSDesignDlg = nullptr;
}

// This runs in both directions: UpdateData(TRUE) reads the controls into the members and
// UpdateData(FALSE) writes them back. The chosen reference point is not exchanged here;
// GetDialogState reads it from its box.
void CVerticalSectionDesignDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GCP_LIST, m_gcpList);
    DDX_PullMode(dx, *this, m_nPullMode);
    DDX_Text(dx, IDC_FIX_LENGTH, m_dFixLength);
    DDX_Text(dx, IDC_FIX_GRADE, m_dFixGrade);
    // An index of -1 stands for no selection, which LoadSettings uses when neither item was
    // stored.
    DDX_CBIndex(dx, IDC_FIX_GRADE_TYPE, m_nFixGradeType);
    DDX_Text(dx, IDC_ELEV_DIFF, m_dElevDiff);
    DDX_Check(dx, IDC_GRID, m_bDrawGrid);
    DDX_Check(dx, IDC_GRID_H, m_bGridHJM);
    DDX_Text(dx, IDC_GRID_H_COUNT, m_nGridHJM);
    DDX_Check(dx, IDC_GRID_V, m_bGridSJM);
    DDX_Text(dx, IDC_GRID_V_COUNT, m_nGridSJM);
    DDX_Check(dx, IDC_PICK_MODE, m_bPickMode);
    DDX_Check(dx, IDC_ELEV_BAND, m_bElevBand);
    DDX_Check(dx, IDC_NEW_DRAWING, m_bNewDrawing);
    DDX_Check(dx, IDC_STANDARDS_CHECK, m_bStandardsCheck);
    DDX_Check(dx, IDC_LINKED_UPDATE, m_bLinkedUpdate);
    DDX_Text(dx, IDC_MIN_LENGTH, m_dRRMinPC);
}

BOOL CVerticalSectionDesignDlg::OnInitDialog() {
    // The name comes first, since the stored settings are looked up under it.
    SetDialogName(kSectionDesignDialogName);
    CAcUiDialog::OnInitDialog();
    // The list takes all the added height when the dialog is stretched, and the controls below it
    // move down by the same amount, so they do not overlap.
    StretchControlY(IDC_GCP_LIST, 100);
    for (int id : {static_cast<int>(IDC_HINT), static_cast<int>(IDC_LINKED_UPDATE),
                   static_cast<int>(IDC_UPDATE_SETTINGS)})
        MoveControlY(id, 100);
    for (const auto& [id, tip] : kSectionDesignTools)
        MoveControlY(id, 100);
    AddToolTips(m_toolTips, *this, kSectionDesignTools);
    // The position of these items is the value of m_nFixGradeType: 0 fixes the preceding grade, 1
    // the following one. They must be in the box before UpdateData(FALSE) selects one of them.
    if (CComboBox* type = static_cast<CComboBox*>(GetDlgItem(IDC_FIX_GRADE_TYPE))) {
        type->AddString(L"固定前坡度");
        type->AddString(L"固定后坡度");
    }
    const int show = m_bMinLength ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_MIN_LENGTH_LABEL)->ShowWindow(show);
    GetDlgItem(IDC_MIN_LENGTH)->ShowWindow(show);
    InitGcpList();
    // Without a project folder the dialog still opens, but files, settings and cell tip are
    // skipped; only the enable states are set before leaving.
    if (!DL::GetCurPrjDir(m_strProjectFolder)) {
        ::MessageBox(GetSafeHwnd(), L"读取工程目录错误，请重新启动软件!", L"Tarvel提示", MB_OK | MB_ICONERROR);
        UpdateButtons();
        EnablePullModeFields();
        return TRUE;
    }
    TakeProjectFiles();
    ReadRoadKind();
    if (m_tipCtrl.GetSafeHwnd() == nullptr && m_tipCtrl.Create(this)) {
        // The cell tip is created switched off, so it shows nothing until it is activated.
        m_tipCtrl.Activate(FALSE);
        m_tipCtrl.SetDelayTime(TTDT_INITIAL, kCellTipDelay);
    }
    // The settings must be in the members before UpdateData(FALSE) below puts them into the
    // controls.
    LoadSettings();
    StartRollUp(*this);
    ReadAreaSettings();
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eZongDuanSheJi, m_strStakeCode.GetString());
    UpdateData(FALSE);
    // The dependent controls are set after loading, because a stored tick brings no click message
    // that would enable them.
    GetDlgItem(IDC_UPDATE_SETTINGS)->EnableWindow(m_bLinkedUpdate);
    GetDlgItem(IDC_GRID_H)->EnableWindow(m_bDrawGrid);
    GetDlgItem(IDC_GRID_V)->EnableWindow(m_bDrawGrid);
    EnablePullModeFields();
    UpdateButtons();
    return TRUE;
}

void CVerticalSectionDesignDlg::TakeProjectFiles() {
    // Without a main stake the four file paths keep their earlier values.
    if (!DL::GetMainStake(m_strStakeCode)) return;
    CProjManager::GetFilePath(CProjManager::eBgz, m_strStakeCode, m_strZrgPath, false);
    CProjManager::GetFilePath(CProjManager::eBgs, m_strStakeCode, m_strSjgPath, false);
    CProjManager::GetFilePath(CProjManager::eRfd, m_strStakeCode, m_strRfdPath, false);
    CProjManager::GetFilePath(CProjManager::eTjd, m_strStakeCode, m_strJdPath, false);
}

void CVerticalSectionDesignDlg::LoadSettings() {
    DWORD number = 0;
    // A missing division count becomes 2.
    m_nGridHJM = GetDialogData(L"m_nGridHJM", number) ? static_cast<int>(number) : 2;
    m_nGridSJM = GetDialogData(L"m_nGridSJM", number) ? static_cast<int>(number) : 2;
    IsFlag(L"m_bDrawGrid", *this, m_bDrawGrid);
    IsFlag(L"m_bGridSJM", *this, m_bGridSJM);
    IsFlag(L"m_bGridHJM", *this, m_bGridHJM);
    IsFlag(L"m_bTuMianDianQuBPD", *this, m_bPickMode);
    IsFlag(L"m_bBiaoGao", *this, m_bElevBand);
    IsFlag(L"m_bKaiXinTu", *this, m_bNewDrawing);
    IsFlag(L"m_bZdmSsGfJc", *this, m_bStandardsCheck);
    CString text;
    GetDialogData(L"m_dRRMinPC", text);
    // This setting is kept as text because a DWORD could not hold its fraction.
    m_dRRMinPC = KV::SettingNumber(text, 2, GetDialogKey() + L"\\m_dRRMinPC");
    // 2 (also when missing) selects neither item: the following grade fixed.
    const int type = GetDialogData(L"m_nFixGradeType", number) ? static_cast<int>(number) : 2;
    // Any stored number other than 0 or 1 becomes -1, no selection. SaveSettings writes -1 back as
    // 2, so the state survives closing and opening.
    m_nFixGradeType = type == 0 || type == 1 ? type : -1;
    // A missing setting counts as on; only a stored 0 switches the linked update off.
    m_bLinkedUpdate = !GetDialogData(L"IfUpdate", number) || number != 0 ? TRUE : FALSE;
}

// The members are saved, not the controls, so UpdateData(TRUE) has to come first, as in
// CloseDialog. The pull mode and its fixed values are not stored.
void CVerticalSectionDesignDlg::SaveSettings() {
    SetDialogData(L"m_nGridHJM", static_cast<DWORD>(m_nGridHJM));
    SetDialogData(L"m_nGridSJM", static_cast<DWORD>(m_nGridSJM));
    SetDialogData(L"m_bDrawGrid", static_cast<DWORD>(m_bDrawGrid ? 1 : 0));
    SetDialogData(L"m_bGridSJM", static_cast<DWORD>(m_bGridSJM ? 1 : 0));
    SetDialogData(L"m_bGridHJM", static_cast<DWORD>(m_bGridHJM ? 1 : 0));
    SetDialogData(L"m_bTuMianDianQuBPD", static_cast<DWORD>(m_bPickMode ? 1 : 0));
    SetDialogData(L"m_bBiaoGao", static_cast<DWORD>(m_bElevBand ? 1 : 0));
    SetDialogData(L"m_bKaiXinTu", static_cast<DWORD>(m_bNewDrawing ? 1 : 0));
    SetDialogData(L"m_bZdmSsGfJc", static_cast<DWORD>(m_bStandardsCheck ? 1 : 0));
    // At most three decimals are kept: 2.5 is stored as 2.5 and 2.0004 as 2.
    SetDialogData(L"m_dRRMinPC", ShortNumberText(m_dRRMinPC).GetString());
    SetDialogData(L"m_nFixGradeType", static_cast<DWORD>(m_nFixGradeType < 0 ? 2 : m_nFixGradeType));
    SetDialogData(L"IfUpdate", static_cast<DWORD>(m_bLinkedUpdate ? 1 : 0));
}

// The result is -1 without a selection and also before the list window exists, so callers must
// expect it.
int CVerticalSectionDesignDlg::SelectedRow() const {
    return m_gcpList.GetSafeHwnd() ? m_gcpList.GetNextItem(-1, LVNI_SELECTED) : -1;
}

// The tools are set in two steps: first all that need a sketch, then the three that also need a
// point. The restore button is not among them; EnableUndo controls it.
void CVerticalSectionDesignDlg::UpdateButtons() {
    if (!GetSafeHwnd()) return;
    const bool sketch = !m_idSketch.isNull() && m_idSketch.isValid();
    for (int id : kSketchTools)
        GetDlgItem(id)->EnableWindow(sketch ? TRUE : FALSE);
    // Without a sketch the loop above has already disabled the point tools too.
    if (!sketch) return;
    const int row = SelectedRow();
    // The first and last points have no curve, so with 4 rows only rows 1 and 2 count.
    const bool middle = row > 0 && row + 1 < m_gcpList.GetItemCount();
    const BOOL pointTools = middle || IsDlgButtonChecked(IDC_PICK_MODE) == BST_CHECKED ? TRUE : FALSE;
    for (int id : {static_cast<int>(IDC_DELETE_GCP), static_cast<int>(IDC_SIGHT_DISTANCE),
                   static_cast<int>(IDC_VERTICAL_CURVE)})
        GetDlgItem(id)->EnableWindow(pointTools);
}

// Only the fields of the chosen mode are usable. m_nPullMode must be current, so callers exchange
// the data first when the choice comes from the buttons.
void CVerticalSectionDesignDlg::EnablePullModeFields() {
    const int mode = m_nPullMode;
    GetDlgItem(IDC_FIX_LENGTH)->EnableWindow(mode == 1);
    GetDlgItem(IDC_FIX_GRADE)->EnableWindow(mode == 2);
    GetDlgItem(IDC_FIX_GRADE_TYPE)->EnableWindow(mode == 2);
    GetDlgItem(IDC_REFPOINT)->EnableWindow(mode == 3);
    GetDlgItem(IDC_ELEV_DIFF)->EnableWindow(mode == 3);
}

bool CVerticalSectionDesignDlg::QueueGuarded(const CString& expression) {
    // While another command is unfinished the expression is dropped and not kept for later; the
    // user has to choose the tool again.
    if (DL::UnCompleteCMDExist(true)) return false;
    DL::RunLspCmd(expression);
    return true;
}

// The format needs exactly one %d, which receives the selected row. Without a selection the
// command is given -1.
void CVerticalSectionDesignDlg::RowCommand(const wchar_t* format) {
    CString expression;
    expression.Format(format, SelectedRow());
    QueueGuarded(expression);
}

void CVerticalSectionDesignDlg::DrawSketch() {
    UpdateData(TRUE);
    if (DL::UnCompleteCMDExist(true)) return;
    if (m_bNewDrawing) {
        // A separate drawing that is still open is used again, so repeated drawing does not pile
        // up new ones.
        if (IsOpenDocument(m_pSeparateDocument)) {
            acDocManager->activateDocument(m_pSeparateDocument);
        } else if (acDocManager->isApplicationContext() &&
                   acDocManager->appContextNewDocument(nullptr) == Acad::eOk) {
            // The new drawing is the active one right after it is made; remembering it lets later
            // calls return to it and lets CloseDialog close it.
            m_pSeparateDocument = acDocManager->mdiActiveDocument();
        }
    } else if (acdbHostApplicationServices()->workingDatabase() == nullptr) {
        ::MessageBox(GetSafeHwnd(), L"没有打开图形文件！", L"Tarvel提示", MB_OK | MB_ICONERROR);
        return;
    }
    DL::RunLspCmd(L"(VSD_DrawSketch)");
    UpdateButtons();
}

// The low word is the control or menu id, so a button and its menu entry can share a case. TRUE
// marks the message as handled; ids not listed, such as those of the edit fields, go to the base
// class.
BOOL CVerticalSectionDesignDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const bool sketch = !m_idSketch.isNull() && m_idSketch.isValid();
    switch (id) {
    case IDC_MODE_FREE:
    case IDC_MODE_LENGTH:
    case IDC_MODE_GRADE:
    case IDC_MODE_REFPOINT:
        // The new mode must reach m_nPullMode before the fields are enabled by it.
        UpdateData(TRUE);
        EnablePullModeFields();
        return TRUE;
    case IDC_GRID:
        if (DL::UnCompleteCMDExist(true)) return TRUE;
        UpdateData(TRUE);
        // Switching the main grid off takes the two denser grids with it. The boxes are cleared as
        // well as the members, because GetDialogState reads the boxes again and would bring the
        // old ticks back.
        if (!m_bDrawGrid) {
            m_bGridHJM = m_bGridSJM = FALSE;
            CheckDlgButton(IDC_GRID_H, BST_UNCHECKED);
            CheckDlgButton(IDC_GRID_V, BST_UNCHECKED);
        }
        GetDlgItem(IDC_GRID_H)->EnableWindow(m_bDrawGrid);
        GetDlgItem(IDC_GRID_V)->EnableWindow(m_bDrawGrid);
        DL::RunLspCmd(L"(VSD_MainGrid)");
        return TRUE;
    case IDC_GRID_H:
    case IDC_GRID_V:
        if (DL::UnCompleteCMDExist(true)) return TRUE;
        UpdateData(TRUE);
        // Both boxes share the reading of the controls; only the command differs by the id that
        // was clicked.
        DL::RunLspCmd(id == IDC_GRID_H ? L"(VSD_HEncryptGrid)" : L"(VSD_VEncryptGrid)");
        return TRUE;
    case IDC_PICK_MODE:
        UpdateData(TRUE);
        // Pick mode decides whether the point tools need an inner row, so the buttons are set
        // again at once.
        UpdateButtons();
        return TRUE;
    case IDC_STANDARDS_CHECK:
        OnStandardsCheck();
        return TRUE;
    case IDC_ELEV_BAND:
    case IDC_NEW_DRAWING:
        UpdateData(TRUE);
        return TRUE;
    case IDC_LINKED_UPDATE:
        UpdateData(TRUE);
        GetDlgItem(IDC_UPDATE_SETTINGS)->EnableWindow(m_bLinkedUpdate);
        return TRUE;
    case IDC_UPDATE_SETTINGS:
        m_dynUpdate.ShowDynUpdateUI(this);
        return TRUE;
    case IDC_DRAW_SKETCH:
    case ID_MENU_DRAW_SKETCH:
        DrawSketch();
        return TRUE;
    case IDC_SELECT_SKETCH:
    case ID_MENU_SELECT_SKETCH:
        // This needs no sketch, since it is one of the ways to get one.
        QueueGuarded(L"(VSD_SelSketch)");
        return TRUE;
    case IDC_PULL_GRADE:
    case ID_MENU_PULL_GRADE:
        UpdateData(TRUE);
        QueueGuarded(L"(VSD_DynamicPullGrade)");
        return TRUE;
    case IDC_VERTICAL_CURVE:
    case ID_MENU_VERTICAL_CURVE:
        // The menu and button states may be older than the sketch, so its id is tested again
        // before the command is queued.
        if (!sketch) return TRUE;
        UpdateButtons();
        UpdateData(TRUE);
        RowCommand(L"(VSD_VCurvecraft %d)");
        return TRUE;
    case IDC_ADD_GCP:
    case ID_MENU_ADD_GCP:
        UpdateData(TRUE);
        RowCommand(L"(VSD_AddGCP %d)");
        return TRUE;
    case IDC_DELETE_GCP:
        UpdateData(TRUE);
        RowCommand(L"(VSD_DelGCP %d)");
        return TRUE;
    case ID_MENU_DELETE_GCP:
        UpdateButtons();
        // The menu entry does nothing without a selected row, whereas the button queues its
        // command even with -1.
        if (SelectedRow() < 0) return TRUE;
        UpdateData(TRUE);
        RowCommand(L"(VSD_DelGCP %d)");
        return TRUE;
    case IDC_MODIFY_GCP:
    case ID_MENU_MODIFY_GCP:
        UpdateData(TRUE);
        RowCommand(L"(VSD_ModifyGCP %d)");
        return TRUE;
    case IDC_SIGHT_DISTANCE:
    case ID_MENU_SIGHT_DISTANCE:
        UpdateButtons();
        UpdateData(TRUE);
        RowCommand(L"(VSD_CheckViewDist %d)");
        return TRUE;
    case IDC_BACK_CALC:
        UpdateData(TRUE);
        QueueGuarded(L"(VSD_BackCalcVCurveRad)");
        return TRUE;
    case IDC_DEFINE_LINE:
        UpdateData(TRUE);
        QueueGuarded(L"(VSD_DefineDesignLine)");
        return TRUE;
    case IDC_RESTORE:
        UpdateData(TRUE);
        QueueGuarded(L"(VSD_Undo)");
        return TRUE;
    case IDC_PRE_DATA:
    case ID_MENU_PRE_DATA:
        UpdateData(TRUE);
        QueueGuarded(L"(VSD_PreData)");
        return TRUE;
    case IDC_SAVE:
    case ID_MENU_SAVE:
        UpdateData(TRUE);
        QueueGuarded(L"(VSD_Save)");
        return TRUE;
    case IDC_EXPORT:
    case ID_MENU_EXPORT:
        // The export starts directly from here and does not go through QueueGuarded.
        ExportGcpListToExcel();
        return TRUE;
    case IDC_EXIT:
    case ID_MENU_EXIT:
        // The dialog may have deleted itself when this returns, so no member may be used
        // afterwards.
        CloseDialog();
        return TRUE;
    default:
        return CAcUiDialog::OnCommand(wParam, lParam);
    }
}

void CVerticalSectionDesignDlg::OnGcpListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // The click is answered only while the sketch exists, because the queued command works on it.
    if (m_idSketch.isNull() || !m_idSketch.isValid()) return;
    UpdateButtons();
    UpdateData(TRUE);
    RowCommand(L"(VSD_OnClickGCPList %d)");
}

void CVerticalSectionDesignDlg::OnGcpSelectionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // The selection also changes by keyboard or from code, without a click, so the buttons follow
    // this notice too. One change of selection can send several of them.
    UpdateButtons();
}

void CVerticalSectionDesignDlg::OnClose() {
    // The base class is not called: the window goes only through CloseDialog, which may refuse
    // while a command is running.
    CloseDialog();
}

bool CVerticalSectionDesignDlg::CloseDialog() {
    if (DL::UnCompleteCMDExist(true)) return false;
    // The controls are read and the settings saved while the window still exists; after
    // DestroyWindow there is nothing left to read.
    UpdateData(TRUE);
    SaveSettings();
    DestroyCheckWindow();
    // The pointer is copied to a local, because the member is gone after DestroyWindow. A drawing
    // the user has already closed becomes null and is skipped.
    AcApDocument* separate = IsOpenDocument(m_pSeparateDocument) ? m_pSeparateDocument : nullptr;
    // PostNcDestroy deletes this object during the call, so only locals may be used below.
    DestroyWindow();
    // The sketch drawing is the dialog's scratch: closed without a question.
    if (separate != nullptr) acDocManager->appContextCloseDocument(separate);
    return true;
}

void CVerticalSectionDesignDlg::PostNcDestroy() {
    CAcUiDialog::PostNcDestroy();
    // The window's last message ends the object as well, so the dialog must be created with new
    // and nobody else may delete it after its window has gone.
    delete this;
}

bool CVerticalSectionDesignDlg::LinkedUpdate() const {
    // The box is asked directly, so the answer is right even before UpdateData has copied it to
    // m_bLinkedUpdate.
    return IsDlgButtonChecked(IDC_LINKED_UPDATE) == BST_CHECKED;
}

// The controls are read first, so the commands get what the user sees now and not the state of the
// last exchange.
void CVerticalSectionDesignDlg::GetDialogState(CVSDialogData& data) {
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (const CComboBox* points = static_cast<const CComboBox*>(GetDlgItem(IDC_REFPOINT))) {
        // With nothing chosen in the box this is -1.
        m_nRefPoint = points->GetCurSel();
    }
    data.m_nPullMode = m_nPullMode;
    data.m_dFixLength = m_dFixLength;
    data.m_dFixGrade = m_dFixGrade;
    data.m_nRefPoint = m_nRefPoint;
    data.m_dElevDiff = m_dElevDiff;
    data.m_bDrawGrid = m_bDrawGrid != FALSE;
    data.m_bGridHJM = m_bGridHJM != FALSE;
    data.m_nGridHJM = m_nGridHJM;
    data.m_bGridSJM = m_bGridSJM != FALSE;
    data.m_nGridSJM = m_nGridSJM;
    data.m_bTuMianDianQuBPD = m_bPickMode != FALSE;
    data.m_bBiaoGao = m_bElevBand != FALSE;
    data.m_bKaiXinTu = m_bNewDrawing != FALSE;
    data.m_bFollowGround = m_bMinLength ? 1 : 0;
    data.m_dRRMinPC = m_dRRMinPC;
    // Both 1 and -1 give false, meaning the following grade is the fixed one.
    data.m_bFixPreGrade = m_nFixGradeType == 0;
}

// This is the way back from GetDialogState. The minimum length option, the standards check and the
// linked update are not taken from the data and keep their values.
void CVerticalSectionDesignDlg::SetSketchParams(const CVSDialogData& data) {
    m_nPullMode = data.m_nPullMode;
    m_dFixLength = data.m_dFixLength;
    m_dFixGrade = data.m_dFixGrade;
    m_nRefPoint = data.m_nRefPoint;
    m_dElevDiff = data.m_dElevDiff;
    m_bDrawGrid = data.m_bDrawGrid ? TRUE : FALSE;
    m_bGridHJM = data.m_bGridHJM ? TRUE : FALSE;
    m_nGridHJM = data.m_nGridHJM;
    m_bGridSJM = data.m_bGridSJM ? TRUE : FALSE;
    m_nGridSJM = data.m_nGridSJM;
    m_bPickMode = data.m_bTuMianDianQuBPD ? TRUE : FALSE;
    m_bElevBand = data.m_bBiaoGao ? TRUE : FALSE;
    m_bNewDrawing = data.m_bKaiXinTu ? TRUE : FALSE;
    m_dRRMinPC = data.m_dRRMinPC;
    // The flag cannot tell "following grade" from "no selection". False therefore changes only a
    // 0, to 1, while 1 and -1 stay as they are.
    if (data.m_bFixPreGrade) {
        m_nFixGradeType = 0;
    } else if (m_nFixGradeType == 0) {
        m_nFixGradeType = 1;
    }
    // Without a window the members alone are set.
    if (!GetSafeHwnd()) return;
    GetDlgItem(IDC_GRID_H)->EnableWindow(m_bDrawGrid);
    GetDlgItem(IDC_GRID_V)->EnableWindow(m_bDrawGrid);
    UpdateData(FALSE);
    // This comes after the members are set, since the usable fields depend on the mode just taken
    // over.
    EnablePullModeFields();
    UpdateButtons();
}

void ShowVerticalSectionDesignDlg(bool minLength) {
    // A second call leaves the open dialog as it is, even when minLength differs.
    if (g_pVSDesignDlg != nullptr) return;
    CAcModuleResourceOverride resources;
    auto* dialog = new CVerticalSectionDesignDlg(acedGetAcadFrame(), minLength);
    // The pointer is set before Create, so code that runs during OnInitDialog already finds the
    // dialog.
    g_pVSDesignDlg = dialog;
    if (!dialog->Create(CVerticalSectionDesignDlg::IDD, acedGetAcadFrame())) {
        delete dialog;
        g_pVSDesignDlg = nullptr;
        ::MessageBox(adsw_acadMainWnd(), L"创建对话框失败!", L"Tarvel市政提示", MB_OK | MB_TASKMODAL);
        return;
    }
    // The sketch commands learn of the dialog only once its window exists.
    sketchcmds::SetSectionDesignDialog(dialog);
    dialog->ShowWindow(SW_SHOW);
}

// This goes round CloseDialog: no check for a running command, no saving of settings, and the
// separate drawing stays open. With no dialog the result is true, since there is nothing to
// destroy.
bool DestroyVerticalSectionDesignDlg() {
    if (g_pVSDesignDlg == nullptr) return true;
    return g_pVSDesignDlg->DestroyWindow() != FALSE;
}

// The result is null while no dialog exists, and the pointer must not be kept, because the dialog
// deletes itself on closing.
CVerticalSectionDesignDlg* VerticalSectionDesignDlg() {
    return g_pVSDesignDlg;
}

HINSTANCE DesignDialogResources() {
    return kSectionDesignResources.Module();
}

// When reading, the mode keeps its value if no button is checked. When writing, all four buttons
// are set, so a mode outside 0 to 3 clears them all.
void DDX_PullMode(CDataExchange* dx, CWnd& dialog, int& mode) {
    if (dx->m_bSaveAndValidate) {
        for (int i = 0; i < static_cast<int>(kPullModeButtons.size()); ++i)
            if (dialog.IsDlgButtonChecked(kPullModeButtons[i]) == BST_CHECKED) mode = i;
    } else {
        for (int i = 0; i < static_cast<int>(kPullModeButtons.size()); ++i)
            dialog.CheckDlgButton(kPullModeButtons[i], i == mode ? BST_CHECKED : BST_UNCHECKED);
    }
}

// The value is rounded to three decimals and then shortened: 1.23456 gives 1.235 and 2.5 gives
// 2.5.
CString ShortNumberText(double value) {
    CString text;
    text.Format(L"%.3f", value);
    // Zeros go before the point: 10.000 becomes "10." and then "10". The point stops the first
    // trim, so the zero of the 10 survives; in the other order the point would stay.
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

} // namespace gradeworks::designdlg
