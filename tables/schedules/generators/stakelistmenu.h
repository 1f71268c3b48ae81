// What the stake coordinate dialogs of scheduleui and reporttables share
// about their stake list window: its context menu and the curve main
// points it takes from the road.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

class CRoadStake;
class CStakeListWnd;
class CWnd;

namespace schedules {

// The first popup of the menu resource at the screen point the stake list
// window sends (x in wParam, y in lParam), tracked with the right button,
// its commands going to the owner. Always 0.
LRESULT ShowStakeListMenu(CWnd* owner, UINT menu, WPARAM wParam, LPARAM lParam);
// The road's horizontal curve main point stakes added to the list, shown.
void AddCurveStakes(CStakeListWnd& list, const CRoadStake& road);

} // namespace schedules

#pragma GCC visibility pop
