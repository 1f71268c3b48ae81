// The superelevation diagram file (.cgt) of a road, made from its standard
// cross-sections (.hdm), its superelevation file (.cg) and, when given, its
// widening file (.jk): per control stake the two carriageway slopes and the
// heights of the centre line and both carriageway edges relative to the
// rotation axis (kvvrcfg.ini, "设计高程线位置"/"设计高程线": 0 the subgrade
// centre line, 1 the inner carriageway edge, 2 the median edge). The rows
// are the ones CCgJkCal::CalDesignLineOffsets gives for the same curves and
// widening.
//
// Dialog 1077 "生成超高图文件". Text output is in the system code page with
// CR LF line ends; a path ending in "xls"/"xlsx" gets the sheet "超高图".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"
#include "roadcore/update/dynupdate.h"

#include "roadstore/brokenchain.h"
#include "roadstore/cgjkdata.h"

#include "hostui/acui.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CNewCgTFileDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1077,
        IDC_ROTATE = 1084,
        IDC_STAKECODE = 1193,
        IDC_ROADNAME = 1192,
        IDC_HDM_BROWSE = 1079,
        IDC_HDM = 1069,
        IDC_CG_BROWSE = 1080,
        IDC_CG = 1070,
        IDC_JK_BROWSE = 1081,
        IDC_JK = 1071,
        IDC_CGT = 1072,
        IDC_VIEW = 1191,
        IDC_GENERATE = 1189,
        IDC_UPDATE = 1184,
        IDC_CLOSE = 1190
    };

    explicit CNewCgTFileDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The settings, the main road, its file paths and broken chains, and the
    // dynamic update (kind 16) prepared.
    void InitData();
    // Reads the three inputs; false after the message naming the problem.
    bool LoadInputs();
    // The five values of every row; false (with its message) when a row's
    // section cannot be superelevated or the rotation is unknown.
    bool CalcRows();
    // The road's ends from its centre line in the drawing (m_bRoadKnown
    // false without it: every row is then the road's), and the message
    // naming the rows beyond them, which the file leaves out.
    void FindRoadEnds();
    // A row at each end of the road that falls between two rows of a curve,
    // with the slopes interpolated there by stake, as a section there takes
    // them; the rows beyond the end are then left out.
    void CutRowsAtTheRoadEnds();
    bool InsideRoad(double stake) const;
    void TellRowsBeyondTheRoad() const;
    // The file's lines: the tag line, then one line per row inside the road.
    void BuildLines(CStringArray& lines) const;
    // Inputs, values and the file, as the button does; false when nothing
    // was written.
    bool GenerateFile();
    // The button "查看".
    void ViewFile();
    // The button "更新纵断图".
    void UpdateDependents();

    CString m_strRotate;
    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strHdmPath;
    CString m_strCgPath;
    CString m_strJkPath;
    CString m_strCgtPath;
    CString m_strPrjDir;
    int m_nRotateMode = 0;
    int m_nWidenType = 0;
    int m_idxL = -1;
    int m_idxR = -1;
    HDM::CSesDataArray m_sesArr;
    CgJk::RoadSuperArray m_supArr;
    CgJk::RoadWidenArray m_widArr;
    CBrokenChain m_chain;
    CDynUpdate m_dynUpdate;
    bool m_bRoadKnown = false;
    double m_dRoadStart = 0;
    double m_dRoadEnd = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    void OnBrowseHdm();
    void OnBrowseCg();
    void OnBrowseJk();
    void OnGenerate();
    void OnView();
    void OnUpdate();
    void OnClose() override;

    DECLARE_MESSAGE_MAP()

private:
    void Browse(CString& path, const wchar_t* filter, const wchar_t* extension);
    bool StopRow(double stake, const wchar_t* trace);
};

#pragma GCC visibility pop
