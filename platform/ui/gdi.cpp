/*
 * Keeps pens, brushes, fonts, bitmaps and regions as records in one process-wide table keyed by
 * generated handles, and turns drawing on a device context into lines of text. CGdiObject and its
 * subclasses hold a handle and look its record up for each query, while a CDC holds the handles
 * selected into it. Drawing calls go through CDC::Record, which adds the line to the DC's own list
 * and, when the DC belongs to a window, to that window's paint log. SetPixel and the two blits
 * also pass their work to the bitmap store, and text is measured by a fixed rule based on the font
 * height. One mutex guards the table and is not recursive, so code that holds it must not call a
 * helper that locks it again.
 */
#include "ui/gdi.h"

#include "bitmapstore.h"
#include "ui/displaydepth.h"
#include "ui/gdiregion.h"

#include "base/resources.h"
#include "native.h"
#include "ui/wnd.h"
#include "win/cursor.h"
#include "win/resource.h"
#include "win/screen.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>

namespace {

enum class Kind { Pen, Brush, Font, Bitmap, Region };

// One record for any kind of object. The kind decides which members mean something: pen, brush and
// font hold the logical structures, size belongs to bitmaps, and box and outline to regions.
struct GdiData {
    Kind kind;
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONT font{};
    SIZE size{};
    RECT box{};
    std::vector<POINT> outline; // a polygon region's points
    // Marks shared objects that DeleteObject must refuse: the stock objects and the system colour
    // brushes.
    bool stock = false;
};

// The shared state behind the handles. Objects own their data by value, wrappers own the
// CGdiObjects handed out by FromHandle, and dcs holds bare pointers to CDCs owned elsewhere.
struct GdiTable {
    std::mutex mutex;
    std::map<HGDIOBJ, GdiData> objects;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> wrappers;
    std::vector<std::unique_ptr<CGdiObject>> retired; // wrappers of deleted objects, still safe to call
    std::map<HDC, CDC*> dcs;
    // Keyed by window and not by DC, so the lines outlive the short-lived DCs that wrote them,
    // until ClearPaintLog.
    std::map<HWND, std::vector<std::wstring>> paintLogs;
    // Objects and device contexts draw from this one counter, so an object handle and a DC handle
    // do not share a value. It only counts up, so a stale handle is simply not found.
    DWORD next = 0x4000;
};

// Built on first use, which lets static initialisers call it, and not destroyed, so GDI objects
// that die during program exit still find the table.
GdiTable& gdi() {
    static auto* t = new GdiTable; // lives as long as the process
    return *t;
}

// Stores a copy of the data and returns its new handle. It locks the table, so the caller must not
// hold the mutex.
HGDIOBJ NewObject(const GdiData& data) {
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    HGDIOBJ h = reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(t.next++));
    t.objects[h] = data;
    return h;
}

// The pointer outlives the lock because std::map nodes do not move when others are added or
// erased. It ends when this object is deleted, so use it at once and do not keep it.
const GdiData* DataOf(HGDIOBJ h) {
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(h);
    return it == t.objects.end() ? nullptr : &it->second;
}

// A height in pixels that is always positive: an lfHeight of -16 gives 16. No font, an unknown
// handle, an object that is not a font and a height of 0 all give 12, the same size as the stock
// font.
int FontHeight(HGDIOBJ font) {
    const GdiData* d = font ? DataOf(font) : nullptr;
    if (!d || d->kind != Kind::Font) return 12;
    LONG h = d->font.lfHeight;
    return h == 0 ? 12 : static_cast<int>(h < 0 ? -h : h);
}

std::wstring Num(long v) {
    return std::to_wstring(v);
}
// Left, top, right, bottom with commas between, or the word null, so calls that pass no rectangle
// can still be recorded.
std::wstring Rect(LPCRECT r) {
    return r ? Num(r->left) + L"," + Num(r->top) + L"," + Num(r->right) + L"," + Num(r->bottom) : L"null";
}
// A COLORREF keeps red in its lowest byte, but the text puts red first: 0x0000FF is written as
// #FF0000.
std::wstring Color(COLORREF c) {
    wchar_t buf[16];
    swprintf(buf, 16, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}
std::wstring Quote(std::wstring_view s) {
    return L"\"" + std::wstring(s) + L"\"";
}
// Writes x,y pairs with semicolons between them, such as 1,2;3,4. A count of 0 gives an empty
// string.
std::wstring Points(const POINT* p, int n) {
    std::wstring s;
    for (int i = 0; i < n; ++i) {
        if (i) s += L";";
        s += Num(p[i].x) + L"," + Num(p[i].y);
    }
    return s;
}

// Makes each stock object once per index and returns the same handle from then on. It holds its
// own mutex while NewObject takes the table's, so it must not be called with the table locked.
HGDIOBJ StockObject(int index) {
    static std::mutex m;
    static std::map<int, HGDIOBJ> stock;
    std::lock_guard lock(m);
    // The reference stays bound to the map entry, so the assignment near the end fills the cache.
    // A new entry starts as null.
    auto& h = stock[index];
    if (h) return h;
    GdiData d{};
    d.stock = true;
    // The brush indexes run from 0 to 5 and serve directly as indexes into the colour array. The
    // last entry is only a filler for the null brush, whose style is BS_NULL.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) {
        static const COLORREF colors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                          RGB(64, 64, 64),    RGB(0, 0, 0),       0};
        d.kind = Kind::Brush;
        d.brush.lbStyle = index == NULL_BRUSH ? BS_NULL : BS_SOLID;
        d.brush.lbColor = colors[index];
    } else if (index >= WHITE_PEN && index <= NULL_PEN) {
        d.kind = Kind::Pen;
        d.pen.lopnStyle = index == NULL_PEN ? PS_NULL : PS_SOLID;
        d.pen.lopnWidth.x = 1;
        // Only the white pen gets a colour. The black and the null pen both keep 0, and the null
        // pen differs by its style.
        d.pen.lopnColor = index == WHITE_PEN ? RGB(255, 255, 255) : 0;
    } else {
        // Any index that is neither a brush nor a pen ends here, so all stock fonts look alike: 12
        // pixels high and of normal weight.
        d.kind = Kind::Font;
        d.font.lfHeight = -12;
        d.font.lfWeight = FW_NORMAL;
        std::wstring face = L"新宋体";
        // The record was zeroed above, so the face name keeps its terminating null although only
        // the letters are copied.
        std::copy(face.begin(), face.end(), d.font.lfFaceName);
    }
    h = NewObject(d);
    return h;
}

} // namespace

// ---------------------------------------------------------------------------
// Objects

CGdiObject::~CGdiObject() {
    // A wrapper around a stock object can die freely, because the global DeleteObject refuses
    // stock handles and the shared object stays.
    DeleteObject();
}

// Empties this wrapper first and then deletes the handle, so the wrapper can be used for a new
// object whatever the table answers. FALSE means it was empty, or the handle was stock or already
// gone.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return ::DeleteObject(h);
}

