// Drawing a gutter sketch: the blocks, the road's data, the ruler, the
// header band with its stakes and grades, the kerb top line, the point
// symbols, the plan gullies and a laid-out segment.
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/kerbtop.h"
#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/sketch/sketchmap.h"
#include "sketchrecords.h"

#include "dbframe/dbutil.h"
#include "dbframe/messages.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace sawgutter {

namespace {

constexpr double kRulerWidth = 1.0;
constexpr double kRulerTextHeight = 2.5;
constexpr double kRulerTextOffset = 1.5;
constexpr double kRulerTextRise = 0.5;
constexpr double kBarWidth = 0.5;
constexpr double kTitleHeight = 6.0;
// Starting value for the search of the lowest and highest elevation, beyond the elevations
// expected.
constexpr double kNoElevation = 9999.0;
constexpr unsigned short kTickColour = 90;
constexpr unsigned short kRed = 1;
constexpr unsigned short kBandGullyColour = 4;
constexpr unsigned short kCircleColour = 5;
// Grades, lengths and elevation differences below this count as none.
constexpr double kLeast = road::kSameLength;
// What the division of two elevation differences leaves in a grade's last
// bits: a grade this close to the limit is at the limit.
constexpr double kGradeRounding = 1e-9;

void Box(const CString& text, UINT icon) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | icon | MB_TASKMODAL);
}

CString Trimmed(const CString& text) {
    CString copy = text;
    copy.Trim();
    return copy;
}

// The user copy of the block library, found without regard to case.
CString UserLibrary() {
    if (g_pVorlAppInfo == nullptr) return CString();
    const CString folder = g_pVorlAppInfo->UserSettingsDir();
    // On a file system that tells upper from lower case, the library may exist under any of these
    // spellings; the first one found is used.
    for (const wchar_t* name : {L"zzcblocks.dwg", L"ZZCBlocks.dwg", L"ZZCBLOCKS.DWG", L"ZzcBlocks.dwg"}) {
        const CString path = folder + L"\\" + name;
        if (KV::IsExist(path)) return path;
    }
    // No copy exists yet, so this is the place where it should go. A returned path is thus no
    // proof of a file, and callers test it themselves.
    return folder + L"\\" + kBlockLibrary;
}

} // namespace

// Takes ownership of the entity: it is deleted if the drawing refuses it and closed if it was
// added, so the caller must not use the pointer again and works on through the id. A null layer
// keeps the entity's own. The ruler tag marks the entity as part of this sketch; ReshapeRuler
// relies on such a tag before it erases a piece.
AcDbObjectId CZZCSketchMap::Add(AcDbEntity* entity, const wchar_t* layer, bool untagged) const {
    if (entity == nullptr) return AcDbObjectId();
    if (layer != nullptr) entity->setLayer(layer);
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId();
    }
    entity->close();
    if (!untagged) TagWithRuler(id);
    return id;
}

AcDbObjectId CZZCSketchMap::AddLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer) const {
    return Add(new AcDbLine(from, to), layer);
}

AcDbObjectId CZZCSketchMap::AddText(const CString& text, const AcGePoint3d& at, double height, int justify,
                                    double rotation) const {
    AcDbText* made = DL::CreateText(text, at, height, static_cast<DL::Justify>(justify), rotation, kHeadLayer);
    // The layer was already given to CreateText, so none is passed on.
    return Add(made, nullptr);
}

// Makes sure the user's copy of the block library exists, taking it from the installation if
// needed. The path is set on success alone. An existing user copy is not overwritten, so the
// user's own changes to the blocks survive.
bool EnsureBlockLibrary(CString& path) {
    const CString user = UserLibrary();
    if (!KV::IsExist(user)) {
        const CString install =
            g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) + L"\\RuzidaRuruvar\\sys\\" + kBlockLibrary
                                      : CString(kBlockLibrary);
        if (!KV::IsExist(install)) {
            Box(L"错误：找不到文件：" + install + L"\n\n软件可能被破坏，请重新安装。", MB_ICONERROR);
            return false;
        }
        ::CopyFile(install, user, TRUE);
    }
    path = user;
    return true;
}

bool CZZCSketchMap::LoadBlocks() {
    CString user;
    if (!EnsureBlockLibrary(user)) return false;
    // The ids are cleared first, so that a block left from an earlier load cannot hide a failed
    // one.
    m_idSketchGullyBlock = AcDbObjectId();
    m_idPlanGullyBlock = AcDbObjectId();
    BlockPub::InSertBlockFromDwgToCurDb(user, kSketchGullyBlock, m_idSketchGullyBlock);
    BlockPub::InSertBlockFromDwgToCurDb(user, kPlanGullyBlock, m_idPlanGullyBlock);
    // Just the sketch block is required. Without the plan block the sketch is still drawn, and the
    // plan gullies are left out.
    return !m_idSketchGullyBlock.isNull();
}

