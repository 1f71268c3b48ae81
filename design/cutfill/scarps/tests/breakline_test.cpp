// The scarp break lines: the five definitions through DefineBreakLine's
// dialog and the prompts, the vertex elevations and what is stored, the
// dialog's settings and sketch, and EditBreakLine.
#include "cutfill/scarps/breakline.h"
#include "cutfill/scarps/breaklinedlg.h"

#include "earthworktest.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/edutil.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "db/dbents2.h"
#include "ui/gdi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

// A point of the script at (dx, dy) from the survey origin.
std::wstring At(double dx, double dy) {
    // Formats a point as it would be typed at the prompt, with six decimals, which is finer than
    // the pick and distance checks below require.
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f,%.6f", kX0 + dx, kY0 + dy);
    return text;
}

class BreakLineTest : public earthworktest::EarthworkTest {
protected:
    // An open polyline through (dx, dy) from the origin at elevation z.
    AcDbObjectId Line(const std::vector<std::pair<double, double>>& at, double z = 0) {
        // The line is handed to the fixture's Append, so the tests go on with its id and not the
        // pointer.
        auto* line = new AcDbPolyline();
        for (size_t i = 0; i < at.size(); ++i)
            line->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(kX0 + at[i].first, kY0 + at[i].second));
        line->setElevation(z);
        return Append(line);
    }
    // The three-vertex line along x from the origin.
    AcDbObjectId Straight(double z = 0) { return Line({{0, 0}, {10, 0}, {20, 0}}, z); }
    // Reads the stored elevations with the same stopping rule as the builder: the first index not
    // answered ends the list. Its size therefore shows whether surplus reals were removed.
    static std::vector<double> Reals(AcDbObjectId id) {
        std::vector<double> values;
        OxData data(id);
        for (int i = 0;; ++i) {
            double v = 0;
            if (data.GetxData(cutfill::kBreakLineApp, 1040, v, i) != i) break;
            values.push_back(v);
        }
        return values;
    }
    // An absent string and an unanswered index both come back empty, so a missing tag fails the
    // comparison in ExpectPair instead of stopping the test.
    static std::wstring Text(AcDbObjectId id, int index) {
        CString text;
        OxData data(id);
        if (data.GetxData(cutfill::kBreakLineApp, 1000, text, index) != index) return L"";
        return text.GetString();
    }
    static std::wstring Layer(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return L"";
        std::wstring layer = entity->layer().kwszPtr();
        entity->close();
        return layer;
    }
    // An unreadable line gives -1, a value that none of the expectations here uses.
    static double Elevation(AcDbObjectId id) {
        AcDbPolyline* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return -1;
        const double z = line->elevation();
        line->close();
        return z;
    }
    static std::vector<AcGePoint2d> Vertices(AcDbObjectId id) {
        std::vector<AcGePoint2d> points;
        AcDbPolyline* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return points;
        for (unsigned i = 0; i < line->numVerts(); ++i) {
            AcGePoint2d p;
            line->getPointAt(i, p);
            points.push_back(p);
        }
        line->close();
        return points;
    }
    // The polylines of the drawing other than `known`.
    std::vector<AcDbObjectId> NewLines(const std::vector<AcDbObjectId>& known) {
        // The command does not return the ids of what it creates, so a new line is found as one
        // that was not known beforehand. Only lightweight polylines are visited.
        std::vector<AcDbObjectId> found;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            if (std::find(known.begin(), known.end(), line.objectId()) == known.end())
                found.push_back(line.objectId());
        });
        return found;
    }
    // Runs DefineBreakLine with the kind and the way chosen in its dialog.
    void Define(int kind, int way, const std::wstring& answers) {
        // The script clicks the kind, then the way, then OK, and the rest answers the command line
        // prompts. `way` is added to the first way button's id, so the three ids must be
        // consecutive.
        std::wstring steps = suitetest::step::Click(kind == 0 ? CBreakLineDefineDlg::IDC_VERTICAL
                                                              : CBreakLineDefineDlg::IDC_SLOPE);
        steps += L"\n" + suitetest::step::Click(CBreakLineDefineDlg::IDC_WAY_0 + way) + L"\nok\n" + answers;
        Script(steps);
        Printed();
        // The command returns nil whether the definition is finished or cancelled, so the tests
        // judge success by the drawing.
        EXPECT_EQ(Eval(L"(DefineBreakLine)"), L"nil");
    }
    // Checks a pair: layer, one real a vertex, kind, roles, handles.
    void ExpectPair(AcDbObjectId top, AcDbObjectId bottom, const wchar_t* kind, const char* label) {
        // What both lines share is checked in the loop. Comparing the number of reals with the
        // number of vertices catches missing values as well as leftovers.
        for (AcDbObjectId id : {top, bottom}) {
            EXPECT_EQ(Layer(id), cutfill::kBreakLineLayer) << label;
            EXPECT_EQ(Reals(id).size(), Vertices(id).size()) << label;
            EXPECT_EQ(Text(id, 0), kind) << label;
        }
        EXPECT_EQ(Text(top, 1), cutfill::kScarpTop) << label;
        EXPECT_EQ(Text(bottom, 1), cutfill::kScarpBottom) << label;
        // The handles must cross, the top naming the bottom and the other way round, as
        // EditBreakLine follows them from either line.
        EXPECT_EQ(Text(top, 2), Handle(bottom)) << label;
        EXPECT_EQ(Text(bottom, 2), Handle(top)) << label;
    }
};

