// The table commands' workbooks and documents of a road two kilometres
// long, several table pages of each, printed by LibreOffice as a designer
// prints them: a table page a sheet under its title and headings, every
// column beside its stakes, every value whole on one line.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/bcstaketbldlg.h"
#include "scheduleui/creation/ctrlpointdlg.h"
#include "scheduleui/creation/ewktbldlg.h"
#include "scheduleui/creation/pqxbdlg.h"
#include "scheduleui/creation/sideslopeareadlg.h"
#include "scheduleui/creation/subgradeewkdlg.h"
#include "scheduleui/creation/subgradetbldlg.h"
#include "scheduleui/creation/widentabledlg.h"
#include "scheduleui/creation/zzzbbdrawdlg.h"

#include "dbframe/appxdata.h"
#include "roadtest/printroad.h"

#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

// The road (roadtest/printroad.h) drawn as a straight line of its length
// at a bearing that gives its stakes coordinates of three decimals.
constexpr double kRoadLength = printroad::kLength;
constexpr double kRoadAngle = 0.5235987755982988; // 30° north of east

class PrintedPagesTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        AddLayerOnce(L"Axis");
        auto* line =
            new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + kRoadLength * std::cos(kRoadAngle),
                                                             kY + kRoadLength * std::sin(kRoadAngle), 0));
        line->setLayer(L"Axis");
        m_road = AddToModelSpace(line);
        ASSERT_TRUE(DL::WriteStakeDef(m_road, L"K1", L"主路", 0.0, kRoadLength, 1, false));
        ASSERT_TRUE(OxData(m_road).SetxData(L"VORLZYXX", 1000, L"主路"));
        suitetest::WriteText(L"T:\\Prj\\K1.tjd", printroad::IpFile());
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", printroad::Profile());
        suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"0 99\r\n2000 99\r\n");
        WriteSections(L"T:\\Prj\\K1.hdm", {0.0, kRoadLength});
        WriteFreeSlopeResults(1.5, 1);
        ASSERT_TRUE(printroad::WriteEarthwork(L"T:\\Prj\\K1.ewk"));
        ASSERT_TRUE(printroad::WriteEarthwork(L"T:\\Prj\\K1-600.ewk", 600));
        // A widening at each of 40 curves.
        std::wstring widening = L"VORL40&K1\r\n";
        for (int k = 1; k <= 40; ++k) {
            wchar_t row[96];
            std::swprintf(row, 96, L"JD%d %.3f 250 0.8 %.3f 40 40\r\n", k, 48.0 * k + 17.371, 30 + 0.917 * k);
            widening += row;
        }
        suitetest::WriteText(L"T:\\Prj\\K1.jk", widening);
        // 40 broken chains, a short and a long one in turn.
        std::wstring chains = L"VORL80\r\n";
        for (int k = 1; k <= 40; ++k) {
            wchar_t row[64];
            std::swprintf(row, 64, L"%.3f %.3f\r\n", 48.0 * k + 12.345,
                          48.0 * k + 12.345 + (k % 2 == 0 ? 0.517 : -0.283));
            chains += row;
        }
        suitetest::WriteText(L"T:\\Prj\\chains.dl", chains);
        suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,2000,100,,,,,,100,100,100,100,100,100\r\n");
        for (const wchar_t* name : {L"pqxb.docx", L"zzzbb.docx", L"VCurve.docx", L"WideningTbl.docx",
                                    L"CtrlPntTb.docx", L"lujishejib.docx", L"ljtsfjsb.docx", L"BCStake.docx"})
            InstallShippedTemplate(name);
        // The stake coordinate dialog lists a stake 3.217 m after each of
        // the road's stakes every 10 m too.
        m_stakes.onStep = [](scheduleui::CZzzbbDrawDlg& dialog) {
            if (dialog.m_stakeList.Count() > 250) return;
            for (int k = 0; 10.0 * k + 3.217 < kRoadLength; ++k)
                dialog.m_stakeList.Add(10.0 * k + 3.217);
            dialog.m_stakeList.ShowData();
        };
        ui::SetDriver(&m_stakes);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // Control points beside the road every 16 m, numbered from N1; the
    // script line that selects them.
    std::wstring DrawControlPoints() {
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId blockId;
        if (blocks->getAt(L"DLVR", blockId) != Acad::eOk) {
            auto* block = new AcDbBlockTableRecord;
            block->setName(L"DLVR");
            EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
            block->close();
        }
        blocks->close();
        std::wstring select;
        for (int k = 1; 16.0 * k < kRoadLength; ++k) {
            const double along = 16.0 * k + 0.137, aside = k % 2 == 0 ? 3.25 : -4.5;
            const AcGePoint3d at(kX + along * std::cos(kRoadAngle) - aside * std::sin(kRoadAngle),
                                 kY + along * std::sin(kRoadAngle) + aside * std::cos(kRoadAngle), 0);
            const AcDbObjectId id = AddToModelSpace(new AcDbBlockReference(at, blockId));
            AcDbObject* opened = nullptr;
            EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
            Tarvel::CAppXdata numbered(L"RJCDBH");
            numbered.attach(acutBuildList(1000, (L"N" + std::to_wstring(k)).c_str(), 0));
            EXPECT_EQ(numbered.setXdata(opened), Acad::eOk);
            opened->close();
            select += L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + L"\n";
        }
        return select + L"\n";
    }
    // The command run on the script; the file it saved.
    std::wstring Export(const wchar_t* command, const std::wstring& script) {
        Printed();
        Script(script + L"\n");
        Eval(std::wstring(L"(command \"") + command + L"\")");
        const std::wstring said = Printed();
        const std::wstring saved = suitetest::SavedTableNamed(said);
        EXPECT_FALSE(saved.empty()) << platform::WideToUtf8(command)
                                    << " saved nothing: " << platform::WideToUtf8(said)
                                    << platform::WideToUtf8(ShownTip());
        return saved;
    }

    AcDbObjectId m_road;
    DialogDriver<scheduleui::CZzzbbDrawDlg> m_stakes;
};

