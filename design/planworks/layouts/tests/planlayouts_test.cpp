// Sheet frames cut into paper-space layouts: the next layout number, one
// layout a sheet with its viewport's scale, twist, clip, frozen frame layer
// and frame handle kept through DXF, the single layout's columns of six, and
// the sheets' own copies of the road's labels (read back by ezdxf: whole on
// their sheets, at the joins beside their ticks, the names wherever their
// marks show) and how they follow a relabelled road.
#include "planworks/layouts/planlayouts.h"

#include "plantest.h"

#include "roadcore/frame/bordercatalog.h"

#include "dbframe/appxdata.h"
#include "dbframe/viewframe.h"
#include "drafting/oxdata.h"
#include "roadcore/frame/appinfo.h"
#include "testkit/install.h"

#include "base/codepage.h"
#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "testing/oracle.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

constexpr double kSheetPi = std::numbers::pi;
constexpr double kSheetTol = 1e-9;

// What the sheet checks' scripts begin with: the saved drawing (their first
// argument) read by ezdxf, the sheet text module of the folder their second
// argument names, and Sheet(n): the layout "平面裁图<n>" as its reader sees
// it, its viewport on "PP-COM" (its centre c, width w and height h on the
// paper, the scale of the model on the paper), where a model's point stands
// on the paper, whether a paper point or a text's box lies inside the
// viewport, and the layout's masks as boxes; how far a polyline's points
// lie from a text's box.
constexpr const char* kSheetCheckPrelude = R"(import math, sys
import ezdxf
sys.path.insert(0, sys.argv[2])
import sheettext
doc = ezdxf.readfile(sys.argv[1])

class Sheet:
    def __init__(self, n):
        self.name = "平面裁图%d" % n
        self.layout = doc.layouts.get(self.name)
        (self.vp,) = [v for v in self.layout.query("VIEWPORT") if v.dxf.layer == "PP-COM"]
        vp = self.vp
        self.c, self.w, self.h = vp.dxf.center, vp.dxf.width, vp.dxf.height
        self.twist = math.radians(vp.dxf.view_twist_angle)
        self.scale = vp.dxf.height / vp.dxf.view_height
        self.t, self.vc = vp.dxf.view_target_point, vp.dxf.view_center_point
        self.masks = [sheettext.Box("mask", m, [(p.x, p.y) for p in m.boundary_path_wcs()][:4], 1.0)
                      for m in self.layout.query("WIPEOUT")]

    def to_paper(self, x, y):
        dx, dy = x - self.t.x, y - self.t.y
        u = dx * math.cos(self.twist) - dy * math.sin(self.twist) - self.vc.x
        v = dx * math.sin(self.twist) + dy * math.cos(self.twist) - self.vc.y
        return self.c.x + self.scale * u, self.c.y + self.scale * v

    def inside(self, x, y):
        return abs(x - self.c.x) <= self.w / 2 + 1e-6 and abs(y - self.c.y) <= self.h / 2 + 1e-6

    def holds(self, box):
        return all(self.inside(x, y) for x, y in box.corners)

def segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = 0 if dx == dy == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1])

def box_distance(box, points):
    """How far the polyline's points lie from the box (0 where one is inside)."""
    c = box.corners
    best = math.inf
    for p in points:
        inside = all((c[(i + 1) % 4][0] - c[i][0]) * (p[1] - c[i][1])
                     - (c[(i + 1) % 4][1] - c[i][1]) * (p[0] - c[i][0]) >= 0 for i in range(4))
        best = min(best, 0 if inside else min(segment_distance(p, c[i], c[(i + 1) % 4]) for i in range(4)))
    for a, b in zip(points, points[1:]):
        for q in c:
            best = min(best, segment_distance(q, a, b))
    return best

)";

TEST(NextSheetLayoutNumber, OnePastTheLargest) {
    CStringArray names;
    EXPECT_EQ(planworks::NextSheetLayoutNumber(names), 1);
    for (const wchar_t* name : {L"Layout1", L"平面裁图3", L"平面裁图10", L"平面裁图"})
        names.Add(name);
    EXPECT_EQ(planworks::NextSheetLayoutNumber(names), 11);
}

class LayoutCutTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The frames' class comes with the foundation module.
        ASSERT_EQ(acedArxLoad(L"dbframe.dbx"), RTNORM) << acrxDynamicLinker->lastError();
        AddLayer(L"PP-PM-BJCTK");
        m_expectDry = true; // the title frames' catalogue is not installed here
        m_checkMessageBoxes = false;
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"planworks")) acedArxUnload(L"planworks");
        if (acrxDynamicLinker->isModuleLoaded(L"dbframe.dbx")) acedArxUnload(L"dbframe.dbx");
        PlanTest::TearDown();
    }
    // A frame of 200 x 100 paper mm at 1:s, its lower-left corner at (x, y),
    // turned by the angle; "MultipleLayout" written when given.
    AcDbObjectId Frame(double x, double y, double angle, double s, int number, int multiple = -1) {
        auto* frame = new Tarvel::CCivilDbViewFrame(
            P(x, y), AcGeVector3d(std::cos(angle), std::sin(angle), 0), 200 * s / 1000, 100 * s / 1000, 7, s);
        frame->SetNumber(number);
        frame->setLayer(L"PP-PM-BJCTK");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(frame, true, id), Acad::eOk);
        if (multiple >= 0) {
            OxData data(id);
            EXPECT_TRUE(data.SetxData(L"MultipleLayout", 1070, multiple));
        }
        return id;
    }
    // The sheet check `body` (after kSheetCheckPrelude) run as
    // T:\kit\<name>.py on the saved drawing `dxf`, the arguments after it:
    // it prints its faults and ends with 1 when it finds any.
    static void ExpectSheetCheckPasses(const char* name, const char* body, const std::wstring& dxf,
                                       const std::string& arguments = "") {
        const std::filesystem::path script = suitetest::Native(L"T:\\kit") / (std::string(name) + ".py");
        std::ofstream(script) << kSheetCheckPrelude << body;
        std::string out;
        const int rc = platform::test::RunPython(platform::test::EzdxfPython(), script,
                                                 suitetest::Native(dxf).string() + " " +
                                                     (suitetest::SourceRoot() / "scripts/tests").string() + arguments,
                                                 out);
        EXPECT_EQ(rc, 0) << name << ":\n" << out;
    }
    // The sheet viewports of the layout (on "PP-COM"), in its block's order;
    // the layout's own lies on the layer current when it was made.
    static std::vector<AcDbObjectId> Viewports(AcDbDatabase* db, const wchar_t* layout) {
        std::vector<AcDbObjectId> sheets;
        for (const AcDbObjectId& id : plantest::LayoutEntities(db, layout, AcDbViewport::desc())) {
            AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
            if (CString(vp->layer()).CompareNoCase(L"PP-COM") == 0) sheets.push_back(id);
        }
        return sheets;
    }
    // An arc of the road on the layer, about the centre from the angle over
    // the length; its id.
    static AcDbObjectId RoadArc(const AcGePoint3d& centre, double radius, double from, double length,
                                const wchar_t* layer) {
        auto* arc = new AcDbArc(centre, radius, from, from + length / radius);
        arc->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    // The road K1 on "Axis": a straight east from the origin up to the stake
    // `straight`, then a curve to the left of the radius up to `length`; its
    // edges on "Road" 30 m either side, clear of its labels.
    struct CurvedRoad {
        double straight, radius, length;
        AcGePoint3d Centre() const { return P(straight, radius); }
        // The road's point and direction at a stake.
        void At(double stake, AcGePoint3d& point, AcGeVector3d& along) const {
            if (stake <= straight) {
                point = P(stake, 0);
                along = AcGeVector3d::kXAxis;
                return;
            }
            const double a = -kSheetPi / 2 + (stake - straight) / radius;
            point = Centre() + AcGeVector3d(std::cos(a), std::sin(a), 0) * radius;
            along = AcGeVector3d(-std::sin(a), std::cos(a), 0);
        }
        // The check's words for the stakes (kJoinLabelCheck), each with the
        // sheets its label stands on.
        std::string Stakes(const std::vector<std::pair<double, const char*>>& stakes) const {
            std::ostringstream words;
            words.precision(17);
            for (const auto& [stake, sheets] : stakes) {
                AcGePoint3d point;
                AcGeVector3d along;
                At(stake, point, along);
                char number[32];
                std::snprintf(number, sizeof number, stake == std::floor(stake) ? "+%03.0f" : "+%07.3f",
                              stake);
                words << " " << number << "=" << point.x << "," << point.y << "=" << sheets;
            }
            return words.str();
        }
        // Its stake label on the left (+1) or right (-1), as StakeLabel.
        void Label(const wchar_t* string, double stake, int side) const {
            AcGePoint3d point;
            AcGeVector3d along;
            At(stake, point, along);
            StakeLabel(string, stake, point, along, side);
        }
    };
    void Draw(const CurvedRoad& road) {
        AddLayer(L"VR-ZH-DIM");
        AddLayer(L"Road");
        ASSERT_TRUE(DL::WriteStakeDef(Line(P(0, 0), P(road.straight, 0), L"Axis"), L"K1", L"主线", 0,
                                      road.straight, 1, false));
        ASSERT_TRUE(DL::WriteStakeDef(
            RoadArc(road.Centre(), road.radius, -kSheetPi / 2, road.length - road.straight, L"Axis"), L"K1",
            L"主线", road.straight, road.length, 1, false));
        for (double offset : {30.0, -30.0}) {
            Line(P(0, offset), P(road.straight, offset), L"Road");
            RoadArc(road.Centre(), road.radius - offset, -kSheetPi / 2,
                    (road.length - road.straight) * (road.radius - offset) / road.radius, L"Road");
        }
    }
    // The road's sheets: a frame a range, each on a layout of its own,
    // cut; the drawing saved as T:\kit\<name>.dxf.
    std::wstring CutAndSave(const std::vector<std::pair<double, double>>& ranges, const wchar_t* name) {
        CRoadStake road;
        EXPECT_TRUE(road.Set(CString(L"K1"), false));
        planworks::RangeFrameSettings settings;
        settings.multipleLayouts = true;
        EXPECT_EQ(planworks::MakeRangeFrames(road, ranges, settings, 1000).length(),
                  static_cast<int>(ranges.size()));
        Script(L"ALL\n\n");
        planworks::CutToLayoutsFn();
        const std::wstring path = L"T:\\kit\\" + std::wstring(name) + L".dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        return path;
    }
    // A stake label of the road K1 on "VR-ZH-DIM", as the stake labeller
    // draws one at the point of its stake (the road running along `along`)
    // on the road's left (+1) or right (-1): a tick of 2.5 m square to the
    // road, 0.25 wide, and its number a text gap past its end, reading
    // outward, each tagged with its stake.
    static void StakeLabel(const wchar_t* string, double stake, const AcGePoint3d& point,
                           const AcGeVector3d& along, int side) {
        const AcGeVector3d out = along.perpVector() * side;
        auto* tick = new AcDbPolyline();
        tick->addVertexAt(0, AcGePoint2d(point.x, point.y));
        tick->addVertexAt(1, AcGePoint2d(point.x + 2.5 * out.x, point.y + 2.5 * out.y));
        tick->setConstantWidth(kTickWidth);
        tick->setLayer(L"VR-ZH-DIM");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(tick, true, id), Acad::eOk);
        OxData(id).SetxData(L"AUTO_STK_K1", 1040, stake);
        const AcGePoint3d from = point + out * 3;
        auto* text = new AcDbText(from, string, AcDbObjectId::kNull, 2.5, std::atan2(out.y, out.x));
        text->setHorizontalMode(AcDb::kTextLeft);
        text->setVerticalMode(AcDb::kTextVertMid);
        text->setAlignmentPoint(from);
        text->setLayer(L"VR-ZH-DIM");
        ASSERT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
        OxData(id).SetxData(L"AUTO_STK_K1", 1040, stake);
    }
    static constexpr double kTickWidth = 0.25;
};

