// The automatic alignment dialog in the drawing: drawing the table's curve
// elements, picking IPs, searching a centre line, the traverse jig.
// Coordinates are survey X about 3,000,000 (north) and Y about 500,000
// (east); without a relation a drawing point is (Y, X).
#include "routetest.h"
#include "testkit/dialogsteps.h"

#include "routeplan/alignment/dxdlg.h"
#include "routeplan/alignment/traversejig.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "ge/planegeom.h"
#include "ui/driver.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// The tables in the tests repeat these two bases as text, such as L"3000000", so a change here has
// to be made in those strings as well.
constexpr double kNorth = 3000000.0;
constexpr double kEast = 500000.0;

// Runs the case on the open dialog, then closes it as Esc does.
class DxDriver : public ui::ScriptedDriver {
public:
    // Called for every modal window while this driver is installed. A CDxdlg with a case waiting
    // is handled here; other windows, such as a message box opened by the case, go to the base
    // driver.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CDxdlg*>(session.window); dialog != nullptr && onOpen) {
            onOpen(*dialog);
            // The case may have ended the session itself, so Esc is sent only while it is still
            // open.
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CDxdlg&)> onOpen;
};

// Cells are kept as text, so an empty string can stand for a missing coordinate or a missing
// radius.
struct Row {
    std::wstring x, y, radius;
};

// Replaces the whole table. Column 0 gets the running number from 1; columns 1 to 3 get X, Y and
// radius.
void Fill(CDxdlg& dialog, const std::vector<Row>& rows) {
    dialog.m_list.DeleteAllItems();
    for (const Row& row : rows) {
        // Both counts are taken before the row goes in, so the first row has index 0 and number
        // "1", and later rows are appended in order.
        const int i = dialog.m_list.InsertItem(dialog.m_list.GetItemCount(),
                                               std::to_wstring(dialog.m_list.GetItemCount() + 1).c_str());
        dialog.m_list.SetItemText(i, 1, row.x.c_str());
        dialog.m_list.SetItemText(i, 2, row.y.c_str());
        dialog.m_list.SetItemText(i, 3, row.radius.c_str());
    }
}

// Joins the four cells of each row with bars, so a test can compare a row as one string. A row
// without radius ends in a bar: "1|3000000|500000|".
std::vector<std::wstring> Rows(CDxdlg& dialog) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
        rows.push_back(std::wstring(dialog.m_list.GetItemText(i, 0).GetString()) + L"|" +
                       dialog.m_list.GetItemText(i, 1).GetString() + L"|" +
                       dialog.m_list.GetItemText(i, 2).GetString() + L"|" +
                       dialog.m_list.GetItemText(i, 3).GetString());
    return rows;
}

// A drawing point "x,y" of survey offsets (dx north, dy east).
std::wstring At(double dx, double dy) {
    wchar_t text[96];
    // The drawing wants east first, so the offsets change places: At(100, 0) gives
    // "500000.000000,3000100.000000".
    swprintf(text, 96, L"%.6f,%.6f", kEast + dy, kNorth + dx);
    return text;
}

