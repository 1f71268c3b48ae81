#include "numeric/refusal.h"

#include "base/codepage.h"
#include "base/format.h"

#include <cmath>

namespace numeric {
namespace {

constexpr double kGigabyte = 1024.0 * 1024.0 * 1024.0;
constexpr double kMillimetresAMetre = 1000.0;
constexpr double kMetresAKilometre = 1000.0;

// How the user's method is called in the messages.
const wchar_t* MethodName(Method method) {
    switch (method) {
    case Method::kLinear:
        return L"线性";
    case Method::kNearest:
        return L"最近点";
    case Method::kV4:
        return L"v4";
    default:
        return L"三次";
    }
}

// "第N个点（x, y）", N counted from 1.
std::wstring PointText(const Matrix& x, const Matrix& y, std::size_t index) {
    return platform::Format(L"第%d个点（%.3f, %.3f）", static_cast<int>(index) + 1, x[index], y[index]);
}

// A length of the data's units (metres): in millimetres below a metre.
std::wstring LengthText(double metres) {
    return metres < 1 ? platform::Format(L"%.1f mm", metres * kMillimetresAMetre)
                      : platform::Format(L"%.3f m", metres);
}

} // namespace

std::wstring RefusalText(Status status, const Details& details, const Matrix& x, const Matrix& y, Method method) {
    const int distinct = static_cast<int>(details.distinct);
    switch (status) {
    case Status::kOk:
    case Status::kCancelled:
        return {};
    case Status::kNonFiniteData: {
        const std::size_t k = details.point;
        const int number = static_cast<int>(k) + 1;
        return k < x.size() && k < y.size() && std::isfinite(x[k]) && std::isfinite(y[k])
                   ? platform::Format(L"第%d个点（%.3f, %.3f）的高程不是数，没有插值。", number, x[k], y[k])
                   : platform::Format(L"第%d个点的坐标不是数，没有插值。", number);
    }
    case Status::kTooFewPoints:
        return platform::Format(
            L"按%s插值至少需要3个不同的点，只有%d个（相距不到1 mm的点算作一个），没有插值。请补测点。",
            MethodName(method), distinct);
    case Status::kCollinear:
        return platform::Format(
            L"%d个不同的点都在%s和%s之间的一条直线上，按%s插值需要不在一条直线上的点，没有插值。"
            L"请补测直线外的点。",
            distinct, PointText(x, y, details.ends[0]).c_str(), PointText(x, y, details.ends[1]).c_str(),
            MethodName(method));
    case Status::kNoData:
        return L"没有测点，没有插值。";
    case Status::kSingular:
        return distinct < 2
                   ? platform::Format(
                         L"按v4插值至少需要2个不同的点，只有%d个（相距不到1 mm的点算作一个），没有插值。"
                         L"请补测点。",
                         distinct)
                   : platform::Format(L"%s和%s相距%.1f mm，测区宽%.3f km，按v4插值的方程组奇异，没有插值。"
                                      L"请合并或删去其中一个点。",
                                      PointText(x, y, details.nearest[0]).c_str(),
                                      PointText(x, y, details.nearest[1]).c_str(),
                                      details.nearestDistance * kMillimetresAMetre,
                                      details.extent / kMetresAKilometre);
    case Status::kIllConditioned:
        if (!(details.valueError > kElevationResolution) && details.queryError > kElevationResolution)
            // The values hold at the data points and miss at a query.
            return platform::Format(
                L"按v4插值的高程在插值点（%.3f, %.3f）处会差到%s，准不到1 mm（%s和%s相距%s，测区宽%.3f km），"
                L"没有插值。请缩小插值范围，合并或删去相距很近的点，或分块插值。",
                details.queryPoint[0], details.queryPoint[1], LengthText(details.queryError).c_str(),
                PointText(x, y, details.nearest[0]).c_str(), PointText(x, y, details.nearest[1]).c_str(),
                LengthText(details.nearestDistance).c_str(), details.extent / kMetresAKilometre);
        return platform::Format(
            L"%s和%s相距只有%s，而测区宽%.3f km：按v4插值的高程在测点处会差到%s，准不到1 mm，没有插值。"
            L"请合并或删去其中一个点，或分块插值。",
            PointText(x, y, details.nearest[0]).c_str(), PointText(x, y, details.nearest[1]).c_str(),
            LengthText(details.nearestDistance).c_str(), details.extent / kMetresAKilometre,
            LengthText(details.valueError).c_str());
    case Status::kTooLarge:
        return platform::Format(
            L"按v4插值%d个点需要%.1f GB内存，本机现在可用内存只有%.1f GB，插值最多占用其一半"
            L"（其余留给CAD），没有插值。请减少点数或分块插值。",
            distinct, details.neededBytes / kGigabyte, details.memoryBytes / kGigabyte);
    default:
        return platform::Format(L"插值失败（%s），没有插值。", platform::Utf8ToWide(statusMessage(status)).c_str());
    }
}

std::wstring V4ProgressText(std::size_t points, double neededBytes, double availableBytes) {
    return platform::Format(L"正在按v4（双调和样条）插值%d个点，需要内存%.2f GB，现在可用%.1f GB。按Esc停止。",
                            static_cast<int>(points), neededBytes / kGigabyte, availableBytes / kGigabyte);
}

} // namespace numeric
