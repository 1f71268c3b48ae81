// The hyperlink label: a static text that opens its link when clicked.
// The link is a web or mail address, a document or a program, opened
// through the shell (ShellExecute with "open", win/process.h), which marks
// the link visited. A label without a link hands the click to its parent
// as STN_CLICKED, for the parent to run its command. The link's colours
// (link, visited, hover) are the text colour its painting answers.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

class CDC;

class CHyperLink : public CStatic {
    DECLARE_DYNAMIC(CHyperLink)
public:
    enum UnderLineOptions { ulHover = -1, ulNone = 0, ulAlways = 1 };

    CHyperLink();
    void SetURL(CString url);
    CString GetURL() const { return m_url; }
    void SetColours(COLORREF link, COLORREF visited, COLORREF hover = static_cast<COLORREF>(-1));
    COLORREF GetLinkColour() const { return m_linkColour; }
    COLORREF GetVisitedColour() const { return m_visitedColour; }
    COLORREF GetHoverColour() const { return m_hoverColour; }
    void SetVisited(BOOL visited = TRUE);
    BOOL GetVisited() const { return m_visited; }
    void SetLinkCursor(HCURSOR cursor) { m_cursor = cursor; }
    HCURSOR GetLinkCursor() const { return m_cursor; }
    void SetUnderline(int underline = ulAlways);
    int GetUnderline() const { return m_underline; }
    void SetAutoSize(BOOL autoSize = TRUE) { m_autoSize = autoSize; }
    BOOL GetAutoSize() const { return m_autoSize; }

    // The text colour of its painting (the parent's colour request).
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    BOOL OnClicked();
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

protected:
    void PreSubclassWindow() override;
    // Opens `url` as the shell does; a value above 32 on success.
    HINSTANCE GotoURL(LPCTSTR url, int showCommand);

    CString m_url;
    COLORREF m_linkColour;
    COLORREF m_visitedColour;
    COLORREF m_hoverColour;
    BOOL m_visited = FALSE;
    bool m_over = false;
    HCURSOR m_cursor = nullptr;
    int m_underline = ulAlways;
    BOOL m_autoSize = TRUE;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
