// The superelevation (.cg), widening (.jk) and superelevation diagram (.cgt)
// files, each a text file or the same rows on a named sheet of a workbook
// (.xls/.xlsx: "超高", "加宽", "超高图").
//
// Text form: the tag line "VORL40&" followed by the header text, then per
// curve, curves ascending by start stake (equal ones in the caller's order):
// - .cg: "JD<no> <axis position>", then per row the stake (a column of 12),
//   the left slopes outermost first, " = ", the right slopes innermost first,
//   each " %.3f" in a column of 9;
// - .jk: "JD<no> <JD stake> <radius> <widening> <circle length> <length 1>
//   <length 2>" (" %.3f" each), then per row the stake (12), the left widths
//   outermost first, " = ", the right widths, each " %.3f" in a column of 8;
// - .cgt: no JD lines; per row the stake (12) and the five diagram values,
//   each " %.3f" in a column of 9.
// A column is padded to its width, never cut. Stakes are written through the
// given broken chains without "K" (else "%.3f") and read back through them
// (else as plain numbers). Fields are separated by blanks or tabs; empty
// lines and lines beginning with "//" or ";" are skipped; messages name a
// line by its number in the file (a sheet's by its row).
//
// The form is chosen from the path's ending, ignoring case: ".cg" / ".jk" /
// ".cgt" text, ".xls" / ".xlsx" a workbook; any other ending gives false
// without a message. Writers given no curve write nothing and give false;
// so do the .cg and .jk writers given an empty header, which would make a tag
// line their readers refuse.
// Readers give false with their message on a bad file and leave the caller's
// header text and curves as they were.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/cgjkdata.h"

#include "mfc/cstring.h"

class CBrokenChain;

namespace CgJk {

bool WriteSupFile(const CString& path, const CString& header, const RoadSuperArray& curves,
                  const CBrokenChain* chain);
// The superelevation diagram file.
bool WriteSupMapFile(const CString& path, const CString& header, const RoadSuperArray& curves,
                     const CBrokenChain* chain);
bool WriteWidenFile(const CString& path, const CString& header, const RoadWidenArray& curves,
                    const CBrokenChain* chain);
// Whether the file is one the run may remove as its own: the text form of
// the kind (`textEnding` ".cg", ".cgt" or ".jk") beginning with the run's
// tag line. A workbook never is: the run's sheet sits among the designer's.
bool IsOwnTextFile(const CString& path, const wchar_t* textEnding);

// A curve's rows are sorted by stake; its start and end stakes are those of
// its first and last row. Rows before the first JD line form curve 0.
bool ReadSupFile(CString path, CString& header, RoadSuperArray& curves, const CBrokenChain* chain);
// A row is its stake, the left side's values, "=" (in the superelevation
// file "JD" too) and the right side's values; a curve line of the widening
// file is its name, its stake and five numbers. Every value is a plain
// number by the row rule (commonkit/rowfile.h; a width above zero), a stake
// through the chains: a file with a word that is none is refused, every
// such line named by its line in the file ("加宽文件<path>第4行有错:  宽度
// abc 表示有问题，该文件未读入。").
bool ReadWidenFile(const CString& path, CString& header, RoadWidenArray& curves, const CBrokenChain* chain);

using WideAreaTableArray = CArray<WideAreaTable, const WideAreaTable&>;
// The widening tables' rows: every curve line's row, in the file's order
// (one whose curve has no row after it too), the file read as
// ReadWidenFile reads it; false, after its message, where ReadWidenFile
// refuses the file.
bool ReadWidenTables(const CString& path, WideAreaTableArray& tables, const CBrokenChain* chain);

} // namespace CgJk

namespace HDM {

// Trace lines of every curve and its rows (diagram values and table rows
// left out). Always true.
bool PrintSupArr(const CgJk::RoadSuperArray& curves);
bool PrintWidArr(const CgJk::RoadWidenArray& curves);

} // namespace HDM

#pragma GCC visibility pop
