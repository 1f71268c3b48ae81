// The host's property palette, headless: for one entity it makes the
// automation object of the entity's class (AcDbEntity::getClassID, created
// through the COM layer and bound by IAcadBaseObject), lists its properties
// by category and writes a changed value back.
//
// Rows: every member of the wrapper's interface description that the
// wrapper does not hide (IOPMPropertyExtension::ShowProperty). A row's name
// is the wrapper's own (IOPMPropertyExtension::GetDisplayName) where it gives
// one, the host's otherwise ("颜色", "图层", "线型", "线型比例", "打印样式",
// "线宽", "超链接", "材质"); its category is the wrapper's
// (ICategorizeProperties), the general one ("常规") otherwise, and the
// category's name the wrapper's where it gives one. Categories keep the
// order of their first rows; a second member with a name already listed in
// its category (true colour beside colour) is not shown.
//
// Edit writes one row under the document's lock as one undo step; the text
// is converted to the type the property has now.
//
// The command PROPERTIES shows the palette of the pickfirst selection's
// first entity (or of one the user selects) as a dialog captioned "特性"
// holding a property grid (control 100); editing an item writes it, a
// refused value is reported on the command line and the item shows the
// value again.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

#include <string>
#include <vector>

struct IUnknown;

namespace cadhost {

struct PaletteRow {
    long dispId = 0;
    std::wstring name;
    std::wstring value;
    bool editable = true;
};

struct PaletteCategory {
    int id = 0;
    std::wstring name;
    std::vector<PaletteRow> rows;
};

class PropertyPalette {
public:
    PropertyPalette() = default;
    ~PropertyPalette();
    PropertyPalette(const PropertyPalette&) = delete;
    PropertyPalette& operator=(const PropertyPalette&) = delete;

    // Shows the entity's properties; false (and nothing shown) when the
    // entity cannot be opened or its wrapper not made.
    bool Show(AcDbObjectId entity);
    void Clear();
    const std::vector<PaletteCategory>& Categories() const { return m_categories; }
    // The row with this display name, or null.
    const PaletteRow* Find(const std::wstring& name) const;
    // Writes the row's value; false with the reason in *error (the
    // wrapper's error information where it gives one). The rows are read
    // again either way.
    bool Edit(const std::wstring& name, const std::wstring& text, std::wstring* error = nullptr);

private:
    void Read();
    AcDbObjectId m_entity;
    IUnknown* m_wrapper = nullptr;
    std::vector<PaletteCategory> m_categories;
};

// Registers the PROPERTIES command (once).
void RegisterPaletteCommand();

} // namespace cadhost

#pragma GCC visibility pop
