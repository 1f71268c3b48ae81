// The grading entity on a level ground at 0 and a closed 10 x 10 feature
// line at elevation 1 graded outward with fill 0.5, at survey coordinates:
// regrading to the ground, the listing, the older record and the drawing.
#include "sitemodel/model/feature.h"
#include "sitemodel/model/gradeable.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"

#include "dbframe/civildb.h"
#include "dbframe/dbutil.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "gi/gidraw.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace dbgrading_test {

constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
// The graded square's corners in plan from the survey point.
const std::vector<AcGePoint2d> kSquare = {{15, 15}, {25, 15}, {25, 25}, {15, 25}};

int Faces(const CCivilDbSurfaceTin& surface) {
    CTinTriangleIterator faces;
    surface.GetTin()->GetTriangles(faces, 1);
    int count = 0;
    CTinTriangle face;
    while (faces.GetNext(face))
        ++count;
    return count;
}

class GradingEntityTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        AcGePoint3dArray points;
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                points.append(AcGePoint3d(kX + 10 * i, kY + 10 * j, 0.0));
        auto* ground = new CCivilDbSurfaceTin(points);
        ground->setDatabaseDefaults(Db());
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(ground, m_ground, Db()), Acad::eOk);
    }
    void TearDown() override {
        corelib::GetCoreApplication()->Reset();
        DrawingTest::TearDown();
    }
    // The square (or another closed outline at elevation 1, plan points from
    // the survey point) graded outward with fill 0.5 to the criteria's target.
    // An edge with a sweep is a counter-clockwise arc turning by it.
    std::unique_ptr<CCivilDbGrading> Grading(int target, int projection,
                                             const std::vector<AcGePoint2d>& outline = kSquare,
                                             const std::vector<double>& sweeps = {}) {
        auto* square = new CCivilGeCompositeCurve3d;
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            const AcGePoint2d& a = outline[i];
            const AcGePoint2d& b = outline[(i + 1) % n];
            const double sweep = i < sweeps.size() ? sweeps[i] : 0.0;
            if (sweep == 0.0) {
                square->AppendLine(AcGePoint3d(kX + a.x, kY + a.y, 1), AcGePoint3d(kX + b.x, kY + b.y, 1));
                continue;
            }
            // The centre lies left of the chord, r·cos(θ/2) from its middle.
            const double chord = std::hypot(b.x - a.x, b.y - a.y);
            const double r = chord / (2.0 * std::sin(sweep / 2.0));
            const double d = r * std::cos(sweep / 2.0);
            const AcGePoint2d c((a.x + b.x) / 2.0 - (b.y - a.y) / chord * d, (a.y + b.y) / 2.0 + (b.x - a.x) / chord * d);
            const double start = std::atan2(a.y - c.y, a.x - c.x);
            square->AppendHelix(AcGePoint2d(kX + c.x, kY + c.y), r, start, start + sweep, 1, 1, false);
        }
        square->SetClosed(true);
        CCivilDbFeatureLine line(square);
        auto* criteria = new CCivilGradingCriteria(target, projection);
        criteria->SetFillSlope(0.5);
        criteria->SetCutSlope(1.0);
        criteria->SetSlope(0.25);
        criteria->SetDistance(3.0);
        auto grading = std::make_unique<CCivilDbGrading>(&line, criteria, CCivilGradeSegment::kGradeRight);
        grading->setDatabaseDefaults(Db());
        return grading;
    }
    // A graded square (or outline) in the drawing.
    AcDbObjectId GradedSquare(const std::vector<AcGePoint2d>& outline = kSquare) {
        auto grading = Grading(kTargetSurface, kProjCutFillSlope, outline);
        grading->SetSurfaceId(m_ground);
        AcArray<CCivilDbFeatureLine*> lines;
        EXPECT_TRUE(grading->Grade(lines));
        for (CCivilDbFeatureLine* line : lines)
            delete line;
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(grading.release(), id, Db()), Acad::eOk);
        return id;
    }
    // A group on the ground with an empty design surface in the drawing.
    AcDbObjectId GroupWithDesign(const wchar_t* name, AcDbObjectId& design) {
        EXPECT_EQ(CCivilDbGradingGroup::EnsureGroupDictionary(Db()), Acad::eOk);
        auto* surface = new CCivilDbSurfaceTin;
        surface->setDatabaseDefaults(Db());
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(surface, design, Db()), Acad::eOk);
        auto* group = new CCivilDbGradingGroup(design, m_ground);
        AcDbObjectId id;
        EXPECT_EQ(group->AddToDatabase(name, id, Db()), Acad::eOk);
        group->close();
        return id;
    }
    Acad::ErrorStatus Build(const AcDbObjectId& groupId) {
        CCivilDbGradingGroup* group = nullptr;
        EXPECT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
        const Acad::ErrorStatus es = group->BuildDesignSurface();
        group->close();
        return es;
    }
    // The faces of the design surface and its elevations at the probes
    // (NaN off the surface).
    std::pair<int, std::vector<double>> Design(const AcDbObjectId& design, const std::vector<AcGePoint2d>& probes) {
        CCivilDbSurfaceTin* surface = nullptr;
        EXPECT_EQ(acdbOpenObject(surface, design, AcDb::kForRead), Acad::eOk);
        std::vector<double> z;
        for (const AcGePoint2d& p : probes) {
            double e = 0.0;
            z.push_back(surface->GetElevation(p.x, p.y, e) ? e : std::nan(""));
        }
        const int faces = Faces(*surface);
        surface->close();
        return {faces, z};
    }
    // The test agent installed with the suite.
    void InstallAgent() {
        const std::filesystem::path folder = m_root / "install" / "AgentTin";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(SITEMODEL_TEST_AGENT, folder / "meshrelay.exe");
        corelib::GetCoreApplication()->SetInstallFolder(platform::Utf8ToWide((m_root / "install").string()).c_str());
    }
    AcDbObjectId m_ground;
};

