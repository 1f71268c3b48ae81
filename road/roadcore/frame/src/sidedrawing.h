// A drawing file read into a database of its own, beside the working one.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

#include <memory>

namespace roadframe {

// Null when the file is missing or does not read.
inline std::unique_ptr<AcDbDatabase> ReadSideDrawing(const wchar_t* path) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (db->readDwgFile(path) != Acad::eOk) return nullptr;
    return db;
}

} // namespace roadframe

#pragma GCC visibility pop