int MultipleLayoutOfFrame(AcDbObjectId id) {
    OxData data(id);
    int value = -1;
    data.GetxData(L"MultipleLayout", 1070, value);
    return value;
}

// Frames without "MultipleLayout" data: one layout a sheet.
TEST_F(LayoutCutTest, OneLayoutASheetKeepsItsViewportThroughDxf) {
    const AcDbObjectId first = Frame(0, 0, kSheetPi / 6, 500, 2);
    Frame(300, 0, 0, 1000, 1); // numbered first
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    AcDbDatabase back(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
    const auto layerId = [](AcDbDatabase* db, const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        db->getLayerTable(table, AcDb::kForRead);
        AcDbObjectId id;
        table->getAt(name, id);
        table->close();
        return id;
    };
    for (AcDbDatabase* db : {Db(), &back}) {
        ASSERT_EQ(Viewports(db, L"平面裁图1").size(), 1u);
        const auto sheets = Viewports(db, L"平面裁图2");
        ASSERT_EQ(sheets.size(), 1u) << "the frame numbered 2 on the second layout";
        AcDbObjectPointer<AcDbViewport> vp(sheets[0], AcDb::kForRead);
        EXPECT_NEAR(vp->customScale(), 2.0, kSheetTol) << "1000 / 500";
        EXPECT_NEAR(vp->twistAngle(), -kSheetPi / 6, 1e-9);
        EXPECT_NEAR(vp->width(), 100, kSheetTol);
        EXPECT_NEAR(vp->height(), 50, kSheetTol);
        EXPECT_TRUE(vp->isNonRectClipOn());
        EXPECT_FALSE(vp->nonRectClipEntityId().isNull());
        EXPECT_TRUE(vp->isLayerFrozenInViewport(layerId(db, L"PP-PM-BJCTK")));
        EXPECT_TRUE(vp->isLocked());
        Tarvel::CAppXdata tag(L"VIEWPORTHANDLE", db);
        tag.getXdata(vp.object());
        AcDbHandle handle;
        ASSERT_TRUE(tag.getHandle(2000, handle, false));
        EXPECT_EQ(handle, first.handle());
    }
}

// A frame along a road that runs west (turned a half turn): the sheet's
// viewport freezes the label layer, and the paper space holds the labels the
// frame shows, each where the view puts it, reading from the bottom or the
// right of the sheet and without the model label's data; a label outside the
// frame is not copied.
TEST_F(LayoutCutTest, ASheetHoldsItsFramesLabelsReadingFromTheBottomOrTheRight) {
    AddLayer(L"VR-ZH-DIM");
    // Frame of 200 x 100 m at 1:1000 from (0, 0) turned by pi: it covers
    // x -200..0, y -100..0; its centre T = (-100, -50).
    Frame(0, 0, kSheetPi, 1000, 1);
    const AcGePoint3d across = P(-60, -50), along = P(-150, -20), outside = P(100, 100);
    // A text's alignment point, turn and justification.
    struct Placed {
        AcGePoint3d at;
        double rotation;
        AcDb::TextHorzMode mode;
        AcDb::TextVertMode rise;
    };
    // Square to the road (upright in the model), along the road, and one
    // outside the frame.
    const Placed labels[] = {
        {across, kSheetPi / 2, AcDb::kTextCenter, AcDb::kTextBottom},
        {along, 0, AcDb::kTextLeft, AcDb::kTextVertMid},
        {outside, 0, AcDb::kTextLeft, AcDb::kTextVertMid},
    };
    for (const auto& l : labels) {
        auto* text = new AcDbText(l.at, L"+100", AcDbObjectId::kNull, 2.5, l.rotation);
        text->setHorizontalMode(l.mode);
        text->setVerticalMode(l.rise);
        text->setAlignmentPoint(l.at);
        text->setLayer(L"VR-ZH-DIM");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
        OxData(id).SetxData(L"DOZI_K", 1040, 100.0);
    }
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    const auto sheets = Viewports(Db(), L"平面裁图1");
    ASSERT_EQ(sheets.size(), 1u);
    AcDbObjectPointer<AcDbViewport> vp(sheets[0], AcDb::kForRead);
    AcDbLayerTable* table = nullptr;
    Db()->getLayerTable(table, AcDb::kForRead);
    AcDbObjectId labelLayer;
    table->getAt(L"VR-ZH-DIM", labelLayer);
    table->close();
    EXPECT_TRUE(vp->isLayerFrozenInViewport(labelLayer));
    // The view turned by -pi about T: a model point p on the sheet at
    // C - (p - T), C the viewport's centre.
    const AcGePoint3d c = vp->centerPoint(), t = P(-100, -50);
    const auto onSheet = [&](const AcGePoint3d& p) {
        return AcGePoint3d(c.x - (p.x - t.x), c.y - (p.y - t.y), 0);
    };
    vp.close();
    std::vector<AcDbObjectId> copies;
    for (const AcDbObjectId& id : plantest::LayoutEntities(Db(), L"平面裁图1", AcDbText::desc())) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        if (CString(text->layer()).CompareNoCase(L"VR-ZH-DIM") == 0) copies.push_back(id);
    }
    ASSERT_EQ(copies.size(), 2u) << "the label outside the frame stays off the sheet";
    const Placed expected[] = {
        // Read at -pi / 2 on the sheet, turned to pi / 2: its box hangs from
        // the same point the other way.
        {onSheet(across), kSheetPi / 2, AcDb::kTextCenter, AcDb::kTextTop},
        // Read at pi, turned to 0: its box ends at the point.
        {onSheet(along), 0, AcDb::kTextRight, AcDb::kTextVertMid},
    };
    for (size_t i = 0; i < copies.size(); ++i) {
        AcDbObjectPointer<AcDbText> text(copies[i], AcDb::kForRead);
        const auto& e = expected[i];
        EXPECT_NEAR(text->alignmentPoint().x, e.at.x, 1e-6) << i;
        EXPECT_NEAR(text->alignmentPoint().y, e.at.y, 1e-6) << i;
        EXPECT_NEAR(std::remainder(text->rotation() - e.rotation, 2 * kSheetPi), 0, 1e-9) << i;
        EXPECT_EQ(text->horizontalMode(), e.mode) << i;
        EXPECT_EQ(text->verticalMode(), e.rise) << i;
        EXPECT_EQ(text->xData(L"DOZI_K"), nullptr) << i << ": the copy names no stake";
    }
}

