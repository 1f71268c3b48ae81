// The about box (dialog 100): the program's icon, name and version.
#pragma once
#pragma GCC visibility push(default)

#include "ui/dialog.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    CAboutDlg();
};

#pragma GCC visibility pop
