// The gully count table: the rows counted by gully block, the settings the
// count dialog remembers, and the table drawn in cadhost with each block
// scaled into its legend cell.
#include "guttertest.h"

#include "sawgutter/tables/gullycount.h"

#include "roadcore/frame/drawsettings.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using guttertest::GutterTest;
using guttertest::kRoadStart;

constexpr const wchar_t* kType2 = L"2型雨水口";
constexpr const wchar_t* kType3 = L"3型雨水口";

// A block of the side drawing holding one line across its extents.
void LineBlock(AcDbDatabase* db, const wchar_t* name, double width, double height) {
    const AcDbObjectId id = suitetest::EmptyBlock(db, name);
    ASSERT_FALSE(id.isNull());
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(width, height, 0));
    AcDbObjectId made;
    ASSERT_EQ(record->appendAcDbEntity(made, line), Acad::eOk);
    line->close();
    record->close();
}

class GullyCountTableTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sawgutter"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sawgutter")) acedArxUnload(L"sawgutter");
        GutterTest::TearDown();
    }
    // The block library at the path: 2型 10 × 2, 3型 2 × 4 (when asked for).
    void Library(bool withType3, const std::wstring& path = std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg") {
        AcDbDatabase side(true, false);
        LineBlock(&side, kType2, 10, 2);
        if (withType3) LineBlock(&side, kType3, 2, 4);
        ASSERT_EQ(side.dxfOut(path.c_str()), Acad::eOk);
    }
    // A plan gully drawn with the block.
    AcDbObjectId Gully(const wchar_t* block, double along, bool tagged = true) {
        AcDbObjectId record;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        const bool has = table->has(block);
        if (has) table->getAt(block, record);
        table->close();
        if (!has) {
            // The plan's block is the library's.
            const bool wide = std::wstring(block) == kType2;
            LineBlock(Db(), block, wide ? 10 : 2, wide ? 2 : 4);
            table = nullptr;
            EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
            table->getAt(block, record);
            table->close();
        }
        const AcDbObjectId id = AddEntity(new AcDbBlockReference(kRoadStart + AcGeVector3d(along, 7.5, 0), record));
        if (tagged) {
            EXPECT_TRUE(suitetest::SetXData(id, acutBuildList(1001, L"ZZC_PLANEAPP", 1000, L"0", 1002, L"{", 1000,
                                                              L"K1", 1000, L"0", 1002, L"}", 1040, -7.5, 1040, 10.0, 0)));
        }
        return id;
    }
    void EightAndThree() {
        for (int i = 0; i < 8; ++i)
            Gully(kType2, 10.0 + 20 * i);
        for (int i = 0; i < 3; ++i)
            Gully(kType3, 15.0 + 20 * i);
        Gully(kType2, 300, false); // untagged: no plan gully
    }
    // The texts drawn, by their text.
    std::multimap<std::wstring, AcGePoint3d> Texts() {
        std::multimap<std::wstring, AcGePoint3d> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            texts.emplace(text.textStringConst(), text.position());
        });
        return texts;
    }
    // The references of the block whose position differs from the plan's.
    std::vector<std::pair<double, AcGePoint3d>> Samples(const wchar_t* block) {
        std::vector<std::pair<double, AcGePoint3d>> samples;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            const bool same = name != nullptr && std::wstring(name) == block;
            record->close();
            if (!same || reference.position().y < kRoadStart.y + 100) return;
            AcDbExtents extents;
            if (reference.getGeomExtents(extents) != Acad::eOk) return;
            samples.emplace_back(reference.scaleFactors().sx,
                                 extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2);
        });
        return samples;
    }
    static double Scale() {
        int scale = 0;
        return DL::GetDrawingScale(scale) && scale > 0 ? scale / 1000.0 : 1.0;
    }
};

TEST_F(GullyCountTableTest, GulliesAreCountedByTheirBlockInTheirOrder) {
    EightAndThree();
    std::vector<AcDbObjectId> ids;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
        ids.push_back(reference.objectId());
    });
    std::vector<RRProjectCell> rows;
    sawgutter::CollectGullyCounts(ids, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, kType2);
    EXPECT_EQ(rows[0].quantity, 9) << "the handler's selection leaves the untagged one out, not the counting";
    EXPECT_EQ(rows[0].unit, L"个");
    EXPECT_EQ(rows[1].name, kType3);
    EXPECT_EQ(rows[1].quantity, 3);
    EXPECT_EQ(rows[1].unit, L"个");
}

