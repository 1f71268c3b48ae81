// An IP file qqq refuses in a console host script: the boxes it shows are
// printed and say why, a line that names a button answers each, and a
// script that leaves them unanswered loses no line and fails.
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ScriptRefusalTest : public suitetest::KitTest {
protected:
    // The message boxes shown, one a line.
    static std::wstring Boxes() {
        std::wstring all;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox 0x", 0) == 0) all += line + L"\n";
        return all;
    }
};

TEST_F(ScriptRefusalTest, RefusedIpFilesSayWhyAndLoseNoLine) {
    // JD1's tangents are longer than the 50 m to JD2.
    suitetest::WriteText(L"T:\\over.tjd", L"VORL80&K\r\n-1 3000000 500000 0\r\n"
                                          L"1 3000000 500150 100000000 60 100 60 100000000\r\n"
                                          L"1 3000040 500180 100000000 50 80 50 100000000\r\n"
                                          L"-2 3000140 500380\r\n");
    const struct {
        const char* what;
        const wchar_t* script;
        int status;
        std::vector<std::wstring> said;
    } rows[] = {
        {"answered", L"(qqq \"T:\\\\over.tjd\")\nOK\nOK\n(setq after 1)\n", 0,
         {L"不能计算单元曲线!\n第3行: 交点 3000000 500150", L"不能读取\n交点文件: T:\\over.tjd"}},
        {"not answered", L"(qqq \"T:\\\\over.tjd\")\n(princ \"\\nFIRST LINE RAN\")\n(setq after 1)\n", 1,
         {L"不能计算单元曲线!", L"不能读取"}},
        {"no file named", L"(qqq)\nOK\n(setq after 1)\n", 0, {L"不能读取\n缺少参数: 交点文件名"}},
        {"a file that is not there", L"(qqq \"T:\\\\none.tjd\")\nOK\n(setq after 1)\n", 0,
         {L"不能读取\n交点文件不存在: T:\\none.tjd"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        platform::Interaction::Instance().Reset();
        const suitetest::HostRun run = suitetest::RunHostScript(
            std::wstring(row.script) + L"(if (/= after 1) (car \"the last line did not run\"))\nQUIT\n",
            {L"roadcore", L"routeplan"}, m_root);
        EXPECT_EQ(run.status, row.status);
        const std::wstring shown = Boxes();
        for (const std::wstring& part : row.said)
            EXPECT_NE(shown.find(part), std::wstring::npos) << platform::WideToUtf8(part) << "\n"
                                                            << platform::WideToUtf8(shown);
        // Each box the script left unanswered is one failure; no other line failed.
        size_t unanswered = 0;
        for (const std::wstring& failure : run.failures) {
            EXPECT_NE(failure.find(L"message box not answered"), std::wstring::npos) << platform::WideToUtf8(failure);
            ++unanswered;
        }
        EXPECT_EQ(unanswered, row.status == 0 ? 0u : 2u);
    }
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"FIRST LINE RAN"), std::wstring::npos);
}

} // namespace
