// The property filer on the dynamic properties of one block reference: the
// parameters of a dynamic block (a distance, an angle, a flip or visibility
// state, a point) read and set by name.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "dbframe/resbuflist.h"

#include <memory>

class AcDbBlockReference;

namespace Tarvel {

// Properties are found by name, letter case ignored (the first of that
// name). Each operation answers eKeyNotFound for an unknown name,
// eWrongObjectType when the property has another type (16-bit integer:
// Short, 32-bit integer: Long, real: Double, string: String, 2-D point:
// Point2d, 3-D point: Point3d), otherwise eOk. A write of the value the
// property has (points with the global tolerance) does not touch the
// drawing; any other write answers the host's status (eIsWriteProtected for
// a read-only property). The properties are taken when the filer is made.
class CDynBlockPropFiler : public CPropFiler {
public:
    ~CDynBlockPropFiler() override;

    // A new filer (the caller deletes it) when the reference is one of a
    // dynamic block, otherwise null. The pointer form uses the reference as
    // the caller holds it open.
    static CDynBlockPropFiler* create(AcDbObjectId blockRefId);
    static CDynBlockPropFiler* create(AcDbBlockReference* blockRef);

    Acad::ErrorStatus readShort(const wchar_t* name, short& value) override;
    Acad::ErrorStatus readLong(const wchar_t* name, long& value) override;
    Acad::ErrorStatus readDouble(const wchar_t* name, double& value) override;
    Acad::ErrorStatus readString(const wchar_t* name, CString& value) override;
    Acad::ErrorStatus readPoint2d(const wchar_t* name, AcGePoint2d& value) override;
    Acad::ErrorStatus readPoint3d(const wchar_t* name, AcGePoint3d& value) override;
    Acad::ErrorStatus writeShort(const wchar_t* name, short value) override;
    Acad::ErrorStatus writeLong(const wchar_t* name, long value) override;
    Acad::ErrorStatus writeDouble(const wchar_t* name, double value) override;
    Acad::ErrorStatus writeString(const wchar_t* name, const wchar_t* value) override;
    Acad::ErrorStatus writePoint2d(const wchar_t* name, const AcGePoint2d& value) override;
    Acad::ErrorStatus writePoint3d(const wchar_t* name, const AcGePoint3d& value) override;

private:
    struct Impl;
    explicit CDynBlockPropFiler(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tarvel

#pragma GCC visibility pop