TEST_F(LayoutCutTest, SevenSheetsOnOneLayoutStartASecondColumnAtTheBase) {
    for (int i = 0; i < 7; ++i)
        Frame(300.0 * i, 0, 0, 1000, i + 1, 0);
    Script(L"ALL\n\nok\n10,20\n"); // the frames, the missing title frame's box, the base point
    planworks::CutToLayoutsFn();
    const auto sheets = Viewports(Db(), L"平面裁图");
    ASSERT_EQ(sheets.size(), 7u);
    std::vector<AcGePoint3d> centres;
    for (const AcDbObjectId& id : sheets) {
        AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
        centres.push_back(vp->centerPoint());
    }
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(centres[i].x, centres[0].x, kSheetTol) << i;
        EXPECT_GT(centres[i].y, centres[i - 1].y) << i;
    }
    EXPECT_NEAR(centres[6].y, centres[0].y, kSheetTol) << "the seventh at the base's height";
    EXPECT_GT(centres[6].x, centres[0].x) << "in the next column";
}

TEST_F(LayoutCutTest, EditingAFrameKeepsItsSizeInTheModel) {
    const AcDbObjectId id = Frame(0, 0, 0, 1000, 1);
    wchar_t handle[32] = {};
    id.handle().getIntoAsciiBuffer(handle, 32);
    Script(std::wstring(L"handle ") + handle + L"\nMC\n500\n");
    planworks::EditFrameFn();
    AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(id, AcDb::kForRead);
    EXPECT_EQ(frame->GetAttachment(), 5);
    EXPECT_EQ(frame->GetScale(), 500);
    EXPECT_NEAR(frame->GetWidth(), 400, kSheetTol);
    EXPECT_NEAR(frame->GetDrawingWidth(), 200, kSheetTol);
    EXPECT_NEAR(frame->GetDrawingHeight(), 100, kSheetTol);
}

TEST_F(LayoutCutTest, FramesAlongARoadExtendTheFirstAndLastRangeAndASingleOneBothWays) {
    StakedAxis(P(0, 0), P(1000, 0), 0, 1000, L"K1");
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    planworks::RangeFrameSettings settings;
    settings.startExtension = 10;
    settings.endExtension = 20;
    settings.leftWidth = 30;
    settings.rightWidth = 40;
    settings.plotScale = 500;
    const struct {
        std::vector<std::pair<double, double>> ranges;
        std::vector<std::pair<double, double>> spans; // drawn x range of each frame
    } rows[] = {
        {{{100, 400}}, {{90, 420}}},
        {{{100, 400}, {400, 700}}, {{90, 400}, {400, 720}}},
    };
    for (const auto& row : rows) {
        const AcDbObjectIdArray frames = planworks::MakeRangeFrames(road, row.ranges, settings, 1000);
        ASSERT_EQ(frames.length(), static_cast<int>(row.spans.size()));
        for (int i = 0; i < frames.length(); ++i) {
            AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(frames[i], AcDb::kForRead);
            EXPECT_EQ(frame->GetNumber(), i + 1);
            EXPECT_EQ(frame->GetAttachment(), 4);
            EXPECT_NEAR(frame->GetLowerLeftPoint().x - kE, row.spans[i].first, 1e-6);
            EXPECT_NEAR(frame->GetDrawingWidth(), row.spans[i].second - row.spans[i].first, 1e-6);
            EXPECT_NEAR(frame->GetDrawingHeight(), 70, 1e-6) << "30 left and 40 right at 1:1000";
            EXPECT_NEAR(frame->GetLowerLeftPoint().y - kN, -40, 1e-6);
            frame.close();
            EXPECT_EQ(MultipleLayoutOfFrame(frames[i]), 0);
        }
    }
}
// A sheet that starts or ends the road reaches past what stands at that end
// (the end's name, its mark), a text height (2.5) clear; entities not wholly
// within the band's width (50) of the end are no part of it, and a larger
// extension of the dialog stands.
TEST_F(LayoutCutTest, FramesAtTheRoadsEndsHoldWhatStandsThere) {
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    // The start's name 5 to 3 m before it, the end's mark reaching 6 m past
    // it; a line from far behind the start and a circle 80 m behind it.
    auto* name = new AcDbText(P(-5, -1.25), L"QD", AcDbObjectId::kNull, 2.5, 0);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(name, true, id), Acad::eOk);
    ASSERT_EQ(DL::postToDatabase(new AcDbCircle(P(304, 10), AcGeVector3d::kZAxis, 2), true, id), Acad::eOk);
    Line(P(-200, 20), P(-10, 20));
    ASSERT_EQ(DL::postToDatabase(new AcDbCircle(P(-80, 0), AcGeVector3d::kZAxis, 1), true, id), Acad::eOk);
    planworks::RangeFrameSettings settings;
    const struct {
        double startExtension, endExtension;
        std::vector<std::pair<double, double>> ranges;
        std::vector<std::pair<double, double>> spans; // drawn x range of each frame
    } rows[] = {
        {0, 0, {{0, 150}, {150, 300}}, {{-7.5, 150}, {150, 308.5}}},
        {20, 1, {{0, 150}, {150, 300}}, {{-20, 150}, {150, 308.5}}},
        // A range short of the road's ends gets the dialog's extensions.
        {0, 0, {{10, 290}}, {{10, 290}}},
    };
    for (const auto& row : rows) {
        settings.startExtension = row.startExtension;
        settings.endExtension = row.endExtension;
        const AcDbObjectIdArray frames = planworks::MakeRangeFrames(road, row.ranges, settings, 1000);
        ASSERT_EQ(frames.length(), static_cast<int>(row.spans.size()));
        for (int i = 0; i < frames.length(); ++i) {
            AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(frames[i], AcDb::kForRead);
            EXPECT_NEAR(frame->GetLowerLeftPoint().x - kE, row.spans[i].first, 1e-6) << i;
            EXPECT_NEAR(frame->GetDrawingWidth(), row.spans[i].second - row.spans[i].first, 1e-6) << i;
            frame->upgradeOpen();
            frame->erase();
        }
    }
}

// The sheets of a road that runs west, read back by ezdxf as their reader
// sees them: each paper copy of a label reads within -60° to +120° (a
// label square to the road, at 90° or 270° on the sheet, never flipped by
// a rounding), stands whole inside its viewport (the stake at the sheets'
// join on both, the IP's name whose mark is in the frame though the name
// reaches past its border), the IP's tangent line and a circle across the
// join are cut at the border, and no mask hides a mark.
TEST_F(LayoutCutTest, TheSheetsOfARoadRunningWestHoldTheirLabelsWholeWithinTheirBorders) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    AddLayer(L"VR-ZH-DIM");
    AddLayer(L"pp-dl-hjdbz");
    // Stakes 0 to 300 from x = 300 to x = 0: stake z at x = 300 - z.
    ASSERT_TRUE(DL::WriteStakeDef(Line(P(0, 0), P(300, 0), L"Axis"), L"K1", L"主线", 0, 300, -1, false));
    {
        CRoadStake road;
        ASSERT_TRUE(road.Set(CString(L"K1"), false));
        AcGePoint3d start;
        AcDbObjectId piece;
        ASSERT_TRUE(road.Zh_GetPt(0, start, piece));
        ASSERT_NEAR(start.x, P(300, 0).x, 1e-6) << "the road starts in the east";
    }
    const auto text = [&](const wchar_t* string, double stake, const AcGePoint3d& at, double degrees,
                          const wchar_t* layer) {
        auto* label = new AcDbText(at, string, AcDbObjectId::kNull, 2.5, degrees * kSheetPi / 180);
        label->setHorizontalMode(AcDb::kTextLeft);
        label->setVerticalMode(AcDb::kTextBottom);
        label->setAlignmentPoint(at);
        label->setLayer(layer);
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(label, true, id), Acad::eOk);
        if (stake >= 0) OxData(id).SetxData(L"AUTO_STK_K1", 1040, stake);
    };
    const auto circle = [&](const AcGePoint3d& centre, double radius) {
        auto* mark = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
        mark->setLayer(L"pp-dl-hjdbz");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(mark, true, id), Acad::eOk);
    };
    // Labels of the first sheet turned every way in the model; the sheet's
    // twist turns them by a half turn.
    const struct {
        const wchar_t* name;
        double stake, degrees;
    } turned[] = {
        {L"r90", 20, 90}, {L"r100", 40, 100}, {L"r290", 60, 290}, {L"r0", 80, 0}, {L"r200", 110, 200}};
    for (const auto& t : turned)
        text(t.name, t.stake, P(300 - t.stake, 10), t.degrees, L"VR-ZH-DIM");
    // The join's stake, its box across x = 150.
    text(L"+150", 150, P(151, 6), 90, L"VR-ZH-DIM");
    // An IP's mark inside the second sheet, its name reaching past the
    // band's edge (50 m left of the road, y = -50 here as the road runs
    // west), and the tangent line from it past the road's start.
    circle(P(100, -45), 3);
    text(L"JD1", -1, P(98, -51.5), 0, L"pp-dl-hjdbz");
    Line(P(100, -45), P(-40, -45), L"pp-dl-hjdbz");
    // A mark whose name's mask would cover its top, and a circle across the
    // join.
    circle(P(250, 20), 3);
    text(L"JD2", -1, P(249, 22), 0, L"pp-dl-hjdbz");
    circle(P(150, -30), 4);

    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    planworks::RangeFrameSettings settings;
    settings.multipleLayouts = true;
    ASSERT_EQ(planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, settings, 1000).length(), 2);
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    const std::wstring path = L"T:\\kit\\westsheets.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);

    ExpectSheetCheckPasses("westsheets", R"(from ezdxf import bbox
LABELS = ("VR-ZH-DIM", "PP-DL-HJDBZ")
# The sheet's direction of each turned label: the model's less a half turn,
# turned back where that leaves -60 ... +120.
TURNED = {"r90": 90, "r100": 100, "r290": 110, "r0": 0, "r200": 20}
faults, whole = [], {}
for sheet in (Sheet(1), Sheet(2)):
    name, layout, vp = sheet.name, sheet.layout, sheet.vp
    if abs(vp.dxf.view_twist_angle % 360 - 180) > 1e-6:
        faults.append("%s: turned by %.6f, not a half turn" % (name, vp.dxf.view_twist_angle))
    order = {e.dxf.handle: i for i, e in enumerate(layout)}
    labels = [e for e in layout if e.dxf.layer.upper() in LABELS]
    for box in sheettext.boxes(labels):
        rotation = box.entity.dxf.rotation % 360
        if not (rotation <= 120 + 1e-9 or rotation >= 300 - 1e-9):
            faults.append("%s: %r reads at %.6f" % (name, box, rotation))
        if box.text in TURNED and abs((rotation - TURNED[box.text] + 180) % 360 - 180) > 1e-6:
            faults.append("%s: %r at %.6f, not %d" % (name, box, rotation, TURNED[box.text]))
        if sheet.holds(box):
            whole.setdefault(box.text, []).append(name)
        else:
            faults.append("%s: %r reaches past the border" % (name, box))
    for e in labels:
        if e.dxftype() == "TEXT":
            continue
        ext = bbox.extents([e])
        if not (sheet.inside(ext.extmin.x, ext.extmin.y) and sheet.inside(ext.extmax.x, ext.extmax.y)):
            faults.append("%s: %s %s past the border" % (name, e.dxftype(), ext))
    for mask in layout.query("WIPEOUT"):
        m = bbox.extents([mask])
        for e in labels:
            if e.dxftype() not in ("CIRCLE", "ARC"):
                continue
            ext = bbox.extents([e])
            if ext.has_overlap(m) and order[e.dxf.handle] < order[mask.dxf.handle]:
                faults.append("%s: a mask over the %s at %s" % (name, e.dxftype(), e.dxf.center))
for text in list(TURNED) + ["+150", "JD1", "JD2"]:
    if text not in whole:
        faults.append("%s whole on no sheet" % text)
print("\n".join(faults))
sys.exit(1 if faults else 0)
)", path);
}

