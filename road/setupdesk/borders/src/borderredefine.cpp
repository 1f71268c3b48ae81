// The commands that change an existing border style (its drawing area, its
// three text points, its geometry) and the update of the frames of that
// style already drawn in the current drawing.
#include "setupdesk/borders/bordersetup.h"

#include "setupdesk/borders/borderutil.h"
#include "setupdesk/borders/slidelist.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/titleframes.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "win/module.h"

#include <memory>

using namespace setupdesk::borders;

namespace {

// Changes a border style that already exists and carries the change over to the frames drawn from
// it. The four Modify commands share ModifyPoint, which picks points in the opened style drawing
// and writes them into its file through a side database. OnResetBorder replaces the geometry, with
// the old points either re-fitted to entities of the working drawing or defined afresh in a source
// drawing. Both routes work on m_manager, while UpdateDrawingBorders sets up a manager of its own
// from the style name and size.
constexpr int kProxyStatus = 303;
// Where the fit of a redefinition starts: beyond any drawing.
constexpr double kFarAway = 1e30;

using UpdateTableBorderFn = bool (*)(int, const wchar_t*);

// The border manager with its points moved, for the record of a drawing
// whose entities were written with their minimum at the origin.
class MovedBorder : public CBorderManager {
public:
    // Works on a copy, so that moving the points leaves the manager it came from in the
    // coordinates of the drawing.
    explicit MovedBorder(const CBorderManager& from) : CBorderManager(from) {}
    using CBorderManager::Translate;
};

// The format must hold exactly three floating-point fields, for x, y and z.
CString PointText(const wchar_t* format, const AcGePoint3d& p) {
    CString text;
    text.Format(format, p.x, p.y, p.z);
    return text;
}

// A point with the default on Enter; `keywords` may hold "S". 1 a point or
// the default, 2 the keyword "S", 0 cancelled.
int AskPoint(const CString& message, const wchar_t* keywords, AcGePoint3d& point) {
    // The point is written only when one is picked, so the value the caller passes in is the
    // default that Enter leaves standing.
    Tarvel::CAcUiPrPoint prompt(message, keywords);
    prompt.setAllowNone(true);
    switch (prompt.go()) {
    case Tarvel::CAcUiPrBase::kNormal:
        point = prompt.value();
        return 1;
    case Tarvel::CAcUiPrBase::kNone:
        return 1;
    case Tarvel::CAcUiPrBase::kKeyWord:
        return CString(prompt.keyWordPicked()).CompareNoCase(L"S") == 0 ? 2 : 1;
    default:
        return 0;
    }
}

// The corner from the top-left with the keywords "S D": a corner, Enter or
// "D" (the default), or "S"; same answers as AskPoint.
int AskCorner(const CString& message, const AcGePoint3d& from, AcGePoint3d& point) {
    // With 0 as the first argument Enter is allowed and comes back as RTNONE. The keywords hold
    // for the next input call only, so no other prompt may come in between.
    acedInitGet(0, L"S D");
    ads_point base = {from.x, from.y, from.z};
    ads_point corner = {0, 0, 0};
    CString prompt = L"\n" + message + L": ";
    switch (acedGetCorner(base, prompt, corner)) {
    case RTNORM:
        point.set(corner[0], corner[1], corner[2]);
        return 1;
    case RTNONE:
        return 1;
    case RTKWORD: {
        wchar_t word[16] = {};
        acedGetInput(word, 16);
        // "D" gives 1 with the point untouched, the same result as Enter.
        return CString(word).CompareNoCase(L"S") == 0 ? 2 : 1;
    }
    default:
        return 0;
    }
}

// A document open on the path with changes not saved: told, and true.
bool OpenWithChanges(const CString& path) {
    AcApDocument* doc = FindOpenDocument(path);
    if (!doc || !doc->database() || doc->database()->approxNumModified() == 0) return false;
    ShowBox(L"图框文件" + path + L"已打开，并且有未保存的修改。\n\n请先保存或关闭该文件，再执行本操作。",
            L"!");
    return true;
}

void SaveFailed(const wchar_t* what, Acad::ErrorStatus es) {
    CString text;
    text.Format(L"\n 保存文件%s失败，失败原因：%d", what, static_cast<int>(es));
    ShowBox(text, L"!");
}

} // namespace

void CBorderSetupPanelChildDlg::CloseActiveDocument(bool save) {
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    const CString file = doc->fileName();
    if (!file.IsEmpty() && CBorderManager::CloseBorderFile(file, save)) return;
    acDocManager->closeDocument(doc);
}

