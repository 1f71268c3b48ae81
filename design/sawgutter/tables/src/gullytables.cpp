// The plan gully tables (gullytables.h).
#include "sawgutter/tables/gullytables.h"
#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"

#include "base/crt.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace sawgutter {

namespace {

// Sheet and page geometry at 1:1000 (times the scale factor).
constexpr double kSheetStep = 520;
constexpr double kSheetWidth = 420;
constexpr double kSheetHeight = 297;
constexpr double kBlockStep = 105.9301;
constexpr double kTitleLeft = 28;
constexpr double kTitleUp = 98;
constexpr double kWidthFactor = 0.7;
constexpr double kFirstRow = 77;
constexpr double kRowStep = 7;
constexpr double kRowRise = 1.7;
constexpr double kStakeLeft = 40;
constexpr double kElevationLeft = 7;
constexpr double kDistanceRight = 23;
constexpr double kLabelRight = 2.5;
constexpr double kLabelDown = 95.5;
constexpr double kTotalDown = 102.5;
constexpr double kDefaultTextHeight = 3.5;
constexpr int kDefaultDecimals = 3;
constexpr int kMetresPerKm = 1000;

long long Whole(double stake) {
    return static_cast<long long>(std::trunc(stake));
}

} // namespace

std::vector<TablePage> BuildTablePages(const std::vector<ZDM::GullyOrShed>& rows) {
    std::vector<TablePage> pages;
    if (rows.empty()) return pages;
    pages.push_back({rows[0].stake, 0, -1});
    int onPage = 0;
    int label = 1;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const long long prev = Whole(rows[i - 1].stake);
        const long long cur = Whole(rows[i].stake);
        ++onPage;
        const bool kmBreak = prev / kMetresPerKm != cur / kMetresPerKm || (prev < 0 && cur >= 0) || (prev > 0 && cur <= 0);
        if (kmBreak) {
            pages.push_back({rows[i].stake, static_cast<int>(i), label});
            onPage = 0;
            label = 1;
        } else if (onPage == kRowsPerPage) {
            pages.push_back({rows[i].stake, static_cast<int>(i), -1});
            onPage = 0;
            ++label;
        } else {
            ++label;
        }
    }
    pages.push_back({rows.back().stake, static_cast<int>(rows.size()), label});
    return pages;
}

CGullyCountOpt::CGullyCountOpt() {
    int scale = 0;
    m_dScale = DL::GetDrawingScale(scale) && scale > 0 ? scale / 1000.0 : 1.0;
    double height = 0;
    m_dTextHeight = (DL::GetTextHeight(height) && height > 0 ? height : kDefaultTextHeight) * m_dScale;
    int decimals = 0;
    m_nDecimals = DL::GetDimPrec(decimals) ? decimals : kDefaultDecimals;
}

bool CGullyCountOpt::ChooseRoad() {
    resbuf* filter = acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0);
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车道路主桩号 / 选择道路中心线:", keywords, filter, picked, at);
        if (rc == 2) {
            m_idRoad = picked;
            break;
        }
        if (rc == 4) {
            acutRelRb(filter);
            return false;
        }
        if (rc != 3) continue;
        // Enter: the main road.
        CString code;
        if (!DL::GetMainStake(code) || code.IsEmpty()) {
            acutPrintf(L"\n提示：当前工程中没有定义主桩代号。");
            continue;
        }
        resbuf* byCode = acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001,
                                       DL::EscapeWildcards(CString(L"DOZI_") + code).GetString(), 0);
        Tarvel::CAcSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(byCode) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
        acutRelRb(byCode);
        if (ids.isEmpty()) {
            acutPrintf(L"\n提示：没有搜索到主桩代号对应的道路，请重试。");
            acutRelRb(filter);
            return false;
        }
        m_idRoad = ids[0];
        break;
    }
    acutRelRb(filter);
    return true;
}

void CGullyCountOpt::CollectRoadGullies() {
    if (!ChooseRoad()) return;
    DL::GetRoadStakeCode(m_idRoad, m_strStakeCode);
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", -3, 1001, kPlaneApp, 0);
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray gullies;
    if (set.allSelect(filter) == Tarvel::CAcSelSet::kSelected) set.asArray(gullies);
    acutRelRb(filter);
    if (gullies.isEmpty()) {
        acutPrintf(L"\n 图上没有雨水口实体!");
        return;
    }
    acedSetStatusBarProgressMeter(L"正在计算，ESC取消", 0, gullies.length() - 1);
    CRoadStake road(m_idRoad, false);
    m_rows.clear();
    // Two symbols at one place are one gully (a drawing of before, where the
    // layout and the plan drawing both placed it).
    std::vector<AcGePoint3d> taken;
    for (int i = 0; i < gullies.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            m_rows.clear();
            return;
        }
        CEntityOnPlane gully;
        gully.SetEntityId(gullies[i]);
        if (!gully.ReadXdata() || gully.GetStakeCode().CompareNoCase(m_strStakeCode) != 0) continue;
        const AcGePoint3d place = gully.GetPosition();
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const AcGePoint3d& other) { return other.distanceTo(place) < road::kSamePoint; }))
            continue;
        taken.push_back(place);
        double stake = 0;
        if (!gully.GetStakeOnRoad(&road, stake)) {
            acutPrintf(L"\n雨水口(%.3f, %.3f)不在道路上，不参加统计。", gully.GetPosition().x, gully.GetPosition().y);
            continue;
        }
        ZDM::GullyOrShed row;
        row.stake = stake;
        row.second = gully.GetElevation();
        row.gully = true;
        row.fourth = gully.GetAxisOffset();
        m_rows.push_back(row);
    }
    acedRestoreStatusBar();
    std::stable_sort(m_rows.begin(), m_rows.end());
    acutPrintf(L"\n 此条道路的雨水口的数量为：%d\n", static_cast<int>(m_rows.size()));
    if (!m_rows.empty()) DrawGullyTables();
}

