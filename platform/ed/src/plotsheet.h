// PLOT's sheet (editcmds/plotsheet.cpp): what the detailed plot dialogue
// chose of the paper, the plot area, the scale and the offset, and the page
// it makes of them. Editor sources only.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point2d.h"
#include "gi/svg.h"

#include <optional>
#include <string>
#include <utility>

class AcDbDatabase;

namespace ed::detail {

// What the detailed dialogue chose of the sheet.
struct PlotSheet {
    std::wstring paper;
    bool inches = false;
    bool portrait = false;
    bool upsideDown = false;
    // The plot area Window: two opposite corners in world coordinates;
    // without it what the space draws.
    bool window = false;
    AcGePoint2d corner1, corner2;
    std::wstring scale, offset;
};

// The paper of a name: the ISO sizes A0 to A4 by name ("A3", "ISO A3 ..."),
// or the size the name gives in brackets ("(420.00 x 297.00 MM)",
// "(8.50 x 11.00 Inches)"); the sides short first, in millimetres.
// Empty: A4. Nullopt for any other name.
std::optional<std::pair<double, double>> PlotPaperSize(const std::wstring& name);
// The plot scale answer as paper units per drawing unit: "a=b" or "a:b" is
// a paper units for b drawing units, a number alone the drawing units one
// paper unit stands for (the form "100.000" of a 1:100 plot); "F", "Fit"
// and the default: 0 (fit). Nullopt when it is none of these.
std::optional<double> PlotScale(const std::wstring& answer);
// The plot offset answer "x,y" in paper units (the default: 0,0); "C",
// "Center" sets `centred`. False when it reads as neither.
bool PlotOffset(const std::wstring& answer, bool& centred, double& x, double& y);
// The window of the two corners the point prompts gave (current UCS).
void SetPlotWindow(PlotSheet& sheet, const double corner1[3], const double corner2[3]);
// The page and the world's place on it for model space or the block of a
// layout. False, with the reason printed, when a choice cannot be plotted.
bool PlaceSheet(const PlotSheet& sheet, AcDbDatabase* db, AcDbObjectId block, AcGiSvgOptions::Page& page);

} // namespace ed::detail
#pragma GCC visibility pop
