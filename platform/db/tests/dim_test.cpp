// Rotated, aligned and radial dimensions: measurement, the picture made from the
// dimension variables, overrides and filing.
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using ge::kPi;

void expectPoint(const AcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

struct Picture {
    AcDbVoidPtrArray ents;
    ~Picture() {
        for (void* p : ents)
            delete static_cast<AcDbEntity*>(p);
    }
    AcDbEntity* at(int i) const { return static_cast<AcDbEntity*>(ents[i]); }
};

// Default variables: DIMTXT 2.5, DIMASZ 2.5, DIMEXO 0.625, DIMEXE 1.25,
// DIMGAP 0.625, DIMTAD 1, DIMDEC 2, DIMZIN 8.
TEST(Dimension, RotatedPictureFromTheVariables) {
    AcDbRotatedDimension dim(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0), AcGePoint3d(5, 15, 0));
    double m = 0;
    ASSERT_EQ(dim.measurement(m), Acad::eOk);
    EXPECT_NEAR(m, 10, 1e-12);
    ASSERT_EQ(dim.recomputeDimBlock(), Acad::eOk);
    Picture pic;
    ASSERT_EQ(dim.explode(pic.ents), Acad::eOk);
    ASSERT_EQ(pic.ents.length(), 6);
    // Extension lines from DIMEXO off the points to DIMEXE past the line.
    auto* e1 = AcDbLine::cast(pic.at(0));
    auto* e2 = AcDbLine::cast(pic.at(1));
    ASSERT_TRUE(e1 && e2);
    expectPoint(e1->startPoint(), 0, 0.625);
    expectPoint(e1->endPoint(), 0, 16.25);
    expectPoint(e2->startPoint(), 10, 5.625);
    expectPoint(e2->endPoint(), 10, 16.25);
    auto* line = AcDbLine::cast(pic.at(2));
    ASSERT_NE(line, nullptr);
    expectPoint(line->startPoint(), 0, 15);
    expectPoint(line->endPoint(), 10, 15);
    // Arrows: tips on the extension lines, DIMASZ long, a third as wide.
    const double tips[2][2] = {{0, 2.5}, {10, 7.5}};
    for (int k = 0; k < 2; ++k) {
        auto* arrow = AcDbSolid::cast(pic.at(3 + k));
        ASSERT_NE(arrow, nullptr);
        AcGePoint3d tip, c1, c2;
        arrow->getPointAt(0, tip);
        arrow->getPointAt(1, c1);
        arrow->getPointAt(2, c2);
        expectPoint(tip, tips[k][0], 15);
        EXPECT_NEAR(c1.x, tips[k][1], 1e-9);
        EXPECT_NEAR(std::fabs(c1.y - c2.y), 2.5 / 3, 1e-9);
    }
    // The text: "10", 2.5 high, centred DIMGAP above the line.
    auto* text = AcDbText::cast(pic.at(5));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->textStringConst(), L"10");
    EXPECT_NEAR(text->height(), 2.5, 1e-12);
    expectPoint(text->alignmentPoint(), 5, 15 + 0.625 + 1.25);
    expectPoint(text->position(), 5 - 1.25, 15 + 0.625); // two characters half a height wide
    expectPoint(dim.textPosition(), 5, 16.875);

    AcDbExtents ext;
    ASSERT_EQ(dim.getGeomExtents(ext), Acad::eOk);
    expectPoint(ext.minPoint(), 0, 0.625);
    EXPECT_NEAR(ext.maxPoint().y, 15.625 + 2.5, 1e-9);
}

