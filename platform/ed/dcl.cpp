/*
 * Reads dialog text into definitions, then expands one definition into a tree whose kinds are all
 * built in. Parse drives a recursive-descent reader that only records what the text says, so an
 * unknown kind passes here and is found out later. Resolve starts at a named definition and
 * follows each kind through the file's definitions, then the base ones, merging attributes and
 * children on the way back. Names are folded to lower case while reading, which the exact
 * comparisons in the lookups depend on. Errors travel as a false result with the reason in a
 * string.
 */
#include "ed/dcl.h"

#include <cwctype>

namespace ed::dcl {
namespace {

// The limits act at different stages: text size before a text is parsed, nesting and includes
// during parsing, derivation depth and tile count during resolving.
constexpr size_t kMaxDclText = 1 << 20;
constexpr int kMaxDclNesting = 64;
constexpr int kMaxDclDerivation = 64;
constexpr int kMaxDclIncludes = 16;
constexpr int kMaxDclTiles = 10000;

// The host's base definitions.
constexpr const wchar_t* kDclBase = LR"(
retirement_button : button { fixed_width = true; width = 10; }
default_button : button { is_default = true; }
ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "Help..."; key = "help"; }
info_button : retirement_button { label = "Info..."; key = "info"; }
errtile : text { key = "error"; label = ""; width = 35; is_error_tile = true; }
spacer_0 : spacer { width = 0; height = 0; }
spacer_1 : spacer { width = 1; height = 1; }
ok_only : column { fixed_width = true; alignment = centered; : ok_button { is_cancel = true; } }
ok_cancel : column { : row { fixed_width = true; alignment = centered; ok_button; cancel_button; } }
ok_cancel_help : column { : row { fixed_width = true; alignment = centered; ok_button; cancel_button; help_button; } }
ok_cancel_help_info : column { : row { fixed_width = true; alignment = centered; ok_button; cancel_button; help_button; info_button; } }
ok_cancel_help_errtile : column { ok_cancel_help; errtile; }
default_dcl_settings : dialog { audit_level = 1; }
)";

// These are the end points of every derivation. They are tested before any definition is looked
// up, so a file that defines its own "button" does not change what ": button" means. Entries must
// be lower case, since kinds arrive folded.
const wchar_t* const kDclKinds[] = {
    L"dialog",        L"button",          L"edit_box",    L"toggle",      L"radio_button",  L"list_box",
    L"popup_list",    L"text",            L"text_part",   L"image",       L"image_button",  L"slider",
    L"spacer",        L"column",          L"row",         L"boxed_column", L"boxed_row",    L"radio_column",
    L"radio_row",     L"boxed_radio_column", L"boxed_radio_row", L"concatenation", L"paragraph"};

