// The host's LISP functions over the editor: system variables, prompts,
// modules, entities and symbol tables.
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "lisprb.h"
#include "win/env.h"
#include "win/handle.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Implements the LISP-callable functions that reach the editor and the drawing; a static object at
// the end binds each one to its LISP name. A call reads its arguments as the flat resbuf chain
// from acedGetArgs, checks their types, calls the matching aced or acdb function and hands the
// answer back through an acedRet function or FailLispCall. Entity lists are converted both ways:
// dxfList and dxfValue turn LISP lists into DXF-coded chains, while fEntget and retTableRecord
// build chains that LISP shows as lists. Chains made here are owned here, so they are released
// once the answer is set, and on early exits too.
std::vector<const resbuf*> args() {
    std::vector<const resbuf*> v;
    for (const resbuf* r = acedGetArgs(); r; r = r->rbnext)
        v.push_back(r);
    return v;
}

using ed::detail::FailLispCall;

// Null means either that the argument is missing or that it is no string, so one null test covers
// both cases for the callers.
const wchar_t* strArg(const std::vector<const resbuf*>& a, size_t i) {
    return i < a.size() && a[i]->restype == RTSTR ? a[i]->resval.rstring : nullptr;
}

// Prompt arguments: an optional base point and an optional prompt text.
void promptArgs(const std::vector<const resbuf*>& a, const double*& base, const wchar_t*& prompt) {
    // Both outputs are set before the scan, so a call without arguments yields a null base and an
    // empty prompt. Arguments are told apart by type and not by position; of two strings the last
    // one wins, and nil is passed over.
    base = nullptr;
    prompt = L"";
    for (auto* r : a) {
        if (r->restype == RTPOINT || r->restype == RT3DPOINT)
            base = r->resval.rpoint;
        else if (r->restype == RTSTR)
            prompt = r->resval.rstring;
    }
}

// Maps the result code of a prompt to the LISP answer. The callers answer RTNORM themselves, since
// only they know the type of the value, and pass the other codes here: cancel fails the call, a
// keyword comes back as a string, and the rest, such as an empty reply, gives nil.
int finish(int rc) {
    if (rc == RTCAN) return FailLispCall(L"Function cancelled");
    if (rc == RTKWORD) {
        wchar_t kw[512];
        // The prompt reports only that a keyword was entered; its text has to be fetched
        // separately.
        acedGetInput(kw, 512);
        return acedRetStr(kw);
    }
    if (rc != RTNORM) return acedRetNil();
    return RTNORM;
}

int fGetvar() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name) return FailLispCall(L"bad argument type: stringp");
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return acedRetNil();
    // The value is returned before the text is released below, because rb still points at that
    // text here.
    int rc = acedRetVal(&rb);
    if (rb.restype == RTSTR) {
        // rb lives on the stack and can't go to acutRelRb itself, so its string is moved to a heap
        // node and both are freed together.
        resbuf* tmp = acutNewRb(RTSTR);
        tmp->resval.rstring = rb.resval.rstring; // let acutRelRb free the text
        acutRelRb(tmp);
    }
    return rc;
}

int fSetvar() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name || a.size() != 2) return FailLispCall(L"bad argument type: stringp");
    if (acedSetVar(name, a[1]) != RTNORM) {
        // Reading the variable back tells the two failures apart: if it can't be read either, the
        // first message is used, otherwise the variable exists and only the value was refused. The
        // text that the probe received is freed as in fGetvar.
        resbuf probe{};
        if (acedGetVar(name, &probe) != RTNORM)
            return FailLispCall(L"AutoCAD variable setting rejected: " + std::wstring(name));
        if (probe.restype == RTSTR) {
            resbuf* tmp = acutNewRb(RTSTR);
            tmp->resval.rstring = probe.resval.rstring;
            acutRelRb(tmp);
        }
        return FailLispCall(L"variable setting rejected: " + std::wstring(name));
    }
    // Answers the value as the caller passed it, without reading the variable again.
    return acedRetVal(a[1]);
}

int fInitget() {
    auto a = args();
    // The defaults stand for arguments left out: no flag bits and no keyword list. Like
    // promptArgs, the loop sorts by type, so either argument may be given alone.
    int flags = 0;
    const wchar_t* kw = nullptr;
    for (auto* r : a) {
        if (r->restype == RTSHORT)
            flags = r->resval.rint;
        else if (r->restype == RTSTR)
            kw = r->resval.rstring;
    }
    acedInitGet(flags, kw);
    return acedRetNil();
}

