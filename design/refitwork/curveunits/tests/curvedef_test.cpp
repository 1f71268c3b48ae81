// plv_curvedef and plv_unitdef in the host on the fixture of areatest.h,
// checked on the saved DXF: curves drawn point to point or copied from
// selected ones, marks placed from a mark library the test makes.
#include "areatest.h"

#include "refitwork/curveunits/curvedef.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "testkit/shipped.h"

#include <algorithm>
#include <cstdlib>

namespace {

using areatest::Pick;
using areatest::Saved;

// UnitDefTest::SetUp writes this file; the missing-mark test expects the same path in the message
// text.
constexpr const wchar_t* kLibrary = L"T:\\Home\\Settings\\UnitMark.dwg";

// Runs the command through a script that is written in full before the command starts, then judges
// the result mainly by the entities of the saved drawing.
class CurveDefTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        // Cleared before and after each test, so layers looked up under one test's standard do not
        // answer for the next.
        DL::ClearLayerMap();
    }
    void TearDown() override {
        DL::ClearLayerMap();
        AreaTest::TearDown();
    }
    // One plv_curvedef: the dialog (type row, box, OK), the answers, the
    // dialog cancelled.
    void DefineCurves(bool deleteSources, const std::vector<std::wstring>& answers) {
        // The box is set explicitly in both cases because the dialog restores its last stored
        // state, and an earlier run would otherwise decide. The closing cancel is needed since the
        // command opens the dialog again after each definition.
        std::wstring steps = L"choose " + std::to_wstring(refitwork::CRRTypeListDlg::IDC_TYPES) + L" 0\n" +
                             (deleteSources ? L"check " : L"uncheck ") +
                             std::to_wstring(refitwork::CRRDefineCurveDlg::IDC_DELETE_SOURCES) + L"\nok\n";
        // An empty answer becomes an empty line, which is Enter at the prompt.
        for (const std::wstring& answer : answers)
            steps += answer + L"\n";
        Script(steps + L"cancel");
        EXPECT_EQ(Eval(L"(plv_curvedef)"), L"nil");
    }
    // The catalogue with one text replaced.
    void CatalogueWith(const std::wstring& from, const std::wstring& to) {
        // Each call starts from the full fixture text, so replacements do not add up and a loop
        // can replace the same original each time. If the text sought is absent, replace throws
        // and the test fails instead of running on an unchanged catalogue.
        std::wstring text = rebuildtest::CatalogueXml();
        text.replace(text.find(from), from.size(), to);
        WriteCatalogue(text);
    }
};

// The three points make two segments, which must end up as one entity. The count rising by exactly
// one shows that both temporary pieces were erased after the join.
TEST_F(CurveDefTest, ThreePointsDrawOneChainTaggedWithItsLength) {
    const size_t before = SavedEntities(L"before").size();
    DefineCurves(false, {L"H", Pick(0, 30), Pick(30, 30), Pick(30, 70), L""});
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(saved.size(), before + 1) << "the pieces are gone";
    const std::vector<const Saved*> curves = Tagged(saved, L"RRCurve");
    ASSERT_EQ(curves.size(), 1u);
    // Only the word Polyline is asked for, so the test does not depend on which polyline class the
    // join produces.
    EXPECT_NE(curves[0]->kind.find(L"Polyline"), std::wstring::npos) << platform::WideToUtf8(curves[0]->kind);
    const std::vector<areatest::Item>& tag = curves[0]->xdata.at(L"RRCurve");
    ASSERT_EQ(tag.size(), 4u);
    EXPECT_EQ(tag[0].text, L"Kerb");
    EXPECT_EQ(tag[1].text, rebuildtest::kKerbId);
    EXPECT_EQ(tag[2].real, 0);
    // 30 along x plus 40 along y.
    EXPECT_NEAR(tag[3].real, 70.0, 1e-9);
    // The colour comes from the type's Color entry, which TagCurves sets on the curve itself.
    EXPECT_EQ(curves[0]->colour, 1);
}

