// The module: its classes, its service and its text style come and go with
// it.
#include "fixture.h"

#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"
#include "roadobjects/module.h"

#include "base/winconst.h"
#include "db/dbsymtb.h"
#include "gi/textstyle.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"
#include "win/message.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Loads and unloads the roadobjects module through the dynamic linker and checks what each step
// leaves in the process. Classes, services and the module's text style are process-wide, so a case
// that left any of them behind would disturb the next. The ModuleTest cases load the module
// themselves, the trace case works on a rotest::ModuleDrawing, and the last case hands the module
// to a scripted host run. The order of these names matters: the cases use index 1 as the class
// derived from index 0 and index 2 as the sketch.
const wchar_t* const kNames[] = {L"KvYxsDtqLiMianEntity", L"KvHzsDtqLiMianEntity", L"KvDtqLiMianCaoTuEntity"};

// A drawing without the module; the cases load it themselves.
class ModuleTest : public suitetest::DrawingTest {
protected:
    // A case may end with the module loaded, unloaded or refused, so the unload is conditional.
    // The text style can be reached without the module and keeps its values, hence the reset by
    // hand. The base class takes the drawing down last.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"roadobjects"))
            acrxDynamicLinker->unloadModule(L"roadobjects");
        roadobjects::ModuleTextStyle() = AcGiTextStyle();
        suitetest::DrawingTest::TearDown();
    }
};

TEST_F(ModuleTest, LoadDefinesTheClassesAndTheServiceUnloadRemovesThemReloadDefinesThemAnew) {
    // The second round shows that an unload leaves nothing that keeps the same names from being
    // registered again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
        const struct {
            const wchar_t* name;
            const wchar_t* parent;
            const wchar_t* dxfName;
        } rows[] = {{kNames[0], L"AcDbEntity", L"KVYXSDTQLIMIANENTITY"},
                    {kNames[1], L"KvYxsDtqLiMianEntity", L"KVHZSDTQLIMIANENTITY"},
                    {kNames[2], L"AcDbEntity", L"KVDTQLIMIANCAOTUENTITY"}};
        for (const auto& row : rows) {
            // Looked up anew in each round, because the descriptor of the round before went with
            // the unload.
            const AcRxClass* cls = acrxFindAcRxClass(row.name);
            ASSERT_NE(cls, nullptr) << row.name;
            ASSERT_NE(cls->myParent(), nullptr);
            EXPECT_STREQ(cls->myParent()->name(), row.parent);
            EXPECT_STREQ(cls->dxfName(), row.dxfName);
            EXPECT_STREQ(cls->appName(), L"roadobjects");
            EXPECT_EQ(cls->dwgVersion(), 27);
            EXPECT_EQ(cls->maintenanceVersion(), 1);
            EXPECT_EQ(cls->proxyFlags(), 0);
            // The object is made through the descriptor alone and must answer that same descriptor
            // from isA(). It never enters a database, so it is deleted here.
            AcRxObject* made = cls->create();
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->isA(), cls);
            delete made;
        }
        EXPECT_TRUE(acrxServiceDictionary()->has(roadobjects::kServiceName));
        KvHzsDtqLiMianEntity hzs;
        // The cast follows the registered parents: the balance-weight class descends from the
        // segment class, while the sketch hangs directly under AcDbEntity and gives null.
        EXPECT_EQ(KvYxsDtqLiMianEntity::cast(&hzs), &hzs);
        KvDtqLiMianCaoTuEntity sketch;
        EXPECT_EQ(KvYxsDtqLiMianEntity::cast(&sketch), nullptr);

        ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"roadobjects")) << acrxDynamicLinker->lastError();
        for (const wchar_t* name : kNames)
            EXPECT_EQ(acrxFindAcRxClass(name), nullptr) << name;
        EXPECT_FALSE(acrxServiceDictionary()->has(roadobjects::kServiceName));
    }
}

TEST_F(ModuleTest, AClassNameHeldByAnotherClassFailsTheLoadNotTheHost) {
    // Another module's class under the sketch's name.
    AcRxClass* other = newAcRxClass(L"KvDtqLiMianCaoTuEntity", L"AcDbEntity");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(acrxDynamicLinker->loadModule(L"roadobjects", false));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"roadobjects"));
    // These two names were free, so their absence shows that a refused load keeps none of its
    // classes registered, not even those without a conflict.
    EXPECT_EQ(acrxFindAcRxClass(kNames[0]), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(kNames[1]), nullptr);
    // Comparing pointers shows that the earlier holder of the name was neither replaced nor
    // removed.
    EXPECT_EQ(acrxFindAcRxClass(kNames[2]), other);
    // This has to come before the second load, and TearDown does not do it: the class belongs to
    // the case.
    deleteAcRxClass(other);
    // With the name free again the module loads.
    EXPECT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
}

