#include "plainwindows.h"

IMPLEMENT_DYNCREATE(CLevelsheetPlainFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CLevelsheetPlainView, CView)
