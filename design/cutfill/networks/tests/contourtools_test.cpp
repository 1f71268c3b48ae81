// The contour tools: points along a contour, the argument messages, the
// elevation check with its review (its own labels and points erased with a
// contour, others left), and the quick move to the natural contour layer.
#include "cutfill/networks/contourtools.h"

#include "earthworktest.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

std::wstring At(double dx, double dy) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f,%.6f", kX0 + dx, kY0 + dy);
    return text;
}

bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

class ContourToolsTest : public earthworktest::EarthworkTest {
protected:
    void SetUp() override {
        EarthworkTest::SetUp();
        for (const wchar_t* layer : {L"PP-DX-DGXZ", L"PP-DX-DGXS", L"PP-DX-PT", L"PP-SJ-PT"})
            AddLayer(layer);
    }
    // A straight contour from (dx, dy) of the length along x at z.
    AcDbObjectId Contour(double dx, double dy, double length, double z,
                         const wchar_t* layer = L"PP-DX-DGXZ") {
        auto* line = new AcDbPolyline();
        line->addVertexAt(0, AcGePoint2d(kX0 + dx, kY0 + dy));
        line->addVertexAt(1, AcGePoint2d(kX0 + dx + length, kY0 + dy));
        line->setElevation(z);
        line->setLayer(layer);
        return Append(line);
    }
    AcDbObjectId Label(double dx, double dy, const wchar_t* text, const wchar_t* layer = L"PP-DX-DGXZ") {
        auto* label = new AcDbText(AcGePoint3d(kX0 + dx, kY0 + dy, 0), text);
        label->setHeight(2.5);
        label->setLayer(layer);
        return Append(label);
    }
    AcDbObjectId Point(double dx, double dy, double z, const wchar_t* app = L"ZRBG",
                       const wchar_t* layer = L"PP-DX-PT") {
        auto* point = new AcDbPoint(AcGePoint3d(kX0 + dx, kY0 + dy, z));
        point->setLayer(layer);
        const AcDbObjectId id = Append(point);
        AddReal(id, app, z);
        return id;
    }
    static bool Erased(AcDbObjectId id) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return true;
        const bool erased = object->isErased();
        object->close();
        return erased;
    }
    static std::wstring LayerOf(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return L"";
        std::wstring layer = entity->layer().kwszPtr();
        entity->close();
        return layer;
    }
};

TEST_F(ContourToolsTest, PointsAlongAContourCarryItsElevation) {
    Contour(0, 0, 25, 102);
    Script(L"10");
    Eval(L"(tf_dispersecontour 0)");
    int points = 0;
    suitetest::ForEachEntity<AcDbPoint>(Db(), [&](const AcDbPoint& point) {
        ++points;
        EXPECT_EQ(CString(point.layer().kwszPtr()).CompareNoCase(L"PP-DX-PT"), 0);
        EXPECT_NEAR(point.position().z, 102, 1e-9);
        EXPECT_NEAR(Real(point.objectId(), L"ZRBG").value_or(-1), 102, 1e-9);
    });
    EXPECT_GE(points, 3);
}

TEST_F(ContourToolsTest, WrongArgumentsAndNoContoursAreTold) {
    const struct {
        const wchar_t* call;
        std::wstring answers;
        const wchar_t* message;
    } rows[] = {
        {L"(tf_dispersecontour)", L"", L"\n 函数 <TF_DisperseContour> 需要1个数值参数。"},
        {L"(tf_dispersecontour 1.0)", L"",
         L"\n 函数 <TF_DisperseContour> 需要1个数值参数，而传入的第1个参数类型为5001。"},
        {L"(tf_dispersecontour 2)", L"",
         L"\n 函数 <TF_DisperseContour> 需要1个数值参数，该参数只能为0或者1。而传入的数值为2。"},
        {L"(CheckContourElev)", L"", L"\n 函数 <CheckContourElev> 需要1个数值类型作为参数(0：自然 1：设计)"},
        {L"(CheckContourElev \"0\")", L"",
         L"\n 函数 <CheckContourElev> 需要1个数值参数，而传入的第1个参数类型为5005。"},
        {L"(tf_dispersecontour 1)", L"\n", L"\n图面上没有等高线，请生成等高线以后重试。"},
    };
    for (const auto& row : rows) {
        if (!row.answers.empty()) Script(row.answers);
        Printed();
        Eval(row.call);
        EXPECT_NE(Printed().find(row.message), std::wstring::npos) << platform::WideToUtf8(row.call);
    }
}

