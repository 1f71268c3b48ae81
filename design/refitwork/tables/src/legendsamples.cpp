/*
 * Draws the small picture that stands for a rebuild type inside one table cell: a hatched
 * rectangle for an area, a line for a curve, a scaled mark block for a unit. The table drawer
 * reaches this code through the two callbacks made by Hooks: Prepare finds the settings file and
 * loads the mark library, and DrawSample then picks the drawing routine by the row's kind. All the
 * routines look the row's type id up in the settings file and share the paths, library and scale
 * that Prepare stored, so Prepare has to run first.
 */
#include "refitwork/tables/legendsamples.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/objects/areahatch.h"
#include "refitwork/objects/rebuildtags.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"
#include "roadstore/stkcd.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace refitwork {
namespace {

// The sample's share of its cell: the margin on each side, the area's
// rectangle, the mark's largest size.
constexpr double kMarginRatio = 0.1;
// Both are shares of the cell height counted upward from the corner, so the rectangle spans 0.2 to
// 0.8 and leaves equal strips below and above.
constexpr double kAreaTop = 0.2;
constexpr double kAreaHeight = 0.6;
constexpr double kMarkShare = 0.8;
// A line weight in millimetres as the host's number (hundredths).
constexpr double kWeightUnits = 100.0;

// Does nothing when the entity cannot be opened. The entity is closed at once, because later steps
// such as hatching work on the same object.
void SetColour(AcDbObjectId id, int colour) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    entity->close();
}

} // namespace

CRRLegendSamples::CRRLegendSamples() = default;
CRRLegendSamples::~CRRLegendSamples() = default;

// Returns false when the settings file or the mark library file cannot be located, after telling
// the user.
bool CRRLegendSamples::Prepare() {
    m_scale = DrawingScaleFactor();
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath) ||
        !LocateSettingsFile(kMarkLibraryName, m_libraryPath)) {
        ShowBrokenInstallMessage();
        return false;
    }
    // readDwgFile needs a database built without the default drawing, hence the false; the true
    // keeps it apart from any document. If reading fails the library is dropped but Prepare still
    // succeeds, since area and curve samples do not use it.
    m_library = std::make_unique<AcDbDatabase>(false, true);
    if (m_library->readDwgFile(m_libraryPath) != Acad::eOk) m_library.reset();
    return true;
}

// Both callbacks capture this object's address, so it must outlive every use of the returned
// hooks.
CRRDrawTable::Hooks CRRLegendSamples::Hooks() {
    CRRDrawTable::Hooks hooks;
    hooks.prepare = [this] { return Prepare(); };
    hooks.drawSample = [this](const AcGePoint3d& corner, double width, double height, const RRProjectCell& row) {
        DrawSample(corner, width, height, &row);
    };
    return hooks;
}

CString CRRLegendSamples::Field(const RRProjectCell& row, const wchar_t* section, const wchar_t* field) const {
    CString value;
    CTinyXmlFile(m_settingsPath).GetItemValue(value, row.typeId, field, section);
    return value;
}

// A result of 1 from the ID lookup counts as found. Otherwise the row's name goes to the debug
// trace and the caller leaves the cell without a sample.
bool CRRLegendSamples::TypeExists(const RRProjectCell& row, const wchar_t* section,
                                  const wchar_t* traceFormat) const {
    CString id;
    if (CTinyXmlFile(m_settingsPath).GetItemValue(id, row.typeId, L"ID", section) == 1) return true;
    DebugPrintf(traceFormat, row.name.GetString());
    return false;
}

// Turns a type's colour setting into a colour index. 256 means "by layer", and the sample does not
// lie on the type's layer, so the layer's own colour is looked up in the settings database by
// module group and layer name. Returns false when the database is not found or cannot be opened.
bool CRRLegendSamples::SampleColour(const CString& colour, const CString& layer, int group, int& index,
                                    bool failedQueryFails) const {
    index = ColorIndexOf(colour);
    if (index != 256) return true;
    CString database;
    if (!LocateSettingsFile(L"setupdesk.mdb", database)) return false;
    CAdoForDL db;
    if (db.OpenAccess(database) == 0) return false;
    CStringArray parameters, values;
    CString groupText;
    groupText.Format(L"%d", group);
    // The parameters fill the question marks of the query in order: the group first, then the
    // layer name.
    parameters.Add(groupText);
    parameters.Add(layer);
    const int rows =
        db.GetRecordFromDB(L"SELECT [颜色] FROM [PELVALayer] WHERE [所属模块] = ? AND [图层名] = ?", parameters, values);
    // A failed query gives colour 0, and the caller's flag decides whether that ends the sample:
    // areas and curves go on with 0, units stop.
    if (rows < 0) {
        index = 0;
        return !failedQueryFails;
    }
    // One column is selected, so exactly one value means exactly one matching layer. No match or
    // several give 0.
    index = values.GetSize() == 1 ? refitwork::CatalogueInteger(values[0]) : 0;
    return true;
}

