// The four sketch pictures are drawn here, each a plan of its combination:
// lines in black, circles in blue, the two transition curves in red.
#include "rampwork/curvemethod/sketchmap.h"

#include "rampwork/curvemethod/bitmaps.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/gdi.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace rampwork::curvemethod {

namespace {

using platform::dialogstyle::kChild;

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;

// A picture in memory; colours 0xRRGGBB.
struct Canvas {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kPictureWidth * kPictureHeight, 0xFFFFFF);
    // Points outside the picture are dropped, so Line and Arc need no clipping of their own.
    void Set(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight) pixels[y * kPictureWidth + x] = colour;
    }
    void Line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
        // One step for each pixel of the longer axis leaves no gaps. When both ends coincide steps
        // is 0, and t stays 0 instead of dividing by zero.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps > 0 ? static_cast<double>(i) / steps : 0;
            Set(static_cast<int>(std::lround(x0 + t * (x1 - x0))), static_cast<int>(std::lround(y0 + t * (y1 - y0))),
                colour);
        }
    }
    // An arc about (cx, cy) from angle a0 to a1 (radians, counter-clockwise
    // on screen with y down).
    void Arc(int cx, int cy, int r, double a0, double a1, std::uint32_t colour) {
        // About one step for each pixel of arc length, and at least 8 for tiny arcs: a full circle
        // of radius 40 takes 251 steps.
        const int steps = std::max(8, static_cast<int>(std::fabs(a1 - a0) * r));
        for (int i = 0; i <= steps; ++i) {
            const double a = a0 + (a1 - a0) * i / steps;
            Set(cx + static_cast<int>(std::lround(r * std::cos(a))), cy - static_cast<int>(std::lround(r * std::sin(a))),
                colour);
        }
    }
};

// The canvas as a bitmap resource.
std::vector<BYTE> Dib(const Canvas& canvas) {
    return BitmapBytes(kPictureWidth, kPictureHeight,
                       [&canvas](int x, int y) { return canvas.pixels[y * kPictureWidth + x]; });
}

constexpr std::uint32_t kLineInk = 0x000000, kCircleInk = 0x2040C0, kCurveInk = 0xC02020;
constexpr double kPi = 3.14159265358979323846;

// Element shapes: 'Z' a line, 'Y' a circle, three in a row.
std::vector<BYTE> Sketch(const char* shape) {
    Canvas c;
    // Element centres lie 110 apart. A line reaches 45 to each side, so neighbouring lines leave a
    // gap of 20, for example from 95 to 115.
    const int x[3] = {50, 160, 270};
    for (int i = 0; i < 3; ++i) {
        if (shape[i] == 'Z')
            c.Line(x[i] - 45, 150, x[i] + 45, 150, kLineInk);
        else
            c.Arc(x[i], 100, 40, 0, 2 * kPi, kCircleInk);
    }
    // The two transitions between neighbours.
    c.Arc(105, 150, 55, kPi / 6, 5 * kPi / 6, kCurveInk);
    // Each transition is centred midway between two elements, (160 + 270) / 2 = 215 here, and
    // arches from 30 to 150 degrees with its top at y = 150 - 55 = 95. Both are drawn last, over
    // the elements, and are the same for every shape.
    c.Arc(215, 150, 55, kPi / 6, 5 * kPi / 6, kCurveInk);
    return Dib(c);
}

// Built during static initialization, so the four pictures are drawn once, before any dialog can
// ask for them. The sizes, inks and kPi that Sketch uses are constexpr and therefore ready by
// then.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CSketchMapDlg::IDD,
                 .caption = L"扩展线元法示意图",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 230, 170},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CSketchMapDlg::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {3, 3, 220, 130}},
                              {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {90, 145, 50, 14}}}}},
    .binaries = {{.type = RT_BITMAP, .name = IDB_SKETCH_ZYZ, .bytes = Sketch("ZYZ")},
                 {.type = RT_BITMAP, .name = IDB_SKETCH_YYY, .bytes = Sketch("YYY")},
                 {.type = RT_BITMAP, .name = IDB_SKETCH_YZY, .bytes = Sketch("YZY")},
                 {.type = RT_BITMAP, .name = IDB_SKETCH_ZYY, .bytes = Sketch("ZYY")}},
});

} // namespace

CSketchMapDlg::CSketchMapDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Code 0 has no case of its own and shares the default picture with unknown codes; CaptionOf is
// what tells them apart.
UINT CSketchMapDlg::BitmapOf(int code) {
    switch (code) {
    case 1:
        return IDB_SKETCH_YZY;
    case 2:
        return IDB_SKETCH_ZYZ;
    case 3:
        return IDB_SKETCH_YYY;
    default:
        return IDB_SKETCH_ZYY;
    }
}

// Null means that OnInitDialog leaves the caption from the dialog resource in place.
const wchar_t* CSketchMapDlg::CaptionOf(int code) {
    switch (code) {
    case 0:
        return L"扩展线元法-直圆圆示意图";
    case 1:
        return L"扩展线元法-圆直圆示意图";
    case 2:
        return L"扩展线元法-直圆直示意图";
    case 3:
        return L"扩展线元法-圆圆圆示意图";
    default:
        return nullptr; // the resource's caption
    }
}

void CSketchMapDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PICTURE, m_picture);
}

BOOL CSketchMapDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds m_picture to its control; it has to come
    // before the picture is moved or given a bitmap.
    CAcUiDialog::OnInitDialog();
    if (const wchar_t* caption = CaptionOf(m_code)) SetWindowText(caption);
    // If the bitmap cannot be loaded, the window keeps its template size and the button is still
    // placed below.
    if (m_bitmap.LoadBitmap(BitmapOf(m_code))) {
        const SIZE size = ui::BitmapSize(m_bitmap);
        RECT window{};
        GetWindowRect(&window);
        // The extra height leaves room for the caption and the button: a 320 by 200 picture gives
        // a window of 340 by 260.
        MoveWindow(window.left, window.top, size.cx + 20, size.cy + 60);
        m_picture.MoveWindow(5, 5, size.cx, size.cy);
        m_picture.SetBitmap(m_bitmap);
    }
    if (CWnd* ok = GetDlgItem(IDOK)) {
        RECT button{};
        ok->GetWindowRect(&button);
        const int width = button.right - button.left, height = button.bottom - button.top;
        RECT window{};
        // Read again because the window may just have been resized. In client coordinates its
        // bottom is the outer edge of the frame, and the button ends 5 pixels above that.
        GetWindowRect(&window);
        ScreenToClient(&window);
        const int windowWidth = window.right - window.left;
        // The button keeps its own size; in a window 340 wide, a button 70 wide starts at 170 - 35
        // = 135.
        ok->MoveWindow(windowWidth / 2 - width / 2, window.bottom - 5 - height, width, height);
    }
    // Centred last, since the position depends on the final size.
    CenterWindow();
    return TRUE;
}

} // namespace rampwork::curvemethod
