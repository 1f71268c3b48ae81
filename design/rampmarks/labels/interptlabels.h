// Curve intersection-point labels: (icdim_interpt) asks for a road (or the
// main road), collects its curves, and after the dialog CDimInterPtDlg
// (dialog 103 "标注交点") has the road library's intersection-point labels
// replace the road's earlier ones. The dialog alone only stores its three
// settings ("交点前缀", "起始交点序号", "绘制切线" of "交点标注").
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace rampmarks {

// (icdim_interpt): nil whatever its arguments; "cmdecho" as before.
int InterPtFn();

class CDimInterPtDlg : public CAcUiDialog {
public:
    enum { IDD = 103, IDC_PREFIX = 107, IDC_FIRST = 108, IDC_TANGENTS = 109, IDC_SPIN = 110 };

    explicit CDimInterPtDlg(CWnd* parent = nullptr);
    ~CDimInterPtDlg() override;

    CString m_strPrefix = L"JD";
    int m_nFirst = 0;
    int m_nTangents = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CSuperEdit m_first;
    CSpinButtonCtrl m_spin;
};

} // namespace rampmarks

#pragma GCC visibility pop
