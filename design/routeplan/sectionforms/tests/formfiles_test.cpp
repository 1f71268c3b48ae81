// The form files: the .hdm built from the stake rows and written (also on
// the main road's chains), the ranges in the .ZdData, the one-form .bdm and
// the board table's .bk.
#include "routeplan/sectionforms/hdmxsforms.h"

#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Searches the transcript from the end, so the newest message box wins when a test raises several.
// The rfind with position 0 is a prefix test. With no box shown the result is an empty string,
// which makes a later find for a message fail.
std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// Sets just type, width and cross slope; the other board fields keep what the CBlkData constructor
// gives them.
HDM::CBlkData Board(int kind, double width, double slope) {
    HDM::CBlkData b;
    b.m_nType = kind;
    b.m_dWidth = width;
    b.m_dCrossSlope = slope;
    return b;
}

// Both sides get the same two boards, outward from a lane of the given width, so a test can tell
// forms apart by that width alone. The stake is not set here; a caller that needs a certain one
// sets it afterwards.
HDM::CSesData Form(double laneWidth) {
    HDM::CSesData form;
    for (HDM::CBlkDataArray* side : {&form.m_LeftBlkArr, &form.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, laneWidth, -1.5));
        side->Add(Board(HDM::kSidewalk, 3, 2));
    }
    // Non-zero thickness and curb width let a test see whether these fields were kept, zeroed or
    // replaced by defaults.
    for (HDM::CBlkDataArray* side : {&form.m_LeftBlkArr, &form.m_RightBlkArr})
        for (INT_PTR i = 0; i < side->GetSize(); ++i) {
            (*side)[i].m_dThick = 0.5;
            (*side)[i].m_dCurbWidth = 0.1;
        }
    // 1 is also the type that ReadBdmFile works out for a lane and a sidewalk on each side.
    form.m_nRoadType = 1;
    form.m_nSymmetric = 1;
    return form;
}

// Global because AddToProject is a plain registered function with no access to the fixture. SetUp
// empties it for each test.
std::vector<std::wstring> g_added; // the paths given to the project

// Takes the place of the project's own add command and records the path instead. The first
// argument is looked at, and anything but a string is ignored; the call still returns T to its
// caller.
int AddToProject() {
    const resbuf* arg = acedGetArgs();
    if (arg != nullptr && arg->restype == RTSTR) g_added.emplace_back(arg->resval.rstring);
    return acedRetT();
}

// The model with the stake list rows the dialog would show.
class RowsModel : public CHdmXsForms {
public:
    // Stake text and flag of each row, in display order. A row finds its form by the same flag and
    // stake text that were given to StoreStakeForm.
    std::vector<std::pair<CString, int>> rows;

protected:
    int GetStakeRowCount() const override { return static_cast<int>(rows.size()); }
    CString GetStakeRowText(int row) const override { return rows[row].first; }
    int GetStakeRowFlag(int row) const override { return rows[row].second; }
};

class FormFilesTest : public suitetest::DrawingTest {
protected:
    // Builds a project in the sandbox with two roads. The order matters: the database must lie in
    // the folder before the project is made current, and the connection must be open while the
    // roads are written.
    void SetUp() override {
        DrawingTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        // Checked before use, since building a path from a null pointer is undefined.
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"R2");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
        // R1 jumps ahead at its break: no written stake lies between 1000
        // and 1100.
        suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n1000 1100\r\n");
        // The name is first tied to code 7002, then the code to the handler; TearDown releases the
        // handler by the same code.
        ASSERT_EQ(acedDefun(L"kv_addtoproject", 7002), RTNORM);
        ASSERT_EQ(acedRegFunc(AddToProject, 7002), RTNORM);
        g_added.clear();
    }
    void TearDown() override {
        // Unhooked while the drawing of the base fixture is still there.
        acedRegFunc(nullptr, 7002);
        DrawingTest::TearDown();
    }
};

