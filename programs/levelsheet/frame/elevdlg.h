// "提定距标高": the ground elevation of every stake at a fixed offset from
// the centre line, written as a profile ground file ("( stake elevation )").
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"

#include "mfc/cstring.h"
#include "ui/dialog.h"

class CTUElveDlg : public CDialog {
public:
    enum { IDD = 162 };
    enum { IDC_OFFSET = 1033, IDC_TARGET = 1034, IDC_BROWSE = 1035 };
    explicit CTUElveDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strOffset = L"2";
    CString m_strTarget;
    bool m_bAccepted = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

namespace levelsheet {

// The lines of the extraction; `skipped` counts the stakes without an
// elevation at the offset (left out).
CStringArray FixedOffsetLines(const GroundEditor& editor, double offset, int& skipped);
// The command: the dialog, then the file, with the completion message (or
// the failure) over `owner`.
bool RunFixedOffset(GroundEditor& editor, HWND owner);

} // namespace levelsheet

#pragma GCC visibility pop
