// The plan gully tables: the pages as a table of stakes, and a road's plan
// gullies gathered, counted and written into the table blocks.
#include "guttertest.h"

#include "sawgutter/tables/gullycount.h"
#include "sawgutter/tables/gullytables.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <algorithm>

namespace {

using guttertest::GutterTest;
using guttertest::kRoadStart;
using sawgutter::TablePage;

std::vector<ZDM::GullyOrShed> Rows(std::initializer_list<double> stakes) {
    std::vector<ZDM::GullyOrShed> rows;
    for (double stake : stakes) {
        ZDM::GullyOrShed row;
        row.stake = stake;
        row.second = 0;
        row.fourth = 0;
        rows.push_back(row);
    }
    return rows;
}

class GullyTablesTest : public GutterTest {};

TEST_F(GullyTablesTest, PagesBreakAtKilometresAtTheSignAndAfterTwentyFiveRows) {
    const auto pages = [](const std::vector<ZDM::GullyOrShed>& rows) {
        std::vector<std::pair<int, int>> out; // first row, label at its end
        const std::vector<TablePage> built = sawgutter::BuildTablePages(rows);
        for (std::size_t i = 0; i + 1 < built.size(); ++i)
            out.emplace_back(built[i].m_nFirst, built[i + 1].m_nLabel);
        return out;
    };
    EXPECT_EQ(pages(Rows({990, 995, 1005, 2100})), (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {3, 1}}));
    EXPECT_EQ(pages(Rows({-20, -5, 10})), (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}}));
    std::vector<ZDM::GullyOrShed> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(Rows({100.0 + i * 20})[0]);
    EXPECT_EQ(pages(thirty), (std::vector<std::pair<int, int>>{{0, -1}, {25, 30}}));
    const std::vector<TablePage> closing = sawgutter::BuildTablePages(Rows({990, 995, 1005, 2100}));
    EXPECT_EQ(closing.back().m_nFirst, 4) << "the closing record holds the count";
}

class GullyCountTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sawgutter"), RTNORM) << acrxDynamicLinker->lastError();
        m_road = AddRoad(L"K1");
        MakeRoads();
        for (const wchar_t* name : {L"\\zz_ysktjb.dwg", L"\\zz_ysktjb_hj.dwg"})
            WriteBlockLibrary({}, std::wstring(roadtest::kUserDir) + name);
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sawgutter")) acedArxUnload(L"sawgutter");
        GutterTest::TearDown();
    }
    // A plan gully of K1 at the point with its data.
    void Gully(const AcGePoint3d& at, double offset, double elevation, const wchar_t* name = L"2型雨水口") {
        const AcDbObjectId block = suitetest::EmptyBlock(Db(), name);
        const AcDbObjectId id = AddEntity(new AcDbBlockReference(at, block));
        ASSERT_TRUE(suitetest::SetXData(id, acutBuildList(1001, L"ZZC_PLANEAPP", 1000, L"0", 1002, L"{", 1000, L"K1",
                                                          1000, L"0", 1002, L"}", 1040, offset, 1040, elevation, 0)));
    }
    AcDbObjectId m_road;
};

TEST_F(GullyCountTest, TheRoadsGulliesAreCountedAndWrittenIntoTheTable) {
    Gully(kRoadStart + AcGeVector3d(150, 7.5, 0), -7.5, 10.25);
    Gully(kRoadStart + AcGeVector3d(50, 7.5, 0), -7.5, 10.5);
    Gully(kRoadStart + AcGeVector3d(450, 7.5, 0), -7.5, 9.9); // beyond the road's end
    View(kRoadStart.x + 200, kRoadStart.y, 600, 400);
    // Enter takes the main road; then the table's corner.
    Script(L"\n600000,3000000");
    Printed();
    Eval(L"(jcjg_sj_gullycount)");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n 此条道路的雨水口的数量为：2\n"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"不在道路上，不参加统计。"), std::wstring::npos);
    // The one table block holding the last page, its rows by stake.
    AcGePoint3d last;
    int blocks = 0;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& block) {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, block.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
        const wchar_t* name = nullptr;
        record->getName(name);
        const std::wstring text = name != nullptr ? name : L"";
        record->close();
        if (text.find(L"zz_ysktjb") != std::wstring::npos) ++blocks;
        if (text == L"zz_ysktjb_hj") last = block.position();
    });
    EXPECT_EQ(blocks, 3);
    std::vector<std::pair<std::wstring, AcGePoint3d>> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        texts.emplace_back(text.textStringConst(), text.position());
    });
    const auto has = [&](const std::wstring& text, const AcGePoint3d& at) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const auto& t) { return t.first == text && t.second.distanceTo(at) < 1e-6; });
    };
    EXPECT_TRUE(has(L"50.000", last + AcGeVector3d(-40, 78.7, 0)));
    EXPECT_TRUE(has(L"10.500", last + AcGeVector3d(-7, 78.7, 0)));
    EXPECT_TRUE(has(L"-7.500", last + AcGeVector3d(23, 78.7, 0)));
    EXPECT_TRUE(has(L"150.000", last + AcGeVector3d(-40, 71.7, 0)));
    EXPECT_TRUE(has(L"2", last + AcGeVector3d(2.5, -95.5, 0)));
    EXPECT_TRUE(has(L"2", last + AcGeVector3d(2.5, -102.5, 0)));
}

