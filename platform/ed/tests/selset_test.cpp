#include "edfixture.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "edimpl.h"

#include <array>

namespace {

class SelSetTest : public EdTest {
protected:
    void SetUp() override {
        EdTest::SetUp();
        // A small drawing: two lines and a circle on "ROAD", an arc and a
        // text on "0", the circle in colour 3 with extended data.
        eval(L"(command \"-layer\" \"m\" \"ROAD\" \"\")");
        eval(L"(command \"line\" '(0 0) '(10 0) \"\" \"line\" '(0 5) '(10 5) \"\")");
        eval(L"(command \"circle\" '(20 0) 2)");
        circle_ = last();
        eval(L"(command \"-layer\" \"s\" \"0\" \"\")");
        eval(L"(command \"arc\" '(30 0) '(32 2) '(34 0))");
        eval(L"(command \"text\" '(40 0) 2.5 0 \"K0+100\")");
        AcDbDatabase* db = curDoc()->database();
        AcDbRegAppTable* apps = nullptr;
        ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbRegAppTableRecord();
        rec->setName(L"BORDER_MAIN");
        apps->add(rec);
        rec->close();
        apps->close();
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, circle_.n), Acad::eOk);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        resbuf* xd = acutBuildList(1001, L"BORDER_MAIN", 1000, L"x", 0);
        EXPECT_EQ(e->setXData(xd), Acad::eOk);
        acutRelRb(xd);
        AcCmColor c;
        c.setColorIndex(3);
        e->setColor(c);
        e->close();
    }
    struct Name {
        ads_name n;
    };
    static Name last() {
        Name r;
        acdbEntLast(r.n);
        return r;
    }
    // The size of the set a call makes (-1 when none), freeing it.
    static int count(const wchar_t* mode, const resbuf* filter, const void* p1 = nullptr,
                     const void* p2 = nullptr) {
        ads_name ss;
        int rc = acedSSGet(mode, p1, p2, filter, ss);
        if (rc != RTNORM) return -1;
        std::int32_t n = 0;
        acedSSLength(ss, &n);
        acedSSFree(ss);
        return n;
    }
    Name circle_;
};

TEST_F(SelSetTest, FiltersOverTheWholeDrawing) {
    struct Row {
        const char* what;
        resbuf* filter;
        int expected;
    };
    Row rows[] = {
        {"no filter", nullptr, 5},
        {"one type", acutBuildList(0, L"LINE", 0), 2},
        {"type list, case ignored", acutBuildList(0, L"line,Arc", 0), 3},
        {"type wildcard", acutBuildList(0, L"*CIRCLE,TEXT", 0), 2},
        {"layer", acutBuildList(8, L"ROAD", 0), 3},
        {"layer pattern and type", acutBuildList(8, L"R*", 0, L"CIRCLE", 0), 1},
        {"colour", acutBuildList(62, 3, 0), 1},
        {"application wildcard", acutBuildList(-3, 1001, L"BORDER_*", 0), 1},
        {"application not there", acutBuildList(-3, 1001, L"DOZI_*", 0), -1},
        {"or group", acutBuildList(-4, L"<OR", 0, L"ARC", 8, L"ROAD", -4, L"OR>", 0), 4},
        {"not group", acutBuildList(-4, L"<NOT", 0, L"LINE", -4, L"NOT>", 0), 3},
        {"and inside or",
         acutBuildList(-4, L"<OR", -4, L"<AND", 0, L"LINE", 8, L"0", -4, L"AND>", 0, L"TEXT", -4, L"OR>", 0),
         1},
        {"relational radius", acutBuildList(0, L"CIRCLE,ARC", -4, L">", 40, 1.5, 0), 2},
        {"text string", acutBuildList(1, L"K0+*", 0), 1},
        {"nothing matches", acutBuildList(0, L"HATCH", 0), -1},
        {"unbalanced group", acutBuildList(-4, L"<OR", 0, L"LINE", 0), -1},
    };
    for (auto& r : rows) {
        EXPECT_EQ(count(L"X", r.filter), r.expected) << r.what;
        EXPECT_EQ(count(L"_A", r.filter), r.expected) << r.what;
        acutRelRb(r.filter);
    }
}

