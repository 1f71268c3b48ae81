// SQL functions handed to SQLite never let an exception cross SQLite: the
// statement fails with the exception's message and the connection goes on.
#include "ado/sqlcallback.h"

#include "base/comutil.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

void ThrowsStd(sqlite3_context*, int, sqlite3_value**) {
    throw std::runtime_error("value out of range");
}
// The expected message is the description alone, converted to UTF-8; the HRESULT does not appear
// in it.
void ThrowsCom(sqlite3_context*, int, sqlite3_value**) {
    throw _com_error(static_cast<HRESULT>(0x80004005u), L"类型不符");
}
// An int carries no text, so this exercises the fallback message.
void ThrowsInt(sqlite3_context*, int, sqlite3_value**) {
    throw 3;
}
// bad_alloc is also a std::exception, but it has to arrive as SQLITE_NOMEM and not as an ordinary
// error with its what() text.
void ThrowsNoMemory(sqlite3_context*, int, sqlite3_value**) {
    throw std::bad_alloc();
}
void Answers(sqlite3_context* c, int, sqlite3_value**) {
    sqlite3_result_int(c, 7);
}

TEST(SqlCallback, AThrowingFunctionFailsItsStatementOnly) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    using platform::ado::GuardedSqlFunction;
    // The wrapped function is a template argument, so each instance is a plain function that
    // SQLite can call and no user data pointer is needed.
    sqlite3_create_function(db, "F_STD", 0, SQLITE_UTF8, nullptr, GuardedSqlFunction<ThrowsStd>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "F_COM", 0, SQLITE_UTF8, nullptr, GuardedSqlFunction<ThrowsCom>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "F_INT", 0, SQLITE_UTF8, nullptr, GuardedSqlFunction<ThrowsInt>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "F_MEM", 0, SQLITE_UTF8, nullptr, GuardedSqlFunction<ThrowsNoMemory>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "F_OK", 0, SQLITE_UTF8, nullptr, GuardedSqlFunction<Answers>, nullptr,
                            nullptr);
    const struct {
        const char* sql;
        int rc;
        const char* message;
    } rows[] = {
        {"SELECT F_STD()", SQLITE_ERROR, "value out of range"},
        {"SELECT F_COM()", SQLITE_ERROR, "类型不符"},
        {"SELECT F_INT()", SQLITE_ERROR, "unknown exception"},
        {"SELECT F_MEM()", SQLITE_NOMEM, "out of memory"},
    };
    for (const auto& r : rows) {
        sqlite3_stmt* st = nullptr;
        // Preparing succeeds even for the throwing functions, because they run only when the
        // statement is stepped.
        ASSERT_EQ(sqlite3_prepare_v2(db, r.sql, -1, &st, nullptr), SQLITE_OK) << r.sql;
        // Statements from sqlite3_prepare_v2 return the specific code from the step itself, which
        // lets SQLITE_NOMEM be told from SQLITE_ERROR.
        EXPECT_EQ(sqlite3_step(st), r.rc) << r.sql;
        // The message belongs to the connection's latest call, so it is read before another call
        // can replace it.
        EXPECT_EQ(std::string(sqlite3_errmsg(db)), r.message) << r.sql;
        sqlite3_finalize(st);
    }
    // The connection is still good.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT F_OK()", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 7);
    sqlite3_finalize(st);
    // The statements are finalized first, since sqlite3_close refuses with SQLITE_BUSY while one
    // remains.
    sqlite3_close(db);
}

} // namespace
