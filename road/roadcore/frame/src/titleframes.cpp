#include "roadcore/frame/titleframes.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/hztk.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTitleDefaultScale = 1000;
constexpr const wchar_t* kLandscapeWord = L"横式";

int TitleDrawingScale() {
    int scale = kTitleDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kTitleDefaultScale;
    return scale;
}

// A row without its outer parentheses and its double quotes.
CString Bare(CString row) {
    if (row.Left(1) == L"(") row = row.Mid(1);
    if (row.Right(1) == L")") row = row.Left(row.GetLength() - 1);
    row.Remove(L'"');
    return row;
}

const resbuf* Item(const resbuf* list, int index) {
    for (int i = 0; list != nullptr && i < index; ++i)
        list = list->rbnext;
    return list;
}

AcGePoint3d PointItem(const resbuf* list, int index) {
    const resbuf* rb = Item(list, index);
    if (rb == nullptr || (rb->restype != RT3DPOINT && rb->restype != RTPOINT)) return AcGePoint3d::kOrigin;
    return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1],
                       rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
}

double RealItem(const resbuf* list, int index) {
    const resbuf* rb = Item(list, index);
    if (rb == nullptr) return 0;
    if (rb->restype == RTREAL) return rb->resval.rreal;
    if (rb->restype == RTSHORT) return rb->resval.rint;
    if (rb->restype == RTLONG) return rb->resval.rlong;
    return 0;
}

// A middle-centred text on the current layer in the current style.
void CentredText(const AcGePoint3d& at, double height, const CString& text) {
    AcDbDatabase* db = acdbCurDwg();
    if (db == nullptr) return;
    auto* t = new AcDbText();
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setVerticalMode(AcDb::kTextVertMid);
    t->setPosition(at);
    t->setAlignmentPoint(at);
    t->setTextString(text);
    t->setHeight(height);
    t->setRotation(0.0);
    t->setLayer(db->clayer());
    t->setTextStyle(db->textstyle());
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, db->textstyle(), AcDb::kForRead) == Acad::eOk) {
        t->setWidthFactor(style->xScale());
        style->close();
    }
    if (KV::addToCurrentSpaceAndClose(t) != Acad::eOk) delete t;
}

} // namespace

namespace DlTitleframes {

void GetDefaultTitleframes(CString& name, int& width, int& height, int* orientation) {
    name = L"A3";
    width = 420;
    height = 297;
    if (orientation != nullptr) *orientation = 0;
    if (g_pVorlAppInfo == nullptr) return;
    const CString folder = g_pVorlAppInfo->CurPrjDir();
    if (folder.IsEmpty()) return;
    CString path;
    path.Format(L"%s\\pretkcs.txt", folder.GetString());
    if (!KV::IsExist(path)) return;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != 0 || lines.GetSize() == 0)
        return;
    CStringArray items;
    KVOLD::DisSpaceString(Bare(lines[0]), items);
    if (items.GetSize() != 6) return;
    name = items[0];
    // The last choice kept like a setting.
    width = KV::SettingInteger(items[2], width, path);
    height = KV::SettingInteger(items[3], height, path);
    if (orientation != nullptr) *orientation = items[5] == kLandscapeWord ? 0 : 1;
}

CString GetTitleframesSetting(const wchar_t* sheet) {
    CString path;
    if (g_pVorlAppInfo != nullptr && *g_pVorlAppInfo->UserSettingsDir() != L'\0') {
        path.Format(L"%s\\tkset.cfg", g_pVorlAppInfo->UserSettingsDir());
        if (!KV::IsExist(path)) path.Empty();
    }
    if (path.IsEmpty() && g_pVorlAppInfo != nullptr && *g_pVorlAppInfo->SysSettingsDir() != L'\0') {
        path.Format(L"%s\\tkset.cfg", g_pVorlAppInfo->SysSettingsDir());
        if (!KV::IsExist(path)) path.Empty();
    }
    if (path.IsEmpty()) {
        acutPrintf(L"\n找不到图框设置文件.");
        acedRetNil();
        return CString();
    }
    CStringArray rows;
    KV::ReadTextFileToStringArray(path, rows, true, nullptr, nullptr);
    CString found;
    for (int i = 0; i < rows.GetSize(); ++i)
        if (KV::Nth(rows[i], 0, true).CompareNoCase(sheet != nullptr ? sheet : L"") == 0) found = rows[i];
    return found.IsEmpty() ? found : Bare(found);
}

resbuf* DrawTitleframes(AcGePoint2d origin, double width, double height, int orientation, int kind,
                        bool flag) {
    return DrawTitleframes(origin, width, height, orientation, kind, TitleDrawingScale(), flag);
}

