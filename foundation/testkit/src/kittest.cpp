#include "testkit/kittest.h"

#include "commonkit/startup.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "win/msgbox.h"

#include <string>
#include <vector>

namespace suitetest {

KitTest::KitTest() = default;
KitTest::~KitTest() = default;

void KitTest::SetUp() {
    m_sandbox = std::make_unique<Sandbox>();
    m_root = m_sandbox->Root();
    StartKit(KitInitIni());
}

void KitTest::TearDown() {
    if (!m_sandbox) return; // SetUp never got that far
    auto& in = platform::Interaction::Instance();
    if (!m_expectDry) {
        EXPECT_FALSE(in.RanDry()) << "the script ran dry";
    }
    EXPECT_EQ(in.Pending(), 0u) << "steps of the script were not used";
    if (m_checkMessageBoxes) {
        const std::vector<std::wstring> boxes = platform::MessageBoxErrors();
        std::wstring said;
        for (const std::wstring& box : boxes)
            said += L"\n  " + box;
        EXPECT_TRUE(boxes.empty()) << "message boxes failed:" << platform::WideToUtf8(said);
    }
    in.Reset();
    m_sandbox->Env().Restore();
    KV::ResetKitState();
    m_sandbox.reset();
}

void KitTest::StartKit(const std::optional<std::wstring>& initIni) {
    std::error_code ec;
    fs::remove(Native(L"T:\\kit\\INIT.ini"), ec);
    if (initIni) WriteText(L"T:\\kit\\INIT.ini", *initIni);
    KV::RestartKit(L"T:\\kit\\");
}

void KitTest::Script(const std::wstring& steps) {
    if (steps.empty())
        platform::Interaction::Instance().Push(L""); // Enter
    else
        platform::Interaction::Instance().PushLines(steps, true);
}

} // namespace suitetest
