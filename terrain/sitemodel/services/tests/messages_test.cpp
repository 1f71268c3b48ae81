// The relation messages of a drawing: new surfaces, alignments and sites in
// model space advance their class's object number, elsewhere they do not;
// a new section view puts its sections above itself in the draw order of
// its own block, also while a layout is current.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/site.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/varsland.h"
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbsort.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace messages_test {

// Tests the relation messages by what they leave in a drawing: the object number per class, the
// draw order of model space, and the count of messages held for a drawing. The fixture's helpers
// read the number and the order, make an extra block and append entities to a chosen block. The
// closing of objects matters throughout, since the view's sections are reordered when the view is
// closed and not when it is appended.
class MessagesTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    int Number(AcRxClass* cls) {
        CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForRead, Db());
        EXPECT_NE(vars, nullptr);
        // The EXPECT above records the failure but does not return, so the null case needs its own
        // exit.
        if (vars == nullptr) return -1;
        const int n = vars->GetObjectNumber(cls);
        vars->close();
        return n;
    }
    // A new block of the drawing.
    AcDbObjectId Block(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        // After the add the table's database owns the record, which then needs a close and no
        // delete.
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        block->close();
        table->close();
        return id;
    }
    Acad::ErrorStatus AppendTo(const AcDbObjectId& blockId, AcDbEntity* entity, AcDbObjectId& id) {
        AcDbBlockTableRecord* block = nullptr;
        if (Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite); es != Acad::eOk) return es;
        const Acad::ErrorStatus es = block->appendAcDbEntity(id, entity);
        block->close();
        // Closed only once the block has taken it; an entity that was not appended has no opening
        // to close.
        if (es == Acad::eOk) entity->close();
        return es;
    }
    AcDbObjectIdArray DrawOrder() {
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(acdbOpenObject(model, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbObjectIdArray order;
        AcDbSortentsTable* table = nullptr;
        // The last argument, false, asks for the table without creating one. Reading the order
        // must not itself bring a table into the drawing, so without one the block's own entity
        // order is used.
        if (acdbGetSortentsTable(model, table, AcDb::kForRead, false) == Acad::eOk) {
            table->getFullDrawOrder(order);
            table->close();
        } else {
            order = model->entityIds();
        }
        model->close();
        return order;
    }
};

TEST_F(MessagesTest, ANewObjectInModelSpaceAdvancesItsClassNumberAndElsewhereNot) {
    ASSERT_TRUE(ModulesLoaded());
    const AcDbObjectId block = Block(L"场地块");
    const struct {
        const char* what;
        AcRxClass* cls;
        // A function and not an object, because each row needs two new entities: one for the block
        // and one for model space.
        std::function<AcDbEntity*()> make;
    } rows[] = {
        {"site", CCivilDbSite::desc(), [] { return new CCivilDbSite(); }},
        {"alignment", CCivilDbAlignment::desc(), [] { return new CCivilDbAlignment(); }},
        {"surface", CCivilDbSurfaceTin::desc(), [] { return new CCivilDbSurfaceTin(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const int before = Number(row.cls);
        AcDbObjectId id;
        ASSERT_EQ(AppendTo(block, row.make(), id), Acad::eOk);
        // The append to the block comes first: had it counted, the number would already be off
        // here, before the model space append that is meant to raise it by one.
        EXPECT_EQ(Number(row.cls), before);
        ASSERT_EQ(AppendTo(Db()->modelSpaceId(), row.make(), id), Acad::eOk);
        EXPECT_EQ(Number(row.cls), before + 1);
    }
    // The first site of a drawing moves the number from its default 1 to 2.
    EXPECT_EQ(Number(CCivilDbSite::desc()), 2);
}

TEST_F(MessagesTest, ANewSectionViewStandsBelowItsSectionsInItsOwnBlock) {
    ASSERT_TRUE(ModulesLoaded());
    // The layout row separates the block that holds the view from the space that is current: the
    // order must change in model space even while a layout is shown.
    const struct {
        const char* what;
        int sections;
        bool layoutCurrent;
    } rows[] = {{"no sections", 0, false}, {"two sections", 2, false}, {"two sections, a layout current", 2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbObjectIdArray sections;
        // Two sections are made in every row, also in the one that adds none to its view. There
        // they show that sections outside the view stay where they are.
        for (int i = 0; i < 2; ++i) {
            auto* section = new CCivilDbSection();
            section->setDatabaseDefaults(Db());
            AcDbObjectId id;
            ASSERT_EQ(Tarvel::addToModelSpaceAndClose(section, id, Db()), Acad::eOk);
            sections.append(id);
        }
        if (row.layoutCurrent) {
            Db()->setTilemode(false);
            // Confirms that the switch worked; without it the row would repeat the one before.
            ASSERT_NE(Db()->currentSpaceId(), Db()->modelSpaceId());
        }
        // Taken anew in each round, since the views and sections of earlier rows remain in the
        // drawing.
        const AcDbObjectIdArray before = DrawOrder();
        auto* view = new CCivilDbGraphCrossSection();
        view->setDatabaseDefaults(Db());
        AcDbObjectId viewId;
        ASSERT_EQ(Tarvel::addToModelSpace(view, viewId, Db()), Acad::eOk);
        // The view is still open from addToModelSpace. Adding the sections now, ahead of the
        // close, follows the order in which the reactor expects them.
        for (int i = 0; i < row.sections; ++i)
            ASSERT_EQ(view->AddSection(sections[i]), Acad::eOk);
        view->close();
        // Set back in every row, so the next one starts with model space current again.
        Db()->setTilemode(true);
        const AcDbObjectIdArray order = DrawOrder();
        int at = -1;
        ASSERT_TRUE(order.find(viewId, at));
        if (row.sections == 0) {
            // As added: the view last.
            AcDbObjectIdArray expected = before;
            expected.append(viewId);
            // Compares the whole order and not just the view's place, so any other entity that
            // moved would show as well.
            EXPECT_EQ(order, expected);
            continue;
        }
        for (const AcDbObjectId& id : sections) {
            int s = -1;
            ASSERT_TRUE(order.find(id, s));
            // A higher index is nearer the top. Say the sections are at 5 and 6 and the view is
            // appended at 7: after the close the view must come first, for example at 5 with the
            // sections at 6 and 7.
            EXPECT_GT(s, at);
        }
    }
}

// Each initialisation replaces the drawing's messages; they go with the
// drawing.
TEST_F(MessagesTest, TheMessagesOfADrawingAreReplacedWhenItIsInitialisedAgain) {
    ASSERT_TRUE(ModulesLoaded());
    CSitemodelEventReactor* events = GetSitemodelServices()->GetEventReactor();
    // Two messages serve four classes: one for the section view, one shared by surface, alignment
    // and site.
    EXPECT_EQ(events->MessageCount(Db()), 2);
    CSitemodelServices::InitializeDatabase(Db());
    EXPECT_EQ(events->MessageCount(Db()), 2);
    const int before = Number(CCivilDbSite::desc());
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(new CCivilDbSite(), id, Db()), Acad::eOk);
    // Exactly one more: if the messages of the first initialisation were still at work beside the
    // new ones, the number would rise by two.
    EXPECT_EQ(Number(CCivilDbSite::desc()), before + 1);
    const AcDbDatabase* address = nullptr;
    {
        AcDbDatabase other(true, true);
        CSitemodelServices::InitializeDatabase(&other);
        address = &other;
        EXPECT_EQ(events->MessageCount(address), 2);
    }
    // The address is only a key here; the drawing behind it was destroyed at the end of the block.
    // A count of 0 shows that its entry went with it.
    EXPECT_EQ(events->MessageCount(address), 0);
}

} // namespace messages_test
