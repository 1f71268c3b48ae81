// The texts of a drawing with their alignment points, for the annotation
// drawings' tests.
#pragma once

#include "testkit/entities.h"

#include "db/dbents.h"

#include <string>
#include <vector>

namespace notetest {

struct TextAt {
    std::wstring text;
    AcGePoint3d at;
};

inline std::vector<TextAt> Texts(AcDbDatabase* db) {
    std::vector<TextAt> texts;
    suitetest::ForEachEntity<AcDbText>(db, [&](const AcDbText& text) {
        texts.push_back({text.textStringConst(), text.alignmentPoint()});
    });
    return texts;
}

} // namespace notetest
