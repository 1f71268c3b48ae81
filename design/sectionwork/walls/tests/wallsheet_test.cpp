// The wall sheets composed from their model at survey coordinates: the
// pages follow the wall runs, every kind of line lands on its layer with the
// dimensions in the style "DTQ", in the drawing and in its DXF, read back by
// the host and by an independent reader; a custom run whose ends differ is
// named and drawn with its dimensions only.
#include "civiltest.h"

#include "sectionwork/walls/wallsheet.h"

#include "testing/oracle.h"

#include "db/dbdim.h"
#include "db/dbsymtb.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

using civiltest::kRoadX;
using civiltest::kRoadY;

constexpr const wchar_t* kWallSheetLayerNames[] = {L"DTQ-AXIS", L"DTQ-ZRX", L"DTQ-SJX", L"DTQ-BT",
                                                   L"DTQ-LM",   L"DTQ-SSF", L"DTQ-BZ"};

class WallSheetDrawTest : public civiltest::CivilDrawingTest {
protected:
    void SetUp() override {
        CivilDrawingTest::SetUp();
        AcDbDimStyleTable* styles = nullptr;
        ASSERT_EQ(Db()->getDimStyleTable(styles, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbDimStyleTableRecord();
        style->setName(L"DTQ");
        style->setDimtxt(0.5);
        AcDbObjectId id;
        ASSERT_EQ(styles->add(id, style), Acad::eOk);
        style->close();
        styles->close();
    }

    static sectionwork::walls::WallSubassembly Yxs() {
        sectionwork::walls::WallSubassembly end;
        end.type = 1;
        end.ints = {{L"Side", 1}, {L"FillCut", 1}};
        end.reals = {{L"TopDepth", 4000}, {L"BaseDepth", 500}};
        return end;
    }
    static sectionwork::walls::WallSubassembly Custom(int steps) {
        sectionwork::walls::WallSubassembly end;
        end.type = 5;
        end.ints = {{L"Side", 1}, {L"FillCut", 1}, {L"LinkCount", steps}};
        for (int i = 0; i < steps; ++i) {
            end.reals.emplace_back(L"X" + std::to_wstring(i), i % 2 == 0 ? 800.0 : -800.0);
            end.reals.emplace_back(L"Y" + std::to_wstring(i), 1000.0);
        }
        return end;
    }

    // The model as dlhdm_dtqpmlmdraw fills it: a road east then bending
    // left, the wall 8 m to its right, two runs of a kind-1 wall and one
    // custom run whose ends differ.
    sectionwork::walls::WallSheetModel Model() const {
        sectionwork::walls::WallSheetModel model;
        model.alignmentStart = 0;
        model.axis.push_back({0, {AcGePoint2d(kRoadX, kRoadY), AcGePoint2d(kRoadX + 150, kRoadY)}});
        const double r = 300, a = 150.0 / r;
        model.axis.push_back({1,
                              {AcGePoint2d(kRoadX + 150, kRoadY),
                               AcGePoint2d(kRoadX + 150 + r * std::sin(a / 2), kRoadY + r - r * std::cos(a / 2)),
                               AcGePoint2d(kRoadX + 150 + r * std::sin(a), kRoadY + r - r * std::cos(a))}});
        model.baseline = {AcGePoint2d(0, 8), AcGePoint2d(300, 8)};
        model.ground = {AcGePoint2d(0, 96), AcGePoint2d(150, 99), AcGePoint2d(300, 97)};
        model.design = {AcGePoint2d(0, 100), AcGePoint2d(300, 103)};
        sectionwork::walls::WallSheetRun first{20, 120, Yxs(), Yxs(), {40, 60, 80, 100}};
        sectionwork::walls::WallSheetRun second{120, 160, Yxs(), Yxs(), {140}};
        sectionwork::walls::WallSheetRun custom{200, 260, Custom(3), Custom(4), {}};
        model.runs = {first, second, custom};
        model.bands = {{L"桩号", 0, false},     {L"设计高程", 4, false}, {L"地面高程", 4, true}, {L"墙高", 1, false},
                       {L"墙顶高程", 2, false}, {L"墙底高程", 3, false}, {L"长度", 5, false}};
        model.origin = AcGePoint3d(kRoadX, kRoadY - 2000, 0);
        model.settings.sheetLength = 100;
        return model;
    }
};

TEST_F(WallSheetDrawTest, TheSheetsFollowTheWallRunsOnTheirLayersIntoTheDxf) {
    suitetest::CommandLineText();
    const auto pages = sectionwork::walls::DrawWallSheets(Model());
    EXPECT_EQ(pages, (std::vector<std::pair<double, double>>{{20, 120}, {120, 160}, {200, 260}}));
    EXPECT_NE(suitetest::CommandLineText().find(L"200.000~260.000"), std::wstring::npos)
        << "the custom run whose ends differ is named";

    std::map<std::wstring, int> counts;
    for (const AcDbObjectId& id : suitetest::Entities(Db())) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        ++counts[entity->layer().GetString()];
        entity->close();
    }
    for (const wchar_t* layer : kWallSheetLayerNames)
        EXPECT_GT(counts[layer], 0) << layer;
    AcDbObjectId dtq;
    AcDbDimStyleTable* styles = nullptr;
    ASSERT_EQ(Db()->getDimStyleTable(styles, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(styles->getAt(L"DTQ", dtq), Acad::eOk);
    styles->close();
    int dimensions = 0;
    suitetest::ForEachEntity<AcDbRotatedDimension>(Db(), [&](const AcDbRotatedDimension& d) {
        ++dimensions;
        EXPECT_EQ(d.dimensionStyle(), dtq);
        EXPECT_NEAR(d.dimtxt(), 0.5, 1e-9) << "paper size at 1:1000";
    });
    EXPECT_GT(dimensions, 0);

    const std::wstring path = L"T:\\kit\\walls.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.dxfIn(path.c_str()), Acad::eOk);
    std::map<std::wstring, int> reread;
    for (const AcDbObjectId& id : suitetest::Entities(&reopened)) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        ++reread[entity->layer().GetString()];
        entity->close();
    }
    EXPECT_EQ(reread, counts);

    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::string script = (Native(L"T:\\kit") / "layers.py").string();
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "assert 'DTQ' in doc.dimstyles, 'no DTQ'\n"
                             "layers = {e.dxf.layer for e in doc.modelspace()}\n"
                             "for name in sys.argv[2:]:\n"
                             "    assert name in layers, name\n"
                             "dims = [d for d in doc.modelspace().query('DIMENSION')]\n"
                             "assert dims and all(d.dxf.dimstyle == 'DTQ' for d in dims)\n";
    std::string command = python + " " + script + " " + Native(path).string();
    for (const wchar_t* layer : kWallSheetLayerNames) {
        command += " ";
        for (const wchar_t* c = layer; *c != 0; ++c)
            command += static_cast<char>(*c);
    }
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace
