// Elevation points from symbols: block references like a sample, the
// argument messages, the symbol of an elevation text (inside the text box,
// at negative coordinates, the view left as it was), and the point test of
// a selection set.
#include "cutfill/symbols/symbols.h"

#include "earthworktest.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "drafting/cadvar.h"

#include <string>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

// Drives the LISP functions through Eval against a drawing that each test fills itself, then
// checks the printed text, the returned value and the entities made. The fixture's helpers append
// block references and donuts on layer GCD and pass entity names to LISP through variables. SetUp
// creates GCD and PP-DX-PT but not PP-SJ-PT, and the missing-layer test relies on that gap.
// Answers to prompts are queued with Script before the Eval that uses them.
class SymbolsTest : public earthworktest::EarthworkTest {
protected:
    void SetUp() override {
        EarthworkTest::SetUp();
        AddLayer(L"GCD");
        AddLayer(L"PP-DX-PT");
    }
    // A block of one small circle, made once.
    AcDbObjectId Symbol(const wchar_t* name) {
        // The table is opened for write even for a mere lookup, because a first call with a new
        // name adds a record. Record and table are both closed before the id is used for a
        // reference.
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        if (table->getAt(name, id) != Acad::eOk) {
            auto* record = new AcDbBlockTableRecord();
            record->setName(name);
            EXPECT_EQ(table->add(id, record), Acad::eOk);
            auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 0.5);
            AcDbObjectId circleId;
            record->appendAcDbEntity(circleId, circle);
            circle->close();
            record->close();
        }
        table->close();
        return id;
    }
    AcDbObjectId Reference(const wchar_t* block, double dx, double dy, double z) {
        auto* reference = new AcDbBlockReference(AcGePoint3d(kX0 + dx, kY0 + dy, z), Symbol(block));
        reference->setLayer(L"GCD");
        return Append(reference);
    }
    // A donut of outer radius r about (x, y).
    AcDbObjectId Donut(double x, double y, double r) {
        auto* donut = new AcDbPolyline();
        // A bulge of 1 is a half circle, so two vertices r apart close into a ring whose centre
        // line has radius r / 2 about (x, y): 0.1 for r = 0.2.
        donut->addVertexAt(0, AcGePoint2d(x - r / 2, y), 1.0, r / 2, r / 2);
        donut->addVertexAt(1, AcGePoint2d(x + r / 2, y), 1.0, r / 2, r / 2);
        donut->setClosed(true);
        donut->setLayer(L"GCD");
        return Append(donut);
    }
    // The entity name of an id in a LISP variable of that name.
    static std::wstring Named(AcDbObjectId id, const wchar_t* symbol) {
        // An entity name has no literal form in LISP source, so it goes in by way of a variable.
        // The variable's name is returned so that a caller can splice it straight into an
        // expression, and the variable stays set for later Evals.
        ads_name name;
        EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        modulekit::RbChain value(acutBuildList(RTENAME, name, 0));
        EXPECT_EQ(acedPutSym(symbol, value.get()), RTNORM);
        return symbol;
    }
};

TEST_F(SymbolsTest, BlockReferencesLikeTheSampleBecomeNaturalElevationPoints) {
    // Seven references of block BG at heights 100 to 106, and three of another block on the same
    // layer at height 50. Only the block name sets the two groups apart, so a 50 among the results
    // would mean that the name was not compared.
    std::vector<AcDbObjectId> like;
    for (int i = 0; i < 7; ++i)
        like.push_back(Reference(L"BG", 10.0 * i, 0, 100 + i));
    for (int i = 0; i < 3; ++i)
        Reference(L"OTHER", 10.0 * i, 20, 50);
    // The sample, all on its layer, then Esc at the next sample.
    wchar_t pick[64];
    // The pick lies 0.5 to the right of the first insertion point, which is on the block's circle
    // of radius 0.5. At the insertion point itself nothing is drawn that a pick could hit.
    std::swprintf(pick, 64, L"%.6f,%.6f", kX0 + 0.5, kY0);
    Script(std::wstring(pick) + L"\nALL\n\n<esc>");
    Printed();
    Eval(L"(d_blockdef \"zrbg\")");

    EXPECT_NE(Printed().find(L"\n已经成功转化7个参照实体到自然标高离散点。"), std::wstring::npos);
    std::vector<double> elevations;
    suitetest::ForEachEntity<AcDbPoint>(Db(), [&](const AcDbPoint& point) {
        EXPECT_EQ(CString(point.layer().kwszPtr()).CompareNoCase(L"PP-DX-PT"), 0);
        // The elevation is kept twice, as the point's z and as the ZRBG real in its extended data,
        // and the two must agree. The fallback -1 makes a point without that data fail.
        EXPECT_EQ(Real(point.objectId(), L"ZRBG").value_or(-1), point.position().z);
        elevations.push_back(point.position().z);
    });
    // Sorted so that the check does not depend on the order in which the entities are visited. The
    // heights are whole numbers, so comparing doubles exactly is sound.
    std::sort(elevations.begin(), elevations.end());
    EXPECT_EQ(elevations, (std::vector<double>{100, 101, 102, 103, 104, 105, 106}));
}

// Design points need their layer, which neither the standard nor the
// drawing has here: told, nothing asked, nothing made.
TEST_F(SymbolsTest, WithoutThePointLayerNothingIsAskedOrMade) {
    Reference(L"BG", 0, 0, 100);
    // The layer must be absent from the standard as well as from the drawing, or the command could
    // still create it. No Script is queued, since no prompt is expected.
    DropFromStandard(L"PP-SJ-PT");
    Printed();
    Eval(L"(d_blockdef \"SJBG\")");
    EXPECT_NE(Printed().find(NoLayerMessage(L"PP-SJ-PT")), std::wstring::npos);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPoint>(Db()).empty());
    DL::ClearLayerMap();
}

