/*
 * Turns a stretch of ground line into a stair, using static geometry in drawing units. The jig
 * calls the functions in a fixed order: the end point is projected to the ground, the ground
 * vertices between start and end are collected and sorted, the step points are cut on that
 * profile, and BuildStairPoints joins them with level and upright pieces. Sorting by distance from
 * the start lets the same code run to the left and to the right.
 */
#include "sectionwork/benching/wtjdlg.h"

#include "commonkit/strtools.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include <cmath>

namespace {

bool StairEQ(double a, double b) {
    return KV::IsDoubleEQ(a, b, CWTJDlg::kStairTol);
}

} // namespace

// Returns 0 on success and 1 on failure. The upright line through the point is extended without
// limit, so the point may lie above or below the ground. Beyond the ends of the ground there is no
// meeting, and the nearer end is taken; equal distances to both ends cannot be decided and fail.
int CWTJDlg::ProjectToGround(const AcGePoint3d& point, const AcDbCurve* ground, AcGePoint3d& out) {
    const AcDbLine vertical(AcGePoint3d(point.x, 0, 0), point);
    AcGePoint3dArray meets;
    vertical.intersectWith(ground, AcDb::kExtendThis, meets);
    if (meets.length() == 1) {
        out = meets[0];
        return 0;
    }
    if (meets.length() > 1) {
        acutPrintf(L"\n 选取的地面线有误！");
        return 1;
    }
    AcGePoint3d start, end;
    ground->getStartPoint(start);
    ground->getEndPoint(end);
    const double difference = point.distanceTo(start) - point.distanceTo(end);
    if (difference > kStairTol) {
        out = end;
        return 0;
    }
    if (difference < -kStairTol) {
        out = start;
        return 0;
    }
    acutPrintf(L"\n 转换失败！");
    return 1;
}

void CWTJDlg::AddGroundPointsBetween(const AcDbPolyline* ground, const AcGePoint3d& start, const AcGePoint3d& end,
                                     AcGePoint3dArray& points) {
    const double lo = std::fmin(start.x, end.x), hi = std::fmax(start.x, end.x);
    for (unsigned i = 0; i < ground->numVerts(); ++i) {
        AcGePoint3d v;
        if (ground->getPointAt(i, v) != Acad::eOk) continue;
        if (!points.isEmpty() && KV::IsPointEQ(v, points.last(), kStairTol)) continue;
        // Strictly inside by more than the tolerance, because the caller adds the start and end
        // points itself.
        if (v.x - lo > kStairTol && hi - v.x > kStairTol) points.append(v);
    }
}

void CWTJDlg::SortByOffsetFromStart(const AcGePoint3d& start, AcGePoint3dArray& points) {
    const int n = points.length();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (std::fabs(points[i].x - start.x) - std::fabs(points[j].x - start.x) > kStairTol) {
                const AcGePoint3d swap = points[i];
                points[i] = points[j];
                points[j] = swap;
            }
}

bool CWTJDlg::GetHorizontalStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points) {
    return GetStepPoints(out, step, points, false);
}

bool CWTJDlg::GetVerticalStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points) {
    return GetStepPoints(out, step, points, true);
}

bool CWTJDlg::GetStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points, bool vertical) {
    out.setLogicalLength(0);
    // A step of no size would cut without end.
    if (!(step >= kStairTol) || points.isEmpty()) return false;
    const int n = points.length();
    AcArray<int> turns;
    turns.append(0);
    for (int i = 1; i + 1 < n; ++i) {
        const double yp = points[i - 1].y, yc = points[i].y, yn = points[i + 1].y;
        // The sum exceeds the direct difference only when the middle height lies outside the other
        // two. Heights 1, 3, 2 give 2 + 1 - 1 = 2, a turn; 1, 2, 3 give 0. Between turns the
        // ground therefore runs one way, and a cut can meet it once.
        if (std::fabs(yp - yc) + std::fabs(yc - yn) - std::fabs(yp - yn) > kTurnTol) turns.append(i);
        // A level piece is fenced off by both its ends so that no steps are cut in it. This can
        // put an index in the list twice, which the g >= h test below passes over.
        if (StairEQ(yc, yn)) {
            turns.append(i);
            turns.append(i + 1);
        }
    }
    turns.append(n - 1);

    AcDbPolyline profile;
    for (int i = 0; i < n; ++i)
        profile.addVertexAt(profile.numVerts(), AcGePoint2d(points[i].x, points[i].y), 0, -1, -1);
    AcGePoint3dArray result;
    for (int k = 1; k < turns.length(); ++k) {
        const int g = turns[k - 1], h = turns[k];
        const AcGePoint3d a = points[g], c = points[h];
        result.append(a);
        if (g >= h || StairEQ(a.y, c.y)) continue;
        const double run = vertical ? std::fabs(a.y - c.y) : std::fabs(a.x - c.x);
        // Rounds down, leaving the remainder as a shorter last step: a run of 5 with a step of 2
        // gives cuts at 2 and 4.
        const int cuts = static_cast<int>(run / step);
        for (int j = 1; j <= cuts; ++j) {
            AcDbLine cut;
            if (vertical) {
                const double y = a.y - c.y > kStairTol ? a.y - j * step : a.y + j * step;
                cut.setStartPoint(AcGePoint3d(a.x, y, 0));
                cut.setEndPoint(AcGePoint3d(c.x, y, 0));
            } else {
                const double x = a.x - c.x > kStairTol ? a.x - j * step : a.x + j * step;
                cut.setStartPoint(AcGePoint3d(x, a.y, 0));
                cut.setEndPoint(AcGePoint3d(x, c.y, 0));
            }
            AcGePoint3dArray meets;
            cut.intersectWith(&profile, AcDb::kOnBothOperands, meets);
            if (meets.length() == 1)
                result.append(meets[0]);
            else
                acutPrintf(vertical ? L"\n获取垂直等高台阶线时出错." : L"\n 获取水平等距台阶线时出错.");
        }
    }
    result.append(points[n - 1]);
    SortByOffsetFromStart(points[0], result);
    out = result;
    return true;
}

void CWTJDlg::BuildStairPoints(AcGePoint3dArray& out, const AcGePoint3dArray& points) {
    out.setLogicalLength(0);
    if (points.isEmpty()) return;
    out.append(points[0]);
    for (int i = 1; i < points.length(); ++i) {
        const AcGePoint3d a = points[i - 1], c = points[i];
        // The corner takes the lower of the two heights, so the stair lies in the ground and not
        // above it. Falling from (0, 10) to (2, 9) gives the corner (0, 9); rising from (0, 9) to
        // (2, 10) gives (2, 9).
        if (StairEQ(a.x, c.x) || StairEQ(a.y, c.y)) {
            out.append(c);
        } else if (a.y - c.y > kStairTol) {
            out.append(AcGePoint3d(a.x, c.y, 0));
            out.append(c);
        } else {
            out.append(AcGePoint3d(c.x, a.y, 0));
            out.append(c);
        }
    }
    RemoveMidPointsOnVerticals(out);
}

void CWTJDlg::RemoveMidPointsOnVerticals(AcGePoint3dArray& points) {
    // Counts down because removeAt shifts the later points. The first and last points are never
    // removed.
    for (int i = points.length() - 2; i >= 1; --i)
        if (StairEQ(points[i - 1].x, points[i].x) && StairEQ(points[i].x, points[i + 1].x)) points.removeAt(i);
}
