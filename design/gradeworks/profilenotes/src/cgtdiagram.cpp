// The superelevation diagram: the .cgt rows read at their continuous stakes,
// sorted, cut to the range (the heights interpolated by stake at the cuts)
// and drawn: a separator with its texts at every inner row and the four
// lines of the edges, the axis and the centre.
#include "gradeworks/profilenotes/cgtdiagram.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// The closing node's stake: beyond every road.
constexpr double kCgtClosingStake = 9e7;
// The values of a row: stake, left and right slope, centre, left and right
// height.
constexpr int kCgtRowValues = 6;
// The heights fill this share of the band height above and below the axis.
constexpr double kCgtBandShare = 0.4;
constexpr double kCgtTextWidthFactor = 0.7;
constexpr double kCgtEdgeWidth = 0.25;
constexpr double kCgtCentreLinetypeScale = 0.5;
constexpr const wchar_t* kCgtTextLayer = L"PP-WZ-COM";
constexpr const wchar_t* kCgtSeparatorLayer = L"纵断_分栏线";

// A number of a row the reader took (every word read by the row rule).
double CgtNumber(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

// The field of a row split at blanks and tabs; empty when it has none.
CString CgtField(const CStringArray& fields, int index) { return index < fields.GetSize() ? fields[index] : CString(); }

// Height at a stake between two nodes, linear by stake.
double CgtBetween(double s, double s0, double y0, double s1, double y1) {
    return s1 > s0 ? y0 + (y1 - y0) * (s - s0) / (s1 - s0) : y0;
}

void CgtInterpolate(CgtDiagramNode& node, const CgtDiagramNode& from, const CgtDiagramNode& to, double stake) {
    node.left.y = CgtBetween(stake, from.stake, from.left.y, to.stake, to.left.y);
    node.right.y = CgtBetween(stake, from.stake, from.right.y, to.stake, to.right.y);
    node.centre.y = CgtBetween(stake, from.stake, from.centre.y, to.stake, to.centre.y);
}

bool CgtSameStake(double a, double b) { return std::fabs(a - b) < DL::GetDoublePrec(-1); }

int CgtDecimals() {
    int decimals = 3;
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = 3;
    return decimals;
}

// The polyline through the points on its layer (created from the standard
// and made current first).
AcDbObjectId CgtPolyline(const std::vector<AcGePoint3d>& points, const wchar_t* layer, int colour, double width,
                         const wchar_t* linetype, double linetypeScale) {
    DL::MakeLayer(layer, true);
    auto* line = new AcDbPolyline();
    for (size_t i = 0; i < points.size(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    line->setLayer(layer);
    line->setColorIndex(static_cast<unsigned short>(colour));
    line->setConstantWidth(width);
    if (linetype != nullptr && line->setLinetype(linetype) != Acad::eOk)
        DebugPrintf(L"\n超高图线型%s不存在", linetype);
    if (linetypeScale > 0) line->setLinetypeScale(linetypeScale);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId::kNull;
    }
    return id;
}

// Cuts the rows (sorted, continuous stakes first) at the ends of the road of
// the stake code: a row at an end that falls between two rows, its values
// interpolated by stake between them (the slopes a section there takes),
// and the rows beyond the ends left out, each named on the command line.
// The road's ends from its centre line in this drawing; without it every
// row is drawn as written.
void CgtCutRowsAtTheRoadEnds(const CString& path, const CString& stakeCode, const CBrokenChain& chain,
                             int decimals, CStringArray& rows) {
    if (stakeCode.IsEmpty()) return;
    CRoadStake road;
    double start = 0, end = 0;
    if (!road.Set(stakeCode, false) || !road.GetStakeRange(start, end)) return;
    const auto stakeOf = [&](INT_PTR i) { return CgtNumber(KV::GetWordFromStr(rows[i], 0, L' ')); };
    // The row at the stake between rows i and i + 1.
    const auto cutRow = [&](INT_PTR i, double stake) {
        CStringArray a, b;
        KVOLD::DisSpaceString(rows[i], a);
        KVOLD::DisSpaceString(rows[i + 1], b);
        const double s0 = CgtNumber(CgtField(a, 0)), s1 = CgtNumber(CgtField(b, 0));
        CString row = DL::FormatString(stake, decimals, true) + L" ";
        for (int k = 1; k < a.GetSize() && k < b.GetSize(); ++k) {
            CString field;
            field.Format(L"%.6f ", CgtBetween(stake, s0, CgtNumber(a[k]), s1, CgtNumber(b[k])));
            row += field;
        }
        return row;
    };
    CStringArray inside;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const double stake = stakeOf(i);
        if (stake >= start - road::kSameStake && stake <= end + road::kSameStake) {
            inside.Add(rows[i]);
        } else {
            acutPrintf(L"\n超高图文件%s中桩号%s在道路%s~%s之外，不绘制", path.GetString(),
                       chain.GetBCStake(stake, true).GetString(), chain.GetBCStake(start, true).GetString(),
                       chain.GetBCStake(end, true).GetString());
        }
        if (i + 1 >= rows.GetSize()) continue;
        const double next = stakeOf(i + 1);
        for (const double cut : {start, end})
            if (stake < cut - road::kSameStake && next > cut + road::kSameStake) inside.Add(cutRow(i, cut));
    }
    rows.RemoveAll();
    rows.Append(inside);
}

} // namespace

