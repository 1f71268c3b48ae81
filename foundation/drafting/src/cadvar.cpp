// System variables, undo marks and the command line.
#include "drafting/cadvar.h"
#include "ge/getol.h"

#include "drafting/entcreate.h"
#include "drafting/ucs.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "win/window.h"

#include <cmath>
#include <memory>

namespace KV {

// The value travels as a 16-bit short, so it has to lie between -32768 and 32767.
int SetCADVar(const wchar_t* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    return acedSetVar(name, &rb);
}

// The type of the argument picks the overload and with it the type sent to the host. That is why
// SetNeutral writes 0.0 for angles and heights: a plain 0 would go out as a short.
int SetCADVar(const wchar_t* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return acedSetVar(name, &rb);
}

int SetCADVar(const wchar_t* name, const wchar_t* value) {
    // Null is sent as an empty string and long text is cut to 1023 characters. The local copy has
    // to live until acedSetVar returns, as the buffer only points to it.
    CString copy(value ? value : L"");
    if (copy.GetLength() > 1023) copy.Truncate(1023);
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<wchar_t*>(copy.GetString());
    return acedSetVar(name, &rb);
}

int SetCADVar(const wchar_t* name, const double point[3]) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = point[0];
    rb.resval.rpoint[1] = point[1];
    rb.resval.rpoint[2] = point[2];
    return acedSetVar(name, &rb);
}

int SetCADVar(const wchar_t* name, AcGePoint3d point) {
    double p[3] = {point.x, point.y, point.z};
    return SetCADVar(name, p);
}

namespace {
int GetVar(const wchar_t* name, resbuf& rb) {
    // Clearing the buffer first leaves no old type or string pointer behind for the callers, who
    // decide by restype what to read and free.
    rb = resbuf{};
    return acedGetVar(name, &rb);
}
} // namespace

// A real value loses its fraction on the way, so 2.9 arrives as 2.
int GetCADVar(const wchar_t* name, int& out) {
    resbuf rb;
    int rc = GetVar(name, rb);
    if (rc != RTNORM) return rc;
    if (rb.restype == RTSHORT)
        out = rb.resval.rint;
    else if (rb.restype == RTLONG)
        out = static_cast<short>(rb.resval.rlong);
    else if (rb.restype == RTREAL)
        out = static_cast<short>(rb.resval.rreal);
    else if (rb.restype == RTSTR) {
        // The host allocates the string and the receiver must free it, even when the type is of no
        // use here.
        delete[] rb.resval.rstring;
        return RTERROR;
    }
    return rc;
}

// Shorts and longs widen to double without loss. A string or a point gives RTERROR and leaves out
// unchanged.
int GetCADVar(const wchar_t* name, double& out) {
    resbuf rb;
    int rc = GetVar(name, rb);
    if (rc != RTNORM) return rc;
    if (rb.restype == RTREAL)
        out = rb.resval.rreal;
    else if (rb.restype == RTSHORT)
        out = rb.resval.rint;
    else if (rb.restype == RTLONG)
        out = rb.resval.rlong;
    else {
        if (rb.restype == RTSTR) delete[] rb.resval.rstring;
        return RTERROR;
    }
    return rc;
}

int GetCADVar(const wchar_t* name, CString& out) {
    resbuf rb;
    int rc = GetVar(name, rb);
    if (rc != RTNORM) return rc;
    if (rb.restype != RTSTR) return RTERROR;
    // The text is copied before the host's buffer is released in the next line.
    out = rb.resval.rstring ? rb.resval.rstring : L"";
    delete[] rb.resval.rstring;
    return rc;
}

int GetCADVar(const wchar_t* name, double (&out)[3]) {
    resbuf rb;
    int rc = GetVar(name, rb);
    if (rc != RTNORM) return rc;
    if (rb.restype != RT3DPOINT && rb.restype != RTPOINT) {
        if (rb.restype == RTSTR) delete[] rb.resval.rstring;
        return RTERROR;
    }
    out[0] = rb.resval.rpoint[0];
    out[1] = rb.resval.rpoint[1];
    // A 2D point carries no height of its own, so z is set to 0.
    out[2] = rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0;
    return rc;
}

int GetCADVar(const wchar_t* name, AcGePoint3d& point) {
    double p[3];
    int rc = GetCADVar(name, p);
    if (rc == RTNORM) point.set(p[0], p[1], p[2]);
    return rc;
}

