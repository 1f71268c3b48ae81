// What the LISP queries share: result buffers of one value and the escape
// of literal text in selection filters.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadlookup.h"
#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace routeplanquery {

// Dimension decimals when the drawing stores none.
inline constexpr int kDefaultDecimals = road::kDefaultDecimals;

resbuf* Real(double v);
resbuf* Int(int v);
resbuf* Text(const CString& text);
resbuf* Point(const AcGePoint3d& p); // a 2d point (x y)
resbuf* Nil();
resbuf* ListBegin();
resbuf* ListEnd();

using DL::EscapeWildcards;

} // namespace routeplanquery

#pragma GCC visibility pop
