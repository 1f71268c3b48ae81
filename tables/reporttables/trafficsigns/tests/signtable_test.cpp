// The traffic sign list table from selected sign references: one row a block
// name (case ignored), five rows a sheet, each sign copied fitted to its cell
// and counted; only references on the sign layer are selected.
#include "reporttest.h"

#include "reporttables/trafficsigns/signtable.h"

#include "testkit/entities.h"
#include "testkit/printers.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The source signs lie far from the corner at 0,0 that the scripts give for the sheets.
constexpr double kSignX = 500000;
constexpr double kSignY = 3000000;

class SignTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The suite's files go in before each test; the missing template test removes one of them
        // again.
        InstallTheSuite();
        // The layer must exist before an entity can be put on it by name.
        AddLayer(L"PP-DL-JTBZ");
    }
    // A block of a w × h rectangle with its corner on the base point.
    AcDbObjectId SignBlock(const wchar_t* name, double w, double h) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        // Adding the record to the table gives it the id that the references are built with.
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        const AcGePoint3d corners[] = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
        for (int i = 0; i < 4; ++i) {
            // The modulo leads the fourth line back to corner 0, so the outline closes and its
            // extents are exactly w × h.
            auto* line = new AcDbLine(corners[i], corners[(i + 1) % 4]);
            block->appendAcDbEntity(line);
            line->close();
        }
        block->close();
        table->close();
        return id;
    }
    // A reference of the block on the layer, its handle text.
    std::wstring Reference(AcDbObjectId block, const wchar_t* layer = L"PP-DL-JTBZ", double x = kSignX) {
        auto* ref = new AcDbBlockReference(AcGePoint3d(x, kSignY, 0), block);
        ref->setLayer(layer);
        AcDbObjectId id = AddEntity(ref);
        // The handle exists only once the entity is in the database, so it is read after
        // AddEntity.
        AcDbHandle handle = id.handle();
        wchar_t text[32];
        handle.getIntoAsciiBuffer(text);
        return text;
    }
    // Appends to model space and closes the entity, so callers go on with the returned id and no
    // longer with their pointer.
    AcDbObjectId AddEntity(AcDbEntity* entity) {
        AcDbBlockTable* table = nullptr;
        Db()->getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* space = nullptr;
        table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
        AcDbObjectId id;
        space->appendAcDbEntity(id, entity);
        entity->close();
        space->close();
        return id;
    }
    // The sign copies: references on "PP-COM", with their scale.
    std::vector<AcGeScale3d> Copies() {
        // The source signs stay on their own layer, so the layer filter alone separates the copies
        // from them.
        std::vector<AcGeScale3d> scales;
        suitetest::ForEachEntity<AcDbBlockReference>(
            Db(), [&](const AcDbBlockReference& ref) { scales.push_back(ref.scaleFactors()); },
            suitetest::EntityFilter().Layer(L"PP-COM"));
        return scales;
    }
    // Collects the texts of the whole drawing; for a table that means a number and a count for
    // each row.
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { seen.push_back(t.textStringConst()); });
        return seen;
    }
    std::vector<AcGePoint3d> Frames() {
        std::vector<AcGePoint3d> at;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            // Sheets advance only in x from a corner at 0,0, so a frame is recognised by its layer
            // together with y equal to 0.
            if (ref.layer() == L"PP-PM-TK" && ref.position().y == 0) at.push_back(ref.position());
        });
        return at;
    }
};

TEST_F(SignTableTest, NamesDifferingInCaseAreOneRowInTheOrderOfTheirFirstReference) {
    AcDbObjectIdArray ids;
    CStringArray names;
    const wchar_t* selected[] = {L"JTBZ-A", L"jtbz-b", L"jtbz-a", L"JTBZ-B", L"Jtbz-A", L"JTBZ-C"};
    for (int i = 0; i < 6; ++i) {
        AcDbObjectId id;
        // These ids need no objects behind them, because GroupSigns compares only the names and
        // copies the ids.
        id.setFromOldId(100 + i);
        ids.append(id);
        names.Add(selected[i]);
    }
    CArray<CJTBZDrawData, const CJTBZDrawData&> rows;
    CJiaoTongBiaoZhiYLB::GroupSigns(ids, names, rows);
    // Index 0 takes 2 and 4, index 1 takes 3, and index 5 stays alone. The assertion stops the
    // test here, since the lines below index three rows.
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[0].m_idReference, ids[0]);
    EXPECT_EQ(rows[0].m_nCount, 3);
    EXPECT_EQ(rows[1].m_idReference, ids[1]);
    EXPECT_EQ(rows[1].m_nCount, 2);
    EXPECT_EQ(rows[2].m_nCount, 1);
}

