// The layer and frame settings records of tables.
#include "schedules/tablepub/layerinfo.h"
#include "schedules/tablepub/tablepub.h"

#include "base/winconst.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "ge/matrix3d.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace {

// Fills, saves and transforms the settings records that tables keep for their layer and drawing
// frame. Layer properties are looked up by name in the working drawing, and LayerId goes the other
// way, turning a record back into a layer when the drawing lacks one. Linetypes pass between name
// and object id through TablePub, which reads the same working drawing. Each DwgOutFields is
// paired with a DwgInFields that must read the same fields in the same order and widths, since the
// stream carries no field names.
constexpr const wchar_t* kLayerInfoCaption = L"Tarvel提示";

AcDbDatabase* LayerInfoDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// Modal and owned by the host's main window, so the caller waits until the user closes it.
void LayerInfoMessage(const wchar_t* text) {
    MessageBox(adsw_acadMainWnd(), text, kLayerInfoCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace

// The defaults are set before the lookup, so they stand when the drawing has no such layer. A null
// name becomes an empty one, which with lookup on brings up the message of InitByLayerName.
CLayerInfo::CLayerInfo(const wchar_t* name, bool lookup)
    : Name(name != nullptr ? name : L""), LineType(L"CONTINUOUS"), LW(AcDb::kLnWtByLwDefault) {
    Color.setColorIndex(7);
    if (lookup) InitByLayerName();
}

// Only the name is sure to change. Without lookup, or when the drawing has no layer of that name,
// linetype, colour, lineweight and flags stay from the previous layer, and LayerId would create
// the new layer with them.
void CLayerInfo::SetLayer(const wchar_t* name, bool lookup) {
    Name = name != nullptr ? name : L"";
    if (lookup) InitByLayerName();
}

void CLayerInfo::InitByLayerName() {
    if (Name.IsEmpty()) {
        LayerInfoMessage(L"图层名为空");
        return;
    }
    AcDbDatabase* db = LayerInfoDb();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableRecord* layer = nullptr;
    // The record is open only if getAt succeeded, so it is closed inside this branch, while the
    // table is closed on both paths.
    if (table->getAt(Name, layer, AcDb::kForRead) == Acad::eOk) {
        // The record stores the linetype by name, not by id, so that LayerId can look it up again
        // in whichever drawing is then current.
        LineType = TablePub::GetLineTypeName(layer->linetypeObjectId());
        Color = layer->color();
        LW = layer->lineWeight();
        Frozen = layer->isFrozen();
        Locked = layer->isLocked();
        Off = layer->isOff();
        layer->close();
    }
    table->close();
}

AcDbObjectId CLayerInfo::LayerId() const {
    if (Name.IsEmpty()) {
        LayerInfoMessage(L"图层名为空,不能创建图层");
        return AcDbObjectId();
    }
    AcDbDatabase* db = LayerInfoDb();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    // An existing layer is returned as it stands; the record's colour, linetype and flags are not
    // applied to it.
    if (table->has(Name)) {
        if (table->getAt(Name, id) != Acad::eOk) id = AcDbObjectId();
        table->close();
        return id;
    }
    // The table is opened for reading first and raised to write only when a layer must be added.
    // The upgrade fails while another reader holds the table, and the result is then a null id.
    if (table->upgradeOpen() != Acad::eOk) {
        table->close();
        return AcDbObjectId();
    }
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(Name);
    layer->setLinetypeObjectId(TablePub::GetLineTypeId(LineType));
    layer->setColor(Color);
    layer->setLineWeight(LW);
    layer->setIsFrozen(Frozen);
    layer->setIsOff(Off);
    layer->setIsLocked(Locked);
    // A successful add hands the record to the drawing, so it is closed and not deleted. After a
    // failed add it still belongs to this method, which must delete it.
    if (table->add(id, layer) == Acad::eOk) {
        layer->close();
    } else {
        delete layer;
        id = AcDbObjectId();
    }
    table->close();
    return id;
}

// Individual write results are not tested, because the filer keeps its error state and reports it
// at the end.
Acad::ErrorStatus CLayerInfo::DwgOutFields(AcDbDwgFiler* filer) const {
    filer->writeString(static_cast<const wchar_t*>(Name));
    filer->writeString(static_cast<const wchar_t*>(LineType));
    filer->writeUInt32(Color.color());
    filer->writeInt32(static_cast<Adesk::Int32>(LW));
    filer->writeBool(Frozen);
    filer->writeBool(Locked);
    filer->writeBool(Off);
    return filer->filerStatus();
}

// Unlike CBorderData, this does not stop at a failing field; every read is attempted and the
// filer's final status tells the caller whether the record can be used.
Acad::ErrorStatus CLayerInfo::DwgInFields(AcDbDwgFiler* filer) {
    TablePub::ReadFilerString(filer, Name);
    TablePub::ReadFilerString(filer, LineType);
    Adesk::UInt32 color = 0;
    if (filer->readUInt32(&color) == Acad::eOk) Color.setColor(color);
    else Color.setColorIndex(256);
    // Seeded with the present lineweight, so a read that stores nothing leaves LW as it was. The
    // local is also needed because the filer reads an integer, not the enum.
    Adesk::Int32 weight = static_cast<Adesk::Int32>(LW);
    filer->readInt32(&weight);
    LW = static_cast<AcDb::LineWeight>(weight);
    filer->readBool(&Frozen);
    filer->readBool(&Locked);
    filer->readBool(&Off);
    return filer->filerStatus();
}

Acad::ErrorStatus CBorderSet::DwgOutFields(AcDbDwgFiler* filer) const {
    filer->writeDouble(UpDist);
    filer->writeDouble(DownDist);
    filer->writeDouble(TableDist);
    filer->writeDouble(BoderDist);
    return filer->filerStatus();
}

Acad::ErrorStatus CBorderSet::DwgInFields(AcDbDwgFiler* filer) {
    filer->readDouble(&UpDist);
    filer->readDouble(&DownDist);
    filer->readDouble(&TableDist);
    filer->readDouble(&BoderDist);
    return filer->filerStatus();
}

void CBorderData::TransFormBy(const AcGeMatrix3d& xform) {
    // Default extents are empty, with the minimum above the maximum. Transforming those
    // placeholder corners would yield a meaningless box, so an empty area is left alone while the
    // points still move.
    if (drawArea.minPoint().x <= drawArea.maxPoint().x) drawArea.transformBy(xform);
    for (AcGePoint3d* point : {&totalPagePt, &pageIndexPt, &stkRangePt, &centerPt, &insertPt})
        point->transformBy(xform);
}

Acad::ErrorStatus CBorderData::DwgOutFields(AcDbDwgFiler* filer) const {
    filer->writeInt32(borderType);
    // An empty area is written with its inverted corners, which is how the reader recognises it.
    filer->writePoint3d(drawArea.minPoint());
    filer->writePoint3d(drawArea.maxPoint());
    for (const AcGePoint3d* point : {&totalPagePt, &pageIndexPt, &stkRangePt, &centerPt, &insertPt})
        filer->writePoint3d(*point);
    filer->writeDouble(height);
    filer->writeDouble(width);
    filer->writeHardPointerId(AcDbHardPointerId(blockRecId));
    return filer->filerStatus();
}

Acad::ErrorStatus CBorderData::DwgInFields(AcDbDwgFiler* filer) {
    Adesk::Int32 type = borderType;
    if (Acad::ErrorStatus es = filer->readInt32(&type); es != Acad::eOk) return es;
    borderType = type;
    // Both corners are read into locals first, so drawArea is replaced only when the pair is
    // complete.
    AcGePoint3d low, high;
    if (Acad::ErrorStatus es = filer->readPoint3d(&low); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readPoint3d(&high); es != Acad::eOk) return es;
    // A low x above the high x marks an area that was empty when saved; it is restored as default
    // extents rather than built from inverted corners.
    drawArea = low.x <= high.x ? AcDbExtents(low, high) : AcDbExtents();
    // Same point order as in DwgOutFields and the header; a change in one list must be made in the
    // other, or the points swap places on reading.
    for (AcGePoint3d* point : {&totalPagePt, &pageIndexPt, &stkRangePt, &centerPt, &insertPt})
        if (Acad::ErrorStatus es = filer->readPoint3d(point); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&height); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&width); es != Acad::eOk) return es;
    AcDbHardPointerId block;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&block); es != Acad::eOk) return es;
    blockRecId = block;
    return filer->filerStatus();
}