// A null row, or a kind other than 0, 1 or 2, draws nothing.
void CRRLegendSamples::DrawSample(const AcGePoint3d& corner, double width, double height, const RRProjectCell* row) {
    if (row == nullptr) return;
    if (row->kind == 0)
        DrawAreaSample(corner, width, height, *row);
    else if (row->kind == 1)
        DrawCurveSample(corner, width, height, *row);
    else if (row->kind == 2)
        DrawUnitSample(corner, width, height, *row);
}

void CRRLegendSamples::DrawAreaSample(const AcGePoint3d& corner, double width, double height,
                                      const RRProjectCell& row) {
    if (!TypeExists(row, kAreaTypes, L"\n面积类型:%s不存在")) return;
    // In a cell 50 wide and 15 high with its corner at 0,0 the rectangle runs from (5, 3) to (45,
    // 12). The first point is repeated at the end to close the outline for the hatch.
    const AcGePoint2d p0(corner.x + kMarginRatio * width, corner.y + kAreaTop * height);
    const AcGePoint2d p1 = p0 + AcGeVector2d(0, kAreaHeight * height);
    const AcGePoint2d p2 = p1 + AcGeVector2d((1 - 2 * kMarginRatio) * width, 0);
    const AcGePoint2d p3 = p2 - AcGeVector2d(0, kAreaHeight * height);
    AcGePoint2dArray points;
    for (const AcGePoint2d& p : {p0, p1, p2, p3, p0})
        points.append(p);
    AcDbObjectId outline;
    if (!KV::CreatePline(points, outline)) return;
    int colour = 0;
    if (!SampleColour(Field(row, kAreaTypes, L"Color"), Field(row, kAreaTypes, L"LayerName"), kAreaLayerGroup, colour,
                      false))
        return;
    SetColour(outline, colour);
    AcDbObjectId hatch;
    // The catalogue's pattern scale is multiplied by the drawing scale factor read in Prepare.
    // When hatching fails, the coloured outline stays as the sample.
    if (!HatchArea(outline, Field(row, kAreaTypes, L"Pattern"),
                   refitwork::CatalogueNumber(Field(row, kAreaTypes, L"PatternScale")) * m_scale,
                   refitwork::CatalogueInteger(Field(row, kAreaTypes, L"PatternAngle")),
                   hatch)) {
        DebugPrintf(L"\n填充失败");
        return;
    }
    SetColour(hatch, colour);
}

void CRRLegendSamples::DrawCurveSample(const AcGePoint3d& corner, double width, double height,
                                       const RRProjectCell& row) {
    if (!TypeExists(row, kCurveTypes, L"\n长度类型:%s不存在")) return;
    AcDbObjectId line;
    // The line lies at half the cell's height and keeps the margin at both ends: from (5, 7.5) to
    // (45, 7.5) in a cell of 50 by 15.
    if (!KV::CreatePline(AcGePoint2d(corner.x + kMarginRatio * width, corner.y + height / 2),
                         AcGePoint2d(corner.x + (1 - kMarginRatio) * width, corner.y + height / 2), line))
        return;
    int colour = 0;
    if (!SampleColour(Field(row, kCurveTypes, L"Color"), Field(row, kCurveTypes, L"LayerName"), kCurveLayerGroup,
                      colour, false))
        return;
    const CString linetype = Field(row, kCurveTypes, L"Linetype");
    int weight = refitwork::CatalogueInteger(Field(row, kCurveTypes, L"LineWeight"));
    if (weight == AcDb::kLnWtByLayer) {
        // The sample lies on the current layer, not on the type's.
        CString lt;
        int layerColour = 0;
        double millimetres = 0;
        // The layer's weight is rounded to the host's hundredths, so 0.35 mm becomes 35. A layer
        // that is not found gives weight 0.
        weight = DL::FindLayer(KV::GetCADStrVar(L"CLAYER"), lt, layerColour, millimetres) == 1
                     ? static_cast<int>(std::lround(millimetres * kWeightUnits))
                     : 0;
    }
    const bool hasLinetype = TypeLinetypeReady(linetype);
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, line, AcDb::kForWrite) != Acad::eOk) return;
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    // Without a ready linetype the line keeps the one it was created with.
    if (hasLinetype) entity->setLinetype(linetype);
    entity->setLineWeight(static_cast<AcDb::LineWeight>(weight));
    entity->close();
}