// The answers run in prompt order: the pick, a point on the high side, three top elevations and
// three bottom ones. The copy has to lie opposite the high side.
TEST_F(BreakLineTest, AVerticalScarpByElevationsPutsTheBottomLineBesideTheTopAwayFromThePoint) {
    const AcDbObjectId picked = Straight();
    Define(0, 0, At(5, 0) + L"\n" + At(5, 3) + L"\n10\n11\n12\n8\n9\n10");
    const std::vector<AcDbObjectId> copies = NewLines({picked});
    ASSERT_EQ(copies.size(), 1u);
    const AcDbObjectId bottom = copies[0];
    ExpectPair(picked, bottom, cutfill::kVerticalScarp, "by elevations");
    EXPECT_EQ(Reals(picked), (std::vector<double>{10, 11, 12}));
    EXPECT_EQ(Reals(bottom), (std::vector<double>{8, 9, 10}));
    // The means of the typed values: (10 + 11 + 12) / 3 = 11 for the top and 9 for the bottom.
    EXPECT_NEAR(Elevation(picked), 11, 1e-9);
    EXPECT_NEAR(Elevation(bottom), 9, 1e-9);
    const std::vector<AcGePoint2d> v = Vertices(bottom);
    ASSERT_EQ(v.size(), 3u);
    for (size_t i = 0; i < v.size(); ++i) {
        // A shift at right angles to a line along x leaves x unchanged, so just y shows the gap.
        EXPECT_NEAR(v[i].x, kX0 + 10.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(v[i].y - kY0, -cutfill::kVerticalScarpGap, 1e-9); // the point was on the left
    }
    EXPECT_NE(Printed().find(L"\n请逐点输入陡坎坎底高程:\n"), std::wstring::npos);
    // The markers were temporary graphics: no line entity stays.
    int lines = 0;
    // Markers drawn as real line entities would be counted here.
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine&) { ++lines; });
    EXPECT_EQ(lines, 0);
}

TEST_F(BreakLineTest, AVerticalScarpByHeightTakesTheHeightsSizeAndPlacesThePartnerBySide) {
    // The rows cover a negative height, Enter for the height and Enter at the vertices. The high
    // side is on the left in each of them, so the sign of `partnerSide` depends on which line is
    // given.
    const struct {
        const char* label;
        int way;
        const wchar_t* height; // the answer
        std::wstring values;   // the answers at the vertices
        std::vector<double> given, partner;
        double partnerSide; // y of the partner from the line
    } rows[] = {
        {"top given, height -2", 1, L"-2", L"A\n20", {20, 20, 20}, {18, 18, 18}, -cutfill::kVerticalScarpGap},
        {"bottom given, Enter for the height",
         2,
         L"",
         L"5\n6\n7",
         {5, 6, 7},
         {5, 6, 7},
         cutfill::kVerticalScarpGap},
        {"bottom given, height 1.5",
         2,
         L"1.5",
         L"\n\n\n",
         {4, 4, 4},
         {5.5, 5.5, 5.5},
         cutfill::kVerticalScarpGap},
    };
    for (const auto& row : rows) {
        // Drawn at elevation 4, so the bare Enters of the last row answer 4 at each vertex, and 4
        // + 1.5 gives the partner's 5.5.
        const AcDbObjectId picked = Straight(4);
        std::vector<AcDbObjectId> before = NewLines({});
        before.erase(std::remove(before.begin(), before.end(), picked), before.end());
        before.push_back(picked);
        // The height comes before the vertex values here, because DefineVerticalByHeight asks for
        // it first.
        Define(0, row.way, At(5, 0) + L"\n" + At(5, 3) + L"\n" + row.height + L"\n" + row.values);
        const std::vector<AcDbObjectId> copies = NewLines(before);
        ASSERT_EQ(copies.size(), 1u) << row.label;
        const AcDbObjectId partner = copies[0];
        // With the top given the picked line is the top; otherwise the new partner is, and the
        // arguments swap.
        if (row.way == 1)
            ExpectPair(picked, partner, cutfill::kVerticalScarp, row.label);
        else
            ExpectPair(partner, picked, cutfill::kVerticalScarp, row.label);
        EXPECT_EQ(Reals(picked), row.given) << row.label;
        EXPECT_EQ(Reals(partner), row.partner) << row.label;
        EXPECT_NEAR(Vertices(partner)[1].y - kY0, row.partnerSide, 1e-9) << row.label;
        // Each row draws its line at the same place, so the previous pair has to go or the next
        // pick could hit it.
        KV::Erase(picked);
        KV::Erase(partner);
    }
}

