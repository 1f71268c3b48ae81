// The updater's application object: its start-up finds the settings file
// the command line names and loads the settings.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"

class CPatchkitApp : public CWinApp {
public:
    CPatchkitApp();
    // The start-up; always false, so that the program ends when it is done.
    BOOL InitInstance() override;
};

#pragma GCC visibility pop
