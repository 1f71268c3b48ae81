// The grip framework: grip points with their glyphs, the factories that
// make them for one run-time class, and the manager that hands their grip
// records to the host and routes the host's grip events back.
//
// A grip point owns its glyph and a small application-data record through
// which the host's callbacks find it; the grip record itself is the host's
// once handed over. A factory keeps the grip points it made per entity until
// the host reports that the grips are to be deleted (kGripsToBeDeleted) or
// the factory ends; points replaced by a second request for the same entity
// are kept until then too, since the host may still hold their records.
//
// Factories serve the exact run-time class they are registered for, never a
// class derived from it. The manager does not own the factories.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/cmcolor.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "rx/rxobject.h"

#include <map>
#include <vector>

class AcDbEntity;

namespace Tarvel {

class CGripPoint;
class CStreamAcad;
struct GripCallbacks;

// The figure drawn for a grip: filled in the colour of its state (normal,
// hover, hot; the stream's colour for the drag image), outlined in the
// contour colour in the normal state, sized in pixels.
class CGripGlyph {
public:
    CGripGlyph();
    explicit CGripGlyph(CGripPoint* grip);
    CGripGlyph(const CGripGlyph&) = default;
    CGripGlyph& operator=(const CGripGlyph&) = default;
    virtual ~CGripGlyph() = default;

    // Draws on a display stream on a viewport; nothing elsewhere.
    virtual void Draw(CStreamAcad* stream, int state, double size);

    AcCmColor& GetColor() { return m_color; }
    AcCmColor& GetHotColor() { return m_hotColor; }
    AcCmColor& GetHoverColor() { return m_hoverColor; }
    AcCmColor& GetContourColor() { return m_contourColor; }
    void SetColor(const AcCmColor& color) { m_color = color; }
    void SetColorIndex(Adesk::UInt16 index) { m_color.setColorIndex(index); }
    CGripPoint* GetGrip() const { return m_grip; }

protected:
    // Fills the corners (in the grip's plane, h units a size) and outlines
    // them in the normal state as a closed polyline of the kind.
    void DrawCorners(CStreamAcad* stream, int state, const AcArray<AcGePoint3d>& corners, int outlineKind);
    // The grip's half size in drawing units at its position, or 0 when the
    // stream has no viewport to measure with.
    double UnitsOf(CStreamAcad* stream, double size) const;

    CGripPoint* m_grip = nullptr;
    AcCmColor m_color, m_hotColor, m_hoverColor, m_contourColor;
};

// The square of the host's own grips, 2 × size pixels wide.
class CGripGlyphAcad : public CGripGlyph {
public:
    using CGripGlyph::CGripGlyph;
    void Draw(CStreamAcad* stream, int state, double size) override;
};

// A triangle pointing along the grip's X axis.
class CGripGlyphArrow : public CGripGlyph {
public:
    using CGripGlyph::CGripGlyph;
    void Draw(CStreamAcad* stream, int state, double size) override;
};

// A plus sign.
class CGripGlyphPlus : public CGripGlyph {
public:
    using CGripGlyph::CGripGlyph;
    void Draw(CStreamAcad* stream, int state, double size) override;
};

// The lookup triangle (the arrow's shape).
class CGripGlyphEnum : public CGripGlyph {
public:
    using CGripGlyph::CGripGlyph;
    void Draw(CStreamAcad* stream, int state, double size) override;
};

// The entity id and the number of the item chosen from a grip's menu.
typedef void (*GripMenuItemCallback)(const AcDbObjectId& entityId, unsigned item);
typedef void (*GripDimensionHandler)(AcDbEntity* entity, double value);

class CGripPoint {
public:
    CGripPoint();
    CGripPoint(int index, int unused, const AcGePoint3d& position, CGripGlyph* glyph);
    CGripPoint(int index, int unused, CGripGlyph* glyph);
    virtual ~CGripPoint();
    CGripPoint(const CGripPoint&) = delete;
    CGripPoint& operator=(const CGripPoint&) = delete;

    virtual int Move(AcDbEntity* entity, const AcGeVector3d& offset);
    virtual int Reserved(AcDbEntity* entity, int);
    // Opens the menu of GetHotGripMenu: eGripHotToWarm after it, eOk (0)
    // when there is none.
    virtual int OnHotGrip(AcDbEntity* entity, int contextFlags);
    virtual int OnHover(AcDbEntity* entity, int contextFlags);
    virtual const wchar_t* GetToolTip();
    virtual void GetDimensions(AcDbEntity* entity, double dimScale, AcDbDimDataPtrArray& dims);
    virtual void GetHoverDimensions(AcDbEntity* entity, double dimScale, AcDbDimDataPtrArray& dims);
    virtual void GetHotGripDimensions(AcDbEntity* entity, double dimScale, AcDbDimDataPtrArray& dims);
    virtual void Update(AcDbEntity* entity);
    virtual void OnDimensionValue(AcDbDimData* dim, AcDbEntity* entity, double value);
    virtual int GetHotGripMenu(const AcDbObjectId& entityId, CString& menuName, HMENU& menu,
                               GripMenuItemCallback& callback);
    virtual int GetRightClickMenu(const AcDbObjectIdArray& entityIds, CString& menuName, HMENU& menu,
                                  GripMenuItemCallback& callback);
    virtual void Draw(CStreamAcad* stream, int state, double size);

