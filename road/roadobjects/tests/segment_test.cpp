// The wall elevation segment: its values, drawing, listing and filing.
#include "fixture.h"
#include "testkit/entities.h"

#include "roadobjects/dtqentity.h"

#include "db/dbfiler.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using rotest::At;
using Seg = KvYxsDtqLiMianEntity;

// Checks one wall segment from its setters to the drawing file and back. Place and Fill give a
// segment known values; the cases then record what it draws, read what it lists, or send it
// through a filer or a saved drawing and compare the result with ExpectFilled. Ten drawing units
// make one metre, so a side 20 high lists as 2.000. Some cases change the filed items on the way,
// to see how the reader answers a later version or a wrong group. The command line text is shared,
// so it is emptied before a case reads its own.
class SegmentTest : public rotest::ModuleDrawing {};

// A 20-unit (2 m) high segment from station 100 to 140 at survey coordinates.
void Place(Seg& s) {
    // The corners go in as start bottom, start top, end bottom, end top. Both sides are 20 high
    // and the top edge is 40 long, and the numbers expected in the cases rest on that.
    s.SetVertex(At(100, 0), At(100, 20), At(140, 0), At(140, 20));
}

TEST_F(SegmentTest, ANewSegmentIsTheOutlineAlone) {
    Seg s;
    EXPECT_EQ(s.GetDtqName(), CString(L"YXS"));
    EXPECT_EQ(s.GetTwf(), 0);
    EXPECT_EQ(s.GetVertex(Seg::kEndTop), AcGePoint3d(10, 10, 0));
    const auto all = rotest::Record(&s, Db());
    const auto lines = rotest::Polylines(all);
    // All heights of a new segment are zero, and a zero height draws no construction line.
    ASSERT_EQ(lines.size(), 1u);
    // The outline is closed by repeating its first point, so four corners give five points.
    EXPECT_EQ(lines[0].points,
              (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0),
                                        AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0)}));
    EXPECT_EQ(lines[0].traits.color.colorIndex(), 7);
}

TEST_F(SegmentTest, ValuesAreKeptByKindAndNormalisedWhenWritten) {
    Seg s;
    Place(s);
    s.SetHn(5.0, Seg::kH3); // kinds 3 and 4 are not stored
    EXPECT_EQ(s.GetHn(Seg::kH3), 0.0);
    s.SetHn(-2.0, Seg::kH1);
    // The sign is dropped: -2 is kept as 2.
    EXPECT_EQ(s.GetHn(Seg::kH1), 2.0);
    s.SetHn(30.0, Seg::kH0); // more than the 20-unit start side
    // A value above the height of its side is replaced by a fifth of that height, not cut to it:
    // 30 against 20 gives 20 / 5 = 4.
    EXPECT_DOUBLE_EQ(s.GetHn(Seg::kH0), 4.0);
    // The six arguments go to kinds 0, 1, 2, 5, 6 and 7; kinds 3 and 4 are passed over and go on
    // reading 0.
    s.SetHn(1, 2, 3, 5, 6, 7);
    const struct {
        Seg::HType kind;
        double value;
    } rows[] = {{Seg::kH0, 1}, {Seg::kH1, 2}, {Seg::kH2, 3}, {Seg::kH3, 0},
                {Seg::kH4, 0}, {Seg::kH5, 5}, {Seg::kH6, 6}, {Seg::kH7, 7}};
    for (const auto& row : rows)
        EXPECT_EQ(s.GetHn(row.kind), row.value) << row.kind;
    // A kind outside the enumeration reads as 0.
    EXPECT_EQ(s.GetHn(static_cast<Seg::HType>(9)), 0.0);
    // A lower side makes values too large for it a fifth of its height.
    s.SetVertex(At(140, 5), Seg::kEndTop);
    // The end side is now 5 high, so 7 and 6 both become 5 / 5 = 1. The 5 stays, because a value
    // equal to the height still fits.
    EXPECT_DOUBLE_EQ(s.GetHn(Seg::kH7), 1.0);
    EXPECT_DOUBLE_EQ(s.GetHn(Seg::kH6), 1.0);
    EXPECT_EQ(s.GetHn(Seg::kH5), 5.0);
    EXPECT_EQ(s.GetHn(Seg::kH2), 3.0);
    s.SetVertex(At(0, 0), static_cast<Seg::PtType>(4)); // ignored
    // Reading a corner that does not exist gives the origin, so a wrong index does no harm to the
    // four real corners.
    EXPECT_EQ(s.GetVertex(static_cast<Seg::PtType>(4)), AcGePoint3d::kOrigin);
    double start = 0, end = 0;
    s.GetH(start, end);
    // GetH answers in metres: the start side gives 20 / 10 = 2 and the lowered end side 5 / 10 =
    // 0.5.
    EXPECT_DOUBLE_EQ(start, 2.0);
    EXPECT_DOUBLE_EQ(end, 0.5);
    s.SetStartMaiShen(1.5);
    s.SetEndMaiShen(0.25);
    EXPECT_DOUBLE_EQ(s.GetStartMaiShen(), 1.5);
    EXPECT_DOUBLE_EQ(s.GetEndMaiShen(), 0.25);
}