// Returns -1 on failure, which cannot be told from a variable that really holds -1. Callers that
// need the difference use GetCADVar and its return code.
int GetCADIntVar(const wchar_t* name) {
    int v = -1;
    return GetCADVar(name, v) == RTNORM ? v : -1;
}

double GetCADDblVar(const wchar_t* name) {
    double v = -1.0;
    return GetCADVar(name, v) == RTNORM ? v : -1.0;
}

CString GetCADStrVar(const wchar_t* name) {
    CString v;
    return GetCADVar(name, v) == RTNORM ? v : CString();
}

// A failed read gives the origin, which is also a valid point.
AcGePoint3d GetCADPtVar(const wchar_t* name) {
    AcGePoint3d p(0, 0, 0);
    return GetCADVar(name, p) == RTNORM ? p : AcGePoint3d(0, 0, 0);
}

} // namespace KV

// --- the kept variables ------------------------------------------------------

toKVCadVar::toKVCadVar() {
    Capture();
}

// A read that fails leaves its member as it was. The list has to match the one in WriteBack: a
// variable captured only here would never be put back.
void toKVCadVar::Capture() {
    KV::GetCADVar(L"ANGDIR", angdir);
    KV::GetCADVar(L"ANGBASE", angbase);
    KV::GetCADVar(L"BLIPMODE", blipmode);
    KV::GetCADVar(L"CECOLOR", cecolor);
    KV::GetCADVar(L"CELTYPE", celtype);
    KV::GetCADVar(L"CLAYER", clayer);
    KV::GetCADVar(L"CMDECHO", cmdecho);
    KV::GetCADVar(L"EDGEMODE", edgemode);
    KV::GetCADVar(L"ELEVATION", elevation);
    KV::GetCADVar(L"FILLETRAD", filletrad);
    KV::GetCADVar(L"PLINEWID", plinewid);
    KV::GetCADVar(L"SNAPANG", snapang);
    KV::GetCADVar(L"THICKNESS", thickness);
    KV::GetCADVar(L"Textstyle", textstyle);
    m_captured = true;
}

void toKVCadVar::WriteBack() {
    if (!m_captured) return;
    KV::SetCADVar(L"ANGDIR", angdir);
    KV::SetCADVar(L"ANGBASE", angbase);
    KV::SetCADVar(L"BLIPMODE", blipmode);
    KV::SetCADVar(L"CECOLOR", cecolor.GetString());
    KV::SetCADVar(L"CELTYPE", celtype.GetString());
    KV::SetCADVar(L"CLAYER", clayer.GetString());
    KV::SetCADVar(L"CMDECHO", cmdecho);
    KV::SetCADVar(L"EDGEMODE", edgemode);
    KV::SetCADVar(L"ELEVATION", elevation);
    KV::SetCADVar(L"FILLETRAD", filletrad);
    KV::SetCADVar(L"PLINEWID", plinewid);
    KV::SetCADVar(L"SNAPANG", snapang);
    KV::SetCADVar(L"THICKNESS", thickness);
    KV::SetCADVar(L"Textstyle", textstyle.GetString());
}

// Only the outermost Save captures, since an inner one would take the neutral values for the
// user's. Save, Save, Restore, Restore moves the depth 1, 2, 1, 0, and only the last step writes
// back.
void toKVCadVar::Save() {
    if (m_depth == 0) Capture();
    ++m_depth;
}

void toKVCadVar::Restore() {
    // A Restore with no open Save keeps the depth at 0 and writes the last captured values once
    // more.
    if (m_depth > 0) --m_depth;
    if (m_depth == 0) WriteBack();
}

// Layer, text style, fillet radius and polyline width are captured but not neutralised, so
// commands run after this still use the user's own.
void toKVCadVar::SetNeutral() {
    KV::SetCADVar(L"CMDECHO", 0);
    KV::SetCADVar(L"BLIPMODE", 0);
    KV::SetCADVar(L"ANGDIR", 0);
    KV::SetCADVar(L"EDGEMODE", 0);
    KV::SetCADVar(L"ANGBASE", 0.0);
    KV::SetCADVar(L"SNAPANG", 0.0);
    KV::SetCADVar(L"THICKNESS", 0.0);
    KV::SetCADVar(L"ELEVATION", 0.0);
    KV::SetCADVar(L"CELTYPE", L"BYLAYER");
    KV::SetCADVar(L"CECOLOR", L"BYLAYER");
}

