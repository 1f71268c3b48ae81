// Undo and redo of the host's commands, of LISP expressions and of UNDO's
// groups and marks, against what the drawing holds, and what COPY makes; a
// model of the drawing and its undo and redo stacks checks random sequences
// of edits.
#include "edfixture.h"

#include "base/format.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "edimpl.h"
#include "editkit.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The helpers are static and act on whatever drawing is current. Tests that loop over cases call
// SetUp() again for each one, because the expected circle and mark counts hold only from an empty
// drawing with no history.
class UndoTest : public EdTest {
protected:
    static AcDbDatabase* db() { return acdbCurDwg(); }
    // Model space in order, erased entities left out.
    static std::vector<AcDbObjectId> drawn() {
        std::vector<AcDbObjectId> ids;
        for (const AcDbObjectId& id : ed::detail::CurrentSpaceEntities())
            ids.push_back(id);
        return ids;
    }
    // A command line with its answers, each word one answer ("" is Enter).
    static int command(const std::vector<std::wstring>& words) {
        resbuf* head = nullptr;
        // The tail points at the link to fill next, so the first word sets head and later words
        // set the previous node's rbnext, with no special case for an empty list.
        resbuf** tail = &head;
        for (const std::wstring& w : words) {
            *tail = acutNewRb(RTSTR);
            (*tail)->resval.rstring = acutNewString(w.c_str());
            tail = &(*tail)->rbnext;
        }
        // The result is kept before the list is released, and each string comes from acutNewString
        // so that acutRelRb can free it with its node.
        int rc = acedCmd(head);
        acutRelRb(head);
        return rc;
    }
    // What U must give back: each entity drawn, as LISP prints its type,
    // layer, colour and first point or centre, and the layers.
    static std::wstring drawing() {
        // The list is built newest first and reversed at the end: entities in drawing order, then
        // layer names. A group an entity lacks shows as nil. Group 40 is included so that a
        // changed radius alters the text, as the entmod cases need. Handles are left out, so this
        // text can't tell a revived entity from an identical new one.
        return eval(L"(setq out nil e (entnext))"
                    L"(while e (setq d (entget e) out (cons (list (cdr (assoc 0 d)) (cdr (assoc 8 d))"
                    L" (cdr (assoc 62 d)) (cdr (assoc 10 d)) (cdr (assoc 40 d))) out) e (entnext e)))"
                    L"(setq l (tblnext \"LAYER\" T)) (while l (setq out (cons (cdr (assoc 2 l)) out)"
                    L" l (tblnext \"LAYER\")))"
                    L"(reverse out)");
    }
};

// One ERASE of everything in a drawing of thousands of entities, U and
// REDO: every entity comes back in its place, and goes again.
TEST_F(UndoTest, EraseOfAWholeBigDrawingIsUndoneAndRedoneInOrder) {
    for (int i = 0; i < 3000; ++i) {
        // Each line is 1 wide and starts 2 after the last, so the lines don't touch.
        AcGePoint3d a(500000 + 2.0 * i, 3000000, 0);
        ASSERT_FALSE(ed::detail::AppendEntity(new AcDbLine(a, a + AcGeVector3d(1, 1, 0))).isNull());
    }
    const std::vector<AcDbObjectId> all = drawn();
    ASSERT_EQ(all.size(), 3000u);
    EXPECT_EQ(eval(L"(command \"_.erase\" (ssget \"X\") \"\")"), L"nil");
    EXPECT_TRUE(drawn().empty());
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    // Comparing the id vectors checks order and identity together: U has to revive the same
    // entities, not draw equal ones. It also shows that U took back the erase alone and left the
    // appended lines in place.
    EXPECT_EQ(drawn(), all);
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    EXPECT_TRUE(drawn().empty());
}

