// The frame and the view the document template makes until the editor's
// own main frame and grid view take their places.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"

class CLevelsheetPlainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CLevelsheetPlainFrame)
public:
    // A dropped ground data file opens as File > Open opens it (the first
    // one when several are dropped).
    void OnDropFiles(HDROP drop) override;
    // The save question, the exchange file and the path left for the CAD
    // side, then the framework's close.
    void OnClose() override;
};

class CLevelsheetPlainView : public CView {
    DECLARE_DYNCREATE(CLevelsheetPlainView)
};

#pragma GCC visibility pop
