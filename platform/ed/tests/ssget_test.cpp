// Selection sets against a drawing built through the database: the modes,
// the filter language, the set functions, pick-first and the set details.
#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/ssget.h"
#include "edimpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// An entity of a module's class that counts the reads of its DXF data.
// Outside the unnamed namespace: the run-time class macros define functions
// the test does not all call.
class CountedMark : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(CountedMark);
    static int sDataReads;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        ++sDataReads;
        return AcDbEntity::dxfOutFields(f);
    }
};
int CountedMark::sDataReads = 0;
ACRX_DXF_DEFINE_MEMBERS(CountedMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, COUNTEDMARK,
                        "EdSelectionTest")

namespace {

class SsGetTest : public EdTest {
protected:
    void SetUp() override {
        EdTest::SetUp();
        db_ = acdbCurDwg();
        ASSERT_NE(db_, nullptr);
        layer(L"ROAD", 1);
        layer(L"PIPE", 5);
        regApp(L"BORDER_MAIN");
        regApp(L"DOZI_1");
        AcDbObjectId block = blockDef(L"vrtq_pole");

        add(L"road", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), L"ROAD", 256);
        add(L"pipe", new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)), L"PIPE", 3);
        add(L"circle", new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d(0, 0, 1), 2), L"ROAD", 256,
            L"BORDER_MAIN");
        add(L"arc", new AcDbArc(AcGePoint3d(30, 0, 0), 2, 0, M_PI), L"0", 2, L"DOZI_1");
        auto* pl = new AcDbPolyline();
        pl->addVertexAt(0, AcGePoint2d(0, 10));
        pl->addVertexAt(1, AcGePoint2d(10, 10));
        pl->addVertexAt(2, AcGePoint2d(10, 20));
        add(L"pline", pl, L"PIPE", 256);
        add(L"pole", new AcDbBlockReference(AcGePoint3d(40, 0, 0), block), L"0", 256);
        // A diagonal whose extents box reaches corners the line does not.
        add(L"diagonal", new AcDbLine(AcGePoint3d(50, 0, 0), AcGePoint3d(60, 10, 0)), L"0", 256);
    }

    void layer(const wchar_t* name, int color) {
        AcDbLayerTable* t = nullptr;
        ASSERT_EQ(db_->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* r = new AcDbLayerTableRecord();
        r->setName(name);
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(color));
        r->setColor(c);
        t->add(r);
        r->close();
        t->close();
    }
    void regApp(const wchar_t* name) {
        AcDbRegAppTable* t = nullptr;
        ASSERT_EQ(db_->getRegAppTable(t, AcDb::kForWrite), Acad::eOk);
        auto* r = new AcDbRegAppTableRecord();
        r->setName(name);
        t->add(r);
        r->close();
        t->close();
    }
    AcDbObjectId blockDef(const wchar_t* name) {
        AcDbBlockTable* t = nullptr;
        EXPECT_EQ(db_->getBlockTable(t, AcDb::kForWrite), Acad::eOk);
        auto* r = new AcDbBlockTableRecord();
        r->setName(name);
        AcDbObjectId id;
        t->add(id, r);
        r->appendAcDbEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1));
        r->close();
        t->close();
        return id;
    }
    void add(const wchar_t* key, AcDbEntity* e, const wchar_t* layerName, int color,
             const wchar_t* app = nullptr, AcDbObjectId space = AcDbObjectId::kNull) {
        e->setDatabaseDefaults(db_);
        e->setLayer(layerName);
        e->setColorIndex(static_cast<Adesk::UInt16>(color));
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, space.isNull() ? db_->currentSpaceId() : space, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        ms->close();
        if (app) {
            resbuf* xd = acutBuildList(1001, app, 1000, L"x", 0);
            EXPECT_EQ(e->setXData(xd), Acad::eOk);
            acutRelRb(xd);
        }
        e->close();
        ads_name n;
        ASSERT_EQ(acdbGetAdsName(n, id), Acad::eOk);
        names_[key] = {n[0], n[1]};
    }

    // The keys of the entities in a set.
    std::set<std::wstring> keys(const ads_name ss) const {
        std::set<std::wstring> out;
        std::int32_t len = 0;
        acedSSLength(ss, &len);
        for (std::int32_t i = 0; i < len; ++i) {
            ads_name e;
            if (acedSSName(ss, i, e) != RTNORM) continue;
            for (auto& [k, v] : names_)
                if (v.first == e[0] && v.second == e[1]) out.insert(k);
        }
        return out;
    }
    // What a call selects, as "road pipe ..." sorted; "-" when nothing
    // (RTERROR), "cancel" for RTCAN. Frees the set.
    std::wstring select(const wchar_t* mode, const resbuf* filter, const void* p1 = nullptr,
                        const void* p2 = nullptr) const {
        ads_name ss;
        int rc = acedSSGet(mode, p1, p2, filter, ss);
        if (rc == RTCAN) return L"cancel";
        if (rc != RTNORM) return L"-";
        std::wstring s;
        for (auto& k : keys(ss))
            s += (s.empty() ? L"" : L" ") + k;
        acedSSFree(ss);
        return s;
    }
    void name(const wchar_t* key, ads_name out) const {
        auto& v = names_.at(key);
        out[0] = v.first;
        out[1] = v.second;
    }

    AcDbDatabase* db_ = nullptr;
    std::map<std::wstring, std::pair<std::int32_t, std::int32_t>> names_;
};

