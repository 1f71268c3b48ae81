// Board kinds and their names, the boards the editor offers and adds, the
// stake segment check and the board template library with its file.
#include "plantest.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/boards/boardkinds.h"
#include "planworks/boards/stakesegments.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Covers the naming of board kinds, the kinds the editor offers at a position, the stake segment
// check, and the template library with its file. The template tests build a library in memory,
// save it and load it into a second one, or write the file as text and load that. Libraries are
// compared through a text of names and widths. Message checks use the fixture's last message box,
// or the transcript length when nothing may be shown.
CBkData Board(CBkData::BkType kind, double width) {
    CBkData board;
    board.m_nType = kind;
    board.m_dWidth = width;
    return board;
}

// Keeps the order of the list, which runs from the road's middle outwards.
CBkDataArray Side(std::initializer_list<CBkData> boards) {
    CBkDataArray side;
    for (const CBkData& board : boards)
        side.Add(board);
    return side;
}

// Every board gets a width of 3, as the editor tests using this helper vary only the kinds.
CBkDataArray Kinds(std::initializer_list<CBkData::BkType> kinds) {
    CBkDataArray side;
    for (CBkData::BkType kind : kinds)
        side.Add(Board(kind, 3));
    return side;
}

// Widths come out with six decimals, as in "快车道=7.500000 ". The cross slope is not part of the
// text, so a difference in slope goes unnoticed by the comparisons built on it.
std::wstring Describe(const CBkDataArray& side) {
    std::wstring text;
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        text += std::wstring(BkTypeName(side[i].m_nType).GetString()) + L"=" +
                std::to_wstring(side[i].m_dWidth) + L" ";
    return text;
}

using BoardsTest = plantest::PlanBoxTest;

// Blanks around a name are ignored, but the rest has to match in full: both a shortened name and
// one with an extra letter fall to the green belt, as do the shoulder and the empty text.
TEST(BoardKindNames, EveryTextButTheThreeLaneAndWalkNamesIsAGreenBelt) {
    const struct {
        const wchar_t* name;
        CBkData::BkType kind;
    } rows[] = {{L"快车道", CBkData::kFast},  {L"慢车道", CBkData::kSlow},   {L"人行道", CBkData::kWalk},
                {L"绿化带", CBkData::kGreen}, {L"路肩", CBkData::kGreen},    {L"", CBkData::kGreen},
                {L"快车", CBkData::kGreen},   {L" 快车道 ", CBkData::kFast}, {L"快车道x", CBkData::kGreen}};
    for (const auto& row : rows)
        EXPECT_EQ(BkTypeFromName(row.name), row.kind) << platform::WideToUtf8(row.name);
    // Kinds 0 to 3 must survive the way to a name and back; numbers on either side of that range
    // have an empty name.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(BkTypeFromName(BkTypeName(kind)), kind);
    EXPECT_EQ(BkTypeName(4), L"");
    EXPECT_EQ(BkTypeName(-1), L"");
    EXPECT_EQ(SesTypeName(kThreeBoardSes), L"三块板路");
    EXPECT_EQ(SesTypeName(kCustomSes), L"自定义");
    EXPECT_EQ(SesTypeName(6), L"");
}

// The index is the place where the new board goes, so the board inside it is the one at index - 1.
// After a belt the rule looks one board further in: a belt outside a sidewalk allows only another
// sidewalk, a belt outside a lane allows lanes too. At index 0 nothing lies inside, so a filled
// side gives the same answer as an empty one.
TEST(BoardEditorRules, TheKindOfferedAndAddedFollowsTheBoardInside) {
    using K = CBkData::BkType;
    const struct {
        const char* what;
        CBkDataArray side;
        int index;
        std::vector<K> offered;
        // The added kind is one of those offered, though not always the first: after a lane the
        // sidewalk is listed first and the belt is added.
        K added;
    } rows[] = {
        {"the first board", Kinds({}), 0, {CBkData::kFast, CBkData::kSlow, CBkData::kGreen}, CBkData::kFast},
        {"after a lane", Kinds({CBkData::kSlow}), 1, {CBkData::kWalk, CBkData::kGreen}, CBkData::kGreen},
        {"after a sidewalk", Kinds({CBkData::kFast, CBkData::kWalk}), 2, {CBkData::kGreen}, CBkData::kGreen},
        {"after a belt outside a sidewalk",
         Kinds({CBkData::kFast, CBkData::kWalk, CBkData::kGreen}),
         3,
         {CBkData::kWalk},
         CBkData::kWalk},
        {"after a belt outside a lane",
         Kinds({CBkData::kFast, CBkData::kGreen}),
         2,
         {CBkData::kFast, CBkData::kSlow, CBkData::kWalk},
         CBkData::kFast},
        {"inserted before the lane of a side",
         Kinds({CBkData::kFast, CBkData::kWalk}),
         0,
         {CBkData::kFast, CBkData::kSlow, CBkData::kGreen},
         CBkData::kFast},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(OfferedBkTypes(row.side, row.index), row.offered);
        const CBkData added = NewBoardAt(row.side, row.index);
        EXPECT_EQ(added.m_nType, row.added);
        // Width and slope of a new board are the same for every kind in the table.
        EXPECT_EQ(added.m_dWidth, 3.0);
        EXPECT_EQ(added.m_dCrossSlope, -1.5);
    }
}

