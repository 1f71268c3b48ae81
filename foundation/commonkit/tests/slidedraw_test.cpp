/*
 * Runs KV::SldBlt and KV::SldBltEx on small slide files and compares the drawing calls a CDC
 * recorded with exact lists. Most tests go through SlideTest::Draw, which writes the slide to a
 * file, paints it into a fresh DC and gives back the calls. Tests that count pen changes or need
 * an untouched DC fill their own slideStruct instead. Slide y runs upwards and device y downwards,
 * so a slide y appears in the expected text as the lower edge minus its scaled value.
 */
#include "kit_test.h"

#include "commonkit/slidedraw.h"

#include "testing/slidefile.h"
#include "ui/gdi.h"

#include <cstdint>
#include <vector>

namespace {

using kittest::KitTest;

using Slide = platform::test::SlideFile;

// Draw leaves out the SelectObject entries, so geometry tests do not depend on when pens and
// brushes change. The order of the remaining calls still counts.
class SlideTest : public KitTest {
protected:
    // Draws T:\s.sld into a 200 by 200 area; the calls recorded, in order.
    std::vector<std::wstring> Draw(const Slide& slide, DWORD flags, int result = 0) {
        slide.Write(L"T:\\s.sld");
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        KV::slideStruct s;
        s.dc = &dc;
        s.width = 200;
        s.height = 200;
        s.file = L"T:\\s.sld";
        // This colour reaches the output just with SLD_BKCOLOR, as #010203; without that flag the
        // fill is black.
        s.background = RGB(1, 2, 3);
        s.flags = flags;
        // An EXPECT and not an ASSERT, because a fatal assertion can't stand in a function that
        // returns a value.
        EXPECT_EQ(KV::SldBlt(&s), result);
        std::vector<std::wstring> calls;
        // rfind from position 0 can match just at the start, so this is a prefix test that covers
        // every kind of selected object.
        for (const std::wstring& c : dc.Calls())
            if (c.rfind(L"SelectObject", 0) != 0) calls.push_back(c);
        return calls;
    }
};

TEST_F(SlideTest, TheSlideKeepsItsProportionsOrStretches) {
    Slide slide(1000, 500);
    slide.Vector(0, 0, 1000, 500);
    // One scale serves both axes: 200 / 1000 = 0.2, so the 500 high slide takes 100 pixels and is
    // centred between y 50 and 150.
    EXPECT_EQ(Draw(slide, 0), (std::vector<std::wstring>{L"FillSolidRect(0,25,200,175,#000000)",
                                                         L"MoveTo(0,150)", L"LineTo(200,50)"}));
    // Stretching scales each axis by itself, x by 200 / 1000 and y by 200 / 500, so the diagonal
    // runs from corner to corner.
    EXPECT_EQ(Draw(slide, SLD_STRETCH | SLD_BKCOLOR),
              (std::vector<std::wstring>{L"FillSolidRect(0,0,200,200,#010203)", L"MoveTo(0,200)",
                                         L"LineTo(200,0)"}));
    EXPECT_EQ(Draw(slide, SLD_STRETCH | SLD_NOBACKGROUND),
              (std::vector<std::wstring>{L"MoveTo(0,200)", L"LineTo(200,0)"}));

    Slide tall(500, 1000);
    tall.Vector(0, 0, 500, 1000);
    // The height limits the scale to 200 / 1000 = 0.2. The slide is then 100 wide with 50 pixels
    // free on each side, yet the fill covers the whole target.
    EXPECT_EQ(Draw(tall, SLD_FILLTARGET), (std::vector<std::wstring>{L"FillSolidRect(0,0,200,200,#000000)",
                                                                     L"MoveTo(50,200)", L"LineTo(150,0)"}));
}

TEST_F(SlideTest, OffsetAndCommonEndpointVectorsFollowTheLastPoint) {
    // A 200 by 200 slide on a 200 by 200 target maps one unit to one pixel, so device y is simply
    // 200 - y.
    Slide slide(200, 200);
    // A vector or offset record leaves its start as the last point, not its end; a common-endpoint
    // record leaves its end. From (10,10) the offsets give (15,15) to (5,30), and the next line
    // starts at (15,15) again.
    slide.Vector(10, 10, 100, 100)
        .Offset(5, 5, -5, 20)
        .Common(10, 0)
        .Common(0, 10)
        .Bytes({0x00, 0x85, 0xFC}); // a reserved record skips one byte, then the end
    slide.Vector(0, 0, 1, 1);       // after the end record: not drawn
    EXPECT_EQ(Draw(slide, SLD_STRETCH | SLD_NOBACKGROUND),
              (std::vector<std::wstring>{L"MoveTo(10,190)", L"LineTo(100,100)", // vector; last = (10,10)
                                         L"MoveTo(15,185)",
                                         L"LineTo(5,170)", // offsets from (10,10); last = (15,15)
                                         L"MoveTo(15,185)", L"LineTo(25,185)", // last = (25,15)
                                         L"MoveTo(25,185)", L"LineTo(25,175)"}));
}

TEST_F(SlideTest, SolidFillsNeedTheirMarksAndColoursChangeThePen) {
    Slide slide(200, 200);
    // A Fill with y 0xF000 stands before the first corner and after the last. The polygon is drawn
    // from the four corners between these two marks.
    slide.Color(1).Fill(0, 0xF000).Fill(0, 0).Fill(100, 0).Fill(100, 100).Fill(0, 100).Fill(0, 0xF000);
    slide.Vector(0, 0, 1, 1);
    // Without the closing mark these corners give no Polygon call, and the vector that follows is
    // still drawn.
    slide.Fill(0, 0xF000).Fill(0, 0).Fill(50, 0).Fill(50, 50); // no end mark
    slide.Vector(0, 0, 1, 1);
    std::vector<std::wstring> calls = Draw(slide, SLD_STRETCH | SLD_NOBACKGROUND);
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"Polygon(0,200;100,200;100,100;0,100)", L"MoveTo(0,200)",
                                                L"LineTo(1,199)", L"MoveTo(0,200)", L"LineTo(1,199)"}));

    // The colour record selects a pen and a brush of the index's colour.
    slide.Write(L"T:\\s.sld");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    KV::slideStruct s;
    s.dc = &dc;
    s.width = s.height = 200;
    s.file = L"T:\\s.sld";
    s.flags = SLD_NOBACKGROUND;
    ASSERT_EQ(KV::SldBlt(&s), 0);
    int selected = 0;
    // The exact comparison counts pens alone; a selected brush has another text and adds nothing.
    for (const std::wstring& c : dc.Calls())
        selected += c == L"SelectObject(pen)";
    EXPECT_EQ(selected, 3); // white at the start, red, then the DC's own pen back
}

