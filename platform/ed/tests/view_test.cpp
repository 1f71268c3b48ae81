// acedSetCurrentView: the view record becomes the host's view.
#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acedview.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "edimpl.h"
#include "ge/getol.h"
#include "gi/acgi.h"
#include "testing/oracle.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

class ViewTest : public EdTest {};

TEST_F(ViewTest, RecordBecomesTheView) {
    struct Row {
        double cx, cy, width, height;
        Acad::ErrorStatus status;
        double size; // VIEWSIZE after the call
    };
    const Row rows[] = {
        {10, 20, 40, 30, Acad::eOk, 30},      // the height decides
        {0, 0, 400, 30, Acad::eOk, 300},      // the width decides on a 4:3 screen
        {5, 5, 0, 12, Acad::eOk, 12},         // no width: the height alone
        {7, 8, 0, 0, Acad::eInvalidInput, 0}, // no size: the view stays
    };
    for (const Row& r : rows) {
        double before[3];
        ed::detail::GetVarPoint(L"VIEWCTR", before);
        double sizeBefore = ed::detail::GetVarNumber(L"VIEWSIZE");
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(r.cx, r.cy));
        view.setWidth(r.width);
        view.setHeight(r.height);
        view.setViewDirection(AcGeVector3d(0, 0, 1));
        EXPECT_EQ(acedSetCurrentView(&view, nullptr), r.status) << r.cx;
        double c[3];
        ed::detail::GetVarPoint(L"VIEWCTR", c);
        if (r.status == Acad::eOk) {
            EXPECT_NEAR(c[0], r.cx, 1e-9);
            EXPECT_NEAR(c[1], r.cy, 1e-9);
            EXPECT_NEAR(ed::detail::GetVarNumber(L"VIEWSIZE"), r.size, 1e-9);
        } else {
            EXPECT_NEAR(c[0], before[0], 1e-9);
            EXPECT_NEAR(ed::detail::GetVarNumber(L"VIEWSIZE"), sizeBefore, 1e-9);
        }
    }
}

