// Another road program's plan file (.pm), listing the alignment element by
// element, and its intersection-point file (.jd), listing the IPs with their
// curve parameters. Read only; north is written before east.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// Plan file: one record an element section; a shift marks the start of a
// new route, and several routes are chosen from by name (alignchoice.h).
// Appends the chosen route's records to `curves` (never emptied) when the
// file is read; false, the array unchanged, otherwise (its message shown,
// none for a file that cannot be read or has fewer than three lines, or a
// cancelled choice).
bool ReadHintPmFile(CString path, CArray<CQxData, const CQxData&>& curves);
// One row of a plan-file section: `index` counts the lines after the third
// from 0 (messages name the file line, index + 4), `kind` is the row's place
// in its section, 1 to 3 (others pass). False with the message on the first
// fault.
bool CheckHintPmText(int index, int kind, const CStringArray& values, CString& message);

// IP file: straight records between curve records, stakes running on from
// the start stake of line 2. Appends them when the whole file is read; false,
// the array unchanged, otherwise (its message shown, none for a file that
// cannot be read or has only its header).
bool ReadHintJdFile(CString path, CArray<CQxData, const CQxData&>& curves);
// The same from the IP record lines (pairs of an IP line and its parameter
// line, the first the start point, the last the end point). True when the
// array then holds a record.
bool ReadHintJdFile(const CStringArray& lines, double startStake, CArray<CQxData, const CQxData&>& curves);
// The parameter line of an IP: at least twelve non-negative numbers before a
// trailing run of words. False with the message on the first fault, false
// with an empty message without values.
bool CheckHintJdText(const CStringArray& values, CString& message);

} // namespace HhQx

#pragma GCC visibility pop
