// The dynamic update's options dialog and CDynUpdate::ShowDynUpdateUI.
#include "dynupdatedlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "roadstore/projmanager.h"
#include "win/files.h"

#include <algorithm>
#include <initializer_list>

using namespace dynupdatedlg;

namespace {

using namespace platform::dialogstyle;
// Read-only because the paths come from CDynUpdate::AdjustValue and are only displayed; OnOK does
// not read them back.
constexpr DWORD kPath = kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;

platform::DialogControlTemplate Box(UINT id, const wchar_t* caption, short x, short y, short cx = 80) {
    return {id, L"Button", caption, kCheck, {x, y, cx, 10}};
}
platform::DialogControlTemplate Path(UINT id, short x, short y) {
    return {id, L"Edit", L"", kPath, {x, y, 180, 12}};
}
// The id -1 marks a control that no code looks up.
platform::DialogControlTemplate Group(const wchar_t* caption, short x, short y, short cx, short cy) {
    return {static_cast<UINT>(-1), L"Button", caption, kChild | BS_GROUPBOX, {x, y, cx, cy}};
}
platform::DialogControlTemplate Label(UINT id, const wchar_t* caption, short x, short y, short cx = 100) {
    return {id, L"Static", caption, kChild | SS_LEFT, {x, y, cx, 8}};
}

// kResult and kEwkResult occupy the same place at 15, 66, and Visible shows one of them according
// to the kind. WS_GROUP on the first radio button opens the group of three, so that choosing one
// clears the other two.
const platform::ResourceRegistration
    kUpdateDlgResources(
        {
            .dialogs = {{.id = CDynUpdateDlg::IDD,
                         .caption = L"关联更新",
                         .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         .rect = {0, 0, 296, 323},
                         .fontName = L"宋体",
                         .fontSize = 9,
                         .controls =
                             {
                                 Group(L"更新", 5, 3, 286, 296),
                                 Box(kSelectAll, L"全选", 12, 14, 40),
                                 Box(kBackUp, L"图形更新前保存备份", 60, 14, 100),
                                 Group(L"文件", 10, 27, 276, 130),
                                 Box(kBgz, L"纵断自然标高", 15, 38),
                                 Path(kBgzPath, 100, 37),
                                 Box(kBghn, L"横断自然标高", 15, 52),
                                 Path(kBghnPath, 100, 51),
                                 Box(kResult, L"戴帽结果文件", 15, 66),
                                 Box(kEwkResult, L"土方结果文件", 15, 66),
                                 Label(kHdrLabel, L"放坡结果文件", 25, 80, 70),
                                 Path(kHdrPath, 100, 79),
                                 Label(kEwkLabel, L"土方结果文件", 25, 94, 70),
                                 Path(kEwkPath, 100, 93),
                                 Label(kStakeListLabel, L"土方结果文件桩号列表生成方式:", 25, 108, 150),
                                 {kFromStakeList,
                                  L"Button",
                                  L"由桩号列表文件生成",
                                  kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                                  {25, 120, 80, 10}},
                                 {kFromBasisData,
                                  L"Button",
                                  L"由前提数据文件生成",
                                  kChild | BS_AUTORADIOBUTTON,
                                  {108, 120, 80, 10}},
                                 {kFromEwkFile,
                                  L"Button",
                                  L"使用原文件桩号",
                                  kChild | BS_AUTORADIOBUTTON,
                                  {191, 120, 80, 10}},
                                 Box(kZdmj, L"征地线文件", 15, 136),
                                 Path(kZdmjPath, 100, 135),
                                 Group(L"图形", 10, 160, 276, 40),
                                 Box(kRoadDim, L"平面构筑物标注", 15, 171),
                                 Box(kStakeDimElev, L"桩号标注高程值", 100, 171),
                                 Box(kProfileView, L"纵断图", 185, 171),
                                 Box(kTransectView, L"横断图", 15, 185),
                                 Box(kSlopeLine, L"示坡线", 100, 185),
                                 Box(kLandUseView, L"征地线", 185, 185),
                                 Group(L"表格", 10, 203, 276, 92),
                                 Box(kHorzCurveTable, L"平曲线表", 15, 214),
                                 Box(kInterCurveTable, L"立交曲线表", 150, 214),
                                 Box(kStakeCoordTable, L"逐桩坐标表", 15, 227),
                                 Box(kBCStakeTable, L"总里程及断链桩号表", 150, 227, 100),
                                 Box(kRoadWidenTable, L"加宽面积表", 15, 240),
                                 Box(kVertCurveTable, L"竖曲线表", 150, 240),
                                 Box(kSubgradeDsgnTable, L"路基设计表", 15, 253),
                                 Box(kLandUseTable, L"占地面积表", 150, 253),
                                 Box(kEWKTable, L"土方计算表", 15, 266),
                                 Box(kSubgradeEWKTable, L"路基土石方计算表", 150, 266, 100),
                                 Box(kSlopeAreaTable, L"边坡面积表", 15, 279),
                                 Box(kSlopeWorksTable, L"护坡工程量表", 150, 279),
                                 {IDOK,
                                  L"Button",
                                  L"确定",
                                  kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                  {180, 304, 50, 14}},
                                 {IDCANCEL,
                                  L"Button",
                                  L"取消",
                                  kChild | WS_TABSTOP | BS_PUSHBUTTON,
                                  {236, 304, 50, 14}},
                             }}},
        });

// The boxes of the dialog, in its order.
constexpr int kBoxes[] = {kSelectAll,
                          kBackUp,
                          kBgz,
                          kBghn,
                          kResult,
                          kEwkResult,
                          kZdmj,
                          kRoadDim,
                          kStakeDimElev,
                          kProfileView,
                          kTransectView,
                          kSlopeLine,
                          kLandUseView,
                          kHorzCurveTable,
                          kInterCurveTable,
                          kStakeCoordTable,
                          kBCStakeTable,
                          kRoadWidenTable,
                          kVertCurveTable,
                          kSubgradeDsgnTable,
                          kLandUseTable,
                          kEWKTable,
                          kSubgradeEWKTable,
                          kSlopeAreaTable,
                          kSlopeWorksTable};
// Every control the kind decides about (all but "全选" and the backup box).
constexpr int kOptions[] = {kBgz,
                            kBgzPath,
                            kBghn,
                            kBghnPath,
                            kResult,
                            kEwkResult,
                            kHdrLabel,
                            kHdrPath,
                            kEwkLabel,
                            kEwkPath,
                            kStakeListLabel,
                            kFromStakeList,
                            kFromBasisData,
                            kFromEwkFile,
                            kZdmj,
                            kZdmjPath,
                            kRoadDim,
                            kStakeDimElev,
                            kProfileView,
                            kTransectView,
                            kSlopeLine,
                            kLandUseView,
                            kHorzCurveTable,
                            kInterCurveTable,
                            kStakeCoordTable,
                            kBCStakeTable,
                            kRoadWidenTable,
                            kVertCurveTable,
                            kSubgradeDsgnTable,
                            kLandUseTable,
                            kEWKTable,
                            kSubgradeEWKTable,
                            kSlopeAreaTable,
                            kSlopeWorksTable};
// The drawing and table boxes.
constexpr int kOutputs[] = {kStakeDimElev,      kProfileView,    kTransectView,   kSlopeLine,
                            kLandUseView,       kRoadDim,        kHorzCurveTable, kInterCurveTable,
                            kStakeCoordTable,   kBCStakeTable,   kRoadWidenTable, kVertCurveTable,
                            kSubgradeDsgnTable, kLandUseTable,   kEWKTable,       kSubgradeEWKTable,
                            kSlopeAreaTable,    kSlopeWorksTable};
// Dependencies and FileRules enable and disable these four as one set.
constexpr int kSectionTables[] = {kEWKTable, kSubgradeEWKTable, kSlopeAreaTable, kSlopeWorksTable};

// The drawing and table boxes with the switch each edits.
struct UpdateDlgSwitch {
    int id;
    BOOL CDynUpdateContent::*member;
};
// The file boxes are missing here because two of them, kResult and kEwkResult, share
// TransectResult; the constructor and Store handle them one by one. A new output box also belongs
// in kBoxes, kOptions and kOutputs, or its tick would not be drawn, its state not reset at
// opening, and BackUpRule would not count it.
constexpr UpdateDlgSwitch kUpdateDlgSwitches[] = {
    {kStakeDimElev, &CDynUpdateContent::StakeDimElev},
    {kProfileView, &CDynUpdateContent::ProfileView},
    {kTransectView, &CDynUpdateContent::TransectView},
    {kSlopeLine, &CDynUpdateContent::SlopeLine},
    {kLandUseView, &CDynUpdateContent::LandUseView},
    {kRoadDim, &CDynUpdateContent::RoadDim},
    {kHorzCurveTable, &CDynUpdateContent::HorzCurveTable},
    {kInterCurveTable, &CDynUpdateContent::InterCurveTable},
    {kStakeCoordTable, &CDynUpdateContent::StakeCoordTable},
    {kBCStakeTable, &CDynUpdateContent::BCStakeTable},
    {kRoadWidenTable, &CDynUpdateContent::RoadWidenTable},
    {kVertCurveTable, &CDynUpdateContent::VertCurveTable},
    {kSubgradeDsgnTable, &CDynUpdateContent::SubgradeDsgnTable},
    {kLandUseTable, &CDynUpdateContent::LandUseTable},
    {kEWKTable, &CDynUpdateContent::EWKTable},
    {kSubgradeEWKTable, &CDynUpdateContent::SubgradeEWKTable},
    {kSlopeAreaTable, &CDynUpdateContent::SlopeAreaTable},
    {kSlopeWorksTable, &CDynUpdateContent::SlopeWorksTable},
};

bool In(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Kinds whose subgrade design table follows the section results.
bool SubgradeFollowsResults(int kind) {
    // The numbers are EDataType values as passed in by ShowDynUpdateUI. Kinds 1 to 9, 12, 13, 15
    // and 21 also offer this table, but for them it stays enabled whatever the result box says,
    // and kind 17 has a rule of its own.
    return In(kind, {10, 11, 14, 18, 19, 20});
}

// The boxes each kind offers at opening.
std::vector<int> BaseSet(int kind) {
    // kResult has to stay the first element, because kind 21 overwrites element 0.
    const std::vector<int> results = {
        kResult,       kZdmj,     kTransectView,     kSlopeLine,      kLandUseView,    kSubgradeDsgnTable,
        kLandUseTable, kEWKTable, kSubgradeEWKTable, kSlopeAreaTable, kSlopeWorksTable};
    auto with = [&](std::initializer_list<int> more) {
        std::vector<int> set = results;
        set.insert(set.end(), more);
        return set;
    };
    if (kind == 0) return {kHorzCurveTable, kInterCurveTable, kStakeCoordTable, kBCStakeTable};
    if ((kind >= 1 && kind <= 9) || kind == 18 || kind == 19) return results;
    switch (kind) {
    case 10:
    case 11:
        return with({kProfileView});
    case 12:
        return with({kBghn, kStakeDimElev, kProfileView});
    case 13:
        return with({kStakeDimElev, kProfileView, kVertCurveTable});
    case 14:
        return with({kProfileView, kRoadDim});
    case 15:
        return with({kProfileView, kRoadWidenTable});
    case 16:
        return {kProfileView};
    case 17:
        // The profile view and the elevation labels are not listed for this kind; Dependencies
        // adds them once the ground elevation box is ticked and its file exists.
        return with({kBgz});
    case 20:
        return results;
    case 21: {
        std::vector<int> set = results;
        // Kind 21 offers the earthwork result box in place of the ordinary one; the other ten
        // entries stay the same.
        set[0] = kEwkResult;
        return set;
    }
    case 22:
        // The same five outputs that AdjustValue keeps for eTuFangJieGuo. No file box is offered,
        // so Dependencies enables the section tables without looking at a result box.
        return {kTransectView, kEWKTable, kSubgradeEWKTable, kSlopeAreaTable, kSlopeWorksTable};
    default:
        return {};
    }
}

bool UpdateDlgExists(const CString& path) {
    // PathFileExists also answers TRUE for a folder, so this tests that the path exists, not that
    // it is a file.
    return !path.IsEmpty() && ::PathFileExists(path) != FALSE;
}

} // namespace

HINSTANCE DynUpdateDlgResources() {
    // The dialog's constructor and ShowDynUpdateUI both take the module from here, so the template
    // is looked up where it was registered.
    return kUpdateDlgResources.Module();
}

// Takes a snapshot of which files exist. The paths must already have been filled in by
// AdjustValue, since an empty one counts as missing. The stake list has no path in the content, so
// it is looked up by stake code; a null code is taken as an empty one.
CDynUpdateFiles CDynUpdateFiles::Of(const CDynUpdateContent& c, const wchar_t* stakeCode) {
    CDynUpdateFiles files;
    files.stakeList = CProjManager::FileExist(CProjManager::eSl, stakeCode ? stakeCode : L"");
    files.ground = UpdateDlgExists(c.BgzFilePath);
    files.sectionGround = UpdateDlgExists(c.BghnFilePath);
    files.slopeResults = UpdateDlgExists(c.HdrFilePath);
    files.earthwork = UpdateDlgExists(c.EwkFilePath);
    files.land = UpdateDlgExists(c.ZdmjFilePath);
    return files;
}

// ---- the rules -------------------------------------------------------------

const int* CDynUpdateOptions::Boxes(int& count) {
    // The array is static, so the caller gets a view of it and must not free it.
    count = static_cast<int>(std::size(kBoxes));
    return kBoxes;
}

CDynUpdateOptions::CDynUpdateOptions(int kind, const CDynUpdateContent& c, const CDynUpdateFiles& files)
    : m_kind(kind), m_files(files) {
    Enable(kSelectAll, true);
    Enable(kBackUp, true);
    // Everything the kind decides about starts disabled, so that a control outside BaseSet stays
    // off unless a rule enables it. The ticks are set next, because the rules called at the end
    // read them.
    for (int id : kOptions)
        Enable(id, false);
    for (int id : BaseSet(kind))
        Enable(id, true);

    Set(kSelectAll, c.SelectAll != 0);
    Set(kBackUp, c.BackUpDwg != FALSE);
    Set(kBgz, c.BgzFile != FALSE);
    Set(kBghn, c.BghnFile != FALSE);
    // TransectResult is shown in one of two boxes, by kind. The other box is explicitly unticked
    // so that rules reading it see no result.
    Set(kResult, kind != 21 && c.TransectResult != FALSE);
    Set(kEwkResult, kind == 21 && c.TransectResult != FALSE);
    Set(kZdmj, c.ZdmjFile != FALSE);
    for (const UpdateDlgSwitch& s : kUpdateDlgSwitches)
        Set(s.id, c.*s.member != FALSE);
    m_stakeList = c.EwkFileStakeListType;
    // Repeats the fallback of AdjustValue for the files given here: type 0 without a stake list
    // file becomes 1, which selects the second radio button.
    if (m_stakeList == 0 && !files.stakeList) m_stakeList = 1;
    ApplyRules();
}

bool CDynUpdateOptions::Enabled(int id) const {
    // An id that was never entered counts as disabled; Checked likewise treats it as unticked.
    auto it = m_enabled.find(id);
    return it != m_enabled.end() && it->second;
}

bool CDynUpdateOptions::Checked(int id) const {
    auto it = m_checked.find(id);
    return it != m_checked.end() && it->second;
}

bool CDynUpdateOptions::Visible(int id) const {
    // The two result boxes overlap, so exactly one is visible: kEwkResult for kind 21, kResult
    // otherwise. For kind 21 the separate earthwork label is hidden as well, since the box carries
    // that caption itself.
    if (id == kEwkResult) return m_kind == 21;
    if (id == kEwkLabel || id == kResult) return m_kind != 21;
    return true;
}

void CDynUpdateOptions::ApplyRules() {
    // The order matters. Dependencies enables controls from the ticks without checking most files,
    // FileRules then turns off those whose file is missing, and BackUpRule counts what is left.
    // With the first two swapped, a missing file's controls could be enabled again.
    Dependencies();
    FileRules();
    BackUpRule();
}

void CDynUpdateOptions::Dependencies() {
    Enable(kBgzPath, On(kBgz));
    Enable(kBghnPath, On(kBghn));
    Enable(kHdrPath, On(kResult));
    Enable(kHdrLabel, On(kResult));
    // Ticking the box is not enough: outputs drawn from the ground elevations also need the file
    // itself.
    const bool groundUsable = On(kBgz) && m_files.ground;
    if (m_kind == 21) {
        for (int id : {kEwkPath, kStakeListLabel, kFromBasisData, kFromEwkFile})
            Enable(id, On(kEwkResult));
        Enable(kZdmjPath, On(kZdmj));
        Enable(kFromStakeList, On(kEwkResult) && m_files.stakeList);
    } else {
        // kZdmj follows the result box here but not for kind 21. Kind 0 also takes this branch, so
        // its TransectResult must already have been cleared, as AdjustValue does; otherwise the
        // land box would be enabled for a kind that does not offer it.
        for (int id : {kEwkPath, kEwkLabel, kZdmj, kStakeListLabel, kFromBasisData, kFromEwkFile})
            Enable(id, On(kResult));
        Enable(kZdmjPath, On(kZdmj) && On(kResult));
        Enable(kFromStakeList, On(kResult) && m_files.stakeList);
    }
    // Kinds 10 to 16 get the profile view unconditionally. Kind 17 gets it only with usable ground
    // elevations, so unticking kBgz there disables it at once.
    Enable(kProfileView, (m_kind >= 10 && m_kind <= 16) || (m_kind == 17 && groundUsable));
    Enable(kStakeDimElev, m_kind == 12 || m_kind == 13 || (m_kind == 17 && groundUsable));
    // Kind 21 ties the land outputs to the land box alone. The section view and slope lines are
    // not touched for it and keep the state BaseSet gave them.
    if (m_kind == 21) {
        Enable(kLandUseView, On(kZdmj));
        Enable(kLandUseTable, On(kZdmj));
        for (int id : kSectionTables)
            Enable(id, On(kEwkResult));
    } else if (m_kind == 22) {
        for (int id : kSectionTables)
            Enable(id, true);
    } else {
        // For the remaining kinds the drawings and tables made from sections need the result box,
        // and the two land outputs need the land box as well.
        Enable(kTransectView, On(kResult));
        Enable(kSlopeLine, On(kResult));
        Enable(kLandUseView, On(kZdmj) && On(kResult));
        Enable(kLandUseTable, On(kZdmj) && On(kResult));
        for (int id : kSectionTables)
            Enable(id, On(kResult));
    }
    if (SubgradeFollowsResults(m_kind))
        Enable(kSubgradeDsgnTable, On(kResult));
    else if (m_kind == 17)
        Enable(kSubgradeDsgnTable, On(kResult) || groundUsable);
}

void CDynUpdateOptions::FileRules() {
    if (!m_files.ground) {
        Enable(kBgz, false);
        Enable(kBgzPath, false);
    }
    if (!m_files.sectionGround) {
        Enable(kBghn, false);
        Enable(kBghnPath, false);
    }
    // The ordinary result box stands for two files, slope and earthwork results, and both must
    // exist. If only one is there, the whole group is turned off.
    const bool results = m_files.slopeResults && m_files.earthwork;
    // These kinds need only the earthwork file; a missing slope result file does not hold them
    // back.
    if (m_kind == 21 || m_kind == 22) {
        if (!m_files.earthwork) {
            for (int id :
                 {kEwkResult, kEwkPath, kStakeListLabel, kFromStakeList, kFromBasisData, kFromEwkFile})
                Enable(id, false);
            for (int id : kSectionTables)
                Enable(id, false);
        }
    } else if (!results) {
        for (int id : {kResult, kHdrPath, kHdrLabel, kEwkPath, kEwkLabel, kZdmj, kZdmjPath, kStakeListLabel,
                       kFromStakeList, kFromBasisData, kFromEwkFile, kTransectView, kSlopeLine, kLandUseView,
                       kLandUseTable})
            Enable(id, false);
        for (int id : kSectionTables)
            Enable(id, false);
        // Only kinds whose design table follows the results lose it here. Kind 12, for example,
        // keeps the table enabled without result files.
        if (SubgradeFollowsResults(m_kind)) Enable(kSubgradeDsgnTable, false);
    }
    // Applies to each kind: without the land file neither its box nor the two outputs made from it
    // can be used.
    if (!m_files.land) {
        for (int id : {kZdmj, kZdmjPath, kLandUseView, kLandUseTable})
            Enable(id, false);
    }
    // Needed because Dependencies looked only at the tick of the result box. For example, with
    // that box ticked, the earthwork file missing and kBgz unticked, the table was enabled there
    // and is turned off here, as neither source is usable.
    if (m_kind == 17 && (!results || !On(kResult)) && (!m_files.ground || !On(kBgz)))
        Enable(kSubgradeDsgnTable, false);
}

// The backup box is offered only while at least one drawing or table output is both enabled and
// ticked; ticking file boxes alone does not enable it. The tick itself is not changed here.
void CDynUpdateOptions::BackUpRule() {
    bool any = false;
    for (int id : kOutputs)
        any = any || (Enabled(id) && On(id));
    Enable(kBackUp, any);
}

void CDynUpdateOptions::SelectAll() {
    Set(kBackUp, true);
    // The order of this list matters: kResult has to be ticked before kZdmj is reached, because
    // the land box depends on it.
    for (int id : {kBgz, kBghn, kResult, kEwkResult, kZdmj}) {
        // The land box may still be disabled from the time the result box was unticked, and the
        // rules have not run again yet, so it is enabled by hand. If the land file is missing,
        // ApplyRules disables it again below.
        if (id == kZdmj && On(kResult) && Enabled(kResult)) Enable(kZdmj, true);
        if (Enabled(id)) Set(id, true);
    }
    for (int id : kOutputs)
        if (Enabled(id)) Set(id, true);
    ApplyRules();
    // A second pass is needed because ticking the file boxes can enable more outputs. For kind 10
    // with the result box unticked, the section view is disabled in the first pass, enabled by
    // ApplyRules and ticked only here.
    for (int id : kOutputs)
        if (Enabled(id)) Set(id, true);
    // The second pass may have ticked the first usable output, so the backup box is judged again.
    BackUpRule();
}

void CDynUpdateOptions::Click(int id) {
    if (id == kFromStakeList || id == kFromBasisData || id == kFromEwkFile) {
        // The three ids must be consecutive and in this order: the difference is the stored type,
        // so kFromBasisData gives 1 and kFromEwkFile gives 2.
        m_stakeList = id - kFromStakeList;
        return;
    }
    // A click on a disabled control changes nothing, so callers may pass on an id without checking
    // it first.
    if (!Enabled(id)) return;
    Set(id, !On(id));
    if (id == kSelectAll) {
        // Unticking "全选" leaves the other boxes as they are; only ticking it spreads to them.
        if (On(kSelectAll)) SelectAll();
        return;
    }
    ApplyRules();
    // Runs after the rules, so a box they have just enabled but nobody has ticked also takes the
    // tick off "全选". It works in this direction only: ticking the last open box by hand does not
    // tick "全选".
    for (int box : {kBackUp, kBgz, kBghn, kResult, kEwkResult, kZdmj}) {
        if (Enabled(box) && !On(box)) Set(kSelectAll, false);
    }
    for (int box : kOutputs)
        if (Enabled(box) && !On(box)) Set(kSelectAll, false);
}

// Writes back the switches and the stake list type; the file paths in c are left untouched.
void CDynUpdateOptions::Store(CDynUpdateContent& c) const {
    c.SelectAll = On(kSelectAll) ? 1 : 0;
    c.BackUpDwg = On(kBackUp);
    c.BgzFile = On(kBgz);
    c.BghnFile = On(kBghn);
    // Reads whichever of the two result boxes this kind shows, mirroring the constructor.
    c.TransectResult = m_kind == 21 ? On(kEwkResult) : On(kResult);
    c.ZdmjFile = On(kZdmj);
    c.EwkFileStakeListType = m_stakeList;
    for (const UpdateDlgSwitch& s : kUpdateDlgSwitches)
        c.*s.member = On(s.id);
}

// ---- the dialog ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDynUpdateDlg, CAcUiDialog)
ON_CONTROL_RANGE(BN_CLICKED, kSelectAll, kFromEwkFile, &CDynUpdateDlg::OnBox)
END_MESSAGE_MAP()

CDynUpdateDlg::CDynUpdateDlg(CWnd* parent) : CAcUiDialog(IDD, parent, DynUpdateDlgResources()) {}

CDynUpdateDlg::~CDynUpdateDlg() {
    delete m_options;
}

// Must be called before DoModal, because OnInitDialog builds the rules from these values. The
// content is copied, so the caller's object does not change while the dialog is open.
void CDynUpdateDlg::SetData(int kind, const CDynUpdateContent& content, const wchar_t* stakeCode) {
    m_kind = kind;
    m_content = content;
    m_stakeCode = stakeCode ? stakeCode : L"";
}

BOOL CDynUpdateDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // A second DoModal on the same object comes through here again, so the options of the first
    // run are released before new ones are made.
    delete m_options;
    // File existence is checked once, at opening; a file created or deleted while the dialog is
    // open does not change what is offered.
    m_options = new CDynUpdateOptions(m_kind, m_content, CDynUpdateFiles::Of(m_content, m_stakeCode));
    SetDlgItemText(kBgzPath, m_content.BgzFilePath);
    SetDlgItemText(kBghnPath, m_content.BghnFilePath);
    SetDlgItemText(kHdrPath, m_content.HdrFilePath);
    SetDlgItemText(kEwkPath, m_content.EwkFilePath);
    SetDlgItemText(kZdmjPath, m_content.ZdmjFilePath);
    Show();
    return TRUE;
}

