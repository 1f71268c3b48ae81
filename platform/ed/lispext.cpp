// The host's LISP functions over the editor: system variables, prompts,
// modules and entities.
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/edimpl.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using ed::detail::SetLispError;

std::vector<const resbuf*> args() {
    std::vector<const resbuf*> v;
    for (const resbuf* r = acedGetArgs(); r; r = r->rbnext)
        v.push_back(r);
    return v;
}

int bad(const std::wstring& message) {
    SetLispError(message);
    return RTERROR;
}

const wchar_t* strArg(const std::vector<const resbuf*>& a, size_t i) {
    return i < a.size() && a[i]->restype == RTSTR ? a[i]->resval.rstring : nullptr;
}

// Prompt arguments: an optional base point and an optional prompt text.
void promptArgs(const std::vector<const resbuf*>& a, const double*& base, const wchar_t*& prompt) {
    base = nullptr;
    prompt = L"";
    for (auto* r : a) {
        if (r->restype == RTPOINT || r->restype == RT3DPOINT)
            base = r->resval.rpoint;
        else if (r->restype == RTSTR)
            prompt = r->resval.rstring;
    }
}

int finish(int rc) {
    if (rc == RTCAN) return bad(L"Function cancelled");
    if (rc == RTKWORD) {
        wchar_t kw[512];
        acedGetInput(kw, 512);
        return acedRetStr(kw);
    }
    if (rc != RTNORM) return acedRetNil();
    return RTNORM;
}

int fGetvar() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name) return bad(L"bad argument type: stringp");
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return acedRetNil();
    int rc = acedRetVal(&rb);
    if (rb.restype == RTSTR) {
        resbuf* tmp = acutNewRb(RTSTR);
        tmp->resval.rstring = rb.resval.rstring; // let acutRelRb free the text
        acutRelRb(tmp);
    }
    return rc;
}

int fSetvar() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name || a.size() != 2) return bad(L"bad argument type: stringp");
    if (acedSetVar(name, a[1]) != RTNORM) {
        resbuf probe{};
        if (acedGetVar(name, &probe) != RTNORM)
            return bad(L"AutoCAD variable setting rejected: " + std::wstring(name));
        if (probe.restype == RTSTR) {
            resbuf* tmp = acutNewRb(RTSTR);
            tmp->resval.rstring = probe.resval.rstring;
            acutRelRb(tmp);
        }
        return bad(L"variable setting rejected: " + std::wstring(name));
    }
    return acedRetVal(a[1]);
}

int fInitget() {
    auto a = args();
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
    if (!base) return bad(L"bad argument type: point");
    ads_point pt;
    int rc = acedGetCorner(base, prompt, pt);
    if (rc == RTNORM) return acedRetPoint(pt);
    return finish(rc);
}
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
    if (!name) return bad(L"bad argument type: stringp");
    if (acedArxLoad(name) != RTNORM) {
        if (a.size() > 1) return acedRetVal(a[1]);
        return bad(L"LOAD failed: " + std::wstring(name));
    }
    return acedRetStr(name);
}
int fArxunload() {
    auto a = args();
    const wchar_t* name = strArg(a, 0);
    if (!name) return bad(L"bad argument type: stringp");
    if (acedArxUnload(name) != RTNORM) {
        if (a.size() > 1) return acedRetVal(a[1]);
        return bad(L"UNLOAD failed: " + std::wstring(name));
    }
    return acedRetStr(name);
}
int fArx() {
    resbuf* list = acedArxLoaded();
    int rc = list ? acedRetList(list) : acedRetNil();
    acutRelRb(list);
    return rc;
}

// Entities.
int retName(const AcDbObjectId& id) {
    ads_name n;
    if (id.isNull() || acdbGetAdsName(n, id) != Acad::eOk) return acedRetNil();
    return acedRetName(n, RTENAME);
}

std::vector<AcDbObjectId> modelSpaceIds() {
    std::vector<AcDbObjectId> ids;
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return ids;
    AcDbBlockTable* bt = nullptr;
    if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* ms = nullptr;
    Acad::ErrorStatus es = bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForRead);
    bt->close();
    if (es != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    delete it;
    ms->close();
    return ids;
}

