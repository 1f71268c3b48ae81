/*
 * Turns the exception being handled into a message and passes failures to a replaceable reporter.
 * CaughtExceptionMessage lets a thread-ending unwind through, then Describe asks the registered
 * translators in order before falling back on its own catch clauses. Translators and reporter sit
 * in atomics, so other threads can read them during a change.
 */
#include "base/guard.h"

#include "base/codepage.h"
#include "base/comutil.h"
#include "base/interaction.h"

#include <array>
#include <atomic>
#include <cxxabi.h>
#include <exception>
#include <new>

namespace platform {
namespace {

// Translators are added while libraries load; a few slots are plenty.
std::array<std::atomic<ExceptionTranslator>, 8> gTranslators{};

void DefaultReporter(const wchar_t* where, const wchar_t* message) {
    Interaction::Instance().Record(std::wstring(L"error: ") + where + L": " + message);
}

std::atomic<BoundaryReporter> gReporter{DefaultReporter};

} // namespace

void AddExceptionTranslator(ExceptionTranslator translator) {
    if (!translator) return;
    for (auto& slot : gTranslators) {
        // Set anew for each slot, because a failed exchange overwrites it with the slot's value.
        ExceptionTranslator expected = nullptr;
        if (slot.load() == translator) return;
        if (slot.compare_exchange_strong(expected, translator)) return;
    }
}

namespace {
std::wstring Describe() {
    for (auto& slot : gTranslators) {
        ExceptionTranslator t = slot.load();
        // Slots fill from the front and are never cleared, so the first null ends the list.
        if (!t) break;
        std::wstring message;
        if (t(message)) return message.empty() ? std::wstring(L"unknown error") : message;
    }
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return L"out of memory";
    } catch (const std::exception& e) {
        std::wstring what = Utf8ToWide(e.what());
        return what.empty() ? std::wstring(L"unknown error") : what;
    } catch (const _com_error& e) {
        std::wstring text = e.Description().str();
        return text.empty() ? std::wstring(e.ErrorMessage()) : text;
    } catch (...) {
        return L"unknown exception";
    }
}
} // namespace

// (The thread-ending unwind carries no object, which the null check of the
// undefined-behaviour sanitizer would take for a null reference.)
__attribute__((no_sanitize("null"))) std::wstring CaughtExceptionMessage() {
    // This first rethrow only singles out the forced unwind, which the catch (...) below would
    // otherwise swallow; any other exception stays current for Describe to rethrow.
    try {
        throw;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
    }
    try {
        return Describe();
    } catch (...) {
        return std::wstring(); // no memory left even for the text
    }
}

BoundaryReporter SetBoundaryReporter(BoundaryReporter reporter) {
    // Null restores the default, so gReporter always holds a callable function.
    return gReporter.exchange(reporter ? reporter : DefaultReporter);
}

void ReportBoundaryFailure(const wchar_t* where, const std::wstring& message) {
    gReporter.load()(where ? where : L"", message.c_str());
}

} // namespace platform
