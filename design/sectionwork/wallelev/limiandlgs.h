// The elevation window's two small dialogs: "布设挡土墙" (446), the wall
// type and the fill or cut kind of the segments about to be laid out, and
// "设计结果查看" (449), the segments designed so far in a list.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/controls/listctrlex.h"

#include "roadcore/sectiondata/wallelevation.h"

#include "mfc/cstring.h"
#include "ui/dialog.h"

class CDtqLiMianNewDlg : public CDialog {
public:
    enum { IDD = 446, IDC_LN_TYPE = 488, IDC_LN_KIND = 489 };
    explicit CDtqLiMianNewDlg(CWnd* parent = nullptr);

    int m_nType = 0;     // 0-3 the standard types, then the user-defined walls
    int m_nKind = 0;     // 0 fill wall, 1 cut wall
    CString m_strMdb;    // the wall size database
    CString m_strDtqType; // the answer: "YXS", "FXS", "ZLS", "HZS" or a user wall's name

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CDtqLiMianSeeDlg : public CDialog {
public:
    enum { IDD = 449, IDC_LS_LIST = 490 };
    // The list's data columns.
    enum { kLsStart = 0, kLsEnd, kLsType, kLsFill, kLsStartH, kLsEndH, kLsLength, kLsSlope };
    explicit CDtqLiMianSeeDlg(CWnd* parent = nullptr);

    Dtq::CLiMianDataArray m_arrLiMian;
    sectionwork::CListCtrlEx& List() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    sectionwork::CListCtrlEx m_list;
};

#pragma GCC visibility pop