// Takes ownership of the handle, since the destructor will delete it. A wrapper that already holds
// an object refuses, so the old handle is not lost.
BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (m_hObject || !h) return FALSE;
    m_hObject = h;
    return TRUE;
}

// Gives the handle up without deleting it. From here the caller must see to its deletion.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

// Copies the logical structure for the object's kind and returns the number of bytes. A null
// buffer only asks for the size, and a count smaller than the structure cuts the copy short.
// Regions and unknown handles give 0.
int CGdiObject::GetObject(int count, void* buffer) const {
    const GdiData* d = DataOf(m_hObject);
    if (!d) return 0;
    auto copy = [&](const void* src, int size) {
        if (!buffer) return size;
        int n = std::min(count, size);
        std::memcpy(buffer, src, static_cast<std::size_t>(n));
        return n;
    };
    switch (d->kind) {
    case Kind::Pen:
        return copy(&d->pen, sizeof(LOGPEN));
    case Kind::Brush:
        return copy(&d->brush, sizeof(LOGBRUSH));
    case Kind::Font:
        return copy(&d->font, sizeof(LOGFONT));
    case Kind::Bitmap: {
        // Bitmaps are reported as 32 bits per pixel whatever depth they were created from, so a
        // row takes width * 4 bytes: 400 for a width of 100.
        BITMAP bm{0, d->size.cx, d->size.cy, d->size.cx * 4, 1, 32,
                  ui::detail::SectionBits(static_cast<HBITMAP>(m_hObject))};
        return copy(&bm, sizeof(BITMAP));
    }
    default:
        return 0;
    }
}

BOOL CGdiObject::CreateStockObject(int index) {
    if (m_hObject) return FALSE;
    m_hObject = StockObject(index);
    return TRUE;
}

// Returns the one wrapper the table keeps for this handle, making it on first request. The table
// owns it, so callers must not delete the pointer. The same handle gives the same pointer until
// the object is deleted.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    if (!h) return nullptr;
    // Looked up before the lock below, because DataOf takes the same mutex and would otherwise
    // block on itself.
    const GdiData* d = DataOf(h);
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    auto& slot = t.wrappers[h];
    if (!slot) {
        // The wrapper's class must match the kind, since the typed SelectObject and GetCurrent
        // methods cast the result down without checking. A handle with no record gets a region
        // wrapper.
        Kind k = d ? d->kind : Kind::Region;
        switch (k) {
        case Kind::Pen:
            slot = std::make_unique<CPen>();
            break;
        case Kind::Brush:
            slot = std::make_unique<CBrush>();
            break;
        case Kind::Font:
            slot = std::make_unique<CFont>();
            break;
        case Kind::Bitmap:
            slot = std::make_unique<CBitmap>();
            break;
        default:
            slot = std::make_unique<CRgn>();
            break;
        }
        slot->m_hObject = h;
    }
    return slot.get();
}

// Removes the object's record and empties the wrapper that FromHandle made for it. Other
// CGdiObjects that hold the same handle keep it, but a second delete through them finds nothing
// and returns FALSE.
BOOL DeleteObject(HGDIOBJ object) {
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(object);
    if (it == t.objects.end() || it->second.stock) return FALSE;
    // This runs with the table locked, so ForgetBitmap must not call anything here that takes the
    // mutex.
    if (it->second.kind == Kind::Bitmap) ui::detail::ForgetBitmap(static_cast<HBITMAP>(object));
    t.objects.erase(it);
    if (auto w = t.wrappers.find(object); w != t.wrappers.end()) {
        // Cleared before the wrapper is moved, so pointers that callers got from FromHandle now
        // lead to an empty object and its destructor will have nothing to delete.
        w->second->m_hObject = nullptr;
        t.retired.push_back(std::move(w->second)); // it may still be referenced; it is empty now
        t.wrappers.erase(w);
    }
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    return StockObject(index);
}

CPen::CPen(int style, int width, COLORREF color) {
    CreatePen(style, width, color);
}
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // A LOGPEN keeps its width in the x of a POINT, and the y is not used.
    LOGPEN p{static_cast<UINT>(style), POINT{width, 0}, color};
    return CreatePenIndirect(&p);
}
// The other ways of making a pen end here. A pen that already holds an object returns FALSE and
// keeps the old one.
BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    if (m_hObject || !pen) return FALSE;
    GdiData d{};
    d.kind = Kind::Pen;
    d.pen = *pen;
    m_hObject = NewObject(d);
    return TRUE;
}
int CPen::GetLogPen(LOGPEN* pen) const {
    return GetObject(sizeof(LOGPEN), pen);
}

CBrush::CBrush(COLORREF color) {
    CreateSolidBrush(color);
}
CBrush::CBrush(int hatch, COLORREF color) {
    CreateHatchBrush(hatch, color);
}
BOOL CBrush::CreateSolidBrush(COLORREF color) {
    if (m_hObject) return FALSE;
    GdiData d{};
    d.kind = Kind::Brush;
    d.brush = LOGBRUSH{BS_SOLID, color, 0};
    m_hObject = NewObject(d);
    return TRUE;
}
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    if (m_hObject) return FALSE;
    GdiData d{};
    d.kind = Kind::Brush;
    // The hatch style travels in lbHatch. What FillRect and FrameRect record is only the colour,
    // so a hatched and a solid brush of one colour read the same there.
    d.brush = LOGBRUSH{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
    m_hObject = NewObject(d);
    return TRUE;
}
BOOL CBrush::CreateSysColorBrush(int index) {
    // Makes a private brush that this CBrush owns and may delete, unlike the shared one from
    // GetSysColorBrush.
    return CreateSolidBrush(GetSysColor(index));
}
int CBrush::GetLogBrush(LOGBRUSH* brush) const {
    return GetObject(sizeof(LOGBRUSH), brush);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT f{};
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfOrientation = orientation;
    f.lfWeight = weight;
    f.lfItalic = italic;
    f.lfUnderline = underline;
    f.lfStrikeOut = strikeOut;
    f.lfCharSet = charSet;
    f.lfOutPrecision = outPrecision;
    f.lfClipPrecision = clipPrecision;
    f.lfQuality = quality;
    f.lfPitchAndFamily = pitchAndFamily;
    if (faceName) {
        std::wstring_view name(faceName);
        // A LOGFONT has room for 32 characters, so at most 31 are copied and the zeroed last one
        // ends the name. Longer names are cut.
        std::size_t n = std::min<std::size_t>(name.size(), 31);
        std::copy_n(name.begin(), n, f.lfFaceName);
    }
    return CreateFontIndirect(&f);
}
BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (m_hObject || !font) return FALSE;
    GdiData d{};
    d.kind = Kind::Font;
    d.font = *font;
    m_hObject = NewObject(d);
    return TRUE;
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    LOGFONT f{};
    f.lfCharSet = DEFAULT_CHARSET;
    // The height carries tenths of a point for now. CreatePointFontIndirect turns it into pixels.
    f.lfHeight = pointSize;
    f.lfWeight = FW_NORMAL;
    if (faceName) {
        std::wstring_view name(faceName);
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 31), f.lfFaceName);
    }
    return CreatePointFontIndirect(&f, dc);
}
// The DC is not consulted: the conversion assumes 96 pixels to the inch, the same value
// GetDeviceCaps reports.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC*) {
    if (!font) return FALSE;
    LOGFONT f = *font;
    // lfHeight holds tenths of a point: pixels = points * 96 / 72.
    f.lfHeight = -((font->lfHeight * 96 + 360) / 720);
    // Adding 360, half of 720, rounds to the nearest pixel. A size of 90, which is 9 points,
    // becomes -(9000 / 720) = -12, and 105 becomes -14. The minus sign marks a character height,
    // and FontHeight drops it again.
    return CreateFontIndirect(&f);
}
int CFont::GetLogFont(LOGFONT* font) const {
    return GetObject(sizeof(LOGFONT), font);
}

