// The table helpers that the table entity, the styles, the table generators,
// the office writers and the table commands share: number texts of table
// cells, paging of rows into tables, searches in sorted lists, GUID texts,
// text style and linetype lookups in the working drawing, single-line texts
// drawn through a drawing stream, paper-space layouts and the group of a
// table's entities. Everything works on the host's working drawing; failures
// come back as the result only (false or a null id), no message is shown.
#pragma once
#pragma GCC visibility push(default)

#include "base/guid.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbDwgFiler;
class AcGePoint3d;

namespace Tarvel {
class CStreamAcad;
}

namespace TablePub {

// The suite's number text (DL::FormatString: that many decimals, a negative
// count takes the drawing's dimension decimals; without keepZeros trailing
// zeros and a trailing point go), except that a text reading as zero has no
// minus sign (so -0.0004 at 3 decimals is "0").
CString FormatString(double value, int decimals, bool keepZeros);
// The text read as a number (no number reads as 0), formatted as above.
CString FormatString(const wchar_t* number, int decimals, bool keepZeros);
// The value of a number text the suite wrote into a table's row (the row
// rule, KV::ReadPlainNumber); 0 for a blank cell or any other text.
double ShownNumber(const wchar_t* text);

// The GUID as registry text in braces, 38 characters, upper-case digits.
CString GUIDToStr(const GUID& guid);
void GUIDToStr(const GUID& guid, CString& text);
// Registry text back to a GUID; text that is no GUID leaves the null GUID.
void StrToGUID(const wchar_t* text, GUID& guid);

// The product's install location (the road library's application
// information); empty before the road library started.
CString GetLocationDir();
// The file at `path`, copied from `source` when it is missing there (a
// settings file of the project taken from the installation's copy); whether
// the file is there afterwards.
bool CopyWhenMissing(const CString& path, const CString& source);

// How many tables n rows make at m rows a table: 0 when n < 1 or m < 2.
// With a shared row the last row of a table is the first of the next.
int CalcTblCount(int rows, int rowsPerTable, bool sharedRow);
// The first and last row of table k; false (outputs untouched) when there
// is no table k.
bool GetStartEndItem(int rows, int rowsPerTable, int table, int& first, int& last, bool sharedRow);

// The first element equal to the text, case ignored; false (index
// untouched) when there is none.
bool FindPosition(const CStringArray& texts, const CString& text, int& index);
// Where the value sits in an ascending array: 0 and false below the first
// element, the count and false above the last; else, equality within the
// drawing's precision step, true with the index of an equal element, or
// false with the insertion index for a value between two elements. An empty
// array throws std::invalid_argument.
bool FindPosition(const AcGeDoubleArray& values, double value, int& index);
// Sorts ascending in place.
void SortDouArr(AcGeDoubleArray& values);

// The text style of that name; an empty or unknown name gives the host's
// current text style ("textstyle"); null when that fails too.
AcDbObjectId GetTextStyleId(const wchar_t* name);
// The linetype of that name; "Continuous" when the drawing has none of that
// name; null when the table cannot be read.
AcDbObjectId GetLineTypeId(const wchar_t* name);
// The linetype record's name, "Continuous" when it cannot be opened.
CString GetLineTypeName(AcDbObjectId linetype);

// A single-line text at the point (position and alignment point) handed to
// the stream, which draws it with its current traits. Justification 0..8
// row by row: top, middle, bottom, each left, centre, right. A null style
// takes the road library's text style; a null layer leaves the layer unset.
// Always true.
bool DrawTextW(Tarvel::CStreamAcad* stream, const wchar_t* text, const AcGePoint3d& point, double height,
               int justification, double rotation, const wchar_t* layer = nullptr,
               AcDbObjectId textStyle = AcDbObjectId());
// One string of a drawing record (the filer's copy freed); the text keeps
// its value when the read fails.
Acad::ErrorStatus ReadFilerString(AcDbDwgFiler* filer, CString& text);

// Deletes every non-null element (host objects) and empties the array.
void DeleteAcDbObjectPtrArray(AcDbVoidPtrArray& objects);

// The names of the paper-space layouts in the dictionary's order; false
// when the layout dictionary cannot be read.
bool GetLayoutNames(CStringArray& names);
// Makes sure a layout of that name (blanks trimmed) exists, with only its
// paper-space viewport; made current when asked, else the active layout is
// current again afterwards. False for an empty name or a failed creation.
bool CreateLayout(const wchar_t* name, bool makeCurrent);
// An anonymous group of the entities tagged "KVVORL" / "VORLTableEntity".
bool CreateTableGroup(AcDbObjectIdArray& entities, AcDbObjectId& groupId);

} // namespace TablePub

#pragma GCC visibility pop