TEST_F(BreakLineTest, TheVertexPromptsTakeTypedValuesDefaultsAndTheAllKeyword) {
    // The builder is called directly in this test, without the command, so the test itself adds
    // the layer to which StoreElevations assigns the line.
    AddLayer(cutfill::kBreakLineLayer);
    cutfill::CBreakLineBuilder builder;
    const AcDbObjectId five = Line({{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}}, 3);
    // Each row starts from a line without stored values, since InputVertexElevations writes
    // nothing. The defaults are thus the line's z of 3 throughout the table.
    const struct {
        const char* label;
        std::wstring answers;
        bool ok;
        std::vector<double> values;
    } rows[] = {
        {"Enter everywhere takes the vertices' z", L"\n\n\n\n\n", true, {3, 3, 3, 3, 3}},
        {"A at vertex 3 drops the first answers", L"1\n2\nA\n9", true, {9, 9, 9, 9, 9}},
        {"A asks again on Enter", L"A\n\n7", true, {7, 7, 7, 7, 7}},
        {"a cancel", L"1\n<esc>", false, {1}},
    };
    for (const auto& row : rows) {
        Script(row.answers);
        std::vector<double> values;
        EXPECT_EQ(builder.InputVertexElevations(five, values, true), row.ok) << row.label;
        // After a cancel the list may be partial and callers ignore it, so its contents are not
        // compared.
        if (row.ok) {
            EXPECT_EQ(values, row.values) << row.label;
        }
    }
    // Vertex numbers in the prompts start at 1, so this is index 2, with the default shown to
    // three decimals.
    EXPECT_NE(Printed().find(L"\n请输入坎顶第3点高程[全部定义A]:<3.000>"), std::wstring::npos);
    // A line defined before offers its stored values; defined again with
    // fewer vertices it keeps one real a vertex.
    ASSERT_TRUE(builder.StoreElevations(five, {1, 2, 3, 4, 5}));
    Script(L"\n\n\n\n\n");
    std::vector<double> stored;
    ASSERT_TRUE(builder.InputVertexElevations(five, stored, false));
    EXPECT_EQ(stored, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_NE(Printed().find(L"\n请输入坎底第5点高程[全部定义A]:<5.000>"), std::wstring::npos);
    // Three values on a line that held five: the reals 4 and 5 must disappear and the elevation
    // becomes the mean, 8.
    ASSERT_TRUE(builder.StoreElevations(five, {7, 8, 9}));
    EXPECT_EQ(Reals(five), (std::vector<double>{7, 8, 9}));
    EXPECT_NEAR(Elevation(five), 8, 1e-9);
    EXPECT_EQ(Layer(five), cutfill::kBreakLineLayer);
}

TEST_F(BreakLineTest, ASlopeScarpByGradeShiftsThePartnerByTheDistanceTimesTheGrade) {
    // The partner's distance is 5 in each row and the grade 2 %, so the shift is 0.1: downwards
    // when the top is given, upwards when the bottom is.
    const struct {
        const char* label;
        int way;
        std::wstring place; // the answers from the point prompt on
        double shift;       // of the partner's elevations
        // The two placements differ here. The drag moves the middle vertex from (10, 0) to the
        // dragged point (13, 4). The point at (7, -5) only sets side and distance, so the middle
        // vertex goes straight down to (10, -5).
        double dx, dy;      // where the partner's middle vertex lies
    } rows[] = {
        {"a free drag by (3, 4), top given", 1, L"\ndrag " + At(13, 4) + L"\n" + At(13, 4), -0.1, 13, 4},
        {"a point 5 from the line, top given", 1, At(7, -5), -0.1, 10, -5},
        {"a point 5 from the line, bottom given", 2, At(7, 5), 0.1, 10, 5},
    };
    for (const auto& row : rows) {
        const AcDbObjectId picked = Straight();
        std::vector<AcDbObjectId> known = NewLines({});
        // The answers are the pick, the grade in percent, the keyword A with 100 for the three
        // vertices, and then the row's placement.
        Define(1, row.way, At(5, 0) + L"\n2\nA\n100\n" + row.place);
        const std::vector<AcDbObjectId> copies = NewLines(known);
        ASSERT_EQ(copies.size(), 1u) << row.label;
        const AcDbObjectId partner = copies[0];
        if (row.way == 1)
            ExpectPair(picked, partner, cutfill::kSlopeScarp, row.label);
        else
            ExpectPair(partner, picked, cutfill::kSlopeScarp, row.label);
        EXPECT_EQ(Reals(picked), (std::vector<double>{100, 100, 100})) << row.label;
        // Compared with a tolerance, unlike the typed values, because these come out of a
        // multiplication and a subtraction.
        const std::vector<double> moved = Reals(partner);
        ASSERT_EQ(moved.size(), 3u) << row.label;
        for (double v : moved)
            EXPECT_NEAR(v, 100 + row.shift, 1e-9) << row.label;
        EXPECT_NEAR(Vertices(partner)[1].x - kX0, row.dx, 1e-9) << row.label;
        EXPECT_NEAR(Vertices(partner)[1].y - kY0, row.dy, 1e-9) << row.label;
        KV::Erase(picked);
        KV::Erase(partner);
    }
}

TEST_F(BreakLineTest, ASlopeScarpByTwoLinesKeepsEachLinesOwnValues) {
    const AcDbObjectId top = Straight();
    // Two vertices against the top's three, so the five elevations split into 3, 4, 5 for the top
    // and 1, 2 for the bottom. A mix-up of the counts would show at once.
    const AcDbObjectId bottom = Line({{0, -10}, {20, -10}});
    Define(1, 0, At(5, 0) + L"\n" + At(5, -10) + L"\n3\n4\n5\n1\n2");
    ExpectPair(top, bottom, cutfill::kSlopeScarp, "two lines");
    EXPECT_EQ(Reals(top), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(Reals(bottom), (std::vector<double>{1, 2}));
}

TEST_F(BreakLineTest, AnOldStylePolylineGetsItsMessageAndNothingChanges) {
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(kX0, kY0, 0));
    vertices.append(AcGePoint3d(kX0 + 20, kY0, 0));
    // An old-style polyline passes the pick filter and is refused afterwards, so the script needs
    // no answer beyond the pick.
    Append(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices));
    Define(0, 0, At(5, 0));
    EXPECT_NE(Printed().find(L"\n选择的是旧式多段线，请先转换为轻量多段线！"), std::wstring::npos);
    // NewLines looks at lightweight polylines only, so the old-style one is not counted and an
    // empty result proves that no copy was made.
    EXPECT_TRUE(NewLines({}).empty());
}

