// Sheet view frames and their paper-space layouts (planlayouts.h).
#include "planworks/layouts/planlayouts.h"
#include "planworks/boards/planhost.h"

#include "planworks/entries/roadcommands.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/rowfile.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/viewframe.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/guid.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbplotsetval.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/aceditor.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace planworks {
namespace {

constexpr const wchar_t* kSheetLayoutBase = L"平面裁图";
constexpr const wchar_t* kFrameLayer = L"PP-PM-BJCTK";
constexpr const wchar_t* kTitleLayer = L"PP-PM-TK";
constexpr const wchar_t* kViewportLayer = L"PP-COM";
constexpr const wchar_t* kLayoutSection = L"布局裁图出图设置";
constexpr int kSheetsPerColumn = 6;
constexpr double kSheetGap = 30.0;
constexpr double kNorthArrowInset = 25.0;
constexpr int kPositiveScale = 3; // the prompt's value type: neither zero nor negative
constexpr double kDefaultTextHeight = 2.5;
// The layers of the road's labels (its stake labels, the intersection
// points' circles and names): each sheet holds its own copy of those its
// frame shows, turned to read on the sheet, and their model-space layers are
// frozen in its viewport.
constexpr const wchar_t* kLabelLayers[] = {L"VR-ZH-DIM", L"pp-dl-hjdbz"};
// The application that tags a sheet's copies of the labels: 2000 the handle
// of the sheet's viewport.
constexpr const wchar_t* kSheetLabelApp = L"VORL_SHEETLABEL";
// How far (paper millimetres) a label's mask reaches past its text.
constexpr double kLabelMaskGap = 0.3;

AcDbObjectIdArray SelectFrames(const wchar_t* prompt) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"CIVIL_VIEW_FRAME", 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.userSelect(prompt, nullptr, filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids;
}

int FrameNumber(AcDbObjectId id) {
    AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(id, AcDb::kForRead);
    return frame.openStatus() == Acad::eOk ? frame->GetNumber() : 0;
}

// The "MultipleLayout" value of the frame; 1 without one.
int MultipleLayoutOf(AcDbObjectId id) {
    OxData data(id);
    int value = 1;
    if (data.GetxData(L"MultipleLayout", 1070, value) < 0) return 1;
    return value;
}

AcDbObjectId LayerId(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    if (acdbCurDwg()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
}

// Calls `visit` with each model-space entity, open for read while it runs.
template <class Visit> void ForEachModelEntity(Visit&& visit) {
    AcDbBlockTable* table = nullptr;
    if (acdbCurDwg()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* model = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        visit(static_cast<const AcDbEntity*>(entity));
        entity->close();
    }
    delete it;
    model->close();
}

// How far beyond the road's end point the drawing holds what stands there
// (its end's labels: the stake label, the end mark and its name), along
// `outward`: the farthest reach of the entities lying wholly within
// `window` of the end, frames aside; 0 when none reaches past it.
double EndReach(const AcGePoint3d& end, const AcGeVector3d& outward, double window) {
    double reach = 0;
    ForEachModelEntity([&](const AcDbEntity* entity) {
        AcDbExtents box;
        if (Tarvel::CCivilDbViewFrame::cast(entity) != nullptr || entity->getGeomExtents(box) != Acad::eOk)
            return;
        const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
        if (low.x < end.x - window || high.x > end.x + window || low.y < end.y - window ||
            high.y > end.y + window)
            return;
        for (const AcGePoint3d& corner :
             {low, AcGePoint3d(high.x, low.y, 0), high, AcGePoint3d(low.x, high.y, 0)})
            reach = std::max(reach, (AcGePoint3d(corner.x, corner.y, end.z) - end).dotProduct(outward));
    });
    return reach;
}

AcDbObjectId AddToCurrentSpace(AcDbEntity* entity) {
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    return id;
}

// The entity appended to the block and closed; deleted when it cannot be.
AcDbObjectId AppendTo(AcDbObjectId block, AcDbEntity* entity) {
    AcDbObjectPointer<AcDbBlockTableRecord> owner(block, AcDb::kForWrite);
    AcDbObjectId id;
    if (owner.openStatus() != Acad::eOk || owner->appendAcDbEntity(id, entity) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

bool OnLabelLayer(const AcDbEntity* entity) {
    const CString layer(static_cast<const wchar_t*>(entity->layer()));
    return std::any_of(std::begin(kLabelLayers), std::end(kLabelLayers),
                       [&](const wchar_t* name) { return layer.CompareNoCase(name) == 0; });
}

// The copy keeps no extended data: it stands for no stake of the road, and
// what reads the road's labels from the model does not take it for one.
void DropXData(AcDbEntity* entity) {
    resbuf* data = entity->xData(nullptr);
    if (data == nullptr) return;
    resbuf* names = nullptr;
    resbuf* last = nullptr;
    for (const resbuf* item = data; item != nullptr; item = item->rbnext) {
        if (item->restype != AcDb::kDxfRegAppName) continue;
        resbuf* name = acutBuildList(AcDb::kDxfRegAppName, item->resval.rstring, 0);
        if (last == nullptr)
            names = name;
        else
            last->rbnext = name;
        last = name;
    }
    acutRelRb(data);
    if (names != nullptr) entity->setXData(names);
    acutRelRb(names);
}

// The directions a label reads in on the sheet: from -60° to +120°. A
// label square to a road that runs along the sheet stands at 90° or 270°,
// well inside or well outside them, so no rounding of its angle turns it.
constexpr double kReadingLeast = -ge::kPi / 3;
constexpr double kReadingMost = 2 * ge::kPi / 3;

// A text whose direction lies outside the sheet's reading directions turned
// by a half turn about its alignment point, its justification the opposite
// one, so that it covers the same place and reads from the bottom, the right
// or, square to a road drawn left to right, head to the left.
// Aligned and fitted texts stay as they are.
void ReadFromBelow(AcDbText* text) {
    const double r = ge::normalizeAngle(text->rotation());
    if (r <= kReadingMost || r >= kReadingLeast + ge::kTwoPi) return;
    const AcDb::TextHorzMode across = text->horizontalMode();
    if (across == AcDb::kTextAlign || across == AcDb::kTextFit) return;
    const AcGePoint3d anchor = text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
    AcDb::TextHorzMode turnedAcross = across;
    if (across == AcDb::kTextLeft) turnedAcross = AcDb::kTextRight;
    if (across == AcDb::kTextRight) turnedAcross = AcDb::kTextLeft;
    AcDb::TextVertMode turnedUp = text->verticalMode();
    if (turnedUp == AcDb::kTextTop)
        turnedUp = AcDb::kTextBottom;
    else if (turnedUp == AcDb::kTextBottom || turnedUp == AcDb::kTextBase)
        turnedUp = AcDb::kTextTop;
    // A middle text stands at its box's middle both ways.
    if (across == AcDb::kTextMid) turnedUp = AcDb::kTextBase;
    text->setHorizontalMode(turnedAcross);
    text->setVerticalMode(turnedUp);
    text->setRotation(ge::normalizeAngle(r + ge::kPi));
    text->setAlignmentPoint(anchor);
    text->setPosition(anchor);
    text->adjustAlignment();
}

// The corners of the box a text covers, from its alignment point, its
// justification, height, width and turn.
AcGePoint3dArray TextCorners(const AcDbText* text) {
    const double h = text->height();
    double w = 0;
    if (!DL::GetTextWidth(text->textStringConst(), h, w)) w = 0;
    w *= text->widthFactor();
    const AcDb::TextHorzMode across = text->horizontalMode();
    const AcDb::TextVertMode up = text->verticalMode();
    const AcGePoint3d at = text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
    double x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
    if (across == AcDb::kTextLeft) x0 = 0, x1 = w;
    if (across == AcDb::kTextRight) x0 = -w, x1 = 0;
    if (across != AcDb::kTextMid && (up == AcDb::kTextBottom || up == AcDb::kTextBase)) y0 = 0, y1 = h;
    if (across != AcDb::kTextMid && up == AcDb::kTextTop) y0 = -h, y1 = 0;
    const AcGeVector3d u(std::cos(text->rotation()), std::sin(text->rotation()), 0), v(-u.y, u.x, 0);
    AcGePoint3dArray corners;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x1, y1}, std::pair{x0, y1}})
        corners.append(at + u * x + v * y);
    return corners;
}

// A mask under the text on the sheet: the lines of the viewport's plan
// (the road's edges) break behind its box, grown by the gap.
AcDbObjectId MaskUnder(const AcDbText* text, double gap, AcDbObjectId block) {
    AcGePoint3dArray corners = TextCorners(text);
    const AcGePoint3d middle = corners[0] + (corners[2] - corners[0]) / 2;
    const AcGeVector3d u(std::cos(text->rotation()), std::sin(text->rotation()), 0), v(-u.y, u.x, 0);
    for (AcGePoint3d& corner : corners) {
        const AcGeVector3d out = corner - middle;
        corner += u * (out.dotProduct(u) < 0 ? -gap : gap) + v * (out.dotProduct(v) < 0 ? -gap : gap);
    }
    AcDbWipeout* mask = Tarvel::createWipeout(corners);
    if (mask == nullptr) return AcDbObjectId::kNull;
    mask->setDatabaseDefaults();
    mask->setLayer(text->layerId());
    return AppendTo(block, mask);
}

// What a sheet's viewport shows of the model: its frame's rectangle (centre
// `target`, turned by `angle`, `width` by `height` in the model) carried by
// `toPaper` onto the paper rectangle of the viewport (centre `centre`,
// `paperWidth` by `paperHeight`) in the layout's block.
struct SheetWindow {
    AcGePoint3d target;
    double angle;
    double width, height;
    AcGeMatrix3d toPaper;
    AcGePoint3d centre;
    double paperWidth, paperHeight;
    AcDbObjectId block;
    AcDbHandle viewport;
};

// The window of the viewport: the model's point p stands on the paper at
// C + s R(t) (p - T) - s V (centre C, scale s, twist t, target T, view
// centre V).
bool WindowOf(const AcDbViewport& view, SheetWindow& sheet) {
    const double s = view.customScale();
    if (!(s > 0)) return false;
    const double t = view.twistAngle();
    const AcGePoint2d v = view.viewCenter();
    sheet.toPaper = AcGeMatrix3d::translation(view.centerPoint() - AcGePoint3d::kOrigin) *
                    AcGeMatrix3d::translation(AcGeVector3d(-s * v.x, -s * v.y, 0)) *
                    AcGeMatrix3d::scaling(s) * AcGeMatrix3d::rotation(t, AcGeVector3d::kZAxis) *
                    AcGeMatrix3d::translation(AcGePoint3d::kOrigin - view.viewTarget());
    sheet.angle = -t;
    sheet.target = view.viewTarget() + AcGeVector3d(v.x, v.y, 0).rotateBy(-t, AcGeVector3d::kZAxis);
    sheet.width = view.width() / s;
    sheet.height = view.height() / s;
    sheet.centre = view.centerPoint();
    sheet.paperWidth = view.width();
    sheet.paperHeight = view.height();
    sheet.block = view.ownerId();
    sheet.viewport = view.objectId().handle();
    return true;
}

// Whether the model's point lies in the sheet's frame.
bool InFrame(const SheetWindow& sheet, const AcGePoint3d& p) {
    const AcGeVector3d along(std::cos(sheet.angle), std::sin(sheet.angle), 0), across(-along.y, along.x, 0);
    AcGeVector3d off = p - sheet.target;
    off.z = 0;
    return std::fabs(off.dotProduct(along)) <= sheet.width / 2 + road::kSamePoint &&
           std::fabs(off.dotProduct(across)) <= sheet.height / 2 + road::kSamePoint;
}

// Whether a part of the circle about the model's point shows in the
// sheet's frame.
bool MarkShows(const SheetWindow& sheet, const AcGePoint3d& centre, double radius) {
    const AcGeVector3d along(std::cos(sheet.angle), std::sin(sheet.angle), 0), across(-along.y, along.x, 0);
    AcGeVector3d off = centre - sheet.target;
    off.z = 0;
    const double dx = std::max(std::fabs(off.dotProduct(along)) - sheet.width / 2, 0.0);
    const double dy = std::max(std::fabs(off.dotProduct(across)) - sheet.height / 2, 0.0);
    return std::hypot(dx, dy) < radius - road::kSamePoint;
}

// The paper box (low, high) of the points.
template <class Points> std::pair<AcGePoint2d, AcGePoint2d> PaperBox(const Points& points) {
    AcGePoint2d low(HUGE_VAL, HUGE_VAL), high(-HUGE_VAL, -HUGE_VAL);
    for (const AcGePoint3d& p : points) {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return {low, high};
}

// The model extents' corners on the paper.
std::array<AcGePoint3d, 4> PaperCorners(const SheetWindow& sheet, const AcGePoint3d& low,
                                        const AcGePoint3d& high) {
    std::array<AcGePoint3d, 4> corners = {low, AcGePoint3d(high.x, low.y, 0), high,
                                          AcGePoint3d(low.x, high.y, 0)};
    for (AcGePoint3d& corner : corners)
        corner = AcGePoint3d(corner.x, corner.y, 0).transformBy(sheet.toPaper);
    return corners;
}

// The stake a road's stake label stands for: the stake code of its
// application ("AUTO_STK_" or "MANU_STK_" and the code) and its continuous
// stake (1040).
bool LabelStake(const AcDbEntity* entity, CString& code, double& stake) {
    resbuf* data = entity->xData(nullptr);
    bool found = false, inLabel = false;
    for (const resbuf* item = data; item != nullptr && !found; item = item->rbnext) {
        if (item->restype == AcDb::kDxfRegAppName) {
            const CString name(item->resval.rstring);
            inLabel = name.Left(9).CompareNoCase(L"AUTO_STK_") == 0 ||
                      name.Left(9).CompareNoCase(L"MANU_STK_") == 0;
            if (inLabel) code = name.Mid(9);
        } else if (inLabel && item->restype == AcDb::kDxfXdReal) {
            stake = item->resval.rreal;
            found = true;
        }
    }
    acutRelRb(data);
    return found;
}

// A label entity of the model: its extents and, for a text, where it
// belongs (the road's point at its stake, the mark of a name, else its
// box's middle).
struct ModelLabel {
    AcDbObjectId id;
    bool text;
    AcGePoint3d low, high;
    AcGePoint3d place;
    CString code;     // the stake code of a stake label, empty for another
    double stake;     // its continuous stake
    CString layer;    // the entity's layer
    double height;    // a text's height, 0 for another entity
    // A stake label's text whose place is its stake's point: the road's
    // direction there (unit); zero for another.
    AcGeVector3d along;
    // A name's mark (the circle at its place): its radius; 0 for another.
    double markRadius = 0;
};

// How far (in text heights past the circle) a point's name stands from its
// mark at most.
constexpr double kNameReach = 3.0;

// The drawing's staked centre lines: each road's stake code (as its first
// piece spells it; codes compared ignoring case) and its pieces, in the
// drawing's order, wherever the current space is.
std::vector<std::pair<CString, AcDbObjectIdArray>> StakedRoads() {
    std::vector<std::pair<CString, AcDbObjectIdArray>> roads;
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray pieces;
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return roads;
    set.asArray(pieces);
    for (const AcDbObjectId& id : pieces) {
        CString code;
        if (!DL::GetRoadStakeCode(id, code)) continue;
        auto road =
            std::find_if(roads.begin(), roads.end(), [&](const std::pair<CString, AcDbObjectIdArray>& r) {
                return r.first.CompareNoCase(code) == 0;
            });
        if (road == roads.end()) road = roads.insert(roads.end(), {code, AcDbObjectIdArray()});
        road->second.append(id);
    }
    return roads;
}

// How far along the road either side of a stake the road's direction
// there is taken from.
constexpr double kDirectionSpan = 1.0;

// The road's direction (unit, in plan) at the stake whose point is `at`:
// from the road's point kDirectionSpan before it to the one after it (at
// an end from the stake's own point); zero where the road gives none.
AcGeVector3d RoadDirection(const CRoadStake& road, double stake, const AcGePoint3d& at) {
    AcGePoint3d before = at, after = at;
    AcDbObjectId piece;
    if (!road.Zh_GetPt(stake + kDirectionSpan, after, piece)) after = at;
    if (!road.Zh_GetPt(stake - kDirectionSpan, before, piece)) before = at;
    const AcGeVector3d along = ge::planVector(before, after);
    return along.isZeroLength(AcGeContext::gTol) ? AcGeVector3d() : along.normal();
}

// The label entities of the model: those of the label layers.
std::vector<ModelLabel> ModelLabels() {
    struct Mark {
        CString layer;
        AcGePoint3d centre;
        double radius;
    };
    std::vector<Mark> marks;
    std::vector<ModelLabel> labels;
    ForEachModelEntity([&](const AcDbEntity* entity) {
        AcDbExtents box;
        if (!OnLabelLayer(entity) || entity->getGeomExtents(box) != Acad::eOk) return;
        ModelLabel label{entity->objectId(),
                         false,
                         box.minPoint(),
                         box.maxPoint(),
                         box.minPoint() + (box.maxPoint() - box.minPoint()) / 2,
                         CString(),
                         0,
                         CString(static_cast<const wchar_t*>(entity->layer())),
                         0,
                         AcGeVector3d(),
                         0};
        if (!LabelStake(entity, label.code, label.stake)) label.code.Empty();
        if (const AcDbText* text = AcDbText::cast(entity)) {
            label.text = true;
            label.height = text->height();
        } else if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
            marks.push_back({label.layer, circle->center(), circle->radius()});
        }
        labels.push_back(label);
    });
    std::map<std::wstring, std::unique_ptr<CRoadStake>> roads; // by their codes in capitals
    std::vector<std::pair<CString, AcDbObjectIdArray>> staked;
    bool selected = false;
    for (ModelLabel& label : labels) {
        if (!label.text) continue;
        if (!label.code.IsEmpty()) {
            // The road of the label's code, its pieces taken from the model
            // whatever space is current (and a code read back in another
            // case than its road's).
            CString key = label.code;
            key.MakeUpper();
            std::unique_ptr<CRoadStake>& road = roads[key.GetString()];
            if (!road) {
                road = std::make_unique<CRoadStake>();
                if (!selected) staked = StakedRoads(), selected = true;
                const auto same = std::find_if(staked.begin(), staked.end(),
                                               [&](const std::pair<CString, AcDbObjectIdArray>& r) {
                                                   return r.first.CompareNoCase(label.code) == 0;
                                               });
                if (same == staked.end() || !road->Set(same->second, false))
                    road = std::make_unique<CRoadStake>();
            }
            AcGePoint3d at;
            AcDbObjectId piece;
            if (road->Zh_GetPt(label.stake, at, piece)) {
                label.place = AcGePoint3d(at.x, at.y, 0);
                label.along = RoadDirection(*road, label.stake, at);
                continue;
            }
        }
        // A name belongs to the nearest mark of its layer within its reach,
        // each mark measured from the name.
        const AcGePoint3d middle = label.place;
        double nearest = HUGE_VAL;
        for (const Mark& mark : marks) {
            const double gap = ge::planDistance(mark.centre, middle) - mark.radius;
            if (mark.layer.CompareNoCase(label.layer) != 0 || gap > kNameReach * label.height ||
                gap >= nearest)
                continue;
            nearest = gap;
            label.place = AcGePoint3d(mark.centre.x, mark.centre.y, 0);
            label.markRadius = mark.radius;
        }
    }
    return labels;
}

// The text moved onto the paper rectangle where its box reaches past it,
// then standing the margin inside (its mask with it).
void MoveInside(AcDbText* text, const AcGePoint2d& low, const AcGePoint2d& high, double margin) {
    const auto [from, to] = PaperBox(TextCorners(text));
    double dx = 0, dy = 0;
    if (from.x < low.x)
        dx = low.x + margin - from.x;
    else if (to.x > high.x)
        dx = high.x - margin - to.x;
    if (from.y < low.y)
        dy = low.y + margin - from.y;
    else if (to.y > high.y)
        dy = high.y - margin - to.y;
    if (dx != 0 || dy != 0) text->transformBy(AcGeMatrix3d::translation(AcGeVector3d(dx, dy, 0)));
}

// The widest stroke of a polyline (0 for another entity).
double StrokeWidth(const AcDbEntity* entity) {
    const auto* line = AcDbPolyline::cast(entity);
    if (line == nullptr) return 0;
    double widest = 0;
    if (line->getConstantWidth(widest) != Acad::eOk) widest = 0;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        double from = 0, to = 0;
        if (line->getWidthsAt(i, from, to) == Acad::eOk) widest = std::max({widest, from, to});
    }
    return widest;
}

