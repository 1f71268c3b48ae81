// Picking and selection with the mouse: the hovered target, the run of
// selected sources and the preview of the haul.
#include "haulplan/model/allocmanager.h"

#include "scene3d/openglutils.h"

#include <algorithm>
#include <cmath>

namespace {

// How close two segment ends must be to join a run of selected sources.
constexpr double kJoinedSegments = 0.0001;
// The preview lines stand this far above the tallest selected column.
constexpr double kPreviewRise = 20;
// Starting value for the maximum, meant to lie below any column top.
constexpr double kNoTop = -999999.9;

// The kind check is what justifies the unchecked static_cast; other entities and null give null.
CDbAllocation* AsDrawable(CDbEntity* entity) {
    return entity && entity->IsKindOf(L"Base") ? static_cast<CDbAllocation*>(entity) : nullptr;
}

} // namespace

// The hover is updated first because the preview is drawn to the target it finds.
bool CAllocationManager::SetCursorPoint(const CGePoint3d& point) {
    m_cursor = point;
    UpdateHover();
    return DrawHaulPreview();
}

// Walks the whole scene without stopping at a hit, so where drawables overlap the last one becomes
// the target. Without a scene or a hit the target is cleared, which keeps a stale one from being
// allocated to.
void CAllocationManager::UpdateHover() {
    bool found = false;
    if (m_scene) {
        for (CDbEntity* entity = m_scene->Begin(); entity; entity = m_scene->Next()) {
            CDbAllocation* drawable = AsDrawable(entity);
            if (!drawable) continue;
            if (drawable->GetExtents().IsPointInside(m_cursor)) {
                drawable->SetHighlight(1);
                m_target = drawable;
                found = true;
            } else {
                drawable->SetHighlight(drawable->GetHighlightState());
            }
        }
    }
    if (!found) m_target = nullptr;
}

// Draws nothing and returns false without a selection or a target, or when the target is itself a
// cut. Sources spanning x 0 to 20 with top 300 and a target spanning 20 to 50 give a horizontal
// line at y 320 from 10 to 35, with a vertical line down to each column's top.
bool CAllocationManager::DrawHaulPreview() {
    if (m_selection.empty() || !m_target || m_target->IsKindOf(L"Dig")) return false;
    double top = kNoTop;
    for (CDbAllocation* selected : m_selection) top = std::max(top, selected->GetExtents().m_maxY);
    const double y = top + kPreviewRise;
    const CGeRectangle t = m_target->GetExtents();
    const double xt = (t.m_minX + t.m_maxX) / 2;
    for (CDbAllocation* selected : m_selection) {
        const CGeRectangle s = selected->GetExtents();
        const double xs = (s.m_minX + s.m_maxX) / 2;
        COpenGlUtils::glDrawLine(CGePoint3d(xs, y, 0), CGePoint3d(xt, y, 0), 0);
        COpenGlUtils::glDrawLine(CGePoint3d(xs, y, 0), CGePoint3d(xs, s.m_maxY, 0), 0);
        COpenGlUtils::glDrawLine(CGePoint3d(xt, y, 0), CGePoint3d(xt, t.m_maxY, 0), 0);
    }
    return true;
}

// Without a hovered target the caller's record keeps its former contents.
void CAllocationManager::GetHoverRecord(StakeAllocationRecord& record) const {
    if (m_target) record = m_target->GetRecord();
}

void CAllocationManager::SetViewBox(const CGeRectangle& box) {
    m_viewBox = box;
    auto place = [](CDbLine* line, double x0, double y0, double x1, double y1) {
        if (!line) return;
        line->SetStartPoint(CGePoint3d(x0, y0, 0));
        line->SetEndPoint(CGePoint3d(x1, y1, 0));
    };
    place(m_boxLeft, box.m_minX, box.m_maxY, box.m_minX, box.m_minY);
    place(m_boxRight, box.m_maxX, box.m_maxY, box.m_maxX, box.m_minY);
    place(m_boxTop, box.m_minX, box.m_maxY, box.m_maxX, box.m_maxY);
    place(m_boxBottom, box.m_minX, box.m_minY, box.m_maxX, box.m_minY);
}

// Returns the cut found at the point even when it does not join the run and the selection stays as
// it was; null means that no cut was hit. Unlike the hover, the first hit in scene order wins.
CDbAllocation* CAllocationManager::ToggleSelectionAt(const CGePoint3d& point) {
    CDbAllocation* candidate = nullptr;
    if (m_scene) {
        for (CDbEntity* entity = m_scene->Begin(); entity; entity = m_scene->Next()) {
            CDbAllocation* drawable = AsDrawable(entity);
            if (drawable && drawable->IsKindOf(L"Dig") && drawable->GetExtents().IsPointInside(point)) {
                candidate = drawable;
                break;
            }
        }
    }
    if (!candidate) return nullptr;
    if (candidate->GetHighlightState() == 2) {
        candidate->SetHighlight(0);
        std::erase(m_selection, candidate);
        return candidate;
    }
    if (m_selection.empty()) {
        candidate->SetHighlight(2);
        m_selection.push_back(candidate);
        return candidate;
    }
    const StakeAllocationRecord c = candidate->GetRecord();
    const StakeAllocationRecord first = m_selection.front()->GetRecord();
    const StakeAllocationRecord last = m_selection.back()->GetRecord();
    // The run grows only at its ends, which keeps the sources in station order. With (20, 40)
    // selected, a click on (0, 20) matches its end 20 to the first start 20 and goes to the front.
    // The tolerance absorbs rounding in the stations.
    if (std::fabs(c.start - last.end) < kJoinedSegments) {
        candidate->SetHighlight(2);
        m_selection.push_back(candidate);
    } else if (std::fabs(c.end - first.start) < kJoinedSegments) {
        candidate->SetHighlight(2);
        m_selection.insert(m_selection.begin(), candidate);
    }
    return candidate;
}

// Allocates to the target last hovered, not to the clicked point, so SetCursorPoint must come
// before the click. A click on a fill toggles nothing and goes straight to the allocation.
bool CAllocationManager::ClickAt(const CGePoint3d& point) {
    ToggleSelectionAt(point);
    return Allocate();
}

// The highlights are reset while the list still names the drawables.
void CAllocationManager::ClearSelection() {
    for (CDbAllocation* selected : m_selection) selected->SetHighlight(0);
    m_selection.clear();
}
