// The grade change point rows of the design dialogs' tables.
#include "gradeworks/designdlg/gcprows.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "commonkit/strtools.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace gradeworks::designdlg {

namespace {

// A radius that exceeds the largest fitting one by more than this is
// limited to it.
constexpr double kGcpRadiusExcess = 0.0001;
// The grades an end row shows: ratios within ±100 (this tolerance).
constexpr double kGcpMostEndGrade = 100;
// This widens the limit slightly, so a ratio of exactly 100 is not lost to rounding.
constexpr double kGcpEndGradeTol = 0.00001;

} // namespace

// The cells are emptied first, so a bad index or an unknown value leaves blanks and not text from
// an earlier row. This does more than format: an inner point's radius may be reduced in the
// caller's data.
void GcpRowCells(ZDM::CZdmSjgFile& data, int index, const CBrokenChain& chain, int decimals, GcpRowTexts& cells) {
    for (CString& cell : cells)
        cell.Empty();
    ZDM::CBgsDataArray& points = data.gradePoints;
    const int count = static_cast<int>(points.GetSize());
    if (index < 0 || index >= count) return;
    auto number = [decimals](double value) { return DL::ConvertDoubleToString(value, decimals); };
    // A grade cell: empty when the grade is not known (and in an end row
    // beyond ±100 as a ratio).
    auto grade = [&number](bool known, double ratio) { return known ? number(ratio * 100) : CString(); };
    auto endGrade = [&grade](bool known, double ratio) {
        return grade(known && std::fabs(ratio) <= kGcpMostEndGrade + kGcpEndGradeTol, ratio);
    };
    // The stake goes through its rounded text and back, so the chain looks up the value as it is
    // displayed: with 3 decimals 1234.56789 becomes 1234.568.
    double stake = 0;
    KV::ReadPlainNumber(number(points[index].stake), stake);
    cells[kGcpStake] = DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
    cells[kGcpElevation] = number(points[index].elevation);
    double before = 0, after = 0, ratio = 0;
    if (index == 0 || index == count - 1) {
        // A lone point has no neighbour and shows just its stake and elevation.
        if (count < 2) return;
        // An end point is described through its neighbour: what lies before point 1 lies after
        // point 0. With 5 points, the last row takes what follows point 3.
        const int neighbour = index == 0 ? 1 : count - 2;
        const bool lengths = data.BgsGetPreSuccLen(neighbour, before, after);
        if (index == 0) {
            if (lengths) cells[kGcpLengthAfter] = number(before);
            const bool known = data.BgsGetPreSlp(neighbour, ratio);
            cells[kGcpGradeAfter] = endGrade(known, ratio);
        } else {
            if (lengths) cells[kGcpLengthBefore] = number(after);
            const bool known = data.BgsGetSuccSlp(neighbour, ratio);
            cells[kGcpGradeBefore] = endGrade(known, ratio);
        }
        return;
    }
    double most = 0, e = 0, t = 0;
    if (!data.ZdmGetMaxRET(index, most, e, t)) {
        // When no largest radius can be found, the point is left without a curve.
        points[index].radius = 0;
    } else if (std::fabs(points[index].radius) - std::fabs(most) > kGcpRadiusExcess) {
        // The limited radius is stored without its sign. With a largest radius of 2000, a radius
        // of 2000.00005 is kept and 2000.5 becomes 2000.
        points[index].radius = std::fabs(most);
    }
    // The copy is taken after the limiting, so the cells show the radius that was stored.
    const ZDM::CBgsData point = points[index];
    double surface = point.elevation;
    double low = 0, high = 0;
    // One of the two elevations lies on the grade line and the other on the curve; the one farther
    // from the point is the curve's. At elevation 100 with an offset of -0.4 they are 99.6 and
    // 100, and 99.6 is shown. An offset of 0.4 gives 100 and 100.4, and 100.4 is shown.
    if (!KV::IsDoubleEQ(point.radius, 0, kGcpNoCurveRadius) &&
        CalcCurveElevAtGcp(data, index, point.stake, low, high))
        surface = std::fabs(high - point.elevation) < std::fabs(low - point.elevation) ? low : high;
    cells[kGcpSurface] = number(surface);
    cells[kGcpRadius] = number(std::fabs(point.radius));
    data.BgsGetPreSuccLen(index, before, after);
    cells[kGcpLengthBefore] = number(before);
    bool known = data.BgsGetPreSlp(index, ratio);
    cells[kGcpGradeBefore] = grade(known, ratio);
    cells[kGcpLengthAfter] = number(after);
    known = data.BgsGetSuccSlp(index, ratio);
    cells[kGcpGradeAfter] = grade(known, ratio);
    double r = 0;
    // ZdmGetMaxRET may have filled these for the largest radius, so they are cleared before the
    // actual curve is asked for.
    e = t = 0;
    if (data.ZdmGetRET(index, r, e, t)) {
        cells[kGcpExternal] = number(std::fabs(e));
        cells[kGcpTangent] = number(std::fabs(t));
    }
    double half = 0, otherHalf = 0;
    if (!data.BgsGetVCurveLen(index, half, otherHalf)) half = otherHalf = 0;
    cells[kGcpCurveLength] = number(std::fabs(half + otherHalf));
}

// The elevations are set only when the result is true. GcpRowCells returns before this call for
// end rows, so filling a table does not bring up the message about them.
bool CalcCurveElevAtGcp(const ZDM::CZdmSjgFile& data, int index, double stake, double& low, double& high) {
    const int count = static_cast<int>(data.gradePoints.GetSize());
    if (index < 0 || index >= count) return false;
    if (index == 0 || index == count - 1) {
        ::MessageBox(nullptr, L"首桩末桩没有竖曲线!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    double line = 0, ordinate = 0, half = 0;
    if (!data.ZdmCalSjElev(stake, line, false)) return false;
    const double distance = std::fabs(stake - data.gradePoints[index].stake);
    data.BgsGetDeltaY(index, distance, ordinate);
    data.BgsGetDeltaX(index, half);
    // A stake farther from the point than half the curve's length is off the curve: with a half of
    // 50, a distance of 60 is refused and one of 50 still counts.
    if (half < distance) {
        acutPrintf(L"\n 距离小于半距");
        return false;
    }
    // The offset may have either sign, so the two elevations are sorted by height and do not tell
    // which is the line.
    low = std::min(line, line + ordinate);
    high = std::max(line, line + ordinate);
    return true;
}

// The cells come row by row in one flat array: the cell of a row and column is at row * count +
// column, with the same limited count as the titles. A negative count gives no columns, and one
// above the number of titles is cut to it.
void GetGcpExportTable(const CListCtrl& list, int firstColumn, int count, CStringArray& titles, CStringArray& cells) {
    titles.RemoveAll();
    cells.RemoveAll();
    count = std::clamp(count, 0, static_cast<int>(kGcpRowTitles.size()));
    for (int column = 0; column < count; ++column)
        titles.Add(kGcpRowTitles[column]);
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < count; ++column)
            cells.Add(list.GetItemText(row, firstColumn + column));
}

} // namespace gradeworks::designdlg
