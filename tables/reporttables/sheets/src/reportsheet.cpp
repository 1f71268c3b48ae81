// The corner picks, drawing settings, guards, template paths, insertion,
// cell texts and frame records of the report table sheets.
#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/scale3d.h"

namespace reporttables {
namespace {

// Prepares and finishes the sheets of the report tables: it reads the drawing settings, asks for
// the corner, finds the template, inserts it and records the frame. Fixed A3 sheets start with
// PrepareFixedSheets and take the installation folder from the application information; dialog
// sheets start with BeginPaperSheets and take it from KV::GetInstallDir. Both ways end in the same
// two checks, which print the reason and return false with the caller's path unchanged. The sheet
// layer has to be current before texts are placed, since CellText names no layer.
constexpr const wchar_t* kSheetLayer = L"PP-PM-TK";

// The folder without its trailing backslashes; false, after the message,
// when it is unknown.
bool KnownInstallFolder(CString folder, CString& out) {
    // Callers add their own backslash, so "T:\Road\" becomes "T:\Road". A folder of nothing but
    // backslashes ends up empty and counts as unknown.
    folder.TrimRight(L'\\');
    if (folder.IsEmpty()) {
        acutPrintf(L"\n找不到软件的安装目录，请重新安装软件。");
        return false;
    }
    out = folder;
    return true;
}

// The path when the file exists, else false after the message.
bool ExistingTemplate(const CString& candidate, CString& path) {
    if (!KV::IsExist(candidate)) {
        acutPrintf(L"\n文件：%s 不存在，请重新安装软件。", candidate.GetString());
        return false;
    }
    path = candidate;
    return true;
}

// Without application information the result is empty, which KnownInstallFolder turns into the
// message and a refusal.
CString AppLocation() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
}

} // namespace

// With a scale of 2000 and a text height of 3 the result is scale 2.0 and textHeight 6.0.
SheetSettings ReadSheetSettings() {
    SheetSettings settings;
    int scale = 1000;
    // The default is set again after a failed call, so the result does not depend on what that
    // call left in the variable. A scale of 0 or less would collapse or mirror the sheet.
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    settings.scale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    settings.textHeight = height * settings.scale;
    int precision = 3;
    if (!DL::GetDimPrec(precision)) precision = 3;
    settings.precision = precision;
    return settings;
}

// The corner is written only for a picked point. Allowing Enter changes what the prompt accepts,
// not the result: Enter still returns false.
bool PickTableCorner(AcGePoint3d& corner, bool allowNone) {
    Tarvel::CAcUiPrPoint prompt(L"\n请点取表格左下角点", nullptr);
    prompt.setAllowNone(allowNone);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    corner = prompt.value();
    return true;
}

bool PickFrameCorner(AcGePoint3d& corner) {
    // Set before the prompt, so the mark is there even when the user then gives no point.
    KV::UndoM();
    ads_point picked;
    if (acedGetPoint(nullptr, L"\n 回车退出 / 点取图框的左下角点:", picked) != RTNORM) return false;
    corner.set(picked[0], picked[1], picked[2]);
    return true;
}

// Only the pointer is kept, so the name must outlive the hold; a string literal does.
CSysVarHold::CSysVarHold(const wchar_t* name) : m_name(name) {
    // Remembers whether the old value was really read; the destructor must not write back one it
    // never got.
    m_known = KV::GetCADVar(name, m_saved) == RTNORM;
    KV::SetCADVar(name, 0);
}

CSysVarHold::~CSysVarHold() {
    if (m_known) KV::SetCADVar(m_name, m_saved);
}

void MakeSheetLayer() {
    DL::MakeLayer(kSheetLayer, true);
}

bool LocationTemplate(const wchar_t* subPath, CString& path) {
    CString folder;
    if (!KnownInstallFolder(AppLocation(), folder)) return false;
    CString candidate;
    candidate.Format(L"%s\\commres\\block\\%s", folder.GetString(), subPath);
    return ExistingTemplate(candidate, path);
}

bool XmvryTemplate(const wchar_t* file, CString& path) {
    return LocationTemplate(CString(L"XmVRY\\") + file, path);
}

// The layer and the settings come before the template check, so after a false return the layer has
// been made and settings is filled; only path is unchanged.
bool PrepareFixedSheets(const wchar_t* templateFile, SheetSettings& settings, CString& path) {
    MakeSheetLayer();
    settings = ReadSheetSettings();
    return XmvryTemplate(templateFile, path);
}