resbuf* DrawTitleframes(AcGePoint2d origin, double width, double height, int orientation, int kind, int scale,
                        bool flag) {
    CKvHztk::tag_hztk_params params;
    params.scale = scale / 1000.0;
    CKvHztk drawer(params);
    return drawer.DrawTitleframes(origin, width, height, orientation, static_cast<CKvHztk::enumTQ>(kind),
                                  flag, true);
}

void GetTitleframesCenterPt(const resbuf* frame, int kind, AcGePoint3d& centre, AcGePoint3d& upperRight,
                            AcGePoint3d& lowerLeft) {
    double a = 0, b = 0;
    GetTitleframesCenterPt(frame, kind, a, b, centre, upperRight, lowerLeft);
    switch (kind) {
    case 0:
    case 1:
        lowerLeft.y += b;
        break;
    case 2:
        upperRight.y -= b;
        break;
    case 3:
        upperRight.x -= std::max(a, b);
        break;
    default:
        break;
    }
    centre = lowerLeft + (upperRight - lowerLeft) / 2;
}

void GetTitleframesCenterPt(const resbuf* frame, int /*kind*/, double& a, double& b, AcGePoint3d& centre,
                            AcGePoint3d& upperRight, AcGePoint3d& lowerLeft) {
    const AcGePoint3d p = PointItem(frame, 1);
    const double w = RealItem(frame, 2), h = RealItem(frame, 3);
    a = RealItem(frame, 4);
    b = RealItem(frame, 5);
    lowerLeft = p;
    upperRight = AcGePoint3d(p.x + w, p.y + h, p.z);
    centre = lowerLeft + (upperRight - lowerLeft) / 2;
}

void Draw_Jb(const AcGePoint3d& corner, int pageCount, int pageNumber, const wchar_t* text) {
    const int s = TitleDrawingScale();
    const double W = (s * 50) / 1000; // integer steps, as the sheets have always had
    const double H = (s * 6) / 1000;
    const double textHeight = s * 2.5 / 1000;
    const double lineWidth = s * 0.25 / 1000;
    const double x = corner.x, y = corner.y;
    CreatePline(AcGePoint3d(x - W / 2, y, 0), AcGePoint3d(x - W / 2, y - H, 0), lineWidth);
    CString t;
    t.Format(L"第 %d 张", pageNumber);
    CentredText(AcGePoint3d(x - W / 4, y - H / 2, 0), textHeight, t);
    t.Format(L"共 %d 张", pageCount);
    CentredText(AcGePoint3d(x - 3 * W / 4, y - H / 2, 0), textHeight, t);
    CreatePline(AcGePoint3d(x, y - H, 0), AcGePoint3d(x - W, y - H, 0), lineWidth);
    CentredText(AcGePoint3d(x - W / 2, y - 1.5 * H, 0), textHeight, text != nullptr ? text : L"");
    CreatePline(AcGePoint3d(x, y - 2 * H, 0), AcGePoint3d(x - W, y - 2 * H, 0), lineWidth);
    CreatePline(AcGePoint3d(x - W, y - 2 * H, 0), AcGePoint3d(x - W, y, 0), lineWidth);
}

void CreatePline(const AcGePoint3d& from, const AcGePoint3d& to, double width) {
    auto* pline = new AcDbPolyline(2);
    pline->addVertexAt(0, AcGePoint2d(from.x, from.y));
    pline->addVertexAt(1, AcGePoint2d(to.x, to.y));
    pline->setConstantWidth(width);
    if (KV::addToCurrentSpaceAndClose(pline) != Acad::eOk) delete pline;
}

} // namespace DlTitleframes

namespace DL {

bool GetLayoutNames(CStringArray& names) {
    names.RemoveAll();
    AcDbDictionary* dict = nullptr;
    if (acdbCurDwg() == nullptr || acdbCurDwg()->getLayoutDictionary(dict, AcDb::kForRead) != Acad::eOk ||
        dict == nullptr) {
        DebugPrintf(L"\n pDict == NULL");
        return false;
    }
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next()) {
        AcDbLayout* layout = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(layout, it->objectId(), AcDb::kForRead);
        if (es != Acad::eOk) {
            DebugPrintf(L"\n pObj.openStatus():%d", static_cast<int>(es));
            continue;
        }
        AcString name;
        const Acad::ErrorStatus named = layout->getLayoutName(name);
        layout->close();
        if (named != Acad::eOk) {
            DebugPrintf(L"\n getLayoutName:%d", static_cast<int>(named));
            continue;
        }
        CString text(name.kwszPtr());
        if (text.CompareNoCase(L"Model") != 0) names.Add(text);
    }
    delete it;
    dict->close();
    return true;
}

bool SetCurLayout(AcDbObjectId layout) {
    return acdbLayoutManager()->setCurrentLayoutId(layout) == Acad::eOk;
}

} // namespace DL
