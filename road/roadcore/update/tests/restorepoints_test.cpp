// Restore points in a project of the sandbox: the file a restore point
// makes, listing, writing back newest first, discarding, and the entries and
// files that are refused or fail.
#include "frame_test.h"

#include "roadcore/update/dwgfiler.h"
#include "roadcore/update/restorepoints.h"

#include "roadstore/curprj.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/acstring.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "mfc/collections.h"
#include "mfc/file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using suitetest::Native;
using suitetest::NativeExists;
using suitetest::ReadBytes;

// Creates missing parent folders and replaces any earlier content. Binary mode keeps zero bytes
// and line ends as they are given.
void RestorePointsWrite(const std::wstring& path, const std::string& bytes) {
    fs::create_directories(Native(path).parent_path());
    std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sets the last-write and last-access times (seconds since 1970).
void RestorePointsSetTimes(const std::wstring& path, std::int64_t write, std::int64_t access) {
    // utimensat expects the access time first and the write time second, the reverse of this
    // helper's parameters.
    timespec times[2] = {{static_cast<time_t>(access), 0}, {static_cast<time_t>(write), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Native(path).c_str(), times, 0), 0);
}

struct Times {
    std::int64_t write, access;
};
// Whole seconds only, which suits the times set above. A content check reads the file and may move
// the access time, so the times have to be taken before it.
Times TimesOf(const std::wstring& path) {
    struct stat st {};
    EXPECT_EQ(::stat(Native(path).c_str(), &st), 0);
    return {st.st_mtime, st.st_atime};
}

// A missing folder counts as no points. directory_iterator promises no order, so the result is
// good for counting, or for its one entry when there is exactly one.
std::vector<fs::path> PointFiles() {
    std::vector<fs::path> out;
    const fs::path folder = Native(L"T:\\Prj\\BackUp");
    if (!fs::exists(folder)) return out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".backUp") out.push_back(entry.path());
    return out;
}

class RestorePointTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }

    // Searches the whole transcript of the test so far, so a text from an earlier step still
    // counts until the transcript is reset.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }

    // A restore point of the files, as the dynamic update makes one.
    static void Point(const std::vector<std::wstring>& files, const wchar_t* stake = L"K1+000",
                      const CString& dwg = CString()) {
        CStringArray list;
        for (const std::wstring& f : files)
            list.Add(f.c_str());
        ASSERT_TRUE(CUndoManager::AddOneRecord(L"联动更新", stake, list, dwg));
    }

    // Oldest point first, so index 0 is the earliest and the last index the newest.
    static AcArray<CUndoMark> Marks() {
        AcArray<CUndoMark> marks;
        EXPECT_TRUE(CUndoManager::GetAllData(marks));
        return marks;
    }
};

