/*
 * Keeps chart points in series and tracks the smallest and largest X and Y, both per series and
 * across the array. A point added to the array is tagged with its series index, copied into that
 * series, and the overall bounds are then rebuilt from those of the series. With a window length
 * set, a series drops its oldest point for a new one once it is full. Widening can only stretch
 * bounds, so removing a point means computing them afresh.
 */
#include "levelsheet/chart/dataseries.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kMostPieThickness = 100;
constexpr double kLeastPieFlattening = 5;
constexpr double kMostPieFlattening = 49.5;

// The codes of the time charts and the window lengths they give.
bool IsTimeLineCode(int code) {
    for (int c : {16, 31, 61, 121, 301, 601})
        if (c == code) return true;
    return false;
}
bool IsTimeAreaCode(int code) {
    for (int c : {17, 32, 62, 122, 302, 602})
        if (c == code) return true;
    return false;
}

} // namespace

CDataPoint::CDataPoint(const CDataPoint& other) { *this = other; }

CDataPoint& CDataPoint::operator=(const CDataPoint& other) {
    if (this == &other) return *this;
    m_dX = other.m_dX;
    m_dY = other.m_dY;
    m_color = other.m_color;
    m_strLabel = other.m_strLabel;
    m_nID = other.m_nID;
    m_nSeries = other.m_nSeries;
    m_hIcon = other.m_hIcon;
    return *this;
}

void CDataBounds::Reset() {
    // Inverted limits mark empty bounds, with the minimum above the maximum, so that the first
    // point replaces both.
    minX = minY = std::numeric_limits<double>::max();
    maxX = maxY = std::numeric_limits<double>::lowest();
}

void CDataBounds::Widen(double x, double y) {
    // Both ends are tested without an else, because the first point after a reset has to set the
    // minimum and the maximum.
    if (x < minX + kEpsilon) minX = x;
    if (x > maxX - kEpsilon) maxX = x;
    if (y < minY + kEpsilon) minY = y;
    if (y > maxY - kEpsilon) maxY = y;
}

void CDataBounds::Widen(const CDataBounds& other) {
    if (other.minX < minX + kEpsilon) minX = other.minX;
    if (other.maxX > maxX - kEpsilon) maxX = other.maxX;
    if (other.minY < minY + kEpsilon) minY = other.minY;
    if (other.maxY > maxY - kEpsilon) maxY = other.maxY;
}

bool CDataSeries::AddPoint(const CDataPoint& point) {
    // The oldest point goes before the new one is stored, so with a window of 16 the 17th point
    // leaves the count at 16. A window of 0 means no limit.
    const bool scrolled = m_nWindow != 0 && m_nWindow == GetPointCount() && RemovePoint(0) == 0;
    auto copy = std::make_unique<CDataPoint>();
    copy->m_dX = point.m_dX;
    copy->m_dY = point.m_dY;
    copy->m_color = point.m_color;
    copy->m_strLabel = point.m_strLabel;
    copy->m_hIcon = point.m_hIcon;
    copy->m_nSeries = point.m_nSeries;
    // The ID of the passed point is ignored. Neither RemovePoint nor RemoveAll turns this counter
    // back, so later points do not take over the IDs of removed ones.
    copy->m_nID = ++m_nRunningID;
    m_bounds.Widen(copy->m_dX, copy->m_dY);
    m_points.push_back(std::move(copy));
    return scrolled;
}

int CDataSeries::RemovePoint(int index) {
    if (index < 0 || index >= GetPointCount()) return 1;
    m_points.erase(m_points.begin() + index);
    RecalcBounds();
    return 0;
}

void CDataSeries::RemoveAll() {
    m_points.clear();
    m_bounds.Reset();
}

// The series keeps ownership; the pointer is good only until that point is removed. An index out
// of range gives null.
CDataPoint* CDataSeries::GetPoint(int index) const {
    return index < 0 || index >= GetPointCount() ? nullptr : m_points[static_cast<size_t>(index)].get();
}

void CDataSeries::RecalcBounds() {
    m_bounds.Reset();
    for (const auto& p : m_points)
        m_bounds.Widen(p->m_dX, p->m_dY);
}

int CDataSeriesArray::AddSeries(const CString& name, COLORREF colour) {
    auto series = std::make_unique<CDataSeries>(name, colour);
    // A series added after SetType picks up the window here, since SetType itself reaches only the
    // series that exist when it runs.
    if (m_nType == kChartTimeLine || m_nType == kChartTimeArea) series->m_nWindow = m_nWindow;
    m_series.push_back(std::move(series));
    return GetSeriesCount() - 1;
}

bool CDataSeriesArray::AddPoint(const CDataPoint& point, int series) {
    // A bad index returns false, just like an add that did not scroll, and leaves m_bLastScrolled
    // as it was.
    if (series < 0 || series >= GetSeriesCount()) return false;
    CDataPoint stored = point;
    stored.m_nSeries = series;
    const bool scrolled = m_series[static_cast<size_t>(series)]->AddPoint(stored);
    m_bLastScrolled = scrolled;
    // Widening by the new point would not be enough, because scrolling may have removed the point
    // that set a limit.
    RecalcBounds();
    return scrolled;
}

void CDataSeriesArray::RemoveAll() {
    m_series.clear();
    m_bounds.Reset();
}

int CDataSeriesArray::SetType(int code) {
    unsigned short seriesWindow = 0;
    if (IsTimeLineCode(code)) {
        m_nType = kChartTimeLine;
        // For a line chart the code is the window length itself, so code 61 keeps 61 points.
        m_nWindow = static_cast<unsigned short>(code);
        seriesWindow = m_nWindow;
    } else if (IsTimeAreaCode(code)) {
        m_nType = kChartTimeArea;
        m_nWindow = static_cast<unsigned short>(code - 1);
        seriesWindow = static_cast<unsigned short>(code);
    } else {
        m_nType = code;
        m_nWindow = 0;
        return m_nType;
    }
    for (auto& s : m_series)
        s->m_nWindow = seriesWindow;
    return m_nType;
}

CDataSeries* CDataSeriesArray::GetSeries(int index) const {
    return index < 0 || index >= GetSeriesCount() ? nullptr : m_series[static_cast<size_t>(index)].get();
}

int CDataSeriesArray::GetPointCount(int series) const {
    const CDataSeries* s = GetSeries(series);
    return s ? s->GetPointCount() : 0;
}

int CDataSeriesArray::GetMaxPointCount() const {
    int most = 0;
    for (const auto& s : m_series)
        most = std::max(most, s->GetPointCount());
    return most;
}

void CDataSeriesArray::RecalcBounds() {
    // If no series has points, the bounds stay inverted, so they mean something only once a point
    // exists.
    m_bounds.Reset();
    for (const auto& s : m_series)
        if (s->GetPointCount() > 0) m_bounds.Widen(s->m_bounds);
}

void CDataSeriesArray::SetPieThickness(double value) {
    if (value > kMostPieThickness + kEpsilon) value = kMostPieThickness;
    if (value < -kEpsilon) value = 0;
    m_dPieThickness = value;
}

void CDataSeriesArray::SetPieFlattening(double value) {
    // Values are limited to 5 to 49.5, so 60 becomes 49.5 and 2 becomes 5.
    if (value > kMostPieFlattening + kEpsilon) value = kMostPieFlattening;
    if (value < kLeastPieFlattening - kEpsilon) value = kLeastPieFlattening;
    m_dPieFlattening = value;
}