TEST_F(FormFilesTest, StakeRowsBuildASortedFile) {
    RowsModel model;
    model.m_strStakeCode = L"R2";
    model.m_brokenChain.SetStakeCode(L"R2");
    // With short boards the build zeroes thickness and curb width, which Form set to 0.5 and 0.1.
    model.m_bShortBoard = true;
    ZDM::JckData cross;
    cross.m_centerStake = 150;
    model.m_arrCross.Add(cross);
    model.StoreStakeForm(0, L"200", Form(7));
    model.StoreStakeForm(0, L"0", Form(7));
    model.StoreStakeForm(0, L"100", Form(7));
    model.StoreStakeForm(1, L"100", Form(9));
    // Six rows give four forms: the blank row and 50, which has no stored form, drop out. The two
    // rows at 100 differ by flag and both stay.
    model.rows = {{L"200", 0}, {L" ", 0}, {L"50", 0}, {L"0", 0}, {L"100", 0}, {L"100", 1}};
    HDM::CHdmDataFile file;
    // A leftover form that the build must clear; if it stayed, the count below would be 5.
    file.m_SesArr.Add(Form(1));
    ASSERT_TRUE(model.BuildHdmFile(file, false));
    EXPECT_EQ(file.m_strRoadCode, L"R2");
    ASSERT_EQ(file.m_CrossArr.GetSize(), 1);
    ASSERT_EQ(file.m_SesArr.GetSize(), 4);
    const double stakes[] = {0, 100, 100, 200};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(file.m_SesArr[i].m_dStake, stakes[i]);
        EXPECT_EQ(file.m_SesArr[i].m_LeftBlkArr[0].m_dThick, 0);
        EXPECT_EQ(file.m_SesArr[i].m_LeftBlkArr[0].m_dCurbWidth, 0);
    }
    // At equal stakes the row with flag 0 (width 7) comes before the one with flag 1 (width 9).
    EXPECT_EQ(file.m_SesArr[1].m_LeftBlkArr[0].m_dWidth, 7);
    EXPECT_EQ(file.m_SesArr[2].m_LeftBlkArr[0].m_dWidth, 9);

    // A form its check refuses fails the build.
    HDM::CSesData empty;
    // Same flag and stake as an earlier call, so this replaces the good form at 0 with one that
    // has no boards.
    model.StoreStakeForm(0, L"0", empty);
    // The refusal raises a message box. The scripted ok answers it, and the fixture's own check on
    // boxes is turned off for it.
    m_checkMessageBoxes = false;
    Script(L"ok");
    EXPECT_FALSE(model.BuildHdmFile(file, false));
}

TEST_F(FormFilesTest, WrittenFileIsRecordedAndAFailedWriteIsNot) {
    RowsModel model;
    model.m_strStakeCode = L"R2";
    HDM::CHdmDataFile file;
    file.m_strRoadCode = L"R2";
    file.m_SesArr.Add(Form(7));
    file.m_SesArr.Add(Form(7));
    file.m_SesArr[1].m_dStake = 100;
    // The folder does not exist and the writer does not create it. Neither the add command nor the
    // recorded path may then know of the file.
    EXPECT_FALSE(model.WriteHdmFile(L"T:\\P\\missing\\R2.hdm", file));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\missing\\R2.hdm"));
    EXPECT_TRUE(g_added.empty());
    CString recorded;
    EXPECT_FALSE(CProjManager::GetFilePath(CProjManager::eHdm, L"R2", recorded, true));
    std::filesystem::create_directories(suitetest::Native(L"T:\\P\\sub"));
    ASSERT_TRUE(model.WriteHdmFile(L"T:\\P\\sub\\forms.hdm", file));
    // Exactly one entry: the failed write before it left none, and the good one adds its path
    // once.
    EXPECT_EQ(g_added, std::vector<std::wstring>{L"T:\\P\\sub\\forms.hdm"});
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eHdm, L"R2", recorded, true));
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\P\\sub\\forms.hdm"), 0) << recorded.GetString();
    ASSERT_TRUE(model.WriteHdmFile(L"T:\\P\\R2.hdm", file));
    HDM::CHdmDataFile back;
    // No chains are passed, as the side road R2 has no break here, so the stakes come back as they
    // were stored.
    ASSERT_TRUE(back.ReadSesFile(L"T:\\P\\R2.hdm", nullptr));
    EXPECT_TRUE(back.IsEqualWith(file));
}