// The pieces of the paper copy inside the rectangle (low, high), a stroke
// kept half its width inside: a curve trimmed at the sides, another entity
// whole inside or not at all; a mark whose line lies inside, its stroke
// reaching past (the tick of the stake at a join, along the border or
// from it), moves in by that much. The copy is the pieces' or goes.
// How far a mark wholly inside the rectangle moves to keep its stroke
// inside it (a half stroke in); false for one that is not wholly inside or
// does not fit (it is cut instead).
bool InsideShift(const AcDbEntity* copy, const AcGePoint2d& rectLow, const AcGePoint2d& rectHigh,
                 AcGeVector3d& shift) {
    const double inset = StrokeWidth(copy) / 2;
    const AcGePoint2d low(rectLow.x + inset, rectLow.y + inset), high(rectHigh.x - inset, rectHigh.y - inset);
    AcDbExtents box;
    const double t = road::kSamePoint;
    if (copy->getGeomExtents(box) != Acad::eOk || box.minPoint().x < rectLow.x - t ||
        box.minPoint().y < rectLow.y - t || box.maxPoint().x > rectHigh.x + t || box.maxPoint().y > rectHigh.y + t)
        return false;
    if (box.maxPoint().x - box.minPoint().x > high.x - low.x || box.maxPoint().y - box.minPoint().y > high.y - low.y)
        return false;
    shift = AcGeVector3d(std::max(0.0, low.x - box.minPoint().x) - std::max(0.0, box.maxPoint().x - high.x),
                         std::max(0.0, low.y - box.minPoint().y) - std::max(0.0, box.maxPoint().y - high.y), 0);
    return true;
}

void KeepInside(AcDbEntity* copy, const AcGePoint2d& rectLow, const AcGePoint2d& rectHigh,
                std::vector<AcDbEntity*>& out) {
    const double inset = StrokeWidth(copy) / 2;
    const AcGePoint2d low(rectLow.x + inset, rectLow.y + inset), high(rectHigh.x - inset, rectHigh.y - inset);
    AcGeVector3d shift;
    if (InsideShift(copy, rectLow, rectHigh, shift)) {
        if (!shift.isZeroLength()) copy->transformBy(AcGeMatrix3d::translation(shift));
        out.push_back(copy);
        return;
    }
    const auto* curve = AcDbCurve::cast(copy);
    if (curve == nullptr || low.x >= high.x || low.y >= high.y) {
        delete copy;
        return;
    }
    AcDbPolyline outline;
    const AcGePoint2d corners[4] = {low, AcGePoint2d(high.x, low.y), high, AcGePoint2d(low.x, high.y)};
    for (unsigned int i = 0; i < 4; ++i)
        outline.addVertexAt(i, corners[i]);
    outline.setClosed(true);
    AcDbVoidPtrArray curves, regions;
    curves.append(&outline);
    std::unique_ptr<AcDbRegion> area;
    if (AcDbRegion::createFromCurves(curves, regions) == Acad::eOk && !regions.isEmpty())
        area.reset(AcDbRegion::cast(static_cast<AcDbObject*>(regions[0])));
    for (int i = 1; i < regions.length(); ++i)
        delete static_cast<AcDbObject*>(regions[i]);
    if (area) {
        AcArray<void*> pieces;
        CurvePub::TrimOutsideCurve(&outline, area.get(), curve, pieces);
        for (void* p : pieces)
            if (auto* piece = AcDbEntity::cast(static_cast<AcDbObject*>(p))) {
                piece->setPropertiesFrom(copy);
                DropXData(piece);
                out.push_back(piece);
            }
    }
    delete copy;
}

