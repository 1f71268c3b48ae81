// Commands that only take their answers here: EXTRUDE (no solids in this
// host), WIPEOUT frames, PLOT (no plotter).
#include "db/dbents3.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"

#include <string>
#include <vector>

namespace ed::detail {
namespace {

// One text answer; false on Esc.
bool answer(const wchar_t* prompt, std::wstring& out) {
    wchar_t buf[1024];
    int rc = acedGetString(1, prompt, buf, 1024);
    if (rc != RTNORM && rc != RTINPUTTRUNCATED) return false;
    out = buf;
    return true;
}

int cmdExtrude() {
    std::vector<AcDbObjectId> ids;
    if (SelectIds(ids) == RTCAN) return RTCAN;
    double height = 0;
    acedInitGet(0, L"Direction Path Taper");
    int rc = acedGetDist(nullptr, L"Specify height of extrusion or [Direction/Path/Taper angle]: ", &height);
    if (rc == RTCAN) return RTCAN;
    acutPrintf(L"\nSolids are not available in this host; nothing was extruded.");
    return RTNORM;
}

int cmdWipeout() {
    acedInitGet(0, L"Frames Polyline");
    ads_point pt;
    int rc = acedGetPoint(nullptr, L"Specify first point or [Frames/Polyline] <Polyline>: ", pt);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNONE) return RTNORM;
    if (rc != RTKWORD) {
        acutPrintf(L"\nOnly the frame setting of wipeouts is available here.");
        return RTERROR;
    }
    wchar_t kw[16];
    acedGetInput(kw, 16);
    if (std::wstring(kw) != L"Frames") {
        acutPrintf(L"\nOnly the frame setting of wipeouts is available here.");
        return RTERROR;
    }
    acedInitGet(0, L"ON OFF");
    wchar_t mode[16];
    rc = acedGetKword(acdbWipeoutFrames() ? L"Enter mode [ON/OFF] <ON>: " : L"Enter mode [ON/OFF] <OFF>: ",
                      mode, 16);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNORM) acdbSetWipeoutFrames(std::wstring(mode) == L"ON");
    return RTNORM;
}

bool isYes(const std::wstring& a) {
    return !a.empty() && (a[0] == L'Y' || a[0] == L'y');
}

// The detailed plot dialogue, answered in full; nothing is plotted.
int cmdPlot() {
    std::wstring a;
    if (!answer(L"Detailed plot configuration? [Yes/No] <No>: ", a)) return RTCAN;
    bool detailed = isYes(a);
    std::wstring layout;
    if (!answer(L"Enter a layout name or [?] <Model>: ", layout)) return RTCAN;
    bool model = layout.empty() || Upper(layout) == L"MODEL";
    if (!detailed) {
        if (!answer(L"Enter a page setup name <>: ", a)) return RTCAN;
        if (!answer(L"Enter an output device name or [?] <None>: ", a)) return RTCAN;
    } else {
        const wchar_t* const first[] = {
            L"Enter an output device name or [?] <None>: ",
            L"Enter paper size or [?] <A4>: ",
            L"Enter paper units [Inches/Millimeters] <Millimeters>: ",
            L"Enter drawing orientation [Portrait/Landscape] <Landscape>: ",
            L"Plot upside down? [Yes/No] <No>: ",
        };
        for (const wchar_t* p : first)
            if (!answer(p, a)) return RTCAN;
        std::wstring area;
        if (!answer(L"Enter plot area [Display/Extents/Limits/View/Window] <Display>: ", area)) return RTCAN;
        if (!area.empty() && (area[0] == L'W' || area[0] == L'w')) {
            ads_point c1, c2;
            int rc = acedGetPoint(nullptr, L"Enter lower left corner of window <0.000000,0.000000>: ", c1);
            if (rc == RTCAN) return RTCAN;
            rc = acedGetPoint(nullptr, L"Enter upper right corner of window <0.000000,0.000000>: ", c2);
            if (rc == RTCAN) return RTCAN;
        } else if (!area.empty() && (area[0] == L'V' || area[0] == L'v')) {
            if (!answer(L"Enter view name <>: ", a)) return RTCAN;
        }
        const wchar_t* const scale[] = {
            L"Enter plot scale (Plotted Millimeters=Drawing Units) or [Fit] <Fit>: ",
            L"Enter plot offset (x,y) or [Center] <0.00,0.00>: ",
        };
        for (const wchar_t* p : scale)
            if (!answer(p, a)) return RTCAN;
        if (!answer(L"Plot with plot styles? [Yes/No] <Yes>: ", a)) return RTCAN;
        if (!answer(L"Enter plot style table name or [?] (enter . for none) <>: ", a)) return RTCAN;
        if (!answer(L"Plot with lineweights? [Yes/No] <Yes>: ", a)) return RTCAN;
        if (model) {
            if (!answer(L"Enter shade plot setting [As displayed/Wireframe/Hidden/Visual styles/Rendered] "
                        L"<As displayed>: ",
                        a))
                return RTCAN;
        } else {
            const wchar_t* const paper[] = {
                L"Scale lineweights with plot scale? [Yes/No] <No>: ",
                L"Plot paper space first? [Yes/No] <No>: ",
                L"Hide paperspace objects? [Yes/No] <No>: ",
            };
            for (const wchar_t* p : paper)
                if (!answer(p, a)) return RTCAN;
        }
    }
    if (!answer(L"Write the plot to a file [Yes/No] <N>: ", a)) return RTCAN;
    if (isYes(a) && !answer(L"Enter file name for plot <>: ", a)) return RTCAN;
    if (!answer(L"Save changes to page setup [Yes/No]? <N> ", a)) return RTCAN;
    if (!answer(L"Proceed with plot [Yes/No] <Y>: ", a)) return RTCAN;
    acutPrintf(L"\nNo plotter is available in this host; nothing was plotted.");
    return RTNORM;
}

} // namespace

void AddMinorCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"EXTRUDE", cmdExtrude});
    out.push_back({L"WIPEOUT", cmdWipeout});
    out.push_back({L"PLOT", cmdPlot});
}

} // namespace ed::detail
