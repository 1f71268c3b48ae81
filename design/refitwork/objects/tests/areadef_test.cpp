// plv_areadef in the host on the fixture of areatest.h, checked on the
// saved DXF: boundaries around picked points, the P way on closed curves,
// the tags, the hatches and what the dialog remembers.
#include "areatest.h"

#include "refitwork/objects/areadef.h"

#include "testkit/tracelines.h"

#include "base/codepage.h"

#include <algorithm>

namespace {

using areatest::Pick;
using areatest::Saved;

class AreaDefTest : public areatest::AreaTest {};

// The tag of a new area: name, identifier, flag 0 and the area.
void ExpectTag(const Saved& s, const wchar_t* name, const wchar_t* id, double area) {
    ASSERT_EQ(s.xdata.size(), 1u) << "only the rebuild tag";
    const std::vector<areatest::Item>& items = s.xdata.at(L"RRArea");
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].code, 1000);
    EXPECT_EQ(items[0].text, name);
    EXPECT_EQ(items[1].code, 1000);
    EXPECT_EQ(items[1].text, id);
    EXPECT_EQ(items[2].code, 1070);
    EXPECT_EQ(items[2].real, 0);
    EXPECT_EQ(items[3].code, 1040);
    EXPECT_NEAR(items[3].real, area, 1e-9);
}

TEST_F(AreaDefTest, ThreePicksAndEnterTagThreeBoundaries) {
    DefineAreas(0, false, false, {Pick(10, 5), Pick(45, 2.5), Pick(110, 5), L""});
    const std::vector<Saved> saved = SavedEntities();
    std::vector<const Saved*> areas = Tagged(saved);
    ASSERT_EQ(areas.size(), 3u);
    std::sort(areas.begin(), areas.end(), [](const Saved* a, const Saved* b) {
        return a->xdata.at(L"RRArea")[3].real < b->xdata.at(L"RRArea")[3].real;
    });
    const double expected[] = {areatest::kCircleArea, areatest::kClosedAArea, areatest::kRingArea};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(areas[i]->kind, L"AcDbPolyline");
        EXPECT_EQ(areas[i]->layer, L"RR-PAVE");
        EXPECT_EQ(areas[i]->colour, 256) << "ByLayer";
        ExpectTag(*areas[i], L"路面", rebuildtest::kPaveId, expected[i]);
    }
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const Saved& s) { return s.kind == L"AcDbHatch"; }), 0);
    EXPECT_EQ(std::wstring(KV::GetCADStrVar(L"CLAYER")), L"0") << "CLAYER comes back";
}

// BOUNDARY gives the outline around the pick and the island inside it (a
// circle in closedA): the area is the outline, and the island's copy goes
// again, so the drawing gains the one tagged polyline.
TEST_F(AreaDefTest, TheAreaIsTheOutlineAroundThePickAndWhatElseBoundaryMadeGoes) {
    Post(new AcDbCircle(areatest::At(45, 2.5), AcGeVector3d::kZAxis, 1));
    const size_t before = SavedEntities(L"before").size();
    DefineAreas(0, false, false, {Pick(41, 1), L""});
    const std::vector<Saved> saved = SavedEntities();
    const std::vector<const Saved*> areas = Tagged(saved);
    ASSERT_EQ(areas.size(), 1u);
    ExpectTag(*areas[0], L"路面", rebuildtest::kPaveId, areatest::kClosedAArea);
    EXPECT_EQ(saved.size(), before + 1) << "no untagged outline is left";
}

TEST_F(AreaDefTest, APickOutsideEveryRegionLeavesNothingAndAskAgain) {
    const size_t before = SavedEntities(L"before").size();
    DefineAreas(0, false, false, {Pick(30, 20), L""});
    EXPECT_NE(Printed().find(L"\n 选择图素太复杂或图素包含椭圆、样条曲线,不能形成边界线!"), std::wstring::npos);
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(saved.size(), before);
    EXPECT_TRUE(Tagged(saved).empty());
}

TEST_F(AreaDefTest, EscAfterThreePicksLeavesNoBoundary) {
    const size_t before = SavedEntities(L"before").size();
    // The third answer is Esc: the script ends before the next point.
    m_expectDry = true;
    Script(L"choose " + std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_TYPES) + L" 0\nok\n" + Pick(10, 5) +
           L"\n" + Pick(45, 2.5) + L"\n" + Pick(110, 5));
    EXPECT_EQ(Eval(L"(plv_areadef)"), L"nil");
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(saved.size(), before) << "the boundaries of the run are erased";
    EXPECT_TRUE(Tagged(saved).empty());
}

