// The objects of a module's classes across the module's unload and load.
//
// Before a class leaves the class dictionary every object of it in every
// open drawing becomes a proxy under the same id, handle and owner: the
// proxy keeps the class record and the groups a save writes for the object,
// and its common part (properties, extended data, extension dictionary,
// persistent reactors) is carried over as it is. When a module registers
// classes that proxies of open drawings stand for (the ones made here and
// the ones a drawing brought from its file), each proxy is replaced by a new
// object of the class read back from its groups, and the drawing's reactors
// are told once per drawing with the ids of the objects that came back.
// Either way what undo and redo hold of those objects was recorded against
// the other class: it is dropped, and undo stops there (saying why).
#include "db/dbfiler.h"
#include "db/dbproxy.h"
#include "db/dbproxypicture.h"
#include "rx/dynlinker.h"

#include "base/interaction.h"
#include "dbimpl.h"
#include "dxfchain.h"
#include "dxfinternal.h"
#include "dxfio.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

AcDbProxyPictureHook gPicture = nullptr;
AcDbProxyGraphicsHook gGraphics = nullptr;

// Databases may be made and destroyed on other threads (a side drawing read
// in the background): the list is kept under a lock and copied to visit.
std::mutex gLiveLock;
std::vector<AcDbDatabase*>& liveList() {
    static std::vector<AcDbDatabase*> all;
    return all;
}
std::vector<AcDbDatabase*> liveDatabases() {
    std::lock_guard<std::mutex> g(gLiveLock);
    return liveList();
}

void trace(const std::wstring& line) {
    platform::Interaction::Instance().Record(L"proxy: " + line);
}

std::wstring handleText(const AcDbObject* o) {
    wchar_t h[20] = {};
    o->objectId().handle().getIntoAsciiBuffer(h, 20);
    return h;
}

std::wstring upper(std::wstring s) {
    for (auto& c : s)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return s;
}

// The resident objects of a drawing, in handle order.
std::vector<AcDbObject*> residents(AcDbDatabase* db) {
    std::vector<AcDbObject*> out;
    for (const auto& entry : db->impl()->byHandle)
        if (entry.second != nullptr && entry.second->obj != nullptr) out.push_back(entry.second->obj);
    return out;
}

bool isOpen(const AcDbObject* o) {
    return o->numReaders() > 0 || o->isWriteEnabled();
}

// Moves the common part (owner, reactors, extension dictionary, extended
// data and, for entities, the properties) from one object to another. The
// transient reactors go along too: whoever watches the object (a drawing's
// relation graph) keeps watching it under its id.
void carryCommonPart(AcDbDatabase* db, const AcDbObject* from, AcDbObject* to) {
    for (AcDbObjectReactor* r : from->impl()->reactors)
        to->addReactor(r);
    AcDbMemoryDwgFiler f(db, AcDb::kFileFiler);
    const auto* fromEntity = AcDbEntity::cast(from);
    auto* toEntity = AcDbEntity::cast(to);
    if (fromEntity != nullptr && toEntity != nullptr) {
        fromEntity->AcDbEntity::dwgOutFields(&f);
        f.seek(0, 0);
        toEntity->AcDbEntity::dwgInFields(&f);
    } else {
        from->AcDbObject::dwgOutFields(&f);
        f.seek(0, 0);
        to->AcDbObject::dwgInFields(&f);
    }
}

void toProxy(AcDbDatabase* db, AcDbObject* o, const AcRxClass* cls) {
    AcDbObject* proxy = nullptr;
    AcDbProxyObject::Record* rec = nullptr;
    if (AcDbEntity::cast(o) != nullptr) {
        auto* p = new AcDbProxyEntity;
        rec = p->record();
        proxy = p;
    } else {
        auto* p = new AcDbProxyObject;
        rec = p->record();
        proxy = p;
    }
    rec->type = upper(cls->dxfName() && *cls->dxfName() ? cls->dxfName() : cls->name());
    rec->className = cls->name();
    rec->appName = cls->appName() ? cls->appName() : L"";
    rec->proxyFlags = cls->proxyFlags();
    rec->hasClass = true;
    dxfimpl::classGroups(o, rec->groups);
    carryCommonPart(db, o, proxy);
    if (auto* e = AcDbEntity::cast(o); e != nullptr && gPicture != nullptr) rec->picture.reset(gPicture(e));
    dbimpl::replaceResident(o, proxy);
    delete o;
}

