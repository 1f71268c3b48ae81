// Curves in the drawing: drawn, tagged, saved and read back from any piece;
// the curve numbers, the drawing options, the single-entity reads and the
// stake ranges.
#include "drawingtest.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/model/stakemodel.h"

#include "drafting/entcreate.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

using namespace curvetest;
using framecurves::P;

// Bounds distances between points as well as differences of radii and lengths, so one figure
// covers everything that has been through the drawing, the DXF and back.
constexpr double kCurveDrawingTol = 1e-6;

// The distance is taken in three dimensions, so a stray elevation fails the comparison just as a
// shift in plan does.
bool CurveDrawingSame(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < kCurveDrawingTol;
}

// Two infinite radii count as equal whatever numbers stand for them. Otherwise the plain
// difference decides, so an infinite radius never matches a finite one.
bool SameRadius(double a, double b) {
    return (HhQx::IsInfinite(a) && HhQx::IsInfinite(b)) || std::fabs(a - b) < kCurveDrawingTol;
}

// One curve of each kind between straights, in IP file rows.
struct CurveDrawingKindRow {
    // Also the first number of each text row below, and the nQxType the reader must report for the
    // curve.
    int kind;
    // Usually one row; kinds 7 and 8 need two, the second starting at the point where the first
    // one ends.
    std::vector<std::wstring> rows;
    // The road's end, handed to Alignment together with the offset. It fixes the direction of the
    // straight that follows the curve.
    double endX, endY;
    bool laidOut = true; // false: the row gives the curve's end points and they need not fit its elements
};

// Builds one case for each kind from 1 to 14 at the given offset. Kinds that share a layout of
// points share the prefixes ip, ips and given, so a change to one of these strings changes several
// cases at once.
std::vector<CurveDrawingKindRow> CurveDrawingEveryKind(const Offset& o) {
    const std::wstring ip = L" " + YX(o, 500, 0) + L" ";
    const std::wstring ips = L" " + YX(o, 400, 0) + L" " + YX(o, 573.2, 100) + L" ";
    const std::wstring given = L" " + YX(o, 400, 0) + L" " + YX(o, 470, 10) + L" ";
    CString convex;
    // Kind 2 joins two spirals without an arc, so they must use up the whole turn. With A =
    // 300·√(π/4) ≈ 265.868 and R = 300 each spiral turns A²/(2R²) = π/8; together they turn 45°,
    // which is the direction from the IP (500, 0) to the end (1000, 500).
    convex.Format(L"100000000 %.6f 300 %.6f 100000000", 300 * std::sqrt(kPi / 4), 300 * std::sqrt(kPi / 4));
    std::wstring turnBackIp = YX(o, 200, 50);
    // Puts an extra 0 item at the first space of the point's text, that is between its two
    // numbers. The text must contain a space, or insert throws.
    turnBackIp.insert(turnBackIp.find(L' '), L" 0");
    return {
        {1, {L"1" + ip + L"100000000 150 300 150 100000000"}, 1200, 900},
        {2, {L"2" + ip + convex.GetString()}, 1000, 500},
        {3, {L"3" + ips + L"100000000 150 400 0 500 150 100000000"}, 1200, 900},
        {4, {L"4" + ips + L"100000000 0 400 0 500 0 100000000"}, 1200, 900},
        {5, {L"5" + ips + L"100000000 150 400 200 500 150 100000000"}, 1200, 900},
        {6, {L"6" + given + L"150 100000000 300 -1"}, 1200, 900, false},
        {7,
         {L"7" + given + L"150 100000000 300 -1",
          L"7 " + YX(o, 470, 10) + L" " + YX(o, 540, 30) + L" 150 300 100000000 -1"},
         1200,
         900,
         false},
        {8,
         {L"8" + given + L"150 100000000 300 -1",
          L"8 " + YX(o, 470, 10) + L" " + YX(o, 540, 30) + L" 150 300 100000000 -1"},
         1200,
         900,
         false},
        {9, {L"9" + given + L"150 600 300 -1"}, 1200, 900, false},
        {10, {L"10" + ip + L"100000000 150 300"}, 1200, 900},
        {11, {L"11" + ips + L"100000000 200 400 250 100000000"}, 1200, 900},
        {12, {L"12 " + YX(o, 100, 0) + L" " + YX(o, 100, 100) + L" 60 0 " + turnBackIp}, 0, 100, false},
        {13, {L"13" + ip + L"100000000 150 300 100 400 150 100000000 50"}, 1000, 500},
        {14,
         {L"14 " + YX(o, 300, 0) + L" " + YX(o, 300, 200) + L" 100000000 60 100 40 120 60 100000000 0"},
         0,
         250,
         false},
    };
}

class CurveDrawingTest : public CurvesInDrawing {};

