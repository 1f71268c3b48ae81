// The table helpers: number texts, paging, searches, GUID texts, drawing
// lookups, single-line texts, layouts and table groups.
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "dbframe/appxdata.h"
#include "dbframe/stream.h"
#include "editorkit/edutil.h"

#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "win/files.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <utility>

namespace TablePub {
namespace {

// Supplies the shared helpers for table code: cell number texts, splitting rows into tables, list
// searches, and lookups or changes in the host's working drawing. The drawing helpers fetch the
// working database on each call, so their result depends on which drawing is current at that
// moment. They open tables and records for as short a time as possible and close them before
// returning, because an object left open blocks later writers. Failures come back as false, a null
// id, a status or a fallback name, and outputs are meant to be read according to that result.
AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

constexpr const wchar_t* kContinuous = L"Continuous";
constexpr const wchar_t* kTableGroupApp = L"KVVORL";
constexpr const wchar_t* kTableGroupTag = L"VORLTableEntity";

} // namespace

CString FormatString(double value, int decimals, bool keepZeros) {
    CString text = DL::FormatString(value, decimals, keepZeros);
    // A cell shows no sign on a value that reads as zero ("-0.000").
    double shown = 0;
    // Tests the formatted text, not the value, since rounding decides what the cell shows: -0.0004
    // at 3 decimals with zeros kept gives "-0.000", reads back as zero and becomes "0.000", while
    // "-0.001" keeps its sign.
    if (!text.IsEmpty() && text[0] == L'-' && KV::ReadPlainNumber(text, shown) && shown == 0.0) text = text.Mid(1);
    return text;
}

CString FormatString(const wchar_t* number, int decimals, bool keepZeros) {
    return FormatString(ShownNumber(number), decimals, keepZeros);
}

// The value starts at 0 and the parser's result is not tested, so null or unreadable text counts
// as zero.
double ShownNumber(const wchar_t* text) {
    double value = 0.0;
    if (text != nullptr) KV::ReadPlainNumber(text, value);
    return value;
}

CString GUIDToStr(const GUID& guid) {
    // 38 characters and the terminator need 39 places, so 40 are enough.
    wchar_t buffer[40] = {};
    StringFromGUID2(guid, buffer, 40);
    return CString(buffer);
}

void GUIDToStr(const GUID& guid, CString& text) {
    text = GUIDToStr(guid);
}

void StrToGUID(const wchar_t* text, GUID& guid) {
    // Cleared first, so null text yields the null GUID instead of the caller's old value.
    guid = GUID{};
    if (text != nullptr) CLSIDFromString(text, &guid);
}

// The application information may not exist yet, hence the null test; callers must expect an empty
// path.
CString GetLocationDir() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
}

bool CopyWhenMissing(const CString& path, const CString& source) {
    if (path.IsEmpty()) return false;
    if (KV::IsExist(path)) return true;
    // TRUE makes CopyFile fail if the target exists, so a file that appeared since the test above
    // is not overwritten. The last test confirms the copy really is there.
    return KV::IsExist(source) && CopyFile(source, path, TRUE) && KV::IsExist(path);
}

// Both branches round up. With 10 rows at 4 a table, separate rows give (10+3)/4 = 3 tables. With
// a shared row each table after the first adds only 3 new rows, giving (9+2)/3 = 3. The minimum of
// 2 rows a table keeps the shared divisor above zero.
int CalcTblCount(int rows, int rowsPerTable, bool sharedRow) {
    if (rows < 1 || rowsPerTable < 2) return 0;
    if (sharedRow) {
        // Needed for a single row: the formula below would give 0 tables for it, for example
        // (0+2)/3 at 4 rows a table.
        if (rowsPerTable >= rows) return 1;
        return (rows - 1 + rowsPerTable - 2) / (rowsPerTable - 1);
    }
    return (rows + rowsPerTable - 1) / rowsPerTable;
}

// Rows and tables count from 0 and both ends are inclusive. For 10 rows at 4 a table, the shared
// form gives 0-3, 3-6, 6-9 and the separate form 0-3, 4-7, 8-9. The std::min cuts the last table
// short at the final row.
bool GetStartEndItem(int rows, int rowsPerTable, int table, int& first, int& last, bool sharedRow) {
    const int count = CalcTblCount(rows, rowsPerTable, sharedRow);
    if (table >= count || table < 0 || count < 1) return false;
    if (sharedRow) {
        first = table * (rowsPerTable - 1);
        last = std::min((table + 1) * (rowsPerTable - 1), rows - 1);
    } else {
        first = table * rowsPerTable;
        last = std::min((table + 1) * rowsPerTable, rows) - 1;
    }
    return true;
}