TEST_F(ContourToolsTest, TheCheckFindsContoursOutsideTheRangeAndTheReviewErasesOnlyWhatBelongsToOne) {
    const AcDbObjectId low = Contour(0, 0, 20, 100);
    const AcDbObjectId high = Contour(0, 10, 20, 110);
    const AcDbObjectId first = Contour(0, 20, 20, 110.5);
    const AcDbObjectId second = Contour(0, 60, 20, 110.5);
    const AcDbObjectId firstLabel = Label(5, 21, L"110.5");
    const AcDbObjectId firstPoint = Point(10, 20, 110.5);
    const AcDbObjectId secondLabel = Label(5, 61, L"110.5");
    const AcDbObjectId secondPoint = Point(10, 60, 110.5);
    const AcDbObjectId survey = Point(50, 40, 110.5);
    const AcDbObjectId word = Label(5, 22, L"坎");
    // All, then the range asked again after 100 and 100; the count box; E
    // on the first, X on the second.
    Script(L"ALL\n\n100\n100\n100\n110\nOK\nE\nX");
    Printed();
    Eval(L"(CheckContourElev 0)");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n输入错误,最小控制标高应小于最大控制标高,请重新输入."), std::wstring::npos);
    EXPECT_TRUE(Shown(L"经过检查，共有 2 条无效自然等高线"));
    EXPECT_EQ(printed.find(L"\n标高检查完毕!"), std::wstring::npos); // X ends without it
    EXPECT_FALSE(Erased(low));
    EXPECT_FALSE(Erased(high));
    EXPECT_TRUE(Erased(first));
    EXPECT_TRUE(Erased(firstLabel));
    EXPECT_TRUE(Erased(firstPoint));
    EXPECT_FALSE(Erased(second));
    EXPECT_FALSE(Erased(secondLabel));
    EXPECT_FALSE(Erased(secondPoint));
    EXPECT_FALSE(Erased(survey));
    EXPECT_FALSE(Erased(word));
}

TEST_F(ContourToolsTest, NoInvalidContourClosesAtOnceAndAllErasesEveryOne) {
    Contour(0, 0, 20, 100);
    const AcDbObjectId a = Contour(0, 10, 20, 120);
    const AcDbObjectId b = Contour(0, 20, 20, 130);
    Script(L"ALL\n\n0\n200\nOK");
    Printed();
    Eval(L"(CheckContourElev 0)");
    EXPECT_TRUE(Shown(L"经过检查，共有 0 条无效自然等高线"));
    EXPECT_NE(Printed().find(L"\n标高检查完毕!"), std::wstring::npos);
    Script(L"ALL\n\n100\n110\nOK\nA");
    Eval(L"(CheckContourElev 0)");
    EXPECT_TRUE(Erased(a));
    EXPECT_TRUE(Erased(b));
    EXPECT_NE(Printed().find(L"\n标高检查完毕!"), std::wstring::npos);
}

TEST_F(ContourToolsTest, TheQuickMoveTakesTheSamplesLayerAndSkipsLockedOnes) {
    AddLayer(L"SURVEY");
    AddLayer(L"LOCKED");
    const AcDbObjectId a = Contour(0, 0, 20, 100, L"SURVEY");
    const AcDbObjectId b = Contour(0, 10, 20, 101, L"SURVEY");
    const AcDbObjectId other = Contour(0, 20, 20, 102, L"LOCKED");
    Script(At(5, 0) + L"\nALL\n\n");
    Eval(L"(tf_quickconvert)");
    EXPECT_EQ(LayerOf(a), L"PP-DX-DGXZ");
    EXPECT_EQ(LayerOf(b), L"PP-DX-DGXZ");
    EXPECT_EQ(LayerOf(other), L"LOCKED");
    // A locked layer's curves stay where they are.
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(L"LOCKED", record, AcDb::kForWrite), Acad::eOk);
    table->close();
    record->setIsLocked(true);
    record->close();
    Script(At(5, 20) + L"\nALL\n\n");
    Eval(L"(tf_quickconvert)");
    EXPECT_EQ(LayerOf(other), L"LOCKED");
}

} // namespace
