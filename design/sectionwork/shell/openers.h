// The module's file openers for the project pane, found by name: each takes
// the full path of a file of its kind (its ending, dot included, compared
// without regard to case) and gives -1, doing nothing, for another ending.
// The editors they open live in other folders of the module and are put in
// place here (OpenerEditors); tests put doubles in their place.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/slpdata.h"

#include "mfc/cstring.h"

class CHdmDraw;

extern "C" {
// Slope results (".hdr") in the slope result editor over the road's section
// data: 0.
int OpenHdr(const wchar_t* path);
// Earthwork results (".ewk") in the earthwork dialog: its read result, 0
// read, -1 not.
int OpenEwk(const wchar_t* path);
// Soil replacement thickness (".hth", ".hthn") in the thickness dialog: -1
// when the file does not read, else 0.
int OpenHth(const wchar_t* path);
// Cross-section ground (".bgh", ".bghn") in the ground elevation editor;
// when the file is the road's ground file and its sections changed, the
// dynamic update choices follow: -1 when it does not read or holds fewer
// than two sections (before or after the editor), else 1.
int OpenBgh(const wchar_t* path);
// Slope parameters (".spd") in the slope style dialog: -1 when the file does
// not read or the document cannot be locked, else 0.
int OpenSpd(const wchar_t* path);
// Retaining-wall definitions (".dtq") in the wall design dialog: 0.
int OpenDtq(const wchar_t* path);
// Land acquisition lines (".zdmj") in the text viewer, the path as one
// argument, not waited for: 0 when started, -1 otherwise.
int OpenZdmj(const wchar_t* path);
}

namespace sectionwork::shell {

// What the slope result editor gets: the file, its road, the file's records
// and the drawing of the road's section data (ground sections, design
// grade, standard sections, superelevation, widening, soil replacement
// thickness and the records), which the opener owns.
struct HdrEditorInput {
    CString path;
    CString stakeCode;
    HDM::CHdrDataArray results;
    CHdmDraw* draw = nullptr;
};

// The editors of the openers, each modal and each run with the module's
// resources current.
struct OpenerEditors {
    void (*hdrEditor)(HdrEditorInput& input) = nullptr; // CHdmDsgnDlg
    int (*ewkDialog)(const CString& path) = nullptr;    // CTfjsDlg: its read result
    void (*thicknessDialog)(double start, double end, const HDM::CHthnDataArray& records,
                            const CString& stakeCode,
                            const CString& path) = nullptr; // CThicknessNewDlg (in place)
    void (*groundEditor)(const CString& path) = nullptr;    // levelsheet (in place), returns when it exited
    void (*dynUpdate)(int kind, const CString& stakeCode,
                      const CString& dataName) = nullptr; // CHDMDynUpdateDlg
    // CSlopeStyleDefineDlg (in place): the slope parameters, their symmetric
    // flag, the mode under "无组件布置时", the smallest and largest stake, the
    // road and the file.
    void (*slopeStyleDialog)(const HDM::CNewRoadSpd& spd, int flag, int mode, double start, double end,
                             const CString& stakeCode, const CString& path) = nullptr;
    void (*dtqDialog)(const CString& path) = nullptr; // CDtqDesignDlg, free input
};

// Puts the editors in place (null members: the module's own editors) and
// gives back what was there.
OpenerEditors SetOpenerEditors(const OpenerEditors& editors);

// The dynamic update choices in place (OpenerEditors::dynUpdate) for a data
// kind of the road, with the module's resources current.
void RunDynUpdateChoices(int kind, const CString& stakeCode, const CString& dataName);

// The slope parameter dialog in place (OpenerEditors::slopeStyleDialog),
// with the module's resources current: what hdm_defineslpstyle and OpenSpd
// open.
void RunSlopeStyleDialog(const HDM::CNewRoadSpd& spd, int flag, int mode, double start, double end,
                         const CString& stakeCode, const CString& path);

} // namespace sectionwork::shell

#pragma GCC visibility pop
