#include "refitwork/objects/areadef.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/areahatch.h"
#include "refitwork/objects/rebuildtags.h"

#include "commonkit/debugtrace.h"
#include "dbframe/geometry.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ui/controls.h"

#include <cstdint>
#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kDialogName = L"refitwork:CRRDefineAreaDlg";
constexpr const wchar_t* kCurSel = L"nCurSel";
constexpr const wchar_t* kFill = L"nFill";
constexpr const wchar_t* kDelOldPline = L"nDelOldPline";
// The entities a boundary is traced from, and the closed curves of the P way.
constexpr const wchar_t* kBoundaryKinds = L"Line,MLine,XLine,*Polyline,Arc,Circle";
constexpr const wchar_t* kClosedKinds = L"Circle,ELLIPSE,SPLINE,*Polyline";

const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CRRDefineAreaDlg::IDD,
                 .caption = L"定义面积类",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 180, 170},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {static_cast<UINT>(-1), L"Static", L"选择面积类型：", kChild | SS_LEFT, {7, 7, 100, 8}},
                     {CRRDefineAreaDlg::IDC_TYPES,
                      L"ListBox",
                      L"",
                      kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
                      {7, 18, 166, 90}},
                     {CRRDefineAreaDlg::IDC_FILL,
                      L"Button",
                      L"用图案填充区域",
                      kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                      {7, 112, 166, 10}},
                     {CRRDefineAreaDlg::IDC_DELETE_SOURCES,
                      L"Button",
                      L"转换后删除原始曲线（P方式）",
                      kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                      {7, 126, 166, 10}},
                     {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {62, 148, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {123, 148, 50, 14}},
                 }}},
});

void Highlight(AcDbObjectId id, bool on) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
    if (on)
        entity->highlight();
    else
        entity->unhighlight();
    entity->close();
}

// The host's BOUNDARY on exactly these entities around the point: the new
// boundary (highlighted), or null.
AcDbObjectId BuildBoundary(const std::vector<AcDbObjectId>& entities, const AcGePoint3d& point) {
    const AcDbObjectId before = LastEntity();
    ads_name set = {0, 0};
    bool made = false;
    for (AcDbObjectId id : entities) {
        ads_name entity = {0, 0};
        if (acdbGetAdsName(entity, id) != Acad::eOk) continue;
        if (!made)
            made = acedSSAdd(entity, nullptr, set) == RTNORM;
        else
            acedSSAdd(entity, set, set);
    }
    if (!made) return {};
    const double at[3] = {point.x, point.y, point.z};
    acedCommand(RTSTR, L".boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set, RTSTR, L"", RTSTR,
                L"X", RT3DPOINT, at, RTSTR, L"", RTNONE);
    acedSSFree(set);
    // What BOUNDARY made: the outline around the point and the islands inside
    // it. The area is the smallest closed outline that holds the point; the
    // rest goes again.
    std::vector<AcDbObjectId> outlines;
    ads_name walk = {0, 0}, next = {0, 0};
    bool more = before.isNull() ? acdbEntNext(nullptr, next) == RTNORM
                                : acdbGetAdsName(walk, before) == Acad::eOk && acdbEntNext(walk, next) == RTNORM;
    for (; more; more = acdbEntNext(walk, next) == RTNORM) {
        ads_name_set(next, walk);
        AcDbObjectId id;
        if (acdbGetObjectId(id, walk) == Acad::eOk) outlines.push_back(id);
    }
    AcDbObjectId area;
    double smallest = 0;
    for (AcDbObjectId id : outlines) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        double size = 0;
        if (curve->getArea(size) == Acad::eOk && Tarvel::isPointInsideCurve(curve, point) &&
            (area.isNull() || size < smallest)) {
            area = id;
            smallest = size;
        }
        curve->close();
    }
    for (AcDbObjectId id : outlines) {
        if (id == area) continue;
        AcDbEntity* other = nullptr;
        if (acdbOpenObject(other, id, AcDb::kForWrite) != Acad::eOk) continue;
        other->erase();
        other->close();
    }
    if (area.isNull()) {
        if (AcDbDatabase* db = acdbCurDwg()) db->disableUndoRecording(false);
        return {};
    }
    Highlight(area, true);
    return area;
}