void CBorderSetupPanelChildDlg::OnModifyDrawArea() {
    ModifyPoint(0);
}
void CBorderSetupPanelChildDlg::OnModifyTotalPagePt() {
    ModifyPoint(1);
}
void CBorderSetupPanelChildDlg::OnModifyPageIndexPt() {
    ModifyPoint(2);
}
void CBorderSetupPanelChildDlg::OnModifyStkRangePt() {
    ModifyPoint(3);
}

// Works in two halves: the points are picked in the style drawing opened on screen, then that
// document is closed unsaved and the record goes into the file through a database read from disk.
// `which` indexes kMessages, so it must be 0 to 3. Until SaveInfo the new point lives only in
// m_manager.
void CBorderSetupPanelChildDlg::ModifyPoint(int which) {
    if (!CommonOpening()) return;
    BORDER_ITEM item;
    int index = -1;
    if (!SelectedStyle(item, index)) return;
    const auto type = static_cast<BorderType>(m_nPaperSize);
    const CString path = StyleFile(m_nPaperSize, item.DwgFileName);
    // Closing the opened style drawing without saving must lose nothing.
    CString opened;
    opened.Format(L"%s\\图框\\%s\\%s.dwg", m_strFolder.GetString(), item.Type, item.Name);
    if (OpenWithChanges(path) || OpenWithChanges(opened)) return;
    m_manager.SetBorderType(type, false, item.Name);
    AcApDocument* working = acDocManager->curDocument();
    if (!m_manager.OpenBorder(item)) return;

    auto closeOpened = [&] {
        CloseActiveDocument(false);
        if (working) acDocManager->activateDocument(working);
    };
    static const wchar_t* const kMessages[] = {
        L"请选择图框有效绘图区域左上角或<关闭该文件>", L"请选择总页数文字插入点或<关闭该文件>",
        L"请选择页码文字插入点或<关闭该文件>", L"请选择桩号范围文字插入点或<关闭该文件>"};
    Tarvel::CAcUiPrPoint first(kMessages[which], nullptr);
    // Enter is accepted and answers kNone, so like Esc it takes the branch below: the style
    // drawing is closed and nothing is written, as the prompt's default offers.
    first.setAllowNone(true);
    if (first.go() != Tarvel::CAcUiPrBase::kNormal) {
        closeOpened();
        acedPostCommandPrompt();
        return;
    }
    switch (which) {
    case 0: {
        Tarvel::CAcUiPrCorner corner(L"请选择图框有效绘图区域右下角", nullptr, first.value());
        if (corner.go() != Tarvel::CAcUiPrBase::kNormal) {
            closeOpened();
            acedPostCommandPrompt();
            return;
        }
        // Both corners are in the style drawing's own coordinates, the ones its record keeps, so
        // no shift is needed as in RedefineBorderPoints.
        m_manager.SetDrawArea(first.value(), corner.value());
        break;
    }
    case 1:
        m_manager.SetTotalPagePt(first.value());
        break;
    case 2:
        m_manager.SetPageIndexPt(first.value());
        break;
    default:
        m_manager.SetStkRangePt(first.value());
        break;
    }
    // The picked points are held in m_manager by now. The document has to go before saveAs below
    // writes the style's path, since an open drawing keeps its file locked.
    closeOpened();
    acedPostCommandPrompt();

    // The first argument leaves out the default contents, as readDwgFile needs an empty database;
    // the second ties the database to no document, so the file changes without being shown.
    auto side = std::make_unique<AcDbDatabase>(false, true);
    Acad::ErrorStatus es = side->readDwgFile(path);
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"读取图框文件:%s失败,错误代码：%d", path.GetString(), static_cast<int>(es));
        ShowBox(text, L"X");
        return;
    }
    if (!m_manager.SaveInfo(side.get())) return;
    es = side->saveAs(path);
    if (es != Acad::eOk) {
        SaveFailed(path, es);
        return;
    }
    acutPrintf(L"\n提示：修改成功。");
    UpdateDrawingBorders(item.Name, m_nPaperSize);
    // Only a changed drawing area is passed on to the tables; a moved text point is not.
    if (which == 0) CallUpdateTableBorder(m_nPaperSize, item.Name);
}

