// The retaining-wall plan and elevation sheets: the model dlhdm_dtqpmlmdraw
// hands the sheet model from a result file the cases write (runs, wall
// parameters, settings, layers), the axis of the intersection points, and
// the ways the command ends without drawing.
#include "sectiontest.h"

#include "dialogs.h"
#include "wallsheets.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "commonkit/regkey.h"
#include "testkit/entities.h"
#include "testkit/shipped.h"
#include "drafting/cadvar.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "testing/oracle.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kSheetX = 500000, kSheetY = 3000000;
constexpr const wchar_t* kSheetResult = L"T:\\Prj\\K.DtqLM";

// What the chooser answers and what the sheet model got.
struct WallSheetSeen {
    int answer = IDOK;
    int side = 0;
    CString resultPath = kSheetResult;
    CString ipPath = L"T:\\Prj\\none.tjd";
    std::vector<std::wstring> chooserCodes;
    std::vector<sectionwork::shell::WallSheetModel> models;
};
WallSheetSeen g_sheetSeen;

int FakeWallSheetChooser(const CString& mainStakeCode, int& side, CString& resultPath, CString& ipPath) {
    g_sheetSeen.chooserCodes.push_back(mainStakeCode.GetString());
    side = g_sheetSeen.side;
    resultPath = g_sheetSeen.resultPath;
    ipPath = g_sheetSeen.ipPath;
    return g_sheetSeen.answer;
}

void FakeWallSheetDrawer(const sectionwork::shell::WallSheetModel& model) {
    g_sheetSeen.models.push_back(model);
}

Dtq::CDtq SheetWall(Dtq::DtqType type, bool fill) {
    Dtq::CDtq wall;
    wall.m_nType = type;
    wall.m_bFill = fill;
    wall.m_nMaiShen = 1500;
    wall.m_nDingWeiMode = 1;
    wall.m_dDingWeiRatio = 0.2;
    wall.m_dDingWeiDist = 700;
    wall.m_size = Dtq::DtqSize{0.05, 0.25, 0.3, 0.4, 6000, 900, 1300, 450, 1000, 300, 0, 800, 600};
    return wall;
}

Dtq::CLiMianData SheetRun(double start, double end, const Dtq::CDtq& wall) {
    Dtq::CLiMianData run;
    run.m_dSZh = start;
    run.m_dEZh = end;
    run.m_StartDtq = wall;
    run.m_EndDtq = wall;
    return run;
}

// A result with a fill wall of type 1 from 10 to 40 (joints at 20 and 30),
// a custom wall of three outline points from 60 to 100 and an empty run.
void WriteSheetResult(bool left) {
    Dtq::CLiMianResult result;
    result.m_bDesigned = 1;
    result.SetSZh(0);
    result.SetEZh(120);
    AcGePoint3dArray design, ground;
    for (double s : {0.0, 60.0, 120.0}) {
        design.append(AcGePoint3d(s, 100 + s / 100, 0));
        ground.append(AcGePoint3d(s, 98 + s / 60, 0));
    }
    result.SetLine1(design);
    result.SetLine2(ground);
    AcGePoint2dArray offsets;
    offsets.append(AcGePoint2d(0, 12));
    offsets.append(AcGePoint2d(120, 12.5));
    result.SetZh_Dist(offsets);
    Dtq::CLiMianData first = SheetRun(10, 40, SheetWall(Dtq::kYXS, true));
    first.m_arrSSFZh.Add(20);
    first.m_arrSSFZh.Add(30);
    result.m_arrLiMian.Add(first);
    Dtq::CDtq custom = SheetWall(Dtq::kCustom, false);
    for (const auto& p : {DL::Point2d(500, 1000), DL::Point2d(600, 1500), DL::Point2d(700, 2000)})
        custom.m_ptArr.Add(p);
    result.m_arrLiMian.Add(SheetRun(60, 100, custom));
    result.m_arrLiMian.Add(SheetRun(100, 100.0004, SheetWall(Dtq::kYXS, true)));
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kSheetResult, result, left, false));
}

// A designed wall elevation result from `start` to `end`, `offset` m from
// the centre line (negative: on the left): the design line through
// `design` at both ends, the ground level at `ground`; no runs yet.
template <class Design>
Dtq::CLiMianResult SheetLines(double start, double end, Design design, double ground, double offset) {
    Dtq::CLiMianResult result;
    result.m_bDesigned = 1;
    result.SetSZh(start);
    result.SetEZh(end);
    AcGePoint3dArray designLine, groundLine;
    for (double s : {start, end}) {
        designLine.append(AcGePoint3d(s, design(s), 0));
        groundLine.append(AcGePoint3d(s, ground, 0));
    }
    result.SetLine1(designLine);
    result.SetLine2(groundLine);
    AcGePoint2dArray offsets;
    offsets.append(AcGePoint2d(start, offset));
    offsets.append(AcGePoint2d(end, offset));
    result.SetZh_Dist(offsets);
    return result;
}

