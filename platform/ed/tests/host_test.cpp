// System variables, the command stack, acedCommand, built-in commands,
// documents and modules.
#include "edfixture.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/rxevent.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "ed/acedpickers.h"
#include "edimpl.h"
#include "ge/matrix3d.h"
#include "rx/dynlinker.h"
#include "testing/oracle.h"
#include "win/module.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Adds nothing to the fixture, so a test here starts from one new document and an empty script.
class HostTest : public EdTest {};

std::wstring strVar(const wchar_t* name) {
    resbuf rb;
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return L"<none>";
    std::wstring s = rb.resval.rstring;
    // The string that came with rb belongs to the caller, but rb itself is on the stack and must
    // not go to acutRelRb. A heap node takes the string over, so that one release frees both. s
    // was copied before this, since rstring is gone afterwards.
    resbuf* tmp = acutNewRb(RTSTR);
    tmp->resval.rstring = rb.resval.rstring;
    acutRelRb(tmp);
    return s;
}
// Reads a variable of type RTSHORT. The -99999 returned for a failure or another type lies outside
// the range of a 16-bit short, so it equals no real value.
int intVar(const wchar_t* name) {
    resbuf rb;
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSHORT) return -99999;
    return rb.resval.rint;
}

// The rows run in order on one document, and the checks after the loop read what they left behind.
// Where a row is refused, the value set earlier must survive: CMDECHO is still 0 after the refused
// 2, and OSMODE is still 3 after the refused 3.5.
TEST_F(HostTest, SystemVariableRules) {
    struct Row {
        const wchar_t* name;
        resbuf value;
        int status;
    };
    // Builds a single node with a null link. It is returned by value and owns no memory, so
    // nothing has to be released.
    auto shortRb = [](int v) {
        resbuf r{nullptr, RTSHORT, {}};
        r.resval.rint = static_cast<short>(v);
        return r;
    };
    auto realRb = [](double v) {
        resbuf r{nullptr, RTREAL, {}};
        r.resval.rreal = v;
        return r;
    };
    // rstring is a pointer to writable text, hence an array and not a literal. The rows copy the
    // node but share this array, which therefore has to outlive the loop.
    wchar_t text[] = L"abc";
    resbuf strRb{nullptr, RTSTR, {}};
    strRb.resval.rstring = text;
    const Row rows[] = {
        {L"cmdecho", shortRb(0), RTNORM},                                 // names in any case
        {L"CmdEcho", shortRb(2), RTERROR},                                // out of range
        {L"OSMODE", realRb(3.0), RTNORM},                                 // a whole real converts
        {L"OSMODE", realRb(3.5), RTERROR},                                // a fraction does not
        {L"TEXTSIZE", shortRb(5), RTNORM},                                // an integer converts to real
        {L"TEXTSIZE", strRb, RTERROR},                                    // text does not
        {L"CMDACTIVE", shortRb(1), RTERROR},                              // read-only
        {L"VIEWSIZE", realRb(10), RTERROR},                               // read-only
        {L"NOSUCHVAR", shortRb(1), RTERROR},                              // unknown
        {L"MODEMACRO", strRb, RTNORM},       {L"CLAYER", strRb, RTERROR}, // no such layer
        {L"ERRNO", shortRb(0), RTNORM},
        {L"CECOLOR", strRb, RTERROR},         // no colour
        {L"CELTYPE", strRb, RTERROR},         // no linetype loaded
        {L"CELWEIGHT", shortRb(17), RTERROR}, // no lineweight
    };
    // EXPECT and not ASSERT, so that one wrong row is reported by its name and the rest still run.
    for (const auto& r : rows)
        EXPECT_EQ(acedSetVar(r.name, &r.value), r.status) << r.name;
    EXPECT_EQ(intVar(L"CMDECHO"), 0);
    EXPECT_EQ(intVar(L"osmode"), 3);
    EXPECT_EQ(strVar(L"modemacro"), L"abc");
    // The refused row offered "abc" as the layer. The drawing has no such layer, so the current
    // one stays "0".
    EXPECT_EQ(strVar(L"CLAYER"), L"0");
    EXPECT_EQ(strVar(L"ACADVER").substr(0, 2), L"17");
    // The odd restype is a marker: finding it again after the failed call shows that the caller's
    // buffer was not written to.
    resbuf out{nullptr, 12345, {}};
    EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &out), RTERROR);
    EXPECT_EQ(out.restype, 12345); // untouched
    // Drawing variables belong to their drawing.
    resbuf r5 = realRb(3.5);
    // The value goes into the first document. The new document then becomes current and reads 0.0,
    // and going back to the first reads 3.5 again, so neither sees the other's value.
    ASSERT_EQ(acedSetVar(L"USERR5", &r5), RTNORM);
    AcApDocument* first = curDoc();
    acDocManager->appContextNewDocument(nullptr);
    resbuf got;
    acedGetVar(L"USERR5", &got);
    EXPECT_EQ(got.resval.rreal, 0.0);
    acDocManager->setCurDocument(first);
    acedGetVar(L"USERR5", &got);
    EXPECT_EQ(got.resval.rreal, 3.5);
    // The virtual view.
    resbuf ctr, size, vsmin, vsmax;
    acedGetVar(L"VIEWCTR", &ctr);
    acedGetVar(L"VIEWSIZE", &size);
    acedGetVar(L"VSMIN", &vsmin);
    acedGetVar(L"VSMAX", &vsmax);
    // VIEWSIZE is the height of the view, so it has to equal the difference of the corners' y
    // values. The x values are used for the centre instead, which lies midway between them.
    EXPECT_NEAR(vsmax.resval.rpoint[1] - vsmin.resval.rpoint[1], size.resval.rreal, 1e-9);
    EXPECT_NEAR((vsmax.resval.rpoint[0] + vsmin.resval.rpoint[0]) / 2, ctr.resval.rpoint[0], 1e-9);
}

// What is drawn takes the current colour, linetype, lineweight and linetype
// scale set as variables.
TEST_F(HostTest, NewEntitiesTakeTheCurrentPropertiesSet) {
    // The settings stay in force from row to row, so the line of the last row carries all four
    // properties. Each row looks up one group by its code, which keeps the earlier settings from
    // disturbing the check.
    const struct {
        const wchar_t* set;
        const wchar_t* code;
        const wchar_t* group; // of the line drawn after it
    } rows[] = {
        {L"(setvar \"CECOLOR\" \"3\")", L"62", L"(62 . 3)"},
        {L"(setvar \"CELTYPE\" \"BYBLOCK\")", L"6", L"(6 . \"ByBlock\")"},
        {L"(setvar \"CELWEIGHT\" 35)", L"370", L"(370 . 35)"},
        {L"(setvar \"CELTSCALE\" 2.0)", L"48", L"(48 . 2.0)"},
    };
    for (const auto& row : rows) {
        eval(row.set);
        // The closing "" is the Enter that ends LINE. Without it the command would still wait for
        // a next point.
        eval(L"(command \"line\" \"500000,3000000\" \"500010,3000000\" \"\")");
        // The lookup is put together from the code: for "62" it is (assoc 62 (entget (entlast))).
        // The expected text is the stored form, so the typed "BYBLOCK" comes back as "ByBlock" and
        // the colour "3" as a number.
        EXPECT_EQ(eval(std::wstring(L"(assoc ") + row.code + L" (entget (entlast)))"), row.group) << row.set;
    }
}

// Hears which system variables were set, in order.
class VarWatcher : public AcEditorReactor {
public:
    std::vector<std::wstring> changed;
    // Copies the name into a string of its own, since the pointer is the caller's. A set reported
    // as failed would get the suffix and so break the comparison in the test.
    void sysVarChanged(const wchar_t* varName, bool success) override {
        changed.push_back(std::wstring(varName) + (success ? L"" : L" failed"));
    }
};

TEST_F(HostTest, EditorReactorsHearEverySystemVariableThatWasSet) {
    VarWatcher watcher;
    // The editor is given the address of a local object, so the reactor must be removed before the
    // test returns.
    acedEditor->addReactor(&watcher);
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = 0;
    EXPECT_EQ(acedSetVar(L"cmdecho", &value), RTNORM);
    EXPECT_EQ(acedSetVar(L"OSMODE", &value), RTNORM);
    EXPECT_EQ(acedSetVar(L"NOSUCHVAR", &value), RTERROR); // not heard
    EXPECT_EQ(acedSetVar(L"CMDACTIVE", &value), RTERROR); // read-only: not heard
    acedEditor->removeReactor(&watcher);
    // This set succeeds but comes after the removal. The list must still hold two names, which
    // shows that the removal took effect.
    EXPECT_EQ(acedSetVar(L"OSMODE", &value), RTNORM);
    // The names are expected as the caller spelled them: "cmdecho" stays in lower case. Code that
    // compares names in sysVarChanged has to ignore case.
    EXPECT_EQ(watcher.changed, (std::vector<std::wstring>{L"cmdecho", L"OSMODE"}));
}

// A module command that reads CMDACTIVE and CMDNAMES while it runs, and
// runs a built-in command inside itself.
int gSeenActive = -1;
std::wstring gSeenNames, gNestedNames;
// A command function takes no arguments and returns nothing, so what it sees goes out through the
// globals. They are read before the nested ZOOM starts, while PROBE is the one command on the
// stack.
void probeCommand() {
    gSeenActive = intVar(L"CMDACTIVE");
    gSeenNames = strVar(L"CMDNAMES");
    // The apostrophe asks for the transparent form, "_" for the global name and "." for the
    // built-in command, so a module's own ZOOM would not be picked.
    acedCommand(RTSTR, L"'_.zoom", RTSTR, L"_E", RTNONE);
}

