// The move dialog "移动雨水口" ("移动分水点" for a watershed, dialog 106):
// the kerb exposure at the point and its distances to the points before and
// after with the grades of the two stretches; an edit, a spin step (1 mm a
// click, applied at once) or "应用" moves the point and redraws its segment;
// "确定" applies what is pending, "取消" puts the point back where it stood
// when the dialog opened or was last applied.
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace sawgutter {

class CMoveGullyDlg : public CAcUiDialog {
public:
    enum {
        IDD = 106,
        IDC_EXPOSURE = 108,
        IDC_EXPOSURE_SPIN = 109,
        IDC_BEFORE = 110,
        IDC_BEFORE_SPIN = 111,
        IDC_AFTER = 112,
        IDC_AFTER_SPIN = 113,
        IDC_BEFORE_GRADE = 114,
        IDC_AFTER_GRADE = 115,
        IDC_DRAG = 117,
        IDC_BEFORE_LABEL = 118,
        IDC_AFTER_LABEL = 119,
        IDC_APPLY = 161,
    };

    explicit CMoveGullyDlg(CWnd* parent = nullptr);
    ~CMoveGullyDlg() override;
    CMoveGullyDlg(const CMoveGullyDlg&) = delete;
    CMoveGullyDlg& operator=(const CMoveGullyDlg&) = delete;

    void SetKind(bool gully) { m_bGully = gully; }
    void SetRulerId(AcDbObjectId id) { m_idRuler = id; }
    void SetSymbolId(AcDbObjectId id) { m_idSymbol = id; }

    // The present point, its move range and the shown numbers.
    const ZDM::GullyOrShed& Current() const { return m_current; }
    double MoveRange() const { return m_dRange; }
    double Exposure() const { return m_dExposure; }
    double Before() const { return m_dBefore; }
    double After() const { return m_dAfter; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool InitDlg();
    void Refresh();
    void Show();
    // Reads the three edits (false when one is no number).
    void ReadEdits();
    // Moves the point to the distances and exposure shown; false (the point
    // stays, the user told) when the kerb top has a gap there.
    bool Apply();
    void Changed();

    bool m_bGully = true;
    AcDbObjectId m_idRuler;
    AcDbObjectId m_idSymbol;
    CZZCSketchMap m_sketch;
    ZDM::GullyOrShed m_current{};
    ZDM::GullyOrShed m_start{};
    ZDM::GullyOrShed m_before{};
    ZDM::GullyOrShed m_after{};
    bool m_bHasBefore = false;
    bool m_bHasAfter = false;
    double m_dRange = 0;
    double m_dExposure = 0;
    double m_dBefore = 0;
    double m_dAfter = 0;
    double m_dBeforeGrade = 0;
    double m_dAfterGrade = 0;
    bool m_bChanged = false;
    CSuperEdit m_editExposure, m_editBefore, m_editAfter;
    CSpinButtonCtrl m_spinExposure, m_spinBefore, m_spinAfter;
};

} // namespace sawgutter

#pragma GCC visibility pop
