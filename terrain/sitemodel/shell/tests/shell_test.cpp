// The module shell: loading the land model registers its 33 run-time
// classes (dbframe loaded first), its two services and the display names;
// unloading takes them back; a load without its foundation or with a class
// name held by another class fails whole; the land objects of an open
// drawing are proxies while the module is away and come back with it.
#include "shell.h"

#include "sitemodel/model/surface.h"
#include "sitemodel/model/varsland.h"
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"

#include "dbframe/sysvars.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbproxy.h"
#include "ed/acdocman.h"
#include "ge/matrix3d.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the module shell from outside, against a second table that states each class's parent,
// DXF name and proxy flags. The fixture unloads whatever a test leaves loaded and offers one check
// that nothing of the module remains, which most tests end with in some form. Some tests load
// through a drawing that brings the module along, others call the host's load and unload or
// InitSitemodel itself. The last one keeps a drawing open while the module goes and returns.
struct ClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxf; // empty: no DXF name
    int proxyFlags;
};

// The proxy flags shared by the entity classes and by the other database classes, compared as
// whole values.
constexpr int kEntity = 0xF7D, kObject = 0x481;

// The rows must stand in the same order as the module's own table, since the two are compared
// index by index. Three rows have no DXF name: the services object and the two reactors, which are
// not stored in drawings.
const ClassRow kClasses[] = {
    {L"CCivilDbSurface", L"CCivilDbEntity", L"CIVIL_SURFACE", kEntity},
    {L"CCivilDbSurfaceTin", L"CCivilDbSurface", L"CIVIL_TIN_SURFACE", kEntity},
    {L"CCivilDbAlignment", L"CCivilDbFeature", L"CIVIL_ALIGNMENT", kEntity},
    {L"CCivilDbSite", L"CCivilDbEntity", L"CIVIL_SITE", kEntity},
    {L"CCivilDbSampleLine", L"CCivilDbEntity", L"CIVIL_SAMPLE_LINE", kEntity},
    {L"CCivilDbSurfaceStyle", L"CCivilDbStyle", L"CIVIL_SURFACE_STYLE", kObject},
    {L"CCivilDbAlignmentStyle", L"CCivilDbStyle", L"CIVIL_ALIGNMENT_STYLE", kObject},
    {L"CCivilDbSiteStyle", L"CCivilDbStyle", L"CIVIL_SITE_STYLE", kObject},
    {L"CCivilDbSampleLineStyle", L"CCivilDbStyle", L"CIVIL_SAMPLE_LINE_STYLE", kObject},
    {L"CSitemodelServices", L"AcRxService", L"", 0},
    {L"CCivilDbSection", L"CCivilDbEntity", L"CIVIL_SECTION", kEntity},
    {L"CCivilDbGradingGroup", L"CCivilDbObject", L"CIVIL_GRADING_GROUP", kObject},
    {L"CCivilDbScheduleTable", L"CCivilDbEntity", L"CIVIL_TABLE", kEntity},
    {L"CCivilDbScheduleTableStyle", L"CCivilDbStyle", L"CIVIL_TABLE_STYLE", kObject},
    {L"CCivilDbSampleLineGroup", L"CCivilDbEntity", L"CIVIL_SAMPLE_LINE_GROUP", kEntity},
    {L"CCivilDbSectionStyle", L"CCivilDbStyle", L"CIVIL_SECTION_STYLE", kObject},
    {L"CCivilDbSlopePattern", L"CCivilDbStyle", L"CIVIL_SLOPE_PATTERN", kObject},
    {L"CCivilDbVarsLand", L"CCivilDbVars", L"CIVIL_VARS_LAND", kObject},
    {L"CSitemodelEventReactor", L"AcRxEventReactor", L"", 0},
    {L"CCivilDbFeature", L"CCivilDbEntity", L"CIVIL_FEATURE", kEntity},
    {L"CCivilDbFeatureLine", L"CCivilDbFeature", L"CIVIL_FEATURE_LINE", kEntity},
    {L"CCivilDbFace", L"CCivilDbEntity", L"CIVIL_FACE", kEntity},
    {L"CCivilDbGrading", L"CCivilDbFace", L"CIVIL_GRADING", kEntity},
    {L"CCivilDbGraph", L"CCivilDbEntity", L"CIVIL_GRAPH", kEntity},
    {L"CCivilDbGraphCrossSection", L"CCivilDbGraph", L"CIVIL_GRAPH_SECTION_VIEW", kEntity},
    {L"CCivilDbGraphStyle", L"CCivilDbStyle", L"CIVIL_GRAPH_STYLE", kObject},
    {L"CCivilDbGraphStyleCrossSection", L"CCivilDbGraphStyle", L"CIVIL_SECTION_VIEW_STYLE", kObject},
    {L"CCivilDbGraphStyleBands", L"CCivilDbStyle", L"CIVIL_BAND_STYLE", kObject},
    {L"CCivilDbGraphStyleSectionBands", L"CCivilDbGraphStyleBands", L"CIVIL_SECTION_VIEW_BAND_STYLE", kObject},
    {L"CCivilDbGraphStyleSectionDataBands", L"CCivilDbGraphStyleSectionBands",
     L"CIVIL_SECTION_VIEW_DATA_BAND_STYLE", kObject},
    {L"CCivilDbFeatureLineStyle", L"CCivilDbStyle", L"CIVIL_FEATURE_LINE_STYLE", kObject},
    {L"CCivilDbGradingStyle", L"CCivilDbStyle", L"CIVIL_GRADING_STYLE", kObject},
    {L"CSitemodelDatabaseReactor", L"AcDbDatabaseReactor", L"", 0},
};

