/*
 * Turns drawn or selected curves, and marks placed from a block library, into entities that carry
 * a catalogue type's name and id as extended data. RunDefinition shows a dialog in a loop and
 * hands it to DefineCurves or DefineUnits, which work from the values the dialog has kept. Curves
 * are first gathered as new entities and then styled and tagged in one pass by TagCurves, while
 * marks are styled and tagged one at a time as they are placed. In both cases the application name
 * is registered before WriteTag attaches the data.
 */
#include "refitwork/curveunits/curvedef.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/rebuildtags.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <cwchar>
#include <memory>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kCurveDeleteSources = L"nDelOldPline";
// Commas separate alternatives in a selection filter, and the wildcard in *Polyline takes both
// POLYLINE and LWPOLYLINE entities.
constexpr const wchar_t* kCurveKinds = L"Line,Arc,Circle,ELLIPSE,SPLINE,*Polyline";
// Pieces drawn point to point touch end to end within this (drawing units).
constexpr double kChainJoin = 0.1;
// A drawing scale is given as 1:n; the sizes of the catalogue are for 1:1000.
constexpr double kReferenceScale = 1000.0;

// Both dialogs share this layout; a null check leaves the box out, and checkId is then not used.
platform::DialogTemplate TypeListTemplate(UINT id, const wchar_t* caption, const wchar_t* label,
                                          const wchar_t* check, UINT checkId) {
    platform::DialogTemplate t{.id = id,
                               .caption = caption,
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 180, 160},
                               .fontName = L"宋体",
                               .fontSize = 9};
    t.controls = {
        {static_cast<UINT>(-1), L"Static", label, kChild | SS_LEFT, {7, 7, 100, 8}},
        {CRRTypeListDlg::IDC_TYPES, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
         {7, 18, 166, 100}},
        {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {62, 138, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {123, 138, 50, 14}},
    };
    if (check != nullptr)
        t.controls.push_back({checkId, L"Button", check, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, {7, 122, 166, 10}});
    return t;
}

const platform::ResourceRegistration kCurveUnitResources({
    .dialogs = {TypeListTemplate(CRRDefineCurveDlg::IDD, L"定义长度类", L"选择长度类型：", L"转换后删除原始曲线",
                                 CRRDefineCurveDlg::IDC_DELETE_SOURCES),
                TypeListTemplate(CRRDefineUnitDlg::IDD, L"定义个体类", L"选择个体类型：", nullptr, 0)},
});

void Message(const wchar_t* text) {
    MessageBox(nullptr, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

// A layer that cannot be made is only traced. The callers go on and still set a non-empty layer
// name on their entities.
void MakeTypeLayer(const CString& layer) {
    if (!DL::MakeLayer(layer, true)) DebugPrintf(L"\n图层 %s 在数据库文件中不存在!", layer.GetString());
}

// The application named in the chain must be registered beforehand, or setXData refuses the data.
// The chain goes into its RbChain before the open, so a failed open leaves by way of the same
// holder.
bool WriteTag(AcDbObjectId id, resbuf* chain) {
    const modulekit::RbChain tag(chain);
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    entity->setXData(tag.get());
    entity->close();
    return true;
}

} // namespace

CRRDefineCurveDlg::CRRDefineCurveDlg(CWnd* parent, HINSTANCE resources)
    : CRRTypeListDlg(IDD, L"refitwork:CRRDefineCurveDlg", kCurveTypes, parent, resources) {}

void CRRDefineCurveDlg::ReadRemembered() {
    DWORD erase = 0;
    // Only a stored 1 ticks the box; a missing value or any other number leaves it clear.
    m_deleteSources = GetDialogData(kCurveDeleteSources, erase) && erase == 1;
    CheckDlgButton(IDC_DELETE_SOURCES, m_deleteSources ? BST_CHECKED : BST_UNCHECKED);
}

// Reads the box and not m_deleteSources, because Remember also runs when the dialog is cancelled,
// and then Accept has not copied the state.
void CRRDefineCurveDlg::StoreRemembered() {
    SetDialogData(kCurveDeleteSources, static_cast<DWORD>(IsDlgButtonChecked(IDC_DELETE_SOURCES) == BST_CHECKED ? 1 : 0));
}

// Copies the state while the box still exists; DeleteSources() is asked after DoModal has returned
// and the window is gone.
bool CRRDefineCurveDlg::Accept() {
    m_deleteSources = IsDlgButtonChecked(IDC_DELETE_SOURCES) == BST_CHECKED;
    return true;
}

CRRDefineUnitDlg::CRRDefineUnitDlg(CWnd* parent, HINSTANCE resources)
    : CRRTypeListDlg(IDD, L"refitwork:CRRDefineUnitDlg", kUnitTypes, parent, resources) {}

bool CRRDefineUnitDlg::LocateFiles() {
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath) ||
        !LocateSettingsFile(kMarkLibraryName, m_libraryPath)) {
        ShowBrokenInstallMessage();
        return false;
    }
    // Taken once when the dialog opens, so each round of RunDefinition sees the drawing scale
    // current at that moment.
    m_scaleFactor = DrawingScaleFactor();
    return true;
}

