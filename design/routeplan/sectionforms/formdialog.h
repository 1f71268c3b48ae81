// The cross-section form dialog (CHdmXsDlg, "横断面形式"): the stakes at which
// a road's forms are defined, the boards of the selected stake's form, the
// copy and paste of forms, the road's form file read and saved, and the
// preview of the road the forms give. The file openers call
// OpenHdmFormDialog and OpenSesFormDialog.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/sectionforms/hdmxsforms.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadcore/standards/sectionsketch.h"
#include "roadstore/kvlistctrl.h"

#include "db/adsdef.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <memory>

class CDynUpdate;

// Opens the dialog on a road's form file (".hdm", any case; the road is the
// file's one in the project, else the main road). 0 when the file was
// loaded, -1 when it was not (the dialog then closes at once).
int OpenHdmFormDialog(const CString& path);
// The same for an old ".ses" archive.
int OpenSesFormDialog(const CString& path);

// The path a save writes for the text of the path field: ".hdm" appended
// unless the text's part after its last "." is "hdm" (any case).
CString HdmSavePath(const CString& text);

// True when the text names a file of a folder and nothing else: not empty,
// not "." or "..", no path separator, drive colon, wildcard or control
// character.
bool IsPlainFileName(const CString& name);

class CHdmXsDlg : public CAcUiDialog, public CHdmXsForms {
public:
    enum {
        IDD = 1003,
        IDR_MENU = 1040,
        IDC_STAKE_CODE = 1009,
        IDC_STAKE_RANGE = 1016,
        IDC_CROSS_CUT = 1235,
        IDC_CROSS_SAME = 1236,
        IDC_CROSS_SAMPLE = 1237,
        IDC_CROSS_SET = 1017,
        IDC_STAKE_LIST = 1005,
        IDC_OPEN_STAKES = 1018,
        IDC_PICK_STAKES = 1019,
        IDC_LAYOUT = 1014,
        IDC_IMPORT_BK = 218,
        IDC_EXPORT_BK = 217,
        IDC_DEFAULTS = 1015,
        IDC_LEFT_SIDE = 1011,
        IDC_RIGHT_SIDE = 1012,
        IDC_SYMMETRIC = 1013,
        IDC_BOARD_LIST = 1003,
        IDC_PICTURE = 1004,
        IDC_HDM_PATH = 1069,
        IDC_HDM_BROWSE = 1079,
        IDC_UPDATE = 1232,
        IDC_UPDATE_SET = 1184,
        IDC_EXTRACT_LIST = 1002,
        IDC_EXTRACT_AUTO = 1007,
        IDC_EXTRACT_PART = 1233,
        IDC_PREVIEW = 1234,
        IDC_SAVE = 1008,
        IDC_READ = 1006,
        ID_ROW_NEW = 40101,
        ID_ROW_INSERT,
        ID_ROW_DELETE,
        ID_ROW_UP,
        ID_ROW_DOWN,
        ID_ROW_TOP,
        ID_ROW_BOTTOM,
        ID_ROW_CLEAR,
        ID_ROW_COPY,
        ID_ROW_PASTE,
        ID_ROW_SAME_STD,
        ID_ROW_SET_STD,
    };

    explicit CHdmXsDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CHdmXsDlg() override;

    // --- the board table and the forms --------------------------------------
    void ListToSes(HDM::CSesData& form);
    void SesToList(const HDM::CSesData& form);
    void RefreshPicture();
    void StoreCurSes();
    void LoadCurSes(HDM::CSesData& form);
    void NewBoardRow(int row);
    // The table's rows as cells (for the .bk file and the tests).
    void BoardRowCells(int row, CStringArray& cells);

    // --- the stake list ------------------------------------------------------
    // Trims the rows, sorts them by continuous stake (chains in road order),
    // flags a row whose text equals an earlier one's "是", appends the empty
    // rows removed.
    void NormalizeStakeList();
    void FillStakeList(const HDM::CSesDataArray& forms);
    void LoadStakeMaps(const HDM::CSesDataArray& forms, bool select);
    // Selects the row alone, as a click does: the form shown so far is stored
    // under its row and the row's form shown.
    void SelectStakeRow(int row);
    // A stake row's text typed anew; false when the text was refused.
    bool EditStakeText(int row, const CString& text);
    // The selected stake rows are deleted, their forms forgotten.
    void DeleteStakeRows();
    void CopyForm();
    void PasteForm();
    // "同标准断面": the form of a chosen .bdm file on every selected row.
    void SameStandardForm();
    // "设为标准断面": the selected row's form into a chosen .bdm file.
    void SetStandardForm();
    bool CheckStakeRange(bool report);

    // --- handlers -----------------------------------------------------------
    void OnSave();
    void OnRead();
    void OnPreview();
    void OnSymmetric();
    void OnSide(int side);
    void OnLayout();
    void OnCrossRanges();
    void OnCrossMode();
    void OnDefaults();
    void ExportBkFile();
    void ImportBkFile();
    void OnBrowseHdm();
    void OnUpdateCheck();
    void OnUpdateSettings();
    // The forms taken from the road drawn on the plan.
    void OnAutoExtract();
    void OnExtractList();
    void OnExtractStretch();
    // Stakes picked on the road, and the rows of a stake list file.
    void OnPickStakes();
    void OnOpenStakeFile();

    CString m_strSesPath, m_strHdmPath, m_strHdmField;
    int m_bOpenSes = 0, m_bOpenHdm = 0;
    int m_nSesResult = -1, m_nHdmResult = -1;
    int m_radioCross = 0;
    int m_bCheckUpdata = 0;
    int m_nSide = 0;
    int m_nLayoutType = 0;
    ads_name m_roadEnt = {0, 0};
    HDM::CSesData m_curSes;
    CString m_strCurStake;
    int m_nCurStakeFlag = 0;
    HDM::CSesData m_clipSes;
    bool m_bClipFull = false;
    HDM::CSesDataArray m_arrStdSes;
    CString m_strLastDeleted;
    int m_nLastDeletedFlag = 0;
    int m_nMenuList = 0;
    CRoadStake m_roadStake;
    bool m_bStakeReady = false;
    CKVListCtrl m_listStake;
    CKVListCtrl m_listBoard;
    CPictureStatic m_picture;
    // The update of the data that depend on the forms (kind 9), for the
    // stake code.
    std::unique_ptr<CDynUpdate> m_dynUpdate;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;

    int GetStakeRowCount() const override;
    CString GetStakeRowText(int row) const override;
    int GetStakeRowFlag(int row) const override;
    HWND MessageOwner() const override { return GetSafeHwnd(); }

    void OnStakeEndEdit(NMHDR* header, LRESULT* result);
    void OnBoardEndEdit(NMHDR* header, LRESULT* result);

private:
    void InitSesData();
    void InitCrossRanges();
    void ShowRange();
    void SetBoardColumns();
    void SetBoardRow(int row, const HDM::CBlkData& board);
    // The text of a stake in the list's notation.
    CString StakeText(double stake) const;
    // The half of `upper` fills an empty half of `form` (a row of flag 1
    // takes one half only).
    static void InheritHalves(HDM::CSesData& form, const HDM::CSesData& upper, int flag);
    void ShowCurrent();

    bool m_selecting = false;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