// The road runs from 0 to 200 in each row. An overshoot of 0.0005 at both ends is within the
// tolerance, one of 0.002 is not. The start at 100.0002 lies inside the road, so that row gets
// past the range check and fails on the order of its ends.
TEST_F(BoardsTest, StakeSegmentsMustLieInTheRoadInOrderAndApart) {
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> ranges;
        bool passes;
        int faulty;
        const wchar_t* message;
    } rows[] = {
        {"touching segments", {{0, 100}, {100, 200}}, true, -1, nullptr},
        {"overlapping segments", {{0, 100}, {99.9, 200}}, false, 1, L"所有桩号段的起止桩号不能有交叉!"},
        {"a segment of no length", {{100, 100}}, true, -1, nullptr},
        {"a start above its end", {{0, 50}, {100.0002, 100}}, false, 1, L"桩号段的起始桩号应 < 终止桩号!"},
        {"no segment", {}, false, -1, L"没有定义桩号段!"},
        {"within one step of precision", {{-0.0005, 200.0005}}, true, -1, nullptr},
        {"beyond the road's end",
         {{0, 100}, {100, 200.002}},
         false,
         1,
         L"所有桩号段的起止桩号都应在最大最小桩号范围之内!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CRdSesDataArray segments;
        for (const auto& [from, to] : row.ranges)
            segments.Add(CRdSesData(from, to));
        const size_t before = platform::Interaction::Instance().Transcript().size();
        // The 7 is no expected result, so the check has to write the index itself, also when it
        // passes and must give -1.
        int faulty = 7;
        EXPECT_EQ(CheckStakeSegments(segments, 0, 200, faulty), row.passes);
        EXPECT_EQ(faulty, row.faulty);
        if (row.message != nullptr) {
            EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos)
                << platform::WideToUtf8(plantest::LastMessageBox());
            EXPECT_NE(plantest::LastMessageBox().find(L"Tarvel提示"), std::wstring::npos);
        } else {
            // Comparing the length of the transcript shows that a pass stays silent, which the
            // text of the last message box could not tell from an older message.
            EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before) << "no message";
        }
    }
}

// A library of six different templates.
BkTemplateLibrary SampleLibrary() {
    BkTemplateLibrary library;
    // The entries stand in the order of the layout types. There must be one for each type below
    // kCustomSes, as the loop indexes this array by type.
    const CBkDataArray standard[] = {
        Side({Board(CBkData::kFast, 7.5)}),
        Side({Board(CBkData::kFast, 7.5), Board(CBkData::kWalk, 3)}),
        Side({Board(CBkData::kGreen, 1), Board(CBkData::kFast, 7.5), Board(CBkData::kWalk, 3)}),
        Side({Board(CBkData::kFast, 7.5), Board(CBkData::kGreen, 2), Board(CBkData::kSlow, 3.5),
              Board(CBkData::kWalk, 3)}),
        Side({Board(CBkData::kGreen, 1), Board(CBkData::kFast, 7.5), Board(CBkData::kGreen, 2),
              Board(CBkData::kSlow, 3.5), Board(CBkData::kWalk, 3.25)}),
    };
    for (int t = 0; t < kCustomSes; ++t) {
        // A standard template has the same boards on both sides, since its file block is written
        // once and read for both.
        library[t].m_leftBks.Copy(standard[t]);
        library[t].m_rightBks.Copy(standard[t]);
    }
    // The custom sides differ in kinds, widths and number of boards, so a mix-up of left and right
    // cannot pass unseen.
    library[kCustomSes].m_leftBks.Copy(Side({Board(CBkData::kSlow, 4), Board(CBkData::kWalk, 2.125)}));
    library[kCustomSes].m_rightBks.Copy(Side({Board(CBkData::kFast, 11)}));
    return library;
}

// The template's number is printed with a failure, because the two texts alone do not tell which
// layout they belong to.
void ExpectSameTemplates(const BkTemplateLibrary& read, const BkTemplateLibrary& written) {
    for (int t = 0; t < kPlanSesTypeCount; ++t) {
        EXPECT_EQ(Describe(read[t].m_leftBks), Describe(written[t].m_leftBks)) << t;
        EXPECT_EQ(Describe(read[t].m_rightBks), Describe(written[t].m_rightBks)) << t;
    }
}