TEST_F(GradingEntityTest, GradingToTheGroundGivesItsDaylightAsANewFeatureLineAndAMissingSurfaceFails) {
    auto grading = Grading(kTargetSurface, kProjCutFillSlope);
    AcArray<CCivilDbFeatureLine*> lines;
    EXPECT_FALSE(grading->Grade(lines));
    EXPECT_TRUE(lines.isEmpty());
    grading->SetSurfaceId(m_ground);
    ASSERT_TRUE(grading->Grade(lines));
    ASSERT_EQ(lines.length(), 1);
    std::unique_ptr<CCivilDbFeatureLine> daylight(lines[0]);
    EXPECT_TRUE(daylight->objectId().isNull());
    EXPECT_TRUE(daylight->Curve().IsClosed());
    EXPECT_NEAR(daylight->Curve().Length(), 40.0 + 4.0 * kPi, 0.01);
    double surface = 0.0, plan = 0.0;
    EXPECT_EQ(grading->Area(surface, plan), 0);
    EXPECT_NEAR(plan, 80.0 + 4.0 * kPi, 0.01);
    AcArray<CCivilGeCurve3d*> foot;
    grading->FootPrint(foot);
    EXPECT_EQ(foot.length(), 4);
}

TEST_F(GradingEntityTest, TheListingNamesTheGradingTypeAndWritesEverySlopeAsADistance) {
    const struct {
        int target, projection;
        std::vector<std::wstring> lines;
    } rows[] = {
        {kTargetElevation, kProjCutFillSlope, {L"放坡类型: 定高放坡", L"挖方坡度: 1.000", L"填方坡度: 0.500"}},
        {kTargetRelativeElevation, kProjSlope, {L"放坡类型: 相对放坡", L"坡度: 0.250"}},
        {kTargetDistance, kProjSlope, {L"放坡类型: 定距放坡", L"距离: 3.000"}},
        {kTargetSurface, kProjFillSlope, {L"放坡类型: 自由放坡", L"填方坡度: 0.500"}},
    };
    for (const auto& row : rows) {
        auto grading = Grading(row.target, row.projection);
        Printed(); // what earlier rows printed
        grading->list();
        const std::wstring printed = Printed();
        for (const std::wstring& line : row.lines)
            EXPECT_NE(printed.find(line), std::wstring::npos)
                << row.target << ": " << std::string(line.begin(), line.end());
    }
}

TEST_F(GradingEntityTest, AVersion1GradingReadsItsRecordOnlyWithNullIds) {
    auto grading = Grading(kTargetDistance, kProjSlope);
    grading->SetSurfaceId(m_ground);
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(grading->dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbGrading back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetSurfaceId(), m_ground);
    EXPECT_EQ(back.GetGrading()->GetItems().length(), 8);

    // Version 1: the face's fields, the version word 1, the record unversioned.
    AcDbMemoryDwgFiler face(Db(), AcDb::kFileFiler), record(nullptr, AcDb::kFileFiler);
    grading->CCivilDbFace::dwgOutFields(&face);
    grading->GetGrading()->DwgOutFields(&record);
    AcDbMemoryDwgFiler old(Db(), AcDb::kFileFiler);
    old.writeBytes(face.buffer(), face.size());
    old.writeUInt32(1);
    // The record without its two version words, the criteria without theirs
    // and without the two flags: rebuild it field by field.
    const CCivilGradingCriteria* c = grading->GetGrading()->GetCriteria();
    old.writeInt16(static_cast<Adesk::Int16>(c->GetTarget()));
    old.writeInt16(static_cast<Adesk::Int16>(c->GetProjection()));
    for (double v : {c->GetElevation(), c->GetRelativeElevation(), c->GetDistance(), c->GetSlope(), c->GetCutSlope(),
                     c->GetFillSlope()})
        old.writeDouble(v);
    old.writeUInt16(0);
    old.seek(0, 0);
    CCivilDbGrading first;
    ASSERT_EQ(first.dwgInFields(&old), Acad::eOk);
    EXPECT_TRUE(first.GetSurfaceId().isNull());
    EXPECT_TRUE(first.GetReferenceId().isNull());
    EXPECT_EQ(first.GetGrading()->GetCriteria()->GetTarget(), kTargetDistance);
    EXPECT_EQ(first.GetGrading()->GetCriteria()->GetDistance(), 3.0);
}

