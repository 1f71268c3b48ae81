// The type change functions in the host on the fixture of areatest.h, as
// scripted dialogs checked on the saved DXF: the actual quantity and its
// manual flag, re-typed curves, areas and units, and the ways out that
// change nothing.
#include "areatest.h"

#include "refitwork/curveunits/typelistdlg.h"
#include "refitwork/marks/quantitylabel.h"
#include "refitwork/retype/retype.h"

#include "drafting/oxdata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "db/dbsymtb.h"
#include "testkit/dialoghooks.h"
#include "testkit/drawing.h"
#include "testkit/shipped.h"
#include "ui/driver.h"

#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace {

using areatest::At;
using areatest::Saved;
using Quantity = refitwork::CRRChangeQuantityTypeDlg;
using UnitDlg = refitwork::CRRChangeUnitTypeDlg;

// The id travels as plain text: SetUp writes it into the catalogue and the curve test compares it
// with the tag's second string, so both sides have to use this one constant.
constexpr const wchar_t* kPipeId = L"{1A2B3C4D-0005-4a0b-8C0D-0E0F10111205}";

// Fixture for the re-type tests. SetUp leaves a catalogue, a layer database and a mark library
// that agree with each other; a test then makes tagged objects, runs a function through Edit or
// Eval with its answers queued beforehand, and reads the outcome back from the saved drawing.
// Changing the catalogue text here shifts the list rows, colours and scales that the tests expect.
class RetypeTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        // The layer map outlives a single test, so it is cleared here before the test's own layer
        // database is put in place and again in TearDown.
        DL::ClearLayerMap();
        // A second length type, and a well mark scaled 2.
        std::wstring text = rebuildtest::CatalogueXml();
        // A count of 0 makes replace an insertion in front of the closing tag, so Pipe comes last
        // among the curve types. If the tag were not found, npos as position would make replace
        // throw instead of leaving the catalogue unchanged.
        text.replace(text.find(L"  </CurveTypes>"), 0,
                     L"    <CurveType><ID>" + std::wstring(kPipeId) +
                         L"</ID><Name>Pipe</Name><LayerName>0</LayerName><Color>5</Color><Linetype>DASHED</Linetype>"
                         L"<LineWeight>50</LineWeight><Units>米</Units></CurveType>\r\n");
        // 30 is the exact length of the text replaced (13 for the opening tag, 3 for the number,
        // 14 for the closing tag). Only the first match changes, and it has to be the well type's,
        // whose scale the unit test checks.
        text.replace(text.find(L"<InsertScale>1.0</InsertScale>"), 30, L"<InsertScale>2.0</InsertScale>");
        WriteCatalogue(text);
        // Two decimals are what the tests count on: the label test looks for 100.00, and a
        // measured 120.5 is shown as 120.50.
        ASSERT_TRUE(DL::SetDimPrec(2));
        // The Pipe type names DASHED, and an entity can only take a linetype that its drawing
        // already holds.
        acdbLoadLinetype(Db(), L"DASHED");
        // The added row makes RR-WELL a layer of the standard, and AddLayer below creates it in
        // the drawing; the well mark is expected to end up on that layer.
        ASSERT_TRUE(suitetest::CopyShippedDatabase(
            L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb",
            {L"INSERT INTO [PELVALayer] VALUES ('RR-WELL', '井', 5, 'CONTINUOUS', 25, 5)"}));
        CopyShippedMarkLibrary();
        AddLayer(L"RR-WELL");
    }
    void TearDown() override {
        DL::ClearLayerMap();
        AreaTest::TearDown();
    }
    // Draws a closed rectangle with its lower edge at y = -60 and tags it by hand, without the
    // area command, so no hatch or label comes with it. In the tag, string 0 is the type name,
    // string 1 the type id, 1070 the manual flag and 1040 the actual quantity. The quantity is
    // stored as passed, so a caller who wants it to match the geometry gives the product, as in
    // 12.05 × 10 = 120.5.
    AcDbObjectId TaggedArea(double width, double height, double actual, const wchar_t* id = rebuildtest::kPaveId) {
        const AcDbObjectId area =
            Polyline({At(0, -60), At(width, -60), At(width, -60 + height), At(0, -60 + height)}, true);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(suitetest::SetXData(area, acutBuildList(1001, L"RRArea", 1000, L"x", 1000, id, 1070, 0, 1040,
                                                            actual, 0)));
        return area;
    }
    // Runs the function on the object (named in "e") with the dialog's steps.
    void Edit(const wchar_t* function, AcDbObjectId object, const std::wstring& steps) {
        // The object is handed over as an entity name bound to the LISP symbol e, which the
        // evaluated expression passes to the function. The steps are queued before Eval, since the
        // dialog runs and closes inside that call. A failed ASSERT here leaves Edit only; the
        // calling test goes on.
        resbuf value{};
        value.restype = RTENAME;
        acdbGetAdsName(value.resval.rlname, object);
        ASSERT_EQ(acedPutSym(L"e", &value), RTNORM);
        Script(steps);
        EXPECT_EQ(Eval(std::wstring(L"(") + function + L" e)"), L"nil");
    }
    // Reads the first 1040 value of the application's tag; the index counts from 0 within one
    // group code. The result of Find is dereferenced directly, so the tag must hold such a value.
    // Although this function has the name of the dialog alias, Quantity::IDC_ACTUAL in the tests
    // still means the dialog, because lookup before :: ignores functions.
    static double Quantity(const Saved& s, const wchar_t* app) { return s.Find(app, 1040, 0)->real; }
    static double Flag(const Saved& s, const wchar_t* app) { return s.Find(app, 1070, 0)->real; }
};

