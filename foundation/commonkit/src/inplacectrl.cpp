// In-place editors of the editable list control.
#include "commonkit/inplacectrl.h"
#include "ui/dialog.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/input.h"
#include "win/msgbox.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

// Whether the Ctrl key is held (the keyboard state of win/input.h).
bool CtrlDown() {
    // GetKeyState returns a negative value while the key is down, so the sign alone answers. The
    // state belongs to the message being handled, not to the present instant.
    return ::GetKeyState(VK_CONTROL) < 0;
}

// Sends a report to the editor's parent (the list); its answer.
LRESULT Report(CWnd* editor, int code, const CString& text) {
    CWnd* parent = editor->GetParent();
    // Without a parent the answer is 0, which OnKillFocus treats as a commit that was not
    // accepted.
    if (!parent) return 0;
    // The struct lives on this stack frame. That works because SendMessage returns after the
    // parent has handled it; a posted message would carry a dangling pointer.
    INPLACECTRLINFO info;
    info.text = text;
    return parent->SendMessage(WM_INPLACECTRLMSG, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&info));
}

// Hands a key-down message unchanged to the editor's parent.
void PassToParent(CWnd* editor, const MSG* msg) {
    if (CWnd* parent = editor->GetParent()) parent->SendMessage(msg->message, msg->wParam, msg->lParam);
}

// The character messages still queued for a window are dropped.
void DropQueuedChars(HWND hwnd) {
    MSG msg;
    // The filter takes WM_CHAR alone, so key-downs not yet translated stay in the queue.
    while (::PeekMessageW(&msg, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

// What the system's edit control does with a typed character.
void EditTypes(CEdit& edit, UINT ch) {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    if (ch == VK_BACK) {
        // With no selection, Backspace first selects the character before the caret: a caret at 3
        // selects 2 to 3. At position 0 nothing is selected and Clear has nothing to remove.
        if (start == end && start > 0) edit.SetSel(start - 1, start);
        edit.Clear();
        return;
    }
    wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
    // Replaces the selection, or inserts at the caret when nothing is selected.
    edit.ReplaceSel(text);
}

// What it does with the Delete key.
void EditDeletes(CEdit& edit) {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    // Past the last character the edit control limits the selection to its text, so Delete at the
    // end removes nothing.
    if (start == end) edit.SetSel(start, start + 1);
    edit.Clear();
}

// The typed cell's number by the dialogs' rule (ui::ReadTypedNumber), in a
// float's precision: 1 when the text is one, else 0.
int ScanNumber(const CString& text, double& value) {
    double read = 0;
    if (!ui::ReadTypedNumber(text, read)) return 0;
    // The limits are floats, so the typed number is rounded the same way before it is compared.
    // With a minimum of 0.1f, a typed 0.1 kept as a double would lie just below the limit and be
    // refused.
    value = static_cast<float>(read);
    return 1;
}

} // namespace

// --- CInPlaceEdit ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit() = default;

// PostNcDestroy frees the button and clears the pointer when the window goes. This covers an
// editor that still has its button, for example one whose window was never created.
CInPlaceEdit::~CInPlaceEdit() {
    if (m_button) {
        if (m_button->IsWindow()) m_button->DestroyWindow();
        delete m_button;
    }
}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CEdit::OnCreate(cs) == -1) return -1;
    // The list's font makes the editor look like the cell, and AutoSize measures the text with
    // that same font.
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    // Commit and cancel both hang on losing the focus (OnKillFocus), so the editor must have it
    // from the start.
    SetFocus();
    return 0;
}

void CInPlaceEdit::GetValueRange(float& minimum, float& maximum) const {
    minimum = m_min;
    maximum = m_max;
}

// The limits are stored as given. With a minimum above the maximum, each number would fail the
// test in CheckText.
void CInPlaceEdit::SetValueRange(float minimum, float maximum) {
    m_min = minimum;
    m_max = maximum;
}

// Passes the result through unchanged, so that a caller can wrap its return value. GetNumber and
// OnChar switch m_showErrors off around their checks: a message box takes the focus, and losing
// the focus makes the editor report to the list.
int CInPlaceEdit::ShowCheckError(int result) {
    if (m_showErrors && (result == NUM_OUTOFRANGE || result == NUM_NOTANUMBER))
        ::MessageBox(m_hWnd,
                     result == NUM_OUTOFRANGE ? L"Given value is out of range.\n"
                                              : L"Characters must be a number.\n",
                     nullptr, MB_OK | MB_ICONERROR);
    return result;
}

