// Structures on the road plan at survey coordinates: the outline by type and
// length rule, the wings at the drawing scale, the group, the extended data
// read back, the factors from the settings and the road, and erasing a
// road's structures within a stake range.
#include "frame_test.h"
#include "modelfixture.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/planformation.h"
#include "roadstore/projmanager.h"

#include "base/codepage.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/dbutil.h"
#include "ge/planegeom.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// At these coordinates neighbouring doubles lie about 4.7e-10 apart, so the tolerance of 1e-6
// stays well above rounding and still catches a symbol that is misplaced or missized.
constexpr double kPlanFormationE = 500000.0, kPlanFormationN = 3000000.0;
constexpr double kPlanFormationTol = 1e-6;
using ge::kPi;

// The test road runs along local x from stake 0, so x is also the stake: PlanFormationP(80, 0) is
// the drawing point (500080, 3000000, 0) at stake 80.
AcGePoint3d PlanFormationP(double x, double y) {
    return AcGePoint3d(kPlanFormationE + x, kPlanFormationN + y, 0);
}

// A copy of what the tests need of a polyline, so no entity has to stay open once the walk through
// the drawing has ended.
struct Outline {
    std::vector<AcGePoint2d> points;
    int colour = 0;
};

// Draws structures into a drawing that holds one axis of 200 with the stake definition "K" from 0
// to 200. The helpers judge the result from the entities and groups in the database, not from the
// state of the drawer, so they also see what an earlier call left behind. Bridge and Factors are
// static and public because RoadFormationTest calls them without an object of this fixture.
class PlanFormationTest : public frametest::RoadTest {
public:
    // The order matters: the layers must exist before setLayer names one of them, and
    // WriteStakeDef needs the object id that posting the axis puts into road.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        // The settings start without the section [平面绘制桥涵], so a test that writes none of its own
        // draws with the defaults.
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[其他]\r\n");
        AddLayer(L"Axis");
        AddLayer(ZDM::kFormationLayer);
        auto* axis = new AcDbLine(PlanFormationP(0, 0), PlanFormationP(200, 0));
        axis->setLayer(L"Axis");
        ASSERT_EQ(DL::postToDatabase(axis, true, road), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(road, L"K", L"主线", 0, 200, 1, false));
    }
    // The three span arrays run in parallel, one entry per kind of span: 2 spans of 20 and 1 of 30
    // give 2*20 + 1*30 = 70, the length expected wherever a bridge is drawn by its spans. The type
    // is cast unchecked, so a row can pass the plain number of a type.
    static ZDM::FormationData Bridge(int type, double stake) {
        ZDM::FormationData data;
        data.m_type = static_cast<ZDM::FormationData::FormationType>(type);
        data.m_spanCounts.Add(2);
        data.m_spanLengths.Add(20);
        data.m_spanHeights.Add(1.5);
        data.m_spanCounts.Add(1);
        data.m_spanLengths.Add(30);
        data.m_spanHeights.Add(1.5);
        data.m_centerStake = stake;
        data.m_skewAngle = 0;
        data.m_bottomElev = 12.5;
        data.m_label = L"大桥";
        data.m_displayParam = L"1*10*1*2*3*0*6*7";
        return data;
    }
    // Factors at the point of the road at the stake, crossing at right angles.
    static ZDM::CDrawFormation::DrawFactor Factors(double stake, double scale) {
        ZDM::CDrawFormation::DrawFactor f;
        f.basePoint = PlanFormationP(stake, 0);
        // The road heads along +x, so a right-angled crossing points along -y. GetCurrentDrawFac
        // gives the same angle for this road.
        f.angle = -kPi / 2;
        f.scale = scale;
        // The text height follows the drawing scale, as the symbols do: at 1:500 the scale is 0.5
        // and the height 1.25.
        f.textHeight = 2.5 * scale;
        // The two sides differ on purpose for the checks: mixing them up changes the width read
        // back and the label point, which hangs on the wider side.
        f.leftWidth = 6;
        f.rightWidth = 7;
        return f;
    }
    // The outlines (polylines of width 0.5) on the structure layer.
    std::vector<Outline> Outlines() const {
        std::vector<Outline> out;
        ForEach([&](const AcDbEntity* entity) {
            auto* pline = AcDbPolyline::cast(entity);
            // getConstantWidth fails for a polyline whose segments differ in width. Such a
            // polyline is passed over, like the entities that are no polylines and those of
            // another width.
            double width = 0;
            if (pline == nullptr || pline->getConstantWidth(width) != Acad::eOk ||
                std::fabs(width - 0.5) > kPlanFormationTol) {
                return;
            }
            Outline outline;
            for (unsigned i = 0; i < pline->numVerts(); ++i) {
                AcGePoint2d pt;
                pline->getPointAt(i, pt);
                outline.points.push_back(pt);
            }
            outline.colour = pline->colorIndex();
            out.push_back(outline);
        });
        return out;
    }
    // The axis is a line too, but it sits on its own layer and is not counted. The tests take each
    // line on the structure layer as one drawn structure.
    std::vector<AcDbObjectId> CentreLines() const {
        return suitetest::EntitiesOf<AcDbLine>(Db(), ZDM::kFormationLayer);
    }
    // Passes pointers instead of references, so a callback can use the cast of a class and get
    // null for an entity of another kind.
    template <class F> void ForEach(F f) const {
        suitetest::ForEachEntity<AcDbEntity>(
            Db(), [&](const AcDbEntity& entity) { f(&entity); },
            suitetest::EntityFilter().Layer(ZDM::kFormationLayer));
    }
    // The groups of the drawing that still hold entities, and all of them.
    void Groups(int& filled, int& all) const {
        // Set before the first assertion, since a failing ASSERT returns from here at once and the
        // caller would otherwise read unset counts.
        filled = all = 0;
        AcDbDictionary* groups = nullptr;
        ASSERT_EQ(Db()->getGroupDictionary(groups, AcDb::kForRead), Acad::eOk);
        // newIterator hands over ownership, hence the delete below. The dictionary was opened by
        // hand and has to be closed by hand as well.
        AcDbDictionaryIterator* it = groups->newIterator();
        for (; !it->done(); it->next()) {
            AcDbObjectPointer<AcDbGroup> group(it->objectId(), AcDb::kForRead);
            // A group that cannot be opened, such as an erased one, counts in neither number.
            if (group.openStatus() != Acad::eOk) continue;
            ++all;
            // A group that lost its entities but was not erased raises all and not filled.
            // Comparing the two numbers shows whether erasing a structure left an empty group
            // behind.
            filled += group->numEntities() > 0 ? 1 : 0;
        }
        delete it;
        groups->close();
    }
    static double Distance(const AcGePoint2d& a, const AcGePoint2d& b) { return (b - a).length(); }
    AcDbObjectId road;
};