// A single point makes no segment, so DrawCurveByPoints returns a null id and DefineCurves stops
// before tagging. The unchanged count shows that no temporary piece is left either.
TEST_F(CurveDefTest, OnePointAndEnterDefinesNothing) {
    const size_t before = SavedEntities(L"before").size();
    DefineCurves(false, {L"H", Pick(0, 30), L""});
    EXPECT_EQ(SavedEntities().size(), before);
}

TEST_F(CurveDefTest, ASelectedCircleGivesATaggedCopyOfItsCircumference) {
    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase);
        const AcDbObjectId circle = Post(new AcDbCircle(areatest::At(150, 5), AcGeVector3d::kZAxis, 2.5));
        // Foreign data on the source, which a clone would carry along; the copy must come out
        // without it.
        ASSERT_TRUE(suitetest::SetXData(circle, acutBuildList(1001, L"OTHERAPP", 1000, L"x", 0)));
        // The first empty answer chooses creation from existing curves, the handle selects the
        // circle, and the last one ends the selection.
        DefineCurves(erase, {L"", L"handle " + HandleOf(circle), L""});
        const std::vector<Saved> saved = SavedEntities();
        const Saved* copy = nullptr;
        // The source is left out by its handle, so what is found must be a new entity, and the
        // kind check makes sure the circle was copied as a circle.
        for (const Saved* s : Tagged(saved, L"RRCurve"))
            if (s->handle != HandleOf(circle) && copy == nullptr && s->kind == L"AcDbCircle") copy = s;
        ASSERT_NE(copy, nullptr);
        // The circumference is 2 * pi * 2.5 = 5 pi, read from the first real number of the tag.
        EXPECT_NEAR(copy->Find(L"RRCurve", 1040, 0)->real, 5.0 * std::numbers::pi, 1e-9);
        EXPECT_EQ(copy->xdata.count(L"OTHERAPP"), 0u) << "nothing of the source's data";
        // The source must survive exactly when the box was clear.
        EXPECT_EQ(ByHandle(saved, HandleOf(circle)) != nullptr, !erase);
        // The next round tags a fresh copy; this one is left out of it.
        AcDbObjectId id;
        ASSERT_EQ(Db()->getAcDbObjectId(id, false, AcDbHandle(copy->handle.c_str())), Acad::eOk);
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
}

TEST_F(CurveDefTest, TheTypesLineWeightGoesToTheCurve) {
    // One plain width and two negative special values, which shows that the sign survives the way
    // from catalogue text to enum.
    const struct {
        const wchar_t* weight;
        AcDb::LineWeight expected;
    } kCases[] = {{L"25", AcDb::kLnWt025}, {L"-1", AcDb::kLnWtByLayer}, {L"-3", AcDb::kLnWtByLwDefault}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.weight));
        CatalogueWith(L"<LineWeight>25</LineWeight>", std::wstring(L"<LineWeight>") + c.weight + L"</LineWeight>");
        const AcDbObjectId line = Post(new AcDbLine(areatest::At(0, -30), areatest::At(12, -30)));
        // The source line is erased here, so it cannot be mistaken for the copy that acdbEntLast
        // is expected to find below.
        DefineCurves(true, {L"", L"handle " + HandleOf(line), L""});
        AcDbEntity* last = nullptr;
        ads_name name = {0, 0};
        AcDbObjectId id;
        ASSERT_EQ(acdbEntLast(name), RTNORM);
        ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
        ASSERT_EQ(acdbOpenObject(last, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(last->lineWeight(), c.expected);
        last->close();
    }
}