// Registers one command under a global and a local name, reaches it by each spelling, then removes
// its group. The variables read after the loop show that the nested ZOOM left nothing on the
// command stack.
TEST_F(HostTest, CommandStackAndNesting) {
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTGRP", L"Probe", L"探测", ACRX_CMD_MODAL, probeCommand),
              Acad::eOk);
    // "probe" differs from "Probe" in case alone and is refused as a duplicate, although its local
    // name is new. The group must still count one command afterwards.
    EXPECT_EQ(acedRegCmds->addCommand(L"TESTGRP", L"probe", L"x", 0, probeCommand), Acad::eDuplicateKey);
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"PROBE"), nullptr);
    EXPECT_NE(acedRegCmds->lookupLocalCmd(L"探测"), nullptr);
    EXPECT_EQ(acedRegCmds->groupCount(L"testgrp"), 1);
    // The three spellings are the global name, the global name marked with "_", and the local
    // name. CMDNAMES shows the global name in upper case for each of them.
    for (const wchar_t* typed : {L"probe", L"_PROBE", L"探测"}) {
        // Put back to -1 before each run. Otherwise a spelling that failed to reach the function
        // could pass on the 1 left by the run before.
        gSeenActive = -1;
        EXPECT_EQ(acedRunCommand(typed), RTNORM) << typed;
        EXPECT_EQ(gSeenActive, 1);
        EXPECT_EQ(gSeenNames, L"PROBE");
    }
    EXPECT_EQ(intVar(L"CMDACTIVE"), 0);
    EXPECT_EQ(strVar(L"CMDNAMES"), L"");
    // "." reaches only built-in commands.
    EXPECT_EQ(acedRunCommand(L".probe"), RTERROR);
    // Removing the group takes its commands with it, so the lookup after it finds nothing and a
    // second removal reports a missing key.
    EXPECT_EQ(acedRegCmds->removeGroup(L"TESTGRP"), Acad::eOk);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"PROBE"), nullptr);
    EXPECT_EQ(acedRegCmds->removeGroup(L"TESTGRP"), Acad::eKeyNotFound);
    EXPECT_EQ(acedCommand(RTSTR, L"NOSUCHCOMMAND", RTNONE), RTERROR);
    EXPECT_TRUE(output(L"Unknown command \"NOSUCHCOMMAND\""));
}

// Counts by walking the drawing with entnext, which passes over erased entities. It runs in the
// current document's LISP and overwrites the variables n and e there, so a test must not keep
// values of its own under those names.
int countEntities() {
    resbuf* n = nullptr;
    acedEvaluateLisp(L"(setq n 0 e (entnext)) (while e (setq n (1+ n) e (entnext e))) n", &n);
    // An evaluation that yields no result gives -1, which no count can equal.
    int v = n ? n->resval.rint : -1;
    acutRelRb(n);
    return v;
}

// One drawing grows through the whole test, and most checks read the newest entity through
// entlast. A command inserted in the middle changes what the checks after it look at.
TEST_F(HostTest, BuiltInCommandsDraw) {
    ads_point a = {0, 0, 0}, b = {10, 0, 0}, c = {10, 10, 0};
    // Points may come as RTPOINT or RT3DPOINT, and the call mixes both. Three points make two
    // segments, and each segment is an entity of its own, hence the count of 2.
    EXPECT_EQ(acedCommand(RTSTR, L".line", RTPOINT, a, RT3DPOINT, b, RTPOINT, c, RTSTR, L"", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 2);
    EXPECT_EQ(acedCommand(RTSTR, L"_circle", RT3DPOINT, a, RTREAL, 2.5, RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(cdr (assoc 40 (entget (entlast))))"), L"2.5");
    // "c" closes the polyline and ends the command at once, so no "" follows it. Closing shows as
    // bit 1 of group 70.
    EXPECT_EQ(acedCommand(RTSTR, L"pline", RTPOINT, a, RTPOINT, b, RTPOINT, c, RTSTR, L"c", RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(cdr (assoc 0 (entget (entlast))))"), L"\"LWPOLYLINE\"");
    EXPECT_EQ(eval(L"(cdr (assoc 70 (entget (entlast))))"), L"1");
    // The three points lie on a circle about the origin, so the radius read from group 40 is 10.
    EXPECT_EQ(eval(L"(command \"ARC\" '(10 0) '(0 10) '(-10 0)) (cdr (assoc 40 (entget (entlast))))"),
              L"10.0");
    // "m" makes the layer and also makes it current. After the colour, the first "" accepts the
    // layer offered for it and the second ends the command. The text drawn next must land on this
    // layer, which the check of group 8 confirms.
    EXPECT_EQ(eval(L"(command \"-layer\" \"m\" \"路面\" \"c\" \"3\" \"\" \"\") (getvar \"clayer\")"),
              L"\"路面\"");
    EXPECT_EQ(
        eval(L"(command \"text\" \"j\" \"mc\" '(5 5) 2.5 0 \"K0+100\") (cdr (assoc 1 (entget (entlast))))"),
        L"\"K0+100\"");
    EXPECT_EQ(eval(L"(cdr (assoc 8 (entget (entlast))))"), L"\"路面\"");
    // A justification typed at the first prompt, as programs send it.
    ASSERT_EQ(acedCommand(RTSTR, L".text", RTSTR, L"m", RT3DPOINT, c, RTREAL, 2.5, RTANG, 0.0, RTSTR,
                          L"K0+200", RTNONE),
              RTNORM);
    {
        // Opens the text as a database object, because the justification and its point are checked
        // here by the object's own methods rather than by group codes.
        ads_name last;
        AcDbObjectId textId;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        ASSERT_EQ(acdbGetObjectId(textId, last), Acad::eOk);
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, textId, AcDb::kForRead), Acad::eOk);
        // The single answer "m" means the middle of the text, which differs from the "mc" used
        // before it. For such a justification the given point is the alignment point, here c at
        // (10, 10).
        EXPECT_EQ(text->horizontalMode(), AcDb::kTextMid);
        EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(10, 10, 0)));
        // An object left open for reading could not be opened for writing, and the ERASE below has
        // to do that with this very text.
        text->close();
    }
    int before = countEntities();
    // The list of an entity name and a point has the form that entsel returns: an entity and where
    // it was picked. The "" ends the selection, and the final 1 gives eval a known value to print.
    EXPECT_EQ(eval(L"(command \"erase\" (list (entlast) '(5 5)) \"\") 1"), L"1");
    EXPECT_EQ(countEntities(), before - 1);
    // Commands with a pause take that answer from the user.
    answers({L"20,20"});
    // PAUSE takes the centre "20,20" from the script, after which the command goes on with the
    // argument 1.0 as the radius. The answer has to be queued before the call, which does not
    // return until the circle is done.
    EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, PAUSE, RTREAL, 1.0, RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(cdr (assoc 10 (entget (entlast))))"), L"(20.0 20.0 0.0)");
    // Zoom and pan move the virtual view only.
    EXPECT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"w", RTSTR, L"0,0", RTSTR, L"40,30", RTNONE), RTNORM);
    // The window from 0,0 to 40,30 has its middle at (20, 15). It is 4 to 3, like a view of 1024
    // by 768, so its height of 30 needs no widening to fit.
    EXPECT_EQ(eval(L"(list (getvar \"viewctr\") (getvar \"viewsize\"))"), L"((20.0 15.0 0.0) 30.0)");
    // Panning from 0,0 to 5,0 pushes the drawing 5 to the right, so the centre of the view moves 5
    // to the left, from 20 to 15.
    EXPECT_EQ(acedCommand(RTSTR, L"'.pan", RTSTR, L"0,0", RTSTR, L"5,0", RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(car (getvar \"viewctr\"))"), L"15.0");
    // Goes back to the view before the pan. The pan kept the height, so VIEWSIZE is 30 either way.
    EXPECT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"p", RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(getvar \"viewsize\")"), L"30.0");
    EXPECT_EQ(acedCommand(RTSTR, L".regen", RTNONE), RTNORM);
}

// A current text style of fixed height gives TEXT its height: the height is
// not asked, and the answers go on with the rotation; a style of height 0
// asks it.
TEST_F(HostTest, TextTakesTheHeightOfAFixedHeightStyle) {
    // The style is added through the database because TEXT looks at the drawing's current style,
    // not at an argument.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    auto* fixed = new AcDbTextStyleTableRecord();
    ASSERT_EQ(fixed->setName(L"FIXED2"), Acad::eOk);
    ASSERT_EQ(fixed->setTextSize(2.0), Acad::eOk);
    AcDbObjectId fixedId;
    // From here on the database owns the record, so it is closed and not deleted. The record and
    // its table are both open for writing and have to be closed before TEXT reads the style.
    ASSERT_EQ(styles->add(fixedId, fixed), Acad::eOk);
    fixed->close();
    styles->close();
    // Kept before the loop changes the current style, so that the second case can return to it.
    const AcDbObjectId standard = db->textstyle();
    ads_point at = {500000, 3000000, 0};
    struct Case {
        AcDbObjectId style;
        bool asksHeight;
        double height;
    } cases[] = {{fixedId, false, 2.0}, {standard, true, 3.5}};
    // Both cases draw in the same drawing, and the checks read the newest entity, so each case
    // must draw its text before it checks.
    for (const Case& c : cases) {
        ASSERT_EQ(db->setTextstyle(c.style), Acad::eOk);
        // The answers must match the questions one for one. If the fixed style asked for a height,
        // the 30.0 would be taken as the height and the text as the rotation, and the checks of
        // groups 1, 40 and 50 would fail.
        const int rc = c.asksHeight ? acedCommand(RTSTR, L"TEXT", RT3DPOINT, at, RTREAL, 3.5, RTREAL, 30.0, RTSTR,
                                                  L"路 基", RTNONE)
                                    : acedCommand(RTSTR, L"TEXT", RT3DPOINT, at, RTREAL, 30.0, RTSTR, L"路 基",
                                                  RTNONE);
        ASSERT_EQ(rc, RTNORM) << c.height;
        // The space inside the text must not end the answer: a string argument is one answer as a
        // whole.
        EXPECT_EQ(eval(L"(cdr (assoc 1 (entget (entlast))))"), L"\"路 基\"") << c.height;
        EXPECT_EQ(eval(L"(cdr (assoc 40 (entget (entlast))))"), c.asksHeight ? L"3.5" : L"2.0");
        // Group 50 holds radians while the command was given 30 degrees. angtos with mode 0 and
        // precision 0 turns it back into whole degrees, which avoids comparing rounded reals.
        EXPECT_EQ(eval(L"(angtos (cdr (assoc 50 (entget (entlast)))) 0 0)"), L"\"30\"") << "the rotation follows";
    }
}

