// The classic grade design dialog's frame: opening with the project's files
// of the main road and the settings under "gradeworks:SqxDlg", the list of
// grade change points, the reference point combo, saving the design
// elevation file, and the exit and the close box.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/designdlg/gcprows.h"
#include "gradeworks/designdlg/sectiondesigndlg.h"
#include "gradeworks/elevations/projectfile.h"
#include "gradeworks/sketch/sketchdocs.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "makerlibs/corelib.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "mfc/exceptions.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <array>

namespace gradeworks::classicdlg {

namespace {

// The one open dialog, or null. ShowSqxDlg sets it before the window exists; closing runs from
// DestroySqxDlg through DestroyWindow and PostNcDestroy to the destructor, which clears it again.
// It owns nothing by itself: the object deletes itself once its window is gone, so a copy of this
// pointer must not be kept across a close.
CSqxDlg* g_pSqxDlg = nullptr;

// The stored settings hang on this name: changing it would leave the values saved so far unread.
constexpr const wchar_t* kSqxDialogName = L"gradeworks:SqxDlg";
constexpr const wchar_t* kSqxCaption = L"Tarvel市政提示";
// The tool buttons' tips.
constexpr std::array<designdlg::ToolTipText, 10> kSqxToolTips{{{CSqxDlg::IDC_DRAW_SKETCH, L"绘制草图"},
                                                                      {CSqxDlg::IDC_PULL_GRADE, L"动态拉坡"},
                                                                      {CSqxDlg::IDC_VERTICAL_CURVE, L"竖曲线设计"},
                                                                      {CSqxDlg::IDC_DELETE_GCP, L"删除变坡点"},
                                                                      {CSqxDlg::IDC_ADD_GCP, L"增加变坡点"},
                                                                      {CSqxDlg::IDC_SIGHT_DISTANCE, L"视距检查"},
                                                                      {CSqxDlg::IDC_PRE_DATA, L"前提数据"},
                                                                      {CSqxDlg::IDC_SAVE, L"保存文件"},
                                                                      {CSqxDlg::IDC_EXIT, L"退出"},
                                                                      {CSqxDlg::IDC_EXPORT, L"导出到Excel"}}};
// The list tip's automatic delay (milliseconds).
constexpr UINT kSqxTipDelay = 500;

void SqxNotice(HWND owner, const CString& text) {
    ::MessageBox(owner, text, kSqxCaption, MB_OK | MB_TASKMODAL);
}

// A stored 0/1 setting; the flag stays as it is when the value is missing.
void ReadSqxFlag(CAdUiBaseDialog& dialog, const wchar_t* key, BOOL& flag) {
    DWORD value = 0;
    // A stored 1 gives TRUE and any other stored number gives FALSE, so a stored 2 reads as
    // unchecked.
    if (dialog.GetDialogData(key, value)) flag = value == 1 ? TRUE : FALSE;
}

} // namespace

IMPLEMENT_DYNAMIC(CSqxDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSqxDlg, CAcUiDialog)
ON_WM_CLOSE()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_MOVE()
ON_WM_SIZE()
ON_MESSAGE(WM_SIZING, &CSqxDlg::OnSizingWindow)
ON_NOTIFY(LVN_ITEMCHANGED, CSqxDlg::IDC_GCP_LIST, &CSqxDlg::OnGcpSelectionChanged)
ON_NOTIFY(NM_CLICK, CSqxDlg::IDC_GCP_LIST, &CSqxDlg::OnGcpListClicked)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSqxDlg::IDC_GCP_LIST, &CSqxDlg::OnBeginLabelEditList)
ON_NOTIFY(LVN_ENDLABELEDIT, CSqxDlg::IDC_GCP_LIST, &CSqxDlg::OnEndLabelEditList)
END_MESSAGE_MAP()

CSqxDlg::CSqxDlg(CWnd* parent) : CAcUiDialog(IDD, parent, designdlg::DesignDialogResources()) {}

CSqxDlg::~CSqxDlg() {
    // The comparison keeps the pointer to the open dialog intact when a different CSqxDlg object
    // is destroyed.
    if (g_pSqxDlg == this) g_pSqxDlg = nullptr;
}

