// The curve-unit, spiral and S/C commands run against dialog doubles that do
// what the design dialogs do: draw the curve on "AXIS", join it to the
// traverse, redraw the road and tag the curve.
#include "routeplan/curves/curvecommands.h"
#include "testkit/entities.h"

#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/curvelisp.h"
#include "routeplan/curves/roadredraw.h"

#include "curvedesigntest.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/model/roadedges.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "roadstore/hdmboards.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <cmath>
#include <cwchar>
#include <functional>
#include <optional>

namespace {

using namespace curvedesigntest;

// What the last curve-unit dialog was given.
struct UnitSeen {
    // The record belongs to the fixture because the dialog object is gone when a test looks at the
    // results.
    SELTYPE pick = SEL_NONE;
    int jdIndex = -1;
    double deflection = 0;
    // Units in the copy the command drew before opening the dialog: 3 for a basic curve on two
    // lines, 0 when the pick was an existing arc.
    int drawnUnits = 0;
    // Texts keyed by dialog control number.
    std::map<int, CString> texts;
    HhQx::CQxData curve;
};

// Stands in for a design dialog. It first records what the command handed over, then either
// cancels or carries out the drawing steps, so tests can check the input and the resulting drawing
// separately.
class UnitDialogDouble : public CurveUnitDialog {
public:
    UnitDialogDouble(UnitSeen& seen, bool accept) : m_seen(seen), m_accept(accept) {}
    INT_PTR DoModal() override {
        m_seen.pick = m_selType;
        m_seen.jdIndex = m_jdIndex;
        m_seen.deflection = m_deflectionDeg;
        m_seen.drawnUnits = static_cast<int>(m_drawnCurve.m_qxdyArr.GetSize());
        m_seen.texts = m_texts;
        // Copied before anything below draws or joins, so the record shows the curve as the
        // command prepared it.
        m_seen.curve = m_curve;
        if (!m_accept) {
            // On cancel the dialog clears away the command's drawn copy. For a picked arc that
            // copy is empty, so the arc itself survives.
            EraseQxDataEnts(m_drawnCurve);
            return IDCANCEL;
        }
        // True when there is at least one unit and each has an entity; one null id is enough to
        // have the curve drawn.
        bool drawn = m_curve.m_qxdyArr.GetSize() > 0;
        for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i)
            drawn = drawn && !m_curve.m_qxdyArr[i].entId.isNull();
        if (!drawn) m_curve.Draw(L"AXIS", true);
        AcGePoint3d s;
        // The end point is written back into the curve, while the start goes to a local that is
        // not used further.
        m_curve.GetQxSptEpt(s, m_curve.m_ept);
        // The curve has to be drawn before it is joined to the picked lines, and the road is
        // redrawn from the joined result. The tag that the tests search for is written last.
        ConnectCurveToAxisLines(m_curve, m_selType);
        UpdateRoadAfterCurve(m_curve, m_selType, m_line1, m_arc, m_line2);
        m_curve.WriteExtendData(true, L"");
        return IDOK;
    }

private:
    // Refers to the fixture's record, which must outlive the dialog.
    UnitSeen& m_seen;
    bool m_accept;
};

// The edges of one 7.5 lane a side along a line.
AcDbObjectIdArray Edges(AcDbObjectId line) {
    // The same single lane on both sides gives a symmetric road.
    CRdSesData layout;
    CBkData lane;
    lane.m_nType = CBkData::kFast;
    lane.m_dWidth = 7.5;
    layout.m_leftBks.Add(lane);
    layout.m_rightBks.Add(lane);
    AcDbLine* entity = nullptr;
    AcDbObjectIdArray edges;
    // A line that cannot be opened yields an empty list, not a test failure.
    if (acdbOpenObject(entity, line, AcDb::kForRead) != Acad::eOk) return edges;
    const SptIdEpt segment(entity->startPoint(), line, entity->endPoint());
    // The end points are already copied into the segment, so the line can be closed before
    // LineToRoad gets its id and no open for read is left to block a later write.
    entity->close();
    EXPECT_TRUE(RoadPub::LineToRoad(segment, layout, RoadPub::kMainRoad, 40, L"一路", false, edges));
    return edges;
}

