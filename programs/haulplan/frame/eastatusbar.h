// The program's status bar: the message pane and the keyboard indicators,
// with two read-only boxes laid over the message pane, the allocation
// principle in force and the world coordinates of the cursor. One object
// for the whole program (TheStatusBar()); the main frame makes its window.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/gdi.h"
#include "ui/xtpstatusbar.h"

class CEaStatusBar : public CXTPStatusBar {
    DECLARE_DYNAMIC(CEaStatusBar)
public:
    static constexpr UINT kPrincipleBoxId = 1;
    static constexpr UINT kCursorBoxId = 2;

    CEaStatusBar() = default;
    ~CEaStatusBar() override;

    // The coordinate box's text "%5.5f, %5.5f, %5.5f" (nothing without the box).
    void SetCursorText(float x, float y, float z);
    // The principle box's text: "  填料优先" for a non-zero flag, else
    // "  运距优先" (nothing without the box).
    void SetPrincipleText(int flag);
    // Makes the font and the boxes that are missing; false (after the
    // message "error") when a box cannot be made.
    bool CreateBoxes();

    CEdit* GetPrincipleBox() const { return m_pPrincipleBox; }
    CEdit* GetCursorBox() const { return m_pCursorBox; }

protected:
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    bool CreateBox(CEdit*& box, UINT id, DWORD style, const RECT& rect, LPCTSTR text);
    CFont* m_pFont = nullptr;
    CEdit* m_pPrincipleBox = nullptr;
    CEdit* m_pCursorBox = nullptr;
};

// The program's one status bar.
CEaStatusBar& TheStatusBar();

#pragma GCC visibility pop