// Runs in both directions: UpdateData(FALSE) fills the controls from the members, UpdateData(TRUE)
// reads them back. When reading, a text that cannot be converted to its number stops the exchange
// at that line: the members above it have their new values by then, those below keep the old ones.
void CSqxDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GCP_LIST, m_listGcp);
    DDX_Control(dx, IDC_GRID_H_COUNT, m_editGridH);
    DDX_Control(dx, IDC_GRID_V_COUNT, m_editGridV);
    DDX_Control(dx, IDC_FIX_LENGTH, m_editFixedLength);
    DDX_Control(dx, IDC_FIX_GRADE, m_editFixedGrade);
    DDX_Control(dx, IDC_ELEV_DIFF, m_editHeightDiff);
    DDX_Control(dx, IDC_MIN_LENGTH, m_editMinLength);
    // The radio buttons become one number, 0 to 3, which EnablePullModeFields uses to choose the
    // open fields.
    designdlg::DDX_PullMode(dx, *this, m_nPullMode);
    DDX_Text(dx, IDC_FIX_LENGTH, m_dFixedLength);
    DDX_Text(dx, IDC_FIX_GRADE, m_dFixedGrade);
    DDX_Text(dx, IDC_ELEV_DIFF, m_dHeightDiff);
    DDX_Check(dx, IDC_GRID, m_bDrawGrid);
    DDX_Check(dx, IDC_GRID_H, m_bGridHJM);
    DDX_Check(dx, IDC_GRID_V, m_bGridSJM);
    DDX_Text(dx, IDC_GRID_H_COUNT, m_nGridHJM);
    DDX_Text(dx, IDC_GRID_V_COUNT, m_nGridSJM);
    DDX_Check(dx, IDC_PICK_MODE, m_bTuMianDianQuBPD);
    DDX_Check(dx, IDC_ELEV_BAND, m_bBiaoGao);
    DDX_Check(dx, IDC_NEW_DRAWING, m_bKaiXinTu);
    DDX_Text(dx, IDC_MIN_LENGTH, m_dRRMinPC);
}

BOOL CSqxDlg::OnInitDialog() {
    // The name has to be set before the base class initialises and before LoadSettings asks for
    // stored values, as both belong to this dialog's name.
    SetDialogName(kSqxDialogName);
    // The base call runs the first data exchange, which binds m_listGcp and the edit members to
    // their controls. InitGcpList and SetEditRanges work on those bound controls and so must come
    // later.
    CAcUiDialog::OnInitDialog();
    // When the dialog grows taller, the list takes the whole extra height and the controls moved
    // below by 100 percent keep their distance from the bottom edge: 50 pixels more height makes
    // the list 50 taller and shifts the buttons down by 50.
    StretchControlY(IDC_GCP_LIST, 100);
    for (int id : {IDC_TITLE, IDC_HINT, IDC_DRAW_SKETCH, IDC_PULL_GRADE, IDC_VERTICAL_CURVE, IDC_DELETE_GCP,
                   IDC_ADD_GCP, IDC_SIGHT_DISTANCE, IDC_PRE_DATA, IDC_SAVE, IDC_EXPORT, IDC_EXIT})
        MoveControlY(static_cast<UINT>(id), 100);
    designdlg::AddToolTips(m_toolTips, *this, kSqxToolTips);
    // These six tools start disabled, while drawing the sketch, the data selection, the export and
    // the exit stay available. UpdateButtonState revises the states later, for example when the
    // list selection or the pick mode changes.
    for (int id : {IDC_PULL_GRADE, IDC_VERTICAL_CURVE, IDC_DELETE_GCP, IDC_ADD_GCP, IDC_SIGHT_DISTANCE, IDC_SAVE})
        GetDlgItem(id)->EnableWindow(FALSE);
    m_bCommandRunning = m_bVcCommand = m_bVcDesignRunning = false;
    m_bRolledUp = false;
    m_pInPlaceEdit = nullptr;
    m_dHScale = 1;
    m_dVScale = 10;
    m_nPullMode = 0;
    InitGcpList();
    EnablePullModeFields();
    m_bSketchDrawn = false;
    // Without a project folder the dialog still opens, but the steps below are skipped: no file
    // paths, no stored settings, no input ranges and no start of the roll-up.
    if (!DL::GetCurPrjDir(m_strPrjDir)) {
        SqxNotice(GetSafeHwnd(), L"读取工程目录错误，请重新启动软件!");
        return TRUE;
    }
    if (DL::GetMainStake(m_strStakeCode) && !m_strStakeCode.IsEmpty()) {
        CProjManager::GetFilePath(CProjManager::eBgz, m_strStakeCode, m_strZrgFile, true);
        CProjManager::GetFilePath(CProjManager::eRfd, m_strStakeCode, m_strRfdFile, true);
        CProjManager::GetFilePath(CProjManager::eTjd, m_strStakeCode, m_strJdFile, true);
        // With no design elevation file known for the main road, the design counts as unsaved from
        // the start. Saving then offers a file name instead of reporting that the data is saved,
        // and leaving asks first.
        if (!CProjManager::GetFilePath(CProjManager::eBgs, m_strStakeCode, m_strSjgFile, true)) m_bModified = true;
    }
    if (m_tipCtrl.GetSafeHwnd() == nullptr && m_tipCtrl.Create(this)) {
        // The list's tip starts switched off, although PreTranslateMessage passes it mouse
        // messages from now on; it stays silent until it is activated.
        m_tipCtrl.Activate(FALSE);
        m_tipCtrl.SetDelayTime(kSqxTipDelay);
        m_tipCtrl.AddTool(&m_listGcp, L"");
    }
    // Settings come before the ranges, since SetEditRanges hands the loaded m_dRRMinPC to its
    // field, and before UpdateData(FALSE), since the exchange in the base call showed the members
    // as they were before loading.
    LoadSettings();
    SetEditRanges();
    const int show = m_bShowMinLength ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_MIN_LENGTH_LABEL)->ShowWindow(show);
    GetDlgItem(IDC_MIN_LENGTH)->ShowWindow(show);
    UpdateData(FALSE);
    StartRollUp(*this);
    sketch::GetSketchTempFolder(m_strSketchDwg);
    return TRUE;
}

