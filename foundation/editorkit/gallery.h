// One entry of a block gallery: a block kept in a library drawing with its
// name, description, slide image and the command that places it. The
// catalogue exchanges the entry's data through the toolkit's property
// exchange (keys ID, Class, DisplayName, Description, BlockName,
// CommandName, AllowDelete, AllowEdit).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <vector>

class AcDbDatabase;
class CXTPPropExchange;

namespace Tarvel {

class CGalleryItem : public CObject {
    DECLARE_SERIAL(CGalleryItem)

public:
    // A new item: a new ID ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper
    // case), both permissions on, count 0.
    CGalleryItem();
    explicit CGalleryItem(const wchar_t* id);
    ~CGalleryItem() override;
    CGalleryItem(const CGalleryItem&) = delete;
    CGalleryItem& operator=(const CGalleryItem&) = delete;

    // 2 for block items; the drawing operations act only for type 0.
    virtual int GetItemType() const { return 2; }
    virtual CString GetTypeName() const { return L"图块"; }
    virtual void DoPropExchange(CXTPPropExchange* px);
    virtual void Edit(void*) {}
    // Selected entities and a base point ("\n指定基点") become the held
    // block database and the slide image.
    virtual bool DefineFromDrawing();
    // The held block database into the library drawing as the block.
    virtual bool SaveToLibrary();
    virtual bool RemoveFromLibrary();
    virtual int GetItemTypeFor(void*) const { return GetItemType(); }
    virtual int QueryInsert(void*, void*, void*) { return 0; }

    // The block in `db` (the working drawing when null): the one there, or
    // the library drawing's brought in under the same name.
    Acad::ErrorStatus GetBlockId(AcDbObjectId& id, AcDbDatabase* db = nullptr) const;

    const CString& GetLibraryFile() const { return m_libraryFile; }
    void SetLibraryFile(const wchar_t* path) { m_libraryFile = path; }
    const CString& GetLocation() const { return m_location; }
    void SetLocation(const wchar_t* text) { m_location = text; }
    const CString& GetID() const { return m_id; }
    const CString& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const wchar_t* text) { m_displayName = text; }
    const CString& GetDescription() const { return m_description; }
    void SetDescription(const wchar_t* text) { m_description = text; }
    const CString& GetBlockName() const { return m_blockName; }
    void SetBlockName(const wchar_t* text) { m_blockName = text; }
    const CString& GetCommandName() const { return m_commandName; }
    void SetCommandName(const wchar_t* text) { m_commandName = text; }
    bool GetAllowDelete() const { return m_allowDelete; }
    void SetAllowDelete(bool on) { m_allowDelete = on; }
    bool GetAllowEdit() const { return m_allowEdit; }
    void SetAllowEdit(bool on) { m_allowEdit = on; }
    int GetCount() const { return m_count; }
    void SetCount(int count) { m_count = count; }
    AcDbDatabase* GetBlockDatabase() const { return m_blockDb; }
    // Takes the database over; the one held before is deleted.
    void SetBlockDatabase(AcDbDatabase* db);
    std::vector<unsigned char>& GetSlide() { return m_slide; }
    const std::vector<unsigned char>& GetSlide() const { return m_slide; }

private:
    CString m_libraryFile;
    CString m_location;
    CString m_id;
    CString m_displayName;
    CString m_description;
    CString m_blockName;
    CString m_commandName;
    bool m_allowDelete = true;
    bool m_allowEdit = true;
    int m_count = 0;
    AcDbDatabase* m_blockDb = nullptr;
    std::vector<unsigned char> m_slide;
};

} // namespace Tarvel

#pragma GCC visibility pop
