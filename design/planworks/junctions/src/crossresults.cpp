// The junction earthwork results (crossresults.h).
#include "planworks/junctions/crossresults.h"
#include "planworks/junctions/crossearth.h"
#include "planworks/junctions/crossway.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadstake.h"

#include "roadstore/brokenchain.h"
#include "roadstore/excelbase.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace planworks {
namespace {

// These two strings must stay equal to kSlopeLayer and kSlopeApp in crossearth.cpp, otherwise the
// erase below finds none of the drawn lines.
constexpr const wchar_t* kResultSlopeLayer = L"VR-ShiPoXian";
constexpr const wchar_t* kResultSlopeApp = L"路线交叉口";
constexpr const wchar_t* kResultTitle = L"交叉口土方结果表";
// The order fixes the columns of both the drawn table and the workbook, so the cells there must be
// rearranged along with it.
constexpr const wchar_t* kResultHeaders[7] = {L"交叉口名称", L"中心桩号", L"前范围", L"后范围",
                                              L"挖方",       L"填方",     L"总量"};

// A stake code usable as a file name in the project folder.
bool PlainFileNameComponent(const CString& name) {
    // The code becomes part of a path, where a separator or a dot name would lead to another
    // folder, and the remaining characters are not allowed in Windows file names.
    if (name.IsEmpty() || name == L"." || name == L"..") return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c < 32 || std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos) return false;
    }
    return true;
}

// The stake in the road's broken-chain notation at the drawing's stake
// precision.
CString JunctionStakeText(const CBrokenChain& chains, double stake) {
    return DL::SetBCStakePrec(chains.GetBCStake(stake, false), -1, false);
}

CString Fixed3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

} // namespace

CString JunctionSideStateText(const CString& stakeCode, double stake) {
    bool left = false, right = false;
    JunctionSideState(stakeCode, stake, left, right);
    if (left && right) return L"全部定义";
    if (left) return L"左侧定义";
    if (right) return L"右侧定义";
    return L"尚未定义";
}

// Source 0 takes the stakes from the road's crossings, and other values take them from the
// junction file. Volumes are not calculated here.
std::vector<JunctionResultRow> JunctionListRows(const CString& stakeCode, int source) {
    std::vector<JunctionResultRow> rows;
    if (stakeCode.IsEmpty()) return rows;
    CArray<double, double> stakes, first, second;
    if (source == 0) {
        CRoadStake(stakeCode, false).GetCrossZhArr(stakes);
    } else {
        GetCrossEarthInput().ReadJunctionRanges(stakes, first, second);
    }
    CBrokenChain chains(stakeCode);
    for (INT_PTR k = 0; k < stakes.GetSize(); ++k) {
        JunctionResultRow row;
        // The number is the position in this list, counted from 1, so the same junction can have
        // another name under the other source.
        row.name.Format(L"交叉口%d", static_cast<int>(k) + 1);
        row.stake = stakes[k];
        row.stakeText = JunctionStakeText(chains, stakes[k]);
        // The range arrays are filled only from the file. With source 0 they are empty and must
        // not be indexed, so a fixed 50 is shown.
        row.front = source == 0 ? CString(L"50") : Fixed3(first[k]);
        row.back = source == 0 ? CString(L"50") : Fixed3(second[k]);
        row.state = JunctionSideStateText(stakeCode, stakes[k]);
        rows.push_back(row);
    }
    return rows;
}

// False means only that the stake was not found on the road. A side whose earthwork fails is left
// out of the sums, so true can come with volumes of 0.
bool CalcJunctionVolumes(const CString& stakeCode, double stake, double& cut, double& fill) {
    cut = fill = 0;
    CRoadStake road(stakeCode, false);
    AcDbObjectId piece;
    if (!road.Zh_GetId(stake, piece)) return false;
    for (AcDbObjectId boundary : JunctionBoundaries(stakeCode, stake)) {
        CRoadCrossExtentImp side(boundary);
        if (!side.CalcEarthwork()) continue;
        cut += side.GetCutVolume();
        fill += side.GetFillVolume();
    }
    return true;
}