CListNode::CListNode(double horizontalFactor, double verticalFactor, double bandHeight, int zeroFill, int decimals)
    : m_dBandHeight(bandHeight), m_dHorizontal(horizontalFactor), m_dVertical(verticalFactor),
      m_bZeroFill(zeroFill == 1), m_nDecimals(decimals) {
    double height = 0;
    if (!DL::GetTextHeight(height)) height = 2.5;
    int scale = 0;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    m_dTextHeight = height * scale / 1000.0;
    DebugPrintf(L"\n [%f,%f,%f,%d,%d]", horizontalFactor, verticalFactor, bandHeight, zeroFill, decimals);
}

int CListNode::CompareRowStakes(const CString& a, const CString& b) const {
    CString first = KV::GetWordFromStr(a, 0, L' '), second = KV::GetWordFromStr(b, 0, L' ');
    first.Trim();
    second.Trim();
    const double x = CgtNumber(first), y = CgtNumber(second);
    if (CgtSameStake(x, y)) return 0;
    return x < y ? -1 : 1;
}

void CListNode::SortRows(CStringArray& rows) const {
    const INT_PTR n = rows.GetSize();
    if (n < 2) return;
    CStringArray first, second;
    for (INT_PTR i = 0; i < n; ++i) (i < n / 2 ? first : second).Add(rows[i]);
    SortRows(first);
    SortRows(second);
    rows.RemoveAll();
    INT_PTR i = 0, j = 0;
    // The first half's row only when the second's stake is larger: rows of
    // one stake come out in the reverse of their order.
    while (i < first.GetSize() && j < second.GetSize())
        rows.Add(CompareRowStakes(first[i], second[j]) < 0 ? first[i++] : second[j++]);
    while (i < first.GetSize()) rows.Add(first[i++]);
    while (j < second.GetSize()) rows.Add(second[j++]);
}

