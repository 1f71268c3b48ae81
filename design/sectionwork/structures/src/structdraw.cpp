// The structure drawings' shared drawing helpers.
#include "structdraw.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"

#include "commonkit/fileutil.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/point2d.h"
#include "ge/scale3d.h"

namespace structdraw {
namespace {

// Turns points, texts and installed block files into drawing entities. Lines, polylines and texts
// go through Append, which takes over the entity's pointer and either closes or deletes it. Blocks
// take another path: InsertInstalledBlock inserts the reference and reopens it by id to colour it,
// and InsertClippedHedge measures that reference before clipping it. ScaleFactor and TextHeight
// ask for the drawing's settings at each call, so a changed setting takes effect with the next
// drawing.
constexpr int kStructFallbackScale = 1000;
constexpr double kStructFallbackTextHeight = 2.5;
constexpr double kStructUnderlineWidth = 0.5;

} // namespace

double ScaleFactor() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kStructFallbackScale;
    // The divisor is a double: a scale of 500 gives 0.5, where whole-number division would give 0.
    return scale / 1000.0;
}

double TextHeight() {
    double height = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = kStructFallbackTextHeight;
    return height;
}

// The entity must not be null, and the caller may not use the pointer afterwards. Once added it
// belongs to the database and is only closed; deleting is right only while it was never added.
void Append(AcDbEntity* entity, int color) {
    entity->setColorIndex(static_cast<Adesk::UInt16>(color));
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return;
    }
    entity->close();
}

void Line(const AcGePoint3d& from, const AcGePoint3d& to, int color) {
    Append(new AcDbLine(from, to), color);
}

void Polyline(std::initializer_list<AcGePoint3d> points, double width, int color) {
    auto* line = new AcDbPolyline();
    unsigned int at = 0;
    // The vertices take X and Y only, so the Z of the points is dropped, whereas Line keeps it.
    for (const AcGePoint3d& point : points)
        line->addVertexAt(at++, AcGePoint2d(point.x, point.y));
    line->setConstantWidth(width);
    Append(line, color);
}

void Text(const CString& text, const AcGePoint3d& at, double height, DL::Justify justify, int color,
          double rotation) {
    AcDbText* entity = DL::CreateText(text.GetString(), at, height, justify, rotation);
    if (entity == nullptr) return;
    Append(entity, color);
}

void TitleUnderline(double x, double y, double width, double gap, int color) {
    Polyline({AcGePoint3d(x - width / 2, y, 0), AcGePoint3d(x + width / 2, y, 0)}, kStructUnderlineWidth, color);
    Line(AcGePoint3d(x - width / 2, y - gap, 0), AcGePoint3d(x + width / 2, y - gap, 0), color);
}

// Meant for one decimal or more, where the point stops the trimming of zeros: 100 with two
// decimals goes from "100.00" over "100." to "100". A value of -0.001 goes from "-0.00" to "-0"
// and ends as "0".
CString StrippedNumber(double value, int decimals) {
    CString text;
    text.Format(L"%.*f", decimals, value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    // A value that rounds to nothing has no sign.
    if (text == L"-0") text = L"0";
    return text;
}

double TextWidth(const CString& text, double height, const double* widthFactor) {
    double width = 0;
    if (!DL::GetTextWidth(text.GetString(), height, width, widthFactor)) return 0;
    return width;
}

namespace {

CString StructInstalledPath(const CString& relative) {
    const CString install = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
    return install + L"\\" + relative;
}

} // namespace

bool IsInstalled(const CString& relative) {
    return KV::IsExist(StructInstalledPath(relative));
}

AcDbObjectId InsertInstalledBlock(const CString& relative, const AcGePoint3d& at, double xScale, double yScale,
                                  int color) {
    const CString path = StructInstalledPath(relative);
    if (!KV::IsExist(path)) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (DL::InsertBlock(path.GetString(), at, 0, AcGeScale3d(xScale, yScale, 1), id) != Acad::eOk)
        return AcDbObjectId::kNull;
    if (color < 0) return id;
    AcDbEntity* reference = nullptr;
    // When the reference cannot be opened it stays in the drawing with the colour it got on
    // insertion, and its id is still returned.
    if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk) return id;
    reference->setColorIndex(static_cast<Adesk::UInt16>(color));
    reference->close();
    return id;
}

void InsertClippedHedge(const AcGePoint3d& at, double fromX, double toX, double xScale, double yScale) {
    const AcDbObjectId hedge = InsertInstalledBlock(L"Dwglib\\立面树\\B39036.dwg", at, xScale, yScale);
    if (hedge.isNull()) return;
    AcDbEntity* reference = nullptr;
    if (acdbOpenObject(reference, hedge, AcDb::kForRead) != Acad::eOk) return;
    AcDbExtents extents;
    const bool measured = reference->getGeomExtents(extents) == Acad::eOk;
    // Closed whether or not it could be measured, and before ClipBlock works on the same id: an
    // object still open for read refuses to be opened for write.
    reference->close();
    if (!measured) return;
    // Only the height is taken from the extents and set on the insertion point: with `at.y` 10 and
    // extents from 10 to 14 the top is 14.
    const double top = at.y + (extents.maxPoint().y - extents.minPoint().y);
    AcGePoint2dArray corners;
    corners.append(AcGePoint2d(fromX, at.y));
    corners.append(AcGePoint2d(toX, at.y));
    corners.append(AcGePoint2d(toX, top));
    corners.append(AcGePoint2d(fromX, top));
    DL::ClipBlock(hedge, corners);
}

} // namespace structdraw
