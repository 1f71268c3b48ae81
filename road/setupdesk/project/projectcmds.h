// What the project commands of the pane take from elsewhere: the new-project
// dialog and the opening of a data file by its type are set by the shares
// that build them (until then "新建工程" does nothing and a data file is not
// opened); the drawing of a new project is made through the host's
// automation.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CWnd;

namespace setupdesk {

// What the new-project dialog gives on OK. The dialog has made the folder
// `folder` + "\" + `name`; with the box "新建DWG文件" ticked the drawing's
// file name (without ".dwg") and its settings follow.
struct NewProjectChoice {
    CString folder;
    CString name;
    bool newDrawing = false;
    CString drawingName;
    double textHeight = 0;
    int scale = 0;
    int dimPrecision = 0;
};

// Shows the dialog with its box preset to `newDrawing`; true on OK.
using NewProjectDialogFn = bool (*)(CWnd* parent, bool newDrawing, NewProjectChoice& choice);
// Opens a data file of the project by its type.
using DataFileOpenerFn = void (*)(const wchar_t* path);

// Each setter gives back the one set before (null: none).
NewProjectDialogFn SetNewProjectDialog(NewProjectDialogFn dialog);
DataFileOpenerFn SetDataFileOpener(DataFileOpenerFn opener);

} // namespace setupdesk

// A new drawing from the host's metric template, saved at `path` in the
// project's drawing format when the path is longer than 3 characters and
// nothing is there yet; it stays open. False when the host refuses.
bool CreateDrawingFile(const wchar_t* path);

#pragma GCC visibility pop
