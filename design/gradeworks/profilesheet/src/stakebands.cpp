// The spacing band (the distance between stakes more than 5 m apart) and
// the stake band with the notes of the broken chains on the segment.
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"

#include "ge/vector3d.h"

#include <cmath>
#include <numbers>

namespace gradeworks {

namespace {

// Stake intervals up to this (metres) are added to the next one.
constexpr double kShortestSpacing = 5.001;
// Paper millimetres the chain note's leader rises above the profile's base.
constexpr double kChainLeaderMm = 50;

} // namespace

bool CZdmDraw::DrawSpacingBand(double rowHeight, int digits, int zeroPad, const std::vector<double>& sheetStakes,
                               AcGePoint3d& origin) {
    UseBandLineLayer();
    const double s0 = sheetStakes.empty() ? 0 : sheetStakes.front();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagSpacingBand);
    pen.Line(row.topLeft, origin);
    if (sheetStakes.size() < 2) return false;
    const bool pad = zeroPad != 0;
    double previous = s0;
    const size_t last = sheetStakes.size() - 1;
    for (size_t i = 1; i <= last; ++i) {
        const double s = sheetStakes[i];
        const double d = s - previous;
        // The last interval is labelled and closed however short it is.
        if (!(d > kShortestSpacing) && i != last) continue;
        const double middle = (row.X(previous) + row.X(s)) / 2;
        pen.Text(BandNumber(d, digits, pad), AcGePoint3d(middle, row.Middle(), 0), DL::kMidCenter, 0);
        pen.Line(row.TopAt(s), row.BottomAt(s));
        previous = s;
    }
    pen.Line(origin, pen.BottomEnd(row, sheetStakes.back()));
    return true;
}

bool CZdmDraw::DrawStakeBand(double rowHeight, const std::vector<double>& sheetStakes, double textOffset,
                             const AcGePoint3d& profileOrigin, AcGePoint3d& origin) {
    const double s0 = sheetStakes.empty() ? 0 : sheetStakes.front();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    if (sheetStakes.size() < 2) return false;
    const double sn = sheetStakes.back();
    // The stake band's lines go on the band line layer whatever the row
    // above left current.
    UseBandLineLayer();
    const BandPen pen(*this, kTagStakeBand);
    std::vector<RowLabel> labels;
    for (double s : sheetStakes)
        labels.push_back({s, StakeLabel(s), CString()});
    pen.RowLabels(row, sn, labels, textOffset, true);
    pen.Line(origin, pen.BottomEnd(row, sn));

    // The chains' notes; the chains before the segment shift the later ones.
    const double eps = DL::GetDoublePrec(-1);
    CBCDataArray chains;
    m_BrokenChain.GetBCData(chains);
    CStakeDimBaseSet full = m_StakeDimSet;
    full.SetAlwaysWithK(true);
    double shift = 0;
    for (INT_PTR i = 0; i < chains.GetSize(); ++i) {
        const double back = chains[i].m_before;
        const double ahead = chains[i].m_after;
        const double x = back + shift;
        shift += back - ahead;
        if (!(s0 + eps < x && x < sn + eps)) continue;
        pen.StakeLabels(row, x, StakeLabel(x), CString(), textOffset, true);
        const AcGePoint3d top(row.X(x), profileOrigin.y + kChainLeaderMm * m_dScale, 0);
        pen.Line(row.BottomAt(x), top);
        const CString kind = ahead - back > 0 ? L"短链 " : L"长链 ";
        const CString note = full.StakeToDimStr(back, nullptr, nullptr, nullptr) + L"=" +
                             full.StakeToDimStr(ahead, nullptr, nullptr, nullptr) + L"(" + kind +
                             DL::TrimRight0(std::fabs(ahead - back)) + L"m)";
        pen.Text(note, top, DL::kBottomLeft, std::numbers::pi / 2);
    }
    return true;
}

} // namespace gradeworks
