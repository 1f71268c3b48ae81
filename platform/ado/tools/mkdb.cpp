// mkdb OUTPUT SCRIPT...
//
// Builds a database file from Jet SQL scripts (UTF-8; statements end with ";";
// lines whose first non-blank characters are "--" are comments). The
// statements run through the same Jet translation as the suite's own, in one
// transaction, on a temporary file that replaces OUTPUT only when all went well.
#include "ado/ado.h"
#include "ado/jetsql.h"
#include "base/codepage.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits a script into statements at ";" outside literals and brackets.
std::vector<std::string> Statements(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    // The character that closes the current literal or bracket, 0 outside. It outlives the line
    // loop, so a literal may span lines.
    char quote = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t first = line.find_first_not_of(" \t\r");
        // Inside an open literal a line starting with "--" is text and stays.
        if (!quote && first != std::string::npos && line.compare(first, 2, "--") == 0) continue;
        for (char c : line) {
            if (quote) {
                // A doubled quote needs no special case: in 'it''s' the second quote closes the
                // literal and the third reopens it at once, so no ";" can be seen in between.
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"' || c == '#') {
                quote = c;
            } else if (c == '[') {
                quote = ']';
            } else if (c == ';') {
                out.push_back(cur);
                cur.clear();
                continue;
            }
            if (c != '\r') cur += c;
        }
        // getline took the line break away; without it the last word of one line would join the
        // first of the next.
        cur += '\n';
    }
    // The last statement may lack its ";", but trailing blanks alone are not a statement.
    if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb OUTPUT SCRIPT...\n");
        return 2;
    }
    std::string output = argv[1];
    std::string temp = output + ".tmp";
    // A leftover from an interrupted run would otherwise be opened with its old tables in it.
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    // Opening alone may write nothing; setting user_version puts a real database header into the
    // file before the connection below opens it.
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s\n", temp.c_str());
        // SQLite usually hands out a handle even when opening fails, and closing a null one does
        // nothing.
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    // Declared outside the try block so that the handler can report the script and statement
    // reached. Both are still empty if opening the connection fails.
    std::string statement;
    std::string script;
    try {
        _ConnectionPtr cn;
        cn.CreateInstance(__uuidof(Connection));
        cn->Open(
            _bstr_t(platform::Utf8ToWide("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp).c_str()));
        cn->BeginTrans();
        for (int i = 2; i < argc; ++i) {
            script = argv[i];
            std::ifstream in(script, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "mkdb: cannot read %s\n", script.c_str());
                std::remove(temp.c_str());
                return 1;
            }
            std::stringstream ss;
            ss << in.rdbuf();
            for (const auto& s : Statements(ss.str())) {
                statement = s;
                cn->Execute(_bstr_t(platform::Utf8ToWide(s).c_str()), nullptr,
                            adCmdText | adExecuteNoRecords);
            }
        }
        // Commit and close come before the rename, so the file that takes the output's name is
        // complete.
        cn->CommitTrans();
        cn->Close();
    } catch (const _com_error& e) {
        std::fprintf(stderr, "mkdb: %s: %s\n%s\n", script.c_str(),
                     platform::WideToUtf8(static_cast<const wchar_t*>(e.Description())).c_str(),
                     statement.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    // The temporary lies beside the output, so the rename stays within one file system and
    // replaces an existing file in one step.
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "mkdb: cannot write %s\n", output.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
