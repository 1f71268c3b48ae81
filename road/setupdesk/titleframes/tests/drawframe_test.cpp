// Drawing a whole title frame: sheet geometry, title blocks, zone marks,
// the frame style of "kvzulpz.ini", the label box, and failures that leave
// nothing behind.
#include "titleframes_test.h"

#include "setupdesk/titleframes/hztk.h"

#include "base/interaction.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace titleframestest;
using setupdesk::CKvHztk;

struct TextItem {
    std::wstring text;
    AcGePoint3d at;
};

// What model space holds, by kind.
struct Drawn {
    // The polylines keep drawing order, which the tests rely on: with an outer border, index 0 is
    // that border and index 1 the inner frame.
    std::vector<TextItem> texts;
    std::vector<AcGePoint2dArray> closedPlines;
    int openPlines = 0;
    std::vector<std::wstring> blocks;
};

// Gives an empty name when the record cannot be opened. The name is copied before the close, since
// the pointer belongs to the record.
std::wstring BlockName(AcDbObjectId blockId) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* name = nullptr;
    record->getName(name);
    std::wstring result = name ? name : L"";
    record->close();
    return result;
}

struct Result {
    AcGePoint2d outer, inner;
    double iw = 0, ih = 0, tbw = 0, tbh = 0;
};

// The list is read by position: outer corner, inner corner, inner width and height, title block
// width and height. It must have all six nodes, so callers check for null first. The values are
// copied, and the list can be released straight afterwards.
Result Read(resbuf* list) {
    Result r;
    r.outer.set(list->resval.rpoint[0], list->resval.rpoint[1]);
    r.inner.set(list->rbnext->resval.rpoint[0], list->rbnext->resval.rpoint[1]);
    const resbuf* n = list->rbnext->rbnext;
    r.iw = n->resval.rreal;
    r.ih = n->rbnext->resval.rreal;
    r.tbw = n->rbnext->rbnext->resval.rreal;
    r.tbh = n->rbnext->rbnext->rbnext->resval.rreal;
    return r;
}

// A preview drawer whose listed entities go with it.
class Previewer : public CKvHztk {
public:
    // With SetIsDrawTkEnt(false) the entities are listed by pointer and not added to the drawing.
    Previewer() : CKvHztk(tag_hztk_params{1.0}) { SetIsDrawTkEnt(false); }
    // The listed entities belong to no database that would free them, so the last list has to be
    // deleted here.
    ~Previewer() override { DeleteVoidPtrArray(entPtrs); }
};

class DrawFrameTest : public TitleFrameTest {
protected:
    Drawn Collect() const {
        Drawn d;
        for (AcDbObjectId id : ModelSpace()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* t = AcDbText::cast(e)) {
                // The alignment point is taken because it is the anchor of text that is not
                // left-justified, and so does not shift with the width of the label.
                d.texts.push_back({t->textStringConst(), t->alignmentPoint()});
            } else if (auto* p = AcDbPolyline::cast(e)) {
                if (p->isClosed()) {
                    AcGePoint2dArray pts;
                    for (unsigned i = 0; i < p->numVerts(); ++i) {
                        AcGePoint2d v;
                        p->getPointAt(i, v);
                        pts.append(v);
                    }
                    d.closedPlines.push_back(pts);
                } else {
                    ++d.openPlines;
                }
            } else if (auto* b = AcDbBlockReference::cast(e)) {
                d.blocks.push_back(BlockName(b->blockTableRecord()));
            }
            // Each entity is closed before the next; one left open for read would make Clear fail
            // to open it for write.
            e->close();
        }
        return d;
    }
    // Erases what model space holds.
    void Clear() const {
        for (AcDbObjectId id : ModelSpace()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
            e->erase();
            e->close();
        }
    }
    // Replaces the settings with the given lines under the one section, so what a row leaves out
    // falls back to its default.
    static void Ini(const std::wstring& lines) {
        WriteText(L"T:\\Road\\User\\kvzulpz.ini", L"[Tkset]\r\n" + lines);
    }
};