TEST_F(GradingEntityTest, TheFacesShowInAnIsometricViewOnlyAndANullStyleDrawsWithTheDrawingsDefaultPattern) {
    auto grading = Grading(kTargetDistance, kProjSlope);
    grading->SetStyleId(AcDbObjectId());
    grading->SetSurfaceId(m_ground);
    AcArray<CCivilDbFeatureLine*> lines;
    ASSERT_TRUE(grading->Grade(lines));
    for (CCivilDbFeatureLine* line : lines)
        delete line;
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading.release(), id, Db()), Acad::eOk);
    auto shells = [&](const AcGeVector3d& direction) {
        AcDbViewTableRecord record;
        record.setHeight(100);
        record.setTarget(AcGePoint3d(kX, kY, 0));
        record.setViewDirection(direction);
        EXPECT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
        AcGiRecordingDraw output(Db());
        output.setViewDirection(direction);
        Tarvel::CStreamAcGi stream(Db(), output.viewportDraw());
        CCivilDbGrading* open = nullptr;
        EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(open->Draw(&stream), Acad::eOk);
        open->close();
        int count = 0;
        for (const AcGiPrimitive& p : output.primitives())
            if (p.kind == AcGiPrimitive::kShell) ++count;
        return count;
    };
    EXPECT_GT(shells(AcGeVector3d(1, -1, 1).normal()), 0);
    EXPECT_EQ(shells(AcGeVector3d::kZAxis), 0);
}

TEST_F(GradingEntityTest, AGroupOfTheGradedSquareSumsItsVolumeAndAreaOverTheGround) {
    ASSERT_EQ(CCivilDbGradingGroup::EnsureGroupDictionary(Db()), Acad::eOk);
    AcDbObjectId groupId;
    ASSERT_EQ(CCivilDbGradingGroup::Create(L"场地", L"说明", m_ground, groupId, Db()), Acad::eOk);
    AcDbObjectId other;
    EXPECT_EQ(static_cast<int>(CCivilDbGradingGroup::Create(L"场地", L"", m_ground, other, Db())), 23);
    EXPECT_TRUE(CCivilDbGradingGroup::HasGroup(L"场地", Db()));
    EXPECT_FALSE(CCivilDbGradingGroup::HasGroup(L"别处", Db()));

    CCivilDbGradingGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    // Without gradings: nothing to sum.
    EXPECT_EQ(group->ComputeVolume(), Acad::eOk);
    EXPECT_EQ(group->GetVolumeA(), 0.0);
    auto grading = Grading(kTargetSurface, kProjCutFillSlope);
    grading->SetSurfaceId(m_ground);
    AcArray<CCivilDbFeatureLine*> lines;
    ASSERT_TRUE(grading->Grade(lines));
    for (CCivilDbFeatureLine* line : lines)
        delete line;
    AcDbObjectId gradingId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading.release(), gradingId, Db()), Acad::eOk);
    ASSERT_EQ(group->AddGrading(gradingId), Acad::eOk);
    ASSERT_EQ(group->AddGrading(gradingId), Acad::eOk);
    EXPECT_EQ(group->GetGradings().length(), 1);
    EXPECT_EQ(group->ComputeVolume(), Acad::eOk);
    // Fill under the four slopes (10 x 2 x 1 / 2 each) and the four corner
    // cones (a quarter of pi 2² 1 / 3 each).
    EXPECT_NEAR(group->GetVolumeA(), 40.0 + 4.0 * kPi / 3.0, 0.01);
    EXPECT_NEAR(group->GetVolumeB(), 0.0, 0.01);
    double surface = 0.0, plan = 0.0;
    EXPECT_EQ(group->Area(surface, plan), Acad::eOk);
    EXPECT_NEAR(plan, 80.0 + 4.0 * kPi, 0.01);
    ASSERT_EQ(group->SetName(L"新场地"), Acad::eOk);
    CString name;
    ASSERT_EQ(group->GetName(name), Acad::eOk);
    EXPECT_EQ(name, CString(L"新场地"));

    // Filed with a null grading id, read back without it.
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    group->AddGrading(AcDbObjectId());
    ASSERT_EQ(group->dwgOutFields(&filer), Acad::eOk);
    group->close();
    filer.seek(0, 0);
    CCivilDbGradingGroup back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetGradings().length(), 1);
    EXPECT_EQ(back.GetDescription(), CString(L"说明"));
    EXPECT_NEAR(back.GetVolumeA(), 40.0 + 4.0 * kPi / 3.0, 0.01);
}