// ZOOM Extents shows the entities' extents, kept as the drawing's, whatever
// it stored: none, absurd ones, or ones set before the line was drawn or
// after a larger drawing was erased.
TEST_F(HostTest, ZoomExtentsShowsTheEntitiesWhateverTheStoredExtents) {
    // Puts wrong extents into the drawing and expects ZOOM to work them out again from its one
    // line.
    AcDbDatabase* db = curDoc()->database();
    ASSERT_EQ(
        acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500400,3000300", RTSTR, L"", RTNONE),
        RTNORM);
    const double nan = std::nan("");
    // The centre expected in each row is the middle of these two corners: (500000 + 500400) / 2 =
    // 500200 and (3000000 + 3000300) / 2 = 3000150.
    const AcGePoint3d lineMin(500000, 3000000, 0), lineMax(500400, 3000300, 0);
    const struct {
        const char* name;
        AcGePoint3d mn, mx;
        AcGePoint3d centre; // VIEWCTR after ZOOM E
    } rows[] = {
        {"stored none", {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}, {500200, 3000150, 0}},
        {"none the other way round", {-1e20, -1e20, 0}, {1e20, 1e20, 0}, {500200, 3000150, 0}},
        {"not a number", {nan, 3000000, 0}, {500400, 3000300, 0}, {500200, 3000150, 0}},
        {"inverted", lineMax, lineMin, {500200, 3000150, 0}},
        {"stored before the line", {500000, 3000000, 0}, {500100, 3000100, 0}, {500200, 3000150, 0}},
        {"stored larger", {499000, 2999000, 0}, {501000, 3001000, 0}, {500200, 3000150, 0}},
    };
    for (const auto& row : rows)
        for (const wchar_t* option : {L"e", L"a"}) {
            // The stored extents are set again for each option, because the zoom before has
            // already replaced them with the line's own. Without this, "a" would run on good
            // values and test nothing.
            db->setExtmin(row.mn);
            db->setExtmax(row.mx);
            ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, option, RTNONE), RTNORM) << row.name;
            resbuf centre;
            ASSERT_EQ(acedGetVar(L"VIEWCTR", &centre), RTNORM);
            EXPECT_EQ(AcGePoint3d(centre.resval.rpoint[0], centre.resval.rpoint[1], centre.resval.rpoint[2]),
                      row.centre)
                << row.name << " " << (*option == L'e' ? "Extents" : "All");
            // The zoom has to repair the drawing's stored extents as well as the view, so both
            // corners must now be the line's.
            EXPECT_EQ(db->extmin(), lineMin) << row.name;
            EXPECT_EQ(db->extmax(), lineMax) << row.name;
        }
}

// ZOOM Extents and All show what the drawing draws: a line far off at the
// origin on a frozen layer takes no part in the view of a drawing at survey
// coordinates, one on a layer that is only off does; the save keeps the view
// (read back by ezdxf, which holds it against the extents of the entities of
// the layers the saved layer table leaves thawed).
TEST_F(HostTest, ZoomExtentsShowsTheThawedLayersWhetherOnOrOff) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // The process number in the name keeps test programs that run at the same time out of each
    // other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hostzoom-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The script reads the saved view and works out its width from the height at 1024 to 768. It
    // prints "holds" if the box of the entities on thawed layers lies inside the view and the
    // height is at most 1.1 times what the box needs. For the survey line that is 306 against a
    // limit of 330. The stream is a temporary, so the file is closed before Python reads it.
    std::ofstream(dir / "view.py")
        << "import sys, ezdxf\n"
           "from ezdxf import bbox\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "vp = doc.viewports.get('*Active')[0]\n"
           "shown = [e for e in doc.modelspace() if not doc.layers.get(e.dxf.layer).is_frozen()]\n"
           "box = bbox.extents(shown)\n"
           "cx, cy = vp.dxf.center[0] + vp.dxf.target[0], vp.dxf.center[1] + vp.dxf.target[1]\n"
           "h = vp.dxf.height\n"
           "w = h * 1024 / 768\n"
           "need = max(box.size.y, box.size.x * 768 / 1024)\n"
           "holds = cx - w / 2 <= box.extmin.x and box.extmax.x <= cx + w / 2 and "
           "cy - h / 2 <= box.extmin.y and box.extmax.y <= cy + h / 2\n"
           "print('holds' if holds and h <= 1.1 * need else 'misses', len(shown), cx, cy, h, need)\n";
    ASSERT_EQ(
        acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500400,3000300", RTSTR, L"", RTNONE),
        RTNORM);
    // Making the layer also makes it current, which puts the next line on FAR.
    ASSERT_EQ(acedCommand(RTSTR, L"layer", RTSTR, L"m", RTSTR, L"FAR", RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"0,0", RTSTR, L"10,10", RTSTR, L"", RTNONE), RTNORM);
    // Layer 0 becomes current again before the rows run, because the current layer cannot be
    // frozen.
    ASSERT_EQ(acedCommand(RTSTR, L"layer", RTSTR, L"s", RTSTR, L"0", RTSTR, L"", RTNONE), RTNORM);
    // In the first row the height of 300 and the width of 400, which needs 400 * 768 / 1024 = 300,
    // ask for the same view, so 306 is 300 with 2 % added. In the second row the height of 3000300
    // governs, since the width of 500400 needs just 375300.
    const struct {
        const wchar_t* state; // what LAYER does to "FAR"
        const wchar_t* undo;
        double height;        // VIEWSIZE after the zoom
        int shown;            // the entities the saved drawing draws
    } rows[] = {
        // 300 high, or 400 wide on the window's 1024 by 768, and 2 % more.
        {L"f", L"t", 306, 1},
        // From the origin to the survey line's far end.
        {L"off", L"on", 3000300 * 1.02, 2},
    };
    for (const auto& row : rows)
        for (const wchar_t* option : {L"e", L"a"}) {
            // The state is compared as a wstring, so the texts are compared and not two pointers.
            // The name differs for each run, so SAVEAS meets no existing file and asks no
            // question.
            const std::string name = std::string(row.state == std::wstring(L"f") ? "frozen" : "off") + "-" +
                                     (*option == L'e' ? "extents" : "all");
            ASSERT_EQ(acedCommand(RTSTR, L"layer", RTSTR, row.state, RTSTR, L"FAR", RTSTR, L"", RTNONE), RTNORM);
            ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, option, RTNONE), RTNORM) << name;
            resbuf size;
            ASSERT_EQ(acedGetVar(L"VIEWSIZE", &size), RTNORM);
            EXPECT_NEAR(size.resval.rreal, row.height, 1e-6) << name;
            const std::filesystem::path file = dir / (name + ".dxf");
            // The drawing is saved while FAR is still frozen or off, since the script takes the
            // state of the layer from the file.
            ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, file.wstring().c_str(), RTNONE), RTNORM) << name;
            std::string out;
            ASSERT_EQ(platform::test::RunPython(python, dir / "view.py", file.string(), out), 0) << out;
            // The number after "holds" is the count of entities on thawed layers. It tells a
            // frozen layer (1) from one that is merely off (2), so a save that mixed the two
            // states up would fail.
            EXPECT_TRUE(platform::test::PrintedLineStarts(out, "holds " + std::to_string(row.shown))) << name << ": " << out;
            // Thaws FAR or turns it on again, so that the next run starts from the same state.
            ASSERT_EQ(acedCommand(RTSTR, L"layer", RTSTR, row.undo, RTSTR, L"FAR", RTSTR, L"", RTNONE), RTNORM);
        }
    std::filesystem::remove_all(dir);
}

// The line comes before the mark and the two circles after it. Going back must remove both circles
// in one step, keep the line and use up the mark, so UNDOMARKS returns to 0.
TEST_F(HostTest, UndoBackToAMark) {
    AcDbDatabase* db = curDoc()->database();
    // A mark means something only while changes are recorded, so the test stops here if a new
    // drawing does not record them.
    ASSERT_TRUE(db->undoRecording());
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"0,0", RTSTR, L"1,0", RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"m", RTNONE), RTNORM);
    EXPECT_EQ(intVar(L"UNDOMARKS"), 1);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"5,0", RTSTR, L"1", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 3);
    ASSERT_EQ(acedCommand(RTSTR, L".undo", RTSTR, L"b", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 1);
    EXPECT_EQ(intVar(L"UNDOMARKS"), 0);
}

// With undo off UNDO offers only its control options: "A" is All, which
// switches recording on again and asks nothing more.
TEST_F(HostTest, UndoOffOffersOnlyTheControlOptions) {
    // "c" is Control and "n" is None, which switches recording off; bit 1 of UNDOCTL says whether
    // it is on.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"c", RTSTR, L"n", RTNONE), RTNORM);
    EXPECT_EQ(intVar(L"UNDOCTL"), 0);
    // With recording on, "a" would mean Auto and ask for On or Off. The call passes no such
    // answer, so it can end normally only if "a" is read as All.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"a", RTNONE), RTNORM);
    EXPECT_NE(intVar(L"UNDOCTL") & 1, 0);
    // Setting a mark shows that the full set of options is back, not just the bit in UNDOCTL.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"m", RTNONE), RTNORM);
    EXPECT_EQ(intVar(L"UNDOMARKS"), 1);
}

// U and UNDO n take back whole commands; an UNDO BEgin/End group is one.
TEST_F(HostTest, UndoTakesBackWholeCommands) {
    // Three points give two segments, the circle is one entity, and the four points of the second
    // LINE give three segments: 2 + 1 + 3 = 6.
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"0,0", RTSTR, L"1,0", RTSTR, L"2,1", RTSTR, L"", RTNONE),
              RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"5,5", RTSTR, L"6,5", RTSTR, L"6,6", RTSTR, L"7,7", RTSTR,
                          L"", RTNONE),
              RTNORM);
    EXPECT_EQ(countEntities(), 6);
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM); // the three segments together
    EXPECT_EQ(countEntities(), 3);
    // The number counts commands, not entities. The circle and the first LINE are two commands
    // with three entities, so the drawing is empty afterwards.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"2", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 0);
    // A group of two commands goes at once.
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"9,9", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"be", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"5,0", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"e", RTNONE), RTNORM);
    // The three are the circle at 9,9 and the two inside the group. One U then takes the whole
    // group and leaves the circle drawn before it.
    EXPECT_EQ(countEntities(), 3);
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 1);
    // "G" (Group) opens a group as BEgin does.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"g", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"5,0", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"e", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 1);
}

// REDO does again what the U or UNDO before it took back, one U or UNDO per
// REDO; a new change leaves nothing to redo.
TEST_F(HostTest, RedoTakesBackWhatUndoTookBack) {
    // The drawing is built by three commands: a circle, a LINE of two segments and a second
    // circle, four entities together. The counts below follow from undoing whole commands.
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500000,3000000", RTSTR, L"1", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500010,3000000", RTSTR,
                          L"500010,3000010", RTSTR, L"", RTNONE),
              RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500020,3000000", RTSTR, L"2", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 4);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"2", RTNONE), RTNORM); // the circle and both segments
    EXPECT_EQ(countEntities(), 1);
    // One REDO brings back everything that the single UNDO 2 took away, both commands at once.
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 4);
    // The newest entity is the circle of radius 2 again, so the redo also restores the order of
    // the entities.
    EXPECT_EQ(eval(L"(cdr (assoc 40 (entget (entlast))))"), L"2.0");
    // The redo is a step of its own.
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 1);
    // Takes back the first circle, the one command left. Together with the U before it, there are
    // now two undo steps to redo one at a time.
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 0);
    // Two U's: two REDOs, the later U's first.
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    // The first REDO returns the circle alone, because the U that removed it was the later one.
    // The second returns the line and the other circle, from 1 to 4.
    EXPECT_EQ(countEntities(), 1);
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 4);
    // A change made after an undo leaves nothing to redo.
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    // The U left one circle, and this one makes two. The count at the end stays at 2, so the
    // refused REDO changed nothing.
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500030,3000000", RTSTR, L"1", RTNONE), RTNORM);
    // Empties the text, so that the message found below comes from this REDO and not from an
    // earlier command.
    acedClearCommandLineText();
    // Having nothing to redo is a message and not a failure: the command still ends with RTNORM.
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    EXPECT_TRUE(output(L"Nothing to redo"));
    EXPECT_EQ(countEntities(), 2);
}

