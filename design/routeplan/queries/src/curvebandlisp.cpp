// "draw_dyysb" and "ljsjb_qlt".
#include "routeplan/queries/curvebandlisp.h"

#include "routeplan/tables/curvetable.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "editorkit/selset.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/hostconst.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

namespace {

using Units = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// Sheet width of the band in paper millimetres.
constexpr double kBandWidth = 16.0;
constexpr double kDefaultTextHeight = 2.5;

// The first centre-line piece carrying the stake application, if any.
bool FirstRoadPiece(const wchar_t* types, const CString& app, AcDbObjectId& piece) {
    // The filter wants the entity type, the layer "Axis" and the road's registered application in
    // the extended data. The name is escaped because a selection filter reads characters such as *
    // and # as wildcards, which would let one stake code match other roads.
    modulekit::RbChain filter(
        acutBuildList(RTDXF0, types, 8, L"Axis", -3, 1001, DL::EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    if (ids.length() == 0) return false;
    // One piece is enough: the callers hand it on with the application name, and the curve records
    // are read from there.
    piece = ids[0];
    return true;
}

} // namespace

// Two sources fill the same `units`: Enter takes the main road from the drawing, F reads a chosen
// ICD file. The table is drawn only after one of them has succeeded and a base point is given.
int DrawDyysbFn() {
    // The flags leave out 1, so an empty answer is allowed and comes back as RTNONE, which stands
    // for the main road.
    acedInitGet(6, L"F");
    wchar_t word[32] = {0};
    const int status = acedGetKword(L"\n 选择文件生成 F / 图面提取主桩号路线 <回车>", word, 32);
    if (status != RTNONE && !(status == RTNORM && _wcsicmp(word, L"F") == 0)) return RTERROR;
    Units units;
    if (status == RTNONE) {
        CString code;
        if (!DL::GetMainStake(code) || code.IsEmpty()) {
            acutPrintf(L"\n没有定义主桩号,不绘制单元要素表!");
            return RTERROR;
        }
        const CString app = L"DOZI_" + code;
        AcDbObjectId piece;
        if (!FirstRoadPiece(L"Line,Arc,*Polyline", app, piece)) {
            acutPrintf(L"\n当前图中不存在主桩号路线,不绘制单元要素表!");
            return RTERROR;
        }
        if (!HhQx::GetQxDataArr_DefineZh(piece, units, app)) return RTERROR;
    } else {
        CString folder;
        DL::GetCurPrjDir(folder);
        CFileDialog dialog(TRUE, L"ICD", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                           L"平面导线交点数据文件(*.ICD)|*.ICD||", nullptr);
        // The structure keeps only a pointer into `folder`, so the string must stay alive and
        // unchanged until DoModal returns.
        dialog.m_ofn.lpstrInitialDir = folder;
        if (dialog.DoModal() != IDOK) return RTERROR;
        if (!HhQx::ReadICDFile(dialog.GetPathName(), units)) return RTERROR;
    }
    ads_point base;
    if (acedGetPoint(nullptr, L"\n 请选择绘制基点:", base) != RTNORM) return RTNORM;
    CTablePqx table(AcGePoint3d(base[0], base[1], base[2]));
    table.m_arrQxData.Copy(units);
    table.DrawTable();
    return RTNORM;
}

// The arguments are taken in a fixed order: stake code, base point, row height, an integer, row
// count, stakes. Each read moves `in` forward, so a read added or dropped shifts the ones after
// it.
int LjsjbQltFn() {
    acedRetNil();
    // The arguments from the first text on (items before it are skipped).
    const resbuf* rb = modulekit::LispArgs(acedGetArgs()).Rest();
    while (rb != nullptr && rb->restype != RTSTR)
        rb = rb->rbnext;
    if (rb == nullptr) return RTERROR;
    modulekit::LispArgs in(rb);
    CString app;
    app.Format(L"%s%s", L"DOZI_", in.String(modulekit::kQuiet));
    const AcGePoint3d base = in.Point3d(modulekit::kQuiet);
    if (!in) return RTERROR;

    int scale = 1000;
    // The default is set again on failure, so a value left behind by the failed call cannot get
    // into the sizes.
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    // Paper millimetres become drawing units: 16 gives 16 at scale 1000, 8 at 500 and 32 at 2000.
    // The text height below scales alike, 2.5 becoming 5 at 2000.
    const double width = kBandWidth * scale / 1000.0;
    const ads_point edge = {base.x + width, base.y, base.z};
    acedRetPoint(edge);
    double textHeight = kDefaultTextHeight;
    if (!DL::GetTextHeight(textHeight)) textHeight = kDefaultTextHeight;
    textHeight = textHeight * scale / 1000.0;

    const double rowHeight = in.Real(modulekit::kQuiet);
    // It still has to be read, since the row count is the item after it.
    in.Int(modulekit::kQuiet); // not used
    const int rows = in.Int(modulekit::kQuiet);
    rb = in.Any(modulekit::kQuiet); // the stakes: a list of reals or a point
    if (!in) return RTERROR;

    CArray<double, double> stakes;
    // AutoLISP passes a list of two or three reals as a point, so (100.0 250.0) arrives as RTPOINT
    // and only other lists come with brackets. All three forms end up in `stakes`.
    if (rb->restype == RTLB) {
        int depth = 0;
        for (const resbuf* item = rb; item != nullptr; item = item->rbnext) {
            if (item->restype == RTLB) ++depth;
            // The depth finds the bracket that closes the outer list, so reals of nested lists are
            // collected and items after the list are not.
            if (item->restype == RTLE && --depth == 0) break;
            if (item->restype == RTREAL) stakes.Add(item->resval.rreal);
        }
    } else if (rb->restype == RTPOINT) {
        stakes.Add(rb->resval.rpoint[0]);
        stakes.Add(rb->resval.rpoint[1]);
    } else if (rb->restype == RT3DPOINT) {
        for (int i = 0; i < 3; ++i)
            stakes.Add(rb->resval.rpoint[i]);
    }
    if (stakes.GetSize() == 0) return RTERROR;

    Units units;
    AcDbObjectId piece;
    // When no piece is found `units` stays empty, and the map is still set up and drawn from the
    // other arguments.
    if (FirstRoadPiece(L"LINE,ARC,*POLYLINE", app, piece)) HhQx::GetQxDataArr_DefineZh(piece, units, app);
    HhQx::CDrawCurvatureMap map;
    map.SetQxData(units);
    map.SetBasePoint(base);
    map.SetTextHeigt(textHeight);
    map.SetLJSJBDrawStkArr(stakes);
    map.SetLJSJBDrawData(width, rowHeight, rows);
    AcArray<AcDbObjectId> ids;
    map.DrawCurvatureMap(ids);
    return RTNORM;
}
