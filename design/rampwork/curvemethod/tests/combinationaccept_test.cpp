// Accepting a circle–circle–circle combination on circles drawn by the test:
// both curves on "AXIS" under new curve numbers, the working circles trimmed
// to the curves that touch them (the middle one to both), the picked
// circles erased; with the switches off the working circles stay whole.
#include "rampwork/curvemethod/combinationaccept.h"
#include "rampwork/curvemethod/combinationsolve.h"

#include "roadtest/projecttest.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using rampwork::curvemethod::CombinationElements;

AcGePoint3d Near(double x, double y) {
    return AcGePoint3d(500000.0 + x, 3000000.0 + y, 0);
}

class AcceptTest : public roadtest::ProjectTest {
protected:
    AcDbObjectId CircleAt(const AcGePoint3d& centre, double radius) {
        auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(circle, id), Acad::eOk);
        circle->close();
        return id;
    }
    // Three circles apart, R 100, 300 apart; picked ones and working copies,
    // and the two S-type curves between them.
    void Combination() {
        const AcGePoint3d centres[3] = {Near(0, 0), Near(300, 0), Near(600, 0)};
        for (int i = 0; i < 3; ++i) {
            elements.picked[i] = CircleAt(centres[i], 100);
            elements.working[i] = CircleAt(centres[i], 100);
        }
        CString error;
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(centres[0], centres[1], 100, 100, 0, 1, 0, 0, 0, 1,
                                                                  first, error))
            << platform::WideToUtf8(error.GetString());
        // The S turns back: the second curve leaves circle 2 turning as the
        // first one reached it.
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(centres[1], centres[2], 100, 100, 0, 1, 0, 0, 0, -1,
                                                                  second, error))
            << platform::WideToUtf8(error.GetString());
        first.Draw(L"AXIS", true); // the pieces as the dialog drew them
        second.Draw(L"AXIS", true);
        oldPieces.clear();
        for (const HhQx::CQxData* curve : {&first, &second})
            for (INT_PTR i = 0; i < curve->m_qxdyArr.GetSize(); ++i)
                oldPieces.push_back(curve->m_qxdyArr[i].entId);
    }
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    // Whether the arc has an end at the point.
    static bool ArcEndsAt(AcDbObjectId id, const AcGePoint3d& point) {
        AcDbArc* arc = nullptr;
        if (acdbOpenObject(arc, id, AcDb::kForRead) != Acad::eOk) return false;
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        arc->close();
        return s.distanceTo(point) <= 1e-6 || e.distanceTo(point) <= 1e-6;
    }
    static bool IsCircle(AcDbObjectId id) {
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) return false;
        circle->close();
        return true;
    }

    CombinationElements elements;
    HhQx::CQxData first, second;
    std::vector<AcDbObjectId> oldPieces;
};

TEST_F(AcceptTest, TheCurvesAreTaggedAndEachWorkingCircleEndsAtTheCurvesThatTouchIt) {
    Combination();
    const CombinationElements before = elements;
    ASSERT_TRUE(rampwork::curvemethod::AcceptCombination(first, second, elements, false, false));
    for (const AcDbObjectId& id : oldPieces)
        EXPECT_TRUE(id.isErased()) << "the dialog's pieces drawn again";
    std::set<std::wstring> apps;
    for (const HhQx::CQxData* curve : {&first, &second}) {
        const std::wstring app = CurveApp(curve->m_qxdyArr[0].entId);
        EXPECT_FALSE(app.empty());
        apps.insert(app);
        for (INT_PTR i = 0; i < curve->m_qxdyArr.GetSize(); ++i) {
            AcDbEntity* piece = nullptr;
            ASSERT_EQ(acdbOpenObject(piece, curve->m_qxdyArr[i].entId, AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(std::wstring(piece->layer().kwszPtr()), L"AXIS");
            piece->close();
            EXPECT_EQ(CurveApp(curve->m_qxdyArr[i].entId), app) << "one number a curve";
        }
    }
    EXPECT_EQ(apps.size(), 2u) << "a new number for each curve";
    // Circle 1 at the first curve's start, circle 2 from its end to the
    // second curve's start, circle 3 at the second curve's end.
    EXPECT_TRUE(ArcEndsAt(elements.working[0], first.m_spt));
    EXPECT_TRUE(ArcEndsAt(elements.working[1], first.m_ept));
    EXPECT_TRUE(ArcEndsAt(elements.working[1], second.m_spt));
    EXPECT_TRUE(ArcEndsAt(elements.working[2], second.m_ept));
    for (const AcDbObjectId& picked : before.picked)
        EXPECT_TRUE(picked.isErased());
}

TEST_F(AcceptTest, WithTheSwitchesOffTheWorkingCirclesStayWhole) {
    Combination();
    for (bool& trim : elements.trim)
        trim = false;
    const CombinationElements before = elements;
    ASSERT_TRUE(rampwork::curvemethod::AcceptCombination(first, second, elements, false, true));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(elements.working[i], before.working[i]);
        EXPECT_TRUE(IsCircle(elements.working[i])) << i;
        EXPECT_TRUE(before.picked[i].isErased());
    }
}

} // namespace
