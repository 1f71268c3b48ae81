// Extended data and extended records through OxData, entity data by group
// code, and the list editing of kv_kzsjxz.
#include "drafting_test.h"

#include "drafting/entcreate.h"
#include "drafting/oentity.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "mfc/collections.h"

using draftingtest::DraftingTest;

namespace {

class OxDataTest : public DraftingTest {
protected:
    AcDbObjectId NewLine() {
        AcDbObjectId id;
        EXPECT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), id));
        return id;
    }
};

TEST_F(OxDataTest, FirstWriteRegistersTheApplicationAndFillsGaps) {
    OxData ox(NewLine());
    ASSERT_TRUE(ox.SetxData(L"KV_TEST", 1000, L"x", 2));
    CString text = L"unchanged";
    EXPECT_EQ(ox.GetxData(L"KV_TEST", 1000, text, 2), 2);
    EXPECT_EQ(text, L"x");
    EXPECT_EQ(ox.GetxData(L"KV_TEST", 1000, text, 0), 0);
    EXPECT_EQ(text, L"");
    // Beyond the stored values: the last one and its index.
    EXPECT_EQ(ox.GetxData(L"KV_TEST", 1000, text, 5), 2);
    EXPECT_EQ(text, L"x");

    resbuf* chain = ox.GetXResBuf(L"KV_TEST");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->restype, 1001);
    EXPECT_EQ(KV::GetRbLength(chain), 4);
    acutRelRb(chain);
}

TEST_F(OxDataTest, ValuesOfEveryKindByCodeAndIndex) {
    OxData ox(NewLine());
    double p[3] = {1, 2, 3};
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1070, 7));
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1071, 70000L));
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1040, 2.5));
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1010, p));
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1070, -3, 1));
    int i = 0;
    long l = 0;
    double d = 0, q[3] = {0, 0, 0};
    EXPECT_EQ(ox.GetxData(L"KV_A", 1070, i), 0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(ox.GetxData(L"KV_A", 1070, i, 1), 1);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(ox.GetxData(L"KV_A", 1071, l), 0);
    EXPECT_EQ(l, 70000);
    EXPECT_EQ(ox.GetxData(L"KV_A", 1040, d), 0);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(ox.GetxData(L"KV_A", 1010, q), 0);
    EXPECT_EQ(q[2], 3.0);
    // Another application's values are apart.
    EXPECT_EQ(ox.GetxData(L"KV_B", 1070, i), -1);
}

TEST_F(OxDataTest, RefusedCodesAndValues) {
    OxData ox(NewLine());
    struct Case {
        short code;
        const wchar_t* what;
    } cases[] = {
        {1071, L"text into a 32-bit code"}, {1040, L"text into a real code"}, {20, L"a code without values"}};
    for (const Case& c : cases)
        EXPECT_FALSE(ox.SetxData(L"KV_A", c.code, L"x")) << platform::WideToUtf8(c.what);
    EXPECT_FALSE(ox.SetxData(L"KV_A", 1000, 2.5));
    OxData unattached;
    EXPECT_FALSE(unattached.SetxData(L"KV_A", 1000, L"x"));
    CString text;
    EXPECT_EQ(unattached.GetxData(L"KV_A", 1000, text), -1);
}

TEST_F(OxDataTest, EntityOwnDataWithAnEmptyApplication) {
    AcDbObjectId id = NewLine();
    OxData ox(id);
    CString text;
    EXPECT_EQ(ox.GetxData(L"", 0, text), 0);
    EXPECT_EQ(text, L"LINE");
    EXPECT_EQ(ox.GetxData(L"", 8, text), 0);
    EXPECT_EQ(text, L"0");
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    double start[3];
    EXPECT_TRUE(KV::EntGetData(name, 10, start));
    EXPECT_EQ(start[0], 0.0);
    EXPECT_FALSE(KV::EntGetData(name, 70, text));
}

