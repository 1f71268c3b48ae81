// The command stack, acedCommand and the host's built-in commands.
#include "base/guard.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dbundostop.h"
#include "db/dxffile.h"
#include "db/lockedlayer.h"
#include "docstate.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/acutgeom.h"
#include "ge/circarc2d.h"
#include "gi/svg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The command stack.
struct AcEdCommand::Data {
    // The names are kept as registered; comparisons run both sides through Upper, so the case they
    // were typed in does not matter.
    std::wstring group, global, local;
    int flags = 0;
    AcRxFunctionPtr fn = nullptr;
    int fcode = -1;
    // The module that was current at registration. RebindModuleCommands finds a module's commands
    // by it, runOne hands it to ModuleScope around the call, and ListCommands puts a command with
    // null here among the host's.
    void* app = nullptr;
    // The public object for this entry, made on demand by handleOf. It reads back through this
    // Data and dies with it, so a pointer from a lookup is no longer valid once the command is
    // removed.
    std::unique_ptr<AcEdCommand> handle;
};

// The text belongs to the registration, so the pointer lasts only as long as the command stays
// registered.
const wchar_t* AcEdCommand::globalName() const {
    return mData->global.c_str();
}
const wchar_t* AcEdCommand::localName() const {
    return mData->local.c_str();
}
const wchar_t* AcEdCommand::groupName() const {
    return mData->group.c_str();
}
int AcEdCommand::commandFlags() const {
    return mData->flags;
}
AcRxFunctionPtr AcEdCommand::functionAddr() const {
    return mData->fn;
}
int AcEdCommand::functionCode() const {
    return mData->fcode;
}
void* AcEdCommand::commandApp() const {
    return mData->app;
}

namespace {

using ed::detail::DocState;
using ed::detail::Upper;

// Newest registrations first.
std::list<std::unique_ptr<AcEdCommand::Data>>& commandList() {
    // A local static exists from the first call on, even when a registration comes from another
    // file's static initialisation. Each Data stays at one address from addCommand to its removal,
    // which the handles rely on.
    static std::list<std::unique_ptr<AcEdCommand::Data>> l;
    return l;
}

// Makes the handle the first time and returns the same one afterwards, so repeated lookups of a
// command give equal pointers.
AcEdCommand* handleOf(AcEdCommand::Data* d) {
    if (!d->handle) d->handle = std::make_unique<AcEdCommand>(d);
    return d->handle.get();
}

} // namespace

// The same global name may exist in another group; new entries go to the front and lookups stop at
// the first match, so the latest registration answers. An empty group name is accepted, while a
// null group, a null or empty global name and a null function are refused.
Acad::ErrorStatus AcEdCommandStack::addCommand(const wchar_t* group, const wchar_t* global,
                                               const wchar_t* local, int flags, AcRxFunctionPtr fn, void*,
                                               int fcode, void*, AcEdCommand** ret) {
    if (!group || !global || !*global || !fn) return Acad::eInvalidInput;
    std::wstring g = Upper(group), n = Upper(global);
    for (auto& d : commandList())
        if (Upper(d->group) == g && Upper(d->global) == n) return Acad::eDuplicateKey;
    auto d = std::make_unique<AcEdCommand::Data>();
    d->group = group;
    d->global = global;
    // Without a local name the global one serves as both, so lookups of either kind find the
    // command.
    d->local = local && *local ? local : global;
    d->flags = flags;
    d->fn = fn;
    d->fcode = fcode;
    // The owner is the module that is current during this call, not something the caller passes
    // in.
    d->app = ed::detail::CurrentModule();
    // The handle is taken before the move, since d is empty afterwards. The Data itself stays
    // where it is, so the pointer given to the caller remains good.
    if (ret) *ret = handleOf(d.get());
    commandList().push_front(std::move(d));
    return Acad::eOk;
}