// A drawing saved or opened by a name relative to the current folder knows
// its whole folder (DWGPREFIX) after the current folder changed.
TEST_F(HostTest, RelativeDrawingNameGivesTheWholeFolder) {
    // The current folder belongs to the whole process, so it is kept here and put back before the
    // test folder is deleted. Other tests would otherwise run in a folder that is gone.
    const std::filesystem::path before = std::filesystem::current_path();
    auto dir = std::filesystem::temp_directory_path() / ("edprefix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::current_path(dir);
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500003,3000004", RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, L"route.dxf", RTNONE), RTNORM);
    // Read right after the save and again after the open, because the two commands set the folder
    // separately and either could keep a relative one.
    const std::wstring saved = strVar(L"DWGPREFIX");
    ASSERT_EQ(acedCommand(RTSTR, L"open", RTSTR, L"route.dxf", RTNONE), RTNORM);
    const std::wstring opened = strVar(L"DWGPREFIX");
    // The subfolder holds no route.dxf. If DWGPREFIX were relative, findfile would now look below
    // this folder and return nil.
    std::filesystem::current_path(dir / "sub");
    for (const std::wstring& prefix : {saved, opened}) {
        std::wstring literal; // the folder as a LISP string
        // A backslash starts an escape in a LISP string, so each one is doubled: C:\a becomes
        // C:\\a. Other characters go through unchanged.
        for (wchar_t c : prefix)
            literal += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        // The file name is joined on without a separator, so this also needs DWGPREFIX to end with
        // one.
        EXPECT_NE(eval(L"(findfile \"" + literal + L"route.dxf\")"), L"nil") << prefix;
    }
    EXPECT_EQ(strVar(L"DWGNAME"), L"route.dxf");
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}

TEST_F(HostTest, SavesAndOpensDxf) {
    auto dir = std::filesystem::temp_directory_path() / ("edsave-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Kept in a variable because its c_str is passed to two commands.
    std::wstring file = (dir / "route.dxf").wstring();
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"0,0", RTSTR, L"3,4", RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, file.c_str(), RTNONE), RTNORM);
    EXPECT_TRUE(std::filesystem::exists(dir / "route.dxf"));
    // The save turns the untitled drawing into a titled one and gives it the file's name without
    // the folder.
    EXPECT_EQ(intVar(L"DWGTITLED"), 1);
    EXPECT_EQ(strVar(L"DWGNAME"), L"route.dxf");
    ASSERT_EQ(acedCommand(RTSTR, L"open", RTSTR, file.c_str(), RTNONE), RTNORM);
    // OPEN adds a document beside the saved one instead of replacing it, and makes it current, so
    // the checks below read the drawing that came from the file.
    EXPECT_EQ(acDocManager->documentCount(), 2);
    EXPECT_EQ(countEntities(), 1);
    // Group 11 is the end point of the line. It shows that the coordinates, and not just the
    // number of entities, survived the way through the file.
    EXPECT_EQ(eval(L"(cdr (assoc 11 (entget (entlast))))"), L"(3.0 4.0 0.0)");
    // The opened drawing records its changes: a mark and a change go back.
    EXPECT_NE(intVar(L"UNDOCTL") & 1, 0);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"m", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"1", RTNONE), RTNORM);
    // Goes back to the mark and takes the circle away. The line that was read from the file is no
    // recorded change and stays.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"b", RTNONE), RTNORM);
    EXPECT_EQ(countEntities(), 1);
    // A missing drawing is an error and changes nothing.
    EXPECT_EQ(acedCommand(RTSTR, L"open", RTSTR, L"/no/such/file.dxf", RTNONE), RTERROR);
    EXPECT_EQ(acDocManager->documentCount(), 2);
    std::filesystem::remove_all(dir);
}

// A save into a folder that does not exist says so and keeps the drawing
// as it was (untitled).
TEST_F(HostTest, ASaveIntoAMissingFolderSaysTheFolderIsMissing) {
    const auto dir = std::filesystem::temp_directory_path() / ("edsave-missing-" + std::to_string(::getpid()));
    // Removed first, in case a folder of the same name was left behind: the test depends on its
    // absence.
    std::filesystem::remove_all(dir);
    const std::wstring file = (dir / "route.dxf").wstring();
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"0,0", RTSTR, L"3,4", RTSTR, L"", RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, file.c_str(), RTNONE), RTERROR);
    EXPECT_TRUE(output(L"the folder " + dir.wstring() + L" does not exist")) << acedCommandLineText();
    // The user gets a sentence that names the folder, not the bare name of an error code.
    EXPECT_FALSE(output(L"eInvalidFileName"));
    // The save must not create the folder by itself, and the drawing stays untitled because
    // nothing was written.
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_EQ(intVar(L"DWGTITLED"), 0);
}

// SAVEAS onto a file that exists asks first: Yes replaces it, No asks for
// the name again, Esc leaves the file as it was.
TEST_F(HostTest, SaveAsAsksBeforeReplacingADrawing) {
    const auto dir = std::filesystem::temp_directory_path() / ("edsave-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::wstring file = (dir / "route.dxf").wstring();
    const std::wstring other = (dir / "ramp.dxf").wstring();
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500003,3000004", RTSTR, L"", RTNONE),
              RTNORM);
    // The answers follow the name, which is an argument of the command. After "N" or Enter the
    // prompt for the name comes back, and the second answer supplies ramp.dxf, a name that is free
    // and raises no question.
    const struct {
        const char* what;
        std::vector<std::wstring> answers; // after the name
        int status;
        bool replaced, other;
    } rows[] = {
        {"yes", {L"Y"}, RTNORM, true, false},
        {"no, then another name", {L"N", other}, RTNORM, false, true},
        {"Enter is no", {L"", other}, RTNORM, false, true},
        {"Esc", {L"<esc>"}, RTCAN, false, false},
    };
    // Every row starts from the same files: no ramp.dxf, and a route.dxf with a known text in it.
    for (const auto& row : rows) {
        std::filesystem::remove(dir / "ramp.dxf");
        std::ofstream(dir / "route.dxf") << "not yet a drawing";
        // Drops answers that an earlier row may have left unread, which would otherwise answer the
        // questions of this one.
        platform::Interaction::Instance().Reset();
        for (const std::wstring& a : row.answers)
            platform::Interaction::Instance().Push(a);
        acedClearCommandLineText();
        EXPECT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, file.c_str(), RTNONE), row.status) << row.what;
        EXPECT_TRUE(output(L"A drawing with this name already exists.")) << row.what;
        std::ifstream in(dir / "route.dxf");
        // Reads the whole file. Any content other than the known text means that it was replaced,
        // so the test needs no knowledge of what a saved drawing looks like.
        const std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(head != "not yet a drawing", row.replaced) << row.what;
        EXPECT_EQ(std::filesystem::exists(dir / "ramp.dxf"), row.other) << row.what;
    }
    // A new name is not asked about.
    acedClearCommandLineText();
    // The path made in the argument list lives until the whole statement ends, so its c_str stays
    // valid during the command.
    EXPECT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, (dir / "new.dxf").wstring().c_str(), RTNONE), RTNORM);
    EXPECT_FALSE(output(L"already exists"));
    std::filesystem::remove_all(dir);
}

// TILEMODE and CTAB switch the current space: a run that leaves the last
// of its layouts current goes back to model space and to its layouts.
TEST_F(HostTest, TilemodeAndCtabSwitchTheCurrentSpace) {
    AcDbDatabase* db = acdbCurDwg();
    AcDbLayoutManager* layouts = acdbLayoutManager();
    AcDbObjectId layout1, block1, layout2, block2;
    ASSERT_EQ(layouts->createLayout(L"平面裁图1", layout1, block1, db), Acad::eOk);
    ASSERT_EQ(layouts->createLayout(L"平面裁图2", layout2, block2, db), Acad::eOk);
    // Both layouts are made current in turn, so the second is the one last used. The first
    // TILEMODE 0 row relies on that.
    ASSERT_EQ(layouts->setCurrentLayout(L"平面裁图1", db), Acad::eOk);
    ASSERT_EQ(layouts->setCurrentLayout(L"平面裁图2", db), Acad::eOk);
    EXPECT_EQ(intVar(L"TILEMODE"), 0);
    EXPECT_EQ(strVar(L"CTAB"), L"平面裁图2");

    auto setShort = [](const wchar_t* name, int v) {
        resbuf r{nullptr, RTSHORT, {}};
        r.resval.rint = static_cast<short>(v);
        return acedSetVar(name, &r);
    };
    // Works on a copy, since rstring needs writable text. The copy lives until acedSetVar returns.
    auto setText = [](const wchar_t* name, const wchar_t* text) {
        std::wstring copy = text;
        resbuf r{nullptr, RTSTR, {}};
        r.resval.rstring = copy.data();
        return acedSetVar(name, &r);
    };
    // Each row starts where the one before it ended. TILEMODE 0 therefore leads to the second
    // layout at first, and to the first layout after CTAB has visited that one. "model" in lower
    // case is accepted, but CTAB reads back as "Model".
    const struct {
        const wchar_t* name;
        int number;           // for TILEMODE
        const wchar_t* text;  // for CTAB
        int status;
        AcDbObjectId space;   // the current space after it
        const wchar_t* ctab;
    } rows[] = {
        {L"TILEMODE", 1, nullptr, RTNORM, db->modelSpaceId(), L"Model"},
        {L"TILEMODE", 0, nullptr, RTNORM, block2, L"平面裁图2"}, // the layout last current
        {L"CTAB", 0, L"平面裁图1", RTNORM, block1, L"平面裁图1"},
        {L"CTAB", 0, L"model", RTNORM, db->modelSpaceId(), L"Model"},
        {L"TILEMODE", 0, nullptr, RTNORM, block1, L"平面裁图1"},
        {L"CTAB", 0, L"没有的布局", RTERROR, block1, L"平面裁图1"}, // unknown: nothing moves
        {L"TILEMODE", 2, nullptr, RTERROR, block1, L"平面裁图1"},
        {L"tilemode", 1, nullptr, RTNORM, db->modelSpaceId(), L"Model"},
    };
    for (const auto& row : rows) {
        // A null text marks a TILEMODE row, which is set by its number; the others set CTAB by
        // name.
        const int status = row.text ? setText(row.name, row.text) : setShort(row.name, row.number);
        EXPECT_EQ(status, row.status) << row.name << " " << row.number;
        EXPECT_EQ(db->currentSpaceId(), row.space) << row.name << " " << row.number;
        EXPECT_EQ(strVar(L"CTAB"), row.ctab) << row.name << " " << row.number;
        // TILEMODE follows the space: 1 in model space and 0 in a layout. It is checked in the
        // CTAB rows too, because both variables describe the same state.
        EXPECT_EQ(intVar(L"TILEMODE"), row.space == db->modelSpaceId() ? 1 : 0);
    }
    // From LISP as a script gives it.
    EXPECT_EQ(eval(L"(setvar \"CTAB\" \"平面裁图2\")"), L"\"平面裁图2\"");
    // The setvar from LISP must really switch the space. Its return value alone would merely
    // repeat the name it was given.
    EXPECT_EQ(db->currentSpaceId(), block2);
    EXPECT_EQ(eval(L"(setvar \"TILEMODE\" 1)"), L"1");
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
}