void CSqxDlg::LoadSettings() {
    DWORD number = 0;
    if (GetDialogData(L"m_nGridHJM", number)) m_nGridHJM = static_cast<int>(number);
    if (GetDialogData(L"m_nGridSJM", number)) m_nGridSJM = static_cast<int>(number);
    ReadSqxFlag(*this, L"m_bDrawGrid", m_bDrawGrid);
    // The two grid direction boxes can be used only while the grid itself is switched on, so their
    // state follows the value just read.
    GetDlgItem(IDC_GRID_H)->EnableWindow(m_bDrawGrid);
    GetDlgItem(IDC_GRID_V)->EnableWindow(m_bDrawGrid);
    ReadSqxFlag(*this, L"m_bGridSJM", m_bGridSJM);
    ReadSqxFlag(*this, L"m_bGridHJM", m_bGridHJM);
    ReadSqxFlag(*this, L"m_bTuMianDianQuBPD", m_bTuMianDianQuBPD);
    ReadSqxFlag(*this, L"m_bBiaoGao", m_bBiaoGao);
    ReadSqxFlag(*this, L"m_bKaiXinTu", m_bKaiXinTu);
    CString text;
    GetDialogData(L"m_dRRMinPC", text);
    m_dRRMinPC = KV::SettingNumber(text, 2, GetDialogKey() + L"\\m_dRRMinPC");
}

void CSqxDlg::SetEditRanges() {
    m_editGridH.SetInputInt(2, 2, 20, FALSE, TRUE, L"每个网格的横向分割个数,允许范围：2-20");
    m_editGridV.SetInputInt(2, 2, 20, FALSE, TRUE, L"每个网格的竖向分割个数,允许范围：2-20");
    m_editFixedLength.SetInputFloat(10, 0.0001, 1e30, FALSE, TRUE, L"");
    m_editFixedGrade.SetInputFloat(3, -1e30, 1e30, FALSE, TRUE, L"");
    m_editHeightDiff.SetInputFloat(10, -1e30, 1e30, FALSE, TRUE, L"");
    m_editMinLength.SetInputFloat(m_dRRMinPC, 0.001, 1e30, FALSE, TRUE, L"");
}

