#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acedinpt.h"
#include "ed/grdraw.h"
#include "ed/jig.h"
#include "edimpl.h"

#include <cmath>
#include <memory>

namespace {

class JigTest : public EdTest {
protected:
    void SetUp() override {
        EdTest::SetUp();
        ed::ClearTransientGraphics();
    }
    void TearDown() override {
        ed::ClearTransientGraphics();
        EdTest::TearDown();
    }
    static int jigDraws() {
        int n = 0;
        for (auto& r : ed::TransientLog())
            n += r.kind == ed::TransientRecord::kJigDraw;
        return n;
    }
};

// Drags the end of a line from the origin; keywords "Undo Close".
class LineJig : public AcEdJig {
public:
    explicit LineJig(int controls)
        : mControls(controls), mLine(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0))) {}
    ~LineJig() override { delete mLine; }
    DragStatus sampler() override {
        setUserInputControls(static_cast<UserInputControls>(mControls));
        setKeywordList(L"Undo Close");
        ++samples;
        return acquirePoint(mCur, AcGePoint3d(0, 0, 0));
    }
    bool update() override {
        ++updates;
        mLine->setEndPoint(mCur);
        return true;
    }
    AcDbEntity* entity() const override { return mLine; }
    AcDbLine* release() {
        AcDbLine* l = mLine;
        mLine = nullptr;
        return l;
    }

    int mControls;
    AcDbLine* mLine;
    AcGePoint3d mCur;
    int samples = 0, updates = 0;
};

TEST_F(JigTest, PointDragEndsAsTheUserAnswers) {
    using J = AcEdJig;
    struct Row {
        const char* what;
        int controls;
        std::vector<const wchar_t*> steps;
        J::DragStatus status;
        double x, y; // the line's end afterwards
        int draws;   // drawings of the dragged line
    };
    const int null = J::kNullResponseAccepted;
    const Row rows[] = {
        {"samples then a point", 0, {L"drag 1,0", L"drag 2,2", L"5,5"}, J::kNormal, 5, 5, 3},
        {"a still cursor is no change", 0, {L"drag 1,0", L"drag 1,0", L"3,0"}, J::kNormal, 3, 0, 2},
        {"first keyword", 0, {L"drag 1,1", L"u"}, J::kKW1, 1, 1, 1},
        {"second keyword, global form", 0, {L"_Close"}, J::kKW2, 0, 0, 0},
        {"Esc after samples", 0, {L"drag 1,1", L"drag 2,1", L"<esc>"}, J::kCancel, 2, 1, 2},
        {"a dry script is Esc", 0, {L"drag 1,1"}, J::kCancel, 1, 1, 1},
        {"Enter accepted", null, {L"drag 4,4", L""}, J::kNull, 4, 4, 1},
        {"Enter refused, then a point", 0, {L"", L"7,1"}, J::kNormal, 7, 1, 1},
        {"not a point asks again", 0, {L"abc", L"2,3"}, J::kNormal, 2, 3, 1},
        {"other text accepted", J::kAcceptOtherInputString, {L"abc"}, J::kOther, 0, 0, 0},
        {"z dropped without 3D", 0, {L"1,2,9"}, J::kNormal, 1, 2, 1},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        ed::ClearTransientGraphics();
        for (auto* s : r.steps)
            platform::Interaction::Instance().Push(s);
        LineJig jig(r.controls);
        jig.setDispPrompt(L"\nNext point or [%s]: ", L"Undo/Close");
        EXPECT_EQ(jig.drag(), r.status) << r.what;
        EXPECT_DOUBLE_EQ(jig.mLine->endPoint().x, r.x) << r.what;
        EXPECT_DOUBLE_EQ(jig.mLine->endPoint().y, r.y) << r.what;
        EXPECT_DOUBLE_EQ(jig.mLine->endPoint().z, 0.0) << r.what;
        EXPECT_EQ(jigDraws(), r.draws) << r.what;
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << r.what;
    }
}

