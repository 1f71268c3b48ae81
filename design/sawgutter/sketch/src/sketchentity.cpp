// Gully and watershed symbols on the sketch and on the plan.
#include "sawgutter/sketch/sketchentity.h"
#include "sketchrecords.h"

#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sawgutter {

namespace {

// The gully outline is 4 wide and 1 high. CalcEntDrawPoint subtracts the same half width to get
// back from a drawn rectangle to its insertion point, so changing this value also shifts the point
// read from rectangles already in a drawing.
constexpr double kGullyHalfWidth = 2.0;
constexpr double kGullyHeight = 1.0;
constexpr double kWatershedRadius = 1.0;
constexpr unsigned short kGullyColour = 4;
constexpr unsigned short kWatershedColour = 5;

// Takes ownership of the entity. When the append fails, no database owns it, so it is deleted here
// and a null id comes back. On success the drawing owns it and it only has to be closed, so
// callers must not touch the pointer afterwards.
AcDbObjectId AppendToModelSpace(AcDbEntity* entity) {
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId();
    }
    entity->close();
    return id;
}

// A handle text as an id: empty or "0" is null (true); otherwise the
// drawing's object of that handle, false when it has none.
bool LinkedId(const CString& text, AcDbObjectId& id) {
    // Cleared first, so the empty and "0" cases return a null id whatever the caller passed in.
    id = AcDbObjectId();
    if (text.IsEmpty() || text == L"0") return true;
    return Tarvel::handleStrToObjId(acdbHostApplicationServices()->workingDatabase(), text, id, false) == Acad::eOk;
}

} // namespace

CZZCSketchEntity::~CZZCSketchEntity() = default;

AcDbObjectId CZZCSketchEntity::Draw() {
    // A second Draw replaces the earlier symbol; without this the old one would stay in the
    // drawing with nothing here holding its id.
    if (!m_idEntity.isNull()) Erase();
    CalcPosition();
    AcDbEntity* symbol = nullptr;
    if (m_nKind == kGully) {
        auto* rectangle = new AcDbPolyline();
        const AcGePoint2d at(m_ptPosition.x, m_ptPosition.y);
        // Offsets from the position, which is the middle of the bottom edge. The fifth corner
        // repeats the first to close the outline. At (10, 5) the vertices are (12, 5), (12, 6),
        // (8, 6), (8, 5), (12, 5). CalcEntDrawPoint relies on the first vertex being the bottom
        // right corner.
        const AcGeVector2d corners[] = {{kGullyHalfWidth, 0},
                                        {kGullyHalfWidth, kGullyHeight},
                                        {-kGullyHalfWidth, kGullyHeight},
                                        {-kGullyHalfWidth, 0},
                                        {kGullyHalfWidth, 0}};
        unsigned int n = 0;
        for (const AcGeVector2d& corner : corners)
            rectangle->addVertexAt(n++, at + corner);
        rectangle->setColorIndex(kGullyColour);
        symbol = rectangle;
    } else {
        auto* circle = new AcDbCircle(m_ptPosition, AcGeVector3d::kZAxis, kWatershedRadius);
        circle->setColorIndex(kWatershedColour);
        symbol = circle;
    }
    m_idEntity = AppendToModelSpace(symbol);
    return m_idEntity;
}

// The stored id is dropped even when the erase fails, so the status returned is the caller's one
// sign that the entity may still be there.
Acad::ErrorStatus CZZCSketchEntity::Erase() {
    const Acad::ErrorStatus es = Tarvel::eraseEntity(m_idEntity);
    m_idEntity = AcDbObjectId();
    return es;
}

CEntityOnPlane::CEntityOnPlane() {
    m_strAppName = kPlaneApp;
}

CEntityOnPlane::~CEntityOnPlane() = default;

