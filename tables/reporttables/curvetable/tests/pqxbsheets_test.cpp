// The horizontal curve table's sheets: a sheet's rows on the paper size's
// template, the last table centred as a full one, sheets one frame width and
// 20 apart (440 for A3 and A4), cells of two and three values, the degree
// code in the angle columns, the drawing's scale and the guards.
#include "reporttest.h"

#include "reporttables/curvetable/pqxbtable.h"

#include "roadcore/frame/bordermanager.h"

#include "drafting/cadvar.h"
#include "testkit/entities.h"
#include "testkit/printers.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PqxbTextSeen {
    std::wstring text;
    AcGePoint3d at;
    AcDb::TextHorzMode horizontal;
    AcDb::TextVertMode vertical;
};

class PqxbSheetsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
    }
    // A job of `count` rows named R1, R2 ... on the paper size.
    std::unique_ptr<CPqxbTable> Job(int count, int paper) {
        auto job = std::make_unique<CPqxbTable>();
        job->SetPaperSize(paper);
        for (int i = 1; i <= count; ++i) {
            PQX_STRUCT row;
            row.m_text[0] = (L"R" + std::to_wstring(i)).c_str();
            job->m_rows.Add(row);
        }
        return job;
    }
    std::vector<PqxbTextSeen> Texts() {
        std::vector<PqxbTextSeen> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            seen.push_back({t.textStringConst(), t.alignmentPoint(), t.horizontalMode(), t.verticalMode()});
        });
        return seen;
    }
    const PqxbTextSeen* Text(const std::vector<PqxbTextSeen>& texts, const wchar_t* text) {
        for (const PqxbTextSeen& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    std::vector<reporttest::ReferenceSeen> Templates() {
        std::vector<reporttest::ReferenceSeen> seen;
        for (const reporttest::ReferenceSeen& b : References())
            if (b.block.rfind(L"bl_pqxb", 0) == 0) seen.push_back(b);
        return seen;
    }
    std::vector<reporttest::ReferenceSeen> Frames() {
        std::vector<reporttest::ReferenceSeen> seen;
        for (const reporttest::ReferenceSeen& b : References())
            if (b.block.rfind(L"bl_pqxb", 0) != 0) seen.push_back(b);
        return seen;
    }
    static double FrameWidth(int paper) {
        CBorderManager border;
        EXPECT_TRUE(border.SetBorderType(static_cast<BorderType>(paper), false, L""));
        return border.GetWidth();
    }
};

TEST_F(PqxbSheetsTest, FortyFiveRowsOnA3GiveThreeSheetsTheLastCentredAsAFullOne) {
    auto job = Job(45, 3);
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 37), RTNORM);
    Script(L"500000,3000000\n");
    EXPECT_TRUE(job->DrawSheets());
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    const std::vector<reporttest::ReferenceSeen> frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].position.x - frames[0].position.x, 440.0);
    EXPECT_EQ(frames[2].position.x - frames[1].position.x, 440.0);
    const std::vector<reporttest::ReferenceSeen> templates = Templates();
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0].block, L"bl_pqxb_a3");
    const std::vector<PqxbTextSeen> texts = Texts();
    const PqxbTextSeen* first = Text(texts, L"R1");
    const PqxbTextSeen* twentyFirst = Text(texts, L"R21");
    const PqxbTextSeen* fortyFirst = Text(texts, L"R41");
    const PqxbTextSeen* last = Text(texts, L"R45");
    ASSERT_TRUE(first && twentyFirst && fortyFirst && last);
    // Row 0 of a sheet: half a row below the heading band of a table of 20
    // rows centred on the frame.
    const AcGePoint3d centre = templates[0].position;
    EXPECT_NEAR(first->at.x, centre.x - 185 + 4, 1e-6);
    EXPECT_NEAR(first->at.y, centre.y + (20 * 8 + 37) / 2.0 - 37 - 4, 1e-6);
    EXPECT_NEAR(fortyFirst->at.y, first->at.y, 1e-6);
    EXPECT_NEAR(fortyFirst->at.x - first->at.x, 880, 1e-6);
    EXPECT_NEAR(last->at.y, first->at.y - 4 * 8, 1e-6);
}

