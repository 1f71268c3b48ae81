// CKvNumEdit, the numeric edit of the design modules' dialogs, and the number
// rules it shares with the cross-section list's in-place edit: every typed character, pasted
// text and deletion is checked, the previous value comes back when the text
// stops being a number or leaves its limits, values are shown with a growing
// number of decimals, and Up, Down and Enter move to the neighbouring field.
//
// Values are doubles (a stake such as 123456.789 keeps its millimetre); the
// default limits are those of a float, about ±3.4e38.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include <cfloat>

// The states of a text checked as a number.
enum KvNumState {
    kNumValid = 0,
    kNumOutOfRange = 1,
    kNumNotNumber = 2,
    kNumSignOnly = 3,  // "+" or "-" alone: a number being started
    kNumPointOnly = 4, // "." or "-." alone
};

// The limits and display state of a numeric field, and its rules.
struct KvNumberRules {
    BOOL showMessage = FALSE;
    BYTE decimals = 0; // only grows
    double step = 1.0;
    double minimum = -FLT_MAX;
    double maximum = FLT_MAX;

    // The state of a text: a number read as "%lf%ls" must be alone but for
    // white space, finite and within the limits. `pointState` gives the
    // lone point its own state (else it is not a number). With the
    // show-message flag, states 1 and 2 show their error box over `owner`.
    int Check(const CString& text, bool pointState, HWND owner) const;
    // The display format ("%.3f"), the decimals widened to those the value
    // shows in "%.15G" when that form has a decimal point.
    CString Format(double value);
    // The value of a valid text; the minimum otherwise.
    double ValueOf(const CString& text, int state) const;

    // The same on an edit's window text: its state, its value, and the
    // value shown (false, nothing changed, outside the limits).
    int CheckWindow(CWnd& edit) const;
    double ValueOfWindow(CWnd& edit) const;
    BOOL ShowValue(CWnd& edit, double value);
    void SetRange(double low, double high) {
        minimum = low;
        maximum = high;
    }
};

class CKvNumEdit : public CEdit {
    DECLARE_DYNAMIC(CKvNumEdit)
public:
    // With `selectOnFirstClick` (the profile module's edits) getting the
    // focus selects nothing; the first press of the left button after it
    // selects the whole text.
    explicit CKvNumEdit(bool selectOnFirstClick = false) : m_selectOnFirstClick(selectOnFirstClick) {}
    ~CKvNumEdit() override = default;

    // The value of the text; the minimum when the text is not valid (its
    // error box can appear).
    virtual double GetValue();
    // False, changing nothing, outside the limits; else shows the value.
    virtual BOOL SetValue(double value);
    virtual int IsValid();                    // the edit's text
    virtual int IsValid(const CString& text); // knows no lone-point state
    virtual void SetShowMessage(BOOL show) { m_rules.showMessage = show; }
    virtual BOOL GetShowMessage() const { return m_rules.showMessage; }
    virtual void SetRange(double minimum, double maximum) { m_rules.SetRange(minimum, maximum); }
    virtual void GetRange(double& minimum, double& maximum) const {
        minimum = m_rules.minimum;
        maximum = m_rules.maximum;
    }
    virtual void SetStep(double step) { m_rules.step = step; }
    virtual double GetStep() const { return m_rules.step; }
    // The current value plus n steps, clamped to the limits.
    virtual BOOL StepValue(int steps);

    CString GetValueFormat(double value) { return m_rules.Format(value); }
    BYTE GetDecimals() const { return m_rules.decimals; }

    // Up: the previous tab stop among the siblings; Down and Enter: the next.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    // Paste, Clear, Cut and the Delete key are checked like typed characters.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // Runs an edit and undoes it when it leaves no number: back to the
    // previous value, or to the previous text when that was no number.
    template <class Edit> void CheckedEdit(Edit edit);

    bool m_selectOnFirstClick = false;
    int m_firstClick = 0; // set by the first click after the focus came
    KvNumberRules m_rules;
};

// Moves the focus from `from` to the next (or previous) sibling that is an
// enabled, visible tab stop, wrapping around; stays when there is none.
void FocusNeighbour(CWnd* from, bool previous);
// Discards the characters still queued for the window.
void DiscardQueuedChars(HWND window);


#pragma GCC visibility pop