std::wstring lower(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// A cursor over text it does not own: t is only a view, so the text must outlive the reader. What
// goes into the tiles is copied out of it.
struct DclReader {
    explicit DclReader(std::wstring_view text) : t(text) {}
    std::wstring_view t;
    size_t p = 0;
    int line = 1;
    std::wstring error;
    // Null, or pointing to an empty function, means that @include is refused.
    const IncludeReader* include = nullptr;
    int includes = 0;

    // Keeps only the first message, so the innermost cause survives while callers unwind with
    // false. It returns false so that a rule can fail in one statement.
    bool fail(const std::wstring& what) {
        if (error.empty()) error = L"line " + std::to_wstring(line) + L": " + what;
        return false;
    }
    // Moves past blanks, a byte order mark and comments. It has to count the newlines it passes,
    // also those inside block comments, because error messages and Tile::line use that count.
    void skip() {
        while (p < t.size()) {
            wchar_t c = t[p];
            if (c == L'\n') {
                ++line;
                ++p;
            } else if (std::iswspace(c) || c == 0xFEFF) {
                ++p;
            } else if (c == L'/' && p + 1 < t.size() && t[p + 1] == L'/') {
                while (p < t.size() && t[p] != L'\n')
                    ++p;
            } else if (c == L'/' && p + 1 < t.size() && t[p + 1] == L'*') {
                p += 2;
                while (p + 1 < t.size() && !(t[p] == L'*' && t[p + 1] == L'/')) {
                    if (t[p] == L'\n') ++line;
                    ++p;
                }
                // An unclosed block comment runs to the end of the text; the comparison keeps the
                // cursor from passing it.
                p = p + 1 < t.size() ? p + 2 : t.size();
            } else {
                break;
            }
        }
    }
    // The minus sign and the dot belong here because value() uses the same test for numbers such
    // as -1.5.
    static bool nameChar(wchar_t c) { return std::iswalnum(c) || c == L'_' || c == L'$' || c == L'-' || c == L'.'; }
    bool name(std::wstring& out) {
        skip();
        size_t s = p;
        while (p < t.size() && nameChar(t[p]))
            ++p;
        if (p == s) return fail(L"a name expected");
        out = lower(std::wstring(t.substr(s, p - s)));
        return true;
    }
    bool expect(wchar_t c) {
        skip();
        if (p >= t.size() || t[p] != c) return fail(std::wstring(L"\"") + c + L"\" expected");
        ++p;
        return true;
    }
    // Skips blanks but leaves the character itself in place and records no error, so it can be
    // used to choose between alternatives.
    bool peek(wchar_t c) {
        skip();
        return p < t.size() && t[p] == c;
    }
    bool string(std::wstring& out) {
        if (!expect(L'"')) return false;
        out.clear();
        while (true) {
            if (p >= t.size() || t[p] == L'\n') return fail(L"a string not closed");
            wchar_t c = t[p++];
            if (c == L'"') return true;
            if (c == L'\\' && p < t.size()) {
                wchar_t e = t[p++];
                out += e == L'n' ? L'\n' : e == L't' ? L'\t' : e;
            } else {
                out += c;
            }
        }
    }
    // Unlike name(), this keeps the letter case. A bare word and a quoted string end up alike:
    // width = 10 and width = "10" both store the text 10.
    bool value(std::wstring& out) {
        skip();
        if (p < t.size() && t[p] == L'"') return string(out);
        size_t s = p;
        while (p < t.size() && (nameChar(t[p]) || t[p] == L'+')) // numbers, true/false, names
            ++p;
        if (p == s) return fail(L"a value expected");
        out = std::wstring(t.substr(s, p - s));
        return true;
    }
    // The attributes and children inside braces (the "{" already taken).
    bool body(Tile& tile, int depth) {
        // A definition's own braces are depth 1, so 64 levels pass and the 65th fails. This bounds
        // the recursion on the stack.
        if (depth > kMaxDclNesting) return fail(L"tiles nested too deep");
        while (true) {
            skip();
            if (p >= t.size()) return fail(L"\"}\" expected");
            if (t[p] == L'}') {
                ++p;
                return true;
            }
            if (t[p] == L':') {
                ++p;
                Tile child;
                child.line = line;
                if (!name(child.kind) || !expect(L'{') || !body(child, depth + 1)) return false;
                tile.children.push_back(std::move(child));
                continue;
            }
            // After a bare name the next character decides: "=" makes it an attribute, ";" a child
            // of that kind with nothing of its own.
            std::wstring n;
            if (!name(n)) return false;
            if (peek(L'=')) {
                ++p;
                std::wstring v;
                if (!value(v) || !expect(L';')) return false;
                // A repeated attribute overwrites the earlier one, so the last in the tile counts.
                tile.attrs[n] = v;
            } else if (peek(L';')) {
                ++p;
                Tile child;
                child.kind = n;
                child.line = line;
                tile.children.push_back(std::move(child));
            } else if (peek(L':')) {
                // "name : kind { }" inside a tile: a child with a key.
                ++p;
                Tile child;
                child.line = line;
                if (!name(child.kind) || !expect(L'{') || !body(child, depth + 1)) return false;
                tile.children.push_back(std::move(child));
            } else {
                return fail(L"\"=\", \";\" or \":\" expected after " + n);
            }
        }
    }
    // Appends to out as it goes. When it fails, definitions read before the error are still there.
    bool file(File& out) {
        while (true) {
            skip();
            if (p >= t.size()) return true;
            if (t[p] == L'@') {
                ++p;
                std::wstring word, target;
                if (!name(word)) return false;
                if (word != L"include") return fail(L"unknown directive @" + word);
                if (!string(target)) return false;
                if (peek(L';')) ++p;
                std::wstring text;
                // The order of the tests matters: the count is raised before the reader is called,
                // so the 17th include fails without its file being read. This also ends a file
                // that includes itself.
                if (!include || !*include || ++includes > kMaxDclIncludes || !(*include)(target, text))
                    return fail(L"cannot include \"" + target + L"\"");
                DclReader inner(text);
                inner.include = include;
                inner.includes = includes;
                if (text.size() > kMaxDclText || !inner.file(out))
                    return fail(L"in \"" + target + L"\": " + (inner.error.empty() ? L"too large" : inner.error));
                includes = inner.includes;
                continue;
            }
            std::wstring n;
            Tile tile;
            tile.line = line;
            if (!name(n) || !expect(L':') || !name(tile.kind) || !expect(L'{') || !body(tile, 1)) return false;
            out.definitions.emplace_back(n, std::move(tile));
        }
    }
};

// Parsed once, on first use, and then shared. Parse itself never calls this, so the initialisation
// cannot re-enter.
const File& baseFile() {
    static const File base = [] {
        File f;
        std::wstring error;
        Parse(kDclBase, f, error);
        return f;
    }();
    return base;
}

// Builds out from the prototype upwards. Take ": ok_button { is_cancel = true; }": ok_button leads
// to retirement_button and that to button, which sets kind and clears children; then width = 10,
// the label "OK" and is_cancel are laid over it in that order. The count rises at each call, so
// this one button costs three of the 10,000.
bool resolveTile(const File& file, const Tile& in, Tile& out, int depth, int& tiles, std::wstring& error) {
    if (++tiles > kMaxDclTiles) {
        error = L"more than " + std::to_wstring(kMaxDclTiles) + L" tiles";
        return false;
    }
    // Depth grows with both derivation and nesting, so 64 bounds the two together. A definition
    // that derives from its own name finds itself again and ends here.
    if (depth > kMaxDclDerivation) {
        error = L"definitions derive from each other without end at " + in.kind;
        return false;
    }
    if (IsTileKind(in.kind)) {
        out.kind = in.kind;
        out.attrs = in.attrs;
        out.line = in.line;
        out.children.clear();
    } else {
        // The file comes first, so its own ok_button replaces the base one, also inside base
        // definitions such as ok_cancel.
        const Tile* proto = file.Find(in.kind);
        if (!proto) proto = baseFile().Find(in.kind);
        if (!proto) {
            error = L"line " + std::to_wstring(in.line) + L": unknown tile " + in.kind;
            return false;
        }
        if (!resolveTile(file, *proto, out, depth + 1, tiles, error)) return false;
        for (const auto& a : in.attrs)
            out.attrs[a.first] = a.second;
    }
    // The prototype's children are already in out, so the tile's own are added after them and
    // replace none.
    for (const auto& c : in.children) {
        Tile r;
        if (!resolveTile(file, c, r, depth + 1, tiles, error)) return false;
        out.children.push_back(std::move(r));
    }
    return true;
}

} // namespace

