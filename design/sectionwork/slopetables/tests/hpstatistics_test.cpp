// The slope protection quantity table: material columns, the seventh
// material in whole units, pages of N stakes and each side's own total; and
// its dialog: the type's materials shown and edited, a type without
// materials, the types file written only on OK, the stakes per table kept.
#include "slopetablestest.h"

#include "sectionwork/slopetables/hpstatisticsdlg.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

namespace {

namespace step = suitetest::step;
using HpsDlg = CDrawHPStatisticsDlg;
using sectionwork::HuPoCaiLiao;
using sectionwork::SlopeProtectionTable;
using slopetablestest::kSlopeTablesX0;
using slopetablestest::kSlopeTablesY0;

class HpStatisticsTest : public slopetablestest::SlopeTablesTest<HpsDlg> {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }

    // Rows every 10 m from stake `first`, each interval of 10 m² of fill
    // and `cut` m² of cut.
    static sectionwork::BPTableDataArray Rows(int count, double cut = 0, double first = 100.0) {
        sectionwork::BPTableDataArray rows;
        for (int i = 0; i < count; ++i) {
            sectionwork::BPTableData row;
            row.stake = first + 10 * i;
            if (i > 0) {
                row.distance = 10;
                row.fillArea = 10;
                row.cutArea = cut;
            }
            rows.Add(row);
        }
        return rows;
    }
    void WriteTypes(const std::wstring& body) {
        suitetest::WriteBytes(L"T:\\Road\\User\\bpfhlx.xml",
                              platform::WideToUtf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<边坡防护类型 ver=\"1\">" +
                                                   body + L"</边坡防护类型>"));
    }
    static std::vector<std::wstring> Listed(const HpsDlg& dialog) {
        std::vector<std::wstring> rows;
        for (int row = 0; row < dialog.m_listMaterials.GetItemCount(); ++row)
            rows.push_back(std::wstring(dialog.m_listMaterials.GetItemText(row, 0).GetString()) + L"|" +
                           dialog.m_listMaterials.GetItemText(row, 1).GetString() + L"|" +
                           dialog.m_listMaterials.GetItemText(row, 2).GetString());
        return rows;
    }
};

TEST_F(HpStatisticsTest, TheSeventhMaterialCountsInWholeUnits) {
    const struct {
        double area, usage;
        int index;
        double quantity;
    } rows[] = {
        {10, 0.23, 6, 3}, {10, 0.3, 6, 3}, {10, 0.30004, 6, 3}, {1, 0.0004, 6, 0}, {10, 0.23, 5, 2.3},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(SlopeProtectionTable::Quantity(row.area, row.usage, row.index), row.quantity)
            << row.area << " × " << row.usage << " of material " << row.index;
    EXPECT_EQ(SlopeProtectionTable::FormatQuantity(12.5), L"12.5");
    EXPECT_EQ(SlopeProtectionTable::FormatQuantity(3), L"3");
}

TEST_F(HpStatisticsTest, ThreeMaterialsFillColumnsThreeToFiveAndTheRestStayEmpty) {
    SlopeProtectionTable table;
    table.m_strType = L"框格";
    for (double usage : {0.5, 0.25, 2.0})
        table.m_materials.Add(HuPoCaiLiao{L"砼", L"m3", usage});
    table.m_leftRows.Copy(Rows(3));
    table.DrawSideTableAt(true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0));
    EXPECT_EQ(TextAt(6, -2), L"左侧边坡防护工程量表 ( 1 )");
    EXPECT_EQ(TextAt(3.5, 0.75), L"砼");
    EXPECT_EQ(TextAt(5.5, 1.75), L"(m3)");
    EXPECT_EQ(TextAt(6.5, 0.75), L"");
    EXPECT_EQ(TextAt(11.5, 1.25), L"备注");
    EXPECT_EQ(TextAt(1.5, 3), L"10");
    EXPECT_EQ(TextAt(2.5, 3), L"框格");
    EXPECT_EQ(TextAt(3.5, 3), L"5");
    EXPECT_EQ(TextAt(4.5, 3), L"2.5");
    EXPECT_EQ(TextAt(5.5, 3), L"20");
    EXPECT_EQ(TextAt(6.5, 3), L"");
    EXPECT_EQ(TextAt(1.5, 32.5), L"20") << "the page's protected length";
    EXPECT_EQ(TextAt(4.5, 32.5), L"5");
    EXPECT_EQ(TextAt(0.5, 33.5), L"本段合计");
}

