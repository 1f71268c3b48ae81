// Sample line groups and the land chores on a straight 400-unit alignment
// over two tilted-plane surfaces at survey coordinates: sections for every
// line and surface, renumbering by station, the surface entries, the
// record, break lines from sections (directly and through the TIN agent),
// and the chores by id.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/feature.h"
#include "sitemodel/model/landutil.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/varsland.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbfiler.h"
#include "db/dxffile.h"
#include "db/dbsymtb.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace samplelinegroup_test {

// Samples two tilted planes along a straight alignment, so each expected elevation can be worked
// out by hand. The fixture makes the surfaces and the alignment, and Group() adds a group that is
// linked both ways with the alignment. Sample lines come either from the group itself or from
// functions that find the group through the alignment's id. Sections exist only once they have
// been generated from lines and surface entries, and later steps such as break lines, edge lines
// and DXF round trips build on them. Objects opened from the drawing have to be closed before
// other code can open them for writing.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

class GroupTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        // The surfaces are the planes z = base - 0.2 * dy, so they fall towards the left of the
        // alignment and are 3 apart everywhere. The one with base 5 is m_surfaces[0].
        for (double base : {5.0, 8.0}) {
            AcGePoint3dArray points;
            // The points reach 10 past both ends of the alignment and 30 to each side, so sample
            // lines at its ends and as wide as these tests make them stay on the surface.
            for (double dx : {-10.0, 200.0, 410.0})
                for (double dy : {-30.0, 30.0})
                    points.append(AcGePoint3d(kX + dx, kY + dy, base - 0.2 * dy));
            auto* surface = new CCivilDbSurfaceTin(points);
            surface->setDatabaseDefaults(Db());
            AcDbObjectId id;
            ASSERT_EQ(Tarvel::addToModelSpaceAndClose(surface, id, Db()), Acad::eOk);
            m_surfaces.append(id);
        }
        auto* alignment = new CCivilDbAlignment(0.0);
        alignment->setDatabaseDefaults(Db());
        alignment->AddLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 400, kY, 0));
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, m_alignment, Db()), Acad::eOk);
    }
    void TearDown() override {
        // The break line test sets an install folder on the core application, which outlives the
        // fixture. It is reset here so the setting does not carry over to the next test.
        corelib::GetCoreApplication()->Reset();
        DrawingTest::TearDown();
    }
    // A group of the alignment sampling both surfaces (the second static).
    AcDbObjectId Group() {
        auto* group = new CCivilDbSampleLineGroup(m_alignment, AcDbObjectId(), AcDbObjectId());
        group->setDatabaseDefaults(Db());
        group->AddSurface(m_surfaces[0], AcDbObjectId(), AcDbObjectId(), 1);
        group->AddSurface(m_surfaces[1], AcDbObjectId(), AcDbObjectId(), 0);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(group, id, Db()), Acad::eOk);
        CCivilDbAlignment* alignment = nullptr;
        EXPECT_EQ(acdbOpenObject(alignment, m_alignment, AcDb::kForWrite), Acad::eOk);
        // The group already names its alignment. This is the link back, which the functions that
        // start from an alignment id need in order to find the group.
        alignment->AddSampleLineGroup(id);
        alignment->close();
        return id;
    }
    AcDbObjectIdArray m_surfaces;
    AcDbObjectId m_alignment;
};

