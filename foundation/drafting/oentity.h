// OEntity: one database object held open for the span of a scope, opened
// from an object id or an entity name, handed out cast to its class and
// closed when the holder ends. Inline, so every module that includes it has
// its own copy. A holder cannot be copied: two holders would close one
// opening twice.
#pragma once
#pragma GCC visibility push(default)

#include "drafting/entcreate.h"

#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbshape.h"
#include "mfc/cstring.h"

// Holds at most one database object open. An id, or a name resolved by acdbGetObjectId, is opened
// into the single pointer m_object, which the getters cast on each call, so an empty holder and an
// object of another class both give null. Open closes the held object first, then records the
// status and, on success, the id and mode. Remember sets those two aside, because Close clears the
// id, and Reopen and ReopenAs work from that copy. A pointer from a getter holds only until the
// next Close or Open.
class OEntity {
public:
    OEntity(AcDbObjectId id, AcDb::OpenMode mode) {
        OEntity::Close();
        // The final false refuses erased objects, so an erased id leaves the holder empty with the
        // reason in m_status.
        m_status = acdbOpenAcDbObject(m_object, id, mode, false);
        if (m_status == Acad::eOk) {
            m_id = id;
            m_mode = mode;
        } else {
            m_object = nullptr;
        }
    }
    OEntity(const ads_name name, AcDb::OpenMode mode) {
        AcDbObjectId id;
        m_status = acdbGetObjectId(id, name);
        if (m_status == Acad::eOk) OEntity::Open(id, mode);
    }
    OEntity() = default;
    OEntity(const OEntity&) = delete;
    OEntity& operator=(const OEntity&) = delete;
    // While a destructor runs, a derived class's Close is no longer reachable; a derived holder
    // with its own Close must call it from its own destructor.
    virtual ~OEntity() { OEntity::Close(); }

    virtual bool OpenByName(const ads_name name, AcDb::OpenMode mode) {
        AcDbObjectId id;
        m_status = acdbGetObjectId(id, name);
        if (m_status == Acad::eOk) return Open(id, mode);
        // A name that does not resolve also lets go of the object held before, so false never
        // leaves the earlier one in the holder.
        Close();
        return false;
    }
    virtual bool Open(AcDbObjectId id, AcDb::OpenMode mode) {
        // Closing first lets the same object change mode, since one still open for read would
        // refuse to open for write. It also nulls m_id, so after a failed open GetId answers null.
        Close();
        m_status = acdbOpenAcDbObject(m_object, id, mode, false);
        if (m_status != Acad::eOk) {
            m_object = nullptr;
            return false;
        }
        m_id = id;
        m_mode = mode;
        return true;
    }
    virtual void Close() {
        if (m_object) m_object->close();
        m_object = nullptr;
        m_id = AcDbObjectId::kNull;
    }
    // Call this while the object is still held: after Close the id is null and a later Reopen has
    // nothing to open.
    virtual void Remember() {
        m_rememberedId = m_id;
        m_rememberedMode = m_mode;
    }
    virtual bool ReopenAs(AcDb::OpenMode mode) { return Open(m_rememberedId, mode); }
    virtual bool Reopen() { return Open(m_rememberedId, m_rememberedMode); }
    // Changes the opening in place, so pointers already handed out stay usable. The outcome is
    // only in the return value; m_status and m_mode still describe the last Open.
    virtual Acad::ErrorStatus UpgradeOpen() {
        return m_object ? m_object->upgradeOpen() : Acad::eNullEntityPointer;
    }
    virtual Acad::ErrorStatus DowngradeOpen() {
        return m_object ? m_object->downgradeOpen() : Acad::eNullEntityPointer;
    }
    virtual Acad::ErrorStatus GetErrorStatus() const { return m_status; }
    virtual CString GetErrorText() const {
        CString text;
        text.Format(L"OE 错误状态文本：[%s]", acadErrorStatusText(m_status));
        return text;
    }

    AcDbObjectId GetId() const { return m_id; }
    AcDb::OpenMode GetMode() const { return m_mode; }