TEST_F(SsGetTest, FilterLanguage) {
    struct Row {
        const char* what;
        resbuf* filter;
        const wchar_t* expected;
    };
    Row rows[] = {
        {"type list with a wildcard", acutBuildList(0, L"arc,*POLYLINE", 0), L"arc pline"},
        {"type negated", acutBuildList(0, L"~LINE", 0), L"arc circle pline pole"},
        {"type given as RTDXF0", acutBuildList(RTDXF0, L"arc,*POLYLINE", 0), L"arc pline"},
        {"layer list", acutBuildList(8, L"ROAD,PIPE", 0), L"circle pipe pline road"},
        {"layer pattern with a set", acutBuildList(8, L"[PR]*", 0, L"LINE", 0), L"pipe road"},
        {"block name pattern", acutBuildList(2, L"VRTQ_*", 0), L"pole"},
        {"colour by layer", acutBuildList(62, 256, 0, L"LINE", 0), L"diagonal road"},
        {"colour relational", acutBuildList(-4, L"<=", 62, 3, 0), L"arc pipe"},
        {"application wildcard", acutBuildList(-3, 1001, L"BORDER_*", 0), L"circle"},
        {"application list", acutBuildList(-3, 1001, L"DOZI_#,BORDER_*", 0), L"arc circle"},
        {"one application by name", acutBuildList(-3, 1001, L"DOZI_1", 0), L"arc"},
        {"one application in lower case", acutBuildList(-3, 1001, L"dozi_1", 0), L"arc"},
        {"one application, escaped", acutBuildList(-3, 1001, L"DOZI`_`1", 0), L"arc"},
        {"one application nothing carries", acutBuildList(-3, 1001, L"DOZI_2", 0), L"-"},
        {"one application on a layer", acutBuildList(8, L"ROAD", -3, 1001, L"BORDER_MAIN", 0), L"circle"},
        {"one application not on the layer", acutBuildList(8, L"PIPE", -3, 1001, L"BORDER_MAIN", 0), L"-"},
        {"xor", acutBuildList(-4, L"<XOR", 8, L"ROAD", 0, L"CIRCLE", -4, L"XOR>", 0), L"road"},
        {"not inside or",
         acutBuildList(-4, L"<OR", -4, L"<NOT", 8, L"0,PIPE", -4, L"NOT>", 0, L"ARC", -4, L"OR>", 0),
         L"arc circle road"},
        {"and of or and not",
         acutBuildList(-4, L"<and", -4, L"<or", 0, L"LINE", 0, L"LWPOLYLINE", -4, L"or>", -4, L"<not", 8,
                       L"PIPE", -4, L"not>", -4, L"and>", 0),
         L"diagonal road"},
        {"radius", acutBuildList(0, L"CIRCLE,ARC", -4, L"=", 40, 2.0, 0), L"arc circle"},
        {"group close without open", acutBuildList(0, L"LINE", -4, L"OR>", 0), L"-"},
    };
    for (auto& r : rows) {
        EXPECT_EQ(select(L"_X", r.filter), r.expected) << r.what;
        acutRelRb(r.filter);
    }
}

