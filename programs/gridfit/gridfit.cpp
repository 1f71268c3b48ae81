#include "gridfit/gridfit.h"

#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "numeric/griddata.h"
#include "numeric/matrix.h"
#include "numeric/refusal.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "win/input.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <vector>

namespace {

const platform::OrdinalExports kGridfitOrdinals({{1, "GridInterpolateScatter"}, {2, "FreeGridPoints"}});

// The caption of the library's windows and messages.
constexpr wchar_t kCaption[] = L"网格插值";

// The progress window of a long v4 interpolation.
constexpr UINT kProgressDialog = 100;
constexpr UINT kProgressBar = 1000;
constexpr UINT kProgressText = 1001;
constexpr int kProgressEnd = 1000;

const platform::ResourceRegistration kGridfitResources({
    .dialogs = {{.id = kProgressDialog,
                 .caption = kCaption,
                 .style = platform::dialogstyle::kModal | WS_VISIBLE,
                 .rect = {0, 0, 240, 64},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {kProgressText, L"Static", L"", platform::dialogstyle::kChild, {10, 6, 220, 18}},
                     {kProgressBar, L"msctls_progress32", L"", platform::dialogstyle::kChild | WS_BORDER,
                      {10, 28, 220, 12}},
                     {IDCANCEL, L"Button", L"停止", platform::dialogstyle::kButton, {95, 45, 50, 14}},
                 }}},
});

// Shows a long interpolation's progress; Esc (or the window's button) stops
// it. The window opens at the first news and closes with the object; the
// interpolation runs on the caller's thread, which the window's messages are
// handled on between its steps.
class ProgressWindow : public CDialog, public numeric::Progress {
public:
    // What the system needs and what is available are taken now, before the
    // interpolation computes anything.
    explicit ProgressWindow(int points)
        : CDialog(kProgressDialog, nullptr), m_points(points),
          m_needed(numeric::v4NeededBytes(static_cast<std::size_t>(points))),
          m_available(numeric::availableMemoryBytes()) {}
    ~ProgressWindow() override {
        if (::IsWindow(m_hWnd)) DestroyWindow();
    }

    bool advance(double done) override {
        if (!m_opened) Open();
        if (m_progress.GetSafeHwnd()) m_progress.SetPos(static_cast<int>(done * kProgressEnd));
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (::IsWindow(m_hWnd) && CWnd::WalkPreTranslateTree(m_hWnd, &msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) m_stopped = true;
        return !m_stopped;
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kProgressText,
                       numeric::V4ProgressText(static_cast<std::size_t>(m_points), m_needed, m_available).c_str());
        m_progress.SubclassDlgItem(kProgressBar, this);
        m_progress.SetRange32(0, kProgressEnd);
        return TRUE;
    }
    void OnCancel() override { m_stopped = true; }

private:
    void Open() {
        m_opened = true;
        const platform::ResourceModuleScope resources(kGridfitResources.Module());
        Create(kProgressDialog, nullptr);
    }

    int m_points;
    double m_needed;
    double m_available;
    bool m_opened = false;
    bool m_stopped = false;
    CProgressCtrl m_progress;
};

void Tell(const std::wstring& text) {
    ::MessageBox(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
}

// Tells what `make` says, from a failure's handler: nothing crosses the C
// boundary, not even a message memory is too short for.
template <class Make> void TellSafely(const Make& make) noexcept {
    try {
        Tell(make());
    } catch (...) {
        // Not even the message could be made.
    }
}

// A remainder of a side by the step above this adds the grid line beyond
// the far corner (a remainder that rounding leaves just below a whole step,
// as fmod(0.3, 0.1) is, adds it too).
constexpr double kRemainderForExtraLine = 0.0001;

struct Grid {
    double step;
    std::size_t nx;
    std::size_t ny;
};

// The number of grid lines across a side; none when it is not a count an
// int holds.
std::optional<std::size_t> LinesAcross(double side, double step) {
    double lines = std::floor(side / step) + 1;
    if (std::fmod(side, step) > kRemainderForExtraLine) lines += 1;
    if (!(lines <= static_cast<double>(std::numeric_limits<int>::max()))) return std::nullopt;
    return static_cast<std::size_t>(lines);
}

// The grid of the rectangle; none, with what the user is told, for a
// rectangle or a division that gives no grid, or a grid of more records
// than out count can say.
std::optional<Grid> GridOf(double x0, double y0, double x1, double y1, int divisions, std::wstring& why) {
    if (divisions <= 0) {
        why = platform::Format(L"网格划分数%d不是正数，没有插值。", divisions);
        return std::nullopt;
    }
    const double dx = std::fabs(x1 - x0);
    const double dy = std::fabs(y1 - y0);
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        why = L"插值范围的角点坐标不是数，没有插值。";
        return std::nullopt;
    }
    const double step = std::min(dx / divisions, dy / divisions);
    if (!(step > 0)) {
        why = platform::Format(L"插值范围宽%.3f、高%.3f，宽或高为0，没有插值。请重新指定插值范围。", dx, dy);
        return std::nullopt;
    }
    const std::optional<std::size_t> nx = LinesAcross(dx, step);
    const std::optional<std::size_t> ny = LinesAcross(dy, step);
    if (!nx || !ny || *nx > static_cast<std::size_t>(std::numeric_limits<int>::max()) / *ny) {
        why = platform::Format(L"网格划分数%d太大，网格点数超过%d个，没有插值。请减小划分数。", divisions,
                               std::numeric_limits<int>::max());
        return std::nullopt;
    }
    return Grid{step, *nx, *ny};
}

