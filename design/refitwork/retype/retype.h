// Changing the type of rebuild objects: one re-typing routine per kind
// (areas, curves, units), which the type change dialogs and the manager
// share, and the three dialogs behind plv_areaedit, plv_curveedit and
// plv_unitedit.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "roadstore/superedit.h"
#include "ui/controls.h"

#include "db/dbid.h"

#include <vector>

namespace refitwork {

class CTinyXmlFile;

// The list's first entry when several objects are edited.
inline constexpr const wchar_t* kKeepType = L"保持现有类型";

// The name of the object's type: the catalogue's name for its identifier
// (1000 #1), else the stored name (1000 #0).
CString CurrentTypeName(AcDbObjectId object, const wchar_t* app, const wchar_t* section,
                        const CTinyXmlFile& catalogue);

// The new type's layer and colour, the hatch anew when the area had one.
void RetypeArea(AcDbObjectId area, const CString& typeName, const CTinyXmlFile& catalogue);
// The new type's layer, colour, linetype and line weight.
void RetypeCurve(AcDbObjectId curve, const CString& typeName, const CTinyXmlFile& catalogue);
// The new type's mark inserted at the old reference's place and rotation,
// scaled by InsertScale × the drawing scale / 1000, in the layer standard's
// colour of its layer; the old reference erased only when the new one
// exists, its label handle moving over. The new reference, or the old one
// when nothing changed.
AcDbObjectId RetypeUnit(AcDbObjectId unit, const CString& typeName, const CTinyXmlFile& catalogue,
                        const wchar_t* libraryPath);

// The area and curve dialog: the type, the measured and the actual quantity.
class CRRChangeQuantityTypeDlg : public CAcUiDialog {
public:
    enum { IDD_AREA = 4280, IDD_CURVE = 4281, IDC_TYPE = 4282, IDC_MEASURED = 4283, IDC_ACTUAL = 4284 };
    // kind 0 areas, 1 curves.
    CRRChangeQuantityTypeDlg(int kind, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    std::vector<AcDbObjectId> m_objects;
    CSuperEdit m_actual;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    const std::vector<CString>& Entries() const { return m_entries; }

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    int m_kind;
    CString m_settingsPath;
    std::vector<CString> m_entries;
    std::vector<CString> m_current; // of each object
    int m_decimals = 0;
    double m_measured = 0;

    DECLARE_MESSAGE_MAP()
};

class CRRChangeUnitTypeDlg : public CAcUiDialog {
public:
    enum { IDD = 4285, IDC_TYPES = 4286 };
    explicit CRRChangeUnitTypeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    std::vector<AcDbObjectId> m_objects;

    BOOL OnInitDialog() override;
    void OnOK() override;
    const std::vector<CString>& Entries() const { return m_entries; }

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    CString m_settingsPath;
    CString m_libraryPath;
    std::vector<CString> m_entries;

    DECLARE_MESSAGE_MAP()
};

// plv_areaedit (kind 0), plv_curveedit (1), plv_unitedit (2): the object
// named by the argument or the selected ones, then the dialog; CMDECHO,
// OSMODE and CLAYER as they were on every way out.
void RunTypeChange(int kind, HINSTANCE resources);

} // namespace refitwork

#pragma GCC visibility pop