// The DC does not matter, because each bitmap is kept in the same 32-bit form.
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    return CreateBitmap(width, height, 1, 32, nullptr);
}
// Registers the bitmap first and then, if bits are given, converts them to the common pixel form
// and stores them under the new handle. Without bits, with an empty size or with a depth not
// listed, the bitmap exists with its size alone and the call still returns TRUE.
BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    if (m_hObject) return FALSE;
    GdiData d{};
    d.kind = Kind::Bitmap;
    d.size = SIZE{width, height};
    m_hObject = NewObject(d);
    if (bits && width > 0 && height > 0 &&
        (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 ||
         bitsPerPixel == 32)) {
        // The device-dependent rows: from the top down, each padded to a word.
        const std::size_t rowBytes = (std::size_t(width) * bitsPerPixel + 15) / 16 * 2;
        // The source rows and the DIB rows are padded differently, so they are copied one at a
        // time. At 3 pixels of 24 bits a source row is (72 + 15) / 16 * 2 = 10 bytes, while DIB
        // rows are padded to four bytes.
        const std::size_t stride = platform::DibStride(width, int(bitsPerPixel));
        std::vector<std::uint8_t> rows(stride * std::size_t(height), 0);
        for (int y = 0; y < height; ++y)
            std::memcpy(rows.data() + std::size_t(y) * stride,
                        static_cast<const std::uint8_t*>(bits) + std::size_t(y) * rowBytes, rowBytes);
        platform::DibLayout layout;
        layout.width = width;
        // A negative height is the DIB way of saying that the rows run from the top down, which is
        // the order of the copy above.
        layout.height = -height;
        layout.bits = int(bitsPerPixel);
        layout.palette = platform::DefaultPalette(int(bitsPerPixel));
        platform::DibImage image;
        image.width = width;
        image.height = height;
        platform::ReadDibRows(layout, rows.data(), image.pixels);
        // Needs the handle, which is why the object was registered before the pixels were
        // converted.
        ui::detail::WriteBitmap(static_cast<HBITMAP>(m_hObject), image);
    }
    return TRUE;
}
BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCE(id));
}
BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    // Checked before anything is loaded, because Attach would refuse the image and nobody would
    // own it.
    if (m_hObject) return FALSE;
    // The resource's bitmap with its size and pixels when there is one.
    if (HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP))
        if (HANDLE image = ::LoadImage(module, name, IMAGE_BITMAP, 0, 0, 0)) return Attach(image);
    // With no such resource the result is an empty bitmap of 16 by 16, so callers get TRUE and an
    // object they can select and measure.
    return CreateBitmap(16, 16, 1, 32, nullptr);
}
int CBitmap::GetBitmap(BITMAP* bitmap) const {
    return GetObject(sizeof(BITMAP), bitmap);
}
CSize CBitmap::GetBitmapDimension() const {
    return ui::BitmapSize(static_cast<HBITMAP>(m_hObject));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    if (m_hObject) return FALSE;
    GdiData d{};
    d.kind = Kind::Region;
    d.box = RECT{x1, y1, x2, y2};
    m_hObject = NewObject(d);
    return TRUE;
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) {
    return r && CreateRectRgn(r->left, r->top, r->right, r->bottom);
}
// Kept as the bounding box of the ellipse, so PtInRegion and FillRgn work with that rectangle.
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return CreateRectRgn(x1, y1, x2, y2);
}
// Keeps two shapes: the bounding box, which PtInRegion and GetRgnBox use, and the points
// themselves, which FillRgn writes out. The points (0,0), (10,0), (5,8) give the box 0,0,10,8.
BOOL CRgn::CreatePolygonRgn(const POINT* p, int n, int) {
    if (!p || n <= 0) return FALSE;
    RECT b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < n; ++i) {
        b.left = std::min(b.left, p[i].x);
        b.top = std::min(b.top, p[i].y);
        b.right = std::max(b.right, p[i].x);
        b.bottom = std::max(b.bottom, p[i].y);
    }
    // Has to finish before the lock below, since NewObject locks the table as well. It also
    // refuses when this region already holds an object, so an existing outline is not overwritten.
    if (!CreateRectRgn(b.left, b.top, b.right, b.bottom)) return FALSE;
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    t.objects[m_hObject].outline.assign(p, p + n);
    return TRUE;
}
// The right and bottom edges lie outside, as with rectangles: the box 0,0,10,10 contains (9,9) but
// not (10,10).
BOOL CRgn::PtInRegion(int x, int y) const {
    const GdiData* d = DataOf(m_hObject);
    return d && x >= d->box.left && x < d->box.right && y >= d->box.top && y < d->box.bottom;
}
int CRgn::GetRgnBox(LPRECT r) const {
    const GdiData* d = DataOf(m_hObject);
    if (!d || !r) return 0;
    *r = d->box;
    return 2; // SIMPLEREGION
}

// ---------------------------------------------------------------------------
// Device contexts

CDC::CDC() = default;

CDC::~CDC() {
    // Only a DC that made its own handle removes it here. One that was given a handle through
    // Attach leaves that to Detach.
    if (m_owned) DeleteDC();
}

// Maps a handle back to the CDC that registered it, or null. This is how functions that take a
// plain HDC reach the object that records.
CDC* CDC::FromHandle(HDC h) {
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    auto it = t.dcs.find(h);
    return it == t.dcs.end() ? nullptr : it->second;
}

// Registers this CDC under the handle. The table keeps a bare pointer, which Detach takes out
// again.
BOOL CDC::Attach(HDC h) {
    if (m_hDC || !h) return FALSE;
    m_hDC = m_hAttribDC = h;
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    t.dcs[h] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h) {
        auto& t = gdi();
        std::lock_guard lock(t.mutex);
        t.dcs.erase(h);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

// A new DC is just a fresh handle from the shared counter. The DC given as a model is ignored, so
// null works as well.
BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_hDC) return FALSE;
    HDC h = nullptr;
    {
        auto& t = gdi();
        std::lock_guard lock(t.mutex);
        // The inner block ends the lock here, because Attach locks the same mutex.
        h = ValueToHandle<HDC>(t.next++);
    }
    // Tells the destructor to take the handle out of the table again.
    m_owned = true;
    return Attach(h);
}

