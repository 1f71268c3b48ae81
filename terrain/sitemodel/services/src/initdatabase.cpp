// The per-drawing initialisation: what every drawing the land model works
// in gets, each step skipping what the drawing has already.
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"
#include "siteupgrade.h"

#include "sitemodel/model/alignment.h"
#include "sitemodel/model/feature.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/upgrades.h"
#include "sitemodel/model/varsland.h"

#include "dbframe/civildb.h"
#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"
#include "dbframe/services.h"

#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

namespace {

// Brings a drawing up to what the land model needs: layers, layer assignments, styles, the grading
// group dictionary and, in the working drawing, two default surfaces. InitDatabase runs the steps
// under a document lock with undo recording off, then upgrades the objects listed as pending and
// registers the relation messages. The order matters, since the default surfaces go on layers made
// by the first step, and the style steps look into dictionaries that EnsureStyles prepares. Most
// helpers give up quietly when an object cannot be opened, so one failed step does not stop the
// next.
struct LayerRow {
    const wchar_t* name;
    Adesk::UInt16 colour;
    bool off;
};

// Colour and on/off state apply only when a layer is created here. The names are repeated as
// literals in EnsureObjectLayers and EnsureDefaultSurfaces, so a renamed layer has to be changed
// there too.
const LayerRow kLayers[] = {
    {L"自然地形", 3, true}, {L"设计地形", 126, true}, {L"路线", 3, false},    {L"断面线", 252, false},
    {L"断面图", 7, false},  {L"自然断面", 94, false}, {L"设计断面", 4, false}, {L"要素线", 7, false},
    {L"放坡", 4, false},    {L"自然陡坎", 3, false},  {L"设计陡坎", 4, false},
};

// Spelled like the design terrain layer, but this names a surface style.
constexpr const wchar_t* kDesignTerrainStyle = L"设计地形";
constexpr const wchar_t* kGradingGroups = L"GRADING_GROUP";
constexpr const wchar_t* kUpgradeProgress = L"正在升级图形";
constexpr Adesk::UInt16 kDesignTrianglesColour = 1;

// Undo recording off while the initialisation runs, back as it was on
// every way out.
class UndoOff {
public:
    // The old state is read in the initialiser list, before the body switches recording off; read
    // afterwards, it would be lost.
    explicit UndoOff(AcDbDatabase* db) : m_db(db), m_was(db->undoRecording()) { m_db->disableUndoRecording(true); }
    // The call takes "disable", the opposite of the stored state: if recording was on, it passes
    // false and recording resumes; if it was off, it passes true and stays off.
    ~UndoOff() { m_db->disableUndoRecording(!m_was); }
    UndoOff(const UndoOff&) = delete;
    UndoOff& operator=(const UndoOff&) = delete;

private:
    AcDbDatabase* m_db;
    bool m_was;
};

void EnsureLayers(AcDbDatabase* db) {
    AcDbLayerTable* table = nullptr;
    for (const LayerRow& row : kLayers) {
        bool has = false;
        if (db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
            has = table->has(row.name);
            // Closed before createLayer runs, which has to add a record to this same table.
            table->close();
        }
        // A layer the drawing already has is left alone, so a user's colour or visibility survives
        // a repeated initialisation.
        if (has || Tarvel::createLayer(row.name, db) != Acad::eOk) continue;
        AcDbObjectId id;
        if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) continue;
        const Acad::ErrorStatus found = table->getAt(row.name, id);
        table->close();
        AcDbLayerTableRecord* layer = nullptr;
        // The id counts only if getAt succeeded, so that status is tested before the record is
        // opened.
        if (found != Acad::eOk || acdbOpenObject(layer, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcCmColor colour;
        colour.setColorIndex(row.colour);
        layer->setColor(colour);
        if (row.off) layer->setIsOff(true);
        layer->close();
    }
}

void EnsureObjectLayers(AcDbDatabase* db) {
    const struct {
        AcRxClass* cls;
        const wchar_t* layer;
    } rows[] = {
        {CCivilDbAlignment::desc(), L"路线"},       {CCivilDbSampleLine::desc(), L"断面线"},
        {CCivilDbGraphCrossSection::desc(), L"断面图"}, {CCivilDbFeatureLine::desc(), L"要素线"},
        {CCivilDbGrading::desc(), L"放坡"},
    };
    Tarvel::CCivilDbVarsObjectLayer* vars = Tarvel::CCivilDbVarsObjectLayer::GetVars(AcDb::kForRead, db);
    if (vars == nullptr) return;
    for (const auto& row : rows) {
        AcDbObjectId layer;
        if (vars->GetLayerId(row.cls, layer) == Acad::eOk) continue;
        // Write access is asked for at the first class without a layer and then kept for the rest.
        // If every class has one, the settings are never opened for write.
        if (!vars->isWriteEnabled() && vars->upgradeOpen() != Acad::eOk) continue;
        vars->SetLayer(row.cls, row.layer);
    }
    vars->close();
}

AcDbObjectId SetupTextStyle(AcDbDatabase* db) {
    AcDbObjectId id;
    if (Tarvel::CCivilDbVarsDwgSetup* setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, db)) {
        id = setup->GetTextStyleId();
        setup->close();
    }
    // Null when the drawing setup cannot be opened; the caller passes the id on as it is.
    return id;
}

void EnsureStyles(AcDbDatabase* db) {
    AcArray<AcRxClass*> classes;
    for (AcRxClass* cls :
         {CCivilDbScheduleTableStyle::desc(), CCivilDbSurfaceStyle::desc(), CCivilDbAlignmentStyle::desc(),
          CCivilDbSampleLineStyle::desc(), CCivilDbSectionStyle::desc(), CCivilDbGraphStyle::desc(),
          CCivilDbGraphStyleCrossSection::desc(), CCivilDbGraphStyleSectionDataBands::desc(),
          CCivilDbSlopePattern::desc()})
        classes.append(cls);
    Tarvel::InitCivilStyles(db, classes);
}

// Whether the style dictionary of the class has the name (false when the
// dictionary cannot be read).
bool HasStyle(AcRxClass* cls, const wchar_t* name, AcDbDatabase* db) {
    AcDbDictionary* dict = nullptr;
    // A dictionary that cannot be opened looks the same as a missing name. The callers then try to
    // add the style and handle that failure themselves.
    if (acdbOpenObject(dict, Tarvel::GetCivilStyleDictionary(cls, db), AcDb::kForRead) != Acad::eOk) return false;
    const bool has = dict->has(name);
    dict->close();
    return has;
}

// The design terrain's surface style, red triangles: made only when the
// drawing has none, so that the user's edits of it stay.
void EnsureDesignTerrainStyle(AcDbDatabase* db) {
    if (HasStyle(CCivilDbSurfaceStyle::desc(), kDesignTerrainStyle, db)) return;
    auto* style = new CCivilDbSurfaceStyle();
    AcDbObjectId id;
    if (style->AddToDatabase(kDesignTerrainStyle, id, db) != Acad::eOk) {
        // A style that was not added has no owner, so it is freed here. One that was added belongs
        // to the drawing and is only closed.
        delete style;
        return;
    }
    Tarvel::CDisplayComponent triangles;
    // Defaults first: set after the colour, they could overwrite it.
    triangles.SetDefaults(db);
    triangles.SetColorIndex(kDesignTrianglesColour);
    style->SetTriangleDisplay(triangles);
    style->close();
}

// Unlike the steps that check first, this one sets every text style slot of the default table
// style each time it runs, replacing what was there.
void SetTableTextStyles(AcDbDatabase* db, const AcDbObjectId& textStyle) {
    CCivilDbScheduleTableStyle* style = nullptr;
    const AcDbObjectId id = Tarvel::getDefaultStyleId(CCivilDbScheduleTableStyle::desc(), db);
    if (acdbOpenObject(style, id, AcDb::kForWrite) != Acad::eOk) return;
    for (int i = 0; i < CCivilDbScheduleTableStyle::kTextStyleCount; ++i)
        style->SetTextStyleId(i, textStyle);
    style->close();
}

void EnsureDataBandStyles(AcDbDatabase* db) {
    const struct {
        const wchar_t* name;
        Adesk::Int32 kind;
    } rows[] = {{L"高程", 1}, {L"高差", 2}, {L"间距", 0}};
    for (const auto& row : rows) {
        // HasStyle has closed the dictionary again by the time it returns, so it can be opened for
        // write below.
        if (HasStyle(CCivilDbGraphStyleSectionDataBands::desc(), row.name, db)) continue;
        AcDbDictionary* dict = nullptr;
        const AcDbObjectId dictId = Tarvel::GetCivilStyleDictionary(CCivilDbGraphStyleSectionDataBands::desc(), db);
        if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) continue;
        auto* style = new CCivilDbGraphStyleSectionDataBands();
        style->SetDefaults(db);
        // Follows SetDefaults so that the row's kind is the value that stays.
        style->SetDataKind(row.kind);
        AcDbObjectId id;
        // On success the dictionary owns the style, which is still open and must be closed. On
        // failure it is still ours to delete.
        if (dict->setAt(row.name, style, id) == Acad::eOk)
            style->close();
        else
            delete style;
        dict->close();
    }
}

