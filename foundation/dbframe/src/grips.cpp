/*
 * Turns factories' grip points into the host's grip records and routes the host's calls back to
 * them. The manager looks up factories by the entity's exact class, collects their grip points,
 * and keeps those points in the factory until the host reports the grips are going away. A record
 * carries application data that leads back to its grip point, so the plain callback functions can
 * reach virtual handlers for hovering, clicking, dimensions and drawing. Drawing ends in a glyph,
 * which scales itself to the viewport's pixels. Menu choices travel through the single pending
 * slot, which has to be filled before a menu is shown.
 */
#include "dbframe/grips.h"

#include "gripmenu.h"

#include "dbframe/services.h"
#include "dbframe/stream.h"

#include "db/dbmain.h"
#include "ge/gegbl.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "mfc/rect.h"
#include "ui/app.h"
#include "win/window.h"

namespace Tarvel {

ACRX_NO_CONS_DEFINE_MEMBERS(CGripFactory, AcRxObject);

namespace {

// The fill of a grip in the normal state, whatever GRIPCOLOR holds.
constexpr Adesk::UInt16 kGripFillIndex = 140;
// The host's defaults of GRIPHOT, GRIPHOVER and GRIPCONTOUR.
constexpr Adesk::UInt16 kDefaultHot = 12;
constexpr Adesk::UInt16 kDefaultHover = 11;
constexpr Adesk::UInt16 kDefaultContour = 251;

// The colour is set by index, so it follows the drawing's colour index table rather than fixed RGB
// values.
AcCmColor IndexColor(Adesk::UInt16 index) {
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

// The colour of a grip system variable, its default when the editor cannot
// tell.
AcCmColor VariableColor(const wchar_t* name, Adesk::UInt16 fallback) {
    int value = fallback;
    // Only indexes 1 to 255 are accepted. A variable holding 300 or 0 gives the fallback, as does
    // a failed read, whatever the call left in value.
    if (getEditorServices()->GetVarInt(name, value) != Acad::eOk || value < 1 || value > 255)
        value = fallback;
    return IndexColor(static_cast<Adesk::UInt16>(value));
}

} // namespace

// ---------------------------------------------------------------------------
// Glyphs

CGripGlyph::CGripGlyph() : CGripGlyph(nullptr) {}

// The three variables are read once, here. A glyph made before GRIPHOT or its fellows change keeps
// its old colours; one made afterwards has the new ones.
CGripGlyph::CGripGlyph(CGripPoint* grip)
    : m_grip(grip), m_color(IndexColor(kGripFillIndex)), m_hotColor(VariableColor(L"GRIPHOT", kDefaultHot)),
      m_hoverColor(VariableColor(L"GRIPHOVER", kDefaultHover)),
      m_contourColor(VariableColor(L"GRIPCONTOUR", kDefaultContour)) {}

// The base glyph is invisible; derived glyphs supply the shape.
void CGripGlyph::Draw(CStreamAcad*, int, double) {}

// Converts a size in pixels to drawing units at the grip's position. With 20 pixels to the unit
// there, a size of 5 gives 0.25. Zero means there is nothing to draw: no viewport stream, no grip
// or no usable scale. The derived Draw methods test for it before they touch m_grip, so it serves
// as their null check as well.
double CGripGlyph::UnitsOf(CStreamAcad* stream, double size) const {
    auto* display = dynamic_cast<CStreamAcGi*>(stream);
    if (display == nullptr || display->GetViewportDraw() == nullptr || m_grip == nullptr) return 0;
    AcGePoint2d pixels;
    display->GetViewportDraw()->viewport().getNumPixelsInUnitSquare(m_grip->GetPosition(), pixels, true);
    return pixels.y > 0 ? size / pixels.y : 0;
}

// Fills the shape in the colour of its state and, for a warm grip only, outlines it. The corners
// must run in order around the edge, since consecutive ones are joined.
void CGripGlyph::DrawCorners(CStreamAcad* stream, int state, const AcArray<AcGePoint3d>& corners,
                             int outlineKind) {
    switch (state) {
    case AcDbGripOperations::kWarmGrip:
        stream->PushColor(m_color);
        break;
    case AcDbGripOperations::kHoverGrip:
        stream->PushColor(m_hoverColor);
        break;
    case AcDbGripOperations::kHotGrip:
        stream->PushColor(m_hotColor);
        break;
    // Other states push no colour, so the fill takes the one ViewportDraw put on the stream.
    default:
        break;
    }
    // Set before the polygon, so that it is drawn solid whatever fill type the stream inherited.
    stream->PushFillType(kAcGiFillAlways);
    stream->polygon(static_cast<Adesk::UInt32>(corners.length()), corners.asArrayPtr());
    // The contour comes after the fill, otherwise the fill would cover the inner part of the line.
    if (state == AcDbGripOperations::kWarmGrip) {
        stream->PushColor(m_contourColor);
        stream->Polyline(corners, true, outlineKind, 0);
    }
}

// A square centred on the grip and turned with its axes. The size is half the side: 5 at 20 pixels
// to the unit gives h = 0.25 and a side of 0.5 units, or 10 pixels.
void CGripGlyphAcad::Draw(CStreamAcad* stream, int state, double size) {
    const double h = UnitsOf(stream, size);
    if (h <= 0) return;
    const AcGePoint3d p = m_grip->GetPosition();
    const AcGeVector3d x = m_grip->GetXAxis() * h, y = m_grip->GetYAxis() * h;
    AcArray<AcGePoint3d> corners;
    corners.append(p - x - y);
    corners.append(p + x - y);
    corners.append(p + x + y);
    corners.append(p - x + y);
    DrawCorners(stream, state, corners, 2);
}

namespace {
// A triangle pointing along the X axis. For a grip at (10, 0) with default axes and h = 2, back is
// (8, 0), so the corners are (8, 2), (8, -2) and the tip at (14, 0). The tip lies 2h ahead of the
// grip, the base h behind it.
AcArray<AcGePoint3d> Triangle(CGripPoint* grip, double h) {
    const AcGeVector3d x = grip->GetXAxis() * h, y = grip->GetYAxis() * h;
    const AcGePoint3d back = grip->GetPosition() - x;
    AcArray<AcGePoint3d> corners;
    corners.append(back + y);
    corners.append(back - y);
    corners.append(back + x * 3);
    return corners;
}
} // namespace

void CGripGlyphArrow::Draw(CStreamAcad* stream, int state, double size) {
    const double h = UnitsOf(stream, size);
    if (h > 0) DrawCorners(stream, state, Triangle(m_grip, h), 2);
}

// The same triangle as the arrow glyph, but with outline kind 0 in place of 2.
void CGripGlyphEnum::Draw(CStreamAcad* stream, int state, double size) {
    const double h = UnitsOf(stream, size);
    if (h > 0) DrawCorners(stream, state, Triangle(m_grip, h), 0);
}

// A plus sign whose arms reach h from the centre and are 2h/3 wide.
void CGripGlyphPlus::Draw(CStreamAcad* stream, int state, double size) {
    const double h = UnitsOf(stream, size);
    if (h <= 0) return;
    const AcGePoint3d p = m_grip->GetPosition();
    const AcGeVector3d x = m_grip->GetXAxis(), y = m_grip->GetYAxis();
    const double w = h / 3;
    // Offsets along the grip's X and Y axes, walking once around the outline from the right arm's
    // upper corner. With h = 3 and w = 1 it starts (3, 1), (1, 1), (1, 3). Reordering them would
    // make the edges cross.
    const double steps[12][2] = {{h, w},   {w, w},   {w, h},   {-w, h}, {-w, w}, {-h, w},
                                 {-h, -w}, {-w, -w}, {-w, -h}, {w, -h}, {w, -w}, {h, -w}};
    AcArray<AcGePoint3d> corners;
    for (const auto& step : steps)
        corners.append(p + x * step[0] + y * step[1]);
    DrawCorners(stream, state, corners, 0);
}

// ---------------------------------------------------------------------------
// Grip points and the host's callbacks

struct CGripPoint::AppData {
    // Points back to the owner, which deletes this block in its destructor. The grip record and
    // the dimension data share the block, so they may use it only while the grip point lives.
    CGripPoint* grip;
};

// The functions the host calls through a grip record; each finds its grip
// point through the record's application data.
struct GripCallbacks {
    static CGripPoint* Of(void* appData) {
        return appData ? static_cast<CGripPoint::AppData*>(appData)->grip : nullptr;
    }