TEST_F(BreakLineTest, TheDialogKeepsItsSettingsRestoresTheVariablesAndPaintsTheSketch) {
    // Both variables get known values first, so a command that changes them without restoring them
    // is noticed below.
    Tarvel::setSysVar(L"cmdecho", static_cast<short>(1));
    Tarvel::setSysVar(L"OSMODE", static_cast<short>(33));
    // OK on slope, way 2, then a cancel at the pick.
    Define(1, 2, L"<esc>");
    short echo = -1, snap = -1;
    Tarvel::getSysVar(L"cmdecho", echo);
    Tarvel::getSysVar(L"OSMODE", snap);
    EXPECT_EQ(echo, 1);
    EXPECT_EQ(snap, 33);
    const struct {
        const char* label;
        int kind, way;
        std::vector<std::wstring> painted;
        std::vector<std::wstring> wayTexts;
    } rows[] = {
        {"kept: slope, way 2",
         1,
         2,
         {L"MoveTo(60,96)", L"LineTo(84,96)", L"MoveTo(60,96)", L"LineTo(25,18)", L"TextOut(48,44,\"坡度\")",
          L"TextOut(7,85,\"坎底\")"},
         {L"坎顶高程 + 坎底高程", L"坎顶高程 + 陡坎坡度", L"坎底高程 + 陡坎坡度"}},
        {"vertical, way 0",
         0,
         0,
         {L"MoveTo(4,18)", L"LineTo(45,18)", L"MoveTo(44,96)", L"LineTo(84,96)", L"TextOut(48,8,\"坎顶\")",
          L"TextOut(7,85,\"坎底\")"},
         {L"坎顶高程 + 坎底高程", L"坎顶高程 + 陡坎高度", L"坎底高程 + 陡坎高度"}},
    };
    for (const auto& row : rows) {
        CBreakLineDefineDlg dialog;
        // The first row must find what the command above saved, so it writes nothing. The other
        // row sets its choice through the dialog's own settings before opening.
        if (std::string(row.label) != "kept: slope, way 2") {
            dialog.SetDialogData(L"m_nBreakLineType", std::to_wstring(row.kind).c_str());
            dialog.SetDialogData(L"m_nDefineWay", std::to_wstring(row.way).c_str());
        }
        suitetest::OnOpenDriver<CBreakLineDefineDlg> driver;
        std::vector<std::wstring> painted, texts;
        int kind = -1, way = -1;
        // The controls exist only while the dialog is open, so their state is copied here and
        // compared after it has closed.
        driver.onOpen = [&](CBreakLineDefineDlg& open) {
            kind = open.m_nBreakLineType;
            way = open.m_nDefineWay;
            painted = ui::PaintLog(open.GetDlgItem(CBreakLineDefineDlg::IDC_SKETCH)->m_hWnd);
            for (int i = 0; i < 3; ++i) {
                CString text;
                open.GetDlgItem(CBreakLineDefineDlg::IDC_WAY_0 + i)->GetWindowText(text);
                texts.push_back(text.GetString());
            }
        };
        ui::SetDriver(&driver);
        Script(L"cancel");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << row.label;
        // The driver is a local of this pass and must be unregistered before it goes out of scope.
        ui::SetDriver(nullptr);
        EXPECT_EQ(kind, row.kind) << row.label;
        EXPECT_EQ(way, row.way) << row.label;
        // Each expected call must occur somewhere in the log. Order, repetition and additional
        // calls are not checked, since the sketch may be painted more than once.
        for (const std::wstring& call : row.painted)
            EXPECT_NE(std::find(painted.begin(), painted.end(), call), painted.end())
                << row.label << ": " << platform::WideToUtf8(call);
        EXPECT_EQ(texts, row.wayTexts) << row.label;
    }
}

