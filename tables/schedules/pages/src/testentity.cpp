// The diagnostic frame wrapper.
#include "schedules/pages/testentity.h"

#include "dbframe/explodestream.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "ge/matrix3d.h"

// The class macro names its base without a namespace.
using Tarvel::CCivilEntity;
// Shows a frame record as a block reference and a diagonal line, and files it with a position of
// its own. Grip moves become translations that go through TransformBy, which shifts the position
// but leaves the frame record's coordinates alone. The block therefore follows a move, while the
// line stays on the recorded drawing area. Writer and reader must keep one order: wrapper fields,
// version, position, frame record.
IMPLEMENT_DYNCREATE(CTestEntity, CCivilEntity)

CString CTestEntity::AppName() const {
    return GetAppName();
}

CString CTestEntity::SubEntityAppName() const {
    return L"classCTestEntitySubEntity";
}

CString CTestEntity::GetAppName() {
    return L"classCTestEntity";
}

CString CTestEntity::GetFullAppName() {
    return L"classCTestEntity,classCTestEntitySubEntity";
}

Acad::ErrorStatus CTestEntity::Draw(Tarvel::CStreamAcad* stream) {
    if (stream == nullptr) return Acad::eNullObjectPointer;
    auto* exploding = Tarvel::CStreamExplode::cast(stream);
    // The cast gives null for a stream that does not explode. PopGroup runs only when BeginGroup
    // succeeded, which keeps the group calls paired.
    const bool grouped = exploding != nullptr && exploding->BeginGroup() == Acad::eOk;
    // A frame without a block still draws its line, so the result is then a single entity.
    if (!m_border.blockRecId.isNull()) {
        AcDbBlockReference reference(m_position, m_border.blockRecId);
        stream->Entity(&reference);
    }
    stream->Line(m_border.drawArea.minPoint(), m_border.drawArea.maxPoint());
    if (grouped) exploding->PopGroup();
    return Acad::eOk;
}

Acad::ErrorStatus CTestEntity::GetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) {
    points.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus CTestEntity::MoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset) {
    if (offset.isZeroLength()) return Acad::eOk;
    return TransformBy(AcGeMatrix3d::translation(offset));
}

Acad::ErrorStatus CTestEntity::TransformBy(const AcGeMatrix3d& xform) {
    m_position.transformBy(xform);
    return CCivilEntity::TransformBy(xform);
}

Acad::ErrorStatus CTestEntity::DwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eNullObjectPointer;
    if (Acad::ErrorStatus es = CCivilEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writePoint3d(m_position);
    return m_border.DwgOutFields(filer);
}

Acad::ErrorStatus CTestEntity::DwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eNullObjectPointer;
    if (Acad::ErrorStatus es = CCivilEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Checked before any further field is read, because the layout of a newer version is unknown
    // here.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    if (Acad::ErrorStatus es = filer->readPoint3d(&m_position); es != Acad::eOk) return es;
    return m_border.DwgInFields(filer);
}
