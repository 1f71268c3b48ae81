// Sight triangles at an at-grade junction: the dialog "视距三角形" (design
// speeds V1 and V2, the stopping sight distances St1 and St2 checked against
// the criterion table "Stop_Sight_Distance", grouping and dimensions) and
// the drawing of the triangle on two picked lane axes: the axes' pieces from
// their crossing back over St1 and St2, the sight line joining their ends
// and its hatch, on "PP-COM". `planworks_drawsjsjx` shows the dialog and
// draws after "确定".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/slide.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>

class CAdoForDL;
class CHtmlViewDlg;

namespace planworks {

// (planworks_drawsjsjx): arguments ignored; no value.
int DrawSightTriangleFn();

// One row of the stopping sight distance table: design speed (km/h) and
// stopping sight distance (m).
struct StopSightRow {
    double speed = 0;
    double distance = 0;
};
using StopSightTable = CArray<StopSightRow, const StopSightRow&>;

// The table of the criteria database in ascending speed order; false (the
// table emptied) when the queries fail or disagree in their counts.
bool ReadStopSightTable(CAdoForDL& db, StopSightTable& table);
// The built-in table (10 to 60 km/h).
void FillBuiltInStopSightTable(StopSightTable& table);
// The distance of the first row whose speed is not below the speed; 100
// when the table is empty or every speed is below it.
double LookupStopSightDistance(const StopSightTable& table, double speed);
// A speed as the lists show it: "%f" with trailing zeros and point dropped.
CString StopSightSpeedText(double speed);

class CDRAWSJSJXDLG : public CAcUiDialog {
public:
    enum {
        IDD = 1029,
        IDC_ST1 = 1087,
        IDC_GROUP = 1118,
        IDC_DIM = 1119,
        IDC_ST2 = 1130,
        IDC_CONFIRM = 1133,
        IDC_CLOSE = 1134,
        IDC_PREVIEW = 1135,
        IDC_VIEW_NORM = 1349,
        IDC_SPEED2 = 1433,
        IDC_SPEED1 = 1434,
    };

    explicit CDRAWSJSJXDLG(CWnd* parent = nullptr);
    ~CDRAWSJSJXDLG() override;
    BOOL DestroyWindow() override;

    double m_dSt1 = 30;
    double m_dSt2 = 20;
    int m_nGroup = 0;
    int m_nDim = 0;
    CString m_strV1, m_strV2;
    StopSightTable m_table;

    // Asks for the two lane axes and draws the triangle; true when drawn.
    bool DrawSightTriangle();

    // The norm messages of the chosen speeds against St1 and St2 (empty
    // when both are met).
    CString CheckStopSightDistances() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnConfirm();
    void OnCheckGroup();
    void OnCheckDim();
    void OnSelchangeSpeed1();
    void OnSelchangeSpeed2();
    void OnViewNorm();

private:
    void LoadStopSightTable();
    void FillSpeedLists();
    void LoadDialogSettings();
    void SaveDialogSettings();
    bool SelectLaneAxes(AcDbObjectIdArray& picked);
    bool DrawTriangleAndHatch(const AcGePoint3d& a, const AcGePoint3d& p0, const AcGePoint3d& b,
                              AcDbObjectIdArray& group);

    CComboBox m_speed1, m_speed2;
    CSuperEdit m_editSt1, m_editSt2;
    CSlide m_slide;
    std::unique_ptr<CHtmlViewDlg> m_help;
    AcDbObjectId m_axis1, m_axis2;
    AcGePoint3d m_pick1, m_pick2;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
