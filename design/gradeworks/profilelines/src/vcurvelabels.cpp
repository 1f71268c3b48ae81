// The vertical curve labels of a segment and the tangents' clipping.
#include "gradeworks/profilelines/vcurvelabels.h"

#include "gradeworks/profilelines/designline.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "drafting/layerinfo.h"

#include "db/dbents.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gradeworks {
namespace {

// Metres of chainage and elevation, and the grade change of a crest.
constexpr double kCurveClipReach = 0.001;
// A half of a curve shorter than kShortHalf is drawn kShortHalfShown long,
// so that its bracket keeps a side.
constexpr double kShortHalf = 0.00001;
constexpr double kShortHalfShown = 0.001;
// Paper units (times k) of the bracket and its lines.
constexpr double kTick = 3;
constexpr double kDrop = 20;
constexpr double kVertexLabelsAt = 10;
constexpr double kCurveTextGap = 0.5;
// The end lines in ticks from the bracket: from 1.5 to 1.5 + 20/3, labels
// at their middle.
constexpr double kEndLineFrom = 1.5;
constexpr double kEndLineLength = 20.0 / 3;
// Paper units (times k) the bracket's drop line and labels keep above the
// lines under the curve, and the bracket's texts below the ruler's top.
constexpr double kAboveLines = 2;
constexpr double kBelowTop = 0.5;
// Metres of chainage between the points at which the design line under a
// curve is looked at.
constexpr double kLookStep = 1;

void AddCurveLine(CZdmDraw& job, const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = nullptr) {
    AcArray<AcDbEntity*> entities;
    entities.append(new AcDbLine(from, to));
    AcDbObjectIdArray ids;
    DL::AddToModelSpace(entities, ids);
    if (ids.length() == 0 || ids[0].isNull()) return;
    AcDbObjectId id = ids[0];
    if (layer != nullptr) DL::SetToLayer(id, layer, 0);
    job.TagEntity(id, kTagDesignLine);
}

AcDbObjectId AddCurveText(CZdmDraw& job, const CString& text, const AcGePoint3d& at, double rotation,
                          DL::Justify justify) {
    const AcDbObjectId id = DL::Text(text.GetString(), at, job.m_dTextHeight, justify, rotation);
    job.TagEntity(id, kTagDesignLine);
    return id;
}

// Moves a flat centred text along x into [left, right] (as the sheets' fonts
// draw it), where it is no wider.
void KeepTextBetween(AcDbObjectId id, double left, double right) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk || text == nullptr) return;
    const double width = DL::SheetTextWidth(text->textStringConst(), text->height(), text->widthFactor());
    AcGePoint3d at = text->alignmentPoint();
    if (width <= right - left) {
        at.x = std::clamp(at.x, left + width / 2, right - width / 2);
        text->setPosition(at);
        text->setAlignmentPoint(at);
    }
    text->close();
}

CString CurveElevation(const CZdmDraw& job, double elevation) {
    CString text;
    text.Format(L"%.*f", job.m_nDimPrec, elevation);
    return text;
}

// The tangent's elevation at `at` between the vertex and its neighbour; the
// vertex's own when the neighbour stands on it.
double TangentElevation(double at, double vertex, double z, double neighbour, double zn, double eps) {
    if (std::abs(vertex - neighbour) <= eps) return z;
    return z + (zn - z) * (at - vertex) / (neighbour - vertex);
}

// The highest elevation of what the segment draws over [a, b] (a <= b):
// the design line with its curves, the tangents extended to the vertex
// (`vertex` when the vertex is on the segment) and the ground line through
// its points.
double HighestUnder(const CZdmDraw& job, double a, double b, const SQXSjBg& row, bool vertex, double eps) {
    double high = -std::numeric_limits<double>::infinity();
    const auto design = [&](double s) {
        double z = 0;
        if (job.m_DesignFile.ZdmCalSjElev(s, z, true)) high = std::max(high, z);
    };
    const int steps = static_cast<int>(std::ceil((b - a) / kLookStep));
    for (int i = 0; i <= steps; ++i)
        design(std::min(b, a + i * kLookStep));
    // The tangents are straight: their highest points are at the ends and
    // the vertex.
    for (double s : {a, b}) {
        const bool before = s <= row.dStake;
        high = std::max(high, TangentElevation(s, row.dStake, row.dElev, before ? row.dPrevStake : row.dNextStake,
                                               before ? row.dPrevElev : row.dNextElev, eps));
    }
    if (vertex) high = std::max(high, row.dElev);
    if (!job.m_strGroundPath.IsEmpty()) {
        const auto ground = [&](double s) {
            double z = 0;
            if (job.m_GroundFile.ZdmCalZrElev(s, z)) high = std::max(high, z);
        };
        ground(a);
        ground(b);
        // The ground's points strictly between the stakes (none at one stake).
        const ZDM::CBgzDataArray& points = job.m_GroundFile.groundPoints;
        for (int i = 0; b > a && i < points.GetSize(); ++i) {
            if (!(points[i].stake > a && points[i].stake < b)) continue;
            high = std::max(high, points[i].elevation);
            if (points[i].hasElevation2) high = std::max(high, points[i].elevation2);
        }
    }
    return high;
}