// Fixture for the dialog and the jig. It installs the driver, provides the layer "Axis", and has
// helpers to fill the table, answer pick prompts and look at what was drawn.
class DxDrawTest : public routetest::RouteTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        RouteTest::SetUp();
        ui::SetDriver(&m_driver);
        AddLayer(L"Axis");
    }
    void TearDown() override {
        // The driver is a member of this fixture, so the ui layer must let go of the pointer
        // before the fixture is destroyed.
        ui::SetDriver(nullptr);
        RouteTest::TearDown();
    }
    // Adds the layer if the table lacks it. A failed assertion leaves only this function, not the
    // test that called it.
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        if (!layers->has(name)) {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
        }
        layers->close();
    }
    // Opens the dialog and runs the body inside DoModal. A fatal assertion in the body leaves just
    // the body: the driver still closes the dialog, and the code after Run goes on.
    void Run(std::function<void(CDxdlg&)> body) {
        m_driver.onOpen = std::move(body);
        CDxdlg dialog;
        dialog.DoModal();
        // Bodies may capture locals of the test by reference, so the function is dropped before
        // those locals go away.
        m_driver.onOpen = nullptr;
    }
    // Applies one user action to the dialog. A refused step fails the test with the reason given
    // by the step runner; the caller itself is not stopped.
    static void Step(CDxdlg& dialog, const std::wstring& step) {
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(dialog, step, &error)) << platform::WideToUtf8(error);
    }
    // Looks for the text as a part of any transcript line, so prefixes and line ends do not
    // matter.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // The entities of model space that are not erased, by kind name.
    std::vector<AcDbObjectId> Entities(const wchar_t* kind = nullptr) {
        std::vector<AcDbObjectId> ids;
        AcDbBlockTableRecord* space = nullptr;
        // The container stays open for read while the iterator walks it; the iterator is deleted
        // before the container is closed.
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            // The class name has to match exactly, so a derived class is not counted under its
            // base. Without a kind, whatever opens is listed.
            if (kind == nullptr || std::wstring(e->isA()->name()) == kind) ids.push_back(e->objectId());
            e->close();
        }
        delete it;
        space->close();
        return ids;
    }
    // Puts a new entity into the current space. After the append the database owns it, so it is
    // closed here rather than deleted, and the caller keeps just the id.
    AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer = L"Axis") {
        AcDbObjectId id;
        entity->setLayer(layer);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    // Builds the scripted answer that picks an entity by its handle, where a point answer would be
    // the text from At.
    static std::wstring Handle(AcDbObjectId id) {
        AcDbHandle handle = id.handle();
        wchar_t text[32];
        handle.getIntoAsciiBuffer(text);
        return L"handle " + std::wstring(text);
    }

    DxDriver m_driver;
};

TEST_F(DxDrawTest, DrawingTwiceLeavesOneDrawing) {
    Script(L"\n\n"); // Enter after each drawing
    Run([this](CDxdlg& dialog) {
        // The road turns by 45° at the second IP, so radius 200 needs a tangent of 200 × tan 22.5°
        // = 82.8. The legs are 400 and 424 long, and the radius can stay as typed.
        Fill(dialog,
             {{L"3000000", L"500000", L""}, {L"3000000", L"500400", L"200"}, {L"3000300", L"500700", L""}});
        Step(dialog, step::Click(CDxdlg::IDC_DRAW));
        const size_t first = Entities().size();
        ASSERT_GT(first, 0u);
        // Copied, because the second drawing replaces the contents of m_drawnIds.
        const std::vector<AcDbObjectId> firstIds(dialog.m_drawnIds.begin(), dialog.m_drawnIds.end());
        Step(dialog, step::Click(CDxdlg::IDC_DRAW));
        // An equal count shows that the first drawing was erased. The id checks that follow show
        // that the entities are new ones and not the old ones left in place.
        EXPECT_EQ(Entities().size(), first);
        for (const AcDbObjectId& id : firstIds)
            EXPECT_FALSE(dialog.m_drawnIds.contains(id));
        EXPECT_EQ(static_cast<size_t>(dialog.m_drawnIds.length()), first);
        // The arc of the curve has the radius of the table.
        bool arc = false;
        for (const AcDbObjectId& id : Entities(L"AcDbArc")) {
            AcDbArc* a = nullptr;
            ASSERT_EQ(acdbOpenObject(a, id, AcDb::kForRead), Acad::eOk);
            // One arc of radius 200 is enough; another arc in the drawing would not fail the test.
            arc = arc || std::fabs(a->radius() - 200) < 1e-6;
            a->close();
        }
        EXPECT_TRUE(arc);
    });
    EXPECT_NE(suitetest::CommandLineText().find(L"导线已绘制!"), std::wstring::npos);
}