// The seventh material: 10 m² × 0.3 = 3.0 is 3 (not 4), and 2.3 is 3; the
// sums add what is written. An eighth is left out.
TEST_F(HpStatisticsTest, ASeventhMaterialIsWrittenAndSummedInWholeUnits) {
    SlopeProtectionTable table;
    table.m_strType = L"框格";
    for (int m = 0; m < 6; ++m)
        table.m_materials.Add(HuPoCaiLiao{L"料", L"t", 1});
    table.m_materials.Add(HuPoCaiLiao{L"锚杆", L"根", 0.3});
    table.m_materials.Add(HuPoCaiLiao{L"第八", L"根", 1});
    table.m_leftRows.Copy(Rows(2));
    table.m_leftRows.Add(table.m_leftRows[1]);
    table.m_leftRows[2].stake = 120;
    table.m_leftRows[2].fillArea = 7.6667; // × 0.3 = 2.3
    table.DrawSideTableAt(true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0));
    EXPECT_EQ(TextAt(9.5, 3), L"3");
    EXPECT_EQ(TextAt(9.5, 4), L"3");
    EXPECT_EQ(TextAt(9.5, 32.5), L"6");
    EXPECT_EQ(TextAt(10.5, 0.75), L"") << "seven material columns";
    EXPECT_EQ(Count(L"第八"), 0);
}

// A row is read alone: past the first kilometre its stake keeps it.
TEST_F(HpStatisticsTest, StakesPastAKilometreKeepIt) {
    SlopeProtectionTable table;
    table.m_strType = L"草皮";
    table.m_materials.Add(HuPoCaiLiao{L"草皮", L"m2", 1});
    table.m_leftRows.Copy(Rows(3, 0, 995));
    table.DrawSideTableAt(true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0));
    EXPECT_EQ(TextAt(0.5, 2.5), L"K0+995");
    EXPECT_EQ(TextAt(0.5, 3.5), L"K1+005");
    EXPECT_EQ(TextAt(0.5, 4.5), L"K1+015");
}

TEST_F(HpStatisticsTest, ThirtyStakesATableMakeTwoPagesOfFiftyNineRowsAndEachSideItsOwnTotal) {
    SlopeProtectionTable table;
    table.m_strType = L"草皮";
    table.m_materials.Add(HuPoCaiLiao{L"草皮", L"m2", 1});
    table.m_leftRows.Copy(Rows(59));
    table.m_rightRows.Copy(Rows(3, 10));
    table.DrawSideTableAt(true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0));
    EXPECT_EQ(Count(L"左侧边坡防护工程量表 ( 2 )"), 1);
    EXPECT_EQ(Count(L"左侧边坡防护工程量表 ( 3 )"), 0);
    EXPECT_EQ(TextAt(14 + 6, -2), L"左侧边坡防护工程量表 ( 2 )") << "14r to the right";
    // Row 29 (stake 390) ends the first page and starts the second.
    EXPECT_EQ(TextAt(0.5, 2.5 + 29), L"K0+390");
    EXPECT_EQ(TextAt(14 + 0.5, 2.5), L"K0+390");
    EXPECT_EQ(TextAt(14 + 0.5, 2.5 + 29), L"K0+680");
    EXPECT_EQ(TextAt(14 + 3.5, 32.5), L"290");
    EXPECT_EQ(TextAt(14 + 3.5, 33.5), L"580") << "the left side's total under its last page";

    table.DrawSideTableAt(false, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0 - 1000 * 7.5, 0));
    EXPECT_EQ(TextAt(3.5, 1000 + 33.5), L"40") << "the right side's rows alone";
}