TEST_F(PlanFormationTest, OutlinesFollowTheTypeTheLengthRuleAndTheScale) {
    // The bridge lengths follow from the rule: 70 from the spans, 70 * 0.5 = 35 at 1:500, and 10
    // as the set length, for which Factors gives no value of its own. A measured value of 0 means
    // that only the number of outlines is checked.
    struct Row {
        const char* name;
        int type;
        bool useSpans;
        double scale;
        int outlines;
        double measured; // bridges: the edge along the road; culverts: a wing
    } rows[] = {
        {"bridge from its spans", 1, true, 1, 2, 70},
        {"bridge of the set length", 1, false, 1, 2, 10},
        {"bridge at 1:500", 1, true, 0.5, 2, 35},
        {"over-crossing with approaches", 2, true, 1, 4, 70},
        {"interchange: no outline", 4, true, 1, 0, 0},
        {"culvert wings at 1:500", 10, true, 0.5, 3, 1.0},
        {"box passage", 14, true, 1, 6, 0},
    };
    // The structures share one drawing. Steps of 25 put the seven rows at the stakes 10 to 160,
    // all on the road.
    double stake = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows stay in the drawing, so each row is judged by what it adds. This count is
        // also the index of its first new outline, which relies on the walk meeting entities in
        // the order they were drawn.
        const size_t before = Outlines().size();
        ZDM::CDrawFormation::DrawFactor f = Factors(stake, row.scale);
        f.useSpans = row.useSpans;
        ZDM::CDrawFormation drawer;
        ASSERT_TRUE(drawer.DrawPMFormation(Bridge(row.type, stake), f, false, kPi / 2));
        stake += 25;
        const std::vector<Outline> all = Outlines();
        ASSERT_EQ(all.size() - before, static_cast<size_t>(row.outlines));
        if (row.outlines == 0) continue;
        const Outline& first = all[before];
        EXPECT_EQ(first.colour, 1);
        if (row.measured > 0) {
            ASSERT_GE(first.points.size(), 3u);
            // The edge to measure depends on the symbol: a culvert's wing lies between its first
            // two points, a bridge's edge along the road between the second and the third.
            const double measured = row.type == 10 ? Distance(first.points[0], first.points[1])
                                                   : Distance(first.points[1], first.points[2]);
            EXPECT_NEAR(measured, row.measured, kPlanFormationTol);
        }
    }
    // Every structure is one group.
    int filled = 0, all = 0;
    Groups(filled, all);
    // The interchange counts here although it has no outline, so its group must hold other
    // entities.
    EXPECT_EQ(filled, 7);
}

