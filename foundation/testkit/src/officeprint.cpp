// Saved documents and workbooks printed by LibreOffice.
#include "testkit/officeprint.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace suitetest {
namespace {

// What the command printed, and its exit status.
int RunPrintTool(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buf[4096];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, got);
    return ::pclose(pipe);
}

} // namespace

bool PrintWithLibreOffice(const std::wstring& path, PrintedFile& printed) {
    printed = PrintedFile{};
    for (const char* tool : {"soffice", "pdfinfo", "pdftotext"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) return false;
    const std::filesystem::path native = Native(path);
    const std::filesystem::path folder = native.parent_path();
    const std::filesystem::path pdf = std::filesystem::path(native).replace_extension(".pdf");
    std::filesystem::remove(pdf);
    std::string out;
    // A profile of its own in the sandbox: no other session's settings, no
    // lock shared with a parallel test.
    const int converted = RunPrintTool("cd '" + folder.string() + "' && HOME='" + folder.string() +
                                  "' soffice --headless --convert-to pdf '" + native.filename().string() + "' 2>&1",
                              out);
    EXPECT_EQ(converted, 0) << out;
    if (converted != 0 || !std::filesystem::exists(pdf)) {
        ADD_FAILURE() << "LibreOffice printed no " << pdf.string() << ": " << out;
        return true;
    }
    EXPECT_EQ(RunPrintTool("pdfinfo '" + pdf.string() + "' 2>&1", out), 0) << out;
    const std::size_t at = out.find("Pages:");
    EXPECT_NE(at, std::string::npos) << out;
    if (at != std::string::npos) printed.pages = std::atoi(out.c_str() + at + 6);
    EXPECT_EQ(RunPrintTool("pdftotext -layout '" + pdf.string() + "' - 2>&1", out), 0) << out;
    printed.text = platform::Utf8ToWide(out);
    return true;
}

} // namespace suitetest