// A drawing saved after ZOOM Extents keeps that view as its *Active
// viewport record: ezdxf reads a view around the entities (at survey
// coordinates; a circle and a text drawn after an earlier ZOOM E had set
// the drawing's extents) that shows every one's extents as ezdxf finds them
// on the host's 4:3 window, and little more; opened again, it shows that view (not the one its first document
// went on to, nor the default). A drawing whose record holds no view (as a
// new record has it) opens in the host's default view.
TEST_F(ViewTest, ADrawingSavedAfterAZoomReopensInThatView) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("edview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::wstring file = (dir / "zoomed.dxf").wstring();
    auto view = [](double& x, double& y, double& size) {
        double c[3];
        ed::detail::GetVarPoint(L"VIEWCTR", c);
        x = c[0], y = c[1], size = ed::detail::GetVarNumber(L"VIEWSIZE");
    };
    ASSERT_EQ(
        acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500300,3000040", RTSTR, L"", RTNONE),
        RTNORM);
    ASSERT_EQ(
        acedCommand(RTSTR, L"line", RTSTR, L"500100,2999980", RTSTR, L"500120,3000100", RTSTR, L"", RTNONE),
        RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"e", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500500,3000060", RTSTR, L"30", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"text", RTSTR, L"500050,2999900", RTSTR, L"5", RTSTR, L"0", RTSTR, L"K0+000",
                          RTNONE),
              RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"e", RTNONE), RTNORM);
    double x = 0, y = 0, size = 0;
    view(x, y, size);
    ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, file.c_str(), RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"c", RTSTR, L"0,0", RTSTR, L"10", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"open", RTSTR, file.c_str(), RTNONE), RTNORM);
    double x2 = 0, y2 = 0, size2 = 0;
    view(x2, y2, size2);
    EXPECT_NEAR(x2, x, 1e-6);
    EXPECT_NEAR(y2, y, 1e-6);
    EXPECT_NEAR(size2, size, 1e-6);

    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::ofstream(dir / "view.py")
        << "import sys, ezdxf\n"
           "from ezdxf import bbox\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "vp = doc.viewports.get('*Active')[0]\n"
           "boxes = [bbox.extents([e]) for e in doc.modelspace()]\n"
           "assert len(boxes) == 4 and all(b.has_data for b in boxes)\n"
           "x0, x1 = min(b.extmin.x for b in boxes), max(b.extmax.x for b in boxes)\n"
           "y0, y1 = min(b.extmin.y for b in boxes), max(b.extmax.y for b in boxes)\n"
           "cx, cy = vp.dxf.center[0] + vp.dxf.target[0], vp.dxf.center[1] + vp.dxf.target[1]\n"
           "h = vp.dxf.height\n"
           "w = h * 1024 / 768\n"
           "need = max(y1 - y0, (x1 - x0) * 768 / 1024)\n"
           "holds = cx - w / 2 <= x0 and x1 <= cx + w / 2 and cy - h / 2 <= y0 and y1 <= cy + h / 2\n"
           "print('holds' if holds and h <= 1.1 * need else 'misses', cx, cy, h, need)\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, dir / "view.py", (dir / "zoomed.dxf").string(), out), 0) << out;
    EXPECT_TRUE(platform::test::PrintedLineStarts(out, "holds ")) << out;

    std::ofstream(dir / "noview.dxf", std::ios::binary)
        << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n 70\n1\n  0\nVPORT\n  2\n*Active\n 70\n0\n"
           " 12\n0\n 22\n0\n 40\n1\n 41\n1\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n"
           " 10\n500000\n 20\n3000000\n 30\n0\n 11\n500010\n 21\n3000000\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
    ASSERT_EQ(acedCommand(RTSTR, L"open", RTSTR, (dir / "noview.dxf").wstring().c_str(), RTNONE), RTNORM);
    view(x2, y2, size2);
    EXPECT_NEAR(x2, 198, 1e-9);
    EXPECT_NEAR(y2, 148.5, 1e-9);
    EXPECT_NEAR(size2, 297, 1e-9);
    acDocManager->closeAll();
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// A view out of range, every number of it finite: a drawing whose *Active
// record's centre and target are 1e308 each (the centre it shows, their
// sum, is not finite), and a view set with its centre and target 1e308
// either side of the origin (the saved centre, their difference, is not
// finite). The drawing opens in the default view with its lines, and no
// save writes a number its reader refuses: ezdxf reads a finite view and
// the lines, the host reopens the save with nothing left out in the default
// view (the one saved, or the drawing's own record, which holds none, where
// the view shown could not be written), and the opened drawing's save of
// that is the same file.
TEST_F(ViewTest, AViewOutOfRangeIsNoViewAndASaveWritesOnlyNumbersItReads) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("edviewrange-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* source = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path kept =
        std::filesystem::path(source) / "platform/db/tests/data/dxf-view-centre-1e308-target-1e308.dxf";
    ASSERT_TRUE(std::filesystem::exists(kept));
    auto view = [](double c[3], double& size) {
        ed::detail::GetVarPoint(L"VIEWCTR", c);
        size = ed::detail::GetVarNumber(L"VIEWSIZE");
    };
    const struct Row {
        const char* name;
        bool opened; // the kept file opened (its save saved again), else a view set on a new drawing
        double centre[2], target[3];
    } rows[] = {
        {"opened-1e308", true, {}, {}},
        {"set-either-side", false, {1e308, 0}, {-1e308, 0, 0}},
    };
    std::string files;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.opened) {
            ASSERT_EQ(acedCommand(RTSTR, L"open", RTSTR, kept.wstring().c_str(), RTNONE), RTNORM);
            double c[3], size = 0;
            view(c, size);
            EXPECT_NEAR(c[0], 198, 1e-9) << "the default view";
            EXPECT_NEAR(c[1], 148.5, 1e-9);
            EXPECT_NEAR(size, 297, 1e-9);
        } else {
            acDocManager->closeAll();
            acDocManager->appContextNewDocument(nullptr);
            AcDbViewTableRecord record;
            record.setCenterPoint(AcGePoint2d(row.centre[0], row.centre[1]));
            record.setHeight(50);
            record.setTarget(AcGePoint3d(row.target[0], row.target[1], row.target[2]));
            record.setViewDirection(AcGeVector3d::kZAxis);
            ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
            ASSERT_EQ(acedCommand(RTSTR, L"line", RTSTR, L"500000,3000000", RTSTR, L"500010,3000005", RTSTR, L"",
                                  RTNONE),
                      RTNORM);
        }
        const std::filesystem::path first = dir / (std::string(row.name) + ".dxf");
        const std::filesystem::path second = dir / (std::string(row.name) + "-again.dxf");
        ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, first.wstring().c_str(), RTNONE), RTNORM);
        acedClearCommandLineText();
        ASSERT_EQ(acedCommand(RTSTR, L"open", RTSTR, first.wstring().c_str(), RTNONE), RTNORM);
        EXPECT_FALSE(output(L"not finite")) << acedCommandLineText();
        double c[3], size = 0;
        view(c, size);
        EXPECT_NEAR(c[0], 198, 1e-9);
        EXPECT_NEAR(c[1], 148.5, 1e-9);
        EXPECT_NEAR(size, 297, 1e-9);
        ASSERT_EQ(acedCommand(RTSTR, L"saveas", RTSTR, second.wstring().c_str(), RTNONE), RTNORM);
        std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
        const std::string firstText((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string secondText((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        if (row.opened) EXPECT_EQ(secondText, firstText);
        files += " " + first.string();
    }
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::ofstream(dir / "range.py")
        << "import math, sys, ezdxf\n"
           "for name in sys.argv[1:]:\n"
           "    doc = ezdxf.readfile(name)\n"
           "    vp = doc.viewports.get('*Active')[0]\n"
           "    numbers = list(vp.dxf.center) + list(vp.dxf.target) + [vp.dxf.height]\n"
           "    print(name.split('/')[-1], 'finite' if all(map(math.isfinite, numbers)) else 'not finite',\n"
           "          len(doc.modelspace().query('LINE')))\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, dir / "range.py", files, out), 0) << out;
    EXPECT_EQ(out, "opened-1e308.dxf finite 2\nset-either-side.dxf finite 1\n");
    acDocManager->closeAll();
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST_F(ViewTest, RefusesNoRecordAndNoDrawing) {
    EXPECT_EQ(acedSetCurrentView(nullptr, nullptr), Acad::eNullObjectPointer);
    acDocManager->closeAll();
    AcDbViewTableRecord view;
    EXPECT_EQ(acedSetCurrentView(&view, nullptr), Acad::eNoDocument);
}

TEST_F(ViewTest, TheCurrentViewportsGraphicsViewIsTheDocumentsView) {
    AcGsView* view = acgsGetGsView(2, false); // CVPORT's default
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(acgsGetGsView(2, true), view);
    EXPECT_EQ(acgsGetGsView(3, true), nullptr); // no such window
    EXPECT_EQ(view->target(), AcGePoint3d::kOrigin);
    EXPECT_EQ(view->position(), AcGePoint3d(0, 0, 1));

    // The view follows the document's view variables.
    const AcGePoint3d target(500000, 3000000, 10);
    const AcGeVector3d direction(1, -1, 2);
    AcDbViewTableRecord record;
    record.setHeight(100);
    record.setTarget(target);
    record.setViewDirection(direction);
    ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
    EXPECT_EQ(view->target(), target);
    EXPECT_EQ(view->position(), target + direction);

    // Another current viewport: the window has no view.
    resbuf cvport{};
    cvport.restype = RTSHORT;
    cvport.resval.rint = 3;
    ASSERT_EQ(acedSetVar(L"CVPORT", &cvport), RTNORM);
    EXPECT_EQ(acgsGetGsView(2, false), nullptr);
    EXPECT_EQ(acgsGetGsView(3, false), view);

    acDocManager->closeAll();
    EXPECT_EQ(acgsGetGsView(3, false), nullptr);
}

} // namespace

namespace {

class ViewPixelTest : public EdTest {};

// A 30-high view at survey coordinates on the 1024 x 768 window: the view's
// centre is the window's middle, y grows downwards.
TEST_F(ViewPixelTest, WorldPointsBecomePixelsOfTheViewportWindow) {
    AcDbViewTableRecord view;
    view.setCenterPoint(AcGePoint2d(500000.0, 3000000.0));
    view.setHeight(30.0);
    view.setViewDirection(AcGeVector3d(0, 0, 1));
    ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    const int viewport = acedGetWinNum(10, 10);
    ASSERT_NE(viewport, 0);
    struct Row {
        double x, y;
        LONG px, py;
    };
    const Row rows[] = {
        {500000.0, 3000000.0, 512, 384},
        {500015.0, 3000015.0, 896, 0},
        {499985.0, 2999985.0, 128, 768},
    };
    for (const Row& r : rows) {
        const ads_point pt = {r.x, r.y, 0.0};
        POINT pix{0, 0};
        ASSERT_TRUE(acedCoordFromWorldToPixel(viewport, pt, pix)) << r.x;
        EXPECT_EQ(pix.x, r.px) << r.x;
        EXPECT_EQ(pix.y, r.py) << r.y;
        ads_point back = {0, 0, 0};
        ASSERT_TRUE(acedCoordFromPixelToWorld(viewport, pix, back)) << r.x;
        EXPECT_NEAR(back[0], r.x, ge::kOnCurveTol) << r.x;
        EXPECT_NEAR(back[1], r.y, ge::kOnCurveTol) << r.y;
    }
    ads_point unused = {0, 0, 0};
    EXPECT_FALSE(acedCoordFromPixelToWorld(viewport + 1, POINT{10, 10}, unused));
    const ads_point pt = {500000.0, 3000000.0, 0.0};
    POINT pix{0, 0};
    EXPECT_FALSE(acedCoordFromWorldToPixel(viewport + 1, pt, pix));
    EXPECT_EQ(acedGetWinNum(-1, 10), 0);
    EXPECT_EQ(acedGetWinNum(10, 5000), 0);
}

TEST_F(ViewTest, AViewSetOnTheGraphicsViewIsTakenByTheWindow) {
    AcGsView* view = acgsGetGsView(2, false);
    ASSERT_NE(view, nullptr);
    const AcGePoint3d centre(500010, 3000020, 0);
    // A field 400 wide and 150 high needs a window 300 high at 4:3.
    view->setView(centre + AcGeVector3d::kZAxis, centre, AcGeVector3d::kYAxis, 400, 150);
    view->invalidate();
    EXPECT_EQ(view->target(), centre); // what was set, until taken
    EXPECT_DOUBLE_EQ(view->fieldWidth(), 400);
    EXPECT_FALSE(view->isPerspective());
    EXPECT_FALSE(acgsSetViewParameters(3, view, true, false)); // no such window
    EXPECT_FALSE(acgsSetViewParameters(2, nullptr, true, false));
    ASSERT_TRUE(acgsSetViewParameters(2, view, true, false));
    double c[3];
    ed::detail::GetVarPoint(L"VIEWCTR", c);
    EXPECT_EQ(AcGePoint3d(c[0], c[1], c[2]), centre);
    EXPECT_DOUBLE_EQ(ed::detail::GetVarNumber(L"VIEWSIZE"), 300);
    EXPECT_EQ(view->target(), centre);
    EXPECT_EQ(view->position(), centre + AcGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(view->fieldHeight(), 300);
    // An empty field changes nothing.
    view->setView(centre + AcGeVector3d::kZAxis, centre, AcGeVector3d::kYAxis, 0, 0);
    EXPECT_FALSE(acgsSetViewParameters(2, view, true, false));
    EXPECT_DOUBLE_EQ(ed::detail::GetVarNumber(L"VIEWSIZE"), 300);
}

TEST_F(ViewTest, RegeneratingLayersChecksTheLayers) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectIdArray layers;
    layers.append(db->layerZero());
    EXPECT_EQ(acedRegenLayers(layers, 0), Acad::eOk);
    EXPECT_EQ(acedRegenLayers(AcDbObjectIdArray(), 0), Acad::eOk);
    layers.append(db->modelSpaceId()); // not a layer
    EXPECT_EQ(acedRegenLayers(layers, 0), Acad::eInvalidInput);
    acDocManager->closeAll();
    EXPECT_EQ(acedRegenLayers(AcDbObjectIdArray(), 0), Acad::eNoDocument);
}

} // namespace

namespace {

// A drawable of two circles at survey coordinates: one drawn in the world,
// one per viewport.
class TwoCircles : public AcGiDrawable {
public:
    bool worldDraw(AcGiWorldDraw* mode) override {
        mode->geometry().circle(AcGePoint3d(500000, 3000000, 0), 5, AcGeVector3d::kZAxis);
        return false;
    }
    void viewportDraw(AcGiViewportDraw* mode) override {
        mode->geometry().circle(AcGePoint3d(500000, 3000000, 0), 1, AcGeVector3d::kZAxis);
    }
};

bool Near(const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.isEqualTo(b, ge::kCurveTol);
}
bool Near(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.isEqualTo(b, AcGeTol(ge::kOnCurveTol, ge::kOnCurveTol));
}

TEST(GraphicsManager, AFactoryViewKeepsItsDrawablesAndDrawsThemOnUpdate) {
    const int live = acgs::LiveObjects();
    AcGsManager* manager = acgsGetGsManager();
    ASSERT_NE(manager, nullptr);
    AcGsClassFactory* factory = manager->getGSClassFactory();
    AcGsDevice* device = manager->createAutoCADDevice(nullptr);
    AcGsView* view = factory->createView();
    AcGsModel* model = manager->createAutoCADModel();
    AcGsModel* overlay = factory->createModel(AcGsModel::kDirect);
    EXPECT_EQ(overlay->renderType(), AcGsModel::kDirect);
    EXPECT_TRUE(device->add(view));
    EXPECT_FALSE(device->add(view)); // once
    EXPECT_EQ(acgs::DeviceOf(view), device);
    device->onSize(400, 300);
    const RECT r = view->viewport();
    EXPECT_EQ(r.right, 399);
    EXPECT_EQ(r.bottom, 299);

    TwoCircles circles;
    EXPECT_TRUE(view->add(&circles, model));
    EXPECT_FALSE(view->add(&circles, model));
    device->update();
    EXPECT_EQ(acgs::Updates(view), 1);
    EXPECT_EQ(acgs::DrawnPrimitives(view), 2u); // the world draw asked for the viewport draw
    EXPECT_TRUE(view->erase(&circles));
    EXPECT_FALSE(view->erase(&circles));
    view->add(&circles, model);
    view->eraseAll();
    view->update();
    EXPECT_EQ(acgs::DrawnPrimitives(view), 0u);
    EXPECT_TRUE(acgs::Drawables(view).empty());

    // The document's view takes no drawables.
    EXPECT_TRUE(acgs::Drawables(nullptr).empty());

    EXPECT_TRUE(device->erase(view));
    EXPECT_EQ(acgs::DeviceOf(view), nullptr);
    factory->deleteView(view);
    factory->deleteModel(overlay);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    EXPECT_EQ(acgs::LiveObjects(), live);
}

TEST(GraphicsManager, CameraMovesTurnAndShiftTheViewAboutItsTarget) {
    AcGsClassFactory* factory = acgsGetGsManager()->getGSClassFactory();
    AcGsDevice* device = acgsGetGsManager()->createAutoCADDevice(nullptr);
    AcGsView* view = factory->createView();
    device->add(view);
    device->onSize(1024, 768);
    const AcGePoint3d target(500000, 3000000, 10);
    struct Row {
        const char* what;
        void (*move)(AcGsView*);
        AcGeVector3d eye; // from the target, unit
        AcGeVector3d up;
        AcGeVector3d shift; // of the target
        double height;
    };
    const Row rows[] = {
        {"zoom in by 2", [](AcGsView* v) { v->zoom(2); }, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, {}, 15},
        {"zoom out by 0.5",
         [](AcGsView* v) { v->zoom(0.5); },
         AcGeVector3d::kZAxis,
         AcGeVector3d::kYAxis,
         {},
         60},
        {"dolly", [](AcGsView* v) { v->dolly(AcGeVector3d(3, -4, 0)); }, AcGeVector3d::kZAxis,
         AcGeVector3d::kYAxis, AcGeVector3d(3, -4, 0), 30},
        {"orbit about the horizontal axis",
         [](AcGsView* v) { v->orbit(3.14159265358979323846 / 2, 0); },
         -AcGeVector3d::kYAxis,
         AcGeVector3d::kZAxis,
         {},
         30},
        {"orbit about the up vector",
         [](AcGsView* v) { v->orbit(0, 3.14159265358979323846 / 2); },
         AcGeVector3d::kXAxis,
         AcGeVector3d::kYAxis,
         {},
         30},
        {"roll",
         [](AcGsView* v) { v->roll(3.14159265358979323846 / 2); },
         AcGeVector3d::kZAxis,
         -AcGeVector3d::kXAxis,
         {},
         30},
    };
    for (const Row& row : rows) {
        view->setView(target + 100 * AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 40, 30);
        row.move(view);
        EXPECT_TRUE(Near(view->target(), target + row.shift)) << row.what;
        EXPECT_TRUE(Near(view->position(), target + row.shift + 100 * row.eye)) << row.what;
        EXPECT_TRUE(Near(view->upVector(), row.up)) << row.what;
        EXPECT_NEAR(view->fieldHeight(), row.height, ge::kOnCurveTol) << row.what;
        ASSERT_FALSE(acgs::CameraMoves(view).empty()) << row.what;
        EXPECT_EQ(acgs::CameraMoves(view).back().kind, row.what[0])
            << row.what; // recorded by its first letter
    }
    // World to pixels: 768 pixels show 30 units; y up from the centre.
    view->setView(target + 100 * AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 40, 30);
    AcGePoint3d p = target + AcGeVector3d(15, -7.5, 0);
    p.transformBy(view->worldToDeviceMatrix());
    EXPECT_TRUE(Near(p, AcGePoint3d(384, -192, 0)));
    factory->deleteView(view);
    acgsGetGsManager()->destroyAutoCADDevice(device);
}

// A preview on a 200 by 100 pixel window showing 200 by 100 units: one unit a
// pixel, the target at the window's centre; a dragged pixel vector turns back
// into the world vector a pan moves the view by.
TEST(GraphicsManager, PixelsAboutTheCentreMapToTheWorldBothWays) {
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADDevice(nullptr);
    AcGsView* view = manager->getGSClassFactory()->createView();
    ASSERT_TRUE(device->add(view));
    device->onSize(200, 100);
    const AcGePoint3d target(500000, 3000000, 0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 200, 100);
    const struct {
        AcGePoint3d world, pixel;
    } rows[] = {
        {target, AcGePoint3d(0, 0, 0)},
        {target + AcGeVector3d(-100, -50, 0), AcGePoint3d(-100, -50, 0)},
        {target + AcGeVector3d(100, 50, 0), AcGePoint3d(100, 50, 0)},
    };
    const AcGeMatrix3d toDevice = view->worldToDeviceMatrix();
    for (const auto& row : rows) {
        AcGePoint3d p = row.world;
        p.transformBy(toDevice);
        EXPECT_TRUE(Near(p, row.pixel)) << p.x << "," << p.y;
    }
    AcGeMatrix3d toWorld;
    view->zoom(2); // half the field: a pixel is half a unit
    ASSERT_TRUE(view->worldToDeviceMatrix().inverse(toWorld, ge::kZeroLength));
    AcGeVector3d drag(-10, 4, 0);
    drag.transformBy(toWorld);
    EXPECT_TRUE(Near(drag, AcGeVector3d(-5, 2, 0)));
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADDevice(device);
}

// Deleting a view still on its device takes it off the device, and
// destroying a device leaves its views without one (no dangling pointer
// either way).
TEST(GraphicsManager, ADeletedViewLeavesItsDeviceAndADestroyedDeviceItsViews) {
    const int live = acgs::LiveObjects();
    AcGsManager* manager = acgsGetGsManager();
    AcGsClassFactory* factory = manager->getGSClassFactory();
    AcGsDevice* device = manager->createAutoCADDevice(nullptr);
    AcGsView* kept = factory->createView();
    AcGsView* deleted = factory->createView();
    ASSERT_TRUE(device->add(kept));
    ASSERT_TRUE(device->add(deleted));
    factory->deleteView(deleted);
    device->onSize(300, 200);
    device->update();
    EXPECT_EQ(acgs::Updates(kept), 1);
    EXPECT_EQ(kept->viewport().right, 299);
    manager->destroyAutoCADDevice(device);
    EXPECT_EQ(acgs::DeviceOf(kept), nullptr);
    factory->deleteView(kept);
    EXPECT_EQ(acgs::LiveObjects(), live);
}

// An entity goes into a view through its drawable and draws itself on update.
TEST(GraphicsManager, AnEntitysDrawableDrawsTheEntity) {
    AcGsManager* manager = acgsGetGsManager();
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcDbCircle circle(AcGePoint3d(500000, 3000000, 0), AcGeVector3d::kZAxis, 5);
    acgs::EntityDrawable drawable(&circle);
    EXPECT_EQ(drawable.entity(), &circle);
    ASSERT_TRUE(view->add(&drawable, nullptr));
    view->update();
    EXPECT_GT(acgs::DrawnPrimitives(view), 0u);
    view->eraseAll();
    view->update();
    EXPECT_EQ(acgs::DrawnPrimitives(view), 0u);
    manager->getGSClassFactory()->deleteView(view);
}

// A block definition draws its entities, each opened for read while it
// draws: as many primitives as its entities drawn one by one.
TEST(GraphicsManager, ABlocksDrawableDrawsEveryEntityOfTheBlock) {
    AcDbDatabase db(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(L"标记");
    AcDbObjectId block;
    ASSERT_EQ(table->add(block, record), Acad::eOk);
    table->close();
    const AcGePoint3d site(500000, 3000000, 0);
    for (double r : {2.0, 5.0}) {
        auto* circle = new AcDbCircle(site, AcGeVector3d::kZAxis, r);
        ASSERT_EQ(record->appendAcDbEntity(circle), Acad::eOk);
        circle->close();
    }
    record->close();

    AcGsManager* manager = acgsGetGsManager();
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcDbCircle one(site, AcGeVector3d::kZAxis, 2);
    acgs::EntityDrawable single(&one);
    ASSERT_TRUE(view->add(&single, nullptr));
    view->update();
    const std::size_t perCircle = acgs::DrawnPrimitives(view);
    ASSERT_GT(perCircle, 0u);
    view->eraseAll();

    acgs::BlockDrawable drawable(block);
    EXPECT_EQ(drawable.block(), block);
    ASSERT_TRUE(view->add(&drawable, nullptr));
    view->update();
    EXPECT_EQ(acgs::DrawnPrimitives(view), 2 * perCircle);
    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
}

} // namespace
