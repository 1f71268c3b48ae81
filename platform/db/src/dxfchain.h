// The groups of a DXF record as a result-buffer chain: the one place that
// knows which kind of value each group code holds. The file reader and the
// proxies' read-back differ only in how a text is decoded and how a handle
// becomes an object, which they pass in.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "dxfio.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct resbuf;

namespace dxf {

struct ChainRules {
    // A text group's value.
    std::function<std::wstring(std::string_view)> text;
    // A handle group's value (code 5 or 105 is an object's own handle).
    std::function<std::wstring(int code, std::string_view)> handle;
    // The object a pointer or ownership group names (null when none).
    std::function<AcDbObjectId(std::string_view)> object;
};

// The x groups of points, as other readers take them (10 to 18, the
// extrusion's 210 and the other 21x, extended data's 1010 to 1013).
bool isPointX(int code);

// Groups [from, to) as a chain: comments (999) and codes of no type are left
// out, a point's x, y and z groups make one buffer (a y or z group that
// follows no x is a buffer of its own and takes no group after it). False, with out null,
// when a value does not parse as its code's kind.
bool groupsToChain(const std::vector<Group>& gs, std::size_t from, std::size_t to, const ChainRules& rules,
                   resbuf*& out);

} // namespace dxf

#pragma GCC visibility pop
