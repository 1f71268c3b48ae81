// The type change functions in the host on the fixture of areatest.h, as
// scripted dialogs checked on the saved DXF: the actual quantity and its
// manual flag, re-typed curves, areas and units, and the ways out that
// change nothing.
#include "areatest.h"

#include "refitwork/marks/quantitylabel.h"
#include "refitwork/retype/retype.h"

#include "drafting/oxdata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "testkit/shipped.h"

#include <cstdlib>
#include <numbers>

namespace {

using areatest::At;
using areatest::Saved;
using Quantity = refitwork::CRRChangeQuantityTypeDlg;
using UnitDlg = refitwork::CRRChangeUnitTypeDlg;

constexpr const wchar_t* kPipeId = L"{1A2B3C4D-0005-4a0b-8C0D-0E0F10111205}";

class RetypeTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        DL::ClearLayerMap();
        // A second length type, and a well mark scaled 2.
        std::wstring text = rebuildtest::CatalogueXml();
        text.replace(text.find(L"  </CurveTypes>"), 0,
                     L"    <CurveType><ID>" + std::wstring(kPipeId) +
                         L"</ID><Name>Pipe</Name><LayerName>0</LayerName><Color>5</Color><Linetype>DASHED</Linetype>"
                         L"<LineWeight>50</LineWeight><Units>米</Units></CurveType>\r\n");
        text.replace(text.find(L"<InsertScale>1.0</InsertScale>"), 30, L"<InsertScale>2.0</InsertScale>");
        WriteCatalogue(text);
        ASSERT_TRUE(DL::SetDimPrec(2));
        acdbLoadLinetype(Db(), L"DASHED");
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
    AcDbObjectId TaggedArea(double width, double height, double actual, const wchar_t* id = rebuildtest::kPaveId) {
        const AcDbObjectId area =
            Polyline({At(0, -60), At(width, -60), At(width, -60 + height), At(0, -60 + height)}, true);
        EXPECT_TRUE(suitetest::SetXData(area, acutBuildList(1001, L"RRArea", 1000, L"x", 1000, id, 1070, 0, 1040,
                                                            actual, 0)));
        return area;
    }
    // Runs the function on the object (named in "e") with the dialog's steps.
    void Edit(const wchar_t* function, AcDbObjectId object, const std::wstring& steps) {
        resbuf value{};
        value.restype = RTENAME;
        acdbGetAdsName(value.resval.rlname, object);
        ASSERT_EQ(acedPutSym(L"e", &value), RTNORM);
        Script(steps);
        EXPECT_EQ(Eval(std::wstring(L"(") + function + L" e)"), L"nil");
    }
    static double Quantity(const Saved& s, const wchar_t* app) { return s.Find(app, 1040, 0)->real; }
    static double Flag(const Saved& s, const wchar_t* app) { return s.Find(app, 1070, 0)->real; }
};

