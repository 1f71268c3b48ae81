// The junction earthwork dialog: its opening on the main road's junctions,
// the names and ranges edited in place, "计算" with its result file, the
// results menu's spreadsheet and drawn table, "绘示坡线" closing the dialog
// and drawing the road's slope lines, and the layers of its LISP entry.
#include "junctiontest.h"

#include "planworks/junctions/crossdlg.h"

#include "roadstore/excelbase.h"
#include "roadstore/zddata.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "drafting/cadvar.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using junctiontest::FileBytes;
using junctiontest::JunctionTest;
using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using CrossDlg = planworks::CRoadCrosswayDefDlg;

// The dialog as the user leaves it: its road, grades and list rows.
class SeenCrossDlg : public CrossDlg {
public:
    // Filled in OnCancel, while the controls still exist, so that a test can read them after
    // DoModal returns. cells is indexed by row, then by column, and stays empty if the dialog
    // closes another way.
    std::wstring code, road;
    double fill = 0, dig = 0;
    std::vector<std::vector<std::wstring>> cells;
    int clickColumn = -1; // a cell of row 0 clicked once the dialog is open
    bool editorOpened = false;

protected:
    // The click is sent and not posted, so it has been handled by the time editorOpened is read.
    // The offsets 5 and 3 put it inside the cell; a column of -1 sends no click.
    BOOL OnInitDialog() override {
        CrossDlg::OnInitDialog();
        CRect cell;
        if (clickColumn >= 0 && m_list.GetSubItemRect(0, clickColumn, LVIR_BOUNDS, cell))
            m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 3));
        editorOpened = m_list.GetEditWnd() != nullptr;
        return TRUE;
    }
    void OnCancel() override {
        UpdateData(TRUE);
        code = m_strStakeCode.GetString();
        road = m_strRoadName.GetString();
        fill = m_dFillGrade;
        dig = m_dDigGrade;
        cells.clear();
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            std::vector<std::wstring> texts;
            for (int c = 0; c < kColumnCount; ++c)
                texts.emplace_back(m_list.GetItemText(row, c).GetString());
            cells.push_back(texts);
        }
        CrossDlg::OnCancel();
    }
};

class CrossDlgTest : public JunctionTest {
protected:
    // The roads go in as code and name, here K and 主线. X runs from (500, -100) to (500, 100) with
    // stakes 0 to 200, so its crossing with K at y = 0 has stake 100 on X, while the same junction
    // has stake 500 on K.
    void SetUp() override {
        JunctionTest::SetUp();
        CStringArray roads;
        roads.Add(L"K");
        roads.Add(L"主线");
        WriteRoads(roads);
        // The crossing road's centre line, found by the drawing source.
        StakedAxis(P(500, -100), P(500, 100), 0, 200, L"X");
    }
    void Erase(const std::vector<AcDbObjectId>& ids) {
        for (AcDbObjectId id : ids) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            ASSERT_EQ(entity.openStatus(), Acad::eOk);
            entity->erase();
        }
    }
    // The left side at 500 saved with design 10 over ground 8.
    void SavedFillSide() {
        // With ground 8 and design 10 at all control points, the boundary vertices interpolate to
        // a fill of 2 and no cut. The points are changed by reference before the save, because the
        // dialog under test gets the side only through the drawing.
        FlatTerrain(8);
        auto junction = LeftJunction();
        for (planworks::CrossCtrlPoint& point : junction->Extent(0)->ControlPoints()) {
            point.m_dNatural = 8;
            point.m_dDesign = 10;
        }
        ASSERT_TRUE(junction->SaveToDrawing());
    }
};

TEST_F(CrossDlgTest, OpensOnTheMainRoadsJunctionsWithTheirStateAndDefaultGrades) {
    SavedFillSide();
    SeenCrossDlg dialog;
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.code, L"K");
    EXPECT_EQ(dialog.road, L"主线");
    EXPECT_EQ(dialog.fill, 2.0);
    EXPECT_EQ(dialog.dig, 2.0);
    ASSERT_EQ(dialog.cells.size(), 1u);
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColName], L"交叉口1");
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColFront], L"50");
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColBack], L"50");
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColState], L"左侧定义");
}