// The check of the labels of stakes at the joins of a road's sheets (after
// kSheetCheckPrelude): its arguments name each stake by its number (a
// label's last word), its point in the model and the sheets its label
// stands on ("+100=x,y=1.2"). Each copy of such a label stands whole on its
// sheet, along the road (square to its tick, which turns with the label)
// no farther from its stake than its height, beside its tick (its box no
// farther from it than the model's gap and a half height) and nearer to it
// than to any other tick, and no copy's mask meets another's or the road's
// edges.
constexpr const char* kJoinLabelCheck = R"(JOINS, HOLDERS = {}, {}
for word in sys.argv[3:]:
    name, values, sheets = word.split("=")
    JOINS[name] = [float(v) for v in values.split(",")]
    HOLDERS[name] = [int(n) for n in sheets.split(".")]
GAP = 0.5  # the model's gap from a tick's end to its number
TICK = 0.25  # its stroke's width

faults, held = [], {}
for n in sorted({n for sheets in HOLDERS.values() for n in sheets}):
    sheet = Sheet(n)
    texts = sheettext.boxes(sheet.layout.query("TEXT[layer=='VR-ZH-DIM']"))
    ticks = [[(p[0], p[1]) for p in e.get_points()] for e in sheet.layout.query("LWPOLYLINE[layer=='VR-ZH-DIM']")]
    for box in texts:
        number = box.text.split()[-1]
        if number not in JOINS:
            continue
        held.setdefault(number, []).append(n)
        x, y = JOINS[number]
        stake = sheet.to_paper(x, y)
        if not sheet.holds(box):
            faults.append("sheet %d: %r reaches past its border" % (n, box))
        # Its tick, drawn from its stake (along a border, a half stroke in).
        mine = [tk for tk in ticks if min(math.dist(stake, p) for p in tk) < TICK / 2 + 0.001]
        if not mine:
            faults.append("sheet %d: %r has no tick at its stake" % (n, box))
            continue
        # The road's direction square to its tick (which turns with its
        # label where the label turned onto the sheet).
        end = max((p for tk in mine for p in tk), key=lambda p: math.dist(stake, p))
        length = math.dist(stake, end)
        if length < TICK:
            faults.append("sheet %d: %r has its tick cut away" % (n, box))
            continue
        along = (-(end[1] - stake[1]) / length, (end[0] - stake[0]) / length)
        middle = (sum(p[0] for p in box.corners) / 4, sum(p[1] for p in box.corners) / 4)
        off = abs((middle[0] - stake[0]) * along[0] + (middle[1] - stake[1]) * along[1])
        if off > box.height + 1e-6:
            faults.append("sheet %d: %r %.3f along the road from its stake" % (n, box, off))
        own = min(box_distance(box, tk) for tk in mine)
        other = min([box_distance(box, tk) for tk in ticks if tk not in mine] + [math.inf])
        if own > GAP + box.height / 2:
            faults.append("sheet %d: %r %.3f from its tick" % (n, box, own))
        if other <= own:
            faults.append("sheet %d: %r %.3f from another tick, %.3f from its own" % (n, box, other, own))
    for a, b in sheettext.covering_pairs(sheet.masks, 0):
        faults.append("sheet %d: masks meet at %s and %s" % (n, a.corners[0], b.corners[0]))
    for e in doc.modelspace().query("ARC LINE[layer=='Road']"):
        ends = e.flattening(0.001) if e.dxftype() == "ARC" else (e.dxf.start, e.dxf.end)
        points = [sheet.to_paper(p.x, p.y) for p in ends]
        for a, b in zip(points, points[1:]):
            for m in sheet.masks:
                if sheettext.crosses(m, a, b, 0):
                    faults.append("sheet %d: a mask over the road's edge at %s" % (n, m.corners[0]))
                    break
for number, sheets in HOLDERS.items():
    if sorted(held.get(number, [])) != sheets:
        faults.append("%s on sheets %s, not %s" % (number, held.get(number), sheets))
print("\n".join(faults))
sys.exit(1 if faults else 0)
)";

// A road cut into sheets at an angle: a straight of 100 m, then a curve of
// 800 m to the left, its frames of 100 m along their chords, so that the
// borders at the joins on the curve stand slanted to the road. The labels of
// the joins' stakes (a tick of 2.5 m square to the road, drawn 0.25 wide as
// the stake labeller draws it, the number a text gap past its end) stand on the curve's outside, where the
// road leaves both sheets slanted (+100, +300), and on its inside (+200); +100's border on the first sheet
// lies along its tick. Read back by ezdxf, each copy of a join's label stands whole on its sheet, along the
// road no farther from its stake than its height and beside its tick on the sheet, and no copy's mask meets
// another's (ZH +305.300 stands beside +300 on the fourth sheet) or the road's edges.
TEST_F(LayoutCutTest, TheLabelsAtTheJoinsOfARoadCutAtAnAngleStandAtTheirStakes) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const CurvedRoad road{100, 800, 400};
    Draw(road);
    road.Label(L"+100", 100, -1);
    road.Label(L"+200", 200, 1);
    road.Label(L"+300", 300, -1);
    road.Label(L"ZH +305.300", 305.3, -1);
    const std::wstring path = CutAndSave({{0, 100}, {100, 200}, {200, 300}, {300, 400}}, L"joinsheets");

    ExpectSheetCheckPasses("joinsheets", kJoinLabelCheck, path,
                           road.Stakes({{100, "1.2"}, {200, "2.3"}, {300, "3.4"}}));
}

// A join where the road's straight runs into a tight curve to the left (a
// radius of 150 m from its ZH stake at +153.7): the second sheet's frame
// lies along its chord over the curve, so that its border cuts the straight
// slanted at the join's stake +150, 3.7 m before ZH, both labelled on the
// road's right, where the road leaves the sheet slanted. No place beside
// +150's tick on the second sheet is clear of ZH's tick and label. Read
// back by ezdxf (kJoinLabelCheck), on both sheets +150 stands beside its
// own tick, nearer to it than to ZH's, so that it reads as its stake's
// number, and ZH's label beside its tick on the second; whether ZH's label
// was drawn before the stakes' or after them.
TEST_F(LayoutCutTest, AJoinLabelBesideAnotherStakesLabelStandsBesideItsOwnTick) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const CurvedRoad road{153.7, 150, 450};
    for (const bool zhFirst : {false, true}) {
        SCOPED_TRACE(zhFirst ? "ZH's label drawn first" : "ZH's label drawn last");
        if (zhFirst) {
            TearDown();
            SetUp();
        }
        Draw(road);
        if (zhFirst) road.Label(L"ZH +153.700", 153.7, -1);
        for (double stake : {100.0, 150.0, 200.0, 250.0, 300.0, 350.0}) {
            wchar_t number[16];
            std::swprintf(number, 16, L"+%03d", static_cast<int>(stake));
            road.Label(number, stake, -1);
        }
        if (!zhFirst) road.Label(L"ZH +153.700", 153.7, -1);
        const std::wstring path = CutAndSave({{0, 150}, {150, 300}, {300, 450}}, L"tightjoin");
        ExpectSheetCheckPasses("tightjoin", kJoinLabelCheck, path, road.Stakes({{150, "1.2"}, {153.7, "2"}}));
    }
}

