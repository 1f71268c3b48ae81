// The table style library: the process-wide set of styles and the style
// library file TableStyles.xml in the Using folder of the install location.
// ReloadStyle and SaveStyle give and keep the style of one table type; the
// collection operations work on the same file. Existing tables keep their
// own styles: the file decides the look of tables drawn afterwards.
//
// The file: StyleLibrary / Group Name="表格" / Styles Name="表格样式" /
// Style (TableType, Name, ID, Description) elements, one a saved style in
// the order of first saving. Elements are matched by their attributes in
// code. Writes go through a temporary file; the reader expands no DTD and
// fetches no external entity.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tablestyle.h"

#include "mfc/collections.h"

#include <vector>

class CXTPPropExchangeXMLNode;

class CTableStyles : public CObject {
    DECLARE_DYNAMIC(CTableStyles)

public:
    // The library, created empty at the first call; Destroy frees it with
    // its styles.
    static CTableStyles* GetInstance();
    static void Destroy();

    // Install location + "\Using\TableStyles.xml".
    static CString LibraryPath();

    virtual CString Name() const { return L"表格样式"; }
    virtual int Count() const { return static_cast<int>(m_styles.size()); }
    virtual CTableStyle* Item(const GUID& id) const;
    virtual CTableStyle* Item(int index) const;
    // Writes the named styles (all without names) into the file at the path.
    virtual bool Export(const wchar_t* path, const CStringArray& names, const wchar_t* unused);
    // Reads the file's styles (only the named ones, case ignored, with
    // names); a style whose ID the collection has is copied into it only
    // with `overwrite`, others are appended.
    virtual bool Import(const wchar_t* path, const CStringArray& names, const wchar_t* unused, bool overwrite);
    // Appends the name and ID of every style of the file.
    virtual bool StyleNames(const wchar_t* path, CStringArray& names, std::vector<GUID>& ids);
    // The collection again from the library file.
    virtual void Update();

    // Case ignored.
    CTableStyle* Item(const wchar_t* name) const;
    CTableStyle* Item(TableType type) const;
    // Takes the style; its index.
    int Add(CTableStyle* style);
    // Out of the collection and the file (the element with its ID emptied);
    // destroyed with `destroy`, else the caller's.
    void Remove(int index, bool destroy);
    bool Save();
    bool SaveItem(TableType type);

    // The file's first style of the type, new and the caller's; null for
    // type 17, no file or no such element.
    CTableStyle* ReloadStyle(TableType type);
    // Writes the style into its element (matched by ID) or a new one; a
    // style with the all-zero ID gets a new one first. Destroys the style
    // after a successful save with `destroy`.
    bool SaveStyle(CTableStyle* style, bool destroy);

protected:
    CTableStyles() = default;
    ~CTableStyles() override;
    // The document of the file at the path (a new one when missing) and its
    // style set of the group path, made when missing. The caller deletes
    // both (the style set first).
    bool CreateStylesNode(const wchar_t* path, const wchar_t* group, CXTPPropExchangeXMLNode*& root,
                          CXTPPropExchangeXMLNode*& styleSet);
    // Makes sure the file holds the group and the style set.
    bool CreateStylesNode(const wchar_t* path, const wchar_t* group);

private:
    std::vector<CTableStyle*> m_styles;
    static CTableStyles* m_sp;
};

#pragma GCC visibility pop
