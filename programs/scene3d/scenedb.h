// The scene database: an ordered list of drawable entities drawn with
// immediate-mode GL into the rendering context current on the calling thread.
//
// Ownership: a caller makes an entity with new and hands it over, to a
// database (AddToEntitySpace) or to a parent entity (AddComponent); the owner
// calls its OnCreate once, keeps it and deletes it. Entities and databases
// cannot be copied: a copy would share what the original owns.
//
// Kinds: every class answers IsKindOf for its own kind name (its static Desc)
// and its bases' names; derived classes elsewhere follow the same pattern.
// Colours are Windows colour references (red in the lowest byte).
#pragma once
#pragma GCC visibility push(default)

#include "gl/gl.h"
#include "gl/wgl.h"
#include "scene3d/scenegeom.h"

#include "base/wintypes.h"

#include <string>
#include <vector>

class CDbObjectId {
public:
    CDbObjectId() = default;
    CDbObjectId(const CDbObjectId&) = default;
    CDbObjectId& operator=(const CDbObjectId&) = default;
    virtual ~CDbObjectId() = default;

    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetHandle(const std::wstring& handle) { m_handle = handle; }
    std::wstring GetHandle() const { return m_handle; }
    void SetType(const std::wstring& type) { m_type = type; }
    std::wstring GetType() const { return m_type; }

    // By index only; the texts take no part.
    bool operator<(const CDbObjectId& other) const { return m_index < other.m_index; }
    bool operator>(const CDbObjectId& other) const { return m_index > other.m_index; }

protected:
    std::wstring m_handle;
    std::wstring m_type;
    int m_index = 0;
};

enum EntityState { ES_NORMAL = 0 };

class CDbEntity {
public:
    CDbEntity() = default;
    CDbEntity(const CDbEntity&) = delete;
    CDbEntity& operator=(const CDbEntity&) = delete;
    // Deletes every component in order.
    virtual ~CDbEntity();

    // Called once by the owner when the entity is handed over; builds the
    // components. The base does nothing and answers true.
    virtual bool OnCreate();
    virtual bool IsKindOf(const std::wstring& kind) const;
    // The base draws every component in order.
    virtual void Draw();
    static const wchar_t* Desc() { return L"Entity"; }

    // Stores the colour and gives it, through this same function, to every
    // component and theirs in turn (depth first).
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // Stores the layer name and gives it to every component the same way.
    void SetLayer(const std::wstring& layer);
    std::wstring GetLayerName() const { return m_layer; }
    void SetExtents(const CGeRectangle& extents) { m_extents = extents; }
    CGeRectangle GetExtents() const { return m_extents; }
    void SetState(EntityState state) { m_state = state; }

protected:
    // Runs the component's OnCreate (its answer is not used) and appends it.
    void AddComponent(CDbEntity* component);
    // Removes every occurrence of the component and deletes it.
    void RemoveComponent(CDbEntity* component);
    // Deletes every component in order and empties the list.
    void RemoveAll();

    std::vector<CDbEntity*> m_components;
    CGeRectangle m_extents;
    COLORREF m_color = 0xFFFFFF;
    std::wstring m_layer = L"0";
    CDbObjectId m_objectId;
    std::wstring m_text;
    EntityState m_state = ES_NORMAL;
};

// A line from start to end in the entity's colour (the colour reset to white after it).
class CDbBaseLine : public CDbEntity {
public:
    void SetStartPoint(const CGePoint3d& p) { m_startPoint = p; }
    void SetEndPoint(const CGePoint3d& p) { m_endPoint = p; }
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;
    static const wchar_t* Desc() { return L"BaseLine"; }

protected:
    CGePoint3d m_startPoint;
    CGePoint3d m_endPoint;
};

// A filled polygon of the outline points in the entity's colour.
class CDbBasePadding : public CDbEntity {
public:
    void SetExtentPoints(const std::vector<CGePoint3d>& points) { m_points = points; }
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;
    static const wchar_t* Desc() { return L"Padding"; }

protected:
    std::vector<CGePoint3d> m_points;
};

