// The view frame: its sizes and placement, snaps, grips, transformation and
// filing.
#include "dbframe/viewframe.h"

#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tarvel::CCivilDbViewFrame;

// Drawing coordinates near a survey origin carry a few ulps of 3,000,000.
const AcGeTol kTol{ge::kOnCurveTol, ge::kOnCurveTol};
const AcGePoint3d kSurvey(500000.0, 3000000.0, 0.0);

enum { kCentre, kHandle, kML, kTC, kMR, kBC, kTL, kTR, kBL, kBR };

std::vector<AcGePoint3d> Frame(const CCivilDbViewFrame& f) {
    AcGePoint3dArray points;
    f.GetFramePoints(points);
    return std::vector<AcGePoint3d>(points.begin(), points.end());
}

// The four corners as the test computes them: from a corner along the
// direction (turned in plan) by the drawing sizes.
std::vector<AcGePoint3d> Rectangle(const AcGePoint3d& ll, double angle, double w, double h) {
    const AcGeVector3d x(std::cos(angle), std::sin(angle), 0), y(-std::sin(angle), std::cos(angle), 0);
    return {ll, ll + x * w, ll + x * w + y * h, ll + y * h};
}

// Whether two corner lists name the same rectangle, in any order.
::testing::AssertionResult SameRectangle(std::vector<AcGePoint3d> actual,
                                         const std::vector<AcGePoint3d>& expected) {
    for (const AcGePoint3d& e : expected) {
        auto it = std::find_if(actual.begin(), actual.end(),
                               [&](const AcGePoint3d& a) { return a.isEqualTo(e, kTol); });
        if (it == actual.end()) return ::testing::AssertionFailure() << "no corner at " << e.x << "," << e.y;
        actual.erase(it);
    }
    return ::testing::AssertionSuccess();
}

std::vector<AcGePoint3d> Corners(const CCivilDbViewFrame& f) {
    const std::vector<AcGePoint3d> p = Frame(f);
    return {p[kBL], p[kBR], p[kTR], p[kTL]};
}