// The names of the IPs of a road cut into two sheets at x = 150, read back
// by ezdxf: a name stands on every sheet that shows a part of its mark,
// whole, no farther from the mark than its height, its mask clear of the
// others' and of the road's edges. JD1's circle lies 0.85 m past the first
// sheet, JD2's 0.3 m short of it (its name beyond it, an edge of a side road
// where a straight move in would put it); JD3 belongs to its nearest mark,
// which only the first sheet shows, though JD4's lies nearer to that mark
// than JD3 does.
TEST_F(LayoutCutTest, ThePointMarksAreNamedOnEverySheetThatShowsThem) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    AddLayer(L"pp-dl-hjdbz");
    AddLayer(L"Road");
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    Line(P(138, 26), P(150, 22.5), L"Road");
    const struct {
        const wchar_t* name;
        AcGePoint3d mark, text; // the circle's centre, the name's middle
        const char* sheets;     // the sheets it stands on
    } points[] = {
        {L"JD1", P(150.85, -22), P(154, -24.75), "1,2"},
        {L"JD2", P(149.7, 20), P(153.5, 22.75), "1,2"},
        {L"JD3", P(148, 35), P(142, 35), "1"},
        {L"JD4", P(151.5, 35), P(156, 35), "2"},
    };
    std::ostringstream args;
    args.precision(17);
    // The circles first, in the table's order, then the names.
    for (const auto& p : points) {
        auto* circle = new AcDbCircle(p.mark, AcGeVector3d::kZAxis, 1.25);
        circle->setLayer(L"pp-dl-hjdbz");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(circle, true, id), Acad::eOk);
        args << " " << std::string(p.name, p.name + std::wcslen(p.name)) << "=" << p.mark.x << "," << p.mark.y
             << "," << p.sheets;
    }
    for (const auto& p : points) {
        auto* text = new AcDbText(p.text, p.name, AcDbObjectId::kNull, 2.5, 0);
        text->setHorizontalMode(AcDb::kTextMid);
        text->setAlignmentPoint(p.text);
        text->setLayer(L"pp-dl-hjdbz");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
    }
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    planworks::RangeFrameSettings settings;
    settings.multipleLayouts = true;
    ASSERT_EQ(planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, settings, 1000).length(), 2);
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    const std::wstring path = L"T:\\kit\\namedsheets.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);

    ExpectSheetCheckPasses("namedsheets", R"(RADIUS = 1.25
MARKS, SHEETS = {}, {}
for word in sys.argv[3:]:
    name, values = word.split("=")
    x, y, *sheets = values.split(",")
    MARKS[name] = (float(x), float(y))
    SHEETS[name] = [int(s) for s in sheets]
faults, held = [], {}
for n in (1, 2):
    sheet = Sheet(n)
    for box in sheettext.boxes(sheet.layout.query("TEXT[layer=='pp-dl-hjdbz']")):
        held.setdefault(box.text, []).append(n)
        if not sheet.holds(box):
            faults.append("sheet %d: %r reaches past its border" % (n, box))
        # How far the box lies from its mark: from the circle's centre, less
        # its radius (0 where the centre lies inside the box).
        centre = sheet.to_paper(*MARKS[box.text])
        a = box.corners
        edges = [(a[i], a[(i + 1) % 4]) for i in range(4)]
        def foot(p, q):
            dx, dy = q[0] - p[0], q[1] - p[1]
            s = max(0, min(1, ((centre[0] - p[0]) * dx + (centre[1] - p[1]) * dy) / (dx * dx + dy * dy)))
            return math.hypot(p[0] + s * dx - centre[0], p[1] + s * dy - centre[1])
        inside = all((q[0] - p[0]) * (centre[1] - p[1]) - (q[1] - p[1]) * (centre[0] - p[0]) >= 0 for p, q in edges)
        away = (0 if inside else min(foot(p, q) for p, q in edges)) - RADIUS * sheet.scale
        if away > box.height + 1e-6:
            faults.append("sheet %d: %r %.3f from its mark" % (n, box, away))
    for a, b in sheettext.covering_pairs(sheet.masks, 0):
        faults.append("sheet %d: masks meet at %s and %s" % (n, a.corners[0], b.corners[0]))
    for e in doc.modelspace().query("LINE[layer=='Road']"):
        a, b = sheet.to_paper(e.dxf.start.x, e.dxf.start.y), sheet.to_paper(e.dxf.end.x, e.dxf.end.y)
        for m in sheet.masks:
            if sheettext.crosses(m, a, b, 0):
                faults.append("sheet %d: a mask over the road's edge at %s" % (n, m.corners[0]))
for name, sheets in SHEETS.items():
    if sorted(held.get(name, [])) != sheets:
        faults.append("%s on sheets %s, not %s" % (name, held.get(name), sheets))
print("\n".join(faults))
sys.exit(1 if faults else 0)
)", path, args.str());
}

// The plan of a road cut into two sheets at its stake +150, labelled as the
// stake labeller labels it on the road's left (the number reading up,
// centred on its tick's line), its start mark's circle (radius 1.25) with
// its name "QD" beside it, so that the name's mask on the first sheet takes
// in the circle's right side and the circle is drawn over it. A typed ERASE
// takes what the designer sees under the pick: on the plan, picked on the
// label's middle, where the frames' common edge, drawn after the label,
// runs up through it, the frame drawn last, not the label; on the first
// sheet, picked 0.31 inside the circle's right side, within the mask, the
// circle, not the mask.
TEST_F(LayoutCutTest, APickOnThePlanOrItsSheetTakesWhatIsDrawnOnTop) {
    AddLayer(L"VR-ZH-DIM");
    AddLayer(L"pp-dl-hjdbz");
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    StakeLabel(L"+150", 150, P(150, 0), AcGeVector3d::kXAxis, 1);
    auto* circle = new AcDbCircle(P(0, -20), AcGeVector3d::kZAxis, 1.25);
    circle->setLayer(L"pp-dl-hjdbz");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(circle, true, id), Acad::eOk);
    auto* name = new AcDbText(P(3, -20), L"QD", AcDbObjectId::kNull, 2.5, 0);
    name->setHorizontalMode(AcDb::kTextMid);
    name->setAlignmentPoint(P(3, -20));
    name->setLayer(L"pp-dl-hjdbz");
    ASSERT_EQ(DL::postToDatabase(name, true, id), Acad::eOk);
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    planworks::RangeFrameSettings settings;
    settings.multipleLayouts = true;
    const AcDbObjectIdArray frames = planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, settings, 1000);
    ASSERT_EQ(frames.length(), 2);
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();

    // The entities of a space of the class on the layer.
    const auto of = [&](const wchar_t* layout, const AcRxClass* kind, const wchar_t* layer) {
        std::vector<AcDbObjectId> ids;
        for (const AcDbObjectId& e : plantest::LayoutEntities(Db(), layout, kind)) {
            AcDbEntityPointer entity(e, AcDb::kForRead);
            if (CString(entity->layer()).CompareNoCase(layer) == 0) ids.push_back(e);
        }
        return ids;
    };
    const auto erased = [](AcDbObjectId e) {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, e, AcDb::kForRead, true), Acad::eOk);
        const bool gone = entity->isErased();
        entity->close();
        return gone;
    };
    const auto erase = [](const AcGePoint3d& at) {
        const ads_point pt = {at.x, at.y, 0};
        resbuf* steps = acutBuildList(RTSTR, L"ERASE", RTPOINT, pt, RTSTR, L"", 0);
        EXPECT_EQ(acedCmd(steps), RTNORM);
        acutRelRb(steps);
    };

    ASSERT_EQ(acdbLayoutManager()->setCurrentLayout(L"Model"), Acad::eOk);
    const std::vector<AcDbObjectId> label = of(L"Model", AcDbText::desc(), L"VR-ZH-DIM");
    ASSERT_EQ(label.size(), 1u);
    // The label's box runs over x 148.75..151.25 from y 3 to 8.
    erase(P(150, 5.5));
    EXPECT_FALSE(erased(label[0]));
    EXPECT_FALSE(erased(frames[0]));
    EXPECT_TRUE(erased(frames[1]));
    ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM);
    EXPECT_FALSE(erased(frames[1]));

    ASSERT_EQ(acdbLayoutManager()->setCurrentLayout(L"平面裁图1"), Acad::eOk);
    const std::vector<AcDbObjectId> marks = of(L"平面裁图1", AcDbCircle::desc(), L"pp-dl-hjdbz");
    const std::vector<AcDbObjectId> masks = of(L"平面裁图1", AcDbWipeout::desc(), L"pp-dl-hjdbz");
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_EQ(masks.size(), 1u);
    AcGePoint3d at;
    {
        AcDbObjectPointer<AcDbCircle> mark(marks[0], AcDb::kForRead);
        at = mark->center() + AcGeVector3d::kXAxis * (mark->radius() - 0.31);
        AcDbObjectPointer<AcDbWipeout> mask(masks[0], AcDb::kForRead);
        AcDbExtents box;
        ASSERT_EQ(mask->getGeomExtents(box), Acad::eOk);
        ASSERT_TRUE(at.x > box.minPoint().x && at.x < box.maxPoint().x && at.y > box.minPoint().y &&
                    at.y < box.maxPoint().y)
            << "the pick lies within the mask";
    }
    erase(at);
    EXPECT_TRUE(erased(marks[0]));
    EXPECT_FALSE(erased(masks[0]));
}

