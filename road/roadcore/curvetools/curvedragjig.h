// The interactive curve drag: the designer drags one parameter of a
// horizontal curve (a tangent length, a spiral, a radius, a circle centre or
// a line) and the curve is rebuilt from the value under the mouse.
//
// GetNewQxData rebuilds `curve` (and, for the modes that move an item shared
// by two curves, `nextCurve`) for one value of the drag mode in `dragMode`:
//   0 to 16  intersection-point curves (basic, convex, compound, unit and
//            turn-back curves): a spiral, a radius, a tangent length or an
//            arc length changes, the rest follows the mode's rule;
//   17 to 36 curves built from lines and circles: a radius, a centre, the
//            line's position or direction, or a spiral changes.
// It works on copies and stores only a complete curve that passes the
// checks; false leaves every member as it was.
//
// doit runs the drag itself: the curve's entities are hidden, every mouse
// move is a sample (only the cursor's x counts in most modes), the preview
// shows the rebuilt curve, the keyword S sets the control step and J takes
// a typed value. A sample that cannot be solved keeps the last good curve
// and the drag goes on; a pick accepts, Enter or Esc puts everything back.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ed/jig.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class CDynamicBoundyLine;
class CShowCurveDataDlg;

class DynamicCurveJig : public AcEdJig {
public:
    DynamicCurveJig();
    explicit DynamicCurveJig(const HhQx::CQxData& source);
    ~DynamicCurveJig() override;

    // Runs the whole drag for the value shown by the caller; `accepted` and
    // the curve (and for the two-curve modes the second curve, centres,
    // line and radii) hold the result.
    void doit(double value, int type, int para, int mode);
    // The host drag loop's callbacks.
    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;
    // One sample at `cursorPoint`: true when the curve was rebuilt; false
    // leaves the curve and what the mode moves as they were.
    bool ForSamper();
    // Pixels per drawing unit on screen ("screensize" over "viewsize").
    double GetXScaleByScreenSize() const;
    // Redraws `curve` into the drawing on the layer "Axis".
    void UpdateQX();

    // The mouse offset of the sample at `cursorPoint`, cut to whole steps.
    double SampleOffset() const;
    // The value a sample rebuilds the curve for, from the offset.
    double SampleValue(double offset) const;
    // Whether a typed value can be taken in the present mode.
    bool TakesExactValue(double value) const;

    // Rebuilds the curve for the value; true when it was stored.
    bool GetNewQxData(double value);

    // The building blocks of the line and circle modes: each writes only the
    // record it is given (and, for a dragged centre, the constrained centre
    // into `cursorPoint`); the value is unused where the cursor decides.
    bool GetNewValue_ZH_R(double value, HhQx::CQxData& record);
    bool GetNewValue_ZH_CenPt(double value, HhQx::CQxData& record);
    bool GetNewValue_ZH_LinePos(double value, const AcGePoint3d& centre, const AcGePoint3d& point,
                                HhQx::CQxData& record, AcGePoint3d& newStart, AcGePoint3d& newEnd);
    bool GetNewValue_ZH_LineAng(double value, const AcGePoint3d& centre, const AcGePoint3d& pivot,
                                HhQx::CQxData& record, AcGePoint3d& newStart, AcGePoint3d& newEnd);
    bool GetNewValue_YY_R1(double value, HhQx::CQxData& record);
    bool GetNewValue_YY_R2(double value, HhQx::CQxData& record);
    bool GetNewValue_YY_CenPt1(double value, HhQx::CQxData& record);
    bool GetNewValue_YY_CenPt2(double value, HhQx::CQxData& record);

    // Whether a compound curve of one turn with two intersection points
    // fits between them (spiral, arc, spiral, arc, spiral; a record of four
    // elements or fewer does not).
    static bool CheckTXFQX(HhQx::CQxData record);

    CDynamicBoundyLine* preview = nullptr; // owned
    AcGePoint3d dragOrigin;                // where the mouse offset is measured from
    AcGePoint3d secondOrigin;
    AcGePoint3d cursorPoint; // the last point from the mouse
    double initialValue = 0;
    double exactValue = -1;
    double stepLength = 0;
    bool accepted = false;
    HhQx::CQxData curve;     // in: the present curve; out: the new one
    HhQx::CQxData nextCurve; // the adjacent curve some modes change too
    int curvePara = 0;       // HhQx::CurvePara: spirals kept by length (0) or A (1)
    int dragType = 0;        // DRAGTYPE
    int dragMode = 0;
    double deflection = 0; // radians
    bool symmetricSpirals = false;
    double centreToLine = 0;
    double centreToSecondLine = 0;
    double lineLength = 0;
    double lineStartToCurveStart = 0;
    double lineStartToNextCurveStart = 0;
    bool lineFollowsCurve = false;
    int variant = 0;
    AcGePoint3d zhCentre;
    AcGePoint3d lineStart, lineEnd;
    AcGePoint3d secondLineStart, secondLineEnd;
    double radius1 = 0, radius2 = 0, radius3 = 0;
    bool keepCentreToLine = false;
    bool keepCentreDistance = false;
    bool allowReverse = false, nextAllowReverse = false;
    AcGePoint3d centre1, centre2, centre3;
    double linkParam = 0, nextLinkParam = 0;
    double baseLinkParam = 0, nextBaseLinkParam = 0;
    int linkKind = 0, nextLinkKind = 0;
    bool recomputeTurn = false;
    int baseTurn = 1;
    CShowCurveDataDlg* dataWindow = nullptr;

private:
    // The start and end of the curve and the unit directions there; false
    // when the tangents cannot be computed.
    bool LocateEnds();
    void PlaceMarks();
    // The display items of a curve drawn from `start`, each followed by an
    // end marker of size `marker`.
    void AppendCurveItems(const HhQx::CQxData& record, const AcGePoint3d& start, double marker);
    void AppendCircle(const AcGePoint3d& centre, const AcGePoint3d& through);
    void ShowCurveEntities(bool visible) const;

    AcGePoint3d startPoint, endPoint;
    AcGeVector3d startDir, endDir;
    double screenScale = 1;
    bool haveLastX = false; // the previous sample's x belongs to this drag
    double lastX = 0;

    // Modes 0 to 16 and 33 to 36 on the working copy; false refuses.
    bool ApplyIpMode(double value, HhQx::CQxData& work);
    bool ApplySpiralMode(double value, HhQx::CQxData& work);
    // Modes 17 to 32; `done` when the mode stored its result itself.
    bool ApplyLineCircleMode(double value, HhQx::CQxData& work, bool& done);
    // The YY construction between two circles for the record's turn side;
    // `shape` receives 0 for a C pair, 1 for an S pair, 2 for an egg.
    bool BuildYY(const AcGePoint3d& c1, const AcGePoint3d& c2, double r1, double r2, double link, int kind,
                 bool reverse, HhQx::CQxData& record, int& shape) const;
    // After a C or S rebuild of `record`: the adjacent S curve follows on a
    // copy, stored only when it succeeds.
    void RefreshNextS(const HhQx::CQxData& record, int shape);
    bool BuildZH(const AcGePoint3d& centre, const AcGePoint3d& p1, const AcGePoint3d& p2, double radius,
                 int turn, HhQx::CQxData& record) const;
};

#pragma GCC visibility pop