    void Init(int index, int unused, const AcGePoint3d& position, CGripGlyph* glyph);
    int GetIndex() const { return m_index; }
    AcDbGripData* GetGripData() const { return m_gripData; }
    CGripGlyph* GetGlyph() const { return m_glyph; }
    // Replaces the glyph (the old one deleted); null leaves the grip to the
    // host's own figure.
    void SetGlyph(CGripGlyph* glyph);
    AcGePoint3d& GetPosition() { return m_gripData->gripPoint(); }
    void SetPosition(const AcGePoint3d& position) { m_gripData->setGripPoint(position); }
    AcGeVector3d& GetXAxis() { return m_xAxis; }
    AcGeVector3d& GetYAxis() { return m_yAxis; }
    void SetXAxis(const AcGeVector3d& axis);
    void SetYAxis(const AcGeVector3d& axis);
    // X along the vector, Y a quarter turn from it about world Z.
    void SetDirection(const AcGeVector3d& direction);
    // A new dynamic dimension appended to the array, its values handed to
    // the handler.
    AcDbDimData* AddDimData(AcDbDimDataPtrArray& dims, AcDbDimension* dimension, const AcDbObjectId& ownerId,
                            unsigned bitFlags, GripDimensionHandler handler);

private:
    friend struct GripCallbacks;
    void SetDrawFunctions(bool set);

    std::map<AcDbDimData*, GripDimensionHandler> m_dimHandlers;
    int m_index = 0;
    CGripGlyph* m_glyph = nullptr;
    AcDbGripData* m_gripData = nullptr;
    AcGeVector3d m_xAxis = AcGeVector3d::kXAxis;
    AcGeVector3d m_yAxis = AcGeVector3d::kYAxis;
    struct AppData;
    AppData* m_appData = nullptr;
};

// Moves the whole entity with the grip.
class CGripPointEntityPosition : public CGripPoint {
public:
    CGripPointEntityPosition();
    CGripPointEntityPosition(int index, int unused, const AcGePoint3d& position);
    int Move(AcDbEntity* entity, const AcGeVector3d& offset) override;
};

class CGripFactory : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(CGripFactory);
    CGripFactory() = default;
    explicit CGripFactory(AcRxClass* servedClass) : m_class(servedClass) {}
    ~CGripFactory() override;
    CGripFactory(const CGripFactory&) = delete;
    CGripFactory& operator=(const CGripFactory&) = delete;

    virtual void Notify(AcDbEntity* entity, int);
    // kGripsToBeDeleted deletes the entity's grip points.
    virtual void GripStatus(AcDbEntity* entity, AcDb::GripStat status);
    virtual void CreateGripPoints(AcDbEntity* entity, double viewUnitSize, int gripSize,
                                  const AcGeVector3d& viewDirection, std::vector<CGripPoint*>& points) = 0;
    // The first record's grip point moves the entity, then updates it.
    virtual int MoveGripPointsAt(AcDbEntity* entity, const AcDbVoidPtrArray& appData,
                                 const AcGeVector3d& offset);

    AcRxClass* GetClass() const { return m_class; }
    void SetClass(AcRxClass* servedClass) { m_class = servedClass; }
    // Deletes the grip points made for the entity: 1 when there were any.
    int RemoveGrips(const AcDbObjectId& entityId);
    void RemoveAllGrips();

private:
    friend class CGripManager;
    // The points of each request per entity, the last one current.
    std::map<AcDbObjectId, std::vector<std::vector<CGripPoint*>>> m_grips;
    AcRxClass* m_class = nullptr;
};

class CGripManager {
public:
    CGripManager() = default;
    virtual ~CGripManager();
    CGripManager(const CGripManager&) = delete;
    CGripManager& operator=(const CGripManager&) = delete;

    // Under the factory's class, once.
    void AddFactory(CGripFactory* factory);
    // False when the factory is not registered.
    bool RemoveFactory(CGripFactory* factory);
    // The records of every factory's new grip points, factory by factory:
    // 0, or 1 when no factory serves the entity's class.
    int GetGripPoints(AcDbEntity* entity, AcDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                      const AcGeVector3d& viewDirection, int flags);
    int MoveGripPointsAt(AcDbEntity* entity, const AcDbVoidPtrArray& appData, const AcGeVector3d& offset);
    void GripStatus(AcDbEntity* entity, AcDb::GripStat status);
    void Notify(AcDbEntity* entity, int value);

private:
    std::map<AcRxClass*, std::vector<CGripFactory*>*> m_factories;
};

// The services' grip manager, or null while dbframe is not loaded.
CGripManager* getGripManager();

} // namespace Tarvel

#pragma GCC visibility pop
