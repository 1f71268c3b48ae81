// The rich edit control, headless: an edit (the class "RichEdit20W") whose
// characters carry formats (bold, italic, underline, colour, size, font) and
// whose paragraphs carry an alignment, streamed in and out as RTF (ui/rtf.h)
// or plain text. Typed and replaced text takes the format of the insertion
// point: the one set on an empty selection, else that of the character
// before it. Paragraphs end at "\r\n".
//
// StreamIn of RTF the reader refuses changes nothing: it answers 0, sets the
// stream's dwError to ERROR_INVALID_DATA and keeps the reason
// (ui::RichEditStreamError).
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include <string>

inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
inline constexpr UINT EM_GETSELTEXT = WM_USER + 62;
inline constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;

// EM_SETCHARFORMAT / EM_GETCHARFORMAT's wParam.
inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_ALL = 0x0004;

inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFE_BOLD = 0x00000001;
inline constexpr DWORD CFE_ITALIC = 0x00000002;
inline constexpr DWORD CFE_UNDERLINE = 0x00000004;
inline constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

inline constexpr DWORD PFM_ALIGNMENT = 0x00000008;
inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;
inline constexpr WORD PFA_JUSTIFY = 4;

inline constexpr int SF_TEXT = 0x0001;
inline constexpr int SF_RTF = 0x0002;
inline constexpr int SF_UNICODE = 0x0010;
inline constexpr int SFF_SELECTION = 0x8000;

inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_SELCHANGE = 0x00080000;

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

struct CHARFORMATW {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight; // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR szFaceName[32];
};
typedef CHARFORMATW CHARFORMAT;

struct PARAFORMAT {
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wEffects;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[32];
};

// Hands the control `cb` bytes to write (StreamOut) or asks for up to `cb`
// bytes (StreamIn); *pcb is the count done, 0 at the end. Non-zero stops
// the stream as an error.
typedef DWORD (*EDITSTREAMCALLBACK)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(long start, long end);
    void SetSel(CHARRANGE& range);
    void GetSel(long& start, long& end) const;
    void GetSel(CHARRANGE& range) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    CString GetSelText() const;
    long GetTextLength() const;
    int GetLineCount() const;
    // The format of the selection; the mask has the properties the whole
    // selection shares.
    DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
    BOOL SetSelectionCharFormat(CHARFORMAT& format);
    DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& format);
    DWORD GetParaFormat(PARAFORMAT& format) const;
    BOOL SetParaFormat(PARAFORMAT& format);
    // The characters (StreamIn) or bytes (StreamOut) streamed.
    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);
    COLORREF SetBackgroundColor(BOOL sysColor, COLORREF color);
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void LimitText(long max = 0);
    BOOL CanUndo() const;
    BOOL Undo();
    void Clear();
    void Cut();
    void Copy();
    void Paste();
    const wchar_t* NativeClassName() const override { return L"RichEdit20W"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP | ES_AUTOHSCROLL; }
};

namespace ui {

// Why the last StreamIn into the rich edit refused its RTF; empty when it read.
std::wstring RichEditStreamError(HWND richEdit);
// The background colour set on the rich edit (0xFFFFFFFF for the system's).
COLORREF RichEditBackground(HWND richEdit);

} // namespace ui

#pragma GCC visibility pop