// The flag records whether the quantity departs from the measured one, not whether somebody typed
// in the field: 100 against 120.50 gives flag 1, while typing 120.5 gives 0, the same as leaving
// the field alone.
TEST_F(RetypeTest, TheActualQuantityAndItsManualFlagOfOneArea) {
    const struct {
        const char* name;
        const wchar_t* typed; // null: the field as shown
        double actual;
        int flag;
    } kCases[] = {{"as shown", nullptr, 120.5, 0}, {"100 typed", L"100", 100.0, 1}, {"120.5 typed", L"120.5", 120.5, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case adds another area at the same place and the earlier ones stay, so the result
        // is looked up by handle and not by position or count.
        const AcDbObjectId area = TaggedArea(12.05, 10, 120.5); // measured 120.50
        // Without a typed value there is no set step, and the dialog is confirmed with the text it
        // opened with.
        std::wstring steps = c.typed != nullptr ? L"set " + std::to_wstring(Quantity::IDC_ACTUAL) + L" " + c.typed + L"\n" : L"";
        Edit(L"plv_areaedit", area, steps + L"ok");
        const std::vector<Saved> saved = SavedEntities();
        const Saved* s = ByHandle(saved, HandleOf(area));
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(Quantity(*s, L"RRArea"), c.actual, 1e-12);
        EXPECT_EQ(Flag(*s, L"RRArea"), c.flag);
        EXPECT_EQ(s->xdata.at(L"RRArea")[0].text, L"x") << "the type unchanged";
    }
}

TEST_F(RetypeTest, TheLabelShowsTheNewActualQuantity) {
    const AcDbObjectId area = TaggedArea(12.05, 10, 120.5);
    // The label has to exist before the edit, because the test is about an existing label
    // following the new quantity.
    ASSERT_TRUE(refitwork::CRRProjectLabel().LabelObject(area, At(6, -55), At(30, -40)));
    Edit(L"plv_areaedit", area, L"set " + std::to_wstring(Quantity::IDC_ACTUAL) + L" 100\nok");
    // The label block's quantity text.
    int found = 0;
    // The test does not know the name of the label's block, so it walks through all block records
    // and looks for the text in their MText entities. Each record and entity opened is closed
    // again, and the iterators belong to the caller, who deletes them.
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbBlockTableRecord* record = nullptr;
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
        // An erased record can still be met in the table, and text left in one must not count as a
        // label that is shown.
        if (!record->isErased()) {
            AcDbBlockTableRecordIterator* inner = nullptr;
            record->newIterator(inner);
            for (; !inner->done(); inner->step()) {
                AcDbEntity* entity = nullptr;
                if (inner->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
                if (auto* mtext = AcDbMText::cast(entity))
                    found += std::wstring(mtext->contentsConst()) == L"面积=100.00" ? 1 : 0;
                entity->close();
            }
            delete inner;
        }
        record->close();
    }
    delete it;
    table->close();
    // One match is enough: the test asks for the new text to be present, not for a certain number
    // of blocks holding it.
    EXPECT_GE(found, 1);
}

TEST_F(RetypeTest, OnlyTheCurvesOfAnotherTypeAreRetypedAndQuantitiesStay) {
    std::vector<AcDbObjectId> curves;
    for (const wchar_t* id : {rebuildtest::kKerbId, kPipeId, rebuildtest::kKerbId}) {
        const AcDbObjectId line = Post(new AcDbLine(At(0, -80 - curves.size()), At(10, -80 - curves.size())));
        // The quantity 7.0 is marked manual by the flag 1 and differs from the 10 between the
        // line's ends, so a re-type that measured the curve again would show up in the checks
        // below.
        EXPECT_TRUE(suitetest::SetXData(line, acutBuildList(1001, L"RRCurve", 1000, L"y", 1000, id, 1070, 1, 1040,
                                                            7.0, 0)));
        curves.push_back(line);
    }
    // The answers are queued in the order the function asks for them: one handle for each curve,
    // an empty line that ends the selection, then the dialog's steps.
    for (AcDbObjectId id : curves)
        Script(L"handle " + HandleOf(id));
    Script(L"");
    Script(L"choose " + std::to_wstring(Quantity::IDC_TYPE) + L" 2\nok"); // 保持现有类型, Kerb, Pipe
    EXPECT_EQ(Eval(L"(plv_curveedit)"), L"nil");
    const std::vector<Saved> saved = SavedEntities();
    for (size_t i = 0; i < curves.size(); ++i) {
        const Saved* s = ByHandle(saved, HandleOf(curves[i]));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->xdata.at(L"RRCurve")[1].text, kPipeId);
        // 256 is ByLayer, the colour a new entity starts with. Curve 1 was already Pipe and still
        // has it, though Pipe's catalogue colour is 5; curves 0 and 2 came from Kerb and take the
        // 5.
        EXPECT_EQ(s->colour, i == 1 ? 256 : 5) << "the one already of the type keeps its colour";
        EXPECT_NEAR(Quantity(*s, L"RRCurve"), 7.0, 1e-12);
        EXPECT_EQ(Flag(*s, L"RRCurve"), 1);
    }
    // Lineweight and linetype are read from the entity itself. The catalogue's 50 stands for
    // hundredths of a millimetre and becomes kLnWt050.
    AcDbEntity* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, curves[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(first->lineWeight(), AcDb::kLnWt050);
    EXPECT_EQ(std::wstring(first->linetype().GetString()), L"DASHED");
    first->close();
}

TEST_F(RetypeTest, KeepingTheTypesOrCancellingChangesNothing) {
    // Two areas are selected, so the dialog opens for several objects and its first entry keeps
    // the types they have.
    const AcDbObjectId a = TaggedArea(4, 5, 20.0), b = TaggedArea(6, 5, 30.0);
    // The whole drawing is compared byte for byte, so a change to any saved property of any object
    // fails the test. The first export has to come after both areas exist and before the function
    // runs.
    const std::string before = [&] {
        EXPECT_EQ(Db()->dxfOut(L"T:\\Prj\\before.dxf"), Acad::eOk);
        return suitetest::ReadBytes(L"T:\\Prj\\before.dxf");
    }();
    for (AcDbObjectId id : {a, b})
        Script(L"handle " + HandleOf(id));
    Script(L"");
    Script(L"ok"); // 保持现有类型
    EXPECT_EQ(Eval(L"(plv_areaedit)"), L"nil");
    ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\after.dxf"), Acad::eOk);
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\after.dxf"), before);
    // A cancelled selection gives the variables back.
    m_expectDry = true;
    // Both variables get known values just before the call, so one that the function changed and
    // did not put back would be seen afterwards.
    KV::SetCADVar(L"CMDECHO", 1);
    KV::SetCADVar(L"OSMODE", 33);
    EXPECT_EQ(Eval(L"(plv_areaedit)"), L"nil");
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 33);
    EXPECT_EQ(std::wstring(KV::GetCADStrVar(L"CLAYER").GetString()), L"0");
}

