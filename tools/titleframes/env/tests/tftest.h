// What the title-frame tests share: the suite installed in the sandbox at
// T:\Road (its "using" folder and slides), a project folder T:\prj, the
// module loaded in the drawing, survey coordinates, and reading back what
// was shown and written.
#pragma once

#include "testkit/drawing.h"

#include <optional>
#include <string>

namespace tftest {

inline constexpr double kE = 500000.0;
inline constexpr double kN = 3000000.0;
inline const std::wstring kInstall = L"T:\\Road\\";
inline const std::wstring kProject = L"T:\\prj\\";

class TitleFramesTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override;
    std::vector<std::wstring> Modules() const override { return {L"titleframes"}; }
    void SetUp() override;
    void TearDown() override;
    // Makes T:\prj the current project.
    void UseProject();
    static void WriteText(const std::wstring& path, const std::wstring& text);
    // The file's bytes as text of the ANSI code page; empty when missing.
    static std::wstring ReadText(const std::wstring& path);
    // Saves a drawing of one line from (-180,0) to (0,56), as a title block lies left of and above its base point as `path`, making
    // its folder.
    static void SaveLineDrawing(const std::wstring& path);
    // Whether a message box or the command line showed the text.
    static bool Shown(const std::wstring& text);
};

} // namespace tftest
