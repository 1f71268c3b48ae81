/*
 * Reads and writes the properties of a dynamic block reference by name. The create functions
 * return null unless the reference is dynamic; otherwise they load its properties once, and later
 * calls search that array. Each typed function goes through find, which checks both name and type,
 * so a property is not converted from one type to another. The caller owns the object returned by
 * create.
 */
#include "dbframe/dynprops.h"

#include "base/crt.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "ge/getol.h"

namespace Tarvel {

// The props array is filled by create after construction, so find has nothing to search before
// that.
struct CDynBlockPropFiler::Impl {
    AcDbDynBlockReference ref;
    AcDbDynBlockReferencePropertyArray props;

    explicit Impl(const AcDbDynBlockReference& r) : ref(r) {}

    // The property of that name and type, or the status of the search.
    Acad::ErrorStatus find(const wchar_t* name, short type, AcDbDynBlockReferenceProperty*& found) {
        found = nullptr;
        if (name == nullptr) return Acad::eKeyNotFound;
        for (AcDbDynBlockReferenceProperty& p : props) {
            // Names are compared without regard to case. The first match decides: if its type
            // differs the search ends with eWrongObjectType, even if a later property had the same
            // name.
            if (_wcsicmp(p.propertyName().GetString(), name) != 0) continue;
            if (p.propertyType() != type) return Acad::eWrongObjectType;
            // Points into props, so it stays valid only while this object lives and the array is
            // not changed.
            found = &p;
            return Acad::eOk;
        }
        return Acad::eKeyNotFound;
    }

    template <class T> Acad::ErrorStatus read(const wchar_t* name, short type, T& value) {
        AcDbDynBlockReferenceProperty* p = nullptr;
        Acad::ErrorStatus es = find(name, type, p);
        if (es != Acad::eOk) return es;
        // A value that cannot be read as T is reported as eWrongObjectType, the same status as a
        // type mismatch in find.
        return p->value().getValue(value) == Acad::eOk ? Acad::eOk : Acad::eWrongObjectType;
    }

    // `same` tells whether the property already holds the value.
    template <class Same>
    Acad::ErrorStatus write(const wchar_t* name, const AcDbEvalVariant& value, Same&& same) {
        AcDbDynBlockReferenceProperty* p = nullptr;
        // The type sought is that of the variant, so the constructor used in the write functions
        // decides which property matches.
        Acad::ErrorStatus es = find(name, value.getType(), p);
        if (es != Acad::eOk) return es;
        // An unchanged value returns success without calling setValue.
        if (same(p->value())) return Acad::eOk;
        return p->setValue(value);
    }
    Acad::ErrorStatus write(const wchar_t* name, const AcDbEvalVariant& value) {
        return write(name, value, [&](const AcDbEvalVariant& current) { return current == value; });
    }
};

CDynBlockPropFiler::CDynBlockPropFiler(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because deleting the unique_ptr needs the complete Impl type.
CDynBlockPropFiler::~CDynBlockPropFiler() = default;

CDynBlockPropFiler* CDynBlockPropFiler::create(AcDbObjectId blockRefId) {
    AcDbDynBlockReference ref(blockRefId);
    if (!ref.isDynamicBlock()) return nullptr;
    auto impl = std::make_unique<Impl>(ref);
    // Fills the array inside the new Impl, the one find goes through.
    ref.getBlockProperties(impl->props);
    return new CDynBlockPropFiler(std::move(impl));
}

CDynBlockPropFiler* CDynBlockPropFiler::create(AcDbBlockReference* blockRef) {
    // Tested before the pointer is used to build the reference object.
    if (blockRef == nullptr) return nullptr;
    AcDbDynBlockReference ref(blockRef);
    if (!ref.isDynamicBlock()) return nullptr;
    auto impl = std::make_unique<Impl>(ref);
    ref.getBlockProperties(impl->props);
    return new CDynBlockPropFiler(std::move(impl));
}

Acad::ErrorStatus CDynBlockPropFiler::readShort(const wchar_t* name, short& value) {
    return m_impl->read(name, 70, value);
}
Acad::ErrorStatus CDynBlockPropFiler::readLong(const wchar_t* name, long& value) {
    // Read through a 32-bit variable and copied only on success, so the caller's value is kept
    // after an error.
    Adesk::Int32 v = 0;
    Acad::ErrorStatus es = m_impl->read(name, 90, v);
    if (es == Acad::eOk) value = v;
    return es;
}
Acad::ErrorStatus CDynBlockPropFiler::readDouble(const wchar_t* name, double& value) {
    return m_impl->read(name, 40, value);
}
Acad::ErrorStatus CDynBlockPropFiler::readString(const wchar_t* name, CString& value) {
    AcString v;
    Acad::ErrorStatus es = m_impl->read(name, 1, v);
    if (es == Acad::eOk) value = v;
    return es;
}
Acad::ErrorStatus CDynBlockPropFiler::readPoint2d(const wchar_t* name, AcGePoint2d& value) {
    return m_impl->read(name, 10, value);
}
Acad::ErrorStatus CDynBlockPropFiler::readPoint3d(const wchar_t* name, AcGePoint3d& value) {
    return m_impl->read(name, 11, value);
}

Acad::ErrorStatus CDynBlockPropFiler::writeShort(const wchar_t* name, short value) {
    return m_impl->write(name, AcDbEvalVariant(value));
}
Acad::ErrorStatus CDynBlockPropFiler::writeLong(const wchar_t* name, long value) {
    // The cast picks the 32-bit integer constructor of the variant, matching the type readLong
    // reads.
    return m_impl->write(name, AcDbEvalVariant(static_cast<Adesk::Int32>(value)));
}
Acad::ErrorStatus CDynBlockPropFiler::writeDouble(const wchar_t* name, double value) {
    return m_impl->write(name, AcDbEvalVariant(value));
}
Acad::ErrorStatus CDynBlockPropFiler::writeString(const wchar_t* name, const wchar_t* value) {
    return m_impl->write(name, AcDbEvalVariant(value));
}
Acad::ErrorStatus CDynBlockPropFiler::writePoint2d(const wchar_t* name, const AcGePoint2d& value) {
    // Points within the global tolerance count as equal, so rounding noise does not cause a write.
    // The other write functions compare with ==.
    return m_impl->write(name, AcDbEvalVariant(value), [&](const AcDbEvalVariant& current) {
        AcGePoint2d p;
        return current.getValue(p) == Acad::eOk && p.isEqualTo(value, AcGeContext::gTol);
    });
}
Acad::ErrorStatus CDynBlockPropFiler::writePoint3d(const wchar_t* name, const AcGePoint3d& value) {
    return m_impl->write(name, AcDbEvalVariant(value), [&](const AcDbEvalVariant& current) {
        AcGePoint3d p;
        return current.getValue(p) == Acad::eOk && p.isEqualTo(value, AcGeContext::gTol);
    });
}

} // namespace Tarvel
