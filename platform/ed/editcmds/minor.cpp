// Commands that only take their answers here: EXTRUDE (no solids in this
// host), WIPEOUT frames, and PLOT, which plots to PDF: to the file asked
// for, to the system's printer of the device's name, or, with no such
// printer, to a file beside the drawing. The detailed dialogue's sheet is
// applied (plotsheet.cpp: the paper, the plot area, the scale and the
// offset). Without the detailed dialogue the drawing is plotted whole on a
// page of its picture's size.
#include "base/pathmap.h"
#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "docstate.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "gi/svg.h"
#include "plotsheet.h"
#include "win/files.h"
#include "win/printers.h"

#include <cwctype>
#include <optional>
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

bool startsWith(const std::wstring& a, wchar_t letter) {
    return !a.empty() && std::towupper(a[0]) == std::towupper(letter);
}

// Plots model space or the layout as a PDF file at `path`: placed on the
// sheet when the dialogue gave one, else the whole drawing on a page of its
// picture's size.
Acad::ErrorStatus PlotToPdf(AcDbDatabase* db, const std::wstring& layout, const std::wstring& path,
                            const AcGiSvgOptions::Page& page) {
    AcGiSvgOptions options;
    if (!layout.empty() && Upper(layout) != L"MODEL") {
        AcDbLayout* object = nullptr;
        if (acdbOpenObject(object, acdbLayoutManager()->findLayoutNamed(layout.c_str(), db),
                           AcDb::kForRead) != Acad::eOk)
            return Acad::eKeyNotFound;
        options.block = object->getBlockTableRecordId();
        object->close();
    }
    options.page = page;
    std::wstring picture = path + L".svg";
    Acad::ErrorStatus es = acgiRenderSvg(db, picture.c_str(), options);
    if (es == Acad::eOk) es = acgiSvgToPdf(picture.c_str(), path.c_str());
    DeleteFile(picture.c_str());
    return es;
}

// Why a plot could not be written.
std::wstring PlotFailure(Acad::ErrorStatus es) {
    if (es == Acad::eNotImplementedYet)
        return L"the PDF converter rsvg-convert (Debian package librsvg2-bin) is not installed";
    if (es == Acad::eKeyNotFound) return L"there is no such layout";
    return acadErrorStatusText(es);
}

// The block a layout's plot draws (null: model space); false when there is
// no such layout.
bool layoutBlock(AcDbDatabase* db, const std::wstring& layout, AcDbObjectId& block) {
    block = AcDbObjectId();
    if (layout.empty() || Upper(layout) == L"MODEL") return true;
    AcDbLayout* object = nullptr;
    if (acdbOpenObject(object, acdbLayoutManager()->findLayoutNamed(layout.c_str(), db), AcDb::kForRead) !=
        Acad::eOk)
        return false;
    block = object->getBlockTableRecordId();
    object->close();
    return true;
}

// Plots as the answers say: to the file, else to the printer of the
// device's name, else (no such printer) to a PDF file beside the drawing.
int Plot(const std::wstring& layout, const std::wstring& device, bool toFile, std::wstring file,
         const std::optional<PlotSheet>& sheet) {
    DocState& state = RequireState();
    AcDbDatabase* db = state.db.get();
    const std::wstring sheetName = layout.empty() ? std::wstring(L"Model") : layout;
    AcGiSvgOptions::Page page;
    if (sheet) {
        AcDbObjectId block;
        if (!layoutBlock(db, layout, block)) {
            acutPrintf(L"\nThe plot could not be made: %s.", PlotFailure(Acad::eKeyNotFound).c_str());
            return RTERROR;
        }
        if (!PlaceSheet(*sheet, db, block, page)) return RTERROR;
    }
    std::optional<std::wstring> printer;
    if (!toFile) printer = platform::FindPrinter(device);
    if (printer) {
        wchar_t folder[MAX_PATH], temp[MAX_PATH];
        if (GetTempPath(MAX_PATH, folder) == 0 || GetTempFileName(folder, L"plt", 0, temp) == 0) {
            acutPrintf(L"\nThe plot could not be prepared: no temporary file.");
            return RTERROR;
        }
        const std::wstring pdf = temp;
        Acad::ErrorStatus es = PlotToPdf(db, layout, pdf, page);
        std::wstring why;
        const bool sent =
            es == Acad::eOk && platform::CurrentPrintService().PrintFile(*printer, platform::MapPath(pdf),
                                                                         state.title + L"-" + sheetName, why);
        DeleteFile(pdf.c_str());
        if (es != Acad::eOk) why = PlotFailure(es);
        if (!sent) {
            acutPrintf(L"\nThe plot could not be sent to %s: %s.", printer->c_str(), why.c_str());
            return RTERROR;
        }
        acutPrintf(L"\nThe plot was sent to %s.", printer->c_str());
        return RTNORM;
    }
    const bool noPrinter = !toFile;
    if (file.empty()) {
        // Beside the drawing, named after it and the layout.
        std::wstring base = state.fileName.empty() ? state.title : state.fileName;
        const std::size_t dot = base.find_last_of(L'.');
        if (dot != std::wstring::npos && base.find_first_of(L"\\/", dot) == std::wstring::npos)
            base.erase(dot);
        file = base + L"-" + sheetName + L".pdf";
    }
    Acad::ErrorStatus es = PlotToPdf(db, layout, file, page);
    if (es != Acad::eOk) {
        acutPrintf(L"\nThe plot could not be written to %s: %s.", file.c_str(), PlotFailure(es).c_str());
        return RTERROR;
    }
    if (noPrinter)
        acutPrintf(L"\nNo printer is available; the plot was written to the PDF file %s.", file.c_str());
    else
        acutPrintf(L"\nThe plot was written to the PDF file %s.", file.c_str());
    return RTNORM;
}

