// The broken chains of a ground file that is given none: the ".dl" file
// beside it, its extension replaced (the folder's name is left alone).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include <algorithm>

namespace Bghn {

inline CString CompanionChainPath(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    const int dot = path.ReverseFind(L'.');
    return (dot > slash ? path.Left(dot) : path) + L".dl";
}

// Empty when the file cannot be read: stakes are then plain numbers.
inline CBrokenChain CompanionChain(const CString& path) {
    CBrokenChain chain;
    chain.ReadBCFile(CompanionChainPath(path));
    return chain;
}

} // namespace Bghn

#pragma GCC visibility pop