// A standard wall of the type and sizes, buried 1 m.
Dtq::CDtq SizedWall(Dtq::DtqType type, bool fill, const Dtq::DtqSize& size) {
    Dtq::CDtq w;
    w.m_nType = type;
    w.m_strName = Dtq::TypeChange(type, true);
    w.m_bFill = fill;
    w.m_nMaiShen = 1000;
    w.m_size = size;
    return w;
}

// The highest and the lowest point of the wall the section draws at `base`
// on the side.
std::pair<double, double> WallExtremes(const Dtq::CDtq& wall, const DL::Point2d& base, bool right) {
    Dtq::PointArray outline;
    wall.GetPointArr(base, outline, 1, 1, right);
    EXPECT_GT(outline.GetSize(), 0);
    std::pair<double, double> range{outline.GetSize() > 0 ? outline[0].y : NAN,
                                    outline.GetSize() > 0 ? outline[0].y : NAN};
    for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
        range.first = std::max(range.first, outline[i].y);
        range.second = std::min(range.second, outline[i].y);
    }
    return range;
}

const double* RealOf(const sectionwork::shell::WallSubassembly& sub, const wchar_t* name) {
    for (const auto& [key, value] : sub.reals)
        if (key == name) return &value;
    return nullptr;
}
std::optional<int> IntOf(const sectionwork::shell::WallSubassembly& sub, const wchar_t* name) {
    for (const auto& [key, value] : sub.ints)
        if (key == name) return value;
    return std::nullopt;
}