TEST_F(SegmentTest, ConstructionLinesFollowTheValues) {
    rotest::AddLinetype(Db(), L"DASHED");
    Seg s;
    // Placed before the heights are set, because SetHn measures them against the sides of that
    // moment: against the 10-unit sides of a new segment, 30 would become 2 and not 4.
    Place(s);
    s.SetDtqType(L"yxs");
    s.SetHn(30.0, Seg::kH0); // drawn as 4.0
    s.SetHn(3.0, Seg::kH2);
    s.SetHn(2.0, Seg::kH6);
    const auto lines = rotest::Polylines(rotest::Record(&s, Db()));
    // The outline comes first, then one line for each of the three heights that are not zero.
    ASSERT_EQ(lines.size(), 4u);
    // Kind 0 is measured down from the top of the start side: 20 - 4 = 16. The line ends at the
    // end side's top corner.
    EXPECT_EQ(lines[1].points, (std::vector<AcGePoint3d>{At(100, 16), At(140, 20)}));
    EXPECT_EQ(lines[2].points, (std::vector<AcGePoint3d>{At(100, 3), At(140, 0)}));
    // Kind 2 is measured up the start side and kind 6 up the end side; this line joins the two
    // marks at 3 and 2.
    EXPECT_EQ(lines[3].points, (std::vector<AcGePoint3d>{At(100, 3), At(140, 2)}));
    // The linetype was added to the drawing above, so a null id means that this type does not ask
    // for it, not that it was missing.
    EXPECT_TRUE(lines[3].traits.linetype.isNull());
    // Drawing wrote nothing back.
    EXPECT_DOUBLE_EQ(s.GetHn(Seg::kH0), 4.0);

    // An unknown type code draws the outline only.
    s.SetDtqType(L"Abc");
    EXPECT_EQ(rotest::Polylines(rotest::Record(&s, Db())).size(), 1u);
}

TEST_F(SegmentTest, MiddleLinesOfBalanceWeightWallsAreDashed) {
    const AcDbObjectId dashed = rotest::AddLinetype(Db(), L"DASHED");
    {
        // A "Hzs" segment: scale 0.5.
        Seg s;
        Place(s);
        s.SetDtqType(L"HZS");
        s.SetHn(2.0, Seg::kH1);
        const auto lines = rotest::Polylines(rotest::Record(&s, Db()));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].traits.linetype, dashed);
        // The scale is a fixed 0.5 here, whereas the balance-weight entity below takes its scale
        // from its geometry.
        EXPECT_DOUBLE_EQ(lines[1].traits.lineTypeScale, 0.5);
    }
    {
        // The balance-weight entity: any type code, scale top span / 1000.
        KvHzsDtqLiMianEntity s;
        Place(s); // top edge spans 40
        // In the base class an unknown code leaves only the outline. This class draws its lines
        // whatever the code says.
        s.SetDtqType(L"whatever");
        s.SetHn(1.0, Seg::kH1);
        const auto lines = rotest::Polylines(rotest::Record(&s, Db()));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].traits.linetype, dashed);
        // 40 / 1000 = 0.04.
        EXPECT_DOUBLE_EQ(lines[1].traits.lineTypeScale, 0.04);
    }
}

