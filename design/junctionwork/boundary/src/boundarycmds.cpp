// The boundary commands: the menu of the five methods and the two that run
// one method each. Every boundary a method hands back is thinned.
#include "junctionwork/boundary/boundarycmds.h"

#include "junctionwork/boundary/boundary.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

namespace junctionwork {
namespace {

// Collinear vertices of a new boundary within this go.
constexpr double kThinBoundary = 0.0001;

void Thin(AcDbObjectId id) {
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForRead) != Acad::eOk) return;
    pline->close();
    SimplifyBoundary(id, kThinBoundary);
}

} // namespace

int CreateBoundaryFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    MakeJunctionLayer(kBoundaryLayer, true);
    for (;;) {
        acedInitGet(0, L"X H E C S");
        wchar_t keyword[64] = {0};
        const int rc = acedGetKword(
            L"\n退出 E / 绘制边界 H / 自定义图素构造边界 X / 由道路边线构造边界 C / 逐根选择构造 S / <自动构造>:", keyword,
            sizeof(keyword) / sizeof(keyword[0]));
        if (rc != RTNORM && rc != RTNONE) break;
        const CString choice = rc == RTNONE ? CString() : CString(keyword);
        if (choice.CompareNoCase(L"E") == 0) break;
        AcDbObjectId boundary;
        if (choice.CompareNoCase(L"H") == 0) {
            DrawCrosswayBoundary(boundary);
        } else if (choice.CompareNoCase(L"X") == 0) {
            CreateCrosswayBoundaryByPick(boundary);
        } else if (choice.CompareNoCase(L"C") == 0) {
            CreateCrosswayBoundaryByRoads(boundary);
        } else if (choice.CompareNoCase(L"S") == 0) {
            CreateCrosswayBoundaryByCurves(boundary);
        } else if (!CreateCrosswayBoundaryByWindow(boundary)) {
            break;
        }
        if (!boundary.isNull()) Thin(boundary);
    }
    acedRetNil();
    return RTNORM;
}

int AutoCreateBoundaryFn() {
    AcDbObjectId boundary;
    CreateCrosswayBoundaryByWindow(boundary);
    acedRetVoid();
    return RTNORM;
}

int CurvesCreateBoundaryFn() {
    MakeJunctionLayer(kBoundaryLayer, true);
    AcDbObjectId boundary;
    CreateCrosswayBoundaryByCurves(boundary);
    acedRetVoid();
    return RTNORM;
}

} // namespace junctionwork