class WallSheetTest : public sectiontest::SectionProjectTest {
protected:
    const wchar_t* UserSettingsDir() const override { return L"T:\\Road\\Using"; }
    void SetUp() override {
        SectionProjectTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\Road\\Using"));
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Road\\sys\\setupdesk.mdb"));
        Roads({L"K"});
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        g_sheetSeen = WallSheetSeen{};
        m_previousChooser = sectionwork::shell::SetWallSheetChooser(FakeWallSheetChooser);
        m_previousDrawer = sectionwork::shell::SetWallSheetDrawer(FakeWallSheetDrawer);
    }
    void TearDown() override {
        sectionwork::shell::SetWallSheetChooser(m_previousChooser);
        sectionwork::shell::SetWallSheetDrawer(m_previousDrawer);
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    static void SheetSettings(const std::wstring& lines) {
        suitetest::WriteText(sectiontest::kSectionProjectIni, L"[挡土墙平立面出图]\r\n" + lines);
    }
    std::wstring Draw(const std::wstring& answers) {
        if (!answers.empty()) Script(answers);
        suitetest::CommandLineText();
        std::wstring result;
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqpmlmdraw)", &result));
        EXPECT_EQ(result, L"nil");
        return suitetest::CommandLineText();
    }
    void EraseAll() {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    static std::wstring Corner() {
        return std::to_wstring(kSheetX) + L"," + std::to_wstring(kSheetY) + L"\n";
    }

    sectionwork::shell::WallSheetChooser m_previousChooser = nullptr;
    sectionwork::shell::WallSheetDrawer m_previousDrawer = nullptr;
};

TEST_F(WallSheetTest, TheSheetModelGetsTheRunsTheLinesTheBandsAndTheSettings) {
    WriteSheetResult(true);
    SheetSettings(
        L"分图长度=150.0\r\n横向比例=500\r\n伸缩缝宽度=0.03\r\n排列方式=横排\r\n行间距=30\r\n每行幅数=4\r\n");
    ASSERT_TRUE(DL::SetTextHeight(3.5));
    Draw(Corner());
    EXPECT_EQ(g_sheetSeen.chooserCodes, std::vector<std::wstring>{L"K"});
    ASSERT_EQ(g_sheetSeen.models.size(), 1u);
    const sectionwork::shell::WallSheetModel& model = g_sheetSeen.models[0];
    EXPECT_TRUE(model.left);
    ASSERT_EQ(model.runs.size(), 2u) << "the empty run dropped";
    EXPECT_EQ(model.runs[0].start, 10);
    EXPECT_EQ(model.runs[0].joints, (std::vector<double>{20, 30}));
    EXPECT_EQ(model.runs[1].first.type, 5);
    EXPECT_EQ(IntOf(model.runs[0].first, L"Side"), -1);
    EXPECT_EQ(model.design.size(), 3u);
    EXPECT_EQ(model.ground.size(), 3u);
    EXPECT_EQ(model.baseline.size(), 2u);
    EXPECT_TRUE(model.axis.empty()) << "no intersection-point file";
    ASSERT_EQ(model.bands.size(), 7u);
    EXPECT_EQ(model.bands[2].title, L"地面高程");
    EXPECT_TRUE(model.bands[2].ground);
    EXPECT_EQ(model.textHeight, 3.5);
    EXPECT_EQ(model.origin, AcGePoint3d(kSheetX, kSheetY, 0));
    EXPECT_EQ(model.settings.sheetLength, 150);
    EXPECT_EQ(model.settings.horizontalScale, 500);
    EXPECT_EQ(model.settings.verticalScale, 200);
    EXPECT_EQ(model.settings.jointWidth, 0.03);
    EXPECT_EQ(model.settings.arrangement, 1);
    EXPECT_EQ(model.settings.firstGap, 30);
    EXPECT_EQ(model.settings.secondGap, 500);
    EXPECT_EQ(model.settings.sheetsPerRow, 4);
    EXPECT_EQ(model.settings.sheetsPerColumn, 6);

    // The eight layers and the dimension style are there.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    for (const wchar_t* name :
         {L"DTQ-ZRX", L"DTQ-SSF", L"DTQ-SJX", L"DTQ-LM", L"DTQ-PM", L"DTQ-BZ", L"DTQ-BT", L"DTQ-AXIS"})
        EXPECT_TRUE(layers->has(name)) << platform::WideToUtf8(name);
    layers->close();
    AcDbDimStyleTable* styles = nullptr;
    ASSERT_EQ(Db()->getDimStyleTable(styles, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(styles->has(L"DTQ"));
    styles->close();
}

TEST_F(WallSheetTest, TheArrangementIsRowWiseOnlyForHengPai) {
    WriteSheetResult(false);
    const struct {
        const wchar_t* value; // null: no key
        int arrangement;
    } rows[] = {{L"横排", 1}, {nullptr, 1}, {L"竖排", 2}, {L"", 2}};
    for (const auto& row : rows) {
        SheetSettings(row.value == nullptr ? std::wstring()
                                           : std::wstring(L"排列方式=") + row.value + L"\r\n");
        g_sheetSeen.models.clear();
        g_sheetSeen.side = 1;
        Draw(Corner());
        ASSERT_EQ(g_sheetSeen.models.size(), 1u);
        EXPECT_EQ(g_sheetSeen.models[0].settings.arrangement, row.arrangement)
            << (row.value ? platform::WideToUtf8(row.value) : "none");
        EXPECT_FALSE(g_sheetSeen.models[0].left);
    }
}

TEST_F(WallSheetTest, ASheetLengthOfNoneOrLessTakesTheDefault) {
    WriteSheetResult(true);
    SheetSettings(L"分图长度=0\r\n每行幅数=x\r\n");
    // "x" is no number: named once, the default taken.
    Draw(L"ok\n" + Corner());
    ASSERT_EQ(g_sheetSeen.models.size(), 1u);
    EXPECT_EQ(g_sheetSeen.models[0].settings.sheetLength, 200);
    EXPECT_EQ(g_sheetSeen.models[0].settings.sheetsPerRow, 6);
}

TEST_F(WallSheetTest, AMissingHorizontalScaleIsOneInAThousand) {
    WriteSheetResult(true);
    SheetSettings(L"竖向比例=100\r\n");
    Draw(Corner());
    ASSERT_EQ(g_sheetSeen.models.size(), 1u);
    EXPECT_EQ(g_sheetSeen.models[0].settings.horizontalScale, 1000);
    EXPECT_EQ(g_sheetSeen.models[0].settings.verticalScale, 100);
}

TEST_F(WallSheetTest, TheWallParametersByType) {
    using sectionwork::shell::WallSubassemblyOf;
    const Dtq::CDtq fill4 = SheetWall(Dtq::kHZS, true);
    const Dtq::CDtq cut4 = SheetWall(Dtq::kHZS, false);
    Dtq::CDtq fixed1 = SheetWall(Dtq::kYXS, true);
    fixed1.m_nDingWeiMode = 0;
    const struct {
        const char* name;
        Dtq::CDtq wall;
        int type;
        const wchar_t* key;
        double value;
    } rows[] = {
        // In fill the attachment's distance from the face's top corner: the
        // rest of the top beyond the connection point, which is measured
        // from the back's top corner.
        {"type 4 in fill by ratio: of 500", fill4, 4, L"BaseDepth", (1 - 0.2) * 500},
        {"type 4 in cut: the embedment", cut4, 4, L"BaseDepth", 1500},
        {"type 1 in fill by ratio: of b1", SheetWall(Dtq::kYXS, true), 1, L"BaseDepth", (1 - 0.2) * 900},
        {"type 1 in fill, fixed", fixed1, 1, L"BaseDepth", 900 - 700},
        {"type 2's slope is N2", SheetWall(Dtq::kFXS, true), 2, L"Slope", 30},
        {"type 3's slope is N1", SheetWall(Dtq::kZLS, true), 3, L"Slope", 25},
        {"a type 2 section on a type 1 run", SheetWall(Dtq::kFXS, true), 1, L"Slope", 30},
        {"type 4's second slope", fill4, 4, L"Slope2", 40},
        {"type 4's second depth", fill4, 4, L"Depth2", 600},
        {"top slope", SheetWall(Dtq::kYXS, true), 1, L"TopSlope", 5},
    };
    for (const auto& row : rows) {
        const auto sub = WallSubassemblyOf(row.wall, row.type, false);
        const double* value = RealOf(sub, row.key);
        ASSERT_NE(value, nullptr) << row.name;
        EXPECT_NEAR(*value, row.value, 1e-9) << row.name;
        EXPECT_EQ(IntOf(sub, L"Side"), 1) << row.name;
        EXPECT_EQ(IntOf(sub, L"FillCut"), row.wall.m_bFill ? 1 : -1) << row.name;
    }
    EXPECT_EQ(RealOf(WallSubassemblyOf(fill4, 4, true), L"MiddleDepth"), nullptr)
        << "rows of types 1 to 3 only";

    Dtq::CDtq custom = SheetWall(Dtq::kCustom, true);
    for (int i = 0; i < 11; ++i)
        custom.m_ptArr.Add(DL::Point2d(100.0 * i, 50.0 * i));
    const auto sub = WallSubassemblyOf(custom, 5, true);
    EXPECT_EQ(IntOf(sub, L"LinkCount"), 11);
    ASSERT_NE(RealOf(sub, L"X10"), nullptr);
    // The increments drawn at the wall's height, as its own outline is: the
    // rises (50 to 500, 2750 in all) reach h = 6000.
    EXPECT_NEAR(*RealOf(sub, L"X10"), 1000 * 6000 / 2750.0, 1e-9);
    double rise = 0;
    for (int i = 0; i < 11; ++i)
        rise += *RealOf(sub, (L"Y" + std::to_wstring(i)).c_str());
    EXPECT_NEAR(rise, 6000, 1e-9);
    EXPECT_EQ(*RealOf(sub, L"Y0"), 0);
    EXPECT_EQ(RealOf(sub, L"X11"), nullptr);
    EXPECT_EQ(RealOf(sub, L"X0.0"), nullptr) << "the index carries no decimals";
}

TEST_F(WallSheetTest, AnAxisElementShorterThanAMillimetreIsSkipped) {
    CArray<HhQx::CQxData, const HhQx::CQxData&> records;
    HhQx::CQxData record;
    record.k = 1;
    record.m_spt = AcGePoint3d(kSheetX, kSheetY, 0);
    record.dAng0 = 0;
    for (double length : {50.0, 0.0005, 30.0}) {
        HhQx::CQxdy line;
        line.SetValue(1, 0, 1e8, 1e8, length, HhQx::Length);
        record.m_qxdyArr.Add(line);
    }
    records.Add(record);
    const auto axis = sectionwork::shell::WallAxisOf(records);
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_EQ(axis[0].kind, 0);
    ASSERT_EQ(axis[1].points.size(), 2u);
    EXPECT_NEAR(axis[1].points[0].x, kSheetX + 50, 1e-6) << "goes on from the first line's end";
    EXPECT_NEAR(axis[1].points[1].x, kSheetX + 80, 1e-6);
    EXPECT_NEAR(axis[1].points[1].y, kSheetY, 1e-6);
}

TEST_F(WallSheetTest, WithoutARunOrAFileOrAPointNothingIsDrawn) {
    m_checkMessageBoxes = false;
    // Only the empty run.
    Dtq::CLiMianResult empty;
    empty.m_arrLiMian.Add(SheetRun(100, 100.0004, SheetWall(Dtq::kYXS, true)));
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(L"T:\\Prj\\empty.DtqLM", empty, true, false));
    suitetest::WriteText(L"T:\\Prj\\bad.DtqLM", L"not a result");
    const struct {
        const char* name;
        int answer;
        const wchar_t* path;
        std::wstring answers;
        const wchar_t* printed;
    } rows[] = {
        {"no run left", IDOK, L"T:\\Prj\\empty.DtqLM", L"",
         L"\n立面设计结果文件中没有可绘制的挡土墙:T:\\Prj\\empty.DtqLM"},
        {"an unreadable result", IDOK, L"T:\\Prj\\bad.DtqLM", L"",
         L"\n立面设计结果文件中没有可绘制的挡土墙:T:\\Prj\\bad.DtqLM"},
        {"no result file", IDOK, L"T:\\Prj\\gone.DtqLM", L"",
         L"\n没有发现立面设计结果文件:T:\\Prj\\gone.DtqLM"},
        {"the chooser cancelled", IDCANCEL, kSheetResult, L"", L""},
        {"the point cancelled", IDOK, kSheetResult, L"", L""},
    };
    WriteSheetResult(true);
    m_expectDry = true;
    for (const auto& row : rows) {
        g_sheetSeen.answer = row.answer;
        g_sheetSeen.resultPath = row.path;
        g_sheetSeen.models.clear();
        const std::wstring printed = Draw(row.answers);
        EXPECT_TRUE(g_sheetSeen.models.empty()) << row.name;
        EXPECT_NE(printed.find(row.printed), std::wstring::npos)
            << row.name << ": " << platform::WideToUtf8(printed);
    }
}

TEST_F(WallSheetTest, TheSheetsAreCutAtTheSheetLengthAlongTheWallRunsAndDrawn) {
    WriteSheetResult(true);
    const struct {
        const wchar_t* settings;
        int pages;
        std::vector<std::wstring> stakes; // the stake band's texts, page by page
    } rows[] = {
        // Runs 10-40 (joints 20, 30) and 60-100: pages 10-30, 30-40, 60-80,
        // 80-100; the joint at a page's end written once.
        {L"分图长度=20\r\n", 4, {L"10", L"20", L"30", L"30", L"40", L"60", L"80", L"80", L"100"}},
        // The default 200: one page a run.
        {L"", 2, {L"10", L"20", L"30", L"40", L"60", L"100"}},
    };
    for (const auto& row : rows) {
        EraseAll();
        SheetSettings(row.settings);
        sectionwork::shell::SetWallSheetDrawer(nullptr);
        Draw(Corner());
        // Each page's bands hang under its profiles; the stake band is the
        // first, its titles and values upright texts on no layer of the sheets.
        std::vector<std::wstring> stakes;
        int titles = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const std::wstring t = text.textStringConst();
            if (t == L"桩号") ++titles;
            if (std::fabs(text.rotation() - 1.5707963) < 1e-9 && std::fabs(text.height() - 2.5) < 1e-9 &&
                std::fabs(text.alignmentPoint().y - (kSheetY - 17 + 7.5)) < 1e-6)
                stakes.push_back(t);
        });
        EXPECT_EQ(titles, row.pages);
        EXPECT_EQ(stakes, row.stakes);
        EXPECT_FALSE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"DTQ-LM").empty()) << "the walls' elevation";
        EXPECT_FALSE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"DTQ-SJX").empty());
        EXPECT_FALSE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"DTQ-ZRX").empty());
    }
}