// COPY makes each copy as its source is: on its layer, with its colour,
// linetype, lineweight and extended data, whatever the current ones are.
TEST_F(UndoTest, CopyKeepsTheSourcesProperties) {
    // The linetype, the layers and the registered application must exist before the entmake calls
    // below refer to them in groups 6, 8 and -3.
    ASSERT_EQ(command({L"-linetype", L"load", L"DASHED", L"", L""}), RTNORM);
    ASSERT_EQ(command({L"-layer", L"new", L"B,PIPE", L""}), RTNORM);
    eval(L"(regapp \"ROAD\")");
    const wchar_t* const sources[] = {
        L"(entmake '((0 . \"CIRCLE\") (8 . \"B\") (62 . 1) (10 500000.0 3000000.0 0.0) (40 . 2.0)))",
        L"(entmake '((0 . \"LINE\") (8 . \"PIPE\") (6 . \"DASHED\") (370 . 35)"
        L" (10 500010.0 3000000.0 0.0) (11 500020.0 3000005.0 0.0)))",
        L"(entmake '((0 . \"CIRCLE\") (8 . \"B\") (62 . 3) (10 500030.0 3000000.0 0.0) (40 . 1.0)"
        L" (-3 (\"ROAD\" (1000 . \"K0+120\") (1040 . 7.5)))))",
    };
    // Current properties that differ from every source's.
    ASSERT_EQ(command({L"-layer", L"set", L"0", L""}), RTNORM);
    eval(L"(setvar \"CECOLOR\" \"5\")");
    // entget returns extended data only for the applications named in its second argument, hence
    // the list with ROAD. A group the entity lacks comes back as nil, so absence is compared as
    // well: the LINE source has no group 62, and a copy that took the current colour 5 would show
    // (62 . 5) and fail.
    const wchar_t* props = L"(defun props (e / d) (setq d (entget e '(\"ROAD\")))"
                           L" (mapcar '(lambda (c) (assoc c d)) '(0 8 62 6 370 -3)))";
    eval(props);
    for (const wchar_t* source : sources) {
        SCOPED_TRACE(testing::Message() << std::string(source, source + std::wcslen(source)));
        ASSERT_NE(eval(source), L"nil");
        // The source stays in the LISP variable src while its handle comes back as printed text.
        // LISP prints a string with its quotes, so "2F" arrives as four characters and substr(1,
        // 2) leaves 2F.
        std::wstring made = eval(L"(setq src (entlast)) (cdr (assoc 5 (entget src)))");
        ASSERT_EQ(command({L"copy", L"handle " + made.substr(1, made.size() - 2), L"", L"0,0", L"0,50"}),
                  RTNORM);
        // This proves that a new entity exists. Without it, a COPY that made nothing would leave
        // entlast on the source, and the next check would compare the source with itself.
        EXPECT_NE(eval(L"(entlast)"), eval(L"src"));
        EXPECT_EQ(eval(L"(props (entlast))"), eval(L"(props src)"));
    }
}

// U after a LISP expression typed outside commands takes back just that
// expression, with the layer it made; REDO brings it back.
TEST_F(UndoTest, UAfterALispChangeTakesBackThatExpression) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> before; // LISP and command lines before the change
        const wchar_t* change;
    };
    const wchar_t* circle =
        L"(entmake '((0 . \"CIRCLE\") (8 . \"0\") (10 500000.0 3000000.0 0.0) (40 . 2.0)))";
    // Each change has to be exactly one undo step, however much it does. In the last case the
    // expression draws a circle at 500005, deletes it and draws another at 500009; one U must
    // leave just the circle from before the expression.
    const Case cases[] = {
        {"entmake on an existing layer",
         {circle},
         L"(entmake '((0 . \"CIRCLE\") (8 . \"0\") (10 500005.0 3000000.0 0.0) (40 . 1.0)))"},
        {"entmake on a new layer",
         {circle},
         L"(entmake '((0 . \"CIRCLE\") (8 . \"KERB\") (10 500005.0 3000000.0 0.0) (40 . 1.0)))"},
        {"entmod",
         {circle},
         L"(entmod (subst '(40 . 4.5) (assoc 40 (entget (entlast))) (entget (entlast))))"},
        {"entdel", {circle, circle}, L"(entdel (entlast))"},
        {"entmod after a command",
         {L"CIRCLE 500000,3000000 2"},
         L"(entmod (subst '(40 . 4.5) (assoc 40 (entget (entlast))) (entget (entlast))))"},
        {"entmake after a command",
         {L"CIRCLE 500000,3000000 2"},
         L"(entmake '((0 . \"CIRCLE\") (8 . \"NEW\") (10 500005.0 3000000.0 0.0) (40 . 1.0)))"},
        {"two entmakes in one expression",
         {circle},
         L"(progn (entmake '((0 . \"CIRCLE\") (8 . \"A\") (10 500005.0 3000000.0 0.0) (40 . 1.0)))"
         L" (entmake '((0 . \"CIRCLE\") (8 . \"B\") (10 500010.0 3000000.0 0.0) (40 . 1.0))))"},
        {"a command inside an expression",
         {circle},
         L"(progn (command \"circle\" \"500005,3000000\" 1) (entdel (entlast)) (command \"circle\" "
         L"\"500009,3000000\" 2))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const wchar_t* line : c.before)
            ASSERT_EQ(ed::detail::RunCommandText(line), RTNORM) << std::wstring(line).size();
        // The drawing is read by evaluating LISP, and it is read again between the change and U.
        // The test therefore also depends on an expression that changes nothing adding no undo
        // step.
        const std::wstring before = drawing();
        ASSERT_EQ(ed::detail::RunCommandText(c.change), RTNORM);
        const std::wstring after = drawing();
        // If the change did nothing, the comparisons after U and REDO would prove little, so the
        // case stops here.
        ASSERT_NE(after, before);
        ASSERT_EQ(command({L"u"}), RTNORM);
        EXPECT_EQ(drawing(), before);
        ASSERT_EQ(command({L"redo"}), RTNORM);
        EXPECT_EQ(drawing(), after);
    }
}