TEST_F(SlideTest, ShortFilesEmptyExtentsAndMissingFiles) {
    Slide header(100, 100);
    // A file cut to 31 bytes, and below even to 12, is no error: Draw expects the result 0, and
    // background and edge are still painted.
    header.Truncate(31);
    EXPECT_EQ(Draw(header, SLD_SUNKENEDGE), (std::vector<std::wstring>{L"FillSolidRect(0,0,200,200,#000000)",
                                                                       L"DrawEdge(0,0,200,200,10,15)"}));
    header.Truncate(12);
    // SLD_SHRINKONE takes one pixel off the right and the bottom, 200 becoming 199.
    EXPECT_EQ(Draw(header, SLD_SHRINKONE),
              (std::vector<std::wstring>{L"FillSolidRect(0,0,199,199,#000000)"}));
    // A height of 0 allows no scale, so the vector is dropped and just the background remains.
    Slide flat(100, 0);
    flat.Vector(0, 0, 100, 0);
    EXPECT_EQ(Draw(flat, 0), (std::vector<std::wstring>{L"FillSolidRect(0,0,200,200,#000000)"}));

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    KV::slideStruct s;
    s.dc = &dc;
    s.width = s.height = 10;
    s.file = L"T:\\missing.sld";
    // The missing file is noticed before anything is painted, so the caller's DC stays as it was.
    EXPECT_EQ(KV::SldBlt(&s), -2);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(SlideTest, TheBitmapFormStandsInWithItsTextsForAMissingSlide) {
    KV::slideExStruct s;
    s.width = 120;
    s.height = 90;
    s.file = L"T:\\missing.sld";
    s.text1 = L"无幻灯片";
    s.flags = SLDEX_FRAME | SLDEX_TEXT1;
    // Unlike SldBlt, which fails with -2 here, this form still gives a bitmap of the requested
    // size, and the caller has to delete it.
    CBitmap* bitmap = KV::SldBltEx(&s);
    ASSERT_NE(bitmap, nullptr);
    SIZE size = ui::BitmapSize(*bitmap);
    EXPECT_EQ(size.cx, 120);
    EXPECT_EQ(size.cy, 90);
    delete bitmap;
}

} // namespace
