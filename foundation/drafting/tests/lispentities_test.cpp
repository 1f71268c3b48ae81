// The entity-making and entity-data LISP functions on small drawings.
#include "drafting/glgeom.h"
#include "drafting/layerinfo.h"
#include "drafting/oentity.h"

#include "db/dbents.h"

#include "drafting_test.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Calls the kv_ functions through the LISP evaluator, as a user's routine would, and then inspects
// the entity they made. Simple values are read back as printed entget groups, while alignment,
// colour and arc angles are read from the opened object or through ozm_getarc. Most checks look at
// the last entity of the drawing, so each has to come before the next one is made.
class LispEntitiesTest : public draftingtest::DraftingTest {
protected:
    // The value of group `code` in the last entity's data (printed).
    std::wstring LastGroup(int code) {
        // The result is LISP's printed form: a string keeps its quotation marks and a real its
        // decimal point, as in "L1" and 3.0.
        return Eval(L"(cdr (assoc " + std::to_wstring(code) + L" (entget (entlast))))");
    }
    // The last entity, open for read.
    template <class T> T* Last(OEntity& holder) {
        // Null when the drawing has no entity, when it cannot be opened, or when it is of another
        // class. The pointer comes from the holder, so callers keep the holder in scope while they
        // use it.
        ads_name last;
        if (acdbEntLast(last) != RTNORM || !holder.OpenByName(last, AcDb::kForRead)) return nullptr;
        return T::cast(holder.GetObject());
    }
};

TEST_F(LispEntitiesTest, LinesPointsCirclesTexts) {
    struct {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {L"(kv_entmakeline \"L1\" '(0.0 0.0 0.0))", L""},
        {L"(kv_entmakeline)", L"\nError:kv_EntMakeLine 没输入参数."},
        {L"(kv_entmakeline '(0.0 0.0 0.0))", L"\nError:kv_EntMakeLine 没输入lay参数."},
        {L"(kv_entmakeline \"L1\")", L"\nError:kv_EntMakeLine 没输入ptb参数."},
        {L"(kv_entmakepoint 1 '(0.0 0.0))", L"\nError:mkpt 输入参数错(lay)."},
        {L"(kv_entmakecircle \"C\" '(0.0 0.0) \"r\")", L"\nError:mkcir 参数rr."},
        {L"(kv_entmaketext \"T\" \"abc\" '(0.0 0.0) 2.5)", L"\nError:mktxt 输入参数错(ang)."},
        {L"(kv_entmakenut \"N\" '(0.0 0.0) 4)", L"\nError:mknut参数3(real,int)."},
        {L"(kv_entmakearc \"A\" '(0.0 0.0) '(1.0 1.0))", L"\nError:mkarc 输入参数错(point_e)."},
    };
    // Output is drained before each call so that the message compared belongs to that call alone.
    // A lone point is no error: it returns nil and prints nothing.
    for (auto& c : cases) {
        Printed();
        EXPECT_EQ(Eval(c.expr), L"nil") << platform::WideToUtf8(c.expr);
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }
    // None of the refused calls may leave a line behind.
    EXPECT_EQ(Count(L"LINE"), L"0");
    for (const wchar_t* layer : {L"L1", L"C", L"T", L"P"})
        ASSERT_TRUE(layerInfo(layer, true).IsExist());
    // Three consecutive points make two lines; a non-point ends the chain.
    Eval(L"(kv_entmakeline \"L1\" '(0.0 0.0 0.0) '(1.0 0.0 0.0) '(1.0 1.0 0.0) 5 '(9.0 9.0 0.0))");
    EXPECT_EQ(Count(L"LINE"), L"2");
    EXPECT_EQ(LastGroup(8), L"\"L1\"");
    // The end of the second line; the point after the 5 was not reached.
    EXPECT_EQ(LastGroup(11), L"(1.0 1.0 0.0)");
    Eval(L"(kv_entmakecircle \"C\" '(1.0 2.0) 3)");
    // The radius was passed as the integer 3 and is stored as a real.
    EXPECT_EQ(LastGroup(40), L"3.0");
    EXPECT_EQ(LastGroup(8), L"\"C\"");
    Eval(L"(kv_entmaketext \"T\" \"abc\" '(5.0 6.0 0.0) 2.5 0.0)");
    EXPECT_EQ(LastGroup(1), L"\"abc\"");
    {
        OEntity holder;
        AcDbText* text = Last<AcDbText>(holder);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
        EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
        // For text with a justification the given point is the alignment point, not the position,
        // which depends on the text's extents.
        EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(5, 6, 0));
    }
    Eval(L"(kv_entmakepoint \"P\" '(1.0 1.0))");
    {
        OEntity holder;
        AcDbPoint* point = Last<AcDbPoint>(holder);
        ASSERT_NE(point, nullptr);
        // A point given with two coordinates gets a Z of 0.
        EXPECT_EQ(point->position(), AcGePoint3d(1, 1, 0));
    }
    EXPECT_EQ(LastGroup(8), L"\"P\"");
}