// Entities picked in the working drawing go through RedefineBorderPoints, which starts from the
// style's stored points. Enter at the selection takes a drawing file instead, whose points
// DefineBorderPoints asks for anew. Either way the style keeps its name and its place in the list.
void CBorderSetupPanelChildDlg::OnResetBorder() {
    if (!CommonOpening()) return;
    BORDER_ITEM item;
    int index = -1;
    if (!SelectedStyle(item, index)) return;
    const auto type = static_cast<BorderType>(m_nPaperSize);
    if (OpenWithChanges(StyleFile(m_nPaperSize, item.DwgFileName))) return;
    m_manager.SetBorderType(type, false, item.Name);

    AcApDocument* working = acDocManager->curDocument();
    Tarvel::CAcSelSet selection;
    Tarvel::CAcSelSet::SelSetStatus status = selection.userSelect(L"\n请选择要作为图框的实体或<从文件导入>:");
    bool fromFile = false;
    if (status == Tarvel::CAcSelSet::kEmpty) {
        if (!OpenSourceDrawing()) {
            acedPostCommandPrompt();
            return;
        }
        // When the file chosen is the working drawing itself, this is false: its entities are then
        // treated as picked in place, and the drawing is not closed at the end.
        fromFile = acDocManager->curDocument() != working;
        status = selection.allSelect();
        if (status != Tarvel::CAcSelSet::kSelected) {
            ShowBox(L"文件中没有找到任何图元，请检查。", L"X");
            acedPostCommandPrompt();
            return;
        }
    }
    if (status != Tarvel::CAcSelSet::kSelected) {
        acedPostCommandPrompt();
        return;
    }
    m_strBorderName = item.Name;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    if (!fromFile) {
        m_manager.InitPreview(type, index, false);
        // The array is passed by non-const reference; the copy keeps ids as picked for
        // g_borderSelection.
        AcDbObjectIdArray fitted = ids;
        if (!RedefineBorderPoints(item, fitted)) return;
    } else if (!DefineBorderPoints(false) || !m_manager.MakeBorder(ids)) {
        acedPostCommandPrompt();
        return;
    }
    const AcGeVector3d margin(10, 10, 0);
    // Shows the whole border with 10 units to spare on each side: corners (0,0) and (420,297) give
    // a view from (-10,-10) to (430,307).
    CadView::CCadView::SetCurrentView(m_manager.GetPointBottomLeft() - margin,
                                      m_manager.GetPointTopRight() + margin, 1);
    if (!DL::UnCompleteCMDExist(true)) {
        g_borderSelection = ids;
        CString expression;
        // A style named 标准 on A3 gives (DL_BorderAdd "标准 3 2"): name, size and kRedefined share
        // one quoted string, parted by spaces.
        expression.Format(L"(DL_BorderAdd \"%s %d %d\")", m_strBorderName.GetString(), m_nPaperSize,
                          static_cast<int>(kRedefined));
        DL::RunLspCmd(expression);
        m_manager.InitPreview(type, index, true);
        acutPrintf(L"\n重置成功");
        if (fromFile) {
            CloseActiveDocument(false);
            if (working) acDocManager->activateDocument(working);
        }
        UpdateDrawingBorders(item.Name, m_nPaperSize);
    }
    acedPostCommandPrompt();
}

