// The intersection-point file's rows read without a message: a writer reads
// back what it is about to write and refuses the save when it differs.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// ReadJdFile of the rows (ipreader.h); with `quiet` a row that fails shows
// nothing (the caller tells the user what it does about it).
bool ReadJdRows(const CStringArray& lines, CArray<CQxData, const CQxData&>& curves, bool currentCodes,
                CString& stakeCode, bool quiet);

} // namespace HhQx

#pragma GCC visibility pop
