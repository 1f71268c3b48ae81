// The old cross-section form archive: its records read byte by byte, the
// forms it converts into (joined stretches, abrupt changes), and damaged
// files refused with their message.
#include "routeplan/sectionforms/hdmxsforms.h"
#include "routeplan/sectionforms/oldses.h"

#include "roadcore/sectiondata/sesdata.h"

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test builds an archive image in memory with Bytes or File, writes it with Save to this one
// path, and then lets the reader open the same path. SesOld::ReadSesArchive shows the records as
// stored, while CHdmXsForms::ReadOldSesFile shows the forms made from them. Save replaces the
// previous file, so every case has to save before it reads. Refusals are checked through the
// newest message box in the interaction transcript, which LastBox finds.
const wchar_t* const kPath = L"T:\\P\\old.ses";

// Stored as a 4-byte code and five doubles, 44 bytes in all. Bytes::Add writes it field by field,
// because padding after the code would usually make a whole-struct copy longer than that.
struct Board {
    int32_t code; // as stored, 1-6
    double width, slope, thick, curbHeight, curbWidth;
};

struct Record {
    double start, end;
    std::vector<Board> left, right;
};

class Bytes {
public:
    Bytes& Int(int32_t v) { return Raw(&v, sizeof v); }
    Bytes& Dbl(double v) { return Raw(&v, sizeof v); }
    Bytes& Add(const Board& b) {
        return Int(b.code).Dbl(b.width).Dbl(b.slope).Dbl(b.thick).Dbl(b.curbHeight).Dbl(b.curbWidth);
    }
    // Each side's board count stands directly before its boards, so an empty side still takes four
    // bytes. A record with one board a side is 16 + 4 + 44 + 4 + 44 = 112 bytes.
    Bytes& Add(const Record& r) {
        Dbl(r.start).Dbl(r.end).Int(static_cast<int32_t>(r.left.size()));
        for (const Board& b : r.left)
            Add(b);
        Int(static_cast<int32_t>(r.right.size()));
        for (const Board& b : r.right)
            Add(b);
        return *this;
    }
    // Holds raw bytes, zeros included, so its length must come from size() and not from a
    // terminating zero.
    std::string text;

private:
    Bytes& Raw(const void* p, std::size_t n) {
        text.append(static_cast<const char*>(p), n);
        return *this;
    }
};

std::string File(const std::vector<Record>& records) {
    Bytes b;
    // The record count is the second integer, after a leading 7. A file without records is
    // therefore 8 bytes long, and the "no records" case below expects it to be accepted.
    b.Int(7).Int(static_cast<int32_t>(records.size()));
    for (const Record& r : records)
        b.Add(r);
    return b.text;
}

void Save(const std::string& bytes) {
    std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
    // Binary mode keeps the bytes from being translated as text. The stream is a temporary, so it
    // is flushed and closed at the end of this statement, before a test opens the file.
    std::ofstream(suitetest::Native(kPath), std::ios::binary) << bytes;
}

// Searches from the newest line back and gives an empty string when no box was shown. A box from
// an earlier step is still found if the latest call showed none.
std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// Thickness and curb width are both nonzero, so that the short mode test can see them being
// cleared.
const Board kLane{1, 7.5, -1.5, 0.5, 0.18, 0.1};
const Board kWalk{4, 3.0, 2.0, 0.38, 0.0, 0.0};

class OldSesTest : public suitetest::DrawingTest {};

TEST_F(OldSesTest, BoardsReadWithKindsShiftedAndBadKindsKept) {
    struct Case {
        const char* name;
        int32_t code;
        int kind; // in memory
    };
    // Codes 1 to 6 load as the code less one, so 6 gives 5. Other codes load as 0 without the file
    // being refused: 7 gives 0, not 6.
    const Case cases[] = {
        {"fast lane", 1, 0}, {"slope", 6, 5}, {"seven", 7, 0}, {"zero", 0, 0}, {"negative", -3, 0}};
    for (const Case& c : cases) {
        Save(File({{10, 20, {{c.code, 1.25, -2, 0.3, 0.15, 0.05}}, {}}}));
        CSesOldDataArray forms;
        bool opened = false;
        ASSERT_TRUE(SesOld::ReadSesArchive(kPath, forms, opened)) << c.name;
        ASSERT_EQ(forms.GetSize(), 1) << c.name;
        const CSesOldData& f = forms[0];
        EXPECT_EQ(f.m_dStartStake, 10) << c.name;
        EXPECT_EQ(f.m_dEndStake, 20) << c.name;
        ASSERT_EQ(f.m_LeftBlkArr.GetSize(), 1) << c.name;
        EXPECT_EQ(f.m_RightBlkArr.GetSize(), 0) << c.name;
        const CBlkOldData& b = f.m_LeftBlkArr[0];
        EXPECT_EQ(b.m_nType, c.kind) << c.name;
        EXPECT_EQ(b.m_dWidth, 1.25) << c.name;
        EXPECT_EQ(b.m_dCrossSlope, -2) << c.name;
        EXPECT_EQ(b.m_dThick, 0.3) << c.name;
        EXPECT_EQ(b.m_dCurbHeight, 0.15) << c.name;
        EXPECT_EQ(b.m_dCurbWidth, 0.05) << c.name;
    }
}

