// (pqxb_list): the table rows of straights, curves and turning angles for
// the LISP program that draws the table.
#include "routeplan/queries/curvetablerows.h"
#include "routeplan/queries/querylisp.h"

#include "queryutil.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "commonkit/strtools.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "mfc/collections.h"
#include "ui/commdlg.h"

namespace {

using namespace routeplanquery;

constexpr int kPicked = 2;
constexpr int kNothingHit = 3;
constexpr int kCancelled = 4;

// The road of a picked staked centre-line entity.
bool FromDrawing(CArray<HhQx::CQxData, const HhQx::CQxData&>& curves) {
    // The filter takes lines, arcs and polylines on layer Axis that carry extended data of a
    // matching application. It is built once and has to outlive the loop, because each prompt uses
    // its chain.
    modulekit::RbChain filter(acutBuildList(0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        ads_name entity;
        ads_point point;
        const int picked =
            DL::mentsel(L" \n 回车退出 / 请选择沿线标注实体>>", keywords, filter.get(), entity, point);
        // Only an empty pick or a cancel ends the loop without a road; any other result that is
        // not a pick asks again.
        if (picked == kNothingHit || picked == kCancelled) return false;
        if (picked != kPicked) continue;
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) != Acad::eOk) return false;
        CString app = L"DOZI_*";
        if (!KV::GetEntAppName(id, app)) return false;
        return HhQx::GetQxDataArr_DefineZh(entity, curves, app);
    }
}

// The records of an IP file the user picks.
bool FromFile(CArray<HhQx::CQxData, const HhQx::CQxData&>& curves) {
    CFileDialog dialog(TRUE, L"TJD", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"平面导线交点数据文件(*.TJD)|*.TJD||");
    // The dialog keeps only a pointer to the folder text, so this string must stay alive until
    // DoModal returns. Without application info it is empty.
    CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    CString code;
    return HhQx::ReadJdFile(dialog.GetPathName(), curves, true, code);
}

// A column as LISP: nil when empty, else the list of its ":" fields, an
// empty field as nil.
void AddColumn(modulekit::RbList& list, const CString& column) {
    if (column.IsEmpty()) {
        list.Add(Nil());
        return;
    }
    CStringArray fields;
    KV::SeparateString(column, L':', fields, false);
    list.Add(ListBegin());
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        list.Add(fields[i].IsEmpty() ? Nil() : Text(fields[i]));
    list.Add(ListEnd());
}

} // namespace

int PqxbListFn() {
    // The nil result is set first, so each early error return below leaves nil as the value; only
    // the last step replaces it with the list.
    acedRetNil();
    // The flags refuse zero and negative input but still allow an empty answer, which is why Enter
    // arrives as RTNONE and selects the drawing.
    acedInitGet(6, L"F");
    wchar_t answer[512] = L"";
    const int asked = acedGetKword(L"\n 选择文件生成 F / 图面提取 <回车>", answer);
    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    if (asked == RTNORM && CString(answer) == L"F") {
        if (!FromFile(curves)) return RTERROR;
    } else if (asked == RTNONE) {
        if (!FromDrawing(curves)) return RTERROR;
    } else {
        return RTERROR;
    }
    if (curves.GetSize() == 0) {
        acutPrintf(L"\n错误,没有得到路线数据!");
        return RTERROR;
    }
    std::vector<CurveTableRow> rows;
    if (!BuildCurveTableRows(curves, rows)) return RTERROR;
    modulekit::RbList list;
    for (const CurveTableRow& row : rows) {
        list.Add(ListBegin());
        for (const CString& column : row)
            AddColumn(list, column);
        list.Add(ListEnd());
    }
    // The value is a list of rows, each a list of cells in the order of the row's columns.
    acedRetList(list.Head());
    return RTNORM;
}