TEST(ViewFrame, SizesFollowTheScale) {
    struct Row {
        AcGePoint3d corner;
        double scale, paperWidth, paperHeight;
    } rows[] = {
        {AcGePoint3d(0, 0, 0), 1000, 420, 297},
        {AcGePoint3d(0, 0, 0), 500, 840, 594},
        {kSurvey, 1000, 420, 297},
        {kSurvey, 2000, 210, 148.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        CCivilDbViewFrame f(row.corner, AcGeVector3d(1, 0, 0), 420, 297, 7, row.scale);
        EXPECT_DOUBLE_EQ(f.GetWidth(), row.paperWidth);
        EXPECT_DOUBLE_EQ(f.GetHeight(), row.paperHeight);
        EXPECT_DOUBLE_EQ(f.GetDrawingWidth(), 420);
        EXPECT_DOUBLE_EQ(f.GetDrawingHeight(), 297);
        EXPECT_DOUBLE_EQ(f.ToPaperWidth(420), row.paperWidth);
        EXPECT_TRUE(f.GetPosition().isEqualTo(row.corner, kTol));
        EXPECT_TRUE(SameRectangle(Corners(f), Rectangle(row.corner, 0, 420, 297)));
        EXPECT_EQ(f.GetNumber(), 0);
        EXPECT_EQ(f.GetCode(), 2);
    }
}

TEST(ViewFrame, EveryAttachmentKeepsTheRectangle) {
    // Position of each attachment as fractions of W and H from the corner.
    const double fractions[10][2] = {{0, 0},     {0, 1},   {0.5, 1}, {1, 1},   {0, 0.5},
                                     {0.5, 0.5}, {1, 0.5}, {0, 0},   {0.5, 0}, {1, 0}};
    for (double angle : {0.0, ge::kPi / 6}) {
        const AcGeVector3d x(std::cos(angle), std::sin(angle), 0), y(-std::sin(angle), std::cos(angle), 0);
        for (int k = 1; k <= 9; ++k) {
            SCOPED_TRACE(k);
            // Built at the attachment, and set to it afterwards.
            CCivilDbViewFrame built(kSurvey, x, 420, 297, k, 1000);
            CCivilDbViewFrame changed(kSurvey, x, 420, 297, 7, 1000);
            ASSERT_EQ(changed.SetAttachment(k), Acad::eOk);
            for (const CCivilDbViewFrame* f : {&built, &changed}) {
                const AcGePoint3d expected =
                    kSurvey + x * (fractions[k][0] * 420) + y * (fractions[k][1] * 297);
                EXPECT_TRUE(f->GetPosition().isEqualTo(expected, kTol));
                EXPECT_TRUE(f->GetLowerLeftPoint().isEqualTo(kSurvey, kTol));
                EXPECT_TRUE(SameRectangle(Corners(*f), Rectangle(kSurvey, angle, 420, 297)));
            }
        }
    }
    CCivilDbViewFrame f(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 420, 297, 7, 1000);
    ASSERT_EQ(f.SetAttachment(5), Acad::eOk);
    EXPECT_TRUE(f.GetPosition().isEqualTo(AcGePoint3d(210, 148.5, 0), kTol));
    EXPECT_TRUE(f.GetLowerLeftPoint().isEqualTo(AcGePoint3d(0, 0, 0), kTol));
    for (int bad : {0, 10, -1}) {
        EXPECT_EQ(f.SetAttachment(bad), Acad::eInvalidInput);
        EXPECT_EQ(f.GetAttachment(), 5);
    }
}

TEST(ViewFrame, DirectionTurnsTheFrameAndIsAUnitVector) {
    CCivilDbViewFrame f(kSurvey, AcGeVector3d(0, 1, 0), 420, 297, 7, 1000);
    EXPECT_TRUE(SameRectangle(Corners(f), Rectangle(kSurvey, ge::kPi / 2, 420, 297)));
    const std::vector<AcGePoint3d> p = Frame(f);
    EXPECT_TRUE(p[kBR].isEqualTo(kSurvey + AcGeVector3d(0, 420, 0), kTol));
    EXPECT_TRUE(p[kTL].isEqualTo(kSurvey + AcGeVector3d(-297, 0, 0), kTol));
    // The handle stands a tenth of the height above the top centre.
    EXPECT_TRUE(p[kHandle].isEqualTo(kSurvey + AcGeVector3d(-1.1 * 297, 210, 0), kTol));

    // A long direction vector is stored as its unit vector; zero is refused.
    ASSERT_EQ(f.SetDirection(AcGeVector3d(0, 250, 0)), Acad::eOk);
    EXPECT_TRUE(f.GetDirection().isEqualTo(AcGeVector3d(0, 1, 0), kTol));
    EXPECT_EQ(f.SetDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    EXPECT_TRUE(f.GetDirection().isEqualTo(AcGeVector3d(0, 1, 0), kTol));
    CCivilDbViewFrame g(kSurvey, AcGeVector3d(3, 4, 0), 100, 50, 7, 1000);
    EXPECT_TRUE(g.GetDirection().isEqualTo(AcGeVector3d(0.6, 0.8, 0), kTol));
}

TEST(ViewFrame, SnapsGiveSideMidpointsAndNoNearestPoint) {
    CCivilDbViewFrame f(kSurvey, AcGeVector3d(1, 0, 0), 420, 297, 7, 1000);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    const AcGeMatrix3d view;
    ASSERT_EQ(f.getOsnapPoints(AcDb::kOsModeMid, 0, kSurvey, kSurvey, view, snaps, geomIds), Acad::eOk);
    ASSERT_EQ(snaps.length(), 4);
    const AcGeVector3d sides[] = {{210, 0, 0}, {420, 148.5, 0}, {210, 297, 0}, {0, 148.5, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(snaps[i].isEqualTo(kSurvey + sides[i], kTol)) << i;
    for (AcDb::OsnapMode mode : {AcDb::kOsModeNear, AcDb::kOsModeQuad, AcDb::kOsModeIns}) {
        AcGePoint3dArray none;
        EXPECT_EQ(f.getOsnapPoints(mode, 0, kSurvey + AcGeVector3d(5, 1, 0), kSurvey, view, none, geomIds),
                  Acad::eOk);
        EXPECT_EQ(none.length(), 0) << mode;
    }
}

TEST(ViewFrame, TransformationMovesAndTurnsButKeepsTheSizes) {
    CCivilDbViewFrame f(kSurvey, AcGeVector3d(1, 0, 0), 420, 297, 7, 1000);
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    EXPECT_EQ(f.transformBy(stretch), Acad::eCannotScaleNonUniformly);
    EXPECT_TRUE(f.GetPosition().isEqualTo(kSurvey, kTol));
    EXPECT_TRUE(f.GetDirection().isEqualTo(AcGeVector3d(1, 0, 0), kTol));
    EXPECT_DOUBLE_EQ(f.GetWidth(), 420);

    ASSERT_EQ(f.transformBy(AcGeMatrix3d::rotation(ge::kPi / 2, AcGeVector3d(0, 0, 1), kSurvey)), Acad::eOk);
    ASSERT_EQ(f.transformBy(AcGeMatrix3d::scaling(2.0, kSurvey)), Acad::eOk);
    ASSERT_EQ(f.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0))), Acad::eOk);
    EXPECT_TRUE(f.GetPosition().isEqualTo(kSurvey + AcGeVector3d(10, 20, 0), kTol));
    EXPECT_TRUE(f.GetDirection().isEqualTo(AcGeVector3d(0, 1, 0), kTol));
    EXPECT_DOUBLE_EQ(f.GetWidth(), 420);
    EXPECT_DOUBLE_EQ(f.GetHeight(), 297);
}

// Every grip of every attachment, on a frame turned by 30°: grip 0 is the
// position; a side grip moves its side by the drag along the side's normal
// and keeps the opposite side; a corner grip takes its corner to the
// dragged point and keeps the opposite corner.
TEST(ViewFrame, GripsReshapeTheRectangle) {
    const double angle = ge::kPi / 6;
    const AcGeVector3d x(std::cos(angle), std::sin(angle), 0), y(-std::sin(angle), std::cos(angle), 0);
    const int gripCounts[10] = {0, 4, 6, 4, 6, 10, 6, 4, 6, 4};
    const AcGeVector3d drag = x * 37.0 + y * -12.5;
    for (int k = 1; k <= 9; ++k) {
        CCivilDbViewFrame probe(kSurvey, x, 420, 297, k, 1000);
        AcGePoint3dArray grips;
        AcDbIntArray modes, ids;
        ASSERT_EQ(probe.getGripPoints(grips, modes, ids), Acad::eOk);
        ASSERT_EQ(grips.length(), gripCounts[k]) << k;
        EXPECT_TRUE(grips[0].isEqualTo(probe.GetPosition(), kTol));
        const std::vector<AcGePoint3d> p = Frame(probe);
        const AcGePoint3d bl = p[kBL], br = p[kBR], tl = p[kTL], tr = p[kTR];
        for (int g = 1; g < grips.length(); ++g) {
            SCOPED_TRACE(::testing::Message() << "attachment " << k << " grip " << g);
            const AcGePoint3d at = grips[g];
            const double dx = drag.dotProduct(x), dy = drag.dotProduct(y);
            std::vector<AcGePoint3d> expected;
            if (at.isEqualTo(p[kHandle], kTol)) continue; // the turning handle, below
            if (at.isEqualTo(p[kML], kTol))
                expected = {bl + x * dx, br, tr, tl + x * dx};
            else if (at.isEqualTo(p[kMR], kTol))
                expected = {bl, br + x * dx, tr + x * dx, tl};
            else if (at.isEqualTo(p[kTC], kTol))
                expected = {bl, br, tr + y * dy, tl + y * dy};
            else if (at.isEqualTo(p[kBC], kTol))
                expected = {bl + y * dy, br + y * dy, tr, tl};
            else if (at.isEqualTo(bl, kTol))
                expected = {bl + drag, br + y * dy, tr, tl + x * dx};
            else if (at.isEqualTo(br, kTol))
                expected = {bl + y * dy, br + drag, tr + x * dx, tl};
            else if (at.isEqualTo(tr, kTol))
                expected = {bl, br + x * dx, tr + drag, tl + y * dy};
            else if (at.isEqualTo(tl, kTol))
                expected = {bl + x * dx, br, tr + y * dy, tl + drag};
            else if (at.isEqualTo(p[kCentre], kTol))
                expected = {bl + drag, br + drag, tr + drag, tl + drag};
            ASSERT_FALSE(expected.empty()) << "a grip off the frame points";
            CCivilDbViewFrame f(probe);
            AcDbIntArray which;
            which.append(g);
            ASSERT_EQ(f.moveGripPointsAt(which, drag), Acad::eOk);
            EXPECT_TRUE(SameRectangle(Corners(f), expected));
            EXPECT_TRUE(f.GetDirection().isEqualTo(x, kTol));
        }
        // Grip 0, or several grips at once, move the whole frame.
        for (bool several : {false, true}) {
            CCivilDbViewFrame f(probe);
            AcDbIntArray which;
            which.append(several ? 2 : 0);
            if (several) which.append(3);
            ASSERT_EQ(f.moveGripPointsAt(which, drag), Acad::eOk);
            EXPECT_TRUE(SameRectangle(Corners(f), {bl + drag, br + drag, tr + drag, tl + drag}));
        }
    }
}

// Dragging the middle left grip of a top-centre frame 10 to the left: the
// stored width turns negative and grows by 10 paper units at 1:1000, the
// right side stays.
TEST(ViewFrame, DraggingPastTheFrameGivesANegativeWidth) {
    CCivilDbViewFrame f(kSurvey, AcGeVector3d(1, 0, 0), 420, 297, 2, 1000);
    AcDbIntArray which;
    which.append(1);
    ASSERT_EQ(f.moveGripPointsAt(which, AcGeVector3d(-10, 0, 0)), Acad::eOk);
    EXPECT_DOUBLE_EQ(f.GetDrawingWidth(), -430);
    EXPECT_DOUBLE_EQ(f.GetWidth(), 430);
    EXPECT_TRUE(SameRectangle(Corners(f), Rectangle(kSurvey + AcGeVector3d(-10, 0, 0), 0, 430, 297)));
    // At attachment 4 the right side dragged past the left gives a negative
    // width as well (a projection, not a distance).
    CCivilDbViewFrame g(kSurvey, AcGeVector3d(1, 0, 0), 420, 297, 4, 1000);
    which[0] = 2;
    ASSERT_EQ(g.moveGripPointsAt(which, AcGeVector3d(-500, 0, 0)), Acad::eOk);
    EXPECT_DOUBLE_EQ(g.GetDrawingWidth(), -80);
    EXPECT_TRUE(SameRectangle(Corners(g), Rectangle(kSurvey + AcGeVector3d(-80, 0, 0), 0, 80, 297)));
}

// The handle turns the frame about its centre; the sizes stay, also for a
// long drag (the direction stays a unit vector).
TEST(ViewFrame, TheHandleTurnsTheFrame) {
    CCivilDbViewFrame f(kSurvey, AcGeVector3d(1, 0, 0), 420, 297, 5, 1000);
    const AcGePoint3d centre = f.GetPosition();
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    f.getGripPoints(grips, modes, ids);
    // Drag the handle to the left of the centre: the frame's X points up.
    AcDbIntArray which;
    which.append(1);
    ASSERT_EQ(f.moveGripPointsAt(which, (centre + AcGeVector3d(-2000, 0, 0)) - grips[1]), Acad::eOk);
    EXPECT_TRUE(f.GetDirection().isEqualTo(AcGeVector3d(0, 1, 0), kTol));
    EXPECT_TRUE(f.GetPosition().isEqualTo(centre, kTol));
    // Then a side drag changes the width by the drag, not by a scaled one.
    which[0] = 4; // middle right, now above the centre
    ASSERT_EQ(f.moveGripPointsAt(which, AcGeVector3d(0, 10, 0)), Acad::eOk);
    EXPECT_DOUBLE_EQ(f.GetWidth(), 430);
}

class ViewFrameDrawingTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
};