// The layers of the road's own lines on the plan: its centre line and
// edges, which a label moved on a sheet stays clear of.
constexpr const wchar_t* kRoadLayers[] = {L"AXIS", L"Road-1", L"Road", L"XRoad"};

// The index of the entity's layer in kRoadLayers; -1 for another layer.
int RoadLayerOf(const AcDbEntity* entity) {
    const CString layer(static_cast<const wchar_t*>(entity->layer()));
    for (size_t i = 0; i < std::size(kRoadLayers); ++i)
        if (layer.CompareNoCase(kRoadLayers[i]) == 0) return static_cast<int>(i);
    return -1;
}

// The box a text covers on the paper, its corners as the stake labeller
// keeps its own.
StakeLabelBox BoxOf(const AcDbText* text) {
    const AcGePoint3dArray corners = TextCorners(text);
    StakeLabelBox box;
    for (int i = 0; i < 4; ++i)
        box.corners[i] = AcGePoint3d(corners[i].x, corners[i].y, 0);
    return box;
}

StakeLabelBox Moved(const StakeLabelBox& box, const AcGeMatrix3d& move) {
    StakeLabelBox out = box;
    for (AcGePoint3d& corner : out.corners)
        corner.transformBy(move);
    return out;
}

AcGePoint3d MiddleOf(const StakeLabelBox& box) {
    return box.corners[0] + (box.corners[2] - box.corners[0]) / 2;
}

// Whether the point lies in the rectangle (low, high) shrunk by the margin
// (grown where it is negative).
bool InRect(const AcGePoint3d& p, const AcGePoint2d& low, const AcGePoint2d& high, double margin) {
    return p.x >= low.x + margin && p.y >= low.y + margin && p.x <= high.x - margin && p.y <= high.y - margin;
}

// Whether every corner lies in the rectangle so.
bool WithinRect(const StakeLabelBox& box, const AcGePoint2d& low, const AcGePoint2d& high, double margin) {
    return std::all_of(box.corners.begin(), box.corners.end(),
                       [&](const AcGePoint3d& p) { return InRect(p, low, high, margin); });
}

// A stroke of a line on the paper as a box without width.
StakeLabelBox Stroke(const AcGePoint3d& a, const AcGePoint3d& b) {
    StakeLabelBox box;
    box.corners = {a, b, b, a};
    return box;
}

// Whether the boxes come closer than the gap (the stake labeller's test,
// after a look at their extents).
bool Meet(const StakeLabelBox& a, const StakeLabelBox& b, double gap) {
    const auto [aLow, aHigh] = PaperBox(a.corners);
    const auto [bLow, bHigh] = PaperBox(b.corners);
    if (aHigh.x + gap < bLow.x || bHigh.x + gap < aLow.x || aHigh.y + gap < bLow.y || bHigh.y + gap < aLow.y)
        return false;
    return CStakeDimUnit::BoxesMeet(a, b, gap);
}

// The mask a text's box stands on: the box grown by the gap along its own
// sides, as MaskUnder draws it.
StakeLabelBox MaskOf(const StakeLabelBox& box, double gap) {
    StakeLabelBox mask = box;
    const AcGePoint3d middle = MiddleOf(box);
    for (const AcGeVector3d& side : {box.corners[1] - box.corners[0], box.corners[3] - box.corners[0]}) {
        if (side.isZeroLength()) continue;
        const AcGeVector3d unit = side.normal();
        for (AcGePoint3d& corner : mask.corners)
            corner += unit * ((corner - middle).dotProduct(unit) < 0 ? -gap : gap);
    }
    return mask;
}

// How far the point lies from the box (0 inside it).
double DistanceToBox(const StakeLabelBox& box, const AcGePoint3d& p) {
    if (Meet(box, Stroke(p, p), 0)) return 0;
    double nearest = HUGE_VAL;
    for (int i = 0; i < 4; ++i)
        nearest =
            std::min(nearest, AcGeLineSeg2d(ge::to2d(box.corners[i]), ge::to2d(box.corners[(i + 1) % 4]))
                                  .distanceTo(ge::to2d(p)));
    return nearest;
}

// How far off the chord (in steps) a point of a curve's outline may lie
// and be left out.
constexpr double kStraightShare = 50;

// Points along the curve at most `step` apart where it bends (its vertices
// among them), carried by `move`; none for another entity.
std::vector<AcGePoint3d> Outline(const AcDbEntity* entity, const AcGeMatrix3d& move, double step) {
    std::vector<AcGePoint3d> points;
    const auto* curve = AcDbCurve::cast(entity);
    double first = 0, last = 0, length = 0;
    if (curve == nullptr || !(step > 0) || curve->getStartParam(first) != Acad::eOk ||
        curve->getEndParam(last) != Acad::eOk || curve->getDistAtParam(last, length) != Acad::eOk)
        return points;
    std::vector<double> params = {first, last};
    if (AcDbPolyline::cast(entity) != nullptr)
        for (double vertex = std::ceil(first); vertex < last; vertex += 1)
            params.push_back(vertex);
    // A bound on the points of one line (a road's edge of several
    // kilometres at a step of a text's quarter height).
    constexpr double kMostSteps = 20000;
    const double steps = std::min(std::ceil(length / step), kMostSteps);
    for (double i = 1; i < steps; i += 1) {
        double param = 0;
        if (curve->getParamAtDist(length * i / steps, param) == Acad::eOk) params.push_back(param);
    }
    std::sort(params.begin(), params.end());
    for (double param : params) {
        AcGePoint3d p;
        if (curve->getPointAtParam(param, p) != Acad::eOk) continue;
        p.transformBy(move);
        // A point on the chord of the ones either side says nothing: the
        // straight runs keep their ends alone.
        if (points.size() >= 2) {
            const AcGePoint3d& a = points[points.size() - 2];
            if (AcGeLineSeg2d(ge::to2d(a), AcGePoint2d(p.x, p.y)).distanceTo(ge::to2d(points.back())) <
                step / kStraightShare)
                points.pop_back();
        }
        points.emplace_back(p.x, p.y, 0);
    }
    return points;
}

// A line drawn on the sheet near its labels: a stroke of the road's lines
// (owner -1 less the index of its layer in kRoadLayers) or of a label's
// mark (owner its copy's index).
struct SheetStroke {
    int owner;
    StakeLabelBox box;
};

void AddStrokes(const std::vector<AcGePoint3d>& points, int owner, std::vector<SheetStroke>& strokes) {
    for (size_t i = 1; i < points.size(); ++i)
        strokes.push_back({owner, Stroke(points[i - 1], points[i])});
    if (points.size() == 1) strokes.push_back({owner, Stroke(points[0], points[0])});
}

// The road's lines the viewport shows, on the paper.
void RoadStrokes(const SheetWindow& sheet, const AcGePoint2d& low, const AcGePoint2d& high, double step,
                 std::vector<SheetStroke>& strokes) {
    ForEachModelEntity([&](const AcDbEntity* entity) {
        AcDbExtents box;
        const int layer = RoadLayerOf(entity);
        if (layer < 0 || entity->getGeomExtents(box) != Acad::eOk) return;
        const auto [from, to] = PaperBox(PaperCorners(sheet, box.minPoint(), box.maxPoint()));
        if (to.x < low.x || to.y < low.y || from.x > high.x || from.y > high.y) return;
        AddStrokes(Outline(entity, sheet.toPaper, step), -1 - layer, strokes);
    });
}

// A copy of a label on the sheet, with the model's label it copies.
struct SheetCopy {
    AcDbEntity* entity;
    const ModelLabel* label;
};

bool SameStake(const ModelLabel& a, const ModelLabel& b) {
    return !a.along.isZeroLength() && !b.code.IsEmpty() && a.code.CompareNoCase(b.code) == 0 &&
           std::fabs(a.stake - b.stake) < road::kSameStake;
}

// Whether it is a text of a label of a road's stake, found on its road.
bool IsStaked(const ModelLabel& label) {
    return !label.along.isZeroLength() && !label.code.IsEmpty();
}

// Whether it is a mark of a label of a road's stake (its tick), which
// names its stake as the label's texts do.
bool IsStakeMark(const ModelLabel& label) {
    return !label.text && !label.code.IsEmpty();
}

// How a placement of a label's copies at the border ranks, best first. Near
// its place (a stake label's texts no farther along the road from its stake
// than their height, beside its tick as in the model; a name no farther from
// its mark than its height and over no line) and clear of the lines the
// model's label keeps clear of (the road's centre line and edges, the
// labels' marks); near over such a line; away from its place and clear of
// them; away and over a line; over the masks of the other labels; a stake
// label nearer another stake's tick than its own, which would read as that
// stake's; its marks cut by the border.
enum PlacementRank {
    kPlacedWell,
    kNearOverLines,
    kPlacedFar,
    kFarOverLines,
    kOverNeighbours,
    kNearerAnotherTick,
    kMarksCut,
    kNotPlaced
};

// How far the box lies from the line through the points carried by `move`
// (0 where they meet).
double DistanceToLine(const StakeLabelBox& box, const std::vector<AcGePoint3d>& points,
                      const AcGeMatrix3d& move) {
    if (points.size() == 1) return DistanceToBox(box, AcGePoint3d(points[0]).transformBy(move));
    double nearest = HUGE_VAL;
    for (size_t i = 1; i < points.size(); ++i) {
        const AcGePoint3d a = AcGePoint3d(points[i - 1]).transformBy(move);
        const AcGePoint3d b = AcGePoint3d(points[i]).transformBy(move);
        if (Meet(box, Stroke(a, b), 0)) return 0;
        nearest = std::min({nearest, DistanceToBox(box, a), DistanceToBox(box, b)});
        const AcGeLineSeg2d segment(ge::to2d(a), ge::to2d(b));
        for (const AcGePoint3d& corner : box.corners)
            nearest = std::min(nearest, segment.distanceTo(ge::to2d(corner)));
    }
    return nearest;
}

// The shifts along `way` (a unit vector) that keep every corner of the
// boxes in the rectangle (low, high) shrunk by the margin: from `from` to
// `to`; false when there are none.
bool ShiftRange(const std::vector<StakeLabelBox>& boxes, const AcGeVector3d& way, const AcGePoint2d& low,
                const AcGePoint2d& high, double margin, double& from, double& to) {
    from = -HUGE_VAL, to = HUGE_VAL;
    for (const StakeLabelBox& box : boxes)
        for (const AcGePoint3d& p : box.corners)
            for (const auto& [at, least, most, toward] :
                 {std::tuple{p.x, low.x + margin, high.x - margin, way.x},
                  std::tuple{p.y, low.y + margin, high.y - margin, way.y}}) {
                if (std::fabs(toward) <= AcGeContext::gTol.equalVector()) {
                    if (at < least || at > most) return false;
                    continue;
                }
                const double a = (least - at) / toward, b = (most - at) / toward;
                from = std::max(from, std::min(a, b));
                to = std::min(to, std::max(a, b));
            }
    return from <= to;
}

// The turns about `pivot` (either way within a half turn) that bring the
// point onto a side of the rectangle (low, high), each a hair past it both
// ways, appended.
void BorderTurns(const AcGePoint3d& pivot, const AcGePoint3d& p, const AcGePoint2d& low,
                 const AcGePoint2d& high, std::vector<double>& turns) {
    // The point turned by b stands at pivot + (dx cos b - dy sin b, dx sin b + dy cos b).
    const double dx = p.x - pivot.x, dy = p.y - pivot.y, r = std::hypot(dx, dy);
    if (!(r > road::kSamePoint)) return;
    const double start = std::atan2(dy, dx);
    constexpr double kHair = ge::kPi / 18000; // a hundredth of a degree
    for (const auto& [side, sine] : {std::pair{low.x, false}, std::pair{high.x, false},
                                     std::pair{low.y, true}, std::pair{high.y, true}}) {
        // r cos(start + b) = side - pivot.x, or r sin(start + b) = side - pivot.y.
        const double c = (side - (sine ? pivot.y : pivot.x)) / r;
        if (std::fabs(c) > 1) continue;
        const double base = sine ? std::asin(c) : std::acos(c);
        for (double at : {base, (sine ? ge::kPi : 0.0) - base})
            for (double hair : {-kHair, kHair}) {
                const double b = std::remainder(at - start + hair, ge::kTwoPi);
                if (std::fabs(b) < ge::kPi / 2) turns.push_back(b);
            }
    }
}