// Draws the curves of all the kinds into one drawing, sends it through a DXF file, then starts a
// read from each piece in turn. Whichever piece is picked, the whole curve must come back: kind,
// turn, traverse points and elements.
TEST_F(CurveDrawingTest, EveryKindReadsBackFromEachPieceAfterSaving) {
    const Offset& o = kOffsets[1];
    std::vector<HhQx::CQxData> drawn;
    for (const CurveDrawingKindRow& row : CurveDrawingEveryKind(o)) {
        // Each case is read as a road of its own, though the drawn curves gather in the same
        // drawing. Reading one curve must therefore pick its pieces out from among those of the
        // others.
        Curves curves = Read(Alignment(o, row.rows, row.endX, row.endY));
        ASSERT_GE(curves.GetSize(), 3) << row.kind;
        // The last record is the closing straight, so the curve is the one before it. The size
        // check above keeps this index valid.
        HhQx::CQxData curve = curves[curves.GetSize() - 2];
        ASSERT_EQ(curve.nQxType, row.kind);
        // Copied before drawing, because drawing works on the curve's own record and the end point
        // it leaves there is compared with this one.
        const HhQx::CQxData computed = curve;
        DrawAndTag(curve);
        // Drawn where the calculation puts it.
        if (row.laidOut) {
            EXPECT_TRUE(CurveDrawingSame(curve.m_ept, computed.m_ept)) << row.kind;
        }
        // Kept after drawing and tagging, so the copy holds the entity ids and the positions as
        // drawn, which the second half of the test relies on.
        drawn.push_back(curve);
    }
    ASSERT_EQ(Db()->saveAs(L"T:\\curves.dxf"), Acad::eOk);
    // Opening the file makes another database the working one. The ids stored in drawn still
    // belong to the first drawing.
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\curves.dxf"), Acad::eOk);

    for (const HhQx::CQxData& curve : drawn) {
        for (INT_PTR piece = 0; piece < curve.m_qxdyArr.GetSize(); ++piece) {
            AcDbObjectId id;
            // An object id is valid in its own database alone, but the handle is saved with the
            // entity. Looking the handle up gives the id of the same piece in the reopened
            // drawing.
            ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getAcDbObjectId(
                          id, false, curve.m_qxdyArr[piece].entId.handle()),
                      Acad::eOk);
            HhQx::CQxData back;
            ASSERT_TRUE(back.GetQxData(id, true)) << curve.nQxType << " piece " << piece;
            const std::string at =
                "kind " + std::to_string(curve.nQxType) + " piece " + std::to_string(piece);
            EXPECT_EQ(back.nQxType, curve.nQxType) << at;
            EXPECT_EQ(back.nJdType, curve.nJdType) << at;
            EXPECT_EQ(back.k, curve.k) << at;
            // A fatal check, since the loop below indexes both arrays by the length of one of
            // them; the element count further down is checked for the same reason.
            ASSERT_EQ(back.m_traversePts.length(), curve.m_traversePts.length()) << at;
            for (int j = 0; j < curve.m_traversePts.length(); ++j)
                EXPECT_TRUE(CurveDrawingSame(back.m_traversePts[j], curve.m_traversePts[j])) << at << " point " << j;
            ASSERT_EQ(back.m_qxdyArr.GetSize(), curve.m_qxdyArr.GetSize()) << at;
            for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
                const HhQx::CQxdy &a = back.m_qxdyArr[i], &b = curve.m_qxdyArr[i];
                EXPECT_EQ(a.nType, b.nType) << at << " element " << i;
                EXPECT_EQ(a.nIndex, b.nIndex) << at << " element " << i;
                EXPECT_TRUE(SameRadius(a.R1, b.R1)) << at << " element " << i << ": " << a.R1 << " " << b.R1;
                // An arc keeps its one radius (a computed record holds twice it as R2).
                if (a.nType != 1) {
                    EXPECT_TRUE(SameRadius(a.R2, b.R2))
                        << at << " element " << i << ": " << a.R2 << " " << b.R2;
                }
                EXPECT_NEAR(a.L, b.L, kCurveDrawingTol) << at << " element " << i;
                EXPECT_TRUE(CurveDrawingSame(a.spt, b.spt)) << at << " element " << i;
                EXPECT_TRUE(CurveDrawingSame(a.ept, b.ept)) << at << " element " << i;
            }
        }
    }
}

// Checks how the curve's data is spread over its pieces: the first carries the items that belong
// to the whole curve, while the others carry a single integer and, if they are spirals, their
// radii and parameter.
TEST_F(CurveDrawingTest, ExtendedDataItemsAndColours) {
    const Offset& o = kOffsets[1];
    const std::vector<CurveDrawingKindRow> kinds = CurveDrawingEveryKind(o);
    const struct {
        int kind;
        // How many 1070 items the first piece holds. Kind 6 stores one more than kinds 1 and 13.
        int firstPieceIntegers;
        std::vector<int> colours;
    } rows[] = {
        {1, 3, {6, 3, 4}},
        {6, 4, {6}},
        {13, 3, {6, 3, 4, 5, 1}},
    };
    for (const auto& row : rows) {
        // Points into kinds, which therefore has to stay alive and unchanged while the row is
        // being tested.
        const CurveDrawingKindRow* source = nullptr;
        for (const CurveDrawingKindRow& k : kinds)
            if (k.kind == row.kind) source = &k;
        ASSERT_NE(source, nullptr);
        Curves curves = Read(Alignment(o, source->rows, source->endX, source->endY));
        HhQx::CQxData curve = curves[curves.GetSize() - 2];
        DrawAndTag(curve);
        // Must hold before the loop, which uses the element's index to look up its expected
        // colour.
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), static_cast<INT_PTR>(row.colours.size())) << row.kind;
        // The application name read from the first piece is the one the others must carry too, as
        // the shared name is what ties the pieces together.
        const CString app = CurveApp(curve.m_qxdyArr[0].entId);
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            const HhQx::CQxdy& e = curve.m_qxdyArr[i];
            AcDbObjectPointer<AcDbEntity> entity(e.entId, AcDb::kForRead);
            ASSERT_EQ(entity.openStatus(), Acad::eOk);
            EXPECT_EQ(entity->colorIndex(), row.colours[i]) << row.kind << " element " << i;
            EXPECT_EQ(CurveApp(e.entId), app);
            EXPECT_EQ(CountItems(e.entId, app, 1070), i == 0 ? row.firstPieceIntegers : 1);
            // The four 1011 items are the traverse points of the curve, stored once, on its first
            // piece.
            EXPECT_EQ(CountItems(e.entId, app, 1011), i == 0 ? 4 : 0);
            // A spiral needs two radii (1041) and its parameter (1040), since the polyline it is
            // drawn as has neither. Arcs must carry no such items.
            const bool spiral = e.nType == 2;
            EXPECT_EQ(CountItems(e.entId, app, 1041), spiral ? 2 : 0);
            EXPECT_EQ(CountItems(e.entId, app, 1040), spiral ? 1 : 0);
            // Ten points is also the number DrawArrow asks for before it draws anything.
            EXPECT_EQ(e.arrowPts.length(), 10);
        }
    }
    // A straight is drawn in colour 2 and is no curve to tag.
    Curves curves = Read(Alignment(o, kinds[0].rows, kinds[0].endX, kinds[0].endY));
    HhQx::CQxData straight = curves[0];
    straight.Draw(L"Axis", false);
    AcDbObjectPointer<AcDbLine> line(straight.m_qxdyArr[0].entId, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_EQ(line->colorIndex(), 2);
    EXPECT_FALSE(straight.WriteExtendData(true, CString()));
}

