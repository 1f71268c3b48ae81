// System variables.
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "base/numcast.h"
#include "docstate.h"
#include "ed/aced.h"
#include "ed/aceditor.h"
#include "edimpl.h"
#include "ge/getol.h"
#include "win/files.h"
#include "win/time.h"

#include <cmath>
#include <cstring>
#include <map>

namespace {

using ed::detail::DocState;
using ed::detail::SysVarValue;

enum Scope { kSession, kDrawing, kComputed };

struct VarDef {
    const wchar_t* name;
    short type; // RTSHORT, RTREAL, RTSTR, RT3DPOINT, RTPOINT
    Scope scope;
    bool readOnly;
    double num;          // default number
    const wchar_t* text; // default text
    double lo = -1e300, hi = 1e300;
};

// The host's variables: name, type, where it lives, read-only, default, range.
const VarDef kVars[] = {
    {L"ACADVER", RTSTR, kSession, true, 0, L"17.0"},
    {L"ANGBASE", RTREAL, kDrawing, false, 0, nullptr},
    {L"ANGDIR", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"APERTURE", RTSHORT, kSession, false, 10, nullptr, 1, 50},
    {L"ATTDIA", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"ATTREQ", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"AUNITS", RTSHORT, kDrawing, false, 0, nullptr, 0, 4},
    {L"AUPREC", RTSHORT, kDrawing, false, 0, nullptr, 0, 8},
    {L"BACKZ", RTREAL, kDrawing, true, 0, nullptr},
    {L"BLIPMODE", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"CDATE", RTREAL, kComputed, true, 0, nullptr},
    {L"CECOLOR", RTSTR, kDrawing, false, 0, L"BYLAYER"},
    {L"CELTSCALE", RTREAL, kDrawing, false, 1, nullptr, ge::kZeroLength},
    {L"CELTYPE", RTSTR, kDrawing, false, 0, L"BYLAYER"},
    {L"CELWEIGHT", RTSHORT, kDrawing, false, -1, nullptr, -3, 211},
    {L"CLAYER", RTSTR, kComputed, false, 0, L"0"},
    {L"CMDACTIVE", RTSHORT, kComputed, true, 0, nullptr},
    {L"CMDDIA", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"CMDECHO", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"CMDNAMES", RTSTR, kComputed, true, 0, L""},
    {L"CTAB", RTSTR, kComputed, false, 0, L"Model"},
    {L"CPROFILE", RTSTR, kSession, true, 0, L"<<Unnamed Profile>>"},
    {L"CVPORT", RTSHORT, kDrawing, false, 2, nullptr, 1, 32767},
    {L"DATE", RTREAL, kComputed, true, 0, nullptr},
    {L"DIMADEC", RTSHORT, kDrawing, false, 0, nullptr, -1, 8},
    {L"DIMASZ", RTREAL, kDrawing, false, 2.5, nullptr, 0},
    {L"DIMBLK", RTSTR, kDrawing, false, 0, L""},
    {L"DIMCLRD", RTSHORT, kDrawing, false, 0, nullptr, 0, 256},
    {L"DIMCLRE", RTSHORT, kDrawing, false, 0, nullptr, 0, 256},
    {L"DIMCLRT", RTSHORT, kDrawing, false, 0, nullptr, 0, 256},
    {L"DIMDEC", RTSHORT, kDrawing, false, 2, nullptr, 0, 8},
    {L"DIMEXE", RTREAL, kDrawing, false, 1.25, nullptr, 0},
    {L"DIMEXO", RTREAL, kDrawing, false, 0.625, nullptr, 0},
    {L"DIMGAP", RTREAL, kDrawing, false, 0.625, nullptr},
    {L"DIMLFAC", RTREAL, kDrawing, false, 1, nullptr},
    {L"DIMSCALE", RTREAL, kDrawing, false, 1, nullptr, 0},
    {L"DIMSTYLE", RTSTR, kDrawing, true, 0, L"Standard"},
    {L"DIMTAD", RTSHORT, kDrawing, false, 0, nullptr, 0, 4},
    {L"DIMTIH", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"DIMTOH", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"DIMTXSTY", RTSTR, kDrawing, false, 0, L"Standard"},
    {L"DIMTXT", RTREAL, kDrawing, false, 2.5, nullptr, ge::kZeroLength},
    {L"DIMZIN", RTSHORT, kDrawing, false, 8, nullptr, 0, 15},
    {L"DRAGMODE", RTSHORT, kDrawing, false, 2, nullptr, 0, 2},
    {L"DWGCODEPAGE", RTSTR, kDrawing, true, 0, L"ANSI_936"},
    {L"DWGNAME", RTSTR, kComputed, true, 0, L""},
    {L"DWGPREFIX", RTSTR, kComputed, true, 0, L""},
    {L"DWGTITLED", RTSHORT, kComputed, true, 0, nullptr},
    {L"EDGEMODE", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"ELEVATION", RTREAL, kDrawing, false, 0, nullptr},
    {L"ERRNO", RTSHORT, kSession, false, 0, nullptr},
    {L"EXPERT", RTSHORT, kSession, false, 0, nullptr, 0, 5},
    {L"EXTMAX", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"EXTMIN", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"FILEDIA", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"FILLETRAD", RTREAL, kDrawing, false, 0, nullptr, 0},
    {L"FRONTZ", RTREAL, kDrawing, true, 0, nullptr},
    {L"GRIDMODE", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"HIGHLIGHT", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"INSBASE", RT3DPOINT, kDrawing, false, 0, nullptr},
    {L"LASTPOINT", RT3DPOINT, kDrawing, false, 0, nullptr},
    {L"LENSLENGTH", RTREAL, kDrawing, true, 50, nullptr},
    {L"LIMMAX", RTPOINT, kDrawing, false, 0, nullptr},
    {L"LIMMIN", RTPOINT, kDrawing, false, 0, nullptr},
    {L"LTSCALE", RTREAL, kDrawing, false, 1, nullptr, ge::kZeroLength},
    {L"LUNITS", RTSHORT, kDrawing, false, 2, nullptr, 1, 5},
    {L"LUPREC", RTSHORT, kDrawing, false, 4, nullptr, 0, 8},
    {L"MENUECHO", RTSHORT, kSession, false, 0, nullptr, 0, 15},
    {L"MILLISECS", RTLONG, kComputed, true, 0, nullptr},
    {L"MIRRTEXT", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"MODEMACRO", RTSTR, kSession, false, 0, L""},
    {L"NOMUTT", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"OFFSETDIST", RTREAL, kSession, false, -1, nullptr}, // negative: through a point
    {L"ORTHOMODE", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"OSMODE", RTSHORT, kSession, false, 4133, nullptr, 0, 32767},
    {L"PDMODE", RTSHORT, kDrawing, false, 0, nullptr},
    {L"PDSIZE", RTREAL, kDrawing, false, 0, nullptr},
    {L"PICKBOX", RTSHORT, kSession, false, 3, nullptr, 0, 50},
    {L"PICKFIRST", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"PICKSTYLE", RTSHORT, kDrawing, false, 1, nullptr, 0, 3},
    {L"PLINEWID", RTREAL, kDrawing, false, 0, nullptr, 0},
    {L"REGENMODE", RTSHORT, kDrawing, false, 1, nullptr, 0, 1},
    {L"ROAMABLEROOTPREFIX", RTSTR, kSession, true, 0, L""},
    {L"SCREENSIZE", RTPOINT, kComputed, true, 0, nullptr},
    {L"SNAPANG", RTREAL, kDrawing, false, 0, nullptr},
    {L"SNAPMODE", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"SORTENTS", RTSHORT, kDrawing, false, 127, nullptr, 0, 127},
    {L"STARTUP", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"SYSCODEPAGE", RTSTR, kSession, true, 0, L"ANSI_936"},
    {L"TARGET", RT3DPOINT, kDrawing, true, 0, nullptr},
    {L"TEMPPREFIX", RTSTR, kComputed, true, 0, L""},
    {L"TEXTSIZE", RTREAL, kDrawing, false, 2.5, nullptr, ge::kZeroLength},
    {L"TEXTSTYLE", RTSTR, kComputed, false, 0, L"Standard"},
    {L"THICKNESS", RTREAL, kDrawing, false, 0, nullptr},
    {L"TILEMODE", RTSHORT, kComputed, false, 1, nullptr, 0, 1},
    {L"TRIMMODE", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"UCSORG", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"UCSXDIR", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"UCSYDIR", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"UNDOCTL", RTSHORT, kComputed, true, 0, nullptr},
    {L"UNDOMARKS", RTSHORT, kComputed, true, 0, nullptr},
    {L"USERI1", RTSHORT, kDrawing, false, 0, nullptr},
    {L"USERI2", RTSHORT, kDrawing, false, 0, nullptr},
    {L"USERI3", RTSHORT, kDrawing, false, 0, nullptr},
    {L"USERI4", RTSHORT, kDrawing, false, 0, nullptr},
    {L"USERI5", RTSHORT, kDrawing, false, 0, nullptr},
    {L"USERR1", RTREAL, kDrawing, false, 0, nullptr},
    {L"USERR2", RTREAL, kDrawing, false, 0, nullptr},
    {L"USERR3", RTREAL, kDrawing, false, 0, nullptr},
    {L"USERR4", RTREAL, kDrawing, false, 0, nullptr},
    {L"USERR5", RTREAL, kDrawing, false, 0, nullptr},
    {L"USERS1", RTSTR, kDrawing, false, 0, L""},
    {L"VIEWCTR", RT3DPOINT, kDrawing, true, 0, nullptr},
    {L"VIEWDIR", RT3DPOINT, kDrawing, true, 0, nullptr},
    {L"VIEWMODE", RTSHORT, kDrawing, true, 0, nullptr},
    {L"VIEWSIZE", RTREAL, kDrawing, true, 297, nullptr},
    {L"VIEWTWIST", RTREAL, kDrawing, true, 0, nullptr},
    {L"VSMAX", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"VSMIN", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"WORLDUCS", RTSHORT, kComputed, true, 1, nullptr},
    // TRIM and EXTEND: projection of edges (0 none, 1 UCS, 2 view).
    {L"PROJMODE", RTSHORT, kSession, false, 1, nullptr, 0, 2},
};

using ed::detail::kScreenH;
using ed::detail::kScreenW;

const VarDef* find(const std::wstring& upper) {
    for (const auto& v : kVars)
        if (upper == v.name) return &v;
    return nullptr;
}

std::map<std::wstring, SysVarValue>& sessionVars() {
    static std::map<std::wstring, SysVarValue> m;
    return m;
}

SysVarValue defaultOf(const VarDef& d) {
    SysVarValue v;
    v.type = d.type;
    v.r = d.num;
    v.i = static_cast<int>(d.num);
    if (d.text) v.s = d.text;
    std::wstring n = d.name;
    if (n == L"VIEWDIR") v.p[2] = 1;
    if (n == L"VIEWCTR") {
        v.p[0] = d.num + 297 * kScreenW / kScreenH / 2; // the default view's centre
        v.p[1] = 148.5;
    }
    if (n == L"LIMMAX") {
        v.p[0] = 420;
        v.p[1] = 297;
    }
    return v;
}

SysVarValue& stored(const VarDef& d) {
    std::map<std::wstring, SysVarValue>* map = &sessionVars();
    if (d.scope == kDrawing) {
        if (DocState* s = ed::detail::CurrentState()) map = &s->vars;
    }
    auto it = map->find(d.name);
    if (it == map->end()) it = map->emplace(d.name, defaultOf(d)).first;
    return it->second;
}

std::wstring symbolName(AcDbObjectId id) {
    AcDbSymbolTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* name = nullptr;
    rec->getName(name);
    std::wstring n = name ? name : L"";
    rec->close();
    return n;
}

// The value of a computed variable.
SysVarValue computed(const VarDef& d) {
    SysVarValue v = defaultOf(d);
    DocState* s = ed::detail::CurrentState();
    std::wstring n = d.name;
    AcDbDatabase* db = s ? s->db.get() : nullptr;
    if (n == L"CDATE" || n == L"DATE") {
        // The local time: CDATE as YYYYMMDD.HHMMSSmmm, DATE as a Julian day
        // and its fraction.
        SYSTEMTIME t{};
        GetLocalTime(&t);
        if (n == L"CDATE") {
            v.r = t.wYear * 10000.0 + t.wMonth * 100.0 + t.wDay + t.wHour / 1e2 + t.wMinute / 1e4 +
                  t.wSecond / 1e6 + t.wMilliseconds / 1e9;
        } else {
            long a = (14 - t.wMonth) / 12, y = t.wYear + 4800 - a, m = t.wMonth + 12 * a - 3;
            long jdn = t.wDay + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
            v.r = static_cast<double>(jdn) +
                  (t.wHour * 3600000.0 + t.wMinute * 60000.0 + t.wSecond * 1000.0 + t.wMilliseconds) / 86400000.0;
        }
    } else if (n == L"MILLISECS") {
        v.i = static_cast<int>(GetTickCount() & 0x7FFFFFFF);
    } else if (n == L"TEMPPREFIX") {
        wchar_t buf[1024];
        DWORD len = GetTempPath(1024, buf);
        v.s = len > 0 && len < 1024 ? std::wstring(buf, len) : L"";
    } else if (n == L"CMDACTIVE") {
        v.i = s && !s->commands.empty() ? 1 : 0;
        if (s && s->commands.size() > 1) v.i |= 2;
    } else if (n == L"CMDNAMES") {
        v.s.clear();
        if (s)
            for (size_t i = 0; i < s->commands.size(); ++i)
                v.s += (i ? L"'" : L"") + s->commands[i];
    } else if (n == L"CLAYER" && db) {
        v.s = symbolName(db->clayer());
    } else if (n == L"TEXTSTYLE" && db) {
        v.s = symbolName(db->textstyle());
    } else if (n == L"TILEMODE" && db) {
        v.i = db->tilemode() ? 1 : 0;
        v.r = v.i;
    } else if (n == L"CTAB" && db) {
        v.s = acdbLayoutManager()->findActiveLayout(true, db).GetString();
    } else if (n == L"DWGNAME" && s) {
        v.s = s->title;
    } else if (n == L"DWGPREFIX" && s) {
        size_t slash = s->fileName.find_last_of(L"\\/");
        v.s = slash == std::wstring::npos ? L"" : s->fileName.substr(0, slash + 1);
    } else if (n == L"DWGTITLED") {
        v.i = s && !s->fileName.empty() ? 1 : 0;
    } else if ((n == L"UCSORG" || n == L"UCSXDIR" || n == L"UCSYDIR") && db) {
        AcGePoint3d o = db->ucsorg();
        AcGeVector3d a = n == L"UCSXDIR" ? db->ucsxdir() : db->ucsydir();
        double p[3] = {o.x, o.y, o.z};
        if (n != L"UCSORG") {
            p[0] = a.x;
            p[1] = a.y;
            p[2] = a.z;
        }
        v.p[0] = p[0];
        v.p[1] = p[1];
        v.p[2] = p[2];
    } else if (n == L"WORLDUCS") {
        v.i = ed::detail::UcsIsWorld() ? 1 : 0;
    } else if (n == L"UNDOMARKS") {
        v.i = db ? db->undoMarkCount() : 0;
    } else if (n == L"UNDOCTL") {
        v.i = db && db->undoRecording() ? 1 | 4 : 0;
        if (v.i && s && !s->undoGroups.empty()) v.i |= 8; // a group is open
    } else if (n == L"SCREENSIZE") {
        v.p[0] = kScreenW;
        v.p[1] = kScreenH;
    } else if (n == L"VSMIN" || n == L"VSMAX" || n == L"EXTMIN" || n == L"EXTMAX") {
        if ((n == L"EXTMIN" || n == L"EXTMAX") && db) {
            AcGePoint3d p = n == L"EXTMIN" ? db->extmin() : db->extmax();
            v.p[0] = p.x;
            v.p[1] = p.y;
            v.p[2] = p.z;
            return v;
        }
        const VarDef* ctr = find(L"VIEWCTR");
        const VarDef* size = find(L"VIEWSIZE");
        SysVarValue c = stored(*ctr), h = stored(*size);
        double halfH = h.r / 2, halfW = h.r * kScreenW / kScreenH / 2;
        double sign = n == L"VSMIN" || n == L"EXTMIN" ? -1 : 1;
        v.p[0] = c.p[0] + sign * halfW;
        v.p[1] = c.p[1] + sign * halfH;
    }
    return v;
}

} // namespace