TEST_F(LispEntitiesTest, ArcThroughThreePoints) {
    ASSERT_TRUE(layerInfo(L"A", true).IsExist());
    // An arc through (1,0), (0,1), (-1,0): the upper half of the unit circle.
    Eval(L"(kv_entmakearc \"A\" '(1.0 0.0 0.0) '(0.0 1.0 0.0) '(-1.0 0.0 0.0))");
    ads_name arc;
    ASSERT_EQ(acdbEntLast(arc), RTNORM);
    atype a{};
    double n[3];
    // Fills centre, radius and the start and end angles in radians, and returns 1 on success.
    ASSERT_EQ(ozm_getarc(arc, &a, n), 1);
    EXPECT_NEAR(a.cen[0], 0, 1e-12);
    EXPECT_NEAR(a.r, 1, 1e-12);
    EXPECT_NEAR(a.sa, 0, 1e-12);
    EXPECT_NEAR(a.ea, ge::kPi, 1e-12);
    // Clockwise through the lower point: the arc runs from the end point.
    Eval(L"(kv_entmakearc \"A\" '(1.0 0.0 0.0) '(0.0 -1.0 0.0) '(-1.0 0.0 0.0))");
    ASSERT_EQ(acdbEntLast(arc), RTNORM);
    ASSERT_EQ(ozm_getarc(arc, &a, n), 1);
    // Arcs are stored counterclockwise. Going from (1,0) through (0,-1) to (-1,0) is clockwise, so
    // the ends are swapped: the stored arc starts at (-1,0), angle pi, and ends at (1,0), angle 0.
    EXPECT_NEAR(a.sa, ge::kPi, 1e-12);
    EXPECT_NEAR(a.ea, 0, 1e-12);
    EXPECT_EQ(LastGroup(8), L"\"A\"");
}

TEST_F(LispEntitiesTest, TypesColoursXDataAndLineEnds) {
    Eval(L"(kv_entmakeline \"L\" '(0.0 0.0 0.0) '(10.0 0.0 0.0))");
    Eval(L"(setq e (entlast))");
    // The types form a comma-separated list, and one match is enough, whatever the case of the
    // letters.
    EXPECT_EQ(Eval(L"(kv_entistype e \"arc,line\")"), L"T");
    EXPECT_EQ(Eval(L"(kv_entistype e \"CIRCLE\")"), L"nil");
    EXPECT_EQ(Eval(L"(kv_setentcolorindex e 3)"), L"T");
    {
        OEntity holder;
        AcDbEntity* line = Last<AcDbEntity>(holder);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->colorIndex(), 3);
    }
    Eval(L"(kv_kzsjxz e \"KVAPP\" 1000 \"hello\" 1040 2.5)");
    // The application name is found in lower case too.
    EXPECT_EQ(Eval(L"(kv_qq10xx e \"kvapp\" 1000)"), L"\"hello\"");
    EXPECT_EQ(Eval(L"(kv_qq10xx e \"KVAPP\" 1040)"), L"2.5");
    // A group that was not written gives nil, not an error.
    EXPECT_EQ(Eval(L"(kv_qq10xx e \"KVAPP\" 1071)"), L"nil");
    // The end nearer the reference point moves.
    Eval(L"(kv_modiline e '(8.0 1.0 5.0) '(9.0 0.0 0.0))");
    // The reference (9,0) is 1 from the end (10,0) and 9 from the start, so the end moves. The Z
    // of 5 in the new point is dropped.
    EXPECT_EQ(Eval(L"(cdr (assoc 11 (entget e)))"), L"(8.0 1.0 0.0)");
    EXPECT_EQ(Eval(L"(cdr (assoc 10 (entget e)))"), L"(0.0 0.0 0.0)");
    // A new point a line length away deletes the line.
    Eval(L"(kv_modiline e '(-20.0 0.0 0.0) '(1.0 0.0 0.0))");
    // The line now runs from (0,0) to (8,1), about 8.06 long. The reference (1,0) picks the start,
    // and the new point lies 20 from it, more than that length.
    EXPECT_EQ(Count(L"LINE"), L"0");
    Printed();
    Eval(L"(kv_modiline e '(1.0 0.0 0.0))");
    EXPECT_EQ(Printed(), L"\nError:mline参数3(point).");
}

TEST_F(LispEntitiesTest, PointMarkStaysInTheDrawing) {
    double p[3] = {3, 4, 0};
    Eval(L"(setvar \"PDMODE\" 3)");
    EXPECT_EQ(gl_pt_mark(p), 1);
    {
        OEntity holder;
        AcDbPoint* point = Last<AcDbPoint>(holder);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->position(), AcGePoint3d(3, 4, 0));
    }
    // The mark lands on layer 0.
    EXPECT_EQ(LastGroup(8), L"\"0\"");
    EXPECT_EQ(Eval(L"(getvar \"PDMODE\")"), L"3"); // the user's own style comes back
}

} // namespace
