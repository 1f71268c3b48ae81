// The sub-areas' LISP functions: tf_getsubarea and tf_ext_localwg.
#include "shell.h"

#include "cutfill/subareas/subareas.h"

#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"

namespace cutfill::shell {
namespace {

// Every 3-D or 2-D point argument, in order.
AcGePoint3dArray PointArguments(const resbuf* args) {
    // Other items, such as the list markers around a point list, are skipped without a message, so
    // points may come singly or in a list. A 2-D point gets elevation 0.
    AcGePoint3dArray points;
    for (const resbuf* rb = args; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == RT3DPOINT || rb->restype == RTPOINT)
            points.append(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1],
                                      rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0));
    return points;
}

} // namespace

int GetSubAreaFn() {
    // Sets nil first, so each early return below answers nil; only the list at the end replaces
    // it.
    acedRetNil();
    const AcGePoint3dArray points = PointArguments(acedGetArgs());
    if (points.length() < 3) {
        acutPrintf(L"\n TF_GetSubArea函数需要多于三个点的点表作为参数!");
        return RTNORM;
    }
    AcGePoint3dArray clipped;
    // A failed clip and an empty result end alike, with nil and no message from here.
    if (!ClipByRegionBoundary(points, clipped) || clipped.isEmpty()) return RTNORM;
    // The chain owns the nodes linked below and releases them when the function returns, after the
    // host has been given the list.
    modulekit::RbChain list;
    // Remembering the last node appends each point without walking the chain and keeps the clipped
    // order.
    resbuf* tail = nullptr;
    for (const AcGePoint3d& p : clipped) {
        // The answer is flat: whatever elevation a clipped point has, it goes back with 0.
        const ads_point at = {p.x, p.y, 0};
        resbuf* item = acutBuildList(RTPOINT, at, 0);
        if (tail == nullptr)
            list.reset(item);
        else
            tail->rbnext = item;
        tail = item;
    }
    acedRetList(list.get());
    return RTNORM;
}

int CalNewJdbgFn() {
    acedRetNil();
    const AcGePoint3dArray points = PointArguments(acedGetArgs());
    if (points.length() < 3) {
        acutPrintf(L"\n TF_CalNewJdBG函数需要多于三个点的点表作为参数!");
        return RTNORM;
    }
    modulekit::RbChain answer(SubAreaCorners(points));
    // Without corners the nil set at the start stands.
    if (answer != nullptr) acedRetList(answer.get());
    return RTNORM;
}

int ExtLocalWgFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    const resbuf* first = args;
    // Whatever comes before the first entity name is passed over, a selection set included.
    while (first != nullptr && first->restype != RTENAME)
        first = first->rbnext;
    const resbuf* boundary = nullptr;
    const resbuf* lines = nullptr;
    int counted = 0;
    // A later argument of the same type replaces the earlier one: entity A, entity B, set S gives
    // boundary B and lines S. Other types are ignored.
    for (const resbuf* rb = first; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == RTENAME) {
            boundary = rb;
            ++counted;
        } else if (rb->restype == RTPICKS) {
            lines = rb;
            ++counted;
        }
    }
    if (boundary == nullptr || lines == nullptr || counted < 2) {
        acutPrintf(L"\nTF_Ext_localWG 应有两个参数: 边界实体名\u3000网格线选择集");
        return RTNORM;
    }
    AcDbObjectId id;
    // Tells two failures apart: a false result is reported as an invalid boundary, while a true
    // result with this flag set is reported as a wrong selection set.
    bool badSet = false;
    if (acdbGetObjectId(id, boundary->resval.rlname) != Acad::eOk ||
        !FitLinesToBoundary(id, lines->resval.rlname, badSet)) {
        acutPrintf(L"\n 错误：边界实体无效!");
        return RTNORM;
    }
    if (badSet) acutPrintf(L"传入的选择集错误!");
    return RTNORM;
}

} // namespace cutfill::shell
