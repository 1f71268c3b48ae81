// The manager's test fixture: a drawing, an install folder T:\Suite named
// by the registry, the product key's values set or removed under either
// hive, tiny modules planted under the optional modules' file names, and the
// panel hooks recording what they were asked.
#pragma once

#include "modulemanager/modules/panels.h"

#include "testkit/drawing.h"

#include "base/winconst.h"
#include "base/wintypes.h"

#include <optional>
#include <string>
#include <vector>

namespace modulemanager::test {

class ManagerTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override;
    void SetUp() override;
    void TearDown() override;

    // Sets the product key's value below the root, or removes it for null.
    static void SetValue(HKEY root, const wchar_t* name, const wchar_t* value);
    // Copies the stand-in module to the install folder's relative path
    // ("Interchange\\sup\\rampwork.arx"), or to the path below `folder`.
    static void Plant(const std::wstring& relative, const std::wstring& folder = L"T:\\Suite\\");
    // The install folder is no longer named by the registry.
    static void ForgetInstallDir();
    static bool Loaded(const wchar_t* name);
    // Loads the manager itself.
    static void LoadManager();

    // What the panel hooks were asked, in order: "open 0".."open 3", "close",
    // "configure" (with the resource module current at the time).
    static std::vector<std::wstring>& Calls();
    static HINSTANCE ConfigureResource();

private:
    modules::PanelHooks m_previous;
};

} // namespace modulemanager::test
