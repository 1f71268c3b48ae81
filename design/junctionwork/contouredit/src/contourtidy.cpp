// The contour tidying commands: the choice of contours, closing, splines
// from polylines, thinning and arc rounding.
#include "junctionwork/contouredit/contouredit.h"

#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/roadrecords.h"

#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"

#include <cwchar>
#include <memory>

namespace junctionwork {
namespace {

// The thinning's first tolerance and its step.
constexpr double kFirstThinning = 0.01;
// Together with the first tolerance this gives 0.01, 0.11, 0.21 and so on.
constexpr double kThinningStep = 0.1;
// Steps beyond this many (a precision above 100) are not run: a curve is
// thinned to its ends long before, and a huge precision would never end.
constexpr int kMostThinningSteps = 1000;

// Turns a selection set into object ids and frees the set, so the caller must not use it again.
// Names that do not resolve to an id are passed over, and the count stays 0 if the length cannot
// be read.
AcDbObjectIdArray SelectionIds(ads_name set) {
    AcDbObjectIdArray ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
    acedSSFree(set);
    return ids;
}

// A positive precision, Enter giving the default; false on anything else.
bool AskPrecision(const wchar_t* prompt, double fallback, double& precision) {
    // Zero and negative input are refused at the prompt itself. Enter stays allowed and arrives as
    // RTNONE. The setting holds only for the next input call, so nothing may prompt in between.
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    double typed = 0;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNONE) {
        precision = fallback;
        return true;
    }
    // A cancelled prompt ends here, with the caller's precision untouched.
    if (rc != RTNORM || typed <= 0) return false;
    precision = typed;
    return true;
}

// The points of a polyline's vertices, back to the first one when it is
// closed.
AcGePoint3dArray SplineFitPoints(const AcDbPolyline* polyline) {
    // A closed square of four vertices gives five points, the fifth equal to the first. Two points
    // or fewer are never closed, and a polyline whose last vertex already repeats the first gets
    // no duplicate.
    AcGePoint3dArray points;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        if (polyline->getPointAt(i, p) == Acad::eOk) points.append(p);
    }
    if (polyline->isClosed() && points.length() > 2 && !KV::IsPointEQ(points.first(), points.last()))
        points.append(points.first());
    return points;
}

// Ends a spline at its start: through fit points by repeating the first
// one, else by its closed flag.
void CloseSpline(AcDbSpline* spline) {
    // The first fit point is appended only if the ends differ, and degree, tolerance and end
    // tangents are written back as they were read. A spline without usable fit data, or with a
    // single fit point, falls through to the closed flag.
    AcGePoint3dArray fit;
    int degree = 0;
    double tolerance = 0;
    bool tangents = false;
    AcGeVector3d startTangent, endTangent;
    if (spline->hasFitData() &&
        spline->getFitData(fit, degree, tolerance, tangents, startTangent, endTangent) == Acad::eOk &&
        fit.length() > 1) {
        if (!KV::IsPointEQ(fit.first(), fit.last())) {
            fit.append(fit.first());
            spline->setFitData(fit, degree, tolerance, startTangent, endTangent);
        }
        return;
    }
    CurvePub::setClosed(spline);
}

// Sizes the progress meter of the thinning. A curve that cannot be opened, or is neither a spline
// nor a lightweight polyline, counts as 0.
int CurvePointCount(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
    int count = 0;
    if (const AcDbSpline* spline = AcDbSpline::cast(entity))
        count = spline->hasFitData() ? spline->numFitPoints() : spline->numControlPoints();
    else if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity))
        count = static_cast<int>(polyline->numVerts());
    entity->close();
    return count;
}

// Pushes pending graphics to the screen, so the user sees each thinned contour while the command
// is still running.
void FlushGraphics() {
    if (actrTransactionManager != nullptr) actrTransactionManager->flushGraphics();
    acedUpdateDisplay();
}

} // namespace

namespace {

// The choice of contours and a precision, then the step on them: T, nil
// when either was not given.
template <class Step> int TidyWithPrecision(const wchar_t* prompt, double fallback, Step step) {
    // Nil is set first, so each early return below leaves it as the LISP result; T replaces it
    // once the step has run. The step's own result is not looked at, so thinning stopped with ESC
    // still gives T.
    acedRetNil();
    CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectIdArray ids;
    if (!SelectContoursToTidy(ids)) return RTNORM;
    double precision = fallback;
    if (!AskPrecision(prompt, fallback, precision)) return RTNORM;
    step(ids, precision);
    acedRetT();
    return RTNORM;
}

} // namespace

