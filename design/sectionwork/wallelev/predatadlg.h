// The wall design input files dialog "挡土墙前提数据" (resource 445): the
// data files the wall elevation design reads and its drag step. The
// elevation window puts its paths in, shows it and on OK takes them back
// trimmed; the dialog reads no file, it only checks that the five required
// ones exist.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/dialog.h"

class CDtqPreDataDlg : public CDialog {
public:
    enum {
        IDD = 445,
        IDC_PD_STEP = 201,
        IDC_PD_BGHN = 1000,
        IDC_PD_BGS = 1010,
        IDC_PD_HDM = 1011,
        IDC_PD_SPD = 1012,
        IDC_PD_MDB = 1013,
        IDC_PD_CG = 308,
        IDC_PD_JK = 309,
        IDC_PD_HDR = 310,
        IDC_PD_HTHN = 365,
        IDC_PD_DTQLM = 1015,
        IDC_PD_DL = 1016,
        IDC_PD_BROWSE_BGS = 475,
        IDC_PD_BROWSE_HDM = 484,
        IDC_PD_BROWSE_SPD = 485,
        IDC_PD_BROWSE_MDB = 486,
        IDC_PD_BROWSE_BGHN = 487,
        IDC_PD_BROWSE_CG = 488,
        IDC_PD_BROWSE_JK = 489,
        IDC_PD_BROWSE_HTHN = 490,
        IDC_PD_BROWSE_HDR = 491,
        IDC_PD_BROWSE_DTQLM = 492,
        IDC_PD_BROWSE_DL = 493,
    };
    explicit CDtqPreDataDlg(CWnd* parent = nullptr);

    CString m_strStep;  // drag step
    CString m_strBghn;  // *natural ground elevations (.bghn)
    CString m_strBgs;   // *design elevations (.bgs)
    CString m_strHdm;   // *earthwork sections (.hdm)
    CString m_strMdb;   // *wall size database (.mdb)
    CString m_strSpd;   // *slope parameters (.spd)
    CString m_strCg;    // superelevation (.cg)
    CString m_strHthn;  // soil replacement (.hth, .hthn)
    CString m_strJk;    // widening (.jk)
    CString m_strDtqLM; // wall elevation result (.dtqLM)
    CString m_strHdr;   // slope results (.hdr)
    CString m_strDl;    // broken chains (.dl)

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CString* Field(int editId);
};

#pragma GCC visibility pop