TEST_F(OldSesTest, StoringWritesKindPlusOneAndReadsBack) {
    CSesOldData form;
    form.m_dStartStake = 100;
    form.m_dEndStake = 250.5;
    CBlkOldData green;
    green.m_nType = 2;
    green.m_dWidth = 2;
    CBlkOldData bad;
    bad.m_nType = 9;
    form.m_LeftBlkArr.Add(green);
    form.m_RightBlkArr.Add(green);
    form.m_RightBlkArr.Add(bad);
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        form.Serialize(ar);
        // Closing flushes the archive's buffer into the memory file; the length taken below would
        // otherwise miss bytes still buffered.
        ar.Close();
    }
    const ULONGLONG size = mem.GetLength();
    // Two stakes (16), the left count (4), one left board (44), the right count (4) and two right
    // boards (88) make 156 bytes.
    ASSERT_EQ(size, 2 * 8 + 4 + 44 + 4 + 2 * 44u);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    // Writing left the file position at the end, so it has to go back before the bytes can be
    // read.
    mem.SeekToBegin();
    mem.Read(bytes.data(), static_cast<UINT>(size));
    int32_t code = 0;
    // Offset 20 is behind the two stakes and the left count: the code of the first left board.
    std::memcpy(&code, bytes.data() + 20, 4);
    EXPECT_EQ(code, 3); // kind 2 stored as 3
    // 20 + 44 + 4 + 44 = 112 skips the left board, the right count and the first right board, and
    // lands on the second right board's code.
    std::memcpy(&code, bytes.data() + 20 + 44 + 4 + 44, 4);
    EXPECT_EQ(code, 0); // a kind outside 0-5 stored as 0
    mem.SeekToBegin();
    CSesOldData back;
    {
        CArchive ar(&mem, CArchive::load);
        back.Serialize(ar);
    }
    EXPECT_EQ(back.m_dEndStake, 250.5);
    ASSERT_EQ(back.m_RightBlkArr.GetSize(), 2);
    EXPECT_EQ(back.m_RightBlkArr[0].m_nType, 2);
    // Storing a bad kind loses it: 9 went out as 0, and 0 loads as kind 0.
    EXPECT_EQ(back.m_RightBlkArr[1].m_nType, 0);
    // Class-tagged: the extraction operator makes the object of its class.
    CMemFile tagged;
    {
        CArchive ar(&tagged, CArchive::store);
        ar << &form;
        ar.Close();
    }
    tagged.SeekToBegin();
    CArchive ar(&tagged, CArchive::load);
    CSesOldData* made = nullptr;
    ar >> made;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_dStartStake, 100);
    EXPECT_EQ(made->m_LeftBlkArr.GetSize(), 1);
    // Extraction created this object on the heap, and the caller owns it.
    delete made;
}

TEST_F(OldSesTest, RecordsBecomeStretchesAndAbruptChanges) {
    Board wide = kLane;
    wide.width = 9;
    struct Case {
        const char* name;
        std::vector<Record> records;
        std::vector<double> stakes;
    };
    // Every record gives a form at its start and one at its end. With equal boards the shared
    // stake 100 appears once; with different widths it appears twice, once for each side of the
    // change.
    const std::vector<Case> cases = {
        {"equal boards join", {{0, 100, {kLane}, {kLane}}, {100, 200, {kLane}, {kLane}}}, {0, 100, 200}},
        {"other widths change abruptly",
         {{0, 100, {kLane}, {kLane}}, {100, 200, {wide}, {wide}}},
         {0, 100, 100, 200}},
        {"zero boards", {{0, 50, {}, {}}}, {0, 50}},
        {"no records", {}, {}},
    };
    for (const Case& c : cases) {
        Save(File(c.records));
        CHdmXsForms model;
        HDM::CSesDataArray forms;
        // The "no records" case expects 0 forms, which shows that a successful read empties the
        // array even when it has nothing to add.
        forms.Add(HDM::CSesData()); // replaced
        ASSERT_TRUE(model.ReadOldSesFile(kPath, forms)) << c.name;
        ASSERT_EQ(forms.GetSize(), static_cast<INT_PTR>(c.stakes.size())) << c.name;
        for (std::size_t i = 0; i < c.stakes.size(); ++i)
            EXPECT_EQ(forms[i].m_dStake, c.stakes[i]) << c.name;
    }
    // The second record keeps its own widths after the change.
    Save(File(cases[1].records));
    CHdmXsForms model;
    HDM::CSesDataArray forms;
    ASSERT_TRUE(model.ReadOldSesFile(kPath, forms));
    // Forms 1 and 2 both lie at stake 100; index 2 is the one after the change, and so the first
    // with width 9.
    EXPECT_EQ(forms[2].m_LeftBlkArr[0].m_dWidth, 9);
    EXPECT_EQ(forms[3].m_RightBlkArr[0].m_dWidth, 9);
}

