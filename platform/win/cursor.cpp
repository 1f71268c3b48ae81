// The table of cursors and icons, and image loading.
#include "win/cursor.h"

#include "base/dib.h"

#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/handle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace {

constexpr int kSystemSize = 32;

// The two bitmaps belong to the entry, but nothing deletes them when it goes away: Destroy has to
// take them out and delete them itself.
struct Entry {
    platform::CursorInfo info;
    HBITMAP color = nullptr; // copies kept by CreateIconIndirect
    HBITMAP mask = nullptr;
};

// The mutex guards the maps, the counter and the current cursor. It is not recursive, so a
// function that holds it must not call Add or the bitmap functions below, which lock it
// themselves.
struct Table {
    std::mutex mutex;
    std::map<HICON, Entry> entries;
    std::map<UINT, HICON> system; // shared system cursors (id) and icons (id + 0x10000)
    // Handles are plain numbers, 0x7000, 0x7004 and so on, not pointers. Icons and the bitmaps in
    // ownBitmaps draw from the same counter, so their values do not collide.
    ULONG_PTR next = 0x7000;
    HCURSOR current = nullptr;
    platform::BitmapFunctions bitmaps;
    std::map<HBITMAP, std::pair<SIZE, int>> ownBitmaps; // when no drawing layer is installed
};

Table& table() {
    static auto* t = new Table; // lives as long as the process
    return *t;
}

// Takes the table's lock, so the caller must not hold it.
HICON Add(Entry entry) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    HICON h = reinterpret_cast<HICON>(t.next);
    t.next += 4;
    t.entries.emplace(h, std::move(entry));
    return h;
}

// A resource name whose upper bits are zero is a number and not a pointer to text, and must not be
// read as a string. Null counts as the number 0.
bool IsIntResource(LPCWSTR name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

HICON System(UINT id, bool icon) {
    Table& t = table();
    // Cursors and icons use the same id numbers. The offset keeps them apart: cursor 32512 has key
    // 0x7F00, icon 32512 has key 0x17F00.
    UINT key = id + (icon ? 0x10000u : 0u);
    {
        // The lock is held only for the lookup, because Add below locks the same mutex.
        std::lock_guard lock(t.mutex);
        if (auto it = t.system.find(key); it != t.system.end()) return it->second;
    }
    Entry e;
    e.info.icon = icon;
    e.info.shared = true;
    e.info.systemId = id;
    e.info.size = SIZE{kSystemSize, kSystemSize};
    bool arrow = !icon && id == 32512;
    // The arrow points with its top left corner; the others get the centre, (16, 16).
    e.info.hotSpot = arrow ? POINT{0, 0} : POINT{kSystemSize / 2, kSystemSize / 2};
    HICON h = Add(std::move(e));
    std::lock_guard lock(t.mutex);
    t.system.emplace(key, h);
    return h;
}

// Other ids make LoadCursor return null instead of creating an entry for them.
bool KnownSystemCursor(UINT id) {
    return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651 && id != 32647);
}

