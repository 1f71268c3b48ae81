// The sibling program's alignment file (.almt): a header line, then sections
// between marker lines: route attributes ("[路线属性开始]" … "[路线属性结束]",
// key=value lines), broken chains ("[断链定义开始]" …, passed over) and route
// elements ("[路线元素开始]" … "[路线元素结束]"), one curve record a row.
// Fields are separated by blanks or tabs; read only.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// Appends the records of every element section to `curves` (never emptied)
// and sets `stakeCode` from the "桩号代号" attribute, when the whole file is
// read; the first record starts at the "起始桩号" attribute (0 without it),
// each next one where the one before it ends. False, the array unchanged,
// when the file cannot be read, has no line or a row fails (its message
// shown); true also when no record is made.
bool ReadAlmtFile(CString path, CArray<CQxData, const CQxData&>& curves, CString& stakeCode);

// Appends one record a row (kinds 11, 12 and 14 give none) when every row is
// read; false, the array unchanged, at the first row that fails, its message
// shown.
bool ReadAlmtFileCurveDatas(const CStringArray& rows, CArray<CQxData, const CQxData&>& curves);

// The field count of a row (0-based `row`; trailing fields that are no number
// not counted) against its kind; false with the message on a shortage or an
// unknown kind, false with an empty message without fields.
bool CheckAlmtText(int row, const CStringArray& fields, CString& message);

} // namespace HhQx

#pragma GCC visibility pop