// Grade elevations and cross sections are required, with at least two entries each. Superelevation
// and widening are optional: a missing file is passed over silently, and an unreadable one gives a
// warning and counts as no data. The stake range of the sketch comes from the grade points.
bool CZZCSketchMap::ReadRoadData() {
    const CString bgs = Trimmed(m_strBgsFile);
    const CString hdm = Trimmed(m_strHdmFile);
    const CString cg = Trimmed(m_strCgFile);
    const CString jk = Trimmed(m_strJkFile);
    m_sjgFile.RemoveAll();
    if (bgs.IsEmpty()) {
        Box(L"没有纵断设计标高文件，不能绘图。\n\n请在“获取缘石顶线”对话框中选择该文件。", MB_ICONERROR);
        return false;
    }
    CString text;
    if (!KV::IsExist(bgs) || !m_sjgFile.Read(bgs, &m_brokenChain)) {
        text.Format(L"\n 读取纵断设计标高文件：%s 失败。", bgs.GetString());
        Box(text, MB_ICONERROR);
        return false;
    }
    // Sorting has to come before the first and last points are taken as the stake range below.
    m_sjgFile.SortBgsArray();
    if (m_sjgFile.gradePoints.GetSize() < 2) {
        DebugPrintf(L"\n设计标高数据错误!");
        text.Format(L"\n 读取纵断设计标高文件：%s 失败。", bgs.GetString());
        Box(text, MB_ICONERROR);
        return false;
    }
    if (hdm.IsEmpty()) {
        Box(L"没有横断面文件，不能绘图。\n\n请在“前提数据”对话框中选择该文件。", MB_ICONERROR);
        return false;
    }
    // A fresh object drops the sections of a file read earlier.
    m_hdmFile = HDM::CHdmDataFile();
    if (!KV::IsExist(hdm) || !m_hdmFile.ReadSesFile(hdm, &m_brokenChain)) {
        text.Format(L"\n 读取横断面文件：%s 失败。", hdm.GetString());
        Box(text, MB_ICONERROR);
        return false;
    }
    HDM::CHdmDataFile::CalBlkIndex(m_hdmFile.m_SesArr);
    if (m_hdmFile.m_SesArr.GetSize() < 2) {
        DebugPrintf(L"\n横断面数据错误!");
        text.Format(L"\n 读取横断面文件：%s 失败。", hdm.GetString());
        Box(text, MB_ICONERROR);
        return false;
    }
    m_arrSuper.RemoveAll();
    if (!cg.IsEmpty() && KV::IsExist(cg)) {
        CString header;
        if (!CgJk::ReadSupFile(cg, header, m_arrSuper, &m_brokenChain)) {
            text.Format(L"\n 读取超高文件：%s 失败。\n\n绘图将会继续，但是超高数据将被忽略。", cg.GetString());
            Box(text, MB_ICONWARNING);
            // A failed read may have left some rows behind; they are dropped so that the drawing
            // is not based on part of a file.
            m_arrSuper.RemoveAll();
        }
    }
    m_arrWiden.RemoveAll();
    if (!jk.IsEmpty() && KV::IsExist(jk)) {
        CString header;
        if (!CgJk::ReadWidenFile(jk, header, m_arrWiden, &m_brokenChain)) {
            text.Format(L"\n 读取加宽文件：%s 失败。\n\n绘图将会继续，但是加宽数据将被忽略。", jk.GetString());
            Box(text, MB_ICONWARNING);
            m_arrWiden.RemoveAll();
        }
    }
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    m_dStartStake = points[0].stake;
    m_dEndStake = points[points.GetSize() - 1].stake;
    const HDM::CSesDataArray& sections = m_hdmFile.m_SesArr;
    if (KV::IsDoubleEQ(sections[0].m_dStake, m_dStartStake) &&
        KV::IsDoubleEQ(sections[sections.GetSize() - 1].m_dStake, m_dEndStake))
        return true;
    // Sections that cover another range than the grade points are not refused outright. The user
    // decides, and any answer but yes stops the drawing.
    return ::MessageBox(adsw_acadMainWnd(), L"横断面文件中的桩号范围和设计标高文件中的桩号范围不一致！\n是否忽略？",
                        L"Tarvel提示", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

void CZZCSketchMap::CalcHeightRange() {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    if (points.GetSize() < 2) return;
    double lowest = kNoElevation;
    double highest = -kNoElevation;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        if (points[i].elevation > highest + kLeast) highest = points[i].elevation;
        if (points[i].elevation < lowest - kLeast) lowest = points[i].elevation;
    }
    // Elevations between 12.3 and 18.6 give 11.3 and 19.6, cut to a ruler from 11 to 19. Cutting
    // goes towards zero by less than one, so negative elevations stay inside the range too.
    m_nMinHeight = static_cast<int>(std::trunc(lowest - 1));
    m_nMaxHeight = static_cast<int>(std::trunc(highest + 1));
}

void CZZCSketchMap::ReadResultFile() {
    const CString jg = Trimmed(m_strJgFile);
    if (jg.IsEmpty() || !KV::IsExist(jg)) return;
    CString reason;
    if (!m_zzcData.ReadFile(jg, reason))
        Box(reason + L"\n\n可以继续进行设计，但是文件中的数据将被忽略。", MB_ICONWARNING);
}

// Collects what the drawing needs before anything is drawn: blocks, road data, curves, layers and
// text settings. A false return means the user was told of the problem or chose to stop.
bool CZZCSketchMap::PrepareDrawing() {
    if (!LoadBlocks()) {
        // When the library file itself could not be found, EnsureBlockLibrary has already reported
        // it. This second message is for a library that exists but lacks the block.
        if (!m_idSketchGullyBlock.isNull() || KV::IsExist(UserLibrary()))
            Box(L"图块“草图雨水口”不存在，不能绘制草图。", MB_ICONERROR);
        return false;
    }
    if (m_bFromFiles) {
        if (!ReadRoadData()) return false;
        // This follows ReadRoadData because the curve stakes are computed from the start stake
        // found there. The result is not tested: a road without curves is still drawn.
        LoadPlanCurves();
        if (!CheckPlanCurveLength() &&
            ::MessageBox(adsw_acadMainWnd(),
                         L"提示：从图面提取到的平曲线总长度与设计标高文件不相同。\t\t\t\t\t\t\t\t\t\t\n有可能您所选择的"
                         L"设计标高文件不是与当前图形中主道路所对应的文件。\t\t\t\t\t\t\t\t\t\t\n\n是否继续绘制草图？",
                         L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            m_arrQxData.RemoveAll();
            return false;
        }
        ReadResultFile();
        CalcHeightRange();
    } else {
        LoadPlanCurves();
    }
    KV::CreateLayer(kHeadLayer, L"CONTINUOUS", 7, false);
    KV::CreateLayer(kKerbLayer, L"CONTINUOUS", 2, false);
    KV::CreateLayer(kDesignLayer, L"CONTINUOUS", 7, false);
    KV::CreateLayer(kPlanBandLayer, L"CONTINUOUS", 1, false);
    // Four titles make four bands. DrawBandLines draws its lines for this number, and the bands
    // below address their places by fixed multiples of the band height.
    m_arrBandTitles.RemoveAll();
    for (const wchar_t* title : {L"街沟", L"坡度与距离", L"桩号", L"直线及平曲线"})
        m_arrBandTitles.Add(title);
    int decimals = 0;
    // If the setting cannot be read, the precision keeps its previous value; the text height below
    // is handled alike.
    if (DL::GetDimPrec(decimals)) m_nPrecision = decimals;
    // The doubled per cent sign leaves one in the result, so a precision of 3 gives the format
    // "%.3f".
    m_strNumberFormat.Format(L"%%.%df", m_nPrecision);
    double height = 0;
    if (DL::GetTextHeight(height) && height > 0) m_dTextHeight = height;
    return true;
}

// Draws the ruler's outline and then its numbers and bars. It has to come before the other
// entities, because they are tagged with the ruler's id and the sketch's records are stored on it.
void CZZCSketchMap::DrawRuler() {
    const int n = m_nMaxHeight - m_nMinHeight;
    const double top = m_ptBase.y + n * m_dVScale;
    AcGePoint2dArray outline;
    for (const AcGePoint2d& p : {AcGePoint2d(m_ptBase.x, m_ptBase.y), AcGePoint2d(m_ptBase.x - kRulerWidth, m_ptBase.y),
                                 AcGePoint2d(m_ptBase.x - kRulerWidth, top), AcGePoint2d(m_ptBase.x, top),
                                 AcGePoint2d(m_ptBase.x, m_ptBase.y)})
        outline.append(p);
    auto* ruler = new AcDbPolyline();
    for (int i = 0; i < outline.length(); ++i)
        ruler->addVertexAt(static_cast<unsigned int>(i), outline[i]);
    // The ruler is added untagged, since its own id does not exist until this call returns.
    m_idRuler = Add(ruler, kHeadLayer, true);
    m_strRulerHandle = Tarvel::objIdToHandleStr(m_idRuler);
    DebugPrintf(L"\n标尺句柄:%s", m_strRulerHandle.GetString());
    DrawRulerPieces();
}

// Draws the numbers and bars for the current height range and stores their handles on the ruler,
// where ReshapeRuler finds them again.
void CZZCSketchMap::DrawRulerPieces() {
    const int n = m_nMaxHeight - m_nMinHeight;
    AcDbObjectIdArray pieces;
    const auto number = [&](int i) {
        CString text;
        text.Format(L"%d", m_nMinHeight + i);
        const AcGePoint3d at(m_ptBase.x - kRulerTextOffset, m_ptBase.y + kRulerTextRise + i * m_dVScale, 0);
        const AcDbObjectId id = AddText(text, at, kRulerTextHeight, DL::kBottomRight, 0);
        if (!id.isNull()) pieces.append(id);
    };
    number(0);
    for (int i = 1; i <= n; ++i) {
        // The bars change sides from unit to unit. With a ruler 1.0 wide and bars of 0.5, odd ones
        // are centred 0.25 left of the base line and even ones 0.75, so together they fill the
        // width as a chequered scale.
        const double x = m_ptBase.x - (i % 2 == 1 ? kBarWidth / 2 : kRulerWidth - kBarWidth / 2);
        auto* bar = new AcDbPolyline();
        bar->addVertexAt(0, AcGePoint2d(x, m_ptBase.y + (i - 1) * m_dVScale));
        bar->addVertexAt(1, AcGePoint2d(x, m_ptBase.y + i * m_dVScale));
        bar->setConstantWidth(kBarWidth);
        const AcDbObjectId id = Add(bar, kHeadLayer);
        if (!id.isNull()) pieces.append(id);
        number(i);
    }
    if (!pieces.isEmpty()) WriteHandleList(pieces, m_idRuler, kRulerPiecesKey);
}

// Changes the height range while keeping the ruler entity, so its handle, the records on it and
// the tags that refer to it stay valid. The base point does not move; it now stands for the new
// minimum. Going from 10 to 20 over to 5 to 20 raises the top from 10 to 15 units above it.
bool CZZCSketchMap::ReshapeRuler(int minimum, int maximum) {
    AcDbObjectIdArray old;
    // Without a list of the old pieces nothing is changed, as they could not be found and would
    // remain beneath the new ones.
    if (!ReadHandleList(old, m_idRuler, kRulerPiecesKey)) return false;
    AcDbPolyline* ruler = nullptr;
    if (acdbOpenObject(ruler, m_idRuler, AcDb::kForWrite) != Acad::eOk) return false;
    const double top = m_ptBase.y + (maximum - minimum) * m_dVScale;
    for (unsigned int v = 0; v < ruler->numVerts(); ++v) {
        AcGePoint2d point;
        ruler->getPointAt(v, point);
        // The vertices on the base line keep their place and the others move to the new top. The
        // tolerance keeps a base vertex with a rounding error from being lifted.
        if (point.y > m_ptBase.y + kLeast) ruler->setPointAt(v, AcGePoint2d(point.x, top));
    }
    // The ruler must be closed before DrawRulerPieces stores the new list on it.
    ruler->close();
    SetHeightRange(minimum, maximum);
    // The new pieces and their list first, then the old pieces go.
    DrawRulerPieces();
    // Only the sketch's own pieces go: a listed handle of another entity is
    // passed over.
    for (int i = 0; i < old.length(); ++i) {
        AcDbObjectId named;
        if (RulerNamedBy(old[i], named, false) == 1 && named == m_idRuler)
            Tarvel::eraseEntity(old[i]);
        else
            DebugPrintf(L"\n 实体%s不属于此草图，未删除", Tarvel::objIdToHandleStr(old[i]).GetString());
    }
    return true;
}

void CZZCSketchMap::DrawHeaderTitles() {
    const double left = m_ptBase.x - kTitleWidth;
    // Each title gets a line above it and stands in the middle of its band, left of the base
    // point. The lowest line and the two sides are drawn after the loop.
    for (INT_PTR k = 0; k < m_arrBandTitles.GetSize(); ++k) {
        const double y = m_ptBase.y - kBandHeight * static_cast<double>(k);
        AddLine(AcGePoint3d(m_ptBase.x, y, 0), AcGePoint3d(left, y, 0), kHeadLayer);
        AddText(m_arrBandTitles[k], AcGePoint3d(m_ptBase.x - kTitleWidth / 2, y - kBandHeight / 2, 0), kTitleHeight,
                DL::kMidCenter, 0);
    }
    const double bottom = m_ptBase.y - kBandHeight * static_cast<double>(m_arrBandTitles.GetSize());
    AddLine(AcGePoint3d(m_ptBase.x, bottom, 0), AcGePoint3d(m_ptBase.x, m_ptBase.y, 0), kHeadLayer);
    AddLine(AcGePoint3d(left, bottom, 0), AcGePoint3d(left, m_ptBase.y, 0), kHeadLayer);
    AddLine(AcGePoint3d(m_ptBase.x, bottom, 0), AcGePoint3d(left, bottom, 0), kHeadLayer);
}

void CZZCSketchMap::DrawBandLines() {
    const double right = m_ptBase.x + (m_dEndStake - m_dStartStake) * m_dHScale;
    // Five lines enclose four bands, at the same heights as the lines beside the titles.
    for (int k = 0; k <= 4; ++k) {
        const double y = m_ptBase.y - kBandHeight * k;
        AddLine(AcGePoint3d(m_ptBase.x, y, 0), AcGePoint3d(right, y, 0), kHeadLayer);
    }
}

// Labels the stakes in the third band, marks the curve elements in the fourth and then has the
// curve and grade bands drawn.
void CZZCSketchMap::DrawStakeBand() {
    if (m_bFromFiles && m_sjgFile.gradePoints.GetSize() < 2) return;
    CStakeDimBaseSet labels;
    labels.GetSet();
    const auto stakeText = [&](double stake) {
        const double x = (stake - m_dStartStake) * m_dHScale + m_ptBase.x;
        AddText(labels.StakeToDimStr(stake, nullptr, m_strStakeCode, nullptr),
                AcGePoint3d(x, m_ptBase.y - 2.5 * kBandHeight, 0), m_dTextHeight, DL::kMidCenter, ge::kPi / 2);
    };
    const double interval = labels.m_nWholeInterval > 0 ? labels.m_nWholeInterval : 50;
    // The first whole stake lies after the start. From 130 with an interval of 50, the remainder
    // 30 leads back to 100 and the loop starts at 150. A start of exactly 100 also begins at 150,
    // so the start itself needs a label from elsewhere.
    for (double stake = std::trunc(m_dStartStake - std::fmod(m_dStartStake, interval)) + interval; stake < m_dEndStake;
         stake += interval)
        stakeText(stake);
    // With files, the first and last grade points are the ends of the range and get their labels
    // below. Without files they have to be added here.
    if (!m_bFromFiles) {
        stakeText(m_dStartStake);
        stakeText(m_dEndStake);
    }
    for (INT_PTR i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i)
        stakeText(m_sjgFile.gradePoints[i].stake);
    const double p = StakeTolerance();
    const auto tick = [&](double stake) {
        stakeText(stake);
        const double x = (stake - m_dStartStake) * m_dHScale + m_ptBase.x;
        auto* line = new AcDbLine(AcGePoint3d(x, m_ptBase.y - 3 * kBandHeight, 0),
                                  AcGePoint3d(x, m_ptBase.y - 4 * kBandHeight, 0));
        line->setColorIndex(kTickColour);
        Add(line, kHeadLayer);
    };
    for (const ZDM::EntStake& range : m_arrCurveRanges) {
        // A curve element that starts before the sketch or reaches beyond its end is left out
        // whole; it is not cut at the border.
        if (range.m_dStartStake < m_dStartStake - p || range.m_dStartStake > m_dEndStake + p ||
            range.m_dEndStake > m_dEndStake + p)
            continue;
        tick(range.m_dStartStake);
        // An arc is marked in the middle as well: one from 200 to 260 gets marks at 200, 230 and
        // 260.
        if (range.m_bArc) tick((range.m_dStartStake + range.m_dEndStake) / 2);
        tick(range.m_dEndStake);
    }
    DrawPlanCurveBand();
    DrawGradeBand();
}

// Draws one cell for each pair of neighbouring grade points, with a diagonal that shows the
// direction of the grade. The texts go into the two corners the diagonal leaves free, the grade
// above and the distance below.
void CZZCSketchMap::DrawGradeBand() {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    if (points.GetSize() < 2) return;
    const double upper = m_ptBase.y - kBandHeight;
    const double lower = m_ptBase.y - 2 * kBandHeight;
    const double middle = (upper + lower) / 2;
    const double quarterUp = upper - kBandHeight / 4;
    const double quarterDown = lower + kBandHeight / 4;
    const auto xOf = [&](double stake) { return (stake - m_dStartStake) * m_dHScale + m_ptBase.x; };
    AddLine(AcGePoint3d(m_ptBase.x, upper, 0), AcGePoint3d(m_ptBase.x, lower, 0), kHeadLayer);
    for (INT_PTR k = 1; k < points.GetSize(); ++k) {
        const double x0 = xOf(points[k - 1].stake);
        const double x1 = xOf(points[k].stake);
        const double length = points[k].stake - points[k - 1].stake;
        const double rise = points[k].elevation - points[k - 1].elevation;
        AddLine(AcGePoint3d(x1, upper, 0), AcGePoint3d(x1, lower, 0), kHeadLayer);
        CString distance;
        distance.Format(m_strNumberFormat, length);
        CString grade;
        // Points at practically the same stake have no grade, and this test also keeps the
        // division from a zero length. The sign is dropped because the diagonal shows it: a fall
        // of 0.6 over 120 is written as 0.5 per cent.
        if (length >= kLeast) {
            grade.Format(m_strNumberFormat, std::fabs(rise / length) * 100);
            grade += L"%";
        }
        double gradeX = x0 + 0.25 * length * m_dHScale;
        double distanceX = x0 + 0.75 * length * m_dHScale;
        if (rise > kLeast) {
            AddLine(AcGePoint3d(x0, lower, 0), AcGePoint3d(x1, upper, 0), kHeadLayer);
        } else if (rise < -kLeast) {
            AddLine(AcGePoint3d(x0, upper, 0), AcGePoint3d(x1, lower, 0), kHeadLayer);
            // A falling diagonal starts at the top left, so the free upper corner is on the right
            // and the free lower one on the left.
            std::swap(gradeX, distanceX);
        } else {
            AddLine(AcGePoint3d(x0, middle, 0), AcGePoint3d(x1, middle, 0), kHeadLayer);
        }
        // A cell without length has room for no text; its lines were drawn above.
        if (length < kLeast) continue;
        AddText(grade, AcGePoint3d(gradeX, quarterUp, 0), m_dTextHeight, DL::kMidCenter, 0);
        AddText(distance, AcGePoint3d(distanceX, quarterDown, 0), m_dTextHeight, DL::kMidCenter, 0);
    }
}

// A gully becomes a block reference and a shed point a circle. ReadSegmentPoints later recovers
// the points from these entities, so they hold the design and do not just show it.
AcDbObjectId CZZCSketchMap::DrawSketchPoint(const ZDM::GullyOrShed& point) {
    const AcGePoint3d at = ToDrawingPoint(point.stake, point.second);
    if (point.gully) {
        // The caller may append this null id to its list; it is left out when the handles are
        // written.
        if (m_idSketchGullyBlock.isNull()) return AcDbObjectId();
        return Add(new AcDbBlockReference(at, m_idSketchGullyBlock), kDesignLayer);
    }
    auto* circle = new AcDbCircle(at, AcGeVector3d::kZAxis, 1.0);
    circle->setColorIndex(kCircleColour);
    return Add(circle, kDesignLayer);
}

AcDbObjectId CZZCSketchMap::DrawBandPoint(const ZDM::GullyOrShed& point) {
    // Just the x coordinate is wanted, so any elevation would do.
    const double x = ToDrawingPoint(point.stake, 0).x;
    const double bottom = m_ptBase.y - kBandHeight;
    if (point.gully) {
        // The gully is a box 4 wide and 1 high standing on the lower line of the first band, and
        // its last vertex repeats the first to close it. A shed point is a circle on the upper
        // line.
        auto* rectangle = new AcDbPolyline();
        unsigned int n = 0;
        for (const AcGePoint2d& p : {AcGePoint2d(x + 2, bottom), AcGePoint2d(x + 2, bottom + 1),
                                     AcGePoint2d(x - 2, bottom + 1), AcGePoint2d(x - 2, bottom),
                                     AcGePoint2d(x + 2, bottom)})
            rectangle->addVertexAt(n++, p);
        rectangle->setColorIndex(kBandGullyColour);
        return Add(rectangle, kHeadLayer);
    }
    auto* circle = new AcDbCircle(AcGePoint3d(x, m_ptBase.y, 0), AcGeVector3d::kZAxis, 1.0);
    circle->setColorIndex(kCircleColour);
    return Add(circle, kHeadLayer);
}

// Places a gully on the plan drawing instead of the sketch. The stake, stake code and axis offset
// must be set before CalcPosition, which has no other input for the place. The reference gets its
// own extended data and no ruler tag.
AcDbObjectId CZZCSketchMap::DrawPlanGully(double stake, double elevation, int kind,
                                          const std::vector<ZDM::StakeAndDist>& list) {
    if (kind != kGully || m_idPlanGullyBlock.isNull()) return AcDbObjectId();
    CEntityOnPlane gully;
    gully.SetKind(kind);
    gully.SetStake(stake);
    gully.SetElevation(elevation);
    gully.SetStakeCode(m_strStakeCode);
    gully.SetAxisOffset(AxisDistanceAt(stake, list));
    if (!gully.CalcPosition()) return AcDbObjectId();
    auto* reference = new AcDbBlockReference(gully.GetPosition(), m_idPlanGullyBlock);
    // A negative offset is on the left of the axis, where the symbol is turned by half a circle so
    // that it faces the road from the other side.
    reference->setRotation(gully.GetRoadAngle() + (gully.GetAxisOffset() < 0 ? ge::kPi : 0));
    const AcDbObjectId id = Add(reference, nullptr, true);
    if (id.isNull()) return id;
    // The entity id has to be known before the data can be written to the entity.
    gully.SetEntityId(id);
    gully.WriteXdata();
    return id;
}

// Computes the places the same way as DrawPlanGully, so symbols already standing there can be
// found and erased before the new ones are drawn. Points that are not gullies, and those without a
// position, are left out.
std::vector<AcGePoint3d> CZZCSketchMap::PlanGullyPlaces(const ZDM::CZZCSegMent& points,
                                                        const std::vector<ZDM::StakeAndDist>& list) const {
    std::vector<AcGePoint3d> places;
    for (const ZDM::GullyOrShed& point : points.points) {
        if (!point.gully) continue;
        CEntityOnPlane gully;
        gully.SetStake(point.stake);
        gully.SetStakeCode(m_strStakeCode);
        gully.SetAxisOffset(AxisDistanceAt(point.stake, list));
        if (gully.CalcPosition()) places.push_back(gully.GetPosition());
    }
    return places;
}

// Looks for the settings in the user's folder, then in the system folder, and at last copies the
// installed file to the system folder and reads that. Zero means that no interval is known, and
// ReadCurveStakes then adds no stakes.
double CZZCSketchMap::ReadCurveInterval() {
    if (g_pVorlAppInfo == nullptr) return 0;
    const CString user = CString(g_pVorlAppInfo->UserSettingsDir()) + L"\\kvvrzdbt.dat";
    const CString system = CString(g_pVorlAppInfo->SysSettingsDir()) + L"\\kvvrzdbt.dat";
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(user, lines, false, nullptr, nullptr) != KV::FO_OK || lines.IsEmpty()) {
        lines.RemoveAll();
        if (KV::ReadTextFileToStringArray(system, lines, false, nullptr, nullptr) != KV::FO_OK || lines.IsEmpty()) {
            ::CopyFile(CString(g_pVorlAppInfo->Location()) + L"\\sys\\kvvrzdbt.dat", system, FALSE);
            lines.RemoveAll();
            if (KV::ReadTextFileToStringArray(system, lines, false, nullptr, nullptr) != KV::FO_OK || lines.IsEmpty())
                return 0;
        }
    }
    CString line = lines[0];
    // Tabs become blanks so that one separator is enough. Tokenize skips runs of blanks, so a
    // first line of "1 2 3 4 5 6 20" gives 20 whatever the spacing.
    line.Replace(L'\t', L' ');
    int word = 0;
    int at = 0;
    for (CString token = line.Tokenize(L" ", at); at >= 0; token = line.Tokenize(L" ", at))
        if (++word == 7) {
            // The file's seventh word by the row rule; none is no interval.
            double interval = 0;
            KV::ReadPlainNumber(token, interval);
            return interval;
        }
    return 0;
}

// Adds whole stakes inside the vertical curves, so that the kerb line follows the curve and does
// not run straight between grade points. Points without a radius are skipped.
void CZZCSketchMap::ReadCurveStakes(std::vector<double>& stakes) const {
    const double interval = ReadCurveInterval();
    // This guard is needed below: a zero interval would be a divisor, and the loop would not
    // advance.
    if (interval <= kLeast) return;
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        if (points[i].stake < m_dStartStake || points[i].stake > m_dEndStake || points[i].radius < kLeast) continue;
        double from = points[i].stake, to = points[i].stake;
        // If no range is found, the curve shrinks to its own stake and the loop below has nothing
        // to cover.
        if (!m_sjgFile.BgsGetRange(static_cast<int>(i), from, to)) from = to = points[i].stake;
        // A curve from 112 to 187 with an interval of 20 gives 120, 140, 160 and 180. A stake
        // exactly at the end is not added.
        for (double stake = std::ceil(from / interval) * interval; stake < to; stake += interval)
            stakes.push_back(stake);
    }
}

