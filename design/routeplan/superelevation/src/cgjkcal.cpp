// The superelevation and widening of one curve: carriageways, run-out rates
// and lengths, the control stakes, the slopes, the widths and the heights of
// the design line.
#include "routeplan/superelevation/cgjkcal.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPercent = 0.01;
// Two cross slopes (fractions) are the same within a ten-thousandth of a
// percent.
constexpr double kSameCrossSlope = 1e-6;

bool IsCarriageway(const HDM::CBlkData& board) {
    return board.m_nType == HDM::kFastLane || board.m_nType == HDM::kSlowLane;
}

int FirstCarriageway(const HDM::CBlkDataArray& boards) {
    for (int i = 0; i < boards.GetSize(); ++i)
        if (IsCarriageway(boards[i])) return i;
    return -1;
}

// The arc's stake range from its "DOZI_*" record.
bool ArcStakes(AcDbObjectId arc, double& s1, double& s2) {
    return CRoadStake::GetEntZh(arc, s1, s2, false);
}

bool StartsWithGreenBelt(const HDM::CSesData& ses) {
    return ses.m_LeftBlkArr.GetSize() > 0 && ses.m_RightBlkArr.GetSize() > 0 &&
           ses.m_LeftBlkArr[0].m_nType == HDM::kGreenBelt && ses.m_RightBlkArr[0].m_nType == HDM::kGreenBelt;
}

void StandardSlopes(const HDM::CBlkDataArray& boards, CgJk::DoubleArray& slopes) {
    slopes.RemoveAll();
    for (int i = 0; i < boards.GetSize(); ++i)
        slopes.Add(boards[i].m_dCrossSlope);
}

void StandardWidths(const HDM::CBlkDataArray& boards, CgJk::DoubleArray& widths) {
    widths.RemoveAll();
    for (int i = 0; i < boards.GetSize(); ++i)
        widths.Add(boards[i].m_dWidth);
}

double RateOf(double x) {
    return x > 0 ? 1.0 / x : 0;
}

} // namespace

bool CCgJkCal::Lift(int idxL, int idxR, double ib, double& iG, double& lift) const {
    if (m_nAxis == 2 && !StartsWithGreenBelt(m_ses)) return false;
    if (m_nAxis < 0 || m_nAxis > 2) return false;
    const HDM::CBlkDataArray& outer = m_bTurnLeft ? m_ses.m_RightBlkArr : m_ses.m_LeftBlkArr;
    const int outerIdx = m_bTurnLeft ? idxR : idxL;
    double width = 0;
    if (m_nAxis == 1) {
        for (int i = 0; i <= idxL; ++i)
            width += m_ses.m_LeftBlkArr[i].m_dWidth;
        for (int i = 0; i <= idxR; ++i)
            width += m_ses.m_RightBlkArr[i].m_dWidth;
    } else {
        // About the median edge the carriageway turns from that edge
        // outward: the half median (board 0) does not rise with it.
        for (int i = m_nAxis == 2 ? 1 : 0; i <= outerIdx; ++i)
            width += outer[i].m_dWidth;
    }
    iG = std::fabs(outer[outerIdx].m_dCrossSlope) * kPercent;
    lift = width * (m_nAxis == 1 ? ib : ib + iG);
    return true;
}

bool CCgJkCal::RunoffLift(double& lift) const {
    const int idxL = FirstCarriageway(m_ses.m_LeftBlkArr), idxR = FirstCarriageway(m_ses.m_RightBlkArr);
    if (idxL < 0 || idxR < 0 || m_ses.m_LeftBlkArr[idxL].m_bTwoWay || m_ses.m_RightBlkArr[idxR].m_bTwoWay)
        return false;
    double iG = 0;
    if (!Lift(idxL, idxR, m_cgBase.m_superSlope, iG, lift)) return false;
    // As the calculation does: never flatter than the crown.
    if (iG - m_cgBase.m_superSlope > kSameCrossSlope) Lift(idxL, idxR, iG, iG, lift);
    return true;
}

