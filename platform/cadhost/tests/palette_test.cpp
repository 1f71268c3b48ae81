// The property palette: the rows of a plain line with the host's names, and
// an edit through the UI driver under the document lock, undone by U.
#include "base/interaction.h"
#include "cadhost/propertypalette.h"
#include "cadhost/session.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the document's lock was while the line changed.
class LockWatch : public AcDbDatabaseReactor {
public:
    // Changes to objects other than lines are passed over, so a layer or header change cannot put
    // a mode into the list. With no current document the entry is kNone, which fails the kWrite
    // check.
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override {
        if (obj->isKindOf(AcDbLine::desc())) modes.push_back(curDoc() ? curDoc()->myLockMode() : AcAp::kNone);
    }
    std::vector<AcAp::DocLockMode> modes;
};

class PaletteTest : public ::testing::Test {
protected:
    // Documents and interaction state are cleared before the script runs as well as after the
    // test, so each test starts with one fresh line and no leftover input. The line runs from
    // 500000 to 500010 in x, and the script's empty line ends the command.
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        options.echo = false;
        ASSERT_EQ(cadhost::RunScript(L"LINE\n500000,3000000\n500010,3000000\n\n", options), 0);
        AcDbDatabase* db = acdbCurDwg();
        // The target layer has to exist before any edit names it. Its record stays open after add
        // and is closed before the table.
        AcDbLayerTable* t = nullptr;
        ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* r = new AcDbLayerTableRecord();
        r->setName(L"道路");
        t->add(r);
        r->close();
        t->close();
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        ASSERT_EQ(acdbGetObjectId(line, last), Acad::eOk);
    }
    void TearDown() override {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
    }
    std::wstring Layer() const {
        AcDbEntityPointer e(line, AcDb::kForRead);
        return e.openStatus() == Acad::eOk ? std::wstring(e->layer().kwszPtr()) : L"<none>";
    }
    cadhost::Options options;
    AcDbObjectId line;
};

TEST_F(PaletteTest, APlainLineShowsTheGeneralRowsWithTheHostsNames) {
    cadhost::PropertyPalette palette;
    ASSERT_TRUE(palette.Show(line));
    ASSERT_EQ(palette.Categories().size(), 1u);
    const cadhost::PaletteCategory& general = palette.Categories()[0];
    EXPECT_EQ(general.name, L"常规");
    std::vector<std::wstring> names;
    for (const auto& r : general.rows) names.push_back(r.name);
    const std::vector<std::wstring> expected = {L"颜色", L"图层", L"线型", L"线型比例",
                                                L"打印样式", L"线宽", L"超链接", L"材质"};
    EXPECT_EQ(names, expected);
    ASSERT_NE(palette.Find(L"图层"), nullptr);
    EXPECT_EQ(palette.Find(L"图层")->value, L"0");
    EXPECT_FALSE(palette.Find(L"超链接")->editable);

    std::wstring error;
    EXPECT_FALSE(palette.Edit(L"图层", L"没有的图层", &error));
    EXPECT_EQ(error, L"参数无效。");
    EXPECT_FALSE(palette.Edit(L"材质", L"x", &error));
    // The refused edits must also leave the line as it was.
    EXPECT_EQ(Layer(), L"0");
    EXPECT_FALSE(palette.Show(AcDbObjectId())) << "no entity, no palette";
}

TEST_F(PaletteTest, EditingTheLayerThroughTheDriverIsOneLockedUndoStep) {
    LockWatch watch;
    acdbCurDwg()->addReactor(&watch);
    ASSERT_EQ(cadhost::RunScript(L"PROPERTIES\nL\n\nset 100 图层=道路\nok\n", options), 0)
        << (cadhost::Failures().empty() ? std::wstring() : cadhost::Failures()[0]);
    // The watch comes off before U runs, so its list holds the edit's changes and not those of the
    // undo.
    acdbCurDwg()->removeReactor(&watch);
    EXPECT_EQ(Layer(), L"道路");
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(watch.modes.empty());
    for (AcAp::DocLockMode m : watch.modes) EXPECT_NE(m & AcAp::kWrite, 0) << "changed under the document lock";
    ASSERT_EQ(cadhost::RunScript(L"U\n", options), 0);
    EXPECT_EQ(Layer(), L"0");
}

} // namespace
