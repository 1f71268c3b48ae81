// Junction channelisation "路口渠化": an approach widened in front of the
// stop line so that an extra lane fits, by pushing the road edge outward
// ("边线加宽"), narrowing the green belt beside it ("压缩绿化带") or moving
// the whole belt sideways ("偏移绿化带"), over a widening length with a taper
// of the transition length and fillets R1 and R2 at its ends. The dialog
// keeps its values under "VORL:DRAWLKQH", checks them (the taper fit, the
// plan norm minimums of entry and exit lanes) and runs the construction
// between an undo mark and an undo back on failure; the run carries the
// widening over to the boards further out, labels the feature stakes and
// hands the changed stake range to the shared cross-section refresh (data
// kind "定义喇叭口"). `dl_lkqh` picks the road and shows the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/slide.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "planworks/junctiontools/junctiondims.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>

namespace planworks {

class SectionRefreshTarget;

// (dl_lkqh): the road's centre line picked, the dialog shown on it; no value.
int ChannelisationFn();

// The norm minimums of one lane direction, in the order of the norm table's
// items "展宽段长度", "渠化段宽度", "缓和段长度", "绿化带宽度" (0 while the table
// has no row).
struct ChannelNorms {
    double widening = 0;
    double width = 0;
    double transition = 0;
    double belt = 0;
};

// The minimums of the road grade and lane (0 entry, 1 exit) from the plan
// norm table's rows (PM_Type 1); an item without a row keeps its value.
void LoadChannelNorms(const PMEditParam::CPMEditParamArray& rows, int grade, int inOut, ChannelNorms& norms);

// --- curve operations of the construction -----------------------------------
// The length along the curve between the feet of the points; false when
// the curve does not open.
bool GetCurveDistance(AcDbObjectId curve, const AcGePoint3d& first, const AcGePoint3d& second, double& length);
// The point at half the curve's length.
bool GetCurveMidPoint(AcDbObjectId curve, AcGePoint3d& point);
// The curve's start when `from` lies farther along it than `toward`, else
// its end.
bool GetCurveEndBeyond(AcDbObjectId curve, const AcGePoint3d& from, const AcGePoint3d& toward, AcGePoint3d& end);
// The arc's extract mark by the end of it that meets an end of the curve
// (0.001): 1 its start, 2 its end, else 0.
void MarkJoinedEnd(AcDbObjectId arc, AcDbObjectId curve);
// The road, sidewalk and belt edges a square of the pick box about the
// point crosses: both (highlighted) when exactly two, else the first only.
bool FindCurvesAtPoint(const AcGePoint3d& point, AcDbObjectId& first, AcDbObjectId& second);
// A nose arc from A to B leaving A along the direction, on the layer of the
// reference curve.
bool CreateEndArc(AcDbObjectId& arc, const AcGePoint3d& a, const AcGePoint3d& b, double radius,
                  const AcGeVector3d& direction, AcDbObjectId reference);

class CLkqhDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1072,
        IDC_PREVIEW = 1003,
        IDC_QHWIDTH = 1008,
        IDC_QHLEN = 1009,
        IDC_SPIRAL = 1011,
        IDC_R1 = 1012,
        IDC_R2 = 1013,
        IDC_CONFIRM = 1183,
        IDC_HINT = 1240,
        IDC_BROWSE = 1382,
        IDC_SAVE_HDM = 1387,
        IDC_UPDATE = 1388,
        IDC_SETTINGS = 1461,
        IDC_HDM_PATH = 1465,
        IDC_FORM = 1467,
        IDC_BY_LENGTH = 1468,
        IDC_BY_POINT = 1469,
        IDC_OFFSET = 1470,
        IDC_SIZE_DIM = 1471,
        IDC_STK_DIM = 1472,
        IDC_CHECK_NORM = 1474,
    };
    // The forms of channelisation, the values of the form list.
    enum Form { kWidenEdge = 0, kCompressBelt = 1, kShiftBelt = 2 };

    explicit CLkqhDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CLkqhDlg() override;

    // The road's centre line; the road grade from its "VORLZYXX" data (-1
    // without).
    void SetRoadEntity(AcDbObjectId axis);
    // Whether the road has defined stakes and, when it has, its stake code
    // (the stake model and broken chains built from it).
    void SetStakeInfo(bool defined, const CString& stakeCode);

    int m_nForm = kWidenEdge;
    int m_nStartType = 0; // 0 by the widening length, 1 at a picked point
    double m_dQHLen = 70;
    double m_dQHWidth = 3.25;
    double m_dSpiralLen = 20;
    double m_dR1 = 0;
    double m_dR2 = 0;
    BOOL m_bOffset = TRUE;
    BOOL m_bSizeDim = TRUE;
    BOOL m_bStkDim = TRUE;
    BOOL m_bSaveHdm = TRUE;
    BOOL m_bUpdate = TRUE;
    BOOL m_bCheckCrt = TRUE;
    CString m_strHdmPath;
    CString m_strHint;
    ChannelNorms m_entryNorms, m_exitNorms;
    int m_nRoadGrade = -1;
    // The section refresh goes through this when set (tests).
    SectionRefreshTarget* m_refreshTarget = nullptr;

    // The taper fit of R1 + R2 against the transition length and channel
    // width; false with the message when the sum reaches the limit (0.001).
    bool CheckChannelRadii(CString& message) const;
    // The norm lines of the values below a minimum by more than 0.001
    // (empty when none or the norm check is off).
    CString NormLines() const;
    // For "压缩绿化带": the remaining belt width against the green-belt
    // minimums; a Yes/No question when below; false on No or cancel.
    bool CheckCompressedBelt(double width);
    // Saving on, the section file there and the linked update on.
    bool IsUpdateApplicable() const;
    // The hint box shows the text ("\n" as line breaks).
    void SetHintText(const CString& text);

    // --- the run ---------------------------------------------------------
    // The start picked, the form built (undone back to the mark on
    // failure), the outer boards, the feature stakes and the section
    // refresh; true when the form was built.
    bool RunChannelisation();
    // The carry-over of forms 0 and 2 to the boards further out.
    bool OffsetOuterBoards();
    bool DimFeatureStakes(AcGePoint3dArray& points);
    bool CollectFeatureStakes(CArray<double, double>& stakes);
    bool FindJunctionStake(const AcGePoint3d& point, double& stake) const;
    // The changed range handed to the refresh; true when the section file
    // was handled now, false when the range was only kept pending.
    bool UpdateSectionFile(AcArray<CStakeRange>& ranges);

    // --- the construction --------------------------------------------------
    bool PickStart();
    bool PickStartByLength();
    bool PickStartByPoint();
    bool WidenEdge(bool collect);
    bool CompressBelt(bool collect);
    bool ShiftBelt(bool collect);

    // The construction state: the edge, the transition start S0, the side
    // point W, the lateral vector V, the start on an end of the edge.
    AcDbObjectId m_edge;
    AcGePoint3d m_ptS0 = AcGePoint3d::kOrigin;
    AcGePoint3d m_ptW = AcGePoint3d::kOrigin;
    AcGeVector3d m_vecV = AcGeVector3d::kIdentity;
    bool m_bStartAtEnd = false;
    AcGePoint3dArray m_featurePoints;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

    void OnConfirm();
    void OnSelchangeForm();
    void OnStartTypeClicked();
    void OnDynUpdateSettings();
    void OnBrowseHdm();
    void OnCheckSaveHdm();
    void OnCheckUpdate();
    void OnCheckOffset();

