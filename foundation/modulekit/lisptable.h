// A module's LISP function table. Rows are {name, handler} (and optionally
// "also register for acedInvoke"); the function codes are the row positions,
// 1 for the first row, so a row is never numbered by hand and codes stay
// stable as long as rows are only appended. A handler's status stays its
// own: the call gives the result it set (nil when none); a wrong call that
// must fail the expression, as the host's own functions do, says so with
// FailCall.
//
//     constexpr modulekit::LispFunction kRows[] = {
//         {L"ex_note", LispNote},
//         {L"ex_count", LispCount, true},
//     };
//     const modulekit::LispTable kLisp(L"example", kRows);
//
// The entry point (modulekit/entry.h) defines the table in every drawing as
// it loads, removes it as drawings and the module unload, and dispatches the
// calls.
#pragma once
#pragma GCC visibility push(default)

#include <span>

namespace modulekit {

using LispHandler = int (*)();

struct LispFunction {
    const wchar_t* name;
    LispHandler handler;
    // Also registered with acedRegFunc: the host then calls the handler
    // directly, past the entry point and its guard (only the host's guard
    // stands between such a handler and the host).
    bool registerForInvoke = false;
};

class LispTable {
public:
    constexpr LispTable(const wchar_t* module, std::span<const LispFunction> rows)
        : m_module(module), m_rows(rows) {}

    const wchar_t* Module() const { return m_module; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    // The row of a function code, 1 to Count().
    const LispFunction& operator[](int code) const { return m_rows[static_cast<size_t>(code - 1)]; }
    // The row of a code, or null outside the table.
    const LispFunction* Find(int code) const;
    // The name of the running function ("" outside a call of this table).
    const wchar_t* CurrentName() const;

    // Defines every function in the current drawing (acedDefun, and
    // acedRegFunc for the rows that ask). RTNORM, or RTERROR after printing
    // "\n <module>: LISP函数 <name> 定义失败" for the first that failed.
    int Define() const;
    // Removes every function from the current drawing (acedUndef).
    void Undefine() const;
    // Runs the handler of the running function code (kInvkSubrMsg). The
    // result is void until the handler sets one. The handler's answer, or
    // RTERROR for a code outside the table.
    int Dispatch() const;

private:
    const wchar_t* m_module;
    std::span<const LispFunction> m_rows;
};

// Fails the running LISP call once its handler returns: the expression
// errors instead of giving the handler's result.
void FailCall();

} // namespace modulekit

#pragma GCC visibility pop
