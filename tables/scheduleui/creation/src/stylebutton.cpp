// The style button of the creation dialogs.
#include "scheduleui/creation/creationflow.h"

#include "scheduleui/styledlg/tablestyledlg.h"

namespace scheduleui {

void EditKindStyle(TableType kind, CWnd* parent) {
    CTableStyle* style = KindStyle(kind);
    if (style == nullptr) return;
    // The dialog owns the style from here on and saves what the user keeps.
    CTableStyleDlg dialog(style, parent);
    dialog.DoModal();
}

} // namespace scheduleui
