// The superelevation diagram file: rows from sections, superelevation and
// widening by rotation mode, the text and workbook forms, the refusals and
// their messages, viewing and the dependent update.
#include "routeplan/superelevation/cgjkcal.h"
#include "routeplan/superelevation/cgtfile.h"
#include "routeplan/superelevation/cgtlisp.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/sheetarray.h"
#include "roadstore/stkcd.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ge/point3d.h"
#include "win/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Coordinates this large leave a double fewer digits for the fraction, so geometry worked out far
// from the origin is what gets tested. Quarters are exact in binary, so the inputs add no rounding
// of their own.
constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;

// The slope is in percent and negative where the board falls outwards: 7.5 m at -2 puts the outer
// edge 0.15 m lower.
HDM::CBlkData Board(int type, double width, double slope) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_nWiden = 1;
    return board;
}

// The two sides are alike, with the carriageway at index 0 and the shoulder after it. Tests that
// change or measure the carriageway rely on that order and on its 7.5 m width.
HDM::CSesData PlainSection(double stake) {
    HDM::CSesData ses;
    ses.m_dStake = stake;
    for (HDM::CBlkDataArray* side : {&ses.m_LeftBlkArr, &ses.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, 7.5, -2));
        side->Add(Board(HDM::kShoulder, 0.75, -3));
    }
    return ses;
}

// Counts the lines that contain the text, over the whole transcript so far. An expected 1
// therefore also says that no earlier step of the same test gave the message.
int CountTranscript(const std::wstring& text) {
    int n = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) ++n;
    return n;
}

class CgtFileTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        // The build folder comes from the environment. Stopping here when it is not set keeps a
        // null pointer out of the path below.
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        SetMode(0);
        AcDbArc* arc = new AcDbArc(AcGePoint3d(kEast, kNorth, 0), 300, 0.2, 0.9);
        ASSERT_EQ(KV::Append(arc, m_arc), Acad::eOk);
        // Closed before OxData reaches the arc through its id, since an entity still open for
        // write cannot be opened again to take the data.
        arc->close();
        // The stakes at which the circular curve starts and ends, where the design has its rows of
        // full slope. Group code 1010 holds a point of three reals, so a zero fills the third
        // place.
        const double range[3] = {1000, 1200, 0};
        ASSERT_TRUE(OxData(m_arc).SetxData(L"DOZI_K", 1010, range));
    }

    // The first text is the stake code and the second the road's name. A dialog opened after this
    // takes R1 as its code; without it the dialog reports that no main stake is defined.
    void AddMainRoad() {
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"主线");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
    }

    // Writes the whole settings file anew. The dialog takes its rotation mode from here when it
    // opens, so this has to come before Open: 0 turns about the road's centre line, 1 about the
    // inner edge of the carriageway.
    static void SetMode(int mode) {
        suitetest::WriteText(L"T:\\P\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=" +
                                                        std::to_wstring(mode) + L"\r\n在中分带顶=1\r\n");
    }

    // Files of one left-turning curve designed with the axis; the rows the
    // design gives, heights included, in `designed`.
    void WriteInputs(int axis, bool widen, CgJk::RoadSuperArray& designed) {
        HDM::CHdmDataFile hdm;
        // Equal sections at 0 and 3000 enclose all the stakes of the curve, so any section needed
        // between them is the plain one.
        hdm.m_SesArr.Add(PlainSection(0));
        hdm.m_SesArr.Add(PlainSection(3000));
        ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\R1.hdm", nullptr));
        CCgJkCal cal;
        cal.m_cgBase.m_superSlope = 0.04;
        // Mode 1 works by length: 60 m before stake 1000 and 60 m after 1200 place the outermost
        // rows at 940 and 1260.
        cal.m_cgBase.m_controlMode = 1;
        cal.m_cgBase.m_superLength1 = 60;
        cal.m_cgBase.m_superLength2 = 60;
        cal.m_jkBase.m_widenWidth = 1;
        cal.m_jkBase.m_widenLength1 = 40;
        cal.m_jkBase.m_widenLength2 = 40;
        cal.m_arcId = m_arc;
        cal.m_ses = PlainSection(1000);
        cal.m_nAxis = axis;
        cal.m_bTurnLeft = 1;
        cal.m_dAlpha = 0.7;
        cal.m_dRadius = 300;
        cal.m_dArcLength = 200;
        CgJk::RoadSuper super;
        super.m_jdNo = 1;
        ASSERT_TRUE(cal.GetRoadSuper(super));
        CgJk::RoadWiden widening;
        widening.m_jdNo = 1;
        ASSERT_TRUE(cal.GetRoadWiden(0, widening));
        // Comes after the two calls above because it takes their results and completes the heights
        // in `super`. Only then is the record added to `designed`, so the expected rows include
        // the heights.
        ASSERT_TRUE(cal.CalDesignLineOffsets(super, widening, widen));
        designed.RemoveAll();
        designed.Add(super);
        ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\P\\R1.cg", L"R1", designed, nullptr));
        // A case with widening may have left this file behind. Removing it keeps the inputs of a
        // case without widening free of it, and remove does not mind when there is none.
        std::filesystem::remove(suitetest::Native(L"T:\\P\\R1.jk"));
        if (!widen) return;
        CgJk::RoadWidenArray widens;
        widens.Add(widening);
        ASSERT_TRUE(CgJk::WriteWidenFile(L"T:\\P\\R1.jk", L"R1", widens, nullptr));
    }

    // The dialog's state as it opens on the main road.
    void Open(CNewCgTFileDlg& dialog) {
        dialog.InitData();
        dialog.m_strHdmPath = L"T:\\P\\R1.hdm";
        dialog.m_strCgPath = L"T:\\P\\R1.cg";
    }

    // The road's centre line, a line on "Axis" (the layer made first) from
    // the stake `from` to `to`, its stake record written.
    void DefineRoad(double from, double to, AcDbObjectId& line) {
        // The line is as long as the stretch of stakes, so one drawing unit is one metre of stake.
        // Where no such line is drawn, as in GoldenTextLayout, all the design's rows go into the
        // file.
        AcDbLine* axis = new AcDbLine(AcGePoint3d(kEast - 2000, kNorth - 500, 0),
                                      AcGePoint3d(kEast - 2000 + to - from, kNorth - 500, 0));
        axis->setLayer(L"Axis");
        ASSERT_EQ(KV::Append(axis, line), Acad::eOk);
        axis->close();
        ASSERT_TRUE(DL::WriteStakeDef(line, L"R1", L"主线", from, to, 1, false));
    }
    // The dialog opened on the main road to write T:\P\R1.cgt anew.
    void OpenForNewFile(CNewCgTFileDlg& dialog) {
        Open(dialog);
        // A file already at the path would bring up the question whether to replace it, which the
        // scripts of the tests using this do not answer.
        std::filesystem::remove(suitetest::Native(L"T:\\P\\R1.cgt"));
        dialog.m_strCgtPath = L"T:\\P\\R1.cgt";
    }

    AcDbObjectId m_arc;
};

