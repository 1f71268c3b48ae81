// A scripted stand-in for the ground elevation editor levelsheet, started by
// the hand-over tests as "levelsheet FILE".
//
// FAKE_LEVELSHEET_PLAN names a UTF-8 file of one line a run, in the order of
// the runs; a line's actions, separated by " | ", are done in order:
//   copy-temp        the opened file copied to the exchange file
//   temp TEXT        the exchange file written with TEXT ("\n" a line break)
//   request TEXT     the request left for the CAD side (empty: none)
//   save PATH        the opened file copied to PATH, left as the saved ground file
//   exit N           ends with exit code N at once
// A run that neither makes a request nor writes the exchange file closes as
// levelsheet's ordinary close does: the exchange file is deleted.
// Each run first appends one line to "<plan>.log" (UTF-8): the argument
// count, the opened file, the project folder and road of the record, and the
// result the CAD side left: "args=1|open=F|project=P|road=R|result=T".
#include "roadstore/share.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

std::string Native(const CString& windowsPath) {
    return platform::MapPath(windowsPath.GetString());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    const char* planPath = std::getenv("FAKE_LEVELSHEET_PLAN");
    if (planPath == nullptr) return 2;
    const std::string logPath = std::string(planPath) + ".log";
    const std::size_t run = Lines(ReadAll(logPath)).size();
    const HWND self = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7000 + ::getpid()));
    Share::SetExeHWnd(self);
    CString project, road;
    Share::GetFilePathAndFileNameByExeHWnd(self, project, road);
    const CString opened = argc > 1 ? CString(platform::Utf8ToWide(argv[1]).c_str()) : CString();
    const std::string log = "args=" + std::to_string(argc - 1) + "|open=" + platform::WideToUtf8(opened.GetString()) +
                            "|project=" + platform::WideToUtf8(project.GetString()) +
                            "|road=" + platform::WideToUtf8(road.GetString()) + "|result=" +
                            platform::WideToUtf8(Share::GetTmtqResultByExeHWnd(self).GetString()) + "\n";
    WriteAll(logPath, ReadAll(logPath) + log);

    const std::vector<std::string> plan = Lines(ReadAll(planPath));
    const std::string exchange = Native(Share::GetTmTqTempFilePath());
    std::string rest = run < plan.size() ? plan[run] : std::string();
    bool handOff = false;
    while (!rest.empty()) {
        const std::size_t bar = rest.find(" | ");
        const std::string action = rest.substr(0, bar);
        rest = bar == std::string::npos ? std::string() : rest.substr(bar + 3);
        const std::size_t blank = action.find(' ');
        const std::string word = action.substr(0, blank);
        std::string value = blank == std::string::npos ? std::string() : action.substr(blank + 1);
        if (word == "copy-temp") {
            WriteAll(exchange, ReadAll(Native(opened)));
            handOff = true;
        } else if (word == "temp") {
            handOff = true;
            for (std::size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 2))
                value.replace(at, 2, "\r\n");
            WriteAll(exchange, value);
        } else if (word == "request") {
            Share::SetTmtqZhByExeHWnd(self, platform::Utf8ToWide(value).c_str());
            handOff = true;
        } else if (word == "save") {
            const CString path(platform::Utf8ToWide(value).c_str());
            WriteAll(Native(path), ReadAll(Native(opened)));
            Share::SetBghnPathByExeHWnd(self, path);
        } else if (word == "exit") {
            return std::atoi(value.c_str());
        }
    }
    if (!handOff) std::remove(exchange.c_str());
    return 0;
}