TEST_F(FormFilesTest, MainRoadFileTakesStakesThroughItsChains) {
    RowsModel model; // no stake code
    HDM::CHdmDataFile file;
    // One stake before the break, one in the gap from 1000 to 1100 and one after it.
    for (double stake : {500.0, 1050.0, 1200.0}) {
        HDM::CSesData form = Form(7);
        form.m_dStake = stake; // written stakes of the main road
        file.m_SesArr.Add(form);
    }
    ASSERT_TRUE(model.WriteHdmFile(L"T:\\P\\R1.hdm", file));
    const CBrokenChain chains(L"R1");
    HDM::CHdmDataFile back;
    ASSERT_TRUE(back.ReadSesFile(L"T:\\P\\R1.hdm", &chains));
    ASSERT_EQ(back.m_SesArr.GetSize(), 2); // 1050 lies on no chain
    EXPECT_EQ(back.m_SesArr[0].m_dStake, 500);
    // The break skips 100, so written stake 1200 lies at 1000 + (1200 - 1100) = 1100 along the
    // road.
    EXPECT_EQ(back.m_SesArr[1].m_dStake, 1100); // b1200
}

TEST_F(FormFilesTest, RangesReplaceThoseOfTheCompositeFile) {
    CHdmXsForms model;
    model.m_strStakeCode = L"R2";
    model.m_dStartStake = 0;
    model.m_dEndStake = 900;
    ZDM::JckData cross;
    cross.m_centerStake = 300;
    cross.m_frontDist = 20;
    cross.m_backDist = 30;
    cross.m_mode = 1;
    model.m_arrCross.Add(cross);
    // A file that does not read is left alone.
    suitetest::WriteText(L"T:\\P\\R2.ZdData", L"not a document");
    EXPECT_FALSE(model.WriteCrossRanges());
    EXPECT_EQ(suitetest::ReadText(L"T:\\P\\R2.ZdData"), L"not a document");
    // A missing one is made; an existing one keeps the rest of its data.
    std::filesystem::remove(suitetest::Native(L"T:\\P\\R2.ZdData"));
    ASSERT_TRUE(model.WriteCrossRanges());
    ZDM::CXMLReadDZGZ data;
    ASSERT_TRUE(data.ReadFile(L"T:\\P\\R2.ZdData", nullptr));
    EXPECT_EQ(data.m_stakeCode, L"R2");
    EXPECT_EQ(data.m_endStake, 900);
    ASSERT_EQ(data.m_junctions.GetSize(), 1);
    EXPECT_TRUE(data.m_junctions[0] == cross);
    // Geology is data the model does not handle itself; it shows that a rewrite carries foreign
    // content over.
    ZDM::DZData note;
    note.m_startStake = 10;
    note.m_endStake = 20;
    note.m_text = L"粘土";
    data.m_geology.Add(note);
    ASSERT_TRUE(data.WriteFile(L"T:\\P\\R2.ZdData", nullptr));
    // With no ranges in the model the file must end up with none: the stored list is replaced, not
    // merged.
    model.m_arrCross.RemoveAll();
    ASSERT_TRUE(model.WriteCrossRanges());
    ZDM::CXMLReadDZGZ again;
    ASSERT_TRUE(again.ReadFile(L"T:\\P\\R2.ZdData", nullptr));
    EXPECT_EQ(again.m_junctions.GetSize(), 0);
    EXPECT_EQ(again.m_geology.GetSize(), 1);
}