// The filter evaluated over entity data, as the selection modes use it.
TEST_F(SsGetTest, FilterOverEntityData) {
    // One entity in paper space.
    AcDbObjectId ps = db_->paperSpaceId();
    add(L"title", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), L"0", 256, nullptr, ps);
    auto matching = [&](const resbuf* filter) {
        std::wstring s;
        for (auto& [k, v] : names_) {
            ads_name n = {v.first, v.second};
            if (ed::detail::SelectionFilterMatches(n, filter)) s += (s.empty() ? L"" : L" ") + k;
        }
        return s;
    };
    struct Row {
        const char* what;
        resbuf* filter;
        const wchar_t* expected;
    };
    ads_point origin = {0, 0, 0}, ten = {10, 10, 0}, pipeStart = {0, 5, 0};
    Row rows[] = {
        {"no filter", nullptr, L"arc circle diagonal pipe pline pole road title"},
        {"types, case ignored", acutBuildList(0, L"line,*Polyline", 0), L"diagonal pipe pline road title"},
        {"layer list with a pattern", acutBuildList(8, L"R*,pipe", 0), L"circle pipe pline road"},
        {"block name", acutBuildList(2, L"vrtq_*", 0), L"pole"},
        {"colour by layer is 256", acutBuildList(0, L"LINE", 62, 256, 0), L"diagonal road title"},
        {"colour not equal", acutBuildList(-4, L"!=", 62, 256, 0), L"arc pipe"},
        {"paper space", acutBuildList(67, 1, 0), L"title"},
        {"model space lines", acutBuildList(67, 0, 0, L"LINE", 0), L"diagonal pipe road"},
        {"application wildcard", acutBuildList(-3, 1001, L"*_MAIN", 0), L"circle"},
        {"application set", acutBuildList(-3, 1001, L"DOZI_[0-9]", 1001, L"NONE", 0), L"arc"},
        {"no application", acutBuildList(-4, L"<NOT", -3, 1001, L"*", -4, L"NOT>", 0, L"CIRCLE,ARC", 0), L""},
        {"radius at least", acutBuildList(-4, L">=", 40, 2.0, 0), L"arc circle"},
        {"start point per coordinate", acutBuildList(0, L"LINE", -4, L">,=,*", 10, origin, 0), L"diagonal"},
        {"start point equal", acutBuildList(10, pipeStart, 0), L"pipe"},
        {"one operator for every coordinate", acutBuildList(0, L"LINE", -4, L"<=", 11, ten, 0),
         L"pipe road title"},
        {"any vertex of a polyline", acutBuildList(0, L"LWPOLYLINE", -4, L">=,>,*", 10, ten, 0), L"pline"},
        {"centre", acutBuildList(-4, L"<,<,*", 10, ten, 0, L"CIRCLE,ARC", 0), L""},
        {"text and relational mixed in groups",
         acutBuildList(-4, L"<OR", -4, L"<AND", 0, L"ARC", -4, L">", 40, 1.0, -4, L"AND>", -4, L"<XOR", 8,
                       L"PIPE", 0, L"LINE", -4, L"XOR>", -4, L"OR>", 0),
         L"arc diagonal pline road title"},
    };
    for (auto& r : rows) {
        EXPECT_TRUE(ed::detail::SelectionFilterValid(r.filter)) << r.what;
        EXPECT_EQ(matching(r.filter), r.expected) << r.what;
        acutRelRb(r.filter);
    }
    const struct {
        const char* what;
        resbuf* filter;
    } bad[] = {
        {"unclosed", acutBuildList(-4, L"<OR", 0, L"LINE", 0)},
        {"close without open", acutBuildList(0, L"LINE", -4, L"AND>", 0)},
        {"crossed groups", acutBuildList(-4, L"<OR", -4, L"<AND", 0, L"LINE", -4, L"OR>", -4, L"AND>", 0)},
        {"not of two", acutBuildList(-4, L"<NOT", 0, L"LINE", 8, L"0", -4, L"NOT>", 0)},
        {"xor of one", acutBuildList(-4, L"<XOR", 0, L"LINE", -4, L"XOR>", 0)},
        {"empty or", acutBuildList(-4, L"<OR", -4, L"OR>", 0)},
        {"unknown group word", acutBuildList(-4, L"<NAND", 0, L"LINE", -4, L"NAND>", 0)},
        {"operator with nothing after it", acutBuildList(0, L"LINE", -4, L">", 0)},
    };
    ads_name road;
    name(L"road", road);
    for (auto& b : bad) {
        EXPECT_FALSE(ed::detail::SelectionFilterValid(b.filter)) << b.what;
        EXPECT_FALSE(ed::detail::SelectionFilterMatches(road, b.filter)) << b.what;
        acutRelRb(b.filter);
    }
}

