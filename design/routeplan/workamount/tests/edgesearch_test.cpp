// The edge search along a centre line: the road's widths, the band laid
// around the chain of centre-line pieces and the edge lines inside it.
#include "workfixture.h"

#include "routeplan/workamount/workamount.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace worktest;

// Tests of the width extraction, the band and the gathered edges. The helpers read the band
// polyline back from the drawing and reduce it to its extents, measured from kE and kN so that the
// expected figures stay small.
class EdgeSearchTest : public WorkTest {
protected:
    // The band's extent across a west-east road: the largest and the
    // smallest y of its points from the survey origin.
    static std::pair<double, double> Across(const AcGePoint3dArray& band) {
        // The first point replaces both start values. With no points they remain, and the huge
        // result fails the comparisons.
        double top = -1e300, bottom = 1e300;
        for (int i = 0; i < band.length(); ++i) {
            top = std::max(top, band[i].y - kN);
            bottom = std::min(bottom, band[i].y - kN);
        }
        // The lower extent is turned into a distance from the axis: a lowest y of -13 is returned
        // as 13.
        return {top, -bottom};
    }
    // The extent along the road keeps its signs, so a band that begins before the start of the
    // road has a negative low value.
    static std::pair<double, double> Along(const AcGePoint3dArray& band) {
        double low = 1e300, high = -1e300;
        for (int i = 0; i < band.length(); ++i) {
            low = std::min(low, band[i].x - kE);
            high = std::max(high, band[i].x - kE);
        }
        return {low, high};
    }
    // Copies the vertices and closes the polyline again, since an object left open for reading
    // can't be opened for writing, as erasing it later requires. A polyline that can't be opened
    // gives an empty array.
    AcGePoint3dArray Band(AcDbObjectId id) {
        AcGePoint3dArray points;
        AcDbPolyline* pl = nullptr;
        if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) return points;
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            points.append(p);
        }
        pl->close();
        return points;
    }
};

// Each side takes the wider of its two ends: 12 and 14 give 14. A side without an edge at the
// start does not count as 0. With 7.5 on the right alone the left comes out as 30, past the 12
// drawn at the end; with 9 on the left alone the right comes out as 9, past the 6.
TEST_F(EdgeSearchTest, WidthsComeFromTheOutermostEdgesAtBothEnds) {
    struct Row {
        const char* what;
        double startLeft, startRight; // 0: no edge on that side of the first piece
        double endLeft, endRight;
        double left, right;
    };
    const Row rows[] = {
        {"right only at the start", 0, 7.5, 12, 15, 30, 15},
        {"wider end wins", 12, 15, 14, 15, 14, 15},
        {"left only at the start", 9, 0, 8, 6, 9, 9},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // GoogleTest has already called SetUp for the first row and calls TearDown after the last,
        // so the calls by hand go between rows and the pairs stay balanced.
        if (!first) {
            // Each row on a drawing of its own.
            TearDown();
            SetUp();
        }
        first = false;
        // The pieces meet at x 100, stake 100. Their order in the chain makes a the start and b
        // the end.
        const AcDbObjectId a = Axis(P(0, 0), P(100, 0), 0, 100);
        const AcDbObjectId b = Axis(P(100, 0), P(200, 0), 100, 200);
        if (row.startLeft > 0) Line(P(0, row.startLeft), P(100, row.startLeft), L"ROAD");
        // The road runs west to east, so its right side has negative y.
        if (row.startRight > 0) Line(P(0, -row.startRight), P(100, -row.startRight), L"ROAD");
        Line(P(100, row.endLeft), P(200, row.endLeft), L"XROAD");
        Line(P(100, -row.endRight), P(200, -row.endRight), L"XROAD");
        CCalcPMWorkAmount calc;
        AcDbObjectIdArray chain;
        chain.append(a);
        chain.append(b);
        ASSERT_TRUE(calc.GetRoadMaxWidth(chain));
        EXPECT_NEAR(calc.m_dLeftWidth, row.left, 1e-6);
        EXPECT_NEAR(calc.m_dRightWidth, row.right, 1e-6);
    }
}

TEST_F(EdgeSearchTest, CentreLineWithoutEdgesFailsWithAMessage) {
    const AcDbObjectId a = Axis(P(0, 0), P(100, 0), 0, 100);
    // Reading the output also empties it, so what is read after Draw comes from Draw alone.
    Printed();
    CCalcPMWorkAmount calc;
    calc.SetCalcType(3);
    calc.SetCenterLine(a);
    // No width has been set and no edge is drawn, so the extraction has nothing to find and Draw
    // stops before it lays a band.
    EXPECT_FALSE(calc.Draw());
    const std::wstring said = Printed();
    EXPECT_NE(said.find(L"计算道路开始点宽度失败"), std::wstring::npos) << said;
    EXPECT_NE(said.find(L"提示：自动提取道路宽度失败，请重试或者手工指定道路宽度。"), std::wstring::npos);
    EXPECT_TRUE(calc.m_idBandLine.isNull()) << "nothing drawn";
}

