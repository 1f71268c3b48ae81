// Object listeners, their manager, and the constraint base.
#include "dbframe/listeners.h"

#include "dbframe/services.h"

#include "db/dbmain.h"

#include <algorithm>

namespace Tarvel {

ACRX_NO_CONS_DEFINE_MEMBERS(CObjectListener, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(CObjectConstraint, AcRxObject)

bool CObjectListener::Matches(const AcDbObject* object) const {
    return m_class != nullptr && object != nullptr && object->isKindOf(m_class);
}

int CListenerManager::AddListener(CObjectListener* listener) {
    auto at = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (at != m_listeners.end()) return static_cast<int>(at - m_listeners.begin());
    m_listeners.push_back(listener);
    return static_cast<int>(m_listeners.size()) - 1;
}

bool CListenerManager::RemoveListener(CObjectListener* listener) {
    auto at = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (at == m_listeners.end()) return false;
    m_listeners.erase(at);
    return true;
}

template <class F> void CListenerManager::Notify(const AcDbObject* object, F&& call) {
    if (!m_enabled) return;
    // A listener may register or remove others while it is called.
    const std::vector<CObjectListener*> listeners = m_listeners;
    for (CObjectListener* listener : listeners) {
        if (listener == nullptr || !listener->IsEnabled() || !listener->Matches(object)) continue;
        call(listener);
    }
}

void CListenerManager::NotifyModified(AcDbObject* object, CParamInfoList* params) {
    Notify(object, [&](CObjectListener* l) { l->OnModified(object, params); });
}

void CListenerManager::NotifyAppended(AcDbObject* object) {
    Notify(object, [&](CObjectListener* l) { l->OnAppended(object); });
}

void CListenerManager::NotifyErased(AcDbObject* object) {
    Notify(object, [&](CObjectListener* l) { l->OnErased(object); });
}

CListenerManager* getListenerManager() {
    CApplicationServices* services = getApplicationServices();
    return services ? services->GetListenerManager() : nullptr;
}

} // namespace Tarvel
