// A road's information on its centre-line pieces: the record "VORLZYXX"
// (1000 road name, 1040 design speed in km/h, 1070 road grade), written on
// every piece; the editor that lets the user change a picked road's name,
// grade and speed (dialog 225), and the question for grade and speed before
// the real-time standards check (dialog 234).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadgrade.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace HhQx {
class CQxData;
}

namespace RoadPub {

// The application of the road information record.
inline constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";

// Lets the user pick a centre line (or takes the entity name that is the
// first item of `entity`, a LISP argument list) and edit its road's name,
// grade and speed in dialog 225. The road is every piece carrying the picked
// piece's stake definition, or, without one, the picked piece and the pieces
// joined to it end to end with the same road name (a staked piece ends that
// walk). True when the records were written; `id` is the last piece written,
// null otherwise.
bool ChangeRoadInfo(const resbuf* entity, AcDbObjectId& id);

} // namespace RoadPub

namespace HhqxGlobe {

// Writes the road information record on the entity: 1000 name, 1040 speed,
// 1070 grade (the first value of each group replaced, the application
// registered). A value that cannot be written does not stop the others.
void SetRoadInfo(AcDbObjectId entity, const CString& name, double speed, int grade);
// The same by entity name; nothing for a name without an object id.
void SetRoadInfo(const ads_name entity, const CString& name, double speed, int grade);

} // namespace HhqxGlobe

// Dialog 225 "修改道路信息": road name, grade, design speed, stake code
// (shown only). OK refuses an empty name and a speed not above zero.
class CChangeRoadInfoDlg : public CAcUiDialog {
public:
    enum { IDD = 225, IDC_NAME = 1032, IDC_GRADE = 1051, IDC_SPEED = 303, IDC_CODE = 1044 };

    explicit CChangeRoadInfoDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    void SetData(RoadPub::RoadGrade grade, const CString& name, double speed, const CString& stakeCode);
    void GetData(CString& name, double& speed, RoadPub::RoadGrade& grade) const;

    CEdit m_editName;
    CComboBox m_comboGrade;
    CComboBox m_comboSpeed;
    CString m_strName;
    double m_dSpeed = 60;
    CString m_strStakeCode;
    RoadPub::RdGradeList m_gradeList;
    RoadPub::RoadGrade m_grade = RoadPub::kMainRoad;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    void OnSelchangeGrade();
    // Fills the speed list from the selected grade; keeps the speed or
    // proposes the grade's default.
    void RefreshSpeeds(bool keepSpeed);

    DECLARE_MESSAGE_MAP()
};

// Dialog 234 "实时规范检查": grade, design speed and a third choice, the
// crown or superelevation slope (mode 0) or the ramp end type (mode 1).
class CSetRoadInfoDlg : public CDialog {
public:
    enum { IDD = 234, IDC_THIRD_LABEL = 340, IDC_GRADE = 1051, IDC_SPEED = 342, IDC_THIRD = 343 };

    // Shown with the road library's resources current (CSetRoadInfo does).
    explicit CSetRoadInfoDlg(CWnd* parent = nullptr);

    CComboBox m_comboGrade;
    CComboBox m_comboSpeed;
    CComboBox m_comboThird;
    RoadPub::RdGradeList m_gradeList;
    int m_nGrade = 0;
    int m_nSpeed = 80;
    int m_nThird = 0;
    int m_nMode = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSelchangeGrade();
    // The grade of the selected item (0 when none or no grade name) and the
    // whole number of the speed box.
    int SelectedGrade() const;
    int TypedSpeed() const;
    void FillSpeeds(int grade, int speed);
    void FillThird(int grade);

    DECLARE_MESSAGE_MAP()
};

// The road information asked before the real-time standards check.
class CSetRoadInfo {
public:
    // With neither grade nor speed −1: true at once, all three unchanged.
    // Otherwise dialog 234 in mode 1 from them; OK writes the three back.
    bool GetRoadInfo(RoadPub::RoadGrade& grade, int& speed, int& choice);
    // False without curves. With grade or speed −1, dialog 234 in mode 0
    // first (false unless OK); then every element of every curve gets the
    // record (name, speed, grade). Built with the curve kernel, whose curve
    // data it reads (roadcore/curves/src/curveroad.cpp).
    bool GetRoadInfo(const CArray<HhQx::CQxData, HhQx::CQxData&>& curves, const wchar_t* name,
                     RoadPub::RoadGrade& grade, int& speed, int& choice);

private:
    // Dialog 234 in the mode from grade and speed; OK writes the three back.
    static bool AskRoadInfo(int mode, RoadPub::RoadGrade& grade, int& speed, int& choice);
};

#pragma GCC visibility pop