// For failure messages. A null name becomes a visible text, as building a wide string from null is
// undefined.
std::string Narrow(const wchar_t* text) {
    return platform::WideToUtf8(text != nullptr ? text : L"(null)");
}

bool ServiceRegistered(const wchar_t* name) {
    AcRxDictionary* services = acrxServiceDictionary();
    return services != nullptr && services->at(name) != nullptr;
}

// State in the class and service dictionaries belongs to the process, not to a drawing, so what
// one test leaves there would reach the next. The helpers therefore look at the dictionaries
// directly.
class SitemodelShell : public suitetest::KitTest {
protected:
    void TearDown() override {
        // Reached with the module loaded when an ASSERT ended a test early. It is unloaded before
        // the base class takes its own part down.
        if (acrxDynamicLinker->isModuleLoaded(L"sitemodel")) acedArxUnload(L"sitemodel");
        KitTest::TearDown();
    }
    static bool NoClassOfTheModule() {
        bool none = true;
        // Runs through the whole table instead of stopping at the first class found, so a failure
        // names each one that was left.
        for (const ClassRow& row : kClasses) {
            if (acrxFindAcRxClass(row.name) != nullptr) {
                ADD_FAILURE() << "left: " << Narrow(row.name);
                none = false;
            }
        }
        return none;
    }
    // Reports each remainder as a failure of its own and also returns a result for the caller's
    // EXPECT. The classes are checked once and the answer kept, so that they are not reported
    // twice.
    static bool NothingOfTheModuleLeft() {
        const bool classes = NoClassOfTheModule();
        EXPECT_FALSE(ServiceRegistered(L"sitemodel"));
        EXPECT_FALSE(ServiceRegistered(L"KvSitemodelServices"));
        EXPECT_EQ(GetSitemodelServices(), nullptr);
        return classes && !ServiceRegistered(L"sitemodel") && !ServiceRegistered(L"KvSitemodelServices");
    }
};

TEST_F(SitemodelShell, TheTableMatchesTheClassesTheModuleRegisters) {
    // An ASSERT, because the loop indexes kClasses by the module's count and must not run past its
    // end.
    ASSERT_EQ(sitemodel::shell::ClassCount(), static_cast<int>(std::size(kClasses)));
    for (int i = 0; i < sitemodel::shell::ClassCount(); ++i)
        EXPECT_EQ(std::wstring(sitemodel::shell::ClassName(i)), kClasses[i].name) << i;
}