// One label whose text the border cuts, to be placed whole on the sheet:
// its texts and marks (a stake label's at its stake; a name or another
// text alone) and what stands around it.
struct CutLabel {
    std::vector<size_t> texts, marks;
    bool staked = false;                   // a stake label, placed about its stake
    AcGePoint3d place;                     // its stake's point, a name's mark's centre, else its middle
    AcGeVector3d along;                    // the road's direction at the stake (a stake label)
    double markRadius = 0;                 // a name's mark
    double height = 0;                     // its tallest text
    double fromMarks = 0;                  // how far the model's texts stand from its marks
    double markInset = 0;                  // half the widest stroke of its marks
    std::set<int> crossed;                 // the owners of the lines the model's texts meet
    std::vector<const SheetStroke*> lines; // the lines around it, its own marks aside
    std::vector<size_t> others;            // the other texts around it
    std::vector<size_t> waiting;           // the cut texts around it still to be placed
    std::set<size_t> otherTicks;           // the marks of other stakes around it
};

// Where the sheet's texts that its border cuts stand whole inside it, a
// mask's gap in. A stake label (the texts and marks at its stake: a tick and
// its number) keeps its shape: it moves along the road, its number beside
// its tick on the sheet's side of the stake, and where the road runs out of
// the sheet slanted the whole label turns about its stake as well, its
// tick on the sheet. A name moves beside the part of its mark the sheet
// shows. Of the places a label can take it takes the one of the best rank
// (PlacementRank) that moves its texts the least; where none keeps its
// texts inside they move straight in, the least way.
class CutTextPlacer {
public:
    CutTextPlacer(std::vector<SheetCopy>& copies, const SheetWindow& sheet, const AcGePoint2d& low,
                  const AcGePoint2d& high, double gap)
        : m_copies(copies), m_sheet(sheet), m_low(low), m_high(high), m_gap(gap), m_boxes(copies.size()),
          m_outlines(copies.size()), m_ticksOf(copies.size()), m_text(copies.size(), false),
          m_cut(copies.size(), false), m_done(copies.size(), false) {}

    void PlaceAll() {
        double tallest = 0;
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (const AcDbText* t = AcDbText::cast(m_copies[i].entity)) {
                m_text[i] = true;
                m_boxes[i] = BoxOf(t);
                m_cut[i] = !WithinRect(m_boxes[i], m_low, m_high, -road::kSamePoint);
                tallest = std::max(tallest, t->height());
            }
        if (std::find(m_cut.begin(), m_cut.end(), true) == m_cut.end() || !(tallest > 0)) return;
        // The lines a moved text keeps clear of, at a quarter of a text's
        // height.
        const double step = tallest / 4;
        m_step = step;
        RoadStrokes(m_sheet, m_low, m_high, step, m_strokes);
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (!m_text[i]) {
                m_outlines[i] = Outline(m_copies[i].entity, AcGeMatrix3d::kIdentity, step);
                AddStrokes(m_outlines[i], static_cast<int>(i), m_strokes);
            }
        for (size_t i = 0; i < m_copies.size(); ++i)
            for (size_t j = 0; j < m_copies.size(); ++j)
                if (m_text[i] && !m_text[j] && IsStaked(*m_copies[i].label) &&
                    SameStake(*m_copies[i].label, *m_copies[j].label))
                    m_ticksOf[i].push_back(j);
        // The labels nearest the border, which have the least room, take
        // their places first (a join's stake stands on it).
        std::vector<std::pair<double, size_t>> order;
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (m_cut[i]) {
                const AcGePoint3d p = PlaceOf(i);
                order.emplace_back(std::min({p.x - m_low.x, m_high.x - p.x, p.y - m_low.y, m_high.y - p.y}), i);
            }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [room, i] : order)
            if (!m_done[i]) Place(i);
    }