TEST_F(PlanFormationTest, TheCentreLineCarriesTheStructureAndTheFactors) {
    ZDM::CDrawFormation drawer;
    drawer.roadCode = L"K";
    ZDM::CDrawFormation::DrawFactor f = Factors(100, 1);
    // The settings test gets 2 for this length by default. With 4, a default cannot pass for the
    // value stored in the extended data.
    f.lengthD = 4;
    const ZDM::FormationData data = Bridge(1, 100);
    ASSERT_TRUE(drawer.DrawPMFormation(data, f, false, kPi / 2));
    const std::vector<AcDbObjectId> lines = CentreLines();
    ASSERT_EQ(lines.size(), 1u);

    ZDM::FormationData back;
    ASSERT_TRUE(ZDM::CDrawFormation::ReadFormationDataFromXdata(lines[0], back));
    EXPECT_TRUE(back == data);
    ZDM::CDrawFormation::DrawFactor read;
    ASSERT_TRUE(drawer.ReadExDataFromXdata(lines[0], read));
    EXPECT_TRUE(read.basePoint.isEqualTo(f.basePoint));
    EXPECT_NEAR(read.lengthD, 4, kPlanFormationTol);
    EXPECT_NEAR(read.rightWidth, 7, kPlanFormationTol);
    // The label point: twice the wider side out at 45° from the angle.
    const AcGePoint3d label = f.basePoint + AcGeVector3d(std::cos(-kPi / 4), std::sin(-kPi / 4), 0) * 14;
    EXPECT_TRUE(read.labelPoint.isEqualTo(label));

    // A line without the data reads as nothing.
    EXPECT_FALSE(ZDM::CDrawFormation::ReadFormationDataFromXdata(road, back));

    // The lists survive the drawing saved as DXF and read again.
    const std::wstring path = L"T:\\formation.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
    // dxfIn needs a database built without the default drawing, hence false for the first
    // argument. The second one keeps it unattached to a document.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.dxfIn(path.c_str()), Acad::eOk);
    int found = 0;
    suitetest::ForEachEntity<AcDbLine>(&reopened, [&](const AcDbLine& line) {
        ZDM::FormationData again;
        ZDM::CDrawFormation::DrawFactor factors;
        // This walk has no layer filter and meets the axis as well, which carries no structure
        // data. The return leaves the callback for that line only, and the count below proves that
        // the centre line was really found.
        if (!ZDM::CDrawFormation::ReadFormationDataFromXdata(&line, again)) return;
        ++found;
        EXPECT_TRUE(again == data);
        EXPECT_TRUE(drawer.ReadExDataFromXdata(&line, factors));
        EXPECT_TRUE(factors.labelPoint.isEqualTo(label));
        EXPECT_NEAR(factors.lengthD, 4, kPlanFormationTol);
    });
    EXPECT_EQ(found, 1);
}

