// The element-method dialog "积木法": one element (a line, an arc or a
// clothoid) designed on the page of its kind, with the start-point offset
// page beside it. The element is drawn on "AXIS" while the dialog runs and
// redrawn after every change; OK keeps it with its curve data under a new
// curve name, Cancel erases it, a page's start-point button ends the
// dialog with −1 so that the handler asks a new start.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "hostui/acui.h"
#include "ui/controls.h"
#include "ui/maskedit.h"

#include <memory>

class CShowCurveDataDlg;
class CHtmlViewDlg;
class CSuperEdit;

namespace rampwork::element {

class CAeamDlg;

// The start-point offset page "起点偏移": the start direction turned by an
// angle to the left or right, the start point shifted sideways.
class CAeamOffSetSPPage : public CAcUiTabChildDialog {
public:
    enum {
        IDD = 1058,
        IDC_DIST_LEFT = 1014,
        IDC_DIST_RIGHT = 1015,
        IDC_OFFSET_DIST = 1017,
        IDC_ANGLE_LEFT = 1140,
        IDC_OFFSET_ANGLE = 1174,
        IDC_FORMAT = 1175,
        IDC_MASK_ANGLE = 1176,
        IDC_DIST = 1177,
        IDC_ANGLE_RIGHT = 1178,
        IDC_ANGLE_LABEL = 1179,
        IDC_NUMBER_ANGLE = 1180,
    };

    CAeamOffSetSPPage();
    ~CAeamOffSetSPPage() override;

    // The angle in radians and its side; false only for a degree-minute-
    // second entry whose minutes or seconds are 60 or more (after its
    // message). Off: 0 and left.
    bool GetAngleOffset(double& angle, bool& left);
    // The distance (negative allowed) and its side; off: 0 and left.
    void GetDistanceOffset(double& distance, bool& left);
    // The distance side: left when true, else right.
    void SetDistanceSide(bool left);
    BOOL OnTabChanging() override;

    int m_bOffSetAngle = 0;
    int m_nTurnAngleLeft = 0;
    int m_nAngleFormat = 0;
    CString m_strMaskEditAngle = L"000°00’00”";
    double m_dSuperEditAngle = 0;
    int m_bOffSetDist = 0;
    int m_nTurnDistleft = 0;
    double m_dOffSetDist = 0;

    BOOL OnInitDialog() override;
    // The members from the controls, and back.
    void ReadControls();
    void WriteControls();

protected:
    void ApplyFormat();
    void EnableGroups();
    void AskRefresh();
    void OnFormatChanged();
    void OnAngleCheck();
    void OnDistCheck();
    void OnSide();

private:
    CXTMaskEdit m_maskEdit;
    std::unique_ptr<CSuperEdit> m_angleEdit, m_distEdit;
    DECLARE_MESSAGE_MAP()
};

// What the three element pages share: the page curve with its base start
// point and azimuth (before the offsets), the computations with and
// without the offsets, the drag of a value and the start-point button.
class CAeamElementPage : public CAcUiTabChildDialog {
public:
    enum {
        IDC_VALUE1 = 201, // azimuth or deflection, shown only
        IDC_START_X = 202,
        IDC_START_Y = 203,
        IDC_END_X = 204,
        IDC_END_Y = 205,
        IDC_LENGTH = 206,
        IDC_PICK_START = 208,
        IDC_DRAG_END = 209,
        IDC_DRAG_LENGTH = 210,
        IDI_PICK = 1026,
    };

    CAeamElementPage();
    ~CAeamElementPage() override;

    void SetPageCurve(const HhQx::CQxData& curve);
    HhQx::CQxData GetPageCurve() const { return m_curve; }
    // The fields from the page curve, rounded to 5 decimals.
    virtual void RefreshFields() = 0;
    // The element from the page's values at the offset start point and
    // azimuth; false (the message shown) when it cannot be built.
    bool ComputeWithOffsets();
    // The element from the page's values at the page curve's own start.
    virtual void RecomputeFromEdit(int id) = 0;
    // The value dragged in that drag mode; the jig's curve taken when it
    // accepted.
    void DragValue(double initialValue, int dragMode);
    void OnPickStart();

