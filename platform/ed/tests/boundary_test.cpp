// A module that throws from its command, LISP functions, reactors or entry
// point: the host reports it, keeps the drawing, and goes on.
#include "edfixture.h"

#include "db/dbmain.h"

#include "ed/acedcmd.h"
#include "ed/acedinpt.h"
#include "ed/aceditor.h"
#include "docstate.h"
#include "edimpl.h"
#include "editkit.h"
#include "ed/jig.h"
#include "mfc/exceptions.h"
#include "rx/dynlinker.h"
#include "win/debugout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What each kind of throw is reported as.
const struct Kind {
    const wchar_t* name;
    const wchar_t* message;
} kKinds[] = {
    {L"cexception", L"Encountered an improper argument."},
    {L"std", L"edthrow failed"},
    {L"int", L"unknown exception"},
};

struct Recorder : AcEditorReactor {
    std::vector<std::wstring> heard;
    void commandWillStart(const wchar_t* c) override { heard.push_back(L"start " + std::wstring(c)); }
    void commandEnded(const wchar_t* c) override { heard.push_back(L"end " + std::wstring(c)); }
    void commandFailed(const wchar_t* c) override { heard.push_back(L"failed " + std::wstring(c)); }
    bool has(const std::wstring& what) const {
        return std::find(heard.begin(), heard.end(), what) != heard.end();
    }
};

class BoundaryTest : public EdTest {
protected:
    static void SetUpTestSuite() {
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        ASSERT_GT(n, 0);
        std::string dir(exe, static_cast<size_t>(n));
        dir = dir.substr(0, dir.find_last_of('/')) + "/edmodules";
        setenv("SUITE_MODULE_PATH", dir.c_str(), 1);
    }
    void SetUp() override {
        EdTest::SetUp();
        platform::ClearDebugOutputLog();
        ASSERT_EQ(acedArxLoad(L"edthrow.arx"), RTNORM) << acrxDynamicLinker->lastError();
        acedEditor->addReactor(&rec);
    }
    void TearDown() override {
        acedEditor->removeReactor(&rec);
        acedArxUnload(L"edthrow.arx");
        EdTest::TearDown();
    }
    static void arm(const wchar_t* where, const wchar_t* kind) {
        ASSERT_EQ(eval(std::wstring(L"(edthrow_arm \"") + where + L"\" \"" + kind + L"\")"), L"T");
    }
    static int countEntities() {
        resbuf* n = nullptr;
        acedEvaluateLisp(L"(setq n 0 e (entnext)) (while e (setq n (1+ n) e (entnext e))) n", &n);
        int v = n ? n->resval.rint : -1;
        acutRelRb(n);
        return v;
    }
    static bool traced(const std::wstring& part) {
        for (const auto& line : platform::DebugOutputLog())
            if (line.find(part) != std::wstring::npos) return true;
        return false;
    }
    // The host is still whole: no LISP call is left on the stack, no undo
    // group open, and the next command draws.
    void expectHostGoesOn(const wchar_t* kind) {
        EXPECT_EQ(ed::detail::LispCallDepth(), 0u) << kind;
        EXPECT_TRUE(ed::detail::RequireState().undoGroups.empty()) << kind;
        EXPECT_TRUE(ed::detail::RequireState().commands.empty()) << kind;
        int before = countEntities();
        EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500010,3000010", RTSTR, L"2", RTNONE), RTNORM)
            << kind;
        EXPECT_EQ(countEntities(), before + 1) << kind;
    }
    Recorder rec;
};

TEST_F(BoundaryTest, ThrowingCommandFailsAndIsTakenBackWhole) {
    for (const Kind& k : kKinds) {
        acedClearCommandLineText();
        rec.heard.clear();
        arm(L"command", k.name);
        int before = countEntities();
        EXPECT_EQ(acedRunCommand(L"ZZTHROW"), RTERROR) << k.name;
        std::wstring line = L"; error: exception in command ZZTHROW: " + std::wstring(k.message);
        EXPECT_TRUE(output(line)) << k.name << ": " << acedCommandLineText();
        EXPECT_TRUE(traced(L"exception in command ZZTHROW: " + std::wstring(k.message))) << k.name;
        EXPECT_TRUE(rec.has(L"failed ZZTHROW")) << k.name;
        EXPECT_FALSE(rec.has(L"end ZZTHROW")) << k.name;
        // The circle it drew stays, and its open undo group was closed:
        // one U takes the whole command back.
        EXPECT_EQ(countEntities(), before + 1) << k.name;
        EXPECT_TRUE(ed::detail::RequireState().undoGroups.empty()) << k.name;
        ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
        EXPECT_EQ(countEntities(), before) << k.name;
        expectHostGoesOn(k.name);
    }
    // Unarmed, the same command ends normally.
    arm(L"command", L"");
    rec.heard.clear();
    EXPECT_EQ(acedRunCommand(L"ZZTHROW"), RTNORM);
    EXPECT_TRUE(rec.has(L"end ZZTHROW"));
}

