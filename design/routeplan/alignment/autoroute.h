// The intersection points (IPs) of the automatic alignment and what the
// alignment and the IP annotation share about them: the IP record, the
// collinearity test with its tolerance, and the settings of the section
// "自动定线" in the project's kvvrcfg.ini.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

class AcGePoint3d;
template <class T> class AcArray;

// One IP: survey X (north) and Y (east); z is not used.
struct Pt_Ang {
    CString name;
    double x = 0;
    double y = 0;
    double z = 0;
    bool hasRadius = false;
    double radius = 0;
};
using PtAngArray = CArray<Pt_Ang, const Pt_Ang&>;

// The settings of "自动定线": the IP number prefix and the collinear
// tolerance in degrees, minutes and seconds.
struct AutoRouteSettings {
    CString prefix = L"JD";
    int degrees = 0;
    int minutes = 3;
    int seconds = 0;
};

namespace autoroute {

// The project's kvvrcfg.ini, made from the installation's copy when the
// project has none; "" when neither is there (the defaults then apply).
CString SettingsPath();
AutoRouteSettings ReadSettings();
// Writes the prefix (also as "交点前缀" of "交点标注") and the tolerance;
// false without a project copy.
bool WriteSettings(const AutoRouteSettings& settings);
// (degrees + minutes / 60 + seconds / 3600) in radians.
double ToleranceRadians(const AutoRouteSettings& settings);

// The interior indices (1 to n - 2) whose point lies on one line with its
// neighbours as they were before any removal, ascending; points as (x, y).
std::vector<int> CollinearMiddles(const std::vector<std::pair<double, double>>& points, double tolerance);

} // namespace autoroute

// The collinear tolerance of the project's settings, in radians (3 minutes
// of arc by default).
double GetCollinearTolerance();
// Two directions (radians) are equal or opposite within the tolerance:
// every test is strict, so a tolerance of 0 finds nothing collinear.
bool IsCollinearDirection(double a, double b, double tolerance);
// Remove the middle point of every collinear triple (all found first on the
// points as given, then removed from the last to the first).
void RemoveCollinearIps(PtAngArray& points);
void RemoveCollinearPoints(AcArray<AcGePoint3d>& points);

#pragma GCC visibility pop
