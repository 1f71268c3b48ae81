// CNumEditEx: an edit control for one number with a minimum, a maximum and a
// default value. It refuses typed characters that would make the text an
// invalid or too large number, shows the default again when left with an
// invalid text, and can show a tool tip with the range and the default.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

class CNumEditEx : public CEdit {
    DECLARE_DYNAMIC(CNumEditEx)
public:
    CNumEditEx();
    ~CNumEditEx() override;

    BOOL m_bIntegerOnly = FALSE; // a text with "." is not a valid number

    // Default, minimum, maximum (in that order).
    void SetAllValue(double defaultValue, double minimum, double maximum);
    void SetAllValue(CString defaultValue, CString minimum, CString maximum);
    void SetDefaultValue(double value);
    double GetValue() const;
    double GetMinimum() const { return m_min; }
    double GetMaximum() const { return m_max; }
    double GetDefault() const { return m_default; }
    void SetTip(BOOL relay) { m_relay = relay; }
    BOOL GetTip() const { return m_relay; }
    CString GetTipText() const { return m_tipText; }
    CToolTipCtrl& GetToolTip() { return m_tip; }

    // Check results (NUM_VALID ... NUM_POINTONLY of the in-place edit).
    int IsValid() const;
    int IsValid(const CString& text) const;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowDefault();

    double m_min = 0.0;
    double m_default = 1.0;
    double m_max = 1e50;
    CToolTipCtrl m_tip;
    CString m_tipText;
    BOOL m_relay = FALSE;
};

#pragma GCC visibility pop