namespace ed::detail {

// Variables the host itself changes (read-only ones included).
void SetVarNumber(const wchar_t* name, double value) {
    if (const VarDef* d = find(Upper(name))) {
        SysVarValue& v = stored(*d);
        v.r = value;
        v.i = platform::SaturatingCast<int>(value);
    }
}
void SetVarPoint(const wchar_t* name, const double p[3]) {
    if (const VarDef* d = find(Upper(name))) {
        SysVarValue& v = stored(*d);
        v.p[0] = p[0];
        v.p[1] = p[1];
        v.p[2] = p[2];
    }
}
double GetVarNumber(const wchar_t* name) {
    const VarDef* d = find(Upper(name));
    if (!d) return 0;
    SysVarValue v = d->scope == kComputed ? computed(*d) : stored(*d);
    return d->type == RTREAL ? v.r : v.i;
}
void GetVarPoint(const wchar_t* name, double p[3]) {
    p[0] = p[1] = p[2] = 0;
    const VarDef* d = find(Upper(name));
    if (!d) return;
    SysVarValue v = d->scope == kComputed ? computed(*d) : stored(*d);
    p[0] = v.p[0];
    p[1] = v.p[1];
    p[2] = v.p[2];
}
void GetDrawingVarPoint(const DocState& state, const wchar_t* name, double p[3]) {
    p[0] = p[1] = p[2] = 0;
    const VarDef* d = find(Upper(name));
    if (!d || d->type != RT3DPOINT || d->scope != kDrawing) return;
    const auto it = state.vars.find(d->name);
    const SysVarValue v = it == state.vars.end() ? defaultOf(*d) : it->second;
    p[0] = v.p[0];
    p[1] = v.p[1];
    p[2] = v.p[2];
}
void ResetSessionVars() {
    sessionVars().clear();
}

} // namespace ed::detail

