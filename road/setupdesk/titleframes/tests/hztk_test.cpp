// The title-frame drawer's object: sheet sizes, folders and names of the
// block drawings, and the primitives in drawing and preview mode.
#include "titleframes_test.h"

#include "setupdesk/titleframes/hztk.h"
#include "setupdesk/titleframes/tkfiles.h"
#include "setupdesk/titleframes/tksetting.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using namespace titleframestest;
using setupdesk::CKvHztk;

// The drawer with its primitives in reach.
class Drawer : public CKvHztk {
public:
    // The using declarations below make the base's members callable from the cases, and SetFrame
    // writes the frame id directly, so a case can name any entity as the inner frame.
    Drawer() : CKvHztk(tag_hztk_params{2.0}) {}
    using CKvHztk::DeleteVoidPtrArray;
    using CKvHztk::draw_pline;
    using CKvHztk::get_tf;
    using CKvHztk::GetEntBound;
    using CKvHztk::insert_block;
    using CKvHztk::write_text;
    void SetFrame(AcDbObjectId id) { frameId = id; }
    const AcDbObjectIdArray& Ids() const { return entIds; }
    double CentreLineWidth() const { return centerLineWidth; }
};

class HztkTest : public TitleFrameTest {};

TEST_F(HztkTest, SheetSizeOfAFrameAllowsThreeMillimetresShort) {
    struct Row {
        double width, height;
        CKvHztk::enumTF sheet;
    };
    // Both sides have to reach the limit of a size. 1186 x 838 is three short of 1189 x 841 and
    // still A0, while 1185 drops to A1. A3 begins well below 420 x 297: 349 x 249 is accepted, but
    // 346 x 249 and 349 x 246 each fall to A4 because of one side.
    const Row rows[] = {{1186, 838, CKvHztk::A0}, {1185, 838, CKvHztk::A1}, {841, 594, CKvHztk::A1},
                        {594, 420, CKvHztk::A2},  {420, 297, CKvHztk::A3},  {349, 249, CKvHztk::A3},
                        {346, 249, CKvHztk::A4},  {349, 246, CKvHztk::A4},  {210, 297, CKvHztk::A4}};
    for (const Row& r : rows)
        EXPECT_EQ(Drawer::get_tf(r.width, r.height), r.sheet) << r.width << " x " << r.height;
}

TEST_F(HztkTest, TitleBlockNamesBySizeAndTypeOrByCode) {
    EXPECT_EQ(CKvHztk::get_tq_name(CKvHztk::A1, CKvHztk::TQ_BOTTOM, true), CString(L"vrtq_A1_1"));
    EXPECT_EQ(CKvHztk::get_tq_name(CKvHztk::A3, CKvHztk::TQ_TOP, false), CString(L"vrtq_A3_2"));
    EXPECT_EQ(CKvHztk::get_tq_name(CKvHztk::A0, CKvHztk::TQ_GENERAL, false), CString(L"vrtq_0"));
    // For TQ_TWO the size drops out of the name and the flag picks the ending, "u" for true and
    // "l" for false. The smallest and the largest sheet are both tried to show it.
    for (CKvHztk::enumTF size : {CKvHztk::A0, CKvHztk::A4}) {
        EXPECT_EQ(CKvHztk::get_tq_name(size, CKvHztk::TQ_TWO, true), CString(L"vrtq_3u"));
        EXPECT_EQ(CKvHztk::get_tq_name(size, CKvHztk::TQ_TWO, false), CString(L"vrtq_3l"));
    }
    // The rows check the ends of two runs of codes: 2 to 6 give the sizes with ending 1, and 7 to
    // 11 the sizes with ending 2. So A4 is 2 + 4 = 6 in the first run and 7 + 4 = 11 in the
    // second.
    const std::pair<int, const wchar_t*> codes[] = {{0, L"vrtq_0"},    {1, L"vrtq_3l"},   {2, L"vrtq_A0_1"},
                                                    {6, L"vrtq_A4_1"}, {7, L"vrtq_A0_2"}, {11, L"vrtq_A4_2"}};
    for (const auto& [code, name] : codes)
        EXPECT_EQ(CKvHztk::get_tq_name(code, false), CString(name)) << code;
    EXPECT_EQ(CKvHztk::get_hql_name(), CString(L"vrhql"));
}

TEST_F(HztkTest, TheSuitesBlockDrawingsLieInTheUserFolder) {
    const CString user = CKvHztk::get_userdir();
    // Case is ignored because the fixture registers the folder as "Using". The result ends in a
    // backslash, which path_name relies on when it joins folder and name without adding one.
    EXPECT_EQ(user.CompareNoCase(L"T:\\Road\\using\\"), 0) << user.GetString();
    EXPECT_EQ(CKvHztk::get_tq_path(false), user);
    // The other folder is reached relative to the user folder, so the path keeps its "..\\" part
    // and is compared in that form.
    EXPECT_EQ(CKvHztk::get_tq_path(true), user + L"..\\user\\");
    EXPECT_EQ(CKvHztk::get_hql_path(false), user);
    // Unlike get_tq_path, this one gives the same folder for either flag.
    EXPECT_EQ(CKvHztk::get_hql_path(true), user);
    EXPECT_EQ(CKvHztk::path_name(user, L"vrhql"), user + L"vrhql");
}

