// The entity context menu: the module's menu resource, offered for every
// entity, and its one item, which queues SelectSimilar.
#include "housekeeping/similar/similar.h"

#include "editorkit/edutil.h"

#include "base/resources.h"
#include "ed/acedpickers.h"
#include "ui/menu.h"

namespace housekeeping {

CEntityContext::CEntityContext() {
    const platform::ResourceModuleScope resources(platform::ThisModule());
    CMenu menu;
    if (menu.LoadMenu(kEntityMenuId)) {
        m_menu = menu.Detach();
        CMenu* popup = CMenu::FromHandle(m_menu)->GetSubMenu(0);
        if (popup != nullptr) m_subMenu = popup->GetSafeHmenu();
    }
}

CEntityContext::~CEntityContext() {
    if (m_menu != nullptr) DestroyMenu(m_menu);
}

void* CEntityContext::getMenuContext(const AcRxClass*, const AcDbObjectIdArray&) {
    return m_subMenu != nullptr ? &m_subMenu : nullptr;
}

void CEntityContext::onCommand(Adesk::UInt32) {
    sendCommandString(L"SelectSimilar", false, true);
    acedPostCommandPrompt();
}

void CEntityContext::OnUpdateMenu() {}

} // namespace housekeeping