// plv_areaedit on a plan shown whole (a view 3533.67 high, whose pick box
// reaches 13.8 m), picked as a designer picks: 0.4 mm off the edge of an
// area made from a polyline that stays (the source, the area and its hatch
// on one edge) takes the area and opens its dialog with it; a pick beside
// a circle of another application, with no area within reach, takes
// nothing the function takes, and the function says so.
TEST_F(RetypeTest, AnAreaPickedOnItsEdgeIsEditedAndAPickWithoutOneIsTold) {
    DefineAreas(0, true, false, {L"P", L"handle " + HandleOf(m_closedA), L""});
    const std::vector<Saved> defined = SavedEntities(L"defined");
    // Tagged returns pointers into the vector it is given, so defined must stay alive and
    // unchanged while areas is in use.
    const std::vector<const Saved*> areas = Tagged(defined);
    ASSERT_EQ(areas.size(), 1u);
    ASSERT_NE(areas[0]->handle, HandleOf(m_closedA)) << "the area is a polyline of its own";
    ASSERT_EQ(std::count_if(defined.begin(), defined.end(), [](const Saved& e) { return e.kind == L"AcDbHatch"; }),
              1);
    AcDbViewTableRecord whole;
    whole.setCenterPoint(AcGePoint2d(At(60, 10).x, At(60, 10).y));
    whole.setHeight(3533.67);
    whole.setViewDirection(AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentView(&whole, nullptr), Acad::eOk);
    // The script still answers the dialog; the driver's onOpen only lets the test look at the
    // dialog's objects once it is open.
    suitetest::OnOpenDriver<refitwork::CRRChangeQuantityTypeDlg> driver;
    ui::SetDriver(&driver);
    const struct Row {
        const char* name;
        std::wstring script;
        std::wstring edited; // the object in the dialog; empty: no dialog
        const wchar_t* said;
    } rows[] = {
        {"0.4 mm off the area's edge", areatest::Pick(45, -0.0004) + L"\n\ncancel", areas[0]->handle, nullptr},
        {"beside a circle of another application", areatest::Pick(110, 1.9996) + L"\n\n", L"",
         L"\n没有选中面积类实体。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The printed text is cleared for each row, so a message from the row before cannot
        // satisfy the search below.
        acedClearCommandLineText();
        std::wstring edited;
        // The callback refers to this pass's edited string and is therefore set anew in each pass.
        // If no dialog opens, edited stays empty; any object count other than 1 gives "several",
        // which matches no row.
        driver.onOpen = [&](refitwork::CRRChangeQuantityTypeDlg& open) {
            edited = open.m_objects.size() == 1 ? HandleOf(open.m_objects[0]) : L"several";
        };
        Script(row.script);
        EXPECT_EQ(Eval(L"(plv_areaedit)"), L"nil");
        EXPECT_EQ(edited, row.edited);
        const std::wstring printed = suitetest::CommandLineText();
        if (row.said != nullptr) {
            EXPECT_NE(printed.find(L"\n0 found"), std::wstring::npos) << platform::WideToUtf8(printed);
            EXPECT_NE(printed.find(row.said), std::wstring::npos) << platform::WideToUtf8(printed);
        }
    }
    // The driver lives on this function's stack, so its pointer is withdrawn before it goes out of
    // scope. The loop uses EXPECT only, so a failed check cannot return early with the pointer
    // still set.
    ui::SetDriver(nullptr);
}

TEST_F(RetypeTest, AnAreaWithoutAHatchStaysWithoutOneWhenRetyped) {
    // The polyline is an area by its tag alone and the drawing holds no hatch, so the count of 0
    // at the end shows that re-typing adds none. The colour 3 shows that the new type's properties
    // did reach the polyline.
    const AcDbObjectId area = TaggedArea(4, 5, 20.0);
    Edit(L"plv_areaedit", area, L"choose " + std::to_wstring(Quantity::IDC_TYPE) + L" 1\nok"); // x, 路面, 人行道
    const std::vector<Saved> saved = SavedEntities();
    const Saved* s = ByHandle(saved, HandleOf(area));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->xdata.at(L"RRArea")[1].text, rebuildtest::kWalkId);
    EXPECT_EQ(s->colour, 3);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const Saved& e) { return e.kind == L"AcDbHatch"; }), 0);
}