// Computes the kerb top at the stakes of grade points, sections, superelevation, widening and
// vertical curves, joins them into polylines and stores the axis distance of the kerb. Those
// distances are read back when segments are drawn, so this has to run first.
bool CZZCSketchMap::CalcKerbTopLine() {
    if (m_sjgFile.gradePoints.GetSize() < 2) return false;
    std::vector<double> stakes;
    ReadCurveStakes(stakes);
    std::vector<ZDM::StakeAndDist> offsets;
    const auto addStake = [&](double stake) {
        if (std::find(stakes.begin(), stakes.end(), stake) == stakes.end()) stakes.push_back(stake);
    };
    for (INT_PTR i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i)
        addStake(m_sjgFile.gradePoints[i].stake);
    for (INT_PTR i = 0; i < m_hdmFile.m_SesArr.GetSize(); ++i) {
        addStake(m_hdmFile.m_SesArr[i].m_dStake);
        // Offsets are added without a test for duplicates: two sections at one stake need two
        // entries, one for the distance before the change and one for that after it.
        offsets.emplace_back(m_hdmFile.m_SesArr[i].m_dStake, 0);
    }
    const auto addControl = [&](double stake) {
        addStake(stake);
        const ZDM::StakeAndDist entry(stake, 0);
        // A control stake gets an entry of its own only if no section has supplied one, so the
        // pair at a double section does not grow to three.
        if (std::find(offsets.begin(), offsets.end(), entry) == offsets.end()) offsets.push_back(entry);
    };
    for (INT_PTR i = 0; i < m_arrSuper.GetSize(); ++i)
        for (INT_PTR k = 0; k < m_arrSuper[i].m_rows.GetSize(); ++k)
            addControl(m_arrSuper[i].m_rows[k].m_stake);
    for (INT_PTR i = 0; i < m_arrWiden.GetSize(); ++i)
        for (INT_PTR k = 0; k < m_arrWiden[i].m_rows.GetSize(); ++k)
            addControl(m_arrWiden[i].m_rows[k].m_stake);
    if (stakes.size() < 2) return false;
    // The polylines take their vertices in this order, so the stakes must be ascending.
    std::sort(stakes.begin(), stakes.end());
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const ZDM::StakeAndDist& a, const ZDM::StakeAndDist& b) { return a.stake < b.stake; });
    acedSetStatusBarProgressMeter(L"正在计算缘石顶线,请稍等...", 0, static_cast<int>(stakes.size()) - 1);
    AcGePoint2dArray piece;
    // Ends the current polyline. A single point makes no line and is dropped, and the buffer is
    // emptied in either case.
    const auto closePiece = [&]() {
        if (piece.length() >= 2) {
            auto* line = new AcDbPolyline();
            for (int i = 0; i < piece.length(); ++i)
                line->addVertexAt(static_cast<unsigned int>(i), piece[i]);
            Add(line, kKerbLayer);
        }
        piece.setLogicalLength(0);
    };
    for (std::size_t n = 0; n < stakes.size(); ++n) {
        const double s = stakes[n];
        double design = 0;
        bool found = m_sjgFile.ZdmCalSjElev(s, design, true);
        double e1 = 0, d1 = 0, e2 = 0, d2 = 0;
        bool two = false;
        found = found && CalcKerbTopAtStake(s, design, m_nDesignPosition, m_hdmFile.m_SesArr, m_arrSuper, m_arrWiden,
                                            e1, d1, two, e2, d2);
        if (found) {
            // At a stake with two sections the line passes through the elevation from the second
            // one.
            piece.append(ge::to2d(ToDrawingPoint(s, two ? e2 : e1)));
            std::vector<std::size_t> equal;
            for (std::size_t i = 0; i < offsets.size(); ++i)
                if (offsets[i] == ZDM::StakeAndDist(s, 0)) equal.push_back(i);
            // One entry takes the distance that holds after the stake. With two entries the first
            // takes the distance from the first section and the second that from the second, so
            // the jump is kept.
            if (equal.size() == 1) offsets[equal[0]].distance = two ? d2 : d1;
            if (equal.size() == 2) {
                offsets[equal[0]].distance = d1;
                offsets[equal[1]].distance = two ? d2 : d1;
            }
        } else {
            // A stake without a result breaks the line, so the gap shows in the sketch instead of
            // being bridged by a straight piece.
            closePiece();
        }
        acedSetStatusBarProgressMeterPos(static_cast<int>(n));
    }
    acedRestoreStatusBar();
    closePiece();
    WriteAxisDist(offsets);
    return true;
}

