/*
 * Runs the modeless window that designs retaining walls in elevation, keeping three things in
 * step: the segment list in m_result, the rows of the window's list and the entities drawn in the
 * AutoCAD sketch. DrawSketch is the main path: it loads segments and road data, builds the design
 * and ground lines, asks for a base point and draws the sketch with one entity per segment.
 * Reactors on those entities carry later edits back through the global window pointer. Menu
 * actions that draw are sent to the document as command strings. Saving writes m_result to the
 * elevation file, which the next load prefers over the cross-section results.
 */
#include "sectionwork/wallelev/limiandesign.h"
#include "sectionwork/calc/grounddata.h"

#include "sectionwork/walldesign/dqxsseldlg.h"
#include "sectionwork/wallelev/filesavedlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/wnd.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <algorithm>

CDtqLiMianSheJiDlg* g_pDtqLiMianSheJiDlg = nullptr;
// The sketch drawn last, null before any drawing and after an erase. FindDtqSketchEntity falls
// back to searching the drawing when this id can no longer be used.
AcDbObjectId g_idDtqSketch;

namespace {

// Marks "no line at this x". Callers compare it with ==, so it has to be passed on unchanged,
// without scaling or offset.
constexpr double kLmNoLine = CDtqLiMianSheJiDlg::kNoLineY;
// The window rolls up only with its top edge this near the screen's top (pixels).
constexpr int kLmRollUpEdge = 2;
constexpr const wchar_t* kLmSketchClass = L"KVDTQLIMIANCAOTUENTITY";
// Both the sketch and the segment entities, for erasing everything at once. The single class above
// is for finding the sketch alone, where segments must not be counted.
constexpr const wchar_t* kLmSketchClasses = L"KVDTQLIMIANCAOTUENTITY,KVYXSDTQLIMIANENTITY";

// Keeps the window's segments in step with one segment entity.
class CDtqReactor : public AcDbEntityReactor {
public:
    void erased(const AcDbObject* object, bool) override {
        if (g_pDtqLiMianSheJiDlg == nullptr || object == nullptr) return;
        // The segment leaves m_result before the list is refilled, because FillWallList rebuilds
        // its rows from that array.
        g_pDtqLiMianSheJiDlg->RemoveSegmentByEntity(object->objectId());
        g_pDtqLiMianSheJiDlg->SetModified(true);
        g_pDtqLiMianSheJiDlg->FillWallList();
    }
    void modified(const AcDbObject* object) override {
        if (g_pDtqLiMianSheJiDlg == nullptr || KvYxsDtqLiMianEntity::cast(object) == nullptr) return;
        g_pDtqLiMianSheJiDlg->UpdateSegmentFromEntity(object->objectId());
        g_pDtqLiMianSheJiDlg->SetModified(true);
        g_pDtqLiMianSheJiDlg->FillWallList();
    }
};

bool LmFileExists(const CString& path) {
    return !path.IsEmpty() && KV::IsExist(path);
}

bool LmEndsWith(const CString& path, const wchar_t* tail) {
    const int n = static_cast<int>(wcslen(tail));
    return path.GetLength() >= n && path.Right(n).CompareNoCase(tail) == 0;
}

// The entities of the drawing of the DXF types listed (comma-separated).
AcDbObjectIdArray LmEntitiesOfTypes(const wchar_t* types) {
    AcDbObjectIdArray ids;
    modulekit::RbChain filter(acutBuildList(0, types, 0));
    ads_name set;
    // The X mode searches the whole drawing without asking the user. When nothing matches, the
    // call does not return RTNORM and the result is an empty array, with no selection set to free.
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return ids;
    Adesk::Int32 count = 0;
    acedSSLength(set, &count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name one;
        AcDbObjectId id;
        if (acedSSName(set, i, one) == RTNORM && acdbGetObjectId(id, one) == Acad::eOk) ids.append(id);
    }
    acedSSFree(set);
    return ids;
}

// Adds one entity to model space and returns its id, or a null id on failure. Callers can pass
// that null id on, since AttachReactor ignores it.
AcDbObjectId LmAppend(AcDbEntity* entity) {
    AcArray<AcDbEntity*> entities;
    entities.append(entity);
    AcDbObjectIdArray ids;
    if (DL::AddToModelSpace(entities, ids) != Acad::eOk || ids.isEmpty()) return AcDbObjectId();
    return ids[0];
}

using LmDlg = CDtqLiMianSheJiDlg;

platform::ResourceTable LiMianDesignTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = LmDlg::IDD,
                               .caption = L"挡土墙立面设计",
                               .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               .rect = {0, 0, 330, 160},
                               .fontName = L"宋体",
                               .fontSize = 9,
                               .menuId = LmDlg::IDM_LM_MENU};
    d.controls.push_back({LmDlg::IDC_LM_LIST, L"SysListView32", L"",
                          kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                          {0, 0, 330, 146}});
    d.controls.push_back({LmDlg::IDC_LM_STATUS, L"Static", L"", kChild, {0, 148, 330, 12}});
    platform::MenuTemplate menu{.id = LmDlg::IDM_LM_MENU,
                                .items = {{L"前提数据", LmDlg::IDM_LM_PREDATA},
                                          {L"绘制草图", LmDlg::IDM_LM_DRAW},
                                          {L"布设挡墙", LmDlg::IDM_LM_LAYOUT},
                                          {L"修改挡墙", LmDlg::IDM_LM_MODIFY},
                                          {L"保存结果", LmDlg::IDM_LM_SAVE},
                                          {L"退出", LmDlg::IDM_LM_EXIT}}};
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.menus.push_back(std::move(menu));
    return table;
}

