// The symbols' LISP functions: d_blockdef, getlocatept and
// IsPtInList_PlaneXY.
#include "shell.h"

#include "cutfill/symbols/symbols.h"

#include "commonkit/debugtrace.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <cwctype>
#include <string>

namespace cutfill::shell {

// Sets no LISP value itself; the outcome is the status: RTCAN for a missing or non-string
// argument, RTERROR for an unknown kind, otherwise whatever DefineElevationPoints returns.
int BlockDefFn() {
    const resbuf* args = acedGetArgs();
    constexpr const wchar_t* kMessage =
        L"\n 函数 <d_blockdef> 需要1个字符串类型作为参数(ZRBG：自然 SJBG：设计)";
    if (args == nullptr || args->restype != RTSTR || args->resval.rstring == nullptr) {
        acutPrintf(kMessage);
        return RTCAN;
    }
    std::wstring kind = args->resval.rstring;
    // Makes the comparison case-insensitive: "zrbg" is accepted and passed on as "ZRBG".
    for (wchar_t& c : kind)
        c = static_cast<wchar_t>(std::towupper(c));
    if (kind != L"ZRBG" && kind != L"SJBG") {
        acutPrintf(kMessage);
        return RTERROR;
    }
    return DefineElevationPoints(kind.c_str());
}

// Checks the arguments one at a time, in the order text, reference, scale, so the message names
// the first wrong one. The answer stays nil unless a location is found.
int GetLocatePtFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (args == nullptr || args->restype != RTENAME) {
        acutPrintf(L"\n 第一个参数应该为实体名\u3000文字实体----(GetLocatePt ent1  ent2  dscale)");
        return RTNORM;
    }
    AcDbObjectId text;
    // A name that gives no object, or an object that cannot be opened, ends with nil and no
    // message.
    if (acdbGetObjectId(text, args->resval.rlname) != Acad::eOk) return RTNORM;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, text, AcDb::kForRead) != Acad::eOk) return RTNORM;
    // The class has to be tested before close, since the pointer must not be used afterwards; from
    // here on only the flag and the id are needed. Multiline text is not an AcDbText and is
    // refused.
    const bool isText = AcDbText::cast(entity) != nullptr;
    entity->close();
    if (!isText) {
        acutPrintf(L"\n 实体类型不是TEXT");
        return RTNORM;
    }
    const resbuf* reference = args->rbnext;
    if (reference == nullptr || reference->restype != RTENAME) {
        acutPrintf(L"\n 第二个参数应该为参考实体名\u3000参照实体----(GetLocatePt ent1  ent2)");
        return RTNORM;
    }
    const resbuf* scale = reference->rbnext;
    // Only a real will do: 1.0 passes, 1 is an integer and gets the message.
    if (scale == nullptr || scale->restype != RTREAL) {
        acutPrintf(L"\n 第三个参数应该为实数\u3000方缩比例----(GetLocatePt ent1  ent2 dScale)");
        return RTNORM;
    }
    AcGePoint3d location;
    if (LocateSymbol(text, reference->resval.rlname, scale->resval.rreal, location)) {
        const ads_point at = {location.x, location.y, location.z};
        acedRetPoint(at);
    }
    return RTNORM;
}

// Needs a 3-D point followed directly by a selection set. A wrong call answers nil just as a point
// not found does; only the debug trace tells them apart.
int IsPtInListFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (args == nullptr || args->restype != RT3DPOINT || args->rbnext == nullptr ||
        args->rbnext->restype != RTPICKS) {
        DebugPrintf(L"\n Error Param");
        return RTNORM;
    }
    const AcGePoint3d at(args->resval.rpoint[0], args->resval.rpoint[1], args->resval.rpoint[2]);
    if (HasPointAt(args->rbnext->resval.rlname, at)) acedRetT();
    return RTNORM;
}

} // namespace cutfill::shell