TEST_F(RetypeTest, AUnitIsReplacedByItsNewMarkAtTheDrawingsScaleUnturned) {
    // The size of a mark follows the drawing scale, so this is set before the edit: 2.0 × 500 /
    // 1000 = 1.0.
    ASSERT_TRUE(DL::SetDrawingScale(500));
    auto* insert = new AcDbBlockReference(At(50, -50), suitetest::EmptyBlock(Db(), L"旧井"));
    // The old reference is turned by 30 degrees so that a rotation copied to its replacement would
    // be noticed.
    insert->setRotation(std::numbers::pi / 6);
    const AcDbObjectId old = Post(insert);
    // Of the two 1005 handles the first is empty and the second is ABC; the check below reads
    // index 1, so the handle must keep its place as well as its value.
    ASSERT_TRUE(suitetest::SetXData(old, acutBuildList(1001, L"RRUnit", 1000, L"旧", 1000, L"{OLD}", 1005, L"", 1005,
                                                       L"ABC", 0)));
    // A plain reference lists 保持现有类型 first; the well type is next.
    Edit(L"plv_unitedit", old, L"choose " + std::to_wstring(UnitDlg::IDC_TYPES) + L" 1\nok");
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(ByHandle(saved, HandleOf(old)), nullptr) << "the old reference is gone";
    const std::vector<const Saved*> units = Tagged(saved, L"RRUnit");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->xdata.at(L"RRUnit")[1].text, rebuildtest::kWellId);
    EXPECT_EQ(units[0]->Find(L"RRUnit", 1005, 1)->text, L"ABC") << "the label handle moved";
    EXPECT_EQ(units[0]->colour, 0) << "the type's ByBlock";
    EXPECT_EQ(units[0]->layer, L"RR-WELL");
    // Scale and rotation are read from the reference itself, so the saved handle is turned back
    // into an object id. The false argument means that an unknown handle is an error and creates
    // nothing.
    AcDbObjectId made;
    ASSERT_EQ(Db()->getAcDbObjectId(made, false, AcDbHandle(units[0]->handle.c_str())), Acad::eOk);
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, made, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(reference->scaleFactors().sx, 1.0, 1e-12) << "2.0 at 1:500, as a mark placed there";
    EXPECT_NEAR(reference->rotation(), 0, 1e-12) << "as a mark placed";
    reference->close();
}