numeric::Method MethodOf(int code) {
    switch (code) {
    case 0:
        return numeric::Method::kLinear;
    case 2:
        return numeric::Method::kNearest;
    case 4:
        return numeric::Method::kV4;
    default:
        return numeric::Method::kCubic;
    }
}

} // namespace

extern "C" void GridInterpolateScatter(const GridPoint* points, int count, double x0, double y0, double x1,
                                       double y1, int divisions, GridPoint** outPoints, int* outCount,
                                       int method) {
    if (!outPoints || !outCount) return;
    *outPoints = nullptr;
    *outCount = 0;
    if (count < 0 || (count > 0 && !points)) {
        Tell(count < 0 ? platform::Format(L"测点数%d是负数，没有插值。", count)
                       : std::wstring(L"没有给出测点，没有插值。"));
        return;
    }
    std::wstring why;
    const std::optional<Grid> grid = GridOf(x0, y0, x1, y1, divisions, why);
    if (!grid) {
        Tell(why);
        return;
    }
    const numeric::Method chosen = MethodOf(method);
    try {
        const auto n = static_cast<std::size_t>(count);
        numeric::Matrix X(n, 1), Y(n, 1), Z(n, 1);
        for (std::size_t k = 0; k < n; ++k) {
            X[k] = points[k].x;
            Y[k] = points[k].y;
            Z[k] = points[k].z;
        }
        // One line more each way than is returned, as the grid is laid out.
        const double nx = static_cast<double>(grid->nx), ny = static_cast<double>(grid->ny);
        const auto [XI, YI] = numeric::meshgrid(numeric::colon(x0, grid->step, x0 + nx * grid->step),
                                                numeric::colon(y0, grid->step, y0 + ny * grid->step));
        numeric::Matrix ZI;
        // A long v4 interpolation shows its progress and can be stopped.
        std::optional<ProgressWindow> progress;
        if (chosen == numeric::Method::kV4 && numeric::v4Work(n, XI.size()) >= numeric::kLongV4Work)
            progress.emplace(count);
        numeric::Details details;
        const numeric::Status status =
            numeric::griddata(X, Y, Z, XI, YI, chosen, ZI, progress ? &*progress : nullptr, &details);
        progress.reset();
        if (status != numeric::Status::kOk) {
            // What to mend; nothing when the user stopped it (Esc).
            if (const std::wstring why = numeric::RefusalText(status, details, X, Y, chosen); !why.empty()) Tell(why);
            return;
        }
        auto* records = static_cast<GridPoint*>(std::malloc(sizeof(GridPoint) * grid->nx * grid->ny));
        if (!records) throw std::bad_alloc();
        const std::size_t columns = std::min(grid->nx, ZI.cols());
        const std::size_t rows = std::min(grid->ny, ZI.rows());
        int written = 0;
        for (std::size_t i = 0; i < columns; ++i)
            for (std::size_t j = 0; j < rows; ++j)
                if (const double z = ZI(j, i); !std::isnan(z))
                    records[written++] = GridPoint{XI(j, i), YI(j, i), z};
        *outPoints = records;
        *outCount = written;
    } catch (const std::bad_alloc&) {
        TellSafely([&] {
            return platform::Format(
                L"内存不足，%d个点插值到%zu×%zu个网格点没有完成，没有插值。请减少点数或减小划分数。", count,
                grid->nx, grid->ny);
        });
    } catch (const std::exception& e) {
        TellSafely([&] {
            return platform::Format(L"插值时出错（%s），没有插值。", platform::Utf8ToWide(e.what()).c_str());
        });
    } catch (...) {
        TellSafely([] { return std::wstring(L"插值时出错，没有插值。"); });
    }
}

extern "C" void FreeGridPoints(GridPoint* points) {
    std::free(points);
}
