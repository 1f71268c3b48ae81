// The run of a dynamic update in the host: the steps each kind calls in the
// stand-in modules (which log their names), chains that stop at a failing
// head, missing modules and throwing steps, the deferred runs through
// "(DL_DynUpdate)", the restore point and what the run puts back.
#include "frame_test.h"

#include "roadcore/update/dynupdate.h"
#include "roadcore/update/restorepoints.h"

#include "mfc/collections.h"
#include "roadstore/projmanager.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using suitetest::Native;
using suitetest::ReadBytes;

std::vector<std::wstring> g_steps;

class DynUpdateRunTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[系统]\r\n");
        if (const char* before = std::getenv("SUITE_MODULE_PATH")) m_before = before;
        UseModules(true);
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
        setenv("SUITE_MODULE_PATH_ONLY", "1", 1);
        g_steps.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = [](int, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                         const AcArray<AcDbExtents>*, CStringArray*) {
            g_steps.push_back(text);
            return true;
        };
        SetDynUpdateLogSink(sink);
    }
    void TearDown() override {
        SetDynUpdateLogSink({});
        unsetenv("ROADCORE_STEPS_FAIL");
        unsetenv("ROADCORE_STEPS_THROW");
        unsetenv("SUITE_MODULE_PATH_ONLY");
        if (m_before)
            setenv("SUITE_MODULE_PATH", m_before->c_str(), 1);
        else
            unsetenv("SUITE_MODULE_PATH");
        m_drawing.reset();
        RoadTest::TearDown();
    }

    // With or without the folder that holds gradeworks. Once the drawing is
    // open the stand-ins are the only modules looked at: the build's real
    // gradeworks must neither stand in for a missing one nor stay loaded for
    // the tests after.
    static void UseModules(bool withProfile) {
        std::string path = ROADCORE_STEP_MODULES;
        if (withProfile) path += std::string(":") + ROADCORE_STEP_MODULES2;
        setenv("SUITE_MODULE_PATH", path.c_str(), 1);
    }

    static std::wstring PathOf(CProjManager::EFileType type) {
        CString path;
        CProjManager::GetFilePath(type, L"R1", path, false);
        return std::wstring(path);
    }

    // Starts an update of the kind as an editor does and lets the host run
    // the queued expression.
    static void Run(CDynUpdate::EDataType kind, void (*tweak)(CDynUpdateContent&) = nullptr) {
        CDynUpdate update;
        update.GetDynUpdateContent(kind, L"R1");
        if (tweak) tweak(update.Content());
        update.UpDate(L"联动更新");
        acDocManager->runQueued();
    }

    std::unique_ptr<suitetest::Drawing> m_drawing;
    std::optional<std::string> m_before;
};

const std::vector<std::wstring> kChainAfterHead = {
    L"_UpdateTransectView 2",   L"_UpdateSlopeLine 2",    L"_UpdateEwkTable",
    L"_UpdateSubgradeEWKTable", L"_UpdateSlopeAreaTable", L"_UpdateSlopeWorksTable",
};
const std::vector<std::wstring> kLand = {L"_UpdateZdmjFile", L"_UpdateLandUseView", L"_UpdateLandUseTable"};

