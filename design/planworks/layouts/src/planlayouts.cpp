// Sheet view frames and their paper-space layouts (planlayouts.h).
#include "planworks/layouts/planlayouts.h"
#include "planworks/boards/planhost.h"

#include "planworks/entries/roadcommands.h"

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
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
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
        for (const AcGePoint3d& corner : {low, AcGePoint3d(high.x, low.y, 0), high, AcGePoint3d(low.x, high.y, 0)})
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

// A text that would read from the top or the left of the sheet turned by a
// half turn about its alignment point, its justification the opposite one,
// so that it covers the same place and reads from the bottom or the right.
// Aligned and fitted texts stay as they are.
void ReadFromBelow(AcDbText* text) {
    const double r = ge::normalizeAngle(text->rotation());
    if (!(r > ge::kPi / 2 && r <= 3 * ge::kPi / 2)) return;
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
void MaskUnder(const AcDbText* text, double gap) {
    AcGePoint3dArray corners = TextCorners(text);
    const AcGePoint3d middle = corners[0] + (corners[2] - corners[0]) / 2;
    const AcGeVector3d u(std::cos(text->rotation()), std::sin(text->rotation()), 0), v(-u.y, u.x, 0);
    for (AcGePoint3d& corner : corners) {
        const AcGeVector3d out = corner - middle;
        corner += u * (out.dotProduct(u) < 0 ? -gap : gap) + v * (out.dotProduct(v) < 0 ? -gap : gap);
    }
    AcDbWipeout* mask = Tarvel::createWipeout(corners);
    if (mask == nullptr) return;
    mask->setDatabaseDefaults();
    mask->setLayer(text->layerId());
    AddToCurrentSpace(mask);
}

// The sheet's own copies of the road's labels its frame shows: every entity
// on a label layer whose extents' middle lies in the frame's model-space
// rectangle (centre `target`, turned by `a`, `width` by `height`), carried
// to the sheet by `toPaper` into the current (paper) space, its texts read
// from the bottom or the right of the sheet, each on a mask `gap` wider than
// its box.
void CopyLabelsToSheet(const AcGePoint3d& target, double a, double width, double height,
                       const AcGeMatrix3d& toPaper, double gap) {
    const AcGeVector3d along(std::cos(a), std::sin(a), 0), across(-along.y, along.x, 0);
    std::vector<AcDbEntity*> copies;
    ForEachModelEntity([&](const AcDbEntity* entity) {
        AcDbExtents box;
        if (!OnLabelLayer(entity) || entity->getGeomExtents(box) != Acad::eOk) return;
        const AcGePoint3d middle = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
        AcGeVector3d off = middle - target;
        off.z = 0;
        AcDbEntity* copy = nullptr;
        if (std::fabs(off.dotProduct(along)) <= width / 2 &&
            std::fabs(off.dotProduct(across)) <= height / 2 &&
            entity->getTransformedCopy(toPaper, copy) == Acad::eOk && copy != nullptr)
            copies.push_back(copy);
    });
    for (AcDbEntity* copy : copies) {
        DropXData(copy);
        if (AcDbText* text = AcDbText::cast(copy)) {
            ReadFromBelow(text);
            MaskUnder(text, gap);
        }
        AddToCurrentSpace(copy);
    }
}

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
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return CString();
    Adesk::Int32 count = 0;
    acedSSLength(set, &count);
    CString only;
    bool several = false;
    for (Adesk::Int32 i = 0; i < count && !several; ++i) {
        ads_name name;
        AcDbObjectId id;
        CString code;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
            !DL::GetRoadStakeCode(id, code))
            continue;
        if (only.IsEmpty())
            only = code;
        else if (only.CompareNoCase(code) != 0)
            several = true;
    }
    acedSSFree(set);
    return several ? CString() : only;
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
    // The model's point p stands on the sheet at C + (1000 / s) R(-a) (p - T).
    const AcGeMatrix3d toPaper = AcGeMatrix3d::translation(centre - AcGePoint3d::kOrigin) *
                                 AcGeMatrix3d::scaling(1000.0 / s) *
                                 AcGeMatrix3d::rotation(-a, AcGeVector3d::kZAxis) *
                                 AcGeMatrix3d::translation(AcGePoint3d::kOrigin - target);
    CopyLabelsToSheet(target, a, std::fabs(modelWidth), std::fabs(modelHeight), toPaper, kLabelMaskGap);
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
        const double inset = kNorthArrowInset * 1000.0 / s;
        const AcGePoint3d at(corners[2].x - inset, corners[2].y + inset, 0.0);
        AcDbObjectId arrow;
        DL::InsertBlock(sheet.northArrow, at, -a, AcGeScale3d(1000.0 / s), arrow);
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
        largest = std::max(largest, static_cast<int>(std::wcstol(name.Mid(prefix).GetString(), nullptr, 10)));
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

    int size =
        static_cast<int>(std::wcstol(DL::GetIniVal(L"图幅", L"3", kLayoutSection).GetString(), nullptr, 10));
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
                       {}};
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
