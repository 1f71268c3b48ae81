// The drawing initialisation: what a new drawing gets (and keeps through a
// DXF save and reopen), what it leaves of existing content, the registry
// question, the events that start it and the drawings it remembers.
#include "sitemodel/model/graph.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/varsland.h"
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"

#include "dbframe/civildb.h"
#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"
#include "dbframe/services.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the drawing initialisation against drawings built in memory. The fixture loads the
// sitemodel module, which initialises the working drawing; the tests then initialise further
// drawings by call or by reading DXF text, and look at the result through small readers that open
// one object, copy a value and close it. ExpectInitialised gathers the full list of expected
// content. The registry test at the end uses a fixture of its own, because there the value has to
// be in place before a drawing is made.
std::string Narrow(const wchar_t* text) {
    return platform::WideToUtf8(text != nullptr ? text : L"(null)");
}

struct LayerRow {
    const wchar_t* name;
    int colour;
    bool off;
};

// The expected state after initialisation. The two terrain layers are the ones switched off; the
// other nine are on.
const LayerRow kLayers[] = {
    {L"自然地形", 3, true}, {L"设计地形", 126, true}, {L"路线", 3, false},    {L"断面线", 252, false},
    {L"断面图", 7, false},  {L"自然断面", 94, false}, {L"设计断面", 4, false}, {L"要素线", 7, false},
    {L"放坡", 4, false},    {L"自然陡坎", 3, false},  {L"设计陡坎", 4, false},
};

// The layer's colour index and whether it is off; false when missing.
bool LayerOf(AcDbDatabase* db, const wchar_t* name, int& colour, bool& off) {
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForRead);
    // Closed before the result is looked at, so a missing layer does not leave the table open.
    table->close();
    if (es != Acad::eOk) return false;
    colour = layer->color().colorIndex();
    off = layer->isOff();
    layer->close();
    return true;
}

std::wstring LayerName(const AcDbObjectId& id) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* name = nullptr;
    layer->getName(name);
    // Copied before the close, since the pointer from getName refers to the record's own text.
    std::wstring text = name != nullptr ? name : L"";
    layer->close();
    return text;
}

AcDbObjectId StyleId(AcRxClass* cls, const wchar_t* name, AcDbDatabase* db) {
    AcDbObjectId id;
    // The status is dropped on purpose of the callers: they test the id for null or try to open
    // it, and a missing style shows there.
    Tarvel::CCivilDbStyle::GetStyleId(cls, name, id, db);
    return id;
}

int DesignTerrainColour(AcDbDatabase* db) {
    CCivilDbSurfaceStyle* style = nullptr;
    if (acdbOpenObject(style, StyleId(CCivilDbSurfaceStyle::desc(), L"设计地形", db), AcDb::kForRead) != Acad::eOk)
        return -1;
    const int colour = style->GetTriangleDisplay().GetColorIndex();
    style->close();
    return colour;
}

Acad::ErrorStatus SetDesignTerrainColour(AcDbDatabase* db, Adesk::UInt16 colour) {
    CCivilDbSurfaceStyle* style = nullptr;
    const AcDbObjectId id = StyleId(CCivilDbSurfaceStyle::desc(), L"设计地形", db);
    if (Acad::ErrorStatus es = acdbOpenObject(style, id, AcDb::kForWrite); es != Acad::eOk) return es;
    Tarvel::CDisplayComponent triangles = style->GetTriangleDisplay();
    triangles.SetColorIndex(colour);
    // The component read above is a local object; its new colour reaches the style through this
    // call.
    style->SetTriangleDisplay(triangles);
    return style->close();
}

struct Surfaces {
    AcDbObjectId natural, design;
};

Surfaces SurfacesOf(AcDbDatabase* db) {
    // Both ids stay null when the drawing's variables cannot be opened, which reads the same as
    // surfaces never set.
    Surfaces s;
    if (CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForRead, db)) {
        s.natural = vars->GetNaturalSurfaceId();
        s.design = vars->GetDesignSurfaceId();
        vars->close();
    }
    return s;
}