int CListNode::ReadCgtFile() {
    CString stakeCode;
    if (m_bUseGivenPath != 0) {
        if (!KV::IsExist(m_strPath)) return RTERROR;
        // The chains of the road the index files the path under.
        if (!CProjManager::GetStakeCode(m_strPath, stakeCode)) stakeCode.Empty();
    } else {
        CString folder;
        if (!DL::GetCurPrjDir(folder) || folder.IsEmpty() || !DL::GetMainStake(stakeCode)) return RTERROR;
        if (!CProjManager::GetFilePath(CProjManager::eCgt, stakeCode, m_strPath, true)) {
            acutPrintf(L"\n超高图文件不存在，不绘制超高图");
            return RTERROR;
        }
    }
    // Every line kept, so that a row is named by the file's line number.
    CStringArray lines;
    if (KV::ReadTextFileToStringArray2(m_strPath, lines, false, nullptr, nullptr) != KV::FO_OK) {
        acutPrintf(L"\n读文件错误!");
        return RTERROR;
    }
    CBrokenChain chain;
    if (!stakeCode.IsEmpty()) chain.SetStakeCode(stakeCode);
    const int decimals = CgtDecimals();
    // Every row six plain numbers, its stake read through the chains: the
    // first line that is not (a file cut in a row, a word that is no
    // number, two rows joined by a lost line end) ends what is read, the
    // band drawn to the last whole row and no further, where it would hold
    // a value the file does not.
    CStringArray body;
    std::vector<int> numbers;
    bool tagLine = true;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty() || line.Find(L"//") == 0 || line.Find(L';') == 0) continue;
        if (tagLine) {
            tagLine = false;
            continue;
        }
        body.Add(line);
        numbers.push_back(static_cast<int>(i + 1));
    }
    KV::RowLayout layout = KV::PlainRowLayout(kCgtRowValues);
    const wchar_t* labels[kCgtRowValues] = {L"桩号", L"左横坡", L"右横坡", L"中线高", L"左侧高", L"右侧高"};
    for (int k = 0; k < kCgtRowValues; ++k) layout.words[static_cast<std::size_t>(k)].label = labels[k];
    layout.words[0].read = [&chain](const CString& word, double& stake) { return chain.ReadRowStake(word, stake, true); };
    KV::RowFile read;
    KV::ReadRowLines(body, &numbers, layout, KV::RowFailure::kEndAtLastWholeRow, read);
    CStringArray rows;
    for (const KV::RowLine& row : read.rows) {
        CString text = DL::FormatString(row.row.values[0], decimals, true) + L" ";
        for (std::size_t k = 1; k < row.row.words.size(); ++k) text += row.row.words[k] + L" ";
        rows.Add(text);
    }
    SortRows(rows);
    CgtCutRowsAtTheRoadEnds(m_strPath, stakeCode, chain, decimals, rows);
    const bool cut = !read.failed.empty();
    if (cut) {
        const KV::RowLine& bad = read.failed.front();
        CString drawn = L"，不绘制超高图";
        if (!rows.IsEmpty())
            drawn = L"，超高图只绘制到桩号" +
                    chain.GetBCStake(CgtNumber(KV::GetWordFromStr(rows[rows.GetSize() - 1], 0, L' ')), true);
        CString line;
        for (INT_PTR i = 0; i < body.GetSize(); ++i)
            if (numbers[static_cast<std::size_t>(i)] == bad.line) line = body[i];
        acutPrintf(L"\n超高图%s：%s%s", KV::RowFaultText(m_strPath, bad.line, bad.row.fault).GetString(),
                   line.GetString(), drawn.GetString());
    }

    double largest = 0;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        for (int k : {4, 5}) largest = std::max(largest, std::fabs(CgtNumber(KV::GetWordFromStr(rows[i], k, L' '))));
    const double h = largest > 0 ? kCgtBandShare * m_dBandHeight / largest : 1;

    m_nodes.clear();
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        CStringArray fields;
        KVOLD::DisSpaceString(rows[i], fields);
        CgtDiagramNode node;
        node.stakeText = CgtField(fields, 0);
        node.stake = CgtNumber(node.stakeText);
        node.left.x = node.right.x = node.centre.x = node.stake * m_dHorizontal;
        node.leftSlopeText = CgtField(fields, 1);
        node.rightSlopeText = CgtField(fields, 2);
        node.centreHeightText = CgtField(fields, 3);
        node.leftHeightText = CgtField(fields, 4);
        node.rightHeightText = CgtField(fields, 5);
        node.centre.y = CgtNumber(node.centreHeightText) * h;
        node.left.y = CgtNumber(node.leftHeightText) * h;
        node.right.y = CgtNumber(node.rightHeightText) * h;
        m_nodes.push_back(node);
    }
    // A cut file's band ends at its last whole row (none without one).
    if (cut) return RTNORM;
    if (m_nodes.empty()) m_nodes.emplace_back();
    CgtDiagramNode closing;
    closing.stake = kCgtClosingStake;
    closing.left.y = m_nodes.back().left.y;
    closing.right.y = m_nodes.back().right.y;
    closing.centre.y = m_nodes.back().centre.y;
    m_nodes.push_back(closing);
    return RTNORM;
}