bool FindPosition(const CStringArray& texts, const CString& text, int& index) {
    for (int i = 0; i < static_cast<int>(texts.GetSize()); ++i) {
        if (texts[i].CompareNoCase(text) == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

bool FindPosition(const AcGeDoubleArray& values, double value, int& index) {
    const int count = values.length();
    if (count == 0) throw std::invalid_argument("FindPosition: no values");
    // Equality is judged with the drawing's precision step, so the same value may match in one
    // drawing and not in another.
    const double step = DL::GetDoublePrec(-1);
    if (value < values[0]) {
        index = 0;
        return false;
    }
    if (value > values[count - 1]) {
        index = count;
        return false;
    }
    // The loop below compares only with values[i - 1] and so never reaches the last element; it
    // has to be tested here.
    if (KV::IsDoubleEQ(value, values[count - 1], step)) {
        index = count - 1;
        return true;
    }
    // Walks the gaps between neighbours, testing equality with the lower one before the gap
    // itself. In {10, 20, 30}, 20 gives index 1 and true, while 25 falls between 20 and 30 and
    // gives index 2 and false, the place to insert it.
    for (int i = 1; i < count; ++i) {
        if (KV::IsDoubleEQ(value, values[i - 1], step)) {
            index = i - 1;
            return true;
        }
        if (value > values[i - 1] && value < values[i]) {
            index = i;
            return false;
        }
    }
    return true;
}

// An exchange sort: after pass i, element i is the smallest of those left. {3, 1, 2} becomes {1,
// 3, 2}, then {1, 2, 3}. The time grows with the square of the length, so it suits short lists.
void SortDouArr(AcGeDoubleArray& values) {
    const int count = values.length();
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (values[j] < values[i]) std::swap(values[i], values[j]);
}

AcDbObjectId GetTextStyleId(const wchar_t* name) {
    AcDbDatabase* db = WorkingDb();
    if (db == nullptr) return AcDbObjectId();
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    // An empty name, an unknown name and a failed lookup all take the same way to the current
    // style, with the id cleared first.
    if (name == nullptr || *name == L'\0' || table->getAt(name, id) != Acad::eOk) {
        id = AcDbObjectId();
        CString current;
        if (Tarvel::getSysVar(L"textstyle", current) != 0 || table->getAt(current, id) != Acad::eOk)
            id = AcDbObjectId();
    }
    table->close();
    return id;
}

AcDbObjectId GetLineTypeId(const wchar_t* name) {
    AcDbDatabase* db = WorkingDb();
    if (db == nullptr) return AcDbObjectId();
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    // The name is checked with has() before choosing, so a single getAt serves both the wanted
    // linetype and the fallback. The result is null when even the fallback is missing.
    const wchar_t* lookup = name != nullptr && *name != L'\0' && table->has(name) ? name : kContinuous;
    if (table->getAt(lookup, id) != Acad::eOk) id = AcDbObjectId();
    table->close();
    return id;
}

CString GetLineTypeName(AcDbObjectId linetype) {
    AcDbLinetypeTableRecord* record = nullptr;
    if (acdbOpenObject(record, linetype, AcDb::kForRead) != Acad::eOk) return kContinuous;
    const wchar_t* name = nullptr;
    // The name is copied into a CString before the record is closed, because the pointer belongs
    // to the record.
    CString text = record->getName(name) == Acad::eOk && name != nullptr ? CString(name) : CString(kContinuous);
    record->close();
    return text;
}

bool DrawTextW(Tarvel::CStreamAcad* stream, const wchar_t* text, const AcGePoint3d& point, double height,
               int justification, double rotation, const wchar_t* layer, AcDbObjectId textStyle) {
    // A temporary on the stack that is never added to a drawing; it ends with this call.
    AcDbText entity;
    // Must come before the setters below, since it sets the layer and other properties to the
    // drawing's current ones and would undo an explicit layer.
    if (stream != nullptr && stream->GetDatabase() != nullptr) entity.setDatabaseDefaults(stream->GetDatabase());
    entity.setTextString(text != nullptr ? text : L"");
    entity.setHeight(height);
    entity.setRotation(rotation);
    entity.setTextStyle(textStyle.isNull() ? DL::GetTextStyleID() : textStyle);
    if (layer != nullptr) entity.setLayer(layer);
    // Row is justification / 3 and column is justification % 3: 5 is middle right, 7 is bottom
    // centre. A value outside 0..8 matches no test and comes out as bottom centre.
    AcDb::TextVertMode vertical = AcDb::kTextBottom;
    if (justification >= 0 && justification <= 2) vertical = AcDb::kTextTop;
    else if (justification >= 3 && justification <= 5) vertical = AcDb::kTextVertMid;
    AcDb::TextHorzMode horizontal = AcDb::kTextCenter;
    if (justification == 0 || justification == 3 || justification == 6) horizontal = AcDb::kTextLeft;
    else if (justification == 2 || justification == 5 || justification == 8) horizontal = AcDb::kTextRight;
    entity.setHorizontalMode(horizontal);
    entity.setVerticalMode(vertical);
    entity.setPosition(point);
    // The vertical mode set here is never the baseline, so the host places the text by its
    // alignment point; the position alone would not be enough.
    entity.setAlignmentPoint(point);
    if (stream != nullptr) stream->Entity(&entity, false);
    return true;
}

Acad::ErrorStatus ReadFilerString(AcDbDwgFiler* filer, CString& text) {
    wchar_t* read = nullptr;
    const Acad::ErrorStatus es = filer->readString(&read);
    // The filer allocates the string for the caller, so it is freed whenever there is one, even if
    // the status makes its content unusable.
    if (read != nullptr) {
        if (es == Acad::eOk) text = read;
        acutDelString(read);
    }
    return es;
}

// For objects the array owns and that are not in a drawing; the host itself frees
// database-resident ones.
void DeleteAcDbObjectPtrArray(AcDbVoidPtrArray& objects) {
    for (int i = 0; i < objects.length(); ++i)
        delete static_cast<AcRxObject*>(objects[i]);
    // Emptied so that the caller cannot reach or delete the freed objects again.
    objects.setLogicalLength(0);
}

bool GetLayoutNames(CStringArray& names) {
    names.RemoveAll();
    AcDbDatabase* db = WorkingDb();
    if (db == nullptr) return false;
    AcDbDictionary* layouts = nullptr;
    if (db->getLayoutDictionary(layouts, AcDb::kForRead) != Acad::eOk) return false;
    std::unique_ptr<AcDbDictionaryIterator> it(layouts->newIterator());
    for (; it && !it->done(); it->next()) {
        const CString name = it->name();
        // The layout dictionary also holds model space under "Model", which is not a paper-space
        // layout.
        if (name.CompareNoCase(L"Model") != 0) names.Add(name);
    }
    layouts->close();
    return true;
}

namespace {

// Erases every viewport of the block after the first.
bool KeepFirstViewport(AcDbObjectId block) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForWrite) != Acad::eOk) return false;
    // The ids are copied and the block is closed before its entities are opened for erasing, so
    // the block is not held open for write meanwhile.
    const AcDbObjectIdArray ids = record->entityIds();
    record->close();
    bool first = true;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        if (AcDbViewport::cast(entity) != nullptr) {
            // The first viewport in a paper-space block is the one for the sheet itself and must
            // stay. An erased entity is still open and needs the close below.
            if (!first) entity->erase();
            first = false;
        }
        entity->close();
    }
    return true;
}

} // namespace