BOOL CDC::CreateDC(LPCTSTR, LPCTSTR, LPCTSTR, const void*) {
    return CreateCompatibleDC(nullptr);
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    Detach();
    m_owned = false;
    return TRUE;
}

// The single place where a call becomes history. The window log is shared between threads and
// needs the lock, while m_calls belongs to this DC alone.
void CDC::Record(std::wstring call) {
    if (m_window) {
        auto& t = gdi();
        std::lock_guard lock(t.mutex);
        t.paintLogs[m_window].push_back(call);
    }
    // Moves the string away, so it must come after the copy for the window log.
    m_calls.push_back(std::move(call));
}

// Puts the handle into the slot for its kind and returns what was there, so callers can put it
// back later. Regions and unknown handles return null and change nothing.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    const GdiData* d = DataOf(object);
    if (!d) return nullptr;
    HGDIOBJ* slot = nullptr;
    const wchar_t* what = L"";
    switch (d->kind) {
    case Kind::Pen:
        slot = &m_pen;
        what = L"pen";
        break;
    case Kind::Brush:
        slot = &m_brush;
        what = L"brush";
        break;
    case Kind::Font:
        slot = &m_font;
        what = L"font";
        break;
    case Kind::Bitmap:
        slot = &m_bitmap;
        what = L"bitmap";
        break;
    default:
        return nullptr;
    }
    HGDIOBJ old = *slot;
    *slot = object;
    Record(std::wstring(L"SelectObject(") + what + L")");
    // Only pens, brushes and fonts have a stock object to stand in. For the first bitmap selected
    // into a DC the result stays null.
    if (!old) {
        // Before anything was selected the DC holds the stock objects.
        if (d->kind == Kind::Pen) old = StockObject(BLACK_PEN);
        if (d->kind == Kind::Brush) old = StockObject(WHITE_BRUSH);
        if (d->kind == Kind::Font) old = StockObject(SYSTEM_FONT);
    }
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    // Returns the table's wrapper for the previous object, not necessarily the CGdiObject the
    // caller once passed in. Null comes back for a null argument or when no previous object
    // exists.
    return object ? CGdiObject::FromHandle(SelectObject(object->m_hObject)) : nullptr;
}
CPen* CDC::SelectObject(CPen* pen) {
    // The cast to CGdiObject picks the untyped overload, where otherwise this method would call
    // itself. The old object comes from the same slot as the new one, which is what the cast back
    // rests on.
    return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pen)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(brush)));
}
CFont* CDC::SelectObject(CFont* font) {
    return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(font)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(bitmap)));
}
// The region goes only into the record: the DC keeps no clip area, and later drawing is recorded
// whole. The answer 2 is SIMPLEREGION.
int CDC::SelectObject(CRgn* region) {
    Record(L"SelectClipRgn(" + std::wstring(region ? L"region" : L"null") + L")");
    return 2;
}
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(SelectObject(StockObject(index)));
}
CFont* CDC::GetCurrentFont() const {
    // Falls back to the same stock font that SelectObject reports as the previous one when nothing
    // was selected. The pen and brush versions follow the same rule.
    return static_cast<CFont*>(CGdiObject::FromHandle(m_font ? m_font : StockObject(SYSTEM_FONT)));
}
CPen* CDC::GetCurrentPen() const {
    return static_cast<CPen*>(CGdiObject::FromHandle(m_pen ? m_pen : StockObject(BLACK_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
    return static_cast<CBrush*>(CGdiObject::FromHandle(m_brush ? m_brush : StockObject(WHITE_BRUSH)));
}

// A saved state is the four selected handles. The number returned counts from 1 and can be passed
// to RestoreDC.
int CDC::SaveDC() {
    m_saved.push_back({m_pen, m_brush, m_font, m_bitmap});
    return static_cast<int>(m_saved.size());
}
BOOL CDC::RestoreDC(int saved) {
    int n = static_cast<int>(m_saved.size());
    // Negative numbers count back from the newest: with 3 states saved, -1 becomes 3 + 1 - 1 = 3
    // and -3 becomes 1.
    if (saved < 0) saved = n + 1 + saved;
    if (saved < 1 || saved > n) return FALSE;
    auto s = m_saved[static_cast<std::size_t>(saved - 1)];
    m_pen = s[0];
    m_brush = s[1];
    m_font = s[2];
    m_bitmap = s[3];
    // Drops the restored state and those saved after it. Restoring state 2 of 3 leaves one, and
    // restoring state 1 leaves none.
    m_saved.resize(static_cast<std::size_t>(saved - 1));
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF old = m_textColor;
    m_textColor = color;
    Record(L"SetTextColor(" + Color(color) + L")");
    return old;
}
COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF old = m_bkColor;
    m_bkColor = color;
    Record(L"SetBkColor(" + Color(color) + L")");
    return old;
}
int CDC::SetBkMode(int mode) {
    int old = m_bkMode;
    m_bkMode = mode;
    // Anything other than TRANSPARENT is written as OPAQUE, while the mode itself is stored as
    // given.
    Record(L"SetBkMode(" + std::wstring(mode == TRANSPARENT ? L"TRANSPARENT" : L"OPAQUE") + L")");
    return old;
}
int CDC::SetROP2(int mode) {
    int old = m_rop;
    m_rop = mode;
    Record(L"SetROP2(" + Num(mode) + L")");
    return old;
}
int CDC::SetMapMode(int mode) {
    int old = m_mapMode;
    m_mapMode = mode;
    Record(L"SetMapMode(" + Num(mode) + L")");
    return old;
}
CPoint CDC::SetViewportOrg(int x, int y) {
    Record(L"SetViewportOrg(" + Num(x) + L"," + Num(y) + L")");
    // The origin is recorded but not kept, so the previous one is reported as 0,0 and the
    // coordinates in later calls are written as passed.
    return POINT{0, 0};
}
CPoint CDC::SetWindowOrg(int x, int y) {
    Record(L"SetWindowOrg(" + Num(x) + L"," + Num(y) + L")");
    return POINT{0, 0};
}
UINT CDC::SetTextAlign(UINT flags) {
    Record(L"SetTextAlign(" + Num(static_cast<long>(flags)) + L")");
    return 0;
}

namespace {
// The colour depth that GetDeviceCaps reports for BITSPIXEL. Bitmaps keep their 32-bit form
// whatever is set here.
int g_displayBits = 32;
} // namespace

void ui::SetDisplayBitsPerPixel(int bits) {
    g_displayBits = bits;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return ui::kScreenWidth;
    case VERTRES:
        return ui::kScreenHeight;
    case BITSPIXEL:
        return g_displayBits;
    // At 96 pixels to the inch, 508 mm are 20 inches or 1920 pixels.
    case 4:
        return 508; // HORZSIZE in millimetres
    case 6:
        return 286; // VERTSIZE
    case 14:
        return 1; // PLANES
    default:
        return 0;
    }
}

// Returns the position left by the last MoveTo, LineTo or TextOut.
CPoint CDC::MoveTo(int x, int y) {
    POINT old = m_pos;
    m_pos = POINT{x, y};
    Record(L"MoveTo(" + Num(x) + L"," + Num(y) + L")");
    return old;
}
BOOL CDC::LineTo(int x, int y) {
    m_pos = POINT{x, y};
    Record(L"LineTo(" + Num(x) + L"," + Num(y) + L")");
    return TRUE;
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    RECT r{x1, y1, x2, y2};
    Record(L"Rectangle(" + Rect(&r) + L")");
    return TRUE;
}
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int w, int h) {
    RECT r{x1, y1, x2, y2};
    Record(L"RoundRect(" + Rect(&r) + L"," + Num(w) + L"," + Num(h) + L")");
    return TRUE;
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    RECT r{x1, y1, x2, y2};
    Record(L"Ellipse(" + Rect(&r) + L")");
    return TRUE;
}
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    POINT p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    Record(L"Arc(" + Points(p, 4) + L")");
    return TRUE;
}
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    POINT p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    Record(L"Pie(" + Points(p, 4) + L")");
    return TRUE;
}
BOOL CDC::Polygon(const POINT* points, int count) {
    // A line or shape needs two points at least. With fewer nothing is recorded.
    if (!points || count < 2) return FALSE;
    Record(L"Polygon(" + Points(points, count) + L")");
    return TRUE;
}
BOOL CDC::Polyline(const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    Record(L"Polyline(" + Points(points, count) + L")");
    return TRUE;
}
COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    Record(L"SetPixel(" + Num(x) + L"," + Num(y) + L"," + Color(color) + L")");
    // Acts on the selected bitmap, so the pixel can be read back through GetPixel on a memory DC.
    ui::detail::SetPixelOf(GetSelectedBitmap(), x, y, color);
    return color;
}
// Looks in three places in order: the selected bitmap, then, for a DC that is not on the screen,
// the background colour, and last the screen itself.
COLORREF CDC::GetPixel(int x, int y) const {
    if (const std::optional<COLORREF> pixel = ui::detail::PixelOf(GetSelectedBitmap(), x, y)) return *pixel;
    if (!m_screen) return m_bkColor;
    POINT at{x, y};
    if (m_window) {
        CWnd* wnd = CWnd::FromHandle(m_window);
        if (!wnd) return CLR_INVALID;
        // Screen pixels are addressed in screen coordinates, so a point of a window DC is moved by
        // the window's position first.
        wnd->ClientToScreen(&at);
    }
    return platform::ScreenPixel(at.x, at.y);
}
void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
    // The background colour stays changed after the call, as MFC does it, and no separate
    // SetBkColor line is recorded.
    m_bkColor = color;
    Record(L"FillSolidRect(" + Rect(r) + L"," + Color(color) + L")");
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}
void CDC::FillRect(LPCRECT r, CBrush* brush) {
    // Zeroed so that a null brush, or one without an object, is recorded as #000000.
    LOGBRUSH lb{};
    if (brush) brush->GetLogBrush(&lb);
    Record(L"FillRect(" + Rect(r) + L"," + Color(lb.lbColor) + L")");
}
void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    LOGBRUSH lb{};
    if (brush) brush->GetLogBrush(&lb);
    Record(L"FrameRect(" + Rect(r) + L"," + Color(lb.lbColor) + L")");
}
void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    Record(L"Draw3dRect(" + Rect(r) + L"," + Color(topLeft) + L"," + Color(bottomRight) + L")");
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    RECT r{x, y, x + cx, y + cy};
    Draw3dRect(&r, topLeft, bottomRight);
}
void CDC::DrawFocusRect(LPCRECT r) {
    Record(L"DrawFocusRect(" + Rect(r) + L")");
}
BOOL CDC::DrawIcon(int x, int y, HICON) {
    Record(L"DrawIcon(" + Num(x) + L"," + Num(y) + L")");
    return TRUE;
}
namespace {
// Joins the flags with bars, for example disabled|mono, and writes normal when none of the three
// is set.
std::wstring StateFlags(UINT flags) {
    std::wstring s;
    if (flags & DSS_DISABLED) s += L"disabled";
    if (flags & DSS_UNION) s += s.empty() ? L"union" : L"|union";
    if (flags & DSS_MONO) s += s.empty() ? L"mono" : L"|mono";
    return s.empty() ? L"normal" : s;
}
} // namespace

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP bitmap, UINT flags, HBRUSH) {
    if (!bitmap) return FALSE;
    // A zero in either direction means the bitmap's own size, for both width and height.
    if (size.cx == 0 || size.cy == 0) size = ui::BitmapSize(bitmap);
    Record(L"DrawState(" + Num(pt.x) + L"," + Num(pt.y) + L"," + Num(size.cx) + L"," + Num(size.cy) +
           L",bitmap," + StateFlags(flags) + L")");
    return TRUE;
}
BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
    return bitmap && DrawState(pt, size, static_cast<HBITMAP>(bitmap->m_hObject), flags,
                               brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, HBRUSH) {
    platform::CursorInfo info;
    if (!icon) return FALSE;
    // The icon's own size is used only when the lookup succeeds. Otherwise the size given is
    // recorded with its zero.
    if ((size.cx == 0 || size.cy == 0) && platform::GetCursorInfoOf(icon, info)) size = info.size;
    Record(L"DrawState(" + Num(pt.x) + L"," + Num(pt.y) + L"," + Num(size.cx) + L"," + Num(size.cy) +
           L",icon," + StateFlags(flags) + L")");
    return TRUE;
}
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR text, UINT flags, BOOL, int textLength, HBRUSH) {
    if (!text) return FALSE;
    std::wstring_view t(text);
    // A length of 0 means the whole text, and one beyond the end of the string is ignored.
    if (textLength > 0 && static_cast<std::size_t>(textLength) < t.size()) t = t.substr(0, textLength);
    // The view may end in the middle of the string, with no null after it, so a copy is measured.
    if (size.cx == 0 || size.cy == 0)
        size = GetTextExtent(std::wstring(t).c_str(), static_cast<int>(t.size()));
    Record(L"DrawState(" + Num(pt.x) + L"," + Num(pt.y) + L"," + Num(size.cx) + L"," + Num(size.cy) + L"," +
           Quote(t) + L"," + StateFlags(flags) + L")");
    return TRUE;
}

