// The module's commands.
#include "commands.h"

#include "editorkit/edutil.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "dbframe/civilvars.h"
#include "dbframe/messages.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/services.h"
#include "dbframe/wrapper.h"
#include "dbframe/wrapperrel.h"
#include "dbframe/wrapperstore.h"
#include "dbframe/xmlexport.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "makerlibs/corelib.h"
#include "ui/commdlg.h"

#include <memory>

namespace editorkit::shell {

using Tarvel::CAcSelSet;
using Tarvel::CAcUiPrBase;
using Tarvel::CCivilDbVarsDwgSetup;
using Tarvel::CCivilEntity;

namespace {

// Prompt value types: positive, not negative.
constexpr int kPositive = 3;
// CmdSetPrecision uses this one because zero decimal places is a valid answer, while AskSetupReal
// refuses zero.
constexpr int kNotNegative = 1;

// The extended-data filter of every wrapper class: the framework entities.
struct WrapperFilter {
    WrapperFilter() {
        // The chain built from this says "has extended data (-3) under these application names
        // (1001)"; the closing 0 ends the argument list and is not part of the filter.
        const CString names = Tarvel::getWrapperAppNames(RUNTIME_CLASS(CCivilEntity));
        chain = acutBuildList(-3, 1001, names.GetString(), 0);
    }
    // The struct owns the chain, which is why copying is deleted: two copies would release the
    // same list twice.
    ~WrapperFilter() { acutRelRb(chain); }
    WrapperFilter(const WrapperFilter&) = delete;
    WrapperFilter& operator=(const WrapperFilter&) = delete;
    resbuf* chain = nullptr;
};

// The implied selection through the filter, else an interactive one;
// "找到 %d 个" with the count. False when nothing was selected.
bool SelectWrappers(CAcSelSet& set, AcDbObjectIdArray& ids) {
    // Must stay alive until both selections have run, since they share its chain.
    WrapperFilter filter;
    // The interactive prompt comes up only when the implied selection gives anything but
    // kSelected, so empty, cancelled and rejected are treated alike. The second selection frees
    // whatever set the first one left in the object.
    if (set.impliedSelect(filter.chain) != CAcSelSet::kSelected &&
        set.userSelect(nullptr, nullptr, filter.chain) != CAcSelSet::kSelected)
        return false;
    // Appends, so the caller has to pass an empty array for the printed count to be right. Names
    // that do not convert are skipped, and the count can be lower than the length of the set.
    set.asArray(ids);
    acutPrintf(L"找到 %d 个", ids.length());
    return true;
}

// Drops both the pickfirst and the grip set. Callers may do this as soon as they have the ids,
// which no longer depend on the host's selection.
void ClearPickfirst() {
    acedSSSetFirst(nullptr, nullptr);
}

// Asks for a positive real with the current value as default and stores it.
void AskSetupReal(const wchar_t* message, double (CCivilDbVarsDwgSetup::*get)() const,
                  Acad::ErrorStatus (CCivilDbVarsDwgSetup::*set)(double)) {
    // Has to run first: ExistingSetup only looks the set-up object up and does not make it.
    if (!DrawingSetup()) return;
    CCivilDbVarsDwgSetup* vars = ExistingSetup(AcDb::kForRead);
    if (!vars) return;
    const double current = (vars->*get)();
    // Closed before the prompt, so that the object is not held open while the user types. The
    // pointer is invalid from here until the object is opened again.
    vars->close();
    Tarvel::CAcUiPrDoubleDef prompt(message, nullptr, kPositive, current);
    if (prompt.go() != CAcUiPrBase::kNormal) return;
    // The object is looked up afresh, as it may be gone or open elsewhere by now; in that case the
    // answer is dropped and nothing changes.
    if ((vars = ExistingSetup(AcDb::kForWrite)) == nullptr) return;
    (vars->*set)(prompt.value());
    vars->close();
}

CString StringVar(const wchar_t* name) {
    CString value;
    Tarvel::getSysVar(name, value);
    return value;
}

int IntVar(const wchar_t* name) {
    // Starts at 0, so a variable that yields nothing reads as "off" in comparisons such as the
    // DWGTITLED test.
    short value = 0;
    Tarvel::getSysVar(name, value);
    return value;
}

} // namespace

bool DrawingSetup() {
    Tarvel::CApplicationServices* services = Tarvel::getApplicationServices();
    corelib::CBaseServices* base = services ? services->GetBaseServices() : nullptr;
    // SetupDrawing reports success as 0; missing services count as failure, so callers need only
    // this one test.
    return base && base->SetupDrawing() == 0;
}

// A non-null result is open in the given mode, and the caller must close it.
CCivilDbVarsDwgSetup* ExistingSetup(AcDb::OpenMode mode) {
    const AcDbObjectId id = CCivilDbVarsDwgSetup::GetVarsId(nullptr, false);
    CCivilDbVarsDwgSetup* vars = nullptr;
    if (id.isNull() || acdbOpenObject(vars, id, mode) != Acad::eOk) return nullptr;
    return vars;
}

void CmdList() {
    CAcSelSet set;
    AcDbObjectIdArray ids;
    if (!SelectWrappers(set, ids)) return;
    for (int i = 0; i < ids.length(); ++i) {
        Tarvel::CCivilEntity* wrapper = nullptr;
        if (Tarvel::openCivilEntity(wrapper, ids[i], AcDb::kForRead) != Acad::eOk) {
            // The pointer may still be null here, which delete accepts. The first entity that does
            // not open ends the listing, but the pickfirst set is still cleared below.
            delete wrapper;
            break;
        }
        wrapper->List();
        acutPrintf(L"\n\n");
        delete wrapper;
    }
    ClearPickfirst();
}

void CmdXmlOut() {
    CAcSelSet set;
    AcDbObjectIdArray ids;
    if (!SelectWrappers(set, ids)) return;
    ClearPickfirst();

    // The drawing's name with ".xml", in the drawing's folder once it has one.
    CString name = StringVar(L"DWGNAME");
    const int dot = name.ReverseFind(L'.');
    // "Plan.dwg" has its last dot at 4 and becomes "Plan", then "Plan.xml"; "a.b.dwg" keeps "a.b".
    // A name without a dot (-1) or with only a leading one (0) is kept whole.
    if (dot > 0) name = name.Left(dot);
    name += L".xml";
    CFileDialog dialog(FALSE, L"xml", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"XML 文件 (*.xml)|*.xml||");
    const CString folder = IntVar(L"DWGTITLED") == 1 ? StringVar(L"DWGPREFIX") : CString();
    // The dialog stores just the pointer, so folder must be a named variable that lives until
    // DoModal has returned.
    if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    int failed = -1;
    const Acad::ErrorStatus es = Tarvel::exportCivilEntitiesXml(path, ids, &failed);
    if (es != Acad::eOk)
        acutPrintf(L"\n未能输出 XML 文件 %s: %s", path.GetString(), Tarvel::acadErrorText(es));
}

void CmdObjRelShow() {
    if (!DrawingSetup()) return;
    AcDbObjectId id;
    if (!selectEntityOrHandle(id)) return;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return;
    // Database and class name are read while the object is open; after the close only the id is
    // used.
    AcDbDatabase* db = object->database();
    acutPrintf(L"\n\nObject <%-20s %s>", object->isA()->name(), Tarvel::objIdToHandleStr(id).GetString());
    object->close();
    Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db);
    if (!graph) return;
    AcDbObjectIdArray ids;
    // Runs parallel to ids: kinds[i] is the relation to ids[i].
    AcArray<int> kinds;
    graph->GetRelations(id, ids, kinds);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* related = nullptr;
        // A related object that cannot be opened is left out and the rest are still shown.
        if (acdbOpenObject(related, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        CString kind;
        Tarvel::RelationTypeName(kinds[i], kind);
        // These two kinds are listed as back pointers; every other kind is printed as a forward
        // one.
        const bool back = kinds[i] == Tarvel::kRelDisplayRefOf || kinds[i] == Tarvel::kRelOwnerOf;
        acutPrintf(back ? L"\nBackPtrs   : <%-20s %s> [RelType = %s]"
                        : L"\nForwardPtrs: <%-20s %s> [RelType = %s]",
                   related->isA()->name(), Tarvel::objIdToHandleStr(ids[i]).GetString(), kind.GetString());
        related->close();
    }
}

void CmdSetDebugMode() {
    if (!DrawingSetup()) return;
    // Carries the answer out of the prompt; the mode is changed only when the prompt ends
    // normally, so a cancel leaves it as it was.
    bool yes = corelib::GetDebugMode();
    if (Tarvel::yesNoPrompt(L"\n调试模式", yes, corelib::GetDebugMode()) == CAcUiPrBase::kNormal)
        corelib::SetDebugMode(yes);
}

void CmdSetDrawingScale() {
    AskSetupReal(L"\n出图比例 1:?", &CCivilDbVarsDwgSetup::GetDrawingScale,
                 &CCivilDbVarsDwgSetup::SetDrawingScale);
}

void CmdSetTextHeight() {
    AskSetupReal(L"\n字高", &CCivilDbVarsDwgSetup::GetTextHeight, &CCivilDbVarsDwgSetup::SetTextHeight);
}

void CmdSetPrecision() {
    if (!DrawingSetup()) return;
    CCivilDbVarsDwgSetup* vars = ExistingSetup(AcDb::kForRead);
    if (!vars) return;
    const int current = vars->GetPrecision();
    // Same order as in AskSetupReal: read, close, prompt, then open again for writing.
    vars->close();
    Tarvel::CAcUiPrIntDef prompt(L"\n小数点后保留位数", nullptr, kNotNegative, current);
    if (prompt.go() != CAcUiPrBase::kNormal) return;
    if ((vars = ExistingSetup(AcDb::kForWrite)) == nullptr) return;
    vars->SetPrecision(static_cast<Adesk::UInt8>(prompt.value()));
    vars->close();
}

void CmdDwgSetup() {
    // The result can be ignored because no further step depends on it.
    DrawingSetup();
}

void CmdEnableDynUpdate() {
    bool yes = Tarvel::isDynUpdate();
    if (Tarvel::yesNoPrompt(L"\n动态更新", yes, Tarvel::isDynUpdate()) == CAcUiPrBase::kNormal)
        Tarvel::setDynUpdate(yes);
}

} // namespace editorkit::shell
