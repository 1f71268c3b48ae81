// Running a program from a test: one of the suite's built programs as the
// installation or the user starts it (the program beside the test program,
// in the build's bin/ folder), or a tool or Python script of the test's own
// that reads what the suite wrote; its arguments each one word of the
// command, standard error gathered with standard output or, where the output
// is parsed, kept apart from it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace suitetest {

struct ProgramRun {
    std::string command;  // the shell command run
    bool started = false; // the shell could be started
    bool exited = false;  // the program ended by itself (not by a signal)
    int code = -1;        // its exit code when it exited
    std::string output;   // standard output, and standard error unless kept apart
    std::string errors;   // standard error, when kept apart

    // Whether it ended by itself with exit code 0.
    bool Succeeded() const { return exited && code == 0; }
    // What a test failure says of the run: the command, how it ended and
    // what it wrote on standard error when that was kept apart.
    std::string Failure() const {
        std::string text = (started ? "ran " : "cannot run ") + command;
        if (started) text += exited ? ", exit code " + std::to_string(code) : ", ended by a signal";
        if (!errors.empty()) text += "\n" + errors;
        return text;
    }
};

// Where a run's standard error goes: with its standard output into `output`,
// or apart into `errors` (an output that is parsed).
enum class ErrorStream { kWithOutput, kApart };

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

// Runs the program (a path, or a name the shell finds) with the arguments
// and waits for it.
inline ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments = {},
                             ErrorStream errors = ErrorStream::kWithOutput) {
    ProgramRun run;
    run.command = ShellWord(program.string());
    for (const std::string& argument : arguments) run.command += " " + ShellWord(argument);
    std::filesystem::path errorFile;
    if (errors == ErrorStream::kApart) {
        std::string name = (std::filesystem::temp_directory_path() / "programrun-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd < 0) return run;
        ::close(fd);
        errorFile = name;
    }
    const std::string shell = run.command + (errorFile.empty() ? " 2>&1" : " 2>" + ShellWord(errorFile.string()));
    if (FILE* pipe = ::popen(shell.c_str(), "r")) {
        run.started = true;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exited = status != -1 && WIFEXITED(status);
        if (run.exited) run.code = WEXITSTATUS(status);
    }
    if (!errorFile.empty()) {
        std::ifstream in(errorFile, std::ios::binary);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        in.close();
        std::error_code ignored;
        std::filesystem::remove(errorFile, ignored);
    }
    return run;
}

// Runs a Python script of the test's own: `text` written to `script`, run by
// `python` with the arguments and removed afterwards. Its standard error is
// kept apart from the output it prints, which the caller reads, unless asked
// otherwise.
inline ProgramRun RunPythonScript(const std::string& python, const std::filesystem::path& script,
                                  const std::string& text, const std::vector<std::string>& arguments,
                                  ErrorStream errors = ErrorStream::kApart) {
    std::ofstream(script, std::ios::binary) << text;
    std::vector<std::string> words = {script.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    ProgramRun run = RunProgram(python, words, errors);
    std::error_code ignored;
    std::filesystem::remove(script, ignored);
    return run;
}

} // namespace suitetest
