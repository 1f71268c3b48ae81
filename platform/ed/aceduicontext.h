// Object context menus: a module adds a context for a class of objects, and
// the host asks it for a menu whenever the user opens the context menu over
// a selection holding objects of that class (or of a class derived from it).
// The item chosen goes back to the context that offered it.
//
// The UI driver's step "contextmenu" (or "contextmenu HANDLE" for one
// entity) opens the menu over the pickfirst selection: every context
// registered for the classes of the selected entities is asked once for its
// menu, the items are recorded in the transcript as
// "[context menu] TEXT (ID) enabled|disabled", and the next step ("menu ID",
// "menu =TEXT" or "cancel") picks one, which calls that context's onCommand
// with the item's identifier.
#pragma once
#pragma GCC visibility push(default)

#include "ge/adesk.h"
#include "db/dbid.h"

class AcRxClass;

class AcEdUIContext {
public:
    virtual ~AcEdUIContext() = default;
    // A pointer to the handle (HMENU) of the popup to offer for these
    // objects of this class; null offers nothing.
    virtual void* getMenuContext(const AcRxClass* classType, const AcDbObjectIdArray& selectedIds) = 0;
    // The item with this identifier was chosen.
    virtual void onCommand(Adesk::UInt32 cmdIndex) = 0;
    // Called before the menu is shown, to enable or check its items.
    virtual void OnUpdateMenu() {}
};

// Adds `context` for `classType` and its derived classes; false when either
// is null or the pair is registered already. `appId` is the module's.
bool acedAddObjectContextMenu(AcRxClass* classType, AcEdUIContext* context, const void* appId);
// Removes the pair; false when it is not registered.
bool acedRemoveObjectContextMenu(AcRxClass* classType, AcEdUIContext* context);

#pragma GCC visibility pop