    // The host takes plain function pointers, so the member function is a template argument and
    // each handler gets its own static function. The handler's int is cast straight to the host's
    // enum and therefore has to be one of its values.
    template <int (CGripPoint::*Handler)(AcDbEntity*, int)>
    static AcDbGripOperations::ReturnValue Operation(AcDbGripData* data, const AcDbObjectId& entityId,
                                                     int flags) {
        CGripPoint* grip = Of(data ? data->appData() : nullptr);
        AcDbEntity* entity = nullptr;
        // The grip is tested first, so a failure here leaves no entity open.
        if (grip == nullptr || acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk)
            return AcDbGripOperations::eFailure;
        const int result = (grip->*Handler)(entity, flags);
        // Balances the open above. Handlers must not keep the entity pointer beyond their call.
        entity->close();
        return static_cast<AcDbGripOperations::ReturnValue>(result);
    }

    static const wchar_t* ToolTip(AcDbGripData* data) {
        CGripPoint* grip = Of(data ? data->appData() : nullptr);
        return grip ? grip->GetToolTip() : nullptr;
    }

    static void MenuItem(unsigned item) { firePendingGripMenu(item); }

    // Asks the first hot grip for its menu. The host's item callback receives only a number, so it
    // is given MenuItem, while the grip's own callback and the first entity id wait in the pending
    // slot.
    static AcDbGripOperations::ReturnValue RightClick(AcDbGripDataPtrArray& hotGrips,
                                                      const AcDbObjectIdArray& ids, CString& menuName,
                                                      HMENU& menu, ContextMenuItemIndexPtr& callback) {
        GripMenuItemCallback pending = nullptr;
        // Clears the previous menu's callback before anything can return. Without a grip, a later
        // item then reaches no callback instead of one left from another entity.
        setPendingGripMenu(ids.isEmpty() ? AcDbObjectId() : ids.first(), nullptr);
        callback = MenuItem;
        CGripPoint* grip =
            hotGrips.isEmpty() || hotGrips.first() == nullptr ? nullptr : Of(hotGrips.first()->appData());
        if (grip == nullptr) return AcDbGripOperations::eOk;
        const int result = grip->GetRightClickMenu(ids, menuName, menu, pending);
        setPendingGripMenu(ids.isEmpty() ? AcDbObjectId() : ids.first(), pending);
        return static_cast<AcDbGripOperations::ReturnValue>(result);
    }