TEST(Dimension, MeasurementAndTextTable) {
    struct Case {
        double rotation; // < -9: aligned
        AcGePoint3d x1, x2;
        const wchar_t* text;
        int dimdec, dimzin;
        double lfac;
        double measurement;
        const wchar_t* shown;
    };
    const double al = -10;
    const Case cases[] = {
        {0, {0, 0, 0}, {10, 5, 0}, L"", 2, 8, 1, 10, L"10"},
        {kPi / 2, {0, 0, 0}, {10, 5, 0}, L"", 2, 8, 1, 5, L"5"},
        {kPi / 2, {0, 0, 0}, {10, 5, 0}, L"", 2, 0, 1, 5, L"5.00"},
        {0, {0, 0, 0}, {1.2345, 0, 0}, L"", 3, 8, 1, 1.2345, L"1.234"},
        {al, {0, 0, 0}, {3, 4, 0}, L"", 2, 8, 1, 5, L"5"},
        {al, {0, 0, 0}, {3, 4, 0}, L"L=<> m", 1, 0, 1000, 5000, L"L=5000.0 m"},
        {al, {0, 0, 0}, {3, 4, 12}, L"", 2, 8, 1, 5, L"5"}, // measured in the plane
        {0, {0, 0, 0}, {3, 4, 0}, L"K0+100", 2, 8, 1, 3, L"K0+100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.measurement);
        std::unique_ptr<AcDbDimension> dim;
        if (c.rotation < -9)
            dim.reset(new AcDbAlignedDimension(c.x1, c.x2, AcGePoint3d(-8, 6, 0), c.text));
        else
            dim.reset(new AcDbRotatedDimension(c.rotation, c.x1, c.x2, AcGePoint3d(-8, 6, 0), c.text));
        dim->setDimdec(c.dimdec);
        dim->setDimzin(c.dimzin);
        dim->setDimlfac(c.lfac);
        double m = 0;
        ASSERT_EQ(dim->measurement(m), Acad::eOk);
        EXPECT_NEAR(m, c.measurement, 1e-9);
        Picture pic;
        ASSERT_EQ(dim->getDimBlockEntities(pic.ents), Acad::eOk);
        auto* text = AcDbText::cast(pic.at(pic.ents.length() - 1));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->textStringConst(), c.shown);
    }
}

// A damaged drawing's points (or a huge length factor) can give a
// measurement of hundreds of digits: it is shown whole, as printf spells
// it (1e300 has 301 digits, the first 17 "10000000000000000525").
TEST(Dimension, AMeasurementOfHundredsOfDigitsIsShownWhole) {
    AcDbRotatedDimension dim(0, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(-8, 6, 0), L"");
    dim.setDimdec(8);
    dim.setDimzin(8);
    dim.setDimlfac(1e300);
    Picture pic;
    ASSERT_EQ(dim.getDimBlockEntities(pic.ents), Acad::eOk);
    auto* text = AcDbText::cast(pic.at(pic.ents.length() - 1));
    ASSERT_NE(text, nullptr);
    const std::wstring shown = text->textStringConst();
    EXPECT_EQ(shown.size(), 301u);
    EXPECT_EQ(shown.substr(0, 20), L"10000000000000000525");
}

TEST(Dimension, AlignedFollowsItsPoints) {
    // Along (3, 4): the dimension line 2 to the left, through (-1.6, 1.2).
    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(-1.6, 1.2, 0));
    Picture pic;
    ASSERT_EQ(dim.explode(pic.ents), Acad::eOk);
    ASSERT_EQ(pic.ents.length(), 6);
    auto* e1 = AcDbLine::cast(pic.at(0));
    ASSERT_NE(e1, nullptr);
    expectPoint(e1->startPoint(), -0.8 * 0.625, 0.6 * 0.625);
    expectPoint(e1->endPoint(), -1.6 - 0.8 * 1.25, 1.2 + 0.6 * 1.25);
    auto* line = AcDbLine::cast(pic.at(2));
    expectPoint(line->startPoint(), -1.6, 1.2);
    expectPoint(line->endPoint(), 1.4, 5.2);
    auto* text = AcDbText::cast(pic.at(5));
    EXPECT_NEAR(text->rotation(), std::atan2(4.0, 3.0), 1e-12);
    // Moving the points moves the picture.
    dim.setXLine2Point(AcGePoint3d(6, 8, 0));
    double m = 0;
    dim.measurement(m);
    EXPECT_NEAR(m, 10, 1e-12);
    // A transform moves and turns it; the measurement scales.
    ASSERT_EQ(dim.transformBy(AcGeMatrix3d::scaling(2, AcGePoint3d::kOrigin)), Acad::eOk);
    dim.measurement(m);
    EXPECT_NEAR(m, 20, 1e-12);
    expectPoint(dim.dimLinePoint(), -3.2, 2.4);
}

