// The traverse point results table: azimuths of the legs, the rows the curve
// records give, the sheets of 22 rows, the coordinate relation, the files
// and the centre line it reads.
#include "reporttest.h"

#include "reporttables/traverse/daoxiandiancgb.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/arxutil.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Used as drawing x and y, so in survey order kNorth comes first.
constexpr double kEast = 500000;
constexpr double kNorth = 3000000;

struct TraverseText {
    std::wstring text;
    AcGePoint3d at;
};

// A plain straight element from (x0, y0) to (x1, y1), drawing coordinates.
HhQx::CQxData Straight(double x0, double y0, double x1, double y1) {
    HhQx::CQxData record;
    record.nJdType = 0;
    record.m_spt = AcGePoint3d(x0, y0, 0);
    record.m_ept = AcGePoint3d(x1, y1, 0);
    // The start direction follows from the two ends, as BuildRows compares dAng0 with the end
    // angle of the element before.
    record.dAng0 = std::atan2(y1 - y0, x1 - x0);
    return record;
}

// A curve record laid out at one IP or at two.
HhQx::CQxData AtIp(int ipKind, const AcGePoint3d& ip, const AcGePoint3d& second = AcGePoint3d()) {
    // The first point goes into both m_jd and m_jd1, so one helper serves type 1, which reads
    // m_jd, and type 2, which reads m_jd1 and m_jd2. The start and end points are not set, so
    // these records belong between two straight ones, where BuildRows doesn't read them.
    HhQx::CQxData record;
    record.nJdType = ipKind;
    record.nQxType = 1;
    record.m_jd = ip;
    record.m_jd1 = ip;
    record.m_jd2 = second;
    return record;
}

// Each name is followed by a space, the last one too, which is why the expected strings end in
// one.
std::wstring Names(const CDaoXianDianCGB& table) {
    std::wstring names;
    for (INT_PTR i = 0; i < table.m_rows.GetSize(); ++i)
        names += std::wstring(table.m_rows[i].m_strName.GetString()) + L" ";
    return names;
}

class TraverseTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    // The tests compare this list by position, so they depend on the texts coming back in the
    // order they were drawn.
    std::vector<TraverseText> Texts() {
        std::vector<TraverseText> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { seen.push_back({t.textStringConst(), t.position()}); });
        return seen;
    }
    // Stores a coordinate relation in the drawing with its base point at the origin and north at
    // the given angle in degrees, counted from the drawing's +X. 90 would be north along +Y.
    static void Rotate(double northDegrees) {
        const double base[3] = {0, 0, 0};
        resbuf* items = acutBuildList(1, L"KV_PDXY", 10, base, 50, northDegrees, 0);
        ASSERT_NE(KV::SetXRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", items), -1);
        acutRelRb(items);
    }
};