// Constructed while the module's static objects are initialised, so the template is registered
// before any code can create the window by its IDD.
const platform::ResourceRegistration kLiMianDesignResources(LiMianDesignTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDtqLiMianSheJiDlg, CAcUiDialog)
ON_WM_CLOSE()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDtqLiMianSheJiDlg::OnKeepFocus)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDtqLiMianSheJiDlg::IDC_LM_LIST, &CDtqLiMianSheJiDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDtqLiMianSheJiDlg::IDC_LM_LIST, &CDtqLiMianSheJiDlg::OnEndLabelEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CDtqLiMianSheJiDlg::IDC_LM_LIST, &CDtqLiMianSheJiDlg::OnItemChanged)
END_MESSAGE_MAP()

CDtqLiMianSheJiDlg::CDtqLiMianSheJiDlg(CWnd* parent) : CAcUiDialog(IDD, parent), m_preData(this), m_newDlg(this) {}

CDtqLiMianSheJiDlg::~CDtqLiMianSheJiDlg() {
    // Covers a window deleted without DestroyWindow having run. DestroyWindow zeroes the handle,
    // so the watch is not removed twice.
    if (m_mouseWatch != 0) ui::RemoveMouseMoveWatch(m_mouseWatch);
    DropReactors();
}

void CDtqLiMianSheJiDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LM_LIST, m_list);
}

BOOL CDtqLiMianSheJiDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CRect rect;
    GetWindowRect(&rect);
    // The window starts in the screen's top left corner because RollUp acts only when the top edge
    // is within kLmRollUpEdge of the top. Dragged further down, the window stays open.
    MoveWindow(0, 0, rect.Width(), rect.Height());
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    const struct {
        const wchar_t* header;
        int width;
    } columns[] = {{L"起始桩", 100}, {L"结束桩", 100}, {L"类型", 60}, {L"填挖", 40},
                   {L"起始高", 70},  {L"结束高", 70},  {L"墙长", 55}};
    int column = 0;
    for (const auto& c : columns)
        m_list.InsertColumn(column++, c.header, LVCFMT_LEFT, c.width);
    // The stake code has to be known first: InitFilePaths uses it to look up the project files and
    // to name the chain file.
    DL::GetMainStake(m_stakeCode);
    InitFilePaths();
    m_mouseWatch = ui::AddMouseMoveWatch(PointerMoved, this);
    return TRUE;
}

void CDtqLiMianSheJiDlg::InitFilePaths() {
    const struct {
        CProjManager::EFileType type;
        CString* field;
    } files[] = {
        {CProjManager::eBghn, &m_preData.m_strBghn}, {CProjManager::eBgs, &m_preData.m_strBgs},
        {CProjManager::eHdm, &m_preData.m_strHdm},   {CProjManager::eSpd, &m_preData.m_strSpd},
        {CProjManager::eCg, &m_preData.m_strCg},     {CProjManager::eJk, &m_preData.m_strJk},
        {CProjManager::eHthn, &m_preData.m_strHthn}, {CProjManager::eHdr, &m_preData.m_strHdr},
        {CProjManager::eDtqLM, &m_preData.m_strDtqLM},
    };
    for (const auto& file : files) {
        CString path;
        // A field is overwritten only when the project knows a path for that type; otherwise it
        // keeps the value it had.
        if (CProjManager::GetFilePath(file.type, m_stakeCode, path, false)) *file.field = path;
    }
    m_preData.m_strMdb = sectionwork::walldesign::DtqSizeDbPath();
    const wchar_t* folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    CString chain;
    chain.Format(L"%s\\%s.dl", folder, m_stakeCode.GetString());
    // The chain file is the project folder plus the stake code, for example code A in D:\p gives
    // D:\p\A.dl. If it does not exist the field is emptied, and LoadRoadData then works with an
    // empty chain.
    m_preData.m_strDl = LmFileExists(chain) ? chain : CString();
}