// The bridges' section of the settings; a setting that is no plain number
// (the choice no whole one) is named with the settings file and left out,
// its default standing, where it read as 0.
TEST_F(PlanFormationTest, FactorsComeFromTheSettingsAndTheRoad) {
    // A drawing scale of 1:500 becomes the factor 500 / 1000 = 0.5, checked below for each row.
    ASSERT_TRUE(DL::SetDrawingScale(500));
    // A key that is absent takes its default without a message: the first row sets neither 宽度W nor
    // 长度H and gets 1 and 3. A bad key falls back alone, so in the second row 长度D=3 still counts
    // beside three refused neighbours. L取值方式=1 turns the spans off, 0 turns them on.
    const struct {
        const char* name;
        const wchar_t* settings;
        bool useSpans;
        double lengthL, widthW, lengthD, lengthH;
        std::vector<const wchar_t*> named;
    } rows[] = {
        {"good", L"L取值方式=1\r\n长度L=25\r\n长度D=3\r\n", false, 25, 1, 3, 3, {}},
        {"words that are no numbers", L"L取值方式=1\r\n长度L=abc\r\n宽度W=1e2\r\n长度D=3\r\n长度H=0.5m\r\n", false, 10,
         1, 3, 3,
         {L"[平面绘制桥涵]有错:  长度L abc 表示有问题，按10绘制。", L"[平面绘制桥涵]有错:  宽度W 1e2 表示有问题，按1绘制。",
          L"[平面绘制桥涵]有错:  长度H 0.5m 表示有问题，按3绘制。"}},
        {"a choice of no whole number", L"L取值方式=0.5\r\n长度L=25\r\n", true, 25, 1, 2, 3,
         {L"[平面绘制桥涵]有错:  L取值方式 0.5 表示有问题，按0绘制。"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The settings file the drawing reads (the project's, copied from
        // the system's the first time it is asked for).
        CString settings;
        ASSERT_TRUE(DL::CheckKvvrcfgIni(settings));
        suitetest::WriteText(settings.GetString(), std::wstring(L"[平面绘制桥涵]\r\n") + row.settings);
        // Fetching the text also empties it, so the fetch after GetConstDrawFac holds nothing
        // printed while the row was set up.
        suitetest::CommandLineText();
        ZDM::CDrawFormation::DrawFactor f;
        ASSERT_TRUE(ZDM::GetConstDrawFac(f));
        EXPECT_EQ(f.useSpans, row.useSpans);
        EXPECT_NEAR(f.lengthL, row.lengthL, kPlanFormationTol);
        EXPECT_NEAR(f.widthW, row.widthW, kPlanFormationTol);
        EXPECT_NEAR(f.lengthD, row.lengthD, kPlanFormationTol);
        EXPECT_NEAR(f.lengthH, row.lengthH, kPlanFormationTol);
        EXPECT_NEAR(f.scale, 0.5, kPlanFormationTol);
        const std::wstring printed = suitetest::CommandLineText();
        for (const wchar_t* named : row.named)
            EXPECT_NE(printed.find(named), std::wstring::npos) << platform::WideToUtf8(printed);
        // Compares two conditions: no error text may appear exactly when the row names none. This
        // catches a needless message as well as a missing one.
        EXPECT_EQ(printed.find(L"有错") == std::wstring::npos, row.named.empty()) << platform::WideToUtf8(printed);
    }
}

// What the redraw asked of the update.
class RecordingUpdate : public ZDM::CFormationUpdate {
public:
    bool BackUpDwg() override {
        ++backups;
        return true;
    }
    void SetTipMsg(const wchar_t* text) override { tips.push_back(text); }
    void AddUpdateLog(int, const wchar_t* text) override { logs.push_back(text); }
    CStakeRange GetStakeRange() const override { return range; }
    // Covers the whole test road, so both structures at 60 and 180 fall within the update.
    CStakeRange range{0, 200};
    int backups = 0;
    std::vector<std::wstring> tips, logs;
};

// The update takes the structures from the data file but redraws only those already in the
// drawing. The test therefore calls it first on an empty drawing, then after drawing, then once
// more to show that a repeat adds nothing.
TEST_F(PlanFormationTest, TheUpdateRedrawsTheDrawnStructuresInItsRangeOnce) {
    ZDM::CXMLReadDZGZ file;
    file.m_stakeCode = L"K";
    ZDM::FormationData first = Bridge(1, 60);
    // In display parameters a first word of 0 selects the set length, here 25. The settings key
    // L取值方式 runs the other way round, where 1 selects it.
    first.m_displayParam = L"0*25*1*2*3*0*6*7";
    file.m_formations.Add(first);
    // Without display parameters: drawn from the settings (by its spans),
    // not with the first one's set length.
    ZDM::FormationData second = Bridge(1, 180);
    // Bridge always fills in display parameters, so they have to be emptied here to reach the
    // settings branch.
    second.m_displayParam.Empty();
    file.m_formations.Add(second);
    const CString path = L"T:\\Prj\\K.ZdData";
    ASSERT_TRUE(file.WriteFile(path, nullptr));
    // UpdateRoadDim receives just the road code, so the data file must be registered under that
    // code first.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdData, L"K", path));

    RecordingUpdate update;
    // With a data file but no drawn structure there is nothing to redraw: the call returns false
    // and must not draw the two structures of the file.
    EXPECT_FALSE(ZDM::UpdateRoadDim(L"K", update));
    EXPECT_TRUE(CentreLines().empty());

    // Both are drawn by their spans, at a length of 70. A length of 25 found later can therefore
    // only come from the data file.
    for (double stake : {60.0, 180.0}) {
        ZDM::CDrawFormation drawer;
        ASSERT_TRUE(drawer.DrawPMFormation(Bridge(1, stake), Factors(stake, 1), false, kPi / 2));
    }
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(ZDM::UpdateRoadDim(L"K", update));
        EXPECT_EQ(CentreLines().size(), 2u);
        int filled = 0, all = 0;
        Groups(filled, all);
        EXPECT_EQ(filled, 2);
        // Two groups in all, not just two filled ones: the groups of the replaced symbols must be
        // gone too.
        EXPECT_EQ(all, 2);
    }
    // Three calls give two entries, since the refused first call logs nothing.
    EXPECT_EQ(update.logs, (std::vector<std::wstring>{L"更新平面构筑物标注", L"更新平面构筑物标注"}));
    // Only the first took the set length 25 of its display parameters.
    const std::vector<Outline> outlines = Outlines();
    ASSERT_EQ(outlines.size(), 4u);
    // A bridge has two outlines, so one bridge of length 25 accounts for two of the four; the
    // other two keep the length of 70.
    int ofSetLength = 0;
    for (const Outline& outline : outlines)
        ofSetLength += std::fabs(Distance(outline.points[1], outline.points[2]) - 25) < kPlanFormationTol ? 1 : 0;
    EXPECT_EQ(ofSetLength, 2);
}

// A structure's display parameters are eight words joined by "*", each a
// plain number (the two flags whole ones): where one is not ("abc", "1e2",
// "5.001e5", a flag 0.5) the update names it with the file and the
// structure and draws the bridge from the settings, by its spans (70 m),
// not at a length of 0, 100 or 500100; good parameters give the set 25 m.
TEST_F(PlanFormationTest, TheUpdateNamesADisplayParameterThatIsNoNumberAndDrawsFromTheSettings) {
    // The words are told apart by position: the first is L取值方式, the second 长度L, the fifth 长度H and
    // the last 右侧宽度. A bad word anywhere discards the whole set, so a bad 长度H also costs the good
    // length of 25 and gives 70.
    const struct {
        const wchar_t* display;
        double length;
        const wchar_t* named; // empty: nothing printed
    } rows[] = {
        {L"0*25*1*2*3*0*6*7", 25, L""},
        {L"0*abc*1*2*3*0*6*7", 70, L"  长度L abc 表示有问题"},
        {L"0*1e2*1*2*3*0*6*7", 70, L"  长度L 1e2 表示有问题"},
        {L"0*25*1*2*5.001e5*0*6*7", 70, L"  长度H 5.001e5 表示有问题"},
        {L"0.5*25*1*2*3*0*6*x", 70, L"  L取值方式 0.5 表示有问题  右侧宽度 x 表示有问题"},
    };
    const CString path = L"T:\\Prj\\K.ZdData";
    // The path is registered once, before the file exists; each row then writes its own data to
    // that path.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdData, L"K", path));
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.display));
        ZDM::CDrawFormation drawer;
        // From the second row on, the bridge redrawn by the previous row still stands at 60 and
        // this one is drawn over it. The update has to replace both by one symbol, which the count
        // of two outlines below checks.
        ASSERT_TRUE(drawer.DrawPMFormation(Bridge(1, 60), Factors(60, 1), false, kPi / 2));
        ZDM::CXMLReadDZGZ file;
        file.m_stakeCode = L"K";
        ZDM::FormationData bridge = Bridge(1, 60);
        bridge.m_displayParam = row.display;
        file.m_formations.Add(bridge);
        ASSERT_TRUE(file.WriteFile(path, nullptr));
        // Drops what was printed so far, so that only the messages of the update are searched.
        suitetest::CommandLineText();
        RecordingUpdate update;
        ASSERT_TRUE(ZDM::UpdateRoadDim(L"K", update));
        const std::wstring printed = suitetest::CommandLineText();
        if (*row.named == 0) {
            EXPECT_EQ(printed.find(L"显示参数"), std::wstring::npos) << platform::WideToUtf8(printed);
        } else {
            // The message numbers structures from 1 and quotes the label that Bridge sets. All bad
            // words of one structure follow each other in a single message, as in the last row
            // with two of them.
            const std::wstring named = L"构造物数据文件T:\\Prj\\K.ZdData的第1个构造物“大桥”的显示参数有错:" +
                                       std::wstring(row.named) + L"，按设置绘制。";
            EXPECT_NE(printed.find(named), std::wstring::npos) << platform::WideToUtf8(printed);
        }
        const std::vector<Outline> outlines = Outlines();
        ASSERT_EQ(outlines.size(), 2u);
        for (const Outline& outline : outlines)
            EXPECT_NEAR(Distance(outline.points[1], outline.points[2]), row.length, kPlanFormationTol);
    }
}