int fEntlast() {
    ads_name n;
    if (acdbEntLast(n) != RTNORM) return acedRetNil();
    return acedRetName(n, RTENAME);
}

int fEntnext() {
    auto a = args();
    auto ids = modelSpaceIds();
    if (a.empty() || a[0]->restype == RTNIL) return ids.empty() ? acedRetNil() : retName(ids.front());
    if (a[0]->restype != RTENAME) return bad(L"bad argument type: lentityp");
    AcDbObjectId id;
    if (acdbGetObjectId(id, a[0]->resval.rlname) != Acad::eOk) return acedRetNil();
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i] == id) return retName(ids[i + 1]);
    return acedRetNil();
}

int fEntdel() {
    auto a = args();
    if (a.empty() || a[0]->restype != RTENAME) return bad(L"bad argument type: lentityp");
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, a[0]->resval.rlname) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForWrite, true) != Acad::eOk)
        return acedRetNil();
    e->erase(!e->isErased());
    e->close();
    return acedRetName(a[0]->resval.rlname, RTENAME);
}

void add(resbuf**& tail, resbuf* rb) {
    *tail = rb;
    tail = &rb->rbnext;
}
void addStr(resbuf**& tail, int code, const wchar_t* s) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rstring = acutNewString(s ? s : L"");
    add(tail, rb);
}
void addReal(resbuf**& tail, int code, double v) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rreal = v;
    add(tail, rb);
}
void addPt(resbuf**& tail, int code, const AcGePoint3d& p) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    add(tail, rb);
}

int fEntget() {
    auto a = args();
    if (a.empty() || a[0]->restype != RTENAME) return bad(L"bad argument type: lentityp");
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, a[0]->resval.rlname) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return acedRetNil();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    resbuf* en = acutNewRb(-1);
    ads_name_set(a[0]->resval.rlname, en->resval.rlname);
    add(tail, en);
    addStr(tail, 0, e->isA()->dxfName());
    AcDbHandle h;
    e->getAcDbHandle(h);
    wchar_t hb[32];
    h.getIntoAsciiBuffer(hb, 32);
    addStr(tail, 5, hb);
    AcString layer = e->layer();
    addStr(tail, 8, layer.kwszPtr());
    if (AcDbLine* l = AcDbLine::cast(e)) {
        addPt(tail, 10, l->startPoint());
        addPt(tail, 11, l->endPoint());
    } else if (AcDbArc* arc = AcDbArc::cast(e)) {
        addPt(tail, 10, arc->center());
        addReal(tail, 40, arc->radius());
        addReal(tail, 50, arc->startAngle());
        addReal(tail, 51, arc->endAngle());
    } else if (AcDbCircle* c = AcDbCircle::cast(e)) {
        addPt(tail, 10, c->center());
        addReal(tail, 40, c->radius());
    } else if (AcDbText* t = AcDbText::cast(e)) {
        addPt(tail, 10, t->position());
        addReal(tail, 40, t->height());
        addStr(tail, 1, t->textStringConst());
        addReal(tail, 50, t->rotation());
    } else if (AcDbPolyline* p = AcDbPolyline::cast(e)) {
        resbuf* n = acutNewRb(90);
        n->resval.rlong = static_cast<std::int32_t>(p->numVerts());
        add(tail, n);
        resbuf* f = acutNewRb(70);
        f->resval.rint = p->isClosed() ? 1 : 0;
        add(tail, f);
        for (unsigned i = 0; i < p->numVerts(); ++i) {
            AcGePoint2d v;
            p->getPointAt(i, v);
            addPt(tail, 10, AcGePoint3d(v.x, v.y, 0));
        }
    }
    e->close();
    int rc = acedRetList(head);
    acutRelRb(head);
    return rc;
}

