// The IP record's shared helpers: settings of the automatic alignment and
// the collinearity test.
#include "routeplan/alignment/autoroute.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "roadcore/frame/settingsfile.h"

#include "base/crt.h"
#include "ge/acarray.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* kAutoRoute = L"自动定线";
constexpr const wchar_t* kIpLabels = L"交点标注";
using ge::kTwoPi;

CString IntText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

namespace autoroute {

CString SettingsPath() {
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) path.Empty();
    return path;
}

// A missing settings file and a missing key give the same values, because the fallback passed for
// each key repeats the member initialisers of AutoRouteSettings. Change both places together.
AutoRouteSettings ReadSettings() {
    AutoRouteSettings settings;
    const CString path = SettingsPath();
    if (path.IsEmpty()) return settings;
    INISetting ini;
    ini.SetFilePath(path);
    settings.prefix = ini.GetSetting(L"交点编号前缀", L"JD", kAutoRoute);
    settings.degrees = KV::GetSettingInteger(ini, L"度", 0, kAutoRoute);
    settings.minutes = KV::GetSettingInteger(ini, L"分", 3, kAutoRoute);
    settings.seconds = KV::GetSettingInteger(ini, L"秒", 0, kAutoRoute);
    return settings;
}

bool WriteSettings(const AutoRouteSettings& settings) {
    const CString path = SettingsPath();
    if (path.IsEmpty()) return false;
    INISetting ini;
    ini.SetFilePath(path);
    ini.SetSetting(L"交点编号前缀", settings.prefix, kAutoRoute);
    ini.SetSetting(L"交点前缀", settings.prefix, kIpLabels);
    ini.SetSetting(L"度", IntText(settings.degrees), kAutoRoute);
    ini.SetSetting(L"分", IntText(settings.minutes), kAutoRoute);
    ini.SetSetting(L"秒", IntText(settings.seconds), kAutoRoute);
    return true;
}

double ToleranceRadians(const AutoRouteSettings& settings) {
    // The divisors are floating point, since integer division would turn 3 minutes into 0. The
    // default 0, 3, 0 gives 0.05 degrees, about 0.000873 radians.
    const double degrees = settings.degrees + settings.minutes / 60.0 + settings.seconds / 3600.0;
    return degrees * ge::kPi / 180.0;
}

std::vector<int> CollinearMiddles(const std::vector<std::pair<double, double>>& points, double tolerance) {
    std::vector<int> middles;
    const auto direction = [&](size_t from, size_t to) {
        const double a[3] = {points[from].first, points[from].second, 0};
        const double b[3] = {points[to].first, points[to].second, 0};
        return acutAngle(a, b);
    };
    // Writing i + 1 < size() keeps lists of fewer than three points out of the loop, whereas
    // size() - 1 would wrap round for an empty one. Neighbouring points can both be listed: four
    // points in a row on one line give 1 and 2.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (IsCollinearDirection(direction(i - 1, i), direction(i, i + 1), tolerance))
            middles.push_back(static_cast<int>(i));
    return middles;
}

} // namespace autoroute

double GetCollinearTolerance() {
    return autoroute::ToleranceRadians(autoroute::ReadSettings());
}

bool IsCollinearDirection(double a, double b, double tolerance) {
    // Directions just either side of zero differ by almost a full turn, hence the second
    // comparison below. With a = 6.2830, b = 0.0002 and the default tolerance, d is 6.2828, which
    // is within 0.0004 of a full turn, so the two count as equal.
    const double d = std::fabs(std::fmod(a - b, kTwoPi));
    if (tolerance > d || kTwoPi - tolerance < d) return true;
    // A difference of half a turn means that the second leg runs back over the first, which also
    // leaves the three points on one line.
    return KV::IsDoubleEQ(d, ge::kPi, tolerance);
}

void RemoveCollinearIps(PtAngArray& points) {
    std::vector<std::pair<double, double>> xy;
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        xy.emplace_back(points[i].x, points[i].y);
    const std::vector<int> middles = autoroute::CollinearMiddles(xy, GetCollinearTolerance());
    // The indices ascend, so removing from the back leaves those still to be handled valid.
    for (auto it = middles.rbegin(); it != middles.rend(); ++it)
        points.RemoveAt(*it);
}

void RemoveCollinearPoints(AcArray<AcGePoint3d>& points) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < points.length(); ++i)
        xy.emplace_back(points[i].x, points[i].y);
    const std::vector<int> middles = autoroute::CollinearMiddles(xy, GetCollinearTolerance());
    // As with the IP records, removal runs backwards because each one shifts the points behind it.
    for (auto it = middles.rbegin(); it != middles.rend(); ++it)
        points.removeAt(*it);
}