// Looks up the block name the catalogue gives for the chosen type and accepts only if the library
// holds that block. On false OnOK returns early and the dialog stays open for another choice.
bool CRRDefineUnitDlg::Accept() {
    if (!LocateSettingsFile(kMarkLibraryName, m_libraryPath)) {
        ShowBrokenInstallMessage();
        return false;
    }
    CString mark;
    CTinyXmlFile(m_settingsPath).GetItemValue(mark, TypeName(), L"Mark", kUnitTypes);
    AcDbDatabase library(false, true);
    CStringArray blocks;
    // A library that cannot be read leaves the list empty, so it ends in the same message as a
    // missing block.
    if (library.readDwgFile(m_libraryPath) == Acad::eOk) BlockPub::GetBlockNames(&library, blocks);
    m_markName.Empty();
    // The comparison ignores case, but the library's own spelling is kept for the later copy. The
    // loop stops at the first match.
    for (INT_PTR i = 0; i < blocks.GetSize() && m_markName.IsEmpty(); ++i)
        if (blocks[i].CompareNoCase(mark) == 0) m_markName = blocks[i];
    if (m_markName.IsEmpty()) {
        CString text;
        text.Format(L"图块 \"%s\" 在文件\n%s中不存在!", mark.GetString(), m_libraryPath.GetString());
        Message(text);
        return false;
    }
    return true;
}

// Factor from catalogue sizes to this drawing: 1:500 gives 500 / 1000 = 0.5 and 1:2000 gives 2.
// Without a usable scale the factor is 1, as for 1:1000.
double DrawingScaleFactor() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) return 1.0;
    return scale / kReferenceScale;
}

// Draws each segment as a temporary polyline so the user sees it, then replaces all of them with
// one joined curve. A null id means nothing was left in the drawing: no first point, no segment,
// or pieces that did not join into one.
AcDbObjectId DrawCurveByPoints() {
    ads_point from = {0, 0, 0}, to = {0, 0, 0};
    if (acedGetPoint(nullptr, L"点取第一点", from) != RTNORM) return {};
    std::vector<AcDbObjectId> pieces;
    // Any answer other than a point ends the picking, so Enter and Esc both keep the segments
    // drawn so far.
    while (acedGetPoint(from, L"点取下一点", to) == RTNORM) {
        AcDbObjectId piece;
        if (!KV::CreatePline(AcGePoint2d(from[0], from[1]), AcGePoint2d(to[0], to[1]), piece)) break;
        pieces.push_back(piece);
        // The end of this segment starts the next one, which makes neighbouring pieces meet
        // exactly and lets the join find them.
        from[0] = to[0];
        from[1] = to[1];
        from[2] = to[2];
    }
    AcArray<void*> copies;
    for (AcDbObjectId id : pieces) {
        AcDbCurve* piece = nullptr;
        if (acdbOpenObject(piece, id, AcDb::kForRead) == Acad::eOk) {
            copies.append(piece->clone());
            piece->close();
        }
        // The temporary piece goes even if it could not be opened for cloning.
        KV::Erase(id);
    }
    if (copies.isEmpty()) return {};
    // The join works on the array itself. With three picked points, two copies go in and one curve
    // should be left; any other count is deleted, since the caller expects a single id.
    CurvePub::CurvesCompositeToMulti(copies, kChainJoin);
    if (copies.length() != 1) {
        for (int i = 0; i < copies.length(); ++i)
            delete static_cast<AcDbCurve*>(copies[i]);
        return {};
    }
    auto* chain = static_cast<AcDbCurve*>(copies[0]);
    AcDbObjectId id;
    // Until the append succeeds the curve belongs to this function and must be deleted on failure.
    // Afterwards the database owns it and it may only be closed.
    if (KV::Append(chain, id) != Acad::eOk) {
        delete chain;
        return {};
    }
    chain->close();
    return id;
}

// Appends copies of the selected curves to the list. False means nothing was selected; true can
// still come with an empty list if no source could be opened or copied.
bool CurvesFromSelection(bool deleteSources, std::vector<AcDbObjectId>& curves) {
    const wchar_t* prompts[2] = {L"\n选择要转换成长度类的曲线:", L""};
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kCurveKinds, 0));
    ads_name set = {0, 0};
    // The $ in the mode makes acedSSGet take its prompts from the array, the first for adding and
    // the second for removing objects.
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) {
        acutPrintf(L"\n没有选择对象");
        return false;
    }
    // The ids are taken out first because the selection set is freed right away.
    const std::vector<AcDbObjectId> selected = SelectionIds(set);
    acedSSFree(set);
    for (AcDbObjectId id : selected) {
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
        curves.push_back(made);
    }
    // Erasing waits until the copying loop is through, since a source has to be readable to be
    // cloned.
    if (deleteSources)
        for (AcDbObjectId id : selected)
            KV::Erase(id);
    return true;
}

