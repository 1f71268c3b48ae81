// The CAD side of the ground elevation editor levelsheet, a program of its
// own: starting it on a file and waiting for it (the CAD window repaints but
// takes no input meanwhile), and the hand-over in which levelsheet may close
// with a request to pick ground data from a surveyed cross-section drawing:
// the CAD side serves it and starts levelsheet again on the exchange file it
// left, until levelsheet closes without a request.
//
// The two exchange through roadstore's shared record of the CAD window
// (roadstore/share.h) and two files in the user's private exchange folder:
// the stake list "111.inp" and the exchange file "222.Temp".
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/groundmodel.h"

#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace sectionwork::groundtools {

// The stake list file beside the exchange file: "111.inp" in the folder of
// Share::GetTmTqTempFilePath; "" when there is no such folder.
CString StakeListFilePath();

// The stake list file's text: one stake a line, "%.4f" without trailing
// blanks, CR LF ends.
CString StakeListText(const CArray<double, double>& stakes);

// The hand-over loop on `firstFile` for the road `stakeCode` (its steps
// after the file is written): the CAD window's record registered, a stale
// exchange file deleted, then levelsheet started and waited for again and
// again; `deleteFirstFile` deletes `firstFile` after each run until a
// request has been served. The loop ends when levelsheet cannot be started,
// when it leaves no exchange file, when it leaves one without a request, or
// when the record cannot be written (said in a message); the exchange file
// is deleted at the end. The ground file levelsheet saved is then in the
// window's record.
void RunGroundHandOverLoop(const CString& stakeCode, const CString& firstFile, bool deleteFirstFile);

// The window that keys the shared record: the host's main window.
HWND GroundCadWindow();

// The path of the ground file levelsheet left in the window's record, the
// record removed: "" unless it names an existing file (not a folder) of a
// ground kind ("bghn", "bgh", "xls", "xlsx", "bgz").
CString TakeEditorGroundFile();

// The returned ground file taken into the project: added to it, and
// recorded as the road's ground file when the road has none. True when it is
// the road's ground file (recorded now, or the same file by its canonical
// path), so that the dynamic update is to be offered.
bool RecordRoadGroundFile(const CString& stakeCode, const CString& path);

// Forgets the survey drawing's scales, so that the next stake asks again.
void ForgetGroundPickScales();

// The section that a measured polyline's vertices give: offsets (x − the
// centre's x) × horizontal / 1000 and elevations (y − the centre's y) ×
// vertical / 1000 + the centre elevation; points at one offset (within the
// ground tolerance) become a point with two elevations, points at offset 0
// the centre elevations. The section's stake is kept; false without points.
bool SectionFromMeasuredLine(const std::vector<AcGePoint3d>& vertices, const AcGePoint3d& centre,
                             double centreElev, int horizontalScale, int verticalScale, Bghn::CBghData& section);

// The ground line text of a section: the stake text, the centre elevation
// (its second in parentheses), then the left pairs from the outermost as
// "-offset elevation" and the right pairs from the innermost, every number
// with four decimals and each followed by a blank.
CString GroundLineText(const CString& stakeText, const Bghn::CBghData& section);

} // namespace sectionwork::groundtools

// Starts levelsheet from the install folder on the file (the path its one
// argument, no shell) and returns when it has exited: false, with its
// message, when the program is missing ("找不到levelsheet.exe程序!!!") or
// cannot be started ("调用levelsheet.exe程序!!!").
bool RunGroundElevEditor(const CString& path);

// The hand-over of a road's stakes: the stake list file written (nothing
// else happens when it cannot be), then the loop on it. The caller then
// reads the ground file path from the window's record and removes it.
void RunGroundInputHandOver(const CString& stakeCode, const CArray<double, double>& stakes);

// Serves the request levelsheet left in the record: a stake text (one
// stake's ground line into the result) or "循环提取" (stakes picked into the
// exchange file, whose path becomes the result). False when there was none,
// or when the result could not be stored (said in a message).
bool ServeEditorRequest(const CString& exchangePath);

// The ground line text of one stake picked from the drawing: the scales
// asked first unless chosen in this request; "" when that was cancelled.
CString PickGroundElevAtStake(const CString& stakeText);

// Stakes picked into `lines` (one ground line each; a stake's old line is
// replaced by the new one at the end) until the stake prompt is not given a
// number: that prompt's status.
int PickGroundElevLoop(CStringArray& lines);

// Ascending, in place (an exchange sort stopping after a pass without an
// exchange).
void SortStakes(CArray<double, double>& stakes);

// "测量图提取" (dialog 381): the survey drawing's horizontal and vertical
// scale denominators.
class CScaDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CScaDlg)
public:
    enum { IDD = 381, IDC_SCA_CONFIRM = 399, IDC_SCA_HORIZONTAL = 413, IDC_SCA_VERTICAL = 415 };

    explicit CScaDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CScaDlg() override;

    int m_nHorizontal = 1000;
    int m_nVertical = 100;

protected:
    BOOL OnInitDialog() override;
    void OnConfirm();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
