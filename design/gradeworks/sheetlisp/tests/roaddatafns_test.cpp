// (zdm_getcgzh), (zdm_getjkzh) and (zdm_getdzgkdata): the main road's
// blocks as lists of lists, blocks of another shape skipped at their
// spacing, stakes in chain text, the missing file and the composite data's
// geology.
#include "gradetest.h"

#include "gradeworks/sheetlisp/sheetlisp.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include "base/hostconst.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// SetUp registers these two paths for road R1 but writes no file. A test that needs content writes
// it itself, and the missing-file test depends on the files being absent.
constexpr const wchar_t* kCgFile = L"T:\\Prj\\R1.cg";
constexpr const wchar_t* kJkFile = L"T:\\Prj\\R1.jk";

class RoadDataFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCg, L"R1", kCgFile));
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eJk, L"R1", kJkFile));
    }
    // A superelevation block: its JD line and six rows from the stake on.
    static std::wstring CgBlock(const std::wstring& jd, double from, const wchar_t* fourth = nullptr) {
        // A block is seven lines, the JD line and then six stakes 10 apart. With `from` 100 the
        // stakes run from 100 to 150.
        std::wstring block = jd + L"\r\n";
        for (int i = 0; i < 6; ++i) {
            // `fourth` replaces the stake text of row index 3 only. With `from` 100 it stands in
            // for 130, and the rows around it keep their numbers.
            const std::wstring stake = i == 3 && fourth ? fourth : std::to_wstring(from + 10 * i);
            block += stake + L"  2.000 = 2.000\r\n";
        }
        return block;
    }
    static std::wstring JkBlock(double from) {
        // Five lines in all: a JD line with six values after the name, then four rows, one line
        // per stake.
        std::wstring block = L"JD1 200.000 300.000 0.600 40.000 30.000 30.000\r\n";
        for (int i = 0; i < 4; ++i)
            block += std::to_wstring(from + 10 * i) + L"  0.000 = 0.600\r\n";
        return block;
    }
};

TEST_F(RoadDataFnsTest, OneSuperelevationBlockIsAListHoldingOneList) {
    suitetest::WriteText(kCgFile, L"VORL40&R1\r\n" + CgBlock(L"JD1 12", 100));
    // The 12 on the JD line is expected back as 2, while the single digits in the other tests come
    // back unchanged.
    EXPECT_EQ(Eval(L"(equal (zdm_getcgzh) '((2 100.0 110.0 120.0 130.0 140.0 150.0)) 1e-9)"), L"T");
}

TEST_F(RoadDataFnsTest, BlockWithABadStakeLineIsSkippedAtItsSpacing) {
    // The first block fails on its fourth stake and the third on the x of its JD line. Skipping a
    // bad block by its full seven lines lands on the next JD line, so JD2 is still found. The
    // closing 700 row belongs to no block.
    suitetest::WriteText(kCgFile, L"VORL40&R1\r\n" + CgBlock(L"JD1 1", 100, L"x12") + CgBlock(L"JD2 3", 300) +
                                      CgBlock(L"JD3 x", 500) + L"700 1 = 1\r\n");
    EXPECT_EQ(Eval(L"(equal (zdm_getcgzh) '((3 300.0 310.0 320.0 330.0 340.0 350.0)) 1e-9)"), L"T");
}

TEST_F(RoadDataFnsTest, WideningBlocksLeaveTrailingLinesAlone) {
    // Two five-line blocks are followed by two rows without a JD line, which must not become a
    // third block.
    suitetest::WriteText(kJkFile, L"VORL40&R1\r\n" + JkBlock(100) + JkBlock(300) + L"500 0 = 1\r\n510 0 = 1\r\n");
    EXPECT_EQ(Eval(L"(length (zdm_getjkzh))"), L"2");
    // The result has the stakes first and the six JD values second, the reverse of their order in
    // the file.
    EXPECT_EQ(Eval(L"(equal (car (zdm_getjkzh)) '((100.0 110.0 120.0 130.0) (200.0 300.0 0.6 40.0 30.0 30.0)) "
                   L"1e-9)"),
              L"T");
}

