// Listeners and constraints of the framework's change processing.
//
// A CObjectListener hears, after a command, which objects of its class (or
// of classes derived from it) were appended, modified (with the parameters
// that changed) or erased; the CListenerManager of the application services
// keeps the registered listeners (not owned) and calls them, in
// registration order, when the association queue is processed.
//
// A CObjectConstraint is one association between two objects, kept and
// filed in the first object's association record; a derived constraint
// class registers with a pseudo-constructor so that a record read back can
// recreate it.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "rx/rxobject.h"

#include <vector>

class AcDbDwgFiler;
class AcDbObject;

namespace Tarvel {

class CParamInfoList;

class CObjectListener : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(CObjectListener);
    // Listens to objects of the class (null: none).
    explicit CObjectListener(AcRxClass* cls) : m_class(cls) {}
    CObjectListener(const CObjectListener&) = default;
    CObjectListener& operator=(const CObjectListener&) = default;
    ~CObjectListener() override = default;

    AcRxClass* GetClass() const { return m_class; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Whether the object is of the listener's class or derived from it.
    bool Matches(const AcDbObject* object) const;

    // The object is open for read; the list holds the recorded parameters
    // (empty when none were).
    virtual void OnModified(AcDbObject*, CParamInfoList*) {}
    virtual void OnAppended(AcDbObject*) {}
    virtual void OnErased(AcDbObject*) {}

private:
    AcRxClass* m_class = nullptr;
    bool m_enabled = true;
};

class CListenerManager {
public:
    CListenerManager() = default;
    CListenerManager(const CListenerManager&) = default;
    CListenerManager& operator=(const CListenerManager&) = default;
    virtual ~CListenerManager() = default;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The listener's index; a listener already registered keeps its first.
    int AddListener(CObjectListener* listener);
    // False when the listener was not registered.
    bool RemoveListener(CObjectListener* listener);
    int GetCount() const { return static_cast<int>(m_listeners.size()); }

    void NotifyModified(AcDbObject* object, CParamInfoList* params);
    void NotifyAppended(AcDbObject* object);
    void NotifyErased(AcDbObject* object);

private:
    template <class F> void Notify(const AcDbObject* object, F&& call);

    bool m_enabled = true;
    std::vector<CObjectListener*> m_listeners;
};

class CObjectConstraint : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(CObjectConstraint);
    CObjectConstraint() = default;
    CObjectConstraint(const CObjectConstraint&) = default;
    CObjectConstraint& operator=(const CObjectConstraint&) = default;
    ~CObjectConstraint() override = default;

    // What a change of `changed` means for `associated` (open for read);
    // setting `remove` asks the record to drop the constraint.
    virtual void Evaluate(AcDbObject* changed, CParamInfoList* params, AcDbObject* associated,
                          bool& remove) = 0;
    // The constraint's own data in its record: nothing unless overridden.
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler*) const { return Acad::eOk; }
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler*) { return Acad::eOk; }
};

// The listener manager of the application services; null while dbframe is
// not loaded.
CListenerManager* getListenerManager();

} // namespace Tarvel

#pragma GCC visibility pop
