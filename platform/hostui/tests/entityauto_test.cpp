// The entity automation object: created by the class id an entity reports,
// bound to the entity, its standard properties late-bound, its errors and
// the link manager's record of its last release.
#include "base/guid.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "hostui/entityauto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every test works on one line in the current space of a new drawing, known by its id in m_line,
// and on a layer 道路 that the line is not on yet.
class EntityAutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        acDocManager->appContextNewDocument(nullptr);
        AcDbDatabase* db = acdbCurDwg();
        AcDbLayerTable* t = nullptr;
        ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* r = new AcDbLayerTableRecord();
        r->setName(L"道路");
        // From here on the table owns the record, so it is closed and not deleted. Record and
        // table must both be closed before others can open them.
        t->add(r);
        r->close();
        t->close();
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
        // Takes over the drawing's current settings, among them the layer; this is why the first
        // test reads layer 0.
        line->setDatabaseDefaults(db);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        // Fills in m_line, but the line stays open until its own close() below. Without that close
        // the wrapper could not open it.
        ASSERT_EQ(space->appendAcDbEntity(m_line, line), Acad::eOk);
        space->close();
        line->close();
        // Starts the record at zero, so that the binding done by Wrap is the first event a test
        // sees.
        AcAxOleLinkManager::GetOleLinkManager()->ClearEvents();
    }
    void TearDown() override {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
    }
    // The wrapper of the line, made by the class id the line reports.
    IAcadEntity* Wrap() {
        CLSID clsid{};
        AcDbEntityPointer line(m_line, AcDb::kForRead);
        EXPECT_EQ(line->getClassID(&clsid), Acad::eOk);
        // Closed before the wrapper is bound, so that this read access does not stand in the way
        // of a later put.
        line.close();
        EXPECT_EQ(clsid, CLSID_AcadEntity);
        IAcadBaseObject* base = nullptr;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IAcadBaseObject,
                                   reinterpret_cast<void**>(&base)),
                  S_OK);
        if (!base) return nullptr;
        EXPECT_EQ(base->SetObjectId(m_line), S_OK);
        IAcadEntity* entity = nullptr;
        EXPECT_EQ(base->QueryInterface(IID_IAcadEntity, reinterpret_cast<void**>(&entity)), S_OK);
        // QueryInterface added a reference for `entity`. With the first one released here, the
        // caller holds the only reference and must release it.
        base->Release();
        return entity;
    }
    static DISPID Id(IAcadEntity* e, const wchar_t* name) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        // Stays DISPID_UNKNOWN when the name is not found, so a failed lookup shows up as a wrong
        // id.
        DISPID id = DISPID_UNKNOWN;
        e->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
        return id;
    }
    static HRESULT Get(IAcadEntity* e, DISPID id, _variant_t& out) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        return e->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &out, nullptr, nullptr);
    }
    static HRESULT Put(IAcadEntity* e, DISPID id, const _variant_t& value, EXCEPINFO* info = nullptr) {
        // A plain copy of the variant's bits: `value` still owns any string in it, so `arg` must
        // not be cleared.
        VARIANT arg = value;
        // COM wants the new value of a property put passed as a named argument with this id, hence
        // the counts 1 and 1 below.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&arg, &named, 1, 1};
        return e->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, info, nullptr);
    }
    AcDbObjectId m_line;
};

TEST_F(EntityAutomationTest, StandardPropertiesHaveTheirDispidsAndHostNames) {
    struct Row {
        const wchar_t* name;
        DISPID id;
        const wchar_t* display;
    };
    // The name `layer` is in lower case on purpose: names are found without regard to case. Color
    // and TrueColor are separate members that share one display name.
    const Row rows[] = {{L"Color", 0x500, L"颜色"},          {L"layer", 0x501, L"图层"},
                        {L"Linetype", 0x502, L"线型"},       {L"LinetypeScale", 0x503, L"线型比例"},
                        {L"PlotStyleName", 0x513, L"打印样式"}, {L"Lineweight", 0x514, L"线宽"},
                        {L"Hyperlinks", 0x515, L"超链接"},    {L"TrueColor", 0x516, L"颜色"},
                        {L"Material", 0x577, L"材质"}};
    IAcadEntity* e = Wrap();
    ASSERT_NE(e, nullptr);
    for (const Row& r : rows) {
        EXPECT_EQ(Id(e, r.name), r.id) << r.name;
        EXPECT_EQ(hostui::HostDisplayName(r.id), r.display) << r.name;
        _variant_t value;
        EXPECT_EQ(Get(e, r.id, value), S_OK) << r.name;
    }
    _variant_t layer;
    ASSERT_EQ(Get(e, hostui::kDispLayer, layer), S_OK);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(_bstr_t(layer))), L"0");
    e->Release();
}

TEST_F(EntityAutomationTest, APutChangesTheEntityAndARefusedValueCarriesErrorInformation) {
    IAcadEntity* e = Wrap();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Put(e, hostui::kDispLayer, _variant_t(L"道路")), S_OK);
    {
        AcDbEntityPointer line(m_line, AcDb::kForRead);
        EXPECT_EQ(std::wstring(line->layer().kwszPtr()), L"道路");
    }
    // Zeroed, so that strings the call leaves unset are null, which SysFreeString accepts. Strings
    // it does set belong to the caller and are freed below.
    EXCEPINFO info{};
    EXPECT_EQ(Put(e, hostui::kDispLayer, _variant_t(L"没有的图层"), &info), DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_INVALIDARG);
    EXPECT_EQ(std::wstring(info.bstrDescription), L"参数无效。");
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    {
        AcDbEntityPointer line(m_line, AcDb::kForRead);
        EXPECT_EQ(std::wstring(line->layer().kwszPtr()), L"道路") << "a refused value changes nothing";
    }
    // The first test reads Material with S_OK, so the id is known; only the put is missing.
    EXPECT_EQ(Put(e, hostui::kDispMaterial, _variant_t(L"x")), DISP_E_MEMBERNOTFOUND) << "read only";
    e->Release();
}

TEST_F(EntityAutomationTest, TheLastReleaseTellsTheLinkManager) {
    IAcadEntity* e = Wrap();
    ASSERT_NE(e, nullptr);
    // A reference to the manager's own list, so later events show up in it without asking again.
    auto& events = AcAxOleLinkManager::GetOleLinkManager()->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].set);
    e->AddRef();
    // The count goes from 2 back to 1, so the wrapper lives on and no event is recorded.
    e->Release();
    EXPECT_EQ(events.size(), 1u);
    // Drops the reference from Wrap, the last one. `e` must not be used after this.
    e->Release();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].id, m_line);
    EXPECT_FALSE(events[1].set);
}

} // namespace
