/*
 * Helpers for the border panes: message boxes, the lookup of an open drawing, the check for a used
 * style name and the removal of a style's files.
 */
#include "setupdesk/borders/borderutil.h"

#include "roadcore/frame/bordercatalog.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "ed/acdocman.h"

#include <cwchar>
#include <memory>

namespace setupdesk::borders {

int ShowBox(const wchar_t* text, const wchar_t* style) {
    return KV::ShowMessage(nullptr, text, style);
}

AcApDocument* FindOpenDocument(const wchar_t* path) {
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; it && !it->done(); it->step()) {
        const wchar_t* file = it->document()->fileName();
        if (file && *file && CString(file).CompareNoCase(path) == 0) return it->document();
    }
    return nullptr;
}

// Reads the catalogue afresh, so entries added since the palette loaded count too. An unreadable
// catalogue or unknown paper size answers false.
bool StyleNameTaken(int paperSize, const wchar_t* name) {
    BorderPageArray pages;
    if (!BorderPub::LoadConfFile(pages)) return false;
    bool taken = false;
    if (paperSize >= 0 && paperSize < pages.GetSize())
        for (int i = 0; i < pages[paperSize]->Items.GetSize() && !taken; ++i)
            taken = CString(pages[paperSize]->Items[i]->Name).CompareNoCase(name) == 0;
    BorderPub::FreeConfFile(pages);
    return taken;
}

// Refuses names with "..", separators or wildcards, so one catalogue entry can't remove files
// outside its folder or several at once.
void DeleteStyleFile(const CString& path, const wchar_t* fileName) {
    if (!fileName || !*fileName || wcsstr(fileName, L"..") || wcspbrk(fileName, L"*?\\/")) return;
    if (KV::IsExist(path)) KV::DeleteFiles(path, true);
}

} // namespace setupdesk::borders
