// The LISP functions that prepare the drawing and open a dialog of the
// design, drawing or table shares of the module.
#include "dialogs.h"
#include "shell.h"

#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"
#include "modulekit/lispargs.h"

#include "db/adsdef.h"
#include "ed/aced.h"

#include <string>

namespace {

// A dialog without values and without drawing preparations.
int PlainSectionDialog(const wchar_t* name) {
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(name);
    return RTNORM;
}

} // namespace

int AreaTableFn() {
    return PlainSectionDialog(L"CAreaTableDlg");
}

int DefThicknessFn() {
    return PlainSectionDialog(L"CThicknessDlg");
}

int SlopeDesignFn() {
    return PlainSectionDialog(L"CHdmDsgnDlg");
}

int DrawingSetFn() {
    return PlainSectionDialog(L"EditHdmDrawingSettings");
}

int DrawBpStatisticsFn() {
    return PlainSectionDialog(L"CDrawBPStatisticsDlg");
}

int DrawHpStatisticsFn() {
    return PlainSectionDialog(L"CDrawHPStatisticsDlg");
}

int CalDrawFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    bool flag = false;
    if (in.More()) {
        flag = in.Int(modulekit::ArgMessage{L"\n函数 <DLHDM_CALDRAW_NEW> 需要一个整形参数!"}) == 1;
        if (!in) return RTNORM;
    }
    sectionwork::shell::NeutralDraftingScope vars;
    DL::MakeLayer(L"PP-PM-TK", true);
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CHDMCalDrawNewDlg", {flag ? L"flag=1" : L"flag=0"});
    return RTNORM;
}

int DrawShiPoXianFn() {
    sectionwork::shell::NeutralDraftingScope vars;
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CHDMDrawShiPoXianDlg");
    return RTNORM;
}

int DrawZhengDiXianFn() {
    sectionwork::shell::NeutralDraftingScope vars;
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CDrawZdxDlg");
    return RTNORM;
}

int DrawJpqxFn() {
    acedRetNil();
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CJPQXDlg");
    return RTNORM;
}

int PlanWorksStructFn() {
    KV::UndoM();
    modulekit::LispArgs in(acedGetArgs());
    const int choice = in.Int(modulekit::ArgMessage{L"\n函数 <DLHDM_PLANWORKSSTRUCT> 参数类型错误!"});
    if (!in) return RTNORM;
    sectionwork::shell::NeutralDraftingScope vars;
    if (choice < 1 || choice > 3) return RTNORM;
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CHdmStructDrawDlg", {L"mode=" + std::to_wstring(choice - 1)});
    return RTNORM;
}

int DrawLmStructFn() {
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CLMStructDlg", {L"flag=0"});
    return RTNORM;
}