TEST_F(SymbolsTest, WrongArgumentsAreTold) {
    // No argument, a string that is neither keyword, and a number in place of a string all end in
    // the same message.
    for (const wchar_t* call : {L"(d_blockdef)", L"(d_blockdef \"ZR\")", L"(d_blockdef 1)"}) {
        Printed();
        Eval(call);
        EXPECT_EQ(Printed(), L"\n 函数 <d_blockdef> 需要1个字符串类型作为参数(ZRBG：自然 SJBG：设计)")
            << platform::WideToUtf8(call);
    }
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(getlocatept)", L"\n 第一个参数应该为实体名\u3000文字实体----(GetLocatePt ent1  ent2  dscale)"},
        {L"(getlocatept 1 2 3.0)",
         L"\n 第一个参数应该为实体名\u3000文字实体----(GetLocatePt ent1  ent2  dscale)"},
    };
    for (const auto& row : rows) {
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil");
        EXPECT_EQ(Printed(), row.message);
    }
}

TEST_F(SymbolsTest, TheSymbolInsideTheTextBoxIsFoundAtNegativeCoordinatesAndTheViewStays) {
    auto* label = new AcDbText(AcGePoint3d(-10.3, -20.2, 0), L"12.5");
    label->setHeight(0.6);
    label->setLayer(L"GCD");
    const AcDbObjectId text = Append(label);
    AcDbEntity* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, text, AcDb::kForRead), Acad::eOk);
    AcDbExtents box;
    ASSERT_EQ(open->getGeomExtents(box), Acad::eOk);
    open->close();
    // The centre comes from the measured extents, so the donut falls inside the box whatever width
    // the font gives the text.
    const double cx = (box.minPoint().x + box.maxPoint().x) / 2,
                 cy = (box.minPoint().y + box.maxPoint().y) / 2;
    const AcDbObjectId inside = Donut(cx, cy, 0.2);
    Donut(box.maxPoint().x + 0.05, cy, 0.2); // nearer the outline, outside the box
    // This arc shares the donut's centre and must not be taken for it. It serves again below as a
    // reference of an unsupported kind.
    const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(cx, cy, 0), 0.1, 0, 1));
    double centreBefore[3] = {0, 0, 0}, sizeBefore = 0;
    KV::GetCADVar(L"VIEWCTR", centreBefore);
    KV::GetCADVar(L"VIEWSIZE", sizeBefore);
    Eval(L"(setq found (getlocatept " + Named(text, L"ttt") + L" " + Named(inside, L"rrr") + L" 1.0))");
    AcDbEntity* symbol = nullptr;
    ASSERT_EQ(acdbOpenObject(symbol, inside, AcDb::kForRead), Acad::eOk);
    AcDbExtents extents;
    symbol->getGeomExtents(extents);
    symbol->close();
    resbuf* rb = nullptr;
    ASSERT_EQ(acedGetSym(L"found", &rb), RTNORM);
    modulekit::RbChain found(rb);
    std::vector<double> xyz;
    // The answer may arrive as a list of three reals, gathered one by one, or as a single 3D
    // point, which replaces whatever was gathered. Both end as three numbers.
    for (const resbuf* item = found.get(); item != nullptr; item = item->rbnext)
        if (item->restype == RTREAL)
            xyz.push_back(item->resval.rreal);
        else if (item->restype == RT3DPOINT)
            xyz.assign(item->resval.rpoint, item->resval.rpoint + 3);
    ASSERT_EQ(xyz.size(), 3u);
    EXPECT_NEAR(xyz[0], (extents.minPoint().x + extents.maxPoint().x) / 2, 1e-9);
    EXPECT_NEAR(xyz[1], (extents.minPoint().y + extents.maxPoint().y) / 2, 1e-9);
    double centreAfter[3] = {0, 0, 0}, sizeAfter = 0;
    KV::GetCADVar(L"VIEWCTR", centreAfter);
    KV::GetCADVar(L"VIEWSIZE", sizeAfter);
    // Compared without a tolerance: the view has to come back exactly, not merely close.
    EXPECT_EQ(sizeAfter, sizeBefore);
    EXPECT_EQ(centreAfter[0], centreBefore[0]);
    EXPECT_EQ(centreAfter[1], centreBefore[1]);
    // An arc as the reference builds no filter.
    EXPECT_EQ(Eval(L"(getlocatept ttt " + Named(arc, L"aaa") + L" 1.0)"), L"nil");
}

TEST_F(SymbolsTest, APointEntityAtThePlanPositionIsFoundInASelectionSet) {
    Append(new AcDbPoint(AcGePoint3d(10, 20, 0)));
    Eval(L"(setq ss (ssget \"X\" '((0 . \"POINT\"))))");
    // The point lies at z 0 and is asked for at z 5, so the first row shows that height is
    // ignored. The others change y by 1, leave out z, and pass a number instead of a set; each
    // gives nil.
    const struct {
        const wchar_t* call;
        const wchar_t* answer;
    } rows[] = {
        {L"(IsPtInList_PlaneXY '(10 20 5) ss)", L"T"},
        {L"(IsPtInList_PlaneXY '(10 21 5) ss)", L"nil"},
        {L"(IsPtInList_PlaneXY '(10 20) ss)", L"nil"},
        {L"(IsPtInList_PlaneXY '(10 20 5) 1.5)", L"nil"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Eval(row.call), row.answer) << platform::WideToUtf8(row.call);
}

} // namespace