// UNDO BEgin/End: a group is one step and sets no mark; an empty one is no
// step. Back returns to the user's last Mark, or to the start; after Back
// no step it took back is left for U or UNDO n.
TEST_F(UndoTest, GroupsMarksAndBack) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> lines;
        int circlesLeft;
        // The expected UNDOMARKS once all lines have run. Back uses up the mark it returns to, so
        // two marks and one Back leave 1.
        int marks;
    };
    // Marks don't count as steps for UNDO n, but they go when a step before them is taken back. In
    // the "UNDO 3 past the mark" case, Back leaves C1 and C6; then Mark, C3 and C4 follow, and
    // UNDO 3 takes back C4, C3 and C6, and the mark with them: one circle, no marks. Had Back left
    // the step of C2 in the history, the count would come out differently.
    const Case cases[] = {
        {"a group is one step", {L"C1", L"UNDO BE", L"C2", L"C3", L"UNDO E", L"U"}, 1, 0},
        {"an empty group is no step", {L"C1", L"C2", L"UNDO BE", L"UNDO E", L"U"}, 1, 0},
        {"a group sets no mark", {L"UNDO BE", L"C1", L"UNDO E"}, 1, 0},
        {"Back passes a group with content to the user's mark",
         {L"C1", L"UNDO M", L"C2", L"UNDO BE", L"C3", L"UNDO E", L"UNDO B"},
         1,
         0},
        {"Back passes an empty group to the user's mark",
         {L"C1", L"UNDO M", L"C2", L"UNDO BE", L"UNDO E", L"UNDO B"},
         1,
         0},
        {"Back without a mark goes to the start",
         {L"C1", L"UNDO BE", L"C2", L"UNDO E", L"UNDO B \"\""},
         0,
         0},
        {"Back to the inner of two marks", {L"UNDO M", L"C1", L"UNDO M", L"C2", L"UNDO B"}, 1, 1},
        {"Back, Mark and U", {L"C1", L"UNDO M", L"C2", L"UNDO B", L"UNDO M", L"C3", L"C4", L"U"}, 2, 1},
        {"Back, Mark and UNDO 2",
         {L"C1", L"UNDO M", L"C2", L"C5", L"UNDO B", L"UNDO M", L"C3", L"C4", L"UNDO 2"},
         1,
         1},
        {"Back, Mark and UNDO 3 past the mark",
         {L"C1", L"C6", L"UNDO M", L"C2", L"UNDO B", L"UNDO M", L"C3", L"C4", L"UNDO 3"},
         1,
         0},
        {"Back past a group, Mark and UNDO 3 past both marks",
         {L"C1", L"UNDO M", L"C2", L"UNDO BE", L"C3", L"UNDO E", L"UNDO B", L"UNDO M", L"C4", L"C5",
          L"UNDO 3"},
         0,
         0},
    };
    // "C3": a circle of radius 1 at the third place along the road.
    auto run = [](const std::wstring& line) {
        // The digit goes into the x coordinate: "C3" becomes CIRCLE 500030,3000000 1, so the
        // circles stand 10 apart. Any other line is run as it is.
        if (line.size() == 2 && line[0] == L'C')
            return ed::detail::RunCommandText(L"CIRCLE 5000" + line.substr(1) + L"0,3000000 1");
        return ed::detail::RunCommandText(line);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const wchar_t* line : c.lines)
            ASSERT_EQ(run(line), RTNORM);
        EXPECT_EQ(drawn().size(), static_cast<size_t>(c.circlesLeft));
        EXPECT_EQ(eval(L"(getvar \"UNDOMARKS\")"), std::to_wstring(c.marks));
    }
    // Back to a mark says so.
    SetUp();
    for (const wchar_t* line : {L"UNDO M", L"C1", L"UNDO B"})
        ASSERT_EQ(run(line), RTNORM);
    EXPECT_TRUE(output(L"Mark encountered"));
}