class CDbCurve : public CDbEntity {
public:
    void SetStartPoint(const CGePoint3d& p) { m_startPoint = p; }
    void SetEndPoint(const CGePoint3d& p) { m_endPoint = p; }
    void SetLineWidth(double width) { m_lineWidth = width; }
    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    static const wchar_t* Desc() { return L"Curve"; }

protected:
    CGePoint3d m_startPoint;
    CGePoint3d m_endPoint;
    double m_lineWidth = 0;
};

// A thick line: after OnCreate four outline lines (start side, end side and
// the two long sides) in the outline colour and the filled band in the
// line's colour, drawn in that order. Moving an end point moves them; a line
// whose ends coincide has all four corners at that point.
class CDbLine : public CDbCurve {
public:
    CDbLine() = default;
    CDbLine(const CGePoint3d& start, const CGePoint3d& end);

    // Stores the colour as the line's and the outline's; the components made
    // already keep theirs.
    void SetColor(COLORREF color);
    // Stores the outline colour and gives it to the four outline lines.
    void SetRectColor(COLORREF color);
    void SetStartPoint(const CGePoint3d& p);
    void SetEndPoint(const CGePoint3d& p);
    CGePoint3d GetStartPoint() const { return m_startPoint; }
    CGePoint3d GetEndPoint() const { return m_endPoint; }
    double GetLength() const { return m_startPoint.DistanceTo(m_endPoint); }

    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    static const wchar_t* Desc() { return L"Line"; }

protected:
    COLORREF m_rectColor = 0;

private:
    void Corners(CGePoint3d corners[4]) const;
    void RefreshData();
};

// One thick line per pair of consecutive points, made by OnCreate; points set
// later do not change them.
class CDbPolyline : public CDbCurve {
public:
    // The points; the start and end points become the first and last (an
    // empty list leaves them).
    void SetPoints(const std::vector<CGePoint3d>& points);
    // Appends the point and makes it the end point.
    void InsetPoint(const CGePoint3d& p);
    int GetNumOfPoints() const { return int(m_points.size()); }
    // The point at the index; an index out of range leaves `p` unchanged.
    void GetPointAt(int index, CGePoint3d& p) const;

    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    static const wchar_t* Desc() { return L"Polyline"; }

protected:
    std::vector<CGePoint3d> m_points;
};

// A bitmap file drawn as a textured rectangle centred on its position. The
// texture is made by OnCreate in the rendering context current then, and
// deleted with the picture through that context. A picture whose image
// cannot be loaded draws as a white rectangle.
class CDbPicture : public CDbEntity {
public:
    CDbPicture(const std::wstring& imagePath, const CGePoint3d& position, float width, float height);
    ~CDbPicture() override;

    void SetPosition(const CGePoint3d& p) { m_position = p; }
    bool OnCreate() override;
    void Draw() override;

protected:
    std::wstring m_imagePath;
    GLuint m_texture = 0;
    float m_width = 0;
    float m_height = 0;
    CGePoint3d m_position;

private:
    HDC m_textureDc = nullptr;
    HGLRC m_textureContext = nullptr;
};

class CDbDatabase {
public:
    CDbDatabase() = default;
    CDbDatabase(const CDbDatabase&) = delete;
    CDbDatabase& operator=(const CDbDatabase&) = delete;
    virtual ~CDbDatabase();

    void SetDatabaseName(const std::wstring& name) { m_name = name; }
    std::wstring GetDatabaseName() const { return m_name; }

    // Takes the entity over: false for null; otherwise runs its OnCreate
    // (its answer is not used), appends it and answers true.
    bool AddToEntitySpace(CDbEntity* entity);
    // Deletes the entity and closes its place; false when it is not held.
    bool RemovEntity(CDbEntity* entity);
    // Deletes every entity in order.
    void ClearDatabase();

    // The iteration shares one cursor: Begin gives the first entity, Next the
    // one after the cursor, End the last; null past the end or when empty.
    CDbEntity* Begin();
    CDbEntity* Next();
    CDbEntity* End();

    // Draws every entity in order.
    void ShowOnScreen();

protected:
    CDbObjectId m_objectId;
    std::vector<CDbEntity*> m_entities;
    std::vector<CDbEntity*> m_spare[2];
    std::wstring m_name;
    unsigned m_cursor = 0;
};

#pragma GCC visibility pop