private:
    // Where the text's label stands on the paper: its stake's point, a
    // name's mark's centre, else the text's middle.
    AcGePoint3d PlaceOf(size_t text) const {
        const ModelLabel& model = *m_copies[text].label;
        return IsStaked(model) || model.markRadius > 0
                   ? AcGePoint3d(model.place.x, model.place.y, 0).transformBy(m_sheet.toPaper)
                   : MiddleOf(m_boxes[text]);
    }

    // The label of the cut text: its pieces and what stands around it, as
    // far as the texts reach `farther` out of their place.
    CutLabel Gather(size_t first, double farther) const {
        const ModelLabel& model = *m_copies[first].label;
        CutLabel label;
        label.staked = IsStaked(model);
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (i == first || (label.staked && !m_done[i] && SameStake(model, *m_copies[i].label)))
                (m_text[i] ? label.texts : label.marks).push_back(i);
        for (size_t i : label.texts)
            label.height = std::max(label.height, AcDbText::cast(m_copies[i].entity)->height());
        label.place = PlaceOf(first);
        label.markRadius = model.markRadius * m_sheet.paperWidth / m_sheet.width;
        if (label.staked) {
            label.along = AcGeVector3d(model.along).transformBy(m_sheet.toPaper);
            label.along.z = 0;
            label.along.normalize();
        }
        // Around it: as far as its texts reach from its place, and four
        // heights more.
        double reach = 0;
        for (size_t i : label.texts)
            for (const AcGePoint3d& corner : m_boxes[i].corners)
                reach = std::max(reach, ge::planDistance(corner, label.place));
        reach += label.markRadius + 4 * label.height + m_gap + farther;
        for (const SheetStroke& stroke : m_strokes) {
            const bool own =
                stroke.owner >= 0 && std::find(label.marks.begin(), label.marks.end(),
                                               static_cast<size_t>(stroke.owner)) != label.marks.end();
            if (own || DistanceToBox(stroke.box, label.place) > reach) continue;
            label.lines.push_back(&stroke);
            if (stroke.owner >= 0 && IsStakeMark(*m_copies[static_cast<size_t>(stroke.owner)].label))
                label.otherTicks.insert(static_cast<size_t>(stroke.owner));
            for (size_t i : label.texts)
                if (Meet(m_boxes[i], stroke.box, m_gap)) label.crossed.insert(stroke.owner);
        }
        // (A text the border cuts that is still to be placed takes its
        // place around this one.)
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (m_text[i] && std::find(label.texts.begin(), label.texts.end(), i) == label.texts.end() &&
                DistanceToBox(m_boxes[i], label.place) <= reach)
                (m_cut[i] && !m_done[i] ? label.waiting : label.others).push_back(i);
        for (size_t m : label.marks)
            label.markInset = std::max(label.markInset, StrokeWidth(m_copies[m].entity) / 2);
        // The farthest any text stands from the nearest of its marks.
        if (!label.marks.empty())
            for (size_t i : label.texts)
                label.fromMarks =
                    std::max(label.fromMarks, DistanceToMarks(m_boxes[i], label, AcGeMatrix3d::kIdentity));
        return label;
    }

    // How far the box stands from the label's marks turned by `turn`.
    double DistanceToMarks(const StakeLabelBox& box, const CutLabel& label, const AcGeMatrix3d& turn) const {
        double nearest = HUGE_VAL;
        for (size_t m : label.marks)
            for (const AcGePoint3d& p : m_outlines[m])
                nearest = std::min(nearest, DistanceToBox(box, AcGePoint3d(p).transformBy(turn)));
        return nearest;
    }

    // How far the box stands from the label's marks turned by `turn` as
    // lines; for a box out along its tick past its end (`alongTick`), from
    // its tick carried on out to it as well (a tick read as pointing at its
    // number).
    double FromOwnTick(const StakeLabelBox& box, const CutLabel& label, const AcGeMatrix3d& turn,
                       bool alongTick) const {
        double own = HUGE_VAL, reach = 0;
        for (const AcGePoint3d& corner : box.corners)
            reach = std::max(reach, ge::planDistance(corner, label.place));
        for (size_t m : label.marks) {
            own = std::min(own, DistanceToLine(box, m_outlines[m], turn));
            if (!alongTick || m_outlines[m].empty()) continue;
            // Its end farthest from the stake, carried on away from it as
            // far as the box reaches.
            AcGePoint3d end = label.place;
            for (const AcGePoint3d& p : m_outlines[m]) {
                const AcGePoint3d turned = AcGePoint3d(p).transformBy(turn);
                if (ge::planDistance(turned, label.place) > ge::planDistance(end, label.place)) end = turned;
            }
            const AcGeVector3d away = end - label.place;
            if (away.isZeroLength()) continue;
            own = std::min(own, DistanceToLine(box, {end, end + away.normal() * reach}, AcGeMatrix3d::kIdentity));
        }
        return own;
    }

    // Whether the box stands nearer the tick of another stake than the
    // label's own marks turned by `turn` (FromOwnTick); out along its tick,
    // whether another stake's tick stands as near it as a number stands
    // beside its own tick.
    bool NearerAnotherTick(const StakeLabelBox& box, const CutLabel& label, const AcGeMatrix3d& turn,
                           bool alongTick) const {
        if (label.otherTicks.empty() || label.marks.empty()) return false;
        double own = FromOwnTick(box, label, turn, alongTick);
        if (alongTick) own = std::max(own, label.fromMarks + label.height / 2);
        return std::any_of(label.otherTicks.begin(), label.otherTicks.end(), [&](size_t o) {
            return DistanceToLine(box, m_outlines[o], AcGeMatrix3d::kIdentity) <= own;
        });
    }

    // The rank of the label's texts moved by `move`, its marks turned by
    // `turn`, and how far its texts move (`cost`); kNotPlaced where a text
    // leaves the sheet or a name its mark's reach. A stake label's texts
    // moved out along their tick past its end (`alongTick`) are read by the
    // tick carried on out to them.
    PlacementRank Rank(const CutLabel& label, const AcGeMatrix3d& move, const AcGeMatrix3d& turn, double& cost,
                       bool alongTick) const {
        const double h = label.height;
        std::vector<StakeLabelBox> placed;
        cost = 0;
        for (size_t i : label.texts) {
            placed.push_back(Moved(m_boxes[i], move));
            if (!WithinRect(placed.back(), m_low, m_high, m_gap)) return kNotPlaced;
            cost = std::max(cost, ge::planDistance(MiddleOf(placed.back()), MiddleOf(m_boxes[i])));
        }
        bool whole = true;
        for (size_t m : label.marks)
            for (const AcGePoint3d& p : m_outlines[m])
                whole = whole && InRect(AcGePoint3d(p).transformBy(turn), m_low, m_high, -road::kSamePoint);
        // Its marks turned clear of the other texts, and no nearer to another
        // stake's number than that stake's own tick.
        bool overNeighbours = false, misread = false;
        for (size_t o : label.others)
            for (size_t m : label.marks) {
                const double apart = DistanceToLine(m_boxes[o], m_outlines[m], turn);
                overNeighbours = overNeighbours || apart < m_gap;
                const auto& ticks = m_ticksOf[o];
                misread = misread || (!ticks.empty() && std::all_of(ticks.begin(), ticks.end(), [&](size_t t) {
                                          return apart <= DistanceToLine(m_boxes[o], m_outlines[t],
                                                                         AcGeMatrix3d::kIdentity);
                                      }));
            }
        // The road's direction at its stake as the label turned.
        const AcGeVector3d along = AcGeVector3d(label.along).transformBy(turn);
        bool near = true, overLines = false;
        for (const StakeLabelBox& box : placed) {
            // Its mask meets another text's.
            overNeighbours = overNeighbours || std::any_of(label.others.begin(), label.others.end(), [&](size_t o) {
                                 return Meet(MaskOf(box, m_gap), MaskOf(m_boxes[o], m_gap), 0);
                             });
            for (const SheetStroke* line : label.lines)
                if (Meet(box, line->box, m_gap)) {
                    // A name is near its mark over no line at all.
                    if (label.markRadius > 0) near = false;
                    if (label.crossed.count(line->owner) == 0) overLines = true;
                }
            if (label.staked) {
                // Along the road from its stake, beside its tick, clear of
                // the ticks' strokes as the model's texts are.
                near = near && std::fabs((MiddleOf(box) - label.place).dotProduct(along)) <= h + road::kSamePoint;
                if (!label.marks.empty()) {
                    const double fromMarks = DistanceToMarks(box, label, turn);
                    if (label.fromMarks >= m_gap && fromMarks < m_gap + 2 * label.markInset) overLines = true;
                    // Out along its tick, beside the tick carried on.
                    near = near && (alongTick ? FromOwnTick(box, label, turn, true) : fromMarks) <=
                                       label.fromMarks + h / 2;
                    misread = misread || NearerAnotherTick(box, label, turn, alongTick);
                }
            } else if (label.markRadius > 0) {
                const double fromMark = DistanceToBox(box, label.place) - label.markRadius;
                if (fromMark > kNameReach * h) return kNotPlaced; // no longer its mark's name
                near = near && fromMark <= h + road::kSamePoint;
            }
        }
        if (!whole) return kMarksCut;
        if (misread) return kNearerAnotherTick;
        if (overNeighbours) return kOverNeighbours;
        if (near) return overLines ? kNearOverLines : kPlacedWell;
        return overLines ? kFarOverLines : kPlacedFar;
    }

    void Place(size_t first) {
        CutLabel label = Gather(first, 0);
        const double h = label.height;
        PlacementRank bestRank = kNotPlaced;
        double bestCost = HUGE_VAL;
        AcGeMatrix3d bestMove, bestTurn;
        bool onSheet = false;   // a place considered keeps its texts on the sheet
        bool alongTick = false; // the places out along its tick past its end
        bool bestAlongTick = false;
        const auto consider = [&](const AcGeMatrix3d& move, const AcGeMatrix3d& turn) {
            double cost = 0;
            const PlacementRank rank = Rank(label, move, turn, cost, alongTick);
            onSheet = onSheet || rank != kNotPlaced;
            if (rank < bestRank || (rank == bestRank && cost < bestCost - road::kSamePoint)) {
                bestRank = rank;
                bestCost = cost;
                bestMove = move;
                bestTurn = turn;
                bestAlongTick = alongTick;
            }
        };
        // The texts moved from `base` along `way` up to `most` (both ways
        // or forward): a step apart, and the least and the most that keep
        // them inside.
        const auto shifts = [&](const AcGeMatrix3d& base, const AcGeVector3d& way, double most, bool both,
                                const AcGeMatrix3d& turn) {
            std::vector<StakeLabelBox> moved;
            for (size_t i : label.texts)
                moved.push_back(Moved(m_boxes[i], base));
            double from = 0, to = 0;
            if (!ShiftRange(moved, way, m_low, m_high, m_gap, from, to)) return;
            from = std::max(from, both ? -most : 0.0);
            to = std::min(to, most);
            if (from > to) return;
            const double step = h / 8;
            consider(AcGeMatrix3d::translation(way * from) * base, turn);
            consider(AcGeMatrix3d::translation(way * to) * base, turn);
            for (double k = std::ceil(from / step); k * step < to; k += 1)
                consider(AcGeMatrix3d::translation(way * (k * step)) * base, turn);
        };
        if (label.staked) {
            // Turned about the stake by up to 45° either way (by the
            // degree, and where a point of its marks meets the border), at
            // each turn its texts moved along the road up to twice their
            // height.
            constexpr int kMostDegrees = 45;
            constexpr double kDegree = ge::kPi / 180;
            std::vector<double> turns;
            for (int degrees = -kMostDegrees; degrees <= kMostDegrees; ++degrees)
                turns.push_back(degrees * kDegree);
            for (size_t m : label.marks)
                for (const AcGePoint3d& p : m_outlines[m])
                    BorderTurns(label.place, p, m_low, m_high, turns);
            // At each turn the texts stand `out` farther from the stake,
            // square to the road, than the model has them.
            const auto turned = [&](const AcGeVector3d& out) {
                for (double angle : turns) {
                    if (std::fabs(angle) > kMostDegrees * kDegree) continue;
                    const AcGeMatrix3d turn =
                        AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, label.place);
                    const AcGeMatrix3d base =
                        AcGeMatrix3d::translation(AcGeVector3d(out).rotateBy(angle, AcGeVector3d::kZAxis)) *
                        turn;
                    shifts(base, AcGeVector3d(label.along).rotateBy(angle, AcGeVector3d::kZAxis), 2 * h, true,
                           turn);
                }
            };
            turned(AcGeVector3d::kIdentity);
            // Where no place beside its tick is clear of the lines and the
            // other labels, its texts may stand up to half their height
            // farther out along their tick, still beside it; where every
            // place is over another label's mask or nearer another stake's
            // tick (none even away from the tick is clear) and no cut text
            // around it is still to take its place around this one, they
            // stand in the next place out along their tick that is clear,
            // beside the tick carried on, a step at a time while they stay
            // on the sheet.
            if (bestRank > kNearOverLines) {
                const AcGeVector3d across(-label.along.y, label.along.x, 0);
                AcGeVector3d toTexts;
                for (size_t i : label.texts)
                    toTexts += MiddleOf(m_boxes[i]) - label.place;
                const AcGeVector3d out = across * (toTexts.dotProduct(across) < 0 ? -1.0 : 1.0);
                constexpr int kOutSteps = 4;
                for (int step = 1; step <= kOutSteps; ++step)
                    turned(out * (h / 2 * step / kOutSteps));
                alongTick = true;
                if (bestRank >= kOverNeighbours && label.waiting.empty())
                    for (int step = kOutSteps + 1; bestRank > kNearOverLines; ++step) {
                        onSheet = false;
                        // What stands around it as far out as that.
                        label = Gather(first, h / 2 * step / kOutSteps);
                        turned(out * (h / 2 * step / kOutSteps));
                        if (!onSheet) break;
                    }
            }
        } else {
            // Moved every way, up to four heights (and across its mark).
            constexpr int kWays = 24;
            consider(AcGeMatrix3d::kIdentity, AcGeMatrix3d::kIdentity);
            for (int way = 0; way < kWays; ++way)
                shifts(AcGeMatrix3d::kIdentity, ge::directionAt(way * ge::kTwoPi / kWays),
                       4 * h + 2 * label.markRadius, false, AcGeMatrix3d::kIdentity);
        }
        // How far out along its tick the texts went, past their place
        // beside it turned with it.
        double outAlong = 0;
        if (bestRank != kNotPlaced && bestAlongTick)
            for (size_t i : label.texts)
                outAlong = std::max(outAlong, (AcGePoint3d(MiddleOf(m_boxes[i])).transformBy(bestMove) -
                                               AcGePoint3d(MiddleOf(m_boxes[i])).transformBy(bestTurn))
                                                  .dotProduct(TickWay(label, bestTurn)));
        for (size_t i : label.texts) {
            auto* t = AcDbText::cast(m_copies[i].entity);
            if (bestRank == kNotPlaced) {
                MoveInside(t, m_low, m_high, m_gap);
            } else {
                // A turned text still reads from the bottom or the right
                // (its box stays where it is).
                t->transformBy(bestMove);
                ReadFromBelow(t);
            }
            m_boxes[i] = BoxOf(t);
            m_done[i] = true;
        }
        for (size_t m : label.marks) {
            if (bestRank != kNotPlaced) {
                // Its tick stands where it turned for the labels placed after.
                m_copies[m].entity->transformBy(bestTurn);
                for (AcGePoint3d& p : m_outlines[m])
                    p.transformBy(bestTurn);
                for (SheetStroke& stroke : m_strokes)
                    if (stroke.owner == static_cast<int>(m))
                        for (AcGePoint3d& corner : stroke.box.corners)
                            corner.transformBy(bestTurn);
            }
            m_done[m] = true;
        }
        if (outAlong > road::kSamePoint) CarryTicksOn(label, outAlong);
    }

    // The way the label's tick points out from its stake turned by `turn`
    // (from the stake to its farthest point); zero without a tick.
    AcGeVector3d TickWay(const CutLabel& label, const AcGeMatrix3d& turn) const {
        AcGeVector3d way;
        double far = 0;
        for (size_t m : label.marks)
            for (const AcGePoint3d& p : m_outlines[m]) {
                const AcGePoint3d turned = AcGePoint3d(p).transformBy(turn);
                if (ge::planDistance(turned, label.place) > far) {
                    far = ge::planDistance(turned, label.place);
                    way = turned - label.place;
                }
            }
        return way.isZeroLength() ? way : way.normal();
    }

    // A label whose texts stand `out` past where they stood beside its tick,
    // off its end: the tick carried on as far, from its end out to them, so
    // that they stand beside it as the model's do; the carried line breaks
    // where it would pass another label's text (as near it as that text's
    // own tick), going on past it. The pieces are the sheet's marks
    // (Carried), and lines the labels placed after keep clear of.
    void CarryTicksOn(const CutLabel& label, double out) {
        double far = 0;
        for (size_t i : label.texts)
            far = std::max(far, DistanceToMarks(m_boxes[i], label, AcGeMatrix3d::kIdentity));
        if (!(far > label.fromMarks + label.height / 2)) return;
        const AcGeVector3d way = TickWay(label, AcGeMatrix3d::kIdentity);
        if (way.isZeroLength()) return;
        // The other texts, grown by as much as a text stands from its tick
        // and a little more.
        const double grow = std::max(m_gap, label.fromMarks) + label.height / 8;
        std::vector<StakeLabelBox> others;
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (m_text[i] && std::find(label.texts.begin(), label.texts.end(), i) == label.texts.end())
                others.push_back(MaskOf(m_boxes[i], grow));
        for (size_t m : label.marks) {
            const auto* tick = AcDbPolyline::cast(m_copies[m].entity);
            if (tick == nullptr || tick->numVerts() < 2) continue;
            // From the tick's end farthest from the stake out beside the
            // whole of its texts.
            AcGePoint3d end = label.place;
            for (unsigned int v = 0; v < tick->numVerts(); ++v) {
                AcGePoint3d p;
                tick->getPointAt(v, p);
                if (ge::planDistance(p, label.place) > ge::planDistance(end, label.place)) end = p;
            }
            // The tick moves a half stroke in where it stands on the
            // sheet's edge: its carried pieces start where it ends then.
            AcGeVector3d shift;
            if (InsideShift(tick, m_low, m_high, shift)) end += shift;
            double length = out;
            for (size_t i : label.texts)
                for (const AcGePoint3d& corner : m_boxes[i].corners)
                    length = std::max(length, (corner - end).dotProduct(way));
            out = length;
            // The stretches of [0, out] along the way that pass a text.
            std::vector<std::pair<double, double>> hidden;
            for (const StakeLabelBox& box : others) {
                double from = 0, to = out;
                if (ClipToBox(end, way, box, from, to)) hidden.emplace_back(from, to);
            }
            std::sort(hidden.begin(), hidden.end());
            double at = 0;
            const auto piece = [&](double a, double b) {
                if (b - a <= road::kSamePoint) return;
                auto* line = AcDbPolyline::cast(tick->clone());
                if (line == nullptr) return;
                while (line->numVerts() > 2)
                    line->removeVertexAt(line->numVerts() - 1);
                const AcGePoint3d p = end + way * a, q = end + way * b;
                line->setPointAt(0, AcGePoint2d(p.x, p.y));
                line->setPointAt(1, AcGePoint2d(q.x, q.y));
                m_carried.push_back({line, m_copies[m].label});
                AddStrokes(Outline(line, AcGeMatrix3d::kIdentity, m_step), static_cast<int>(m), m_strokes);
            };
            for (const auto& [from, to] : hidden) {
                if (from > at) piece(at, from);
                at = std::max(at, to);
            }
            if (at < out) piece(at, out);
        }
    }

    // The part [from, to] of the ray from `p` along the unit `way` inside
    // the convex box; false where none is.
    static bool ClipToBox(const AcGePoint3d& p, const AcGeVector3d& way, const StakeLabelBox& box, double& from,
                          double& to) {
        const auto& c = box.corners;
        const double area = (c[1] - c[0]).crossProduct(c[2] - c[0]).z;
        if (std::fabs(area) <= road::kSamePoint * road::kSamePoint) return false;
        const double turn = area > 0 ? 1 : -1;
        for (int i = 0; i < 4; ++i) {
            const AcGeVector3d edge = c[(i + 1) % 4] - c[i];
            // Inside where turn * (edge x (p + t way - c[i])) >= 0: a + b t >= 0.
            const double a = turn * edge.crossProduct(p - c[i]).z;
            const double b = turn * edge.crossProduct(way).z;
            if (std::fabs(b) <= road::kSamePoint * road::kSamePoint) {
                if (a < 0) return false;
                continue;
            }
            const double t = -a / b;
            if (b > 0)
                from = std::max(from, t);
            else
                to = std::min(to, t);
        }
        return from < to;
    }

