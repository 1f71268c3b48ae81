// The geology band: the segment divided into the stake ranges of the
// road's geology notes, each note written in the middle of its range.
#include "bandrow.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>

namespace gradeworks {

namespace {

// Range ends closer than this (metres of stake) to a boundary already drawn
// share its line.
constexpr double kGeologyBoundaryMerge = 1.0;
constexpr double kGeologyWidthFactor = 0.7;

} // namespace

bool CZdmDraw::DrawGeologyBand(double rowHeight, double s0, double sn, AcGePoint3d& origin) {
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagGeologyBand);
    std::vector<double> boundaries = {s0, sn};
    auto known = [&](double stake, size_t count) {
        return std::any_of(boundaries.begin(), boundaries.begin() + static_cast<std::ptrdiff_t>(count),
                           [&](double b) { return std::fabs(b - stake) < kGeologyBoundaryMerge; });
    };
    for (const ZDM::DZData& note : m_arrGeology) {
        if (note.m_startStake >= sn || note.m_endStake <= s0) continue;
        const double p0 = std::max(note.m_startStake, s0);
        const double p1 = std::min(note.m_endStake, sn);
        const double middle = p0 + (p1 - p0) / 2;
        auto* text = new AcDbText();
        const AcGePoint3d at(row.X(middle), row.Middle(), 0);
        text->setHorizontalMode(AcDb::kTextCenter);
        text->setVerticalMode(AcDb::kTextVertMid);
        text->setPosition(at);
        text->setAlignmentPoint(at);
        text->setTextString(note.m_text);
        text->setHeight(m_dTextHeight);
        text->setWidthFactor(kGeologyWidthFactor);
        text->setRotation(0);
        text->setLayer(kBandTextLayer);
        AcDbObjectId id;
        if (KV::Append(text, id) == Acad::eOk) {
            TagObject(text, kTagGeologyBand);
            text->close();
        } else {
            delete text;
        }
        const size_t before = boundaries.size();
        if (!known(p0, before)) boundaries.push_back(p0);
        if (!known(p1, before)) boundaries.push_back(p1);
    }
    for (double b : boundaries)
        pen.LineOnLayer(row.TopAt(b), row.BottomAt(b));
    pen.LineOnLayer(row.BottomAt(s0), pen.BottomEnd(row, sn));
    return true;
}

} // namespace gradeworks
