// The optimisation's passes over the drawing's grid points.
#include "cutfill/earthwork/planerun.h"

#include "cutfill/earthwork/bestplane.h"
#include "cutfill/earthwork/earthworkstate.h"
#include "cutfill/earthwork/gridcalc.h"
#include "cutfill/earthwork/pointelev.h"

#include "commonkit/debugtrace.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <vector>

namespace cutfill {
namespace {

using modulekit::RbChain;

// Runs one optimisation pass over the state that CurrentEarthwork returns. Pass 0 reads the area's
// weighted points from the drawing, fits a plane and keeps points, sums and plane in that state; a
// later pass reads no points again but solves a constrained plane from the stored ones. Either way
// the plane's heights are then written onto the points and the earthwork is calculated from them,
// with at most one vertical correction. A failing step prints its message or passes false up,
// which ends the pass.
void ReportFault(PlaneFault fault, int mode) {
    if (fault == PlaneFault::kTooFewPoints)
        acdbFail(L"\nError:p_tfyh 网格点不足三个, 不能拟合平面.");
    else if (mode == 7)
        acdbFail(L"\nError:p_tfyh 三个给定点共线, 不能确定平面.");
    else
        acdbFail(L"\nError:p_tfyh 网格点共线, 不能拟合平面.");
}

// The area's grid points with their weights; false when they could not be
// read (its message printed).
bool ReadPoints(const std::wstring& area, std::vector<PlanePoint>& points) {
    RbChain filter(acutBuildList(0, L"POINT", 8, L"PP-TF-PT", -3, 1001, area.c_str(), 0));
    ads_name ss;
    if (area.empty() || acedSSGet(L"X", nullptr, nullptr, filter.get(), ss) != RTNORM) {
        acdbFail(L"\nError:p_tfyh SSGET.");
        return false;
    }
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    int unweighted = 0;
    bool ok = true;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name point;
        RbChain data;
        // The name must be fetched before acdbEntGet can use it, and the short-circuit keeps that
        // order.
        if (acedSSName(ss, i, point) != RTNORM || (data = RbChain(acdbEntGet(point))) == nullptr) {
            acdbFail(L"\nError:p_tfyh 当前图形中没有给定Entity.");
            ok = false;
            break;
        }
        PlanePoint p;
        acdbGetObjectId(p.id, point);
        for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 10) {
                p.x = rb->resval.rpoint[0];
                p.y = rb->resval.rpoint[1];
                p.z = rb->resval.rpoint[2];
                break;
            }
        p.weight = q10xxc(point, area.c_str());
        // A point without a weight for this area is counted and left out, not fitted with weight
        // zero.
        if (p.weight == kNoElevation) {
            ++unweighted;
            continue;
        }
        points.push_back(p);
    }
    // Reached after a break as well, so the selection set is freed on both outcomes.
    acedSSFree(ss);
    if (ok && unweighted > 0) acutPrintf(L"\np_tfyh: %d 个网格点没有权重, 未参加拟合.", unweighted);
    return ok;
}

bool WriteOptimised(EarthworkState& state) {
    // Stops at the first point that can't be written; the points before it already carry the new
    // height.
    for (PlanePoint& p : state.points) {
        p.optimised = state.plane.At(p.x, p.y);
        ads_name point;
        if (acdbGetAdsName(point, p.id) != Acad::eOk || !set_point_elevation(L"yh", point, p.optimised))
            return false;
    }
    return true;
}

} // namespace

bool RunBestPlane() {
    EarthworkState& state = CurrentEarthwork();
    q_yh_number(state);
    if (state.pass == 0) {
        resbuf* rb = nullptr;
        if (acedGetSym(L"app", &rb) != RTNORM) {
            acdbFail(L"\nError:p_tfyh Area No. info.");
            return false;
        }
        RbChain app(rb);
        // When "app" holds no string, the area from an earlier run stays in use.
        if (app != nullptr && app->restype == RTSTR && app->resval.rstring) state.area = app->resval.rstring;
        std::vector<PlanePoint> points;
        if (!ReadPoints(state.area, points)) return false;
        const PlaneSums sums = SumPoints(points);
        // The fit works on a copy, so a fault leaves the stored points, sums and plane as they
        // were.
        Plane plane = state.plane;
        if (const PlaneFault fault = FitPlane(points, sums, plane); fault != PlaneFault::kNone) {
            ReportFault(fault, 0);
            return false;
        }
        state.points = std::move(points);
        state.sums = sums;
        state.plane = plane;
    } else {
        q_lispv(state);
        Plane plane = state.plane;
        const PlaneFault fault =
            ConstrainedPlane(state.points, state.sums, state.constraints, state.totals, state.balance, plane);
        if (fault != PlaneFault::kNone) {
            ReportFault(fault, state.constraints.mode);
            return false;
        }
        state.plane = plane;
    }
    acutPrintf(L"\n==========================================================");
    acutPrintf(L"\n平面方程: z = %f * x + %f * y + %f", state.plane.ix, state.plane.iy, state.plane.bg0);
    const int mode = state.constraints.mode;
    // In modes 1, 5, 6 and 7 bg0 or given points fix the plane's height, and a shift would pull it
    // off them.
    const bool levels = mode != 1 && mode != 5 && mode != 6 && mode != 7;
    for (bool relevelled = false;; relevelled = true) {
        if (!WriteOptimised(state)) return false;
        DebugPrintf(L"\n app_name = %s", state.area.c_str());
        // Must name the data WriteOptimised has just filled: kind "yh" is stored under "YHBG".
        std::wstring kind = L"YHBG";
        if (!tfjs_calculate(state.area, kind)) return false;
        // The negated comparison also ends the loop when the imbalance is NaN.
        if (relevelled || !levels || !(Imbalance(state.totals, state.balance) > 5.0)) break;
        // With cut 60, fill 40 and areas 5 and 5 the imbalance is 20 and bg0 rises by 2; the
        // second round rewrites the points and recalculates.
        state.plane.bg0 += BalanceShift(state.totals, state.balance);
    }
    return true;
}

} // namespace cutfill