// A staked road along x: K0 to K200.
class RoadFormationTest : public modeltest::ModelTest {
protected:
    // The structure layer is created here but stays empty, so each centre line found later was
    // drawn by the test itself.
    void SetUp() override {
        ModelTest::SetUp();
        AddLayer(ZDM::kFormationLayer);
        road = Line(PlanFormationP(0, 0), PlanFormationP(200, 0), L"Axis");
        Stake(road, 0, 200, 1);
    }
    std::vector<AcDbObjectId> CentreLines() const {
        return suitetest::EntitiesOf<AcDbLine>(Db(), ZDM::kFormationLayer);
    }
    // Counts as the helper in PlanFormationTest does. This fixture has a different base class, so
    // it can share only the static members of that one.
    void Groups(int& filled, int& all) const {
        filled = all = 0;
        AcDbDictionary* groups = nullptr;
        ASSERT_EQ(Db()->getGroupDictionary(groups, AcDb::kForRead), Acad::eOk);
        AcDbDictionaryIterator* it = groups->newIterator();
        for (; !it->done(); it->next()) {
            AcDbObjectPointer<AcDbGroup> group(it->objectId(), AcDb::kForRead);
            if (group.openStatus() != Acad::eOk) continue;
            ++all;
            filled += group->numEntities() > 0 ? 1 : 0;
        }
        delete it;
        groups->close();
    }
    AcDbObjectId road;
};

