// The hand-off with the cross-section module, as every part of the editor
// sees it: the process-wide values the CAD side's record gave this run, and
// the close of the main window (the save question, the exchange file and the
// ground data path left in the record).
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"
#include "mfc/cstring.h"
#include "win/handle.h"

#include <functional>

// The project folder and the road's stake code the CAD side handed over,
// the exchange file, whether this run came from the CAD side, and the main
// window its record names.
extern CString g_strRoadName;
extern CString g_strPrjFolder;
extern CString g_strExchangeFile;
extern bool g_bFromCad;
extern HWND g_hMainWnd;

namespace levelsheet {

// Before the main window closes. Unless the close follows a pick request
// (`handOffClose`): with unsaved changes or without a current path asks
// "保存数据吗?" (Yes saves, and a failed save keeps the window; Cancel keeps
// it), then deletes the exchange file. Started from the CAD side, the
// current path then goes into the record. False when the window stays.
bool PrepareClose(GroundEditor& editor, bool handOffClose, const std::function<bool()>& save);

} // namespace levelsheet

#pragma GCC visibility pop