// Both names must match. The entry's Data and handle go with it, so pointers from earlier lookups
// must not be used after a success.
Acad::ErrorStatus AcEdCommandStack::removeCmd(const wchar_t* group, const wchar_t* global) {
    if (!group || !global) return Acad::eInvalidInput;
    std::wstring g = Upper(group), n = Upper(global);
    auto& l = commandList();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (Upper((*it)->group) == g && Upper((*it)->global) == n) {
            l.erase(it);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const wchar_t* group) {
    if (!group) return Acad::eInvalidInput;
    std::wstring g = Upper(group);
    auto& l = commandList();
    // The size before and after tells whether the group had a command at all; an unchanged size
    // means eKeyNotFound.
    size_t before = l.size();
    l.remove_if([&](auto& d) { return Upper(d->group) == g; });
    return l.size() == before ? Acad::eKeyNotFound : Acad::eOk;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const wchar_t* name) {
    return lookupCmd(name, true);
}
AcEdCommand* AcEdCommandStack::lookupLocalCmd(const wchar_t* name) {
    return lookupCmd(name, false);
}

// Walks the list newest first and returns the first hit, so of two groups that define a name the
// later registration wins. The two unnamed flags have no effect here.
AcEdCommand* AcEdCommandStack::lookupCmd(const wchar_t* name, bool globalFlag, bool, bool) {
    if (!name) return nullptr;
    std::wstring n = Upper(name);
    for (auto& d : commandList())
        if (Upper(globalFlag ? d->global : d->local) == n) return handleOf(d.get());
    return nullptr;
}

// `all` goes on as an argument that lookupCmd ignores, so the answer is the same as lookupCmd's
// for this name and flag.
AcEdCommand* AcEdCommandStack::lookupCmd2(const wchar_t* name, bool globalFlag, bool all, int, bool) {
    return lookupCmd(name, globalFlag, all);
}

int AcEdCommandStack::groupCount(const wchar_t* group) const {
    if (!group) return 0;
    std::wstring g = Upper(group);
    int n = 0;
    for (auto& d : commandList())
        if (Upper(d->group) == g) ++n;
    return n;
}

// With a null `to` the module's commands are removed, and their handles with them. Otherwise they
// change owner and keep their function pointers as they are.
void ed::detail::RebindModuleCommands(void* from, void* to) {
    auto& l = commandList();
    if (!to) {
        l.remove_if([&](auto& d) { return d->app == from; });
        return;
    }
    for (auto& d : l)
        if (d->app == from) d->app = to;
}

AcEdCommandStack* acedRegCmdsPtr() {
    static AcEdCommandStack stack;
    return &stack;
}

// ---------------------------------------------------------------------------
// Built-in commands.
namespace {

AcDbDatabase* curDb() {
    return acdbCurDwg();
}

// AppendEntity takes the entity over in both outcomes and deletes one it cannot add. Callers
// therefore pass a fresh object and must not touch or delete it afterwards.
bool appendEntity(AcDbEntity* e) {
    return !ed::detail::AppendEntity(e).isNull();
}

// A prompt's point (current UCS) as a world point.
AcGePoint3d P(const double p[3]) {
    return ed::detail::ToPoint(p);
}

// Each segment goes into the drawing as soon as its end point is known, so the ones already made
// stay when a later prompt is cancelled or fails. `first` is kept for Close, `prev` for the next
// segment and its rubber band.
int cmdLine() {
    ads_point first, prev, pt;
    int rc = acedGetPoint(nullptr, L"Specify first point: ", first);
    // Enter at the first prompt ends the command as a success with nothing drawn; a cancel or an
    // error goes back as it came. Other commands below treat their first point the same way.
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    ads_point_set(first, prev);
    int segments = 0;
    std::vector<AcDbObjectId> made;
    while (true) {
        // Close is offered from two segments on, when a line back to the start closes a figure.
        // The keywords are set again on each pass because acedInitGet holds for the next prompt
        // alone.
        acedInitGet(0, segments >= 2 ? L"Close Undo" : L"Undo");
        rc = acedGetPoint(
            prev, segments >= 2 ? L"Specify next point or [Close/Undo]: " : L"Specify next point or [Undo]: ",
            pt);
        if (rc == RTNONE) return RTNORM;
        if (rc == RTCAN) return RTCAN;
        if (rc == RTKWORD) {
            wchar_t kw[64];
            acedGetInput(kw, 64);
            if (std::wstring(kw) == L"Close") {
                if (!appendEntity(new AcDbLine(P(prev), P(first)))) return RTERROR;
                return RTNORM;
            }
            continue; // Undo of a segment is not kept; the segment stays
        }
        if (rc != RTNORM) return rc;
        if (!appendEntity(new AcDbLine(P(prev), P(pt)))) return RTERROR;
        ads_point_set(pt, prev);
        ++segments;
    }
}

// Collects the vertices first and builds the polyline after the last prompt, so Enter or Close
// yields one entity and a cancel leaves nothing behind. Fewer than two vertices make nothing and
// still count as success.
int cmdPline() {
    ads_point pt, prev;
    int rc = acedGetPoint(nullptr, L"Specify start point: ", pt);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    std::vector<AcGePoint2d> pts{AcGePoint2d(pt[0], pt[1])};
    ads_point_set(pt, prev);
    bool closed = false;
    double width = ed::detail::GetVarNumber(L"PLINEWID");
    while (true) {
        acedInitGet(0, L"Arc Close Halfwidth Length Undo Width");
        rc = acedGetPoint(prev, L"Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: ", pt);
        if (rc == RTNONE) break;
        if (rc == RTCAN) return RTCAN;
        if (rc == RTKWORD) {
            wchar_t kw[64];
            acedGetInput(kw, 64);
            std::wstring k = kw;
            if (k == L"Close") {
                closed = true;
                break;
            }
            // Takes the last vertex off and puts the rubber band back on the one before. With just
            // the start point left the keyword does nothing, which keeps pts from ever being empty
            // at back().
            if (k == L"Undo" && pts.size() > 1) {
                pts.pop_back();
                prev[0] = pts.back().x;
                prev[1] = pts.back().y;
            } else if (k == L"Width" || k == L"Halfwidth") {
                // One width serves the whole polyline: a later answer replaces an earlier one, and
                // Enter leaves it as it was. A half width is doubled, so 1.5 becomes a width of 3.
                double w;
                if (acedGetDist(prev, L"Specify starting width: ", &w) == RTNORM)
                    width = k == L"Width" ? w : 2 * w;
                if (acedGetDist(prev, L"Specify ending width: ", &w) == RTNORM)
                    width = k == L"Width" ? w : 2 * w;
            }
            continue;
        }
        if (rc != RTNORM) return rc;
        pts.emplace_back(pt[0], pt[1]);
        ads_point_set(pt, prev);
    }
    if (pts.size() < 2) return RTNORM;
    auto* pl = new AcDbPolyline();
    for (unsigned i = 0; i < pts.size(); ++i)
        pl->addVertexAt(i, pts[i], 0.0, width, width);
    pl->setClosed(closed);
    return appendEntity(pl) ? RTNORM : RTERROR;
}

int cmdCircle() {
    ads_point c;
    acedInitGet(0, L"3P 2P Ttr");
    int rc = acedGetPoint(nullptr, L"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]: ", c);
    if (rc == RTKWORD) {
        wchar_t kw[16];
        acedGetInput(kw, 16);
        if (std::wstring(kw) == L"2P") {
            ads_point a, b;
            if ((rc = acedGetPoint(nullptr, L"Specify first end point of circle's diameter: ", a)) != RTNORM)
                return rc;
            if ((rc = acedGetPoint(a, L"Specify second end point of circle's diameter: ", b)) != RTNORM)
                return rc;
            // The centre is the midpoint and the radius half the distance: (0,0) and (10,0) give
            // centre (5,0) and radius 5.
            ads_point m = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
            return appendEntity(new AcDbCircle(P(m), AcGeVector3d::kZAxis, acutDistance(a, b) / 2)) ? RTNORM
                                                                                                    : RTERROR;
        }
        acutPrintf(L"\nOnly the centre and two-point forms are available.");
        return RTERROR;
    }
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    // The flags keep zero and negative values away from the circle. They cover one prompt, so the
    // diameter prompt below needs its own call.
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Diameter");
    double r;
    rc = acedGetDist(c, L"Specify radius of circle or [Diameter]: ", &r);
    // Diameter is the one keyword offered, so it need not be read back to know what was chosen.
    // The second distance is halved: 12 gives a radius of 6.
    if (rc == RTKWORD) {
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        rc = acedGetDist(c, L"Specify diameter of circle: ", &r);
        r /= 2;
    }
    // There is no default radius to fall back on, so Enter counts as a failure here, unlike Enter
    // at the centre prompt.
    if (rc != RTNORM) return rc == RTNONE ? RTERROR : rc;
    return appendEntity(new AcDbCircle(P(c), AcGeVector3d::kZAxis, r)) ? RTNORM : RTERROR;
}

// The circle through three points; false when they are on one line.
bool circleOfThreePoints(const double a[3], const double b[3], const double c[3], double ctr[3], double& r) {
    // The circle is worked out from x and y alone. The centre takes its z from the first point, so
    // the distance to that point is the radius in the plane.
    AcGeCircArc2d arc;
    AcGe::ErrorCondition err = AcGe::kOk;
    arc.set(AcGePoint2d(a[0], a[1]), AcGePoint2d(b[0], b[1]), AcGePoint2d(c[0], c[1]), err);
    if (err != AcGe::kOk) return false;
    ctr[0] = arc.center().x;
    ctr[1] = arc.center().y;
    ctr[2] = a[2];
    r = acutDistance(ctr, a);
    return true;
}

// The two centre forms end with a known centre, start and end and share the last lines of the
// function; the three-point form computes its centre and returns from inside its own branch.
int cmdArc() {
    ads_point s, m, e, c;
    acedInitGet(0, L"Center");
    int rc = acedGetPoint(nullptr, L"Specify start point of arc or [Center]: ", s);
    if (rc == RTKWORD) {
        if ((rc = acedGetPoint(nullptr, L"Specify center point of arc: ", c)) != RTNORM) return rc;
        if ((rc = acedGetPoint(c, L"Specify start point of arc: ", s)) != RTNORM) return rc;
        if ((rc = acedGetPoint(c, L"Specify end point of arc: ", e)) != RTNORM) return rc;
    } else {
        if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
        acedInitGet(0, L"Center End");
        rc = acedGetPoint(s, L"Specify second point of arc or [Center/End]: ", m);
        if (rc == RTKWORD) {
            wchar_t kw[16];
            acedGetInput(kw, 16);
            if (std::wstring(kw) != L"Center") {
                acutPrintf(L"\nOnly the three-point and centre forms are available.");
                return RTERROR;
            }
            if ((rc = acedGetPoint(s, L"Specify center point of arc: ", c)) != RTNORM) return rc;
            if ((rc = acedGetPoint(c, L"Specify end point of arc: ", e)) != RTNORM) return rc;
        } else {
            if (rc != RTNORM) return rc;
            if ((rc = acedGetPoint(m, L"Specify end point of arc: ", e)) != RTNORM) return rc;
            double r;
            if (!circleOfThreePoints(s, m, e, c, r)) {
                acutPrintf(L"\nThe three points lie on one line.");
                return RTERROR;
            }
            // An AcDbArc runs counter-clockwise from its start angle to its end angle, so the
            // second point decides the order. With the start at 0 and the end at π, a second point
            // at π/2 is reached before the end and the arc runs 0 to π; one at 3π/2 is not, and
            // the ends are swapped.
            double a0 = acutAngle(c, s), a1 = acutAngle(c, m), a2 = acutAngle(c, e);
            // The counter-clockwise turn between two angles, from 0 up to 2π. fmod keeps the sign
            // of its first argument, so 4π is added to make that positive: from 3π/2 to 0 it is
            // 5π/2, which leaves π/2.
            auto ccw = [](double from, double to) { return std::fmod(to - from + 4 * M_PI, 2 * M_PI); };
            bool counter = ccw(a0, a1) < ccw(a0, a2);
            return appendEntity(counter ? new AcDbArc(P(c), r, a0, a2) : new AcDbArc(P(c), r, a2, a0))
                       ? RTNORM
                       : RTERROR;
        }
    }
    // The start point alone sets the radius; the end point gives just a direction. Centre (0,0),
    // start (5,0) and end (0,20) make a quarter circle that ends at (0,5). A start on the centre
    // leaves no radius and fails.
    double r = acutDistance(c, s);
    if (r <= 0) return RTERROR;
    return appendEntity(new AcDbArc(P(c), r, acutAngle(c, s), acutAngle(c, e))) ? RTNORM : RTERROR;
}

// The fixed height of the current text style, 0 when it has none.
double currentStyleHeight() {
    AcDbDatabase* db = curDb();
    if (!db) return 0;
    AcDbTextStyleTableRecord* style = nullptr;
    // A style that cannot be opened counts as one without a fixed height, so cmdText then asks for
    // a height.
    if (acdbOpenObject(style, db->textstyle(), AcDb::kForRead) != Acad::eOk || !style) return 0;
    const double height = style->textSize();
    style->close();
    return height;
}

// Asks for the point, the height, the rotation and the text, in this order. Scripted answers are
// taken by position, so with a current style of fixed height they must leave the height out.
int cmdText() {
    ads_point pt;
    std::wstring just;
    // As in the host, a justification may be typed at the first prompt
    // without "Justify" before it ("text" "m" point ...).
    const wchar_t* const firstKeywords =
        L"Justify Style Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR";
    acedInitGet(0, firstKeywords);
    int rc = acedGetPoint(nullptr, L"Specify start point of text or [Justify/Style]: ", pt);
    // The point prompt comes back until it gets something other than a keyword. A style takes
    // effect at once, a justification is remembered, and a later justification replaces an earlier
    // one.
    while (rc == RTKWORD) {
        wchar_t kw[32];
        acedGetInput(kw, 32);
        // A keyword other than Style and Justify is itself the name of a justification.
        if (std::wstring(kw) != L"Style" && std::wstring(kw) != L"Justify") {
            just = kw;
        } else if (std::wstring(kw) == L"Style") {
            wchar_t name[256];
            if ((rc = acedGetString(0, L"Enter style name: ", name, 256)) != RTNORM) return rc;
            if (*name) {
                resbuf v{nullptr, RTSTR, {}};
                // The buffer is on the stack and only borrows `name`, so it must not be released
                // with acutRelRb.
                v.resval.rstring = name;
                if (acedSetVar(L"TEXTSTYLE", &v) != RTNORM) {
                    acutPrintf(L"\nCannot find text style \"%s\".", name);
                    return RTERROR;
                }
            }
        } else {
            // RSG_NONULL refuses an empty answer, so a choice is there to store once the prompt
            // succeeds.
            acedInitGet(RSG_NONULL, L"Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR");
            wchar_t j[16];
            if ((rc = acedGetKword(
                     L"Enter an option [Align/Fit/Center/Middle/Right/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ", j,
                     16)) != RTNORM)
                return rc;
            just = j;
        }
        acedInitGet(0, firstKeywords);
        rc = acedGetPoint(nullptr,
                          just.empty() ? L"Specify start point of text or [Justify/Style]: "
                                       : L"Specify point of text: ",
                          pt);
    }
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    // TEXTSIZE gives the default and remembers the height a user types. A height that comes from
    // the style is not written back to it.
    double h = ed::detail::GetVarNumber(L"TEXTSIZE");
    // A style of fixed height gives the height: it is not asked.
    const double fixedHeight = currentStyleHeight();
    if (fixedHeight > 0) {
        h = fixedHeight;
    } else {
        wchar_t prompt[128];
        std::swprintf(prompt, 128, L"Specify height <%.4f>: ", h);
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        // RTNONE accepts the height shown in the prompt; a status other than it and RTNORM ends
        // the command before a text is made.
        rc = acedGetDist(pt, prompt, &h);
        if (rc == RTNORM)
            ed::detail::SetVarNumber(L"TEXTSIZE", h);
        else if (rc != RTNONE)
            return rc;
    }
    double rot = 0;
    rc = acedGetAngle(pt, L"Specify rotation angle of text <0>: ", &rot);
    if (rc != RTNORM && rc != RTNONE) return rc;
    wchar_t text[2049];
    // The 1 lets the answer contain spaces, so the text ends at Enter and not at the first blank.
    if ((rc = acedGetString(1, L"Enter text: ", text, 2049)) != RTNORM) return rc;
    // No text is not an error: the command ends without making an entity.
    if (!*text) return RTNORM;
    auto* t = new AcDbText(P(pt), text, AcDbObjectId::kNull, h, rot);
    if (AcDbDatabase* db = curDb()) t->setTextStyle(db->textstyle());
    static const std::map<std::wstring, std::pair<int, int>> modes = {
        {L"Center", {AcDb::kTextCenter, AcDb::kTextBase}}, {L"Middle", {AcDb::kTextMid, AcDb::kTextBase}},
        {L"Right", {AcDb::kTextRight, AcDb::kTextBase}},   {L"TL", {AcDb::kTextLeft, AcDb::kTextTop}},
        {L"TC", {AcDb::kTextCenter, AcDb::kTextTop}},      {L"TR", {AcDb::kTextRight, AcDb::kTextTop}},
        {L"ML", {AcDb::kTextLeft, AcDb::kTextVertMid}},    {L"MC", {AcDb::kTextCenter, AcDb::kTextVertMid}},
        {L"MR", {AcDb::kTextRight, AcDb::kTextVertMid}},   {L"BL", {AcDb::kTextLeft, AcDb::kTextBottom}},
        {L"BC", {AcDb::kTextCenter, AcDb::kTextBottom}},   {L"BR", {AcDb::kTextRight, AcDb::kTextBottom}},
    };
    // A text justified other than left on the baseline is placed by its alignment point, so the
    // picked point is stored there as well. Without a justification the lookup fails and the
    // position from the constructor stands.
    auto it = modes.find(just);
    if (it != modes.end()) {
        t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(it->second.first));
        t->setVerticalMode(static_cast<AcDb::TextVertMode>(it->second.second));
        t->setAlignmentPoint(P(pt));
    }
    return appendEntity(t) ? RTNORM : RTERROR;
}

// Layer names of a comma list, with wildcards, that exist (or all of the
// list as typed when `create`).
std::vector<AcDbObjectId> layersMatching(AcDbDatabase* db, const std::wstring& pattern) {
    std::vector<AcDbObjectId> ids;
    AcDbLayerTable* t = nullptr;
    if (db->getLayerTable(t, AcDb::kForRead) != Acad::eOk) return ids;
    // Both sides are upper-cased, so matching ignores case, and acutWcMatch reads commas as
    // alternatives: "wall*,door" finds WALL, Wall-2 and DOOR.
    std::wstring up = Upper(pattern);
    for (AcDbObjectId id : t->recordIds()) {
        AcDbLayerTableRecord* r = nullptr;
        // A layer that cannot be opened is passed over, so the result may be shorter than the list
        // of matching names.
        if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        r->getName(name);
        if (name && acutWcMatch(Upper(name).c_str(), up.c_str()) == RTNORM) ids.push_back(id);
        r->close();
    }
    t->close();
    return ids;
}

// Returns the id of the layer with this name, found or newly made. A null id means that the table
// could not be opened or that the name was refused, and cmdLayer tests for that.
AcDbObjectId makeLayer(AcDbDatabase* db, const std::wstring& name) {
    AcDbLayerTable* t = nullptr;
    AcDbObjectId id;
    if (db->getLayerTable(t, AcDb::kForWrite) != Acad::eOk) return id;
    if (t->getAt(name.c_str(), id) != Acad::eOk) {
        auto* r = new AcDbLayerTableRecord();
        // The record belongs to this function until add succeeds, so it is deleted on failure and
        // merely closed on success. The id is reset so that a failed add cannot leave a value in
        // it.
        if (r->setName(name.c_str()) != Acad::eOk || t->add(id, r) != Acad::eOk) {
            delete r;
            id = AcDbObjectId();
        } else {
            r->close();
        }
    }
    t->close();
    return id;
}

// Repeats its option prompt until Enter, and each option takes effect at once, so a later cancel
// or error leaves the earlier ones in place. A colour, linetype or weight is asked before the
// layer names, and scripted answers have to follow that order.
int cmdLayer() {
    AcDbDatabase* db = curDb();
    if (!db) return RTERROR;
    while (true) {
        acedInitGet(0, L"? Make Set New ON OFF Color Ltype LWeight Freeze Thaw LOck Unlock");
        wchar_t kw[32];
        int rc = acedGetKword(
            L"Enter an option [?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/Freeze/Thaw/LOck/Unlock]: ", kw, 32);
        if (rc == RTNONE) return RTNORM;
        if (rc != RTNORM) return rc;
        // The tests below compare with the exact spelling in the acedInitGet list, capitals in
        // LOck and LWeight included, so both have to be changed together.
        std::wstring k = kw;
        if (k == L"?") continue;
        std::wstring value;
        wchar_t buf[512];
        double colour = 0;
        if (k == L"Color") {
            if ((rc = acedGetString(0, L"Enter color name or number (1-255): ", buf, 512)) != RTNORM)
                return rc;
            colour = std::wcstod(buf, nullptr);
            if (colour < 1 || colour > 255) {
                acutPrintf(L"\nInvalid color.");
                return RTERROR;
            }
        }
        AcDbObjectId ltype;
        // The name is turned into an id before a layer is opened, so an unknown linetype changes
        // nothing. The table is closed before the result is judged, which covers both ways out.
        if (k == L"Ltype") {
            if ((rc = acedGetString(0, L"Enter a loaded linetype name: ", buf, 512)) != RTNORM) return rc;
            AcDbLinetypeTable* lt = nullptr;
            if (db->getLinetypeTable(lt, AcDb::kForRead) != Acad::eOk) return RTERROR;
            Acad::ErrorStatus es = lt->getAt(buf, ltype);
            lt->close();
            if (es != Acad::eOk) {
                acutPrintf(L"\nLinetype %s not found.", buf);
                return RTERROR;
            }
        }
        double weight = 0;
        if (k == L"LWeight") {
            // The answer is in millimetres and is stored further down in hundredths: 0.35 becomes
            // 35. Rounding there keeps a product that falls just short of 35 from being cut to 34.
            if ((rc = acedGetReal(L"Enter lineweight (0.0mm - 2.11mm): ", &weight)) != RTNORM) return rc;
        }
        std::wstring current;
        {
            // acedGetVar allocates the string for its caller. It is copied into `current` and then
            // put into a heap buffer, whose release frees it; `cl` itself is on the stack and
            // cannot go to acutRelRb.
            resbuf cl;
            if (acedGetVar(L"CLAYER", &cl) == RTNORM) {
                current = cl.resval.rstring;
                resbuf* tmp = acutNewRb(RTSTR);
                tmp->resval.rstring = cl.resval.rstring;
                acutRelRb(tmp);
            }
        }
        // These three name a layer to make or choose. The other options take a list with wildcards
        // of layers that exist, which is why they alone fall back to the current layer on Enter.
        bool one = k == L"Make" || k == L"Set" || k == L"New";
        std::wstring ask =
            one ? L"Enter name of layer: " : L"Enter name list of layer(s) <" + current + L">: ";
        if ((rc = acedGetString(0, ask.c_str(), buf, 512)) != RTNORM) return rc;
        value = buf;
        // Enter names the current layer where a list is asked for.
        if (value.empty() && !one) value = current;
        // With no name to work on, the option is dropped and the option prompt comes back.
        if (value.empty()) continue;
        if (k == L"Make" || k == L"New") {
            // Splits the answer at commas and skips empty pieces. "A,B" has size 3: start goes 0,
            // 2, 4 and yields A and B, and the loop ends once it is past the size. After Make the
            // last layer of the list becomes current.
            size_t start = 0;
            AcDbObjectId last;
            while (start <= value.size()) {
                size_t comma = value.find(L',', start);
                if (comma == std::wstring::npos) comma = value.size();
                std::wstring one = value.substr(start, comma - start);
                if (!one.empty()) {
                    last = makeLayer(db, one);
                    if (last.isNull()) {
                        acutPrintf(L"\nInvalid layer name: %s", one.c_str());
                        return RTERROR;
                    }
                }
                start = comma + 1;
            }
            if (k == L"Make") db->setClayer(last);
            continue;
        }
        if (k == L"Set") {
            resbuf v{nullptr, RTSTR, {}};
            v.resval.rstring = buf;
            if (acedSetVar(L"CLAYER", &v) != RTNORM) {
                acutPrintf(L"\nCannot find layer \"%s\".", buf);
                return RTERROR;
            }
            continue;
        }
        auto ids = layersMatching(db, value);
        // A list that matches nothing is reported but does not end the command; the loop below
        // simply has no work.
        if (ids.empty()) acutPrintf(L"\nNo matching layer names found.");
        for (AcDbObjectId id : ids) {
            AcDbLayerTableRecord* r = nullptr;
            // A layer that cannot be opened is skipped. Freeze passes over the current layer: its
            // id fails the test below, and the record is closed unchanged.
            if (acdbOpenObject(r, id, AcDb::kForWrite) != Acad::eOk) continue;
            if (k == L"ON")
                r->setIsOff(false);
            else if (k == L"OFF")
                r->setIsOff(true);
            else if (k == L"Freeze" && id != db->clayer())
                r->setIsFrozen(true);
            else if (k == L"Thaw")
                r->setIsFrozen(false);
            else if (k == L"LOck")
                r->setIsLocked(true);
            else if (k == L"Unlock")
                r->setIsLocked(false);
            else if (k == L"Color") {
                AcCmColor c;
                // The value was checked to lie from 1 to 255, so the cast loses at most a
                // fraction.
                c.setColorIndex(static_cast<Adesk::UInt16>(colour));
                r->setColor(c);
            } else if (k == L"Ltype")
                r->setLinetypeObjectId(ltype);
            else if (k == L"LWeight")
                r->setLineWeight(static_cast<AcDb::LineWeight>(std::lround(weight * 100)));
            r->close();
        }
    }
}

// Entities on locked layers are already left out by SelectForEdit. An empty selection erases
// nothing and succeeds; a cancel is the one outcome passed on.
int cmdErase() {
    std::vector<AcDbObjectId> ids;
    if (ed::detail::SelectForEdit(ids) == RTCAN) return RTCAN;
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        // An entity that cannot be opened for write is skipped without a message.
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        e->erase();
        e->close();
    }
    return RTNORM;
}

