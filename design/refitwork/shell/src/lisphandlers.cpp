// The handlers of the LISP table. Each saves the system variables it changes
// and writes them back on every way out; a dialog is built on the module's
// own resources.
#include "aboutdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/objects/areadef.h"
#include "refitwork/objects/areahatch.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/objects/rebuildtags.h"
#include "refitwork/labelsettings/labelsettingsdlg.h"
#include "refitwork/layers/layersettingsdlg.h"
#include "refitwork/manager/mgrdlg.h"
#include "refitwork/marks/quantitylabel.h"
#include "refitwork/retype/retype.h"
#include "refitwork/tables/legendtabledlg.h"
#include "refitwork/tables/projecttabledlg.h"
#include "refitwork/typesheet/typesettingdlg.h"
#include "refitwork/shell/shell.h"

#include "drafting/cadvar.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/layers.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <cstdint>
#include <vector>

namespace refitwork::shell {

// A comma in a selection filter string separates alternatives, so the single 1001 entry built from
// this accepts an object that carries any one of the three application names.
const wchar_t* const kRebuildApps = L"RRArea,RRCurve,RRUnit";

namespace {

// CMDECHO and OSMODE set to 0 for the work with CLAYER remembered; written
// back in the order CMDECHO, OSMODE, CLAYER.
class EchoSnapLayer {
public:
    // All three values are read before either variable is set. Reading CMDECHO after the write
    // would store 0, and the destructor would then leave the user's echo switched off.
    EchoSnapLayer() {
        KV::GetCADVar(L"CMDECHO", m_echo);
        KV::GetCADVar(L"OSMODE", m_snap);
        KV::GetCADVar(L"CLAYER", m_layer);
        KV::SetCADVar(L"CMDECHO", 0);
        KV::SetCADVar(L"OSMODE", 0);
    }
    ~EchoSnapLayer() {
        KV::SetCADVar(L"CMDECHO", m_echo);
        KV::SetCADVar(L"OSMODE", m_snap);
        if (m_restoreLayer) KV::SetCADVar(L"CLAYER", m_layer.GetString());
    }
    // A copy would write the same values back a second time when it is destroyed, possibly over a
    // change made after the first write, so one object holds the saved state.
    EchoSnapLayer(const EchoSnapLayer&) = delete;
    EchoSnapLayer& operator=(const EchoSnapLayer&) = delete;
    // Only CMDECHO and OSMODE are written back.
    void KeepLayer() { m_restoreLayer = false; }

private:
    int m_echo = 0;
    int m_snap = 0;
    CString m_layer;
    bool m_restoreLayer = true;
};

// The ids of a selection set, in its order.
} // namespace

// The scope is declared ahead of the dialog and so outlives it. No value is handed to LISP, and
// the call evaluates to nil.
int AboutFn() {
    platform::ResourceModuleScope resources(ModuleInstance());
    CAboutDlg about(nullptr, ModuleInstance());
    about.DoModal();
    return RTNORM;
}

int SettingsFn() {
    platform::ResourceModuleScope resources(ModuleInstance());
    CRRSettingSheet sheet;
    sheet.DoModal();
    return RTNORM;
}

int AreaDefFn() {
    RunAreaDefinition(ModuleInstance());
    return RTNORM;
}

int CurveDefFn() {
    RunCurveDefinition(ModuleInstance());
    return RTNORM;
}

int UnitDefFn() {
    RunUnitDefinition(ModuleInstance());
    return RTNORM;
}

int MgrFn() {
    RunManager(ModuleInstance());
    return RTNORM;
}

int HatchFn() {
    HatchSelectedAreas();
    return RTNORM;
}

int TotalFn() {
    // The ":$" mode of acedSSGet takes a pair of prompts, the first for adding objects and the
    // second for removing them; the second is left blank here.
    const wchar_t* prompts[2] = {L"\n选择要统计工程量的区域、曲线或个体:", L""};
    CString apps;
    apps.Format(L"%s,%s,%s", L"RRArea", L"RRCurve", L"RRUnit");
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Arc,Circle,ELLIPSE,*Line,INSERT", -3, 1001,
                                                  apps.GetString(), 0));
    ads_name set = {0, 0};
    // A cancelled or empty selection is no error to the LISP caller, so RTNORM goes back. There is
    // no set to free on this path.
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return RTNORM;
    // The ids are copied out first, so the selection set can be freed before the modal dialog
    // opens.
    const std::vector<AcDbObjectId> ids = SelectionIds(set);
    acedSSFree(set);
    if (ids.empty()) return RTNORM;
    platform::ResourceModuleScope resources(ModuleInstance());
    CRRCreateProjectTableDlg dialog(nullptr, ModuleInstance());
    // DoModal returns only once the dialog has closed, so the objects have to be handed over
    // before it.
    dialog.m_objects = ids;
    dialog.DoModal();
    return RTNORM;
}