// Reads the stakes kept as one point value: range[0] is the start stake and range[1] the end
// stake. Returns false when the entity has no such data.
bool ReadStakes(AcDbObjectId id, double range[3]) {
    ads_name name;
    return acdbGetAdsName(name, id) == Acad::eOk &&
           KV::EntGetData(name, 1010, *reinterpret_cast<double(*)[3]>(range), L"DOZI_K");
}
// Gives an empty string both for a missing entity and for missing data, so a comparison with the
// expected text fails in either case.
CString ReadText(AcDbObjectId id, short code, const wchar_t* app) {
    ads_name name;
    CString text;
    if (acdbGetAdsName(name, id) != Acad::eOk || !KV::EntGetData(name, code, text, app)) return CString();
    return text;
}
// The name may be a wildcard pattern such as KVVRHHQX-*, which matches whatever follows the dash.
bool HasApp(AcDbObjectId id, const wchar_t* pattern) {
    ads_name name;
    return acdbGetAdsName(name, id) == Acad::eOk && KV::EntHaveAppName(name, pattern);
}

// Shared by the curve-unit and spiral tests. It supplies the road layers, counts and records the
// dialogs, and clears the registrations that would otherwise outlast a test.
class CurveCommandTest : public CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            AddLayer(layer);
    }
    // The registered factories capture this fixture, so they are removed before it goes away; a
    // later test calling one would reach a destroyed object. The spiral names are registered by
    // the derived fixture and cleared here.
    void TearDown() override {
        for (const wchar_t* name : {L"CJbDlg", L"CTxDlg", L"CTxFqxDlg", L"CFiveUnitCurveDlg"})
            RegisterCurveUnitDialog(name, nullptr);
        for (const wchar_t* name : {L"CZHDlg", L"CYYLDlg", L"CYYSCDlg", L"CYYCDlg"})
            RegisterSpiralDialog(name, nullptr);
        RegisterTraverSCDialog(nullptr);
        RegisterTraverSCPicks(nullptr);
        CurveDesignTest::TearDown();
    }
    void UseUnitDialog(const wchar_t* name, bool accept) {
        RegisterCurveUnitDialog(name, [this, accept](CWnd*) {
            // Counts dialogs created, not dialogs run. The command creates one before its first
            // prompt, so a round ended by Enter adds to the count without reaching DoModal.
            ++dialogs;
            return std::make_unique<UnitDialogDouble>(seen, accept);
        });
    }
    // Two road lines at 40°, staked "K" from 0, with edges and road information.
    void RoadLines() {
        ip = At(300, 0);
        first = Line(At(0, 0), ip);
        second = Line(ip, ge::polar(ip, 40 * kDeg, 300));
        // The stakes run on across the IP, 0 to 300 and then 300 to 600, so the two lines form one
        // chain.
        Stakes(first, L"K", 0, 300);
        Stakes(second, L"K", 300, 600);
        RoadInfo(first);
        RoadInfo(second);
        // Kept so that a test can check that redrawing the road erased these very edges.
        oldEdges = Edges(first);
        oldEdges.append(Edges(second));
    }
    UnitSeen seen;
    int dialogs = 0;
    AcGePoint3d ip;
    AcDbObjectId first, second;
    AcDbObjectIdArray oldEdges;
};