TEST_F(RetypeTest, AUnitWhoseNewMarkIsMissingKeepsItsReferenceAndTag) {
    std::wstring text = suitetest::ReadText(rebuildtest::kUserXml);
    // 17 is the length of the element replaced (6 + 4 + 7 characters). The catalogue stays valid
    // and the type can still be chosen; just the block it names cannot be found.
    text.replace(text.find(L"<Mark>默认标记</Mark>"), 17, L"<Mark>无此标记</Mark>");
    WriteCatalogue(text);
    const AcDbObjectId old = Post(new AcDbBlockReference(At(50, -50), suitetest::EmptyBlock(Db(), L"旧井")));
    ASSERT_TRUE(suitetest::SetXData(old, acutBuildList(1001, L"RRUnit", 1000, L"旧", 1000, L"{OLD}", 0)));
    Edit(L"plv_unitedit", old, L"choose " + std::to_wstring(UnitDlg::IDC_TYPES) + L" 1\nok");
    const std::vector<Saved> saved = SavedEntities();
    const Saved* kept = ByHandle(saved, HandleOf(old));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->xdata.at(L"RRUnit")[1].text, L"{OLD}");
    // A count of 1 also rules out a half-made new unit left beside the old one.
    EXPECT_EQ(Tagged(saved, L"RRUnit").size(), 1u);
}

