// Object context menus: the registry of contexts by class and the UI
// driver's "contextmenu" step, which opens the menu over the pickfirst
// selection (or one entity named by its handle) and hands the chosen item to
// the context that offered it.
#include "ed/aceduicontext.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "rx/rxobject.h"
#include "ui/driver.h"
#include "ui/menu.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
namespace ctxmenu {

struct Registration {
    AcRxClass* cls;
    AcEdUIContext* context;
    const void* appId;
};

std::vector<Registration>& Registry() {
    static std::vector<Registration> r;
    return r;
}

bool Registered(AcRxClass* cls, AcEdUIContext* context) {
    const auto& r = Registry();
    return std::any_of(r.begin(), r.end(), [&](const Registration& g) { return g.cls == cls && g.context == context; });
}

// The entities the menu is opened over: the one named, else the pickfirst
// selection.
bool SelectedIds(const std::wstring& handle, AcDbObjectIdArray& ids, std::wstring& error) {
    ads_name en;
    AcDbObjectId id;
    if (!handle.empty()) {
        if (acdbHandEnt(handle.c_str(), en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk) {
            error = L"no entity with handle " + handle;
            return false;
        }
        ids.append(id);
        return true;
    }
    resbuf* first = nullptr;
    if (acedSSGetFirst(nullptr, &first) == RTNORM && first) {
        std::int32_t n = 0;
        acedSSLength(first->resval.rlname, &n);
        for (std::int32_t i = 0; i < n; ++i)
            if (acedSSName(first->resval.rlname, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk)
                ids.append(id);
        acedSSFree(first->resval.rlname);
        acutRelRb(first);
    }
    if (ids.isEmpty()) error = L"nothing is selected";
    return !ids.isEmpty();
}

void Append(HMENU into, UINT flags, UINT_PTR idOrPopup, const std::wstring& text) {
    CMenu m;
    m.Attach(into);
    m.AppendMenu(flags, idOrPopup, text.empty() ? nullptr : text.c_str());
    m.Detach();
}

// Where a chosen item of the combined menu goes.
struct Target {
    AcEdUIContext* context;
    UINT id;
};

// Copies a context's items into the combined popup; an identifier another
// context uses already gets the next free one.
void CopyItems(HMENU into, const std::vector<ui::MenuEntry>& items, AcEdUIContext* context,
               std::map<UINT, Target>& targets, UINT& nextFree) {
    for (const ui::MenuEntry& e : items) {
        if (e.flags & MF_SEPARATOR) {
            Append(into, MF_SEPARATOR, 0, L"");
            continue;
        }
        if (e.flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            CopyItems(sub, e.popup, context, targets, nextFree);
            Append(into, e.flags, reinterpret_cast<UINT_PTR>(sub), e.text);
            continue;
        }
        UINT id = e.id;
        if (id == 0 || targets.count(id)) id = nextFree;
        nextFree = std::max(nextFree, id + 1);
        targets[id] = {context, e.id};
        const bool enabled = !(e.flags & (MF_GRAYED | MF_DISABLED));
        platform::Interaction::Instance().Record(L"[context menu] " + e.text + L" (" + std::to_wstring(id) +
                                                 L") " + (enabled ? L"enabled" : L"disabled"));
        Append(into, e.flags, id, e.text);
    }
}

UINT HighestId(const std::vector<ui::MenuEntry>& items) {
    UINT top = 0;
    for (const ui::MenuEntry& e : items)
        top = std::max(top, (e.flags & MF_POPUP) ? HighestId(e.popup) : e.id);
    return top;
}

bool OpenObjectContextMenu(const std::wstring& rest, std::wstring& error) {
    AcDbObjectIdArray ids;
    if (!SelectedIds(rest, ids, error)) return false;
    // The classes of the selection, each with its entities.
    std::vector<std::pair<AcRxClass*, AcDbObjectIdArray>> classes;
    for (const AcDbObjectId& id : ids) {
        AcDbObject* o = nullptr;
        if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
        AcRxClass* cls = o->isA();
        o->close();
        auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == cls; });
        if (it == classes.end()) it = classes.insert(classes.end(), {cls, AcDbObjectIdArray()});
        it->second.append(id);
    }
    // Each context is asked once: with the class of the entities it serves
    // when they share one, else with the class it was added for.
    struct Offer {
        AcEdUIContext* context;
        std::vector<ui::MenuEntry> items;
    };
    std::vector<Offer> offers;
    std::set<AcEdUIContext*> asked;
    const std::vector<Registration> now = Registry();
    for (const Registration& r : now) {
        if (asked.count(r.context) || !Registered(r.cls, r.context)) continue;
        AcRxClass* askedClass = nullptr;
        AcDbObjectIdArray served;
        int kinds = 0;
        for (const auto& [cls, of] : classes) {
            if (!cls->isDerivedFrom(r.cls)) continue;
            ++kinds;
            askedClass = cls;
            served.append(of);
        }
        if (served.isEmpty()) continue;
        if (kinds > 1) askedClass = r.cls;
        asked.insert(r.context);
        void* handle = r.context->getMenuContext(askedClass, served);
        if (!handle) continue;
        r.context->OnUpdateMenu();
        HMENU menu = *static_cast<HMENU*>(handle);
        if (menu) offers.push_back({r.context, ui::MenuEntries(menu)});
    }
    UINT nextFree = 1;
    for (const Offer& o : offers)
        nextFree = std::max(nextFree, HighestId(o.items) + 1);
    HMENU combined = CreatePopupMenu();
    std::map<UINT, Target> targets;
    for (const Offer& o : offers)
        CopyItems(combined, o.items, o.context, targets, nextFree);
    if (targets.empty()) platform::Interaction::Instance().Record(L"[context menu] (no items)");
    const UINT chosen = targets.empty() ? 0 : TrackPopupMenu(combined, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr);
    DestroyMenu(combined);
    const auto it = targets.find(chosen);
    // A context removed while its menu was open is not called.
    if (it != targets.end() && std::any_of(Registry().begin(), Registry().end(), [&](const Registration& g) {
            return g.context == it->second.context;
        }))
        it->second.context->onCommand(it->second.id);
    return true;
}

const bool gStepAdded = (ui::SetHostStep(L"contextmenu", OpenObjectContextMenu), true);

} // namespace ctxmenu
} // namespace

using namespace ctxmenu;

bool acedAddObjectContextMenu(AcRxClass* classType, AcEdUIContext* context, const void* appId) {
    if (!classType || !context || Registered(classType, context)) return false;
    Registry().push_back({classType, context, appId});
    return true;
}

bool acedRemoveObjectContextMenu(AcRxClass* classType, AcEdUIContext* context) {
    auto& r = Registry();
    const auto it = std::find_if(r.begin(), r.end(),
                                 [&](const Registration& g) { return g.cls == classType && g.context == context; });
    if (it == r.end()) return false;
    r.erase(it);
    return true;
}