TEST_F(DxDrawTest, DrawingAndPreviewWantTwoIps) {
    m_checkMessageBoxes = false;
    // One OK for each of the two clicks, as both bring up the message.
    Script(L"OK\nOK\n");
    Run([this](CDxdlg& dialog) {
        // The second row has no X and does not count as an IP, which leaves one, too few for a
        // line.
        Fill(dialog, {{L"3000000", L"500000", L""}, {L"", L"500400", L""}});
        Step(dialog, step::Click(CDxdlg::IDC_DRAW));
        Step(dialog, step::Click(CDxdlg::IDC_PREVIEW));
        EXPECT_TRUE(Entities().empty());
    });
    EXPECT_TRUE(Shown(L"应至少有两个交点!!!"));
}

TEST_F(DxDrawTest, PreviewReducesARadiusThatDoesNotFitAndErasesItself) {
    Script(L"\n"); // Enter after the zoom
    Run([this](CDxdlg& dialog) {
        // The corner at (0, 100) leaves 100 on each side: 1000 cannot fit.
        Fill(dialog,
             {{L"3000000", L"500000", L""}, {L"3000000", L"500100", L"1000"}, {L"3000100", L"500100", L""}});
        AcArray<AcDbObjectId> ids;
        // Called directly instead of through the button, so that the ids of the preview come back
        // in the list and can be checked.
        dialog.DrawTraversePreview(ids);
        std::vector<AcDbObjectId> arcs = Entities(L"AcDbArc");
        ASSERT_EQ(arcs.size(), 1u);
        AcDbArc* arc = nullptr;
        ASSERT_EQ(acdbOpenObject(arc, arcs[0], AcDb::kForRead), Acad::eOk);
        // At a right angle the tangent is as long as the radius, so 100 is the upper limit. The
        // lower bound of 90 accepts a reduction that stops a little short of it.
        EXPECT_GT(arc->radius(), 90);
        EXPECT_LE(arc->radius(), 100);
        arc->close();
        EXPECT_TRUE(ids.contains(arcs[0]));
        // With three ids listed, erasing exactly these has to leave the drawing empty; an entity
        // missing from the list would remain.
        EXPECT_EQ(ids.length(), 3); // two lines and the fillet
        for (const AcDbObjectId& id : ids)
            KV::Erase(id);
        EXPECT_TRUE(Entities().empty());
    });
    EXPECT_FALSE(Shown(L"绘制圆圈出交点处倒角不成功!"));
}

TEST_F(DxDrawTest, PicksCloserThanTheToleranceAreOneIp) {
    // The quarter arc runs from 30 east of its centre to 30 north of it. Its end tangents meet at
    // 30 east and 30 north, which is survey (3000030, 501030).
    const AcDbObjectId arc = Add(new AcDbArc(AcGePoint3d(kEast + 1000, kNorth, 0), 30, 0, ge::kPi / 2));
    // The second pick is 0.04 off the first in both directions and gets no row; the third is 0.06
    // off in one and does. The fourth lies next to the row already in the table, so picks are
    // compared with that too. "S" then changes from points to selecting an entity.
    Script(At(100, 100) + L"\n" + At(100.04, 100.04) + L"\n" + At(100, 100.06) + L"\n" + At(0.02, 0.03) +
           L"\nS\n" + Handle(arc) + L"\n\n\n");
    Run([](CDxdlg& dialog) {
        Fill(dialog, {{L"3000000", L"500000", L""}});
        Step(dialog, step::Click(CDxdlg::IDC_PICK));
        const std::vector<std::wstring> rows = Rows(dialog);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], L"1|3000000|500000|");
        EXPECT_EQ(rows[1], L"2|3000100|500100|");
        EXPECT_EQ(rows[2], L"3|3000100|500100.06|");
        // The arc's IP, the corner of its square; a lone arc reads as a curve
        // unit of its own, whose IPs come without radius.
        EXPECT_EQ(rows[3], L"4|3000030|501030|");
    });
}