// Two cuts of the road's two frames onto the one layout, then, with the
// module loaded, the road relabelled at another interval (the new labels
// added, the old ones erased by the ERASE command): when the command ends
// every sheet holds the road's labels as they are now, one copy of each
// label its frame shows on a mask of its own, none of the old.
TEST_F(LayoutCutTest, RelabellingTheRoadRelabelsEachSheetOnceWhenTheCommandEnds) {
    AddLayer(L"VR-ZH-DIM");
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    const auto label = [&](double stake) {
        wchar_t name[16] = {};
        std::swprintf(name, 16, L"+%03d", static_cast<int>(stake));
        auto* text = new AcDbText(P(stake, 5), name, AcDbObjectId::kNull, 2.5, kSheetPi / 2);
        text->setLayer(L"VR-ZH-DIM");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
        OxData(id).SetxData(L"AUTO_STK_K1", 1040, stake);
        return id;
    };
    std::vector<AcDbObjectId> old;
    for (double stake : {50.0, 100.0, 250.0})
        old.push_back(label(stake));
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    ASSERT_EQ(planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, planworks::RangeFrameSettings{}, 1000)
                  .length(),
              2);
    Script(L"ALL\n\nok\n0,0\nALL\n\nok\n0,1000\n"); // each cut: the frames, the missing title frame's box,
                                                    // its base
    planworks::CutToLayoutsFn();
    ASSERT_EQ(acdbLayoutManager()->setCurrentLayout(L"Model"),
              Acad::eOk); // the frames are picked in the model
    planworks::CutToLayoutsFn();
    ASSERT_EQ(Viewports(Db(), L"平面裁图").size(), 4u);

    // The module loaded, as the job has it: its watch follows the labels.
    ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError();
    std::vector<double> now;
    for (double stake = 20; stake < 300; stake += 40) {
        label(stake);
        now.push_back(stake);
    }
    std::vector<ads_name> names(old.size());
    resbuf* erase = acutBuildList(RTSTR, L"ERASE", 0);
    resbuf* last = erase;
    for (size_t i = 0; i < old.size(); ++i) {
        ASSERT_EQ(acdbGetAdsName(names[i], old[i]), Acad::eOk);
        last->rbnext = acutBuildList(RTENAME, names[i], 0);
        last = last->rbnext;
    }
    last->rbnext = acutBuildList(RTSTR, L"", 0);
    const int rc = acedCmd(erase);
    acutRelRb(erase);
    acedArxUnload(L"planworks");
    ASSERT_EQ(rc, RTNORM);

    std::map<std::wstring, int> copies;
    int masks = 0;
    for (const AcDbObjectId& id : plantest::LayoutEntities(Db(), L"平面裁图")) {
        AcDbEntityPointer entity(id, AcDb::kForRead);
        if (AcDbWipeout::cast(entity.object()) != nullptr) ++masks;
        if (const AcDbText* text = AcDbText::cast(entity.object());
            text != nullptr && CString(text->layer()).CompareNoCase(L"VR-ZH-DIM") == 0)
            ++copies[text->textStringConst()];
    }
    std::map<std::wstring, int> expected;
    for (double stake : now) {
        wchar_t name[16] = {};
        std::swprintf(name, 16, L"+%03d", static_cast<int>(stake));
        expected[name] = 2; // one on a sheet of each cut
    }
    EXPECT_EQ(copies, expected);
    EXPECT_EQ(masks, 2 * static_cast<int>(now.size()));
}