TEST_F(RestorePointTest, APointKeepsEachFileWithItsTimesInFileOrder) {
    const std::wstring a = L"T:\\Prj\\R1.bgs", b = L"T:\\Prj\\data\\R1.hdr", c = L"T:\\Prj\\R1.zdm";
    RestorePointsWrite(a, "alpha");
    // The explicit length keeps the zero byte; without it the string would end after "b". The next
    // file is empty, so both awkward contents are covered.
    RestorePointsWrite(b, std::string("b\0ta", 4));
    RestorePointsWrite(c, "");
    // Write and access times differ by 100, 200 and 300 seconds, so exchanged fields or times
    // taken from another file would show.
    RestorePointsSetTimes(a, 1500000000, 1500000100);
    RestorePointsSetTimes(b, 1600000000, 1600000200);
    RestorePointsSetTimes(c, 1700000000, 1700000300);
    Point({a, b, c, L"T:\\Prj\\missing.bgs"}, L"K2+100");

    const std::vector<fs::path> points = PointFiles();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        points[0].filename().string(),
        std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}\.backUp)")))
        << points[0];

    const std::string bytes = ReadBytes(L"T:\\Prj\\BackUp\\" + points[0].filename().wstring());
    CRDDwgFiler::Bytes data;
    for (char ch : bytes)
        data.append(static_cast<Adesk::UInt8>(ch));
    CRDDwgFiler r;
    r.SetData(data);
    // The filer reads in sequence without field names, so the reads must follow the stored order:
    // version, time, stake, description, count, the files, then the drawing copy. One read too
    // many or too few shifts all that follow.
    Adesk::Int32 version = 0, count = 0;
    std::int64_t time = 0;
    AcString stake, desc;
    ASSERT_EQ(r.readInt32(&version), Acad::eOk);
    EXPECT_EQ(version, 1);
    r.readBytes(&time, 8);
    // Allows a minute between making the point and this check.
    EXPECT_NEAR(static_cast<double>(time), static_cast<double>(std::time(nullptr)), 60);
    r.readString(stake);
    r.readString(desc);
    EXPECT_EQ(std::wstring(stake.kwszPtr()), L"K2+100");
    EXPECT_EQ(std::wstring(desc.kwszPtr()), L"联动更新");
    ASSERT_EQ(r.readInt32(&count), Acad::eOk);
    ASSERT_EQ(count, 3) << "a missing file is left out";
    struct Expected {
        const wchar_t* path;
        std::string content;
        std::int64_t write, access;
    } expected[] = {
        {L".\\R1.bgs", "alpha", 1500000000, 1500000100},
        {L".\\data\\R1.hdr", std::string("b\0ta", 4), 1600000000, 1600000200},
        {L".\\R1.zdm", "", 1700000000, 1700000300},
    };
    for (const Expected& e : expected) {
        AcString path;
        // Starts at -1, which matches no expected size, so a read that left it unchanged would not
        // pass.
        Adesk::Int32 size = -1;
        ASSERT_EQ(r.readString(path), Acad::eOk);
        EXPECT_EQ(std::wstring(path.kwszPtr()), e.path);
        ASSERT_EQ(r.readInt32(&size), Acad::eOk);
        // ASSERT and not EXPECT: the size decides how much is allocated and read next.
        ASSERT_EQ(size, static_cast<Adesk::Int32>(e.content.size()));
        std::string content(static_cast<size_t>(size), '\0');
        r.readBytes(content.data(), content.size());
        EXPECT_EQ(content, e.content);
        std::int64_t created = 0, write = 0, access = 0;
        r.readBytes(&created, 8);
        r.readBytes(&write, 8);
        ASSERT_EQ(r.readBytes(&access, 8), Acad::eOk);
        // The creation time cannot be set through utimensat, so only its presence is checked and
        // not its value.
        EXPECT_NE(created, 0);
        EXPECT_EQ(write, e.write) << e.path;
        EXPECT_EQ(access, e.access) << e.path;
    }
    // Starts as true so that the false expected below has to come from the file.
    bool hasDwg = true;
    AcString dwg;
    ASSERT_EQ(r.readBool(&hasDwg), Acad::eOk);
    ASSERT_EQ(r.readString(dwg), Acad::eOk);
    EXPECT_FALSE(hasDwg);
    EXPECT_TRUE(dwg.isEmpty());
    // The position equals the file's length, so nothing follows the last field.
    EXPECT_EQ(r.tell(), static_cast<Adesk::Int64>(bytes.size()));
}

TEST_F(RestorePointTest, RestoringTheOldestUndoesEveryLaterPointAndDiscardsThemAll) {
    const std::wstring a = L"T:\\Prj\\R1.bgs", b = L"T:\\Prj\\R1.hdr";
    RestorePointsWrite(a, "a0");
    RestorePointsWrite(b, "b0");
    RestorePointsSetTimes(a, 1500000000, 1500000001);
    // The three points hold a0; then a1 and b0; then b2. The files are changed after each one,
    // ending as a3 and b3.
    Point({a});
    RestorePointsWrite(a, "a1");
    Point({a, b});
    RestorePointsWrite(b, "b2");
    Point({b});
    RestorePointsWrite(a, "a3");
    RestorePointsWrite(b, "b3");

    AcArray<CUndoMark> marks = Marks();
    ASSERT_EQ(marks.length(), 3);
    // Written back newest first: b2, then a1 with b0, then a0, which leaves a0 and b0. Oldest
    // first would end with a1 and b2, the states of the later points.
    ASSERT_TRUE(CUndoManager::Undo(marks, 0));
    // The times first: reading the file moves its last-access time.
    EXPECT_EQ(TimesOf(a).write, 1500000000);
    EXPECT_EQ(TimesOf(a).access, 1500000001);
    EXPECT_EQ(ReadBytes(a), "a0");
    EXPECT_EQ(ReadBytes(b), "b0") << "the second point's copy of b is written back too";
    EXPECT_EQ(marks.length(), 0);
    EXPECT_TRUE(PointFiles().empty());
}