public:
    // The carried tick pieces (CarryTicksOn), the sheet's to draw as marks.
    std::vector<SheetCopy>& Carried() { return m_carried; }

private:
    std::vector<SheetCopy>& m_copies;
    const SheetWindow& m_sheet;
    const AcGePoint2d m_low, m_high;
    const double m_gap;
    std::vector<StakeLabelBox> m_boxes;               // each text's box where it stands now
    std::vector<std::vector<AcGePoint3d>> m_outlines; // each mark's line
    std::vector<std::vector<size_t>> m_ticksOf;       // a stake's text: the marks of its stake
    std::vector<bool> m_text, m_cut, m_done;
    std::vector<SheetStroke> m_strokes;
    double m_step = 0;                // the step of the marks' outlines
    std::vector<SheetCopy> m_carried; // the ticks' carried pieces
};

// The sheet's own copies of the road's labels its frame shows, carried to
// the sheet into the current (paper) space. A text is copied where it
// belongs in the frame (a stake label's stake, another text's box middle),
// where a part of a name's mark shows in it or where its box lies wholly in
// it; it reads in the sheet's directions, and where its box reaches past
// the viewport it stands whole inside it as CutTextPlacer puts it. The
// marks, ticks and lines are cut at the viewport's border. Each text stands on a mask `gap`
// wider than its box, drawn before the marks: the road's edges of the
// viewport break behind the text, the label's own marks do not. `labels`
// are the model's (ModelLabels), the same for every sheet of a cut or a
// refresh.
void CopyLabelsToSheet(const SheetWindow& sheet, const std::vector<ModelLabel>& labels, double gap) {
    acdbRegApp(kSheetLabelApp);
    const AcGePoint2d low(sheet.centre.x - sheet.paperWidth / 2, sheet.centre.y - sheet.paperHeight / 2);
    const AcGePoint2d high(sheet.centre.x + sheet.paperWidth / 2, sheet.centre.y + sheet.paperHeight / 2);
    // The texts the sheet holds; a name goes where a part of its mark shows.
    std::vector<bool> held(labels.size(), false);
    for (size_t i = 0; i < labels.size(); ++i) {
        const ModelLabel& label = labels[i];
        const auto [from, to] = PaperBox(PaperCorners(sheet, label.low, label.high));
        const bool whole = from.x >= low.x && from.y >= low.y && to.x <= high.x && to.y <= high.y;
        held[i] =
            label.text && (whole || (label.markRadius > 0 ? MarkShows(sheet, label.place, label.markRadius)
                                                          : InFrame(sheet, label.place)));
    }
    std::vector<const ModelLabel*> heldStakes;
    for (size_t i = 0; i < labels.size(); ++i)
        if (held[i] && !labels[i].along.isZeroLength()) heldStakes.push_back(&labels[i]);
    std::vector<SheetCopy> copies;
    const double tol = road::kSamePoint;
    for (size_t i = 0; i < labels.size(); ++i) {
        const ModelLabel& label = labels[i];
        // A mark where it reaches into the viewport (one along its border
        // too), or at the stake of a text the sheet holds, whose tick may
        // turn onto the sheet with it.
        if (!label.text) {
            const auto [from, to] = PaperBox(PaperCorners(sheet, label.low, label.high));
            const bool reaches = to.x >= low.x - tol && to.y >= low.y - tol && from.x <= high.x + tol &&
                                 from.y <= high.y + tol;
            if (!reaches && std::none_of(heldStakes.begin(), heldStakes.end(),
                                         [&](const ModelLabel* text) { return SameStake(*text, label); }))
                continue;
        } else if (!held[i]) {
            continue;
        }
        AcDbEntityPointer entity(label.id, AcDb::kForRead);
        AcDbEntity* copy = nullptr;
        if (entity.openStatus() != Acad::eOk ||
            entity->getTransformedCopy(sheet.toPaper, copy) != Acad::eOk || copy == nullptr)
            continue;
        DropXData(copy);
        if (AcDbText* text = AcDbText::cast(copy)) ReadFromBelow(text);
        copies.push_back({copy, &label});
    }
    CutTextPlacer placer(copies, sheet, low, high, gap);
    placer.PlaceAll();
    copies.insert(copies.end(), placer.Carried().begin(), placer.Carried().end());
    std::vector<AcDbEntity*> marks;
    std::vector<AcDbText*> texts;
    for (const SheetCopy& copy : copies)
        if (AcDbText* text = AcDbText::cast(copy.entity))
            texts.push_back(text);
        else
            KeepInside(copy.entity, low, high, marks);
    AcDbObjectIdArray made;
    for (const AcDbText* text : texts)
        made.append(MaskUnder(text, gap, sheet.block));
    for (AcDbEntity* mark : marks)
        made.append(AppendTo(sheet.block, mark));
    for (AcDbText* text : texts)
        made.append(AppendTo(sheet.block, text));
    // Each copy names its sheet's viewport, so that the sheet's labels can
    // be drawn again.
    Tarvel::CAppXdata tag(kSheetLabelApp);
    tag.setHandle(2000, sheet.viewport);
    for (const AcDbObjectId& id : made) {
        AcDbEntityPointer copy(id, AcDb::kForWrite);
        if (copy.openStatus() == Acad::eOk) tag.setXdata(copy.object());
    }
}

// The paper-space blocks of the drawing's layouts.
std::vector<AcDbObjectId> PaperBlocks() {
    std::vector<AcDbObjectId> blocks;
    AcDbBlockTable* table = nullptr;
    if (acdbCurDwg()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return blocks;
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbBlockTableRecord* record = nullptr;
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        record->getName(name);
        if (record->isLayout() && CString(name).CompareNoCase(ACDB_MODEL_SPACE) != 0)
            blocks.push_back(record->objectId());
        record->close();
    }
    delete it;
    table->close();
    return blocks;
}

// The sheets of the paper block (the viewports on "PP-COM" that name their
// frame) and the label copies it holds, each with the handle of the
// viewport it names.
void SheetsOf(AcDbObjectId block, std::vector<AcDbObjectId>& sheets,
              std::vector<std::pair<AcDbObjectId, AcDbHandle>>& copies) {
    AcDbObjectPointer<AcDbBlockTableRecord> paper(block, AcDb::kForRead);
    if (paper.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    paper->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        AcDbHandle handle;
        Tarvel::CAppXdata copy(kSheetLabelApp);
        copy.getXdata(entity);
        if (copy.getHandle(2000, handle, false)) {
            copies.emplace_back(entity->objectId(), handle);
        } else if (AcDbViewport::cast(entity) != nullptr &&
                   CString(static_cast<const wchar_t*>(entity->layer())).CompareNoCase(kViewportLayer) == 0) {
            Tarvel::CAppXdata frame(L"VIEWPORTHANDLE");
            frame.getXdata(entity);
            if (frame.getHandle(2000, handle, false)) sheets.push_back(entity->objectId());
        }
        entity->close();
    }
    delete it;
}

void EraseAll(const std::vector<AcDbObjectId>& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbEntityPointer entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->erase();
    }
}

// Where a sheet's north arrow stands: over the top right corner of its
// viewport (centre, width and height on the paper, the model's scale on it),
// in from its side and up from its top by the arrow's inset.
AcGePoint3d NorthArrowPlace(const AcGePoint3d& centre, double width, double height, double scale) {
    const double inset = kNorthArrowInset * scale;
    return AcGePoint3d(centre.x + width / 2 - inset, centre.y + height / 2 + inset, 0);
}

// The paper block's entities in the order they are drawn: by its draw-order
// table where it has one, else in the order they were added.
AcDbObjectIdArray DrawOrderOf(AcDbObjectId block) {
    AcDbObjectPointer<AcDbBlockTableRecord> paper(block, AcDb::kForRead);
    if (paper.openStatus() != Acad::eOk) return AcDbObjectIdArray();
    AcDbSortentsTable* table = nullptr;
    if (acdbGetSortentsTable(paper.object(), table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectIdArray drawn;
        const Acad::ErrorStatus es = table->getFullDrawOrder(drawn);
        table->close();
        if (es == Acad::eOk) return drawn;
    }
    return paper->entityIds();
}

// What the sheet draws over its labels: the entities of its block drawn
// after its first copy (after its viewport when it has none) that reach
// into its viewport's rectangle, its masks' gap around it (its frame line,
// whatever was drawn on the sheet since), and its north arrow (a block
// reference at the arrow's place over the viewport's top right corner),
// copies and viewports aside; in the order they are drawn.
AcDbObjectIdArray DrawnOverLabels(const SheetWindow& sheet, AcDbObjectId viewportId,
                                  const std::vector<std::pair<AcDbObjectId, AcDbHandle>>& copies) {
    AcDbObjectIdArray over;
    const AcDbObjectIdArray order = DrawOrderOf(sheet.block);
    const auto isCopy = [&](const AcDbObjectId& id) {
        return std::any_of(copies.begin(), copies.end(), [&](const auto& copy) { return copy.first == id; });
    };
    int start = order.findFrom(viewportId);
    if (start < 0) return over;
    for (int at = start + 1; at < order.length(); ++at) {
        const auto copy = std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.first == order[at]; });
        if (copy != copies.end() && copy->second == sheet.viewport) {
            start = at;
            break;
        }
    }
    const double reach = kLabelMaskGap + road::kSamePoint;
    const AcGePoint2d low(sheet.centre.x - sheet.paperWidth / 2 - reach,
                          sheet.centre.y - sheet.paperHeight / 2 - reach);
    const AcGePoint2d high(sheet.centre.x + sheet.paperWidth / 2 + reach,
                           sheet.centre.y + sheet.paperHeight / 2 + reach);
    const AcGePoint3d arrow =
        NorthArrowPlace(sheet.centre, sheet.paperWidth, sheet.paperHeight, sheet.paperWidth / sheet.width);
    for (int i = start + 1; i < order.length(); ++i) {
        if (isCopy(order[i])) continue;
        AcDbEntityPointer entity(order[i], AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk || AcDbViewport::cast(entity.object()) != nullptr) continue;
        if (const auto* ref = AcDbBlockReference::cast(entity.object());
            ref != nullptr && ge::planDistance(ref->position(), arrow) < road::kSamePoint) {
            over.append(order[i]);
            continue;
        }
        AcDbExtents box;
        if (entity->getGeomExtents(box) == Acad::eOk && box.maxPoint().x >= low.x &&
            box.maxPoint().y >= low.y && box.minPoint().x <= high.x && box.minPoint().y <= high.y)
            over.append(order[i]);
    }
    return over;
}

