// Writing an alignment as an intersection-point file (ipformat.h).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// Writes the header with the stake code, the start row from the first
// record, the rows of each curve record (straights give none), an angle-point
// row wherever a record does not start in the direction the one before ended
// (a reversal included) and the end row. Every infinite radius is written as
// 1e8. The records are not changed. False, no file written and the old one
// kept, for an empty array, a kind outside 0 to 14, a curve record without
// the elements its row names, rows that the file cannot hold (with a message
// ending "交点文件不能表示，未保存。"; among them rows that read back as
// another road than the records, SameRoad in recordcheck.h), or a failed
// write.
bool WriteJdFile(CString path, const CArray<CQxData, const CQxData&>& curves, const wchar_t* stakeCode);

} // namespace HhQx

#pragma GCC visibility pop