TEST_F(GullyCountTableTest, TheSettingsKeepThreeShowPartsAndNoRemarkColumn) {
    const sawgutter::GullyTableSettings first = sawgutter::DefaultGullyTableSettings(L"Standard");
    std::vector<std::wstring> keys;
    for (const RRTableHeadCell& column : first.style.columns)
        keys.push_back(column.key.GetString());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"序号", L"名称", L"数量", L"单位", L"图例"}));
    EXPECT_EQ(first.style.title, L"平面雨水口统计表");

    const struct {
        const wchar_t* stored;
        int type2, type3, all;
    } cases[] = {
        {L"0'1'0'", 0, 1, 0},
        {L"1'0'1", 1, 0, 1},
        {L"0'0'0'0'", 1, 1, 1}, // four parts: the defaults stay
        {L"0'0", 1, 1, 1},
    };
    for (const auto& c : cases) {
        sawgutter::GullyTableSettings settings = first;
        sawgutter::ReadGullyTableSettings(
            [&](const wchar_t* key, CString& value) {
                if (std::wstring(key) != L"strShowType") return false;
                value = c.stored;
                return true;
            },
            L"Standard", settings);
        EXPECT_EQ(settings.showTypes[0], c.type2) << platform::WideToUtf8(c.stored);
        EXPECT_EQ(settings.showTypes[1], c.type3) << platform::WideToUtf8(c.stored);
        EXPECT_EQ(settings.selectAll, c.all) << platform::WideToUtf8(c.stored);
    }

    // Written and read back whole.
    sawgutter::GullyTableSettings changed = first;
    changed.showTypes[1] = 0;
    changed.style.columns[4].shown = 0;
    changed.style.rowHeight = 12.5;
    std::map<std::wstring, CString> stored;
    sawgutter::WriteGullyTableSettings([&](const wchar_t* key, const CString& value) { stored[key] = value; }, changed);
    EXPECT_EQ(stored[L"strShowType"], L"1'0'1'");
    sawgutter::GullyTableSettings back = first;
    sawgutter::ReadGullyTableSettings(
        [&](const wchar_t* key, CString& value) {
            if (!stored.count(key)) return false;
            value = stored[key];
            return true;
        },
        L"Standard", back);
    EXPECT_EQ(back.showTypes[1], 0);
    EXPECT_EQ(back.style.rowHeight, 12.5);
    ASSERT_EQ(back.style.columns.size(), 5u);
    EXPECT_EQ(back.style.columns[4].shown, 0);
}

TEST_F(GullyCountTableTest, TheTableShowsEachBlockWithItsCountAndItsSampleScaledIntoItsCell) {
    m_checkMessageBoxes = false;
    Library(true);
    EightAndThree();
    const AcGePoint3d corner(500000, 3000500, 0);
    Script(L"ok\n" + At(corner));
    Eval(L"(jcjg_sj_countplanegully)");
    const double s = Scale();
    const double r = 15 * s; // the row height
    const auto texts = Texts();
    EXPECT_EQ(texts.count(L"8"), 1u);
    EXPECT_EQ(texts.count(L"3"), 1u);
    EXPECT_EQ(texts.count(L"个"), 2u);
    EXPECT_EQ(texts.count(L"平面雨水口统计表"), 1u);
    EXPECT_EQ(texts.count(L"备注"), 0u);
    // 2型 is 10 × 2 in a cell 30 wide: 0.8 × 30 / 10 = 2.4 of the scale;
    // 3型 is 2 × 4 in a row 15 high: 0.8 × 15 / 4 = 3. Each stands at the
    // centre of its legend cell: 105 from the left (20 + 30 + 20 + 20 + 15),
    // in the first and second data rows under the head row (the title
    // stands above the picked corner).
    const auto two = Samples(kType2), three = Samples(kType3);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_NEAR(two[0].first, 2.4 * s, road::kSamePoint);
    EXPECT_NEAR(three[0].first, 3.0 * s, road::kSamePoint);
    EXPECT_LT(two[0].second.distanceTo(corner + AcGeVector3d(105 * s, -1.5 * r, 0)), road::kSamePoint);
    EXPECT_LT(three[0].second.distanceTo(corner + AcGeVector3d(105 * s, -2.5 * r, 0)), road::kSamePoint);
    EXPECT_FALSE(Shown(L"不存在"));
}

TEST_F(GullyCountTableTest, ABlockTheLibraryLacksIsCountedAndNamedAndTheRestDrawn) {
    m_checkMessageBoxes = false;
    Library(false);
    EightAndThree();
    Script(L"ok\n" + At(AcGePoint3d(500000, 3000500, 0)) + L"\nOK");
    Eval(L"(jcjg_sj_countplanegully)");
    EXPECT_TRUE(Shown(L"标记 \"3型雨水口\" 不存在!"));
    const auto texts = Texts();
    EXPECT_EQ(texts.count(L"3"), 1u);
    EXPECT_EQ(Samples(kType2).size(), 1u);
    EXPECT_TRUE(Samples(kType3).empty());
}