TEST_F(FormFilesTest, BdmRoundTripTakesOtherValuesFromTheDefaults) {
    CHdmXsForms model;
    model.m_strStakeCode = L"R2";
    HDM::CSesData form = Form(7.25);
    form.m_LeftBlkArr[0].m_bTwoWay = true;
    form.m_RightBlkArr[0].m_bTwoWay = true;
    // The writer stores the 4 as given, yet the reader ignores the stored value and derives 1 from
    // the boards.
    form.m_nRoadType = 4; // not what the boards give
    ASSERT_TRUE(model.WriteBdmFile(L"T:\\P\\R2.bdm", form));
    const std::wstring text = suitetest::ReadText(L"T:\\P\\R2.bdm");
    EXPECT_EQ(text.rfind(L"横向比例=200.0\r\n竖向比例=50.0\r\n", 0), 0u);
    // A board line holds name, width, slope and the two-way flag. Thickness and curb values are
    // not in it, so they cannot survive the round trip.
    EXPECT_NE(text.find(L"\r\n板块类型=4\r\n左右对称=1\r\n\r\n[左侧板块开始]\r\n快车道=7.250 -1.500 1\r\n"
                        L"人行道=3.000 2.000 0\r\n[左侧板块结束]\r\n"),
              std::wstring::npos)
        << text;
    HDM::CBlkDataArray defaults;
    RoadPub::GetDefaultBlkValue(defaults);
    HDM::CSesData back;
    // A board already in the form must be gone after reading, or the left side would count 3.
    back.m_LeftBlkArr.Add(Board(HDM::kShoulder, 1, 1));
    ASSERT_TRUE(model.ReadBdmFile(L"T:\\P\\R2.bdm", back));
    EXPECT_EQ(back.m_nRoadType, 1);
    EXPECT_EQ(back.m_nSymmetric, 1);
    for (const HDM::CBlkDataArray* side : {&back.m_LeftBlkArr, &back.m_RightBlkArr}) {
        ASSERT_EQ(side->GetSize(), 2);
        for (INT_PTR i = 0; i < 2; ++i) {
            const HDM::CBlkData& b = (*side)[i];
            // The left side serves as reference for both, since Form fills them alike.
            const HDM::CBlkData& was = form.m_LeftBlkArr[i];
            // The defaults are ordered by board type, which starts at 1, hence the index of type
            // minus one.
            const HDM::CBlkData& def = defaults[b.m_nType - 1];
            EXPECT_EQ(b.m_nType, was.m_nType);
            EXPECT_EQ(b.m_dWidth, was.m_dWidth);
            EXPECT_EQ(b.m_dCrossSlope, was.m_dCrossSlope);
            EXPECT_EQ(b.m_bTwoWay, was.m_bTwoWay);
            EXPECT_EQ(b.m_dThick, def.m_dThick);
            EXPECT_EQ(b.m_dCurbHeight, def.m_dCurbHeight);
            EXPECT_EQ(b.m_dCurbWidth, def.m_dCurbWidth);
            EXPECT_EQ(b.m_nWiden, def.m_nWiden);
        }
    }
}

TEST_F(FormFilesTest, BdmPipeSectionAddsNoBoardAndFailuresAreShown) {
    // The pipe section holds a board line and even a right-side start mark. Both must be skipped
    // until its end mark, otherwise a side would count 2 boards.
    suitetest::WriteText(L"T:\\P\\p.bdm", L"板块类型=3\n[左侧板块开始]\n快车道=7 -1.5 0\n[左侧板块结束]\n"
                                          L"[管沟管线开始]\n快车道=9 -1 0\n[右侧板块开始]\n[管沟管线结束]\n"
                                          L"[右侧板块开始]\n快车道=7 -1.5 0\n[右侧板块结束]\n");
    CHdmXsForms model;
    HDM::CSesData form;
    ASSERT_TRUE(model.ReadBdmFile(L"T:\\P\\p.bdm", form));
    EXPECT_EQ(form.m_LeftBlkArr.GetSize(), 1);
    EXPECT_EQ(form.m_RightBlkArr.GetSize(), 1);
    // The 3 in the file is ignored; a single lane on each side gives type 0.
    EXPECT_EQ(form.m_nRoadType, 0);
    m_checkMessageBoxes = false;
    // One answer for each of the two failing calls below.
    Script(L"ok\nok");
    EXPECT_FALSE(model.ReadBdmFile(L"T:\\P\\none.bdm", form));
    EXPECT_NE(LastBox().find(L"Tarvel提示: 读取标准横断面数据文件失败!"), std::wstring::npos) << LastBox();
    EXPECT_FALSE(model.WriteBdmFile(L"T:\\P\\missing\\x.bdm", form));
    EXPECT_NE(LastBox().find(L"保存标准横断面数据文件失败!"), std::wstring::npos);
}

