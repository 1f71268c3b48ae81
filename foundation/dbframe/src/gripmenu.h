// The hidden window that owns a grip's popup menu, and the one menu that
// may be pending at a time: the chosen item goes to the pending callback
// with the pending entity.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/grips.h"

namespace Tarvel {

// Replaces the pending menu.
void setPendingGripMenu(const AcDbObjectId& entityId, GripMenuItemCallback callback);
// The pending callback with the pending entity and the item, when one is
// pending.
void firePendingGripMenu(unsigned item);
// Shows the menu owned by the message window (made on first use), as a
// popup at the screen point.
void trackGripMenu(HMENU menu, int x, int y);
// The message window, when one was made.
void destroyGripMenuWindow();

} // namespace Tarvel

#pragma GCC visibility pop