TEST_F(SelSetTest, ModesByGeometryAndByUser) {
    ads_point a = {-1, -1, 0}, b = {11, 6, 0}, c = {5, -1, 0}, d = {6, 6, 0};
    EXPECT_EQ(count(L"W", nullptr, a, b), 2);  // both lines inside
    EXPECT_EQ(count(L"W", nullptr, c, d), -1); // nothing entirely inside
    EXPECT_EQ(count(L"C", nullptr, c, d), 2);  // both lines cross
    EXPECT_EQ(count(L"L", nullptr), 1);
    resbuf* fence = acutBuildList(RTPOINT, c, RTPOINT, d, 0);
    EXPECT_EQ(count(L"F", nullptr, fence), 2);
    acutRelRb(fence);
    // The previous set is the last one made (the fence's).
    EXPECT_EQ(count(L"P", nullptr), 2);
    // The user picks: a point on a line, the last entity, then Enter.
    answers({L"5,0", L"L", L""});
    EXPECT_EQ(count(nullptr, nullptr), 2);
    // Single pick ends after one.
    answers({L"5,5"});
    EXPECT_EQ(count(L":S", nullptr), 1);
    answers({L"<esc>"});
    ads_name ss;
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
    // An empty pick opens a window.
    answers({L"-1,-1", L"11,6", L""});
    EXPECT_EQ(count(nullptr, nullptr), 2);
}

// The LISP functions over the same sets: filters written as LISP lists.
TEST_F(SelSetTest, LispSelectionFunctions) {
    struct Row {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Row rows[] = {
        {L"(sslength (ssget \"X\"))", L"5"},
        {L"(sslength (ssget \"X\" '((0 . \"LINE\"))))", L"2"},
        {L"(sslength (ssget \"_X\" '((-4 . \"<OR\") (0 . \"ARC\") (8 . \"ROAD\") (-4 . \"OR>\"))))", L"4"},
        {L"(sslength (ssget \"X\" '((-3 (\"BORDER_*\")))))", L"1"},
        {L"(sslength (ssget \"X\" '((62 . 3))))", L"1"},
        {L"(sslength (ssget \"X\" '((-4 . \"<,<,*\") (10 10.0 10.0 0.0))))", L"2"},
        {L"(sslength (ssget \"X\" '((-4 . \"=,=,*\") (10 0 5))))", L"1"},
        {L"(sslength (ssget \"X\" '((-4 . \">\") (40 . 1.5))))", L"3"},
        {L"(ssget \"X\" '((0 . \"HATCH\")))", L"nil"},
        {L"(sslength (ssget \"W\" '(-1 -1) '(11 6)))", L"2"},
        {L"(sslength (ssget \"_C\" '(5 -1) '(6 6) '((8 . \"ROAD\"))))", L"2"},
        {L"(sslength (ssget \"F\" '((5 -1) (6 6))))", L"2"},
        {L"(sslength (ssget \"CP\" '((5 -1) (6 -1) (6 6) (5 6)) '((0 . \"LINE\"))))", L"2"},
        {L"(sslength (ssget '(20 2)))", L"1"},
        {L"(cdr (assoc 0 (entget (ssname (ssget \"X\" '((0 . \"CIRCLE\"))) 0))))", L"\"CIRCLE\""},
        {L"(ssname (ssget \"X\" '((0 . \"CIRCLE\"))) 1)", L"nil"},
        {L"(sslength (ssadd))", L"0"},
        {L"(setq e (entlast) s (ssadd e)) (sslength (ssadd e s))", L"1"},
        {L"(setq s (ssget \"X\" '((0 . \"LINE\"))) e (ssname s 0))"
         L"(list (if (ssmemb e s) T) (sslength (ssdel e s)) (ssdel e s) (ssmemb e s))",
         L"(T 1 nil nil)"},
        {L"(ssget \"X\" '((0 . \"LINE\") 5))", L"<error: bad SSGET list>"},
        {L"(ssget \"X\" '((-4 . \"<OR\") (0 . \"LINE\")))", L"nil"},
        {L"(sslength \"x\")", L"<error: bad argument type: lselsetp>"},
        {L"(ssdel (entlast) (entlast))", L"<error: bad argument type: lselsetp>"},
        // sssetfirst makes the pickfirst selection ("I"), nil clears it.
        {L"(car (sssetfirst nil (ssget \"X\" '((0 . \"LINE\"))))) (sslength (ssget \"I\"))", L"2"},
        {L"(sssetfirst nil) (ssget \"I\")", L"nil"},
        {L"(sssetfirst nil \"x\")", L"<error: bad argument type: lselsetp>"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(eval(r.text), r.expected) << r.text;
    // The user selects: a pick, then Enter; Esc cancels the function.
    answers({L"5,0", L""});
    EXPECT_EQ(eval(L"(sslength (ssget))"), L"1");
    answers({L"<esc>"});
    EXPECT_EQ(eval(L"(ssget \"_:S\")"), L"<error: Function cancelled>");
}

TEST_F(SelSetTest, SetFunctionsAndLeaks) {
    ads_name ss;
    resbuf* lines = acutBuildList(0, L"LINE", 0);
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, lines, ss), RTNORM);
    acutRelRb(lines);
    ads_name first;
    ASSERT_EQ(acedSSName(ss, 0, first), RTNORM);
    EXPECT_EQ(acedSSName(ss, 2, first), RTERROR);
    EXPECT_EQ(acedSSMemb(circle_.n, ss), RTERROR);
    ads_name same;
    EXPECT_EQ(acedSSAdd(circle_.n, ss, same), RTNORM);
    EXPECT_TRUE(ads_name_equal(ss, same));
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(acedSSDel(circle_.n, ss), RTNORM);
    EXPECT_EQ(acedSSDel(circle_.n, ss), RTERROR);
    // Pick-first.
    EXPECT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
    EXPECT_EQ(count(L"I", nullptr), 2);
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    EXPECT_EQ(acedSSFree(ss), RTERROR);
    EXPECT_EQ(acedSSLength(ss, &n), RTERROR);
    // Sets that are never freed run into the limit, which is reported.
    std::vector<std::array<std::int32_t, 2>> open;
    int rc = RTNORM;
    while (rc == RTNORM && open.size() < 1000) {
        ads_name s;
        rc = acedSSGet(L"L", nullptr, nullptr, nullptr, s);
        if (rc == RTNORM) open.push_back({s[0], s[1]});
    }
    EXPECT_EQ(rc, RTERROR);
    EXPECT_EQ(open.size(), 128u);
    EXPECT_TRUE(output(L"Too many selection sets open"));
    for (auto& s : open) {
        ads_name x = {s[0], s[1]};
        acedSSFree(x);
    }
    EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
    // Erasing through a set.
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"erase", RTPICKS, ss, RTSTR, L"", RTNONE), RTNORM);
    acedSSFree(ss);
    EXPECT_EQ(count(L"X", nullptr), -1);
}