// Gets the segments from the saved elevation file if that holds a finished design, which
// SaveResult marks with m_bDesigned. Otherwise it derives them from the walls in the cross-section
// results, on the window's side only.
void CDtqLiMianSheJiDlg::LoadWallSegments() {
    if (LmFileExists(m_preData.m_strDtqLM)) {
        Dtq::ReadDtqLiMianFile(m_preData.m_strDtqLM, m_result, m_bLeft, true);
        if (m_result.m_bDesigned != 0) return;
    }
    if (!LmFileExists(m_preData.m_strHdr)) return;
    HDM::CHdrDataArray records;
    if (HDM::ReadHdrFile(m_preData.m_strHdr, records) == 0) return;
    // Finds the wall of one section on the chosen side. The loop does not stop at the first hit,
    // so with several flagged units the last one wins.
    auto wallOf = [this](const HDM::CHdrData& record, Dtq::CDtq& wall) {
        const HDM::CHdrUnitArray& units = m_bLeft ? record.m_leftUnits : record.m_rightUnits;
        bool found = false;
        for (int i = 0; i < units.GetSize(); ++i)
            if (units[i].m_nDtqFlag == 1) {
                wall = units[i].m_dtq;
                found = true;
            }
        return found;
    };
    // A segment joins two neighbouring sections that both have a wall. With walls at stakes 100
    // and 120 but none at 140, the pair 100-120 gives a segment and the pair 120-140 is skipped.
    // Fewer than two records give none.
    for (int i = 1; i < records.GetSize(); ++i) {
        Dtq::CLiMianData segment;
        if (!wallOf(records[i - 1], segment.m_StartDtq) || !wallOf(records[i], segment.m_EndDtq)) continue;
        segment.m_dSZh = records[i - 1].m_dStake;
        segment.m_dEZh = records[i].m_dStake;
        m_result.m_arrLiMian.Add(segment);
    }
}

// Reloads all road data from the files of the pre-data dialog, clearing the old data first so that
// nothing of an earlier run remains. Ground, design grade, sections and slopes are required, and
// failing on one returns false. Superelevation, widening and soil files may be absent, but a
// superelevation or widening file that exists and cannot be read also stops the load.
bool CDtqLiMianSheJiDlg::LoadRoadData() {
    const HWND owner = GetSafeHwnd();
    m_road.ClearData();
    m_slopes = HDM::CNewRoadSpd();
    m_soil.RemoveAll();
    m_sizes.RemoveAll();
    m_positions.RemoveAll();
    // The chains first: the grade file and the sections are read in them.
    m_chain = CBrokenChain();
    if (LmFileExists(m_preData.m_strDl)) m_chain.ReadBCFile(m_preData.m_strDl);

    const CString& ground = m_preData.m_strBghn;
    if (!LmFileExists(ground) ||
        !(LmEndsWith(ground, L"bghn") || LmEndsWith(ground, L".xls") || LmEndsWith(ground, L".xlsx")) ||
        !ReadSectionGround(ground, m_road.m_groundSections, &m_chain)) {
        KV::MsgOk(owner, L"打开横断自然标高文件错误！");
        return false;
    }
    if (!m_road.m_designElev.Read(m_preData.m_strBgs, &m_chain)) {
        KV::MsgOk(owner, L"打开设计标高文件错误！");
        return false;
    }
    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(m_preData.m_strHdm, &m_chain)) {
        CString text;
        text.Format(L"打开标准断面文件%s错误！", m_preData.m_strHdm.GetString());
        KV::MsgOk(owner, text);
        return false;
    }
    // The sections must be in order before they are copied, since the trimming below takes the
    // first and last as the range of the design.
    if (!sections.SesArrSort(&m_chain, true)) {
        AfxMessageBox(L"不能排序");
        return false;
    }
    m_road.m_designSections.Copy(sections.m_SesArr);
    int option = 0;
    if (!LmFileExists(m_preData.m_strSpd) || !HDM::ReadSpdFile(m_preData.m_strSpd, m_slopes, option)) return false;
    if (LmFileExists(m_preData.m_strCg)) {
        CString header;
        if (!CgJk::ReadSupFile(m_preData.m_strCg, header, m_road.m_superelevation, &m_chain)) {
            KV::MsgOk(owner, L"打开超高文件错误！");
            return false;
        }
        // A file that reads well but fails the validity check is treated as absent: its data is
        // dropped and loading goes on. Widening is handled the same way.
        if (!m_road.CgFileIsValid()) m_road.m_superelevation.RemoveAll();
    }
    if (LmFileExists(m_preData.m_strJk)) {
        CString header;
        if (!CgJk::ReadWidenFile(m_preData.m_strJk, header, m_road.m_widening, &m_chain)) {
            KV::MsgOk(owner, L"打开加宽文件错误！");
            return false;
        }
        if (!m_road.JkFileIsValid()) m_road.m_widening.RemoveAll();
    }
    if (LmFileExists(m_preData.m_strHthn)) {
        CString error;
        HDM::ReadHthnFile(m_preData.m_strHthn, m_soil, &m_chain, error);
    }
    if (LmFileExists(m_preData.m_strMdb))
        Dtq::ReadDtqSizeMdb(m_preData.m_strMdb, m_sizes, m_positions);
    else
        KV::MsgOk(owner, L"打开挡土墙尺寸库数据库失败！");

    Bghn::BghArray& stakes = m_road.m_groundSections;
    const HDM::CSesDataArray& sesArr = m_road.m_designSections;
    // Drops ground stakes outside the designed sections. With sections from 100 to 500, ground
    // stakes 80 and 520 go, while 100 and 500 themselves stay. Without sections nothing is
    // trimmed.
    if (!sesArr.IsEmpty()) {
        const double first = sesArr[0].m_dStake, last = sesArr[sesArr.GetSize() - 1].m_dStake;
        bool removed = false;
        // Runs backwards so that RemoveAt does not shift stakes that are still to be checked.
        for (int i = static_cast<int>(stakes.GetSize()) - 1; i >= 0; --i)
            if (stakes[i].m_dZh < first || stakes[i].m_dZh > last) {
                stakes.RemoveAt(i);
                removed = true;
            }
        if (removed) Bghn::BghArrSort(stakes);
    }
    DL::GetWidenType(m_road.m_nWidenKind);
    DL::GetDesignLinePos(m_road.m_nDesignLinePos, m_road.m_nOnCentralDivider);
    return true;
}

