// The allocation document: open and save, the modified flag, the imports.
#include "haulplan/doc/haulplandoc.h"
#include "haulplan/doc/ewhfile.h"

#include "haultest.h"

#include "roadstore/ewkfile.h"
#include "roadstore/zddata.h"

#include <filesystem>
#include <string>
#include <vector>

using haultest::ModelTest;
using haultest::OnCut;
using haultest::OnFill;
using haultest::Segment;

namespace {

class HaulplanDocTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\Prj"));
    }
    static void Steps(std::initializer_list<const wchar_t*> steps) {
        for (const wchar_t* s : steps) platform::Interaction::Instance().Push(s);
    }
    // One allocation of the cut of (0, 20) to the fill of (20, 40).
    static bool Allocate(CAllocationManager& m) { return m.ReplayAllocation(0, 20, 20, 40, 0); }

    CHaulplanDoc doc;
};

TEST_F(HaulplanDocTest, EveryChangeOfTheJobMakesItModifiedUntilSaved) {
    CAllocationManager& m = *doc.GetAllocationManager();
    EXPECT_FALSE(doc.IsModified());
    m.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 0, 50)});
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.SaveAllocationFile(L"T:\\Prj\\job.ewh"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetAllocationPath(), CString(L"T:\\Prj\\job.ewh"));

    // Each of these after a save makes closing ask.
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"an allocation", [&] { ASSERT_TRUE(Allocate(m)); }},
        {"an undo", [&] { m.UndoAllocation(); }},
        {"a borrow pit", [&] { m.DefineBorrowPit(1000, 500); }},
        {"a capacity", [&] { ASSERT_TRUE(m.ChangeBorrowPitCapacity(1000, 600)); }},
        {"a spoil pit", [&] { m.DefineSpoilPit(2000, 500); }},
        {"structures", [&] { m.SetBuildings({{30, 40, true, 0, false}}); }},
        {"factors", [&] { m.SetFactors(1, 1, 1, 1, 1, 1, 0, 0); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(doc.SaveAllocationFile(L"T:\\Prj\\job.ewh"));
        EXPECT_FALSE(doc.IsModified());
    }
    // Colours are no change of the job.
    m.SetDisplayMode(1);
    EXPECT_FALSE(doc.IsModified());

    // Closing a changed job asks whether to save it; No closes unsaved.
    m.DefineSpoilPit(3000, 10);
    Steps({L"no"});
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(HaulplanDocTest, AFailedSaveNamesTheFileAndLeavesTheJobUnsaved) {
    doc.GetAllocationManager()->BuildScene({Segment(0, 20, 100, 0)});
    const std::wstring old = L"T:\\Prj\\kept.ewh";
    suitetest::WriteText(old, L"断面数据\r\n");
    AnswerOk();
    EXPECT_FALSE(doc.SaveAllocationFile(L"T:\\无此目录\\job.ewh"));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 无法保存文件T:\\无此目录\\job.ewh"});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetAllocationPath().IsEmpty());
    EXPECT_EQ(suitetest::ReadText(old), L"断面数据\r\n");
}

TEST_F(HaulplanDocTest, OpeningReplaysTheFileAndReportsWhatItSkipped) {
    suitetest::WriteText(L"T:\\Prj\\ops.ewh",
                         L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n操作\r\n(0,20) (20~40) 0\r\n(0~20) (20~40) 0\r\n"
                         L"(0~20) (90~95) 0\r\n构造物\r\n");
    AnswerOk();
    EXPECT_TRUE(doc.OnOpenDocument(L"T:\\Prj\\ops.ewh"));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 文件中有2条调配操作无法重现,已跳过."});
    EXPECT_EQ(doc.GetAllocationManager()->GetHaulRecords().size(), 1u);
    EXPECT_FALSE(doc.IsModified());

    CHaulplanDoc empty;
    suitetest::WriteText(L"T:\\Prj\\empty.ewh", L"\r\n// 空\r\n");
    EXPECT_FALSE(empty.OnOpenDocument(L"T:\\Prj\\empty.ewh"));
    EXPECT_FALSE(empty.OnOpenDocument(L"T:\\Prj\\missing.ewh"));
    EXPECT_EQ(empty.GetAllocationPath(), CString(L"T:\\Prj\\missing.ewh"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(HaulplanDocTest, SaveAsAsksForTheFileAndTitlesTheDocument) {
    doc.GetAllocationManager()->BuildScene({Segment(0, 20, 100, 0)});
    Steps({L"file T:\\Prj\\named.ewh"});
    doc.OnSave(); // no path yet: Save As
    EXPECT_EQ(doc.GetAllocationPath(), CString(L"T:\\Prj\\named.ewh"));
    EXPECT_EQ(doc.GetTitle(), CString(L"named.ewh"));
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\named.ewh"));
    EXPECT_FALSE(doc.IsModified());
    // Cancelled: nothing changes.
    doc.GetAllocationManager()->DefineBorrowPit(1000, 10);
    Steps({L"cancel"});
    doc.OnSaveAs();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetAllocationPath(), CString(L"T:\\Prj\\named.ewh"));
}

TEST_F(HaulplanDocTest, AnEarthworkFileGivesOneSectionRowPerStake) {
    HDM::CEwkDataArray records;
    for (int i = 0; i < 3; ++i) {
        HDM::CEwkData r;
        r.m_dStake = 500000 + 20 * i;
        for (int k = 0; k < 6; ++k) {
            r.m_dCutArea[k] = 1 + i;
            r.m_dFillArea[k] = 0.5 * k;
        }
        records.Add(r);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\road.ewk", records));
    Steps({L"file T:\\Prj\\road.ewk"});
    doc.OnImportEwk();
    EXPECT_EQ(doc.GetEarthworkPath(), CString(L"T:\\Prj\\road.ewk"));
    const auto rows = doc.GetAllocationManager()->GetSectionRows();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(rows[i].stake, 500000 + 20.0 * double(i));
        EXPECT_DOUBLE_EQ(rows[i].cutArea, 6.0 * double(1 + i));
        EXPECT_DOUBLE_EQ(rows[i].fillArea, 7.5);
    }
    EXPECT_EQ(doc.GetAllocationManager()->GetStakeRecords().size(), 2u);
}

TEST_F(HaulplanDocTest, ReimportingIntoAJobWithAllocationsAsksFirst) {
    CAllocationManager& m = *doc.GetAllocationManager();
    const std::vector<SectionAreaRow> rows = {{0, 10, 0}, {20, 10, 0}, {40, 0, 5}};
    struct Case {
        const wchar_t* answer;
        bool replaced;
    };
    for (const Case& c : {Case{L"no", false}, Case{L"yes", true}}) {
        SCOPED_TRACE(c.replaced);
        m.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 0, 50)});
        ASSERT_TRUE(Allocate(m));
        Steps({c.answer});
        EXPECT_EQ(doc.ImportEarthworkRows(rows), c.replaced);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(m.GetHaulRecords().empty(), c.replaced);
        EXPECT_EQ(m.GetSectionRows().size(), c.replaced ? 3u : 0u);
        if (!c.replaced) {
            EXPECT_EQ(m.GetOneStakeItems()[1]->GetFillItem()->GetRecord().fillNeeded, 0.0);
        }
    }
    // Without allocations nothing is asked.
    EXPECT_TRUE(doc.ImportEarthworkRows(rows));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(HaulplanDocTest, CompositeDataStructuresBecomeBridgesAndCulverts) {
    ZDM::CXMLReadDZGZ data;
    const ZDM::FormationData::FormationType types[] = {ZDM::FormationData::kBridge, ZDM::FormationData::kBoxCulvert,
                                                       ZDM::FormationData::kBoxPassage,
                                                       ZDM::FormationData::kInterchangeUnder};
    for (int i = 0; i < 4; ++i) {
        ZDM::FormationData f;
        f.m_type = types[i];
        f.m_startStake = 500100 + 100 * i;
        f.m_endStake = f.m_startStake + 20;
        f.m_centerStake = f.m_startStake + 10;
        f.SeprateStrToSpanArr(CString(L"1*20"));
        data.m_formations.Add(f);
    }
    data.m_stakeCode = L"K";
    ASSERT_TRUE(data.WriteFile(L"T:\\Prj\\road.zddata", nullptr));
    Steps({L"file T:\\Prj\\road.zddata"});
    doc.OnImportZddata();
    const auto buildings = doc.GetAllocationManager()->GetBuildings();
    ASSERT_EQ(buildings.size(), 4u);
    ZDM::CXMLReadDZGZ stored;
    ASSERT_TRUE(stored.ReadFile(L"T:\\Prj\\road.zddata", nullptr));
    const int expected[] = {0, 1, 1, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buildings[i].type, expected[i]);
        EXPECT_FALSE(buildings[i].canCross);
        EXPECT_DOUBLE_EQ(buildings[i].start, stored.m_formations[INT_PTR(i)].m_startStake);
        EXPECT_DOUBLE_EQ(buildings[i].end, stored.m_formations[INT_PTR(i)].m_endStake);
        EXPECT_GT(buildings[i].end, buildings[i].start);
    }
    EXPECT_EQ(doc.GetCompositePath(), CString(L"T:\\Prj\\road.zddata"));

    suitetest::WriteText(L"T:\\Prj\\bad.zddata", L"不是XML");
    Steps({L"file T:\\Prj\\bad.zddata", L"ok"});
    Boxes();
    doc.OnImportZddata();
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 纵断综合文件路径错误"});
    EXPECT_EQ(doc.GetAllocationManager()->GetBuildings().size(), 4u);
}

