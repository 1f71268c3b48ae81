// The cross-section ground to profile ground conversion: the lines written
// from text and archive sources, the target's record, and the refusals.
#include "gradetest.h"

#include "gradeworks/elevations/htozdlg.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadstore/groundmodel.h"
#include "roadstore/projmanager.h"

#include "base/interaction.h"
#include "mfc/archive.h"
#include "mfc/file.h"
#include "testkit/dialogsteps.h"

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Drives the conversion dialog through scripted input and checks what it leaves behind: the
// target's text, the ground file recorded for R1 and the list of files given to the project.
// Convert queues its steps before DoModal, since the dialog consumes them while it runs. Sources
// are written as text or as a binary archive just before a conversion, and the target is read back
// after it. One test needs no dialog and calls the line conversion directly with chains of its
// own.
class HtozDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        RecordProjectFiles(7005);
    }
    // Source and target typed, "转  化", then the answers.
    void Convert(const std::wstring& source, const std::wstring& target, const wchar_t* answer = L"OK") {
        // The answer is for the message box that follows the click. The closing cancel ends the
        // dialog, which stays open after a conversion, so that DoModal returns.
        Script(step::Lines({step::Set(CHtozDlg::IDC_SOURCE, source), step::Set(CHtozDlg::IDC_TARGET, target),
                            step::Click(CHtozDlg::IDC_CONVERT), answer, L"cancel"}));
        CHtozDlg dialog;
        dialog.DoModal();
    }
    // An archive of the sections: an unused int, the count, the records.
    static void WriteArchive(const std::wstring& path, const Bghn::BghArray& sections, int count) {
        CFile file;
        // A fatal assertion ends only this helper, not the test that called it, and needs a
        // function returning void.
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        // The count is passed in apart from the array, so a test can write one that the records do
        // not bear out, such as 1000 for a single section.
        ar << 0 << count;
        // One Serialize serves both loading and storing and so is not const; the cast lets the
        // const array be stored through it.
        for (INT_PTR i = 0; i < sections.GetSize(); ++i)
            const_cast<Bghn::CBghData&>(sections[i]).Serialize(ar);
        // The archive buffers its output, so it is closed, which flushes it, before the file
        // beneath it.
        ar.Close();
        file.Close();
    }
    static std::wstring RecordedGroundFile() {
        CString path;
        CProjManager::GetFilePath(CProjManager::eBgz, L"R1", path, false);
        return path.GetString();
    }
};

TEST(HtozTextLines, TheStakeThroughTheChainsAndOneOrTwoElevations) {
    CBrokenChain none;
    CBrokenChain gap;
    // The break jumps from 1000 to 1100, and stakes behind it carry the prefix b. So b1150 is a
    // place on the road, while b1050 lies between the two numbers and gives an empty line.
    gap.AddOneBC(1000, 1100);
    const struct {
        const CBrokenChain* chain;
        const wchar_t* line;
        const wchar_t* out;
    } rows[] = {
        {&none, L"K0+100 52.310(52.280) 3.5 0.2", L"(100 52.310 52.280)"},
        {&none, L"K0+100\t52.310(52.280)\t3.5\t0.2", L"(100 52.310 52.280)"},
        {&none, L"K1+200 52.3 1 2", L"(1200 52.3)"},
        {&none, L"k150.5 50.1 2 3", L"(150.5 50.1)"},
        {&none, L"K0+100 52.310", L""}, // two fields
        {&none, L"a+b 52 1 2", L""},   // no stake
        {&gap, L"b1150 50 1 2", L"(b1150 50)"},
        {&gap, L"bK1+150 50 1 2", L"(b1150 50)"},
        {&gap, L"b1050 50 1 2", L""}, // in the chain gap
    };
    // Elevations come out with the digits they were typed with, 52.310 keeping its zero, but the
    // stake is rewritten: K1+200 becomes 1200 and bK1+150 becomes b1150.
    for (const auto& row : rows)
        EXPECT_EQ(CHtozDlg::TextSourceLine(row.line, *row.chain), CString(row.out)) << row.line;
}