bool CDtqLiMianSheJiDlg::BuildWallLines() {
    // The sections' stakes too, so that the design line holds each section's
    // wall point rather than one interpolated between the ground stakes.
    CArray<double, double> sections;
    HDM::CHdrDataArray records;
    if (LmFileExists(m_preData.m_strHdr) && HDM::ReadHdrFile(m_preData.m_strHdr, records) != 0)
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            sections.Add(records[i].m_dStake);
    return ::BuildWallLines(m_road, m_slopes, m_soil, m_bLeft, m_lines, &sections);
}

// Replaces the sketch in the drawing with a fresh one. The document is locked for the whole run,
// so each return after the lock has to unlock it first.
void CDtqLiMianSheJiDlg::DrawSketch() {
    if (!AskSaveIfModified()) return;
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return;
    // Must come before LoadWallSegments: erasing segment entities fires their reactors, which take
    // the matching segments out of m_result. Done afterwards, the order of loading and removal
    // would be mixed up.
    EraseDtqSketchEntities();
    LoadWallSegments();
    if (!LoadRoadData()) {
        acDocManager->unlockDocument(document);
        return;
    }
    BuildWallLines();
    const Bghn::BghArray& stakes = m_road.m_groundSections;
    if (stakes.IsEmpty()) {
        KV::MsgBox(GetSafeHwnd(), L"横断自然标高数据为空,请检查", MB_OK | MB_ICONINFORMATION);
        acDocManager->unlockDocument(document);
        return;
    }
    const double s0 = stakes[0].m_dZh, s1 = stakes[stakes.GetSize() - 1].m_dZh;
    double lowest = 9999, highest = -9999;
    for (const AcGePoint3dArray* line : {&m_lines.design, &m_lines.ground})
        for (int i = 0; i < line->length(); ++i) {
            lowest = std::min(lowest, (*line)[i].y);
            highest = std::max(highest, (*line)[i].y);
        }
    // m_result keeps both lines in real stakes and elevations. The start stake and the rules set
    // here are the origin of the sketch, so they must be in place before ToSketch is called.
    m_result.SetZh_Dist(m_lines.zhDist);
    m_result.SetLine1(m_lines.design);
    m_result.SetLine2(m_lines.ground);
    m_result.SetSZh(s0);
    m_result.SetEZh(s1);
    long bottom = 0, top = 0;
    SketchRules(lowest, highest, bottom, top);
    m_result.SetBottomRuleH(bottom);
    m_result.SetTopRuleH(top);

    // While the point is being picked, m_bIdle refuses closing by the close box or Cancel, and
    // m_bRollUp stops the window from rolling and from holding the focus. Both are restored after
    // the pick, whether or not it succeeded.
    m_bIdle = false;
    m_bRollUp = false;
    ads_point picked;
    if (acedGetPoint(nullptr, L"\n 请点取草图基点:", picked) == RTNORM) {
        // The base point is the sketch position of the start stake at the bottom rule. All
        // conversions between stake and drawing coordinates rest on it, so it is stored before the
        // lines are converted.
        m_base = AcGePoint3d(picked[0], picked[1], picked[2]);
        AcGePoint3dArray design, ground;
        for (int i = 0; i < m_lines.design.length(); ++i)
            design.append(ToSketch(m_lines.design[i].x, m_lines.design[i].y, kExaggeration));
        for (int i = 0; i < m_lines.ground.length(); ++i)
            ground.append(ToSketch(m_lines.ground[i].x, m_lines.ground[i].y, kExaggeration));
        auto* sketch = new KvDtqLiMianCaoTuEntity();
        sketch->SetBasePt(m_base);
        sketch->SetZh(s0, s1);
        sketch->SetRule(static_cast<int>(m_result.GetBottomRuleH()), static_cast<int>(m_result.GetTopRuleH()));
        sketch->SetLine1(design);
        sketch->SetLine2(ground);
        sketch->SetBrokenChainFile(m_preData.m_strDl);
        // The sketch has to be in the drawing before the segments are created, because
        // CreateSegmentEntities looks it up and skips each segment for which it finds none.
        g_idDtqSketch = LmAppend(sketch);
        CreateSegmentEntities();
        FillWallList();
    }
    acedPrompt(L"\n命令: ");
    m_bIdle = true;
    m_bRollUp = true;
    // Erasing the old entities set this flag through their reactors, so it is cleared once the new
    // sketch stands.
    m_bModified = false;
    acDocManager->unlockDocument(document);
}

