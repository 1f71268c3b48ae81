// The DXF filer for groups that other programs and users lay out: a
// subclass marker that is missing counts as present (entity lists, files of
// old releases), so a class reads its groups with or without markers.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbfiler.h"

namespace dbimpl {

class LenientDxfFiler : public AcDbResBufDxfFiler {
public:
    explicit LenientDxfFiler(AcDbDatabase* db) : AcDbResBufDxfFiler(db) {}
    bool atSubclassData(const wchar_t* name) override {
        if (AcDbResBufDxfFiler::atSubclassData(name)) return true;
        resbuf peek{};
        if (readResBuf(&peek) != Acad::eOk) return true;
        pushBackItem();
        return peek.restype != 100;
    }
};

} // namespace dbimpl

#pragma GCC visibility pop
