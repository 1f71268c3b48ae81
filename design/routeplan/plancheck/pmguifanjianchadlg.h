// The plan standards check dialog ("平面规范检查"): a road's horizontal
// alignment, read from an intersection-point file or taken from its centre
// line in the drawing, checked against the standards of its grade and design
// speed by the road library's checker (CPMGuiFanJianCha), with the findings
// written to "平面规范检查结果.txt" in the project folder.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadgrade.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CPMGuiFanJianChaDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1039,
        IDC_FROMFILE = 1127,
        IDC_FROMDRAWING = 1128,
        IDC_PATH = 1069,
        IDC_BROWSE = 1079,
        IDC_ROADINFO = 1129,
        IDC_GRADE = 1126,
        IDC_SPEED = 1132,
        IDC_SLOPELABEL = 1219,
        IDC_SLOPE = 1039,
        IDC_LINE = 1118,
        IDC_CIRCLE = 1119,
        IDC_SPIRAL = 1120,
        IDC_CURVELEN = 1121,
        IDC_SWITCHBACK = 1122,
        IDC_COMBINE = 1130,
        IDC_SWITCHSPEED = 1133,
        IDC_STATUS = 1123,
        IDC_RESULT = 1131,
        IDC_VIEW = 1080,
    };
    static constexpr const wchar_t* kReportName = L"平面规范检查结果.txt";

    CPMGuiFanJianChaDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nSource = 1; // 1 from file, 0 from the drawing
    CString m_strPath;
    CString m_strRoadInfo;
    int m_nSlope = 0;
    int m_bLine = 0, m_bCircle = 1, m_bSpiral = 1, m_bCurveLen = 1, m_bSwitchback = 0, m_bCombine = 0;
    int m_nSwitchSpeed = 0;
    CString m_strStatus = L"提示：请点击“检查”按钮开始检查。";
    CString m_strResult;
    CString m_strPrjDir;
    CString m_strStakeCode;
    int m_nColdArea = 0;
    int m_nSpeed = 0;
    RoadPub::RdGradeList m_grades;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_curves;
    bool m_bExtracted = false;

    CComboBox m_gradeBox, m_speedBox, m_slopeBox, m_switchSpeedBox;

    // Reads an intersection-point file by its extension (tjd, jd, icd, any
    // case) and lays out the elements of every curve; false for another
    // extension or a file that does not read.
    static bool ReadAlignmentFile(const CString& path, CArray<HhQx::CQxData, const HhQx::CQxData&>& curves);
    // The report's lines for the road parameters and the checker's findings,
    // the time of the check first.
    static void BuildReport(const CString& roadInfo, const CString& gradeName, int speed,
                            const CStringArray& findings, CStringArray& lines);

    // Writes the report to the project folder's report file, asking before
    // one is replaced (No chooses another path); false when dropped or not
    // written. On success the result box shows the path and "查看..." is
    // enabled.
    bool WriteReport(const CStringArray& lines);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnFromFile();
    void OnFromDrawing();
    void OnBrowse();
    void OnView();
    void OnGradeChange();
    void OnSwitchbackClick();
    void OnSpeedChange();

private:
    int CurrentGrade() const;
    void FillSpeeds(int grade);
    void SetItemsByGrade(int grade);
    void SetSwitchbackSpeeds();
    void SetStatus(const CString& text);
    void EnableItem(UINT id, bool enable, bool uncheck);
    bool ExtractFromDrawing();
    bool GetAlignment();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