std::vector<std::wstring> Join(std::initializer_list<std::vector<std::wstring>> parts) {
    std::vector<std::wstring> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(DynUpdateRunTest, EachKindCallsItsStepsInOrder) {
    const std::vector<std::wstring> head = {L"_UpdateHdrAndEwkFile"};
    struct Row {
        int kind;
        const char* fail;
        const char* thrown;
        bool ewk; // the earthwork file exists
        void (*tweak)(CDynUpdateContent&);
        std::vector<std::wstring> steps;
    } rows[] = {
        {0,
         "",
         "_UpdateStakeCoordTable",
         true,
         nullptr,
         {L"_UpdateHorzCurveTable", L"_UpdateInterCurveTable", L"_UpdateStakeCoordTable",
          L"_UpdateBCStakeTable"}},
        {9, "", "", true, nullptr, Join({head, kChainAfterHead, kLand, {L"_UpdateSubgradeDsgnTable"}})},
        {9, "_UpdateHdrAndEwkFile", "", true, nullptr, Join({head, {L"_UpdateSubgradeDsgnTable"}})},
        {10, "", "", true, nullptr,
         Join({{L"_UpdateProfileView"}, head, kChainAfterHead, {L"_UpdateSubgradeDsgnTable"}, kLand})},
        {13, "_UpdateZdmjFile", "", true, nullptr,
         Join({{L"_UpdateProfileView"},
               head,
               kChainAfterHead,
               {L"_UpdateZdmjFile"},
               {L"_UpdateSubgradeDsgnTable", L"_UpdateVertCurveTable"}})},
        {15,
         "",
         "",
         false,
         nullptr,
         {L"_UpdateProfileView", L"_UpdateSubgradeDsgnTable", L"_UpdateRoadWidenTable"}},
        {16, "", "", true, nullptr, {L"_UpdateProfileView"}},
        {17, "", "", false, [](CDynUpdateContent& c) { c.BgzFile = FALSE; }, {}},
        {19, "", "", true, [](CDynUpdateContent& c) { c.SlopeLine = FALSE; },
         Join({head,
               {L"_UpdateTransectView 2", L"_UpdateEwkTable", L"_UpdateSubgradeEWKTable",
                L"_UpdateSlopeAreaTable", L"_UpdateSlopeWorksTable", L"_UpdateSubgradeDsgnTable"},
               kLand})},
        {21, "_UpdateEwkFile", "", true, nullptr,
         Join({{L"_UpdateEwkFile", L"_UpdateTransectView 2", L"_UpdateSlopeLine 2",
                L"_UpdateSubgradeDsgnTable"},
               kLand})},
        {22,
         "",
         "",
         true,
         nullptr,
         {L"_UpdateTransectView 2", L"_UpdateEwkTable", L"_UpdateSubgradeEWKTable", L"_UpdateSlopeAreaTable",
          L"_UpdateSlopeWorksTable"}},
        {23, "", "", true, nullptr, {}},
    };
    for (const Row& row : rows) {
        suitetest::WriteText(PathOf(CProjManager::eHdr), L"hdr");
        suitetest::WriteText(PathOf(CProjManager::eZdmj), L"zdmj");
        if (row.ewk)
            suitetest::WriteText(PathOf(CProjManager::eEwk), L"ewk");
        else
            fs::remove(Native(PathOf(CProjManager::eEwk)));
        setenv("ROADCORE_STEPS_FAIL", row.fail, 1);
        setenv("ROADCORE_STEPS_THROW", row.thrown, 1);
        g_steps.clear();
        Run(static_cast<CDynUpdate::EDataType>(row.kind), row.tweak);
        EXPECT_EQ(g_steps, row.steps) << "kind " << row.kind;
        EXPECT_EQ(CDynUpdate::PendingCount(), 0);
    }
}

TEST_F(DynUpdateRunTest, AMissingModuleSkipsItsStepAndTheRunGoesOn) {
    UseModules(false);
    suitetest::WriteText(PathOf(CProjManager::eHdr), L"hdr");
    suitetest::WriteText(PathOf(CProjManager::eEwk), L"ewk");
    Run(CDynUpdate::eQiaoHanDingYi, [](CDynUpdateContent& c) { c.ZdmjFile = FALSE; });
    EXPECT_EQ(g_steps, Join({{L"_UpdateHdrAndEwkFile"}, kChainAfterHead, {L"_UpdateSubgradeDsgnTable"}}));
}

TEST_F(DynUpdateRunTest, UpdatesRunThroughTheHostInOrderAndPutCmdechoBack) {
    // The host evaluates the queued "(DL_DynUpdate)" as soon as no command
    // runs; each update runs its own copy, oldest first.
    ASSERT_TRUE(suitetest::EvalLisp(L"(setvar \"CMDECHO\" 1)", nullptr));
    suitetest::WriteText(PathOf(CProjManager::eTjd), L"old tjd");
    auto start = [](CDynUpdate::EDataType kind, BOOL coords) {
        CDynUpdate update;
        update.GetDynUpdateContent(kind, L"R1");
        update.Content().StakeCoordTable = coords;
        update.UpDate(L"联动更新");
    };
    start(CDynUpdate::eDaoXian, FALSE);
    suitetest::WriteText(PathOf(CProjManager::eTjd), L"new tjd");
    start(CDynUpdate::eChaoGaoTu, TRUE);
    acDocManager->runQueued();
    EXPECT_EQ(g_steps, (std::vector<std::wstring>{L"_UpdateHorzCurveTable", L"_UpdateInterCurveTable",
                                                  L"_UpdateBCStakeTable", L"_UpdateProfileView"}));
    EXPECT_EQ(CDynUpdate::PendingCount(), 0);
    std::wstring echo;
    ASSERT_TRUE(suitetest::EvalLisp(L"(getvar \"CMDECHO\")", &echo));
    EXPECT_EQ(echo, L"1");

    // The first run kept the old intersection points; restoring brings them back.
    AcArray<CUndoMark> marks;
    CUndoManager::GetAllData(marks);
    ASSERT_EQ(marks.length(), 1) << "kind 16 kept no file and made no drawing backup";
    ASSERT_TRUE(CUndoManager::Undo(marks, 0));
    EXPECT_EQ(ReadBytes(PathOf(CProjManager::eTjd)), "old tjd");
}

TEST_F(DynUpdateRunTest, ARunWithNothingKeptWritesNoRestorePointAndKeepsTheLayout) {
    AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
    ASSERT_EQ(layouts->setCurrentLayout(L"Layout1"), Acad::eOk);
    Run(CDynUpdate::eDaoXian, [](CDynUpdateContent& c) {
        c.BackUpDwg = FALSE;
        c.HorzCurveTable = c.InterCurveTable = c.StakeCoordTable = c.BCStakeTable = FALSE;
    });
    EXPECT_TRUE(g_steps.empty());
    AcArray<CUndoMark> marks;
    CUndoManager::GetAllData(marks);
    EXPECT_EQ(marks.length(), 0);
    EXPECT_EQ(std::wstring(layouts->findActiveLayout(true).kwszPtr()), L"Layout1");
}

} // namespace
