// The haul allocation diagram: lanes, positions with their spread, the
// brackets, connectors, arrows and labels of the three record kinds.
#include "schedules/kinds/haulmap.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "dbframe/stream.h"

#include "db/dbents.h"
#include "ge/point2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Positions (in rows) closer than this are one position: a bracket of no
// length, a stretch lying wholly at the page's top or end.
constexpr double kHaulSamePosition = 0.001;

constexpr int kHaulCutColour = 6, kHaulFillColour = 3, kHaulArrowColour = 4;

bool HaulIsBorrow(const OneAllocationData& record) {
    return record.m_kind == 2;
}
bool HaulIsSpoil(const OneAllocationData& record) {
    return record.m_kind == 3;
}

// A polyline of the points, the first segment from `startWidth` to
// `endWidth` or (with `lastSegment`) the last one, in that colour.
void HaulPolyline(Tarvel::CStreamAcad* stream, const std::vector<AcGePoint3d>& points, int colour,
                  double startWidth = 0.0, double endWidth = 0.0, bool lastSegment = false) {
    AcDbPolyline pline;
    if (stream->GetDatabase() != nullptr) pline.setDatabaseDefaults(stream->GetDatabase());
    for (unsigned i = 0; i < points.size(); ++i) pline.addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
    if (points.size() >= 2 && (startWidth != 0.0 || endWidth != 0.0))
        pline.setWidthsAt(lastSegment ? static_cast<unsigned>(points.size() - 2) : 0u, startWidth, endWidth);
    stream->PushColorIndex(colour);
    stream->Entity(&pline);
    stream->PopColor();
}

} // namespace

CAllcotionMapDraw::CAllcotionMapDraw(const wchar_t* stakeCode)
    : m_brokenChain(CString(stakeCode != nullptr ? stakeCode : L"")) {
    m_stakeTexts.GetSet();
}

CAllcotionMapDraw::~CAllcotionMapDraw() = default;

CString CAllcotionMapDraw::VolumeText(const OneAllocationData& record) const {
    const int decimals = m_isInteger ? 0 : m_decimals;
    CString text;
    if (record.m_soil > 0) text.Format(L"土%s", TablePub::FormatString(record.m_soil, decimals, false).GetString());
    if (record.m_rock > 0) {
        CString withRock;
        withRock.Format(L"%s 石%s", text.GetString(), TablePub::FormatString(record.m_rock, decimals, false).GetString());
        text = withRock;
    }
    text.TrimLeft();
    return text;
}

CString CAllcotionMapDraw::StakeText(double stake) const {
    CString letter;
    return m_stakeTexts.StakeToDimStr(m_brokenChain.AdjustStake(stake, letter), nullptr, nullptr, nullptr);
}

void CAllcotionMapDraw::AssignLanes(std::vector<StakeRange>& sides) const {
    const auto within = [](const StakeRange& inner, const StakeRange& outer) {
        return inner.m_start >= outer.m_start && inner.m_end <= outer.m_end;
    };
    for (;;) {
        std::vector<const StakeRange*> placed;
        for (size_t i = 0; i < sides.size(); ++i) {
            StakeRange& side = sides[i];
            if (side.m_placed) continue;
            const bool overlaps = std::any_of(placed.begin(), placed.end(), [&](const StakeRange* other) {
                return std::max(side.m_start, other->m_start) < std::min(side.m_end, other->m_end);
            });
            bool innerLater = false;
            for (size_t k = i + 1; k < sides.size() && !innerLater; ++k)
                innerLater = !sides[k].m_placed && within(sides[k], side);
            if (overlaps || innerLater) continue;
            side.m_placed = true;
            placed.push_back(&side);
        }
        for (StakeRange& side : sides)
            if (!side.m_placed) ++side.m_lane;
        bool again = false;
        for (size_t i = 0; i < sides.size() && !again; ++i) {
            if (sides[i].m_placed || sides[i].m_lane > 4) continue;
            for (size_t k = i + 1; k < sides.size() && !again; ++k) {
                const StakeRange& a = sides[i];
                const StakeRange& b = sides[k];
                const bool identical = a.m_start == b.m_start && a.m_end == b.m_end;
                again = !b.m_placed && !identical && (within(a, b) || within(b, a));
            }
        }
        if (!again) return;
    }
}

