// The stake coordinate dialogs' stake list menu and curve stakes.
#include "schedules/generators/stakelistmenu.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakelistwnd.h"

#include "mfc/collections.h"
#include "ui/menu.h"

namespace schedules {

LRESULT ShowStakeListMenu(CWnd* owner, UINT menu, WPARAM wParam, LPARAM lParam) {
    CMenu resource;
    if (!resource.LoadMenu(menu)) return 0;
    if (CMenu* popup = resource.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<int>(wParam), static_cast<int>(lParam),
                              owner);
    return 0;
}

void AddCurveStakes(CStakeListWnd& list, const CRoadStake& road) {
    CArray<double, double> stakes;
    road.GetPQXZhArr(stakes);
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        list.Add(stakes[i]);
    list.ShowData();
}

} // namespace schedules