TEST_F(OxDataTest, DeleteValuesAndApplications) {
    OxData ox(NewLine());
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1000, L"a", 0));
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1000, L"b", 1));
    ASSERT_TRUE(ox.SetxData(L"KV_A", 1070, 5));
    ASSERT_TRUE(ox.SetxData(L"KV_B", 1070, 6));
    EXPECT_FALSE(ox.DeleteXData(L"KV_A", 1000, -2));
    EXPECT_TRUE(ox.DeleteXData(L"KV_A", 1000, -1));
    CString text;
    EXPECT_EQ(ox.GetxData(L"KV_A", 1000, text), -1);
    int i = 0;
    EXPECT_EQ(ox.GetxData(L"KV_A", 1070, i), 0);
    CStringArray names;
    EXPECT_EQ(ox.GetAllAppName(names), 2);
    EXPECT_TRUE(ox.DeleteXData(nullptr, 0, 0));
    EXPECT_EQ(ox.GetAllAppName(names), 0);
}

TEST_F(OxDataTest, RecordsOfAnEntityByPath) {
    OxData ox(NewLine());
    struct Case {
        const wchar_t* path;
    } cases[] = {{L""}, {L"A"}, {L"A\\B"}, {L"A\\\\B\\"}};
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        ASSERT_TRUE(ox.SetxRecord(L"KEY", 1, L"v", 0, c.path)) << platform::WideToUtf8(c.path);
        ASSERT_TRUE(ox.SetxRecord(L"KEY", 40, n * 1.5, 1, c.path));
        CString text;
        double d = 0;
        EXPECT_EQ(ox.GetxRecord(L"KEY", 1, text, 0, c.path), 0);
        EXPECT_EQ(text, L"v");
        EXPECT_EQ(ox.GetxRecord(L"KEY", 40, d, 1, c.path), 1);
        EXPECT_EQ(d, n * 1.5);
    }
    CString text = L"kept";
    EXPECT_EQ(ox.GetxRecord(L"KEY", 1, text, 0, L"A\\C"), -1); // a missing dictionary
    EXPECT_EQ(text, L"kept");
    EXPECT_TRUE(ox.DeletexRecord(L"NOKEY", L"A"));
    EXPECT_TRUE(ox.DeletexRecord(L"KEY", L"A\\B"));
    EXPECT_EQ(ox.GetxRecord(L"KEY", 1, text, 0, L"A\\B"), -1);
    EXPECT_EQ(ox.GetxRecord(L"KEY", 1, text, 0, L"A"), 0);
}