// Image data is little-endian and may lie at any address, so values are put together byte by byte.
std::uint32_t U16(const BYTE* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}
// The bytes are shifted as unsigned values, since a high top byte would overflow a signed int. F0
// FF FF FF gives -16.
std::int32_t I32(const BYTE* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

// What the header of image data says.
struct Header {
    SIZE size{};
    POINT hotSpot{};
    int bits = 32;
    // When this stays false the size is not to be used, and each caller puts in a default of its
    // own.
    bool known = false;
};

// A .bmp file, a bitmap resource (its info header), an .ico/.cur file or a
// group resource of either.
Header ReadHeader(const std::vector<BYTE>& d) {
    Header h;
    // The last field read is the two-byte depth at offset 28, hence the minimum of 30 bytes.
    if (d.size() >= 30 && d[0] == 'B' && d[1] == 'M') {
        // The height is negative in a bitmap stored from the top row down, so its sign is dropped:
        // -16 means 16 rows.
        h.size = SIZE{I32(&d[18]), std::abs(I32(&d[22]))};
        h.bits = static_cast<int>(U16(&d[28]));
        h.known = true;
    } else if (d.size() >= 16 && I32(&d[0]) == 40) {
        h.size = SIZE{I32(&d[4]), std::abs(I32(&d[8]))};
        h.bits = static_cast<int>(U16(&d[14]));
        h.known = true;
    } else if (d.size() >= 6 + 16 && U16(&d[0]) == 0 && (U16(&d[2]) == 1 || U16(&d[2]) == 2) &&
               U16(&d[4]) > 0) {
        // Only the first image of the directory is looked at; its entry follows the six-byte
        // header.
        const BYTE* e = &d[6];
        // One byte cannot hold 256, so the format stores that size as 0.
        h.size = SIZE{e[0] ? e[0] : 256, e[1] ? e[1] : 256};
        if (U16(&d[2]) == 2) h.hotSpot = POINT{static_cast<LONG>(U16(&e[4])), static_cast<LONG>(U16(&e[6]))};
        h.known = true;
    }
    // A recognised format with an empty or negative size counts as unknown too, so callers can
    // rely on a positive size when known is set.
    if (h.size.cx <= 0 || h.size.cy <= 0) h.known = false;
    return h;
}

bool ReadFile(LPCWSTR path, std::vector<BYTE>& out) {
    if (!path) return false;
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    if (!in) return false;
    // An empty file still succeeds with no data; ReadHeader then reports it as unknown and the
    // caller's default size applies.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ReadResource(HINSTANCE module, LPCWSTR name, std::initializer_list<LPCWSTR> types,
                  std::vector<BYTE>& out) {
    // The types are tried in the order given and the first that loads wins. When none does, the
    // output is left as it was.
    for (LPCWSTR type : types) {
        HINSTANCE found = nullptr;
        const platform::BinaryResource* r = platform::FindBinaryResource(module, platform::ResourceId(type),
                                                                         platform::ResourceId(name), &found);
        if (!r) continue;
        platform::BinaryResourceData data = platform::LoadBinaryResource(*r, found);
        if (!data.loaded) continue;
        out.assign(data.data, data.data + data.size);
        return true;
    }
    return false;
}

// The decoded image's pixels given to a loaded bitmap of `width` × `height`:
// the nearest pixels when the sizes differ, black or white when it is
// monochrome.
void SetLoadedPixels(HBITMAP bitmap, int width, int height, const platform::DibImage& image, bool monochrome) {
    auto set = table().bitmaps.setPixels;
    // Without a drawing layer there is nowhere to put pixels, and the bitmap remains just a size
    // and a depth.
    if (!set || width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The product is formed in 64 bits so that large images do not overflow. Going from 4
            // pixels to 8, column 5 reads 5 * 4 / 8 = 2. As x is less than width, the result is
            // less than the image's width.
            const int sx = int(std::int64_t(x) * image.width / width);
            const int sy = int(std::int64_t(y) * image.height / height);
            std::uint32_t c = image.pixels[std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)];
            if (monochrome) {
                // The weights add up to 1000, so white gives 255. Pure red gives 76 and turns
                // black, pure green gives 149 and turns white.
                const unsigned level = (((c >> 16) & 0xFF) * 299 + ((c >> 8) & 0xFF) * 587 + (c & 0xFF) * 114) / 1000;
                c = level >= 128 ? 0xFFFFFF : 0;
            }
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = c;
        }
    set(bitmap, width, height, pixels.data());
}

// An entry made here carries a size and a hot spot but no bitmaps or masks.
HICON MakeIcon(bool icon, SIZE size, POINT hotSpot, bool shared) {
    Entry e;
    e.info.icon = icon;
    e.info.shared = shared;
    e.info.size = size;
    e.info.hotSpot = hotSpot;
    return Add(std::move(e));
}

HICON LoadFromResource(HINSTANCE module, LPCWSTR name, bool icon) {
    std::vector<BYTE> data;
    if (!ReadResource(module, name,
                      icon ? std::initializer_list<LPCWSTR>{RT_GROUP_ICON, RT_ICON}
                           : std::initializer_list<LPCWSTR>{RT_GROUP_CURSOR, RT_CURSOR},
                      data))
        return nullptr;
    Header h = ReadHeader(data);
    if (!h.known) h.size = SIZE{kSystemSize, kSystemSize};
    // Marked as shared, so DestroyCursor and DestroyIcon report success and leave the handle
    // valid.
    return MakeIcon(icon, h.size, h.hotSpot, true);
}

// Serves cursors and icons alike, since both live in one table.
BOOL Destroy(HICON handle, bool icon) {
    Table& t = table();
    HBITMAP color = nullptr, mask = nullptr;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.entries.find(handle);
        if (it == t.entries.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (it->second.info.shared) return TRUE; // shared: never destroyed
        (void)icon;
        // The handles are taken out under the lock but deleted after it, because
        // DeleteBitmapHandle locks the same mutex.
        color = it->second.color;
        mask = it->second.mask;
        t.entries.erase(it);
        // Keeps GetCursor from returning a handle that no longer has an entry.
        if (t.current == handle) t.current = nullptr;
    }
    if (color) platform::DeleteBitmapHandle(color);
    if (mask) platform::DeleteBitmapHandle(mask);
    return TRUE;
}

} // namespace