// Gives every curve that can be opened the layer, colour, linetype and weight of its type, then
// its tag. A curve that fails to open is skipped and stays as it is.
void TagCurves(const std::vector<AcDbObjectId>& curves, const CString& typeName, const wchar_t* settingsPath) {
    CString layer, typeId, colour, linetype, weight;
    {
        const CTinyXmlFile catalogue(settingsPath);
        catalogue.GetItemValue(layer, typeName, L"LayerName", kCurveTypes);
        catalogue.GetItemValue(typeId, typeName, L"ID", kCurveTypes);
        catalogue.GetItemValue(colour, typeName, L"Color", kCurveTypes);
        catalogue.GetItemValue(linetype, typeName, L"Linetype", kCurveTypes);
        catalogue.GetItemValue(weight, typeName, L"LineWeight", kCurveTypes);
    }
    MakeTypeLayer(layer);
    const bool hasLinetype = TypeLinetypeReady(linetype);
    const int colourIndex = ColorIndexOf(colour);
    // The catalogue stores the enum's own number: 25 is 0.25 mm, -1 is by layer and -3 is the
    // default weight.
    const auto lineWeight = static_cast<AcDb::LineWeight>(refitwork::CatalogueInteger(weight));
    for (AcDbObjectId id : curves) {
        double length = 0;
        {
            // This block closes the curve before StripExtendedData and WriteTag get its id, as
            // WriteTag opens the entity for writing itself.
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) continue;
            double end = 0;
            curve->getEndParam(end);
            // The distance at the end parameter is the whole length, for closed curves too: a
            // circle of radius 2.5 gives 5 pi, about 15.708.
            curve->getDistAtParam(end, length);
            if (!layer.IsEmpty()) curve->setLayer(layer);
            curve->setColorIndex(static_cast<Adesk::UInt16>(colourIndex));
            if (hasLinetype) curve->setLinetype(linetype);
            curve->setLineWeight(lineWeight);
            curve->close();
        }
        // A copy brings along the extended data of its source, so this is cleared before the tag
        // is written; the other way round the tag could be lost.
        StripExtendedData(id);
        acdbRegApp(kCurveApp);
        // The order is type name, type id, flag, length. acutBuildList reads each argument by its
        // group code, so length must stay a double; the last 0 ends the list.
        WriteTag(id, acutBuildList(1001, kCurveApp, kTextCode, typeName.GetString(), kTextCode, typeId.GetString(),
                                   kFlagCode, 0, kQuantityCode, length, 0));
    }
    KV::FlushAcadGraphicsQueue();
}

void DefineCurves(const CString& typeName, bool deleteSources, const wchar_t* settingsPath) {
    wchar_t keyword[16] = {};
    acedInitGet(0, L"H");
    const int answer = acedGetKword(L"绘制长度类曲线(H) / <回车从曲线创建>", keyword, 16);
    std::vector<AcDbObjectId> curves;
    // Enter arrives either as RTNONE or as an empty keyword, and both mean copying from a
    // selection. H draws by points, and any other result, such as Esc, defines nothing.
    if (answer == RTNONE || (answer == RTNORM && keyword[0] == L'\0')) {
        if (!CurvesFromSelection(deleteSources, curves)) return;
    } else if (answer == RTNORM) {
        const AcDbObjectId curve = DrawCurveByPoints();
        if (curve.isNull()) return;
        curves.push_back(curve);
    } else {
        return;
    }
    TagCurves(curves, typeName, settingsPath);
}

// Answers 0, the ByBlock colour index, unless FindLayer reports 1.
int LayerStandardColour(const wchar_t* layer) {
    CString linetype;
    int colour = 0;
    double weight = 0;
    return DL::FindLayer(layer, linetype, colour, weight) == 1 ? colour : 0;
}

// The document stays locked until the copy has returned, since the copy changes the drawing's
// block table.
bool CopyBlockDefinition(AcDbDatabase* source, const wchar_t* name, AcDbObjectId& block, AcDbDatabase* target) {
    AcAxDocLock lock;
    return BlockPub::InSertBlockFromDwgToCurDb(source, name, block, target);
}

