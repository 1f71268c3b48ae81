// Curve parameter tables: the values of a table's cells, the table's cells,
// grid and frames, its placement beside the curve, the link from the curve
// to its grouped table, and the commands that label a road's curves.
#include "frame_test.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Added to the small coordinates the tests work in, so that rounding behaves as it does at survey
// size.
constexpr double kParamLabelE = 500000.25, kParamLabelN = 3000000.75;
using ge::kPi;
// Far above the spacing of doubles near 3000000, about 5e-10, and far below any width or gap in
// the tables.
constexpr double kParamLabelTol = 1e-6;
// Application name handed to DimOne; the drawn entities have to carry extended data under it,
// which Tagged looks for.
constexpr const wchar_t* kParamLabelApp = L"DimSpiralParam_K";

AcGePoint3d ParamLabelP(double x, double y) {
    return AcGePoint3d(kParamLabelE + x, kParamLabelN + y, 0);
}
double Deg(double degrees) {
    return degrees * kPi / 180;
}

// The protected steps, open to the tests.
class ParamLabelProbe : public CDimPCCParam {
public:
    using CDimPCCParam::DelOldDim;
    using CDimPCCParam::DimOne;
    using CDimPCCParam::GetDimStr;
    using CDimPCCParam::GetMirrorPt;
    using CDimPCCParam::PosFromRoad;
    // For tests that call GetDimStr directly. In the tests that run Draw, the prefix comes from
    // the settings file.
    void Prefix(const wchar_t* prefix) { m_sIpPrefix = prefix; }
    // One style under every kind's name.
    void Setup(const PCCParamStyle& style, int direction = 0, int doubleFrame = 0, int group = 1,
               int position = 0, int grid = 1) {
        // The name is set on a copy and then passed for all three kinds, so the kind of a test's
        // curve does not affect which style is found.
        PCCParamStyle named = style;
        named.name = L"表";
        // Direction 0 sets values beside captions, 1 below them, and 2 turns the table parallel to
        // the curve. The 2.5 is the text height; with a margin of 1 above and below, a row is 4.5
        // high.
        Init(direction, doubleFrame, group, {named}, L"表", L"表", L"表", position, grid, 2.5, L"");
    }
};

// Everything the tables drew, by kind.
struct ParamLabelDrawn {
    std::vector<AcDbObjectId> texts, lines, plines;
    size_t Count() const { return texts.size() + lines.size() + plines.size(); }
};

