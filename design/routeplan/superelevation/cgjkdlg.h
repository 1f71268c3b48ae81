// CCgjkDlg, "超高加宽设计": the superelevation and widening design of one
// road. It lists the road's horizontal curves, decides from the design
// standards (criterion.mdb) which need superelevation and which widening and
// with what values, lets the designer override them globally or curve by
// curve (CCgJkSetDlg), runs the calculation (CCgJkCal) curve by curve, writes
// the road's .cg, .cgt and .jk files, records them in the project and starts
// the dynamic update of what depends on them.
//
// The LISP function "cgjksj" finds the road's centre-line pieces and calls
// RunCgjkDialog.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/superelevation/cgjksetdlg.h"
#include "routeplan/superelevation/ruletables.h"

#include "roadcore/model/roadgrade.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadcore/update/dynupdate.h"

#include "roadstore/brokenchain.h"
#include "roadstore/cgjkdata.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <functional>

class CCgjkDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1002,
        IDC_SECTION_FORM = 1001,
        IDC_STAKECODE = 1015,
        IDC_RANGE = 1016,
        IDC_RULES = 1017,
        IDC_CALC = 1018,
        IDC_GRADE = 1019,
        IDC_AREA = 1020,
        IDC_WIDEN_MODE = 1021,
        IDC_WIDEN_CLASS = 1022,
        IDC_ROTATE = 1024,
        IDC_FIX_SLOPE = 1025,
        IDC_FIX_RATE = 1026,
        IDC_FIX_WIDEN_LEN = 1027,
        IDC_FIX_WIDEN = 1028,
        IDC_SLOPE = 1029,
        IDC_RATE = 1030,
        IDC_WIDEN_LEN = 1031,
        IDC_WIDEN = 1032,
        IDC_JK_PATH = 1033,
        IDC_CG_PATH = 1034,
        IDC_CGT_PATH = 1035,
        IDC_VIEW_JK = 1036,
        IDC_VIEW_CG = 1037,
        IDC_VIEW_CGT = 1038,
        IDC_CROWN = 1039,
        IDC_HIGHWAY = 1040,
        IDC_CITY = 1041,
        IDC_DESIGN_LINE = 1042,
        IDC_CURVES = 1060,
        IDC_UPDATE_SET = 1079,
        IDC_CLASS_LABEL = 1136,
        IDC_DYN_UPDATE = 1218,
        IDC_OK = 1260,
        IDC_SPEED = 1261,
    };

    CCgjkDlg(const AcDbObjectIdArray& pieces, double startStake, double endStake, CWnd* parent = nullptr,
             HINSTANCE resources = nullptr);
    ~CCgjkDlg() override;

    // Opening: stake code, paths, grade and speed, settings, road kind and
    // the curves with their values. False when the dialog cannot serve the
    // road (it then closes).
    bool InitData();
    void ReadSettings();
    void SaveSettings();

    // Criteria lookups; false stops (a failed query says so).
    bool LookupSpeedCode();
    bool LookupRadii();
    // Superelevation slope (percent) of a curve (CgJkRule::CurveSuperelevation
    // with its crown); kNone: none needed, or none in the database.
    CgJkRule::Found LookupSlope(const CgJk::CWanDaoData& curve, double& percent);
    // Widening (m) of a curve for its lanes (CgJkRule::CurveWidening).
    CgJkRule::Found LookupWiden(const CgJk::CWanDaoData& curve, double& value);
    // The steepest run-out rate of the speed and rotation axis (X of 1/X;
    // 0 when the database has none); false when the query fails.
    bool LookupMaxRate();
    // The road's standard sections read from its cross-section file;
    // false (none kept) when there is none or it cannot be read.
    bool LoadSections();
    // The standard section of a curve: the one the run takes, or, when the
    // sections change inside the curve, the one at its start.
    bool CurveSection(const CgJk::CWanDaoData& curve, bool forWiden, HDM::CSesData& section) const;
    // The crown slope (percent) the rules are read with: the steeper
    // carriageway slope of the curve's section when the sections are known
    // and it is of the crown class chosen (highways), else the class's own:
    // 2 for "坡度≤2%", the least slope above 2 for "坡度＞2%". nullptr: the
    // road's first section.
    double CrownPercent(const CgJk::CWanDaoData* curve) const;
    // The lanes, both directions together, that a curve's widening is
    // counted for: each motor carriageway board of its section as the whole
    // number of 3.5 m lanes nearest its width (at least one); two without a
    // section.
    int CurveLanes(const CgJk::CWanDaoData& curve) const;
    // The widening transition length proposed on side 0 (start) or 1 (end)
    // of a curve that has no run-in length of its own: the superelevation
    // run-out's when it follows from a rate and the section, else the
    // least the standards give, 1:15 of the widening and at least 10 m.
    double ProposedWidenLength(const CgJk::CWanDaoData& curve, int side) const;
    // Both needs of every curve; false when the speed code or the radii
    // cannot be found, or a query fails.
    bool MarkCurves();
    // The values of every curve (at opening: with the fixed values).
    bool FillCurveValues(bool withFixed);
    // Item 1 of the values: the slope of one curve.
    bool SetCurveSlope(CgJk::CWanDaoData& curve, bool withFixed);
    void ApplyFixedValues();
    // The checks of the fixed values before a run; false after the message.
    bool CheckFixedInput();

    // The run ("计算"); false when it stopped before writing.
    bool Calculate();
    // The section at a curve (stakes a to b) for superelevation or widening.
    bool FindCurveSection(double a, double b, bool forWiden, HDM::CSesData& section) const;
    // The files after the loop; `allDone` when every curve went through.
    bool WriteResultFiles(bool allDone);
    // The button "确定".
    void Finish();
    // "查看" and the log viewer: the opener with the path as one argument.
    bool ViewFile(const CString& path, const wchar_t* failure);

    void OnSelchangeDesignLine();
    void OnSelchangeWidenMode();
    void OnSelchangeWidenClass();
    void OnSelchangeSpeed();
    void OnSelchangeArea();
    void OnSelchangeCrown();
    void OnCurveSettings();

    // The road and its data.
    AcDbObjectIdArray m_pieces;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    CAdoForDL m_ado;
    CgJk::RoadSuperArray m_SuperArr;
    CgJk::RoadWidenArray m_widenArr;
    HDM::CSesDataArray m_sesArr;
    CString m_strPrjDir;
    CCgJkSetDlg m_setDlg;
    bool m_bReCg = false;
    bool m_bReJk = false;
    double m_dLastSpeed = 0;
    CBrokenChain m_chain;
    CgJkRule::MinRadii m_radii;
    int m_nSpeedCode = 0;
    int m_nGrade = 0;
    double m_dSpeed = 0;
    CDynUpdate m_dynUpdate;
    RoadPub::RdGradeList m_grades; // in the order of the criteria database's Road table
    int m_nGradeItem = -1;         // the road's grade in m_grades (by name); -1: not listed
    CStringArray m_failedCurves; // curves the last run could not finish
    CStringArray m_missingSlopes; // curves the database gave no superelevation
    double m_dMaxRate = 0;        // X of the steepest run-out rate 1/X; 0: none known

    // Dialog values.
    CString m_strStakeCode;
    CString m_strRange;
    int m_nRoadKind = 0; // 0 highway, 1 urban road
    int m_nArea = 0;
    CString m_strSpeed;
    int m_nWidenMode = 0;
    int m_nWidenClass = 0;
    int m_nCrown = 0;
    int m_nDesignLine = -1;
    CString m_strRotate;
    BOOL m_bFixSlope = FALSE;
    BOOL m_bFixRate = FALSE;
    BOOL m_bFixWidenLen = FALSE;
    BOOL m_bFixWiden = FALSE;
    CString m_strSlope = L"0";
    CString m_strRate = L"0";
    CString m_strWidenLen = L"0";
    CString m_strWiden = L"0";
    CString m_strJkPath;
    CString m_strCgPath;
    CString m_strCgtPath;
    BOOL m_bDynUpdate = TRUE;

    CComboBox m_gradeCombo, m_areaCombo, m_speedCombo, m_widenModeCombo, m_classCombo, m_crownCombo,
        m_lineCombo;
    CEdit m_slopeEdit, m_rateEdit, m_widenLenEdit, m_widenEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    void OnSectionForm();
    void OnRules();
    void OnCalc();
    void OnFixCheck();
    void OnViewJk();
    void OnViewCg();
    void OnViewCgt();
    void OnDynUpdateCheck();
    void OnUpdateSet();
    void OnOkButton();

    DECLARE_MESSAGE_MAP()