int acedGetVar(const wchar_t* sym, resbuf* result) {
    if (!sym || !result) return RTERROR;
    const VarDef* d = find(ed::detail::Upper(sym));
    if (!d) return RTERROR;
    SysVarValue v = d->scope == kComputed ? computed(*d) : stored(*d);
    result->rbnext = nullptr;
    result->restype = d->type;
    switch (d->type) {
    case RTSHORT:
        result->resval.rint = static_cast<short>(v.i);
        break;
    case RTLONG:
        result->resval.rlong = v.i;
        break;
    case RTREAL:
        result->resval.rreal = v.r;
        break;
    case RTSTR:
        result->resval.rstring = acutNewString(v.s.c_str());
        break;
    default:
        result->resval.rpoint[0] = v.p[0];
        result->resval.rpoint[1] = v.p[1];
        result->resval.rpoint[2] = d->type == RTPOINT ? 0 : v.p[2];
    }
    return RTNORM;
}

namespace {
int setVarNow(const wchar_t* sym, const resbuf* val);
}

int acedSetVar(const wchar_t* sym, const resbuf* val) {
    const int rc = setVarNow(sym, val);
    if (rc == RTNORM)
        ed::detail::NotifyEditor(
            [](AcEditorReactor* r, const wchar_t* name) { r->sysVarChanged(name, true); }, sym);
    return rc;
}

