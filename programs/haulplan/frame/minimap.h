// The overview map: the whole allocation diagram of the scene squeezed into
// the small window of docking pane 4001, repainted every 16 milliseconds
// with the rendering context current on the thread, which each paint puts
// back afterwards.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/gdi.h"

#include "gl/wgl.h"

class CDbDatabase;

class CAllocationMiniMapWnd : public CStatic {
    DECLARE_DYNAMIC(CAllocationMiniMapWnd)
public:
    static constexpr UINT_PTR kTimerId = 0;
    static constexpr UINT kTimerPeriod = 16;

    CAllocationMiniMapWnd() = default;
    ~CAllocationMiniMapWnd() override;

    // Takes the scene (not owned) and fits the map to its allocation items;
    // a null scene draws nothing and keeps the view, a scene without
    // allocation items keeps the view as well.
    void SetDatabase(CDbDatabase* scene);
    CDbDatabase* GetDatabase() const { return m_pScene; }
    float GetHalfWidth() const { return m_halfWidth; }
    float GetCentreX() const { return m_centreX; }
    double GetLeftEnd() const { return m_leftEnd; }
    double GetRightEnd() const { return m_rightEnd; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR idEvent) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    float m_halfWidth = 400;
    int m_width = 0;
    int m_height = 0;
    double m_leftEnd = 0;
    double m_rightEnd = 0;
    CClientDC* m_pDC = nullptr;
    HGLRC m_hRC = nullptr;
    CDbDatabase* m_pScene = nullptr;
    float m_centreX = 0;
};

#pragma GCC visibility pop