// Window, crossing and fence by the entities' geometry.
TEST_F(SsGetTest, AreasByGeometry) {
    using A = ed::detail::SelectionArea;
    auto inArea = [&](const std::vector<std::array<double, 2>>& pts, A how) {
        std::vector<double> flat;
        std::wstring s;
        for (auto& [k, v] : names_) {
            ads_name n = {v.first, v.second};
            AcDbObjectId id;
            acdbGetObjectId(id, n);
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            bool in = ed::detail::EntityInSelectionArea(e, reinterpret_cast<const double(*)[2]>(pts.data()),
                                                        pts.size(), how);
            e->close();
            if (in) s += (s.empty() ? L"" : L" ") + k;
        }
        return s;
    };
    using Pts = std::vector<std::array<double, 2>>;
    struct Row {
        const char* what;
        Pts pts;
        A how;
        const wchar_t* expected;
    };
    const Row rows[] = {
        {"window around the lines", {{-1, -1}, {11, -1}, {11, 6}, {-1, 6}}, A::kWindow, L"pipe road"},
        {"window cutting them", {{5, -1}, {6, -1}, {6, 6}, {5, 6}}, A::kWindow, L""},
        {"crossing cutting them", {{5, -1}, {6, -1}, {6, 6}, {5, 6}}, A::kCrossing, L"pipe road"},
        {"crossing inside the diagonal's box only", {{57, 1}, {59, 1}, {59, 3}, {57, 3}}, A::kCrossing, L""},
        {"crossing on the diagonal", {{54, 4}, {56, 4}, {56, 6}, {54, 6}}, A::kCrossing, L"diagonal"},
        {"crossing inside the arc's box, off the arc",
         {{29.5, 0.5}, {30.5, 0.5}, {30.5, 1}, {29.5, 1}},
         A::kCrossing,
         L""},
        {"crossing on top of the arc",
         {{29.5, 1.5}, {30.5, 1.5}, {30.5, 2.5}, {29.5, 2.5}},
         A::kCrossing,
         L"arc"},
        {"crossing inside the block reference",
         {{39.8, -0.2}, {40.2, -0.2}, {40.2, 0.2}, {39.8, 0.2}},
         A::kCrossing,
         L"pole"},
        {"triangle window", {{-1, 9}, {12, 9}, {12, 22}}, A::kWindow, L"pline"},
        {"fence across", {{5, -2}, {5, 12}}, A::kFence, L"pipe pline road"},
        {"fence through the circle", {{17, 0}, {23, 0}, {23, 5}}, A::kFence, L"circle"},
        {"fence inside the circle", {{19, 0}, {21, 0}}, A::kFence, L""},
        {"too few points", {{0, 0}, {1, 1}}, A::kWindow, L""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(inArea(r.pts, r.how), r.expected) << r.what;
}

// Tests of the type and of the extended data's applications are answered
// before the entity's data is read, so the data of an entity is read only
// when the rest of the filter needs it; the layer of a module's class comes
// from its data.
TEST_F(SsGetTest, FilterReadsTheDataOnlyWhenItMust) {
    static const bool registered = [] {
        CountedMark::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    ASSERT_TRUE(registered);
    for (int i = 0; i < 10; ++i) {
        const std::wstring key = L"mark" + std::to_wstring(i);
        add(key.c_str(), new CountedMark, L"PIPE", i % 3 == 0 && i < 7 ? 3 : 256, i % 3 == 0 ? L"DOZI_1" : nullptr);
    }
    struct Row {
        const char* what;
        resbuf* filter;
        const wchar_t* expected;
        int reads;
    };
    Row rows[] = {
        {"an application none has", acutBuildList(-3, 1001, L"NONE", 0), L"-", 0},
        {"an application", acutBuildList(-3, 1001, L"DOZI_1", 0), L"arc mark0 mark3 mark6 mark9", 0},
        {"an application and a colour", acutBuildList(-4, L"<AND", -3, 1001, L"DOZI_1", 62, 3, -4, L"AND>", 0),
         L"mark0 mark3 mark6", 4},
        {"a layer of a module's class", acutBuildList(8, L"PIPE", 0, L"COUNTEDMARK", 0),
         L"mark0 mark1 mark2 mark3 mark4 mark5 mark6 mark7 mark8 mark9", 10},
        {"a type", acutBuildList(0, L"ARC,COUNTEDMARK", -4, L"<NOT", 0, L"COUNTEDMARK", -4, L"NOT>", 0), L"arc",
         0},
    };
    for (auto& r : rows) {
        CountedMark::sDataReads = 0;
        EXPECT_EQ(select(L"X", r.filter), r.expected) << r.what;
        EXPECT_EQ(CountedMark::sDataReads, r.reads) << r.what;
        acutRelRb(r.filter);
    }
}

TEST_F(SsGetTest, ModesWithoutTheUser) {
    ads_point a = {-1, -1, 0}, b = {11, 6, 0}, c = {5, -1, 0}, d = {6, 6, 0};
    EXPECT_EQ(select(L"X", nullptr), L"arc circle diagonal pipe pline pole road");
    EXPECT_EQ(select(L"_L", nullptr), L"diagonal");
    EXPECT_EQ(select(L"W", nullptr, a, b), L"pipe road");
    EXPECT_EQ(select(L"_W", nullptr, c, d), L"-");
    EXPECT_EQ(select(L"_C", nullptr, c, d), L"pipe road");
    resbuf* poly = acutBuildList(RTPOINT, a, RTPOINT, b, RTPOINT, c, 0);
    resbuf* square = nullptr;
    {
        ads_point p1 = {-1, -1, 0}, p2 = {11, -1, 0}, p3 = {11, 6, 0}, p4 = {-1, 6, 0};
        square = acutBuildList(RTPOINT, p1, RTPOINT, p2, RTPOINT, p3, RTPOINT, p4, 0);
    }
    EXPECT_EQ(select(L"_WP", nullptr, square), L"pipe road");
    EXPECT_EQ(select(L"CP", nullptr, poly), L"pipe road");
    ads_point g = {5, -2, 0}, h = {5, 12, 0};
    resbuf* fence = acutBuildList(RTPOINT, g, RTPOINT, h, 0);
    EXPECT_EQ(select(L"_F", nullptr, fence), L"pipe pline road");
    // Previous is the last set made.
    EXPECT_EQ(select(L"_P", nullptr), L"pipe pline road");
    // Modes combine with filters.
    resbuf* onRoad = acutBuildList(8, L"ROAD", 0);
    EXPECT_EQ(select(L"_F", onRoad, fence), L"road");
    acutRelRb(onRoad);
    acutRelRb(poly);
    acutRelRb(square);
    acutRelRb(fence);
    EXPECT_EQ(select(L"W", nullptr, a, nullptr), L"-");
}

// The one filter engine and the geometric areas, reached through acedSSGet:
// "X" looks at every layout, the areas at the current space only.
TEST_F(SsGetTest, FiltersAndAreasThroughTheSelection) {
    add(L"title", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), L"0", 256, nullptr,
        db_->paperSpaceId());
    ads_point ten = {10, 10, 0}, pipeStart = {0, 5, 0}, belowOrigin = {0, 0, -1}, origin = {0, 0, 0};
    ads_point inBox1 = {57, 1, 0}, inBox2 = {59, 3, 0}, on1 = {54, 4, 0}, on2 = {56, 6, 0};
    ads_point all1 = {-100, -100, 0}, all2 = {100, 100, 0};
    struct Row {
        const char* what;
        const wchar_t* mode;
        resbuf* filter;
        const double* p1;
        const double* p2;
        const wchar_t* expected;
    };
    Row rows[] = {
        {"every layout", L"X", nullptr, nullptr, nullptr, L"arc circle diagonal pipe pline pole road title"},
        {"all of the current space", L"_A", nullptr, nullptr, nullptr,
         L"arc circle diagonal pipe pline pole road"},
        {"paper space", L"_X", acutBuildList(67, 1, 0), nullptr, nullptr, L"title"},
        {"model space lines", L"X", acutBuildList(0, L"LINE", 67, 0, 0), nullptr, nullptr,
         L"diagonal pipe road"},
        {"not model space", L"X", acutBuildList(-4, L"!=", 67, 0, 0), nullptr, nullptr, L"title"},
        {"the model layout", L"X", acutBuildList(410, L"Model", 0), nullptr, nullptr,
         L"arc circle diagonal pipe pline pole road"},
        {"a paper layout, case ignored", L"X", acutBuildList(410, L"layout1", 0), nullptr, nullptr, L"title"},
        {"lines of the model layout", L"X", acutBuildList(0, L"LINE", 410, L"Model", 0), nullptr, nullptr,
         L"diagonal pipe road"},
        {"a layout the drawing lacks", L"X", acutBuildList(410, L"Layout9", 0), nullptr, nullptr, L"-"},
        {"start point", L"X", acutBuildList(10, pipeStart, 0), nullptr, nullptr, L"pipe"},
        {"less in x and y, any z", L"X", acutBuildList(-4, L"<,<,*", 10, ten, 0), nullptr, nullptr,
         L"pipe road title"},
        {"equal in x and y, above in z", L"X", acutBuildList(-4, L"=,=,>", 10, belowOrigin, 0), nullptr,
         nullptr, L"road title"},
        {"equal in x and y, not above in z", L"X", acutBuildList(-4, L"=,=,>", 10, origin, 0), nullptr,
         nullptr, L"-"},
        {"end point with a layer", L"X", acutBuildList(8, L"0", -4, L">,>=,*", 11, ten, 0), nullptr, nullptr,
         L"diagonal"},
        {"crossing inside the diagonal's box only", L"C", nullptr, inBox1, inBox2, L"-"},
        {"window inside the diagonal's box", L"_W", nullptr, inBox1, inBox2, L"-"},
        {"crossing on the diagonal", L"_C", nullptr, on1, on2, L"diagonal"},
        {"box drawn to the left crosses", L"_B", nullptr, on2, on1, L"diagonal"},
        {"box drawn to the right is a window", L"_B", nullptr, on1, on2, L"-"},
        {"window of the current space", L"W", nullptr, all1, all2,
         L"arc circle diagonal pipe pline pole road"},
        {"crossing with a point filter", L"C", acutBuildList(-4, L"<,<,*", 10, ten, 0), all1, all2,
         L"pipe road"},
        {"xor of three is malformed", L"X",
         acutBuildList(-4, L"<XOR", 0, L"LINE", 8, L"0", 62, 3, -4, L"XOR>", 0), nullptr, nullptr, L"-"},
        {"empty group is malformed", L"X", acutBuildList(-4, L"<AND", -4, L"AND>", 0), nullptr, nullptr,
         L"-"},
    };
    for (auto& r : rows) {
        EXPECT_EQ(select(r.mode, r.filter, r.p1, r.p2), r.expected) << r.what;
        acutRelRb(r.filter);
    }
}

TEST_F(SsGetTest, TheUserSelects) {
    struct Row {
        const char* what;
        const wchar_t* mode;
        std::vector<const wchar_t*> steps;
        const wchar_t* expected;
    };
    const Row rows[] = {
        {"pick, last, Enter", nullptr, {L"5,0", L"L", L""}, L"diagonal road"},
        {"window by two corners", nullptr, {L"W", L"-1,-1", L"11,6", L""}, L"pipe road"},
        {"empty pick starts a window", nullptr, {L"-1,-1", L"11,6", L""}, L"pipe road"},
        {"empty pick to the left crosses", nullptr, {L"6,6", L"5,-1", L""}, L"pipe road"},
        {"all", nullptr, {L"all", L""}, L"arc circle diagonal pipe pline pole road"},
        {"remove a pick", nullptr, {L"all", L"R", L"5,0", L""}, L"arc circle diagonal pipe pline pole"},
        {"remove by window, add again",
         nullptr,
         {L"all", L"remove", L"-1,-1", L"11,6", L"A", L"5,5", L""},
         L"arc circle diagonal pipe pline pole"},
        {"remove what is not there", nullptr, {L"5,0", L"R", L"5,5", L""}, L"road"},
        {"single pick", L":S", {L"5,5"}, L"pipe"},
        {"single, global form", L"_:S:E", {L"20,2"}, L"circle"},
        {"Esc", nullptr, {L"5,0", L"<esc>"}, L"cancel"},
        {"dry script", nullptr, {}, L"cancel"},
        {"nothing", nullptr, {L""}, L"-"},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        for (auto* s : r.steps)
            platform::Interaction::Instance().Push(s);
        EXPECT_EQ(select(r.mode, nullptr), r.expected) << r.what;
    }
    // A pick by handle, then the previous set added to it.
    ads_name pipe;
    name(L"pipe", pipe);
    resbuf* data = acdbEntGet(pipe);
    std::wstring handle;
    for (resbuf* rb = data; rb; rb = rb->rbnext)
        if (rb->restype == 5) handle = rb->resval.rstring;
    acutRelRb(data);
    ASSERT_FALSE(handle.empty());
    platform::Interaction::Instance().Reset();
    std::wstring step = L"handle " + handle;
    answers({step.c_str(), L"P", L""});
    EXPECT_EQ(select(nullptr, nullptr), L"circle pipe"); // the previous set was the single pick
}

// A callback that answers the entities on the layer its input names, or a
// message when there are none.
resbuf* layerNamed(const wchar_t* input) {
    resbuf* f = acutBuildList(8, input, 0);
    ads_name ss;
    int rc = acedSSGet(L"X", nullptr, nullptr, f, ss);
    acutRelRb(f);
    if (rc != RTNORM) return acutBuildList(RTSTR, L"No such layer.", 0);
    resbuf* rb = acutNewRb(RTPICKS);
    ads_name_set(ss, rb->resval.rlname);
    return rb;
}

// What answerNamesAndSet answers: entity names, and a set given in the middle.
std::vector<std::pair<std::int32_t, std::int32_t>> gAnsweredNames;
std::pair<std::int32_t, std::int32_t> gAnsweredSetFirst, gAnsweredSetSecond;

// A callback answering the first name, a set of two entities, then the
// other names.
resbuf* answerNamesAndSet(const wchar_t*) {
    auto nameRb = [](std::pair<std::int32_t, std::int32_t> n) {
        resbuf* rb = acutNewRb(RTENAME);
        rb->resval.rlname[0] = n.first;
        rb->resval.rlname[1] = n.second;
        return rb;
    };
    ads_name a = {gAnsweredSetFirst.first, gAnsweredSetFirst.second},
             b = {gAnsweredSetSecond.first, gAnsweredSetSecond.second}, set;
    if (acedSSAdd(a, nullptr, set) != RTNORM || acedSSAdd(b, set, set) != RTNORM) return nullptr;
    resbuf* head = nameRb(gAnsweredNames.front());
    resbuf* last = head;
    last = last->rbnext = acutNewRb(RTPICKS);
    ads_name_set(set, last->resval.rlname);
    for (std::size_t i = 1; i < gAnsweredNames.size(); ++i)
        last = last->rbnext = nameRb(gAnsweredNames[i]);
    return head;
}

TEST_F(SsGetTest, ACallbacksNamesAndSetsTakeEachEntityOnceInTheOrderGiven) {
    gAnsweredNames = {names_.at(L"road"), names_.at(L"pipe"), names_.at(L"road"), names_.at(L"circle"),
                      names_.at(L"arc")};
    gAnsweredSetFirst = names_.at(L"arc");
    gAnsweredSetSecond = names_.at(L"pipe");
    ASSERT_EQ(acedSSSetOtherCallbackPtr(answerNamesAndSet), RTNORM);
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"these");
    platform::Interaction::Instance().Push(L"");
    ads_name ss;
    ASSERT_EQ(acedSSGet(L":?", nullptr, nullptr, nullptr, ss), RTNORM);
    acedSSSetOtherCallbackPtr(nullptr);
    std::vector<std::pair<std::int32_t, std::int32_t>> taken;
    std::int32_t len = 0;
    acedSSLength(ss, &len);
    for (std::int32_t i = 0; i < len; ++i) {
        ads_name e;
        ASSERT_EQ(acedSSName(ss, i, e), RTNORM);
        taken.emplace_back(e[0], e[1]);
    }
    acedSSFree(ss);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        names_.at(L"road"), names_.at(L"arc"), names_.at(L"pipe"), names_.at(L"circle")};
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
}