// How far a sag's elements stand over its bracket besides their gap: over
// a tick that stands under them, between `textLeft` and `textRight` (a
// bracket shorter than its elements), and over that end's line too where
// the ends are labelled and it is drawn (`startShown`, `endShown`); a
// crest's ticks point down, away from them. Paper units.
double ElementsLift(const CZdmDraw& job, const SQXSjBg& row, double textLeft, double textRight,
                    double tickLeft, bool startShown, double tickRight, bool endShown) {
    const double k = job.m_dScale;
    if (row.dGradeDiff > kCrestGradeChange) return 0;
    const double gap = kCurveTextGap * k;
    const bool ends = job.m_Set.m_bLabelCurveEnds != 0;
    double lift = 0;
    for (const auto& [x, shown] : {std::pair{tickLeft, startShown}, std::pair{tickRight, endShown}}) {
        if (!(x > textLeft - gap && x < textRight + gap)) continue;
        lift = std::max(lift, ends && shown ? (kEndLineFrom + kEndLineLength) * kTick * k : kTick * k);
    }
    return lift;
}

// How far the bracket stands above what is under it (its drop line, and a
// crest's end lines when the ends are labelled, and the gap over the lines)
// and how far its texts reach over it (the elements, `lift` over their gap
// (ElementsLift), and a sag's end lines, and the gap under the ruler's top);
// paper units.
struct BracketRoom {
    double below, above;
};

BracketRoom RoomOfBracket(const CZdmDraw& job, const SQXSjBg& row, double lift) {
    const double k = job.m_dScale;
    const bool crest = row.dGradeDiff > kCrestGradeChange;
    const bool ends = job.m_Set.m_bLabelCurveEnds != 0;
    const double endLines = (kEndLineFrom + kEndLineLength) * kTick * k;
    return {std::max(kDrop * k, ends && crest ? endLines : 0.0) + kAboveLines * k,
            std::max(lift + kCurveTextGap * k + job.m_dTextHeight, ends && !crest ? endLines : 0.0) +
                kBelowTop * k};
}

// The curve's elements as written over its bracket.
CString ElementsText(const CZdmDraw& job, const SQXSjBg& row) {
    return L"R=" + DL::TrimRight0(CurveElevation(job, row.dRadius)) + L" T=" +
           DL::TrimRight0(CurveElevation(job, std::abs(row.dTangent))) + L" E=" +
           DL::TrimRight0(CurveElevation(job, std::abs(row.dExternal)));
}

} // namespace

void ClipSegmentToSheet(const AcGePoint3d& a, const AcGePoint3d& b, double xMin, double xMax,
                        std::vector<AcGePoint3d>& points) {
    AcGePoint3d p = a;
    AcGePoint3d q = b;
    if (q.x + kCurveClipReach < p.x) std::swap(p, q);
    if (xMax + kCurveClipReach < p.x || xMin + kCurveClipReach > q.x) return;
    const auto at = [&](double x) {
        const double t = (x - p.x) / (q.x - p.x);
        return AcGePoint3d(x, p.y + (q.y - p.y) * t, 0);
    };
    const bool vertical = std::abs(q.x - p.x) <= kCurveClipReach;
    const AcGePoint3d left = !vertical && xMin + kCurveClipReach > p.x ? at(xMin) : p;
    const AcGePoint3d right = !vertical && xMax + kCurveClipReach < q.x ? at(xMax) : q;
    points.push_back(left);
    points.push_back(right);
}

