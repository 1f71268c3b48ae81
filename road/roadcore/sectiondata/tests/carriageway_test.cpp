// Numbering the lanes of sorted standard cross-sections.
#include "roadcore/sectiondata/hdmfile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using HDM::CBlkData;
using HDM::CHdmDataFile;
using HDM::CSesData;

// A side from letters: K fast, M slow, L green belt, R sidewalk; a "2" after
// a letter makes the board crowned; "s" after it gives slope -1 instead of -2.
HDM::CBlkDataArray Side(const std::string& layout) {
    HDM::CBlkDataArray boards;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        CBlkData b;
        b.m_nType = static_cast<int>(std::string("KMLR").find(layout[i])) + 1;
        b.m_dWidth = 3;
        b.m_dCrossSlope = -2;
        while (i + 1 < layout.size() && (layout[i + 1] == '2' || layout[i + 1] == 's')) {
            if (layout[++i] == '2') {
                b.m_bTwoWay = true;
                b.m_dCrossSlope = 1;
            } else {
                b.m_dCrossSlope = -1;
            }
        }
        boards.Add(b);
    }
    return boards;
}

CSesData Section(double stake, const std::string& left, const std::string& right) {
    CSesData s;
    s.m_dStake = stake;
    s.m_LeftBlkArr.Copy(Side(left));
    s.m_RightBlkArr.Copy(Side(right));
    return s;
}

// "number/second" of each board, left side then "|" then right side.
std::string Numbers(const CSesData& s) {
    std::string text;
    for (const HDM::CBlkDataArray* side : {&s.m_LeftBlkArr, &s.m_RightBlkArr}) {
        if (side == &s.m_RightBlkArr) text += "|";
        for (int i = 0; i < side->GetSize(); ++i)
            text += std::to_string((*side)[i].m_nMark1) + "/" + std::to_string((*side)[i].m_nMark2) + " ";
    }
    return text;
}

TEST(CarriagewayNumbers, TheFirstSectionCountsLeftThenRight) {
    struct Row {
        const char* left;
        const char* right;
        const char* numbers;
    };
    const Row rows[] = {
        {"KLMR", "KLMR", "1/0 0/0 2/0 0/0 |3/0 0/0 4/0 0/0 "},
        {"K2", "K", "1/2 |3/0 "},
        {"KL2M", "K", "1/0 0/2 3/0 |4/0 "},
    };
    for (const Row& r : rows) {
        HDM::CSesDataArray sections;
        sections.Add(Section(0, r.left, r.right));
        ASSERT_TRUE(CHdmDataFile::CalBlkIndex(sections));
        EXPECT_EQ(Numbers(sections[0]), r.numbers) << r.left;
    }
    HDM::CSesDataArray none;
    EXPECT_FALSE(CHdmDataFile::CalBlkIndex(none));
}

TEST(CarriagewayNumbers, LaterSectionsKeepSeenLayoutsAndContinueTheOuterLane) {
    HDM::CSesDataArray sections;
    sections.Add(Section(0, "KLMR", "KLMR"));
    // New left layout: the outer lane continues the slow lane's 2, the inner
    // lanes take the lowest numbers the section leaves free.
    sections.Add(Section(100, "KKLMR", "KLMR"));
    // Width alone changes nothing; a new slope renumbers the side, which
    // keeps its numbers all the same.
    sections.Add(Section(200, "KLMR", "KLMR"));
    sections.Add(Section(300, "KLMR", "KsLMR"));
    sections[2].m_LeftBlkArr[0].m_dWidth = 4;
    ASSERT_TRUE(CHdmDataFile::CalBlkIndex(sections));
    EXPECT_EQ(Numbers(sections[1]), "1/0 5/0 0/0 2/0 0/0 |3/0 0/0 4/0 0/0 ");
    EXPECT_EQ(Numbers(sections[2]), Numbers(sections[0]));
    EXPECT_EQ(Numbers(sections[3]), "1/0 0/0 2/0 0/0 |3/0 0/0 4/0 0/0 ");
}

} // namespace