TEST_F(GroupTest, EveryLineGetsASectionOfEverySurfaceInEntryOrder) {
    CCivilDbSampleLineGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, Group(), AcDb::kForWrite), Acad::eOk);
    for (double station : {100.0, 200.0, 300.0})
        ASSERT_EQ(group->CreateSampleLine(station, 10.0, 10.0), Acad::eOk);
    // Numbers start at 1, so after three lines the next one is 4.
    EXPECT_EQ(group->GetNextNumber(), 4);
    ASSERT_EQ(group->GenerateAllSections(), Acad::eOk);
    // A copy of the ids, taken while the group is open, so the loop below can go on after the
    // group is closed.
    const AcDbObjectIdArray lines = group->GetSampleLines();
    group->close();
    int sections = 0;
    for (const AcDbObjectId& lineId : lines) {
        CCivilDbSampleLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
        const AcDbObjectIdArray ids = line->GetSectionIds();
        line->close();
        ASSERT_EQ(ids.length(), 2);
        for (int i = 0; i < 2; ++i) {
            CCivilDbSection* section = nullptr;
            ASSERT_EQ(acdbOpenObject(section, ids[i], AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(section->GetSurfaceId(), m_surfaces[i]);
            // The first surface was added with flag 1 and the second with 0, and the flag decides
            // whether a section is dynamic.
            EXPECT_EQ(section->IsDynamic(), i == 0);
            ASSERT_GE(section->GetVertices().length(), 2);
            // A section vertex holds the offset in x and the elevation in y. The surface falls to
            // the left and offsets grow to the right, so the sign turns: at offset 10 the first
            // surface has 5 + 0.2 * 10 = 7.
            const double base = i == 0 ? 5.0 : 8.0;
            for (const AcGePoint3d& v : section->GetVertices())
                EXPECT_NEAR(v.y, base + 0.2 * v.x, kTol); // right of the alignment is -y
            section->close();
            ++sections;
        }
    }
    // Three lines by two surfaces. The total also catches an empty list of lines, with which the
    // loop above would check nothing.
    EXPECT_EQ(sections, 6);
}

TEST_F(GroupTest, RenumberingFollowsTheStations) {
    CCivilDbSampleLineGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, Group(), AcDb::kForWrite), Acad::eOk);
    // Created out of order on purpose, so numbers given by creation differ from numbers given by
    // station.
    for (double station : {300.0, 100.0, 200.0})
        ASSERT_EQ(group->CreateSampleLine(station, 5.0, 5.0), Acad::eOk);
    // Taken before renumbering, which also reorders the group's own list. The ids in here stay in
    // order of creation.
    const AcDbObjectIdArray before = group->GetSampleLines();
    ASSERT_EQ(group->RenumberSampleLines(), Acad::eOk);
    const AcDbObjectIdArray after = group->GetSampleLines();
    // Renumbering hands out 1 to 3 again, so the next number does not move.
    EXPECT_EQ(group->GetNextNumber(), 4);
    group->close();
    // The line created first is at station 300 and becomes number 3. Those at 100 and 200 become 1
    // and 2.
    const int expected[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        CCivilDbSampleLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, before[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(line->GetNumber(), expected[i]);
        line->close();
        ASSERT_EQ(acdbOpenObject(line, after[i], AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(line->GetStation(), 100.0 * (i + 1), kTol);
        line->close();
    }
}

TEST_F(GroupTest, SurfaceEntriesAndLinesAddedByTheGraph) {
    CCivilDbSampleLineGroup group(m_alignment, AcDbObjectId(), AcDbObjectId());
    EXPECT_EQ(group.AddSurface(m_surfaces[0], AcDbObjectId(), AcDbObjectId(), 1), Acad::eOk);
    EXPECT_EQ(group.AddSurface(m_surfaces[0], m_alignment, AcDbObjectId(), 0), Acad::eOk); // listed: unchanged
    AcDbObjectIdArray surfaces, styles, layers;
    AcArray<Adesk::UInt8> flags;
    // The second call offered a style id and flag 0. The null style and flag 1 below show that it
    // reported success without touching the entry.
    group.GetSurfaces(surfaces, styles, layers, flags);
    ASSERT_EQ(surfaces.length(), 1);
    EXPECT_TRUE(styles[0].isNull());
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(group.RemoveSurface(m_surfaces[1]), Acad::eKeyNotFound);
    EXPECT_EQ(group.SetSurface(m_surfaces[1], AcDbObjectId(), AcDbObjectId(), 0), Acad::eKeyNotFound);
    // The 256th entry does not fit the record's 8-bit count (changed).
    for (int i = 1; i < CCivilDbSampleLineGroup::kMaxSurfaces; ++i) {
        AcDbObjectId fake;
        // Made-up ids are enough here, since AddSurface takes them without the surfaces existing.
        // They have to differ, because a repeated id would be accepted without adding an entry.
        fake.setFromOldId(0x10000 + i);
        ASSERT_EQ(group.AddSurface(fake, AcDbObjectId(), AcDbObjectId(), 1), Acad::eOk) << i;
    }
    AcDbObjectId one_more;
    one_more.setFromOldId(0x20000);
    EXPECT_EQ(group.AddSurface(one_more, AcDbObjectId(), AcDbObjectId(), 1), Acad::eInvalidInput);

    // A sample line appended through the relation graph advances the number.
    CCivilDbSampleLine line(9, m_alignment, AcDbObjectId());
    CCivilDbSampleLineGroup fresh(m_alignment, AcDbObjectId(), AcDbObjectId());
    bool handled = false;
    // Notification 5 moves the next number from 1 to 2 but leaves handled false. The appended
    // line's own number, 9, plays no part in that.
    fresh.OnRelationNotify(&line, 5, 0, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(fresh.GetNextNumber(), 2);
    // The flag is still false from the call before, so this notification itself must have set it.
    fresh.OnRelationNotify(&line, 1, 0, handled);
    EXPECT_TRUE(handled);
}

// The record files the parallel lists; one where they are not parallel is
// refused.
TEST_F(GroupTest, TheRecordKeepsTheEntriesAndRefusesUnevenLists) {
    CCivilDbSampleLineGroup group(m_alignment, AcDbObjectId(), AcDbObjectId());
    group.AddSurface(m_surfaces[0], AcDbObjectId(), AcDbObjectId(), 1);
    group.AddSurface(m_surfaces[1], AcDbObjectId(), AcDbObjectId(), 0);
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(group.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbSampleLineGroup back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    AcDbObjectIdArray surfaces, styles, layers;
    AcArray<Adesk::UInt8> flags;
    back.GetSurfaces(surfaces, styles, layers, flags);
    ASSERT_EQ(surfaces.length(), 2);
    EXPECT_EQ(surfaces[1], m_surfaces[1]);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(back.GetAlignmentId(), m_alignment);

    CCivilDbSampleLineGroup blank;
    AcDbMemoryDwgFiler uneven(Db(), AcDb::kFileFiler);
    // Only the base class part is filed by the class here. The rest is written by hand, because a
    // group filled through AddSurface keeps its lists equally long and could not produce this
    // record.
    blank.Tarvel::CCivilDbEntity::dwgOutFields(&uneven);
    uneven.writeUInt32(2);
    for (int i = 0; i < 3; ++i)
        uneven.writeHardPointerId(AcDbHardPointerId());
    uneven.writeUInt16(1);
    // The record announces one surface and one flag, but neither a style nor a layer. Readers
    // index these lists together, so accepting it would lead to access past the end of the shorter
    // ones.
    uneven.writeUInt8(1);
    uneven.writeSoftPointerId(AcDbSoftPointerId(m_surfaces[0]));
    uneven.writeUInt8(0); // no style for it
    uneven.writeUInt8(0);
    uneven.writeUInt32(1);
    uneven.writeBool(true);
    uneven.writeUInt16(0);
    uneven.seek(0, 0);
    CCivilDbSampleLineGroup refused;
    // Any error will do: what matters is that the uneven record is not taken.
    EXPECT_NE(refused.dwgInFields(&uneven), Acad::eOk);
}

// Without the TIN agent the break lines go into the surface itself; with an
// agent that dies the build fails with the message and 3.
TEST_F(GroupTest, SectionsBecomeBreakLinesOfASurface) {
    CCivilDbSampleLineGroup* group = nullptr;
    const AcDbObjectId groupId = Group();
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    for (double station : {100.0, 200.0})
        ASSERT_EQ(group->CreateSampleLine(station, 10.0, 10.0), Acad::eOk);
    ASSERT_EQ(group->GenerateAllSections(), Acad::eOk);
    // Starts empty, so an elevation found in it can only come from the sections added.
    CCivilDbSurfaceTin target;
    ASSERT_EQ(group->AddSectionsToSurface(m_surfaces[0], &target), Acad::eOk);
    double z = 0.0;
    // Station 150 lies halfway between the two sample lines, so the value has to come from
    // triangles spanning both sections. At 5 to the left it is 5 - 0.2 * 5 = 4.
    ASSERT_TRUE(target.GetElevation(kX + 150.0, kY + 5.0, z));
    EXPECT_NEAR(z, 5.0 - 0.2 * 5.0, kTol);

    // The agent installed with the suite, dying at its first request.
    const std::filesystem::path folder = m_root / "install" / "AgentTin";
    // The agent has to be in place under this name and the install folder set before the next
    // build. From then on the same call goes through the agent.
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SITEMODEL_TEST_AGENT, folder / "meshrelay.exe");
    corelib::GetCoreApplication()->SetInstallFolder(platform::Utf8ToWide((m_root / "install").string()).c_str());
    // A working agent: the target gets the sections as break lines.
    CCivilDbSurfaceTin viaWorkingAgent;
    ASSERT_EQ(group->AddSectionsToSurface(m_surfaces[0], &viaWorkingAgent), Acad::eOk);
    // Tested on the other side this time: 5 to the right gives 5 + 0.2 * 5 = 6.
    ASSERT_TRUE(viaWorkingAgent.GetElevation(kX + 150.0, kY - 5.0, z));
    EXPECT_NEAR(z, 5.0 + 0.2 * 5.0, kTol);
    // Read by the test agent, which then quits instead of answering. It is set only after the
    // working case, which needs a living agent.
    SandboxEnv().Set("SITEMODEL_TEST_AGENT", "exit");
    suitetest::CommandLineText();
    CCivilDbSurfaceTin viaAgent;
    EXPECT_EQ(group->AddSectionsToSurface(m_surfaces[0], &viaAgent), Acad::eInvalidInput);
    EXPECT_NE(suitetest::CommandLineText().find(L"构建曲面失败."), std::wstring::npos);
    group->close();
}

TEST_F(GroupTest, SampleLinesByStationAndRange) {
    // The returned id is not needed: the functions below find the group through the alignment.
    Group();
    // Within 0.001 of the start: a line; 0.002 before: 151.
    EXPECT_EQ(sitemodel::AddSampleLineAtStation(m_alignment, AcGePoint3d(kX - 0.0005, kY + 1, 0), 5, 5), Acad::eOk);
    // The point lies 1 beside the alignment in both calls, which does no harm. Only its position
    // along the alignment decides.
    EXPECT_EQ(sitemodel::AddSampleLineAtStation(m_alignment, AcGePoint3d(kX - 0.002, kY + 1, 0), 5, 5), 151);
    for (double station : {200.0, 100.0, 150.0})
        ASSERT_EQ(sitemodel::AddSampleLineAtStation(m_alignment, AcGePoint3d(kX + station, kY, 0), 5, 5), Acad::eOk);
    // The ends of the range may be given in either order and both count as inside: 100, 150 and
    // 200 are found each time, while the line at the start of the alignment is not.
    AcDbObjectIdArray forward, backward;
    ASSERT_EQ(sitemodel::GetSampleLinesInStationRange(m_alignment, 100.0, 200.0, forward), Acad::eOk);
    ASSERT_EQ(sitemodel::GetSampleLinesInStationRange(m_alignment, 200.0, 100.0, backward), Acad::eOk);
    EXPECT_EQ(forward.length(), 3);
    EXPECT_EQ(backward.length(), 3);
    for (const AcDbObjectId& id : forward)
        EXPECT_TRUE(backward.contains(id));
    // Sorted by station; an erased line drops out.
    AcDbObjectIdArray sorted = forward;
    sitemodel::SortSampleLinesByStation(sorted);
    // Below any station on the alignment, so the first comparison holds. The strict comparison
    // would also catch a line listed twice.
    double previous = -1.0;
    for (const AcDbObjectId& id : sorted) {
        CCivilDbSampleLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        EXPECT_GT(line->GetStation(), previous);
        previous = line->GetStation();
        line->close();
    }
    // This is the line at station 150. Its id is still in the array, and it is the next sort that
    // takes it out, leaving 100 and 200.
    ASSERT_EQ(Tarvel::eraseEntity(sorted[1]), Acad::eOk);
    sitemodel::SortSampleLinesByStation(sorted);
    EXPECT_EQ(sorted.length(), 2);
    // Each line has its two sections; one line gives no edge lines.
    AcDbObjectIdArray surfaces;
    // No sections were generated explicitly here, so AddSampleLineAtStation must have made them
    // for both of the group's surfaces.
    sitemodel::CollectSectionSurfaces(sorted, surfaces);
    EXPECT_EQ(surfaces.length(), 2);
    CCivilDbFeatureLine* left = nullptr;
    CCivilDbFeatureLine* right = nullptr;
    AcDbObjectIdArray one;
    one.append(sorted[0]);
    // An edge line runs from section to section, so a single section gives it no second point.
    EXPECT_FALSE(sitemodel::CreateSectionEdgeFeatureLines(one, m_surfaces[0], left, right));
    ASSERT_TRUE(sitemodel::CreateSectionEdgeFeatureLines(sorted, m_surfaces[0], left, right));
    // On success the two feature lines belong to the caller and are not in the drawing, so they
    // are held here and freed at the end.
    std::unique_ptr<CCivilDbFeatureLine> l(left), r(right);
    // The sample lines were made 5 wide on both sides, so the edges start 5 to the left and 5 to
    // the right of the alignment.
    EXPECT_NEAR(l->Curve().StartPoint().y, kY + 5.0, kTol);
    EXPECT_NEAR(r->Curve().StartPoint().y, kY - 5.0, kTol);
}

// Without a group nothing is made (3, changed); EnsureSampleLineGroup makes
// one sampling the drawing's two surfaces, and a second call keeps it.
TEST_F(GroupTest, AGroupIsMadeForAnAlignmentWithoutOne) {
    EXPECT_EQ(sitemodel::AddSampleLineAtStation(m_alignment, AcGePoint3d(kX + 50, kY, 0), 5, 5), Acad::eInvalidInput);
    AcDbObjectId group;
    ASSERT_EQ(sitemodel::EnsureSampleLineGroup(m_alignment, group), Acad::eOk);
    ASSERT_FALSE(group.isNull());
    // Stays null after the second call. The id is filled in only when a group is made, so a caller
    // that needs an existing group cannot get it this way.
    AcDbObjectId again;
    ASSERT_EQ(sitemodel::EnsureSampleLineGroup(m_alignment, again), Acad::eOk);
    EXPECT_TRUE(again.isNull());
    CCivilDbSampleLineGroup* made = nullptr;
    ASSERT_EQ(acdbOpenObject(made, group, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray surfaces, styles, layers;
    AcArray<Adesk::UInt8> flags;
    made->GetSurfaces(surfaces, styles, layers, flags);
    made->close();
    CCivilDbVarsLand* land = CCivilDbVarsLand::GetVars(AcDb::kForRead, Db());
    ASSERT_NE(land, nullptr);
    ASSERT_EQ(surfaces.length(), 2);
    // The order is fixed, natural surface first and design surface second, and the layers checked
    // below follow the same order.
    EXPECT_EQ(surfaces[0], land->GetNaturalSurfaceId());
    EXPECT_EQ(surfaces[1], land->GetDesignSurfaceId());
    land->close();
    const wchar_t* names[] = {L"自然断面", L"设计断面"};
    for (int i = 0; i < 2; ++i) {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, layers[i], AcDb::kForRead), Acad::eOk);
        const wchar_t* name = nullptr;
        layer->getName(name);
        // The name points into the open record, so it is compared before the record is closed.
        EXPECT_EQ(std::wstring(name), names[i]);
        layer->close();
    }
    // The call is the one that failed at the top of the test. It works now because the new group
    // has been linked to the alignment.
    EXPECT_EQ(sitemodel::AddSampleLineAtStation(m_alignment, AcGePoint3d(kX + 50, kY, 0), 5, 5), Acad::eOk);
}

// A DXF save and reopen keeps the group, its lines and their sections byte
// for byte.
TEST_F(GroupTest, ADxfSaveAndReopenKeepsGroupsLinesAndSections) {
    const AcDbObjectId groupId = Group();
    CCivilDbSampleLineGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    for (double station : {120.0, 240.0})
        ASSERT_EQ(group->CreateSampleLine(station, 8.0, 12.0), Acad::eOk);
    ASSERT_EQ(group->GenerateAllSections(), Acad::eOk);
    // The two lines have to come first in this array, since the loop below reads them from
    // positions 0 and 1 while it appends to the same array.
    AcDbObjectIdArray ids = group->GetSampleLines();
    group->close();
    ids.append(groupId);
    ids.append(m_alignment);
    for (int i = 0; i < 2; ++i) {
        CCivilDbSampleLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, ids[i], AcDb::kForRead), Acad::eOk);
        ids.append(line->GetSectionIds());
        line->close();
    }
    // Two lines, the group, the alignment and two sections for each line.
    ASSERT_EQ(ids.length(), 8);
    // Returns what an object files, as bytes. The comparison therefore covers every filed field,
    // including those without a getter. A failed open is reported and gives an empty string.
    auto record = [](const AcDbObjectId& id) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        if (object == nullptr) return std::string();
        AcDbMemoryDwgFiler filer(object->database(), AcDb::kFileFiler);
        object->dwgOutFields(&filer);
        object->close();
        return std::string(reinterpret_cast<const char*>(filer.buffer()), filer.size());
    };
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // Built without the default contents and without a document, so what is found in it afterwards
    // came from the DXF text.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectId again;
        // Object ids are valid only within one database. Handles survive the save, so they link an
        // object to its counterpart in the reopened drawing.
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
        EXPECT_EQ(record(again), record(id)) << id.handle().value();
    }
}

