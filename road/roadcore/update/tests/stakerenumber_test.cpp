// Text data files renumbered after a road's broken chains changed: stake
// texts, the stake-list, profile-settings and superelevation rules, and a
// file read and written back.
#include "roadcore/update/stakerenumber.h"

#include "roadstore/brokenchain.h"

#include "testkit/kittest.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class StakeRenumberTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Behind the break the written stake was station + 100 and is now station + 50. A stake on
        // chain b therefore drops by 50, while chain a, which ends at station 1000 in both, keeps
        // its numbers.
        m_old.AddOneBC(1000.0, 1100.0); // chain b starts at written 1100, station 1000
        m_new.AddOneBC(1000.0, 1050.0); // now at written 1050
    }

    // Lines and Texts convert in both directions, keeping order and empty strings, so a whole list
    // can be compared in one expectation.
    static CStringArray Lines(const std::vector<std::wstring>& texts) {
        CStringArray lines;
        for (const auto& text : texts)
            lines.Add(text.c_str());
        return lines;
    }
    static std::vector<std::wstring> Texts(const CStringArray& lines) {
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            out.emplace_back(lines[i].GetString());
        return out;
    }

    CBrokenChain m_old, m_new;
};

TEST_F(StakeRenumberTest, AStakeKeepsItsPlaceOnTheRoad) {
    struct Row {
        const wchar_t* written;
        const wchar_t* renumbered;
    };
    // Each stake goes to its station by the old chains and back to a written stake by the new
    // ones: b1100.5 is station 1000.5 and becomes b1050.5. A plain 1200 lies beyond the end of
    // chain a, so it is taken as b1200 and comes back with its letter.
    const Row rows[] = {
        {L"b1200", L"b1150"}, // station 1100
        {L"1200", L"b1150"},  // no letter: the chain that carries it
        {L"a900", L"a900"},   // before the break nothing moves
        {L"b1100.5", L"b1050.5"},
        {L"备注", L"备注"}, // no stake: kept
        {L"", L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        EXPECT_EQ(std::wstring(roadupdate::RenumberStake(row.written, m_old, m_new).GetString()),
                  row.renumbered);
    }
}

TEST_F(StakeRenumberTest, ProfileSettingsChangeOnlyTheirStakeFields) {
    // Outside the table the key decides: 其他 is not a stake setting, so its b1200 stays. Inside it
    // the key does not matter and the field right after the equals sign is renumbered, so the
    // third field of row 1 keeps b1200. An empty field stays empty.
    CStringArray lines = Lines({
        L"平面标注桩号=a900  b1200",
        L"其他=b1200",
        L"[表格开始]",
        L"1=b1200,1200,b1200",
        L"2=,5",
        L"加桩=b1200", // inside the table only the first field counts
        L"[表格结束]",
        L"加桩=b1200", // the line right after the table is examined too
        L"竖曲线加密桩号=",
    });
    roadupdate::RenumberProfileSettings(lines, m_old, m_new);
    // The two stakes of the first line were parted by two spaces and come back with one, so a list
    // of stakes is joined anew and its spacing is not kept.
    EXPECT_EQ(Texts(lines), (std::vector<std::wstring>{
                                L"平面标注桩号=a900 b1150",
                                L"其他=b1200",
                                L"[表格开始]",
                                L"1=b1150,1200,b1200",
                                L"2=,5",
                                L"加桩=b1150",
                                L"[表格结束]",
                                L"加桩=b1150",
                                L"竖曲线加密桩号=",
                            }));
}

TEST_F(StakeRenumberTest, SuperelevationChangesTheFirstItemOnly) {
    // The item is replaced by its position, not by searching for its text, so the last 1200 of the
    // fourth line stays. The blanks and the tab around the item stay too. A line with three items
    // is left alone, as is the VORL& line.
    CStringArray lines = Lines({
        L"VORL& b1200 1 2 3",
        L"b1200 1200 2.0 -2.0", // an elevation that reads like the old stake stays
        L"b1200 1 2",           // fewer than four items
        L"  1200\t1 1 1200",
    });
    roadupdate::RenumberSuperelevation(lines, m_old, m_new);
    EXPECT_EQ(Texts(lines), (std::vector<std::wstring>{
                                L"VORL& b1200 1 2 3",
                                L"b1150 1200 2.0 -2.0",
                                L"b1200 1 2",
                                L"  b1150\t1 1 1200",
                            }));

    // In a stake list the whole entry is the stake, and an entry that is none, such as x, is kept.
    CStringArray list = Lines({L"a900", L"b1200", L"x"});
    roadupdate::RenumberStakeList(list, m_old, m_new);
    EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"a900", L"b1150", L"x"}));
}

TEST_F(StakeRenumberTest, AFileIsWrittenBackAndAMissingOneNamed) {
    const std::wstring path = L"T:\\Prj\\R1.cgt";
    // An output stream does not create directories, so the folder has to be there first.
    std::filesystem::create_directories(Native(path).parent_path());
    {
        // Binary mode keeps each \r\n as written. The enclosing block closes the stream, so the
        // bytes are in the file before the renumbering reads it.
        std::ofstream out(Native(path), std::ios::binary);
        out << "VORL& 1\r\nb1200 1200 2 2\r\n";
    }
    CString failure;
    ASSERT_TRUE(roadupdate::RenumberTextFile(path.c_str(), roadupdate::StakeTextFile::kSuperelevation,
                                             L"超高图", m_old, m_new, failure));
    std::ifstream in(Native(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "VORL& 1\r\nb1150 1200 2 2\r\n");

    const CString missing = L"T:\\Prj\\R2.cgt";
    EXPECT_FALSE(roadupdate::RenumberTextFile(missing, roadupdate::StakeTextFile::kSuperelevation, L"超高图",
                                              m_old, m_new, failure));
    // The message is made of the caller's label and the path, so the label passed in is what the
    // user reads. The failed call must not leave an empty file behind either.
    EXPECT_EQ(failure, L"读取超高图T:\\Prj\\R2.cgt失败");
    EXPECT_FALSE(std::filesystem::exists(Native(missing.GetString())));
}

} // namespace
