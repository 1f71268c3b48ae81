// The suite as scripts/run sets it up: installed by the installation step,
// then a console host session with drafting loaded draws a frame with its
// title block, whose drawing it finds in the installation folder through the
// installed INIT.ini and the registry. No LISP function or command of
// drafting draws a frame, so the case registers one that calls drafting.
#include "drafting/hztk.h"

#include "titleframe_fixture.h"

#include "testkit/install.h"

#include "db/dbents.h"
#include "ed/acedcmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using titleframetest::TitleFrameTest;

class InstalledFrameTest : public TitleFrameTest {
protected:
    bool WithInstall() const override { return false; } // installed as scripts/run does
    bool LoadModule() const override { return false; }  // the host session loads drafting

    void SetUp() override {
        TitleFrameTest::SetUp();
        s_test = this;
        ASSERT_EQ(
            acedRegCmds->addCommand(L"FRAMETEST", L"TESTFRAME", L"TESTFRAME", ACRX_CMD_MODAL, &DrawFrame),
            Acad::eOk);
    }
    void TearDown() override {
        acedRegCmds->removeGroup(L"FRAMETEST");
        s_test = nullptr;
        TitleFrameTest::TearDown();
    }

    // The command: an A3 frame with the general title block at survey
    // coordinates, and the names of the blocks it inserted.
    static void DrawFrame() {
        CKvHztk frame({1.0});
        resbuf* list = frame.DrawTitleframes(AcGePoint2d(500000, 3000000), 420, 297, 0, CKvHztk::TQ_GENERAL,
                                             false, true);
        s_test->m_drawn = list != nullptr;
        acutRelRb(list);
        s_test->ForEach<AcDbBlockReference>(
            [](const AcDbBlockReference* r) { s_test->m_blocks.push_back(s_test->BlockNameOf(r)); });
    }

    static inline InstalledFrameTest* s_test = nullptr;
    bool m_drawn = false;
    std::vector<std::wstring> m_blocks;
};

TEST_F(InstalledFrameTest, FrameDrawnInAHostSessionFindsItsTitleBlock) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Suite\\Sys\\INIT.ini"));
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Suite\\user\\vrtq\\vrtq_0.dwg"));

    suitetest::HostRun run = suitetest::RunHostScript(L"TESTFRAME\nQUIT\n", {L"drafting"}, m_root);

    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_TRUE(m_drawn);
    EXPECT_NE(std::find(m_blocks.begin(), m_blocks.end(), L"vrtq_0"), m_blocks.end());
}

} // namespace
