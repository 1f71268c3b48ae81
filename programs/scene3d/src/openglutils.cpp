/*
 * Wraps immediate-mode drawing, bitmap textures, projections and context creation in static
 * functions that act on the context current on the calling thread. One has to be made current
 * first, through InitializeOpenGL or SetCurrent. A texture goes from path to file bytes, to
 * decoded rows, to GL, and the image in between is freed before the call returns. SetupOrtho and
 * SetupPerspective replace the projection and leave the model-view matrix selected for the drawing
 * that follows.
 */
#include "scene3d/openglutils.h"

#include "bitmapdecode.h"
#include "glcolor.h"

#include "base/pathmap.h"
#include "gl/glu.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr double kOrthoDepth = 10000;
constexpr double kPerspectiveFieldOfView = 45;
constexpr double kPerspectiveNear = 100;
constexpr double kPerspectiveFar = 10000;

void Vertex2(const CGePoint3d& p) {
    glVertex2f(GLfloat(p.x), GLfloat(p.y));
}

// The file's bytes; false when it cannot be opened for reading.
bool ReadFileBytes(const wchar_t* path, std::vector<std::uint8_t>& bytes) {
    const std::string native = platform::MapPath(path);
    if (native.empty()) return false;
    std::ifstream in(native, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The stream was opened at its end, so this position is the file's length; a failed query
    // gives -1.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0);
    // Exactly the file's size, so that nothing beyond it can be read.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
    bytes.swap(data);
    return true;
}

} // namespace

void COpenGlUtils::glDrawLine(CGePoint3d start, CGePoint3d end, COLORREF color) {
    glBegin(GL_LINES);
    scene3d::GlColor(color);
    Vertex2(start);
    Vertex2(end);
    // Set after the last vertex, white colours neither end of the line but stays current for what
    // is drawn next.
    glColor3f(1, 1, 1);
    glEnd();
}

void COpenGlUtils::glRectangle(CGePoint3d p, CGePoint3d q, COLORREF color, bool filled) {
    // The order runs round the edge, so neighbours share a side: p (0, 2) and q (3, 0) give (0,
    // 2), (0, 0), (3, 0), (3, 2).
    const CGePoint3d corners[4] = {p, CGePoint3d(p.x, q.y, p.z), q, CGePoint3d(q.x, p.y, p.z)};
    if (filled) {
        scene3d::GlColor(color);
        glBegin(GL_POLYGON);
        for (const CGePoint3d& c : corners) Vertex2(c);
        glEnd();
        return;
    }
    for (int i = 0; i < 4; ++i) glDrawLine(corners[i], corners[(i + 1) % 4], color);
}

void COpenGlUtils::glRectangle(const CGeRectangle& r, COLORREF color, bool filled) {
    glRectangle(CGePoint3d(r.m_minX, r.m_maxY, 0), CGePoint3d(r.m_maxX, r.m_minY, 0), color, filled);
}

bool COpenGlUtils::CrossRect(CGePoint3d a, CGePoint3d b, CGePoint3d c, CGePoint3d d) {
    auto overlap = [](double a0, double a1, double c0, double c1) {
        const double lowA = a0 < a1 ? a0 : a1, highA = a0 < a1 ? a1 : a0;
        const double lowC = c0 < c1 ? c0 : c1, highC = c0 < c1 ? c1 : c0;
        // The ranges include their ends: 0 to 2 and 2 to 5 overlap, 0 to 2 and 3 to 5 do not.
        return lowA <= highC && lowC <= highA;
    };
    return overlap(a.y, b.y, c.y, d.y) && overlap(a.x, b.x, c.x, d.x);
}

bool COpenGlUtils::PointInRect(Point2f p, Point2f a, Point2f b) {
    // The corner a has to hold the smaller x and y; with the corners swapped no point passes.
    return a.x < p.x && p.x < b.x && a.y < p.y && p.y < b.y;
}