TEST_F(CgtFileTest, RowsEqualTheDesignsByMode) {
    AddMainRoad();
    const struct {
        int mode;
        bool widen;
        const wchar_t* rotate;
    } rows[] = {
        {0, false, L"超高旋转方式：绕路基中线"},
        {0, true, L"超高旋转方式：绕路基中线"},
        {1, false, L"超高旋转方式：绕内侧行车道边缘"},
        {1, true, L"超高旋转方式：绕内侧行车道边缘"},
    };
    for (const auto& row : rows) {
        // The mode is in place before the dialog opens, and the same number goes to the design as
        // its axis, so the two sides of the comparison turn about the same line.
        SetMode(row.mode);
        CgJk::RoadSuperArray designed;
        WriteInputs(row.mode, row.widen, designed);
        CNewCgTFileDlg dialog;
        Open(dialog);
        EXPECT_EQ(dialog.m_strRotate, CString(row.rotate));
        EXPECT_EQ(dialog.m_strStakeCode, CString(L"R1"));
        // An empty path means a diagram without widening.
        dialog.m_strJkPath = row.widen ? L"T:\\P\\R1.jk" : L"";
        std::filesystem::remove(suitetest::Native(L"T:\\P\\R1.cgt"));
        dialog.m_strCgtPath = L"T:\\P\\R1.cgt";
        ASSERT_TRUE(dialog.GenerateFile()) << row.mode << row.widen;
        ASSERT_EQ(dialog.m_supArr.GetSize(), 1);
        const CgJk::Superelevation* got = dialog.m_supArr[0].m_rows.GetData();
        const CgJk::Superelevation* want = designed[0].m_rows.GetData();
        ASSERT_EQ(dialog.m_supArr[0].m_rows.GetSize(), 6);
        for (int i = 0; i < 6; ++i) {
            // `want` was worked out by the design calculation, `got` by the dialog from the files
            // alone, so the two ways have to agree for each mode, with and without widening.
            const CgJk::SuperDwaring &g = got[i].m_drawing, &w = want[i].m_drawing;
            EXPECT_NEAR(g.m_leftSlope, w.m_leftSlope, 1e-9) << row.mode << row.widen << i;
            EXPECT_NEAR(g.m_rightSlope, w.m_rightSlope, 1e-9) << row.mode << row.widen << i;
            EXPECT_NEAR(g.m_centerHeight, w.m_centerHeight, 1e-9) << row.mode << row.widen << i;
            EXPECT_NEAR(g.m_leftHeight, w.m_leftHeight, 1e-9) << row.mode << row.widen << i;
            EXPECT_NEAR(g.m_rightHeight, w.m_rightHeight, 1e-9) << row.mode << row.widen << i;
        }
        CString registered;
        // A successful run also records the file in the project under the road's stake code.
        EXPECT_TRUE(CProjManager::FileExist(CProjManager::eCgt, L"R1"));
    }
}

TEST_F(CgtFileTest, GoldenTextLayout) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    CNewCgTFileDlg dialog;
    Open(dialog);
    // The extension in capitals is accepted like the small one.
    dialog.m_strCgtPath = L"T:\\P\\R1.CGT";
    ASSERT_TRUE(dialog.GenerateFile());
    const std::string bytes = suitetest::ReadBytes(L"T:\\P\\R1.CGT");
    // The right side, the outer one of a left turn, climbs from -2 to 4 over 60 m, or 0.1 a metre.
    // At 980, 40 m in, it reaches 2, level with the left side's -2. From there the sides turn
    // together to -4 and 4. The edge heights are 7.5 m times the slope: 2 % gives 0.150 and 4 %
    // gives 0.300. The way out mirrors the way in.
    EXPECT_EQ(bytes, "VORL40&R1\r\n"
                     "940          -2.000   -2.000   0.000    -0.150   -0.150\r\n"
                     "980          -2.000   2.000    0.000    -0.150   0.150\r\n"
                     "1000         -4.000   4.000    0.000    -0.300   0.300\r\n"
                     "1200         -4.000   4.000    0.000    -0.300   0.300\r\n"
                     "1220         -2.000   2.000    0.000    -0.150   0.150\r\n"
                     "1260         -2.000   -2.000   0.000    -0.150   -0.150\r\n");
}

// Rows beyond the ends of the road's centre line are left out of the file,
// and a message names them (the stakes as the road's chain writes them);
// the rows inside are those of the whole file, and an end between two rows
// gets a row of its own.
TEST_F(CgtFileTest, RowsBeyondTheRoadAreLeftOutAndNamed) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    // Where the road ends between rows, as at 960 and 1210, the file gains a row for the end.
    // Where the end falls on a row, as at 1000 and 1200, that row serves and is not doubled.
    const struct {
        const char* name;
        double from, to;
        std::vector<std::string> lines; // the rows' stakes kept
        const wchar_t* told;            // nullptr: no message
    } rows[] = {
        {"the road over every row", 900, 1300, {"940", "980", "1000", "1200", "1220", "1260"}, nullptr},
        {"rows before and after the road", 960, 1210, {"960", "980", "1000", "1200", "1210"},
         L"超高文件中桩号K940、K1220、K1260在道路K960~K1210之外，未写入超高图文件"},
        {"a row on the road's end", 1000, 1200, {"1000", "1200"},
         L"超高文件中桩号K940、K980、K1220、K1260在道路K1000~K1200之外，未写入超高图文件"},
    };
    AddLayer(L"Axis");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AcDbObjectId line;
        // A failed ASSERT inside a helper leaves only the helper, so this macro is what stops the
        // test when the road could not be made.
        ASSERT_NO_FATAL_FAILURE(DefineRoad(row.from, row.to, line));
        CNewCgTFileDlg dialog;
        OpenForNewFile(dialog);
        if (row.told != nullptr) Script(L"OK");
        ASSERT_TRUE(dialog.GenerateFile());
        if (row.told != nullptr) EXPECT_EQ(CountTranscript(row.told), 1);
        else EXPECT_EQ(CountTranscript(L"未写入超高图文件"), 0);
        std::vector<std::string> stakes;
        const std::string text = suitetest::ReadBytes(L"T:\\P\\R1.cgt");
        // Starting from the first line end skips the heading. Each stake is the text up to the
        // first blank, and the last line end, with nothing behind it, ends the loop.
        for (size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();
             at = text.find("\r\n", at + 2))
            stakes.push_back(text.substr(at + 2, text.find(' ', at + 2) - at - 2));
        EXPECT_EQ(stakes, row.lines);
        // Takes the road's line away so that the next case has only its own.
        KV::Erase(line);
    }
}