int fGetpoint() {
    const double* base;
    const wchar_t* prompt;
    // The vector from args() dies at the end of this statement, but base and prompt point into the
    // host's argument chain and not into the vector, so they stay usable for the prompt.
    promptArgs(args(), base, prompt);
    ads_point pt;
    int rc = acedGetPoint(base, prompt, pt);
    if (rc == RTNORM) return acedRetPoint(pt);
    return finish(rc);
}
int fGetcorner() {
    const double* base;
    const wchar_t* prompt;
    promptArgs(args(), base, prompt);
    // A corner is drawn from a base point, so unlike in fGetpoint the point is required here.
    if (!base) return FailLispCall(L"bad argument type: point");
    ads_point pt;
    int rc = acedGetCorner(base, prompt, pt);
    if (rc == RTNORM) return acedRetPoint(pt);
    return finish(rc);
}
// GETDIST, GETANGLE and GETORIENT differ only in the prompt function, which is therefore the
// template argument. base may be null when no point was passed.
template <int (*F)(const ads_point, const wchar_t*, ads_real*)> int fGetNumber() {
    const double* base;
    const wchar_t* prompt;
    promptArgs(args(), base, prompt);
    double v;
    int rc = F(base, prompt, &v);
    if (rc == RTNORM) return acedRetReal(v);
    return finish(rc);
}
int fGetreal() {
    const double* base;
    // base is filled only because promptArgs needs somewhere to put it; acedGetReal takes no
    // point.
    const wchar_t* prompt;
    promptArgs(args(), base, prompt);
    double v;
    int rc = acedGetReal(prompt, &v);
    if (rc == RTNORM) return acedRetReal(v);
    return finish(rc);
}
int fGetint() {
    const double* base;
    const wchar_t* prompt;
    promptArgs(args(), base, prompt);
    int v;
    int rc = acedGetInt(prompt, &v);
    if (rc == RTNORM) return acedRetInt(v);
    return finish(rc);
}
int fGetstring() {
    auto a = args();
    // An argument that is neither a string nor nil turns cr on, which lets the typed text contain
    // spaces. A string is taken as the prompt wherever it stands.
    int cr = 0;
    const wchar_t* prompt = L"";
    for (auto* r : a) {
        if (r->restype == RTSTR)
            prompt = r->resval.rstring;
        else if (r->restype != RTNIL)
            cr = 1;
    }
    wchar_t buf[2049];
    int rc = acedGetString(cr, prompt, buf, 2049);
    // A truncated reply counts as success, so an overlong text is answered with the part that
    // fitted in buf.
    if (rc == RTNORM || rc == RTINPUTTRUNCATED) return acedRetStr(buf);
    return finish(rc);
}
int fGetkword() {
    const double* base;
    const wchar_t* prompt;
    promptArgs(args(), base, prompt);
    wchar_t buf[512];
    int rc = acedGetKword(prompt, buf, 512);
    if (rc == RTNORM) return acedRetStr(buf);
    return finish(rc);
}

int fArxload() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name) return FailLispCall(L"bad argument type: stringp");
    if (acedArxLoad(name) != RTNORM) {
        // A second argument is the caller's value for failure: when present it is returned instead
        // of raising an error. fArxunload works the same way.
        if (a.size() > 1) return acedRetVal(a[1]);
        return FailLispCall(L"LOAD failed: " + std::wstring(name));
    }
    return acedRetStr(name);
}
int fArxunload() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name) return FailLispCall(L"bad argument type: stringp");
    if (acedArxUnload(name) != RTNORM) {
        if (a.size() > 1) return acedRetVal(a[1]);
        return FailLispCall(L"UNLOAD failed: " + std::wstring(name));
    }
    return acedRetStr(name);
}
int fArx() {
    resbuf* list = acedArxLoaded();
    // The result code is kept in rc so that the list can be released after acedRetList has read
    // it.
    int rc = list ? acedRetList(list) : acedRetNil();
    acutRelRb(list);
    return rc;
}