bool CCgJkCal::Cal_CGJBL_And_CGJBD() {
    double lift = 0;
    if (!Lift(m_idxL, m_idxR, m_cgBase.m_superSlope, m_dIG, lift)) return false;
    if (m_dIG - m_cgBase.m_superSlope > kSameCrossSlope) {
        // A superelevation flatter than the crown would put the crown's
        // removal inside the arc: the crown slope is the least.
        CString line;
        line.Format(L"弯道%d超高横坡%.2f%%小于路拱横坡%.2f%%,按路拱横坡%.2f%%计算", m_nCurve,
                    m_cgBase.m_superSlope * 100, m_dIG * 100, m_dIG * 100);
        CgJkRunLog().Add(line);
        m_cgBase.m_superSlope = m_dIG;
        Lift(m_idxL, m_idxR, m_cgBase.m_superSlope, m_dIG, lift);
    }
    if (m_cgBase.m_controlMode == 0) {
        const double p1 = RateOf(m_cgBase.m_gradient1), p2 = RateOf(m_cgBase.m_gradient2);
        if (p1 < kMinSuperRate || p2 < kMinSuperRate) {
            KV::MsgOk(nullptr, L"输入的超高渐变率<1.0 / 330");
            return false;
        }
        m_cgBase.m_superLength1 = lift / p1;
        m_cgBase.m_superLength2 = lift / p2;
    } else {
        // Lengths given: the rates follow, never flatter than the limit.
        double* lengths[2] = {&m_cgBase.m_superLength1, &m_cgBase.m_superLength2};
        double* gradients[2] = {&m_cgBase.m_gradient1, &m_cgBase.m_gradient2};
        for (int i = 0; i < 2; ++i) {
            if (*lengths[i] == 0) {
                // No run-out: the rate is unbounded, X of 1/X is 0.
                *gradients[i] = 0;
                continue;
            }
            const double rate = lift / *lengths[i];
            if (rate < kMinSuperRate) {
                *gradients[i] = 1 / kMinSuperRate;
                *lengths[i] = lift / kMinSuperRate;
            } else {
                *gradients[i] = rate > 0 ? 1 / rate : 0;
            }
        }
    }
    LengthenSteepRunoffs(lift);
    return true;
}

void CCgJkCal::LengthenSteepRunoffs(double lift) {
    if (!(m_dMaxRate > 0) || !(lift > 0)) return;
    // Never beyond the flattest rate drainage allows.
    const double x = std::min(m_dMaxRate, 1 / kMinSuperRate);
    const double needed = lift * x;
    double* lengths[2] = {&m_cgBase.m_superLength1, &m_cgBase.m_superLength2};
    double* gradients[2] = {&m_cgBase.m_gradient1, &m_cgBase.m_gradient2};
    const wchar_t* sides[2] = {L"起点侧", L"终点侧"};
    for (int i = 0; i < 2; ++i) {
        if (*lengths[i] > needed - road::kSameLength) continue;
        CString line;
        if (*lengths[i] > 0)
            line.Format(L"弯道%d%s超高渐变率1/%.1f陡于规范的1/%g,超高缓和段由%.3fm加长到%.3fm", m_nCurve, sides[i],
                        *lengths[i] / lift, x, *lengths[i], needed);
        else
            line.Format(L"弯道%d%s没有超高缓和段,按规范的超高渐变率1/%g设为%.3fm", m_nCurve, sides[i], x, needed);
        CgJkRunLog().Add(line);
        *lengths[i] = needed;
        *gradients[i] = x;
    }
}

