// The module's entry point: at initialisation the runtime classes, the
// commands of the table (each under its global and its local name) and the
// entity context menu; at unload the same taken back. The module has no
// LISP functions.
#include "classes.h"
#include "shell.h"

#include "housekeeping/blocks/blocks.h"
#include "housekeeping/blocks/cleanup.h"
#include "housekeeping/layers/layers.h"
#include "housekeeping/similar/similar.h"

#include "modulekit/entry.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aceditor.h"
#include "ed/aceduicontext.h"
#include "rx/dynlinker.h"

#include <set>

namespace housekeeping::shell {
namespace {

// Flags 6: the command takes the pickfirst selection and redraws.
constexpr int kPickfirst = ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW;
constexpr int kModal = ACRX_CMD_MODAL;

const CommandRow kCommands[] = {
    {L"KvSelectSimilar", L"SelectSimilar", kPickfirst, SelectSimilar},
    {L"KvEditSimilar", L"EditSimilar", kPickfirst, EditSimilar},
    {L"KvEraseSimilar", L"EraseSimilar", kPickfirst, EraseSimilar},
    {L"KvMoveSimilar", L"MoveSimilar", kPickfirst, MoveSimilar},
    {L"KvCopySimilar", L"CopySimilar", kPickfirst, CopySimilar},
    {L"KvChangeSimilar", L"ChangeSimilar", kPickfirst, ChangeSimilar},
    {L"KvLAYFRZ", L"LAYFRZ", kModal, LayerFreeze},
    {L"KvLAYFRZOTH", L"LAYFRZOTH", kModal, LayerFreezeOthers},
    {L"KvLAYTHW", L"LAYTHW", kModal, LayerThawAll},
    {L"KvLAYOFF", L"LAYOFF", kModal, LayerOff},
    {L"KvLAYOFFOTH", L"LAYOFFOTH", kModal, LayerOffOthers},
    {L"KvLAYON", L"LAYON", kModal, LayerOnAll},
    {L"KvLAYLCK", L"LAYLCK", kModal, LayerLock},
    {L"KvLAYLCKOTH", L"LAYLCKOTH", kModal, LayerLockOthers},
    {L"KvLAYULK", L"LAYULK", kModal, LayerUnlock},
    {L"KvLAYULKALL", L"LAYULKALL", kModal, LayerUnlockAll},
    {L"KvLAYMCUR", L"LAYMCUR", kModal, LayerMakeCurrent},
    {L"KvLAYCUR", L"LAYCUR", kModal, LayerToCurrent},
    {L"KvMoveToLayer", L"MoveToLayer", kModal, housekeeping::MoveToLayer},
    // The block commands.
    {L"KvBlockRename", L"BlockRename", kModal, BlockRename},
    {L"KvBlock2Slide", L"Block2Slide", kModal, Block2Slide},
    {L"KvBlockCleanUp", L"BlockCleanUp", kModal, BlockCleanUp},
    {L"KvBlkHorzMirrorRotate", L"BlkHorzMirrorRotate", kModal, BlkHorzMirrorRotate},
    {L"KvBlkVertMirrorRotate", L"BlkVertMirrorRotate", kModal, BlkVertMirrorRotate},
};

// The menu the entity context menu offers, kept as data.
const platform::ResourceRegistration kResources({
    .menus = {{kEntityMenuId,
               {{L"实体菜单", 0, MF_POPUP, {{L"选择相似的对象(&S)", kSelectSimilarItemId}}}}}},
});

// One record per open drawing (each holds nothing), dropped when the host
// destroys the drawing.
class DocumentRecords : public AcApDocManagerReactor {
public:
    DocumentRecords() {
        if (AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator()) {
            for (; !it->done(); it->step())
                m_documents.insert(it->document());
            delete it;
        }
        acedEditor->addDocManagerReactor(this);
    }
    ~DocumentRecords() override { acedEditor->removeDocManagerReactor(this); }
    DocumentRecords(const DocumentRecords&) = delete;
    DocumentRecords& operator=(const DocumentRecords&) = delete;

    void documentCreated(AcApDocument* doc) override { m_documents.insert(doc); }
    void documentToBeDestroyed(AcApDocument* doc) override { m_documents.erase(doc); }
    int count() const { return static_cast<int>(m_documents.size()); }

private:
    std::set<AcApDocument*> m_documents;
};

CEntityContext* g_context = nullptr;
DocumentRecords* g_documents = nullptr;

void Init(void* appId) {
    g_documents = new DocumentRecords();
    RegisterClasses();
    for (const CommandRow& row : kCommands) {
        if (row.handler == nullptr) continue;
        acedRegCmds->addCommand(kCommandGroup, row.globalName, row.localName, row.flags, row.handler, nullptr, -1,
                                platform::ThisModule());
    }
    g_context = new CEntityContext();
    acedAddObjectContextMenu(AcDbEntity::desc(), g_context, appId);
}

// Also after a partial Init.
void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
    UnregisterClasses();
    if (g_context != nullptr) {
        acedRemoveObjectContextMenu(AcDbEntity::desc(), g_context);
        delete g_context;
        g_context = nullptr;
    }
    delete g_documents;
    g_documents = nullptr;
}

const modulekit::Module kModule{.name = L"housekeeping", .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

std::span<const CommandRow> CommandTable() {
    return kCommands;
}

int DocumentRecordCount() {
    return g_documents != nullptr ? g_documents->count() : 0;
}

} // namespace housekeeping::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(housekeeping::shell::ModuleDescription(), msg, appId);
}