TEST_F(DxDrawTest, MaxIpNumberAndCoordinateLines) {
    Run([](CDxdlg& dialog) {
        EXPECT_EQ(dialog.GetMaxIpNumber(), 0);
        Fill(dialog, {{L"1", L"2", L""}, {L"3", L"4", L"5"}});
        // The first row now has a higher number than the second, so the result 7 must come from
        // the number cells and not from the row count of 2.
        dialog.m_list.SetItemText(0, 0, L"7");
        EXPECT_EQ(dialog.GetMaxIpNumber(), 7);
        dialog.BuildCoordinateLines();
        ASSERT_EQ(dialog.m_lines.GetSize(), 2);
        // An empty radius still leaves its separating blank at the end of the line.
        EXPECT_EQ(std::wstring(dialog.m_lines[0].GetString()), L"1 2 ");
        EXPECT_EQ(std::wstring(dialog.m_lines[1].GetString()), L"3 4 5");
    });
}

// A staked road of two lines meeting at an angle point, drawn on "Axis".
class SearchAlongTest : public DxDrawTest {
protected:
    // Reads the road from IP lines, draws it on "Axis" and returns the elements, whose entity ids
    // the tests use for picking. With stakeAgainst, stakes are also written from the far end.
    HhQx::CurveArray Road(bool stakeAgainst) {
        CStringArray lines;
        lines.Add(L"VORL80&K");
        lines.Add(L"-1 3000000.000000 500000.000000 0");
        lines.Add(L"1 3000000.000000 500400.000000 100000000 0 200 0 100000000");
        lines.Add(L"-2 3000300.000000 500700.000000");
        HhQx::CurveArray curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        double stake = stakeAgainst ? 10000 : 0;
        for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
            curves[i].Draw(L"Axis", false);
            // Elements of type 0 get no extended data.
            if (curves[i].nQxType != 0) {
                EXPECT_TRUE(curves[i].WriteExtendData(true, CString()));
            }
        }
        // Against the drawing: the far end has the first stake.
        if (stakeAgainst)
            for (INT_PTR i = curves.GetSize() - 1; i >= 0; --i) {
                // Goes from the last element to the first. Each call fills in the end stake, which
                // becomes the start of the next call, so the stakes run on without a gap from
                // 10000.
                double end = 0;
                EXPECT_TRUE(curves[i].WriteStakeData(L"DOZI_K", stake, end, -1));
                stake = end;
            }
        return curves;
    }
};

TEST_F(SearchAlongTest, AStakedLineRunningAgainstItsStakesIsReversedWithoutAsking) {
    HhQx::CurveArray road = Road(true);
    ASSERT_EQ(road.GetSize(), 3);
    // Only the pick is scripted. The stakes settle the direction, so there is no answer here for a
    // question about it.
    Script(Handle(road[0].m_qxdyArr[0].entId));
    Run([](CDxdlg& dialog) {
        Step(dialog, step::Click(CDxdlg::IDC_SEARCH_ALONG));
        const std::vector<std::wstring> rows = Rows(dialog);
        ASSERT_GE(rows.size(), 2u);
        // The first IP is the drawing's far end, where the stakes begin.
        EXPECT_EQ(rows.front().substr(0, 18), L"1|3000300.000|5007");
    });
}

