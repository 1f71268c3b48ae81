// The classic dialog's own sketch: drawn at the picked base point, with a
// first design when the dialog has none, further design lines cut to its
// range, and a second sketch replacing the first while a sketch of the
// sketch-based design in the same drawing keeps every entity.
#include "classictest.h"

#include "gradeworks/sketch/sketchdocs.h"
#include "gradeworks/sketch/sketchmap.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;

// Draws the classic dialog's sketch at a scripted base point and checks the entities it leaves in
// the drawing together with the dialog's own state, such as its origin, its design points and its
// list. Draw queues the answer and clicks the button; Texts and Polylines then read a layer back,
// filtered by rotation or colour. The cases cover sketches with and without a design file, a
// cancelled pick, further designs, a repeated sketch and a sketch in a separate drawing. Each case
// destroys the dialog before it ends, since the next one opens its own.
constexpr const wchar_t* kPickedBase = L"500000,3000000";

// The helpers return copied texts and vertices, not open entities, so their results stay usable
// after the drawing changes.
class ClassicSketchTest : public SqxDlgTest {
protected:
    // The sketch drawn with the base point answered.
    static void Draw(CSqxDlg& dialog, const wchar_t* base = kPickedBase) {
        // Queued before the click, which asks for the point while it runs. The answer is used up,
        // so each further sketch needs another call.
        platform::Interaction::Instance().Push(base);
        Step(dialog, suitetest::step::Click(CSqxDlg::IDC_DRAW_SKETCH));
    }
    // The texts of a layer with the given rotation.
    std::set<std::wstring> Texts(const wchar_t* layer, double rotation) {
        // A set drops repeated texts: it shows whether a label is present, not how often.
        std::set<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& text) {
                if (std::fabs(text.rotation() - rotation) < AcGeTol().equalVector()) texts.insert(text.textStringConst());
            },
            suitetest::EntityFilter().Layer(layer));
        return texts;
    }
    // The polylines of a layer in one colour, as their vertices.
    std::vector<std::vector<AcGePoint3d>> Polylines(const wchar_t* layer, int colour) {
        std::vector<std::vector<AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                // Lines of different meaning share a layer and differ only in colour: on the
                // design line layer 2 is the dialog's own design and 7 a further one.
                if (line.colorIndex() != colour) return;
                std::vector<AcGePoint3d> points;
                AcGePoint3d at;
                for (unsigned int i = 0; i < line.numVerts(); ++i) {
                    line.getPointAt(i, at);
                    points.push_back(at);
                }
                lines.push_back(points);
            },
            suitetest::EntityFilter().Layer(layer));
        return lines;
    }
};