TEST_F(HztkTest, PrimitivesGoIntoTheDrawingWithTheirIds) {
    Drawer drawer;
    EXPECT_DOUBLE_EQ(drawer.CentreLineWidth(), 0.7);
    AcGePoint2dArray box;
    for (const AcGePoint2d& p :
         {AcGePoint2d(kE, kN), AcGePoint2d(kE + 420, kN), AcGePoint2d(kE + 420, kN + 297)})
        box.append(p);
    // The overload for an array closes the polyline, so three corners are enough here; the
    // overload for two points leaves it open.
    ASSERT_TRUE(drawer.draw_pline(box, 1.4, 5));
    ASSERT_TRUE(drawer.draw_pline(AcGePoint2d(kE, kN), AcGePoint2d(kE, kN + 10), 0.6, 7));
    ASSERT_TRUE(drawer.write_text(AcGePoint2d(kE + 5, kN + 5), 2.5, L"A"));
    // An empty text counts as success but adds neither an entity nor an id, so both counts below
    // stay at three.
    ASSERT_TRUE(drawer.write_text(AcGePoint2d(kE + 5, kN + 5), 2.5, L"")); // makes nothing
    // ModelSpace lists in drawing order, so drawn[0] to drawn[2] match the three calls that made
    // something.
    const std::vector<AcDbObjectId> drawn = ModelSpace();
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(drawer.Ids().length(), 3);

    AcDbPolyline* closed = nullptr;
    ASSERT_EQ(acdbOpenObject(closed, drawn[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(closed->isClosed());
    EXPECT_EQ(closed->numVerts(), 3u);
    EXPECT_EQ(closed->colorIndex(), 5);
    double width = 0;
    closed->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 1.4);
    AcGePoint2d corner;
    closed->getPointAt(1, corner);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint2d(kE + 420, kN)));
    closed->close();
    AcDbPolyline* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, drawn[1], AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(open->isClosed());
    EXPECT_EQ(open->numVerts(), 2u);
    open->close();
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, drawn[2], AcDb::kForRead), Acad::eOk);
    // The size 2.5 passed in comes out as a text height of 7.5, three times as much.
    EXPECT_DOUBLE_EQ(text->height(), 7.5);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
    // A text that is centred and set to the middle is placed by its alignment point, so that is
    // what has to equal the point passed in.
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(kE + 5, kN + 5, 0)));
    text->close();

    // The inner frame comes separately, once; the object's list stays.
    drawer.SetFrame(drawn[0]);
    // The drawer has not set an inner frame here, so the case names the first polyline as one.
    // GetTkEntIds then hands that id out on its own and leaves it out of the rest: three ids
    // become one frame and two others.
    AcDbObjectId frame;
    AcDbObjectIdArray rest;
    drawer.GetTkEntIds(frame, rest);
    EXPECT_EQ(frame, drawn[0]);
    ASSERT_EQ(rest.length(), 2);
    EXPECT_EQ(rest[0], drawn[1]);
    EXPECT_EQ(drawer.Ids().length(), 3);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, drawn[0]), Acad::eOk);
    AcGePoint2d low, high;
    // GetEntBound takes an ads_name, hence the conversion. The box runs through the vertices; the
    // line width of 1.4 does not widen it.
    ASSERT_TRUE(drawer.GetEntBound(name, low, high));
    EXPECT_TRUE(low.isEqualTo(AcGePoint2d(kE, kN)));
    EXPECT_TRUE(high.isEqualTo(AcGePoint2d(kE + 420, kN + 297)));
}

TEST_F(HztkTest, PreviewModeListsTheEntitiesAndAddsNothing) {
    Drawer drawer;
    // With drawing switched off the primitives still succeed, but their entities are kept as
    // pointers and get no ids.
    drawer.SetIsDrawTkEnt(false);
    ASSERT_TRUE(drawer.draw_pline(AcGePoint2d(kE, kN), AcGePoint2d(kE + 1, kN), 0.3, 7));
    ASSERT_TRUE(drawer.write_text(AcGePoint2d(kE, kN), 1, L"1"));
    EXPECT_TRUE(ModelSpace().empty());
    AcDbObjectId frame;
    AcDbObjectIdArray ids;
    drawer.GetTkEntIds(frame, ids);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(ids.length(), 0);
    AcArray<void*> ptrs;
    drawer.GetTkEntPtrs(ptrs);
    ASSERT_EQ(ptrs.length(), 2);
    // A null id shows that the entity belongs to no database, so nothing there will ever free it.
    EXPECT_TRUE(static_cast<AcDbEntity*>(ptrs[0])->objectId().isNull());
    drawer.DeleteVoidPtrArray(ptrs); // the copies point at the same entities
    EXPECT_EQ(ptrs.length(), 0);
}

