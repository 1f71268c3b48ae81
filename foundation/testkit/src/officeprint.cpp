// Saved documents and workbooks printed by LibreOffice.
#include "testkit/officeprint.h"

#include "testkit/programrun.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace suitetest {

bool PrintWithLibreOffice(const std::wstring& path, PrintedFile& printed) {
    printed = PrintedFile{};
    for (const char* tool : {"soffice", "pdfinfo", "pdftotext"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) return false;
    const std::filesystem::path native = Native(path);
    const std::string folder = native.parent_path().string();
    const std::filesystem::path pdf = std::filesystem::path(native).replace_extension(".pdf");
    std::filesystem::remove(pdf);
    // A profile of its own in the sandbox: no other session's settings, no
    // lock shared with a parallel test.
    const ProgramRun converted = RunProgram(
        "env", {"HOME=" + folder, "soffice", "--headless", "--convert-to", "pdf", "--outdir", folder, native.string()});
    EXPECT_TRUE(converted.Succeeded()) << converted.Failure() << "\n" << converted.output;
    if (!converted.Succeeded() || !std::filesystem::exists(pdf)) {
        ADD_FAILURE() << "LibreOffice printed no " << pdf.string() << ": " << converted.output;
        return true;
    }
    // The page count and the text as the tools print them, their warnings
    // apart.
    const ProgramRun info = RunProgram("pdfinfo", {pdf.string()}, ErrorStream::kApart);
    EXPECT_TRUE(info.Succeeded()) << info.Failure() << "\n" << info.output;
    const std::size_t at = info.output.find("Pages:");
    EXPECT_NE(at, std::string::npos) << info.output;
    if (at != std::string::npos) printed.pages = std::atoi(info.output.c_str() + at + 6);
    const ProgramRun text = RunProgram("pdftotext", {"-layout", pdf.string(), "-"}, ErrorStream::kApart);
    EXPECT_TRUE(text.Succeeded()) << text.Failure() << "\n" << text.output;
    printed.text = platform::Utf8ToWide(text.output);
    return true;
}

} // namespace suitetest