bool CCgJkCal::GetRoadSuper(CgJk::RoadSuper& super) {
    m_idxL = FirstCarriageway(m_ses.m_LeftBlkArr);
    m_idxR = FirstCarriageway(m_ses.m_RightBlkArr);
    if (m_idxL < 0 || m_idxR < 0) {
        DebugPrintf(L"GetRoadSuper()内有一侧没有车道");
        return false;
    }
    if (m_ses.m_LeftBlkArr[m_idxL].m_bTwoWay || m_ses.m_RightBlkArr[m_idxR].m_bTwoWay) {
        DebugPrintf(L"双坡不超高");
        return false;
    }
    m_nCurve = super.m_jdNo;
    if (!Cal_CGJBL_And_CGJBD()) {
        DebugPrintf(L"Cal_CGJBL_And_CGJBD()==false");
        return false;
    }
    double s1 = 0, s2 = 0;
    if (!ArcStakes(m_arcId, s1, s2)) return false;
    const double ib = m_cgBase.m_superSlope;
    const double lc1 = m_cgBase.m_superLength1, lc2 = m_cgBase.m_superLength2;
    // Where the outer carriageway reaches the inner side's crown slope.
    const double scale = m_nAxis == 1 ? ib : (m_dIG + ib) / 2;
    if (!(scale > 0)) {
        DebugPrintf(L"超高横坡不合适");
        return false;
    }
    const double k1 = m_dIG * lc1 / scale, k2 = m_dIG * lc2 / scale;
    const double stakes[6] = {s1 - lc1, s1 - lc1 + k1, s1, s2, s2 + lc2 - k2, s2 + lc2};
    super.m_startStake = stakes[0];
    super.m_endStake = stakes[5];
    super.m_axisPos = m_nAxis == 1 ? (m_bTurnLeft ? 1 : 2) : 0;
    const int first = static_cast<int>(super.m_rows.GetSize());
    for (double stake : stakes) {
        CgJk::Superelevation row;
        row.m_stake = stake;
        super.m_rows.Add(row);
    }
    CgJk::RoadSuper section;
    // Slopes are worked out on the new rows only.
    for (int i = 0; i < 6; ++i)
        section.m_rows.Add(super.m_rows[first + i]);
    Cal_PD(section);
    for (int i = 0; i < 6; ++i)
        super.m_rows[first + i] = section.m_rows[i];
    return true;
}

bool CCgJkCal::Cal_PD(CgJk::RoadSuper& super) {
    const bool left = m_bTurnLeft != 0;
    const HDM::CBlkDataArray& lb = m_ses.m_LeftBlkArr;
    const HDM::CBlkDataArray& rb = m_ses.m_RightBlkArr;
    const double ib100 = 100 * m_cgBase.m_superSlope;
    const double stdL = lb[m_idxL].m_dCrossSlope, stdR = rb[m_idxR].m_dCrossSlope;
    const double stdOuter = left ? stdR : stdL, stdInner = left ? stdL : stdR;
    const bool greenBelt = StartsWithGreenBelt(m_ses) && m_nAxis != 2;
    if (greenBelt) DebugPrintf(L"Cal_PD()路中有绿化带");
    for (int s = 0; s < super.m_rows.GetSize() && s < 6; ++s) {
        CgJk::Superelevation& row = super.m_rows[s];
        StandardSlopes(lb, row.m_leftSlopes);
        StandardSlopes(rb, row.m_rightSlopes);
        CgJk::DoubleArray& outer = left ? row.m_rightSlopes : row.m_leftSlopes;
        CgJk::DoubleArray& inner = left ? row.m_leftSlopes : row.m_rightSlopes;
        const int outerIdx = left ? m_idxR : m_idxL, innerIdx = left ? m_idxL : m_idxR;
        if (s == 1 || s == 4) {
            outer[outerIdx] = -stdInner;
            if (greenBelt && m_nAxis == 0) outer[0] += outer[outerIdx] - stdOuter;
        } else if (s == 2 || s == 3) {
            outer[outerIdx] = ib100;
            inner[innerIdx] = -ib100;
            if (!greenBelt) continue;
            if (m_nAxis == 0) {
                outer[0] += ib100 - stdOuter;
                inner[0] += -ib100 - stdInner;
            } else {
                inner[0] += -ib100 - stdInner;
                outer[0] = -inner[0];
            }
        }
    }
    return true;
}

bool CCgJkCal::CalWidenWidths(CgJk::RoadWiden& widen) {
    if (m_widenStakes.GetSize() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        CgJk::HdmWiden row;
        row.m_stake = m_widenStakes[i];
        StandardWidths(m_ses.m_LeftBlkArr, row.m_leftWidths);
        StandardWidths(m_ses.m_RightBlkArr, row.m_rightWidths);
        if (i == 1 || i == 2)
            (m_bTurnLeft ? row.m_leftWidths : row.m_rightWidths)[m_idxW] += m_jkBase.m_widenWidth;
        widen.m_rows.Add(row);
    }
    return true;
}

