// The redraw of a road's drawn profile sheets after a change of its data:
// the sheets found by their anchors' head records, grouped by the run that
// drew them, and each group concerned by the change drawn again in place.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

#include <vector>

class CDynUpdate;

namespace gradeworks {

// The anchors of the sheets one run drew, in the order of their stored
// sheet start stakes.
struct HeadGroup {
    CString id;
    AcDbObjectIdArray anchors;
};

// The groups of the road's sheets in the current drawing of the current
// project; false when there is none.
bool CollectSheetGroups(const CString& stakeCode, std::vector<HeadGroup>& groups);
// The index of the group of that identifier, or -1.
int FindHeadGroup(const std::vector<HeadGroup>& groups, const CString& id);

// The update of the road's profile sheets for a change of the data kind
// (CDynUpdate::EDataType): each concerned group redrawn, the count of the
// groups redrawn whole logged to the update ("更新纵断图成功 %d组"). True
// also when nothing was to be done.
bool UpdateProfileView(const wchar_t* stakeCode, CDynUpdate* update, int kind);

} // namespace gradeworks

#pragma GCC visibility pop