// Gives whole-number rule ends with some room around the lines. Elevations from 12.3 to 18.6 give
// 11.3 and 19.6, cut to 11 and 19. The cast drops the fraction, so the margin is between zero and
// two units, not exactly one.
void CDtqLiMianSheJiDlg::SketchRules(double lowest, double highest, long& bottom, long& top) {
    bottom = static_cast<long>(lowest - 1);
    top = static_cast<long>(highest + 1);
}

// Draws one entity for each segment and stores its id in the segment; that id is how the reactors
// and RemoveSegmentByEntity find the segment again. Type name and fill or cut are taken from the
// start wall, burial depth from both ends.
void CDtqLiMianSheJiDlg::CreateSegmentEntities() {
    for (int i = 0; i < m_result.m_arrLiMian.GetSize(); ++i) {
        Dtq::CLiMianData& segment = m_result.m_arrLiMian[i];
        AcDbObjectId sketch;
        if (!FindDtqSketchEntity(sketch)) continue;
        segment.m_idCaoTu = sketch;
        double s1 = 0, s2 = 0, s3 = 0, e1 = 0, e2 = 0, e3 = 0;
        segment.GetHn(kExaggeration, s1, s2, s3, e1, e2, e3);
        AcGePoint3d p[4];
        segment.GetVertex(kExaggeration, p[0], p[1], p[2], p[3]);
        auto* entity = new KvYxsDtqLiMianEntity();
        entity->SetDtqType(segment.m_StartDtq.m_strName);
        entity->SetTwf(segment.m_StartDtq.m_bFill ? 0 : 1);
        entity->SetHn(s1, s2, s3, e1, e2, e3);
        entity->SetVertex(p[0], p[1], p[2], p[3]);
        entity->SetStartMaiShen(segment.m_StartDtq.GetMaiShen());
        entity->SetEndMaiShen(segment.m_EndDtq.GetMaiShen());
        segment.m_idLiMian = LmAppend(entity);
        // Attached only after the entity is in the drawing, so creating it does not mark the
        // design as modified.
        AttachReactor(segment.m_idLiMian);
    }
}

void CDtqLiMianSheJiDlg::AttachReactor(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
    auto* reactor = new CDtqReactor();
    entity->addReactor(reactor);
    entity->close();
    // m_reactors and m_reactorIds run in parallel: entry i of one belongs to entry i of the other.
    // They must be extended and cleared together, or DropReactors would detach a reactor from the
    // wrong entity.
    m_reactors.Add(reactor);
    m_reactorIds.append(id);
}

void CDtqLiMianSheJiDlg::DropReactors() {
    for (int i = 0; i < m_reactors.GetSize(); ++i) {
        AcDbObject* object = nullptr;
        // Opens erased objects too, since an entity erased by the user or by a redraw still has
        // its reactor attached. The reactor is detached before it is deleted, otherwise the entity
        // would keep a dangling pointer.
        if (acdbOpenObject(object, m_reactorIds[i], AcDb::kForRead, true) == Acad::eOk) {
            object->removeReactor(m_reactors[i]);
            object->close();
        }
        delete m_reactors[i];
    }
    m_reactors.RemoveAll();
    m_reactorIds.setLogicalLength(0);
}

// Rebuilds all rows from m_result, so row i shows segment i. It returns at once while the list
// control does not exist, because reactors may call it at any time. It also clears the status
// line.
void CDtqLiMianSheJiDlg::FillWallList() {
    if (m_list.GetSafeHwnd() == nullptr) return;
    m_list.DeleteAllItems();
    for (int i = 0; i < m_result.m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& s = m_result.m_arrLiMian[i];
        double sa = 0, sb = 0, sc = 0, ea = 0, eb = 0, ec = 0;
        s.GetHn(1.0, sa, sb, sc, ea, eb, ec);
        CString texts[7];
        texts[0] = StakeText(s.m_dSZh);
        texts[1] = StakeText(s.m_dEZh);
        texts[2] = s.m_StartDtq.m_strName;
        texts[3] = s.m_StartDtq.m_bFill ? L"填" : L"挖";
        // Wall heights are stored in the size library's unit; m_dUnit converts them for display.
        // Stakes need no conversion, so the length is simply end minus start.
        texts[4].Format(L"%.3f", s.m_StartDtq.m_size.h * Dtq::CDtq::m_dUnit);
        texts[5].Format(L"%.3f", s.m_EndDtq.m_size.h * Dtq::CDtq::m_dUnit);
        texts[6].Format(L"%.3f", s.m_dEZh - s.m_dSZh);
        const int row = m_list.InsertItem(i, texts[0]);
        for (int c = 1; c < 7; ++c)
            m_list.SetItemText(row, c, texts[c]);
    }
    SetDlgItemText(IDC_LM_STATUS, L"");
}

