// GDI without rasterising: device contexts record the calls made on them,
// GDI objects keep their creation parameters, and bitmaps keep pixels (see
// CreateDIBSection below).
//
// Every CDC keeps its calls as text lines ("LineTo(10,20)", "TextOut(5,5,\"abc\")"),
// read with Calls(); a DC of a window (CPaintDC, CClientDC, CWindowDC,
// CWnd::GetDC) also appends them to the window's paint log (ui::PaintLog), so
// that a test can look at what an owner-drawn control drew after the DC is gone.
//
// Text metrics are fixed: a character of the first 128 code points is half the
// font's height wide, any other (Chinese) character the full height; a line is
// the font's height. The default font is 12 pixels high (9 points at 96 dpi).
// GetDeviceCaps gives 96 dots per inch and a 1920 by 1080 screen of 32 bits.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "mfc/rect.h"

#include <string>
#include <vector>

class CWnd;
typedef void* HGDIOBJ;

// DrawState: what is drawn and how.
inline constexpr UINT DST_COMPLEX = 0x0000;
inline constexpr UINT DST_TEXT = 0x0001;
inline constexpr UINT DST_PREFIXTEXT = 0x0002;
inline constexpr UINT DST_ICON = 0x0003;
inline constexpr UINT DST_BITMAP = 0x0004;
inline constexpr UINT DSS_NORMAL = 0x0000;
inline constexpr UINT DSS_UNION = 0x0010;
inline constexpr UINT DSS_DISABLED = 0x0020;
inline constexpr UINT DSS_MONO = 0x0080;
inline constexpr UINT DSS_HIDEPREFIX = 0x0200;
inline constexpr UINT DSS_PREFIXONLY = 0x0400;
inline constexpr UINT DSS_RIGHT = 0x8000;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
typedef int* LPINT;

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[32];
};
typedef LOGFONTW LOGFONT;
typedef LOGFONTW* LPLOGFONT;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICW TEXTMETRIC;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// Device-independent bitmaps.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef BITMAPINFO* LPBITMAPINFO;
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    int GetObject(int count, void* buffer) const;
    BOOL CreateStockObject(int index);
    // The object for a handle (kept while the handle lives).
    static CGdiObject* FromHandle(HGDIOBJ h);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    CBrush(int hatch, COLORREF color);
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* brush) const;
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }
};

class CFont : public CGdiObject {
public:
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    BOOL CreateFontIndirect(const LOGFONT* font);
    // Height in tenths of a point (90 = 9 points = 12 pixels at 96 dpi).
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, class CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* font, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // From the module's bitmap resources, of the size their header gives (a
    // 16 by 16 placeholder when there is no such resource or it keeps no size).
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR name);
    int GetBitmap(BITMAP* bitmap) const;
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode);
    BOOL PtInRegion(int x, int y) const;
    int GetRgnBox(LPRECT rect) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC h);

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* init);
    BOOL DeleteDC();
    BOOL Attach(HDC h);
    HDC Detach();

    // Objects.
    CGdiObject* SelectObject(CGdiObject* object);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    HGDIOBJ SelectObject(HGDIOBJ object);
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont() const;
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    int SaveDC();
    BOOL RestoreDC(int saved);

    // Attributes.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    int SetROP2(int mode);
    int SetMapMode(int mode);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);
    UINT SetTextAlign(UINT flags);
    int GetDeviceCaps(int index) const;

    // Drawing.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_pos; }
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    // With a bitmap selected, SetPixel and GetPixel write and read its
    // pixel (ui/gdi.h's bitmaps keep pixels); SetPixel is recorded.
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    void FillSolidRect(LPCRECT r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(LPCRECT r, CBrush* brush);
    void FrameRect(LPCRECT r, CBrush* brush);
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT r);
    BOOL DrawIcon(int x, int y, HICON icon);
    // The system's state drawing, recorded as
    // "DrawState(x,y,cx,cy,bitmap|icon|text,normal|disabled|union|mono)";
    // a size of 0 takes the picture's own size (a text's extent).
    BOOL DrawState(CPoint pt, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR text, UINT flags, BOOL prefixText = TRUE,
                   int textLength = 0, HBRUSH brush = nullptr);
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // Recorded; between device contexts with bitmaps selected they also
    // copy the pixels (SRCCOPY, NOTSRCCOPY, SRCAND, SRCPAINT, SRCINVERT;
    // StretchBlt takes the nearest source pixel, a negative size mirrors).
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    // The bitmap selected into the DC (null when none).
    HBITMAP GetSelectedBitmap() const { return static_cast<HBITMAP>(m_bitmap); }
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int SelectClipRgn(CRgn* region);

    // Text.
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx);
    // Height of the text drawn; with DT_CALCRECT the rectangle is set to the
    // text's extent (word-wrapped to its width with DT_WORDBREAK).
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // The calls recorded on this DC, and forgetting them. RecordCall adds one
    // (for drawing functions outside this class, such as DrawIconEx).
    void RecordCall(std::wstring call) { Record(std::move(call)); }
    const std::vector<std::wstring>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