// A session may select as often as it likes: LISP frees a set once nothing
// refers to it (a variable set to another value, a set used only inside an
// expression, a function's local), so 300 selections in a row each answer
// a set and no more stay open than variables hold. Past the bound of sets
// held at once a selection is refused and says so; freeing one lets the
// next through. A set a module made and passed in, or took back as an
// evaluation's answer, stays the module's.
TEST_F(SelSetTest, LispFreesASetOnceNothingRefersToIt) {
    const struct {
        const char* name;
        const wchar_t* loop; // counts in n the passes that had a set
        size_t open;         // the sets open after it
    } rows[] = {
        {"a variable set again", L"(repeat 300 (if (setq ss (ssget \"X\")) (setq n (1+ n))))", 1},
        {"used inside an expression", L"(repeat 300 (if (= (sslength (ssget \"X\")) 5) (setq n (1+ n))))", 0},
        {"a new empty set", L"(repeat 300 (if (setq ss (ssadd)) (setq n (1+ n))))", 1},
        {"a new set of one", L"(repeat 300 (if (setq ss (ssadd (entlast))) (setq n (1+ n))))", 1},
        {"added to a new selection", L"(repeat 300 (if (ssadd (entlast) (ssget \"X\")) (setq n (1+ n))))", 0},
        {"a function's local",
         L"(defun one (/ s) (setq s (ssget \"_X\" '((0 . \"LINE\")))) (sslength s))"
         L"(repeat 300 (if (= (one) 2) (setq n (1+ n))))",
         0},
        {"kept in a list, the list let go",
         L"(repeat 30 (setq all nil) (repeat 10 (setq all (cons (ssget \"X\") all)))"
         L" (setq n (+ n (length (vl-remove nil all))))) (setq all nil)",
         0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        eval(L"(setq ss nil n 0)");
        ASSERT_EQ(ed::detail::OpenSelectionSets(), 0u);
        acedClearCommandLineText();
        EXPECT_EQ(eval(std::wstring(r.loop) + L" n"), L"300");
        EXPECT_EQ(ed::detail::OpenSelectionSets(), r.open);
        EXPECT_FALSE(output(L"Too many selection sets")) << acedCommandLineText();
        eval(L"(setq ss nil)");
        EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
    }
    // Held at once past the bound: refused with the reason, every time.
    acedClearCommandLineText();
    EXPECT_EQ(eval(L"(setq held nil) (repeat 130 (setq held (cons (ssget \"X\") held))) (length (vl-remove nil held))"),
              L"128");
    EXPECT_EQ(eval(L"(list (car held) (cadr held))"), L"(nil nil)");
    const std::wstring told = acedCommandLineText();
    const std::wstring refusal = L"Too many selection sets open: 128 are held at once";
    const size_t first = told.find(refusal);
    ASSERT_NE(first, std::wstring::npos) << told;
    EXPECT_NE(told.find(refusal, first + 1), std::wstring::npos) << "the second refusal is told too";
    EXPECT_EQ(eval(L"(setq held (cddr held)) (setq held (cdr held)) (sslength (ssget \"X\"))"), L"5");
    eval(L"(setq held nil)");
    EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
    // A module's set: passed in through a variable, and taken back as an
    // evaluation's answer.
    ads_name mine;
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, mine), RTNORM);
    resbuf* value = acutNewRb(RTPICKS);
    ads_name_set(mine, value->resval.rlname);
    ASSERT_EQ(acedPutSym(L"theirs", value), RTNORM);
    acutRelRb(value);
    EXPECT_EQ(eval(L"(sslength theirs)"), L"5");
    eval(L"(setq theirs nil)");
    std::int32_t n = 0;
    EXPECT_EQ(acedSSLength(mine, &n), RTNORM);
    EXPECT_EQ(acedSSFree(mine), RTNORM);
    resbuf* answer = nullptr;
    ASSERT_EQ(acedEvaluateLisp(L"(ssget \"X\")", &answer), RTNORM);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->restype, RTPICKS);
    EXPECT_EQ(acedSSLength(answer->resval.rlname, &n), RTNORM);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(acedSSFree(answer->resval.rlname), RTNORM);
    acutRelRb(answer);
    EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
}

