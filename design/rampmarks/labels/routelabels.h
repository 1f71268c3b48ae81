// Route labels: (icdim_route) asks for a road centre line, the route label
// dialog CDimRouteDlg (dialog 124 "路线标注") chooses the kinds of label and
// their two styles, and on "确定" the labeller CDimRoute draws, in order, the
// road library's station labels, the curve feature points, the spiral
// parameters and the element tangent intersection points.
//
// Labels of one road carry its key (the stake code, else the road name):
// feature points "DimPCCPoint_<key>" on "互通式立交标注_平曲线特征点", spiral
// texts "DimSpiralText_<key>" on "互通式立交标注_缓和曲线参数", tangent
// points "DimTangentInterPt_<key>" on "互通式立交标注_单元切交点". Before a
// ticked kind is drawn, the road's earlier labels of that kind are erased,
// so a second run replaces the first. One UNDO takes a whole run back.
//
// The dialog's choices persist under "rampmarks:CDimRouteDlg": four switches
// (on only when stored as 1; off when missing) and the two style texts, in
// the C locale, "%d'%d'%d'%f'%d'%d'%d'%d'%d'%d" (feature points: position,
// direction, facing, distance, midpoints, dot, leader, first line, second
// line, spiral content) and "%d'%d'%d'%f'%d" (spirals: position, direction,
// facing, distance, content).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/roadrecords.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/gdi.h"

namespace rampmarks {

// (icdim_route): nil whatever its arguments; "cmdecho" and the drafting
// variables are as they were afterwards, a cancelled pick included.
int RouteFn();

// The layers and tags of the route labels.
inline constexpr const wchar_t* kPointLayer = L"互通式立交标注_平曲线特征点";
inline constexpr const wchar_t* kSpiralLayer = L"互通式立交标注_缓和曲线参数";
inline constexpr const wchar_t* kTangentLayer = L"互通式立交标注_单元切交点";
inline constexpr const wchar_t* kSpiralTextPrefix = L"DimSpiralText_";

// The persisted style texts. Reading a text that does not split into exactly
// 10 (5) parts at the apostrophes gives the record's defaults (position,
// direction, facing 0, distance 10, the rest 0) and false.
CString PointStyleText(const DimPCCPointStyle& style);
bool ReadPointStyleText(const CString& text, DimPCCPointStyle& style);
CString SpiralStyleText(const SpiralParamStyle& style);
bool ReadSpiralStyleText(const CString& text, SpiralParamStyle& style);

class CDimRouteDlg : public CAcUiDialog {
public:
    enum {
        IDD = 124,
        IDC_POINT_STYLE = 143,
        IDC_SPIRAL_STYLE = 144,
        IDC_STAKE_SETTINGS = 145,
        IDC_DIM_POINTS = 176,
        IDC_DIM_SPIRALS = 177,
        IDC_DIM_STAKES = 178,
        IDC_DIM_TANGENTS = 179,
        IDC_POINT_PICTURE = 180,
        IDC_SPIRAL_PICTURE = 181,
        IDC_STAKE_PICTURE = 182,
        IDC_TANGENT_PICTURE = 183
    };

    explicit CDimRouteDlg(CWnd* parent = nullptr);
    ~CDimRouteDlg() override;

    BOOL m_bDimPPCPoint = TRUE;
    BOOL m_bDimPPCParam = TRUE;
    BOOL m_bDimStake = TRUE;
    BOOL m_bDimInterPt = TRUE;
    AcDbObjectId m_roadId;
    DimPCCPointStyle m_pointStyle;
    SpiralParamStyle m_spiralStyle;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSwitch();
    void OnPointStyle();
    void OnSpiralStyle();
    void OnStakeSettings();
    DECLARE_MESSAGE_MAP()

private:
    void LoadChoices();
    void SaveChoices();
    void EnableButtons();

    CBitmap m_pictures[4];
};

class CDimRoute {
public:
    CDimRoute() = default;

    void Set(AcDbObjectId roadId, int pointSwitch, int spiralSwitch, int stakeSwitch, int tangentSwitch,
             const DimPCCPointStyle& pointStyle, const SpiralParamStyle& spiralStyle);
    // Prepares the run: the character file, the settings file, the drawing's
    // scale, text height and precision, the road's curves. False stops it
    // (a hint on the command line for a missing character file or curves).
    bool Init();
    // Init, then the ticked kinds in order; false when Init failed.
    bool Dim();

    bool DimPCCPoint();
    bool DimSpiralParam();
    bool DimTangentInterPt();
    // The text of one line of a feature point's label; may be empty.
    CString GetDimText(const CStakeDimUnit& point, bool firstLine) const;
    // The turn side (1 right, -1 left) of the curve having an element that
    // starts or ends at the point; false when none does.
    bool GetTurnSide(const AcGePoint3d& point, int& side) const;

    AcDbObjectId m_roadId;
    int m_nDimPPCPoint = 0;
    int m_nDimPPCParam = 0;
    int m_nDimStake = 0;
    int m_nDimInterPt = 0;
    DimPCCPointStyle m_pointStyle;
    SpiralParamStyle m_spiralStyle;
    CString m_sIniPath;
    CString m_sXmlPath;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_curves;
    double m_dScale = 1.0;
    double m_dTextHeight = 2.5;
    int m_nPrec = 3;
    CBrokenChain m_brokenChain;

private:
    // The road's key (stake code, else road name); empty when it has none.
    CString RoadKey() const;
    // Erases the drawing's entities on the layer tagged exactly so.
    static void EraseLabels(const CString& tag, const wchar_t* layer);
    // The road's feature points without a stake definition, from its pieces.
    void PiecePoints(const CArray<SptIdEpt, SptIdEpt&>& pieces, const PPCPointDimStr& names,
                     CArray<CStakeDimUnit, CStakeDimUnit&>& points) const;
    PPCPointDimStr PointNames() const;
};

} // namespace rampmarks

#pragma GCC visibility pop