// Every workbook and document of the road, each through its command: the
// curve table (24 curves), the vertical curve table (42 grade points), the
// widening table (40 curves), the broken chain table (40 chains of a file
// of their own), the stake coordinates of the road's stakes and 200 more,
// the control points (124 of them), the earthwork calculation table (the
// whole road and its first 300 m, half a page), the subgrade design table
// (its elevations of three decimals), the slope area table and the
// subgrade earthwork document (stations every 20 m and 7.123 m after each,
// stretches of 7.123 m and 12.877 m in turn); the subgrade documents of the
// first 600 m. Printed in one LibreOffice run, each gives a sheet a table
// page under its title and headings, its last column beside its stakes,
// every value whole on one line and no empty sheet.
TEST_F(PrintedPagesTest, EveryTablePagePrintsOnASheetUnderItsTitleWithEveryValueWhole) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    const std::wstring controlPoints = DrawControlPoints();
    // A table's command and script, and what it must print.
    struct Case {
        const wchar_t* command;
        std::wstring script;
        suitetest::PrintedTable printed;
    };
    const Case cases[] = {
        {L"CreateHCurveTable",
         step::Lines({step::Check(scheduleui::CPqxbDlg::IDC_FROM_FILE),
                      step::Check(scheduleui::CPqxbDlg::IDC_EXCEL), L"ok"}),
         {"curve workbook", L"", L"平曲线表", {L"JD", L"备注"}, 0}},
        {L"CreateHCurveTable",
         step::Lines({step::Check(scheduleui::CPqxbDlg::IDC_FROM_FILE),
                      step::Check(scheduleui::CPqxbDlg::IDC_WORD), L"ok"}),
         {"curve document", L"", L"平曲线表", {L"JD", L"备注"}, 2}},
        {L"CreateVCurveTable",
         step::Lines({step::Check(CWidenTableDlg::IDC_EXCEL), L"ok"}),
         {"vertical curve workbook", L"", L"竖曲线表", {L"序号", L"备注"}, 0}},
        {L"CreateVCurveTable",
         step::Lines({step::Check(CWidenTableDlg::IDC_WORD), L"ok"}),
         {"vertical curve document", L"", L"竖曲线表", {L"序号", L"直线段长"}, 4}},
        {L"CreateWidenTable",
         step::Lines({step::Check(CWidenTableDlg::IDC_EXCEL), L"ok"}),
         {"widening workbook", L"", L"路面加宽表", {L"交点号", L"备注"}, 0}},
        {L"CreateWidenTable",
         step::Lines({step::Check(CWidenTableDlg::IDC_WORD), L"ok"}),
         {"widening document", L"", L"路面加宽表", {L"交点号", L"备注"}, 2}},
        {L"BCStakeTbl",
         step::Lines({step::Set(CBCStakeTblDlg::IDC_FILE, L"T:\\Prj\\chains.dl"),
                      step::Check(CBCStakeTblDlg::IDC_EXCEL), L"ok"}),
         {"broken chain workbook", L"", L"断链桩号表", {L"总里程", L"备注"}, 0}},
        {L"BCStakeTbl",
         step::Lines({step::Set(CBCStakeTblDlg::IDC_FILE, L"T:\\Prj\\chains.dl"),
                      step::Check(CBCStakeTblDlg::IDC_WORD), L"ok"}),
         {"broken chain document", L"", L"断链桩号表", {L"总里程", L"备注"}, 2}},
        {L"CreateStkCoordTable",
         step::Lines({step::Check(scheduleui::CZzzbbDrawDlg::IDC_EXCEL),
                      step::Click(scheduleui::CZzzbbDrawDlg::IDC_DRAW)}),
         {"stake coordinate workbook", L"", L"逐桩坐标表", {L"桩号", L"方向角"}, 0}},
        {L"CreateStkCoordTable",
         step::Lines({step::Check(scheduleui::CZzzbbDrawDlg::IDC_WORD),
                      step::Click(scheduleui::CZzzbbDrawDlg::IDC_DRAW)}),
         {"stake coordinate document", L"", L"逐桩坐标表", {L"桩号", L"方位角"}, 2}},
        {L"CreateCtrlPntTable",
         controlPoints + step::Lines({step::Check(CCtrlPointDlg::IDC_EXCEL), L"ok"}),
         {"control point workbook", L"", L"控制点坐标表", {L"编号", L"设计标高"}, 0}},
        {L"EwkTable",
         step::Lines({step::Set(CEwkTblDlg::IDC_FILE, L"T:\\Prj\\K1.ewk"),
                      step::Set(CEwkTblDlg::IDC_START, L"0"), step::Set(CEwkTblDlg::IDC_END, L"2000"),
                      step::Uncheck(CEwkTblDlg::IDC_PER_KM), step::Check(CEwkTblDlg::IDC_EXCEL), L"ok"}),
         {"earthwork workbook", L"", L"土方计算表", {L"桩号", L"挖方量"}, 0}},
        // The first 300 m: one half of a page.
        {L"EwkTable",
         step::Lines({step::Set(CEwkTblDlg::IDC_FILE, L"T:\\Prj\\K1.ewk"),
                      step::Set(CEwkTblDlg::IDC_START, L"0"), step::Set(CEwkTblDlg::IDC_END, L"300"),
                      step::Uncheck(CEwkTblDlg::IDC_PER_KM), step::Check(CEwkTblDlg::IDC_EXCEL), L"ok"}),
         {"earthwork workbook of half a page", L"", L"土方计算表", {L"桩号", L"挖方量"}, 0, 5}},
        {L"SubgradeTbl",
         step::Lines({step::Check(CSubgradeTblDlg::IDC_EXCEL),
                      step::Set(CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kJd), L"T:\\Prj\\K1.tjd"), L"ok"}),
         {"subgrade design workbook", L"", L"路基设计表", {L"桩", L"备注"}, 0}},
        {L"SlopeAreaTbl",
         step::Lines({step::Check(scheduleui::CSideSlopeAreaTableDlg::IDC_EXCEL), L"ok"}),
         {"slope area workbook", L"", L"侧边坡工程量统计表", {L"桩号", L"挖方(m^2)"}, 0}},
        {L"CreateCtrlPntTable",
         controlPoints + step::Lines({step::Check(CCtrlPointDlg::IDC_WORD), L"ok"}),
         {"control point document", L"", L"控制点坐标表", {L"点号", L"设计高程"}, 2}},
        // The documents of the first 600 m: their pages of 20 and 27 rows.
        {L"SubgradeTbl",
         step::Lines({step::Check(CSubgradeTblDlg::IDC_WORD), step::Set(CSubgradeTblDlg::IDC_START, L"0"),
                      step::Set(CSubgradeTblDlg::IDC_END, L"600"),
                      step::Set(CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kJd), L"T:\\Prj\\K1.tjd"), L"ok"}),
         {"subgrade design document", L"", L"路基设计表", {L"桩号", L"备注"}, 1}},
        {L"SubgradeEwkTbl",
         step::Lines({step::Check(scheduleui::CSubgradeEwkDlg::IDC_FROM_EWK),
                      step::Set(scheduleui::CSubgradeEwkDlg::IDC_EWK_FILE, L"T:\\Prj\\K1-600.ewk"),
                      step::Check(scheduleui::CSubgradeEwkDlg::IDC_WORD), L"ok"}),
         {"subgrade earthwork document", L"", L"路基土石方数量计算表", {L"桩号", L"弃方石"}, 1}},
    };
    std::vector<suitetest::PrintedTable> tables;
    for (const Case& c : cases) {
        tables.push_back(c.printed);
        tables.back().path = Export(c.command, c.script);
        ASSERT_FALSE(tables.back().path.empty());
    }
    std::vector<suitetest::PrintedFile> printed;
    if (!suitetest::ExpectTablesPrinted(platform::test::PythonWithModule("openpyxl"),
                                        platform::test::PythonWithModule("docx"), tables, printed))
        SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
}

} // namespace
} // namespace scheduleuitest
