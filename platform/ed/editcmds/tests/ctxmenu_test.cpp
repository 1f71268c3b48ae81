// Object context menus: a context added for a class is asked for its menu
// over entities of that class and its derived classes; the chosen item
// reaches its onCommand, and after removal it is never asked again.
#include "editfixture.h"

#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aceduicontext.h"
#include "ui/driver.h"
#include "ui/menu.h"

#include <algorithm>

namespace {

// Adds to the fixture a count of the drawing's circles, which shows whether the command queued by
// a chosen menu item has really run.
class ContextMenuTest : public EditTest {
protected:
    static int circles();
};

// A context that logs its calls. Each instance builds its own popup with an enabled item 101 and a
// grayed item 102, and owns that handle until its destructor.
class RecordingContext : public AcEdUIContext {
public:
    RecordingContext() {
        mMenu = CreatePopupMenu();
        CMenu m;
        m.Attach(mMenu);
        m.AppendMenu(MF_STRING, 101, L"选择相似的对象(&S)");
        m.AppendMenu(MF_STRING | MF_GRAYED, 102, L"Not now");
        // CMenu destroys an attached menu in its destructor, so without the Detach mMenu would be
        // a dead handle when the constructor returns.
        m.Detach();
    }
    ~RecordingContext() override { DestroyMenu(mMenu); }
    void* getMenuContext(const AcRxClass* cls, const AcDbObjectIdArray& ids) override {
        asked.push_back(std::wstring(cls->name()) + L" x" + std::to_wstring(ids.length()));
        // Hands out the address of the handle, not the handle, so the context has to outlive its
        // registration.
        return &mMenu;
    }
    void onCommand(Adesk::UInt32 id) override {
        commands.push_back(id);
        // This queues the text instead of running it. The circle appears when the test calls
        // runQueued, after the commands vector has been checked.
        acDocManager->sendStringToExecute(acDocManager->curDocument(), L"_CIRCLE 500020,3000000 2\n");
    }
    std::vector<std::wstring> asked;
    std::vector<Adesk::UInt32> commands;

private:
    HMENU mMenu = nullptr;
};

bool Recorded(const std::wstring& line) {
    const auto t = platform::Interaction::Instance().Transcript();
    return std::find(t.begin(), t.end(), line) != t.end();
}

int ContextMenuTest::circles() {
    int n = 0;
    for (const AcDbObjectId& id : modelSpace()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        // The bool adds 1 for a circle or a class derived from it, and 0 otherwise.
        n += e->isKindOf(AcDbCircle::desc());
        e->close();
    }
    return n;
}

TEST_F(ContextMenuTest, ItemsOfTheContextsOfTheSelectedClassesAreOfferedAndRun) {
    const AcDbObjectId line =
        add(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0)));
    ads_name en, ss;
    nameOf(line, en);
    ASSERT_EQ(acedSSAdd(en, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
    // The set can be freed here because the pickfirst selection made from it is what the plain
    // "contextmenu" steps use later.
    acedSSFree(ss);
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, line, AcDb::kForRead), Acad::eOk);
    // The lambda runs at once, while o is still open. A handle has at most 16 hex digits, so 20
    // characters also hold the terminator.
    const std::wstring handle = [&] {
        AcDbHandle h;
        o->getAcDbHandle(h);
        wchar_t text[20];
        h.getIntoAsciiBuffer(text, 20);
        return std::wstring(text);
    }();
    o->close();

    RecordingContext all, circleOnly;
    const int appId = 0;
    ASSERT_TRUE(acedAddObjectContextMenu(AcDbEntity::desc(), &all, &appId));
    ASSERT_TRUE(acedAddObjectContextMenu(AcDbCircle::desc(), &circleOnly, &appId));
    EXPECT_FALSE(acedAddObjectContextMenu(AcDbEntity::desc(), &all, &appId));

    const struct {
        const char* what;
        std::wstring step, pick;
        // Running total, since all.commands is not cleared between rows: 101 after the first row,
        // 101 twice after the second, then unchanged. Its size is also the number of circles drawn
        // so far.
        std::vector<Adesk::UInt32> commands;
    } rows[] = {
        {"pickfirst, item by id", L"contextmenu", L"menu 101", {101}},
        {"named entity, item by text", L"contextmenu " + handle, L"menu =选择相似的对象", {101, 101}},
        {"a disabled item is refused", L"contextmenu", L"menu 102", {101, 101}},
        {"dismissed", L"contextmenu", L"cancel", {101, 101}},
    };
    const int circlesBefore = circles();
    for (const auto& row : rows) {
        // Clears the transcript, so that Recorded cannot match a line left by the row before.
        platform::Interaction::Instance().Reset();
        ui::ClearScriptErrors();
        all.asked.clear();
        platform::Interaction::Instance().Push(row.pick);
        EXPECT_TRUE(ui::ApplyHostStep(row.step)) << row.what;
        EXPECT_EQ(all.asked, std::vector<std::wstring>{L"AcDbLine x1"}) << row.what;
        // The selection is a line, so the context registered for circles has no reason to be
        // asked.
        EXPECT_TRUE(circleOnly.asked.empty()) << row.what;
        EXPECT_TRUE(Recorded(L"[context menu] 选择相似的对象(&S) (101) enabled")) << row.what;
        EXPECT_TRUE(Recorded(L"[context menu] Not now (102) disabled")) << row.what;
        EXPECT_EQ(all.commands, row.commands) << row.what;
        acDocManager->runQueued();
        // The queued command of the chosen item has run.
        EXPECT_EQ(circles() - circlesBefore, static_cast<int>(row.commands.size())) << row.what;
    }

    ASSERT_TRUE(acedRemoveObjectContextMenu(AcDbEntity::desc(), &all));
    EXPECT_FALSE(acedRemoveObjectContextMenu(AcDbEntity::desc(), &all));
    platform::Interaction::Instance().Reset();
    all.asked.clear();
    EXPECT_TRUE(ui::ApplyHostStep(L"contextmenu"));
    EXPECT_TRUE(all.asked.empty());
    EXPECT_TRUE(Recorded(L"[context menu] (no items)"));
    EXPECT_FALSE(Recorded(L"[context menu] 选择相似的对象(&S) (101) enabled"));
    EXPECT_TRUE(acedRemoveObjectContextMenu(AcDbCircle::desc(), &circleOnly));
}

TEST_F(ContextMenuTest, NothingSelectedOrAnUnknownHandleIsAnError) {
    // The drawing is new, so nothing is selected for the first step and no entity has the handle
    // FFFFF for the second.
    for (const wchar_t* step : {L"contextmenu", L"contextmenu FFFFF"}) {
        std::wstring error;
        EXPECT_FALSE(ui::ApplyHostStep(step, &error)) << step;
        EXPECT_FALSE(error.empty()) << step;
    }
}

} // namespace