// Reading a section looks up the drawing's design surface while the
// drawing is still being read: the look-up makes nothing and prints
// nothing, and every object comes back as its land class. Here the first
// surface is the design surface, so both kinds of section are read.
TEST_F(GroupTest, OpeningADrawingWithSectionsPrintsNothingAndKeepsEveryObject) {
    CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForWrite, Db());
    ASSERT_NE(vars, nullptr);
    ASSERT_EQ(vars->SetDesignSurfaceId(m_surfaces[0]), Acad::eOk);
    // Kept for the end of the test, where the handle proves that the settings object is the same
    // one.
    const AcDbObjectId varsId = vars->objectId();
    vars->close();
    const AcDbObjectId groupId = Group();
    CCivilDbSampleLineGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
    for (double station : {80.0, 160.0, 320.0})
        ASSERT_EQ(group->CreateSampleLine(station, 8.0, 12.0), Acad::eOk);
    ASSERT_EQ(group->GenerateAllSections(), Acad::eOk);
    const AcDbObjectIdArray lines = group->GetSampleLines();
    group->close();
    AcDbObjectIdArray sections;
    for (const AcDbObjectId& id : lines) {
        CCivilDbSampleLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        sections.append(line->GetSectionIds());
        line->close();
    }
    // Three lines by two surfaces. Without this check an empty list would leave the sections
    // untested further down.
    ASSERT_EQ(sections.length(), 6);

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    Printed(); // what the set-up printed
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    // Opening must not print anything, and a message from the surface look-up during reading would
    // show up here.
    EXPECT_EQ(Printed(), L"");

    // Every land object, read as its class.
    std::vector<std::pair<AcDbObjectId, AcRxClass*>> objects = {
        {groupId, CCivilDbSampleLineGroup::desc()}, {m_alignment, CCivilDbAlignment::desc()}};
    for (const auto& [ids, cls] : {std::pair(m_surfaces, CCivilDbSurfaceTin::desc()),
                                   std::pair(lines, CCivilDbSampleLine::desc()),
                                   std::pair(sections, CCivilDbSection::desc())})
        for (const AcDbObjectId& id : ids)
            objects.emplace_back(id, cls);
    for (const auto& [id, cls] : objects) {
        AcDbObjectId again;
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, again, AcDb::kForRead), Acad::eOk);
        // isA gives the object's exact class, so one that came back as a proxy or as a base class
        // fails, even though its handle is found.
        EXPECT_EQ(object->isA(), cls) << id.handle().value();
        object->close();
    }
    // The reopened drawing's settings are the ones it was saved with, not
    // new ones, and name the first surface as the design surface.
    CCivilDbVarsLand* read = CCivilDbVarsLand::FindVars(&reopened);
    ASSERT_NE(read, nullptr);
    // Handles are compared because the two ids belong to different databases. A settings object
    // made during reading would have a handle of its own.
    EXPECT_EQ(read->objectId().handle(), varsId.handle());
    EXPECT_EQ(read->GetDesignSurfaceId().handle(), m_surfaces[0].handle());
    read->close();
}