TEST_F(SsGetTest, UserSelectionFlagsAndCallbacks) {
    // A kerb meeting the road at 5,0 and the pipe at 5,5.
    add(L"kerb", new AcDbLine(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)), L"0", 256);
    const wchar_t* prompts[2] = {L"Pick roads: ", L"Drop roads: "};
    ASSERT_EQ(acedSSSetKwordCallbackPtr(layerNamed), RTNORM);
    ASSERT_EQ(acedSSSetOtherCallbackPtr(layerNamed), RTNORM);
    struct Row {
        const char* what;
        const wchar_t* mode;
        const wchar_t* initget; // keywords of an acedInitGet before, or null
        const void* p1;
        const void* p2;
        std::vector<const wchar_t*> steps;
        const wchar_t* expected;
        const wchar_t* printed; // on the command line, or null
    };
    const Row rows[] = {
        {"everything under the pick box",
         L"_:S:E",
         nullptr,
         nullptr,
         nullptr,
         {L"5,0"},
         L"kerb road",
         nullptr},
        {"one entity without :E", L":S", nullptr, nullptr, nullptr, {L"8,5"}, L"pipe", nullptr},
        {"keyword of the initget",
         L"_:K",
         L"Road Pipe",
         nullptr,
         nullptr,
         {L"ro", L""},
         L"circle road",
         nullptr},
        {"keyword list in pt2",
         L":K",
         nullptr,
         nullptr,
         L"Road Pipe _Road Pipe",
         {L"P", L""},
         L"pipe pline",
         nullptr},
        {"global keyword",
         L":K",
         L"Strasse Rohr _Road Pipe",
         nullptr,
         nullptr,
         {L"_Pipe", L""},
         L"pipe pline",
         nullptr},
        {"keyword answers a message",
         L":K",
         L"Kerb",
         nullptr,
         nullptr,
         {L"k", L"2,0", L""},
         L"road",
         L"No such layer."},
        {"a word that is no keyword",
         L":K",
         L"Road",
         nullptr,
         nullptr,
         {L"pipe", L"8,5", L""},
         L"pipe",
         L"*Invalid selection*"},
        {"any word without a keyword list",
         L":K",
         nullptr,
         nullptr,
         nullptr,
         {L"pipe", L""},
         L"pipe pline",
         nullptr},
        {"other input", L":?", nullptr, nullptr, nullptr, {L"road", L""}, L"circle road", nullptr},
        {"other input without the flag",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {L"road", L"8,5", L""},
         L"pipe",
         L"*Invalid selection*"},
        {"own prompts",
         L"_:$",
         nullptr,
         prompts,
         nullptr,
         {L"all", L"R", L"-1,-1", L"11,6", L""},
         L"arc circle diagonal pline pole",
         nullptr},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        acedClearCommandLineText();
        for (auto* s : r.steps)
            platform::Interaction::Instance().Push(s);
        if (r.initget) acedInitGet(0, r.initget);
        EXPECT_EQ(select(r.mode, nullptr, r.p1, r.p2), r.expected) << r.what;
        if (r.printed) {
            EXPECT_TRUE(output(r.printed)) << r.what;
        }
        EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u) << r.what;
    }
    // The own prompts were shown, the add prompt and then the remove one.
    auto lines = platform::Interaction::Instance().Transcript();
    auto shown = [&](const wchar_t* start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(shown(L"Pick roads: all"));
    EXPECT_TRUE(shown(L"Drop roads: -1,-1"));
    acedSSSetKwordCallbackPtr(nullptr);
    acedSSSetOtherCallbackPtr(nullptr);
}

