// The in-memory screen.
#include "win/screen.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The mutex guards both other members. An empty pixel vector means that nothing is painted and the
// whole screen shows the background.
struct Screen {
    std::mutex mutex;
    std::vector<COLORREF> pixels; // made on the first paint
    COLORREF background = 0;
};

Screen& screen() {
    static auto* s = new Screen; // lives as long as the process
    return *s;
}

constexpr COLORREF kInvalid = 0xFFFFFFFF;

} // namespace

namespace platform {

// Clips to the screen first, so a rectangle that is empty, reversed or wholly outside returns
// without making the pixel buffer.
void FillScreen(const RECT& rect, COLORREF color) {
    int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
    int right = std::min<int>(rect.right, kScreenPixelsWide),
        bottom = std::min<int>(rect.bottom, kScreenPixelsHigh);
    if (left >= right || top >= bottom) return;
    Screen& s = screen();
    std::lock_guard lock(s.mutex);
    if (s.pixels.empty())
        s.pixels.assign(static_cast<std::size_t>(kScreenPixelsWide) * kScreenPixelsHigh, s.background);
    for (int y = top; y < bottom; ++y)
        std::fill_n(s.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kScreenPixelsWide + left,
                    right - left, color);
}

void SetScreenPixel(int x, int y, COLORREF color) {
    FillScreen(RECT{x, y, x + 1, y + 1}, color);
}

void ClearScreen(COLORREF background) {
    Screen& s = screen();
    std::lock_guard lock(s.mutex);
    // Dropping the buffer, rather than refilling it, lets the new background show everywhere; the
    // next paint makes it again in that colour.
    s.pixels.clear();
    s.pixels.shrink_to_fit();
    s.background = background;
}

COLORREF ScreenPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenPixelsWide || y >= kScreenPixelsHigh) return kInvalid;
    Screen& s = screen();
    std::lock_guard lock(s.mutex);
    if (s.pixels.empty()) return s.background;
    // Rows lie one after another: x = 5, y = 2 is element 2 * 1920 + 5 = 3845.
    return s.pixels[static_cast<std::size_t>(y) * kScreenPixelsWide + static_cast<std::size_t>(x)];
}

} // namespace platform