TEST_F(RestorePointTest, RestoringTheNewestDiscardsOnlyIt) {
    const std::wstring a = L"T:\\Prj\\R1.bgs";
    RestorePointsWrite(a, "a0");
    Point({a});
    RestorePointsWrite(a, "a1");
    Point({a});
    RestorePointsWrite(a, "a2");
    AcArray<CUndoMark> marks = Marks();
    ASSERT_EQ(marks.length(), 2);
    // Points made within the same second have equal times, so the order can only be checked as not
    // descending.
    ASSERT_LE(marks[0].m_time, marks[1].m_time);
    // The newest point holds a1, so that is what returns. The older point, holding a0, stays
    // listed and on disk.
    ASSERT_TRUE(CUndoManager::Undo(marks, 1));
    EXPECT_EQ(ReadBytes(a), "a1");
    EXPECT_EQ(marks.length(), 1);
    EXPECT_EQ(PointFiles().size(), 1u);
    // One mark is left, so index 1 is now just past the end; a negative index is refused as well.
    EXPECT_FALSE(CUndoManager::Undo(marks, 1));
    EXPECT_FALSE(CUndoManager::Undo(marks, -1));
}

TEST_F(RestorePointTest, DamagedOrForeignPointsAreNotListed) {
    const std::wstring a = L"T:\\Prj\\R1.bgs";
    RestorePointsWrite(a, "content");
    Point({a});
    // This valid point is the source of the damaged variants and must remain the single one listed
    // in each case.
    const fs::path good = PointFiles().at(0);
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string version2 = bytes;
    // The version is a little-endian 32-bit number at the start of the file, so changing the first
    // byte turns 1 into 2.
    version2[0] = 2;
    std::string hugeCount = bytes;
    // The file count sits after the version, the time and the two texts.
    const size_t countAt = 4 + 8 + (4 + 1 + 12) + (4 + 1 + 8);
    // countAt is 4 + 8 + 17 + 13 = 42, where 12 and 8 are the bytes of six and four UTF-16
    // characters. The new count is 0x0FFFFFFF, positive but far more entries than the file can
    // hold.
    hugeCount.replace(countAt, 4, std::string("\xFF\xFF\xFF\x0F", 4));
    std::string hugeSize = bytes;
    // After the count at 42 come the 4 bytes of the count and 21 for the path .\R1.bgs, so the
    // size sits at 67. It becomes 0x40000000, one gibibyte. The length argument is needed because
    // the literal starts with zero bytes.
    hugeSize.replace(countAt + 4 + (4 + 1 + 16), 4, std::string("\x00\x00\x00\x40", 4));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 2", version2},
        {"cut short", bytes.substr(0, bytes.size() - 3)},
        {"a count past the end", hugeCount},
        {"a size past the end", hugeSize},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so at most one damaged point lies beside the valid
        // one.
        RestorePointsWrite(L"T:\\Prj\\BackUp\\bad.backUp", c.bytes);
        AcArray<CUndoMark> marks = Marks();
        ASSERT_EQ(marks.length(), 1) << c.what;
        EXPECT_EQ(marks[0].m_strRecordFile,
                  CString(L"T:\\Prj\\BackUp\\") + good.filename().wstring().c_str());
    }
}

