// Toolbars of the host's panes: CToolBar (ui/toolbar.h) with the host's
// palettes and dock bars (hostui/palette.h) at hand.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/palette.h"
#include "ui/toolbar.h"

#pragma GCC visibility pop
