// The grading entity: its record regraded against its surface, drawn with
// its slope pattern, listed, measured and filed.
#include "sitemodel/base/filing.h"
#include "sitemodel/model/gradeable.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"

#include "dbframe/civildb.h"
#include "dbframe/objrefs.h"
#include "dbframe/services.h"

#include "db/dbfiler.h"
#include "ed/aced.h"

// Wraps a heap-allocated grading record in a drawing entity and passes the geometric work to it.
// The entity's own part is resolving ids: it opens the surface or slope pattern the record needs
// for reading, takes what it needs and closes it again. The surface id has to be set before
// grading against a surface. Grading turns the curves the record produces into new feature lines,
// which go to the caller. Filing stores the record followed by the two ids, and reading depends on
// that same order.
CCivilDbGrading::CCivilDbGrading() : m_grading(new CCivilGrading) {}

// The record takes a non-const curve pointer, hence the cast on the line's curve. With a null line
// the record is still created, with a null curve, so m_grading is set on this path too.
CCivilDbGrading::CCivilDbGrading(CCivilDbFeatureLine* line, CCivilGradingCriteria* criteria, int side)
    : m_grading(line != nullptr
                    ? new CCivilGrading(const_cast<CCivilGeCompositeCurve3d*>(&line->Curve()), criteria, side)
                    : new CCivilGrading(nullptr, criteria, side)) {}

CCivilDbGrading::~CCivilDbGrading() {
    // The entity owns the record; the pointer handed out by GetGrading dies with it.
    delete m_grading;
}

AcRxClass* CCivilDbGrading::GetStyleClass() const {
    return CCivilDbSlopePattern::desc();
}

AcDbObjectId CCivilDbGrading::GetReferenceId() const {
    assertReadEnabled();
    return m_reference;
}

Acad::ErrorStatus CCivilDbGrading::SetReferenceId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_reference = id;
    return Acad::eOk;
}

AcDbObjectId CCivilDbGrading::GetSurfaceId() const {
    assertReadEnabled();
    return m_surface;
}

// The id is stored unchecked. Whether it names a surface that can be opened shows up in Grade.
Acad::ErrorStatus CCivilDbGrading::SetSurfaceId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_surface = id;
    return Acad::eOk;
}

const CCivilGrading* CCivilDbGrading::GetGrading() const {
    assertReadEnabled();
    return m_grading;
}

// The record fills a list of heap curves, which become feature lines appended to the caller's
// list. The caller owns those new lines; nothing here adds them to a drawing.
bool CCivilDbGrading::Grade(AcArray<CCivilDbFeatureLine*>& lines) {
    assertWriteEnabled();
    const CCivilGradingCriteria* criteria = m_grading->GetCriteria();
    AcArray<CCivilGeCurve3d*> chains;
    bool graded = false;
    // The surface is opened when it is the target or when the criteria use it for another target.
    // In the remaining cases m_surface is not looked at, so a null or stale id does no harm there.
    if (criteria->GetTarget() == kTargetSurface || criteria->GetUseSurface()) {
        CCivilDbSurfaceTin* surface = nullptr;
        if (acdbOpenObject(surface, m_surface, AcDb::kForRead) != Acad::eOk) return false;
        graded = m_grading->Grade(chains, surface->GetTin());
        surface->close();
    } else {
        graded = m_grading->Grade(chains, nullptr);
    }
    // A failed run may have produced some chains already. They belong to this method, so they are
    // freed before returning and the caller's list stays untouched.
    if (!graded) {
        for (CCivilGeCurve3d* chain : chains)
            delete chain;
        return false;
    }
    for (CCivilGeCurve3d* chain : chains) {
        // A feature line is built on a composite curve. A chain of another kind is freed and
        // skipped, and the result is still true.
        auto* composite = dynamic_cast<CCivilGeCompositeCurve3d*>(chain);
        if (composite == nullptr) {
            delete chain;
            continue;
        }
        lines.append(new CCivilDbFeatureLine(composite));
    }
    return true;
}

// Without a ground surface this returns the number of the record's items and leaves the three
// outputs as the caller passed them, so they need initial values.
int CCivilDbGrading::Volume(CCivilDbSurfaceTin* ground, double& first, double& second, double& third) {
    assertReadEnabled();
    if (ground == nullptr) return m_grading->GetItems().length();
    return m_grading->Volume(ground->GetTin(), first, second, third);
}

int CCivilDbGrading::Area(double& surfaceArea, double& planArea) const {
    assertReadEnabled();
    return m_grading->Area(surfaceArea, planArea);
}

void CCivilDbGrading::FootPrint(AcArray<CCivilGeCurve3d*>& curves) const {
    assertReadEnabled();
    m_grading->FootPrint(curves);
}

void CCivilDbGrading::DayLight(AcArray<CCivilGeCurve3d*>& curves) const {
    assertReadEnabled();
    m_grading->DayLight(curves);
}

