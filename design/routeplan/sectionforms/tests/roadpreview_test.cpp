// The road preview: the plan drawing module loaded for one call and freed
// again (also after a failure or a throw), the drawing's road lines, the
// failure message, and the preview dialog's two linked views.
#include "routeplan/sectionforms/roadpreview.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"

#include "testkit/drawing.h"
#include "testkit/tracelines.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acgs.h"
#include "ui/driver.h"
#include "win/module.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kX = 500000.0;
constexpr double kY = 3000000.0;

std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// The trace window: the lines the module traces while it lives.
using TraceLines = suitetest::TraceLines;

bool ModuleLoaded() {
    // GetModuleHandle takes no reference, so asking does not itself keep the module loaded.
    return GetModuleHandle(L"planworks.arx") != nullptr;
}

class PreviewDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        // Other modal windows also come through here; they are escaped below without being counted
        // or handed to the callback.
        if (auto* dlg = dynamic_cast<CHdmPreViewDlg*>(session.window); dlg != nullptr) {
            ++opened;
            if (onOpen) onOpen(*dlg);
        }
        // Ends the dialog unless the callback already did, so that DoModal returns and the test
        // cannot hang.
        if (!session.ended()) session.escape();
    }
    std::function<void(CHdmPreViewDlg&)> onOpen;
    int opened = 0;
};

HDM::CHdmDataFile Forms(const wchar_t* code, std::initializer_list<double> stakes) {
    HDM::CHdmDataFile file;
    file.m_strRoadCode = code;
    for (double stake : stakes) {
        HDM::CSesData form;
        form.m_dStake = stake;
        file.m_SesArr.Add(form);
    }
    return file;
}

// Adds the layer on first use, so tests can name layers freely. A failed ASSERT leaves only this
// helper, not the calling test.
void AddLine(const wchar_t* layer, double x0, double y0, double x1, double y1) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(acdbCurDwg()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    if (!layers->has(layer)) {
        auto* record = new AcDbLayerTableRecord();
        record->setName(layer);
        EXPECT_EQ(layers->add(record), Acad::eOk);
        record->close();
    }
    // The table was opened for writing and has to be closed before the line's layer is set by name
    // and the line is posted.
    layers->close();
    auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    ASSERT_EQ(line->setLayer(layer), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
}

class RoadPreviewTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The optional keeps "not set" apart from "set to an empty value", so TearDown can restore
        // either one.
        if (const char* before = std::getenv("SUITE_MODULE_PATH")) m_before = before;
        setenv("SUITE_MODULE_PATH", ROUTEPLAN_TEST_MODULES, 1);
        m_expectDry = true; // the message boxes are answered with OK
        m_traces = std::make_unique<TraceLines>();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of this fixture, so the global pointer to it is cleared before
        // the fixture is destroyed.
        ui::SetDriver(nullptr);
        m_traces.reset();
        if (m_before)
            setenv("SUITE_MODULE_PATH", m_before->c_str(), 1);
        else
            unsetenv("SUITE_MODULE_PATH");
        DrawingTest::TearDown();
    }
    CRoadStake m_stakes;
    PreviewDriver m_driver;
    std::optional<std::string> m_before;
    std::unique_ptr<TraceLines> m_traces;
};

TEST_F(RoadPreviewTest, TheModuleIsFreedAfterEveryCallAndAFailureKeepsNothing) {
    struct Case {
        const wchar_t* code;
        bool built;
        int entities;
        const wchar_t* box; // part of the message shown, "" for none
    };
    const Case cases[] = {
        {L"R1", true, 3, L""},
        {L"fail", false, 0, L""},
        {L"throw", false, 0, L"模块:planworks.arx 函数:_CreateRoadByHdm调用崩溃，请查找原因"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.code, c.code + wcslen(c.code)));
        // Remembers the transcript length, since LastBox alone could not prove that a call showed
        // no box. The "fail" case relies on this: a plain false answer adds nothing to the
        // transcript.
        const std::size_t boxes = platform::Interaction::Instance().Transcript().size();
        const HDM::CHdmDataFile forms = Forms(c.code, {0, 100, 200});
        AcArray<void*> created(0, 8);
        EXPECT_EQ(RoadPreview::CallCreateRoadByHdm(&m_stakes, &forms, &created), c.built);
        EXPECT_EQ(created.length(), c.entities);
        EXPECT_FALSE(ModuleLoaded());
        if (*c.box != L'\0') {
            EXPECT_NE(LastBox().find(c.box), std::wstring::npos) << LastBox();
        } else {
            EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), boxes);
        }
        // The lines were never posted to the drawing, so the test has to delete them itself.
        DL::DeleteAcDbObjectPtrArray(created);
    }
}

