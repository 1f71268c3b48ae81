// The elevation result save dialog "保存文件" (resource 483): the file the
// elevation window saves a side's wall design into and whether the side is
// merged into it (the other side kept) or saved as its only content. The
// kind chosen is kept as the host's dialog data "m_nSaveType" of
// "sectionwork:CDtqFileSaveDlg".
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"

class CDtqFileSaveDlg : public CAcUiDialog {
public:
    enum { IDD = 483, IDC_FS_MERGE = 596, IDC_FS_ONESIDE = 597, IDC_FS_PATH = 1000, IDC_FS_BROWSE = 392 };
    CDtqFileSaveDlg(const CString& path, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // True for the kind "只保存本次设计的数据".
    bool IsSaveOneSide() const { return m_nSaveType != 0; }
    CString GetFilePath() const { return m_strPath; }
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;

    // 0 merge, 1 this side only, -1 after cancelling.
    int m_nSaveType = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnMerge();
    void OnOneSide();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strPath;
    CString m_strStakeCode;
    CString m_strPrjDir;
};

#pragma GCC visibility pop
