// The foundation library's file and text services as the road model calls
// them.
#include "roadcore/model/corecalls.h"

#include "testkit/kittest.h"

#include "mfc/collections.h"

#include <filesystem>
#include <vector>

namespace {

class CoreCallsTest : public suitetest::KitTest {};

TEST_F(CoreCallsTest, FilesAndFoldersExistEmptyPathsDoNot) {
    std::filesystem::create_directories(Native(L"T:\\Data\\Sub"));
    suitetest::WriteText(L"T:\\Data\\a.dl", L"x");
    EXPECT_TRUE(DL::CoreIsExist(L"T:\\Data\\a.dl"));
    EXPECT_TRUE(DL::CoreIsExist(L"T:\\Data\\Sub"));
    EXPECT_FALSE(DL::CoreIsExist(L"T:\\Data\\b.dl"));
    EXPECT_FALSE(DL::CoreIsExist(L""));
    EXPECT_FALSE(DL::CoreIsExist(nullptr));
}

TEST_F(CoreCallsTest, LinesWrittenReadBackWithoutCommentsAndBlankLines) {
    std::filesystem::create_directories(Native(L"T:\\Data"));
    CStringArray lines;
    for (const wchar_t* line : {L"V1.0", L";一条注释", L"", L"K0+100 = K0+090  "})
        lines.Add(line);
    ASSERT_TRUE(DL::CoreWriteLines(L"T:\\Data\\b.dl", lines));
    CStringArray back;
    ASSERT_TRUE(DL::CoreReadLines(L"T:\\Data\\b.dl", back));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], CString(L"V1.0"));
    EXPECT_EQ(back[1], CString(L"K0+100 = K0+090"));
    EXPECT_FALSE(DL::CoreReadLines(L"T:\\Data\\none.dl", back));
    EXPECT_TRUE(back.IsEmpty());
}

TEST_F(CoreCallsTest, TheSplitterTrimsBlanksAndDropsEmptyPieces) {
    struct Row {
        const wchar_t* text;
        wchar_t separator;
        std::vector<const wchar_t*> pieces;
    } rows[] = {
        {L"60,80,60", L',', {L"60", L"80", L"60"}},
        {L" 60 , 80,,\t60 ,", L',', {L"60", L"80", L"60"}},
        {L"  下一个  上一个 X ", L' ', {L"下一个", L"上一个", L"X"}},
        {L"", L',', {}},
        {L" , ,", L',', {}},
    };
    for (const Row& r : rows) {
        CStringArray pieces;
        pieces.Add(L"old");
        EXPECT_EQ(DL::CoreSplit(r.text, r.separator, pieces), static_cast<int>(r.pieces.size()));
        ASSERT_EQ(pieces.GetSize(), static_cast<INT_PTR>(r.pieces.size()));
        for (std::size_t i = 0; i < r.pieces.size(); ++i)
            EXPECT_EQ(pieces[i], CString(r.pieces[i]));
    }
}

} // namespace
