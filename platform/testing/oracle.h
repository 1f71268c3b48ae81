// For tests: the independent readers that check what the suite writes
// (ezdxf, openpyxl, python-docx, LibreOffice, rsvg-convert, poppler's pdfinfo;
// lib.sh has them).
// A test whose reader is missing skips, unless SUITE_REQUIRE_ORACLES is set
// (as CI does), where a missing reader fails the test.
//
//     if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace platform::test {

// The Python that imports the module (Debian's python3-<module> lives beside
// /usr/bin/python3, which may not be the first python3 on the path), or "".
inline std::string PythonWithModule(const char* module) {
    for (const char* python : {"python3", "/usr/bin/python3"})
        if (std::system((std::string(python) + " -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return {};
}

// The Python that has ezdxf, or "" (looked for once).
inline std::string EzdxfPython() {
    static const std::string found = PythonWithModule("ezdxf");
    return found;
}

// Runs a Python script with the arguments; out gets what it printed, errors
// included (kept beside the script as <stem>.out). Its exit status.
inline int RunPython(const std::string& python, const std::filesystem::path& script, const std::string& args,
                     std::string& out) {
    const std::filesystem::path log = script.parent_path() / (script.stem().string() + ".out");
    const int rc =
        std::system((python + " " + script.string() + " " + args + " >" + log.string() + " 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return rc;
}

// True when a line of what a script printed starts with `start`: a reader's
// own warnings (matplotlib's font lookups, which ezdxf's text measures call
// up where it is installed) may stand before the line a test looks for.
inline bool PrintedLineStarts(const std::string& out, const std::string& start) {
    for (std::size_t at = 0; at <= out.size();) {
        if (out.compare(at, start.size(), start) == 0) return true;
        const std::size_t end = out.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

// True when SUITE_REQUIRE_ORACLES is set to anything but "" or "0".
inline bool OraclesRequired() {
    const char* v = std::getenv("SUITE_REQUIRE_ORACLES");
    return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

} // namespace platform::test

// Ends the test: a failure when the readers are required, else a skip.
#define SUITE_ORACLE_MISSING(what)                                                                           \
    do {                                                                                                     \
        if (::platform::test::OraclesRequired())                                                             \
            GTEST_FAIL() << (what) << " is not installed, and SUITE_REQUIRE_ORACLES is set";                 \
        else                                                                                                 \
            GTEST_SKIP() << (what) << " is not installed";                                                   \
    } while (0)
