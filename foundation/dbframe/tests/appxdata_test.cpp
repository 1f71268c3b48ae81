#include "dbframe/appxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tarvel::CAppXdata;
using Tarvel::CXdataList;

class AppXdataTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        suitetest::CommandLineText();
    }
    AcDbObjectId AddLine(AcDbDatabase* db) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000010, 0));
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
    static std::vector<int> Codes(const CAppXdata& x) {
        std::vector<int> out;
        for (const resbuf* rb = x.items().head(); rb; rb = rb->rbnext)
            out.push_back(rb->restype);
        return out;
    }
};

TEST_F(AppXdataTest, TagsAreFoundOnlyInTagPositionOutsideBraces) {
    CAppXdata x(L"VORLZYXX", Db());
    x.setInteger(20100, 20101); // a value equal to the next tag
    x.setInteger(20101, 7);
    CXdataList inner;
    inner.appendInteger(20102); // a 1070 inside braces
    inner.appendReal(1.5);
    x.setList(20103, inner);
    x.setReal(20102, 2.5); // appended after the closing brace

    int value = 0;
    EXPECT_TRUE(x.getInteger(20101, value));
    EXPECT_EQ(value, 7);
    double real = 0;
    EXPECT_TRUE(x.getReal(20102, real));
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(Codes(x), (std::vector<int>{1070, 1070, 1070, 1070, 1070, 1002, 1070, 1040, 1002, 1070, 1040}));
    EXPECT_EQ(suitetest::CommandLineText(), L"");
}

TEST_F(AppXdataTest, MismatchedAndMissingTagsPrintTheirMessages) {
    CAppXdata x(L"VORLZYXX", Db());
    x.setReal(1, 2.0);
    x.setInteger(2, 3);
    int i = 0;
    double d = 0;
    EXPECT_FALSE(x.getInteger(1, i, false));
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    EXPECT_FALSE(x.getInteger(1, i, true));
    EXPECT_EQ(suitetest::CommandLineText(), L"\n错误: malfomed Xdata tag: 1");
    EXPECT_FALSE(x.getReal(2, d, false));
    EXPECT_EQ(suitetest::CommandLineText(), L"\n错误: malfomed Xdata tag: 2");
    EXPECT_FALSE(x.getReal(9, d, true));
    EXPECT_EQ(suitetest::CommandLineText(), L"\n警告: Xdata tag missing: 9");
    x.setString(2, L"x"); // wrong kind: nothing changes
    EXPECT_EQ(suitetest::CommandLineText(), L"\n错误: malfomed Xdata tag: 2");
    EXPECT_TRUE(x.getInteger(2, i));
    EXPECT_EQ(i, 3);
}

TEST_F(AppXdataTest, PositionalAccessCreatesZeroItemsOnlyWhenSetting) {
    CAppXdata x(L"VORLZYXX", Db());
    double d = 9;
    EXPECT_FALSE(x.getRealAt(1040, d, 2));
    EXPECT_TRUE(x.isEmpty());
    x.setRealAt(1040, 4.5, 2);
    EXPECT_EQ(Codes(x), (std::vector<int>{1040, 1040, 1040}));
    EXPECT_TRUE(x.getRealAt(1040, d, 0));
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(x.getRealAt(1040, d, 2));
    EXPECT_EQ(d, 4.5);

    CAppXdata tagged(L"VORLZYXX", Db());
    tagged.setReal(20100, 1.0);
    int i = 0;
    EXPECT_TRUE(tagged.getIntegerAt(1070, i, 0)); // the tag item counts
    EXPECT_EQ(i, 20100);
}

TEST_F(AppXdataTest, SubListsDetachAndScalarsStayPut) {
    CAppXdata x(L"VORLZYXX", Db());
    x.setInteger(1, 5);
    CXdataList inner;
    inner.appendString(L"K1+200");
    inner.appendPoint(AcGePoint3d(500000, 3000000, 12));
    x.setList(2, inner);

    CXdataList out;
    out.appendInteger(99);
    EXPECT_FALSE(x.getList(1, out));
    EXPECT_TRUE(out.items().isEmpty());
    EXPECT_EQ(suitetest::CommandLineText(), L"\n错误: malfomed Xdata tag: 1");
    EXPECT_FALSE(x.detachList(1, out));
    suitetest::CommandLineText();
    EXPECT_EQ(Codes(x), (std::vector<int>{1070, 1070, 1070, 1002, 1000, 1010, 1002}));

    EXPECT_TRUE(x.getList(2, out));
    EXPECT_EQ(out.items().count(), 2);
    CXdataList moved;
    EXPECT_TRUE(x.detachList(2, moved));
    EXPECT_EQ(Codes(x), (std::vector<int>{1070, 1070}));
    Tarvel::CXdataListIterator it(moved);
    CString station;
    AcGePoint3d p;
    EXPECT_FALSE(it.getPoint(p, 1010)); // not the current item's kind
    EXPECT_TRUE(it.getString(station));
    EXPECT_TRUE(it.getPoint(p, 1010));
    EXPECT_EQ(station, CString(L"K1+200"));
    EXPECT_EQ(p, AcGePoint3d(500000, 3000000, 12));

    EXPECT_TRUE(x.removeTag(1));
    EXPECT_TRUE(x.isEmpty());
    EXPECT_FALSE(x.removeTag(1));
}

