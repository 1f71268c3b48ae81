// Zip packages over libzip.
#include "office/package.h"

#include "base/atomicfile.h"
#include "base/codepage.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace platform::office {

namespace {
std::wstring W(const std::string& s) {
    return Utf8ToWide(s);
}
} // namespace

// Checks the name one segment at a time. The cast to unsigned char lets UTF-8 bytes above 0x7F
// pass, where a signed char would be negative and count as a control. "a//b" is refused for its
// empty middle segment, while "xl/" passes, because its empty last segment ends where the name
// ends.
bool Package::SafeName(std::string_view name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment == ".." || segment == ".") return false;
        if (segment.empty() && end != name.size()) return false; // "a//b"
        start = end + 1;
    }
    return true;
}

// Keeps a stack of segments: first the folder of the source part, unless the target starts with
// "/", then the target's own segments, with ".." popping one. For "xl/workbook.xml" and
// "../docProps/app.xml" the stack goes from [xl] to [] to [docProps] to [docProps, app.xml].
std::string Package::Resolve(std::string_view sourcePart, std::string_view target) {
    std::vector<std::string> segments;
    std::string_view rest = target;
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    } else {
        std::size_t slash = sourcePart.rfind('/');
        std::string_view folder =
            slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash);
        std::size_t s = 0;
        while (!folder.empty() && s <= folder.size()) {
            std::size_t e = folder.find('/', s);
            if (e == std::string_view::npos) e = folder.size();
            segments.emplace_back(folder.substr(s, e - s));
            s = e + 1;
        }
    }
    std::size_t s = 0;
    while (s <= rest.size()) {
        std::size_t e = rest.find('/', s);
        if (e == std::string_view::npos) e = rest.size();
        std::string_view segment = rest.substr(s, e - s);
        if (segment == "..") {
            // Popping an empty stack would climb above the package root, so the target is refused
            // here instead of being clipped to the root.
            if (segments.empty()) return {};
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
        s = e + 1;
    }
    std::string out;
    for (const auto& p : segments) {
        if (!out.empty()) out += '/';
        out += p;
    }
    // An empty result, as from the target ".." in "xl/workbook.xml", and one with a colon or
    // backslash also come back as "", so a caller has a single failure value to test.
    return SafeName(out) ? out : std::string();
}

// An empty part gives "_rels/.rels", which holds the relationships of the package itself.
std::string Package::RelsOf(std::string_view part) {
    std::size_t slash = part.rfind('/');
    if (slash == std::string_view::npos) return "_rels/" + std::string(part) + ".rels";
    return std::string(part.substr(0, slash)) + "/_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

bool Package::Has(std::string_view name) const {
    return m_parts.find(name) != m_parts.end();
}

// The pointer leads into the map: it lasts until that part is removed or a Load replaces the map,
// and a Set of the same name changes the text behind it.
const std::string* Package::Find(std::string_view name) const {
    auto it = m_parts.find(name);
    return it == m_parts.end() ? nullptr : &it->second;
}

std::vector<std::string> Package::Names() const {
    std::vector<std::string> out;
    for (const auto& p : m_parts)
        out.push_back(p.first);
    return out;
}

// The parts gather in a local map that moves into m_parts at the very end, so a failed load leaves
// the package as it was.
bool Package::Load(const std::string& nativePath, std::wstring* error) {
    auto fail = [&](const std::wstring& why) {
        if (error) *error = L"文件 " + W(nativePath) + L" " + why;
        return false;
    };
    int code = 0;
    zip_t* z = zip_open(nativePath.c_str(), ZIP_RDONLY, &code);
    if (!z)
        return fail(code == ZIP_ER_NOENT || code == ZIP_ER_OPEN ? L"无法打开" : L"不是有效的 Office 文件包");
    // Closes the archive on every return below; it was opened read-only, so there are no changes
    // to lose by discarding.
    std::unique_ptr<zip_t, void (*)(zip_t*)> hold(z, [](zip_t* p) { zip_discard(p); });
    zip_int64_t n = zip_get_num_entries(z, 0);
    if (n < 0 || static_cast<std::size_t>(n) > kMaxParts) return fail(L"的部件太多");
    std::map<std::string, std::string, std::less<>> parts;
    std::size_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return fail(L"的目录已损坏");
        std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue; // folder entry
        if (!SafeName(name)) return fail(L"含有不安全的部件名 " + W(name));
        // The declared size is checked before the buffer is allocated, so a header cannot ask for
        // more than kMaxPartSize.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
            return fail(L"的部件 " + W(name) + L" 太大");
        total += st.size;
        if (total > kMaxTotalSize) return fail(L"解压后太大");
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) return fail(L"的部件 " + W(name) + L" 无法读取");
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
        // One more byte would mean the header lied about the size.
        char extra;
        zip_int64_t more = zip_fread(f, &extra, 1);
        zip_fclose(f);
        // A failed read gives -1, so a stream that breaks at its very end is refused here as well.
        if (got != static_cast<zip_int64_t>(data.size()) || more != 0)
            return fail(L"的部件 " + W(name) + L" 已损坏");
        if (parts.count(name)) return fail(L"含有重复的部件 " + W(name));
        parts.emplace(std::move(name), std::move(data));
    }
    m_parts = std::move(parts);
    return true;
}