TEST_F(PqxbSheetsTest, PaperSizesTheirTemplatesRowsAndSteps) {
    const struct {
        const char* label;
        int paper;
        int rows;
        const wchar_t* block;
        bool stepsByFrame;
    } cases[] = {
        {"A1", 1, 42, L"bl_pqxb_a1", true},
        {"A4 on the A3 template", 4, 20, L"bl_pqxb_a3", false},
    };
    for (const auto& c : cases) {
        auto job = Job(c.rows + 1, c.paper);
        Script(L"500000,3000000\n");
        EXPECT_TRUE(job->DrawSheets()) << c.label;
        const std::vector<reporttest::ReferenceSeen> templates = Templates();
        ASSERT_EQ(templates.size(), 2u) << c.label;
        EXPECT_EQ(templates[0].block, c.block) << c.label;
        const std::vector<reporttest::ReferenceSeen> frames = Frames();
        ASSERT_EQ(frames.size(), 2u) << c.label;
        EXPECT_NEAR(frames[1].position.x - frames[0].position.x, c.stepsByFrame ? FrameWidth(c.paper) + 20 : 440, 1e-6)
            << c.label;
        const std::vector<PqxbTextSeen> texts = Texts();
        const PqxbTextSeen* next = Text(texts, (L"R" + std::to_wstring(c.rows + 1)).c_str());
        ASSERT_NE(next, nullptr) << c.label;
        EXPECT_NEAR(next->at.x, Text(texts, L"R1")->at.x + (frames[1].position.x - frames[0].position.x), 1e-6) << c.label;
        EXPECT_NEAR(next->at.y, Text(texts, L"R1")->at.y, 1e-6) << c.label;
        // The next case in a drawing of its own.
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    }
}

TEST_F(PqxbSheetsTest, CellsOfSeveralValuesAndTheDegreeCode) {
    auto job = Job(1, 3);
    PQX_STRUCT& row = job->m_rows[0];
    row.m_text[4] = L"30°";
    row.m_text[5] = L"12°30'0\":15°0'0\"";
    row.m_text[7] = L"60.000:70.000:80.000";
    row.m_text[9] = L"57.735:58.100";
    Script(L"500000,3000000\n");
    ASSERT_TRUE(job->DrawSheets());
    const std::vector<PqxbTextSeen> texts = Texts();
    const PqxbTextSeen* angle = Text(texts, L"30%%d");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->horizontal, AcDb::kTextCenter);
    EXPECT_EQ(angle->vertical, AcDb::kTextVertMid);
    const PqxbTextSeen* upper = Text(texts, L"57.735");
    const PqxbTextSeen* lower = Text(texts, L"58.100");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->vertical, AcDb::kTextBottom);
    EXPECT_EQ(lower->vertical, AcDb::kTextTop);
    EXPECT_TRUE(upper->at.isEqualTo(lower->at));
    ASSERT_NE(Text(texts, L"12%%d30'0\""), nullptr);
    ASSERT_NE(Text(texts, L"15%%d0'0\""), nullptr);
    const PqxbTextSeen* middle = Text(texts, L"(70.000)");
    const PqxbTextSeen* top = Text(texts, L"60.000");
    const PqxbTextSeen* bottom = Text(texts, L"80.000");
    ASSERT_TRUE(middle && top && bottom);
    EXPECT_NEAR(top->at.y - middle->at.y, 0.7 * 2.5, 1e-9);
    EXPECT_NEAR(middle->at.y - bottom->at.y, 0.7 * 2.5, 1e-9);
}

TEST_F(PqxbSheetsTest, AtOneToFiveHundredEverythingHalves) {
    SetScale(500, 2.5);
    auto job = Job(21, 3);
    Script(L"500000,3000000\n");
    ASSERT_TRUE(job->DrawSheets());
    const std::vector<reporttest::ReferenceSeen> templates = Templates();
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0].scale.sx, 0.5);
    EXPECT_EQ(templates[0].scale.sz, 1.0);
    const std::vector<reporttest::ReferenceSeen> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].position.x - frames[0].position.x, 220.0);
    const std::vector<PqxbTextSeen> texts = Texts();
    const PqxbTextSeen* first = Text(texts, L"R1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->at.x, templates[0].position.x + (-185 + 4) * 0.5, 1e-6);
}

TEST_F(PqxbSheetsTest, NothingWithoutACornerOrWithoutTheTemplate) {
    auto job = Job(3, 3);
    Script(L"\n");
    EXPECT_FALSE(job->DrawSheets());
    EXPECT_TRUE(References().empty());
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\bl_pqxb_a3.dwg"));
    Printed();
    EXPECT_FALSE(job->DrawSheets()); // no corner is asked
    EXPECT_EQ(Printed(), L"\n文件：T:\\Suite\\Commres\\Block\\bl_pqxb_a3.dwg 不存在，请重新安装软件。");
    EXPECT_TRUE(References().empty());
}

} // namespace
