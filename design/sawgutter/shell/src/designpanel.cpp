// The design panel: its template and menu, the items' calls, the keys and
// the focus handling, and its lifetime (OpenDesignPanel, DestroyDesignPanel).
#include "sawgutter/shell/designpanel.h"
#include "sawgutter/shell/shell.h"

#include "roadcore/frame/texts.h"

#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/acedpickers.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/wnd.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cwchar>
#include <new>

namespace sawgutter::shell {

namespace {

using Panel = CRuzIdaRuruvarDesgnDlg;

// The items and the calls they send.
struct PanelItem {
    UINT id;
    const wchar_t* call;
};
// This table decides what counts as a panel command: OnCommand sends on any id found here and
// passes the others to the base class. The menu's exit item has no row because it only hides the
// panel. A new item needs a row here as well as its place in the menu.
constexpr PanelItem kItems[] = {
    {Panel::ID_PREDATA, L"(jcjg_sj_predata)"},
    {Panel::ID_SELSKETCH, L"(jcjg_sj_selsketch)"},
    {Panel::ID_SAVE, L"(jcjg_sj_save)"},
    {Panel::ID_SAVEAS, L"(jcjg_sj_saveas)"},
    {Panel::ID_DRAWCT, L"(jcjg_sj_drawct)"},
    {Panel::ID_FDBZ, L"(jcjg_sj_fdbz)"},
    {Panel::ID_AUTOADJUST, L"(jcjg_sj_autoadjust)"},
    {Panel::ID_DELFD, L"(jcjg_sj_delfd)"},
    {Panel::ID_EDITFD, L"(jcjg_sj_editfd)"},
    {Panel::ID_ADDGULLY, L"(jcjg_sj_addgully)"},
    {Panel::ID_ADDWATERSHED, L"(jcjg_sj_addwatershed)"},
    {Panel::ID_DELGORS, L"(jcjg_sj_delgors)"},
    {Panel::ID_MOVEGULLY, L"(jcjg_sj_movegully)"},
    {Panel::ID_MOVEWATERSHED, L"(jcjg_sj_movewatershed)"},
    {Panel::ID_EDITKERBLINE, L"(jcjg_sj_editkerbline)"},
    {Panel::ID_DEFINEKERBTOP, L"(jcjg_sj_definekerbtop)"},
    {Panel::ID_CHANGERULEH, L"(jcjg_sj_changeruleh)"},
    {Panel::ID_GULLYCOUNT, L"(jcjg_sj_gullycount)"},
    {Panel::ID_COUNTPLANEGULLY, L"(jcjg_sj_countplanegully)"},
    {Panel::IDC_CHECKGRADE, L"(jcjg_sj_checkgrade)"},
    {Panel::IDC_UPDATEHEAD, L"(jcjg_sj_updatehead)"},
};

// The bounds and default of the least-grade box: input bounds.
constexpr double kMostGrade = 1e30;
// Used twice, as the edit's lower bound and again in TakeMinGrade, so both have to go by the same
// value.
constexpr double kLeastGrade = 0.001;
constexpr double kDefaultGrade = 0.3;

// Builds the dialog, its menu and the strings in code. The dialog names the menu by menuId, so
// both must be in the table that is returned.
platform::ResourceTable PanelTemplate() {
    using namespace platform::dialogstyle;
    // The style has no WS_VISIBLE, so the panel stays unseen until OpenDesignPanel shows it.
    platform::DialogTemplate d{.id = Panel::IDD,
                               .caption = L"锯齿形街沟设计",
                               .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 353, 25},
                               .fontName = L"宋体",
                               .fontSize = 9,
                               .menuId = Panel::IDR_MENU};
    d.controls.push_back({static_cast<UINT>(-1), L"Static", L"纵坡必须≥", kChild, {4, 8, 40, 8}});
    d.controls.push_back({Panel::IDC_MINGRADE, L"Edit", L"", kEdit, {46, 6, 40, 13}});
    d.controls.push_back({static_cast<UINT>(-1), L"Static", L"%", kChild, {88, 8, 8, 8}});
    d.controls.push_back({Panel::IDC_CHECKGRADE, L"Button", L"检查街沟坡度(&C)", kButton, {110, 5, 110, 15}});
    d.controls.push_back({Panel::IDC_UPDATEHEAD, L"Button", L"更新表头数据(&U)", kButton, {230, 5, 110, 15}});
    using Item = platform::MenuItemTemplate;
    // Entries with MF_POPUP open a submenu and carry the id 0; the others carry the id that
    // arrives in OnCommand.
    platform::MenuTemplate menu{
        .id = Panel::IDR_MENU,
        .items = {Item{L"文件(&F)", 0, MF_POPUP,
                       {{L"获取缘石顶线(&D)", Panel::ID_PREDATA},
                        {L"选择草图(&C)", Panel::ID_SELSKETCH},
                        {L"保存(&S)", Panel::ID_SAVE},
                        {L"另存为(&A)", Panel::ID_SAVEAS},
                        {L"退出(&X)", Panel::ID_EXIT}}},
                  Item{L"绘制草图(&H)", Panel::ID_DRAWCT},
                  Item{L"布置街沟(&B)", 0, MF_POPUP, {{L"分段布置(&F)", Panel::ID_FDBZ}}},
                  Item{L"自动调整(&A)", Panel::ID_AUTOADJUST},
                  Item{L"分段编辑(&E)", 0, MF_POPUP,
                       {{L"删除分段(&D)", Panel::ID_DELFD}, {L"编辑分段(&B)", Panel::ID_EDITFD}}},
                  Item{L"单沟编辑(&P)", 0, MF_POPUP,
                       {{L"增加雨水口(&Y)", Panel::ID_ADDGULLY},
                        {L"增加分水点(&F)", Panel::ID_ADDWATERSHED},
                        {L"删除布设点(&D)", Panel::ID_DELGORS},
                        {L"移动雨水口(&S)", Panel::ID_MOVEGULLY},
                        {L"移动分水点(&T)", Panel::ID_MOVEWATERSHED}}},
                  Item{L"工具(&T)", 0, MF_POPUP,
                       {{L"编辑缘石顶线(&E)", Panel::ID_EDITKERBLINE},
                        {L"定义缘石顶线(&D)", Panel::ID_DEFINEKERBTOP},
                        {L"修改标尺高度(H)", Panel::ID_CHANGERULEH},
                        {L"雨水口表(&C)", Panel::ID_GULLYCOUNT},
                        {L"统计平面雨水口个数(&G)", Panel::ID_COUNTPLANEGULLY}}}}};
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.menus.push_back(std::move(menu));
    table.strings = {{100, L"sawgutter"},
                     {111, L"删除单个雨水口或分水点"},
                     {126, L"统计平面图中绘制的雨水口数量并出表"},
                     {128, L"统计平面雨水口个数"},
                     {32769, L"输入缘石顶线数据，以得到设计所需的前提数据"},
                     {32770, L"选择要进行设计的草图"},
                     {32772, L"绘制设计草图"},
                     {32775, L"分段布置街沟"},
                     {32780, L"编辑街沟分段"},
                     {32782, L"删除街沟分段"},
                     {32786, L"编辑单个街沟"},
                     {32793, L"增加一个雨水口"},
                     {32795, L"增加一个分水点"},
                     {32798, L"移动雨水口位置"},
                     {32801, L"移动分水点位置"},
                     {32803, L"保存文件"},
                     {32804, L"自动调整街沟坡度"},
                     {32807, L"识别已有雨水口"},
                     {32809, L"另存为"},
                     {32811, L"修改草图标尺的高度"},
                     {32812, L"退出"},
                     {32813, L"编辑缘石顶线"},
                     {32822, L"雨水口表"}};
    return table;
}

// Registered once when the module's statics are built. The panel's constructor takes the resource
// module from here, so this object has to outlive every panel.
const platform::ResourceRegistration kPanelResources(PanelTemplate());

// The one panel, owned here; null when there is none. A hidden panel still counts as existing.
CRuzIdaRuruvarDesgnDlg* g_panel = nullptr;

// The box hangs on the host's main window because both callers report that no panel could be made.
void PanelBox(const wchar_t* text) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel市政提示", MB_OK | MB_TASKMODAL);
}

} // namespace