TEST_F(BoardsTest, TheTemplateFileReadsBackTheSixTemplatesWrittenInGbkWithCrLf) {
    const CString path = L"T:\\Road\\User\\DLbkxx.dat";
    BkTemplateLibrary written = SampleLibrary();
    // The current type is not the custom one, so the empty row list passed here must not replace
    // any boards of the library.
    ASSERT_TRUE(SaveBkTemplates(written, CBkDataArray(), kThreeBoardSes, true, false, path));
    const std::string bytes = suitetest::ReadBytes(path.GetString());
    EXPECT_EQ(bytes.rfind("\r\n[\xBC\xF2\xBB\xE6\xB5\xC0\xC2\xB7\xBF\xAA\xCA\xBC]\r\n\r\n", 0), 0u)
        << "GBK, CR LF, an empty line before every line";
    EXPECT_NE(bytes.find("\r\n\r\n\xBF\xEC\xB3\xB5\xB5\xC0=7.500\r\n"), std::string::npos);
    // Goes through every LF and requires a CR before it. The text begins with CR LF, so the first
    // LF is at 1 and the index before it is valid.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << at;
    BkTemplateLibrary read;
    ASSERT_TRUE(LoadBkTemplates(read, path));
    ExpectSameTemplates(read, written);
    // SampleLibrary sets neither symmetry nor layout type, so these values do not stem from the
    // test's own data.
    EXPECT_EQ(read[kTwoBoardSes].m_nSymmetry, 1);
    EXPECT_EQ(read[kFourBoardSes].m_nLayoutType, kFourBoardSes);
}

// The rows stand for the editor's current list. They go to the side being edited, or to both sides
// when the layout is symmetric, even if the right one is shown.
TEST_F(BoardsTest, SavingWithTheCustomTypeCurrentTakesTheRowsIntoItsSides) {
    const CString path = L"T:\\Road\\User\\DLbkxx.dat";
    const CBkDataArray rows = Side({Board(CBkData::kFast, 9), Board(CBkData::kWalk, 5)});
    const struct {
        const char* what;
        bool left;
        bool symmetric;
        bool leftTaken;
        bool rightTaken;
    } cases[] = {{"the left side", true, false, true, false},
                 {"the right side", false, false, false, true},
                 {"both sides when symmetric", false, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BkTemplateLibrary library = SampleLibrary();
        // The copy is taken before the save because the library itself is handed to that call; the
        // sides not taken are compared with the copy.
        const BkTemplateLibrary before = library;
        ASSERT_TRUE(SaveBkTemplates(library, rows, kCustomSes, c.left, c.symmetric, path));
        BkTemplateLibrary read;
        ASSERT_TRUE(LoadBkTemplates(read, path));
        EXPECT_EQ(Describe(read[kCustomSes].m_leftBks),
                  Describe(c.leftTaken ? rows : before[kCustomSes].m_leftBks));
        EXPECT_EQ(Describe(read[kCustomSes].m_rightBks),
                  Describe(c.rightTaken ? rows : before[kCustomSes].m_rightBks));
        // Another template must come through unchanged although the rows were taken into the
        // custom one.
        EXPECT_EQ(Describe(read[kThreeBoardSes].m_leftBks), Describe(before[kThreeBoardSes].m_leftBks));
    }
}

// Erasing the CR leaves the LF at the same position, so the search can go on from there: "a\r\nb"
// becomes "a\nb".
std::wstring LfOnly(std::wstring text) {
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at))
        text.erase(at, 1);
    return text;
}