// The next number is one more than the highest found on arcs and polylines. Here 3 and 12 count
// and the line's 40 does not, so the answer is 13; a drawing without curves gives 1.
TEST_F(CurveDrawingTest, NextCurveNumber) {
    EXPECT_EQ(HhQx::GetMaxData(), 1);
    const AcDbObjectId arc = Arc(P(0, 0), 100, 0, 90, L"Axis");
    const AcDbObjectId polyline = Polyline({{P(0, 0), 0}, {P(10, 0), 0}}, false, L"0");
    const AcDbObjectId line = Line(P(0, 0), P(0, 10), L"Axis");
    ASSERT_TRUE(OxData(arc).SetxData(L"KVVRHHQX-3", 1070, -1));
    ASSERT_TRUE(OxData(polyline).SetxData(L"KVVRHHQX-12", 1070, -1));
    ASSERT_TRUE(OxData(line).SetxData(L"KVVRHHQX-40", 1070, -1)); // lines are not curve pieces
    EXPECT_EQ(HhQx::GetMaxData(), 13);
    CString name;
    // The overload that takes a string gives the same number with the curve prefix in front, ready
    // to be used as an application name.
    HhQx::GetMaxData(name);
    EXPECT_EQ(std::wstring(name.GetString()), L"KVVRHHQX-13");
}

// Tags a whole road through one CurveNumbers object and checks after each success that its count
// agrees with a fresh search of the drawing by GetMaxData.
TEST_F(CurveDrawingTest, CurvesTaggedInTurnTakeTheNumbersGetMaxDataWouldGiveThem) {
    const Offset& o = kOffsets[1];
    // An existing curve numbered 5, so the numbering of the road has to start at 6 and not at 1.
    const AcDbObjectId older = Arc(P(-500, -500), 20, 0, 90, L"Axis");
    ASSERT_TRUE(OxData(older).SetxData(L"KVVRHHQX-5", 1070, -1));
    // A road of three curves; its straights and a curve whose piece went
    // take no number.
    Curves road = Read(Alignment(o,
                                 {L"1 " + YX(o, 500, 0) + L" 100000000 150 300 150 100000000",
                                  L"1 " + YX(o, 1200, 600) + L" 100000000 150 300 150 100000000",
                                  L"1 " + YX(o, 1900, 0) + L" 100000000 150 300 150 100000000"},
                                 2600, 600));
    // Four straights with three curves between them, which puts the curves at indices 1, 3 and 5.
    ASSERT_EQ(road.GetSize(), 7);
    for (INT_PTR i = 0; i < road.GetSize(); ++i)
        road[i].Draw(L"Axis", true);
    // Takes the second element out of the middle curve, so tagging road[3] must fail without using
    // up a number.
    KV::Erase(road[3].m_qxdyArr[1].entId);
    Script(L"OK"); // "对象无效，错误返回"
    HhQx::CurveNumbers numbers;
    // Null marks a record whose tagging must be refused. The curve at index 5 gets 7 and not 8,
    // which shows that the failure at index 3 left no gap.
    const wchar_t* expected[] = {nullptr, L"KVVRHHQX-6", nullptr, nullptr, nullptr, L"KVVRHHQX-7", nullptr};
    for (INT_PTR i = 0; i < road.GetSize(); ++i) {
        EXPECT_EQ(numbers.WriteExtendData(road[i]), expected[i] != nullptr) << i;
        if (expected[i] == nullptr) continue;
        EXPECT_EQ(CurveApp(road[i].m_qxdyArr[0].entId), CString(expected[i])) << i;
        // After index 1 the highest number is 6 and the next one 7; after index 5 the highest is 7
        // and the next one 8.
        EXPECT_EQ(HhQx::GetMaxData(), 6 + (i == 1 ? 1 : 2)) << "the next number is the one counted on";
    }
}

