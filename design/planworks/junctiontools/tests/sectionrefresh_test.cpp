// The plan facilities' cross-section refresh over the pending ranges.
#include "plantest.h"

#include "planworks/junctiontools/sectionrefresh.h"

#include <filesystem>

namespace {

// A section file and an update that only record what is asked of them.
class RecordingRefreshTarget : public planworks::SectionRefreshTarget {
public:
    bool readable = true;
    bool writable = true;
    std::vector<std::pair<double, double>> refreshed;
    int writes = 0;
    std::vector<std::wstring> logs;
    std::vector<bool> logsToUpdate;
    std::vector<std::vector<std::pair<double, double>>> updates;
    CDynUpdate::EDataType updateKind = CDynUpdate::eNone;

    bool ReadSections(const CString&) override { return readable; }
    bool RefreshRange(const CStakeRange& range) override {
        refreshed.emplace_back(range.m_start, range.m_end);
        return true;
    }
    bool WriteSections(const CString&) override {
        ++writes;
        return writable;
    }
    void Log(const CString& text, bool, bool toUpdateLog) override {
        logs.push_back(static_cast<const wchar_t*>(text));
        logsToUpdate.push_back(toUpdateLog);
    }
    void StartUpdate(CDynUpdate::EDataType kind, const CString&, const AcArray<CStakeRange>& ranges) override {
        updateKind = kind;
        std::vector<std::pair<double, double>> got;
        for (int i = 0; i < ranges.length(); ++i)
            got.emplace_back(ranges[i].m_start, ranges[i].m_end);
        updates.push_back(got);
    }
};

class SectionRefreshTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        suitetest::WriteText(kHdm, L"sections");
        m_ranges.append(CStakeRange(200, 100));
        m_ranges.append(CStakeRange(300, 400));
    }
    static std::wstring ListPath() { return std::wstring(roadtest::kProject) + L"\\Temp\\K.lst"; }
    static bool ListExists() { return std::filesystem::exists(suitetest::Native(ListPath())); }
    // The kinds of the pending-range list's entries.
    static std::vector<int> ListKinds() {
        planworks::ChangedStakeRangeArray entries;
        EXPECT_TRUE(planworks::ReadChangedRangeFile(ListPath().c_str(), L"K", entries));
        std::vector<int> kinds;
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            kinds.push_back(entries[i].kind);
        return kinds;
    }
    bool Refresh(RecordingRefreshTarget& target, bool save, bool update, const wchar_t* code = L"K") {
        return planworks::RefreshSectionRanges(code, kHdm, m_ranges, CDynUpdate::eYouZhuanCheDao, save, update,
                                               target);
    }
    static constexpr const wchar_t* kHdm = L"T:\\Prj\\K.hdm";
    AcArray<CStakeRange> m_ranges;
};

using Ranges = std::vector<std::pair<double, double>>;

TEST_F(SectionRefreshTest, PendingRangesAreRefreshedWrittenAndTheUpdateStarted) {
    RecordingRefreshTarget target;
    EXPECT_TRUE(Refresh(target, true, true));
    EXPECT_EQ(target.refreshed, (Ranges{{100, 200}, {300, 400}})) << "each range from its smaller stake";
    EXPECT_EQ(target.writes, 1);
    ASSERT_EQ(target.logs.size(), 1u);
    EXPECT_EQ(target.logs[0], L"更新横断文件: T:\\Prj\\K.hdm成功");
    EXPECT_TRUE(target.logsToUpdate[0]);
    ASSERT_EQ(target.updates.size(), 1u);
    EXPECT_EQ(target.updates[0], (Ranges{{100, 200}, {300, 400}}));
    EXPECT_EQ(target.updateKind, CDynUpdate::eYouZhuanCheDao);
    EXPECT_FALSE(ListExists()) << "nothing is left pending";
}

TEST_F(SectionRefreshTest, AFailingWriteKeepsTheRangesPendingAndStartsNoUpdate) {
    RecordingRefreshTarget target;
    target.writable = false;
    EXPECT_FALSE(Refresh(target, true, true));
    ASSERT_EQ(target.logs.size(), 1u);
    EXPECT_EQ(target.logs[0], L"更新横断文件: T:\\Prj\\K.hdm失败");
    EXPECT_TRUE(target.updates.empty());
    EXPECT_EQ(ListKinds(), (std::vector<int>{2, 2}));
}

TEST_F(SectionRefreshTest, ASectionFileThatDoesNotReadIsNeitherRefreshedNorWritten) {
    RecordingRefreshTarget target;
    target.readable = false;
    EXPECT_FALSE(Refresh(target, true, true));
    EXPECT_TRUE(target.refreshed.empty());
    EXPECT_EQ(target.writes, 0);
    EXPECT_TRUE(target.updates.empty());
    EXPECT_EQ(ListKinds(), (std::vector<int>{2, 2}));

    // The same with the road's own section file: a file that is no section
    // file stays as it was.
    EXPECT_FALSE(planworks::RefreshSectionRanges(L"K", kHdm, m_ranges, CDynUpdate::eYouZhuanCheDao, true, false));
    EXPECT_EQ(suitetest::ReadText(kHdm), L"sections");
}

TEST_F(SectionRefreshTest, EarlierPendingRangesAreRefreshedWithTheNewOnes) {
    planworks::ChangedStakeRangeArray earlier;
    planworks::ChangedStakeRange done, pending;
    done.range.Set(0, 50);
    done.kind = 1;
    pending.range.Set(600, 700);
    earlier.Add(done);
    earlier.Add(pending);
    ASSERT_TRUE(planworks::WriteChangedRangeFile(ListPath().c_str(), L"K", earlier));
    RecordingRefreshTarget target;
    EXPECT_TRUE(Refresh(target, true, false));
    EXPECT_EQ(target.refreshed, (Ranges{{600, 700}, {100, 200}, {300, 400}}));
    EXPECT_FALSE(target.logsToUpdate[0]) << "without the update the result goes to the command line";
    EXPECT_TRUE(target.updates.empty());
    EXPECT_FALSE(ListExists());
}

TEST_F(SectionRefreshTest, WithSavingOffTheRangesStayPendingAndTheUpdateStarts) {
    RecordingRefreshTarget target;
    EXPECT_TRUE(Refresh(target, false, true));
    EXPECT_TRUE(target.refreshed.empty());
    EXPECT_EQ(target.writes, 0);
    ASSERT_EQ(target.updates.size(), 1u);
    EXPECT_EQ(target.updates[0], (Ranges{{100, 200}, {300, 400}}));
    EXPECT_EQ(ListKinds(), (std::vector<int>{2, 2}));
}

TEST_F(SectionRefreshTest, AStakeCodeThatIsNoFileNameWritesNothing) {
    for (const wchar_t* code : {L"../x", L"a\\b", L"..", L""}) {
        RecordingRefreshTarget target;
        Printed();
        EXPECT_FALSE(Refresh(target, true, true, code));
        EXPECT_NE(Printed().find(L"桩号代号不能用作文件名"), std::wstring::npos) << code;
        EXPECT_TRUE(target.refreshed.empty());
        EXPECT_EQ(target.writes, 0);
        EXPECT_TRUE(target.updates.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(std::wstring(roadtest::kProject) + L"\\Temp")));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(std::wstring(roadtest::kProject) + L"\\x.lst")));
}

} // namespace
