// The similar-object commands: objects of the same kind on the same layer as
// a sample. SelectSimilar turns the current (or a picked) selection into the
// pickfirst selection of every similar object in model space; the others
// pick one sample, select the similar objects among those the user chooses
// and erase, move, copy or change them (EditSimilar asks which). The
// entity context menu's one item runs SelectSimilar.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ed/aceduicontext.h"
#include "mfc/cstring.h"

namespace Tarvel {
class CAcSelSet;
class CResbufList;
} // namespace Tarvel

namespace housekeeping {

// The command handlers.
void SelectSimilar();
void EditSimilar();
void EraseSimilar();
void MoveSimilar();
void CopySimilar();
void ChangeSimilar();

// One entity picked as the sample: its id, the DXF name of its class, its
// layer and, for a block reference, its block's name (empty otherwise).
// False when nothing was picked or the entity does not open.
bool PickSimilarSample(AcDbObjectId& id, CString& dxfName, CString& layerName, CString& blockName);
// Prints what the filter takes, then the host's selection through it; the
// selection status (0: objects selected).
int SelectSimilarToSample(const wchar_t* dxfName, const wchar_t* layerName, const wchar_t* blockName,
                          Tarvel::CAcSelSet& selection);

// A name as a literal of the wildcard syntax: every character the syntax
// gives a meaning ("#@.*?~[]-,`") behind a backquote.
CString EscapeWildcards(const wchar_t* name);
// The filter of a sample: (0 . DXF name) (2 . block) (8 . layer), the block
// group only with a block name; an anonymous block ("*...") is "`**", which
// takes every anonymous block, any other name only itself.
void BuildSimilarFilter(const wchar_t* dxfName, const wchar_t* layerName, const wchar_t* blockName,
                        Tarvel::CResbufList& filter);
// Whether the command `name` still runs: the part of CMDNAMES beyond its
// value at the command's start, less one leading "'" (the separator of
// nested names), is the name (case ignored).
bool CommandNamesTailIs(const CString& start, const CString& now, const wchar_t* name);

// The entity context menu: one popup, "选择相似的对象(&S)", for every class
// and selection; choosing it queues "SelectSimilar".
class CEntityContext : public AcEdUIContext {
public:
    CEntityContext();
    ~CEntityContext() override;
    CEntityContext(const CEntityContext&) = delete;
    CEntityContext& operator=(const CEntityContext&) = delete;

    void* getMenuContext(const AcRxClass* classType, const AcDbObjectIdArray& selectedIds) override;
    void onCommand(Adesk::UInt32 cmdIndex) override;
    void OnUpdateMenu() override;

private:
    HMENU m_menu = nullptr;    // the menu resource
    HMENU m_subMenu = nullptr; // its popup 0, the one offered
};

// The menu resource of the module: one popup "实体菜单" with the item.
inline constexpr unsigned kEntityMenuId = 102;
inline constexpr unsigned kSelectSimilarItemId = 32769;

} // namespace housekeeping

#pragma GCC visibility pop
