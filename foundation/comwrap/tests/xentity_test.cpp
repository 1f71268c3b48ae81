// The DbEntity object on civil entities made by the tests: the palette's
// categories, rows and edits (with undo and a DXF round trip), the style
// name, entities that cannot be opened, creation in model space, the
// interface queries and the last release.
#include "xentity.h"

#include "comwrap/comwrap.h"
#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/messages.h"
#include "dbframe/sysvars.h"

#include "base/codepage.h"
#include "base/guid.h"
#include "cadhost/propertypalette.h"
#include "cadhost/session.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "hostui/entityext.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A style class and a civil entity styled by it (outside the unnamed
// namespace: their members are the class tree's).
class WrapTestStyle : public Tarvel::CCivilDbStyle {
public:
    ACRX_DECLARE_MEMBERS(WrapTestStyle);
};
class WrapTestCivil : public Tarvel::CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(WrapTestCivil);
    // When false, GetStyleClass answers null. That gives the style name test an entity whose style
    // name cannot be read.
    bool m_styled = true;
    AcRxClass* GetStyleClass() const override { return m_styled ? WrapTestStyle::desc() : nullptr; }
};
// The DXF names WRAP_TEST_STYLE and WRAP_TEST_CIVIL let objects of these classes be written and
// read back as themselves, which the round trip test relies on. The macros only define the
// members; SetUp registers the classes through rxInit.
ACRX_DXF_DEFINE_MEMBERS(WrapTestStyle, CCivilDbStyle, 23, 3, 0x481, WRAP_TEST_STYLE, "comwrap tests")
ACRX_DXF_DEFINE_MEMBERS(WrapTestCivil, CCivilDbEntity, 23, 3, 0xF7D, WRAP_TEST_CIVIL, "comwrap tests")

namespace {

// The one text expected for a failed access to name, description or style name, for reads as well
// as writes.
const wchar_t kOpenFailed[] = L"设置实体属性失败";

// The description of the thread's error information ("" when none).
std::wstring TakeError() {
    // GetErrorInfo hands over the thread's error object and clears it, so a second call without a
    // new failure gives an empty text. Call this directly after the failing member, before another
    // COM call can replace the information.
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info) return L"";
    BSTR text = nullptr;
    // The text belongs to the caller, so it is copied before it is freed. It may stay null, which
    // the copy turns into an empty string and SysFreeString accepts.
    info->GetDescription(&text);
    std::wstring description = text ? text : L"";
    SysFreeString(text);
    info->Release();
    return description;
}

// On success the caller owns a reference and must release it; on failure the result is null. T has
// to be the interface that iid names, because the cast from void* checks nothing.
template <class T> T* Ask(IUnknown* object, const IID& iid) {
    void* p = nullptr;
    return SUCCEEDED(object->QueryInterface(iid, &p)) ? static_cast<T*>(p) : nullptr;
}

// An event sink that counts the references it is given.
struct CountingSink : IUnknown {
    ULONG AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG Release() override { return static_cast<ULONG>(--refs); }
    // The count begins with the test's own reference, and Release never deletes because the sinks
    // live on the stack. One advise therefore gives 2, and 1 means that the connection point has
    // let go.
    long refs = 1;
};