// The entities must lie in the working database. The points are asked for in that drawing's
// coordinates, the entities are written out with their minimum at the origin, and the record is
// shifted to match before the file is saved.
bool CBorderSetupPanelChildDlg::RedefineBorderPoints(const BORDER_ITEM& item, AcDbObjectIdArray& ids) {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (!working) return false;
    // A palette's code runs outside the document's own commands, where the document must be locked
    // before its database is changed.
    AcAxDocLock lock(working);
    // An inverted box: min starts above and max below any real coordinate, so the first entity
    // measured can replace both.
    AcGePoint3d min(kFarAway, kFarAway, 0), max(-kFarAway, -kFarAway, 0);
    AcDbObjectIdArray added;
    m_manager.GetEntArrMinMaxPt(ids, min, max, added);

    const AcGePoint3d base = m_manager.GetInsBasePt();
    // Each stored point keeps its distance from the old insertion base. With a base of (0,0), a
    // top-left of (25,287) and new entities whose minimum is (1000,500), the default is
    // (1025,787). Nothing is scaled, so for a sheet of another size the defaults do not follow its
    // far edges.
    AcGePoint3d topLeft = min + (m_manager.GetTopLeftPt() - base);
    AcGePoint3d bottomRight = min + (m_manager.GetRightBottomPt() - base);
    AcGePoint3d totalPage = min + (m_manager.GetTotalPagePt() - base);
    AcGePoint3d pageIndex = min + (m_manager.GetPageIndexPt() - base);
    AcGePoint3d stakeRange = min + (m_manager.GetStkRangePt() - base);
    auto cancel = [&] {
        acedPostCommandPrompt();
        Tarvel::eraseEntities(added);
        return false;
    };

    // Each step answers 1 (go on), 2 ("S": the defaults of the rest) or 0.
    int answer = AskPoint(
        PointText(L"请选择图框有效绘图区域左上角或 [保存退出(S)]<(%.2f,%.2f,%.2f)>", topLeft), L"S", topLeft);
    if (answer == 0) return cancel();
    // Answer 2 skips this and the prompts after it; the points not asked for keep their fitted
    // defaults and the save goes on.
    if (answer == 1) {
        answer = AskCorner(
            PointText(L"请选择图框有效绘图区域右下角或 [保存退出(S)/原数据(D)(%.2f,%.2f,%.2f)]", bottomRight),
            topLeft, bottomRight);
        if (answer == 0) return cancel();
    }
    if (answer == 1) {
        answer = AskPoint(PointText(L"请选择总页数文字插入点或 [保存退出(S)]<(%.2f,%.2f,%.2f)>", totalPage),
                          L"S", totalPage);
        if (answer == 0) return cancel();
    }
    if (answer == 1) {
        answer = AskPoint(PointText(L"请选择页码文字插入点或 [保存退出(S)]<(%.2f,%.2f,%.2f)>", pageIndex),
                          L"S", pageIndex);
        if (answer == 0) return cancel();
    }
    if (answer == 1) {
        answer = AskPoint(PointText(L"请选择桩号范围文字插入点或<(%.2f,%.2f,%.2f)>", stakeRange), nullptr,
                          stakeRange);
        if (answer == 0) return cancel();
    }
    // Stored only after the last prompt, so that a cancel leaves m_manager with the style's old
    // points.
    m_manager.SetDrawArea(topLeft, bottomRight);
    m_manager.SetTotalPagePt(totalPage);
    m_manager.SetPageIndexPt(pageIndex);
    m_manager.SetStkRangePt(stakeRange);
    m_manager.SetMaxPt(max);
    m_manager.SetMinPt(min);

    AcDbDatabase* written = nullptr;
    const Acad::ErrorStatus es = working->wblock(written, ids, min);
    std::unique_ptr<AcDbDatabase> out(written);
    // Erased before the status is looked at, so that a failed write-out also leaves none of these
    // entities in the user's drawing.
    Tarvel::eraseEntities(added);
    if (es != Acad::eOk || !out) {
        CString text;
        if (static_cast<int>(es) == kProxyStatus)
            text = L"\n wblock执行失败，失败原因：选中的实体中存在代理实体，请检查。\n\n"
                   L"提示：请尝试将图中的自定义实体炸开，再执行本操作。";
        else
            text.Format(L"\n wblock执行失败，失败原因：%d", static_cast<int>(es));
        ShowBox(text, L"!");
        return false;
    }
    // The write-out puts the minimum on the origin: the record follows.
    MovedBorder record(m_manager);
    // A minimum of (1000,500) shifts by (-1000,-500), so the top-left (1025,787) is recorded as
    // (25,287). m_manager itself stays in drawing coordinates, because OnResetBorder sets the view
    // from it afterwards.
    record.Translate(AcGePoint3d::kOrigin - min);
    if (!record.SaveInfo(out.get())) return false;

    const CString path = StyleFile(m_nPaperSize, item.DwgFileName);
    // OnResetBorder made this check before the prompts; repeated here, it covers changes made
    // since, just before the file is replaced.
    if (OpenWithChanges(path)) return false;
    if (FindOpenDocument(path)) {
        AcApDocument* current = acDocManager->curDocument();
        CBorderManager::CloseBorderFile(path, false);
        if (current && current != FindOpenDocument(path)) acDocManager->activateDocument(current);
    }
    const Acad::ErrorStatus saved = out->saveAs(path);
    if (saved != Acad::eOk) {
        SaveFailed(item.Name, saved);
        return false;
    }
    return true;
}

