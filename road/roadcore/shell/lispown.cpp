// The road library's LISP functions with logic of their own: module loading,
// built-in hatch patterns, number texts, sorting, the point search by offset,
// the numbered sheet frame, the attribute test and curve elevations.
#include "roadlisp.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/titleframes.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/plane.h"
#include "mfc/collections.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

namespace {

using modulekit::IsPoint;

// The "dzta" patterns, each closed by a "0" line.
const wchar_t* const kDzta[][6] = {
    {L"*ppat,", L"0, 0,0, 0,4, 0,-4", L"0, 2,2, 0,4, 0,-4", L"0"},
    {L"*ppat,", L"45, 0,0, 0,3", L"0"},
    {L"*ppat,", L"135, 0,0, 0,3", L"0"},
    {L"*ppat,", L"45, 0,0, 0,3", L"135, 0,0, 0,3", L"0"},
    {L"*ppat,", L"0, 0,0, 0,3", L"90, 0,0, 0,3", L"0"},
    {L"*ppat,", L"0, 0,0, 0,2, 1,-1", L"0"},
    {L"*ppat,", L"90, 0,0, 0,4, 2,-2", L"0"},
    {L"*ppat,", L"45, 0,0, 0,4, 2,-1, 0.5,-0.5", L"0"},
};
constexpr int kZbtaCount = 22;

// Tolerance of the offset search window around the moved point.
constexpr double kOwnHitHalfSize = 0.1;
constexpr double kOwnHitAngle1 = 0.78, kOwnHitAngle2 = 3.82;
constexpr double kFilterAngleLow = 4.152, kFilterAngleHigh = 0.827;

int LoadOrUnload(int (*op)(const wchar_t*)) {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* name = in.String(modulekit::kQuiet);
    if (!in) return RTNORM;
    const CString path = roadlisp::ModulePath(name);
    if (op(path) == RTNORM) acedRetStr(path);
    return RTNORM;
}

} // namespace

namespace roadlisp {

CString ModulePath(const wchar_t* name) {
    CString module(name);
    if (module.Right(4).CompareNoCase(L".arx") != 0) module += L".arx";
    if (module.Find(L'\\') >= 0) return module;
    CString path;
    path.Format(L"%s\\Sup\\%s", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->Location() : L"",
                module.GetString());
    return path;
}

int ArxLoad() {
    return LoadOrUnload(acedArxLoad);
}

int ArxUnload() {
    return LoadOrUnload(acedArxUnload);
}

bool PatternLines(const wchar_t* family, int number, CStringArray& lines) {
    lines.RemoveAll();
    const CString f(family);
    if (f == L"dzta") {
        if (number < 0 || number >= static_cast<int>(std::size(kDzta))) return false;
        for (const wchar_t* line : kDzta[number]) {
            if (line == nullptr || std::wcscmp(line, L"0") == 0) break;
            lines.Add(line);
        }
        return true;
    }
    if (f == L"zbta") {
        if (number < 0 || number >= kZbtaCount) return false;
        // Lines at one of six angles, spaced by the pattern's row, dashed
        // from the fourth row on.
        const int angle = (number % 6) * 30;
        const int spacing = 2 + number / 6;
        CString line;
        lines.Add(L"*ppat,");
        if (number / 6 >= 2)
            line.Format(L"%d, 0,0, 0,%d, %d,-1", angle, spacing, spacing);
        else
            line.Format(L"%d, 0,0, 0,%d", angle, spacing);
        lines.Add(line);
        if (number % 2 == 1) {
            line.Format(L"%d, 0,0, 0,%d", (angle + 90) % 180, spacing);
            lines.Add(line);
        }
        return true;
    }
    return false;
}

int MakePattern() {
    acedRetVoid();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:mkpat没输入参数.");
    const wchar_t* family = in.String(modulekit::ArgMessage{L"\nError:mkpat参数1(string)."});
    const int number = in.Int(modulekit::ArgMessage{L"\nError:mkpat参数2(int)."});
    const resbuf* selection = in.Selection(modulekit::ArgMessage{L"\nError:mkpat参数3(ss)."});
    const wchar_t* style = in.String(modulekit::ArgMessage{L"\nError:mkpat参数4(string)."});
    if (!in) return RTNORM;
    const CString f(family);
    if (f != L"dzta" && f != L"zbta") {
        acutPrintf(L"\nmkpat 参数1 error.");
        return RTNORM;
    }
    CStringArray lines;
    if (!PatternLines(f, number, lines)) return acdbFail(L"\nError:mkpat参数2(int)."), RTNORM;

    // The user's own "shx" folder, which the host searches for patterns.
    CString folder, path;
    folder.Format(L"%s\\shx", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->UserSettingsDir() : L"");
    path.Format(L"%s\\ppat.pat", folder.GetString());
    SHCreateDirectory(nullptr, folder);
    if (g_pVorlAppInfo == nullptr || *g_pVorlAppInfo->UserSettingsDir() == L'\0' ||
        KV::WriteStringArrayToTextFile(path, lines, false) != 0) {
        acutPrintf(L"\n不能打开文件.");
        return RTNORM;
    }
    CString pattern;
    pattern.Format(L"ppat,%s", style);
    if (acedCommand(RTSTR, L"HATCH", RTSTR, pattern.GetString(), RTSTR, L"", RTSTR, L"", RTPICKS,
                    selection->resval.rlname, RTSTR, L"", RTNONE) != RTNORM)
        acutPrintf(L"\nHatch Error.");
    return RTNORM;
}

CString TrimZeroText(CString text, int flag) {
    if (text.Find(L'.') < 0) return text;
    text.TrimRight(L'0');
    if (flag != 0)
        text.TrimRight(L'.');
    else if (text.Right(1) == L".")
        text += L"0";
    return text;
}

int TrimZeros() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    if (modulekit::ArgCount(in.Rest()) < 2) { // counted before either kind
        acutPrintf(L"\n该函数需要两个参数");
        return RTNORM;
    }
    const wchar_t* text = in.String(modulekit::ArgMessage{L"\n该函数第一个参数必须是字符串"});
    const int flag = in.Int(modulekit::ArgMessage{L"\n该函数第二个参数必须是整数"});
    if (!in) return RTNORM;
    acedRetStr(TrimZeroText(text, flag));
    return RTNORM;
}