class CurveParamLabelTest : public frametest::RoadTest {
protected:
    // The base set-up comes first, then the project is opened. The curves and the tables need
    // their layers before anything is drawn on them.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        // Holds no labelling section, so a test that depends on a prefix or a first number writes
        // its own settings.
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[其他]\r\n");
        AddLayer(L"Axis");
        AddLayer(kCurveTableLayer);
    }
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(name);
        // Once added, the record belongs to the drawing, so it is closed and not deleted.
        EXPECT_EQ(table->add(record), Acad::eOk);
        record->close();
        table->close();
    }

    // The road's curves from IP rows: a start straight from (0, 0), the
    // rows, an end straight to the end point.
    static HhQx::CurveArray Road(const std::vector<std::wstring>& rows, double endX, double endY) {
        // The rows are put together as the text of an IP file and read by ReadJdFile, so the tests
        // get curves from the same reader as a real road.
        CStringArray lines;
        lines.Add(L"VORL71&K");
        lines.Add(Row(L"-1", 0, 0) + L" 100");
        for (const std::wstring& row : rows)
            lines.Add(row.c_str());
        lines.Add(Row(L"-2", endX, endY));
        HhQx::CurveArray curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        return curves;
    }
    static CString Row(const wchar_t* head, double x, double y) {
        CString text;
        // The northing is written before the easting: Row(L"1", 500, 0) gives "1 3000000.750000
        // 500500.250000". An empty head leaves just the pair after a blank, which lets a second IP
        // follow the first on one line.
        text.Format(L"%s %.6f %.6f", head, kParamLabelN + y, kParamLabelE + x);
        return text;
    }
    // The basic curve at IP (500, 0) turning 45° left, spirals ls, radius r
    // (the row gives the spirals' parameters).
    static HhQx::CurveArray Basic(double r, double ls) {
        CString row = Row(L"1", 500, 0);
        CString values;
        // A spiral's parameter is the root of radius times length: 300 and 60 give 134.164. A
        // length of 0 gives 0, a curve without spirals.
        const double a = std::sqrt(r * ls);
        values.Format(L" 100000000 %.10f %g %.10f 100000000", a, r, a);
        // From the IP (500, 0) to the end (1000, 500) the direction is 45° left of the x axis. The
        // result has three entries: straight, curve, straight, so the tests use road[1].
        return Road({(row + values).GetString()}, 1000, 500);
    }
    // Draws the curves on "Axis"; with a code, their elements are staked.
    static void Place(HhQx::CurveArray& curves, const wchar_t* code) {
        // The order matters: Draw creates the entities, and the extended data and stake ranges are
        // then written to those entities.
        for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
            curves[i].Draw(L"Axis", false);
            if (curves[i].nQxType != 0) {
                EXPECT_TRUE(curves[i].WriteExtendData(true, CString()));
            }
            // Without a code the elements stay unstaked, which is how a test gets a curve with no
            // stake to show.
            if (code == nullptr) continue;
            double at = curves[i].dStartStk;
            for (INT_PTR j = 0; j < curves[i].m_qxdyArr.GetSize(); ++j) {
                // The range of one element: it starts where the last one ended. For Basic(300, 60)
                // the first covers dStartStk to dStartStk + 60. Group 1010 holds a point, so start
                // and end go in as x and y, with z left at 0.
                const double range[3] = {at, at + curves[i].m_qxdyArr[j].L, 0};
                at = range[1];
                CString app = L"DOZI_";
                app += code;
                EXPECT_TRUE(OxData(curves[i].m_qxdyArr[j].entId).SetxData(app, 1010, range));
            }
        }
    }
    // Gives an element the IP number that a number label would leave on it; GetDimStr and
    // SplitArcPair prefer it to their own numbering.
    static void Tag(AcDbObjectId id, int number) {
        ASSERT_TRUE(OxData(id).SetxData(L"ICDIM_INTERPT", 1070, number));
    }

    // A one-IP curve of one arc element (not drawn) for the values that do
    // not need the drawing.
    static HhQx::CQxData Bare(double deflection, int turn) {
        // The arc has no entity, so this curve serves for values and layout but not for stakes or
        // links, which are stored on the drawn elements. A turn of 1 is shown as (R), -1 as (L).
        HhQx::CQxData curve;
        curve.nQxType = 10;
        curve.k = turn;
        curve.dTurnAng1 = deflection;
        curve.m_jd = ParamLabelP(10, 20);
        HhQx::CQxdy arc;
        arc.nType = 1;
        arc.R1 = arc.R2 = 300;
        arc.L = 100;
        curve.m_qxdyArr.Add(arc);
        return curve;
    }
    static HhQx::CQxData TwoIps() {
        HhQx::CQxData curve = Bare(Deg(20), 1);
        curve.nJdType = 2;
        curve.dTurnAng2 = Deg(30);
        // The three IPs lie 50 apart on one line, so a value taken from the wrong one shows up in
        // its coordinates.
        curve.m_jd = ParamLabelP(0, 0);
        curve.m_jd1 = ParamLabelP(30, 40);
        curve.m_jd2 = ParamLabelP(60, 80);
        return curve;
    }

    // Each text is an item name and its caption, joined by a semicolon: "T1;T=" writes "T="
    // followed by the value of T1. Cells not given stay empty.
    static PCCParamStyle Style(std::initializer_list<std::initializer_list<const wchar_t*>> rows) {
        PCCParamStyle style;
        int i = 0;
        for (const auto& row : rows) {
            int j = 0;
            for (const wchar_t* cell : row)
                style.cells[i][j++] = cell;
            ++i;
        }
        return style;
    }

    // Reads the drawing afresh at each call, so a result taken earlier does not follow later
    // drawing or erasing.
    ParamLabelDrawn OnLayer() const {
        ParamLabelDrawn out;
        out.texts = suitetest::EntitiesOf<AcDbText>(Db(), kCurveTableLayer);
        out.lines = suitetest::EntitiesOf<AcDbLine>(Db(), kCurveTableLayer);
        out.plines = suitetest::EntitiesOf<AcDbPolyline>(Db(), kCurveTableLayer);
        return out;
    }
    // Erases everything on the tables' layer.
    void Clear() const {
        // The curves are on another layer and stay, so a loop can draw its next table for the same
        // curve.
        const ParamLabelDrawn d = OnLayer();
        for (const auto* list : {&d.texts, &d.lines, &d.plines})
            for (AcDbObjectId id : *list)
                KV::Erase(id);
    }
    static std::wstring TextOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        // A text that cannot be opened gives "?", so the comparison fails visibly and the test
        // does not crash.
        return text.openStatus() == Acad::eOk ? std::wstring(text->textStringConst()) : L"?";
    }
    // Where the label put the text: a justified text at its alignment point.
    static AcGePoint3d TextAt(AcDbObjectId id) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        // The position of a justified text depends on the width of its string, so comparing it
        // would tie the tests to the font.
        return text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
    }
    // For a table's frame the order is top left, top right, bottom right, bottom left, and the
    // first corner again, hence five vertices. The width is read only when asked for.
    static std::vector<AcGePoint3d> Vertices(AcDbObjectId id, double* width = nullptr) {
        AcDbObjectPointer<AcDbPolyline> pline(id, AcDb::kForRead);
        std::vector<AcGePoint3d> out;
        for (unsigned i = 0; i < pline->numVerts(); ++i) {
            AcGePoint3d p;
            pline->getPointAt(i, p);
            out.push_back(p);
        }
        if (width) pline->getConstantWidth(*width);
        return out;
    }
    // The text at that place, "" when none.
    static std::wstring TextNear(const ParamLabelDrawn& d, const AcGePoint3d& at) {
        for (AcDbObjectId id : d.texts)
            if (TextAt(id).distanceTo(at) < kParamLabelTol) return TextOf(id);
        // An empty result makes a misplaced text fail against the string expected there.
        return L"";
    }
    // The handle of the group that holds the curve's table, read from the given element. It stays
    // empty when the element has no link.
    static CString Link(AcDbObjectId id) {
        CString handle;
        OxData(id).GetxData(kCurveTableLinkApp, 1000, handle);
        return handle;
    }
    static bool Tagged(AcDbObjectId id, const wchar_t* app) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        // The returned list belongs to the caller and has to be released, whether or not the
        // application name was found.
        resbuf* data = entity->xData(app);
        const bool found = data != nullptr;
        acutRelRb(data);
        return found;
    }
};

// ---------------------------------------------------------------------------
// Values