double CCgJkCal::CalWidenAtStake(double stake, bool startSide) const {
    const double k = startSide ? std::fabs(stake - m_widenStakes[0]) / m_jkBase.m_widenLength1
                               : std::fabs(stake - m_widenStakes[3]) / m_jkBase.m_widenLength2;
    const double w = m_jkBase.m_widenWidth;
    if (m_jkBase.m_widenMode == 0) return w * k;
    return w * (4 * IntPow(k, 3) - 3 * IntPow(k, 4));
}

bool CCgJkCal::SectionKeepsWidth() const {
    const HDM::CBlkDataArray& inner = m_bTurnLeft ? m_ses.m_LeftBlkArr : m_ses.m_RightBlkArr;
    for (int i = static_cast<int>(inner.GetSize()) - 1; i >= 0; --i)
        if (IsCarriageway(inner[i])) return inner[i].m_nWiden == 0;
    return false;
}

bool CCgJkCal::GetRoadWiden(int curveIndex, CgJk::RoadWiden& widen) {
    const HDM::CBlkDataArray& inner = m_bTurnLeft ? m_ses.m_LeftBlkArr : m_ses.m_RightBlkArr;
    m_idxW = -1;
    for (int i = static_cast<int>(inner.GetSize()) - 1; i >= 0; --i) {
        if (!IsCarriageway(inner[i])) continue;
        m_idxW = i;
        break;
    }
    if (m_idxW < 0) {
        DebugPrintf(L"加宽内侧没有车道");
        return false;
    }
    if (inner[m_idxW].m_nWiden == 0) {
        DebugPrintf(L"Ses文件设置本弯道不加宽");
        return false;
    }
    double s1 = 0, s2 = 0;
    if (!ArcStakes(m_arcId, s1, s2)) return false;
    const double alpha = std::fabs(m_dAlpha);
    const double sinA = std::sin(alpha);
    if (!(std::fabs(sinA) >= kMinWidenSin) || !(m_dRadius > 0)) {
        DebugPrintf(L"加宽弯道转角不合适");
        return false;
    }
    m_widenStakes.RemoveAll();
    m_widenStakes.Add(s1 - m_jkBase.m_widenLength1);
    m_widenStakes.Add(s1);
    m_widenStakes.Add(s2);
    m_widenStakes.Add(s2 + m_jkBase.m_widenLength2);
    widen.m_startStake = m_widenStakes[0];
    widen.m_endStake = m_widenStakes[3];
    CalWidenWidths(widen);

    const double r = m_dRadius, ls1 = m_dLs1, ls2 = m_dLs2;
    const double p1 = ls1 * ls1 / (24 * r);
    const double q1 = ls1 / 2 - ls1 * ls1 * ls1 / (240 * r * r);
    const double p2 = ls2 * ls2 / (24 * r);
    const double t = (r + p2) - (r + p1) * std::cos(alpha);
    widen.m_table.m_jdStake = t / sinA + q1 + (s1 - ls1);
    widen.m_table.m_radius = r;
    widen.m_table.m_widenWidth = m_jkBase.m_widenWidth;
    widen.m_table.m_circleLength = m_dArcLength;
    widen.m_table.m_widenLength1 = m_jkBase.m_widenLength1;
    widen.m_table.m_widenLength2 = m_jkBase.m_widenLength2;

    UpdateWidenPlan(curveIndex);
    return true;
}