int CInPlaceEdit::CheckText(const CString& text) {
    // A lone sign is the start of a number. OnChar lets this result stand, otherwise "-5" could
    // not be typed character by character.
    if (text == L"+" || text == L"-") return NUM_SIGNONLY;
    double value = 0;
    if (ScanNumber(text, value) != 1) return ShowCheckError(NUM_NOTANUMBER);
    // Both limits are allowed values: with a range of 0 to 10, 10 is valid and 10.5 is out of
    // range.
    return ShowCheckError(value > m_max || value < m_min ? NUM_OUTOFRANGE : NUM_VALID);
}

int CInPlaceEdit::CheckWindowText() {
    CString text;
    GetWindowText(text);
    // A lone point is likewise an unfinished number that typing may pass through, as on the way to
    // "-.5".
    if (text == L"." || text == L"-.") return NUM_POINTONLY;
    return CheckText(text);
}

// Raises m_decimals to the number of decimals in a value. %G prints at most six significant digits
// and drops trailing zeros, so 2.50 counts as one decimal.
void CInPlaceEdit::NoteDecimals(double value) {
    CString printed;
    printed.Format(L"%G", value);
    int point = printed.Find(L'.');
    if (point >= 0) {
        // For 0.125 the text has 5 characters and the point is at 1, which gives 5 - 1 - 1 = 3
        // decimals.
        int decimals = printed.GetLength() - point - 1;
        // The count grows and does not shrink here: once 0.125 has been seen, the number 2 is
        // shown as 2.000.
        if (decimals > m_decimals) m_decimals = static_cast<BYTE>(decimals);
    }
}

BOOL CInPlaceEdit::SetNumber(float value) {
    // A number outside the limits leaves the text as it was.
    if (value > m_max || value < m_min) return FALSE;
    NoteDecimals(value);
    CString format, text;
    // The doubled percent sign yields a plain one: with two decimals the format becomes "%.2f",
    // and 1.5 is shown as 1.50.
    format.Format(L"%%.%df", static_cast<int>(m_decimals));
    text.Format(format, static_cast<double>(value));
    SetWindowText(text);
    return TRUE;
}

// Reads the text without showing an error box. Anything but a valid number within the limits, a
// lone "-" included, reads as the minimum, so the result alone does not tell such text from a
// typed minimum.
float CInPlaceEdit::GetNumber() {
    bool show = m_showErrors;
    m_showErrors = FALSE;
    int result = CheckWindowText();
    m_showErrors = show;
    if (result != NUM_VALID) return m_min;
    CString text;
    GetWindowText(text);
    double value = 0;
    ScanNumber(text, value);
    return static_cast<float>(value);
}

BOOL CInPlaceEdit::StepValue(int steps) {
    double value = static_cast<double>(GetNumber()) + static_cast<double>(m_step) * steps;
    // Clamped first, because SetNumber refuses values outside the limits. From 9 with a step of 5
    // and a maximum of 10, one step up gives 10 instead of no change.
    value = std::fmin(std::fmax(value, static_cast<double>(m_min)), static_cast<double>(m_max));
    return SetNumber(static_cast<float>(value));
}

BOOL CInPlaceEdit::DestroyWindow() {
    m_commit = FALSE; // a focus loss while going away cancels
    // The flag has to be cleared before this call: destroying the window takes the focus from it,
    // and OnKillFocus then runs inside the call.
    return CEdit::DestroyWindow();
}

