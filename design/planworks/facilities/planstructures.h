// Bridges and culverts on the road plan: the dialog "绘制桥涵" / "编辑桥涵"
// fills a structure record and its drawing parameters, draws the structure
// at stations the user picks (roadcore's CDrawFormation) and keeps the
// structures in the road's profile composite data file "<code>.ZdData"
// (through the project index). Structures placed in draw mode wait in the
// project's "Temp\<code>.ZdData" until "确  定" with "保    存" merges them
// into the data file, which then starts the dynamic update "道路桥涵定义"
// (edit mode: "编辑道路桥涵"). `planworks_drawformation` shows the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"
#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>

namespace planworks {

// (planworks_drawformation mode): mode 0 asks for the road and draws
// structures, any other integer asks for the road and a drawn structure and
// edits it; a mode that is no integer is refused with
// "\n 参数类型错误! Dl_DefineStake (int)". No value.
int DrawFormationFn();

using FormationArray = CArray<ZDM::FormationData, const ZDM::FormationData&>;

// What UpdateZdData tells the dynamic update; the default one is a
// CDynUpdate of the dialog's kind.
class FormationUpdateTarget {
public:
    virtual ~FormationUpdateTarget() = default;
    virtual void SetBackUpFile(const CString& path) = 0;
    // Kind 0 an ordinary message, 2 a failure.
    virtual void Log(int kind, const CString& text) = 0;
    virtual void Start(CDynUpdate::EDataType kind, const CString& stakeCode, const AcArray<CStakeRange>& ranges) = 0;
};

// The drawing parameters as the record keeps them: "%d*%.3f*%.3f*%.3f*%.3f*
// %d*%.3f*%.3f" (L from spans, L, W, D, H, widths given, left, right).
CString FormationDisplayParam(bool useSpans, double length, double width, double d, double h, bool widthsGiven,
                              double left, double right);
// The structure into the list by its centre stake: with `replace` over the
// first entry within 0.01 of it; else (or with none that close) before the
// first entry of a larger stake, or at the end.
void PlaceFormation(FormationArray& list, const ZDM::FormationData& formation, bool replace);
// The structure's stake range: its centre ± half the sum of count × span.
CStakeRange FormationRange(const ZDM::FormationData& formation);

class CPMDrawQHDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1040,
        IDC_WIDTH = 1004,
        IDC_BOTTOM = 1005,
        IDC_LABEL = 1062,
        IDC_SPANS = 1087,
        IDC_LENGTH = 1108,
        IDC_ANGLE = 1205,
        IDC_NOTATION = 1207,
        IDC_PICTURE = 1208,
        IDC_TYPE = 1214,
        IDC_D = 1216,
        IDC_L_FROM_SPANS = 1220,
        IDC_H = 1221,
        IDC_INPUT_WIDTHS = 1225,
        IDC_LEFT = 1226,
        IDC_RIGHT = 1227,
        IDC_BROWSE = 1349,
        IDC_UPDATE_SETTINGS = 1350,
        IDC_DATA_FILE = 1398,
        IDC_SAVE = 1399,
        IDC_UPDATE = 1400,
        IDC_PLACE = 1480
    };
    enum { kDrawMode = 0, kEditMode = 1 };

    explicit CPMDrawQHDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CPMDrawQHDlg() override;

    // Before DoModal: the road's centre-line pieces and the mode; in edit
    // mode the entity carrying the structure's data and its position.
    AcDbObjectIdArray m_centreLine;
    int m_nMode = kDrawMode;
    AcDbObjectId m_idFormation;
    AcGePoint3d m_ptPosition;
    // What the update is told; null (the default) for the dynamic update.
    FormationUpdateTarget* m_updateTarget = nullptr;

    // Stores the structures in the data file (commit with "保    存") or in
    // the temporary file; the list is emptied once they are stored. False
    // (the structures then wait in the temporary file, when it takes them)
    // when a file does not read or write.
    bool UpdateZdData(FormationArray& formations, bool replace, bool commit);

    // The dialog values, named after their settings.
    int nType = 0;
    CString sKJ, sText;
    double sHeight = 0, sAng = 90;
    double m_dWid = 2, m_dLeng = 10, m_dd = 3, m_dH = 0;
    BOOL m_bL = FALSE, m_bInputWid = FALSE;
    double m_dLWid = 15, m_dRWid = 15;
    BOOL m_bSaveSection = FALSE, m_bUpdate = FALSE;
    CString m_strZdmDataFile;
    CString m_strTempFile;
    CString m_strStakeCode;
    FormationArray m_arrFormations;
    bool m_bDrawn = false;
    int m_nPicture = 0; // the bitmap of the type shown (0: none)

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnTypeChanged();
    void OnLFromSpans();
    void OnInputWidths();
    void OnSave();
    void OnUpdateSwitch();
    void OnUpdateSettings();
    void OnBrowse();
    void PlaceStructures();

private:
    void LoadSettings();
    void SaveSettings();
    void ReadValues();
    void ShowValues();
    void EnableSwitches();
    void ReadEditedStructure();
    CDynUpdate::EDataType Kind() const;
    // The structure at the station: drawn, recorded; false when not drawn.
    bool PlaceAt(double station, const AcGePoint3d& position);
    // A file's structures: read, or a new file of the road when missing;
    // false for a file that exists and does not read.
    bool OpenRoadData(const CString& path, ZDM::CXMLReadDZGZ& data);
    bool StoreInTemp(FormationArray& formations, AcArray<CStakeRange>& ranges);
    void Report(const CString& text, bool failed);

    CComboBox m_types;
    CSuperEdit m_editWidth, m_editBottom, m_editAngle, m_editD, m_editLength, m_editH, m_editLeft, m_editRight;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    bool m_staked = false;
    AcGePoint3d m_ptSecond;
    std::unique_ptr<CDynUpdate> m_dynUpdate;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
