// The regular grid of the older elevation-model library.
#include "roadcore/sectiondata/griddata.h"

#include "roadstore/progressbar.h"

#include "base/format.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "numeric/griddata.h"
#include "numeric/matrix.h"
#include "numeric/refusal.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace KVDem {
namespace {

bool Refuse(CString* why, const std::wstring& text) {
    if (why) *why = text.c_str();
    return false;
}

// A long v4 interpolation's progress in the shared progress dialog (opened
// at the first news, closed with the object unless it was open before),
// told what it does as gridfit's window tells it; Esc on the dialog, its
// "退出" button or Esc in the host (acedUsrBrk) stops it.
class V4Progress : public numeric::Progress {
public:
    // What the system needs and what is available are taken now, before
    // the interpolation computes anything.
    explicit V4Progress(int points)
        : m_text(numeric::V4ProgressText(static_cast<std::size_t>(points),
                                         numeric::v4NeededBytes(static_cast<std::size_t>(points)),
                                         numeric::availableMemoryBytes())) {}
    ~V4Progress() override {
        if (m_opened) CProgressBar::Release();
    }
    V4Progress(const V4Progress&) = delete;
    V4Progress& operator=(const V4Progress&) = delete;

    bool advance(double done) override {
        if (!m_shown) {
            m_shown = true;
            m_opened = CProgressBar::Window() == nullptr;
            CProgressBar::Init(nullptr, true);
            CProgressBar::SetInfomation(m_text.c_str());
        }
        CProgressBar::SetPos(static_cast<int>(done * 100));
        return !CProgressBar::IsCanceled() && acedUsrBrk() == 0;
    }

private:
    std::wstring m_text;
    bool m_shown = false;
    bool m_opened = false;
};

} // namespace

bool GridData(const AcGePoint3dArray& points, const AcGePoint3d& low, const AcGePoint3d& high, int cells,
              AcGePoint3dArray& grid, Interp2Method method, CString* why) {
    const double width = high.x - low.x, height = high.y - low.y;
    if (cells < 1) return Refuse(why, platform::Format(L"网格划分数%d不是正数，没有插值。", cells));
    if (points.length() < 3)
        return Refuse(why, platform::Format(L"只有%d个点，网格插值至少需要3个点，没有插值。请补测点。",
                                              points.length()));
    if (!(width > ge::kZeroLength) || !(height > ge::kZeroLength))
        return Refuse(why, platform::Format(L"插值范围宽%.3f、高%.3f，宽或高为0，没有插值。", width, height));
    const double step = std::max(width, height) / cells;
    const int nx = std::max(1, static_cast<int>(std::ceil(width / step - ge::kRelTol)));
    const int ny = std::max(1, static_cast<int>(std::ceil(height / step - ge::kRelTol)));
    const int before = grid.length();
    try {
        std::vector<double> xs, ys, zs;
        for (const AcGePoint3d& p : points) {
            xs.push_back(p.x);
            ys.push_back(p.y);
            zs.push_back(p.z);
        }
        const numeric::Matrix x = numeric::Matrix::column(xs), y = numeric::Matrix::column(ys),
                              z = numeric::Matrix::column(zs);
        numeric::Matrix xi(ny + 1, nx + 1), yi(ny + 1, nx + 1), zi;
        for (int r = 0; r <= ny; ++r)
            for (int c = 0; c <= nx; ++c) {
                xi(r, c) = std::min(low.x + c * step, high.x);
                yi(r, c) = std::min(low.y + r * step, high.y);
            }
        const auto chosen = static_cast<numeric::Method>(method);
        std::optional<V4Progress> progress;
        if (chosen == numeric::Method::kV4 &&
            numeric::v4Work(xs.size(), xi.size()) >= numeric::kLongV4Work)
            progress.emplace(points.length());
        numeric::Details details;
        const numeric::Status status =
            numeric::griddata(x, y, z, xi, yi, chosen, zi, progress ? &*progress : nullptr, &details);
        progress.reset();
        if (status == numeric::Status::kCancelled) return Refuse(why, L"已停止插值，没有插值。");
        if (status != numeric::Status::kOk)
            return Refuse(why, numeric::RefusalText(status, details, x, y, chosen));
        for (int r = 0; r <= ny; ++r)
            for (int c = 0; c <= nx; ++c)
                if (std::isfinite(zi(r, c))) grid.append(AcGePoint3d(xi(r, c), yi(r, c), zi(r, c)));
    } catch (const std::bad_alloc&) {
        grid.setLogicalLength(before);
        return Refuse(why, platform::Format(L"内存不足，%d个点插值到%d×%d个网格点没有完成，没有插值。"
                                              L"请减少点数或网格数。",
                                              points.length(), nx + 1, ny + 1));
    }
    return true;
}

} // namespace KVDem