void dropChanges(AcDbDatabase* db, const std::wstring& reason,
                 const std::function<bool(const JournalEntry&)>& touches) {
    if (db->impl()->dropChangesOf(touches, reason)) trace(reason);
}

void classRemoving(AcRxClass* cls) {
    dxfimpl::registerRawClasses();
    if (cls == nullptr || !cls->isDerivedFrom(AcDbObject::desc()) || cls == AcDbProxyObject::desc() ||
        cls == AcDbProxyEntity::desc())
        return;
    const std::vector<AcDbDatabase*> dbs = liveDatabases();
    for (AcDbDatabase* db : dbs) {
        std::set<const AcDbStub*> swapped;
        for (AcDbObject* o : residents(db)) {
            if (o->isA() != cls) continue;
            if (isOpen(o)) {
                // Its opener holds the object itself: it cannot be replaced.
                trace(L"object " + handleText(o) + L" of " + cls->name() + L" is open and stays as it is");
                continue;
            }
            swapped.insert(o->impl()->stub);
            toProxy(db, o, cls);
        }
        // The journal's records of those objects are the class's, and a redo
        // may hold an object of the class taken out of the drawing: neither
        // can go back once the class is gone.
        dropChanges(db, L"the changes made before the class " + std::wstring(cls->name()) +
                            L" was unloaded cannot be undone",
                    [&](const JournalEntry& e) {
                        return swapped.count(e.stub) != 0 || (e.held != nullptr && e.held->isA() == cls);
                    });
    }
}

// The groups of a proxy as a chain to read (null with bad=true when a value
// does not parse). Proxies keep their texts in UTF-8 and the handles the
// objects have in this drawing.
resbuf* chainOf(AcDbDatabase* db, const std::vector<std::pair<int, std::string>>& gs, std::size_t to,
                bool& bad) {
    std::vector<dxf::Group> groups;
    groups.reserve(to);
    for (std::size_t i = 0; i < to; ++i)
        groups.push_back(dxf::Group{gs[i].first, gs[i].second});
    const dxf::ChainRules rules{
        [](std::string_view v) { return dxf::toWide(v); },
        [](int, std::string_view v) { return dxf::toWide(v); },
        [db](std::string_view v) {
            AcDbObjectId id;
            if (db->getAcDbObjectId(id, false, AcDbHandle(dxf::toWide(v).c_str())) != Acad::eOk) id.setNull();
            return id;
        },
    };
    resbuf* head = nullptr;
    bad = !dxf::groupsToChain(groups, 0, to, rules, head);
    return head;
}

// Reads an object back from a proxy's groups: the DXF filing's groups, then
// the DWG record a save adds for the suite's and the modules' classes.
bool readBack(AcDbDatabase* db, AcDbObject* o, const AcDbProxyObject::Record& rec) {
    const auto& gs = rec.groups;
    std::size_t marker = gs.size();
    for (std::size_t i = 0; i < gs.size(); ++i)
        if (gs[i].first == 100 && gs[i].second == kDxfDwgDataMarkerUtf8) {
            marker = i;
            break;
        }
    bool bad = false;
    resbuf* chain = chainOf(db, gs, marker, bad);
    if (bad) return false;
    AcDbResBufDxfFiler filer(db, AcDb::kFileFiler);
    filer.setItems(chain);
    acutRelRb(chain);
    if (o->dxfInFields(&filer) != Acad::eOk || filer.filerStatus() != Acad::eOk) return false;
    if (marker == gs.size()) return true;
    std::string bytes;
    long long size = -1;
    for (std::size_t i = marker + 1; i < gs.size(); ++i) {
        if (gs[i].first == 90 && !dxf::parseInt(gs[i].second, size)) return false;
        if (gs[i].first == 310 && !dxf::appendHexBytes(gs[i].second, bytes)) return false;
    }
    if (size >= 0 && static_cast<std::size_t>(size) != bytes.size()) return false;
    AcDbMemoryDwgFiler mf(db, AcDb::kFileFiler);
    mf.setBuffer(bytes.data(), bytes.size());
    return o->dwgIn(&mf) == Acad::eOk;
}