bool Near(double a, double b) {
    return std::fabs(a - b) <= ge::kOnCurveTol;
}

TEST_F(DrawFrameTest, SheetGeometryAndTitleBlockBySizeOrientationAndType) {
    for (const wchar_t* name : {L"vrtq_0", L"vrtq_A4_1", L"vrtq_A2_2"})
        LineDrawing(kUser + name + L".dwg");
    struct Row {
        const wchar_t* name;
        double width, height;
        int upright;
        CKvHztk::enumTQ type;
        double W, H;           // the outer border
        // Inner size is the sheet less its margins: A4 210 - 25 - 5 = 180 by 297 - 10 = 287; A2
        // 594 - 25 - 10 = 559 by 420 - 20 = 400. On the upright A3 the binding margin lies at the
        // top, so the height loses it: 420 - 5 - 25 = 390.
        double ix, iy, iw, ih; // the inner frame from the insertion point
        const wchar_t* block;
        bool zoneLabels;
    };
    // A4: margin 5, binding 25; A3: margin 5; A2: margin 10.
    const Row rows[] = {
        {L"A4 is upright", 297, 210, 0, CKvHztk::TQ_BOTTOM, 210, 297, 25, 5, 180, 287, L"vrtq_0", false},
        {L"upright A3 strip", 420, 297, 1, CKvHztk::TQ_BOTTOM, 297, 420, 5, 5, 287, 390, L"vrtq_A4_1", true},
        {L"landscape A2 top", 594, 420, 0, CKvHztk::TQ_TOP, 594, 420, 25, 10, 559, 400, L"vrtq_A2_2", true},
    };
    for (const Row& r : rows) {
        // The rows share one drawing, so the last frame is erased before the entities are counted.
        Clear();
        CKvHztk drawer(CKvHztk::tag_hztk_params{1.0});
        resbuf* list =
            drawer.DrawTitleframes(AcGePoint2d(kE, kN), r.width, r.height, r.upright, r.type, false, true);
        ASSERT_NE(list, nullptr) << r.name;
        const Result got = Read(list);
        acutRelRb(list);
        EXPECT_TRUE(got.outer.isEqualTo(AcGePoint2d(kE, kN))) << r.name;
        EXPECT_TRUE(got.inner.isEqualTo(AcGePoint2d(kE + r.ix, kN + r.iy))) << r.name;
        EXPECT_TRUE(Near(got.iw, r.iw) && Near(got.ih, r.ih)) << r.name << " " << got.iw << " x " << got.ih;
        // The block drawing is one line 10 by 5.
        EXPECT_TRUE(Near(got.tbw, 10) && Near(got.tbh, 5)) << r.name;
        const Drawn d = Collect();
        ASSERT_EQ(d.closedPlines.size(), 2u) << r.name;
        // Vertex 2 is the corner opposite the insertion point, so it shows the full size and
        // orientation: the A4 given as 297 by 210 comes out as 210 by 297.
        EXPECT_TRUE(d.closedPlines[0][2].isEqualTo(AcGePoint2d(kE + r.W, kN + r.H))) << r.name;
        EXPECT_TRUE(d.closedPlines[1][0].isEqualTo(got.inner)) << r.name;
        ASSERT_EQ(d.blocks.size(), 1u) << r.name;
        EXPECT_EQ(d.blocks[0], r.block) << r.name;
        EXPECT_EQ(!d.texts.empty(), r.zoneLabels) << r.name;
        AcDbObjectId frame;
        AcDbObjectIdArray others;
        drawer.GetTkEntIds(frame, others);
        // The reported frame is the inner one, drawn second after the outer border. Together with
        // the others it has to account for everything in model space.
        EXPECT_EQ(frame, ModelSpace()[1]) << r.name;
        EXPECT_EQ(others.length() + 1, static_cast<int>(ModelSpace().size())) << r.name;
    }
}

