// What the S/C curve tests share: an S at survey coordinates (the first
// traverse line runs east to JD1, the common tangent leaves JD1 at 40° for
// 300 to JD2, the second traverse line runs east from JD2) and the curves
// at its two corners built from given values.
#pragma once

#include "routeplan/curves/solvers.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "dbframe/messages.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace traversctest {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
using ge::kPi;
constexpr double kDeg = kPi / 180;
constexpr double kTurn = 40 * kDeg;
constexpr double kIpDistance = 300;

inline AcGePoint3d At(double east, double north) {
    return AcGePoint3d(kEast + east, kNorth + north, 0);
}

inline AcGePoint3d Jd1() {
    return At(300, 0);
}
inline AcGePoint3d Jd2() {
    return ge::polar(Jd1(), 40 * kDeg, kIpDistance);
}

// A curve record of kind 1 at the corner of the traverse far1–ip–far2.
inline HhQx::CQxData Corner(const AcGePoint3d& far1, const AcGePoint3d& ip, const AcGePoint3d& far2) {
    HhQx::CQxData c;
    c.nQxType = 1;
    for (const AcGePoint3d& p : {far1, ip, ip, far2})
        c.m_traversePts.append(p);
    EXPECT_TRUE(c.CalcJd());
    return c;
}
// The corner of segment 1 (left turn at JD1) and of segment 2 (right turn
// at JD2).
inline HhQx::CQxData Corner1() {
    return Corner(At(0, 0), Jd1(), Jd2());
}
inline HhQx::CQxData Corner2() {
    return Corner(Jd1(), Jd2(), ge::polar(Jd2(), 0, 300));
}

// Spirals Ls1 and Ls2 (0: none) about an arc of radius R; start point set
// from the entry tangent.
inline void Build(HhQx::CQxData& c, double R, double Ls1, double Ls2) {
    c.m_qxdyArr.RemoveAll();
    double beta = 0;
    if (Ls1 > 0) {
        HhQx::CQxdy s;
        s.SetValue(1, 2, HhQx::kInfiniteRadius, R, Ls1, HhQx::Length);
        beta += Ls1 / (2 * R);
        c.m_qxdyArr.Add(s);
    }
    if (Ls2 > 0) beta += Ls2 / (2 * R);
    const double arc = R * (c.dTurnAng1 - beta);
    if (arc > 1e-6) { // spirals that fill the turn leave no arc
        HhQx::CQxdy a;
        a.SetValue(0, 1, R, R, arc, HhQx::Length);
        a.R2 = R;
        c.m_qxdyArr.Add(a);
    }
    if (Ls2 > 0) {
        HhQx::CQxdy s;
        s.SetValue(0, 2, R, HhQx::kInfiniteRadius, Ls2, HhQx::Length);
        c.m_qxdyArr.Add(s);
    }
    const INT_PTR n = c.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        c.m_qxdyArr[i].nIndex = static_cast<int>(i + 1);
    c.m_qxdyArr[n - 1].nIndex = n == 1 ? -1 : -2;
    double T1 = 0, T2 = 0;
    EXPECT_TRUE(c.CalcCurveT(T1, T2));
    c.m_spt = c.m_jd - AcGeVector3d(std::cos(c.dAng0), std::sin(c.dAng0), 0) * T1;
    c.CalcEndPt();
}

// A symmetric curve with spirals Ls whose tangents are T.
inline HhQx::CQxData Symmetric(HhQx::CQxData c, double T, double Ls) {
    double R = 300;
    EXPECT_GT(SolveSymCurveByT(T, c.dTurnAng1, 0, R, Ls, 1e30), 0);
    Build(c, R, Ls, Ls);
    return c;
}

inline double Radius(const HhQx::CQxData& c) {
    for (INT_PTR i = 0; i < c.m_qxdyArr.GetSize(); ++i)
        if (c.m_qxdyArr[i].nType == 1) return c.m_qxdyArr[i].R1;
    return c.m_qxdyArr.GetSize() > 0 ? c.m_qxdyArr[0].R2 : 0;
}

inline void Tangents(HhQx::CQxData c, double& T1, double& T2) {
    EXPECT_TRUE(c.CalcCurveT(T1, T2));
}

// A drawing with the centre-line layers, lines at survey coordinates and
// picks scripted by handle and point.
class SCDrawingTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        AddLayer(L"AXIS");
        AddLayer(L"pp-com");
    }
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new AcDbLine(a, b);
        line->setLayer(L"AXIS");
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        if (space == nullptr) {
            delete line;
            return id;
        }
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        if (!layers->has(name)) {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
        }
        layers->close();
    }
    // The road information of a road segment (grade 1, speed 40).
    static void RoadInfo(AcDbObjectId id) {
        OxData data(id);
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1000, L"一路"));
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1040, 40.0));
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1070, 1));
    }
    // A scripted pick of the entity at the point.
    static std::wstring Pick(AcDbObjectId id, const AcGePoint3d& at) {
        wchar_t point[96];
        swprintf(point, 96, L"@%.6f,%.6f", at.x, at.y);
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + point + L"\n";
    }
    // The entities of the drawing: lines, and curves on "AXIS" that are shown.
    void Count(int& lines, int& curves) {
        lines = static_cast<int>(suitetest::EntitiesOf<AcDbLine>(Db()).size());
        curves = 0;
        suitetest::ForEachEntity<AcDbEntity>(
            Db(),
            [&](const AcDbEntity& e) {
                if (!AcDbLine::cast(&e) && e.visibility() == AcDb::kVisible) ++curves;
            },
            suitetest::EntityFilter().Layer(L"AXIS"));
    }
    static bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
        start = line->startPoint();
        end = line->endPoint();
        line->close();
        return true;
    }
    static bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-6) {
        return a.distanceTo(b) <= tol;
    }
};

} // namespace traversctest