    // Reports an edited dimension value to the grip that made the dimension. The offset goes back
    // unchanged.
    static AcGeVector3d DimensionValue(AcDbDimData* dim, AcDbEntity* entity, double value,
                                       const AcGeVector3d& offset) {
        if (CGripPoint* grip = Of(dim ? dim->appData() : nullptr)) grip->OnDimensionValue(dim, entity, value);
        return offset;
    }

    // Collects a grip's dimensions while the entity is open for reading, then ties each of them to
    // the grip.
    template <void (CGripPoint::*Getter)(AcDbEntity*, double, AcDbDimDataPtrArray&)>
    static void Dimensions(AcDbGripData* data, const AcDbObjectId& entityId, double scale,
                           AcDbDimDataPtrArray& dims) {
        CGripPoint* grip = Of(data ? data->appData() : nullptr);
        AcDbEntity* entity = nullptr;
        if (grip == nullptr || acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk) return;
        (grip->*Getter)(entity, scale, dims);
        grip->Update(entity);
        for (int i = 0; i < dims.length(); ++i) {
            if (dims[i] == nullptr) continue;
            // AddDimData does not set the application data. Without this step DimensionValue could
            // not find the grip and typed values would be lost.
            dims[i]->setAppData(grip->m_appData);
            // A value function the getter chose itself is kept.
            if (dims[i]->dimValueFunc() == nullptr) dims[i]->setDimValueFunc(DimensionValue);
        }
        entity->close();
    }