// CurvePieces must answer like a separate selection by application, layer and entity type for each
// name, with the same pieces in the same order.
TEST_F(CurveDrawingTest, PiecesFoundOnceAreThoseASelectionByEachCurveFinds) {
    // Curve data on arcs and polylines of "Axis" (any case), on a line and
    // on another layer (neither a curve piece), two curves on one piece,
    // and a name in another case.
    AddLayer(L"Other");
    struct Piece {
        AcDbObjectId id;
        // A piece may carry several names, and must then be found under each of them.
        std::vector<const wchar_t*> apps;
    };
    const Piece pieces[] = {
        {Arc(P(0, 0), 100, 0, 90, L"Axis"), {L"KVVRHHQX-1"}},
        {Polyline({{P(0, 0), 0}, {P(10, 0), 0.3}, {P(20, 5), 0}}, false, L"AXIS"), {L"KVVRHHQX-1"}},
        {Line(P(0, 0), P(0, 10), L"Axis"), {L"KVVRHHQX-1"}},
        {Arc(P(50, 0), 10, 0, 90, L"Other"), {L"KVVRHHQX-2"}},
        {Arc(P(80, 0), 10, 0, 90, L"Axis"), {L"KVVRHHQX-2", L"KVVRHHQX-3"}},
        {Polyline({{P(0, 50), 0}, {P(10, 50), 0}}, false, L"Axis"), {L"kvvrhhqx-3"}},
        {Arc(P(0, 80), 10, 0, 90, L"Axis"), {L"KVVRHHQX-12"}},
    };
    for (const Piece& piece : pieces)
        for (const wchar_t* app : piece.apps)
            ASSERT_TRUE(OxData(piece.id).SetxData(app, 1070, 1));
    // Built after the tags are written, and then asked for several names in a row without being
    // rebuilt.
    const HhQx::CurvePieces found;
    // One name appears in two spellings to test the case rule, and KVVRHHQX-4 is on no piece, so
    // both ways must come back empty for it.
    for (const wchar_t* app : {L"KVVRHHQX-1", L"KVVRHHQX-2", L"KVVRHHQX-3", L"kvvrhhqx-3", L"KVVRHHQX-12",
                               L"KVVRHHQX-4"}) {
        const AcDbObjectIdArray selected = stakemodel::SelectByApp(app, L"Axis", L"*POLYLINE,ARC", false);
        const AcDbObjectIdArray& kept = found.Of(app);
        ASSERT_EQ(kept.length(), selected.length()) << CString(app).GetString();
        for (int i = 0; i < kept.length(); ++i)
            EXPECT_EQ(kept[i], selected[i]) << CString(app).GetString() << " " << i;
    }
    // The arc that carries two names and the polyline tagged in lower case. This fixed number also
    // guards against both searches missing the same piece.
    EXPECT_EQ(found.Of(L"KVVRHHQX-3").length(), 2);
}

// Draws the same spiral under three states of the symbol and looks for bulges. An integer 0 still
// gives arcs; a value of type real equal to 0.0 gives straight segments.
TEST_F(CurveDrawingTest, SpiralsUseArcsUnlessTheSymbolIsTheRealZero) {
    const struct {
        const char* name;
        int restype;
        bool arcs;
    } rows[] = {{"unbound", 0, true}, {"integer 0", RTSHORT, true}, {"real 0.0", RTREAL, false}};
    for (const auto& row : rows) {
        // The unbound case has to stay first in the table: once a later row has set the symbol,
        // nothing in the loop unsets it again.
        if (row.restype != 0) {
            resbuf value;
            value.restype = static_cast<short>(row.restype);
            if (row.restype == RTREAL)
                value.resval.rreal = 0.0;
            else
                value.resval.rint = 0;
            // acedPutSym takes a linked list of values, so the end of this one-item list must be
            // marked.
            value.rbnext = nullptr;
            ASSERT_EQ(acedPutSym(L"SpiralUseArc", &value), RTNORM);
        }
        HhQx::CQxData curve = Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}}, 10);
        curve.Draw(L"Axis", false);
        AcDbObjectPointer<AcDbPolyline> spiral(curve.m_qxdyArr[0].entId, AcDb::kForRead);
        ASSERT_EQ(spiral.openStatus(), Acad::eOk) << row.name;
        bool bulged = false;
        // The last vertex of an open polyline starts no segment, so its bulge is skipped. Writing
        // i + 1 on the left also avoids an unsigned wrap if there were no vertices.
        for (unsigned i = 0; i + 1 < spiral->numVerts(); ++i) {
            double bulge = 0;
            spiral->getBulgeAt(i, bulge);
            bulged = bulged || bulge != 0;
        }
        EXPECT_EQ(bulged, row.arcs) << row.name;
    }
}

// Covers two special cases of Draw: an element without length between two arcs, and the change of
// turn within kind 7.
TEST_F(CurveDrawingTest, ZeroLengthElementIsNotDrawnAndKindSevenTurnsBack) {
    HhQx::CQxData curve = Laid(P(0, 0), 0, -1, {{1, 200, 200, 100}, {2, 200, 200, 0}, {1, 200, 200, 100}}, 1);
    curve.Draw(L"Axis", false);
    // An element that was not drawn keeps a null id and no arrow points, while the elements after
    // it are still drawn.
    EXPECT_TRUE(curve.m_qxdyArr[1].entId.isNull());
    EXPECT_EQ(curve.m_qxdyArr[1].arrowPts.length(), 0);
    EXPECT_TRUE(CurveDrawingSame(curve.m_qxdyArr[2].spt, curve.m_qxdyArr[0].ept)) << "the position did not move";

    // Two arcs of kind 7: the second turns the other way (an S).
    HhQx::CQxData s = Laid(P(0, 0), 0, -1, {{1, 200, 200, 100}, {1, 200, 200, 100}}, 7);
    s.Draw(L"Axis", false);
    double radius = 0;
    AcGePoint3d first, second;
    ASSERT_TRUE(HhqxGlobe::GetArcBjYx(s.m_qxdyArr[0].entId, radius, first));
    ASSERT_TRUE(HhqxGlobe::GetArcBjYx(s.m_qxdyArr[1].entId, radius, second));
    EXPECT_GT(first.y, framecurves::kN) << "the first arc turns left";
    // The first arc turns 100/200 = 0.5 rad to the left, so the second starts heading 0.5 rad
    // north of east. A centre on its right lies 200·cos 0.5 ≈ 175.5 below its start; on its left
    // it would lie as far above.
    EXPECT_LT(second.y, s.m_qxdyArr[1].spt.y) << "the second arc turns right";
}