void CCivilDbGrading::AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                                 AcArray<AcGePoint3dArray*>& boundaries) {
    m_grading->AddTinData(points, breakLines, boundaries);
}

Acad::ErrorStatus CCivilDbGrading::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    AcDbObjectId styleId = GetStyleId();
    // The default pattern of the grading's own drawing, not the working one.
    if (styleId.isNull()) styleId = Tarvel::getDefaultStyleId(CCivilDbSlopePattern::desc(), database());
    CCivilDbSlopePattern* pattern = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(pattern, styleId, AcDb::kForRead); es != Acad::eOk) return es;
    // The pattern is copied by value so that its object can be closed before drawing starts; the
    // drawing then uses the copy and holds no open object.
    CCivilSlopePattern copy = pattern->GetPattern();
    pattern->close();
    m_grading->Draw(stream, &copy);
    return Acad::eOk;
}

void CCivilDbGrading::list() const {
    CCivilDbEntity::list();
    const AcDbDatabase* db = database();
    // An entity outside a drawing has no database to ask, so fixed values stand in for the linear
    // unit format and precision.
    const int units = db != nullptr ? db->lunits() : 2, precision = db != nullptr ? db->luprec() : 3;
    const CCivilGradingCriteria* c = m_grading->GetCriteria();
    // Formats a length with the drawing's units first, then prints it through a format that must
    // hold exactly one %s.
    auto value = [&](const wchar_t* format, double v) {
        CString text;
        Tarvel::getEditorServices()->DistanceToString(v, text, units, precision);
        acutPrintf(format, text.GetString());
    };
    // A surface target has no value of its own to print, so it falls to the default with its label
    // alone.
    switch (c->GetTarget()) {
    case kTargetElevation:
        acutPrintf(L"\n            放坡类型: 定高放坡");
        value(L"\n            高度: %s", c->GetElevation());
        break;
    case kTargetRelativeElevation:
        acutPrintf(L"\n            放坡类型: 相对放坡");
        value(L"\n            相对高程: %s", c->GetRelativeElevation());
        break;
    case kTargetDistance:
        acutPrintf(L"\n            放坡类型: 定距放坡");
        value(L"\n            距离: %s", c->GetDistance());
        break;
    default:
        acutPrintf(L"\n            放坡类型: 自由放坡");
        break;
    }
    // The projection is listed separately from the target, so a distance or elevation can appear
    // twice. Cut-fill prints both slopes; whatever has no case of its own is listed as a relative
    // elevation.
    switch (c->GetProjection()) {
    case kProjCutSlope:
        value(L"\n            挖方坡度: %s", c->GetCutSlope());
        break;
    case kProjFillSlope:
        value(L"\n            填方坡度: %s", c->GetFillSlope());
        break;
    case kProjCutFillSlope:
        value(L"\n            挖方坡度: %s", c->GetCutSlope());
        value(L"\n            填方坡度: %s", c->GetFillSlope());
        break;
    case kProjSlope:
        value(L"\n            坡度: %s", c->GetSlope());
        break;
    case kProjDistance:
        value(L"\n            距离: %s", c->GetDistance());
        break;
    case kProjElevation:
        value(L"\n            高程: %s", c->GetElevation());
        break;
    default:
        value(L"\n            相对高程: %s", c->GetRelativeElevation());
        break;
    }
}

Acad::ErrorStatus CCivilDbGrading::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    // The base class collects first in every mode, and its status is kept and returned even when
    // the reference is added afterwards.
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    const int mode = references.GetMode();
    if (mode == 1 || mode == 2) {
        if (!m_reference.isNull()) references.AddReferenceInfo(new Tarvel::CObjReferenceInfo(m_reference, 1, 1));
        return es;
    }
    return mode == 0 ? es : static_cast<Acad::ErrorStatus>(mode);
}

// The order is base data, version, record, reference id, surface id. dwgInFields reads in exactly
// this order, so a new field needs a higher version number and a matching branch there.
Acad::ErrorStatus CCivilDbGrading::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbFace::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    m_grading->DwgOutFields(filer);
    // Soft pointers record a relation without owning the target, so the reference and the surface
    // can be erased independently of the grading.
    filer->writeSoftPointerId(AcDbSoftPointerId(m_reference));
    filer->writeSoftPointerId(AcDbSoftPointerId(m_surface));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGrading::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbFace::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Files of version 0 or 1 go to the record's older reader, and no ids are read after it. Both
    // ids then keep the values they had before the call.
    if (version < 2) return m_grading->DwgInFieldsNoVersion(filer);
    if (Acad::ErrorStatus es = m_grading->DwgInFields(filer); es != Acad::eOk) return es;
    // The ids are read into locals and assigned after the filer reports success, so a read that
    // breaks off here leaves the old ids in place. The record has already been read by then.
    AcDbSoftPointerId reference, surface;
    filer->readSoftPointerId(&reference);
    filer->readSoftPointerId(&surface);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_reference = reference;
    m_surface = surface;
    return Acad::eOk;
}
