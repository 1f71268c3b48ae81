// The horizontal alignments of a LandXML document: the lines, clothoid
// spirals and circular arcs of an alignment's CoordGeom, one curve record an
// element. Several alignments are chosen from by name (alignchoice.h).
//
// What other programs write is read as they mean it:
// - A line takes its direction from its Start and End; "@dir" is taken where
//   it agrees with them within the same-point distance, or where the line
//   has no distinct End. "@dir" is in the units of the file's <Units>
//   ("directionUnit": radians, the default there, grads, decimal degrees,
//   "decimal dd.mm.ss"), counter-clockwise from north as LandXML has it,
//   unless every element of the file that gives both a direction and the
//   coordinates that show it follows another of the conventions (clockwise
//   from north, counter-clockwise or clockwise from east): a line's "@dir"
//   and its distinct Start and End; an arc's or spiral's "@dirStart" and
//   "@dirEnd" and its tangents through its PI or square to its Center; the
//   "@dir" of a line whose ends do not show it and the tangent of the arc or
//   spiral it joins at either end. Without <Units>, degrees counter-clockwise
//   from east. A line without "@length" is as long as from Start to End.
// - Points are "northing easting", an elevation after them left out.
// - A Curve without "@crvType" is a circular arc. An arc or spiral without a
//   PI goes on in the direction the element before it ended in, its side
//   from "@rot" ("cw" right, "ccw" left), else from where its End lies; a
//   first one starts from its Start and Center (an arc) or from its Start
//   and End along its own shape, on the side of "@rot" (a spiral).
// - Children of <Alignments> other than <Alignment> are passed over; the
//   alignments are numbered among themselves. Names are compared without a
//   namespace prefix.
// - The file's encoding is what its declaration names (xml/xmltree.h).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

class CBrokenChain;

namespace HhQx {

// Appends the records of the document's alignment to `curves` (never emptied)
// when the whole alignment is read; false, the array unchanged, otherwise.
// Every refusal shows its reason: the loader's (the file does not load, its
// declared encoding cannot be read), "无效的LandXML文件!" (another root), that
// the file holds no alignment, or "读取节点错误，N" (the N-th alignment,
// 1-based) followed by the alignment's name, the element (its index in
// CoordGeom and kind) and what of it cannot be read; an arc or spiral whose
// tangents do not meet first shows the intersection message. A cancelled
// choice fails without a message. No DTD or external entity is read. The
// stakes are the file's continuous stations: its station equations
// (<StaEquation>) are not applied, and when the chosen alignment has some the
// user is told so.
bool ReadLandXmlFile(CString path, CArray<CQxData, const CQxData&>& curves);
// The same, the chosen alignment's station equations added to `chains` (the
// caller's, for the road the records become; left alone when the alignment
// has none) as its breaks in road order: before each the written stake
// "@staBack" (where it is absent, the written value the numbering before it
// reaches at "@staInternal"), after it "@staAhead". An equation outside the
// alignment, a "@staBack" that the stations before it do not reach, or
// breaks out of order refuse the read ("读取节点错误，N", the equation named).
bool ReadLandXmlFile(CString path, CArray<CQxData, const CQxData&>& curves, CBrokenChain* chains);

} // namespace HhQx

#pragma GCC visibility pop