bool PaperTemplate(const wchar_t* templateFolder, const wchar_t* base, int paper, CString& path) {
    CString folder;
    if (!KnownInstallFolder(AppLocation(), folder)) return false;
    static constexpr const wchar_t* kSuffix[] = {L"_a0", L"_a1", L"_a2", L"_a3", L"_a3"};
    // Keeps the index inside the table: a paper of 7 is treated as A3, while A4 keeps index 4,
    // whose suffix is again "_a3".
    const int size = paper >= kPaperA0 && paper <= kPaperA4 ? paper : kPaperA3;
    CString candidate;
    candidate.Format(L"%s\\commres\\block\\%s\\%s%s.dwg", folder.GetString(), templateFolder, base, kSuffix[size]);
    return ExistingTemplate(candidate, path);
}

bool InstalledTemplate(const wchar_t* subPath, CString& path) {
    CString install;
    // Emptied on failure, so that KnownInstallFolder refuses it instead of using a leftover text.
    if (!KV::GetInstallDir(install)) install.Empty();
    CString folder;
    if (!KnownInstallFolder(install, folder)) return false;
    return ExistingTemplate(folder + L"\\Commres\\Block\\" + subPath, path);
}

// The template is checked first, so the user is not asked for a corner when the sheet could not be
// drawn anyway. The frame kind and the layer are set only once both are known.
bool BeginPaperSheets(const wchar_t* base, int paper, CString& path, AcGePoint3d& corner, CBorderManager& border) {
    static constexpr const wchar_t* kSuffix[] = {L"_a0", L"_a1", L"_a2", L"_a3", L"_a3"};
    const int size = paper >= kPaperA0 && paper <= kPaperA4 ? paper : kPaperA3;
    if (!InstalledTemplate(CString(base) + kSuffix[size] + L".dwg", path)) return false;
    if (!PickFrameCorner(corner)) return false;
    // The frame kind takes the size, not the suffix: A4 gets an A4 frame although its template is
    // the "_a3" one.
    border.SetBorderType(static_cast<BorderType>(size), true, L"");
    MakeSheetLayer();
    return true;
}

// For a scale of 2 the block gets (2, 2, 2), or (2, 2, 1) when flat.
AcDbObjectId InsertTemplate(const CString& path, const AcGePoint3d& at, double scale, bool flat) {
    AcDbObjectId id;
    if (DL::InsertBlock(path, at, 0.0, AcGeScale3d(scale, scale, flat ? 1.0 : scale), id, nullptr,
                        acdbHostApplicationServices()->workingDatabase()) != Acad::eOk)
        return AcDbObjectId::kNull;
    return id;
}

AcGePoint3d DrawFramedTemplate(int paper, const AcGePoint3d& base, const CString& path, double scale, bool flat) {
    CBorderManager border;
    // The paper is cast as it is, without the fallback to A3 that BeginPaperSheets has, so callers
    // must pass a PaperSize value.
    border.SetBorderType(static_cast<BorderType>(paper), true, L"");
    border.DrawBorder(base);
    const AcGePoint3d centre = border.GetCenterPt(base);
    InsertTemplate(path, centre, scale, flat);
    return centre;
}

AcDbObjectId CellText(const CString& text, const AcGePoint3d& at, double height, DL::Justify justify) {
    return DL::Text(text, at, height, justify, 0.0);
}

void RecordSheetFrame(CBorderManager& border, const AcGePoint3d& base, AcDbObjectId frame, int page, int pages,
                      double firstStake, double lastStake, const wchar_t* name, const wchar_t* roadName,
                      const AcGePoint3d& centre) {
    // Page, stakes and road name go into the manager before DrawCornerMarks, which gets none of
    // them as arguments.
    border.SetPageIndex(page);
    border.SetTotalPage(pages);
    border.SetStkRange(firstStake, lastStake);
    // Without a road name the manager keeps the one it has; the border data below gets an empty
    // text instead.
    if (roadName != nullptr && roadName[0] != 0) border.SetRoadName(roadName);
    AcDbObjectIdArray texts;
    border.DrawCornerMarks(base, frame, texts);
    DL::SetBorderData(frame, 1, name ? name : L"", page, pages, roadName ? roadName : L"", firstStake, lastStake,
                      centre);
}

} // namespace reporttables
