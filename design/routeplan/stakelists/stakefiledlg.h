// The stake list generation dialog ("生成桩号列表"): the stake list of the
// project's main road built from its plan, profile, cross-section and
// structure data, one option a kind of characteristic stake, shown and edited
// in the road library's stake list window and saved as or loaded from a stake
// list file (slfile.h). The options are kept in the dialog data store.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/model/stakelistwnd.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkdata.h"
#include "roadstore/groundmodel.h"
#include "roadstore/zddata.h"

#include "hostui/acui.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

class CStakeFileDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1195,
        IDC_JK = 1033,
        IDC_CG = 1017,
        IDC_BGHN = 1037,
        IDC_BGS = 1034,
        IDC_BGZ = 1018,
        IDC_JCK = 1035,
        IDC_ZDDATA = 1020,
        IDC_HJD = 1032,
        IDC_PMDIM = 1196,
        IDC_SQXJMZ = 1019,
        IDC_INTSTAKE = 1021,
        IDC_ADDONLY = 1036,
        IDC_INTERVAL = 1069,
        IDC_FILE = 1084,
        IDC_OPEN = 1058,
        IDC_SAVE = 1082,
        IDC_SETINTERVAL = 1079,
        IDC_GRIDPLACE = 1194,
        IDC_STAKELIST = 1197,
    };
    // The data files, in the order of the grid's items.
    enum FileKind { kJd, kCg, kJk, kBgz, kBgs, kBghn, kZdData, kFileKinds };

    CStakeFileDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CStakeFileDlg() override;

    // The grid item's browse button: a file chosen, its data read again and
    // the working range widened; the list is not rebuilt.
    void BrowseFile(int kind);
    void OnBtnOpen();
    void OnBtnSave();

    // The options (0 or 1).
    int m_bIsUseIntStake = 0, m_bIsUseBgz = 0, m_bIsUseCg = 0, m_bIsUseJk = 0, m_bIsUseBgs = 0,
        m_bIsUseJck = 0, m_bIsUseZdData = 0, m_bIsUseHjd = 0, m_bIsUseBghn = 0, m_bIsSqxjmz = 0,
        m_bIsUsePmdim = 0, m_bIsAddOnly = 0;
    int m_nInterGerStake = 20;
    CString m_strFile;
    CString m_strStakeCode;
    CString m_strPrjDir;
    CString m_paths[kFileKinds];
    double m_dStartStake = 9999999999.9;
    double m_dEndStake = -9999999999.9;

    Bghn::BghArray m_bghArr;
    ZDM::CBgsDataArray m_bgsArr;
    ZDM::CBgzDataArray m_bgzArr;
    CgJk::RoadSuperArray m_cgArr;
    CgJk::RoadWidenArray m_jkArr;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_qxArr;
    CArray<ZDM::FormationData, const ZDM::FormationData&> m_formations;
    CBrokenChain m_brokenChain;

    CStakeListWnd m_stakeList;
    CXTPPropertyGrid m_grid;
    CXTPPropertyGridItem* m_items[kFileKinds] = {};
    CToolTipCtrl m_tips;
    CEdit m_interval;

    // The densification interval of the band settings file (kvvrzdbt.dat,
    // seventh value of its first line); 0 when no copy can be read.
    static double DensifyInterval();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void OnClickOption(UINT id);
    void OnBtnSetInterval();

private:
    void LoadOptions();
    void SaveOptions();
    // Reads the kind's file into its data; widens the range on success.
    // `report` shows the message box of a failed superelevation, widening
    // or (browse) composite file read.
    bool ReadKind(int kind, bool report, bool browse);
    void ClearKind(int kind);
    void Widen(double start, double end);
    void Rebuild();
    void UpdateChecks();
    void EnableOptions();
    int* OptionOf(UINT id);
    CString GridValue(int kind) const;
    void TurnOff(UINT id, int kind, const wchar_t* noFile, const wchar_t* badFile);
    void SetTip(UINT id, const wchar_t* text);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