TEST_F(ViewFrameDrawingTest, SurvivesADxfSaveAndReopen) {
    auto* frame = new CCivilDbViewFrame(kSurvey, AcGeVector3d(0.6, 0.8, 0), 420, 297, 8, 500);
    frame->SetNumber(12);
    frame->SetCode(5);
    frame->SetText1(L"一");
    frame->SetText2(L"two");
    frame->SetText3(L"");
    frame->SetText4(L"第四");
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, frame), Acad::eOk);
    space->close();
    const CCivilDbViewFrame before(*frame);
    frame->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    EXPECT_NE(text.find("CIVIL_VIEW_FRAME"), std::string::npos);
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    AcDbObjectId again;
    ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
    CCivilDbViewFrame* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, again, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(back->GetPosition(), before.GetPosition());
    EXPECT_EQ(back->GetAttachment(), 8);
    EXPECT_EQ(back->GetDirection(), before.GetDirection());
    EXPECT_EQ(back->GetScale(), 500);
    EXPECT_EQ(back->GetWidth(), before.GetWidth());
    EXPECT_EQ(back->GetHeight(), before.GetHeight());
    EXPECT_EQ(back->GetNumber(), 12);
    EXPECT_EQ(back->GetCode(), 5);
    EXPECT_STREQ(back->GetText1(), L"一");
    EXPECT_STREQ(back->GetText2(), L"two");
    EXPECT_STREQ(back->GetText3(), L"");
    EXPECT_STREQ(back->GetText4(), L"第四");
    back->close();
}