// The pick lies on X's centre line, well away from the crossing, so X is the road found. The list
// is then built on X's stakes: from y = -100 to y = 0 gives 100.
TEST_F(CrossDlgTest, APickedRoadBecomesTheDialogsRoad) {
    SeenCrossDlg dialog;
    Script(step::Lines({step::Click(CrossDlg::IDC_PICK_ROAD), At(500, 90), L"cancel"}));
    dialog.DoModal();
    EXPECT_EQ(dialog.code, L"X");
    ASSERT_EQ(dialog.cells.size(), 1u);
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColStake], L"100") << "the crossing with K on X's stakes";
}

// With the zddata source checked and no file set, the list holds no junction. In the script, ok
// answers the message box and cancel closes the dialog, which must still be open.
TEST_F(CrossDlgTest, ASideCommandWithoutAJunctionAsksForOne) {
    SeenCrossDlg dialog;
    Script(step::Lines({step::Check(CrossDlg::IDC_SOURCE_ZDDATA), step::Click(CrossDlg::IDC_DEFINE_BY_LINES), L"ok",
                        L"cancel"}));
    dialog.DoModal();
    EXPECT_NE(plantest::LastMessageBox().find(L"请选择交叉口        "), std::wstring::npos);
    EXPECT_EQ(dialog.code, L"K");
}

// The first pick takes the boundary line; then come two groups, each a crossed edge and its kerb
// arc, matching the two edge lists of DefineSideByLine. The groups mirror each other about x =
// 500: 487.071 and 512.929 are both 12.929 away.
TEST_F(CrossDlgTest, DefineByLinesBuildsTheSideFromTheCrossedEdgesAndSelectedLists) {
    SeenCrossDlg dialog;
    Script(step::Lines({step::Click(CrossDlg::IDC_DEFINE_BY_LINES), At(485, 40), At(490, 60), At(487.071, 10.429), L"",
                        At(510, 60), At(512.929, 10.429), L"", L"cancel"}));
    dialog.DoModal();
    ASSERT_EQ(dialog.cells.size(), 1u);
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColState], L"左侧定义");
    EXPECT_EQ(planworks::JunctionBoundaries(L"K", 500).size(), 1u);
}

// The added edge meets the boundary line at (500, 40), between the edges at x = 490 and x = 510,
// so three are crossed. The refusal must come before anything is saved.
TEST_F(CrossDlgTest, DefineByLinesRefusesALineCrossingThreeRoadEdges) {
    Line(P(500, 30), P(500, 50), L"XRoad");
    SeenCrossDlg dialog;
    Script(step::Lines({step::Click(CrossDlg::IDC_DEFINE_BY_LINES), At(485, 40), L"ok", L"cancel"}));
    dialog.DoModal();
    EXPECT_NE(plantest::LastMessageBox().find(L"边界线搜索错误，路边界数量不等于2"), std::wstring::npos);
    EXPECT_TRUE(planworks::JunctionBoundaries(L"K", 500).empty());
}

// The drawing's polylines off the junction layers: the lines drawn by hand.
std::vector<AcDbObjectId> DrawnLines(AcDbDatabase* db) {
    // Saved sides are polylines too, so their layer is left out. The tests count from zero, so the
    // fixture must not draw polylines of its own on other layers.
    std::vector<AcDbObjectId> drawn;
    for (AcDbObjectId id : suitetest::Entities(db, suitetest::EntityFilter().Kind(AcDbPolyline::desc()))) {
        AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
        if (line.openStatus() == Acad::eOk && CString(line->layer()) != planworks::kJunctionBoundaryLayer)
            drawn.push_back(id);
    }
    return drawn;
}

