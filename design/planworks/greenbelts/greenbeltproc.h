// The green-belt processor: how a green belt stands in the drawing (edge
// lines on "ROAD-1" tagged "RAVOV" with the road tag and the belt's width,
// untagged arcs closing its ends), the chain search that finds a belt or a
// road line's run, the tagging, joining and placing of edge pieces the belt
// commands share, and three small plan operations: the road lines across a
// road at a point, a rectangle's corners and the side of a curve a point is
// on.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbCurve;
struct resbuf;

// One processor a command or a dialog action; nothing survives it.
class CLHDProc {
public:
    CLHDProc();
    virtual ~CLHDProc();

    // The green-belt edit dialog: the centre-line pieces of the road its
    // actions keep to (emptied first).
    void SetRoadIds(const AcDbObjectIdArray& ids);
    // The four corners of every opening made so far (the caller's array
    // emptied first); true when there is at least one.
    bool GetOpeningCorners(AcGePoint3dArray& corners) const;

    // The chain of curves ("Line,Arc,*Polyline" on the layers, carrying the
    // application when one is named) joined end to end with the curve, from
    // one end to the other; closed when the walk came back to it. False
    // only when the curve's ends do not read. The view is put back after.
    bool SearchChain(AcDbObjectId curve, const CString& layer, const CString& app, AcDbObjectIdArray& chain,
                     bool& closed);
    // SearchChain without the closed flag.
    bool CollectChain(AcDbObjectId curve, const CString& layer, const CString& app, AcDbObjectIdArray& chain);
    // True while no road is set; else the entity must run along the road's
    // centre-line chain.
    bool IsOnCurrentRoad(AcDbObjectId entity) const;
    // The road tag ("RAVOV" 1000) of the first road line ("ROAD,AXIS") a
    // probe (width + 1) × 2 each side across the piece's middle meets; the
    // tag is left as it was when the piece does not open or nothing is met.
    void GetRoadTag(AcDbObjectId piece, double width, CString& tag);
    // Every piece gets "RAVOV" with its road tag (when one is found) and the
    // width.
    void TagPieces(const AcDbObjectIdArray& pieces, double width);
    // In-memory copies of the curves not listed in `skipped` (a copy that
    // is no curve enters as null), those touching end to end (0.1) joined;
    // a joined polyline keeps no zero-length segment (a ring is closed).
    void CloneAndJoin(const AcDbObjectIdArray& curves, const CUIntArray& skipped, AcDbVoidPtrArray& result);
    // The in-memory curve's pieces into model space (the curve deleted), or
    // the curve itself when it does not explode; their ids appended.
    void ExplodeToDatabase(AcDbCurve* curve, AcDbObjectIdArray& ids);
    // Each curve on the layer, exploded into the drawing, its pieces tagged
    // with the width. The array's curves belong to the drawing after.
    void PlaceOffsetCurves(AcDbVoidPtrArray& curves, double width, const CString& layer);
    // Deletes every in-memory curve of the array, its slot set to null.
    static void DeleteCurves(AcDbVoidPtrArray& curves);
    static int FindId(AcDbObjectId id, const AcDbObjectIdArray& ids);
    static bool HasIndex(int index, const CUIntArray& indices);
    static void UnhighlightAll(const AcDbObjectIdArray& ids);
    // A point, with a rubber band from the base when one is given; an empty
    // answer asks again. False on a cancel.
    static bool PromptPoint(const wchar_t* message, const AcGePoint3d* base, AcGePoint3d& point);
    static void GetMidPoint(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& mid);
    // The lines ("Line,Arc,*Polyline" on the layers, carrying "RAVOV") a
    // fence between the points meets, in the order it meets them.
    static AcDbObjectIdArray FenceBeltLines(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layers);

