// The toolkit's status bar, headless: a status bar (ui/statusbar.h) whose
// program may lay child windows (edit boxes) over its panes. The boxes are
// ordinary child windows: the driver reads them as text fields
// (ui::DescribeStatusBoxes, the step "status").
#pragma once
#pragma GCC visibility push(default)

#include "ui/statusbar.h"

class CXTPStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CXTPStatusBar)
};

#pragma GCC visibility pop
