/*
 * Holds one gallery entry whose block is captured from the drawing, stored in a library file and
 * imported again when needed. DefineFromDrawing fills the in-memory block database and the slide,
 * SaveToLibrary exports that database under the block name, and GetBlockId later reads from the
 * library file alone. An entry must therefore be defined and saved before its block can be fetched
 * from the library. DoPropExchange carries the descriptive fields, but neither the block database
 * nor the slide.
 */
#include "editorkit/gallery.h"

#include "base/guid.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "editorkit/blockslide.h"
#include "editorkit/edutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "xml/propexchange.h"

#include <string>

namespace Tarvel {

IMPLEMENT_SERIAL(CGalleryItem, CObject, 1)

namespace {

CString newId() {
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    CString text;
    text.Format(L"{%.8X-%.4X-%.4X-%.2X%.2X-%.2X%.2X%.2X%.2X%.2X%.2X}", static_cast<unsigned>(guid.Data1),
                static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                static_cast<unsigned>(guid.Data4[0]), static_cast<unsigned>(guid.Data4[1]),
                static_cast<unsigned>(guid.Data4[2]), static_cast<unsigned>(guid.Data4[3]),
                static_cast<unsigned>(guid.Data4[4]), static_cast<unsigned>(guid.Data4[5]),
                static_cast<unsigned>(guid.Data4[6]), static_cast<unsigned>(guid.Data4[7]));
    return text;
}

} // namespace

// A default-made item gets a fresh id, while the other constructor keeps the id it is given and
// turns null into an empty one.
CGalleryItem::CGalleryItem() : m_id(newId()) {}

CGalleryItem::CGalleryItem(const wchar_t* id) : m_id(id ? id : L"") {}

CGalleryItem::~CGalleryItem() {
    delete m_blockDb;
}

// The item owns the database and deletes the one it replaces. The equality test matters: without
// it, setting the same pointer again would delete the database that is then kept.
void CGalleryItem::SetBlockDatabase(AcDbDatabase* db) {
    if (db == m_blockDb) return;
    delete m_blockDb;
    m_blockDb = db;
}

void CGalleryItem::DoPropExchange(CXTPPropExchange* px) {
    if (!px) return;
    PX_String(px, L"ID", m_id);
    // Written for the catalogue's readers; a value read back is not used.
    const char* name = GetRuntimeClass()->m_lpszClassName;
    // Widens the name character by character, which is enough for a C++ class name in plain ASCII.
    CString className(std::wstring(name, name + std::char_traits<char>::length(name)).c_str());
    PX_String(px, L"Class", className);
    PX_String(px, L"DisplayName", m_displayName);
    PX_String(px, L"Description", m_description);
    PX_String(px, L"BlockName", m_blockName);
    PX_String(px, L"CommandName", m_commandName);
    PX_Bool(px, L"AllowDelete", m_allowDelete);
    PX_Bool(px, L"AllowEdit", m_allowEdit);
}

bool CGalleryItem::DefineFromDrawing() {
    // Types other than 0 cannot be defined from a drawing and fail here, whereas saving and
    // removing them counts as done and returns true.
    if (GetItemType() != 0) return false;
    CAcSelSet set;
    if (set.userSelect() != CAcSelSet::kSelected || set.length() == 0) return false;
    CAcUiPrPoint ask(L"\n指定基点", nullptr);
    if (ask.go() != CAcUiPrBase::kNormal) return false;
    ads_point base = {ask.value().x, ask.value().y, ask.value().z};
    // The prompt returns the point in the user's coordinate system, but the block is built from a
    // base point in world coordinates.
    acdbUcs2Wcs(base, base, false);
    AcDbObjectIdArray ids;
    set.asArray(ids);
    // The old definition goes only after both selection and base point are given, so cancelling a
    // prompt keeps it.
    SetBlockDatabase(nullptr);
    AcDbDatabase* output = nullptr;
    const Acad::ErrorStatus es = makeBlockFromEntities(ids, AcGePoint3d(base[0], base[1], base[2]), output,
                                                       m_slide, true, acdbCurDwg());
    m_blockDb = output;
    return es == Acad::eOk;
}

bool CGalleryItem::SaveToLibrary() {
    if (GetItemType() != 0) return true;
    if (!m_blockDb) return false;
    return exportDatabaseAsBlock(m_blockName, m_libraryFile, m_blockDb) == Acad::eOk;
}

bool CGalleryItem::RemoveFromLibrary() {
    if (GetItemType() != 0) return true;
    return removeBlockFromFile(m_blockName, m_libraryFile) == Acad::eOk;
}

Acad::ErrorStatus CGalleryItem::GetBlockId(AcDbObjectId& id, AcDbDatabase* db) const {
    return importBlock(m_libraryFile, m_blockName, id, db ? db : acdbCurDwg(), false);
}

} // namespace Tarvel
