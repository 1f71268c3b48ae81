// A headless window with a rendering context of its own for the tests of
// the programs that draw with GL: the context is made by the program's own
// initialiser (its pixel format and context set-up) and is current on the
// calling thread from construction; the calls its current frame holds.
// The test programs that include it link platform_gl.
#pragma once

#include "gl/recorder.h"
#include "ui/gdi.h"
#include "win/window.h"

#include <string>
#include <vector>

namespace platformtest {

struct GlWindow {
    // Sets up the window's device context and makes `rc` current: true
    // when it could.
    using Initialiser = bool (*)(HDC dc, HGLRC& rc);

    HWND hwnd = nullptr;
    HDC dc = nullptr;
    HGLRC rc = nullptr;
    bool ready = false;

    explicit GlWindow(Initialiser initialise, const wchar_t* className = L"GlTestView") {
        hwnd = platform::CreateWindowHandle(className, L"", nullptr, nullptr);
        dc = GetDC(hwnd);
        ready = initialise(dc, rc);
    }
    ~GlWindow() {
        if (wglGetCurrentContext() == rc) wglMakeCurrent(nullptr, nullptr);
        if (rc) wglDeleteContext(rc);
        ReleaseDC(hwnd, dc);
        platform::DestroyWindowHandle(hwnd);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    platform::gl::Frame Frame() const { return platform::gl::CurrentFrame(rc); }
    // The text of every call of the current frame.
    std::vector<std::string> Calls() const {
        std::vector<std::string> texts;
        for (const auto& call : Frame().calls) texts.push_back(call.text);
        return texts;
    }
    // Ends the frame so that the next checks see only what follows.
    void Swap() const { SwapBuffers(dc); }
};

} // namespace platformtest