TEST_F(BoundaryTest, ThrowingLispFunctionIsAnErrorForItsCaller) {
    for (const Kind& k : kKinds) {
        arm(L"function", k.name);
        for (const wchar_t* fn : {L"EDTHROW_FN", L"EDTHROW_REG"}) {
            std::wstring message = L"exception in function " + std::wstring(fn) + L": " + k.message;
            // From LISP: an ordinary LISP error, which *error* hears.
            EXPECT_EQ(eval(L"(" + std::wstring(fn) + L")"), L"<error: " + message + L">") << k.name;
            eval(L"(defun *error* (msg) (setq heard msg))");
            eval(L"(setq heard nil) (" + std::wstring(fn) + L")");
            EXPECT_EQ(eval(L"heard"), L"\"" + message + L"\"") << k.name;
            eval(L"(setq *error* nil)");
            // From another module (acedInvoke): RTERROR, and the user is told.
            acedClearCommandLineText();
            resbuf* call = acutBuildList(RTSTR, fn, 0);
            resbuf* result = nullptr;
            EXPECT_EQ(acedInvoke(call, &result), RTERROR) << k.name;
            EXPECT_EQ(result, nullptr);
            acutRelRb(call);
            EXPECT_TRUE(output(L"; error: " + message)) << k.name;
            EXPECT_TRUE(traced(L"exception in function " + std::wstring(fn))) << k.name;
        }
        expectHostGoesOn(k.name);
        // The evaluator itself is still usable.
        EXPECT_EQ(eval(L"(+ 1 2)"), L"3");
    }
    arm(L"function", L"");
    EXPECT_EQ(eval(L"(edthrow_fn)"), L"1");
    EXPECT_EQ(eval(L"(edthrow_reg)"), L"2");
}

TEST_F(BoundaryTest, ThrowingReactorsAreReportedAndTheCommandStillRuns) {
    Recorder after; // added after the module's reactor: still told
    acedEditor->addReactor(&after);
    for (const Kind& k : kKinds) {
        acedClearCommandLineText();
        after.heard.clear();
        arm(L"reactor", k.name);
        int before = countEntities();
        EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500000,3000000", RTSTR, L"1", RTNONE), RTNORM);
        EXPECT_EQ(countEntities(), before + 1) << k.name;
        EXPECT_TRUE(output(L"; error: exception in editor reactor: " + std::wstring(k.message))) << k.name;
        EXPECT_TRUE(
            output(L"; error: exception in database reactor objectAppended: " + std::wstring(k.message)))
            << k.name;
        EXPECT_TRUE(after.has(L"start CIRCLE") && after.has(L"end CIRCLE")) << k.name;
        arm(L"reactor", L"");
        expectHostGoesOn(k.name);
    }
    acedEditor->removeReactor(&after);
}

TEST_F(BoundaryTest, ThrowingEntryPointStillOpensTheDrawing) {
    for (const Kind& k : kKinds) {
        acedClearCommandLineText();
        arm(L"entry", k.name);
        int docs = acDocManager->documentCount();
        EXPECT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        EXPECT_EQ(acDocManager->documentCount(), docs + 1);
        EXPECT_TRUE(
            output(L"; error: exception in module edthrow.arx kLoadDwgMsg: " + std::wstring(k.message)))
            << k.name << ": " << acedCommandLineText();
        // The functions it defined before throwing are there.
        arm(L"entry", L"");
        expectHostGoesOn(k.name);
    }
}

// A module that throws while it initialises is not loaded, and the command
// it registered before throwing is gone with it.
TEST_F(BoundaryTest, ThrowingInitialisationLeavesNothingBehind) {
    acedArxUnload(L"edthrow.arx");
    for (const Kind& k : kKinds) {
        std::string kind(k.name, k.name + std::wcslen(k.name));
        setenv("EDTHROW_INIT", kind.c_str(), 1);
        acedClearCommandLineText();
        EXPECT_EQ(acedArxLoad(L"edthrow.arx"), RTERROR) << k.name;
        unsetenv("EDTHROW_INIT");
        EXPECT_TRUE(output(L"module failed to initialise: edthrow.arx: " + std::wstring(k.message)))
            << k.name << ": " << acedCommandLineText();
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"edthrow.arx"));
        EXPECT_FALSE(acedIsCommand(L"ZZTHROW")) << k.name;
        EXPECT_EQ(acedRunCommand(L"ZZTHROW"), RTERROR);
    }
    ASSERT_EQ(acedArxLoad(L"edthrow.arx"), RTNORM);
}