// A piece tagged by hand: (1070 items, 1041 items, 1040 or none).
AcDbObjectId Tag(AcDbObjectId id, const wchar_t* app, std::vector<int> integers, std::vector<double> radii,
                 const double* parameter, std::vector<AcGePoint3d> traverse) {
    // Items go in by group code, each with its position among the items of that code, so the order
    // of the vectors is the order the reader meets. Failures are reported without stopping, and
    // the id is returned for convenience.
    OxData data(id);
    for (size_t i = 0; i < integers.size(); ++i)
        EXPECT_TRUE(data.SetxData(app, 1070, integers[i], static_cast<int>(i)));
    for (size_t i = 0; i < traverse.size(); ++i) {
        // The elevation is written as 0 whatever the point holds; only its position in plan is
        // taken over.
        const double p[3] = {traverse[i].x, traverse[i].y, 0};
        EXPECT_TRUE(data.SetxData(app, 1011, p, static_cast<int>(i)));
    }
    for (size_t i = 0; i < radii.size(); ++i)
        EXPECT_TRUE(data.SetxData(app, 1041, radii[i], static_cast<int>(i)));
    // A null pointer leaves the 1040 item out altogether, which is a different case from storing a
    // zero parameter.
    if (parameter != nullptr) {
        EXPECT_TRUE(data.SetxData(app, 1040, *parameter, 0));
    }
    return id;
}

// When a curve stored as kind 7 or 8 has a single piece, the kind is read from what the piece is:
// a spiral alone gives kind 10 and an arc alone gives kind 1.
TEST_F(CurveDrawingTest, OnePieceCurvesStoredAsArcArcKinds) {
    // A spiral and an arc, each tagged alone with kind 7 or 8.
    HhQx::CQxData spiral = Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}}, 10);
    spiral.Draw(L"Axis", false);
    HhQx::CQxData arc = Laid(P(0, 500), 0, -1, {{1, 300, 300, 200}}, 1);
    arc.Draw(L"Axis", false);
    const struct {
        const char* name;
        AcDbObjectId id;
        int stored, read;
        const HhQx::CQxData* curve;
    } rows[] = {{"spiral 7", spiral.m_qxdyArr[0].entId, 7, 10, &spiral},
                {"spiral 8", spiral.m_qxdyArr[0].entId, 8, 10, &spiral},
                {"arc 8", arc.m_qxdyArr[0].entId, 8, 1, &arc}};
    // Each row gets a fresh curve number, well away from those used elsewhere in the test.
    int n = 100;
    for (const auto& row : rows) {
        CString app;
        app.Format(L"KVVRHHQX-%d", ++n);
        const AcGePoint3d s = row.curve->m_spt, e = row.curve->m_ept;
        // A unit vector, so the parameter found by the intersection is a distance along the start
        // tangent and can be used directly to place the IP.
        const AcGeVector3d start(std::cos(row.curve->dAng0), std::sin(row.curve->dAng0), 0);
        const double endDirection = HhQx::ElementsEndDirection(*row.curve);
        const AcGeVector3d end(std::cos(endDirection), std::sin(endDirection), 0);
        double t1 = 0, u = 0;
        // The IP is where the tangents at the two ends meet. It is worked out from the laid curve,
        // so the stored traverse points agree with the geometry.
        ASSERT_TRUE(ge::intersectLines(AcGePoint2d(s.x, s.y), AcGeVector2d(start.x, start.y),
                                       AcGePoint2d(e.x, e.y), AcGeVector2d(end.x, end.y), ge::kTightTol, t1,
                                       u));
        const AcGePoint3d ip = s + start * t1;
        CStringArray removed;
        // The spiral serves two rows. Without removing the earlier tag it would belong to two
        // curves at the second read.
        OxData(row.id).DeleteXData(L"KVVRHHQX-*", removed);
        // The second integer is the kind under test. The four points run start, IP, IP, end: a
        // curve with one IP stores it twice.
        Tag(row.id, app, {-1, row.stored, 1, -1}, {kInf, 300}, nullptr, {s, ip, ip, e});
        HhQx::CQxData back;
        ASSERT_TRUE(back.GetQxData(row.id, true)) << row.name;
        EXPECT_EQ(back.nQxType, row.read) << row.name;
        EXPECT_EQ(back.m_traversePts.length(), 4) << row.name;
    }
}