TEST_F(JigTest, DrawingsAreRecordedWithTheEntityAndItsExtents) {
    answers({L"drag 2,1", L"4,3"});
    LineJig jig(0);
    jig.setDispPrompt(L"\nEnd point: ");
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    std::vector<ed::TransientRecord> draws;
    for (auto& r : ed::TransientLog())
        if (r.kind == ed::TransientRecord::kJigDraw) draws.push_back(r);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].entityClass, L"AcDbLine");
    ASSERT_TRUE(draws[1].hasExtents);
    EXPECT_DOUBLE_EQ(draws[1].to[0], 4);
    EXPECT_DOUBLE_EQ(draws[1].to[1], 3);
    // The prompt is shown once: cursor movements are not echoed.
    std::wstring shown = acedCommandLineText();
    EXPECT_NE(shown.find(L"End point: 4,3"), std::wstring::npos) << shown;
    EXPECT_EQ(shown.find(L"End point: "), shown.rfind(L"End point: ")) << shown;
    // Appended, the line belongs to the drawing and is the last entity.
    AcDbObjectId id = jig.append();
    ASSERT_FALSE(id.isNull());
    jig.release();
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId lastId;
    ASSERT_EQ(acdbGetObjectId(lastId, last), Acad::eOk);
    EXPECT_EQ(lastId, id);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(l->endPoint().x, 4);
    l->close();
}

// A radius from a fixed centre, as the curve jigs ask it.
class RadiusJig : public AcEdJig {
public:
    DragStatus sampler() override {
        setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates |
                                                            kNoNegativeResponseAccepted |
                                                            kNoZeroResponseAccepted | kNullResponseAccepted));
        setKeywordList(L"J j");
        DragStatus st = acquireDist(radius, AcGePoint3d(0, 0, 0));
        if (st == kNormal) seen.push_back(radius);
        return st;
    }
    AcDbEntity* entity() const override { return nullptr; }
    double radius = 0;
    std::vector<double> seen;
};

TEST_F(JigTest, DistanceSamplesAndFinalValue) {
    EXPECT_EQ(static_cast<int>(AcEdJig::kAccept3dCoordinates | AcEdJig::kNoNegativeResponseAccepted |
                               AcEdJig::kNoZeroResponseAccepted | AcEdJig::kNullResponseAccepted),
              226);
    answers({L"drag 3", L"drag 3,4", L"0", L"-2", L"10"});
    RadiusJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.seen, (std::vector<double>{3, 5, 10})); // zero and negative refused
    answers({L"drag 2", L"J"});
    RadiusJig kw;
    EXPECT_EQ(kw.drag(), AcEdJig::kKW1);
    EXPECT_DOUBLE_EQ(kw.radius, 2);
}

// Keywords in local and global forms, a point without a base.
class PickJig : public AcEdJig {
public:
    DragStatus sampler() override {
        setKeywordList(L"Fermer Annuler _ Close Undo");
        return acquirePoint(at);
    }
    AcGePoint3d at;
};

TEST_F(JigTest, LocalAndGlobalKeywords) {
    struct Row {
        const wchar_t* typed;
        AcEdJig::DragStatus status;
    };
    const Row rows[] = {{L"f", AcEdJig::kKW1},
                        {L"annuler", AcEdJig::kKW2},
                        {L"_Undo", AcEdJig::kKW2},
                        {L"_close", AcEdJig::kKW1},
                        {L"3,4", AcEdJig::kNormal}};
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        answers({r.typed});
        PickJig jig;
        EXPECT_EQ(jig.drag(), r.status) << r.typed;
    }
}

class AngleJig : public AcEdJig {
public:
    DragStatus sampler() override { return acquireAngle(angle, AcGePoint3d(1, 1, 0)); }
    double angle = -1;
};

class TextJig : public AcEdJig {
public:
    DragStatus sampler() override {
        setKeywordList(L"Default");
        return acquireString(text);
    }
    wchar_t text[2049] = {0};
};