namespace KV {

namespace {
// One keeper serves the whole module, so its depth counts brackets across nested calls from
// different places.
std::unique_ptr<toKVCadVar> g_keeper;

// The keeper, made on first use when the module's load did not make it.
toKVCadVar& Keeper() {
    if (!g_keeper) g_keeper = std::make_unique<toKVCadVar>();
    return *g_keeper;
}

// Chains the words into a list of string buffers, runs them as one command and frees the list.
// Each word is copied with acutNewString because acutRelRb releases the strings along with the
// buffers.
void Run(std::initializer_list<const wchar_t*> words) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const wchar_t* w : words) {
        resbuf* rb = acutNewRb(RTSTR);
        rb->resval.rstring = acutNewString(w);
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    }
    acedCmd(head);
    acutRelRb(head);
}

// Turns on, thaws and unlocks layer PP-COM and makes it current, creating
// it when the drawing lacks it.
void MakeCommonLayerCurrent() {
    AcDbDatabase* db = GetCurDWGPtr();
    // The layer's state is copied out and the table closed before any command runs, because LAYER
    // has to write to the same records.
    bool exists = false, off = false, frozen = false, locked = false;
    AcDbLayerTable* table = nullptr;
    if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbLayerTableRecord* layer = nullptr;
        if (table->getAt(L"PP-COM", layer, AcDb::kForRead) == Acad::eOk) {
            exists = true;
            off = layer->isOff();
            frozen = layer->isFrozen();
            locked = layer->isLocked();
            layer->close();
        }
        table->close();
    }
    if (!exists) {
        // The M option creates the layer and makes it current in one step, so nothing is left to
        // do.
        Run({L"LAYER", L"M", L"PP-COM", L""});
        return;
    }
    if (off) Run({L"LAYER", L"ON", L"PP-COM", L""});
    // Thawing must come before the S option at the end, as the host does not make a frozen layer
    // current.
    if (frozen && locked)
        Run({L"LAYER", L"T", L"PP-COM", L"U", L"PP-COM", L""});
    else if (frozen)
        Run({L"LAYER", L"T", L"PP-COM", L""});
    else if (locked)
        Run({L"LAYER", L"U", L"PP-COM", L""});
    Run({L"LAYER", L"S", L"PP-COM", L""});
}
} // namespace

// May return null, unlike Keeper, which creates the object when needed.
toKVCadVar* CadVarKeeper() {
    return g_keeper.get();
}
void CreateCadVarKeeper() {
    // A keeper already there is replaced, along with its depth and stored values; the new one
    // captures the variables as they stand now.
    g_keeper = std::make_unique<toKVCadVar>();
}
void DestroyCadVarKeeper() {
    g_keeper.reset();
}

void SaveCADVar() {
    Keeper().Save();
}
void RestoreCADVar() {
    Keeper().Restore();
}

void Set0() {
    // Save must come first, or the neutral values would be captured as the user's. Each call needs
    // a matching Set1 or RestoreCADVar.
    Keeper().Save();
    Keeper().SetNeutral();
}

// Closes a Set0 bracket. When the outermost one closes, PP-COM becomes the current layer, so of
// the restored settings CLAYER does not last.
void Set1() {
    toKVCadVar& keeper = Keeper();
    keeper.Restore();
    if (keeper.Depth() > 0) return; // an outer bracket is still open
    // Restore may just have switched the echo on again, and the LAYER commands would then show on
    // the command line.
    SetCADVar(L"CMDECHO", 0);
    MakeCommonLayerCurrent();
    // The user's own echo and blip settings come back with the rest.
    SetCADVar(L"CMDECHO", keeper.cmdecho);
    SetCADVar(L"BLIPMODE", keeper.blipmode);
}

namespace {
// Echo off for the scope; the user's own echo comes back at its end.
class QuietEcho {
public:
    // m_echo must stay declared before m_known. Members are initialised in that order, so the
    // default 1 is set first and GetCADVar then overwrites it; swapped, the default would wipe out
    // the value read.
    QuietEcho() : m_known(GetCADVar(L"cmdecho", m_echo) == RTNORM) { SetCADVar(L"cmdecho", 0); }
    ~QuietEcho() {
        if (m_known) SetCADVar(L"cmdecho", m_echo);
    }
    QuietEcho(const QuietEcho&) = delete;
    QuietEcho& operator=(const QuietEcho&) = delete;

private:
    int m_echo = 1;
    bool m_known;
};
} // namespace

