// The style button of the creation dialogs.
#include "scheduleui/creation/creationflow.h"

#include "schedules/styles/tablestyle.h"

#include "ed/aced.h"

namespace scheduleui {

void EditKindStyle(TableType kind, CWnd*) {
    // The table style dialog is not in the module yet: the style stays as
    // the library has it.
    delete KindStyle(kind);
    acutPrintf(L"\n出图设置: 表格样式对话框尚未提供。");
}

} // namespace scheduleui
