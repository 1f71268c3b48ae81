// The generators' office outputs: the kind's rows are the export's (none
// left from an earlier one), the values its writer needs go with them, and
// the export saves the table's workbook or document.
#include "gentest.h"

#include "exportinput.h"
#include "schedules/generators/bcstakegen.h"
#include "schedules/generators/ctrlpntgen.h"
#include "schedules/generators/ewkgen.h"
#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/intercurvegen.h"
#include "schedules/generators/landstkgen.h"
#include "schedules/generators/slopeworksgen.h"
#include "schedules/generators/stkcoordgen.h"
#include "schedules/generators/subgradeewkgen.h"
#include "schedules/generators/subgradegen.h"
#include "schedules/generators/vcurvegen.h"
#include "schedules/generators/widengen.h"
#include "schedules/office/modeldlg.h"

#include "testkit/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <type_traits>

namespace {

class ExcelHandOverTest : public schedulestest::GeneratorTest {
protected:
    // The writer gets the generator's input; the test keeps a copy of it.
    void SetUp() override {
        GeneratorTest::SetUp();
        schedules::SetTableExportWriter(
            [](int type, bool word, HWND progress, const schedules::TableExportInput& input) {
                schedulestest::TestExportInput() = input;
                return schedules::WriteTableWorkbook(type, word, progress, input);
            });
    }
    void TearDown() override {
        schedules::SetTableExportWriter({});
        GeneratorTest::TearDown();
    }
    template <class Generator> static Generator MakeGenerator() {
        if constexpr (std::is_constructible_v<Generator, const wchar_t*>) return Generator(L"K");
        else return Generator();
    }
    // A second export of the kind: the buffer holds the generator's two rows
    // only, the generator keeps them, the workbook is saved.
    template <class Generator, class Row>
    void ExportTwice(schedules::kinds::RowArray<Row> Generator::*rows, schedules::kinds::RowArray<Row>& buffer,
                     const wchar_t* saved) {
        Generator generator = MakeGenerator<Generator>();
        Row row;
        row.m_text[0] = L"K0+000";
        for (int i = 0; i < 5; ++i)
            buffer.Add(row);
        row.m_text[0] = L"K0+020";
        (generator.*rows).Add(row);
        (generator.*rows).Add(row);
        Printed();
        EXPECT_TRUE(generator.DrawExcelTable()) << saved;
        EXPECT_EQ(Printed(), std::wstring(L"\n表格已保存到：") + saved);
        ASSERT_EQ(buffer.GetSize(), 2) << saved;
        EXPECT_EQ(buffer[1].m_text[0], L"K0+020") << saved;
        EXPECT_EQ((generator.*rows).GetSize(), 2) << saved;
        EXPECT_TRUE(suitetest::NativeExists(saved)) << saved;
    }
};

TEST_F(ExcelHandOverTest, EachKindReplacesItsBufferAndSavesItsWorkbook) {
    ExportTwice(&CDrawHCurveTable::m_rows, schedulestest::TestExportInput().pqx, L"T:\\Prj\\平曲线表.xlsx");
    ExportTwice(&CDrawStkCoordTable::m_rows, schedulestest::TestExportInput().zzzbb,
                L"T:\\Prj\\逐桩坐标表.xlsx");
    ExportTwice(&CCtrlPntTable::m_rows, schedulestest::TestExportInput().ctrlPtb,
                L"T:\\Prj\\道路控制点坐标表.xlsx");
    ExportTwice(&CDrawWidenTable::m_rows, schedulestest::TestExportInput().roadWiden,
                L"T:\\Prj\\路面加宽表.xlsx");
    ExportTwice(&CDrawInterCurveTable::m_rows, schedulestest::TestExportInput().interCurve,
                L"T:\\Prj\\立交曲线表.xlsx");
    ExportTwice(&CDrawVCurveTable::m_rows, schedulestest::TestExportInput().vCurve,
                L"T:\\Prj\\竖曲线表.xlsx");
    ExportTwice(&CDrawBCStakeTable::m_arrBCStake, schedulestest::TestExportInput().bcStake,
                L"T:\\Prj\\总里程及断链桩号表.xlsx");
    ExportTwice(&CDrawLandStkTable::m_arrShown, schedulestest::TestExportInput().zdmjb,
                L"T:\\Prj\\占地面积表.xlsx");
    ExportTwice(&CDrawSubgradeTable::m_arrRow, schedulestest::TestExportInput().ljsjb,
                L"T:\\Prj\\路基设计表.xlsx");
}

TEST_F(ExcelHandOverTest, TheEarthworkKindsHandTheirOptionsAndTextsOver) {
    CDrawEwkTable earthwork(L"K");
    earthwork.m_nCountType = 7;
    earthwork.m_bIsKm = true;
    earthwork.m_bIsQB = true;
    TFJSB_STRUCT row;
    earthwork.m_rowArr.Add(row);
    EXPECT_TRUE(earthwork.DrawExcelTable());
    EXPECT_EQ(schedulestest::TestExportInput().ewkCountType, 7);
    EXPECT_TRUE(schedulestest::TestExportInput().isKm);
    EXPECT_TRUE(schedulestest::TestExportInput().isQB);

    CDrawSubgradeEwkTable subgrade(L"K", CDrawSubgradeEwkTable::AllocationFile);
    subgrade.m_bIsKm = false;
    subgrade.m_rowArr.Add(SUBGRADEEWK_STRUCT());
    CDrawSubgradeEwkTable::PageAllocTexts().RemoveAll();
    CDrawSubgradeEwkTable::PageAllocTexts().Add(L"调配");
    EXPECT_TRUE(subgrade.DrawExcelTable());
    EXPECT_FALSE(schedulestest::TestExportInput().isKm);
    EXPECT_EQ(schedulestest::TestExportInput().roadName, subgrade.GetRoadName());
    ASSERT_EQ(schedulestest::TestExportInput().subgradeEwkRemarks.GetSize(), 1);
    EXPECT_EQ(schedulestest::TestExportInput().subgradeEwkRemarks[0], L"调配");
    EXPECT_EQ(schedulestest::TestExportInput().subgradeEwk.GetSize(), 1);
}

TEST_F(ExcelHandOverTest, ASlopeWorksExportFillsBothSidesAndTheMaterialNames) {
    CDrawSlopeWorksTable works(L"K");
    works.m_arrRightRow.Add(SLOPEWORKS_STRUCT());
    works.m_strMaterialTitle.m_name[2] = L"草皮";
    schedulestest::TestExportInput().slopeWorksLeft.Add(SLOPEWORKS_STRUCT());
    EXPECT_TRUE(works.DrawExcelTable());
    EXPECT_EQ(schedulestest::TestExportInput().slopeWorksLeft.GetSize(), 0);
    EXPECT_EQ(schedulestest::TestExportInput().slopeWorksRight.GetSize(), 1);
    EXPECT_EQ(schedulestest::TestExportInput().materialName.m_name[2], L"草皮");
}

// The word-processor output fills the same buffer as the spreadsheet's and
// hands over the word-processor copies of the options, which choose the
// template.
TEST_F(ExcelHandOverTest, TheEarthworkWordOutputChoosesItsTemplateByTheOptionsAndSavesTheDocument) {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::filesystem::path dat = suitetest::Native(L"T:\\Road\\Commres\\DAT");
    std::filesystem::create_directories(dat);
    std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "commres" / "Dat" / "tfjsbqbkm.docx",
                               dat / "tfjsbqbkm.docx", std::filesystem::copy_options::overwrite_existing);
    CDrawEwkTable earthwork(L"K");
    earthwork.m_nCountType = 7;
    earthwork.m_bIsKm = true;
    earthwork.m_bIsQB = true;
    TFJSB_STRUCT row;
    for (int i = 0; i < 3; ++i) {
        row.m_text[0].Format(L"K0+%03d", 20 * i);
        earthwork.m_rowArr.Add(row);
    }
    schedulestest::TestExportInput().isKm = false;
    Printed();
    EXPECT_TRUE(earthwork.DrawWordTable());
    EXPECT_EQ(Printed(), L"\n表格已保存到：T:\\Prj\\土方计算表.docx");
    EXPECT_EQ(schedulestest::TestExportInput().ewkCountType, 7);
    EXPECT_TRUE(schedulestest::TestExportInput().isKm);
    EXPECT_TRUE(schedulestest::TestExportInput().isQB);
    EXPECT_EQ(schedulestest::TestExportInput().tfjsb.GetSize(), 3);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\土方计算表.docx"));
}

} // namespace
