// The plan queries in the host: each LISP function on small curves of a
// drawing, called as LISP calls them, with the wrong arguments and the host
// errors that only reach the debugger output.
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "win/debugout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kX = 500000.0, kY = 3000000.0;

// What a call answered: nil, or its numbers in order (a real, or the
// coordinates of its points).
struct Answer {
    bool nil = true;
    std::vector<double> numbers;
};

class PlanQueryTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"polyquery"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        platform::ClearDebugOutputLog();
    }

    // Adds the entity to model space; its entity name.
    std::array<std::int32_t, 2> Add(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        ads_name name;
        EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        m_ids.push_back(id);
        return {name[0], name[1]};
    }
    // A rising curve: 50 long in plan, 50.99 in space, as a 3-D polyline
    // (the host projects it through copies of its vertices) and as a line.
    std::array<std::int32_t, 2> Rising() {
        AcGePoint3dArray vertices;
        vertices.append(AcGePoint3d(0, 0, 0));
        vertices.append(AcGePoint3d(30, 40, 10));
        return Add(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    }
    std::array<std::int32_t, 2> RisingLine() {
        return Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 10)));
    }

    // (fn entity [more]) through acedInvoke; the arguments after the entity
    // are appended as given (owned by the call).
    Answer Call(const wchar_t* fn, const std::array<std::int32_t, 2>& entity, resbuf* more = nullptr) {
        const ads_name name = {entity[0], entity[1]};
        resbuf* args = acutBuildList(RTSTR, fn, RTENAME, name, 0);
        args->rbnext->rbnext = more;
        resbuf* result = nullptr;
        const int rc = acedInvoke(args, &result);
        acutRelRb(args);
        Answer answer;
        EXPECT_EQ(rc, RTNORM) << platform::WideToUtf8(fn);
        for (const resbuf* rb = result; rb; rb = rb->rbnext) {
            switch (rb->restype) {
            case RTREAL: answer.numbers.push_back(rb->resval.rreal); break;
            case RTPOINT:
            case RT3DPOINT:
                for (int i = 0; i < (rb->restype == RTPOINT ? 2 : 3); ++i)
                    answer.numbers.push_back(rb->resval.rpoint[i]);
                break;
            default: break;
            }
        }
        answer.nil = answer.numbers.empty();
        acutRelRb(result);
        return answer;
    }
    // Every curve the tests added opens for write: none was left open.
    void ExpectAllClosed() {
        for (const AcDbObjectId& id : m_ids) {
            AcDbEntity* entity = nullptr;
            EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
            if (entity) entity->close();
        }
    }
    static bool Traced(const std::wstring& text) {
        for (const std::wstring& line : platform::DebugOutputLog())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }

    std::vector<AcDbObjectId> m_ids;
};

resbuf* Point2(double x, double y) {
    const ads_point p = {x, y, 0};
    return acutBuildList(RTPOINT, p, 0);
}
resbuf* Point3(double x, double y, double z) {
    const ads_point p = {x, y, z};
    return acutBuildList(RT3DPOINT, p, 0);
}
resbuf* Real(double value) {
    return acutBuildList(RTREAL, value, 0);
}
resbuf* Short(int value) {
    return acutBuildList(RTSHORT, value, 0);
}

TEST_F(PlanQueryTest, QueriesOnARisingCurve) {
    for (const bool polyline : {true, false}) {
        SCOPED_TRACE(polyline ? "3-D polyline" : "line");
        const auto poly = polyline ? Rising() : RisingLine();
        struct Case {
            const wchar_t* fn;
            resbuf* more;
            std::optional<std::vector<double>> expected; // nullopt: nil
        } cases[] = {
            {L"kv_qxpmcd", nullptr, std::vector<double>{50.0}},
            {L"kv_qxpmdjl", Point2(30, 40), std::vector<double>{50.0}},
            {L"kv_qxpmdjl", Point3(30, 40, 5), std::vector<double>{50.0}},
            {L"kv_qxpmdjl", Point2(60, 80), std::nullopt},
            {L"kv_qxpmjld", Short(25), std::vector<double>{15, 20, 5}},
            {L"kv_qxpmjld", Real(25.0), std::vector<double>{15, 20, 5}},
            {L"kv_qxpmzjd", Point3(15, 20, 99), std::vector<double>{15, 20, 0}},
            {L"kv_qxdd", nullptr, std::vector<double>{0, 0, 0, 30, 40, 10}},
        };
        for (Case& c : cases) {
            const Answer answer = Call(c.fn, poly, c.more);
            SCOPED_TRACE(platform::WideToUtf8(c.fn));
            if (!c.expected) {
                EXPECT_TRUE(answer.nil);
                continue;
            }
            EXPECT_EQ(answer.numbers.size(), c.expected->size());
            if (answer.numbers.size() != c.expected->size()) continue;
            for (size_t i = 0; i < answer.numbers.size(); ++i)
                EXPECT_NEAR(answer.numbers[i], (*c.expected)[i], 1e-9) << i;
        }
    }
    ExpectAllClosed();
}

