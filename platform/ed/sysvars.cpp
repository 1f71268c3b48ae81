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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <map>

namespace {

using ed::detail::DocState;
using ed::detail::SysVarValue;

// Where a variable lives: the session (kSession); the open drawing, but not
// its file (kDrawing); the drawing's header (kHeader: saved with the
// drawing, read back as it opens, and a change for undo as its other data
// are; a database's own variable is read and set through it, any other
// through its header variables by name); or worked out when asked
// (kComputed).
enum Scope { kSession, kDrawing, kHeader, kComputed };

// One row of the variable table. The type decides which member of a SysVarValue carries the value,
// and the scope decides where valueOf and keep look for it. lo and hi concern numbers alone and
// both belong to the range; a row that leaves them out sets no practical limit, though fits still
// holds an RTSHORT to 16 bits. MILLISECS is RTLONG, beside the types listed below.
struct VarDef {
    const wchar_t* name;
    short type; // RTSHORT, RTREAL, RTSTR, RT3DPOINT, RTPOINT
    Scope scope;
    // Checked by setVarNow alone: SetVarNumber and SetVarPoint do not look at it, so the host can
    // still move values such as VIEWSIZE.
    bool readOnly;
    // Gives both number forms of the default, see defaultOf.
    double num;          // default number
    const wchar_t* text; // default text
    double lo = -1e300, hi = 1e300;
};

// The host's variables: name, type, where it lives, read-only, default, range.
const VarDef kVars[] = {
    {L"ACADVER", RTSTR, kSession, true, 0, L"17.0"},
    {L"ANGBASE", RTREAL, kHeader, false, 0, nullptr},
    {L"ANGDIR", RTSHORT, kHeader, false, 0, nullptr, 0, 1},
    {L"APERTURE", RTSHORT, kSession, false, 10, nullptr, 1, 50},
    {L"ATTDIA", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"ATTREQ", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"AUNITS", RTSHORT, kHeader, false, 0, nullptr, 0, 4},
    {L"AUPREC", RTSHORT, kHeader, false, 0, nullptr, 0, 8},
    {L"BACKZ", RTREAL, kDrawing, true, 0, nullptr},
    {L"BLIPMODE", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"CDATE", RTREAL, kComputed, true, 0, nullptr},
    {L"CECOLOR", RTSTR, kHeader, false, 0, L"BYLAYER"},
    {L"CELTSCALE", RTREAL, kHeader, false, 1, nullptr, ge::kZeroLength},
    {L"CELTYPE", RTSTR, kHeader, false, 0, L"BYLAYER"},
    {L"CELWEIGHT", RTSHORT, kHeader, false, -1, nullptr, -3, 211},
    {L"CLAYER", RTSTR, kComputed, false, 0, L"0"},
    {L"CMDACTIVE", RTSHORT, kComputed, true, 0, nullptr},
    {L"CMDDIA", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"CMDECHO", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"CMDNAMES", RTSTR, kComputed, true, 0, L""},
    {L"CTAB", RTSTR, kComputed, false, 0, L"Model"},
    {L"CPROFILE", RTSTR, kSession, true, 0, L"<<Unnamed Profile>>"},
    {L"CVPORT", RTSHORT, kDrawing, false, 2, nullptr, 1, 32767},
    {L"DATE", RTREAL, kComputed, true, 0, nullptr},
    {L"DIMADEC", RTSHORT, kHeader, false, 0, nullptr, -1, 8},
    {L"DIMASZ", RTREAL, kHeader, false, 2.5, nullptr, 0},
    {L"DIMBLK", RTSTR, kHeader, false, 0, L""},
    {L"DIMCLRD", RTSHORT, kHeader, false, 0, nullptr, 0, 256},
    {L"DIMCLRE", RTSHORT, kHeader, false, 0, nullptr, 0, 256},
    {L"DIMCLRT", RTSHORT, kHeader, false, 0, nullptr, 0, 256},
    {L"DIMDEC", RTSHORT, kHeader, false, 2, nullptr, 0, 8},
    {L"DIMEXE", RTREAL, kHeader, false, 1.25, nullptr, 0},
    {L"DIMEXO", RTREAL, kHeader, false, 0.625, nullptr, 0},
    {L"DIMGAP", RTREAL, kHeader, false, 0.625, nullptr},
    {L"DIMLFAC", RTREAL, kHeader, false, 1, nullptr},
    {L"DIMSCALE", RTREAL, kHeader, false, 1, nullptr, 0},
    {L"DIMSTYLE", RTSTR, kHeader, true, 0, L"Standard"},
    {L"DIMTAD", RTSHORT, kHeader, false, 0, nullptr, 0, 4},
    {L"DIMTIH", RTSHORT, kHeader, false, 0, nullptr, 0, 1},
    {L"DIMTOH", RTSHORT, kHeader, false, 0, nullptr, 0, 1},
    {L"DIMTXSTY", RTSTR, kHeader, false, 0, L"Standard"},
    {L"DIMTXT", RTREAL, kHeader, false, 2.5, nullptr, ge::kZeroLength},
    {L"DIMZIN", RTSHORT, kHeader, false, 8, nullptr, 0, 15},
    {L"DRAGMODE", RTSHORT, kHeader, false, 2, nullptr, 0, 2},
    {L"DWGCODEPAGE", RTSTR, kDrawing, true, 0, L"ANSI_936"},
    {L"DWGNAME", RTSTR, kComputed, true, 0, L""},
    {L"DWGPREFIX", RTSTR, kComputed, true, 0, L""},
    {L"DWGTITLED", RTSHORT, kComputed, true, 0, nullptr},
    {L"EDGEMODE", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"ELEVATION", RTREAL, kHeader, false, 0, nullptr},
    {L"ERRNO", RTSHORT, kSession, false, 0, nullptr},
    {L"EXPERT", RTSHORT, kSession, false, 0, nullptr, 0, 5},
    {L"EXTMAX", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"EXTMIN", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"FILEDIA", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"FILLETRAD", RTREAL, kHeader, false, 0, nullptr, 0},
    {L"FRONTZ", RTREAL, kDrawing, true, 0, nullptr},
    {L"GRIDMODE", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"HIGHLIGHT", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"INSBASE", RT3DPOINT, kHeader, false, 0, nullptr},
    {L"LASTPOINT", RT3DPOINT, kDrawing, false, 0, nullptr},
    {L"LENSLENGTH", RTREAL, kDrawing, true, 50, nullptr},
    {L"LIMMAX", RTPOINT, kHeader, false, 0, nullptr},
    {L"LIMMIN", RTPOINT, kHeader, false, 0, nullptr},
    {L"LTSCALE", RTREAL, kHeader, false, 1, nullptr, ge::kZeroLength},
    {L"LUNITS", RTSHORT, kHeader, false, 2, nullptr, 1, 5},
    {L"LUPREC", RTSHORT, kHeader, false, 4, nullptr, 0, 8},
    {L"MENUECHO", RTSHORT, kSession, false, 0, nullptr, 0, 15},
    {L"MILLISECS", RTLONG, kComputed, true, 0, nullptr},
    {L"MIRRTEXT", RTSHORT, kHeader, false, 0, nullptr, 0, 1},
    {L"MODEMACRO", RTSTR, kSession, false, 0, L""},
    {L"NOMUTT", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"OFFSETDIST", RTREAL, kSession, false, -1, nullptr}, // negative: through a point
    {L"ORTHOMODE", RTSHORT, kHeader, false, 0, nullptr, 0, 1},
    {L"OSMODE", RTSHORT, kSession, false, 4133, nullptr, 0, 32767},
    {L"PDMODE", RTSHORT, kHeader, false, 0, nullptr},
    {L"PDSIZE", RTREAL, kHeader, false, 0, nullptr},
    {L"PICKBOX", RTSHORT, kSession, false, 3, nullptr, 0, 50},
    {L"PICKFIRST", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"PICKSTYLE", RTSHORT, kDrawing, false, 1, nullptr, 0, 3},
    {L"PLINEWID", RTREAL, kHeader, false, 0, nullptr, 0},
    {L"REGENMODE", RTSHORT, kHeader, false, 1, nullptr, 0, 1},
    {L"ROAMABLEROOTPREFIX", RTSTR, kSession, true, 0, L""},
    {L"SCREENSIZE", RTPOINT, kComputed, true, 0, nullptr},
    {L"SNAPANG", RTREAL, kDrawing, false, 0, nullptr},
    {L"SNAPMODE", RTSHORT, kDrawing, false, 0, nullptr, 0, 1},
    {L"SORTENTS", RTSHORT, kHeader, false, 127, nullptr, 0, 127},
    {L"STARTUP", RTSHORT, kSession, false, 0, nullptr, 0, 1},
    {L"SYSCODEPAGE", RTSTR, kSession, true, 0, L"ANSI_936"},
    {L"TARGET", RT3DPOINT, kDrawing, true, 0, nullptr},
    {L"TEMPPREFIX", RTSTR, kComputed, true, 0, L""},
    {L"TEXTSIZE", RTREAL, kHeader, false, 2.5, nullptr, ge::kZeroLength},
    {L"TEXTSTYLE", RTSTR, kComputed, false, 0, L"Standard"},
    {L"THICKNESS", RTREAL, kHeader, false, 0, nullptr},
    {L"TILEMODE", RTSHORT, kComputed, false, 1, nullptr, 0, 1},
    {L"TRIMMODE", RTSHORT, kSession, false, 1, nullptr, 0, 1},
    {L"UCSORG", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"UCSXDIR", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"UCSYDIR", RT3DPOINT, kComputed, true, 0, nullptr},
    {L"UNDOCTL", RTSHORT, kComputed, true, 0, nullptr},
    {L"UNDOMARKS", RTSHORT, kComputed, true, 0, nullptr},
    {L"USERI1", RTSHORT, kHeader, false, 0, nullptr},
    {L"USERI2", RTSHORT, kHeader, false, 0, nullptr},
    {L"USERI3", RTSHORT, kHeader, false, 0, nullptr},
    {L"USERI4", RTSHORT, kHeader, false, 0, nullptr},
    {L"USERI5", RTSHORT, kHeader, false, 0, nullptr},
    {L"USERR1", RTREAL, kHeader, false, 0, nullptr},
    {L"USERR2", RTREAL, kHeader, false, 0, nullptr},
    {L"USERR3", RTREAL, kHeader, false, 0, nullptr},
    {L"USERR4", RTREAL, kHeader, false, 0, nullptr},
    {L"USERR5", RTREAL, kHeader, false, 0, nullptr},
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

// A plain search by exact match, so the name must come in upper case already; null for an unknown
// one. The row is static data and the pointer stays good for the whole run.
const VarDef* find(const std::wstring& upper) {
    for (const auto& v : kVars)
        if (upper == v.name) return &v;
    return nullptr;
}

// Built on first use and shared by all callers. Besides the kSession variables it takes the
// drawing's and the header's ones while there is no current document, see stored.
std::map<std::wstring, SysVarValue>& sessionVars() {
    static std::map<std::wstring, SysVarValue> m;
    return m;
}

// Fills both number forms from the single default, so either can be read whatever the type: DIMASZ
// gives r = 2.5 and i = 2. Points whose default does not fit one number are set by name below.
SysVarValue defaultOf(const VarDef& d) {
    SysVarValue v;
    v.type = d.type;
    v.r = d.num;
    v.i = static_cast<int>(d.num);
    if (d.text) v.s = d.text;
    std::wstring n = d.name;
    if (n == L"VIEWDIR") v.p[2] = 1;
    if (n == L"VIEWCTR") {
        // The y of 148.5 is half the default VIEWSIZE of 297, and x is half the width that this
        // height has at the screen's proportions. A new default for VIEWSIZE has to be carried
        // over to both.
        v.p[0] = d.num + 297 * kScreenW / kScreenH / 2; // the default view's centre
        v.p[1] = 148.5;
    }
    // Shows only while there is no drawing: with one, headerValue overwrites the point with the
    // database's own limits.
    if (n == L"LIMMAX") {
        v.p[0] = 420;
        v.p[1] = 297;
    }
    return v;
}

// Finds the variable's slot, filling it with the default on first use, so the caller gets a
// reference it can read or assign through. Drawing and header variables go to the current
// document's map and so differ between documents; without a document they fall back to the
// session's map. A reference into the session's map dies when ResetSessionVars clears it.
SysVarValue& stored(const VarDef& d) {
    std::map<std::wstring, SysVarValue>* map = &sessionVars();
    if (d.scope == kDrawing || d.scope == kHeader) {
        if (DocState* s = ed::detail::CurrentState()) map = &s->vars;
    }
    auto it = map->find(d.name);
    if (it == map->end()) it = map->emplace(d.name, defaultOf(d)).first;
    return it->second;
}

// Opens the record for read just long enough to copy its name. An id that cannot be opened gives
// an empty string, which the callers have to expect.
std::wstring symbolName(AcDbObjectId id) {
    AcDbSymbolTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* name = nullptr;
    rec->getName(name);
    // Copied while the record is still open, so that nothing depends on the record's own text
    // after close.
    std::wstring n = name ? name : L"";
    rec->close();
    return n;
}

// The value of a computed variable.
SysVarValue computed(const VarDef& d) {
    // Starting from the default means that a branch which needs a drawing can simply be skipped
    // without one: CLAYER then reads "0" and CTAB "Model".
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
            // Each field is shifted to its own decimal places: at 14:05:09.250 the part after the
            // point is .140509250.
            v.r = t.wYear * 10000.0 + t.wMonth * 100.0 + t.wDay + t.wHour / 1e2 + t.wMinute / 1e4 +
                  t.wSecond / 1e6 + t.wMilliseconds / 1e9;
        } else {
            // The year is counted from March, so that a leap day falls at its very end. a is 1 for
            // January and February, which move to the year before, and 0 for the rest; m runs from
            // 0 for March to 11 for February.
            long a = (14 - t.wMonth) / 12, y = t.wYear + 4800 - a, m = t.wMonth + 12 * a - 3;
            // The integer divisions are meant to cut. (153 * m + 2) / 5 is the number of days
            // before month m: 0 for March, 31 for April, 61 for May. The year terms add leap days
            // by the Gregorian rule, and 32045 moves the count to the Julian day's zero.
            long jdn = t.wDay + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
            // The fraction runs from local midnight, not from noon as in astronomy: 12:00 gives
            // .5.
            v.r = static_cast<double>(jdn) +
                  (t.wHour * 3600000.0 + t.wMinute * 60000.0 + t.wSecond * 1000.0 + t.wMilliseconds) / 86400000.0;
        }
    } else if (n == L"MILLISECS") {
        // Clearing the top bit keeps the count from turning negative in an int; the value starts
        // again from 0 after about 24.9 days.
        v.i = static_cast<int>(GetTickCount() & 0x7FFFFFFF);
    } else if (n == L"TEMPPREFIX") {
        wchar_t buf[1024];
        DWORD len = GetTempPath(1024, buf);
        // GetTempPath answers 0 on failure and the size it needs when the buffer is too small; in
        // both cases buf holds no usable path.
        v.s = len > 0 && len < 1024 ? std::wstring(buf, len) : L"";
    } else if (n == L"CMDACTIVE") {
        // Bit 1 is set while the command list is not empty and bit 2 once it holds more than one,
        // so two entries give 3.
        v.i = s && !s->commands.empty() ? 1 : 0;
        if (s && s->commands.size() > 1) v.i |= 2;
    } else if (n == L"CMDNAMES") {
        // The names are joined by apostrophes in list order: LINE and ZOOM give LINE'ZOOM.
        v.s.clear();
        if (s)
            for (size_t i = 0; i < s->commands.size(); ++i)
                v.s += (i ? L"'" : L"") + s->commands[i];
    } else if (n == L"CLAYER" && db) {
        // A layer record that cannot be opened gives an empty name here, not the default "0".
        v.s = symbolName(db->clayer());
    } else if (n == L"TEXTSTYLE" && db) {
        v.s = symbolName(db->textstyle());
    } else if (n == L"TILEMODE" && db) {
        v.i = db->tilemode() ? 1 : 0;
        v.r = v.i;
    } else if (n == L"CTAB" && db) {
        // The true lets the Model tab be the answer; setVarNow passes false where it wants a paper
        // layout.
        v.s = acdbLayoutManager()->findActiveLayout(true, db).GetString();
    } else if (n == L"DWGNAME" && s) {
        v.s = s->title;
    } else if (n == L"DWGPREFIX" && s) {
        // Either kind of slash counts, and the cut comes after it, so the prefix keeps its
        // separator: C:\jobs\a.dwg gives C:\jobs\. A name without a slash, or an empty one, gives
        // an empty prefix.
        size_t slash = s->fileName.find_last_of(L"\\/");
        v.s = slash == std::wstring::npos ? L"" : s->fileName.substr(0, slash + 1);
    } else if (n == L"DWGTITLED") {
        v.i = s && !s->fileName.empty() ? 1 : 0;
    } else if ((n == L"UCSORG" || n == L"UCSXDIR" || n == L"UCSYDIR") && db) {
        AcGePoint3d o = db->ucsorg();
        // For UCSORG this fetches the y axis, which then goes unused, as p already holds the
        // origin.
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
        // The | binds tighter than the ?:, so recording gives 5 and no recording 0; an open group
        // below makes it 13.
        v.i = db && db->undoRecording() ? 1 | 4 : 0;
        if (v.i && s && !s->undoGroups.empty()) v.i |= 8; // a group is open
    } else if (n == L"SCREENSIZE") {
        v.p[0] = kScreenW;
        v.p[1] = kScreenH;
    } else if (n == L"VSMIN" || n == L"VSMAX" || n == L"EXTMIN" || n == L"EXTMAX") {
        // With a drawing the extents come from its database and are returned at once. Without one
        // they fall through to the corners of the view, which is why the sign below also tests for
        // EXTMIN.
        if ((n == L"EXTMIN" || n == L"EXTMAX") && db) {
            AcGePoint3d p = n == L"EXTMIN" ? db->extmin() : db->extmax();
            v.p[0] = p.x;
            v.p[1] = p.y;
            v.p[2] = p.z;
            return v;
        }
        // Both names are rows of kVars, so find cannot give null here; renaming or dropping either
        // row would break the dereferences below.
        const VarDef* ctr = find(L"VIEWCTR");
        const VarDef* size = find(L"VIEWSIZE");
        SysVarValue c = stored(*ctr), h = stored(*size);
        // VIEWSIZE is the height of the view, and its width follows from the screen's proportions.
        // With the defaults halfH is 148.5 around a centre y of 148.5, so VSMIN has y = 0 and
        // VSMAX y = 297.
        double halfH = h.r / 2, halfW = h.r * kScreenW / kScreenH / 2;
        double sign = n == L"VSMIN" || n == L"EXTMIN" ? -1 : 1;
        v.p[0] = c.p[0] + sign * halfW;
        v.p[1] = c.p[1] + sign * halfH;
    }
    return v;
}