TEST_F(CurveParamLabelTest, ASymmetricBasicCurveShowsItsElementsAndEqualShifts) {
    HhQx::CurveArray road = Basic(300, 60);
    // The following lines index road[1], so a road of another size must stop the test here.
    ASSERT_EQ(road.GetSize(), 3);
    Place(road, L"K");
    const HhQx::CQxData& curve = road[1];
    ParamLabelProbe probe;
    probe.Setup(PCCParamStyle());

    const double p = HhQx::Cal_HHQX_P(300, 60), q = HhQx::Cal_HHQX_Q(300, 60);
    // Tangent of a symmetric curve: (R + p) * tan(deflection / 2) + q. With p near 0.5 and q near
    // 29.99 this is about 300.5 * 0.4142 + 29.99 = 154.46.
    const double t = (300 + p) * std::tan(Deg(45) / 2) + q;
    CString pText, qText, tText;
    pText.Format(L"%.3f", p);
    qText.Format(L"%.3f", q);
    tText.Format(L"%.3f", t);
    // Each spiral of 60 takes over half its length of the circle's angle, so the arc keeps 300 *
    // 0.7854 - 60 = 175.62. With the two spirals the curve is 295.62 long.
    const double length = 2 * 60 + 300 * Deg(45) - 60;
    CString lengthText;
    lengthText.Format(L"%.3f", length);
    CString correction;
    // What the two tangents are longer than the curve: 308.92 - 295.62, about 13.30.
    correction.Format(L"%.3f", std::fabs(2 * t - length));
    CString parameter;
    parameter.Format(L"%.3f", std::sqrt(300.0 * 60));
    // Item names match in either case, as with r1, ls2, q2 and t1. A known item the curve has no
    // element for gives 0.000, an unknown name gives an empty text. The X coordinate is the
    // drawing's y, the northing.
    const struct {
        const wchar_t* key;
        CString text;
    } rows[] = {
        {L"半径R", L"300.000"},
        {L"半径r1", L"300.000"},
        {L"Ls1", L"60.000"},
        {L"ls2", L"60.000"},
        {L"参数A1", parameter},
        {L"P1", pText},
        {L"P2", pText},
        {L"Q1", qText},
        {L"q2", qText},
        {L"T1", tText},
        {L"t1", tText},
        {L"T2", tText},
        {L"曲线总长", lengthText},
        {L"校正值D", correction},
        {L"半径R2", L"0.000"},
        {L"参数A3", L"0.000"},
        {L"X坐标", L"3000000.750"},
        {L"Y坐标", L"500500.250"},
        {L"未知", L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(probe.GetDimStr(1, row.key, curve), row.text) << row.key;
    // The IP lies one tangent beyond the start, so its stake is the start stake plus t. It can be
    // given because Place staked the elements.
    EXPECT_EQ(probe.GetDimStr(1, L"交点桩号", curve),
              DL::StakeToDimStr(curve.dStartStk + t, nullptr, CString(), CString()));
    // The row turns left by 45°; %%d is the degree sign in a drawing text.
    EXPECT_EQ(probe.GetDimStr(1, L"转角", curve), L"45%%d(L)");
    EXPECT_EQ(probe.GetDimStr(1, L"半径R", HhQx::CQxData()), L"") << "no elements";
}

TEST_F(CurveParamLabelTest, ACurveWithoutSpiralsLeavesTheShiftsEmpty) {
    // A spiral length of 0 makes both parameters 0, leaving the arc with no shifts to show.
    HhQx::CurveArray road = Basic(300, 0);
    // No code is given, so there are no stakes either, and the IP stake is expected to be empty
    // too.
    Place(road, nullptr);
    ParamLabelProbe probe;
    probe.Setup(PCCParamStyle());
    for (const wchar_t* key : {L"P1", L"P2", L"Q1", L"Q2", L"交点桩号"})
        EXPECT_EQ(probe.GetDimStr(1, key, road[1]), L"") << key;
    // The parameter is still written as a number, unlike the shifts.
    EXPECT_EQ(probe.GetDimStr(1, L"参数A1", road[1]), L"0.000");
}

TEST_F(CurveParamLabelTest, TheNumberComesFromTheIpLabelElseFromTheCaller) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    probe.Setup(PCCParamStyle());
    probe.Prefix(L"ZD");
    // No element carries a number yet, so the caller's 3 is used behind the prefix.
    EXPECT_EQ(probe.GetDimStr(3, L"序号", road[1]), L"ZD3");
    // The label sits on the third element and its 12 still wins over the 3 passed in, so more than
    // the first element is searched.
    Tag(road[1].m_qxdyArr[2].entId, 12);
    probe.Prefix(L"JD");
    EXPECT_EQ(probe.GetDimStr(3, L"序号", road[1]), L"JD12");
    // A turn-back curve gives no IP stake.
    HhQx::CQxData turnBack = road[1];
    // Changed on a copy, which keeps the entities and their stakes: the notice depends on the
    // kind, not on missing data.
    turnBack.nQxType = 14;
    EXPECT_EQ(probe.GetDimStr(3, L"交点桩号", turnBack), L"忽略回头曲线");
}

TEST_F(CurveParamLabelTest, DeflectionsFollowTheDrawingsAngleFormat) {
    const struct {
        int format, precision, turn;
        const wchar_t* text;
    } rows[] = {
        {0, 2, -1, L"35.50%%d(L)"},
        {0, 0, 1, L"36%%d(R)"},
        {1, 4, 1, L"35%%d30'0\"(R)"},
    };
    for (const auto& row : rows) {
        // Both settings belong to the drawing, so every row sets both and does not inherit one
        // from the row before.
        ASSERT_TRUE(DL::SetAngForm(row.format));
        ASSERT_TRUE(DL::SetAngPrec(row.precision));
        ParamLabelProbe probe;
        probe.Setup(PCCParamStyle());
        EXPECT_EQ(probe.GetDimStr(1, L"转角", Bare(Deg(35.5), row.turn)), row.text) << row.format;
    }
}

TEST_F(CurveParamLabelTest, TwoIpsShowTwoNumbersAndAnglesButTheFirstIpsCoordinates) {
    // Whole decimal degrees, set here so that the expected texts do not depend on the drawing's
    // defaults.
    ASSERT_TRUE(DL::SetAngForm(0));
    ASSERT_TRUE(DL::SetAngPrec(0));
    ParamLabelProbe probe;
    probe.Setup(PCCParamStyle());
    const HhQx::CQxData curve = TwoIps();
    // The caller's 7 numbers the first IP; the second takes the next number.
    EXPECT_EQ(probe.GetDimStr(7, L"序号", curve), L"JD7  JD8");
    EXPECT_EQ(probe.GetDimStr(7, L"转角", curve), L"20%%d(R)  30%%d(R)");
    // The first IP is m_jd1 at (30, 40): northing 3000000.75 + 40. Had m_jd been used, the text
    // would be 3000000.750.
    EXPECT_EQ(probe.GetDimStr(7, L"X坐标", curve), L"3000040.750") << "drawing y of the first IP";
    EXPECT_EQ(probe.GetDimStr(7, L"Y坐标", curve), L"500030.250");
}

TEST_F(CurveParamLabelTest, ADrawnTwoIpCurveShowsBothIpStakesTheirDistanceApart) {
    // One row with two IPs, (400, 0) and (573.2, 100), about 200 apart in a direction of 30°. Its
    // values follow the second pair.
    HhQx::CurveArray road = Road(
        {(Row(L"3", 400, 0) + Row(L"", 573.2, 100) + L" 100000000 150 400 0 500 150 100000000").GetString()},
        1200, 900);
    ASSERT_EQ(road.GetSize(), 3);
    Place(road, L"K");
    const HhQx::CQxData& curve = road[1];
    ASSERT_EQ(curve.nJdType, 2);
    ParamLabelProbe probe;
    probe.Setup(PCCParamStyle());
    // CalcCurveT runs on a copy, because the road's curve is only held by a const reference.
    HhQx::CQxData work = curve;
    double t1 = 0, t2 = 0;
    ASSERT_TRUE(work.CalcCurveT(t1, t2));
    const double d1 = curve.m_jd.distanceTo(curve.m_jd1);
    const double d12 = curve.m_jd1.distanceTo(curve.m_jd2);
    // The tangent is measured from m_jd, where the outer straights meet. The first IP lies d1
    // nearer to the start, so its stake is the start stake plus |t1| - d1, and the second IP
    // follows d12 later.
    const double first = curve.dStartStk + std::fabs(t1) - d1;
    EXPECT_EQ(probe.GetDimStr(1, L"交点桩号", curve),
              DL::StakeToDimStr(first, nullptr, CString(), CString()) + L"  " +
                  DL::StakeToDimStr(first + d12, nullptr, CString(), CString()));
    CString tangent;
    tangent.Format(L"%.3f", std::fabs(t1) - d1);
    EXPECT_EQ(probe.GetDimStr(1, L"T1", curve), tangent) << "measured from the first IP";
}

// ---------------------------------------------------------------------------
// The table

TEST_F(CurveParamLabelTest, AHorizontalTableWritesCaptionsBeforeValuesInsideItsGridAndFrame) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    // The cell without a semicolon takes no room.
    probe.Setup(Style({{L"半径R;R=", L"no key", L"Ls1;Ls="}, {L"T1;T="}}));
    // a is the width of a caption column, d of a value column, c the margin around a text, b the
    // gap between two frames and e the width of the inner frame.
    const double a = 20, b = 0.75, c = 1, d = 30, e = 0.2;
    const AcGePoint3d corner = ParamLabelP(100, 200);
    // The false asks for the given corner instead of automatic placement.
    ASSERT_TRUE(probe.DimOne(1, road[1], kParamLabelApp, a, b, c, d, e, false, corner));
    const ParamLabelDrawn drawn = OnLayer();
    // Row height: the 2.5 of text with the margin above and below, here 4.5.
    const double r = 2 * c + 2.5;
    const AcGePoint3d p0 = corner + AcGeVector3d(c, -c, 0);
    // Three cells with a caption, two texts each.
    EXPECT_EQ(drawn.texts.size(), 6u);
    EXPECT_EQ(TextNear(drawn, p0), L"R=");
    EXPECT_EQ(TextNear(drawn, p0 + AcGeVector3d(a, 0, 0)), L"300.000");
    // Starts at a + d = 50, directly after the first pair: the cell between them was skipped
    // without leaving a gap.
    EXPECT_EQ(TextNear(drawn, p0 + AcGeVector3d(a + d, 0, 0)), L"Ls=");
    EXPECT_EQ(TextNear(drawn, p0 + AcGeVector3d(2 * a + d, 0, 0)), L"60.000");
    EXPECT_EQ(TextNear(drawn, p0 + AcGeVector3d(0, -r, 0)), L"T=");
    // One row line, three column lines; the shorter row leaves room.
    EXPECT_EQ(drawn.lines.size(), 4u);
    // The vertices are read from the first polyline, so there has to be exactly one.
    ASSERT_EQ(drawn.plines.size(), 1u);
    const std::vector<AcGePoint3d> frame = Vertices(drawn.plines[0]);
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_TRUE(frame[0].isEqualTo(corner, ge::kCurveTol));
    // Two pairs of columns and two rows: 100 wide and 9 high. The width follows the longer row.
    EXPECT_TRUE(frame[2].isEqualTo(corner + AcGeVector3d(2 * (a + d), -2 * r, 0), ge::kCurveTol));
    for (AcDbObjectId id : drawn.texts)
        EXPECT_TRUE(Tagged(id, kParamLabelApp));
    for (AcDbObjectId id : drawn.lines)
        EXPECT_TRUE(Tagged(id, kParamLabelApp));
    EXPECT_TRUE(Tagged(drawn.plines[0], kParamLabelApp));
}