    CAeamOffSetSPPage* m_offsetPage = nullptr;
    CAeamDlg* m_mainDlg = nullptr;
    double m_baseAzimuth = 0;
    AcGePoint3d m_baseStart;
    // The help page shown last ("" before any).
    const CString& LastHelpPage() const { return m_helpPage; }
    CShowCurveDataDlg* DataWindow() const { return m_dataWindow.get(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

protected:
    // Reads the page's values from its controls.
    virtual void ReadFields() = 0;
    // Builds the element from the start, the azimuth and the page's values
    // (the turn of the radio pair); false with the builder's reason.
    virtual bool Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) = 0;
    // The arc page erases the old element only after a success.
    virtual bool ErasesFirst() const { return true; }
    // The edits that recompute on Enter and when they lose the focus.
    virtual bool IsValueEdit(int id) const = 0;
    // The lock mode handed to a drag in that mode.
    virtual int DragLock(int dragMode) const { return 0; }
    // The pick buttons that show the icon.
    virtual void SetUpControls() = 0;

    // The copy taken in place of the element: the old entity erased, the
    // fields refreshed, the copy drawn with its arrows.
    void TakeElement(const HhQx::CQxData& copy);
    void EraseElement();
    void Redraw();
    void ShowData();
    void ShowHelp(const wchar_t* page);
    void SetIconOn(int id);
    void ShowValue(int id, double value);
    double ValueOf(int id) const;
    void OnValueKillFocus(UINT id);

    HhQx::CQxData m_curve;
    HICON m_icon = nullptr;

private:
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;
    std::unique_ptr<CHtmlViewDlg> m_help;
    CString m_helpPage;
    DECLARE_MESSAGE_MAP()
};

// "直线单元": a line of a length along the start direction.
class CAeamLinePage : public CAeamElementPage {
public:
    enum { IDD = 1059, IDC_LENGTH_LABEL = 247 };
    CAeamLinePage();
    ~CAeamLinePage() override;
    void RefreshFields() override;
    void RecomputeFromEdit(int id) override;

    double m_dAzimuth = 0, m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0, m_dLen = 0;

protected:
    void ReadFields() override;
    bool Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) override;
    bool IsValueEdit(int id) const override { return id == IDC_LENGTH; }
    void SetUpControls() override;
    void OnDragEnd();
    void OnDragLength();
    void OnLabel();

private:
    std::unique_ptr<CSuperEdit> m_lengthEdit;
    DECLARE_MESSAGE_MAP()
};

// "圆弧单元": an arc of a radius and a length, to the left or right.
class CAeamArcPage : public CAeamElementPage {
public:
    enum {
        IDD = 207,
        IDC_RADIUS = 207,
        IDC_LOCK_NONE = 211,
        IDC_LOCK_LENGTH = 212,
        IDC_LOCK_RADIUS = 1014,
        IDC_LEFT = 219,
        IDC_RIGHT = 220,
        IDC_RADIUS_LABEL = 246,
        IDC_LENGTH_LABEL = 247,
        IDC_DRAG_RADIUS = 1082,
    };
    CAeamArcPage();
    ~CAeamArcPage() override;
    void RefreshFields() override;
    void RecomputeFromEdit(int id) override;

    double m_dDeflection = 0, m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0;
    double m_dLen = 0, m_dRad = 0;
    int m_nTurn = 0; // 0 left (−1), 1 right (+1)
    int m_nLock = 0;

protected:
    void ReadFields() override;
    bool Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) override;
    bool ErasesFirst() const override { return false; }
    bool IsValueEdit(int id) const override { return id == IDC_LENGTH || id == IDC_RADIUS; }
    int DragLock(int dragMode) const override { return dragMode == 2 ? m_nLock : 0; }
    void SetUpControls() override;
    void OnTurn();
    void OnLock();
    void OnDragEnd();
    void OnDragLength();
    void OnDragRadius();
    void OnLengthLabel();
    void OnRadiusLabel();

private:
    std::unique_ptr<CSuperEdit> m_lengthEdit, m_radiusEdit;
    DECLARE_MESSAGE_MAP()
};