// Writes the members, not the controls, so UpdateData(TRUE) has to run first. The pull mode and
// its fixed length, grade and height difference are not stored; the mode starts at 0 at each
// opening.
void CSqxDlg::SaveSettings() {
    SetDialogData(L"m_nGridHJM", static_cast<DWORD>(m_nGridHJM));
    SetDialogData(L"m_nGridSJM", static_cast<DWORD>(m_nGridSJM));
    SetDialogData(L"m_bDrawGrid", static_cast<DWORD>(m_bDrawGrid ? 1 : 0));
    SetDialogData(L"m_bGridSJM", static_cast<DWORD>(m_bGridSJM ? 1 : 0));
    SetDialogData(L"m_bGridHJM", static_cast<DWORD>(m_bGridHJM ? 1 : 0));
    SetDialogData(L"m_bTuMianDianQuBPD", static_cast<DWORD>(m_bTuMianDianQuBPD ? 1 : 0));
    SetDialogData(L"m_bBiaoGao", static_cast<DWORD>(m_bBiaoGao ? 1 : 0));
    SetDialogData(L"m_bKaiXinTu", static_cast<DWORD>(m_bKaiXinTu ? 1 : 0));
    // Kept as text because the value may have a fraction, which a DWORD would cut off: 2.5 would
    // come back as 2. LoadSettings reads it as text too.
    SetDialogData(L"m_dRRMinPC", designdlg::ShortNumberText(m_dRRMinPC).GetString());
}

// Opens the inputs of the current mode: 1 the fixed length, 2 the fixed grade, 3 the reference
// point together with the height difference. Mode 0 disables all four. It reads m_nPullMode, so
// after a click the controls must be read first.
void CSqxDlg::EnablePullModeFields() {
    GetDlgItem(IDC_FIX_LENGTH)->EnableWindow(m_nPullMode == 1);
    GetDlgItem(IDC_FIX_GRADE)->EnableWindow(m_nPullMode == 2);
    GetDlgItem(IDC_REFPOINT)->EnableWindow(m_nPullMode == 3);
    GetDlgItem(IDC_ELEV_DIFF)->EnableWindow(m_nPullMode == 3);
}

void CSqxDlg::InitGcpList() {
    // The rows are the points in stake order: a header click sorts nothing.
    m_listGcp.EnableSort(0);
    m_listGcp.SetExtendedStyle(m_listGcp.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                               LVS_EX_GRIDLINES);
    // Deleting column 0 moves the next one into its place, so the loop ends when no column is left
    // and DeleteColumn fails.
    while (m_listGcp.DeleteColumn(0)) {
    }
    // The first ten of the shared row titles (no curve length here).
    constexpr std::array<int, 10> widths{60, 75, 65, 75, 70, 55, 70, 55, 50, 55};
    // The widths set the number of columns, and the same index picks the title. A width added here
    // needs a matching entry in kGcpRowTitles.
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        m_listGcp.InsertColumn(i, designdlg::kGcpRowTitles[i], LVCFMT_LEFT, widths[i], i);
}

