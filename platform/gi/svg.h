// Drawing a database to SVG: how a user looks at a drawing without a CAD
// program, and how tests look at one.
//
// Every entity of model space (or of the block or layout chosen) is drawn
// through the drawing context of gi/gidraw.h: the built-in entities by
// their geometry, custom entities through their own worldDraw (and
// viewportDraw), block references with their transforms, nested. Colours
// are resolved by layer and by block through the host's 256-colour table;
// colour 7 is drawn black on a light background and white on a dark one.
// Entities on off or frozen layers are left out.
//
// World y points up, SVG y down: the drawing is flipped so that it looks as
// in the CAD program. The view box is the drawn extents plus a margin.
// Thin lines are as wide as their lineweight on the sheet the drawing is
// plotted on, in drawing units: the lineweight's millimetres times the
// drawing's linetype scale (LTSCALE, drawing units per millimetre of paper,
// as a drawing plotted from model space keeps it), so they keep their
// width beside the texts at every zoom; polylines with widths are drawn
// with their true widths. Texts
// are SVG text (XML-escaped, any script) stretched to the width of the
// fixed text metrics (gi/textstyle.h), in the style's typeface with CJK
// fallbacks. Clip boundaries are not applied.
//
// The output depends only on the drawing and the options: the same drawing
// gives the same bytes.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/matrix3d.h"

#include <string>

class AcDbDatabase;

struct AcGiSvgOptions {
    // The block to draw (a block table record or a layout's block); null:
    // model space.
    AcDbObjectId block;
    // The margin round the extents, as a fraction of their larger side (a
    // drawing of zero size gets a margin of 1 unit).
    double margin = 0.05;
    // The width attribute in pixels (the height follows the extents); 0
    // leaves out width and height.
    int pixelWidth = 1600;
    // Background colour 0xRRGGBB, and whether to paint it.
    unsigned background = 0xFFFFFF;
    bool paintBackground = true;
    // Decimals written for coordinates.
    int precision = 4;
    // Also write a PNG beside the SVG (same name, extension .png) when a
    // converter (rsvg-convert, Debian package librsvg2-bin) is installed;
    // silently skipped otherwise.
    bool png = false;
    // A sheet of paper (the host's PLOT): with a page, the picture is the
    // page at its size in millimetres (the view box its millimetres), the
    // drawing is mapped onto it by `toPage` (world to millimetres from the
    // page's lower left corner, x right, y up: a uniform scale, a turn and a
    // shift), only what lies inside the clip rectangle of the page is drawn,
    // and lineweights are drawn at their widths on paper. The margin and
    // the pixel width are not used.
    struct Page {
        bool active = false;
        double width = 0, height = 0; // millimetres
        AcGeMatrix3d toPage;
        double clipLeft = 0, clipBottom = 0, clipRight = 0, clipTop = 0;
    } page;
};

// Renders to SVG text (UTF-8).
Acad::ErrorStatus acgiRenderSvgToString(AcDbDatabase* pDb, std::string& svg,
                                        const AcGiSvgOptions& options = {});
// Renders to a file (a Windows or native path, mapped through
// platform::MapPath), written to a temporary file in the same folder and
// renamed over the target. eNoDatabase for a null database, eInvalidInput
// for an empty path, eNotThatKindOfClass when the block id is not a block,
// eFileAccessErr when the file cannot be written (the old file is then
// left as it was).
Acad::ErrorStatus acgiRenderSvg(AcDbDatabase* pDb, const wchar_t* path, const AcGiSvgOptions& options = {});
// Converts an SVG file to PNG with rsvg-convert: eOk, eNotImplementedYet
// when no converter is installed, eFileAccessErr when it failed.
Acad::ErrorStatus acgiSvgToPng(const wchar_t* svgPath, const wchar_t* pngPath, int pixelWidth = 0);
// The same to PDF (the page the size of the picture): the host's plot to a file.
Acad::ErrorStatus acgiSvgToPdf(const wchar_t* svgPath, const wchar_t* pdfPath);

#pragma GCC visibility pop