// Follows one accepted design through to the drawing: what the dialog received, where the lines
// were cut, what the new units carry, and what became of the old road.
TEST_F(CurveCommandTest, ABasicCurveOnStakedRoadLinesJoinsTheRoad) {
    UseUnitDialog(L"CJbDlg", true);
    RoadLines();
    // One design, then Enter ends the command.
    Script(Pick(first, At(150, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 200)) + L"\n");
    EXPECT_EQ(JbxqxFn(), RTNORM);
    // One dialog for the design and one for the round that Enter ended; the second never ran, so
    // the record still describes the first.
    EXPECT_EQ(dialogs, 2);
    // Staked lines with road information are recognised as road lines; the plain lines of a later
    // test give SEL_LINE.
    EXPECT_EQ(seen.pick, SEL_ROAD_LINE);
    EXPECT_NEAR(seen.deflection, 40, 1e-9);
    EXPECT_EQ(seen.drawnUnits, 3);

    const HhQx::CQxData& c = seen.curve;
    ASSERT_EQ(c.m_qxdyArr.GetSize(), 3);
    // The texts the dialog shows: Ls1 = Ly = Ls2, and the tangents reach the nearer pick.
    EXPECT_EQ(seen.texts[1042], seen.texts[1046]);
    // The picks lie 150 and 200 from the IP. The shorter distance sets both tangents, so the curve
    // fits on either side.
    EXPECT_EQ(seen.texts[1043], CString(L"150"));
    EXPECT_EQ(seen.texts[1047], CString(L"150"));
    EXPECT_NE(seen.texts[1044], CString(L"0"));

    AcGePoint3d s1, e1, s2, e2;
    ASSERT_TRUE(Ends(first, s1, e1));
    ASSERT_TRUE(Ends(second, s2, e2));
    // Line 1 ends at the first tangent point, line 2 starts at the second.
    EXPECT_TRUE(Near(e1, ge::polar(ip, 180 * kDeg, 150), 1e-6));
    // The second line was picked 200 from the IP but is cut at 150, the tangent length.
    EXPECT_TRUE(Near(s2, ge::polar(ip, 40 * kDeg, 150), 1e-6));
    // The new elements: spiral, arc, spiral on "AXIS", tagged as one curve.
    int tagged = 0;
    double range[3] = {0, 0, 0};
    const std::vector<AcDbObjectId> units =
        suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"KVVRHHQX-*"));
    ASSERT_EQ(units.size(), 3u);
    for (AcDbObjectId id : units) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(CString(entity->layer()), CString(L"AXIS"));
        entity->close();
        // The units take over the name of the road they were designed on.
        EXPECT_EQ(ReadText(id, 1000, L"VORLZYXX"), CString(L"一路"));
        if (ReadStakes(id, range)) ++tagged;
    }
    // Stakes rebuilt along the new chain from line 1's start stake.
    EXPECT_EQ(tagged, 3);
    ASSERT_TRUE(ReadStakes(first, range));
    // The start stake is kept and the end follows the new length: the line was 300 long and lost a
    // tangent of 150.
    EXPECT_NEAR(range[0], 0, 1e-9);
    EXPECT_NEAR(range[1], 150, 1e-6);
    // The old road edges went; the road was drawn again along the new units.
    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_TRUE(oldEdges[i].isErased()) << i;
}

TEST_F(CurveCommandTest, EnterAtTheFirstPromptLeavesTheDrawingStateAsItWas) {
    UseUnitDialog(L"CJbDlg", true);
    AddLayer(L"Other");
    // These settings differ from what the command works with, so a missed restore would show.
    KV::SetCADVar(L"CLAYER", L"Other");
    KV::SetCADVar(L"CMDECHO", 1);
    KV::SetCADVar(L"ANGBASE", 0.5);
    const CString style = KV::GetCADStrVar(L"textstyle");
    Script(L"\n");
    EXPECT_EQ(JbxqxFn(), RTNORM);
    // The dialog was created but not run, and the settings must come back on this early exit too.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), CString(L"Other"));
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    EXPECT_NEAR(KV::GetCADDblVar(L"ANGBASE"), 0.5, 1e-12);
    EXPECT_EQ(KV::GetCADStrVar(L"textstyle"), style);
    // A second run restores them too: the kept variables do not pile up.
    Script(L"\n");
    EXPECT_EQ(JbxqxFn(), RTNORM);
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), CString(L"Other"));
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(CurveCommandTest, AnEntityArgumentDesignsOnceAndNamesTheFirstElement) {
    UseUnitDialog(L"CJbDlg", true);
    const AcGePoint3d at = At(300, 0);
    // No stakes or road information here, so the pick counts as plain lines.
    const AcDbObjectId line1 = Line(At(0, 0), at), line2 = Line(at, ge::polar(at, 40 * kDeg, 300));
    // The given line is the first pick; the right line is still asked for.
    Script(Pick(line2, ge::polar(at, 40 * kDeg, 200)));
    ads_name result = {0, 0};
    // With the first line given, the command runs a single round: the script needs no closing
    // Enter and one dialog is created.
    EXPECT_EQ(RunCurveUnitCommand(CU_BASIC, line1, true, result), RTNORM);
    EXPECT_EQ(dialogs, 1);
    AcDbObjectId named;
    ASSERT_EQ(acdbGetObjectId(named, result), Acad::eOk);
    ASSERT_EQ(seen.pick, SEL_LINE);
    EXPECT_TRUE(HasApp(named, L"KVVRHHQX-*"));
    AcDbEntity* entity = nullptr;
    // Opening succeeds only for an entity that is still in the drawing, so the returned name is
    // not that of an erased one.
    ASSERT_EQ(acdbOpenObject(entity, named, AcDb::kForRead), Acad::eOk);
    entity->close();
}