// The entities brought over the labels' new copies, in their order, by the
// block's draw-order table: each stays the entity it is (its handle, the
// entity name a LISP program holds, the viewport's clip by its frame line),
// whoever drew it.
void DrawOnTop(AcDbObjectId block, const AcDbObjectIdArray& over) {
    if (over.isEmpty()) return;
    // For write: the block's first table is made in its extension dictionary.
    AcDbObjectPointer<AcDbBlockTableRecord> paper(block, AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    if (paper.openStatus() != Acad::eOk ||
        acdbGetSortentsTable(paper.object(), table, AcDb::kForWrite, true) != Acad::eOk) {
        DebugPrintf(L"\nplanworks: no draw-order table for a sheet");
        return;
    }
    if (table->moveToTop(over) != Acad::eOk) DebugPrintf(L"\nplanworks: a sheet's draw order was not set");
    table->close();
}

// The viewport's sheet labelled afresh: the copies of the labels it holds
// go, and those of the model's `labels` its frame shows now come, drawn as
// a freshly cut sheet draws them: after the viewport, under its frame line,
// north arrow and what else the sheet drew over the copies that went.
void LabelSheet(AcDbObjectId viewportId, const std::vector<ModelLabel>& labels) {
    SheetWindow sheet;
    {
        AcDbObjectPointer<AcDbViewport> view(viewportId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk || !WindowOf(*view.object(), sheet)) return;
    }
    std::vector<AcDbObjectId> sheets, old;
    std::vector<std::pair<AcDbObjectId, AcDbHandle>> copies;
    SheetsOf(sheet.block, sheets, copies);
    for (const auto& [id, viewport] : copies)
        if (viewport == sheet.viewport) old.push_back(id);
    const AcDbObjectIdArray over = DrawnOverLabels(sheet, viewportId, copies);
    EraseAll(old);
    CopyLabelsToSheet(sheet, labels, kLabelMaskGap);
    DrawOnTop(sheet.block, over);
}

// Whether the sheets of a drawing are being labelled again: what that
// changes is no change of the road's labels.
bool g_relabelling = false;

// The road's labels watched for the sheets: a label of the model (an entity
// of a label layer in model space) appended, changed or erased marks its
// drawing, whose sheets are labelled again when the command or the LISP
// evaluation that did it ends. A label changed onto another layer is a
// change of the labels too: its copies must leave the sheets.
class LabelChanges : public AcDbDatabaseReactor {
public:
    void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override { Note(db, object); }
    void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* object) override {
        if (!g_relabelling && IsModelLabel(db, object)) m_opened[db].insert(object->objectId());
    }
    void objectModified(const AcDbDatabase* db, const AcDbObject* object) override {
        const auto opened = m_opened.find(db);
        if (!g_relabelling && opened != m_opened.end() && opened->second.erase(object->objectId()) != 0)
            m_changed.insert(db);
        Note(db, object);
    }
    void objectErased(const AcDbDatabase* db, const AcDbObject* object, bool) override { Note(db, object); }
    void goodbye(const AcDbDatabase* db) override {
        m_watched.erase(db);
        m_changed.erase(db);
        m_opened.erase(db);
    }

    void Watch(AcDbDatabase* db) {
        if (db == nullptr || m_watched.count(db) != 0) return;
        AcDbBlockTable* table = nullptr;
        if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
        AcDbObjectId model;
        const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, model);
        table->close();
        if (es != Acad::eOk) return;
        m_watched[db] = model;
        db->addReactor(this);
    }
    void StopAll() {
        for (const auto& [db, model] : m_watched)
            db->removeReactor(this);
        m_watched.clear();
        m_changed.clear();
        m_opened.clear();
    }
    // Whether the drawing's labels changed since it was last asked.
    bool Changed(const AcDbDatabase* db) {
        m_opened.erase(db);
        return m_changed.erase(db) != 0;
    }

private:
    bool IsModelLabel(const AcDbDatabase* db, const AcDbObject* object) const {
        const AcDbEntity* entity = AcDbEntity::cast(object);
        const auto watched = m_watched.find(db);
        return entity != nullptr && watched != m_watched.end() && entity->ownerId() == watched->second &&
               OnLabelLayer(entity);
    }
    void Note(const AcDbDatabase* db, const AcDbObject* object) {
        if (!g_relabelling && IsModelLabel(db, object)) m_changed.insert(db);
    }

    std::map<const AcDbDatabase*, AcDbObjectId> m_watched; // each drawing's model space
    std::set<const AcDbDatabase*> m_changed;
    // The model's labels opened for write, as they were labels then: a
    // change that takes one off the label layers still changes the labels.
    std::map<const AcDbDatabase*, std::set<AcDbObjectId>> m_opened;
};

class SheetLabelWatch : public AcEditorReactor {
public:
    explicit SheetLabelWatch(LabelChanges& changes) : m_changes(changes) {}
    void commandWillStart(const wchar_t*) override { Watch(); }
    void lispWillStart(const wchar_t*) override { Watch(); }
    void commandEnded(const wchar_t*) override { Settle(); }
    void commandCancelled(const wchar_t*) override { Settle(); }
    void commandFailed(const wchar_t*) override { Settle(); }
    void lispEnded() override { Settle(); }
    void lispCancelled() override { Settle(); }

private:
    void Watch() { m_changes.Watch(acdbHostApplicationServices()->workingDatabase()); }
    void Settle() {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (db == nullptr || g_relabelling || !m_changes.Changed(db)) return;
        RefreshSheetLabels();
    }
    LabelChanges& m_changes;
};

LabelChanges g_labelChanges;
SheetLabelWatch g_sheetLabelWatch(g_labelChanges);
bool g_watching = false;

// The viewports the host puts on a layout made current for the first time,
// but for the layout's own (its first): a new sheet shows its frames only.
void RemoveModelViewports(AcDbObjectId paperBlock) {
    AcDbObjectIdArray doomed;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(paperBlock, AcDb::kForRead);
        if (block.openStatus() != Acad::eOk) return;
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        bool first = true;
        for (; it != nullptr && !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) != Acad::eOk) continue;
            AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
            if (viewport.openStatus() != Acad::eOk) continue;
            if (!first) doomed.append(id);
            first = false;
        }
        delete it;
    }
    for (const AcDbObjectId& id : doomed) {
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (viewport.openStatus() == Acad::eOk) viewport->erase();
    }
}

// The stake code of the drawing's staked centre line when it has one road
// only; empty when it has none or several.
CString OnlyStakedRoad() {
    const auto roads = StakedRoads();
    return roads.size() == 1 ? roads.front().first : CString();
}

// One sheet: the frame's view through a viewport in a title frame at the
// base point of the current layout.
struct SheetContext {
    CBorderManager* border;
    CRoadStake* road;
    CBrokenChain* chains;
    CString mainStake;
    int total;
    AcDbObjectId frozenLayer;
    CString northArrow;
    // The label layers of the drawing, frozen in every viewport: the sheet
    // shows its own copies of the labels.
    std::vector<AcDbObjectId> labelLayers;
    // The model's labels, which every sheet copies from.
    std::vector<ModelLabel> labels;
};

// The frame's k (scale / 1000); 1 for a frame that does not open.
double CutOneSheet(AcDbObjectId frameId, int index, const AcGePoint3d& base, SheetContext& sheet) {
    AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(frameId, AcDb::kForRead);
    if (frame.openStatus() != Acad::eOk) return 1.0;
    const double s = frame->GetScale();
    const double k = s / 1000.0;
    const double w = frame->GetWidth(), h = frame->GetHeight();
    const AcGePoint3d lower = frame->GetLowerLeftPoint();
    const double a = ge::planAngle(frame->GetDirection());
    const double modelWidth = frame->GetDrawingWidth(), modelHeight = frame->GetDrawingHeight();
    const AcGeVector3d half =
        AcGeVector3d(modelWidth / 2, modelHeight / 2, 0).rotateBy(a, AcGeVector3d::kZAxis);
    const AcGePoint3d target = lower + half;
    double first = 0, second = 0;
    const bool ranged = sheet.road->FrameStakeRange(frame.object(), first, second);
    const AcDbHandle frameHandle = frame->objectId().handle();
    frame.close();

    sheet.border->DrawBorder(base);
    sheet.border->SetPageIndex(index + 1);
    if (ranged) {
        CString letter;
        const double from = sheet.chains->AdjustStake(first, letter);
        const double to = sheet.chains->AdjustStake(second, letter);
        sheet.border->SetStkRange(from, to);
    } else {
        DebugPrintf(L"\nUnexpect Cal StakeRange Failed...");
    }
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t guidText[64] = {};
    StringFromGUID2(guid, guidText, 64);
    AcDbObjectIdArray marks;
    sheet.border->DrawCornerMarks(base, guidText, marks);
    const AcGePoint3d centre = sheet.border->GetCenterPt(base);

    auto* viewport = new AcDbViewport();
    viewport->setCenterPoint(centre);
    viewport->setWidth(w * k);
    viewport->setHeight(h * k);
    viewport->setViewTarget(target);
    viewport->setViewCenter(AcGePoint2d::kOrigin);
    viewport->setViewHeight(std::fabs(modelHeight));
    viewport->setCustomScale(1000.0 / s);
    viewport->setTwistAngle(-a);
    viewport->setLayer(kViewportLayer);
    const AcDbObjectId viewportId = AddToCurrentSpace(viewport);
    if (viewportId.isNull()) return k;
    LabelSheet(viewportId, sheet.labels);
    BorderPub::SetMyBorderData(viewportId, 0, sheet.mainStake, index + 1, sheet.total, L"", first, second,
                               sheet.border->GetCenterVec(0), guidText);

    const double vw = w * k, vh = h * k;
    const AcGePoint2d c(centre.x, centre.y);
    const AcGePoint2d corners[9] = {
        {c.x - vw / 2, c.y + vh / 2}, {c.x, c.y + vh / 2},          {c.x + vw / 2, c.y + vh / 2},
        {c.x + vw / 2, c.y},          {c.x + vw / 2, c.y - vh / 2}, {c.x, c.y - vh / 2},
        {c.x - vw / 2, c.y - vh / 2}, {c.x - vw / 2, c.y},          {c.x - vw / 2, c.y + vh / 2}};
    auto* clip = new AcDbPolyline();
    for (unsigned int i = 0; i < 9; ++i)
        clip->addVertexAt(i, corners[i]);
    clip->setLayer(kViewportLayer);
    const AcDbObjectId clipId = AddToCurrentSpace(clip);

    if (!sheet.northArrow.IsEmpty()) {
        AcDbObjectId arrow;
        DL::InsertBlock(sheet.northArrow, NorthArrowPlace(centre, vw, vh, 1000.0 / s), -a,
                        AcGeScale3d(1000.0 / s), arrow);
    }

    AcDbObjectPointer<AcDbViewport> open(viewportId, AcDb::kForWrite);
    if (open.openStatus() != Acad::eOk) return k;
    open->setOn();
    AcDbObjectIdArray frozen;
    if (!sheet.frozenLayer.isNull()) frozen.append(sheet.frozenLayer);
    for (const AcDbObjectId& layer : sheet.labelLayers)
        frozen.append(layer);
    if (!frozen.isEmpty()) open->freezeLayersInViewport(frozen);
    if (!clipId.isNull()) {
        open->setNonRectClipEntityId(clipId);
        open->setNonRectClipOn(true);
    }
    Tarvel::CAppXdata tag(L"VIEWPORTHANDLE");
    tag.setHandle(2000, frameHandle);
    tag.setXdata(open.object());
    open->setLocked(true);
    open.close();
    CadView::ozm_zm2pt(base, sheet.border->GetMaxPt(base));
    return k;
}

} // namespace

