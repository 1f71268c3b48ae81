// LISP source text: the reader and the evaluator take any text, report what
// they cannot read or run, and stop within their depth, step and cell limits.
#include "base/codepage.h"
#include "ed/lisp.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ed::LispEngine* engine = [] {
        auto* e = new ed::LispEngine;
        e->SetLimits(200, 200000, 200000);
        return e;
    }();
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    std::wstring printed;
    engine->Evaluate(text, &printed);
    return 0;
}