// An offset copy of a group's line is a new line of the group: it takes
// the group's next number (changed).
TEST_F(GroupTest, ACopyOfALineTakesItsGroupsNextNumber) {
    CCivilDbSampleLineGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, Group(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId first;
    // The two lines take numbers 1 and 2, which makes 3 the next one in the group.
    ASSERT_EQ(group->CreateSampleLine(100.0, 5.0, 5.0, first), Acad::eOk);
    ASSERT_EQ(group->CreateSampleLine(200.0, 5.0, 5.0), Acad::eOk);
    // Closed before the copy is made, since the copy's number comes from the group and an object
    // left open for write could not be opened again for it.
    group->close();
    CCivilDbSampleLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, first, AcDb::kForRead), Acad::eOk);
    AcDbVoidPtrArray copies;
    ASSERT_EQ(line->getOffsetCurves(20.0, copies), Acad::eOk);
    line->close();
    ASSERT_EQ(copies.length(), 1);
    std::unique_ptr<CCivilDbSampleLine> copy(static_cast<CCivilDbSampleLine*>(static_cast<AcRxObject*>(copies[0])));
    EXPECT_EQ(copy->GetNumber(), 3);
    EXPECT_NEAR(copy->GetStation(), 120.0, kTol);
}

} // namespace samplelinegroup_test
