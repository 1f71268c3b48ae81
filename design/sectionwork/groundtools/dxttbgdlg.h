// "地形图提取横断面自然标高" (dialog 436): how the cross-section ground is
// sampled from a terrain drawing. The caller sets the road's stake code, its
// stake range and the proposed stakes and runs it modally; after IDOK the
// stakes of the list, the road width source, the sampling interval, the
// extension and the two standard widths are in the members. It computes
// nothing itself; nothing is remembered between runs.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/numedit.h"

#include "roadcore/model/stakelistwnd.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CDxtTbgDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDxtTbgDlg)
public:
    enum {
        IDD = 436,
        IDC_DXT_SOURCE_FILE = 368,  // "横断面文件"
        IDC_DXT_SOURCE_WIDTH = 369, // "标准路宽"
        IDC_DXT_INTERVAL = 401,
        IDC_DXT_SOURCE_PLAN = 453, // "平面图搜索"
        IDC_DXT_LEFT = 465,
        IDC_DXT_EXTENSION = 467,
        IDC_DXT_RANGE = 468,
        IDC_DXT_RIGHT = 469,
        IDC_DXT_STAKES = 620,
    };
    // Where the half widths of a stake come from.
    enum { kWidthFromSections = 0, kWidthTyped = 1, kWidthFromPlan = 2 };

    // Without a resource instance the module's own template is used.
    explicit CDxtTbgDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDxtTbgDlg() override;

    CString m_strStakeCode;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    CArray<double, double> m_arrStakes; // in: proposed; out after IDOK: the list's
    int m_nWidthSource = kWidthFromSections;
    double m_dInterval = 4;
    double m_dExtension = 6;
    double m_dLeftWidth = 20;
    double m_dRightWidth = 20;

    CString m_strInterval;
    CString m_strExtension;
    CString m_strLeftWidth;
    CString m_strRightWidth;
    CString m_strRange;

    CStakeListWnd m_stakeList;
    CKvNumEdit m_editInterval;
    CKvNumEdit m_editExtension;
    CKvNumEdit m_editLeft;
    CKvNumEdit m_editRight;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSourceChosen();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void EnableWidths();
    // The message shown, the focus in the edit with its whole text selected.
    void Refuse(CKvNumEdit& edit, const wchar_t* text);
};

#pragma GCC visibility pop