// The detailed plot dialogue, answered in full, then the plot.
int cmdPlot() {
    std::wstring a, device;
    if (!answer(L"Detailed plot configuration? [Yes/No] <No>: ", a)) return RTCAN;
    bool detailed = isYes(a);
    std::wstring layout;
    if (!answer(L"Enter a layout name or [?] <Model>: ", layout)) return RTCAN;
    bool model = layout.empty() || Upper(layout) == L"MODEL";
    std::optional<PlotSheet> sheet;
    if (!detailed) {
        if (!answer(L"Enter a page setup name <>: ", a)) return RTCAN;
        if (!answer(L"Enter an output device name or [?] <None>: ", device)) return RTCAN;
    } else {
        PlotSheet chosen;
        if (!answer(L"Enter an output device name or [?] <None>: ", device)) return RTCAN;
        if (!answer(L"Enter paper size or [?] <A4>: ", chosen.paper)) return RTCAN;
        if (!answer(L"Enter paper units [Inches/Millimeters] <Millimeters>: ", a)) return RTCAN;
        chosen.inches = startsWith(a, L'I');
        if (!answer(L"Enter drawing orientation [Portrait/Landscape] <Landscape>: ", a)) return RTCAN;
        chosen.portrait = startsWith(a, L'P');
        if (!answer(L"Plot upside down? [Yes/No] <No>: ", a)) return RTCAN;
        chosen.upsideDown = isYes(a);
        std::wstring area;
        if (!answer(L"Enter plot area [Display/Extents/Limits/View/Window] <Display>: ", area)) return RTCAN;
        if (startsWith(area, L'W')) {
            // Enter takes the corner offered (the point answers nothing
            // then); only a point answer gives another.
            ads_point c1 = {0, 0, 0}, c2 = {0, 0, 0};
            int rc = acedGetPoint(nullptr, L"Enter lower left corner of window <0.000000,0.000000>: ", c1);
            if (rc != RTNORM && rc != RTNONE) return RTCAN;
            rc = acedGetPoint(nullptr, L"Enter upper right corner of window <0.000000,0.000000>: ", c2);
            if (rc != RTNORM && rc != RTNONE) return RTCAN;
            SetPlotWindow(chosen, c1, c2);
        } else if (startsWith(area, L'V')) {
            if (!answer(L"Enter view name <>: ", a)) return RTCAN;
        }
        if (!answer(L"Enter plot scale (Plotted Millimeters=Drawing Units) or [Fit] <Fit>: ", chosen.scale))
            return RTCAN;
        if (!answer(L"Enter plot offset (x,y) or [Center] <0.00,0.00>: ", chosen.offset)) return RTCAN;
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
        sheet = chosen;
    }
    if (!answer(L"Write the plot to a file [Yes/No] <N>: ", a)) return RTCAN;
    const bool toFile = isYes(a);
    std::wstring file;
    if (toFile && !answer(L"Enter file name for plot <>: ", file)) return RTCAN;
    if (!answer(L"Save changes to page setup [Yes/No]? <N> ", a)) return RTCAN;
    if (!answer(L"Proceed with plot [Yes/No] <Y>: ", a)) return RTCAN;
    if (!a.empty() && !isYes(a)) return RTNORM;
    return Plot(model ? std::wstring() : layout, device, toFile, file, sheet);
}

} // namespace

void AddMinorCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"EXTRUDE", cmdExtrude});
    out.push_back({L"WIPEOUT", cmdWipeout});
    out.push_back({L"PLOT", cmdPlot});
}

} // namespace ed::detail