// An entity list from LISP: group code -> value.
struct Group {
    int code = 0;
    std::wstring text;
    double num = 0;
    double pt[3] = {0, 0, 0};
    ads_name name = {0, 0};
    bool isPoint = false;
};

bool number(const resbuf* r, double& v) {
    switch (r->restype) {
    case RTSHORT:
        v = r->resval.rint;
        return true;
    case RTLONG:
        v = r->resval.rlong;
        return true;
    case RTREAL:
        v = r->resval.rreal;
        return true;
    default:
        return false;
    }
}

bool readGroups(const resbuf* r, std::vector<Group>& out) {
    if (!r || r->restype != RTLB) return false;
    r = r->rbnext;
    while (r && r->restype != RTLE) {
        Group g;
        if (r->restype == RT3DPOINT) { // (code y z) read as a point
            g.code = static_cast<int>(r->resval.rpoint[0]);
            g.pt[0] = r->resval.rpoint[1];
            g.pt[1] = r->resval.rpoint[2];
            g.isPoint = true;
            out.push_back(g);
            r = r->rbnext;
            continue;
        }
        if (r->restype != RTLB || !r->rbnext) return false;
        r = r->rbnext;
        double code;
        if (!number(r, code)) return false;
        g.code = static_cast<int>(code);
        r = r->rbnext;
        if (r && r->restype == RTDOTE) {
            r = r->rbnext;
            if (!r) return false;
            if (r->restype == RTSTR)
                g.text = r->resval.rstring;
            else if (r->restype == RTENAME)
                ads_name_set(r->resval.rlname, g.name);
            else if (!number(r, g.num))
                return false;
            r = r->rbnext;
        } else {
            int i = 0;
            while (r && r->restype != RTLE && i < 3) {
                if (!number(r, g.pt[i++])) return false;
                r = r->rbnext;
            }
            if (r && (r->restype == RTPOINT || r->restype == RT3DPOINT)) return false;
            g.isPoint = true;
        }
        if (!r || r->restype != RTLE) return false;
        r = r->rbnext;
        out.push_back(g);
    }
    return r != nullptr;
}

const Group* find(const std::vector<Group>& gs, int code) {
    for (auto& g : gs)
        if (g.code == code) return &g;
    return nullptr;
}

AcGePoint3d P(const Group* g) {
    return g ? AcGePoint3d(g->pt[0], g->pt[1], g->pt[2]) : AcGePoint3d();
}

// Applies the common groups (layer, colour) and the type's own.
bool applyGroups(AcDbEntity* e, const std::vector<Group>& gs) {
    AcDbDatabase* db = acdbCurDwg();
    if (const Group* g = find(gs, 8)) {
        if (g->text.empty()) return false;
        AcDbLayerTable* t = nullptr;
        if (db && db->getLayerTable(t, AcDb::kForWrite) == Acad::eOk) {
            if (!t->has(g->text.c_str())) {
                auto* rec = new AcDbLayerTableRecord();
                if (rec->setName(g->text.c_str()) != Acad::eOk || t->add(rec) != Acad::eOk) {
                    delete rec;
                    t->close();
                    return false;
                }
                rec->close();
            }
            t->close();
        }
        if (e->setLayer(g->text.c_str()) != Acad::eOk) return false;
    }
    if (const Group* g = find(gs, 62)) {
        AcCmColor c;
        if (c.setColorIndex(static_cast<Adesk::UInt16>(g->num)) != Acad::eOk) return false;
        e->setColor(c);
    }
    if (AcDbLine* l = AcDbLine::cast(e)) {
        if (const Group* g = find(gs, 10)) l->setStartPoint(P(g));
        if (const Group* g = find(gs, 11)) l->setEndPoint(P(g));
    } else if (AcDbArc* a = AcDbArc::cast(e)) {
        if (const Group* g = find(gs, 10)) a->setCenter(P(g));
        if (const Group* g = find(gs, 40)) a->setRadius(g->num);
        if (const Group* g = find(gs, 50)) a->setStartAngle(g->num);
        if (const Group* g = find(gs, 51)) a->setEndAngle(g->num);
    } else if (AcDbCircle* c = AcDbCircle::cast(e)) {
        if (const Group* g = find(gs, 10)) c->setCenter(P(g));
        if (const Group* g = find(gs, 40)) c->setRadius(g->num);
    } else if (AcDbText* t = AcDbText::cast(e)) {
        if (const Group* g = find(gs, 10)) t->setPosition(P(g));
        if (const Group* g = find(gs, 40)) t->setHeight(g->num);
        if (const Group* g = find(gs, 50)) t->setRotation(g->num);
        if (const Group* g = find(gs, 1)) t->setTextString(g->text.c_str());
    }
    return true;
}

