// A cross of four roads at survey coordinates, with the control points its
// automatic design takes: the centre at 10, the entries at 9 and the kerb
// points at 8.9 and 8.8; attributes with a calculation line spacing of 10.
#pragma once

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"

#include "boundarytest.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crossjunction {

// Draws the boundary and two crossing ridge lines, lets the road analysis find the centre and the
// roads, then gives those points heights and inserts a control point block at each. The finished
// attributes are written to the boundary last, so the drawing and m_attribute agree when a test
// starts. A failed ASSERT in SetUp keeps the test body from running.
class CrossJunctionTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        KV::CreateLayer(L"PP-DL-JCKKZD", L"Continuous", 7, false);
        KV::CreateLayer(L"RROAD", L"Continuous", 7, false);
        m_boundary = Pline({{50, -10}, {50, 10}, {25, 15}, {15, 25}, {10, 50}, {-10, 50}, {-15, 25}, {-25, 15},
                            {-50, 10}, {-50, -10}, {-25, -15}, {-15, -25}, {-10, -50}, {10, -50}, {15, -25}, {25, -15}},
                           true, L"PP-DL-JCKBJ");
        // Each ridge line ends in the middle of two opposite mouths, such as (-50, 0) and (50, 0);
        // these ends become the road entries.
        m_ridges.append(Line(-50, 0, 50, 0, L"RROAD"));
        m_ridges.append(Line(0, -50, 0, 50, L"RROAD"));
        junctionwork::CCrosswayCheck analysis(&m_attribute, m_boundary, m_ridges);
        ASSERT_TRUE(analysis.AnalyseRoads());
        // Heights can only be set now, because the analysis creates the roads.
        m_attribute.m_ptCentre.z = 10;
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(m_attribute.m_ptCentre));
        for (int i = 0; i < m_attribute.RoadCount(); ++i) {
            junctionwork::CCrosswayRoad& road = *m_attribute.Road(i);
            road.m_ptEntry.z = 9;
            road.m_ptLeft[0].z = road.m_ptRight[0].z = 8.9;
            road.m_ptLeft[1].z = road.m_ptRight[1].z = 8.8;
            // Five points for each road, with the centre, make 21 blocks for four roads.
            for (const AcGePoint3d& p : {road.m_ptEntry, road.m_ptLeft[0], road.m_ptRight[0], road.m_ptLeft[1], road.m_ptRight[1]})
                ASSERT_TRUE(junctionwork::InsertControlPointBlock(p));
        }
        m_attribute.m_dCalcLineSpacing = 10;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
        // Stores the heights and spacing set above; later changes to m_attribute do not reach the
        // boundary unless written again.
        ASSERT_TRUE(m_attribute.WriteXdata(e));
        e->close();
    }
    AcDbObjectId m_boundary;
    AcDbObjectIdArray m_ridges;
    junctionwork::CCrosswayAttribute m_attribute;
};

} // namespace crossjunction
