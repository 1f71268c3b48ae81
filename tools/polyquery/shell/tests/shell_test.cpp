// The module in the host: loaded and unloaded, its LISP table in every
// drawing, and the codes outside the table.
#include "polyquery/shell/shell.h"

#include "testkit/drawing.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The functions of the module in table order (their codes from 1).
constexpr const wchar_t* kNames[] = {L"dwgtrimobj", L"dwgbreakobj", L"kv_qxpmjd", L"kv_qxpmcd", L"kv_qxpmdjl",
                                     L"kv_qxpmjld", L"kv_qxpmzjd", L"kv_qxdd"};
constexpr int kRows = static_cast<int>(std::size(kNames));

class PolyqueryShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"polyquery")) acedArxUnload(L"polyquery");
        DrawingTest::TearDown();
    }
};

TEST_F(PolyqueryShellTest, LoadsAndUnloadsInTheHost) {
    ASSERT_EQ(acedArxLoad(L"polyquery"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"polyquery"));
    for (const wchar_t* name : kNames)
        EXPECT_TRUE(ed::IsLispFunctionDefined(name)) << name;
    EXPECT_EQ(acedArxUnload(L"polyquery"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"polyquery"));
    for (const wchar_t* name : kNames)
        EXPECT_FALSE(ed::IsLispFunctionDefined(name)) << name;
}

TEST_F(PolyqueryShellTest, TheTableHoldsItsRowsInCodeOrderAndNothingOutside) {
    const modulekit::LispTable& table = polyquery::shell::LispFunctions();
    ASSERT_EQ(table.Count(), kRows);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(kRows + 1), nullptr);
    for (int code = 1; code <= kRows; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]);
        EXPECT_NE(table[code].handler, nullptr);
        EXPECT_FALSE(table[code].registerForInvoke);
    }
}

} // namespace
