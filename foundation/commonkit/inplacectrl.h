// In-place editors that the editable list control lays over one of its
// cells: a text edit that can check a number, the "..." button beside it, a
// drop-down list and a date picker. They report to their parent window (the
// list) with WM_INPLACECTRLMSG.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include <cfloat>

// The in-place editor message: wParam one of the codes below, lParam an
// INPLACECTRLINFO*.
#define WM_INPLACECTRLMSG (WM_USER + 100)
enum {
    INPLACE_BUTTON = 101,  // the editor's button was pressed
    INPLACE_COMMIT = 102,  // editing ends and the new value stays (answer 0 accepts)
    INPLACE_DESTROY = 103, // the editor's window is being destroyed
    INPLACE_CANCEL = 104,  // editing ends without a new value
};

struct INPLACECTRLINFO {
    int row = -1;
    int column = -1;
    CWnd* editor = nullptr;
    CString text;
    WORD flag = 0;
};

// Check results of the number checks.
enum {
    NUM_VALID = 0,
    NUM_OUTOFRANGE = 1,
    NUM_NOTANUMBER = 2,
    NUM_SIGNONLY = 3,  // just "+" or "-"
    NUM_POINTONLY = 4, // just "." or "-."
};

class CInPlaceButton;

class CInPlaceEdit : public CEdit {
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    CInPlaceEdit();
    ~CInPlaceEdit() override;

    BOOL m_bNumeric = FALSE; // every typed character must leave a number in range

    virtual BOOL StepValue(int steps);
    virtual float GetStep() const { return m_step; }
    virtual void SetStep(float step) { m_step = step; }
    virtual void GetValueRange(float& minimum, float& maximum) const;
    virtual void SetValueRange(float minimum, float maximum);
    virtual BOOL GetShowErrors() const { return m_showErrors; }
    virtual void SetShowErrors(BOOL show) { m_showErrors = show; }
    virtual int CheckText(const CString& text);
    virtual int CheckWindowText();
    virtual BOOL SetNumber(float value);
    virtual float GetNumber();

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void SetButton(CInPlaceButton* button) { m_button = button; }
    CInPlaceButton* GetButton() const { return m_button; }
    BYTE GetDecimals() const { return m_decimals; }
    // Grows the edit to its text (never shrinks it).
    void AutoSize();

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnClose() override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int ShowCheckError(int result);
    void NoteDecimals(double value);

    BYTE m_decimals = 0;
    BOOL m_showErrors = FALSE;
    float m_step = 1.0f;
    float m_min = -FLT_MAX;
    float m_max = FLT_MAX;
    CInPlaceButton* m_button = nullptr;
    BOOL m_commit = TRUE;
    BOOL m_reported = FALSE;
};

class CInPlaceButton : public CButton {
    DECLARE_DYNAMIC(CInPlaceButton)
public:
    CInPlaceButton(int row, int column) : m_row(row), m_column(column) {}
    void SetEdit(CInPlaceEdit* edit) { m_edit = edit; }
    CInPlaceEdit* GetEdit() const { return m_edit; }
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    // The button's own click, reflected back to it by its parent (the list).
    void OnClicked();

protected:
    void OnKillFocus(CWnd* newWnd) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_row;
    int m_column;
    BOOL m_selfDestroy = TRUE;
    CInPlaceEdit* m_edit = nullptr;
};

class CInPlaceComboBox : public CComboBox {
    DECLARE_DYNAMIC(CInPlaceComboBox)
public:
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The drop-down closed, reflected back to it by its parent (the list).
    void OnCloseUp();
    // The chosen entry's text (the edit's text for a combo box with an edit).
    CString GetText() const;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_commit = TRUE;
};

class CInPlaceDateTimeCtrl : public CDateTimeCtrl {
    DECLARE_DYNAMIC(CInPlaceDateTimeCtrl)
public:
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The date shown, in the long date form ("2024年5月31日").
    CString GetText() const;

protected:
    void OnKillFocus(CWnd* newWnd) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_commit = TRUE;
};

#pragma GCC visibility pop