// ---------------------------------------------------------------------------
// A model of the drawing (circles by handle, the layers), of the undo history
// (each step with the drawing before it, and the marks) and of the redo
// stack (the drawing before each undo), run beside the host on random edits.

struct Circle {
    std::wstring layer;
    double x = 0, y = 0, r = 0;
    // Doubles are compared exactly. This works because the random test uses whole-number
    // coordinates, radii and displacements, which a double holds without rounding. Fractional
    // values would need a tolerance.
    bool operator==(const Circle&) const = default;
};
// Handles are the map's keys, so equality also demands that undo and redo bring an entity back
// under its old handle. Copying a Drawing takes a full snapshot, which is how the model stores its
// steps.
struct Drawing {
    std::map<std::uint64_t, Circle> circles;
    std::set<std::wstring> layers;
    bool operator==(const Drawing&) const = default;
};

struct Model {
    struct Item {
        bool mark = false;
        // Left empty for a mark, so code that restores a drawing must first step over the marks.
        Drawing before;
    };
    Drawing now;
    std::vector<Item> history;
    std::vector<Drawing> redo;
    // While this is set, changing() adds no step. The test pushes a single step from this snapshot
    // when the group ends.
    std::optional<Drawing> group; // the drawing when the open group began

    // Call this before altering now, because now is saved as the step's earlier drawing. A change
    // also empties the redo stack, inside a group as well as outside.
    void changing() {
        redo.clear();
        if (!group) history.push_back({false, now});
    }
    // U: the last step with the marks after it.
    bool undoOne() {
        // Marks at the end are passed over and go with the step. With [step1, mark, step2, mark],
        // the first call restores the drawing before step2 and leaves [step1, mark]; the second
        // restores the one before step1 and leaves nothing.
        size_t i = history.size();
        while (i > 0 && history[i - 1].mark)
            --i;
        // With no step left, nothing changes and any marks stay.
        if (i == 0) return false;
        now = history[i - 1].before;
        history.resize(i - 1);
        return true;
    }
    void undo(int n) {
        Drawing was = now;
        int done = 0;
        while (done < n && undoOne())
            ++done;
        // One UNDO n makes one redo entry, however many steps it took back, so a single REDO
        // returns them all. If nothing was undone no entry is added; the U branch of the test
        // relies on that to tell whether the host should report "Nothing to undo".
        if (done > 0) redo.push_back(was);
    }
    // Back to the last mark, or to the start.
    void back() {
        // After the loop, mark is one past the index of the last mark, or 0 without one. For [s1,
        // mark, s2, s3] it is 2, so from is 1 and firstStep is 2: the drawing before s2 is
        // restored and [s1] remains.
        size_t mark = history.size();
        while (mark > 0 && !history[mark - 1].mark)
            --mark;
        size_t from = mark; // the first item Back takes away
        if (mark > 0) --from;
        size_t firstStep = from;
        while (firstStep < history.size() && history[firstStep].mark)
            ++firstStep;
        // When no step follows the mark, the drawing and the redo stack stay as they are, but the
        // resize below still removes the mark.
        if (firstStep < history.size()) {
            redo.push_back(now);
            now = history[firstStep].before;
        }
        history.resize(from);
    }
    int marks() const {
        return static_cast<int>(
            std::count_if(history.begin(), history.end(), [](const Item& i) { return i.mark; }));
    }
};

