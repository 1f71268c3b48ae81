// CDialog and data exchange.
//
// A dialog's template is looked up by id in the module resources
// (base/resources.h: FindDialogResource, current resource module first). The
// dialog window and its controls are made from it: rectangles in dialog units
// become pixels with the base units of the template's font (a 9-point font is
// 12 pixels high; one dialog unit across is 6/4 pixels, one down 12/8 pixels).
// Without a registered template the dialog is empty and makes each control
// the first time it is asked for: DDX_Control with the class of the member,
// DDX_Text as an edit, DDX_Check/DDX_Radio as check box/radio button,
// DDX_CBIndex/DDX_CBString as a drop-down list, DDX_LBIndex as a list box,
// GetDlgItem as a static control.
//
// DoModal hands the dialog to the current UI driver (ui/driver.h) after
// OnInitDialog and returns the code given to EndDialog (-1 when the dialog
// cannot be made).
//
// Number formats in DDX_Text: integers as "%d"/"%u"; double as "%.15g" and
// float as "%.6g" (the platform's precisions). When saving, text that is not a
// number shows "Please enter an integer." or "Please enter a number.", the
// control gets the focus and the exchange fails (the dialog stays open).
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

class CDialog;
class CComboBox;
class CListCtrl;

// Thrown through DoDataExchange when a value is refused; UpdateData catches it.
struct DataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control's window, made on demand (see above) with `className`.
    HWND PrepareCtrl(int id, const wchar_t* className = L"Static", DWORD style = 0);
    HWND PrepareEditCtrl(int id);
    // Refuses the exchange: focuses the last control and throws DataExchangeFailure.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless: makes the dialog (visible when its template says WS_VISIBLE).
    using CWnd::Create;
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const void* dialogTemplate, CWnd* parent = nullptr);

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void OnOK();
    virtual void OnCancel();
    // A modal dialog ends with `result`; a modeless one is hidden.
    void EndDialog(int result);
    DWORD GetDefID() const;
    void SetDefID(UINT id);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void MapDialogRect(LPRECT rect) const;
    BOOL IsModal() const { return m_modal; }
    BOOL IsEnded() const { return m_ended; }
    int ModalResult() const { return m_result; }
    UINT GetTemplateId() const { return m_templateId; }
    // The id of the control a dialog step names by its name (a dialog
    // file's tile key); 0 for none.
    virtual int ControlIdByName(const std::wstring& name) const { return 0; }
    void SetHelpID(UINT) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;
    LPCTSTR m_lpszTemplateName = nullptr;

protected:
    // Makes the window and the controls of the template.
    BOOL CreateDialogWindow(CWnd* parent);

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    UINT m_templateId = 0;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = -1;
    int m_fontSize = 9;
    UINT m_defId = 0;
    friend class CPropertySheet;
};

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
    explicit CDialogEx(LPCTSTR templateName, CWnd* parent = nullptr) : CDialog(templateName, parent) {}
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);
    void SetBackgroundImage(HBITMAP bitmap, int location = 0, BOOL autoDestroy = TRUE, BOOL repaint = TRUE);
    COLORREF GetBackgroundColor() const { return m_background; }

private:
    COLORREF m_background = 0xFFFFFFFF;
};

// Data exchange (each reads the control when saving, writes it otherwise).
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
// LONG and DWORD are the 32-bit int and UINT: the int and UINT forms take them.
void DDX_Text(CDataExchange* dx, int id, short& value);
void DDX_Text(CDataExchange* dx, int id, BYTE& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The group of radio buttons starting at `id` (which has WS_GROUP); -1 when none is checked.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_LBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Slider(CDataExchange* dx, int id, int& value);

// Validation (only when saving): a message box and a failed exchange when out of range.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max);
void DDV_MinMaxLong(CDataExchange* dx, LONG value, LONG min, LONG max);
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD min, DWORD max);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min, double max);
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float min, float max);

namespace ui {
// The number rule of DDX_Text, for the fields and list cells a dialog reads
// itself: the text trimmed of blanks, an optional sign, then a number the
// C++ reader takes whole (digits with a point and an exponent: "1e2" is
// 100), finite. An integer has no point or exponent and fits an int. No
// message; false, `value` untouched, for any other text ("", "abc", "nan",
// "inf", "--1", "1.2.3", "3.5O0").
bool ReadTypedNumber(const wchar_t* text, double& value);
bool ReadTypedInteger(const wchar_t* text, int& value);
// A number a dialog reads itself from a field or cell whose text is
// `text`: true with the value; else "Please enter a number." ("Please enter
// an integer.") shown, `control` focused (an edit's text selected) and
// false, and the caller keeps the dialog open (returns before EndDialog, as
// DDX_Text's failed exchange does).
bool TypedNumber(CWnd* control, const wchar_t* text, double& value);
bool TypedInteger(CWnd* control, const wchar_t* text, int& value);
// The text of the dialog's field `id` read so.
bool FieldNumber(CWnd* dialog, int id, double& value);
bool FieldInteger(CWnd* dialog, int id, int& value);
// The cell (row, column) of a list read so; a refused cell's row is also
// selected and shown.
bool CellNumber(CListCtrl& list, int row, int column, double& value);
bool CellInteger(CListCtrl& list, int row, int column, int& value);

// Paints a minimised window as the programs' dialogs do in their OnPaint:
// the icon background (WM_ICONERASEBKGND) and the icon centred in the
// client area, on the window's paint DC.
void PaintMinimisedIcon(CWnd& wnd, HICON icon);
} // namespace ui

#pragma GCC visibility pop
