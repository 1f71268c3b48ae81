// The allocation program's application object: start-up (the registry key,
// the document template, the main frame, the command line), the about box,
// the user manual, and the program's resources: the menus 128 (no document
// open) and 129 (a document open), the accelerator table 128 and the
// prompts of every command, whose text after the line break captions the
// command's ribbon control.
//
// Started without a file the program shows one new empty document; started
// on an ".ewh" file it opens that file, and start-up fails when the file
// cannot be read. Every document the template makes is linked to the main
// frame's operation list and overview map and to the structure dialog of
// the composite-data import.
#pragma once
#pragma GCC visibility push(default)

#include "ui/docview.h"

class CHaulplanApp : public CWinApp {
public:
    // Resources: the main frame's menu, accelerators and caption string;
    // the template's menu and strings.
    static constexpr UINT IDR_MAINFRAME = 128;
    static constexpr UINT IDR_HAULPLANTYPE = 129;
    // The about box (57664) and the user manual (32800).
    static constexpr UINT ID_ABOUT = 57664;
    static constexpr UINT ID_USER_MANUAL = 32800;

    CHaulplanApp();

    BOOL InitInstance() override;
    // 1 after a start-up that failed, else 0.
    int ExitInstance() override;
    // Opens the ".ewh" file in a new document window (the open one for its
    // path again). A file that cannot be read gives a message naming it and
    // null.
    CDocument* OpenDocumentFile(LPCTSTR path) override;

    // "<installation folder>\Help\土石方调配.CHM"; empty while the
    // installation folder is unknown.
    static CString UserManualPath();

    void OnAbout();
    // Hands the manual to the shell's opener as one file; a manual the
    // opener refuses (missing) gives a message naming it.
    void OnUserManual();

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool m_startFailed = false;
};

#pragma GCC visibility pop
