// The property palette: a small borderless window over the host's frame
// that shows the description of the entity under the cursor, the input
// point monitor that feeds it, and the display switch.
//
// Hovering an entity (with the display on) highlights it and sets the
// palette's text; timer 1 shows the palette beside the cursor after the
// show delay when the cursor stayed within 10 pixels; timer 2 hides an
// unlocked palette again once the cursor went more than 10 pixels from
// where it was shown and left the palette.
#pragma once
#pragma GCC visibility push(default)

#include "attrpalette/palette/editmenu.h"
#include "attrpalette/palette/mybutton.h"
#include "attrpalette/properties/propconfig.h"

#include "ed/acedinpt.h"
#include "hostui/acui.h"
#include "ui/gdi.h"

class AcApDocument;

class COZMPropertyDlg : public CAcUiDialog {
public:
    // How far the cursor may move, in pixels, and still count as resting.
    static constexpr double kRestRadius = 10.0;
    static constexpr UINT_PTR kShowTimer = 1;
    static constexpr UINT_PTR kHideTimer = 2;
    static constexpr UINT kHidePeriod = 200; // milliseconds
    static constexpr int kDefaultDelay = 50; // milliseconds
    // Room kept free at the bottom of the screen.
    static constexpr int kBottomMargin = 25;

    explicit COZMPropertyDlg(CWnd* parent = nullptr);
    ~COZMPropertyDlg() override;

    // Sets the description of the entity and arms the show timer; an entity
    // that no record describes gets the notice "无属性显示" and no timer.
    void ShowEntity(AcDbObjectId id);
    bool IsLocked() const { return m_btnLock.IsPressed(); }
    // A mouse move makes the palette active and keep the focus; every
    // message goes by the tooltip.
    BOOL PreTranslateMessage(MSG* msg) override;

    tagOZMAllCategorys m_config;
    AcDbObjectId m_idCurrent;
    CPoint m_ptTrigger;
    CPoint m_ptAnchor;
    int m_nDelay = kDefaultDelay; // as set; the timer takes its absolute value
    bool m_bKeepFocus = true;
    CToolTipCtrl m_tooltip;
    CAutoRichEditCtrl m_richEdit;
    CMyButton m_btnLock;
    CMyButton m_btnEdit;
    CMyButton m_btnDisplayOff;
    CMyButton m_btnClose;
    CBrush m_brush;
    CFont m_font;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnLock();
    void OnEdit();
    void OnDisplayOff();
    void OnClosePalette();
    DECLARE_MESSAGE_MAP()

private:
    void ShowDelayed();
    void HideWhenLeft();
    // Streams the notice for an entity that no record describes.
    void ShowNoRecordNotice();
};

// The palette of the process: made hidden with the host's main frame as
// parent (its initialisation loads the configuration), null before and
// after.
COZMPropertyDlg* OZMPropertyDlg();
bool OZMCreatePropertyDlg();
void OZMDestroyPropertyDlg();

// The display switch: while it is off the monitors ignore the cursor.
bool OZMIsAttrShow();
// On or off, telling setupdesk (setupdesk_SetDtCxCheck with 1, or without
// an argument); a missing partner changes nothing here.
void OZMDisplayOn();
void OZMDisplayOff();
// The configuration read again into the palette (nothing without one) and
// the display off, setupdesk not told.
void OZMReload();

// Watches the cursor of one document for the palette: adds itself to the
// document's input point manager and removes itself when it goes.
class AsdkDynViewInputPoint : public AcEdInputPointMonitor {
public:
    explicit AsdkDynViewInputPoint(AcApDocument* document);
    ~AsdkDynViewInputPoint() override;
    AsdkDynViewInputPoint(const AsdkDynViewInputPoint&) = delete;
    AsdkDynViewInputPoint& operator=(const AsdkDynViewInputPoint&) = delete;

    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input, AcEdInputPointMonitorResult& output) override;
    bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity,
                                     Adesk::GsMarker gsSelectionMark) override;
    AcApDocument* Document() const { return m_document; }

private:
    AcApDocument* m_document;
};

// The entity the monitors last highlighted (null at start).
AcDbObjectId OZMLastHoveredEntity();

#pragma GCC visibility pop