// A road ending between two rows of its curve: the file's row at each end
// holds the carriageways' cross slopes a section there takes, linear by
// stake between the design's rows either side, and the edge heights of
// those slopes across the 7.5 m carriageways (rotation about the centre).
TEST_F(CgtFileTest, TheRowsAtTheRoadsEndsHoldTheSlopesInterpolatedThere) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    const CgJk::SuperelevationArray& design = designed[0].m_rows;
    // The design's slopes at a stake, worked out from its rows.
    const auto slopesAt = [&](double stake, bool left) {
        // Finds the pair of rows around the stake and interpolates by distance. At 955, between
        // 940 and 980, the right slope is -2 + 4 * 15 / 40 = -0.5, while the left stays at -2. A
        // stake shared by two pairs gives the same value from either.
        for (int r = 0; r + 1 < design.GetSize(); ++r) {
            const CgJk::Superelevation& a = design[r];
            const CgJk::Superelevation& b = design[r + 1];
            if (a.m_stake <= stake && stake <= b.m_stake) {
                const double from = left ? a.m_leftSlopes[0] : a.m_rightSlopes[0];
                const double to = left ? b.m_leftSlopes[0] : b.m_rightSlopes[0];
                return from + (to - from) * (stake - a.m_stake) / (b.m_stake - a.m_stake);
            }
        }
        // No pair encloses the stake. The value is far from any slope, so the comparison fails
        // instead of passing by chance.
        return 1e9;
    };
    const struct {
        double from, to;
    } roads[] = {{955, 1213}, {963.5, 1240}};
    AddLayer(L"Axis");
    for (const auto& road : roads) {
        SCOPED_TRACE(road.from);
        AcDbObjectId line;
        ASSERT_NO_FATAL_FAILURE(DefineRoad(road.from, road.to, line));
        CNewCgTFileDlg dialog;
        OpenForNewFile(dialog);
        // Each of these roads leaves out at least the rows at 940 and 1260, so the message about
        // them always needs its answer.
        Script(L"OK");
        ASSERT_TRUE(dialog.GenerateFile());
        std::vector<std::vector<double>> rows;
        const std::string text = suitetest::ReadBytes(L"T:\\P\\R1.cgt");
        for (size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();
             at = text.find("\r\n", at + 2)) {
            std::vector<double> fields;
            const char* p = text.c_str() + at + 2;
            // strtod skips the blanks before a number and leaves `next` just behind it, so six
            // calls in turn read one row.
            char* next = nullptr;
            for (int i = 0; i < 6; ++i, p = next)
                fields.push_back(std::strtod(p, &next));
            rows.push_back(fields);
        }
        // front and back below need rows to exist, and the two ends have to be separate rows.
        ASSERT_GE(rows.size(), 2u);
        // The file writes three decimals: half a unit of the last, and a
        // little for the binary fractions.
        const double written = 0.0006;
        for (const auto& [row, stake] : {std::pair{rows.front(), road.from}, std::pair{rows.back(), road.to}}) {
            EXPECT_NEAR(row[0], stake, 1e-9);
            const double left = slopesAt(stake, true);
            const double right = slopesAt(stake, false);
            EXPECT_NEAR(row[1], left, written) << stake;
            EXPECT_NEAR(row[2], right, written) << stake;
            EXPECT_NEAR(row[3], 0, written) << stake;
            EXPECT_NEAR(row[4], 7.5 * left / 100, written) << stake;
            EXPECT_NEAR(row[5], 7.5 * right / 100, written) << stake;
        }
        KV::Erase(line);
    }
}