// (getenv name): the environment variable's value, nil when it is not set.
int fGetenv() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name || a.size() != 1) return FailLispCall(L"bad argument type: stringp");
    std::wstring value(256, L'\0');
    // A return of 0 can mean an unset variable or an empty one, and only the last error tells
    // which. Clearing it first keeps an old ERROR_ENVVAR_NOT_FOUND from turning an empty value
    // into nil.
    SetLastError(0);
    DWORD n = GetEnvironmentVariable(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) return GetLastError() == static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND) ? acedRetNil() : acedRetStr(L"");
    // When the buffer is too small, the call returns the size needed with the terminator; when it
    // fits, the length without it. A value of 300 characters gives 301 first, the buffer grows to
    // 301, and the second call returns 300, which passes the test below. A value of 255 characters
    // still fits the first time.
    if (n >= value.size()) { // the size it needs
        value.assign(n, L'\0');
        n = GetEnvironmentVariable(name, value.data(), static_cast<DWORD>(value.size()));
        if (n == 0 || n >= value.size()) return acedRetNil(); // changed meanwhile
    }
    // Cuts off the unused part of the buffer, so that the string has the length of the value.
    value.resize(n);
    return acedRetStr(value.c_str());
}

// Entities.
int fEntlast() {
    ads_name n;
    if (acdbEntLast(n) != RTNORM) return acedRetNil();
    return acedRetName(n, RTENAME);
}

// (entnext [ename]): the drawing's first entity, or the one after ename;
// a complex entity's vertices and attributes follow it.
int fEntnext() {
    auto a = args();
    if (!a.empty() && a[0]->restype != RTNIL && a[0]->restype != RTENAME)
        return FailLispCall(L"bad argument type: lentityp");
    ads_name next;
    // An explicit nil is treated like a missing argument: both start at the beginning of the
    // drawing.
    int rc = a.empty() || a[0]->restype == RTNIL ? acdbEntNext(nullptr, next)
                                                 : acdbEntNext(a[0]->resval.rlname, next);
    if (rc != RTNORM) return acedRetNil();
    return acedRetName(next, RTENAME);
}

int fEntdel() {
    auto a = args();
    if (a.empty() || a[0]->restype != RTENAME) return FailLispCall(L"bad argument type: lentityp");
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    // The last argument lets acdbOpenObject open erased entities too; without it a deleted entity
    // could not be brought back.
    if (acdbGetObjectId(id, a[0]->resval.rlname) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForWrite, true) != Acad::eOk)
        return acedRetNil();
    // Toggles the state: the first call on an entity erases it and a second call restores it.
    e->erase(!e->isErased());
    e->close();
    return acedRetName(a[0]->resval.rlname, RTENAME);
}

// tail is the address of the link to fill next, so the first node needs no special case: it starts
// as the address of the head pointer. Pass single nodes only, because tail moves on by one node
// and the next add would cut off the rest of a longer chain.
void add(resbuf**& tail, resbuf* rb) {
    *tail = rb;
    tail = &rb->rbnext;
}
// The text is duplicated because acutRelRb frees the strings of a chain; a borrowed pointer would
// be freed twice. Null becomes an empty string.
void addStr(resbuf**& tail, int code, const wchar_t* s) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rstring = acutNewString(s ? s : L"");
    add(tail, rb);
}
void addPt(resbuf**& tail, int code, const AcGePoint3d& p) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    add(tail, rb);
}