TEST_F(CrossDlgTest, DrawByHandBuildsTheSideTheFixturesBoundaryLineBuilds) {
    const AcGePoint3dArray expected = LeftJunction()->Extent(0)->GetBoundaryPoints();
    // The button and the words typed into the name cell start the same.
    const std::wstring starts[] = {step::Click(CrossDlg::IDC_DRAW_BY_HAND),
                                   step::Lines({step::Type(1001, L"手工绘制"), L"key enter"})};
    for (size_t k = 0; k < std::size(starts); ++k) {
        // Removes the side of the round before, so the single boundary expected below comes from
        // this round. The hand-drawn line stays, hence one line after the first round and two
        // after the second.
        Erase(planworks::JunctionBoundaries(L"K", 500));
        SeenCrossDlg dialog;
        // In the second round the click opens the editor of the name cell, which the typed words
        // need; the first round presses the button and needs no editor.
        dialog.clickColumn = k == 0 ? -1 : CrossDlg::kColName;
        Script(step::Lines({starts[k], At(485, 40), At(515, 40), L"cancel"}));
        dialog.DoModal();
        ASSERT_EQ(dialog.cells.size(), 1u) << k;
        EXPECT_EQ(dialog.cells[0][CrossDlg::kColState], L"左侧定义") << k;
        const std::vector<AcDbObjectId> saved = planworks::JunctionBoundaries(L"K", 500);
        ASSERT_EQ(saved.size(), 1u) << k;
        const planworks::CRoadCrossExtentImp side(saved[0]);
        // Area and perimeter are compared rather than vertices, because the side read back carries
        // the closing repeat of its first vertex, which adds neither area nor length.
        EXPECT_NEAR(PolygonArea(side.GetBoundaryPoints()), PolygonArea(expected), 1e-6) << k;
        EXPECT_NEAR(Perimeter(side.GetBoundaryPoints()), Perimeter(expected), 1e-6) << k;
        EXPECT_EQ(DrawnLines(Db()).size(), k + 1) << "the drawn line stays";
    }
    EXPECT_NE(Printed().find(L"请绘制边界线:"), std::wstring::npos);
}

TEST_F(CrossDlgTest, DrawByHandWithoutTwoPointsDrawsNothing) {
    // Three ways of ending the input, each tried before the first point and again after one point.
    // No round leaves anything in the drawing, so all six can share one fixture.
    const std::vector<std::wstring> rows[] = {
        {L"E"}, {L"<esc>"}, {L""}, {At(485, 40), L"E"}, {At(485, 40), L"<esc>"}, {At(485, 40), L""}};
    for (const auto& answers : rows) {
        std::wstring script = step::Click(CrossDlg::IDC_DRAW_BY_HAND);
        for (const std::wstring& answer : answers)
            script += L"\n" + answer;
        SeenCrossDlg dialog;
        Script(script + L"\ncancel");
        dialog.DoModal();
        EXPECT_TRUE(DrawnLines(Db()).empty()) << answers.back();
        EXPECT_TRUE(planworks::JunctionBoundaries(L"K", 500).empty()) << answers.back();
        // The rows are filled only in OnCancel, so a row here proves that the dialog was open
        // again to take the script's cancel.
        EXPECT_EQ(dialog.cells.size(), 1u) << "the dialog came back";
    }
}

TEST_F(CrossDlgTest, DrawByHandRefusesALineCrossingThreeRoadEdgesButKeepsIt) {
    Line(P(500, 30), P(500, 50), L"XRoad");
    SeenCrossDlg dialog;
    Script(step::Lines({step::Click(CrossDlg::IDC_DRAW_BY_HAND), At(485, 40), At(515, 40), L"ok", L"cancel"}));
    dialog.DoModal();
    EXPECT_NE(plantest::LastMessageBox().find(L"边界线搜索错误，路边界数量不等于2"), std::wstring::npos);
    EXPECT_TRUE(planworks::JunctionBoundaries(L"K", 500).empty());
    EXPECT_EQ(DrawnLines(Db()).size(), 1u);
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColState], L"尚未定义");
}

