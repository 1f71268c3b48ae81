// The DXF filing of an MTEXT that the drawing file reader and writer share
// with the class's own: its background groups, and the groups it keeps as a
// file gave them to write them back when it is saved (its embedded object,
// the layout of its columns after "101 Embedded Object", which this host
// does not lay out itself).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"

#include <string>
#include <utility>
#include <vector>

namespace dbimpl {

// Group codes and their values as UTF-8 text, in the file's order.
using KeptGroups = std::vector<std::pair<int, std::string>>;

// The background mask and text frame as groups 90 (1 fill in its colour, 2
// in the window's, 16 a frame), 63 / 421 (the colour), 45 (the scale) and
// 441 (the transparency), gathered from a record and then applied.
struct MTextBackground {
    long long flags = -1, index = -1, rgb = -1, transparency = -1;
    double scale = 0;
    // True when the group is one of these.
    bool take(int code, double value);
    void applyTo(AcDbMText& t) const;
};

struct MTextAccess {
    static const KeptGroups& embeddedObject(const AcDbMText& t);
    static void setEmbeddedObject(AcDbMText& t, KeptGroups groups);
    // The background groups to write (null when the text has neither mask
    // nor frame); the caller frees the chain.
    static resbuf* backgroundGroups(const AcDbMText& t);
    // The defined height (46) a file gave, 0 too, is written back even where
    // it is 0 (which a text made here leaves out).
    static bool definedHeightRead(const AcDbMText& t);
    static void setDefinedHeightRead(AcDbMText& t);
};

// A multiline attribute's or attribute definition's text as its embedded
// object (the groups after "101 Embedded Object"), kept as a file gave it
// until the attribute's text changes.
const KeptGroups& attributeEmbeddedObject(const AcDbText& t);
void setAttributeEmbeddedObject(AcDbText& t, KeptGroups groups);
// The groups of such an attribute's own part that tell of its embedded text
// (71: single line, multiline attribute or definition; 72; 11, the
// alignment point), kept as a file gave them in the attribute part and
// written back there, until the attribute's text changes.
const KeptGroups& attributePartGroups(const AcDbText& t);
void setAttributePartGroups(AcDbText& t, KeptGroups groups);

// Kept groups in a DWG filer's record.
void writeKeptGroups(AcDbDwgFiler* f, const KeptGroups& groups);
void readKeptGroups(AcDbDwgFiler* f, KeptGroups& groups);

} // namespace dbimpl
#pragma GCC visibility pop