TEST_F(CurveParamLabelTest, AVerticalTablePutsValuesUnderCaptions) {
    ParamLabelProbe probe;
    // The 1 is the vertical direction. Here the value width of 30 plays no part: the columns are a
    // = 20 apart.
    probe.Setup(Style({{L"半径R;R=", L"Ls1;Ls=", L"曲线总长;L="}}), 1);
    const double a = 20, c = 1;
    const AcGePoint3d corner = ParamLabelP(0, 0);
    ASSERT_TRUE(probe.DimOne(1, Bare(Deg(10), 1), kParamLabelApp, a, 0.75, c, 30, 0.2, false, corner));
    const ParamLabelDrawn drawn = OnLayer();
    const double r = 2 * c + 2.5;
    const AcGePoint3d p0 = corner + AcGeVector3d(c, -c, 0);
    EXPECT_EQ(TextNear(drawn, p0 + AcGeVector3d(a, 0, 0)), L"Ls=");
    // The value of Ls1 stands one row, 4.5, below its caption. It is 0.000 because the bare curve
    // has an arc and no spiral.
    EXPECT_EQ(TextNear(drawn, p0 + AcGeVector3d(a, -r, 0)), L"0.000");
    // Caption line from value line, and the columns at a and 2a.
    ASSERT_EQ(drawn.lines.size(), 3u);
    ASSERT_EQ(drawn.plines.size(), 1u);
    const std::vector<AcGePoint3d> frame = Vertices(drawn.plines[0]);
    // Three columns of 20 and two rows of 4.5, so the frame is 60 wide and 9 high.
    EXPECT_TRUE(frame[2].isEqualTo(corner + AcGeVector3d(3 * a, -2 * r, 0), ge::kCurveTol));
}

TEST_F(CurveParamLabelTest, TwoIpsDoubleTheDeflectionColumnInEveryRow) {
    // The cell without a caption takes no room: "转角" is the third column drawn.
    const PCCParamStyle style = Style({{L"序号;JD", L"note", L"半径R;R=", L"转角;α=", L"T2;T="}, {L"T1;T="}});
    const double a = 20, c = 1, d = 30;
    const AcGePoint3d corner = ParamLabelP(0, 0);
    double width[2] = {};
    // The first pass draws the table for a curve with one IP, the second for two, with the same
    // style, so that the widths can be compared.
    for (int i = 0; i < 2; ++i) {
        ParamLabelProbe probe;
        probe.Setup(style, 0, 0, 0, 0, 1);
        const HhQx::CQxData curve = i == 0 ? Bare(Deg(20), 1) : TwoIps();
        ASSERT_TRUE(probe.DimOne(1, curve, kParamLabelApp, a, 0.75, c, d, 0.2, false, corner));
        const ParamLabelDrawn drawn = OnLayer();
        ASSERT_EQ(drawn.plines.size(), 1u);
        width[i] = Vertices(drawn.plines[0])[1].x - corner.x;
        if (i == 1) {
            // The column line after column 2 stands 2d after its caption.
            std::vector<double> columns;
            for (AcDbObjectId id : drawn.lines) {
                AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
                // Keeps the vertical lines; a line between rows has different x at its ends.
                if (std::fabs(line->startPoint().x - line->endPoint().x) < kParamLabelTol)
                    columns.push_back(line->startPoint().x - corner.x);
            }
            std::sort(columns.begin(), columns.end());
            // Four pairs of columns have eight parts and so seven lines between them.
            ASSERT_EQ(columns.size(), 7u);
            // The deflection is the third pair: its caption ends at 3 * 20 + 2 * 30 = 120 and its
            // value, twice as wide, at 180.
            EXPECT_NEAR(columns[4], 3 * a + 2 * d, kParamLabelTol);
            EXPECT_NEAR(columns[5], 3 * a + 4 * d, kParamLabelTol);
        }
        // Without this the second pass would find two frames and stop at the check above.
        Clear();
    }
    EXPECT_NEAR(width[0], 4 * (a + d), kParamLabelTol);
    // The total grows from 200 to 230, by one value column, although the second row has no
    // deflection cell.
    EXPECT_NEAR(width[1] - width[0], d, kParamLabelTol);
}