// The diagonal legs check the quadrants but would still pass with dx and dy swapped inside the
// arctangent, since both ratios are 1. The steep leg, 1 east and 10 south, tells them apart.
TEST(TraverseAzimuth, ClockwiseFromNorthInEveryQuadrant) {
    const struct {
        const char* label;
        double dx, dy, azimuth;
    } rows[] = {
        {"north", 0, 10, 0},
        {"east", 10, 0, kPi / 2},
        {"south", 0, -10, kPi},
        {"west", -10, 0, 3 * kPi / 2},
        {"north-east", 10, 10, kPi / 4},
        {"south-east", 10, -10, 3 * kPi / 4},
        {"south-west", -10, -10, 5 * kPi / 4},
        {"north-west", -10, 10, 7 * kPi / 4},
        {"steep south-east", 1, -10, kPi - std::atan(0.1)},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(CDaoXianDianCGB::Azimuth(row.dx, row.dy), row.azimuth, 1e-12) << row.label;
}

TEST_F(TraverseTableTest, RowsOfTheCurveRecords) {
    const struct {
        const char* label;
        std::vector<HhQx::CQxData> records;
        const wchar_t* names;
    } rows[] = {
        {"tangential plain elements",
         {Straight(kEast, kNorth, kEast + 100, kNorth),
          [] {
              // A rise of 0.009 over 100 is a turn of 0.00009 rad, just under the tolerance of
              // 0.0001, so no JD is expected between the two elements.
              HhQx::CQxData next = Straight(kEast + 100, kNorth, kEast + 200, kNorth + 0.009);
              next.dAng0 = 0.00009;
              return next;
          }()},
         L"QD ZD "},
        {"a kink", {Straight(kEast, kNorth, kEast + 100, kNorth), Straight(kEast + 100, kNorth, kEast + 100, kNorth + 100)},
         L"QD JD1 ZD "},
        {"two IPs then one",
         {Straight(kEast, kNorth, kEast + 100, kNorth),
          AtIp(2, AcGePoint3d(kEast + 200, kNorth, 0), AcGePoint3d(kEast + 300, kNorth + 100, 0)),
          AtIp(1, AcGePoint3d(kEast + 400, kNorth + 100, 0)), Straight(kEast + 450, kNorth + 150, kEast + 500, kNorth + 200)},
         L"QD JD1 JD2 JD3 ZD "},
    };
    for (const auto& row : rows) {
        CDaoXianDianCGB table;
        for (const HhQx::CQxData& r : row.records)
            table.m_qxDataArr.Add(r);
        // BuildRows is run on records put straight into the array, without the prompts or the file
        // readers.
        table.BuildRows();
        EXPECT_EQ(Names(table), row.names) << row.label;
    }
    // The kink's legs: east 100, then north 100, in survey coordinates (X north, Y east).
    CDaoXianDianCGB table;
    table.m_qxDataArr.Add(Straight(kEast, kNorth, kEast + 100, kNorth));
    table.m_qxDataArr.Add(Straight(kEast + 100, kNorth, kEast + 100, kNorth + 100));
    table.BuildRows();
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    // The axes change places: drawing x becomes survey Y and drawing y becomes survey X.
    EXPECT_EQ(table.m_rows[0].m_pt, AcGePoint3d(kNorth, kEast, 0));
    EXPECT_NEAR(table.m_rows[1].m_dLength, 100, 1e-9);
    EXPECT_NEAR(table.m_rows[1].m_dAzimuth, kPi / 2, 1e-12);
    EXPECT_NEAR(table.m_rows[2].m_dAzimuth, 0, 1e-12);
}

TEST_F(TraverseTableTest, ARotatedRelationTurnsEveryAzimuth) {
    // Builds the same three legs afresh on each call, so the second call picks up the relation
    // stored in between.
    const auto azimuths = [] {
        CDaoXianDianCGB table;
        table.m_qxDataArr.Add(Straight(kEast, kNorth, kEast + 100, kNorth));
        table.m_qxDataArr.Add(Straight(kEast + 100, kNorth, kEast + 100, kNorth + 100));
        table.m_qxDataArr.Add(Straight(kEast + 100, kNorth + 100, kEast + 50, kNorth + 20));
        table.BuildRows();
        std::vector<double> seen;
        for (INT_PTR i = 1; i < table.m_rows.GetSize(); ++i)
            seen.push_back(table.m_rows[i].m_dAzimuth);
        return seen;
    };
    const std::vector<double> plain = azimuths();
    // +Y lies at 90°, so north at 120° is 30° away from it, the π/6 expected below.
    Rotate(120); // north 30° left of the drawing's +Y
    const std::vector<double> turned = azimuths();
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(turned.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // The remainder brings the turn into ±π, because an azimuth may pass through north: a leg
        // at 0 can end at π/6 or at 11π/6, and both count as a turn of π/6.
        const double turn = std::remainder(turned[i] - plain[i], 2 * kPi);
        EXPECT_NEAR(std::fabs(turn), kPi / 6, 1e-9) << i;
        // The check above accepts either sense, and this one requires every leg to turn the same
        // way as the first.
        EXPECT_NEAR(turn, std::remainder(turned[0] - plain[0], 2 * kPi), 1e-9) << i;
    }
}

TEST_F(TraverseTableTest, TwentyThreeRowsGiveTwoSheetsTheSecondBeginningWithRowTwentyTwo) {
    CDaoXianDianCGB table;
    for (int i = 0; i < 23; ++i) {
        CDrawData row;
        row.m_strName.Format(L"P%d", i + 1);
        // The points lie 10 apart to the north, so no leg is skipped as coincident. The rows are
        // filled by hand and the azimuth is left at its default, which the expected text takes to
        // be 0.
        row.m_pt = AcGePoint3d(kNorth + 10 * i, kEast, 0);
        row.m_dLength = 10;
        table.m_rows.Add(row);
    }
    Script(L"500000,3000000\n");
    ASSERT_TRUE(table.Draw());
    std::vector<TraverseText> first, second;
    // The corner is at x = 500000 and an A3 sheet is 420 wide, so whatever lies beyond 500420
    // belongs to the second sheet.
    for (const TraverseText& t : Texts())
        (t.at.x > 500000 + 420 ? second : first).push_back(t);
    // Each of the 22 rows has a number, a name and two coordinates, and each of the 21 legs a
    // length and an azimuth: 88 + 42 = 130 texts.
    EXPECT_EQ(first.size(), 22u * 4 + 21u * 2);
    std::vector<std::wstring> texts;
    for (const TraverseText& t : second)
        texts.push_back(t.text);
    // Row 22 has index 21, so it lies 210 north of the first, and row 23 lies 220 north.
    const std::wstring x22 = KV::FloatToStr(kNorth + 210, 3).GetString();
    const std::wstring x23 = KV::FloatToStr(kNorth + 220, 3).GetString();
    const std::wstring y = KV::FloatToStr(kEast, 3).GetString();
    const std::wstring north = CDaoXianDianCGB::AzimuthText(0, 1, 6).GetString();
    // The second sheet's first row has four texts and no leg. Its second row has the same four,
    // followed by the length and azimuth of its leg.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1", L"P22", x22, y, L"2", L"P23", x23, y, L"10.000", north}));
    EXPECT_EQ(north, L"0%%d0'0\"");
    // Row 2 of the second sheet sits one row below its first, its leg between them.
    ASSERT_EQ(second.size(), 10u);
    // Items 0 and 4 are the numbers of the two rows, and item 8 is the length of the leg between
    // them.
    EXPECT_NEAR(second[0].at.y - second[4].at.y, 8, 1e-6);
    EXPECT_NEAR(second[8].at.y, second[4].at.y + 4, 1e-6);
    // The length column stands at 158 and the number column at 6, 152 apart.
    EXPECT_NEAR(second[8].at.x - second[0].at.x, 152, 1e-6);
}

// The paths mix the case of the extension and have a dot in the folder's name, so the choice of
// reader has to cope with both. Each file describes an alignment with a single intersection point.
TEST_F(TraverseTableTest, IntersectionPointFilesOfEveryKindAreDrawn) {
    CString start;
    // The files give the northing before the easting.
    start.Format(L"%.6f,%.6f,0", kNorth, kEast);
    const struct {
        const wchar_t* path; // a dot in the folder's name too
        std::wstring content;
    } rows[] = {
        {L"T:\\Prj\\v1.2\\road.icd",
         std::wstring(L"0\r\n") + start.GetString() + L"\r\n1,100,1.5707963267949\r\n1,100\r\n0,0,0\r\n"},
        {L"T:\\Prj\\v1.2\\road.TJD", L"VORL71&K1\r\n-1 3000000 500000 0\r\n0 3000100 500000\r\n-2 3000100 500100\r\n"},
        {L"T:\\Prj\\v1.2\\road.jd",
         L"-1 3000000 500000 0\r\n3 3000400 500000 1000000 L40 300 L40 1000000\r\n-2 3000400 500400\r\n"},
    };
    size_t textsBefore = 0;
    size_t referencesBefore = 0;
    for (const auto& row : rows) {
        suitetest::WriteText(row.path, row.content);
        // Answers the prompts in order: F for a file, the path for the dialog, then the table's
        // corner.
        Script(std::wstring(L"F\nfile ") + row.path + L"\n500000,3000000\n");
        Printed();
        // The command returns nil whether or not it drew anything, so the texts and references
        // below are what show success.
        EXPECT_EQ(Eval(L"(bl_daoxiandiancgb)"), L"nil") << Printed();
        const std::vector<TraverseText> texts = Texts();
        std::vector<std::wstring> names;
        // The tables pile up in one drawing, so only the texts added since the last round are
        // looked at.
        for (size_t i = textsBefore; i < texts.size(); ++i)
            if (texts[i].text == L"QD" || texts[i].text.rfind(L"JD", 0) == 0 || texts[i].text == L"ZD")
                names.push_back(texts[i].text);
        EXPECT_EQ(names, (std::vector<std::wstring>{L"QD", L"JD1", L"ZD"})) << row.path;
        EXPECT_EQ(References().size(), referencesBefore + 2) << row.path; // the frame and the template
        textsBefore = texts.size();
        referencesBefore = References().size();
    }
}

// One file has a known extension and content its reader refuses, the other an extension no reader
// takes. Both have to end in the same message.
TEST_F(TraverseTableTest, FilesThatDoNotRead) {
    suitetest::WriteText(L"T:\\Prj\\bad.tjd", L"VORL71&K1\r\nnot a row\r\n");
    suitetest::WriteText(L"T:\\Prj\\road.txt", L"");
    const struct {
        const wchar_t* path;
        const wchar_t* answers; // the reader's own message box
    } rows[] = {{L"T:\\Prj\\bad.tjd", L"OK\n"}, {L"T:\\Prj\\road.txt", L""}};
    for (const auto& [path, answers] : rows) {
        // The refused .tjd file brings up a message box that has to be answered before the command
        // goes on. The .txt file reaches no reader, so there is none.
        Script(std::wstring(L"F\nfile ") + path + L"\n" + answers);
        Printed();
        EXPECT_EQ(Eval(L"(bl_daoxiandiancgb)"), L"nil");
        const std::wstring message = std::wstring(L"\n读取文件: ") + path + L" 失败，请检查文件格式是否正确。";
        EXPECT_NE(Printed().find(message), std::wstring::npos) << path;
    }
    EXPECT_TRUE(Texts().empty());
}

// The scripts stop at the first prompt, in the file dialog and at the centre line pick; the last
// one reads a file that holds a single element.
TEST_F(TraverseTableTest, CancelsAndTooShortAnAlignmentDrawNothing) {
    suitetest::WriteText(L"T:\\Prj\\one.icd", L"0\r\n3000000,500000,0\r\n1,100\r\n0,0,0\r\n");
    for (const wchar_t* script : {L"<esc>\n", L"F\ncancel\n", L"\n<esc>\n", L"F\nfile T:\\Prj\\one.icd\n"}) {
        Script(script);
        Printed();
        EXPECT_EQ(Eval(L"(bl_daoxiandiancgb)"), L"nil");
        // None of these counts as a failed read, so no failure message may appear. The file with
        // one element reads well and is turned away afterwards by the minimum of two.
        EXPECT_EQ(Printed().find(L"失败"), std::wstring::npos) << platform::WideToUtf8(script);
    }
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(References().empty());
}

// Two lines on the Axis layer meet at a right angle and only the first is picked. A JD1 in the
// result shows that the connected line was found as well.
TEST_F(TraverseTableTest, APickedCentreLineIsRead) {
    AddLayer(L"Axis");
    for (const auto& [from, to] : {std::pair{AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast + 100, kNorth, 0)},
                                   std::pair{AcGePoint3d(kEast + 100, kNorth, 0), AcGePoint3d(kEast + 100, kNorth + 80, 0)}}) {
        auto* line = new AcDbLine(from, to);
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
    }
    // The empty line chooses the drawing instead of a file, the next point lies midway on the
    // first line, and the last is the table's corner.
    Script(L"\n500050,3000000\n500000,3000000\n");
    Printed();
    EXPECT_EQ(Eval(L"(bl_daoxiandiancgb)"), L"nil");
    std::vector<std::wstring> names;
    for (const TraverseText& t : Texts())
        if (t.text == L"QD" || t.text.rfind(L"JD", 0) == 0 || t.text == L"ZD") names.push_back(t.text);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"QD", L"JD1", L"ZD"}));
}

} // namespace
