// The subgrade design table dialog: the range of the road's standard
// cross-sections offered and checked on "绘制", the stakes handed over
// within the range widened by 0.01, the whole-road flag, the required and
// optional files, the road taken again by "选择道路".
#include "scheduleuitest.h"

#include "scheduleui/creation/subgradetbldlg.h"

#include "schedules/kinds/subgradetable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/zddata.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

class SubgradeTblDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        DrawRoad(L"K1", L"主路"); // stakes 0 to 500
        WriteSections(L"T:\\Prj\\K1.hdm", {0.0, 400.0});
        for (const wchar_t* file : {L"T:\\Prj\\K1.bgz", L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdr"})
            suitetest::WriteText(file, L"x\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // The dialog run on road K1 with the steps; what it handed over.
    INT_PTR Run(const std::wstring& steps) {
        Script(steps + L"\n");
        CSubgradeTblDlg dialog;
        dialog.m_strStakeCode = L"K1";
        dialog.m_strRoadName = L"主路";
        const INT_PTR result = dialog.DoModal();
        m_first = dialog.m_dFirstStake;
        m_last = dialog.m_dLastStake;
        m_whole = dialog.m_bWholeRoad;
        m_stakes.clear();
        CArray<double, double> stakes;
        dialog.GetStakeListInRange(stakes);
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            m_stakes.push_back(stakes[i]);
        return result;
    }
    bool Handed(double stake) const {
        return std::find(m_stakes.begin(), m_stakes.end(), stake) != m_stakes.end();
    }
    // Whether a message box said the text after the first `from` lines of
    // the transcript.
    static bool Told(const std::wstring& text, std::size_t from) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos)
                return true;
        return false;
    }

    DialogDriver<CSubgradeTblDlg> m_driver;
    double m_first = 0.0, m_last = 0.0;
    int m_whole = -1;
    std::vector<double> m_stakes;
};

TEST_F(SubgradeTblDlgTest, TheSectionsRangeIsOfferedAndTheStakesWithinItWidenedByAHundredthAreHandedOver) {
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip; // null: accepted
    } cases[] = {
        {"the sections' range", L"0", L"400", nullptr},
        {"inside", L"100", L"300", nullptr},
        {"an end above the last section", L"0", L"500", L"结束桩号500大于最大桩号400"},
        {"an end not above the start", L"300", L"300", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int steps = 0;
        std::wstring tip;
        CString start, end;
        m_driver.onStep = [&](CSubgradeTblDlg& dialog) {
            if (++steps == 1) {
                start = ControlText(dialog, CSubgradeTblDlg::IDC_START);
                end = ControlText(dialog, CSubgradeTblDlg::IDC_END);
                for (double stake : {99.98, 99.99, 300.01, 300.02})
                    dialog.m_stakeList.Add(stake);
                dialog.m_stakeList.ShowData();
            }
            if (steps == 4) tip = ShownTip();
        };
        const std::wstring set = step::Lines({step::Set(CSubgradeTblDlg::IDC_START, c.start),
                                              step::Set(CSubgradeTblDlg::IDC_END, c.end), L"ok"});
        const INT_PTR result = Run(c.tip == nullptr ? set : set + L"\ncancel");
        EXPECT_EQ(start, CString(L"0"));
        EXPECT_EQ(end, CString(L"400"));
        if (c.tip != nullptr) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_DOUBLE_EQ(m_first, std::wcstod(c.start, nullptr));
        EXPECT_DOUBLE_EQ(m_last, std::wcstod(c.end, nullptr));
        EXPECT_EQ(m_whole, 0) << "the road runs to 500";
        ASSERT_FALSE(m_stakes.empty());
        for (double stake : m_stakes) {
            EXPECT_GE(stake, m_first - 0.01);
            EXPECT_LE(stake, m_last + 0.01);
        }
        if (m_first > 0) {
            EXPECT_TRUE(Handed(99.99));
            EXPECT_TRUE(Handed(300.01));
            EXPECT_FALSE(Handed(99.98));
            EXPECT_FALSE(Handed(300.02));
        }
    }
}

TEST_F(SubgradeTblDlgTest, TheRoadPickedAgainGivesItsWholeRangeAndTheWholeRoadFlag) {
    CString start, end;
    int steps = 0;
    m_driver.onStep = [&](CSubgradeTblDlg& dialog) {
        if (++steps == 2) {
            start = ControlText(dialog, CSubgradeTblDlg::IDC_START);
            end = ControlText(dialog, CSubgradeTblDlg::IDC_END);
        }
    };
    // Enter at the prompt: the project's main road.
    EXPECT_EQ(Run(step::Lines({step::Click(CSubgradeTblDlg::IDC_PICK_ROAD), L"", L"ok"})), IDOK);
    EXPECT_EQ(start, CString(L"0"));
    EXPECT_EQ(end, CString(L"500"));
    EXPECT_DOUBLE_EQ(m_last, 500.0);
    EXPECT_EQ(m_whole, 1);
}

TEST_F(SubgradeTblDlgTest, WithoutASectionFileBothReadingsSayItAndTheRangeStaysAtZero) {
    m_checkMessageBoxes = false;
    suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.hdm"));
    const std::size_t from = platform::Interaction::Instance().Transcript().size();
    CString start, end;
    m_driver.onStep = [&](CSubgradeTblDlg& dialog) {
        start = ControlText(dialog, CSubgradeTblDlg::IDC_START);
        end = ControlText(dialog, CSubgradeTblDlg::IDC_END);
    };
    // One box for the range, one for the stake list.
    EXPECT_EQ(Run(step::Lines({L"ok", L"ok", L"cancel"})), IDCANCEL);
    int boxes = 0;
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(L"[msgbox") != std::wstring::npos &&
            lines[i].find(L"打开标准断面文件错误!") != std::wstring::npos)
            ++boxes;
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(start, CString(L"0"));
    EXPECT_EQ(end, CString(L"0"));
}

