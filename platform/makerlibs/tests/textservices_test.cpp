#include "makerlibs/corelib.h"

#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TextServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("corelib_text_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(m_dir);
    }
    std::string Bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path m_dir;
};

TEST(CorelibRealNumber, WholeTextMustBeOneNumber) {
    struct Row {
        const wchar_t* text;
        bool real;
    } rows[] = {
        {L"12", true},     {L"-12.5", true},  {L"+0.5", true}, {L".5", true},   {L"1250.", true},
        {L"1e3", true},    {L"2.5E-4", true}, {L"", false},    {L"-", false},   {L".", false},
        {L"K12.5", false}, {L"12.5a", false}, {L" 12", false}, {L"12 ", false}, {L"1.2.3", false},
        {L"1e", false},    {L"inf", false},   {L"nan", false}, {L"--1", false}, {L"a-12.5", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(corelib::IsRealNumber(r.text), r.real) << CString(r.text).GetString();
    EXPECT_FALSE(corelib::IsRealNumber(nullptr));
}

TEST(CorelibSplit, GivesNonEmptyPiecesInOrder) {
    CStringArray pieces;
    pieces.Add(L"old");
    EXPECT_EQ(corelib::SplitText(L",,a, b,,c,", L',', pieces), 3);
    ASSERT_EQ(pieces.GetSize(), 3);
    EXPECT_EQ(pieces[0], CString(L"a"));
    EXPECT_EQ(pieces[1], CString(L" b"));
    EXPECT_EQ(pieces[2], CString(L"c"));
    EXPECT_EQ(corelib::SplitText(L"", L',', pieces), 0);
    EXPECT_EQ(pieces.GetSize(), 0);
}

TEST(CorelibColor, IndexGivesTheHostsScreenColour) {
    EXPECT_EQ(corelib::ColorIndexToRgb(1), RGB(255, 0, 0));
    EXPECT_EQ(corelib::ColorIndexToRgb(5), RGB(0, 0, 255));
    EXPECT_EQ(corelib::ColorIndexToRgb(7), RGB(255, 255, 255));
    EXPECT_EQ(corelib::ColorIndexToRgb(-1), corelib::kNoColor);
    EXPECT_EQ(corelib::ColorIndexToRgb(256), corelib::kNoColor);
}

TEST_F(TextServicesTest, WrittenLinesAreAnsiCrLfAndReadBack) {
    const std::filesystem::path file = m_dir / "R1.dl";
    CStringArray lines;
    lines.Add(L"VORL80");
    lines.Add(L"道路 1000  ");
    lines.Add(L"");
    lines.Add(L"; a note");
    ASSERT_TRUE(corelib::WriteTextLines(file.wstring().c_str(), lines, true));
    EXPECT_EQ(Bytes(file), std::string("VORL80\r\n\xb5\xc0\xc2\xb7 1000\r\n\r\n; a note\r\n"));

    CStringArray read;
    read.Add(L"stale");
    ASSERT_TRUE(corelib::ReadTextLines(file.wstring().c_str(), read, L';'));
    ASSERT_EQ(read.GetSize(), 2); // the blank line and the comment are dropped
    EXPECT_EQ(read[0], CString(L"VORL80"));
    EXPECT_EQ(read[1], CString(L"道路 1000"));

    ASSERT_TRUE(corelib::ReadTextLines(file.wstring().c_str(), read, 0));
    EXPECT_EQ(read.GetSize(), 3);
}

TEST_F(TextServicesTest, AUtf8FileWithItsMarkReadsItsFirstLineWhole) {
    const std::filesystem::path file = m_dir / "R1.dl";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF\xE9\x81\x93\xE8\xB7\xAF 1000\r\nVORL80\r\n";
    CStringArray read;
    ASSERT_TRUE(corelib::ReadTextLines(file.wstring().c_str(), read, L';'));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], CString(L"道路 1000"));
    EXPECT_EQ(read[1], CString(L"VORL80"));
}

TEST_F(TextServicesTest, MissingFileReadsFalseAndEmpty) {
    CStringArray read;
    read.Add(L"stale");
    EXPECT_FALSE(corelib::ReadTextLines((m_dir / "none.dl").wstring().c_str(), read, L';'));
    EXPECT_EQ(read.GetSize(), 0);
    EXPECT_FALSE(corelib::ReadTextLines(L"", read, L';'));
}

TEST_F(TextServicesTest, WriterKeepsTheOldFileWhenItMayNotOrCannotReplaceIt) {
    const std::filesystem::path file = m_dir / "R1.dl";
    std::ofstream(file) << "old\r\n";
    CStringArray lines;
    lines.Add(L"new");
    EXPECT_FALSE(corelib::WriteTextLines(file.wstring().c_str(), lines, false));
    EXPECT_EQ(Bytes(file), "old\r\n");

    if (::geteuid() != 0) { // root writes into read-only folders
        std::filesystem::permissions(m_dir,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(corelib::WriteTextLines(file.wstring().c_str(), lines, true));
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
        EXPECT_EQ(Bytes(file), "old\r\n");
    }
    EXPECT_FALSE(corelib::WriteTextLines(m_dir.wstring().c_str(), lines, true)); // a folder
    EXPECT_TRUE(corelib::WriteTextLines(file.wstring().c_str(), lines, true));
    EXPECT_EQ(Bytes(file), "new\r\n");
}

} // namespace