TEST_F(FormFilesTest, BkRowsKeepTheirBoardFieldsInEitherMode) {
    struct Case {
        const char* name;
        bool shortMode;
        std::vector<const wchar_t*> cells;
        const wchar_t* line;
    };
    // The line has eight fields in both modes. Short mode has six cells, without thickness and
    // curb width, which are written as 0 0 so that 0.180 still lands in the seventh field.
    const Case cases[] = {
        {"full, two slopes",
         false,
         {L"快车道", L"3.750", L"-1.500", L"双坡", L"0.500", L"0.100", L"0.180", L"是"},
         L"快车道 3.750 -1.500 2 0.500 0.100 0.180 1"},
        {"full, one slope",
         false,
         {L"人行道", L"3.000", L"2.000", L"单坡", L"0.380", L"0.000", L"0.000", L"否"},
         L"人行道 3.000 2.000 1 0.380 0.000 0.000 0"},
        {"short",
         true,
         {L"快车道", L"3.750", L"-1.500", L"单坡", L"0.180", L"是"},
         L"快车道 3.750 -1.500 1 0 0 0.180 1"},
    };
    for (const Case& c : cases) {
        CStringArray cells;
        for (const wchar_t* cell : c.cells)
            cells.Add(cell);
        const CString line = CHdmXsForms::BkRowToLine(cells, c.shortMode);
        EXPECT_EQ(line, c.line) << c.name;
        CStringArray back;
        // Needs the same mode as the writing call: in short mode the fifth and sixth fields are
        // left out of the cells again.
        CHdmXsForms::BkLineToRow(line, c.shortMode, back);
        ASSERT_EQ(back.GetSize(), cells.GetSize()) << c.name;
        for (INT_PTR i = 0; i < cells.GetSize(); ++i)
            EXPECT_EQ(back[i], cells[i]) << c.name << " " << i;
    }
    // Any word but "1" is two slopes, any but "1" no widening.
    CStringArray cells;
    CHdmXsForms::BkLineToRow(L"慢车道 3 -1 x 0 0 0 yes", false, cells);
    EXPECT_EQ(cells[3], L"双坡");
    EXPECT_EQ(cells[7], L"否");

    CHdmXsForms model;
    CStringArray lines, read;
    lines.Add(cases[0].line);
    ASSERT_TRUE(model.WriteBkLines(L"T:\\P\\R2.bk", lines));
    // The writer puts the VORL80 line first by itself; the reader takes it off, so the lists hold
    // board lines alone.
    EXPECT_EQ(suitetest::ReadText(L"T:\\P\\R2.bk"), std::wstring(L"VORL80\r\n") + cases[0].line + L"\r\n");
    ASSERT_TRUE(model.ReadBkLines(L"T:\\P\\R2.bk", read));
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(read[0], cases[0].line);
    // UTF-8 behind a byte-order mark, LF ends.
    {
        std::ofstream out(suitetest::Native(L"T:\\P\\utf8.bk"), std::ios::binary);
        // A hex escape runs on through every hex digit that follows. V and the blank end it here;
        // a letter from A to F in that place would become part of the byte.
        out << "\xEF\xBB\xBFVORL80\n\xE5\xBF\xAB\xE8\xBD\xA6\xE9\x81\x93 3 -1 1 0 0 0.18 0\n";
    }
    ASSERT_TRUE(model.ReadBkLines(L"T:\\P\\utf8.bk", read));
    // Still 1 although the list held a row before: a successful read replaces its content.
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(read[0], L"快车道 3 -1 1 0 0 0.18 0");
    // One rule for blanks (space, tab and the line ends) for the reader and
    // the writer: a line of a form feed reads as it is, is written as it is
    // and reads again (the writer trimmed every wide blank, so the next read
    // dropped it: bk-formfeed-line.bk).
    suitetest::WriteBytes(L"T:\\P\\formfeed.bk", ".\n\f");
    ASSERT_TRUE(model.ReadBkLines(L"T:\\P\\formfeed.bk", read));
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(read[0], L"\f");
    ASSERT_TRUE(model.WriteBkLines(L"T:\\P\\formfeed.bk", read));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\formfeed.bk"), "VORL80\r\n\f\r\n");
    CStringArray again;
    ASSERT_TRUE(model.ReadBkLines(L"T:\\P\\formfeed.bk", again));
    ASSERT_EQ(again.GetSize(), 1);
    EXPECT_EQ(again[0], L"\f");
    m_checkMessageBoxes = false;
    Script(L"ok\nok");
    EXPECT_FALSE(model.ReadBkLines(L"T:\\P\\none.bk", read));
    EXPECT_NE(LastBox().find(L"读取板块定义文件失败!"), std::wstring::npos);
    // A failed read leaves the caller's list as it was, with the form feed row still in it.
    EXPECT_EQ(read.GetSize(), 1);
    EXPECT_FALSE(model.WriteBkLines(L"T:\\P\\missing\\x.bk", lines));
    EXPECT_NE(LastBox().find(L"写板块定义文件失败!"), std::wstring::npos);
}

} // namespace
