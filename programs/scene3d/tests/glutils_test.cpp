// The GL utilities against the recording binding: lines and rectangles, the
// view set-ups, pixel format and contexts.
#include "scenetest.h"

#include "gl/recorder.h"

#include <gtest/gtest.h>

#include <thread>

using scenetest::GlWindow;

namespace {

// A recorded GL call reduced to what the tests compare. Equality is exact on the numbers, so
// expected values must be ones the code computes without rounding differences.
struct Call {
    std::string name;
    std::vector<double> args;
    bool operator==(const Call&) const = default;
};

std::vector<Call> Calls(const platform::gl::Frame& frame) {
    std::vector<Call> calls;
    for (const auto& c : frame.calls) calls.push_back({c.name, c.args});
    return calls;
}

// Lets a failed comparison print the calls with their arguments.
std::ostream& operator<<(std::ostream& out, const Call& c) {
    out << c.name << "(";
    for (double a : c.args) out << a << " ";
    return out << ")";
}

class GlUtilsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take a current
    // context for granted.
    void SetUp() override { ASSERT_TRUE(window.ready); }
    GlWindow window;
};

TEST_F(GlUtilsTest, ALineIsDrawnInItsColourAndResetsToWhite) {
    // 51 / 255 gives the 0.2 below. The different z values must not reach GL, which gets 2D
    // vertices.
    COpenGlUtils::glDrawLine(CGePoint3d(1, 2, 50), CGePoint3d(3, 4, -50), RGB(255, 51, 0));
    const std::vector<std::string> expected = {"glBegin(GL_LINES)", "glColor3f(1, 0.2, 0)", "glVertex2f(1, 2)",
                                               "glVertex2f(3, 4)", "glColor3f(1, 1, 1)", "glEnd()"};
    EXPECT_EQ(window.Calls(), expected);
}

TEST_F(GlUtilsTest, AnOutlinedRectangleIsFourEdgesFromTheUpperLeftCorner) {
    COpenGlUtils::glRectangle(CGeRectangle(0, 10, 5, 0), RGB(0, 0, 255), false);
    const auto frame = window.Frame();
    // The rectangle spans x 0 to 10 and y 0 to 5. The edges run down the left side, along the
    // bottom, up the right side and back along the top, each starting where the last one ended.
    const double edges[4][4] = {{0, 5, 0, 0}, {0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}};
    ASSERT_EQ(frame.primitives.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& p = frame.primitives[std::size_t(i)];
        EXPECT_EQ(p.mode, GL_LINES);
        ASSERT_EQ(p.vertices.size(), 2u);
        EXPECT_EQ(p.vertices[0].x, edges[i][0]);
        EXPECT_EQ(p.vertices[0].y, edges[i][1]);
        EXPECT_EQ(p.vertices[1].x, edges[i][2]);
        EXPECT_EQ(p.vertices[1].y, edges[i][3]);
        EXPECT_EQ(p.vertices[0].blue, 1);
        EXPECT_EQ(p.vertices[0].red, 0);
    }
}

TEST_F(GlUtilsTest, AFilledRectangleIsOnePolygonAndKeepsItsColour) {
    // Given by its upper left and lower right corners. Unlike the line, the fill sets its colour
    // before glBegin and does not go back to white.
    COpenGlUtils::glRectangle(CGePoint3d(1, 8, 0), CGePoint3d(6, 2, 0), RGB(0, 255, 0), true);
    const std::vector<std::string> expected = {"glColor3f(0, 1, 0)", "glBegin(GL_POLYGON)", "glVertex2f(1, 8)",
                                               "glVertex2f(1, 2)",   "glVertex2f(6, 2)",    "glVertex2f(6, 8)",
                                               "glEnd()"};
    EXPECT_EQ(window.Calls(), expected);
}

// bottom and top are the expected results for the orthographic view; the perspective test uses the
// width and height alone.
struct ViewCase {
    int width, height;
    float halfWidth;
    double bottom, top;
};