void EnsureGradingGroups(AcDbDatabase* db) {
    AcDbDictionary* civil = nullptr;
    if (acdbOpenObject(civil, Tarvel::GetCivilDictionary(db), AcDb::kForWrite) != Acad::eOk) return;
    AcDbObjectId id;
    // Any status but eOk is taken as missing; an existing dictionary is kept with its contents.
    if (civil->getAt(kGradingGroups, id) != Acad::eOk) {
        auto* groups = new AcDbDictionary();
        if (civil->setAt(kGradingGroups, groups, id) == Acad::eOk)
            groups->close();
        else
            delete groups;
    }
    civil->close();
}

// A new TIN surface of that name on the layer in model space; the null id
// when it cannot be added.
AcDbObjectId AddSurface(AcDbDatabase* db, const wchar_t* name, const wchar_t* layer) {
    auto* surface = new CCivilDbSurfaceTin();
    // Comes before setLayer, because the database defaults include the current layer and would
    // replace the one chosen here.
    surface->setDatabaseDefaults(db);
    surface->setLayer(layer);
    surface->SetName(name);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(surface, id, db) != Acad::eOk) {
        // A surface with an id already belongs to the drawing and must not be deleted, even though
        // the call reported an error.
        if (surface->objectId().isNull()) delete surface;
        return AcDbObjectId();
    }
    return id;
}