// Copies the whole state of m_options to the controls. One click can change many boxes through the
// rules, so everything is redrawn instead of only the clicked control. m_options must exist, which
// its callers make sure of.
void CDynUpdateDlg::Show() {
    for (int id : kBoxes) {
        if (CWnd* item = GetDlgItem(id)) {
            item->EnableWindow(m_options->Enabled(id) ? TRUE : FALSE);
            item->ShowWindow(m_options->Visible(id) ? SW_SHOW : SW_HIDE);
            CheckDlgButton(id, m_options->Checked(id) ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    for (int id : kOptions) {
        // Boxes were handled above, ticks included. What is left are labels, path fields and the
        // radio buttons, whose choice is kept as a type and not as a tick.
        if (std::find(std::begin(kBoxes), std::end(kBoxes), id) != std::end(kBoxes)) continue;
        if (CWnd* item = GetDlgItem(id)) {
            item->EnableWindow(m_options->Enabled(id) ? TRUE : FALSE);
            item->ShowWindow(m_options->Visible(id) ? SW_SHOW : SW_HIDE);
        }
    }
    // Turns the type back into an id, the reverse of the subtraction in Click: type 2 selects
    // kFromEwkFile.
    const int chosen = kFromStakeList + m_options->StakeListType();
    for (int id : {kFromStakeList, kFromBasisData, kFromEwkFile})
        CheckDlgButton(id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

// Handles the clicks of all boxes and radio buttons through the range kSelectAll to kFromEwkFile
// in the message map. A new box needs an id inside that range, or its clicks do not arrive here.
void CDynUpdateDlg::OnBox(UINT id) {
    // The options exist only once OnInitDialog has made them.
    if (m_options == nullptr) return;
    const int control = static_cast<int>(id);
    const bool radio = control >= kFromStakeList && control <= kFromEwkFile;
    const bool checkedNow = IsDlgButtonChecked(control) == BST_CHECKED;
    // The box already changed its own state; the rules change it the same way.
    if (radio || checkedNow != m_options->Checked(control)) m_options->Click(control);
    Show();
}

void CDynUpdateDlg::OnOK() {
    if (m_options != nullptr) {
        // The choice goes into m_content first, since that is what gets saved and what Content
        // hands to the caller. The result of the save does not hold up closing: the choice still
        // applies to this update if the settings file could not be written.
        m_options->Store(m_content);
        CDynUpdate::SaveDynUpDateContent(static_cast<CDynUpdate::EDataType>(m_kind), m_content);
    }
    CAcUiDialog::OnOK();
}

int CDynUpdate::ShowDynUpdateUI(CWnd* parent) {
    AcApDocManager* manager = AcApDocManager::instance();
    // Each push needs its pop, so no return may be added between the two, or AutoCAD would go on
    // looking up resources in this module.
    manager->pushResourceHandle(DynUpdateDlgResources());
    int result = IDCANCEL;
    {
        // The inner block ends the dialog's life before the resource handle is taken away again.
        CDynUpdateDlg dialog(parent);
        dialog.SetData(static_cast<int>(m_kind), m_content, m_stakeCode);
        result = static_cast<int>(dialog.DoModal());
        // Only OK takes over the edited switches; after a cancel m_content is as it was before.
        if (result == IDOK) m_content = dialog.Content();
    }
    manager->popResourceHandle();
    return result;
}
