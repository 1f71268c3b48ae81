// The road crown dialog "横断面路拱绘制" (resource 1470): the crown shape
// chosen in a list with its slide, the road and shape parameters, the two
// scales of the detail drawing and, for the multi-segment shape, its
// segments (listed from the road edge inwards). "绘制" checks the input,
// closes the dialog, asks for the base point, draws the crown detail and
// then asks where to place the shape's formula block. The caller shows the
// same dialog object again after each drawing, so every value stays.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/roadcrown/roadcovedraw.h"

#include "roadcore/frame/slide.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

// One entry of the shape list: its slide (a file name without folder and
// extension) and its shape code.
struct CoveInfo {
    CString strSlide;
    int nCoveType = 0;
};

class CRoadCoveDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CRoadCoveDlg)
public:
    enum {
        IDD = 1470,
        IDC_COVE_SLIDE = 201,
        IDC_COVE_WIDTH = 202,
        IDC_COVE_SLOPE = 203,
        IDC_COVE_CURVEWIDTH = 204,
        IDC_COVE_POWER = 205,
        IDC_COVE_HSCALE = 206,
        IDC_COVE_VSCALE = 207,
        IDC_COVE_TYPES = 208,
        IDC_COVE_DRAW = 209,
        IDC_COVE_PROMPT = 210,
        IDC_COVE_ADD = 212,
        IDC_COVE_SEGMENTS = 213,
        IDC_COVE_DELETE = 215,
        IDC_COVE_SEGWIDTH = 216,
        IDC_COVE_SEGSLOPE = 217,
        IDC_COVE_SEGCAPTION = 568,
        IDC_COVE_SEGWIDTHCAPTION = 569,
        IDC_COVE_SEGSLOPECAPTION = 570,
    };
    // The width in pixels of the segment panel's strip.
    static constexpr int kPanelWidth = 115;

    // Without a resource instance the module's own template is used.
    explicit CRoadCoveDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CRoadCoveDlg() override;
    CRoadCoveDlg(const CRoadCoveDlg&) = delete;
    CRoadCoveDlg& operator=(const CRoadCoveDlg&) = delete;

    // The shape's name and formula block by shape code (empty for a code
    // that is none of the seven).
    static const wchar_t* CoveName(int coveType);
    static const wchar_t* CoveBlock(int coveType);

    // The first failed check of the values (the status line's text); empty
    // when all pass. `segmentWidths` is the sum of the listed segments.
    static CString CheckValues(int coveType, double roadWidth, double curveWidth, double roadSlope, double power,
                               int horzScale, int vertScale, double segmentWidths);

    CArray<CoveInfo, CoveInfo&> m_arrCoveInfo;
    CString m_strSlideDir;
    CString m_strBlockPath;

    CSuperEdit m_editRoadWidth, m_editRoadSlope, m_editCurveWidth, m_editPower, m_editHorzScale,
        m_editVertScale, m_editPLWidth, m_editPLSlope;
    CKVListCtrl m_listPLPt;
    CListBox m_listCoveType;
    CSlide m_slide;

    double m_dRoadWidth = 30.0;
    double m_dCurveWidth = 5.0;
    double m_dRoadSlope = 2.0;
    double m_dPower = 1.5;
    int m_nHorzScale = 100;
    int m_nVertScale = 10;
    CString m_strPrompt;
    double m_dPLWidth = 5.0;
    double m_dPLSlope = 1.0;
    int m_bPLinePanel = 1;
    int m_nCurSel = 0;
    CArray<PLPtData, PLPtData&> m_arrPLPt;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelchangeCoveType();
    void OnDraw();
    void OnAddPLPt();
    void OnDelPLPt();
    void OnClickPLPtList(NMHDR* header, LRESULT* result);
    void OnBeginEditPLPt(NMHDR* header, LRESULT* result);
    void OnEndEditPLPt(NMHDR* header, LRESULT* result);
    void OnChangeRoadWidth();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    // The shape code of the selected entry (that of m_nCurSel).
    int SelectedCoveType() const;
    void FillCoveTypeList();
    void ShowSlide(int coveType);
    void EnableParams(int coveType);
    void ShowPLinePanel(bool show);
    void FillPLPtList();
    // The listed segments, innermost first.
    void GetPLPtData(CArray<PLPtData, PLPtData&>& segments) const;
    bool CheckInput(int coveType);
    // The drawing after the dialog closed: base point, curve, detail and
    // formula block.
    void DrawCove(int coveType);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