// The base class draws the symbol square to the axes, then a gully is turned about its position to
// fit the road. If reopening it fails, the id is still returned and the rectangle stays unturned.
AcDbObjectId CEntityOnPlane::Draw() {
    const AcDbObjectId id = CZZCSketchEntity::Draw();
    // A watershed is a circle about its position, so turning it would change nothing.
    if (id.isNull() || m_nKind != kGully) return id;
    AcDbPolyline* rectangle = nullptr;
    if (acdbOpenObject(rectangle, id, AcDb::kForWrite) == Acad::eOk) {
        // The quarter turn lays the long side across the road. With a road angle of 0 the height,
        // drawn towards +Y, ends up towards -X, or towards +X when reversed. The angle is the one
        // CalcPosition stored.
        const double turn = m_dRoadAngle + (m_bReversed ? -ge::kPi / 2 : ge::kPi / 2);
        rectangle->transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, m_ptPosition));
        rectangle->close();
    }
    return id;
}

// Finds the centre line point at the stake and steps sideways by the axis offset. On failure the
// position is left at the origin and the road angle keeps its former value.
bool CEntityOnPlane::CalcPosition() {
    m_ptPosition = AcGePoint3d::kOrigin;
    CRoadStake road;
    if (!road.Set(m_strStakeCode, false)) return false;
    // A stake beyond the road's ends is no place on it (the road would clamp
    // it to the end).
    double first = 0, last = 0;
    // The two ends are compared through min and max, so the range may be given in either order,
    // and the tolerance lets a stake at an end pass despite rounding.
    if (!road.GetStakeRange(first, last) || m_dStake < std::min(first, last) - road::kSameStake ||
        m_dStake > std::max(first, last) + road::kSameStake)
        return false;
    AcGePoint3d centre;
    AcDbObjectId piece;
    if (!road.Zh_GetPt(m_dStake, centre, piece)) return false;
    double angle = 0;
    if (!road.GetRoadAng(m_dStake, angle)) return false;
    m_dRoadAngle = angle;
    // A negative offset lies to the left of the road direction, a positive one to the right. With
    // angle 0 and centre (100, 50), an offset of -3 gives (100, 53) and an offset of 3 gives (100,
    // 47).
    const double side = m_dAxisOffset < 0 ? angle + ge::kPi / 2 : angle - ge::kPi / 2;
    m_ptPosition = ge::polar(centre, side, std::fabs(m_dAxisOffset));
    return true;
}

// Stores the links, stake code, offset and elevation on the drawn entity. ReadXdata finds values
// by their order within each group code, so the order of the strings and of the reals must change
// in both places together.
void CEntityOnPlane::WriteXdata() {
    AcDbObject* object = nullptr;
    if (m_idEntity.isNull() || acdbOpenObject(object, m_idEntity, AcDb::kForWrite) != Acad::eOk) return;
    // A null link is written as "0", which LinkedId turns back into a null id.
    const CString first = m_idFirstLinked.isNull() ? CString(L"0") : Tarvel::objIdToHandleStr(m_idFirstLinked);
    const CString second = m_idSecondLinked.isNull() ? CString(L"0") : Tarvel::objIdToHandleStr(m_idSecondLinked);
    Tarvel::CAppXdata data(kPlaneApp, object->database());
    data.attach(acutBuildList(1000, first.GetString(), 1002, L"{", 1000, m_strStakeCode.GetString(), 1000,
                              second.GetString(), 1002, L"}", 1040, m_dAxisOffset, 1040, m_dElevation, 0));
    data.setXdata(object);
    object->close();
}