int SurfaceCount(AcDbDatabase* db) {
    AcDbBlockTable* blocks = nullptr;
    // An error gives -1 and not 0, because 0 is a result that a test expects.
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecord* model = nullptr;
    const Acad::ErrorStatus es = blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    blocks->close();
    if (es != Acad::eOk) return -1;
    int count = 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        // An entity that cannot be opened is not counted; the step in the loop head still moves
        // past it.
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        if (CCivilDbSurfaceTin::cast(ent) != nullptr) ++count;
        ent->close();
    }
    // newIterator hands the iterator to the caller, who has to delete it.
    delete it;
    model->close();
    return count;
}

// Everything a drawing gets; `surfaces`: also the two default surfaces.
// A layer the drawing had before keeps its own colour: `kept`.
void ExpectInitialised(AcDbDatabase* db, bool surfaces, const wchar_t* kept = nullptr) {
    // The ASSERT checks in here leave only this helper, not the test that called it: after a
    // failure the remaining checks of the helper are skipped and the test goes on with its next
    // line.
    for (const LayerRow& row : kLayers) {
        SCOPED_TRACE(Narrow(row.name));
        int colour = 0;
        bool off = false;
        ASSERT_TRUE(LayerOf(db, row.name, colour, off));
        // For the kept layer the table's colour does not apply: 路线 is listed with 3, but a test
        // gives it 5 beforehand. Its on/off state is checked like that of the others.
        if (kept == nullptr || std::wstring(kept) != row.name) {
            EXPECT_EQ(colour, row.colour);
        }
        EXPECT_EQ(off, row.off);
    }
    const struct {
        const wchar_t* cls;
        const wchar_t* layer;
    } objectLayers[] = {{L"CCivilDbAlignment", L"路线"},
                        {L"CCivilDbSampleLine", L"断面线"},
                        {L"CCivilDbGraphCrossSection", L"断面图"},
                        {L"CCivilDbFeatureLine", L"要素线"},
                        {L"CCivilDbGrading", L"放坡"}};
    Tarvel::CCivilDbVarsObjectLayer* layers = Tarvel::CCivilDbVarsObjectLayer::GetVars(AcDb::kForRead, db);
    ASSERT_NE(layers, nullptr);
    // The classes are looked up by name in the runtime class dictionary, so the check also depends
    // on the module having registered them under these names.
    for (const auto& row : objectLayers) {
        AcDbObjectId layer;
        EXPECT_EQ(layers->GetLayerId(acrxFindAcRxClass(row.cls), layer), Acad::eOk) << Narrow(row.cls);
        EXPECT_EQ(LayerName(layer), row.layer) << Narrow(row.cls);
    }
    layers->close();
    // Each of these nine style classes must have a style named 标准 in the drawing.
    for (const wchar_t* cls :
         {L"CCivilDbScheduleTableStyle", L"CCivilDbSurfaceStyle", L"CCivilDbAlignmentStyle",
          L"CCivilDbSampleLineStyle", L"CCivilDbSectionStyle", L"CCivilDbGraphStyle",
          L"CCivilDbGraphStyleCrossSection", L"CCivilDbGraphStyleSectionDataBands", L"CCivilDbSlopePattern"})
        EXPECT_FALSE(StyleId(acrxFindAcRxClass(cls), L"标准", db).isNull()) << Narrow(cls);
    // Index 1 is the colour as made. A test that edits the style to 5 therefore checks the colour
    // by itself and does not call this helper.
    EXPECT_EQ(DesignTerrainColour(db), 1);
    const struct {
        const wchar_t* name;
        int kind;
    } bands[] = {{L"高程", 1}, {L"高差", 2}, {L"间距", 0}};
    // The three bands share one style class and differ by name, so the data kind shows that each
    // name got its own setting and not a copy of another's.
    for (const auto& row : bands) {
        CCivilDbGraphStyleSectionDataBands* band = nullptr;
        ASSERT_EQ(acdbOpenObject(band, StyleId(CCivilDbGraphStyleSectionDataBands::desc(), row.name, db),
                                 AcDb::kForRead),
                  Acad::eOk)
            << Narrow(row.name);
        EXPECT_EQ(band->GetDataKind(), row.kind) << Narrow(row.name);
        band->close();
    }
    AcDbDictionary* civil = nullptr;
    ASSERT_EQ(acdbOpenObject(civil, Tarvel::GetCivilDictionary(db), AcDb::kForRead), Acad::eOk);
    AcDbObject* groups = nullptr;
    EXPECT_EQ(civil->getAt(L"GRADING_GROUP", groups, AcDb::kForRead), Acad::eOk);
    // Being present is not enough: the entry has to be a dictionary. It is closed by its base
    // pointer, so that happens even when the cast fails.
    EXPECT_NE(AcDbDictionary::cast(groups), nullptr);
    if (groups != nullptr) groups->close();
    civil->close();

    const Surfaces ids = SurfacesOf(db);
    // Without default surfaces both ids must be null; one set alone would be a failure too.
    if (!surfaces) {
        EXPECT_TRUE(ids.natural.isNull());
        EXPECT_TRUE(ids.design.isNull());
        return;
    }
    const struct {
        AcDbObjectId id;
        const wchar_t* name;
        const wchar_t* layer;
    } made[] = {{ids.natural, L"自然曲面", L"自然地形"}, {ids.design, L"设计曲面", L"设计地形"}};
    // The surface's name and its layer differ: 自然曲面 lies on 自然地形, 设计曲面 on 设计地形.
    for (const auto& row : made) {
        CCivilDbSurfaceTin* surface = nullptr;
        ASSERT_EQ(acdbOpenObject(surface, row.id, AcDb::kForRead), Acad::eOk) << Narrow(row.name);
        EXPECT_EQ(std::wstring(surface->GetName().GetString()), row.name);
        EXPECT_EQ(std::wstring(surface->layer().kwszPtr()), row.layer);
        surface->close();
    }
}

class InitDatabaseTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }

    // The drawing written as DXF and read back (which, as an opened file,
    // the land model initialises too).
    static void Reopen(AcDbDatabase* from, AcDbDatabase& into) {
        // The text holds the whole drawing, so nothing is shared between the two databases. An
        // ASSERT that fails here returns to the test, which then sees a drawing that was not read.
        std::string text;
        ASSERT_EQ(acdbDxfWriteString(from, text), Acad::eOk);
        ASSERT_EQ(acdbDxfReadBuffer(&into, text.data(), text.size()), Acad::eOk);
    }
};

TEST_F(InitDatabaseTest, TheWorkingDrawingGetsEverythingAndKeepsItThroughADxfSaveAndReopen) {
    ASSERT_TRUE(ModulesLoaded());
    EXPECT_TRUE(CSitemodelServices::IsInited(Db()));
    ExpectInitialised(Db(), true);
    const Surfaces before = SurfacesOf(Db());

    // The first argument, false, leaves the database without default content, as it should be for
    // one that is to be filled by reading.
    AcDbDatabase reopened(false, true);
    Reopen(Db(), reopened);
    EXPECT_TRUE(CSitemodelServices::IsInited(&reopened));
    ExpectInitialised(&reopened, true);
    const Surfaces after = SurfacesOf(&reopened);
    // Handles are compared and not object ids: a handle is saved with the drawing, while an id
    // belongs to one open database.
    EXPECT_EQ(after.natural.handle(), before.natural.handle());
    EXPECT_EQ(after.design.handle(), before.design.handle());
    // Reading the file initialises the drawing again. A count of 4 would mean that this pass made
    // a second pair.
    EXPECT_EQ(SurfaceCount(&reopened), 2);
}

