// A length type's linetype on the curves a designer gives it and on the
// quantity table's legend, when the drawing does not hold the linetype yet:
// re-typed with plv_curveedit, set in plv_mgr's type cell, defined with
// plv_curvedef and shown by plv_total, on a copy of the shipped catalogue
// with the dashed 拆除侧石 and further types of the host's linetypes added,
// and one whose linetype no file holds. The saved drawing is read back by
// ezdxf.
#include "areatest.h"
#include "mgrsteps.h"

#include "refitwork/curveunits/curvedef.h"
#include "refitwork/curveunits/typelistdlg.h"
#include "refitwork/manager/mgrdlg.h"
#include "refitwork/retype/retype.h"

#include "roadcore/frame/layers.h"
#include "testing/oracle.h"
#include "testkit/dialoghooks.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using areatest::At;
using Mgr = refitwork::CRRMgrDlg;
using Quantity = refitwork::CRRChangeQuantityTypeDlg;

// The shipped type the test's curves have before they are given another:
// 更换侧石, continuous.
constexpr const wchar_t* kOldKerbId = L"{3E7A9B15-6D2C-4b08-A5F3-1C4D8E9F2A67}";

// What the reader checks: each entity named (handle=LINETYPE) has that
// linetype, and the drawing defines every linetype named with its dashes.
constexpr const char* kLinetypeCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for pair in sys.argv[2:]:
    handle, wanted = pair.split('=')
    e = doc.entitydb.get(handle)
    if e is None:
        print('%s missing' % handle); continue
    got = e.dxf.get('linetype', 'BYLAYER')
    if got.upper() != wanted.upper():
        print('%s: %s, not %s' % (handle, got, wanted)); continue
    if wanted.upper() in ('BYLAYER', 'BYBLOCK', 'CONTINUOUS'): continue
    lt = doc.linetypes.get(wanted)
    dashes = [t.value for t in lt.pattern_tags.tags if t.code == 49] if lt is not None else []
    if not dashes: print('%s: the drawing defines no dashes of %s' % (handle, wanted))
)";

class LinetypeTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        DL::ClearLayerMap();
        std::filesystem::copy_file(
            suitetest::SourceRoot() / "design/refitwork/data/VedUdedIzaduzo/sys/RoadRebuild.xml",
            Native(rebuildtest::kUserXml), std::filesystem::copy_options::overwrite_existing);
        std::wstring text = suitetest::ReadText(rebuildtest::kUserXml);
        const std::size_t end = text.find(L"</CurveTypes>");
        ASSERT_NE(end, std::wstring::npos);
        std::wstring added;
        for (const auto& [id, name, linetype] : {std::tuple{L"{KERB-REFIT}", L"拆除侧石", L"DASHED"},
                                                 std::tuple{L"{GUARD-REFIT}", L"拆除护栏", L"HIDDEN"},
                                                 std::tuple{L"{PIPE-REFIT}", L"拆除管线", L"DASHDOT"},
                                                 std::tuple{L"{FENCE-REFIT}", L"拆除隔离栅", L"PHANTOM"},
                                                 std::tuple{L"{MARK-REFIT}", L"拆除标线", L"XLINE9"}})
            added += Type(id, name, linetype);
        text.insert(end, added);
        WriteCatalogue(text);
        ASSERT_TRUE(
            suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb"));
        CopyShippedMarkLibrary();
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        DL::ClearLayerMap();
        AreaTest::TearDown();
    }
    static std::wstring Type(const wchar_t* id, const wchar_t* name, const wchar_t* linetype) {
        return std::wstring(L"<CurveType><ID>") + id + L"</ID><Name>" + name +
               L"</Name><LayerName>旧路_更换侧石</LayerName><Color>256</Color><Linetype>" + linetype +
               L"</Linetype><LineWeight>-3</LineWeight><Units>米</Units></CurveType>\r\n";
    }
    // A line of the fixture tagged as a curve of the type.
    AcDbObjectId Curve(double y, const wchar_t* typeId) {
        const AcDbObjectId line = Post(new AcDbLine(At(0, y), At(10, y)));
        EXPECT_TRUE(suitetest::SetXData(
            line, acutBuildList(1001, L"RRCurve", 1000, L"旧", 1000, typeId, 1070, 0, 1040, 10.0, 0)));
        return line;
    }
    void Retype(AcDbObjectId curve, const wchar_t* type) {
        resbuf value{};
        value.restype = RTENAME;
        acdbGetAdsName(value.resval.rlname, curve);
        ASSERT_EQ(acedPutSym(L"e", &value), RTNORM);
        Script(L"choose " + std::to_wstring(Quantity::IDC_TYPE) + L" =" + type + L"\nok");
        EXPECT_EQ(Eval(L"(plv_curveedit e)"), L"nil");
    }
    // The entities made since `before`.
    std::vector<AcDbObjectId> MadeSince(const std::vector<AcDbObjectId>& before) const {
        std::vector<AcDbObjectId> made;
        for (AcDbObjectId id : suitetest::Entities(Db()))
            if (std::find(before.begin(), before.end(), id) == before.end()) made.push_back(id);
        return made;
    }
};