// Kind and position come from the entity itself, the other fields from its extended data. Those
// other fields are assigned only after every check has passed, but kind and position may already
// have changed when false is returned.
bool CEntityOnPlane::ReadXdata() {
    AcDbEntity* entity = nullptr;
    if (m_idEntity.isNull() || acdbOpenObject(entity, m_idEntity, AcDb::kForRead) != Acad::eOk) return false;
    bool known = true;
    if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        m_nKind = kWatershed;
        m_ptPosition = circle->center();
    } else if (const AcDbBlockReference* block = AcDbBlockReference::cast(entity)) {
        m_nKind = kGully;
        m_ptPosition = block->position();
    } else {
        known = false;
    }
    // The list is a separate copy that outlives closing the entity and must be released here.
    resbuf* data = known ? entity->xData(kPlaneApp) : nullptr;
    entity->close();
    if (!known) return false;
    std::vector<CString> texts;
    std::vector<double> reals;
    for (const resbuf* item = data; item != nullptr; item = item->rbnext) {
        // A missing string is kept as an empty one so that later strings hold their index. The
        // braces have code 1002 and are not collected, which leaves 0 for the first link, 1 for
        // the stake code and 2 for the second link.
        if (item->restype == 1000) texts.emplace_back(item->resval.rstring != nullptr ? item->resval.rstring : L"");
        if (item->restype == 1040) reals.push_back(item->resval.rreal);
    }
    acutRelRb(data);
    if (texts.empty()) return false;
    AcDbObjectId first;
    // Unlike the second link, a first link whose handle finds no object rejects the whole entity.
    if (!LinkedId(texts[0], first)) return false;
    if (texts.size() < 3) return false;
    AcDbObjectId second;
    LinkedId(texts[2], second); // a lookup that fails leaves it null
    if (reals.size() < 2) return false;
    m_idFirstLinked = first;
    m_strStakeCode = texts[1];
    m_idSecondLinked = second;
    m_dAxisOffset = reals[0];
    m_dElevation = reals[1];
    return true;
}

// Projects the drawn symbol onto the given road. The stake argument is written only on success.
bool CEntityOnPlane::GetStakeOnRoad(const CRoadStake* road, double& stake) const {
    if (road == nullptr) return false;
    AcDbEntity* entity = nullptr;
    if (m_idEntity.isNull() || acdbOpenObject(entity, m_idEntity, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d at;
    bool known = true;
    if (const AcDbBlockReference* block = AcDbBlockReference::cast(entity))
        at = block->position();
    else if (const AcDbCircle* circle = AcDbCircle::cast(entity))
        at = circle->center();
    else
        known = false;
    entity->close();
    if (!known) return false;
    double found = 0;
    if (!road->Pt_GetZh(at, found)) {
        DebugPrintf(L"error!!!, [%.3f, %.3f]", at.x, at.y);
        return false;
    }
    // The nearest road point must be the point's own foot: a point beyond the
    // road's ends is no point of the road.
    AcGePoint3d foot;
    AcDbObjectId piece;
    double angle = 0;
    if (!road->Zh_GetPt(found, foot, piece) || !road->GetRoadAng(found, angle)) return false;
    const AcGeVector3d along(std::cos(angle), std::sin(angle), 0);
    const AcGeVector3d off = at - foot;
    // Measures how far the point lies from its foot along the road. With foot (100, 0) and angle
    // 0, a point at (100, 4) gives 0 and passes, while (103, 4) gives 3, as happens past an end at
    // 100. The direction has no Z part, so a height difference does not count.
    const double reach = std::fabs(off.dotProduct(along));
    if (reach > road::kSameStake) {
        DebugPrintf(L"error!!!, [%.3f, %.3f]", at.x, at.y);
        return false;
    }
    stake = found;
    return true;
}

// Recovers kind and insertion point from the geometry alone, without extended data. Both outputs
// stay untouched when the result is false.
bool CalcEntDrawPoint(AcDbObjectId id, int& kind, AcGePoint3d& point) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = id.isNull() ? Acad::eNullObjectId : acdbOpenObject(entity, id, AcDb::kForRead);
    if (es != Acad::eOk) {
        DebugPrintf(L"\nCalcEntDrawPoint:打开实体失败 %d!", static_cast<int>(es));
        return false;
    }
    bool result = true;
    if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        kind = kWatershed;
        point = circle->center();
    } else if (const AcDbPolyline* rectangle = AcDbPolyline::cast(entity)) {
        AcGePoint3d start;
        if (rectangle->numVerts() > 0 && rectangle->getPointAt(0, start) == Acad::eOk) {
            kind = kGully;
            // Undoes the first corner offset used in Draw: a first vertex at (12, 5) gives (10,
            // 5). This holds for a rectangle that has not been turned.
            point = start - AcGeVector3d(kGullyHalfWidth, 0, 0);
        } else {
            result = false;
        }
    } else if (const AcDbBlockReference* block = AcDbBlockReference::cast(entity)) {
        kind = kGully;
        point = block->position();
    } else {
        result = false;
    }
    entity->close();
    return result;
}