TEST_F(CrossDlgTest, DrawByHandBuildsNoSideWhenAnEdgeHasNoKerbArcAtItsRoadEnd) {
    // Without its arc the right edge meets no other curve, the case in which TraceEdgeChain
    // returns false. The script holds no ok, since no message box is expected here.
    Erase({m_rightArc});
    SeenCrossDlg dialog;
    Script(step::Lines({step::Click(CrossDlg::IDC_DRAW_BY_HAND), At(485, 40), At(515, 40), L"cancel"}));
    dialog.DoModal();
    EXPECT_TRUE(planworks::JunctionBoundaries(L"K", 500).empty());
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColState], L"尚未定义");
}

TEST_F(CrossDlgTest, DrawByHandAtAJunctionOffTheRoadSaysTheCentreLineDidNotOpen) {
    // The centre stake 1500 lies beyond the road's end at 1000, so no centre-line piece holds it.
    // The list still shows the junction, as its stake comes from the file; the failure comes when
    // the side is built.
    ZDM::CXMLReadDZGZ file;
    file.m_stakeCode = L"K";
    file.m_startStake = 0;
    file.m_endStake = 1000;
    ZDM::JckData beyond;
    beyond.m_centerStake = 1500;
    file.m_junctions.Add(beyond);
    ASSERT_TRUE(file.WriteFile(L"T:\\Prj\\K.zddata", nullptr));
    SeenCrossDlg dialog;
    // The path handed over by a first side command left at its first point.
    Script(step::Lines({step::Set(CrossDlg::IDC_ZDDATA, L"T:\\Prj\\K.zddata"), step::Click(CrossDlg::IDC_DRAW_BY_HAND),
                        L"E", step::Check(CrossDlg::IDC_SOURCE_ZDDATA), step::Click(CrossDlg::IDC_DRAW_BY_HAND),
                        At(485, 40), At(515, 40), L"ok", L"cancel"}));
    dialog.DoModal();
    ASSERT_EQ(dialog.cells.size(), 1u);
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColStake], L"1500");
    EXPECT_NE(plantest::LastMessageBox().find(L"打开中心线失败"), std::wstring::npos);
    EXPECT_EQ(DrawnLines(Db()).size(), 1u) << "the drawn line stays";
}

TEST_F(CrossDlgTest, CalculateFillsTheVolumesAndWritesTheEditedNameToTheResultFile) {
    SavedFillSide();
    SeenCrossDlg dialog;
    dialog.clickColumn = CrossDlg::kColName;
    // The name is typed without an Enter, so the click on the calculate button has to close the
    // editor and take over the text.
    Script(step::Lines({step::Type(1001, L"北口"), step::Click(CrossDlg::IDC_CALCULATE), L"cancel"}));
    dialog.DoModal();
    ASSERT_EQ(dialog.cells.size(), 1u);
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColName], L"北口");
    EXPECT_EQ(dialog.cells[0][CrossDlg::kColCut], L"0.000");
    const double fill = std::wcstod(dialog.cells[0][CrossDlg::kColFill].c_str(), nullptr);
    EXPECT_GT(fill, 0);
    CString line;
    line.Format(L"北口 500 0.000\r\n");
    // Compared as bytes, so the code page of the name and the closing CR LF are part of the check.
    EXPECT_EQ(FileBytes(L"T:\\Prj\\K.ewj"), platform::FromWide(line.GetString()));
}