class WrapperTest : public suitetest::DrawingTest {
protected:
    // Loading comwrap registers the class, without which Wrap could not create a DbEntity object
    // through CoCreateInstance.
    std::vector<std::wstring> Modules() const override { return {L"dbframe", L"comwrap"}; }
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        // Both classes are registered before the hierarchy is rebuilt; without the rebuild, the
        // runtime type checks behind isKindOf and the typed opens would not know them.
        WrapTestStyle::rxInit();
        WrapTestCivil::rxInit();
        acrxBuildClassHierarchy();
        AcArray<AcRxClass*> classes;
        classes.append(WrapTestStyle::desc());
        // Sets up the drawing's styles for the test's style class. The default style fetched next
        // is the one that entities from AddCivil show, without having been given a style.
        ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
        m_standard = Tarvel::getDefaultStyleId(WrapTestStyle::desc(), Db());
        ASSERT_FALSE(m_standard.isNull());
        m_options.echo = false;
    }
    void TearDown() override {
        // The display name sits on the class descriptor and not in the drawing, so it would
        // otherwise carry over into the next test.
        Tarvel::setClassDisplayName(WrapTestCivil::desc(), L"");
        suitetest::DrawingTest::TearDown();
    }

    // Hands the entity over to the drawing's model space and closes it. Callers go on with the id
    // alone: an entity still open for write could not be opened again by the palette or the
    // wrapper.
    AcDbObjectId Add(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
    AcDbObjectId AddCivil(const wchar_t* name, const wchar_t* description, bool styled = true) {
        auto* entity = new WrapTestCivil;
        entity->m_styled = styled;
        entity->SetName(name);
        entity->SetDescription(description);
        return Add(entity);
    }
    // The drawing owns the style afterwards. It is closed here so that a later lookup by name can
    // open it.
    AcDbObjectId AddStyle(const wchar_t* name) {
        auto* style = new WrapTestStyle;
        AcDbObjectId id;
        EXPECT_EQ(style->AddToDatabase(name, id, Db()), Acad::eOk);
        style->close();
        return id;
    }
    // A DbEntity object bound to the entity (or unbound for the null id).
    IDbEntity* Wrap(AcDbObjectId id) {
        // The object is created unbound and then tied to the entity by SetObjectId; a null id
        // skips that step. The caller owns the one reference returned. The checks are EXPECT
        // because gtest's ASSERT macros cannot be used in a function that returns a value.
        IDbEntity* wrapper = nullptr;
        EXPECT_EQ(CoCreateInstance(Tarvel::CCivilDbEntity::kAutomationClassId, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IDbEntity, reinterpret_cast<void**>(&wrapper)),
                  S_OK);
        if (wrapper && !id.isNull()) {
            IAcadBaseObject* base = Ask<IAcadBaseObject>(wrapper, IID_IAcadBaseObject);
            EXPECT_EQ(base->SetObjectId(id), S_OK);
            base->Release();
        }
        return wrapper;
    }
    // Name, description or style handle of a civil entity.
    std::wstring Read(AcDbObjectId id, int what) {
        Tarvel::CCivilDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return L"<none>";
        CString text = what == 0 ? e->GetName() : what == 1 ? e->GetDescription()
                                                             : Tarvel::objIdToHandleStr(e->GetStyleId());
        e->close();
        return text.GetString();
    }
    // U in the drawing through the console host (its session reads on past
    // the script's end).
    void Undo() {
        m_expectDry = true;
        // One call takes back one undo step, so a test calls this once per edit it wants reversed.
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(cadhost::RunScript(L"U\n", m_options), 0)
            << (cadhost::Failures().empty() ? std::string() : platform::WideToUtf8(cadhost::Failures()[0]));
    }

    AcDbObjectId m_standard;
    cadhost::Options m_options;
};

// Keeps the order of the rows, so comparing the result checks their sequence as well as their
// names.
std::vector<std::wstring> RowNames(const cadhost::PaletteCategory& category) {
    std::vector<std::wstring> names;
    for (const cadhost::PaletteRow& r : category.rows) names.push_back(r.name);
    return names;
}

TEST_F(WrapperTest, ThePaletteShowsTheInformationRowsBesideTheHostsGeneralRows) {
    const AcDbObjectId id = AddCivil(L"一号路", L"主线");
    cadhost::PropertyPalette palette;
    ASSERT_TRUE(palette.Show(id));
    // Must hold before the two references are taken, since they index the list directly. The order
    // counts too: the host's category first, the entity's own second.
    ASSERT_EQ(palette.Categories().size(), 2u);
    const cadhost::PaletteCategory& general = palette.Categories()[0];
    const cadhost::PaletteCategory& information = palette.Categories()[1];
    EXPECT_EQ(general.name, L"常规");
    EXPECT_EQ(RowNames(general), (std::vector<std::wstring>{L"颜色", L"图层", L"线型", L"线型比例", L"打印样式",
                                                             L"线宽", L"超链接", L"材质"}));
    EXPECT_EQ(information.name, L"信息");
    EXPECT_EQ(RowNames(information), (std::vector<std::wstring>{L"名称", L"描述", L"样式"}));
    struct Row {
        const wchar_t* name;
        const wchar_t* value;
    };
    // The style reads 标准 although AddCivil set none: it is the default style prepared in SetUp.
    // The layer row, with layer 0, shows that Find also reaches the host's category.
    for (const Row& row : {Row{L"名称", L"一号路"}, Row{L"描述", L"主线"}, Row{L"样式", L"标准"}, Row{L"图层", L"0"}}) {
        SCOPED_TRACE(platform::WideToUtf8(row.name));
        ASSERT_NE(palette.Find(row.name), nullptr);
        EXPECT_EQ(palette.Find(row.name)->value, row.value);
        EXPECT_TRUE(palette.Find(row.name)->editable);
    }
}

