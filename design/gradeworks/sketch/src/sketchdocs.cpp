/*
 * Finds the sketch's temporary folder and creates, activates and closes drawing documents by their
 * path. Creating and closing go through the host's automation object, held by HostApplication for
 * the length of one call, while activating uses the document manager directly. Automation errors
 * arrive as _com_error and are turned into false at each function's edge. Paths are matched to
 * open documents without regard to case.
 */
#include "gradeworks/sketch/sketchdocs.h"

#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/automation.h"
#include "office/automation.h"
#include "win/files.h"


namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kSketchTemplate = L"acadiso.dwt";
// The host's save types: the 2004 drawing and its exchange format.
constexpr long kSaveDrawing2004 = 24;
constexpr long kSaveExchange2004 = 25;

// The result of CreateDirectory is not used; the second existence test decides, so a folder made
// by someone else in between also counts. Just the last level is created, so the parent must
// exist.
bool MakeFolder(const CString& folder) {
    if (KV::IsExist(folder)) return true;
    CreateDirectory(folder.GetString(), nullptr);
    return KV::IsExist(folder);
}

// The application object for one call (released at the end).
class HostApplication {
public:
    HostApplication() : m_app(hostui::AcadApplicationObject()) {}
    ~HostApplication() {
        if (m_app != nullptr) m_app->Release();
    }
    // A copy would release the same pointer a second time.
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;
    IDispatch* get() const { return m_app; }

private:
    IDispatch* m_app;
};

// Throwing the error that automation calls throw lets one catch in the caller deal with a missing
// object as well.
platform::office::AutomationObject* Object(const _variant_t& value) {
    platform::office::AutomationObject* object = platform::office::ObjectOf(value);
    if (object == nullptr) throw _com_error(E_FAIL);
    return object;
}

} // namespace

bool GetSketchTempFolder(CString& folder) {
    CString project;
    if (DL::GetCurPrjDir(project) && !project.IsEmpty()) {
        folder = project + L"\\kvvrtemp";
        // Once a project folder is known, failing to make the folder there is final; the work
        // folder is not tried.
        if (!MakeFolder(folder)) return false;
    } else {
        CString work;
        if (!KV::GetWorkDir(work) || work.IsEmpty()) return false;
        // Joined without a separator, so the work folder has to end with one already, unlike the
        // project folder above.
        folder = work + L"kvvrtemp";
        if (!MakeFolder(folder)) return false;
    }
    // Callers can append a file name directly to the result.
    folder += L"\\";
    return true;
}

bool NewSketchDocument(const wchar_t* path) {
    HostApplication app;
    if (app.get() == nullptr) return false;
    try {
        _variant_t documents = platform::office::Invoke(app.get(), L"Documents", DISPATCH_PROPERTYGET);
        // The template from the installation or a support folder, never
        // beside a drawing; without it the host's own new drawing, the same
        // empty metric drawing.
        wchar_t found[MAX_PATH] = {};
        _variant_t added = acedFindTrustedFile(kSketchTemplate, found, MAX_PATH) == RTNORM
                               ? Object(documents)->Call(L"Add", {_variant_t(found)})
                               : Object(documents)->Call(L"Add");
        platform::office::AutomationObject* document = Object(added);
        const CString target = path != nullptr ? path : L"";
        // A path of three characters or fewer, such as a bare drive root, is not saved to, and an
        // existing file is not overwritten. In both cases the new document stays open unsaved and
        // the call still succeeds.
        if (target.GetLength() > 3 && !KV::IsExist(target)) {
            const long type = target.Right(4) == L".dxf" ? kSaveExchange2004 : kSaveDrawing2004;
            document->Call(L"SaveAs", {_variant_t(target.GetString()), _variant_t(type)});
        }
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

bool ActivateSketchDocument(const wchar_t* path) {
    const CString target = path != nullptr ? path : L"";
    if (target.IsEmpty()) return false;
    AcApDocument* found = nullptr;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    // The document is taken before the iterator steps on, and the loop ends at the first match.
    for (; found == nullptr && !it->done(); it->step()) {
        const wchar_t* name = it->document()->fileName();
        if (name != nullptr && target.CompareNoCase(name) == 0) found = it->document();
    }
    // The caller owns the iterator that newAcApDocumentIterator returns.
    delete it;
    if (found == nullptr) return false;
    // A document that is already active counts as success without another activation.
    return found == acDocManager->mdiActiveDocument() || acDocManager->activateDocument(found) == Acad::eOk;
}

// Looks at the active document first and walks the whole list only if that is not the one.
bool CloseSketchDocument(const wchar_t* path, bool save) {
    HostApplication app;
    if (app.get() == nullptr) return false;
    const CString target = path != nullptr ? path : L"";
    try {
        _variant_t found;
        _variant_t active = platform::office::Invoke(app.get(), L"ActiveDocument", DISPATCH_PROPERTYGET);
        platform::office::AutomationObject* document = platform::office::ObjectOf(active);
        if (document != nullptr && CString(static_cast<const wchar_t*>(_bstr_t(document->Get(L"FullName"))))
                                           .CompareNoCase(target) == 0) {
            found = active;
        } else {
            _variant_t documents = platform::office::Invoke(app.get(), L"Documents", DISPATCH_PROPERTYGET);
            platform::office::AutomationObject* list = Object(documents);
            const long count = static_cast<long>(list->Get(L"Count"));
            for (long i = 0; i < count; ++i) {
                // Item counts from 0 here, so the last index is count - 1.
                _variant_t item = list->Call(L"Item", {_variant_t(i)});
                const _bstr_t name(Object(item)->Get(L"FullName"));
                if (CString(static_cast<const wchar_t*>(name)).CompareNoCase(target) == 0) {
                    // Copying the variant keeps a reference to the document after item goes out of
                    // scope.
                    found = item;
                    break;
                }
            }
        }
        platform::office::AutomationObject* closing = platform::office::ObjectOf(found);
        // A document that is not open needs no closing, so this is a success.
        if (closing == nullptr) return true;
        if (save) closing->Call(L"SaveAs", {_variant_t(target.GetString()), _variant_t(kSaveDrawing2004)});
        // Close is told not to save: a wanted save was done by SaveAs just above, and otherwise
        // the changes are dropped without a prompt.
        closing->Call(L"Close", {_variant_t(false)});
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

} // namespace gradeworks::sketch
