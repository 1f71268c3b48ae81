// The background of the allocation view: a coordinate grid over a fixed
// extent (lines every 10 units, darker every 100 and 1000, the two axes in
// black) and two rulers along the top and left edges of the part of the
// world the view shows, each with a red mark at the cursor.
//
// The view draws the rulers before its scene and the grid after it, all in
// the plane z = 0 with the depth test on, so the rulers stay over the scene
// and the scene over the grid.
#pragma once
#pragma GCC visibility push(default)

#include "scene3d/scenegeom.h"

#include "base/wintypes.h"

class CEaCanvas {
public:
    // The grid runs from minX to maxX across and from -10000 to 10000 up.
    CEaCanvas(float minX, float maxX);
    virtual ~CEaCanvas() = default;

    void SetCursorPoint(const CGePoint3d& point) { m_cursor = point; }
    // The part of the world the view shows (minimum x, maximum x, maximum y,
    // minimum y).
    void SetViewRect(const CGeRectangle& rect);
    const CGePoint3d& GetCursorPoint() const { return m_cursor; }
    const CGeRectangle& GetViewRect() const { return m_viewRect; }

    void DrawGrid() const;
    void DrawRulers() const;

    // The colour of the grid line at v: 1000s, 100s, the rest.
    static COLORREF GridColour(long long v);

private:
    float m_minX;
    float m_maxX;
    float m_maxY = 10000;
    float m_minY = -10000;
    CGePoint3d m_cursor;
    CGeRectangle m_viewRect;
};

#pragma GCC visibility pop