// The virtual view: VIEWCTR and VIEWSIZE, with the previous views.
std::vector<std::pair<AcGePoint3d, double>>& previousViews() {
    // The list is one for the whole process and not one per drawing.
    static std::vector<std::pair<AcGePoint3d, double>> v;
    return v;
}
void setView(const double c[3], double size) {
    // Written as !(size > 0) so that a NaN is refused too; isfinite then stops infinity. A refused
    // view changes neither the history nor the variables.
    if (!(size > 0) || !std::isfinite(size)) return;
    // The view being left is saved before the variables are overwritten. With an eleventh entry
    // the oldest is dropped, so Previous can go back ten views at most.
    double old[3];
    ed::detail::GetVarPoint(L"VIEWCTR", old);
    previousViews().push_back({P(old), ed::detail::GetVarNumber(L"VIEWSIZE")});
    if (previousViews().size() > 10) previousViews().erase(previousViews().begin());
    ed::detail::SetVarPoint(L"VIEWCTR", c);
    ed::detail::SetVarNumber(L"VIEWSIZE", size);
}

// Stored extents at or beyond this lie outside any drawing: the marker of
// none is 1e20, which drawings from other programs also store.
constexpr double kBeyondAnyDrawing = 1e18;

// Looks at x and y alone; z may hold anything. A minimum above its maximum is refused, while equal
// ones pass, so a drawing with a single point or a vertical line is usable.
bool usableExtents(const double mn[3], const double mx[3]) {
    for (int i = 0; i < 2; ++i)
        if (!std::isfinite(mn[i]) || !std::isfinite(mx[i]) || mn[i] > mx[i] ||
            std::fabs(mn[i]) >= kBeyondAnyDrawing || std::fabs(mx[i]) >= kBeyondAnyDrawing)
            return false;
    return true;
}

// The extents ZOOM Extents shows: those of the entities model space draws
// (a frozen layer's left out, those of a layer that is only off kept),
// which become the drawing's EXTMIN and EXTMAX (as the host brings them up
// to date), so a drawing whose stored extents were set before entities were
// added, or hold none or absurd ones, is shown whole. False for a drawing
// without any.
bool zoomExtents(double mn[3], double mx[3]) {
    AcDbDatabase* db = curDb();
    // updateExt has to come first: EXTMIN and EXTMAX are read back right after it and would
    // otherwise still hold the stored extents.
    if (!db || db->updateExt() != Acad::eOk) return false;
    ed::detail::GetVarPoint(L"EXTMIN", mn);
    ed::detail::GetVarPoint(L"EXTMAX", mx);
    return usableExtents(mn, mx);
}

// A point at the first prompt is at once the first corner of a window, and a keyword chooses
// another way. Enter leaves the view as it is.
int cmdZoom() {
    acedInitGet(0, L"All Center Dynamic Extents Previous Scale Window Object");
    ads_point p1;
    int rc = acedGetPoint(nullptr,
                          L"Specify corner of window, enter a scale factor (nX or nXP), or\n"
                          L"[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>: ",
                          p1);
    if (rc == RTNONE || rc == RTCAN) return rc == RTCAN ? RTCAN : RTNORM;
    auto window = [&](const double a[3], const double b[3]) {
        double c[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0};
        // The factor 768/1024 turns a width into the view height needed to show it. A window 200
        // wide and 60 high needs the larger of 60 and 150, so 150. Two equal corners give 0, and
        // then the present size is kept and just the centre moves.
        double h = std::max(std::fabs(b[1] - a[1]), std::fabs(b[0] - a[0]) * 768.0 / 1024.0);
        setView(c, h > 0 ? h : ed::detail::GetVarNumber(L"VIEWSIZE"));
    };
    if (rc == RTNORM) {
        ads_point p2;
        if ((rc = acedGetCorner(p1, L"Specify opposite corner: ", p2)) != RTNORM) return rc;
        window(p1, p2);
        return RTNORM;
    }
    wchar_t kw[32];
    acedGetInput(kw, 32);
    std::wstring k = kw;
    if (rc != RTKWORD) {
        // A scale factor typed as "2" or "2x".
        return RTERROR;
    }
    if (k == L"Extents" || k == L"All") {
        double mn[3], mx[3];
        if (!zoomExtents(mn, mx)) return RTNORM; // an empty drawing
        double c[3] = {(mn[0] + mx[0]) / 2, (mn[1] + mx[1]) / 2, 0};
        // The factor 1.02 leaves a margin of 2 percent. Extents 400 wide and 100 high need the
        // larger of 100 and 300, which becomes 306. Extents without any size are shown at height
        // 1.
        double h = std::max(mx[1] - mn[1], (mx[0] - mn[0]) * 768.0 / 1024.0) * 1.02;
        setView(c, h > 0 ? h : 1);
    } else if (k == L"Window") {
        ads_point a, b;
        if ((rc = acedGetPoint(nullptr, L"Specify first corner: ", a)) != RTNORM) return rc;
        if ((rc = acedGetCorner(a, L"Specify opposite corner: ", b)) != RTNORM) return rc;
        window(a, b);
    } else if (k == L"Center") {
        ads_point c;
        // The present size is the starting value, so Enter at the second prompt moves the centre
        // and keeps the height.
        double h = ed::detail::GetVarNumber(L"VIEWSIZE");
        if ((rc = acedGetPoint(nullptr, L"Specify center point: ", c)) != RTNORM) return rc;
        rc = acedGetDist(c, L"Enter magnification or height: ", &h);
        if (rc != RTNORM && rc != RTNONE) return rc;
        setView(c, h);
    } else if (k == L"Previous") {
        if (previousViews().empty()) {
            acutPrintf(L"\nNo previous view saved.");
            return RTNORM;
        }
        auto v = previousViews().back();
        previousViews().pop_back();
        double c[3] = {v.first.x, v.first.y, v.first.z};
        // The variables are set directly here. setView would push the view being left onto the
        // history, and repeated Previous would then swing between two views instead of going
        // further back.
        ed::detail::SetVarPoint(L"VIEWCTR", c);
        ed::detail::SetVarNumber(L"VIEWSIZE", v.second);
    } else if (k == L"Scale") {
        double f;
        if ((rc = acedGetReal(L"Enter a scale factor (nX or nXP): ", &f)) != RTNORM) return rc;
        double c[3];
        ed::detail::GetVarPoint(L"VIEWCTR", c);
        // Dividing makes a factor above 1 zoom in: a size of 100 with factor 2 becomes 50. A
        // factor of 0 or less leaves the view alone.
        if (f > 0) setView(c, ed::detail::GetVarNumber(L"VIEWSIZE") / f);
    }
    return RTNORM;
}

