// LISP source text: the reader and the evaluator take any text, report what
// they cannot read or run, and stop within their depth, step, cell and memory
// limits; the files the programs name stay inside the run's scratch folder.
// The same text is read as a dialog file too: the parser and the resolution
// of every dialog it defines stay within their bounds.
#include "fuzzseeds.h"
#include "lispscratch.h"
#include "base/codepage.h"
#include "ed/dcl.h"
#include "ed/lisp.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// Small programs of the kinds the suite's LISP files hold.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("defun.lsp", "(defun c:kv (/ a b) (setq a 1.5 b \"路\") (if (> a 1) (strcat b \"x\") nil))\n"
                                  "(mapcar '(lambda (x) (* x 2)) '(1 2 3))\n");
    fuzzseeds::Write("lists.lsp", "(setq l (list (cons 1 2) '(3 . 4) \"s\" 'sym 1e3))\n"
                                  "(foreach p l (princ p)) (assoc 3 l) (nth 1 l) (reverse l)\n");
    fuzzseeds::Write("strings.lsp", "(vl-string-subst \"b\" \"a\" \"aa\") (vl-sort '(3 1 2) '<) (vl-string-trim \" \" \" x \")\n"
                                    "(vl-catch-all-apply '/ '(1 0)) (atoms-family 1 '(\"car\")) (gcd 12 18) (boole 6 5 3)\n"
                                    "(rtos 2.5 2 0) (type car) (setq f car) (f '(1 2)) (vl-string->list \"ab\")\n");
    fuzzseeds::Write("dialog.dcl", "sm : dialog { label = \"S\"; : edit_box { key = \"w\"; value = \"1\"; }\n"
                                   ": radio_column { key = \"r\"; : radio_button { key = \"a\"; } } ok_cancel; }\n");
    fuzzseeds::Write("control.lsp", "(setq i 0) (while (< i 10) (setq i (1+ i))) (repeat 3 (setq i (- i 1)))\n"
                                    "(cond ((= i 7) 'seven) (t 'other)) (progn (read \"(a b)\"))\n");
    fuzzseeds::Write("files.lsp", "(setq f (open \"C:\\\\t\\\\a.txt\" \"w\")) (write-line \"x\" f) (close f)\n"
                                  "(findfile \"..\\\\a.txt\") (vl-directory-files \"\\\\\\\\h\\\\s\" \"*\" 1)\n"
                                  "(load \"/tmp/a\" nil) (open \"a/b/../c\" \"r\")\n");
    // Whatever the programs' paths name lands in this run's scratch folder
    // (lispscratch.h), removed at the end of the run.
    std::error_code ec;
    if (lispscratch::Start(std::filesystem::temp_directory_path(ec)).empty()) {
        std::fprintf(stderr, "fuzz_lisp: no scratch folder could be made\n");
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh evaluator each time: what one input defines stays out of the next.
    ed::LispEngine engine;
    engine.SetLimits(200, 20000, 50000, 64 << 20);
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    std::wstring printed;
    engine.Evaluate(text, &printed);
    ed::dcl::File file;
    std::wstring error;
    if (ed::dcl::Parse(text, file, error)) {
        for (const auto& d : file.definitions) {
            ed::dcl::Tile tile;
            ed::dcl::Resolve(file, d.first, tile, error);
        }
    }
    return 0;
}
