// The host's LISP functions over its services: the pickers, coordinate
// systems, text extents, table records and dictionaries, names, angles and
// units, object snaps and the curve functions on the drawing's curves.
#include "base/pathmap.h"
#include "base/textlines.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "lisprb.h"
#include "ge/getol.h"

#include <dlfcn.h>

#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ed::detail::FailLispCall;

using ed::detail::RbNil;
using ed::detail::RbNumber;
using ed::detail::RbPoint;
using ed::detail::RbText;

// Gives one pointer per argument, so size() is the argument count the callers check and a list
// argument counts once. The pointers are const: a value that must outlive the call is copied
// first.
std::vector<const resbuf*> hostArgs() {
    return ed::detail::RbItems(acedGetArgs());
}

// Builds a result list by appending and frees the whole chain when it goes out of scope, on early
// returns too. Keep it as a local and don't copy it: until the first add, tail points at this
// object's own head, and a copy would release the same chain twice.
struct RetChain {
    resbuf* head = nullptr;
    // Address of the link to fill next: head itself while the chain is empty, afterwards the
    // rbnext of the last item. That spares add() a special case for the first item.
    resbuf** tail = &head;
    ~RetChain() { acutRelRb(head); }
    // Takes ownership of rb. It must be a single item whose rbnext is null, because the next add()
    // overwrites that link and ret() and the destructor walk until they meet a null.
    void add(resbuf* rb) {
        *tail = rb;
        tail = &rb->rbnext;
    }
    void point(const double p[3]) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        ads_point_set(p, rb->resval.rpoint);
        add(rb);
    }
    void name(const ads_name n) {
        resbuf* rb = acutNewRb(RTENAME);
        ads_name_set(n, rb->resval.rlname);
        add(rb);
    }
    void real(double v) {
        resbuf* rb = acutNewRb(RTREAL);
        rb->resval.rreal = v;
        add(rb);
    }
    // Each open() needs its close(), since the nesting of the answer is carried only by these
    // markers in the flat chain.
    void open() { add(acutNewRb(RTLB)); }
    void close() { add(acutNewRb(RTLE)); }
    // Hands over the list but keeps ownership; the chain is still released by the destructor after
    // the return value has been worked out.
    int ret() { return acedRetList(head); }
};

// ---------------------------------------------------------------------------
// Pickers: the answer is a script line as for every prompt (a point, or
// "handle HEX"); nil when nothing was picked or Enter was given.
int pickResult(int rc) {
    if (rc == RTCAN) return FailLispCall(L"Function cancelled");
    return acedRetNil();
}

int fEntsel() {
    auto a = hostArgs();
    const wchar_t* prompt = a.empty() ? nullptr : RbText(a[0]);
    // An explicit nil is accepted and leaves prompt null, the same as giving no argument. Any
    // other value that is not text is an error.
    if (!a.empty() && !prompt && !RbNil(a[0])) return FailLispCall(L"bad argument type: stringp");
    ads_name ent;
    ads_point pt;
    int rc = acedEntSel(prompt, ent, pt);
    if (rc != RTNORM) return pickResult(rc);
    RetChain c;
    c.name(ent);
    c.point(pt);
    return c.ret();
}

// (nentsel) answers the entity and point, and for one inside a block
// reference the model-to-world matrix as four columns and the references;
// (nentselp) the matrix as four rows.
int nestedPick(bool rows) {
    auto a = hostArgs();
    const wchar_t* prompt = nullptr;
    double at[3];
    bool given = false;
    for (const resbuf* r : a) {
        // Text is tested first and a point only counts for nentselp, so (nentsel) given a point
        // falls through to the stringp error.
        if (RbText(r))
            prompt = RbText(r);
        else if (rows && RbPoint(r, at))
            given = true;
        else if (!RbNil(r))
            return FailLispCall(rows ? L"bad argument type: point" : L"bad argument type: stringp");
    }
    ads_name ent;
    ads_point pt = {0, 0, 0};
    // With a given point the fourth argument of acedNEntSelP is 1 and the pick is made at pt
    // without asking. Otherwise pt is only filled by the call.
    if (given) ads_point_set(at, pt);
    ads_matrix m;
    resbuf* refs = nullptr;
    int rc = acedNEntSelP(prompt, ent, pt, given ? 1 : 0, m, &refs);
    if (rc != RTNORM) return pickResult(rc);
    RetChain c;
    c.name(ent);
    c.point(pt);
    // nentsel adds the matrix only for a nested pick. nentselp adds it always, and with no
    // references the second list comes out empty, so its answer keeps the same four parts.
    if (refs || rows) {
        c.open();
        for (int i = 0; i < 4; ++i) {
            c.open();
            // Entries of m are read as m[row][column]. For a block shifted by 5 in x, nentselp's
            // first group is (1 0 0 5), while nentsel's groups are columns cut to three numbers
            // and its fourth is (5 0 0).
            for (int j = 0; j < (rows ? 4 : 3); ++j)
                c.real(rows ? m[i][j] : m[j][i]);
            c.close();
        }
        c.close();
        c.open();
        for (const resbuf* r = refs; r; r = r->rbnext)
            c.name(r->resval.rlname);
        c.close();
    }
    // The reference chain belongs to the caller of acedNEntSelP. Its names were copied into c
    // above, so it can go before the answer is returned.
    acutRelRb(refs);
    return c.ret();
}
int fNentsel() {
    return nestedPick(false);
}
int fNentselp() {
    return nestedPick(true);
}

