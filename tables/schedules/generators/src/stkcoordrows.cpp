// The stake coordinate table's rows.
#include "schedules/generators/stkcoordrows.h"

#include "curvetexts.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"

#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>

namespace schedules::gen {

bool StakeCoordinate(const CRoadStake& road, double stake, double offset, AcGePoint3d& survey, double& azimuth) {
    double start = 0.0, end = 0.0;
    const double step = DL::GetDoublePrec(-1);
    if (!road.GetStakeRange(start, end) || stake < start - step || stake > end + step) return false;
    AcGePoint3d centre;
    AcDbObjectId piece;
    double direction = 0.0;
    if (!road.Zh_GetPt(stake, centre, piece) || !road.GetRoadAng(stake, direction)) return false;
    // An offset at most this is the centre line itself (metres).
    constexpr double kNoOffset = 0.0001;
    if (std::fabs(offset) > kNoOffset)
        centre = ge::polar(centre, offset > 0 ? direction - ge::kPi / 2 : direction + ge::kPi / 2, std::fabs(offset));
    const double in[3] = {centre.x, centre.y, centre.z};
    double out[3] = {};
    DL::TransCoord(in, out, 0);
    survey.set(out[0], out[1], out[2]);
    azimuth = AzimuthOf(direction);
    return true;
}

bool StakeCoordRow(const CRoadStake& road, double stake, const StakeCoordRules& rules, ZZZBB_STRUCT& row) {
    AcGePoint3d survey;
    double azimuth = 0.0;
    if (!StakeCoordinate(road, stake, rules.offset, survey, azimuth)) return false;
    double written = stake;
    if (rules.brokenChain != nullptr) {
        CString letter;
        written = rules.brokenChain->AdjustStake(stake, letter);
    }
    CStakeDimBaseSet own;
    if (rules.stakeFormat == nullptr) own.GetSet();
    const CStakeDimBaseSet& format = rules.stakeFormat != nullptr ? *rules.stakeFormat : own;
    row.m_text[0] = DL::StakeToFullDimStr(format, written);
    row.m_text[1] = TablePub::FormatString(survey.x, rules.decimals, false);
    row.m_text[2] = TablePub::FormatString(survey.y, rules.decimals, false);
    row.m_text[3] = CurveAngleText(azimuth, rules.angleFormat, rules.angleDecimals, L"%%d");
    return true;
}

} // namespace schedules::gen
