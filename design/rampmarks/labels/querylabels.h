// Station query and label: (icdim_queryanddimonestake) asks for a staked
// road centre line and runs CQueryAndDimStakeDlg (dialog 132 "单桩查询与标注"),
// which shows a station's survey coordinates, bearing, radius, design
// elevation, grade and vertical-curve correction, follows the cursor in a
// dynamic query with the floating CDynamicQueryDlg (seven rows, opaque),
// and labels the station with the road library's station label.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/stakedimstyle.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace rampmarks {

// (icdim_queryanddimonestake): nil whatever its arguments; "cmdecho" as before.
int QueryAndDimOneStakeFn();

class CDynamicQueryDlg : public CAcUiDialog {
public:
    enum { IDD = 134, IDC_GRID = 3333 };
    explicit CDynamicQueryDlg(CWnd* parent = nullptr);
    ~CDynamicQueryDlg() override;
    // The seven rows' values, in order.
    void Show(const CString (&values)[7]);
    CListCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};

class CQueryAndDimStakeDlg : public CAcUiDialog {
public:
    enum {
        IDD = 132,
        IDC_QUERY = 143,
        IDC_DYNAMIC = 144,
        IDC_OPEN = 145,
        IDC_STAKE = 207,
        IDC_X = 208,
        IDC_Y = 209,
        IDC_BEARING = 210,
        IDC_RADIUS = 211,
        IDC_FILE = 212,
        IDC_ELEVATION = 213,
        IDC_GRADE = 214,
        IDC_CORRECTION = 215
    };

    explicit CQueryAndDimStakeDlg(AcDbObjectId road, CWnd* parent = nullptr);
    ~CQueryAndDimStakeDlg() override;

    AcDbObjectId m_roadId;
    CRoadStake m_road;
    CStakeDimSet m_set;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_curves;
    ZDM::CZdmSjgFile m_design;
    CBrokenChain m_brokenChain;
    CString m_sStakeCode, m_sDesignFile;
    int m_nPrec = 3;
    double m_dScale = 1.0, m_dHeight = 2.5;
    double m_dFirst = 0, m_dLast = 0, m_dStake = 0;
    bool m_bRoad = false;
    CString m_fields[9]; // 207 to 215

    // The fields of the station.
    void QueryStation(double station);
    // Whether the typed station is one of the road; false after the tooltip.
    bool CheckStation(double& station);
    // The temporary mark of the current station.
    void MarkStation() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnQuery();
    void OnDynamic();
    void OnOpen();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFields();
    void ReadDesign(const CString& path);
    CString StationText(double station) const;
};

} // namespace rampmarks

#pragma GCC visibility pop