// ---------------------------------------------------------------------------
// (trans pt from to [disp]): between the world (0), the current UCS (1),
// the display systems (2, 3), an entity's own system (its name) and the one
// of an extrusion direction (a 3D point).
bool systemArg(const resbuf* r, resbuf& out) {
    out = resbuf{};
    double v;
    // Only integers are codes: 1 is accepted, but the real 1.0 has another restype, falls through
    // the tests below and is refused.
    if (RbNumber(r, v) && (r->restype == RTSHORT || r->restype == RTLONG)) {
        if (v < 0 || v > 3) return false;
        out.restype = RTSHORT;
        out.resval.rint = static_cast<short>(v);
        return true;
    }
    if (r && r->restype == RTENAME) {
        out.restype = RTENAME;
        ads_name_set(r->resval.rlname, out.resval.rlname);
        return true;
    }
    // An extrusion direction must be a 3D point; a 2D one has restype RTPOINT and is refused.
    if (r && r->restype == RT3DPOINT) {
        out.restype = RT3DPOINT;
        ads_point_set(r->resval.rpoint, out.resval.rpoint);
        return true;
    }
    return false;
}

int fTrans() {
    auto a = hostArgs();
    if (a.size() < 3) return FailLispCall(L"too few arguments");
    if (a.size() > 4) return FailLispCall(L"too many arguments");
    double p[3];
    if (!RbPoint(a[0], p)) return FailLispCall(L"bad argument type: 2D/3D point");
    resbuf from, to;
    if (!systemArg(a[1], from) || !systemArg(a[2], to)) return FailLispCall(L"bad argument type: coordinate system");
    // Anything but nil in the fourth place makes pt a displacement, which is turned between the
    // systems but not moved by their origins.
    int disp = a.size() > 3 && !RbNil(a[3]) ? 1 : 0;
    ads_point out;
    if (acedTrans(p, &from, &to, disp, out) != RTNORM) return acedRetNil();
    return acedRetPoint(out);
}

// ---------------------------------------------------------------------------
// (textbox elist): the text's box from the platform's text metrics,
// corners relative to the insertion point.
int fTextbox() {
    // Works on the raw argument chain instead of hostArgs(), since it has to walk the items inside
    // the list argument.
    const resbuf* list = acedGetArgs();
    if (!list || list->restype != RTLB) return FailLispCall(L"bad argument type: listp");
    // The groups that size a text: (1 . text), (40 . height), (41 . width).
    RetChain groups;
    // Walks the top level of the list until its closing marker. Items that are not lists are
    // stepped over one at a time.
    for (const resbuf* r = list->rbnext; r && r->restype != RTLE;) {
        if (r->restype != RTLB) {
            r = r->rbnext;
            continue;
        }
        double code;
        // A dotted pair is laid out as opening marker, code, dot, value. For (40 . 2.5) dot is the
        // third item and value the fourth; a group such as (10 1.0 2.0 0.0) has no dot there, so
        // value stays null and the group is ignored.
        const resbuf* dot = r->rbnext ? r->rbnext->rbnext : nullptr;
        const resbuf* value = dot && dot->restype == RTDOTE ? dot->rbnext : nullptr;
        double v;
        if (value && RbNumber(r->rbnext, code)) {
            if (code == 1 && RbText(value)) {
                resbuf* t = acutNewRb(1);
                // The string is copied because groups releases its items, strings included, and
                // the original still belongs to the argument list.
                t->resval.rstring = acutNewString(value->resval.rstring);
                groups.add(t);
            } else if ((code == 40 || code == 41) && RbNumber(value, v)) {
                resbuf* n = acutNewRb(static_cast<int>(code));
                n->resval.rreal = v;
                groups.add(n);
            }
        }
        // Moves past the whole sublist, so its closing marker is not taken for the end of the
        // outer list.
        r = ed::detail::SkipRbItem(r);
    }
    ads_point p1, p2;
    if (acedTextBox(groups.head, p1, p2) != RTNORM) return acedRetNil();
    RetChain c;
    c.point(p1);
    c.point(p2);
    return c.ret();
}