BOOL CDC::DrawEdge(LPRECT r, UINT edge, UINT flags) {
    Record(L"DrawEdge(" + Rect(r) + L"," + Num(static_cast<long>(edge)) + L"," +
           Num(static_cast<long>(flags)) + L")");
    return TRUE;
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD) {
    Record(L"PatBlt(" + Num(x) + L"," + Num(y) + L"," + Num(width) + L"," + Num(height) + L")");
    return TRUE;
}
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    if (!src) return FALSE;
    Record(L"BitBlt(" + Num(x) + L"," + Num(y) + L"," + Num(width) + L"," + Num(height) + L"," + Num(xSrc) +
           L"," + Num(ySrc) + L")");
    // Source and target get the same size here, so nothing is scaled. The call is recorded and
    // TRUE returned whether or not either DC has a bitmap.
    ui::detail::BlitPixels(GetSelectedBitmap(), x, y, width, height, src->GetSelectedBitmap(), xSrc, ySrc, width,
                           height, rop);
    return TRUE;
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    if (!src) return FALSE;
    Record(L"StretchBlt(" + Num(x) + L"," + Num(y) + L"," + Num(width) + L"," + Num(height) + L"," +
           Num(xSrc) + L"," + Num(ySrc) + L"," + Num(srcWidth) + L"," + Num(srcHeight) + L")");
    ui::detail::BlitPixels(GetSelectedBitmap(), x, y, width, height, src->GetSelectedBitmap(), xSrc, ySrc,
                           srcWidth, srcHeight, rop);
    return TRUE;
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    RECT r{x1, y1, x2, y2};
    Record(L"IntersectClipRect(" + Rect(&r) + L")");
    return 2;
}
int CDC::SelectClipRgn(CRgn* region) {
    return SelectObject(region);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    std::wstring_view s(text ? text : L"");
    // A negative count stands for the whole null-terminated string, and too large a count is cut
    // to its length.
    if (count >= 0 && static_cast<std::size_t>(count) < s.size())
        s = s.substr(0, static_cast<std::size_t>(count));
    Record(L"TextOut(" + Num(x) + L"," + Num(y) + L"," + Quote(s) + L")");
    SIZE sz = ui::TextExtent(s, FontHeight(m_font));
    // Leaves the position at the end of the text. Two ASCII letters at x = 10 in a 12 pixel font
    // move it to 22.
    m_pos = POINT{x + sz.cx, y};
    return TRUE;
}
BOOL CDC::TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.GetString(), text.GetLength());
}
BOOL CDC::ExtTextOut(int x, int y, UINT, LPCRECT rect, LPCTSTR text, UINT count, LPINT) {
    std::wstring_view s(text ? text : L"");
    // The count is unsigned, so -1 passed by a caller turns into a huge number and selects the
    // whole text.
    s = s.substr(0, std::min<std::size_t>(s.size(), count));
    Record(L"ExtTextOut(" + Num(x) + L"," + Num(y) + L"," + Rect(rect) + L"," + Quote(s) + L")");
    return TRUE;
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
    return ExtTextOut(x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
}

// Measures the text and then either fills in the rectangle (DT_CALCRECT) or records the call. The
// result is the height in both cases: the number of lines times the font height.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    std::wstring_view s(text ? text : L"");
    if (count >= 0 && static_cast<std::size_t>(count) < s.size())
        s = s.substr(0, static_cast<std::size_t>(count));
    int h = FontHeight(m_font);
    int lines = 1;
    // This width of the whole text stands only for DT_SINGLELINE, where line feeds do not split
    // the text. Both branches below replace it.
    SIZE ext = ui::TextExtent(s, h);
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && rect && rect->right > rect->left) {
        // Breaks at the last space that fits, or inside a word that is too long.
        int width = rect->right - rect->left;
        // lineWidth is the width of the current line, and sinceBreak the part of it after the last
        // space. That part is what moves down when the line overflows.
        int lineWidth = 0, widest = 0;
        std::size_t lastBreak = std::wstring_view::npos;
        int sinceBreak = 0;
        lines = 1;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == L'\n') {
                widest = std::max(widest, lineWidth);
                ++lines;
                lineWidth = sinceBreak = 0;
                lastBreak = std::wstring_view::npos;
                continue;
            }
            int cw = static_cast<int>(ui::TextExtent(s.substr(i, 1), h).cx);
            // The second condition puts at least one character on each line, so a character wider
            // than the rectangle does not cause empty lines.
            if (lineWidth + cw > width && lineWidth > 0) {
                widest = std::max(widest,
                                  lastBreak != std::wstring_view::npos ? lineWidth - sinceBreak : lineWidth);
                ++lines;
                // In a 12 pixel font with a width of 30, "ab cdef" overflows at the e: "ab " stays
                // with 18, "cd" moves down with 12, and the second line grows to 24. The result is
                // 2 lines, 24 wide.
                lineWidth = lastBreak != std::wstring_view::npos ? sinceBreak : 0;
                lastBreak = std::wstring_view::npos;
                // The text carried over holds no space yet, so all of it counts as following the
                // last break.
                sinceBreak = lineWidth;
            }
            lineWidth += cw;
            sinceBreak += cw;
            if (s[i] == L' ') {
                lastBreak = i;
                sinceBreak = 0;
            }
        }
        widest = std::max(widest, lineWidth);
        ext.cx = widest;
    } else if (!(format & DT_SINGLELINE)) {
        // Each line feed adds a line, so a text that ends in one gets an empty last line. "ab" and
        // "abcd" on two lines give a width of 24 and a height of 24 in a 12 pixel font.
        lines = 1 + static_cast<int>(std::count(s.begin(), s.end(), L'\n'));
        int widest = 0;
        std::size_t start = 0;
        // The equals sign lets the loop reach an empty line after a final line feed. The loop ends
        // when no further line feed is found.
        while (start <= s.size()) {
            std::size_t nl = s.find(L'\n', start);
            std::size_t end = nl == std::wstring_view::npos ? s.size() : nl;
            widest = std::max(widest, static_cast<int>(ui::TextExtent(s.substr(start, end - start), h).cx));
            if (nl == std::wstring_view::npos) break;
            start = nl + 1;
        }
        ext.cx = widest;
    }
    int height = lines * h;
    // Only measures: the left and top edges stay, the right and bottom move to fit the text, and
    // nothing is recorded.
    if (format & DT_CALCRECT) {
        if (rect) {
            rect->right = rect->left + ext.cx;
            rect->bottom = rect->top + height;
        }
        return height;
    }
    Record(L"DrawText(" + Quote(s) + L"," + Rect(rect) + L"," + Num(static_cast<long>(format)) + L")");
    return height;
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    std::wstring_view s(text ? text : L"");
    if (count >= 0 && static_cast<std::size_t>(count) < s.size())
        s = s.substr(0, static_cast<std::size_t>(count));
    return ui::TextExtent(s, FontHeight(m_font));
}
CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}
BOOL CDC::GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const {
    if (!size) return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}
BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    int h = FontHeight(m_font);
    *tm = TEXTMETRIC{};
    tm->tmHeight = h;
    // For a height of 12 the ascent is 84 / 8 = 10. Taking the descent as the remainder, 2, makes
    // the two add up to the height despite the rounding.
    tm->tmAscent = h * 7 / 8;
    tm->tmDescent = h - tm->tmAscent;
    // Matches TextExtent, where an ASCII character takes half the height and a wide one the full
    // height.
    tm->tmAveCharWidth = h / 2;
    tm->tmMaxCharWidth = h;
    tm->tmWeight = FW_NORMAL;
    tm->tmCharSet = GB2312_CHARSET;
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd) {
    CreateCompatibleDC(nullptr);
    // Set before the font is selected below, so that selection also reaches the window's paint
    // log.
    m_window = wnd ? wnd->m_hWnd : nullptr;
    m_screen = true;
    m_ps.hdc = m_hDC;
    // The whole client area counts as the part to repaint.
    if (wnd) wnd->GetClientRect(&m_ps.rcPaint);
    if (wnd)
        if (HFONT f = reinterpret_cast<HFONT>(wnd->SendMessage(WM_GETFONT)))
            SelectObject(static_cast<HGDIOBJ>(f));
    ClearCalls();
}
CPaintDC::~CPaintDC() = default;