private:
    void ApplyKindLayout();
    void FillSpeedCombo();
    void CollectCurves();
    void UpdateRotateText();
    void UpdateFixedEdits();
    // Says which curves the database gave no superelevation, once.
    void ReportMissingSlopes();
    bool CurveTurnsLeft(const CgJk::CWanDaoData& curve, AcDbObjectId arc, int number, bool& left);
    bool WriteOne(CProjManager::EFileType type, CString& path, bool keep, bool any,
                  const std::function<bool(const CString&)>& write, const wchar_t* failure);
    double EditValue(const CString& text) const;
};

// Runs the superelevation and widening design of the road of these
// centre-line pieces (in stake order) modally; the dialog's result.
INT_PTR RunCgjkDialog(const AcDbObjectIdArray& pieces, double startStake, double endStake);

// The cross-section form dialog that button "横断面形式" runs: stake code,
// first centre-line piece, start and end stakes; the module's shell puts
// it in place at load and takes it out at unload (empty: the button runs
// nothing).
using CgjkSectionFormRunner = std::function<void(const CString& stakeCode, AcDbObjectId firstPiece,
                                                 double startStake, double endStake)>;
void SetCgjkSectionFormRunner(CgjkSectionFormRunner runner);
// The opener of "查看" and the run log: program and one path argument;
// "wordpad" unless set.
void SetCgjkViewer(const wchar_t* program);

#pragma GCC visibility pop
