// The junction attribute dialog on a cross of four roads at survey
// coordinates, answered by the UI driver: analysed when it has no
// attributes, the grid's edits and their checks, the tree's names and
// commands, the control point button, OK and Cancel.
#include "junctionwork/dialogs/attributedlg.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"

#include "junctiontest.h"

#include "roadcore/frame/propitems.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace attributedlgtest {

namespace step = suitetest::step;
namespace {

using junctiontest::kX0;
using junctiontest::kY0;
using Dlg = junctionwork::CCrosswayAttributeDlg;

// Takes coordinates relative to the junction's centre, so the tests can speak of (50, 0) while the
// drawing lies at survey coordinates.
AcGePoint3d At(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

// Draws the junction anew for each test and hands the dialog to a driver. A test passes its
// actions to Run; they are called on the open dialog inside the evaluated command, and what was
// saved is then checked on the boundary itself.
class AttributeDlgTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        // The layers come first, since setLayer fails on a name the drawing does not have and Add
        // expects it to succeed.
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKKZD", L"RROAD"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        // A cross: four mouths 20 wide at 50 from the centre.
        auto* pline = new AcDbPolyline();
        // Counter-clockwise from the east mouth: two points for each mouth, then two for the
        // corner that follows, such as (25, 15) and (15, 25).
        const double ring[16][2] = {{50, -10},  {50, 10},   {25, 15},   {15, 25},  {10, 50},   {-10, 50},
                                    {-15, 25},  {-25, 15},  {-50, 10},  {-50, -10}, {-25, -15}, {-15, -25},
                                    {-10, -50}, {10, -50},  {15, -25},  {25, -15}};
        for (unsigned i = 0; i < 16; ++i) pline->addVertexAt(i, AcGePoint2d(kX0 + ring[i][0], kY0 + ring[i][1]));
        pline->setClosed(true);
        m_boundary = Add(pline, L"PP-DL-JCKBJ");
        // The two ridge lines cross at the centre and end in the middle of the mouths. The
        // analysis gets its four roads from them, one for each half line.
        Add(new AcDbLine(At(-50, 0), At(50, 0)), L"RROAD");
        Add(new AcDbLine(At(0, -50), At(0, 50)), L"RROAD");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so the pointer to it is withdrawn before the
        // fixture goes.
        ui::SetDriver(nullptr);
        JunctionTest::TearDown();
    }
    // The entity stays open after the append, so the layer can still be set. After close() the
    // pointer must not be used; callers keep the id.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    // Reads the record from the drawing, not from the dialog, so it tells whether anything was
    // really saved. False means there is no record to read.
    bool Stored(junctionwork::CCrosswayAttribute& attribute) const {
        AcDbObjectPointer<AcDbEntity> entity(m_boundary, AcDb::kForRead);
        return attribute.ReadXdata(entity.object());
    }
    // The assertion ends only this helper; a test that calls it runs on after a failure.
    void Store(const junctionwork::CCrosswayAttribute& attribute) const {
        AcDbObjectPointer<AcDbEntity> entity(m_boundary, AcDb::kForWrite);
        ASSERT_TRUE(attribute.WriteXdata(entity.object()));
    }
    // Runs dljck_setattribute with the actions on the open dialog.
    std::wstring Run(std::function<void(Dlg&)> actions) {
        // Set before the evaluation, because the dialog opens and closes within it. The actions
        // have to end the dialog themselves, by EndDialog or by an accepted OK.
        m_driver.onOpen = std::move(actions);
        return Eval(L"(dljck_setattribute)");
    }
    // A missing item is recorded as a failure but still returned as null, so a caller that uses
    // the result directly relies on the item being there.
    static CXTPPropertyGridItem* Item(Dlg& dialog, UINT id) {
        CXTPPropertyGridItem* item = dialog.Grid().FindItem(id);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    // True from the item means that it took the text, not that the dialog accepted the value: the
    // refused power of 0.5 below passes here as well.
    static void Edit(Dlg& dialog, UINT id, const wchar_t* text) {
        if (CXTPPropertyGridItem* item = Item(dialog, id)) EXPECT_TRUE(item->Edit(text)) << id;
    }
    // The root's text comes first, then its children in order, so index 2 is road 2, which the
    // attribute holds as Road(1). An empty tree gives an empty list.
    static std::vector<std::wstring> TreeTexts(Dlg& dialog) {
        std::vector<std::wstring> texts;
        const HTREEITEM root = dialog.Tree().GetRootItem();
        if (root == nullptr) return texts;
        texts.push_back(dialog.Tree().GetItemText(root).GetString());
        for (HTREEITEM item = dialog.Tree().GetChildItem(root); item != nullptr;
             item = dialog.Tree().GetNextSiblingItem(item))
            texts.push_back(dialog.Tree().GetItemText(item).GetString());
        return texts;
    }
    // The index counts from 0, as in CCrosswayAttribute::Road. Selecting the node brings that
    // road's items into the grid.
    static void SelectRoad(Dlg& dialog, int index) {
        HTREEITEM item = dialog.Tree().GetChildItem(dialog.Tree().GetRootItem());
        for (int i = 0; i < index && item != nullptr; ++i) item = dialog.Tree().GetNextSiblingItem(item);
        ASSERT_NE(item, nullptr);
        dialog.Tree().SelectItem(item);
    }
    // Looks for the text anywhere in a line of the whole transcript, so it does not tell when or
    // how often it was shown.
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }

    suitetest::OnOpenDriver<Dlg> m_driver;
    AcDbObjectId m_boundary;
};

TEST_F(AttributeDlgTest, AJunctionWithoutAttributesOpensAnalysedAndCancelStoresNothing) {
    const std::wstring result = Run([](Dlg& dialog) {
        EXPECT_EQ(dialog.Attribute().RoadCount(), 4);
        EXPECT_EQ(TreeTexts(dialog),
                  (std::vector<std::wstring>{L"未命名交叉口", L"道路1", L"道路2", L"道路3", L"道路4"}));
        // No advanced mode: no "高级".
        EXPECT_EQ(dialog.Grid().FindItem(Dlg::kInterpolation), nullptr);
        // Leaves without going through OK, which is why the command gives nil and the boundary
        // stays without a record.
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, L"nil");
    junctionwork::CCrosswayAttribute stored;
    EXPECT_FALSE(Stored(stored));
}

TEST_F(AttributeDlgTest, JunctionItemsAndTheirChecks) {
    Script(L"OK\nOK\n"); // the two refusals' message boxes
    Run([](Dlg& dialog) {
        junctionwork::CCrosswayAttribute& a = dialog.Attribute();
        ASSERT_EQ(a.m_nPavement, 1);
        ASSERT_EQ(a.m_nCrownType, 7);
        // Rigid and back: the crown type comes back; read-only while rigid.
        Edit(dialog, Dlg::kPavement, L"刚性路面");
        // Rigid pavement forces crown type 0; the 7 from before has to be remembered for the way
        // back.
        EXPECT_EQ(a.m_nCrownType, 0);
        EXPECT_TRUE(Item(dialog, Dlg::kCrownType)->GetReadOnly());
        Edit(dialog, Dlg::kPavement, L"柔性路面");
        EXPECT_EQ(a.m_nCrownType, 7);
        EXPECT_FALSE(Item(dialog, Dlg::kCrownType)->GetReadOnly());
        // A variable parabola shows its power, the arc with a line its ratio.
        EXPECT_NE(dialog.Grid().FindItem(Dlg::kParabolaPower), nullptr);
        EXPECT_EQ(dialog.Grid().FindItem(Dlg::kCircleRatio), nullptr);
        Edit(dialog, Dlg::kParabolaPower, L"0.5");
        // 0.5 is not above 1, so it is refused and the earlier 1.4 stands.
        EXPECT_DOUBLE_EQ(a.m_dParabolaPower, 1.4);
        Edit(dialog, Dlg::kCrownType, L"圆弧 + 直线");
        EXPECT_EQ(a.m_nCrownType, 3);
        EXPECT_EQ(dialog.Grid().FindItem(Dlg::kParabolaPower), nullptr);
        Edit(dialog, Dlg::kCircleRatio, L"1.5");
        // 1.5 lies outside 0 to 1, so the ratio keeps its third; the 0.25 that follows is taken.
        EXPECT_NEAR(a.m_dCircleRatio, 1.0 / 3.0, 1e-12);
        Edit(dialog, Dlg::kCircleRatio, L"0.25");
        EXPECT_DOUBLE_EQ(a.m_dCircleRatio, 0.25);
        // Scaled and converted values.
        Edit(dialog, Dlg::kMaxCrossSlope, L"-2");
        // The entry is a percentage and its sign is dropped: -2 becomes 0.02. A road's cross slope
        // keeps the sign.
        EXPECT_DOUBLE_EQ(a.m_dMaxCrossSlope, 0.02);
        Edit(dialog, Dlg::kCalcLineSpacing, L"2.5");
        EXPECT_DOUBLE_EQ(a.m_dCalcLineSpacing, 2.5);
        // One entry sets both the spacing and the step.
        EXPECT_DOUBLE_EQ(a.m_dCalcLineStep, 2.5);
        Edit(dialog, Dlg::kContourMethod, L"根据控制点生成");
        EXPECT_EQ(a.m_nFitSurface, 1);
        EXPECT_FALSE(Item(dialog, Dlg::kFitSurface)->GetReadOnly());
        // The angle can be typed only once the angle control is set to user input; it is entered
        // in degrees and held in radians, 90 giving half of pi.
        EXPECT_TRUE(Item(dialog, Dlg::kTextAngle)->GetReadOnly());
        Edit(dialog, Dlg::kAngleControl, L"用户输入");
        Edit(dialog, Dlg::kTextAngle, L"90");
        EXPECT_NEAR(a.m_dTextAngle, 3.141592653589793 / 2, 1e-12);
        Edit(dialog, Dlg::kJunctionName, L"东门口");
        EXPECT_EQ(TreeTexts(dialog).front(), L"东门口");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(Shown(L"抛物线方次必须大于1。"));
    EXPECT_TRUE(Shown(L"圆曲线长度比值必须介于0和1之间。"));
}

TEST_F(AttributeDlgTest, RoadItemsAndTheTree) {
    Run([](Dlg& dialog) {
        junctionwork::CCrosswayAttribute& a = dialog.Attribute();
        // A centre height other than 0 shows that the grade is added to it: 10 + 0.02 * 50 = 11.
        a.m_ptCentre.z = 10;
        SelectRoad(dialog, 0);
        ASSERT_NE(dialog.Grid().FindItem(Dlg::kGrade), nullptr);
        // A grade of 2 %: the entry 50 from the centre rises by 1.
        Edit(dialog, Dlg::kGrade, L"2");
        const junctionwork::CCrosswayRoad& first = *a.Road(0);
        EXPECT_NEAR(first.m_ptEntry.z,
                    10 + 0.02 * std::hypot(first.m_ptEntry.x - a.m_ptCentre.x, first.m_ptEntry.y - a.m_ptCentre.y),
                    1e-9);
        EXPECT_NEAR(first.m_ptEntry.z, 11, 1e-9);
        // A name of blanks shows the plain number.
        SelectRoad(dialog, 1);
        Edit(dialog, Dlg::kRoadName, L"   ");
        Edit(dialog, Dlg::kCrossSlope, L"-2");
        // Here the sign counts: -2 % is held as -0.02.
        EXPECT_DOUBLE_EQ(a.Road(1)->m_dCrossSlope, -0.02);
        SelectRoad(dialog, 2);
        Edit(dialog, Dlg::kRoadName, L"  解放路 ");
        EXPECT_EQ(TreeTexts(dialog)[2], L"道路2");
        // The blanks around the name are trimmed before it is joined to the road's number.
        EXPECT_EQ(TreeTexts(dialog)[3], L"道路3:解放路");
        // A new road, then the selected one removed, then all.
        dialog.OnAddRoad();
        EXPECT_EQ(TreeTexts(dialog).back(), L"道路5");
        EXPECT_EQ(a.RoadCount(), 5);
        dialog.OnRemoveRoad();
        EXPECT_EQ(a.RoadCount(), 4);
        dialog.OnRemoveAllRoads();
        // Only the root is left; the analysis that follows finds the four roads again from the
        // drawing.
        EXPECT_EQ(TreeTexts(dialog).size(), 1u);
        dialog.OnAnalyse();
        EXPECT_EQ(a.RoadCount(), 4);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(AttributeDlgTest, OkStoresTheAttributesAndTheDrawingSettings) {
    junctionwork::CCrosswayAttribute given;
    {
        // Analysed once and stored with a crown of 5.
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        // The check works on given through the pointer, so the analysed roads end up in the
        // attributes stored below.
        junctionwork::CCrosswayCheck check(&given, m_boundary, set.GetIds(junctionwork::kRidgeLine));
        ASSERT_TRUE(check.AnalyseRoads());
    }
    // Differs from the 7 a new junction starts with, so the grid's text proves that the stored
    // record was read and not a fresh analysis.
    given.m_nCrownType = 5;
    Store(given);
    const std::wstring result = Run([](Dlg& dialog) {
        EXPECT_EQ(std::wstring(Item(dialog, Dlg::kCrownType)->GetValue()), L"三次抛物线 + 直线");
        Edit(dialog, Dlg::kDigitsBeforePoint, L"2");
        Edit(dialog, Dlg::kTextHeight, L"1.2");
        Edit(dialog, Dlg::kTextDistance, L"0.5");
        Edit(dialog, Dlg::kAngleControl, L"用户输入");
        Edit(dialog, Dlg::kTextAngle, L"30");
        Edit(dialog, Dlg::kBoardLength, L"5");
        // Goes through the dialog's own OK, which does the saving; EndDialog would skip it. The
        // centre lies on the ridge crossing, so no question comes up.
        ui::ApplyStep(dialog, L"ok");
    });
    EXPECT_EQ(result, L"T");
    junctionwork::CCrosswayAttribute stored;
    ASSERT_TRUE(Stored(stored));
    EXPECT_EQ(stored.m_nCrownType, 5);
    EXPECT_DOUBLE_EQ(stored.m_dBoardLength, 5);
    EXPECT_EQ(stored.RoadCount(), 4);
    // These settings belong to the drawing and are read back by their own functions, not from the
    // boundary's record. The 30 degrees typed come back as pi / 6.
    int digits = 0, control = 0;
    double height = 0, distance = 0, angle = 0;
    ASSERT_TRUE(junctionwork::IsDimDotBeforeKeep(digits));
    ASSERT_TRUE(junctionwork::GetCrossWayTxtH(height));
    ASSERT_TRUE(junctionwork::GetCornerPtDist(distance));
    ASSERT_TRUE(junctionwork::GetCornerPtAngCtrl(control));
    ASSERT_TRUE(junctionwork::GetCornerPtAng(angle));
    EXPECT_EQ(digits, 2);
    EXPECT_DOUBLE_EQ(height, 1.2);
    EXPECT_DOUBLE_EQ(distance, 0.5);
    EXPECT_EQ(control, 1);
    EXPECT_NEAR(angle, 3.141592653589793 / 6, 1e-12);
}

TEST_F(AttributeDlgTest, AdvancedModeShowsItsCategory) {
    // Must precede Run, so that the setting is in place when the dialog opens.
    SetModuleValue(L"Advanced", L"True");
    Run([](Dlg& dialog) {
        EXPECT_NE(dialog.Grid().FindItem(Dlg::kInterpolation), nullptr);
        EXPECT_NE(dialog.Grid().FindItem(Dlg::kMinGridSpacing), nullptr);
        EXPECT_NE(dialog.Grid().FindItem(Dlg::kContourType), nullptr);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(AttributeDlgTest, TheControlPointButtonPlacesBlocksAtTheKeyPoints) {
    // Answers the message box that reports the blocks as made.
    Script(L"OK\n");
    AcGePoint3dArray keys;
    Run([&](Dlg& dialog) {
        const junctionwork::CCrosswayAttribute& a = dialog.Attribute();
        junctionwork::CCrosswayCheck check(&a, m_boundary, AcDbObjectIdArray());
        // Collected from the open dialog's attributes before the click, so both sides of the later
        // comparison start from the same data.
        check.CollectKeyPoints(keys);
        ui::ApplyStep(dialog, step::Click(junctionwork::CCrosswayAttributeDlg::IDC_GENERATE_CONTROLS));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(Shown(L"生成完毕！"));
    // The centre and, for each of the four roads, at least its entry,
    // turning and kerb tangent points.
    EXPECT_GE(keys.length(), 1 + 4 * 5);
    const std::vector<AcDbObjectId> blocks = suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-DL-JCKKZD");
    // One block for each key point, with none left out or doubled.
    EXPECT_EQ(blocks.size(), static_cast<size_t>(keys.length()));
    bool atCentre = false;
    for (AcDbObjectId id : blocks) {
        AcDbObjectPointer<AcDbBlockReference> block(id, AcDb::kForRead);
        // Compared in plan only, with a tolerance for rounding at survey coordinates.
        atCentre = atCentre || std::hypot(block->position().x - kX0, block->position().y - kY0) < 1e-6;
    }
    EXPECT_TRUE(atCentre);
}

// Sends the notification a tree gives its parent on a right click. SendMessage returns only after
// the handler has run, menu choice included, so the result can be checked at once.
void RightClickTree(Dlg& dialog) {
    NMHDR click{};
    click.hwndFrom = dialog.Tree().GetSafeHwnd();
    click.idFrom = Dlg::IDC_TREE;
    click.code = NM_RCLICK;
    dialog.SendMessage(WM_NOTIFY, Dlg::IDC_TREE, reinterpret_cast<LPARAM>(&click));
}

TEST_F(AttributeDlgTest, TheTreesMenus) {
    // The root's menu adds a road; the road's removes it.
    for (const wchar_t* choice : {L"menu 32768", L"menu 32770"}) platform::Interaction::Instance().Push(choice);
    Run([](Dlg& dialog) {
        RightClickTree(dialog);
        EXPECT_EQ(dialog.Attribute().RoadCount(), 5);
        EXPECT_EQ(TreeTexts(dialog).back(), L"道路5");
        RightClickTree(dialog); // on the new road, selected
        EXPECT_EQ(dialog.Attribute().RoadCount(), 4);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(AttributeDlgTest, OkAsksAboutACentreOffTheRidgesAndNoStaysOpen) {
    // Answers No to the question whether to ignore the centre being invalid.
    Script(L"N\n");
    const std::wstring result = Run([](Dlg& dialog) {
        Edit(dialog, Dlg::kCentrePoint, L"500005,3000005");
        junctionwork::CCrosswayAttribute& a = dialog.Attribute();
        // Sets the point directly as well, 5 away from each ridge line, and keeps its height.
        a.m_ptCentre = At(5, 5, a.m_ptCentre.z);
        ui::ApplyStep(dialog, L"ok");
        // The window still exists after No, so the test has to end the dialog itself.
        EXPECT_FALSE(dialog.GetSafeHwnd() == nullptr);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, L"nil");
    EXPECT_TRUE(Shown(L"中心控制点无效!!!中心控制点必须为各条道路路脊线交点!要忽略吗?"));
    junctionwork::CCrosswayAttribute stored;
    EXPECT_FALSE(Stored(stored));
}

TEST_F(AttributeDlgTest, NoRidgeLinesNoDialog) {
    // Takes away the ridge lines drawn in SetUp and leaves the boundary, so the command has a
    // junction but no roads to find.
    for (AcDbObjectId id : suitetest::EntitiesOf<AcDbLine>(Db(), L"RROAD")) {
        AcDbObjectPointer<AcDbEntity> line(id, AcDb::kForWrite);
        line->erase();
    }
    Script(L"OK\n");
    bool opened = false;
    EXPECT_EQ(Run([&](Dlg& dialog) {
                  opened = true;
                  dialog.EndDialog(IDCANCEL);
              }),
              L"nil");
    // The flag is set only by the callback, so false shows that the command gave up before opening
    // the dialog.
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Shown(L"请先定义路脊线!!!"));
}

} // namespace
} // namespace attributedlgtest