// Records on a label which symbol it belongs to. ErasePlanSymbolsAt later compares this stored
// point, not the place where the label itself stands.
void TagPlanLabel(AcDbObjectId id, const CString& stakeCode, int kind, const AcGePoint3d& point) {
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return;
    // A point goes into the list as a pointer to three doubles, so it needs a plain array.
    const double at[3] = {point.x, point.y, point.z};
    Tarvel::CAppXdata data(kPlaneLabelApp, object->database());
    data.attach(acutBuildList(1000, stakeCode.GetString(), 1070, kind, 1010, at, 0));
    data.setXdata(object);
    object->close();
}

namespace {

// The entities of the drawing that carry the application's data, of the
// type when one is given.
AcDbObjectIdArray Tagged(const wchar_t* type, const wchar_t* app) {
    // The -3 entry followed by the application name restricts the selection to entities carrying
    // that application's data.
    resbuf* filter =
        type != nullptr ? acutBuildList(RTDXF0, type, -3, 1001, app, 0) : acutBuildList(-3, 1001, app, 0);
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    // Any other selection result leaves the array empty, so callers simply loop zero times.
    if (set.allSelect(filter) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    acutRelRb(filter);
    return ids;
}

bool AtOneOf(const std::vector<AcGePoint3d>& points, const AcGePoint3d& place) {
    // The distance includes Z, so points that agree in plan but differ in height do not match.
    return std::any_of(points.begin(), points.end(),
                       [&](const AcGePoint3d& point) { return point.distanceTo(place) < road::kSamePoint; });
}

// A plan label's stake code, kind and point; false when it has no such data.
bool ReadPlanLabel(AcDbObjectId id, CString& stakeCode, int& kind, AcGePoint3d& point) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return false;
    resbuf* data = object->xData(kPlaneLabelApp);
    object->close();
    // The first value of each code counts and later ones are ignored. An object without this data
    // gives an empty list and so false; with partial data the outputs found so far are already
    // overwritten.
    bool code = false, kindRead = false, pointRead = false;
    for (const resbuf* item = data; item != nullptr; item = item->rbnext) {
        if (item->restype == 1000 && !code) {
            stakeCode = item->resval.rstring != nullptr ? item->resval.rstring : L"";
            code = true;
        } else if (item->restype == 1070 && !kindRead) {
            kind = item->resval.rint;
            kindRead = true;
        } else if (item->restype == 1010 && !pointRead) {
            point.set(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
            pointRead = true;
        }
    }
    acutRelRb(data);
    return code && kindRead && pointRead;
}

} // namespace

// Removes the symbols of one stake code and kind standing at any of the points, then the labels
// tagged for them. Labels are searched separately, so one goes even when its symbol is already
// gone.
void ErasePlanSymbolsAt(const CString& stakeCode, int kind, const std::vector<AcGePoint3d>& points) {
    if (points.empty()) return;
    // These type names match the classes ReadXdata accepts: block references for gullies, circles
    // for watersheds.
    const AcDbObjectIdArray symbols = Tagged(kind == kGully ? L"INSERT" : L"CIRCLE", kPlaneApp);
    for (int i = 0; i < symbols.length(); ++i) {
        CEntityOnPlane symbol;
        symbol.SetEntityId(symbols[i]);
        // ReadXdata must run first because it fills the kind, stake code and position compared
        // here. Stake codes match regardless of case.
        if (!symbol.ReadXdata() || symbol.GetKind() != kind || symbol.GetStakeCode().CompareNoCase(stakeCode) != 0)
            continue;
        if (AtOneOf(points, symbol.GetPosition())) Tarvel::eraseEntity(symbols[i]);
    }
    // No entity type is given, so a label of whatever type is found by its data.
    const AcDbObjectIdArray labels = Tagged(nullptr, kPlaneLabelApp);
    for (int i = 0; i < labels.length(); ++i) {
        CString code;
        int labelled = -1;
        AcGePoint3d point;
        if (ReadPlanLabel(labels[i], code, labelled, point) && labelled == kind &&
            code.CompareNoCase(stakeCode) == 0 && AtOneOf(points, point))
            Tarvel::eraseEntity(labels[i]);
    }
}

} // namespace sawgutter
