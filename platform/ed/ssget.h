// Selection-set services beyond ed/aced.h: the sub-entity listing of a set,
// the entity of a set nearest a point by the measure of the host's pick and
// the keyword and other-input callbacks of the interactive selection.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

#include <cstddef>
#include <memory>
#include <string>

// The selection details of entity i of the set (i = -1: of every entity, as
// one list of lists) as a new chain the caller frees: (method ename marker)
// with method 0 (non-specific) and marker 0 (no sub-entity). RTNORM;
// RTERROR for a bad set, index or result pointer.
int acedSSNameX(resbuf** rbpp, const ads_name ss, int i, unsigned int flags = 0);

// The entity of the set the host's pick would take at the point (world, as
// a pick gives it), of the set's entities alone, measured in plan as the
// host's pick measures: a curve by its nearest point, a text by its box as
// drawn and a multiline text by its lines' boxes as laid out (0 inside), a
// hatch by its boundary and its pattern's lines (0 inside a solid fill), a
// solid or a wipeout by its outline (0 inside), a block reference by its
// contents and attributes, any other entity by what it draws. In the
// drawing's draw order: a text whose box holds the point; inside a fill,
// the nearest of the set drawn over it there within the pick box, else the
// fill; a member under
// a later member's fill where it lies nearest yields to the fill; else the
// nearest, the topmost of equally near ones. The first when none can be
// measured. `picked`, when given, is what the pick itself gave (acedEntSel:
// the entity named, or the host's pick): the set's own when it holds it.
// RTNORM; RTERROR for a bad or empty set.
int acedSSNearest(const ads_name ss, const ads_point pt, ads_name ent, const ads_name picked = nullptr);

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
// A filter read once for many entities, with the same answers. Its tests of
// the type (group 0), the layer (8; of the host's own classes) and the
// extended data's applications (-3) are answered from the entity itself;
// its DXF data is fetched only when the rest of the filter decides.
class SelectionFilter {
public:
    explicit SelectionFilter(const resbuf* filter); // null takes every entity
    ~SelectionFilter();
    SelectionFilter(const SelectionFilter&) = delete;
    SelectionFilter& operator=(const SelectionFilter&) = delete;
    bool valid() const;
    // The entity is open for read (or write); false for a malformed filter.
    bool matches(const AcDbEntity* e) const;
    // False when the tests answered from the entity itself already refuse
    // it (a cheap look before other work on it).
    bool mayMatch(const AcDbEntity* e) const;
    // The one application every entity the filter takes must carry: the
    // filter's own test of the extended data (-3, not inside a group)
    // naming a single application without wildcards; false when there is
    // none. `app` is the name with its escapes taken out.
    bool requiredApp(std::wstring& app) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

// How an entity is tested against a selection area (x,y pairs in the world
// plan): a window holds it, a crossing polygon or a fence (an open line)
// meets it.
//
// The rules, decided on the entity's exact plan outline:
// - Outlines: lines, arcs, circles and polyline segments (bulges as arcs)
//   as they are; ellipses, arcs out of the plan and splines as their exact
//   rational pieces, refined near the area's edges until a chord lies within
//   a quarter of the tolerance; rays and construction lines unbounded (no
//   window holds them); points as points; a curve of a class the host does
//   not know by the pieces it explodes into. Anything else (texts, block
//   references, dimensions, hatches ...) is its extents box, and the box is
//   an area: its inside counts.
// - A window holds an entity when every point of its outline is inside: its
//   vertices inside and no edge of the window crossing it.
// - A crossing polygon takes an entity that lies inside it or meets its
//   edges; a fence one that meets its line. A box is met by a crossing
//   polygon or a fence alike when the polygon or the line meets the box's
//   area: one lying wholly inside a text's or a block reference's box takes
//   it, as a crossing window inside a block reference always did.
// - The boundary is closed on every side: a point within the tolerance of
//   an edge is inside a window and meets a crossing polygon or a fence. The
//   tolerance is ge's curve tolerance widened for the area's coordinates
//   (ge::pointTol of ge::kCurveTol); curves meet edges where ge's analytic
//   intersections say so, with that tolerance.
enum class SelectionArea { kWindow, kCrossing, kFence };
bool EntityInSelectionArea(const AcDbEntity* e, const double (*pts)[2], std::size_t count, SelectionArea how);
// The box from which the area's entities come: the area's own, widened by
// its tolerance, as xmin, ymin, xmax, ymax. False for an empty area.
bool SelectionAreaBox(const double (*pts)[2], std::size_t count, double box[4]);

} // namespace ed::detail

#pragma GCC visibility pop
