// CNumEdit: the curve dialogs' edit box for one real number within a range.
// It refuses keystrokes that would make the text anything but a number or
// the beginning of one, shows the default again when it is left with an
// invalid text, and shows the range in a tooltip when it gets the focus.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

class CNumEdit : public CEdit {
public:
    CNumEdit();
    ~CNumEdit() override;

    // Results of IsValid.
    enum Check : int { kValid = 0, kOutOfRange = 1, kNotANumber = 2, kSignOnly = 3, kPointOnly = 4 };

    // The minimum becomes the smaller of minimum and maximum, the default is
    // kept within [minimum, maximum]; the box then shows the default.
    void SetAllValue(double defaultValue, double minimum, double maximum);
    // The text read as a double (0 when it does not read).
    double GetValue() const;
    double GetMinimum() const { return m_min; }
    double GetMaximum() const { return m_max; }
    double GetDefault() const { return m_default; }
    CString GetTipText() const { return m_tipText; }
    CToolTipCtrl& GetToolTip() { return m_tip; }

    // The box's text while typing: also kPointOnly for "." and "-.".
    int IsValid() const;
    // A given text, as judged when the box is left.
    int IsValid(const CString& text) const;

    // A number as the box shows it: "%f" without trailing zeros and point.
    static CString FormatNumber(double value);

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    double m_min = 0.0;
    double m_default = 0.0;
    double m_max = 1e50;
    CToolTipCtrl m_tip;
    CString m_tipText;
};

#pragma GCC visibility pop