BEGIN_MESSAGE_MAP(CRuzIdaRuruvarDesgnDlg, CAcUiDialog)
ON_WM_CLOSE()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRuzIdaRuruvarDesgnDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRuzIdaRuruvarDesgnDlg::CRuzIdaRuruvarDesgnDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kPanelResources.Module()) {}

// Covers a panel deleted without DestroyWindow having run: the watch holds a plain pointer to this
// object and would otherwise call into freed memory.
CRuzIdaRuruvarDesgnDlg::~CRuzIdaRuruvarDesgnDlg() {
    if (m_mouseWatch != 0) ui::RemoveMouseMoveWatch(m_mouseWatch);
}

// Null also serves OnCommand as the test for an id that is not a panel command.
const wchar_t* CRuzIdaRuruvarDesgnDlg::CallOf(UINT id) {
    for (const PanelItem& item : kItems)
        if (item.id == id) return item.call;
    return nullptr;
}

void CRuzIdaRuruvarDesgnDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MINGRADE, m_editMinGrade);
}

BOOL CRuzIdaRuruvarDesgnDlg::OnInitDialog() {
    // The base call comes first, since it runs DoDataExchange and so attaches m_editMinGrade to
    // its window; the lines below need that.
    CAcUiDialog::OnInitDialog();
    m_editMinGrade.SetInputFloat(kDefaultGrade, kLeastGrade, kMostGrade, 0, 1, nullptr);
    CString grade;
    // %g drops trailing zeros and keeps six significant digits, so 0.3 shows as "0.3" and
    // 0.12345678 as "0.123457". TakeMinGrade later reads this shortened text back.
    grade.Format(L"%g", Data().m_dMinGrade);
    m_editMinGrade.SetWindowText(grade);
    // The watch gets a raw pointer to the panel, so it must be removed before the panel goes;
    // DestroyWindow and the destructor both see to that.
    m_mouseWatch = ui::AddMouseMoveWatch(PointerMoved, this);
    return TRUE;
}