// On false the list is empty, since it is cleared first and filled only on the way to success.
// "All" gives true even for a junction without contours, while an empty manual selection gives
// false.
bool SelectContoursToTidy(AcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    acedInitGet(0, L"Select All");
    wchar_t answer[32] = {0};
    const int rc = acedGetKword(L"\n手工选择 S / <交叉口内所有等高线>:", answer, 32);
    if (rc == RTNORM && std::wcscmp(answer, L"Select") == 0) {
        const wchar_t* prompts[2] = {L"\n请选择要处理的等高线:", L""};
        // The pattern also admits plain lines and old-style polylines on the contour layer, so the
        // functions that receive these ids have to check the type of each curve themselves.
        const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*LINE", 8, kContourLayer, 0));
        ads_name set = {0, 0};
        if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return false;
        ids = SelectionIds(set);
        return !ids.isEmpty();
    }
    // Enter and "All" go on to the whole junction; anything else, such as ESC, ends the choice.
    if (rc != RTNONE && !(rc == RTNORM && std::wcscmp(answer, L"All") == 0)) return false;
    AcDbObjectId boundary;
    if (!SelectCrosswayBoundary(boundary)) return false;
    CCrosswayEntitySet set(boundary);
    if (set.Load(boundary, AcGePoint3dArray()) != Acad::eOk) return false;
    ids = set.GetIds(kContour);
    return true;
}

int CloseContourCurves(const AcDbObjectIdArray& ids, double gap) {
    int closed = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d start, end;
        AcDbPolyline* polyline = AcDbPolyline::cast(curve);
        AcDbSpline* spline = AcDbSpline::cast(curve);
        // The gap is a strict limit measured in space, so a difference in elevation counts too:
        // with a gap of 5, ends exactly 5 apart stay open. Curves already closed are neither
        // changed nor counted.
        if ((polyline != nullptr || spline != nullptr) && !curve->isClosed() &&
            curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk &&
            start.distanceTo(end) < gap) {
            if (polyline != nullptr) {
                // A last vertex on the first would leave a closing segment of no length.
                if (polyline->numVerts() > 2 && KV::IsPointEQ(start, end))
                    polyline->removeVertexAt(polyline->numVerts() - 1);
                polyline->setClosed(true);
            } else {
                CloseSpline(spline);
            }
            ++closed;
        }
        curve->close();
    }
    return closed;
}

