// The terrain's LISP functions: make_tin, make_tin3d and make_contour.
#include "shell.h"

#include "cutfill/networks/tinbuild.h"

#include "modulekit/lispargs.h"

#include "ed/aced.h"
#include "trimesh/tin.h"

#include <memory>

namespace cutfill::shell {
namespace {

// The kind argument, trimmed; false after the message of a wrong one.
bool KindArgument(const wchar_t* notText, CString& kind) {
    // Shared by the three handlers below; they differ only in the message for an argument that is
    // not a string.
    const resbuf* args = acedGetArgs();
    if (args == nullptr) {
        modulekit::Fail(L"\nError:MAKE_TIN 没输入参数.");
        return false;
    }
    if (!modulekit::IsText(args)) {
        modulekit::Fail(notText);
        return false;
    }
    kind = args->resval.rstring;
    // Trimmed before the check, so " ZR " counts as "ZR". The caller receives this trimmed text,
    // not what TerrainKind returns; an empty result there only means the kind is unknown. Since
    // the text is set before that check, use it only after true.
    kind.Trim();
    if (TerrainKind(kind).IsEmpty()) {
        modulekit::Fail(L"\nError:MAKE_CONTOUR 参数1 必须是ZR或SJ!");
        return false;
    }
    return true;
}

} // namespace

int MakeTinFn() {
    acedRetNil();
    CString kind;
    if (!KindArgument(L"\nError:MAKE_TIN 参数1 (string).", kind)) return RTNORM;
    // The network lives for this call only and is freed on return, so what should outlast the
    // command has to be produced by BuildTerrainTin.
    auto tin = std::make_unique<CTin>();
    BuildTerrainTin(*tin, kind, true);
    return RTNORM;
}

int MakeTin3dFn() {
    acedRetNil();
    CString kind;
    if (!KindArgument(L"\nError:MAKE_TIN 参数1 (string).", kind)) return RTNORM;
    BuildTerrain3d(kind);
    return RTNORM;
}

// Answers nil on success too, like the two handlers above, so a LISP caller cannot tell from the
// value whether contours were made.
int MakeContourFn() {
    acedRetNil();
    CString kind;
    if (!KindArgument(L"\nError:MAKE_CONTOUR 参数1 (string).", kind)) return RTNORM;
    MakeContours(kind);
    return RTNORM;
}

} // namespace cutfill::shell
