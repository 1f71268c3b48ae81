// The grade change point rows the design dialogs' tables share: the eleven
// cells of a point (the vertical section design dialog's list after its
// number column, the vertical curve data table), the two elevations near a
// point with a vertical curve, and a list's texts as exported.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "mfc/collections.h"
#include "ui/controls.h"

#include <array>

namespace gradeworks::designdlg {

// The cells' titles: stake, elevation, road surface, radius, straight and
// grade before, straight and grade after, external distance, tangent, curve
// length.
inline constexpr std::array<const wchar_t*, 11> kGcpRowTitles{L"桩号",     L"变坡点标高", L"路面标高", L"竖曲线半径",
                                                              L"前直线长", L"前坡度",     L"后直线长", L"后坡度",
                                                              L"外距",     L"切线长",     L"竖曲线长"};
enum GcpRowCell {
    kGcpStake,
    kGcpElevation,
    kGcpSurface,
    kGcpRadius,
    kGcpLengthBefore,
    kGcpGradeBefore,
    kGcpLengthAfter,
    kGcpGradeAfter,
    kGcpExternal,
    kGcpTangent,
    kGcpCurveLength,
};
using GcpRowTexts = std::array<CString, kGcpRowTitles.size()>;

// A radius within this of 0 has no curve for the road surface.
inline constexpr double kGcpNoCurveRadius = 0.1;

// Point `index`'s cells, numbers with `decimals` (trailing zeros dropped),
// the stake as the chain's stake text. The first row leaves empty what lies
// before it and the last what lies after it; their grades beyond ±100 %
// (as ratios) stay empty too. An interior point's radius is first limited
// in `data`: to the largest that fits when it exceeds it by more than
// 0.0001, to 0 when none fits; its road surface is the curve's elevation
// at the point (the point's own below a radius of 0.1).
void GcpRowCells(ZDM::CZdmSjgFile& data, int index, const CBrokenChain& chain, int decimals, GcpRowTexts& cells);

// The grade line's elevation at `stake` and that elevation with the
// vertical curve of interior point `index` at the stake's distance from it,
// as the lower and the higher. False for an end point ("首桩末桩没有竖曲线!"
// in a message box) and beyond the curve's half length ("\n 距离小于半距").
bool CalcCurveElevAtGcp(const ZDM::CZdmSjgFile& data, int index, double stake, double& low, double& high);

// `count` titles of kGcpRowTitles, and the list's texts of as many columns
// from `firstColumn` on, row after row: what "导出到Excel" exports.
void GetGcpExportTable(const CListCtrl& list, int firstColumn, int count, CStringArray& titles, CStringArray& cells);

} // namespace gradeworks::designdlg

#pragma GCC visibility pop