class UndoModel : public UndoTest {
protected:
    static Drawing read() {
        Drawing d;
        for (const AcDbObjectId& id : drawn()) {
            AcDbCircle* c = nullptr;
            // The open fails for an entity that is not a circle, which is then left out. Each
            // successful open is paired with a close, since an object left open for reading would
            // block later edits by the host.
            if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
            d.circles[id.handle().value()] = {c->layer().GetString(), c->center().x, c->center().y,
                                              c->radius()};
            c->close();
        }
        AcDbLayerTable* t = nullptr;
        if (db()->getLayerTable(t, AcDb::kForRead) != Acad::eOk) return d;
        for (const AcDbObjectId& id : t->recordIds()) {
            AcDbLayerTableRecord* r = nullptr;
            if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) continue;
            d.layers.insert(r->name());
            r->close();
        }
        t->close();
        return d;
    }
    static std::wstring token(std::uint64_t handle) {
        wchar_t hex[32];
        // A 64-bit handle needs at most 16 hexadecimal digits, so the buffer has room to spare.
        // The cast matches %llX whatever type uint64_t is. Handle 47 gives "handle 2F".
        std::swprintf(hex, 32, L"%llX", static_cast<unsigned long long>(handle));
        return std::wstring(L"handle ") + hex;
    }
    // The entity as the LISP variable E.
    static void nameInLisp(std::uint64_t handle) {
        AcDbObjectId id;
        // False means that the handle is only looked up, not created. A failed ASSERT leaves just
        // this helper; the caller goes on.
        ASSERT_EQ(db()->getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
        resbuf rb{};
        rb.restype = RTENAME;
        ASSERT_EQ(acdbGetAdsName(rb.resval.rlname, id), Acad::eOk);
        // LISP symbols ignore case, so this is the e that the entdel and entmod expressions use.
        ASSERT_EQ(acedPutSym(L"E", &rb), RTNORM);
    }
    // Seventeen significant digits carry any double through text unchanged. Whole values print
    // without a decimal point, so 500010.0 reaches LISP as the integer 500010.
    static std::wstring number(double v) { return platform::Format(L"%.17g", v); }
};