AcDbObjectId BoundaryAroundPoint(const AcGePoint3d& point) {
    double lowerLeft[3] = {0, 0, 0}, upperRight[3] = {0, 0, 0};
    KV::GetScreenLBRT(lowerLeft, upperRight);
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kBoundaryKinds, 0));
    ads_name set = {0, 0};
    if (acedSSGet(L"C", lowerLeft, upperRight, filter.get(), set) != RTNORM) return {};
    const std::vector<AcDbObjectId> entities = SelectionIds(set);
    acedSSFree(set);
    KV::UndoM();
    const AcDbObjectId boundary = BuildBoundary(entities, point);
    if (!boundary.isNull()) {
        KV::FlushAcadGraphicsQueue();
        return boundary;
    }
    KV::UndoB();
    acutPrintf(L"\n 选择图素太复杂或图素包含椭圆、样条曲线,不能形成边界线!");
    return {};
}

AcDbObjectId BoundaryFromSelection() {
    acutPrintf(L"\n 图素不能包含椭圆或样条曲线");
    const wchar_t* prompts[2] = {L"\n选择构成边界的图素:", L""};
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kBoundaryKinds, 0));
    ads_name set = {0, 0};
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return {};
    const std::vector<AcDbObjectId> entities = SelectionIds(set);
    acedSSFree(set);
    ads_point at = {0, 0, 0};
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, L"\n点取边界范围内任一点", at) != RTNORM) return {};
    const AcDbObjectId boundary = BuildBoundary(entities, AcGePoint3d(at[0], at[1], at[2]));
    if (boundary.isNull()) {
        acutPrintf(L"\n 选择图素太复杂,不能形成边界线!");
        return {};
    }
    KV::FlushAcadGraphicsQueue();
    return boundary;
}

// Whether the entity's own data holds a second 330 group (it is bound to
// another object besides its owner).
bool BoundElsewhere(AcDbObjectId id) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, id) != Acad::eOk) return false;
    const modulekit::RbChain data(acdbEntGet(name));
    int owners = 0;
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 330) ++owners;
    return owners > 1;
}

// The P way: copies of the selected closed curves. False when nothing was
// selected; `failed` counts the selected objects that gave no boundary.
bool BoundariesFromClosedCurves(bool deleteSources, std::vector<AcDbObjectId>& boundaries, int& failed) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kClosedKinds, 0));
    ads_name set = {0, 0};
    if (acedSSGet(nullptr, nullptr, nullptr, filter.get(), set) != RTNORM) {
        acutPrintf(L"\n没有选择对象");
        return false;
    }
    const std::vector<AcDbObjectId> selected = SelectionIds(set);
    acedSSFree(set);
    std::vector<AcDbObjectId> used;
    for (AcDbObjectId id : selected) {
        if (BoundElsewhere(id)) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d start, end;
        const bool closed = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk &&
                            start.distanceTo(end) <= road::kSamePoint;
        curve->close();
        if (!closed) continue;
        resbuf* tag = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) == Acad::eOk) {
            tag = curve->xData(kAreaApp);
            curve->close();
        }
        if (tag != nullptr) {
            acutRelRb(tag);
            RemoveAreaHatch(id, true);
        }
        used.push_back(id);
    }
    failed = static_cast<int>(selected.size() - used.size());
    for (AcDbObjectId id : used) {
        AcDbEntity* source = nullptr;
        if (acdbOpenObject(source, id, AcDb::kForRead) != Acad::eOk) continue;
        auto* copy = static_cast<AcDbEntity*>(source->clone());
        source->close();
        AcDbObjectId made;
        if (copy == nullptr) continue;
        if (KV::Append(copy, made) != Acad::eOk) {
            delete copy;
            continue;
        }
        copy->close();
        boundaries.push_back(made);
    }
    if (deleteSources)
        for (AcDbObjectId id : used)
            KV::Erase(id);
    return true;
}

