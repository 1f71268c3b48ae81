// The traverse point results table.
#include "reporttables/traverse/daoxiandiancgb.h"

#include "reporttables/records/moduleinstance.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/dicadfile.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/projmanager.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The sheet's columns and rows: the table's corner from the centre, the
// text positions from the corner and the rows a sheet holds.
constexpr double kTraverseLeft = -180;
constexpr double kTraverseTop = 80;
constexpr double kTraverseRowHeight = 8;
constexpr double kTraverseNumberX = 6;
constexpr double kTraverseNameX = 18;
constexpr double kTraverseFirstX = 58;
constexpr double kTraverseSecondX = 108;
constexpr double kTraverseLengthX = 158;
constexpr double kTraverseAzimuthX = 218;
constexpr int kTraverseRowsPerSheet = 22;
// Two plain elements whose directions differ by less than this meet without a
// kink (radians).
constexpr double kTraverseKinkTol = 0.0001;

// Takes a drawing point (x east, y north) to survey coordinates (X north, Y east) through the
// drawing's coordinate relation. With no rotation set, drawing (500000, 3000000) becomes (3000000,
// 500000).
AcGePoint3d SurveyPoint(const AcGePoint3d& drawing) {
    const double in[3] = {drawing.x, drawing.y, drawing.z};
    double out[3] = {0, 0, 0};
    DL::TransCoord(in, out, 0);
    return AcGePoint3d(out[0], out[1], out[2]);
}

// The difference of two directions brought into (−π, π].
double DirectionDifference(double a, double b) {
    // fmod keeps the sign of a − b and gives a value strictly within ±2π, so one shift below is
    // enough. For a = 3 and b = −3 it gives 6, which becomes about −0.283. Exactly −π is moved to
    // π.
    double d = std::fmod(a - b, 2 * std::numbers::pi);
    if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    if (d <= -std::numbers::pi) d += 2 * std::numbers::pi;
    return d;
}

} // namespace

// The angle settings are read once, when the table is made. A setting that can't be read falls
// back to format 1 or precision 6, which writes a zero azimuth as 0°0'0".
CDaoXianDianCGB::CDaoXianDianCGB() {
    if (!DL::GetAngForm(m_nAngForm)) m_nAngForm = 1;
    if (!DL::GetAngPrec(m_nAngPrec)) m_nAngPrec = 6;
}

// The clockwise angle from north of a leg that runs dx east and dy north, in radians. Note the
// argument order: east comes first.
double CDaoXianDianCGB::Azimuth(double dx, double dy) {
    const double pi = std::numbers::pi;
    // A leg due east or west is settled here because the ratio below would divide by zero. Two
    // coincident points give 0.
    if (dy == 0) {
        if (dx < 0) return 3 * pi / 2;
        return dx > 0 ? pi / 2 : 0;
    }
    // r is the acute angle between the leg and the north-south axis, and the signs then choose the
    // quadrant. For dx = 10, dy = −10, r is π/4 and the azimuth π − π/4 = 3π/4.
    const double r = std::fabs(std::atan(dx / dy));
    if (dy > 0) return dx < 0 ? 2 * pi - r : r;
    if (dx < 0) return pi + r;
    return dx > 0 ? pi - r : pi;
}

// Gives an empty string when the angle can't be formatted, and DrawSheet then leaves the cell
// blank.
CString CDaoXianDianCGB::AzimuthText(double azimuth, int format, int precision) {
    wchar_t buffer[64] = {};
    if (acdbAngToS(azimuth, format, precision, buffer, 64) != RTNORM) return CString();
    CString text(buffer);
    // Format 0 is plain decimal degrees and comes without a unit letter, so one is added for the
    // replacement below to find. The drawing's text shows %%d as the degree sign.
    if (format == 0) text += L"d";
    text.Replace(L"d", L"%%d");
    return text;
}

// Fills m_qxDataArr from a file or from the drawing, then m_rows from it. Draw needs those rows,
// so it may run only after this has returned true.
bool CDaoXianDianCGB::GatherData() {
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    // Flag 0 lets an empty reply through. Enter therefore arrives as RTNONE and chooses the centre
    // line, F arrives as RTNORM and chooses the file, and anything else, such as Esc, ends the
    // command.
    acedInitGet(0, L"F");
    wchar_t answer[512] = {};
    const int rc = acedGetKword(L"\n选择交点文件<F>/回车图面提取线型信息", answer, 512);
    if (rc == RTNORM) {
        if (!ReadFile()) return false;
    } else if (rc == RTNONE) {
        if (!ReadCentreLine(stakeCode)) return false;
    } else {
        return false;
    }
    // An alignment of fewer than two elements is refused without a message.
    if (m_qxDataArr.GetSize() < 2) return false;
    BuildRows();
    return true;
}