TEST_F(RetypeTest, TheActualQuantityAndItsManualFlagOfOneArea) {
    const struct {
        const char* name;
        const wchar_t* typed; // null: the field as shown
        double actual;
        int flag;
    } kCases[] = {{"as shown", nullptr, 120.5, 0}, {"100 typed", L"100", 100.0, 1}, {"120.5 typed", L"120.5", 120.5, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId area = TaggedArea(12.05, 10, 120.5); // measured 120.50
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
    ASSERT_TRUE(refitwork::CRRProjectLabel().LabelObject(area, At(6, -55), At(30, -40)));
    Edit(L"plv_areaedit", area, L"set " + std::to_wstring(Quantity::IDC_ACTUAL) + L" 100\nok");
    // The label block's quantity text.
    int found = 0;
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbBlockTableRecord* record = nullptr;
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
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
    EXPECT_GE(found, 1);
}

TEST_F(RetypeTest, OnlyTheCurvesOfAnotherTypeAreRetypedAndQuantitiesStay) {
    std::vector<AcDbObjectId> curves;
    for (const wchar_t* id : {rebuildtest::kKerbId, kPipeId, rebuildtest::kKerbId}) {
        const AcDbObjectId line = Post(new AcDbLine(At(0, -80 - curves.size()), At(10, -80 - curves.size())));
        EXPECT_TRUE(suitetest::SetXData(line, acutBuildList(1001, L"RRCurve", 1000, L"y", 1000, id, 1070, 1, 1040,
                                                            7.0, 0)));
        curves.push_back(line);
    }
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
        EXPECT_EQ(s->colour, i == 1 ? 256 : 5) << "the one already of the type keeps its colour";
        EXPECT_NEAR(Quantity(*s, L"RRCurve"), 7.0, 1e-12);
        EXPECT_EQ(Flag(*s, L"RRCurve"), 1);
    }
    AcDbEntity* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, curves[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(first->lineWeight(), AcDb::kLnWt050);
    EXPECT_EQ(std::wstring(first->linetype().GetString()), L"DASHED");
    first->close();
}

TEST_F(RetypeTest, KeepingTheTypesOrCancellingChangesNothing) {
    const AcDbObjectId a = TaggedArea(4, 5, 20.0), b = TaggedArea(6, 5, 30.0);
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
    KV::SetCADVar(L"CMDECHO", 1);
    KV::SetCADVar(L"OSMODE", 33);
    EXPECT_EQ(Eval(L"(plv_areaedit)"), L"nil");
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 33);
    EXPECT_EQ(std::wstring(KV::GetCADStrVar(L"CLAYER").GetString()), L"0");
}

TEST_F(RetypeTest, AnAreaWithoutAHatchStaysWithoutOneWhenRetyped) {
    const AcDbObjectId area = TaggedArea(4, 5, 20.0);
    Edit(L"plv_areaedit", area, L"choose " + std::to_wstring(Quantity::IDC_TYPE) + L" 1\nok"); // x, 路面, 人行道
    const std::vector<Saved> saved = SavedEntities();
    const Saved* s = ByHandle(saved, HandleOf(area));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->xdata.at(L"RRArea")[1].text, rebuildtest::kWalkId);
    EXPECT_EQ(s->colour, 3);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const Saved& e) { return e.kind == L"AcDbHatch"; }), 0);
}

TEST_F(RetypeTest, AUnitIsReplacedByItsNewMarkAtTheDrawingsScaleKeepingItsRotation) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    auto* insert = new AcDbBlockReference(At(50, -50), suitetest::EmptyBlock(Db(), L"旧井"));
    insert->setRotation(std::numbers::pi / 6);
    const AcDbObjectId old = Post(insert);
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
    EXPECT_EQ(units[0]->colour, 5) << "the layer standard's colour";
    AcDbObjectId made;
    ASSERT_EQ(Db()->getAcDbObjectId(made, false, AcDbHandle(units[0]->handle.c_str())), Acad::eOk);
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, made, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(reference->scaleFactors().sx, 1.0, 1e-12) << "2.0 at 1:500";
    EXPECT_NEAR(reference->rotation(), std::numbers::pi / 6, 1e-12);
    reference->close();
}

TEST_F(RetypeTest, AUnitWhoseNewMarkIsMissingKeepsItsReferenceAndTag) {
    std::wstring text = suitetest::ReadText(rebuildtest::kUserXml);
    text.replace(text.find(L"<Mark>默认标记</Mark>"), 17, L"<Mark>无此标记</Mark>");
    WriteCatalogue(text);
    const AcDbObjectId old = Post(new AcDbBlockReference(At(50, -50), suitetest::EmptyBlock(Db(), L"旧井")));
    ASSERT_TRUE(suitetest::SetXData(old, acutBuildList(1001, L"RRUnit", 1000, L"旧", 1000, L"{OLD}", 0)));
    Edit(L"plv_unitedit", old, L"choose " + std::to_wstring(UnitDlg::IDC_TYPES) + L" 1\nok");
    const std::vector<Saved> saved = SavedEntities();
    const Saved* kept = ByHandle(saved, HandleOf(old));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->xdata.at(L"RRUnit")[1].text, L"{OLD}");
    EXPECT_EQ(Tagged(saved, L"RRUnit").size(), 1u);
}

} // namespace
