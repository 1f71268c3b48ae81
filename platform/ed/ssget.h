// Selection-set services beyond ed/aced.h: the sub-entity listing of a set
// and the keyword and other-input callbacks of the interactive selection.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

#include <cstddef>

// The selection details of entity i of the set (i = -1: of every entity, as
// one list of lists) as a new chain the caller frees: (method ename marker)
// with method 0 (non-specific) and marker 0 (no sub-entity). RTNORM;
// RTERROR for a bad set, index or result pointer.
int acedSSNameX(resbuf** rbpp, const ads_name ss, int i, unsigned int flags = 0);

// Called with a keyword (":K" selections) or with input the selection does
// not understand; answers a result chain or null. The setters answer RTNORM
// and keep the pointer for the session (null clears it).
using AcEdSSKwordCallback = resbuf* (*)(const wchar_t* input);
int acedSSSetKwordCallbackPtr(AcEdSSKwordCallback cb);
int acedSSGetKwordCallbackPtr(AcEdSSKwordCallback* pcb);
int acedSSSetOtherCallbackPtr(AcEdSSKwordCallback cb);
int acedSSGetOtherCallbackPtr(AcEdSSKwordCallback* pcb);

// ---------------------------------------------------------------------------
// Shared with the editor's sources (not for modules): the filter language
// and the selection areas, by the entities' data and geometry.
class AcDbEntity;

namespace ed::detail {

// Whether the filter is well formed: balanced and known -4 groups ("<NOT"
// takes one test, "<XOR" two, "<AND"/"<OR" at least one), a relational
// operator followed by a test.
bool SelectionFilterValid(const resbuf* filter);
// Whether the entity passes the filter, evaluated over its DXF data
// (acdbEntGet): text groups by wildcards (acutWcMatch, case ignored), numbers
// with the -4 operators "=" "!=" "/=" "<>" "<" "<=" ">" ">=" "*", points per
// coordinate ("<,>,*"; one operator applies to every coordinate), -3 with
// 1001 application-name patterns on the extended data. A group the entity
// lacks takes its default (62 256 by layer, 67 0 model space, 6 "BYLAYER",
// 39 0, 210 0,0,1). False for a malformed filter or a bad name.
bool SelectionFilterMatches(const ads_name ent, const resbuf* filter);

// How an entity is tested against a selection polygon (x,y pairs): inside
// it, inside or meeting its edges, or meeting the open fence line.
enum class SelectionArea { kWindow, kCrossing, kFence };
// By the entity's geometry: lines by their ends, other curves sampled along
// their length, anything else by its extents box.
bool EntityInSelectionArea(const AcDbEntity* e, const double (*pts)[2], std::size_t count, SelectionArea how);

} // namespace ed::detail

#pragma GCC visibility pop