TEST_F(WallSheetTest, TheElevationsFootIsTheSectionsAndLinesStandOnlyAtTheWallsEndsAndJoints) {
    // One 直立式 fill wall of three segments as the elevation window makes
    // them from the sections (100–104, 104–108, 108–112), 3 m high up to
    // 104 and 4 m from 108, top b1 0.6 m at N0 0.04, positioned at its back
    // corner (D 0), one joint at 110; the design line rises 0.05 a metre
    // from 50 at 100. The section lays the line 0.6 m out along the top,
    // falling b1·N0 = 0.024, then down the face: the foot is h below the
    // design line.
    Dtq::CLiMianResult result =
        SheetLines(100, 112, [](double s) { return 50 + 0.05 * (s - 100); }, 45, -10);
    auto wall = [](double h) {
        Dtq::CDtq w;
        w.m_nType = Dtq::kZLS;
        w.m_strName = L"ZLS";
        w.m_bFill = true;
        w.m_nDingWeiMode = 0;
        w.m_dDingWeiDist = 0;
        w.m_size.N0 = 0.04;
        w.m_size.h = h;
        w.m_size.b1 = 600;
        w.m_size.b = 1500;
        return w;
    };
    const double heights[] = {3000, 3000, 4000, 4000};
    for (int i = 0; i < 3; ++i) {
        Dtq::CLiMianData run;
        run.m_dSZh = 100 + 4 * i;
        run.m_dEZh = run.m_dSZh + 4;
        run.m_StartDtq = wall(heights[i]);
        run.m_EndDtq = wall(heights[i + 1]);
        if (i == 2) run.m_arrSSFZh.Add(110);
        result.m_arrLiMian.Add(run);
    }
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kSheetResult, result, true, false));
    SheetSettings(L"伸缩缝宽度=0.02\r\n");
    sectionwork::shell::SetWallSheetDrawer(nullptr);
    Draw(Corner());

    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
    auto shown = [&](const std::wstring& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    const struct {
        double stake, h;
    } feet[] = {{100, 3}, {104, 3}, {108, 4}, {110, 4}, {112, 4}};
    for (const auto& foot : feet) {
        const double value = 50 + 0.05 * (foot.stake - 100) - foot.h;
        wchar_t digits[32];
        std::swprintf(digits, 32, L"%.3f", value);
        // As the sheet writes its values: without trailing zeros.
        std::wstring text = digits;
        text.erase(text.find_last_not_of(L'0') + 1);
        if (text.back() == L'.') text.pop_back();
        EXPECT_TRUE(shown(text)) << "the foot at " << foot.stake << ": " << platform::WideToUtf8(text);
    }
    // The elevation's cross lines on the joint layer: at the wall's ends
    // and at both sides of the joint, none where one segment hands over to
    // the next (104, 108).
    std::vector<double> stations;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& line) {
            AcGePoint2d a, b;
            line.getPointAt(0, a);
            line.getPointAt(line.numVerts() - 1, b);
            if (std::fabs(a.x - b.x) < 1e-9) stations.push_back(a.x);
        },
        suitetest::EntityFilter().Layer(L"DTQ-SSF"));
    std::sort(stations.begin(), stations.end());
    ASSERT_EQ(stations.size(), 4u);
    // Paper x grows with the stake at one scale: the lines' places relative
    // to the wall's start and end give the stakes.
    const double metre = (stations[3] - stations[0]) / 12;
    const double expected[] = {100, 109.98, 110, 112};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(100 + (stations[i] - stations[0]) / metre, expected[i], road::kSameLength) << i;
}