TEST_F(BreakLineTest, EditBreakLineEditsTheChosenLineOfAPairAndRefusesOtherKinds) {
    AddLayer(cutfill::kBreakLineLayer);
    cutfill::CBreakLineBuilder builder;
    // The pair is built by hand through the builder, one unit apart, so that a pick at y = 0 or y
    // = -1 clearly hits one line.
    const AcDbObjectId top = Straight();
    const AcDbObjectId bottom = Line({{0, -1}, {10, -1}, {20, -1}});
    ASSERT_TRUE(builder.StoreElevations(top, {5, 5, 5}));
    ASSERT_TRUE(builder.StoreElevations(bottom, {3, 3, 3}));
    ASSERT_TRUE(builder.TagPair(top, bottom, 0));
    // Both rows pick one line and edit the other, so each of them has to go through the stored
    // handle. The first also checks that Enter at the question means the top.
    const struct {
        const char* label;
        std::wstring answers;
        AcDbObjectId edited;
        std::vector<double> values;
    } rows[] = {
        {"the bottom picked, Enter edits the top", At(5, -1) + L"\n\n1\n2\n3", top, {1, 2, 3}},
        {"the top picked, B edits the bottom", At(5, 0) + L"\nB\n7\n8\n9", bottom, {7, 8, 9}},
    };
    for (const auto& row : rows) {
        Script(row.answers);
        Eval(L"(EditBreakLine)");
        EXPECT_EQ(Reals(row.edited), row.values) << row.label;
    }
    // The second row edited the bottom, so the top must still hold what the first row gave it.
    EXPECT_EQ(Reals(top), (std::vector<double>{1, 2, 3}));
    // Another kind text.
    const AcDbObjectId other = Line({{0, 20}, {20, 20}});
    OxData data(other);
    // The line has the application's data and thus passes the pick filter, but its kind text
    // matches neither scarp, so no line is chosen for editing.
    ASSERT_TRUE(data.SetxData(cutfill::kBreakLineApp, 1000, L"别的", 0));
    Script(At(5, 20));
    Printed();
    Eval(L"(EditBreakLine)");
    const std::wstring printed = Printed();
    // The message begins with a line break, so the text from the last break onwards must be
    // exactly this message, with nothing printed after it.
    EXPECT_EQ(printed.substr(printed.rfind(L'\n')), L"\n选择的不是陡坎线，请重新选择！");
}

} // namespace
