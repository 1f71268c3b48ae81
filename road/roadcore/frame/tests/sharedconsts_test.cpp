// The shared name constants: the texts other modules must spell alike.
#include "roadcore/frame/sharedconsts.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedConstsTest, PaddedTableNamesBuildQueriesWithSingleBlanks) {
    const CString query = L"select Speed_Code from" + g_strTblSpeed + L"where Road_Grade=1";
    EXPECT_EQ(query, L"select Speed_Code from Speed where Road_Grade=1");
    for (const CString* padded : {&g_strTblArea, &g_strTblRoadMinRad, &g_strTblCityNoHHQXMinRad}) {
        EXPECT_EQ(padded->Left(1), L" ");
        EXPECT_EQ(padded->Right(1), L" ");
        EXPECT_NE(padded->Mid(1, 1), L" ");
    }
    EXPECT_EQ(g_strTblRoadMaxVGrade.Find(L' '), -1);
}

TEST(SharedConstsTest, StructureNamesUseAsciiParentheses) {
    EXPECT_EQ(g_strFmSepOver, L"分离式立交(上跨)");
    EXPECT_NE(g_strFmSepOver, L"分离式立交（上跨）");
    EXPECT_EQ(g_strDataDict, L"KV_VR_DATA_DICT");
    EXPECT_EQ(g_strEnvTkcs, L"ENV_VR_TKCS");
}

} // namespace