TEST_F(HostTest, ANewDrawingIsAnnouncedConstructedThenComplete) {
    // Keeps the databases named by the two events. The count of objects is taken inside the second
    // callback, because it has to be right at that moment and not just later.
    struct Events : AcRxEventReactor {
        std::vector<AcDbDatabase*> constructed, complete;
        void databaseConstructed(AcDbDatabase* db) override { constructed.push_back(db); }
        void initialDwgFileOpenComplete(AcDbDatabase* db) override {
            complete.push_back(db);
            EXPECT_GT(db->approxNumObjects(), 0); // its default objects exist
        }
    } events;
    // The document from SetUp exists already, so the reactor hears of the one new drawing and the
    // lists hold one entry each.
    acrxEvent->addReactor(&events);
    acDocManager->appContextNewDocument(nullptr);
    acrxEvent->removeReactor(&events);
    ASSERT_EQ(events.complete.size(), 1u);
    // Equal lists show that both events came once and for the same database, which is also that of
    // the new current document.
    EXPECT_EQ(events.constructed, events.complete);
    EXPECT_EQ(events.complete[0], curDoc()->database());
}

TEST_F(HostTest, DocumentsLocksAndQueues) {
    AcApDocument* first = curDoc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(acDocManager->document(first->database()), first);
    EXPECT_EQ(first->lockMode(), AcAp::kNotLocked);
    {
        // Without an argument the lock takes the current document for writing. It releases it when
        // the block ends, which the check after the block relies on.
        AcAxDocLock lock;
        EXPECT_EQ(lock.lockStatus(), Acad::eOk);
        EXPECT_EQ(first->lockMode(), AcAp::kWrite);
    }
    EXPECT_EQ(first->lockMode(), AcAp::kNotLocked);
    // Nothing is locked any more, so there is nothing to unlock, and the call says so instead of
    // succeeding silently.
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eNotApplicable);
    {
        // A drawing without a document needs no lock; no drawing gets none.
        AcDbDatabase aside(true, true);
        // This database belongs to no document. The status is eOk all the same, and the current
        // document must not be locked in its place.
        AcAxDocLock lock(&aside);
        EXPECT_EQ(lock.lockStatus(), Acad::eOk);
        EXPECT_EQ(first->lockMode(), AcAp::kNotLocked);
        // The cast selects the constructor that takes a database. A null one is reported through
        // lockStatus, so a caller has to look at the status.
        AcAxDocLock none(static_cast<AcDbDatabase*>(nullptr));
        EXPECT_EQ(none.lockStatus(), Acad::eNoDocument);
    }
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eNotApplicable);
    acDocManager->appContextNewDocument(nullptr);
    AcApDocument* second = curDoc();
    EXPECT_NE(second, first);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), second);
    // Each document has its own LISP.
    eval(L"(setq mine 2)");
    // The variable was set while the second document was current. In the first it is unknown and
    // therefore nil.
    acDocManager->setCurDocument(first);
    EXPECT_EQ(eval(L"mine"), L"nil");
    // Text sent to a document runs there when nothing is running.
    acDocManager->sendStringToExecute(second, L"(setq sent 1)", false);
    // The text ran in the second document, yet the first is current again afterwards. The test has
    // to switch over by itself to see the value of sent.
    EXPECT_EQ(curDoc(), first);
    acDocManager->setCurDocument(second);
    EXPECT_EQ(eval(L"sent"), L"1");
    // This text is typed input and not LISP: spaces separate the answers and the newline finishes
    // the last one, so it draws a circle of radius 4.
    acDocManager->sendStringToExecute(second, L"circle 0,0 4\n");
    EXPECT_EQ(eval(L"(cdr (assoc 40 (entget (entlast))))"), L"4.0");
    // Closes the current document, after which the remaining one has to become current.
    EXPECT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    EXPECT_EQ(curDoc(), first);
}

TEST_F(HostTest, DocumentReactorsHearAnActivationBeforeItHappens) {
    AcApDocument* first = curDoc();
    const std::wstring fileName = first->fileName();
    struct Events : AcApDocManagerReactor {
        // Keeps the document named by the event together with the one that was current when it
        // came. The second half shows whether the switch had already happened.
        std::vector<std::pair<AcApDocument*, AcApDocument*>> toBeActivated; // (document, current then)
        std::vector<AcApDocument*> current;
        void documentToBeActivated(AcApDocument* doc) override { toBeActivated.emplace_back(doc, curDoc()); }
        void documentBecameCurrent(AcApDocument* doc) override { current.push_back(doc); }
    } events;
    acedEditor->addDocManagerReactor(&events);
    acDocManager->appContextNewDocument(nullptr);
    AcApDocument* second = curDoc();
    acDocManager->setCurDocument(second); // already current: nothing heard
    acDocManager->activateDocument(first);
    acedEditor->removeDocManagerReactor(&events);
    ASSERT_EQ(events.toBeActivated.size(), 2u);
    // A new document is announced like any other: while it is about to be activated, the first one
    // is still current.
    EXPECT_EQ(events.toBeActivated[0], std::make_pair(second, first));
    EXPECT_EQ(events.toBeActivated[1], std::make_pair(first, second));
    // Two entries, not three: the setCurDocument for the document that was already current added
    // nothing.
    EXPECT_EQ(events.current, (std::vector<AcApDocument*>{second, first}));
    EXPECT_EQ(acDocManager->closeDocument(second), Acad::eOk);
}

// The document manager's events for one drawing's life, in the host's
// order: made, activated, another activated, closed (the next one becomes
// active before the closed one is reported gone, by its file name).
TEST_F(HostTest, DocumentEventsComeInTheHostsOrder) {
    const auto dir = std::filesystem::temp_directory_path() / ("edevents-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::wstring file = (dir / "kerb.dxf").wstring();
    // Saving gives the first document a file name, which the last event of the test reports.
    ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, file.c_str(), RTNONE), RTNORM);
    AcApDocument* first = curDoc();
    // A copy, because the document no longer exists when the events are compared.
    const std::wstring fileName = first->fileName();
    struct Events : AcApDocManagerReactor {
        std::vector<std::wstring> heard;
        AcApDocument* first = nullptr;
        // Compares addresses and reads nothing from the document, so it also works during its
        // destruction. Whatever is not the first counts as the second, which holds as long as the
        // test has two documents.
        std::wstring name(AcApDocument* doc) const { return doc == first ? L"first" : L"second"; }
        void documentCreated(AcApDocument* d) override { heard.push_back(L"created " + name(d)); }
        void documentToBeActivated(AcApDocument* d) override {
            heard.push_back(L"to be activated " + name(d) + L" (current " + name(curDoc()) + L")");
        }
        void documentActivated(AcApDocument* d) override {
            // The suffix would appear if the event came before the switch, and the comparison
            // below would then fail.
            heard.push_back(L"activated " + name(d) + (curDoc() == d ? L"" : L" (not current)"));
        }
        void documentBecameCurrent(AcApDocument* d) override { heard.push_back(L"current " + name(d)); }
        void documentToBeDestroyed(AcApDocument* d) override { heard.push_back(L"to be destroyed " + name(d)); }
        void documentDestroyed(const wchar_t* fileName) override {
            // The document is gone by now, so the event carries just its file name. The count of 1
            // shows that it has already left the manager's list.
            heard.push_back(std::wstring(L"destroyed ") + fileName + L" (open " +
                            std::to_wstring(acDocManager->documentCount()) + L")");
        }
    } events;
    // Must be set before the reactor is added; until then every document would be named "second".
    events.first = first;
    acedEditor->addDocManagerReactor(&events);
    acDocManager->appContextNewDocument(nullptr);
    acDocManager->activateDocument(first);
    acDocManager->activateDocument(first); // already active: nothing
    ASSERT_EQ(acDocManager->closeDocument(first), Acad::eOk);
    acedEditor->removeDocManagerReactor(&events);
    // Twelve entries: four for the new document, three for going back to the first, and five for
    // closing it. The three that activate the second stand between "to be destroyed" and
    // "destroyed".
    const std::vector<std::wstring> expected = {
        L"created second",
        L"to be activated second (current first)",
        L"activated second",
        L"current second",
        L"to be activated first (current second)",
        L"activated first",
        L"current first",
        L"to be destroyed first",
        L"to be activated second (current first)",
        L"activated second",
        L"current second",
        L"destroyed " + fileName + L" (open 1)",
    };
    EXPECT_EQ(events.heard, expected);
    std::filesystem::remove_all(dir);
}

// Starts as true, so the test fails if the command does not run and set it to false.
bool gSeenAppContext = true;
void contextProbeCommand() {
    gSeenAppContext = acDocManager->isApplicationContext();
}