// (entget ename [apps]): the entity's DXF list; with apps, the extended
// data of those applications as (-3 ("APP" (1000 . "x") ...)).
int fEntget() {
    auto a = args();
    if (a.empty() || a[0]->restype != RTENAME) return FailLispCall(L"bad argument type: lentityp");
    resbuf* apps = nullptr;
    resbuf** appTail = &apps;
    // A list argument arrives flattened, from RTLB to RTLE. Its names are copied into a chain of
    // their own, which is what acdbEntGetX expects.
    if (a.size() > 1 && a[1]->restype == RTLB) {
        for (const resbuf* r = a[1]->rbnext; r && r->restype != RTLE; r = r->rbnext) {
            if (r->restype != RTSTR) {
                // The names gathered so far belong to this function and must go before the early
                // return.
                acutRelRb(apps);
                return FailLispCall(L"bad argument type: stringp");
            }
            addStr(appTail, RTSTR, r->resval.rstring);
        }
    } else if (a.size() > 1 && a[1]->restype != RTNIL) {
        return FailLispCall(L"bad argument type: listp");
    }
    resbuf* list = acdbEntGetX(a[0]->resval.rlname, apps);
    acutRelRb(apps);
    if (!list) return acedRetNil();
    // Regroup the extended data the way LISP shows it.
    resbuf* xd = nullptr;
    // Finds the node before the -3 marker and cuts the chain there, leaving two chains: the
    // ordinary groups in list and the extended data in xd.
    for (resbuf* rb = list; rb && rb->rbnext; rb = rb->rbnext)
        if (rb->rbnext->restype == -3) {
            xd = rb->rbnext;
            rb->rbnext = nullptr;
            break;
        }
    // The flat run -3, 1001 "APP", 1000 "x" becomes RTLB, -3, RTLB, "APP", 1000 "x", RTLE, RTLE,
    // which LISP reads as (-3 ("APP" (1000 . "x"))).
    if (xd) {
        resbuf** tail = &acutLastRb(list)->rbnext;
        add(tail, acutNewRb(RTLB));
        resbuf* code = acutNewRb(RTSHORT);
        // Inside an explicit sublist the code is an ordinary element, so -3 is stored as a short
        // value and not as the node's type.
        code->resval.rint = -3;
        add(tail, code);
        bool open = false;
        for (const resbuf* rb = xd->rbnext; rb; rb = rb->rbnext) {
            if (rb->restype == 1001) {
                // A new application name also ends the sublist of the one before it; the last
                // sublist is closed after the loop.
                if (open) add(tail, acutNewRb(RTLE));
                add(tail, acutNewRb(RTLB));
                addStr(tail, RTSTR, rb->resval.rstring);
                open = true;
                continue;
            }
            // acutCopyRb copies a whole chain, so it gets a stack copy of the node with the link
            // cut. The result is one node with its own text, and the source stays in xd to be
            // released below.
            resbuf one = *rb;
            one.rbnext = nullptr;
            add(tail, acutCopyRb(&one));
        }
        if (open) add(tail, acutNewRb(RTLE));
        add(tail, acutNewRb(RTLE));
        acutRelRb(xd);
    }
    int rc = acedRetList(list);
    acutRelRb(list);
    return rc;
}

using ed::detail::RbInteger;
using ed::detail::RbNumber;
using ed::detail::RealToInteger;

// Makes the layer when the drawing has none by that name.
bool ensureLayer(const wchar_t* name) {
    AcDbDatabase* db = acdbCurDwg();
    if (!db || !name || !*name) return false;
    AcDbLayerTable* t = nullptr;
    if (db->getLayerTable(t, AcDb::kForWrite) != Acad::eOk) return false;
    bool ok = true;
    if (!t->has(name)) {
        auto* rec = new AcDbLayerTableRecord();
        // If setName fails, add isn't tried. After a successful add the database owns the record,
        // so it is closed and not deleted; on failure it still belongs to this function and is
        // deleted.
        if (rec->setName(name) != Acad::eOk || t->add(rec) != Acad::eOk) {
            delete rec;
            ok = false;
        } else {
            rec->close();
        }
    }
    t->close();
    return ok;
}

int retListArg(const resbuf* lb);