int cmdPan() {
    ads_point a, b;
    int rc = acedGetPoint(nullptr, L"Specify base point or displacement: ", a);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    rc = acedGetPoint(a, L"Specify second point: ", b);
    // After Enter the first point is itself the displacement, so it becomes the second point and
    // the base moves to the origin.
    if (rc == RTNONE) {
        ads_point_set(a, b);
        a[0] = a[1] = a[2] = 0;
    } else if (rc != RTNORM) {
        return rc;
    }
    double c[3];
    ed::detail::GetVarPoint(L"VIEWCTR", c);
    // The centre moves against the displacement, which makes the drawing appear to move with it:
    // from (0,0) to (10,5) the centre goes 10 to the left and 5 down.
    c[0] -= b[0] - a[0];
    c[1] -= b[1] - a[1];
    setView(c, ed::detail::GetVarNumber(L"VIEWSIZE"));
    return RTNORM;
}

// Lets names such as REGEN and REDRAW be found and succeed, so that a script that uses them goes
// on.
int cmdNothing() {
    return RTNORM;
}

// Counts the redo steps an undo command makes, for REDO.
struct RedoCount {
    // Lives as long as one undo command and adds one entry to redoCommands for it. When UNDO 3
    // takes the redo count from 0 to 3, a 3 is pushed, and cmdRedo later does those three steps
    // again in a single REDO.
    DocState& s;
    AcDbDatabase* db;
    int before;
    RedoCount(DocState& st, AcDbDatabase* d) : s(st), db(d), before(d->redoStepCount()) {
        // With no redo steps left, the stored counts refer to steps that no longer exist.
        if (before == 0) s.redoCommands.clear();
    }
    ~RedoCount() {
        // The count is read as the command ends, whichever return it took. A smaller one means
        // that redo steps were lost meanwhile, so the stored counts no longer fit; an equal one
        // adds nothing.
        int now = db->redoStepCount();
        if (now < before) s.redoCommands.clear();
        if (now > before) s.redoCommands.push_back(now - before);
    }
};

// UNDO's control options: All and One switch recording on, None off. What
// was recorded is let go both ways: once changes go unrecorded, taking back
// the steps before them would undo the drawing into a state it never had,
// and what a step recorded for itself while undo was off is only a part of
// that step.
int undoControl(AcDbDatabase* db) {
    acedInitGet(0, L"All None One Combine Layer");
    wchar_t v[16];
    int rc = acedGetKword(L"Enter an UNDO control option [All/None/One/Combine/Layer] <All>: ", v, 16);
    if (rc == RTCAN) return RTCAN;
    // Enter counts as All. The history is cleared just when recording really changes: All while
    // undo is already on keeps what was recorded.
    std::wstring c = rc == RTNORM ? v : L"All";
    const bool off = c == L"None", on = c == L"All" || c == L"One";
    if ((off && db->undoRecording()) || (on && !db->undoRecording())) db->clearUndoHistory();
    if (off || on) db->disableUndoRecording(off);
    if (c == L"Combine" || c == L"Layer") {
        acedInitGet(0, L"Yes No");
        wchar_t yn[8];
        if (acedGetKword(L"Combine? [Yes/No] <Yes>: ", yn, 8) == RTCAN) return RTCAN;
    }
    return RTNORM;
}

// Undo ran out: where the drawing's changes were dropped (a module's
// objects became proxies or came back from them) it says why.
void nothingToUndo(AcDbDatabase* db, bool always) {
    // A reason from the database is shown whenever there is one. Without it `always` decides: U
    // asks for the plain notice, while UNDO with a number stays silent.
    const wchar_t* why = acdbUndoStopReason(db);
    if (why && *why)
        acutPrintf(L"\nNothing to undo: %s", why);
    else if (always)
        acutPrintf(L"\nNothing to undo");
}

int cmdUndo() {
    AcDbDatabase* db = curDb();
    if (!db) return RTERROR;
    // Stands before the first option so that its destructor sees the redo count after whichever
    // way the command ends.
    RedoCount counted(ed::detail::RequireState(), db);
    // With undo off (UNDOCTL 0) only the control options are offered.
    if (!db->undoRecording()) return undoControl(db);
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Auto Control BEgin End Mark Back Group");
    int n = 1;
    int rc =
        acedGetInt(L"Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ", &n);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNORM || rc == RTNONE) {
        // Stops at the first step that cannot be undone, so UNDO 100 in a drawing with 3 steps
        // takes back those 3 and succeeds. After Enter n is still 1.
        for (int i = 0; i < n; ++i)
            if (!db->undoOneStep()) {
                nothingToUndo(db, false);
                break;
            }
        return RTNORM;
    }
    if (rc != RTKWORD) return rc;
    wchar_t kw[32];
    acedGetInput(kw, 32);
    std::wstring k = kw;
    DocState& s = ed::detail::RequireState();
    if (k == L"Mark") {
        db->setUndoMark();
    } else if (k == L"BEgin" || k == L"Group") { // "Group": the older name of BEgin
        // What the group holds is one step (an outer group takes it in); it
        // sets no mark.
        s.undoGroups.push_back(db->beginUndoStep());
    } else if (k == L"End") {
        // Ends the group opened last, so the tokens of nested groups go back in reverse order. End
        // without an open group is ignored.
        if (!s.undoGroups.empty()) {
            db->endUndoStep(s.undoGroups.back());
            s.undoGroups.pop_back();
        }
    } else if (k == L"Back") {
        // Back to the last mark set with Mark, or to the start.
        if (db->undoMarkCount() == 0) {
            acedInitGet(0, L"Yes No");
            wchar_t yn[8];
            rc = acedGetKword(L"This will undo everything. OK? <Y>: ", yn, 8);
            if (rc == RTCAN) return RTCAN;
            // Enter agrees, as the prompt's default says; No leaves the drawing untouched and is
            // still a success. A journal size of 0 is the state before the first recorded change.
            if (rc == RTNORM && std::wstring(yn) == L"No") return RTNORM;
            db->undoToJournalSize(0);
            return RTNORM;
        }
        db->undoBack();
        if (!ed::detail::SuppliedQuietly()) acutPrintf(L"\nMark encountered");
    } else if (k == L"Auto") {
        acedInitGet(0, L"ON OFF");
        wchar_t v[8];
        rc = acedGetKword(L"Enter UNDO Auto mode [ON/OFF] <On>: ", v, 8);
        if (rc == RTCAN) return RTCAN;
    } else if (k == L"Control") {
        return undoControl(db);
    }
    return RTNORM;
}

// The editing commands leave entities on locked layers alone.
int selectIds(std::vector<AcDbObjectId>& ids) {
    return ed::detail::SelectForEdit(ids);
}

// The objects that refused to be transformed or copied, said once.
void reportRefused(int refused, const wchar_t* done) {
    if (refused == 1) acutPrintf(L"\n1 object could not be %s.", done);
    if (refused > 1) acutPrintf(L"\n%d objects could not be %s.", refused, done);
}

// MOVE and COPY: objects, a base point and a second point (Enter: the base
// point is the displacement). COPY makes one copy; objects that refuse are
// counted and reported.
int moveOrCopy(bool copy) {
    std::vector<AcDbObjectId> ids;
    int rc = selectIds(ids);
    // The status is RTNORM or RTCAN here, as SelectIds turns a selection that finds nothing into
    // RTNORM with no ids. That case ends the command before the point prompts, as a success.
    if (rc != RTNORM || ids.empty()) return rc;
    ads_point base, second;
    if ((rc = acedGetPoint(nullptr, L"Specify base point or [Displacement] <Displacement>: ", base)) !=
        RTNORM)
        return rc == RTNONE ? RTNORM : rc;
    rc = acedGetPoint(base, L"Specify second point or <use first point as displacement>: ", second);
    // After Enter the base point's own coordinates are the vector, so a base of (10,0,0) moves by
    // 10 along x. With two points it is their difference.
    AcGeVector3d v;
    if (rc == RTNONE)
        v = AcGeVector3d(base[0], base[1], base[2]);
    else if (rc == RTNORM)
        v = AcGeVector3d(second[0] - base[0], second[1] - base[1], second[2] - base[2]);
    else
        return rc;
    AcGeMatrix3d m = AcGeMatrix3d::translation(v);
    int refused = 0;
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        // Copying leaves the source as it is, so reading is enough; moving changes it and needs
        // write access. Entities that cannot be opened are skipped and not counted as refused.
        if (acdbOpenObject(e, id, copy ? AcDb::kForRead : AcDb::kForWrite) != Acad::eOk) continue;
        if (copy) {
            AcDbEntity* c = nullptr;
            Acad::ErrorStatus es = e->getTransformedCopy(m, c);
            // The source is closed before its copy goes into model space. AppendCopy is used
            // because AppendEntity would replace the copy's layer, colour and the like with the
            // drawing's current ones.
            e->close();
            if (es == Acad::eOk && c) ed::detail::AppendCopy(c);
            if (es != Acad::eOk) ++refused;
        } else {
            if (e->transformBy(m) != Acad::eOk) ++refused;
            e->close();
        }
    }
    reportRefused(refused, copy ? L"copied" : L"moved");
    return RTNORM;
}
int cmdMove() {
    return moveOrCopy(false);
}
int cmdCopy() {
    return moveOrCopy(true);
}

int cmdRotate() {
    std::vector<AcDbObjectId> ids;
    int rc = selectIds(ids);
    if (rc != RTNORM || ids.empty()) return rc;
    ads_point base;
    if ((rc = acedGetPoint(nullptr, L"Specify base point: ", base)) != RTNORM)
        return rc == RTNONE ? RTNORM : rc;
    double angle = 0;
    rc = acedGetAngle(base, L"Specify rotation angle or [Copy/Reference] <0>: ", &angle);
    if (rc != RTNORM && rc != RTNONE) return rc;
    // The axis is parallel to z through the base point, and the angle is in radians,
    // counter-clockwise when positive. Enter keeps the angle at 0.
    AcGeMatrix3d m = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, P(base));
    int refused = 0;
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        if (e->transformBy(m) != Acad::eOk) ++refused;
        e->close();
    }
    reportRefused(refused, L"rotated");
    return RTNORM;
}

