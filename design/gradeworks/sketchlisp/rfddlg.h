// "纵断面动态拉坡参考点定义": a road's reference points for dynamic grade
// pulling (stake, elevation, remark) edited in a list and saved to its
// reference point file (.rfd). A file path set before the dialog runs (the
// file opener's) is the one shown; otherwise the main road's registered
// file. Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"

#include "ui/dialog.h"

class CRfdDlg : public CDialog {
public:
    enum {
        IDD = 1004,
        IDC_LIST = 1004,
        IDC_STAKE_CODE = 1038,
        IDC_OPEN_FILE = 1041,
        IDC_DELETE_ALL = 1042,
        IDC_DELETE_ROW = 1043,
        IDC_ADD_ROW = 1044,
    };
    // Columns of the list.
    enum : int { kStakeColumn = 0, kElevationColumn = 1, kRemarkColumn = 2 };
    // The longest remark, in characters.
    static constexpr int kMaxRemark = 64;

    explicit CRfdDlg(CWnd* parent = nullptr);

    // Replaces the rows by the file's points; false (the rows kept) when it
    // does not read. Lines the reader leaves out (a stake or elevation that
    // is no number) are named in a message, and the file is remembered as
    // holding them.
    bool LoadFile(const CString& path);
    // "存入文件": the rows checked and collected, then saved where the user
    // chooses; true when the file was written. Rows without a stake or an
    // elevation are deleted on the way. Saved over the file loaded with
    // lines left out, which the rows do not hold, the save asks first (No,
    // the default, writes nothing).
    bool SaveRows();
    void OnAddRow();
    void OnDeleteRow();
    void OnDeleteAll();

    CBrokenChain m_brokenChain;
    CString m_strFilePath;
    CString m_strProjectFolder;
    CString m_strStakeCode;
    ZDM::CRfdDataArray m_points;
    CKVListCtrl m_list;
    // The file last loaded when its reader left lines out, and their
    // numbers ("3、7"); empty otherwise.
    CString m_strLeftOutFile;
    CString m_strLeftOutLines;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override { SaveRows(); }
    void OnOpenFile();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CString StakeText(double station) const;
    // Whether the path is the file loaded with lines left out.
    bool IsLeftOutFile(const CString& path) const;
};

#pragma GCC visibility pop