std::vector<std::pair<AcGePoint3d, AcGePoint3d>> CurveTangents(const CZdmDraw& job, const SQXSjBg& row,
                                                               const std::vector<double>& stakes,
                                                               const AcGePoint3d& origin, double rulerBase) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> tangents;
    if (!row.bHasCurve || stakes.size() < 2) return tangents;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    if (row.dCurveEnd - eps < s0 || row.dCurveStart + eps > sn) return tangents;
    const auto place = [&](double s, double z) {
        return origin + AcGeVector3d((s - s0) * job.m_dHFactor, (z - rulerBase) * job.m_dVFactor, 0);
    };
    const double v = row.dStake;
    const double z = row.dElev;
    const AcGePoint3d pv = place(v, z);
    const AcGePoint3d ps =
        place(row.dCurveStart, TangentElevation(row.dCurveStart, v, z, row.dPrevStake, row.dPrevElev, eps));
    const AcGePoint3d pe =
        place(row.dCurveEnd, TangentElevation(row.dCurveEnd, v, z, row.dNextStake, row.dNextElev, eps));
    const double xLeft = origin.x;
    const double xRight = origin.x + (sn - s0) * job.m_dHFactor;
    for (const auto& [from, to] : {std::pair{ps, pv}, std::pair{pv, pe}}) {
        std::vector<AcGePoint3d> cut;
        ClipSegmentToSheet(from, to, xLeft, xRight, cut);
        if (cut.size() == 2) tangents.emplace_back(cut[0], cut[1]);
    }
    return tangents;
}

double CurveLabelsReach(const CZdmDraw& job, double stake) {
    double reach = -std::numeric_limits<double>::infinity();
    const double eps = DL::GetDoublePrec(-1);
    if (!(job.m_dVFactor > 0)) return reach;
    for (const SQXSjBg& row : job.m_arrGradePoints) {
        if (!row.bHasCurve || stake < row.dCurveStart - eps || stake > row.dCurveEnd + eps) continue;
        // As DrawVerticalCurveLabels stands them over a segment that holds
        // the stake: the bracket over the lines there (the grade point's mark
        // over the tangent, as at its point), the elements over the bracket.
        const bool before = stake <= row.dStake;
        const double tangent =
            TangentElevation(stake, row.dStake, row.dElev, before ? row.dPrevStake : row.dNextStake,
                             before ? row.dPrevElev : row.dNextElev, eps);
        const double under = std::max(HighestUnder(job, stake, stake, row, false, eps),
                                      tangent + GradePointMarkHeight(job) / job.m_dVFactor);
        // The elements centred over the grade point, the ticks at the curve's
        // ends.
        const double width = DL::SheetTextWidth(ElementsText(job, row).GetString(), job.m_dTextHeight);
        const double lift =
            ElementsLift(job, row, -width / 2, width / 2, (row.dCurveStart - row.dStake) * job.m_dHFactor,
                         true, (row.dCurveEnd - row.dStake) * job.m_dHFactor, true);
        const BracketRoom room = RoomOfBracket(job, row, lift);
        reach = std::max(reach, under + (room.below + room.above) / job.m_dVFactor);
    }
    return reach;
}