int CListNode::TrimToStart(double stake) {
    if (m_nodes.empty()) return RTERROR;
    if (m_nodes.front().stake > stake) {
        CgtDiagramNode first = m_nodes.front();
        first.stake = stake;
        first.stakeText.Empty();
        m_nodes.insert(m_nodes.begin(), first);
    }
    if (m_nodes.back().stake < stake) return RTERROR;
    while (m_nodes.size() > 1) {
        const CgtDiagramNode& next = m_nodes[1];
        if (CgtSameStake(stake, next.stake)) {
            m_nodes.erase(m_nodes.begin());
            return RTNORM;
        }
        if (stake < next.stake) break;
        m_nodes.erase(m_nodes.begin());
    }
    if (m_nodes.size() > 1) CgtInterpolate(m_nodes[0], m_nodes[0], m_nodes[1], stake);
    m_nodes[0].stake = stake;
    return RTNORM;
}

int CListNode::TrimToEnd(double stake) {
    if (m_nodes.empty() || m_nodes.front().stake >= stake) return RTERROR;
    for (size_t i = 1; i < m_nodes.size(); ++i) {
        CgtDiagramNode& end = m_nodes[i];
        if (CgtSameStake(stake, end.stake)) {
            m_nodes.resize(i + 1);
            return RTNORM;
        }
        if (stake < end.stake) {
            CgtInterpolate(end, m_nodes[i - 1], end, stake);
            end.stake = stake;
            end.centreHeightText.Empty();
            end.leftHeightText.Empty();
            end.rightHeightText.Empty();
            end.stakeText.Format(L"%f", stake);
            m_nodes.resize(i + 1);
            return RTNORM;
        }
    }
    return RTNORM;
}

void CListNode::FormatValueText(CString& text, int decimals) const {
    if (!KV::IsNum(text)) return;
    const int point = text.Find(L'.');
    if (point < 0) return;
    if (text.GetLength() > point + decimals + 1)
        text = text.Left(point + decimals + 1);
    else
        while (text.GetLength() < point + decimals + 1) text += L"0";
    if (!m_bZeroFill || decimals == 0) {
        // Without zero fill the fraction loses its trailing zeros; a bare
        // point goes in either case.
        if (!m_bZeroFill) text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
}

AcDbObjectId CListNode::AddDiagramText(CString text, const AcGePoint3d& position, double height, int justify,
                                       double rotation) const {
    FormatValueText(text, m_nDecimals);
    int horizontal = 1, vertical = 1;
    DL::JustifyModes(justify, horizontal, vertical);
    auto* entity = new AcDbText(position, text, AcDbObjectId::kNull, height, rotation);
    entity->setWidthFactor(kCgtTextWidthFactor);
    entity->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal));
    entity->setVerticalMode(static_cast<AcDb::TextVertMode>(vertical));
    entity->setAlignmentPoint(position);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    return id;
}

void CListNode::DrawNodeTexts(const CgtDiagramNode& node, AcDbObjectIdArray& ids) const {
    const double x = node.left.x, t = m_dTextHeight;
    const double top = m_ptBase.y + kCgtBandShare * m_dBandHeight, bottom = m_ptBase.y - kCgtBandShare * m_dBandHeight;
    auto add = [&](const CString& text, double at, double y, int justify) {
        const AcDbObjectId id = AddDiagramText(text, AcGePoint3d(at, y, 0), t, justify, 0);
        if (!id.isNull()) ids.append(id);
    };
    auto slope = [&](CString text) {
        FormatValueText(text, m_nDecimals);
        return text + L"%";
    };
    add(node.centreHeightText, x, top, DL::kBottomCenter);
    if (CgtNumber(node.leftHeightText) >= 0) {
        add(node.leftHeightText, x - 0.5 * t, top, DL::kTopRight);
        add(slope(node.leftSlopeText), x - 0.5 * t, top - 1.2 * t, DL::kTopRight);
    } else {
        add(slope(node.leftSlopeText), x - 0.5 * t, bottom, DL::kBottomRight);
        add(node.leftHeightText, x - 0.5 * t, bottom + 1.2 * t, DL::kBottomRight);
    }
    if (CgtNumber(node.rightHeightText) >= 0) {
        add(node.rightHeightText, x + 0.5 * t, top, DL::kTopLeft);
        add(slope(node.rightSlopeText), x + 0.5 * t, top - 1.2 * t, DL::kTopLeft);
    } else {
        add(slope(node.rightSlopeText), x + 0.5 * t, bottom, DL::kBottomLeft);
        add(node.rightHeightText, x + 0.5 * t, bottom + 1.2 * t, DL::kBottomLeft);
    }
}