// ---------------------------------------------------------------------------
// Variables kept in the drawing's header

// The drawing whose header keeps the current document's variables (none
// without a document: the session keeps them then).
AcDbDatabase* headerDrawing() {
    DocState* s = ed::detail::CurrentState();
    return s ? s->db.get() : nullptr;
}

// Keeps the two number forms in step, so a reader can take the one its type calls for. Reals
// without a range, such as USERR1, can lie far outside an int, where a plain cast would be
// undefined.
void setNumber(SysVarValue& v, double x) {
    v.r = x;
    v.i = platform::SaturatingCast<int>(x);
}

void setPoint(SysVarValue& v, double x, double y, double z) {
    v.p[0] = x;
    v.p[1] = y;
    v.p[2] = z;
}

bool done(Acad::ErrorStatus es) {
    return es == Acad::eOk;
}

// CECOLOR as the host shows it: BYLAYER, BYBLOCK, the colour's index or
// RGB:r,g,b.
std::wstring colorText(const AcCmColor& c) {
    // These two are asked first, since they have colour indices as well (256 and 0 in colorOfText)
    // and would otherwise come out as numbers.
    if (c.isByLayer()) return L"BYLAYER";
    if (c.isByBlock()) return L"BYBLOCK";
    if (c.isByColor())
        return L"RGB:" + std::to_wstring(c.red()) + L"," + std::to_wstring(c.green()) + L"," +
               std::to_wstring(c.blue());
    return std::to_wstring(c.colorIndex());
}