// Shows which of the stored items the reader uses for a lone spiral: the last two radii, and the
// parameter if there is one.
TEST_F(CurveDrawingTest, SpiralRadiiAndParameterItems) {
    HhQx::CQxData spiral = Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}}, 10);
    spiral.Draw(L"Axis", false);
    const AcDbObjectId id = spiral.m_qxdyArr[0].entId;
    const AcGePoint3d ip = P(60, 0);
    // For a spiral from a straight, A² = R·L, so R 300 and L 100 give A = √30000 ≈ 173.2.
    const double measuredA = std::sqrt(300.0 * 100);
    const double storedA = 200;
    // With three radii the leading 7 must be passed over. With a stored parameter of 200 the
    // length follows from it, 200²/300 ≈ 133.3, although the spiral was drawn 100 long.
    const struct {
        const char* name;
        std::vector<double> radii;
        const double* parameter;
        double A, L;
    } rows[] = {
        {"two radii", {kInf, 300}, nullptr, measuredA, 100},
        {"three items", {7, kInf, 300}, nullptr, measuredA, 100},
        {"stored parameter", {kInf, 300}, &storedA, storedA, storedA * storedA / 300},
    };
    int n = 200;
    for (const auto& row : rows) {
        CString app;
        app.Format(L"KVVRHHQX-%d", ++n);
        CStringArray removed;
        OxData(id).DeleteXData(L"KVVRHHQX-*", removed);
        Tag(id, app, {-1, 10, 1}, row.radii, row.parameter, {spiral.m_spt, ip, ip, spiral.m_ept});
        HhQx::CQxData back;
        ASSERT_TRUE(back.GetQxData(id, false)) << row.name;
        ASSERT_EQ(back.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(back.m_qxdyArr[0].R1, kInf) << row.name;
        EXPECT_NEAR(back.m_qxdyArr[0].R2, 300, kCurveDrawingTol) << row.name;
        EXPECT_NEAR(back.m_qxdyArr[0].A, row.A, 1e-3) << row.name;
        EXPECT_NEAR(back.m_qxdyArr[0].L, row.L, 1e-3) << row.name;
    }
    // One radius only.
    CStringArray removed;
    OxData(id).DeleteXData(L"KVVRHHQX-*", removed);
    Tag(id, L"KVVRHHQX-300", {-1, 10, 1}, {300}, nullptr, {spiral.m_spt, ip, ip, spiral.m_ept});
    HhQx::CQxData back;
    Printed();
    // A spiral needs a radius at each end, so a single 1041 item makes the read fail, with a
    // message on the command line naming the group code.
    EXPECT_FALSE(back.GetQxData(id, false));
    EXPECT_NE(Printed().find(L"不能取1041"), std::wstring::npos);
}

// Entities without curve data are read from their geometry alone. An arc gives kind 1 up to the
// 179° tested and kind 12 at 270°, and a line gives a straight.
TEST_F(CurveDrawingTest, LoneArcsAndLines) {
    const struct {
        const char* name;
        double startDeg, endDeg;
        int kind;
    } rows[] = {{"quarter", 0, 90, 1}, {"half less a little", 0, 179, 1}, {"three quarters", 0, 270, 12}};
    for (const auto& row : rows) {
        const AcDbObjectId id = Arc(P(0, 0), 100, row.startDeg, row.endDeg, L"Axis");
        HhQx::CQxData curve;
        ASSERT_TRUE(curve.GetQxData(id, true)) << row.name;
        EXPECT_EQ(curve.nQxType, row.kind) << row.name;
        EXPECT_EQ(curve.nJdType, 1);
        EXPECT_EQ(curve.m_traversePts.length(), 4);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
        // A lone arc has no place in a sequence of elements, which the index -1 expresses.
        EXPECT_EQ(curve.m_qxdyArr[0].nIndex, -1);
        EXPECT_NEAR(curve.m_qxdyArr[0].R1, 100, kCurveDrawingTol);
        // Arc length from radius and angle: the 270° case gives 100·1.5π ≈ 471.24, so the long way
        // round is measured and not the remaining quarter.
        EXPECT_NEAR(curve.m_qxdyArr[0].L, 100 * (row.endDeg - row.startDeg) * kPi / 180, kCurveDrawingTol);
        EXPECT_EQ(curve.k, -1) << row.name << ": the host's arcs turn left";
    }
    const AcDbObjectId line = Line(P(0, 0), P(-30, 40), L"Axis");
    HhQx::CQxData straight;
    ASSERT_TRUE(straight.GetQxData(line, true));
    EXPECT_EQ(straight.nQxType, 0);
    EXPECT_EQ(straight.nJdType, 0);
    // The direction keeps the quadrant: an end point 30 west and 40 north gives about 2.214 rad,
    // not the -0.927 rad of a plain arctangent.
    EXPECT_NEAR(straight.dAng0, std::atan2(40.0, -30.0), kCurveDrawingTol);

    // A lone polyline without curve data is no curve.
    const AcDbObjectId polyline = Polyline({{P(0, 0), 0}, {P(10, 0), 0}}, false, L"Axis");
    HhQx::CQxData none;
    EXPECT_FALSE(none.GetQxData(polyline, true));
}

// Pieces of a curve are looked for on the centre line layer. Once the arc is moved to another
// layer, reading it no longer finds the spirals and treats it as a curve of its own.
TEST_F(CurveDrawingTest, PieceMovedOffTheCentreLineLayerIsReadAlone) {
    HhQx::CQxData curve =
        Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}, {1, 300, 300, 200}, {2, 300, kInf, 100}}, 1);
    curve.Draw(L"Axis", false);
    // Give it its IP so that it reads back.
    const double endDirection = HhQx::ElementsEndDirection(curve);
    double t = 0, u = 0;
    // The curve was laid with start direction 0, hence the vector (1, 0), and t is the distance
    // from the start to the IP along it.
    ASSERT_TRUE(ge::intersectLines(AcGePoint2d(curve.m_spt.x, curve.m_spt.y), AcGeVector2d(1, 0),
                                   AcGePoint2d(curve.m_ept.x, curve.m_ept.y),
                                   AcGeVector2d(std::cos(endDirection), std::sin(endDirection)),
                                   ge::kTightTol, t, u));
    const AcGePoint3d ip = curve.m_spt + AcGeVector3d(t, 0, 0);
    // The order start, IP, IP, end is the one the reader expects. The points must be in place
    // before WriteExtendData stores them.
    curve.m_traversePts.append(curve.m_spt);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(curve.m_ept);
    ASSERT_TRUE(curve.WriteExtendData(true, CString()));
    HhQx::CQxData whole;
    ASSERT_TRUE(whole.GetQxData(curve.m_qxdyArr[1].entId, true));
    EXPECT_EQ(whole.m_qxdyArr.GetSize(), 3);
    {
        // The inner block closes the arc again before the read below opens it; an entity still
        // open for writing could not be opened for reading.
        AcDbObjectPointer<AcDbEntity> arc(curve.m_qxdyArr[1].entId, AcDb::kForWrite);
        ASSERT_EQ(arc.openStatus(), Acad::eOk);
        arc->setLayer(L"0");
    }
    HhQx::CQxData alone;
    ASSERT_TRUE(alone.GetQxData(curve.m_qxdyArr[1].entId, true));
    EXPECT_EQ(alone.m_qxdyArr.GetSize(), 1);
    EXPECT_EQ(alone.nQxType, 1);
}

