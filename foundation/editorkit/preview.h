// The graphic preview control: a static control of a dialog that hosts a
// view of the host's graphics system and shows in-memory entities (through
// a container entity) or other drawables, with zoom (wheel), pan (middle
// button) and orbit (left button) by mouse.
//
// Typical use: subclass a static control of the dialog, then per refresh
// Clear, set the camera on GetView, add the entities (AddToContainer) or
// drawables (AddDrawable), and Refresh.
#pragma once
#pragma GCC visibility push(default)

#include "ed/acgs.h"
#include "gi/acgi.h"
#include "ui/controls.h"

#include <vector>

class AcDbEntity;

namespace Tarvel {

class CAcDbContainerEntity;
class CCivilEntity;

// The orbit circle: centred on the view's target, across the line of
// sight, 0.4 of the smaller side of the viewport in radius; drawn per
// viewport in green (0, 200, 0).
class COrbitGadget : public AcGiDrawable {
public:
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
    bool worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    // The view whose camera the circle follows.
    AcGsView* m_view = nullptr;
};

class CGraphPreviewCtrl : public CStatic {
public:
    static constexpr UINT kPanCursor = 102;
    static constexpr UINT kIdleCursor = 103;
    static constexpr UINT kOrbitCursor = 104;

    CGraphPreviewCtrl();
    ~CGraphPreviewCtrl() override;
    CGraphPreviewCtrl(const CGraphPreviewCtrl&) = delete;
    CGraphPreviewCtrl& operator=(const CGraphPreviewCtrl&) = delete;

    // Adds a drawable the caller keeps to the view (the view's answer).
    bool AddDrawable(AcGiDrawable* drawable);
    bool RemoveDrawable(AcGiDrawable* drawable);
    // Empties the container, erases everything from the view, deletes the
    // owned drawables and puts the (empty) container back.
    void Clear();
    // Draws the view now.
    void Refresh();
    // The container's members (the caller's) shown in the view.
    void AddToContainer(CCivilEntity* entity);
    void RemoveFromContainer(CCivilEntity* entity);
    // Drawables the control deletes (Clear, DeleteOwnedDrawables, the end).
    void AddOwnedDrawable(AcGiDrawable* drawable);
    // Takes the drawable's first entry off the list and out of the view; not deleted.
    void RemoveOwnedDrawable(AcGiDrawable* drawable);
    void DeleteOwnedDrawables();
    // Orbiting allowed for a value of 1; returns the flag.
    bool EnableOrbit(int enable);

    AcGsView* GetView() const { return m_view; }
    AcGsDevice* GetDevice() const { return m_device; }
    AcGsModel* GetModel() const { return m_model; }
    CAcDbContainerEntity* GetContainer() const { return m_container; }
    // What the container is drawn through in the view.
    AcGiDrawable* GetContainerDrawable() const;
    const COrbitGadget& GetOrbitGadget() const { return *m_gadget; }
    // The cursor the control shows while the mouse is over it.
    HCURSOR GetClassCursor() const { return m_classCursor; }
    bool IsPanning() const { return m_panning; }
    bool IsOrbiting() const { return m_orbiting; }

    // Loads the cursors and, the first time, makes the graphics objects:
    // device (sized to the client area), view, model (when asked: owned),
    // overlay model; the view joins the device.
    void Init(HINSTANCE module, bool createModel);
    // Erase everything, delete the owned drawables and let the manager
    // destroy the current model; SetModel then takes the caller's model
    // (the control never destroys that one).
    void ReleaseModel();
    void SetModel(AcGsModel* model);
    // An inverting dotted rectangle between two client points (drawn twice,
    // it is gone).
    void DrawRubberBand(const CPoint& from, const CPoint& to);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnSetFocus(CWnd* oldWnd) override;
    DECLARE_MESSAGE_MAP()

private:
    void Orbit(const CPoint& point);
    void Pan(const CPoint& point);
    void DestroyGraphics();

    HCURSOR m_panCursor = nullptr;
    HCURSOR m_idleCursor = nullptr;
    HCURSOR m_orbitCursor = nullptr;
    HCURSOR m_classCursor = nullptr;
    AcGsManager* m_manager = nullptr;
    AcGsClassFactory* m_factory = nullptr;
    AcGsDevice* m_device = nullptr;
    AcGsView* m_view = nullptr;
    AcGsModel* m_model = nullptr;
    AcGsModel* m_overlay = nullptr;
    bool m_modelOwned = false;
    bool m_panning = false;
    bool m_orbitAllowed = true;
    bool m_orbiting = false;
    CPoint m_last;
    COrbitGadget* m_gadget;
    CAcDbContainerEntity* m_container;
    AcGiDrawable* m_containerDrawable;
    std::vector<AcGiDrawable*> m_owned;
};

} // namespace Tarvel

#pragma GCC visibility pop