// What ezdxf reads of the sheets' texts: the alignment point, the rotation
// and the text of each ("T"), then each two texts whose boxes (as
// scripts/tests/sheettext.py draws them) cover each other ("C").
constexpr const char* kSheetTexts = R"(import sys, ezdxf
sys.stdout.reconfigure(encoding='utf-8')
sys.path.insert(0, sys.argv[2])
import sheettext
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('TEXT'):
    p = e.dxf.align_point if e.dxf.hasattr('align_point') else e.dxf.insert
    print('T %.6f %.6f %.6f %s' % (p[0], p[1], e.dxf.rotation, e.dxf.text))
for a, b in sheettext.covering_pairs(sheettext.boxes(doc.modelspace().query('TEXT'))):
    print('C %r covers %r' % (a, b))
)";

// A text of a saved sheet.
struct SheetText {
    double x, y, rotation;
    std::string text;
};

// The sheet saved now, as kSheetTexts reads it: its texts, and the pairs
// of texts that cover each other (one line each).
std::vector<SheetText> SavedSheetTexts(const std::string& python, std::string& covering) {
    const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "texts.py";
    std::ofstream(reader) << kSheetTexts;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->dxfOut(L"T:\\Prj\\sheet.dxf"), Acad::eOk);
    std::string out;
    EXPECT_EQ(platform::test::RunPython(python, reader,
                                        "'" + suitetest::Native(L"T:\\Prj\\sheet.dxf").string() + "' '" +
                                            (suitetest::SourceRoot() / "scripts" / "tests").string() + "'",
                                        out),
              0)
        << out;
    std::vector<SheetText> texts;
    covering.clear();
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "C") covering += line + "\n";
        if (tag != "T") continue;
        SheetText t;
        in >> t.x >> t.y >> t.rotation;
        std::getline(in >> std::ws, t.text);
        texts.push_back(t);
    }
    return texts;
}

