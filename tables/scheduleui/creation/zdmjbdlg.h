// The dialog of the land-use table (占地面积表, kind 4): the land taken by
// the road from a land acquisition file (".zdmj") or measured in the
// drawing ("提取...": the picked centre line and the land lines on both
// sides, through the table module's land-line measurement), the rewrite of
// the land acquisition file, the stake range and the output settings. Its
// name "reporttables::CZdmjbDlg" is the report module's land-use dialog's
// too, so that a choice stored by one comes back in the other. In both
// sources "绘制" checks the typed range against the range found.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"
#include "roadstore/zdmjfile.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

class AcDbCurve;

namespace scheduleui {

class CZdmjbDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CZdmjbDlg)
public:
    enum {
        IDD = 144,
        IDC_BROWSE = 226,
        IDC_START = 242,
        IDC_END = 243,
        IDC_FROM_FILE = 252,
        IDC_FROM_DRAWING = 253,
        IDC_EXTRACT = 254,
        IDC_RECREATE = 255,
        IDC_FILE_LABEL = 256,
        IDC_MODEL = 346,
        IDC_SINGLE_LAYOUT = 347,
        IDC_LAYOUTS = 348,
        IDC_WORD = 349,
        IDC_EXCEL = 350,
        IDC_DRAW_BORDER = 352,
        IDC_FRAME = 353,
        IDC_STYLE = 354,
        IDC_FILE = 2004,
    };
    enum DataSource : int { kFromFile = 0, kFromDrawing = 1 };

    explicit CZdmjbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The data source, the regenerate flag and a copy of the measured
    // records (the target emptied first).
    void GetResult(int& dataSource, int& reCreate, HDM::CZdmjStakeArray& records) const;

    // The measurement in the drawing into `records` (empty on entry); on
    // success also the road (stake code, chains, stake model) and the range.
    // False, after its message, when the road or the land lines do not
    // serve, and without one when a pick is cancelled.
    bool ExtractFromDrawing(HDM::CZdmjStakeArray& records);

    int m_nDataType = kFromDrawing;
    BOOL m_bReCreate = TRUE;
    CString m_strFile;
    CString m_strStakeCode;
    CString m_strProjectFolder;
    CBrokenChain m_BrokenChain;
    CRoadStake m_roadStake;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    // The range found in the file or the measurement; after "绘制" the
    // chosen start and end.
    double m_dFirstStake = 0;
    double m_dLastStake = 0;
    HDM::CZdmjStakeArray m_records;
    int m_nDrawtype = 0;
    BOOL m_bDrawBorder = FALSE;
    int m_nBorderType = 3;

    CComboBox m_cbFrame;
    CSuperEdit m_startEdit;
    CSuperEdit m_endEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSource();
    void OnExtract();
    void OnBrowse();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()

private:
    // The road of the stake code: its chains and its stake model.
    void SetRoad(const CString& stakeCode);
    // The range of the land file's lines (a header and at least two stake
    // lines; others change nothing).
    void ReadFileRange(const CStringArray& lines);
    // The picked centre line's road and its joined centre line (the
    // caller's); null after its message.
    AcDbCurve* SelectRoadCentreLine();
    // The stations of the road's standard cross-section file, when it reads.
    void AddSectionStakes(CArray<double, double>& stakes) const;
    void Message(const wchar_t* text);
};

} // namespace scheduleui

#pragma GCC visibility pop
