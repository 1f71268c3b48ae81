#include "dbframe/civilobject.h"

#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

namespace Tarvel {

IMPLEMENT_SERIAL(CCivilObject, CObject, CCivilObject::kVersion)
IMPLEMENT_SERIAL(CDisplayComponent, CCivilObject, CDisplayComponent::kVersion)

namespace {

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// Reads a filed version: its status, or eMakeMeProxy above `own`.
Acad::ErrorStatus ReadVersion(AcDbDwgFiler* filer, Adesk::UInt32 own) {
    Adesk::UInt32 version = 0;
    const Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk) return es;
    return version > own ? Acad::eMakeMeProxy : Acad::eOk;
}

} // namespace

// ---------------------------------------------------------------------------
// CCivilObject

void CCivilObject::SetDefaults(AcDbDatabase*) {}

Acad::ErrorStatus CCivilObject::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilObject::DwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus es = ReadVersion(filer, kVersion);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilObject::DwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus es = filer->writeUInt32(kVersion);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilObject::DxfInFields(AcDbDxfFiler* filer) {
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilObject::DxfOutFields(AcDbDxfFiler* filer) const {
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------
// CDisplayComponent

CDisplayComponent::CDisplayComponent() {
    SetByBlock(nullptr);
}

void CDisplayComponent::SetDefaults(AcDbDatabase* db) {
    SetByBlock(db);
}

Acad::ErrorStatus CDisplayComponent::SetByBlock(AcDbDatabase* db) {
    if (db == nullptr) db = WorkingDb();
    m_visible = 1;
    m_layer = db ? db->layerZero() : AcDbObjectId();
    m_color.setColorMethod(AcCmEntityColor::kByBlock);
    m_linetype = db ? db->byBlockLinetype() : AcDbObjectId();
    m_linetypeScale = 1.0;
    m_lineWeight = AcDb::kLnWtByBlock;
    m_plotStyleType = AcDb::kPlotStyleNameByBlock;
    m_plotStyle = AcDbObjectId();
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::SetByLayer() {
    m_visible = 1;
    m_layer = AcDbObjectId();
    m_color.setColorIndex(256);
    m_linetype = AcDbObjectId();
    m_linetypeScale = 1.0;
    m_lineWeight = AcDb::kLnWtByLayer;
    m_plotStyleType = AcDb::kPlotStyleNameByLayer;
    m_plotStyle = AcDbObjectId();
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::SetLayerId(const AcDbObjectId& id) {
    m_layer = id;
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::SetLayer(const wchar_t* name, AcDbDatabase* db) {
    if (db == nullptr || name == nullptr) return Acad::eInvalidInput;
    AcDbLayerTable* table = nullptr;
    Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId id;
    es = table->getAt(name, id);
    table->close();
    if (es == Acad::eOk) m_layer = id;
    return es;
}

Acad::ErrorStatus CDisplayComponent::SetColor(const AcCmColor& color) {
    m_color = color;
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::SetLinetypeId(const AcDbObjectId& id) {
    m_linetype = id;
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::SetLineWeight(AcDb::LineWeight weight) {
    m_lineWeight = weight;
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::SetLinetypeScale(double scale) {
    m_linetypeScale = scale;
    return Acad::eOk;
}

AcDb::PlotStyleNameType CDisplayComponent::GetPlotStyleName(AcDbObjectId& id) const {
    id = m_plotStyle;
    return m_plotStyleType;
}

Acad::ErrorStatus CDisplayComponent::SetPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id) {
    m_plotStyleType = type;
    m_plotStyle = id;
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::DwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer);
    if (es != Acad::eOk) return es;
    es = filer->writeUInt32(kVersion);
    if (es != Acad::eOk) return es;
    filer->writeBoolean(m_visible);
    filer->writeHardPointerId(m_layer);
    filer->writeUInt32(m_color.color());
    filer->writeHardPointerId(m_linetype);
    filer->writeInt16(static_cast<Adesk::Int16>(m_lineWeight));
    filer->writeDouble(m_linetypeScale);
    filer->writeInt16(static_cast<Adesk::Int16>(m_plotStyleType));
    filer->writeHardPointerId(m_plotStyle);
    return filer->filerStatus();
}

// Fields 3 to 10 of the record; the colour is set once all are read.
Acad::ErrorStatus CDisplayComponent::ReadFields(AcDbDwgFiler* filer) {
    Adesk::Boolean visible = 1;
    AcDbHardPointerId layer, linetype, plotStyle;
    Adesk::UInt32 color = 0;
    Adesk::Int16 lineWeight = 0, plotStyleType = 0;
    double scale = 1.0;
    filer->readBoolean(&visible);
    filer->readHardPointerId(&layer);
    filer->readUInt32(&color);
    filer->readHardPointerId(&linetype);
    filer->readInt16(&lineWeight);
    filer->readDouble(&scale);
    filer->readInt16(&plotStyleType);
    filer->readHardPointerId(&plotStyle);
    const Acad::ErrorStatus es = filer->filerStatus();
    if (es != Acad::eOk) return es;
    // A lineweight or plot style type no component can have is a damaged
    // record: refused, the component unchanged.
    const bool knownWeight = lineWeight == AcDb::kLnWtByLayer || lineWeight == AcDb::kLnWtByBlock ||
                             lineWeight == AcDb::kLnWtByLwDefault || (lineWeight >= 0 && lineWeight <= 211);
    if (!knownWeight || plotStyleType < AcDb::kPlotStyleNameByLayer || plotStyleType > AcDb::kPlotStyleNameById) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    m_visible = visible;
    m_layer = layer;
    m_linetype = linetype;
    m_lineWeight = static_cast<AcDb::LineWeight>(lineWeight);
    m_linetypeScale = scale;
    m_plotStyleType = static_cast<AcDb::PlotStyleNameType>(plotStyleType);
    m_plotStyle = plotStyle;
    m_color.setColor(color);
    return Acad::eOk;
}

Acad::ErrorStatus CDisplayComponent::DwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = CCivilObject::DwgInFields(filer);
    if (es != Acad::eOk) return es;
    es = ReadVersion(filer, kVersion);
    if (es != Acad::eOk) return es;
    return ReadFields(filer);
}

Acad::ErrorStatus CDisplayComponent::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus es = CCivilObject::DwgInFieldsNoVersion(filer);
    if (es != Acad::eOk) return es;
    return ReadFields(filer);
}

Acad::ErrorStatus CDisplayComponent::DxfInFields(AcDbDxfFiler* filer) {
    const Acad::ErrorStatus es = CCivilObject::DxfInFields(filer);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CDisplayComponent::DxfOutFields(AcDbDxfFiler* filer) const {
    const Acad::ErrorStatus es = CCivilObject::DxfOutFields(filer);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

} // namespace Tarvel
