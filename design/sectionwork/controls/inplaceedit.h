// The in-place edit of the module's editable list (CListCtrlEx::EditSubLabel
// opens it over a cell). It grows to its text, passes the navigation keys on
// to the list and asks the list to commit (WM_INPLACECTRL 102) or cancel
// (103) when it loses the focus; a rejected commit keeps it open with the
// focus. Switched to numeric input (`m_bNumeric`) it checks every typed
// character with the numeric edit's rules: text that leaves no number
// becomes "0" when it reads as zero, else the previous value comes back.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/numedit.h"

#include "ui/controls.h"

namespace sectionwork {

class CInPlaceEdit : public CEdit {
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    CInPlaceEdit() = default;
    ~CInPlaceEdit() override = default;

    BOOL m_bNumeric = FALSE; // set by the dialog right after opening the editor

    virtual BOOL StepValue(int steps);
    virtual double GetStep() const { return m_rules.step; }
    virtual void SetStep(double step) { m_rules.step = step; }
    virtual void GetRange(double& minimum, double& maximum) const {
        minimum = m_rules.minimum;
        maximum = m_rules.maximum;
    }
    virtual void SetRange(double minimum, double maximum) { m_rules.SetRange(minimum, maximum); }
    virtual BOOL GetShowMessage() const { return m_rules.showMessage; }
    virtual void SetShowMessage(BOOL show) { m_rules.showMessage = show; }
    virtual int IsValid(const CString& text);
    virtual int IsValid();
    virtual BOOL SetValue(double value);
    virtual double GetValue();

    BYTE GetDecimals() const { return m_rules.decimals; }
    // Grows (never shrinks) to the text measured in the list's font.
    void AdjustSize();
    // Whether losing the focus commits (else it cancels).
    BOOL Commits() const { return m_commit; }

    BOOL PreTranslateMessage(MSG* msg) override;
    // Clears the commit flag first: the focus loss that comes with it cancels.
    BOOL DestroyWindow() override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnClose() override;
    DECLARE_MESSAGE_MAP()

private:
    KvNumberRules m_rules;
    BOOL m_commit = TRUE;
};

} // namespace sectionwork

#pragma GCC visibility pop
