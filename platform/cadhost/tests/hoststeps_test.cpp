// The host's UI-driver steps in a script: at the command prompt a line of
// the object context menu or of grip editing goes to its step on the
// pickfirst selection, the property palette takes its steps through
// PROPERTIES, and a step the host refuses fails its line once, with the
// reason, while the script goes on.
#include "base/codepage.h"
#include "base/interaction.h"
#include "cadhost/session.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbproxy.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/aceduicontext.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A context for every entity: one item, which queues a circle.
class CircleContext : public AcEdUIContext {
public:
    CircleContext() {
        mMenu = CreatePopupMenu();
        CMenu m;
        m.Attach(mMenu);
        m.AppendMenu(MF_STRING, 101, L"画圆(&C)");
        m.Detach();
    }
    ~CircleContext() override { DestroyMenu(mMenu); }
    void* getMenuContext(const AcRxClass*, const AcDbObjectIdArray& ids) override {
        asked += ids.length();
        return &mMenu;
    }
    void onCommand(Adesk::UInt32 id) override {
        commands.push_back(id);
        acDocManager->sendStringToExecute(acDocManager->curDocument(), L"_CIRCLE 500020,3000000 2\n");
    }
    int asked = 0;
    std::vector<Adesk::UInt32> commands;

private:
    HMENU mMenu = nullptr;
};

class HostStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        options.echo = false;
        ASSERT_EQ(cadhost::RunScript(L"LINE\n500000,3000000\n500010,3000000\n\nLAYER\nNew\n道路\n\n", options), 0)
            << failures();
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        ASSERT_EQ(acdbGetObjectId(line, last), Acad::eOk);
        ASSERT_TRUE(acedAddObjectContextMenu(AcDbEntity::desc(), &context, this));
    }
    void TearDown() override {
        acedRemoveObjectContextMenu(AcDbEntity::desc(), &context);
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
    }
    static std::wstring failures() {
        std::wstring all;
        for (const std::wstring& f : cadhost::Failures())
            all += f + L"\n";
        return all;
    }
    AcGePoint3d end() const {
        AcDbLine* l = nullptr;
        if (acdbOpenObject(l, line, AcDb::kForRead) != Acad::eOk) return AcGePoint3d();
        const AcGePoint3d p = l->endPoint();
        l->close();
        return p;
    }
    std::wstring layer() const {
        AcDbEntityPointer e(line, AcDb::kForRead);
        return e.openStatus() == Acad::eOk ? std::wstring(e->layer().kwszPtr()) : L"<none>";
    }
    static int circles() {
        resbuf* filter = acutBuildList(0, L"CIRCLE", 0);
        ads_name ss;
        std::int32_t n = 0;
        if (acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM) {
            acedSSLength(ss, &n);
            acedSSFree(ss);
        }
        acutRelRb(filter);
        return n;
    }
    static bool recorded(const std::wstring& line) {
        const auto t = platform::Interaction::Instance().Transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    cadhost::Options options;
    AcDbObjectId line;
    CircleContext context;
};

TEST_F(HostStepsTest, AScriptDrivesTheContextMenuTheGripsAndThePaletteOfTheSelection) {
    // The context menu's item runs the command it queues.
    ASSERT_EQ(cadhost::RunScript(L"(sssetfirst nil (ssget \"L\"))\ncontextmenu\nmenu 101\n", options), 0)
        << failures();
    EXPECT_EQ(context.asked, 1);
    EXPECT_EQ(context.commands, std::vector<Adesk::UInt32>{101});
    EXPECT_TRUE(recorded(L"[context menu] 画圆(&C) (101) enabled"));
    EXPECT_EQ(circles(), 1);

    // A grip drag is one step for UNDO (grip 2: the line's end).
    const AcGePoint3d was(500010, 3000000, 0);
    ASSERT_EQ(cadhost::RunScript(L"(sssetfirst nil (ssget \"X\" '((0 . \"LINE\"))))\ngrips\ngrip hot 2\n"
                                 L"grip drag 2,1\ngrip drag 5,0\ngrip enter\n",
                                 options),
              0)
        << failures();
    EXPECT_TRUE(recorded(L"[grip] 2 500010.000000,3000000.000000,0.000000"));
    EXPECT_EQ(end(), AcGePoint3d(500015, 3000000, 0));
    ASSERT_EQ(cadhost::RunScript(L"UNDO 1\n", options), 0) << failures();
    EXPECT_EQ(end(), was);
    EXPECT_EQ(circles(), 1) << "the context menu's circle is an earlier step";

    // The palette of the selected line: an edit, then U.
    ASSERT_EQ(cadhost::RunScript(L"PROPERTIES\nset 100 图层=道路\nok\n", options), 0) << failures();
    EXPECT_EQ(layer(), L"道路");
    ASSERT_EQ(cadhost::RunScript(L"U\n", options), 0) << failures();
    EXPECT_EQ(layer(), L"0");
}

