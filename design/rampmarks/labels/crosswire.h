// Cross-wire coordinate labels: (icdim_crosswire) opens CDimCrossWireDlg
// (dialog 135 "标注十字坐标"), which places marks by picking, as a grid over
// a rectangle ("CrossWireDim<N>" with its corners) or over the band along a
// road ("CrossWireDim_<stake code>") on "互通式立交标注_十字坐标". A mark is a
// cross of two lines with the east text (its prefix and the survey Y) and
// the north text (its prefix and the survey X).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "roadstore/superedit.h"

#include <vector>

class AcDbEntity;

namespace rampmarks {

// (icdim_crosswire): nil whatever its arguments.
int CrossWireFn();

inline constexpr const wchar_t* kCrossWireLayer = L"互通式立交标注_十字坐标";

struct CrossWireSettings {
    double m_dCWLength = 30.0, m_dHSpace = 50.0, m_dVSpace = 50.0;
    CString m_strEastTxt = L"东", m_strNorthTxt = L"北";
    int m_nEastPos = 2, m_nNorthPos = 2;
    BOOL m_bAlongRoute = FALSE;
    double m_dDistToCenter = 100.0, m_dMinStake = 0.0, m_dMaxStake = 1000.0;
};

class CDimCrossWire {
public:
    CDimCrossWire();
    virtual ~CDimCrossWire() = default;
    void Set(const CrossWireSettings& settings) { m_set = settings; }

    // The four entities of one mark at the point, not in the drawing.
    void MakeMark(const AcGePoint3d& at, std::vector<AcDbEntity*>& entities) const;
    // Marks at the points in model space, tagged with the application (none
    // when empty) and its values.
    void AddMarks(const std::vector<AcGePoint3d>& points, const CString& app, const resbuf* values) const;
    void PickMode();
    void RectangleMode();
    void RoadMode();
    // Labels the rectangle of the two corners as a new region.
    void LabelRectangle(const AcGePoint3d& a, const AcGePoint3d& b, int region = 0);
    // The grid crossings one spacing inside the top-left corner of the box.
    std::vector<AcGePoint3d> GridPoints(double left, double top, double right, double bottom) const;
    // The closed band polygon round the road's pieces between the settings'
    // stations; false when it cannot be made.
    virtual bool GetEpibolyOut(const AcDbObjectIdArray& pieces, double left, double right,
                               AcGePoint3dArray& polygon) const;
    // Labels the road of the pieces (its stake code) in the band.
    bool LabelRoad(const AcDbObjectIdArray& pieces, const CString& stakeCode);
    // The next region number.
    static int NextRegion();

    CrossWireSettings m_set;
    double m_dScale = 1.0, m_dHeight = 2.5;
    int m_nPrec = 3;
};

class CDimCrossWireDlg : public CAcUiDialog {
public:
    enum {
        IDD = 135,
        IDC_PICK = 143,
        IDC_LENGTH = 216,
        IDC_HSPACE = 217,
        IDC_VSPACE = 218,
        IDC_EAST_TEXT = 219,
        IDC_EAST_POS = 220,
        IDC_NORTH_TEXT = 221,
        IDC_NORTH_POS = 222,
        IDC_ALONG = 223,
        IDC_DISTANCE = 224,
        IDC_MIN_STAKE = 225,
        IDC_MAX_STAKE = 226,
        IDC_SKETCH = 227
    };

    explicit CDimCrossWireDlg(CWnd* parent = nullptr);
    ~CDimCrossWireDlg() override;

    CrossWireSettings m_set;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPick();
    void OnAlong();
    DECLARE_MESSAGE_MAP()

private:
    void ReadFields();
    void StoreFields();

    CSuperEdit m_edits[6];
};

} // namespace rampmarks

#pragma GCC visibility pop
