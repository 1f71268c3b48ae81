// Openings in the median of a divided road: the dialog "通道设计" lays out
// U-turn passages (a straight cut across the median closed by lines or
// arcs of the curve radius R) and access passages (an oblique cut whose
// four corners are filleted with R1 and R2) between the two median edges
// on "ROAD-1" that the user picks. Each passage's stake range is kept; at
// "确定" the ranges go to the road's pending list and, with "保存横断" and
// "关联更新" on, the road's section file is refreshed over them and the
// dynamic update "通道设计" starts (the shared RefreshSectionRanges).
// `planworks_tongdaosheji` asks for the road and shows the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "makerlibs/slidebutton.h"
#include "mfc/cstring.h"

namespace planworks {

class SectionRefreshTarget;

// (planworks_tongdaosheji): arguments ignored; no value.
int MedianPassageFn();

class CTongDaoDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1035,
        IDC_WIDTH = 1004,
        IDC_R1 = 1006,
        IDC_R2 = 1007,
        IDC_DIM = 1119,
        IDC_PICK_WIDTH = 1159,
        IDC_ACCESS = 1190,
        IDC_R1_LABEL = 1191,
        IDC_R2_LABEL = 1192,
        IDC_UTURN = 1193,
        IDC_OK = 1182,
        IDC_BROWSE = 1349,
        IDC_UPDATE_SETTINGS = 1381,
        IDC_SAVE_HDM = 1387,
        IDC_UPDATE = 1388,
        IDC_HDM_PATH = 1445,
        IDC_DESIGN = 1484
    };

    explicit CTongDaoDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CTongDaoDlg() override;

    // Asks for the road's centre line (Enter: the main road); false on
    // cancel. Keeps and highlights the pieces and reads the road's stakes.
    bool SelectRoad(AcDbObjectIdArray& ids);
    // The entry and exit edges of the design loop and the median width
    // between them; false when the user gives up.
    bool SelectMedianEdges();

    // One passage each; false (with the message shown) when it was not
    // built. The ranges of built passages are appended to m_arrRanges.
    bool DesignUTurnPassage();
    bool DesignAccessPassage();
    // Whether R1 and R2 fit the side m_dLineLen at the angle m_dAngel; else
    // the proposals box and false. A passage along the median (angle 0) is
    // refused.
    bool CheckPassageRadii();
    // The centre of an arc of radius R1 through A and B: the one right of
    // A→B with `right`, else the left one; false unless the circles about A
    // and B meet twice.
    bool GetArcCentre(AcGePoint3d a, AcGePoint3d b, AcGePoint3d& centre, bool right);
    // The host's ARC by centre, start and end (counter-clockwise), on the
    // layer.
    void DrawArcByCentre(AcGePoint3d centre, AcGePoint3d start, AcGePoint3d end, AcDbObjectId* arc,
                         const CString& layer);
    // The edge pieces at the mouth of the passage marked as not extracted.
    void MarkOpeningEdgePieces(AcDbObjectId entryPiece, AcDbObjectId exitPiece, AcGePoint3d p, AcGePoint3d q);

    // What the section refresh reads, writes and starts; null (the default)
    // for the road's .hdm file and the dynamic update.
    SectionRefreshTarget* m_refreshTarget = nullptr;

    double m_dWidth = 8;
    double m_dR1 = 1;
    double m_dR2 = 0.5;
    BOOL m_bDim = TRUE;
    BOOL m_bWidth = FALSE;
    bool m_bJctd = false; // the access passage; else the U-turn
    BOOL m_bSaveHdm = TRUE;
    BOOL m_bUpdate = TRUE;

    double m_dAngel = 0;
    double m_dLineLen = 0;
    double m_dMedianWidth = 0;
    AcDbObjectId m_idEntryEdge, m_idExitEdge;

    AcDbObjectIdArray m_idsAxis;
    bool m_bHasStake = false;
    CString m_strStakeCode;
    CRoadStake m_roadStake;
    CString m_strHdmPath;
    CString m_strRangeFile;
    AcArray<CStakeRange> m_arrRanges;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnUTurn();
    void OnAccess();
    void OnSwitches();
    void OnDim();
    void OnPickWidth();
    void OnUpdateSettings();
    void OnBrowse();
    void OnDesign();

private:
    void UpdateKindControls();
    void ReadValues();
    void ShowValues();
    void LoadSettings();
    void SaveSettings();
    // One median edge (entry or exit); false when the user gives up.
    bool SelectOneEdge(bool entry, AcDbObjectId& edge);
    // The passage's stake range between two points, when the road has
    // stakes.
    void RecordRange(AcGePoint3d from, AcGePoint3d to);
    bool StakeOf(AcGePoint3d point, double& stake) const;
    // The drawing backed up before the edges are cut, when the update will
    // refresh the section file.
    void BackUpBeforeCut();
    // The width dimension between two points, its line through the third.
    void AddWidthDim(AcGePoint3d first, AcGePoint3d second, AcGePoint3d line, double removed);
    // The ranges built go to the road's pending list (refreshed with the
    // switches given).
    void HandOverRanges(bool save, bool update);

    CSuperEdit m_editWidth, m_editR1, m_editR2;
    Tarvel::CSlideButton m_accessButton, m_uturnButton;
    CBrokenChain m_chains;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