void CZZCSketchMap::DrawResultSegments() {
    // With files but no result file chosen there are no stored segments to draw.
    if (m_bFromFiles && Trimmed(m_strJgFile).IsEmpty()) return;
    for (const ZDM::CZZCSegMent& points : m_zzcData.segments) {
        CZZCSegData segment;
        DrawSegment(points, segment);
        m_segments.push_back(segment);
    }
}

// The order of the steps matters. The ruler comes first because tags and records need it, and the
// kerb line comes before the segments because their points are checked against it. The records are
// written last, when the segments know the handles of their entities.
bool CZZCSketchMap::DrawSketch() {
    if (!PrepareDrawing()) return false;
    DrawRuler();
    DrawHeaderTitles();
    if (m_bFromFiles) {
        CalcKerbTopLine();
    } else {
        // Without files there are no elevations to compute from, so a straight line from the
        // lowest height at the start to the greatest at the end stands in for the kerb top.
        auto* line = new AcDbPolyline();
        line->addVertexAt(0, ge::to2d(ToDrawingPoint(m_dStartStake, m_nMinHeight)));
        line->addVertexAt(1, ge::to2d(ToDrawingPoint(m_dEndStake, m_nMaxHeight)));
        Add(line, kKerbLayer);
    }
    DrawResultSegments();
    DrawBandLines();
    DrawStakeBand();
    WriteSketchParam();
    WriteSegments(m_idRuler, m_segments);
    WriteFilePaths();
    return true;
}