// The design surface over the square's slopes (fill 0.5 from elevation 1 to
// the level ground 2 out), built in-process and through the TIN agent; an
// agent that dies leaves the former terrain; an empty group needs no agent.
TEST_F(GradingEntityTest, TheDesignSurfaceIsBuiltFromTheGradedFacesWithOrWithoutTheAgent) {
    const AcDbObjectId gradingId = GradedSquare();
    AcDbObjectId design, designByAgent, emptyDesign;
    const AcDbObjectId groupId = GroupWithDesign(L"方格", design);
    const AcDbObjectId byAgent = GroupWithDesign(L"代理", designByAgent);
    const AcDbObjectId empty = GroupWithDesign(L"空", emptyDesign);
    for (const AcDbObjectId& id : {groupId, byAgent}) {
        CCivilDbGradingGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, id, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(group->AddGrading(gradingId), Acad::eOk);
        group->close();
    }
    // Half-way down each side's slope, a quarter of the way down one, and
    // one unit out from a corner (on its cone).
    const struct {
        AcGePoint2d at;
        double z;
    } probes[] = {
        {AcGePoint2d(kX + 14.0, kY + 20.0), 0.5},
        {AcGePoint2d(kX + 26.0, kY + 18.0), 0.5},
        {AcGePoint2d(kX + 22.0, kY + 26.5), 0.25},
        {AcGePoint2d(kX + 18.0, kY + 14.5), 0.75},
        {AcGePoint2d(kX + 25.0 + std::sqrt(0.5), kY + 25.0 + std::sqrt(0.5)), 0.5},
    };
    std::vector<AcGePoint2d> at;
    for (const auto& probe : probes)
        at.push_back(probe.at);

    ASSERT_EQ(Build(groupId), Acad::eOk);
    const auto inProcess = Design(design, at);
    EXPECT_GT(inProcess.first, 0);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(inProcess.second[i], probes[i].z, 0.01) << i;

    InstallAgent();
    ASSERT_EQ(Build(byAgent), Acad::eOk);
    const auto viaAgent = Design(designByAgent, at);
    EXPECT_EQ(viaAgent.first, inProcess.first);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(viaAgent.second[i], inProcess.second[i], 1e-6) << i;

    // The agent dies at its first request: the message, 3, the terrain kept.
    SandboxEnv().Set("SITEMODEL_TEST_AGENT", "exit");
    Printed();
    EXPECT_EQ(static_cast<int>(Build(byAgent)), 3);
    EXPECT_NE(Printed().find(L"构建曲面失败."), std::wstring::npos);
    const auto kept = Design(designByAgent, at);
    EXPECT_EQ(kept.first, inProcess.first);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(kept.second[i], inProcess.second[i], 1e-6) << i;

    // Nothing to build: the dying agent is not started.
    EXPECT_EQ(Build(empty), Acad::eOk);
    EXPECT_EQ(Design(emptyDesign, at).first, 0);
}

// The triangulation of the faces would also span the footprint's flat top
// and the bay outside an L's inward corner: only the triangles inside a face
// outline stay, so the surface answers on the slopes and nowhere else.
TEST_F(GradingEntityTest, TheDesignSurfaceOfAnLShapedFootprintCoversItsFacesOnly) {
    const AcDbObjectId gradingId = GradedSquare({{15, 15}, {35, 15}, {35, 25}, {25, 25}, {25, 35}, {15, 35}});
    AcDbObjectId design;
    const AcDbObjectId groupId = GroupWithDesign(L"L形", design);
    {
        CCivilDbGradingGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(group->AddGrading(gradingId), Acad::eOk);
        group->close();
    }
    ASSERT_EQ(Build(groupId), Acad::eOk);
    const struct {
        const char* where;
        AcGePoint2d at;
        double z; // NaN: no triangle there
    } probes[] = {
        {"the slope below the long side", AcGePoint2d(kX + 30.0, kY + 14.0), 0.5},
        {"the slope beside the upright", AcGePoint2d(kX + 14.0, kY + 30.0), 0.5},
        {"the slope of the inward corner's first side", AcGePoint2d(kX + 30.0, kY + 26.0), 0.5},
        {"the slope of its second side", AcGePoint2d(kX + 26.0, kY + 30.0), 0.5},
        {"the bay outside the inward corner", AcGePoint2d(kX + 30.0, kY + 30.0), std::nan("")},
        {"beyond the bay, between the daylights' ends", AcGePoint2d(kX + 34.0, kY + 34.0), std::nan("")},
        {"the flat top", AcGePoint2d(kX + 20.0, kY + 20.0), std::nan("")},
        {"the flat top's arm", AcGePoint2d(kX + 30.0, kY + 20.0), std::nan("")},
    };
    std::vector<AcGePoint2d> at;
    for (const auto& probe : probes)
        at.push_back(probe.at);
    const auto built = Design(design, at);
    EXPECT_GT(built.first, 0);
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(probes[i].where);
        if (std::isnan(probes[i].z))
            EXPECT_TRUE(std::isnan(built.second[i])) << built.second[i];
        else
            EXPECT_NEAR(built.second[i], probes[i].z, 0.01);
    }
    // No live triangle has its middle in the bay: beyond both daylights of
    // the inward corner's sides (x and y above 27).
    CCivilDbSurfaceTin* surface = nullptr;
    ASSERT_EQ(acdbOpenObject(surface, design, AcDb::kForRead), Acad::eOk);
    CTinTriangleIterator faces;
    surface->GetTin()->GetTriangles(faces, 1);
    CTinTriangle face;
    int inBay = 0;
    while (faces.GetNext(face)) {
        CTerrainPoint a, b, c;
        face.GetVertices(a, b, c);
        const double mx = (a.GetX() + b.GetX() + c.GetX()) / 3 - kX,
                     my = (a.GetY() + b.GetY() + c.GetY()) / 3 - kY;
        if (mx > 27.0 && my > 27.0) ++inBay;
    }
    surface->close();
    EXPECT_EQ(inBay, 0);
}