TEST_F(DrawFrameTest, StandardSheetZonesOfALengthenedA1EndInAShorterLabelledZone) {
    LineDrawing(kUser + L"vrtq_0.dwg");
    Ini(L"Tk_SoftType=2\r\n");
    CKvHztk drawer(CKvHztk::tag_hztk_params{1.0});
    resbuf* list =
        drawer.DrawTitleframes(AcGePoint2d(kE, kN), 1051.25, 594, 0, CKvHztk::TQ_GENERAL, false, true);
    ASSERT_NE(list, nullptr);
    acutRelRb(list);
    // 1051.25 is 841 * 1.25. The zones keep the width of the standard sheet, 841 / 14 or about
    // 60.07, and are not stretched over the longer one.
    const double zw = 841.0 / 14;
    std::map<std::wstring, double> bottom; // labels below the inner frame
    // The loop binds to a member of the temporary result, which keeps that result alive until the
    // loop ends.
    for (const TextItem& t : Collect().texts)
        if (t.at.y < kN + 10) bottom[t.text] = t.at.x - kE;
    ASSERT_EQ(bottom.size(), 18u);
    EXPECT_TRUE(Near(bottom[L"17"], 16.5 * zw));
    // Seventeen full zones reach about 1021.21, leaving some 30.04 for the last. Its label stands
    // in the middle of that rest, at about 1036.23.
    const double reached = 17 * zw;
    EXPECT_TRUE(Near(bottom[L"18"], reached + (1051.25 - reached) / 2)) << bottom[L"18"];
    // The top edge has the same numbers; the left (binding) edge letters
    // start below the countersign strip's margin; the right edge has all 10.
    std::map<wchar_t, int> letters;
    for (const TextItem& t : Collect().texts)
        if (t.text[0] >= L'A' && t.text[0] <= L'Z') ++letters[t.text[0]];
    EXPECT_EQ(letters[L'A'], 1);
    EXPECT_EQ(letters[L'B'], 2);
    EXPECT_EQ(letters[L'J'], 2);
}

TEST_F(DrawFrameTest, FrameStyleOfTheSettingsFile) {
    LineDrawing(kUser + L"vrtq_0.dwg");
    struct Row {
        const wchar_t* ini;
        // A lower-case y drops the outer border just as N does, whereas for Tk_Line_BL the same y
        // adds the line.
        int closed; // outer border and inner frame
        int open;   // centring marks, zone marks, lower-left line
    };
    // Default A3: 4 centring marks, 8×8 zones: 7 marks on each of the top,
    // bottom and right edges, 7 on the binding edge (the strip leaves the
    // first zone open: its start mark is not drawn anyway).
    const Row rows[] = {
        {L"", 2, 4 + 28},
        {L"Tk_IsDrawOutBorder=y\r\n", 1, 4 + 28},
        {L"Tk_IsDrawOutBorder=N\r\nTk_Line_BL=y\r\n", 1, 4 + 28 + 1},
    };
    for (const Row& r : rows) {
        Clear();
        Ini(r.ini);
        CKvHztk drawer(CKvHztk::tag_hztk_params{1.0});
        resbuf* list =
            drawer.DrawTitleframes(AcGePoint2d(kE, kN), 420, 297, 0, CKvHztk::TQ_GENERAL, false, true);
        ASSERT_NE(list, nullptr) << r.ini;
        acutRelRb(list);
        const Drawn d = Collect();
        EXPECT_EQ(static_cast<int>(d.closedPlines.size()), r.closed) << r.ini;
        EXPECT_EQ(d.openPlines, r.open) << r.ini;
    }
}

