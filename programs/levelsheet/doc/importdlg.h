// The options of a user-described survey text import ("文本文件导入"):
// field separator, file layout, elevation mode and the stake's "K" prefix,
// with a preview of the file's first lines. The four choices are kept in the
// profile section "ImportDlg".
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// An edit that holds at most one character: a character reaches it only
// while it is empty, or when it is a control character (backspace).
class CCharEdit : public CEdit {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Appends the text to the edit (replacing its text when `replace`), a
// carriage return written before every line feed, at most 1,023 characters.
void AppendEditText(CEdit* edit, const CString& text, bool replace);

class CImportDlg : public CDialog {
public:
    enum { IDD = 155 };
    enum {
        IDC_SEP_BLANK = 1019,
        IDC_SEP_TAB = 1020,
        IDC_SEP_COMMA = 1021,
        IDC_SEP_SEMICOLON = 1022,
        IDC_SEP_CUSTOM = 1023,
        IDC_CUSTOM_SEP = 1024,
        IDC_MODE_ABSOLUTE = 1025,
        IDC_MODE_CENTRE = 1026,
        IDC_MODE_PREVIOUS = 1027,
        IDC_K_PREFIX = 1029,
        IDC_PREVIEW = 1030,
        IDC_ONE_LINE = 1031,
        IDC_THREE_LINES = 1032,
    };
    explicit CImportDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    // The separator character the choice stands for (blank, tab, ",", ";"
    // or the custom field's first character).
    wchar_t Separator() const;

    CString m_strFilePath;
    CEdit m_editPreview;
    CCharEdit m_editCustom;
    CString m_strCustomSep;
    int m_nElevMode = 0;
    int m_nSeparator = 0;
    int m_nKHead = 1;
    int m_nFileStyle = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnOneLine();
    void OnThreeLines();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
