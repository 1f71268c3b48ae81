// The base of the slope table dialogs: the road's earthwork result file, its
// records and the stake range typed within the records' range.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/ewkfile.h"
#include "roadstore/superedit.h"

#include "base/resources.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

class CSlopeEwkDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSlopeEwkDlg)
public:
    CSlopeEwkDlg(UINT id, CWnd* parent, HINSTANCE resources) : CAcUiDialog(id, parent, resources) {}

    CString m_strFile;
    CString m_strStart, m_strEnd;
    double m_dStart = 0, m_dEnd = 0;
    HDM::CEwkDataArray m_records;

    // The template's first rows: the file with its browse button, the range
    // label and the two stake edits.
    static void AddEarthworkControls(platform::DialogTemplate& d, int file, int browse, int label, int start,
                                     int end);

protected:
    // Controls: the file's read-only edit, the range label, the stake edits.
    void BindEarthworkControls(CDataExchange* dx, int file, int start, int end);
    // The main road's earthwork file from the project, read when there is one.
    void OpenRoadEarthworkFile(int label);
    // Reads m_strFile; false (the records as they were) when it cannot be
    // read, then with m_bSayReadFailure also "读取土方结果文件<path>出错！". The
    // stake edits take the records' range, the label shows it.
    bool ReadEarthworkFile(int label);
    // The file dialog of earthwork files; the chosen file read.
    void BrowseEarthworkFile(int label);
    // True when the records list slope components; else the old-file
    // message for the table named (also for no records, and for records of
    // the spreadsheet form).
    bool HasSlopeComponents(const wchar_t* table) const;
    // The typed stakes; false with the message when the start is after the
    // end.
    bool ReadStakeRange();

    bool m_bSayReadFailure = false;
    double m_dFirst = 0, m_dLast = 0;
    CSuperEdit m_editStart, m_editEnd;
};

#pragma GCC visibility pop