double CAllcotionMapDraw::Spread(double stake, double laneX, bool start) const {
    std::vector<double> starts, ends;
    for (const OneDrawData& record : m_drawData) {
        const auto collect = [&](double from, double to, double x) {
            if (std::fabs(from - stake) < road::kSameStake) starts.push_back(x);
            if (std::fabs(to - stake) < road::kSameStake) ends.push_back(x);
        };
        if (!HaulIsBorrow(record.m_data)) collect(record.m_data.m_cutStart, record.m_data.m_cutEnd, record.m_cutX);
        if (!HaulIsSpoil(record.m_data)) collect(record.m_data.m_fillStart, record.m_data.m_fillEnd, record.m_fillX);
    }
    if (starts.size() + ends.size() < 2) return 0.0;
    const double f = static_cast<double>(starts.size() + ends.size() + 1);
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());
    if (!start) {
        for (size_t i = 0; i < ends.size(); ++i)
            if (std::fabs(ends[i] - laneX) < road::kSameLength) return (i + 1.0) / f - 0.5;
        return 0.0;
    }
    for (size_t i = starts.size(); i-- > 0;)
        if (std::fabs(starts[i] - laneX) < road::kSameLength) return (i + ends.size() + 1.0) / f - 0.5;
    return 0.0;
}

double CAllcotionMapDraw::Position(double stake, double laneX, bool start) const {
    const int n = m_stakes.length();
    const double tol = DL::GetDoublePrec(-1);
    const double d = Spread(stake, laneX, start);
    for (int i = 0; i + 1 < n; ++i)
        if (std::fabs(stake - m_stakes[i]) <= tol) return i + 1 + d;
    if (stake < m_stakes[0]) return 0.0;
    if (stake >= m_stakes[n - 1] - tol) return n;
    // Between two page stakes: in proportion between their positions.
    for (int i = 0; i + 1 < n; ++i)
        if (stake > m_stakes[i] && stake < m_stakes[i + 1])
            return i + 1 + (stake - m_stakes[i]) / (m_stakes[i + 1] - m_stakes[i]) + d;
    return 0.0;
}

AcGePoint3d CAllcotionMapDraw::PointAt(double position, double laneX) const {
    return AcGePoint3d(m_origin.x + laneX, m_origin.y - position * m_rowHeight, m_origin.z);
}

bool CAllcotionMapDraw::DrawBracket(Tarvel::CStreamAcad* stream, double top, double bottom, double laneX, bool fill) const {
    if (std::fabs(top - bottom) < kHaulSamePosition) return false;
    const double n = m_stakes.length();
    std::vector<AcGePoint3d> points;
    const AcGePoint3d upper = PointAt(top, laneX), lower = PointAt(bottom, laneX);
    if (top >= kHaulSamePosition) points.emplace_back(m_origin.x + 0.5 * m_scale, upper.y, m_origin.z);
    points.push_back(upper);
    points.push_back(lower);
    if (bottom <= n - kHaulSamePosition) points.emplace_back(m_origin.x + 0.5 * m_scale, lower.y, m_origin.z);
    HaulPolyline(stream, points, fill ? kHaulFillColour : kHaulCutColour);
    return true;
}

void CAllcotionMapDraw::DrawHaul(Tarvel::CStreamAcad* stream, const OneDrawData& record) const {
    const bool cut = DrawBracket(stream, record.m_cutTop, record.m_cutBottom, record.m_cutX, false);
    const bool fill = DrawBracket(stream, record.m_fillTop, record.m_fillBottom, record.m_fillX, true);
    if (!cut && !fill) return;
    const double s = m_scale, n = m_stakes.length();
    const AcGePoint3d c = PointAt((record.m_cutTop + record.m_cutBottom) / 2, record.m_cutX);
    const AcGePoint3d f = PointAt((record.m_fillTop + record.m_fillBottom) / 2, record.m_fillX);
    const double x = std::max(c.x, f.x) + 2 * s;
    const AcGePoint3d m(x, c.y, c.z), nPoint(x, f.y, f.z);
    const AcGePoint3d arrow(f.x + s, f.y, f.z);
    if (std::fabs(record.m_fillTop - n) <= kHaulSamePosition && std::fabs(record.m_fillBottom - n) <= kHaulSamePosition) {
        HaulPolyline(stream, {nPoint, m, c}, kHaulArrowColour);
        return;
    }
    if (std::fabs(record.m_cutTop) <= kHaulSamePosition && std::fabs(record.m_cutBottom) <= kHaulSamePosition)
        HaulPolyline(stream, {f, arrow, nPoint, m}, kHaulArrowColour, 0.0, 0.5 * s);
    else
        HaulPolyline(stream, {f, arrow, nPoint, m, c}, kHaulArrowColour, 0.0, 0.5 * s);
    const AcGePoint3d label((nPoint.x + m.x) / 2 + 0.5 * s, (nPoint.y + m.y) / 2, m.z);
    TablePub::DrawTextW(stream, VolumeText(record.m_data), label, m_textHeight, 1, std::numbers::pi / 2);
}