// Each row becomes one line with name, stake and cut volume, separated by spaces. The whole text
// is built in memory before the file is replaced, and the error text is set only when the result
// is false.
bool WriteJunctionResultFile(const CString& folder, const CString& stakeCode,
                             const std::vector<JunctionResultRow>& rows, CString& error) {
    if (!PlainFileNameComponent(stakeCode)) {
        error.Format(L"桩号代号不能作为文件名: %s", stakeCode.GetString());
        return false;
    }
    CString path;
    path.Format(L"%s\\%s.ewj", folder.GetString(), stakeCode.GetString());
    CBrokenChain chains(stakeCode);
    std::string bytes;
    for (const JunctionResultRow& row : rows) {
        const CString stake = JunctionStakeText(chains, row.stake);
        CString line;
        line.Format(L"%s %s %.3f", row.name.GetString(), stake.GetString(), row.cut);
        bytes += platform::FromWide(line.GetString()) + "\r\n";
    }
    if (!platform::ReplaceFileContents(platform::MapPath(path.GetString()), bytes)) {
        error.Format(L"无法写入文件: %s", path.GetString());
        return false;
    }
    return true;
}

void DrawJunctionTable(const AcGePoint3d& corner, const std::vector<JunctionResultRow>& rows) {
    double h = 0;
    if (!DL::GetTextHeight(h) || h <= 0) {
        int scale = 1000;
        if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
        // The fallback is a 2.5 text at 1:1000, scaled in proportion, so 1:500 gives 1.25.
        h = 2.5 * scale / 1000.0;
    }
    // One unit is left free above and below the text. With a height of 2.5 a row takes 4.5, and
    // three rows with the heading take 18.
    const double r = h + 2;
    const double height = (static_cast<double>(rows.size()) + 1) * r;
    const AcGePoint3d& p = corner;
    // The given corner is the lower left one. The table is laid out downwards from this upper left
    // point.
    const AcGePoint3d t(p.x, p.y + height, 0);
    double w[7] = {};
    for (int i = 0; i < 7; ++i)
        DL::GetTextWidth(kResultHeaders[i], h, w[i]);
    // The 72 is the sum of the side margins: 3 on both sides of the first four columns and 8 on
    // both sides of the last three, 4*6 + 3*16. It must change together with the offsets in x1 to
    // x6.
    const double width = w[0] + w[1] + w[2] + w[3] + w[4] + w[5] + w[6] + 72;
    auto line = [](double x1, double y1, double x2, double y2) {
        AcDbObjectId id;
        KV::CreateLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), id);
    };
    auto text = [&](const wchar_t* s, double x, double y, DL::Justify justify) {
        DL::Text(s, AcGePoint3d(x, y, 0), h, justify, 0);
    };
    text(kResultTitle, t.x + width / 2, t.y + r / 2, DL::kMidCenter);
    line(t.x, t.y, p.x, p.y);
    line(t.x + width, t.y, t.x, t.y);
    line(p.x + width, p.y, p.x, p.y);
    line(t.x + width, t.y, p.x + width, p.y);
    const double y = t.y - 1;
    const double x1 = t.x + 6 + w[0];
    const double x2 = x1 + 3 + w[1] + 3;
    const double x3 = x2 + 6 + w[2];
    const double x4 = x3 + 6 + w[3];
    const double x5 = x4 + 16 + w[4];
    const double x6 = x5 + 16 + w[5];
    const double starts[7] = {t.x + 3, x1 + 3, x2 + 3, x3 + 3, x4 + 8, x5 + 8, x6 + 8};
    for (int i = 0; i < 7; ++i)
        text(kResultHeaders[i], starts[i], y, DL::kTopLeft);
    for (double x : {x1, x2, x3, x4, x5, x6})
        line(x, p.y, x, t.y);
    // Each centre is the middle of the heading's width, so the values stand centred under their
    // headings.
    const double centres[7] = {t.x + 3 + w[0] / 2, x2 - 3 - w[1] / 2, x3 - 3 - w[2] / 2, x4 - 3 - w[3] / 2,
                               x5 - 8 - w[4] / 2,  x6 - 8 - w[5] / 2, x6 + 8 + w[6] / 2};
    for (size_t q = 1; q <= rows.size(); ++q) {
        const JunctionResultRow& row = rows[q - 1];
        // The line for row q is its upper edge, and the first also closes the heading. The last
        // row needs no line below because the frame is already there.
        const double rowY = t.y - static_cast<double>(q) * r;
        line(t.x, rowY, t.x + width, rowY);
        // The last column is the net amount, cut minus fill: 120.5 and 80 give 40.500, and it
        // turns negative when fill is larger. The workbook uses the same rule.
        const CString cells[7] = {row.name,       row.stakeText,  row.front,
                                  row.back,       Fixed3(row.cut), Fixed3(row.fill),
                                  Fixed3(row.cut - row.fill)};
        for (int i = 0; i < 7; ++i)
            text(cells[i], centres[i], rowY - 1, DL::kTopCenter);
    }
}

