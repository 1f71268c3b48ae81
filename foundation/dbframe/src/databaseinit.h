// The minimum set-up every drawing the framework sees is given: the layers
// and text styles of the drawing template ("DatabaseTemplate.xml" beside the
// module), or the built-in text style "KvStandard" when there is no
// readable template. Only what a drawing lacks is added. Private to the
// module.
#pragma once

#include "db/dbmain.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbLayerTableRecord;
class AcDbTextStyleTableRecord;

namespace Tarvel {

class CDatabaseInitData {
public:
    CDatabaseInitData() = default;
    virtual ~CDatabaseInitData();
    CDatabaseInitData(const CDatabaseInitData&) = delete;
    CDatabaseInitData& operator=(const CDatabaseInitData&) = delete;

    // Reads the template; false (and what was collected kept) when the file
    // is missing, false (and nothing collected) when it is no template.
    virtual bool load(const wchar_t* path);
    // Adds the layers and text styles the drawing lacks; eOk.
    virtual Acad::ErrorStatus applyTo(AcDbDatabase* db);
    // The built-in default instead of what was collected.
    void setDefaults();
    void clear();

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    int GetTextStyleCount() const { return static_cast<int>(m_styles.size()); }
    const CString& GetTextStyleName() const { return m_textStyleName; }

private:
    CString m_textStyleName;
    std::vector<AcDbLayerTableRecord*> m_layers;
    std::vector<AcDbTextStyleTableRecord*> m_styles;
    std::vector<CString> m_fonts; // the typeface of each style, or ""
};

// "DatabaseTemplate.xml" in the folder of the module's shared object.
CString DatabaseTemplatePath();

} // namespace Tarvel