// A whole number of the text from `at` up to `stop` (the text's end when 0),
// within lo..hi; `at` is left past it.
bool wholeNumberIn(const wchar_t*& at, wchar_t stop, long lo, long hi, long& out) {
    // wcstol by itself would skip blanks and accept a sign, so the first character is tested here:
    // " 5" and "+5" are both refused.
    if (*at < L'0' || *at > L'9') return false;
    wchar_t* end = nullptr;
    out = std::wcstol(at, &end, 10);
    // A number too long for a long comes back from wcstol at the limit of the type and fails the
    // range. out has been written by now even when the answer is false, so it counts only after
    // true.
    if (end == nullptr || *end != stop || out < lo || out > hi) return false;
    // Steps over the separator, so that the next call begins on a digit: in 12,34,56 the first
    // call leaves at on the 3. With stop 0 it stays on the closing null.
    at = stop ? end + 1 : end;
    return true;
}

// A colour as CECOLOR takes it: BYLAYER, BYBLOCK, a standard colour's name,
// an index 0..256 or RGB:r,g,b.
bool colorOfText(const std::wstring& text, AcCmColor& out) {
    // One conversion up front lets the names and the RGB: prefix match in any case.
    const std::wstring u = ed::detail::Upper(text);
    static const struct {
        const wchar_t* name;
        Adesk::UInt16 index;
    } kNamed[] = {{L"BYLAYER", 256}, {L"BYBLOCK", 0}, {L"RED", 1},     {L"YELLOW", 2}, {L"GREEN", 3},
                  {L"CYAN", 4},      {L"BLUE", 5},    {L"MAGENTA", 6}, {L"WHITE", 7}};
    for (const auto& n : kNamed)
        if (u == n.name) return done(out.setColorIndex(n.index));
    const wchar_t* at = u.c_str();
    long part[3] = {0, 0, 0};
    if (u.rfind(L"RGB:", 0) == 0) {
        // Skips the four characters of the prefix. The first two parts must end at a comma and the
        // third at the end of the text, so RGB:10,20,30 passes while RGB:10,20 and RGB:10,20,30,40
        // fail. The colour is set only after all three parts have been read.
        at += 4;
        if (!wholeNumberIn(at, L',', 0, 255, part[0]) || !wholeNumberIn(at, L',', 0, 255, part[1]) ||
            !wholeNumberIn(at, 0, 0, 255, part[2]))
            return false;
        return done(out.setRGB(static_cast<Adesk::UInt8>(part[0]), static_cast<Adesk::UInt8>(part[1]),
                               static_cast<Adesk::UInt8>(part[2])));
    }
    // The numbers 0 and 256 are accepted too and set the same indices as BYBLOCK and BYLAYER.
    return wholeNumberIn(at, 0, 0, 256, part[0]) &&
           done(out.setColorIndex(static_cast<Adesk::UInt16>(part[0])));
}