// Puts the boundary on the type's layer in its colour, closes it and writes
// its tag; false when it does not open as a curve for writing.
bool TagBoundary(AcDbObjectId id, const CString& typeName, const CString& typeId, const CString& layer,
                 int colour) {
    double area = 0;
    {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) return false;
        curve->getArea(area);
        if (!layer.IsEmpty()) curve->setLayer(layer);
        curve->setColorIndex(static_cast<Adesk::UInt16>(colour));
        if (auto* pline = AcDbPolyline::cast(curve)) pline->setClosed(true);
        curve->close();
    }
    StripExtendedData(id);
    acdbRegApp(kAreaApp);
    const modulekit::RbChain tag(acutBuildList(1001, kAreaApp, kTextCode, typeName.GetString(), kTextCode,
                                               typeId.GetString(), kFlagCode, 0, kQuantityCode, area, 0));
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    entity->setXData(tag.get());
    entity->close();
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CRRDefineAreaDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRDefineAreaDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRRDefineAreaDlg::CRRDefineAreaDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

BOOL CRRDefineAreaDlg::OnInitDialog() {
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    CString path;
    if (!LocateRebuildSettings(path)) return TRUE;
    DWORD selection = 0, fill = 0, erase = 0;
    const int remembered = GetDialogData(kCurSel, selection) ? static_cast<int>(selection) : 0;
    m_fill = GetDialogData(kFill, fill) && fill == 1;
    m_deleteSources = GetDialogData(kDelOldPline, erase) && erase == 1;
    CheckDlgButton(IDC_FILL, m_fill ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DELETE_SOURCES, m_deleteSources ? BST_CHECKED : BST_UNCHECKED);
    CStringArray names;
    CTinyXmlFile(path).GetFieldValues(names, L"Name", kAreaTypes);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        m_types.push_back(names[i]);
        if (list != nullptr) list->AddString(names[i]);
    }
    if (list != nullptr && !m_types.empty()) {
        // A remembered line the list no longer has (or a negative one) gives the first.
        m_initialSelection = remembered >= 0 && remembered < static_cast<int>(m_types.size()) ? remembered : 0;
        list->SetCurSel(m_initialSelection);
    }
    return TRUE;
}

void CRRDefineAreaDlg::Remember() {
    if (m_remembered || GetSafeHwnd() == nullptr) return;
    m_remembered = true;
    const auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int selection = list != nullptr ? list->GetCurSel() : -1;
    SetDialogData(kCurSel, static_cast<DWORD>(selection < 0 ? 0 : selection));
    SetDialogData(kFill, static_cast<DWORD>(IsDlgButtonChecked(IDC_FILL) == BST_CHECKED ? 1 : 0));
    SetDialogData(kDelOldPline, static_cast<DWORD>(IsDlgButtonChecked(IDC_DELETE_SOURCES) == BST_CHECKED ? 1 : 0));
}

void CRRDefineAreaDlg::OnOK() {
    const auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int selection = list != nullptr ? list->GetCurSel() : -1;
    if (selection < 0) return; // no type: the dialog stays open
    list->GetText(selection, m_typeName);
    m_typeName.Trim();
    m_fill = IsDlgButtonChecked(IDC_FILL) == BST_CHECKED;
    m_deleteSources = IsDlgButtonChecked(IDC_DELETE_SOURCES) == BST_CHECKED;
    Remember();
    CAcUiDialog::OnOK();
}

BOOL CRRDefineAreaDlg::DestroyWindow() {
    Remember();
    return CAcUiDialog::DestroyWindow();
}