TEST_F(CrossDlgTest, OnlyTheNameAndTheRangesOpenAnEditorAndRangesTakeNumbersOnly) {
    // typed and kept are null for columns that open no editor, where only editorOpened is checked.
    // In the back range the letter x is refused and the default 50 stays, while 35.5 in the front
    // range is kept as typed.
    const struct {
        int column;
        bool opens;
        const wchar_t* typed;
        const wchar_t* kept;
    } rows[] = {
        {CrossDlg::kColName, true, L"东口", L"东口"},     {CrossDlg::kColFront, true, L"35.5", L"35.5"},
        {CrossDlg::kColBack, true, L"x", L"50"},          {CrossDlg::kColStake, false, nullptr, nullptr},
        {CrossDlg::kColCut, false, nullptr, nullptr},     {CrossDlg::kColState, false, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SeenCrossDlg dialog;
        dialog.clickColumn = row.column;
        Script(row.typed != nullptr ? step::Lines({step::Type(1001, row.typed), L"key enter", L"cancel"})
                                    : std::wstring(L"cancel"));
        dialog.DoModal();
        EXPECT_EQ(dialog.editorOpened, row.opens) << row.column;
        ASSERT_EQ(dialog.cells.size(), 1u);
        if (row.kept != nullptr) {
            EXPECT_EQ(dialog.cells[0][row.column], row.kept) << row.column;
        }
    }
}

TEST_F(CrossDlgTest, ControlPointsAreAddedInsideTheSideAndTheirDesignElevationChanged) {
    SavedFillSide();
    const auto markers = [this] {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(planworks::kJunctionPointLayer));
    };
    // The side lies between the K axis at y = 0 and the boundary line at y = 40, so (500, -5) is
    // outside it and (500, 20) inside.
    const size_t before = markers().size();
    CrossDlg dialog;
    // A point outside the side is refused; one inside is added.
    Script(step::Lines({step::Click(CrossDlg::IDC_ADD_CONTROL_POINT), At(500, 40), At(500, -5), L"11", L"cancel"}));
    dialog.DoModal();
    EXPECT_EQ(markers().size(), before);
    Script(step::Lines({step::Click(CrossDlg::IDC_ADD_CONTROL_POINT), At(500, 40), At(500, 20), L"11", L"", L"cancel"}));
    dialog.DoModal();
    ASSERT_EQ(markers().size(), before + 1);
    AcDbObjectId added;
    for (AcDbObjectId id : markers()) {
        planworks::CrossCtrlPoint point;
        if (point.LoadFromBlock(id) && point.m_position.distanceTo(P(500, 20)) < 1e-6) added = id;
    }
    ASSERT_FALSE(added.isNull());
    Script(step::Lines({step::Click(CrossDlg::IDC_EDIT_CONTROL_POINT), At(500, 20), L"12.5", L"", L"cancel"}));
    dialog.DoModal();
    // The picked marker is drawn again with the new design elevation.
    int changed = 0;
    // The other design values are 10 and 11, so 12.5 identifies the edited marker. Redrawing
    // erases the old marker, which is why the total does not grow.
    for (AcDbObjectId id : markers()) {
        planworks::CrossCtrlPoint point;
        if (point.LoadFromBlock(id) && std::fabs(point.m_dDesign - 12.5) < 1e-9) ++changed;
    }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(markers().size(), before + 1);
}

TEST_F(CrossDlgTest, CalculateWithoutJunctionsWritesAnEmptyResultFile) {
    SeenCrossDlg dialog;
    Script(step::Lines({step::Check(CrossDlg::IDC_SOURCE_ZDDATA), step::Click(CrossDlg::IDC_CALCULATE), L"cancel"}));
    dialog.DoModal();
    EXPECT_TRUE(dialog.cells.empty());
    // Existence is tested on its own, because empty contents alone would not prove that the file
    // was written.
    EXPECT_TRUE(std::filesystem::exists(suitetest::Native(L"T:\\Prj\\K.ewj")));
    EXPECT_EQ(FileBytes(L"T:\\Prj\\K.ewj"), "");
}

TEST_F(CrossDlgTest, TheExcelCommandWritesTheTableWithItsTitleMergedOverTheHeader) {
    SavedFillSide();
    CrossDlg dialog;
    Script(step::Lines({step::Click(CrossDlg::IDC_CALCULATE), step::Click(CrossDlg::IDC_RESULT_TABLE),
                        L"menu " + std::to_wstring(CrossDlg::ID_EXPORT_EXCEL), L"cancel"}));
    dialog.DoModal();
    const wchar_t* saved = L"T:\\Prj\\土方结果表.xlsx";
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(saved)));
    CExcelBase reader;
    // The checks on the cells use EXPECT, so a wrong cell still lets the test reach ExitExcel.
    ASSERT_TRUE(reader.RunExcel(false));
    reader.OpenWorkbook(saved, false);
    EXPECT_EQ(reader.GetText(1, 1), L"交叉口土方结果表");
    EXPECT_EQ(std::wstring(_bstr_t(reader.m_sheet->Cells->Item(1L, 1L)->GetMergeArea()->GetAddress())),
              L"$A$1:$G$1");
    EXPECT_EQ(reader.GetText(2, 7), L"总量");
    EXPECT_EQ(reader.GetText(3, 1), L"交叉口1");
    EXPECT_GT(reader.GetNum(3, 6), 0);
    // The total is column 5 less column 6, so a side of pure fill gives a negative total: 0 less
    // 40 is -40.
    EXPECT_NEAR(reader.GetNum(3, 7), reader.GetNum(3, 5) - reader.GetNum(3, 6), 1e-9);
    reader.ExitExcel();
}

