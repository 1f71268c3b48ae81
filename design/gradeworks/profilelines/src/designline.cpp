// The design line of a segment with its grade change marks, the lowest
// point and the additional design lines.
#include "gradeworks/profilelines/designline.h"

#include "gradeworks/profilelines/gradenotes.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/layerinfo.h"
#include "makerlibs/corelib.h"

#include "db/dbents.h"
#include "roadstore/roadtol.h"

#include <algorithm>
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

void DrawGradeChangeMark(CZdmDraw& job, const AcGePoint3d& v, double elevation) {
    const double k = job.m_dScale;
    AddDesignEntity(job, new AcDbCircle(v, AcGeVector3d::kZAxis, kChangeCircleRadius * k), kGradeChangeLayer,
                    kChangeColour);
    const AcGePoint3d knee = v + AcGeVector3d(kChangeLeader * k, kChangeLeader * k, 0);
    AddDesignEntity(job, new AcDbLine(v, knee), kGradeChangeLayer, kChangeColour);
    const CString text = ElevationText(job, elevation);
    TagText(job,
            DL::Text(text.GetString(), v + AcGeVector3d(kChangeTextAt * k, kChangeTextAt * k, 0), job.m_dTextHeight,
                     DL::kBottomLeft, 0),
            kGradeChangeLayer, kChangeColour);
    double width = 0;
    if (!DL::GetTextWidth(text.GetString(), job.m_dTextHeight, width)) width = 0;
    AddDesignEntity(job, new AcDbLine(knee, AcGePoint3d(v.x + kChangeUnderlineGap * k + width, knee.y, 0)),
                    kGradeChangeLayer, kChangeColour);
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

bool DrawDesignLine(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin, double rulerBase,
                    AcDbObjectId& line) {
    layerInfo(kDesignLineLayer).SetCurLayer();
    if (stakes.size() < 2 || job.m_strDesignPath.IsEmpty()) return false;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    std::vector<ZDM::CBgsData> list;
    if (!AppendEnd(job.m_DesignFile, s0, eps, list) || !AppendEnd(job.m_DesignFile, sn, eps, list)) return false;
    AppendGradeRows(job.m_arrGradePoints, job.m_DesignFile, s0, sn, eps, false, list);
    SortGradePoints(list);

    std::vector<AcGePoint3d> vertices;
    for (const ZDM::CBgsData& entry : list) {
        const AcGePoint3d v = LineVertex(job, job.m_DesignFile, entry, origin, s0, rulerBase);
        vertices.push_back(v);
        const bool plain = std::any_of(job.m_arrPlainGradeStakes.begin(), job.m_arrPlainGradeStakes.end(),
                                       [&](double stake) { return KV::IsDoubleEQ(entry.stake, stake); });
        if (plain) DrawGradeChangeMark(job, v, entry.elevation);
    }
    const double width = LayerLineWidth(kDesignLineLayer) * job.m_dScale;
    if (job.AddWidthPolyline(vertices, width, line)) job.TagEntity(line, kTagDesignLine);
    if (job.m_dLowestStake > s0 - road::kSameStake && job.m_dLowestStake < sn + road::kSameStake)
        DrawLowestPoint(job, s0, rulerBase, origin);
    for (int i = 1; i < job.m_arrDesignFiles.GetSize(); ++i)
        DrawAdditionalLine(job, job.m_arrDesignFiles[i], stakes, origin, rulerBase, width);
    return true;
}

namespace {

// Paper units (times k) the grade point mark's leader may grow by, a unit a
// step, to take its elevation past the lowest point's mark.
constexpr double kLeaderGrowthStep = 1;
constexpr int kLeaderGrowthSteps = 40;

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

// Where a grade point mark's parts stand: its leader's knee and end and the
// bottom centre of its elevation.
struct MarkPlace {
    AcGePoint3d knee, end, textAt;
};

MarkPlace PlaceMark(const CZdmDraw& job, const AcGePoint3d& point, bool leftward, double extra) {
    const double k = job.m_dScale;
    const double leg = kMarkLeader * k / std::sqrt(2.0);
    const double side = leftward ? -1 : 1;
    MarkPlace place;
    place.knee = point + AcGeVector3d(side * leg, leg, 0);
    place.end = place.knee + AcGeVector3d(side * (kMarkLength + extra) * k, 0, 0);
    place.textAt = place.end - AcGeVector3d(side * kMarkLength * k / 2, -kMarkTextGap * k, 0);
    return place;
}

// The parts of a grade point mark: its circle, its two leader lines and,
// last, its elevation.
std::vector<MarkBox> MarkBoxes(const CZdmDraw& job, const AcGePoint3d& point, double elevation, bool leftward,
                               double extra) {
    const double k = job.m_dScale;
    const MarkPlace place = PlaceMark(job, point, leftward, extra);
    const double r = kMarkCircleRadius * k;
    double width = 0;
    DL::GetTextWidth(ElevationText(job, elevation), job.m_dTextHeight, width);
    return {{point.x - r, point.y - r, point.x + r, point.y + r},
            BoxAround(point, place.knee),
            BoxAround(place.knee, place.end),
            {place.textAt.x - width / 2, place.textAt.y, place.textAt.x + width / 2,
             place.textAt.y + job.m_dTextHeight}};
}

// The lowest point's mark: its grade point mark, then its triangle and its
// name under it; its elevation stays the first mark's last part.
std::vector<MarkBox> LowestMarkBoxes(const CZdmDraw& job, const AcGePoint3d& low, bool leftward) {
    const double k = job.m_dScale;
    std::vector<MarkBox> boxes = MarkBoxes(job, low, job.m_dLowestElev, leftward, 0);
    const double t = kLowestTriangle * k;
    boxes.insert(boxes.begin(), MarkBox{low.x - t, low.y - t, low.x + t, low.y});
    double width = 0;
    DL::GetTextWidth(L"最低点", kLowestText * k, width);
    boxes.insert(boxes.begin(),
                 MarkBox{low.x - width / 2, low.y - 2 * kLowestText * k, low.x + width / 2, low.y - kLowestText * k});
    return boxes;
}

// How often a part of either mark meets the other's elevation.
int Crowding(const std::vector<MarkBox>& a, const std::vector<MarkBox>& b, double clear) {
    int n = 0;
    for (const MarkBox& part : a)
        n += BoxesMeet(part, b.back(), clear);
    for (const MarkBox& part : b)
        n += BoxesMeet(part, a.back(), clear);
    return n;
}

AcGePoint3d LowestPointAt(const CZdmDraw& job, double s0, double rulerBase, const AcGePoint3d& origin) {
    return origin + AcGeVector3d((job.m_dLowestStake - s0) * job.m_dHFactor,
                                 (job.m_dLowestElev - rulerBase) * job.m_dVFactor, 0);
}

} // namespace

LowestMarkLayout LayOutLowestMark(const CZdmDraw& job, const SQXSjBg& row, double s0, double rulerBase,
                                  const AcGePoint3d& origin) {
    LowestMarkLayout layout;
    if (row.bHasCurve == 0) return layout;
    const double clear = kMarkTextGap * job.m_dScale;
    const AcGePoint3d low = LowestPointAt(job, s0, rulerBase, origin);
    const AcGePoint3d pv = origin + AcGeVector3d((row.dStake - s0) * job.m_dHFactor,
                                                 (row.dElev - rulerBase) * job.m_dVFactor, 0);
    // Each mark leans right; the lowest point's leans left where that keeps
    // the two elevations apart, and where the lowest point's mark stands on
    // the grade point's elevation that elevation goes on along its leader.
    // Where nothing keeps them apart, the layout that crowds them least.
    int least = -1;
    for (int step = 0; step <= kLeaderGrowthSteps && least != 0; ++step) {
        const double extra = step * kLeaderGrowthStep;
        const std::vector<MarkBox> grade = MarkBoxes(job, pv, row.dElev, false, extra);
        for (const bool leftward : {false, true}) {
            const int crowding = Crowding(LowestMarkBoxes(job, low, leftward), grade, clear);
            if (least < 0 || crowding < least) {
                least = crowding;
                layout.lowestLeftward = leftward;
                layout.gradeLeaderExtra = extra;
                if (least == 0) break;
            }
        }
    }
    return layout;
}

bool DrawLowestPoint(CZdmDraw& job, double s0, double rulerBase, const AcGePoint3d& origin) {
    const double k = job.m_dScale;
    const AcGePoint3d low = LowestPointAt(job, s0, rulerBase, origin);
    bool leftward = false;
    const double eps = DL::GetDoublePrec(-1);
    for (const SQXSjBg& row : job.m_arrGradePoints) {
        if (row.bHasCurve == 0 || row.dStake < s0 + eps) continue;
        const LowestMarkLayout layout = LayOutLowestMark(job, row, s0, rulerBase, origin);
        if (layout.lowestLeftward) {
            leftward = true;
            break;
        }
    }
    DrawGradePointMark(job, low, job.m_dLowestElev, kProfileRemarkLayer, kLowestMarkColour, leftward);
    auto* triangle = new AcDbPolyline();
    const double t = kLowestTriangle * k;
    triangle->addVertexAt(0, AcGePoint2d(low.x, low.y));
    triangle->addVertexAt(1, AcGePoint2d(low.x - t, low.y - t));
    triangle->addVertexAt(2, AcGePoint2d(low.x + t, low.y - t));
    triangle->addVertexAt(3, AcGePoint2d(low.x, low.y));
    AddDesignEntity(job, triangle, kProfileRemarkLayer, kLowestTriangleColour);
    TagText(job,
            DL::Text(L"最低点", AcGePoint3d(low.x, low.y - kLowestText * k, 0), kLowestText * k, DL::kTopCenter, 0),
            kProfileRemarkLayer, kLowestTriangleColour);
    return true;
}

double GradePointMarkHeight(const CZdmDraw& job) {
    const double k = job.m_dScale;
    return kMarkLeader * k / std::sqrt(2.0) + kMarkTextGap * k + job.m_dTextHeight;
}

bool DrawGradePointMark(CZdmDraw& job, const AcGePoint3d& point, double elevation, const wchar_t* layer,
                        unsigned short colour, bool leftward, double leaderExtra) {
    const double k = job.m_dScale;
    AddDesignEntity(job, new AcDbCircle(point, AcGeVector3d::kZAxis, kMarkCircleRadius * k), layer, colour);
    const MarkPlace place = PlaceMark(job, point, leftward, leaderExtra);
    AddDesignEntity(job, new AcDbLine(point, place.knee), layer, colour);
    AddDesignEntity(job, new AcDbLine(place.knee, place.end), layer, colour);
    const AcDbObjectId text =
        DL::Text(ElevationText(job, elevation).GetString(), place.textAt, job.m_dTextHeight, DL::kBottomCenter, 0);
    if (!text.isNull()) job.TagEntity(text, kTagDesignLine);
    return true;
}

} // namespace gradeworks
