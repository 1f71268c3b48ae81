// Finding and opening civil entity wrappers (dbframe/wrapper.h) from the
// drawing entities that carry them, and the pointer that opens one for the
// length of a scope.
//
// A wrapper is found on an object by its extended data: an application
// named "class" + a class name that corelib knows and that derives from the
// wanted class. A member of an entity set (kind 3) carries the extended
// record "KvSubEntity" (UInt32 version 2, the owner as a soft pointer) and
// extended data "KvSubEntity" and SubEntityAppName holding the owner's
// handle; opening a member opens its owner's wrapper.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/wrapper.h"

namespace Tarvel {

extern const wchar_t* const kSubEntityKey; // "KvSubEntity"

// Opens the wrapper of the id (or of the owner named by its "KvSubEntity"
// record): a new object of the first "class" application's class that
// derives from `wanted`, attached in the mode. It is handed out even when
// attaching fails, with that status; 46 (eNotThatKindOfClass) when the
// object carries no wrapper, nothing handed out. The caller deletes it
// (after Close when it was opened for write).
Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, const AcDbObjectId& id, AcDb::OpenMode mode,
                                  CRuntimeClass* wanted, bool openErased = false);
Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, const AcDbObjectId& id, AcDb::OpenMode mode,
                                  bool openErased = false);
// The same on an object open for read (no owner fallback).
Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object, AcDb::OpenMode mode,
                                  CRuntimeClass* wanted);
Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object, AcDb::OpenMode mode);
Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object, CRuntimeClass* wanted);
Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object);

// Whether a "class" application on the object names a wrapper class that
// attaches without error.
bool isCivilEntity(AcDbObject* object);
// Whether the object's "KvSubEntity" record can be read.
bool hasSubEntityMarker(AcDbObject* object);
// 1 when either holds, else 0.
int isCivilObject(AcDbObject* object);
// Each id replaced by the owner its "KvSubEntity" record names; duplicates
// dropped, the first kept.
void getOwnerEntities(AcDbObjectIdArray& ids);
// The AppName of every registered wrapper class derived from `base`, joined
// by "," (empty when none): the applications of an extended-data selection
// filter.
CString getWrapperAppNames(CRuntimeClass* base);

// Draw order in the current space of the drawing (null: working): the entity
// (or the members of a kind-3 wrapper in the current space) above / below
// the target (a kind-3 target's members first kept together).
Acad::ErrorStatus moveAbove(const AcDbObjectId& id, const AcDbObjectId& target, AcDbDatabase* db = nullptr);
Acad::ErrorStatus moveBelow(const AcDbObjectId& id, const AcDbObjectId& target, AcDbDatabase* db = nullptr);

// The run-time class of the wrapper class T (from one object made once).
template <class T> CRuntimeClass* wrapperClassOf() {
    static CRuntimeClass* const cls = [] {
        T probe;
        return probe.GetRuntimeClass();
    }();
    return cls;
}

// Opens the wrapper of an id as T for the pointer's life; close() writes it
// back (a wrapper bound to nothing is only deleted) and the status becomes
// 15 (eNullObjectPointer: nothing open).
template <class T> class CCivilEntityPointerBase {
public:
    CCivilEntityPointerBase(const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased = false) {
        CCivilEntity* opened = nullptr;
        m_status = openCivilEntity(opened, id, mode, wrapperClassOf<T>(), openErased);
        m_wrapper = static_cast<T*>(opened);
    }
    ~CCivilEntityPointerBase() { close(); }
    CCivilEntityPointerBase(const CCivilEntityPointerBase&) = delete;
    CCivilEntityPointerBase& operator=(const CCivilEntityPointerBase&) = delete;

    T* object() const { return m_wrapper; }
    T* operator->() const { return m_wrapper; }
    operator T*() const { return m_wrapper; }
    Acad::ErrorStatus openStatus() const { return m_status; }

    Acad::ErrorStatus close() {
        Acad::ErrorStatus es = Acad::eOk;
        if (m_wrapper != nullptr) {
            if (!m_wrapper->GetObjectId().isNull()) es = m_wrapper->Close();
            delete m_wrapper;
        }
        m_wrapper = nullptr;
        m_status = Acad::eNullObjectPointer;
        return es;
    }

private:
    T* m_wrapper = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullObjectPointer;
};

template <class T> class CCivilEntityPointer : public CCivilEntityPointerBase<T> {
public:
    using CCivilEntityPointerBase<T>::CCivilEntityPointerBase;
};

} // namespace Tarvel

#pragma GCC visibility pop