// The second round is the real test of the unload: a class, a service or a descriptor pointer left
// by the first would show when everything is registered again.
TEST_F(SitemodelShell, LoadingRegistersClassesServicesAndNamesAndUnloadingTakesThemBackAgainAndAgain) {
    // The foundation has to be away at the start, or the module would find it present and rightly
    // leave it loaded, and the check at the end of the round would fail.
    ASSERT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        {
            // The drawing lives in an inner block; when it goes out of scope the module is
            // unloaded with it, and the checks after the block see the state that follows.
            suitetest::Drawing drawing({L"sitemodel"});
            ASSERT_TRUE(drawing.Ok()) << drawing.Error();
            EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
            for (const ClassRow& row : kClasses) {
                SCOPED_TRACE(Narrow(row.name));
                const AcRxClass* cls = acrxFindAcRxClass(row.name);
                ASSERT_NE(cls, nullptr);
                // The parent is reached through the built class hierarchy, so this also shows that
                // the hierarchy was built after registration.
                ASSERT_NE(cls->myParent(), nullptr);
                EXPECT_STREQ(cls->myParent()->name(), row.parent);
                EXPECT_STREQ(cls->dxfName(), row.dxf);
                EXPECT_EQ(cls->proxyFlags(), row.proxyFlags);
                // Classes with a DXF name can be stored and must be creatable by the host from
                // their name alone; the others have no constructor to offer.
                if (*row.dxf != 0) {
                    EXPECT_EQ(cls->dwgVersion(), 23);
                    EXPECT_EQ(cls->maintenanceVersion(), 3);
                    AcRxObject* made = cls->create();
                    EXPECT_NE(AcDbObject::cast(made), nullptr);
                    // The object was not added to a drawing, so it still belongs to the test and
                    // is deleted, not closed.
                    delete made;
                } else {
                    EXPECT_EQ(cls->constructor(), nullptr);
                }
            }
            EXPECT_TRUE(ServiceRegistered(L"sitemodel"));
            EXPECT_TRUE(ServiceRegistered(L"KvSitemodelServices"));
            const struct {
                const wchar_t* cls;
                const wchar_t* name;
                bool icon;
            } shown[] = {
                {L"CCivilDbSurfaceTin", L"曲面", true},         {L"CCivilDbAlignment", L"路线", true},
                {L"CCivilDbSampleLine", L"断面线", false},      {L"CCivilDbSection", L"断面", true},
                {L"CCivilDbGraphCrossSection", L"断面图", true}, {L"CCivilDbFeatureLine", L"要素线", false},
                {L"CCivilDbGrading", L"放坡", false},           {L"CCivilDbGradingGroup", L"放坡组", false},
            };
            for (const auto& row : shown) {
                SCOPED_TRACE(Narrow(row.cls));
                CString name;
                ASSERT_NE(Tarvel::getClassDisplayName(acrxFindAcRxClass(row.cls), name), nullptr);
                EXPECT_EQ(std::wstring(name.GetString()), row.name);
                // Compares whether there is an icon with whether one is expected, so an icon on a
                // class that should have none fails too.
                EXPECT_EQ(Tarvel::getClassIcon(acrxFindAcRxClass(row.cls)) != nullptr, row.icon);
            }
        }
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"sitemodel"));
        EXPECT_TRUE(NothingOfTheModuleLeft());
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe")); // loaded by the module, unloaded with it
    }
}

TEST_F(SitemodelShell, TheConsoleHostLoadsAndUnloadsTheModule) {
    // The script evaluates one harmless expression and quits, so status 0 and an empty failure
    // list speak for the loading and unloading alone.
    const suitetest::HostRun run = suitetest::RunHostScript(L"(princ)\nQUIT\n", {L"sitemodel"}, m_root);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.failures.empty());
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"sitemodel"));
    EXPECT_TRUE(NothingOfTheModuleLeft());
}

TEST_F(SitemodelShell, WithoutItsFoundationTheLoadFailsAndLeavesNothing) {
    suitetest::Drawing drawing;
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    // The load stops at the foundation, before a class is registered or a service made.
    EXPECT_THROW(sitemodel::shell::InitSitemodel(L"nodbframe.dbx"), std::runtime_error);
    // Called by hand, as InitSitemodel was not run through the entry point. No row is marked and
    // no foundation name is kept, so each of its steps finds nothing to do.
    sitemodel::shell::UnloadSitemodel();
    EXPECT_TRUE(NothingOfTheModuleLeft());
}

// The host goes on: the load fails with the name in the trace.
TEST_F(SitemodelShell, AClassNameHeldByAnotherClassFailsTheLoadWithATrace) {
    suitetest::Drawing host({L"dbframe"});
    ASSERT_TRUE(host.Ok()) << host.Error();
    // Takes one of the module's names before it loads. The class only needs to be a different one;
    // its parent plays no part in the conflict.
    AcRxClass* foreign = newAcRxClass(L"CCivilDbSite", L"AcDbEntity");
    ASSERT_NE(foreign, nullptr);
    suitetest::CommandLineText();
    EXPECT_NE(acedArxLoad(L"sitemodel"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"sitemodel"));
    EXPECT_NE(suitetest::CommandLineText().find(L"Class mismatch: CCivilDbSite"), std::wstring::npos);
    // CCivilDbSurface stands before CCivilDbSite in the table. It is missing because all names are
    // checked in a first pass; with a single pass it would have been made before the conflict was
    // met.
    EXPECT_EQ(acrxFindAcRxClass(L"CCivilDbSurface"), nullptr);
    // The clean-up after the failed load must not delete the other owner's class: its row was not
    // marked as registered.
    EXPECT_EQ(acrxFindAcRxClass(L"CCivilDbSite"), foreign);
    EXPECT_FALSE(ServiceRegistered(L"KvSitemodelServices"));
    // The test made the class and removes it, or later loads in this process would meet the same
    // conflict.
    deleteAcRxClass(foreign);
}