// Returns true when the design is on disk, either written now or unchanged since the last save,
// and false when the user cancels the file dialog or writing fails. AskToSave passes this on, so a
// false keeps the dialog open.
bool CSqxDlg::SaveDesignFile() {
    KV::ClearAcadCmdLine();
    if (!m_bModified) {
        SqxNotice(GetSafeHwnd(), m_strSjgFile + L"\n数据已经保存!");
        return true;
    }
    CString proposed = m_strSjgFile;
    // With project folder D:\P and stake code A the proposal is D:\P\A.bgs. Just its file name
    // goes into the file dialog, whose starting folder is the project's in either case.
    if (proposed.IsEmpty()) proposed = m_strPrjDir + L"\\" + m_strStakeCode + L".bgs";
    CString path;
    {
        // The override lasts to the end of this block, so the module's resources are in force just
        // while the file dialog is in use.
        CAcModuleResourceOverride resources;
        CFileDialog save(FALSE, L"bgs", KV::GetFileName(proposed), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                         L"纵断面设计标高文件 (*.bgs)|*.bgs||", this);
        save.m_ofn.lpstrInitialDir = m_strPrjDir;
        if (save.DoModal() != IDOK) return false;
        path = save.GetPathName();
    }
    // Stakes in the file as the main road writes them: the sketch design
    // reads it back at the same continuous stakes.
    CBrokenChain chain;
    chain.SetStakeCode(m_strStakeCode);
    // A failed write returns before the path and m_bModified are touched, so the design still
    // counts as unsaved and the earlier file name stays.
    if (!m_sjgFile.Save(path, &chain)) {
        CString text;
        text.Format(L"文件 %s 保存失败!", path.GetString());
        ::MessageBox(GetSafeHwnd(), text, kSqxCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return false;
    }
    m_strSjgFile = path;
    // The path is registered for the main road only if FileExist finds no design file for it.
    // Saving under a second name therefore leaves an existing registration alone.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eBgs, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eBgs, m_strStakeCode, path);
    AddSavedFileToProject(path);
    m_bModified = false;
    FillGcpList();
    EnablePullModeFields();
    return true;
}

// True means the exit must be refused. Closing deletes this object, and a command's input loop
// that is still running would go on using it. m_bVcCommand only selects which command the message
// names.
bool CSqxDlg::RefuseWhileCommandRuns() {
    if (!m_bCommandRunning) return false;
    // The flag stays: the running input loop clears it when it ends.
    if (m_bVcCommand) {
        KV::ClearAcadCmdLine();
        SqxNotice(GetSafeHwnd(), L"竖曲线设计命令没有结束,不能退出！");
    } else {
        SqxNotice(GetSafeHwnd(), L"动态拉坡命令没有结束,不能退出！");
    }
    return true;
}

// True means the dialog may close. Answering No gives true with the changes dropped; answering Yes
// and then cancelling the file dialog gives false, just as Cancel does.
bool CSqxDlg::AskToSave() {
    if (!m_bModified) return true;
    const int answer = ::MessageBox(GetSafeHwnd(), L"设计结果尚未保存，要保存吗?", L"Tarvel市政道路",
                                    MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) return SaveDesignFile();
    return true;
}

void CSqxDlg::OnCancel() {
    try {
        if (RefuseWhileCommandRuns()) return;
        if (!AskToSave()) return;
        // Reads the controls so that SaveSettings stores what is on screen, and does so after the
        // question, so a cancelled exit stores nothing.
        UpdateData(TRUE);
        SaveSettings();
        DestroySqxDlg();
    } catch (CException* error) {
        wchar_t reason[511] = {};
        error->GetErrorMessage(reason, 511);
        // MFC exceptions caught by pointer have to be released with Delete, after the message has
        // been copied out.
        error->Delete();
        CString text;
        text.Format(L"纵断设计发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", reason);
        ::MessageBox(GetSafeHwnd(), text, kSqxCaption, MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBox(GetSafeHwnd(), L"纵断设计时发生未知错误。", kSqxCaption, MB_OK | MB_ICONERROR);
    }
}

void CSqxDlg::OnClose() {
    if (RefuseWhileCommandRuns()) return;
    // The same question as the exit; the settings are not stored.
    if (!AskToSave()) return;
    // The object is deleted during this call, so no member may be used after it.
    DestroySqxDlg();
}

BOOL CSqxDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only the control or menu id is looked at, not the notification code in the high word.
    // Buttons and their menu items share a case and so behave alike.
    const int id = LOWORD(wParam);
    switch (id) {
    case IDC_MODE_FREE:
    case IDC_MODE_LENGTH:
    case IDC_MODE_GRADE:
    case IDC_MODE_REFPOINT:
        // The new mode must be in m_nPullMode before the fields are enabled, or they would follow
        // the previous choice.
        UpdateData(TRUE);
        EnablePullModeFields();
        return TRUE;
    case IDC_PICK_MODE:
        UpdateData(TRUE);
        UpdateButtonState();
        return TRUE;
    case IDC_GRID:
        OnGridCheck();
        return TRUE;
    case IDC_GRID_H:
        OnHGridCheck();
        return TRUE;
    case IDC_GRID_V:
        OnVGridCheck();
        return TRUE;
    case IDC_ELEV_BAND:
    case IDC_NEW_DRAWING:
        // Nothing else depends on these two boxes at once; their members are just kept up to date
        // for later use.
        UpdateData(TRUE);
        return TRUE;
    case IDC_PRE_DATA:
    case ID_MENU_PRE_DATA:
        SelectPreData(-1);
        return TRUE;
    case IDC_DRAW_SKETCH:
    case ID_MENU_DRAW_SKETCH:
        DrawSketch();
        return TRUE;
    case IDC_VERTICAL_CURVE:
    case ID_MENU_VERTICAL_CURVE:
        OnDesignVCurve();
        return TRUE;
    case IDC_DELETE_GCP:
    case ID_MENU_DELETE_GCP:
        UpdateData(TRUE);
        OnDeleteGcp();
        return TRUE;
    case IDC_PULL_GRADE:
    case ID_MENU_PULL_GRADE:
        OnDynamicPull();
        return TRUE;
    case IDC_EXPORT:
        OnExportList();
        return TRUE;
    case IDC_ADD_GCP:
    case ID_MENU_ADD_GCP:
        UpdateData(TRUE);
        OnAddGcp();
        return TRUE;
    case IDC_SIGHT_DISTANCE:
    case ID_MENU_SIGHT_DISTANCE:
        UpdateData(TRUE);
        OnCheckSightDistance();
        return TRUE;
    case IDC_SAVE:
    case ID_MENU_SAVE:
        UpdateData(TRUE);
        SaveDesignFile();
        return TRUE;
    case IDC_EXIT:
    case ID_MENU_EXIT:
        // The dialog may be deleted when this returns, so the case ends at once without touching a
        // member.
        OnCancel();
        return TRUE;
    default:
        return CAcUiDialog::OnCommand(wParam, lParam);
    }
}

void CSqxDlg::OnGcpSelectionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // Follows the selection itself, so the buttons also change when the row is chosen with the
    // keyboard; the click handler below is separate.
    UpdateButtonState();
}

