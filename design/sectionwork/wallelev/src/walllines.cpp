// The wall position lines.
#include "sectionwork/wallelev/walllines.h"

#include "sectionwork/calc/designelev.h"
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/slopecomponents.h"
#include "sectionwork/calc/slopefields.h"

#include "roadstore/roadtol.h"
#include "roadstore/spdfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Runs the component's calculator from the running point; true when it met
// the ground. `failed` is set by a graded slope that never meets it.
bool WallFootComponent(double& x, double& y, double groundElev, const HDM::CSlpData& component,
                       const AcGePoint3dArray& line, bool left, bool isFill, bool& failed) {
    HDM::CSlpData c = component; // the working copy
    HDM::CHdrUnit unit;
    unit.m_slpData = c;
    switch (slp::Type(c)) {
    case HDM::CSlpData::kShoulder: return CalcSlopeShoulder(x, y, c, line, unit, left);
    case HDM::CSlpData::kRectDitch: return CalcSlopeRectDitch(x, y, c, line, unit, left);
    case HDM::CSlpData::kTrapDitch: return CalcSlopeTrapDitch(x, y, c, line, unit, left);
    case HDM::CSlpData::kFixedHeight: return CalcSlopeFixedHeight(x, y, groundElev, c, line, unit, left);
    case HDM::CSlpData::kBerm: return CalcSlopeBerm(x, y, c, line, unit, left);
    case HDM::CSlpData::kFree: return CalcSlopeFree(x, y, groundElev, c, line, unit, left);
    case HDM::CSlpData::kUpStraight: return CalcSlopeStraightUp(x, y, c, line, unit, left);
    case HDM::CSlpData::kDownStraight: return CalcSlopeStraightDown(x, y, c, line, unit, left);
    case HDM::CSlpData::kUpSlope: return CalcSlopeUp(x, y, c, line, unit, left);
    case HDM::CSlpData::kDownSlope: return CalcSlopeDown(x, y, c, line, unit, left);
    case HDM::CSlpData::kFixedWidth: return CalcSlopeFixedDistance(x, y, c, line, unit, left);
    case HDM::CSlpData::kUserDefined: return CalcSlopeCustomComponent(x, y, c, line, unit, left);
    case HDM::CSlpData::kRiverBank: return CalcSlopeRiverBank(x, y, c, line, unit, left);
    case HDM::CSlpData::kBenched: return CalcSlopeGraded(x, y, c, line, unit, left, isFill, failed);
    case HDM::CSlpData::kInterceptDitch: {
        HDM::CHdrUnitArray units;
        int lastKind = HDM::CSlpData::kUserDefined;
        return CalcSlopeInterceptDitch(x, y, groundElev, c, line, units, left, nullptr, lastKind);
    }
    default: return false;
    }
}

} // namespace

bool HasWallComponent(const HDM::CSlpDataArray& components) {
    for (INT_PTR i = 0; i < components.GetSize(); ++i)
        if (slp::Type(components[i]) == HDM::CSlpData::kWall) return true;
    return false;
}