// "回旋线单元": a clothoid from the start radius to an end radius; the lock
// mode keeps the length, the parameter or the end radius.
class CAeamClothoidPage : public CAeamElementPage {
public:
    enum {
        IDD = 208,
        IDC_LOCK_NONE = 211,
        IDC_LOCK_LENGTH = 212,
        IDC_END_RADIUS = 213,
        IDC_START_RADIUS = 214,
        IDC_A = 215,
        IDC_LOCK_A = 216,
        IDC_DRAG_A = 217,
        IDC_LOCK_END_RADIUS = 218,
        IDC_LEFT = 219,
        IDC_RIGHT = 220,
        IDC_A_LABEL = 244,
        IDC_LENGTH_LABEL = 245,
        IDC_DRAG_END_RADIUS = 1083,
    };
    CAeamClothoidPage();
    ~CAeamClothoidPage() override;
    void RefreshFields() override;
    void RecomputeFromEdit(int id) override;

    double m_dDeflection = 0, m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0;
    double m_dLen = 100, m_dA = 100, m_dEndRad = 100, m_dStartRad = 100;
    int m_nTurn = 0;
    int m_nLock = 0;

protected:
    void ReadFields() override;
    bool Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) override;
    bool IsValueEdit(int id) const override {
        return id == IDC_LENGTH || id == IDC_A || id == IDC_END_RADIUS;
    }
    int DragLock(int) const override { return m_nLock; }
    void SetUpControls() override;
    void EnableByLock();
    void OnTurn();
    void OnLock();
    void OnDragLength();
    void OnDragEndRadius();
    void OnDragA();
    void OnALabel();
    void OnLengthLabel();

private:
    std::unique_ptr<CSuperEdit> m_lengthEdit, m_aEdit, m_endRadiusEdit;
    DECLARE_MESSAGE_MAP()
};

class CAeamDlg : public CAcUiTabMainDialog {
public:
    enum {
        IDD = 1057,
        IDC_REVERSE = 4,
        IDC_ADJUST_VIEW = 1079,
        IDC_REFRESH = 1133,
        IDC_TAB = 1180,
        IDI_ADJUST_VIEW = 244,
    };

    CAeamDlg();
    ~CAeamDlg() override;
    CAeamDlg(const CAeamDlg&) = delete;
    CAeamDlg& operator=(const CAeamDlg&) = delete;

    void SetMode(int mode) { m_mode = mode; }
    void SetUseLastValues(bool useLast) { m_useLastValues = useLast; }
    void SetRedesign(bool redesign) { m_redesign = redesign; }
    void SetCurveData(const HhQx::CQxData& curve);
    // The element as the dialog left it (the handler relies on its drawn
    // entities).
    const HhQx::CQxData& ResultCurve() const { return m_resultCurve; }
    // The page of the current mode (null for an unknown mode).
    CAeamElementPage* ModePage();

    // The offset settings under the dialog's name: loaded into the page
    // before it opens, saved from it at OK.
    void LoadOffsetSettings();
    void SaveOffsetSettings();

    void OnReverse();
    void OnRefresh();
    void OnAdjustView();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CAeamOffSetSPPage m_offsetPage;
    CAeamLinePage m_linePage;
    CAeamArcPage m_arcPage;
    CAeamClothoidPage m_clothoidPage;

protected:
    void RestoreLastValues();
    void Layout();
    void SaveElementValues();
    void OnTabChanging(NMHDR* header, LRESULT* result);
    void OnTabChange(NMHDR* header, LRESULT* result);

private:
    int m_mode = 0;
    bool m_useLastValues = false;
    bool m_redesign = false;
    HhQx::CQxData m_resultCurve;
    CTabCtrl m_tabCtrl;
    bool m_tabsAdded = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace rampwork::element

#pragma GCC visibility pop