// A LISP entity list ((0 . "LINE") (10 1.0 2.0 0.0) ... (-3 ("APP" (1000 . "x"))))
// as a DXF-coded resbuf chain; r is the list's RTLB and is left after its
// RTLE. Null when the list is malformed.
resbuf* dxfValue(int code, const resbuf*& r) {
    // On entry r is the node after the group code. On success it is left on the node after the
    // value, which dxfList then requires to be the closing RTLE.
    AcDb::DwgDataType t = acdbGroupCodeToType(code);
    // Codes 38 and 39 written as dotted pairs are read as reals, whatever type the table of group
    // codes gives for them.
    if ((code == 38 || code == 39) && r && r->restype == RTDOTE) t = AcDb::kDwgReal;
    resbuf* rb = acutNewRb(code);
    // Each failure exit goes through here, so the half-filled node is released before null is
    // returned.
    auto drop = [rb]() -> resbuf* {
        acutRelRb(rb);
        return nullptr;
    };
    double v = 0;
    // A dotted pair (code . value) carries exactly one value, and the type of the code decides
    // which LISP type is accepted. Points and types without a case fall to the default and are
    // refused.
    if (r && r->restype == RTDOTE) {
        r = r->rbnext;
        if (!r) return drop();
        switch (t) {
        case AcDb::kDwgText:
        case AcDb::kDwgHandle:
            if (r->restype != RTSTR) return drop();
            rb->resval.rstring = acutNewString(r->resval.rstring);
            break;
        case AcDb::kDwgReal:
            if (!RbNumber(r, v)) return drop();
            rb->resval.rreal = v;
            break;
        case AcDb::kDwgInt16:
        case AcDb::kDwgInt8:
            if (!RbInteger(r, rb->resval.rint)) return drop();
            break;
        case AcDb::kDwgInt32:
            if (!RbInteger(r, rb->resval.rlong)) return drop();
            break;
        case AcDb::kDwgSoftPointerId:
        case AcDb::kDwgHardPointerId:
        case AcDb::kDwgSoftOwnershipId:
        case AcDb::kDwgHardOwnershipId:
            // Pointer and owner groups must be given as entity names; a handle string is refused
            // here.
            if (r->restype != RTENAME) return drop();
            ads_name_set(r->resval.rlname, rb->resval.rlname);
            break;
        default:
            return drop();
        }
        r = r->rbnext;
        return rb;
    }
    // Without a dot only a point is valid, as in (10 1.0 2.0 0.0).
    if (t != AcDb::kDwg3Real) return drop();
    int i = 0;
    while (r && r->restype != RTLE && i < 3) {
        if (!RbNumber(r, rb->resval.rpoint[i++])) return drop();
        r = r->rbnext;
    }
    // Two or three numbers make a point, so (10 1.0) is refused. With a fourth number the loop
    // stops at i = 3 with r on that number, and dxfList fails when it finds no RTLE there.
    if (i < 2) return drop();
    return rb;
}

// Reads one list from its RTLB and leaves r after the matching RTLE. With xdata set it reads one
// application's sublist, and it calls itself that way for -3. An empty top-level list also gives
// null, so the callers treat it as malformed.
resbuf* dxfList(const resbuf*& r, bool xdata) {
    if (!r || r->restype != RTLB) return nullptr;
    r = r->rbnext;
    resbuf* head = nullptr;
    resbuf** tail = &head;
    // Releases everything chained so far. The functions called below release their own part when
    // they fail, so nothing is freed twice.
    auto failed = [&]() -> resbuf* {
        acutRelRb(head);
        return nullptr;
    };
    if (xdata) { // ("APP" groups...)
        if (!r || r->restype != RTSTR) return failed();
        resbuf* app = acutNewRb(1001);
        app->resval.rstring = acutNewString(r->resval.rstring);
        add(tail, app);
        r = r->rbnext;
    }
    while (r && r->restype != RTLE) {
        // A list of three numbers may arrive as a single point node. Thus (10 1.0 2.0) comes as
        // the point 10, 1.0, 2.0: the first coordinate is the code and the other two are x and y.
        // It is accepted only if the first is an integer code of a point group.
        if (r->restype == RT3DPOINT) { // (code y z) read as a point
            short code;
            if (!RealToInteger(r->resval.rpoint[0], code) || acdbGroupCodeToType(code) != AcDb::kDwg3Real)
                return failed();
            resbuf* rb = acutNewRb(code);
            rb->resval.rpoint[0] = r->resval.rpoint[1];
            rb->resval.rpoint[1] = r->resval.rpoint[2];
            add(tail, rb);
            r = r->rbnext;
            continue;
        }
        if (r->restype != RTLB || !r->rbnext) return failed();
        r = r->rbnext;
        short code;
        if (!RbInteger(r, code)) return failed();
        r = r->rbnext;
        // Extended data is accepted only at the top level; inside an application's sublist -3 goes
        // to dxfValue like other codes.
        if (code == -3 && !xdata) {
            // The marker node stands alone, and the flat chains of the applications follow it.
            // Each recursive call moves r past one sublist, so the loop ends at the RTLE of the -3
            // group.
            add(tail, acutNewRb(-3));
            while (r && r->restype == RTLB) {
                resbuf* app = dxfList(r, true);
                if (!app) return failed();
                *tail = app;
                // The spliced chain has one node or more, so tail must walk to its end; add would
                // step over just the first.
                while (*tail)
                    tail = &(*tail)->rbnext;
            }
        } else {
            resbuf* rb = dxfValue(code, r);
            if (!rb) return failed();
            add(tail, rb);
        }
        if (!r || r->restype != RTLE) return failed();
        r = r->rbnext;
    }
    // The chain ended before the closing RTLE, so the list is incomplete.
    if (!r) return failed();
    r = r->rbnext;
    return head;
}