Acad::ErrorStatus InsertBlockFromDatabase(AcDbDatabase* source, const wchar_t* name, const AcGePoint3d& at,
                                          double scale, double rotation, AcDbObjectId& reference) {
    AcDbObjectId block;
    if (!CopyBlockDefinition(source, name, block)) return Acad::eKeyNotFound;
    auto* insert = new AcDbBlockReference(at, block);
    insert->setScaleFactors(AcGeScale3d(scale, scale, scale));
    insert->setRotation(rotation);
    const Acad::ErrorStatus es = KV::Append(insert, reference);
    if (es != Acad::eOk) {
        delete insert;
        return es;
    }
    insert->close();
    return Acad::eOk;
}

Acad::ErrorStatus InsertMarkBlock(const wchar_t* file, const wchar_t* name, const AcGePoint3d& at, double scale,
                                  double rotation, AcDbObjectId& reference) {
    // The side database starts without default contents, as readDwgFile requires, and has to live
    // until the block has been copied out of it.
    auto side = std::make_unique<AcDbDatabase>(false, true);
    const Acad::ErrorStatus read = side->readDwgFile(file);
    if (read != Acad::eOk) return read;
    return InsertBlockFromDatabase(side.get(), name, at, scale, rotation, reference);
}

void DefineUnits(const CString& typeName, const CString& markName, const wchar_t* settingsPath,
                 const wchar_t* libraryPath, double scaleFactor) {
    CString typeId, layer, insertScale;
    {
        const CTinyXmlFile catalogue(settingsPath);
        catalogue.GetItemValue(typeId, typeName, L"ID", kUnitTypes);
        catalogue.GetItemValue(layer, typeName, L"LayerName", kUnitTypes);
        catalogue.GetItemValue(insertScale, typeName, L"InsertScale", kUnitTypes);
    }
    MakeTypeLayer(layer);
    // With an InsertScale of 2.0, a 1:500 drawing gives 2.0 * 0.5 = 1.0.
    const double scale = refitwork::CatalogueNumber(insertScale) * scaleFactor;
    auto library = std::make_unique<AcDbDatabase>(false, true);
    AcDbObjectId block;
    // The definition is copied once before the loop; each mark is then only a reference to that
    // block id.
    if (library->readDwgFile(libraryPath) != Acad::eOk || !CopyBlockDefinition(library.get(), markName, block)) {
        DebugPrintf(L"\n插块失败!");
        return;
    }
    const int colour = LayerStandardColour(layer);
    // Runs until the placement answers 0 or gives no reference. The mark is already in the drawing
    // when it is reopened here for layer, colour and tag.
    for (;;) {
        AcDbObjectId reference;
        if (BlockPub::InsertRotateBlock(block, L"\n 点取个体位置 ", reference, 0, scale, scale, scale) == 0 ||
            reference.isNull())
            break;
        AcDbBlockReference* insert = nullptr;
        if (acdbOpenObject(insert, reference, AcDb::kForWrite) != Acad::eOk) break;
        if (!layer.IsEmpty()) insert->setLayer(layer);
        insert->setColorIndex(static_cast<Adesk::UInt16>(colour));
        insert->close();
        acdbRegApp(kUnitApp);
        WriteTag(reference,
                 acutBuildList(1001, kUnitApp, kTextCode, typeName.GetString(), kTextCode, typeId.GetString(), 0));
        KV::FlushAcadGraphicsQueue();
    }
}

namespace {

// The standard set saved and set neutral for the loop, CLAYER restored.
template <class Dialog, class Work> void RunDefinition(HINSTANCE resources, Work&& work) {
    // Read before Set0 changes the variables, and put back ahead of RestoreCADVar.
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    KV::SaveCADVar();
    KV::Set0();
    for (;;) {
        // Declared before the dialog, so the resource module is in place while the dialog is built
        // and is released only after the dialog is destroyed.
        platform::ResourceModuleScope scope(resources);
        Dialog dialog(nullptr, resources);
        if (dialog.DoModal() != IDOK) break;
        // The window is gone by now, so the work can use only what the dialog keeps in its
        // members. Afterwards a fresh dialog opens, until one is cancelled.
        work(dialog);
    }
    KV::SetCADVar(L"CLAYER", layer.GetString());
    KV::RestoreCADVar();
}

} // namespace

void RunCurveDefinition(HINSTANCE resources) {
    RunDefinition<CRRDefineCurveDlg>(resources, [](const CRRDefineCurveDlg& dialog) {
        DefineCurves(dialog.TypeName(), dialog.DeleteSources(), dialog.SettingsPath());
    });
}

void RunUnitDefinition(HINSTANCE resources) {
    RunDefinition<CRRDefineUnitDlg>(resources, [](const CRRDefineUnitDlg& dialog) {
        DefineUnits(dialog.TypeName(), dialog.MarkName(), dialog.SettingsPath(), dialog.MarkLibraryPath(),
                    dialog.ScaleFactor());
    });
}

} // namespace refitwork