// Brings undo to a state where a mark can be set and returns the number of marks, or -1 when it
// cannot be read.
int ClearUNDO() {
    Set0();
    int undoctl = GetCADIntVar(L"UNDOCTL");
    // UNDOCTL is a sum of bits. 3 is 1 + 2, undo on but limited to one command, so the limit is
    // lifted. 13 is 1 + 4 + 8, a group still open, so it is ended. A value such as 5 needs no
    // step.
    if (undoctl == 0)
        Run({L"UNDO", L"A"});
    else if (undoctl == 3)
        Run({L"UNDO", L"C", L"A"});
    else if (undoctl == 13)
        Run({L"UNDO", L"E"});
    int marks = -1;
    int rc = GetCADVar(L"UNDOMARKS", marks);
    // RestoreCADVar closes the bracket and not Set1, so the current layer is not switched.
    RestoreCADVar();
    return rc == RTNORM ? marks : -1;
}

// The marks are the program's own steps: their prompts and "Mark
// encountered" are not shown.
void UndoM() {
    // Comes first so that undo is on and no group is open when the mark is set.
    ClearUNDO();
    QuietEcho quiet;
    Run({L"UNDO", L"M"});
}

void UndoB() {
    ClearUNDO();
    QuietEcho quiet;
    Run({L"UNDO", L"B"});
}

void UndoMGS() {
    QuietEcho quiet;
    int undoctl = GetCADIntVar(L"undoctl");
    // With undo off the host's UNDO asks for the control option at once, as
    // UndoM and UndoMGE rely on: "all" turns it on. A "c" first would be read
    // there as Combine and leave UNDO asking, the group never opened.
    if (!(undoctl & 1)) Run({L".undo", L"all"});
    // An open group is ended before the next one begins: 13 runs "e" and then "g", while 5 goes
    // straight to "g".
    if ((undoctl & 4) && (undoctl & 8)) Run({L".undo", L"e"});
    Run({L".undo", L"g"});
}

// Ends the group only when one is open: 13 runs "e", 5 does nothing.
void UndoMGE() {
    QuietEcho quiet;
    int undoctl = GetCADIntVar(L"undoctl");
    if (!(undoctl & 1))
        Run({L".undo", L"all"});
    else if ((undoctl & 4) && (undoctl & 8))
        Run({L".undo", L"e"});
}

void SendStringToExecute(const wchar_t* text, bool enter) {
    CString line(text ? text : L"");
    if (enter) line += L"\n";
    // The text is queued for the document and runs once the host is ready for input, so its
    // effects cannot be expected when this returns.
    acDocManager->sendStringToExecute(acDocManager->curDocument(), line, true, false, true);
}

bool SendMsgToAcad(const wchar_t* text, bool enter) {
    HWND window = adsw_acadDocWnd();
    if (window == nullptr) return false;
    // SendMessage returns only after the window has handled the character, so the text arrives in
    // order. Null text sends nothing but the optional Enter.
    for (const wchar_t* c = text ? text : L""; *c; ++c)
        ::SendMessage(window, WM_CHAR, static_cast<WPARAM>(*c), 0);
    if (enter) ::SendMessage(window, WM_CHAR, 13, 0);
    return true;
}

bool ClearAcadCmdLine() {
    // Escape goes out twice, because one may leave only an inner prompt and not the command around
    // it.
    HWND window = adsw_acadDocWnd();
    if (window == nullptr) return false;
    ::SendMessage(window, WM_CHAR, 27, 0);
    ::SendMessage(window, WM_CHAR, 27, 0);
    return true;
}

int GetFileD(const wchar_t* title, const wchar_t* defaultName, const wchar_t* ext, int flags, CString& out) {
    resbuf result{};
    int rc = acedGetFileD(title, defaultName, ext, flags, &result);
    // The dialog can succeed without giving a file name, so the type is checked as well. In that
    // case 0 is returned and out keeps its value.
    if (rc != RTNORM || result.restype != RTSTR) {
        if (result.restype == RTSTR) delete[] result.resval.rstring;
        return 0;
    }
    out = result.resval.rstring ? result.resval.rstring : L"";
    delete[] result.resval.rstring;
    return 1;
}