const AcDbProxyObject::Record* recordOf(const AcDbObject* o) {
    if (const auto* p = AcDbProxyEntity::cast(o)) return p->record();
    if (const auto* p = AcDbProxyObject::cast(o)) return p->record();
    return nullptr;
}

AcRxClass* classFor(const AcDbProxyObject::Record& rec, AcRxClass* const* classes, int count) {
    if (!rec.hasClass) return nullptr;
    for (int i = 0; i < count; ++i) {
        AcRxClass* c = classes[i];
        if (c == nullptr || !c->isDerivedFrom(AcDbObject::desc())) continue;
        if (!rec.className.empty() ? rec.className == c->name()
                                   : c->dxfName() && *c->dxfName() && upper(rec.type) == c->dxfName())
            return c;
    }
    return nullptr;
}

void moduleClasses(const wchar_t* moduleName, AcRxClass* const* classes, int count) {
    const std::vector<AcDbDatabase*> dbs = liveDatabases();
    for (AcDbDatabase* db : dbs) {
        AcDbObjectIdArray ids;
        std::set<const AcDbStub*> resurrected;
        for (AcDbObject* proxy : residents(db)) {
            const AcDbProxyObject::Record* rec = recordOf(proxy);
            if (rec == nullptr) continue;
            AcRxClass* cls = classFor(*rec, classes, count);
            if (cls == nullptr) continue;
            const std::wstring what = L"proxy " + handleText(proxy) + L" of " + rec->className;
            if (isOpen(proxy)) {
                trace(what + L" is open and stays a proxy");
                continue;
            }
            AcRxObject* raw = cls->create();
            AcDbObject* made = AcDbObject::cast(raw);
            const bool entity = AcDbProxyEntity::cast(proxy) != nullptr;
            if (made == nullptr || (AcDbEntity::cast(made) != nullptr) != entity) {
                delete raw;
                trace(what + L": the class makes no object of its kind; it stays a proxy");
                continue;
            }
            dbimpl::replaceResident(proxy, made);
            if (!readBack(db, made, *rec)) {
                dbimpl::replaceResident(made, proxy);
                delete made;
                trace(what + L": the class refuses its data; it stays a proxy");
                continue;
            }
            carryCommonPart(db, proxy, made);
            ids.append(made->objectId());
            resurrected.insert(made->impl()->stub);
            delete proxy;
        }
        // What undo holds of those objects are the proxies' records.
        if (!resurrected.empty())
            dropChanges(db, L"the changes made before " + std::wstring(moduleName ? moduleName : L"the module") +
                                    L" was loaded cannot be undone",
                        [&](const JournalEntry& e) { return resurrected.count(e.stub) != 0; });
        if (!ids.isEmpty()) dbimpl::proxiesResurrected(db, moduleName, ids);
    }
}

struct InstallHooks {
    InstallHooks() {
        acrxSetClassRemovingHook(&classRemoving);
        acrxSetModuleClassesHook(&moduleClasses);
    }
    ~InstallHooks() {
        acrxSetClassRemovingHook(nullptr);
        acrxSetModuleClassesHook(nullptr);
    }
} installHooks;

} // namespace

void acdbSetProxyPictureHook(AcDbProxyPictureHook hook) {
    gPicture = hook;
}

void acdbSetProxyGraphicsHook(AcDbProxyGraphicsHook hook) {
    gGraphics = hook;
}

bool acdbProxyGraphics(AcDbEntity* entity, std::string& graphics) {
    graphics.clear();
    return entity != nullptr && gGraphics != nullptr && gGraphics(entity, graphics) && !graphics.empty();
}

const AcDbProxyPicture* acdbProxyPicture(const AcDbProxyEntity* proxy) {
    return proxy != nullptr ? proxy->record()->picture.get() : nullptr;
}

void dbimpl::noteDatabase(AcDbDatabase* db, bool live) {
    std::lock_guard<std::mutex> g(gLiveLock);
    auto& all = liveList();
    auto it = std::find(all.begin(), all.end(), db);
    if (live && it == all.end()) all.push_back(db);
    if (!live && it != all.end()) all.erase(it);
}
