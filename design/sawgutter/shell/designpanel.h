// The design panel "锯齿形街沟设计" (dialog 102 with menu 103): the minimum
// grade (edit 100, percent), the grade check (101) and the header update
// (166) buttons, and the menu of the gutter commands. Every item but "退出"
// sends the LISP call of its function, "(jcjg_sj_predata) " and so on, to
// the current document's command line, and refuses while a command runs
// ("\n 请先结束当前命令。"). Enter and Escape leave the panel open; closing
// hides it. The panel edits the module's document data (shell.h).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "hostui/acui.h"

namespace sawgutter::shell {

class CRuzIdaRuruvarDesgnDlg : public CAcUiDialog {
public:
    enum {
        IDD = 102,
        IDR_MENU = 103,
        IDC_MINGRADE = 100,
        IDC_CHECKGRADE = 101,
        IDC_UPDATEHEAD = 166,
        ID_PREDATA = 32769,
        ID_SELSKETCH = 32770,
        ID_DRAWCT = 32772,
        ID_FDBZ = 32775,
        ID_DELFD = 32782,
        ID_EDITFD = 32784,
        ID_ADDGULLY = 32793,
        ID_ADDWATERSHED = 32795,
        ID_MOVEGULLY = 32798,
        ID_MOVEWATERSHED = 32801,
        ID_SAVE = 32803,
        ID_AUTOADJUST = 32804,
        ID_SAVEAS = 32809,
        ID_CHANGERULEH = 32811,
        ID_EXIT = 32812,
        ID_EDITKERBLINE = 32813,
        ID_GULLYCOUNT = 32822,
        ID_DELGORS = 111,
        ID_DEFINEKERBTOP = 127,
        ID_COUNTPLANEGULLY = 128,
    };

    explicit CRuzIdaRuruvarDesgnDlg(CWnd* parent = nullptr);
    ~CRuzIdaRuruvarDesgnDlg() override;
    CRuzIdaRuruvarDesgnDlg(const CRuzIdaRuruvarDesgnDlg&) = delete;
    CRuzIdaRuruvarDesgnDlg& operator=(const CRuzIdaRuruvarDesgnDlg&) = delete;

    // The LISP call an item or button sends (without the trailing blank);
    // null for "退出" and unknown ids.
    static const wchar_t* CallOf(UINT id);
    // Whether the pointer came over the panel since the host last took the
    // focus back.
    bool CursorInside() const { return m_nCursorInside != 0; }
    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

private:
    static void PointerMoved(void* context, HWND under, POINT screen);
    // Sends the item's call unless a command runs.
    void SendItem(UINT id);
    // The edit's value into the document data (when it is a number).
    void TakeMinGrade();

    CSuperEdit m_editMinGrade;
    int m_nCursorInside = 0;
    int m_mouseWatch = 0;

    DECLARE_MESSAGE_MAP()
};

} // namespace sawgutter::shell

#pragma GCC visibility pop