// These factors come from the staked axis, while the tests above hand them in ready made. The
// stake 80 must give local (80, 0) with the angle that Factors assumes.
TEST_F(RoadFormationTest, TheRoadGivesBasePointAndAngleAndClampsTheStake) {
    ZDM::CDrawFormation::DrawFactor f;
    CRoadStake stakes;
    ASSERT_TRUE(stakes.Set(CString(L"K"), false));
    ZDM::FormationData data = PlanFormationTest::Bridge(1, 80);
    ASSERT_TRUE(ZDM::GetCurrentDrawFac(data, stakes, f));
    EXPECT_TRUE(f.basePoint.isEqualTo(PlanFormationP(80, 0)));
    EXPECT_NEAR(f.angle, -kPi / 2, kPlanFormationTol);
    // A stake beyond the road is drawn at its end.
    data.m_centerStake = 260;
    // The same factors are filled again, so the base point must be overwritten: the stake 260 is
    // pulled back to the road's end at 200.
    ASSERT_TRUE(ZDM::GetCurrentDrawFac(data, stakes, f));
    EXPECT_TRUE(f.basePoint.isEqualTo(PlanFormationP(200, 0)));
}

TEST_F(RoadFormationTest, ErasingTakesTheRoadsStructuresInTheRangeWithTheirGroups) {
    for (double stake : {60.0, 180.0}) {
        ZDM::CDrawFormation drawer;
        ASSERT_TRUE(drawer.DrawPMFormation(PlanFormationTest::Bridge(1, stake),
                                           PlanFormationTest::Factors(stake, 1), false, kPi / 2));
    }
    ZDM::CDrawFormation drawer;
    // Lies between the structures at 60 and 180, so nothing matches. Erasing nothing is reported
    // as false, and the drawing keeps both.
    const CStakeRange empty(120, 150);
    EXPECT_FALSE(drawer.DeleteOldEntitys(L"K", &empty));
    // The code must match as a whole: "K1" must not take the structures of "K", even without a
    // range to limit it.
    EXPECT_FALSE(drawer.DeleteOldEntitys(L"K1", nullptr));
    EXPECT_EQ(CentreLines().size(), 2u);

    const CStakeRange range(0, 100);
    ASSERT_TRUE(drawer.DeleteOldEntitys(L"K", &range));
    const std::vector<AcDbObjectId> left = CentreLines();
    ASSERT_EQ(left.size(), 1u);
    ZDM::CDrawFormation::DrawFactor f;
    // The count alone would not tell which structure is left. Its stored base point shows that the
    // one at 180 stayed.
    ASSERT_TRUE(drawer.ReadExDataFromXdata(left[0], f));
    EXPECT_TRUE(f.basePoint.isEqualTo(PlanFormationP(180, 0)));
    int filled = 0, all = 0;
    Groups(filled, all);
    EXPECT_EQ(filled, 1);
    // One group in all shows that the group of the erased structure went with it and was not left
    // empty.
    EXPECT_EQ(all, 1);
    // Drawn again after erasing: one symbol per structure.
    ASSERT_TRUE(drawer.DrawPMFormation(PlanFormationTest::Bridge(1, 60), PlanFormationTest::Factors(60, 1),
                                       false, kPi / 2));
    // Without a range the whole road is taken, both the structure drawn again at 60 and the one
    // left at 180.
    ASSERT_TRUE(drawer.DeleteOldEntitys(L"K", nullptr));
    EXPECT_TRUE(CentreLines().empty());
}

} // namespace