// The groups of the DXF text from the line of the group "0" with the value
// to the next "0": code and value, the values trimmed.
std::vector<std::pair<int, std::string>> Record(const std::string& text, const std::string& type) {
    std::vector<std::pair<int, std::string>> groups;
    std::size_t at = 0;
    bool in = false;
    while (at < text.size()) {
        const std::size_t codeEnd = text.find('\n', at);
        const std::size_t valueEnd = text.find('\n', codeEnd + 1);
        if (codeEnd == std::string::npos || valueEnd == std::string::npos) break;
        const int code = std::stoi(text.substr(at, codeEnd - at));
        std::string value = text.substr(codeEnd + 1, valueEnd - codeEnd - 1);
        value.erase(value.find_last_not_of(" \r") + 1);
        at = valueEnd + 1;
        if (code == 0) {
            if (in) break;
            in = value == type;
            continue;
        }
        if (in) groups.emplace_back(code, value);
    }
    return groups;
}

// A frame saved for another program carries the picture of its rectangle as
// proxy graphics (the entity groups 92 and 310): one polyline command (6)
// through its four corners and back to the first, in world coordinates.
TEST_F(ViewFrameDrawingTest, ASavedFrameShowsItsRectangleToOtherPrograms) {
    auto* frame = new CCivilDbViewFrame(kSurvey, AcGeVector3d(0.6, 0.8, 0), 210, 148.5, 4, 1000);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, frame), Acad::eOk);
    space->close();
    frame->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    const std::vector<std::pair<int, std::string>> groups = Record(text, "CIVIL_VIEW_FRAME");
    std::string bytes, subclass;
    long long size = -1;
    for (const auto& [code, value] : groups) {
        if (code == 100) subclass = value;
        if (subclass != "AcDbEntity") continue;
        if (code == 92) size = std::stoll(value);
        for (std::size_t i = 0; code == 310 && i + 1 < value.size(); i += 2)
            bytes.push_back(static_cast<char>(std::stoi(value.substr(i, 2), nullptr, 16)));
    }
    ASSERT_EQ(size, static_cast<long long>(bytes.size()));
    const auto u32 = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    };
    const auto real = [&bytes](std::size_t at) {
        double v = 0;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    };
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(u32(0), bytes.size());
    EXPECT_EQ(u32(4), 1u) << "one command";
    EXPECT_EQ(u32(8), bytes.size() - 8);
    EXPECT_EQ(u32(12), 6u) << "a polyline";
    ASSERT_EQ(u32(16), 5u);
    // The frame was built from its lower-left corner.
    std::vector<AcGePoint3d> expected = Rectangle(kSurvey, std::atan2(0.8, 0.6), 210, 148.5);
    expected.push_back(expected.front());
    for (std::size_t i = 0; i < 5; ++i) {
        const AcGePoint3d drawn(real(20 + 24 * i), real(28 + 24 * i), real(36 + 24 * i));
        EXPECT_TRUE(drawn.isEqualTo(expected[i], kTol)) << i << ": " << drawn.x << "," << drawn.y;
    }

    // The reader passes the picture over; the frame saved again writes it
    // again, the same.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    std::string again;
    ASSERT_EQ(acdbDxfWriteString(&reopened, again), Acad::eOk);
    EXPECT_EQ(Record(again, "CIVIL_VIEW_FRAME"), groups);
}

// A record of a newer version is not read: the object stays a proxy.
TEST_F(ViewFrameDrawingTest, ANewerRecordAnswersMakeMeProxy) {
    CCivilDbViewFrame source(kSurvey, AcGeVector3d(1, 0, 0), 420, 297, 7, 1000);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(source.CCivilDbEntity::dwgOutFields(&out), Acad::eOk);
    out.writeUInt32(CCivilDbViewFrame::kCurrentVersionNumber + 1);
    out.writePoint3d(AcGePoint3d(1, 2, 3));
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CCivilDbViewFrame target;
    EXPECT_EQ(target.dwgInFields(&in), Acad::eMakeMeProxy);
    EXPECT_EQ(target.GetPosition(), AcGePoint3d(0, 0, 0));
}

} // namespace
