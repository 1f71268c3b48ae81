// The culvert quantity estimate table.
#include "reporttables/culverts/culverttable.h"

#include "reporttables/records/moduleinstance.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "ed/aced.h"
#include "ui/commdlg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The culverts' columns: x of each text from the table's left edge, the
// table's width and the rows of a sheet.
constexpr double kCulvertColumnX[] = {6, 22, 69, 116, 138.7};
constexpr double kCulvertTableWidth = 361.1;
constexpr double kCulvertTableTop = 92;
constexpr double kCulvertRowHeight = 8;
constexpr int kCulvertRowsPerSheet = 20;

bool IsCulvert(const ZDM::FormationData& structure) {
    switch (structure.m_type) {
    case ZDM::FormationData::kBoxCulvert:
    case ZDM::FormationData::kPipeCulvert:
    case ZDM::FormationData::kSlabCulvert:
    case ZDM::FormationData::kArchCulvert:
        return true;
    default:
        return false;
    }
}

// Trailing zeros, then a trailing point, off a number with a point.
CString WithoutTrailingZeros(CString number) {
    if (number.Find(L'.') >= 0) {
        number.TrimRight(L'0');
        number.TrimRight(L'.');
    }
    return number;
}

} // namespace

CHanDongShuLiangGSB::CHanDongShuLiangGSB() {
    m_stakeFormat.GetSet();
}

bool CHanDongShuLiangGSB::ReadStructures() {
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CString path;
    CString stakeCode;
    if (DL::GetMainStake(stakeCode) && !stakeCode.IsEmpty())
        CProjManager::GetFilePath(CProjManager::eZdData, stakeCode, path, false);
    if (path.IsEmpty() || !KV::IsExist(path)) {
        CFileDialog dialog(TRUE, L"ZdData", path.IsEmpty() ? nullptr : path.GetString(),
                           OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, L"纵断综合文件 (*.ZdData)|*.ZdData||",
                           nullptr);
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
        if (dialog.DoModal() != IDOK) return false;
        path = dialog.GetPathName();
    }
    ZDM::CXMLReadDZGZ data;
    const CBrokenChain noChains;
    if (!data.ReadFile(path, &noChains)) {
        acutPrintf(L"\n文件：%s 读取错误，请使用“纵断”->“纵断综合数据定义”检查文件格式是否正确。", path.GetString());
        return false;
    }
    if (data.m_formations.IsEmpty()) {
        acutPrintf(L"\n文件：%s 当中没有涵洞数据，请使用“纵断”->“纵断综合数据定义”输入涵洞数据。", path.GetString());
        return false;
    }
    m_structures.Copy(data.m_formations);
    return true;
}

void CHanDongShuLiangGSB::Draw() {
    if (!reporttables::PickTableCorner(m_basePt, false)) return;
    reporttables::CSysVarHold cmdecho(L"CMDECHO");
    if (!reporttables::PrepareFixedSheets(L"bl_hdslgsb.dwg", m_settings, m_strTemplate)) return;
    CArray<ZDM::FormationData, const ZDM::FormationData&> culverts;
    for (INT_PTR i = 0; i < m_structures.GetSize(); ++i)
        if (IsCulvert(m_structures[i])) culverts.Add(m_structures[i]);
    for (int first = 0; first < culverts.GetSize(); first += kCulvertRowsPerSheet) {
        DrawSheet(culverts, first);
        m_basePt.x += reporttables::kFixedSheetStep * m_settings.scale;
    }
}

void CHanDongShuLiangGSB::DrawSheet(const CArray<ZDM::FormationData, const ZDM::FormationData&>& culverts,
                                    int first) {
    const double s = m_settings.scale;
    const AcGePoint3d centre = reporttables::DrawFramedTemplate(reporttables::kPaperA3, m_basePt, m_strTemplate, s, false);
    const AcGePoint3d origin(centre.x - kCulvertTableWidth / 2 * s, centre.y + kCulvertTableTop * s, 0);
    const int last = std::min(static_cast<int>(culverts.GetSize()), first + kCulvertRowsPerSheet);
    for (int index = first; index < last; ++index) {
        const ZDM::FormationData& culvert = culverts[index];
        const int r = index - first;
        const double y = origin.y + (-kCulvertRowHeight * (r + 2) + m_dTextOffset) * s;
        CString number;
        number.Format(L"%d", index + 1);
        const CString texts[] = {number, DL::StakeToFullDimStr(m_stakeFormat, culvert.m_centerStake),
                                 ZDM::FormationData::GetStrByFmDataType(culvert.m_type),
                                 SkewText(culvert.m_skewAngle, m_settings.precision), SpanText(culvert)};
        for (int column = 0; column < 5; ++column) {
            if (texts[column].IsEmpty()) continue;
            reporttables::CellText(texts[column], AcGePoint3d(origin.x + kCulvertColumnX[column] * s, y, 0),
                                   m_settings.textHeight, DL::kBottomLeft);
        }
    }
}

CString CHanDongShuLiangGSB::SpanText(const ZDM::FormationData& culvert) {
    CString text;
    const INT_PTR spans = std::min(culvert.m_spanCounts.GetSize(), culvert.m_spanLengths.GetSize());
    for (INT_PTR j = 0; j < spans; ++j) {
        CString span;
        span.Format(L"%d-%.4f", culvert.m_spanCounts[j], culvert.m_spanLengths[j]);
        text += WithoutTrailingZeros(span) + L"+";
    }
    text.TrimRight(L'+');
    return text;
}

CString CHanDongShuLiangGSB::SkewText(double radians, int precision) {
    return WithoutTrailingZeros(KV::FloatToStr(radians * 180.0 / std::numbers::pi, precision));
}

namespace reporttables {

int BlHanDongShuLiangGsbFn() {
    acedGetArgs();
    CHanDongShuLiangGSB table;
    if (table.ReadStructures()) table.Draw();
    return RTNORM;
}

} // namespace reporttables