TEST_F(CgtFileTest, ResultForms) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    {
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgtPath = L"T:\\P\\R1.xlsx";
        ASSERT_TRUE(dialog.GenerateFile());
        CStringArray rows;
        ASSERT_TRUE(DL::ReadStringArrayFromExcel(L"超高图", L"T:\\P\\R1.xlsx", rows));
        // The heading row and the six rows of the design, as in the text form.
        ASSERT_EQ(rows.GetSize(), 7);
        EXPECT_EQ(rows[0], CString(L"VORL40&R1"));
    }
    {
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgtPath = L"T:\\P\\R1.txt";
        Script(L"OK");
        EXPECT_FALSE(dialog.GenerateFile());
        EXPECT_EQ(CountTranscript(L"指定的超高图文件扩展名不正确"), 1);
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\R1.txt"));
    }
    {
        // An existing file is kept when the user says no.
        suitetest::WriteText(L"T:\\P\\R1.cgt", L"old\r\n");
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgtPath = L"T:\\P\\R1.cgt";
        // The same dialog is run twice: after the refusal it still holds all it needs to write the
        // file when the answer is yes.
        Script(L"否");
        EXPECT_FALSE(dialog.GenerateFile());
        EXPECT_EQ(suitetest::ReadText(L"T:\\P\\R1.cgt"), L"old\r\n");
        Script(L"是");
        EXPECT_TRUE(dialog.GenerateFile());
        EXPECT_NE(suitetest::ReadText(L"T:\\P\\R1.cgt"), L"old\r\n");
    }
    for (const wchar_t* outside : {L"T:\\Out\\R1.cgt", L"T:\\Out\\R1.xlsx"}) {
        // Outside the project (as a received index may name it): asked
        // first, naming it; No writes nothing.
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgtPath = outside;
        Script(L"否");
        EXPECT_FALSE(dialog.GenerateFile());
        // The question names the file in full and the project folder without its closing
        // backslash, although the folder was set with one.
        EXPECT_EQ(CountTranscript(std::wstring(L"文件") + outside + L"不在工程文件夹T:\\P中,是否写入该文件?"), 1);
        EXPECT_FALSE(suitetest::NativeExists(outside));
    }
}

TEST_F(CgtFileTest, StopsReportAndWriteNothing) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(1, false, designed);
    SetMode(1);
    {
        // A side code that names no side under rotation about the inner edge.
        designed[0].m_axisPos = 0;
        ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\P\\R1.cg", L"R1", designed, nullptr));
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgtPath = L"T:\\P\\R1.cgt";
        Script(L"OK");
        EXPECT_FALSE(dialog.GenerateFile());
        EXPECT_EQ(CountTranscript(L"超高文件第1个弯道的超高旋转方向不明,未生成超高图文件"), 1);
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\R1.cgt"));
    }
    {
        // Sections without a carriageway on the right.
        HDM::CHdmDataFile hdm;
        for (double stake : {0.0, 3000.0}) {
            HDM::CSesData ses = PlainSection(stake);
            // Only the type changes. Width and slope stay, so the missing carriageway is the one
            // thing that can stop the run.
            ses.m_RightBlkArr[0].m_nType = HDM::kSidewalk;
            hdm.m_SesArr.Add(ses);
        }
        ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\R1.hdm", nullptr));
        // R1.cg still holds the side code 0 from the block above. Turning about the centre line
        // needs no side, so the run gets past it and stops at the sections.
        SetMode(0);
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgtPath = L"T:\\P\\R1.cgt";
        Script(L"OK");
        EXPECT_FALSE(dialog.GenerateFile());
        // The text starts after the stake, so the check does not depend on which section is named.
        EXPECT_EQ(CountTranscript(L"处横断面不能超高,未生成超高图文件"), 1);
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\R1.cgt"));
    }
    {
        // Missing inputs.
        CNewCgTFileDlg dialog;
        Open(dialog);
        dialog.m_strCgPath = L"T:\\P\\none.cg";
        dialog.m_strCgtPath = L"T:\\P\\R1.cgt";
        Script(L"OK");
        EXPECT_FALSE(dialog.GenerateFile());
        EXPECT_EQ(CountTranscript(L"超高文件不存在，请手工选择！"), 1);
    }
}

