// The spiral parameter dialog: shows the parameters of drawn spiral
// polylines one at a time (start and end radius, length L or parameter A,
// start azimuth), lets the designer correct them, checks that the corrected
// spiral still ends at the polyline's end and writes its spiral record.
//
// List mode (the polylines the identification could not fit): "上一个",
// "下一个" and "保存缓和曲线参数"; "确定" is hidden. Single mode (one
// polyline, caption "修改缓和曲线参数"): "确定" saves and closes.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "editorkit/blinker.h"

#include "db/dbid.h"
#include "hostui/acui.h"

class CAlignIdentifyDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1093,
        IDC_R1 = 1069,
        IDC_R2 = 1084,
        IDC_R1_INFINITE = 1079,
        IDC_R2_INFINITE = 1184,
        IDC_START_CONNECTED = 1219,
        IDC_END_CONNECTED = 1220,
        IDC_GIVE_L = 1221,
        IDC_GIVE_A = 1222,
        IDC_L = 1223,
        IDC_A = 1224,
        IDC_AZIMUTH = 1225,
        IDC_PICK_AZIMUTH = 1226,
        IDC_SAVE = 1227,
        IDC_PREVIOUS = 1228,
        IDC_NEXT = 1229,
        IDC_COUNTER = 1230,
    };

    // List mode over a copy of the list.
    CAlignIdentifyDlg(const AcDbObjectIdArray& entities, CWnd* parent);
    // Single mode on one polyline.
    CAlignIdentifyDlg(AcDbObjectId entity, CWnd* parent);
    ~CAlignIdentifyDlg() override;

    BOOL DestroyWindow() override;

    // The shown values: radii (1e8 infinite), length, parameter, start
    // azimuth in degrees; which of L (0) and A (1) is given; whether the
    // radii are the connected curves'.
    double m_R1 = 1e8;
    double m_R2 = 1e8;
    double m_L = 100;
    double m_A = 100;
    double m_azimuth = 0;
    int m_given = 0;
    int m_startConnected = 0;
    int m_endConnected = 0;

    int Index() const { return m_index; }
    bool IsSingleMode() const { return m_mode == 1; }
    // Writes the shown spiral onto the shown polyline (see the messages in
    // the source); false leaves the dialog as it is.
    bool SaveCurrent();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnR1Infinite();
    void OnR2Infinite();
    void OnStartConnected();
    void OnEndConnected();
    void OnGivenChanged();
    void OnValueEdited();
    void OnPickAzimuth();
    void OnSave();
    void OnPrevious();
    void OnNext();

    DECLARE_MESSAGE_MAP()

private:
    void Derive();
    void UpdateEnabledStates();
    void Refresh();
    bool ReadControls();
    void ShowCurrent();
    bool LoadFromCurveData();
    void LoadMeasured();
    void Remember();
    bool LeavingAllowed();
    void MoveTo(int index);
    void Connected(bool atStart);
    AcDbObjectId Current() const;

    CSuperEdit m_editR1, m_editR2, m_editL, m_editA, m_editAzimuth;
    AcDbObjectIdArray m_entities;
    int m_index = 0;
    int m_mode = 0;
    bool m_refreshing = false;
    Tarvel::CEntityBlinker m_blinker;
    double m_saved[5] = {};
};

#pragma GCC visibility pop