// The slopes of a pad at height h graded outward at 1:n to a level ground,
// worked out on their own: at the distance t out from the footprint the
// daylight-parallel line is the perimeter P, plus t·θ along each arc and
// round each convex corner turning by θ (an arc of radius r grows to
// (r + t)·θ), less 2·t·tan(φ/2) at each inward corner of two lines turning
// by φ, where the neighbouring faces meet. With the slopes' width w = n·h
// the plan area is the integral of that length over t from 0 to w and the
// volume the same weighted by the height h·(1 − t/w).
struct PadSlopes {
    double plan = 0.0, volume = 0.0;
};

// Where an arc of radius r and a line leaving along its radius meet at a
// right inward corner, the parallels at t meet √(r² + 2rt) along the line
// from the centre: the line loses √(r² + 2rt) − r and the arc the angle
// asin(t/(r + t)) at the radius r + t. The integrals over t from 0 to w of
// that loss and of t times it, from their antiderivatives with s = r² + 2rt
// and u = r + t.
std::pair<double, double> ArcRadialCornerLoss(double r, double w) {
    auto antiderivatives = [r](double t) {
        const double s = r * r + 2.0 * r * t, u = r + t, a = std::asin(t / u);
        const double line = std::pow(s, 1.5) / (3.0 * r) - r * t;
        const double lineByT = (0.4 * std::pow(s, 2.5) - 2.0 * r * r / 3.0 * std::pow(s, 1.5)) / (4.0 * r * r) -
                               r * t * t / 2.0;
        const double arc = u * u / 2.0 * a - (2.0 / 3.0 * std::pow(s, 1.5) + 2.0 * r * r * std::sqrt(s)) / (8.0 * r);
        const double arcByU = u * u * u / 3.0 * a - (0.4 * std::pow(s, 2.5) + 4.0 * r * r / 3.0 * std::pow(s, 1.5) +
                                                     2.0 * std::pow(r, 4) * std::sqrt(s)) /
                                                        (24.0 * r * r);
        return std::pair(line + arc, lineByT + arcByU - r * arc);
    };
    const auto [a1, b1] = antiderivatives(w);
    const auto [a0, b0] = antiderivatives(0.0);
    return {a1 - a0, b1 - b0};
}