// (entmake list) answers the list it was given (the block's name for an
// ENDBLK); (entmakex list) the name of what it made (for an ENDBLK the
// block's, as tblobjname names it). A member that waits
// for the end of its complex entity or block definition (a vertex, an
// attribute, an entity of the definition) has no name before that end, so
// entmakex answers it as entmake does.
int makeFromList(bool answerName) {
    auto a = args();
    const resbuf* r = a.empty() ? nullptr : a[0];
    resbuf* list = dxfList(r, false);
    if (!list) return FailLispCall(L"bad entmake list");
    const resbuf* type = list;
    // Looks for the group with code 0, the entity type. It need not come first, and without it t
    // stays empty and the special cases below are skipped.
    while (type && type->restype != 0)
        type = type->rbnext;
    std::wstring t = type && type->resval.rstring ? ed::detail::Upper(type->resval.rstring) : L"";
    if (t == L"TEXT") { // the current text size unless given
        bool hasHeight = false;
        // The search stops at -3 so that only the entity's own groups can count as the height.
        for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext)
            if (rb->restype == 40) hasHeight = true;
        if (!hasHeight) {
            resbuf* h = acutNewRb(40);
            h->resval.rreal = ed::detail::GetVarNumber(L"TEXTSIZE");
            // The height goes in after the first node, so list keeps its head and its first group
            // stays first.
            h->rbnext = list->rbnext;
            list->rbnext = h;
        }
    }
    ads_name made;
    int rc = acdbEntMakeX(list, made);
    acutRelRb(list);
    if (rc != RTNORM) return acedRetNil();
    // An empty name means that the entity isn't complete yet; entmakex then goes on to the answers
    // of entmake.
    if (answerName && !ads_name_nil(made)) return acedRetName(made, RTENAME);
    if (t == L"ENDBLK") { // the name of the new block
        AcDbObjectId id;
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbGetObjectId(id, made) != Acad::eOk || acdbOpenObject(btr, id, AcDb::kForRead) != Acad::eOk)
            return acedRetNil();
        // The name is copied before the block is closed, since the record may not be used after
        // that.
        std::wstring name = btr->name();
        btr->close();
        return acedRetStr(name.c_str());
    }
    return retListArg(a[0]);
}
int fEntmake() {
    return makeFromList(false);
}
int fEntmakex() {
    return makeFromList(true);
}

// (entmod list): changes the entity named by (-1 . ename) to the list's
// groups; -3 replaces the extended data of the applications it names.
int fEntmod() {
    auto a = args();
    const resbuf* r = a.empty() ? nullptr : a[0];
    resbuf* list = dxfList(r, false);
    if (!list) return FailLispCall(L"bad entmod list");
    // The entity name must be the first group; a list with -1 further down is answered with nil.
    bool ok = list->restype == -1;
    // A layer the drawing lacks is made, as entmake does.
    for (const resbuf* rb = list; ok && rb && rb->restype != -3; rb = rb->rbnext) {
        // The layer has to exist before acdbEntMod sees the list. A failure here ends the loop and
        // skips the change.
        if (rb->restype == 8) ok = ensureLayer(rb->resval.rstring);
    }
    if (ok) ok = acdbEntMod(list) == RTNORM;
    acutRelRb(list);
    if (!ok) return acedRetNil();
    return retListArg(a[0]);
}

// Answers the (only) list argument as it was given.
int retListArg(const resbuf* lb) {
    // acedRetList adds the outer parentheses itself, so the copy starts after the opening RTLB and
    // the closing RTLE is cut off below. The copy runs to the end of the argument chain, so that
    // RTLE is its last node only while the list is the last argument.
    resbuf* copy = acutCopyRb(lb->rbnext);
    resbuf* last = copy;
    resbuf* prev = nullptr;
    while (last && last->rbnext) {
        prev = last;
        last = last->rbnext;
    }
    // prev is needed to unlink the last node; a copy of fewer than two nodes is passed on
    // unchanged.
    if (prev && last && last->restype == RTLE) {
        prev->rbnext = nullptr;
        acutRelRb(last);
    }
    int rc = acedRetList(copy);
    acutRelRb(copy);
    return rc;
}

