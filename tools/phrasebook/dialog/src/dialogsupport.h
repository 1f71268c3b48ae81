// What the phrase dialog's sources share: the module holding its templates
// and the text height it starts from.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace phrasebook {

HINSTANCE ResourceModule();
// The drawing's standard text height; 2.5 when the drawing has none.
double StandardTextHeight();

} // namespace phrasebook

#pragma GCC visibility pop