TEST_F(JigTest, AnglesStringsAndSilentSamplers) {
    answers({L"drag 1,2", L"1,0"});
    AngleJig a;
    EXPECT_EQ(a.drag(), AcEdJig::kNormal);
    EXPECT_NEAR(a.angle, 1.5 * M_PI, 1e-9);

    answers({L"K0+100 left"});
    TextJig t;
    EXPECT_EQ(t.drag(), AcEdJig::kNormal);
    EXPECT_STREQ(t.text, L"K0+100 left");
    answers({L"default"});
    TextJig k;
    EXPECT_EQ(k.drag(), AcEdJig::kKW1);

    // A sampler that asks nothing ends the drag instead of spinning.
    struct Silent : AcEdJig {
        DragStatus sampler() override { return kNormal; }
    } s;
    EXPECT_EQ(s.drag(), AcEdJig::kCancel);
}

TEST_F(JigTest, LastPointFollowsTheFinalPointUnlessAskedNot) {
    ads_point origin = {0, 0, 0};
    ed::detail::SetVarPoint(L"LASTPOINT", origin);
    answers({L"6,6"});
    LineJig keep(AcEdJig::kDontUpdateLastPoint);
    EXPECT_EQ(keep.drag(), AcEdJig::kNormal);
    double p[3];
    ed::detail::GetVarPoint(L"LASTPOINT", p);
    EXPECT_DOUBLE_EQ(p[0], 0);
    answers({L"6,6"});
    LineJig move(0);
    EXPECT_EQ(move.drag(), AcEdJig::kNormal);
    ed::detail::GetVarPoint(L"LASTPOINT", p);
    EXPECT_DOUBLE_EQ(p[0], 6);
}

TEST_F(JigTest, OrthoModeGovernsWhenAsked) {
    resbuf on;
    on.restype = RTSHORT;
    on.resval.rint = 1;
    ASSERT_EQ(acedSetVar(L"ORTHOMODE", &on), RTNORM);
    answers({L"drag 5,1", L"1,4"});
    LineJig governed(AcEdJig::kGovernedByOrthoMode);
    EXPECT_EQ(governed.drag(), AcEdJig::kNormal);
    EXPECT_DOUBLE_EQ(governed.mLine->endPoint().x, 0);
    EXPECT_DOUBLE_EQ(governed.mLine->endPoint().y, 4);
    answers({L"1,4"});
    LineJig free(0);
    EXPECT_EQ(free.drag(), AcEdJig::kNormal);
    EXPECT_DOUBLE_EQ(free.mLine->endPoint().x, 1);
}

// A callback that scales the 0.001 circle at the origin through the cursor.
int gDragCalls = 0;
int scaleThroughCursor(ads_point pt, ads_matrix m) {
    ++gDragCalls;
    double d = std::hypot(pt[0], pt[1]);
    if (d == 0) return RTNONE;
    if (d > 100) return RTERROR;
    for (int i = 0; i < 3; ++i)
        m[i][i] = 1000 * d;
    return RTNORM;
}

TEST_F(JigTest, DragGenMovesASelectionSet) {
    eval(L"(command \"circle\" '(0 0) 0.001)");
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"L", nullptr, nullptr, nullptr, ss), RTNORM);
    struct Row {
        const char* what;
        int initget;
        std::vector<const wchar_t*> steps;
        int status;
        int calls, draws;
    };
    const Row rows[] = {
        {"samples then a point", 0, {L"drag 0,0", L"drag 3,4", L"6,8"}, RTNORM, 2, 1},
        {"Enter", 0, {L"drag 3,4", L""}, RTNONE, 1, 1},
        {"text with 128", 128, {L"drag 3,4", L"12.5"}, RTSTR, 1, 1},
        {"keyword", 0, {L"r"}, RTKWORD, 0, 0},
        {"Esc", 0, {L"drag 3,4", L"<esc>"}, RTCAN, 1, 1},
        {"callback refuses", 0, {L"drag 300,0", L"1,1"}, RTERROR, 1, 0},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        ed::ClearTransientGraphics();
        gDragCalls = 0;
        for (auto* s : r.steps)
            platform::Interaction::Instance().Push(s);
        acedInitGet(r.initget, r.initget ? nullptr : L"Radius");
        ads_point p = {0, 0, 0};
        EXPECT_EQ(acedDragGen(ss, L"\nRange: ", 0, scaleThroughCursor, p), r.status) << r.what;
        EXPECT_EQ(gDragCalls, r.calls) << r.what;
        EXPECT_EQ(jigDraws(), r.draws) << r.what;
        if (r.status == RTNORM) {
            EXPECT_DOUBLE_EQ(p[0], 6) << r.what;
        }
        if (r.status == RTSTR) {
            wchar_t text[64];
            acedGetInput(text, 64);
            EXPECT_STREQ(text, L"12.5");
        }
        if (r.draws) {
            const auto& d = ed::TransientLog().back();
            EXPECT_EQ(d.entityClass, L"AcEdDragGen");
            EXPECT_NEAR(d.to[0], 5, 1e-9) << r.what; // the circle through the cursor (3,4)
        }
    }
    acedSSFree(ss);
    ads_point p;
    EXPECT_EQ(acedDragGen(ss, L"", 0, scaleThroughCursor, p), RTERROR); // a freed set
}

