// Dimensions made, merged, split and changed, on small drawings.
#include "drafting/dims.h"
#include "drafting/entcreate.h"
#include "drafting/oentity.h"

#include "drafting_test.h"

#include "db/dbdim.h"
#include "db/dbmain.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

namespace {

class DimsTest : public draftingtest::DraftingTest {
protected:
    AcDbObjectId Rotated(double x1, double x2, double y = 5) {
        AcDbObjectId id;
        EXPECT_EQ(
            KV::CreateRotatedDim(0, AcGePoint3d(x1, 0, 0), AcGePoint3d(x2, 0, 0), AcGePoint3d(x1, y, 0), id),
            0);
        return id;
    }
    AcDbObjectId Aligned(double x1, double x2, double y = 5) {
        AcDbObjectId id;
        EXPECT_EQ(
            KV::CreateAlignedDim(AcGePoint3d(x1, 0, 0), AcGePoint3d(x2, 0, 0), AcGePoint3d(x1, y, 0), id), 0);
        return id;
    }
    // The measured points' x of a linear dimension; rotated or not.
    bool Span(AcDbObjectId id, double& a, double& b, bool& rotated) {
        OEntity holder(id, AcDb::kForRead);
        if (auto* r = AcDbRotatedDimension::cast(holder.GetObject())) {
            a = r->xLine1Point().x, b = r->xLine2Point().x, rotated = true;
            return true;
        }
        if (auto* al = AcDbAlignedDimension::cast(holder.GetObject())) {
            a = al->xLine1Point().x, b = al->xLine2Point().x, rotated = false;
            return true;
        }
        return false;
    }
    bool SymName(const wchar_t* sym, ads_name out) {
        resbuf* v = nullptr;
        bool ok = acedGetSym(sym, &v) == RTNORM && v && (v->restype == RTENAME || v->restype == RTPICKS);
        if (ok) ads_name_set(v->resval.rlname, out);
        acutRelRb(v);
        return ok;
    }
    // The length of the selection set an expression gives; -1 for none.
    int SetLength(const std::wstring& expr) {
        Eval(L"(setq r " + expr + L")");
        ads_name ss;
        std::int32_t len = -1;
        if (!SymName(L"r", ss) || acedSSLength(ss, &len) != RTNORM) return -1;
        return static_cast<int>(len);
    }
    bool Erased(AcDbObjectId id) {
        bool erased = false;
        KV::IsErased(id, erased);
        return erased;
    }
};

TEST_F(DimsTest, MergingChains) {
    struct Case {
        std::vector<std::pair<double, double>> spans;
        bool firstAligned;
        int status;
        const wchar_t* message;
        double a, b;
        bool rotated;
    } cases[] = {
        {{{0, 4}, {4, 6}, {6, 10}}, false, 0, L"", 0, 10, true},                    // A-B, B-C, C-D -> A-D
        {{{0, 4}, {4, 0}}, false, 3, L"\n所有标注首尾相连,不做处理!", 0, 0, false}, // a closed loop
        {{{0, 4}, {6, 10}}, false, 3, L"\n尺寸标注不连续,无法合并!", 0, 0, false},  // not touching
        {{{0, 4}, {4, 6}}, true, 0, L"", 0, 6, true},                               // aligned + rotated
        {{{0, 4}}, false, 3, L"\n错误的参数输入!", 0, 0, false},
    };
    for (const Case& c : cases) {
        AcDbObjectIdArray ids;
        for (size_t i = 0; i < c.spans.size(); ++i)
            ids.append(i == 0 && c.firstAligned ? Aligned(c.spans[i].first, c.spans[i].second)
                                                : Rotated(c.spans[i].first, c.spans[i].second));
        Printed();
        AcDbObjectId merged;
        EXPECT_EQ(KV::ManyDimEntToOne(ids, merged), c.status);
        EXPECT_EQ(Printed(), c.message);
        for (int i = 0; i < ids.length(); ++i)
            EXPECT_EQ(Erased(ids[i]), c.status == 0);
        if (c.status != 0) continue;
        double a = 0, b = 0;
        bool rotated = false;
        ASSERT_TRUE(Span(merged, a, b, rotated));
        EXPECT_NEAR(a, c.a, 1e-9);
        EXPECT_NEAR(b, c.b, 1e-9);
        EXPECT_EQ(rotated, c.rotated);
        OEntity holder(merged, AcDb::kForRead);
        auto* d = AcDbDimension::cast(holder.GetObject());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->dimensionText().isEmpty());
    }
}

TEST_F(DimsTest, MergingRefusesDimensionsOffTheLine) {
    AcDbObjectIdArray ids;
    ids.append(Rotated(0, 4, 5));
    ids.append(Rotated(4, 8, 7));
    Printed();
    AcDbObjectId merged;
    EXPECT_EQ(KV::ManyDimEntToOne(ids, merged), 3);
    EXPECT_NE(Printed().find(L"\n通过点角度不一致!"), std::wstring::npos);
    EXPECT_FALSE(Erased(ids[0]));
}

