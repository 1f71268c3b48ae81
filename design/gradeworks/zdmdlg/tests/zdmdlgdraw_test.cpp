// Drawing from the new profile drawing dialog gives the drawing the engine's
// own job gives with the same settings.
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "sheetrun.h"

#include "roadstore/projmanager.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "testing/oracle.h"
#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The ground lines of a saved drawing as ezdxf reads them, left to right:
// each one's vertices as fractions of its length along the stakes.
constexpr const char* kGroundLinesCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = [e for e in doc.modelspace().query('LWPOLYLINE') if e.dxf.layer == sys.argv[2]]
for e in sorted(lines, key=lambda e: (min(p[0] for p in e.get_points()), min(p[1] for p in e.get_points()))):
    xs = [p[0] for p in e.get_points()]
    print(' '.join('%.3f' % ((x - xs[0]) / (xs[-1] - xs[0])) for x in xs))
)";

class ZdmDlgDrawTest : public sheetrun::SheetRunTest {
protected:
    void SetUp() override {
        SheetRunTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"500000 10\r\n500100 14\r\n500400 12\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        SheetRunTest::TearDown();
    }
    // Every entity of model space not among `before`: its kind, layer and
    // extents.
    std::vector<std::wstring> Drawn(const std::vector<AcDbObjectId>& before = {}) {
        std::vector<std::wstring> drawn;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            if (std::find(before.begin(), before.end(), id) != before.end()) continue;
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents box;
            entity->getGeomExtents(box);
            wchar_t text[200];
            std::swprintf(text, 200, L"%ls %ls %.6f %.6f %.6f %.6f", entity->isA()->name(), entity->layer().GetString(),
                          box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y);
            drawn.emplace_back(text);
            entity->close();
        }
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    }
    // The dialog's first choices for the job's road, then OK.
    static void DrawTheRoad(CZdmDrawNewDlg& open) {
        open.m_Rows = {{L"500000", L""}, {L"500400", L""}};
        open.ShowRows();
        open.m_nBZTF_Cmb = 0;
        open.m_dJGCHD_Edit = 0;
        open.m_nFTCD_Edit = 200; // 200 m at 1:1000
        open.m_XScale_Edit = 1000;
        open.m_YScale_Edit = 100;
        open.m_nXMove_Edit = 0;
        open.m_YMove_Edit = 0;
        open.m_bHWG_Check = 0;
        open.m_bHSX_Check = 0;
        open.m_bRuleGrad = 0;
        open.m_bNetGrad = 0;
        open.m_nRuleHeighStyle = 1;
        open.m_dBTDist = 20;
        open.m_strRangeFrom = L"500000";
        open.m_strRangeTo = L"500400";
        open.UpdateData(FALSE);
        open.SendMessage(WM_COMMAND, IDOK, 0);
    }
    suitetest::OnOpenDriver<CZdmDrawNewDlg> m_driver;
};

// A ground file line whose elevation is no number ("14.O12", a letter for
// a zero) is no point at 14: the sheets' ground line leaves it out, running
// straight from the point before to the point after, and the command line
// names the line.
TEST_F(ZdmDlgDrawTest, AGroundPointWhoseElevationIsNoNumberIsNotDrawnAndIsNamed) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"500000 10\r\n500100 14.O12\r\n500400 12\r\n");
    // The missing design file, the corner, the blank bands.
    platform::Interaction::Instance().PushLines(L"ok\n500000,3000000\n1.5,2");
    suitetest::CommandLineText();
    m_driver.onOpen = DrawTheRoad;
    CZdmDrawNewDlg dialog;
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_bDrew);
    const std::wstring told = suitetest::CommandLineText();
    EXPECT_NE(told.find(L"自然标高文件T:\\Prj\\R1.bgz第2行有错:  高程 14.O12 表示有问题，该行未读入。"), std::wstring::npos)
        << platform::WideToUtf8(told);

    ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\ground.dxf"), Acad::eOk);
    const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "groundlines.py";
    std::ofstream(reader) << kGroundLinesCheck;
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, reader,
                                        "'" + suitetest::Native(L"T:\\Prj\\ground.dxf").string() + "' '" +
                                            platform::WideToUtf8(gradeworks::kGroundLineLayer) + "'",
                                        out),
              0)
        << out;
    // Two sheets of 200 m, each ground line its ends alone.
    EXPECT_EQ(out, "0.000 1.000\n0.000 1.000\n");
}

TEST_F(ZdmDlgDrawTest, TheDialogDrawsWhatTheJobDraws) {
    m_job.m_strRoadName = L"主路";
    m_job.m_dDataEndStake = 500400;
    m_job.m_bSuperDiagramFound = 0;
    m_job.m_bZdDataFound = 0;
    m_job.m_arrDesignFiles.Add(L"");
    m_job.m_LabelStyle = gradeworks::DimFontStyle();
    Script(L"500000,3000000\n1.5,2\n");
    ASSERT_TRUE(m_job.DrawProfile(false));
    const std::vector<std::wstring> direct = Drawn();
    ASSERT_FALSE(direct.empty());
    const std::vector<AcDbObjectId> first = suitetest::Entities(Db());

    platform::Interaction& steps = platform::Interaction::Instance();
    steps.PushLines(L"ok\n500000,3000000\n1.5,2"); // the missing design file, the corner, the blank bands
    CZdmDrawNewDlg dialog;
    m_driver.onOpen = DrawTheRoad;
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_bDrew);
    EXPECT_EQ(Drawn(first), direct);
}

} // namespace
