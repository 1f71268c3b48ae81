// "由数据文件转化设计中高": a raw text file of grade points (one a line:
// stake, elevation and an optional vertical curve radius, separated by
// commas, blanks or tabs) into a design elevation file, the lines it cannot
// use reported and their numbers written to kvvrbgs.msg in the project
// folder. The target is replaced only once the new file is written, and
// recorded for its road (the main road when the index names none) only
// then. Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

#include "mfc/collections.h"
#include "ui/dialog.h"

class CFBgsDlg : public CDialog {
public:
    enum {
        IDD = 21004,
        IDC_CHOOSE_SOURCE = 21030,
        IDC_CHOOSE_TARGET = 21031,
        IDC_SOURCE = 21032,
        IDC_TARGET = 21033,
        IDC_HELP_TEXT = 21035,
        IDC_MESSAGES = 21038,
        IDC_CONVERT = 21039,
    };

    explicit CFBgsDlg(CWnd* parent = nullptr);

    // "转  化".
    void Convert();
    // One line of the raw file: its grade point, false when it is none.
    static bool ReadRawLine(const CString& line, ZDM::CBgsData& point);

    CString m_strProjectFolder;
    CString m_strSource;
    CString m_strTarget;
    CString m_strMessages;
    ZDM::CZdmSjgFile m_points;
    CArray<int, int> m_invalidLines;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override { Convert(); }
    void OnChooseSource();
    void OnChooseTarget();
    void OnShowHelp();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