// A jig that reaches from a base at survey coordinates by a point, a
// distance (along x) or an angle (a unit away): its line ends where the
// sample puts it.
class ReachJig : public AcEdJig {
public:
    enum class Kind { kPoint, kDist, kAngle };
    explicit ReachJig(Kind kind) : mKind(kind), mLine(kBase, kBase) {}
    static inline const AcGePoint3d kBase{500000, 3000000, 0};
    DragStatus sampler() override {
        switch (mKind) {
        case Kind::kPoint:
            return acquirePoint(mAt, kBase);
        case Kind::kDist:
            return acquireDist(mValue, kBase);
        case Kind::kAngle:
            return acquireAngle(mValue, kBase);
        }
        return kCancel;
    }
    bool update() override {
        const AcGeVector3d reach = mKind == Kind::kPoint  ? mAt - kBase
                                   : mKind == Kind::kDist ? AcGeVector3d(mValue, 0, 0)
                                                          : AcGeVector3d(std::cos(mValue), std::sin(mValue), 0);
        mLine.setEndPoint(kBase + reach);
        return true;
    }
    AcDbEntity* entity() const override { return const_cast<AcDbLine*>(&mLine); }
    const AcDbLine& line() const { return mLine; }

private:
    Kind mKind;
    AcDbLine mLine;
    AcGePoint3d mAt;
    double mValue = 0;
};

// Hears the points, and where the jig's line ends at each.
struct DragMonitor : AcEdInputPointMonitor {
    const ReachJig* jig = nullptr;
    std::vector<AcGePoint3d> points, ends;
    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& in, AcEdInputPointMonitorResult&) override {
        points.push_back(in.rawPoint());
        ends.push_back(jig ? jig->line().endPoint() : AcGePoint3d());
        return Acad::eOk;
    }
};

// Every drag sample reaches the input point monitors, distances and angles
// as well as points, with the jig's entity drawn for it; the final answer
// is heard as every point answer is.
TEST_F(JigTest, TheMonitorsHearEveryDragSampleWithTheJigsEntityAsDrawn) {
    using K = ReachJig::Kind;
    const AcGePoint3d b = ReachJig::kBase;
    const struct {
        const char* what;
        K kind;
        std::vector<const wchar_t*> steps;
        std::vector<AcGePoint3d> heard; // by the monitor, in order
        std::vector<AcGePoint3d> drawn; // the jig's line's end as each sample is heard
    } rows[] = {
        {"points",
         K::kPoint,
         {L"drag 500001,3000000", L"drag 500002,3000002", L"500005,3000005"},
         {b + AcGeVector3d(1, 0, 0), b + AcGeVector3d(2, 2, 0), b + AcGeVector3d(5, 5, 0)},
         {b + AcGeVector3d(1, 0, 0), b + AcGeVector3d(2, 2, 0)}},
        {"distances, typed and pointed",
         K::kDist,
         {L"drag 3", L"drag 500003,3000004", L"10"},
         {b + AcGeVector3d(3, 0, 0), b + AcGeVector3d(3, 4, 0)},
         {b + AcGeVector3d(3, 0, 0), b + AcGeVector3d(5, 0, 0)}},
        {"angles",
         K::kAngle,
         {L"drag 90", L"drag 500001,3000001", L"0"},
         {b + AcGeVector3d(0, 1, 0), b + AcGeVector3d(1, 1, 0)},
         {b + AcGeVector3d(0, 1, 0), b + AcGeVector3d(1, 1, 0).normal()}},
    };
    AcEdInputPointManager* manager = acDocManager->curDocument()->inputPointManager();
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        for (const wchar_t* step : row.steps)
            platform::Interaction::Instance().Push(step);
        ReachJig jig(row.kind);
        DragMonitor monitor;
        monitor.jig = &jig;
        manager->addPointMonitor(&monitor);
        EXPECT_EQ(jig.drag(), AcEdJig::kNormal) << row.what;
        manager->removePointMonitor(&monitor);
        ASSERT_EQ(monitor.points.size(), row.heard.size()) << row.what;
        for (std::size_t i = 0; i < row.heard.size(); ++i)
            EXPECT_TRUE(monitor.points[i].isEqualTo(row.heard[i])) << row.what << " " << i;
        for (std::size_t i = 0; i < row.drawn.size(); ++i)
            EXPECT_TRUE(monitor.ends[i].isEqualTo(row.drawn[i])) << row.what << ": drawn at " << i;
    }
}

