// The wall elevation sketch: ruler, stake band, lines and their labels, and
// filing.
#include "fixture.h"
#include "testkit/entities.h"

#include "roadobjects/dtqsketchentity.h"
#include "roadobjects/module.h"

#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "gi/textstyle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using rotest::At;
using Sketch = KvDtqLiMianCaoTuEntity;

// Records what the sketch draws and picks the texts and lines apart by place, length or colour,
// since ruler, band and line labels all arrive in one list. The texts come in drawing order: the
// ruler from the bottom up, then the start stake, the ten-metre stakes and the end stake, and the
// cases index them on that basis. Drawing borrows the module's shared text style and must give it
// back unchanged. The filing cases use Fill and ExpectFilled as a pair, so a change to one needs
// the same change in the other.
class SketchTest : public rotest::ModuleDrawing {
protected:
    // The labels of the stake band: the texts below the base point.
    std::vector<std::wstring> BandLabels(Sketch& s) {
        std::vector<std::wstring> out;
        // The ruler's lowest label stands exactly at the height of the base point, so only a
        // strict comparison keeps it out.
        for (const AcGiPrimitive& t : rotest::Texts(rotest::Record(&s, Db())))
            if (t.points[0].y < s.GetBasePt().y) out.push_back(t.text);
        return out;
    }
};

TEST_F(SketchTest, ANewSketchLabelsItsRulerAndItsBand) {
    Sketch s;
    const auto all = rotest::Record(&s, Db());
    const auto texts = rotest::Texts(all);
    std::vector<std::wstring> expected;
    for (int i = 50; i <= 60; ++i)
        expected.push_back(std::to_wstring(i));
    expected.push_back(L"0");
    for (int i = 10; i <= 990; i += 10)
        expected.push_back(std::to_wstring(i));
    expected.push_back(L"1000");
    // The ruler gives 11 texts, at 0 to 10; the start stake is 11, the 99 ten-metre stakes follow
    // from 12, and 1000 comes last.
    EXPECT_EQ(rotest::Strings(texts), expected);
    // The ruler is 100 units high, its labels 2.5 high, 5 left of it.
    EXPECT_EQ(texts[0].points[0], AcGePoint3d(-6, 0, 0));
    // Ten metres of ruler, 50 to 60, take up 100 units, so one metre is 10 units high.
    EXPECT_EQ(texts[10].points[0], AcGePoint3d(-6, 100, 0));
    EXPECT_DOUBLE_EQ(texts[0].height, 2.5);
    const auto lines = rotest::Polylines(all);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].points, (std::vector<AcGePoint3d>{AcGePoint3d(-1, 0, 0), AcGePoint3d(-1, 100, 0)}));
    // Ten-metre labels alternate between the band's halves.
    EXPECT_EQ(texts[12].points[0], AcGePoint3d(10, -5, 0));
    EXPECT_EQ(texts[13].points[0], AcGePoint3d(20, -2.5, 0));
    EXPECT_EQ(texts.back().points[0], AcGePoint3d(1000, -5, 0));
    // The style's height is put back after the drawing.
    EXPECT_EQ(roadobjects::ModuleTextStyle().textSize(), AcGiTextStyle().textSize());
}

