// The structure drawings' shared drawing helpers.
#include "structdraw.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/point2d.h"

namespace structdraw {
namespace {

constexpr int kStructFallbackScale = 1000;
constexpr double kStructFallbackTextHeight = 2.5;
constexpr double kStructUnderlineWidth = 0.5;

} // namespace

double ScaleFactor() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kStructFallbackScale;
    return scale / 1000.0;
}

double TextHeight() {
    double height = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = kStructFallbackTextHeight;
    return height;
}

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

CString StrippedNumber(double value, int decimals) {
    CString text;
    text.Format(L"%.*f", decimals, value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

} // namespace structdraw
