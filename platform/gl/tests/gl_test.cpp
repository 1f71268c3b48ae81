// The recording GL binding: frames of a context, contexts per window and per
// thread, the binding's failures and GL's errors.
#include "gl/gl.h"
#include "gl/glu.h"
#include "gl/recorder.h"
#include "gl/wgl.h"

#include "base/winconst.h"
#include "testing/oracle.h"
#include "ui/gdi.h"
#include "win/handle.h"
#include "win/window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using platform::gl::Frame;

namespace {

// The descriptor the scene library asks for: drawn to a window, OpenGL,
// double-buffered, RGBA, 24 colour bits, 32 depth bits, main plane.
PIXELFORMATDESCRIPTOR SceneDescriptor() {
    // The value-initialisation zeroes the fields not set below, so the descriptor that reaches the
    // binding holds no stray values.
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    // The three flags are 0x4, 0x20 and 0x1; their sum, 0x25, is what the pixel format test
    // expects back from the kept descriptor.
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// A window with a device context in the scene's format and a rendering
// context on it.
struct GlWindow {
    HWND hwnd = nullptr;
    HDC dc = nullptr;
    HGLRC rc = nullptr;

    // Each step needs the one before it: a format can be set once the device context exists, and a
    // context is created once the format is set. A failure on the way leaves rc null instead of
    // throwing, so a test has to check rc or the result of wglMakeCurrent before it draws.
    GlWindow() {
        hwnd = platform::CreateWindowHandle(L"GlView", L"", nullptr, nullptr);
        dc = GetDC(hwnd);
        PIXELFORMATDESCRIPTOR pfd = SceneDescriptor();
        const int format = ChoosePixelFormat(dc, &pfd);
        if (format != 0 && SetPixelFormat(dc, format, &pfd)) rc = wglCreateContext(dc);
    }
    // Undoes the constructor in reverse order. The context is released first if it is current on
    // this thread, so the next test on the same thread starts with none current.
    ~GlWindow() {
        if (wglGetCurrentContext() == rc) wglMakeCurrent(nullptr, nullptr);
        if (rc) wglDeleteContext(rc);
        ReleaseDC(hwnd, dc);
        platform::DestroyWindowHandle(hwnd);
    }
    // The handles are owned: a copy would delete the same context and destroy the same window a
    // second time.
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
};

// Reduces a frame to its calls' texts, so a whole sequence can be compared in one expectation,
// order and count included.
std::vector<std::string> Texts(const Frame& frame) {
    std::vector<std::string> texts;
    for (const auto& call : frame.calls) texts.push_back(call.text);
    return texts;
}

// The view's set-up and one quad in four colours.
void DrawQuadFrame() {
    // Issues one complete frame but no swap: the caller decides whether the frame stays current,
    // is ended or, without a current context, is recorded at all. A change to a call here needs
    // the same change in kQuadGolden and in the numbers that tests derive from the quad.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The box is 200 by 150 units on an 800 by 600 viewport, so one unit is 4 pixels in both
    // directions.
    glOrtho(-100, 100, -75, 75, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    // Shifts x by 10, so the vertices given at -10 and 40 are drawn at 0 and 50. This makes object
    // and window coordinates tell apart a matrix that was applied from one that was ignored.
    glTranslatef(10, 0, 0);
    glBegin(GL_QUADS);
    // Each colour comes before its vertex, because a vertex takes the colour that is current when
    // it is issued.
    glColor3f(1, 0, 0);
    glVertex2f(-10, -15);
    glColor3f(0, 1, 0);
    glVertex2f(40, -15);
    glColor3f(0, 0, 1);
    glVertex3f(40, 60, 0);
    // 0.5 and 0.25 are exact in binary, so both the text and the float comparisons can be exact.
    glColor3f(1, 0.5f, 0.25f);
    glVertex3f(-10, 60, 0);
    glEnd();
    // Balances the push above; without it the model-view stack would grow by one matrix with each
    // frame drawn on the same context.
    glPopMatrix();
    glFinish();
}

// The expected text of DrawQuadFrame, one line for each call in order. Floats appear in their
// shortest form, so 0.5f reads 0.5, and the mask is spelled with its bits' names.
const char* const kQuadGolden = "glClearColor(1, 1, 1, 1)\n"
                                "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)\n"
                                "glViewport(0, 0, 800, 600)\n"
                                "glMatrixMode(GL_PROJECTION)\n"
                                "glLoadIdentity()\n"
                                "glOrtho(-100, 100, -75, 75, -10000, 10000)\n"
                                "glMatrixMode(GL_MODELVIEW)\n"
                                "glLoadIdentity()\n"
                                "glPushMatrix()\n"
                                "glTranslatef(10, 0, 0)\n"
                                "glBegin(GL_QUADS)\n"
                                "glColor3f(1, 0, 0)\n"
                                "glVertex2f(-10, -15)\n"
                                "glColor3f(0, 1, 0)\n"
                                "glVertex2f(40, -15)\n"
                                "glColor3f(0, 0, 1)\n"
                                "glVertex3f(40, 60, 0)\n"
                                "glColor3f(1, 0.5, 0.25)\n"
                                "glVertex3f(-10, 60, 0)\n"
                                "glEnd()\n"
                                "glPopMatrix()\n"
                                "glFinish()\n";

// Reads the bytes unchanged, so line ends compare exactly. A file that cannot be opened gives an
// empty string, which then fails the comparison in the test.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(GlFrame, RecordsTheClearTheMatrixSetUpAndAQuadInOrder) {
    GlWindow w;
    ASSERT_NE(w.rc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    DrawQuadFrame();

    // Before the swap the frame is the current one; the swap ends it.
    EXPECT_EQ(platform::gl::FrameText(platform::gl::CurrentFrame(w.rc)), kQuadGolden);
    // Taking a copy of the current frame does not end it: the count stays 0 until the swap.
    EXPECT_EQ(platform::gl::FramesEnded(w.rc), 0u);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(platform::gl::FramesEnded(w.rc), 1u);
    EXPECT_TRUE(platform::gl::CurrentFrame(w.rc).calls.empty());
    const Frame frame = platform::gl::LastFrame(w.rc);
    EXPECT_EQ(platform::gl::FrameText(frame), kQuadGolden);
    // Index 11 is the first glColor3f: ten set-up calls take 0 to 9 and glBegin takes 10.
    EXPECT_EQ(frame.calls[11].name, "glColor3f");
    EXPECT_EQ(frame.calls[11].args, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(frame.viewport[2], 800);
    EXPECT_EQ(frame.clearColor[0], 1.0f);

    // The quad with its colours, through the translation, the projection and
    // the viewport: x from -100..100 to 0..800, y from -75..75 to 0..600.
    ASSERT_EQ(frame.primitives.size(), 1u);
    const auto& quad = frame.primitives[0];
    EXPECT_EQ(quad.mode, GL_QUADS);
    // Clearing the depth buffer is not enabling the depth test; no glEnable was issued, so the
    // primitive carries false.
    EXPECT_TRUE(quad.depthTest == false);
    ASSERT_EQ(quad.vertices.size(), 4u);
    struct Expected {
        double x, y, winX, winY;
        float red, green, blue;
    };
    // Worked for the first vertex: x is -10 + 10 = 0, then (0 + 100) / 200 * 800 = 400; y is (-15
    // + 75) / 150 * 600 = 240. For the opposite corner, x 50 gives 600 and y 60 gives 540.
    const Expected expected[] = {{-10, -15, 400, 240, 1, 0, 0},
                                 {40, -15, 600, 240, 0, 1, 0},
                                 {40, 60, 600, 540, 0, 0, 1},
                                 {-10, 60, 400, 540, 1, 0.5f, 0.25f}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& v = quad.vertices[i];
        // Object coordinates are kept as given, before the translation, so they compare exactly;
        // the window coordinates went through matrix arithmetic and are compared with a tolerance
        // for rounding.
        EXPECT_EQ(v.x, expected[i].x);
        EXPECT_EQ(v.y, expected[i].y);
        EXPECT_DOUBLE_EQ(v.winX, expected[i].winX);
        EXPECT_DOUBLE_EQ(v.winY, expected[i].winY);
        EXPECT_EQ(v.red, expected[i].red);
        EXPECT_EQ(v.green, expected[i].green);
        EXPECT_EQ(v.blue, expected[i].blue);
    }
}

TEST(GlFrame, DebugSwitchWritesEndedFramesAsTextAndSvg) {
    // The process id keeps test processes that run side by side out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("gl_dump_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    GlWindow w;
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    // The number in a dump's file name is the value of the context's handle.
    const std::string id = std::to_string(HandleToValue(w.rc));

    // This setting holds for the whole process, not for one context, so it must be switched off
    // again before the test ends.
    platform::gl::SetFrameDump(platform::gl::DumpMode::kText, dir.string());
    DrawQuadFrame();
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(ReadFile(dir / ("gl-" + id + "-1.txt")), kQuadGolden);

    // The new mode applies from the next ended frame. The frame number goes on across modes, which
    // is why the SVG below is number 2 and not 1.
    platform::gl::SetFrameDump(platform::gl::DumpMode::kSvg, dir.string());
    DrawQuadFrame();
    ASSERT_TRUE(SwapBuffers(w.dc));
    // From here a swap writes nothing; the third frame further down proves it for both file types.
    platform::gl::SetFrameDump(platform::gl::DumpMode::kOff, "");
    const fs::path svg = dir / ("gl-" + id + "-2.svg");
    const std::string text = ReadFile(svg);
    // The file holds exactly what FrameSvg gives for the last frame, so the dump and the function
    // cannot drift apart unnoticed.
    EXPECT_EQ(text, platform::gl::FrameSvg(platform::gl::LastFrame(w.rc)));
    // The white background and the quad, y turned down, in its first colour.
    EXPECT_NE(text.find("width=\"800\" height=\"600\""), std::string::npos);
    EXPECT_NE(text.find("fill=\"#ffffff\""), std::string::npos);
    // SVG counts y downwards, so each window y is taken from the height: 600 - 240 = 360 and 600 -
    // 540 = 60. The fill is the first vertex's red; the other three colours do not show.
    EXPECT_NE(text.find("<polygon points=\"400,360 600,360 600,60 400,60\" fill=\"#ff0000\"/>"), std::string::npos);
    DrawQuadFrame();
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_FALSE(fs::exists(dir / ("gl-" + id + "-3.svg")));
    EXPECT_FALSE(fs::exists(dir / ("gl-" + id + "-3.txt")));

    // An independent reader renders the picture.
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        // Cleans up before the macro, so the folder is gone whether or not the macro leaves the
        // test.
        fs::remove_all(dir);
        SUITE_ORACLE_MISSING("rsvg-convert (librsvg2-bin)");
    }
    const fs::path png = dir / "frame.png";
    // The single quotes keep a temporary path with spaces as one argument for the shell.
    EXPECT_EQ(std::system(("rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'").c_str()), 0);
    // file_size throws for a missing file, so absence is turned into size 0, which fails the
    // expectation instead.
    EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0, 0u);
    fs::remove_all(dir);
}

TEST(GlContext, TwoContextsOnTwoWindowsKeepSeparateRecords) {
    GlWindow a, b;
    ASSERT_NE(a.rc, nullptr);
    ASSERT_NE(b.rc, nullptr);
    ASSERT_NE(a.rc, b.rc);

    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    // The primitive of a is left open on purpose while b becomes current.
    glBegin(GL_LINES);
    glVertex2f(0, 0);
    ASSERT_TRUE(wglMakeCurrent(b.dc, b.rc));
    // Being inside glBegin belongs to the context. If it were shared, this call would be refused
    // as a second glBegin and be absent from b's record.
    glBegin(GL_POLYGON);
    glVertex2f(5, 5);
    glEnd();
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    // Goes into the primitive a opened before the switch; nothing of b's calls may appear between
    // a's two vertices.
    glVertex2f(1, 1);
    glEnd();
    EXPECT_EQ(wglGetCurrentDC(), a.dc);

    // A swap of a's window ends a's frame only; b's goes on.
    ASSERT_TRUE(SwapBuffers(a.dc));
    EXPECT_EQ(Texts(platform::gl::LastFrame(a.rc)),
              (std::vector<std::string>{"glBegin(GL_LINES)", "glVertex2f(0, 0)", "glVertex2f(1, 1)", "glEnd()"}));
    EXPECT_EQ(Texts(platform::gl::CurrentFrame(b.rc)),
              (std::vector<std::string>{"glBegin(GL_POLYGON)", "glVertex2f(5, 5)", "glEnd()"}));
    EXPECT_EQ(platform::gl::FramesEnded(b.rc), 0u);
    // b's device context is not where a draws: its swap ends no frame of a.
    ASSERT_TRUE(SwapBuffers(b.dc));
    EXPECT_EQ(platform::gl::FramesEnded(a.rc), 1u);
    EXPECT_EQ(platform::gl::FramesEnded(b.rc), 0u);
}

TEST(GlContext, IsCurrentPerThread) {
    GlWindow a, b;
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    // Leaves a inside glBegin for the whole life of the second thread, so a call that leaked into
    // a would show in its record.
    glBegin(GL_LINES);

    // Each variable starts with the value the test does not expect, so a pass shows that the
    // thread really wrote it.
    HGLRC seenBefore = a.rc, seenAfter = nullptr;
    HDC dcBefore = a.dc;
    BOOL takeOthers = TRUE, deleteOthers = TRUE;
    DWORD takeError = 0, deleteError = 0;
    // The thread stores its results and the expectations run after the join, which also makes
    // reading them here free of races.
    std::thread second([&] {
        seenBefore = wglGetCurrentContext();
        dcBefore = wglGetCurrentDC();
        glVertex2f(7, 7); // no context: recorded nowhere
        takeOthers = wglMakeCurrent(a.dc, a.rc);
        // The last error belongs to the thread and a later call may overwrite it, so it is read
        // here at once.
        takeError = GetLastError();
        deleteOthers = wglDeleteContext(a.rc);
        deleteError = GetLastError();
        // The context was created on the main thread, but it is current nowhere, so this thread
        // may take it.
        if (wglMakeCurrent(b.dc, b.rc)) {
            seenAfter = wglGetCurrentContext();
            glBegin(GL_QUADS);
            glEnd();
        }
        // The thread ends with b current: its end releases b.
    });
    second.join();

    EXPECT_EQ(seenBefore, nullptr);
    EXPECT_EQ(dcBefore, nullptr);
    EXPECT_FALSE(takeOthers);
    EXPECT_EQ(takeError, static_cast<DWORD>(ERROR_BUSY));
    EXPECT_FALSE(deleteOthers);
    EXPECT_EQ(deleteError, static_cast<DWORD>(ERROR_BUSY));
    EXPECT_EQ(seenAfter, b.rc);
    EXPECT_EQ(wglGetCurrentContext(), a.rc);
    // Closes the glBegin from before the thread started: neither the refused take nor the refused
    // delete disturbed a.
    glEnd();
    EXPECT_EQ(Texts(platform::gl::CurrentFrame(a.rc)), (std::vector<std::string>{"glBegin(GL_LINES)", "glEnd()"}));
    EXPECT_EQ(Texts(platform::gl::CurrentFrame(b.rc)), (std::vector<std::string>{"glBegin(GL_QUADS)", "glEnd()"}));
    // Works because the ended thread gave b up; had it kept b, this would fail as the take of a
    // did above. It also makes a no longer current here.
    EXPECT_TRUE(wglMakeCurrent(b.dc, b.rc)); // free again
}

TEST(GlContext, CallsWithoutACurrentContextAreRecordedNowhere) {
    GlWindow w;
    // Creating a context does not make it current, and the test rests on no earlier test having
    // left one current on this thread.
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    DrawQuadFrame();
    glPopMatrix();
    glEnd();
    // The unmatched pop and end would each set an error in a context; with none current there is
    // nowhere to keep one.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    // A marker value: it survives because glGenTextures writes no name without a context.
    GLuint name = 77;
    glGenTextures(1, &name);
    EXPECT_EQ(name, 77u);
    EXPECT_TRUE(platform::gl::CurrentFrame(w.rc).calls.empty());

    // Nor after the context stopped being current.
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    glFinish();
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    glFlush();
    EXPECT_EQ(Texts(platform::gl::CurrentFrame(w.rc)), (std::vector<std::string>{"glFinish()"}));
}

// Runs a table of short call sequences and checks, for each, the error GL keeps and the calls that
// still reach the frame.
TEST(GlErrors, RefusedCallsSetGlsErrorAndAreNotRecorded) {
    struct Case {
        const char* name;
        std::function<void()> calls;
        GLenum error;
        // Lists the accepted calls only: the valid ones around a refused call stay recorded.
        std::vector<std::string> recorded;
    };
    // Some rows need a word. The projection stack holds 4 matrices including the initial one, so
    // three pushes are recorded and the fourth overflows. Inside glBegin, glGetError answers 0 but
    // is itself an invalid operation, seen after glEnd. In "the first error sticks" the later
    // underflow is dropped because an error is already waiting. A refused second glBegin leaves
    // the first one open, so one glEnd closes it.
    const Case cases[] = {
        {"second glBegin", [] { glBegin(GL_QUADS); glBegin(GL_LINES); glEnd(); }, GL_INVALID_OPERATION,
         {"glBegin(GL_QUADS)", "glEnd()"}},
        {"clear inside glBegin", [] { glBegin(GL_POLYGON); glClear(GL_COLOR_BUFFER_BIT); glEnd(); },
         GL_INVALID_OPERATION, {"glBegin(GL_POLYGON)", "glEnd()"}},
        {"matrix calls inside glBegin", [] { glBegin(GL_LINES); glPushMatrix(); glMatrixMode(GL_PROJECTION); glEnd(); },
         GL_INVALID_OPERATION, {"glBegin(GL_LINES)", "glEnd()"}},
        {"glGetError inside glBegin answers 0", [] { glBegin(GL_LINES); EXPECT_EQ(glGetError(), GL_NO_ERROR); glEnd(); },
         GL_INVALID_OPERATION, {"glBegin(GL_LINES)", "glEnd()"}},
        {"glEnd without glBegin", [] { glEnd(); }, GL_INVALID_OPERATION, {}},
        {"pop of the last matrix", [] { glPopMatrix(); }, GL_STACK_UNDERFLOW, {}},
        {"one pop too many", [] { glPushMatrix(); glPopMatrix(); glPopMatrix(); }, GL_STACK_UNDERFLOW,
         {"glPushMatrix()", "glPopMatrix()"}},
        {"projection stack full",
         [] { glMatrixMode(GL_PROJECTION); for (int i = 0; i < 4; ++i) glPushMatrix(); },
         GL_STACK_OVERFLOW, {"glMatrixMode(GL_PROJECTION)", "glPushMatrix()", "glPushMatrix()", "glPushMatrix()"}},
        {"the first error sticks", [] { glEnd(); glPopMatrix(); }, GL_INVALID_OPERATION, {}},
        {"unknown primitive", [] { glBegin(0x20); }, GL_INVALID_ENUM, {}},
        {"unknown capability", [] { glEnable(0x1234); }, GL_INVALID_ENUM, {}},
        {"unknown matrix mode", [] { glMatrixMode(GL_TEXTURE_2D); }, GL_INVALID_ENUM, {}},
        {"negative viewport", [] { glViewport(0, 0, -1, 5); }, GL_INVALID_VALUE, {}},
        {"empty ortho box", [] { glOrtho(1, 1, 0, 1, -1, 1); }, GL_INVALID_VALUE, {}},
        {"unknown clear bit", [] { glClear(0x1); }, GL_INVALID_VALUE, {}},
        {"texture image of negative width",
         [] { glTexImage2D(GL_TEXTURE_2D, 0, 3, -2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr); }, GL_INVALID_VALUE, {}},
        {"texture of a 1-D name bound as 2-D",
         [] { glBindTexture(GL_TEXTURE_1D, 5); glBindTexture(GL_TEXTURE_2D, 5); }, GL_INVALID_OPERATION,
         {"glBindTexture(GL_TEXTURE_1D, 5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new context for each case, so no open primitive, matrix stack, texture name or error
        // carries over into the next.
        GlWindow w;
        ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
        c.calls();
        EXPECT_EQ(glGetError(), c.error);
        EXPECT_EQ(glGetError(), GL_NO_ERROR); // read once
        // Checked after two calls of glGetError, so it also shows that glGetError is not recorded.
        EXPECT_EQ(Texts(platform::gl::CurrentFrame(w.rc)), c.recorded);
    }
}

TEST(GlErrors, AFrameCanEndInsideGlBegin) {
    GlWindow w;
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    glBegin(GL_LINES);
    glVertex2f(1, 2);
    // Ends the frame's list of calls but not the open primitive, so the vertex and glEnd that
    // follow are still accepted.
    ASSERT_TRUE(SwapBuffers(w.dc));
    glVertex2f(3, 4);
    glEnd();
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    const Frame next = platform::gl::CurrentFrame(w.rc);
    EXPECT_EQ(Texts(next), (std::vector<std::string>{"glVertex2f(3, 4)", "glEnd()"}));
    ASSERT_EQ(next.primitives.size(), 1u);
    // The primitive lands in the frame in which glEnd is called, with the vertex from before the
    // swap as well: two vertices, though this frame's calls list one.
    EXPECT_EQ(next.primitives[0].vertices.size(), 2u);
}

TEST(GlState, TexturesPerspectiveAndTheRestOfTheScenesCalls) {
    GlWindow w;
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    GLuint names[2] = {0, 0};
    glGenTextures(2, names);
    // Names are handed out from 1 upwards in a new context; the expected texts below depend on
    // these numbers.
    EXPECT_EQ(names[0], 1u);
    EXPECT_EQ(names[1], 2u);
    glBindTexture(GL_TEXTURE_2D, names[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // With GL's default row alignment of 4, a row of two RGB pixels takes 6 bytes padded to 8, so
    // 16 bytes cover both rows.
    const unsigned char pixels[2 * 2 * 4] = {};
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Recorded as one call with its own arguments, not as the matrix it multiplies in; the
    // quotient appears with all the digits needed to read back the same double.
    gluPerspective(45, 800.0 / 600.0, 100, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Puts the origin 1000 units in front of the eye, between the planes at 100 and 10000.
    glTranslated(0, 0, -1000);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // Texturing is off and the names are deleted before the frame is read, so the texture number
    // checked below must have been stored with the primitive.
    glDeleteTextures(2, names);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);

    const Frame frame = platform::gl::CurrentFrame(w.rc);
    EXPECT_EQ(Texts(frame), (std::vector<std::string>{
                                "glGenTextures(2, {1 2})",
                                "glBindTexture(GL_TEXTURE_2D, 2)",
                                "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)",
                                "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)",
                                "glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE)",
                                "glDrawBuffer(GL_BACK)",
                                "glViewport(0, 0, 800, 600)",
                                "glMatrixMode(GL_PROJECTION)",
                                "glLoadIdentity()",
                                "gluPerspective(45, 1.3333333333333333, 100, 10000)",
                                "glMatrixMode(GL_MODELVIEW)",
                                "glLoadIdentity()",
                                "glTranslated(0, 0, -1000)",
                                "glEnable(GL_TEXTURE_2D)",
                                "glShadeModel(GL_SMOOTH)",
                                "glBegin(GL_QUADS)",
                                "glTexCoord2f(0, 0)",
                                "glVertex3f(0, 0, 0)",
                                "glEnd()",
                                "glDisable(GL_TEXTURE_2D)",
                                "glDisable(GL_BLEND)",
                                "glDeleteTextures(2, {1 2})",
                            }));
    // The point on the axis lands in the middle of the viewport, between the
    // near and the far plane, drawn with texture 2.
    ASSERT_EQ(frame.primitives.size(), 1u);
    EXPECT_EQ(frame.primitives[0].texture, 2u);
    const auto& v = frame.primitives[0].vertices.at(0);
    EXPECT_DOUBLE_EQ(v.winX, 400);
    EXPECT_DOUBLE_EQ(v.winY, 300);
    // Perspective depth is not linear: (1/100 - 1/1000) / (1/100 - 1/10000) is about 0.91, close
    // to the far end although the point is near the front.
    EXPECT_GT(v.winZ, 0);
    EXPECT_LT(v.winZ, 1);
}

TEST(GlBinding, PixelFormatsKeepTheirDescriptors) {
    HWND hwnd = platform::CreateWindowHandle(L"GlView", L"", nullptr, nullptr);
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd = SceneDescriptor();
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    // Asking again with the same descriptor gives the same number, so choosing does not use a
    // format up.
    EXPECT_EQ(ChoosePixelFormat(dc, &pfd), format);
    EXPECT_EQ(sizeof(PIXELFORMATDESCRIPTOR), 40u);

    PIXELFORMATDESCRIPTOR wrongSize = pfd;
    // Any size other than the structure's 40 bytes is refused, and the answer is 0, which is no
    // valid format number.
    wrongSize.nSize = 36;
    EXPECT_EQ(ChoosePixelFormat(dc, &wrongSize), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);

    // No format yet: no context, no swap.
    EXPECT_EQ(GetPixelFormat(dc), 0);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_FALSE(SwapBuffers(dc));
    EXPECT_FALSE(platform::gl::KeptPixelFormatDescriptor(dc).has_value());

    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    EXPECT_EQ(GetPixelFormat(dc), format);
    auto kept = platform::gl::KeptPixelFormatDescriptor(dc);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->dwFlags, 0x25u);
    EXPECT_EQ(kept->cColorBits, 24);
    EXPECT_EQ(kept->cDepthBits, 32);
    PIXELFORMATDESCRIPTOR described{};
    // The result is the highest format number, not a plain success flag, hence the comparison with
    // format; an unknown number gives 0.
    EXPECT_GE(DescribePixelFormat(dc, format, sizeof described, &described), format);
    EXPECT_EQ(described.cDepthBits, 32);
    EXPECT_EQ(DescribePixelFormat(dc, 9999, sizeof described, &described), 0);

    // The same format again is fine, another one not; unknown numbers fail.
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
    PIXELFORMATDESCRIPTOR single = pfd;
    // Without the OpenGL and double-buffer flags this matches a different format, which the next
    // steps need.
    single.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_GDI;
    const int other = ChoosePixelFormat(dc, &single);
    ASSERT_GT(other, 0);
    ASSERT_NE(other, format);
    // The first format set on a device context is final. The same number is accepted on another
    // window's device context below, so the refusal comes from the earlier choice and not from the
    // format.
    EXPECT_FALSE(SetPixelFormat(dc, other, &single));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_FALSE(SetPixelFormat(dc, 9999, &pfd));

    // A format without OpenGL gives no context.
    HWND gdiWindow = platform::CreateWindowHandle(L"GdiView", L"", nullptr, nullptr);
    HDC gdiDc = GetDC(gdiWindow);
    ASSERT_TRUE(SetPixelFormat(gdiDc, other, &single));
    EXPECT_EQ(wglCreateContext(gdiDc), nullptr);

    // A context on the window; the paint device context of the window (one
    // the binding has not seen) takes its format when made current with it,
    // a device context of another format refuses it and leaves none current.
    HGLRC rc = wglCreateContext(dc);
    ASSERT_NE(rc, nullptr);
    // A second device context of the same window, on which SetPixelFormat is never called.
    HDC paintDc = GetDC(hwnd);
    ASSERT_TRUE(wglMakeCurrent(paintDc, rc));
    EXPECT_EQ(wglGetCurrentDC(), paintDc);
    EXPECT_EQ(GetPixelFormat(paintDc), format);
    EXPECT_TRUE(SwapBuffers(paintDc));
    // No GL call was made on this context, yet the swap counts: an empty frame is ended like any
    // other.
    EXPECT_EQ(platform::gl::FramesEnded(rc), 1u);
    EXPECT_FALSE(wglMakeCurrent(gdiDc, rc));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // A null device context releases the current context when the context is null too; paired with
    // a real context it is a failure.
    EXPECT_FALSE(wglMakeCurrent(nullptr, rc));
    EXPECT_FALSE(wglMakeCurrent(dc, ValueToHandle<HGLRC>(0xFFFF)));

    // Deleting the current context leaves none current; a deleted one is gone.
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    // The thread that has a context current may delete it; from another thread the same call fails
    // with ERROR_BUSY.
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(wglDeleteContext(rc));
    EXPECT_FALSE(wglMakeCurrent(dc, rc));
    glBegin(GL_LINES); // nowhere, and no crash
    glEnd();

    // The device contexts go back before their windows are destroyed, since ReleaseDC takes the
    // window's handle as well.
    ReleaseDC(hwnd, paintDc);
    ReleaseDC(gdiWindow, gdiDc);
    ReleaseDC(hwnd, dc);
    platform::DestroyWindowHandle(gdiWindow);
    platform::DestroyWindowHandle(hwnd);
}
