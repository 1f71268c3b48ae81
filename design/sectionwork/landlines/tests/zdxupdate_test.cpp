// The dynamic update's land acquisition steps, found by name in the loaded
// module as the update finds them, with the update log recorded: the
// changed stakes recomputed into the file, the rules from the drawn line
// (or the default rule), and the land-use drawing redrawn in place.
#include "zdxtest.h"

#include "roadcore/frame/modulecalls.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/zdmjfile.h"

#include "base/codepage.h"
#include "win/module.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using UpdateStep = bool (*)(const wchar_t*, CDynUpdate*, int);
using ZdxLog = std::vector<std::pair<int, std::wstring>>;

ZdxLog g_zdxLog;

bool RecordZdxLog(int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                  const AcArray<AcDbExtents>*, CStringArray*) {
    g_zdxLog.emplace_back(kind, text);
    return true;
}

// An old file: every record's left distance 77, the two at 40 marked 77 and
// 78 in file order.
constexpr const wchar_t* kOldZdmj = L"VORL9\r\n"
                                    L"0 77 77 0 0 0 0 0\r\n"
                                    L"20 77 77 0 0 0 0 0\r\n"
                                    L"40 77 77 0 0 0 0 0\r\n"
                                    L"40 78 77 0 0 0 0 0\r\n"
                                    L"60 77 77 0 0 0 0 0\r\n"
                                    L"100 77 77 0 0 0 0 0\r\n";