TEST_F(CgtFileTest, AFailedWriteRegistersNothing) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    CNewCgTFileDlg dialog;
    Open(dialog);
    // A folder stands where the file should go: the write fails.
    std::filesystem::create_directories(suitetest::Native(L"T:\\P\\R9.cgt"));
    dialog.m_strCgtPath = L"T:\\P\\R9.cgt";
    // The folder makes the name count as existing, so the question about replacing comes first and
    // the failure message second.
    Script(L"是\nOK");
    EXPECT_FALSE(dialog.GenerateFile());
    EXPECT_EQ(CountTranscript(L"写超高图文件T:\\P\\R9.cgt失败"), 1);
    // The project record is made only after the file has been written.
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eCgt, L"R1"));
}

TEST_F(CgtFileTest, WithoutAMainRoad) {
    std::filesystem::remove(suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    CNewCgTFileDlg dialog;
    // Queued before Open because InitData itself shows the first message. The second OK answers
    // the refusal from GenerateFile, whose path is still empty and so has no extension.
    Script(L"OK\nOK");
    Open(dialog);
    EXPECT_EQ(CountTranscript(L"没有定义主桩号！"), 1);
    EXPECT_EQ(dialog.m_strStakeCode, CString(L"超高图"));
    EXPECT_TRUE(dialog.m_strCgtPath.IsEmpty());
    EXPECT_FALSE(dialog.GenerateFile());
    EXPECT_EQ(CountTranscript(L"指定的超高图文件扩展名不正确"), 1);
}

TEST_F(CgtFileTest, ViewAndUpdate) {
    AddMainRoad();
    CNewCgTFileDlg dialog;
    Open(dialog);
    platform::ClearShellRequests();
    // The outer blanks are trimmed off, and the blank inside the name is why the path reaches the
    // program in quotes.
    dialog.m_strCgtPath = L" T:\\P\\My Road.cgt ";
    dialog.ViewFile();
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, L"wordpad");
    EXPECT_EQ(requests[0].parameters, L"\"T:\\P\\My Road.cgt\"");
    dialog.m_strCgtPath = L"T:\\P\\none.xlsx";
    Script(L"OK");
    dialog.ViewFile();
    EXPECT_EQ(CountTranscript(L"文件 T:\\P\\none.xlsx 不存在,请检查"), 1);
    dialog.m_strCgtPath = L"T:\\P\\R1.dat";
    // An extension of neither form opens nothing: a hint takes the place of the path in the field,
    // and the number of requests stays at one.
    dialog.ViewFile();
    EXPECT_EQ(dialog.m_strCgtPath, CString(L"请先生成超高图文件!"));
    EXPECT_EQ(platform::ShellRequests().size(), 1u);

    dialog.UpdateDependents();
    EXPECT_TRUE(dialog.m_dynUpdate.Started());
    EXPECT_EQ(dialog.m_dynUpdate.GetDataType(), CDynUpdate::eChaoGaoTu);
    EXPECT_EQ(dialog.m_dynUpdate.Description(), CString(L"生成超高图"));
    // Runs the update queued above before the fixture goes, so that none is left waiting.
    CDynUpdate::RunPending();
}

TEST_F(CgtFileTest, TheLispFunctionRunsTheDialog) {
    AddMainRoad();
    CgJk::RoadSuperArray designed;
    WriteInputs(0, false, designed);
    // The clicks are queued first, since the function returns only after the dialog has closed. No
    // path is set here, so the file has to come from the ones InitData fills in for the main road.
    Script(step::Lines({step::Click(CNewCgTFileDlg::IDC_GENERATE), step::Click(CNewCgTFileDlg::IDC_CLOSE)}));
    NewCgtFileFn();
    EXPECT_EQ(CountTranscript(L"[dialog 1077]"), 1);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\P\\R1.cgt"));
}

} // namespace