namespace {

void MakeRed(AcDbObjectId id) {
    if (!id.isNull()) KV::SetEntColorIndex(id, kRed);
}

} // namespace

// Lays out one segment and fills in its record. The points are passed by value because they are
// sorted here and the caller's order should stay.
void CZZCSketchMap::DrawSegment(ZDM::CZZCSegMent points, CZZCSegData& segment) {
    std::vector<ZDM::StakeAndDist> offsets;
    // The list comes from the record on the ruler; if there is none it stays empty, and the result
    // is not tested.
    ReadAxisDist(offsets);
    GetRulerBasePoint();
    points.SortDataArr();
    const int count = static_cast<int>(points.points.size());
    acedSetStatusBarProgressMeter(L"正在布置街沟分段...", 0, std::max(0, count - 1));
    acdbTransactionManager->startTransaction();
    // Exceptions are caught here so that the transaction is ended and the progress bar removed
    // whatever happens while drawing.
    try {
        DrawSegmentPoints(points, segment, offsets);
    } catch (const Acad::ErrorStatus&) {
        // A host error ends the drawing; what was drawn stays.
    } catch (...) {
        acutPrintf(L"未知错误!");
    }
    acdbTransactionManager->endTransaction();
    acedRestoreStatusBar();
    segment.m_dStartStk = points.startStake;
    segment.m_dEndStk = points.endStake;
}

