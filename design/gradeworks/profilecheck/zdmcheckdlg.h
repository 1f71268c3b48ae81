// "纵断规范检查" (216): the profile standards check of a design elevation
// file for a road grade, design speed and ramp kind, with the check items
// ticked; the dated report, headed by the technical indicators when asked,
// goes to "纵断面参数检查结果.txt" in the project folder, and "查看…" opens
// it. The road's grade and speed come from its centre line in the drawing
// (the road information record of the main road's "Axis" pieces).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadgrade.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CZDMGuiFanJianChaDlg : public CAcUiDialog {
public:
    enum {
        IDD = 216,
        IDC_FILE = 325,
        IDC_BROWSE = 326,
        IDC_GRADE_ITEM = 327,
        IDC_LENGTH_ITEM = 329,
        IDC_CURVE_ITEM = 330,
        IDC_RESULT = 331,
        IDC_VIEW = 332,
        IDC_GRADE = 336,
        IDC_SPEED = 337,
        IDC_INDICATORS = 354,
        IDC_RAMP = 405,
    };
    static constexpr const wchar_t* kReportName = L"纵断面参数检查结果.txt";

    explicit CZDMGuiFanJianChaDlg(CWnd* parent = nullptr);

    CComboBox m_speedBox;
    CComboBox m_gradeBox;
    CComboBox m_rampBox;
    int m_nColdArea = 0;
    BOOL m_bGradeItem = TRUE;
    int m_nPlateau = 0;
    BOOL m_bLengthItem = TRUE;
    BOOL m_bCurveItem = TRUE;
    BOOL m_bIndicatorsItem = FALSE;
    CString m_strSjgPath;
    double m_dAltitude = 3000.0;
    CString m_strResultPath;
    int m_nRampKind = 0;
    CString m_strPrjDir;
    CString m_strStakeCode;
    ZDM::CZdmSjgFile m_sjgFile;
    CBrokenChain m_brokenChain;
    RoadPub::RdGradeList m_grades;

    // The report's lines written to the path, each line break of a line
    // starting a line of the file (GBK, CR LF, through a temporary file);
    // a failed write asks Retry or Cancel. False when given up.
    bool WriteReportLines(const CString& path, const CStringArray& lines);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnView();
    void OnGradeChange();

private:
    // The road's grade and speed text from its centre line; grade 0 and
    // "60" without one.
    void ReadRoadFromDrawing();
    RoadPub::RoadGrade SelectedGrade() const;
    // The selected grade's speeds; the preferred text when the list has it,
    // else the grade's default speed.
    void FillSpeeds(const CString& preferred);
    // The length item and the ramp kind by the selected grade's kind.
    void SetItemsByGrade();
    // The design elevation file read into the grade points; false after
    // its message.
    bool ReadDesignFile();
    // The report's path: the project folder's report, or another one the
    // user chose; false when the report is dropped.
    bool ChooseReportPath(CString& path);

    int m_nRoadGrade = 0;
    CString m_strRoadSpeed = L"60";
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
