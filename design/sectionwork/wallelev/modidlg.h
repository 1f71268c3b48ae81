// The wall segment modification dialog "修改挡土墙数据" (resource 448): the
// stake, height, top and bottom elevation and burial depth of both ends of
// one wall elevation segment in a property grid, kept consistent, and on OK
// written back into the segment entity through the elevation window.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

// One end of the segment: its stake, the stretch it may move in, the
// elevations of its top and bottom corner, the wall height and burial depth
// (metres).
struct LiMianEndData {
    double dZh = 0;
    double dMinZh = 0;
    double dMaxZh = 0;
    double dTopH = 0;
    double dBottomH = 0;
    double dH = 0;
    double dMaiShen = 0;
};

// The edit record of one segment, filled by the elevation window.
struct LiMianModiData {
    int nType = 1;       // the wall type number, 1 to 5
    CString eType;       // "YXS", "FXS", "ZLS", "HZS" or a user wall's name
    unsigned char bFill = 1;
    LiMianEndData start;
    LiMianEndData end;
    double dMinH = 0;    // the type's height range
    double dMaxH = 0;
    CBrokenChain chain;  // the road's, for stake texts
};

// What the dialog asks of the elevation window that opened it.
class LiMianModiWindow {
public:
    virtual ~LiMianModiWindow() = default;
    // The design line's elevation at the stake; false where it has none.
    virtual bool DesignElevationAt(double stake, double& elevation) const = 0;
    // The catalogue height of the type for a wanted height (metres, in and
    // out) and its three sub-heights; false when the type has no size.
    virtual bool LookupWallHeights(const CString& type, double& h, double& h1, double& h2, double& h3) const = 0;
    // The sketch's vertical exaggeration.
    virtual double Exaggeration() const = 0;
    // The record's corners in the sketch: start bottom, start top, end
    // bottom, end top.
    virtual void SegmentToSketchCorners(const LiMianModiData& data, AcGePoint3d corners[4]) const = 0;
    // Takes the segment's data again from its edited entity.
    virtual bool UpdateSegmentFromEntity(AcDbObjectId id) = 0;
};

class CDtqLiMianModiDlg : public CAcUiDialog {
public:
    enum {
        IDD = 448,
        IDC_MD_GRID = 441,
        IDC_MD_GRID_PLACE = 492,
        IDC_MD_CAPTION = 497,
        IDC_MD_RANGE = 498,
        IDC_MD_CONNECT = 502,
    };
    // The grid's items.
    enum {
        kMdStartZh = 308,
        kMdEndZh = 309,
        kMdStartH = 310,
        kMdEndH = 311,
        kMdStartTop = 312,
        kMdEndTop = 314,
        kMdStartBottom = 315,
        kMdEndBottom = 316,
        kMdStartMaiShen = 317,
        kMdEndMaiShen = 318,
    };
    // `window` null: OK changes nothing and the dialog stays open.
    explicit CDtqLiMianModiDlg(LiMianModiWindow* window, CWnd* parent = nullptr);

    AcDbObjectId m_idLiMian;
    LiMianModiData m_data;
    // The connection point of a fill wall: c (mm), c/b, the method (0 c, 1
    // c/b), and whether the user changed it.
    double m_dC = 0;
    double m_dCB = 0;
    int m_nMethod = 0;
    bool m_bConnectChanged = false;

    CXTPPropertyGrid& Grid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnConnect();
    LRESULT OnGridNotify(WPARAM code, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BuildGrid();
    void AddEnd(const wchar_t* category, bool atStart);
    void ValueChanged(CXTPPropertyGridItem* item);
    // The end's top and bottom again on the design line at its stake.
    void RestOnLine(LiMianEndData& end);
    void ShowEnd(bool atStart);
    CString StakeText(double stake) const;
    void Show(UINT id, double value);

    LiMianModiWindow* m_window;
    CXTPPropertyGrid m_grid;
};

#pragma GCC visibility pop
