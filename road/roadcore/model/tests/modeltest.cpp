/*
 * Sets up the data that tests read: a database file filled by SQL statements, and stake records
 * attached to pieces. Each step is asserted, so a broken set-up is reported where it happens.
 */
#include "modeltest.h"

#include "drafting/oxdata.h"
#include "roadstore/stkcd.h"

#include <filesystem>
#include <fstream>

namespace modeltest {

void MakeDatabase(const std::wstring& path, std::initializer_list<const wchar_t*> statements) {
    const std::filesystem::path native = suitetest::Native(path);
    std::filesystem::create_directories(native.parent_path());
    // Truncating removes whatever an earlier case left at this path.
    std::ofstream(native, std::ios::binary | std::ios::trunc)
        .close(); // an empty file opens as a new database
    CAdoForDL db;
    db.AllowShowCntErr(false);
    ASSERT_EQ(db.OpenAccess(path.c_str()), 1) << "database";
    for (const wchar_t* sql : statements)
        ASSERT_NE(db.ExecuteSQL(sql), 0) << "statement";
}

void SetStakes(AcDbObjectId piece, const wchar_t* app, double from, double to) {
    // A 1010 value is a point, so the range travels in x and y, and the 0 only fills z.
    const double range[3] = {from, to, 0};
    ASSERT_TRUE(OxData(piece).SetxData(app, 1010, range)) << "stake record";
}

} // namespace modeltest