// Tells whether an action has to wait, and shows the message for it if an AutoCAD command is
// running. An action code out of range also counts as blocked, without a message.
bool CDtqLiMianSheJiDlg::IsCommandActive(int action) {
    const wchar_t* messages[] = {L"请结束当前命令再进行挡墙布设!", L"请结束当前命令再进行草图绘制!",
                                 L"请结束当前命令再进行修改挡墙!", L"请结束当前命令再进行保存!",
                                 L"请结束当前命令再退出!"};
    if (action < kActLayout || action > kActExit) return true;
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active == 0) return false;
    // The messages are indexed by action minus one, so the codes have to start at 1 and keep the
    // order layout, draw, modify, save, exit.
    AfxMessageBox(messages[action - 1]);
    return true;
}

// Returns false on cancel and leaves both outputs untouched. The resource override has to live
// until DoModal returns, as the dialog is created from this module's resources.
bool CDtqLiMianSheJiDlg::ShowSaveDialog(bool& oneSide, CString& path) {
    const CAcModuleResourceOverride resources;
    CDtqFileSaveDlg dialog(m_preData.m_strDtqLM, this);
    if (dialog.DoModal() != IDOK) return false;
    oneSide = dialog.IsSaveOneSide();
    path = dialog.GetFilePath();
    return true;
}

bool CDtqLiMianSheJiDlg::SaveResult(bool oneSide, const CString& path) {
    // Marks the design as finished, so that LoadWallSegments takes this file next time instead of
    // deriving segments from the cross sections.
    m_result.m_bDesigned = 1;
    const double tol = DL::GetDoublePrec(-1);
    // Segments whose start and end coincide within the tolerance, such as 120 to 120, are removed
    // from m_result itself and not just left out of the file. The loop runs backwards because
    // RemoveAt shifts later entries.
    for (int i = static_cast<int>(m_result.m_arrLiMian.GetSize()) - 1; i >= 0; --i)
        if (std::abs(m_result.m_arrLiMian[i].m_dSZh - m_result.m_arrLiMian[i].m_dEZh) <= tol)
            m_result.m_arrLiMian.RemoveAt(i);
    if (!Dtq::WriteDtqLiMianFile(path, m_result, m_bLeft, oneSide)) {
        KV::ShowMessage(GetSafeHwnd(), L"存储失败！", L"!");
        return false;
    }
    m_bModified = false;
    return true;
}

void CDtqLiMianSheJiDlg::OnSaveResult() {
    if (IsCommandActive(kActSave)) return;
    AcDbObjectId sketch;
    if (!FindDtqSketchEntity(sketch)) {
        ::MessageBox(GetSafeHwnd(), L"图面上没有立面草图!", L"Tarvel提示", MB_OK);
        return;
    }
    bool oneSide = false;
    CString path;
    if (ShowSaveDialog(oneSide, path)) SaveResult(oneSide, path);
}

// Returns true when the caller may discard the current design: nothing was changed, the user
// declined to save, or the save succeeded. Cancelling either dialog or a failed write returns
// false, and the caller must then stop.
bool CDtqLiMianSheJiDlg::AskSaveIfModified() {
    if (!m_bModified) return true;
    const int answer =
        ::MessageBox(GetSafeHwnd(), L"设计结果尚未保存，要保存吗?", L"Tarvel市政道路", MB_YESNOCANCEL);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) return true;
    bool oneSide = false;
    CString path;
    if (!ShowSaveDialog(oneSide, path)) return false;
    if (!SaveResult(oneSide, path)) return false;
    ::MessageBox(GetSafeHwnd(), L"存储成功！", L"Tarvel提示！", MB_OK);
    return true;
}

void CDtqLiMianSheJiDlg::CloseAfterChecks(bool idleCheck) {
    if (IsCommandActive(kActExit)) return;
    if (idleCheck && !m_bIdle) {
        AfxMessageBox(L"不能关闭对话框");
        return;
    }
    if (!AskSaveIfModified()) return;
    // This only queues the command in the document, so it does not need the window when it runs
    // later.
    SendCommandToDocument(L"DLHDM_DELLMCT\n");
    // Deletes this object. Nothing after this call may touch a member, and the same holds for
    // OnClose, OnCancel and OnExit, which end with CloseAfterChecks.
    CloseDtqElevationDesign();
}

void CDtqLiMianSheJiDlg::OnClose() {
    CloseAfterChecks(true);
}

void CDtqLiMianSheJiDlg::OnCancel() {
    CloseAfterChecks(true);
}

void CDtqLiMianSheJiDlg::OnExit() {
    CloseAfterChecks(false);
}

BOOL CDtqLiMianSheJiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDM_LM_PREDATA: {
        const CAcModuleResourceOverride resources;
        m_preData.DoModal();
        return TRUE;
    }
    case IDM_LM_DRAW:
        if (IsCommandActive(kActDraw)) return TRUE;
        // The focus moves to the AutoCAD frame before the command is queued, so that keyboard
        // input goes to the command and not to this window.
        acedGetAcadFrame()->SetFocus();
        SendCommandToDocument(L"HDM_DRAWDTQCHAOTU\n");
        return TRUE;
    case IDM_LM_LAYOUT:
        OnLayOutWall();
        return TRUE;
    case IDM_LM_MODIFY:
        if (IsCommandActive(kActModify)) return TRUE;
        // Set before the command runs, so leaving the window afterwards asks about saving even if
        // the user changes nothing.
        m_bModified = true;
        acedGetAcadFrame()->SetFocus();
        SendCommandToDocument(L"HDM_DTQMODI\n");
        return TRUE;
    case IDM_LM_SAVE:
        OnSaveResult();
        return TRUE;
    case IDM_LM_EXIT:
        OnExit();
        return TRUE;
    default:
        return CAcUiDialog::OnCommand(wParam, lParam);
    }
}

HBRUSH CDtqLiMianSheJiDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, wnd, kind);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_LM_STATUS) dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

// Answers AutoCAD's question whether this window wants to keep the focus. With the pointer inside,
// the flag set by PointerMoved decides; with the pointer outside, the window gives up the focus
// and rolls up. During a pick it always gives the focus up.
LRESULT CDtqLiMianSheJiDlg::OnKeepFocus(WPARAM, LPARAM) {
    if (!m_bRollUp) return 0;
    CRect window;
    GetWindowRect(&window);
    POINT cursor{};
    GetCursorPos(&cursor);
    if (window.PtInRect(cursor)) return m_nMouseInside;
    if (WatchDtqEditBase* watch = KvYxsDtqLiMianEntity::m_pWahch) {
        // The step field of the pre-data dialog; empty or no number: none.
        double step = 0;
        ui::ReadTypedNumber(m_preData.m_strStep, step);
        watch->SetStep(step);
    }
    m_nMouseInside = 0;
    RollUp();
    SetFocus();
    return 0;
}

void CDtqLiMianSheJiDlg::RollUp() {
    CRect window;
    GetWindowRect(&window);
    if (window.top > kLmRollUpEdge) return;
    int strip = 0;
    if (CWnd* status = GetDlgItem(IDC_LM_STATUS)) {
        CRect line;
        status->GetWindowRect(&line);
        strip = line.Height();
    }
    // Moves the window above the screen's top so that one and a half status line heights stay
    // visible. With a status line of 20 pixels and a window of 300, top becomes 30 - 300 = -270
    // and the lowest 30 pixels show.
    const int top = static_cast<int>(1.5 * strip - window.Height());
    SetWindowPos(nullptr, 0, top, window.Width(), window.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CDtqLiMianSheJiDlg::RollDown() {
    CRect window;
    GetWindowRect(&window);
    if (window.top >= 0) return;
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
}

// Mouse watch callback; context is the window given to AddMouseMoveWatch. It reacts only when the
// pointer is over the window or one of its children, and not while a point is being picked.
void CDtqLiMianSheJiDlg::PointerMoved(void* context, HWND under, POINT) {
    auto* window = static_cast<CDtqLiMianSheJiDlg*>(context);
    const HWND mine = window->GetSafeHwnd();
    if (mine == nullptr || !window->m_bRollUp || (under != mine && !::IsChild(mine, under))) return;
    window->m_nMouseInside = 1;
    window->SetActiveWindow();
    window->RollDown();
}

BOOL CDtqLiMianSheJiDlg::DestroyWindow() {
    // The watch holds a raw pointer to this window, so it is removed before the window handle goes
    // away.
    if (m_mouseWatch != 0) ui::RemoveMouseMoveWatch(m_mouseWatch);
    m_mouseWatch = 0;
    return CAcUiDialog::DestroyWindow();
}

// Maps stake and elevation to the drawing: x runs one to one from the base point, y is stretched
// by factor. With base (100, 50), start stake 1000, bottom rule 11 and factor 10, stake 1025 at
// elevation 13 lands at (125, 70).
AcGePoint3d CDtqLiMianSheJiDlg::ToSketch(double stake, double elevation, double factor) const {
    return AcGePoint3d(m_base.x + (stake - m_result.GetSZh()), m_base.y + (elevation - GetBottomRule()) * factor,
                       0);
}

double CDtqLiMianSheJiDlg::SketchXToStake(const AcGePoint3d& point) const {
    const double stake = m_result.GetSZh() + (point.x - m_base.x);
    // Points picked beside the sketch are pulled to its nearest end. The inner max keeps the upper
    // limit from falling below the lower one, which std::clamp does not allow.
    return std::clamp(stake, m_result.GetSZh(), std::max(m_result.GetSZh(), m_result.GetEZh()));
}

// Inverse of ToSketch for points drawn with kExaggeration; a y made with another factor would give
// a wrong elevation.
double CDtqLiMianSheJiDlg::SketchYToElevation(const AcGePoint3d& point) const {
    return GetBottomRule() + (point.y - m_base.y) / kExaggeration;
}

// Interpolates the line's sketch y at x on the first piece that spans it. With sketch points (0,
// 0) and (20, 4), x = 5 gives 1. Left or right of the line, or with fewer than two points, the
// result is kLmNoLine.
double CDtqLiMianSheJiDlg::LineYAt(const AcGePoint3dArray& line, double x, double factor) const {
    for (int i = 1; i < line.length(); ++i) {
        const AcGePoint3d a = ToSketch(line[i - 1].x, line[i - 1].y, factor);
        const AcGePoint3d b = ToSketch(line[i].x, line[i].y, factor);
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // A vertical piece would divide by zero below, so its first point is taken.
        if (b.x == a.x) return a.y;
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return kLmNoLine;
}

double CDtqLiMianSheJiDlg::DesignLineYAt(const AcGePoint3d& point, double factor) const {
    return LineYAt(m_result.GetLine1(), point.x, factor);
}

double CDtqLiMianSheJiDlg::GroundLineYAt(const AcGePoint3d& point, double factor) const {
    return LineYAt(m_result.GetLine2(), point.x, factor);
}

bool CDtqLiMianSheJiDlg::DesignElevationAt(double stake, double& elevation) const {
    // Only the x of this point matters, so any elevation would do. Factor 1.0 keeps y differences
    // equal to elevation differences, and the next step can undo the offset without dividing.
    const double y = DesignLineYAt(ToSketch(stake, GetBottomRule(), 1.0), 1.0);
    if (y == kLmNoLine) return false;
    elevation = y - m_base.y + GetBottomRule();
    return true;
}

// The corner order is start bottom, start top, end bottom, end top; code that reads the array has
// to rely on the same order.
void CDtqLiMianSheJiDlg::SegmentToSketchCorners(const LiMianModiData& data, AcGePoint3d corners[4]) const {
    corners[0] = ToSketch(data.start.dZh, data.start.dBottomH, kExaggeration);
    corners[1] = ToSketch(data.start.dZh, data.start.dTopH, kExaggeration);
    corners[2] = ToSketch(data.end.dZh, data.end.dBottomH, kExaggeration);
    corners[3] = ToSketch(data.end.dZh, data.end.dTopH, kExaggeration);
}

bool CDtqLiMianSheJiDlg::RemoveSegmentByEntity(AcDbObjectId id) {
    for (int i = 0; i < m_result.m_arrLiMian.GetSize(); ++i)
        if (m_result.m_arrLiMian[i].m_idLiMian == id) {
            m_result.m_arrLiMian.RemoveAt(i);
            return true;
        }
    return false;
}

void ShowDtqElevationDesign(bool left) {
    // Only one window exists at a time. A second call does nothing, even when it asks for the
    // other side of the road.
    if (g_pDtqLiMianSheJiDlg != nullptr) return;
    CWnd* frame = acedGetAcadFrame();
    g_pDtqLiMianSheJiDlg = new (std::nothrow) CDtqLiMianSheJiDlg(frame);
    if (g_pDtqLiMianSheJiDlg == nullptr) {
        ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, L"系统资源不足,不能创建对话框!",
                     L"Tarvel市政提示", MB_OK | MB_TASKMODAL);
        return;
    }
    const CAcModuleResourceOverride resources;
    g_pDtqLiMianSheJiDlg->SetLeft(left);
    if (!g_pDtqLiMianSheJiDlg->Create(CDtqLiMianSheJiDlg::IDD, frame)) {
        delete g_pDtqLiMianSheJiDlg;
        // Without this reset, later calls would take the deleted window for an open one and return
        // at once.
        g_pDtqLiMianSheJiDlg = nullptr;
        ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, L"创建对话框失败!", L"Tarvel市政提示",
                     MB_OK | MB_TASKMODAL);
        return;
    }
    g_pDtqLiMianSheJiDlg->SetWindowText(left ? L"挡土墙立面设计(左侧)" : L"挡土墙立面设计(右侧)");
    g_pDtqLiMianSheJiDlg->SetForegroundWindow();
    g_pDtqLiMianSheJiDlg->ShowWindow(SW_SHOWNORMAL);
}

void CloseDtqElevationDesign() {
    CDtqLiMianSheJiDlg* window = g_pDtqLiMianSheJiDlg;
    if (window == nullptr) return;
    // Cleared first, so that reactors fired during the teardown find no window. The reactors are
    // then detached while the object still exists; the destructor's own DropReactors call finds
    // empty arrays.
    g_pDtqLiMianSheJiDlg = nullptr;
    window->DropReactors();
    if (window->GetSafeHwnd() != nullptr) window->DestroyWindow();
    delete window;
}

void EraseDtqSketchEntities() {
    KV::Erase(LmEntitiesOfTypes(kLmSketchClasses));
    g_idDtqSketch = AcDbObjectId();
    acedUpdateDisplay();
}

bool FindDtqSketchEntity(AcDbObjectId& id) {
    if (g_idDtqSketch.isValid() && !g_idDtqSketch.isErased()) {
        id = g_idDtqSketch;
        return true;
    }
    const AcDbObjectIdArray sketches = LmEntitiesOfTypes(kLmSketchClass);
    // The search is accepted only when it finds exactly one sketch; with none or several it is
    // unclear which one is meant.
    if (sketches.length() != 1) return false;
    id = sketches[0];
    return true;
}

// Queues text for the current document and returns 1 if AutoCAD accepted it, 0 otherwise. The
// command has not run yet when this returns. The newline at the end of the string acts as Enter.
int SendCommandToDocument(const wchar_t* text) {
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr) return 0;
    return acDocManager->sendStringToExecute(document, text, true, false, false) == Acad::eOk ? 1 : 0;
}
