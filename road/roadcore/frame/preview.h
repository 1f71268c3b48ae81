// Drawing previews on dialogs.
//
// CGsPreviewCtrl is a static control that shows entities through the host's
// graphics system: the middle button pans, the left button orbits (unless
// forbidden), the wheel zooms and the right button offers "恢复", which
// returns to the stored extents. CGsPreviewBlink loads a drawing file into
// such a control and blinks the entities whose "APP_BLINK" tag is given.
//
// The blink timer (timer 2012 of the dialog) serves the preview that started
// it; a preview being destroyed stops it, and the library's unload stops
// every preview's (roadframe::EndPreviews).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcGsClassFactory;
class AcGsDevice;
class AcGsManager;
class AcGsModel;
class AcGsView;
namespace acgs {
class EntityDrawable;
}

class CGsPreviewCtrl : public CStatic {
public:
    enum { kPanCursor = 219, kCursor220 = 220, kOrbitCursor = 221, kMenu = 218, kRestoreCommand = 32768 };

    CGsPreviewCtrl() = default;
    ~CGsPreviewCtrl() override;

    // Makes the graphics objects for the control's window (once).
    void init(bool createModel);
    AcGsView* view() const { return m_view; }
    AcGsDevice* device() const { return m_device; }
    AcGsModel* model() const { return m_model; }
    // Shows the given model (not destroyed by clearAll).
    void setModel(AcGsModel* model);
    void erasePreview();
    void clearAll();
    // Points the view at the extents; 1.
    int SetView(const AcDbExtents& extents);
    // The same seen along the direction, turned by the twist (a viewport's,
    // not the current drawing's).
    int SetView(const AcDbExtents& extents, const AcGeVector3d& direction, double twist);
    void SetOrbiting(bool allowed) { m_orbitAllowed = allowed; }
    bool IsPanning() const { return m_panning; }
    bool IsOrbiting() const { return m_orbiting; }

    AcDbExtents extents; // what "恢复" returns to

    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnSetFocus(CWnd* oldWnd) override {}
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnRestore();

protected:
    HCURSOR m_cursors[3] = {};
    AcGsManager* m_manager = nullptr;
    AcGsClassFactory* m_factory = nullptr;
    AcGsDevice* m_device = nullptr;
    AcGsView* m_view = nullptr;
    AcGsModel* m_model = nullptr;
    bool m_modelMadeHere = false;
    bool m_panning = false;
    bool m_orbiting = false;
    bool m_orbitAllowed = true;
    CPoint m_start;

    DECLARE_MESSAGE_MAP()
};

class CGsPreviewBlink {
public:
    static constexpr UINT_PTR kTimerId = 2012;

    CGsPreviewBlink();
    ~CGsPreviewBlink();
    CGsPreviewBlink(const CGsPreviewBlink&) = delete;
    CGsPreviewBlink& operator=(const CGsPreviewBlink&) = delete;

    // Takes over the dialog's control of that id; false when it cannot.
    bool Init(UINT controlId, CWnd* parent);
    // Shows the drawing file's model space (nothing without the file or a
    // parent; an empty preview when it cannot be read).
    void CreateView(const wchar_t* path);
    // Blinks the entities whose "APP_BLINK" tag (group 1000) is the given
    // one, compared without case, at the interval.
    void BlinkEntity(const wchar_t* tag, UINT interval);
    void StopBlink();
    // One blink step (the timer's).
    void Tick();

    CGsPreviewCtrl& Control() { return m_ctrl; }
    const std::vector<int>& BlinkingIndexes() const { return m_blinking; }
    bool IsBlinking() const { return m_timerRunning; }
    CWnd* Parent() const { return m_parent; }

private:
    void KillBlinkTimer();
    void CloseEntities();

    CGsPreviewCtrl m_ctrl;
    std::vector<AcDbEntity*> m_entities;
    // What the view shows of each entity (the same index).
    std::vector<std::unique_ptr<acgs::EntityDrawable>> m_drawables;
    std::vector<int> m_blinking;
    bool m_phase = true;
    AcDbDatabase* m_db = nullptr;
    CWnd* m_parent = nullptr;
    bool m_timerRunning = false;
};

namespace roadframe {
// Stops the blink timer of every preview (the library's unload).
void EndPreviews();
} // namespace roadframe

#pragma GCC visibility pop
