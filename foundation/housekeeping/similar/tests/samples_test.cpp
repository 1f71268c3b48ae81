// The sample commands as the console host runs them: what a sample's filter
// lets through, EditSimilar's choices, the sub-commands of MoveSimilar,
// CopySimilar and ChangeSimilar with CMDECHO put back, and the names the
// filter takes literally.
#include "scriptfixture.h"

#include "housekeeping/similar/similar.h"

#include "dbframe/resbuflist.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hktest {
namespace {

TEST(SimilarFilterTest, NamesAreTakenLiterally) {
    const struct {
        const wchar_t* name;
        const wchar_t* escaped;
        const wchar_t* other; // a name the unescaped pattern would take too
    } rows[] = {
        {L"A#1", L"A`#1", L"A01"},     {L"*", L"`*", L"WALL"},          {L"R?", L"R`?", L"RX"},
        {L"a,b", L"a`,b", L"a"},       {L"[AB]", L"`[AB`]", L"A"},      {L"~X", L"`~X", L"Y"},
        {L"A-1.@", L"A`-1`.`@", L"A-1.B"}, {L"q`", L"q``", L"q"},      {L"道路", L"道路", L"道"},
    };
    for (const auto& row : rows) {
        const CString escaped = housekeeping::EscapeWildcards(row.name);
        EXPECT_EQ(std::wstring(escaped.GetString()), row.escaped) << platform::WideToUtf8(row.name);
        EXPECT_EQ(acutWcMatch(row.name, escaped), RTNORM) << platform::WideToUtf8(row.name);
        EXPECT_NE(acutWcMatch(row.other, escaped), RTNORM) << platform::WideToUtf8(row.name);
    }
}

TEST(SimilarFilterTest, ABlockSampleFiltersItsNameOrEveryAnonymousBlock) {
    const struct {
        const wchar_t* block;
        const wchar_t* filter;
    } rows[] = {
        {L"DOOR", L"(0 . INSERT)(2 . DOOR)(8 . W`#2)"},
        {L"*U12", L"(0 . INSERT)(2 . `**)(8 . W`#2)"},
        {L"", L"(0 . INSERT)(8 . W`#2)"},
    };
    for (const auto& row : rows) {
        Tarvel::CResbufList filter;
        housekeeping::BuildSimilarFilter(L"INSERT", L"W#2", row.block, filter);
        std::wstring groups;
        for (const resbuf* rb = filter.data(); rb != nullptr; rb = rb->rbnext)
            groups += L"(" + std::to_wstring(rb->restype == RTDXF0 ? 0 : rb->restype) + L" . " +
                      rb->resval.rstring + L")";
        EXPECT_EQ(groups, row.filter) << platform::WideToUtf8(row.block);
    }
}

TEST(SimilarFilterTest, ThePauseLoopGoesOnOnlyWhileTheSubCommandRuns) {
    const struct {
        const wchar_t* start;
        const wchar_t* now;
        bool running;
    } rows[] = {
        {L"COPYSIMILAR", L"COPYSIMILAR'COPY", true}, {L"COPYSIMILAR", L"COPYSIMILARcopy", true},
        {L"COPYSIMILAR", L"COPYSIMILAR", false},     {L"COPYSIMILAR", L"COPYSIMILAR'COPY'ZOOM", false},
        {L"COPYSIMILAR", L"COPY", false},            {L"", L"Copy", true},
        {L"COPYSIMILAR", L"COPYSIMILAR''COPY", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(housekeeping::CommandNamesTailIs(row.start, row.now, L"copy"), row.running)
            << platform::WideToUtf8(row.now);
}

class SampleTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        for (const wchar_t* layer : {L"W", L"T", L"A#1", L"A01", L"E"})
            Layer(layer);
        Block(L"DOOR");
        Block(L"WIN");
        Block(L"*U5");
        Block(L"*U6");
        door1 = Insert(L"DOOR", L"W", kX, kY);
        door2 = Insert(L"DOOR", L"W", kX + 10, kY);
        win = Insert(L"WIN", L"W", kX + 20, kY);
        doorOnT = Insert(L"DOOR", L"T", kX + 30, kY);
        anon1 = Insert(L"*U5", L"W", kX + 40, kY);
        anon2 = Insert(L"*U6", L"W", kX + 50, kY);
        text1 = Text(L"T", kX, kY + 10, L"t1");
        text2 = Text(L"T", kX + 10, kY + 10, L"t2");
        lineOnT = Line(L"T", kX, kY + 20, kX + 5, kY + 20);
        textOnW = Text(L"W", kX, kY + 30, L"w");
        hash = Line(L"A#1", kX, kY + 40, kX + 5, kY + 40);
        zero = Line(L"A01", kX, kY + 50, kX + 5, kY + 50);
        for (int i = 0; i < 3; ++i)
            edit.push_back(Line(L"E", kX + 100, kY + 10 * i, kX + 110, kY + 10 * i));
        all = {door1, door2, win, doorOnT, anon1, anon2, text1, text2, lineOnT, textOnW, hash, zero};
        all.insert(all.end(), edit.begin(), edit.end());
    }
    // The run's failures as test failures.
    static void NoFailures(const Result& result, const char* what) {
        EXPECT_EQ(result.run.status, 0) << what;
        for (const auto& failure : result.run.failures)
            ADD_FAILURE() << what << ": " << platform::WideToUtf8(failure);
        ASSERT_NE(result.saved, nullptr) << what;
    }
    static double StartX(AcDbDatabase* db, const std::wstring& handle) {
        AcDbObjectId id;
        db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str()));
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return 0;
        const double x = line->startPoint().x;
        line->close();
        return x;
    }
    std::wstring door1, door2, win, doorOnT, anon1, anon2, text1, text2, lineOnT, textOnW, hash, zero;
    std::vector<std::wstring> edit, all;
};