// Lets the user choose the file and hands it to the reader that its extension names. Cancelling
// the dialog returns before m_qxDataArr is touched.
bool CDaoXianDianCGB::ReadFile() {
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    CString initial;
    if (!stakeCode.IsEmpty()) CProjManager::GetFilePath(CProjManager::eTjd, stakeCode, initial, false);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"tjd", initial.IsEmpty() ? nullptr : initial.GetString(),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       L"Tarvel交点文件(*.tjd)|*.tjd|积木法数据文件(*.icd)|*.icd|交点文件(*.jd)|*.jd|",
                       acedGetAcadFrame());
    // The dialog keeps only a pointer into folder's buffer, so folder has to live until DoModal
    // returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    m_qxDataArr.RemoveAll();
    CString path = dialog.GetPathName();
    path.Trim();
    // The last dot counts, since a folder name may hold one too: for "v1.2\road.icd" the extension
    // is "icd".
    const int dot = path.ReverseFind(L'.');
    const CString extension = dot >= 0 ? path.Mid(dot + 1) : CString();
    // Stays false for an extension none of the branches knows, so such a file ends in the same
    // message as one its reader refuses.
    bool read = false;
    if (extension.CompareNoCase(L"TJD") == 0) {
        CString code;
        read = HhQx::ReadJdFile(path, m_qxDataArr, true, code);
    } else if (extension.CompareNoCase(L"JD") == 0) {
        read = HhQx::ReadDICadJdFile(path, m_qxDataArr);
    } else if (extension.CompareNoCase(L"ICD") == 0) {
        read = HhQx::ReadICDFile(path, m_qxDataArr);
    }
    if (!read) {
        // Drops whatever records a reader added before it failed.
        m_qxDataArr.RemoveAll();
        acutPrintf(L"\n读取文件: %s 失败，请检查文件格式是否正确。", path.GetString());
        return false;
    }
    return true;
}

// Asks until it has a centre line or the user cancels. A pick reads the road of the picked entity,
// and Enter reads the road of the main stake code.
bool CDaoXianDianCGB::ReadCentreLine(const CString& stakeCode) {
    m_qxDataArr.RemoveAll();
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车主道路 / 点取道路中心线:", keywords, filter.get(), picked, at);
        if (rc == 2) {
            // A picked entity that can't be read ends the command, whereas a failure on the main
            // road further down asks again.
            if (HhQx::GetQxDataArr_NoDefineZh(picked, m_qxDataArr, false)) return true;
            m_qxDataArr.RemoveAll();
            acutPrintf(L"\n提取线型信息失败，请重试。");
            return false;
        }
        if (rc == 4) return false;
        // Result 3 covers both a missed pick and an empty reply. ERRNO 52 marks the empty reply,
        // and only that goes on to the main road.
        if (rc != 3 || KV::GetCADIntVar(L"ERRNO") != 52) continue; // the pick hit nothing of the filter
        if (stakeCode.IsEmpty()) {
            acutPrintf(L"\n提示：当前工程中没有定义主桩代号。");
            continue;
        }
        // The same application name finds the road's pieces and is handed to the reader of their
        // records.
        const CString app = L"DOZI_" + stakeCode;
        const AcDbObjectIdArray pieces = stakemodel::SelectByApp(app, L"Axis", L"LINE,ARC,*POLYLINE", false);
        if (pieces.isEmpty()) {
            acutPrintf(L"\n提示：没有搜索到主桩代号对应的道路，请重试。");
            continue;
        }
        if (HhQx::GetQxDataArr_DefineZh(pieces, m_qxDataArr, app)) return true;
        acutPrintf(L"\n提示：提取线型信息失败，请重试。");
        m_qxDataArr.RemoveAll();
    }
}

// Turns the curve records into points: QD at the start of the first, JD1, JD2 and so on at the
// intersection points, ZD at the end of the last. m_rows is emptied first, so a second call
// doesn't add to the first.
void CDaoXianDianCGB::BuildRows() {
    m_rows.RemoveAll();
    if (m_qxDataArr.IsEmpty()) return;
    int counter = 0;
    const auto addRow = [this](const CString& name, const AcGePoint3d& drawing) {
        CDrawData row;
        row.m_strName = name;
        row.m_pt = SurveyPoint(drawing);
        // The leg's length and azimuth are kept in the row of the point where it ends, so the
        // first row has none.
        if (!m_rows.IsEmpty()) {
            const AcGePoint3d& from = m_rows[m_rows.GetSize() - 1].m_pt;
            // Survey coordinates: X north, Y east.
            const double dx = row.m_pt.y - from.y;
            const double dy = row.m_pt.x - from.x;
            row.m_dLength = ge::planDistance(from, row.m_pt);
            // Worked out from the transformed points, so a rotated coordinate relation turns the
            // azimuths with it.
            row.m_dAzimuth = Azimuth(dx, dy);
        }
        m_rows.Add(row);
    };
    const auto addIp = [&](const AcGePoint3d& drawing) {
        CString name;
        name.Format(L"JD%d", ++counter);
        addRow(name, drawing);
    };
    addRow(L"QD", m_qxDataArr[0].m_spt);
    const INT_PTR count = m_qxDataArr.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const HhQx::CQxData& record = m_qxDataArr[i];
        // Type 1 carries one intersection point, any other non-zero type carries two in order, and
        // type 0 is a plain element without one. The counter runs on across all of them.
        if (record.nJdType == 1) {
            addIp(record.m_jd);
        } else if (record.nJdType != 0) {
            addIp(record.m_jd1);
            addIp(record.m_jd2);
        } else if (i + 1 < count && m_qxDataArr[i + 1].nJdType == 0) {
            // Two plain elements in a row give a point only where they meet at an angle: 0.00009
            // rad apart gives none, a right angle gives one. The end angle is worked out on a
            // copy, which leaves the stored record as it was read.
            HhQx::CQxData copy = record;
            const double end = copy.CalcEndAngle();
            if (std::fabs(DirectionDifference(m_qxDataArr[i + 1].dAng0, end)) >= kTraverseKinkTol)
                addIp(m_qxDataArr[i + 1].m_spt);
        }
    }
    addRow(L"ZD", m_qxDataArr[count - 1].m_ept);
}