// The plan of a road of 300 m cut into two sheets of a layout each, its
// stake labels "+050", "+100", "+150" (at the join, on both sheets, its
// mask reaching the border) and "+250" copied onto them, opened and
// changed in a console host session with the plan module loaded, as a
// designer does; the saved plans read back by ezdxf.
class SheetSessionTest : public LayoutCutTest {
protected:
    // The plan saved as T:\kit\plan.dxf, cut when asked; the labels' handles
    // by their texts.
    std::map<std::wstring, std::wstring> SavePlan(bool cut, const std::function<void()>& afterCut = {}) {
        AddLayer(L"VR-ZH-DIM");
        StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
        std::map<std::wstring, std::wstring> handles;
        for (double stake : {50.0, 100.0, 150.0, 250.0}) {
            wchar_t name[16] = {};
            std::swprintf(name, 16, L"+%03d", static_cast<int>(stake));
            auto* text = new AcDbText(P(stake, 5), name, AcDbObjectId::kNull, 2.5, kSheetPi / 2);
            text->setLayer(L"VR-ZH-DIM");
            AcDbObjectId id;
            EXPECT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
            OxData(id).SetxData(L"AUTO_STK_K1", 1040, stake);
            wchar_t handle[32] = {};
            id.handle().getIntoAsciiBuffer(handle, 32);
            handles[name] = handle;
        }
        CRoadStake road;
        EXPECT_TRUE(road.Set(CString(L"K1"), false));
        planworks::RangeFrameSettings settings;
        settings.multipleLayouts = true;
        EXPECT_EQ(planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, settings, 1000).length(), 2);
        if (cut) {
            Script(L"ALL\n\nok\n"); // the frames, the missing title frame's box
            planworks::CutToLayoutsFn();
        }
        if (afterCut) afterCut();
        // The current layer is not the layer "0" a cut leaves behind when
        // its layers go.
        resbuf axis{nullptr, RTSTR, {}};
        axis.resval.rstring = const_cast<wchar_t*>(L"Axis");
        EXPECT_EQ(acedSetVar(L"CLAYER", &axis), RTNORM);
        EXPECT_EQ(Db()->dxfOut(L"T:\\kit\\plan.dxf"), Acad::eOk);
        return handles;
    }
    // The steps typed on the opened plan, which is then saved again; the
    // reader's faults in that save against the plan as saved (sheets.py):
    // both open on one layout (`shown` when given), and each sheet of both
    // is drawn as a freshly cut one: in the reader's draw order its masks
    // come right after its viewport, under everything else drawn after it
    // (the labels' marks and texts, its frame line), and its viewport is
    // clipped by its frame line, one on the sheet. With `designers`, the
    // session loads the road library module before this one, as a
    // designer's host does.
    std::string ChangedPlan(const std::wstring& steps, const std::string& check,
                            const std::string& shown = "", bool designers = false) {
        const std::string python = platform::test::EzdxfPython();
        const std::string after = "after" + std::to_string(++m_saves) + ".dxf";
        const std::wstring script = L"OPEN plan.dxf\n" + steps + L"(command \"saveas\" \"" +
                                    platform::Utf8ToWide(after) + L"\")\nQUIT\n";
        // The road library module reads the installation's information as
        // it loads and drops it as it unloads: the case's own goes first
        // and is read again after.
        if (designers) {
            delete g_pVorlAppInfo;
            g_pVorlAppInfo = nullptr;
        }
        std::vector<std::wstring> modules{L"planworks"};
        if (designers) modules.insert(modules.begin(), L"roadcore");
        const suitetest::HostRun run =
            suitetest::RunHostScript(script, modules, suitetest::Native(L"T:\\kit"));
        if (designers && g_pVorlAppInfo == nullptr) {
            g_pVorlAppInfo = new CVorlAppInfo();
            g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
            g_pVorlAppInfo->ReadAppInfo();
        }
        EXPECT_EQ(run.status, 0);
        for (const auto& failure : run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
        const std::filesystem::path kit = suitetest::Native(L"T:\\kit");
        std::ofstream(kit / "sheets.py") << R"(import sys
import ezdxf
import ezdxf.reorder
LABELS = ("VR-ZH-DIM", "PP-DL-HJDBZ")
def read(path):
    doc = ezdxf.readfile(path)
    model = sorted((e.dxf.text, e.dxf.layer.upper(), round(e.dxf.insert.x, 6), round(e.dxf.insert.y, 6))
                   for e in doc.modelspace().query("TEXT"))
    sheets = {}
    for layout in doc.layouts:
        if layout.name != "Model":
            sheets[layout.name] = sorted(
                (e.dxf.text, round(e.dxf.insert.x, 6), round(e.dxf.insert.y, 6), round(e.dxf.rotation, 6),
                 e.has_xdata("VORL_SHEETLABEL"))
                for e in layout.query("TEXT") if e.dxf.layer.upper() in LABELS)
    layers = sorted(layer.dxf.name for layer in doc.layers)
    return doc, model, sheets, layers
def drawn_as_cut(doc, name):
    faults = []
    for layout in doc.layouts:
        views = [v for v in layout.query("VIEWPORT") if v.dxf.layer == "PP-COM"]
        if not views:
            continue
        order = list(ezdxf.reorder.ascending(layout, layout.get_redraw_order()))
        frames = [e for e in layout.query("LWPOLYLINE") if e.dxf.layer == "PP-COM"]
        for view in views:
            after = order[order.index(view) + 1:]
            masks = [i for i, e in enumerate(after) if e.dxftype() == "WIPEOUT"]
            others = [(i, e) for i, e in enumerate(after) if e.dxftype() != "WIPEOUT"]
            if not masks:
                faults.append("%s %s: no mask" % (name, layout.name))
            faults += ["%s %s: a mask over the %s %s" % (name, layout.name, e.dxftype(), e.dxf.handle)
                       for i, e in others if masks and i < max(masks)]
            clip = doc.entitydb.get(view.dxf.get("clipping_boundary_handle", "0"))
            if len(frames) != 1 or clip is not frames[0]:
                faults.append("%s %s: the viewport clipped by %r, its frame lines %r"
                              % (name, layout.name, clip, frames))
    return faults
plan, model, sheets, layers = read(sys.argv[1])
after, model_after, sheets_after, layers_after = read(sys.argv[2])
check, faults = sys.argv[3], []
faults += drawn_as_cut(plan, "the plan") + drawn_as_cut(after, "the save")
opens, opens_after = plan.layouts.active_layout().name, after.layouts.active_layout().name
if opens_after != opens:
    faults.append("the save opens on %s, not %s" % (opens_after, opens))
if len(sys.argv) > 4 and opens != sys.argv[4]:
    faults.append("the plan opens on %s, not %s" % (opens, sys.argv[4]))
if check != "uncut":
    # The plan as cut: each label of the model on a sheet.
    held = {c[0] for copies in sheets.values() for c in copies}
    faults += ["the cut plan holds %s on no sheet" % m[0] for m in model if m[0] not in held]
if check == "as cut":
    # Each label once on its sheets, where the cut put it, tagged.
    if model_after != model:
        faults.append("the model's labels: %r, not %r" % (model_after, model))
    if sheets_after != sheets:
        faults.append("the sheets: %r, not %r" % (sheets_after, sheets))
elif check.startswith("left "):
    # The label moved off the label layers is on layer 0, on no sheet.
    text = check[5:]
    moved = sorted((t, "0" if t == text else layer, x, y) for t, layer, x, y in model)
    if model_after != moved:
        faults.append("the model's labels: %r, not %r" % (model_after, moved))
    kept = {name: [c for c in copies if c[0] != text] for name, copies in sheets.items()}
    if sheets_after != kept:
        faults.append("the sheets: %r, not %r" % (sheets_after, kept))
elif check.startswith("gone "):
    # The label erased from the model and from every sheet.
    text = check[5:]
    if model_after != [m for m in model if m[0] != text]:
        faults.append("the model's labels: %r" % (model_after,))
    kept = {name: [c for c in copies if c[0] != text] for name, copies in sheets.items()}
    if sheets_after != kept:
        faults.append("the sheets: %r, not %r" % (sheets_after, kept))
elif check.startswith("added "):
    # A new label of the road: in the model, and on the sheets beside
    # those they held (on one at least).
    text = check[6:]
    if sorted(m[0] for m in model_after) != sorted([m[0] for m in model] + [text]):
        faults.append("the model's labels: %r" % (model_after,))
    for name, copies in sheets.items():
        texts = sorted(c[0] for c in sheets_after.get(name, []) if c[0] != text)
        if texts != sorted(c[0] for c in copies):
            faults.append("%s: %r, not %r and %s" % (name, sheets_after.get(name), copies, text))
    if not any(c[0] == text for copies in sheets_after.values() for c in copies):
        faults.append("no sheet holds %s" % text)
elif check.startswith("renamed "):
    # The label's text changed in the model and on every sheet.
    text, now = check.split()[1:]
    if sorted(m[0] for m in model_after) != sorted(now if m[0] == text else m[0] for m in model):
        faults.append("the model's labels: %r" % (model_after,))
    renamed = {name: sorted(now if c[0] == text else c[0] for c in copies) for name, copies in sheets.items()}
    if {name: sorted(c[0] for c in copies) for name, copies in sheets_after.items()} != renamed:
        faults.append("the sheets: %r, not %r" % (sheets_after, renamed))
elif check.startswith("relabelled "):
    # The road labelled again: the model holds the labels given and no
    # other, each sheet the labels given for it, where the refresh put
    # them.
    wanted = dict(part.split("=") for part in check.split()[1:])
    everyone = sorted(set(t for texts in wanted.values() for t in texts.split(",")))
    if sorted(m[0] for m in model_after) != everyone:
        faults.append("the model's labels: %r, not %r" % (model_after, everyone))
    for name, texts in wanted.items():
        if sorted(c[0] for c in sheets_after.get(name, [])) != sorted(texts.split(",")):
            faults.append("%s: %r, not %s" % (name, sheets_after.get(name), texts))
elif check == "uncut":
    # No sheet, the model shown and the current layer as before the cut.
    for name in sheets_after:
        if name.startswith("平面裁图"):
            faults.append("the layout %s is left" % name)
    for var in ("$CLAYER", "$TILEMODE"):
        if after.header[var] != plan.header[var]:
            faults.append("%s %r, not %r" % (var, after.header[var], plan.header[var]))
    if layers_after != layers:
        faults.append("the layers %r, not %r" % (layers_after, layers))
for name, copies in sheets_after.items():
    texts = [c[0] for c in copies]
    faults += ["%s holds %s twice" % (name, t) for t in sorted(set(texts)) if texts.count(t) > 1]
    faults += ["%s holds %s without its sheet's tag" % (name, c[0]) for c in copies if not c[4]]
if faults:
    print("\n".join(faults))
sys.exit(1 if faults else 0)
)";
        std::string out;
        platform::test::RunPython(
            python, kit / "sheets.py",
            (kit / "plan.dxf").string() + " " + (kit / after).string() + " '" + check + "'" +
                (shown.empty() ? "" : " '" + shown + "'"),
            out);
        return out;
    }
    // A designer's note on the first sheet, made after the cut: a TEXT with
    // its extended data inside the sheet's viewport; its handle.
    std::wstring AddSheetNote() {
        const std::vector<AcDbObjectId> views = Viewports(Db(), L"平面裁图1");
        EXPECT_EQ(views.size(), 1u);
        if (views.empty()) return L"";
        AcGePoint3d centre;
        AcDbObjectId paper;
        {
            AcDbObjectPointer<AcDbViewport> view(views[0], AcDb::kForRead);
            centre = view->centerPoint();
            paper = view->ownerId();
        }
        auto* note = new AcDbText(centre, L"设计说明", AcDbObjectId::kNull, 2.5, 0);
        note->setLayer(L"0");
        AcDbObjectId id;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> block(paper, AcDb::kForWrite);
            EXPECT_EQ(block->appendAcDbEntity(id, note), Acad::eOk);
            note->close();
        }
        EXPECT_TRUE(OxData(id).SetxData(L"DESIGNNOTE", 1000, L"designer"));
        wchar_t handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle, 32);
        return handle;
    }
    // The label of the text in model space, for LISP.
    static std::wstring Label(const wchar_t* text) {
        return std::wstring(L"(setq e ") + LabelExpression(text) + L")\n";
    }
    static std::wstring LabelExpression(const wchar_t* text) {
        return std::wstring(L"(ssname (ssget \"X\" '((1 . \"") + text + L"\") (-3 (\"AUTO_STK_K1\")))) 0)";
    }
    // A LISP command EE, typed by its name, that erases the label with
    // entdel (no command of the host's inside it).
    static std::wstring EraseByLispCommand(const wchar_t* text) {
        return L"(defun c:ee () (entdel " + LabelExpression(text) + L") (princ))\nEE\n";
    }
    int m_saves = 0;
};

// U after a label changed on the cut plan (erased with ERASE, its text
// changed with CHANGE or with entmod) takes back the change and the sheets'
// refresh together: each label is on its sheets once, where the cut put
// it, and no copy lost its sheet's tag.
TEST_F(SheetSessionTest, UAfterALabelChangeLeavesTheSheetsAsTheyWere) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const auto handles = SavePlan(true);
    const std::wstring h = handles.at(L"+100");
    const struct {
        const char* what;
        std::wstring steps;
    } rows[] = {
        {"ERASE", L"ERASE\nhandle " + h + L"\n\n"},
        // The selection's end, the change point, the text's point, style,
        // height and rotation kept; its text.
        {"CHANGE of its text", L"CHANGE\nhandle " + h + L"\n\n\n\n\n\n\n+777\n"},
        {"entmod of its text",
         Label(L"+100") + L"(entmod (subst '(1 . \"+777\") (assoc 1 (entget e)) (entget e)))\n"},
        // A command after it that changes nothing U takes back.
        {"entdel in a LISP command typed by its name", EraseByLispCommand(L"+100") + L"ZOOM\nE\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ChangedPlan(row.steps + L"U\n", "as cut"), "");
    }
}

// A label erased by a LISP command typed by its name leaves the sheets as
// the command ends, as it does when a command of the host's erases it.
TEST_F(SheetSessionTest, ALabelErasedByALispCommandLeavesTheSheetsAsItEnds) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    SavePlan(true);
    EXPECT_EQ(ChangedPlan(EraseByLispCommand(L"+100"), "gone +100"), "");
}

// A label changed onto layer 0 (with CHANGE or with entmod of its layer)
// leaves the sheets: none holds a copy of it, the others keep theirs.
TEST_F(SheetSessionTest, ALabelMovedOffTheLabelLayersLeavesTheSheets) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const auto handles = SavePlan(true);
    const std::wstring h = handles.at(L"+100");
    const struct {
        const char* what;
        std::wstring steps;
    } rows[] = {
        {"CHANGE of its layer", L"CHANGE\nhandle " + h + L"\n\nP\nLA\n0\n\n"},
        {"entmod of its group 8",
         Label(L"+100") + L"(entmod (subst '(8 . \"0\") (assoc 8 (entget e)) (entget e)))\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ChangedPlan(row.steps, "left +100"), "");
    }
}

