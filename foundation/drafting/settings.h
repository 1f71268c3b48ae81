// Point and vector tolerances, the suite's text height and dimension
// decimals kept in the drawing, the system and user settings objects, and
// small angle helpers.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class INISetting;
class AcGeTol;

enum KV_SOFTTYPE : int { KV_SOFT_NONE = -1 };

namespace KV {

void SetPointEQ(double tolerance);
void SetVectorEQ(double tolerance);
double GetPointEQ();
double GetVectorEQ();
const AcGeTol& GetPointEQTol();
const AcGeTol& GetVectorEQTol();
// Distance strictly below the tolerance; a negative one means GetPointEQ().
bool IsPointEQ(AcGePoint3d a, AcGePoint3d b, double tolerance = -1.0);
bool IsPointEQ(AcGePoint2d a, AcGePoint2d b, double tolerance = -1.0);
bool IsPoint2dEQ(const double a[3], const double b[3], double tolerance = -1.0);

INISetting& SysINI();
INISetting& UserINI();
const wchar_t* GetGCSettingFileName();
void SetGCSettingFileName(const wchar_t* name);

bool SetTextHigh(double height);
double GetTextHigh();
bool SetBZXSW(int places);
int GetBZXSW();
void SetSoftType(KV_SOFTTYPE type);
KV_SOFTTYPE GetSoftType();

// Width of the text's box at that height; a negative width factor means
// the suite's configured one. False when the host cannot measure it.
bool GetTextWidth(const wchar_t* text, double height, double& width, double widthFactor);

double MakeAngleIn2PI(double angle);
double TransAngleInPI(double angle);
void GetRightTopAngles(double angle, double& right, double& top);
bool Qtyd(const double p[3], const double a[3], const double b[3], double out[3]);
const wchar_t* GetCADLibVersionNumber();

} // namespace KV

#pragma GCC visibility pop
