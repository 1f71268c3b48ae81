// What the road objects' tests share: a drawing with the module loaded, the
// drawing of an entity recorded, and survey coordinates.
#pragma once

#include "db/dbmain.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"

#include <string>
#include <vector>

namespace rotest {

constexpr double kX0 = 500000.0, kY0 = 3000000.0;

inline AcGePoint3d At(double dx, double dy) {
    return AcGePoint3d(kX0 + dx, kY0 + dy, 0);
}

// A drawing, current, with roadobjects loaded.
class ModuleDrawing : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"roadobjects"}; }
};

// The primitives the entity draws.
std::vector<AcGiPrimitive> Record(AcDbEntity* entity, AcDbDatabase* db);
std::vector<AcGiPrimitive> Polylines(const std::vector<AcGiPrimitive>& all);
std::vector<AcGiPrimitive> Texts(const std::vector<AcGiPrimitive>& all);
// The texts' strings in drawing order.
std::vector<std::wstring> Strings(const std::vector<AcGiPrimitive>& texts);

// Adds the linetype to the drawing.
AcDbObjectId AddLinetype(AcDbDatabase* db, const wchar_t* name);
// Appends to model space and closes; the entity's id.
AcDbObjectId Append(AcDbDatabase* db, AcDbEntity* entity);

} // namespace rotest