void CSqxDlg::OnGcpListClicked(NMHDR*, LRESULT* result) {
    *result = 0;
    OnClickGcpList();
}

void CSqxDlg::PostNcDestroy() {
    // Only a path ending in .dwg names a sketch drawing to close. OnInitDialog first fills this
    // string through GetSketchTempFolder, and the test skips the closing as long as no drawing
    // path is in it.
    if (KV::PathEndsWith(m_strSketchDwg.GetString(), L".dwg"))
        sketch::CloseSketchDocument(m_strSketchDwg.GetString(), false);
    CAcUiDialog::PostNcDestroy();
    // The dialog is modeless and made with new, so it frees itself here, after the base class has
    // finished. A CSqxDlg on the stack must not reach this point.
    delete this;
}

void ShowSqxDlg(bool showMinLength) {
    // A second call while the dialog is open does nothing, and its showMinLength is ignored.
    if (g_pSqxDlg != nullptr) return;
    CAcModuleResourceOverride resources;
    auto* dialog = new CSqxDlg(acedGetAcadFrame());
    // Must be set before Create, because OnInitDialog runs inside it and reads the flag to show or
    // hide the minimum length field.
    dialog->m_bShowMinLength = showMinLength;
    g_pSqxDlg = dialog;
    if (!dialog->Create(CSqxDlg::IDD, acedGetAcadFrame())) {
        delete dialog;
        g_pSqxDlg = nullptr;
        ::MessageBox(adsw_acadMainWnd(), L"创建对话框失败!", kSqxCaption, MB_OK | MB_TASKMODAL);
        return;
    }
    dialog->ShowWindow(SW_SHOW);
}

// Calling it with no dialog open succeeds. Otherwise the result comes from the return value alone,
// since the object is already gone after a successful DestroyWindow.
bool DestroySqxDlg() {
    if (g_pSqxDlg == nullptr) return true;
    return g_pSqxDlg->DestroyWindow() != FALSE;
}

// Callers must expect null while the dialog is closed.
CSqxDlg* SqxDlg() {
    return g_pSqxDlg;
}

} // namespace gradeworks::classicdlg