namespace platform {

bool GetCursorInfoOf(HICON handle, CursorInfo& info) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(handle);
    if (it == t.entries.end()) return false;
    // The whole record is copied, masks included, so the caller can use it without the lock even
    // if the handle is destroyed meanwhile.
    info = it->second.info;
    return true;
}

std::size_t LiveCursorCount() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::size_t n = 0;
    for (auto& [h, e] : t.entries)
        if (!e.info.shared) ++n;
    return n;
}

void SetBitmapFunctions(const BitmapFunctions& functions) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    // Bitmaps made before a layer is installed stay usable, since the size and delete functions
    // search ownBitmaps before asking the layer.
    t.bitmaps = functions;
}

HBITMAP CreateBitmapHandle(int width, int height, int bitsPerPixel) {
    Table& t = table();
    std::unique_lock lock(t.mutex);
    // The function pointer is copied and the lock released before the call, so the layer may call
    // back into this table. The size and delete functions do the same.
    if (auto create = t.bitmaps.create) {
        lock.unlock();
        return create(width, height, bitsPerPixel);
    }
    HBITMAP h = reinterpret_cast<HBITMAP>(t.next);
    t.next += 4;
    // Without a layer only the size and depth are recorded, which is enough for BitmapHandleSize
    // to answer.
    t.ownBitmaps[h] = {SIZE{width, height}, bitsPerPixel};
    return h;
}

SIZE BitmapHandleSize(HBITMAP bitmap) {
    Table& t = table();
    std::unique_lock lock(t.mutex);
    if (auto it = t.ownBitmaps.find(bitmap); it != t.ownBitmaps.end()) return it->second.first;
    if (auto size = t.bitmaps.size) {
        lock.unlock();
        SIZE s{};
        int bits = 0;
        // An unknown bitmap gives 0 by 0, which CreateIconIndirect turns into an invalid parameter
        // error.
        return size(bitmap, s, bits) ? s : SIZE{0, 0};
    }
    return SIZE{0, 0};
}

BOOL DeleteBitmapHandle(HBITMAP bitmap) {
    Table& t = table();
    std::unique_lock lock(t.mutex);
    if (t.ownBitmaps.erase(bitmap)) return TRUE;
    if (auto destroy = t.bitmaps.destroy) {
        lock.unlock();
        return destroy(bitmap);
    }
    return FALSE;
}

} // namespace platform

HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name) {
    // A numeric name without a module means a system cursor. A text name without a module still
    // goes to the resource lookup.
    if (!module && IsIntResource(name)) {
        UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        return KnownSystemCursor(id) ? System(id, false) : nullptr;
    }
    return LoadFromResource(module, name, false);
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andMask,
                     const void* xorMask) {
    if (width <= 0 || height <= 0 || !andMask || !xorMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Entry e;
    e.info.size = SIZE{width, height};
    e.info.hotSpot = POINT{xHotSpot, yHotSpot};
    // Mask rows are padded to 16 bits: a width of 17 needs (17 + 15) / 16 * 2 = 4 bytes, so 17 by
    // 10 takes 40 bytes. The caller must supply that many in each mask.
    std::size_t bytes = static_cast<std::size_t>((width + 15) / 16 * 2) * static_cast<std::size_t>(height);
    auto* a = static_cast<const BYTE*>(andMask);
    auto* x = static_cast<const BYTE*>(xorMask);
    // The bits are copied, so the caller's arrays need not outlive this call. A filled andMask is
    // also how GetIconInfo recognises a monochrome cursor.
    e.info.andMask.assign(a, a + bytes);
    e.info.xorMask.assign(x, x + bytes);
    return Add(std::move(e));
}

HCURSOR SetCursor(HCURSOR cursor) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    HCURSOR old = t.current;
    // Null is accepted and leaves no current cursor. A handle not in the table changes nothing,
    // yet the previous cursor is returned all the same.
    if (!cursor || t.entries.count(cursor)) t.current = cursor;
    return old;
}

HCURSOR GetCursor() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return t.current;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return Destroy(cursor, false);
}

HICON LoadIcon(HINSTANCE module, LPCWSTR name) {
    if (!module && IsIntResource(name)) {
        UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        return id >= 32512 && id <= 32518 ? System(id, true) : nullptr;
    }
    return LoadFromResource(module, name, true);
}

