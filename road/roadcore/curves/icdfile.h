// The block-method alignment file (".icd"): the alignment as a start and a
// chain of elements laid one after the other, without intersection points.
// Line 1 the start stake; line 2 "Y,X,azimuth" of the start; then one element
// a line, comma-separated, field 1 its code: 1 straight (length), 2 arc
// (radius, length, turn), 3 spiral from a straight into an arc (A, radius at
// its end, turn), 4 spiral from an arc out to a straight (A, radius at its
// start, turn), 5 and 6 spirals between two radii (A, start radius, end
// radius, turn); an optional last field the azimuth of the next element;
// "0,0,0" ends the data. Azimuths are radians clockwise from north; turn 1
// turns right, -1 left.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

inline constexpr const wchar_t* kIcdFileExt = L"icd";
inline constexpr const wchar_t* kIcdFileFilter = L"积木法数据文件(*.icd)";

// Checks line `index` (from 0; messages name index + 1) of the file split at
// its commas, empty fields kept. True when acceptable (message untouched);
// false with the message set, or untouched for a line without fields.
bool CheckICDText(int index, const CStringArray& fields, CString& message);

// Reads the file into one record an element: straights of kind 0, arcs and
// spirals of kind 10 ("积木法线元"). The records are appended only when the
// whole file reads; a line that fails its check shows its message. False
// without a message for a file that cannot be read or has fewer than three
// lines.
bool ReadICDFile(CString path, CArray<CQxData, const CQxData&>& curves);

// Writes the records, one line an element, the azimuth of the next record
// where it does not start in the direction this one ends (a reversal
// included), then "0,0,0". False, no file written and the old one kept, for
// an empty array, a curve record without elements, lines that read back as
// another road than the records (SameRoad, recordcheck.h; with the message
// "积木法数据文件不能表示，未保存。") or a failed write.
bool WriteICDFile(CString path, const CArray<CQxData, const CQxData&>& curves);

} // namespace HhQx

#pragma GCC visibility pop
