// CMDECHO around the sample commands' actions: EraseSimilar never sets it,
// the commands that run a host command set it to 1 for that command and
// put it back.
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

class EchoWatch : public AcEditorReactor {
public:
    void sysVarChanged(const wchar_t* name, bool success) override {
        std::wstring upper;
        for (const wchar_t* c = name; c != nullptr && *c != 0; ++c)
            upper += static_cast<wchar_t>(std::towupper(*c));
        if (upper == L"CMDECHO" && success) ++changes;
    }
    int changes = 0;
};

class CommandEchoTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"housekeeping"}; }
};

TEST_F(CommandEchoTest, OnlyTheActionsThatRunAHostCommandSetIt) {
    const struct {
        const wchar_t* command;
        const wchar_t* answers; // after the sample and the selection
        int changes;            // of CMDECHO while it runs
        int lines;              // lines left
    } rows[] = {
        {L"EraseSimilar", L"", 0, 0},
        {L"MoveSimilar", L"0,0\n5,0\n", 2, 2},
        {L"CopySimilar", L"0,0\n5,0\n", 2, 4},
    };
    for (const auto& row : rows) {
        Eval(L"(command \"_.erase\" \"all\" \"\")");
        Eval(L"(command \"_.line\" \"500000,3000000\" \"500010,3000000\" \"\")");
        Eval(L"(command \"_.line\" \"500000,3000010\" \"500010,3000010\" \"\")");
        Eval(L"(setvar \"cmdecho\" 0)");
        platform::Interaction& in = platform::Interaction::Instance();
        in.Reset();
        in.PushLines(std::wstring(L"500000,3000000\nALL\n\n") + row.answers + L"<esc>\n", true);
        EchoWatch watch;
        acedEditor->addReactor(&watch);
        ed::RunCommandLine(row.command);
        acedEditor->removeReactor(&watch);
        EXPECT_EQ(in.Pending(), 0u) << platform::WideToUtf8(row.command);
        in.Reset();
        EXPECT_EQ(watch.changes, row.changes) << platform::WideToUtf8(row.command);
        EXPECT_EQ(Eval(L"(getvar \"cmdecho\")"), L"0") << platform::WideToUtf8(row.command);
        EXPECT_EQ(Eval(L"(if (setq s (ssget \"X\" '((0 . \"LINE\")))) (sslength s) 0)"), std::to_wstring(row.lines))
            << platform::WideToUtf8(row.command);
    }
}

} // namespace
