#include "roadcore/frame/plotlists.h"

#include "commonkit/debugtrace.h"

#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbplotsetval.h"
#include "mfc/collections.h"

namespace {

// The active layout (model space allowed), open for write; null when it
// cannot be had.
AcDbLayout* OpenActiveLayout() {
    AcDbLayoutManager* manager = acdbHostApplicationServices()->layoutManager();
    if (manager == nullptr || acdbCurDwg() == nullptr) return nullptr;
    const AcString name = manager->findActiveLayout(true);
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, manager->findLayoutNamed(name.kwszPtr()), AcDb::kForWrite) != Acad::eOk)
        return nullptr;
    return layout;
}

void Assign(const AcArray<const wchar_t*>& from, CStringArray& to) {
    to.RemoveAll();
    for (int i = 0; i < from.length(); ++i)
        to.Add(from[i]);
}

// A device or style table list of the validator for the active layout.
template <Acad::ErrorStatus (AcDbPlotSettingsValidator::*List)(AcArray<const wchar_t*>&)>
bool ValidatorList(CStringArray& names) {
    AcDbPlotSettingsValidator* validator = acdbPlotSettingsValidator();
    AcDbLayout* layout = OpenActiveLayout();
    validator->refreshLists(layout);
    AcArray<const wchar_t*> list;
    const Acad::ErrorStatus es = (validator->*List)(list);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n plotDeviceList nStat:%d", static_cast<int>(es));
        list.setLogicalLength(0);
    }
    Assign(list, names);
    if (layout != nullptr) layout->close();
    return true;
}

} // namespace

namespace DL {

bool EnumAllPrinters(CStringArray& names) {
    return ValidatorList<&AcDbPlotSettingsValidator::plotDeviceList>(names);
}

bool EnumAllPlotStyles(CStringArray& names) {
    return ValidatorList<&AcDbPlotSettingsValidator::plotStyleSheetList>(names);
}

bool EnumAllForms(const wchar_t* device, CStringArray& canonicalNames, CStringArray& localNames) {
    canonicalNames.RemoveAll();
    localNames.RemoveAll();
    AcDbLayout* layout = OpenActiveLayout();
    if (layout == nullptr) return false;
    AcDbPlotSettingsValidator* validator = acdbPlotSettingsValidator();
    const wchar_t* had = L"";
    layout->getPlotCfgName(had);
    const CString previous(had); // the layout keeps its device after the query
    Acad::ErrorStatus es = validator->setPlotCfgName(layout, device);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n function setPlotCfgName Error:%d", static_cast<int>(es));
        layout->close();
        return false;
    }
    validator->refreshLists(layout);
    AcArray<const wchar_t*> media;
    es = validator->canonicalMediaNameList(layout, media);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n function canonicalMediaNameList Error:%d", static_cast<int>(es));
    } else {
        for (int i = 0; i < media.length(); ++i) {
            const wchar_t* local = media[i];
            if (validator->getLocaleMediaName(layout, media[i], local) != Acad::eOk) local = media[i];
            canonicalNames.Add(media[i]);
            localNames.Add(local);
        }
    }
    validator->setPlotCfgName(layout, previous);
    layout->close();
    return es == Acad::eOk;
}

} // namespace DL