TEST_F(CurveCommandTest, ParametersTheCurveLacksShowZero) {
    // A basic curve on a plain arc is the arc alone: no spirals.
    UseUnitDialog(L"CJbDlg", false);
    // The arc runs from (0, 0) to (200, 200) and is picked at its middle.
    const AcGePoint3d centre = At(0, 200);
    const AcDbObjectId arc = Arc(centre, 200, 270, 360);
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)) + L"\n");
    EXPECT_EQ(JbxqxFn(), RTNORM);
    EXPECT_EQ(seen.pick, SEL_ARC);
    // Drawn already: the dialog gets no drawn copy.
    EXPECT_EQ(seen.drawnUnits, 0);
    // The two spiral parameters on each side must read "0", not stay empty.
    for (int control : {1041, 1045, 1042, 1046})
        EXPECT_EQ(seen.texts[control], CString(L"0")) << control;
    EXPECT_EQ(seen.texts[1040], CString(L"200"));
    // The double's cancel branch erases the drawn copy; had the picked arc been in it, the arc
    // would be gone.
    EXPECT_FALSE(arc.isErased());
}

TEST_F(CurveCommandTest, TheSwitchbackStartsBeyondItsIp) {
    UseUnitDialog(L"CFiveUnitCurveDlg", false);
    // Both commands get the same lines turning 60°, and the sign tells on which side of the IP the
    // curve must start.
    const struct {
        int (*fn)();
        double side; // +1 beyond the IP along the start direction, −1 before it
    } rows[] = {{DjdwdyFn, -1}, {WdyhtqxFn, 1}};
    for (const auto& row : rows) {
        const AcGePoint3d at = At(300, 0);
        const AcDbObjectId line1 = Line(At(0, 0), at), line2 = Line(at, ge::polar(at, 60 * kDeg, 300));
        // Cleared for each row, so a command that never opens its dialog cannot pass on the
        // previous row's curve.
        seen = UnitSeen();
        Script(Pick(line1, At(150, 0)) + Pick(line2, ge::polar(at, 60 * kDeg, 200)) + L"\n");
        ASSERT_EQ(row.fn(), RTNORM) << row.side;
        const HhQx::CQxData& c = seen.curve;
        // A unit vector along the start direction. Its dot product with the way from the IP to the
        // curve's start is the signed distance: positive beyond the IP, negative before it.
        const AcGeVector3d along(std::cos(c.dAng0), std::sin(c.dAng0), 0);
        EXPECT_GT(row.side * (c.m_spt - c.m_jd).dotProduct(along), 0) << row.side;
        // The next row draws lines in the same place, and a leftover would lie under its picks.
        KV::Erase(line1);
        KV::Erase(line2);
    }
}

TEST_F(CurveCommandTest, ACompoundCurveOnAnArcShowsTangentsFromItsOwnIps) {
    UseUnitDialog(L"CTxFqxDlg", false);
    const AcGePoint3d centre = At(0, 200);
    const AcDbObjectId arc = Arc(centre, 200, 270, 360);
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)) + L"\n");
    EXPECT_EQ(TxfqxFn(), RTNORM);
    EXPECT_EQ(seen.pick, SEL_ARC);
    // Type 4 is the form of two arcs without spirals: the single arc is handed over as two halves.
    EXPECT_EQ(seen.curve.nQxType, 4);
    // Two half arcs: each reaches its own IP on the common tangent at R·tan(θ/4).
    const double expected = 200 * std::tan(90 * kDeg / 4);
    // The arc turns 90°, so each half turns 45° and its tangent is 200·tan 22.5° = 82.843. The
    // text is parsed because it is rounded for display.
    EXPECT_NEAR(std::wcstod(seen.texts[1095].GetString(), nullptr), expected, 1e-3);
    EXPECT_NEAR(std::wcstod(seen.texts[1097].GetString(), nullptr), expected, 1e-3);
    EXPECT_EQ(seen.texts[1090], CString(L"200"));
    EXPECT_EQ(seen.texts[1092], CString(L"200"));
    // Cancelled: the temporary common tangent is gone, the arc stays.
    const AcDbObjectId temp = CurrentTraversePickState().tempTangentLine;
    // The command may have cleared the id or just erased the line; either counts as gone.
    EXPECT_TRUE(temp.isNull() || temp.isErased());
    EXPECT_FALSE(arc.isErased());
}