TEST_F(SegmentTest, ListNamesTheTypeAndTheHeights) {
    const struct {
        const wchar_t* type;
        Adesk::UInt16 twf;
        const wchar_t* shown;
    } rows[] = {{L"yxs", 0, L"仰斜式立面\t\t填方墙"},
                {L"FXS", 1, L"俯斜式立面\t\t挖方墙"},
                {L"Zls", 7, L"直立式立面\t\t挖方墙"},
                {L"hzs", 0, L"衡重式立面\t\t填方墙"},
                {L"Q1", 0, L"Q1\t\t填方墙"}};
    for (const auto& row : rows) {
        Seg s;
        Place(s);
        // The end side is made 35 high so that the two listed heights differ and an exchange of
        // the sides would show.
        s.SetVertex(At(140, 35), Seg::kEndTop);
        s.SetDtqType(row.type);
        s.SetTwf(row.twf);
        // Reading the text also empties it, so the next call returns what list() wrote and nothing
        // older.
        suitetest::CommandLineText();
        s.list();
        const std::wstring text = suitetest::CommandLineText();
        EXPECT_NE(text.find(std::wstring(L"\t\t") + row.shown), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"开始墙高2.000,结束墙高3.500"), std::wstring::npos) << text;
    }
}

TEST_F(SegmentTest, SnapsAtTheFourCorners) {
    Seg s;
    Place(s);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(s.getOsnapPoints(AcDb::kOsModeEnd, 0, At(0, 0), At(0, 0), AcGeMatrix3d(), snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 4);
    // The snaps run around the outline from the start top, an order of their own that differs from
    // the order of SetVertex. The pick point lies far from the wall and all four are still
    // offered.
    EXPECT_EQ(snaps[0], At(100, 20));
    EXPECT_EQ(snaps[1], At(100, 0));
    EXPECT_EQ(snaps[2], At(140, 0));
    EXPECT_EQ(snaps[3], At(140, 20));
}

// A segment with every field set.
void Fill(Seg& s) {
    Place(s);
    s.SetDtqType(L"Hzs");
    s.SetTwf(1);
    // The six heights differ from each other, so two of them exchanged or shifted in filing would
    // be noticed.
    s.SetHn(1.5, 2.5, 3.5, 4.5, 5.5, 6.5);
    s.SetStartMaiShen(1.5);
    s.SetEndMaiShen(0.75);
}

void ExpectFilled(const Seg& s) {
    EXPECT_EQ(s.GetDtqName(), CString(L"Hzs"));
    EXPECT_EQ(s.GetTwf(), 1);
    EXPECT_EQ(s.GetVertex(Seg::kStartBottom), At(100, 0));
    EXPECT_EQ(s.GetVertex(Seg::kStartTop), At(100, 20));
    EXPECT_EQ(s.GetVertex(Seg::kEndBottom), At(140, 0));
    EXPECT_EQ(s.GetVertex(Seg::kEndTop), At(140, 20));
    EXPECT_EQ(s.GetHn(Seg::kH0), 1.5);
    EXPECT_EQ(s.GetHn(Seg::kH7), 6.5);
    // The burial depths are multiplied by ten for DXF and divided again on reading, so they are
    // compared with a tolerance.
    EXPECT_DOUBLE_EQ(s.GetStartMaiShen(), 1.5);
    EXPECT_DOUBLE_EQ(s.GetEndMaiShen(), 0.75);
}

// The items after the subclass marker, as written.
std::vector<std::pair<int, double>> DxfItems(const Seg& s) {
    AcDbResBufDxfFiler out(nullptr);
    EXPECT_EQ(s.dxfOutFields(&out), Acad::eOk);
    std::vector<std::pair<int, double>> items;
    bool mine = false;
    for (const resbuf* rb = out.items(); rb; rb = rb->rbnext) {
        // Each 100 opens the part of one class in the chain. The flag goes up at the segment's own
        // marker and down at another's, and the markers themselves are not collected. Groups other
        // than 40 and 70 are listed with the value 0.
        if (rb->restype == 100)
            mine = std::wstring(rb->resval.rstring) == L"KvYxsDtqLiMianEntity";
        else if (mine)
            items.push_back({rb->restype, rb->restype == 40   ? rb->resval.rreal
                                          : rb->restype == 70 ? rb->resval.rint
                                                              : 0});
    }
    return items;
}

TEST_F(SegmentTest, DxfGroupsInTheirOrderWithTheBurialInTenfoldUnits) {
    Seg s;
    Fill(s);
    const auto items = DxfItems(s);
    // Version, type name and kind, then four corners, six heights and two burial depths: 3 + 4 + 6
    // + 2 = 15. The assertion also guards the indexing below.
    ASSERT_EQ(items.size(), 15u);
    const int codes[] = {70, 300, 70, 10, 10, 10, 10, 40, 40, 40, 40, 40, 40, 40, 40};
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].first, codes[i]) << i;
    EXPECT_EQ(items[0].second, 1.0);   // version
    EXPECT_EQ(items[2].second, 1.0);   // cut side
    EXPECT_EQ(items[13].second, 15.0); // 1.5 m of burial
    EXPECT_EQ(items[14].second, 7.5);
}

