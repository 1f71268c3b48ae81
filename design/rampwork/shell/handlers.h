// What every handler of the module shares: the entity argument, the
// drawing-variable bracket with the road text style and layer "AXIS"
// current, and the module's resources around a modal dialog.
#pragma once
#pragma GCC visibility push(default)

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/values.h"

#include "mfc/cstring.h"

#include "db/dbid.h"

namespace rampwork::shell {

using curvemethod::kAxisLayer;
using curvemethod::MakeAxisLayer;

// The first LISP argument when it is an entity name: its id and passed
// true; no argument or another kind: null and false. Further arguments
// are ignored.
struct EntityArgument {
    AcDbObjectId id;
    bool passed = false;
};
EntityArgument ReadEntityArgument();

using curvemethod::CutDecimals;

// The drafting variables saved and neutral, "textstyle" the road
// annotation style and layer "AXIS" (made from the layer standard when
// missing) current, on, thawed and unlocked for the scope; "textstyle" and
// the variables written back on every way out.
class DrawingBracket {
public:
    DrawingBracket();
    ~DrawingBracket();
    DrawingBracket(const DrawingBracket&) = delete;
    DrawingBracket& operator=(const DrawingBracket&) = delete;

private:
    CString m_textStyle;
};

// Layer "AXIS" made when missing and current (on, thawed, unlocked).
void MakeAxisLayerCurrent();

// The module's resources current on the host's document manager for the
// scope (around every modal dialog of the module).
class ModuleResourceScope {
public:
    ModuleResourceScope();
    ~ModuleResourceScope();
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};

} // namespace rampwork::shell

#pragma GCC visibility pop
