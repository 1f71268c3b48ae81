/*
 * Stores the corner label settings as keyed records in one dictionary of the drawing and reads
 * them back. Each setter has a getter with the same key and type code, and ReadCornerLabelSettings
 * gathers the values and scales the lengths to the drawing.
 */
#include "junctionwork/model/drawsettings.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/oxdata.h"

namespace junctionwork {
namespace {

constexpr const wchar_t* kDict = L"KV_VR_DATA_DICT";
// DXF group codes: 70 holds an integer, 40 a real.
constexpr short kIntCode = 70;
constexpr short kRealCode = 40;
constexpr double kStoredScale = 1000.0;

// Leaves out untouched when the record cannot be read, so a caller's default survives.
template <class T> bool Get(const wchar_t* key, short code, T& out) {
    T value{};
    if (OxData::GetDWGxRecord(kDict, key, code, value) < 0) return false;
    out = value;
    return true;
}

// Stored lengths apply at 1:1000. A scale of 500 gives 500 / 1000.0 = 0.5; the real divisor
// prevents integer division.
double ScaleFactor() {
    int scale = 1000;
    DL::GetDrawingScale(scale);
    return scale / kStoredScale;
}

} // namespace

bool SetDimDotBeforeKeep(int digits) {
    return OxData::SetDWGxRecord(kDict, L"DIM_DOTBEFORE_KEEP", kIntCode, digits);
}
bool IsDimDotBeforeKeep(int& digits) {
    return Get(L"DIM_DOTBEFORE_KEEP", kIntCode, digits);
}
bool SetCrossWayTextHeight(double height) {
    return OxData::SetDWGxRecord(kDict, L"CrossWay_TxtH", kRealCode, height);
}
bool GetCrossWayTxtH(double& height) {
    return Get(L"CrossWay_TxtH", kRealCode, height);
}
bool SetCornerPtDist(double distance) {
    return OxData::SetDWGxRecord(kDict, L"CornerPt_Dist", kRealCode, distance);
}
bool GetCornerPtDist(double& distance) {
    return Get(L"CornerPt_Dist", kRealCode, distance);
}
bool SetCornerPtAng(double angle) {
    return OxData::SetDWGxRecord(kDict, L"CornerPt_Ang", kRealCode, angle);
}
bool GetCornerPtAng(double& angle) {
    return Get(L"CornerPt_Ang", kRealCode, angle);
}
bool SetCornerPtAngCtrl(int control) {
    return OxData::SetDWGxRecord(kDict, L"CornerPt_AngCtrl", kIntCode, control);
}
bool GetCornerPtAngCtrl(int& control) {
    return Get(L"CornerPt_AngCtrl", kIntCode, control);
}

CornerLabelSettings ReadCornerLabelSettings() {
    CornerLabelSettings settings;
    const double factor = ScaleFactor();
    GetCrossWayTxtH(settings.textHeight);
    // Scaling follows the read, so a default is scaled just like a stored value.
    settings.textHeight *= factor;
    IsDimDotBeforeKeep(settings.digitsBeforePoint);
    GetCornerPtDist(settings.textDistance);
    settings.textDistance *= factor;
    GetCornerPtAngCtrl(settings.angleControl);
    // With angle control 0 the stored angle is ignored and the default remains.
    if (settings.angleControl != 0) GetCornerPtAng(settings.angle);
    return settings;
}

} // namespace junctionwork
