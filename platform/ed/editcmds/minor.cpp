// Commands that only take their answers here: EXTRUDE (no solids in this
// host), WIPEOUT frames, and PLOT, which plots to PDF: to the file asked
// for, to the system's printer of the device's name, or, with no such
// printer, to a file beside the drawing. The detailed dialogue's sheet is
// applied: the paper (ISO A0 to A4 or a size in brackets), its units, the
// orientation (the page's shape) and upside down (turned over), the plot
// area (a window, else what the space draws), the scale (fit, "a=b",
// "a:b", or a number of drawing units for one paper unit) and the offset
// from the page's lower left corner or the centre. Without the detailed
// dialogue the drawing is plotted whole on a page of its picture's size.
#include "base/pathmap.h"
#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "docstate.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/planegeom.h"
#include "gi/gidraw.h"
#include "gi/svg.h"
#include "win/files.h"
#include "win/printers.h"

#include <algorithm>
#include <cmath>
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

constexpr double kMillimetresPerInch = 25.4;

// The paper of a name: the ISO sizes A0 to A4 by name ("A3", "ISO A3 ..."),
// or the size the name gives in brackets ("(420.00 x 297.00 MM)",
// "(8.50 x 11.00 Inches)"); the sides short first, in millimetres.
// Empty: A4.
std::optional<std::pair<double, double>> paperSize(const std::wstring& name) {
    const std::wstring upper = Upper(name);
    const std::size_t open = upper.find(L'('), cross = upper.find(L'X', open == std::wstring::npos ? 0 : open);
    if (open != std::wstring::npos && cross != std::wstring::npos) {
        wchar_t* end = nullptr;
        const double a = std::wcstod(upper.c_str() + open + 1, &end);
        const double b = std::wcstod(upper.c_str() + cross + 1, &end);
        const double unit = upper.find(L"INCH", cross) != std::wstring::npos ? kMillimetresPerInch : 1.0;
        if (a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b))
            return std::make_pair(std::min(a, b) * unit, std::max(a, b) * unit);
    }
    static const struct {
        const wchar_t* name;
        double shortSide, longSide;
    } iso[] = {{L"A0", 841, 1189}, {L"A1", 594, 841}, {L"A2", 420, 594}, {L"A3", 297, 420}, {L"A4", 210, 297}};
    if (upper.empty()) return std::make_pair(210.0, 297.0);
    for (const auto& size : iso) {
        // The name as a word of its own.
        for (std::size_t at = upper.find(size.name); at != std::wstring::npos; at = upper.find(size.name, at + 1)) {
            const bool before = at == 0 || !std::iswalnum(upper[at - 1]);
            const bool after = at + 2 >= upper.size() || !std::iswalnum(upper[at + 2]);
            if (before && after) return std::make_pair(size.shortSide, size.longSide);
        }
    }
    return std::nullopt;
}

// The plot scale answer as paper units per drawing unit: "a=b" or "a:b" is
// a paper units for b drawing units, a number alone the drawing units one
// paper unit stands for (the form "100.000" of a 1:100 plot); "F", "Fit"
// and the default: 0 (fit). Nullopt when it is none of these.
std::optional<double> plotScale(const std::wstring& answer) {
    if (answer.empty() || startsWith(answer, L'F')) return 0.0;
    const std::size_t sign = answer.find_first_of(L"=:");
    wchar_t* end = nullptr;
    if (sign == std::wstring::npos) {
        const double units = std::wcstod(answer.c_str(), &end);
        if (end == answer.c_str() || *end != 0 || !(units > 0) || !std::isfinite(units)) return std::nullopt;
        return 1.0 / units;
    }
    const std::wstring first = answer.substr(0, sign), second = answer.substr(sign + 1);
    const double paper = std::wcstod(first.c_str(), &end);
    if (end == first.c_str() || *end != 0) return std::nullopt;
    const double units = std::wcstod(second.c_str(), &end);
    if (end == second.c_str() || *end != 0) return std::nullopt;
    if (!(paper > 0) || !(units > 0) || !std::isfinite(paper) || !std::isfinite(units)) return std::nullopt;
    return paper / units;
}

// The plot offset answer "x,y" in paper units (the default: 0,0); "C",
// "Center" sets `centred`. False when it reads as neither.
bool plotOffset(const std::wstring& answer, bool& centred, double& x, double& y) {
    centred = startsWith(answer, L'C');
    x = y = 0;
    if (centred || answer.empty()) return true;
    const std::size_t comma = answer.find(L',');
    if (comma == std::wstring::npos) return false;
    const std::wstring first = answer.substr(0, comma), second = answer.substr(comma + 1);
    wchar_t* end = nullptr;
    x = std::wcstod(first.c_str(), &end);
    if (end == first.c_str() || *end != 0 || !std::isfinite(x)) return false;
    y = std::wcstod(second.c_str(), &end);
    return end != second.c_str() && *end == 0 && std::isfinite(y);
}