TEST_F(ClassicSketchTest, TheBaseCircleMarksThePickAndTheBandStartsAtTheNextRegularStake) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    Draw(dialog);
    ASSERT_TRUE(dialog.m_bSketchDrawn);
    const std::vector<AcDbObjectId> circles = suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-基点");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], dialog.m_idBaseCircle);
    suitetest::ForEachEntity<AcDbCircle>(
        Db(),
        [](const AcDbCircle& circle) {
            EXPECT_DOUBLE_EQ(circle.radius(), 0.02);
            EXPECT_EQ(circle.center(), AcGePoint3d(500000, 3000000, 0));
        },
        suitetest::EntityFilter().Layer(L"纵草图-基点"));
    // The origin of the profile is not the picked point itself but lies 10 units right of it and
    // 10 above.
    EXPECT_EQ(dialog.m_ptOrigin, AcGePoint3d(500010, 3000010, 0));
    const std::set<std::wstring> band = Texts(L"纵草图-表头", std::numbers::pi / 2);
    // Regular stakes, every 50 m by the fixture's setting, are written without decimals, and the
    // stakes of the data points with three.
    for (const wchar_t* stake : {L"1050", L"1100", L"1450", L"1000.000", L"1240.000", L"1480.000"})
        EXPECT_TRUE(band.count(stake)) << platform::WideToUtf8(stake);
    // The start appears only as 1000.000, so the regular stakes begin at 1050. 1500 would lie
    // beyond the end at 1480.
    EXPECT_FALSE(band.count(L"1000"));
    EXPECT_FALSE(band.count(L"1500"));
    // Ground 100.5 to 102.5 with the margins: the ruler's ticks are labelled.
    const std::set<std::wstring> ruler = Texts(L"纵草图-表头", 0);
    EXPECT_TRUE(ruler.count(std::to_wstring(dialog.m_nMinElev)));
    EXPECT_TRUE(ruler.count(std::to_wstring(dialog.m_nMaxElev)));
    // One polyline each for the design line, its vertical curve and the ground line.
    EXPECT_EQ(Polylines(L"纵草图-设计线", 2).size(), 1u);
    EXPECT_EQ(Polylines(L"纵草图-竖曲线", 6).size(), 1u);
    EXPECT_EQ(Polylines(L"纵草图-自然线", 1).size(), 1u);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicSketchTest, TheElevationBandAddsThreeRowsOfTexts) {
    const struct {
        const char* label;
        BOOL elevations;
        bool designRow;
    } rows[] = {
        {"stakes only", FALSE, false},
        {"with the elevation band", TRUE, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        UseDesignFile();
        CSqxDlg& dialog = Open();
        dialog.m_bBiaoGao = row.elevations;
        // Copies the member into the check box, so that a later UpdateData(TRUE) reads back the
        // same value instead of undoing it.
        dialog.UpdateData(FALSE);
        Draw(dialog);
        EXPECT_EQ(Texts(L"纵草图-表头", 0).count(L"设计标高") == 1, row.designRow);
        // The first point: design 100, ground 100.5.
        const std::set<std::wstring> band = Texts(L"纵草图-表头", std::numbers::pi / 2);
        // The last value is design minus ground, 100 - 100.5 = -0.500, so a negative number means
        // the design lies below the ground.
        for (const wchar_t* text : {L"100.000", L"100.500", L"-0.500"})
            EXPECT_EQ(band.count(text) == 1, row.designRow) << platform::WideToUtf8(text);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicSketchTest, ACancelledBasePointDrawsNothing) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    // The answer cancels the pick. The database must then hold no entity at all, so nothing may be
    // drawn before the point is known.
    platform::Interaction::Instance().Push(L"<Esc>");
    dialog.DrawSketch();
    EXPECT_FALSE(dialog.m_bSketchDrawn);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicSketchTest, WithoutADesignAFirstOneIsDrawnAndListed) {
    // No design file is registered here. The ground file has three points: the plain call uses
    // only its two ends, the flag also keeps the one at 1240.
    const struct {
        const char* label;
        const wchar_t* call;
        int points;
    } rows[] = {
        {"straight from the first ground point to the last", L"(arx_sqxdsgn)", 2},
        {"following the ground with the flag", L"(arx_sqxdsgn 1)", 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Open(row.call);
        dialog.m_dRRMinPC = 2;
        Draw(dialog);
        const ZDM::CBgsDataArray& points = dialog.m_sjgFile.gradePoints;
        ASSERT_EQ(points.GetSize(), row.points);
        EXPECT_DOUBLE_EQ(points[0].stake, 1000);
        EXPECT_DOUBLE_EQ(points[0].elevation, 100.5);
        EXPECT_DOUBLE_EQ(points[row.points - 1].stake, 1480);
        EXPECT_DOUBLE_EQ(points[row.points - 1].elevation, 102.5);
        // The new points must reach the list as well as the design data.
        EXPECT_EQ(dialog.m_listGcp.GetItemCount(), row.points);
        const auto lines = Polylines(L"纵草图-设计线", 2);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(static_cast<int>(lines[0].size()), row.points);
        // Each design point has its own circle, so the circles, the vertices and the points agree
        // in number.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-设计线").size(),
                  static_cast<std::size_t>(row.points));
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicSketchTest, AFurtherDesignBeyondBothEndsIsCutOnItsOwnGradeLine) {
    UseDesignFile();
    // 900 → 1240 rises 4 m over 340 m, 1240 → 1600 2 m over 360 m; a point
    // inside the range (1240) stays.
    suitetest::WriteText(L"T:\\Prj\\R1-2.bgs", L"900 100\r\n1240 104\r\n1600 106\r\n");
    CSqxDlg& dialog = Open();
    // The dialog's own design is in the list too, yet just one line of colour 7 is expected: the
    // own file is not drawn a second time as a further design.
    dialog.m_arrBgsPaths.Add(L"T:\\Prj\\R1.bgs");
    dialog.m_arrBgsPaths.Add(L"T:\\Prj\\R1-2.bgs");
    Draw(dialog);
    const auto others = Polylines(L"纵草图-设计线", 7);
    ASSERT_EQ(others.size(), 1u);
    const std::vector<AcGePoint3d>& line = others[0];
    ASSERT_EQ(line.size(), 3u);
    // Cutting interpolates along the original segment: at 1000 it is 100 + 4 * 100 / 340 =
    // 101.176, and at 1480 it is 104 + 2 * 240 / 360 = 105.333. Moving the end points to the range
    // with their old elevations would change the grades.
    EXPECT_EQ(line[0], dialog.SketchPoint(1000, 100 + 4.0 * 100 / 340));
    EXPECT_EQ(line[1], dialog.SketchPoint(1240, 104));
    EXPECT_EQ(line[2], dialog.SketchPoint(1480, 104 + 2.0 * 240 / 360));
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicSketchTest, ASecondSketchReplacesTheFirstAndSparesTheSketchDesignsSketch) {
    UseDesignFile();
    gradeworks::sketch::CVSectionSketchMap design;
    design.SetStakeCode(L"R1");
    design.SetDataFilePaths(L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.bgs", L"", L"", CStringArray());
    ASSERT_TRUE(design.ReadDataFiles());
    // This sketch lies 1000 units left of the dialog's first one, in the same drawing. Its ids are
    // recorded before the dialog opens, so they hold nothing of the dialog's.
    design.SetBasePoint(AcGePoint3d(499000, 3000000, 0));
    ASSERT_TRUE(design.DrawSketch());
    const std::vector<AcDbObjectId> designs = suitetest::Entities(Db());
    ASSERT_FALSE(designs.empty());

    CSqxDlg& dialog = Open();
    Draw(dialog);
    const std::size_t afterFirst = suitetest::Entities(Db()).size();
    Draw(dialog, L"501000,3000000");
    // An equal count means that the second sketch removed as many entities as it drew.
    EXPECT_EQ(suitetest::Entities(Db()).size(), afterFirst);
    // The count alone would not show whose entities were removed, so each recorded id is opened;
    // opening an erased entity fails.
    const auto kept = std::count_if(designs.begin(), designs.end(), [](const AcDbObjectId& id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
        entity->close();
        return true;
    });
    EXPECT_EQ(static_cast<std::size_t>(kept), designs.size());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-基点").size(), 1u);
    // The origin follows the new pick: 501000 + 10 and 3000000 + 10.
    EXPECT_EQ(dialog.m_ptOrigin, AcGePoint3d(501010, 3000010, 0));
    // The other sketch must also still be readable as a sketch, not just have its entities in
    // place.
    EXPECT_TRUE(design.ReadSketchParam());
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicSketchTest, TheSeparateDrawingIsMadeOnceAndClosedWithTheDialog) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    AcApDocument* plan = curDoc();
    // A drawing an earlier session left in the temporary folder is replaced.
    const CString left = dialog.m_strSketchDwg + L"lpct.dwg";
    // The path is put together before drawing, while m_strSketchDwg still holds only the folder.
    // After the sketch the same member holds the full file name, as checked below. The text
    // written here is not a drawing, so the file has to be replaced, not opened.
    suitetest::WriteText(left.GetString(), L"left over");
    Step(dialog, suitetest::step::Check(CSqxDlg::IDC_NEW_DRAWING));
    Draw(dialog);
    ASSERT_TRUE(dialog.m_bSketchDrawn);
    AcApDocument* separate = curDoc();
    // Drawing the sketch also makes the new drawing the current one.
    ASSERT_NE(separate, plan);
    EXPECT_EQ(dialog.m_strSketchDwg, left);
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(left.CompareNoCase(separate->fileName()), 0);
    EXPECT_TRUE(suitetest::Entities(plan->database()).empty());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(separate->database(), L"纵草图-基点").size(), 1u);
    // From the plan drawing again, the next sketch goes to the same drawing.
    ASSERT_EQ(acDocManager->activateDocument(plan), Acad::eOk);
    // Still one base circle afterwards: the sketch in the separate drawing is replaced, and no
    // second drawing is made.
    Draw(dialog);
    EXPECT_EQ(curDoc(), separate);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(separate->database(), L"纵草图-基点").size(), 1u);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    // Activation fails because destroying the dialog has closed the drawing.
    EXPECT_FALSE(gradeworks::sketch::ActivateSketchDocument(left.GetString()));
}

} // namespace