TEST_F(CurveCommandTest, ACommandWithoutItsDialogDrawsNothing) {
    const AcGePoint3d at = At(300, 0);
    Line(At(0, 0), at);
    Line(at, ge::polar(at, 40 * kDeg, 300));
    m_expectDry = true;
    // A missing dialog still ends with RTNORM; the printed message naming it is the sign that
    // nothing was designed.
    EXPECT_EQ(TxfqxFn(), RTNORM);
    EXPECT_NE(Printed().find(L"CTxFqxDlg"), std::wstring::npos);
    EXPECT_EQ(Lines().size(), 2u);
}

// --- spirals ---------------------------------------------------------------

struct SpiralSeen {
    // Counts DoModal calls, unlike the curve-unit count, which goes up when a dialog is created.
    int runs = 0;
    AcDbObjectId firstId, secondId;
    double R = 0, R1 = 0, R2 = 0;
    AcGePoint3d lineStart, lineEnd, centre1, centre2;
    std::map<int, CString> texts;
};

// Records what the command hands over and cancels every time, so these tests cover picking,
// checking and the texts filled in, not the drawing of a spiral.
class SpiralDialogDouble : public SpiralDesignDialog {
public:
    explicit SpiralDialogDouble(SpiralSeen& seen) : m_seen(seen) {}
    INT_PTR DoModal() override {
        ++m_seen.runs;
        m_seen.firstId = m_firstId;
        m_seen.secondId = m_secondId;
        m_seen.R = m_R, m_seen.R1 = m_R1, m_seen.R2 = m_R2;
        m_seen.lineStart = m_lineStart, m_seen.lineEnd = m_lineEnd;
        m_seen.centre1 = m_centre1, m_seen.centre2 = m_centre2;
        m_seen.texts = m_texts;
        return IDCANCEL;
    }

private:
    SpiralSeen& m_seen;
};

// Builds on the curve fixture for its layers and its TearDown, which already unregisters the four
// spiral names.
class SpiralCommandTest : public CurveCommandTest {
protected:
    void SetUp() override {
        CurveCommandTest::SetUp();
        for (const wchar_t* name : {L"CZHDlg", L"CYYLDlg", L"CYYSCDlg", L"CYYCDlg"})
            RegisterSpiralDialog(name,
                                 [this](CWnd*) { return std::make_unique<SpiralDialogDouble>(spiral); });
    }
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius) {
        return Post(new AcDbCircle(centre, AcGeVector3d(0, 0, 1), radius), L"AXIS");
    }
    SpiralSeen spiral;
};

TEST_F(SpiralCommandTest, CirclePairsAreCheckedForTheirKind) {
    // An egg spiral needs one circle inside the other, S and C spirals need them apart. At 49.9995
    // apart the 50 circle is inside the 100 one by just 0.0005 and is refused as touching, while a
    // gap of 0.000001 is enough for separate circles. The C command prints its refusal but returns
    // RTNORM, where the others return 1.
    const struct {
        int (*fn)();
        double r1, r2, apart;
        int status;
        const wchar_t* refusal; // null when the dialog runs
    } rows[] = {
        {YylFn, 100, 50, 0, RTNORM, nullptr},
        {YylFn, 100, 50, 49.9995, 1, L"\n两圆不相含,不能设计卵型曲线缓和段!"},
        {YysFn, 10, 10, 20, 1, L"\n两圆不相离,不能设计S型曲线缓和段!"},
        {YysFn, 10, 10, 20.000001, RTNORM, nullptr},
        {YycFn, 10, 10, 20, RTNORM, L"\n两圆不相离,不能设计C型曲线缓和段!"},
        {YycFn, 10, 10, 20.000001, RTNORM, nullptr},
    };
    for (const auto& row : rows) {
        const AcGePoint3d c1 = At(0, 0), c2 = At(row.apart, 0);
        const AcDbObjectId a = Circle(c1, row.r1), b = Circle(c2, row.r2);
        spiral = SpiralSeen();
        Printed();
        // One circle is picked at its top and the other at its bottom, away from the point where
        // touching circles meet and a pick could find either.
        Script(Pick(a, c1 + AcGeVector3d(0, row.r1, 0)) + Pick(b, c2 + AcGeVector3d(0, -row.r2, 0)));
        EXPECT_EQ(row.fn(), row.status) << row.apart;
        const std::wstring printed = Printed();
        if (row.refusal != nullptr) {
            EXPECT_EQ(spiral.runs, 0) << row.apart;
            EXPECT_NE(printed.find(row.refusal), std::wstring::npos) << row.apart;
        } else {
            EXPECT_EQ(spiral.runs, 1) << row.apart;
            EXPECT_EQ(spiral.firstId, a);
            EXPECT_EQ(spiral.secondId, b);
            EXPECT_EQ(spiral.R1, row.r1);
            // The second radius is shown with five decimals; 50 occurs in the egg rows alone.
            EXPECT_EQ(spiral.texts[1092], row.r2 == 50 ? CString(L"50.00000") : CString(L"10.00000"));
        }
        KV::Erase(a);
        KV::Erase(b);
    }
}

