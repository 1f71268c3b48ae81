// Sections of a tilted-plane surface z = 5 - 0.2 (y - Y) along a sample
// line across a straight alignment at survey coordinates: the dynamic
// profile against the plane, the surface erased, the vertex operations, the
// areas between two sections, the refused erase and the older record.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/surface.h"

#include "dbframe/dbutil.h"
#include "dbframe/services.h"
#include "testkit/drawing.h"

#include "base/winconst.h"
#include "db/dbfiler.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace section_test {

// At this size a double still resolves about 5e-10, so kTol leaves ample room for the rounding
// that survey coordinates bring.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

// The right of the alignment (running along +x) is -y: offset o lies at y = -o.
double Ground(double offset) {
    // With y - Y = -offset the plane 5 - 0.2 (y - Y) becomes 5 + 0.2 offset: 3 at offset -10, 5 on
    // the alignment and 7 at offset 10.
    return 5.0 + 0.2 * offset;
}

// Editor services that report one active command.
class ActiveCommand : public Tarvel::CAppEditorServices {
public:
    // Installs itself for its own lifetime. The destructor sets null, not the services found
    // before, so two of these must not overlap, and an erase after the scope runs with no editor
    // services set.
    explicit ActiveCommand(const wchar_t* names) : m_names(names) {
        Tarvel::getApplicationServices()->SetEditorServices(this);
    }
    ~ActiveCommand() override { Tarvel::getApplicationServices()->SetEditorServices(nullptr); }
    bool IsCommandActive() override { return true; }
    Acad::ErrorStatus GetCommandNames(CString& names) override {
        names = m_names.c_str();
        return Acad::eOk;
    }

private:
    std::wstring m_names;
};

// Each test starts from a surface, an alignment and a sample line, all closed in the drawing and
// known by id. They are built in that order because the line refers to the alignment.
class SectionTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        AcGePoint3dArray points;
        // Nine points cover x from kX to kX + 100 and y to 20 on both sides. The sections reach
        // only 10 to each side, so the edge of the surface does not cut them.
        for (double dx : {0.0, 50.0, 100.0})
            for (double dy : {-20.0, 0.0, 20.0})
                points.append(AcGePoint3d(kX + dx, kY + dy, 5.0 - 0.2 * dy));
        auto* surface = new CCivilDbSurfaceTin(points);
        surface->setDatabaseDefaults(Db());
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(surface, m_surface, Db()), Acad::eOk);
        auto* alignment = new CCivilDbAlignment(0.0);
        alignment->setDatabaseDefaults(Db());
        alignment->AddLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 100, kY, 0));
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, m_alignment, Db()), Acad::eOk);
        auto* line = new CCivilDbSampleLine(1, m_alignment, AcDbObjectId(), 50.0, 10.0, 10.0);
        line->setDatabaseDefaults(Db());
        ASSERT_EQ(line->Update(), 0);
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, m_line, Db()), Acad::eOk);
    }
    void TearDown() override {
        // A test may have set a product key on the core application, so it is reset here and the
        // next test does not start with that key.
        corelib::GetCoreApplication()->Reset();
        DrawingTest::TearDown();
    }
    // A dynamic section of the surface, sampled and in the drawing.
    AcDbObjectId Section() {
        auto* section = new CCivilDbSection(m_surface, m_line);
        section->setDatabaseDefaults(Db());
        // EXPECT and not ASSERT, because a gtest ASSERT can only leave a function that returns
        // void. Each call makes a new section, so two calls give two independent ones over the
        // same surface.
        EXPECT_EQ(section->Update(), 0);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(section, id, Db()), Acad::eOk);
        return id;
    }
    AcDbObjectId m_surface, m_alignment, m_line;
};

TEST_F(SectionTest, ADynamicSectionFollowsThePlane) {
    CCivilDbSection* section = nullptr;
    ASSERT_EQ(acdbOpenObject(section, Section(), AcDb::kForRead), Acad::eOk);
    const AcGePoint3dArray& vertices = section->GetVertices();
    ASSERT_GE(vertices.length(), 2);
    EXPECT_NEAR(vertices.first().x, -10.0, kTol);
    EXPECT_NEAR(vertices.last().x, 10.0, kTol);
    // Checks every vertex against the plane without fixing how many samples the section takes;
    // only the two ends are known in advance.
    for (const AcGePoint3d& v : vertices)
        EXPECT_NEAR(v.y, Ground(v.x), kTol) << v.x;
    EXPECT_NEAR(section->GetMinElevation(), 3.0, kTol);
    EXPECT_NEAR(section->GetMaxElevation(), 7.0, kTol);
    EXPECT_NEAR(section->GetLineStartOffset(), -10.0, kTol);
    EXPECT_NEAR(section->GetLineEndOffset(), 10.0, kTol);
    EXPECT_TRUE(section->IsDynamic());
    section->close();
}

