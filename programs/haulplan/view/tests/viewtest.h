// What the view's tests share: a frame holding an allocation view 800 by
// 600 pixels on a document of its own, the mouse as the user moves it, and
// the frames the view drew, read from the recording GL binding.
#pragma once

#include "haulplan/view/haulplanview.h"

#include "haultest.h"

#include "base/interaction.h"
#include "gl/recorder.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace viewtest {

inline constexpr int kWidth = 800;
inline constexpr int kHeight = 600;

// One view in a frame of its own, on its own document.
struct ViewWindow {
    CHaulplanDoc doc;
    CFrameWnd* frame = nullptr;
    std::unique_ptr<CHaulplanView> view;

    ViewWindow() {
        frame = new CFrameWnd;
        if (!frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, kWidth + 100, kHeight + 100})) return;
        view = std::make_unique<CHaulplanView>();
        if (!view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, frame,
                          AFX_IDW_PANE_FIRST)) {
            view.reset();
            return;
        }
        doc.AddView(view.get());
        frame->SetActiveView(view.get());
        view->OnInitialUpdate();
    }
    ~ViewWindow() {
        if (frame) frame->DestroyWindow();
    }
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    CAllocationManager& Model() const { return *doc.GetAllocationManager(); }

    void Send(UINT message, int x, int y, WPARAM keys = 0) const {
        view->SendMessage(message, keys, MAKELPARAM(x, y));
    }
    void Move(int x, int y) const { Send(WM_MOUSEMOVE, x, y); }
    void MiddleDrag(CPoint from, CPoint to) const {
        Move(from.x, from.y);
        Send(WM_MBUTTONDOWN, from.x, from.y, MK_MBUTTON);
        Send(WM_MOUSEMOVE, to.x, to.y, MK_MBUTTON);
        Send(WM_MBUTTONUP, to.x, to.y);
    }
    // A wheel step: towards the user (negative) or away from the user.
    void Wheel(short delta) const { view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(400, 300)); }
    void Command(UINT id) const { view->SendMessage(WM_COMMAND, id, 0); }

    // The client pixel showing a world point.
    CPoint PixelOf(double x, double y) const {
        const double h = view->GetHalfSpan(), scale = kWidth / (2 * h);
        return CPoint(int((x + h + view->GetPanX()) * scale + 0.5),
                      int((h * kHeight / kWidth - view->GetPanY() - y) * scale + 0.5));
    }
    // Moves to the world point and clicks there.
    void ClickAt(double x, double y) const {
        const CPoint p = PixelOf(x, y);
        Move(p.x, p.y);
        Send(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        Send(WM_LBUTTONUP, p.x, p.y);
    }

    platform::gl::Frame LastFrame() const { return platform::gl::LastFrame(view->GetRenderingContext()); }
    unsigned Frames() const { return platform::gl::FramesEnded(view->GetRenderingContext()); }
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        ASSERT_NE(window.view, nullptr);
    }

    // The message boxes shown since the last call, as "caption: text".
    std::vector<std::wstring> Boxes() { return haultest::BoxesSince(m_seen); }
    // The dialogs shown since the start, as "[dialog ID] caption".
    static std::vector<std::wstring> Dialogs() {
        std::vector<std::wstring> dialogs;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[dialog ", 0) == 0) dialogs.push_back(line);
        return dialogs;
    }

    suitetest::Sandbox sandbox;
    ViewWindow window;
    CHaulplanView* view = window.view.get();

private:
    std::size_t m_seen = 0;
};

} // namespace viewtest
