// The zigzag gutter band: the sawtooth of a side gutter's bottom between its
// ridge points and gullies in the upper half of the row, with every slope's
// length and grade, and each gutter point's stake and elevation. Points and
// slopes are cut to the segment's stakes.
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/gutterfile.h"
#include "roadstore/roadtol.h"

#include "drafting/entcreate.h"
#include "makerlibs/corelib.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gradeworks {

namespace {

constexpr const wchar_t* kGutterLayer = L"纵断_街沟";
// The gully sign: an open box 4 m of stake wide and 1.5 mm high, cyan.
constexpr double kGullySignHalfWidth = 2;
constexpr double kGullySignHeightMm = 1.5;
constexpr unsigned short kGullySignColour = 4;
// A slope whose end lies lower than its start by more than this falls.
constexpr double kGutterFallTol = 0.0001;

// Lines and texts of the gutter band on the gutter layer.
class GutterPen {
public:
    GutterPen(const CZdmDraw& job) : m_pen(job, kTagZigzagGutterBand) {}
    void Line(const AcGePoint3d& from, const AcGePoint3d& to, unsigned short colour = BandPen::kByLayerColour) const {
        m_pen.LineOnLayer(from, to, kGutterLayer, colour);
    }
    void Text(const wchar_t* text, const AcGePoint3d& at, DL::Justify justify, double rotation) const {
        m_pen.Text(text, at, justify, rotation, kGutterLayer);
    }

private:
    BandPen m_pen;
};

} // namespace

void CZdmDraw::DrawGutterPoint(const AcGePoint3d& rowTopLeft, const ZDM::GullyOrShed& point, double s0,
                               double rowHeight, int digits, int zeroPad) const {
    const GutterPen pen(*this);
    const double hk = rowHeight * m_dScale;
    const AcGePoint3d top(rowTopLeft.x + (point.stake - s0) * m_dHFactor, rowTopLeft.y, 0);
    const AcGePoint3d middle = top - AcGeVector3d(0, hk / 2, 0);
    pen.Line(top, middle);
    pen.Text(StakeLabel(point.stake), top - AcGeVector3d(0, hk / 4, 0), DL::kBottomCenter, std::numbers::pi / 2);
    pen.Text(BandNumber(point.second, digits, zeroPad != 0), top - AcGeVector3d(0, 3 * hk / 4, 0), DL::kMidCenter,
             std::numbers::pi / 2);
    if (!point.gully) return;
    const AcGePoint3d a = middle - AcGeVector3d(kGullySignHalfWidth * m_dHFactor, 0, 0);
    const AcGePoint3d b = a + AcGeVector3d(0, kGullySignHeightMm * m_dScale, 0);
    const AcGePoint3d c = b + AcGeVector3d(2 * kGullySignHalfWidth * m_dHFactor, 0, 0);
    pen.Line(a, b, kGullySignColour);
    pen.Line(b, c, kGullySignColour);
    pen.Line(c, AcGePoint3d(c.x, middle.y, 0), kGullySignColour);
}

bool CZdmDraw::DrawGutterSlope(const AcGePoint3d& rowTopLeft, const ZDM::GullyOrShed& previous,
                               const ZDM::GullyOrShed& current, double s0, double sn, double rowHeight, int digits,
                               int zeroPad) const {
    if (!previous.gully && !current.gully) return false;
    const double length = current.stake - previous.stake;
    if (!(length > road::kSameStake)) return false;
    if (!(current.stake > s0) || !(previous.stake < sn)) return false; // wholly outside
    const double hk = rowHeight * m_dScale;
    const double top = rowTopLeft.y;
    const double middle = top - hk / 2;
    // A gully lies on the middle line, a ridge point on the row's top; of
    // two gullies the higher one is drawn on the top.
    double startY = previous.gully ? middle : top;
    double endY = current.gully ? middle : top;
    if (previous.gully && current.gully) {
        const bool rising = current.second - previous.second > kGutterFallTol;
        startY = rising ? middle : top;
        endY = rising ? top : middle;
    }
    auto x = [&](double stake) { return rowTopLeft.x + (stake - s0) * m_dHFactor; };
    auto yAt = [&](double stake) {
        return startY + (endY - startY) * (stake - previous.stake) / length;
    };
    const double from = std::max(previous.stake, s0);
    const double to = std::min(current.stake, sn);
    const AcGePoint3d start(x(from), yAt(from), 0);
    const AcGePoint3d end(x(to), yAt(to), 0);
    const GutterPen pen(*this);
    pen.Line(start, end);
    const bool pad = zeroPad != 0;
    const CString grade =
        BandNumber(std::fabs((current.second - previous.second) * 100 / length), digits, pad) + L"%";
    const CString lengthText = BandNumber(length, digits, pad);
    const AcGePoint3d c((start.x + end.x) / 2, (start.y + end.y) / 2 + hk / 40, 0);
    const AcGePoint3d below = c - AcGeVector3d(0, hk / 20, 0);
    if (start.y - end.y < kGutterFallTol) {
        pen.Text(grade, c, DL::kBottomRight, 0);
        pen.Text(lengthText, below, DL::kTopLeft, 0);
    } else {
        pen.Text(grade, c, DL::kBottomLeft, 0);
        pen.Text(lengthText, below, DL::kTopRight, 0);
    }
    return true;
}

bool CZdmDraw::DrawZigzagGutterBand(double rowHeight, int digits, int zeroPad, double s0, double sn, int ordinal,
                                    AcGePoint3d& origin) {
    UseBandLineLayer();
    // The row keeps its place with or without a result file.
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    if (ordinal < 0 || ordinal >= m_arrGutterFiles.GetSize()) return false;
    const BandPen pen(*this, kTagZigzagGutterBand);
    pen.LineOnLayer(row.MiddleAt(s0), row.MiddleAt(sn));
    pen.LineOnLayer(row.BottomAt(s0), pen.BottomEnd(row, sn));
    const CString& path = m_arrGutterFiles[ordinal];
    if (path.IsEmpty() || !corelib::FileExists(path)) return false;
    ZDM::CZZCData gutter;
    CString message;
    if (!gutter.ReadFile(path, message)) {
        if (std::find(m_refusedGutterFiles.begin(), m_refusedGutterFiles.end(), path) == m_refusedGutterFiles.end()) {
            m_refusedGutterFiles.push_back(path);
            acutPrintf(L"\n%s", message.GetString());
        }
        return false;
    }
    const std::vector<ZDM::CZZCSegMent> segments = gutter.GetSegData(s0, sn);
    if (segments.empty()) return false;
    const double eps = DL::GetDoublePrec(-1);
    for (const ZDM::CZZCSegMent& segment : segments) {
        for (size_t i = 0; i < segment.points.size(); ++i) {
            const ZDM::GullyOrShed& point = segment.points[i];
            if (point.stake - s0 > -eps && point.stake - sn < eps)
                DrawGutterPoint(row.topLeft, point, s0, rowHeight, digits, zeroPad);
            if (i > 0) DrawGutterSlope(row.topLeft, segment.points[i - 1], point, s0, sn, rowHeight, digits, zeroPad);
        }
    }
    return true;
}

} // namespace gradeworks