TEST_F(OldSesTest, BoardsConvertedByKindWithShortModeClearing) {
    const Board shoulder{5, 1, -3, 0.2, 0.1, 0.3};
    Save(File({{0, 100, {kLane, kWalk, shoulder}, {kLane}}}));
    // The same file is read in both modes, so a difference between the results comes from the flag
    // alone.
    for (bool shortBoard : {false, true}) {
        CHdmXsForms model;
        model.m_bShortBoard = shortBoard;
        HDM::CSesDataArray forms;
        ASSERT_TRUE(model.ReadOldSesFile(kPath, forms));
        ASSERT_EQ(forms.GetSize(), 2);
        const HDM::CSesData& f = forms[0];
        EXPECT_EQ(f.m_nRoadType, 0);
        EXPECT_EQ(f.m_nSymmetric, 0);
        ASSERT_EQ(f.m_LeftBlkArr.GetSize(), 3);
        const HDM::CBlkData& lane = f.m_LeftBlkArr[0];
        EXPECT_EQ(lane.m_nType, HDM::kFastLane);
        EXPECT_EQ(f.m_LeftBlkArr[1].m_nType, HDM::kSidewalk);
        EXPECT_EQ(f.m_LeftBlkArr[2].m_nType, HDM::kShoulder);
        EXPECT_EQ(lane.m_dWidth, 7.5);
        EXPECT_EQ(lane.m_dCrossSlope, -1.5);
        EXPECT_EQ(lane.m_dCurbHeight, 0.18);
        // Short mode clears thickness and curb width but leaves the curb height, checked above, at
        // 0.18.
        EXPECT_EQ(lane.m_dThick, shortBoard ? 0.0 : 0.5);
        EXPECT_EQ(lane.m_dCurbWidth, shortBoard ? 0.0 : 0.1);
        EXPECT_EQ(lane.m_nWiden, 0);
        EXPECT_FALSE(lane.m_bTwoWay);
    }
}

TEST_F(OldSesTest, DamagedFilesAreRefusedWithTheirMessage) {
    Bytes huge;
    // Even a record without boards needs 24 bytes (two stakes and two counts), so the 20 bytes
    // left cannot hold one, let alone 10^8.
    huge.Int(0).Int(100000000).Dbl(0).Dbl(1).Int(0); // 20 bytes left
    Bytes hugeBoards;
    // No byte follows this board count. Multiplied by 44 it also exceeds 32 bits, so a size check
    // must not be computed in that width.
    hugeBoards.Int(0).Int(1).Dbl(0).Dbl(1).Int(0x7fffffff);
    std::string cut = File({{0, 100, {kLane}, {kLane}}});
    // The whole file is 8 + 112 = 120 bytes; the cut falls inside the last double, after all
    // counts have read correctly.
    cut.resize(cut.size() - 3);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"count of 10^8", huge.text},
                          {"board count past the end", hugeBoards.text},
                          {"cut short", cut},
                          {"empty", ""},
                          {"negative count", Bytes().Int(0).Int(-1).text}};
    m_checkMessageBoxes = false;
    for (const Case& c : cases) {
        Save(c.bytes);
        CHdmXsForms model;
        HDM::CSesDataArray forms;
        forms.Add(HDM::CSesData());
        // The answer is queued first, because the box opens inside the call below.
        Script(L"ok");
        EXPECT_FALSE(model.ReadOldSesFile(kPath, forms)) << c.name;
        EXPECT_NE(LastBox().find(L"ses文件格式有误!!!"), std::wstring::npos) << c.name;
        // A refused read leaves the caller's array as it was, unlike a successful one, which
        // replaces it.
        EXPECT_EQ(forms.GetSize(), 1) << c.name;
    }
    CHdmXsForms model;
    HDM::CSesDataArray forms;
    Script(L"ok");
    EXPECT_FALSE(model.ReadOldSesFile(L"T:\\P\\none.ses", forms));
    EXPECT_NE(LastBox().find(L"打开标准断面文件错误！"), std::wstring::npos);
}

} // namespace
