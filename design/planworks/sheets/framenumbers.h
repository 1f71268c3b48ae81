// Numbering sheet view frames: CFrameBHDlg shows the frames' handles and
// numbers in a table, where the numbers can be typed, or numbers the frames
// in the order in which a picked line or polyline meets them ("沿线编号",
// "编号反向" reversing it); on OK the numbers, which must differ, go into
// the frames.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "dbframe/viewframe.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbCurve;

namespace planworks {

// One frame of a numbering along a line.
struct Frame_BH {
    AcDbObjectId m_idFrame;
    int m_nNumber = 0;
    double m_dDist = 0;  // along the line where it meets the frame
    int m_bReverse = 0;  // the option the record was sorted with
};

// The distance along `line` of its first meeting with the frame's
// rectangle (less the frame's drawing width when the line starts inside it
// and crosses it once); false when the line does not meet it.
bool FrameDistanceAlong(const AcDbCurve& line, const Tarvel::CCivilDbViewFrame& frame, double& dist);
// Each record takes the option; sorted by distance (stably, descending with
// the option on) and numbered 1, 2, 3 ... in that order.
void SortAndNumberFrames(std::vector<Frame_BH>& records, int reverse);
// The first of two numbers that are the same integer (" 3", "3" and "03"
// alike); empty when all differ.
CString RepeatedFrameNumber(const std::vector<CString>& numbers);

class CFrameBHDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1056,
        IDC_FRAMES = 1248,
        IDC_ALONG_LINE = 4,
        IDC_REVERSE = 1249,
        IDC_PREVIEW = 5,
        IDC_VIEW = 3
    };

    explicit CFrameBHDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CFrameBHDlg() override;

    AcDbObjectIdArray m_FrameIds; // the frames to number, set before DoModal

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAlongLine();
    void OnReverse();
    void OnView();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnClickList(NMHDR* header, LRESULT* result);

private:
    void FillList();
    void CollectFrames(AcDbObjectId line);
    void ShowNumbers();
    void ShowFrame(int row);

    CKVListCtrl m_listFrames;
    int m_nReverse = 0;
    std::vector<Frame_BH> m_records;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