int RefreshSheetLabels() {
    const bool outer = !g_relabelling;
    g_relabelling = true;
    int count = 0;
    // The model's labels, read once for all the sheets (none without one).
    std::optional<std::vector<ModelLabel>> labels;
    for (const AcDbObjectId& block : PaperBlocks()) {
        std::vector<AcDbObjectId> sheets, orphans;
        std::vector<std::pair<AcDbObjectId, AcDbHandle>> copies;
        SheetsOf(block, sheets, copies);
        // The copies of a sheet whose viewport went go with it.
        for (const auto& copy : copies)
            if (std::none_of(sheets.begin(), sheets.end(),
                             [&](const AcDbObjectId& sheet) { return sheet.handle() == copy.second; }))
                orphans.push_back(copy.first);
        EraseAll(orphans);
        for (const AcDbObjectId& sheet : sheets) {
            if (!labels) labels = ModelLabels();
            LabelSheet(sheet, *labels);
        }
        count += static_cast<int>(sheets.size());
    }
    if (outer) g_relabelling = false;
    return count;
}

void WatchSheetLabels(bool on) {
    if (on == g_watching) return;
    g_watching = on;
    if (on) {
        acedEditor->addReactor(&g_sheetLabelWatch);
        g_labelChanges.Watch(acdbHostApplicationServices()->workingDatabase());
    } else {
        acedEditor->removeReactor(&g_sheetLabelWatch);
        g_labelChanges.StopAll();
    }
}

bool MakeSheetLayout(const CString& name, const CString& device, const CString& media) {
    AcDbLayoutManager* manager = acdbLayoutManager();
    AcDbObjectId made;
    if (!manager->layoutExists(name)) {
        AcDbObjectId layoutId;
        if (manager->createLayout(name, layoutId, made) != Acad::eOk) return false;
        if (!device.IsEmpty() || !media.IsEmpty()) {
            AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForWrite);
            if (layout.openStatus() == Acad::eOk) {
                if (!device.IsEmpty()) acdbPlotSettingsValidator()->setPlotCfgName(layout.object(), device);
                if (!media.IsEmpty())
                    acdbPlotSettingsValidator()->setCanonicalMediaName(layout.object(), media);
            }
        }
    }
    if (manager->setCurrentLayout(name) != Acad::eOk) return false;
    if (!made.isNull()) RemoveModelViewports(made);
    return true;
}

AcDbObjectIdArray MakeRangeFrames(const CRoadStake& road,
                                  const std::vector<std::pair<double, double>>& ranges,
                                  const RangeFrameSettings& settings, int drawingScale) {
    AcDbObjectIdArray frames;
    const double scale = settings.plotScale > 0 ? settings.plotScale : 1000;
    double textHeight = 0;
    if (!DL::GetTextHeight(textHeight) || textHeight <= 0) textHeight = kDefaultTextHeight;
    textHeight *= drawingScale / 1000.0;
    double startStake = 0, endStake = 0;
    const bool ranged = road.GetStakeRange(startStake, endStake);
    for (size_t i = 0; i < ranges.size(); ++i) {
        AcGePoint3d p1, p2;
        AcDbObjectId piece;
        if (!road.Zh_GetPt(ranges[i].first, p1, piece) || !road.Zh_GetPt(ranges[i].second, p2, piece))
            continue;
        AcGeVector3d along = p2 - p1;
        along.z = 0;
        if (along.isZeroLength()) continue;
        along.normalize();
        const double hL = drawingScale * settings.leftWidth / 1000.0;
        const double hR = drawingScale * settings.rightWidth / 1000.0;
        // A single range gets both extensions. A sheet that starts or ends
        // the road reaches at least past what the drawing shows at the
        // road's end, a text height clear.
        const double window = std::max(hL, hR);
        if (i == 0) {
            double reach = 0;
            if (ranged && std::fabs(ranges[i].first - startStake) < road::kSameStake)
                reach = EndReach(p1, -along, window) + textHeight;
            p1 -= along * std::max(settings.startExtension, reach);
        }
        if (i + 1 == ranges.size()) {
            double reach = 0;
            if (ranged && std::fabs(ranges[i].second - endStake) < road::kSameStake)
                reach = EndReach(p2, along, window) + textHeight;
            p2 += along * std::max(settings.endExtension, reach);
        }
        const AcGeVector3d n = along.perpVector();
        const AcGePoint3d top = p1 + n * hL, bottom = p1 - n * hR;
        auto* frame = new Tarvel::CCivilDbViewFrame();
        frame->SetAttachment(4);
        frame->SetPosition(AcGePoint3d((top.x + bottom.x) / 2, (top.y + bottom.y) / 2, 0.0));
        frame->SetScale(scale);
        frame->SetWidth(ge::planDistance(p1, p2) * 1000.0 / scale);
        frame->SetHeight((hL + hR) * 1000.0 / scale);
        frame->SetDirection(along);
        frame->SetNumber(static_cast<int>(i) + 1);
        frame->setLayer(kFrameLayer);
        const AcDbObjectId id = AddToCurrentSpace(frame);
        if (id.isNull()) continue;
        OxData data(id);
        data.SetxData(L"MultipleLayout", 1070, settings.multipleLayouts ? 1 : 0);
        frames.append(id);
    }
    return frames;
}

int NextSheetLayoutNumber(const CStringArray& layoutNames) {
    const int prefix = static_cast<int>(std::wcslen(kSheetLayoutBase));
    int largest = 0;
    for (INT_PTR i = 0; i < layoutNames.GetSize(); ++i) {
        const CString& name = layoutNames[i];
        if (name.GetLength() < prefix || name.Left(prefix).CompareNoCase(kSheetLayoutBase) != 0) continue;
        // A layout this command named (its base and a whole number).
        int number = 0;
        if (KV::ReadWholeInt(name.Mid(prefix), number)) largest = std::max(largest, number);
    }
    return largest + 1;
}

int EditFrameFn() {
    acedGetArgs(); // read and ignored
    Tarvel::CAcUiPrEntity pick(L"\n选择图幅", nullptr);
    pick.addAllowedClass(Tarvel::CCivilDbViewFrame::desc());
    Tarvel::CAcUiPrBase::Status status = Tarvel::CAcUiPrBase::kCancel;
    while ((status = pick.go()) != Tarvel::CAcUiPrBase::kNormal)
        if (status == Tarvel::CAcUiPrBase::kCancel || status == Tarvel::CAcUiPrBase::kModeless) {
            acedRetNil();
            return RTNORM;
        }
    int attachment = 7;
    double scale = 1000;
    {
        AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(pick.objectId(), AcDb::kForRead);
        if (frame.openStatus() != Acad::eOk) {
            acedRetNil();
            return RTNORM;
        }
        attachment = frame->GetAttachment();
        scale = frame->GetScale();
    }
    const wchar_t* const keywords[9] = {L"TL", L"TC", L"TR", L"ML", L"MC", L"MR", L"BL", L"BC", L"BR"};
    const int shown = attachment >= 1 && attachment <= 9 ? attachment : 7;
    Tarvel::CAcUiPrKeyWordDef where(
        L"\n指定定位点 [左上(TL)/中上(TC)/右上(TR)/左中(ML)/正中(MC)/右中(MR)/左下(BL)/中下(BC)/右下(BR)]",
        L"TL TC TR ML MC MR BL BC BR", keywords[shown - 1]);
    if (where.go() != Tarvel::CAcUiPrBase::kNormal) {
        acedRetNil();
        return RTNORM;
    }
    int chosen = 7;
    for (int i = 0; i < 9; ++i)
        if (CString(where.keyWordPicked()) == keywords[i]) chosen = i + 1;
    Tarvel::CAcUiPrIntDef newScale(L"\n出图比例 1:?", nullptr, kPositiveScale, static_cast<int>(scale));
    if (newScale.go() != Tarvel::CAcUiPrBase::kNormal) {
        acedRetNil();
        return RTNORM;
    }
    AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(pick.objectId(), AcDb::kForWrite);
    if (frame.openStatus() == Acad::eOk && frame->SetAttachment(chosen) == Acad::eOk) {
        const double w = frame->GetWidth(), h = frame->GetHeight();
        const double old = frame->GetScale();
        const double now = newScale.value();
        frame->SetScale(now);
        frame->SetWidth(old * w / now);
        frame->SetHeight(old * h / now);
    }
    acedRetNil();
    return RTNORM;
}

int CutToLayoutsFn() {
    acedGetArgs(); // read and ignored
    const CmdEchoOff echo;
    MakePlanLayer(kViewportLayer, true);
    MakePlanLayer(kTitleLayer, true);
    AcDbObjectIdArray frames = SelectFrames(L"\n选择图幅:");
    if (frames.isEmpty()) {
        acedRetNil();
        return RTNORM;
    }
    // By sheet number; equal numbers keep their selection order.
    std::vector<AcDbObjectId> sorted(frames.begin(), frames.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](AcDbObjectId a, AcDbObjectId b) { return FrameNumber(a) < FrameNumber(b); });
    const AcDbObjectId frozenLayer = LayerId(kFrameLayer);

    // The project's main road; a drawing without it (no project open, or a
    // road of another stake code) gives its sheets the stakes of its one
    // staked road.
    CString mainStake;
    DL::GetMainStake(mainStake);
    CRoadStake road;
    if (mainStake.IsEmpty() || !road.Set(mainStake, false)) {
        const CString only = OnlyStakedRoad();
        if (!only.IsEmpty() && road.Set(only, false)) mainStake = only;
    }
    CBrokenChain chains(mainStake);

    int size = KV::SettingInteger(DL::GetIniVal(L"图幅", L"", kLayoutSection), 3,
                                  KV::SettingPlace(L"kvvrcfg.ini", kLayoutSection, L"图幅"));
    if (size < 0) size = 3;
    const CString device = DL::GetIniVal(L"打印设备", L"", kLayoutSection);
    const CString media = DL::GetIniVal(L"纸张设置", L"", kLayoutSection);
    CBorderManager border;
    border.SetBorderType(static_cast<BorderType>(size), true);
    border.SetTotalPage(static_cast<int>(sorted.size()));

    SheetContext sheet{&border,
                       &road,
                       &chains,
                       mainStake,
                       static_cast<int>(sorted.size()),
                       frozenLayer,
                       DL::GetZhiBeiZhenPath(),
                       {},
                       ModelLabels()};
    for (const wchar_t* name : kLabelLayers) {
        const AcDbObjectId layer = LayerId(name);
        if (!layer.isNull()) sheet.labelLayers.push_back(layer);
    }
    CStringArray layouts;
    DL::GetLayoutNames(layouts);
    const int next = NextSheetLayoutNumber(layouts);
    const bool multiple = MultipleLayoutOf(sorted.front()) != 0;

    acedSetStatusBarProgressMeter(L"正在裁图, ESC退出", 0, static_cast<int>(sorted.size()));
    AcGePoint3d base0 = AcGePoint3d::kOrigin;
    if (!multiple) {
        if (!MakeSheetLayout(kSheetLayoutBase, device, media)) {
            acedRestoreStatusBar();
            acedRetNil();
            return RTNORM;
        }
        ads_point picked = {0, 0, 0};
        const int rc = acedGetPoint(nullptr, L"点取视口左下角点<0,0>:", picked);
        if (rc == RTCAN) {
            acedRestoreStatusBar();
            acedRetNil();
            return RTNORM;
        }
        if (rc == RTNORM) base0.set(picked[0], picked[1], picked[2]);
    }
    AcGePoint3d base = base0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (acedUsrBrk() != 0) break;
        if (multiple) {
            CString name;
            name.Format(L"%s%d", kSheetLayoutBase, static_cast<int>(i) + next);
            if (!MakeSheetLayout(name, device, media)) break;
            base = AcGePoint3d::kOrigin;
        }
        const double k = CutOneSheet(sorted[i], static_cast<int>(i), base, sheet);
        acedSetStatusBarProgressMeterPos(static_cast<int>(i) + 1);
        if (!multiple) {
            // Six sheets a column, bottom to top, 30 apart.
            const int n = static_cast<int>(i) + 1;
            const double column = (border.GetWidth() + kSheetGap) * k * (n / kSheetsPerColumn);
            base.x = base0.x + column;
            base.y = n % kSheetsPerColumn != 0 ? base.y + (border.GetHight() + kSheetGap) * k : base0.y;
        }
    }
    acedRestoreStatusBar();
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