// The values of a band, by the x of their alignment points: the upright
// texts level with the band's title (within half a band).
std::multimap<double, double> BandValues(const std::vector<SheetText>& texts, const wchar_t* title) {
    std::multimap<double, double> byX;
    const std::string name = platform::WideToUtf8(title);
    const auto band = std::find_if(texts.begin(), texts.end(),
                                   [&](const SheetText& t) { return t.rotation == 0 && t.text == name; });
    if (band == texts.end()) return byX;
    for (const SheetText& t : texts)
        if (t.rotation != 0 && std::fabs(t.y - band->y) < 5) byX.emplace(t.x, std::strtod(t.text.c_str(), nullptr));
    return byX;
}

TEST_F(WallSheetTest, TheElevationsTopAndFootAreTheHighestAndLowestPointsOfTheSectionsWall) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // One wall from 100 to 112, a joint at 106, 10 m out from the centre
    // line; the design line rises 0.05 a metre from 50 at 100.
    auto design = [](double stake) { return 50 + 0.05 * (stake - 100); };
    // Sizes: N0 N1 N2 N3 h b1 b b2 h1 h2 b3 b4 h4.
    struct Row {
        const char* name;
        Dtq::CDtq wall;
        bool left;
        double top; // above the design line, worked by hand; NAN: not worked
    } rows[] = {
        // Its top's back corner T′ at the design line (connection distance
        // 0), the top falling b1·N0 = 0.06 outward to the face's corner; its
        // heel 3 m below T′.
        {"仰斜式 in fill, left",
         SizedWall(Dtq::kYXS, true, {0.1, 0.25, 0, 0, 3000, 600, 1000, 0, 0, 200, 0, 0, 0}),
         true,
         0},
        {"直立式 in fill, right, by a ratio",
         SizedWall(Dtq::kZLS, true, {0.2, 0.25, 0, 0, 4000, 700, 1700, 200, 500, 170, 0, 0, 0}),
         false,
         NAN},
        {"俯斜式 in fill, right, 0.3 m in",
         SizedWall(Dtq::kFXS, true, {0.2, 0.25, 0.05, 0, 3000, 600, 1400, 0, 0, 140, 0, 0, 0}),
         false,
         NAN},
        // A connection distance past the top's width is cut to it: the
        // design line meets the face's top corner T, the back's T′ stands
        // b1·N0 = 0.12 above it.
        {"俯斜式 in fill, left, 0.8 m in on a top 0.6 wide",
         SizedWall(Dtq::kFXS, true, {0.2, 0.25, 0.05, 0, 3000, 600, 1400, 0, 0, 140, 0, 0, 0}),
         true,
         0.12},
        {"衡重式 in fill, left, 0.2 m in",
         SizedWall(Dtq::kHZS, true, {0.2, 0.3, 0.25, 0.25, 6000, 600, 2000, 0, 2400, 0, 0, 300, 1200}),
         true,
         NAN},
        // Its face's top corner 0.9 above the edge (h − b1·N0 − the burial),
        // the back's 0.1 higher.
        {"直立式 in cut, left",
         SizedWall(Dtq::kZLS, false, {0.2, 0.25, 0, 0, 2000, 500, 1000, 0, 0, 100, 0, 0, 0}),
         true,
         1.0},
        {"仰斜式 in cut, right",
         SizedWall(Dtq::kYXS, false, {0.1, 0.25, 0, 0, 2000, 500, 800, 0, 0, 160, 0, 0, 0}),
         false,
         NAN},
    };
    rows[1].wall.m_nDingWeiMode = 1;
    rows[1].wall.m_dDingWeiRatio = 0.25;
    rows[2].wall.m_dDingWeiDist = 300;
    rows[3].wall.m_dDingWeiDist = 800;
    rows[4].wall.m_dDingWeiDist = 200;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dtq::CLiMianResult result = SheetLines(100, 112, design, row.wall.m_bFill ? 44 : 52, row.left ? -10 : 10);
        Dtq::CLiMianData run;
        run.m_dSZh = 100;
        run.m_dEZh = 112;
        run.m_StartDtq = row.wall;
        run.m_EndDtq = row.wall;
        run.m_arrSSFZh.Add(106);
        result.m_arrLiMian.Add(run);
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kSheetResult, result, row.left, false));
        g_sheetSeen.side = row.left ? 0 : 1;
        EraseAll();
        sectionwork::shell::SetWallSheetDrawer(nullptr);
        Draw(Corner());
        std::string covering;
        const std::vector<SheetText> texts = SavedSheetTexts(python, covering);
        EXPECT_EQ(covering, "");
        const std::multimap<double, double> stakes = BandValues(texts, L"桩号"), heights = BandValues(texts, L"墙高"),
                                            tops = BandValues(texts, L"墙顶高程"), feet = BandValues(texts, L"墙底高程");
        std::vector<double> seen;
        for (const auto& [x, stake] : stakes) {
            seen.push_back(stake);
            // The wall the section draws there: at the edge, on the side.
            const auto [high, low] =
                WallExtremes(row.wall, DL::Point2d(row.left ? -10 : 10, design(stake)), !row.left);
            if (!std::isnan(row.top)) EXPECT_NEAR(high, design(stake) + row.top, 1e-9) << stake;
            for (const auto& [band, want] : {std::pair{&tops, high}, std::pair{&feet, low}, std::pair{&heights, high - low}}) {
                const auto got = band->find(x);
                ASSERT_NE(got, band->end()) << stake;
                EXPECT_NEAR(got->second, want, 0.0005) << stake;
            }
        }
        EXPECT_EQ(seen, (std::vector<double>{100, 106, 112}));
    }
}

