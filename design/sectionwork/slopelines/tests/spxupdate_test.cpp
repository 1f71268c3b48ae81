// The dynamic update's redraw of the slope indication lines, found by name
// in the loaded module as the update finds it, with the update log
// recorded.
#include "spxtest.h"

#include "roadcore/frame/modulecalls.h"
#include "roadcore/update/dynupdate.h"

#include "base/codepage.h"
#include "win/files.h"
#include "win/module.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using spxtest::SpxComponent;
using SlopeLineStep = bool (*)(const wchar_t*, CDynUpdate*);
using SpxLog = std::vector<std::pair<int, std::wstring>>;

// Kept at namespace scope because RecordSpxLog is a free function whose parameters carry no test
// object. It outlives a single case, so SetUp has to clear it.
SpxLog g_spxLog;

bool RecordSpxLog(int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                  const AcArray<AcDbExtents>*, CStringArray*) {
    g_spxLog.emplace_back(kind, text);
    return true;
}

// SetUp puts the recorder in place before any step can run, then loads the module and looks the
// step up by its exported name. Each case changes the drawing or the input files, calls the step,
// and compares the drawn entities and g_spxLog.
class SpxUpdateTest : public spxtest::SpxProjectTest {
protected:
    void SetUp() override {
        SpxProjectTest::SetUp();
        g_spxLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = RecordSpxLog;
        SetDynUpdateLogSink(sink);
        m_library = LoadLibrary(L"sectionwork.arx");
        ASSERT_NE(m_library, nullptr) << platform::WideToUtf8(platform::LastModuleError());
        // GetProcAddress gives an untyped address, so nothing checks the cast: SlopeLineStep has
        // to match the exported function's parameters and return type by hand.
        m_step = reinterpret_cast<SlopeLineStep>(GetProcAddress(m_library, "_UpdateSlopeLine"));
        ASSERT_NE(m_step, nullptr);
        Results({0, 20}, {SpxComponent{HDM::CSlpData::kFree, {{6, 2}}, true}});
    }
    void TearDown() override {
        // A failed assertion in SetUp still leads here, so the handle can be null. Once the module
        // is released, m_step must not be called.
        if (m_library) FreeLibrary(m_library);
        SetDynUpdateLogSink(CDynUpdateLogSink{});
        SpxProjectTest::TearDown();
    }
    // Draws directly through a job instead of the module's step, so that the update has lines to
    // find.
    static bool Run() {
        CDrawShiPoXian job;
        return job.Draw(spxtest::kCode, Files(), false, false, nullptr);
    }
    HMODULE m_library = nullptr;
    SlopeLineStep m_step = nullptr;
    CDynUpdate m_update;
};

TEST_F(SpxUpdateTest, ARoadWithoutLinesGetsNoneAndNothingIsLogged) {
    EXPECT_FALSE(m_step(spxtest::kCode, &m_update));
    EXPECT_TRUE(Tagged().empty());
    EXPECT_TRUE(g_spxLog.empty());
}

TEST_F(SpxUpdateTest, DrawnLinesAreRedrawnFromTheChangedResults) {
    ASSERT_TRUE(Run());
    const size_t before = Lines().size();
    // The slopes become twice as wide.
    Results({0, 20}, {SpxComponent{HDM::CSlpData::kFree, {{12, 4}}, true}});
    EXPECT_TRUE(m_step(spxtest::kCode, &m_update));
    EXPECT_EQ(Lines().size(), before);
    // The results now reach 12 m out and 4 m up. A long tick measures 12, not the 12.65 along the
    // slope, so ticks lie flat in plan.
    for (const spxtest::SpxLine& tick : Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kLongTickColour))
        EXPECT_NEAR(tick.Length(), 12, spxtest::kSpxTol);
    EXPECT_EQ(g_spxLog, (SpxLog{{0, L"更新示坡线成功"}}));
}

TEST_F(SpxUpdateTest, DataThatDoNotReadKeepTheLinesAndAreLogged) {
    ASSERT_TRUE(Run());
    const size_t before = Tagged().size();
    suitetest::WriteText(spxtest::kHdm, L"not a section file\r\n");
    Script(L"OK");
    EXPECT_FALSE(m_step(spxtest::kCode, &m_update));
    // Tagged counts entities of every type with the road's tag, where Lines would count just the
    // AcDbLine ones.
    EXPECT_EQ(Tagged().size(), before);
    EXPECT_EQ(g_spxLog, (SpxLog{{2, L"更新示坡线失败，初始化数据失败"}}));
}

TEST_F(SpxUpdateTest, WithoutSectionFilesTheUpdateStopsBeforeLooking) {
    ASSERT_TRUE(Run());
    const size_t before = Tagged().size();
    ASSERT_TRUE(DeleteFile(spxtest::kHdr));
    // Returns false like a failed read, but with an empty log: a missing results file is not
    // reported as a failure.
    EXPECT_FALSE(m_step(spxtest::kCode, &m_update));
    EXPECT_EQ(Tagged().size(), before);
    EXPECT_TRUE(g_spxLog.empty());
}

} // namespace
