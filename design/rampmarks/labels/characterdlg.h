// Feature-point label characters: (icdim_ppcpointset) runs
// CCharacterPtStrDlg (dialog 102 "特征点标注字符设置"), which chooses the set
// of feature-point names in use (pinyin "Chinese", English "English" or the
// user's own "Custom" of the character file PCCPointChar.xml) and edits the
// user's own set; the choice is "字符类型" of "特征点标注字符设置" in the
// project's kvvrcfg.ini. "确定" writes the three sets and then, unchanged,
// the file's tables of other names; a file that could not be read is not
// written over (only the choice is stored).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvetools/stakedimunit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

namespace rampmarks {

// (icdim_ppcpointset): no value whatever its arguments.
int PpcPointSetFn();

class CCharacterPtStrDlg : public CAcUiDialog {
public:
    enum {
        IDD = 102,
        IDC_PINYIN = 103,
        IDC_ENGLISH = 104,
        IDC_CUSTOM = 105,
        IDC_START = 106,
        IDC_ZH = 107,
        IDC_YZ = 108,
        IDC_END = 109,
        IDC_HZ = 110,
        IDC_YH = 111,
        IDC_GQ = 112,
        IDC_ZY = 113,
        IDC_HY = 114
    };

    explicit CCharacterPtStrDlg(CWnd* parent = nullptr);
    ~CCharacterPtStrDlg() override;

    CString m_sIniPath, m_sXmlPath;
    int m_nType = 0;
    PPCPointDimStr m_sets[3]; // "Chinese", "English", "Custom"
    std::vector<PPCPointDimStr> m_others; // the file's other tables, kept as read
    bool m_bRead = false;                 // the character file was read

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnPinyin();
    void OnEnglish();
    void OnCustom();
    DECLARE_MESSAGE_MAP()

private:
    void ShowNames(const PPCPointDimStr& names);
    void ReadNames(PPCPointDimStr& names) const;
    void EnableNames(bool on);
    void ChooseFixed(int type);

    int m_nShown = 0; // the type whose names are shown
};

} // namespace rampmarks

#pragma GCC visibility pop
