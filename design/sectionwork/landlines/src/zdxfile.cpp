// The land acquisition file's records: one a point pair with both distances,
// the strip area since the previous pair and the points' coordinates; read
// back by placing the points again from stake and distances on the current
// centre line.
#include "sectionwork/landlines/drawzdx.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/zdmjfile.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/debugtrace.h"


namespace {

// Distances are placed at this many decimals for the strip areas.
constexpr int kZdmjAreaDecimals = 6;

// The first rule whose range holds the stake within the precision step.
const ZDXSetting* ZdmjRuleAt(const ZDXSettingArray& settings, double stake) {
    const double step = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < settings.GetSize(); ++i)
        if (settings[i].m_dStartZh - step <= stake && stake <= settings[i].m_dEndZh + step) return &settings[i];
    return nullptr;
}

} // namespace

bool CDrawZDX::SaveZdmj(const CString& path, const ZDXPair& pair) {
    const INT_PTR count = pair.left.GetSize();
    if (count == 0 || count != pair.right.GetSize()) {
        DebugPrintf(L"\nUnexpect data error...");
        return false;
    }
    HDM::CZdmjStakeArray records;
    AcGePoint3d previousLeft, previousRight;
    for (INT_PTR i = 0; i < count; ++i) {
        const ZDXTableInf& left = pair.left[i];
        const ZDXTableInf& right = pair.right[i];
        AcGePoint3d centre;
        double direction = 0;
        if (!GetCentrePoint(left.m_dZh, centre, direction)) {
            DebugPrintf(L"\n计算左右两侧的占地点失败!");
            return false;
        }
        const AcGePoint3d leftPoint =
            SidePoint(centre, direction, DL::SetDblPrec(left.m_dDist, kZdmjAreaDecimals), true);
        const AcGePoint3d rightPoint =
            SidePoint(centre, direction, DL::SetDblPrec(right.m_dDist, kZdmjAreaDecimals), false);
        double area = 0;
        if (i > 0) {
            AcGePoint3dArray strip;
            strip.append(leftPoint);
            strip.append(rightPoint);
            strip.append(previousRight);
            strip.append(previousLeft);
            area = DL::CalcArea(strip);
        }
        HDM::CZdmjStake record;
        record[HDM::CZdmjStake::kStake] = left.m_dZh;
        record[HDM::CZdmjStake::kLeftOffset] = left.m_dDist;
        record[HDM::CZdmjStake::kRightOffset] = right.m_dDist;
        record[HDM::CZdmjStake::kArea] = area;
        record[HDM::CZdmjStake::kLeftX] = leftPoint.x;
        record[HDM::CZdmjStake::kLeftY] = leftPoint.y;
        record[HDM::CZdmjStake::kRightX] = rightPoint.x;
        record[HDM::CZdmjStake::kRightY] = rightPoint.y;
        records.Add(record);
        previousLeft = leftPoint;
        previousRight = rightPoint;
    }
    if (!HDM::WriteZdmjData(path, records, &m_chain)) return false;
    DL::AddToProject(path);
    return true;
}

bool CDrawZDX::ReadZdmj(const CString& path, ZDXPair& pair, bool simplify) {
    HDM::CZdmjStakeArray records;
    double version = 0;
    m_bZdmjReadable = HDM::ReadZdmjData(path, records, version, &m_chain);
    if (!m_bZdmjReadable) return false;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CZdmjStake& record = records[i];
        const double stake = record[HDM::CZdmjStake::kStake];
        AcGePoint3d centre;
        double direction = 0;
        if (!GetCentrePoint(stake, centre, direction)) {
            DebugPrintf(L"\nunexpect failed...:%d, %d", static_cast<int>(i), m_road.InitStatus() ? 1 : 0);
            continue;
        }
        ZDXTableInf left;
        left.m_dZh = stake;
        left.m_dAng = direction;
        if (const ZDXSetting* rule = ZdmjRuleAt(m_settings, stake)) {
            left.m_nOutlineType = rule->m_nOutlineType;
            left.m_dOutlineLen = rule->m_dOutlineLen;
        } else {
            DebugPrintf(L"\nunexpect set OutlineType&Len failed at stake:%.3f", stake);
        }
        ZDXTableInf right = left;
        left.m_dDist = record[HDM::CZdmjStake::kLeftOffset];
        left.m_pt = SidePoint(centre, direction, left.m_dDist, true);
        left.m_strName.Format(L"L%d", static_cast<int>(i + 1));
        right.m_dDist = record[HDM::CZdmjStake::kRightOffset];
        right.m_pt = SidePoint(centre, direction, right.m_dDist, false);
        right.m_strName.Format(L"R%d", static_cast<int>(i + 1));
        pair.left.Add(left);
        pair.right.Add(right);
    }
    if (simplify) SimplifyAndNumber(pair);
    return pair.left.GetSize() >= 2 && pair.right.GetSize() >= 2;
}