TEST_F(HostTest, ApplicationContextAndDocumentActivation) {
    // Outside commands the caller is in application context; inside one not.
    EXPECT_TRUE(acDocManager->isApplicationContext());
    ASSERT_EQ(
        acedRegCmds->addCommand(L"CTXGRP", L"CtxProbe", L"CtxProbe", ACRX_CMD_MODAL, contextProbeCommand),
        Acad::eOk);
    EXPECT_EQ(acedRunCommand(L"ctxprobe"), RTNORM);
    EXPECT_FALSE(gSeenAppContext);
    EXPECT_TRUE(acDocManager->isApplicationContext());
    acedRegCmds->removeGroup(L"CTXGRP");

    // While switching is disabled a document cannot be activated.
    AcApDocument* first = curDoc();
    acDocManager->appContextNewDocument(nullptr);
    AcApDocument* second = curDoc();
    ASSERT_NE(first, second);
    EXPECT_EQ(acDocManager->disableDocumentActivation(), Acad::eOk);
    EXPECT_FALSE(acDocManager->isDocumentActivationEnabled());
    // The refusal has a status of its own and leaves the current document alone. Once activation
    // is enabled again, the same call succeeds.
    EXPECT_EQ(acDocManager->activateDocument(first), Acad::eInvalidContext);
    EXPECT_EQ(curDoc(), second);
    EXPECT_EQ(acDocManager->enableDocumentActivation(), Acad::eOk);
    EXPECT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    EXPECT_EQ(curDoc(), first);
    EXPECT_EQ(acDocManager->closeDocument(second), Acad::eOk);
}

// Modules: the test modules are built next to this program.
class ModuleTest : public EdTest {
protected:
    // Runs once before the first test of the suite and points the host at the folder with the test
    // modules. For a program at /x/bin/tests that is /x/bin/edmodules.
    static void SetUpTestSuite() {
        char exe[4096];
        // readlink writes no terminator and returns the length, from which the string is built.
        // The check for a positive length also catches its -1 on failure.
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        ASSERT_GT(n, 0);
        std::string dir(exe, static_cast<size_t>(n));
        dir = dir.substr(0, dir.find_last_of('/')) + "/edmodules";
        setenv("SUITE_MODULE_PATH", dir.c_str(), 1);
    }
    // Modules belong to the process and not to a document, so one left loaded would show up in the
    // next test. The results are ignored because a test may have loaded neither. The base class
    // closes the documents last.
    void TearDown() override {
        acedArxUnload(L"edmoda.arx");
        acedArxUnload(L"edmodb.arx");
        EdTest::TearDown();
    }
};

// A library named as on Windows is found where the host loads libraries
// from, under its native name; other names and names with a folder only as
// files.
// A module's LISP functions are values of their symbols, typed as the host
// types them, and go through apply and mapcar like built-in ones.
TEST_F(ModuleTest, AModulesFunctionsAreValuesOfTheirSymbols) {
    ASSERT_EQ(acedArxLoad(L"edmoda.arx"), RTNORM);
    EXPECT_EQ(eval(L"(type moda_add)"), L"EXRXSUBR");
    // The function is taken from one symbol and bound to another, as a built-in one could be. The
    // sum of two integers comes back as a real, since moda_add returns reals.
    EXPECT_EQ(eval(L"(setq add moda_add) (add 1 2)"), L"3.0");
    EXPECT_EQ(eval(L"(apply 'moda_add '(2 2))"), L"4.0");
    // Here the symbol is evaluated and mapcar gets the function itself, while apply above got the
    // quoted name. Both forms have to work.
    EXPECT_EQ(eval(L"(mapcar moda_add '(1 2) '(3 4))"), L"(4.0 6.0)");
    // atoms-family with 1 returns names as strings, in upper case whatever the case of the
    // request.
    EXPECT_EQ(eval(L"(car (atoms-family 1 '(\"moda_add\")))"), L"\"MODA_ADD\"");
}

TEST_F(ModuleTest, FindFileFindsALibraryUnderItsNativeName) {
    // Set for the whole suite by SetUpTestSuite.
    const std::string folder = std::getenv("SUITE_MODULE_PATH");
    // The three library extensions lead to one native file, in any case. A name without an
    // extension, or with that of a LISP file, is not turned into a library name, and neither is
    // one that gives a folder.
    const struct {
        const wchar_t* name;
        bool found;
    } rows[] = {
        {L"edmoda.dll", true},           {L"EDMODA.arx", true}, {L"edmoda.dbx", true},
        {L"edmoda.lsp", false},          {L"edmoda", false},    {L"nosuch.dll", false},
        {L"T:\\lib\\edmoda.dll", false},
    };
    for (const auto& row : rows) {
        wchar_t found[4096] = {};
        ASSERT_EQ(acedFindFile(row.name, found, 4096), row.found ? RTNORM : RTERROR)
            << platform::WideToUtf8(row.name);
        if (!row.found) continue;
        // The result is a path in the host's form, so MapPath turns it into the native one before
        // it is compared.
        EXPECT_EQ(platform::MapPath(found), folder + "/edmoda.so") << platform::WideToUtf8(row.name);
        // What it finds loads.
        HMODULE module = LoadLibrary(found);
        EXPECT_NE(module, nullptr);
        // Balances the LoadLibrary, so that the module does not stay in memory for the next row.
        if (module) FreeLibrary(module);
    }
    // Eight characters cannot hold the path. The call has to fail rather than return a path cut
    // short.
    wchar_t tooShort[8] = {};
    EXPECT_EQ(acedFindFile(L"edmoda.dll", tooShort, 8), RTERROR);
}

TEST_F(ModuleTest, InvokeAcrossTwoModules) {
    ASSERT_EQ(acedArxLoad(L"edmoda.arx"), RTNORM) << acrxDynamicLinker->lastError();
    // A full Windows path is accepted here although the folder does not exist: the module is found
    // by its name, in any case.
    ASSERT_EQ(acedArxLoad(L"C:\\Road\\bin\\EDMODB.ARX"), RTNORM);
    EXPECT_EQ(acedArxLoad(L"edmoda.arx"), RTERROR); // already loaded
    EXPECT_EQ(eval(L"(moda_add 1 2 3.5)"), L"6.5");
    // The integer stays an integer, so the result is 42 and not 42.0.
    EXPECT_EQ(eval(L"(modb_twice 21)"), L"42");
    // A quoted list of numbers arrives as a point, other lists as lists.
    // acedInvoke answers B's list as a list (RTLB ... RTLE) inside A's.
    EXPECT_EQ(eval(L"(moda_callb '(1 2))"), L"(\"A\" (\"B\" (1.0 2.0)))");
    EXPECT_EQ(eval(L"(moda_callb '(\"x\" 1))"), L"(\"A\" (\"B\" (\"x\" 1)))");
    // acedInvoke from the host side.
    resbuf* call = acutBuildList(RTSTR, L"MODB_LIST", RTSHORT, 7, RTSTR, L"s", 0);
    // The caller owns both lists. The request can be released as soon as acedInvoke returns, and
    // the answer after it has been read.
    resbuf* result = nullptr;
    ASSERT_EQ(acedInvoke(call, &result), RTNORM);
    acutRelRb(call);
    ASSERT_NE(result, nullptr);
    // The list starts with an RTLB node, so its first element is one link further on and the
    // number 7 two links on.
    EXPECT_EQ(result->restype, RTLB);
    EXPECT_EQ(result->rbnext->restype, RTSTR);
    EXPECT_EQ(result->rbnext->rbnext->resval.rint, 7);
    acutRelRb(result);
    // Errors in a module function stay LISP errors.
    EXPECT_NE(eval(L"(moda_add \"x\")").find(L"<error"), std::wstring::npos);
    // The failure of a module's function must come back as a LISP error that eval can print, and
    // the interpreter must still work for the calls below.
    EXPECT_NE(eval(L"(moda_fail)").find(L"<error"), std::wstring::npos);
    call = acutBuildList(RTSTR, L"no_such_function", 0);
    EXPECT_EQ(acedInvoke(call, &result), RTERROR);
    acutRelRb(call);
    // acedInvoke reaches functions defined in LISP too.
    eval(L"(defun lisp_sq (x) (* x x))");
    call = acutBuildList(RTSTR, L"lisp_sq", RTSHORT, 9, 0);
    // The answer is one integer, so the first node holds the 81 itself, with no RTLB before it.
    ASSERT_EQ(acedInvoke(call, &result), RTNORM);
    acutRelRb(call);
    EXPECT_EQ(result->resval.rint, 81);
    acutRelRb(result);
}

TEST_F(ModuleTest, LoadedBeforeAnyDocument) {
    // Closes the document that SetUp made, since this test is about a host with none.
    acDocManager->closeAll();
    ASSERT_EQ(acedArxLoad(L"edmodb.arx"), RTNORM);
    // Loading the module must not create a document as a side effect.
    EXPECT_EQ(acDocManager->documentCount(), 0);
    EXPECT_EQ(acedDefun(L"nowhere", 1), RTERROR); // no document to define it in
    acDocManager->appContextNewDocument(nullptr); // hears kLoadDwgMsg
    // The function answers in a document made after the load, so the module defined it when the
    // host told it about the new drawing.
    EXPECT_EQ(eval(L"(modb_twice 5)"), L"10");
}

TEST_F(ModuleTest, LoadedIntoTwoDocumentsAndUnloaded) {
    // With the one from SetUp this makes two documents, and the load has to define the functions
    // in both.
    acDocManager->appContextNewDocument(nullptr); // two documents before the load
    ASSERT_EQ(acedArxLoad(L"edmoda.dll"), RTNORM);
    acDocManager->appContextNewDocument(nullptr); // a third after it
    ASSERT_EQ(acDocManager->documentCount(), 3);
    // This iterator is made on the heap and belongs to the caller, who deletes it below. Changing
    // the current document inside the loop does not disturb it.
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step()) {
        acDocManager->setCurDocument(it->document());
        EXPECT_EQ(eval(L"(moda_add 2 2)"), L"4.0");
    }
    delete it;
    // The module is listed by the name it was loaded with, extension included.
    EXPECT_EQ(eval(L"(car (arx))"), L"\"edmoda.dll\"");
    // The case of the name does not matter here either. A second unload fails because nothing of
    // that name is loaded.
    ASSERT_EQ(acedArxUnload(L"EDMODA.DLL"), RTNORM);
    EXPECT_EQ(acedArxUnload(L"edmoda.dll"), RTERROR);
    // Unloading has to remove the functions from all three documents. A definition left behind
    // would lead to code that is no longer in memory.
    for (AcApDocumentIterator it; !it.done(); it.step()) {
        acDocManager->setCurDocument(it.document());
        EXPECT_NE(eval(L"(moda_add 2 2)").find(L"no function definition"), std::wstring::npos);
    }
    // From LISP.
    EXPECT_EQ(eval(L"(arxload \"edmodb\")"), L"\"edmodb\"");
    EXPECT_EQ(eval(L"(modb_twice 2)"), L"4");
    // The second argument is returned in place of an error when the load fails. Without it, the
    // call in the next line raises the error.
    EXPECT_EQ(eval(L"(arxload \"nonexistent\" nil)"), L"nil");
    EXPECT_NE(eval(L"(arxload \"nonexistent\")").find(L"LOAD failed"), std::wstring::npos);
}

} // namespace