TEST_F(PlanQueryTest, AVeryShortCurveGivesItsOwnLength) {
    const auto line = Add(new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 0.0003, kY, 0.0004)));
    const Answer answer = Call(L"kv_qxpmcd", line);
    ASSERT_EQ(answer.numbers.size(), 1u);
    EXPECT_NEAR(answer.numbers[0], 0.0005, 1e-9); // not its plan length 0.0003
}

TEST_F(PlanQueryTest, CrossingsInPlanNearSurveyCoordinates) {
    const auto first = Add(new AcDbLine(AcGePoint3d(kX - 10, kY - 10, 0), AcGePoint3d(kX + 10, kY + 10, 5)));
    const auto second = Add(new AcDbLine(AcGePoint3d(kX - 10, kY + 10, 3), AcGePoint3d(kX + 10, kY - 10, 0)));
    const ads_name secondName = {second[0], second[1]};
    Answer answer = Call(L"kv_qxpmjd", first, acutBuildList(RTENAME, secondName, 0));
    ASSERT_EQ(answer.numbers.size(), 3u);
    EXPECT_NEAR(answer.numbers[0], kX, 0.001);
    EXPECT_NEAR(answer.numbers[1], kY, 0.001);

    // Apart in plan: nil.
    const auto apart = Add(new AcDbLine(AcGePoint3d(kX + 50, kY, 0), AcGePoint3d(kX + 60, kY + 5, 0)));
    const ads_name apartName = {apart[0], apart[1]};
    EXPECT_TRUE(Call(L"kv_qxpmjd", first, acutBuildList(RTENAME, apartName, 0)).nil);
    ExpectAllClosed();
}

TEST_F(PlanQueryTest, WrongArgumentsGiveNilAndTheirDebugLines) {
    const auto poly = Rising();
    struct Case {
        const wchar_t* fn;
        resbuf* more;
        const wchar_t* traced; // null: nothing traced
    } cases[] = {
        {L"kv_qxpmdjl", Real(3.0), L"KV:函数KV_QXPMDJL参数传递错误!"},
        {L"kv_qxpmdjl", nullptr, L"KV:函数KV_QXPMDJL参数传递错误!"},
        {L"kv_qxpmzjd", acutBuildList(RTSTR, L"here", 0), L"KV:函数KV_QXPMZJD参数传递错误!"},
        {L"kv_qxpmjld", acutBuildList(RTSTR, L"25", 0), nullptr},
        {L"kv_qxpmjd", Real(1.0), nullptr},
    };
    for (Case& c : cases) {
        platform::ClearDebugOutputLog();
        SCOPED_TRACE(platform::WideToUtf8(c.fn));
        EXPECT_TRUE(Call(c.fn, poly, c.more).nil);
        if (c.traced) EXPECT_TRUE(Traced(c.traced));
        else EXPECT_TRUE(platform::DebugOutputLog().empty());
    }
    EXPECT_EQ(Printed(), L""); // nothing reaches the command line
}

TEST_F(PlanQueryTest, HostErrorsGoToTheDebugOutputOnly) {
    // A point beyond the polyline's length: the host refuses it.
    const auto poly = Rising();
    EXPECT_TRUE(Call(L"kv_qxpmjld", poly, Real(80.0)).nil);
    EXPECT_TRUE(Traced(L"KV:Acad ErrorStatus:"));
    // An erased entity does not open.
    const auto line = Add(new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 1, kY, 0)));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, m_ids.back(), AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();
    m_ids.pop_back();
    platform::ClearDebugOutputLog();
    EXPECT_TRUE(Call(L"kv_qxdd", line).nil);
    EXPECT_TRUE(Traced(L"KV:Acad ErrorStatus:"));
    EXPECT_EQ(Printed(), L"");
    ExpectAllClosed();
}

// A plan curve given by its closed form, measured by the test itself: the
// plan length from `lo` by Simpson's rule on the plan speed, and the
// parameter of the point nearest in plan by dense sampling refined by a
// golden-section search.
struct ClosedForm {
    std::function<AcGePoint3d(double)> at;
    std::function<AcGeVector3d(double)> tangent;
    double lo, hi;