TEST(Dimension, RotatedTransformKeepsTheDirection) {
    AcDbRotatedDimension dim(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0), AcGePoint3d(5, 15, 0));
    ASSERT_EQ(dim.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
              Acad::eOk);
    EXPECT_NEAR(dim.rotation(), kPi / 2, 1e-12);
    double m = 0;
    dim.measurement(m);
    EXPECT_NEAR(m, 10, 1e-12);
    expectPoint(dim.xLine2Point(), -5, 10);
}

// A radial dimension draws its leader: centre to chord point (on past it by
// a positive leader length), an arrow on the chord point, the text at the
// leader's far end.
TEST(Dimension, RadialPictureIsItsLeader) {
    const AcGePoint3d centre(500000, 3000000, 0), chord(500010, 3000000, 0);
    struct Row {
        double leader;
        double lineEndX, textX;
    } const rows[] = {
        {2, 500012, 500012},
        {-2, 500010, 500008},
        {0, 500010, 500005},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.leader);
        AcDbRadialDimension dim(centre, chord, row.leader, L"R15");
        double m = 0;
        ASSERT_EQ(dim.measurement(m), Acad::eOk);
        EXPECT_NEAR(m, 10, 1e-9);
        Picture pic;
        ASSERT_EQ(dim.explode(pic.ents), Acad::eOk);
        ASSERT_EQ(pic.ents.length(), 3);
        auto* line = AcDbLine::cast(pic.at(0));
        ASSERT_NE(line, nullptr);
        expectPoint(line->startPoint(), 500000, 3000000);
        expectPoint(line->endPoint(), row.lineEndX, 3000000);
        auto* arrow = AcDbSolid::cast(pic.at(1));
        ASSERT_NE(arrow, nullptr);
        AcGePoint3d tip;
        arrow->getPointAt(0, tip);
        expectPoint(tip, 500010, 3000000);
        auto* text = AcDbText::cast(pic.at(2));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->textStringConst(), L"R15");
        expectPoint(text->alignmentPoint(), row.textX, 3000000);
    }
    // A transform moves the points and scales the leader.
    AcDbRadialDimension dim(centre, chord, 2);
    ASSERT_EQ(dim.transformBy(AcGeMatrix3d::scaling(2, centre)), Acad::eOk);
    expectPoint(dim.chordPoint(), 500020, 3000000);
    EXPECT_NEAR(dim.leaderLength(), 4, 1e-12);
    // Centre and chord point together: nothing to draw.
    AcDbRadialDimension flat(centre, centre, 2);
    Picture none;
    EXPECT_EQ(flat.explode(none.ents), Acad::eDegenerateGeometry);
}