TEST_F(HtozDlgTest, ATextSourceBecomesTheRoadsGroundFile) {
    // The comment line and the two-field line at K0+150 yield nothing, which leaves two points of
    // the four lines.
    suitetest::WriteText(L"T:\\Prj\\R1.bghn", L"// 桩号 中桩高程 左侧 右侧\r\nK0+100 52.310(52.280) 3.5 0.2\r\n"
                                               L"K0+150 52.4\r\nK0+200 53.000 3.5 0.2\r\n");
    // Typed without extension: ".bghn" is added.
    Convert(L"T:\\Prj\\R1", L"T:\\Prj\\R1.bgz");
    EXPECT_TRUE(Shown(L"数据转化完成!"));
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\R1.bgz"), L"(100 52.310 52.280)\r\n(200 53.000)\r\n");
    ZDM::CZdmZrgFile ground;
    CBrokenChain chain;
    ASSERT_TRUE(ground.Read(L"T:\\Prj\\R1.bgz", &chain));
    ASSERT_EQ(ground.groundPoints.GetSize(), 2);
    EXPECT_DOUBLE_EQ(ground.groundPoints[0].stake, 100);
    EXPECT_DOUBLE_EQ(ground.groundPoints[0].elevation, 52.31);
    EXPECT_EQ(ground.groundPoints[0].hasElevation2, 1);
    EXPECT_DOUBLE_EQ(ground.groundPoints[0].elevation2, 52.28);
    EXPECT_EQ(RecordedGroundFile(), L"T:\\Prj\\R1.bgz");
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\R1.bgz"});

    // A second target: added to the project, the index left as it was.
    Convert(L"T:\\Prj\\R1.bghn", L"T:\\Prj\\other");
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\other.bgz"), L"(100 52.310 52.280)\r\n(200 53.000)\r\n");
    EXPECT_EQ(RecordedGroundFile(), L"T:\\Prj\\R1.bgz");
    // The list of given files grows over both conversions of this test, so the first target is
    // still in it.
    EXPECT_EQ(gradetest::ProjectFilesGiven(), (std::vector<std::wstring>{L"T:\\Prj\\R1.bgz", L"T:\\Prj\\other.bgz"}));
}

TEST_F(HtozDlgTest, AnArchiveSourceGivesTheCentreElevationsByStake) {
    Bghn::BghArray sections;
    Bghn::CBghData later(200);
    later.m_dMidElev1 = 51.25;
    later.m_bHasMidElev = true;
    Bghn::CBghData first(100);
    first.m_dMidElev1 = 50.5;
    first.m_bHasMidElev = true;
    // The sections are stored as 200, 150, 100, so the expected file shows both the sorting by
    // stake and the section at 150 being left out.
    sections.Add(later);
    sections.Add(Bghn::CBghData(150)); // no centre elevation, no points
    sections.Add(first);
    WriteArchive(Native(L"T:\\Prj\\old.bgh").wstring(), sections, 3);
    Convert(L"T:\\Prj\\old.bgh", L"T:\\Prj\\R1.bgz");
    // Archive elevations are numbers without typed digits and are written with three decimals:
    // 50.5 becomes 50.500.
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\R1.bgz"), L"(100 50.500)\r\n(200 51.250)\r\n");
}

TEST_F(HtozDlgTest, RefusedSourcesWriteNothing) {
    Bghn::BghArray one;
    one.Add(Bghn::CBghData(100));
    WriteArchive(Native(L"T:\\Prj\\damaged.bgh").wstring(), one, 1000); // a count past its bytes
    // The line itself would convert, so the refusal of this file rests on its extension.
    suitetest::WriteText(L"T:\\Prj\\R1.txt", L"K0+100 52.3 1 2\r\n");
    const struct {
        const wchar_t* source;
        const wchar_t* target;
        const wchar_t* message;
    } rows[] = {
        {L"T:\\Prj\\damaged.bgh", L"T:\\Prj\\R1.bgz", L"打开横断面自然标高文件错误！"},
        {L"T:\\Prj\\missing.bghn", L"T:\\Prj\\R1.bgz", L"指定的源文件:T:\\Prj\\missing.bghn不存在，请重新选择。"},
        {L"T:\\Prj\\R1.txt", L"T:\\Prj\\R1.bgz", L"指定的文件不是横断面自然标高文件，请重新选择。"},
        {L"", L"T:\\Prj\\R1.bgz", L"源文件不能为空!"},
        {L"T:\\Prj\\R1.txt", L"", L"目标文件不能为空!"},
    };
    for (const auto& row : rows) {
        Convert(row.source, row.target);
        EXPECT_TRUE(Shown(row.message)) << row.message;
        // The rows with a target all name the same one, so testing after each row shows which of
        // them wrote it.
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\R1.bgz")) << row.message;
    }
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

TEST_F(HtozDlgTest, AFailedWriteIsShownAndNothingRecorded) {
    suitetest::WriteText(L"T:\\Prj\\R1.bghn", L"K0+100 52.3 1 2\r\n");
    // A directory of the target's name makes creating the file fail while the source stays
    // readable.
    std::filesystem::create_directories(Native(L"T:\\Prj\\R1.bgz")); // a folder where the file goes
    Convert(L"T:\\Prj\\R1.bghn", L"T:\\Prj\\R1.bgz");
    EXPECT_TRUE(Shown(L"创建文件失败!"));
    EXPECT_FALSE(Shown(L"数据转化完成!"));
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

} // namespace
