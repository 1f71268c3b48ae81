// The road's plan curves on the sketch: read from its centre line, their
// curved elements' stakes in the stake band and the plan curve band.
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>

namespace sawgutter {

namespace {

// The band's drawing data: its height in paper millimetres, the decimals.
constexpr double kPlanBandHeight = 9.0;
constexpr int kPlanBandDecimals = 3;

} // namespace

// Clears the old curves first, so a failed load leaves both arrays empty. The later steps rely on
// that: an empty array passes the length check and draws no curve band. The start stake must
// already be set, since the element stakes are computed from it.
bool CZZCSketchMap::LoadPlanCurves() {
    m_arrQxData.RemoveAll();
    m_arrCurveRanges.RemoveAll();
    // The name is used twice: escaped in the selection filter, where characters such as * would
    // act as wildcards, and unescaped when the curves are read.
    const CString app = CString(L"DOZI_") + m_strStakeCode;
    resbuf* filter = acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001,
                                   DL::EscapeWildcards(app).GetString(), 0);
    ads_name set;
    // Mode X searches the whole drawing, not just what is visible. When nothing matches it returns
    // RTERROR, which is why that code is treated below as a missing road and not as a refused
    // command.
    const int rc = acedSSGet(L"X", nullptr, nullptr, filter, set);
    acutRelRb(filter);
    AcDbObjectIdArray pieces;
    if (rc == RTNORM) {
        std::int32_t count = 0;
        acedSSLength(set, &count);
        for (std::int32_t i = 0; i < count; ++i) {
            ads_name name;
            AcDbObjectId id;
            if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) pieces.append(id);
        }
        acedSSFree(set);
    }
    if (pieces.isEmpty()) {
        acutPrintf(L"\n提示:当前图形中无法提取平曲线信息，将导致无法绘制直线和平曲线栏");
        if (rc == RTNORM || rc == RTERROR) {
            acutPrintf(L"\n原因:请确认当前图形中存在桩号代号为 %s 的道路.", m_strStakeCode.GetString());
            acutPrintf(L"\n建议:为当前图形中存在的道路定义主桩号。使用菜单中的：平面->桩号->定义主桩号 命令。");
        } else {
            acutPrintf(L"\n失败原因:CAD拒绝执行当前命令,请重新打开对话框.");
        }
        acutPrintf(L"\n");
        return false;
    }
    if (!HhQx::GetQxDataArr_DefineZh(pieces, m_arrQxData, app)) {
        m_arrQxData.RemoveAll();
        return false;
    }
    ZDM::CurveElementStakes(m_arrQxData, m_dStartStake, m_arrCurveRanges);
    return true;
}

// Adds the element lengths of the last curve to its start and subtracts the start of the first. A
// first start of 0, a last start of 800 and elements of 50, 100 and 50 cover 1000, which must
// equal the sketch's stake range. No curves count as agreement.
bool CZZCSketchMap::CheckPlanCurveLength() const {
    if (m_arrQxData.IsEmpty()) return true;
    const HhQx::CQxData& last = m_arrQxData[m_arrQxData.GetSize() - 1];
    double covered = last.dStartStk;
    for (INT_PTR k = 0; k < last.m_qxdyArr.GetSize(); ++k)
        covered += last.m_qxdyArr[k].L;
    covered -= m_arrQxData[0].dStartStk;
    return std::fabs(covered - (m_dEndStake - m_dStartStake)) < road::kSameLength;
}

void CZZCSketchMap::DrawPlanCurveBand() {
    if (m_arrQxData.IsEmpty()) return;
    HhQx::CDrawCurvatureMap band;
    band.SetQxData(m_arrQxData);
    band.SetPolyLineLayer(kPlanBandLayer);
    band.SetTextLayer(kHeadLayer);
    // Three and a half band heights down is the middle of the fourth band, whose lines lie at
    // three and four.
    band.SetBasePoint(m_ptBase + AcGeVector3d(0, -3.5 * kBandHeight, 0));
    band.SetZDMDrawData(m_dHScale, kPlanBandHeight, true);
    band.SetZDMDrawDimParam(kPlanBandDecimals, true);
    band.SetZDMDrawStkRange(m_dStartStake, m_dEndStake);
    AcArray<AcDbObjectId> ids;
    band.DrawCurvatureMap(ids);
}

} // namespace sawgutter