TEST_F(HpStatisticsTest, TheDialogShowsATypesMaterialsAndATypeWithoutMaterialsShowsNoneAndStoresNone) {
    WriteTypes(L"<草皮 type=\"HP\"><序号0 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"1.250\"/>"
               L"<序号1 材料名称=\"水\" 材料单位=\"t\" 每平米用量=\"0\"/></草皮>");
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    HpsDlg dialog;
    m_driver.onOpen = [](HpsDlg& open) {
        EXPECT_EQ(open.m_strFile, slopetablestest::kSlopeTablesEwk);
        EXPECT_EQ(open.m_strNum, L"30");
        EXPECT_EQ(Listed(open), (std::vector<std::wstring>{L"草皮|m2|1.25", L"水|t|"}));
        Apply(open, step::Choose(HpsDlg::IDC_HPS_TYPE, L"框格"));
        EXPECT_TRUE(Listed(open).empty());
        Apply(open, step::Click(IDOK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strType, L"框格");
    EXPECT_EQ(dialog.m_materials.GetSize(), 0);
    EXPECT_EQ(dialog.m_nRowsPerPage, 30);
    sectionwork::ProtectionTypesFile saved;
    ASSERT_TRUE(saved.LoadProtectionTypes());
    EXPECT_EQ(saved.Types().Lookup(L"框格"), nullptr);
    ASSERT_NE(saved.Types().Lookup(L"草皮"), nullptr);
    EXPECT_EQ(saved.Types().Lookup(L"草皮")->GetSize(), 2);
}

TEST_F(HpStatisticsTest, AnEditedUsageIsWrittenOnOkAndCancelLeavesTheFile) {
    WriteTypes(L"<草皮 type=\"HP\"><序号0 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"1.000\"/></草皮>");
    const std::string before = suitetest::ReadBytes(L"T:\\Road\\User\\bpfhlx.xml");
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    {
        HpsDlg dialog;
        m_driver.onOpen = [](HpsDlg& open) {
            suitetest::EditListCell(open.m_listMaterials, 0, 2, L"0.5");
            Apply(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Road\\User\\bpfhlx.xml"), before);
    HpsDlg dialog;
    m_driver.onOpen = [](HpsDlg& open) {
        suitetest::EditListCell(open.m_listMaterials, 0, 2, L"0");
        EXPECT_EQ(Listed(open), std::vector<std::wstring>{L"草皮|m2|"});
        Apply(open, step::Set(HpsDlg::IDC_HPS_ROWS, L"12"));
        Apply(open, step::Click(IDOK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(suitetest::ReadBytes(L"T:\\Road\\User\\bpfhlx.xml").find(platform::WideToUtf8(L"每平米用量=\"0.000\"")),
              std::string::npos);
    EXPECT_EQ(dialog.m_nRowsPerPage, 12);
    CString kept;
    ASSERT_TRUE(dialog.GetDialogData(L"strNum", kept));
    EXPECT_EQ(kept, L"12");
}

TEST_F(HpStatisticsTest, AStoredStakesPerTableOutsideItsRangeReadsAsThirty) {
    WriteTypes(L"");
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    for (const wchar_t* stored : {L"1", L"10000", L"x", L"25"}) {
        {
            HpsDlg keep;
            m_driver.onOpen = [&](HpsDlg& open) {
                open.SetDialogData(L"strNum", stored);
                Apply(open, step::Click(IDCANCEL));
            };
            keep.DoModal();
        }
        HpsDlg dialog;
        std::wstring shown;
        m_driver.onOpen = [&](HpsDlg& open) {
            shown = open.m_strNum.GetString();
            Apply(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
        EXPECT_EQ(shown, std::wstring(stored) == L"25" ? L"25" : L"30") << platform::WideToUtf8(stored);
    }
}

TEST_F(HpStatisticsTest, TheFunctionDrawsTheLeftTableOfTheChosenType) {
    WriteTypes(L"<框格 type=\"HP\"><序号0 材料名称=\"砼\" 材料单位=\"m3\" 每平米用量=\"0.1\"/></框格>");
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
    m_driver.onOpen = [](HpsDlg& open) {
        Apply(open, step::Choose(HpsDlg::IDC_HPS_TYPE, L"框格"));
        Apply(open, step::Click(IDOK));
    };
    Script(L"500000,3000000\n\n");
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_drawhpstatistics)", nullptr));
    EXPECT_EQ(Count(L"左侧边坡防护工程量表 ( 1 )"), 1);
    EXPECT_EQ(Count(L"右侧边坡防护工程量表 ( 1 )"), 0);
    EXPECT_EQ(TextAt(3.5, 3), L"20") << "20 m × 10 m of average slope × 0.1";
}

} // namespace

namespace {

TEST_F(HpStatisticsTest, OkSaysWhenATypeHasMoreThanSevenMaterials) {
    std::wstring materials;
    for (int m = 0; m < 8; ++m)
        materials += L"<序号" + std::to_wstring(m) + L" 材料名称=\"料" + std::to_wstring(m) +
                     L"\" 材料单位=\"t\" 每平米用量=\"1\"/>";
    WriteTypes(L"<草皮 type=\"HP\">" + materials + L"</草皮>");
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    HpsDlg dialog;
    m_driver.onOpen = [](HpsDlg& open) {
        ClickAnswered(open, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_materials.GetSize(), 8);
    EXPECT_EQ(Shown(L"护坡类型草皮有8种材料，表中只列出前7种材料。"), 1);
}

TEST_F(HpStatisticsTest, AnUnreadableEarthworkFileIsNamedAndOkRefusesWithoutRecords) {
    m_checkMessageBoxes = false;
    WriteTypes(L"");
    suitetest::WriteBytes(slopetablestest::kSlopeTablesEwk, "not an earthwork file");
    Script(L"OK\nOK\n");
    HpsDlg dialog;
    m_driver.onOpen = [](HpsDlg& open) {
        EXPECT_TRUE(open.m_records.IsEmpty());
        ClickAnswered(open, IDOK);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(L"读取土方结果文件T:\\Prj\\K1.ewk出错！"), 1);
    EXPECT_EQ(Shown(L"老版本的土方结果文件，不能出护坡工程量表!"), 1);
}

} // namespace
