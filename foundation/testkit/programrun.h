// Running one of the suite's built programs from a test, as the
// installation or the user starts it: the program beside the test program
// (the build's bin/ folder), its arguments each one word of the command,
// standard error gathered with standard output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace suitetest {

struct ProgramRun {
    bool started = false; // the shell could be started
    bool exited = false;  // the program ended by itself (not by a signal)
    int code = -1;        // its exit code when it exited
    std::string output;   // standard output and standard error
};

// The built program of that name: bin/NAME of the build that made this test
// program.
inline std::filesystem::path BuiltProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / name;
}

// One word of a shell command: quoted, a quote inside kept as a quote.
inline std::string ShellWord(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the program with the arguments and waits for it.
inline ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments = {}) {
    std::string command = ShellWord(program.string());
    for (const std::string& argument : arguments) command += " " + ShellWord(argument);
    command += " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    run.started = true;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exited = status != -1 && WIFEXITED(status);
    if (run.exited) run.code = WEXITSTATUS(status);
    return run;
}

} // namespace suitetest
