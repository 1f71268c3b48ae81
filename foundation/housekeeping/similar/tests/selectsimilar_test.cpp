// SelectSimilar as the console host runs it: the pickfirst selection, the
// host's selection prompt, and the entity context menu's item; the result
// is the pickfirst selection of every model-space object of the same class
// and layer.
#include "scriptfixture.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hktest {
namespace {

// Prints the handles of the pickfirst selection, sorted: "PICKFIRST: 2A 2B".
constexpr const wchar_t* kPrintPickfirst =
    L"(progn (setq s (ssget \"I\") i 0 l nil) (if s (while (< i (sslength s)) (setq l (cons (cdr (assoc 5 "
    L"(entget (ssname s i)))) l) i (1+ i)))) (princ (strcat \"\\nPICKFIRST:\" (apply 'strcat (mapcar '(lambda (h) "
    L"(strcat \" \" h)) (acad_strlsort l))))) (princ))";

class SelectSimilarTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        Layer(L"A");
        Layer(L"B");
        Layer(L"C");
        a1 = Line(L"A", kX, kY, kX + 10, kY);
        a2 = Line(L"A", kX, kY + 5, kX + 10, kY + 5);
        b1 = Line(L"B", kX, kY + 10, kX + 10, kY + 10);
        Line(L"C", kX, kY + 15, kX + 10, kY + 15);
        Text(L"A", kX, kY + 20, L"not a line");
        Circle(L"B", kX + 30, kY, 2);
        Line(L"A", kX, kY, kX + 10, kY, true); // paper space
    }
    static std::wstring Sorted(std::vector<std::wstring> handles) {
        std::sort(handles.begin(), handles.end());
        std::wstring out;
        for (const std::wstring& h : handles)
            out += L" " + h;
        return out;
    }
    std::wstring a1, a2, b1;
};

TEST_F(SelectSimilarTest, TheSelectionBecomesEverySimilarObjectOfModelSpace) {
    const std::wstring selectAB = Preselect({a1, b1});
    const std::wstring lines = Sorted({a1, a2, b1});
    const struct {
        const char* what;
        std::wstring script;
        std::wstring pickfirst; // after the command
    } rows[] = {
        {"preselected lines on A and B", selectAB + L"\nSelectSimilar", lines},
        {"by the global name", selectAB + L"\nKvSelectSimilar", lines},
        {"picked at the host's prompt", L"SelectSimilar\nhandle " + a1 + L"\nhandle " + b1 + L"\n", lines},
        {"the prompt cancelled", L"SelectSimilar\n<esc>", L""},
        {"the context menu's item", Preselect({a1}) + L"\ncontextmenu\nmenu 32769",
         Sorted({a1, a2})},
    };
    for (const auto& row : rows) {
        const Result result = Run(row.script + L"\n" + kPrintPickfirst);
        EXPECT_EQ(result.run.status, 0) << row.what;
        for (const auto& failure : result.run.failures)
            ADD_FAILURE() << row.what << ": " << platform::WideToUtf8(failure);
        EXPECT_NE(result.printed.find(L"\nPICKFIRST:" + row.pickfirst + L"\n"), std::wstring::npos)
            << row.what << "\n"
            << platform::WideToUtf8(result.printed);
    }
}

} // namespace
} // namespace hktest
