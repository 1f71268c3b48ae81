// The user-interface services: the product configuration, commands loaded
// on demand, command aliases, and the reactors the services own.
#include "editorkit/cmdloader.h"
#include "editorkit/edservices.h"
#include "editorkit/productconfig.h"
#include "editorkit/reactors.h"

#include "dbframe/assoc.h"
#include "dbframe/civilentity.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "makerlibs/corelib.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"
#include "testkit/drawing.h"
#include "xml/propexchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A civil entity drawn as a line (outside the unnamed namespace: its
// members are the class tree's).
class UiTestCivil : public Tarvel::CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(UiTestCivil);
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override {
        stream->Line(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000005, 0));
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(UiTestCivil, CCivilDbEntity, 23, 3, 0, UI_TEST_CIVIL, "editorkit tests")

namespace {

using namespace Tarvel;

const wchar_t* const kConfig = LR"(<?xml version="1.0" encoding="GBK"?>
<ProductConfig>
  <CommandAliases>
    <Alias Name=" dm " AcadCmd=" EDKDEMAND "/>
    <Alias Name="RG" AcadCmd="REGEN"/>
    <Alias Name="EMPTY" AcadCmd=""/>
    <Alias Name="AA" AcadCmd="aa"/>
    <Alias Name="AB" AcadCmd="BA"/>
    <Alias Name="BA" AcadCmd="ab"/>
    <Alias Name="DD" AcadCmd="dm"/>
  </CommandAliases>
  <Properties>
    <Property Name="Bin" Value=" $(InstallDir)bin\ " AcadVer="r17"/>
    <Property Name="Other" Value="other" AcadVer="R18"/>
    <Property Name="Full" Value="full" AcadVer="R17.0"/>
    <Property Name="Early" Value="$(Late)x"/>
    <Property Name="Late" Value="late"/>
    <Property Name="Blank" Value=""/>
  </Properties>
  <Applications>
    <Application Name="NoModule" Description="d">
      <Commands><Command GlobalName="EDKDEMAND"/></Commands>
    </Application>
    <Application Name=" Demand " Description=" 演示模块 " ModuleFileName="$(Bin)edkdemand.arx">
      <CommandGroups><CommandGroup Name="EDKDEMAND"/><CommandGroup Name=" "/></CommandGroups>
      <Commands>
        <Command GlobalName="EdkDemand" LocalName="演示"/>
        <Command GlobalName=" EDKONLY "/>
      </Commands>
    </Application>
    <Application Name="Second" ModuleFileName="second.arx">
      <Commands><Command GlobalName="EDKDEMAND"/></Commands>
    </Application>
  </Applications>
  <GalleryCenter CatalogFileName="$(Bin)gallery.xml"/>
</ProductConfig>
)";

// A reactor that hears which commands run.
struct Heard : AcEditorReactor {
    std::vector<std::wstring> started;
    void commandWillStart(const wchar_t* c) override { started.emplace_back(c); }
};

class UiServices : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        m_savedInstall = corelib::GetCoreApplication()->GetInstallFolder();
        corelib::GetCoreApplication()->SetInstallFolder(L"T:\\edk");
        suitetest::WriteText(L"T:\\edk\\ProductConfig.xml", kConfig);
    }
    void TearDown() override {
        destroyApplicationUiServices();
        if (acrxDynamicLinker->isModuleLoaded(L"T:\\edk\\bin\\edkdemand.arx"))
            acedArxUnload(L"T:\\edk\\bin\\edkdemand.arx");
        corelib::GetCoreApplication()->SetInstallFolder(m_savedInstall);
        DrawingTest::TearDown();
    }
    CApplicationUiServices* Create() {
        EXPECT_EQ(createApplicationUiServices(), 0);
        return getApplicationUiServices();
    }
    static CString Property(const wchar_t* name) {
        CString value;
        return getApplicationUiServices()->GetProperties()->Lookup(name, value) ? value : CString(L"<none>");
    }
    static bool Has(const std::wstring& text, const wchar_t* part) {
        return text.find(part) != std::wstring::npos;
    }

    CString m_savedInstall;
};