// Symbol tables. The host's record lists: 0 the table, 2 the name, 70 the
// flags, then the table's own groups (no handles, owners or markers).
bool isTableName(const wchar_t* t) {
    static const wchar_t* const names[] = {L"LAYER", L"LTYPE", L"STYLE", L"BLOCK", L"DIMSTYLE",
                                           L"APPID", L"VIEW",  L"UCS",   L"VPORT"};
    // The comparison ignores case but needs the full name: "layer" matches, "LAYERS" does not.
    std::wstring up = ed::detail::Upper(t);
    for (const wchar_t* n : names)
        if (up == n) return true;
    return false;
}

bool keptTableGroup(const std::wstring& table, int code) {
    // Codes 0, 2 and 70 are dropped because retTableRecord has already written them at the front;
    // letting them through would list them twice.
    if (code == -1 || code == 0 || code == 2 || code == 70 || code == 5 || code == 100 || code == 102 ||
        code == 330 || (code >= 340 && code <= 369) || code == 390)
        return false;
    if (table == L"LAYER" && (code == 290 || code == 370)) return false;
    return true;
}

// Answers the record list in the host's form; nil for none.
int retTableRecord(const std::wstring& table, resbuf* rec) {
    // Takes over rec and releases it before answering, so callers must not use it afterwards.
    // table must be in upper case, because it is compared with "BLOCK" and "LAYER" as it stands.
    if (!rec) return acedRetNil();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    const wchar_t* name = L"";
    int flags = 0;
    AcDbObjectId id;
    for (const resbuf* rb = rec; rb; rb = rb->rbnext) {
        // name points into rec; addStr copies it below, well before rec is released.
        if (rb->restype == 2 && rb->resval.rstring) name = rb->resval.rstring;
        if (rb->restype == 70) flags = rb->resval.rint;
        if (rb->restype == -1) acdbGetObjectId(id, rb->resval.rlname);
    }
    addStr(tail, 0, table.c_str());
    addStr(tail, 2, name);
    if (table == L"BLOCK") {
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, id, AcDb::kForRead) == Acad::eOk) {
            // For a block the flags are worked out from the record itself and replace those read
            // from group 70: 1 for anonymous, 2 for attribute definitions, 3 for both.
            flags = (btr->isAnonymous() ? 1 : 0) | (btr->hasAttributeDefinitions() ? 2 : 0);
            resbuf* f = acutNewRb(70);
            f->resval.rint = static_cast<short>(flags);
            add(tail, f);
            addPt(tail, 10, btr->origin());
            AcDbObjectIdArray ents = btr->entityIds();
            btr->close();
            ads_name first;
            // Group -2 names the first entity of the block and is left out when the block is
            // empty.
            if (!ents.isEmpty() && acdbGetAdsName(first, ents[0]) == Acad::eOk) {
                resbuf* e = acutNewRb(-2);
                ads_name_set(first, e->resval.rlname);
                add(tail, e);
            }
        }
    } else {
        resbuf* f = acutNewRb(70);
        f->resval.rint = static_cast<short>(flags);
        add(tail, f);
        for (const resbuf* rb = rec; rb; rb = rb->rbnext) {
            if (!keptTableGroup(table, rb->restype)) continue;
            resbuf one = *rb;
            one.rbnext = nullptr;
            add(tail, acutCopyRb(&one));
        }
    }
    acutRelRb(rec);
    int rc = acedRetList(head);
    acutRelRb(head);
    return rc;
}

bool isLayoutBlockName(const wchar_t* name) {
    std::wstring up = ed::detail::Upper(name ? name : L"");
    // rfind with position 0 tests only the start of the string, so numbered names such as
    // *PAPER_SPACE0 match too. A null name counts as empty and does not match.
    return up.rfind(L"*MODEL_SPACE", 0) == 0 || up.rfind(L"*PAPER_SPACE", 0) == 0;
}