TEST_F(SampleTest, ASampleSelectsOnlyItsKindOnItsLayer) {
    const struct {
        const char* what;
        std::wstring sample;
        std::wstring message;
        std::vector<std::wstring> erased;
    } rows[] = {
        {"a DOOR reference on W", door1, L"\n过滤 W 层名称为 DOOR 的图块实体, 请选择其它实体", {door1, door2}},
        {"an anonymous block", anon1, L"\n过滤 W 层名称为 *U5 的图块实体, 请选择其它实体", {anon1, anon2}},
        {"a text on T", text1, L"\n过滤 T 层的 TEXT 实体, 请选择其它实体", {text1, text2}},
        {"a line on A#1", hash, L"\n过滤 A#1 层的 LINE 实体, 请选择其它实体", {hash}},
    };
    for (const auto& row : rows) {
        const Result result = Run(L"EraseSimilar\nhandle " + row.sample + L"\nALL\n\n<esc>");
        NoFailures(result, row.what);
        if (result.saved == nullptr) continue;
        EXPECT_NE(result.printed.find(row.message), std::wstring::npos)
            << row.what << "\n" << platform::WideToUtf8(result.printed);
        for (const std::wstring& handle : all) {
            const bool erased = std::find(row.erased.begin(), row.erased.end(), handle) != row.erased.end();
            EXPECT_EQ(Exists(result.saved.get(), handle), !erased) << row.what << ": " << platform::WideToUtf8(handle);
        }
    }
}