TEST_F(SegmentTest, DxfAndDwgFilingKeepEveryField) {
    Seg s;
    Fill(s);
    {
        AcDbResBufDxfFiler out(nullptr);
        ASSERT_EQ(s.dxfOutFields(&out), Acad::eOk);
        AcDbResBufDxfFiler in(nullptr);
        in.setItems(out.items());
        Seg back;
        ASSERT_EQ(back.dxfInFields(&in), Acad::eOk);
        ExpectFilled(back);
    }
    {
        AcDbMemoryDwgFiler filer;
        ASSERT_EQ(s.dwgOutFields(&filer), Acad::eOk);
        // One filer does the writing and the reading, so it has to go back to its start first.
        filer.seek(0, 0);
        Seg back;
        ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
        ExpectFilled(back);
    }
}

// Writes the base fields and then another version.
class NewerSegment : public Seg {
public:
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        // Calls the entity base and not Seg, so that the 2 lands where Seg expects its version.
        // Nothing needs to follow it, because the reader stops there.
        AcDbEntity::dwgOutFields(filer);
        filer->writeUInt16(2);
        return filer->filerStatus();
    }
};

TEST_F(SegmentTest, ALaterVersionBecomesAProxy) {
    NewerSegment newer;
    AcDbMemoryDwgFiler filer;
    ASSERT_EQ(newer.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    Seg back;
    EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);

    Seg s;
    AcDbResBufDxfFiler out(nullptr);
    ASSERT_EQ(s.dxfOutFields(&out), Acad::eOk);
    bool mine = false; // the version: the first 70 after the subclass marker
    for (resbuf* rb = const_cast<resbuf*>(out.items()); rb; rb = rb->rbnext) {
        if (rb->restype == 100) mine = std::wstring(rb->resval.rstring) == L"KvYxsDtqLiMianEntity";
        if (mine && rb->restype == 70) {
            rb->resval.rint = 2;
            // Only the first 70 is the version. The second is the fill-or-cut kind and must stay
            // as it was.
            break;
        }
    }
    AcDbResBufDxfFiler in(nullptr);
    in.setItems(out.items());
    EXPECT_EQ(back.dxfInFields(&in), Acad::eMakeMeProxy);
}