// Adds what placing marks needs: a layer standard that supplies the colour and a library that
// holds the blocks.
class UnitDefTest : public CurveDefTest {
protected:
    void SetUp() override {
        CurveDefTest::SetUp();
        // The layer standard knows RR-WELL in colour 5.
        ASSERT_TRUE(suitetest::CopyShippedDatabase(
            L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb",
            {L"INSERT INTO [PELVALayer] VALUES ('RR-WELL', '检查井', 5, 'CONTINUOUS', 25, 5)"}));
        // The mark library: "默认标记" a circle, "井盖" a line.
        AcDbDatabase library(true, false);
        // The two blocks hold different kinds of entity, so a test can tell from the contents
        // which definition the drawing has.
        AddBlock(&library, L"默认标记", new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1));
        AddBlock(&library, L"井盖", new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
        ASSERT_EQ(library.saveAs(kLibrary), Acad::eOk);
    }
    // Works on the library as well as on the open drawing. The record is named before the table
    // takes it and filled only once it belongs to the database; both records and the content are
    // then closed, as the database owns them. A null id means the block table could not be opened.
    static AcDbObjectId AddBlock(AcDbDatabase* db, const wchar_t* name, AcDbEntity* content) {
        AcDbBlockTable* table = nullptr;
        AcDbObjectId id;
        if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        table->add(id, record);
        AcDbObjectId entity;
        record->appendAcDbEntity(entity, content);
        content->close();
        record->close();
        table->close();
        return id;
    }
    // The references the drawing holds of its block of that name.
    std::size_t ReferencesOf(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        AcDbBlockTableRecord* block = nullptr;
        AcDbObjectIdArray references;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
        // A name the table lacks leaves the array empty, so a missing block counts as 0
        // references, just like an unused one.
        if (table->getAt(name, block, AcDb::kForRead) == Acad::eOk) {
            block->getBlockReferenceIds(references);
            block->close();
        }
        table->close();
        return static_cast<std::size_t>(references.length());
    }
    // The dialog for units has no check box, so only the row is chosen before OK. The answers must
    // end the placing loop themselves, with Exit or Esc, or the final cancel would not reach the
    // dialog.
    void DefineUnits(const std::vector<std::wstring>& answers) {
        std::wstring steps = L"choose " + std::to_wstring(refitwork::CRRTypeListDlg::IDC_TYPES) + L" 0\nok\n";
        for (const std::wstring& answer : answers)
            steps += answer + L"\n";
        Script(steps + L"cancel");
        EXPECT_EQ(Eval(L"(plv_unitdef)"), L"nil");
    }
    // The kinds of the entities of the drawing's block of that name.
    std::vector<std::wstring> BlockContent(const wchar_t* name) {
        std::vector<std::wstring> kinds;
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(name))) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            kinds.emplace_back(entity->isA()->name());
            entity->close();
        }
        return kinds;
    }
};

TEST_F(UnitDefTest, MarksAreScaledForTheDrawingColouredByTheLayerStandardAndTagged) {
    // With the InsertScale of 2.0 set below, no stored scale gives 2.0 * 1 = 2.0, and 1:500 gives
    // 2.0 * 500 / 1000 = 1.0.
    const struct {
        int drawingScale; // 0: none stored
        double scale;
    } kCases[] = {{0, 2.0}, {500, 1.0}}; // the drawing has no scale until the second round
    CatalogueWith(L"<InsertScale>1.0</InsertScale>", L"<InsertScale>2.0</InsertScale>");
    AddLayer(L"RR-WELL");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.drawingScale);
        if (c.drawingScale != 0) {
            // Must come before the command, since the dialog reads the drawing scale when it
            // opens.
            ASSERT_TRUE(DL::SetDrawingScale(c.drawingScale));
        }
        DefineUnits({Pick(200, 0), Pick(210, 0), L"Exit"});
        std::vector<const Saved*> units;
        // The pointers in units refer into this vector, so it has to live to the end of the round.
        const std::vector<Saved> saved = SavedEntities();
        for (const Saved* s : Tagged(saved, L"RRUnit")) units.push_back(s);
        ASSERT_EQ(units.size(), 2u);
        for (const Saved* unit : units) {
            EXPECT_EQ(unit->kind, L"AcDbBlockReference");
            EXPECT_EQ(unit->layer, L"RR-WELL");
            EXPECT_EQ(unit->colour, 5) << "the standard's colour, not the type's ByBlock";
            const std::vector<areatest::Item>& tag = unit->xdata.at(L"RRUnit");
            ASSERT_EQ(tag.size(), 2u);
            EXPECT_EQ(tag[0].text, L"检查井");
            EXPECT_EQ(tag[1].text, rebuildtest::kWellId);
        }
        // Counts the references visited; without it the scale checks would pass even if the
        // drawing held none.
        int checked = 0;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& insert) {
            EXPECT_NEAR(insert.scaleFactors().sx, c.scale, 1e-12);
            EXPECT_NEAR(insert.scaleFactors().sz, c.scale, 1e-12);
            ++checked;
        });
        EXPECT_EQ(checked, 2);
        // The next round starts without marks.
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
}