struct DimDb : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId styleId;
    void SetUp() override {
        AcDbDimStyleTable* t = nullptr;
        ASSERT_EQ(db->getDimStyleTable(t, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbDimStyleTableRecord;
        rec->setName(L"ROAD");
        rec->setDimtxt(5);
        rec->setDimasz(1);
        AcCmColor red;
        red.setColorIndex(1);
        rec->setDimclrt(red);
        ASSERT_EQ(t->add(styleId, rec), Acad::eOk);
        rec->close();
        t->close();
    }
};

TEST_F(DimDb, StyleVariablesAndOverrides) {
    AcDbRotatedDimension dim(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 5, 0), nullptr,
                             styleId);
    dim.setDatabaseDefaults(db.get());
    EXPECT_NEAR(dim.dimtxt(), 5, 1e-12);
    dim.setDimtxt(3.5);
    EXPECT_NEAR(dim.dimtxt(), 3.5, 1e-12);
    EXPECT_NEAR(dim.dimasz(), 1, 1e-12);
    Picture pic;
    dim.getDimBlockEntities(pic.ents);
    auto* text = AcDbText::cast(pic.at(5));
    EXPECT_NEAR(text->height(), 3.5, 1e-12);
    EXPECT_EQ(text->colorIndex(), 1);

    // DWG filing keeps the overrides, DXF the points, text and style.
    dim.setDimensionText(L"<> m");
    dim.setTextPosition(AcGePoint3d(4, 9, 0));
    AcDbRotatedDimension dwgCopy;
    ASSERT_EQ(dwgCopy.copyFrom(&dim), Acad::eOk);
    EXPECT_NEAR(dwgCopy.dimtxt(), 3.5, 1e-12);
    EXPECT_EQ(dwgCopy.dimensionStyle(), styleId);

    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(dim.dxfOut(&out), Acad::eOk);
    AcDbResBufDxfFiler in(db.get());
    in.setItems(out.items());
    AcDbRotatedDimension dxfCopy;
    ASSERT_EQ(dxfCopy.dxfIn(&in), Acad::eOk);
    for (const AcDbRotatedDimension* back : {&dwgCopy, &dxfCopy}) {
        expectPoint(back->xLine1Point(), 0, 0);
        expectPoint(back->xLine2Point(), 10, 0);
        EXPECT_NEAR(back->dimLinePoint().y, 5, 1e-9);
        EXPECT_EQ(back->dimensionStyle(), styleId);
        EXPECT_STREQ(back->dimensionText().GetString(), L"<> m");
        EXPECT_FALSE(back->isUsingDefaultTextPosition());
        expectPoint(back->textPosition(), 4, 9);
        double m = 0;
        back->measurement(m);
        EXPECT_NEAR(m, 10, 1e-12);
    }
}

TEST(Dimension, AngularPictureIsItsArc) {
    const AcGePoint3d centre(500000, 3000000, 0);
    struct Row {
        const char* what;
        AcGePoint3d x1, x2;
        double degrees;
    } const rows[] = {
        {"a right angle", {500010, 3000000, 0}, {500000, 3000010, 0}, 90},
        {"the other way round", {500000, 3000010, 0}, {500010, 3000000, 0}, 90},
        {"an obtuse angle", {500010, 3000000, 0}, {499990, 3000010, 0}, 135},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcDb3PointAngularDimension dim(centre, row.x1, row.x2, AcGePoint3d(500002, 3000002, 0));
        double m = 0;
        ASSERT_EQ(dim.measurement(m), Acad::eOk);
        EXPECT_NEAR(m * 180 / kPi, row.degrees, 1e-9);
        Picture pic;
        ASSERT_EQ(dim.explode(pic.ents), Acad::eOk);
        const AcDbArc* arc = nullptr;
        const AcDbText* text = nullptr;
        for (int i = 0; i < pic.ents.length(); ++i) {
            if (!arc) arc = AcDbArc::cast(pic.at(i));
            if (!text) text = AcDbText::cast(pic.at(i));
        }
        ASSERT_NE(arc, nullptr);
        expectPoint(arc->center(), 500000, 3000000);
        EXPECT_NEAR(arc->radius(), std::sqrt(8.0), 1e-9);
        double sweep = arc->endAngle() - arc->startAngle();
        if (sweep < 0) sweep += 2 * kPi;
        EXPECT_NEAR(sweep * 180 / kPi, row.degrees, 1e-9);
        ASSERT_NE(text, nullptr);
    }
    // A vertex on an extension line point: nothing to draw.
    AcDb3PointAngularDimension flat(centre, centre, AcGePoint3d(500000, 3000010, 0), AcGePoint3d(500002, 3000002, 0));
    Picture none;
    EXPECT_EQ(flat.explode(none.ents), Acad::eDegenerateGeometry);
}

} // namespace