int LegendTableFn() {
    platform::ResourceModuleScope resources(ModuleInstance());
    CRRCreateLegendTableDlg dialog(nullptr, ModuleInstance());
    dialog.DoModal();
    return RTNORM;
}

// The kind number matches what plv_getentitype returns: 0 for RRArea, 1 for RRCurve and 2 for
// RRUnit.
int AreaEditFn() {
    RunTypeChange(0, ModuleInstance());
    return RTNORM;
}

int CurveEditFn() {
    RunTypeChange(1, ModuleInstance());
    return RTNORM;
}

int UnitEditFn() {
    RunTypeChange(2, ModuleInstance());
    return RTNORM;
}

int SearchEditFn() {
    MessageBox(nullptr, L"综合查询编辑", kMessageCaption, MB_OK | MB_ICONINFORMATION);
    return RTNORM;
}

int LayerSettingsFn() {
    platform::ResourceModuleScope resources(ModuleInstance());
    CRRLayerSettingSheet sheet(nullptr, ModuleInstance());
    sheet.DoModal();
    return RTNORM;
}

int OffHatchFn() {
    RemoveSelectedHatches();
    return RTNORM;
}

// The row keeps the name callable and holds code 16; dropping it would shift the codes of the
// three rows after it.
int KvPelvaFn() {
    return RTNORM;
}

int GetEntiTypeFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const resbuf* entity = in.Entity(modulekit::kQuiet);
    AcDbObjectId id;
    // Leaving before acedRetInt makes the call give nil, which a script can tell from -1, the
    // answer for an entity with none of the three tags.
    if (entity == nullptr || acdbGetObjectId(id, entity->resval.rlname) != Acad::eOk) return RTNORM;
    constexpr const wchar_t* kKinds[] = {L"RRArea", L"RRCurve", L"RRUnit"};
    int kind = -1;
    // The search ends at the first match, so array order is priority: an entity tagged both
    // RRCurve and RRArea gives 0.
    for (int i = 0; i < static_cast<int>(std::size(kKinds)) && kind < 0; ++i) {
        CString app = kKinds[i];
        if (KV::GetEntAppName(id, app)) kind = i;
    }
    acedRetInt(kind);
    return RTNORM;
}

int DimSettingsFn() {
    platform::ResourceModuleScope resources(ModuleInstance());
    CRRLabelSettingSheet sheet(nullptr, ModuleInstance());
    sheet.DoModal();
    return RTNORM;
}

int DimFn() {
    // Constructed before the selection, so the prompt already runs with echo and object snap off,
    // and destroyed after the labelling, so a layer made current in between is undone.
    EchoSnapLayer saved;
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"*Line,Arc,Circle,Ellipse,Insert", -3, 1001, kRebuildApps, 0));
    ads_name set = {0, 0};
    if (acedSSGet(nullptr, nullptr, nullptr, filter.get(), set) != RTNORM) {
        saved.KeepLayer();
        return RTNORM;
    }
    const std::vector<AcDbObjectId> ids = SelectionIds(set);
    acedSSFree(set);
    CRRProjectLabel().LabelSelection(ids);
    return RTNORM;
}

} // namespace refitwork::shell