// Where two walls meet on a side, the 直立式 of h 5 from 100 to 130 and
// the 衡重式 of h 6 from 130 to 160 (fill walls 10 m left of the centre
// line, the design line rising 0.05 a metre from 50 at 100), the elevation
// sheet writes each value of the stake 130 once: one text where both walls
// give it (the stake, the design and ground elevations, a value both walls
// share), the ending wall's and the starting wall's side by side, in that
// order, where they differ; no text covers another. The walls' values are
// those of the sections' walls there (their highest and lowest points).
TEST_F(WallSheetTest, WhereTwoWallsMeetEachValueStandsOnceAndReadable) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    auto design = [](double stake) { return 50 + 0.05 * (stake - 100); };
    // Sizes: N0 N1 N2 N3 h b1 b b2 h1 h2 b3 b4 h4.
    const Dtq::CDtq upright = SizedWall(Dtq::kZLS, true, {0.2, 0.25, 0, 0, 5000, 700, 1700, 0, 0, 170, 0, 0, 0});
    const Dtq::CDtq weighted =
        SizedWall(Dtq::kHZS, true, {0.2, 0.3, 0.25, 0.25, 6000, 600, 2000, 0, 2400, 0, 0, 300, 1200});
    Dtq::CLiMianResult result = SheetLines(100, 160, design, 44, -10);
    for (const auto& [start, end, type] : {std::tuple{100.0, 130.0, &upright}, std::tuple{130.0, 160.0, &weighted}}) {
        Dtq::CLiMianData run;
        run.m_dSZh = start;
        run.m_dEZh = end;
        run.m_StartDtq = *type;
        run.m_EndDtq = *type;
        result.m_arrLiMian.Add(run);
    }
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kSheetResult, result, true, false));
    g_sheetSeen.side = 0;
    sectionwork::shell::SetWallSheetDrawer(nullptr);
    Draw(Corner());
    std::string covering;
    const std::vector<SheetText> texts = SavedSheetTexts(python, covering);
    EXPECT_EQ(covering, "") << "no text covers another";

    // The sections' walls at the stake.
    const auto [highA, lowA] = WallExtremes(upright, DL::Point2d(-10, design(130)), false);
    const auto [highB, lowB] = WallExtremes(weighted, DL::Point2d(-10, design(130)), false);
    ASSERT_GT(std::fabs((highA - lowA) - (highB - lowB)), 0.5) << "walls of other heights";
    ASSERT_GT(std::fabs(lowA - lowB), 0.5) << "and other feet";

    const std::multimap<double, double> stakes = BandValues(texts, L"桩号");
    std::vector<double> seen;
    double x130 = NAN;
    for (const auto& [x, stake] : stakes) {
        seen.push_back(stake);
        if (stake == 130) x130 = x;
    }
    EXPECT_EQ(seen, (std::vector<double>{100, 130, 160})) << "each stake once";
    ASSERT_FALSE(std::isnan(x130));
    // The values written at the stake, left to right: those whose x lies
    // within two text heights of the stake's.
    auto at130 = [&](const wchar_t* title) {
        std::vector<std::pair<double, double>> near;
        for (const auto& [x, value] : BandValues(texts, title))
            if (std::fabs(x - x130) < 5) near.emplace_back(x, value);
        return near;
    };
    auto expectValues = [&](const wchar_t* title, const std::vector<double>& want) {
        SCOPED_TRACE(platform::WideToUtf8(title));
        const std::vector<std::pair<double, double>> got = at130(title);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i].second, want[i], 0.0005) << i;
        for (std::size_t i = 1; i < got.size(); ++i)
            EXPECT_GT(got[i].first, got[i - 1].first) << "side by side";
    };
    expectValues(L"设计高程", {design(130)});
    expectValues(L"地面高程", {44});
    expectValues(L"墙高", {highA - lowA, highB - lowB});
    expectValues(L"墙底高程", {lowA, lowB});
    if (std::fabs(highA - highB) < 0.0005)
        expectValues(L"墙顶高程", {highA});
    else
        expectValues(L"墙顶高程", {highA, highB});
}