TEST_F(CurveParamLabelTest, ADoubleFrameEnclosesAThickInnerFrameAtTheGap) {
    ParamLabelProbe probe;
    probe.Setup(Style({{L"半径R;R="}}), 0, 1, 0, 0, 0);
    const double a = 20, b = 0.75, c = 1, d = 30, e = 0.2;
    const AcGePoint3d corner = ParamLabelP(0, 0);
    ASSERT_TRUE(probe.DimOne(1, Bare(Deg(10), 1), kParamLabelApp, a, b, c, d, e, false, corner));
    const ParamLabelDrawn drawn = OnLayer();
    EXPECT_TRUE(drawn.lines.empty()) << "no grid";
    ASSERT_EQ(drawn.plines.size(), 2u);
    // Started at -1, so that a width that was not read cannot pass for the outer frame's 0.
    double w0 = -1, w1 = -1;
    // Relies on the outer frame being drawn first, which makes it the first polyline on the layer.
    const std::vector<AcGePoint3d> outer = Vertices(drawn.plines[0], &w0);
    const std::vector<AcGePoint3d> inner = Vertices(drawn.plines[1], &w1);
    EXPECT_DOUBLE_EQ(w0, 0);
    EXPECT_DOUBLE_EQ(w1, e);
    const double r = 2 * c + 2.5;
    EXPECT_TRUE(inner[0].isEqualTo(outer[0] + AcGeVector3d(b, -b, 0), ge::kCurveTol));
    EXPECT_TRUE(inner[2].isEqualTo(outer[0] + AcGeVector3d(b + a + d, -b - r, 0), ge::kCurveTol));
    // The gap is the same on the far side: the inner frame is 50 by 4.5 and the outer one 51.5 by
    // 6.
    EXPECT_TRUE(outer[2].isEqualTo(inner[2] + AcGeVector3d(b, -b, 0), ge::kCurveTol));
    // The text stands at gap plus margin, 0.75 + 1 = 1.75, from the outer corner.
    EXPECT_EQ(TextNear(drawn, corner + AcGeVector3d(b + c, -b - c, 0)), L"R=");
}