// What the detailed dialogue chose of the sheet.
struct PlotSheet {
    std::wstring paper;
    bool inches = false;
    bool portrait = false;
    bool upsideDown = false;
    bool window = false;
    AcGePoint2d corner1, corner2;
    std::wstring scale, offset;
};

// The extents of what the block (null: model space) draws; false when it draws nothing.
bool drawnExtents(AcDbDatabase* db, AcDbObjectId block, AcGePoint3d& low, AcGePoint3d& high) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block.isNull() ? db->modelSpaceId() : block, AcDb::kForRead) != Acad::eOk)
        return false;
    const AcDbObjectIdArray ids = record->entityIds();
    record->close();
    AcGiRecordingDraw recording(db);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        recording.drawEntity(entity);
        entity->close();
    }
    return recording.extents(low, high);
}

// The page and the world's place on it: the window (or the drawn extents)
// at the scale, at the offset from the page's lower left corner or in its
// middle, the page turned for a portrait or landscape sheet, the plot
// turned over upside down. False, with the reason printed, when a choice
// cannot be plotted.
bool placeSheet(const PlotSheet& sheet, AcDbDatabase* db, AcDbObjectId block, AcGiSvgOptions::Page& page) {
    const auto paper = paperSize(sheet.paper);
    if (!paper) {
        acutPrintf(L"\nThe paper size \"%s\" is not available.", sheet.paper.c_str());
        return false;
    }
    const double unit = sheet.inches ? kMillimetresPerInch : 1.0;
    page.width = sheet.portrait ? paper->first : paper->second;
    page.height = sheet.portrait ? paper->second : paper->first;
    AcGePoint3d low, high;
    if (sheet.window) {
        low = AcGePoint3d(std::min(sheet.corner1.x, sheet.corner2.x), std::min(sheet.corner1.y, sheet.corner2.y), 0);
        high = AcGePoint3d(std::max(sheet.corner1.x, sheet.corner2.x), std::max(sheet.corner1.y, sheet.corner2.y), 0);
    } else if (!drawnExtents(db, block, low, high)) {
        acutPrintf(L"\nThere is nothing to plot.");
        return false;
    }
    const double width = high.x - low.x, height = high.y - low.y;
    if (!(width > 0) || !(height > 0)) {
        acutPrintf(L"\nThe plot area has no size.");
        return false;
    }
    const auto scale = plotScale(sheet.scale);
    if (!scale) {
        acutPrintf(L"\nThe plot scale \"%s\" is not a scale.", sheet.scale.c_str());
        return false;
    }
    bool centred = false;
    double offsetX = 0, offsetY = 0;
    if (!plotOffset(sheet.offset, centred, offsetX, offsetY)) {
        acutPrintf(L"\nThe plot offset \"%s\" is not an offset.", sheet.offset.c_str());
        return false;
    }
    // Millimetres of paper per drawing unit.
    const double s = *scale > 0 ? *scale * unit : std::min(page.width / width, page.height / height);
    const double x0 = centred ? (page.width - width * s) / 2 : offsetX * unit;
    const double y0 = centred ? (page.height - height * s) / 2 : offsetY * unit;
    AcGeMatrix3d toPage = AcGeMatrix3d::translation(AcGeVector3d(x0, y0, 0)) * AcGeMatrix3d::scaling(s) *
                          AcGeMatrix3d::translation(AcGeVector3d(-low.x, -low.y, 0));
    page.clipLeft = x0;
    page.clipBottom = y0;
    page.clipRight = x0 + width * s;
    page.clipTop = y0 + height * s;
    if (sheet.upsideDown) {
        toPage = AcGeMatrix3d::rotation(ge::kPi, AcGeVector3d::kZAxis, AcGePoint3d(page.width / 2, page.height / 2, 0)) *
                 toPage;
        const double left = page.width - page.clipRight, bottom = page.height - page.clipTop;
        page.clipRight = page.width - page.clipLeft;
        page.clipTop = page.height - page.clipBottom;
        page.clipLeft = left;
        page.clipBottom = bottom;
    }
    page.toPage = toPage;
    page.active = true;
    return true;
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
        if (!placeSheet(*sheet, db, block, page)) return RTERROR;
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
            ads_point c1, c2;
            int rc = acedGetPoint(nullptr, L"Enter lower left corner of window <0.000000,0.000000>: ", c1);
            if (rc == RTCAN) return RTCAN;
            rc = acedGetPoint(nullptr, L"Enter upper right corner of window <0.000000,0.000000>: ", c2);
            if (rc == RTCAN) return RTCAN;
            chosen.window = true;
            chosen.corner1 = AcGePoint2d(c1[0], c1[1]);
            chosen.corner2 = AcGePoint2d(c2[0], c2[1]);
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