int retListArg(const resbuf* lb);

int fEntmake() {
    auto a = args();
    std::vector<Group> gs;
    if (a.empty() || !readGroups(a[0], gs)) return bad(L"bad entmake list");
    const Group* type = find(gs, 0);
    if (!type) return acedRetNil();
    std::wstring t = ed::detail::Upper(type->text);
    AcDbEntity* e = nullptr;
    if (t == L"LINE")
        e = new AcDbLine();
    else if (t == L"CIRCLE")
        e = new AcDbCircle();
    else if (t == L"ARC")
        e = new AcDbArc();
    else if (t == L"TEXT")
        e = new AcDbText();
    else if (t == L"LWPOLYLINE") {
        auto* pl = new AcDbPolyline();
        unsigned i = 0;
        for (auto& g : gs)
            if (g.code == 10) pl->addVertexAt(i++, AcGePoint2d(g.pt[0], g.pt[1]));
        const Group* f = find(gs, 70);
        pl->setClosed(f && (static_cast<int>(f->num) & 1));
        e = pl;
    }
    if (!e) return acedRetNil();
    AcDbDatabase* db = acdbCurDwg();
    if (db) e->setDatabaseDefaults(db);
    if (AcDbText* tx = AcDbText::cast(e))
        if (!find(gs, 40)) tx->setHeight(ed::detail::GetVarNumber(L"TEXTSIZE"));
    if (!db || !applyGroups(e, gs)) {
        delete e;
        return acedRetNil();
    }
    AcDbBlockTable* bt = nullptr;
    AcDbBlockTableRecord* ms = nullptr;
    if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) {
        delete e;
        return acedRetNil();
    }
    Acad::ErrorStatus es = bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    bt->close();
    if (es != Acad::eOk || ms->appendAcDbEntity(e) != Acad::eOk) {
        if (es == Acad::eOk) ms->close();
        delete e;
        return acedRetNil();
    }
    ms->close();
    e->close();
    return retListArg(a[0]);
}

int fEntmod() {
    auto a = args();
    std::vector<Group> gs;
    if (a.empty() || !readGroups(a[0], gs)) return bad(L"bad entmod list");
    const Group* en = find(gs, -1);
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (!en || acdbGetObjectId(id, en->name) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
        return acedRetNil();
    bool ok = applyGroups(e, gs);
    e->close();
    if (!ok) return acedRetNil();
    return retListArg(a[0]);
}

// Answers the (only) list argument as it was given.
int retListArg(const resbuf* lb) {
    resbuf* copy = acutCopyRb(lb->rbnext);
    resbuf* last = copy;
    resbuf* prev = nullptr;
    while (last && last->rbnext) {
        prev = last;
        last = last->rbnext;
    }
    if (prev && last && last->restype == RTLE) {
        prev->rbnext = nullptr;
        acutRelRb(last);
    }
    int rc = acedRetList(copy);
    acutRelRb(copy);
    return rc;
}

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
        RegisterLispExtension(L"ENTLAST", fEntlast);
        RegisterLispExtension(L"ENTNEXT", fEntnext);
        RegisterLispExtension(L"ENTDEL", fEntdel);
        RegisterLispExtension(L"ENTGET", fEntget);
        RegisterLispExtension(L"ENTMAKE", fEntmake);
        RegisterLispExtension(L"ENTMOD", fEntmod);
    }
} registerAll;

} // namespace