namespace {

// Reactors propose modules for an unknown command: the host loads the first
// proposed; a later reactor sees the proposal.
struct Proposer : AcEditorReactor {
    // Just the pointer is kept. The test passes literals, which live as long as the program.
    const wchar_t* module;
    // Stays -1 if the reactor is not called, which differs from having seen an empty list.
    int seen = -1;
    explicit Proposer(const wchar_t* m) : module(m) {}
    void unknownCommand(const wchar_t*, void* al) override {
        auto* list = static_cast<AcEdAppLoadList*>(al);
        // The length is taken before this reactor adds its own module, so it counts what earlier
        // reactors proposed. A reactor that finds a proposal adds none.
        seen = list->length();
        if (seen == 0) list->append(module);
    }
};

TEST_F(ModuleTest, TheFirstModuleProposedForAnUnknownCommandIsLoaded) {
    // The order in which they are added below decides: the first reactor is asked first, sees 0
    // and proposes edmodb. The second sees 1 and keeps edmoda to itself.
    Proposer first(L"edmodb.arx"), second(L"edmoda.arx");
    acedEditor->addReactor(&first);
    acedEditor->addReactor(&second);
    EXPECT_EQ(acedRunCommand(L"NOSUCHCOMMAND"), RTERROR); // still unknown after the load
    acedEditor->removeReactor(&first);
    acedEditor->removeReactor(&second);
    EXPECT_EQ(first.seen, 0);
    EXPECT_EQ(second.seen, 1);
    // This shows that the proposal was acted on, since the command's own result is an error either
    // way.
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"edmodb.arx"));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"edmoda.arx"));
}

// A drawing saved is told to every module, under its new name; a save that
// failed is not.
TEST_F(ModuleTest, ModulesHearOfASave) {
    // With the variable set, ednest would load a further module while it initialises, which this
    // test does not want.
    unsetenv("EDNEST_INNER");
    ASSERT_EQ(acedArxLoad(L"ednest.arx"), RTNORM) << acrxDynamicLinker->lastError();
    const auto dir = std::filesystem::temp_directory_path() / ("edsavemsg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The folder "missing" was not created, so the save fails and the module must stay silent.
    EXPECT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, (dir / "missing" / "a.dxf").wstring().c_str(), RTNONE),
              RTERROR);
    EXPECT_FALSE(output(L"ednest: saved"));
    ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, (dir / "road.dxf").wstring().c_str(), RTNONE), RTNORM);
    EXPECT_TRUE(output(L"ednest: saved road.dxf"));
    // The save before has already printed the same message. Clearing it makes the check after
    // QSAVE count for QSAVE alone.
    acedClearCommandLineText();
    ASSERT_EQ(acedCommand(RTSTR, L"qsave", RTNONE), RTNORM);
    EXPECT_TRUE(output(L"ednest: saved road.dxf"));
    // The suite's TearDown does not unload this module, so the test has to.
    ASSERT_EQ(acedArxUnload(L"ednest.arx"), RTNORM);
    std::filesystem::remove_all(dir);
}

// Each loaded module's commands and LISP functions, as the command listing
// files them: "module: A B | f g".
std::vector<std::wstring> registrations() {
    // One line for each module. The bar is added even where one side is empty, so a module without
    // commands reads "edmodb.arx: | MODB_LIST MODB_TWICE".
    std::vector<std::wstring> lines;
    for (const auto& m : ed::ListCommands().modules) {
        std::wstring line = m.module + L":";
        for (const auto& c : m.commands)
            line += L" " + c;
        line += L" |";
        for (const auto& f : m.functions)
            line += L" " + f;
        lines.push_back(line);
    }
    return lines;
}

// A module that loads another while it initialises keeps what it registered
// before and after that load, whatever becomes of the inner load; the inner
// module's own registrations are its own, and an inner load that fails takes
// away only what that module registered.
TEST_F(ModuleTest, ModulesLoadedWhileAnotherInitialisesKeepTheirOwnRegistrations) {
    // In the rows where the inner load fails, the outer module must still list the command it
    // registers before that load and the one after it. In the last row edthrow does not throw
    // while it is loaded, so it has a line of its own.
    const struct {
        const char* inner;
        const char* how;   // through the editor or the linker
        bool innerThrows;  // edthrow registers its commands, then throws
        std::vector<std::wstring> expected;
    } rows[] = {
        {"edmodb.arx", "editor", false,
         {L"edmodb.arx: | MODB_LIST MODB_TWICE", L"ednest.arx: ZZNEST ZZNESTAFTER | EDNEST_FN"}},
        {"nosuch.arx", "editor", false, {L"ednest.arx: ZZNEST ZZNESTAFTER | EDNEST_FN"}},
        {"edthrow.arx", "editor", true, {L"ednest.arx: ZZNEST ZZNESTAFTER | EDNEST_FN"}},
        {"edthrow.arx", "linker", true, {L"ednest.arx: ZZNEST ZZNESTAFTER | EDNEST_FN"}},
        {"edthrow.arx", "linker", false,
         {L"ednest.arx: ZZNEST ZZNESTAFTER | EDNEST_FN", L"edthrow.arx: ZZDEFUN ZZTHROW |"}},
    };
    for (const auto& row : rows) {
        const std::string label = std::string(row.inner) + " " + row.how;
        // The module is steered through the environment, because a load takes no arguments. Both
        // values are set again for each row.
        setenv("EDNEST_INNER", row.inner, 1);
        setenv("EDNEST_HOW", row.how, 1);
        // Set just for the rows that are to throw, and removed right after the load so that the
        // next row does not inherit it.
        if (row.innerThrows) setenv("EDTHROW_INIT", "std", 1);
        // The outer load has to succeed in every row, even where the inner module is not found or
        // throws.
        ASSERT_EQ(acedArxLoad(L"ednest.arx"), RTNORM) << label;
        unsetenv("EDTHROW_INIT");
        EXPECT_EQ(registrations(), row.expected) << label;
        EXPECT_EQ(eval(L"(ednest_fn)"), L"7") << label;
        // The outer module's unload takes its own and leaves the inner's.
        ASSERT_EQ(acedArxUnload(L"ednest.arx"), RTNORM) << label;
        // What should remain after the outer unload is the expected list without ednest's own
        // line.
        std::vector<std::wstring> left(row.expected.begin(), row.expected.end());
        // rfind with position 0 tests whether a line begins with the name. remove_if moves the
        // lines to be kept to the front and erase cuts off the rest.
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [](const std::wstring& l) { return l.rfind(L"ednest.arx", 0) == 0; }),
                   left.end());
        EXPECT_EQ(registrations(), left) << label;
        // Clears whatever the row loaded; calls for modules that are not loaded are ignored.
        // edthrow is unloaded both ways, because a row may have loaded it through the editor or
        // through the linker.
        acedArxUnload(L"edmodb.arx");
        acedArxUnload(L"edthrow.arx");
        acrxUnloadModule(L"edthrow.arx");
    }
    unsetenv("EDNEST_INNER");
    unsetenv("EDNEST_HOW");
}

// A reactor that records what it hears and defines a command on demand.
struct Recorder : AcEditorReactor {
    // Shared by all callbacks, so it also shows their order relative to each other.
    std::vector<std::wstring> heard;
    void commandWillStart(const wchar_t* c) override { heard.push_back(L"start " + std::wstring(c)); }
    void commandEnded(const wchar_t* c) override { heard.push_back(L"end " + std::wstring(c)); }
    void commandCancelled(const wchar_t* c) override { heard.push_back(L"cancel " + std::wstring(c)); }
    void unknownCommand(const wchar_t* c, void*) override {
        // Recorded before the command is added, so "unknown DEMAND" comes ahead of its start and
        // end. The name arrives in upper case even when typed as "demand".
        heard.push_back(L"unknown " + std::wstring(c));
        if (std::wstring(c) == L"DEMAND")
            acedRegCmds->addCommand(L"DEMANDGRP", L"DEMAND", L"DEMAND", 0,
                                    [] { acutPrintf(L"\ndemand ran"); });
    }
};

// Runs one command that ends, one that is cancelled, one defined on demand and one that stays
// unknown.
TEST_F(HostTest, EditorReactorsHearCommands) {
    Recorder rec;
    acedEditor->addReactor(&rec);
    EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"1", RTNONE), RTNORM);
    // LINE below is given no arguments, so its first prompt reads this Esc from the script and the
    // command ends with RTCAN.
    answers({L"<esc>"});
    EXPECT_EQ(acedCommand(RTSTR, L"line", RTNONE), RTCAN);
    EXPECT_EQ(acedRunCommand(L"demand"), RTNORM); // loaded on demand
    EXPECT_EQ(acedRunCommand(L"nothing"), RTERROR);
    acedEditor->removeReactor(&rec);
    // The command was registered by the reactor and would otherwise remain for later tests.
    acedRegCmds->removeGroup(L"DEMANDGRP");
    const std::vector<std::wstring> expected = {L"start CIRCLE", L"end CIRCLE",     L"start LINE",
                                                L"cancel LINE",  L"unknown DEMAND", L"start DEMAND",
                                                L"end DEMAND",   L"unknown NOTHING"};
    // A cancelled command is reported as cancelled and not as ended too. DEMAND is reported
    // unknown once, and is then looked up again and run.
    EXPECT_EQ(rec.heard, expected);
    EXPECT_TRUE(output(L"demand ran"));
}

} // namespace