// The cell is 31 × 25 at scale 1 and 15.5 × 12.5 at 0.5. A width of exactly 15.5 still fits, while
// 31 gives 0.5 × 0.8 = 0.4; 10 x 50 is held by its height, 25 / 50 × 0.8.
TEST_F(SignTableTest, SignsLargerThanTheirCellShrinkInDrawingUnits) {
    const struct {
        const char* label;
        double w, h, scale, factor;
    } rows[] = {
        {"62 x 10 at 1:1000", 62, 10, 1.0, 0.4},
        {"20 x 20 at 1:1000", 20, 20, 1.0, 1.0},
        {"10 x 50: by its height", 10, 50, 1.0, 0.4},
        {"31 x s wide at 1:500 keeps its scale", 15.5, 5, 0.5, 1.0},
        {"62 x s wide at 1:500", 31, 5, 0.5, 0.4},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(CJiaoTongBiaoZhiYLB::FitFactor(row.w, row.h, row.scale), row.factor) << row.label;
}

TEST_F(SignTableTest, SixKindsGiveTwoSheetsWithCopiesAndCounts) {
    std::wstring picks;
    const AcDbObjectId wide = SignBlock(L"SIGN0", 62, 10);
    picks += L"handle " + Reference(wide) + L"\n";
    // A second reference of the same block raises the first row's count to 2 without adding a row.
    picks += L"handle " + Reference(wide, L"PP-DL-JTBZ", kSignX + 100) + L"\n";
    for (int kind = 1; kind < 6; ++kind)
        picks += L"handle " + Reference(SignBlock((L"SIGN" + std::to_wstring(kind)).c_str(), 20, 20)) + L"\n";
    // Neither a reference on another layer nor another entity is selected.
    AddLayer(L"OTHER");
    // It shares the block of the first row, so if the layer filter let it through, that count
    // would be 3.
    picks += L"handle " + Reference(wide, L"OTHER") + L"\n";
    // This one is on the right layer but is no INSERT, so it tests the other half of the filter.
    auto* line = new AcDbLine(AcGePoint3d(kSignX, kSignY, 0), AcGePoint3d(kSignX + 5, kSignY, 0));
    line->setLayer(L"PP-DL-JTBZ");
    const AcDbObjectId lineId = AddEntity(line);
    wchar_t handle[32];
    lineId.handle().getIntoAsciiBuffer(handle);
    picks += L"handle " + std::wstring(handle) + L"\n";
    // The empty line after the picks ends the selection, and 0,0 then answers the prompt for the
    // corner.
    Script(picks + L"\n0,0\n");
    // The result is nil in the tests that draw nothing as well, so only the drawing's contents
    // show whether the table was made.
    EXPECT_EQ(Eval(L"(bl_jiaotongbiaozhiylb)"), L"nil");

    const std::vector<AcGePoint3d> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    // One sheet step at scale 1.
    EXPECT_EQ(frames[1].x - frames[0].x, 440.0);
    const std::vector<AcGeScale3d> copies = Copies();
    // One copy for each of the six kinds, although seven references were selected.
    ASSERT_EQ(copies.size(), 6u);
    EXPECT_DOUBLE_EQ(copies[0].sx, 0.4);
    EXPECT_DOUBLE_EQ(copies[1].sx, 1.0);
    const std::vector<std::wstring> texts = Texts();
    // Sheet 1: rows 1 to 5 (the first counted twice); sheet 2 starts again at 1.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1", L"2", L"2", L"1", L"3", L"1", L"4", L"1", L"5", L"1",
                                                L"1", L"1"}));
}

TEST_F(SignTableTest, AtOneToFiveHundredASignDrawnAtTheScaleKeepsIt) {
    SetScale(500, 2.5);
    const AcDbObjectId sign = SignBlock(L"SIGNH", 31, 10);
    auto* ref = new AcDbBlockReference(AcGePoint3d(kSignX, kSignY, 0), sign);
    ref->setLayer(L"PP-DL-JTBZ");
    // Were the block's own 31 measured instead of the reference's 15.5, the sign would count as
    // too wide for the 15.5 cell and its copy would shrink to 0.5 × 0.4 = 0.2.
    ref->setScaleFactors(AcGeScale3d(0.5, 0.5, 0.5)); // 15.5 wide in the drawing: 31 × s
    const AcDbObjectId id = AddEntity(ref);
    wchar_t handle[32];
    id.handle().getIntoAsciiBuffer(handle);
    Script(L"handle " + std::wstring(handle) + L"\n\n0,0\n");
    EXPECT_EQ(Eval(L"(bl_jiaotongbiaozhiylb)"), L"nil");
    const std::vector<AcGeScale3d> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    // The factor is 1, so the copy keeps the reference's own 0.5.
    EXPECT_DOUBLE_EQ(copies[0].sx, 0.5);
}

TEST_F(SignTableTest, NothingSelectedIsReportedAndNothingDrawn) {
    // A lone empty line ends the selection with nothing picked; no corner is scripted, because
    // Draw is not reached.
    Script(L"\n");
    Printed();
    EXPECT_EQ(Eval(L"(bl_jiaotongbiaozhiylb)"), L"nil");
    EXPECT_NE(Printed().find(L"\n没有选中任何交通标志，请重新选择。"), std::wstring::npos);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(SignTableTest, AMissingTemplateIsReported) {
    const std::wstring pick = L"handle " + Reference(SignBlock(L"SIGN1", 20, 20)) + L"\n\n0,0\n";
    // Selection and corner still succeed here; it is the preparation of the sheets that fails.
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\XMVRY\\bl_jtbzbsylb.dwg"));
    Script(pick);
    Printed();
    EXPECT_EQ(Eval(L"(bl_jiaotongbiaozhiylb)"), L"nil");
    EXPECT_NE(Printed().find(L"\n文件：T:\\Suite\\commres\\block\\XmVRY\\bl_jtbzbsylb.dwg 不存在，请重新安装软件。"),
              std::wstring::npos);
    // Draw returns before its sheet loop, so neither a frame nor a sign copy may be left behind.
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(Copies().empty());
}

} // namespace
