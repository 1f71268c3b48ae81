// The grid's off-screen drawing: Begin gives a memory context prepared as
// the view prepares its own (its scroll origin), covering the visible part of
// the view; End copies it to the target and lets it go.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"
#include "ui/gdi.h"

class CDisplayMemBmp {
public:
    CDisplayMemBmp() = default;
    ~CDisplayMemBmp();
    CDisplayMemBmp(const CDisplayMemBmp&) = delete;
    CDisplayMemBmp& operator=(const CDisplayMemBmp&) = delete;

    CDC* Begin(CDC* target, CView* view);
    void End();

private:
    void Release();

    CBitmap m_bitmap;
    CDC* m_target = nullptr;
    CDC* m_memory = nullptr;
    CBitmap* m_oldBitmap = nullptr;
    CRect m_rect;
};

#pragma GCC visibility pop
