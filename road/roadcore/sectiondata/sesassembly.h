// The cross-section at a stake assembled from the standard sections, the
// superelevation records (cross slopes) and the widening records (widths);
// the checks of those records against the sections; and the design elevation
// line related to the centre line and to the road bed.
//
// Design elevation line kinds: 0 road-bed centre line; 1 road-bed edge, side
// not resolved (CalSupDesignLinePos input only); 11 left edge; 12 right edge;
// 2 edge of the central divider on the right side.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/cgjkdata.h"
#include "roadstore/roadtol.h"

namespace HDM {

// A section stake this close to a control stake takes that point's values.
inline constexpr double kControlStakeTol = road::kSameStake;

enum WidenKind { kWidenLinear = 0, kWidenHighOrder = 1 };

// One assembled section per stake appended to `out` (stakes without a
// standard section skipped); false for an empty stake list.
bool GetSesDataBy_HDM_Cg_Jk(const CSesDataArray& sections,
                            const CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>& supers,
                            const CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>& widens,
                            const CArray<double, double>& stakes, CSesDataArray& out, int widenKind);
// The same for one stake: true when a section resulted.
bool GetSesDataBy_HDM_Cg_Jk(const CSesDataArray& sections,
                            const CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>& supers,
                            const CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>& widens, double stake,
                            CSesData& out, int widenKind);
// Reads the .hdm file (sorted; "打开标准断面文件%s错误！" when missing or
// unreadable, "标准断面文件%s数据定义有错误!" when it does not sort) and the
// .cg and .jk files (a missing one is no error: no records; an unreadable
// one "打开超高文件错误！" / "打开加宽文件错误！"), all with the broken chains
// of the road the .hdm file belongs to, then assembles with the widening
// kind of the settings.
bool GetSesDataBy_HDM_Cg_Jk(CString hdmPath, CString cgPath, CString jkPath,
                            const CArray<double, double>& stakes, CSesDataArray& out);
// The same for the project's main road (the first row of the stake-code
// database): its files of kinds .hdm, .cg and .jk from the project's file
// index (or the defaults beside it). False without a main road.
bool GetSesDataBy_HDM_Cg_Jk(const CArray<double, double>& stakes, CSesDataArray& out);
// The main road's section at one stake: true when a section resulted.
bool GetSesDataBy_HDM_Cg_Jk(double stake, CSesData& out);
// Cross slopes from the first record covering the section's stake: a control
// point's on its stake, else interpolated between two. False without a
// covering record or when a point holds fewer slopes than boards (nothing
// changed then); a record with one point changes nothing (true).
bool FindCgData(CSesData& section, const CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>& supers);
// Widths likewise (linear or high-order transition), with the rise of each
// side's outer edge that the width changes make (crowned boards add none).
// Every control point used is checked before any width is written, so a
// refusal leaves the section unchanged.
bool FindJkData(CSesData& section, int widenKind,
                const CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>& widens, double& leftRise,
                double& rightRise);
// Records whose control stakes find sections with their board counts, and
// whose sections keep their counts from the first control stake on.
bool CgFileIsValid(const CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>& supers,
                   const CSesDataArray& sections);
bool JkFileIsValid(const CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>& widens,
                   const CSesDataArray& sections);
// Kind 1 resolves to 11, or 12 when the first record covering the stake puts
// the elevation line on the right; kind 2 needs a green belt first on the
// right; kinds 0 and 2 stay. False for other kinds.
bool CalSupDesignLinePos(int kind, const CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>& supers,
                         const CSesData& section, int& resolved);
// The road-bed elevation under the design line; false for an unknown kind or
// a side without boards.
bool Cal_LJ_SJBG(double design, double& roadBed, int resolved, int unused, const CSesData& section);
// The design elevation at the design line made the one at the centre line;
// false for an unknown kind or a side without boards.
bool CalAixsSJBGFromDesignLine(double& elevation, int resolved, int onDividerTop, const CSesData& section);

} // namespace HDM

#pragma GCC visibility pop