// Asks for the corner, prepares the template and then draws the sheets one beside the other.
// m_basePt moves on with each sheet and ends one step beyond the last.
bool CDaoXianDianCGB::Draw() {
    if (!reporttables::PickTableCorner(m_basePt, true)) return false;
    reporttables::CSysVarHold cmdecho(L"CMDECHO");
    if (!reporttables::PrepareFixedSheets(L"bl_dxdcgb.dwg", m_settings, m_strTemplate)) return false;
    const int count = static_cast<int>(m_rows.GetSize());
    int first = 0;
    for (;;) {
        // With 23 rows the sheets cover indices 0 to 21 and 21 to 22; with 45 rows, 0 to 21, 21 to
        // 42 and 42 to 44. The overlap of one row means a sheet must hold at least two, or first
        // would never advance.
        const int last = std::min(count, first + kTraverseRowsPerSheet);
        DrawSheet(first, last);
        m_basePt.x += reporttables::kFixedSheetStep * m_settings.scale;
        if (last >= count) break;
        first = last - 1; // the next sheet begins again with this one's last row
    }
    return true;
}

// Draws the rows from first up to but not including last on one framed sheet. Offsets are in sheet
// units and are multiplied by the scale.
void CDaoXianDianCGB::DrawSheet(int first, int last) {
    const double s = m_settings.scale;
    const AcGePoint3d centre = reporttables::DrawFramedTemplate(reporttables::kPaperA3, m_basePt, m_strTemplate, s, false);
    const AcGePoint3d origin(centre.x + kTraverseLeft * s, centre.y + kTraverseTop * s, 0);
    const auto cell = [&](const CString& text, double x, double y) {
        if (text.IsEmpty()) return;
        reporttables::CellText(text, AcGePoint3d(origin.x + x * s, origin.y + y * s, 0), m_settings.textHeight,
                               DL::kBottomLeft);
    };
    const int precision = m_settings.precision;
    for (int index = first; index < last; ++index) {
        const CDrawData& row = m_rows[index];
        const int j = index - first;
        const double y = -kTraverseRowHeight * j - 6;
        CString number;
        // Numbers restart at 1 on each sheet, so a repeated row is numbered 22 on one sheet and 1
        // on the next.
        number.Format(L"%d", j + 1);
        cell(number, kTraverseNumberX, y);
        cell(row.m_strName, kTraverseNameX, y);
        cell(KV::FloatToStr(row.m_pt.x, precision), kTraverseFirstX, y);
        cell(KV::FloatToStr(row.m_pt.y, precision), kTraverseSecondX, y);
        // The top row's leg is not drawn here: on a later sheet it already stands on the one
        // before, and the very first point has none.
        if (j == 0) continue;
        const AcGePoint3d& from = m_rows[index - 1].m_pt;
        if (from.distanceTo(row.m_pt) <= ge::pointTolAt(AcGeContext::gTol, row.m_pt)) continue; // no leg
        // Halfway between the two rows the leg joins: for j = 1 the rows stand at −6 and −14 and
        // the leg at −10.
        const double between = -kTraverseRowHeight * j - 2;
        cell(KV::FloatToStr(row.m_dLength, precision), kTraverseLengthX, between);
        cell(AzimuthText(row.m_dAzimuth, m_nAngForm, m_nAngPrec), kTraverseAzimuthX, between);
    }
}

namespace reporttables {

// Draws only when the data was gathered. A cancelled prompt and a failed read both end in RTERROR.
int BlDaoXianDianCgbFn() {
    acedGetArgs();
    CDaoXianDianCGB table;
    if (!table.GatherData() || !table.Draw()) return RTERROR;
    return RTNORM;
}

} // namespace reporttables
