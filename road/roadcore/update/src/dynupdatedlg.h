// The dynamic update's options dialog "关联更新": which files, drawings and
// tables an update of one kind of data refreshes. CDynUpdateOptions holds
// the rules (what is enabled, what is on) apart from any window, so that the
// dialog only shows its state; CDynUpdate::ShowDynUpdateUI runs the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/update/dynupdate.h"

#include "hostui/acui.h"

#include <map>

namespace dynupdatedlg {

// The dialog's controls.
enum : int {
    kSelectAll = 301,
    kBackUp = 309,
    kBgz = 310,
    kBghn = 311,
    kBgzPath = 312,
    kBghnPath = 313,
    kResult = 314,
    kHdrPath = 315,
    kEwkPath = 316,
    kZdmj = 317,
    kZdmjPath = 318,
    kProfileView = 319,
    kTransectView = 320,
    kSlopeLine = 321,
    kLandUseView = 322,
    kHorzCurveTable = 323,
    kInterCurveTable = 324,
    kStakeCoordTable = 325,
    kBCStakeTable = 326,
    kRoadWidenTable = 327,
    kVertCurveTable = 328,
    kSubgradeDsgnTable = 329,
    kLandUseTable = 330,
    kEWKTable = 331,
    kSubgradeEWKTable = 332,
    kSlopeAreaTable = 333,
    kSlopeWorksTable = 334,
    kRoadDim = 336,
    kStakeDimElev = 339,
    kHdrLabel = 345,
    kEwkLabel = 346,
    kEwkResult = 347, // the results box of the automatic slope design
    kFromStakeList = 348,
    kFromBasisData = 349,
    kFromEwkFile = 350,
    kStakeListLabel = 351,
};

} // namespace dynupdatedlg

// Which of the road's files exist.
struct CDynUpdateFiles {
    bool stakeList = false;
    bool ground = false;        // profile ground line (at BgzFilePath)
    bool sectionGround = false; // cross-section ground (at BghnFilePath)
    bool slopeResults = false;  // HdrFilePath
    bool earthwork = false;     // EwkFilePath
    bool land = false;          // ZdmjFilePath

    // The files of the record's paths and the road's stake list.
    static CDynUpdateFiles Of(const CDynUpdateContent& content, const wchar_t* stakeCode);
};

// The state of the dialog's boxes for one kind of data.
class CDynUpdateOptions {
public:
    CDynUpdateOptions(int kind, const CDynUpdateContent& content, const CDynUpdateFiles& files);

    bool Enabled(int id) const;
    bool Checked(int id) const;
    bool Visible(int id) const;
    // 0 from the stake list, 1 from the basis data, 2 the earthwork file's stakes.
    int StakeListType() const { return m_stakeList; }

    // The user clicked a box (it changes its state) or chose a radio button.
    void Click(int id);
    void ChooseStakeListType(int type) { m_stakeList = type; }
    // Writes the boxes back into the record (paths and ranges untouched).
    void Store(CDynUpdateContent& content) const;

    // Every box the dialog shows, in its order.
    static const int* Boxes(int& count);

private:
    void ApplyRules();
    void Dependencies();
    void FileRules();
    void BackUpRule();
    void SelectAll();
    void Set(int id, bool on) { m_checked[id] = on; }
    void Enable(int id, bool on) { m_enabled[id] = on; }
    bool On(int id) const { return Checked(id); }

    int m_kind;
    CDynUpdateFiles m_files;
    int m_stakeList = 1;
    std::map<int, bool> m_enabled;
    std::map<int, bool> m_checked;
};

class CDynUpdateDlg : public CAcUiDialog {
public:
    enum { IDD = 233 };

    explicit CDynUpdateDlg(CWnd* parent = nullptr);

    // Before running: the kind, a copy of the switches and the road.
    void SetData(int kind, const CDynUpdateContent& content, const wchar_t* stakeCode);
    // After OK: the edited switches.
    const CDynUpdateContent& Content() const { return m_content; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnBox(UINT id);
    void Show();

    int m_kind = 0;
    CDynUpdateContent m_content;
    CString m_stakeCode;
    CDynUpdateOptions* m_options = nullptr;

public:
    ~CDynUpdateDlg() override;

    DECLARE_MESSAGE_MAP()
};

// The road library's resources (the dialog's template).
HINSTANCE DynUpdateDlgResources();

#pragma GCC visibility pop