// ---------------------------------------------------------------------------
// Table records and dictionaries.
int fTblobjname() {
    auto a = hostArgs();
    const wchar_t* table = a.size() > 0 ? RbText(a[0]) : nullptr;
    const wchar_t* sym = a.size() > 1 ? RbText(a[1]) : nullptr;
    if (!table || !sym) return FailLispCall(L"bad argument type: stringp");
    // The table name is upper-cased first, so "layer" and "LAYER" reach the search alike. The
    // symbol name goes through as given.
    resbuf* rec = acdbTblSearch(ed::detail::Upper(table).c_str(), sym, 0);
    // nil is the answer unless the loop finds the record's name; this also covers a search that
    // found nothing, where rec is null.
    int rc = acedRetNil();
    for (const resbuf* r = rec; r; r = r->rbnext)
        if (r->restype == -1) {
            rc = acedRetName(r->resval.rlname, RTENAME);
            break;
        }
    acutRelRb(rec);
    return rc;
}

AcDbDatabase* workingDrawing() {
    return acdbHostApplicationServices()->workingDatabase();
}

int fNamedobjdict() {
    AcDbDatabase* db = workingDrawing();
    ads_name n;
    if (!db || acdbGetAdsName(n, db->namedObjectsDictionaryId()) != Acad::eOk) return acedRetNil();
    return acedRetName(n, RTENAME);
}

// The entry's list as entget gives it.
int retEntryList(AcDbObjectId id) {
    ads_name n;
    if (acdbGetAdsName(n, id) != Acad::eOk) return acedRetNil();
    resbuf* list = acdbEntGet(n);
    if (!list) return acedRetNil();
    int rc = acedRetList(list);
    acutRelRb(list);
    return rc;
}

// The positions of dictnext, one a dictionary.
std::map<AcDbObjectId, AcDbObjectId>& dictPositions() {
    // Made on first use and never destroyed, so no exit-time destructor can run while something
    // still uses it. The value is the entry last answered, and a null id marks a walk that has
    // reached its end.
    static auto& m = *new std::map<AcDbObjectId, AcDbObjectId>;
    return m;
}

// On true the dictionary is open for read and the caller must close it on every path. On false
// nothing is open; a name that belongs to some other kind of object also ends here, because the
// typed open refuses it.
bool openDictionary(const resbuf* r, AcDbObjectId& id, AcDbDictionary*& dict) {
    dict = nullptr;
    return r && r->restype == RTENAME && acdbGetObjectId(id, r->resval.rlname) == Acad::eOk &&
           acdbOpenObject(dict, id, AcDb::kForRead) == Acad::eOk;
}

int fDictsearch() {
    auto a = hostArgs();
    if (a.size() < 2) return FailLispCall(L"too few arguments");
    if (a[0]->restype != RTENAME) return FailLispCall(L"bad argument type: lentityp");
    const wchar_t* key = RbText(a[1]);
    if (!key) return FailLispCall(L"bad argument type: stringp");
    AcDbObjectId dictId, entry;
    AcDbDictionary* dict;
    if (!openDictionary(a[0], dictId, dict)) return acedRetNil();
    bool found = dict->getAt(key, entry) == Acad::eOk;
    // Closed before the entry's list is read, so the early return below leaves nothing open.
    dict->close();
    if (!found) return acedRetNil();
    // With a third argument that is not nil, the entry found becomes the position of the walk, and
    // the next dictnext answers the one after it. A failed search has returned by now and leaves
    // the position alone.
    if (a.size() > 2 && !RbNil(a[2])) dictPositions()[dictId] = entry;
    return retEntryList(entry);
}