TEST_F(RestorePointTest, EntriesOutsideTheProjectAreSkippedAndNamed) {
    RestorePointsWrite(L"T:\\x.bgs", "outside");
    RestorePointsWrite(L"T:\\Prj\\R1.bgs", "inside");
    CUndoItem item;
    for (const wchar_t* path : {L"T:\\x.bgs", L"T:\\Prj\\R1.bgs"}) {
        // The constructor takes in the file's present content, so "outside" and "inside" are held
        // before the files change below.
        CFileUndoData file{CString(path)};
        ASSERT_TRUE(file.m_bValid);
        item.m_files.append(file);
    }
    fs::create_directories(Native(L"T:\\Prj\\BackUp"));
    ASSERT_TRUE(item.SaveData(L"T:\\Prj\\BackUp\\p.backUp", true));
    // The text is stored as UTF-16, two bytes a character, so the search pattern has a zero after
    // each one and needs its length of 8 given.
    EXPECT_NE(ReadBytes(L"T:\\Prj\\BackUp\\p.backUp").find(std::string("\x2E\x00\x2E\x00\x5C\x00x\x00", 8)),
              std::string::npos)
        << "stored as ..\\x.bgs";
    RestorePointsWrite(L"T:\\x.bgs", "changed");
    RestorePointsWrite(L"T:\\Prj\\R1.bgs", "changed");

    frametest::TraceLines trace;
    AcArray<CUndoMark> marks = Marks();
    CStringArray skipped;
    // A skipped entry does not make the restore fail: it returns true and reports the path in the
    // third argument, resolved from ..\x.bgs to a full path.
    ASSERT_TRUE(CUndoManager::Undo(marks, 0, &skipped));
    EXPECT_EQ(ReadBytes(L"T:\\x.bgs"), "changed");
    EXPECT_EQ(ReadBytes(L"T:\\Prj\\R1.bgs"), "inside");
    ASSERT_EQ(skipped.GetSize(), 1);
    EXPECT_EQ(skipped[0], L"T:\\x.bgs");
    EXPECT_TRUE(trace.Has(L"还原文件T:\\x.bgs不在项目目录内,未还原"));
}

// A point brought from elsewhere may store absolute paths that climb out of
// the project through "..": neither the entry nor the drawing copy is touched.
TEST_F(RestorePointTest, PathsClimbingOutOfTheProjectAreSkipped) {
    RestorePointsWrite(L"T:\\x.bgs", "outside");
    RestorePointsWrite(L"T:\\copy.dwg", "drawing");
    const std::string content = "forged";
    // Written field by field in the order the point file is read, since no ordinary restore point
    // would store such paths.
    CRDDwgFiler w;
    w.writeInt32(1);
    const std::int64_t time = 1700000000, zero = 0;
    w.writeBytes(&time, 8);
    w.writeString(L"K1+000");
    w.writeString(L"forged");
    w.writeInt32(2);
    // Both paths begin with the project folder as text and yet lead to T:\x.bgs, so comparing
    // beginnings is not enough. The second also mixes the separators and goes down a folder before
    // climbing two.
    for (const wchar_t* stored : {L"T:\\Prj\\..\\x.bgs", L"T:\\Prj\\sub/../../x.bgs"}) {
        w.writeString(stored);
        w.writeInt32(static_cast<Adesk::Int32>(content.size()));
        w.writeBytes(content.data(), content.size());
        // The creation, write and access times of the entry, 8 bytes each.
        for (int i = 0; i < 3; ++i)
            w.writeBytes(&zero, 8);
    }
    w.writeBool(true);
    w.writeString(L"T:\\Prj\\..\\copy.dwg");
    const CRDDwgFiler::Bytes& data = w.GetData();
    RestorePointsWrite(L"T:\\Prj\\BackUp\\p.backUp",
          std::string(reinterpret_cast<const char*>(data.asArrayPtr()), static_cast<size_t>(data.length())));

    AcArray<CUndoMark> marks = Marks();
    ASSERT_EQ(marks.length(), 1);
    CStringArray skipped;
    ASSERT_TRUE(CUndoManager::Undo(marks, 0, &skipped));
    EXPECT_EQ(ReadBytes(L"T:\\x.bgs"), "outside");
    EXPECT_EQ(skipped.GetSize(), 2);
    EXPECT_TRUE(NativeExists(L"T:\\copy.dwg"));
    // The drawing copy is neither deleted nor offered for opening, and no answer had to be
    // scripted for it.
    EXPECT_FALSE(Shown(L"是否打开备份图形"));
}