TEST_F(OxDataTest, DrawingRecordsAndDirections) {
    double p[3] = {1, 2, 3}, q[3] = {0, 0, 0};
    ASSERT_TRUE(OxData::SetDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale", 40, 500.0));
    ASSERT_TRUE(OxData::SetDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale", 10, p, 0));
    double d = 0;
    EXPECT_EQ(OxData::GetDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale", 40, d), 0);
    EXPECT_EQ(d, 500.0);
    EXPECT_EQ(OxData::GetDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale", 10, q), 0);
    EXPECT_EQ(q[1], 2.0);
    EXPECT_EQ(OxData::GetDWGxRecord(L"KV_VR_DATA_DICT", L"Nothing", 40, d), -1);

    AcDbObjectId named = Db()->namedObjectsDictionaryId();
    AcDbObjectId first = OxData::GetMDirection(named, L"KV_VR_DATA_DICT");
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(OxData::GetMDirection(named, L"KV_VR_DATA_DICT\\Missing"), first);
    EXPECT_EQ(OxData::GetMDirection(named, L""), named);
    EXPECT_TRUE(OxData::GetMDirection(AcDbObjectId::kNull, L"A").isNull());

    EXPECT_TRUE(OxData::DeleteDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale"));
    EXPECT_EQ(OxData::GetDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale", 40, d), -1);
    EXPECT_TRUE(OxData::DeleteDWGxRecord(L"KV_VR_DATA_DICT\\Sub", L"Scale"));
    EXPECT_FALSE(OxData::SetDWGxRecord(L"KV_VR_DATA_DICT", L"", 40, 1.0));
}

TEST_F(OxDataTest, ConstructingKeepsTheCurrentDrawing) {
    AcDbDatabase other(true, true);
    ASSERT_TRUE(KV::SetCurDWGPtr(&other));
    OxData ox;
    EXPECT_EQ(OxData::GetCurDWGPtr(), &other);
    AcDbObjectId id;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), id));
    EXPECT_EQ(id.database(), &other);
    KV::SetCurDWGPtr(nullptr);
    EXPECT_EQ(KV::GetCurDWGPtr(), Db());
}

TEST_F(OxDataTest, KzsjxzEditsLayerAndExtendedData) {
    AcDbObjectId id = NewLine();
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* road = new AcDbLayerTableRecord();
    road->setName(L"ROAD");
    ASSERT_EQ(layers->add(road), Acad::eOk);
    road->close();
    layers->close();

    resbuf* args = acutBuildList(RTENAME, name, RTNIL, RTSHORT, 8, RTSTR, L"ROAD", 0);
    EXPECT_EQ(KV::KZSJXZ(args), 1);
    acutRelRb(args);
    CString layer;
    EXPECT_TRUE(KV::EntGetData(name, 8, layer));
    EXPECT_EQ(layer, L"ROAD");

    args = acutBuildList(RTENAME, name, RTSTR, L"KV_KZSJXZ", RTSHORT, 1040, RTREAL, 12.5, 0);
    EXPECT_EQ(KV::KZSJXZ(args), 1);
    acutRelRb(args);
    OxData ox(id);
    resbuf* x = ox.GetXResBuf(L"KV_KZSJXZ");
    EXPECT_EQ(KV::RbToStr(x),
              CString(L"\n(1001 . \"KV_KZSJXZ\")\n(1002 . \"{\")\n(1040 . 12.5)\n(1002 . \"}\")"));
    acutRelRb(x);
    EXPECT_TRUE(KV::EntHaveAppName(name, L"KV_KZ*"));
    CString app = L"*";
    EXPECT_TRUE(KV::GetEntAppName(name, app));
    EXPECT_EQ(app, L"KV_KZSJXZ");

    args = acutBuildList(RTENAME, name, RTSTR, L"KV_KZSJXZ", 0);
    EXPECT_EQ(KV::KZSJXZ(args), 1); // clears the application's items
    acutRelRb(args);
    x = ox.GetXResBuf(L"KV_KZSJXZ");
    EXPECT_EQ(KV::GetRbLength(x), 0 + (x ? 1 : 0));
    acutRelRb(x);

    acedClearCommandLineText();
    args = acutBuildList(RTENAME, name, RTNIL, RTSHORT, 5, RTSTR, L"1F", 0);
    EXPECT_EQ(KV::KZSJXZ(args), 0);
    acutRelRb(args);
    EXPECT_EQ(Printed(), L"\n (KZSJXZ)参数错!");
}

TEST_F(OxDataTest, OpenEntityHolder) {
    AcDbObjectId id = NewLine();
    OEntity holder(id, AcDb::kForRead);
    ASSERT_NE(holder.GetEntity(), nullptr);
    EXPECT_EQ(holder.GetDictionary(), nullptr);
    AcDbEntity* forWrite = holder.GetEntity(AcDb::kForWrite);
    ASSERT_NE(forWrite, nullptr);
    EXPECT_TRUE(forWrite->isWriteEnabled());
    EXPECT_EQ(holder.GetErrorStatus(), Acad::eOk);
    holder.Close();
    EXPECT_EQ(holder.UpgradeOpen(), Acad::eNullEntityPointer);
    EXPECT_EQ(CanOpenObject(id, 3), Acad::eOk);
    EXPECT_TRUE(KV::Erase(id));
    OEntity erased(id, AcDb::kForRead);
    EXPECT_EQ(erased.GetObject(), nullptr);
    EXPECT_EQ(erased.GetErrorStatus(), Acad::eWasErased);
    EXPECT_NE(erased.GetErrorText().Find(L"eWasErased"), -1);
}

} // namespace
