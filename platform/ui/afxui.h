// The window, dialog and control layer in one include.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"
#include "ui/commctrl.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "ui/propsheet.h"
#include "ui/wnd.h"

#pragma GCC visibility pop