TEST_F(RestorePointTest, AFileThatCannotBeWrittenBackKeepsEveryPoint) {
    // The failed write is reported in a message box for which no answer is scripted.
    m_checkMessageBoxes = false;
    const std::wstring a = L"T:\\Prj\\R1.bgs", b = L"T:\\Prj\\sub\\R1.hdr";
    RestorePointsWrite(a, "a0");
    RestorePointsWrite(b, "b0");
    Point({a, b});
    RestorePointsWrite(a, "a1");
    // Without its folder R1.hdr cannot be written back, while R1.bgs still can.
    fs::remove_all(Native(L"T:\\Prj\\sub"));

    AcArray<CUndoMark> marks = Marks();
    EXPECT_FALSE(CUndoManager::Undo(marks, 0));
    EXPECT_EQ(ReadBytes(a), "a0") << "the other files are still written back";
    // The point stays listed and on disk after a partial restore, so it can be tried again once
    // the cause is gone.
    EXPECT_EQ(marks.length(), 1);
    EXPECT_EQ(PointFiles().size(), 1u);
    EXPECT_TRUE(Shown(L"R1.hdr"));
}

TEST_F(RestorePointTest, TheDrawingCopyIsOfferedAndDiscardedWithItsPoint) {
    const std::wstring a = L"T:\\Prj\\R1.bgs", dwg = L"T:\\Prj\\BackUp\\R1_copy.dwg";
    RestorePointsWrite(a, "a0");
    RestorePointsWrite(dwg, "drawing");
    Point({a}, L"K0+500", dwg.c_str());
    AcArray<CUndoMark> marks = Marks();
    ASSERT_EQ(marks.length(), 1);
    EXPECT_TRUE(marks[0].m_bHasDwgBackup);
    EXPECT_EQ(marks[0].m_strDwgBackup, dwg.c_str());
    // Answers the question whether to open the drawing copy. Declining does not keep the copy: it
    // is deleted together with its point.
    Script(L"no");
    ASSERT_TRUE(CUndoManager::Undo(marks, 0));
    EXPECT_TRUE(Shown(L"是否打开备份图形:T:\\Prj\\BackUp\\R1_copy.dwg"));
    EXPECT_FALSE(NativeExists(dwg));
}

TEST_F(RestorePointTest, ClearingRemovesThePointsButNotTheDrawingCopies) {
    const std::wstring a = L"T:\\Prj\\R1.bgs", dwg = L"T:\\Prj\\BackUp\\copy.dwg";
    RestorePointsWrite(a, "a0");
    RestorePointsWrite(dwg, "drawing");
    Point({a}, L"K0+000", dwg.c_str());
    Point({a});
    CUndoManager::ClearUndoData();
    EXPECT_TRUE(PointFiles().empty());
    // Undo deletes the drawing copy of a point it discards; clearing leaves it on disk.
    EXPECT_TRUE(NativeExists(dwg));
    EXPECT_EQ(Marks().length(), 0);
}

TEST_F(RestorePointTest, DataUndoWithoutPointsSaysSo) {
    Script(L"ok");
    CUndoManager::DataUndo();
    EXPECT_TRUE(Shown(L"提示: 当前设计没有还原点!"));
    EXPECT_FALSE(Shown(L"还原文件成功！"));
}

TEST_F(RestorePointTest, DataUndoRestoresTheChosenPointAfterConfirmation) {
    const std::wstring a = L"T:\\Prj\\R1.bgs";
    RestorePointsWrite(a, "a0");
    RestorePointsSetTimes(a, 1500000000, 1500000002);
    Point({a}, L"K0+100");
    RestorePointsWrite(a, "a1");
    Point({a}, L"K0+200");
    RestorePointsWrite(a, "a2");
    // The newest point is row 0 (number 1); the oldest is chosen. Confirming
    // without a row asks for one first; "no" to the question keeps the dialog.
    Script(L"ok\nok\nchoose 120 1\nok\nno\nok\nyes\nok");
    // The script runs as follows: ok without a row brings the request to choose, which ok closes;
    // row 1 is chosen; ok and no return to the dialog; ok and yes restore; the last ok closes the
    // success message.
    CUndoManager::DataUndo();
    EXPECT_TRUE(Shown(L"提示: 请选择还原点!"));
    // Row 1 carries number 2, because the dialog lists the newest point first while GetAllData
    // puts the oldest first.
    EXPECT_TRUE(Shown(L"确认: 要还原到还原点“K0+100”(编号2，创建时间"));
    EXPECT_TRUE(Shown(L"Tarvel提示: 还原文件成功！"));
    EXPECT_EQ(ReadBytes(a), "a0");
    // Only the write time is compared, as reading the content just before may have moved the
    // access time.
    EXPECT_EQ(TimesOf(a).write, 1500000000);
    EXPECT_TRUE(PointFiles().empty());
}