bool CCgJkCal::CalDesignLineOffsets(CgJk::RoadSuper& super, const CgJk::RoadWiden& widen, bool hasWiden) {
    if (m_nAxis < 0 || m_nAxis > 2) return false;
    const bool left = m_bTurnLeft != 0;
    const bool widened = hasWiden && widen.m_rows.GetSize() >= 4 && m_idxW >= 0;
    for (int s = 0; s < super.m_rows.GetSize(); ++s) {
        CgJk::Superelevation& row = super.m_rows[s];
        if (m_idxL >= row.m_leftSlopes.GetSize() || m_idxR >= row.m_rightSlopes.GetSize()) return false;
        row.m_drawing.m_leftSlope = row.m_leftSlopes[m_idxL];
        row.m_drawing.m_rightSlope = row.m_rightSlopes[m_idxR];

        HDM::CSesData work(m_ses);
        for (int i = 0; i < work.m_LeftBlkArr.GetSize() && i < row.m_leftSlopes.GetSize(); ++i)
            work.m_LeftBlkArr[i].m_dCrossSlope = row.m_leftSlopes[i];
        for (int i = 0; i < work.m_RightBlkArr.GetSize() && i < row.m_rightSlopes.GetSize(); ++i)
            work.m_RightBlkArr[i].m_dCrossSlope = row.m_rightSlopes[i];

        double drop = 0;
        if (widened) {
            const double x = row.m_stake;
            const double w0 = widen.m_rows[0].m_stake, w1 = widen.m_rows[1].m_stake;
            const double w2 = widen.m_rows[2].m_stake, w3 = widen.m_rows[3].m_stake;
            double d = 0;
            if (w0 < x && x < w1)
                d = CalWidenAtStake(x, true);
            else if (w1 <= x && x <= w2)
                d = m_jkBase.m_widenWidth;
            else if (w2 < x && x < w3)
                d = CalWidenAtStake(x, false);
            HDM::CBlkDataArray& inner = left ? work.m_LeftBlkArr : work.m_RightBlkArr;
            inner[m_idxW].m_dWidth += d;
            if (m_idxW == (left ? m_idxL : m_idxR))
                drop = std::fabs(d * inner[m_idxW].m_dCrossSlope * kPercent);
        }

        HDM::CNodeUnit mid, end;
        bool twoWay = false;
        if (!work.GetFaceNode(m_idxL, mid, end, twoWay, true)) return false;
        const double hL = end.m_dHigh;
        if (!work.GetFaceNode(m_idxR, mid, end, twoWay, false)) return false;
        const double hR = end.m_dHigh;

        CgJk::SuperDwaring& out = row.m_drawing;
        if (m_nAxis == 0) {
            out.m_centerHeight = 0;
            out.m_leftHeight = hL;
            out.m_rightHeight = hR;
        } else if (m_nAxis == 1) {
            const double c = left ? hL : hR;
            out.m_centerHeight = -c - drop;
            out.m_leftHeight = hL - c - drop;
            out.m_rightHeight = hR - c - drop;
        } else {
            const double h0 = work.m_RightBlkArr.GetSize() > 0 ? work.m_RightBlkArr[0].m_dCurbHeight : 0;
            out.m_centerHeight = -h0;
            out.m_leftHeight = hL - h0;
            out.m_rightHeight = hR - h0;
        }
    }
    return true;
}

bool GetCenterPtAtStake(double stake, AcGePoint3d& point, ads_name piece, const AcDbObjectIdArray& pieces) {
    for (int i = 0; i < pieces.length(); ++i) {
        double from = 0, to = 0;
        if (!CRoadStake::GetEntZh(pieces[i], from, to, false)) continue;
        if (stake < from || stake > to) continue;
        AcGePoint3d found;
        AcDbObjectId holder;
        if (!DLTmp::Zh_GetPt(pieces[i], stake, found, holder, false)) continue;
        ads_name name;
        if (acdbGetAdsName(name, pieces[i]) != Acad::eOk) continue;
        piece[0] = name[0];
        piece[1] = name[1];
        point = found;
        return true;
    }
    return false;
}

double IntPow(double x, int n) {
    unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    double result = 1, base = x;
    for (; e != 0; e >>= 1) {
        if (e & 1) result *= base;
        base *= base;
    }
    return n < 0 ? 1 / result : result;
}

CStringArray& CgJkRunLog() {
    static CStringArray log;
    return log;
}

AcDbObjectIdArray& CgJkAxisPieces() {
    static AcDbObjectIdArray pieces;
    return pieces;
}