// A lone piece with a stake range and no neighbour runs by its direction
// flag: a flag of 1 runs eastward.
TEST_F(CurveDrawingTest, LoneStakedPieceIsOrientedByItsFlag) {
    // In each row the line is drawn from the origin to (x, y), and reversed tells that the reader
    // must start at the far end. For lines running due north or south a flag of 1 keeps the
    // direction as drawn.
    const struct {
        const char* name;
        double x, y; // the line's end from the origin
        int flag;
        bool reversed;
    } rows[] = {
        {"east, flag 1", 10, 0, 1, false},   {"east, flag 0", 10, 0, 0, true},
        {"west, flag 1", -10, 0, 1, true},   {"west, flag 0", -10, 0, 0, false},
        {"north, flag 1", 0, 10, 1, false},  {"north, flag 0", 0, 10, 0, true},
        {"south, flag 1", 0, -10, 1, false},
    };
    double y = 0;
    for (const auto& row : rows) {
        // Each line gets its own strip 100 apart. They are 10 long, so no two of them touch and
        // become neighbours.
        y += 100;
        const AcDbObjectId id = Line(P(0, y), P(row.x, y + row.y), L"Axis");
        // The first two numbers are the stakes at the start and the end of the piece.
        const double range[3] = {0, 10, 0};
        ASSERT_TRUE(OxData(id).SetxData(L"DOZI_K", 1010, range));
        ASSERT_TRUE(OxData(id).SetxData(L"DOZI_K", 1070, row.flag));
        HhQx::CQxData curve;
        ASSERT_TRUE(curve.GetQxData(id, true)) << row.name;
        EXPECT_EQ(CurveDrawingSame(curve.m_spt, P(row.x, y + row.y)), row.reversed) << row.name;
    }
    // A neighbour carrying the stakes decides: the piece after it in stake
    // order starts where the neighbour ends.
    const AcDbObjectId before = Line(P(0, 1000), P(10, 1000), L"Axis");
    // Drawn from x 20 back to x 10, against the stakes. The neighbour ends at x 10 with stake 10,
    // so the reader must turn this line round and start there, although neither line carries a
    // flag.
    const AcDbObjectId after = Line(P(20, 1000), P(10, 1000), L"Axis");
    const double r1[3] = {0, 10, 0}, r2[3] = {10, 20, 0};
    ASSERT_TRUE(OxData(before).SetxData(L"DOZI_K", 1010, r1));
    ASSERT_TRUE(OxData(after).SetxData(L"DOZI_K", 1010, r2));
    HhQx::CQxData curve;
    ASSERT_TRUE(curve.GetQxData(after, true));
    EXPECT_TRUE(CurveDrawingSame(curve.m_spt, P(10, 1000)));
    EXPECT_DOUBLE_EQ(curve.dStartStk, 10);
}

// Stakes run on over the pieces: from 1000 the lengths 100, 200 and 100 give the ranges 1000 to
// 1100, 1100 to 1300 and 1300 to 1400.
TEST_F(CurveDrawingTest, StakeRangesChainFromPieceToPiece) {
    HhQx::CQxData curve =
        Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}, {1, 300, 300, 200}, {2, 300, kInf, 100}}, 1);
    curve.Draw(L"Axis", false);
    // The street name sits on the middle piece alone, and has to show up in the stake data of that
    // piece and no other.
    ASSERT_TRUE(OxData(curve.m_qxdyArr[1].entId).SetxData(L"VORLZYXX", 1000, L"中山路"));
    // An older plain stake range gives way.
    const double old[3] = {5, 6, 0};
    ASSERT_TRUE(OxData(curve.m_qxdyArr[0].entId).SetxData(L"DOZI_", 1010, old));
    // Receives the stake at the end of the curve, from which a following curve could be staked on.
    double end = 0;
    ASSERT_TRUE(curve.WriteStakeData(L"DOZI_K", 1000, end, 1));
    double start = 1000;
    for (INT_PTR i = 0; i < 3; ++i) {
        const AcDbObjectId id = curve.m_qxdyArr[i].entId;
        double range[3] = {0, 0, 0};
        ASSERT_EQ(OxData(id).GetxData(L"DOZI_K", 1010, range), 0);
        EXPECT_NEAR(range[0], start, kCurveDrawingTol) << i;
        EXPECT_NEAR(range[1], start + curve.m_qxdyArr[i].L, 1e-3) << i;
        // Takes the end as stored, not as calculated, so the next piece is checked against what
        // the drawing really holds.
        start = range[1];
        CString name;
        OxData(id).GetxData(L"DOZI_K", 1000, name);
        EXPECT_EQ(std::wstring(name.GetString()), i == 1 ? L"中山路" : L"") << i;
        int flag = 0;
        ASSERT_EQ(OxData(id).GetxData(L"DOZI_K", 1070, flag), 0);
        EXPECT_EQ(flag, 1);
    }
    EXPECT_DOUBLE_EQ(end, start);
    EXPECT_EQ(CountItems(curve.m_qxdyArr[0].entId, L"DOZI_", 1010), 0);
}