// Counter-clockwise outlines graded outward, an edge with a sweep an arc as
// the grading fixture makes it; an inward corner next to an arc has its
// line along the arc's radius.
PadSlopes ClosedFormPadSlopes(const std::vector<AcGePoint2d>& outline, double h, double n,
                              const std::vector<double>& sweeps = {}) {
    const size_t count = outline.size();
    const double w = n * h;
    auto sweepOf = [&](size_t i) { return i < sweeps.size() ? sweeps[i] : 0.0; };
    // Edge i's direction at its start and end.
    auto heading = [&](size_t i, bool atEnd) {
        const AcGePoint2d& a = outline[i];
        const AcGePoint2d& b = outline[(i + 1) % count];
        return std::atan2(b.y - a.y, b.x - a.x) + (atEnd ? 0.5 : -0.5) * sweepOf(i);
    };
    double perimeter = 0.0, corners = 0.0, lost = 0.0, lostByT = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const AcGePoint2d& a = outline[i];
        const AcGePoint2d& b = outline[(i + 1) % count];
        const double chord = std::hypot(b.x - a.x, b.y - a.y), sweep = sweepOf(i);
        const double r = sweep == 0.0 ? 0.0 : chord / (2.0 * std::sin(sweep / 2.0));
        perimeter += sweep == 0.0 ? chord : r * sweep;
        corners += sweep;
        const size_t before = (i + count - 1) % count;
        const double d = heading(i, false) - heading(before, true);
        const double turn = std::atan2(std::sin(d), std::cos(d));
        if (std::fabs(turn) < 1e-12) continue;
        if (turn > 0.0) {
            corners += turn;
        } else if (sweepOf(before) == 0.0 && sweep == 0.0) {
            corners -= 2.0 * std::tan(-turn / 2.0);
        } else {
            const size_t arc = sweep != 0.0 ? i : before;
            const AcGePoint2d& p = outline[arc];
            const AcGePoint2d& q = outline[(arc + 1) % count];
            const auto [loss, lossByT] =
                ArcRadialCornerLoss(std::hypot(q.x - p.x, q.y - p.y) / (2.0 * std::sin(sweepOf(arc) / 2.0)), w);
            lost += loss;
            lostByT += lossByT;
        }
    }
    return {perimeter * w + corners * w * w / 2.0 - lost,
            h * (perimeter * w / 2.0 + corners * w * w / 6.0 - lost + lostByT / w)};
}

// At an inward corner the face of the side before it reaches from the
// footprint's corner to the daylights' meeting point, so the faces tile the
// slopes: the pads' fill and plan area are those of the closed form, and
// the group's design surface answers in the corner's triangle. An L and a
// U (one and two inward corners), 1 high, graded at 1:1.5, and a U whose
// inward corners each have an arc on one side, graded to the ground's
// elevation 0 so that the arcs' daylights are arcs trimmed at the corners,
// and an L whose inward corner ends a small rounded corner.
TEST_F(GradingEntityTest, PadsWithInwardCornersMeasureTheirWholeSlopesAndTheirDesignSurfaceHasNoHole) {
    // A corner rounded by 26° of radius 2 about (26, 22) ends at an inward
    // corner at (24, 22), whose line leaves west along the radius; the line
    // into the arc is its tangent from y = 30. Graded to the ground, the
    // arc's daylight is one straight piece once the corner trimmed it (the
    // parallels meet 25.4° back from the corner); the probe is the middle
    // of the triangle between the corner, the daylights' meeting point and
    // its foot on the arc.
    const double turn = 26.0 * kPi / 180.0;
    const AcGePoint2d arcStart(26.0 + 2.0 * std::cos(kPi - turn), 22.0 + 2.0 * std::sin(kPi - turn));
    const AcGePoint2d meet(26.0 - std::sqrt(3.5 * 3.5 - 1.5 * 1.5), 23.5);
    const AcGePoint2d probe((26.0 + (meet.x - 26.0) * 2.0 / 3.5 + 24.0 + meet.x) / 3.0,
                            (22.0 + (meet.y - 22.0) * 2.0 / 3.5 + 22.0 + meet.y) / 3.0);
    const struct {
        const char* name;
        std::vector<AcGePoint2d> outline;
        // In the triangle of the first inward corner's side before it,
        // with the face's elevation there.
        AcGePoint2d corner;
        double z;
        std::vector<double> sweeps = {};
        int target = kTargetSurface;
        // The faces of an arc are a degree wide, and those reaching an
        // inward corner fan out from the daylights' meeting point.
        double tolerance = 0.005;
        double zTolerance = 0.01;
    } rows[] = {
        {"L", {{5, 10}, {35, 10}, {35, 30}, {20, 30}, {20, 20}, {5, 20}}, {19.5, 21.0}, 1.0 - 0.5 / 1.5},
        {"U",
         {{5, 10}, {35, 10}, {35, 30}, {25, 30}, {25, 20}, {15, 20}, {15, 30}, {5, 30}},
         {24.5, 21.0},
         1.0 - 0.5 / 1.5},
        // Quarter arcs of radius 8 about (32, 22) and (8, 22) end and start
        // at the inward corners; the probe is 8.3 west and 0.8 north of the
        // first arc's centre, nearer the arc than the line.
        {"U with arcs",
         {{5, 10}, {35, 10}, {35, 30}, {32, 30}, {24, 22}, {16, 22}, {8, 30}, {5, 30}},
         {23.7, 22.8},
         1.0 - (std::hypot(8.3, 0.8) - 8.0) / 1.5,
         {0, 0, 0, kPi / 2, 0, kPi / 2, 0, 0},
         kTargetElevation,
         0.02},
        // One face spans the arc: its edge along the footprint is the
        // arc's chord, 0.03 m² over the pad's top, and the face stands up to
        // 0.03 off the arc's cone.
        {"L with a small rounded corner",
         {{5, 10}, {35, 10}, {35, 30}, {arcStart.x + (30.0 - arcStart.y) * std::tan(turn), 30}, arcStart, {24, 22},
          {5, 22}},
         probe,
         1.0 - (std::hypot(probe.x - 26.0, probe.y - 22.0) - 2.0) / 1.5,
         {0, 0, 0, 0, turn, 0, 0},
         kTargetSurface,
         0.05,
         0.05},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PadSlopes expected = ClosedFormPadSlopes(row.outline, 1.0, 1.5, row.sweeps);
        auto grading = Grading(row.target, kProjCutFillSlope, row.outline, row.sweeps);
        grading->GetGrading()->GetCriteria()->SetElevation(0.0);
        grading->GetGrading()->GetCriteria()->SetFillSlope(1.0 / 1.5);
        grading->SetSurfaceId(m_ground);
        AcArray<CCivilDbFeatureLine*> lines;
        ASSERT_TRUE(grading->Grade(lines));
        for (CCivilDbFeatureLine* line : lines)
            delete line;
        CCivilDbSurfaceTin* ground = nullptr;
        ASSERT_EQ(acdbOpenObject(ground, m_ground, AcDb::kForRead), Acad::eOk);
        double fill = 0.0, cut = 0.0, third = 0.0;
        EXPECT_EQ(grading->Volume(ground, fill, cut, third), 0);
        ground->close();
        double surface = 0.0, plan = 0.0;
        EXPECT_EQ(grading->Area(surface, plan), 0);
        EXPECT_NEAR(fill, expected.volume, row.tolerance);
        EXPECT_NEAR(cut, 0.0, row.tolerance);
        EXPECT_NEAR(plan, expected.plan, row.tolerance);
        EXPECT_NEAR(surface, expected.plan * std::sqrt(1.0 + 1.0 / 2.25), row.tolerance);

        AcDbObjectId gradingId, design;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading.release(), gradingId, Db()), Acad::eOk);
        const AcDbObjectId groupId = GroupWithDesign(platform::Utf8ToWide(row.name).c_str(), design);
        CCivilDbGradingGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(group->AddGrading(gradingId), Acad::eOk);
        EXPECT_EQ(group->ComputeVolume(), Acad::eOk);
        EXPECT_NEAR(group->GetVolumeA(), expected.volume, row.tolerance);
        double groupSurface = 0.0, groupPlan = 0.0;
        EXPECT_EQ(group->Area(groupSurface, groupPlan), Acad::eOk);
        EXPECT_NEAR(groupPlan, expected.plan, row.tolerance);
        group->close();
        ASSERT_EQ(Build(groupId), Acad::eOk);
        const auto built = Design(design, {AcGePoint2d(kX + row.corner.x, kY + row.corner.y)});
        EXPECT_NEAR(built.second[0], row.z, row.zTolerance);
    }
}