    double PlanSpeed(double t) const { return std::hypot(tangent(t).x, tangent(t).y); }
    double PlanLength(double to) const {
        const int n = 20000;
        const double h = (to - lo) / n;
        double sum = 0;
        for (int i = 0; i <= n; ++i) sum += (i == 0 || i == n ? 1 : i % 2 ? 4 : 2) * PlanSpeed(lo + i * h);
        return sum * h / 3;
    }
    // The parameter at that plan length from the start.
    double AtPlanLength(double length) const {
        double a = lo, b = hi;
        for (int i = 0; i < 60; ++i) (PlanLength((a + b) / 2) < length ? a : b) = (a + b) / 2;
        return (a + b) / 2;
    }
    // The best of a dense sampling, then the root of the plan distance's
    // derivative beside it by bisection (or the end the sampling found).
    double NearestInPlan(const AcGePoint3d& g) const {
        auto d = [&](double t) { return std::hypot(at(t).x - g.x, at(t).y - g.y); };
        auto slope = [&](double t) {
            const AcGeVector3d w = at(t) - g, v = tangent(t);
            return w.x * v.x + w.y * v.y;
        };
        const int samples = 20000;
        double best = lo;
        for (int i = 0; i <= samples; ++i)
            if (d(lo + (hi - lo) * i / samples) < d(best)) best = lo + (hi - lo) * i / samples;
        double a = std::max(lo, best - (hi - lo) / samples), b = std::min(hi, best + (hi - lo) / samples);
        if (!(slope(a) < 0 && slope(b) > 0)) return best;
        for (int i = 0; i < 100; ++i) (slope((a + b) / 2) < 0 ? a : b) = (a + b) / 2;
        return (a + b) / 2;
    }
};

// An elliptical arc at an elevation and a 3-D spline at survey coordinates
// answer the point at a plan distance (on the curve, at its elevation) and
// the nearest point in plan (at z = 0) where their closed forms put them.
TEST_F(PlanQueryTest, EllipsesAndSplinesAnswerAtSurveyCoordinates) {
    // The ellipse: a = |(24, 18)| = 30, b = 15, from 0.4 to 5.0 rad, at z = 7.
    const AcGePoint3d c(kX + 40, kY + 25, 7);
    const AcGeVector3d u(0.8, 0.6, 0), v(-0.6, 0.8, 0);
    const ClosedForm ellipse{[&](double t) { return c + u * (30 * std::cos(t)) + v * (15 * std::sin(t)); },
                             [&](double t) { return u * (-30 * std::sin(t)) + v * (15 * std::cos(t)); }, 0.4, 5.0};
    const auto arc = Add(new AcDbEllipse(c, AcGeVector3d::kZAxis, AcGeVector3d(24, 18, 0), 0.5, 0.4, 5.0));
    // The spline: a cubic Bézier rising and falling, clamped.
    const AcGePoint3d bp[4] = {{kX, kY, 10}, {kX + 30, kY + 40, 14}, {kX + 70, kY - 20, 8}, {kX + 100, kY + 20, 12}};
    const ClosedForm bezier{[&](double t) {
                                const double s = 1 - t, w[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
                                AcGeVector3d sum;
                                for (int i = 0; i < 4; ++i) sum += bp[i].asVector() * w[i];
                                return AcGePoint3d::kOrigin + sum;
                            },
                            [&](double t) {
                                const double s = 1 - t;
                                return (bp[1] - bp[0]) * (3 * s * s) + (bp[2] - bp[1]) * (6 * t * s) +
                                       (bp[3] - bp[2]) * (3 * t * t);
                            },
                            0, 1};
    AcGePoint3dArray ctrl;
    for (const AcGePoint3d& q : bp) ctrl.append(q);
    AcGeDoubleArray knots;
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
    const auto spline = Add(new AcDbSpline(3, false, false, false, ctrl, knots, AcGeDoubleArray(), 0.0, 0.0));

    struct Case {
        const char* name;
        std::array<std::int32_t, 2> entity;
        const ClosedForm* form;
        double distance;   // kv_qxpmjld, when >= 0
        AcGePoint3d given; // kv_qxpmzjd otherwise
    } cases[] = {
        {"ellipse, 37.5 along", arc, &ellipse, 37.5, {}},
        {"ellipse, 101.25 along", arc, &ellipse, 101.25, {}},
        {"ellipse, nearest outside", arc, &ellipse, -1, {kX + 75, kY + 20, 3}},
        {"ellipse, nearest inside", arc, &ellipse, -1, {kX + 37, kY + 30, -90}},
        {"spline, 60 along", spline, &bezier, 60, {}},
        {"spline, nearest above", spline, &bezier, -1, {kX + 50, kY + 30, 400}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool along = k.distance >= 0;
        const Answer answer = along ? Call(L"kv_qxpmjld", k.entity, Real(k.distance))
                                    : Call(L"kv_qxpmzjd", k.entity, Point3(k.given.x, k.given.y, k.given.z));
        ASSERT_EQ(answer.numbers.size(), 3u);
        AcGePoint3d want = k.form->at(along ? k.form->AtPlanLength(k.distance) : k.form->NearestInPlan(k.given));
        if (!along) want.z = 0;
        EXPECT_NEAR(answer.numbers[0], want.x, 1e-6);
        EXPECT_NEAR(answer.numbers[1], want.y, 1e-6);
        EXPECT_NEAR(answer.numbers[2], want.z, 1e-6);
    }
    EXPECT_TRUE(platform::DebugOutputLog().empty());
    ExpectAllClosed();
}

} // namespace