// With one of three pieces erased, both writers must refuse and leave the intact pieces without
// any new data.
TEST_F(CurveDrawingTest, MissingPieceWritesNothing) {
    HhQx::CQxData curve =
        Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}, {1, 300, 300, 200}, {2, 300, kInf, 100}}, 1);
    curve.Draw(L"Axis", false);
    {
        AcDbObjectPointer<AcDbEntity> arc(curve.m_qxdyArr[1].entId, AcDb::kForWrite);
        ASSERT_EQ(arc.openStatus(), Acad::eOk);
        arc->erase();
    }
    // A value no stake here would have, so the check below can tell that a failed write leaves the
    // caller's variable alone.
    double end = -1;
    Script(L"ok\nok");
    EXPECT_FALSE(curve.WriteStakeData(L"DOZI_K", 0, end, 1));
    EXPECT_TRUE(Shown(L"对象无效，错误返回"));
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(curve.WriteExtendData(true, CString()));
    // The first piece comes before the erased one and could have been written by itself, so it
    // shows whether a partial write was left behind.
    EXPECT_EQ(CountItems(curve.m_qxdyArr[0].entId, L"DOZI_K", 1010), 0);
    EXPECT_EQ(CurveApp(curve.m_qxdyArr[0].entId), L"");
}

// The same failed read is made twice: with the second argument false it leaves the drawing and the
// screen alone, with true it colours the pieces and shows a message.
TEST_F(CurveDrawingTest, CurveWhoseIpCannotBeFoundIsMarkedWhenAsked) {
    HhQx::CQxData curve = Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}, {1, 300, 300, 200}}, 10);
    curve.Draw(L"Axis", false);
    for (int i = 0; i < 4; ++i)
        curve.m_traversePts.append(P(0, 0)); // no lines to meet
    // Writing does not require the points to make sense. The four equal points are accepted here
    // and fail when the curve is read.
    ASSERT_TRUE(curve.WriteExtendData(true, CString()));
    const AcDbObjectId ids[] = {curve.m_qxdyArr[0].entId, curve.m_qxdyArr[1].entId};
    // Returns -1, which is no entity colour, if the entity cannot be opened, so the comparison
    // then fails instead of reading a closed object.
    auto colour = [](AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk ? entity->colorIndex() : -1;
    };
    HhQx::CQxData quiet;
    EXPECT_FALSE(quiet.GetQxData(ids[1], false));
    EXPECT_EQ(colour(ids[0]), 6);
    EXPECT_FALSE(Shown(L"不能求取曲线交点"));

    m_checkMessageBoxes = false; // the box carries the error icon
    Script(L"ok");
    HhQx::CQxData marked;
    EXPECT_FALSE(marked.GetQxData(ids[1], true));
    EXPECT_TRUE(Shown(L"不能求取曲线交点,请检查红色标识的曲线信息是否被破坏!"));
    // The read started from the second piece, yet both turn red: the mark goes to the whole curve.
    for (AcDbObjectId id : ids)
        EXPECT_EQ(colour(id), 1);
}

// A piece whose extended data is full: any further item fails.
void Fill(AcDbObjectId id) {
    OxData data(id);
    // Long strings use up the space quickly. The single integers that follow then fill the
    // remainder, until not even the smallest item fits.
    const std::wstring text(200, L'x');
    int i = 0;
    while (data.SetxData(L"FILLER", 1000, text.c_str(), i))
        ++i;
    for (int j = 0; data.SetxData(L"FILLER", 1070, 1, j); ++j) {
    }
}

// Makes the write fail at the last of three pieces, after the first two could be written, and
// checks that these return to their former state.
TEST_F(CurveDrawingTest, AFailedWriteTakesBackWhatWasWritten) {
    HhQx::CQxData curve =
        Laid(P(0, 0), 0, -1, {{2, kInf, 300, 100}, {1, 300, 300, 200}, {2, 300, kInf, 100}}, 1);
    curve.m_traversePts.append(P(0, 0));
    curve.m_traversePts.append(P(1, 0));
    curve.m_traversePts.append(P(2, 0));
    curve.m_traversePts.append(P(3, 0));
    DrawAndTag(curve);
    double end = 0;
    ASSERT_TRUE(curve.WriteStakeData(L"DOZI_K", 100, end, 1));
    // Done after the first tagging and staking, because the old data must be in place on the full
    // piece as well.
    Fill(curve.m_qxdyArr[2].entId);

    // A new number: the first two pieces keep their old curve alone.
    EXPECT_FALSE(curve.WriteExtendData(true, CString()));
    // The names still read as number 1, the number given by the first tagging in an empty drawing,
    // so the failed attempt removed nothing.
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_EQ(std::wstring(CurveApp(curve.m_qxdyArr[i].entId).GetString()), L"KVVRHHQX-1") << i;
    for (INT_PTR i = 0; i < 2; ++i)
        EXPECT_EQ(CountItems(curve.m_qxdyArr[i].entId, L"KVVRHHQX-2", 1070), 0) << i;

    // New stakes under another road: none stays; the old ones are kept.
    EXPECT_FALSE(curve.WriteStakeData(L"DOZI_K2", 0, end, 1));
    for (INT_PTR i = 0; i < 3; ++i) {
        EXPECT_EQ(CountItems(curve.m_qxdyArr[i].entId, L"DOZI_K2", 1010), 0) << i;
        // One range for each piece under the old name shows that the clean-up went by the new name
        // and spared the earlier stakes.
        EXPECT_EQ(CountItems(curve.m_qxdyArr[i].entId, L"DOZI_K", 1010), 1) << i;
    }
}

} // namespace