private:
    // The carry-over's selections along the construction line from S0 by V.
    bool FenceSelectOnLayers(AcDbObjectIdArray& ids, const wchar_t* layers, double length);
    double KeepNearestCrossing(AcDbObjectIdArray& ids, const wchar_t* layer) const;
    void FilterBeltsBeforeEdge(AcDbObjectIdArray& ids, const wchar_t* layer, double limit) const;

    void LoadNormMinimums();
    void LoadDialogSettings();
    void SaveDialogSettings();
    void InitFormCombo();
    void ShowFormSlide();
    void UpdateSaveControls();
    void UpdateOffsetBox();
    bool ValidateParams();
    void OnSetfocusParam(int edit);
    void OnKillfocusParam(int edit);
    void OnSetfocusWidth() { OnSetfocusParam(IDC_QHWIDTH); }
    void OnSetfocusLength() { OnSetfocusParam(IDC_QHLEN); }
    void OnSetfocusSpiral() { OnSetfocusParam(IDC_SPIRAL); }
    void OnKillfocusWidth() { OnKillfocusParam(IDC_QHWIDTH); }
    void OnKillfocusLength() { OnKillfocusParam(IDC_QHLEN); }
    void OnKillfocusSpiral() { OnKillfocusParam(IDC_SPIRAL); }

    // The transition steps the forms share: the fillets of the taper line
    // TL from S0 to T' at both ends, its extract marks and its crossings
    // with the centre line.
    struct Transition;
    bool BeginTransition(Transition& t, double behind, bool strict);
    bool FilletTransition(Transition& t, bool secondFillet);
    void FinishTransition(Transition& t);
    // E' offset by the channel width toward W, with S0', T', A'.
    bool OffsetPickedEdge(Transition& t);
    // The transition steps of the belt forms with the belt's nose (erased)
    // and opposite edge found.
    bool BeginBeltTransition(Transition& t);
    // The widths and lengths dimensioned along the belt edge.
    void AddBeltDims(const Transition& t, CAliDimArray& aligned) const;
    void AddRadiusLabel(AcDbObjectId arc, double radius, bool outer, CRadiuDimArray& dims) const;
    void DrawDims(const CAliDimArray& aligned, const CRadiuDimArray& radial) const;
    // The transition's start and end on E as the forms take them: P, A,
    // T and S0x from S0 and W.
    bool ProjectOnEdge(AcDbObjectId curve, const AcGePoint3d& point, AcGePoint3d& foot) const;

    CComboBox m_formBox;
    CImageList m_formImages;
    CSuperEdit m_edits[5];
    CSlide m_slide;
    CToolTipCtrl m_tooltip;
    AcDbObjectId m_axis;
    bool m_bStaked = false;
    CString m_stakeCode;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    std::unique_ptr<CDynUpdate> m_update;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