TEST_F(GullyCountTest, WithoutPlanGulliesNothingIsDrawn) {
    Script(L"");
    Printed();
    Eval(L"(jcjg_sj_gullycount)");
    EXPECT_NE(Printed().find(L"\n 图上没有雨水口实体!"), std::wstring::npos);
}

} // namespace

namespace {

TEST_F(GullyCountTest, TheShippedTemplatesAreCopiedToTheUserFolderOnFirstUse) {
    for (const char* name : {"zz_ysktjb.dwg", "zz_ysktjb_hj.dwg"}) {
        std::filesystem::remove(Native(std::wstring(roadtest::kUserDir) + L"\\" + platform::Utf8ToWide(name)));
        const auto install = Native(L"T:\\Road\\RuzidaRuruvar\\sys\\" + platform::Utf8ToWide(name));
        std::filesystem::create_directories(install.parent_path());
        std::filesystem::copy_file(suitetest::SourceRoot() / "design/sawgutter/data/RuzidaRuruvar/sys" / name, install,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Gully(kRoadStart + AcGeVector3d(50, 7.5, 0), -7.5, 10.5);
    Script(L"\n600000,3000000");
    Eval(L"(jcjg_sj_gullycount)");
    EXPECT_TRUE(std::filesystem::exists(Native(std::wstring(roadtest::kUserDir) + L"\\zz_ysktjb_hj.dwg")));
    int lines = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (std::wstring(text.textStringConst()) == L"50.000") ++lines;
    });
    EXPECT_EQ(lines, 1);
}

} // namespace

namespace {

// A drawing of before holds a gully twice at one place: the layout's block
// and the plan drawing's. Both tables count it once.
TEST_F(GullyCountTest, TwoGulliesAtOnePlaceAreCountedOnceInBothTables) {
    Gully(kRoadStart + AcGeVector3d(50, 7.5, 0), -7.5, 10.5);
    Gully(kRoadStart + AcGeVector3d(50, 7.5, 0), -7.5, 10.5, sawgutter::kPlanGullyBlock);
    Gully(kRoadStart + AcGeVector3d(150, 7.5, 0), -7.5, 10.25);
    View(kRoadStart.x + 200, kRoadStart.y, 600, 400);
    Script(L"\n600000,3000000");
    Printed();
    Eval(L"(jcjg_sj_gullycount)");
    EXPECT_NE(Printed().find(L"\n 此条道路的雨水口的数量为：2\n"), std::wstring::npos);
    int fifty = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (std::wstring(text.textStringConst()) == L"50.000") ++fifty;
    });
    EXPECT_EQ(fifty, 1);
    suitetest::OnOpenDriver<sawgutter::CRRCreateProjectTableDlg> count;
    std::vector<RRProjectCell> rows;
    count.onOpen = [&](sawgutter::CRRCreateProjectTableDlg& dialog) {
        rows = dialog.Rows();
        dialog.EndDialog(IDCANCEL);
    };
    ui::UiDriver* previous = ui::SetDriver(&count);
    Eval(L"(jcjg_sj_countplanegully)");
    ui::SetDriver(previous);
    ASSERT_EQ(rows.size(), 1u) << "the first block at the place counts";
    EXPECT_EQ(rows[0].name, L"2型雨水口");
    EXPECT_EQ(rows[0].quantity, 2);
}

} // namespace
