// The elevation bands (design elevations in three forms, the ground
// elevation), the centre fill and cut band, the fill and cut quantity row,
// and the junction ranges the design elevation bands leave unlabelled.
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>

namespace gradeworks {

namespace {

// A vertical curve's ordinate above this (metres) is shown.
constexpr double kShownOrdinate = 0.0001;

// A junction range's length: three decimals, trailing zeros and a trailing
// point removed.
constexpr int kRangeLengthDecimals = 3;
CString RangeLength(double value) {
    CString text;
    DL::SetDblPrec(value, text, kRangeLengthDecimals);
    return text;
}

} // namespace

CString CZdmDraw::StakeLabel(double stake) const {
    CString letter;
    const double shown = m_BrokenChain.AdjustStake(stake, letter);
    return m_StakeDimSet.StakeToDimStr(shown, &m_dDataEndStake, m_strStakeCode.GetString(), nullptr);
}

void CZdmDraw::DrawIntersectionRanges(const AcGePoint3d& o, double rowHeight,
                                      const std::vector<ZDM::CBgsData>& designRecords,
                                      std::vector<ZDM::CBgsData>& remaining) const {
    remaining.clear();
    if (designRecords.size() < 2) return;
    remaining = designRecords;
    const double f = designRecords.front().stake;
    const double l = designRecords.back().stake;
    const double eps = DL::GetDoublePrec(-1);
    const double half = rowHeight * m_dScale / 2;
    const double kx = m_dHFactor;
    const BandPen pen(*this, kTagJunctionRange);
    for (const ZDM::JckData& junction : m_arrJunctions) {
        const double c = junction.m_centerStake;
        const double a = junction.m_frontDist;
        const double b = junction.m_backDist;
        const double r0 = c - a;
        const double r1 = c + b;
        if (!(r0 < l && r1 > f)) continue;
        std::erase_if(remaining, [&](const ZDM::CBgsData& record) {
            return record.stake - r0 > -eps && record.stake - r1 < eps;
        });
        const bool startsBefore = r0 - f < -eps;
        const bool endsAfter = r1 - l > eps;
        const double x0 = startsBefore ? 0 : (r0 - f) * kx;
        const double w = ((endsAfter ? l : r1) - (startsBefore ? f : r0)) * kx;
        const AcGePoint3d ts = o + AcGeVector3d(x0, 0, 0);
        const AcGePoint3d ms = ts + AcGeVector3d(0, -half, 0);
        const AcGePoint3d bs = ms + AcGeVector3d(0, -half, 0);
        const AcGePoint3d te = ts + AcGeVector3d(w, 0, 0);
        const AcGePoint3d me = te + AcGeVector3d(0, -half, 0);
        const AcGePoint3d be = me + AcGeVector3d(0, -half, 0);
        pen.Line(ms, me);
        if (!startsBefore) pen.Line(ts, bs);
        if (!endsAfter) pen.Line(te, be);
        const AcGePoint3d at = ms + AcGeVector3d(w / 2, 0.5 * kx, 0);
        pen.Text(StakeLabel(r0) + L"至" + StakeLabel(r1) + L"范围内设计高程见交叉口竖向设计", at, DL::kBottomCenter, 0);
        pen.Text(L"竖向设计范围=" + RangeLength(a + b) + L"米(" + RangeLength(a) + L"+" + RangeLength(b) + L")",
                 at + AcGeVector3d(0, -kx, 0), DL::kTopCenter, 0);
    }
}

bool CZdmDraw::DrawDesignElevationBand(int kindCode, double rowHeight, int digits, int zeroPad, double s0,
                                       double sn, const std::vector<ZDM::CBgsData>& designRecords,
                                       double textOffset, AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagDesignElevationBand);
    pen.BottomLine(row, sn);
    std::vector<ZDM::CBgsData> remaining;
    DrawIntersectionRanges(row.topLeft, rowHeight, designRecords, remaining);
    if (m_strDesignPath.IsEmpty()) return false;
    const bool pad = zeroPad != 0;
    std::vector<RowLabel> labels;
    for (const ZDM::CBgsData& record : remaining) {
        const double e = record.elevation;
        const double dy = m_DesignFile.ZdmCalDeltaY(record.stake);
        const bool onCurve = std::fabs(dy) > kShownOrdinate;
        CString main = BandNumber(e, digits, pad);
        CString second;
        if (kindCode != static_cast<int>(BandKind::DesignElevationB) && onCurve) {
            main = BandNumber(e + dy, digits, pad);
            if (kindCode == static_cast<int>(BandKind::DesignElevationA)) second = L"(" + BandNumber(e, digits, pad) + L")";
        }
        labels.push_back({record.stake, main, second});
    }
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

bool CZdmDraw::DrawGroundElevationBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                       const std::vector<ZDM::CBgzData>& groundRecords, double textOffset,
                                       AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagGroundElevationBand);
    pen.BottomLine(row, sn);
    const bool pad = zeroPad != 0;
    std::vector<RowLabel> labels;
    for (const ZDM::CBgzData& record : groundRecords) {
        const CString second =
            record.hasElevation2 ? L"(" + BandNumber(record.elevation2, digits, pad) + L")" : CString();
        labels.push_back({record.stake, BandNumber(record.elevation, digits, pad), second});
    }
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

bool CZdmDraw::DrawCentreFillCutBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                     const std::vector<ZDM::CBgzData>& groundRecords,
                                     const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                     AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagCentreFillCutBand);
    pen.BottomLine(row, sn);
    if (m_strDesignPath.IsEmpty() || m_strGroundPath.IsEmpty()) return false;
    const bool pad = zeroPad != 0;
    // With the switch on, both heights are to the top of the structure
    // layers, the second ground's too.
    const double layer = m_Table.m_bFillCutWithLayer ? m_Set.m_dLayerThick : 0;
    const size_t n = std::min(groundRecords.size(), designRecords.size());
    std::vector<RowLabel> labels;
    for (size_t i = 0; i < n; ++i) {
        const ZDM::CBgzData& ground = groundRecords[i];
        const double d = DesignOnCurve(designRecords[i]);
        const CString second =
            ground.hasElevation2 ? L"(" + BandNumber(d - ground.elevation2 - layer, digits, pad) + L")" : CString();
        labels.push_back({ground.stake, BandNumber(d - ground.elevation - layer, digits, pad), second});
    }
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

bool CZdmDraw::DrawFillCutVolumeBand(double rowHeight, double s0, double sn, AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    BandPen(*this, kTagFillCutVolumeBand).BottomLine(row, sn);
    return true;
}

} // namespace gradeworks