// CELTYPE as the host shows it: BYLAYER, BYBLOCK or the linetype's name.
std::wstring linetypeText(const AcDbDatabase& db) {
    const AcDbObjectId id = db.celtype();
    if (id == db.byBlockLinetype()) return L"BYBLOCK";
    // By layer leaves the name empty on purpose, so that it shares the fallback below with a
    // linetype whose record cannot be opened.
    const std::wstring name = id == db.byLayerLinetype() ? L"" : symbolName(id);
    return name.empty() ? L"BYLAYER" : name;
}

// A linetype of the drawing made current by name: false when it is not
// loaded.
bool setLinetypeNamed(AcDbDatabase& db, const std::wstring& name) {
    AcDbLinetypeTable* t = nullptr;
    if (db.getLinetypeTable(t, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId id;
    const Acad::ErrorStatus es = t->getAt(name.c_str(), id);
    // Closed before the status is looked at, so a name that is not found does not leave the table
    // open.
    t->close();
    // id means something only when getAt succeeded; the && keeps setCeltype from running
    // otherwise.
    return done(es) && done(db.setCeltype(id));
}

// The lineweights CELWEIGHT takes: by default, by block, by layer, or one
// of the standard weights in hundredths of a millimetre.
bool isLineWeight(int w) {
    // The range of CELWEIGHT in kVars lets through every whole number from -3 to 211, so this list
    // has the last word: 25 is taken, 26 is not.
    static const int kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                   50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    return std::find(std::begin(kWeights), std::end(kWeights), w) != std::end(kWeights);
}

// A variable the database keeps as its own: read into a value of the
// variable's kind, and set from one (no setter: read-only). The values
// come checked against the variable's kind and range.
struct HeaderField {
    const wchar_t* name;
    // Receives a value already filled by defaultOf and may leave it alone when the database has
    // nothing to give, as the one for DIMSTYLE does.
    void (*get)(AcDbDatabase& db, SysVarValue& v);
    // False when the database refuses the value; setHeaderValue and keep pass that up, and
    // acedSetVar answers RTERROR.
    bool (*set)(AcDbDatabase& db, const SysVarValue& v);
};

using Db = AcDbDatabase;
using Value = SysVarValue;
using Int16 = Adesk::Int16;

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// HeaderField. A name must match its kVars row exactly, or fieldOf misses it. Each getter has to
// fill the member that the variable's type is read from: both number forms by setNumber, the text
// s, or the point by setPoint.
const HeaderField kFields[] = {
    {L"ANGBASE", [](Db& db, Value& v) { setNumber(v, db.angbase()); },
     [](Db& db, const Value& v) { return done(db.setAngbase(v.r)); }},
    {L"ANGDIR", [](Db& db, Value& v) { setNumber(v, db.angdir() ? 1 : 0); },
     [](Db& db, const Value& v) { return done(db.setAngdir(v.i != 0)); }},
    {L"AUNITS", [](Db& db, Value& v) { setNumber(v, db.aunits()); },
     [](Db& db, const Value& v) { return done(db.setAunits(static_cast<Int16>(v.i))); }},
    {L"AUPREC", [](Db& db, Value& v) { setNumber(v, db.auprec()); },
     [](Db& db, const Value& v) { return done(db.setAuprec(static_cast<Int16>(v.i))); }},
    {L"CECOLOR", [](Db& db, Value& v) { v.s = colorText(db.cecolor()); },
     [](Db& db, const Value& v) {
         AcCmColor c;
         // The text is turned into a colour before the database is touched, so text that is no
         // colour leaves CECOLOR unchanged.
         return colorOfText(v.s, c) && done(db.setCecolor(c));
     }},
    {L"CELTSCALE", [](Db& db, Value& v) { setNumber(v, db.celtscale()); },
     [](Db& db, const Value& v) { return done(db.setCeltscale(v.r)); }},
    {L"CELTYPE", [](Db& db, Value& v) { v.s = linetypeText(db); },
     [](Db& db, const Value& v) { return setLinetypeNamed(db, v.s); }},
    {L"CELWEIGHT", [](Db& db, Value& v) { setNumber(v, db.celweight()); },
     [](Db& db, const Value& v) {
         // The list is checked ahead of the cast, so only a listed weight is handed to the
         // database.
         return isLineWeight(v.i) && done(db.setCelweight(static_cast<AcDb::LineWeight>(v.i)));
     }},
    {L"DIMSCALE", [](Db& db, Value& v) { setNumber(v, db.dimscale()); },
     [](Db& db, const Value& v) { return done(db.setDimscale(v.r)); }},
    {L"DIMSTYLE",
     [](Db& db, Value& v) {
         const std::wstring name = symbolName(db.dimstyle());
         // An empty name means that the style could not be read; the default, Standard, then stays
         // in v.
         if (!name.empty()) v.s = name;
     },
     nullptr},
    {L"ELEVATION", [](Db& db, Value& v) { setNumber(v, db.elevation()); },
     [](Db& db, const Value& v) { return done(db.setElevation(v.r)); }},
    {L"INSBASE",
     [](Db& db, Value& v) {
         const AcGePoint3d p = db.insbase();
         setPoint(v, p.x, p.y, p.z);
     },
     [](Db& db, const Value& v) { return done(db.setInsbase(AcGePoint3d(v.p[0], v.p[1], v.p[2]))); }},
    {L"LIMMAX",
     [](Db& db, Value& v) {
         const AcGePoint2d p = db.limmax();
         // The limits are plane points, so z is filled with 0.
         setPoint(v, p.x, p.y, 0);
     },
     [](Db& db, const Value& v) { return done(db.setLimmax(AcGePoint2d(v.p[0], v.p[1]))); }},
    {L"LIMMIN",
     [](Db& db, Value& v) {
         const AcGePoint2d p = db.limmin();
         setPoint(v, p.x, p.y, 0);
     },
     [](Db& db, const Value& v) { return done(db.setLimmin(AcGePoint2d(v.p[0], v.p[1]))); }},
    {L"LTSCALE", [](Db& db, Value& v) { setNumber(v, db.ltscale()); },
     [](Db& db, const Value& v) { return done(db.setLtscale(v.r)); }},
    {L"LUNITS", [](Db& db, Value& v) { setNumber(v, db.lunits()); },
     [](Db& db, const Value& v) { return done(db.setLunits(static_cast<Int16>(v.i))); }},
    {L"LUPREC", [](Db& db, Value& v) { setNumber(v, db.luprec()); },
     [](Db& db, const Value& v) { return done(db.setLuprec(static_cast<Int16>(v.i))); }},
    {L"ORTHOMODE", [](Db& db, Value& v) { setNumber(v, db.orthomode() ? 1 : 0); },
     [](Db& db, const Value& v) { return done(db.setOrthomode(v.i != 0)); }},
    {L"PDMODE", [](Db& db, Value& v) { setNumber(v, db.pdmode()); },
     [](Db& db, const Value& v) { return done(db.setPdmode(static_cast<Int16>(v.i))); }},
    {L"PDSIZE", [](Db& db, Value& v) { setNumber(v, db.pdsize()); },
     [](Db& db, const Value& v) { return done(db.setPdsize(v.r)); }},
    {L"PLINEWID", [](Db& db, Value& v) { setNumber(v, db.plinewid()); },
     [](Db& db, const Value& v) { return done(db.setPlinewid(v.r)); }},
    {L"TEXTSIZE", [](Db& db, Value& v) { setNumber(v, db.textsize()); },
     [](Db& db, const Value& v) { return done(db.setTextsize(v.r)); }},
    {L"THICKNESS", [](Db& db, Value& v) { setNumber(v, db.thickness()); },
     [](Db& db, const Value& v) { return done(db.setThickness(v.r)); }},
};

// The header's other variables the host keeps, by the group code their
// value is filed with.
const struct HeaderCode {
    const wchar_t* name;
    // setHeaderValue derives the kind of value from this code: 40 is a real, 1 and 7 are text, 70
    // and 280 are integers. It has to agree with the variable's type in kVars, because the kind
    // decides which member of the value is sent.
    short code;
} kCodes[] = {
    {L"DIMADEC", 70},   {L"DIMASZ", 40},    {L"DIMBLK", 1},    {L"DIMCLRD", 70},   {L"DIMCLRE", 70},
    {L"DIMCLRT", 70},   {L"DIMDEC", 70},    {L"DIMEXE", 40},   {L"DIMEXO", 40},    {L"DIMGAP", 40},
    {L"DIMLFAC", 40},   {L"DIMTAD", 70},    {L"DIMTIH", 70},   {L"DIMTOH", 70},    {L"DIMTXSTY", 7},
    {L"DIMTXT", 40},    {L"DIMZIN", 70},    {L"DRAGMODE", 70}, {L"FILLETRAD", 40}, {L"MIRRTEXT", 70},
    {L"REGENMODE", 70}, {L"SORTENTS", 280}, {L"USERI1", 70},   {L"USERI2", 70},    {L"USERI3", 70},
    {L"USERI4", 70},    {L"USERI5", 70},    {L"USERR1", 40},   {L"USERR2", 40},    {L"USERR3", 40},
    {L"USERR4", 40},    {L"USERR5", 40},
};

// A row found here wins for both reading and setting; the header is asked by name only when this
// gives null.
const HeaderField* fieldOf(const VarDef& d) {
    for (const HeaderField& f : kFields)
        if (std::wcscmp(f.name, d.name) == 0) return &f;
    return nullptr;
}

// 0 stands for no code, and no row of kCodes uses it, so keptIn can test for it.
short codeOf(const VarDef& d) {
    for (const HeaderCode& c : kCodes)
        if (std::wcscmp(c.name, d.name) == 0) return c.code;
    return 0;
}

// Whether a number is a value of the variable: a whole number of 16 bits
// for an integer, within the variable's range.
bool fits(const VarDef& d, double number) {
    // LUNITS takes 2.0 but not 2.5, and USERI1, which has no range of its own, is refused 40000
    // here. NaN differs from its own floor and fails as well.
    if (d.type == RTSHORT && (number != std::floor(number) || number < -32768 || number > 32767))
        return false;
    // Both ends are allowed, so a lower bound of 0, as DIMSCALE has, accepts 0 itself. NaN for a
    // real fails here, since comparisons with it are false.
    return number >= d.lo && number <= d.hi;
}

// The value of a header variable: the database's own, or the one its
// header holds by the name; a header without it (or with a value of
// another kind) gives the default.
SysVarValue headerValue(AcDbDatabase& db, const VarDef& d) {
    SysVarValue v = defaultOf(d);
    if (const HeaderField* f = fieldOf(d)) {
        f->get(db, v);
        return v;
    }
    // The buffer is freed at the end of this function; a return added between the null test and
    // acutRelRb would leak it.
    resbuf* rb = db.headerVariable(d.name);
    if (rb == nullptr) return v;
    double number = 0;
    bool isNumber = true;
    // resval is a union, so the buffer's own group code, not the variable's type, has to say which
    // member can be read.
    switch (acdbGroupCodeToType(rb->restype)) {
    case AcDb::kDwgText:
        isNumber = false;
        // Text found for a numeric variable is passed over, and v keeps its default.
        if (d.type == RTSTR && rb->resval.rstring) v.s = rb->resval.rstring;
        break;
    case AcDb::kDwgReal:
        number = rb->resval.rreal;
        break;
    case AcDb::kDwgInt8:
    case AcDb::kDwgInt16:
        number = rb->resval.rint;
        break;
    case AcDb::kDwgInt32:
        number = rb->resval.rlong;
        break;
    default:
        isNumber = false;
    }
    // A number from the header passes the same test as one from acedSetVar: a DIMZIN of 99 is
    // outside 0..15, so the variable reads as its default of 8.
    if (isNumber && (d.type == RTSHORT || d.type == RTREAL) && fits(d, number)) setNumber(v, number);
    acutRelRb(rb);
    return v;
}

// Sets a header variable: false when the drawing refuses the value (a
// colour, linetype or lineweight it has not).
bool setHeaderValue(AcDbDatabase& db, const VarDef& d, const SysVarValue& v) {
    // The search ends here for a variable with a field of its own: a missing setter is a refusal
    // and does not lead on to the header by name.
    if (const HeaderField* f = fieldOf(d)) return f->set != nullptr && f->set(db, v);
    // Zeroed so that rbnext is null and the buffer is a chain of one.
    resbuf rb{};
    rb.restype = codeOf(d);
    switch (acdbGroupCodeToType(rb.restype)) {
    case AcDb::kDwgText:
        // The buffer only borrows the characters of v, which outlives the call; the cast is needed
        // because rstring is not const.
        rb.resval.rstring = const_cast<wchar_t*>(v.s.c_str());
        break;
    case AcDb::kDwgReal:
        rb.resval.rreal = v.r;
        break;
    default:
        // keptIn has already ruled out a code of 0, so the codes that arrive here are the integer
        // ones, 70 and 280.
        rb.resval.rint = static_cast<short>(v.i);
    }
    return done(db.setHeaderVariable(d.name, &rb));
}

// The drawing whose header keeps the variable, or none.
AcDbDatabase* keptIn(const VarDef& d) {
    // A kHeader row that is in neither kFields nor kCodes has no place in the database; the null
    // sends it to stored, and so to the document's map. A new header variable therefore needs an
    // entry in one of the two tables.
    if (d.scope != kHeader || (fieldOf(d) == nullptr && codeOf(d) == 0)) return nullptr;
    return headerDrawing();
}

// A variable's value wherever it lives.
SysVarValue valueOf(const VarDef& d) {
    // The result is a copy, and a change to it has no effect until it goes through keep. The order
    // matters: a header variable reaches stored only when keptIn finds no drawing for it.
    if (d.scope == kComputed) return computed(d);
    if (AcDbDatabase* db = keptIn(d)) return headerValue(*db, d);
    return stored(d);
}

// Keeps a value of a variable that is not computed: false when its drawing
// refuses it.
bool keep(const VarDef& d, const SysVarValue& v) {
    // Takes the same choice of place as valueOf, so that a value is read back from where it was
    // put. A computed variable must not come here: its value would be stored but never read, as
    // valueOf works it out afresh.
    if (AcDbDatabase* db = keptIn(d)) return setHeaderValue(*db, d, v);
    stored(d) = v;
    return true;
}

} // namespace

namespace ed::detail {

// Variables the host itself changes (read-only ones included).
void SetVarNumber(const wchar_t* name, double value) {
    // Reads the value, changes its number forms and writes it back, leaving the other members as
    // they were. The read-only, type and range tests and the notice to reactors belong to
    // acedSetVar and do not happen here, so the caller answers for the number. An unknown name
    // changes nothing.
    if (const VarDef* d = find(Upper(name))) {
        SysVarValue v = valueOf(*d);
        setNumber(v, value);
        keep(*d, v);
    }
}
// The counterpart of SetVarNumber for points, on the same terms; p must hold three numbers even
// for a 2D variable.
void SetVarPoint(const wchar_t* name, const double p[3]) {
    if (const VarDef* d = find(Upper(name))) {
        SysVarValue v = valueOf(*d);
        setPoint(v, p[0], p[1], p[2]);
        keep(*d, v);
    }
}
// An unknown name gives 0, which the caller cannot tell from a variable that is 0.
double GetVarNumber(const wchar_t* name) {
    const VarDef* d = find(Upper(name));
    if (!d) return 0;
    SysVarValue v = valueOf(*d);
    // Only a real is read from r; an integer variable answers with its integer form.
    return d->type == RTREAL ? v.r : v.i;
}
void GetVarPoint(const wchar_t* name, double p[3]) {
    // Cleared before the look-up, so an unknown name gives the origin and p is set on every path.
    p[0] = p[1] = p[2] = 0;
    const VarDef* d = find(Upper(name));
    if (!d) return;
    SysVarValue v = valueOf(*d);
    p[0] = v.p[0];
    p[1] = v.p[1];
    p[2] = v.p[2];
}
// Reads from the document it is given, which need not be the current one, and leaves that
// document's map as it is: where stored would add an entry, the default is made on the side. Only
// 3D points of scope kDrawing qualify, as the other scopes have their home elsewhere; for anything
// else p is 0, 0, 0.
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
// Each session variable returns to its default at its next reading, because stored refills a
// missing slot. The maps of the documents are not touched.
void ResetSessionVars() {
    sessionVars().clear();
}

} // namespace ed::detail

// Fills the caller's buffer as a chain of one, typed by the variable's row in kVars. On RTERROR,
// for a null argument or an unknown name, the buffer is left as it was.
int acedGetVar(const wchar_t* sym, resbuf* result) {
    if (!sym || !result) return RTERROR;
    const VarDef* d = find(ed::detail::Upper(sym));
    if (!d) return RTERROR;
    SysVarValue v = valueOf(*d);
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
        // A new copy, since v ends with this call; it belongs to the caller, who frees it.
        result->resval.rstring = acutNewString(v.s.c_str());
        break;
    default:
        result->resval.rpoint[0] = v.p[0];
        result->resval.rpoint[1] = v.p[1];
        // A 2D variable such as LIMMAX reports z = 0 whatever its value holds there.
        result->resval.rpoint[2] = d->type == RTPOINT ? 0 : v.p[2];
    }
    return RTNORM;
}

