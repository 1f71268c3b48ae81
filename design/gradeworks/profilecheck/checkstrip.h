// The check result strip (257): a borderless modeless window with one
// read-only text, kept by the vertical section design dialog just below its
// client area to show the real-time standards check. The owner sends
// kPlaceMessage with its client rectangle in screen coordinates (LPARAM
// pointing to a RECT) after creating the strip and whenever it moves or is
// resized; the strip puts its top-left corner at (left − 3, bottom + 3) and
// keeps its size.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"

class CZDMCheckDlg : public CAcUiDialog {
public:
    enum { IDD = 257, IDC_TEXT = 407 };
    static constexpr UINT kPlaceMessage = 0x155E;

    explicit CZDMCheckDlg(CWnd* parent = nullptr);

    // The shown text; UpdateData(FALSE) refreshes the edit.
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    LRESULT OnPlace(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
