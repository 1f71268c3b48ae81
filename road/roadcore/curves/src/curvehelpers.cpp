// Stake ranges of centre-line pieces, visibility, the spiral half-turn test,
// coordinate conversion of curve data and the trace dump of a curve.
#include "roadcore/curves/curvehelpers.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "db/dbmain.h"
#include "drafting/arxtrace.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "ge/planegeom.h"

#include <cmath>
#include <utility>

namespace DL {

// The range is kept as one point value under group 1010: x holds the start stake, y the end stake,
// and z is not used. Both outputs keep their values when false is returned.
bool GetStakeFromEnt(const ads_name entity, double& startStake, double& endStake) {
    // The string goes in as a pattern and then serves as the application name for the read, so
    // GetxData must come after GetEntAppName has succeeded.
    CString app = L"DOZI_*";
    if (!KV::GetEntAppName(entity, app)) return false;
    double point[3] = {0, 0, 0};
    OxData data(entity);
    if (data.GetxData(app, 1010, point, 0) < 0) return false; // no stake range stored
    startStake = point[0];
    endStake = point[1];
    return true;
}

bool GetStakeFromEnt(AcDbObjectId id, double& startStake, double& endStake) {
    if (!id.isValid()) return false;
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return false;
    return GetStakeFromEnt(name, startStake, endStake);
}

void MakeVisible(const AcDbObjectIdArray& ids, bool visible) {
    for (int i = 0; i < ids.length(); ++i)
        KV::Visible(ids[i], visible);
}

} // namespace DL

namespace HhQx {

// Compares the turn between both radii with half a turn; exactly π gives false. An infinite radius
// has beta 0, so a spiral from a straight works too: A = 100 with R1 = 50 turns 10000 / 5000 = 2
// rad and passes, with R1 = 30 it turns about 5.56 rad and fails.
bool IsBetaLessThanPI(double R1, double R2, double A) {
    return std::fabs(GetSpiralBeta(A, R1) - GetSpiralBeta(A, R2)) < ge::kPi;
}

// Modes 0 and 1 go through DL::TransCoord and exchange x and y, mode 2 only exchanges them, so (3,
// 7) becomes (7, 3), and other modes return the point as it is. The z of the input is kept in each
// mode, whatever TransCoord writes to out[2].
AcGePoint3d TransCQxDataCoord(AcGePoint3d point, int mode) {
    double in[3] = {point.x, point.y, point.z}, out[3] = {0, 0, 0};
    switch (mode) {
    case 0:
        DL::TransCoord(in, out, 0);
        return {out[1], out[0], point.z};
    case 1:
        // The exchange comes before the conversion here but after it in mode 0, so the pair with x
        // and y exchanged is the result of mode 0 and the input of mode 1.
        std::swap(in[0], in[1]);
        DL::TransCoord(in, out, 1);
        return {out[0], out[1], point.z};
    case 2:
        return {point.y, point.x, point.z};
    default:
        return point;
    }
}

AcGePoint2d TransCQxDataCoord(AcGePoint2d point, int mode) {
    const AcGePoint3d result = TransCQxDataCoord(AcGePoint3d(point.x, point.y, 0), mode);
    return {result.x, result.y};
}

// Walks the elements from the curve's start point and start direction, each end feeding the next
// element, so the array must be in running order. A curve without elements gives dAng0 back.
double ElementsEndDirection(const CQxData& curve) {
    double direction = curve.dAng0;
    AcGePoint3d point = curve.m_spt;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        // Works on a copy, so that whatever CalcEndPt stores in the element stays out of the const
        // curve.
        CQxdy element = curve.m_qxdyArr[i];
        direction = element.CalcEndPt(point, direction, curve.k);
        point = element.ept;
    }
    return direction;
}

void PrintQxData(CQxData& curve) {
    DebugPrintf(L"\n==================================================================");
    DebugPrintf(L"\n导线数组开始.");
    for (int i = 0; i < curve.m_traversePts.length(); ++i) {
        DebugPrintf(L"\n i = %d", i);
        DebugARXPrintf(curve.m_traversePts[i]);
    }
    DebugPrintf(L"\n nQxType = %d", curve.nQxType);
    DebugPrintf(L"\n导线数组完成.");
    DebugPrintf(L"\nnJdType = %d, nQxType = %d, dAng0 = %f, k = %d", curve.nJdType, curve.nQxType,
                curve.dAng0, curve.k);
    DebugPrintf(L"\n dStartStk = %f, dTurnAng1 = %f,dTurnAng2 = %f", curve.dStartStk, curve.dTurnAng1,
                curve.dTurnAng2);
    DebugPrintf(L"\n m_jd = ");
    DebugARXPrintf(curve.m_jd);
    DebugPrintf(L"\n m_jd1 = ");
    DebugARXPrintf(curve.m_jd1);
    DebugPrintf(L"\n m_jd2 = ");
    DebugARXPrintf(curve.m_jd2);
    DebugPrintf(L"\n起点坐标:");
    DebugARXPrintf(curve.m_spt);
    DebugPrintf(L"\n终点坐标:");
    DebugARXPrintf(curve.m_ept);
    DebugPrintf(L"\n曲线单元信息");
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const CQxdy& element = curve.m_qxdyArr[i];
        DebugPrintf(L"\n i = %d", static_cast<int>(i));
        DebugPrintf(L"\n nType = %d, nIndex = %d,", element.nType, element.nIndex);
        DebugPrintf(L"\n A = %f, L = %f, R1 = %f, R2 = %f", element.A, element.L, element.R1, element.R2);
        DebugPrintf(L"\n开始点和结束点.");
        DebugARXPrintf(element.spt);
        DebugARXPrintf(element.ept);
        DebugPrintf(L"\n 实体名:");
        // Zeroed first because the result of acdbGetAdsName is not checked, so the name printed
        // below has a defined value to start from.
        ads_name name = {0, 0};
        acdbGetAdsName(name, element.entId);
        DebugARXPrintfName(name);
    }
    DebugPrintf(L"\n曲线单元信息");
    const AcGePoint3dArray& P = curve.m_traversePts;
    if (P.length() >= 3) {
        // Type 2 measures the distances from m_jd to its two neighbouring corners. Other types
        // measure to the first and fourth traverse points, so with just three points they print
        // nothing.
        if (curve.nJdType == 2)
            DebugPrintf(L"\n dTMin = %.3f,dTMax = %.3f", curve.m_jd.distanceTo(curve.m_jd1),
                        curve.m_jd.distanceTo(curve.m_jd2));
        else if (P.length() >= 4)
            DebugPrintf(L"\n dTMin = %.3f,dTMax = %.3f", curve.m_jd.distanceTo(P[0]),
                        curve.m_jd.distanceTo(P[3]));
    }
    double T1 = -1, T2 = -1;
    if (curve.CalcCurveT(T1, T2))
        DebugPrintf(L"\n T1 = %f, T2 = %f", T1, T2);
    else
        DebugPrintf(L"\n 计算切线失败了!");
}

} // namespace HhQx
