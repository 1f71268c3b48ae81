// The classic sketch's grids: the sketch-based design's grid drawer in its
// classic form, set up from the dialog's base point circle, and the three
// check boxes that switch them.
#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/sketch/sketchmap.h"

#include "gradeworks/sketch/gridding.h"

#include "commonkit/debugtrace.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"

namespace gradeworks::classicdlg {

namespace {

constexpr const wchar_t* kClassicMainGridLayer = sketch::kSketchLayerGrid;
constexpr const wchar_t* kClassicHGridLayerName = sketch::kSketchLayerHGrid;
constexpr const wchar_t* kClassicVGridLayerName = sketch::kSketchLayerVGrid;

// The lock belongs to the caller, so after a true result the document stays locked through the
// drawing that follows, until the caller's scope ends.
bool LockForClassicGrid(AcAxDocLock& lock) {
    if (lock.lockStatus() == Acad::eOk) return true;
    acutPrintf(L"\n程序内部错误：锁定文档失败。请重新启动对话框或者重新启动AutoCAD。");
    return false;
}

// A grid drawer over the sketch; false without its base point circle.
bool SetUpClassicGrid(CSqxDlg& dialog, sketch::CVSDrawGridding& grid) {
    // ReadBasePoint also sets m_ptOrigin from the circle's present centre, so it has to run before
    // SetOrigin; a grid drawn after the circle was moved follows it.
    if (!dialog.ReadBasePoint()) return false;
    grid.SetClassic();
    grid.SetOrigin(dialog.m_ptOrigin);
    grid.SetStakeRange(dialog.m_dStartStake, dialog.m_dEndStake);
    grid.SetElevRange(dialog.m_nMinElev, dialog.m_nMaxElev);
    grid.m_dHScale = dialog.m_dHScale;
    grid.m_dVScale = dialog.m_dVScale;
    grid.SetHDivisions(dialog.m_nGridHJM);
    grid.SetVDivisions(dialog.m_nGridSJM);
    return true;
}

// A densification switched: off empties its layer (with a sketch), on
// draws it anew.
void SwitchClassicDensification(CSqxDlg& dialog, BOOL& on, const wchar_t* layer, bool (CSqxDlg::*draw)()) {
    // The flag is the dialog's own member, passed by reference, and still holds the state before
    // the click.
    if (on) {
        on = FALSE;
        // Without the base circle there is no sketch to clean up, so just the flag changes.
        if (dialog.ReadBasePoint()) dialog.EraseLayerEntities(layer);
        return;
    }
    on = TRUE;
    // DrawHGrid and DrawVGrid empty nothing themselves, so the layer is cleared here before they
    // add to it.
    dialog.EraseLayerEntities(layer);
    (dialog.*draw)();
    acedUpdateDisplay();
}

} // namespace

// Adds to the grid layer without emptying it; DrawSketch and OnGridCheck both do that before the
// call.
void CSqxDlg::DrawMainGrid() {
    sketch::CVSDrawGridding grid;
    if (!SetUpClassicGrid(*this, grid)) return;
    AcAxDocLock lock;
    if (!LockForClassicGrid(lock)) return;
    AcArray<AcDbObjectId> ids;
    grid.DrawMainGrid(ids);
}

bool CSqxDlg::DrawHGrid() {
    // Moves the values of the bound controls into the members before SetUpClassicGrid copies them,
    // so a value just edited is the one drawn.
    UpdateData(TRUE);
    sketch::CVSDrawGridding grid;
    if (!SetUpClassicGrid(*this, grid)) return false;
    AcAxDocLock lock;
    if (!LockForClassicGrid(lock)) return false;
    DebugPrintf(L"\nDrawGridHJM");
    AcArray<AcDbObjectId> ids;
    grid.DrawHRefinement(ids);
    DebugPrintf(L"\n横向加密网格数 = %d", ids.length());
    return true;
}

bool CSqxDlg::DrawVGrid() {
    UpdateData(TRUE);
    sketch::CVSDrawGridding grid;
    if (!SetUpClassicGrid(*this, grid)) return false;
    AcAxDocLock lock;
    if (!LockForClassicGrid(lock)) return false;
    AcArray<AcDbObjectId> ids;
    grid.DrawVRefinement(ids);
    return true;
}

void CSqxDlg::OnGridCheck() {
    if (m_bDrawGrid) {
        // The densifications depend on the main grid: switching it off clears their flags,
        // disables their check boxes and empties their layers as well.
        m_bDrawGrid = m_bGridHJM = m_bGridSJM = FALSE;
        UpdateData(FALSE);
        GetDlgItem(IDC_GRID_H)->EnableWindow(FALSE);
        GetDlgItem(IDC_GRID_V)->EnableWindow(FALSE);
        if (ReadBasePoint())
            for (const wchar_t* layer : {kClassicMainGridLayer, kClassicHGridLayerName, kClassicVGridLayerName})
                EraseLayerEntities(layer);
        return;
    }
    m_bDrawGrid = TRUE;
    GetDlgItem(IDC_GRID_H)->EnableWindow(TRUE);
    GetDlgItem(IDC_GRID_V)->EnableWindow(TRUE);
    EraseLayerEntities(kClassicMainGridLayer);
    DrawMainGrid();
    // Switching on brings back the main grid alone; the densifications wait for their own check
    // boxes, so whatever their layers still hold is removed.
    EraseLayerEntities(kClassicHGridLayerName);
    EraseLayerEntities(kClassicVGridLayerName);
    acedUpdateDisplay();
}

void CSqxDlg::OnHGridCheck() { SwitchClassicDensification(*this, m_bGridHJM, kClassicHGridLayerName, &CSqxDlg::DrawHGrid); }

void CSqxDlg::OnVGridCheck() { SwitchClassicDensification(*this, m_bGridSJM, kClassicVGridLayerName, &CSqxDlg::DrawVGrid); }

} // namespace gradeworks::classicdlg