TEST_F(SubgradeTblDlgTest, ARequiredFileLeftEmptyOrAFileNotThereIsRefusedAndAnOptionalOneLeftEmptyPasses) {
    m_checkMessageBoxes = false;
    const struct {
        const char* what;
        int edit;
        const wchar_t* path;
        const wchar_t* message; // null: accepted
    } cases[] = {
        {"no ground profile", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kGround), L"",
         L"没有指定纵断自然标高文件。"},
        {"no sections", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kSections), L"", L"没有指定横断面文件。"},
        {"a widening file not there", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kWiden), L"T:\\Prj\\none.jk",
         L"指定的加宽文件：\nT:\\Prj\\none.jk\n不存在，请检查。"},
        {"no superelevation file", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kSuper), L"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        int steps = 0;
        m_driver.onStep = [&](CSubgradeTblDlg&) { ++steps; };
        const std::wstring set = step::Lines({step::Set(c.edit, c.path), L"ok"});
        const INT_PTR result = Run(c.message == nullptr ? set : set + L"\nok\ncancel");
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(steps, 3) << "the dialog stayed open after the message";
        EXPECT_TRUE(Told(c.message, from));
    }
}


TEST_F(SubgradeTblDlgTest, TheStakesListedGainABridgesEndsAndLoseTheStakesInsideIt) {
    // A bridge of one 50 m span about 255: from 230 to 280.
    ZDM::CXMLReadDZGZ composite;
    composite.m_stakeCode = L"K1";
    composite.m_startStake = 0;
    composite.m_endStake = 500;
    ZDM::FormationData bridge;
    bridge.m_type = ZDM::FormationData::kBridge;
    bridge.m_centerStake = 255;
    bridge.m_spanCounts.Add(1);
    bridge.m_spanLengths.Add(50);
    bridge.m_spanHeights.Add(8);
    composite.m_formations.Add(bridge);
    ASSERT_TRUE(composite.WriteFile(L"T:\\Prj\\K1.ZdData", nullptr));

    CArray<double, double> stakes;
    EXPECT_TRUE(scheduleui::GetSubgradeStkArr(L"K1", stakes));
    std::vector<double> listed(stakes.GetData(), stakes.GetData() + stakes.GetSize());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    for (double end : {0.0, 230.0, 280.0, 400.0, 500.0})
        EXPECT_NE(std::find(listed.begin(), listed.end(), end), listed.end()) << end;
    const double p = DL::GetDoublePrec(-1);
    for (double stake : listed)
        EXPECT_FALSE(stake > 230.0 + p && stake < 280.0 - p) << stake << " lies on the bridge";
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](double s) { return s > 0.0 && s < 230.0; }))
        << "the whole stakes off the bridge stay";
}


// The command on readable files: a level line at 100 over ground at 99, the
// sections at 0 and 400, a free slope at both.
class SubgradeTblCommandTest : public SubgradeTblDlgTest {
protected:
    void SetUp() override {
        SubgradeTblDlgTest::SetUp();
        WriteSubgradeProfileAndSlopes();
    }
    // The stakes of the road within the sections' range 0 to 400.
    static int StakesInSectionsRange() {
        CArray<double, double> stakes;
        scheduleui::GetSubgradeStkArr(L"K1", stakes);
        int count = 0;
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            if (stakes[i] >= -0.01 && stakes[i] <= 400.01) ++count;
        return count;
    }
    // The first subgrade design page of model space, null without one.
    template <class Check> void WithFirstPage(const Check& check) {
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(ACDB_MODEL_SPACE))) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            const auto* page = dynamic_cast<const CSubgradeTblEnt*>(opened);
            if (page != nullptr) check(*page);
            opened->Close();
            if (page != nullptr) return;
        }
        ADD_FAILURE() << "no subgrade design page";
    }
};

TEST_F(SubgradeTblCommandTest, ARunDrawsTheHandedStakesWithTheDialogsFilesThatOneUndoTakesBack) {
    SetEcho(1);
    Script(step::Uncheck(CSubgradeTblDlg::IDC_DRAW_BORDER) + L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeTbl\")");
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_FALSE(pages.empty());
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.id, pages[0].id);
        EXPECT_EQ(page.type, kSubgradeTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.project, L"Prj");
        EXPECT_EQ(page.rows, StakesInSectionsRange());
    }
    WithFirstPage([](const CSubgradeTblEnt& page) {
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kGroundFile), L".\\K1.bgz");
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kDesignFile), L".\\K1.bgs");
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kSlopeFile), L".\\K1.hdr");
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kSectionFile), L".\\K1.hdm");
        EXPECT_FALSE(page.CheckFileGet());
        EXPECT_EQ(page.SkipSupFile(), 1) << "the road has no superelevation file";
        EXPECT_FALSE(page.IsByPqxFile()) << "no intersection point file";
    });

    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(TableEntities(), 0);

    Script(L"cancel\n");
    Eval(L"(command \"SubgradeTbl\")");
    EXPECT_EQ(Echo(), 1);
    EXPECT_TRUE(Pages().empty());
}

} // namespace
} // namespace scheduleuitest
