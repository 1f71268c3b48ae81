/*
 * Keeps one application's extended entity data as a chain of result buffers and reads and writes
 * it as tag/value pairs, where a tag is a 1070 integer and its value is the item after it or a
 * brace-delimited list. Data comes in from an object through getXdata and attach, is looked up or
 * changed in memory, and reaches the object again only when setXdata is called. The typed getters
 * and setters all go through findTag, while the "At" methods ignore tags and count items of a
 * group code. Lists are copied or moved out into CXdataList and walked with an iterator that edits
 * them in place. CAppXdataList splits the data of every application on an object into one
 * CAppXdata each.
 */
#include "dbframe/appxdata.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <cwchar>

namespace Tarvel {
namespace {

// Accepts null, so callers can pass the result of ValueEnd or a missing next item without testing
// it first.
bool IsBrace(const resbuf* rb, const wchar_t* brace) {
    return rb && rb->restype == 1002 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, brace) == 0;
}

// The last item of the value that starts at `first`: the item itself, or
// the "}" that closes it; null when the chain ends first.
resbuf* ValueEnd(resbuf* first) {
    // Depth counts open braces. For { 1 { 2 } } it runs 1, 1, 2, 2, 1, 0, so the last brace is
    // returned and not the inner one. A plain value leaves the depth at 0 and is returned at once.
    int depth = 0;
    for (resbuf* rb = first; rb; rb = rb->rbnext) {
        if (IsBrace(rb, L"{"))
            ++depth;
        else if (IsBrace(rb, L"}"))
            --depth;
        if (depth == 0) return rb;
    }
    return nullptr;
}

// Text and handle items start with a null string because SetText calls delete[] on whatever
// pointer is there.
resbuf* NewItem(int code) {
    resbuf* rb = acutNewRb(code);
    if (acdbGroupCodeToType(code) == AcDb::kDwgText || acdbGroupCodeToType(code) == AcDb::kDwgHandle)
        rb->resval.rstring = nullptr;
    return rb;
}

// The item owns its string: the old one is freed and a copy of the new text is stored. Null text
// is stored as an empty string.
void SetText(resbuf* rb, const wchar_t* text) {
    delete[] rb->resval.rstring;
    rb->resval.rstring = acutNewString(text ? text : L"");
}

void SetPoint(resbuf* rb, double x, double y, double z) {
    rb->resval.rpoint[0] = x;
    rb->resval.rpoint[1] = y;
    rb->resval.rpoint[2] = z;
}

CString HandleText(const AcDbHandle& h) {
    // A 64-bit handle needs at most 16 hexadecimal digits, so 20 characters hold it with its
    // terminator.
    wchar_t text[20] = {};
    h.getIntoAsciiBuffer(text, 20);
    return CString(text);
}

// A null database, an empty name and a layer table that cannot be opened all count as "no such
// layer".
bool LayerIn(AcDbDatabase* db, const wchar_t* layer) {
    if (!db || !layer || !*layer) return false;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const bool has = table->has(layer);
    table->close();
    return has;
}

// AutoCAD accepts xdata only under a name found in the registered application table, so the name
// has to be there before setXData runs.
void RegisterApp(AcDbDatabase* db, const wchar_t* name) {
    AcDbRegAppTable* table = nullptr;
    if (!db || db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return;
    // The table is opened for read and upgraded only when the name is missing, so the usual case
    // never needs write access.
    if (!table->has(name) && table->upgradeOpen() == Acad::eOk) {
        // Once add succeeds the database owns the record and it may only be closed. Before that it
        // is an ordinary heap object and has to be deleted.
        auto* record = new AcDbRegAppTableRecord;
        if (record->setName(name) != Acad::eOk || table->add(record) != Acad::eOk)
            delete record;
        else
            record->close();
    }
    table->close();
}

void Malformed(int tag) {
    acutPrintf(L"\n错误: malfomed Xdata tag: %d", tag);
}

} // namespace

// --- CAppXdata ---------------------------------------------------------------

CAppXdata::CAppXdata(const wchar_t* appName, AcDbDatabase* db) : m_db(db) {
    const wchar_t* name = appName ? appName : L"";
    // Without a database the name is registered in the current drawing, the same fallback
    // layerExists uses.
    RegisterApp(db ? db : acdbCurDwg(), name);
    // The name item is held apart from m_items, which therefore starts directly with the first
    // tag. toResbuf joins the two again.
    m_name = acutNewRb(1001);
    m_name->resval.rstring = acutNewString(name);
}

CAppXdata::~CAppXdata() {
    acutRelRb(m_name);
}

// Replaces everything held so far. The list stays empty for a null object or one without data for
// this application.
void CAppXdata::getXdata(const AcDbObject* obj) {
    m_items.removeAll();
    if (!obj) return;
    attach(obj->xData(getAppName()));
}

// The object must be open for write. A fresh chain is built for the call, so m_items is untouched
// whether or not it succeeds. Failure is both printed and returned, and a null object gives
// eNullObjectPointer.
Acad::ErrorStatus CAppXdata::setXdata(AcDbObject* obj) const {
    CResbufList chain(toResbuf());
    const Acad::ErrorStatus es = obj ? obj->setXData(chain.head()) : Acad::eNullObjectPointer;
    if (es != Acad::eOk) acutPrintf(L"\nERROR: could not set Xdata (%s)", acadErrorStatusText(es));
    return es;
}

// Returns a new chain, the 1001 name followed by copies of all items, which the caller has to
// release.
resbuf* CAppXdata::toResbuf() const {
    CResbufList chain(CResbufList::copyItem(m_name));
    chain.append(CResbufList::copyChain(m_items.head()));
    return chain.detach();
}

const wchar_t* CAppXdata::getAppName() const {
    return m_name->resval.rstring;
}

// Takes ownership of the chain. The order of the two tests matters because the -3 marker stands
// before the 1001 name: -3, 1001, 1070, 1040 becomes 1070, 1040. A chain that has neither is taken
// whole.
void CAppXdata::attach(resbuf* chain) {
    CResbufList adopted(chain);
    if (adopted.head() && adopted.head()->restype == -3) adopted.removeHead();
    if (adopted.head() && adopted.head()->restype == 1001) adopted.removeHead();
    m_items.attach(adopted.detach());
}

// A 1070 item holds 16 bits, so values and tags have to lie within -32768 to 32767 to be read back
// unchanged.
void CAppXdata::appendInteger(int value) {
    m_items.append(acutNewRb(1070))->resval.rint = static_cast<short>(value);
}

// Returns the tag item itself; its value is the next item. Tags count only outside braces, so an
// integer within a list is never taken for one. With duplicate tags the first wins.
resbuf* CAppXdata::findTag(int tag) const {
    int depth = 0;
    resbuf* rb = m_items.head();
    while (rb) {
        if (IsBrace(rb, L"{")) {
            ++depth;
        } else if (IsBrace(rb, L"}")) {
            --depth;
        } else if (rb->restype == 1070 && depth == 0) {
            if (rb->resval.rint == tag) return rb;
            resbuf* value = rb->rbnext;
            if (!value) return nullptr;
            // An integer value looks just like a tag, so it has to be stepped over. In the items
            // 5, 7, 7, 2.5, looking for 7 skips the first 7 as the value of tag 5 and returns the
            // second. An opening brace is not skipped, since the loop must see it to count the
            // depth.
            if (value->restype != 1002) rb = value; // skip a single value
        }
        rb = rb->rbnext;
    }
    return nullptr;
}

// The value must have exactly the group code asked for; nothing is converted, so a number stored
// with setInteger is malformed for getLong. The two flags separate a missing tag, which callers
// may expect, from a value of another type.
resbuf* CAppXdata::valueOf(int tag, int code, bool reportMissing, bool reportMalformed) const {
    resbuf* t = findTag(tag);
    if (!t) {
        if (reportMissing) acutPrintf(L"\n警告: Xdata tag missing: %d", tag);
        return nullptr;
    }
    if (!t->rbnext || t->rbnext->restype != code) {
        if (reportMalformed) Malformed(tag);
        return nullptr;
    }
    return t->rbnext;
}

// Finds the value item to overwrite, or appends a tag and a new value at the end. An existing
// value with another group code is reported and left alone, so a tag changes type only after
// removeTag.
resbuf* CAppXdata::slotFor(int tag, int code) {
    resbuf* t = findTag(tag);
    if (t) {
        if (!t->rbnext || t->rbnext->restype != code) {
            Malformed(tag);
            return nullptr;
        }
        return t->rbnext;
    }
    appendInteger(tag);
    return m_items.append(NewItem(code));
}

// The output keeps its old value when the result is false, here and in the other scalar, text and
// point getters, so a caller can preset a default.
bool CAppXdata::getInteger(int tag, int& value, bool report) const {
    const resbuf* rb = valueOf(tag, 1070, report, report);
    if (rb) value = rb->resval.rint;
    return rb != nullptr;
}

bool CAppXdata::getLong(int tag, int& value, bool report) const {
    const resbuf* rb = valueOf(tag, 1071, report, report);
    if (rb) value = rb->resval.rlong;
    return rb != nullptr;
}

// Passing false for report silences only the missing tag. A value of the wrong type is still
// printed, as in the text, handle and point getters below.
bool CAppXdata::getReal(int tag, double& value, bool report, int code) const {
    const resbuf* rb = valueOf(tag, code, report, true);
    if (rb) value = rb->resval.rreal;
    return rb != nullptr;
}

bool CAppXdata::getDistance(int tag, double& value, bool report) const {
    return getReal(tag, value, report, 1041);
}

bool CAppXdata::getScaleFactor(int tag, double& value, bool report) const {
    return getReal(tag, value, report, 1042);
}

bool CAppXdata::getString(int tag, CString& value, bool report, int code) const {
    const resbuf* rb = valueOf(tag, code, report, true);
    // A text item can hold a null string, for example one that findItemAt added as filler, and it
    // reads as empty text.
    if (rb) value = rb->resval.rstring ? rb->resval.rstring : L"";
    return rb != nullptr;
}

bool CAppXdata::getLayer(int tag, CString& value, bool report) const {
    return getString(tag, value, report, 1003);
}

bool CAppXdata::getHandle(int tag, AcDbHandle& value, bool report) const {
    const resbuf* rb = valueOf(tag, 1005, report, true);
    if (rb) value = AcDbHandle(rb->resval.rstring ? rb->resval.rstring : L"");
    return rb != nullptr;
}

bool CAppXdata::getPoint(int tag, AcGePoint3d& value, bool report, int code) const {
    const resbuf* rb = valueOf(tag, code, report, true);
    if (rb) value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return rb != nullptr;
}

bool CAppXdata::getPosition(int tag, AcGePoint3d& value, bool report) const {
    return getPoint(tag, value, report, 1011);
}

bool CAppXdata::getDisplacement(int tag, AcGePoint3d& value, bool report) const {
    return getPoint(tag, value, report, 1012);
}

// Directions share the rpoint storage with points; only code 1013 tells them apart, so getPoint
// with its own code does not find them.
bool CAppXdata::getDirection(int tag, AcGeVector3d& value, bool report) const {
    const resbuf* rb = valueOf(tag, 1013, report, true);
    if (rb) value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return rb != nullptr;
}

void CAppXdata::setInteger(int tag, int value) {
    if (resbuf* rb = slotFor(tag, 1070)) rb->resval.rint = static_cast<short>(value);
}

void CAppXdata::setLong(int tag, int value) {
    if (resbuf* rb = slotFor(tag, 1071)) rb->resval.rlong = value;
}

void CAppXdata::setReal(int tag, double value, int code) {
    if (resbuf* rb = slotFor(tag, code)) rb->resval.rreal = value;
}

void CAppXdata::setDistance(int tag, double value) {
    setReal(tag, value, 1041);
}

void CAppXdata::setScaleFactor(int tag, double value) {
    setReal(tag, value, 1042);
}

void CAppXdata::setString(int tag, const wchar_t* value, int code) {
    if (resbuf* rb = slotFor(tag, code)) SetText(rb, value);
}

// Looks in the database given at construction, or in the current drawing when there was none.
bool CAppXdata::layerExists(const wchar_t* layer) const {
    return LayerIn(m_db ? m_db : acdbCurDwg(), layer);
}

// An unknown layer is reported and the value stored earlier stays as it was.
void CAppXdata::setLayer(int tag, const wchar_t* layer) {
    if (!layerExists(layer)) {
        acutPrintf(L"\nERROR: Invalid layer %s", layer ? layer : L"");
        return;
    }
    setString(tag, layer, 1003);
}

// Handles are stored as text under 1005, which is why they can go through setString.
void CAppXdata::setHandle(int tag, const AcDbHandle& value) {
    setString(tag, HandleText(value), 1005);
}

void CAppXdata::setPoint(int tag, const AcGePoint3d& value, int code) {
    if (resbuf* rb = slotFor(tag, code)) SetPoint(rb, value.x, value.y, value.z);
}

void CAppXdata::setPosition(int tag, const AcGePoint3d& value) {
    setPoint(tag, value, 1011);
}

void CAppXdata::setDisplacement(int tag, const AcGePoint3d& value) {
    setPoint(tag, value, 1012);
}

void CAppXdata::setDirection(int tag, const AcGeVector3d& value) {
    if (resbuf* rb = slotFor(tag, 1013)) SetPoint(rb, value.x, value.y, value.z);
}

// Gives the caller a copy, so later changes to the list don't reach this object until setList is
// called. The list is emptied first, even when the tag turns out to be missing.
bool CAppXdata::getList(int tag, CXdataList& list) const {
    list.removeAll();
    resbuf* t = findTag(tag);
    if (!t) return false;
    resbuf* open = t->rbnext;
    resbuf* close = open ? ValueEnd(open) : nullptr;
    // For a plain value ValueEnd returns that value, and for an unclosed list it returns null.
    // Both fail here and are reported as malformed.
    if (!IsBrace(open, L"{") || !IsBrace(close, L"}")) {
        Malformed(tag);
        return false;
    }
    // With nothing between the braces there is no range to copy; the result is true with an empty
    // list.
    if (open->rbnext != close) {
        resbuf* last = open->rbnext;
        while (last->rbnext != close)
            last = last->rbnext;
        list.attach(CResbufList::copyRange(open->rbnext, last));
    }
    return true;
}

// The old entry is removed first, so a replaced list moves to the end of the chain. The stored
// form is the tag, "{", copies of the items and "}"; the caller's list is left intact.
void CAppXdata::setList(int tag, const CXdataList& list) {
    removeTag(tag);
    appendInteger(tag);
    SetText(m_items.append(NewItem(1002)), L"{");
    m_items.append(CResbufList::copyChain(list.items().head()));
    SetText(m_items.append(NewItem(1002)), L"}");
}

// Moves the items out instead of copying them, and removes the tag and both braces from this
// object. On failure neither the chain nor the caller's list is changed.
bool CAppXdata::detachList(int tag, CXdataList& list) {
    resbuf* t = findTag(tag);
    if (!t) return false;
    resbuf* open = t->rbnext;
    resbuf* close = open ? ValueEnd(open) : nullptr;
    if (!IsBrace(open, L"{") || !IsBrace(close, L"}")) {
        Malformed(tag);
        return false;
    }
    // From here on this local list owns the tag, the braces and the items between them. Whatever
    // is still in it at the end of the method goes away with it.
    CResbufList whole(m_items.detach(t, close));
    resbuf* inner = nullptr;
    if (open->rbnext != close) {
        // This takes everything after the opening brace, including the closing one, which is why
        // the run is cut again below. For tag { 1 2 } the inner run is 1 2 }, and then 1 2 once
        // the brace has gone back.
        inner = whole.detach(open->rbnext, nullptr);
        resbuf* last = inner;
        while (last->rbnext != close)
            last = last->rbnext;
        // Cut the inner run before the closing brace and put the brace back.
        last->rbnext = nullptr;
        whole.append(close);
    }
    list.attach(inner);
    return true;
}

// Returns the tag together with its whole value, braces included, and the caller then owns that
// chain. A tag without a value or with an unclosed list is reported and stays in place.
resbuf* CAppXdata::detach(int tag) {
    resbuf* t = findTag(tag);
    if (!t) return nullptr;
    resbuf* end = t->rbnext ? ValueEnd(t->rbnext) : nullptr;
    if (!end) {
        Malformed(tag);
        return nullptr;
    }
    return m_items.detach(t, end);
}

bool CAppXdata::removeTag(int tag) {
    resbuf* chain = detach(tag);
    acutRelRb(chain);
    return chain != nullptr;
}

// Counts all items with the code, including tags and items within lists when the code is 1070. The
// counter moves only on a matching code: with 1040, 1070, 1040, index 1 gives the third item.
resbuf* CAppXdata::itemAt(int code, int index) const {
    if (index < 0) return nullptr;
    int seen = 0;
    for (resbuf* rb = m_items.head(); rb; rb = rb->rbnext)
        if (rb->restype == code && seen++ == index) return rb;
    return nullptr;
}

resbuf* CAppXdata::findItemAt(int code, int index, bool create) {
    if (resbuf* rb = itemAt(code, index)) return rb;
    // An unknown group code is refused before anything is created, because no item could be made
    // for it.
    if (!create || index < 0 || acdbGroupCodeToType(code) == AcDb::kDwgNotRecognized) return nullptr;
    int have = 0;
    for (const resbuf* rb = m_items.head(); rb; rb = rb->rbnext)
        if (rb->restype == code) ++have;
    resbuf* last = nullptr;
    // Fills the gap up to the index. With one 1040 item present and index 3, three are appended
    // and the last is returned. The ones between are fillers, added at the end of the chain
    // without any tag.
    for (; have <= index; ++have)
        last = m_items.append(NewItem(code));
    return last;
}

// The "At" getters don't check that the code fits the type; the caller must pass a code whose
// items really use that member, such as 1070 here.
bool CAppXdata::getIntegerAt(int code, int& value, int index) const {
    const resbuf* rb = itemAt(code, index);
    if (rb) value = rb->resval.rint;
    return rb != nullptr;
}

bool CAppXdata::getLongAt(int code, int& value, int index) const {
    const resbuf* rb = itemAt(code, index);
    if (rb) value = rb->resval.rlong;
    return rb != nullptr;
}

bool CAppXdata::getRealAt(int code, double& value, int index) const {
    const resbuf* rb = itemAt(code, index);
    if (rb) value = rb->resval.rreal;
    return rb != nullptr;
}

bool CAppXdata::getStringAt(int code, CString& value, int index) const {
    const resbuf* rb = itemAt(code, index);
    if (rb) value = rb->resval.rstring ? rb->resval.rstring : L"";
    return rb != nullptr;
}

bool CAppXdata::getPointAt(int code, AcGePoint3d& value, int index) const {
    const resbuf* rb = itemAt(code, index);
    if (rb) value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return rb != nullptr;
}

// The "At" setters create missing items, but a negative index or unknown code makes them do
// nothing.
void CAppXdata::setIntegerAt(int code, int value, int index) {
    if (resbuf* rb = findItemAt(code, index, true)) rb->resval.rint = static_cast<short>(value);
}

void CAppXdata::setLongAt(int code, int value, int index) {
    if (resbuf* rb = findItemAt(code, index, true)) rb->resval.rlong = value;
}

void CAppXdata::setRealAt(int code, double value, int index) {
    if (resbuf* rb = findItemAt(code, index, true)) rb->resval.rreal = value;
}

// SetText may free the old string here because items made by findItemAt start with a null one.
void CAppXdata::setStringAt(int code, const wchar_t* value, int index) {
    if (resbuf* rb = findItemAt(code, index, true)) SetText(rb, value);
}

void CAppXdata::setPointAt(int code, const AcGePoint3d& value, int index) {
    if (resbuf* rb = findItemAt(code, index, true)) SetPoint(rb, value.x, value.y, value.z);
}

// --- CXdataList --------------------------------------------------------------

CXdataList::~CXdataList() = default;

// Items in a list carry no tags; their meaning comes from their order, which the reader has to
// follow with the iterator.
void CXdataList::appendInteger(int value) {
    m_items.append(acutNewRb(1070))->resval.rint = static_cast<short>(value);
}

void CXdataList::appendLong(int value) {
    m_items.append(acutNewRb(1071))->resval.rlong = value;
}

void CXdataList::appendReal(double value, int code) {
    // No item is appended when no buffer can be made for the code, so later items move up one
    // place.
    if (resbuf* rb = acutNewRb(code)) m_items.append(rb)->resval.rreal = value;
}

void CXdataList::appendDistance(double value) {
    appendReal(value, 1041);
}

void CXdataList::appendScaleFactor(double value) {
    appendReal(value, 1042);
}

void CXdataList::appendString(const wchar_t* value) {
    SetText(m_items.append(NewItem(1000)), value);
}

// The check runs against the current drawing, as a list knows no database of its own. A rejected
// layer adds nothing to the list.
void CXdataList::appendLayer(const wchar_t* layer) {
    if (!LayerIn(acdbCurDwg(), layer)) {
        acutPrintf(L"\nERROR: could not append layer %s in Xdata", layer ? layer : L"");
        return;
    }
    SetText(m_items.append(NewItem(1003)), layer);
}

void CXdataList::appendHandle(const AcDbHandle& value) {
    SetText(m_items.append(NewItem(1005)), HandleText(value));
}

void CXdataList::appendPoint(const AcGePoint3d& value, int code) {
    if (resbuf* rb = acutNewRb(code)) SetPoint(m_items.append(rb), value.x, value.y, value.z);
}

void CXdataList::appendPosition(const AcGePoint3d& value) {
    appendPoint(value, 1011);
}

void CXdataList::appendDisplacement(const AcGePoint3d& value) {
    appendPoint(value, 1012);
}

void CXdataList::appendDirection(const AcGeVector3d& value) {
    SetPoint(m_items.append(acutNewRb(1013)), value.x, value.y, value.z);
}

// --- CXdataListIterator ------------------------------------------------------

CXdataListIterator::CXdataListIterator(const CXdataList& list)
    : m_first(list.items().head()), m_current(list.items().head()) {}

// Moves on only when the code matches. For a list of 1070 and 1040, a getReal call at the start
// returns false and stays, getInteger then succeeds, and getReal reads the second item. At the end
// every call returns false.
resbuf* CXdataListIterator::take(int code) {
    resbuf* rb = m_current;
    if (!rb || rb->restype != code) return nullptr;
    m_current = rb->rbnext;
    return rb;
}

bool CXdataListIterator::getInteger(int& value) {
    const resbuf* rb = take(1070);
    if (rb) value = rb->resval.rint;
    return rb != nullptr;
}

bool CXdataListIterator::getLong(int& value) {
    const resbuf* rb = take(1071);
    if (rb) value = rb->resval.rlong;
    return rb != nullptr;
}

bool CXdataListIterator::getReal(double& value, int code) {
    const resbuf* rb = take(code);
    if (rb) value = rb->resval.rreal;
    return rb != nullptr;
}

bool CXdataListIterator::getString(CString& value, int code) {
    const resbuf* rb = take(code);
    if (rb) value = rb->resval.rstring ? rb->resval.rstring : L"";
    return rb != nullptr;
}

bool CXdataListIterator::getHandle(AcDbHandle& value) {
    const resbuf* rb = take(1005);
    if (rb) value = AcDbHandle(rb->resval.rstring ? rb->resval.rstring : L"");
    return rb != nullptr;
}

bool CXdataListIterator::getPoint(AcGePoint3d& value, int code) {
    const resbuf* rb = take(code);
    if (rb) value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return rb != nullptr;
}

bool CXdataListIterator::getDirection(AcGeVector3d& value) {
    const resbuf* rb = take(1013);
    if (rb) value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return rb != nullptr;
}

// The setters change the list's own items, not copies, and then step on like the getters, so
// reading and then writing the same item takes two passes.
bool CXdataListIterator::setInteger(int value) {
    resbuf* rb = take(1070);
    if (rb) rb->resval.rint = static_cast<short>(value);
    return rb != nullptr;
}

bool CXdataListIterator::setLong(int value) {
    resbuf* rb = take(1071);
    if (rb) rb->resval.rlong = value;
    return rb != nullptr;
}

bool CXdataListIterator::setReal(double value, int code) {
    resbuf* rb = take(code);
    if (rb) rb->resval.rreal = value;
    return rb != nullptr;
}

bool CXdataListIterator::setString(const wchar_t* value, int code) {
    resbuf* rb = take(code);
    if (rb) SetText(rb, value);
    return rb != nullptr;
}

bool CXdataListIterator::setPoint(const AcGePoint3d& value, int code) {
    resbuf* rb = take(code);
    if (rb) SetPoint(rb, value.x, value.y, value.z);
    return rb != nullptr;
}

bool CXdataListIterator::setDirection(const AcGeVector3d& value) {
    resbuf* rb = take(1013);
    if (rb) SetPoint(rb, value.x, value.y, value.z);
    return rb != nullptr;
}

bool CXdataListIterator::setHandle(const AcDbHandle& value) {
    // The temporary text lives until setString returns, and by then SetText has copied it.
    return setString(HandleText(value), 1005);
}

bool CXdataListIterator::setLayer(const wchar_t* layer) {
    // A rejected layer leaves the iterator where it was, since take has not run yet.
    if (!LayerIn(acdbCurDwg(), layer)) {
        acutPrintf(L"\nERROR: could not set layer %s in Xdata", layer ? layer : L"");
        return false;
    }
    return setString(layer, 1003);
}

// --- CAppXdataList -----------------------------------------------------------

CAppXdataList::CAppXdataList(const AcDbObject* obj) {
    if (!obj) return;
    // A null name asks for the data of all applications in one chain, each part led by its own
    // 1001 item.
    CResbufList all(obj->xData(nullptr));
    if (all.head() && all.head()->restype == -3) m_marker = all.detachHead();
    while (!all.isEmpty()) {
        resbuf* first = all.head();
        resbuf* last = first;
        // A part ends just before the next 1001. The chain -3, 1001 A, 1070, 1001 B, 1040 gives
        // the marker and two parts, A with its 1070 and B with its 1040.
        while (last->rbnext && last->rbnext->restype != 1001)
            last = last->rbnext;
        resbuf* segment = all.detach(first, last);
        const wchar_t* name =
            segment->restype == 1001 && segment->resval.rstring ? segment->resval.rstring : L"";
        // The name points into the segment, so the constructor has to copy it before attach drops
        // the 1001 item.
        auto* app = new CAppXdata(name, obj->database());
        app->attach(segment);
        append(app);
    }
}

CAppXdataList::~CAppXdataList() {
    removeAll();
    acutRelRb(m_marker);
}

// Returns null outside the range, and the iterator relies on this for its end position of -1.
CAppXdata* CAppXdataList::at(int index) const {
    return index >= 0 && index < m_apps.length() ? m_apps[index] : nullptr;
}

int CAppXdataList::find(const wchar_t* appName) const {
    if (!appName) return -1;
    // Application names are compared without regard to case.
    for (int i = 0; i < m_apps.length(); ++i)
        if (CString(m_apps[i]->getAppName()).CompareNoCase(appName) == 0) return i;
    return -1;
}

// Deletes the in-memory data only; the database object keeps its xdata.
void CAppXdataList::remove(const wchar_t* appName) {
    const int i = find(appName);
    if (i < 0) return;
    delete m_apps[i];
    m_apps.removeAt(i);
}

void CAppXdataList::removeAll() {
    for (int i = 0; i < m_apps.length(); ++i)
        delete m_apps[i];
    m_apps.setLogicalLength(0);
}

// The list takes ownership and deletes the entry later, so a caller must not delete it or add it
// twice.
void CAppXdataList::prepend(CAppXdata* app) {
    if (app) m_apps.insertAt(0, app);
}

void CAppXdataList::append(CAppXdata* app) {
    if (app) m_apps.append(app);
}

// --- CAppXdataListIterator ---------------------------------------------------

CAppXdataListIterator::CAppXdataListIterator(const CAppXdataList& list) : m_list(list) {
    toFirst();
}

void CAppXdataListIterator::toFirst() {
    // An index of -1 means there is no current item.
    m_index = m_list.isEmpty() ? -1 : 0;
}

void CAppXdataListIterator::toLast() {
    // An empty list gives 0 - 1 = -1, which is already the end position.
    m_index = m_list.count() - 1;
}

void CAppXdataListIterator::prev() {
    // Stepping back from the first item gives -1, and further steps stay there.
    if (m_index >= 0) --m_index;
}

void CAppXdataListIterator::next() {
    if (m_index < 0) return;
    // With three items, stepping on from index 2 reaches 3 and is turned into -1. next cannot
    // leave that state; toFirst or toLast has to be called.
    if (++m_index >= m_list.count()) m_index = -1;
}

CAppXdata* CAppXdataListIterator::item() const {
    return m_list.at(m_index);
}

} // namespace Tarvel