namespace {
int setVarNow(const wchar_t* sym, const resbuf* val) {
    if (!sym || !val) return RTERROR;
    std::wstring name = ed::detail::Upper(sym);
    const VarDef* d = find(name);
    if (!d || d->readOnly) return RTERROR;
    // Numbers convert between the integer and real forms; text and points
    // must come as such.
    double number = 0;
    bool isNumber = true;
    switch (val->restype) {
    case RTSHORT:
        number = val->resval.rint;
        break;
    case RTLONG:
        number = val->resval.rlong;
        break;
    case RTREAL:
    case RTANG:
    case RTORINT:
        number = val->resval.rreal;
        break;
    default:
        isNumber = false;
    }
    if (d->type == RTSHORT || d->type == RTREAL) {
        if (!isNumber) return RTERROR;
        if (d->type == RTSHORT && (number != std::floor(number) || number < -32768 || number > 32767))
            return RTERROR;
        if (number < d->lo || number > d->hi) return RTERROR;
    } else if (d->type == RTSTR) {
        if (val->restype != RTSTR || !val->resval.rstring) return RTERROR;
    } else if (val->restype != RTPOINT && val->restype != RT3DPOINT) {
        return RTERROR;
    }
    if (d->scope == kComputed) {
        DocState* s = ed::detail::CurrentState();
        AcDbDatabase* db = s ? s->db.get() : nullptr;
        if (!db) return RTERROR;
        if (name == L"CLAYER" || name == L"TEXTSTYLE") {
            AcDbObjectId id;
            Acad::ErrorStatus es;
            if (name == L"CLAYER") {
                AcDbLayerTable* t = nullptr;
                if (db->getLayerTable(t, AcDb::kForRead) != Acad::eOk) return RTERROR;
                es = t->getAt(val->resval.rstring, id);
                t->close();
                if (es != Acad::eOk) return RTERROR;
                AcDbLayerTableRecord* rec = nullptr;
                if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
                bool frozen = rec->isFrozen();
                rec->close();
                if (frozen) return RTERROR;
                return db->setClayer(id) == Acad::eOk ? RTNORM : RTERROR;
            }
            AcDbTextStyleTable* t = nullptr;
            if (db->getTextStyleTable(t, AcDb::kForRead) != Acad::eOk) return RTERROR;
            es = t->getAt(val->resval.rstring, id);
            t->close();
            if (es != Acad::eOk) return RTERROR;
            return db->setTextstyle(id) == Acad::eOk ? RTNORM : RTERROR;
        }
        // The current space: TILEMODE 1 is model space, 0 the layout last
        // made current; CTAB names the layout ("Model" included).
        AcDbLayoutManager* layouts = acdbLayoutManager();
        if (name == L"TILEMODE") {
            const Acad::ErrorStatus es =
                number != 0 ? db->setCurrentSpaceId(db->modelSpaceId())
                            : layouts->setCurrentLayout(layouts->findActiveLayout(false, db).GetString(), db);
            return es == Acad::eOk ? RTNORM : RTERROR;
        }
        if (name == L"CTAB") return layouts->setCurrentLayout(val->resval.rstring, db) == Acad::eOk ? RTNORM : RTERROR;
        return RTERROR;
    }
    SysVarValue& v = stored(*d);
    switch (d->type) {
    case RTSHORT:
        v.i = static_cast<int>(number);
        v.r = number;
        break;
    case RTREAL:
        v.r = number;
        v.i = static_cast<int>(number);
        break;
    case RTSTR:
        v.s = val->resval.rstring;
        break;
    default:
        v.p[0] = val->resval.rpoint[0];
        v.p[1] = val->resval.rpoint[1];
        v.p[2] = d->type == RTPOINT || val->restype == RTPOINT ? 0 : val->resval.rpoint[2];
    }
    return RTNORM;
}
} // namespace