TEST_F(RoadDataFnsTest, ChainTextStakesBecomeContinuous) {
    CBrokenChain chains;
    // Past the break the written stake runs 20 behind, so continuous 160 is written as 140 for the
    // second time.
    chains.AddOneBC(150, 130); // written 130 to 150 come twice
    ASSERT_TRUE(chains.SaveBCFile(L"T:\\Prj\\R1.dl"));
    CBrokenChain r1;
    ASSERT_TRUE(r1.SetStakeCode(L"R1"));
    const std::wstring late(r1.GetBCStake(160, false).GetString());
    // The second 140 must carry something that tells it from the first, or the test could not show
    // which one was read.
    ASSERT_NE(late, L"140");
    suitetest::WriteText(kCgFile, L"VORL40&R1\r\n" + CgBlock(L"JD1 1", 100, late.c_str()));
    // The fourth stake comes back as 160 between 120 and 140: the rows keep the file's order and
    // are not sorted.
    EXPECT_EQ(Eval(L"(equal (zdm_getcgzh) '((1 100.0 110.0 120.0 160.0 140.0 150.0)) 1e-9)"), L"T");
    suitetest::WriteText(kJkFile, L"VORL40&R1\r\nJD1 1 2 3 4 5 6\r\n100 0\r\n110 0\r\n120 0\r\n" + late + L" 0\r\n");
    EXPECT_EQ(Eval(L"(equal (zdm_getjkzh) '(((100.0 110.0 120.0 160.0) (1.0 2.0 3.0 4.0 5.0 6.0))) 1e-9)"), L"T");
}

TEST_F(RoadDataFnsTest, MissingFileIsAnErrorWithItsMessage) {
    // Reading the printed text also empties it, so this call drops what set-up printed and the
    // checks below see one message at a time.
    Printed();
    // The functions are called directly because their return code does not show in an evaluated
    // expression, which gives just nil.
    EXPECT_EQ(ZdmGetcgzhFn(), RTERROR);
    EXPECT_EQ(Printed(), L"\n超高文件不存在");
    EXPECT_EQ(ZdmGetjkzhFn(), RTERROR);
    EXPECT_EQ(Printed(), L"\n加宽文件不存在");
    EXPECT_EQ(Eval(L"(zdm_getcgzh)"), L"nil");
}

TEST_F(RoadDataFnsTest, FileWithoutBlocksIsNil) {
    suitetest::WriteText(kCgFile, L"VORL40&R1\r\n100 1 = 1\r\n");
    // A file without blocks is a normal result, unlike a missing file, though LISP sees nil for
    // both.
    EXPECT_EQ(ZdmGetcgzhFn(), RTNORM);
    EXPECT_EQ(Eval(L"(zdm_getcgzh)"), L"nil");
}

TEST_F(RoadDataFnsTest, GeologyRecordsOfTheCompositeData) {
    const wchar_t* path = L"T:\\Prj\\R1.ZdData";
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdData, L"R1", path));
    ZDM::CXMLReadDZGZ data;
    data.m_stakeCode = L"R1";
    ASSERT_TRUE(data.WriteFile(path, nullptr));
    // The file exists but holds no geology record yet, so the answer is nil. The same object is
    // then written over it with two records.
    EXPECT_EQ(Eval(L"(zdm_getdzgkdata)"), L"nil");
    data.m_geology.Add({100, 250, L"粉质黏土"});
    data.m_geology.Add({250, 400, L"砂岩"});
    ASSERT_TRUE(data.WriteFile(path, nullptr));
    EXPECT_EQ(Eval(L"(equal (zdm_getdzgkdata) '((100.0 250.0 \"粉质黏土\") (250.0 400.0 \"砂岩\")) 1e-9)"), L"T");
}

} // namespace
