// The fixture of tests on the suite's libraries: a sandbox (sandbox.h),
// commonkit started over from T:\kit\ with the INIT.ini the case asks for,
// and at the end the check that the interaction script was used up without
// running dry (and, unless the case says otherwise, that no message box
// reported an error).
#pragma once

#include "testkit/printers.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace suitetest {

class KitTest : public ::testing::Test {
protected:
    KitTest();
    ~KitTest() override;

    // The INIT.ini that SetUp starts commonkit with (none for nullopt).
    virtual std::optional<std::wstring> KitInitIni() const { return std::nullopt; }

    void SetUp() override;
    void TearDown() override;

    // Starts commonkit over from T:\kit\ with this INIT.ini (none when nullopt).
    void StartKit(const std::optional<std::wstring>& initIni);
    // Queues answers for the interaction script, one a line; "" queues Enter.
    void Script(const std::wstring& steps);
    static fs::path Native(const std::wstring& path) { return suitetest::Native(path); }
    EnvGuard& SandboxEnv() { return m_sandbox->Env(); }

    fs::path m_root;
    bool m_expectDry = false;        // the case lets the script run dry
    bool m_checkMessageBoxes = true; // no message box may report an error

private:
    std::unique_ptr<Sandbox> m_sandbox;
};

} // namespace suitetest
