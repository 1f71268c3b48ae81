// Filling a title block that stands in the drawing: finding the reference,
// its corner and scale, the cell corners picked on it, the texts written
// into its cells (the date, the scale and the equivalent count of standard
// sheets filled in when left empty) and the record of the sheet appended to
// the project's tzml.rec.
#pragma once
#pragma GCC visibility push(default)

#include "titleframes/fill/tqitems.h"

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace titleframes {

// Where an item's text goes: the justification the TEXT command takes and
// the insertion point, both in block units. An alignment name of none of
// the nine counts as 中中MC.
struct TqTextPlace {
    CString code;
    AcGePoint2d point;
};
TqTextPlace TextPlace(const TqItem& item);
// The item name as the fill compares it: blanks and tabs removed.
CString SqueezedName(const CString& name);
// The nine alignment names, 左上TL … 右下BR.
const std::vector<CString>& AlignmentNames();

// The title-block reference to fill: any "vrtq_*" reference when anyKind,
// else one of the block of `kind`; one of several is picked by the user.
// False after the message when there is none or none was picked.
bool SelectTitleBlock(bool anyKind, int kind, AcDbObjectId& id);
// The block name of a reference; empty when it cannot be opened.
CString BlockNameOf(AcDbObjectId id);
// The lower-left corner of the reference's box and its X and Y scale.
bool GetBlockCornerAndScale(AcDbObjectId id, AcGePoint2d& corner, double& sx, double& sy);
// The reference's insertion point.
bool GetBlockPosition(AcDbObjectId id, AcGePoint3d& position);

// The standard sheet of the equivalent count: "TuZhiSize" of section
// "Table-All" of the using folder's kvzulpz.ini, upper-cased, when it is A0
// to A4 (case ignored); "A1" otherwise.
CString GetStandardSheetSize();
// The number of standard sheets the frame right of `point` amounts to: the
// largest closed polyline crossing the short window from `point` to
// point + (15 s, 1), s the scale factor, its area on paper over the
// standard sheet's. False after the message when no frame is found.
bool MeasureEquivalentSheets(const AcGePoint3d& point, double& count);

// The two corners given for one item, in block units ("%.2f,%.2f").
struct TqPickedCorners {
    bool given = false;
    CString upperLeft;
    CString lowerRight;
};
// Asks the corners of each named item on the title block of `kind`
// (object snap at endpoint, intersection and apparent intersection while
// asking; the variables as they were afterwards). False when the title
// block cannot be selected or measured.
bool PickItemCorners(int kind, const std::vector<CString>& names, std::vector<TqPickedCorners>& picked);

// The tzml.rec line of a sheet: ("number" "name" count), quotes and
// backslashes inside escaped.
CString SheetRecordLine(const CString& number, const CString& name, double count);
// Appends the line to the project's tzml.rec through a temporary file;
// without a project nothing is written and the command line says why.
bool AppendSheetRecord(const CString& number, const CString& name, double count);

// Writes the items' texts into the cells of the title block of `kind` (an
// item without text is left alone unless it is one of the automatic ones)
// and appends the sheet record. False, with nothing recorded, when the
// title block cannot be selected, opened or measured.
bool FillTitleBlock(int kind, const std::vector<TqItem>& items);

} // namespace titleframes

#pragma GCC visibility pop