// Commands a module registered while it initialised run as that module's:
// a LISP function one of them defines reaches the module.
TEST_F(BoundaryTest, CommandsRegisteredAtInitialisationBelongToTheirModule) {
    EXPECT_EQ(acedRunCommand(L"ZZDEFUN"), RTNORM);
    EXPECT_EQ(eval(L"(edthrow_late)"), L"3");
}

// A jig's sampler or update that throws ends the drag as a cancel; a point
// monitor that throws leaves the other monitors heard.
class CallbackTest : public EdTest {};

struct ThrowingJig : AcEdJig {
    bool inSampler = true;
    AcGePoint3d at;
    DragStatus sampler() override {
        DragStatus st = acquirePoint(at, AcGePoint3d(500000, 3000000, 0));
        if (inSampler) AfxThrowInvalidArgException();
        return st;
    }
    bool update() override { throw std::runtime_error("update failed"); }
};

struct TippingMonitor : AcEdInputPointMonitor {
    bool fail = false;
    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint&, AcEdInputPointMonitorResult& out) override {
        if (fail) throw 1;
        out.setAdditionalTooltipString(L"seen");
        return Acad::eOk;
    }
};

TEST_F(CallbackTest, ThrowingJigOrPointMonitorIsReported) {
    const struct {
        bool inSampler;
        const wchar_t* reported;
    } rows[] = {
        {true, L"; error: exception in jig sampler: Encountered an improper argument."},
        {false, L"; error: exception in jig update: update failed"},
    };
    for (const auto& r : rows) {
        acedClearCommandLineText();
        answers({L"500010,3000010"});
        ThrowingJig jig;
        jig.inSampler = r.inSampler;
        EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
        EXPECT_TRUE(output(r.reported)) << acedCommandLineText();
    }
    AcEdInputPointManager* mgr = acDocManager->curDocument()->inputPointManager();
    TippingMonitor first, second;
    first.fail = true;
    mgr->addPointMonitor(&first);
    mgr->addPointMonitor(&second);
    answers({L"500000,3000000"});
    ads_point p;
    EXPECT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM);
    EXPECT_EQ(ed::detail::LastTooltip(), L"seen");
    EXPECT_TRUE(output(L"; error: exception in input point monitor: unknown exception"));
    mgr->removePointMonitor(&first);
    mgr->removePointMonitor(&second);
}

} // namespace

// An entity of a module whose filing throws: saving the drawing fails as a
// command, and the drawing goes on. (Outside the unnamed namespace: the
// run-time class macros define functions the test does not all call.)
class ThrowingFilingEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(ThrowingFilingEntity);
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler*) const override { throw std::runtime_error("cannot file"); }
};

ACRX_DXF_DEFINE_MEMBERS(ThrowingFilingEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        THROWINGFILINGENTITY, "EdThrowTest")

namespace {

TEST_F(CallbackTest, BuiltInCommandFailsWhenAModuleObjectThrows) {
    static const bool registered = [] {
        ThrowingFilingEntity::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    ASSERT_TRUE(registered);
    ASSERT_FALSE(ed::detail::AppendEntity(new ThrowingFilingEntity).isNull());
    Recorder rec;
    acedEditor->addReactor(&rec);
    std::string name = "boundary-" + std::to_string(::getpid()) + ".dxf";
    std::string file = ::testing::TempDir() + name;
    EXPECT_EQ(acedCommand(RTSTR, L"SAVEAS", RTSTR, std::wstring(file.begin(), file.end()).c_str(), RTNONE),
              RTERROR);
    acedEditor->removeReactor(&rec);
    EXPECT_TRUE(rec.has(L"failed SAVEAS"));
    EXPECT_TRUE(output(L"; error: exception in command SAVEAS: cannot file")) << acedCommandLineText();
    EXPECT_EQ(ed::detail::RequireState().commands.size(), 0u);
    EXPECT_EQ(acedCommand(RTSTR, L"circle", RTSTR, L"500010,3000010", RTSTR, L"2", RTNONE), RTNORM);
    // Nothing half-written is left next to where the file would have gone.
    std::string leftover;
    for (const auto& f : std::filesystem::directory_iterator(::testing::TempDir()))
        if (f.path().filename().string().rfind(name, 0) == 0) leftover = f.path().string();
    EXPECT_EQ(leftover, "");
}

} // namespace