TEST_F(InitDatabaseTest, ExistingContentIsKept) {
    ASSERT_TRUE(ModulesLoaded());
    // A layer the drawing has keeps its colour; surfaces already set are not
    // made again.
    AcDbDatabase other(true, true);
    // The layer has to exist before the initialisation below; that order is what the test is
    // about.
    ASSERT_EQ(Tarvel::createLayer(L"路线", &other), Acad::eOk);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(other.getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(L"路线", layer, AcDb::kForWrite), Acad::eOk);
    // The record stays open for write after its table is closed; the two are opened independently.
    table->close();
    AcCmColor five;
    five.setColorIndex(5);
    layer->setColor(five);
    layer->close();
    CSitemodelServices::InitializeDatabase(&other);
    int colour = 0;
    // Starts as true, so the expectation of false further down can hold only if LayerOf wrote the
    // value.
    bool off = true;
    ASSERT_TRUE(LayerOf(&other, L"路线", colour, off));
    EXPECT_EQ(colour, 5);
    EXPECT_FALSE(off);
    // Not the working drawing: everything but the surfaces.
    ExpectInitialised(&other, false, L"路线");
    // Counts the entities as well as the ids, so a surface made but not entered in the variables
    // would show.
    EXPECT_EQ(SurfaceCount(&other), 0);

    // The working drawing again: its surfaces are set, no second pair.
    CSitemodelServices::InitializeDatabase(Db());
    // Still the pair from the module's start: 2, not 4.
    EXPECT_EQ(SurfaceCount(Db()), 2);
}

// The user's edit of the design terrain style survives a reopen and a
// further initialisation.
TEST_F(InitDatabaseTest, AnEditedDesignTerrainStyleIsNotReplaced) {
    ASSERT_TRUE(ModulesLoaded());
    // Any index other than the initial 1 would do; with 1 a replaced style could not be told from
    // a kept one.
    ASSERT_EQ(SetDesignTerrainColour(Db(), 5), Acad::eOk);
    CSitemodelServices::InitializeDatabase(Db());
    EXPECT_EQ(DesignTerrainColour(Db()), 5);
    AcDbDatabase reopened(false, true);
    Reopen(Db(), reopened);
    // The reopened drawing has been through a save, a read and the initialisation that follows the
    // read, and none of them may bring back 1.
    EXPECT_EQ(DesignTerrainColour(&reopened), 5);
}

TEST_F(InitDatabaseTest, UndoRecordingIsOnAgainAfterwards) {
    ASSERT_TRUE(ModulesLoaded());
    // Checked beforehand, since the final expectation says something only if recording was on to
    // begin with.
    ASSERT_TRUE(Db()->undoRecording());
    CSitemodelServices::InitializeDatabase(Db());
    EXPECT_TRUE(Db()->undoRecording());
}

TEST_F(InitDatabaseTest, NullAndDestroyedDrawingsAreNotInitialised) {
    ASSERT_TRUE(ModulesLoaded());
    CSitemodelServices::InitializeDatabase(nullptr);
    EXPECT_FALSE(CSitemodelServices::IsInited(nullptr));
    // Made on the heap so that the test can destroy it at a chosen point and ask about it
    // afterwards.
    auto* aside = new AcDbDatabase(true, true);
    CSitemodelServices::InitializeDatabase(aside);
    EXPECT_TRUE(CSitemodelServices::IsInited(aside));
    const AcDbDatabase* address = aside;
    delete aside;
    // The address is used as a lookup key and never followed, the drawing being gone. The reactor
    // is asked directly because its method takes a const pointer, which
    // CSitemodelServices::IsInited does not.
    EXPECT_FALSE(GetSitemodelServices()->GetEventReactor()->IsDatabaseInited(address));
}

// Editor services that report one active command.
class ActiveCommand : public Tarvel::CAppEditorServices {
public:
    explicit ActiveCommand(const wchar_t* names) : m_names(names) {}
    // An empty text stands for no command at all, which is the last row of the paste test.
    bool IsCommandActive() override { return !m_names.empty(); }
    Acad::ErrorStatus GetCommandNames(CString& names) override {
        names = m_names.c_str();
        return Acad::eOk;
    }

private:
    std::wstring m_names;
};

