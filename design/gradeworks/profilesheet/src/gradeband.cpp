// The design grade and distance band: a cell under each grade segment of
// the segment's range, its diagonal rising, falling or level with the
// grade, the grade above it and the length below.
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"

#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>

namespace gradeworks {

namespace {

// Grade notations of the band table's settings line.
constexpr int kGradePerMille = 1;
constexpr int kGradeFraction = 2;

struct GradeCell {
    AcGePoint3d top;    // the cell's top-left corner
    AcGePoint3d bottom; // its bottom-left corner
};

// "w" for a cell as long as its segment, else "w (L)": the visible length
// and the segment's whole length.
CString GradeLengthText(double visible, double whole, int digits, bool zeroPad) {
    CString text = BandNumber(visible, digits, zeroPad);
    if (!KV::IsDoubleEQ(visible, whole, road::kSameLength))
        text += L" (" + BandNumber(whole, digits, zeroPad) + L")";
    return text;
}

} // namespace

bool CZdmDraw::DrawGradeBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                             const std::vector<ZDM::CBgsData>& designRecords, AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagGradeBand);
    pen.BottomLine(row, sn);
    pen.Line(row.topLeft, origin);
    if (m_strDesignPath.IsEmpty() || designRecords.empty() || m_arrGradePoints.empty()) return false;

    const double eps = DL::GetDoublePrec(-1);
    const bool pad = zeroPad != 0;
    const double H = row.height;
    GradeCell cell{row.topLeft, origin};
    double c = s0;
    auto drawCell = [&](double w, double rise, double whole, const CString& lengthText) {
        const double W = w * m_dHFactor;
        const AcGePoint3d top2 = cell.top + AcGeVector3d(W, 0, 0);
        const AcGePoint3d bottom2 = cell.bottom + AcGeVector3d(W, 0, 0);
        pen.Line(top2, bottom2);
        const double g = std::fabs(rise / whole);
        CString grade;
        if (m_Table.m_nGradeNotation == kGradePerMille) grade = BandNumber(1000 * g, digits, pad) + L"‰";
        else if (m_Table.m_nGradeNotation == kGradeFraction) grade = BandNumber(g, digits, pad);
        else grade = BandNumber(100 * g, digits, pad) + L"%";
        // Each text stands a quarter of the row from its top or bottom, in
        // its triangle of the cell: from the cell's side to where the
        // diagonal comes within the margin of its box (the part of the cell's
        // width `open` of it), moved or narrowed to stay there.
        const double m = kBandTextClearMm * m_dScale;
        const double h = m_dTextHeight;
        const double open = H > 0 ? W * std::max(0.0, H - H / 4 - h / 2 - m) / H : 0;
        double gradeAt = 0, gradeLo = m, gradeHi = W - m;
        double lengthAt = 0, lengthLo = m, lengthHi = W - m;
        if (rise > road::kSameElevation) {
            pen.Line(cell.bottom, top2);
            gradeAt = W / 4;
            gradeHi = open;
            lengthAt = 3 * W / 4;
            lengthLo = W - open;
        } else if (rise < -road::kSameElevation) {
            pen.Line(cell.top, bottom2);
            gradeAt = 3 * W / 4;
            gradeLo = W - open;
            lengthAt = W / 4;
            lengthHi = open;
        } else {
            pen.Line(cell.top - AcGeVector3d(0, H / 2, 0), top2 - AcGeVector3d(0, H / 2, 0));
            gradeAt = lengthAt = W / 2;
        }
        const double x = cell.top.x;
        pen.TextBetween(grade, x + gradeAt, cell.top.y - H / 4, x + gradeLo, x + gradeHi);
        pen.TextBetween(lengthText, x + lengthAt, cell.top.y - 3 * H / 4, x + lengthLo, x + lengthHi);
        cell.top = top2;
        cell.bottom = bottom2;
    };

    double pv = m_arrGradePoints.front().dStake;
    double pz = m_arrGradePoints.front().dElev;
    for (const SQXSjBg& point : m_arrGradePoints) {
        const double v = point.dStake;
        const double z = point.dElev;
        const double whole = v - pv;
        if (whole > road::kSameLength && c + eps < v && v < sn - eps) {
            const double w = v - c;
            drawCell(w, z - pz, whole, GradeLengthText(w, whole, digits, pad));
            c = v;
        }
        pv = v;
        pz = z;
    }
    // The cell of the segment that crosses the range's end.
    size_t j = 0;
    while (j < m_arrGradePoints.size() && !(m_arrGradePoints[j].dStake > sn - eps))
        ++j;
    if (j == 0 || j == m_arrGradePoints.size()) return true;
    const SQXSjBg& ahead = m_arrGradePoints[j];
    const SQXSjBg& behind = m_arrGradePoints[j - 1];
    const double whole = ahead.dStake - behind.dStake;
    const double w = sn - c;
    drawCell(w, ahead.dElev - behind.dElev, whole, GradeLengthText(w, whole, digits, pad));
    return true;
}

} // namespace gradeworks