int ShowMessage(const wchar_t* text1, const wchar_t* text2) {
    // Three arguments select another overload, so this does not call itself.
    return KV::ShowMessage(nullptr, text1, text2);
}

void GetScreenLBRT(double lowerLeft[3], double upperRight[3]) {
    double h = GetCADDblVar(L"VIEWSIZE");
    double c[3] = {0, 0, 0}, vmax[3] = {0, 0, 0}, vmin[3] = {0, 0, 0};
    GetCADVar(L"VIEWCTR", c);
    GetCADVar(L"VSMAX", vmax);
    GetCADVar(L"VSMIN", vmin);
    double dy = vmax[1] - vmin[1];
    // The view's height and centre are known, and the width follows from the proportions of the
    // virtual screen. With height 10, centre (50,20) and a virtual screen of 40 by 20, w is 20 and
    // the corners are (40,15) and (60,25). A virtual screen without height gives a square.
    double w = std::fabs(dy) > ge::kZeroLength ? h * (vmax[0] - vmin[0]) / dy : h;
    double t[3];
    acutPolar(c, 3 * ge::kPi / 2, h / 2, t);
    acutPolar(t, ge::kPi, w / 2, lowerLeft);
    acutPolar(c, ge::kPi / 2, h / 2, t);
    acutPolar(t, 0.0, w / 2, upperRight);
}

double GetPickBoxWidth() {
    int pickbox = GetCADIntVar(L"PICKBOX");
    if (ISZERO(pickbox)) pickbox = 3;
    double ll[3], ur[3];
    GetScreenLBRT(ll, ur);
    // The pick box scales with the height of the view: at height 100 and PICKBOX 4 the result is
    // 2.
    return std::fabs(ur[1] - ll[1]) / 200.0 * pickbox;
}

// The point must be in user coordinates, like VIEWCTR. Points on the border count as inside, and z
// is ignored.
bool IsPtInView(const double point[3]) {
    double ll[3], ur[3];
    GetScreenLBRT(ll, ur);
    return ll[0] <= point[0] && point[0] <= ur[0] && ll[1] <= point[1] && point[1] <= ur[1];
}

void ZoomE() {
    int echo = GetCADIntVar(L"CMDECHO");
    SetCADVar(L"CMDECHO", 0);
    double mn[3] = {0, 0, 0}, mx[3] = {0, 0, 0};
    GetCADVar(L"EXTMIN", mn);
    GetCADVar(L"EXTMAX", mx);
    // An empty drawing reports huge extents, useless as a window, so the host's own zoom is used.
    if (mn[0] > 1e10 || mx[0] > 1e10) {
        Run({L"ZOOM", L"E"});
    } else {
        AcGePoint3d a(mn[0], mn[1], 0), b(mx[0], mx[1], 0);
        // Each corner moves outward by 3 percent of the diagonal. For (0,0) to (30,40) the
        // diagonal is 50 and m is 1.5, so the window runs from (-0.9,-1.2) to (30.9,41.2).
        double m = 0.03 * a.distanceTo(b);
        // With extents of a single point there is no direction to normalise, so the corners stay
        // as they are.
        if (m > 0) {
            AcGeVector3d d = (b - a);
            d.normalize();
            a = a - d * m;
            AcGeVector3d d2 = (b - a);
            d2.normalize();
            b = b + d2 * m;
        }
        // The extents are in world coordinates, while a command takes its points in the user's
        // system.
        AcGePoint3d ua = wcs2ucsPt3(a), ub = wcs2ucsPt3(b);
        acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RT3DPOINT, static_cast<const double*>(&ua.x), RT3DPOINT,
                    static_cast<const double*>(&ub.x), RTNONE);
    }
    // An echo of -1 means the read failed, so there is no value to put back.
    if (echo >= 0) SetCADVar(L"CMDECHO", echo);
}

void RedrawSS(const ads_name ss, int mode) {
    ads_name ent;
    // acedSSName fails at the first index past the end, which stops the loop; an empty set redraws
    // nothing.
    for (std::int32_t i = 0; acedSSName(ss, i, ent) == RTNORM; ++i)
        acedRedraw(ent, mode);
}

} // namespace KV
