// The land occupation table dialog (resource 1005, "Tarvel科技<占地面积表自动
// 计算生成>"): where the rows come from (the road's land-line file, or the
// land lines of the drawing, extracted by "提取..."), the rewrite of the
// land-line file, the file and its stake range, the output and the sheet
// size. Its name "reporttables::CZdmjbDlg" keys its stored sheet size
// ("m_nBorderType"), data kind ("m_nDataType") and rewrite flag
// ("m_bReCreate"), stored by OK before its checks.
//
// The extraction (the table module's land-line measurement): the main
// road's centre line joined from its staked pieces, the land lines picked on
// both sides, the stakes to measure (the land lines' vertex stakes, and the
// road's stake list file "<code>.sl" or else the road's ends, whole-interval
// and curve stakes), and at each stake the widths where a cross line meets
// the land lines and the area since the stake before.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/designtables/landoccupation.h"

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

class CZdmjbDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CZdmjbDlg)
public:
    enum {
        IDD = 1005,
        IDC_BROWSE = 226,
        IDC_SHEET_SIZE = 236,
        IDC_START = 242,
        IDC_END = 243,
        IDC_FROM_FILE = 252,
        IDC_FROM_DRAWING = 253,
        IDC_EXTRACT = 254,
        IDC_RECREATE = 255,
        IDC_FILE_LABEL = 256,
        IDC_SCREEN = 1001,
        IDC_WORD = 1002,
        IDC_EXCEL = 1003,
        IDC_FILE = 2004,
    };

    // The module's own template when no resource instance is given.
    explicit CZdmjbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The data kind, the rewrite flag and a copy of the extracted records.
    void GetDlgData(int& dataKind, int& rewrite, ZdmjStakeArray& records) const;

    // The main road's records measured in the drawing (the array empty on
    // entry); false, after its message, when the road or the land lines do
    // not serve, and without one when the pick is cancelled.
    bool ExtractStakes(ZdmjStakeArray& records);

    // The stakes of the list ascending, a stake closer than the tolerance to
    // one kept before it dropped (the land-line measurement's).
    static void SortUniqueStakes(CArray<double, double>& stakes, double tolerance);

    int m_nOutputKind = 0;
    int m_nBorderType = 3;
    int m_nDataType = 1;
    BOOL m_bReCreate = TRUE;
    CString m_strFile;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    // The file's smallest and largest stake; after OK the chosen range.
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    CString m_strProjectFolder;
    CString m_strStakeCode;
    CBrokenChain m_brokenChain;
    CRoadStake m_roadStake;
    ZdmjStakeArray m_records;
    CComboBox m_cbSheetSize;
    CSuperEdit m_startEdit;
    CSuperEdit m_endEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBtnBrowse();
    void OnSelchangeBorder();
    void OnRadioCad();
    void OnRadioOffice();
    void OnRadioDataType();
    void OnBtnExtract();
    DECLARE_MESSAGE_MAP()

private:
    // The smallest and largest stake of the land-line file and the range
    // texts.
    void ReadFileRange();
    void Message(const wchar_t* text);
};

namespace reporttables {
// (zdmjb): the land occupation table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int ZdmjbFn();
} // namespace reporttables

#pragma GCC visibility pop
