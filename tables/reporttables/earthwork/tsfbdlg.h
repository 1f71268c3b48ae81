// The subgrade earth and rock table's input dialog (resource 2000,
// "路基土石方计算表"): the source of the quantities (the road's allocation
// file ".ewh" or its earthwork result file ".ewk"), for the result file the
// soil and rock proportions by stake range with their utilisation rates,
// the proportion files, the library of recurring sets and the conversion
// factors, and the statistics and output options. Its name
// "reporttables::CBl_tsfbDlg" keys the stored options. The conversion factors are edited in the table module's CSoilFactorDlg.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/earthwork/ljtsfjsbtable.h"

#include "schedules/generators/proportionlist.h"
#include "schedules/generators/proportions.h"

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CBl_tsfbDlg : public CAcUiDialog {
public:
    enum {
        IDD = 2000,
        IDC_RESULT_FILE = 215,
        IDC_BROWSE_EWK = 216,
        IDC_TOPSOIL = 217,
        IDC_GROUP = 218,
        IDC_SHEET_SIZE = 234,
        IDC_PER_KM = 258,
        IDC_SOIL_FACTOR = 259,
        IDC_BROWSE_EWH = 261,
        IDC_ALLOCATION = 262,
        IDC_RESULTS = 263,
        IDC_INTEGER = 264,
        IDC_SCREEN = 1001,
        IDC_WORD = 1002,
        IDC_EXCEL = 1003,
        IDC_PROPORTIONS = 2001,
        IDC_ALLOCATION_FILE = 2004,
        IDC_ADD_ROW = 2010,
        IDC_DELETE_ROW = 2011,
        IDC_ROAD_NAME = 2013,
        IDC_SAVE_FILE = 2014,
        IDC_OPEN_FILE = 2015,
        IDC_CHOOSE_SET = 2016,
        IDC_ADD_TO_LIBRARY = 2017,
        IDR_LIST_MENU = 203,
        ID_MENU_ADD_ROW = 32772,
        ID_MENU_DELETE_ROW = 32773,
        // The library's sets that count are commands ID_CHOOSE_SET + 1 to
        // ID_LAST_SET, one a set in library order.
        ID_CHOOSE_SET = 240,
        ID_LAST_SET = 250,
        ID_ADD_TO_LIBRARY = 260,
    };

    // The module's own template when no resource instance is given.
    explicit CBl_tsfbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The library's file: "ljtsfjsb.dat" in the user settings folder ("" when
    // that is unknown).
    static CString LibraryPath();
    // What the table takes after OK.
    LjtsfjsbInput Input() const;

    CKVListCtrl m_list;
    CComboBox m_cbSheetSize;
    int m_nOutputType = 0;
    int m_nFileType = 0;
    CString m_strRoadName;
    CString m_strStakeCode;
    CString m_strResultFile;
    CString m_strAllocationFile;
    BOOL m_bTopsoil = FALSE;
    int m_nSheetSize = 3;
    HDM::CEwkDataArray m_records;
    CBrokenChain m_brokenChain;
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    BOOL m_bPerKm = TRUE;
    BOOL m_bInteger = FALSE;
    SoilFactor m_factors;
    EarthProArray m_proportions;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnAddRow();
    void OnDeleteRow();
    void OnMenuDeleteRow();
    void OnBeginEditCell(NMHDR* header, LRESULT* result);
    void OnEndEditCell(NMHDR* header, LRESULT* result);
    void OnChooseProportion(UINT id);
    void OnAddToLibrary();
    void OnChooseProportionButton();
    void OnOpenFile();
    void OnSaveFile();
    void OnSoilFactor();
    void OnBrowseEwh();
    void OnBrowseEwk();
    void OnFileType();
    void OnRadioCad();
    void OnRadioOffice();
    void OnSelchangeBorder();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the result file into the records and the stake range; false,
    // after its message box, when it does not read.
    bool ReadResultFile();
    void EnableByFileType();
    CString StakeText(double stake) const;

    // The proportion list with its files, library and factors.
    schedules::CProportionList m_proportionList;
};

#pragma GCC visibility pop