// The mode letters a selection class builds: duplicates kept with ":D",
// locked layers refused with ":L", the rest accepted.
TEST_F(SsGetTest, ModeLettersOfTheSelectionClass) {
    {
        AcDbLayerTable* t = nullptr;
        ASSERT_EQ(db_->getLayerTable(t, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* pipeLayer = nullptr;
        ASSERT_EQ(t->getAt(L"PIPE", pipeLayer, AcDb::kForWrite), Acad::eOk);
        t->close();
        pipeLayer->setIsLocked(true);
        pipeLayer->close();
    }
    struct Row {
        const char* what;
        const wchar_t* mode;
        std::vector<const wchar_t*> steps;
        const wchar_t* expected;
    };
    const Row rows[] = {
        {"picked twice, no duplicates", L"_", {L"5,0", L"5,0", L""}, L"road"},
        {"locked layer kept without :L", L"_:E", {L"all", L""}, L"arc circle diagonal pipe pline pole road"},
        {"locked layer refused with :L", L"_:L", {L"all", L""}, L"arc circle diagonal pole road"},
        {"only locked picks with :L", L"_:L", {L"8,5", L""}, L"-"},
        {"every letter of the class", L"_+L+.:S:$:D:E:L:C:P", {L"5,0"}, L"road"},
    };
    const wchar_t* prompts[2] = {L"Pick: ", L"Drop: "};
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        for (auto* st : r.steps)
            platform::Interaction::Instance().Push(st);
        const bool ownPrompts = std::wstring(r.mode).find(L":$") != std::wstring::npos;
        EXPECT_EQ(select(r.mode, nullptr, ownPrompts ? prompts : nullptr), r.expected) << r.what;
    }
    // With ":D" a second pick of the road puts it in the set twice.
    for (const wchar_t* mode : {L"_", L"_:D"}) {
        platform::Interaction::Instance().Reset();
        answers({L"5,0", L"5,0", L""});
        ads_name ss;
        ASSERT_EQ(acedSSGet(mode, nullptr, nullptr, nullptr, ss), RTNORM);
        std::int32_t n = 0;
        acedSSLength(ss, &n);
        EXPECT_EQ(n, std::wstring(mode) == L"_:D" ? 2 : 1) << mode;
        acedSSFree(ss);
    }
}

TEST_F(SsGetTest, SetsHoldNamesThroughErase) {
    ads_name ss, road, pipe, circle;
    name(L"road", road);
    name(L"pipe", pipe);
    name(L"circle", circle);
    resbuf* lines = acutBuildList(0, L"LINE", 8, L"ROAD,PIPE", 0);
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, lines, ss), RTNORM);
    acutRelRb(lines);
    EXPECT_EQ(keys(ss), (std::set<std::wstring>{L"road", L"pipe"}));
    EXPECT_EQ(acedSSMemb(road, ss), RTNORM);
    EXPECT_EQ(acedSSMemb(circle, ss), RTERROR);
    // Adding a member again changes nothing.
    ads_name same;
    EXPECT_EQ(acedSSAdd(road, ss, same), RTNORM);
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    EXPECT_EQ(n, 2);
    // A new set from one name, and an empty one.
    ads_name one, none;
    ASSERT_EQ(acedSSAdd(circle, nullptr, one), RTNORM);
    EXPECT_EQ(keys(one), (std::set<std::wstring>{L"circle"}));
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, none), RTNORM);
    acedSSLength(none, &n);
    EXPECT_EQ(n, 0);
    // Erasing an entity leaves its name in the set.
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, road), Acad::eOk);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    acedSSLength(ss, &n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(acedSSMemb(road, ss), RTNORM);
    // ...but new selections leave it out.
    EXPECT_EQ(select(L"X", nullptr).find(L"road"), std::wstring::npos);
    // Removing.
    EXPECT_EQ(acedSSDel(pipe, ss), RTNORM);
    EXPECT_EQ(acedSSDel(pipe, ss), RTERROR);
    EXPECT_EQ(acedSSName(ss, 1, same), RTERROR);
    EXPECT_EQ(acedSSName(ss, -1, same), RTERROR);
    for (auto* s : {&ss, &one, &none})
        EXPECT_EQ(acedSSFree(*s), RTNORM);
    EXPECT_EQ(acedSSFree(ss), RTERROR);
    EXPECT_EQ(ed::detail::OpenSelectionSets(), 0u);
}