TEST_F(UiServices, TheProductConfigurationGivesPropertiesApplicationsAndAliases) {
    CApplicationUiServices* services = Create();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(acrxServiceDictionary()->at(kApplicationUiServicesName), services);

    struct Row {
        const wchar_t* name;
        const wchar_t* value;
    };
    const Row properties[] = {
        {L"InstallDir", L"T:\\edk\\"},
        {L"Bin", L"T:\\edk\\bin\\"}, // the release in lower case applies; trimmed
        {L"Other", L"<none>"},       // another release
        {L"Full", L"full"},          // the full release
        {L"Early", L"$(Late)x"},     // a later property is not expanded
        {L"Late", L"late"},
        {L"Blank", L"<none>"}, // an empty value is skipped
    };
    for (const Row& r : properties)
        EXPECT_EQ(Property(r.name), r.value) << r.name;

    ASSERT_EQ(services->GetApplications().size(), 2u); // the one without module file dropped
    const CApplicationInfo& demand = *services->GetApplications()[0];
    EXPECT_EQ(demand.m_name, L"Demand");
    EXPECT_EQ(demand.m_description, L"演示模块");
    EXPECT_EQ(demand.GetModuleFileName(), L"T:\\edk\\bin\\edkdemand.arx");
    ASSERT_EQ(demand.m_commandGroups.GetSize(), 1);
    ASSERT_EQ(demand.m_globalNames.GetSize(), 2);
    EXPECT_EQ(demand.m_localNames[1], L"EDKONLY"); // only a global name: both
    EXPECT_TRUE(demand.HasGlobalCommand(L"edkdemand"));
    EXPECT_TRUE(demand.HasLocalCommand(L"演示"));
    EXPECT_FALSE(demand.HasGlobalCommand(L"演示"));

    const Row aliases[] = {
        {L"DM", L"EDKDEMAND"}, // trimmed, upper case
        {L"RG", L"REGEN"},
        {L"EMPTY", L"<none>"}, // an empty target is ignored
    };
    for (const Row& r : aliases) {
        CString target;
        EXPECT_EQ(services->GetCommandAliases()->Lookup(r.name, target) ? target : CString(L"<none>"),
                  r.value)
            << r.name;
    }
    CString catalog;
    EXPECT_STREQ(getCatalogFileName(catalog), L"T:\\edk\\bin\\gallery.xml");
    // Each alias is a command of its group.
    EXPECT_EQ(acedRegCmds->groupCount(kCommandAliasesGroup), 6);
}

TEST_F(UiServices, WithoutTheFileNothingIsReadAndNothingIsReported) {
    std::filesystem::remove(Native(L"T:\\edk\\ProductConfig.xml"));
    CApplicationUiServices* services = Create();
    EXPECT_TRUE(services->GetApplications().empty());
    EXPECT_EQ(services->GetProperties()->GetCount(), 0);
    EXPECT_EQ(services->GetCommandAliases()->GetCount(), 0);
    EXPECT_TRUE(services->GetCatalogFileName().IsEmpty());
}

TEST_F(UiServices, AServiceAnotherModuleDependsOnStaysAlive) {
    CApplicationUiServices* services = Create();
    services->addDependency();
    destroyApplicationUiServices();
    EXPECT_EQ(getApplicationUiServices(), services);
    EXPECT_EQ(acedRegCmds->groupCount(kCommandAliasesGroup), 0); // the aliases go anyway
    services->removeDependency();
    destroyApplicationUiServices();
    EXPECT_EQ(getApplicationUiServices(), nullptr);
    EXPECT_EQ(acrxServiceDictionary()->at(kApplicationUiServicesName), nullptr);
}

