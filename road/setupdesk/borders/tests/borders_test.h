// What the border tests share: the road product installed in the sandbox
// with its user settings folder T:\Road\Using, a catalogue of border styles
// with their drawings and slides, and frames drawn at survey coordinates.
#pragma once

#include "setupdesk/borders/bordersetup.h"

#include "testkit/drawing.h"

#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace borderstest {

inline constexpr double kE = 500000.0;
inline constexpr double kN = 3000000.0;

// One catalogue entry: the size digit, the name, the drawing and slide file
// names and whether it is in use.
struct Style {
    int size;
    const wchar_t* name;
    const wchar_t* dwg;
    const wchar_t* sld;
    bool inUse;
};

class BorderTest : public suitetest::DrawingTest {
protected:
    static constexpr const wchar_t* kFolder = L"T:\\Road\\Using\\图框";

    std::optional<std::wstring> KitInitIni() const override;
    void SetUp() override;
    void TearDown() override;

    // Writes "图框.xml" with the styles, each with its drawing (the A3 frame
    // below) and its slide.
    void Catalogue(const std::vector<Style>& styles);
    // The A3 frame drawing: a line (0,0)-(420,297), drawing area
    // (25,287)-(410,10), page count at (380,290), page number at (400,290),
    // stake range at (200,5).
    static void FrameDrawing(const std::wstring& path);
    static std::wstring StyleFile(int size, const std::wstring& file);
    // The entries of a size as "name:using" in order.
    static std::vector<std::wstring> Entries(int size);
    // A line in model space of the current drawing.
    static AcDbObjectId AddLine(const AcGePoint3d& from, const AcGePoint3d& to);
    // Answers, one step each ("" is Enter).
    static void Answers(const std::vector<std::wstring>& steps);
    static std::wstring At(double x, double y);
    static bool Shown(const std::wstring& text);
    // Runs the queued command line; what DL_BorderAdd or DL_DrawBorder
    // (defined by SetUp to keep their argument) were given last ("" when
    // not called since the last look).
    std::wstring QueuedCall(const wchar_t* function);
    static bool Unlocked();

    CBorderSetupPanelChildDlg* m_panel = nullptr;
};

} // namespace borderstest