// Erased (under Civil 3D, where surfaces may be erased) the surface leaves
// the section static with its vertices.
TEST_F(SectionTest, ASectionWhoseSurfaceIsErasedKeepsItsVerticesAndTurnsStatic) {
    constexpr const wchar_t* kKey = L"Software\\Tarvel\\SitemodelSectionTest";
    // The key is set before the value is written under it, and both come before the erase, which
    // depends on IsCivil3D.
    corelib::GetCoreApplication()->SetProductKey(kKey);
    ASSERT_TRUE(corelib::RegWriteDword(HKEY_LOCAL_MACHINE, kKey, L"IsCivil3D", 1));
    // The section has to be sampled while the surface still exists, as its vertices are what must
    // survive the erase.
    const AcDbObjectId id = Section();
    CCivilDbSurfaceTin* surface = nullptr;
    ASSERT_EQ(acdbOpenObject(surface, m_surface, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(surface->erase(), Acad::eOk);
    surface->close();
    CCivilDbSection* section = nullptr;
    ASSERT_EQ(acdbOpenObject(section, id, AcDb::kForWrite), Acad::eOk);
    // Counted before Update, so that the comparison shows an Update with no surface left neither
    // empties nor resamples the profile. It also still returns 0.
    const int before = section->GetVertices().length();
    EXPECT_EQ(section->Update(), 0);
    EXPECT_FALSE(section->IsDynamic());
    EXPECT_EQ(section->GetVertices().length(), before);
    section->close();
}

TEST_F(SectionTest, VertexOperationsKeepTheLinesRangeAndTheEnds) {
    CCivilDbSection* section = nullptr;
    ASSERT_EQ(acdbOpenObject(section, Section(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(section->SetFlat(-4.0), Acad::eOk);
    EXPECT_FALSE(section->IsDynamic());
    // The range ends at 10 with a tolerance between 1e-10 and 1e-8: the first offset is refused
    // with -1, the second is accepted and goes behind the two vertices of the flat profile, at
    // index 2.
    EXPECT_EQ(section->InsertVertex(10.0 + 1e-8, -1.0), -1);
    EXPECT_EQ(section->InsertVertex(10.0 + 1e-10, -1.0), 2);
    EXPECT_EQ(section->InsertVertex(0.0, -2.0), 1);
    // The vertices are now at -4, -2, -4 and -1. A maximum that started from 0 would give 0 here.
    EXPECT_NEAR(section->GetMaxElevation(), -1.0, kTol); // all negative: the largest
    const int ends = section->GetVertices().length();
    EXPECT_EQ(section->DeleteVertexNear(-10.0, -4.0), 0);
    EXPECT_EQ(section->GetVertices().length(), ends); // the first stays
    EXPECT_EQ(section->DeleteVertexNear(0.1, -2.0), 1);
    EXPECT_EQ(section->GetVertices().length(), ends - 1);
    // Three vertices are left, so index 9 is out of range and the call reports false.
    EXPECT_FALSE(section->DeleteVertex(9));
    double z = 0.0;
    ASSERT_TRUE(section->ElevationAtOffset(-5.0, z));
    EXPECT_NEAR(z, -4.0, kTol); // between (-10, -4) and (10, -4)
    // This offset lies halfway between the vertices at 10 (elevation -4) and 10 + 1e-10 (elevation
    // -1). Interpolation would give -2.5; -4 shows that a vertex within tolerance is taken before
    // any interpolation.
    ASSERT_TRUE(section->ElevationAtOffset(10.0 + 0.5e-10, z));
    EXPECT_NEAR(z, -4.0, kTol); // at a vertex
    EXPECT_FALSE(section->ElevationAtOffset(11.0, z));
    section->close();
}

// From = to - 2 over a static profile: the profile outside stays and two
// vertices stand 1e-6 outside the range.
TEST_F(SectionTest, ReplacingARangeKeepsTheProfileOutsideIt) {
    const AcDbObjectId a = Section(), b = Section();
    CCivilDbSection* other = nullptr;
    ASSERT_EQ(acdbOpenObject(other, b, AcDb::kForWrite), Acad::eOk);
    other->SetFlat(100.0);
    CCivilDbSection* section = nullptr;
    ASSERT_EQ(acdbOpenObject(section, a, AcDb::kForWrite), Acad::eOk);
    section->SetDynamic(false);
    section->ReplaceRange(*other, 2.0, 4.0, false);
    double z = 0.0;
    // The plane at 2 - 1e-6 is 2e-7 below Ground(2.0) = 5.4, which the wider tolerance takes up.
    ASSERT_TRUE(section->ElevationAtOffset(2.0 - 1e-6, z));
    EXPECT_NEAR(z, Ground(2.0), 1e-5);
    ASSERT_TRUE(section->ElevationAtOffset(3.0, z));
    EXPECT_NEAR(z, 100.0, kTol);
    ASSERT_TRUE(section->ElevationAtOffset(-8.0, z));
    EXPECT_NEAR(z, Ground(-8.0), kTol);
    ASSERT_TRUE(section->ElevationAtOffset(8.0, z));
    EXPECT_NEAR(z, Ground(8.0), kTol);
    bool below = false, above = false;
    for (const AcGePoint3d& v : section->GetVertices()) {
        // The match is a thousand times finer than the 1e-6 step, so a vertex at exactly 2 or 4
        // would not count as one of the two guards.
        below = below || std::fabs(v.x - (2.0 - 1e-6)) < 1e-9;
        above = above || std::fabs(v.x - (4.0 + 1e-6)) < 1e-9;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
    section->close();
    other->close();
}

// The other section 1 above over 20 units of offset: the first total 20.
TEST_F(SectionTest, AreasBetweenTwoSections) {
    const AcDbObjectId a = Section(), b = Section();
    CCivilDbSection* lower = nullptr;
    CCivilDbSection* upper = nullptr;
    ASSERT_EQ(acdbOpenObject(lower, a, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(upper, b, AcDb::kForWrite), Acad::eOk);
    // Starting at -1 makes a call that leaves its results unset fail the checks for 0.
    double above = -1.0, below = -1.0;
    lower->CutFillAreas(*upper, above, below);
    EXPECT_NEAR(above, 0.0, kTol);
    EXPECT_NEAR(below, 0.0, kTol);
    upper->SetDynamic(false);
    upper->RaiseAll(1.0);
    lower->CutFillAreas(*upper, above, below);
    EXPECT_NEAR(above, 20.0, kTol);
    EXPECT_NEAR(below, 0.0, kTol);
    upper->CutFillAreas(*lower, above, below);
    EXPECT_NEAR(above, 0.0, kTol);
    EXPECT_NEAR(below, 20.0, kTol);
    // Crossing profiles: a flat one through the plane's middle.
    upper->SetFlat(5.0);
    lower->CutFillAreas(*upper, above, below);
    // The flat profile at 5 meets the plane at offset 0. To the left the plane falls to 3, to the
    // right it rises to 7, so each side is a triangle of base 10 and height 2, area 10.
    EXPECT_NEAR(above, 10.0 * 2.0 / 2.0, kTol);
    EXPECT_NEAR(below, 10.0 * 2.0 / 2.0, kTol);
    lower->close();
    upper->close();
}

TEST_F(SectionTest, TheUsersEraseIsRefused) {
    const AcDbObjectId id = Section();
    // One name in capitals and one in small letters, so the refusal must not depend on case. A
    // refused erase leaves the section usable: the same id is opened again in the next round and
    // after the loop.
    for (const wchar_t* command : {L"ERASE", L"explode"}) {
        ActiveCommand active(command);
        CCivilDbSection* section = nullptr;
        ASSERT_EQ(acdbOpenObject(section, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(section->erase(), Acad::eNotApplicable);
        section->close();
    }
    CCivilDbSection* section = nullptr;
    ASSERT_EQ(acdbOpenObject(section, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(section->erase(), Acad::eOk); // by code
    section->close();
}

TEST_F(SectionTest, RecordsOfBothVersions) {
    CCivilDbSection* section = nullptr;
    ASSERT_EQ(acdbOpenObject(section, Section(), AcDb::kForWrite), Acad::eOk);
    section->SetIsDimenstionGradient(true);
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(section->dwgOutFields(&filer), Acad::eOk);
    const int count = section->GetVertices().length();
    const std::wstring name = section->GetName().GetString();
    section->close();
    EXPECT_EQ(name.rfind(L"断面1 - ", 0), 0u);
    filer.seek(0, 0);
    CCivilDbSection back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetVertices().length(), count);
    EXPECT_TRUE(back.GetIsDimenstionGradient());
    EXPECT_NEAR(back.GetMinElevation(), 3.0, kTol);

    CCivilDbSection blank;
    AcDbMemoryDwgFiler old(nullptr, AcDb::kFileFiler);
    // The qualified call writes the base class part alone, without virtual dispatch to the
    // section's own fields. Those follow by hand, and their order and widths must match what
    // dwgInFields reads.
    blank.Tarvel::CCivilDbEntity::dwgOutFields(&old);
    old.writeUInt32(1);
    old.writeSoftPointerId(AcDbSoftPointerId());
    old.writeHardPointerId(AcDbHardPointerId());
    old.writeUInt16(0);
    // The number of points that follow; it has to agree with the writePoint3d calls or every later
    // field is read from the wrong place.
    old.writeUInt16(2);
    old.writePoint3d(AcGePoint3d(-1, 2, 0));
    old.writePoint3d(AcGePoint3d(1, 3, 0));
    old.writeUInt8(0);
    old.writeDouble(-1.0);
    old.writeDouble(1.0);
    old.seek(0, 0);
    CCivilDbSection first;
    ASSERT_EQ(first.dwgInFields(&old), Acad::eOk);
    // The record carries no values for these two flags, so both must come out false.
    EXPECT_FALSE(first.GetIsDimenstionGradient());
    EXPECT_FALSE(first.GetIsDimenstionElevation());
    EXPECT_FALSE(first.IsDynamic());
    EXPECT_EQ(first.GetVertices().length(), 2);
}

} // namespace section_test