TEST_F(GullyCountTableTest, WithoutAUserCopyTheInstallCopyIsCopiedAndUsed) {
    m_checkMessageBoxes = false;
    std::filesystem::remove(Native(std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg"));
    std::filesystem::create_directories(Native(L"T:\\Road\\RuzidaRuruvar\\sys"));
    Library(true, L"T:\\Road\\RuzidaRuruvar\\sys\\zzcblocks.dwg");
    Gully(kType2, 10);
    Script(L"ok\n" + At(AcGePoint3d(500000, 3000500, 0)));
    Eval(L"(jcjg_sj_countplanegully)");
    EXPECT_TRUE(std::filesystem::exists(Native(std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg")));
    EXPECT_EQ(Samples(kType2).size(), 1u);
}

TEST_F(GullyCountTableTest, WithoutPlanGulliesTheBoxSaysSoAndNoDialogOpens) {
    m_checkMessageBoxes = false;
    Library(true);
    Gully(kType2, 10, false);
    Script(L"OK");
    Eval(L"(jcjg_sj_countplanegully)");
    EXPECT_TRUE(Shown(L"没有找到雨水口!"));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(GullyCountTableTest, ACountTakesWholeNumbersOnly) {
    Library(true);
    EightAndThree();
    sawgutter::CRRCreateProjectTableDlg dialog;
    suitetest::OnOpenDriver<sawgutter::CRRCreateProjectTableDlg> driver;
    std::wstring edited;
    driver.onOpen = [&](sawgutter::CRRCreateProjectTableDlg& open) {
        suitetest::EditListCell(open.m_list, 1, sawgutter::CRRCreateProjectTableDlg::kQuantityColumn, L"7.6");
        edited = open.m_list.GetItemText(1, sawgutter::CRRCreateProjectTableDlg::kQuantityColumn).GetString();
        suitetest::EditListCell(open.m_list, 1, sawgutter::CRRCreateProjectTableDlg::kQuantityColumn, L"7");
    };
    ui::UiDriver* previous = ui::SetDriver(&driver);
    Script(L"cancel");
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
        dialog.m_objects.push_back(reference.objectId());
    });
    dialog.DoModal();
    ui::SetDriver(previous);
    EXPECT_EQ(edited, L"3") << "7.6 cannot be typed";
    ASSERT_EQ(dialog.Rows().size(), 2u);
    EXPECT_EQ(dialog.Rows()[1].quantity, 7);
    EXPECT_EQ(dialog.Rows()[0].quantity, 9);
}

} // namespace

namespace {

namespace step = suitetest::step;
using CountDialog = sawgutter::CRRCreateProjectTableDlg;
using StyleDialog = CRRCreateProjectTableStyleDlg;
const quantitytables::TableStyleControls& kStyleControls = sawgutter::kProjectTableStyle.controls;

TEST_F(GullyCountTableTest, TheStyleChangedIsRememberedAndItsMoveButtonsWaitForOneColumn) {
    m_checkMessageBoxes = false;
    // The move buttons at opening, then one column selected.
    bool upAtOpening = true, downAtOpening = true, downWithOne = false;
    StyleDialog style(sawgutter::kProjectTableStyle);
    style.m_style = sawgutter::DefaultGullyTableSettings(L"Standard").style;
    {
        suitetest::OnOpenDriver<StyleDialog> driver;
        driver.onOpen = [&](StyleDialog& open) {
            upAtOpening = open.GetDlgItem(kStyleControls.up)->IsWindowEnabled() != FALSE;
            downAtOpening = open.GetDlgItem(kStyleControls.down)->IsWindowEnabled() != FALSE;
            // A caption holding "'" is refused and the cell keeps its text.
            suitetest::EditListCell(open.m_columns, 0, 1, L"序'号");
            open.m_columns.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            NMHDR click{open.m_columns.GetSafeHwnd(), kStyleControls.columns, NM_CLICK};
            open.SendMessage(WM_NOTIFY, kStyleControls.columns, reinterpret_cast<LPARAM>(&click));
            downWithOne = open.GetDlgItem(kStyleControls.down)->IsWindowEnabled() != FALSE;
        };
        ui::UiDriver* previous = ui::SetDriver(&driver);
        Script(L"OK\nok");
        EXPECT_EQ(style.DoModal(), IDOK);
        ui::SetDriver(previous);
    }
    EXPECT_FALSE(upAtOpening);
    EXPECT_FALSE(downAtOpening);
    EXPECT_TRUE(downWithOne);
    EXPECT_TRUE(Shown(L"表头名称中不能包含字符'"));
    EXPECT_EQ(style.m_style.columns[0].caption, L"序号");

    // Through the count dialog: the row height changed and every column
    // hidden, the dialog cancelled; the next one has the style back.
    Library(true);
    Gully(kType2, 10);
    std::vector<AcDbObjectId> ids;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
        ids.push_back(reference.objectId());
    });
    Script(std::wstring(step::Lines({step::Click(CountDialog::IDC_STYLE), step::Set(kStyleControls.rowHeight, L"12.5"),
                                     step::Click(kStyleControls.all), L"ok", L"cancel"})));
    {
        CountDialog first;
        first.m_objects = ids;
        first.DoModal();
    }
    Script(L"ok\nOK\ncancel");
    CountDialog again;
    again.m_objects = ids;
    again.DoModal();
    EXPECT_EQ(again.Settings().style.rowHeight, 12.5);
    for (const RRTableHeadCell& column : again.Settings().style.columns)
        EXPECT_EQ(column.shown, 0) << platform::WideToUtf8(column.key.GetString());
    EXPECT_TRUE(Shown(L"没有选择表头,无法出表!"));
}

} // namespace
