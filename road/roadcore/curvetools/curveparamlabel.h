// Curve parameter tables on the plan: for each horizontal curve of a road
// centre line one framed table of captions and values (IP number and stake,
// coordinates, deflection, radii, spiral parameters and lengths, tangents,
// external distances, total length, correction, spiral shifts) on the layer
// "互通式立交标注_平曲线参数".
//
// Every entity of a table carries the road's parameter label application
// ("DimSpiralParam_" and the stake code, else the road name, else the
// handle of an element of the curve). A grouped table is linked from the
// curve's first element by the application "DIM-CUR" (the group's handle as
// text); that link is how a later run finds and erases it.
//
// Calling order: construct, SetDimStyle, Init, Draw. RealTimeDim sets up
// itself; DelOldDim needs no set-up.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvecollect.h"
#include "roadcore/frame/roadrecords.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace HhQx {
class CQxData;
}

// The link from a curve to its grouped table.
inline constexpr const wchar_t* kCurveTableLinkApp = L"DIM-CUR";
// The layer of the tables.
inline constexpr const wchar_t* kCurveTableLayer = L"互通式立交标注_平曲线参数";

class CDimPCCParam {
public:
    CDimPCCParam();

    // 0 automatic (selected curves), 1 one picked curve at a picked corner,
    // 2 every curve of a picked centre line.
    void SetDimStyle(int mode);
    // Reads the drawing's scale, decimals and angle format first; the text
    // height is paper millimetres. The text style stays null when the
    // drawing has no style of that name.
    void Init(int direction, int doubleFrame, int groupTable, const std::vector<PCCParamStyle>& styles,
              const wchar_t* threeCellStyle, const wchar_t* fiveCellStyle, const wchar_t* defaultStyle,
              int position, int drawGrid, double textHeight, const wchar_t* textStyle);
    // Runs the command of the mode; true.
    bool Draw();
    // Labels the curves again with the settings the label dialog saved.
    void RealTimeDim(const HhQx::CurveArray& curves);
    // Erases the grouped tables of the curves; true when one was erased.
    bool DelOldDim(const HhQx::CurveArray& curves);

protected:
    bool ForDraw();
    bool AutoDim();
    bool SelDim();
    bool RouteDim();
    // Labels the curves at automatic places, numbered from the first IP
    // number by their index.
    void Dim_Ror_One(const HhQx::CurveArray& curves);
    // Whether an element entity of the curve belongs to a curve of the list.
    static bool IsExist(const HhQx::CQxData& curve, const HhQx::CurveArray& curves);
    // Erases the table linked from the curve under the link application;
    // the curve's first element, the group and the handle read come back.
    // Only a group is followed, and only its members tagged with the road's
    // parameter label application are erased. True when one was.
    bool DelOldDim(const HhQx::CQxData& curve, ads_name group, ads_name firstElement, CString& handle,
                   CString linkApp);

    // One table (automatic placement, else `corner` is its upper-left
    // corner); true when drawn. a, b, c, d, e: caption cell width, frame gap,
    // text gap, value cell width, thick line width (drawing units).
    bool DimOne(int number, const HhQx::CQxData& curve, const wchar_t* appName, double a, double b, double c,
                double d, double e, bool automatic, const AcGePoint3d& corner);
    // The value text of one parameter key (case ignored); empty for an
    // unknown key or a curve without elements.
    CString GetDimStr(int number, const wchar_t* key, const HhQx::CQxData& curve);
    // −1 left of the curve's direction, 1 right, 0 on it.
    bool PosFromRoad(const HhQx::CQxData& curve, const AcGePoint3d& point, int& side);
    // The point reflected at its nearest point on the curve.
    bool GetMirrorPt(const HhQx::CQxData& curve, const AcGePoint3d& point, AcGePoint3d& mirror);

    // The label measures (times the scale factor), the IP prefix and first
    // number from the project's settings file.
    struct Measures {
        double frameGap = 0, thickWidth = 0, textGap = 0, captionWidth = 0, valueWidth = 0;
    };
    Measures ReadMeasures();
    // Labels the curve at index i of a road (two tables for an arc pair).
    void DimIndexed(int index, const HhQx::CQxData& curve, const wchar_t* appName, const Measures& m);

    int m_nDirection = 0;   // 0 horizontal, 1 vertical, 2 parallel to the chord
    int m_nMode = 0;        // 0 automatic, 1 picked, 2 whole road
    int m_nDoubleFrame = 0; //
    int m_nGroupTable = 0;  //
    std::vector<PCCParamStyle> m_styles;
    CString m_sThreeCellStyle;   // kinds 1 and 12
    CString m_sFiveCellStyle;    // kind 5; 13 and 14 with five elements
    CString m_sDefaultStyle;     // every other kind
    double m_dScaleFactor = 1.0; // drawing scale / 1000
    double m_dTextHeight = 0;    // drawing units
    int m_nDecimals = 3;
    int m_nAngleFormat = 0;
    int m_nAnglePrecision = 0;
    int m_nPosition = 0; // 0 left, 1 right, 2 inside, 3 outside of the curve
    int m_nDrawGrid = 1;
    CString m_sTextStyle;
    AcDbObjectId m_textStyleId;
    CString m_sIpPrefix = L"JD";
    int m_nFirstIpNumber = 1;
};

// Splits an arc pair (kinds 7 and 8, two elements) into two single-IP
// curves of kind 10 and the IP numbers they stand for (−1 and −1 when the
// second element carries none). False for another kind, fewer than two
// elements or tangents that cannot be computed.
bool SplitArcPair(const HhQx::CQxData& pair, HhQx::CQxData& first, HhQx::CQxData& second, int& firstNumber,
                  int& secondNumber);

#pragma GCC visibility pop