namespace {

TEST_F(HostTest, EntityFunctionsFromLisp) {
    // The rows build on each other, since the entities and the LISP variables e and c stay. The
    // distance from (1, 2) to (4, 6) is 5 because the sides are 3 and 4. entdel is used twice on
    // the same circle: the first call erases it and the second brings it back. entmake answers nil
    // for an unknown type or a missing group 0, without an error.
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } rows[] = {
        {L"(car (entmake '((0 . \"LINE\") (8 . \"新层\") (10 1.0 2.0 0.0) (11 4.0 6.0 0.0))))",
         L"(0 . \"LINE\")"},
        {L"(cdr (assoc 8 (entget (entlast))))", L"\"新层\""},
        {L"(tblsearch-free (getvar \"clayer\"))", L"<error: no function definition: TBLSEARCH-FREE>"},
        {L"(distance (cdr (assoc 10 (entget (entlast)))) (cdr (assoc 11 (entget (entlast)))))", L"5.0"},
        {L"(setq e (entget (entlast))) (entmod (subst '(11 7.0 10.0 0.0) (assoc 11 e) e)) "
         L"(cdr (assoc 11 (entget (entlast))))",
         L"(7.0 10.0 0.0)"},
        {L"(entmake '((0 . \"CIRCLE\") (10 5.0 5.0 0.0) (40 . 2.5) (62 . 1))) (cdr (assoc 40 (entget "
         L"(entlast))))",
         L"2.5"},
        {L"(entmake '((0 . \"NOSUCHTYPE\")))", L"nil"},
        {L"(entmake '((8 . \"0\")))", L"nil"},
        {L"(setq c (entlast)) (entdel c) (eq c (entlast))", L"nil"},
        {L"(entdel c) (eq c (entlast))", L"T"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(eval(r.text), r.expected) << r.text;
}

} // namespace

namespace {

TEST_F(HostTest, EchoCoordinatesAndTextBoxes) {
    // CMDECHO 0 hides the prompts a program answers; the user's stay.
    EXPECT_EQ(eval(L"(setvar \"cmdecho\" 0) (command \"circle\" '(0 0) 1) 1"), L"1");
    // Both answers came from the program, so with CMDECHO at 0 the prompt must not appear.
    EXPECT_FALSE(output(L"Specify radius"));
    answers({L"2"});
    EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, PAUSE, RTNONE), RTNORM);
    // The radius came from the user through PAUSE, so its prompt and the answer are shown although
    // CMDECHO is still 0.
    EXPECT_TRUE(output(L"Specify radius of circle or [Diameter]: 2"));
    resbuf one{nullptr, RTSHORT, {}};
    // Switches the echo on, after which the prompt for an answer given by the program is shown as
    // well.
    one.resval.rint = 1;
    acedSetVar(L"CMDECHO", &one);
    EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"0,0", RTSTR, L"3", RTNONE), RTNORM);
    EXPECT_TRUE(output(L"Specify radius of circle or [Diameter]: 3"));
    // The world is the UCS.
    ads_point p = {1, 2, 3}, q;
    // The value of such a node chooses the coordinate system: 0 is the world and 1 the current
    // UCS. 9 names none, and the call has to refuse it.
    resbuf wcs{nullptr, RTSHORT, {}}, ucs{nullptr, RTSHORT, {}}, bad{nullptr, RTSHORT, {}};
    wcs.resval.rint = 0;
    ucs.resval.rint = 1;
    bad.resval.rint = 9;
    EXPECT_EQ(acedTrans(p, &ucs, &wcs, 0, q), RTNORM);
    EXPECT_EQ(q[2], 3.0);
    EXPECT_EQ(acedTrans(p, &bad, &wcs, 0, q), RTERROR);
    // Text boxes grow with the text and its height.
    resbuf* text = acutBuildList(1, L"K0+100", 40, 2.0, 0);
    ads_point lo, hi;
    // The list gives the text in group 1 and its height in group 40. The upper corner's y is
    // therefore the height of 2.0, while the width depends on the font and is just expected to be
    // positive.
    ASSERT_EQ(acedTextBox(text, lo, hi), RTNORM);
    acutRelRb(text);
    EXPECT_DOUBLE_EQ(hi[1], 2.0);
    EXPECT_GT(hi[0], 0.0);
    // Scripted input events.
    answers({L"point 3,4", L"key 65", L"rclick 5,6", L"<esc>"});
    // The types expected below are 3 for a picked point, 2 for a key and 25 for a right click. The
    // key's code is in rint and the points are in rpoint. The Esc at the end is reported by the
    // status, not by a type.
    int type = 0;
    resbuf ev;
    EXPECT_EQ(acedGrRead(0, &type, &ev), RTNORM);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(ev.resval.rpoint[1], 4.0);
    EXPECT_EQ(acedGrRead(0, &type, &ev), RTNORM);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(ev.resval.rint, 65);
    EXPECT_EQ(acedGrRead(0, &type, &ev), RTNORM);
    EXPECT_EQ(type, 25);
    EXPECT_EQ(ev.resval.rpoint[0], 5.0);
    EXPECT_EQ(acedGrRead(0, &type, &ev), RTCAN);
}

} // namespace

namespace {

TEST_F(HostTest, TransparentCommandsInsideAPrompt) {
    // LINE takes 0,0 and is interrupted by ZOOM, which uses "c", the centre 50,50 and the height
    // 10. LINE then resumes with 5,0. The 'line is refused inside the prompt, but LINE goes on to
    // 7,0 and ends on the empty answer.
    answers({L"0,0", L"'zoom", L"c", L"50,50", L"10", L"5,0", L"'line", L"7,0", L""});
    EXPECT_EQ(acedCommand(RTSTR, L"line", RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(getvar \"viewsize\")"), L"10.0");
    // The last segment ends at 7,0, so neither the zoom nor the refused command cost LINE an
    // answer.
    EXPECT_EQ(eval(L"(cdr (assoc 11 (entget (entlast))))"), L"(7.0 0.0 0.0)");
    EXPECT_TRUE(output(L"may not be invoked transparently"));
    EXPECT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
}

} // namespace

namespace {

TEST_F(HostTest, MoveCopyRotateAndStyle) {
    ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"", RTNONE), RTNORM);
    // The name is kept because entlast changes: after COPY the newest entity is the copy, while
    // the rotations below must still act on this line.
    ads_name line;
    acdbEntLast(line);
    EXPECT_EQ(acedCommand(RTSTR, L"move", RTENAME, line, RTSTR, L"", RTSTR, L"0,0", RTSTR, L"0,5", RTNONE),
              RTNORM);
    // The line ran from (0, 0) to (10, 0) and has moved up by 5. The copy made next starts another
    // 5 higher, at (0, 10).
    EXPECT_EQ(eval(L"(cdr (assoc 10 (entget (entlast))))"), L"(0.0 5.0 0.0)");
    EXPECT_EQ(acedCommand(RTSTR, L"copy", RTENAME, line, RTSTR, L"", RTSTR, L"0,0", RTSTR, L"0,5", RTNONE),
              RTNORM);
    EXPECT_EQ(eval(L"(cdr (assoc 10 (entget (entlast))))"), L"(0.0 10.0 0.0)");
    // A plain real is read in the units of the prompt, so this is 90 degrees. About (0, 5) it
    // takes the end point from (10, 5) to (0, 15).
    EXPECT_EQ(acedCommand(RTSTR, L"rotate", RTENAME, line, RTSTR, L"", RTSTR, L"0,5", RTREAL, 90.0, RTNONE),
              RTNORM);
    // entnext without an argument gives the first entity, which is the line and not its copy. The
    // comparison allows 1e-9 because the rotation rounds.
    EXPECT_EQ(eval(L"(equal (cdr (assoc 11 (entget (entnext)))) '(0.0 15.0 0.0) 1e-9)"), L"T");
    // An angle argument is radians, whatever units the prompt reads.
    ads_point base = {0, 5, 0};
    EXPECT_EQ(
        acedCommand(RTSTR, L"rotate", RTENAME, line, RTSTR, L"", RTPOINT, base, RTANG, -M_PI / 2, RTNONE),
        RTNORM);
    // A quarter turn backwards brings the end point back to (10, 5). Read as degrees, the same
    // number would have turned the line by about 1.6.
    EXPECT_EQ(eval(L"(equal (cdr (assoc 11 (entget (entnext)))) '(10.0 5.0 0.0) 1e-9)"), L"T");
    // The height 0.0 leaves the style without a fixed height, 0.7 is the width factor, and the
    // empty answers accept what the remaining prompts offer.
    EXPECT_EQ(acedCommand(RTSTR, L"style", RTSTR, L"standard", RTSTR, L"宋体", RTREAL, 0.0, RTREAL, 0.7,
                          RTSTR, L"", RTSTR, L"", RTSTR, L"", RTNONE),
              RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"style", RTSTR, L"HZ", RTSTR, L"hztxt.shx", RTREAL, 3.0, RTSTR, L"", RTSTR,
                          L"", RTSTR, L"", RTSTR, L"", RTNONE),
              RTNORM);
    // STYLE also makes the style it defines the current one.
    EXPECT_EQ(eval(L"(getvar \"textstyle\")"), L"\"HZ\"");
}

} // namespace

namespace {

TEST_F(HostTest, LinetypesAndNamedViews) {
    // Two names separated by a comma load two linetypes at once. The first "" accepts the file
    // offered and the second ends the command.
    EXPECT_EQ(eval(L"(command \".linetype\" \"l\" \"dashed,center\" \"\" \"\") 1"), L"1");
    EXPECT_EQ(eval(L"(command \"linetype\" \"s\" \"DASHED\" \"\") (getvar \"celtype\")"), L"\"DASHED\"");
    // PHANTOM was not loaded, and setting it does not load it. The failure comes back through eval
    // as an error.
    EXPECT_NE(eval(L"(command \"linetype\" \"s\" \"PHANTOM\" \"\")").find(L"<error"), std::wstring::npos);
    // The view saved as plan1 has a height of 20. The zoom to 100 after the save makes sure that
    // the 20 read at the end comes from restoring the view.
    EXPECT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"c", RTSTR, L"5,5", RTREAL, 20.0, RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L".view", RTSTR, L"s", RTSTR, L"plan1", RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"c", RTSTR, L"0,0", RTREAL, 100.0, RTNONE), RTNORM);
    // The saved view is found although its name is typed in another case.
    EXPECT_EQ(acedCommand(RTSTR, L".view", RTSTR, L"r", RTSTR, L"PLAN1", RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(getvar \"viewsize\")"), L"20.0");
    EXPECT_EQ(acedCommand(RTSTR, L".view", RTSTR, L"r", RTSTR, L"nosuch", RTNONE), RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, L"viewres", RTSTR, L"Y", RTSHORT, 10000, RTNONE), RTNORM);
}

} // namespace

namespace {

// The pickers are the host's dialogs (hostui, whose tests answer them).
TEST_F(HostTest, TheCurrentUcsStartsAsTheWorld) {
    AcGeMatrix3d m;
    EXPECT_EQ(acedGetCurrentUCS(m), Acad::eOk);
    // Being the identity, it leaves coordinates as they are, in agreement with acedTrans, which
    // returns a point unchanged from the UCS to the world.
    EXPECT_TRUE(m == AcGeMatrix3d::kIdentity);
}

} // namespace