// acedDragGen's samples reach the monitors too.
TEST_F(JigTest, DragGenSamplesReachTheMonitors) {
    eval(L"(command \"circle\" '(500000 3000000) 0.001)");
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"L", nullptr, nullptr, nullptr, ss), RTNORM);
    DragMonitor monitor;
    AcEdInputPointManager* manager = acDocManager->curDocument()->inputPointManager();
    manager->addPointMonitor(&monitor);
    answers({L"drag 500003,3000004", L"drag 500006,3000008", L""});
    ads_point p = {0, 0, 0};
    EXPECT_EQ(acedDragGen(ss, L"\nRange: ", 0, nullptr, p), RTNONE);
    manager->removePointMonitor(&monitor);
    acedSSFree(ss);
    EXPECT_EQ(monitor.points,
              (std::vector<AcGePoint3d>{AcGePoint3d(500003, 3000004, 0), AcGePoint3d(500006, 3000008, 0)}));
}

class GrDrawTest : public JigTest {};

TEST_F(GrDrawTest, VectorsExclusiveOrInkAndRedraw) {
    ads_point a = {0, 0, 0}, b = {10, 0, 0}, c = {10, 10, 0};
    EXPECT_EQ(acedGrDraw(a, b, 7, 0), RTNORM);
    EXPECT_EQ(acedGrDraw(b, c, -1, 0), RTNORM);
    EXPECT_EQ(ed::VisibleVectors().size(), 2u);
    // The same vector again in exclusive-or ink (either direction) erases it.
    EXPECT_EQ(acedGrDraw(c, b, -1, 0), RTNORM);
    ASSERT_EQ(ed::VisibleVectors().size(), 1u);
    EXPECT_EQ(ed::VisibleVectors()[0].color, 7);
    EXPECT_EQ(ed::TransientLog().size(), 3u);
    // A regeneration of the drawing clears temporary vectors.
    EXPECT_EQ(acedRedraw(nullptr, 1), RTNORM);
    EXPECT_TRUE(ed::VisibleVectors().empty());

    // A vector list with colours and a matrix that moves it by (5,0).
    ads_matrix m = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    resbuf* list =
        acutBuildList(RTSHORT, 1, RTPOINT, a, RTPOINT, b, RTSHORT, -3, RT3DPOINT, b, RT3DPOINT, c, 0);
    EXPECT_EQ(acedGrVecs(list, m), RTNORM);
    acutRelRb(list);
    auto v = ed::VisibleVectors();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].from[0], 5);
    EXPECT_EQ(v[0].color, 1);
    EXPECT_FALSE(v[0].highlight);
    EXPECT_EQ(v[1].color, 3);
    EXPECT_TRUE(v[1].highlight);
    resbuf* odd = acutBuildList(RTSHORT, 1, RTPOINT, a, 0);
    EXPECT_EQ(acedGrVecs(odd, nullptr), RTERROR);
    acutRelRb(odd);
    EXPECT_EQ(ed::VisibleVectors().size(), 2u);
}