class ZdxUpdateTest : public zdxtest::ZdxProjectTest {
protected:
    void SetUp() override {
        ZdxProjectTest::SetUp();
        AddLayer(CDrawZDX::kLineLayer);
        AddLayer(CDrawZDX::kLabelLayer);
        AddLayer(CDrawZDX::kTableLayer);
        g_zdxLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = RecordZdxLog;
        SetDynUpdateLogSink(sink);
        m_library = LoadLibrary(L"sectionwork.arx");
        ASSERT_NE(m_library, nullptr) << platform::WideToUtf8(platform::LastModuleError());
        m_update.Content().ZdmjFilePath = zdxtest::kZdmj;
    }
    void TearDown() override {
        if (m_library) FreeLibrary(m_library);
        SetDynUpdateLogSink(CDynUpdateLogSink{});
        ZdxProjectTest::TearDown();
    }
    UpdateStep Step(const char* name) const { return reinterpret_cast<UpdateStep>(GetProcAddress(m_library, name)); }
    void Range(double from, double to) {
        m_update.Content().StakeRange.m_restricted = TRUE;
        m_update.Content().StakeRange.m_ranges.append(CStakeRange(from, to));
    }
    // The road's line drawn with one rule from the centre (5 and 6 m).
    static void DrawLine(const ZDXStyle& style) {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(zdxtest::Rules({zdxtest::Rule(0, 100, ZDXSetting::kFromCentre, 5, 6, ZDXSetting::kDistance, 3)}));
        DrawRoad(zdx, style);
    }
    // The (stake, left distance) of each record of the file.
    static std::vector<std::pair<double, double>> FileRows() {
        HDM::CZdmjStakeArray records;
        double version = 0;
        std::vector<std::pair<double, double>> rows;
        if (!HDM::ReadZdmjData(zdxtest::kZdmj, records, version, nullptr)) return rows;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            rows.emplace_back(records[i][HDM::CZdmjStake::kStake], records[i][HDM::CZdmjStake::kLeftOffset]);
        return rows;
    }
    static std::string Bytes(const wchar_t* path) {
        std::ifstream in(Native(path), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Logged(int kind, const std::wstring& text) const {
        for (const auto& [k, line] : g_zdxLog)
            if (k == kind && line == text) return true;
        return false;
    }

    HMODULE m_library = nullptr;
    CDynUpdate m_update;
};

TEST_F(ZdxUpdateTest, ARangeRewritesOnlyItsRecordsAndEqualStakesKeepTheirOrder) {
    DrawLine(NoTables());
    suitetest::WriteText(zdxtest::kZdmj, kOldZdmj);
    Range(15, 25);
    ASSERT_TRUE(Step("_UpdateZdmjFile")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_EQ(FileRows(), (std::vector<std::pair<double, double>>{
                              {0, 77}, {20, 5}, {40, 77}, {40, 78}, {60, 77}, {100, 77}}));
    EXPECT_TRUE(Logged(0, L"更新征地线文件:T:\\Prj\\K1.zdmj成功"));
}

TEST_F(ZdxUpdateTest, AnUnrestrictedRangeReplacesEveryRecord) {
    DrawLine(NoTables());
    suitetest::WriteText(zdxtest::kZdmj, kOldZdmj);
    ASSERT_TRUE(Step("_UpdateZdmjFile")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_EQ(FileRows(), (std::vector<std::pair<double, double>>{
                              {0, 5}, {20, 5}, {40, 5}, {60, 5}, {80, 5}, {100, 5}}));
}

TEST_F(ZdxUpdateTest, WithoutADrawnLineTheDefaultRuleRunsAlongTheSlopesAndNothingIsDrawn) {
    suitetest::WriteText(zdxtest::kZdmj, kOldZdmj);
    ASSERT_TRUE(Step("_UpdateZdmjFile")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    const double outer = zdxtest::kSlopeWidth + zdxtest::kRoadWidth;
    EXPECT_EQ(FileRows(), (std::vector<std::pair<double, double>>{
                              {0, outer}, {20, outer}, {40, outer}, {60, outer}, {80, outer}, {100, outer}}));
    g_zdxLog.clear();
    EXPECT_FALSE(Step("_UpdateLandUseView")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_TRUE(g_zdxLog.empty());
    EXPECT_TRUE(Tagged<AcDbPolyline>(L"ZDX_K1").empty());
}

TEST_F(ZdxUpdateTest, AnOldFileThatDoesNotReadIsNeverWrittenOver) {
    DrawLine(NoTables());
    suitetest::WriteText(zdxtest::kZdmj, L"not a land acquisition file\r\n");
    const std::string before = Bytes(zdxtest::kZdmj);
    Script(L"ok"); // the reader names the line that is no tag
    EXPECT_FALSE(Step("_UpdateZdmjFile")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    ASSERT_FALSE(g_zdxLog.empty());
    EXPECT_EQ(g_zdxLog.back().first, 2);
    EXPECT_EQ(Bytes(zdxtest::kZdmj), before);
}

TEST_F(ZdxUpdateTest, MissingFilesOrRoadAreLoggedAndTheFileKept) {
    suitetest::WriteText(zdxtest::kZdmj, kOldZdmj);
    const std::string before = Bytes(zdxtest::kZdmj);
    std::filesystem::remove(Native(zdxtest::kHdr));
    EXPECT_FALSE(Step("_UpdateZdmjFile")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_TRUE(Logged(2, L"无法更新征地线文件,缺少必要的基础文件"));
    EXPECT_EQ(Bytes(zdxtest::kZdmj), before);
    // Without the file nothing is done and nothing logged.
    g_zdxLog.clear();
    std::filesystem::remove(Native(zdxtest::kZdmj));
    EXPECT_FALSE(Step("_UpdateZdmjFile")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_FALSE(Step("_UpdateLandUseView")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_TRUE(g_zdxLog.empty());
}

TEST_F(ZdxUpdateTest, TheLandUseDrawingIsRedrawnInPlace) {
    ZDXStyle style;
    style.m_bIsDrawMidSDis = 1;
    {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(zdxtest::Rules({zdxtest::Rule(0, 100, ZDXSetting::kFromCentre, 5, 6, ZDXSetting::kDistance, 3)}));
        zdx.SetStyle(style);
        Script(L"500000,3000200\n500000,2999800\n");
        ASSERT_TRUE(zdx.CalcDrawSave(Files(), zdxtest::kZdmj, false));
    }
    const auto anchors = [this](const wchar_t* app) {
        std::vector<std::pair<double, double>> corners;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            corners.emplace_back(line.startPoint().x, line.startPoint().y);
        }, suitetest::EntityFilter().Tag(app));
        return corners;
    };
    const auto left = anchors(L"ZDMTable_L_K1"), right = anchors(L"ZDMTable_R_K1");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    const size_t tableEntities = suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDMTable_K1")).size();
    // The file says 9 m on the left now.
    suitetest::WriteText(zdxtest::kZdmj, L"VORL9\r\n0 9 6 0 0 0 0 0\r\n100 9 6 0 0 0 0 0\r\n");
    ASSERT_TRUE(Step("_UpdateLandUseView")(zdxtest::kCode, &m_update, CDynUpdate::eHengDuanZiRan));
    EXPECT_TRUE(Logged(0, L"更新征地线成功"));
    EXPECT_EQ(anchors(L"ZDMTable_L_K1"), left);
    EXPECT_EQ(anchors(L"ZDMTable_R_K1"), right);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDMTable_K1")).size(), tableEntities);
    std::vector<double> ys;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        AcGePoint2d p;
        line.getPointAt(0, p);
        ys.push_back(p.y);
    }, suitetest::EntityFilter().Tag(L"ZDX_K1"));
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], zdxtest::kY0 + 9, zdxtest::kZdxTol);
    EXPECT_NEAR(ys[1], zdxtest::kY0 - 6, zdxtest::kZdxTol);
}

} // namespace