TEST_F(AppXdataTest, LayersMustExistInTheObjectsDrawing) {
    CAppXdata x(L"VORLZYXX", Db());
    x.setLayer(1, L"NO_SUCH_LAYER");
    EXPECT_EQ(suitetest::CommandLineText(), L"\nERROR: Invalid layer NO_SUCH_LAYER");
    EXPECT_TRUE(x.isEmpty());
    x.setLayer(1, L"0");
    CString layer;
    EXPECT_TRUE(x.getLayer(1, layer));
    EXPECT_EQ(layer, CString(L"0"));
}

TEST_F(AppXdataTest, GetSetGetKeepsTheItemsAndSurvivesADxfRoundTrip) {
    const AcDbObjectId id = AddLine(Db());
    {
        CAppXdata x(L"VORLZYXX", Db());
        EXPECT_TRUE(x.isEmpty());
        x.setInteger(20100, 3);
        x.setString(20101, L"主线");
        x.setPoint(20102, AcGePoint3d(500000.125, 3000000.5, 7));
        x.setHandle(20104, AcDbHandle(0x2Au));
        CXdataList inner;
        inner.appendLong(100000);
        x.setList(20103, inner);
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(x.setXdata(obj), Acad::eOk);
        CAppXdata again(L"VORLZYXX", Db());
        again.getXdata(obj);
        EXPECT_EQ(again.items().toString(), x.items().toString());
        EXPECT_EQ(again.setXdata(obj), Acad::eOk); // the name is not written twice
        resbuf* stored = obj->xData(L"VORLZYXX");
        int names = 0;
        for (const resbuf* rb = stored; rb; rb = rb->rbnext)
            names += rb->restype == 1001;
        acutRelRb(stored);
        EXPECT_EQ(names, 1);
        obj->close();
    }
    CAppXdata other(L"OTHER_APP", Db());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    other.getXdata(obj);
    obj->close();
    EXPECT_TRUE(other.isEmpty());

    const std::wstring path = (m_root / "xdata.dxf").wstring();
    ASSERT_EQ(Db()->saveAs(path.c_str()), Acad::eOk);
    auto reopened = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk);
    AcDbObjectId same;
    ASSERT_EQ(reopened->getAcDbObjectId(same, false, id.handle()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(obj, same, AcDb::kForRead), Acad::eOk);
    CAppXdata back(L"VORLZYXX", reopened.get());
    back.getXdata(obj);
    obj->close();
    int i = 0;
    CString s;
    AcGePoint3d p;
    AcDbHandle h;
    CXdataList inner;
    EXPECT_TRUE(back.getInteger(20100, i));
    EXPECT_TRUE(back.getString(20101, s));
    EXPECT_TRUE(back.getPoint(20102, p));
    EXPECT_TRUE(back.getHandle(20104, h));
    EXPECT_TRUE(back.getList(20103, inner));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(s, CString(L"主线"));
    EXPECT_EQ(p, AcGePoint3d(500000.125, 3000000.5, 7));
    EXPECT_EQ(h, AcDbHandle(0x2Au));
    ASSERT_EQ(inner.items().count(), 1);
    EXPECT_EQ(inner.items().head()->resval.rlong, 100000);
}

TEST_F(AppXdataTest, AllDataSplitsPerApplicationInOrder) {
    const AcDbObjectId id = AddLine(Db());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    for (const wchar_t* name : {L"APP_A", L"APP_B", L"APP_C"}) {
        CAppXdata x(name, Db());
        x.setString(1, name);
        ASSERT_EQ(x.setXdata(obj), Acad::eOk);
    }
    Tarvel::CAppXdataList all(obj);
    obj->close();
    ASSERT_EQ(all.count(), 3);
    std::vector<std::wstring> names;
    for (Tarvel::CAppXdataListIterator it(all); !it.done(); it.next()) {
        names.push_back(it.item()->getAppName());
        CString s;
        EXPECT_TRUE(it.item()->getString(1, s));
        EXPECT_EQ(std::wstring(s.GetString()), names.back());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"APP_A", L"APP_B", L"APP_C"}));
    EXPECT_EQ(all.find(L"app_b"), 1);
    all.remove(L"APP_B");
    EXPECT_EQ(all.count(), 2);
    EXPECT_FALSE(all.contains(L"APP_B"));
    Tarvel::CAppXdataListIterator it(all);
    it.toLast();
    it.next();
    EXPECT_TRUE(it.done());
}

} // namespace