    // The belt commands and their steps, which need the green-belt prompts
    // and so are defined in beltcommands/ above the entries.
    //
    // Belts along picked road lines ("ROAD,AXIS"): the chain of the picked
    // line less the pieces removed beyond a picked one, moved by the offset
    // towards the side shown, a belt of the width each; "U" one belt back.
    void DrawGreenBeltAlongRoad();
    // Belts along straight lines and dragged arcs; the width kept in the
    // project's settings between commands.
    void DrawGreenBeltByLine();
    // Every closed belt of the drawing filled (FillGreenBelts 0.8, 94),
    // undone when the fill fails.
    void HatchGreenBelt();
    // Both edges (tagged) and both end arcs of a belt of the width along
    // every centre curve.
    void DrawBeltsAlong(const AcDbObjectIdArray& centres, double beltWidth, const CString& layerName);
    // The two half circles of radius width / 2 closing the belt at the
    // curve's ends, bulging away from it, on the layer without tags.
    void DrawEndCaps(const AcDbCurve* centre, double beltWidth, const CString& layerName);
    // Picks of chain pieces not to draw: everything beyond a picked piece,
    // away from the road line picked first, is skipped. True on Enter, false
    // on a cancel (the chain unhighlighted).
    bool RemoveSegments(const wchar_t* prompt, const resbuf* filter, AcDbObjectId picked,
                        const AcDbObjectIdArray& chain, CUIntArray& skipped);
    // The in-memory curves into the drawing (the array's slots emptied),
    // each moved by the host's OFFSET towards the side unless the offset is
    // 0; a curve the OFFSET fails on is erased and left out of `centres`.
    void OffsetCurves(AcDbVoidPtrArray& curves, double distance, const AcGePoint3d& side,
                      AcDbObjectIdArray& centres);
    bool OffsetByCommand(AcDbObjectId id, double distance, const AcGePoint3d& side, AcDbObjectId& made);
    // `width` from and to "自由绘LHD宽" of "绿化带处理" in the project's
    // kvvrcfg.ini (2 when missing or not a positive number).
    void LoadFreeWidth();
    void SaveFreeWidth() const;
    // A solid hatch (colour 76) and an extrusion of the height (the colour,
    // layer "pp-3d-lhd") of a closed outline of every closed belt; the
    // belts' edges stay. False when a host command fails.
    bool FillGreenBelts(double height, int colour);