TEST_F(SampleTest, EditSimilarAsksWhatToDoWithTheSelection) {
    const std::wstring pick = L"EditSimilar\nhandle " + edit[0] + L"\nALL\n\n";
    const std::wstring asked =
        L"\n对选中的 3 个实体, 请选择 [返回选择集(F)/修改特性(CH)/复制(C)/移动(M)/删除(E)]<E>: ";
    const std::wstring hint = L"\n对于 AutoCAD 的其它命令的 \"选择对象\" 提示, 输入 p 得到上一个选择集.";
    const struct {
        const char* what;
        std::wstring script;
        bool erased;  // the three lines are gone
        double moved; // else how far they moved along X
        bool hinted;
        int samplePrompts; // how often the sample was asked
    } rows[] = {
        {"Enter erases", pick + L"\n<esc>", true, 0, false, 2},
        {"E erases", pick + L"E\n<esc>", true, 0, false, 2},
        {"F keeps the selection for P", pick + L"F\nERASE\nP\n", true, 0, true, 1},
        {"M moves", pick + L"M\n0,0\n25,0\n<esc>", false, 25, false, 2},
        {"Esc ends", pick + L"<esc>", false, 0, false, 1},
    };
    for (const auto& row : rows) {
        const Result result = Run(L"(setvar \"cmdecho\" 0)\n" + row.script +
                                  L"\n(princ (strcat \"\\nCMDECHO \" (itoa (getvar \"cmdecho\"))))");
        NoFailures(result, row.what);
        if (result.saved == nullptr) continue;
        EXPECT_NE(result.printed.find(asked), std::wstring::npos) << row.what << "\n" << platform::WideToUtf8(result.printed);
        EXPECT_EQ(result.printed.find(hint) != std::wstring::npos, row.hinted) << row.what;
        EXPECT_EQ(Occurrences(result.printed, L"选择某类实体中的任一个: "), row.samplePrompts) << row.what;
        EXPECT_NE(result.printed.find(L"\nCMDECHO 0"), std::wstring::npos) << row.what << ": CMDECHO is put back";
        for (const std::wstring& handle : edit) {
            EXPECT_EQ(Exists(result.saved.get(), handle), !row.erased) << row.what;
            if (!row.erased) {
                EXPECT_DOUBLE_EQ(StartX(result.saved.get(), handle), kX + 100 + row.moved) << row.what;
            }
        }
        EXPECT_EQ(Count(result.saved.get(), L"E"), row.erased ? 0 : 3) << row.what;
    }
}

TEST_F(SampleTest, TheSubCommandsRunOnTheSelectionAndTheSamplePromptReturns) {
    const std::wstring pick = L"handle " + edit[0] + L"\nALL\n\n";
    const struct {
        const char* what;
        std::wstring script;
        int onE;      // lines on E afterwards
        double moved; // how far the originals moved
        int colour;   // of the originals
    } rows[] = {
        {"MoveSimilar", L"MoveSimilar\n" + pick + L"0,0\n0,40\n<esc>", 3, 0, 256},
        {"CopySimilar", L"CopySimilar\n" + pick + L"0,0\n0,40\n<esc>", 6, 0, 256},
        {"ChangeSimilar", L"ChangeSimilar\n" + pick + L"c\n1\n\n<esc>", 3, 0, 1},
    };
    for (const auto& row : rows) {
        const Result result = Run(L"(setvar \"cmdecho\" 0)\n" + row.script +
                                  L"\n(princ (strcat \"\\nCMDECHO \" (itoa (getvar \"cmdecho\"))))");
        NoFailures(result, row.what);
        if (result.saved == nullptr) continue;
        EXPECT_EQ(Count(result.saved.get(), L"E"), row.onE) << row.what;
        EXPECT_EQ(Occurrences(result.printed, L"选择某类实体中的任一个: "), 2) << row.what << "\n"
                                                                               << platform::WideToUtf8(result.printed);
        EXPECT_NE(result.printed.find(L"\nCMDECHO 0"), std::wstring::npos) << row.what;
        for (const std::wstring& handle : edit) {
            AcDbObjectId id;
            result.saved->getAcDbObjectId(id, false, AcDbHandle(handle.c_str()));
            AcDbLine* line = nullptr;
            ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk) << row.what;
            EXPECT_EQ(line->colorIndex(), row.colour) << row.what;
            const double y = line->startPoint().y - kY;
            line->close();
            EXPECT_TRUE(y == 0 || y == 10 || y == 20 || (row.what == std::string("MoveSimilar") && y >= 40))
                << row.what << " " << y;
        }
    }
}

} // namespace
} // namespace hktest
