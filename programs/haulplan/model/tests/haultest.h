// What the model's tests share: a sandbox with a headless GL window current,
// a scene and its model, small segment records made by hand, the message
// boxes shown, and the primitives a frame drew in one colour.
#pragma once

#include "haulplan/model/allocmanager.h"

#include "base/interaction.h"
#include "gl/recorder.h"
#include "scene3d/openglutils.h"
#include "testing/glwindow.h"
#include "testkit/sandbox.h"
#include "ui/gdi.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace haultest {

// A window whose device context has the scene's pixel format and a context
// of its own, current on the calling thread from construction.
struct GlWindow : platformtest::GlWindow {
    GlWindow() : platformtest::GlWindow(COpenGlUtils::InitializeOpenGL, L"HaulView") {}
};

// The box around the vertices of every primitive drawn in the colour.
struct Box {
    int count = 0; // primitives
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
};

inline bool SameColour(const platform::gl::RecordedVertex& v, COLORREF c) {
    auto near = [](float a, int b) { return std::abs(a * 255 - float(b)) < 0.5f; };
    return near(v.red, GetRValue(c)) && near(v.green, GetGValue(c)) && near(v.blue, GetBValue(c));
}

inline Box DrawnIn(const platform::gl::Frame& frame, COLORREF colour, GLenum mode) {
    Box box;
    for (const auto& p : frame.primitives) {
        if (p.mode != mode || p.vertices.empty() || !SameColour(p.vertices.front(), colour)) continue;
        ++box.count;
        for (const auto& v : p.vertices) {
            box.minX = std::min(box.minX, v.x);
            box.maxX = std::max(box.maxX, v.x);
            box.minY = std::min(box.minY, v.y);
            box.maxY = std::max(box.maxY, v.y);
        }
    }
    return box;
}

// Two haul lists are the same operations: ranges, volumes, distances,
// kinds and principles.
inline void ExpectSameHauls(const std::vector<HaulRecord>& actual, const std::vector<HaulRecord>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].source, expected[i].source);
        EXPECT_EQ(actual[i].target, expected[i].target);
        EXPECT_DOUBLE_EQ(actual[i].soil, expected[i].soil);
        EXPECT_DOUBLE_EQ(actual[i].rock, expected[i].rock);
        EXPECT_DOUBLE_EQ(actual[i].distance, expected[i].distance);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].principle, expected[i].principle);
    }
}

// A segment with the default composition: its cut split into classes.
inline StakeAllocationRecord Segment(double start, double end, double cut, double fill) {
    StakeAllocationRecord r;
    r.start = start;
    r.end = end;
    r.availableCut = r.totalCut = cut;
    r.fillNeeded = r.totalFill = fill;
    r.SplitTotalCut();
    return r;
}

// The middle of a segment's cut column, at half its height.
inline CGePoint3d OnCut(double start, double end, double height = 1) {
    return CGePoint3d((start + end) / 2, height, 0);
}
// Inside a segment's fill band.
inline CGePoint3d OnFill(double start, double end) {
    return CGePoint3d((start + end) / 2, -0.5, 0);
}

// The message boxes shown since transcript line `seen`, as "caption: text";
// `seen` moves past them.
inline std::vector<std::wstring> BoxesSince(std::size_t& seen, std::vector<UINT>* icons = nullptr) {
    std::vector<std::wstring> boxes;
    const auto lines = platform::Interaction::Instance().Transcript();
    for (std::size_t i = seen; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        if (line.rfind(L"[msgbox 0x", 0) != 0) continue;
        boxes.push_back(line.substr(line.find(L"] ") + 2));
        if (icons) icons->push_back(static_cast<UINT>(std::stoul(line.substr(8), nullptr, 16)) & MB_ICONMASK);
    }
    seen = lines.size();
    return boxes;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready);
        platform::Interaction::Instance().Reset();
    }

    // The message boxes shown since the last call, as "caption: text".
    std::vector<std::wstring> Boxes() { return BoxesSince(m_seen); }
    // Answers the next message box with OK.
    static void AnswerOk(int count = 1) {
        for (int i = 0; i < count; ++i) platform::Interaction::Instance().Push(L"ok");
    }

    // Selects the cuts of the segments (by their ranges) and clicks the fill
    // of the target segment.
    bool AllocateTo(std::initializer_list<std::pair<double, double>> sources, double targetStart, double targetEnd) {
        for (auto [s, e] : sources) model.ToggleSelectionAt(OnCut(s, e));
        model.SetCursorPoint(OnFill(targetStart, targetEnd));
        return model.ClickAt(OnFill(targetStart, targetEnd));
    }

    suitetest::Sandbox sandbox;
    GlWindow window;
    CDbDatabase scene;
    CAllocationManager model{&scene};

private:
    std::size_t m_seen = 0;
};

} // namespace haultest
