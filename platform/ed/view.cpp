// acedSetCurrentView: the host's one view taken from a view record.
#include "docstate.h"
#include "ed/aced.h"
#include "edimpl.h"

#include "db/dbsymtb.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kScreenAspect = 1024.0 / 768.0;
} // namespace

Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport*) {
    if (view == nullptr) return Acad::eNullObjectPointer;
    if (ed::detail::CurrentState() == nullptr) return Acad::eNoDocument;
    double size = std::max(std::fabs(view->height()), std::fabs(view->width()) / kScreenAspect);
    if (!(size > 0) || !std::isfinite(size)) return Acad::eInvalidInput;
    AcGePoint2d c = view->centerPoint();
    const double centre[3] = {c.x, c.y, 0};
    AcGePoint3d t = view->target();
    const double target[3] = {t.x, t.y, t.z};
    AcGeVector3d d = view->viewDirection();
    const double direction[3] = {d.x, d.y, d.z};
    ed::detail::SetVarPoint(L"VIEWCTR", centre);
    ed::detail::SetVarNumber(L"VIEWSIZE", size);
    ed::detail::SetVarPoint(L"TARGET", target);
    ed::detail::SetVarPoint(L"VIEWDIR", direction);
    ed::detail::SetVarNumber(L"VIEWTWIST", view->viewTwist());
    ed::detail::SetVarNumber(L"VIEWMODE", view->viewMode());
    ed::detail::SetVarNumber(L"LENSLENGTH", view->lensLength());
    ed::detail::SetVarNumber(L"FRONTZ", view->frontClipDistance());
    ed::detail::SetVarNumber(L"BACKZ", view->backClipDistance());
    return Acad::eOk;
}