    AcDbObject* GetObject() const { return m_object; }
    AcDbEntity* GetEntity() const { return AcDbEntity::cast(m_object); }
    // Leaves the object open in the new mode; the old mode is remembered, so Reopen goes back to
    // it. When the object is not an entity the answer is null, yet it stays held.
    AcDbEntity* GetEntity(AcDb::OpenMode mode) {
        Remember();
        ReopenAs(mode);
        return AcDbEntity::cast(m_object);
    }
    AcDbCurve* GetCurve() const { return AcDbCurve::cast(m_object); }
    AcDbAttribute* GetAttribute() const { return AcDbAttribute::cast(m_object); }
    AcDbAttributeDefinition* GetAttributeDefinition() const {
        return AcDbAttributeDefinition::cast(m_object);
    }
    AcDbMInsertBlock* GetMInsertBlock() const { return AcDbMInsertBlock::cast(m_object); }
    AcDbMText* GetMText() const { return AcDbMText::cast(m_object); }
    AcDbRotatedDimension* GetRotatedDimension() const { return AcDbRotatedDimension::cast(m_object); }
    AcDbText* GetText() const { return AcDbText::cast(m_object); }
    AcDbLine* GetLine() const { return AcDbLine::cast(m_object); }
    AcDbPolyline* GetPolyline() const { return AcDbPolyline::cast(m_object); }
    AcDb3dPolyline* Get3dPolyline() const { return AcDb3dPolyline::cast(m_object); }
    AcDbShape* GetShape() const { return AcDbShape::cast(m_object); }
    AcDbDictionary* GetDictionary() const { return AcDbDictionary::cast(m_object); }
    AcDbDictionary* GetDictionary(AcDb::OpenMode mode) {
        Remember();
        ReopenAs(mode);
        return AcDbDictionary::cast(m_object);
    }
    AcDbXrecord* GetXrecord() const { return AcDbXrecord::cast(m_object); }
    AcDbXrecord* GetXrecord(AcDb::OpenMode mode) {
        Remember();
        ReopenAs(mode);
        return AcDbXrecord::cast(m_object);
    }

    // Makes a new entity of class T in model space of the current drawing
    // and holds it open for write (block references are refused).
    template <class T> bool CreateNew() {
        T* entity = new T();
        // A default-constructed block reference names no block definition, so it is turned away
        // before it reaches the drawing.
        if (AcDbBlockReference::cast(entity) != nullptr) {
            delete entity;
            return false;
        }
        AcDbObjectId id;
        // Until Append succeeds the entity belongs to this function and is deleted on failure;
        // afterwards the database owns it and it may only be closed.
        if (KV::Append(entity, id) != Acad::eOk) {
            delete entity;
            return false;
        }
        entity->close();
        // Trial openings for read and then write come before the held object is released. If one
        // fails, the earlier object stays held and the new entity remains in the drawing.
        AcDbObject* probe = nullptr;
        if (acdbOpenAcDbObject(probe, id, AcDb::kForRead) != Acad::eOk) return false;
        probe->close();
        if (acdbOpenAcDbObject(probe, id, AcDb::kForWrite) != Acad::eOk) return false;
        probe->close();
        Close();
        return Open(id, AcDb::kForWrite);
    }

private:
    AcDbObjectId m_id;
    AcDb::OpenMode m_mode = AcDb::kNotOpen;
    Acad::ErrorStatus m_status = Acad::eOk;
    AcDbObject* m_object = nullptr;
    AcDbObjectId m_rememberedId;
    AcDb::OpenMode m_rememberedMode = AcDb::kNotOpen;
};

// Opens the object for read (bit 1 of `modes`: also for write; bit 2: also
// for notify), closing each time; the status of the first failure, or eOk.
inline Acad::ErrorStatus CanOpenObject(AcDbObjectId id, int modes) {
    const AcDb::OpenMode order[3] = {AcDb::kForRead, AcDb::kForWrite, AcDb::kForNotify};
    // Reading is tried whatever the bits say: modes 0 tries read, 2 tries read and notify, 3 tries
    // all three. Each opening is closed before the next, because an open reader would block the
    // writer.
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && !(modes & 1)) continue;
        if (i == 2 && !(modes & 2)) continue;
        AcDbObject* obj = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, order[i], false);
        if (es != Acad::eOk) return es;
        obj->close();
    }
    return Acad::eOk;
}

inline Acad::ErrorStatus CanOpenObject(const ads_name name, int modes) {
    AcDbObjectId id;
    Acad::ErrorStatus es = acdbGetObjectId(id, name);
    if (es != Acad::eOk) return es;
    return CanOpenObject(id, modes);
}

#pragma GCC visibility pop