TEST_F(CrossDlgTest, TheCadCommandDrawsTheTableAtThePickedCorner) {
    CrossDlg dialog;
    // No calculation and no saved side come first, yet the junction must have its row in the
    // table. The texts are checked for presence, not for place.
    Script(step::Lines({step::Click(CrossDlg::IDC_RESULT_TABLE), L"menu " + std::to_wstring(CrossDlg::ID_DRAW_TABLE),
                        At(0, -500), L"cancel"}));
    dialog.DoModal();
    std::set<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.insert(text.textStringConst()); });
    for (const wchar_t* expected : {L"交叉口土方结果表", L"交叉口1", L"总量"})
        EXPECT_TRUE(texts.count(expected)) << expected;
}

TEST_F(CrossDlgTest, SlopeLinesCloseTheDialogAndRedrawOnlyThisRoadsLines) {
    SavedFillSide();
    AddLayer(L"VR-ShiPoXian");
    const AcDbObjectId other = Line(P(0, -300), P(10, -300), L"VR-ShiPoXian");
    // The tag names the road that a slope line belongs to. Both lines lie on the same layer, so
    // only the tag can tell that the line of L must stay and the old one of K must go.
    OxData(other).SetxData(L"路线交叉口", 1000, L"L");
    const AcDbObjectId stale = Line(P(0, -310), P(10, -310), L"VR-ShiPoXian");
    OxData(stale).SetxData(L"路线交叉口", 1000, L"K");
    KV::SetCADVar(L"OSMODE", 35);
    Script(step::Click(CrossDlg::IDC_DRAW_SLOPE_LINES));
    planworks::CrosswayDefineFn();
    const auto lines = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VR-ShiPoXian"));
    // The line of L is among those counted, so more than ten also requires newly drawn lines.
    EXPECT_GT(lines.size(), 10u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), other), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), stale), lines.end());
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 35);
}

class CrossEntryTest : public plantest::PlanBoxTest {
protected:
    // -2 is no colour index, so a layer that is missing cannot pass for one with a colour. The
    // table is closed before es is tested, which covers both ways out.
    int ColourOf(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        if (Db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return -2;
        AcDbLayerTableRecord* layer = nullptr;
        const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForRead);
        table->close();
        if (es != Acad::eOk) return -2;
        const int colour = layer->color().colorIndex();
        layer->close();
        return colour;
    }
    void SetColour(const wchar_t* name, int colour) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(table->getAt(name, layer, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(colour));
        layer->setColor(c);
        layer->close();
    }
};

TEST_F(CrossEntryTest, TheJunctionLayersTakeTheirColoursButTheControlPointsKeepTheirs) {
    AddLayer(L"路线交叉口边界");
    AddLayer(L"路线交叉口控制点");
    // The two colours differ from those the entry sets, so a reset would show: the boundary layer
    // goes from 1 to 4, while the control point layer keeps 6. The earthwork boundary layer is not
    // added here, so the entry has to create it, with colour 2.
    SetColour(L"路线交叉口边界", 1);
    SetColour(L"路线交叉口控制点", 6);
    planworks::CrosswayDefineFn();
    EXPECT_EQ(ColourOf(L"路线交叉口边界"), 4);
    EXPECT_EQ(ColourOf(L"路线交叉口土方边界"), 2);
    EXPECT_EQ(ColourOf(L"路线交叉口控制点"), 6);
}

} // namespace
