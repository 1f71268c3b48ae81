// The grid earthwork of an area in the drawing: every cell marker's corners
// read and checked first, then the old zero lines of the area erased, each
// cell's fill ("TF") and cut ("WF") written onto its marker, the new zero
// lines drawn on "PP-TF-0L", the totals reported and set as LISP variables.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

#include <string>

namespace cutfill {

struct EarthworkState;

// The value q10xxc answers for an entity without the real.
inline constexpr double kNoElevation = -5001.0;

// The calculation of the area (empty: the user selects the cells, the kind
// becomes "SJBG") with the corners' target elevations of `kind`; false when
// it stopped (its message printed, the drawing unchanged).
bool tfjs_calculate(const std::wstring& area, std::wstring& kind);

// The optimisation pass number from "yh_number".
void q_yh_number(EarthworkState& state);
// The factors, the balance and the plane constraints from their variables.
void q_lispv(EarthworkState& state);
// "tfyh~Ix", "tfyh~Iy", "tfyh~bg0", "tfyh~vvww", "tfyh~vvtt".
void tfjs_put_results(const EarthworkState& state);

// The first real of the entity's extended data of `app`, or kNoElevation.
double q10xxc(const ads_name entity, const wchar_t* app);
// Whether the entity carries extended data of `app`.
bool appftc(const ads_name entity, const wchar_t* app);
// drafting's "KV_kzsjxz": one group of the entity's extended data of `app`
// set (a real or a text); false when the call failed.
bool SetXDataReal(const ads_name entity, const wchar_t* app, double value);
bool SetXDataText(const ads_name entity, const wchar_t* app, const wchar_t* text);

} // namespace cutfill

#pragma GCC visibility pop
