// The design line of a segment with its grade change marks, the lowest
// point and the additional design lines.
#include "gradeworks/profilelines/designline.h"

#include "gradeworks/profilelines/gradenotes.h"
#include "gradeworks/profilelines/vcurvelabels.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/layerinfo.h"
#include "makerlibs/corelib.h"

#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gradeworks {
namespace {

// Metres between the extra vertices inside a vertical curve.
constexpr double kCurveVertexStep = 2;
// Paper units (times k) of the grade change mark.
constexpr double kChangeCircleRadius = 2;
constexpr double kChangeLeader = 4;
constexpr double kChangeTextAt = 5;
constexpr double kChangeUnderlineGap = 6;
constexpr unsigned short kChangeColour = 6;
// Paper units of the grade point mark and the lowest point's triangle.
constexpr double kMarkCircleRadius = 1;
constexpr double kMarkLeader = 3;
constexpr double kMarkLength = 10;
constexpr double kMarkTextGap = 0.5;
constexpr double kLowestTriangle = 3;
constexpr double kLowestText = 4;
constexpr unsigned short kLowestTriangleColour = 5;
constexpr unsigned short kLowestMarkColour = 1;

// An entity of the sheet added, put on the layer with the colour, tagged.
void AddDesignEntity(CZdmDraw& job, AcDbEntity* entity, const wchar_t* layer, unsigned short colour) {
    AcArray<AcDbEntity*> entities;
    entities.append(entity);
    AcDbObjectIdArray ids;
    DL::AddToModelSpace(entities, ids);
    if (ids.length() == 0 || ids[0].isNull()) return;
    AcDbObjectId id = ids[0];
    if (layer != nullptr) DL::SetToLayer(id, layer, colour);
    job.TagEntity(id, kTagDesignLine);
}

void TagText(CZdmDraw& job, AcDbObjectId text, const wchar_t* layer, unsigned short colour) {
    if (text.isNull()) return;
    if (layer != nullptr) DL::SetToLayer(text, layer, colour);
    job.TagEntity(text, kTagDesignLine);
}

CString ElevationText(const CZdmDraw& job, double elevation) {
    CString text;
    text.Format(L"%.*f", job.m_nDimPrec, elevation);
    return text;
}

// The entries of the curves' stakes and the rows without a curve inside
// (s0, sn) of one design file's rows.
void AppendGradeRows(const std::vector<SQXSjBg>& rows, const ZDM::CZdmSjgFile& design, double s0, double sn,
                     double eps, bool plainOpen, std::vector<ZDM::CBgsData>& list) {
    const auto inside = [&](double s) { return s > s0 + eps && s < sn - eps; };
    const auto add = [&](double s) {
        double z = 0;
        if (!design.ZdmCalSjElev(s, z, false)) z = 0;
        list.emplace_back(s, z, 0);
    };
    for (const SQXSjBg& row : rows) {
        if (row.bHasCurve) {
            for (double s : {row.dStake, row.dCurveStart, row.dCurveEnd})
                if (inside(s)) add(s);
            for (double s = row.dStake - kCurveVertexStep; s > row.dCurveStart + eps; s -= kCurveVertexStep)
                if (inside(s)) add(s);
            for (double s = row.dStake + kCurveVertexStep; s < row.dCurveEnd - eps; s += kCurveVertexStep)
                if (inside(s)) add(s);
        } else if (plainOpen ? (row.dStake > s0 - eps && row.dStake < sn + eps) : inside(row.dStake)) {
            list.emplace_back(row.dStake, row.dElev, 0);
        }
    }
}

// The end entries at a segment end: none, one or two grade points there;
// false for more.
bool AppendEnd(const ZDM::CZdmSjgFile& design, double stake, double eps, std::vector<ZDM::CBgsData>& list) {
    int count = 0;
    int last = -1;
    for (int i = 0; i < design.gradePoints.GetSize(); ++i) {
        if (std::abs(design.gradePoints[i].stake - stake) <= eps) {
            ++count;
            last = i;
        }
    }
    if (count > 2) return false;
    if (count == 0) {
        double z = 0;
        if (!design.ZdmCalSjElev(stake, z, false)) z = 0;
        list.emplace_back(stake, z, 0);
        return true;
    }
    if (count == 2) list.emplace_back(stake, design.gradePoints[last - 1].elevation, 0);
    list.emplace_back(stake, design.gradePoints[last].elevation, 0);
    return true;
}

AcGePoint3d LineVertex(const CZdmDraw& job, const ZDM::CZdmSjgFile& design, const ZDM::CBgsData& entry,
                       const AcGePoint3d& origin, double s0, double rulerBase) {
    return origin + AcGeVector3d((entry.stake - s0) * job.m_dHFactor,
                                 (entry.elevation + design.ZdmCalDeltaY(entry.stake) - rulerBase) * job.m_dVFactor, 0);
}

// A box (left, bottom, right, top) of a mark's part.
struct MarkBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

MarkBox BoxAround(const AcGePoint3d& a, const AcGePoint3d& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool BoxesMeet(const MarkBox& a, const MarkBox& b, double clear) {
    return a.x0 < b.x1 + clear && b.x0 < a.x1 + clear && a.y0 < b.y1 + clear && b.y0 < a.y1 + clear;
}

// Whether a piece of the lines runs through the box grown by `clear`.
bool MeetsLines(const MarkBox& box, const SegmentLines& lines, double clear) {
    const MarkBox grown{box.x0 - clear, box.y0 - clear, box.x1 + clear, box.y1 + clear};
    const AcGePoint2d corners[4] = {
        {grown.x0, grown.y0}, {grown.x1, grown.y0}, {grown.x1, grown.y1}, {grown.x0, grown.y1}};
    const auto inside = [&](const AcGePoint3d& p) {
        return p.x >= grown.x0 && p.x <= grown.x1 && p.y >= grown.y0 && p.y <= grown.y1;
    };
    for (const auto& [a, b] : lines.pieces) {
        if (!BoxesMeet(BoxAround(a, b), grown, 0)) continue;
        if (inside(a) || inside(b)) return true;
        for (int i = 0; i < 4; ++i) {
            AcGePoint2d at;
            if (ge::intersectSegments(ge::to2d(a), ge::to2d(b), corners[i], corners[(i + 1) % 4],
                                      AcGeContext::gTol, at))
                return true;
        }
    }
    return false;
}

// Whether an axis of either of two convex quadrilaterals (a piece of line
// given as a, b, b, a) separates them.
bool QuadsApart(const AcGePoint2d* p, const AcGePoint2d* q) {
    for (const AcGePoint2d* polygon : {p, q})
        for (int i = 0; i < 4; ++i) {
            const AcGeVector2d edge = polygon[(i + 1) % 4] - polygon[i];
            const AcGeVector2d axis(-edge.y, edge.x);
            if (axis.isZeroLength()) continue;
            double p0 = 0, p1 = 0, q0 = 0, q1 = 0;
            for (int j = 0; j < 4; ++j) {
                const double a = axis.dotProduct(p[j].asVector());
                const double b = axis.dotProduct(q[j].asVector());
                p0 = j == 0 ? a : std::min(p0, a);
                p1 = j == 0 ? a : std::max(p1, a);
                q0 = j == 0 ? b : std::min(q0, b);
                q1 = j == 0 ? b : std::max(q1, b);
            }
            if (p1 <= q0 || q1 <= p0) return true;
        }
    return false;
}

// Whether the box grown by `clear` meets a text (or symbol) of the lines':
// no axis of either separates them.
bool MeetsTexts(const MarkBox& box, const SegmentLines& lines, double clear) {
    const AcGePoint2d grown[4] = {{box.x0 - clear, box.y0 - clear},
                                  {box.x1 + clear, box.y0 - clear},
                                  {box.x1 + clear, box.y1 + clear},
                                  {box.x0 - clear, box.y1 + clear}};
    for (const auto& text : lines.texts)
        if (!QuadsApart(grown, text.data())) return true;
    return false;
}

// Whether the piece a–b runs through a text (or symbol) of the lines'.
bool CrossesTexts(const AcGePoint3d& a, const AcGePoint3d& b, const SegmentLines& lines) {
    const AcGePoint2d piece[4] = {ge::to2d(a), ge::to2d(b), ge::to2d(b), ge::to2d(a)};
    for (const auto& text : lines.texts)
        if (!QuadsApart(piece, text.data())) return true;
    return false;
}

// Whether the box (grown by `clear`) meets the lines or their texts, or
// leaves the segment's width.
bool MeetsLinesOrTexts(const MarkBox& box, const SegmentLines& lines, double clear) {
    return box.x0 < lines.left || box.x1 > lines.right || MeetsLines(box, lines, clear) ||
           MeetsTexts(box, lines, clear);
}

std::array<AcGePoint2d, 4> Corners(const MarkBox& box) {
    return {AcGePoint2d(box.x0, box.y0), AcGePoint2d(box.x1, box.y0), AcGePoint2d(box.x1, box.y1),
            AcGePoint2d(box.x0, box.y1)};
}

// Whether a piece of the lines crosses the segment a–b.
bool CrossesLines(const AcGePoint3d& a, const AcGePoint3d& b, const SegmentLines& lines) {
    for (const auto& [p, q] : lines.pieces) {
        AcGePoint2d at;
        if (BoxesMeet(BoxAround(p, q), BoxAround(a, b), 0) &&
            ge::intersectSegments(ge::to2d(a), ge::to2d(b), ge::to2d(p), ge::to2d(q), AcGeContext::gTol, at))
            return true;
    }
    return false;
}

// The ways a mark's leader runs from its point, in the order they are
// taken: up to the right, up to the left, down to the right, down to the
// left.
constexpr int kMarkWays[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// A grade change mark's parts for a way: its leader's knee, where its text
// stands (and its justification) and the end of its underline; the text's
// box as the sheets' fonts draw it.
struct ChangeMarkPlace {
    AcGePoint3d knee, textAt, underlineEnd;
    DL::Justify justify;
    MarkBox text;
};

// The place of the mark whose leader leans the way's `across` and `up`, its
// knee `rise` paper units farther out on both axes, its text and underline
// `extra` farther out along it.
ChangeMarkPlace PlaceChangeMark(const CZdmDraw& job, const AcGePoint3d& v, const CString& text,
                                const GradeMarkPlace& way) {
    const int across = way.across;
    const int up = way.up;
    const double extra = way.extra;
    const double rise = way.rise;
    const double k = job.m_dScale;
    double width = 0;
    if (!DL::GetTextWidth(text.GetString(), job.m_dTextHeight, width)) width = 0;
    const double shown = DL::SheetTextWidth(text.GetString(), job.m_dTextHeight);
    ChangeMarkPlace place;
    place.knee = v + AcGeVector3d(across * (kChangeLeader + rise) * k, up * (kChangeLeader + rise) * k, 0);
    place.textAt = v + AcGeVector3d(across * (kChangeTextAt + rise + extra) * k, up * (kChangeTextAt + rise) * k, 0);
    place.underlineEnd =
        AcGePoint3d(v.x + across * ((kChangeUnderlineGap + rise + extra) * k + width), place.knee.y, 0);
    place.justify = up > 0 ? (across > 0 ? DL::kBottomLeft : DL::kBottomRight)
                           : (across > 0 ? DL::kTopLeft : DL::kTopRight);
    const AcGePoint3d far(place.textAt.x + across * shown, place.textAt.y + up * job.m_dTextHeight, 0);
    place.text = BoxAround(place.textAt, far);
    return place;
}

// Whether the stake is one of an inner grade point without a curve.
bool IsPlainGradeStake(const CZdmDraw& job, double stake) {
    return std::any_of(job.m_arrPlainGradeStakes.begin(), job.m_arrPlainGradeStakes.end(),
                       [&](double plain) { return KV::IsDoubleEQ(stake, plain); });
}

// The grade change mark at the vertex in its place (LayOutSegmentMarks).
void DrawGradeChangeMark(CZdmDraw& job, const AcGePoint3d& v, double elevation, const GradeMarkPlace& way) {
    const double k = job.m_dScale;
    const CString text = ElevationText(job, elevation);
    const ChangeMarkPlace place = PlaceChangeMark(job, v, text, way);
    AddDesignEntity(job, new AcDbCircle(v, AcGeVector3d::kZAxis, kChangeCircleRadius * k), kGradeChangeLayer,
                    kChangeColour);
    AddDesignEntity(job, new AcDbLine(v, place.knee), kGradeChangeLayer, kChangeColour);
    TagText(job, DL::Text(text.GetString(), place.textAt, job.m_dTextHeight, place.justify, 0),
            kGradeChangeLayer, kChangeColour);
    AddDesignEntity(job, new AcDbLine(place.knee, place.underlineEnd), kGradeChangeLayer, kChangeColour);
}

void DrawAdditionalLine(CZdmDraw& job, const CString& path, const std::vector<double>& stakes,
                        const AcGePoint3d& origin, double rulerBase, double width) {
    if (!corelib::FileExists(path)) return;
    ZDM::CZdmSjgFile design;
    std::vector<SQXSjBg> rows;
    if (!design.Read(path, &job.m_BrokenChain) || !job.BuildGradePointTable(design, rows)) {
        DebugPrintf(L"\n读取设计标高文件出错");
        return;
    }
    if (rows.size() < 2) return;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    const auto z = [&](double s) {
        double e = 0;
        if (!design.ZdmCalSjElev(s, e, false)) e = 0;
        return e;
    };
    std::vector<ZDM::CBgsData> list;
    if (s0 + eps > rows.front().dStake) list.emplace_back(s0, z(s0), 0);
    if (sn + eps < rows.back().dStake) list.emplace_back(sn, z(sn), 0);
    AppendGradeRows(rows, design, s0, sn, eps, true, list);
    SortGradePoints(list);
    std::vector<AcGePoint3d> vertices;
    for (const ZDM::CBgsData& entry : list)
        vertices.push_back(LineVertex(job, design, entry, origin, s0, rulerBase));
    AcDbObjectId id;
    if (job.AddWidthPolyline(vertices, width, id)) job.TagEntity(id, kTagDesignLine);
}

} // namespace

void SortGradePoints(std::vector<ZDM::CBgsData>& points) {
    std::sort(points.begin(), points.end(),
              [](const ZDM::CBgsData& a, const ZDM::CBgsData& b) { return a.stake < b.stake; });
}

double LayerLineWidth(const wchar_t* layer) {
    CString linetype;
    int colour = 0;
    double weight = 0;
    return DL::FindLayer(layer, linetype, colour, weight) == 1 ? weight : 0;
}

namespace {

// The design line's entries (stake, grade-line elevation) and its vertices
// on the sheet; false with more than two grade points at an end.
bool DesignLineVertices(const CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                        double rulerBase, std::vector<ZDM::CBgsData>& list,
                        std::vector<AcGePoint3d>& vertices) {
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    if (!AppendEnd(job.m_DesignFile, s0, eps, list) || !AppendEnd(job.m_DesignFile, sn, eps, list)) return false;
    AppendGradeRows(job.m_arrGradePoints, job.m_DesignFile, s0, sn, eps, false, list);
    SortGradePoints(list);
    for (const ZDM::CBgsData& entry : list)
        vertices.push_back(LineVertex(job, job.m_DesignFile, entry, origin, s0, rulerBase));
    return true;
}

} // namespace

namespace {

// The design line with its curves, the curves' tangents and the ground line
// of the segment, and its width.
void AddSegmentPieces(const CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                      double rulerBase, SegmentLines& lines) {
    lines.left = origin.x;
    lines.right = origin.x + (stakes.back() - stakes.front()) * job.m_dHFactor;
    const auto add = [&](const std::vector<AcGePoint3d>& points) {
        for (size_t i = 1; i < points.size(); ++i)
            lines.pieces.emplace_back(points[i - 1], points[i]);
    };
    std::vector<ZDM::CBgsData> list;
    std::vector<AcGePoint3d> design;
    if (!job.m_strDesignPath.IsEmpty() && DesignLineVertices(job, stakes, origin, rulerBase, list, design))
        add(design);
    for (const SQXSjBg& row : job.m_arrGradePoints)
        if (row.bHasCurve)
            for (const auto& piece : CurveTangents(job, row, stakes, origin, rulerBase))
                lines.pieces.push_back(piece);
    if (!job.m_strGroundPath.IsEmpty()) {
        ZDM::CBgzData first, last;
        job.m_GroundFile.ZdmCalZrElev(stakes.front(), first);
        job.m_GroundFile.ZdmCalZrElev(stakes.back(), last);
        add(job.GroundLineVertices(stakes, origin, rulerBase, first, last));
    }
}

// Whether the vertex of the row's curve is shown on the segment [s0, sn]
// (its labels and mark drawn there).
bool VertexShown(const SQXSjBg& row, double s0, double sn, double eps) {
    return row.bHasCurve && row.dCurveEnd - eps >= s0 && row.dCurveStart + eps <= sn && !(s0 + eps > row.dStake) &&
           !(sn + eps < row.dStake);
}

std::array<AcGePoint2d, 4> Square(const AcGePoint3d& at, double half) {
    return {AcGePoint2d(at.x - half, at.y - half), AcGePoint2d(at.x + half, at.y - half),
            AcGePoint2d(at.x + half, at.y + half), AcGePoint2d(at.x - half, at.y + half)};
}

// Paper units the column over a curve's grade point reaches up: far past
// its bracket.
constexpr double kColumnReach = 1000;

} // namespace

SegmentLines LinesOfSegment(const CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                            double rulerBase) {
    SegmentLines lines;
    if (stakes.size() < 2) return lines;
    AddSegmentPieces(job, stakes, origin, rulerBase, lines);
    if (!job.m_strDesignPath.IsEmpty()) {
        for (const auto& box : GradeLabelsCover(job, stakes, origin, rulerBase))
            lines.texts.push_back(box);
    }
    return lines;
}

SegmentLines PiecesOfSegment(const CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                             double rulerBase) {
    SegmentLines lines;
    if (stakes.size() < 2) return lines;
    AddSegmentPieces(job, stakes, origin, rulerBase, lines);
    if (job.m_strDesignPath.IsEmpty()) return lines;
    const double k = job.m_dScale;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    const auto place = [&](double s, double z) {
        return origin + AcGeVector3d((s - s0) * job.m_dHFactor, (z - rulerBase) * job.m_dVFactor, 0);
    };
    // The grade change marks' circles.
    std::vector<ZDM::CBgsData> list;
    std::vector<AcGePoint3d> vertices;
    if (DesignLineVertices(job, stakes, origin, rulerBase, list, vertices))
        for (size_t i = 0; i < list.size(); ++i)
            if (IsPlainGradeStake(job, list[i].stake))
                lines.texts.push_back(Square(vertices[i], kChangeCircleRadius * k));
    // Over each curve's grade point its drop line with its stake and
    // elevation beside it, and a crest's end lines where its ends are
    // labelled: columns as wide as the upright labels.
    const double half = kMarkTextGap * k + job.m_dTextHeight;
    const auto column = [&](const AcGePoint3d& foot) {
        lines.texts.push_back({AcGePoint2d(foot.x - half, foot.y), AcGePoint2d(foot.x + half, foot.y),
                               AcGePoint2d(foot.x + half, foot.y + kColumnReach * k),
                               AcGePoint2d(foot.x - half, foot.y + kColumnReach * k)});
    };
    for (const SQXSjBg& row : job.m_arrGradePoints) {
        if (!row.bHasCurve || row.dCurveEnd - eps < s0 || row.dCurveStart + eps > sn) continue;
        if (VertexShown(row, s0, sn, eps)) {
            const AcGePoint3d pv = place(row.dStake, row.dElev);
            lines.texts.push_back(Square(pv, kMarkCircleRadius * k));
            column(pv);
        }
        if (job.m_Set.m_bLabelCurveEnds == 0 || !(row.dGradeDiff > kCrestGradeChange)) continue;
        const auto tangentAt = [&](double s, double neighbour, double zn) {
            if (std::abs(neighbour - row.dStake) <= eps) return row.dElev;
            return row.dElev + (zn - row.dElev) * (s - row.dStake) / (neighbour - row.dStake);
        };
        if (!(s0 + eps > row.dCurveStart))
            column(place(row.dCurveStart, tangentAt(row.dCurveStart, row.dPrevStake, row.dPrevElev)));
        if (!(sn + eps < row.dCurveEnd))
            column(place(row.dCurveEnd, tangentAt(row.dCurveEnd, row.dNextStake, row.dNextElev)));
    }
    // The lowest point's triangle.
    if (job.m_dLowestStake > s0 - road::kSameStake && job.m_dLowestStake < sn + road::kSameStake) {
        const AcGePoint3d low = place(job.m_dLowestStake, job.m_dLowestElev);
        const double t = kLowestTriangle * k;
        lines.texts.push_back({AcGePoint2d(low.x - t, low.y - t), AcGePoint2d(low.x + t, low.y - t),
                               AcGePoint2d(low.x + t, low.y), AcGePoint2d(low.x - t, low.y)});
    }
    return lines;
}

bool RectangleMeetsLines(const std::array<AcGePoint2d, 4>& corners, const SegmentLines& lines, double clear) {
    // Grown along its own sides.
    std::array<AcGePoint2d, 4> grown = corners;
    const AcGePoint2d middle = corners[0] + (corners[2] - corners[0]) / 2;
    for (const AcGeVector2d& side : {corners[1] - corners[0], corners[3] - corners[0]}) {
        if (side.isZeroLength()) continue;
        const AcGeVector2d unit = side.normal();
        for (AcGePoint2d& corner : grown)
            corner += unit * ((corner - middle).dotProduct(unit) < 0 ? -clear : clear);
    }
    double x0 = grown[0].x, y0 = grown[0].y, x1 = x0, y1 = y0;
    for (const AcGePoint2d& p : grown) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (x0 < lines.left || x1 > lines.right) return true;
    for (const auto& [a, b] : lines.pieces) {
        if (std::max(a.x, b.x) < x0 || std::min(a.x, b.x) > x1 || std::max(a.y, b.y) < y0 || std::min(a.y, b.y) > y1)
            continue;
        const AcGePoint2d piece[4] = {ge::to2d(a), ge::to2d(b), ge::to2d(b), ge::to2d(a)};
        if (!QuadsApart(grown.data(), piece)) return true;
    }
    for (const auto& text : lines.texts)
        if (!QuadsApart(grown.data(), text.data())) return true;
    return false;
}

namespace {

void DrawLowestMark(CZdmDraw& job, const std::vector<double>& stakes, double rulerBase, const AcGePoint3d& origin,
                    const LowestMarkLayout& layout);

} // namespace

bool DrawDesignLine(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                    double rulerBase, AcDbObjectId& line) {
    layerInfo(kDesignLineLayer).SetCurLayer();
    if (stakes.size() < 2 || job.m_strDesignPath.IsEmpty()) return false;
    std::vector<ZDM::CBgsData> list;
    std::vector<AcGePoint3d> vertices;
    if (!DesignLineVertices(job, stakes, origin, rulerBase, list, vertices)) return false;
    const SegmentLines lines = LinesOfSegment(job, stakes, origin, rulerBase);
    const SegmentMarkLayout marks = LayOutSegmentMarks(job, stakes, origin, rulerBase, lines);
    size_t plainAt = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const ZDM::CBgsData& entry = list[i];
        if (IsPlainGradeStake(job, entry.stake) && plainAt < marks.plain.size())
            DrawGradeChangeMark(job, vertices[i], entry.elevation, marks.plain[plainAt++]);
    }
    const double width = LayerLineWidth(kDesignLineLayer) * job.m_dScale;
    if (job.AddWidthPolyline(vertices, width, line)) job.TagEntity(line, kTagDesignLine);
    if (marks.lowestShown) DrawLowestMark(job, stakes, rulerBase, origin, marks.lowest);
    for (int i = 1; i < job.m_arrDesignFiles.GetSize(); ++i)
        DrawAdditionalLine(job, job.m_arrDesignFiles[i], stakes, origin, rulerBase, width);
    return true;
}

namespace {

// Paper units (times k) the grade point mark's leader may grow by, a unit a
// step, to take its elevation off the lines and past the lowest point's
// mark; and "最低点" may stand lower under its triangle, half a unit a step.
constexpr double kLeaderGrowthStep = 1;
constexpr int kLeaderGrowthSteps = 40;
constexpr double kNameDropStep = 0.5;
constexpr int kNameDropSteps = 40;
// Paper units a mark's knee may stand farther out along its 45° leader (on
// both axes), tried in turn where no place of its nearer knee is clear: over
// a line steeper on the sheet than its leader.
constexpr double kLeaderRises[] = {0, 3, 6, 10, 15, 20, 25, 30, 40};

// Where a grade point mark's parts stand: its leader's knee and end and the
// point its elevation stands on (the bottom centre over a leader running
// up, the top centre under one running down).
struct MarkPlace {
    AcGePoint3d knee, end, textAt;
};

MarkPlace PlaceMark(const CZdmDraw& job, const AcGePoint3d& point, const GradeMarkPlace& way) {
    const double k = job.m_dScale;
    const double leg = kMarkLeader * k / std::sqrt(2.0);
    MarkPlace place;
    place.knee = point + AcGeVector3d(way.across * (leg + way.rise * k), way.up * (leg + way.rise * k), 0);
    place.end = place.knee + AcGeVector3d(way.across * (kMarkLength + way.extra) * k, 0, 0);
    place.textAt = place.end - AcGeVector3d(way.across * kMarkLength * k / 2, -way.up * kMarkTextGap * k, 0);
    return place;
}

// The parts of a grade point mark: its circle, its two leader lines and,
// last, its elevation.
std::vector<MarkBox> MarkBoxes(const CZdmDraw& job, const AcGePoint3d& point, double elevation,
                               const GradeMarkPlace& way) {
    const double k = job.m_dScale;
    const MarkPlace place = PlaceMark(job, point, way);
    const double r = kMarkCircleRadius * k;
    const double width = DL::SheetTextWidth(ElevationText(job, elevation), job.m_dTextHeight);
    const double h = job.m_dTextHeight;
    return {{point.x - r, point.y - r, point.x + r, point.y + r},
            BoxAround(point, place.knee),
            BoxAround(place.knee, place.end),
            {place.textAt.x - width / 2, way.up > 0 ? place.textAt.y : place.textAt.y - h,
             place.textAt.x + width / 2, way.up > 0 ? place.textAt.y + h : place.textAt.y}};
}

// Whether the mark's elevation (the gap clear) or the run of its leader it
// stands on meets the lines or their texts.
bool MarkOnLines(const CZdmDraw& job, const AcGePoint3d& point, const GradeMarkPlace& way,
                 const std::vector<MarkBox>& boxes, const SegmentLines& lines) {
    const MarkPlace place = PlaceMark(job, point, way);
    return MeetsLinesOrTexts(boxes.back(), lines, kMarkTextGap * job.m_dScale) ||
           CrossesLines(place.knee, place.end, lines) || MeetsTexts(BoxAround(place.knee, place.end), lines, 0) ||
           CrossesTexts(point, place.knee, lines);
}

// The places a grade point mark is tried in, in order: each way of
// kMarkWays in turn, its leader growing.
std::vector<GradeMarkPlace> MarkCandidates() {
    std::vector<GradeMarkPlace> places;
    for (const auto& [across, up] : kMarkWays)
        for (int step = 0; step <= kLeaderGrowthSteps; ++step)
            places.push_back({across, up, step * kLeaderGrowthStep});
    return places;
}

// The places a lowest point's mark is tried in (its triangle and name under
// it): up to the right or the left, then each leader a unit longer.
std::vector<GradeMarkPlace> LowestCandidates() {
    std::vector<GradeMarkPlace> places;
    for (int step = 0; step <= kLeaderGrowthSteps; ++step)
        for (int across : {1, -1})
            places.push_back({across, 1, step * kLeaderGrowthStep});
    return places;
}

// The lowest point's mark: its grade point mark (none where it is not
// `numbered`), then its triangle and its name under it (`drop` lower,
// `shift` along); its elevation stays the first mark's last part (the
// triangle without one).
std::vector<MarkBox> LowestMarkBoxes(const CZdmDraw& job, const AcGePoint3d& low, const GradeMarkPlace& way,
                                     double drop, double shift = 0, bool numbered = true) {
    const double k = job.m_dScale;
    std::vector<MarkBox> boxes;
    if (numbered) boxes = MarkBoxes(job, low, job.m_dLowestElev, way);
    const double t = kLowestTriangle * k;
    boxes.insert(boxes.begin(), MarkBox{low.x - t, low.y - t, low.x + t, low.y});
    const double width = DL::SheetTextWidth(L"最低点", kLowestText * k);
    boxes.insert(boxes.begin(), MarkBox{low.x + shift - width / 2, low.y - 2 * kLowestText * k - drop,
                                        low.x + shift + width / 2, low.y - kLowestText * k - drop});
    return boxes;
}

// How far "最低点" stands along from under the point to stay inside the
// segment's width, the gap in.
double LowestNameShift(const CZdmDraw& job, const AcGePoint3d& low, const SegmentLines& lines) {
    const double half = DL::SheetTextWidth(L"最低点", kLowestText * job.m_dScale) / 2;
    const double clear = kMarkTextGap * job.m_dScale;
    if (low.x - half < lines.left + clear) return lines.left + clear - (low.x - half);
    if (low.x + half > lines.right - clear) return lines.right - clear - (low.x + half);
    return 0;
}

// How often a part of either mark meets the other's elevation (and the
// other's name, `named` for a lowest point's mark, whose name comes first).
int Crowding(const std::vector<MarkBox>& a, const std::vector<MarkBox>& b, double clear, bool aNamed = false,
             bool bNamed = false) {
    int n = 0;
    for (const MarkBox& part : a) {
        n += BoxesMeet(part, b.back(), clear);
        if (bNamed) n += BoxesMeet(part, b.front(), clear);
    }
    for (const MarkBox& part : b) {
        n += BoxesMeet(part, a.back(), clear);
        if (aNamed) n += BoxesMeet(part, a.front(), clear);
    }
    return n;
}

AcGePoint3d LowestPointAt(const CZdmDraw& job, double s0, double rulerBase, const AcGePoint3d& origin) {
    return origin + AcGeVector3d((job.m_dLowestStake - s0) * job.m_dHFactor,
                                 (job.m_dLowestElev - rulerBase) * job.m_dVFactor, 0);
}

AcGePoint3d GradePointAt(const CZdmDraw& job, const SQXSjBg& row, double s0, double rulerBase,
                         const AcGePoint3d& origin) {
    return origin +
           AcGeVector3d((row.dStake - s0) * job.m_dHFactor, (row.dElev - rulerBase) * job.m_dVFactor, 0);
}

// The first place of `places` for the mark of the point whose elevation and
// leader's run stand clear of the lines and which crowds no part of the
// lowest point's mark `lowest` (LowestMarkBoxes; none when empty); with
// none, the first that crowds it least, clear of the lines where one is.
GradeMarkPlace FirstClearPlace(const CZdmDraw& job, const AcGePoint3d& point, double elevation,
                               const std::vector<GradeMarkPlace>& places, const SegmentLines& lines,
                               const std::vector<MarkBox>& lowest) {
    const double clear = kMarkTextGap * job.m_dScale;
    int least = -1;
    GradeMarkPlace best = places.front();
    for (double rise : kLeaderRises)
        for (GradeMarkPlace place : places) {
            if (least == 0) return best;
            place.rise = rise;
            const std::vector<MarkBox> boxes = MarkBoxes(job, point, elevation, place);
            int cost = MarkOnLines(job, point, place, boxes, lines) ? 1 : 0;
            if (!lowest.empty()) cost += 2 * Crowding(lowest, boxes, clear, true);
            if (least < 0 || cost < least) {
                least = cost;
                best = place;
            }
        }
    return best;
}

} // namespace

GradeMarkPlace PlaceGradePointMark(const CZdmDraw& job, const AcGePoint3d& point, double elevation,
                                   const SegmentLines& lines) {
    return FirstClearPlace(job, point, elevation, MarkCandidates(), lines, {});
}

const SQXSjBg* SagOfLowestPoint(const CZdmDraw& job) {
    const double eps = DL::GetDoublePrec(-1);
    for (const SQXSjBg& row : job.m_arrGradePoints)
        if (row.bHasCurve && job.m_dLowestStake > row.dCurveStart - eps &&
            job.m_dLowestStake < row.dCurveEnd + eps)
            return &row;
    return nullptr;
}

LowestMarkLayout LayOutLowestMark(const CZdmDraw& job, const SQXSjBg* row, double s0, double rulerBase,
                                  const AcGePoint3d& origin, const SegmentLines& lines) {
    LowestMarkLayout layout;
    const double k = job.m_dScale;
    const double clear = kMarkTextGap * k;
    const AcGePoint3d low = LowestPointAt(job, s0, rulerBase, origin);
    // At a grade point without a curve the grade change mark's number is the
    // lowest point's.
    layout.numbered = !IsPlainGradeStake(job, job.m_dLowestStake);
    layout.nameShift = LowestNameShift(job, low, lines);
    const double shift = layout.nameShift;
    // "最低点" under its triangle, lower where the lines run through it: the
    // drops clear of them.
    std::vector<double> drops;
    for (int step = 0; step <= kNameDropSteps; ++step) {
        const double drop = step * kNameDropStep * k;
        if (!MeetsLinesOrTexts(LowestMarkBoxes(job, low, layout.lowest, drop, shift).front(), lines, clear))
            drops.push_back(drop);
    }
    if (drops.empty()) drops.push_back(0);
    // The lowest point's mark leans up, to the right or the left (its
    // triangle and name are under it); the grade point's goes where the
    // pair is clear of the lines and neither stands on the other's
    // elevation or name, the first such pair in the order of its places,
    // each tried with the lowest point's places in theirs and the name's
    // drops in theirs.
    std::vector<GradeMarkPlace> lowestPlaces;
    std::vector<bool> lowestClear;
    for (double rise : kLeaderRises) {
        if (std::find(lowestClear.begin(), lowestClear.end(), true) != lowestClear.end()) break;
        for (GradeMarkPlace place : LowestCandidates()) {
            place.rise = rise;
            lowestPlaces.push_back(place);
            lowestClear.push_back(!layout.numbered ||
                                  !MarkOnLines(job, low, place, MarkBoxes(job, low, job.m_dLowestElev, place), lines));
        }
    }
    std::vector<GradeMarkPlace> gradePlaces;
    AcGePoint3d pv;
    if (row != nullptr && row->bHasCurve != 0) {
        pv = GradePointAt(job, *row, s0, rulerBase, origin);
        gradePlaces = MarkCandidates();
    }
    // The lowest point's mark keeps its leader (the first two places) unless
    // no place of the grade point's keeps them apart.
    int least = -1;
    size_t from = 0, to = 2;
    const auto consider = [&](const GradeMarkPlace* grade, const std::vector<MarkBox>& gradeBoxes,
                              int gradeCost) {
        for (size_t i = from; i < to && least != 0; ++i)
            for (double drop : drops) {
                const std::vector<MarkBox> lowest =
                    LowestMarkBoxes(job, low, lowestPlaces[i], drop, shift, layout.numbered);
                const int cost = gradeCost + (lowestClear[i] ? 0 : 1) +
                                 (grade != nullptr ? 2 * Crowding(lowest, gradeBoxes, clear, true) : 0);
                if (least < 0 || cost < least) {
                    least = cost;
                    layout.lowest = lowestPlaces[i];
                    layout.nameDrop = drop;
                    if (grade != nullptr) layout.grade = *grade;
                }
                if (least == 0) break;
            }
    };
    for (; least != 0 && from < lowestPlaces.size(); from = to, to = lowestPlaces.size()) {
        if (gradePlaces.empty()) consider(nullptr, {}, 0);
        for (const GradeMarkPlace& grade : gradePlaces) {
            const std::vector<MarkBox> gradeBoxes = MarkBoxes(job, pv, row->dElev, grade);
            consider(&grade, gradeBoxes, MarkOnLines(job, pv, grade, gradeBoxes, lines) ? 1 : 0);
            if (least == 0) break;
        }
    }
    return layout;
}

namespace {

// What a placed mark covers, added to what the marks placed after it keep
// clear of: its boxes as texts, its leader's runs as lines.
void AddCovered(SegmentLines& lines, SegmentMarkLayout& layout, const std::vector<MarkBox>& boxes,
                const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& leaders) {
    for (const MarkBox& box : boxes) {
        lines.texts.push_back(Corners(box));
        layout.covers.push_back({box.x0, box.y0, box.x1, box.y1});
    }
    for (const auto& leader : leaders)
        lines.pieces.push_back(leader);
}

void AddCoveredMark(const CZdmDraw& job, SegmentLines& lines, SegmentMarkLayout& layout, const AcGePoint3d& point,
                    const std::vector<MarkBox>& boxes, const GradeMarkPlace& way) {
    const MarkPlace place = PlaceMark(job, point, way);
    AddCovered(lines, layout, {boxes.front(), boxes.back()}, {{point, place.knee}, {place.knee, place.end}});
}

} // namespace

SegmentMarkLayout LayOutSegmentMarks(const CZdmDraw& job, const std::vector<double>& stakes,
                                     const AcGePoint3d& origin, double rulerBase, const SegmentLines& given) {
    SegmentMarkLayout layout;
    if (stakes.size() < 2) return layout;
    const double k = job.m_dScale;
    const double clear = kMarkTextGap * k;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    SegmentLines lines = given;
    // The grade change marks, along the line.
    std::vector<ZDM::CBgsData> list;
    std::vector<AcGePoint3d> vertices;
    if (!job.m_strDesignPath.IsEmpty() && DesignLineVertices(job, stakes, origin, rulerBase, list, vertices)) {
        for (size_t i = 0; i < list.size(); ++i) {
            const ZDM::CBgsData& entry = list[i];
            if (!IsPlainGradeStake(job, entry.stake)) continue;
            const CString text = ElevationText(job, entry.elevation);
            const AcGePoint3d& v = vertices[i];
            GradeMarkPlace best;
            bool found = false;
            for (double rise : kLeaderRises)
                for (GradeMarkPlace way : MarkCandidates()) {
                    if (found) break;
                    way.rise = rise;
                    const ChangeMarkPlace tried = PlaceChangeMark(job, v, text, way);
                    if (!MeetsLinesOrTexts(tried.text, lines, clear) &&
                        !CrossesLines(tried.knee, tried.underlineEnd, lines) &&
                        !MeetsTexts(BoxAround(tried.knee, tried.underlineEnd), lines, 0) &&
                        !CrossesTexts(v, tried.knee, lines)) {
                        best = way;
                        found = true;
                    }
                }
            layout.plain.push_back(best);
            const ChangeMarkPlace place = PlaceChangeMark(job, v, text, best);
            const double r = kChangeCircleRadius * k;
            AddCovered(lines, layout, {{v.x - r, v.y - r, v.x + r, v.y + r}, place.text},
                       {{v, place.knee}, {place.knee, place.underlineEnd}});
        }
    }
    // The lowest point's mark, with the mark of the sag that holds it.
    std::vector<MarkBox> lowestBoxes;
    const SQXSjBg* sag = SagOfLowestPoint(job);
    layout.lowestShown = job.m_dLowestStake > s0 - road::kSameStake && job.m_dLowestStake < sn + road::kSameStake;
    if (layout.lowestShown) {
        layout.lowest = LayOutLowestMark(job, sag, s0, rulerBase, origin, lines);
        const AcGePoint3d low = LowestPointAt(job, s0, rulerBase, origin);
        lowestBoxes = LowestMarkBoxes(job, low, layout.lowest.lowest, layout.lowest.nameDrop,
                                      layout.lowest.nameShift, layout.lowest.numbered);
        if (layout.lowest.numbered) {
            const MarkPlace place = PlaceMark(job, low, layout.lowest.lowest);
            AddCovered(lines, layout, {lowestBoxes.front(), lowestBoxes[1], lowestBoxes[2], lowestBoxes.back()},
                       {{low, place.knee}, {place.knee, place.end}});
        } else {
            AddCovered(lines, layout, lowestBoxes, {});
        }
        if (sag != nullptr && VertexShown(*sag, s0, sn, eps)) {
            layout.curves.emplace_back(sag, layout.lowest.grade);
            const AcGePoint3d pv = GradePointAt(job, *sag, s0, rulerBase, origin);
            AddCoveredMark(job, lines, layout, pv, MarkBoxes(job, pv, sag->dElev, layout.lowest.grade),
                           layout.lowest.grade);
        }
    }
    // The other curves' grade points, in turn.
    for (const SQXSjBg& row : job.m_arrGradePoints) {
        if (!VertexShown(row, s0, sn, eps) || (layout.lowestShown && &row == sag)) continue;
        const AcGePoint3d pv = GradePointAt(job, row, s0, rulerBase, origin);
        const GradeMarkPlace place = FirstClearPlace(job, pv, row.dElev, MarkCandidates(), lines, lowestBoxes);
        layout.curves.emplace_back(&row, place);
        AddCoveredMark(job, lines, layout, pv, MarkBoxes(job, pv, row.dElev, place), place);
    }
    return layout;
}

GradeMarkPlace PlaceCurveGradeMark(const CZdmDraw& job, const SQXSjBg& row, const std::vector<double>& stakes,
                                   double rulerBase, const AcGePoint3d& origin, const SegmentLines& lines) {
    const SegmentMarkLayout layout = LayOutSegmentMarks(job, stakes, origin, rulerBase, lines);
    for (const auto& [curve, place] : layout.curves)
        if (curve == &row) return place;
    return PlaceGradePointMark(job, GradePointAt(job, row, stakes.front(), rulerBase, origin), row.dElev, lines);
}

namespace {

void DrawLowestMark(CZdmDraw& job, const std::vector<double>& stakes, double rulerBase, const AcGePoint3d& origin,
                    const LowestMarkLayout& layout) {
    const double k = job.m_dScale;
    const double s0 = stakes.front();
    const AcGePoint3d low = LowestPointAt(job, s0, rulerBase, origin);
    if (layout.numbered)
        DrawGradePointMark(job, low, job.m_dLowestElev, kProfileRemarkLayer, kLowestMarkColour, layout.lowest);
    auto* triangle = new AcDbPolyline();
    const double t = kLowestTriangle * k;
    triangle->addVertexAt(0, AcGePoint2d(low.x, low.y));
    triangle->addVertexAt(1, AcGePoint2d(low.x - t, low.y - t));
    triangle->addVertexAt(2, AcGePoint2d(low.x + t, low.y - t));
    triangle->addVertexAt(3, AcGePoint2d(low.x, low.y));
    AddDesignEntity(job, triangle, kProfileRemarkLayer, kLowestTriangleColour);
    TagText(job,
            DL::Text(L"最低点", AcGePoint3d(low.x + layout.nameShift, low.y - kLowestText * k - layout.nameDrop, 0),
                     kLowestText * k, DL::kTopCenter, 0),
            kProfileRemarkLayer, kLowestTriangleColour);
}

} // namespace

bool DrawLowestPoint(CZdmDraw& job, const std::vector<double>& stakes, double rulerBase,
                     const AcGePoint3d& origin, const SegmentLines& lines) {
    SegmentMarkLayout layout = LayOutSegmentMarks(job, stakes, origin, rulerBase, lines);
    if (!layout.lowestShown)
        layout.lowest = LayOutLowestMark(job, SagOfLowestPoint(job), stakes.front(), rulerBase, origin, lines);
    DrawLowestMark(job, stakes, rulerBase, origin, layout.lowest);
    return true;
}

double GradePointMarkHeight(const CZdmDraw& job) {
    const double k = job.m_dScale;
    return kMarkLeader * k / std::sqrt(2.0) + kMarkTextGap * k + job.m_dTextHeight;
}

double GradePointMarkTop(const CZdmDraw& job, const AcGePoint3d& point, const GradeMarkPlace& place) {
    return place.up > 0 ? point.y + GradePointMarkHeight(job) + place.rise * job.m_dScale
                        : point.y + kMarkCircleRadius * job.m_dScale;
}

bool DrawGradePointMark(CZdmDraw& job, const AcGePoint3d& point, double elevation, const wchar_t* layer,
                        unsigned short colour, const GradeMarkPlace& way) {
    const double k = job.m_dScale;
    AddDesignEntity(job, new AcDbCircle(point, AcGeVector3d::kZAxis, kMarkCircleRadius * k), layer, colour);
    const MarkPlace place = PlaceMark(job, point, way);
    AddDesignEntity(job, new AcDbLine(point, place.knee), layer, colour);
    AddDesignEntity(job, new AcDbLine(place.knee, place.end), layer, colour);
    const AcDbObjectId text = DL::Text(ElevationText(job, elevation).GetString(), place.textAt,
                                       job.m_dTextHeight, way.up > 0 ? DL::kBottomCenter : DL::kTopCenter, 0);
    if (!text.isNull()) job.TagEntity(text, kTagDesignLine);
    return true;
}

} // namespace gradeworks
