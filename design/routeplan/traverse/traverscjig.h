// The drag of one parameter of a traverse-method S/C curve: two basic curves
// that meet on a common tangent, the first at the corner of the first
// traverse line and the common tangent, the second at the corner of the
// common tangent and the second traverse line.
//
// CalcCurveT re-solves the dragged curve from one value by its drag mode,
// checks its tangents against the traverse lines, gives the other curve the
// length left on the common tangent and re-solves it as a symmetric curve of
// the other radius; the pair is taken only when the two curves meet. It
// works on copies: false leaves both curves as they were.
//
// DragParameter runs the drag: the curves' entities are hidden, horizontal
// mouse motion moves the value (to the right raises it), the preview shows
// both curves, the keyword S sets the control step and J takes a typed
// value. A sample without a solution keeps the last good pair and the drag
// goes on; a pick or Enter accepts that pair, Esc puts everything back.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ed/jig.h"
#include "ge/point3d.h"

// The S/C curve design's comparisons: lengths (drawing units), angles
// (radians) and the solvers' residuals agree within this.
inline constexpr double kScTol = 0.001;

class CDynamicBoundyLine;
class CShowCurveDataDlg;

// How the dragged curve follows its value: spiral drags, the radius drags
// (spirals keep A, or keep their length) and the control methods named after
// their inputs. These are the S/C drag's own modes.
enum TraverSCDragMode : int {
    SC_SPIRAL = 0,
    SC_RADIUS_KEEP_A = 1,
    SC_RADIUS_KEEP_LS = 2,
    SC_T_LS = 3,       // "T+Ls"
    SC_T_R = 4,        // "T+R"
    SC_T1_LS1_LS2 = 5, // "T1+Ls1+Ls2"
    SC_T1_LS1_R = 6,   // "T1+Ls1+R"
    SC_T1_LS2_R = 7,   // "T1+Ls2+R"
    SC_T2_LS1_LS2 = 8, // "T2+Ls1+Ls2"
    SC_T2_LS1_R = 9,   // "T2+Ls1+R"
    SC_T2_LS2_R = 10,  // "T2+Ls2+R"
    SC_E_LS = 11,      // "E+Ls"
    SC_E_R = 12,       // "E+R"
    SC_E_LS1_LS2 = 13, // "E+Ls1+Ls2"
    SC_E_LS1_R = 14,   // "E+Ls1+R"
    SC_E_LS2_R = 15,   // "E+Ls2+R"
};

// The dragged parameter (the values of DRAGTYPE; 10 is the external
// distance).
enum TraverSCDragType : int {
    SC_DRAG_T1 = 0,
    SC_DRAG_T2 = 1,
    SC_DRAG_LS1 = 2,
    SC_DRAG_LS2 = 3,
    SC_DRAG_A1 = 5,
    SC_DRAG_R = 6,
    SC_DRAG_A2 = 7,
    SC_DRAG_E = 10,
};

class CTraverSCJig : public AcEdJig {
public:
    CTraverSCJig();
    ~CTraverSCJig() override;

    // The pair for the new value of the dragged parameter; true when found
    // (the curves then hold it, start and end points set). A curve that
    // cannot be completed to three elements throws CInvalidArgException.
    bool CalcCurveT(double value);

    // The whole drag; m_accepted says whether the caller takes the curves.
    void DragParameter(int curveIndex, double startValue, int dragType, int dragMode);
    // One recalculation from the cursor point; false changes nothing.
    bool Recalc();
    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;
    // Pixels per drawing unit: the view height in pixels ("screensize")
    // over the view height in drawing units ("viewsize").
    double GetPixelsPerUnit() const;
    // The value a cursor offset gives (cut to whole steps).
    double SampleOffset() const;

    HhQx::CQxData m_curve;      // the dragged curve
    HhQx::CQxData m_otherCurve; // the other curve of the pair
    int m_dragType = SC_DRAG_R;
    int m_dragMode = SC_SPIRAL;
    double m_startValue = 0;
    double m_exactValue = 0; // a typed value, in force while above 0.001
    double m_ratio = 0;      // R1/R2
    double m_step = 0.001;
    double m_otherRadius = 0;
    int m_curveIndex = 0; // 0: the dragged curve is the first of the pair
    int m_ratioSwitch = 0;
    int m_symmetric = 0;
    double m_ipDistance = 0;
    bool m_accepted = false;
    AcGePoint3d m_basePoint;
    AcGePoint3d m_cursorPoint;
    CShowCurveDataDlg* m_dataWindow = nullptr;
    CDynamicBoundyLine* m_preview = nullptr; // owned

private:
    // The ticks at the dragged curve's start and end.
    void PlaceTicks();
    // The display items of one curve with an arrowhead after every element;
    // false without elements.
    bool AppendCurve(const HhQx::CQxData& curve);
    void ShowEntities(bool visible) const;

    double m_ppu = 1;
    bool m_haveLastX = false; // the last sampled x belongs to this drag
    double m_lastX = 0;
    bool m_errorShown = false; // one solver error message a drag
};

#pragma GCC visibility pop