TEST_F(LinetypeTest, ACurveTypesLinetypeIsLoadedForItsCurvesAndItsLegendAndOneNoFileHoldsIsNamed) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::wstring> expected; // handle=LINETYPE

    // Re-typed: the issue's 拆除侧石, dashed.
    const AcDbObjectId retyped = Curve(-80, kOldKerbId);
    Retype(retyped, L"拆除侧石");
    expected.push_back(HandleOf(retyped) + L"=DASHED");

    // Set in the manager's type cell.
    const AcDbObjectId managed = Curve(-85, kOldKerbId);
    auto driver = std::make_shared<suitetest::OnOpenDriver<Mgr>>();
    driver->onOpen = [&](Mgr& d) {
        d.ShowClass(1);
        for (int r = 0; r < d.m_list.GetItemCount(); ++r) {
            if (d.m_curves[static_cast<size_t>(d.m_list.GetItemData(r))].id != managed) continue;
            // The cell's list of the types, the new one chosen in it.
            mgrsteps::ChooseType(d, r, L"拆除护栏");
        }
    };
    ui::SetDriver(driver.get());
    Script(L"ok");
    EXPECT_EQ(Eval(L"(plv_mgr)"), L"nil");
    ui::SetDriver(nullptr);
    expected.push_back(HandleOf(managed) + L"=HIDDEN");

    // Defined from a selected line.
    const AcDbObjectId source = Post(new AcDbLine(At(0, -90), At(10, -90)));
    std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(L"choose " + std::to_wstring(refitwork::CRRTypeListDlg::IDC_TYPES) + L" =拆除管线\nuncheck " +
           std::to_wstring(refitwork::CRRDefineCurveDlg::IDC_DELETE_SOURCES) + L"\nok\n\nhandle " +
           HandleOf(source) + L"\n\ncancel");
    EXPECT_EQ(Eval(L"(plv_curvedef)"), L"nil");
    const std::vector<AcDbObjectId> defined = MadeSince(before);
    ASSERT_EQ(defined.size(), 1u);
    expected.push_back(HandleOf(defined[0]) + L"=DASHDOT");

    // The quantity table of a curve whose type's linetype the drawing lacks:
    // its legend line.
    const AcDbObjectId fence = Curve(-95, L"{FENCE-REFIT}");
    before = suitetest::Entities(Db());
    Script(L"handle " + HandleOf(fence));
    Script(L"");
    Script(L"ok\n" + areatest::Pick(1000, 0));
    EXPECT_EQ(Eval(L"(plv_total)"), L"nil");
    int legends = 0;
    for (AcDbObjectId id : MadeSince(before)) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        if (AcDbPolyline::cast(entity) != nullptr) {
            expected.push_back(HandleOf(id) + L"=PHANTOM");
            ++legends;
        }
        entity->close();
    }
    EXPECT_EQ(legends, 1) << "the table's one legend line";

    // A type whose linetype neither the drawing nor acad.lin holds: named,
    // and the curve keeps its own.
    const AcDbObjectId unknown = Curve(-100, kOldKerbId);
    suitetest::CommandLineText();
    Retype(unknown, L"拆除标线");
    const std::wstring told = Printed();
    EXPECT_NE(told.find(L"线型 XLINE9"), std::wstring::npos) << platform::WideToUtf8(told);
    expected.push_back(HandleOf(unknown) + L"=BYLAYER");

    ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\linetypes.dxf"), Acad::eOk);
    const std::filesystem::path reader = Native(L"T:\\Prj") / "linetypes.py";
    std::ofstream(reader) << kLinetypeCheck;
    std::string arguments = "'" + Native(L"T:\\Prj\\linetypes.dxf").string() + "'";
    for (const std::wstring& pair : expected)
        arguments += " '" + platform::WideToUtf8(pair) + "'";
    std::string out;
    EXPECT_EQ(platform::test::RunPython(python, reader, arguments, out), 0) << out;
    EXPECT_EQ(out, "");
}

} // namespace
