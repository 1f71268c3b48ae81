// CRuleDlg, "超高加宽规范扩充": extends and corrects the superelevation and
// widening rules of criterion.mdb for one road grade and one design speed:
// the speeds of a grade, the minimum radii of a speed, the maximum
// superelevation of city kinds, the superelevation table of a speed and the
// widening table of the road kind. Each apply ("扩充") and each deletion of a
// speed runs in one transaction: a failed statement takes the whole step
// back and says which table it could not write.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/numedit.h"
#include "routeplan/superelevation/rulepages.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include <map>
#include <memory>

class CAdoForDL;

class CRuleDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1010,
        IDC_GRADE = 1019,
        IDC_SPEED = 1020,
        IDC_LM = 1025,
        IDC_NM = 1024,
        IDC_MAX_SUPER = 1029,
        IDC_MAX_SUPER_SNOW = 1030,
        IDC_NSM = 1027,
        IDC_NSM2 = 1028,
        IDC_FRAME = 1043,
        IDC_DELETE_SPEED = 1048,
        IDC_MAX_SUPER_LABEL = 1047,
        IDC_SNOW_LABEL = 1046,
        IDC_NSM_LABEL = 1134,
        IDC_NSM2_LABEL = 1135,
    };

    // The caller owns the connection and keeps it open while the dialog runs.
    CRuleDlg(CAdoForDL* db, CWnd* parent = nullptr);
    ~CRuleDlg() override;

    void SetGradeAndSpeed(int grade, int speed);

    CCgPage& SuperPage() { return m_cgPage; }
    CJkPage& WidenPage() { return m_jkPage; }
    CPropertySheet& Sheet() { return *m_sheet; }
    int SpeedCode() const { return m_speedCode; }
    int Grade() const { return m_grade; }

    static CString AreaText(int code) { return CgJkRule::AreaText(code); }
    static int AreaCode(const wchar_t* text) { return CgJkRule::AreaCode(text); }
    CString WidenTypeText(int code) const { return CgJkRule::WidenTypeText(m_grade, code); }
    int WidenTypeCode(const wchar_t* text) const { return CgJkRule::WidenTypeCode(m_grade, text); }

    void FillGradeCombo();
    void LoadSpeeds();
    bool FindSpeedCode();
    void LoadMinRadius();
    bool LoadMaxSuper();
    void LoadRuleRows();
    void ResetTracking();
    void ArrangeMaxSuper();
    bool CheckInput();

    void OnSelchangeGrade();
    void OnSelchangeSpeed();
    void OnDeleteSpeed();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    // What a save step gave: done, refused before writing, or a statement
    // that failed on the named table.
    enum class Step { kDone, kRefused, kFailed };
    Step SaveSpeed();
    Step SaveMinRadius();
    Step SaveCityMaxSuper();
    Step SaveSuperRows();
    Step SaveWidenRows();
    void ApplyKindLayout();
    void Reload();
    void SelectSpeed(const CString& text, bool prefix);
    void SetWidenHeaders(const wchar_t* type, const wchar_t* maxRadius, const wchar_t* minRadius);
    void ShowRowError(CRulePage& page, int row, const CString& message);
    void ReportFailedTable();
    double EditNumber(CEdit& edit) const;
    bool Begin();

    CAdoForDL* m_db;
    int m_grade = 0;
    int m_speed = 60;
    int m_speedCode = 0;
    std::map<int, int> m_speeds;
    const wchar_t* m_failedTable = L"";
    CCgPage m_cgPage;
    CJkPage m_jkPage;
    std::unique_ptr<CPropertySheet> m_sheet; // after the pages: it goes first
    CComboBox m_gradeCombo, m_speedCombo;
    CNumEdit m_lm, m_nm, m_maxSuper, m_maxSuperSnow, m_nsm, m_nsm2;
    CRect m_maxSuperRect;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