    // Openings in belts: the automatic break at an interval, the break
    // between two points and the cut along a line (beltcommands/). An
    // opening takes a stretch out of both edges of a belt and closes the
    // ends left with arcs bulging into it; its four corners (the cut point
    // before it, the apexes of the two arcs, the cut point after it) go to
    // `openingCorners`.
    //
    // Picked belts broken at the interval with the clear distance, one
    // belt or every belt across the road ("Z"); "U" one break back.
    void AutoBreakGreenBelt();
    // The same with the distances given, for pieces of the current road
    // only (a piece of another is refused).
    void AutoBreakForRoad(double interval, double clearGap, int wholeRoad);
    // The belts at the picked edge piece (its partner edge only, or all
    // the probe across it meets) opened at the interval from the end
    // nearer the start point; the stations of the first pair hold for all.
    bool BreakAtIntervals(AcDbObjectId picked, double interval, double clearGap, const AcGePoint3d& start,
                          int wholeRoad);
    // BreakAtIntervals with the current distances after an undo mark, taken
    // back with "\n自动断绿化带失败!" when it fails.
    bool BreakAfterMark(AcDbObjectId picked, const AcGePoint3d& start, int wholeRoad);
    bool FindBeltsAtPiece(AcDbObjectId picked, const AcGePoint3d& start, int wholeRoad, double halfWidth,
                          AcDbObjectIdArray& ids, AcDbVoidPtrArray& curves, bool& reverse);
    // Breaks between two picked points inside a belt, "U" one back.
    void BreakGreenBelt();
    // Cuts across belts along picked lines (the second point constrained to
    // a reference line's direction with "F"), "U" one back.
    void CutGreenBelt();
    // One break or cut after an undo mark, taken back when it fails; the
    // view is put back. True when it was made.
    bool BreakAt(const AcGePoint3d& first, const AcGePoint3d& second);
    bool CutAt(const AcGePoint3d& first, const AcGePoint3d& second, double clearGap);
    // The opening of the belt the points lie in, between their feet on the
    // edge nearer the first.
    bool BreakBetweenPoints(const AcGePoint3d& first, const AcGePoint3d& second);
    // An opening of the clear gap in every belt the line crosses, about the
    // middle of its crossings with the belt's edges.
    bool CutAtLine(const AcGePoint3d& first, const AcGePoint3d& second, double clearGap);
    bool FindBeltPair(const AcGePoint3d& first, const AcGePoint3d& second, double halfWidth, AcDbObjectIdArray& ids,
                      AcDbVoidPtrArray& curves);
    bool FindBeltsOnLine(const AcGePoint3d& first, const AcGePoint3d& second, AcDbObjectIdArray& ids,
                         AcDbVoidPtrArray& curves);
    // The index of the curve nearest the point (the first of equals) and
    // its nearest point; -1 when there is none.
    static int NearestCurveToPoint(const AcGePoint3d& point, const AcDbObjectIdArray& curves, AcGePoint3d& nearest);
    // The plan direction of a line or polyline at its point nearest the
    // point; false for other entities.
    static bool GetLineAngle(AcDbObjectId id, const AcGePoint3d& point, double& angle);
    // In-memory curves by the distance of their nearest point from the
    // point, nearest first (the first of equals).
    static void SortByDistance(AcDbVoidPtrArray& curves, const AcGePoint3d& point);
    // Points at the interval, 2 × interval ... from the curve's start while
    // below its length less the interval; false when there is none.
    static bool GetDividePoints(const AcDbCurve* curve, double interval, AcGePoint3dArray& points);
    // Two cut points (clear gap + width) / 2 before and after every station
    // along the curve, in curve order; a station whose opening would leave
    // the curve or run into the one before gives none.
    static void GetBreakPoints(const AcDbCurve* curve, const AcGePoint3dArray& stations, double clearGap,
                               double beltWidth, AcGePoint3dArray& cuts);
    // The apexes of the end arcs at the cut points: half the width from the
    // middle of a cut point and its partner, into the opening.
    static bool GetArcMidPoints(const AcDbCurve* first, const AcGePoint3dArray& cuts,
                                const AcGePoint3dArray& partners, double beltWidth, AcGePoint3dArray& apexes);
    // The curve split at the points; the pieces at even places into the
    // drawing on the processor's layer, tagged with the width, those at
    // odd places (the openings) dropped. False when the split does not
    // give one piece more than points.
    bool SplitAndKeep(const AcDbCurve* curve, const AcGePoint3dArray& points, double beltWidth);
    // The circular arc from the first point through the second to the
    // third on the layer.
    static bool DrawArcThrough3Points(const AcGePoint3d& from, const AcGePoint3d& through, const AcGePoint3d& to,
                                      const CString& layerName);
    // The openings at the cut points on the pair's first curve: partners,
    // apexes, corners, the splits of both curves and the end arcs. False
    // when there is nothing to open or a split fails (`splitFailed`).
    bool OpenPair(const AcDbCurve* first, const AcDbCurve* second, const AcGePoint3dArray& cuts, double beltWidth,
                  bool cornersBeforeSplit, bool& splitFailed);

    double offset = 0.0;
    double width = 2.0;
    CString layer = L"ROAD-1";
    double searchHalfWidth = 50.0;
    double breakInterval = 20.0;
    double clearDistance = 5.0;
    AcDbObjectIdArray roadIds;
    AcGePoint3dArray openingCorners;
};

namespace planworks {

// The road lines ("Road,Road-1,AXIS,XRoad" carrying "RAVOV") a fence across
// the road meets at the point, in fence order: the fence runs along the left
// normal of the centre line the piece's road tag names, the road's left and
// right search widths to each side. False, `lines` untouched, when the tag
// is empty or names nothing that opens as a curve; `flag` is set to 0.
bool GetRoadLinesAcross(AcDbObjectId piece, const AcGePoint3d& point, AcDbObjectIdArray& lines, int& flag);
// The rectangle of the length along the angle's direction and the width
// across it about the centre: the corners back-right, front-right,
// front-left, back-left.
void GetRectCorners(const AcGePoint3d& centre, double length, double width, double angle,
                    AcGePoint3dArray& corners);
// Whether the point lies left of the curve's direction: the sign of the
// cross product of the tangent and the step from the foot to the point, the
// foot on the curve extended past its ends. A point on the curve is not.
bool IsPointOnLeft(const AcDbCurve* curve, const AcGePoint3d& point);

} // namespace planworks

#pragma GCC visibility pop
