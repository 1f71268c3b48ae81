// The road's two ground descriptions kept in step by the dynamic update:
// the profile ground from the cross-sections (kind 17) and the sections'
// centre elevations from the profile ground (kind 12), within the update's
// stake ranges.
#include "frame_test.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/update/dynupdate.h"

#include "mfc/collections.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/projmanager.h"
#include "testkit/sandbox.h"

#include <string>
#include <vector>

namespace {

using suitetest::ReadBytes;

std::vector<std::pair<int, std::wstring>> g_groundStepsLog;

// The steps are the update's own; the test calls them one by one.
class GroundStepsProbe : public CDynUpdate {
public:
    using CDynUpdate::UpdateBghnFile;
    using CDynUpdate::UpdateBgzFile;
};

struct Elevations {
    double first;
    bool hasSecond;
    double second;
};

class GroundStepsTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        g_groundStepsLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = [](int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                         const AcArray<AcDbExtents>*, CStringArray*) {
            g_groundStepsLog.emplace_back(kind, text);
            return true;
        };
        SetDynUpdateLogSink(sink);
    }
    void TearDown() override {
        SetDynUpdateLogSink({});
        RoadTest::TearDown();
    }

    static CString PathOf(CProjManager::EFileType type) {
        CString path;
        CProjManager::GetFilePath(type, L"R1", path, false);
        return path;
    }
    static CBrokenChain Chain() {
        CBrokenChain chain;
        chain.SetStakeCode(L"R1");
        return chain;
    }
    static void WriteGround(const std::vector<ZDM::CBgzData>& points) {
        ZDM::CZdmZrgFile ground;
        for (const ZDM::CBgzData& point : points)
            ground.groundPoints.Add(point);
        CBrokenChain chain = Chain();
        ASSERT_TRUE(ground.Save(PathOf(CProjManager::eBgz), &chain));
    }
    static std::vector<Elevations> ReadGround() {
        ZDM::CZdmZrgFile ground;
        CBrokenChain chain = Chain();
        EXPECT_TRUE(ground.Read(PathOf(CProjManager::eBgz), &chain));
        std::vector<Elevations> out;
        for (const ZDM::CBgzData& point : ground.groundPoints)
            out.push_back(
                {point.elevation, point.hasElevation2 != 0, point.hasElevation2 ? point.elevation2 : 0});
        return out;
    }
    // Sections: stake, centre elevation (and a second one when not 0), one
    // point 10 m out on each side.
    static void WriteSections(const std::vector<Elevations>& centres, const std::vector<double>& stakes) {
        Bghn::HDMDataArray sections;
        for (size_t i = 0; i < stakes.size(); ++i) {
            Bghn::OneHDMData s;
            s.Zh = stakes[i];
            s.MidElev1 = centres[i].first;
            s.bHasMidElev = true;
            s.bHasMidElev2 = centres[i].hasSecond;
            s.MidElev2 = centres[i].second;
            s.LeftArr.Add(Bghn::PingJu_GaoChen(-10, 4.5));
            s.RightArr.Add(Bghn::PingJu_GaoChen(10, 5.5));
            sections.Add(s);
        }
        CBrokenChain chain = Chain();
        ASSERT_TRUE(sections.SaveDataToFile(Bghn::JueDuiGaoCheng, PathOf(CProjManager::eBghn), &chain));
    }

    static void Restrict(CDynUpdateContent& content, double start, double end) {
        content.StakeRange.m_restricted = TRUE;
        content.StakeRange.m_ranges.append(CStakeRange(start, end));
    }
};

void ExpectSame(const std::vector<Elevations>& got, const std::vector<Elevations>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].first, want[i].first, 1e-6);
        EXPECT_EQ(got[i].hasSecond, want[i].hasSecond);
        EXPECT_NEAR(got[i].second, want[i].second, 1e-6);
    }
}

