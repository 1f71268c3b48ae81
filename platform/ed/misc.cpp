// Coordinates, transient graphics, the progress meter and text boxes.
#include "base/interaction.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "edimpl.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {
void record(const std::wstring& line) {
    platform::Interaction::Instance().Record(line);
}
ed::detail::ProgressMeter gMeter;
} // namespace

namespace ed::detail {
const ProgressMeter& CurrentProgressMeter() {
    return gMeter;
}
} // namespace ed::detail

// Scripted events: "drag x,y" moves the cursor (type 5, reported when bit 1
// of track asks for it, else passed over), "point x,y" or "x,y" picks (type
// 3), "key n" types a character (type 2), "<esc>" cancels.
int acedGrRead(int track, int* type, resbuf* result) {
    if (!type || !result) return RTERROR;
    for (int n = 0; n < 100000 && ed::detail::NextStepIsDragSample(); ++n) {
        std::wstring sample;
        double q[3];
        if (!ed::detail::TakeDragSample(sample)) break;
        if (!(track & 1)) continue;
        if (!ed::detail::ParsePointAnswer(sample, q)) return RTERROR;
        *type = 5;
        result->rbnext = nullptr;
        result->restype = RT3DPOINT;
        ads_point_set(q, result->resval.rpoint);
        return RTNORM;
    }
    std::wstring answer;
    if (!ed::detail::NextAnswer(L"", answer) || ed::detail::Upper(answer) == L"<ESC>") return RTCAN;
    std::wstring u = ed::detail::Upper(answer);
    result->rbnext = nullptr;
    if (u.rfind(L"KEY ", 0) == 0) {
        *type = 2;
        result->restype = RTSHORT;
        result->resval.rint = static_cast<short>(std::wcstol(answer.c_str() + 4, nullptr, 10));
        return RTNORM;
    }
    // "rclick x,y": the right button at a point (type 25).
    bool right = u.rfind(L"RCLICK ", 0) == 0;
    std::wstring p = right ? answer.substr(7) : u.rfind(L"POINT ", 0) == 0 ? answer.substr(6) : answer;
    double q[3];
    if (!ed::detail::ParsePointAnswer(p, q)) return RTERROR;
    *type = right ? 25 : 3;
    result->restype = RT3DPOINT;
    ads_point_set(q, result->resval.rpoint);
    return RTNORM;
}
int acedGraphScr() {
    return RTNORM;
}
int acedTextScr() {
    return RTNORM;
}

int acedSetStatusBarProgressMeter(const wchar_t* label, int minPos, int maxPos) {
    if (maxPos < minPos) return -1;
    gMeter.shown = true;
    gMeter.label = label ? label : L"";
    gMeter.minPos = minPos;
    gMeter.maxPos = maxPos;
    gMeter.pos = minPos;
    record(platform::Format(L"[progress] %s %d-%d", gMeter.label.c_str(), minPos, maxPos));
    return 0;
}
int acedSetStatusBarProgressMeterPos(int pos) {
    if (!gMeter.shown) return -1;
    gMeter.pos = std::clamp(pos, gMeter.minPos, gMeter.maxPos);
    return 0;
}
void acedRestoreStatusBar() {
    if (gMeter.shown) record(L"[progress] done");
    gMeter = ed::detail::ProgressMeter();
}

int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2) {
    if (!args || !pt1 || !pt2) return RTERROR;
    const wchar_t* text = nullptr;
    double h = ed::detail::GetVarNumber(L"TEXTSIZE"), width = 1.0;
    for (const resbuf* r = args; r; r = r->rbnext) {
        if (r->restype == 1)
            text = r->resval.rstring;
        else if (r->restype == 40)
            h = r->resval.rreal;
        else if (r->restype == 41)
            width = r->resval.rreal;
    }
    if (!text) return RTERROR;
    // Each character is as wide as 0.8 of the height, wide (CJK) ones the
    // full height; the box starts at the insertion point.
    double w = 0;
    for (const wchar_t* c = text; *c; ++c)
        w += (*c >= 0x2E80 ? 1.0 : 0.8) * h * width;
    pt1[0] = pt1[1] = pt1[2] = 0;
    pt2[0] = w;
    pt2[1] = h;
    pt2[2] = 0;
    return RTNORM;
}