TEST_F(WrapperTest, AnEmptyNameShowsTheClassDisplayNameAndTheHandle) {
    Tarvel::setClassDisplayName(WrapTestCivil::desc(), L"测试实体");
    const AcDbObjectId id = AddCivil(L"", L"描述");
    cadhost::PropertyPalette palette;
    ASSERT_TRUE(palette.Show(id));
    ASSERT_NE(palette.Find(L"名称"), nullptr);
    // The expected text is the display name followed directly by the handle: an entity with handle
    // 2A would show 测试实体2A.
    EXPECT_EQ(palette.Find(L"名称")->value, L"测试实体" + std::wstring(Tarvel::objIdToHandleStr(id).GetString()));
}

TEST_F(WrapperTest, EditingNameAndDescriptionChangesTheEntityUndoesAndSurvivesADxfRoundTrip) {
    const AcDbObjectId id = AddCivil(L"旧名", L"旧描述");
    cadhost::PropertyPalette palette;
    ASSERT_TRUE(palette.Show(id));
    std::wstring error;
    // Each edit becomes an undo step of its own. Name first and description second fixes the order
    // in which the two undos below take them back.
    ASSERT_TRUE(palette.Edit(L"名称", L"新名", &error)) << platform::WideToUtf8(error);
    ASSERT_TRUE(palette.Edit(L"描述", L"新描述", &error)) << platform::WideToUtf8(error);
    EXPECT_EQ(Read(id, 0), L"新名");
    EXPECT_EQ(Read(id, 1), L"新描述");
    // The palette must show the new value without another call of Show.
    EXPECT_EQ(palette.Find(L"名称")->value, L"新名");

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    {
        // Built without the default drawing, as a database needs to be before a file is read into
        // it, and without a document.
        AcDbDatabase reopened(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
        AcDbObjectId again;
        // Object ids hold only within one database, so the entity is found again by its handle,
        // which DXF keeps. The false argument forbids creating an entry, so a lost entity makes
        // the call fail.
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
        Tarvel::CCivilDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, again, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(e->GetName(), L"新名");
        EXPECT_EQ(e->GetDescription(), L"新描述");
        // The entity has to be closed before the block ends and destroys its database.
        e->close();
    }

    palette.Clear();
    Undo();
    // The first undo reverses only the later edit: the description is old again while the name is
    // still the new one. The second undo then restores the name.
    EXPECT_EQ(Read(id, 1), L"旧描述");
    EXPECT_EQ(Read(id, 0), L"新名");
    Undo();
    EXPECT_EQ(Read(id, 0), L"旧名");
}

TEST_F(WrapperTest, TheStyleNameReadsSetsUndoesAndRefusesAMissingStyle) {
    const AcDbObjectId other = AddStyle(L"设计");
    const AcDbObjectId styled = AddCivil(L"甲", L"描述");
    const AcDbObjectId unstyled = AddCivil(L"乙", L"描述", false);
    const std::wstring standard = Tarvel::objIdToHandleStr(m_standard).GetString();
    {
        IDbEntity* wrapper = Wrap(unstyled);
        BSTR name = nullptr;
        // An entity without a style class makes the read fail instead of giving an empty name. The
        // caller gets no string to free, and the error information is set.
        EXPECT_EQ(wrapper->get_StyleName(&name), E_FAIL);
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(TakeError(), kOpenFailed);
        wrapper->Release();
    }
    cadhost::PropertyPalette palette;
    ASSERT_TRUE(palette.Show(styled));
    EXPECT_EQ(palette.Find(L"样式")->value, L"标准");
    std::wstring error;
    // The palette passes on the description of the wrapper's error information, so its text equals
    // the one that a direct call leaves behind.
    EXPECT_FALSE(palette.Edit(L"样式", L"没有的样式", &error));
    EXPECT_EQ(error, kOpenFailed);
    EXPECT_EQ(Read(styled, 2), standard) << "a missing style changes nothing";
    ASSERT_TRUE(palette.Edit(L"样式", L"设计", &error)) << platform::WideToUtf8(error);
    // Compares handles and not names, which proves that the entity refers to the added style
    // object itself.
    EXPECT_EQ(Read(styled, 2), std::wstring(Tarvel::objIdToHandleStr(other).GetString()));
    EXPECT_EQ(palette.Find(L"样式")->value, L"设计");
    palette.Clear();
    Undo();
    EXPECT_EQ(Read(styled, 2), standard);
}

TEST_F(WrapperTest, AnEntityThatCannotBeOpenedFailsEveryOwnMember) {
    // A line is a valid entity but not a civil one, so it opens in general and fails only when a
    // civil entity is asked for.
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    const AcDbObjectId lineId = Add(line);
    using Member = std::function<HRESULT(IDbEntity*)>;
    // Shared by the three put calls through capture by reference, so it must live until the loop
    // is done. An input string stays the caller's under COM rules, which is why it can be passed
    // repeatedly and is freed once.
    const BSTR text = SysAllocString(L"值");
    const std::vector<std::pair<const char*, Member>> members = {
        {"get_Name", [](IDbEntity* e) { BSTR s = nullptr; return e->get_Name(&s); }},
        {"put_Name", [&](IDbEntity* e) { return e->put_Name(text); }},
        {"get_Description", [](IDbEntity* e) { BSTR s = nullptr; return e->get_Description(&s); }},
        {"put_Description", [&](IDbEntity* e) { return e->put_Description(text); }},
        {"get_StyleName", [](IDbEntity* e) { BSTR s = nullptr; return e->get_StyleName(&s); }},
        {"put_StyleName", [&](IDbEntity* e) { return e->put_StyleName(text); }},
    };
    // Bound to an entity that is not a civil one, and bound to nothing.
    for (AcDbObjectId bound : {lineId, AcDbObjectId()}) {
        // Binding to the line succeeds, as Wrap itself checks; the refusal comes later, from the
        // open inside each member. The null id leaves the wrapper unbound and must fail in the
        // same way.
        IDbEntity* wrapper = Wrap(bound);
        for (const auto& [name, call] : members) {
            SCOPED_TRACE(name);
            EXPECT_EQ(call(wrapper), E_FAIL);
            // Reading the error also clears it, so each member has to set the information anew; a
            // text left by the previous one cannot pass this check.
            EXPECT_EQ(TakeError(), kOpenFailed);
        }
        wrapper->Release();
    }
    SysFreeString(text);
}

TEST_F(WrapperTest, CreatingAndAddingToModelSpaceGivesABoundCivilEntityWithTheDrawingsDefaults) {
    AddLayer(L"道路");
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId road;
    ASSERT_EQ(layers->getAt(L"道路", road), Acad::eOk);
    layers->close();
    // The current layer 道路 and colour 1 differ from what a new drawing starts with, so finding
    // them on the created entity proves that it took the drawing's settings.
    ASSERT_EQ(Db()->setClayer(road), Acad::eOk);
    AcCmColor red;
    red.setColorIndex(1);
    ASSERT_EQ(Db()->setCecolor(red), Acad::eOk);

    IDbEntity* wrapper = Wrap(AcDbObjectId());
    IAcadBaseObject2* base2 = Ask<IAcadBaseObject2>(wrapper, IID_IAcadBaseObject2);
    ASSERT_NE(base2, nullptr);
    // Starts true so that the false result shows ForceDbResident wrote to it.
    VARIANT_BOOL flag = VARIANT_TRUE;
    EXPECT_EQ(base2->ForceDbResident(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(base2->ObjectExists(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    // Creation and insertion are two steps. After this call ObjectExists already answers true,
    // although the entity is in no database until AddToDb puts it there.
    ASSERT_EQ(base2->CreateObject(Db()->modelSpaceId()), S_OK);
    EXPECT_EQ(base2->ObjectExists(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    AcDbObjectId id;
    ASSERT_EQ(base2->AddToDb(id, Db()->modelSpaceId()), S_OK);
    {
        AcDbEntity* made = nullptr;
        // That this open succeeds also shows that AddToDb closed the entity after inserting it;
        // one left open for write would refuse a reader.
        ASSERT_EQ(acdbOpenObject(made, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(made->isKindOf(Tarvel::CCivilDbEntity::desc()));
        EXPECT_EQ(std::wstring(made->layer().kwszPtr()), L"道路");
        EXPECT_EQ(made->colorIndex(), 1);
        made->close();
    }
    IAcadBaseObject* base = Ask<IAcadBaseObject>(wrapper, IID_IAcadBaseObject);
    AcDbObjectId bound;
    // AddToDb must have bound the wrapper as well: nobody called SetObjectId, yet the id it
    // reports is that of the new entity.
    EXPECT_EQ(base->GetObjectId(&bound), S_OK);
    EXPECT_EQ(bound, id);
    base->Release();
    BSTR name = nullptr;
    ASSERT_EQ(wrapper->get_Description(&name), S_OK);
    // The test never set a description, so this is the text a newly created civil entity starts
    // with.
    EXPECT_EQ(std::wstring(name), L"描述");
    SysFreeString(name);

    // Owners that do not open as a block.
    const AcDbObjectId line = Add(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500005, 3000000, 0)));
    for (AcDbObjectId owner : {line, AcDbObjectId()}) {
        AcDbObjectId none;
        // The line exists but is no block, and the null id opens nothing. Both end in the same
        // failure, and the id handed in stays null.
        EXPECT_EQ(base2->AddToDb(none, owner), E_FAIL);
        EXPECT_EQ(TakeError(), L"Failed to add CCivilDbEntity to database");
        EXPECT_TRUE(none.isNull());
    }
    // A null owner is refused at creation already, with a text of its own that tells this step
    // from a failed insertion.
    EXPECT_EQ(base2->CreateObject(AcDbObjectId()), E_FAIL);
    EXPECT_EQ(TakeError(), L"Failed to create CCivilDbEntity");
    base2->Release();
    wrapper->Release();
}

TEST_F(WrapperTest, InterfaceQueries) {
    IDbEntity* wrapper = Wrap(AddCivil(L"甲", L"描述"));
    ISupportErrorInfo* support = Ask<ISupportErrorInfo>(wrapper, IID_ISupportErrorInfo);
    ASSERT_NE(support, nullptr);
    struct SupportRow {
        const IID* iid;
        HRESULT expected;
    };
    // Being implemented is not enough for S_OK: IConnectionPointContainer is an interface of the
    // object and still gives S_FALSE. A caller should look for error information only after a
    // failure in an interface that gives S_OK.
    for (const SupportRow& row : {SupportRow{&IID_IDbEntity, S_OK}, SupportRow{&IID_IAcadObject, S_OK},
                                  SupportRow{&IID_IPerPropertyBrowsing, S_OK}, SupportRow{&IID_IAcadEntity, S_FALSE},
                                  SupportRow{&IID_IConnectionPointContainer, S_FALSE},
                                  SupportRow{&IID_IUnknown, S_FALSE}}) {
        SCOPED_TRACE(platform::WideToUtf8(platform::GuidToString(*row.iid)));
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(*row.iid), row.expected);
    }
    support->Release();

    IOPMPropertyExpander* expander = Ask<IOPMPropertyExpander>(wrapper, IID_IOPMPropertyExpander);
    ASSERT_NE(expander, nullptr);
    VARIANT value{};
    CALPOLESTR strings{};
    CADWORD cookies{};
    short grouping = 0;
    long count = 0;
    struct ExpanderRow {
        const char* member;
        HRESULT withOutput;
        HRESULT withNull;
    };
    // The calls run while this table is being built; the loop below only compares the stored
    // results. SetElementValue has no output pointer, so its last column is a constant and not a
    // call.
    const ExpanderRow expanderRows[] = {
        {"GetElementValue", expander->GetElementValue(1, 0, &value), expander->GetElementValue(1, 0, nullptr)},
        {"SetElementValue", expander->SetElementValue(1, 0, value), E_NOTIMPL},
        {"GetElementStrings", expander->GetElementStrings(1, &strings, &cookies),
         expander->GetElementStrings(1, nullptr, &cookies)},
        {"GetElementGrouping", expander->GetElementGrouping(1, &grouping), expander->GetElementGrouping(1, nullptr)},
        {"GetGroupCount", expander->GetGroupCount(1, &count), expander->GetGroupCount(1, nullptr)},
    };
    for (const ExpanderRow& row : expanderRows) {
        SCOPED_TRACE(row.member);
        EXPECT_EQ(row.withOutput, E_NOTIMPL);
        // The four members with outputs must answer E_POINTER for null, which means that the
        // pointer is checked before the plain E_NOTIMPL. SetElementValue is the exception and
        // expects E_NOTIMPL here too.
        EXPECT_EQ(row.withNull, row.withOutput == E_NOTIMPL && std::string(row.member) == "SetElementValue"
                                    ? E_NOTIMPL
                                    : E_POINTER);
    }
    expander->Release();

    IRetrieveApplication* retrieve = Ask<IRetrieveApplication>(wrapper, IID_IRetrieveApplication);
    ASSERT_NE(retrieve, nullptr);
    IDispatch* app = nullptr;
    EXPECT_EQ(retrieve->GetApplicationObject(&app), E_FAIL) << "none yet";
    // Two more wrappers play the application, since SetApplicationObject asks for no more than an
    // IDispatch.
    IDbEntity* first = Wrap(AcDbObjectId());
    IDbEntity* second = Wrap(AcDbObjectId());
    EXPECT_EQ(retrieve->SetApplicationObject(first), S_OK);
    EXPECT_EQ(retrieve->SetApplicationObject(second), E_FAIL) << "a second one is refused";
    // The refused second call must not have disturbed the first: the object handed back is the
    // very one set before. It comes with a reference of its own, released below.
    ASSERT_EQ(retrieve->GetApplicationObject(&app), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(app), static_cast<IUnknown*>(static_cast<IDispatch*>(first)));
    app->Release();
    retrieve->Release();
    second->Release();
    first->Release();
    wrapper->Release();
}

TEST_F(WrapperTest, TheLastReleaseTellsTheLinkManagerAndReleasesTheSinks) {
    const AcDbObjectId id = AddCivil(L"甲", L"描述");
    // The link manager is shared beyond this test, so its log is emptied before the wrapper is
    // made.
    AcAxOleLinkManager::GetOleLinkManager()->ClearEvents();
    IDbEntity* wrapper = Wrap(id);
    IConnectionPointContainer* container = Ask<IConnectionPointContainer>(wrapper, IID_IConnectionPointContainer);
    ASSERT_NE(container, nullptr);
    CountingSink events;
    CountingSink notify;
    for (auto [iid, sink] : {std::pair{&IID_IAcadObjectEvents, &events}, std::pair{&IID_IPropertyNotifySink, &notify}}) {
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(container->FindConnectionPoint(*iid, &point), S_OK);
        // The cookie is not kept and Unadvise is never called, so the sinks can be let go only
        // when the wrapper itself ends.
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
        // A connection point counts its references on the wrapper. A point left unreleased would
        // keep the wrapper alive, and the release below would not be the last.
        point->Release();
    }
    IConnectionPoint* none = nullptr;
    // The object does implement IDbEntity, but connection points exist only for the object events
    // and the property change notification.
    EXPECT_EQ(container->FindConnectionPoint(IID_IDbEntity, &none), CONNECT_E_NOCONNECTION);
    container->Release();
    // The sink's own reference plus the one taken by Advise.
    EXPECT_EQ(events.refs, 2);
    EXPECT_EQ(notify.refs, 2);
    // The points and the container were released before, so this drops the last reference and the
    // destruction runs within the call.
    wrapper->Release();
    EXPECT_EQ(events.refs, 1);
    EXPECT_EQ(notify.refs, 1);
    const auto& log = AcAxOleLinkManager::GetOleLinkManager()->Events();
    ASSERT_FALSE(log.empty());
    // The newest entry must concern this entity and report the link as removed. The log belongs to
    // the manager and can therefore be read after the wrapper is gone.
    EXPECT_EQ(log.back().id, id);
    EXPECT_FALSE(log.back().set) << "the entity no longer has the wrapper";
}

} // namespace