// A change of a label on the cut plan refreshes the sheets, each drawn as a
// freshly cut one (ChangedPlan): its masks under the labels' marks and
// texts and under its frame line, which still clips its viewport. The
// label erased (ERASE), its text changed (CHANGE), taken off the label
// layers (CHANGE of its layer), erased by a LISP command; each of the first
// and the third taken back with U and done again with REDO.
TEST_F(SheetSessionTest, AChangedSheetIsDrawnAsAFreshlyCutOne) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const auto handles = SavePlan(true);
    const std::wstring erase = L"ERASE\nhandle " + handles.at(L"+150") + L"\n\n";
    const std::wstring layer = L"CHANGE\nhandle " + handles.at(L"+150") + L"\n\nP\nLA\n0\n\n";
    const struct {
        const char* what;
        std::wstring steps;
        const char* check;
    } rows[] = {
        {"ERASE", erase, "gone +150"},
        {"CHANGE of its text", L"CHANGE\nhandle " + handles.at(L"+150") + L"\n\n\n\n\n\n\n+777\n",
         "renamed +150 +777"},
        {"CHANGE of its layer", layer, "left +150"},
        {"entdel in a LISP command typed by its name", EraseByLispCommand(L"+150"), "gone +150"},
        {"ERASE, U and REDO", erase + L"U\nREDO\n", "gone +150"},
        {"CHANGE of its layer, U and REDO", layer + L"U\nREDO\n", "left +150"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ChangedPlan(row.steps, row.check), "");
    }
}

// A note the designer put on a sheet after the cut stays the entity it was
// through every change of the road's labels that refreshes the sheet: the
// entity name a LISP program took before still reads it, with its handle,
// text and extended data, and the save holds it under that handle, drawn
// over the labels' new copies (the sheet drawn as a freshly cut one). Each
// session is a designer's: the road library module loaded and the shipped
// point name tables installed, so the road can be labelled again with the
// suite's own command.
TEST_F(SheetSessionTest, ADesignersNoteOnASheetKeepsItsHandleThroughEveryRefresh) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    ASSERT_TRUE(suitetest::InstallPart(roadtest::kInstall, L"Interchange\\sys"));
    std::wstring note;
    const auto handles = SavePlan(true, [&] { note = AddSheetNote(); });
    ASSERT_FALSE(note.empty());
    const std::wstring h = handles.at(L"+150");
    const std::wstring erase = L"ERASE\nhandle " + h + L"\n\n";
    const struct {
        const char* what;
        std::wstring steps;
        const char* check;
    } rows[] = {
        // The road labelled again in the model (the sheet shown again
        // after): its ends and its whole stakes every 50 m, each on the
        // sheets whose frames hold it.
        {"the road labelled again with dl_dimstake",
         L"(setq tab (getvar \"CTAB\"))\n(setvar \"CTAB\" \"Model\")\n"
         L"(dl_dimstake 1)\n(setvar \"CTAB\" tab)\n",
         "relabelled 平面裁图1=K0+000,+050,+100,+150 平面裁图2=+150,+200,+250,K0+300"},
        // A label the road is relabelled with (at a stake labelled by none),
        // made in the model, the sheet shown again after.
        {"a label added with entmake",
         L"(setq tab (getvar \"CTAB\"))\n(setvar \"CTAB\" \"Model\")\n"
         L"(entmake '((0 . \"TEXT\") (8 . \"VR-ZH-DIM\") (10 500200.0 3000005.0 0.0) (40 . 2.5) (1 . \"+200\") "
         L"(50 . 1.5707963267948966) (-3 (\"AUTO_STK_K1\" (1040 . 200.0)))))\n(setvar \"CTAB\" tab)\n",
         "added +200"},
        {"entmod of its text (a relabel)",
         Label(L"+150") + L"(entmod (subst '(1 . \"+777\") (assoc 1 (entget e)) (entget e)))\n",
         "renamed +150 +777"},
        {"ERASE", erase, "gone +150"},
        {"CHANGE of its text", L"CHANGE\nhandle " + h + L"\n\n\n\n\n\n\n+777\n", "renamed +150 +777"},
        {"entdel in a LISP command typed by its name", EraseByLispCommand(L"+150"), "gone +150"},
        {"ERASE and U", erase + L"U\n", "as cut"},
        {"ERASE, U and REDO", erase + L"U\nREDO\n", "gone +150"},
    };
    // The name taken before the change; after it (a line that fails fails
    // the test) the same entity with its handle, text and data.
    const std::wstring take = L"(setq note (ssname (ssget \"X\" '((-3 (\"DESIGNNOTE\")))) 0))\n";
    const std::wstring same = L"(if (not (and (entget note '(\"DESIGNNOTE\")) (= (cdr (assoc 5 (entget note))) \"" +
                              note +
                              L"\") (= (cdr (assoc 1 (entget note))) \"设计说明\") (assoc -3 (entget note "
                              L"'(\"DESIGNNOTE\"))))) (exit))\n";
    const std::filesystem::path kit = suitetest::Native(L"T:\\kit");
    std::ofstream(kit / "note.py") << R"(import sys
import ezdxf
import ezdxf.reorder
doc = ezdxf.readfile(sys.argv[1])
layout = doc.layouts.get(sys.argv[3])
note = doc.entitydb.get(sys.argv[2])
faults = []
if note is None or note.dxftype() != "TEXT" or note.dxf.text != "设计说明" or not note.has_xdata("DESIGNNOTE"):
    faults.append("no note of handle %s: %r" % (sys.argv[2], note))
elif note.dxf.owner != layout.layout_key:
    faults.append("the note is not on %s" % sys.argv[3])
else:
    order = list(ezdxf.reorder.ascending(layout, layout.get_redraw_order()))
    masks = [i for i, e in enumerate(order) if e.dxftype() == "WIPEOUT"]
    if masks and order.index(note) < max(masks):
        faults.append("the note is drawn under a mask")
notes = [e for e in doc.entitydb.values() if e.dxftype() == "TEXT" and e.dxf.get("text") == "设计说明"
         and e.is_alive]
if len(notes) != 1:
    faults.append("%d notes" % len(notes))
print("\n".join(faults))
sys.exit(1 if faults else 0)
)";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ChangedPlan(take + row.steps + same, row.check, "", true), "");
        std::string out;
        EXPECT_EQ(platform::test::RunPython(platform::test::EzdxfPython(), kit / "note.py",
                                            (kit / ("after" + std::to_string(m_saves) + ".dxf")).string() + " " +
                                                platform::WideToUtf8(note) + " '平面裁图1'",
                                            out),
                  0)
            << out;
    }
}

// The cut plan saved while its first sheet is shown reopens on that sheet:
// the host shows it (CTAB), and ezdxf opens both the plan and the host's
// save of it on it, each sheet holding its labels where the cut put them.
TEST_F(SheetSessionTest, APlanSavedOnASheetReopensOnIt) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    SavePlan(true);
    ASSERT_EQ(acdbLayoutManager()->setCurrentLayout(L"平面裁图1"), Acad::eOk);
    ASSERT_EQ(Db()->dxfOut(L"T:\\kit\\plan.dxf"), Acad::eOk);
    // (A line that fails fails the test.)
    EXPECT_EQ(ChangedPlan(L"(if (/= (getvar \"CTAB\") \"平面裁图1\") (exit))\n", "as cut", "平面裁图1"), "");
}

// U after the cut, typed in the host, takes its sheets away and puts the
// drawing back in model space with the layer current before it current
// again (the cut made the layers it set current).
TEST_F(SheetSessionTest, UAfterTheCutLeavesTheModelAndTheCurrentLayerAsBefore) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    SavePlan(false);
    EXPECT_EQ(ChangedPlan(L"(planworks_buju_caitu)\nALL\n\nok\nU\n", "uncut"), "");
}

// The sheets of a drawing whose road is not the project's (no project road
// here) take the stakes of its one staked road; a new layout shows its sheet
// alone, beside its own viewport.
TEST_F(LayoutCutTest, SheetsTakeTheStakesOfTheDrawingsRoadAndShowOnlyTheirFrame) {
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"tt");
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"tt"), false));
    planworks::RangeFrameSettings settings;
    settings.multipleLayouts = true;
    ASSERT_EQ(planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, settings, 1000).length(), 2);
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    const struct {
        const wchar_t* layout;
        double start, end;
    } rows[] = {{L"平面裁图1", 0, 150}, {L"平面裁图2", 150, 300}};
    for (const auto& r : rows) {
        EXPECT_EQ(plantest::LayoutEntities(Db(), r.layout, AcDbViewport::desc()).size(), 2u) << r.layout;
        const auto sheets = Viewports(Db(), r.layout);
        ASSERT_EQ(sheets.size(), 1u) << r.layout;
        int kind = 0, page = 0, pages = 0;
        CString code, text, identifier;
        double start = -1, end = -1;
        AcGeVector3d vector;
        ASSERT_TRUE(BorderPub::GetMyBorderData(sheets[0], kind, code, page, pages, text, start, end, vector,
                                               identifier));
        EXPECT_EQ(code, L"tt") << r.layout;
        EXPECT_NEAR(start, r.start, 1e-6) << r.layout;
        EXPECT_NEAR(end, r.end, 1e-6) << r.layout;
    }
}

} // namespace