TEST_F(SpiralCommandTest, AnArcCountsAsItsCircleAndOneCircleTwiceIsRefused) {
    const AcGePoint3d centre = At(0, 0);
    const AcDbObjectId arc = Arc(centre, 100, 0, 30);
    // The centres are 5 apart and 5 + 50 < 100, so this circle is inside the arc's full circle
    // although the arc spans just 30°.
    const AcDbObjectId circle = Circle(At(3, 4), 50);
    Script(Pick(arc, ge::polar(centre, 15 * kDeg, 100)) + Pick(circle, At(3, 54)));
    EXPECT_EQ(YylFn(), RTNORM);
    EXPECT_EQ(spiral.runs, 1);
    EXPECT_EQ(spiral.texts[1090], CString(L"100.00000"));
    // The first centre is At(0, 0), so the texts show the offset that At adds to test coordinates.
    EXPECT_EQ(spiral.texts[1117], CString(L"500000.25000"));
    EXPECT_EQ(spiral.texts[1119], CString(L"3000000.75000"));

    Printed();
    // The same circle is picked at its top and its bottom, so the refusal rests on the entity and
    // not on equal pick points.
    Script(Pick(circle, At(3, 54)) + Pick(circle, At(3, -46)));
    EXPECT_EQ(YysFn(), 1);
    EXPECT_NE(Printed().find(L"\n两次选择的是同一个圆,请重新选取!"), std::wstring::npos);
    // Still 1 from the egg design above: the refusal came before a dialog ran.
    EXPECT_EQ(spiral.runs, 1);
}

TEST_F(SpiralCommandTest, ALineIsHandedInItsOwnDirection) {
    // Drawn from right to left, so its start has the larger X and a swap of the ends would show in
    // the texts.
    const AcDbObjectId line = Line(At(200, 0), At(0, 0));
    const AcDbObjectId circle = Circle(At(100, 80), 40);
    AddLayer(L"Other");
    KV::SetCADVar(L"CLAYER", L"Other");
    // Picked near its end point: still start (X1, Y1) and end (X2, Y2).
    Script(Pick(line, At(10, 0)) + Pick(circle, At(100, 40)));
    EXPECT_EQ(ZyFn(), RTNORM);
    ASSERT_EQ(spiral.runs, 1);
    EXPECT_TRUE(Near(spiral.lineStart, At(200, 0)));
    EXPECT_TRUE(Near(spiral.lineEnd, At(0, 0)));
    // At(200, 0) with the drawing offset added: 500000.25 + 200.
    EXPECT_EQ(spiral.texts[1104], CString(L"500200.25000"));
    EXPECT_EQ(spiral.texts[1112], CString(L"500000.25000"));
    EXPECT_EQ(spiral.texts[1040], CString(L"40.00000"));
    EXPECT_EQ(spiral.texts[1115], CString(L"3000080.75000"));
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), CString(L"Other"));

    // A cancelled second pick ends with 1, the state as it was.
    Script(Pick(line, At(10, 0)) + L"\n");
    m_expectDry = true;
    // The command gives up before running the dialog, and the current layer is restored on this
    // path as well.
    EXPECT_EQ(ZyFn(), 1);
    EXPECT_EQ(spiral.runs, 1);
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), CString(L"Other"));
}

} // namespace