namespace {
// Client device contexts still to refuse (ui::RefuseClientDCs).
std::atomic<int> gRefusedClientDCs{0};
bool RefuseClientDC() {
    // Takes one refusal off the counter. When another thread changes it first, the failed exchange
    // reloads left and the loop tries again, so no refusal is used twice and the counter does not
    // fall below 0.
    for (int left = gRefusedClientDCs.load(); left > 0;)
        if (gRefusedClientDCs.compare_exchange_weak(left, left - 1)) return true;
    return false;
}
} // namespace

// The next count client DCs are created without a handle. Zero or less ends the refusals.
void ui::RefuseClientDCs(int count) {
    gRefusedClientDCs = count > 0 ? count : 0;
}

CClientDC::CClientDC(CWnd* wnd) {
    // A refused DC keeps a null m_hDC and owns nothing, so its destructor has nothing to release.
    if (RefuseClientDC()) return;
    CreateCompatibleDC(nullptr);
    m_window = wnd ? wnd->m_hWnd : nullptr;
    m_screen = true;
    if (wnd)
        if (HFONT f = reinterpret_cast<HFONT>(wnd->SendMessage(WM_GETFONT)))
            SelectObject(static_cast<HGDIOBJ>(f));
    ClearCalls();
}

// Unlike the client DC, this one selects no font, so text is measured at the default height of 12
// until one is selected.
CWindowDC::CWindowDC(CWnd* wnd) {
    CreateCompatibleDC(nullptr);
    m_window = wnd ? wnd->m_hWnd : nullptr;
    m_screen = true;
}

// The caller gets a DC on the heap and must give it back through ReleaseDC, which deletes it.
CDC* CWnd::GetDC() {
    auto* dc = new CClientDC(this);
    return dc;
}
CDC* CWnd::GetWindowDC() {
    return new CWindowDC(this);
}
int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return 1;
}

namespace {
struct FontFace {
    const wchar_t* name;
    BYTE charSet;
};
// The fixed list that font enumeration offers. Names that begin with @ are the faces for vertical
// text.
constexpr FontFace kFontFaces[] = {
    {L"宋体", GB2312_CHARSET},  {L"@宋体", GB2312_CHARSET},         {L"黑体", GB2312_CHARSET},
    {L"@黑体", GB2312_CHARSET}, {L"仿宋", GB2312_CHARSET},          {L"@仿宋", GB2312_CHARSET},
    {L"Arial", ANSI_CHARSET},   {L"Times New Roman", ANSI_CHARSET},
};
} // namespace

// Calls proc for the faces that match both the character set and the beginning of the name. An
// empty name matches every face and DEFAULT_CHARSET every set. Returns proc's last answer, or 1
// when nothing matched.
int EnumFontFamiliesEx(HDC, LOGFONTW* font, FONTENUMPROCW proc, LPARAM param, DWORD) {
    if (!font || !proc) return 0;
    const std::wstring prefix = font->lfFaceName;
    int answer = 1;
    for (const FontFace& face : kFontFaces) {
        if (font->lfCharSet != DEFAULT_CHARSET && face.charSet != font->lfCharSet) continue;
        if (std::wstring_view(face.name).substr(0, prefix.size()) != prefix) continue;
        LOGFONTW found{};
        found.lfCharSet = face.charSet;
        found.lfHeight = 12;
        // Copies at most 31 characters into the zeroed structure, so the name stays terminated.
        wcsncpy(found.lfFaceName, face.name, 31);
        TEXTMETRICW metrics{};
        answer = proc(&found, &metrics, TRUETYPE_FONTTYPE, param);
        // A 0 from the callback ends the enumeration, and that 0 is also the result.
        if (answer == 0) break;
    }
    return answer;
}

// Only the handle goes to the caller. The CDC behind it stays on the heap until the global
// ReleaseDC finds it by that handle and deletes it.
HDC GetDC(HWND hwnd) {
    CDC* dc = hwnd ? static_cast<CDC*>(new CClientDC(CWnd::FromHandle(hwnd))) : new CClientDC(nullptr);
    return dc->m_hDC;
}

HDC GetWindowDC(HWND hwnd) {
    CDC* dc = new CWindowDC(hwnd ? CWnd::FromHandle(hwnd) : nullptr);
    return dc->m_hDC;
}

int ReleaseDC(HWND, HDC hdc) {
    CDC* dc = CDC::FromHandle(hdc);
    // An unknown or already released handle gives 0, because the destructor of the owned DC took
    // it out of the table.
    if (!dc) return 0;
    delete dc;
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->GetPixel(x, y) : CLR_INVALID;
}

// ---------------------------------------------------------------------------
// System colours and metrics

COLORREF GetSysColor(int index) {
    // A fixed palette, so colours in the recorded calls do not depend on the machine. An index not
    // listed gets the grey of button faces.
    switch (index) {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
        return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
        return RGB(227, 227, 227);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_MENU:
        return RGB(240, 240, 240);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION:
        return RGB(191, 205, 219);
    case COLOR_APPWORKSPACE:
        return RGB(171, 171, 171);
    case COLOR_BACKGROUND:
        return RGB(0, 0, 0);
    case COLOR_HOTLIGHT:
        return RGB(0, 102, 204);
    default:
        return RGB(240, 240, 240);
    }
}

// One shared brush per colour index, made on first request. It must not be called with the table
// locked, since NewObject takes that mutex.
HBRUSH GetSysColorBrush(int index) {
    static std::mutex m;
    static std::map<int, HGDIOBJ> brushes;
    std::lock_guard lock(m);
    auto& h = brushes[index];
    if (!h) {
        GdiData d{};
        d.kind = Kind::Brush;
        // Makes DeleteObject refuse the brush, so that a caller who deletes it does not take it
        // away from the others.
        d.stock = true;
        d.brush = LOGBRUSH{BS_SOLID, GetSysColor(index), 0};
        h = NewObject(d);
    }
    return static_cast<HBRUSH>(h);
}

// Fixed sizes, so layouts come out the same everywhere. The screen size is the one GetDeviceCaps
// reports, and an index not listed gives 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return ui::kScreenWidth;
    case SM_CYSCREEN:
        return ui::kScreenHeight;
    case SM_CYFULLSCREEN:
        return ui::kScreenHeight - 63;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 20;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CMONITORS:
        return 1;
    case SM_CXMINIMIZED: // a minimised child window: a short caption bar
        return 160;
    case SM_CYMINIMIZED:
        return 28;
    default:
        return 0;
    }
}