// The frame as a document sees it: what reached its operation list and its
// overview map, in order.
struct FrameRecord {
    std::vector<std::string> events;
    std::vector<HaulRecord> shown;
    CDbDatabase* mapScene = nullptr;

    HaulplanFrameLinks Links() {
        return {[this](const std::vector<HaulRecord>& list) {
                    shown = list;
                    events.push_back("list " + std::to_string(list.size()));
                },
                [this] {
                    shown.clear();
                    events.push_back("clear");
                },
                [this](CDbDatabase* scene) {
                    mapScene = scene;
                    events.push_back(scene ? "map scene" : "map none");
                }};
    }
};

// A view that notes the hints it gets and whether the scene still existed.
class HintView : public CView {
public:
    void OnUpdate(CView*, LPARAM hint, CObject*) override {
        auto* doc = dynamic_cast<CHaulplanDoc*>(GetDocument());
        if (hint == CHaulplanDoc::kHintSceneClosing && events)
            events->push_back(doc && doc->GetScene() ? "view closing, scene alive" : "view closing, no scene");
    }
    std::vector<std::string>* events = nullptr;
};

TEST_F(HaulplanDocTest, DrawingAgainAsksBeforeDiscardingAllocations) {
    struct Case {
        const char* name;
        bool allocate;
        const wchar_t* answer; // null: nothing asked
        bool redrawn;          // the haul list emptied, the frame told
    } cases[] = {
        {"no allocation: nothing asked", false, nullptr, true},
        {"allocations kept on No", true, L"no", false},
        {"allocations discarded on Yes", true, L"yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecord frame; // outlives the job, which tells it when it goes
        CHaulplanDoc job;
        job.SetFrameLinks(frame.Links());
        CAllocationManager& m = *job.GetAllocationManager();
        m.BuildScene({Segment(1000, 1020, 100, 0), Segment(1020, 1040, 0, 50), Segment(1040, 1060, 0, 80)});
        m.DefineSpoilPit(1200, 5000);
        m.DefineBorrowPit(900, 3000);
        m.SetBuildings({{1100, 1105, false, 1, false}});
        ASSERT_TRUE(job.SaveAllocationFile(L"T:\\Prj\\draw.ewh"));
        if (c.allocate) {
            ASSERT_TRUE(m.ReplayAllocation(1000, 1020, 1020, 1040, 0));
            ASSERT_TRUE(m.ReplayAllocation(870, 930, 1040, 1060, 1));
        }
        frame.events.clear();
        if (c.answer) Steps({c.answer});
        job.OnDrawDiagram();
        EXPECT_EQ(Boxes().size(), c.answer ? 1u : 0u);
        if (!c.redrawn) {
            EXPECT_EQ(m.GetHaulRecords().size(), 2u);
            EXPECT_TRUE(frame.events.empty());
            continue;
        }
        EXPECT_TRUE(m.GetHaulRecords().empty());
        EXPECT_EQ(m.UndoStepCount(), 0u);
        EXPECT_EQ(frame.events, (std::vector<std::string>{"clear", "map scene"}));
        EXPECT_EQ(frame.mapScene, job.GetScene());
        // The inputs stay: the fills need all they needed, the pits hold
        // their capacities, the structures are drawn.
        const auto items = m.GetOneStakeItems();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_DOUBLE_EQ(items[1]->GetFillItem()->GetRecord().fillNeeded, 50);
        EXPECT_DOUBLE_EQ(items[2]->GetFillItem()->GetRecord().fillNeeded, 80);
        EXPECT_DOUBLE_EQ(items[0]->GetCutItem()->GetRecord().availableCut, 100);
        std::vector<StakeAllocationRecord> pits;
        std::vector<double> capacities;
        m.GetBorrowPits(pits, capacities);
        ASSERT_EQ(pits.size(), 1u);
        EXPECT_DOUBLE_EQ(pits[0].Middle(), 900);
        EXPECT_DOUBLE_EQ(pits[0].availableCut, 3000);
        m.GetSpoilPits(pits, capacities);
        ASSERT_EQ(pits.size(), 1u);
        EXPECT_DOUBLE_EQ(pits[0].Middle(), 1200);
        EXPECT_DOUBLE_EQ(capacities[0], 5000);
        EXPECT_EQ(m.GetBuildings().size(), 1u);
        // Nothing of the job changed when nothing was discarded.
        EXPECT_EQ(job.IsModified(), c.allocate);
        // A file saved from the redrawn job reads back to the same inputs.
        ASSERT_TRUE(job.SaveAllocationFile(L"T:\\Prj\\redrawn.ewh"));
        EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\redrawn.ewh"), suitetest::ReadText(L"T:\\Prj\\draw.ewh"));
    }
}

TEST_F(HaulplanDocTest, OpeningAndImportingShowTheJobInTheFrame) {
    suitetest::WriteText(L"T:\\Prj\\ops.ewh",
                         L"土方数据\r\n1000 1020 100 0\r\n1020 1040 0 50\r\n土石比例\r\n"
                         L"操作\r\n(1000~1020) (1020~1040) 0\r\n构造物\r\n");
    FrameRecord frame;
    CHaulplanDoc doc;
    doc.SetFrameLinks(frame.Links());
    ASSERT_TRUE(doc.OnOpenDocument(L"T:\\Prj\\ops.ewh"));
    ASSERT_EQ(doc.GetAllocationManager()->GetHaulRecords().size(), 1u);
    // The replay publishes as it goes; the loaded job is shown last.
    ASSERT_GE(frame.events.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(frame.events.end() - 2, frame.events.end()),
              (std::vector<std::string>{"list 1", "map scene"}));
    EXPECT_EQ(frame.mapScene, doc.GetScene());
    EXPECT_DOUBLE_EQ(frame.shown.at(0).soil + frame.shown.at(0).rock,
                     doc.GetAllocationManager()->GetHaulRecords()[0].soil +
                         doc.GetAllocationManager()->GetHaulRecords()[0].rock);

    // Undo publishes the shorter list through the same link.
    frame.events.clear();
    doc.GetAllocationManager()->UndoAllocation();
    EXPECT_EQ(frame.events, (std::vector<std::string>{"list 0"}));

    // An earthwork import shows the new diagram with its empty list.
    frame.events.clear();
    EXPECT_TRUE(doc.ImportEarthworkRows({{1000, 10, 0}, {1020, 0, 5}}));
    EXPECT_EQ(frame.events, (std::vector<std::string>{"list 0", "map scene"}));
}

TEST_F(HaulplanDocTest, ClosingTellsTheViewsAndTheMapBeforeTheSceneGoes) {
    auto* closing = new CHaulplanDoc;
    FrameRecord frame;
    closing->SetFrameLinks(frame.Links());
    closing->GetAllocationManager()->BuildScene({Segment(1000, 1020, 100, 0)});
    closing->OnDrawDiagram(); // the map shows its scene
    ASSERT_EQ(frame.mapScene, closing->GetScene());
    frame.events.clear();
    HintView view;
    view.events = &frame.events;
    closing->AddView(&view);
    closing->m_bAutoDelete = TRUE;
    closing->SetModifiedFlag(FALSE);
    closing->OnCloseDocument();
    EXPECT_EQ(frame.events, (std::vector<std::string>{"view closing, scene alive", "map none"}));
    EXPECT_EQ(frame.mapScene, nullptr);
    EXPECT_EQ(view.GetDocument(), nullptr);

    // A document whose open failed never showed its scene: the map keeps
    // the one it has.
    CDbDatabase shown;
    frame.mapScene = &shown;
    frame.events.clear();
    {
        CHaulplanDoc failed;
        failed.SetFrameLinks(frame.Links());
        EXPECT_FALSE(failed.OnOpenDocument(L"T:\\Prj\\missing.ewh"));
    }
    EXPECT_TRUE(frame.events.empty());
    EXPECT_EQ(frame.mapScene, &shown);
}

TEST_F(HaulplanDocTest, ClosingLetsGoOfTheModelBeforeTheScene) {
    auto* closing = new CHaulplanDoc;
    closing->GetAllocationManager()->BuildScene({Segment(0, 20, 100, 0)});
    closing->GetAllocationManager()->DefineBorrowPit(1000, 5);
    closing->m_bAutoDelete = TRUE;
    closing->SetModifiedFlag(FALSE);
    closing->OnCloseDocument(); // deletes it; the sanitizers watch the order
}

} // namespace