TEST_F(DrawFrameTest, AFailedTitleBlockOrACancelledPlacementLeavesNothing) {
    struct Row {
        const wchar_t* name;
        bool interactive;
        const wchar_t* script;
    };
    LineDrawing(kUser + L"vrhql.dwg");
    const Row rows[] = {
        {L"missing title block", false, L""},
        {L"missing title block after the pick", true, L"drag 10,10\n500000,3000000"},
        {L"cancelled placement", true, L"drag 10,10\n<esc>"},
    };
    for (const Row& r : rows) {
        Clear();
        // In the second row the point is picked and the missing title block is met only
        // afterwards, so what was drawn up to then has to be taken back.
        platform::Interaction::Instance().PushLines(r.script);
        CKvHztk drawer(CKvHztk::tag_hztk_params{1.0});
        EXPECT_EQ(drawer.DrawTitleframes(AcGePoint2d(kE, kN), 594, 420, 0, CKvHztk::TQ_GENERAL, r.interactive,
                                         true),
                  nullptr)
            << r.name;
        EXPECT_TRUE(ModelSpace().empty()) << r.name;
        AcDbObjectId frame;
        AcDbObjectIdArray others;
        // The id lists must be empty too, or a caller could act on entities that no longer exist.
        drawer.GetTkEntIds(frame, others);
        EXPECT_TRUE(frame.isNull() && others.isEmpty()) << r.name;
    }
}

TEST_F(DrawFrameTest, LabelBoxInTheInnerFramesUpperRightCorner) {
    LineDrawing(kUser + L"vrtq_0.dwg");
    Ini(L"Tk_IsDrawOutBorder=N\r\n");
    CKvHztk drawer(CKvHztk::tag_hztk_params{2.0});
    resbuf* list = drawer.DrawTitleframesEx(AcGePoint2d(kE, kN), 297, 210, 0, CKvHztk::TQ_GENERAL, false,
                                            true, L"上", nullptr, 40, 10, 0.5, 3);
    ASSERT_NE(list, nullptr);
    const Result got = Read(list);
    acutRelRb(list);
    // The upper right corner of the inner frame, from which the label box is measured.
    const AcGePoint2d q = got.inner + AcGeVector2d(got.iw, got.ih);
    const Drawn d = Collect();
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, L"上");
    // At scale 2 the box of 40 by 10 is 80 by 20. Its divider halves the height, so the middle of
    // the upper half lies 40 to the left of the corner and 5 below it.
    EXPECT_TRUE(AcGePoint2d(d.texts[0].at.x, d.texts[0].at.y).isEqualTo(q - AcGeVector2d(40, 5)));
    // 4 centring marks, the box and its divider.
    EXPECT_EQ(d.openPlines, 4 + 2);

    Clear();
    // With neither label given, the box and its divider are left out and the 4 centring marks
    // remain.
    CKvHztk plain(CKvHztk::tag_hztk_params{2.0});
    list = plain.DrawTitleframesEx(AcGePoint2d(kE, kN), 297, 210, 0, CKvHztk::TQ_GENERAL, false, true,
                                   nullptr, nullptr, 40, 10, 0.5, 3);
    ASSERT_NE(list, nullptr);
    acutRelRb(list);
    EXPECT_EQ(Collect().openPlines, 4);
}

TEST_F(DrawFrameTest, PreviewListsTheFrameAndTheNextCallDeletesIt) {
    LineDrawing(kUser + L"vrtq_0.dwg");
    Previewer drawer;
    resbuf* list = drawer.DrawTitleframes(AcGePoint2d(kE, kN), 297, 210, 0, CKvHztk::TQ_GENERAL, false, true);
    ASSERT_NE(list, nullptr);
    acutRelRb(list);
    AcArray<void*> ptrs;
    drawer.GetTkEntPtrs(ptrs);
    // Outer border, inner frame, title block, 4 centring marks.
    EXPECT_EQ(ptrs.length(), 7);
    EXPECT_TRUE(ModelSpace().empty());
    list = drawer.DrawTitleframes(AcGePoint2d(kE, kN), 297, 210, 0, CKvHztk::TQ_TWO, false, false);
    ASSERT_NE(list, nullptr);
    acutRelRb(list);
    // The pointers fetched earlier died with the second call, so they are fetched anew. A count of
    // 6 and not 13 shows that the first list was replaced, not added to.
    drawer.GetTkEntPtrs(ptrs);
    EXPECT_EQ(ptrs.length(), 6);
}

} // namespace