protected:
    void Record(std::wstring call);
    HWND m_window = nullptr; // the window whose paint log also gets the calls
    bool m_screen = false;   // a DC of the screen (or of a window): GetPixel reads the screen

private:
    std::vector<std::wstring> m_calls;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_rop = R2_COPYPEN;
    int m_mapMode = MM_TEXT;
    POINT m_pos{0, 0};
    HGDIOBJ m_pen = nullptr;
    HGDIOBJ m_brush = nullptr;
    HGDIOBJ m_font = nullptr;
    HGDIOBJ m_bitmap = nullptr;
    std::vector<std::vector<HGDIOBJ>> m_saved;
    bool m_owned = false;
    friend class CWnd;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    struct PAINTSTRUCT {
        HDC hdc;
        BOOL fErase;
        RECT rcPaint;
    } m_ps{};
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
};

// The screen's and windows' device contexts as handles: GetDC(null) is the
// screen's. GetPixel on them reads the in-memory screen (win/screen.h) at the
// window's place; on a memory DC it gives the last fill colour.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
COLORREF GetPixel(HDC dc, int x, int y);

// Bitmaps keep pixels (black until written): loaded from bitmap resources
// and files, set and read through the device-independent forms, copied
// between device contexts by BitBlt and StretchBlt and written by SetPixel;
// the other drawing calls are recorded only. A DIB section's pixels are
// its bits, which the caller may write. GetDIBits gives the pixels in the
// form `info` asks for (1, 4, 8, 16, 24 or 32 bits, BI_RGB or BI_BITFIELDS,
// bottom-up or top-down), the indexed depths with the system's palette of
// the depth, which it writes into info's colours; with no bits it fills in
// the header (its biBitCount 0: 32 bits). It answers the rows copied, 0 for
// a bitmap it cannot read. SetDIBits takes rows of the given form into the
// bitmap. Rows `start` and up count from the DIB's bottom.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// The installed font families: the host has a fixed set of TrueType faces
// (a Chinese face in the GB2312 character set also as its "@" vertical
// twin). EnumFontFamiliesEx calls `proc` per face of `font->lfCharSet`
// (DEFAULT_CHARSET: every face) whose name starts with `font->lfFaceName`
// (empty: every one), in a fixed order, until it answers 0; the last answer.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type,
                                     LPARAM param);
typedef FONTENUMPROCW FONTENUMPROC;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
int EnumFontFamiliesEx(HDC dc, LOGFONTW* font, FONTENUMPROCW proc, LPARAM param, DWORD flags);

COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
int GetSystemMetrics(int index);
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);

namespace ui {
// The next `count` client device contexts (CClientDC) are not made: their
// m_hDC stays null, as when the system has none left. 0 ends it.
void RefuseClientDCs(int count);
// Calls drawn on a window's DCs since the last ClearPaintLog.
std::vector<std::wstring> PaintLog(HWND hwnd);
void ClearPaintLog(HWND hwnd);
// Size of a bitmap made by CBitmap or LoadBitmap ({0,0} when unknown).
SIZE BitmapSize(HBITMAP bitmap);
// A bitmap's pixels as COLORREF values (red in the low byte), rows from the
// top down; empty for a handle that is not a bitmap.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap);
// The fixed text metrics: extent of `text` in a font `height` pixels high.
SIZE TextExtent(std::wstring_view text, int height);
} // namespace ui

#pragma GCC visibility pop