TEST_F(UiServices, AnUnknownCommandLoadsTheFirstModuleThatListsItOnce) {
    Create();
    suitetest::CommandLineText();
    struct Row {
        const wchar_t* typed;
        bool loads;
    };
    const Row rows[] = {
        {L"edkdemand", true},  // lower case finds the global name
        {L"EDKDEMAND", false}, // loaded already
        {L"演示", false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(acedRunCommand(r.typed), RTNORM) << r.typed;
        const std::wstring text = suitetest::CommandLineText();
        EXPECT_EQ(Has(text, L"edkdemand loaded"), r.loads) << r.typed;
        EXPECT_TRUE(Has(text, L"edkdemand ran")) << r.typed;
    }
    EXPECT_EQ(acedRunCommand(L"NOBODYSCOMMAND"), RTERROR);
}

TEST_F(UiServices, AliasesRunTheirTargetLoadingItsModuleOrOnTheCommandLine) {
    Create();
    suitetest::CommandLineText();
    EXPECT_EQ(acedRunCommand(L"dd"), RTNORM); // an alias of the alias DM
    std::wstring text = suitetest::CommandLineText();
    EXPECT_TRUE(Has(text, L"edkdemand loaded"));
    EXPECT_TRUE(Has(text, L"edkdemand ran"));
    EXPECT_EQ(acedRunCommand(L"DM"), RTNORM);
    text = suitetest::CommandLineText();
    EXPECT_FALSE(Has(text, L"edkdemand loaded"));
    EXPECT_TRUE(Has(text, L"edkdemand ran"));

    // A built-in command goes to the command line.
    Heard heard;
    acedEditor->addReactor(&heard);
    EXPECT_EQ(acedRunCommand(L"rg"), RTNORM);
    acDocManager->runQueued();
    acedEditor->removeReactor(&heard);
    EXPECT_EQ(heard.started, (std::vector<std::wstring>{L"RG", L"REGEN"}));
}

// An alias naming itself, or two naming each other, called themselves
// without end; now the cycle ends with a message.
TEST_F(UiServices, AnAliasCycleEndsWithAMessage) {
    Create();
    for (const wchar_t* alias : {L"AA", L"AB", L"BA"}) {
        suitetest::CommandLineText();
        EXPECT_EQ(acedRunCommand(alias), RTNORM) << alias;
        EXPECT_TRUE(Has(suitetest::CommandLineText(), L"循环")) << alias;
    }
}

TEST_F(UiServices, EveryDocumentHasAFilterAndAMonitorWhileItIsOpen) {
    CApplicationUiServices* services = Create();
    CBaseDocumentReactor* reactor = services->GetDocumentReactor();
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_NE(reactor->filterOf(first), nullptr);
    ASSERT_NE(reactor->monitorOf(first), nullptr);
    const auto& monitors = first->inputPointManager()->monitors();
    EXPECT_EQ(std::count(monitors.begin(), monitors.end(), reactor->monitorOf(first)), 1);

    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = acDocManager->curDocument();
    EXPECT_NE(reactor->filterOf(second), nullptr);
    EXPECT_NE(reactor->monitorOf(second), nullptr);
    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    EXPECT_EQ(reactor->filterOf(second), nullptr);
    EXPECT_EQ(reactor->monitorOf(second), nullptr);

    // The monitor adds no tooltip.
    AcEdInputPointMonitorResult result;
    const AcArray<AcDbObjectId> picked;
    AcEdInputPoint point(first, AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500001, 3000001, 0), picked);
    EXPECT_EQ(reactor->monitorOf(first)->monitorInputPoint(point, result), Acad::eOk);
    EXPECT_FALSE(result.appendToTooltipStr());

    destroyApplicationUiServices();
    EXPECT_TRUE(first->inputPointManager()->monitors().empty());
}