// When Excel cannot be started, a default outcome is returned and nothing is written.
commonkit::OfficeExportOutcome WriteJunctionWorkbook(const CString& folder,
                                                     const std::vector<JunctionResultRow>& rows) {
    CExcelBase book;
    if (!book.RunExcel(false)) return {};
    book.AddNewWorkbook(L"土方结果表", L"");
    // The calls that follow act on this range, the title row across all seven columns. Headings go
    // to row 2, so the data starts at row 3.
    book.SetOperRange(1, 1, 1, 7);
    book.Clear();
    book.SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    book.ManyToOne();
    book.SetText(1, 1, CString(kResultTitle));
    for (long c = 0; c < 7; ++c)
        book.SetText(2, c + 1, CString(kResultHeaders[c]));
    long r = 3;
    for (const JunctionResultRow& row : rows) {
        book.SetText(r, 1, row.name);
        book.SetText(r, 2, row.stakeText);
        // A distance as a number (the list's own text), a word as written.
        for (const auto& [column, text] : {std::pair<long, CString>{3, row.front}, {4, row.back}}) {
            double distance = 0;
            if (ui::ReadTypedNumber(text, distance))
                book.SetText(r, column, distance);
            else
                book.SetText(r, column, text);
        }
        book.SetText(r, 5, row.cut);
        book.SetText(r, 6, row.fill);
        book.SetText(r, 7, row.cut - row.fill);
        ++r;
    }
    return SaveExportWorkbook(book, commonkit::FirstFreeFilePath(folder, L"土方结果表", L".xlsx"));
}

// Lines are matched by stake code alone, so those of all junctions on that road go together. Ids
// are gathered first and erased after model space is closed, because an object still open for
// reading cannot be opened for writing.
int EraseJunctionSlopeLines(const CString& stakeCode) {
    AcDbObjectIdArray doomed;
    {
        AcDbBlockTable* table = nullptr;
        if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
            return 0;
        AcDbBlockTableRecord* model = nullptr;
        const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
        // The table is closed before the status is checked, so that both outcomes release it.
        table->close();
        if (es != Acad::eOk) return 0;
        AcDbBlockTableRecordIterator* it = nullptr;
        model->newIterator(it);
        for (; it != nullptr && !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            // AutoCAD layer names do not distinguish case, so neither does this test, while the
            // stake code below must match exactly.
            const bool onLayer = CString(entity->layer()).CompareNoCase(kResultSlopeLayer) == 0;
            const AcDbObjectId id = entity->objectId();
            entity->close();
            CString name;
            if (onLayer && OxData(id).GetxData(kResultSlopeApp, 1000, name) >= 0 && name == stakeCode)
                doomed.append(id);
        }
        // The iterator belongs to the caller and has to be deleted here.
        delete it;
        model->close();
    }
    // KV::Erase's result is taken off the number found: 12 found and a result of 2 give 10.
    return doomed.length() - KV::Erase(doomed);
}

// Earlier lines are not removed, so a second call adds a second set unless EraseJunctionSlopeLines
// runs first. True is returned once the stake is found, even if no boundary exists there.
bool DrawJunctionSlopeLines(const CString& stakeCode, double stake, double digGrade, double fillGrade) {
    CRoadStake road(stakeCode, false);
    AcDbObjectId piece;
    if (!road.Zh_GetId(stake, piece)) return false;
    for (AcDbObjectId boundary : JunctionBoundaries(stakeCode, stake)) {
        CRoadCrossExtentImp side(boundary);
        // Both grades must be set before drawing, since DrawSlopeLine divides by them. They are
        // given as run per unit of height, 1.5 for a slope of 1:1.5.
        side.SetDigGrade(digGrade);
        side.SetFillGrade(fillGrade);
        side.DrawSlopeLines(stakeCode);
    }
    return true;
}

} // namespace planworks
