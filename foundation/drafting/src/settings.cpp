// Tolerances, angles and drafting settings.
#include "drafting/settings.h"

#include "drafting/cadvar.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstdlib>

namespace KV {

namespace {
double g_pointEQ = 0.000001;
double g_vectorEQ = 0.000001;
AcGeTol g_tol;
double g_textHigh = 3.5;
int g_bzxsw = 3;
KV_SOFTTYPE g_softType = KV_SOFT_NONE;
CString g_gcFileName;

double ReadTolerance(const wchar_t* key) {
    return GetSettingNumber(CInitSetting(), key, 0.000001, L"Precision");
}
} // namespace

void SetPointEQ(double tolerance) {
    g_pointEQ = tolerance;
    CInitSetting().SetSetting(L"PointEQ", FloatToStr(tolerance, 10), L"Precision");
}

void SetVectorEQ(double tolerance) {
    g_vectorEQ = tolerance;
    CInitSetting().SetSetting(L"VectorEQ", FloatToStr(tolerance, 10), L"Precision");
}

double GetPointEQ() {
    return g_pointEQ = ReadTolerance(L"PointEQ");
}
double GetVectorEQ() {
    return g_vectorEQ = ReadTolerance(L"VectorEQ");
}

const AcGeTol& GetPointEQTol() {
    g_tol.setEqualPoint(GetPointEQ());
    return g_tol;
}

const AcGeTol& GetVectorEQTol() {
    g_tol.setEqualVector(GetVectorEQ());
    return g_tol;
}

bool IsPointEQ(AcGePoint3d a, AcGePoint3d b, double tolerance) {
    if (tolerance < 0) tolerance = GetPointEQ();
    return a.distanceTo(b) < tolerance;
}

bool IsPointEQ(AcGePoint2d a, AcGePoint2d b, double tolerance) {
    if (tolerance < 0) tolerance = GetPointEQ();
    return a.distanceTo(b) < tolerance;
}

bool IsPoint2dEQ(const double a[3], const double b[3], double tolerance) {
    return IsPointEQ(AcGePoint2d(a[0], a[1]), AcGePoint2d(b[0], b[1]), tolerance);
}

INISetting& SysINI() {
    static INISetting setting;
    return setting;
}

INISetting& UserINI() {
    static INISetting setting;
    return setting;
}

const wchar_t* GetGCSettingFileName() {
    return g_gcFileName;
}
void SetGCSettingFileName(const wchar_t* name) {
    g_gcFileName = name ? name : L"";
}

bool SetTextHigh(double height) {
    if (!(height > ZERO())) return false;
    g_textHigh = height;
    SetCADVar(L"userr5", height);
    return true;
}

double GetTextHigh() {
    double h = 0;
    if (GetCADVar(L"userr5", h) == RTNORM && h > 0) return g_textHigh = h;
    SetTextHigh(3.5);
    return 3.5;
}

bool SetBZXSW(int places) {
    if (places < 0) return false;
    g_bzxsw = places;
    SetCADVar(L"useri4", places);
    return true;
}

int GetBZXSW() {
    int n = -1;
    if (GetCADVar(L"useri4", n) == RTNORM && n >= 0 && n <= 5) return g_bzxsw = n;
    SetBZXSW(3);
    return 3;
}

void SetSoftType(KV_SOFTTYPE type) {
    g_softType = type;
}
KV_SOFTTYPE GetSoftType() {
    return g_softType;
}

bool GetTextWidth(const wchar_t* text, double height, double& width, double widthFactor) {
    CString copy(text ? text : L"");
    if (copy.GetLength() > 1023) copy.Truncate(1023);
    if (widthFactor < 0) widthFactor = GetTextWidthFactor();
    resbuf factor{};
    factor.restype = 41;
    factor.resval.rreal = widthFactor;
    resbuf size{};
    size.restype = 40;
    size.resval.rreal = height;
    size.rbnext = &factor;
    resbuf content{};
    content.restype = 1;
    content.resval.rstring = const_cast<wchar_t*>(copy.GetString());
    content.rbnext = &size;
    ads_point lowerLeft, upperRight;
    if (acedTextBox(&content, lowerLeft, upperRight) != RTNORM) return false;
    width = upperRight[0] - lowerLeft[0];
    return true;
}

double MakeAngleIn2PI(double x) {
    const double turn = 2 * ge::kPi;
    if (x >= 0 && x <= turn) return x;
    x = std::fmod(x, turn);
    if (x < 0) x += turn;
    if (x >= turn) x -= turn;
    return x;
}

double TransAngleInPI(double x) {
    if (!std::isfinite(x)) return x;
    x = std::fmod(x, ge::kPi);
    while (x < 0)
        x += ge::kPi;
    while (x >= ge::kPi)
        x -= ge::kPi;
    return x;
}

void GetRightTopAngles(double angle, double& right, double& top) {
    double a = MakeAngleIn2PI(angle);
    // The slack at the two vertical directions (radians).
    constexpr double kUprightSlack = 0.00001;
    if (ge::kPi / 2 + kUprightSlack < a && a <= 3 * ge::kPi / 2 + kUprightSlack) {
        top = a - ge::kPi / 2;
        right = a - ge::kPi;
    } else {
        top = a + ge::kPi / 2;
        right = a;
    }
    right = MakeAngleIn2PI(right);
    top = MakeAngleIn2PI(top);
}

bool Qtyd(const double p[3], const double a[3], const double b[3], double out[3]) {
    double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    double len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (len2 < GetPointEQ()) {
        out[0] = a[0];
        out[1] = a[1];
        out[2] = a[2];
        return true;
    }
    double t = ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / len2;
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] + t * d[i];
    return false;
}

const wchar_t* GetCADLibVersionNumber() {
    static CString text;
    auto strip = [](const wchar_t* keyword, const wchar_t* prefix) {
        CString s(keyword);
        s = s.Mid(CString(prefix).GetLength());
        if (!s.IsEmpty() && s[s.GetLength() - 1] == L'$') s.Truncate(s.GetLength() - 1);
        return s;
    };
    text.Format(L"[%s]-[%s]-[%s]", strip(L"$Revision: 1.32 $", L"$Revision:"),
                strip(L"$Date: 2011/01/20 08:09:44 $", L"$Date:"),
                strip(L"$Author: drafting $", L"$Author:"));
    return text;
}

} // namespace KV