int RealSort() {
    acedRetNil();
    std::vector<double> values;
    const modulekit::LispArgs in(acedGetArgs());
    for (const resbuf* rb = in.Rest(); rb != nullptr; rb = rb->rbnext) { // the items, lists opened
        switch (rb->restype) {
        case RTPOINT:
            values.insert(values.end(), {rb->resval.rpoint[0], rb->resval.rpoint[1]});
            break;
        case RT3DPOINT:
            values.insert(values.end(), {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
            break;
        case RTREAL:
            values.push_back(rb->resval.rreal);
            break;
        case RTSHORT:
            values.push_back(rb->resval.rint);
            break;
        default:
            break;
        }
    }
    if (values.empty()) return RTNORM;
    std::stable_sort(values.begin(), values.end());
    modulekit::RbList list;
    for (double v : values)
        list.Add(acutBuildList(RTREAL, v, 0));
    modulekit::RetList(list.Take());
    return RTNORM;
}

int PointName() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:ptname 没输入参数.");
    const AcGePoint3d from = in.Point(modulekit::ArgMessage{L"\nError:ptname 输入参数1(point)."});
    const double angle = in.Number(modulekit::ArgMessage{L"\nError:ptname参数2(real,int)."});
    const double distance = in.Number(modulekit::ArgMessage{L"\nError:ptname参数3(real,int)."});
    if (!in) return RSERR;
    const double r = in.Number(modulekit::ArgMessage{L"\nError:ptname参数4(real,int)."});
    if (!in) return RTNORM;
    const wchar_t* app = in.String(modulekit::kQuiet); // optional: "*" without it
    const CString appName = in ? CString(app) : CString(L"*");

    const ads_point base = {from.x, from.y, from.z};
    ads_point at;
    acutPolar(base, angle, distance, at);
    ads_point low, high, c1, c2;
    acutPolar(at, kFilterAngleLow, r, low);
    acutPolar(at, kFilterAngleHigh, r, high);
    acutPolar(at, kOwnHitAngle1, kOwnHitHalfSize, c1);
    acutPolar(at, kOwnHitAngle2, kOwnHitHalfSize, c2);
    modulekit::RbList filter;
    filter.Add(acutBuildList(RTSTR, L"POINT", 0));
    filter.Head()->restype = 0; // the entity type group
    filter.Add(acutNewRb(-3));
    filter.Add(acutBuildList(1001, appName.GetString(), -4, L"<and", -4, L">=,>=,*", 10, low, -4, L"<=,<=,*",
                             10, high, -4, L"and>", 0));
    ads_name ss;
    if (acedSSGet(L"C", c1, c2, filter.Head(), ss) != RTNORM) return RTNORM;
    ads_name first;
    if (acedSSName(ss, 0, first) == RTNORM) acedRetName(first, RTENAME);
    acedSSFree(ss);
    return RTNORM;
}

int DrawSheet() {
    acedRetVoid();
    modulekit::LispArgs in(acedGetArgs());
    const modulekit::ArgMessage usage{L"\n参数格式:(插入点 标准图幅 长 宽 总页数 当前页号 角标文本)"};
    const AcGePoint3d at = in.Point(usage);
    int values[5];
    for (int& v : values)
        v = in.Int(usage);
    const wchar_t* cornerText = in.String(usage);
    if (!in) return RTNORM;
    CString sheet;
    sheet.Format(L"A%d", values[0]);
    const int kind =
        KV::SettingInteger(KV::GetWordFromStr(DlTitleframes::GetTitleframesSetting(sheet), 5, L' '), 0, sheet);
    acedRetVoid(); // the settings lookup may have set nil
    DL::MakeLayer(L"PP-PM-TK", true);
    modulekit::RbChain frame(
        DlTitleframes::DrawTitleframes(AcGePoint2d(at.x, at.y), values[1], values[2], 0, kind, false));
    if (frame == nullptr) return RTNORM; // no frame drawn: no corner table either
    AcGePoint3d centre, upperRight, lowerLeft;
    DlTitleframes::GetTitleframesCenterPt(frame.get(), kind, centre, upperRight, lowerLeft);
    frame.reset();
    DlTitleframes::Draw_Jb(upperRight, values[3], values[4], cornerText);
    const ads_point corner = {lowerLeft.x, lowerLeft.y, lowerLeft.z};
    acedRetPoint(corner);
    return RTNORM;
}

int DistanceSort() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:pt_d_px 没输入参数.");
    const AcGePoint2d base = in.Point2d(modulekit::ArgMessage{L"\nError:pt_d_px 输入参数1(point)."});
    if (!in) return RTERROR;
    std::vector<std::pair<double, AcGePoint3d>> pairs;
    for (const resbuf* rb = in.Rest(); rb != nullptr; rb = rb->rbnext) { // the items, lists opened
        if (!IsPoint(rb)) continue;
        const AcGePoint2d p(rb->resval.rpoint[0], rb->resval.rpoint[1]);
        pairs.emplace_back(base.distanceTo(p), AcGePoint3d(p.x, p.y, 0));
    }
    if (pairs.empty()) return RTNORM;
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    modulekit::RbList list;
    for (const auto& [d, p] : pairs)
        list.Add(acutBuildList(RTLB, RTREAL, d, RT3DPOINT, &p.x, RTLE, 0));
    modulekit::RetList(list.Take());
    return RTNORM;
}