_AUX_RGBImageRec* COpenGlUtils::LoadBitmapW(const wchar_t* path) {
    if (!path) return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return nullptr;
    scene3d::DecodedBitmap bitmap;
    if (!scene3d::DecodeBitmap(bytes.data(), bytes.size(), bitmap)) return nullptr;
    auto* image = new _AUX_RGBImageRec;
    image->sizeX = bitmap.width;
    image->sizeY = bitmap.height;
    // The record's destructor uses delete[], so the pixels have to come from new[].
    image->data = new unsigned char[bitmap.rgb.size()];
    std::memcpy(image->data, bitmap.rgb.data(), bitmap.rgb.size());
    return image;
}

bool COpenGlUtils::LoadGlTexture(const wchar_t* path, GLuint& texture) {
    _AUX_RGBImageRec* image = LoadBitmapW(path);
    if (!image) return false;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // GL reads rows padded to four bytes (its unpack alignment); the image's
    // rows have no padding, so rows of another length go up padded.
    const std::size_t rowBytes = std::size_t(image->sizeX) * 3;
    // Three pixels take 9 bytes and become 12; four take 12 and go up as they are.
    const std::size_t paddedRow = (rowBytes + 3) / 4 * 4;
    std::vector<unsigned char> padded;
    const unsigned char* pixels = image->data;
    if (paddedRow != rowBytes) {
        padded.assign(paddedRow * std::size_t(image->sizeY), 0);
        for (std::size_t y = 0; y < std::size_t(image->sizeY); ++y)
            std::memcpy(padded.data() + y * paddedRow, image->data + y * rowBytes, rowBytes);
        pixels = padded.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image->sizeX, image->sizeY, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    // GL has copied the pixels by the time glTexImage2D returns, so the image can go; the texture
    // stays bound.
    delete image;
    return true;
}

void COpenGlUtils::SetupOrtho(int width, int height, float halfWidth) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window of no width is taken as one pixel wide.
    const double ratio = double(height) / double(width == 0 ? 1 : width);
    const double s = halfWidth;
    // A window of 800 x 600 with a half width of 10 shows x from -10 to 10 and y from -7.5 to 7.5.
    glOrtho(-s, s, -s * ratio, s * ratio, -kOrthoDepth, kOrthoDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void COpenGlUtils::SetupPerspective(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = height == 0 ? 1.0 : double(width) / double(height);
    gluPerspective(kPerspectiveFieldOfView, aspect, kPerspectiveNear, kPerspectiveFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void COpenGlUtils::GetCurrent(HDC& dc, HGLRC& rc) {
    dc = wglGetCurrentDC();
    rc = wglGetCurrentContext();
}

int COpenGlUtils::SetCurrent(HDC dc, HGLRC rc) {
    return wglMakeCurrent(dc, rc);
}

int COpenGlUtils::SetupPixelFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd;
    // Zeroed first, so that the fields not set below ask for nothing.
    std::memset(&pfd, 0, sizeof pfd);
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0) return 0;
    return SetPixelFormat(dc, format, &pfd) ? 1 : 0;
}

bool COpenGlUtils::InitializeOpenGL(HDC dc, HGLRC& rc) {
    if (!SetupPixelFormat(dc)) return false;
    // The pixel format has to be set before this, as the context takes its format from the device
    // context.
    rc = wglCreateContext(dc);
    if (!rc) return false;
    // When this step fails, rc still holds the new context, which is left to the caller.
    return SetCurrent(dc, rc) != 0;
}

// Until the setters are called the position is the origin and the width 1.
CPickManager::CPickManager(CDbDatabase* database) : m_database(database) {}

void CPickManager::SetPickerPosition(const CGePoint3d& position) {
    m_position = position;
}

void CPickManager::SetPickerWidth(int width) {
    m_width = width;
}

void CPickManager::DrawPicker() {}

void CPickManager::Check() {}