// "X" with one application named is answered from the drawing's index of
// the applications: it follows extended data set and removed, erase and undo,
// and takes every layout.
TEST_F(SsGetTest, OneApplicationByNameFollowsTheDrawing) {
    resbuf* byName = acutBuildList(-3, 1001, L"DOZI_1", 0);
    EXPECT_EQ(select(L"X", byName), L"arc");
    auto setData = [&](const wchar_t* key, resbuf* xd) {
        ads_name n;
        name(key, n);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, n), Acad::eOk);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(e->setXData(xd), Acad::eOk);
        e->close();
        acutRelRb(xd);
    };
    setData(L"road", acutBuildList(1001, L"DOZI_1", 1000, L"x", 0));
    EXPECT_EQ(select(L"X", byName), L"arc road");
    setData(L"arc", acutBuildList(1001, L"DOZI_1", 0)); // its data removed
    EXPECT_EQ(select(L"X", byName), L"road");
    add(L"title", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), L"0", 256, L"DOZI_1",
        db_->paperSpaceId());
    EXPECT_EQ(select(L"X", byName), L"road title");
    const int mark = db_->setUndoMark();
    ads_name road;
    name(L"road", road);
    ASSERT_EQ(acdbEntDel(road), RTNORM);
    EXPECT_EQ(select(L"X", byName), L"title");
    ASSERT_TRUE(db_->undoBackTo(mark));
    EXPECT_EQ(select(L"X", byName), L"road title");
    acutRelRb(byName);
}