int fTblsearch() {
    auto a = args();
    const wchar_t* table = strArg(a, 0);
    const wchar_t* sym = strArg(a, 1);
    if (!table || !sym) return FailLispCall(L"bad argument type: stringp");
    if (!isTableName(table)) return FailLispCall(L"bad argument value: " + std::wstring(table));
    bool setnext = a.size() > 2 && a[2]->restype != RTNIL;
    std::wstring up = ed::detail::Upper(table);
    // The third argument asks the search to move the position of tblnext as well, so that it
    // continues after the entry found.
    return retTableRecord(up, acdbTblSearch(up.c_str(), sym, setnext ? 1 : 0));
}

int fTblnext() {
    auto a = args();
    const wchar_t* table = strArg(a, 0);
    if (!table) return FailLispCall(L"bad argument type: stringp");
    if (!isTableName(table)) return FailLispCall(L"bad argument value: " + std::wstring(table));
    bool rewind = a.size() > 1 && a[1]->restype != RTNIL;
    std::wstring up = ed::detail::Upper(table);
    resbuf* rec = acdbTblNext(up.c_str(), rewind ? 1 : 0);
    // The layouts' blocks are not listed.
    while (rec && up == L"BLOCK") {
        const wchar_t* name = nullptr;
        for (const resbuf* rb = rec; rb; rb = rb->rbnext)
            if (rb->restype == 2) name = rb->resval.rstring;
        if (!isLayoutBlockName(name)) break;
        // name points into rec, so the record is released only after the test above. The next call
        // passes no rewind, otherwise a rewinding call would fetch the same first block again and
        // again.
        acutRelRb(rec);
        rec = acdbTblNext(up.c_str());
    }
    return retTableRecord(up, rec);
}

// Registers an application name: the name when it is new, nil when it was
// registered already or is no valid name.
int fRegapp() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name || a.size() != 1) return FailLispCall(L"bad argument type: stringp");
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return acedRetNil();
    AcDbRegAppTable* t = nullptr;
    if (db->getRegAppTable(t, AcDb::kForRead) != Acad::eOk) return acedRetNil();
    // The table is checked first so that a name already registered can be answered with nil, and
    // closed again before acdbRegApp has to add to it.
    bool known = t->has(name);
    t->close();
    if (known || !acdbRegApp(name, db)) return acedRetNil();
    return acedRetStr(name);
}

// The constructor does the registering, and the single static object below runs it when the module
// is initialised. A new function becomes callable from LISP only once it has a line here.
struct Register {
    Register() {
        using ed::detail::RegisterLispExtension;
        RegisterLispExtension(L"GETVAR", fGetvar);
        RegisterLispExtension(L"SETVAR", fSetvar);
        RegisterLispExtension(L"INITGET", fInitget);
        RegisterLispExtension(L"GETPOINT", fGetpoint);
        RegisterLispExtension(L"GETCORNER", fGetcorner);
        RegisterLispExtension(L"GETDIST", fGetNumber<acedGetDist>);
        RegisterLispExtension(L"GETANGLE", fGetNumber<acedGetAngle>);
        RegisterLispExtension(L"GETORIENT", fGetNumber<acedGetOrient>);
        RegisterLispExtension(L"GETREAL", fGetreal);
        RegisterLispExtension(L"GETINT", fGetint);
        RegisterLispExtension(L"GETSTRING", fGetstring);
        RegisterLispExtension(L"GETKWORD", fGetkword);
        RegisterLispExtension(L"ARXLOAD", fArxload);
        RegisterLispExtension(L"ARXUNLOAD", fArxunload);
        RegisterLispExtension(L"ARX", fArx);
        RegisterLispExtension(L"GETENV", fGetenv);
        RegisterLispExtension(L"ENTLAST", fEntlast);
        RegisterLispExtension(L"ENTNEXT", fEntnext);
        RegisterLispExtension(L"ENTDEL", fEntdel);
        RegisterLispExtension(L"ENTGET", fEntget);
        RegisterLispExtension(L"ENTMAKE", fEntmake);
        RegisterLispExtension(L"ENTMAKEX", fEntmakex);
        RegisterLispExtension(L"ENTMOD", fEntmod);
        RegisterLispExtension(L"TBLSEARCH", fTblsearch);
        RegisterLispExtension(L"TBLNEXT", fTblnext);
        RegisterLispExtension(L"REGAPP", fRegapp);
    }
} registerAll;

} // namespace
