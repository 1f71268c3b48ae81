// A block's insert units, which BlockCleanUp sets: set on its record,
// refused outside the host's codes, and kept through a drawing file.
#include "db/dbblockunits.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The two refused codes, -1 and 25, lie just outside the range 0 to 24. They are tried after the
// valid one is set, so a refusal that still changed the record would show when the units are read
// back.
AcDbObjectId AddBlock(AcDbDatabase& db, const wchar_t* name, AcDb::UnitsValue units) {
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    EXPECT_EQ(acdbGetBlockInsertUnits(block), AcDb::kUnitsUndefined);
    EXPECT_EQ(acdbSetBlockInsertUnits(block, units), Acad::eOk);
    EXPECT_EQ(acdbSetBlockInsertUnits(block, static_cast<AcDb::UnitsValue>(-1)), Acad::eInvalidInput);
    EXPECT_EQ(acdbSetBlockInsertUnits(block, static_cast<AcDb::UnitsValue>(25)), Acad::eInvalidInput);
    AcDbObjectId id;
    // Adding hands the record over to the database, so from here it is closed, not deleted.
    EXPECT_EQ(blocks->add(id, block), Acad::eOk);
    block->close();
    blocks->close();
    return id;
}

// Answers -1 on failure, which cannot be mistaken for a unit since the codes start at 0.
int UnitsOf(AcDbDatabase& db, const wchar_t* name) {
    AcDbBlockTable* blocks = nullptr;
    if (db.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecord* block = nullptr;
    const Acad::ErrorStatus es = blocks->getAt(name, block, AcDb::kForRead);
    blocks->close();
    if (es != Acad::eOk) return -1;
    const int units = acdbGetBlockInsertUnits(block);
    block->close();
    return units;
}

TEST(BlockInsertUnits, KeptThroughTheDrawingFile) {
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("blockunits-" + std::to_string(getpid()) + ".dxf");
    {
        // The inner scope destroys this database before the file is read, so the values found
        // below can come from the file alone.
        AcDbDatabase db(true, true);
        AddBlock(db, L"METRES", AcDb::kUnitsMeters);
        AddBlock(db, L"NONE", AcDb::kUnitsUndefined);
        ASSERT_EQ(db.dxfOut(file.wstring().c_str()), Acad::eOk);
    }
    // Created without a default drawing, as readDwgFile expects an empty database to fill.
    auto read = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(read->readDwgFile(file.wstring().c_str()), Acad::eOk);
    EXPECT_EQ(UnitsOf(*read, L"METRES"), AcDb::kUnitsMeters);
    EXPECT_EQ(UnitsOf(*read, L"NONE"), AcDb::kUnitsUndefined);
    std::filesystem::remove(file);
}

} // namespace