// Six templates need seven blocks, because the custom one has a block for each side. The blocks
// are found by their markers, so their order is free, and lines starting with // or ; are passed
// over. A missing block or end marker refuses the whole file, including a custom template that has
// just its left side.
TEST_F(BoardsTest, ATemplateFileIsReadByItsMarkersOrRefusedWhole) {
    const CString path = L"T:\\Road\\User\\DLbkxx.dat";
    const std::wstring standard =
        L"[简绘道路开始]\r\n快车道=7\r\n[简绘道路结束]\r\n"
        L"[单块板路开始]\r\n快车道=7\r\n人行道=3\r\n[单块板路结束]\r\n"
        L"[两块板路开始]\r\n绿化带=1\r\n快车道=7\r\n人行道=3\r\n[两块板路结束]\r\n"
        L"[三块板路开始]\r\n快车道=7\r\n绿化带=2\r\n慢车道=3\r\n人行道=3\r\n[三块板路结束]\r\n";
    // The four-board block is kept apart from the others so that rows can move it, leave it out or
    // cut off its end.
    const std::wstring four = L"[四块板路开始]\r\n绿化带=1\r\n快车道=7\r\n[四块板路结束]\r\n";
    const std::wstring custom = L"[自定义左侧开始]\r\n慢车道=4\r\n[自定义左侧结束]\r\n"
                                L"[自定义右侧开始]\r\n快车道=11\r\n[自定义右侧结束]\r\n";
    const struct {
        const char* what;
        std::wstring text;
        bool reads;
    } rows[] = {
        {"all seven blocks", standard + four + custom, true},
        {"the blocks in another order", custom + four + standard, true},
        {"LF line ends and comments",
         LfOnly(L"// templates\r\n; made by hand\r\n" + four + custom + standard), true},
        {"a custom template with only its left side",
         standard + four + L"[自定义左侧开始]\r\n慢车道=4\r\n[自定义左侧结束]\r\n", false},
        {"a standard template missing", standard + custom, false},
        {"a block without its end marker", standard + custom + L"[四块板路开始]\r\n绿化带=1\r\n", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(path.GetString(), row.text);
        const size_t before = platform::Interaction::Instance().Transcript().size();
        BkTemplateLibrary read;
        EXPECT_EQ(LoadBkTemplates(read, path), row.reads);
        if (row.reads) {
            // The file has a single block for this type; looking at the right side shows that the
            // block fills both.
            EXPECT_EQ(Describe(read[kSketchSes].m_rightBks), L"快车道=7.000000 ");
            EXPECT_EQ(Describe(read[kFourBoardSes].m_leftBks), L"绿化带=1.000000 快车道=7.000000 ");
            EXPECT_EQ(Describe(read[kCustomSes].m_leftBks), L"慢车道=4.000000 ");
            EXPECT_EQ(Describe(read[kCustomSes].m_rightBks), L"快车道=11.000000 ");
            // A good file must load without any message, whatever the order of its blocks.
            EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before);
        } else {
            EXPECT_NE(plantest::LastMessageBox().find(L"DLbkxx.dat"), std::wstring::npos)
                << platform::WideToUtf8(plantest::LastMessageBox());
            // The refused files contain complete blocks before the fault, and not even those may
            // remain in the library.
            for (const CRdSesData& layout : read)
                EXPECT_EQ(layout.GetBkNum(true) + layout.GetBkNum(false), 0) << "nothing half read";
        }
    }
}

// Loads the data file delivered with the program, so an edit that breaks its markers or changes
// the templates compared here fails this test.
TEST_F(BoardsTest, TheShippedTemplateFileGivesTheSixTemplates) {
    const CString path = L"T:\\Road\\User\\DLbkxx.dat";
    // The tests address files by drive paths, so the target is turned into a native path before
    // the standard library copies to it.
    std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/User/DLbkxx.dat",
                               Native(path.GetString()), std::filesystem::copy_options::overwrite_existing);
    BkTemplateLibrary read;
    ASSERT_TRUE(LoadBkTemplates(read, path));
    EXPECT_EQ(Describe(read[kThreeBoardSes].m_rightBks),
              L"快车道=7.500000 绿化带=2.000000 慢车道=3.500000 人行道=3.000000 ");
    EXPECT_EQ(read[kCustomSes].GetBkNum(false), 2);
}

// A missing file is an ordinary case and gives false without a message, unlike a damaged one. The
// library starts filled to show that the load empties it, so a caller cannot count on its earlier
// templates after a false.
TEST_F(BoardsTest, AMissingTemplateFileReadsNothingWithoutAMessage) {
    BkTemplateLibrary read = SampleLibrary();
    EXPECT_FALSE(LoadBkTemplates(read, L"T:\\Road\\User\\DLbkxx.dat"));
    EXPECT_EQ(read[kThreeBoardSes].GetBkNum(true), 0);
    EXPECT_EQ(plantest::LastMessageBox(), L"");
}

// The folder does not exist and must not be created by the save; the message has to name the file
// that could not be written.
TEST_F(BoardsTest, ATemplateFileThatCannotBeWrittenIsReported) {
    BkTemplateLibrary library = SampleLibrary();
    EXPECT_FALSE(SaveBkTemplates(library, CBkDataArray(), kThreeBoardSes, true, false,
                                 L"T:\\Road\\NoSuchFolder\\DLbkxx.dat"));
    EXPECT_NE(plantest::LastMessageBox().find(L"DLbkxx.dat"), std::wstring::npos)
        << platform::WideToUtf8(plantest::LastMessageBox());
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Road\\NoSuchFolder\\DLbkxx.dat"));
}

} // namespace
