// The rules of the calculate-and-draw dialog that need no window: the
// stakes handed to the calculation, the ground sections outside the
// standard sections and their message, a typed drawing stake, the result
// file tests before drawing, the known ground file names and the thinning
// of written gutter grade points.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/calc/grounddata.h"

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"

#include "mfc/cstring.h"

// The stakes of the sorted list for the calculation: of a run of stakes
// equal within `step` only the last is kept; a stake at least one step
// beyond [minStake, maxStake] is left out and sets `outOfRange`.
void BuildCalcStakeList(const StakeList& sorted, double minStake, double maxStake, double step, StakeList& out,
                        bool& outOfRange);

// Removes the ground sections more than one step before `first` or after
// `last` (the standard sections' first and last stakes), their stakes
// appended to `removed` in order; true when any was removed.
bool RemoveGroundOutsideSections(Bghn::BghArray& ground, double first, double last, double step,
                                 StakeList& removed);

// The message listing ground stakes outside the standard sections: each
// stake as its broken-chain text cut to the drawing's precision; up to six
// one a line, more ten a line ("a, b, ..." without a trailing comma).
CString FormatOutOfRangeMessage(const StakeList& stakes, const CBrokenChain& chain);

// A typed first or last drawing stake: 0 accepted (`stake` the continuous
// stake), 1 a stake the broken chains do not have, 2 outside the ground's
// range widened by one step.
enum class DrawStakeCheck { kAccepted = 0, kNotInChain = 1, kOutOfRange = 2 };
DrawStakeCheck CheckDrawStakeText(const CString& text, const CBrokenChain& chain, double minStake, double maxStake,
                                  double step, double& stake);

// The result paths before drawing, in the checking order: the message of
// the first fault, empty when drawing may go on. Extensions are the last
// four characters in any case.
struct DrawPaths {
    CString ground;
    CString designElev;
    CString sections;
    CString slopeResults;
    CString earthwork;
};
CString CheckDrawPaths(const DrawPaths& paths);

// Whether the ground file's name is one the calculation reads: ".bghn",
// ".bgh", ".xls", ".xlsx" (cross-section ground) or ".bgz" (profile ground).
bool IsKnownGroundFile(const CString& path);
// The message that stops calculation and drawing for another name.
CString UnknownGroundFileMessage(const CString& path);

// Removes the interior grade points whose grades before and after differ
// by less than kSameGutterGrade (a grade that cannot be had counts 0).
inline constexpr double kSameGutterGrade = 0.0001;
void RemoveCollinearPoints(ZDM::CZdmSjgFile& grade);

#pragma GCC visibility pop