TEST_F(GlUtilsTest, SetupOrthoCentresTheViewAndFollowsTheAspect) {
    // Half the height is halfWidth * height / width: 100 * 600 / 800 = 75 and 30 * 800 / 600 = 40.
    // With the width taken as 1 it is 100 * 600 = 60000.
    const ViewCase cases[] = {
        {800, 600, 100, -75, 75},
        {600, 800, 30, -40, 40},
        {0, 600, 100, -60000, 60000}, // no width: taken as one pixel
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Starts a new frame, so that the comparison sees the calls of this case alone.
        window.Swap();
        COpenGlUtils::SetupOrtho(c.width, c.height, c.halfWidth);
        const double s = c.halfWidth;
        const std::vector<Call> expected = {
            {"glViewport", {0, 0, double(c.width), double(c.height)}},
            {"glMatrixMode", {GL_PROJECTION}},
            {"glLoadIdentity", {}},
            {"glOrtho", {-s, s, c.bottom, c.top, -10000, 10000}},
            {"glMatrixMode", {GL_MODELVIEW}},
            {"glLoadIdentity", {}},
        };
        EXPECT_EQ(Calls(window.Frame()), expected);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

TEST_F(GlUtilsTest, SetupPerspectiveTakesAspectOneForNoHeight) {
    const ViewCase cases[] = {{800, 400, 0, 0, 0}, {800, 0, 0, 0, 0}};
    // 800 / 400 is 2. Without a height the aspect is 1, not 800 / 1 as a height of one pixel would
    // give.
    const double aspects[] = {2, 1};
    for (int i = 0; i < 2; ++i) {
        window.Swap();
        COpenGlUtils::SetupPerspective(cases[i].width, cases[i].height);
        const std::vector<Call> expected = {
            {"glViewport", {0, 0, double(cases[i].width), double(cases[i].height)}},
            {"glMatrixMode", {GL_PROJECTION}},
            {"glLoadIdentity", {}},
            {"gluPerspective", {45, aspects[i], 100, 10000}},
            {"glMatrixMode", {GL_MODELVIEW}},
            {"glLoadIdentity", {}},
        };
        EXPECT_EQ(Calls(window.Frame()), expected);
    }
}

TEST(GlContext, InitializeOpenGLAsksForTheScenesFormatAndMakesTheContextCurrent) {
    GlWindow window;
    ASSERT_TRUE(window.ready);
    ASSERT_NE(window.rc, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), window.rc);
    EXPECT_EQ(wglGetCurrentDC(), window.dc);
    const auto pfd = platform::gl::KeptPixelFormatDescriptor(window.dc);
    ASSERT_TRUE(pfd.has_value());
    EXPECT_EQ(pfd->nSize, 40);
    EXPECT_EQ(pfd->nVersion, 1);
    EXPECT_EQ(pfd->dwFlags, 0x25u);
    EXPECT_EQ(pfd->iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(pfd->cColorBits, 24);
    EXPECT_EQ(pfd->cDepthBits, 32);
    EXPECT_EQ(pfd->iLayerType, PFD_MAIN_PLANE);
    // Every field not checked above must have been asked for as zero.
    const BYTE others[] = {pfd->cRedBits,       pfd->cRedShift,       pfd->cGreenBits,     pfd->cGreenShift,
                           pfd->cBlueBits,      pfd->cBlueShift,      pfd->cAlphaBits,     pfd->cAlphaShift,
                           pfd->cAccumBits,     pfd->cAccumRedBits,   pfd->cAccumGreenBits, pfd->cAccumBlueBits,
                           pfd->cAccumAlphaBits, pfd->cStencilBits,   pfd->cAuxBuffers};
    for (BYTE b : others) EXPECT_EQ(b, 0);
}

TEST(GlContext, ADeviceContextWithAnotherFormatIsRefused) {
    // The format of a device context is set once: a second request for
    // another format fails, and so does the set-up.
    const HWND hwnd = platform::CreateWindowHandle(L"SceneView", L"", nullptr, nullptr);
    const HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR other{};
    other.nSize = sizeof other;
    other.nVersion = 1;
    // Drawing to a bitmap rather than a window makes this differ from the scene's format.
    other.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    // Has to succeed, since the refusals below depend on this format being in place.
    ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &other), &other));
    EXPECT_EQ(COpenGlUtils::SetupPixelFormat(dc), 0);
    // A made-up handle that is never used; it only shows whether the call writes to rc.
    HGLRC rc = reinterpret_cast<HGLRC>(1);
    EXPECT_FALSE(COpenGlUtils::InitializeOpenGL(dc, rc));
    EXPECT_EQ(rc, reinterpret_cast<HGLRC>(1)); // no context was made
    ReleaseDC(hwnd, dc);
    platform::DestroyWindowHandle(hwnd);
}

TEST(GlContext, GetCurrentAndSetCurrentSaveAndRestoreAndThreadsKeepTheirOwn) {
    GlWindow first;
    // Setting up the second window takes over as current, so the first must be selected by hand
    // below.
    GlWindow second; // current now
    ASSERT_TRUE(first.ready && second.ready);
    HDC dc = nullptr;
    HGLRC rc = nullptr;
    COpenGlUtils::GetCurrent(dc, rc);
    EXPECT_EQ(dc, second.dc);
    EXPECT_EQ(rc, second.rc);
    EXPECT_EQ(COpenGlUtils::SetCurrent(first.dc, first.rc), TRUE);
    EXPECT_EQ(wglGetCurrentContext(), first.rc);
    EXPECT_EQ(COpenGlUtils::SetCurrent(dc, rc), TRUE);
    EXPECT_EQ(wglGetCurrentContext(), second.rc);

    // Another thread has its own current context, and none of this one's.
    HDC otherDc = nullptr;
    // The made-up starting value makes the null written by GetCurrent visible. Likewise -1 below
    // is neither TRUE nor FALSE, so it shows whether the thread got as far as SetCurrent.
    HGLRC otherRc = nullptr, seenBefore = reinterpret_cast<HGLRC>(1);
    int takeSecond = -1;
    // The lambda writes to locals of the test by reference. The join both keeps them alive long
    // enough and makes the results ready before they are checked.
    std::thread([&] {
        HDC d = nullptr;
        COpenGlUtils::GetCurrent(d, seenBefore);
        // A context can be current on one thread at a time, so this has to fail.
        takeSecond = COpenGlUtils::SetCurrent(second.dc, second.rc); // busy on the main thread
        const HWND hwnd = platform::CreateWindowHandle(L"SceneView", L"", nullptr, nullptr);
        const HDC own = GetDC(hwnd);
        HGLRC ownRc = nullptr;
        if (COpenGlUtils::InitializeOpenGL(own, ownRc)) COpenGlUtils::GetCurrent(otherDc, otherRc);
        // The context is released before it is deleted, and the device context before its window
        // goes.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(ownRc);
        ReleaseDC(hwnd, own);
        platform::DestroyWindowHandle(hwnd);
    }).join();
    EXPECT_EQ(seenBefore, nullptr);
    EXPECT_EQ(takeSecond, FALSE);
    EXPECT_NE(otherRc, nullptr);
    EXPECT_NE(otherRc, second.rc);
    // Nothing the thread did, its own set-up and clean-up included, may disturb what is current
    // here.
    EXPECT_EQ(wglGetCurrentContext(), second.rc);
    EXPECT_EQ(wglGetCurrentDC(), second.dc);
}

} // namespace
