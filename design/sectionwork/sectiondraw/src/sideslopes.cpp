// The side slopes of a drawn section from the stake's slope results: one
// polyline a side from the pavement's outer edge, the retaining-wall
// outlines and the slope ratio labels of the components.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "sectionwork/calc/slopefields.h"

#include "roadcore/frame/texts.h"
#include "roadstore/dtq.h"

#include "drafting/settings.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <cmath>
#include <cwchar>

namespace {

// Falls and rises of a slope segment below this are level.
constexpr double kHdmSlopeRiseTol = 0.0001;
// A ratio or a stored grade within this of 0 gets no label.
constexpr double kHdmZeroGrade = 0.001;
// The points an arc segment of a custom component is drawn with.
constexpr int kHdmArcPoints = 20;
constexpr int kHdmByLayerColour = 256;
// The lowest point of a slope before any: above every drawing.
constexpr double kHdmNoLowest = 1e20;
// A slope point at most this above the lowest one is the new lowest.
constexpr double kHdmLowestTol = 0.00001;

CString HdmTrimmedNumber(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    while (text.GetLength() > 0 && text[text.GetLength() - 1] == L'0')
        text.Delete(text.GetLength() - 1);
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == L'.') text.Delete(text.GetLength() - 1);
    return text;
}

} // namespace

CString CHdmDraw::RatioText(double value) {
    return HdmTrimmedNumber(L"1:%.3f", value);
}

CString CHdmDraw::PercentText(double value) {
    return HdmTrimmedNumber(L"%.3f", value) + L"%";
}