TEST_F(UiServices, ACancelledCommandStillDeliversTheAssociationQueue) {
    CApplicationUiServices* services = Create();
    CAssocManager* manager = getApplicationServices()->GetAssocManager();
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    space->close();
    line->close();

    // The queue takes changes of the editor's current drawing.
    getApplicationServices()->SetEditorServices(getEditorServicesAcad());
    CBaseEditorReactor* reactor = services->GetEditorReactor();
    reactor->commandWillStart(L"MOVE");
    manager->QueueModified(id);
    ASSERT_EQ(manager->GetQueueCount(), 1);
    manager->SetCommandName(L"EARLIER");
    reactor->commandCancelled(L"MOVE");
    EXPECT_EQ(manager->GetQueueCount(), 0);
    EXPECT_TRUE(manager->GetCommandName().IsEmpty()); // delivered, not discarded

    reactor->commandWillStart(L"MOVE");
    manager->QueueModified(id);
    ASSERT_EQ(manager->GetQueueCount(), 1);
    reactor->commandEnded(L"MOVE");
    EXPECT_EQ(manager->GetQueueCount(), 0);
    getApplicationServices()->SetEditorServices(nullptr);
}

class CloneNames : public UiServices {
protected:
    void SetUp() override {
        UiServices::SetUp();
        UiTestCivil::rxInit();
        acrxBuildClassHierarchy();
        Create();
    }
    AcDbObjectId AddCivil(AcDbDatabase* db, const wchar_t* name) {
        auto* entity = new UiTestCivil;
        entity->SetName(name);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
    static CString NameOf(const AcDbObjectId& id) {
        UiTestCivil* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return L"<not open>";
        CString name = entity->GetName();
        entity->close();
        return name;
    }
    static AcDbObjectId Copy(const AcDbObjectId& id, AcDbDatabase* to) {
        AcDbObjectIdArray ids;
        ids.append(id);
        AcDbIdMapping map;
        Acad::ErrorStatus es = to == id.database()
                                   ? to->deepCloneObjects(ids, to->modelSpaceId(), map)
                                   : to->wblockCloneObjects(ids, to->modelSpaceId(), map, AcDb::kDrcIgnore);
        EXPECT_EQ(es, Acad::eOk);
        AcDbIdPair pair(id, AcDbObjectId::kNull, false);
        EXPECT_TRUE(map.compute(pair));
        return pair.value();
    }
};

TEST_F(CloneNames, CopiesInOneDrawingAreNumberedAndCopiesIntoAnotherKeepTheName) {
    const AcDbObjectId original = AddCivil(Db(), L"桩号");
    const AcDbObjectId first = Copy(original, Db());
    const AcDbObjectId second = Copy(original, Db());
    EXPECT_EQ(NameOf(original), L"桩号");
    EXPECT_EQ(NameOf(first), L"桩号 (1)");
    EXPECT_EQ(NameOf(second), L"桩号 (2)");
    // The whole current name is the base.
    EXPECT_EQ(NameOf(Copy(first, Db())), L"桩号 (1) (1)");

    AcDbDatabase* here = Db();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcDbDatabase* other = acDocManager->curDocument()->database();
    ASSERT_NE(other, here);
    EXPECT_EQ(NameOf(Copy(original, other)), L"桩号");
}

TEST_F(CloneNames, RenameCloneRefusesWhatIsNoCivilEntity) {
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    space->close();
    line->close();
    EXPECT_NE(CBaseEditorReactor::RenameClone(id), Acad::eOk);
}

} // namespace

namespace {

// A module another reactor proposed first stands.
TEST_F(UiServices, AProposalOfAnotherReactorStands) {
    Create();
    AcEdAppLoadList list;
    list.append(L"other.arx");
    EXPECT_FALSE(proposeModuleForCommand(L"EDKDEMAND", &list));
    EXPECT_EQ(list.length(), 1);
    AcEdAppLoadList empty;
    EXPECT_FALSE(proposeModuleForCommand(L"NOBODYSCOMMAND", &empty));
    ASSERT_TRUE(proposeModuleForCommand(L"演示", &empty)); // a local name
    EXPECT_STREQ(empty.moduleAt(0), L"T:\\edk\\bin\\edkdemand.arx");
    EXPECT_EQ(empty.reasonAt(0), AcEdAppLoadList::kOnCommandInvocation);
}

} // namespace