HICON CreateIconIndirect(PICONINFO info) {
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SIZE mask = platform::BitmapHandleSize(info->hbmMask);
    SIZE color = info->hbmColor ? platform::BitmapHandleSize(info->hbmColor) : SIZE{0, 0};
    // Without a colour bitmap the mask holds the AND and XOR halves one above the other, so a 32
    // by 64 mask describes a 32 by 32 image.
    SIZE size = info->hbmColor ? color : SIZE{mask.cx, mask.cy / 2};
    if (size.cx <= 0 || size.cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Entry e;
    e.info.icon = info->fIcon != FALSE;
    e.info.size = size;
    // An icon's hot spot is its centre, whatever the caller filled in; only a cursor uses the
    // given coordinates.
    e.info.hotSpot = info->fIcon
                         ? POINT{size.cx / 2, size.cy / 2}
                         : POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    // The entry gets bitmaps of its own, so the caller keeps the ones passed in and may delete
    // them straight away, as SHGetFileInfo does.
    e.mask = platform::CreateBitmapHandle(mask.cx, mask.cy, 1);
    if (info->hbmColor) e.color = platform::CreateBitmapHandle(color.cx, color.cy, 32);
    return Add(std::move(e));
}

DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT infoSize, UINT flags) {
    if (!path || !info || infoSize < sizeof(SHFILEINFOW)) return 0;
    // With SHGFI_USEFILEATTRIBUTES the path need not exist, as only its extension is used.
    if (!(flags & SHGFI_USEFILEATTRIBUTES) && GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
    std::wstring name = path;
    // The folder part goes first, so a dot in a folder name is not taken for the start of the
    // extension. "C:\a.b\notes.txt" leaves "notes.txt" and then "TXT".
    const std::size_t cut = name.find_last_of(L"\\/");
    if (cut != std::wstring::npos) name.erase(0, cut + 1);
    const std::size_t dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towupper(c));
    static std::mutex indexLock;
    static std::map<std::wstring, int> indexByExt;
    {
        std::lock_guard<std::mutex> lock(indexLock);
        // The first extension seen gets index 0, the next new one 1, and a known one keeps its
        // index. Upper case makes "doc" and "DOC" equal, and all names without an extension share
        // one entry.
        auto found = indexByExt.emplace(ext, static_cast<int>(indexByExt.size())).first;
        info->iIcon = found->second;
    }
    info->hIcon = nullptr;
    info->dwAttributes = 0;
    info->szDisplayName[0] = 0;
    info->szTypeName[0] = 0;
    if (flags & SHGFI_TYPENAME) {
        const std::wstring type = ext.empty() ? std::wstring(L"文件") : ext + L" 文件";
        // A long type name is cut to leave room for the terminator.
        const std::size_t n = std::min<std::size_t>(type.size(), std::size(info->szTypeName) - 1);
        std::copy_n(type.begin(), n, info->szTypeName);
        info->szTypeName[n] = 0;
    }
    if (flags & SHGFI_ICON) {
        const int side = (flags & SHGFI_SMALLICON) ? 16 : 32;
        ICONINFO made{};
        made.fIcon = TRUE;
        made.hbmColor = platform::CreateBitmapHandle(side, side, 32);
        made.hbmMask = platform::CreateBitmapHandle(side, side, 1);
        // The new icon is not shared, so the caller has to release it with DestroyIcon. The two
        // temporary bitmaps are finished with once it exists.
        info->hIcon = CreateIconIndirect(&made);
        platform::DeleteBitmapHandle(made.hbmColor);
        platform::DeleteBitmapHandle(made.hbmMask);
        if (!info->hIcon) return 0;
    }
    return 1;
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    platform::CursorInfo c;
    if (!info || !platform::GetCursorInfoOf(icon, c)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    info->fIcon = c.icon ? TRUE : FALSE;
    info->xHotspot = static_cast<DWORD>(c.hotSpot.x);
    info->yHotspot = static_cast<DWORD>(c.hotSpot.y);
    // The doubled mask mirrors CreateIconIndirect, which halves the height again: a 32 by 32
    // cursor gives a 32 by 64 mask and comes back as 32 by 32. In either branch the bitmaps are
    // new and the caller must delete them.
    if (!c.andMask.empty()) { // a monochrome cursor: the mask holds AND over XOR
        info->hbmColor = nullptr;
        info->hbmMask = platform::CreateBitmapHandle(c.size.cx, c.size.cy * 2, 1);
    } else {
        info->hbmColor = platform::CreateBitmapHandle(c.size.cx, c.size.cy, 32);
        info->hbmMask = platform::CreateBitmapHandle(c.size.cx, c.size.cy, 1);
    }
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    return Destroy(icon, true);
}

HICON CopyIcon(HICON icon) {
    Table& t = table();
    Entry copy;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.entries.find(icon);
        if (it == t.entries.end()) return nullptr;
        copy.info = it->second.info;
    }
    // The copy can be destroyed even when its source is shared, and it no longer counts as a
    // system cursor or icon.
    copy.info.shared = false;
    copy.info.systemId = 0;
    return Add(std::move(copy));
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
    platform::CursorInfo c;
    if (!dc || !platform::GetCursorInfoOf(icon, c)) return FALSE;
    // Zero asks for a default in that direction alone: 32 with DI_DEFAULTSIZE, otherwise the
    // image's own size.
    if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? kSystemSize : c.size.cx;
    if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? kSystemSize : c.size.cy;
    bool (*record)(HDC, const std::wstring&) = nullptr;
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        // Only the pointer is read under the lock; the layer is called after it is released.
        record = t.bitmaps.record;
    }
    std::wstring call = L"DrawIconEx(" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
                        std::to_wstring(cx) + L"," + std::to_wstring(cy) + L"," + std::to_wstring(flags) +
                        L")";
    // The call is handed to the layer as text. Without a layer that records, the result is FALSE.
    return record && record(dc, call) ? TRUE : FALSE;
}

