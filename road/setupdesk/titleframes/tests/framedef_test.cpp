// The frame definition builder: a sheet becomes a registered border with its
// drawing and slide and leaves the drawing as it was; the page box; the
// explode operations.
#include "titleframes_test.h"

#include "setupdesk/titleframes/framedef.h"
#include "setupdesk/titleframes/tkfiles.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/drawsettings.h"

#include "dbframe/dbutil.h"
#include "editorkit/edutil.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace titleframestest;
using setupdesk::TkSheetRecord;

// Each case starts from a border list where A3 holds one border in use, and from a user folder
// that holds the drawing vrtq_0.dwg.
class FrameDefTest : public TitleFrameTest {
protected:
    void SetUp() override {
        TitleFrameTest::SetUp();
        // Size 3 is A3, so its list begins as "Old:1". A successful definition turns that into
        // "Old:0", and a failed one has to leave it alone.
        BorderInUse(3);
        LineDrawing(kUser + L"vrtq_0.dwg");
    }
    // The entries of a size as "name:using".
    static std::vector<std::wstring> Entries(int size) {
        std::vector<std::wstring> out;
        BorderPageArray pages;
        if (BorderPub::LoadConfFile(pages) && size < pages.GetSize())
            for (int i = 0; i < pages[size]->Items.GetSize(); ++i)
                out.push_back(std::wstring(pages[size]->Items[i]->Name) + L":" +
                              pages[size]->Items[i]->Using);
        // The pages are freed whether or not the list loaded. A failed load or a size past the
        // last page gives an empty result.
        BorderPub::FreeConfFile(pages);
        return out;
    }
    // Sets the name and the two sides; every other member keeps the default of TkSheetRecord.
    static TkSheetRecord A3() {
        TkSheetRecord r;
        r.name = L"A3";
        r.width = 420;
        r.height = 297;
        return r;
    }
};

bool Near(double a, double b) {
    return std::fabs(a - b) <= ge::kOnCurveTol;
}

TEST_F(FrameDefTest, AFrameBecomesTheSizesBorderInUseAndLeavesTheDrawingAsItWas) {
    // The view is noted first, because building the frame must hand the drawing back with the same
    // view as well as with no entities.
    AcGePoint2d low0, high0;
    Tarvel::getViewExtents(low0, high0);
    // The result is the index of the size, 3 for A3; failures give -1.
    EXPECT_EQ(setupdesk::MakeFrameDefinition(A3(), L"Mine"), 3);
    EXPECT_TRUE(ModelSpace().empty());
    AcGePoint2d low, high;
    Tarvel::getViewExtents(low, high);
    EXPECT_TRUE(low.isEqualTo(low0) && high.isEqualTo(high0));
    // The new border goes behind the old one and takes over the in-use flag.
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Old:0", L"Mine:1"}));
    EXPECT_TRUE(suitetest::NativeExists(kFrames + L"\\A3\\Mine.dwg"));
    EXPECT_TRUE(suitetest::NativeExists(kFrames + L"\\A3\\Mine.sld"));
    BORDER_ITEM item;
    // The capitals show that the lookup ignores case. "Mine" is the second A3 entry, hence index
    // 1, while A2 has no such entry and gives -1.
    wcscpy(item.Name, L"MINE");
    EXPECT_EQ(setupdesk::FindBorderItemIndex(&item, 3), 1);
    EXPECT_EQ(setupdesk::FindBorderItemIndex(&item, 2), -1);
}

TEST_F(FrameDefTest, BadNamesAndFailuresLeaveNothingAndRegisterNothing) {
    struct Row {
        const wchar_t* why;
        const wchar_t* sheet;
        const wchar_t* name;
    };
    const Row rows[] = {
        {L"size A5", L"A5", L"Mine"}, {L"no size", L"", L"Mine"},    {L"path", L"A3", L"a\\b"},
        {L"parent", L"A3", L".."},    {L"wildcard", L"A3", L"Mi?e"}, {L"no name", L"A3", L""},
    };
    // Each row starts from a valid A3 record and changes just the size or the name, so the -1
    // comes from that one value.
    for (const Row& r : rows) {
        TkSheetRecord record = A3();
        record.name = r.sheet;
        EXPECT_EQ(setupdesk::MakeFrameDefinition(record, r.name), -1) << r.why;
    }
    // The border drawing cannot be written: a folder stands in its place.
    std::filesystem::create_directories(Native(kFrames + L"\\A3\\Mine.dwg"));
    platform::Interaction::Instance().Push(L"OK"); // its message
    EXPECT_EQ(setupdesk::MakeFrameDefinition(A3(), L"Mine"), -1);
    // The failed write must have used up the queued "OK", which proves that its message was shown.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    // No title block drawing.
    std::filesystem::remove(Native(kUser + L"vrtq_0.dwg"));
    // Another name is needed here, because "Mine" would already fail on the folder made above.
    EXPECT_EQ(setupdesk::MakeFrameDefinition(A3(), L"Other"), -1);
    EXPECT_TRUE(ModelSpace().empty());
    // A failed definition must not take the in-use flag from the old border.
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Old:1"}));
    EXPECT_FALSE(suitetest::NativeExists(kFrames + L"\\A3\\Mine.sld"));
    EXPECT_FALSE(suitetest::NativeExists(kFrames + L"\\A3\\Other.dwg"));
}