// A pad whose far side lies off the ground: the elements there find no
// daylight and grading still answers true, the others measure what they
// graded; the volume and the area count the same failed elements, those
// without a daylight, in the grading and in its group.
TEST_F(GradingEntityTest, APadPartlyOffTheGroundCountsTheSameFailedElementsInEveryFigure) {
    auto grading = Grading(kTargetSurface, kProjCutFillSlope, {{30, 15}, {50, 15}, {50, 25}, {30, 25}});
    grading->SetSurfaceId(m_ground);
    AcArray<CCivilDbFeatureLine*> lines;
    ASSERT_TRUE(grading->Grade(lines));
    for (CCivilDbFeatureLine* line : lines)
        delete line;
    AcArray<CCivilGeCurve3d*> dayLights;
    grading->DayLight(dayLights);
    ASSERT_EQ(dayLights.length(), 8);
    int without = 0;
    for (const CCivilGeCurve3d* curve : dayLights)
        if (curve == nullptr) ++without;
    ASSERT_GT(without, 0);
    ASSERT_LT(without, 8);

    CCivilDbSurfaceTin* ground = nullptr;
    ASSERT_EQ(acdbOpenObject(ground, m_ground, AcDb::kForRead), Acad::eOk);
    double fill = 0.0, cut = 0.0, third = 0.0;
    EXPECT_EQ(grading->Volume(ground, fill, cut, third), without);
    ground->close();
    double surface = 0.0, plan = 0.0;
    EXPECT_EQ(grading->Area(surface, plan), without);
    EXPECT_GT(fill, 0.0);
    EXPECT_GT(plan, 0.0);

    AcDbObjectId gradingId, design;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading.release(), gradingId, Db()), Acad::eOk);
    const AcDbObjectId groupId = GroupWithDesign(L"半边", design);
    CCivilDbGradingGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(group->AddGrading(gradingId), Acad::eOk);
    EXPECT_EQ(static_cast<int>(group->ComputeVolume()), 3);
    EXPECT_NEAR(group->GetVolumeA(), fill, 1e-9);
    double groupSurface = 0.0, groupPlan = 0.0;
    EXPECT_EQ(static_cast<int>(group->Area(groupSurface, groupPlan)), 3);
    EXPECT_NEAR(groupPlan, plan, 1e-9);
    group->close();
}

