// PLOT's sheet: the paper, the scale, the offset and the page transform of
// the detailed plot dialogue (ed/src/plotsheet.h).
//
// Of the plot areas the dialogue offers, Window is honoured: its two corners
// come from the point prompts in the current UCS and are taken to the world;
// the window is the rectangle they span on the world's plan, which the page
// shows (in a turned UCS, as on the screen, its sides run along the world's
// axes, not the UCS's). Display, Extents, Limits and View all plot what the
// space draws, its extents. The paper is an ISO size A0 to A4 or a size in
// brackets, in its units, turned for a portrait or landscape sheet and
// turned over upside down; the scale fits the area to the page or is "a=b",
// "a:b" or a number of drawing units for one paper unit; the offset is from
// the page's lower left corner, or the area goes to the page's middle.
#include "plotsheet.h"

#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/planegeom.h"
#include "gi/gidraw.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace ed::detail {
namespace {

bool answerStartsWith(const std::wstring& a, wchar_t letter) {
    return !a.empty() && std::towupper(a[0]) == std::towupper(letter);
}

constexpr double kMillimetresPerInch = 25.4;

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

} // namespace

// The paper of a name: the ISO sizes A0 to A4 by name ("A3", "ISO A3 ..."),
// or the size the name gives in brackets ("(420.00 x 297.00 MM)",
// "(8.50 x 11.00 Inches)"); the sides short first, in millimetres.
// Empty: A4.
std::optional<std::pair<double, double>> PlotPaperSize(const std::wstring& name) {
    const std::wstring upper = Upper(name);
    const std::size_t open = upper.find(L'('),
                      cross = upper.find(L'X', open == std::wstring::npos ? 0 : open);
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
    } iso[] = {
        {L"A0", 841, 1189}, {L"A1", 594, 841}, {L"A2", 420, 594}, {L"A3", 297, 420}, {L"A4", 210, 297}};
    if (upper.empty()) return std::make_pair(210.0, 297.0);
    for (const auto& size : iso) {
        // The name as a word of its own.
        for (std::size_t at = upper.find(size.name); at != std::wstring::npos;
             at = upper.find(size.name, at + 1)) {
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
std::optional<double> PlotScale(const std::wstring& answer) {
    if (answer.empty() || answerStartsWith(answer, L'F')) return 0.0;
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
bool PlotOffset(const std::wstring& answer, bool& centred, double& x, double& y) {
    centred = answerStartsWith(answer, L'C');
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

void SetPlotWindow(PlotSheet& sheet, const double corner1[3], const double corner2[3]) {
    const AcGePoint3d a = ToPoint(corner1), b = ToPoint(corner2);
    sheet.window = true;
    sheet.corner1 = AcGePoint2d(a.x, a.y);
    sheet.corner2 = AcGePoint2d(b.x, b.y);
}

// The page and the world's place on it: the window (or the drawn extents)
// at the scale, at the offset from the page's lower left corner or in its
// middle, the page turned for a portrait or landscape sheet, the plot
// turned over upside down. False, with the reason printed, when a choice
// cannot be plotted.
bool PlaceSheet(const PlotSheet& sheet, AcDbDatabase* db, AcDbObjectId block, AcGiSvgOptions::Page& page) {
    const auto paper = PlotPaperSize(sheet.paper);
    if (!paper) {
        acutPrintf(L"\nThe paper size \"%s\" is not available.", sheet.paper.c_str());
        return false;
    }
    const double unit = sheet.inches ? kMillimetresPerInch : 1.0;
    page.width = sheet.portrait ? paper->first : paper->second;
    page.height = sheet.portrait ? paper->second : paper->first;
    AcGePoint3d low, high;
    if (sheet.window) {
        low = AcGePoint3d(std::min(sheet.corner1.x, sheet.corner2.x),
                          std::min(sheet.corner1.y, sheet.corner2.y), 0);
        high = AcGePoint3d(std::max(sheet.corner1.x, sheet.corner2.x),
                           std::max(sheet.corner1.y, sheet.corner2.y), 0);
    } else if (!drawnExtents(db, block, low, high)) {
        acutPrintf(L"\nThere is nothing to plot.");
        return false;
    }
    const double width = high.x - low.x, height = high.y - low.y;
    if (!(width > 0) || !(height > 0)) {
        acutPrintf(L"\nThe plot area has no size.");
        return false;
    }
    const auto scale = PlotScale(sheet.scale);
    if (!scale) {
        acutPrintf(L"\nThe plot scale \"%s\" is not a scale.", sheet.scale.c_str());
        return false;
    }
    bool centred = false;
    double offsetX = 0, offsetY = 0;
    if (!PlotOffset(sheet.offset, centred, offsetX, offsetY)) {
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
        toPage = AcGeMatrix3d::rotation(ge::kPi, AcGeVector3d::kZAxis,
                                        AcGePoint3d(page.width / 2, page.height / 2, 0)) *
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

} // namespace ed::detail
