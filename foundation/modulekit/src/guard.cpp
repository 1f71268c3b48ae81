#include "modulekit/guard.h"

#include "base/codepage.h"
#include "ed/aced.h"
#include "mfc/exceptions.h"

#include <exception>
#include <string>

namespace modulekit {

namespace {

void Print(const wchar_t* where, const std::wstring& message) noexcept {
    try {
        acutPrintf(L"\n%s: %s", where ? where : L"", message.c_str());
    } catch (...) {
        // Nothing more can be said without memory.
    }
}

} // namespace

void ReportCurrentException(const wchar_t* where) noexcept {
    try {
        throw;
    } catch (CException* e) {
        std::wstring message;
        try {
            if (e) message = e->GetMessage().GetString();
        } catch (...) {
        }
        if (message.empty()) message = L"unknown error";
        if (e) e->Delete();
        Print(where, message);
    } catch (const std::exception& e) {
        std::wstring message;
        try {
            message = platform::Utf8ToWide(e.what() ? e.what() : "");
        } catch (...) {
        }
        Print(where, message.empty() ? std::wstring(L"unknown error") : message);
    } catch (...) {
        Print(where, L"unknown exception");
    }
}

} // namespace modulekit