namespace {
// Declared ahead so that acedSetVar can wrap it: the function has many ways out, and the wrapper
// needs just one place to see whether it succeeded.
int setVarNow(const wchar_t* sym, const resbuf* val);
}

// Reactors hear of the change after the value is in place, so one that calls acedGetVar from
// sysVarChanged reads the new value. The name passed on is sym as the caller spelled it, not the
// upper-case form. A failed set is not announced.
int acedSetVar(const wchar_t* sym, const resbuf* val) {
    const int rc = setVarNow(sym, val);
    if (rc == RTNORM)
        ed::detail::NotifyEditor(
            [](AcEditorReactor* r, const wchar_t* name) { r->sysVarChanged(name, true); }, sym);
    return rc;
}

namespace {
// Makes its checks on name, read-only flag, kind and range before it changes anything, then goes
// by scope: a computed variable is set by acting on the drawing, any other through keep.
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
    // A whole real is good for an integer variable, so 1.0 sets ORTHOMODE and 0.5 does not.
    // MILLISECS, the one RTLONG, is read-only and has already been turned away, which leaves only
    // points for the last branch.
    if (d->type == RTSHORT || d->type == RTREAL) {
        if (!isNumber || !fits(*d, number)) return RTERROR;
    } else if (d->type == RTSTR) {
        if (val->restype != RTSTR || !val->resval.rstring) return RTERROR;
    } else if (val->restype != RTPOINT && val->restype != RT3DPOINT) {
        return RTERROR;
    }
    // The writable ones are CLAYER, TEXTSTYLE, TILEMODE and CTAB. All four are properties of a
    // drawing, so without one they can be read as defaults but not set.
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
                // rstring cannot be null here, as the type test above has refused that for text
                // variables.
                es = t->getAt(val->resval.rstring, id);
                // Closed before the status is tested, so an unknown layer name does not leave the
                // table open.
                t->close();
                if (es != Acad::eOk) return RTERROR;
                AcDbLayerTableRecord* rec = nullptr;
                if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
                // The flag is copied out so that the record can be closed before the decision; a
                // frozen layer cannot become the current one.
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
            // fits has limited the number to 0 or 1. The false given to findActiveLayout leaves
            // the Model tab out, so that 0 does lead to a paper layout.
            const Acad::ErrorStatus es =
                number != 0 ? db->setCurrentSpaceId(db->modelSpaceId())
                            : layouts->setCurrentLayout(layouts->findActiveLayout(false, db).GetString(), db);
            return es == Acad::eOk ? RTNORM : RTERROR;
        }
        if (name == L"CTAB") return layouts->setCurrentLayout(val->resval.rstring, db) == Acad::eOk ? RTNORM : RTERROR;
        // Reached only if a computed variable is made writable in kVars without getting a branch
        // of its own here.
        return RTERROR;
    }
    // Starts from the present value, so the members this type does not use are carried over when
    // keep writes the whole.
    SysVarValue v = valueOf(*d);
    switch (d->type) {
    case RTSHORT:
    case RTREAL:
        setNumber(v, number);
        break;
    case RTSTR:
        v.s = val->resval.rstring;
        break;
    default:
        // z is 0 for a 2D variable, and also when a 3D one is given a 2D point: INSBASE set from
        // an RTPOINT of 5, 7 becomes 5, 7, 0.
        setPoint(v, val->resval.rpoint[0], val->resval.rpoint[1],
                 d->type == RTPOINT || val->restype == RTPOINT ? 0 : val->resval.rpoint[2]);
    }
    // The value has passed the general checks by now, so a false here is the drawing's own
    // refusal, such as a CELTYPE that is not loaded or a CELWEIGHT of 26.
    return keep(*d, v) ? RTNORM : RTERROR;
}
} // namespace