int ConvertCurvesToSplines(AcDbObjectIdArray& ids) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (db == nullptr || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return -1;
    AcDbObjectIdArray made;
    acedSetStatusBarProgressMeter(L"正在转换曲线为样条曲线，ESC取消", 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        if (acedUsrBrk()) break;
        acedSetStatusBarProgressMeterPos(i + 1);
        AcDbPolyline* polyline = nullptr;
        // Opening through the polyline type fails for any other kind of curve, which is how
        // splines and lines are passed over.
        if (acdbOpenObject(polyline, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        const AcGePoint3dArray points = SplineFitPoints(polyline);
        if (points.length() < 2) {
            polyline->close();
            continue;
        }
        // Until the append succeeds the pointer owns the spline, so a failed append deletes it and
        // leaves the polyline in the drawing.
        auto spline = std::make_unique<AcDbSpline>(points, 4, 0.0);
        spline->setPropertiesFrom(polyline);
        // The repeated first point normally closes the spline already; the flag is set only where
        // it did not, as with a closed polyline of two vertices.
        if (polyline->isClosed() && !spline->isClosed()) CurvePub::setClosed(spline.get());
        AcDbObjectId id;
        if (space->appendAcDbEntity(id, spline.get()) != Acad::eOk) {
            polyline->close();
            continue;
        }
        // The drawing owns the spline now, so it is released and closed, not deleted. The polyline
        // is erased only after its replacement is in place.
        spline.release()->close();
        polyline->erase();
        polyline->close();
        made.append(id);
    }
    acedRestoreStatusBar();
    space->close();
    // After ESC the list holds just the splines made so far; polylines not reached stay in the
    // drawing but drop out of the list.
    ids = made;
    return made.length();
}

// A precision of 0.25 gives 0.01, 0.11, 0.21, 0.25, and the default 0.1 gives 0.01, 0.1. Each step
// is multiplied out from the first, so rounding errors do not add up. A precision of 500 stops
// stepping at 99.91 and then takes 500 itself.
std::vector<double> PredigestTolerances(double precision) {
    std::vector<double> tolerances;
    for (int k = 0; k < kMostThinningSteps; ++k) {
        const double tolerance = kFirstThinning + kThinningStep * k;
        if (k > 0 && tolerance > precision) break;
        tolerances.push_back(tolerance);
        if (tolerance >= precision) break;
    }
    tolerances.push_back(precision);
    return tolerances;
}

bool PredigestContours(AcDbObjectIdArray& ids, double precision) {
    // All contours pass one tolerance before any meets the next, so each coarser pass works on
    // already thinned curves. Thinning done before an ESC is kept.
    for (double tolerance : PredigestTolerances(precision)) {
        for (int i = 0; i < ids.length(); ++i) {
            if (acedUsrBrk()) return false;
            wchar_t label[128];
            std::swprintf(label, std::size(label), L"正在处理第 %d/%d 根等高线，ESC取消", i, ids.length());
            acedSetStatusBarProgressMeter(label, 0, CurvePointCount(ids[i]));
            // The id is passed from the list itself because a thinned spline may be replaced by a
            // new one; later passes must read it from there again.
            const bool done = SimplifyCurve(ids[i], tolerance);
            acedRestoreStatusBar();
            FlushGraphics();
            // Tested only after the meter is restored and the screen refreshed, so a stop leaves
            // no progress bar behind.
            if (!done) return false;
        }
    }
    return true;
}

int ContourClosedFn() {
    // The 5 shown in the prompt is plain text and has to be changed together with
    // kDefaultCloseGap.
    return TidyWithPrecision(L"\n请输入精度：<5>", kDefaultCloseGap,
                             [](AcDbObjectIdArray& ids, double gap) { CloseContourCurves(ids, gap); });
}

int ConvertCurveToContourFn() {
    acedRetNil();
    CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectIdArray ids;
    if (!SelectContoursToTidy(ids)) return RTNORM;
    // Only a model space that cannot be written leaves nil; a run that converts nothing still
    // gives T.
    if (ConvertCurvesToSplines(ids) < 0) return RTNORM;
    acedRetT();
    return RTNORM;
}

int ContourPredigestFn() {
    return TidyWithPrecision(L"\n请输入精度：<0.1>", kDefaultPredigestPrecision,
                             [](AcDbObjectIdArray& ids, double precision) { PredigestContours(ids, precision); });
}

int ArcContourFn() {
    acedRetNil();
    CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectIdArray ids;
    if (!SelectContoursToTidy(ids)) return RTNORM;
    acedSetStatusBarProgressMeter(L"正在圆滑等高线,请稍等...", 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i + 1);
        AcDbPolyline* polyline = nullptr;
        if (acdbOpenObject(polyline, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        // The rounding works on a copy: it opens a closed source and drops
        // its repeated vertices, and a contour it cannot round stays as it is.
        std::unique_ptr<AcDbPolyline> copy(AcDbPolyline::cast(polyline->clone()));
        std::unique_ptr<AcDbPolyline> rounded(copy ? CurvePub::ArcAcDbPolyline(copy.get()) : nullptr);
        if (!rounded) {
            polyline->close();
            continue;
        }
        // The copied properties bring the source's layer with them, so the contour layer is set
        // after them.
        rounded->setPropertiesFrom(polyline);
        rounded->setLayer(kContourLayer);
        double width = 0;
        // The width can be read only when it is the same along the whole polyline; otherwise the
        // rounded one keeps the widths it was made with.
        if (polyline->getConstantWidth(width) == Acad::eOk) rounded->setConstantWidth(width);
        AcDbObjectId id;
        if (KV::Append(rounded.get(), id) != Acad::eOk) {
            polyline->close();
            continue;
        }
        rounded.release()->close();
        // The source goes last, so a contour that cannot be rounded or appended is still in the
        // drawing.
        polyline->erase();
        polyline->close();
    }
    acedRestoreStatusBar();
    acedRetT();
    return RTNORM;
}

} // namespace junctionwork