bool CHdmDraw::DrawWallOutline(const CArray<DL::Point2d, const DL::Point2d&>& outline) {
    if (outline.GetSize() < 2) return false;
    auto* polyline = new AcDbPolyline();
    for (INT_PTR i = 0; i < outline.GetSize(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(outline[i].x, outline[i].y));
    polyline->setClosed(true);
    polyline->setLayer(hdmlayer::kSlope);
    polyline->setColorIndex(kHdmByLayerColour);
    return !AddEntity(polyline).isNull();
}

void CHdmDraw::DrawSlopes(const HDM::CSesData& section, const HDM::CHdrData& result, double baseX,
                          double baseY, double datum, AcGePoint3d& leftEnd, AcGePoint3d& rightEnd,
                          AcDbObjectId& leftSlope, AcDbObjectId& rightSlope, int mode, AcGePoint3d& first) {
    if (section.m_LeftBlkArr.IsEmpty()) return;
    for (bool left : {true, false}) {
        const HDM::CBlkDataArray& boards = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
        if (boards.IsEmpty()) continue;
        HDM::CNodeUnit mid, end;
        bool twoWay = false;
        section.GetFaceNode(static_cast<int>(boards.GetSize() - 1), mid, end, twoWay, left);
        const double sign = left ? -1.0 : 1.0;
        const double height = end.m_bCurb ? end.m_dHighAfter : end.m_dHigh;
        AcGePoint2d p(baseX + sign * end.m_dDist * m_set.xFactor, baseY + height * m_set.yFactor);
        bool& wallDrawn = left ? m_leftWall : m_rightWall;
        wallDrawn = false;
        AcArray<AcGePoint2d> line;
        line.append(p);
        SlopeComponentArray components;
        // The lowest point and the outer end with their distance and
        // elevation, for the labels of label style 1.
        struct Marked {
            AcGePoint2d at;
            double distance = 0, elev = 0;
        } lowest, outer;
        lowest.at.y = kHdmNoLowest;
        double runElev = datum + height, runDist = end.m_dDist;
        const HDM::CHdrUnitArray& units = left ? result.m_leftUnits : result.m_rightUnits;
        for (INT_PTR u = 0; u < units.GetSize(); ++u) {
            const HDM::CHdrUnit& unit = units[u];
            if (unit.m_slpData.m_nComType == HDM::CSlpData::kWall) {
                if (unit.m_nDtqFlag == 0) continue;
                // The side flag as the calculation laid the wall's faces
                // (false on the left), so the outline stands where the
                // slope line runs down its face.
                Dtq::PointArray outline;
                unit.m_dtq.GetPointArr(DL::Point2d(p.x, p.y), outline, m_set.xFactor, m_set.yFactor, !left);
                if (mode == 0) wallDrawn = DrawWallOutline(outline);
            }
            SlopeComponent component;
            component.points.append(p);
            for (INT_PTR s = 0; s < unit.m_outline.GetSize(); ++s) {
                const double dx = unit.m_outline[s].m_dDist, dy = unit.m_outline[s].m_dHigh;
                p.x += dx * m_set.xFactor;
                p.y += dy * m_set.yFactor;
                line.append(p);
                component.points.append(p);
                if (m_set.labelStyle != 1) continue;
                runElev += dy;
                runDist += std::fabs(dx);
                if (p.y - lowest.at.y < kHdmLowestTol) {
                    lowest.at.x = KV::IsDoubleEQ(p.y, lowest.at.y, -1.0) ? (p.x + lowest.at.x) / 2 : p.x;
                    lowest.at.y = p.y;
                    lowest.distance = s > 0 ? runDist - std::fabs(dx) / 2 : runDist;
                    lowest.elev = runElev;
                }
                if (s == unit.m_outline.GetSize() - 1) outer = {p, runDist, runElev};
            }
            component.slope = unit.m_slpData;
            components.Add(component);
        }
        if (mode == 0 && m_set.labelStyle == 1 && line.length() > 1) {
            DrawDistElevLabel(outer.at, outer.elev, false, outer.distance, wallDrawn);
            if (!KV::IsDoubleEQ(lowest.at.x, outer.at.x, -1.0) ||
                !KV::IsDoubleEQ(lowest.at.y, outer.at.y, -1.0))
                DrawDistElevLabel(lowest.at, lowest.elev, true, lowest.distance, wallDrawn);
        }
        AcGePoint3d& sideEnd = left ? leftEnd : rightEnd;
        sideEnd.set(line.last().x, line.last().y, 0);
        if ((mode == -1 && left) || (mode == 1 && !left)) first.set(line.first().x, line.first().y, 0);
        if (mode != 0) continue;
        DrawPolyline(left ? leftSlope : rightSlope, line, hdmlayer::kSlope, kHdmByLayerColour);
        if (m_set.slopeGrade == 1) DrawSlopeRatioLabels(components, left);
    }
}

void CHdmDraw::GetSlopeLabelPos(AcGePoint2d p0, AcGePoint2d p1, AcGePoint2d& label, AcGeVector2d& direction,
                                bool left) const {
    const AcGePoint2d m(p1.x + (p0.x - p1.x) / 2, p1.y + (p0.y - p1.y) / 2);
    const double g = m_set.wholeUnit;
    label = m;
    if ((p1.x > p0.x && p1.y > p0.y) || (p1.x < p0.x && p1.y < p0.y))
        label.x = m.x - g;
    else if ((p1.x > p0.x && p1.y < p0.y) || (p1.x < p0.x && p1.y > p0.y))
        label.x = m.x + g;
    label.y = m.y + g;
    direction = left ? p0 - p1 : p1 - p0;
}

void CHdmDraw::DrawSlopeRatioLabels(const SlopeComponentArray& components, bool left) {
    auto place = [&](AcGePoint2d p0, AcGePoint2d p1, const CString& text) {
        AcGePoint2d at;
        AcGeVector2d direction;
        GetSlopeLabelPos(p0, p1, at, direction, left);
        Label(text, at, DL::kBottomCenter, direction.angle());
    };
    auto computed = [&](AcGePoint2d p0, AcGePoint2d p1) {
        const double rise = std::fabs(p1.y - p0.y) / m_set.yFactor;
        if (rise == 0) return;
        const double m = (std::fabs(p1.x - p0.x) / m_set.xFactor) / rise;
        if (!KV::IsDoubleEQ(m, 0, kHdmZeroGrade)) place(p0, p1, RatioText(m));
    };
    auto stored = [&](AcGePoint2d p0, AcGePoint2d p1, double value, bool percent) {
        if (!KV::IsDoubleEQ(value, 0, kHdmZeroGrade))
            place(p0, p1, percent ? PercentText(value) : RatioText(value));
    };
    // A pair of points that differ and do not lie level.
    auto sloped = [](AcGePoint2d a, AcGePoint2d b) {
        return !a.isEqualTo(b) && std::fabs(a.y - b.y) >= kHdmSlopeRiseTol;
    };
    for (INT_PTR c = 0; c < components.GetSize(); ++c) {
        const SlopeComponent& component = components[c];
        const AcArray<AcGePoint2d>& pts = component.points;
        const HDM::CSlpData& s = component.slope;
        const HDM::CSlpData::ComType kind = slp::Type(s);
        if (kind == HDM::CSlpData::kBenched) {
            for (int i = 0; i + 1 < pts.length(); ++i)
                if (sloped(pts[i], pts[i + 1])) computed(pts[i], pts[i + 1]);
            continue;
        }
        if (kind == HDM::CSlpData::kUserDefined) {
            const HDM::CCustomSlpArray& segments = s.m_customs;
            int pos = 0;
            for (INT_PTR k = 0; k < segments.GetSize() && pos < pts.length() - 1; ++k) {
                if (slp::IsArc(segments[k])) {
                    pos += kHdmArcPoints;
                    continue;
                }
                if (sloped(pts[pos], pts[pos + 1])) computed(pts[pos], pts[pos + 1]);
                ++pos;
            }
            continue;
        }
        if (pts.length() < 2 || pts[0].isEqualTo(pts[1])) continue;
        const AcGePoint2d p0 = pts[0], p1 = pts[1];
        switch (kind) {
        case HDM::CSlpData::kShoulder:
            stored(p0, p1, slp::ShoulderGrade(s), true);
            break;
        case HDM::CSlpData::kFixedHeight:
            stored(p0, p1, slp::LimitGrade(s), false);
            break;
        case HDM::CSlpData::kBerm:
            stored(p0, p1, slp::BermGrade(s), true);
            break;
        case HDM::CSlpData::kFree:
            if (p0.y - p1.y > kHdmSlopeRiseTol)
                stored(p0, p1, slp::FreeFillGrade(s), false);
            else if (p0.y - p1.y < -kHdmSlopeRiseTol)
                stored(p0, p1, slp::FreeDigGrade(s), false);
            break;
        case HDM::CSlpData::kUpSlope:
            stored(p0, p1, slp::UpSlopeGrade(s), false);
            break;
        case HDM::CSlpData::kDownSlope:
            stored(p0, p1, slp::DownSlopeGrade(s), false);
            break;
        case HDM::CSlpData::kFixedWidth:
        case HDM::CSlpData::kRiverBank:
            computed(p0, p1);
            break;
        default:
            break;
        }
    }
}
