// The scene's drawing utilities: setting up an OpenGL rendering context on a
// window's device context, the view (orthographic or perspective), lines and
// rectangles, and bitmap files loaded as textures. Everything runs on the
// calling thread against the rendering context current there; nothing is
// kept between calls.
//
// Colours are Windows colour references (red in the lowest byte), given to GL
// as glColor3f with each byte divided by 255.
//
// Bitmaps: LoadBitmapW decodes Windows device-independent bitmaps with the
// 12- or 40-byte header, with or without the file header, of 1, 4, 8, 16,
// 24 or 32 bits per pixel (16 and 32 bits plain or with bit-field masks,
// no run-length compression). The pixels come back as width x height groups
// of red, green and blue bytes, rows from the bottom up, with no padding.
// Nothing in the file is trusted: a file whose header, palette or rows do not
// fit its length, or whose values make no bitmap, gives null.
#pragma once
#pragma GCC visibility push(default)

#include "gl/gl.h"
#include "gl/wgl.h"
#include "scene3d/scenegeom.h"

#include "base/wintypes.h"

class CDbDatabase;

// A decoded image: sizeX x sizeY pixels of three bytes (red, green, blue),
// rows from the bottom up. The record owns its pixels; deleting it frees them.
struct _AUX_RGBImageRec {
    _AUX_RGBImageRec() = default;
    ~_AUX_RGBImageRec() { delete[] data; }
    _AUX_RGBImageRec(const _AUX_RGBImageRec&) = delete;
    _AUX_RGBImageRec& operator=(const _AUX_RGBImageRec&) = delete;

    GLint sizeX = 0;
    GLint sizeY = 0;
    unsigned char* data = nullptr;
};

class COpenGlUtils {
public:
    virtual ~COpenGlUtils() = default;

    // A line in the colour (z ignored), the colour reset to white after it.
    static void glDrawLine(CGePoint3d start, CGePoint3d end, COLORREF color);
    // The rectangle of corner p and opposite corner q: its corners p,
    // (p.x, q.y), q, (q.x, p.y) as one filled polygon (the colour is left
    // current) or as four lines of glDrawLine.
    static void glRectangle(CGePoint3d p, CGePoint3d q, COLORREF color, bool filled);
    // The same from (minimum x, maximum y) to (maximum x, minimum y).
    static void glRectangle(const CGeRectangle& r, COLORREF color, bool filled);
    // True when the axis-parallel boxes of the segments a-b and c-d overlap
    // or touch.
    static bool CrossRect(CGePoint3d a, CGePoint3d b, CGePoint3d c, CGePoint3d d);

    // The decoded bitmap file (see above), owned by the caller (delete), or
    // null for a null path, a file that cannot be read or a bitmap that
    // cannot be decoded.
    static _AUX_RGBImageRec* LoadBitmapW(const wchar_t* path);
    // Loads the bitmap as a new 2-D texture (linear filters, RGB) of the
    // current context and answers true; false when the file gives no image,
    // and then no texture is made and `texture` keeps its value.
    static bool LoadGlTexture(const wchar_t* path, GLuint& texture);

    // The viewport of the window's size, the projection 2 s units wide
    // centred on the origin with the height following the window's aspect
    // (a width of 0 counts as 1), depth -10000 to 10000, the model-view
    // matrix the identity.
    static void SetupOrtho(int width, int height, float halfWidth);
    // The viewport, a 45-degree perspective of the window's aspect (1 for a
    // height of 0) from 100 to 10000, the model-view matrix the identity.
    static void SetupPerspective(int width, int height);

    // The calling thread's current device and rendering contexts.
    static void GetCurrent(HDC& dc, HGLRC& rc);
    // wglMakeCurrent's result.
    static int SetCurrent(HDC dc, HGLRC rc);
    // Chooses and sets the scene's pixel format (drawn to a window, OpenGL,
    // double-buffered, RGBA, 24 colour and 32 depth bits): 1, or 0 on failure.
    static int SetupPixelFormat(HDC dc);
    // The pixel format, a new rendering context in `rc` (null when it could
    // not be made) and that context made current; false when a step fails.
    static bool InitializeOpenGL(HDC dc, HGLRC& rc);

private:
    static bool PointInRect(Point2f p, Point2f a, Point2f b);
};

// A picking aid with no working operations yet: it keeps its database (not
// owned), a rectangle, the picker's position and width.
class CPickManager {
public:
    explicit CPickManager(CDbDatabase* database);
    CPickManager(const CPickManager&) = delete;
    CPickManager& operator=(const CPickManager&) = delete;
    virtual ~CPickManager() = default;

    void SetPickerPosition(const CGePoint3d& position);
    void SetPickerWidth(int width);

protected:
    void DrawPicker();
    void Check();

    CDbDatabase* m_database = nullptr;
    CGeRectangle m_rect;
    CGePoint3d m_position;
    int m_width = 1;
};

#pragma GCC visibility pop