void CRRLegendSamples::DrawUnitSample(const AcGePoint3d& corner, double width, double height,
                                      const RRProjectCell& row) {
    if (!TypeExists(row, kUnitTypes, L"\n个体类型:%s不存在")) return;
    int colour = 0;
    if (!SampleColour(Field(row, kUnitTypes, L"Color"), Field(row, kUnitTypes, L"LayerName"), kUnitLayerGroup, colour,
                      true))
        return;
    const CString mark = Field(row, kUnitTypes, L"Mark");
    CString block;
    CStringArray names;
    // Without a library the name list stays empty, so the routine ends at the message below and
    // never uses the null pointer.
    if (m_library) BlockPub::GetBlockNames(m_library.get(), names);
    // The comparison ignores case, and the library's own spelling is kept for the calls that
    // follow. An empty mark matches nothing.
    for (INT_PTR i = 0; i < names.GetSize() && block.IsEmpty(); ++i)
        if (!mark.IsEmpty() && names[i].CompareNoCase(mark) == 0) block = names[i];
    if (block.IsEmpty()) {
        CString text;
        text.Format(L"标记 \"%s\" 不存在!", mark.GetString());
        MessageBox(nullptr, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    AcGePoint3d upper(0, 0, 0), lower(0, 0, 0);
    BlockPub::Asdkaddblock(m_library.get(), block, upper, lower);
    const double bw = upper.x - lower.x, bh = upper.y - lower.y;
    // A mark flat in one direction is scaled by the other; an empty one is left out.
    double k = 0;
    // The smaller ratio wins so that the mark fits both ways. A mark 4 wide and 2 high in a cell
    // of 50 by 15 gets min(0.8*15/2, 0.8*50/4) = min(6, 10) = 6 and is drawn 24 by 12.
    if (bw > 0 && bh > 0)
        k = std::min(kMarkShare * height / bh, kMarkShare * width / bw);
    else if (bw > 0)
        k = kMarkShare * width / bw;
    else if (bh > 0)
        k = kMarkShare * height / bh;
    if (k <= 0) {
        DebugPrintf(L"\n标记 %s 没有图形", block.GetString());
        return;
    }
    const AcGePoint3d middle = corner + AcGeVector3d(width / 2, height / 2, 0);
    AcDbObjectId reference;
    if (InsertBlockFromDatabase(m_library.get(), block, middle, k, 0, reference) != Acad::eOk) {
        acutPrintf(L"\n插入图块失败!");
        return;
    }
    // The block is inserted by its base point, which need not be its centre, so the real centre is
    // taken from the inserted reference. If the extents cannot be read, this start value makes the
    // move below drop out.
    AcGePoint3d centre = middle;
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, reference, AcDb::kForWrite) != Acad::eOk) return;
        entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) == Acad::eOk)
            centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
        // The reference must be closed before the MOVE command runs, as a command cannot change an
        // entity that is still open for write.
        entity->close();
    }
    if (centre.distanceTo(middle) <= road::kSamePoint) return;
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, reference) != Acad::eOk) return;
    const double from[3] = {centre.x, centre.y, centre.z}, to[3] = {middle.x, middle.y, middle.z};
    // The leading dot calls the built-in command even where MOVE has been redefined. The empty
    // string ends the object selection; the two points shift the mark's centre onto the cell's.
    acedCommand(RTSTR, L".MOVE", RTENAME, name, RTSTR, L"", RT3DPOINT, from, RT3DPOINT, to, RTNONE);
}

} // namespace refitwork
