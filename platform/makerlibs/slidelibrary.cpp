// The slide library object: the directory walk of Load checks every count
// and offset against the bytes it has before it reads them.
#include "makerlibs/slidelibrary.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace corelib {
namespace {

constexpr char kLibraryId[] = "AutoCAD Slide Library 1.0\r\n\x1a";
// Without the terminating zero this is 28 bytes. Load compares just these, so the four padding
// bytes up to kHeaderBytes are not checked.
constexpr std::size_t kLibraryIdLength = sizeof(kLibraryId) - 1;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kNameField = 32;
constexpr std::size_t kEntryBytes = kNameField + 4;
// What a slide file begins with (its terminating zero included).
constexpr char kSlideId[] = "AutoCAD Slide\r\n\x1a";
constexpr std::size_t kSlideIdLength = sizeof(kSlideId);

// Low byte first: E8 03 00 00 gives 1000. The bytes are widened to unsigned before the shift,
// since a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t ReadOffset(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void WriteOffset(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// The name in the ANSI code page; empty when it cannot be a slide's name.
std::string SlideName(const wchar_t* name) {
    // Find and AddSlide both convert through here, so a lookup compares the same bytes that were
    // stored. An empty result means refusal to both.
    if (!name || !*name) return {};
    bool replaced = false;
    std::string bytes = platform::FromWide(name, CP_ACP, &replaced);
    // A name with substituted characters is refused because different names could then end up as
    // the same bytes. The limit counts bytes, not characters: in GBK, 井盖 takes four.
    if (replaced || bytes.size() > CSlideLibrary::kMaxSlideNameBytes ||
        bytes.find('\0') != std::string::npos)
        return {};
    return bytes;
}

bool ReadWholeFile(const wchar_t* path, std::vector<unsigned char>& bytes) {
    if (!path || !*path) return false;
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    if (!in) return false;
    // The extra parentheses keep this from being parsed as a function declaration. Reading into a
    // local leaves the caller's bytes untouched on failure; an empty file succeeds with no bytes.
    std::vector<unsigned char> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    bytes.swap(read);
    return true;
}

// The file name without its folder and extension.
std::wstring FileTitle(const wchar_t* path) {
    std::wstring name(path ? path : L"");
    // The folder is cut first, so a dot in a folder name is not taken for the extension:
    // "C:\a.b\MH.sld" gives "MH".
    const std::size_t slash = name.find_last_of(L"\\/:");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind(L'.');
    // A name that begins with its only dot, such as ".sld", is kept whole rather than becoming
    // empty.
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name;
}

} // namespace

CSlideLibrary::CSlideLibrary() = default;
CSlideLibrary::~CSlideLibrary() = default;

bool CSlideLibrary::Load(const wchar_t* path) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        m_slides.clear();
        return false;
    }
    return Load(bytes.data(), bytes.size());
}

bool CSlideLibrary::Load(const unsigned char* data, std::size_t size) {
    // Clearing first means that every refusal below leaves the library empty. The new slides are
    // built in locals and swapped in at the end.
    m_slides.clear();
    if (!data || size < kHeaderBytes || std::memcmp(data, kLibraryId, kLibraryIdLength) != 0) return false;
    struct Entry {
        std::string name;
        std::size_t offset;
    };
    std::vector<Entry> entries;
    std::size_t at = kHeaderBytes;
    for (;;) {
        // The subtraction cannot wrap: `at` starts at 32, which size is known to reach, and grows
        // only after this check. The smallest accepted library is therefore 32 + 36 = 68 bytes.
        if (size - at < kEntryBytes) return false; // the directory runs past the end
        const unsigned char* entry = data + at;
        at += kEntryBytes;
        if (entry[0] == 0) break;
        const void* end = std::memchr(entry, 0, kNameField);
        if (!end) return false; // a name of 32 bytes has no room for its end
        entries.push_back({std::string(reinterpret_cast<const char*>(entry),
                                       static_cast<const unsigned char*>(end) - entry),
                           ReadOffset(entry + kNameField)});
    }
    const std::size_t slidesStart = at;
    // Entries need not be in offset order, so the sorted starts give each slide its end. With two
    // entries the directory ends at 32 + 3 * 36 = 140; in a file of 200 bytes with offsets 150 and
    // 140, the slides get 50 and 10 bytes.
    std::set<std::size_t> starts;
    for (const Entry& e : entries) {
        if (e.offset < slidesStart || e.offset >= size) return false;
        starts.insert(e.offset);
    }
    std::vector<Slide> slides;
    slides.reserve(entries.size());
    for (const Entry& e : entries) {
        // The next strictly greater start is taken, so entries that share an offset get the same
        // bytes instead of an empty slide.
        const auto next = starts.upper_bound(e.offset);
        const std::size_t stop = next == starts.end() ? size : *next;
        Slide slide;
        // Numbering continues across loads, so a handle obtained before a Load does not match a
        // slide loaded after it.
        slide.handle = m_nextHandle++;
        slide.name = e.name;
        slide.bytes.assign(data + e.offset, data + stop);
        slides.push_back(std::move(slide));
    }
    m_slides.swap(slides);
    return true;
}

