// Dialog files (DCL): the dialogs LISP programs show with load_dialog,
// new_dialog and start_dialog.
//
// A file holds definitions "name : kind { ... }": dialogs and prototypes
// that later tiles derive from. Inside braces come attributes
// ("key = \"w\";", numbers, strings, true/false and names such as
// centered) and child tiles (": kind { ... }" or "name;" for a definition
// used as it is). "@include \"file.dcl\";" reads another file's definitions
// first; // and /* */ are comments. The base definitions every file may use
// (ok_only, ok_cancel, ok_cancel_help, ok_cancel_help_info,
// ok_cancel_help_errtile, errtile, spacer_0, spacer_1, default_button,
// retirement_button ...) are the host's own. Bounded: 1 MiB of text,
// tiles nested 64 deep (derivations included) and 10,000 tiles a dialog.
#pragma once
#pragma GCC visibility push(default)

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ed::dcl {

struct Tile {
    std::wstring kind;                          // a tile kind or a definition's name
    std::map<std::wstring, std::wstring> attrs; // name (lower case) to value (strings unquoted)
    std::vector<Tile> children;
    int line = 0;
};

struct File {
    // The definitions by name (lower case), in the order of the file.
    std::vector<std::pair<std::wstring, Tile>> definitions;
    const Tile* Find(const std::wstring& name) const;
};

// Reads another file for @include: true with its text.
using IncludeReader = std::function<bool(const std::wstring& name, std::wstring& text)>;

// Parses the text; false with "line N: what" in `error`.
bool Parse(std::wstring_view text, File& out, std::wstring& error, const IncludeReader& include = {});

// The tile of definition `name` with every kind resolved to a built-in one
// (the file's definitions, then the base ones; a derived tile takes its
// prototype's attributes and children, its own attributes winning). False
// with the reason when a kind is unknown or derivations loop.
bool Resolve(const File& file, const std::wstring& name, Tile& out, std::wstring& error);

// Whether `kind` is one of the host's tile kinds (button, edit_box, ...).
bool IsTileKind(const std::wstring& kind);

} // namespace ed::dcl

#pragma GCC visibility pop
