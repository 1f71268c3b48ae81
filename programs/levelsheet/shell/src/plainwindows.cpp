/*
 * Takes a file dropped on the frame and the frame's close, and puts the save question before
 * either goes ahead. Both handlers pass the shared editor a callback that saves through the active
 * document and counts as not saved when there is no such document.
 */
#include "plainwindows.h"

#include "levelsheet/doc/grounddoc.h"
#include "levelsheet/doc/handoff.h"
#include "ui/docview.h"

IMPLEMENT_DYNCREATE(CLevelsheetPlainFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CLevelsheetPlainView, CView)

void CLevelsheetPlainFrame::OnDropFiles(HDROP drop) {
    wchar_t path[MAX_PATH] = {};
    const UINT length = DragQueryFile(drop, 0, path, MAX_PATH);
    // The handle is released once the path is copied, ahead of the early return, so no way out
    // leaks it.
    DragFinish(drop);
    if (length == 0) return;
    auto* doc = dynamic_cast<CLevelsheetDoc*>(GetActiveDocument());
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [doc] { return doc && doc->OnFileSave(); })) return;
    levelsheet::OpenGroundFile(editor, path);
}

void CLevelsheetPlainFrame::OnClose() {
    auto* doc = dynamic_cast<CLevelsheetDoc*>(GetActiveDocument());
    if (!levelsheet::PrepareClose(levelsheet::Editor(), false, [doc] { return doc && doc->OnFileSave(); })) return;
    CFrameWnd::OnClose();
}