int fDictnext() {
    auto a = hostArgs();
    if (a.empty()) return FailLispCall(L"too few arguments");
    if (a[0]->restype != RTENAME) return FailLispCall(L"bad argument type: lentityp");
    // With rewind the stored position is ignored, and the fresh iterator starts at the first
    // entry. The same happens when the dictionary has no stored position yet.
    bool rewind = a.size() > 1 && !RbNil(a[1]);
    AcDbObjectId dictId;
    AcDbDictionary* dict;
    if (!openDictionary(a[0], dictId, dict)) return acedRetNil();
    auto& positions = dictPositions();
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    auto at = positions.find(dictId);
    if (!rewind && at != positions.end() && at->second.isNull()) {
        // The walk is at its end until rewound.
        dict->close();
        return acedRetNil();
    }
    // Example: with entries A, B, C and B stored, the iterator is set on B and moved to C. If B
    // has since left the dictionary, it can't be found and the walk runs to its end, so the answer
    // is nil.
    if (!rewind && at != positions.end()) {
        // After the entry last answered.
        if (it->setPosition(at->second)) it->next();
        else
            while (!it->done())
                it->next();
    }
    // Past the last entry this is a null id. Storing it makes later calls answer nil until a
    // rewind; without it the walk would start again from the first entry.
    AcDbObjectId next = it->done() ? AcDbObjectId() : it->objectId();
    dict->close();
    positions[dictId] = next;
    if (next.isNull()) return acedRetNil();
    positions[dictId] = next;
    return retEntryList(next);
}

// (snvalid name [flag]): a valid symbol table name: not empty, at most 255
// characters, none of < > / \ " : ; ? * , = ` and no vertical bar unless
// flag is 1 (then not first or last).
int fSnvalid() {
    auto a = hostArgs();
    const wchar_t* name = a.empty() ? nullptr : RbText(a[0]);
    if (!name) return FailLispCall(L"bad argument type: stringp");
    double flag = 0;
    // A missing flag counts as 0, but one that is given has to be a number; nil is an error here.
    if (a.size() > 1 && !RbNumber(a[1], flag)) return FailLispCall(L"bad argument type: fixnump");
    std::wstring s = name;
    if (s.empty() || s.size() > 255) return acedRetNil();
    for (size_t i = 0; i < s.size(); ++i) {
        wchar_t c = s[i];
        // Control characters, those with codes below 32, are refused along with the listed ones.
        if (std::wstring(L"<>/\\\":;?*,=`").find(c) != std::wstring::npos || c < 32) return acedRetNil();
        // With flag 1 "A|B" passes, while "|B" and "A|" fail on the end tests. With any other flag
        // a single bar anywhere fails.
        if (c == L'|' && (flag != 1 || i == 0 || i + 1 == s.size())) return acedRetNil();
    }
    return acedRetT();
}

int fAngtof() {
    auto a = hostArgs();
    const wchar_t* text = a.empty() ? nullptr : RbText(a[0]);
    if (!text) return FailLispCall(L"bad argument type: stringp");
    // -1 stands for the drawing's current angle units and is used when no unit argument is given.
    int unit = -1;
    if (a.size() > 1 && !ed::detail::RbInteger(a[1], unit)) return FailLispCall(L"bad argument type: fixnump");
    double v;
    if (acdbAngToF(text, unit, &v) != RTNORM) return acedRetNil();
    return acedRetReal(v);
}

// ---------------------------------------------------------------------------
// (cvunit value from to): through the units file "acad.unt" found on the
// host's search path (the host's data ships it). A unit there is a line
// "*name[,name...]" ("(s)" ending a name gives both its forms) followed by
// "^dimension" for a base unit or "=factor unit [offset]": a value in the
// unit is factor × value + offset of the other unit.
struct UnitDef {
    std::wstring base; // the dimension of a base unit, or the unit this one is made of
    double factor = 1, offset = 0;
    bool isBase = false;
};

// Makes the lookup key: lower case with blanks and tabs dropped, so "Square Foot" and "squarefoot"
// are one unit. Names from the file and from the caller must both pass through here or they won't
// match.
std::wstring unitKey(std::wstring s) {
    std::wstring out;
    for (wchar_t c : s)
        if (c != L' ' && c != L'\t') out += static_cast<wchar_t>(std::towlower(c));
    return out;
}

// Declared early because unitTable needs the address of a function in this library.
int fCvunit();