int CheckAttribute() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* path = in.String(modulekit::ArgMessage{L"\nDL_Check_Attribute函数调用失败"});
    if (!in) return RTNORM;
    if (!KV::IsExist(path)) {
        acutPrintf(L"\n%s文件不存在", path);
        return RTNORM;
    }
    AcDbDatabase side(false, true);
    const Acad::ErrorStatus es = side.readDwgFile(path);
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"读取文件%s失败：错误代码：%d。", path, static_cast<int>(es));
        MessageBox(nullptr, text, L"Tarvel提示", MB_OK | MB_ICONERROR);
        return RTNORM;
    }
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, side.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return RTNORM;
    bool found = false;
    for (AcDbObjectId id : model->entityIds()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        found = e->isKindOf(AcDbAttributeDefinition::desc());
        e->close();
        if (found) break;
    }
    model->close();
    if (found) acedRetT();
    return RTNORM;
}

int SetCurveElevation() {
    acedRetVoid();
    modulekit::LispArgs in(acedGetArgs());
    const resbuf* entity = in.Entity(modulekit::ArgMessage{L"\n 第一个参数类型错误! DL_SetZElev (ADSNAME)"});
    const double z = in.Number(modulekit::ArgMessage{L"\n 第二个参数类型错误! DL_SetZElev (real)"});
    const wchar_t* layer = in.String(modulekit::ArgMessage{L"\n 第三个参数类型错误! DL_SetZElev (string)"});
    if (!in) return RTERROR;
    AcDbObjectId id;
    AcDbCurve* curve = nullptr;
    if (acdbGetObjectId(id, entity->resval.rlname) != Acad::eOk ||
        acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk)
        return RTERROR;
    curve->setLayer(layer);
    int rc = RTNORM;
    if (auto* line = AcDbLine::cast(curve)) {
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        line->setStartPoint(AcGePoint3d(s.x, s.y, z));
        line->setEndPoint(AcGePoint3d(e.x, e.y, z));
    } else if (auto* arc = AcDbArc::cast(curve)) {
        const AcGePoint3d c = arc->center();
        arc->setCenter(AcGePoint3d(c.x, c.y, z));
    } else if (auto* pline = AcDbPolyline::cast(curve)) {
        pline->setElevation(z);
    } else if (auto* pline2d = AcDb2dPolyline::cast(curve)) {
        pline2d->setElevation(z);
    } else if (curve->isKindOf(AcDb3dPolyline::desc()) || curve->isKindOf(AcDbSpline::desc())) {
        const AcGePlane plane(AcGePoint3d(0, 0, z), AcGeVector3d::kZAxis);
        AcDbCurve* projected = nullptr;
        if (curve->getOrthoProjectedCurve(plane, projected) != Acad::eOk || projected == nullptr) {
            rc = RTERROR;
        } else {
            projected->setPropertiesFrom(curve);
            if (auto* p2d = AcDb2dPolyline::cast(projected)) p2d->setElevation(z);
            if (curve->handOverTo(projected, true, true) == Acad::eObjectToBeDeleted) {
                projected->close();
                delete curve;
                return RTNORM;
            }
            delete projected;
            rc = RTERROR;
        }
    }
    curve->close();
    return rc;
}

} // namespace roadlisp