// A drawing file opened while the host pastes is left alone; any other
// command, or none, has it initialised.
TEST_F(InitDatabaseTest, AnOpenDuringAPasteDoesNotInitialiseTheDrawing) {
    ASSERT_TRUE(ModulesLoaded());
    // Upper, lower and mixed case must be recognised alike. LINE shows that an active command
    // alone does not stop the initialisation, and the empty row takes the path where no names are
    // asked for.
    const struct {
        const wchar_t* command;
        bool inited;
    } rows[] = {{L"PASTECLIP", false}, {L"pasteclip", false}, {L"PasteOrig", false},
                {L"pasteorig", false}, {L"LINE", true},       {L"", true}};
    std::string text;
    // Written once and read for each row, so the rows differ in the command alone.
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    for (const auto& row : rows) {
        SCOPED_TRACE(Narrow(row.command));
        ActiveCommand editor(row.command);
        Tarvel::getApplicationServices()->SetEditorServices(&editor);
        AcDbDatabase opened(false, true);
        const Acad::ErrorStatus es = acdbDxfReadBuffer(&opened, text.data(), text.size());
        // Put back before the result is asserted: a failing ASSERT returns at once, and the
        // application would keep a pointer to the local editor object.
        Tarvel::getApplicationServices()->SetEditorServices(nullptr);
        ASSERT_EQ(es, Acad::eOk);
        EXPECT_EQ(CSitemodelServices::IsInited(&opened), row.inited);
    }
}

// A database made while another drawing has objects awaiting upgrade does
// not empty that drawing's list; the drawing's own initialisation does.
TEST_F(InitDatabaseTest, ObjectsAwaitingUpgradeAreKeptPerDrawing) {
    ASSERT_TRUE(ModulesLoaded());
    CSitemodelEventReactor* events = GetSitemodelServices()->GetEventReactor();
    // The surface needs no upgrade; it merely supplies an id that belongs to this drawing.
    const AcDbObjectId id = SurfacesOf(Db()).natural;
    events->AddPendingUpgrade(Db(), id);
    {
        // The constructor and, at the end of the block, the destructor both clear a pending list.
        // Each may touch only the list of this second drawing.
        AcDbDatabase another(true, true);
        EXPECT_TRUE(events->PendingUpgrades(&another).empty());
    }
    // ASSERT and not EXPECT, because the next line reads element 0.
    ASSERT_EQ(events->PendingUpgrades(Db()).size(), 1u);
    EXPECT_EQ(events->PendingUpgrades(Db())[0], id);
    CSitemodelServices::InitializeDatabase(Db());
    EXPECT_TRUE(events->PendingUpgrades(Db()).empty());
}

// The registry value "IsCivil3D" under the product's key: 1 means no
// default surfaces; 0 or no value, the two surfaces.
class SitemodelCivil3D : public suitetest::KitTest {
protected:
    void TearDown() override {
        // The product key set by the test lives in the process-wide application object and would
        // otherwise carry over into later tests.
        corelib::GetCoreApplication()->Reset();
        KitTest::TearDown();
    }
};

TEST_F(SitemodelCivil3D, TheRegistryValueDecidesTheDefaultSurfaces) {
    const struct {
        int value; // -1: none
        bool surfaces;
    } rows[] = {{-1, true}, {0, true}, {1, false}};
    // A key of the test's own, so that the values written do not mix with those of another product
    // key.
    constexpr const wchar_t* kKey = L"Software\\Tarvel\\SitemodelTest";
    corelib::GetCoreApplication()->SetProductKey(kKey);
    // The order matters: the row without a value comes first, as the later rows write to the same
    // key and nothing removes the value between them.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        if (row.value >= 0) {
            ASSERT_TRUE(corelib::RegWriteDword(HKEY_LOCAL_MACHINE, kKey, L"IsCivil3D", row.value));
        }
        // Made after the value is written, because the module initialises the drawing as part of
        // this construction. It is destroyed at the end of each round, so every row starts from a
        // new drawing.
        suitetest::Drawing drawing({L"sitemodel"});
        ASSERT_TRUE(drawing.Ok()) << drawing.Error();
        EXPECT_EQ(sitemodel::IsCivil3DApplication(), row.value == 1);
        const Surfaces ids = SurfacesOf(drawing.Db());
        // Both ids are compared with the same flag: the surfaces come as a pair or not at all.
        EXPECT_EQ(!ids.natural.isNull(), row.surfaces);
        EXPECT_EQ(!ids.design.isNull(), row.surfaces);
    }
}

} // namespace