// Reads the file once and keeps the table for the life of the process. Null means there are no
// units to use; the pointer otherwise stays valid, as the table is static and not changed after
// the read.
const std::map<std::wstring, UnitDef>* unitTable() {
    static std::map<std::wstring, UnitDef> table;
    static bool read = false;
    if (read) return table.empty() ? nullptr : &table;
    // On the search path, else where the host keeps its data: beside its
    // libraries.
    std::string native;
    wchar_t path[4096];
    if (acedFindFile(L"acad.unt", path, 4096) == RTNORM) {
        native = platform::MapPath(path);
    } else {
        Dl_info info{};
        // dladdr tells which library holds the function at this address, and the units file is
        // looked for in the same directory: "/opt/host/libed.so" leads to "/opt/host/acad.unt".
        if (!dladdr(reinterpret_cast<void*>(&fCvunit), &info) || !info.dli_fname) return nullptr;
        std::string lib = info.dli_fname;
        native = lib.substr(0, lib.find_last_of('/') + 1) + "acad.unt";
    }
    std::vector<platform::TextLine> lines;
    if (!platform::ReadTextFileLines(native, lines)) return nullptr;
    // Set only after a successful read, so a file that could not be found or opened is tried again
    // on the next call.
    read = true;
    std::vector<std::wstring> names;
    for (const auto& l : lines) {
        std::wstring t = l.text;
        // Trailing blanks and carriage returns go first, so they can't end up in the last word
        // tested as an offset below.
        while (!t.empty() && (t.back() == L' ' || t.back() == L'\r'))
            t.pop_back();
        if (t.empty() || t[0] == L';') continue;
        if (t[0] == L'*') {
            names.clear();
            size_t start = 1;
            // Splits the names at commas, starting after the star. start may equal the size after
            // a trailing comma; substr then gives an empty name, which is dropped below.
            while (start <= t.size()) {
                size_t comma = t.find(L',', start);
                std::wstring n = t.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
                // "*inch(es),in" yields the keys "inches", "inch" and "in". The ending is cut from
                // n, so the bare form is added after this loop.
                for (const wchar_t* plural : {L"(s)", L"(es)"}) {
                    size_t len = std::wcslen(plural);
                    if (n.size() > len && n.compare(n.size() - len, len, plural) == 0) {
                        n.resize(n.size() - len);
                        // plural + 1 skips the opening bracket, which gives "inches)" here; the
                        // closing one is taken off in the next step.
                        names.push_back(unitKey(n + (plural + 1)));
                        names.back().pop_back(); // the ")"
                    }
                }
                if (!n.empty()) names.push_back(unitKey(n));
                if (comma == std::wstring::npos) break;
                start = comma + 1;
            }
            continue;
        }
        UnitDef d;
        if (t[0] == L'^') {
            d.isBase = true;
            d.base = unitKey(t.substr(1));
        } else if (t[0] == L'=') {
            // wcstod leaves end at the first character after the factor, and the remainder holds
            // the unit and perhaps an offset.
            wchar_t* end = nullptr;
            d.factor = std::wcstod(t.c_str() + 1, &end);
            std::wstring rest = end ? end : L"";
            size_t b = rest.find_first_not_of(L' ');
            if (b == std::wstring::npos) continue;
            rest = rest.substr(b);
            // An offset is the last word when it is a number.
            size_t sp = rest.find_last_of(L' ');
            if (sp != std::wstring::npos) {
                wchar_t* e2 = nullptr;
                std::wstring last = rest.substr(sp + 1);
                double off = std::wcstod(last.c_str(), &e2);
                // The word counts as a number only if wcstod used all of it. "kelvin 255.372"
                // splits into unit and offset, while "square foot" stays whole and becomes the key
                // "squarefoot".
                if (e2 && !*e2 && !last.empty()) {
                    d.offset = off;
                    rest = rest.substr(0, sp);
                }
            }
            d.base = unitKey(rest);
        } else {
            continue;
        }
        // All names gathered from the star line share this definition, and a name defined twice
        // keeps the later one. Clearing the list afterwards stops a following definition from
        // overwriting them.
        for (const auto& n : names)
            table[n] = d;
        names.clear();
    }
    return table.empty() ? nullptr : &table;
}

// The unit's value of 1 in its dimension's base unit: base = v × factor + offset.
bool toBase(const std::map<std::wstring, UnitDef>& t, const std::wstring& unit, std::wstring& dim, double& factor,
            double& offset) {
    factor = 1;
    offset = 0;
    std::wstring u = unit;
    // The bound ends definitions that lead back to themselves; after 32 lookups the unit counts as
    // unknown.
    for (int guard = 0; guard < 32; ++guard) {
        auto it = t.find(u);
        if (it == t.end()) return false;
        if (it->second.isBase) {
            dim = it->second.base;
            return true;
        }
        // v_u = factor*v + offset in the unit it is made of.
        offset = it->second.factor * offset + it->second.offset;
        factor *= it->second.factor;
        u = it->second.base;
    }
    return false;
}