TEST_F(SegmentTest, AWrongGroupStopsTheReadingWithTheExpectedCode) {
    // A 10 where the fill-or-cut kind's 70 stands; and a 70 where a 40 does.
    const struct {
        const char* name;
        // Item 0 is the version, 1 the type name and 2 the kind. The heights start at 7, so 9 is
        // the third of them.
        int replacedIndex; // among the items after the marker
        int replacement;
        const wchar_t* message;
    } rows[] = {{"kind", 2, 10, L"\nError: expected object version group code 70"},
                {"third value", 9, 70, L"\nError: expected group code 40"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Seg s;
        Fill(s);
        AcDbResBufDxfFiler out(nullptr);
        ASSERT_EQ(s.dxfOutFields(&out), Acad::eOk);
        int index = -1; // among the items after the subclass marker
        for (resbuf* rb = const_cast<resbuf*>(out.items()); rb; rb = rb->rbnext) {
            // The index stays at -1 up to the marker, which sets it to 0 and is skipped itself;
            // the node after it is item 0.
            if (index < 0) {
                if (rb->restype == 100 && std::wstring(rb->resval.rstring) == L"KvYxsDtqLiMianEntity")
                    index = 0;
                continue;
            }
            if (index == row.replacedIndex) {
                rb->restype = short(row.replacement);
                // The value is a union, so the two other coordinates of the new point would hold
                // leftovers unless set.
                if (row.replacement == 10) rb->resval.rpoint[1] = rb->resval.rpoint[2] = 0;
                break;
            }
            ++index;
        }
        AcDbResBufDxfFiler in(nullptr);
        in.setItems(out.items());
        Seg back;
        suitetest::CommandLineText();
        EXPECT_EQ(back.dxfInFields(&in), Acad::eInvalidDxfCode);
        EXPECT_EQ(suitetest::CommandLineText(), row.message);
        // What was read stays.
        EXPECT_EQ(back.GetDtqName(), CString(L"Hzs"));
    }
}

TEST_F(SegmentTest, SavedAsDxfAndReopenedEveryFieldIsKept) {
    auto* s = new Seg;
    Fill(*s);
    auto* h = new KvHzsDtqLiMianEntity;
    Fill(*h);
    // From here the database owns both entities, so the case does not delete them.
    rotest::Append(Db(), s);
    rotest::Append(Db(), h);
    const std::wstring path = (m_root / "segments.dxf").wstring();
    ASSERT_EQ(Db()->saveAs(path.c_str()), Acad::eOk);

    // No default drawing is built, as readDwgFile needs an empty database to read into.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(path.c_str()), Acad::eOk);
    int segments = 0;
    suitetest::ForEachEntity<Seg>(&reopened, [&](const Seg& seg) {
        ++segments;
        ExpectFilled(seg);
    });
    const std::size_t balance = suitetest::EntitiesOf<KvHzsDtqLiMianEntity>(&reopened).size();
    // The walk over Seg also visits classes derived from it, so the balance-weight wall counts in
    // both numbers. The count also proves that the checks inside the callback ran at all.
    EXPECT_EQ(segments, 2);
    EXPECT_EQ(balance, 1u);
}

} // namespace

namespace {

TEST_F(SegmentTest, ALaterVersionInADrawingFileIsKeptAsAProxy) {
    auto* s = new Seg;
    Fill(*s);
    rotest::Append(Db(), s);
    const std::filesystem::path path = m_root / "newer.dxf";
    ASSERT_EQ(Db()->saveAs(path.wstring().c_str()), Acad::eOk);
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The version group after the subclass marker: 1 becomes 2.
    const std::size_t marker = text.find("100\nKvYxsDtqLiMianEntity");
    ASSERT_NE(marker, std::string::npos);
    const std::size_t code = text.find("\n 70", marker + 1);
    ASSERT_NE(code, std::string::npos);
    const std::size_t line = text.find('\n', code + 1) + 1;
    // Numbers are padded with blanks on the left, so the digit is looked for. One character
    // replaces another and the rest of the file stays byte for byte.
    const std::size_t value = text.find_first_not_of(' ', line);
    ASSERT_EQ(text[value], '1');
    text[value] = '2';
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(path, std::ios::binary) << text;

    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(path.wstring().c_str()), Acad::eOk);
    // The drawing opens normally. The newer entity is neither dropped nor read as a Seg, but held
    // as a proxy.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbProxyEntity>(&reopened).size(), 1u);
    EXPECT_TRUE(suitetest::EntitiesOf<Seg>(&reopened).empty());
}

} // namespace