TEST_F(SketchTest, TheFirstTenMetreLabelFollowsTheStartStake) {
    // The first label is the next multiple of ten strictly above the start, so 120 gives 130 and
    // does not repeat the start label. For -15 it is -10: rounding toward zero and then adding ten
    // would give 0.
    const struct {
        double start;
        const wchar_t* startLabel;
        const wchar_t* first;
    } rows[] = {{123.4, L"123.4", L"130"},
                {120.0, L"120", L"130"},
                {120.5, L"120.5", L"130"},
                {-15.0, L"-15", L"-10"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        Sketch s;
        s.SetBasePt(At(0, 0));
        s.SetZh(row.start, 200.25);
        const auto labels = BandLabels(s);
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(labels[0], row.startLabel);
        EXPECT_EQ(labels[1], row.first);
        EXPECT_EQ(labels.back(), L"200.25");
    }
}

TEST_F(SketchTest, LabelsAreWrittenInTheBrokenChain) {
    const fs::path file = m_root / "road.dl";
    std::ofstream(file) << "VORL80\r\n50 1050\r\n";
    Sketch s;
    s.SetZh(0, 100);
    // The stakes themselves stay 0 to 100; the file changes only how they are written.
    s.SetBrokenChainFile(file.wstring().c_str());
    CBrokenChain chain;
    ASSERT_TRUE(chain.ReadBCFile(file.wstring().c_str()));
    CString letter;
    const auto labels = BandLabels(s);
    // The start, nine tens and the end make 11, so index 6 is stake 60.
    ASSERT_EQ(labels.size(), 11u);
    // The expected text comes from the same chain class reading the same file, cut to a whole
    // number as on the label. The next check makes sure that the chain really changed the stake.
    EXPECT_EQ(labels[6], std::to_wstring(int(chain.AdjustStake(60, letter))));
    EXPECT_NE(labels[6], L"60");
    // An unreadable file leaves the stakes as they are.
    Sketch plain;
    plain.SetZh(0, 100);
    plain.SetBrokenChainFile((m_root / "none.dl").wstring().c_str());
    EXPECT_EQ(BandLabels(plain)[6], L"60");
}

TEST_F(SketchTest, LineLabelsKeepApart) {
    const struct {
        const char* name;
        double groundDy;
        std::vector<std::pair<std::wstring, AcGePoint3d>> labels;
    } rows[] = {
        {"ground 2 above",
         2,
         {{L"挡墙接入点设计标高线", At(-30, 40)}, {L"挡墙接入点自然标高线", At(-30, 43)}}},
        {"ground 2 below",
         -2,
         {{L"挡墙接入点设计标高线", At(-30, 40)}, {L"挡墙接入点自然标高线", At(-30, 37)}}},
        {"ground 5 above",
         5,
         {{L"挡墙接入点设计标高线", At(-30, 40)}, {L"挡墙接入点自然标高线", At(-30, 45)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Sketch s;
        s.SetBasePt(At(0, 0));
        AcGePoint3dArray design, ground;
        design.append(At(0, 40));
        design.append(At(20, 42));
        ground.append(At(0, 40 + row.groundDy));
        ground.append(At(20, 45));
        ground.append(At(40, 46));
        s.SetLine1(design);
        s.SetLine2(ground);
        std::vector<std::pair<std::wstring, AcGePoint3d>> labels;
        const auto all = rotest::Record(&s, Db());
        for (const AcGiPrimitive& t : rotest::Texts(all))
            if (t.text.size() > 4) {
                labels.push_back({t.text, t.points[0]});
                EXPECT_DOUBLE_EQ(t.height, 3.0);
            }
        EXPECT_EQ(labels, row.labels);
        int design2 = 0, ground3 = 0;
        for (const AcGiPrimitive& p : rotest::Polylines(all)) {
            design2 += p.traits.color.colorIndex() == 2 ? 1 : 0;
            ground3 += p.traits.color.colorIndex() == 3 ? 1 : 0;
        }
        // Each pair of neighbouring points is a polyline of its own: two design points give one,
        // three ground points give two.
        EXPECT_EQ(design2, 1);
        EXPECT_EQ(ground3, 2);
    }
}

TEST_F(SketchTest, AGroundLineAloneIsDrawnWithoutLabels) {
    Sketch s;
    AcGePoint3dArray ground;
    ground.append(At(0, 40));
    ground.append(At(20, 45));
    s.SetLine2(ground);
    const auto all = rotest::Record(&s, Db());
    // The ground label is placed in relation to the design line, and without that line neither
    // label is drawn.
    for (const AcGiPrimitive& t : rotest::Texts(all))
        EXPECT_LE(t.text.size(), 4u) << std::string(t.text.begin(), t.text.end());
    int ground3 = 0;
    for (const AcGiPrimitive& p : rotest::Polylines(all))
        ground3 += p.traits.color.colorIndex() == 3 ? 1 : 0;
    EXPECT_EQ(ground3, 1);
}

TEST_F(SketchTest, LinesAreCopiedInAndAppendedOut) {
    Sketch s;
    AcGePoint3dArray design;
    design.append(At(0, 40));
    s.SetLine1(design);
    design.append(At(1, 41)); // the sketch holds its own copy
    AcGePoint3dArray out;
    out.append(At(9, 9));
    // The getter appends to the caller's array and does not clear it, so the point already there
    // stays in front.
    s.GetLine1(out);
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out[0], At(9, 9));
    EXPECT_EQ(out[1], At(0, 40));
    AcGePoint3dArray ground;
    s.GetLine2(ground);
    EXPECT_TRUE(ground.isEmpty());

    // More points than the 16-bit count can file: the rest are dropped.
    AcGePoint3dArray many;
    for (int i = 0; i < Sketch::kMaxLinePoints + 2; ++i)
        many.append(At(i * 0.01, 40));
    s.SetLine2(many);
    s.GetLine2(ground);
    // The first points are kept and the two beyond the limit are left out at the setter, so the
    // sketch never holds more than it can file.
    EXPECT_EQ(ground.length(), Sketch::kMaxLinePoints);
    AcDbMemoryDwgFiler filer;
    ASSERT_EQ(s.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    Sketch back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    AcGePoint3dArray backGround;
    back.GetLine2(backGround);
    // The largest permitted count comes back unchanged, so it fits the filed 16-bit number.
    EXPECT_EQ(backGround.length(), Sketch::kMaxLinePoints);
}

void Fill(Sketch& s) {
    s.SetBasePt(At(10, 20));
    s.SetRule(312, 330);
    s.SetZh(1250.5, 1480.25);
    AcGePoint3dArray design, ground;
    design.append(At(10, 100));
    design.append(At(30, 102.5));
    // One point here against two in the design line, so that two exchanged lines would show in the
    // lengths.
    ground.append(At(10, 95));
    s.SetLine1(design);
    s.SetLine2(ground);
}

void ExpectFilled(const Sketch& s) {
    EXPECT_EQ(s.GetBasePt(), At(10, 20));
    EXPECT_EQ(s.GetBaseH(), 312.0);
    EXPECT_EQ(s.GetBaseZh(), 1250.5);
    EXPECT_EQ(s.GetEndZh(), 1480.25);
    AcGePoint3dArray design, ground;
    s.GetLine1(design);
    s.GetLine2(ground);
    ASSERT_EQ(design.length(), 2);
    EXPECT_EQ(design[1], At(30, 102.5));
    ASSERT_EQ(ground.length(), 1);
    EXPECT_EQ(ground[0], At(10, 95));
}

TEST_F(SketchTest, FilingKeepsEveryField) {
    Sketch s;
    Fill(s);
    {
        AcDbResBufDxfFiler out(nullptr);
        ASSERT_EQ(s.dxfOutFields(&out), Acad::eOk);
        std::vector<int> codes;
        bool mine = false;
        for (const resbuf* rb = out.items(); rb; rb = rb->rbnext) {
            // Collected before the marker is tested, so the marker's own 100 does not get into the
            // list.
            if (mine) codes.push_back(rb->restype);
            if (rb->restype == 100) mine = std::wstring(rb->resval.rstring) == L"KvDtqLiMianCaoTuEntity";
        }
        // Each line is filed as its count and then its points: 70 with the value 2 and two 10s,
        // then 70 with the value 1 and one 10.
        EXPECT_EQ(codes, (std::vector<int>{70, 10, 90, 90, 40, 40, 40, 40, 70, 10, 10, 70, 10}));
        AcDbResBufDxfFiler in(nullptr);
        in.setItems(out.items());
        Sketch back;
        ASSERT_EQ(back.dxfInFields(&in), Acad::eOk);
        ExpectFilled(back);
    }
    {
        auto* stored = new Sketch;
        Fill(*stored);
        rotest::Append(Db(), stored);
        const std::wstring path = (m_root / "sketch.dxf").wstring();
        ASSERT_EQ(Db()->saveAs(path.c_str()), Acad::eOk);
        AcDbDatabase reopened(false, true);
        ASSERT_EQ(reopened.readDwgFile(path.c_str()), Acad::eOk);
        int found = 0;
        suitetest::ForEachEntity<Sketch>(&reopened, [&](const Sketch& sketch) {
            ++found;
            ExpectFilled(sketch);
        });
        // Without the count the case would pass even if the file held no sketch, as the callback
        // would never run.
        EXPECT_EQ(found, 1);
    }
}

TEST_F(SketchTest, AWrongGroupStopsTheReading) {
    Sketch s;
    Fill(s);
    AcDbResBufDxfFiler out(nullptr);
    ASSERT_EQ(s.dxfOutFields(&out), Acad::eOk);
    // The design line's count says 3 where 2 points follow: the count of
    // the ground line stands where a 10 is expected.
    for (resbuf* rb = const_cast<resbuf*>(out.items()); rb; rb = rb->rbnext)
        if (rb->restype == 70 && rb->resval.rint == 2) {
            // The reader now takes the two design points and looks for a third, but meets the 70
            // of the ground line.
            rb->resval.rint = 3;
            break;
        }
    AcDbResBufDxfFiler in(nullptr);
    in.setItems(out.items());
    Sketch back;
    suitetest::CommandLineText();
    EXPECT_EQ(back.dxfInFields(&in), Acad::eInvalidDxfCode);
    EXPECT_EQ(suitetest::CommandLineText(), L"\nError: expected group code 10");
    // The stakes are filed ahead of the lines, so they are already set when the reading stops.
    EXPECT_EQ(back.GetBaseZh(), 1250.5);
}

TEST_F(SketchTest, OneGripAtTheBaseAndSnapsOnTheLines) {
    Sketch s;
    Fill(s);
    AcGePoint3dArray grips, snaps;
    AcDbIntArray modes, ids;
    ASSERT_EQ(s.getGripPoints(grips, modes, ids), Acad::eOk);
    // Only the base point can be gripped; the points of the lines serve as snaps.
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0], At(10, 20));
    ASSERT_EQ(s.getOsnapPoints(AcDb::kOsModeEnd, 0, At(0, 0), At(0, 0), AcGeMatrix3d(), snaps, ids),
              Acad::eOk);
    // Two design points and then one ground point, which makes index 2 the ground line's.
    ASSERT_EQ(snaps.length(), 3);
    EXPECT_EQ(snaps[2], At(10, 95));
}

TEST_F(SketchTest, TheHeadHasThreeRows) {
    Sketch s;
    s.SetBasePt(At(0, 0));
    s.SetZh(100, 160);
    AcGiRecordingDraw draw(Db());
    // Called directly, because the ordinary drawing does not include the head: the text list of a
    // new sketch has none of these words.
    s.DrawHead(draw.worldDraw());
    const auto texts = rotest::Texts(draw.primitives());
    EXPECT_EQ(rotest::Strings(texts), (std::vector<std::wstring>{L"桩号", L"墙顶高", L"墙低高"}));
    EXPECT_EQ(texts[2].points[0], At(-30, -45));
    EXPECT_DOUBLE_EQ(texts[0].height, 6.0);
    const auto lines = rotest::Polylines(draw.primitives());
    ASSERT_EQ(lines.size(), 6u);
    // The right end follows the stakes: 160 - 100 = 60 units from the base, at one unit for each
    // metre.
    EXPECT_EQ(lines.back().points, (std::vector<AcGePoint3d>{At(-30, -45), At(60, -45)}));
}

TEST_F(SketchTest, ADamagedRangeDrawsWithoutLabels) {
    Sketch s;
    // The two bounds lie 4000000000 apart, more than a 32-bit int can hold.
    s.SetRule(-2000000000, 2000000000);
    s.SetZh(0, 1e12);
    const auto all = rotest::Record(&s, Db());
    // The ruler's labels and the ten-metre stakes are both left out, and only the two ends of the
    // band are still written.
    EXPECT_EQ(rotest::Texts(all).size(), 2u); // the start and end stakes

    // Stakes so large that a step of 10 does not move them: the labels are
    // counted, so the drawing ends.
    Sketch far;
    // Doubles of this size lie 16384 apart, so adding 10 gives the same number again and a loop
    // that waits for the end stake would never finish.
    far.SetZh(1e20, 1e20 + 4e4);
    const auto texts = rotest::Texts(rotest::Record(&far, Db()));
    ASSERT_GT(texts.size(), 13u);
    // Eleven ruler labels, the two end stakes and no more than 5000 ten-metre stakes.
    EXPECT_LE(texts.size(), 11u + 2u + 5000u);
    // The stake is written out in full, with no exponent, though it is too large for a 64-bit
    // integer.
    EXPECT_EQ(texts[12].text, L"100000000000000000000");
}

} // namespace