// Draws for each point its symbol, the line to the next point, the plan gully and its part of the
// first band. Handles of the points go into one list and those of the other entities into a
// second, since the points alone are read back as design data.
void CZZCSketchMap::DrawSegmentPoints(const ZDM::CZZCSegMent& points, CZZCSegData& segment,
                                      const std::vector<ZDM::StakeAndDist>& offsets) {
    const double p = StakeTolerance();
    const int count = static_cast<int>(points.points.size());
    // A gully the plan drawing placed at one of these stakes gives way to
    // the one drawn here.
    if (!m_idPlanGullyBlock.isNull()) ErasePlanSymbolsAt(m_strStakeCode, kGully, PlanGullyPlaces(points, offsets));
    // The bends of the kerb line are collected once for all points.
    const std::vector<std::pair<double, double>> bends = KerbBends();
    for (int i = 0; i < count; ++i) {
        const ZDM::GullyOrShed& point = points.points[static_cast<std::size_t>(i)];
        // A point outside the sketch is not drawn itself, but the point before it still gets its
        // line towards it.
        if (point.stake < m_dStartStake - p || point.stake > m_dEndStake + p) continue;
        acedSetStatusBarProgressMeterPos(i);
        double kerb = 0;
        AcDbObjectId kerbLine;
        // A point is accepted when it does not lie above the kerb by more than the tolerance.
        // Where no kerb line is found at the stake there is nothing to compare with, and it
        // passes.
        const bool valid = !KerbElevationAtStake(point.stake, kerb, kerbLine) || kerb - point.second >= -kLeast;
        const AcGePoint3d at = ToDrawingPoint(point.stake, point.second);
        segment.m_arrPointIds.append(DrawSketchPoint(point));
        const ZDM::GullyOrShed* next = i + 1 < count ? &points.points[static_cast<std::size_t>(i + 1)] : nullptr;
        AcDbObjectId piece;
        if (next != nullptr) {
            // The piece belongs to the point at its start. The last point has none, so its id
            // stays null and MakeRed ignores it.
            piece = AddLine(at, ToDrawingPoint(next->stake, next->second), kDesignLayer);
            segment.m_arrOtherIds.append(piece);
        }
        if (point.gully && !m_idPlanGullyBlock.isNull())
            segment.m_arrOtherIds.append(DrawPlanGully(point.stake, point.second, kGully, offsets));
        segment.m_arrOtherIds.append(DrawBandPoint(point));
        const AcGePoint3d top(at.x, m_ptBase.y, 0);
        const AcGePoint3d bottom(at.x, m_ptBase.y - kBandHeight, 0);
        segment.m_arrOtherIds.append(AddLine(top, bottom, kHeadLayer));
        CString elevation;
        elevation.Format(m_strNumberFormat, point.second);
        segment.m_arrOtherIds.append(
            AddText(elevation, top + AcGeVector3d(0.5, -kBandHeight / 2, 0), m_dTextHeight, DL::kTopCenter, ge::kPi / 2));
        if (next != nullptr) {
            const double d = next->stake - point.stake;
            // Two points at the same stake count as level, which avoids a division by zero. A rise
            // of 0.06 over 20 gives 0.3 per cent.
            const double grade = d > kLeast ? (next->second - point.second) / d * 100 : 0;
            const double nextX = ToDrawingPoint(next->stake, 0).x;
            const AcGePoint3d nextTop(nextX, m_ptBase.y, 0);
            const AcGePoint3d nextBottom(nextX, m_ptBase.y - kBandHeight, 0);
            // The band line climbs from a gully to a shed point, and between two gullies when the
            // next one is higher. In the other cases it descends.
            const bool rises = (point.gully && !next->gully) || (point.gully && next->gully && grade > kLeast);
            const AcGePoint3d from = rises ? bottom : top;
            const AcGePoint3d to = rises ? nextTop : nextBottom;
            segment.m_arrOtherIds.append(AddLine(from, to, kHeadLayer));
            const AcGeVector3d along = (to - from).normal();
            // This is the direction of the line turned by a quarter circle to the left. As the
            // line runs to the right, the vector points upwards, which puts the grade above the
            // line and the length below it.
            const AcGeVector3d u(-along.y, along.x, 0);
            const double angle = std::atan2(along.y, along.x);
            // Both diagonals of the cell cross at this point, so it is right for a falling line as
            // well.
            const AcGePoint3d middle = bottom + (nextTop - bottom) / 2;
            CString length;
            length.Format(m_strNumberFormat, d);
            segment.m_arrOtherIds.append(AddText(length, middle - 0.5 * u, m_dTextHeight, DL::kTopCenter, angle));
            if (d > kLeast) {
                // The limit is kept as a fraction and the grade in per cent: 0.003 becomes 0.3. A
                // grade of exactly 0.3 makes the left side negative and is not marked.
                if (m_dMinGrade * 100 - kLeast - std::fabs(grade) > kGradeRounding) MakeRed(piece);
                CString gradeText;
                gradeText.Format(m_strNumberFormat, grade);
                gradeText += L"%";
                segment.m_arrOtherIds.append(
                    AddText(gradeText, middle + 0.5 * u, m_dTextHeight, DL::kBottomCenter, angle));
            }
        }
        double bend = 0, depth = 0;
        // A point above the kerb marks its piece without the depth being examined. This comes
        // after the grade test, so either reason is enough to turn the piece red.
        if (!valid || (next != nullptr && FindDepthFault(bends, segment, point, *next, bend, depth))) MakeRed(piece);
    }
}

// Rebuilds the points from the drawn symbols, so changes made in the drawing are taken up. Symbols
// that can no longer be read are skipped, and the result may hold fewer points than the record
// lists. Points are added to those already in the list, so a caller who wants this segment alone
// passes an empty one.
bool CZZCSketchMap::ReadSegmentPoints(const CZZCSegData& segment, ZDM::CZZCSegMent& points) const {
    points.startStake = segment.m_dStartStk;
    points.endStake = segment.m_dEndStk;
    for (int i = 0; i < segment.m_arrPointIds.length(); ++i) {
        ZDM::EntStake read;
        if (!GetPointStake(segment.m_arrPointIds[i], read)) continue;
        ZDM::GullyOrShed point;
        // The stake range type serves here as a carrier: its start holds the stake, its end the
        // elevation and its arc flag whether the point is a gully.
        point.stake = read.m_dStartStake;
        point.second = read.m_dEndStake;
        point.gully = read.m_bArc;
        points.points.push_back(point);
    }
    return true;
}

} // namespace sawgutter
