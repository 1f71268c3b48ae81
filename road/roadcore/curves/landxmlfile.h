// The horizontal alignments of a LandXML document: the lines, clothoid
// spirals and circular arcs of an alignment's CoordGeom, one curve record an
// element. Several alignments are chosen from by name (alignchoice.h).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// Appends the records of the document's alignment to `curves` (never emptied)
// when the whole alignment is read; false, the array unchanged, otherwise.
// Messages: "无效的LandXML文件!" (another root), "读取节点错误，N" (the N-th
// alignment, 1-based, holds an element that cannot be read) and the
// intersection message (an arc or spiral whose tangents do not meet). A file
// that does not load, one without alignments and a cancelled choice fail
// without a message. No DTD or external entity is read.
bool ReadLandXmlFile(CString path, CArray<CQxData, const CQxData&>& curves);

} // namespace HhQx

#pragma GCC visibility pop
