#include "ed/acedpickers.h"

#include "ed/aced.h"

int acedPostCommandPrompt() {
    acutPrintfText(L"\nCommand: ");
    return RTNORM;
}