// The base version would end the dialog, and Enter in the grade box would make the panel vanish.
void CRuzIdaRuruvarDesgnDlg::OnOK() {}

void CRuzIdaRuruvarDesgnDlg::OnCancel() {}

// A dialog's default close turns into a cancel, which does nothing here, so hiding has to be done
// explicitly. Window, edit text and document data all survive it.
void CRuzIdaRuruvarDesgnDlg::OnClose() {
    ShowWindow(SW_HIDE);
}

// Text that is no number, or a value under 0.001, leaves the stored grade as it was and gives no
// message: " 0.5 " stores 0.5, while "0" keeps the previous value. The text in the box is not put
// back.
void CRuzIdaRuruvarDesgnDlg::TakeMinGrade() {
    CString text;
    m_editMinGrade.GetWindowText(text);
    text.Trim();
    double value = 0;
    if (ui::ReadTypedNumber(text, value) && value >= kLeastGrade) Data().m_dMinGrade = value;
}

void CRuzIdaRuruvarDesgnDlg::SendItem(UINT id) {
    // Only these two commands pick up the typed grade; other items run with the value stored
    // before. It is taken ahead of the check for a running command, so it is stored even if the
    // call is then refused.
    if (id == IDC_CHECKGRADE || id == ID_DRAWCT) TakeMinGrade();
    if (DL::UnCompleteCMDExist(true)) return;
    // CallOf cannot give null here, because OnCommand calls SendItem only for ids it has found in
    // the table.
    DL::RunLspCmd(CallOf(id));
}

BOOL CRuzIdaRuruvarDesgnDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Handled before the table lookup, as this id has no call. Like closing, it hides the panel,
    // but not while a command runs.
    if (id == ID_EXIT) {
        if (!DL::UnCompleteCMDExist(true)) ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (CallOf(id) != nullptr) {
        SendItem(id);
        return TRUE;
    }
    // Enter, Escape and the edit's own notifications end up here; the base class routes the first
    // two to OnOK and OnCancel.
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// Static because the watch takes a plain function; the panel comes back through `context`.
void CRuzIdaRuruvarDesgnDlg::PointerMoved(void* context, HWND under, POINT) {
    auto* panel = static_cast<CRuzIdaRuruvarDesgnDlg*>(context);
    const HWND mine = panel->GetSafeHwnd();
    // Acts only on the first move onto the panel or one of its children. Once the flag is set,
    // further moves return here and don't activate the panel again, until OnAcadKeepFocus clears
    // it.
    if (mine == nullptr || panel->m_nCursorInside != 0 || (under != mine && !::IsChild(mine, under))) return;
    panel->SetActiveWindow();
    panel->m_nCursorInside = 1;
}

// The host asks with this message whether the panel wants to keep the focus; a nonzero answer
// keeps it. The answer is the flag set by PointerMoved, cleared here once the pointer has left the
// window.
LRESULT CRuzIdaRuruvarDesgnDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    CRect window;
    GetWindowRect(&window);
    POINT cursor{};
    GetCursorPos(&cursor);
    // Both the window's rectangle and the cursor are in screen coordinates, so they compare
    // directly.
    if (!window.PtInRect(cursor) && m_nCursorInside != 0) {
        m_nCursorInside = 0;
        SetFocus();
    }
    return m_nCursorInside;
}

BOOL CRuzIdaRuruvarDesgnDlg::DestroyWindow() {
    if (m_mouseWatch != 0) ui::RemoveMouseMoveWatch(m_mouseWatch);
    // Zeroed so that the destructor doesn't remove the same watch a second time.
    m_mouseWatch = 0;
    // The result is kept because the command line is cleared and its prompt brought back before
    // returning.
    const BOOL destroyed = CAcUiDialog::DestroyWindow();
    KV::ClearAcadCmdLine();
    acedPostCommandPrompt();
    return destroyed;
}

CRuzIdaRuruvarDesgnDlg* DesignPanel() {
    return g_panel;
}

void DestroyDesignPanel() {
    CRuzIdaRuruvarDesgnDlg* panel = g_panel;
    if (panel == nullptr) return;
    // Cleared first, so that code running while the window is destroyed gets null from DesignPanel
    // and not a half-dead panel.
    g_panel = nullptr;
    if (panel->GetSafeHwnd() != nullptr) panel->DestroyWindow();
    delete panel;
}

void OpenDesignPanel() {
    DestroyDesignPanel();
    // Must come before Create: OnInitDialog fills the grade box from Data(), and would otherwise
    // show the previous panel's value.
    ResetData();
    CWnd* frame = acedGetAcadFrame();
    g_panel = new (std::nothrow) CRuzIdaRuruvarDesgnDlg(frame);
    if (g_panel == nullptr) {
        PanelBox(L"系统资源不足，不能创建对话框！");
        return;
    }
    // Makes this module's resources the current ones while the dialog is created; the host's come
    // back when the function returns.
    const CAcModuleResourceOverride resources;
    if (!g_panel->Create(CRuzIdaRuruvarDesgnDlg::IDD, frame)) {
        // A failed creation leaves no panel behind, so DesignPanel gives null and the next call
        // starts afresh.
        delete g_panel;
        g_panel = nullptr;
        PanelBox(L"创建对话框失败！");
        return;
    }
    g_panel->SetForegroundWindow();
    g_panel->ShowWindow(SW_SHOWNORMAL);
}

int ZdmZzcFn() {
    OpenDesignPanel();
    // The LISP caller gets RTNORM even when no panel could be made; the user has been told by a
    // box.
    return RTNORM;
}

} // namespace sawgutter::shell