int fCvunit() {
    auto a = hostArgs();
    if (a.size() < 3) return FailLispCall(L"too few arguments");
    const wchar_t* from = RbText(a[1]);
    const wchar_t* to = RbText(a[2]);
    if (!from || !to) return FailLispCall(L"bad argument type: stringp");
    const auto* t = unitTable();
    if (!t) return acedRetNil();
    std::wstring d1, d2;
    double f1, o1, f2, o2;
    // Units convert only within one dimension. Unknown names and differing dimensions, such as a
    // length into a mass, both answer nil.
    if (!toBase(*t, unitKey(from), d1, f1, o1) || !toBase(*t, unitKey(to), d2, f2, o2) || d1 != d2)
        return acedRetNil();
    // Goes up to the base unit and down again. With Fahrenheit as 5/9 kelvin + 255.372 and Celsius
    // as 1 kelvin + 273.15, 212 becomes 373.15 in the base and then 100.
    auto convert = [&](double v) { return (v * f1 + o1 - o2) / f2; };
    double v;
    if (RbNumber(a[0], v)) return acedRetReal(convert(v));
    double p[3];
    if (RbPoint(a[0], p)) {
        double q[3] = {convert(p[0]), convert(p[1]), convert(p[2])};
        // A 2D point must come back as 2D, and acedRetPoint would return a 3D one, so the item is
        // built by hand and released after it has been returned.
        if (a[0]->restype == RTPOINT) {
            ads_point r = {q[0], q[1], 0};
            resbuf* rb = acutNewRb(RTPOINT);
            ads_point_set(r, rb->resval.rpoint);
            int rc = acedRetVal(rb);
            acutRelRb(rb);
            return rc;
        }
        return acedRetPoint(q);
    }
    return FailLispCall(L"bad argument type: numberp");
}

// ---------------------------------------------------------------------------
// Curves of the drawing by entity name (lines, arcs, circles, polylines,
// ellipses, splines): the curve functions on their geometry.
struct OpenCurve {
    AcDbCurve* curve = nullptr;
    ~OpenCurve() {
        if (curve) curve->close();
    }
};

bool curveArg(const resbuf* r, OpenCurve& c) {
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (!r || r->restype != RTENAME || acdbGetObjectId(id, r->resval.rlname) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return false;
    // The open succeeds for any entity, so the type is checked afterwards. An entity that is not a
    // curve is closed right here, because c has nothing to close in that case.
    c.curve = AcDbCurve::cast(e);
    if (!c.curve) {
        e->close();
        return false;
    }
    return true;
}

int retCurvePoint(const AcGePoint3d& p) {
    ads_point q = {p.x, p.y, p.z};
    return acedRetPoint(q);
}

// The curve and one more argument (a point or a number).
int curveCall(int (*body)(AcDbCurve&, const std::vector<const resbuf*>&), size_t args) {
    auto a = hostArgs();
    if (a.size() < args) return FailLispCall(L"too few arguments");
    OpenCurve c;
    if (!curveArg(a[0], c)) return FailLispCall(L"bad argument type: curvep");
    return body(*c.curve, a);
}

// Gives the point as passed, with no change of coordinate system. The curve functions hand it
// straight to the curve, unlike osnap, which converts from and to the UCS.
bool curvePointArg(const std::vector<const resbuf*>& a, size_t i, AcGePoint3d& p) {
    double q[3];
    if (i >= a.size() || !RbPoint(a[i], q)) return false;
    p.set(q[0], q[1], q[2]);
    return true;
}
bool curveNumberArg(const std::vector<const resbuf*>& a, size_t i, double& v) {
    return i < a.size() && RbNumber(a[i], v);
}

// The lambdas capture nothing, which lets them turn into the plain function pointer curveCall
// takes. Their return type is deduced, so all returns in one body must have the same type, int. A
// curve that refuses the request, say for a point that is not on it, gives nil instead of an
// error.
int fCurveDistAtPoint() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            AcGePoint3d p;
            if (!curvePointArg(a, 1, p)) return FailLispCall(L"bad argument type: 2D/3D point");
            double d;
            if (c.getDistAtPoint(p, d) != Acad::eOk) return acedRetNil();
            return acedRetReal(d);
        },
        2);
}
int fCurvePointAtDist() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            double d;
            if (!curveNumberArg(a, 1, d)) return FailLispCall(L"bad argument type: numberp");
            AcGePoint3d p;
            if (c.getPointAtDist(d, p) != Acad::eOk) return acedRetNil();
            return retCurvePoint(p);
        },
        2);
}
int fCurveParamAtPoint() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            AcGePoint3d p;
            if (!curvePointArg(a, 1, p)) return FailLispCall(L"bad argument type: 2D/3D point");
            double t;
            if (c.getParamAtPoint(p, t) != Acad::eOk) return acedRetNil();
            return acedRetReal(t);
        },
        2);
}
int fCurvePointAtParam() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            double t;
            if (!curveNumberArg(a, 1, t)) return FailLispCall(L"bad argument type: numberp");
            AcGePoint3d p;
            if (c.getPointAtParam(t, p) != Acad::eOk) return acedRetNil();
            return retCurvePoint(p);
        },
        2);
}
int fCurveDistAtParam() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            double t, d;
            if (!curveNumberArg(a, 1, t)) return FailLispCall(L"bad argument type: numberp");
            if (c.getDistAtParam(t, d) != Acad::eOk) return acedRetNil();
            return acedRetReal(d);
        },
        2);
}
int fCurveStartParam() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>&) {
            double t;
            if (c.getStartParam(t) != Acad::eOk) return acedRetNil();
            return acedRetReal(t);
        },
        1);
}
int fCurveEndParam() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>&) {
            double t;
            if (c.getEndParam(t) != Acad::eOk) return acedRetNil();
            return acedRetReal(t);
        },
        1);
}
int fCurveClosestPointTo() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            AcGePoint3d p, on;
            if (!curvePointArg(a, 1, p)) return FailLispCall(L"bad argument type: 2D/3D point");
            // The optional third argument asks for the closest point on the curve as extended
            // beyond its ends.
            bool extend = a.size() > 2 && !RbNil(a[2]);
            if (c.getClosestPointTo(p, on, extend) != Acad::eOk) return acedRetNil();
            return retCurvePoint(on);
        },
        2);
}
int fCurveFirstDeriv() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>& a) {
            double t;
            if (!curveNumberArg(a, 1, t)) return FailLispCall(L"bad argument type: numberp");
            AcGeVector3d v;
            if (c.getFirstDeriv(t, v) != Acad::eOk) return acedRetNil();
            // The derivative is a vector, returned as a list of three numbers. It is not scaled to
            // length 1.
            ads_point q = {v.x, v.y, v.z};
            return acedRetPoint(q);
        },
        2);
}
int fCurveIsClosed() {
    return curveCall(
        [](AcDbCurve& c, const std::vector<const resbuf*>&) { return c.isClosed() ? acedRetT() : acedRetNil(); },
        1);
}