void EnsureDefaultSurfaces(AcDbDatabase* db) {
    // Drawings other than the host's working one get no default surfaces.
    if (db != acdbHostApplicationServices()->workingDatabase() || sitemodel::IsCivil3DApplication()) return;
    CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForRead, db);
    if (vars == nullptr) return;
    const bool natural = vars->GetNaturalSurfaceId().isNull(), design = vars->GetDesignSurfaceId().isNull();
    // Closed before the surfaces are added: the relation message for a new surface advances a
    // counter in these same settings and needs to open them.
    vars->close();
    const AcDbObjectId naturalId = natural ? AddSurface(db, L"自然曲面", L"自然地形") : AcDbObjectId();
    const AcDbObjectId designId = design ? AddSurface(db, L"设计曲面", L"设计地形") : AcDbObjectId();
    // With nothing added, the settings are not opened for write.
    if (naturalId.isNull() && designId.isNull()) return;
    vars = CCivilDbVarsLand::GetVars(AcDb::kForWrite, db);
    if (vars == nullptr) return;
    // Each id is stored on its own. If only the design surface could be added, the natural id
    // stays null and the next initialisation tries again.
    if (!naturalId.isNull()) vars->SetNaturalSurfaceId(naturalId);
    if (!designId.isNull()) vars->SetDesignSurfaceId(designId);
    vars->close();
}

} // namespace

Acad::ErrorStatus CSitemodelEventReactor::InitDatabase(AcDbDatabase* db) {
    if (db == nullptr) return Acad::eNullObjectPointer;
    AcAxDocLock lock(db);
    // Returns before anything is changed; the drawing is not recorded as initialised either.
    if (lock.lockStatus() != Acad::eOk) return lock.lockStatus();
    {
        // The inner block ends the guard's life before the messages are registered, so undo
        // recording is back as it was by then.
        UndoOff undo(db);
        EnsureLayers(db);
        EnsureObjectLayers(db);
        const AcDbObjectId textStyle = SetupTextStyle(db);
        // Opened only for its side effect: GetVars makes the land settings when the drawing has
        // none.
        if (CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForRead, db)) vars->close();
        EnsureStyles(db);
        EnsureDesignTerrainStyle(db);
        SetTableTextStyles(db, textStyle);
        EnsureDataBandStyles(db);
        EnsureGradingGroups(db);
        EnsureDefaultSurfaces(db);
        // The drawing's objects awaiting upgrade, in list order (a copy: an
        // upgrade may read objects that list themselves).
        Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
        const std::vector<AcDbObjectId> pending = sitemodel::PendingUpgrades(db);
        // Cleared before the upgrades run, so that an object listed during one stays in the list
        // for a later initialisation instead of being wiped unseen.
        sitemodel::ClearPendingUpgrades(db);
        // The upper bound is the last index, matching the SetProgress calls: three objects run
        // from 0 to 2.
        editor->StartProgress(kUpgradeProgress, 0, static_cast<int>(pending.size()) - 1);
        for (size_t i = 0; i < pending.size(); ++i) {
            sitemodel::UpgradeSite(pending[i]);
            editor->SetProgress(static_cast<int>(i));
        }
        editor->EndProgress();
    }
    RegisterMessages(db);
    // Reached only after the whole run. The set holds a drawing once, however often it is
    // initialised.
    m_inited.insert(db);
    return Acad::eOk;
}