// A set a module made stays the module's whatever LISP does with it: handed
// to a LISP function that adds to it or takes from it ((ssadd e ss) and
// (ssdel e ss) answer the set they were given), or set in a variable that
// LISP code adds to and lets go, it is still there, with what LISP put in,
// after the function returns and the variable is gone; the module frees it.
TEST_F(SelSetTest, AModulesSetStaysTheModulesWhateverLispAddsToIt) {
    eval(L"(defun grow (ss) (ssadd (entlast) ss) (sslength ss))");
    eval(L"(defun shrink (ss) (ssdel (ssname ss 0) ss) (sslength ss))");
    eval(L"(defun grown (ss) (ssadd (entlast) ss))");
    const struct {
        const char* name;
        const wchar_t* function; // invoked with the set; null: the variable
        const wchar_t* answer;   // its answer, or the evaluation's
        std::int32_t length;     // the set's length after it
    } rows[] = {
        {"a function that adds to it", L"grow", L"3", 3},
        {"a function that takes from it", L"shrink", L"1", 1},
        {"a function that answers it grown", L"grown", nullptr, 3},
        {"a variable LISP adds to and lets go", nullptr, L"3", 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ads_name mine;
        resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
        ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, lines, mine), RTNORM);
        acutRelRb(lines);
        if (r.function) {
            resbuf* call = acutBuildList(RTSTR, r.function, RTPICKS, mine, 0);
            resbuf* answer = nullptr;
            ASSERT_EQ(acedInvoke(call, &answer), RTNORM);
            acutRelRb(call);
            ASSERT_NE(answer, nullptr);
            if (r.answer) {
                EXPECT_EQ(answer->restype, RTSHORT);
                EXPECT_EQ(std::to_wstring(answer->resval.rint), r.answer);
            } else {
                EXPECT_EQ(answer->restype, RTPICKS);
            }
            acutRelRb(answer);
        } else {
            resbuf* value = acutNewRb(RTPICKS);
            ads_name_set(mine, value->resval.rlname);
            ASSERT_EQ(acedPutSym(L"theirs", value), RTNORM);
            acutRelRb(value);
            EXPECT_EQ(eval(L"(ssadd (entlast) theirs) (sslength theirs)"), r.answer);
            eval(L"(setq theirs nil)");
        }
        std::int32_t n = 0;
        EXPECT_EQ(acedSSLength(mine, &n), RTNORM);
        EXPECT_EQ(n, r.length);
        EXPECT_EQ(acedSSFree(mine), RTNORM);
        EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
    }
}

} // namespace