// What the drag showed while a mark was placed goes with it: the saved
// drawing and the mark block know only the placed marks.
TEST_F(UnitDefTest, OnlyThePlacedMarksStayInTheDrawing) {
    AddLayer(L"RR-WELL");
    // Esc at the first prompt comes after the block definition was copied, so that case may leave
    // a definition but no reference to it.
    const struct {
        const char* what;
        std::vector<std::wstring> answers;
        std::size_t placed;
    } kCases[] = {
        {"the drag cancelled at once", {L"<esc>"}, 0},
        {"three picks, then exit", {Pick(200, 0), Pick(210, 0), Pick(220, 0), L"Exit"}, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Removes the marks of the case before, so each expected count stands for its own answers
        // alone.
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        DefineUnits(c.answers);
        const std::vector<Saved> saved = SavedEntities();
        // References on the mark layer, references in total and tagged entities must all agree. A
        // leftover from dragging would raise the total without having the layer or the tag.
        const auto onLayer = std::count_if(saved.begin(), saved.end(), [](const Saved& s) {
            return s.kind == L"AcDbBlockReference" && s.layer == L"RR-WELL";
        });
        const auto references = std::count_if(saved.begin(), saved.end(),
                                              [](const Saved& s) { return s.kind == L"AcDbBlockReference"; });
        EXPECT_EQ(static_cast<std::size_t>(onLayer), c.placed);
        EXPECT_EQ(static_cast<std::size_t>(references), c.placed);
        EXPECT_EQ(Tagged(saved, L"RRUnit").size(), c.placed);
        // Asks the block itself as well, which would also know of references that the saved
        // entities do not show.
        EXPECT_EQ(ReferencesOf(L"默认标记"), c.placed);
    }
}

TEST_F(UnitDefTest, ABlockOfTheMarksNameInTheDrawingIsUsedUnchanged) {
    // The drawing gets a line under the name for which the library holds a circle. If the copy
    // replaced the definition, the contents checked at the end would be a circle.
    AddBlock(Db(), L"默认标记", new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 2, 0)));
    DefineUnits({Pick(200, 0), L"Exit"});
    EXPECT_EQ(Tagged(SavedEntities(), L"RRUnit").size(), 1u);
    EXPECT_EQ(BlockContent(L"默认标记"), (std::vector<std::wstring>{L"AcDbLine"}));
}

TEST_F(UnitDefTest, AMarkTheLibraryLacksIsShownAndTheDialogStaysOpen) {
    CatalogueWith(L"<Mark>默认标记</Mark>", L"<Mark>无此标记</Mark>");
    m_checkMessageBoxes = false;
    // The first ok presses the dialog's button, the second answers the message box, and cancel
    // then closes the dialog that stayed open.
    Script(L"choose " + std::to_wstring(refitwork::CRRTypeListDlg::IDC_TYPES) + L" 0\nok\nok\ncancel");
    EXPECT_EQ(Eval(L"(plv_unitdef)"), L"nil");
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 图块 \"无此标记\" 在文件\nT:\\Home\\Settings\\UnitMark.dwg中不存在!"));
    EXPECT_TRUE(Tagged(SavedEntities(), L"RRUnit").empty());
}

TEST_F(UnitDefTest, WithoutTheMarkLibraryTheDialogShowsTheBrokenInstallMessage) {
    // SetUp has just written the library, so it is removed here to make LocateFiles fail while the
    // dialog opens.
    std::filesystem::remove(Native(kLibrary));
    m_checkMessageBoxes = false;
    // The ok answers the message shown during opening; the dialog itself still appears, with an
    // empty list, and is cancelled.
    Script(L"ok\ncancel");
    // Built directly and not through the command, so that the list of types can be examined after
    // the dialog has closed.
    refitwork::CRRDefineUnitDlg dialog(nullptr, refitwork::ModuleResources());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.Types().empty());
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 系统文件被破坏,请重新安装软件!"));
}

} // namespace
