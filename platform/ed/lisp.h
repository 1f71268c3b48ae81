// The host's LISP evaluator: one environment per document.
//
// Literal syntax: integers (32-bit, wrapping), reals, strings with the escapes
// \\ \" \n \r \t \e and \nnn (octal), lists, dotted pairs, 'quote, nil and T;
// ";" comments and ";| ... |;" block comments. Symbols are case-insensitive.
// Variables are dynamically scoped, as in the host: (defun f (a b / c) ...)
// binds a, b and c while f runs.
//
// An error prints "; error: <message>" (or calls the user's *error* function
// with the message) and the evaluation ends; the environment stays usable.
// Hostile text is bounded: nesting depth, evaluation steps per top-level
// expression, string length and the number of live cells have limits, and
// passing one is an ordinary error.
#pragma once
#pragma GCC visibility push(default)

#include <memory>
#include <string>
#include <string_view>

struct resbuf;

namespace ed {

class LispEngine {
public:
    LispEngine();
    ~LispEngine();
    LispEngine(const LispEngine&) = delete;
    LispEngine& operator=(const LispEngine&) = delete;

    // Evaluates every expression of the text in turn. True when no error
    // occurred; *printed receives the printed form (prin1) of the last value.
    bool Evaluate(std::wstring_view text, std::wstring* printed = nullptr);
    // Evaluates the text; the last value as a result chain (null for nil),
    // the caller frees it. RTNORM, or RTERROR after an error.
    int EvaluateToRb(std::wstring_view text, resbuf** result);
    // Loads a .lsp file (a Windows path, through the path mapper and the
    // support path). False when it is missing or an expression failed.
    bool LoadFile(const wchar_t* path);

    // Functions defined in LISP (defun), by name.
    bool IsFunction(const wchar_t* name) const;
    // Calls a LISP-defined function; RTNORM with the result chain, RTERROR.
    int Invoke(const wchar_t* name, const resbuf* args, resbuf** result);
    bool Undefine(const wchar_t* name);

    int PutSym(const wchar_t* name, const resbuf* value);
    int GetSym(const wchar_t* name, resbuf** value);

    // The message of the last error ("" when the last evaluation succeeded).
    const std::wstring& LastError() const;
    // Limits: nesting depth and steps of one top-level evaluation, and the
    // live list cells of the whole process (0 keeps it). Tests lower them.
    void SetLimits(int maxDepth, long long maxSteps, long long maxCells = 0);

    // A function's answer as LISP sees it, converted back to a chain: list
    // results come as RTLB ... RTLE, lists of two or three numbers as points.
    static resbuf* Normalize(const resbuf* chain, bool asList);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

// The evaluator of the current document (tests and tools that evaluate text
// and read its printed value or error).
LispEngine& CurrentDocumentLisp();

} // namespace ed

#pragma GCC visibility pop