// A fixed seed: the same sequences on every run.
TEST_F(UndoModel, RandomEditsAgreeWithTheModelAfterEveryStep) {
    // Every draw comes from this one generator, so adding or removing a pick() anywhere shifts all
    // that follows. How std::shuffle uses the generator is left to the library, so sequences can
    // differ between standard libraries.
    std::mt19937 random(20240153);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::wstring file =
        (std::filesystem::temp_directory_path() / ("undomodel-" + std::to_string(::getpid()) + ".dxf"))
            .wstring();
    const int kSequences = 160, kSteps = 30;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        SetUp();
        // Recording is off while layers A and B are made, so the host starts with no step for
        // them, as the model does with its empty history. It must be on again before the first
        // random edit.
        db()->disableUndoRecording(true);
        ASSERT_EQ(command({L"-layer", L"new", L"A,B", L""}), RTNORM);
        db()->disableUndoRecording(false);
        Model model;
        model.now = read();
        // This only grows within a sequence: if U removes layer N1, the next new layer is N2, so
        // kind 1 really does make a new layer each time.
        int newLayers = 0;
        std::wstring log; // what the sequence did, for a failure's report
        auto live = [&] {
            std::vector<std::uint64_t> h;
            for (const auto& [handle, c] : model.now.circles)
                h.push_back(handle);
            return h;
        };
        // Some of the live circles, each once.
        auto some = [&] {
            std::vector<std::uint64_t> h = live();
            std::shuffle(h.begin(), h.end(), random);
            // One or two circles are chosen, or fewer when the drawing holds fewer.
            h.resize(std::min<size_t>(h.size(), 1 + pick(2)));
            return h;
        };
        // New circles: the handles the drawing has that the model had not.
        auto made = [&](const Drawing& before) {
            // The model can't predict handles, so new ones are found by comparing the host's
            // drawing with a copy taken before the edit. They come out in ascending order, the
            // order of the map.
            std::vector<std::uint64_t> fresh;
            for (const auto& [handle, c] : read().circles)
                if (!before.circles.count(handle)) fresh.push_back(handle);
            return fresh;
        };
        // One change of the drawing (false when there is nothing to change).
        auto change = [&](int kind) -> bool {
            std::vector<std::uint64_t> circles = live();
            // Kinds from 2 up need a circle to work on. With none they turn into an entmake, so
            // every call makes a change, and a group with at least one call in it has content.
            if (kind >= 2 && circles.empty()) kind = pick(2);
            if (kind <= 1) { // entmake on an existing or a new layer
                std::wstring layer;
                if (kind == 0) {
                    auto it = model.now.layers.begin();
                    std::advance(it, pick(static_cast<int>(model.now.layers.size())));
                    layer = *it;
                } else {
                    layer = L"N" + std::to_wstring(++newLayers);
                }
                Circle c{layer, 500000.0 + 10 * pick(20), 3000000.0 + 10 * pick(20), 1.0 + pick(3)};
                log += L"\n(entmake circle on " + layer + L")";
                Drawing before = model.now;
                EXPECT_NE(eval(L"(entmake (list '(0 . \"CIRCLE\") (cons 8 \"" + layer + L"\") (list 10 " +
                               number(c.x) + L" " + number(c.y) + L" 0.0) (cons 40 " + number(c.r) + L")))"),
                          L"nil");
                std::vector<std::uint64_t> fresh = made(before);
                EXPECT_EQ(fresh.size(), 1u);
                model.changing();
                for (std::uint64_t h : fresh)
                    model.now.circles[h] = c;
                model.now.layers.insert(layer);
                return true;
            }
            std::uint64_t one = circles[static_cast<size_t>(pick(static_cast<int>(circles.size())))];
            if (kind == 2) { // entdel
                log += L"\n(entdel " + token(one) + L")";
                nameInLisp(one);
                EXPECT_NE(eval(L"(entdel e)"), L"nil");
                model.changing();
                model.now.circles.erase(one);
                return true;
            }
            if (kind == 3) { // entmod: another radius or layer
                Circle& c = model.now.circles[one];
                std::wstring what;
                // The new values go into a copy, because model.now must keep the old ones until
                // changing() has saved it.
                Circle to = c;
                if (pick(2) == 0) {
                    // The radius grows by at least 1, and the layer below switches to a different
                    // one, so the entmod alters something and the host has a step to record.
                    to.r = c.r + 1 + pick(3);
                    what = L"(cons 40 " + number(to.r) + L") (assoc 40 (entget e))";
                } else {
                    to.layer = c.layer == L"A" ? L"B" : L"A";
                    what = L"(cons 8 \"" + to.layer + L"\") (assoc 8 (entget e))";
                }
                log += L"\n(entmod " + token(one) + L")";
                nameInLisp(one);
                EXPECT_NE(eval(L"(entmod (subst " + what + L" (entget e)))"), L"nil");
                model.changing();
                model.now.circles[one] = to;
                return true;
            }
            std::vector<std::uint64_t> chosen = some();
            std::vector<std::wstring> words;
            words.push_back(kind == 4 ? L"move" : kind == 5 ? L"copy" : L"erase");
            for (std::uint64_t h : chosen)
                words.push_back(token(h));
            words.push_back(L"");
            // dx is at least 10, so a move shifts its circles even when dy is 0.
            double dx = 10.0 * (1 + pick(3)), dy = 10.0 * pick(3);
            if (kind != 6) {
                words.push_back(L"0,0");
                words.push_back(number(dx) + L"," + number(dy));
            }
            for (const std::wstring& w : words)
                log += L" " + w;
            Drawing before = model.now;
            EXPECT_EQ(command(words), RTNORM);
            model.changing();
            if (kind == 4) {
                for (std::uint64_t h : chosen)
                    model.now.circles[h].x += dx, model.now.circles[h].y += dy;
            } else if (kind == 5) {
                std::vector<std::uint64_t> fresh = made(before);
                EXPECT_EQ(fresh.size(), chosen.size());
                // Copies are paired with sources by position, which relies on the host copying in
                // selection order with rising handles. If 2F and then 2A are chosen and the copies
                // are 31 and 32, then 31 is compared with 2F moved by (dx, dy), and 32 with 2A.
                for (size_t i = 0; i < fresh.size() && i < chosen.size(); ++i) {
                    Circle c = model.now.circles[chosen[i]];
                    c.x += dx, c.y += dy;
                    model.now.circles[fresh[i]] = c;
                }
            } else {
                for (std::uint64_t h : chosen)
                    model.now.circles.erase(h);
            }
            return true;
        };
        for (int step = 0; step < kSteps; ++step) {
            // Clears the earlier text, so the checks for "Nothing to undo" and "Nothing to redo"
            // see only this step's output.
            acedClearCommandLineText();
            // Seven of the sixteen values are edits, passed on as the kind of change. REDO and
            // groups have two values each, and the other operations one.
            int op = pick(16);
            if (op < 7) {
                log += L"\n";
                change(op);
            } else if (op == 7) {
                log += L"\nU";
                size_t redo = model.redo.size();
                model.undo(1);
                bool any = model.redo.size() > redo;
                ASSERT_EQ(command({L"u"}), RTNORM);
                EXPECT_EQ(output(L"Nothing to undo"), !any);
            } else if (op == 8) {
                int n = 1 + pick(3);
                log += L"\nUNDO " + std::to_wstring(n);
                model.undo(n);
                ASSERT_EQ(command({L"undo", std::to_wstring(n)}), RTNORM);
            } else if (op == 9 || op == 10) {
                log += L"\nREDO";
                bool any = !model.redo.empty();
                if (any) {
                    // A redo is itself a step that U can take back. It does not go through
                    // changing(), which would empty the redo stack and lose the entries for
                    // further REDOs.
                    model.history.push_back({false, model.now});
                    model.now = model.redo.back();
                    model.redo.pop_back();
                }
                ASSERT_EQ(command({L"redo"}), RTNORM);
                EXPECT_EQ(output(L"Nothing to redo"), !any);
            } else if (op == 11) {
                log += L"\nUNDO Mark";
                // A mark leaves the redo stack alone, and the redo check at the end of the step
                // holds the host to that.
                model.history.push_back({true, {}});
                ASSERT_EQ(command({L"undo", L"m"}), RTNORM);
            } else if (op == 12) {
                log += L"\nUNDO Back";
                // This is read before back() removes the mark. Without a mark the command needs
                // one more answer, Enter, before it goes back to the start.
                bool marked = model.marks() > 0;
                model.back();
                ASSERT_EQ(marked ? command({L"undo", L"b"}) : command({L"undo", L"b", L""}), RTNORM);
            } else if (op == 13 || op == 14) {
                int inside = pick(4);
                log += L"\nUNDO BEgin";
                ASSERT_EQ(command({L"undo", L"be"}), RTNORM);
                model.group = model.now;
                // Only edits happen inside a group: no undo, redo, mark or nested group.
                for (int i = 0; i < inside; ++i)
                    change(pick(7));
                log += L"\nUNDO End";
                ASSERT_EQ(command({L"undo", L"e"}), RTNORM);
                // Three edits in a group give one item holding the drawing from before the first,
                // since changing() added none of its own while the group was open.
                if (inside > 0) model.history.push_back({false, *model.group}); // an empty group is no step
                model.group.reset();
            } else {
                log += L"\nSAVEAS";
                // Onto the file of an earlier save the host asks to replace it.
                const bool saved = std::filesystem::exists(std::filesystem::path(file));
                ASSERT_EQ(saved ? command({L"saveas", file, L"Y"}) : command({L"saveas", file}), RTNORM);
            }
            SCOPED_TRACE(testing::Message() << "sequence " << sequence << ", step " << step);
            // The length of the undo history isn't compared; a wrong one shows when a later U or
            // Back restores another drawing. The checks are fatal because, once host and model
            // differ, further steps would only repeat the failure.
            ASSERT_TRUE(read() == model.now) << std::string(log.begin(), log.end());
            ASSERT_EQ(eval(L"(getvar \"UNDOMARKS\")"), std::to_wstring(model.marks()))
                << std::string(log.begin(), log.end());
            // Only whether a redo is possible is compared, not how many there are.
            ASSERT_EQ(db()->redoStepCount() > 0, !model.redo.empty()) << std::string(log.begin(), log.end());
        }
    }
    std::filesystem::remove(file);
}

} // namespace