TEST_F(SearchAlongTest, WithoutStakesTheAnswerChoosesTheDirection) {
    // Enter keeps the direction in which the road was drawn, so it starts at (3000000, 500000).
    // "S" turns it round and it starts at (3000300, 500700).
    const struct {
        const wchar_t* answer;
        const wchar_t* firstRow;
    } rows[] = {{L"", L"1|3000000.000|500000.000|"}, {L"S", L"1|3000300.000|500700.000|"}};
    for (const auto& row : rows) {
        HhQx::CurveArray road = Road(false);
        Script(Handle(road[0].m_qxdyArr[0].entId));
        Script(row.answer);
        Run([&row](CDxdlg& dialog) {
            Step(dialog, step::Click(CDxdlg::IDC_SEARCH_ALONG));
            const std::vector<std::wstring> table = Rows(dialog);
            ASSERT_GE(table.size(), 2u);
            EXPECT_EQ(table.front(), row.firstRow);
        });
        // Both rounds draw the road at the same place. The first one has to go, or the second
        // search would meet two roads on top of each other.
        for (INT_PTR i = 0; i < road.GetSize(); ++i)
            for (INT_PTR e = 0; e < road[i].m_qxdyArr.GetSize(); ++e)
                KV::Erase(road[i].m_qxdyArr[e].entId);
    }
}

TEST_F(DxDrawTest, JigAzimuthIsClockwiseFromNorth) {
    // The column north is the drawing angle of the north direction, anticlockwise from the x axis.
    // The azimuth is north minus the angle of the segment, brought into 0 to 360: with north 30
    // and a segment at 300, 30 - 300 = -270, which becomes 90.
    const struct {
        double north;  // degrees
        double dx, dy; // drawing direction of the segment
        double azimuth;
    } rows[] = {
        {90, 0, 10, 0},
        {90, 10, 0, 90},
        {90, 0, -10, 180},
        {90, -10, 0, 270},
        {120, std::cos(120 * ge::kPi / 180), std::sin(120 * ge::kPi / 180), 0},
        {30, std::cos(300 * ge::kPi / 180), std::sin(300 * ge::kPi / 180), 90},
    };
    for (const auto& row : rows) {
        ManyEntJig jig(AcGePoint3d(kEast, kNorth, 0));
        // No drag takes place: the members are set by hand, and update() then composes the text
        // from them.
        jig.m_entity = new ManyEntText();
        jig.m_dViewSize = 100;
        jig.m_dCoorAng = row.north * ge::kPi / 180;
        jig.m_ptCursor = jig.m_ptBase + AcGeVector3d(row.dx, row.dy, 0);
        ASSERT_TRUE(jig.update());
        CString shown;
        // The text is compared whole, with its leading blank and two decimals, so "360.00" in
        // place of "0.00" would fail.
        shown.Format(L" 方位角:%.2f", row.azimuth);
        EXPECT_EQ(std::wstring(jig.m_text.GetString()), std::wstring(shown.GetString()))
            << row.north << row.dx;
    }
}

TEST_F(DxDrawTest, JigFilletPreviewFollowsTheCursor) {
    ManyEntJig jig(AcGePoint3d(kEast, kNorth, 0));
    jig.m_dMaxRadius = 50;
    const AcGePoint3d v(kEast + 100, kNorth, 0);
    // Both vectors start at the vertex, one back along the incoming leg and one along the outgoing
    // leg, with 90° between them.
    const AcGeVector3d back(-100, 0, 0), ahead(0, 100, 0);
    AcGePoint3d a, m, b;
    // On the vertex: radius 0, all points there.
    jig.ComputeFilletPreview(0, back, ahead, v, a, m, b);
    EXPECT_EQ(jig.m_dRadius, 0);
    EXPECT_TRUE(a.isEqualTo(v));
    // A right angle: the centre 20 from the vertex gives r = 20 sin 45°.
    jig.ComputeFilletPreview(20, back, ahead, v, a, m, b);
    const double r = 20 * std::sin(ge::kPi / 4);
    EXPECT_NEAR(jig.m_dRadius, r, 1e-9);
    EXPECT_NEAR(a.distanceTo(v), r, 1e-9);
    EXPECT_NEAR(b.distanceTo(v), r, 1e-9);
    // With r = 14.14 the centre is 20 from the vertex, and the middle of the arc lies on the same
    // bisector at 20 - 14.14 = 5.86. The tangent points are 14.14 away, as the half angle is 45°.
    EXPECT_NEAR(m.distanceTo(v), 20 - r, 1e-9);
    // Far away the largest radius holds.
    jig.ComputeFilletPreview(1000, back, ahead, v, a, m, b);
    // Uncapped, the radius would be 1000 × sin 45° = 707; m_dMaxRadius limits it to 50.
    EXPECT_DOUBLE_EQ(jig.m_dRadius, 50);
}

