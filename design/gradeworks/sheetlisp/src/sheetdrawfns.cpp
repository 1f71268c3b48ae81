// The profile sheet's small drawing functions: the scale symbol, the
// superelevation diagram band and the labels of the ground and design lines.
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "gradeworks/profilenotes/cgtdiagram.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "modulekit/lispargs.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <optional>

namespace {

// Entry points for LISP that add small annotations to the drawing. Each reads its arguments first
// and returns RTERROR before drawing when one it needs is missing or of the wrong type. Sizes
// follow from the arguments, the stored text height and the drawing scale, with fallbacks where
// nothing is stored. Polylines built here go through one append helper that settles who owns them.
// The label function also works on two existing curves, which it opens, measures and closes before
// it adds anything.
constexpr const wchar_t* kSheetHeadLayer = L"纵断_表头";
constexpr const wchar_t* kSheetLabelLayer = L"纵断_标注";

// The sheet's text height: the drawing's, 2.5 without one.
double SheetTextHeight() {
    double height = 2.5;
    // The fallback is assigned again so that a failed call cannot leave its own value in height.
    if (!DL::GetTextHeight(height)) height = 2.5;
    return height;
}

// Drawing scale / 1000 (1:1000 without a stored scale).
double SheetScaleFactor() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    // Dividing by 1000.0 keeps the fraction: 500 gives 0.5 and 2000 gives 2, where integer
    // division would turn 500 into 0.
    return scale / 1000.0;
}

// Takes over the entity in either case: the caller must not touch the pointer afterwards and has
// only the id, which is null on failure.
AcDbObjectId SheetAppend(AcDbEntity* entity) {
    AcDbObjectId id;
    if (KV::Append(entity, id) == Acad::eOk) {
        entity->close();
        return id;
    }
    // An entity the database did not accept still belongs to the program, so it is deleted here,
    // not closed.
    delete entity;
    return AcDbObjectId::kNull;
}

// The first point where the curve meets the vertical line through x.
std::optional<AcGePoint3d> SheetProbe(const AcDbEntity& curve, double x) {
    // The probe is only 100 long, but kExtendArg extends the argument, here the probe, to an
    // endless line. Curves at any height are therefore found, while the curve itself is not
    // lengthened.
    const AcDbLine probe(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 100, 0));
    AcGePoint3dArray points;
    if (curve.intersectWith(&probe, AcDb::kExtendArg, points) != Acad::eOk || points.isEmpty()) return std::nullopt;
    return points[0];
}

// A leader from the point at 45° up (rising) or down, 10p long, then 7p to
// the right, with its text at the knee; both ids into `ids`.
void SheetLeader(const AcGePoint3d& at, bool rising, const wchar_t* text, double p, double height,
                 AcDbObjectIdArray& ids) {
    const double angle = rising ? ge::kPi / 4 : -ge::kPi / 4;
    // With p = 1 and a rising leader from (0, 0) the knee is at about (7.07, 7.07) and the tail
    // ends at x = 14.07. A falling one has its knee at y = -7.07.
    const AcGePoint3d knee(at.x + 10 * p * std::cos(angle), at.y + 10 * p * std::sin(angle), at.z);
    auto* line = new AcDbPolyline();
    line->addVertexAt(0, AcGePoint2d(at.x, at.y));
    line->addVertexAt(1, AcGePoint2d(knee.x, knee.y));
    line->addVertexAt(2, AcGePoint2d(knee.x + 7 * p, knee.y));
    line->setLayer(kSheetLabelLayer);
    const AcDbObjectId lineId = SheetAppend(line);
    // A part that could not be added leaves no null id behind, so the group made from the list
    // holds real entities only.
    if (!lineId.isNull()) ids.append(lineId);
    const AcDbObjectId textId =
        DL::Text(text, knee + AcGeVector3d(0.5, 0.5, 0), height, DL::kBottomLeft, 0, kSheetLabelLayer);
    if (!textId.isNull()) ids.append(textId);
}

} // namespace

int ZdmDrawscaleFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const AcGePoint3d P = in.Point3d(modulekit::kQuiet);
    const double a = in.Real(modulekit::kQuiet);
    const double s = in.Real(modulekit::kQuiet);
    const int hs = in.Int(modulekit::kQuiet);
    const int vs = in.Int(modulekit::kQuiet);
    // One check covers the five reads above; nothing has been drawn yet.
    if (!in) return RTERROR;
    const double y1 = P.y + 4 * s;
    // With a = 30 and s = 1 these are b = 5, c = 13 and d = 6: the corner C lies 24 left of P, and
    // both legs are b + c = 18 long.
    const double b = a * s / 6, c = 13 * a * s / 30, d = a * s / 5;
    const AcGePoint2d A(P.x - d, y1), B(P.x - d - b, y1), C(P.x - d - b - c, y1), D(P.x - d - b - c, y1 + c),
        E(P.x - d - b - c, y1 + c + b);
    auto* symbol = new AcDbPolyline();
    unsigned int index = 0;
    for (const AcGePoint2d& vertex : {A, B, C, D, E})
        symbol->addVertexAt(index++, vertex);
    // The width runs from 0 at A to 2s at B, which makes an arrowhead with its tip at A. Segment 3
    // tapers the other way, from D to a tip at E; the two segments between are plain lines.
    symbol->setWidthsAt(0, 0, 2 * s);
    symbol->setWidthsAt(1, 0, 0);
    symbol->setWidthsAt(2, 0, 0);
    symbol->setWidthsAt(3, 2 * s, 0);
    symbol->setLayer(kSheetHeadLayer);
    SheetAppend(symbol);
    const double h = SheetTextHeight() * s;
    CString text;
    text.Format(L"1 : %d", hs);
    DL::Text(text.GetString(), AcGePoint3d((C.x + B.x) / 2, (C.y + B.y) / 2 + s, P.z), h, DL::kBottomCenter, 0,
             kSheetHeadLayer);
    text.Format(L"1 : %d", vs);
    // The vertical scale is turned by 90° and set s to the left of the upright leg, at the middle
    // of its plain part.
    DL::Text(text.GetString(), AcGePoint3d((C.x + D.x) / 2 - s, (C.y + D.y) / 2, P.z), h, DL::kBottomCenter,
             ge::kPi / 2, kSheetHeadLayer);
    return RTNORM;
}

int ZdmCgtFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const AcGePoint3d base = in.Point(modulekit::ArgMessage{L"\n第一个参数应为二维点或三维点"});
    const double start = in.Real(modulekit::ArgMessage{L"\n 第二个参数应为实数起始桩号"});
    const double end = in.Real(modulekit::ArgMessage{L"\n第三个参数应为实数结束桩号！"});
    const double width = in.Real(modulekit::ArgMessage{L"\n第四个参数应为实数，该栏宽度"});
    const double horizontal = in.Number(modulekit::ArgMessage{L"\n第五个参数应为实数,横向比例"});
    const double vertical = in.Number(modulekit::ArgMessage{L"\n第六个参数应为实数,竖向比例"});
    const int pad = in.Int(modulekit::ArgMessage{L"\n第七个参数应为整数,小数位是否用0补齐"});
    const int decimals = in.Int(modulekit::ArgMessage{L"\n第八个参数应为整数,小数位保留位数"});
    if (!in) return RTERROR;
    // The diagram gets 0.6 of the band's width, so a band 10 wide leaves it 6.
    CListNode diagram(horizontal, vertical, 0.6 * width, pad, decimals);
    AcDbObjectIdArray ids;
    // The base is flattened to z = 0, and the drawer's result becomes this function's own status.
    return diagram.DrawCgtMap(AcGePoint3d(base.x, base.y, 0), start, end, ids);
}

int ZdmDimzrxsjxFn() {
    // The first argument is stepped over unread; the second must name the ground line and the
    // third the design line. A shorter list ends in a null pointer and is refused below.
    const resbuf* first = acedGetArgs();
    const resbuf* groundName = first != nullptr ? first->rbnext : nullptr;
    const resbuf* designName = groundName != nullptr ? groundName->rbnext : nullptr;
    if (groundName == nullptr || designName == nullptr || groundName->restype != RTENAME ||
        designName->restype != RTENAME)
        return RTERROR;
    AcDbObjectId groundId, designId;
    if (acdbGetObjectId(groundId, groundName->resval.rlname) != Acad::eOk ||
        acdbGetObjectId(designId, designName->resval.rlname) != Acad::eOk)
        return RTERROR;
    AcDbCurve* ground = nullptr;
    if (acdbOpenObject(ground, groundId, AcDb::kForRead) != Acad::eOk || ground == nullptr) return RTERROR;
    AcDbPolyline* design = nullptr;
    if (acdbOpenObject(design, designId, AcDb::kForRead) != Acad::eOk || design == nullptr) {
        // The ground line is already open here and would stay open if this path returned without
        // closing it.
        ground->close();
        return RTERROR;
    }
    AcGePoint3d start, end;
    std::optional<AcGePoint3d> G, D;
    // If either end point cannot be read, G and D stay empty, and the function fails only after
    // both curves are closed.
    if (ground->getStartPoint(start) == Acad::eOk && ground->getEndPoint(end) == Acad::eOk) {
        const double middle = (start.x + end.x) / 2;
        G = SheetProbe(*ground, middle);
        D = SheetProbe(*design, middle);
    }
    ground->close();
    design->close();
    // A line that does not cross the vertical through the ground line's
    // middle has no place for its label: nothing is drawn.
    if (!G || !D) return RTERROR;
    const double p = SheetScaleFactor();
    const double t = SheetTextHeight() * p;
    // The higher line gets the rising leader and the lower one the falling leader, so the labels
    // point apart. With G at 12 and D at 15 the design label goes up; at equal heights it goes
    // down and the ground label up.
    const bool designAbove = G->y < D->y;
    AcDbObjectIdArray designIds, groundIds;
    SheetLeader(*D, designAbove, L"设计线", p, t, designIds);
    SheetLeader(*G, !designAbove, L"自然线", p, t, groundIds);
    AcDbObjectId group;
    DL::CreateGroup(designIds, nullptr, group);
    DL::CreateGroup(groundIds, nullptr, group);
    return RTNORM;
}