// While the module is away the drawing's surface is a proxy that may be
// erased, recoloured and moved to another layer but neither transformed
// nor copied; loading the module again makes it a surface, initialises the
// drawing once more and the database reactor leaves the drawing.
TEST_F(SitemodelShell, LandEntitiesAreProxiesWhileTheModuleIsAwayAndComeBack) {
    // dbframe is loaded with the drawing, before the module, so unloading the module leaves it in
    // place and only the land classes go away.
    suitetest::Drawing drawing({L"dbframe"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    AcDbDatabase* db = drawing.Db();
    ASSERT_EQ(acedArxLoad(L"sitemodel"), RTNORM) << Narrow(acrxDynamicLinker->lastError());
    AcDbObjectId natural, design;
    {
        CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForRead, db);
        ASSERT_NE(vars, nullptr);
        natural = vars->GetNaturalSurfaceId();
        design = vars->GetDesignSurfaceId();
        // Closed before the unload, so that no land object is open when its class goes. The two
        // surface ids stay usable, as they do not depend on the class.
        vars->close();
    }
    ASSERT_FALSE(natural.isNull());
    // The load itself attached the reactor to the drawing that was already open; the end of the
    // test compares with this.
    ASSERT_TRUE(GetSitemodelServices()->GetDatabaseReactor()->IsAttachedTo(db));
    ASSERT_EQ(acedArxUnload(L"sitemodel"), RTNORM);

    AcDbEntity* proxy = nullptr;
    ASSERT_EQ(acdbOpenObject(proxy, natural, AcDb::kForWrite), Acad::eOk);
    EXPECT_NE(AcDbProxyEntity::cast(proxy), nullptr);
    // Colour 5 and layer "0" are read back after the module returns, which shows that changes made
    // to the proxy carry over to the surface.
    EXPECT_EQ(proxy->setColorIndex(5), Acad::eOk);
    EXPECT_EQ(proxy->setLayer(L"0"), Acad::eOk);
    EXPECT_NE(proxy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10.0, 0.0, 0.0))), Acad::eOk);
    AcDbEntity* copy = nullptr;
    EXPECT_NE(proxy->getTransformedCopy(AcGeMatrix3d::kIdentity, copy), Acad::eOk);
    // A refused copy is expected to leave the pointer null, and deleting null does nothing; a copy
    // made against expectation is freed.
    delete copy;
    proxy->close();
    AcDbEntity* other = nullptr;
    ASSERT_EQ(acdbOpenObject(other, design, AcDb::kForWrite), Acad::eOk);
    // Erasing is tried on the design surface, because the natural one is still needed to see it
    // come back.
    EXPECT_EQ(other->erase(), Acad::eOk);
    other->close();

    ASSERT_EQ(acedArxLoad(L"sitemodel"), RTNORM) << Narrow(acrxDynamicLinker->lastError());
    AcDbEntity* back = nullptr;
    // The same id as before the unload: the object kept its place in the drawing, and only the
    // class behind it changed.
    ASSERT_EQ(acdbOpenObject(back, natural, AcDb::kForRead), Acad::eOk);
    EXPECT_NE(CCivilDbSurfaceTin::cast(back), nullptr);
    EXPECT_EQ(back->colorIndex(), 5);
    EXPECT_EQ(std::wstring(back->layer().kwszPtr()), L"0");
    back->close();
    EXPECT_TRUE(CSitemodelServices::IsInited(db));
    EXPECT_FALSE(GetSitemodelServices()->GetDatabaseReactor()->IsAttachedTo(db));
    // Unloaded here and not left to TearDown, so that a failing unload is reported by this test.
    ASSERT_EQ(acedArxUnload(L"sitemodel"), RTNORM);
}

} // namespace
