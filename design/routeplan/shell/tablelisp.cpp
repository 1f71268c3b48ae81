// The LISP functions that read the road's files or curves and return values
// or draw a table or band: "get_cg_zh", "bl_jkmjb", "zdm_qlt" and "qqq";
// and "pm_dx", the plan curve data dialog.
#include "frames.h"
#include "hooks.h"
#include "shell.h"

#include "routeplan/alignment/pmdxdlg.h"
#include "routeplan/tables/table.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/blinker.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"
#include "modulekit/lispargs.h"
#include "modulekit/modelspacebatch.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/hostconst.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

namespace {

using routeplan::shell::DraftingFrame;
using routeplan::shell::EscapeWildcards;
using routeplan::shell::ModuleResources;

using Units = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// Units joined closer than this need no joining line.
constexpr double kJoinGap = 0.0001;

// A line in model space on the layer (the current one when null).
void DrawLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer) {
    auto* line = new AcDbLine(from, to);
    if (layer != nullptr) line->setLayer(layer);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return;
    }
    line->close();
}

// The road centre lines' layer "AXIS": with the suite's layer standard, or
// plain when the standard cannot give it (no settings, a damaged standard);
// the road's pieces must never land on another layer.
void MakeAxisLayer(bool makeCurrent) {
    if (!DL::MakeLayer(L"AXIS", makeCurrent)) KV::CreateLayer(L"AXIS", L"CONTINUOUS", 1, makeCurrent);
}

// The curves of the main road's centre line in the drawing.
bool MainRoadUnits(Units& units) {
    CString code;
    if (!DL::GetMainStake(code) || code.IsEmpty()) return false;
    const CString app = L"DOZI_" + code;
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001,
                                            EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids.length() > 0 && HhQx::GetQxDataArr_DefineZh(ids[0], units, app) && units.GetSize() > 0;
}

} // namespace

int GetCgZhFn() {
    CString folder, code;
    if (!DL::GetCurPrjDir(folder) || folder.IsEmpty() || !DL::GetMainStake(code) || code.IsEmpty())
        return RTNORM;
    CBrokenChain chain;
    chain.SetStakeCode(code);
    CString path;
    CProjManager::GetFilePath(CProjManager::eCgt, code, path, false);
    if (path.IsEmpty() || !KV::IsExist(path)) {
        acutPrintf(L"\n超高图文件不存在，不加超高特征桩");
        return RTNORM;
    }
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != 0) {
        acutPrintf(L"\n读文件错误!");
        return RTNORM;
    }
    modulekit::RbList list;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        const int blank = line.FindOneOf(L" \t");
        const CString word = blank < 0 ? line : line.Left(blank);
        const double stake = chain.GetRealStake(word, false);
        const CString rounded = DL::FormatString(stake, -1, true);
        resbuf* item = acutNewRb(RTREAL);
        item->resval.rreal = 0;
        KV::ReadPlainNumber(rounded, item->resval.rreal);
        list.Add(item);
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}

int BlJkmjbFn() {
    acedInitGet(0, L"x X");
    wchar_t word[32] = {0};
    const int status = acedGetKword(L"\nX选择文件 <回车主道路>:", word, 32);
    CString path;
    ads_point corner;
    if (status == RTNONE) {
        acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
        if (acedGetPoint(nullptr, L"\n请选择表格的左上角:", corner) != RTNORM) return RTNORM;
        CString code;
        DL::GetMainStake(code);
        CProjManager::GetFilePath(CProjManager::eJk, code, path, false);
        if (path.IsEmpty() || !KV::IsExist(path)) {
            acutPrintf(L"\n加宽文件不存在，不绘制加宽表");
            return RTNORM;
        }
    } else if (status == RTNORM && _wcsicmp(word, L"x") == 0) {
        CString folder;
        DL::GetCurPrjDir(folder);
        CFileDialog dialog(TRUE, L"*.jk", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                           L"加宽文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", nullptr);
        dialog.m_ofn.lpstrInitialDir = folder;
        if (dialog.DoModal() != IDOK) return RTNORM;
        path = dialog.GetPathName();
        if (acedGetPoint(nullptr, L"\n请选择表格的左上角", corner) != RTNORM) return RTNORM;
    } else {
        return RTNORM;
    }
    CTable table(AcGePoint3d(corner[0], corner[1], corner[2]));
    table.DrawWidenAreaTable(path);
    return RTNORM;
}