TEST_F(DxDrawTest, JigTraverseWithATypedRadiusAboveTheLargest) {
    // Start, first IP, second IP; 1000 typed at the corner; Enter ends.
    Script(At(0, 0) + L"\ndrag " + At(0, 50) + L"\n" + At(0, 100) + L"\n" + At(100, 100) + L"\n1000\n\n");
    // DrawTraverse returns one line per IP. The start and the end have two coordinates, the corner
    // has its radius as a third value.
    CStringArray lines;
    DrawTraverse(lines);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(std::wstring(lines[0].GetString()), L"3000000.000000  500000.000000");
    const std::wstring corner = lines[1].GetString();
    // Two coordinates of 14 and 13 characters with two blanks after each make 31, so the radius
    // starts at position 31.
    EXPECT_EQ(corner.substr(0, 31), L"3000000.000000  500100.000000  ");
    const double radius = std::stod(corner.substr(31));
    // Each leg is 100 long and the turn is 90°, so the typed 1000 is brought down to at most 100.
    EXPECT_GT(radius, 90);
    EXPECT_LE(radius, 100);
    EXPECT_EQ(std::wstring(lines[2].GetString()), L"3000100.000000  500100.000000");
    EXPECT_EQ(Entities(L"AcDbArc").size(), 1u);
}

TEST_F(DxDrawTest, DynamicDrawingFillsTheTable) {
    // In the first case no corner is completed, so no radius appears. In the second the typed 0 is
    // kept as "0.000000", which differs from the empty cell of an end point.
    const struct {
        const char* what;
        std::wstring script;
        std::vector<std::wstring> rows;
    } rows[] = {
        {"start, one point, Enter",
         At(0, 0) + L"\n" + At(0, 100) + L"\n\n",
         {L"1|3000000.000000|500000.000000|", L"2|3000000.000000|500100.000000|"}},
        {"zero radius",
         At(0, 0) + L"\n" + At(0, 100) + L"\n" + At(100, 100) + L"\n0\n\n",
         {L"1|3000000.000000|500000.000000|", L"2|3000000.000000|500100.000000|0.000000",
          L"3|3000100.000000|500100.000000|"}},
    };
    for (const auto& row : rows) {
        Script(row.script);
        Run([&row](CDxdlg& dialog) {
            Step(dialog, step::Click(CDxdlg::IDC_DYNAMIC_DRAW));
            EXPECT_EQ(Rows(dialog), row.rows) << row.what;
            // The lines of the traverse are used up in filling the table; none may be left for a
            // later click.
            EXPECT_EQ(dialog.m_lines.GetSize(), 0) << row.what;
        });
    }
}

TEST_F(DxDrawTest, DynamicDrawingWithoutAStartKeepsTheTable) {
    Script(L"No\n<esc>\n");
    m_expectDry = true;
    Run([](CDxdlg& dialog) {
        Fill(dialog, {{L"3000000", L"500000", L""}, {L"3000000", L"500100", L""}});
        // Lines of an earlier preview are not taken for a traverse.
        dialog.BuildCoordinateLines();
        Step(dialog, step::Click(CDxdlg::IDC_DYNAMIC_DRAW));
        // The rows keep the text typed by Fill. Had they been rewritten by a drawn traverse, they
        // would show six decimals.
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"1|3000000|500000|", L"2|3000000|500100|"}));
    });
    EXPECT_TRUE(Entities().empty());
}

} // namespace
