// The plan drawing dialog "平面绘制街沟" (dialog 109): the gutter result
// files on a grid (added and removed by the grid's right-click menu), the
// gully legend type and its block, what is drawn and labelled, and the
// reverse flag. OK draws every gully and watershed of every file beside the
// road's centre line, each tagged "ZZC_PLANEAPP"; the options are
// remembered under "sawgutter:CDrawZZCOnPlaneDlg" after a complete run.
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

#include "hostui/acui.h"
#include "ui/propgrid.h"

namespace sawgutter {

class CDrawZZCOnPlaneDlg : public CAcUiDialog {
public:
    enum {
        IDD = 109,
        IDC_TYPE2 = 140,
        IDC_TYPE3 = 141,
        IDC_DRAW_GULLY = 143,
        IDC_DRAW_SHED = 144,
        IDC_GULLY_STAKE = 145,
        IDC_GULLY_HEIGHT = 146,
        IDC_SHED_STAKE = 147,
        IDC_SHED_HEIGHT = 148,
        IDC_REVERSE = 149,
        IDC_PREVIEW2 = 152,
        IDC_PREVIEW3 = 153,
        IDC_CHOOSE2 = 154,
        IDC_CHOOSE3 = 118,
        IDC_GRID_FRAME = 159,
        IDC_GRID = 1000,
        IDM_FILES = 122,
        ID_ADD_FILE = 32830,
        ID_DELETE_FILE = 32831,
    };

    explicit CDrawZZCOnPlaneDlg(CWnd* parent = nullptr);
    ~CDrawZZCOnPlaneDlg() override;
    CDrawZZCOnPlaneDlg(const CDrawZZCOnPlaneDlg&) = delete;
    CDrawZZCOnPlaneDlg& operator=(const CDrawZZCOnPlaneDlg&) = delete;

    CXTPPropertyGrid& Grid() { return m_grid; }
    // The items of the result file category.
    CXTPPropertyGridItem* Files() const;

    int m_nGullyType = 0;
    bool m_bDrawGully = true;
    bool m_bDimGullyStk = true;
    bool m_bDimGullyH = true;
    bool m_bDrawShed = false;
    bool m_bDimShedStk = false;
    bool m_bDimShedH = false;
    bool m_bReverseDraw = false;
    CString m_strBlockNameType2 = L"2型雨水口";
    CString m_strBlockNameType3 = L"3型雨水口";

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);

private:
    friend class ResultFileItem;
    void PickFile(CXTPPropertyGridItem* item);
    void Enable();
    void ReadControls();
    void ShowControls();
    void Remember();
    void AddFile();
    void DeleteFile();
    // Draws the listed files, counting the gullies and watersheds drawn
    // into `drawn`; false when the user stopped at a question.
    bool DrawFiles(const std::vector<CString>& paths, int& drawn);
    // The file's gullies and watersheds: how many were drawn.
    int DrawOne(const ZDM::CZZCData& data, AcDbObjectId block, double textHeight, int decimals);
    // The leader and texts of a point of the kind of the road at `at`, tagged
    // so that a redraw replaces them.
    void Label(const CString& stakeCode, int kind, const AcGePoint3d& at, double stake, double elevation,
               bool stakeText, bool heightText, double textHeight, int decimals);

    CString m_strLibrary;
    CXTPPropertyGrid m_grid;

    DECLARE_MESSAGE_MAP()
};

} // namespace sawgutter

#pragma GCC visibility pop