int ZdmQltFn() {
    acedRetNil();
    // The arguments from the first 3d point on (items before it are skipped).
    const resbuf* rb = modulekit::LispArgs(acedGetArgs()).Rest();
    while (rb != nullptr && rb->restype != RT3DPOINT)
        rb = rb->rbnext;
    if (rb == nullptr) return RTNORM;
    modulekit::LispArgs in(rb);
    const AcGePoint3d top = in.Point3d(modulekit::kQuiet);
    const ads_point topPoint = {top.x, top.y, top.z};
    acedRetPoint(topPoint);
    const double factor = in.Real(modulekit::kQuiet);
    const double bandHeight = in.Real(modulekit::kQuiet);
    if (!in) return RTNORM;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    const double c = scale * bandHeight / 1000.0;
    const AcGePoint3d bottom(top.x, top.y - c, top.z);
    const ads_point bottomPoint = {bottom.x, bottom.y, bottom.z};
    acedRetPoint(bottomPoint);

    const int decimals = in.Int(modulekit::kQuiet);
    const int flag = in.Int(modulekit::kQuiet);
    const double start = in.Real(modulekit::kQuiet);
    const double end = in.Real(modulekit::kQuiet);
    if (!in) return RTNORM;
    if (!DL::MakeLayer(L"纵断_分栏线", false)) KV::CreateLayer(L"纵断_分栏线", L"CONTINUOUS", -1, false);
    DrawLine(bottom, AcGePoint3d(bottom.x + (end - start) * factor, bottom.y, bottom.z), L"纵断_分栏线");
    const AcGePoint3d base(top.x, top.y - c / 2, top.z);

    Units units;
    bool have = false;
    if (const wchar_t* path = in.String(modulekit::kQuiet); in && KV::IsExist(path)) {
        CString code;
        have = HhQx::ReadJdFile(path, units, true, code) && units.GetSize() > 0;
    }
    if (!have) {
        units.RemoveAll();
        have = MainRoadUnits(units);
    }
    if (!have) return RTNORM;
    HhQx::CDrawCurvatureMap map;
    map.SetQxData(units);
    map.SetBasePoint(base);
    map.SetPolyLineLayer(L"纵断_平面线形");
    map.SetTextLayer(L"纵断_分栏文字");
    map.SetZDMDrawData(factor, 0.75 * bandHeight, false);
    map.SetZDMDrawDimParam(decimals, flag != 0);
    map.SetZDMDrawStkRange(start, end);
    AcArray<AcDbObjectId> ids;
    map.DrawCurvatureMap(ids);
    return RTNORM;
}

int QqqFn() {
    CString path;
    const modulekit::LispArgs in(acedGetArgs());
    for (const resbuf* rb = in.Rest(); rb != nullptr; rb = rb->rbnext) // the first text among the items
        if (rb->restype == RTSTR) {
            path = rb->resval.rstring;
            break;
        }
    Units units;
    CString code;
    if (!HhQx::ReadJdFile(path, units, routeplan::alignment::HasSuiteHeader(path), code)) {
        // What could not be read, and why when the reader has not said.
        CString text = L"不能读取";
        if (path.IsEmpty())
            text += L"\n缺少参数: 交点文件名 (qqq \"文件名.tjd\")";
        else if (!KV::IsExist(path))
            text += L"\n交点文件不存在: " + path;
        else
            text += L"\n交点文件: " + path;
        MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示！", MB_OK);
    }
    // The units go on "AXIS", made here when the drawing has none (a unit
    // on a missing layer would land on "0" and never be found as road).
    if (units.GetSize() > 0) MakeAxisLayer(false);
    AcGePoint3d previousEnd;
    HhQx::CurveNumbers numbers; // the next free number found once for the whole road
    // The loop only draws and tags: model space stays open for all of it
    // (the numbers were found before).
    const modulekit::ModelSpaceBatch batch(KV::GetCurDWGPtr());
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        HhQx::CQxData& unit = units[i];
        if (i > 0 && previousEnd.distanceTo(unit.m_spt) > kJoinGap)
            DrawLine(previousEnd, unit.m_spt, nullptr);
        unit.Draw(L"AXIS", true);
        numbers.WriteExtendData(unit);
        double end = 0;
        unit.WriteStakeData(L"DOZI_tt", unit.dStartStk, end, 1);
        previousEnd = unit.m_ept;
    }
    return RTNORM;
}

int PmDxFn() {
    acedRetNil();
    KV::UndoM();
    DraftingFrame frame;
    // The dialog draws the road on "AXIS", current from here.
    MakeAxisLayer(true);
    {
        ModuleResources resources;
        CpmzddxDLG dialog(nullptr, routeplan::shell::ModuleInstance());
        dialog.DoModal();
    }
    KVStopAllTwinkle(nullptr);
    return RTNORM;
}
