// The command DATAUNDO as the user runs it in the host, and restore points
// of a project that has been moved to another folder.
#include "frame_test.h"

#include "roadcore/update/restorepoints.h"

#include "base/interaction.h"
#include "mfc/collections.h"
#include "roadstore/curprj.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using suitetest::Native;
using suitetest::ReadBytes;

// Binary mode and truncation make the file hold exactly these bytes, so ReadBytes can be compared
// with them directly.
void Write(const std::wstring& path, const std::string& bytes) {
    fs::create_directories(Native(path).parent_path());
    std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// utimensat takes the access time first and the modification time second, the reverse of this
// function's parameters.
void SetTimes(const std::wstring& path, std::int64_t write, std::int64_t access) {
    timespec times[2] = {{static_cast<time_t>(access), 0}, {static_cast<time_t>(write), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Native(path).c_str(), times, 0), 0);
}

// Whole seconds, which is enough because SetTimes sets the nanoseconds to zero.
std::int64_t WriteTime(const std::wstring& path) {
    struct stat st {};
    EXPECT_EQ(::stat(Native(path).c_str(), &st), 0);
    return st.st_mtime;
}

// Searches everything shown so far, so a text from an earlier command in the same case counts too.
bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// Makes a restore point that keeps the file as it is now, so a case writes the old content first
// and the new content after the call.
void Point(const std::wstring& file, const wchar_t* stake) {
    CStringArray list;
    list.Add(file.c_str());
    ASSERT_TRUE(CUndoManager::AddOneRecord(L"联动更新", stake, list, CString()));
}

// Opens a project for each case. The drawing is made only by the case that runs the command, and
// is released before the base class tears down.
class DataUndoCommandTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        // The system settings the module's start-up looks for.
        suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[系统]\r\n");
    }
    void TearDown() override {
        m_drawing.reset();
        RoadTest::TearDown();
    }
    std::unique_ptr<suitetest::Drawing> m_drawing;
};

TEST_F(DataUndoCommandTest, TheCommandRestoresTheChosenPointInTheHost) {
    m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    const std::wstring a = L"T:\\Prj\\R1.bgs";
    Write(a, "a0");
    // Set before the first point is made, so that restoring can be seen to bring back the write
    // time as well as the content.
    SetTimes(a, 1500000000, 1500000002);
    Point(a, L"K0+100");
    Write(a, "a1");
    // The first point now holds a0 and the second a1, while the file goes on to a2. The list shows
    // the newest first, so row 1 is the first point and must give a0.
    Point(a, L"K0+200");
    Write(a, "a2");
    // The oldest point is row 1; the question is answered yes, the message OK.
    Script(L"choose 120 1\nok\nyes\nok");
    Eval(L"(command \"DATAUNDO\")");
    EXPECT_TRUE(Shown(L"还原文件成功！"));
    EXPECT_EQ(ReadBytes(a), "a0");
    EXPECT_EQ(WriteTime(a), 1500000000);
    AcArray<CUndoMark> marks;
    CUndoManager::GetAllData(marks);
    // Both points are gone: restoring the oldest uses up the later one as well. The second command
    // therefore finds nothing and needs just one OK.
    EXPECT_EQ(marks.length(), 0);

    Script(L"ok");
    Eval(L"(command \"DATAUNDO\")");
    EXPECT_TRUE(Shown(L"当前设计没有还原点!"));
}

TEST_F(DataUndoCommandTest, AMovedProjectRestoresInItsNewFolder) {
    StartAppInfo();
    Write(L"T:\\Prj\\Data\\R1.bgs", "old");
    Point(L"T:\\Prj\\Data\\R1.bgs", L"K0+100");
    Write(L"T:\\Prj\\Data\\R1.bgs", "new");

    // Moved after the point was made, so the point was recorded under T:\Prj and has to be
    // restored under T:\Moved.
    fs::rename(Native(L"T:\\Prj"), Native(L"T:\\Moved"));
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\Moved\\Prj.dlproj"));
    AcArray<CUndoMark> marks;
    ASSERT_TRUE(CUndoManager::GetAllData(marks));
    ASSERT_EQ(marks.length(), 1);
    CStringArray skipped;
    ASSERT_TRUE(CUndoManager::Undo(marks, 0, &skipped));
    // Nothing may be reported as lying outside the project, although the file's folder has changed
    // since the point was made.
    EXPECT_EQ(skipped.GetSize(), 0);
    EXPECT_EQ(ReadBytes(L"T:\\Moved\\Data\\R1.bgs"), "old");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\Data\\R1.bgs")) << "nothing is written at the old place";
    EXPECT_EQ(marks.length(), 0);
}

} // namespace