bool CreateLayout(const wchar_t* name, bool makeCurrent) {
    CString layout = name != nullptr ? name : L"";
    layout.Trim();
    if (layout.IsEmpty()) return false;
    AcDbDatabase* db = WorkingDb();
    AcDbLayoutManager* manager = acdbLayoutManager();
    if (db == nullptr || manager == nullptr) return false;
    // Remembered before anything is created, since the new layout has to become current for a
    // while even when the caller did not ask for it.
    const AcString active = manager->findActiveLayout(true, db);
    // An existing layout keeps its viewports; only a newly created one is stripped.
    if (manager->layoutExists(layout, db)) {
        if (makeCurrent) manager->setCurrentLayout(layout, db);
        return true;
    }
    AcDbObjectId layoutId, blockId;
    if (manager->createLayout(layout, layoutId, blockId, db) != Acad::eOk) return false;
    // The host sets up a layout's viewports when it is first made current, so this has to come
    // before KeepFirstViewport.
    manager->setCurrentLayout(layout, db);
    if (!KeepFirstViewport(blockId)) return false;
    if (!makeCurrent) manager->setCurrentLayout(active.kwszPtr(), db);
    return true;
}

// Works in two steps: the group is created without a name, then reopened for write to attach the
// extended data that marks it as a table's group. True means that both steps succeeded.
bool CreateTableGroup(AcDbObjectIdArray& entities, AcDbObjectId& groupId) {
    if (!DL::CreateGroup(entities, nullptr, groupId)) return false;
    AcDbObject* group = nullptr;
    if (acdbOpenObject(group, groupId, AcDb::kForWrite) != Acad::eOk) return false;
    Tarvel::CAppXdata data(kTableGroupApp, group->database());
    // Code 1000 is the extended-data code for a string.
    data.setStringAt(1000, kTableGroupTag, 0);
    const bool written = data.setXdata(group) == Acad::eOk;
    group->close();
    return written;
}

} // namespace TablePub