TEST_F(RoadPreviewTest, AMissingModuleFailsThePreviewAndOnlyATraceNamesIt) {
    // The module is found first in this folder and cannot be loaded (the
    // suite's own planworks lies in the module folder behind it).
    const std::filesystem::path folder = m_root / "unloadable-modules";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "planworks.so") << "not a module\n";
    setenv("SUITE_MODULE_PATH", folder.c_str(), 1);
    // A line on a road layer makes sure the preview does not fail merely because the drawing has
    // nothing to show.
    AddLine(L"Road", kX, kY, kX + 100, kY);
    const HDM::CHdmDataFile forms = Forms(L"R1", {0, 100});
    EXPECT_FALSE(RoadPreview::ShowRoadPreview(m_stakes, forms, nullptr));
    EXPECT_TRUE(m_traces->Has(L"Unexpect load arx failed...:planworks.arx"));
    EXPECT_TRUE(m_traces->Has(L"Error at create entity"));
    EXPECT_NE(LastBox().find(L"预览失败，请检查横断数据。"), std::wstring::npos);
    // The user gets the general message only; the module's name goes to the trace.
    EXPECT_EQ(LastBox().find(L"planworks"), std::wstring::npos);
    EXPECT_EQ(m_driver.opened, 0);
}

TEST_F(RoadPreviewTest, OnlyTheRoadLayersOfTheDrawingAreShownBesideTheBuiltRoad) {
    const HDM::CHdmDataFile forms = Forms(L"R1", {0, 100});
    // Nothing on the four layers: no preview, although the road was built.
    AddLine(L"0", kX, kY, kX + 100, kY);
    AddLine(L"PP-COM", kX, kY + 5, kX + 100, kY + 5);
    EXPECT_FALSE(RoadPreview::ShowRoadPreview(m_stakes, forms, nullptr));
    EXPECT_NE(LastBox().find(L"预览失败，请检查横断数据。"), std::wstring::npos);
    EXPECT_EQ(m_driver.opened, 0);
    EXPECT_FALSE(ModuleLoaded());

    AddLine(L"AXIS", kX, kY, kX + 200, kY);
    AddLine(L"XRoad", kX, kY + 10, kX + 200, kY + 10);
    AddLine(L"Road-1", kX, kY - 10, kX + 200, kY - 10);
    int left = -1, right = -1;
    // The counts are copied while the dialog is open, because it is gone once ShowRoadPreview
    // returns.
    m_driver.onOpen = [&](CHdmPreViewDlg& dlg) {
        left = dlg.m_arrLeft.length();
        right = dlg.m_arrRight.length();
    };
    EXPECT_TRUE(RoadPreview::ShowRoadPreview(m_stakes, forms, nullptr));
    EXPECT_EQ(m_driver.opened, 1);
    // The left view takes the AXIS, XRoad and Road-1 lines and leaves out those on 0 and PP-COM.
    // The right view holds the built road, one line for each of the two stakes.
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 2);
}

// The preview dialog with one line a side, run by the driver.
class PreviewDialogTest : public RoadPreviewTest {
protected:
    void Run(const std::function<void(CHdmPreViewDlg&)>& check) {
        AcArray<void*> left(0, 8), right(0, 8);
        left.append(new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 100, kY, 0)));
        // This line is 100 wide and 40 high while the left one is flat, so the fitted field shows
        // which set it was taken from.
        right.append(new AcDbLine(AcGePoint3d(kX, kY - 20, 0), AcGePoint3d(kX + 100, kY + 20, 0)));
        m_driver.onOpen = check;
        {
            // The inner scope destroys the dialog before the lines it was given are deleted below.
            CHdmPreViewDlg dlg(nullptr);
            EXPECT_TRUE(dlg.SetData(left, right));
            dlg.DoModal();
        }
        // Without this a dialog that never opened would pass, because the checks run only inside
        // the callback.
        EXPECT_EQ(m_driver.opened, 1);
        DL::DeleteAcDbObjectPtrArray(left);
        DL::DeleteAcDbObjectPtrArray(right);
    }
};

// One message through the dialog as the message loop hands it over, then to
// the window it was meant for.
void Pump(CHdmPreViewDlg& dlg, CWnd& view, UINT message, WPARAM wParam, int x, int y) {
    CRect r;
    view.GetWindowRect(&r);
    MSG msg{};
    msg.hwnd = view.GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = MAKELPARAM(x, y);
    // The message point is in screen coordinates, so the view's top left corner is added to x and
    // y.
    msg.pt = POINT{r.left + x, r.top + y};
    // The dialog sees the message first, as in a real loop. Its answer is not used here; the view
    // gets the message in either case.
    dlg.PreTranslateMessage(&msg);
    view.SendMessage(message, wParam, msg.lParam);
}