TEST_F(RestorePointTest, DataUndoNamesTheEntriesItLeftOut) {
    RestorePointsWrite(L"T:\\x.bgs", "outside");
    CUndoItem item;
    CFileUndoData file{CString(L"T:\\x.bgs")};
    item.m_files.append(file);
    fs::create_directories(Native(L"T:\\Prj\\BackUp"));
    ASSERT_TRUE(item.SaveData(L"T:\\Prj\\BackUp\\p.backUp", true));
    // The folder holds a single point, so row 0 is the one to choose; the last ok closes the
    // message that names the skipped file.
    Script(L"choose 120 0\nok\nyes\nok");
    CUndoManager::DataUndo();
    EXPECT_TRUE(Shown(L"Tarvel提示: 以下文件不在项目目录内，未还原:\nT:\\x.bgs"));
    EXPECT_FALSE(Shown(L"还原文件成功！")) << "an entry left out is no success";
}

// The project folder and the entries may be written with either separator,
// as the path mapper takes them: the entries inside are restored.
TEST_F(RestorePointTest, ForwardSlashesInTheProjectOrTheEntriesStillRestore) {
    // The rows cover forward slashes in the project, in the file, in both, and a project path with
    // other letter case and a doubled separator.
    const struct {
        const wchar_t* project;
        const wchar_t* file;
    } rows[] = {
        {L"T:/Prj/Prj.dlproj", L"T:/Prj/R1.bgs"},
        {L"T:/Prj/Prj.dlproj", L"T:\\Prj\\sub\\R1.hdr"},
        {L"T:\\Prj\\Prj.dlproj", L"T:/Prj/sub/R2.hdr"},
        {L"t:/prj//Prj.dlproj", L"T:\\Prj/sub\\R3.hdr"},
    };
    for (const auto& row : rows) {
        const std::string label = platform::WideToUtf8(row.project) + " " + platform::WideToUtf8(row.file);
        // The project is set anew for each row, so its path is taken in exactly the spelling under
        // test.
        ASSERT_TRUE(DL::SetCurPrj(row.project)) << label;
        RestorePointsWrite(row.file, "before");
        Point({row.file});
        RestorePointsWrite(row.file, "after");
        Script(L"choose 120 0\nok\nyes\nok");
        CUndoManager::DataUndo();
        EXPECT_EQ(ReadBytes(row.file), "before") << label;
        EXPECT_TRUE(Shown(L"Tarvel提示: 还原文件成功！")) << label;
        // The skip message must be absent too, since an entry wrongly taken as outside the project
        // would be named there.
        EXPECT_FALSE(Shown(L"未还原")) << label;
        EXPECT_TRUE(PointFiles().empty()) << label;
        // Clears the transcript; otherwise the success text of one row would satisfy the check of
        // the next.
        platform::Interaction::Instance().Reset();
    }
}

TEST_F(RestorePointTest, ADrawingCopyOpenInTheHostIsNotDeleted) {
    const std::wstring a = L"T:\\Prj\\R1.bgs", dwg = L"T:\\Prj\\BackUp\\open.dxf";
    RestorePointsWrite(a, "a0");
    fs::create_directories(Native(L"T:\\Prj\\BackUp"));
    ASSERT_EQ(Db()->saveAs(dwg.c_str()), Acad::eOk);
    // From here on the copy is open as a document in the host, which is the state that must
    // prevent its deletion.
    ASSERT_EQ(AcApDocManager::instance()->appContextOpenDocument(dwg.c_str()), Acad::eOk);
    Point({a}, L"K0+000", dwg.c_str());
    AcArray<CUndoMark> marks = Marks();
    Script(L"no");
    ASSERT_TRUE(CUndoManager::Undo(marks, 0));
    // The copy stays because it is open, but that does not hold up the rest: the restore succeeds
    // and the point file is removed.
    EXPECT_TRUE(NativeExists(dwg));
    EXPECT_TRUE(PointFiles().empty());
}

} // namespace
