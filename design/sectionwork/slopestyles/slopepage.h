// The slope style page (resource 504): one slope style, the ordered slope
// components laid out from the road's edge outwards for one side, one
// fill/cut class and one height range. The slope parameter dialog holds two,
// the fill page and the cut page. The page lists the dialog's component
// library, the style, a property grid of the selected component and a
// preview of the whole style; it adds, orders and deletes components, saves
// and reads component groups, draws a library entry into the drawing, and
// makes and deletes custom components through its owner.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/customslope.h"

#include "roadcore/frame/preview.h"
#include "roadstore/slpdata.h"

#include "ui/controls.h"
#include "ui/propgrid.h"
#include "ui/propsheet.h"

#include <memory>
#include <vector>

namespace acgs {
class EntityDrawable;
}

// What a page asks of the dialog that holds it: custom components join and
// leave the library of both pages, flashing pauses and resumes on both.
class CSlopePageOwner {
public:
    // Takes ownership of the new component.
    virtual void AddCustomSlope(CCustomSlope* slope) = 0;
    // The custom component at the library index.
    virtual void RemoveCustomSlope(int index) = 0;
    virtual void EnableFlash(bool on) = 0;

protected:
    ~CSlopePageOwner() = default;
};

class CSlopePropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CSlopePropertyPage)
public:
    enum {
        IDD = 504,
        IDC_SLOPE_LIBRARY = 627,
        IDC_SLOPE_ADD = 637,
        IDC_SLOPE_STYLE = 628,
        IDC_SLOPE_UP = 644,
        IDC_SLOPE_DOWN = 645,
        IDC_SLOPE_DELETE = 426,
        IDC_SLOPE_SAVE_GROUP = 646,
        IDC_SLOPE_READ_GROUP = 647,
        IDC_SLOPE_GRID = 625,
        IDC_SLOPE_PREVIEW = 584,
        IDC_SLOPE_FROM_CURVES = 635,
        IDC_SLOPE_DELETE_CUSTOM = 636,
        IDC_SLOPE_DRAW = 643,
        IDC_SLOPE_FLASH = 648,
        IDC_SLOPE_GUTTER_FORCED = 654,
        // The step menu of a graded component's grid.
        ID_STEP_ADD = 455,
        ID_STEP_DELETE = 456,
        ID_STEP_UP = 457,
        ID_STEP_DOWN = 458,
        IDR_STEP_MENU = 474,
    };
    static constexpr UINT_PTR kFlashTimer = 1;
    static constexpr UINT kFlashMilliseconds = 500;

    CSlopePropertyPage();
    // Deletes the style's components and the preview's entities.
    ~CSlopePropertyPage() override;
    CSlopePropertyPage(const CSlopePropertyPage&) = delete;
    CSlopePropertyPage& operator=(const CSlopePropertyPage&) = delete;

    // Before the page is shown: the dialog's library (not owned) and owner.
    void SetLibrary(const std::vector<CSlopeModule*>& library) { m_library = library; }
    void SetOwner(CSlopePageOwner* owner) { m_owner = owner; }

    // The style becomes components made from the records (codes above 15
    // dropped); with the gutter-forced check, gutter records in `records`
    // are marked forced first.
    void LoadSlopes(HDM::CSlpDataArray& records, bool left);
    // The records of the style's components, in order.
    void SaveSlopes(HDM::CSlpDataArray& records) const;
    void EnablePage(bool enable);
    // Restarts or stops the flash; stopped, every component is shown.
    void SetFlash(bool on);
    // A new library entry (not owned) at the end of the library list.
    void AddLibraryItem(CSlopeModule* module);
    void RemoveLibraryItem(int index);

    // 0 the fill page, 1 the cut page; -1 until the dialog sets it.
    int m_nFillDig = -1;
    bool m_bLeft = true;
    BOOL m_bFlash = TRUE;
    BOOL m_bGutterForced = TRUE;

    CListBox m_listLibrary;
    CListBox m_listStyle;
    CXTPPropertyGrid m_grid;
    // The usage tips of the page's controls (title "用途：").
    CToolTipCtrl m_tips;
    CGsPreviewCtrl m_preview;

    const std::vector<CSlopeModule*>& Library() const { return m_library; }
    const std::vector<CSlopeModule*>& Style() const { return m_style; }
    int LibrarySelection() const { return m_libSel; }
    int StyleSelection() const { return m_styleSel; }

    // One flash step: every component shown, the selected one left out
    // every other step.
    void FlashStep();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Mouse messages reach the usage tips.
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnLibrarySelected();
    void OnStyleSelected();
    void OnAddToStyle();
    void OnMoveUp();
    void OnMoveDown();
    void OnDeleteFromStyle();
    void OnSaveGroup();
    void OnReadGroup();
    void OnDeleteCustom();
    void OnFromCurves();
    void OnDrawIntoDrawing();
    void OnFlashCheck();
    void OnGutterForcedCheck();
    void OnStepAdd();
    void OnStepDelete();
    void OnStepUp();
    void OnStepDown();
    LRESULT OnGridNotify(WPARAM code, LPARAM lParam);
    // A right click on the grid of a graded component: the step menu (474)
    // on the clicked step, which it selects; off a step only "添加" acts.
    void ShowStepMenu(CXTPPropertyGridItem* clicked);
    DECLARE_MESSAGE_MAP()

private:
    void RefreshSelections();
    // The library entry, else the style entry, selected; null without.
    CSlopeModule* Selected() const;
    void FillGridFromStyle();
    void ApplyGutterForced();
    void RefillStyleList();
    void DrawPreview();
    void ClearPreview();
    void StopFlash();
    // The selected graded component's step item at or above the grid's
    // selected item: its step index, -1 without one.
    int SelectedStep() const;
    void SelectStepItem(int step);
    // The selected step exchanged with its neighbour (-1 above, 1 below).
    void MoveStep(int by);
    // The page, the sheet and the dialog hidden for the drawing, and back.
    void HideForDrawing();
    void ShowPageAgain();

    std::vector<CSlopeModule*> m_library;
    std::vector<CSlopeModule*> m_style; // owned
    CSlopePageOwner* m_owner = nullptr;
    int m_libSel = 0;
    int m_styleSel = -1;
    bool m_blink = false;
    bool m_flashBusy = false;
    bool m_flashRunning = false;
    AcDbExtents m_extents;
    std::vector<AcDbEntity*> m_sketch; // the preview's entities, owned
    std::vector<std::unique_ptr<acgs::EntityDrawable>> m_flashDrawables;
};

#pragma GCC visibility pop