TEST_F(AreaDefTest, ThePWayCopiesClosedCurvesAndErasesOnlyTheUsedSources) {
    const struct {
        bool erase;
        size_t sourcesLeft; // of the three selected polylines
    } kCases[] = {{false, 3}, {true, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.erase);
        Printed();
        DefineAreas(1, false, c.erase,
                    {L"P", L"handle " + HandleOf(m_closedA), L"handle " + HandleOf(m_closedB),
                     L"handle " + HandleOf(m_open), L""});
        EXPECT_NE(Printed().find(L"\n成功构造边界2条，失败1条!\n"), std::wstring::npos);
        const std::vector<Saved> saved = SavedEntities();
        size_t left = 0;
        for (AcDbObjectId id : {m_closedA, m_closedB, m_open})
            left += ByHandle(saved, HandleOf(id)) != nullptr ? 1 : 0;
        EXPECT_EQ(left, c.sourcesLeft);
        EXPECT_NE(ByHandle(saved, HandleOf(m_open)), nullptr) << "an unused curve stays";
    }
    const std::vector<Saved> saved = SavedEntities();
    std::vector<double> areas;
    for (const Saved* s : Tagged(saved)) {
        EXPECT_EQ(s->xdata.at(L"RRArea")[0].text, L"人行道");
        EXPECT_EQ(s->layer, L"RR-WALK");
        EXPECT_EQ(s->colour, 3);
        areas.push_back(s->xdata.at(L"RRArea")[3].real);
    }
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), 4u) << "two areas a run";
    EXPECT_NEAR(areas[0], 12.0, 1e-9);
    EXPECT_NEAR(areas[1], 12.0, 1e-9);
    EXPECT_NEAR(areas[2], areatest::kClosedAArea, 1e-9);
    EXPECT_NEAR(areas[3], areatest::kClosedAArea, 1e-9);
}

TEST_F(AreaDefTest, ThePWayOnACircleGivesACopyWithoutTheOtherApplicationsData) {
    DefineAreas(0, false, false, {L"P", L"handle " + HandleOf(m_circle), L""});
    const std::vector<Saved> saved = SavedEntities();
    const std::vector<const Saved*> areas = Tagged(saved);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->kind, L"AcDbCircle");
    EXPECT_NE(areas[0]->handle, HandleOf(m_circle));
    ExpectTag(*areas[0], L"路面", rebuildtest::kPaveId, areatest::kCircleArea);
    const Saved* source = ByHandle(saved, HandleOf(m_circle));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->xdata.count(L"OTHERAPP"), 1u) << "the source keeps its data";
}

TEST_F(AreaDefTest, FilledAreasRecordTheirHatchInTheTypesColourAndPattern) {
    const struct {
        int row;
        const wchar_t* layer;
        int colour;
        const wchar_t* pattern;
        double scale;
        double angle;
    } kCases[] = {
        {0, L"RR-PAVE", 256, L"SOLID", 1.0, 0.0},
        {1, L"RR-WALK", 3, L"ANSI31", 2.0, std::numbers::pi / 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        const AcDbObjectId source = Polyline({areatest::At(0, 40 + 10 * c.row), areatest::At(8, 40 + 10 * c.row),
                                              areatest::At(8, 45 + 10 * c.row)},
                                             true);
        DefineAreas(c.row, true, false, {L"P", L"handle " + HandleOf(source), L""});
        const std::vector<Saved> saved = SavedEntities();
        const Saved* area = nullptr;
        for (const Saved* s : Tagged(saved))
            if (s->layer == c.layer) area = s;
        ASSERT_NE(area, nullptr);
        const areatest::Item* handle = area->Find(L"RRArea", 1005, 0);
        ASSERT_NE(handle, nullptr) << "the hatch handle";
        EXPECT_NEAR(area->Find(L"RRArea", 1040, 0)->real, 20.0, 1e-9);
        const Saved* hatch = ByHandle(saved, handle->text);
        ASSERT_NE(hatch, nullptr);
        EXPECT_EQ(hatch->kind, L"AcDbHatch");
        EXPECT_EQ(hatch->layer, c.layer);
        EXPECT_EQ(hatch->colour, c.colour);
        EXPECT_EQ(area->colour, c.colour);
        EXPECT_EQ(hatch->pattern, c.pattern);
        EXPECT_NEAR(hatch->patternScale, c.scale, 1e-9);
        EXPECT_NEAR(hatch->patternAngle, c.angle, 1e-9);
    }
}

TEST_F(AreaDefTest, TheDialogRemembersItsLineAndBoxes) {
    const std::wstring types = std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_TYPES);
    Script(L"choose " + types + L" 1\ncheck " + std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_FILL) +
           L"\ncheck " + std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_DELETE_SOURCES) + L"\ncancel");
    {
        refitwork::CRRDefineAreaDlg dialog(nullptr, refitwork::ModuleResources());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.InitialSelection(), 0) << "nothing remembered yet";
        EXPECT_EQ(dialog.Types(), (std::vector<CString>{L"路面", L"人行道"}));
    }
    Script(L"ok");
    refitwork::CRRDefineAreaDlg dialog(nullptr, refitwork::ModuleResources());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.InitialSelection(), 1);
    EXPECT_EQ(dialog.TypeName(), L"人行道");
    EXPECT_TRUE(dialog.Fill());
    EXPECT_TRUE(dialog.DeleteSources());
    DWORD line = 9;
    EXPECT_TRUE(dialog.GetDialogData(L"nCurSel", line));
    EXPECT_EQ(line, 1u);
}

TEST_F(AreaDefTest, WithoutACatalogueTheDialogShowsTheBrokenInstallMessage) {
    std::filesystem::remove(Native(rebuildtest::kUserXml));
    m_checkMessageBoxes = false;
    Script(L"ok\ncancel");
    refitwork::CRRDefineAreaDlg dialog(nullptr, refitwork::ModuleResources());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.Types().empty());
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 系统文件被破坏,请重新安装软件!"));
}

} // namespace