int DrawVerticalCurveLabels(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                            double rulerBase) {
    layerInfo(kGradeChangeLayer).SetCurLayer();
    if (stakes.size() < 2) return 0;
    const double k = job.m_dScale;
    const double kx = job.m_dHFactor;
    const double ky = job.m_dVFactor;
    const double s0 = stakes.front();
    const double sn = stakes.back();
    const double labelHeight = job.RulerHeight();
    const double xLeft = origin.x;
    const double xRight = origin.x + (sn - s0) * kx;
    const double eps = DL::GetDoublePrec(-1);
    const double gap = kCurveTextGap * k;
    const auto place = [&](double s, double z) {
        return origin + AcGeVector3d((s - s0) * kx, (z - rulerBase) * ky, 0);
    };
    const SegmentLines lines = LinesOfSegment(job, stakes, origin, rulerBase);
    const SegmentMarkLayout marks = LayOutSegmentMarks(job, stakes, origin, rulerBase, lines);
    for (const SQXSjBg& row : job.m_arrGradePoints) {
        if (!row.bHasCurve) continue;
        double vs = row.dCurveStart;
        double ve = row.dCurveEnd;
        double v = row.dStake;
        if (ve - eps < s0 || vs + eps > sn) continue;
        const double z = row.dElev;
        const double zs = TangentElevation(vs, v, z, row.dPrevStake, row.dPrevElev, eps);
        const double ze = TangentElevation(ve, v, z, row.dNextStake, row.dNextElev, eps);
        const AcGePoint3d pv = place(v, z);
        bool startShown = true;
        bool vertexShown = true;
        bool endShown = true;
        if (s0 + eps > vs) {
            vs = s0;
            startShown = false;
        }
        if (s0 + eps > v) {
            v = s0;
            vertexShown = false;
        }
        if (sn + eps < v) {
            v = sn;
            vertexShown = false;
        }
        if (sn + eps < ve) {
            ve = sn;
            endShown = false;
        }
        // The bracket stands in the ruler's height above what the segment
        // draws under its labels (the curve, and its elements where they
        // are wider): its drop line, labels and marks clear of the lines and
        // of every mark there wherever its elevation stands, its texts under
        // the ruler's top (the segment's ruler is tall enough for them:
        // CurveLabelsReach; where it is not, under its top all the same, and
        // said on the command line).
        const bool crest = row.dGradeDiff > kCrestGradeChange;
        GradeMarkPlace mark;
        for (const auto& [curve, place] : marks.curves)
            if (curve == &row) mark = place;
        const CString elements = ElementsText(job, row);
        const double x = origin.x + (v - s0) * kx;
        double before = v - vs;
        double after = ve - v;
        if (std::abs(before) < kShortHalf) before = kShortHalfShown;
        if (std::abs(after) < kShortHalf) after = kShortHalfShown;
        double from = x - before * kx;
        double to = x + after * kx;
        // The elements over a sag's ticks where they stand over them.
        double lift = 0;
        if (vertexShown) {
            const double width = DL::SheetTextWidth(elements.GetString(), job.m_dTextHeight);
            const double centre = width <= xRight - xLeft ? std::clamp(x, xLeft + width / 2, xRight - width / 2) : x;
            lift = ElementsLift(job, row, centre - width / 2, centre + width / 2, from, startShown, to,
                                endShown);
            from = std::min(from, centre - width / 2);
            to = std::max(to, centre + width / 2);
        }
        const auto [below, above] = RoomOfBracket(job, row, lift);
        double lowest = origin.y + (HighestUnder(job, std::max(s0, s0 + (from - origin.x) / kx),
                                                 std::min(sn, s0 + (to - origin.x) / kx), row, vertexShown, eps) -
                                    rulerBase) * ky;
        if (vertexShown) lowest = std::max(lowest, GradePointMarkTop(job, pv, mark));
        for (const auto& cover : marks.covers)
            if (cover[0] < to && cover[2] > from) lowest = std::max(lowest, cover[3]);
        const double highest = origin.y + labelHeight * ky - above;
        const double bracketY = std::min(lowest + below, highest);
        // A crest's labels held under the ruler's top over its grade point:
        // the designer is told the ruler is too short for them.
        if (crest && vertexShown && lowest + below > highest + road::kSamePoint)
            job.ReportCurveLabelsWithoutRoom(row.dStake);
        const AcGePoint3d top(x, bracketY, 0);
        const AcGePoint3d left = top - AcGeVector3d(before * kx, 0, 0);
        const AcGePoint3d right = top + AcGeVector3d(after * kx, 0, 0);
        const AcGeVector3d tick(0, crest ? -kTick * k : kTick * k, 0);
        const auto endLabel = [&](const AcGePoint3d& at, double stake, double elevation) {
            const AcGePoint3d from = at + tick * kEndLineFrom;
            AddCurveLine(job, from, from + tick * kEndLineLength);
            const AcGePoint3d middle = from + tick * (kEndLineLength / 2);
            AddCurveText(job, job.StakeLabel(stake), middle - AcGeVector3d(gap, 0, 0), ge::kPi / 2, DL::kBottomCenter);
            AddCurveText(job, DL::TrimRight0(CurveElevation(job, elevation)), middle + AcGeVector3d(gap, 0, 0),
                         ge::kPi / 2, DL::kTopCenter);
        };
        if (job.m_Set.m_bLabelCurveEnds && startShown) endLabel(left, vs, zs);
        if (job.m_Set.m_bLabelCurveEnds && endShown) endLabel(right, ve, ze);
        AddCurveLine(job, left, right);
        AddCurveLine(job, left, left + tick);
        AddCurveLine(job, right, right + tick);
        if (vertexShown) {
            AddCurveLine(job, top, top - AcGeVector3d(0, kDrop * k, 0));
            // Over the bracket, within the segment.
            KeepTextBetween(
                AddCurveText(job, elements, top + AcGeVector3d(0, lift + gap, 0), 0, DL::kBottomCenter),
                xLeft, xRight);
            const AcGePoint3d labels = top - AcGeVector3d(0, kVertexLabelsAt * k, 0);
            AddCurveText(job, job.StakeLabel(v), labels - AcGeVector3d(gap, 0, 0), ge::kPi / 2, DL::kBottomCenter);
            AddCurveText(job, CurveElevation(job, z), labels + AcGeVector3d(gap, 0, 0), ge::kPi / 2, DL::kTopCenter);
        }
        for (const auto& [from, to] : CurveTangents(job, row, stakes, origin, rulerBase))
            AddCurveLine(job, from, to, kTangentLayer);
        // Its elevation clear of the lines and, beside the lowest point of a
        // sag, of the lowest point's mark.
        if (vertexShown) DrawGradePointMark(job, pv, z, kGradeChangeLayer, 65535, mark);
    }
    return 1;
}

} // namespace gradeworks