TEST_F(PreviewDialogTest, BothViewsShowTheRightSetsExtentsAndPanAndZoomTogether) {
    Run([](CHdmPreViewDlg& dlg) {
        AcGsView* left = dlg.m_leftView.GetView();
        AcGsView* right = dlg.m_rightView.GetView();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // Fitted to the right set: 100 by 40 around its middle.
        EXPECT_NEAR(right->fieldWidth(), 100.0, 1e-6);
        EXPECT_NEAR(right->fieldHeight(), 40.0, 1e-6);
        // The middle of the right line, from (kX, kY - 20) to (kX + 100, kY + 20), is (kX + 50,
        // kY).
        EXPECT_NEAR(left->target().x, kX + 50, 1e-6);
        EXPECT_NEAR(left->target().y, kY, 1e-6);
        EXPECT_NEAR(left->position().z - left->target().z, 300.0, 1e-6);

        struct Step {
            CWnd* view;
            UINT message;
            WPARAM wParam;
            int x, y;
        };
        // A middle button drag by 20 and 10 pixels, one wheel notch forward over the left view,
        // then one notch back over the right view, so that the link is tried from both sides. The
        // wheel step is the signed high word of wParam, hence the cast of -120 to WORD.
        const Step steps[] = {
            {&dlg.m_leftView, WM_MBUTTONDOWN, MK_MBUTTON, 50, 50},
            {&dlg.m_leftView, WM_MOUSEMOVE, MK_MBUTTON, 70, 60},
            {&dlg.m_leftView, WM_MBUTTONUP, 0, 70, 60},
            {&dlg.m_leftView, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 50, 50},
            {&dlg.m_rightView, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 50, 50},
        };
        // Opening the dialog may already have moved the cameras; only moves after these counts are
        // compared.
        const std::size_t leftBefore = acgs::CameraMoves(left).size();
        const std::size_t rightBefore = acgs::CameraMoves(right).size();
        for (const Step& s : steps) {
            s.view->SetFocus();
            Pump(dlg, *s.view, s.message, s.wParam, s.x, s.y);
        }
        const std::vector<acgs::CameraMove> l = acgs::CameraMoves(left);
        const std::vector<acgs::CameraMove> r = acgs::CameraMoves(right);
        // At least one new move is required, otherwise two views that ignored all input would
        // agree as well.
        ASSERT_GT(l.size(), leftBefore);
        ASSERT_EQ(l.size() - leftBefore, r.size() - rightBefore);
        // The moves must match one by one in kind, order and amounts, which is stricter than
        // ending at the same place.
        for (std::size_t i = 0; i < l.size() - leftBefore; ++i) {
            const acgs::CameraMove& a = l[leftBefore + i];
            const acgs::CameraMove& b = r[rightBefore + i];
            EXPECT_EQ(a.kind, b.kind) << i;
            EXPECT_NEAR(a.a, b.a, 1e-9) << i;
            EXPECT_NEAR(a.b, b.b, 1e-9) << i;
            EXPECT_NEAR(a.c, b.c, 1e-9) << i;
        }
        EXPECT_NEAR(left->target().x, right->target().x, 1e-6);
        EXPECT_NEAR(left->target().y, right->target().y, 1e-6);
        EXPECT_NEAR(left->fieldWidth(), right->fieldWidth(), 1e-6);
    });
}

TEST_F(PreviewDialogTest, ResizingGivesEachViewHalfOfTheNewWidth) {
    Run([](CHdmPreViewDlg& dlg) {
        CRect window, client0;
        dlg.GetWindowRect(&window);
        dlg.GetClientRect(&client0);
        // Both sizes below are measured against this first layout, so the growth steps do not add
        // up.
        const CRect left0 = dlg.m_rectLeft, right0 = dlg.m_rectRight;
        for (int grow : {200, 600}) {
            dlg.SetWindowPos(nullptr, 0, 0, window.Width() + grow, window.Height() + grow / 2,
                             SWP_NOMOVE | SWP_NOZORDER);
            CRect client;
            dlg.GetClientRect(&client);
            // Growing the client by 200 should widen each view by 100 and shift the right view's
            // left edge by 100. The tolerance of one pixel allows for rounding an odd width.
            const double half = (client.Width() - client0.Width()) / 2.0;
            EXPECT_NEAR(dlg.m_rectLeft.Width() - left0.Width(), half, 1) << grow;
            EXPECT_NEAR(dlg.m_rectRight.Width() - right0.Width(), half, 1) << grow;
            EXPECT_NEAR(dlg.m_rectRight.left - right0.left, half, 1) << grow;
            EXPECT_EQ(dlg.m_rectLeft.left, left0.left) << grow;
            EXPECT_LE(dlg.m_rectLeft.right, dlg.m_rectRight.left) << grow;
            // Height is not shared out: each view is as tall as the client allows, so the left
            // view must gain all of the growth.
            EXPECT_EQ(dlg.m_rectLeft.Height() - left0.Height(), client.Height() - client0.Height()) << grow;
        }
    });
}

} // namespace