AcDbObjectId CGullyCountOpt::AddText(const CString& text, const AcGePoint3d& at, double height) const {
    auto* made = new AcDbText(at, text, AcDbObjectId(), height);
    made->setWidthFactor(kWidthFactor);
    AcDbObjectId id;
    if (KV::Append(made, id) != Acad::eOk) {
        delete made;
        return AcDbObjectId();
    }
    made->close();
    return id;
}

void CGullyCountOpt::FillTablePage(double x, double y, int k) {
    const int n = static_cast<int>(m_pages.size());
    if (k >= n - 1) return;
    CString format;
    format.Format(L"%%.%df", m_nDecimals);
    double h = kFirstRow;
    for (int i = m_pages[static_cast<std::size_t>(k)].m_nFirst; i < m_pages[static_cast<std::size_t>(k + 1)].m_nFirst; ++i) {
        const ZDM::GullyOrShed& row = m_rows[static_cast<std::size_t>(i)];
        const double rowY = y + (h + kRowRise) * m_dScale;
        CString text;
        text.Format(format, row.stake);
        AddText(text, AcGePoint3d(x - kStakeLeft * m_dScale, rowY, 0), m_dTextHeight);
        text.Format(format, row.second);
        AddText(text, AcGePoint3d(x - kElevationLeft * m_dScale, rowY, 0), m_dTextHeight);
        text.Format(format, row.fourth);
        AddText(text, AcGePoint3d(x + kDistanceRight * m_dScale, rowY, 0), m_dTextHeight);
        h -= kRowStep;
    }
    const TablePage& end = m_pages[static_cast<std::size_t>(k + 1)];
    if (end.m_nLabel == -1) return;
    CString label;
    label.Format(L"%d", end.m_nLabel);
    AddText(label, AcGePoint3d(x + kLabelRight * m_dScale, y - kLabelDown * m_dScale, 0), m_dTextHeight);
    if (k + 1 == n - 1) {
        label.Format(L"%d", static_cast<int>(m_rows.size()));
        AddText(label, AcGePoint3d(x + kLabelRight * m_dScale, y - kTotalDown * m_dScale, 0), m_dTextHeight);
    }
}

void CGullyCountOpt::DrawGullyTables() {
    ads_point picked;
    if (acedGetPoint(nullptr, L"\n 请选择雨水口统计表左下角点:", picked) != RTNORM) return;
    const AcGePoint3d p(picked[0], picked[1], picked[2]);
    const CString setting = DlTitleframes::GetTitleframesSetting(L"A3");
    const int kind = KV::SettingInteger(KV::GetWordFromStr(setting, 4, L' '), 0, L"图框设置A3");
    m_pages = BuildTablePages(m_rows);
    const int n = static_cast<int>(m_pages.size());
    const int sheets = (n - 2) / 3 + 1;
    const CString user = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->UserSettingsDir()) : CString();
    const CString install =
        g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) + L"\\RuzidaRuruvar\\sys" : CString();
    for (const wchar_t* name : {L"zz_ysktjb.dwg", L"zz_ysktjb_hj.dwg"}) {
        const CString mine = user + L"\\" + name;
        if (KV::IsExist(mine)) continue;
        const CString shipped = install + L"\\" + name;
        if (!KV::IsExist(shipped)) {
            ::MessageBox(adsw_acadMainWnd(), L"错误：找不到文件：" + shipped + L"\n\n软件可能被破坏，请重新安装。",
                         L"Tarvel提示", MB_OK | MB_ICONERROR);
            return;
        }
        ::CopyFile(shipped, mine, TRUE);
    }
    for (int j = 0; j < sheets; ++j) {
        const AcGePoint2d origin(p.x + j * kSheetStep * m_dScale, p.y);
        resbuf* frame = DlTitleframes::DrawTitleframes(origin, kSheetWidth, kSheetHeight, 0, kind, false);
        AcGePoint3d centre(origin.x + kSheetWidth / 2 * m_dScale, origin.y + kSheetHeight / 2 * m_dScale, 0);
        if (frame != nullptr) {
            AcGePoint3d upper, lower;
            DlTitleframes::GetTitleframesCenterPt(frame, kind, centre, upper, lower);
            acutRelRb(frame);
        }
        AddText(L"雨 水 口 数 量 统 计 表",
                AcGePoint3d(centre.x - kTitleLeft * m_dScale, centre.y + kTitleUp * m_dScale, 0), 1.5 * m_dTextHeight);
        for (int c = 0; c < 3; ++c) {
            const int t = 3 * j + c;
            const AcGePoint3d q(centre.x + (c - 1) * kBlockStep * m_dScale, centre.y, centre.z);
            const CString block = user + (t == n - 2 ? L"\\zz_ysktjb_hj.dwg" : L"\\zz_ysktjb.dwg");
            AcDbObjectId id;
            DL::InsertBlock(block, q, 0, AcGeScale3d(m_dScale, m_dScale, m_dScale), id);
            FillTablePage(q.x, q.y, t);
        }
    }
}

} // namespace sawgutter
