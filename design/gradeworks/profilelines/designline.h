// The design line of a profile segment: the polyline through the segment's
// ends, the grade points and the vertical curves' ends, with a vertex every
// 2 m inside the curves; the grade change marks of the grade points without
// a curve, the road's lowest point, and one more line for each additional
// design file. Everything drawn is tagged for the sheet as design line
// (kind 2).
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/sectiondata/profiledata.h"

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace gradeworks {

inline constexpr const wchar_t* kGradeChangeLayer = L"纵断_变坡点";

// By stake, ascending.
void SortGradePoints(std::vector<ZDM::CBgsData>& points);
// The line width the layer standard gives the layer; 0 when it has none.
double LayerLineWidth(const wchar_t* layer);

// The segment's design line on "纵断_设计线" (made current), its id in
// `line`. False, nothing drawn, with fewer than two stakes, without a
// design file, or with more than two grade points at the first or last
// stake.
bool DrawDesignLine(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin, double rulerBase,
                    AcDbObjectId& line);
// The lines of a segment on the sheet that the grade points' marks keep
// their elevations clear of, as straight pieces: the design line with its
// vertical curves as it is drawn, the curves' tangents extended to their
// grade points and the ground line; the texts they keep clear of, the
// grade labels (their arrows and values, GradeLabelsCover), each its four
// corners; and the segment's width on the sheet, from its first stake to
// its last, which they keep within (off its ruler and the next one's).
struct SegmentLines {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> pieces;
    std::vector<std::array<AcGePoint2d, 4>> texts;
    double left = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
};
SegmentLines LinesOfSegment(const CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                            double rulerBase);
// The lines of LinesOfSegment without their texts, and what of the marks
// stands where the marks are drawn whatever place their numbers take: the
// grade points' circles, the lowest point's triangle, and over each curve's
// grade point (and a crest's labelled ends) the column its drop line and
// upright labels stand in, as texts. The grade labels keep clear of these.
SegmentLines PiecesOfSegment(const CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                             double rulerBase);
// Whether the rectangle (four corners in turn) grown by `clear` meets a
// piece of the lines or one of their texts, or leaves their width.
bool RectangleMeetsLines(const std::array<AcGePoint2d, 4>& corners, const SegmentLines& lines, double clear);

// Where a grade point mark's leader runs from its point: 45° to the right
// (`across` 1) or the left (-1), up (`up` 1) or down (-1), `rise` units
// farther on both axes than its own length, then along for 10 units and
// `extra` more; the elevation stands over the leader's last 10 units when it
// runs up, under them when it runs down. A grade change mark (of a grade
// point without a curve) leans the same ways, its text and underline
// `extra` farther out.
struct GradeMarkPlace {
    int across = 1;
    int up = 1;
    double extra = 0;
    double rise = 0;
};
// The mark's place: the first of up to the right, up to the left, down to
// the right and down to the left, each with its leader a unit longer at a
// time up to 40, whose elevation and leader's run stand clear of the lines
// and their texts, and within the segment's width; where none does, the
// same with the leader's 45° part longer (by 3, 6, 10, 15 and 20 units);
// where none does either, the one that meets them least.
GradeMarkPlace PlaceGradePointMark(const CZdmDraw& job, const AcGePoint3d& point, double elevation,
                                   const SegmentLines& lines);

// How the lowest point's mark and the grade point mark of a vertical curve
// beside it keep off each other's elevation and off the lines: the lowest
// point's leans right or left (up, its leader longer if need be), the grade
// point's takes the first place of PlaceGradePointMark where neither mark
// stands on the other's elevation; "最低点" stands under the triangle, lower
// by `nameDrop` (paper units) where the lines run through it there. Both lean
// up to the right unless the lines or the other mark's elevation are there.
// "最低点" stands `nameShift` along x from under the point where its
// segment's edge is nearer (a lowest point at the road's start or end),
// inside the segment. A lowest point at a grade point without a curve
// (`numbered` false) has no number of its own: the grade change mark's is
// its number.
struct LowestMarkLayout {
    GradeMarkPlace lowest;
    GradeMarkPlace grade;
    double nameDrop = 0;
    double nameShift = 0;
    bool numbered = true;
};
LowestMarkLayout LayOutLowestMark(const CZdmDraw& job, const SQXSjBg* row, double s0, double rulerBase,
                                  const AcGePoint3d& origin, const SegmentLines& lines);
// The curve whose sag holds the road's lowest point (its curve's range
// holds the lowest stake); nullptr for none.
const SQXSjBg* SagOfLowestPoint(const CZdmDraw& job);
// The place of the grade point mark of the curve's row on the segment:
// clear of the lines and, where the road's lowest point is on the segment,
// of the lowest point's mark (LayOutLowestMark).
GradeMarkPlace PlaceCurveGradeMark(const CZdmDraw& job, const SQXSjBg& row, const std::vector<double>& stakes,
                                   double rulerBase, const AcGePoint3d& origin, const SegmentLines& lines);
// Where every mark of the segment stands, each clear of the lines, the
// grade labels and the marks placed before it: the grade change marks in
// the order of the design line (each a place of PlaceGradePointMark's, its
// text leaning that way), then the lowest point's mark with its sag's
// grade point mark, then the other curves' grade point marks; and the
// boxes (left, bottom, right, top) their circles and texts cover.
struct SegmentMarkLayout {
    std::vector<GradeMarkPlace> plain;
    bool lowestShown = false;
    LowestMarkLayout lowest;
    std::vector<std::pair<const SQXSjBg*, GradeMarkPlace>> curves;
    std::vector<std::array<double, 4>> covers;
};
SegmentMarkLayout LayOutSegmentMarks(const CZdmDraw& job, const std::vector<double>& stakes,
                                     const AcGePoint3d& origin, double rulerBase, const SegmentLines& lines);
// The lowest point's mark: the grade point mark, a triangle under it and
// "最低点", on "纵断_标注", laid out by LayOutLowestMark.
bool DrawLowestPoint(CZdmDraw& job, const std::vector<double>& stakes, double rulerBase,
                     const AcGePoint3d& origin, const SegmentLines& lines);
// A small circle at the point, a leader 45° from it and then 10 units (and
// the place's `extra` more) along, and the elevation over its last 10 units
// (under them for a leader running down); circle and leader on the layer in
// the colour (1 to 255; another value leaves the colour).
bool DrawGradePointMark(CZdmDraw& job, const AcGePoint3d& point, double elevation, const wchar_t* layer,
                        unsigned short colour, const GradeMarkPlace& place = {});
// How high a mark leaning up reaches above its point (its elevation's top).
double GradePointMarkHeight(const CZdmDraw& job);
// The highest y the mark of the point reaches in its place (its circle's
// top for a mark leaning down).
double GradePointMarkTop(const CZdmDraw& job, const AcGePoint3d& point, const GradeMarkPlace& place);

} // namespace gradeworks

#pragma GCC visibility pop