bool FindWallFootPoint(double designElev, const HDM::CSesData& section, const Bghn::CBghData& ground,
                       const HDM::CNewSpdData& record, bool left, double& offset, double& elevation) {
    const HDM::CBlkDataArray& boards = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
    if (boards.GetSize() == 0) return false;
    const int last = static_cast<int>(boards.GetSize()) - 1;
    HDM::CNodeUnit mid, end;
    bool twoWay = false;
    if (!section.GetBaseNode(last, mid, end, twoWay, left)) return false;
    double x = (left ? -1.0 : 1.0) * std::fabs(end.m_dDist);
    double y = designElev + (end.m_bCurb ? end.m_dHighAfter : end.m_dHigh);
    double groundAtEdge = 0;
    if (!ground.GetElev(x, groundAtEdge)) return false;
    y += boards[last].m_dThick;
    offset = x;
    elevation = y; // the edge point

    bool isFill = true;
    HDM::CSlpDataArray components;
    SelectFillDigSlope(record, components, y, groundAtEdge, isFill);
    if (!HasWallComponent(components)) return true;

    CArray<DL::Point2d, const DL::Point2d&> side;
    if (!ground.GetPts(side, left, 1, 1, DL::Point2d(0, 0), 0)) return false;
    AcGePoint3dArray line;
    ToPoint3dArray(side, line);

    bool aboveGround = true;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
        const HDM::CSlpData& c = components[i];
        const auto kind = slp::Type(c);
        if (kind == HDM::CSlpData::kWall) {
            if (!aboveGround) continue;
            offset = x;
            elevation = y;
            return true;
        }
        const bool needsGround = kind == HDM::CSlpData::kFixedHeight || kind == HDM::CSlpData::kFree ||
                                 kind == HDM::CSlpData::kInterceptDitch;
        if (!aboveGround && kind != HDM::CSlpData::kInterceptDitch) continue;
        double here = 0;
        if (needsGround && !ground.GetElev(x, here)) return false;
        bool failed = false;
        const bool met = WallFootComponent(x, y, here, c, line, left, isFill, failed);
        if (failed) return false;
        if (kind == HDM::CSlpData::kInterceptDitch)
            aboveGround = !met;
        else if (met)
            aboveGround = false;
    }
    return true; // the wall was not reached: the edge point
}

bool BuildWallLines(const CRoadElevTotal& road, const HDM::CNewRoadSpd& slopes,
                    const CArray<HDM::CHthnData, const HDM::CHthnData&>& soil, bool left, WallLines& lines,
                    const CArray<double, double>* sectionStakes) {
    lines.zhDist.setLogicalLength(0);
    lines.design.setLogicalLength(0);
    lines.ground.setLogicalLength(0);
    const HDM::CNewSpdArray& records = left ? slopes.m_left : slopes.m_right;
    // The ground stakes, then the sections' stakes between them, in order.
    std::vector<Bghn::CBghData> grounds;
    for (INT_PTR i = 0; i < road.m_groundSections.GetSize(); ++i)
        grounds.push_back(road.m_groundSections[i]);
    for (INT_PTR i = 0; sectionStakes != nullptr && i < sectionStakes->GetSize(); ++i) {
        const double stake = (*sectionStakes)[i];
        const bool known = std::any_of(grounds.begin(), grounds.end(), [stake](const Bghn::CBghData& g) {
            return std::fabs(g.m_dZh - stake) < road::kSameStake;
        });
        Bghn::CBghData between;
        if (!known && road.GetBgnData(stake, between)) grounds.push_back(between);
    }
    std::stable_sort(grounds.begin(), grounds.end(),
                     [](const Bghn::CBghData& a, const Bghn::CBghData& b) { return a.m_dZh < b.m_dZh; });
    for (const Bghn::CBghData& known : grounds) {
        Bghn::CBghData ground = known;
        const double stake = ground.m_dZh;
        int pos = -1;
        ground.AddHthnData(soil, pos);
        const int index = HDM::FindSpdData(slopes, stake, left);
        const HDM::CNewSpdData record =
            index >= 0 && index < records.GetSize() ? records[index] : HDM::CNewSpdData();
        double elev = 0;
        if (!GradeElevAt(road, stake, elev)) continue;
        HDM::CSesData section;
        if (!SectionDesignAt(road, stake, elev, section)) continue;
        double offset = 0, z = 0, g = 0;
        if (!FindWallFootPoint(elev, section, ground, record, left, offset, z)) continue;
        if (!ground.GetElev(offset, g)) continue;
        lines.zhDist.append(AcGePoint2d(stake, offset));
        lines.design.append(AcGePoint3d(stake, z, 0));
        lines.ground.append(AcGePoint3d(stake, g, 0));
    }
    return true;
}