TEST_F(CurveParamLabelTest, AParallelTableReadsLeftToRight) {
    const struct {
        // The table follows the middle direction of the curve, the start less half the right turn:
        // 100 - 10 = 90 and 10 - 10 = 0. The first gives 180 - 10 = 170, which would read upside
        // down, so it is turned by 180 to -10.
        double start, deflection, expected; // degrees
    } rows[] = {{180, 20, -10}, {100, 20, 90}, {10, 20, 0}};
    for (const auto& row : rows) {
        ParamLabelProbe probe;
        probe.Setup(Style({{L"半径R;R="}}), 2, 0, 0);
        HhQx::CQxData curve = Bare(Deg(row.deflection), 1);
        curve.dAng0 = Deg(row.start);
        ASSERT_TRUE(probe.DimOne(1, curve, kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
        const ParamLabelDrawn drawn = OnLayer();
        ASSERT_FALSE(drawn.texts.empty());
        AcDbObjectPointer<AcDbText> text(drawn.texts[0], AcDb::kForRead);
        const double angle = text->rotation();
        // Cosine and sine are compared instead of the angle, because -10° and 350° are the same
        // direction.
        EXPECT_NEAR(std::cos(angle), std::cos(Deg(row.expected)), kParamLabelTol) << row.start;
        EXPECT_NEAR(std::sin(angle), std::sin(Deg(row.expected)), kParamLabelTol) << row.start;
        // Closed by hand, since Clear erases this text and cannot do so while it is open for
        // reading.
        text.close();
        Clear();
    }
}

TEST_F(CurveParamLabelTest, AutomaticPlacementTakesTheAskedSideOfTheCurve) {
    // The road turns left at (500, 0): its curve's inside lies to the left.
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    const HhQx::CQxData& curve = road[1];
    ParamLabelProbe probe;
    int side = 0;
    // A point on the left gives -1 and one on the right gives 1.
    ASSERT_TRUE(probe.PosFromRoad(curve, ParamLabelP(500, 300), side));
    EXPECT_EQ(side, -1);
    ASSERT_TRUE(probe.PosFromRoad(curve, ParamLabelP(500, -300), side));
    EXPECT_EQ(side, 1);
    // The mirror lies across the curve.
    AcGePoint3d mirror;
    ASSERT_TRUE(probe.GetMirrorPt(curve, ParamLabelP(500, 300), mirror));
    ASSERT_TRUE(probe.PosFromRoad(curve, mirror, side));
    EXPECT_EQ(side, 1);
    // A curve with no elements has nothing to mirror across. The call fails and still fills in the
    // result, with the point itself.
    EXPECT_FALSE(probe.GetMirrorPt(HhQx::CQxData(), ParamLabelP(1, 2), mirror));
    EXPECT_TRUE(mirror.isEqualTo(ParamLabelP(1, 2), ge::kCurveTol)) << "a failed mirror is the point";
    EXPECT_FALSE(probe.PosFromRoad(HhQx::CQxData(), ParamLabelP(1, 2), side));

    // Left of the road and inside are the left; right and outside the right.
    const struct { int position, side; } rows[] = {{0, 1}, {1, -1}, {2, 1}, {3, -1}};
    const double a = 20;
    for (const auto& row : rows) {
        probe.Setup(Style({{L"半径R;R="}}), 0, 0, 0, row.position);
        // With true the place is found from the curve and the position setting, so the corner
        // passed here does not matter.
        ASSERT_TRUE(probe.DimOne(1, curve, kParamLabelApp, a, 0.75, 1, 30, 0.2, true, AcGePoint3d()));
        const ParamLabelDrawn drawn = OnLayer();
        ASSERT_EQ(drawn.plines.size(), 1u);
        // The side is judged at a point 3.5 * 20 = 70 to the right of the frame's first corner,
        // not at the corner itself.
        const AcGePoint3d anchor = Vertices(drawn.plines[0])[0] + AcGeVector3d(3.5 * a, 0, 0);
        const AcGePoint2d s(curve.m_spt.x, curve.m_spt.y), t(curve.m_ept.x, curve.m_ept.y);
        // The line runs from the curve's start to its end. sideOfLine counts the left as 1, the
        // opposite sign to PosFromRoad.
        EXPECT_EQ(ge::sideOfLine(s, t, AcGePoint2d(anchor.x, anchor.y)), row.side) << row.position;
        Clear();
    }
}

TEST_F(CurveParamLabelTest, TheStyleFollowsTheCurveKind) {
    std::vector<PCCParamStyle> styles(3);
    const wchar_t* names[] = {L"三", L"五", L"默认"};
    for (int i = 0; i < 3; ++i) {
        styles[i].name = names[i];
        // Each style uses its own name as the caption, so the drawn caption tells which style was
        // chosen.
        styles[i].cells[0][0] = CString(L"半径R;") + names[i];
    }
    const struct {
        int kind, elements;
        const wchar_t* style;
    } rows[] = {{1, 1, L"三"},  {12, 3, L"三"},   {5, 3, L"五"},   {13, 5, L"五"},
                {14, 5, L"五"}, {13, 3, L"默认"}, {2, 2, L"默认"}, {10, 1, L"默认"}};
    for (const auto& row : rows) {
        ParamLabelProbe probe;
        probe.Init(0, 0, 0, styles, L"三", L"五", L"默认", 0, 0, 2.5, L"");
        HhQx::CQxData curve = Bare(Deg(10), 1);
        curve.nQxType = row.kind;
        // Repeats the arc until the count is right; here the number of elements matters, not their
        // geometry.
        while (curve.m_qxdyArr.GetSize() < row.elements)
            curve.m_qxdyArr.Add(curve.m_qxdyArr[0]);
        ASSERT_TRUE(probe.DimOne(1, curve, kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
        // The caption stands one margin in from the corner, at (1, -1).
        EXPECT_EQ(TextNear(OnLayer(), ParamLabelP(1, -1)), row.style) << row.kind << " of " << row.elements;
        Clear();
    }
}

// ---------------------------------------------------------------------------
// The link to a grouped table

TEST_F(CurveParamLabelTest, AGroupedTableDrawnTwiceLeavesOneTable) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    probe.Setup(Style({{L"半径R;R=", L"Ls1;Ls="}}));
    ASSERT_TRUE(probe.DimOne(1, road[1], kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
    // Texts, lines and frames together; a leftover of the first table would raise the count after
    // the second drawing.
    const size_t once = OnLayer().Count();
    // The link is kept on the curve's first element.
    const CString first = Link(road[1].m_qxdyArr[0].entId);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_TRUE(probe.DimOne(1, road[1], kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
    EXPECT_EQ(OnLayer().Count(), once);
    // The old group is gone with its table, so a link that still named it would leave the next
    // redraw unable to find the table.
    EXPECT_NE(Link(road[1].m_qxdyArr[0].entId), first) << "the link names the new group";

    HhQx::CurveArray one;
    one.Add(road[1]);
    // True tells that a table was found and erased. The second call finds none and gives false, so
    // a caller cannot take the result for mere absence of errors.
    EXPECT_TRUE(probe.DelOldDim(one));
    EXPECT_EQ(OnLayer().Count(), 0u);
    EXPECT_FALSE(probe.DelOldDim(one)) << "nothing left to erase";
}

TEST_F(CurveParamLabelTest, AnUngroupedTableIsNotLinked) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    // The last 0 turns grouping off.
    probe.Setup(Style({{L"半径R;R="}}), 0, 0, 0);
    ASSERT_TRUE(probe.DimOne(1, road[1], kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
    EXPECT_TRUE(Link(road[1].m_qxdyArr[0].entId).IsEmpty());
    HhQx::CurveArray one;
    one.Add(road[1]);
    // Without a link the table cannot be found from its curve, so it stays in the drawing and a
    // later labelling would not replace it.
    EXPECT_FALSE(probe.DelOldDim(one));
    EXPECT_EQ(OnLayer().Count(), 4u) << "two texts, a column line, the frame";
}

TEST_F(CurveParamLabelTest, ALinkToAnotherGroupOrEntityErasesNothing) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    // A user's group of the road's straights, and a lone line.
    AcDbObjectIdArray members;
    members.append(road[0].m_qxdyArr[0].entId);
    members.append(road[2].m_qxdyArr[0].entId);
    AcDbObjectId group;
    // A group that is real but holds no table, so the check has to look at what the members are,
    // not only at whether the link leads to a group.
    ASSERT_TRUE(DL::CreateGroup(members, nullptr, group));
    AcDbObjectId line;
    YUXDimPub::CreateLine(ParamLabelP(0, 0), ParamLabelP(1, 1), L"Axis", line);
    HhQx::CurveArray one;
    one.Add(road[1]);
    ParamLabelProbe probe;
    // Each pass overwrites the link on the first element, first with the foreign group's handle,
    // then with that of an entity that is no group.
    for (AcDbObjectId target : {group, line}) {
        ASSERT_TRUE(OxData(road[1].m_qxdyArr[0].entId)
                        .SetxData(kCurveTableLinkApp, 1000, Tarvel::objIdToHandleStr(target).GetString()));
        EXPECT_FALSE(probe.DelOldDim(one));
    }
    for (AcDbObjectId id : {road[0].m_qxdyArr[0].entId, road[2].m_qxdyArr[0].entId, line}) {
        // Starts as true, so that the check fails if IsErased does not fill it in.
        bool erased = true;
        ASSERT_TRUE(KV::IsErased(id, erased));
        EXPECT_FALSE(erased);
    }
}

TEST_F(CurveParamLabelTest, AMissingOrEmptyStyleKeepsTheEarlierTable) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    probe.Setup(Style({{L"半径R;R="}}));
    ASSERT_TRUE(probe.DimOne(1, road[1], kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
    // The table that both failed attempts have to leave as it is.
    const size_t before = OnLayer().Count();
    ASSERT_GT(before, 0u);
    frametest::TraceLines traces;
    // A style that is found by its name but has no cell filled in.
    probe.Setup(PCCParamStyle());
    EXPECT_FALSE(probe.DimOne(1, road[1], kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
    EXPECT_TRUE(traces.Has(L"\n 样式内容为空 表"));
    // No styles at all, so the name asked for cannot be found.
    probe.Init(0, 0, 1, {}, L"无", L"无", L"无", 0, 1, 2.5, L"");
    EXPECT_FALSE(probe.DimOne(1, road[1], kParamLabelApp, 20, 0.75, 1, 30, 0.2, false, ParamLabelP(0, 0)));
    EXPECT_TRUE(traces.Has(L"\n DimOne(),样式:无 不存在!"));
    // The style therefore has to be checked before the old table is erased; in the other order a
    // failed redraw would lose the table.
    EXPECT_EQ(OnLayer().Count(), before);
}

// ---------------------------------------------------------------------------
// Arc pairs and the commands

TEST_F(CurveParamLabelTest, AWholeRoadIsNumberedPastItsBareIps) {
    // Two curves with a bare IP between them.
    HhQx::CurveArray road = Road({(Row(L"1", 300, 0) + L" 100000000 0 200 0 100000000").GetString(),
                                  (Row(L"0", 600, 300)).GetString(),
                                  (Row(L"1", 900, 300) + L" 100000000 0 200 0 100000000").GetString()},
                                 1200, 0);
    Place(road, L"K");
    int kinds0 = 0;
    for (INT_PTR i = 0; i < road.GetSize(); ++i)
        kinds0 += road[i].nQxType == 0 ? 1 : 0;
    // Makes sure the road has entries that are not curves, or the numbering below would prove
    // nothing.
    ASSERT_GE(kinds0, 1);
    // The project's own settings: the prefix, and 5 as the number of the first IP.
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[交点标注]\r\n交点前缀=JD\r\n起始交点序号=5\r\n");
    ParamLabelProbe probe;
    // 2 labels the whole road of the picked element, 1 a picked curve at a picked corner, 0 the
    // picked curves at an automatic place.
    probe.SetDimStyle(2);
    probe.Setup(Style({{L"序号;No"}}), 0, 0, 1);
    // Picking the first straight is enough: the road's other elements are found from it.
    Script(L"handle " + std::wstring(Tarvel::objIdToHandleStr(road[0].m_qxdyArr[0].entId)) + L"\n");
    EXPECT_TRUE(probe.Draw());
    std::vector<std::wstring> numbers;
    for (AcDbObjectId id : OnLayer().texts)
        if (TextOf(id).rfind(L"JD", 0) == 0) numbers.push_back(TextOf(id));
    // The order in which the texts come from the layer is not what is tested.
    std::sort(numbers.begin(), numbers.end());
    // The bare IP uses up no number, so the second curve is 6 and not 7.
    EXPECT_EQ(numbers, (std::vector<std::wstring>{L"JD5", L"JD6"}));
}

TEST_F(CurveParamLabelTest, AMissingProjectSettingsFileIsCopiedFromTheSystem) {
    // Only the system folder gets these values, so a label with them shows that the project's file
    // was made from the system's and then read.
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[交点标注]\r\n交点前缀=SYS\r\n起始交点序号=9\r\n");
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    probe.SetDimStyle(2);
    probe.Setup(Style({{L"序号;No"}}));
    Script(L"handle " + std::wstring(Tarvel::objIdToHandleStr(road[1].m_qxdyArr[1].entId)) + L"\n");
    EXPECT_TRUE(probe.Draw());
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\kvvrcfg.ini"));
    bool found = false;
    for (AcDbObjectId id : OnLayer().texts)
        found = found || TextOf(id) == L"SYS9";
    // Prefix and first number both come from the copied file.
    EXPECT_TRUE(found);
}

TEST_F(CurveParamLabelTest, TheAutomaticCommandLabelsACurveOnceForTwoOfItsElements) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    ParamLabelProbe probe;
    probe.SetDimStyle(0);
    probe.Setup(Style({{L"序号;No"}}));
    const auto pick = [](AcDbObjectId id) {
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id)) + L"\n";
    };
    // Two elements of the same curve, then an empty line to end the selection.
    Script(pick(road[1].m_qxdyArr[0].entId) + pick(road[1].m_qxdyArr[1].entId) + L"\n");
    EXPECT_TRUE(probe.Draw());
    // Every table here has a single frame, so one polyline means one table.
    EXPECT_EQ(OnLayer().plines.size(), 1u);
}

TEST_F(CurveParamLabelTest, ThePickedCommandLabelsThePickedCurveAtTheCorner) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    // A straight is no curve of the command: asked again.
    const AcDbObjectId straight = road[0].m_qxdyArr[0].entId;
    const AcDbObjectId arc = road[1].m_qxdyArr[1].entId;
    const auto pick = [](AcDbObjectId id) {
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id)) + L"\n";
    };
    ParamLabelProbe probe;
    probe.SetDimStyle(1);
    probe.Setup(Style({{L"半径R;R="}}));
    // The straight is refused with a message and the command asks again; the arc is taken, and the
    // last line is the corner of the table.
    Script(pick(straight) + pick(arc) + L"500100,3000200\n");
    EXPECT_TRUE(probe.Draw());
    EXPECT_NE(Printed().find(L"没有选中指定实体,请重新选择."), std::wstring::npos);
    const ParamLabelDrawn drawn = OnLayer();
    ASSERT_EQ(drawn.plines.size(), 1u);
    EXPECT_TRUE(Vertices(drawn.plines[0])[0].isEqualTo(AcGePoint3d(500100, 3000200, 0), ge::kCurveTol));
    // Draw brings its own sizes: the value stands a margin of 1 and a caption width of 20 from the
    // corner.
    EXPECT_EQ(TextNear(drawn, AcGePoint3d(500100, 3000200, 0) + AcGeVector3d(1 + 20, -1, 0)), L"300.000");

    // Cancelling the corner draws nothing.
    Clear();
    Script(pick(arc) + L"<esc>\n");
    // Esc at the corner still counts as a completed command, so the missing table is the sign of
    // the cancel.
    EXPECT_TRUE(probe.Draw());
    EXPECT_EQ(OnLayer().Count(), 0u);
}

TEST_F(CurveParamLabelTest, TheUpdateLabelsWithTheSavedSettingsAndTheUsersStyleFile) {
    HhQx::CurveArray road = Basic(300, 60);
    Place(road, L"K");
    HhQx::CurveArray one;
    one.Add(road[1]);
    // Used without Init, so that the settings have to come from what is saved or, as here, from
    // the defaults.
    CDimPCCParam update;
    // An arc pair without its second element cannot be split: passed over.
    HhQx::CQxData broken = road[1];
    broken.nQxType = 8;
    // One element left where a pair needs two.
    broken.m_qxdyArr.SetSize(1);
    {
        frametest::TraceLines traces;
        update.RealTimeDim(one);
        // No style file exists yet; the update reports the path it looked for and draws nothing.
        EXPECT_TRUE(traces.Has(L"\nunexpect file NotExist:T:\\Road\\Interchange\\sys\\PCCParamDimStyle.xml"));
        EXPECT_EQ(OnLayer().Count(), 0u);
    }
    std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Interchange\\sys"));
    std::vector<PCCParamStyle> styles(1, Style({{L"半径R;R="}}));
    styles[0].name = L"三单元"; // the settings' default for a basic curve
    ASSERT_TRUE(YUXDimPub::SaveToXmlFile(L"T:\\Road\\Interchange\\sys\\PCCParamDimStyle.xml", styles));
    // Put before the good curve, so the update has to go on after failing on the first entry.
    one.InsertAt(0, broken);
    {
        frametest::TraceLines traces;
        update.RealTimeDim(one);
        EXPECT_TRUE(traces.Has(L"\n 不能拆分圆圆曲线!"));
    }
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Home\\PCCParamDimStyle.xml")) << "the user's copy made";
    // One table, for the good curve; the broken pair adds none.
    EXPECT_EQ(OnLayer().plines.size(), 1u);
    EXPECT_FALSE(Link(road[1].m_qxdyArr[0].entId).IsEmpty()) << "grouped by default";
    // Labelling again replaces the table.
    update.RealTimeDim(one);
    // The link written by the first update leads to the earlier table, which is erased before the
    // new one is drawn.
    EXPECT_EQ(OnLayer().plines.size(), 1u);
}

TEST_F(CurveParamLabelTest, AnArcPairIsLabelledAsTwoCurvesNumberedByItsIpLabel) {
    for (int kind : {7, 8}) {
        CString head;
        head.Format(L"%d", kind);
        // Two rows of the same kind, each with two IPs, share the IP at (470, 10). The reader
        // makes them one curve with two arcs, found below by its kind.
        HhQx::CurveArray road =
            Road({(Row(head, 400, 0) + Row(L"", 470, 10) + L" 150 100000000 300 -1").GetString(),
                  (Row(head, 470, 10) + Row(L"", 540, 30) + L" 150 300 100000000 -1").GetString()},
                 1200, 900);
        Place(road, L"K");
        INT_PTR at = -1;
        for (INT_PTR i = 0; i < road.GetSize(); ++i)
            if (road[i].nQxType == kind) at = i;
        ASSERT_GE(at, 0) << kind;
        const HhQx::CQxData& pair = road[at];
        ASSERT_EQ(pair.m_qxdyArr.GetSize(), 2) << kind;
        HhQx::CQxData first, second;
        int n1 = 0, n2 = 0;
        ASSERT_TRUE(SplitArcPair(pair, first, second, n1, n2));
        // With no label on either element both numbers are -1, and the caller has to number the
        // halves itself.
        EXPECT_EQ(n1, -1);
        EXPECT_EQ(n2, -1);
        // The label on the second element gives the second IP; the first is counted back from it,
        // 5 - 1 = 4.
        Tag(pair.m_qxdyArr[1].entId, 5);
        ASSERT_TRUE(SplitArcPair(pair, first, second, n1, n2));
        EXPECT_EQ(n1, 4);
        EXPECT_EQ(n2, 5);
        for (const HhQx::CQxData* half : {&first, &second}) {
            // Each half becomes a curve of one arc with one IP, the same shape as Bare, so the
            // table code needs no special case for pairs.
            EXPECT_EQ(half->nQxType, 10);
            EXPECT_EQ(half->nJdType, 1);
            ASSERT_EQ(half->m_qxdyArr.GetSize(), 1);
            EXPECT_EQ(half->m_qxdyArr[0].nIndex, -1);
            EXPECT_EQ(half->m_traversePts.length(), 4);
        }
        EXPECT_TRUE(first.m_jd.isEqualTo(pair.m_jd1, ge::kCurveTol));
        EXPECT_TRUE(second.m_jd.isEqualTo(pair.m_jd2, ge::kCurveTol));
        // The half keeps the id of its drawn arc, through which its stakes, label and link are
        // reached.
        EXPECT_EQ(second.m_qxdyArr[0].entId, pair.m_qxdyArr[1].entId);
        // The second half starts where the first arc ends.
        EXPECT_NEAR(second.dStartStk, pair.dStartStk + pair.m_qxdyArr[0].L, kParamLabelTol);
        // In kind 7 the arcs turn opposite ways, so the second half's turn is reversed; in kind 8
        // they turn the same way.
        EXPECT_EQ(second.k, kind == 7 ? -pair.k : pair.k);
        EXPECT_DOUBLE_EQ(second.dTurnAng1, pair.dTurnAng2);

        // The whole road: two tables, numbered by the label.
        ParamLabelProbe probe;
        probe.SetDimStyle(2);
        probe.Setup(Style({{L"序号;No"}}));
        Script(L"handle " + std::wstring(Tarvel::objIdToHandleStr(pair.m_qxdyArr[0].entId)) + L"\n");
        EXPECT_TRUE(probe.Draw());
        std::vector<std::wstring> numbers;
        for (AcDbObjectId id : OnLayer().texts)
            if (TextOf(id).rfind(L"JD", 0) == 0) numbers.push_back(TextOf(id));
        std::sort(numbers.begin(), numbers.end());
        // The label's numbers are used for the tables, not a count from the first IP of the
        // settings.
        EXPECT_EQ(numbers, (std::vector<std::wstring>{L"JD4", L"JD5"})) << kind;
        Clear();
        // The next kind's road is drawn in the same place: this one goes, so
        // that the pick of its pair reaches only its own road.
        for (INT_PTR i = 0; i < road.GetSize(); ++i)
            for (INT_PTR j = 0; j < road[i].m_qxdyArr.GetSize(); ++j)
                KV::Erase(road[i].m_qxdyArr[j].entId);
    }

    HhQx::CQxData single;
    single.nQxType = 1;
    HhQx::CQxData first, second;
    int n1 = 0, n2 = 0;
    // Refused by its kind before its elements matter; the next call has the right kind but no
    // elements to split.
    EXPECT_FALSE(SplitArcPair(single, first, second, n1, n2)) << "another kind";
    single.nQxType = 8;
    EXPECT_FALSE(SplitArcPair(single, first, second, n1, n2)) << "no elements";
}

} // namespace