LRESULT CRRDefineAreaDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void DefineAreas(const CString& typeName, bool fill, bool deleteSources) {
    KV::ClearUNDO();
    std::vector<AcDbObjectId> boundaries;
    bool pWay = false;
    int failed = 0;
    ads_point at = {0, 0, 0};
    acedInitGet(0, L"P X");
    const int first = acedGetPoint(nullptr, L"点取闭合域内任一点或 [由闭合曲线创建(P)/选图素构造边界线(X)]", at);
    if (first == RTNORM) {
        AcGePoint3d point(at[0], at[1], at[2]);
        for (;;) {
            const AcDbObjectId boundary = BoundaryAroundPoint(point);
            if (!boundary.isNull()) boundaries.push_back(boundary);
            const int next = acedGetPoint(nullptr, L"点取闭合域内任一点", at);
            if (next == RTNORM) {
                point.set(at[0], at[1], at[2]);
                continue;
            }
            for (AcDbObjectId id : boundaries)
                Highlight(id, false);
            if (next != RTNONE) {
                // Cancelled: the boundaries of this run would look like areas
                // and count nowhere.
                for (AcDbObjectId id : boundaries)
                    KV::Erase(id);
                return;
            }
            break;
        }
    } else if (first == RTKWORD) {
        wchar_t keyword[16] = {};
        acedGetInput(keyword, 16);
        if (CString(keyword).CompareNoCase(L"P") == 0) {
            pWay = true;
            if (!BoundariesFromClosedCurves(deleteSources, boundaries, failed)) return;
        } else {
            const AcDbObjectId boundary = BoundaryFromSelection();
            if (boundary.isNull()) return;
            Highlight(boundary, false);
            boundaries.push_back(boundary);
        }
    } else {
        return;
    }

    CString path, layer, typeId, colour, pattern, scale, angle;
    if (LocateSettingsFile(kSettingsFileName, path)) {
        const CTinyXmlFile catalogue(path);
        catalogue.GetItemValue(layer, typeName, L"LayerName", kAreaTypes);
        catalogue.GetItemValue(typeId, typeName, L"ID", kAreaTypes);
        catalogue.GetItemValue(colour, typeName, L"Color", kAreaTypes);
        catalogue.GetItemValue(pattern, typeName, L"Pattern", kAreaTypes);
        catalogue.GetItemValue(scale, typeName, L"PatternScale", kAreaTypes);
        catalogue.GetItemValue(angle, typeName, L"PatternAngle", kAreaTypes);
    }
    if (!DL::MakeLayer(layer, true)) DebugPrintf(L"\n图层 %s 在数据库文件中不存在!", layer.GetString());
    const int colourIndex = ColorIndexOf(colour);
    for (AcDbObjectId id : boundaries) {
        if (!TagBoundary(id, typeName, typeId, layer, colourIndex)) continue;
        if (!fill) continue;
        AcDbObjectId hatch;
        if (!HatchArea(id, pattern, refitwork::CatalogueNumber(scale),
                       refitwork::CatalogueInteger(angle), hatch))
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, hatch, AcDb::kForWrite) == Acad::eOk) {
            entity->setColorIndex(static_cast<Adesk::UInt16>(colourIndex));
            if (!layer.IsEmpty()) entity->setLayer(layer);
            entity->close();
        }
        OxData(id).SetxData(kAreaApp, kHandleCode, HandleText(hatch).GetString(), 0);
    }
    if (pWay) acutPrintf(L"\n成功构造边界%d条，失败%d条!\n", static_cast<int>(boundaries.size()), failed);
    KV::FlushAcadGraphicsQueue();
}

void RunAreaDefinition(HINSTANCE resources) {
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    KV::SetCADVar(L"CMDECHO", 0);
    for (;;) {
        CString typeName;
        bool fill = false, deleteSources = false;
        {
            platform::ResourceModuleScope scope(resources);
            CRRDefineAreaDlg dialog(nullptr, resources);
            if (dialog.DoModal() != IDOK) break;
            typeName = dialog.TypeName();
            fill = dialog.Fill();
            deleteSources = dialog.DeleteSources();
        }
        DefineAreas(typeName, fill, deleteSources);
    }
    KV::SetCADVar(L"CLAYER", layer.GetString());
    KV::SetCADVar(L"CMDECHO", echo);
}

} // namespace refitwork
