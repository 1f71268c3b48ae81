// The minimum set-up every drawing the framework sees is given: the layers,
// text styles and drawing set-up values of the drawing template
// ("DatabaseTemplate.xml" beside the module), or the built-in text style
// "KvStandard" and a set-up of scale 1000, text height 3 and precision 3
// when there is no readable template. Only what a drawing lacks is added:
// a drawing that has a set-up object keeps it as it is. Private to the
// module.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbLayerTableRecord;
class AcDbTextStyleTableRecord;
class CXTPPropExchange;

namespace Tarvel {

class CCivilDbVarsDwgSetup;

class CDatabaseInitData {
public:
    CDatabaseInitData() = default;
    virtual ~CDatabaseInitData();
    CDatabaseInitData(const CDatabaseInitData&) = delete;
    CDatabaseInitData& operator=(const CDatabaseInitData&) = delete;

    // Reads the template; false (and what was collected kept) when the file
    // is missing, false (and nothing collected but a default set-up) when it
    // is no template.
    virtual bool load(const wchar_t* path);
    // Adds the layers and text styles the drawing lacks and, when it has
    // none, its set-up object; eOk.
    virtual Acad::ErrorStatus applyTo(AcDbDatabase* db);
    // The built-in default instead of what was collected.
    void setDefaults();
    void clear();

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    int GetTextStyleCount() const { return static_cast<int>(m_styles.size()); }
    const CString& GetTextStyleName() const { return m_textStyleName; }
    // The set-up values a drawing without a set-up object is given; null
    // only before load or setDefaults.
    const CCivilDbVarsDwgSetup* GetSetup() const { return m_setup; }

private:
    void ReadVar(CXTPPropExchange* element);
    void ApplySetup(AcDbDatabase* db);

    CString m_textStyleName;
    CCivilDbVarsDwgSetup* m_setup = nullptr; // in no drawing, owned
    std::vector<AcDbLayerTableRecord*> m_layers;
    std::vector<AcDbTextStyleTableRecord*> m_styles;
    std::vector<CString> m_fonts; // the typeface of each style, or ""
};

// "DatabaseTemplate.xml" in the folder of the module's shared object.
CString DatabaseTemplatePath();

} // namespace Tarvel

#pragma GCC visibility pop
