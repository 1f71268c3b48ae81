// "计算任意点设计标高": the design elevations of a road at the stakes typed
// (separated by commas), from a design elevation file, vertical curves
// included. Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "ui/controls.h"
#include "ui/dialog.h"

class CSjgDlg : public CDialog {
public:
    enum {
        IDD = 1005,
        IDC_LIST = 1004,
        IDC_FILE = 1045,
        IDC_STAKES = 1046,
        IDC_RESULT = 1047,
        IDC_CHOOSE_FILE = 1048,
        IDC_COMPUTE = 1049,
        IDC_STAKE_CODE = 1050,
    };

    explicit CSjgDlg(CWnd* parent = nullptr);

    // "计   算": one row a stake typed, the elevations of the stakes computed
    // joined by commas in the result box. A stake that is no stake of the
    // road gives "桩号不存在"; one beyond the grade points (or a file without
    // any) gives "桩号超出范围".
    void Compute();

    CString m_strProjectFolder;
    CString m_strStakeCode;
    CString m_strFilePath;
    CString m_strStakes;
    CString m_strResult;
    CListCtrl m_list;
    ZDM::CZdmSjgFile m_grade;
    CBrokenChain m_brokenChain;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override { Compute(); }
    void OnChooseFile();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