TEST_F(GroundStepsTest, TheProfileGroundTakesTheSectionsWithinTheRange) {
    const Elevations kept{1, false, 0};
    const Elevations at200{6, true, 6.5}, at250{6.5, false, 0}, at300{7, false, 0};
    struct Row {
        const char* name;
        bool restricted;
        double start, end;
        std::vector<Elevations> after; // at 100, 200, 250, 300, 400
    } rows[] = {
        // 100 lies before the first section and 400 beyond the last.
        {"whole road", false, 0, 0, {kept, at200, at250, at300, kept}},
        // Each end counts 0.0001 wider; the end itself stays open.
        {"ends widened", true, 200.00009, 250, {kept, at200, at250, kept, kept}},
        {"ends just outside", true, 200.0002, 299.9998, {kept, kept, at250, kept, kept}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteGround({{100, 1}, {200, 1}, {250, 1}, {300, 1}, {400, 1}});
        WriteSections({{5, false, 0}, {6, true, 6.5}, {7, false, 0}}, {150, 200, 300});
        g_groundStepsLog.clear();
        GroundStepsProbe update;
        update.GetDynUpdateContent(CDynUpdate::eHengDuanZiRan, L"R1");
        if (row.restricted) Restrict(update.Content(), row.start, row.end);
        EXPECT_TRUE(update.UpdateBgzFile());
        ExpectSame(ReadGround(), row.after);
        ASSERT_EQ(g_groundStepsLog.size(), 1u);
        EXPECT_EQ(g_groundStepsLog[0], std::make_pair(0, L"更新纵断自然标高文件: " +
                                                  std::wstring(PathOf(CProjManager::eBgz)) + L"成功"));
    }
}

TEST_F(GroundStepsTest, WithoutSectionsTheProfileGroundIsLeftAlone) {
    WriteGround({{100, 1}, {200, 2}});
    const std::string before = ReadBytes(std::wstring(PathOf(CProjManager::eBgz)));
    GroundStepsProbe update;
    update.GetDynUpdateContent(CDynUpdate::eHengDuanZiRan, L"R1");
    EXPECT_TRUE(update.UpdateBgzFile());
    EXPECT_EQ(ReadBytes(std::wstring(PathOf(CProjManager::eBgz))), before);
    EXPECT_TRUE(g_groundStepsLog.empty());
}

TEST_F(GroundStepsTest, TheSectionCentresTakeTheProfileGroundAndKeepTheirSides) {
    WriteGround({{100, 10}, {200, 20, 21}, {300, 30}});
    WriteSections({{5, false, 0}, {6, false, 0}, {9, false, 0}}, {200, 250, 500});
    GroundStepsProbe update;
    update.GetDynUpdateContent(CDynUpdate::eZongDuanZiRan, L"R1");
    EXPECT_TRUE(update.UpdateBghnFile());

    Bghn::HDMDataArray sections;
    CBrokenChain chain = Chain();
    ASSERT_TRUE(sections.InitFromBghnFile(PathOf(CProjManager::eBghn), &chain));
    ASSERT_EQ(sections.GetSize(), 3);
    std::vector<Elevations> centres;
    for (const Bghn::OneHDMData& s : sections) {
        centres.push_back({s.MidElev1, s.bHasMidElev2, s.bHasMidElev2 ? s.MidElev2 : 0});
        ASSERT_EQ(s.LeftArr.GetSize(), 1);
        EXPECT_NEAR(s.LeftArr[0].GaoCheng, 4.5, 1e-6) << "side points keep their values";
        EXPECT_NEAR(s.RightArr[0].GaoCheng, 5.5, 1e-6);
    }
    // 500 lies beyond the profile ground.
    ExpectSame(centres, {{20, true, 21}, {25, false, 0}, {9, false, 0}});
    ASSERT_EQ(g_groundStepsLog.size(), 1u);
    EXPECT_EQ(g_groundStepsLog[0], std::make_pair(0, L"更新横断自然标高文件: " +
                                              std::wstring(PathOf(CProjManager::eBghn)) + L"成功"));
}

TEST_F(GroundStepsTest, AMissingOrUnreadableFileChangesNothing) {
    // No profile ground: nothing to take the centres from.
    WriteSections({{5, false, 0}}, {200});
    const std::string sections = ReadBytes(std::wstring(PathOf(CProjManager::eBghn)));
    GroundStepsProbe update;
    update.GetDynUpdateContent(CDynUpdate::eZongDuanZiRan, L"R1");
    EXPECT_FALSE(update.UpdateBghnFile());
    EXPECT_TRUE(g_groundStepsLog.empty());

    // An empty profile ground does not read: the failure is logged.
    suitetest::WriteText(std::wstring(PathOf(CProjManager::eBgz)), L"");
    EXPECT_FALSE(update.UpdateBghnFile());
    EXPECT_EQ(ReadBytes(std::wstring(PathOf(CProjManager::eBghn))), sections);
    ASSERT_EQ(g_groundStepsLog.size(), 1u);
    EXPECT_EQ(g_groundStepsLog[0], std::make_pair(2, L"更新横断自然标高文件: " +
                                              std::wstring(PathOf(CProjManager::eBghn)) + L"失败"));
}

// A profile ground line whose reader leaves a line out (a word that is no
// number): writing it back would lose the line, and a section at its stake
// would take a centre interpolated over the gap. Neither file changes, and
// the failure names the line.
TEST_F(GroundStepsTest, AProfileGroundLineLeftOutByItsReaderChangesNeitherFile) {
    const std::wstring ground = std::wstring(PathOf(CProjManager::eBgz));
    const std::wstring sectionFile = std::wstring(PathOf(CProjManager::eBghn));
    const std::wstring named = L"失败: " + ground + L" 文件第2行有错:  高程 2.O5 表示有问题";
    const struct {
        const char* name;
        CDynUpdate::EDataType kind;
        bool (GroundStepsProbe::*step)();
        std::wstring logged;
    } rows[] = {
        {"the profile ground from the sections", CDynUpdate::eHengDuanZiRan, &GroundStepsProbe::UpdateBgzFile,
         L"更新纵断自然标高文件: " + ground + named},
        {"the section centres from the profile ground", CDynUpdate::eZongDuanZiRan,
         &GroundStepsProbe::UpdateBghnFile, L"更新横断自然标高文件: " + sectionFile + named},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        suitetest::WriteText(ground, L"100 1\r\n200 2.O5\r\n300 3\r\n");
        WriteSections({{5, false, 0}, {6, false, 0}, {7, false, 0}}, {100, 200, 300});
        const std::string groundBefore = ReadBytes(ground), sectionsBefore = ReadBytes(sectionFile);
        g_groundStepsLog.clear();
        GroundStepsProbe update;
        update.GetDynUpdateContent(row.kind, L"R1");
        EXPECT_FALSE((update.*row.step)());
        EXPECT_EQ(ReadBytes(ground), groundBefore);
        EXPECT_EQ(ReadBytes(sectionFile), sectionsBefore);
        ASSERT_EQ(g_groundStepsLog.size(), 1u);
        EXPECT_EQ(g_groundStepsLog[0], std::make_pair(2, row.logged));
    }
}

TEST_F(GroundStepsTest, TheRunTakesTheGroundStepOfItsKind) {
    const std::wstring profile =
        L"更新纵断自然标高文件: " + std::wstring(PathOf(CProjManager::eBgz)) + L"成功";
    const std::wstring sections =
        L"更新横断自然标高文件: " + std::wstring(PathOf(CProjManager::eBghn)) + L"成功";
    struct Row {
        CDynUpdate::EDataType kind;
        bool switchOn; // BgzFile for kind 17, BghnFile for kind 12
        std::vector<std::wstring> logged;
    } rows[] = {
        {CDynUpdate::eHengDuanZiRan, true, {profile}},
        {CDynUpdate::eHengDuanZiRan, false, {}},
        {CDynUpdate::eZongDuanZiRan, true, {sections}},
        {CDynUpdate::eZongDuanZiRan, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind) + (row.switchOn ? " on" : " off"));
        WriteGround({{100, 1}, {200, 2}});
        WriteSections({{5, false, 0}, {6, false, 0}}, {100, 200});
        g_groundStepsLog.clear();
        CDynUpdate update;
        update.GetDynUpdateContent(row.kind, L"R1");
        CDynUpdateContent& c = update.Content();
        c.BackUpDwg = FALSE;
        c.BgzFile = c.BghnFile = row.switchOn ? TRUE : FALSE;
        // Only the ground steps: everything the other modules do is off.
        c.TransectResult = c.StakeDimElev = c.ProfileView = c.SubgradeDsgnTable = FALSE;
        ASSERT_TRUE(update.UpdateImplent());
        std::vector<std::wstring> logged;
        for (const auto& entry : g_groundStepsLog)
            logged.push_back(entry.second);
        EXPECT_EQ(logged, row.logged);
    }
}

} // namespace