TEST_F(HostStepsTest, AStepTheHostRefusesFailsItsLineOnceAndTheScriptGoesOn) {
    const std::wstring select = L"(sssetfirst nil (ssget \"L\"))\n";
    const struct {
        std::wstring script, failure;
    } rows[] = {
        {L"(sssetfirst nil)\ncontextmenu\n", L"contextmenu: nothing is selected"},
        {L"contextmenu FFFFF\n", L"contextmenu FFFFF: no entity with handle FFFFF"},
        {L"(sssetfirst nil)\ngrips\n", L"grips: nothing is selected"},
        {select + L"grip wiggle\n", L"grip wiggle: no such grip step: wiggle"},
        {select + L"GRIP HOT 7\n", L"GRIP HOT 7: no grip 7"},
        {select + L"grip enter\n", L"grip enter: no grip is hot"},
        {select + L"grip hot 1\ngrip drag east\ngrip esc\n", L"grip drag east: not a vector: east"},
        {select + L"grip hot 1\ngrip dim 0 12\ngrip esc\n", L"grip dim 0 12: no dimension 0 12"},
        // A pick the menu does not hold is the menu's error.
        {select + L"contextmenu\nmenu 999\n", L"dialog step menu: menu 999: no such command"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << platform::WideToUtf8(row.script));
        EXPECT_EQ(cadhost::RunScript(row.script + L"(setq after 1)\n", options), 1);
        EXPECT_EQ(cadhost::Failures(), std::vector<std::wstring>{row.failure});
        resbuf* rb = nullptr;
        ASSERT_EQ(acedEvaluateLisp(L"after", &rb), RTNORM);
        EXPECT_TRUE(rb && rb->restype == RTSHORT && rb->resval.rint == 1) << "the script went on";
        acutRelRb(rb);
        acedEvaluateLisp(L"(setq after nil)", &rb);
        acutRelRb(rb);
    }
    EXPECT_EQ(end(), AcGePoint3d(500010, 3000000, 0)) << "no refused step moved the line";
    EXPECT_TRUE(context.commands.empty());
}

// The folder of this test program (the test modules are beside it).
std::string testsFolder() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.find_last_of('/'));
}

// U after a module's unload stops before the changes of its objects, which
// are proxies now, and says why; the proxy keeps the data it was made with.
TEST_F(HostStepsTest, UAfterAModulesUnloadSaysWhyItStops) {
    const char* old = std::getenv("SUITE_MODULE_PATH");
    const std::string saved = old ? old : "";
    setenv("SUITE_MODULE_PATH", (testsFolder() + "/dbmodules").c_str(), 1);
    acedClearCommandLineText();
    const int rc = cadhost::RunScript(LR"((arxload "dbproxymod")
(entmake '((0 . "PROXYTESTMARK") (100 . "AcDbEntity") (8 . "0") (100 . "ProxyTestMark")
  (10 500000.0 3000000.0 0.0) (40 . 2.5)))
(setq e (entget (entlast)))
(entmod (subst '(10 500005.0 3000000.0 0.0) (assoc 10 e) e))
(arxunload "dbproxymod")
U
)",
                                      options);
    const std::wstring text = acedCommandLineText();
    ads_name last;
    AcDbObjectId id;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    std::wstring kind;
    {
        AcDbEntityPointer e(id, AcDb::kForRead);
        if (e.openStatus() == Acad::eOk) kind = e->isA()->name();
    }
    // Back again: the object of its class, as the last change left it.
    EXPECT_EQ(cadhost::RunScript(L"(arxload \"dbproxymod\")\n(setq at (cdr (assoc 10 (entget (entlast)))))\n",
                                 options),
              0)
        << failures();
    resbuf* at = nullptr;
    ASSERT_EQ(acedEvaluateLisp(L"at", &at), RTNORM);
    const bool moved = at && at->restype == RT3DPOINT && at->resval.rpoint[0] == 500005.0;
    acutRelRb(at);
    acedArxUnload(L"dbproxymod");
    if (old)
        setenv("SUITE_MODULE_PATH", saved.c_str(), 1);
    else
        unsetenv("SUITE_MODULE_PATH");
    EXPECT_EQ(rc, 0) << failures();
    EXPECT_NE(text.find(L"Nothing to undo: the changes made before the class ProxyTestMark was unloaded cannot be "
                        L"undone"),
              std::wstring::npos)
        << text;
    EXPECT_EQ(kind, L"AcDbProxyEntity");
    EXPECT_TRUE(moved);
}

} // namespace