// The catalogue and the layer standard as shipped, with two unit types
// added to the copy of the catalogue: 雨水口改造 in colour 3 on the shipped
// well layer (colour 6 in the standard) and 路灯基础改造 in colour 4 on a
// layer the standard does not know.
class ShippedRetypeTest : public RetypeTest {
protected:
    // The base SetUp runs first because it prepares the drawing and the folders; its catalogue and
    // layer database are then overwritten here.
    void SetUp() override {
        RetypeTest::SetUp();
        std::filesystem::copy_file(
            suitetest::SourceRoot() / "design/refitwork/data/VedUdedIzaduzo/sys/RoadRebuild.xml",
            Native(rebuildtest::kUserXml), std::filesystem::copy_options::overwrite_existing);
        std::wstring text = suitetest::ReadText(rebuildtest::kUserXml);
        // Inserting before the closing tag puts the two types after the shipped ones, which gives
        // them rows 1 and 2 in the re-type list.
        const std::size_t end = text.find(L"</UnitTypes>");
        ASSERT_NE(end, std::wstring::npos);
        text.insert(end, L"<UnitType><ID>{GULLY-REFIT}</ID><Name>雨水口改造</Name>"
                         L"<LayerName>旧路_检查井加固</LayerName><Color>3</Color><Mark>默认标记</Mark>"
                         L"<InsertScale>2.0</InsertScale><Units>个</Units></UnitType>\r\n"
                         L"<UnitType><ID>{LAMP-BASE}</ID><Name>路灯基础改造</Name>"
                         L"<LayerName>旧路_路灯基础</LayerName><Color>4</Color><Mark>默认标记</Mark>"
                         L"<InsertScale>1.0</InsertScale><Units>个</Units></UnitType>\r\n");
        WriteCatalogue(text);
        ASSERT_TRUE(
            suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb"));
        // Cleared again after the database is replaced, so no layer entry taken from the base
        // fixture's copy stays in use.
        DL::ClearLayerMap();
        ASSERT_TRUE(DL::SetDrawingScale(500));
    }
};

// A well placed with plv_unitdef and re-typed with plv_unitedit shows the new
// type's colour on the type's layer, as the quantity table drawn after it
// shows the type's legend; a layer the standard lacks leaves the unit on its
// own layer. The size is that of a mark of the type placed at 1:500.
TEST_F(ShippedRetypeTest, AReTypedUnitTakesTheTypesColourAsItsLegendDoes) {
    const struct {
        const wchar_t* type;
        int row; // in the type change's list: the unit's own type first
        int colour;
        const wchar_t* layer;
        double scale; // InsertScale × 500 / 1000
    } kCases[] = {
        {L"雨水口改造", 1, 3, L"旧路_检查井加固", 1.0},
        {L"路灯基础改造", 2, 4, L"旧路_检查井加固", 0.5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.type));
        // Each case starts without block references. Otherwise the unit and the legend sample of
        // the case before would be counted too, and the checks for exactly one unit and one sample
        // would fail.
        for (AcDbObjectId id :
             suitetest::Entities(Db(), suitetest::EntityFilter().Kind(AcDbBlockReference::desc()))) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        // 检查井加固, the shipped type, placed once.
        Script(L"choose " + std::to_wstring(refitwork::CRRTypeListDlg::IDC_TYPES) + L" 0\nok\n" +
               areatest::Pick(50, -50) + L"\nExit\ncancel");
        EXPECT_EQ(Eval(L"(plv_unitdef)"), L"nil");
        std::vector<Saved> saved = SavedEntities(L"placed");
        std::vector<const Saved*> units = Tagged(saved, L"RRUnit");
        ASSERT_EQ(units.size(), 1u);
        ASSERT_EQ(units[0]->xdata.at(L"RRUnit")[0].text, L"检查井加固");
        AcDbObjectId placed;
        ASSERT_EQ(Db()->getAcDbObjectId(placed, false, AcDbHandle(units[0]->handle.c_str())), Acad::eOk);

        Edit(L"plv_unitedit", placed,
             L"choose " + std::to_wstring(UnitDlg::IDC_TYPES) + L" " + std::to_wstring(c.row) + L"\nok");
        // Assigning saved again invalidates the pointers in units, so units is filled anew at
        // once; the placed unit was kept as an object id for the same reason.
        saved = SavedEntities(L"retyped");
        units = Tagged(saved, L"RRUnit");
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0]->xdata.at(L"RRUnit")[0].text, c.type);
        EXPECT_EQ(units[0]->colour, c.colour) << "the type's Color";
        EXPECT_EQ(units[0]->layer, c.layer);
        AcDbObjectId made;
        ASSERT_EQ(Db()->getAcDbObjectId(made, false, AcDbHandle(units[0]->handle.c_str())), Acad::eOk);
        {
            AcDbBlockReference* reference = nullptr;
            ASSERT_EQ(acdbOpenObject(reference, made, AcDb::kForRead), Acad::eOk);
            EXPECT_NEAR(reference->scaleFactors().sx, c.scale, 1e-12);
            EXPECT_NEAR(reference->rotation(), 0, 1e-12);
            reference->close();
        }

        // The quantity table of the unit, far from it: its legend sample is
        // the one block reference without the tag.
        Script(L"handle " + units[0]->handle);
        Script(L""); // the end of the selection
        Script(L"ok\n" + areatest::Pick(1000, 0));
        EXPECT_EQ(Eval(L"(plv_total)"), L"nil");
        saved = SavedEntities(L"table");
        std::vector<const Saved*> samples;
        for (const Saved& s : saved)
            if (s.kind == L"AcDbBlockReference" && s.xdata.count(L"RRUnit") == 0) samples.push_back(&s);
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0]->colour, c.colour) << "the legend's colour";
    }
}

} // namespace