TEST_F(GrDrawTest, HighlightModes) {
    eval(L"(command \"line\" '(0 0) '(10 0) \"\")");
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    struct Row {
        int mode;
        int status;
        bool highlighted, hidden;
    };
    const Row rows[] = {
        {3, RTNORM, true, false}, {4, RTNORM, false, false}, {3, RTNORM, true, false},
        {2, RTNORM, false, true}, {1, RTNORM, false, false}, {5, RTERROR, false, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(acedRedraw(e, r.mode), r.status) << r.mode;
        EXPECT_EQ(ed::IsHighlighted(e), r.highlighted) << r.mode;
        EXPECT_EQ(ed::IsHidden(e), r.hidden) << r.mode;
    }
    // Highlighting is the entity's state: a redraw of the drawing keeps it.
    acedRedraw(e, 3);
    acedRedraw(nullptr, 0);
    EXPECT_TRUE(ed::IsHighlighted(e));
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, e), Acad::eOk);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ent->isHighlighted());
    ent->close();
    acedRedraw(e, 4);
    ads_name bogus = {0x7fff0000, 0x1234};
    EXPECT_EQ(acedRedraw(bogus, 3), RTERROR);
}

} // namespace

namespace {

// acedGrRead reads the same script as the jigs: cursor movements, picks and
// keys, one event a call.
TEST_F(JigTest, GrReadEvents) {
    struct Event {
        int status, type;
        double x; // of a point, or the key code
    };
    struct Row {
        const char* what;
        int track;
        std::vector<const wchar_t*> steps;
        std::vector<Event> events;
    };
    const Row rows[] = {
        {"movements reported when tracking",
         1,
         {L"drag 1,2", L"drag 3,4", L"point 5,6"},
         {{RTNORM, 5, 1}, {RTNORM, 5, 3}, {RTNORM, 3, 5}}},
        {"movements passed over without tracking", 0, {L"drag 1,2", L"drag 3,4", L"7,8"}, {{RTNORM, 3, 7}}},
        {"a key after a movement", 1, {L"drag 1,2", L"key 13"}, {{RTNORM, 5, 1}, {RTNORM, 2, 13}}},
        {"Esc while tracking", 1, {L"drag 1,2", L"<esc>"}, {{RTNORM, 5, 1}, {RTCAN, 0, 0}}},
        {"a movement that is no point", 1, {L"drag here"}, {{RTERROR, 0, 0}}},
        {"script runs dry", 1, {L"drag 1,2"}, {{RTNORM, 5, 1}, {RTCAN, 0, 0}}},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        for (auto* s : r.steps)
            platform::Interaction::Instance().Push(s);
        for (size_t i = 0; i < r.events.size(); ++i) {
            const Event& want = r.events[i];
            int type = 0;
            resbuf ev{};
            int rc = acedGrRead(r.track, &type, &ev);
            EXPECT_EQ(rc, want.status) << r.what << " event " << i;
            if (rc != RTNORM) continue;
            EXPECT_EQ(type, want.type) << r.what << " event " << i;
            if (type == 2)
                EXPECT_EQ(ev.resval.rint, static_cast<int>(want.x)) << r.what << " event " << i;
            else
                EXPECT_DOUBLE_EQ(ev.resval.rpoint[0], want.x) << r.what << " event " << i;
        }
    }
}

} // namespace

namespace {

TEST_F(GrDrawTest, UpdateDisplayIsRecordedAndKeepsTheVectors) {
    ads_point a = {0, 0, 0}, b = {10, 0, 0};
    acedGrDraw(a, b, 7, 0);
    acedUpdateDisplay();
    ASSERT_EQ(ed::TransientLog().size(), 2u);
    EXPECT_EQ(ed::TransientLog().back().kind, ed::TransientRecord::kUpdate);
    EXPECT_EQ(ed::VisibleVectors().size(), 1u);
}

} // namespace
