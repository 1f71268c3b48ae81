// The generators' spreadsheet output: the kind's rows replace its export
// buffer's and the export saves the table's workbook.
#include "gentest.h"

#include "schedules/generators/ctrlpntgen.h"
#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/stkcoordgen.h"
#include "schedules/generators/widengen.h"
#include "schedules/office/exportbuffers.h"

#include "testkit/sandbox.h"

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
    void ExportTwice(schedules::kinds::RowArray<Row>& buffer, const wchar_t* saved) {
        Generator generator = MakeGenerator<Generator>();
        Row row;
        row.m_text[0] = L"K0+000";
        for (int i = 0; i < 5; ++i)
            buffer.Add(row);
        row.m_text[0] = L"K0+020";
        generator.m_rows.Add(row);
        generator.m_rows.Add(row);
        Printed();
        EXPECT_TRUE(generator.DrawExcelTable()) << saved;
        EXPECT_EQ(Printed(), std::wstring(L"\n表格已保存到：") + saved);
        ASSERT_EQ(buffer.GetSize(), 2) << saved;
        EXPECT_EQ(buffer[1].m_text[0], L"K0+020") << saved;
        EXPECT_EQ(generator.m_rows.GetSize(), 2) << saved;
        EXPECT_TRUE(suitetest::NativeExists(saved)) << saved;
    }
};

TEST_F(ExcelHandOverTest, EachKindReplacesItsBufferAndSavesItsWorkbook) {
    ExportTwice<CDrawHCurveTable, PQX_STRUCT>(schedules::g_arrPqx, L"T:\\Prj\\平曲线表.xlsx");
    ExportTwice<CDrawStkCoordTable, ZZZBB_STRUCT>(schedules::g_arrZzzbb, L"T:\\Prj\\逐桩坐标表.xlsx");
    ExportTwice<CCtrlPntTable, CTRLPTB_STRUCT>(schedules::g_arrCtrlPtb, L"T:\\Prj\\道路控制点坐标表.xlsx");
    ExportTwice<CDrawWidenTable, ROADWIDEN_STRUCT>(schedules::g_arrRoadWiden, L"T:\\Prj\\路面加宽表.xlsx");
}

} // namespace