const Tile* File::Find(const std::wstring& name) const {
    std::wstring n = lower(name);
    // Searches from the end, so of two definitions with the same name the later one counts, and a
    // file can override what it included further up.
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it)
        if (it->first == n) return &it->second;
    return nullptr;
}

bool IsTileKind(const std::wstring& kind) {
    for (const wchar_t* k : kDclKinds)
        if (kind == k) return true;
    return false;
}

// Clears error but not out: definitions are added to those already there.
bool Parse(std::wstring_view text, File& out, std::wstring& error, const IncludeReader& include) {
    error.clear();
    if (text.size() > kMaxDclText) {
        error = L"the file is larger than 1 MiB";
        return false;
    }
    DclReader r(text);
    r.include = &include;
    if (!r.file(out)) {
        error = r.error;
        return false;
    }
    return true;
}

// The starting name is looked up in the file only; base definitions serve as prototypes, not as
// dialogs to open by name.
bool Resolve(const File& file, const std::wstring& name, Tile& out, std::wstring& error) {
    const Tile* t = file.Find(name);
    if (!t) {
        error = L"no dialog " + name;
        return false;
    }
    // Cleared only after the lookup, so a missing name leaves out as it was. The found tile is
    // read while out is written, so out must not be part of file.
    out = Tile{};
    int tiles = 0;
    return resolveTile(file, *t, out, 0, tiles, error);
}

} // namespace ed::dcl
