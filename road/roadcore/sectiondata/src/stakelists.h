// Stake lists of a road: the stakes at which something happens along it,
// for labels, section rows and tables. Whole multiples of the stake
// interval, the main points of the horizontal curves, where superelevation
// and widening change, the grade points and vertical curve ends of the
// profile, the stakes already carrying a plan stake label, the road's width
// from its section data, and the two clean-ups callers run on the results.
//
// Stakes are continuous stakes (no broken-chain jumps); the file readers
// convert the chain stakes written in the project files through the road's
// broken chain. Every operation appends to the caller's list and never
// empties or sorts it unless said so. Two stakes are the same for the
// duplicate tests when they lie within DL::kStakeTol of each other.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBrokenChain;
class CRoadStake;

namespace RoadStakes {

// The whole-interval list compares its ends within this.
constexpr double kIntervalEndTol = 0.00001;

// The stakes from `from` to `to` at whole multiples of `interval`, counted in
// chain stakes when the chain has breaks (each chain stake at every
// continuous stake that carries it, none before `from` or beyond `to`; the back stake of the
// last break extends the range). When at least one whole stake lies in the
// range, `from` goes before them unless it is the first, and `to` after them
// unless it is the last (with breaks: unless its chain stake is a multiple of
// the interval), both within kIntervalEndTol. The run's stakes are appended
// to `stakes`; none when no whole stake lies in the range or the interval is
// 0 or less. `chain` may be null.
void GetIntZhArr(double from, double to, CArray<double, double>& stakes, double interval,
                 const CBrokenChain* chain);
// The same at the interval of the project's stake label settings.
void GetIntZhArr(double from, double to, CArray<double, double>& stakes, const CBrokenChain* chain);

// The main points of the curves of the road pieces, in the pieces' order:
// each piece's start and end stake (unless the list holds them already) and
// an arc's middle stake, all rounded to three decimals. A piece without a
// stake record is skipped. What the list holds is looked up in order, so the
// work grows with the pieces and the list as n log n.
void GetPQXZhArr(const AcDbObjectIdArray& pieces, CArray<double, double>& stakes);
// The same for the arcs and polylines on the centre-line layer carrying the
// stake application ("DOZI_" + stake code); nothing for an empty name.
void GetPQXZhArr(const CString& stakeApp, CArray<double, double>& stakes);
// The same for the road of a stake model (by its first piece's application).
void GetPQXZhArr(const CRoadStake& model, CArray<double, double>& stakes);

// The control stakes of the road's superelevation file that lie within the
// curves' running range [lo, hi] (lo the least start, hi the greatest end of
// the curves read so far, file order). Nothing without a file or when it
// does not read.
void GetCGZhArr(const CString& stakeApp, CArray<double, double>& stakes);
// The same for the widening file; with `withCurveStakes` each curve also adds
// the stake of its "JD" line, unfiltered, after its rows.
void GetJKZhArr(const CString& stakeApp, CArray<double, double>& stakes, bool withCurveStakes);
// The stakes of the road's design grade points and the ends of their
// vertical curves (points with a radius and a known range). False without a
// grade point file or when it cannot be read.
bool GetSqxZhArr(const CString& stakeApp, CArray<double, double>& gradePoints,
                 CArray<double, double>& curveEnds);

// The texts ("%.3f") of the stakes that the road's automatic and manual plan
// stake labels carry (their 1040 value, else the stake of the road point
// nearest the label entity's middle), each stake once per kind; appended to
// `texts`, which is then sorted by number. Always true.
bool GetPMDimZH(const CString& stakeCode, CStringArray& texts);
// The same for one label application; `texts` is emptied first. False when
// the drawing holds no entity of it or the road's model cannot be built.
bool GetPMDimZH(const CString& stakeCode, const CString& labelApp, CStringArray& texts);

// The road's total width left and right of the centre line at a stake, from
// its cross sections (the section at the stake, interpolated between its
// neighbours). False when the file does not read or no section is found.
bool GetRoadWid(const CString& sectionFile, double stake, double& left, double& right,
                const CBrokenChain* chain);
bool GetRoadWid(const HDM::CSesDataArray& sections, double stake, double& left, double& right);

// Removes from `stakes` every stake nearer than `tolerance` (strictly) to a
// stake of `reference`; a negative tolerance is the configured one. The
// survivors keep their order.
void DelNearZh(CArray<double, double>& stakes, const CArray<double, double>& reference, double tolerance);
// Removes every stake nearer than `tolerance` (strictly; a negative one is
// the configured one) to an earlier surviving one: of a group of near stakes
// the first stays, even when a later one lies nearer the rest, and the
// survivors keep their order. Each stake is looked up among the survivors
// kept in order, so n stakes cost n log n.
void DelSameZh(CArray<double, double>& stakes, double tolerance);

} // namespace RoadStakes

#pragma GCC visibility pop
