// The in-drawing edit of the profile band settings, shared by the band table
// settings dialog (which draws the sample on "zdbt_tmp", prepares the lines
// and sets the edit flag) and the LISP function `bye` (which writes them out
// and turns the sample into the template block). One set for the process,
// kept while the CAD program runs; the edit flag is cleared by the dialog's
// OK, whose settings are then the newest.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ge/point3d.h"

namespace gradeworks {

struct BandSettingsEdit {
    bool editing = false; // set by the dialog when the user edits in the drawing
    CStringArray lines;   // the settings line, then one line a band, each with its own line end
    AcGePoint3d basePoint; // the template block's base point
    // The view when `arx_zdmbtsz` opened the dialog.
    AcGePoint3d viewLowerLeft;
    AcGePoint3d viewUpperRight;
};

BandSettingsEdit& PendingBandSettings();

// The band settings file (kvvrzdbt.dat): the lines one after the other,
// each as it is but for its line feeds, written CR LF, in the ANSI code
// page (in UTF-8 behind its mark when the old file has the mark), through a
// temporary file renamed over the old one. False when it cannot be written
// or a character would not read back (the old file then kept).
bool WriteBandSettingsFile(const CString& path, const CStringArray& lines);

} // namespace gradeworks

#pragma GCC visibility pop
