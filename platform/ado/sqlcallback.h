// SQL functions handed to SQLite: nothing thrown in one may cross SQLite's
// C frames. Register the guarded form:
//
//   sqlite3_create_function(db, "LEN", 1, flags, nullptr, GuardedSqlFunction<JetLen>, nullptr, nullptr);
//
// A function that throws fails its statement with the exception's message
// (running out of memory as SQLite's own out-of-memory error).
#pragma once
#pragma GCC visibility push(default)

#include "base/codepage.h"
#include "base/guard.h"

#include <sqlite3.h>

#include <new>
#include <string>

namespace platform::ado {

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

template <SqlFunction Fn> void GuardedSqlFunction(sqlite3_context* c, int argc, sqlite3_value** v) noexcept {
    try {
        Fn(c, argc, v);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(c);
    } catch (...) {
        try {
            std::string message = WideToUtf8(CaughtExceptionMessage());
            sqlite3_result_error(c, message.c_str(), static_cast<int>(message.size()));
        } catch (...) {
            sqlite3_result_error_nomem(c);
        }
    }
}

} // namespace platform::ado

#pragma GCC visibility pop