TEST_F(ModuleTest, TheTextStyleComesFromZulhzWhenTheDrawingHasIt) {
    // Without "zulhz" the module loads with the host's defaults.
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
    EXPECT_EQ(roadobjects::ModuleTextStyle().textSize(), AcGiTextStyle().textSize());
    // The record is added while the module is out, so that the load further down is the one that
    // finds it.
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"roadobjects"));

    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(Db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(L"zulhz");
    record->setFileName(L"hztxt.shx");
    record->setBigFontFileName(L"hzbig.shx");
    record->setTextSize(3.5);
    record->setXScale(0.8);
    record->setObliquingAngle(0.25);
    ASSERT_EQ(table->add(record), Acad::eOk);
    // The table owns the record once add() has succeeded, so it is closed and not deleted. Record
    // and table are both closed before the load, which has to be able to open them.
    record->close();
    table->close();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
    const AcGiTextStyle& style = roadobjects::ModuleTextStyle();
    EXPECT_STREQ(style.fileName(), L"hztxt.shx");
    EXPECT_STREQ(style.bigFontFileName(), L"hzbig.shx");
    // Exact comparison is right for these doubles, since they are copied and not calculated.
    EXPECT_EQ(style.textSize(), 3.5);
    EXPECT_EQ(style.xScale(), 0.8);
    EXPECT_EQ(style.obliquingAngle(), 0.25);
}

TEST_F(ModuleTest, TheLinetypeLookupAnswersTheTablesStatus) {
    AcDbObjectId id;
    // A missing name is an ordinary answer of the lookup, given as a status.
    EXPECT_EQ(roadobjects::GetLinetypeId(L"NOSUCH", id), Acad::eKeyNotFound);
    const AcDbObjectId dashed = rotest::AddLinetype(Db(), L"DASHED");
    // Stored as DASHED and asked for as dashed: the lookup ignores case.
    EXPECT_EQ(roadobjects::GetLinetypeId(L"dashed", id), Acad::eOk);
    EXPECT_EQ(id, dashed);
}

} // namespace

namespace {

// A trace viewer window of the given class: what it was sent.
class TraceViewer {
public:
    // The window procedure captures this, so the object must stay where it was built for as long
    // as the window lives.
    explicit TraceViewer(const wchar_t* className) {
        m_hwnd =
            platform::CreateWindowHandle(className, L"", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
                if (m == WM_COPYDATA) {
                    auto* record = reinterpret_cast<COPYDATASTRUCT*>(l);
                    tags.push_back(record->dwData);
                    // The sender's buffer is valid only while the message is handled, so the bytes
                    // are copied. The length comes from cbData, which means a terminator sent
                    // along would show up in the string.
                    received.emplace_back(static_cast<const char*>(record->lpData), record->cbData);
                    return LRESULT(1);
                }
                return DefWindowProc(h, m, w, l);
            });
    }
    ~TraceViewer() { DestroyWindow(m_hwnd); }
    std::vector<unsigned long> tags;
    std::vector<std::string> received;

private:
    HWND m_hwnd;
};

class TraceTest : public rotest::ModuleDrawing {};

TEST_F(TraceTest, AnErasedSketchIsTracedToTheViewer) {
    // No viewer: nothing to send to, nothing fails.
    roadobjects::Trace(L"\n%s", L"dropped");
    TraceViewer viewer(L"MfxTraceWindow");
    const AcDbObjectId id = rotest::Append(Db(), new KvDtqLiMianCaoTuEntity);
    AcDbEntity* sketch = nullptr;
    ASSERT_EQ(acdbOpenObject(sketch, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(sketch->erase(), Acad::eOk);
    sketch->close();
    // One record in all: the text traced before the window existed was not kept for later, and
    // appending and opening the sketch sent nothing.
    ASSERT_EQ(viewer.received.size(), 1u);
    EXPECT_EQ(viewer.received[0], "\nerase");
    EXPECT_EQ(viewer.tags[0], 0x6E697774u); // "twin"
    // Text longer than the trace buffer is cut to it.
    roadobjects::TraceText(std::wstring(50000, L'x').c_str());
    ASSERT_EQ(viewer.received.size(), 2u);
    // Of 50000 characters 40959 arrive, one byte for each x.
    EXPECT_EQ(viewer.received[1].size(), 40959u);
}

class HostSessionTest : public suitetest::KitTest {
protected:
    // Set in the constructor, which runs before the SetUp of any base class.
    HostSessionTest() { m_expectDry = true; }
};

TEST_F(HostSessionTest, TheConsoleHostLoadsTheModuleAndSavesADrawing) {
    // The script saves under a bare file name, and the file is then looked for in m_root, the
    // folder given to the run.
    suitetest::HostRun run =
        suitetest::RunHostScript(L"(command \"saveas\" \"walls.dxf\")\n", {L"roadobjects"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << std::string(failure.begin(), failure.end());
    EXPECT_TRUE(fs::exists(m_root / "walls.dxf"));
    // The run must leave this process without the module and its classes, as the other cases count
    // on loading it themselves.
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"roadobjects"));
    EXPECT_EQ(acrxFindAcRxClass(L"KvYxsDtqLiMianEntity"), nullptr);
}

} // namespace