// ---------------------------------------------------------------------------
// (osnap pt modes): the snap point of the modes ("end,mid,cen ...") on the
// curve under the pick box at pt nearest to it; nil when none.
int fOsnap() {
    auto a = hostArgs();
    double p[3];
    if (a.size() < 2) return FailLispCall(L"too few arguments");
    if (!RbPoint(a[0], p)) return FailLispCall(L"bad argument type: 2D/3D point");
    const wchar_t* modes = RbText(a[1]);
    if (!modes) return FailLispCall(L"bad argument type: stringp");
    double world[3];
    // The point arrives in the UCS, while the pick and the entity's geometry are in world
    // coordinates. Distances are compared in world coordinates too, and only the result goes back.
    ed::detail::UcsToWcs(p, world);
    ads_name ent;
    if (!ed::detail::PickEntityAt(world, ent)) return acedRetNil();
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return acedRetNil();
    AcGePoint3d at(world[0], world[1], world[2]);
    std::vector<AcGePoint3d> candidates;
    std::wstring list = ed::detail::Upper(modes);
    size_t start = 0;
    // Goes through the modes one by one and gathers every candidate point. The order of the modes
    // doesn't rank them, and a mode not handled here adds nothing.
    while (start <= list.size()) {
        size_t comma = list.find(L',', start);
        std::wstring m = list.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        // Leading underscores are dropped and three letters are kept, so "_endp" and "endpoint"
        // both become "END".
        while (!m.empty() && m[0] == L'_')
            m.erase(0, 1);
        m = m.substr(0, 3);
        // Null when the entity is not a curve; the branches that use c test it first, and the
        // others cast e to the types they need.
        AcDbCurve* c = AcDbCurve::cast(e);
        AcGePoint3d q;
        if (c && m == L"END") {
            if (c->getStartPoint(q) == Acad::eOk) candidates.push_back(q);
            if (c->getEndPoint(q) == Acad::eOk) candidates.push_back(q);
        } else if (c && m == L"MID") {
            // The middle is taken by length, not by parameter, since on a polyline with unequal
            // segments the middle parameter is not the middle of its length. For distances 0 and
            // 10 the point at 5 is used.
            double t0, t1, d0, d1;
            if (c->getStartParam(t0) == Acad::eOk && c->getEndParam(t1) == Acad::eOk &&
                c->getDistAtParam(t0, d0) == Acad::eOk && c->getDistAtParam(t1, d1) == Acad::eOk &&
                c->getPointAtDist((d0 + d1) / 2, q) == Acad::eOk)
                candidates.push_back(q);
        } else if (c && m == L"NEA") {
            if (c->getClosestPointTo(at, q) == Acad::eOk) candidates.push_back(q);
        } else if (m == L"CEN" || m == L"QUA") {
            if (auto* arc = AcDbArc::cast(e)) {
                if (m == L"CEN") candidates.push_back(arc->center());
            } else if (auto* circle = AcDbCircle::cast(e)) {
                AcGePoint3d o = circle->center();
                if (m == L"CEN") {
                    candidates.push_back(o);
                } else {
                    double r = circle->radius();
                    for (int k = 0; k < 4; ++k)
                        candidates.push_back(AcGePoint3d(o.x + r * std::cos(k * M_PI / 2),
                                                         o.y + r * std::sin(k * M_PI / 2), o.z));
                }
            }
        } else if (m == L"NOD") {
            if (auto* pt = AcDbPoint::cast(e)) candidates.push_back(pt->position());
        } else if (m == L"INS") {
            if (auto* ref = AcDbBlockReference::cast(e)) candidates.push_back(ref->position());
            if (auto* text = AcDbText::cast(e)) candidates.push_back(text->position());
        }
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    // The candidates are copies of the points, so the entity can be closed before the nearest one
    // is chosen.
    e->close();
    if (candidates.empty()) return acedRetNil();
    const AcGePoint3d* best = &candidates[0];
    // The comparison is strict, so of two equally near points the one gathered first stays.
    for (const auto& q : candidates)
        if (q.distanceTo(at) < best->distanceTo(at)) best = &q;
    // Coordinate system codes for acedTrans, 0 for the world and 1 for the current UCS, so the
    // answer is in the same system as the argument.
    resbuf world0{}, ucs{};
    world0.restype = RTSHORT;
    world0.resval.rint = 0;
    ucs.restype = RTSHORT;
    ucs.resval.rint = 1;
    ads_point w = {best->x, best->y, best->z}, u;
    acedTrans(w, &world0, &ucs, 0, u);
    return acedRetPoint(u);
}

// The constructor of the single static object below registers the functions while the library is
// being loaded, before any code can call them by name. A new function needs its line here to be
// reachable from LISP.
struct RegisterHostFunctions {
    RegisterHostFunctions() {
        using ed::detail::RegisterLispExtension;
        RegisterLispExtension(L"ENTSEL", fEntsel);
        RegisterLispExtension(L"NENTSEL", fNentsel);
        RegisterLispExtension(L"NENTSELP", fNentselp);
        RegisterLispExtension(L"TRANS", fTrans);
        RegisterLispExtension(L"TEXTBOX", fTextbox);
        RegisterLispExtension(L"TBLOBJNAME", fTblobjname);
        RegisterLispExtension(L"NAMEDOBJDICT", fNamedobjdict);
        RegisterLispExtension(L"DICTSEARCH", fDictsearch);
        RegisterLispExtension(L"DICTNEXT", fDictnext);
        RegisterLispExtension(L"SNVALID", fSnvalid);
        RegisterLispExtension(L"ANGTOF", fAngtof);
        RegisterLispExtension(L"CVUNIT", fCvunit);
        RegisterLispExtension(L"OSNAP", fOsnap);
        RegisterLispExtension(L"VLAX-CURVE-GETDISTATPOINT", fCurveDistAtPoint);
        RegisterLispExtension(L"VLAX-CURVE-GETPOINTATDIST", fCurvePointAtDist);
        RegisterLispExtension(L"VLAX-CURVE-GETPARAMATPOINT", fCurveParamAtPoint);
        RegisterLispExtension(L"VLAX-CURVE-GETPOINTATPARAM", fCurvePointAtParam);
        RegisterLispExtension(L"VLAX-CURVE-GETDISTATPARAM", fCurveDistAtParam);
        RegisterLispExtension(L"VLAX-CURVE-GETSTARTPARAM", fCurveStartParam);
        RegisterLispExtension(L"VLAX-CURVE-GETENDPARAM", fCurveEndParam);
        RegisterLispExtension(L"VLAX-CURVE-GETCLOSESTPOINTTO", fCurveClosestPointTo);
        RegisterLispExtension(L"VLAX-CURVE-GETFIRSTDERIV", fCurveFirstDeriv);
        RegisterLispExtension(L"VLAX-CURVE-ISCLOSED", fCurveIsClosed);
    }
} registerHostFunctions;

} // namespace