    // Draws nothing and returns false, leaving the work to ViewportDraw, where the pixel scale is
    // known.
    static bool WorldDraw(AcDbGripData*, AcGiWorldDraw*, const AcDbObjectId&, AcDbGripOperations::DrawType,
                          AcGePoint3d*, double) {
        return false;
    }

    static void ViewportDraw(AcDbGripData* data, AcGiViewportDraw* draw, const AcDbObjectId& entityId,
                             AcDbGripOperations::DrawType state, AcGePoint3d*, int size) {
        CGripPoint* grip = Of(data ? data->appData() : nullptr);
        if (grip == nullptr || draw == nullptr) return;
        CStreamAcGi stream(entityId.database(), draw);
        // The traits in force are copied to the stream first, so whatever a glyph does not push
        // itself keeps the host's setting. Thickness is the exception and is forced to 0, which
        // keeps glyphs flat.
        const AcGiSubEntityTraits& traits = draw->subEntityTraits();
        stream.PushSelectionMarker(0);
        stream.PushLayer(traits.layerId());
        stream.PushColorIndex(traits.color());
        stream.PushLinetype(traits.lineTypeId());
        stream.PushFillType(traits.fillType());
        stream.PushLineWeight(traits.lineWeight());
        stream.PushLinetypeScale(traits.lineTypeScale());
        stream.PushThickness(0.0);
        stream.PushPlotStyle(static_cast<AcDb::PlotStyleNameType>(traits.plotStyleNameType()),
                             traits.plotStyleNameId());
        grip->Draw(&stream, state, size);
    }
};

CGripPoint::CGripPoint() {
    Init(0, 0, AcGePoint3d::kOrigin, nullptr);
}

CGripPoint::CGripPoint(int index, int unused, const AcGePoint3d& position, CGripGlyph* glyph) {
    Init(index, unused, position, glyph);
}

CGripPoint::CGripPoint(int index, int unused, CGripGlyph* glyph) {
    Init(index, unused, AcGePoint3d::kOrigin, glyph);
}

// The glyph and the application data belong to the grip point. The record is not deleted here, as
// GetGripPoints hands it to the host.
CGripPoint::~CGripPoint() {
    delete m_glyph;
    delete m_appData;
}

// Shared by the constructors. It takes ownership of the glyph, or makes the square one when given
// null, so a new grip point can be drawn at once. The second argument is ignored.
void CGripPoint::Init(int index, int, const AcGePoint3d& position, CGripGlyph* glyph) {
    if (glyph == nullptr) glyph = new CGripGlyphAcad(this);
    m_index = index;
    m_xAxis = AcGeVector3d::kXAxis;
    m_yAxis = AcGeVector3d::kYAxis;
    if (m_appData == nullptr) m_appData = new AppData{this};
    m_gripData = new AcDbGripData(position, m_appData);
    m_gripData->setHotGripFunc(GripCallbacks::Operation<&CGripPoint::OnHotGrip>);
    m_gripData->setHoverFunc(GripCallbacks::Operation<&CGripPoint::OnHover>);
    m_gripData->setToolTipFunc(GripCallbacks::ToolTip);
    m_gripData->setRtClk(GripCallbacks::RightClick);
    m_gripData->setHoverDimensionFunc(GripCallbacks::Dimensions<&CGripPoint::GetHoverDimensions>);
    m_gripData->setHotGripDimensionFunc(GripCallbacks::Dimensions<&CGripPoint::GetHotGripDimensions>);
    delete m_glyph;
    m_glyph = glyph;
    // Must follow the creation of the record, which it writes to.
    SetDrawFunctions(true);
}

// Null functions leave the drawing of the grip to the host.
void CGripPoint::SetDrawFunctions(bool set) {
    m_gripData->setWorldDraw(set ? GripCallbacks::WorldDraw : nullptr);
    m_gripData->setViewportDraw(set ? GripCallbacks::ViewportDraw : nullptr);
}

// Takes ownership of the glyph. Null removes the custom drawing along with the old glyph.
void CGripPoint::SetGlyph(CGripGlyph* glyph) {
    // Setting the same glyph again must stop here, or the delete below would destroy the one being
    // kept.
    if (glyph == m_glyph) return;
    delete m_glyph;
    m_glyph = glyph;
    SetDrawFunctions(glyph != nullptr);
}

// Axes are stored at unit length because glyphs multiply them by their size; a longer axis would
// stretch the shape.
void CGripPoint::SetXAxis(const AcGeVector3d& axis) {
    m_xAxis = axis.normal(AcGeContext::gTol);
}

void CGripPoint::SetYAxis(const AcGeVector3d& axis) {
    m_yAxis = axis.normal(AcGeContext::gTol);
}

// Derives both axes from one direction in the XY plane, Y being X turned a quarter turn about the
// world Z axis. The direction (0, 5, 0) gives X = (0, 1, 0) and Y = (-1, 0, 0).
void CGripPoint::SetDirection(const AcGeVector3d& direction) {
    m_xAxis = direction.normal(AcGeContext::gTol);
    AcGeVector3d y = m_xAxis;
    y.rotateBy(ge::kPi / 2, AcGeVector3d::kZAxis);
    m_yAxis = y.normal(AcGeContext::gTol);
}

// For use inside a dimension getter: Dimensions adds the application data to everything in dims
// afterwards. The handler is filed under the new object's address, where OnDimensionValue looks it
// up.
AcDbDimData* CGripPoint::AddDimData(AcDbDimDataPtrArray& dims, AcDbDimension* dimension,
                                    const AcDbObjectId& ownerId, unsigned bitFlags,
                                    GripDimensionHandler handler) {
    auto* dim = new AcDbDimData(dimension, GripCallbacks::DimensionValue, bitFlags);
    dim->setOwnerId(ownerId);
    dims.append(dim);
    m_dimHandlers[dim] = handler;
    return dim;
}

// Zero is Acad::eOk, so a grip that does not override this accepts the move without changing the
// entity.
int CGripPoint::Move(AcDbEntity*, const AcGeVector3d&) {
    return 0;
}
int CGripPoint::Reserved(AcDbEntity*, int) {
    return 0;
}
int CGripPoint::OnHover(AcDbEntity*, int) {
    return 0;
}
const wchar_t* CGripPoint::GetToolTip() {
    return nullptr;
}
void CGripPoint::GetDimensions(AcDbEntity*, double, AcDbDimDataPtrArray&) {}
// Hover and hot dimensions both default to GetDimensions; overriding that one method serves both,
// overriding one of these separates them.
void CGripPoint::GetHoverDimensions(AcDbEntity* entity, double scale, AcDbDimDataPtrArray& dims) {
    GetDimensions(entity, scale, dims);
}
void CGripPoint::GetHotGripDimensions(AcDbEntity* entity, double scale, AcDbDimDataPtrArray& dims) {
    GetDimensions(entity, scale, dims);
}
// A hook that runs after a move and after dimensions are collected, for grips that must follow the
// entity.
void CGripPoint::Update(AcDbEntity*) {}

// Dimensions without a handler, or with an empty one, are ignored.
void CGripPoint::OnDimensionValue(AcDbDimData* dim, AcDbEntity* entity, double value) {
    const auto found = m_dimHandlers.find(dim);
    if (found != m_dimHandlers.end() && found->second) found->second(entity, value);
}

int CGripPoint::GetHotGripMenu(const AcDbObjectId&, CString&, HMENU&, GripMenuItemCallback&) {
    return 0;
}
int CGripPoint::GetRightClickMenu(const AcDbObjectIdArray&, CString&, HMENU&, GripMenuItemCallback&) {
    return 0;
}

void CGripPoint::Draw(CStreamAcad* stream, int state, double size) {
    if (m_glyph) m_glyph->Draw(stream, state, size);
}

// Shows the grip's own menu on a click, if it supplies one. Without a menu the click proceeds as
// usual with eOk; with one, eGripHotToWarm returns the grip to warm so that no stretch begins.
int CGripPoint::OnHotGrip(AcDbEntity* entity, int) {
    CString name;
    HMENU menu = nullptr;
    GripMenuItemCallback callback = nullptr;
    const AcDbObjectId id = entity ? entity->objectId() : AcDbObjectId();
    GetHotGripMenu(id, name, menu, callback);
    if (menu == nullptr) return AcDbGripOperations::eOk;
    // Comes before the menu is shown, since the chosen item is sent to whatever is pending at that
    // time.
    setPendingGripMenu(id, callback);
    CAppEditorServices* editor = getEditorServices();
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CPoint pixel(0, 0);
    // The menu opens at the grip rather than at the cursor. The cursor only tells which viewport's
    // window number to use for the conversion.
    editor->WorldToPixel(editor->GetWindowNumber(cursor.x, cursor.y), GetPosition(), pixel);
    POINT at{pixel.x, pixel.y};
    // WorldToPixel's result is treated as relative to the view, while the popup needs screen
    // coordinates.
    if (CView* view = editor->GetDrawingView()) static_cast<CWnd*>(view)->ClientToScreen(&at);
    trackGripMenu(menu, at.x, at.y);
    return AcDbGripOperations::eGripHotToWarm;
}

CGripPointEntityPosition::CGripPointEntityPosition() = default;

// The null glyph selects the square, and the base starts at the origin until the position is set.
CGripPointEntityPosition::CGripPointEntityPosition(int index, int unused, const AcGePoint3d& position)
    : CGripPoint(index, unused, nullptr) {
    SetPosition(position);
}

// Dragging this grip shifts the whole entity: an offset of (5, 0, 0) moves everything by 5 along
// X.
int CGripPointEntityPosition::Move(AcDbEntity* entity, const AcGeVector3d& offset) {
    if (entity) entity->transformBy(AcGeMatrix3d::translation(offset));
    return 0;
}

// ---------------------------------------------------------------------------
// Factories

CGripFactory::~CGripFactory() {
    RemoveAllGrips();
}

void CGripFactory::Notify(AcDbEntity*, int) {}

// Grip points are freed only on this status. Until then the host may still call through their
// records.
void CGripFactory::GripStatus(AcDbEntity* entity, AcDb::GripStat status) {
    if (status == AcDb::kGripsToBeDeleted && entity) RemoveGrips(entity->objectId());
}

// Only the first application data entry is used, so one grip moves per call. Update runs after
// Move so that it sees the new geometry.
int CGripFactory::MoveGripPointsAt(AcDbEntity* entity, const AcDbVoidPtrArray& appData,
                                   const AcGeVector3d& offset) {
    CGripPoint* grip = appData.isEmpty() ? nullptr : GripCallbacks::Of(appData.first());
    if (grip == nullptr) return Acad::eInvalidInput;
    const int result = grip->Move(entity, offset);
    grip->Update(entity);
    return result;
}

// Frees all batches collected for the entity, since repeated GetGripPoints calls add one each.
// Returns 1 if there were any, 0 if not.
int CGripFactory::RemoveGrips(const AcDbObjectId& entityId) {
    const auto found = m_grips.find(entityId);
    if (found == m_grips.end()) return 0;
    for (auto& points : found->second)
        for (CGripPoint* point : points)
            delete point;
    m_grips.erase(found);
    return 1;
}

void CGripFactory::RemoveAllGrips() {
    // Each pass erases the first entry, so the loop restarts from begin() instead of holding an
    // iterator that the erase would invalidate.
    while (!m_grips.empty())
        RemoveGrips(m_grips.begin()->first);
}

// ---------------------------------------------------------------------------
// The manager

CGripManager::~CGripManager() {
    // Only the lists are deleted below; the factories in them are not owned by the manager.
    destroyGripMenuWindow();
    for (auto& [cls, factories] : m_factories)
        delete factories;
}

void CGripManager::AddFactory(CGripFactory* factory) {
    if (factory == nullptr) return;
    // Indexing creates a null entry for a class seen for the first time, which the next line
    // replaces with a list.
    std::vector<CGripFactory*>*& factories = m_factories[factory->GetClass()];
    if (factories == nullptr) factories = new std::vector<CGripFactory*>;
    // A factory added twice would produce its grips twice.
    for (CGripFactory* known : *factories)
        if (known == factory) return;
    factories->push_back(factory);
}

bool CGripManager::RemoveFactory(CGripFactory* factory) {
    if (factory == nullptr) return false;
    const auto found = m_factories.find(factory->GetClass());
    if (found == m_factories.end()) return false;
    std::vector<CGripFactory*>& factories = *found->second;
    for (auto it = factories.begin(); it != factories.end(); ++it) {
        if (*it != factory) continue;
        factories.erase(it);
        // An emptied list is dropped with its entry. The lookups elsewhere can then take a found
        // entry to mean at least one factory.
        if (factories.empty()) {
            delete found->second;
            m_factories.erase(found);
        }
        return true;
    }
    return false;
}

// The lookup uses isA(), the entity's exact class, so a factory registered for a base class is not
// used for derived entities. An unregistered class yields eNotImplementedYet. Null points in a
// factory's list are skipped for the host.
int CGripManager::GetGripPoints(AcDbEntity* entity, AcDbGripDataPtrArray& grips, double viewUnitSize,
                                int gripSize, const AcGeVector3d& viewDirection, int) {
    const auto found = entity ? m_factories.find(entity->isA()) : m_factories.end();
    if (found == m_factories.end()) return Acad::eNotImplementedYet;
    for (CGripFactory* factory : *found->second) {
        std::vector<CGripPoint*> points;
        factory->CreateGripPoints(entity, viewUnitSize, gripSize, viewDirection, points);
        for (CGripPoint* point : points)
            if (point) grips.append(point->GetGripData());
        // Earlier points stay until the host lets go of their records.
        factory->m_grips[entity->objectId()].push_back(std::move(points));
    }
    return Acad::eOk;
}

int CGripManager::MoveGripPointsAt(AcDbEntity* entity, const AcDbVoidPtrArray& appData,
                                   const AcGeVector3d& offset) {
    const auto found = entity ? m_factories.find(entity->isA()) : m_factories.end();
    if (found == m_factories.end()) return Acad::eNotImplementedYet;
    for (CGripFactory* factory : *found->second)
        factory->MoveGripPointsAt(entity, appData, offset);
    return Acad::eOk;
}

// Passes the status to the class's factories, which is how their stored grip points come to be
// freed.
void CGripManager::GripStatus(AcDbEntity* entity, AcDb::GripStat status) {
    const auto found = entity ? m_factories.find(entity->isA()) : m_factories.end();
    if (found == m_factories.end()) return;
    for (CGripFactory* factory : *found->second)
        factory->GripStatus(entity, status);
}

void CGripManager::Notify(AcDbEntity* entity, int value) {
    const auto found = entity ? m_factories.find(entity->isA()) : m_factories.end();
    if (found == m_factories.end()) return;
    for (CGripFactory* factory : *found->second)
        factory->Notify(entity, value);
}

// Gives null when the application services are absent, so callers need to check.
CGripManager* getGripManager() {
    CApplicationServices* services = getApplicationServices();
    return services ? services->GetGripManager() : nullptr;
}

} // namespace Tarvel