int CSlideLibrary::Find(const wchar_t* name) const {
    const std::string key = SlideName(name);
    if (key.empty()) return 0;
    // The comparison is by exact bytes, so case matters. If a loaded directory repeats a name, the
    // first entry is found.
    for (const Slide& slide : m_slides)
        if (slide.name == key) return slide.handle;
    return 0;
}

bool CSlideLibrary::Remove(int handle) {
    // Handle 0 is what Find answers for no slide, so its result can be passed here unchecked.
    const auto it = std::find_if(m_slides.begin(), m_slides.end(),
                                 [handle](const Slide& s) { return handle != 0 && s.handle == handle; });
    if (it == m_slides.end()) return false;
    m_slides.erase(it);
    return true;
}

bool CSlideLibrary::AddSlide(const wchar_t* slideFile) {
    const std::wstring title = FileTitle(slideFile);
    return AddSlide(title.c_str(), slideFile);
}

bool CSlideLibrary::AddSlide(const wchar_t* name, const wchar_t* slideFile) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(slideFile, bytes)) return false;
    return AddSlide(name, bytes);
}

// The other overloads end here, so the name and content checks apply to them too.
bool CSlideLibrary::AddSlide(const wchar_t* name, const std::vector<unsigned char>& bytes) {
    const std::string key = SlideName(name);
    if (key.empty()) return false;
    if (bytes.size() < kSlideIdLength || std::memcmp(bytes.data(), kSlideId, kSlideIdLength) != 0) return false;
    for (Slide& slide : m_slides) {
        if (slide.name == key) {
            // Replacing only the bytes keeps the slide's handle and its place in the directory.
            slide.bytes = bytes;
            return true;
        }
    }
    m_slides.push_back({m_nextHandle++, key, bytes});
    return true;
}

std::vector<unsigned char> CSlideLibrary::Bytes() const {
    std::vector<unsigned char> out(kLibraryId, kLibraryId + kLibraryIdLength);
    out.resize(kHeaderBytes, 0);
    // The first slide follows the header and the directory, whose closing entry is the + 1. Two
    // slides of 41 bytes start at 32 + 3 * 36 = 140 and at 181.
    std::size_t offset = kHeaderBytes + (m_slides.size() + 1) * kEntryBytes;
    for (const Slide& slide : m_slides) {
        const std::size_t at = out.size();
        out.resize(at + kNameField, 0);
        // Stored names have at most 31 bytes, from SlideName or from Load's search for the zero,
        // so the field keeps a terminating zero.
        std::memcpy(out.data() + at, slide.name.data(), slide.name.size());
        // The cast loses nothing in a file Save writes, as Save refuses a total size above 32
        // bits.
        WriteOffset(out, static_cast<std::uint32_t>(offset));
        offset += slide.bytes.size();
    }
    // The closing entry of zeros; without it Load would read slide bytes as further entries.
    out.resize(out.size() + kEntryBytes, 0);
    for (const Slide& slide : m_slides)
        out.insert(out.end(), slide.bytes.begin(), slide.bytes.end());
    return out;
}

bool CSlideLibrary::Save(const wchar_t* path) const {
    if (!path || !*path) return false;
    const std::vector<unsigned char> bytes = Bytes();
    if (bytes.size() > 0xFFFFFFFFu) return false; // offsets are 32 bits
    return platform::ReplaceFileContents(
        platform::MapPath(path), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

CString CSlideLibrary::GetName(int index) const {
    if (index < 0 || index >= GetCount()) return CString();
    return CString(platform::AnsiToWide(m_slides[index].name));
}

const std::vector<unsigned char>& CSlideLibrary::GetSlide(int index) const {
    // A static empty vector gives the returned reference something to refer to for an index out of
    // range. A reference to a stored slide may become invalid once the library is changed.
    static const std::vector<unsigned char> none;
    if (index < 0 || index >= GetCount()) return none;
    return m_slides[index].bytes;
}

} // namespace corelib