// What the reader prints: the distinct y of the lines along the walls in
// the plan (the wall layer's polylines below the profile's origin, level
// along a road that runs along x).
constexpr const char* kPlanLines = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
below = float(sys.argv[2])
ys = set()
for e in doc.modelspace().query('LWPOLYLINE[layer=="DTQ-LM"]'):
    p = list(e.get_points('xy'))
    if max(q[1] for q in p) < below and max(q[1] for q in p) - min(q[1] for q in p) < 1e-6:
        ys.add(round(p[0][1], 6))
print(' '.join('%.6f' % y for y in sorted(ys)))
)";

// The plan of a wall the designer defines himself, drawn with its face on
// the left and its back on the right as the library's sketches draw a wall
// (m): the toe's foot A (0, 0), the toe B (0, 0.5) and C (0.3, 0.5), the
// face up to D (0.6, 4.0), the level top to E (1.2, 4.0), the back down to
// the heel F (2.0, −0.3); its rows from the heel. 10 m out from the
// centre line of a straight road from 100 to 112, read back by ezdxf: the
// lines along it stand across the wall as it stands on site. In fill its
// back toward the road, from the road outward the heel, the top's back and
// face corners, the toe and its front (2.0 − x of the points); in cut its
// face toward the road, from the road outward the toe's front, the toe, the
// face's and the back's top corners and the heel (the points' x).
TEST_F(WallSheetTest, APlanShowsAUserDefinedWallWithItsBackTowardTheFillOrTheSlope) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "plan.py";
    std::ofstream(reader) << kPlanLines;
    suitetest::WriteText(L"T:\\Prj\\K.tjd", L"VORL71&K\r\n-1 3000000 500000 0\r\n-2 3000000 500200\r\n");
    g_sheetSeen.ipPath = L"T:\\Prj\\K.tjd";
    auto design = [](double stake) { return 50 + 0.05 * (stake - 100); };
    const std::vector<DL::Point2d> steps = {{-800, 4300}, {-600, 0}, {-300, -3500},
                                            {-300, 0},    {0, -500}, {2000, -300}};
    const struct {
        const char* name;
        bool fill, left;
        std::vector<double> across; // from the road outward, m
    } rows[] = {
        {"in fill, left", true, true, {0, 0.8, 1.4, 1.7, 2.0}},
        {"in fill, right", true, false, {0, 0.8, 1.4, 1.7, 2.0}},
        {"in cut, left", false, true, {0, 0.3, 0.6, 1.2, 2.0}},
        {"in cut, right", false, false, {0, 0.3, 0.6, 1.2, 2.0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Dtq::CDtq wall;
        wall.m_nType = Dtq::kCustom;
        wall.m_strName = L"台阶护脚墙";
        wall.m_bFill = row.fill;
        wall.m_nMaiShen = 1000;
        wall.m_size.h = 4300;
        for (const DL::Point2d& step : steps)
            wall.m_ptArr.Add(step);
        Dtq::CLiMianResult result = SheetLines(100, 112, design, row.fill ? 44 : 52, row.left ? -10 : 10);
        result.m_arrLiMian.Add(SheetRun(100, 112, wall));
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kSheetResult, result, row.left, false));
        g_sheetSeen.side = row.left ? 0 : 1;
        EraseAll();
        sectionwork::shell::SetWallSheetDrawer(nullptr);
        Draw(Corner());
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\plan.dxf"), Acad::eOk);
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, reader,
                                            "'" + suitetest::Native(L"T:\\Prj\\plan.dxf").string() + "' " +
                                                std::to_string(kSheetY),
                                            out),
                  0)
            << out;
        std::vector<double> ys;
        std::istringstream in(out);
        for (double y = 0; in >> y;)
            ys.push_back(y);
        ASSERT_EQ(ys.size(), row.across.size()) << out;
        // The road runs along x: its left side up, its right side down.
        std::vector<double> across;
        for (double y : ys)
            across.push_back(row.left ? y - ys.front() : ys.back() - y);
        std::sort(across.begin(), across.end());
        for (std::size_t i = 0; i < across.size(); ++i)
            EXPECT_NEAR(across[i], row.across[i], 1e-5) << i;
    }
}

} // namespace
