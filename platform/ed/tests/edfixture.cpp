/*
 * Runs LISP text in the current interpreter and returns its printed value or error.
 */
#include "edfixture.h"

#include "ed/lisp.h"
#include "edimpl.h"

std::wstring EdTest::eval(const std::wstring& text) {
    std::wstring printed;
    auto& lisp = ed::detail::CurrentLisp();
    if (!lisp.Evaluate(text, &printed)) return L"<error: " + lisp.LastError() + L">";
    return printed;
}