// Finds the frames as references of the style's block, then moves each frame, its stored data and
// its texts together. True means that the references were gone through, even when there were none
// or ESC ended the loop early.
bool CBorderSetupPanelChildDlg::UpdateDrawingBorders(const wchar_t* styleName, int paperSize) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || !styleName) return false;
    AcAxDocLock lock(db);
    CString blockName;
    // Name and size run together: style 标准 on A3 is the block 标准3.
    blockName.Format(L"%s%d", styleName, paperSize);
    AcDbObjectId blockId;
    {
        AcDbBlockTable* table = nullptr;
        if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const bool found = table->getAt(blockName, blockId) == Acad::eOk;
        table->close();
        if (!found) return false;
    }
    AcDbObjectIdArray references;
    {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return false;
        // Lists direct references only. One that sits inside another ordinary block is still
        // listed, but its owner has no layout, so the loop skips it.
        record->getBlockReferenceIds(references, true);
        record->close();
    }
    AcDbLayoutManager* layouts = acdbLayoutManager();
    // The loop switches layouts from frame to frame; the user's own is put back at the end.
    const AcString active = layouts ? layouts->findActiveLayout(true, db) : AcString();
    CBorderManager manager;
    manager.SetBorderType(static_cast<BorderType>(paperSize), true, styleName);
    db->transactionManager()->startTransaction();
    acedSetStatusBarProgressMeter(L"正在更新图框，ESC取消", 0, static_cast<int>(references.length()) - 1);
    try {
        for (int i = 0; i < references.length(); ++i) {
            // ESC is looked at between two frames, so none is left half moved. Those already done
            // stay moved, since endTransaction commits them.
            if (acedUsrBrk()) break;
            const AcDbObjectId id = references[i];
            int kind = 0, page = 0, count = 0;
            CString name, text, identifier;
            double start = 0, end = 0;
            AcGeVector3d offset;
            if (!BorderPub::GetMyBorderData(id, kind, name, page, count, text, start, end, offset,
                                            identifier))
                continue;
            AcDbBlockReference* reference = nullptr;
            if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) continue;
            const AcDbObjectId owner = reference->ownerId();
            reference->close();
            AcDbBlockTableRecord* space = nullptr;
            AcDbObjectId layout;
            if (acdbOpenObject(space, owner, AcDb::kForRead) == Acad::eOk) {
                layout = space->getLayoutId();
                space->close();
            }
            if (layout.isNull() || !DL::SetCurLayout(layout)) continue;
            if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk) continue;
            // The offset is the one stored with the frame when it was last placed. Added to the
            // old position, it gives the point from which the manager works out the insertion
            // point for the style as it is now.
            const AcGePoint3d moved = manager.GetReDrawInsertPt(reference->position() + offset, kind);
            reference->setPosition(moved);
            reference->close();
            // The stored offset is replaced together with the position; with the old one left in
            // place, the next update would start from a wrong point.
            BorderPub::SetMyBorderData(id, kind, name, page, count, text, start, end,
                                       manager.GetCenterVec(kind), identifier);
            AcGePoint3d pageIndex, totalPage, stakeRange;
            manager.GetCornerMarksPt(moved, pageIndex, totalPage, stakeRange);
            CString app;
            KV::GetHandle(id, app);
            AcDbObjectIdArray texts;
            BorderPub::Get3DTableBorderText(id, texts, app);
            // Texts are matched by their place in the array: stake range, total pages, page
            // number. This is not the argument order of GetCornerMarksPt, so the two must not be
            // mixed up.
            const AcGePoint3d at[3] = {stakeRange, totalPage, pageIndex};
            for (int t = 0; t < texts.length() && t < 3; ++t) {
                AcDbText* label = nullptr;
                if (texts[t].isNull() || acdbOpenObject(label, texts[t], AcDb::kForWrite) != Acad::eOk)
                    continue;
                // Justified text is placed by its alignment point, not by its position.
                label->setAlignmentPoint(at[t]);
                label->close();
            }
            acedSetStatusBarProgressMeterPos(i);
        }
    } catch (...) {
        acutPrintf(L"未知错误！");
    }
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    if (layouts && !active.isEmpty()) layouts->setCurrentLayout(active.kwszPtr(), db);
    return true;
}

void CBorderSetupPanelChildDlg::CallUpdateTableBorder(int paperSize, const wchar_t* styleName,
                                                      const wchar_t* module) {
    const CString file(module ? module : L"");
    // For a module already loaded this only raises its use count, which FreeLibrary lowers again,
    // so the table module stays loaded if it was before.
    HMODULE library = LoadLibrary(file);
    if (!library) {
        DL::ArxTrace(L"\nUnexpect load arx failed...:%s", file.GetString());
        return;
    }
    // The cast checks nothing: the export must have exactly this undecorated name and the
    // signature of UpdateTableBorderFn.
    auto update = reinterpret_cast<UpdateTableBorderFn>(GetProcAddress(library, "_UpdateTableBorder"));
    if (!update) {
        DL::ArxTrace(L"\nUnexpect proc address failed...:%s::_UpdateTableBorder", file.GetString());
        FreeLibrary(library);
        return;
    }
    try {
        update(paperSize, styleName);
    } catch (...) {
        DL::ArxTrace(L"\n模块:%s 函数:_UpdateTableBorder调用崩溃，请查找原因", file.GetString());
        return;
    }
    FreeLibrary(library);
}