TEST_F(DimsTest, SplittingAtPoints) {
    AcDbObjectId source = Aligned(0, 10);
    AcGePoint3dArray at;
    at.append(AcGePoint3d(7, 3, 0));
    at.append(AcGePoint3d(3, -2, 0));
    at.append(AcGePoint3d(12, 0, 0));
    AcDbObjectIdArray pieces;
    EXPECT_EQ(KV::OneDimEntToMany(source, at, pieces), 0);
    ASSERT_EQ(pieces.length(), 3);
    const double expect[3][2] = {{0, 3}, {3, 7}, {7, 10}};
    for (int i = 0; i < 3; ++i) {
        double a, b;
        bool rotated;
        ASSERT_TRUE(Span(pieces[i], a, b, rotated));
        EXPECT_NEAR(a, expect[i][0], 1e-9);
        EXPECT_NEAR(b, expect[i][1], 1e-9);
        EXPECT_TRUE(rotated);
    }
    EXPECT_TRUE(Erased(source));
}

TEST_F(DimsTest, ChainsWithTexts) {
    AcGePoint3dArray pts;
    for (double x : {0.0, 3.0, 5.0, 9.0})
        pts.append(AcGePoint3d(x, 0, 0));
    CStringArray texts;
    texts.Add(L"first");
    AcDbObjectIdArray ids;
    EXPECT_EQ(KV::CreateMRotatedDim(0, pts, AcGePoint3d(0, 4, 0), texts, ids), 0);
    ASSERT_EQ(ids.length(), 3);
    for (int i = 0; i < 3; ++i) {
        OEntity holder(ids[i], AcDb::kForRead);
        auto* d = AcDbDimension::cast(holder.GetObject());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->dimensionText() == L"first", i == 0) << i;
    }
    AcGePoint3dArray one;
    one.append(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(KV::CreateMAlignedDim(one, AcGePoint3d(0, 4, 0), texts, ids), 3);
    AcDbObjectId none;
    EXPECT_EQ(KV::GetDimStyleIDbyName(L"no such style", none), 0);
    EXPECT_TRUE(none.isNull());
    AcDbObjectId standard;
    EXPECT_EQ(KV::GetDimStyleIDbyName(L"standard", standard), 0);
    EXPECT_FALSE(standard.isNull());
}

TEST_F(DimsTest, LispMergeSplitAndProperties) {
    Eval(L"(setq a (kv_createrotateddim 0.0 '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(0.0 5.0 0.0)))");
    Eval(L"(setq b (kv_createaligneddim '(4.0 0.0 0.0) '(10.0 0.0 0.0) '(4.0 5.0 0.0)))");
    // The selection set is made here: the LISP of the console host has no
    // ssadd.
    ads_name a, b, ss;
    ASSERT_TRUE(SymName(L"a", a));
    ASSERT_TRUE(SymName(L"b", b));
    ASSERT_EQ(acedSSAdd(a, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSAdd(b, ss, ss), RTNORM);
    resbuf set{};
    set.restype = RTPICKS;
    ads_name_set(ss, set.resval.rlname);
    ASSERT_EQ(acedPutSym(L"ss", &set), RTNORM);
    Eval(L"(setq m (kv_manydimenttoone ss))");
    EXPECT_EQ(Eval(L"(cdr (assoc 0 (entget m)))"), L"\"DIMENSION\"");
    AcDbObjectId aId;
    ASSERT_EQ(acdbGetObjectId(aId, a), Acad::eOk);
    EXPECT_TRUE(Erased(aId));
    EXPECT_EQ(SetLength(L"(kv_onedimenttomany m '((2.0 0.0 0.0) (5.0 0.0 0.0)))"), 3);
    EXPECT_EQ(
        SetLength(L"(kv_createmrotateddim 0.0 '((0.0 0.0 0.0) (1.0 0.0 0.0) (3.0 0.0 0.0)) '(0.0 2.0 0.0))"),
        2);
    EXPECT_EQ(
        SetLength(L"(kv_creatembaligneddim '((0.0 0.0 0.0) (1.0 0.0 0.0) (3.0 0.0 0.0)) '(0.0 2.0 0.0))"), 2);
    Eval(L"(setq d (kv_createaligneddim '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(0.0 5.0 0.0)))");
    EXPECT_EQ(Eval(L"(kv_setentdimtext d \"X\")"), L"T");
    EXPECT_EQ(Eval(L"(kv_setdimenttxthigh d 3.5)"), L"T");
    EXPECT_EQ(Eval(L"(kv_setentdimdec d 2)"), L"T");
    Printed();
    EXPECT_EQ(Eval(L"(kv_setdimentproperty d)"), L"T");
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    {
        OEntity holder(last, AcDb::kForRead);
        auto* dim = AcDbDimension::cast(holder.GetObject());
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->dimgap(), 150.0);
        EXPECT_EQ(dim->dimasz(), 150.0);
        EXPECT_EQ(dim->dimexe(), 200.0);
        EXPECT_EQ(dim->dimtxt(), 3.5);
        EXPECT_EQ(dim->dimdec(), 2);
        EXPECT_EQ(dim->dimensionText(), L"X");
    }
    EXPECT_EQ(Eval(L"(kv_setdimentproperty d 1)"), L"nil");
    std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n KV_SetDimEntProperty"), std::wstring::npos);
    EXPECT_NE(printed.find(L"参数类型错误: 文字偏移"), std::wstring::npos);
    EXPECT_EQ(Eval(L"(kv_createaligneddim '(0.0 0.0))"), L"nil");
    EXPECT_EQ(Printed(), L"\n KV_CreateAlignedDim\n 功能：创建单个的对齐标注\n 用法：KV_CreateAlignedDim "
                         L"第一个标注点,第二个标注点,尺寸线通过点\n 返回：新生成的实体名,失败返回Nil");
}

} // namespace