bool Package::Save(const std::string& nativePath, std::wstring* error) const {
    namespace fs = std::filesystem;
    auto fail = [&](const std::wstring& why) {
        if (error) *error = L"无法保存文件 " + W(nativePath) + L": " + why;
        return false;
    };
    fs::path target(nativePath);
    std::error_code ec;
    // With an error code passed in, a failed lookup counts as no folder instead of throwing. A
    // bare file name has no parent and skips the check.
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) return fail(L"文件夹不存在");
    // The archive is made in memory, then written as the whole new file.
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_error_fini(&zerr);
    if (!memory) return fail(L"内存不足");
    zip_error_init(&zerr);
    zip_t* z = zip_open_from_source(memory, ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    zip_error_fini(&zerr);
    if (!z) {
        zip_source_free(memory);
        return fail(L"无法创建压缩包");
    }
    zip_source_keep(memory); // the archive's reference goes with zip_close; this one stays for the bytes
    auto dropMemory = [&] { zip_source_free(memory); };
    // "[Content_Types].xml" goes first, as readers expect.
    std::vector<const std::pair<const std::string, std::string>*> order;
    for (const auto& p : m_parts)
        if (p.first == "[Content_Types].xml")
            order.insert(order.begin(), &p);
        else
            order.push_back(&p);
    for (const auto* p : order) {
        // The last argument, 0, leaves the bytes owned by the map. libzip reads them in zip_close,
        // so m_parts must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(z, p->second.data(), p->second.size(), 0);
        if (!src || zip_file_add(z, p->first.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // A source that could not be added still belongs to the caller, while an added one
            // goes with the archive.
            if (src) zip_source_free(src);
            zip_discard(z);
            dropMemory();
            return fail(L"写入部件失败");
        }
    }
    // A failed zip_close leaves the archive open, so it has to be discarded as well.
    if (zip_close(z) != 0) {
        zip_discard(z);
        dropMemory();
        return fail(L"写入失败");
    }
    std::string bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    bool made =
        zip_source_stat(memory, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(memory) == 0;
    if (made) {
        bytes.resize(static_cast<std::size_t>(st.size));
        made = zip_source_read(memory, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_source_close(memory);
    }
    dropMemory();
    if (!made) return fail(L"写入失败");
    // The target is first written here, so the failures above leave an existing file as it was.
    if (!platform::ReplaceFileContents(nativePath, bytes)) return fail(L"无法替换原文件");
    return true;
}

} // namespace platform::office