TEST_F(SsGetTest, PickFirst) {
    ads_name ss;
    resbuf* circles = acutBuildList(0, L"CIRCLE,ARC", 0);
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, circles, ss), RTNORM);
    acutRelRb(circles);
    EXPECT_EQ(select(L"_I", nullptr), L"-");
    ASSERT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
    acedSSFree(ss);
    EXPECT_EQ(select(L"_I", nullptr), L"arc circle");
    resbuf *grips = nullptr, *picked = nullptr;
    ASSERT_EQ(acedSSGetFirst(&grips, &picked), RTNORM);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->restype, RTPICKS);
    EXPECT_EQ(keys(picked->resval.rlname), (std::set<std::wstring>{L"arc", L"circle"}));
    acedSSFree(picked->resval.rlname);
    acutRelRb(picked);
    acutRelRb(grips);
    EXPECT_EQ(acedSSSetFirst(nullptr, nullptr), RTNORM);
    EXPECT_EQ(select(L"I", nullptr), L"-");
}

TEST_F(SsGetTest, SetDetailsAndCallbacks) {
    ads_name ss;
    resbuf* lines = acutBuildList(0, L"LINE", 8, L"ROAD,PIPE", 0);
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, lines, ss), RTNORM);
    acutRelRb(lines);
    resbuf* rb = nullptr;
    ASSERT_EQ(acedSSNameX(&rb, ss, 0), RTNORM);
    std::vector<int> types;
    for (resbuf* r = rb; r; r = r->rbnext)
        types.push_back(r->restype);
    EXPECT_EQ(types, (std::vector<int>{RTLB, RTSHORT, RTENAME, RTSHORT, RTLE}));
    ads_name first;
    acedSSName(ss, 0, first);
    EXPECT_TRUE(ads_name_equal(rb->rbnext->rbnext->resval.rlname, first));
    acutRelRb(rb);
    ASSERT_EQ(acedSSNameX(&rb, ss, -1), RTNORM);
    int lists = 0;
    for (resbuf* r = rb; r; r = r->rbnext)
        lists += r->restype == RTENAME;
    EXPECT_EQ(lists, 2);
    acutRelRb(rb);
    EXPECT_EQ(acedSSNameX(&rb, ss, 2), RTERROR);
    EXPECT_EQ(rb, nullptr);
    acedSSFree(ss);
    EXPECT_EQ(acedSSNameX(&rb, ss, 0), RTERROR);

    AcEdSSKwordCallback cb = [](const wchar_t*) -> resbuf * { return nullptr; }, got = nullptr;
    EXPECT_EQ(acedSSSetKwordCallbackPtr(cb), RTNORM);
    EXPECT_EQ(acedSSGetKwordCallbackPtr(&got), RTNORM);
    EXPECT_EQ(got, cb);
    EXPECT_EQ(acedSSSetKwordCallbackPtr(nullptr), RTNORM);
    EXPECT_EQ(acedSSSetOtherCallbackPtr(cb), RTNORM);
    EXPECT_EQ(acedSSGetOtherCallbackPtr(&got), RTNORM);
    EXPECT_EQ(got, cb);
    EXPECT_EQ(acedSSSetOtherCallbackPtr(nullptr), RTNORM);
}

} // namespace
