// The generators' office outputs: the kind's rows replace its export
// buffer's, the values its writer needs go with them, and the export saves
// the table's workbook or document.
#include "gentest.h"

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
#include "schedules/office/exportbuffers.h"

#include "testkit/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <type_traits>

namespace {

class ExcelHandOverTest : public schedulestest::GeneratorTest {
protected:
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
    ExportTwice(&CDrawHCurveTable::m_rows, schedules::g_arrPqx, L"T:\\Prj\\平曲线表.xlsx");
    ExportTwice(&CDrawStkCoordTable::m_rows, schedules::g_arrZzzbb, L"T:\\Prj\\逐桩坐标表.xlsx");
    ExportTwice(&CCtrlPntTable::m_rows, schedules::g_arrCtrlPtb, L"T:\\Prj\\道路控制点坐标表.xlsx");
    ExportTwice(&CDrawWidenTable::m_rows, schedules::g_arrRoadWiden, L"T:\\Prj\\路面加宽表.xlsx");
    ExportTwice(&CDrawInterCurveTable::m_rows, schedules::g_arrInterCurve, L"T:\\Prj\\立交曲线表.xlsx");
    ExportTwice(&CDrawVCurveTable::m_rows, schedules::g_arrVCurve, L"T:\\Prj\\竖曲线表.xlsx");
    ExportTwice(&CDrawBCStakeTable::m_arrBCStake, schedules::g_arrBCStake, L"T:\\Prj\\总里程及断链桩号表.xlsx");
    ExportTwice(&CDrawLandStkTable::m_arrShown, schedules::g_arrZdmjb, L"T:\\Prj\\占地面积表.xlsx");
    ExportTwice(&CDrawSubgradeTable::m_arrRow, schedules::g_arrLjsjb, L"T:\\Prj\\路基设计表.xlsx");
}

TEST_F(ExcelHandOverTest, TheEarthworkKindsHandTheirOptionsAndTextsOver) {
    CDrawEwkTable earthwork(L"K");
    earthwork.m_nCountType = 7;
    earthwork.m_bIsKm = true;
    earthwork.m_bIsQB = true;
    TFJSB_STRUCT row;
    earthwork.m_rowArr.Add(row);
    EXPECT_TRUE(earthwork.DrawExcelTable());
    EXPECT_EQ(schedules::g_nExcelEwkCountType, 7);
    EXPECT_TRUE(schedules::g_bExcelIsKm);
    EXPECT_TRUE(schedules::g_bExcelIsQB);

    CDrawSubgradeEwkTable subgrade(L"K", CDrawSubgradeEwkTable::AllocationFile);
    subgrade.m_bIsKm = false;
    subgrade.m_rowArr.Add(SUBGRADEEWK_STRUCT());
    CDrawSubgradeEwkTable::PageAllocTexts().RemoveAll();
    CDrawSubgradeEwkTable::PageAllocTexts().Add(L"调配");
    EXPECT_TRUE(subgrade.DrawExcelTable());
    EXPECT_FALSE(schedules::g_bExcelIsKm);
    EXPECT_EQ(schedules::g_strExcelRoadName, subgrade.GetRoadName());
    ASSERT_EQ(schedules::g_arrSubgradeEwkRemarks.GetSize(), 1);
    EXPECT_EQ(schedules::g_arrSubgradeEwkRemarks[0], L"调配");
    EXPECT_EQ(schedules::g_arrSubgradeEwk.GetSize(), 1);
}

TEST_F(ExcelHandOverTest, ASlopeWorksExportFillsBothSidesAndTheMaterialNames) {
    CDrawSlopeWorksTable works(L"K");
    works.m_arrRightRow.Add(SLOPEWORKS_STRUCT());
    works.m_strMaterialTitle.m_name[2] = L"草皮";
    schedules::g_arrSlopeWorksLeft.Add(SLOPEWORKS_STRUCT());
    EXPECT_TRUE(works.DrawExcelTable());
    EXPECT_EQ(schedules::g_arrSlopeWorksLeft.GetSize(), 0);
    EXPECT_EQ(schedules::g_arrSlopeWorksRight.GetSize(), 1);
    EXPECT_EQ(schedules::g_MaterialName.m_name[2], L"草皮");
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
    schedules::g_bWordIsKm = false;
    Printed();
    EXPECT_TRUE(earthwork.DrawWordTable());
    EXPECT_EQ(Printed(), L"\n表格已保存到：T:\\Prj\\土方计算表.docx");
    EXPECT_EQ(schedules::g_nWordEwkCountType, 7);
    EXPECT_TRUE(schedules::g_bWordIsKm);
    EXPECT_TRUE(schedules::g_bWordIsQB);
    EXPECT_EQ(schedules::g_arrTfjsb.GetSize(), 3);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\土方计算表.docx"));
}

} // namespace