int CListNode::DrawCgtMap(const AcGePoint3d& basePoint, double startStake, double endStake, AcDbObjectIdArray& ids) {
    int scale = 0;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    const double factor = scale / 1000.0;
    m_ptBase = basePoint;
    if (ReadCgtFile() != RTNORM) return RTERROR;
    if (m_nodes.empty()) return RTNORM;
    if (m_nodes.back().stake <= endStake) endStake = m_nodes.back().stake;
    if (startStake >= endStake) {
        m_nodes.clear();
        return RTNORM;
    }
    if (TrimToStart(startStake) != RTNORM || TrimToEnd(endStake) != RTNORM) return RTERROR;

    const double head = m_nodes.front().stake;
    for (CgtDiagramNode& node : m_nodes) {
        const double x = (node.stake - head) * m_dHorizontal + basePoint.x;
        node.left.x = node.right.x = node.centre.x = x;
        node.left.y += basePoint.y;
        node.right.y += basePoint.y;
        node.centre.y += basePoint.y;
    }
    for (size_t i = 1; i + 1 < m_nodes.size(); ++i) {
        const CgtDiagramNode& node = m_nodes[i];
        DL::MakeLayer(kCgtTextLayer, true);
        AcDbObjectId separator;
        if (KV::CreateLine(AcGePoint3d(node.left.x, basePoint.y - kCgtBandShare * m_dBandHeight, 0),
                           AcGePoint3d(node.left.x, basePoint.y + kCgtBandShare * m_dBandHeight, 0), separator)) {
            AcDbEntity* line = nullptr;
            if (acdbOpenObject(line, separator, AcDb::kForWrite) == Acad::eOk) {
                line->setLayer(kCgtSeparatorLayer);
                line->close();
            }
            ids.append(separator);
        }
        DrawNodeTexts(node, ids);
    }
    std::vector<AcGePoint3d> left, centre, right;
    for (const CgtDiagramNode& node : m_nodes) {
        left.push_back(node.left);
        centre.push_back(node.centre);
        right.push_back(node.right);
    }
    const std::vector<AcGePoint3d> axis{AcGePoint3d(basePoint.x, basePoint.y, 0),
                                        AcGePoint3d(m_nodes.back().left.x, basePoint.y, 0)};
    for (const AcDbObjectId& id :
         {CgtPolyline(left, L"VR-CGT-LJBY", 10, kCgtEdgeWidth * factor, L"CONTINUOUS", 0),
          CgtPolyline(axis, L"VR-CGT-XZZ", 9, 0, L"CONTINUOUS", 0),
          CgtPolyline(centre, L"VR-CGT-AXIS", 50, 0, L"DASHDOT", kCgtCentreLinetypeScale),
          CgtPolyline(right, L"VR-CGT-LJBY", 23, kCgtEdgeWidth * factor, L"CONTINUOUS", 0)})
        if (!id.isNull()) ids.append(id);
    return RTNORM;
}

namespace gradeworks {

void DrawSuperelevationBandDiagram(const SuperelevationBandRequest& request, AcDbObjectIdArray& ids) {
    CListNode diagram(request.horizontalFactor, request.verticalFactor, request.rowHeight, request.zeroPad ? 1 : 0,
                      request.digits);
    diagram.m_bUseGivenPath = 1;
    diagram.m_strPath = request.path;
    diagram.DrawCgtMap(request.base, request.s0, request.sn, ids);
}

} // namespace gradeworks