TEST_F(FrameDefTest, PageBoxFollowsTheDrawingScaleInWholeUnits) {
    struct Row {
        int scale;
        int type;
        double bw, rh;
        int lines;
    };
    // The sides shrink with the scale and lose their fraction: at 250 the width 50 * 0.25 = 12.5
    // becomes 12 and the row height 6 * 0.25 = 1.5 becomes 1. Type 3 draws no lines, so its sizes
    // are not used.
    const Row rows[] = {
        {1000, 0, 50, 6, 4}, {500, 0, 25, 6 * 0.5, 4}, {250, 0, 12, 1, 4},
        {1000, 2, 50, 6, 4}, {1000, 3, 0, 0, 0},
    };
    const AcGePoint3d ll(kE, kN, 0), ur(kE + 400, kN + 280, 0);
    for (const Row& r : rows) {
        ASSERT_TRUE(DL::SetDrawingScale(r.scale));
        AcDbObjectIdArray ids;
        AcGePoint3d count, number, stakes;
        ASSERT_EQ(setupdesk::DrawPageInfoBox(ll, ur, r.type, ids, count, number, stakes), 1);
        EXPECT_EQ(ids.length(), r.lines) << r.scale << " " << r.type;
        if (r.type == 3) {
            const double s = r.scale / 1000.0;
            // At scale 1000 the count lies 14.0353 + 11.5691 = 25.6044 to the right of the frame's
            // upper right corner.
            EXPECT_TRUE(Near(count.x, ur.x + 14.0353 * s + 0.25 * 46.2765 * s));
            EXPECT_TRUE(Near(stakes.y, ll.y + 30 * s));
            continue;
        }
        // p is the upper right corner of the box. Type 2 stands on the lower edge of the frame,
        // two rows high; the others hang from the frame's upper right corner.
        const AcGePoint3d p = r.type == 2 ? AcGePoint3d(ur.x, ll.y + 2 * r.rh, 0) : ur;
        // Type 2 also swaps the rows: count and number move to the lower one and the stakes to the
        // upper. For type 0 at 1000 the offsets from p are (37.5, 3), (12.5, 3) and (25, 9).
        const double countRow = r.type == 2 ? 1.5 : 0.5;
        EXPECT_TRUE(count.isEqualTo(p - AcGeVector3d(0.75 * r.bw, countRow * r.rh, 0))) << r.scale;
        EXPECT_TRUE(number.isEqualTo(p - AcGeVector3d(0.25 * r.bw, countRow * r.rh, 0))) << r.scale;
        EXPECT_TRUE(stakes.isEqualTo(p - AcGeVector3d(0.5 * r.bw, (2 - countRow) * r.rh, 0))) << r.scale;
        // The middle line spans the box.
        AcDbPolyline* middle = nullptr;
        ASSERT_EQ(acdbOpenObject(middle, ids[1], AcDb::kForRead), Acad::eOk);
        AcGePoint3d a, b;
        middle->getPointAt(0, a);
        middle->getPointAt(1, b);
        EXPECT_TRUE(Near(a.distanceTo(b), r.bw)) << r.scale;
        double width = 0;
        middle->getConstantWidth(width);
        // The line width follows the scale without losing its fraction: 0.0625 at scale 250.
        EXPECT_TRUE(Near(width, 0.25 * r.scale / 1000)) << r.scale;
        middle->close();
    }
}

TEST_F(FrameDefTest, ExplodedEntitiesAreReplacedOrTheirPartsCollected) {
    AcDbObjectId pline;
    {
        auto* p = new AcDbPolyline(3);
        p->addVertexAt(0, AcGePoint2d(kE, kN));
        p->addVertexAt(1, AcGePoint2d(kE + 10, kN));
        p->addVertexAt(2, AcGePoint2d(kE + 10, kN + 10));
        ASSERT_EQ(Tarvel::addToCurrentSpaceAndClose(p, pline), Acad::eOk);
    }
    AcDbObjectIdArray ids;
    ids.append(pline);
    AcDbObjectIdArray parts;
    // With false as the last argument the polyline stays, so its two segments bring model space to
    // three entities.
    EXPECT_TRUE(setupdesk::ExplodePolylinesTo(ids, parts, false));
    EXPECT_EQ(parts.length(), 2);
    EXPECT_EQ(ModelSpace().size(), 3u);
    // Having nothing to explode counts as success and leaves the list as it is.
    EXPECT_TRUE(setupdesk::ExplodeBlockRefs(ids));
    EXPECT_EQ(ids.length(), 1); // no reference among them
    // Here the two new segments take the place of the polyline in the list and in the drawing: 3 -
    // 1 + 2 = 4 entities.
    EXPECT_TRUE(setupdesk::ExplodePolylines(ids));
    EXPECT_EQ(ids.length(), 2);
    EXPECT_FALSE(ids.contains(pline));
    EXPECT_EQ(ModelSpace().size(), 4u);
}

} // namespace
