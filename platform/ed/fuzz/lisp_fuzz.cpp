// LISP source text: the reader and the evaluator take any text, report what
// they cannot read or run, and stop within their depth, step and cell limits.
#include "fuzzseeds.h"
#include "base/codepage.h"
#include "ed/lisp.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Small programs of the kinds the suite's LISP files hold.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("defun.lsp", "(defun c:kv (/ a b) (setq a 1.5 b \"路\") (if (> a 1) (strcat b \"x\") nil))\n"
                                  "(mapcar '(lambda (x) (* x 2)) '(1 2 3))\n");
    fuzzseeds::Write("lists.lsp", "(setq l (list (cons 1 2) '(3 . 4) \"s\" 'sym 1e3))\n"
                                  "(foreach p l (princ p)) (assoc 3 l) (nth 1 l) (reverse l)\n");
    fuzzseeds::Write("control.lsp", "(setq i 0) (while (< i 10) (setq i (1+ i))) (repeat 3 (setq i (- i 1)))\n"
                                    "(cond ((= i 7) 'seven) (t 'other)) (progn (read \"(a b)\"))\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh evaluator each time: what one input defines stays out of the next.
    ed::LispEngine engine;
    engine.SetLimits(200, 20000, 50000);
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    std::wstring printed;
    engine.Evaluate(text, &printed);
    return 0;
}
