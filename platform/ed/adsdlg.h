// Dialogs of dialog files (ed/dcl.h) for modules: a dialog that LISP loaded
// with load_dialog, shown through the UI stand-in (ui/driver.h), so that a
// script answers it with the dialog steps ("set KEY TEXT", "click KEY",
// "ok" ...; a tile is named by its key).
#pragma once
#pragma GCC visibility push(default)

using ads_hdlg = void*;

// What a default callback is told of the tile the user used.
struct ads_callback_packet {
    ads_hdlg dialog;
    const wchar_t* key;   // the tile's key
    const wchar_t* value; // its value
    int reason;           // 1 selected, 2 edit left, 3 slider dragged, 4 double-clicked
};
using CLIENTFUNC = void (*)(ads_callback_packet* packet);

// Makes the dialog `dlgname` of the dialog file `dcl_id` (load_dialog's
// answer); def_callback, when given, is called for tiles without an action.
// RTNORM with the dialog in *hdlg, RTERROR when there is no such dialog.
int ads_new_dialog(const wchar_t* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg);
// Shows the dialog until it is done; *status is done_dialog's status (1
// for OK, 0 for Cancel), -1 after term_dialog. RTNORM, RTERROR for a dialog
// not made by ads_new_dialog.
int ads_start_dialog(ads_hdlg hdlg, int* status);

#pragma GCC visibility pop
