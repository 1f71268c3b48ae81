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
// Built-in functions are the values of their symbols (type SUBR; functions
// of modules EXRXSUBR, defun's USUBR).
//
// What a program may do is bounded only where it runs away: the evaluator
// runs on a stack of its own, large enough for recursions hundreds of
// thousands deep, and a recursion that would use up the stack ends with the
// error "stack overflow (recursion too deep)"; there is no step limit unless
// SetLispStepLimit (a console host option for unattended runs) or SetLimits
// sets one, and CancelLispEvaluation (Esc, Ctrl+C) ends the running
// evaluation with "Function cancelled". Strings (1 MiB) and live list cells
// (4,000,000) have limits, and passing one is an ordinary error; their total
// size has one too (512 MB), and passing it ends the evaluation with "out of
// memory". Every loop (repeat, while, foreach, mapcar, the vl- functions
// that walk a list) counts its passes as steps and sees a cancel, and a
// cancel, the step limit and the memory limit end the evaluation even inside
// vl-catch-all-apply. A built-in function checks the count and the kinds of
// its arguments before it uses them ("bad argument type: numberp: nil",
// "too few arguments"); a real that must become an integer is a bad
// argument outside the integer's range (NaN too).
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
    // Limits of this evaluator: nesting depth and steps of one top-level
    // evaluation (0: none but the stack's), and the live list cells and the
    // bytes of strings and cells of the whole process (0 keeps them). Tests
    // and the fuzz target lower them.
    void SetLimits(int maxDepth, long long maxSteps, long long maxCells = 0, long long maxBytes = 0);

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

// The step limit of one top-level evaluation for every evaluator not given
// its own by SetLimits (0, the default: none); answers the one before.
long long SetLispStepLimit(long long steps);
// Asks the running evaluation to end with the error "Function cancelled",
// as Esc or Ctrl+C at the console does. Safe in a signal handler. False (and
// nothing asked) when no evaluation is running.
bool CancelLispEvaluation();

} // namespace ed

#pragma GCC visibility pop
