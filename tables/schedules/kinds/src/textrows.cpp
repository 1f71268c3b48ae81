// The filing helpers of the table kinds' row records.
#include "schedules/kinds/textrows.h"

#include "schedules/tablepub/tablepub.h"

namespace schedules::kinds {

Acad::ErrorStatus ReadRowText(AcDbDwgFiler* filer, CString& text) {
    return TablePub::ReadFilerString(filer, text);
}

} // namespace schedules::kinds
