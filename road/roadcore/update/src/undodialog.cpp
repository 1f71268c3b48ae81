// The restore dialog and the command DATAUNDO.
#include "undodialog.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "mfc/collections.h"
#include "mfc/datetime.h"
#include "mfc/exceptions.h"
#include "win/msgbox.h"

#include <ctime>

namespace {

using platform::dialogstyle::kChild;

// The ids here are the enumerators that DoDataExchange, the message map and OnSize look controls
// up by, so both change together. In the template the list ends at 290 (7 + 283) and the buttons
// start at 295; OnSize keeps that gap because it moves both edges by the same amount.
const platform::ResourceRegistration kUndoResources({
    .dialogs =
        {{.id = CUndoDialog::IDD,
          .caption = L"数据还原",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
          .rect = {0, 0, 352, 177},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {
                  {CUndoDialog::IDC_LABEL, L"Static", L"还原点:", kChild | SS_LEFT, {7, 7, 60, 8}},
                  {CUndoDialog::IDC_LIST,
                   L"SysListView32",
                   L"",
                   kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                   {7, 18, 283, 152}},
                  {IDOK, L"Button", L"还原", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {295, 18, 50, 14}},
                  {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {295, 36, 50, 14}},
              }}},
});

// The values are both the column positions given to InsertColumn and the subitem numbers used to
// fill and read a row, so their order is the order on screen.
enum UndoColumn { kNumber, kUndoTime, kStake, kDesc };

// Gives the time in the local time zone, such as "2020-01-31 08:05:09" (19 characters, so 32 are
// enough). A time that cannot be converted gives an empty text, which leaves the cell blank.
CString TimeText(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return CString();
    wchar_t text[32];
    if (std::wcsftime(text, 32, L"%Y-%m-%d %H:%M:%S", &local) == 0) return CString();
    return CString(text);
}

// The rectangle is in the dialog's client coordinates, the ones MoveWindow expects for a child. A
// control that does not exist gives an all-zero rectangle.
RECT UndoControlRect(CWnd* dialog, int id) {
    RECT r{};
    if (CWnd* item = dialog->GetDlgItem(id)) {
        item->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

} // namespace

HINSTANCE UndoResources() {
    return kUndoResources.Module();
}

BEGIN_MESSAGE_MAP(CUndoDialog, CAcUiDialog)
ON_WM_SIZE()
ON_NOTIFY(NM_DBLCLK, CUndoDialog::IDC_LIST, &CUndoDialog::OnDblClkList)
END_MESSAGE_MAP()

CUndoDialog::CUndoDialog(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : UndoResources()), m_marks(0, 8) {}

void CUndoDialog::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CUndoDialog::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // OnSize measures growth against this rectangle, so it must be filled before m_laidOut lets
    // OnSize do its work.
    GetClientRect(&m_client);
    m_laidOut = true;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(kNumber, L"编号", LVCFMT_LEFT, 40);
    m_list.InsertColumn(kUndoTime, L"时间", LVCFMT_LEFT, 130);
    m_list.InsertColumn(kStake, L"桩号", LVCFMT_LEFT, 50);
    m_list.InsertColumn(kDesc, L"描述", LVCFMT_LEFT, 205);

    m_marks.removeAll();
    CUndoManager::GetAllData(m_marks);
    // With nothing to choose from the dialog closes itself as cancelled, so DataUndo restores
    // nothing.
    if (m_marks.isEmpty()) {
        MessageBox(L"当前设计没有还原点!", L"提示", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Newest first: the newest restore point is number 1 at the top.
    const int n = m_marks.length();
    // With three marks, index 2 goes to row 0 as number 1 and index 0 to row 2 as number 3.
    for (int i = n - 1; i >= 0; --i) {
        CString number;
        number.Format(L"%d", n - i);
        const int row = m_list.InsertItem(n - 1 - i, number);
        m_list.SetItemText(row, kUndoTime, TimeText(m_marks[i].m_time));
        m_list.SetItemText(row, kStake, m_marks[i].m_strStake);
        m_list.SetItemText(row, kDesc, m_marks[i].m_strDesc);
        // Rows run opposite to the array, so the row carries its index in m_marks; OnOK hands that
        // index on, not the row or the displayed number.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
    }
    return TRUE;
}

void CUndoDialog::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // Size messages can arrive while the window is still being created, before the list is
    // attached and m_client is known.
    if (!m_laidOut || m_list.GetSafeHwnd() == nullptr) return;
    // Growth since the last layout: from 500 to 540 wide gives 40, which widens the list and its
    // description column by 40 and shifts both buttons right by 40.
    const int dx = cx - (m_client.right - m_client.left);
    const int dy = cy - (m_client.bottom - m_client.top);
    if (dx == 0 && dy == 0) return;
    RECT list = UndoControlRect(this, IDC_LIST);
    list.right += dx;
    list.bottom += dy;
    m_list.MoveWindow(&list);
    for (int id : {IDOK, IDCANCEL}) {
        RECT r = UndoControlRect(this, id);
        r.left += dx;
        r.right += dx;
        if (CWnd* button = GetDlgItem(id)) button->MoveWindow(&r);
    }
    m_list.SetColumnWidth(kDesc, m_list.GetColumnWidth(kDesc) + dx);
    // The new size becomes the base for the next message; otherwise the same growth would be added
    // again.
    GetClientRect(&m_client);
}

void CUndoDialog::OnDblClkList(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click takes the same path as the restore button, including the question and the
    // message shown when no row is selected.
    OnOK();
}

void CUndoDialog::OnOK() {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    const int row = pos != nullptr ? m_list.GetNextSelectedItem(pos) : -1;
    // Returning without the base class call keeps the dialog open for another choice.
    if (row < 0) {
        MessageBox(L"请选择还原点!", L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString question;
    question.Format(
        L"要还原到还原点“%s”(编号%s，创建时间%s)吗？\n该还原点之后（包括该还原点）的联动更新将被撤销!",
        m_list.GetItemText(row, kStake).GetString(), m_list.GetItemText(row, kNumber).GetString(),
        m_list.GetItemText(row, kUndoTime).GetString());
    // No is the default button, so pressing Enter by habit restores nothing.
    if (MessageBox(question, L"确认", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return;
    // Stored before the dialog closes, since the list's window is gone once DoModal returns.
    m_nChosen = static_cast<int>(m_list.GetItemData(row));
    CAcUiDialog::OnOK();
}

void CUndoManager::DataUndo() {
    AcApDocManager* manager = AcApDocManager::instance();
    // Every push needs its pop. The try block has no return and the catch takes every exception,
    // so control reaches popResourceHandle at the end.
    manager->pushResourceHandle(UndoResources());
    try {
        CUndoDialog dialog;
        if (dialog.DoModal() == IDOK) {
            CStringArray skipped;
            // Undo gets the whole array with the index, because the later points are undone along
            // with the chosen one. If it returns false and skipped nothing, no message follows
            // here.
            const bool written = Undo(dialog.m_marks, dialog.m_nChosen, &skipped);
            if (skipped.GetSize() > 0) {
                // Entries left out are no success, whatever else was written.
                CString text = L"以下文件不在项目目录内，未还原:";
                for (INT_PTR i = 0; i < skipped.GetSize(); ++i)
                    text += L"\n" + skipped[i];
                ::MessageBox(nullptr, text, L"Tarvel提示", MB_OK | MB_ICONWARNING);
            } else if (written) {
                ::MessageBox(nullptr, L"还原文件成功！", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
            }
        }
    } catch (...) {
        ::MessageBox(nullptr, L"数据还原发生未知错误！", L"Tarvel提示", MB_OK | MB_ICONERROR);
    }
    manager->popResourceHandle();
}