HANDLE LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    std::vector<BYTE> data;
    bool fromFile = (flags & LR_LOADFROMFILE) != 0;
    if (type == IMAGE_BITMAP) {
        if (fromFile ? !ReadFile(name, data) : !ReadResource(module, name, {RT_BITMAP}, data)) {
            SetLastError(fromFile ? ERROR_FILE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        Header h = ReadHeader(data);
        // A bitmap whose header is not understood still gets a handle, 16 by 16 unless the caller
        // gives a size.
        if (!h.known) h.size = SIZE{16, 16};
        int width = cx > 0 ? cx : h.size.cx, height = cy > 0 ? cy : h.size.cy;
        HBITMAP bitmap = platform::CreateBitmapHandle(width, height, (flags & LR_MONOCHROME) ? 1 : h.bits);
        platform::DibImage image;
        // Data that cannot be decoded does not fail the load: the bitmap is returned without
        // pixels set from it.
        if (bitmap && platform::DecodeDib(data.data(), data.size(), image))
            SetLoadedPixels(bitmap, width, height, image, (flags & LR_MONOCHROME) != 0);
        return bitmap;
    }
    if (type != IMAGE_ICON && type != IMAGE_CURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool icon = type == IMAGE_ICON;
    if (!fromFile && !module && IsIntResource(name)) { // the system's
        HICON h = icon ? LoadIcon(nullptr, name) : LoadCursor(nullptr, name);
        // The shared system handle is returned when the wanted size is the system size or left
        // open. Any other size gets a separate, unshared entry with the same hot spot, which the
        // caller must destroy.
        if (!h || ((cx <= 0 || cx == kSystemSize) && (cy <= 0 || cy == kSystemSize))) return h;
        platform::CursorInfo c;
        platform::GetCursorInfoOf(h, c);
        return MakeIcon(icon, SIZE{cx > 0 ? cx : kSystemSize, cy > 0 ? cy : kSystemSize}, c.hotSpot, false);
    }
    if (fromFile ? !ReadFile(name, data)
                 : !ReadResource(module, name,
                                 icon ? std::initializer_list<LPCWSTR>{RT_GROUP_ICON, RT_ICON}
                                      : std::initializer_list<LPCWSTR>{RT_GROUP_CURSOR, RT_CURSOR},
                                 data)) {
        SetLastError(fromFile ? ERROR_FILE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    Header h = ReadHeader(data);
    if (!h.known) h.size = SIZE{kSystemSize, kSystemSize};
    SIZE size = h.size;
    // The order matters: the default replaces the image's size, then a given width or height
    // overrides it separately. A 48 by 48 image with LR_DEFAULTSIZE, cx 16 and cy 0 becomes 16 by
    // 32.
    if (flags & LR_DEFAULTSIZE) size = SIZE{kSystemSize, kSystemSize};
    if (cx > 0) size.cx = cx;
    if (cy > 0) size.cy = cy;
    // Without LR_SHARED the handle belongs to the caller and counts as live until it is destroyed.
    return MakeIcon(icon, size, h.hotSpot, (flags & LR_SHARED) != 0);
}