// The band reaches 4 units past the width on each side. A typed 0 is a real width and gives 4,
// while -1 asks for extraction: the edges at 7.5 and 9 give 11.5 and 13. The sides are
// independent, so -1 and 10 give 11.5 and 14.
TEST_F(EdgeSearchTest, BandFollowsTypedAndExtractedWidthsPlusTheMargin) {
    const AcDbObjectId a = Axis(P(0, 0), P(100, 0), 0, 100);
    Line(P(0, 7.5), P(100, 7.5), L"ROAD");
    Line(P(0, -9), P(100, -9), L"ROAD");
    struct Row {
        const char* what;
        double left, right;
        double top, bottom;
    };
    for (const Row& row : {Row{"typed zeros", 0, 0, 4, 4}, Row{"extracted", -1, -1, 11.5, 13},
                           Row{"left extracted, right typed", -1, 10, 11.5, 14}}) {
        SCOPED_TRACE(row.what);
        CCalcPMWorkAmount calc;
        calc.SetCalcType(3);
        calc.SetCenterLine(a);
        calc.SetRoadWidth(row.left, row.right);
        ASSERT_TRUE(calc.SearchRoadEdges());
        const AcGePoint3dArray band = Band(calc.m_idBandLine);
        const auto [top, bottom] = Across(band);
        EXPECT_NEAR(top, row.top, 1e-6);
        EXPECT_NEAR(bottom, row.bottom, 1e-6);
        const auto [low, high] = Along(band);
        EXPECT_NEAR(low, -1, 1e-6) << "one unit before the start";
        EXPECT_NEAR(high, 101, 1e-6) << "one unit beyond the end";
        // The outline is closed by repeating its first point as the last.
        EXPECT_TRUE(band[0].isEqualTo(band[band.length() - 1]));
        // An extracted width is not written back over the -1, so a later search extracts again
        // instead of reusing an old figure.
        EXPECT_DOUBLE_EQ(calc.m_dLeftWidth, row.left) << "the member keeps what was set";

        // A second search lays the same band.
        const AcDbObjectId first = calc.m_idBandLine;
        // Takes the first band out of the drawing. The next search must then make a new object,
        // with another id but the same extents.
        calc.ClearHighlight();
        ASSERT_TRUE(calc.SearchRoadEdges());
        EXPECT_NE(calc.m_idBandLine, first);
        EXPECT_EQ(Across(Band(calc.m_idBandLine)), Across(band));
        // The rows share one drawing, so each clears its band before the next one searches.
        calc.ClearHighlight();
    }
}

// With 8 typed on each side the band reaches 12 from the axis. An edge counts if it lies wholly
// inside and on a known layer, and its layer decides the list it goes to.
TEST_F(EdgeSearchTest, OnlyEdgesWhollyInsideTheBandAreGatheredAlongConnectedPieces) {
    // Two unstaked pieces joined end to end.
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"AXIS");
    // This id is not handed over: the search is given the first piece and has to reach this one
    // through the shared point (100, 0).
    Line(P(100, 0), P(200, 50), L"AXIS");
    const AcDbObjectId inside = Line(P(10, 7.5), P(90, 7.5), L"ROAD");
    // Runs parallel to the sloping piece, whose y is 5 at x 110 and 45 at x 190. It is 7.5 above
    // it, about 6.7 measured square to it, and so inside the band.
    const AcDbObjectId along = Line(P(110, 5 + 7.5), P(190, 45 + 7.5), L"ROAD-1");
    const AcDbObjectId kerbRight = Line(P(10, -7.5), P(90, -7.5), L"XROAD");
    // Starts inside at y 2 but ends at y 40, far beyond 12, so it is left out although its layer
    // fits.
    Line(P(10, 2), P(10, 40), L"ROAD"); // crosses the band's border
    // Lies wholly inside the band and is left out for its layer.
    Line(P(10, 5), P(90, 5), L"OTHER");
    CCalcPMWorkAmount calc;
    calc.SetCalcType(3);
    calc.SetCenterLine(a);
    calc.SetRoadWidth(8, 8);
    // Taken before Draw, which has to put the view centre back when it is done.
    double viewBefore[3] = {0, 0, 0};
    KV::GetCADVar(L"VIEWCTR", viewBefore);
    // The commands it runs echo (another test may have left echo off).
    KV::SetCADVar(L"CMDECHO", 1);
    Printed();
    ASSERT_TRUE(calc.Draw());
    const std::wstring said = Printed();
    ASSERT_EQ(calc.m_arrRoadKerbIds.length(), 1);
    EXPECT_EQ(calc.m_arrRoadKerbIds[0], inside);
    ASSERT_EQ(calc.m_arrSepKerbIds.length(), 1);
    EXPECT_EQ(calc.m_arrSepKerbIds[0], along);
    ASSERT_EQ(calc.m_arrFlatKerbIds.length(), 1);
    EXPECT_EQ(calc.m_arrFlatKerbIds[0], kerbRight);
    // One name for each kind of edge found; the crossing line and the one on the other layer add
    // none.
    EXPECT_EQ(calc.m_arrItemName.GetSize(), 3);
    EXPECT_NE(said.find(L"正在准备，请稍候......"), std::wstring::npos);
    EXPECT_NE(said.find(L"10000"), std::wstring::npos) << said;
    double viewAfter[3] = {0, 0, 0};
    KV::GetCADVar(L"VIEWCTR", viewAfter);
    EXPECT_NEAR(viewAfter[0], viewBefore[0], 1e-6) << "the view comes back";
    EXPECT_NEAR(viewAfter[1], viewBefore[1], 1e-6);

    // The id is kept here because the erased state is asked for after the clearing.
    const AcDbObjectId band = calc.m_idBandLine;
    ASSERT_FALSE(band.isNull());
    calc.ClearHighlight();
    // Starts as false, so the true expected below has to come from the call.
    bool erased = false;
    EXPECT_TRUE(KV::IsErased(band, erased));
    EXPECT_TRUE(erased) << "the red band goes with the highlighting";
}

} // namespace