TEST_F(HztkTest, BlockReferencesOfADrawingFileWithOrWithoutExtension) {
    LineDrawing(kUser + L"vrtq_0.dwg");
    LineDrawing(kUser + L"vrhql.DWG");
    Drawer drawer;
    AcDbBlockReference* ref = nullptr;
    ASSERT_TRUE(drawer.insert_block((kUser + L"vrtq_0").c_str(), AcGePoint2d(kE, kN), ref, 2, 3, 90));
    // The reference belongs to the caller. It is held to the end of the case because its block id
    // is compared again further down.
    std::unique_ptr<AcDbBlockReference> owned(ref);
    EXPECT_TRUE(ref->objectId().isNull()); // the caller's, not in the drawing
    EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(kE, kN, 0)));
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 2);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 3);
    // The angle goes in as degrees and comes out in radians. The expected value uses pi cut to ten
    // decimals; the exact half pi lies about 4.5e-11 away and would miss the tolerance of 1e-12.
    EXPECT_NEAR(ref->rotation(), 3.1415926535 / 2, 1e-12);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    const wchar_t* blockName = nullptr;
    block->getName(blockName);
    // The block is named after the file, without folder and extension, and holds the one line that
    // LineDrawing put there.
    EXPECT_EQ(std::wstring(blockName), L"vrtq_0");
    EXPECT_EQ(block->entityIds().length(), 1);
    block->close();
    // insert_block does not enter the reference in the drawer's own list, since it is not in the
    // drawing yet.
    EXPECT_TRUE(drawer.Ids().isEmpty());
    // A second frame of the drawing uses the block already there.
    AcDbBlockReference* again = nullptr;
    // The same file named with its extension must lead to the same block record, not to a second
    // one.
    ASSERT_TRUE(drawer.insert_block((kUser + L"vrtq_0.dwg").c_str(), AcGePoint2d(kE, kN), again, 1, 1, 0));
    EXPECT_EQ(again->blockTableRecord(), ref->blockTableRecord());
    delete again;
    // ".DWG" is an extension already.
    AcDbBlockReference* upper = nullptr;
    EXPECT_TRUE(drawer.insert_block((kUser + L"vrhql.DWG").c_str(), AcGePoint2d(kE, kN), upper, 1, 1, 0));
    delete upper;
    // A missing drawing makes nothing.
    AcDbBlockReference* missing = reinterpret_cast<AcDbBlockReference*>(&drawer);
    EXPECT_FALSE(drawer.insert_block((kUser + L"vrtq_3u").c_str(), AcGePoint2d(kE, kN), missing, 1, 1, 0));
    // The pointer starts as a non-null dummy that must not be used, so finding null here proves
    // that a failed call clears it.
    EXPECT_EQ(missing, nullptr);
    // The calls above brought in block definitions but placed no reference in model space.
    EXPECT_TRUE(ModelSpace().empty());
}

// An installation folder that is not there.
class NoInstallTest : public TitleFrameTest {
protected:
    // SetUp registers this folder without making it.
    const wchar_t* InstallDir() const override { return L"T:\\Gone"; }
};

TEST_F(NoInstallTest, WithoutAnInstallationThereAreNoFoldersAndNoSettingsFile) {
    // The registered user settings folder still exists in this fixture, so the empty results come
    // from the missing installation folder alone.
    EXPECT_TRUE(CKvHztk::get_userdir().IsEmpty());
    EXPECT_TRUE(CKvHztk::get_tq_path(false).IsEmpty());
    EXPECT_TRUE(CKvHztk::get_tq_path(true).IsEmpty());
    EXPECT_TRUE(CKvHztk::get_hql_path(false).IsEmpty());
    // Nothing is made in whatever folder the process is in.
    setupdesk::CTkSettingFile file;
    EXPECT_TRUE(file.GetPath().IsEmpty());
    setupdesk::CTkSettingFile::tagTkSetting s;
    // With an empty path both calls must fail. Falling back to the bare file name would read or
    // write in the current folder.
    EXPECT_FALSE(file.GetTkSetting(2, s));
    EXPECT_FALSE(file.SetTkSetting(2, s));
    EXPECT_TRUE(setupdesk::GetUserTkSetFilePath().IsEmpty());
    // (An earlier case may have removed the folder the process is in.)
    std::error_code gone;
    const std::filesystem::path here = std::filesystem::current_path(gone);
    // If the current folder cannot be read, gone is set and the file check is skipped.
    EXPECT_TRUE(gone || !std::filesystem::exists(here / "tkset.cfg"));
}

} // namespace