// Sorts key-downs before the dialog sees them. Keys that leave the cell go to the list, whose
// OnKeyDown moves to another cell; TRUE means the message is used up and is neither translated nor
// dispatched.
BOOL CInPlaceEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(msg);
    int start = 0, end = 0;
    GetSel(start, end);
    int length = GetWindowTextLength();
    UINT key = static_cast<UINT>(msg->wParam);
    switch (key) {
    case VK_TAB:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        // The list may close this editor while it handles the key, so nothing here touches the
        // window afterwards.
        PassToParent(this, msg);
        return TRUE;
    case VK_LEFT:
        // Left leaves the cell when the caret is at the very start with nothing selected. A newly
        // opened editor has its whole text selected, so with "12" in it the first Left just moves
        // the caret.
        if (start == 0 && end == 0) {
            PassToParent(this, msg);
            return TRUE;
        }
        break;
    case VK_RIGHT:
        // The mirror case: with "12" both ends of the selection must be at 2 before Right moves to
        // the next cell.
        if (start == length && end == length) {
            PassToParent(this, msg);
            return TRUE;
        }
        break;
    default:
        break;
    }
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_DELETE || CtrlDown()) {
        // Straight to the edit, so that the dialog's buttons never see them.
        if (key == VK_DELETE) {
            EditDeletes(*this);
        } else if (key == VK_RETURN || key == VK_ESCAPE) {
            // Both keys reach OnChar as characters. A sent message runs OnChar before this
            // returns; the posted one waits in the queue until this key-down is finished.
            if (key == VK_ESCAPE && (GetStyle() & ES_MULTILINE))
                PostMessage(WM_CHAR, key, msg->lParam);
            else
                SendMessage(WM_CHAR, key, msg->lParam);
        }
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

// Types the character with EditTypes instead of the base handler, then judges the whole resulting
// text and, in a numeric editor, rolls it back if it cannot stand.
void CInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE) {
        // Cleared before the focus moves, because SetFocus runs OnKillFocus at once and that reads
        // the flag. Enter leaves the flag alone and so commits.
        m_commit = FALSE;
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    if (ch == VK_RETURN) {
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    if (ch == L' ') return; // never takes a space
    // Read before the character goes in, as the number to return to. If the text was not a valid
    // number, this is the minimum.
    float before = GetNumber();
    EditTypes(*this, ch);
    if (m_bNumeric) {
        bool show = m_showErrors;
        m_showErrors = FALSE;
        int result = CheckWindowText();
        m_showErrors = show;
        if (result == NUM_VALID) {
            CString text;
            GetWindowText(text);
            double value = 0;
            ui::ReadTypedNumber(text, value);
            // Typing 1.25 raises the decimals to two, so a later StepValue prints two as well.
            NoteDecimals(value);
        } else if (result == NUM_OUTOFRANGE || result == NUM_NOTANUMBER) {
            // With a range of 0 to 10, typing 0 after 5 gives 50, and 5 is put back. The number is
            // printed anew, so its form may differ from what was typed.
            SetNumber(before);
            SetSel(0, -1);
            // The text is now selected, so characters typed ahead would replace the restored
            // number.
            DropQueuedChars(m_hWnd);
        }
    }
    // An editor with a button keeps its width, since the button stands right beside it.
    if (!m_button) AutoSize();
}

void CInPlaceEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    if (m_reported) return;
    // Set before the report goes out: the list answers by moving the focus and destroying the
    // editor, which can lead back here.
    m_reported = TRUE;
    if (newWnd && m_button && newWnd->m_hWnd == m_button->m_hWnd) return;
    CString text;
    GetWindowText(text);
    // The handle, not the object, is kept, because it can be tested with IsWindow after the list
    // has answered.
    HWND taker = newWnd ? newWnd->m_hWnd : nullptr;
    if (!m_commit) {
        Report(this, INPLACE_CANCEL, text);
        return;
    }
    // The list may destroy this editor while it answers: nothing of it is used after.
    if (Report(this, INPLACE_COMMIT, text) != 0 && taker && ::IsWindow(taker)) {
        ::SetFocus(taker);
        ::SendMessageW(taker, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        ::SendMessageW(taker, WM_LBUTTONUP, 0, 0);
    }
}

void CInPlaceEdit::OnClose() {
    // Moving the focus first makes OnKillFocus report while the window and its text still exist.
    if (CWnd* parent = GetParent()) parent->SetFocus();
    CEdit::OnClose();
}

void CInPlaceEdit::PostNcDestroy() {
    if (m_button) {
        if (m_button->IsWindow()) m_button->DestroyWindow();
        delete m_button;
        // Cleared so that the destructor does not delete the button again. The editor object
        // itself outlives its window; the list keeps it in m_dead.
        m_button = nullptr;
    }
    CEdit::PostNcDestroy();
}

// Grows the editor to fit its text and does not shrink it. All rectangles are in the list's client
// coordinates.
void CInPlaceEdit::AutoSize() {
    CWnd* list = GetParent();
    if (!list) return;
    CString text;
    GetWindowText(text);
    // A space measures as one line high, so an empty text keeps a usable height.
    if (text.IsEmpty()) text = L" ";
    CRect r, p;
    GetWindowRect(&r);
    list->ScreenToClient(&r);
    list->GetClientRect(&p);
    CClientDC dc(list);
    CFont* old = dc.SelectObject(list->GetFont());
    const UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    // Two trial layouts: one wrapped at the present width, one using all the room from the
    // editor's left edge to the right edge of the list.
    CRect a(0, 0, r.Width(), 0), b(0, 0, p.right - r.left, 0);
    dc.DrawText(text, &a, format);
    dc.DrawText(text, &b, format);
    if (old) dc.SelectObject(old);
    // The present width is kept as the basis if its text comes out lower; on a tie the roomier
    // layout is taken.
    CRect m = a.Height() < b.Height() ? a : b;
    bool grew = false;
    if (m.Width() + 5 > r.Width()) {
        // Stops 2 pixels short of the client's right edge. With the left edge at 100, text 80 wide
        // and a client 300 wide, the right edge becomes min(185, 298) = 185.
        r.right = std::min<LONG>(r.left + m.Width() + 5, p.right - 2);
        grew = true;
    }
    if (m.Height() + 5 > r.Height()) {
        if (r.top + m.Height() + 5 < p.bottom - 2) {
            r.bottom = r.top + m.Height() + 5;
        } else {
            // The text does not fit above the bottom of the list, so the editor ends there and
            // gets a scroll bar.
            r.bottom = p.bottom - 2;
            ModifyStyle(0, WS_VSCROLL);
        }
        grew = true;
    }
    if (!grew) return;
    if (m_button) r.right -= r.Height();
    MoveWindow(&r);
}

// --- CInPlaceButton -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CInPlaceButton, CButton)

BEGIN_MESSAGE_MAP(CInPlaceButton, CButton)
ON_WM_KILLFOCUS()
ON_CONTROL_REFLECT(BN_CLICKED, &CInPlaceButton::OnClicked)
END_MESSAGE_MAP()

void CInPlaceButton::OnKillFocus(CWnd* newWnd) {
    CButton::OnKillFocus(newWnd);
    // Moving between the edit and its button keeps the button. Any other loss ends its window
    // unless OnClicked is under way; the object stays with the edit, which deletes it.
    if (m_selfDestroy && !(newWnd && m_edit && newWnd->m_hWnd == m_edit->m_hWnd)) DestroyWindow();
}

void CInPlaceButton::OnClicked() {
    if (!m_edit) return;
    m_selfDestroy = FALSE; // a dialog the parent opens does not end the button
    INPLACECTRLINFO info;
    m_edit->GetWindowText(info.text);
    info.flag = 0;
    LRESULT answer = 0;
    if (CWnd* parent = GetParent())
        answer = parent->SendMessage(WM_INPLACECTRLMSG, INPLACE_BUTTON, reinterpret_cast<LPARAM>(&info));
    // The parent may have changed info.text. An answer of 0 writes it into the edit, any other
    // leaves the edit's text alone.
    if (answer == 0) m_edit->SetWindowText(info.text);
    m_edit->SetFocus();
    m_edit->SetSel(0, -1);
    m_selfDestroy = TRUE;
}

// --- CInPlaceComboBox ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CInPlaceComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CInPlaceComboBox, CComboBox)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_WM_DESTROY()
ON_CONTROL_REFLECT(CBN_CLOSEUP, &CInPlaceComboBox::OnCloseUp)
END_MESSAGE_MAP()

int CInPlaceComboBox::OnCreate(LPCREATESTRUCT cs) {
    if (CComboBox::OnCreate(cs) == -1) return -1;
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    // The two lowest style bits hold the combo's kind. A drop-down list has no edit field, so the
    // combo takes the focus; the other kinds give it to the edit inside them, where typing goes.
    if ((GetStyle() & 3) == CBS_DROPDOWNLIST) {
        SetFocus();
    } else {
        for (HWND child : ui::ChildWindows(m_hWnd)) {
            if (platform::WindowClassName(child) == L"Edit" || platform::WindowClassName(child) == L"edit") {
                ::SetFocus(child);
                break;
            }
        }
    }
    return 0;
}

CString CInPlaceComboBox::GetText() const {
    int current = GetCurSel();
    CString text;
    // A drop-down list's text is its selected entry. Without a selection, or with an edit field,
    // the window text is used.
    if ((GetStyle() & 3) == CBS_DROPDOWNLIST && current >= 0)
        GetLBText(current, text);
    else
        GetWindowText(text);
    return text;
}

BOOL CInPlaceComboBox::DestroyWindow() {
    m_commit = FALSE;
    return CComboBox::DestroyWindow();
}

BOOL CInPlaceComboBox::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CComboBox::PreTranslateMessage(msg);
    switch (static_cast<UINT>(msg->wParam)) {
    case VK_TAB:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        PassToParent(this, msg);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // While the list is open, Up and Down move within it; while it is closed, they move to
        // another cell.
        if (!GetDroppedState()) {
            PassToParent(this, msg);
            return TRUE;
        }
        break;
    case VK_ESCAPE:
        SendMessage(WM_CHAR, VK_ESCAPE, msg->lParam);
        return TRUE;
    case VK_RETURN:
        if (CWnd* parent = GetParent()) parent->SetFocus(); // commits
        break;
    default:
        break;
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CInPlaceComboBox::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        if (ch == VK_ESCAPE) m_commit = FALSE;
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    CComboBox::OnChar(ch, repeat, flags);
}

void CInPlaceComboBox::OnKillFocus(CWnd* newWnd) {
    CComboBox::OnKillFocus(newWnd);
    // The text is read before the report is sent, because the list may destroy the combo while it
    // answers.
    Report(this, m_commit ? INPLACE_COMMIT : INPLACE_CANCEL, GetText());
}

// Picking from a drop-down list ends the edit: giving up the focus makes OnKillFocus report. An
// editable combo reports directly and keeps the focus, unless m_commit has already been cleared.
void CInPlaceComboBox::OnCloseUp() {
    if ((GetStyle() & 3) == CBS_DROPDOWNLIST) {
        if (CWnd* parent = GetParent()) parent->SetFocus();
    } else if (m_commit) {
        Report(this, INPLACE_COMMIT, GetText());
    }
}

void CInPlaceComboBox::OnDestroy() {
    CComboBox::OnDestroy();
    // Lets the list drop its pointer when the window goes without DestroyInPlaceWnd, for instance
    // together with its parent.
    Report(this, INPLACE_DESTROY, CString());
}

// --- CInPlaceDateTimeCtrl -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CInPlaceDateTimeCtrl, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CInPlaceDateTimeCtrl, CDateTimeCtrl)
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CString CInPlaceDateTimeCtrl::GetText() const {
    SYSTEMTIME time{};
    CString text;
    // Month and day have no leading zero: 5 March 2024 becomes 2024年3月5日. Without a valid date the
    // text stays empty.
    if (GetTime(&time) == GDT_VALID) text.Format(L"%d年%d月%d日", time.wYear, time.wMonth, time.wDay);
    return text;
}

BOOL CInPlaceDateTimeCtrl::DestroyWindow() {
    m_commit = FALSE;
    return CDateTimeCtrl::DestroyWindow();
}

BOOL CInPlaceDateTimeCtrl::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CDateTimeCtrl::PreTranslateMessage(msg);
    UINT key = static_cast<UINT>(msg->wParam);
    switch (key) {
    case VK_TAB:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // All four arrows belong to the list here, so they move between cells and do not change
        // parts of the date.
        PassToParent(this, msg);
        return TRUE;
    default:
        break;
    }
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_DELETE || CtrlDown()) {
        if (key == VK_ESCAPE)
            PostMessage(WM_CHAR, key, msg->lParam); // translated only
        else if (key == VK_RETURN)
            SendMessage(WM_CHAR, key, msg->lParam);
        return TRUE;
    }
    return CDateTimeCtrl::PreTranslateMessage(msg);
}

void CInPlaceDateTimeCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        if (ch == VK_ESCAPE) m_commit = FALSE;
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    CDateTimeCtrl::OnChar(ch, repeat, flags);
}

void CInPlaceDateTimeCtrl::OnKillFocus(CWnd* newWnd) {
    CDateTimeCtrl::OnKillFocus(newWnd);
    // Without this return, opening the calendar would commit the cell and the list would close the
    // control under it.
    if (newWnd && ::GetParent(newWnd->m_hWnd) == m_hWnd) return; // its own calendar
    Report(this, m_commit ? INPLACE_COMMIT : INPLACE_CANCEL, GetText());
}

void CInPlaceDateTimeCtrl::OnDestroy() {
    CDateTimeCtrl::OnDestroy();
    Report(this, INPLACE_DESTROY, CString());
}