void CAllcotionMapDraw::DrawBorrow(Tarvel::CStreamAcad* stream, const OneDrawData& record) const {
    if (!DrawBracket(stream, record.m_fillTop, record.m_fillBottom, record.m_fillX, true)) return;
    const double s = m_scale;
    const AcGePoint3d f = PointAt((record.m_fillTop + record.m_fillBottom) / 2, record.m_fillX);
    HaulPolyline(stream, {f, AcGePoint3d(f.x + s, f.y, f.z), AcGePoint3d(f.x + 15 * s, f.y, f.z)}, kHaulArrowColour,
                 0.0, 0.5 * s);
    TablePub::DrawTextW(stream, VolumeText(record.m_data), AcGePoint3d(f.x + 8 * s, f.y + 0.5 * s, f.z), m_textHeight,
                        7, 0.0);
    CString pit;
    pit.Format(L"借方(取土坑%s)", StakeText((record.m_data.m_cutStart + record.m_data.m_cutEnd) / 2).GetString());
    TablePub::DrawTextW(stream, pit, AcGePoint3d(f.x + 8 * s, f.y - 0.5 * s, f.z), m_textHeight, 1, 0.0);
}

void CAllcotionMapDraw::DrawSpoil(Tarvel::CStreamAcad* stream, const OneDrawData& record) const {
    if (!DrawBracket(stream, record.m_cutTop, record.m_cutBottom, record.m_cutX, false)) return;
    const double s = m_scale;
    const AcGePoint3d c = PointAt((record.m_cutTop + record.m_cutBottom) / 2, record.m_cutX);
    HaulPolyline(stream, {c, AcGePoint3d(c.x + 14 * s, c.y, c.z), AcGePoint3d(c.x + 15 * s, c.y, c.z)},
                 kHaulArrowColour, 0.5 * s, 0.0, true);
    TablePub::DrawTextW(stream, VolumeText(record.m_data), AcGePoint3d(c.x + 8 * s, c.y + 0.5 * s, c.z), m_textHeight,
                        7, 0.0);
    CString pile;
    pile.Format(L"弃方(弃土堆%s)", StakeText((record.m_data.m_fillStart + record.m_data.m_fillEnd) / 2).GetString());
    TablePub::DrawTextW(stream, pile, AcGePoint3d(c.x + 8 * s, c.y - 0.5 * s, c.z), m_textHeight, 1, 0.0);
}

bool CAllcotionMapDraw::Draw(Tarvel::CStreamAcad* stream, const AcGePoint3d& origin) {
    m_drawData.clear();
    if (stream == nullptr || m_stakes.length() < 2) return false;
    m_origin = origin;
    std::vector<StakeRange> sides;
    for (size_t r = 0; r < m_records.size(); ++r) {
        OneDrawData record;
        record.m_data = m_records[r];
        m_drawData.push_back(record);
        if (!HaulIsBorrow(record.m_data))
            sides.push_back({record.m_data.m_cutStart, record.m_data.m_cutEnd, 1, static_cast<int>(r), false, false});
        if (!HaulIsSpoil(record.m_data))
            sides.push_back({record.m_data.m_fillStart, record.m_data.m_fillEnd, 1, static_cast<int>(r), true, false});
    }
    AssignLanes(sides);
    for (const StakeRange& side : sides)
        (side.m_fill ? m_drawData[side.m_record].m_fillX : m_drawData[side.m_record].m_cutX) = 3 * m_scale * side.m_lane;
    // The positions (each spread against the lanes of every record).
    std::vector<OneDrawData> placed = m_drawData;
    for (OneDrawData& record : placed) {
        if (!HaulIsBorrow(record.m_data)) {
            record.m_cutTop = Position(record.m_data.m_cutStart, record.m_cutX, true);
            record.m_cutBottom = Position(record.m_data.m_cutEnd, record.m_cutX, false);
        }
        if (!HaulIsSpoil(record.m_data)) {
            record.m_fillTop = Position(record.m_data.m_fillStart, record.m_fillX, true);
            record.m_fillBottom = Position(record.m_data.m_fillEnd, record.m_fillX, false);
        }
    }
    m_drawData = placed;
    for (const OneDrawData& record : m_drawData) {
        switch (record.m_data.m_kind) {
        case 1: DrawHaul(stream, record); break;
        case 2: DrawBorrow(stream, record); break;
        case 3: DrawSpoil(stream, record); break;
        default: break;
        }
    }
    return true;
}