CDC* AfxDCFromHandle(HDC hdc) {
    return CDC::FromHandle(hdc);
}

namespace {
// A DC drawing into a window's paint log.
class WindowDC : public CDC {
public:
    explicit WindowDC(HWND hwnd) {
        // Works from a bare window handle: the font is asked for by message, and no CWnd is
        // needed.
        CreateCompatibleDC(nullptr);
        m_window = hwnd;
        if (HFONT f = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)))
            SelectObject(static_cast<HGDIOBJ>(f));
        ClearCalls();
    }
};
} // namespace

namespace ui {

// Has the parent of a control draw one item and returns the calls it made. A control without a
// parent gives an empty list.
std::vector<std::wstring> DrawOwnerDrawn(HWND control, UINT itemId, UINT itemState) {
    HWND parent = ::GetParent(control);
    if (!parent) return {};
    WindowDC dc(control);
    DRAWITEMSTRUCT dis{};
    // Lowered first, so the comparison does not depend on the case of the class name. Classes not
    // listed are reported as a list view.
    std::wstring cls = ui::detail::Lower(platform::WindowClassName(control));
    dis.CtlType = cls == L"button"     ? ODT_BUTTON
                  : cls == L"static"   ? ODT_STATIC
                  : cls == L"listbox"  ? ODT_LISTBOX
                  : cls == L"combobox" ? ODT_COMBOBOX
                                       : ODT_LISTVIEW;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(control));
    dis.itemID = itemId;
    dis.itemAction = ODA_DRAWENTIRE;
    // The caller's state is kept, and the disabled and focus flags are added from what the control
    // is at the moment.
    dis.itemState = itemState | (::IsWindowEnabled(control) ? 0 : ODS_DISABLED) |
                    (::GetFocus() == control ? ODS_FOCUS : 0);
    dis.hwndItem = control;
    // The parent draws through this handle. CDC::FromHandle leads it back to dc, whose calls are
    // returned at the end.
    dis.hDC = dc.m_hDC;
    CWnd::FromHandle(control)->GetClientRect(&dis.rcItem);
    // An itemId of -1, which stands for no item, keeps the client rectangle and an item data of 0.
    if (dis.CtlType == ODT_LISTBOX && static_cast<int>(itemId) >= 0) {
        // A list box draws one line: its row of the measured height below
        // the top line shown, with the line's item data.
        const int height = static_cast<int>(::SendMessageW(control, LB_GETITEMHEIGHT, itemId, 0));
        const int top = static_cast<int>(::SendMessageW(control, LB_GETTOPINDEX, 0, 0));
        dis.rcItem.top = (static_cast<int>(itemId) - top) * height;
        dis.rcItem.bottom = dis.rcItem.top + height;
        dis.itemData = static_cast<ULONG_PTR>(::SendMessageW(control, LB_GETITEMDATA, itemId, 0));
    }
    ::SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    // SendMessage returns only after the parent has handled the message, so the list is complete
    // here, and both dis and dc were alive for all of it.
    return dc.Calls();
}

// Returns a copy made under the lock, so the caller can read it while other DCs keep drawing.
std::vector<std::wstring> PaintLog(HWND hwnd) {
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    auto it = t.paintLogs.find(hwnd);
    return it == t.paintLogs.end() ? std::vector<std::wstring>{} : it->second;
}

void ClearPaintLog(HWND hwnd) {
    auto& t = gdi();
    std::lock_guard lock(t.mutex);
    t.paintLogs.erase(hwnd);
}

namespace {
// Bitmaps, icons' bitmaps and DrawIconEx of platform_win go through this layer.
const bool g_bitmapsInstalled = [] {
    platform::BitmapFunctions f;
    f.create = [](int width, int height, int bits) -> HBITMAP {
        CBitmap bitmap;
        if (!bitmap.CreateBitmap(width, height, 1, static_cast<UINT>(bits), nullptr)) return nullptr;
        // Detach keeps the handle alive: without it the local CBitmap would delete the bitmap on
        // the way out.
        return static_cast<HBITMAP>(bitmap.Detach());
    };
    f.size = [](HBITMAP bitmap, SIZE& size, int& bits) {
        const GdiData* d = DataOf(bitmap);
        if (!d || d->kind != Kind::Bitmap) return false;
        size = d->size;
        // Matches what GetObject reports, whatever depth create was asked for.
        bits = 32;
        return true;
    };
    f.destroy = [](HBITMAP bitmap) { return ::DeleteObject(bitmap); };
    f.record = [](HDC hdc, const std::wstring& call) {
        CDC* dc = CDC::FromHandle(hdc);
        if (!dc) return false;
        dc->RecordCall(call);
        return true;
    };
    f.setPixels = [](HBITMAP bitmap, int width, int height, const std::uint32_t* pixels) {
        platform::DibImage image;
        image.width = width;
        image.height = height;
        // Reads width * height values, so the caller's buffer must hold at least that many, row
        // after row without padding.
        image.pixels.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
        return ui::detail::WriteBitmap(bitmap, image);
    };
    platform::SetBitmapFunctions(f);
    return true;
}();
} // namespace

// Gives 0 by 0 for null, unknown handles and objects that are not bitmaps.
SIZE BitmapSize(HBITMAP bitmap) {
    const GdiData* d = DataOf(bitmap);
    return d && d->kind == Kind::Bitmap ? d->size : SIZE{0, 0};
}

// The one rule for measuring text: characters below 0x80 take half the height, others the full
// height. "A宋" at height 12 is 6 + 12 = 18 wide. An empty text has no width but keeps its height.
SIZE TextExtent(std::wstring_view text, int height) {
    LONG width = 0;
    for (wchar_t c : text)
        width += c < 0x80 ? height / 2 : height;
    return SIZE{width, text.empty() ? height : height};
}

} // namespace ui

// Records the region as a list of points and the brush by its colour. If the DC, the region or the
// brush is unknown or of the wrong kind, nothing is recorded and FALSE comes back.
BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbrush) {
    CDC* dc = CDC::FromHandle(hdc);
    const GdiData* d = DataOf(hrgn);
    const GdiData* b = DataOf(hbrush);
    if (!dc || !d || d->kind != Kind::Region || !b || b->kind != Kind::Brush) return FALSE;
    std::vector<POINT> points = d->outline;
    // Only polygon regions carry an outline. For the others the four corners of the box are
    // written, clockwise from the top left.
    if (points.empty())
        points = {{d->box.left, d->box.top}, {d->box.right, d->box.top}, {d->box.right, d->box.bottom},
                  {d->box.left, d->box.bottom}};
    dc->RecordCall(L"FillRgn(" + Points(points.data(), static_cast<int>(points.size())) + L"," +
                   Color(b->brush.lbColor) + L")");
    return TRUE;
}