// STYLE: name, font, height, width factor, obliquing angle, backwards,
// upside down; the style becomes current.
int cmdStyle() {
    AcDbDatabase* db = curDb();
    if (!db) return RTERROR;
    wchar_t name[256], font[512];
    int rc = acedGetString(1, L"Enter name of text style or [?] <Standard>: ", name, 256);
    if (rc != RTNORM) return rc;
    std::wstring n = *name ? name : L"Standard";
    if ((rc = acedGetString(1, L"Specify full font name or font filename (TTF or SHX) <txt>: ", font, 512)) !=
        RTNORM)
        return rc;
    // These are the values that Enter accepts, matching the defaults shown in the prompts.
    double height = 0, width = 1, oblique = 0;
    acedInitGet(RSG_NONEG, nullptr);
    if ((rc = acedGetDist(nullptr, L"Specify height of text <0.0000>: ", &height)) != RTNORM && rc != RTNONE)
        return rc;
    acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
    if ((rc = acedGetReal(L"Specify width factor <1.0000>: ", &width)) != RTNORM && rc != RTNONE) return rc;
    if ((rc = acedGetAngle(nullptr, L"Specify obliquing angle <0>: ", &oblique)) != RTNORM && rc != RTNONE)
        return rc;
    wchar_t yn[8];
    acedInitGet(0, L"Yes No");
    if ((rc = acedGetKword(L"Display text backwards? [Yes/No] <No>: ", yn, 8)) == RTCAN) return rc;
    acedInitGet(0, L"Yes No");
    if ((rc = acedGetKword(L"Display text upside-down? [Yes/No] <No>: ", yn, 8)) == RTCAN) return rc;
    AcDbTextStyleTable* t = nullptr;
    // The table is opened after the last prompt, so a cancel before that leaves no table open and
    // no style half changed.
    if (db->getTextStyleTable(t, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    AcDbObjectId id;
    AcDbTextStyleTableRecord* rec = nullptr;
    // An existing style is changed in place, while a new one is filled in first and added
    // afterwards. In both cases the record is closed before the style becomes current.
    bool isNew = t->getAt(n.c_str(), id) != Acad::eOk;
    if (isNew) {
        rec = new AcDbTextStyleTableRecord();
        if (rec->setName(n.c_str()) != Acad::eOk) {
            delete rec;
            t->close();
            return RTERROR;
        }
    } else if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) {
        t->close();
        return RTERROR;
    }
    // An empty answer leaves the file name alone, so an existing style keeps its font.
    if (*font) rec->setFileName(font);
    rec->setTextSize(height);
    rec->setXScale(width);
    rec->setObliquingAngle(oblique);
    // For an existing style the test stops at isNew, and id is the one getAt found; for a new one
    // add fills it in. A record that the table refuses still belongs to this function and is
    // deleted.
    if (isNew && t->add(id, rec) != Acad::eOk) {
        delete rec;
        t->close();
        return RTERROR;
    }
    rec->close();
    t->close();
    db->setTextstyle(id);
    return RTNORM;
}

// LINETYPE: "Load" names from the host's standard linetypes (comma lists
// and wildcards), "Set" makes one current; "?" lists nothing.
struct LinetypeDef {
    const wchar_t* name;
    const wchar_t* text;
    // Positive lengths are dashes, negative ones gaps and 0 is a dot. The pattern's length and
    // number of dashes are derived from this list when the linetype is loaded.
    std::vector<double> dashes;
};
const std::vector<LinetypeDef>& standardLinetypes() {
    static const std::vector<LinetypeDef> defs = {
        {L"DASHED", L"Dashed __ __ __ __ __ __", {0.5, -0.25}},
        {L"HIDDEN", L"Hidden __ __ __ __ __ __", {0.25, -0.125}},
        {L"CENTER", L"Center ____ _ ____ _ ____", {1.25, -0.25, 0.25, -0.25}},
        {L"DASHDOT", L"Dash dot __ . __ . __ .", {0.5, -0.25, 0.0, -0.25}},
        {L"DOT", L"Dot . . . . . . . .", {0.0, -0.25}},
        {L"PHANTOM", L"Phantom ______ __ __ ______", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {L"DIVIDE", L"Divide ____ . . ____ . .", {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
        {L"BORDER", L"Border __ __ . __ __ .", {0.5, -0.25, 0.5, -0.25, 0.0, -0.25}},
    };
    return defs;
}

int cmdLinetype() {
    AcDbDatabase* db = curDb();
    if (!db) return RTERROR;
    while (true) {
        acedInitGet(0, L"? Create Load Set");
        wchar_t kw[16];
        int rc = acedGetKword(L"Enter an option [?/Create/Load/Set]: ", kw, 16);
        if (rc == RTNONE) return RTNORM;
        if (rc != RTNORM) return rc;
        std::wstring k = kw;
        if (k == L"?") continue;
        wchar_t names[512];
        if ((rc = acedGetString(
                 0, k == L"Set" ? L"Specify linetype name or [?]: " : L"Enter linetype(s) to load: ", names,
                 512)) != RTNORM)
            return rc;
        if (!*names) continue;
        if (k == L"Set") {
            // Set does not load: the linetype has to be in the drawing already, otherwise the
            // command ends with a hint to load it.
            AcDbLinetypeTable* t = nullptr;
            if (db->getLinetypeTable(t, AcDb::kForRead) != Acad::eOk) return RTERROR;
            bool has = t->has(names);
            t->close();
            if (!has) {
                acutPrintf(L"\nLinetype %s not found. Use the Load option to load it.", names);
                return RTERROR;
            }
            resbuf v{nullptr, RTSTR, {}};
            v.resval.rstring = names;
            acedSetVar(L"CELTYPE", &v);
            continue;
        }
        if (k == L"Create") {
            acutPrintf(L"\nCreating linetypes is not available.");
            return RTERROR;
        }
        // The file to load from: only the host's standard file is known.
        wchar_t file[512];
        if ((rc = acedGetString(1, L"Enter name of linetype file <acadiso.lin>: ", file, 512)) != RTNORM)
            return rc;
        int loaded = 0;
        AcDbLinetypeTable* t = nullptr;
        if (db->getLinetypeTable(t, AcDb::kForWrite) != Acad::eOk) return RTERROR;
        for (const auto& d : standardLinetypes()) {
            // The answer may hold wildcards and commas, and a linetype the drawing already has is
            // left as it is. Loading DASHED a second time therefore loads none and ends in the
            // message below.
            if (acutWcMatch(d.name, Upper(names).c_str()) != RTNORM || t->has(d.name)) continue;
            auto* rec = new AcDbLinetypeTableRecord();
            rec->setName(d.name);
            rec->setComments(d.text);
            // Gaps count with their positive length: CENTER comes to 1.25 + 0.25 + 0.25 + 0.25 =
            // 2.
            double length = 0;
            for (double x : d.dashes)
                length += std::fabs(x);
            rec->setPatternLength(length);
            rec->setNumDashes(static_cast<int>(d.dashes.size()));
            for (size_t i = 0; i < d.dashes.size(); ++i)
                rec->setDashLengthAt(static_cast<int>(i), d.dashes[i]);
            // A record that the table refuses is deleted here, and the loading goes on with the
            // next definition.
            if (t->add(rec) != Acad::eOk) {
                delete rec;
                continue;
            }
            rec->close();
            ++loaded;
        }
        t->close();
        if (loaded == 0) acutPrintf(L"\nNo matching linetype to load (or already loaded): %s", names);
    }
}

// VIEW: "Save" and "Restore" named views of the virtual view (kept for the
// session), "Delete"; VIEWRES takes its answers and does nothing else on a
// console.
std::map<std::wstring, std::pair<AcGePoint3d, double>>& namedViews() {
    static std::map<std::wstring, std::pair<AcGePoint3d, double>> v;
    return v;
}
int cmdView() {
    acedInitGet(0, L"? Delete Restore Save");
    wchar_t kw[16];
    int rc = acedGetKword(L"Enter an option [?/Delete/Restore/Save]: ", kw, 16);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    std::wstring k = kw;
    if (k == L"?") return RTNORM;
    wchar_t name[256];
    if ((rc = acedGetString(0, L"Enter view name: ", name, 256)) != RTNORM) return rc;
    // Names are upper-cased, so Save, Restore and Delete ignore case. Saving under a name already
    // used replaces that view.
    std::wstring key = Upper(name);
    double c[3];
    if (k == L"Save") {
        ed::detail::GetVarPoint(L"VIEWCTR", c);
        namedViews()[key] = {P(c), ed::detail::GetVarNumber(L"VIEWSIZE")};
        return RTNORM;
    }
    auto it = namedViews().find(key);
    if (it == namedViews().end()) {
        acutPrintf(L"\nCannot find view \"%s\".", name);
        return RTERROR;
    }
    if (k == L"Delete") {
        namedViews().erase(it);
        return RTNORM;
    }
    double v[3] = {it->second.first.x, it->second.first.y, it->second.first.z};
    // Going through setView puts the view being left into the history, so ZOOM Previous leads back
    // to it.
    setView(v, it->second.second);
    return RTNORM;
}

// Both prompts have to be read although the answers go nowhere: an answer left over would be taken
// by RunCommandAnswers for the name of the next command.
int cmdViewres() {
    acedInitGet(0, L"Yes No");
    wchar_t yn[8];
    int rc = acedGetKword(L"Do you want fast zooms? [Yes/No] <Y>: ", yn, 8);
    if (rc == RTCAN) return rc;
    int percent = 1000;
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    rc = acedGetInt(L"Enter circle zoom percent (1-20000) <1000>: ", &percent);
    if (rc == RTCAN) return rc;
    return RTNORM;
}

// U: one step back.
int cmdU() {
    AcDbDatabase* db = curDb();
    if (!db) {
        acutPrintf(L"\nNothing to undo");
        return RTNORM;
    }
    // With undo off nothing is recorded to go back to.
    if (!db->undoRecording()) {
        acutPrintf(L"\nUndo is off (UNDO Control All turns it on)");
        return RTNORM;
    }
    // Made once it is certain that a step may be taken back; its destructor records that step as
    // one entry for REDO.
    RedoCount counted(ed::detail::RequireState(), db);
    if (!db->undoOneStep()) nothingToUndo(db, true);
    return RTNORM;
}

// REDO: what the last U or UNDO took back, done again (each REDO one
// further U or UNDO back, as long as nothing else changed the drawing).
int cmdRedo() {
    AcDbDatabase* db = curDb();
    DocState& s = ed::detail::RequireState();
    if (!db || db->redoStepCount() == 0) {
        s.redoCommands.clear();
        acutPrintf(L"\nNothing to redo");
        return RTNORM;
    }
    // Uses up the latest count: after U, U and UNDO 3 the list holds 1, 1 and 3, so three REDOs do
    // 3 steps, then 1, then 1 again. Without a stored count one step is redone.
    int steps = 1;
    if (!s.redoCommands.empty()) {
        steps = s.redoCommands.back();
        s.redoCommands.pop_back();
    }
    for (int i = 0; i < steps; ++i)
        if (!db->redo()) break;
    return RTNORM;
}

// Writes first and takes over the new file name and title only when that worked, so a failed save
// leaves the document under its old name. The notices come last, when the new names are in place.
int saveTo(DocState& s, const std::wstring& path) {
    // The drawing reopens in the view it is left in (the view the host
    // shows it in is written with it).
    Acad::ErrorStatus es = ed::detail::WriteDrawing(s.db.get(), path.c_str());
    if (es != Acad::eOk) {
        // A folder that is not there is named as such.
        const size_t slash = path.find_last_of(L"\\/");
        // The folder stays empty when the path names none or when its last separator is the first
        // character; the general error text is used then.
        const std::wstring folder = slash == std::wstring::npos || slash == 0 ? L"" : path.substr(0, slash);
        struct stat st {};
        // errno is looked at only after stat has failed, as a successful call need not reset it.
        if (!folder.empty() && ::stat(platform::MapPath(folder).c_str(), &st) != 0 && errno == ENOENT)
            acutPrintf(L"\nCannot save %s: the folder %s does not exist", path.c_str(), folder.c_str());
        else
            acutPrintf(L"\nCannot save %s: %s", path.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    s.fileName = ed::detail::WholeDrawingPath(path);
    size_t slash = path.find_last_of(L"\\/");
    // The part after the last separator of either kind: "jobs\plan.dxf" gives the title
    // "plan.dxf".
    s.title = slash == std::wstring::npos ? path : path.substr(slash + 1);
    s.db->setFilename(path.c_str());
    ed::detail::DocumentRenamed(s);
    ed::detail::AnnounceSaved(s);
    return RTNORM;
}

// Whether a drawing file is at the path.
bool drawingFileExists(const std::wstring& path) {
    struct stat st {};
    const std::string native = platform::MapPath(path);
    // Only a regular file counts, so a folder of that name does not bring up the question about
    // replacing. An empty mapped path counts as not there.
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// SAVEAS: a name that names an existing file is taken only when the user
// agrees to replace it; No asks for the name again.
int cmdSaveAs() {
    DocState& s = ed::detail::RequireState();
    for (;;) {
        wchar_t name[4096];
        std::wstring prompt = L"Save drawing as <" + (s.fileName.empty() ? s.title : s.fileName) + L">: ";
        int rc = acedGetString(1, prompt.c_str(), name, 4096);
        if (rc != RTNORM) return rc;
        // Enter takes the name shown in the prompt: the drawing's file, or its title when it has
        // none yet. For a drawing already on disk that file exists, so the question about
        // replacing follows.
        std::wstring path = *name ? name : (s.fileName.empty() ? s.title : s.fileName);
        if (!drawingFileExists(path)) return saveTo(s, path);
        acutPrintf(L"\nA drawing with this name already exists.");
        acedInitGet(0, L"Yes No");
        wchar_t answer[8] = L"";
        rc = acedGetKword(L"\nDo you want to replace it? <N>: ", answer, 8);
        if (rc == RTCAN) return rc;
        // Enter at the question counts as No and leads back to the name prompt. A cancel at either
        // prompt ends the command without saving.
        if (rc == RTNORM && std::wstring(answer) == L"Yes") return saveTo(s, path);
    }
}

int cmdSave() {
    DocState& s = ed::detail::RequireState();
    // A drawing without a file name has no place to be written to yet, so the user is asked for
    // one.
    if (s.fileName.empty()) return cmdSaveAs();
    return saveTo(s, s.fileName);
}

int cmdNew() {
    wchar_t name[4096] = L"";
    int rc = acedGetString(1, L"Enter template file name or [. (for none)] <.>: ", name, 4096);
    if (rc != RTNORM) return rc;
    std::wstring t = name;
    // A single "." stands for no template and is passed on as null.
    Acad::ErrorStatus es = acDocManager->appContextNewDocument(t == L"." ? nullptr : t.c_str());
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot open template %s: %s", t.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    return RTNORM;
}

int cmdOpen() {
    wchar_t name[4096];
    int rc = acedGetString(1, L"Enter name of drawing to open: ", name, 4096);
    if (rc != RTNORM) return rc;
    if (!*name) return RTNORM;
    Acad::ErrorStatus es = acDocManager->appContextOpenDocument(name);
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot open %s: %s", name, acadErrorStatusText(es));
        return RTERROR;
    }
    return RTNORM;
}

// The model space background of the host's drawing window: the standard
// colours read on it as in the CAD program (yellow, cyan, white ones
// included).
constexpr unsigned kModelSpaceBackground = 0x212830;

// The drawing as SVG (model space, on the drawing window's background; the
// entities keep their colours).
int cmdSvgOut() {
    DocState& s = ed::detail::RequireState();
    std::wstring def = s.fileName.empty() ? s.title : s.fileName;
    size_t dot = def.find_last_of(L'.');
    // The dot starts an extension only when no separator follows it: "plan.dxf" becomes
    // "plan.svg", while in "jobs.v2\plan" the dot belongs to the folder and the result is
    // "jobs.v2\plan.svg".
    if (dot != std::wstring::npos && def.find_first_of(L"\\/", dot) == std::wstring::npos) def.erase(dot);
    def += L".svg";
    wchar_t name[4096];
    std::wstring prompt = L"Enter SVG file name <" + def + L">: ";
    int rc = acedGetString(1, prompt.c_str(), name, 4096);
    if (rc != RTNORM) return rc;
    std::wstring path = *name ? name : def;
    AcGiSvgOptions options;
    options.background = kModelSpaceBackground;
    Acad::ErrorStatus es = acgiRenderSvg(s.db.get(), path.c_str(), options);
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot write %s: %s", path.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    return RTNORM;
}

std::map<std::wstring, int (*)()> makeBuiltins() {
    // The keys must be in upper case and without the prefixes that runOne strips, since it looks
    // up the name in that form.
    std::map<std::wstring, int (*)()> m = {
        {L"LINE", cmdLine},      {L"PLINE", cmdPline},
        {L"CIRCLE", cmdCircle},  {L"ARC", cmdArc},
        {L"TEXT", cmdText},      {L"DTEXT", cmdText},
        {L"LAYER", cmdLayer},    {L"ERASE", cmdErase},
        {L"ZOOM", cmdZoom},      {L"PAN", cmdPan},
        {L"REGEN", cmdNothing},  {L"REGENALL", cmdNothing},
        {L"REDRAW", cmdNothing}, {L"REDRAWALL", cmdNothing},
        {L"UNDO", cmdUndo},      {L"U", cmdU},
        {L"SAVE", cmdSave},      {L"QSAVE", cmdSave},
        {L"SAVEAS", cmdSaveAs},  {L"NEW", cmdNew},
        {L"OPEN", cmdOpen},      {L"MOVE", cmdMove},
        {L"COPY", cmdCopy},      {L"ROTATE", cmdRotate},
        {L"STYLE", cmdStyle},    {L"LINETYPE", cmdLinetype},
        {L"VIEW", cmdView},      {L"VIEWRES", cmdViewres},
        {L"SVGOUT", cmdSvgOut},
    };
    m[L"REDO"] = cmdRedo;
    // These entries go in last and by assignment, so one of them replaces an entry of the same
    // name above.
    std::vector<ed::detail::BuiltinEntry> more;
    ed::detail::AddOffsetCommands(more);
    ed::detail::AddTrimCommands(more);
    ed::detail::AddFilletBreakCommands(more);
    ed::detail::AddBoundaryHatchCommands(more);
    ed::detail::AddBlockCommands(more);
    ed::detail::AddExplodeChangeCommands(more);
    ed::detail::AddMinorCommands(more);
    ed::detail::AddScaleCommands(more);
    ed::detail::AddGripCommands(more);
    ed::detail::AddGroupCommands(more);
    for (const auto& e : more)
        m[e.name] = e.fn;
    return m;
}

const std::map<std::wstring, int (*)()>& builtins() {
    // Built at the first lookup and unchanged from then on, so its iterators stay valid while
    // commands run inside each other.
    static const std::map<std::wstring, int (*)()> m = makeBuiltins();
    return m;
}

// A running command. What it changes is one step for U and UNDO n (a
// command inside another, or inside an UNDO BEgin group, is part of that
// one's step; UNDO and U themselves are no step).
struct CommandScope {
    DocState* s;
    std::optional<ed::detail::UndoStep> step;
    CommandScope(DocState* st, const std::wstring& name) : s(st) {
        // The name stays on the stack while the command runs. runOne reads the depth from it to
        // limit nesting, and acedRunCommand sees from it whether the outermost command has ended.
        s->commands.push_back(name);
        if (name != L"UNDO" && name != L"U") step.emplace();
    }
    ~CommandScope() {
        // The undo step is ended here, while the command's name is still on the stack; left to the
        // member's own destruction it would end after the name is gone.
        step.reset();
        if (!s->commands.empty()) s->commands.pop_back();
    }
};

// Ends the UNDO BEgin groups opened since `keep` were open, as UNDO End
// would.
void closeUndoGroups(DocState& s, size_t keep) {
    AcDbDatabase* db = s.db.get();
    // The group opened last is ended first. With keep at 1 and three groups open, two are ended
    // and the outermost stays. Without a database the tokens are merely dropped.
    while (s.undoGroups.size() > keep) {
        if (db) db->endUndoStep(s.undoGroups.back());
        s.undoGroups.pop_back();
    }
}

enum Event { kWillStart, kEnded, kCancelled, kFailed };
// The reactors hear of the command; what they do as they hear of its end
// goes back with the command (`end`, made as the command began; without it
// the command's step is still open).
void notify(Event e, const std::wstring& name, const ed::detail::EndNotice* end = nullptr) {
    using Call = void (*)(AcEditorReactor*, const wchar_t*);
    // The lambdas capture nothing, so they convert to the plain function pointer that both ways of
    // notifying take.
    Call call = nullptr;
    switch (e) {
    case kWillStart:
        call = [](AcEditorReactor* r, const wchar_t* t) { r->commandWillStart(t); };
        break;
    case kEnded:
        call = [](AcEditorReactor* r, const wchar_t* t) { r->commandEnded(t); };
        break;
    case kCancelled:
        call = [](AcEditorReactor* r, const wchar_t* t) { r->commandCancelled(t); };
        break;
    case kFailed:
        call = [](AcEditorReactor* r, const wchar_t* t) { r->commandFailed(t); };
        break;
    }
    if (end)
        end->Notify(call, name.c_str());
    else
        ed::detail::NotifyEditor(call, name.c_str());
}

// Looks for the name among the registered commands, then the built-in ones, then the LISP
// functions C:NAME, and at last lets the reactors propose a module to load. `retried` marks the
// pass after that, so a name that is still not found ends in the message and does not go round
// again.
int runOne(const std::wstring& typed, bool retried = false) {
    std::wstring name = typed;
    bool builtinOnly = false, global = false;
    // The prefixes may be mixed: "_.LINE" sets both flags and leaves LINE. A dot keeps registered
    // and LISP commands out, an underscore restricts registered ones to global names, and the
    // apostrophe is just dropped.
    while (!name.empty() && (name[0] == L'.' || name[0] == L'_' || name[0] == L'\'')) {
        if (name[0] == L'.') builtinOnly = true;
        if (name[0] == L'_') global = true;
        name.erase(0, 1);
    }
    std::wstring up = Upper(name);
    if (up.empty()) return RTERROR;
    DocState& s = ed::detail::RequireState();
    // Limits nesting by depth: a command still starts with 16 others running but not with 17, so
    // one that keeps calling itself ends in an error before the stack runs out.
    if (s.commands.size() > 16) return RTERROR;
    if (!builtinOnly) {
        AcEdCommand* c =
            global ? acedRegCmds->lookupGlobalCmd(up.c_str()) : acedRegCmds->lookupLocalCmd(up.c_str());
        // Without an underscore the local name is tried first and the global one after it; with
        // one the first lookup was already by global name.
        if (!c && !global) c = acedRegCmds->lookupGlobalCmd(up.c_str());
        if (c) {
            // Name and function are copied out of the registration, as the name is still needed
            // for the notices after the call, and the command may remove its own registration
            // while it runs.
            std::wstring g = Upper(c->globalName());
            AcRxFunctionPtr fn = c->functionAddr();
            notify(kWillStart, g);
            // Opened after the start notice and still open during the end notices below, so what
            // reactors change as they hear of the end falls into this command's step.
            CommandScope scope(&s, g);
            ed::detail::ModuleScope ms(c->commandApp());
            // A command that throws failed: the host reports it, closes the
            // undo groups it left open, as for a cancelled command, and goes on.
            size_t groups = s.undoGroups.size();
            if (!platform::GuardedCall((L"command " + g).c_str(), fn)) {
                closeUndoGroups(s, groups);
                notify(kFailed, g);
                return RTERROR;
            }
            notify(kEnded, g);
            return RTNORM;
        }
    }
    std::wstring key = up;
    // "-LAYER" runs LAYER, unless the table has an entry of its own with the dash.
    if (!builtins().count(key) && key[0] == L'-') key.erase(0, 1);
    auto it = builtins().find(key);
    if (it != builtins().end() && it->second) {
        notify(kWillStart, key);
        // Made before the scope opens the step: it notes the size of the journal, and Notify
        // resumes the step from there after the scope has ended it.
        const ed::detail::EndNotice end;
        int rc = RTERROR;
        {
            // A built-in command runs modules' code too (their objects'
            // filing and drawing, their reactors): a throw fails it.
            CommandScope scope(&s, key);
            // Counted so that a throw closes just the groups this command opened. On a normal
            // return open groups stay open, which UNDO BEgin depends on.
            size_t groups = s.undoGroups.size();
            if (!platform::GuardedCall((L"command " + key).c_str(), [&] { rc = it->second(); })) {
                closeUndoGroups(s, groups);
                rc = RTERROR;
            }
        }
        if (rc == RTCAN) acutPrintf(L"\n*Cancel*");
        // A cancel is an outcome of its own for the reactors; a status other than RTNORM and RTCAN
        // is reported as a failure. The scope has closed by now, hence the EndNotice.
        notify(rc == RTNORM ? kEnded : rc == RTCAN ? kCancelled : kFailed, key, &end);
        return rc;
    }
    if (!builtinOnly) {
        // A LISP command (c:NAME).
        std::wstring fn = L"C:" + up;
        // The function may be defined in the drawing's own LISP or be an external one. It is
        // called without arguments, and after a failure the text of the last error tells a cancel
        // from other errors.
        if (s.lisp.IsFunction(fn.c_str()) || ed::detail::IsExternal(fn)) {
            // The reactors hear of it as of any command, and what they do
            // as it ends is part of its step.
            notify(kWillStart, up);
            CommandScope scope(&s, up);
            const bool ok = s.lisp.Evaluate(L"(" + fn + L")");
            notify(ok ? kEnded : s.lisp.LastError() == L"Function cancelled" ? kCancelled : kFailed, up);
            return ok ? RTNORM : RTERROR;
        }
    }
    // Reactors may load the module that defines it; then it is looked up
    // once more.
    if (!retried) {
        // The callback is a plain function pointer and cannot capture, so the list reaches it
        // through this static. The former value is put back afterwards because a reactor may
        // itself run an unknown command and come through here again.
        static AcEdAppLoadList* proposed = nullptr;
        AcEdAppLoadList list;
        AcEdAppLoadList* outer = proposed;
        proposed = &list;
        ed::detail::NotifyEditor([](AcEditorReactor* r, const wchar_t* t) { r->unknownCommand(t, proposed); },
                                 up.c_str());
        proposed = outer;
        // The first proposal is the one loaded. Whether that helped is judged by looking the name
        // up again, not by the load's result, and the name goes on as typed so that its prefixes
        // count in the second pass too.
        if (list.length() > 0) acedArxLoad(list.moduleAt(0));
        if (acedIsCommand(typed.c_str())) return runOne(typed, true);
    }
    acutPrintf(L"\nUnknown command \"%s\".  Press F1 for help.", up.c_str());
    return RTERROR;
}

std::wstring numberText(double v) {
    // Seventeen significant digits let a double be read back unchanged; 0.1 goes out as
    // 0.10000000000000001.
    return platform::Format(L"%.17g", v);
}

// One typed argument as the text a user would answer with.
bool argText(const resbuf* rb, std::wstring& out) {
    // Returns false for a type that has no typed form. CommandAnswers then fails as a whole, so
    // acedCmd ends before the first command of the list has run.
    switch (rb->restype) {
    case RTSTR:
        out = rb->resval.rstring ? rb->resval.rstring : L"";
        return true;
    case RTREAL:
        out = numberText(rb->resval.rreal);
        return true;
    case RTANG:
    case RTORINT: {
        // Angles are radians; the prompt reads the current angle units.
        wchar_t text[64];
        // The -1 selects the current angle units, and 15 places keep the loss in the text small.
        if (acdbAngToS(rb->resval.rreal, -1, 15, text) != RTNORM) return false;
        out = text;
        return true;
    }
    case RTSHORT:
        out = std::to_wstring(rb->resval.rint);
        return true;
    case RTLONG:
        out = std::to_wstring(rb->resval.rlong);
        return true;
    case RTPOINT:
        out = numberText(rb->resval.rpoint[0]) + L"," + numberText(rb->resval.rpoint[1]);
        return true;
    case RT3DPOINT:
        out = numberText(rb->resval.rpoint[0]) + L"," + numberText(rb->resval.rpoint[1]) + L"," +
              numberText(rb->resval.rpoint[2]);
        return true;
    case RTENAME:
    case RTPICKS:
        out = ed::detail::EntityToken(rb->resval.rlname);
        return true;
    case RTNONE:
    case RTNIL:
        // An empty text acts as the Enter key at a prompt.
        out.clear();
        return true;
    case RTT:
        out = L"T";
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
bool acedIsCommand(const wchar_t* name) {
    // Looks in the places runOne looks, without running the command or asking the reactors.
    // Without a current drawing the registered and built-in commands are still found, and just the
    // LISP functions are left out.
    if (!name) return false;
    std::wstring n = name;
    while (!n.empty() && (n[0] == L'.' || n[0] == L'_' || n[0] == L'\''))
        n.erase(0, 1);
    std::wstring up = Upper(n);
    if (up.empty()) return false;
    if (acedRegCmds->lookupLocalCmd(up.c_str()) || acedRegCmds->lookupGlobalCmd(up.c_str())) return true;
    if (builtins().count(up) || (up[0] == L'-' && builtins().count(up.substr(1)))) return true;
    DocState* s = ed::detail::CurrentState();
    std::wstring fn = L"C:" + up;
    return s && (s->lisp.IsFunction(fn.c_str()) || ed::detail::IsExternal(fn));
}

int acedRunCommand(const wchar_t* name) {
    if (!name) return RTERROR;
    int rc = runOne(name);
    // The state is fetched after the run, since the command may have changed which document is
    // current. Queued work starts only once the command stack is empty, so a command run from
    // inside another does not set it off.
    DocState* s = ed::detail::CurrentState();
    if (s && s->commands.empty()) acDocManager->runQueued();
    return rc;
}

namespace ed::detail {

bool CommandAnswers(const resbuf* rb, std::vector<std::wstring>& answers) {
    for (const resbuf* r = rb; r; r = r->rbnext) {
        std::wstring t;
        // A pick pair (ename point) answers as the entity.
        if (r->restype == RTLB && r->rbnext && r->rbnext->restype == RTENAME) {
            const resbuf* e = r->rbnext;
            const resbuf* end = e->rbnext;
            // Looks for the end of the group, because the whole group makes one answer: an entity
            // followed by a point becomes a token of both, and r jumps to the closing RTLE so that
            // the loop goes on behind it. Without an RTLE the opening mark is skipped and the
            // entity answers alone through argText.
            while (end && end->restype != RTLE)
                end = end->rbnext;
            if (end) {
                const resbuf* p = e->rbnext;
                if (p && p != end && (p->restype == RTPOINT || p->restype == RT3DPOINT)) {
                    // A 2D point holds no z to read, so 0 is used for it.
                    double at[3] = {p->resval.rpoint[0], p->resval.rpoint[1],
                                    p->restype == RT3DPOINT ? p->resval.rpoint[2] : 0.0};
                    answers.push_back(EntityPickToken(e->resval.rlname, at));
                } else {
                    answers.push_back(EntityToken(e->resval.rlname));
                }
                r = end;
                continue;
            }
        }
        // Other list marks carry no answer of their own; what stands between them is taken item by
        // item.
        if (r->restype == RTLB || r->restype == RTLE) continue;
        if (!argText(r, t)) return false;
        answers.push_back(t);
    }
    return true;
}

int RunCommandAnswers(const std::vector<std::wstring>& answers) {
    if (answers.empty()) return RTNORM;
    // The prompts read from this frame. Pop takes it off on each way out, an exception included,
    // so answers left over do not reach the prompts of whoever called.
    PushSuppliedFrame(answers);
    struct Pop {
        ~Pop() { PopSuppliedFrame(); }
    } pop;
    int rc = RTNORM;
    std::wstring name;
    int guard = 0;
    // The first text is a command's name; its prompts take what they need, and the next text left
    // starts another command. With LINE, 0,0, 5,0, an empty text, ZOOM and Extents, LINE ends at
    // the empty one and ZOOM is run next. The guard lets 999 texts through as names, empty ones
    // included.
    while (TakeSupplied(name) && ++guard < 1000) {
        if (name.empty()) continue; // Enter at the command prompt
        // PAUSE has a meaning as an answer to a prompt but not as the name of a command.
        if (name == PAUSE) return RTERROR;
        rc = runOne(name);
        // The first command that does not succeed ends the run, and the answers still waiting are
        // dropped with the frame.
        if (rc != RTNORM) return rc;
    }
    return rc;
}

} // namespace ed::detail

int acedCmd(const resbuf* rb) {
    // A list of command names, each followed by its answers; answers left
    // when a command ends start the next command.
    std::vector<std::wstring> answers;
    if (!ed::detail::CommandAnswers(rb, answers)) return RTERROR;
    return ed::detail::RunCommandAnswers(answers);
}

namespace aced_detail {
int commandArgs(const acut_detail::BuildArg* args, int count) {
    // A trailing RTNONE or 0 ends the list.
    if (count > 0 && args[count - 1].kind == acut_detail::BuildArg::kInt &&
        (args[count - 1].i == RTNONE || args[count - 1].i == 0))
        --count;
    resbuf* rb = acut_detail::buildList(args, count);
    // No buffers from a list that had arguments is a failure. With no arguments the null list is
    // passed on, and acedCmd answers RTNORM to it.
    if (!rb && count > 0) return RTERROR;
    int rc = acedCmd(rb);
    acutRelRb(rb);
    return rc;
}
} // namespace aced_detail

namespace ed::detail {

// Runs a command while another one waits at a prompt, if it is allowed there. RTREJ from the
// checks here means that nothing was run, so the caller may treat the text in another way.
int RunTransparent(const std::wstring& typed) {
    std::wstring n = Upper(typed);
    while (!n.empty() && (n[0] == L'\'' || n[0] == L'_' || n[0] == L'.'))
        n.erase(0, 1);
    if (n.empty()) return RTREJ;
    AcEdCommand* c = acedRegCmds->lookupLocalCmd(n.c_str());
    if (!c) c = acedRegCmds->lookupGlobalCmd(n.c_str());
    static const wchar_t* const kTransparent[] = {L"ZOOM", L"PAN", L"REDRAW", L"REGEN", L"-PAN"};
    bool builtin = false;
    for (const wchar_t* t : kTransparent)
        if (n == t) builtin = true;
    // Either condition is enough: a registered command with the transparent flag, or one of the
    // names listed above. The name goes to runOne as typed, where its prefixes are read.
    if (!(c && (c->commandFlags() & ACRX_CMD_TRANSPARENT)) && !builtin) return RTREJ;
    return runOne(typed);
}

int RunCommandText(const std::wstring& raw) {
    // Esc and Ctrl+C in front of queued text cancel what runs; nothing runs
    // while queued text is taken, so they are dropped, as is "cancelcmd"
    // (which the transcript records, so that a caller's cancel is seen).
    std::wstring text = raw;
    while (!text.empty() && (text[0] == 27 || text[0] == 3))
        text.erase(0, 1);
    {
        // The upper-cased and trimmed copy serves the comparison alone; `text` keeps its case for
        // the commands and for LISP.
        std::wstring u = Upper(text);
        while (!u.empty() && (u.back() == L' ' || u.back() == L'\n' || u.back() == L'\r'))
            u.pop_back();
        if (u == L"CANCELCMD" || u == L"^C") {
            platform::Interaction::Instance().Record(L"[queued cancel] " + text);
            return RTNORM;
        }
    }
    size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return RTNORM;
    // A line that opens with a parenthesis goes whole to the LISP evaluator, where spaces separate
    // arguments and are not answers.
    if (text[first] == L'(') return CurrentLisp().Evaluate(text) ? RTNORM : RTERROR;
    // Words separated by spaces or line ends; the first is the command.
    std::vector<std::wstring> words;
    std::wstring cur;
    for (size_t i = first; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L' ' || c == L'\n' || c == L'\r' || c == L'\t') {
            words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    // Blanks at the end of the line would otherwise count as further Enters. They are removed
    // before the quoted empty words are cleared, so an Enter asked for with quotes at the end
    // survives.
    while (!words.empty() && words.back().empty())
        words.pop_back();
    // A quoted empty word is Enter, as in a command macro.
    for (auto& w : words)
        if (w == L"\"\"") w.clear();
    resbuf* head = nullptr;
    // `tail` points at the link to fill next, which keeps the words in order and needs no special
    // case for the first.
    resbuf** tail = &head;
    for (auto& w : words) {
        resbuf* r = acutNewRb(RTSTR);
        // The string has to be an allocated copy, because acutRelRb below frees it together with
        // its buffer.
        r->resval.rstring = acutNewString(w.c_str());
        *tail = r;
        tail = &r->rbnext;
    }
    int rc = acedCmd(head);
    acutRelRb(head);
    return rc;
}

// On success the caller owns the database; on failure it has been deleted and `db` is null. What
// had to be left out of the drawing is reported but does not make the reading fail.
Acad::ErrorStatus ReadDrawing(const wchar_t* file, AcDbDatabase*& db) {
    // The arguments leave out the contents of a default drawing and the tie to a document, as the
    // file brings its own contents.
    db = new AcDbDatabase(false, true);
    AcDbDxfReadReport report;
    Acad::ErrorStatus es = acdbDxfInDatabase(db, file, &report);
    if (es != Acad::eOk) {
        if (!report.refusal.empty()) acutPrintf(L"\n%s.", report.refusal.c_str());
        delete db;
        db = nullptr;
        return es;
    }
    if (report.refused > 0)
        acutPrintf(L"\n%zu records with numbers that are not finite were left out (the first at line %zu).",
                   report.refused, report.firstRefusedLine);
    if (report.leftOut > 0)
        acutPrintf(L"\n%zu damaged or misplaced records or groups were left out (geometry their kind cannot "
                   L"have, a text cut off or a point without its y, a record in a table, section or polyline of "
                   L"another kind, a header variable's values past its first, groups after a record's extended "
                   L"data or extended data its record refuses, a text's part of another class, a polyline's "
                   L"common group outside its entity part, an integer past its code's width, an attribute's tag with a "
                   L"blank; the first at line "
                   L"%zu).",
                   report.leftOut, report.firstLeftOutLine);
    if (!report.endDamage.empty()) acutPrintf(L"\n%s.", report.endDamage.c_str());
    for (const std::wstring& section : report.sectionsNotKept)
        acutPrintf(L"\nThe section %s is not kept: what it holds is lost when the drawing is saved.",
                   section.c_str());
    for (const std::wstring& merged : report.mergedRecords)
        acutPrintf(L"\nTwo records are named alike and were read as one: %s.", merged.c_str());
    // References and block names are counted apart: five references to one missing block are
    // reported as 5 with a single name. The names are joined with commas, and just the wording
    // differs between one and several.
    if (report.undefinedBlockReferences > 0) {
        std::wstring names;
        for (const std::wstring& name : report.undefinedBlocks)
            names += (names.empty() ? L"" : L", ") + name;
        if (report.undefinedBlockReferences == 1)
            acutPrintf(L"\n1 block reference names a block the drawing does not define (%s): it draws nothing, "
                       L"and a save keeps the name.",
                       names.c_str());
        else
            acutPrintf(L"\n%zu block references name %s the drawing does not define (%s): they draw nothing, "
                       L"and a save keeps the names.",
                       report.undefinedBlockReferences, report.undefinedBlocks.size() == 1 ? L"a block" : L"blocks",
                       names.c_str());
    }
    db->setFilename(file);
    return Acad::eOk;
}

Acad::ErrorStatus WriteDrawing(AcDbDatabase* db, const wchar_t* file) {
    // Checked here so that a missing database or an empty name gives an error before a file is
    // touched.
    if (!db || !file || !*file) return Acad::eInvalidInput;
    return acdbDxfOutDatabase(db, file);
}

} // namespace ed::detail

// ---------------------------------------------------------------------------
namespace ed::detail {

AcDbDatabase* CurDb() {
    return acdbCurDwg();
}

namespace {
// Takes the entity over: it ends up in model space and closed, or deleted with a null id returned.
// withDefaults gives it the drawing's current layer, colour and the like, which a new entity needs
// and a copy must not get.
AcDbObjectId appendToModelSpace(AcDbEntity* e, bool withDefaults) {
    AcDbDatabase* db = CurDb();
    if (!e) return AcDbObjectId::kNull;
    if (!db) {
        delete e;
        return AcDbObjectId::kNull;
    }
    AcDbBlockTable* bt = nullptr;
    if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) {
        delete e;
        return AcDbObjectId::kNull;
    }
    AcDbBlockTableRecord* ms = nullptr;
    Acad::ErrorStatus es = bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    // The block table was needed just to reach the record, so it is closed before the result is
    // judged, and no way out leaves it open.
    bt->close();
    if (es != Acad::eOk) {
        delete e;
        return AcDbObjectId::kNull;
    }
    if (withDefaults) e->setDatabaseDefaults(db);
    AcDbObjectId id;
    es = ms->appendAcDbEntity(id, e);
    ms->close();
    if (es != Acad::eOk) {
        delete e;
        return AcDbObjectId::kNull;
    }
    // From here on the database owns the entity; the caller gets at it through the id.
    e->close();
    return id;
}
} // namespace

AcDbObjectId AppendEntity(AcDbEntity* e) {
    return appendToModelSpace(e, true);
}

AcDbObjectId AppendCopy(AcDbEntity* e) {
    return appendToModelSpace(e, false);
}

// Notes the journal's size as the command begins, from which Notify later resumes the step;
// without a drawing it is 0.
EndNotice::EndNotice() : mDb(CurDb()), mSince(mDb ? mDb->journalSize() : 0) {}

void EndNotice::Notify(void (*call)(AcEditorReactor*, const wchar_t*), const wchar_t* text) const {
    // The drawing may have been closed meanwhile.
    const bool joined = IsOpenDrawing(mDb);
    const int token = joined ? mDb->resumeUndoStep(mSince) : 0;
    NotifyEditor(call, text);
    // Asked again because a reactor may have closed the drawing during the call, and then there is
    // no database left to take the token back.
    if (joined && IsOpenDrawing(mDb)) mDb->endUndoStep(token);
}

UndoStep::UndoStep() : mDb(CurDb()) {
    // Without a current drawing no step is begun, and mDb stays null.
    if (mDb) mToken = mDb->beginUndoStep();
}

UndoStep::~UndoStep() {
    // The drawing may have been closed meanwhile.
    if (IsOpenDrawing(mDb)) mDb->endUndoStep(mToken);
}

AcDbObjectId CurrentSpaceId(AcDbDatabase* db) {
    if (!db) return AcDbObjectId::kNull;
    AcDbObjectId space = db->currentSpaceId();
    // A drawing that names no current space is treated as being in model space.
    return space.isNull() ? db->modelSpaceId() : space;
}

std::vector<AcDbObjectId> CurrentSpaceEntities() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* space = nullptr;
    // Without a drawing the id is null and the opening fails, so the list comes back empty.
    if (acdbOpenObject(space, CurrentSpaceId(CurDb()), AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    // newIterator hands the iterator to its caller; it is deleted before the record it walks is
    // closed.
    delete it;
    space->close();
    return ids;
}

std::vector<AcDbObjectId> VisibleEntities() {
    std::vector<AcDbObjectId> ids;
    // Remembers the answer per layer, so a layer is opened once however many entities lie on it. A
    // layer that cannot be opened counts as shown.
    std::map<AcDbObjectId, bool> layerShown;
    for (AcDbObjectId id : CurrentSpaceEntities()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        bool shown = e->visibility() == AcDb::kVisible;
        AcDbObjectId layer = e->layerId();
        e->close();
        auto found = layerShown.find(layer);
        if (found == layerShown.end()) {
            bool on = true;
            AcDbLayerTableRecord* rec = nullptr;
            if (acdbOpenObject(rec, layer, AcDb::kForRead) == Acad::eOk) {
                on = !rec->isOff() && !rec->isFrozen();
                rec->close();
            }
            found = layerShown.emplace(layer, on).first;
        }
        if (shown && found->second) ids.push_back(id);
    }
    return ids;
}

int SelectIds(std::vector<AcDbObjectId>& ids) {
    ads_name ss;
    int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    // Just a cancel is passed on. A selection that finds nothing gives RTNORM and leaves `ids` as
    // it was, so callers have to look at the list as well.
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTNORM;
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name en;
        AcDbObjectId id;
        // The ids are added to what the list already holds; an entry without a database id is left
        // out.
        if (acedSSName(ss, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) ids.push_back(id);
    }
    // The ids have been copied by now, so the set can go; the host would keep it until it is
    // freed.
    acedSSFree(ss);
    return RTNORM;
}

std::vector<AcDbObjectId> UnlockedOnly(const std::vector<AcDbObjectId>& ids) {
    // The order of the selection is kept. The entities left out are counted so that they are
    // reported in one message and not one by one.
    std::vector<AcDbObjectId> kept;
    int locked = 0;
    for (AcDbObjectId id : ids) {
        if (db::isOnLockedLayer(id))
            ++locked;
        else
            kept.push_back(id);
    }
    if (locked == 1) acutPrintf(L"\n1 was on a locked layer.");
    if (locked > 1) acutPrintf(L"\n%d were on a locked layer.", locked);
    return kept;
}

int SelectForEdit(std::vector<AcDbObjectId>& ids) {
    const int rc = SelectIds(ids);
    // `ids` is replaced by the entities that may be edited, so it can be empty although the status
    // is RTNORM.
    ids = UnlockedOnly(ids);
    return rc;
}

} // namespace ed::detail

ed::CommandListing ed::ListCommands() {
    CommandListing listing;
    for (const auto& [name, fn] : builtins())
        if (fn) listing.host.push_back(name);
    // Keyed by module name, so the commands and the LISP functions of a module meet in one entry,
    // and the map's order sorts the modules.
    std::map<std::wstring, ModuleCommands> byModule;
    for (const auto& d : commandList()) {
        // A command registered while no module was current belongs to the host's own list.
        if (!d->app) {
            listing.host.push_back(Upper(d->local));
            continue;
        }
        ModuleCommands& m = byModule[ed::detail::ModuleName(d->app)];
        m.commands.push_back(Upper(d->local));
    }
    // The LISP functions are kept per drawing, so the listing covers those of the current one and
    // has none without a drawing. Functions without a module are left out.
    if (const DocState* s = ed::detail::CurrentState())
        for (const auto& [name, defun] : s->defuns)
            if (defun.app) byModule[ed::detail::ModuleName(defun.app)].functions.push_back(name);
    std::sort(listing.host.begin(), listing.host.end());
    // unique drops equal neighbours only, so the sort has to come first. Duplicates arise when a
    // registered command without a module has the name of a built-in one, or when two groups share
    // a name.
    listing.host.erase(std::unique(listing.host.begin(), listing.host.end()), listing.host.end());
    for (auto& [module, m] : byModule) {
        m.module = module;
        std::sort(m.commands.begin(), m.commands.end());
        std::sort(m.functions.begin(), m.functions.end());
        listing.modules.push_back(std::move(m));
    }
    return listing;
}
