// DlgChangeTextHeight: the modal dialog in which the user chooses how texts
// are to be resized: the base point about which they change, a new height or
// a scale factor, and whether multiline texts are included.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

class DlgChangeTextHeight : public CDialog {
public:
    enum { IDD = 1001 };
    enum : int {
        IDC_BASEPOINT = 1002,
        IDC_MODE_HEIGHT = 1003,
        IDC_MODE_SCALE = 1004,
        IDC_HEIGHT = 1005,
        IDC_SCALE = 1006,
        IDC_MTEXT = 1007,
    };

    DlgChangeTextHeight();

    // Put into the height field when the dialog opens.
    CString m_strInitHeight;
    // The text of the chosen base point, set when OK is accepted.
    CString m_strBasePoint;
    CComboBox m_cbBasePoint;
    int m_bIncludeMText = 0;
    int m_nBasePoint = -1;
    double m_dHeight = 0;
    double m_dScale = 0;
    // 0: a new height; 1: a scale factor.
    int m_nMode = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnModeHeight();
    void OnModeScale();
    DECLARE_MESSAGE_MAP()

private:
    void EnableFields(bool height);
    void Refuse(const wchar_t* text, int control);
};

#pragma GCC visibility pop