// A grading without a style drawn while another drawing is the working one
// takes the default slope pattern of its own drawing: here the working
// drawing's default is gone, the grading's own drawing has one.
TEST_F(GradingEntityTest, AGradingOfAnotherDrawingDrawsWithItsOwnDrawingsDefaultPattern) {
    AcDbDatabase other(true, true);
    AcArray<AcRxClass*> patterns;
    patterns.append(CCivilDbSlopePattern::desc());
    ASSERT_EQ(Tarvel::InitCivilStyles(&other, patterns), Acad::eOk);
    auto grading = Grading(kTargetDistance, kProjSlope);
    grading->setDatabaseDefaults(&other);
    grading->SetStyleId(AcDbObjectId());
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading.release(), id, &other), Acad::eOk);
    Tarvel::CCivilDbStyle* pattern = nullptr;
    ASSERT_EQ(acdbOpenObject(pattern, Tarvel::getDefaultStyleId(CCivilDbSlopePattern::desc(), Db()), AcDb::kForWrite),
              Acad::eOk);
    ASSERT_EQ(pattern->erase(), Acad::eOk);
    pattern->close();
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), Db());

    const struct {
        const char* what;
        AcDbDatabase* db;
        bool drawn;
    } rows[] = {{"in the other drawing", &other, true}, {"in the working drawing", Db(), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbObjectId gradingId = id;
        if (row.db == Db()) {
            auto mine = Grading(kTargetDistance, kProjSlope);
            mine->SetStyleId(AcDbObjectId());
            ASSERT_EQ(Tarvel::addToModelSpaceAndClose(mine.release(), gradingId, Db()), Acad::eOk);
        }
        CCivilDbGrading* open = nullptr;
        ASSERT_EQ(acdbOpenObject(open, gradingId, AcDb::kForRead), Acad::eOk);
        Tarvel::CStreamAcad stream(row.db);
        EXPECT_EQ(open->Draw(&stream) == Acad::eOk, row.drawn);
        open->close();
    }
}

// Without the group dictionary every name counts as taken and Create
// answers the dictionary's open error.
TEST_F(GradingEntityTest, AMissingGroupDictionaryHoldsEveryNameAndCreateReturnsItsOpenError) {
    ASSERT_EQ(CCivilDbGradingGroup::EnsureGroupDictionary(Db()), Acad::eOk);
    AcDbDictionary* civil = nullptr;
    ASSERT_EQ(acdbOpenObject(civil, Tarvel::GetCivilDictionary(Db()), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId groups;
    ASSERT_EQ(civil->remove(CCivilDbGradingGroup::kDictionaryKey, groups), Acad::eOk);
    civil->close();
    ASSERT_TRUE(CCivilDbGradingGroup::GetGroupDictionaryId(Db()).isNull());
    EXPECT_TRUE(CCivilDbGradingGroup::HasGroup(L"任意", Db()));
    AcDbObjectId id;
    EXPECT_EQ(CCivilDbGradingGroup::Create(L"任意", L"", m_ground, id, Db()), Acad::eNullObjectId);
    EXPECT_TRUE(id.isNull());
}

// Editor services that keep the progress texts shown.
class ProgressTexts : public Tarvel::CAppEditorServices {
public:
    std::vector<std::wstring> texts;
    void StartProgress(const wchar_t* text, int, int) override { texts.emplace_back(text); }
};

TEST_F(GradingEntityTest, VolumeAndAreaShowTheirProgress) {
    ASSERT_EQ(CCivilDbGradingGroup::EnsureGroupDictionary(Db()), Acad::eOk);
    AcDbObjectId groupId;
    ASSERT_EQ(CCivilDbGradingGroup::Create(L"进度", L"", m_ground, groupId, Db()), Acad::eOk);
    CCivilDbGradingGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(group->AddGrading(GradedSquare()), Acad::eOk);
    ProgressTexts editor;
    Tarvel::getApplicationServices()->SetEditorServices(&editor);
    const Acad::ErrorStatus volume = group->ComputeVolume();
    double surface = 0.0, plan = 0.0;
    const Acad::ErrorStatus area = group->Area(surface, plan);
    Tarvel::getApplicationServices()->SetEditorServices(nullptr);
    group->close();
    EXPECT_EQ(volume, Acad::eOk);
    EXPECT_EQ(area, Acad::eOk);
    EXPECT_EQ(editor.texts, (std::vector<std::wstring>{L"请稍候，正在计算体积", L"请稍候，正在计算面积"}));
}

} // namespace dbgrading_test
