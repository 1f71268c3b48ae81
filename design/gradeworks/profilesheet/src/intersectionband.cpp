// The junction row of the band table: a sketch of the roads that meet at
// every junction stake of the segment, the junction's running number with
// its stake above the design line, and the profiled road across the row.
#include "bandrow.h"

#include "gradeworks/crosssketch/crosssketch.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "db/dbents.h"
#include "ge/vector3d.h"

namespace gradeworks {

namespace {

constexpr const wchar_t* kJunctionSketchLayer = L"纵断_交叉口";
// How far either side of a junction stake its centre-line piece is looked
// for when the stake itself falls on no piece (a piece's end), metres.
constexpr double kJunctionPieceProbe = 0.001;

} // namespace

bool CZdmDraw::DrawIntersectionBand(double rowHeight, const AcGePoint3d& profileOrigin, double baseElevation,
                                    double s0, double sn, AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const AcGePoint3d middle(row.topLeft.x, row.Middle(), 0);
    BandPen(*this, kTagIntersectionBand).BottomLine(row, sn);
    if (m_strDesignPath.IsEmpty() || !m_RoadStake.InitStatus()) return false;

    const double eps = DL::GetDoublePrec(-1);
    bool drawn = false;
    for (const double stake : m_arrCrossStakes) {
        if (!(stake > s0 - eps && stake < sn + eps)) continue;
        AcDbObjectId piece;
        if (!m_RoadStake.Zh_GetId(stake, piece) && !m_RoadStake.Zh_GetId(stake + kJunctionPieceProbe, piece) &&
            !m_RoadStake.Zh_GetId(stake - kJunctionPieceProbe, piece)) {
            DebugPrintf(L"\n异常退出，不能得到桩号实体ID!");
            continue;
        }
        AcGePoint3d point;
        AcDbObjectId at;
        double direction = 0;
        if (!m_RoadStake.Zh_GetPt(stake, point, at) || !m_RoadStake.GetRoadAng(piece, point, direction)) {
            DebugPrintf(L"\nUnexpenct return");
            continue;
        }
        CCrossSketch sketch;
        sketch.m_dArmLength = row.height / 2;
        sketch.m_dStake = stake;
        sketch.m_dHorizontalFactor = m_dHFactor;
        sketch.m_strLayer = kJunctionSketchLayer;
        sketch.CollectArms(point, direction);
        AcDbObjectIdArray ids;
        if (!sketch.DrawAtStake(middle, s0, ids) || ids.isEmpty()) continue;
        drawn = true;
        if (!KV::IsDoubleEQ(stake, m_dCrossNoStake, eps)) {
            ++m_nCrossNo;
            m_dCrossNoStake = stake;
        }
        if (m_DesignFile.gradePoints.GetSize() > 0)
            CCrossSketch::DrawJunctionLabel(m_DesignFile, m_StakeDimSet, profileOrigin, baseElevation, m_nCrossNo, s0,
                                            stake, m_dHFactor, m_dVFactor, ids);
        for (int i = 0; i < ids.length(); ++i)
            TagEntity(ids[i], kTagIntersectionBand);
    }
    if (drawn) {
        AcDbPolyline* road = CCrossSketch::MakeRoadLine(middle, (sn - s0) * m_dHFactor);
        AcDbObjectId id;
        if (Tarvel::addToCurrentSpaceAndClose(road, id) == Acad::eOk)
            TagEntity(id, kTagIntersectionBand);
        else
            delete road;
    }
    return true;
}

} // namespace gradeworks
