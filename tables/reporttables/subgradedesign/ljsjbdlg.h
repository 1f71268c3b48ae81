// The subgrade design table dialog (resource 1007, "Tarvel科技<路基设计表自动
// 计算生成>"): the road (the project's main road or a picked centre line), its
// stake range, the seven road data files the table is computed from (ground
// and design profile, slope results and standard sections required;
// superelevation, widening and intersection points optional), the stakes to
// tabulate, the pavement structure thickness or the standard sections' own,
// the output (sheets, word-processor document or spreadsheet) and the paper
// size. Its name "reporttables::CLjsjbDlg" keys its stored position and paper
// size ("m_nBorderType").
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/stakelistwnd.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

class CLjsjbDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CLjsjbDlg)
public:
    enum {
        IDD = 1007,
        IDC_PICK_ROAD = 204,
        IDC_STAKE_CODE = 211,
        IDC_ROAD_NAME = 212,
        IDC_BROWSE_FIRST = 228, // to 234, one a file
        IDC_BROWSE_LAST = 234,
        IDC_PAPER = 236,
        IDC_START = 242,
        IDC_END = 243,
        IDC_FROM_SECTIONS = 244,
        IDC_STAKE_LIST = 257,
        IDC_SCREEN = 1001,
        IDC_WORD = 1002,
        IDC_EXCEL = 1003,
        IDC_THICKNESS = 2004,
        IDC_FILE_FIRST = 2005, // to 2011, one a file
    };
    // The seven files in the order of their edits and buttons.
    enum FileKind { kGround = 0, kDesign, kSlopes, kSections, kSuper, kWidening, kIps, kFileKinds };

    // The module's own template when no resource instance is given.
    explicit CLjsjbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The listed stakes from the first stake − 0.01 to the last + 0.01, in
    // the list's order: those the table is computed at.
    void GetTableStakes(CArray<double, double>& stakes);

    int m_nOutputKind = 0;
    double m_dThickness = 0.46;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    CString m_strFiles[kFileKinds];
    CString m_strProjectFolder;
    CString m_strStakeCode;
    CString m_strRoadName;
    int m_nBorderType = 3;
    double m_dFirstStake = 0;
    double m_dLastStake = 0;
    BOOL m_bThicknessFromSections = FALSE;
    CBrokenChain m_brokenChain;
    CStakeListWnd m_stakeList;

    CComboBox m_cbPaper;
    CSuperEdit m_thicknessEdit;
    CSuperEdit m_startEdit;
    CSuperEdit m_endEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickRoad();
    void OnBrowse(UINT id);
    void OnPaperChanged();
    void OnFromSections();
    void OnScreen();
    void OnOffice();
    DECLARE_MESSAGE_MAP()

private:
    void FillDefaultFiles();
    // The range of the standard section file; kept when it does not read.
    void ReadRangeFromSections();
    void SetRangeTexts();
    void FillStakeList();
    CString StakeText(double stake) const;
    // The OK check of the files: false after the message of the first fault.
    bool CheckFiles();
};

namespace reporttables {
// (ljsjb): the subgrade design table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int LjsjbFn();
} // namespace reporttables

#pragma GCC visibility pop
