// The frame definition builder, the page box and the explode operations.
#include "setupdesk/titleframes/framedef.h"
#include "setupdesk/titleframes/hztk.h"
#include "setupdesk/titleframes/tkfiles.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/titleframes.h"

#include "commonkit/fileutil.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "win/files.h"

#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

namespace setupdesk {

namespace {

// The drawing scale denominator; 1000 when the drawing has none.
int DrawingScale() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    return scale;
}

// A border name becomes a file name: no path, no "..", no control
// character and none of <>:"|?*.
bool IsFrameName(const wchar_t* name) {
    if (name == nullptr || *name == 0) return false;
    // The name ends up in the drawing and slide paths, so two dots in a row are refused anywhere:
    // "a..b" fails, "a.b" passes.
    if (std::wcsstr(name, L"..") != nullptr) return false;
    for (const wchar_t* c = name; *c; ++c)
        if (*c < 0x20 || std::wcschr(L"\\/<>:\"|?*", *c) != nullptr) return false;
    return true;
}

// Cuts the text to size - 1 characters, because wcsncpy writes no terminator when the source fills
// the field: with size 4, "abcdef" is stored as "abc". The size counts characters, not bytes.
void Copy(wchar_t* field, size_t size, const CString& text) {
    std::wcsncpy(field, text.GetString(), size - 1);
    field[size - 1] = 0;
}

// Explodes the entities of kind T by one level and appends the pieces added to the current space
// to parts; a nested reference comes out as a reference. With inPlace, the pieces replace the
// erased sources in ids. Entities that are of another kind or do not open or explode are passed
// over, and the result is still true.
template <class T>
bool Explode(AcDbObjectIdArray& ids, AcDbObjectIdArray& parts, bool inPlace, bool eraseExploded) {
    AcDbObjectIdArray exploded;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcDbVoidPtrArray results;
        if (entity->isKindOf(T::desc()) && entity->explode(results) == Acad::eOk) {
            for (int k = 0; k < results.length(); ++k) {
                auto* made = static_cast<AcDbEntity*>(results[k]);
                AcDbObjectId id;
                // A piece that was not added and has no object id belongs to no database, so it is
                // deleted here; one with an id is owned by its database.
                if (Tarvel::addToCurrentSpaceAndClose(made, id) == Acad::eOk)
                    parts.append(id);
                else if (made->objectId().isNull())
                    delete made;
            }
            if (eraseExploded) {
                entity->erase();
                exploded.append(ids[i]);
            }
        }
        entity->close();
    }
    // The removal waits for the end of the loop over ids, because taking entries out earlier would
    // shift the indexes it runs on.
    if (inPlace) {
        for (int i = 0; i < exploded.length(); ++i) {
            int at = 0;
            if (ids.find(exploded[i], at)) ids.removeAt(at);
        }
        ids.append(parts);
    }
    return true;
}

// Saves the drawing variables and the view on entry; on a failure erases
// what was drawn and removes the files written; restores both always.
class Builder {
public:
    Builder() {
        KV::Set0();
        Tarvel::getViewExtents(m_low, m_high);
    }
    // m_done decides only about the entities and files; the view, the result list and the
    // variables are dealt with on success as well.
    ~Builder() {
        if (!m_done) {
            Tarvel::eraseEntities(m_drawn);
            for (const std::wstring& file : m_files)
                DeleteFile(file.c_str());
        }
        if (m_viewChanged) Tarvel::zoomWindow(m_low, m_high);
        if (m_list) acutRelRb(m_list);
        KV::Set1();
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    AcDbObjectIdArray m_drawn;
    std::vector<std::wstring> m_files;
    resbuf* m_list = nullptr;
    bool m_viewChanged = false;
    bool m_done = false;

private:
    AcGePoint2d m_low, m_high;
};

} // namespace

// Only x and y of the ends are used. The line belongs to this function until a database takes it,
// hence the delete on failure.
Acad::ErrorStatus CreateWidthLine(const AcGePoint3d& start, const AcGePoint3d& end, double width,
                                  AcDbObjectId& id) {
    auto* line = new AcDbPolyline(2);
    line->addVertexAt(0, AcGePoint2d(start.x, start.y));
    line->addVertexAt(1, AcGePoint2d(end.x, end.y));
    line->setConstantWidth(width);
    const Acad::ErrorStatus es = Tarvel::addToCurrentSpaceAndClose(line, id);
    if (es != Acad::eOk && line->objectId().isNull()) delete line;
    return es;
}

// Works out where page count, page number and stake range go and, except for TQ_TWO, draws the
// table around them. On 0 the lines already drawn are erased and ids is unchanged, though the
// three points have been set.
int DrawPageInfoBox(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight, int titleBlockType,
                    AcDbObjectIdArray& ids, AcGePoint3d& pageCountAt, AcGePoint3d& pageNumberAt,
                    AcGePoint3d& stakeRangeAt) {
    const int scale = DrawingScale();
    if (titleBlockType == CKvHztk::TQ_TWO) {
        // This type gets points only, no lines. At scale 1000 the page count lies 14.0353 + 0.25 *
        // 46.2765 = 25.604 right of upperRight.x and 15 above lowerLeft.y.
        const double bw = 46.2765 * scale / 1000, rh = 10.0 * scale / 1000;
        const AcGePoint3d base(upperRight.x + 14.0353 * scale / 1000, lowerLeft.y, 0);
        pageCountAt = base + AcGeVector3d(0.25 * bw, 1.5 * rh, 0);
        pageNumberAt = base + AcGeVector3d(0.75 * bw, 1.5 * rh, 0);
        stakeRangeAt = base + AcGeVector3d(0.5 * bw, 3 * rh, 0);
        return 1;
    }
    // Whole drawing units, the remainder dropped.
    const double bw = 50 * scale / 1000, rh = 6 * scale / 1000;
    // Floating point, unlike the two products above: at scale 250 the line width is 0.0625, while
    // bw is 12 and not 12.5, and rh is 1 and not 1.5.
    const double lw = 0.25 * scale / 1000;
    const bool top = titleBlockType == CKvHztk::TQ_TOP;
    // p is the upper right corner of the table, and at() measures left and down from it. For
    // TQ_TOP the table stands on the bottom edge of the area, otherwise it hangs from the top
    // edge; at scale 1000 it is 50 wide and 12 high.
    const AcGePoint3d p = top ? AcGePoint3d(upperRight.x, lowerLeft.y + 2 * rh, 0) : upperRight;
    auto at = [&](double dx, double dy) { return p - AcGeVector3d(dx, dy, 0); };
    if (top) {
        pageCountAt = at(0.75 * bw, 1.5 * rh);
        pageNumberAt = at(0.25 * bw, 1.5 * rh);
        stakeRangeAt = at(0.5 * bw, 0.5 * rh);
    } else {
        pageCountAt = at(0.75 * bw, 0.5 * rh);
        pageNumberAt = at(0.25 * bw, 0.5 * rh);
        stakeRangeAt = at(0.5 * bw, 1.5 * rh);
    }
    // The divider halves the row with count and number, the lower one for TQ_TOP and the upper one
    // otherwise. The right side and the side on the area's bottom or top edge are not drawn.
    const double row = top ? rh : 0;
    const AcGePoint3d lines[4][2] = {
        {at(bw / 2, row), at(bw / 2, rh + row)},
        {at(0, rh), at(bw, rh)},
        {at(bw, 0), at(bw, 2 * rh)},
        {top ? at(bw, 0) : at(0, 2 * rh), top ? p : at(bw, 2 * rh)},
    };
    AcDbObjectIdArray drawn;
    for (const auto& line : lines) {
        AcDbObjectId id;
        if (CreateWidthLine(line[0], line[1], lw, id) != Acad::eOk) {
            Tarvel::eraseEntities(drawn);
            return 0;
        }
        drawn.append(id);
    }
    ids.append(drawn);
    return 1;
}

// Returns the first item whose name matches regardless of case, or -1 for a null item, a type out
// of range, a failed load or no match.
int FindBorderItemIndex(const BORDER_ITEM* item, int borderType) {
    if (item == nullptr || borderType < 0) return -1;
    BorderPageArray pages;
    int found = -1;
    if (BorderPub::LoadConfFile(pages) && borderType < pages.GetSize()) {
        const BORDER_PAGE* page = pages[borderType];
        for (int i = 0; i < page->Items.GetSize(); ++i) {
            if (CString(page->Items[i]->Name).CompareNoCase(item->Name) == 0) {
                found = i;
                break;
            }
        }
    }
    BorderPub::FreeConfFile(pages);
    return found;
}

bool ExplodeBlockRefs(AcDbObjectIdArray& ids) {
    AcDbObjectIdArray parts;
    return Explode<AcDbBlockReference>(ids, parts, true, true);
}

bool ExplodePolylines(AcDbObjectIdArray& ids) {
    AcDbObjectIdArray parts;
    return Explode<AcDbPolyline>(ids, parts, true, true);
}

// Leaves the list ids as it is, even when its entities are erased, and adds to whatever parts
// already holds.
bool ExplodeBlockRefsTo(const AcDbObjectIdArray& ids, AcDbObjectIdArray& parts, bool eraseExploded) {
    AcDbObjectIdArray work = ids;
    return Explode<AcDbBlockReference>(work, parts, false, eraseExploded);
}

bool ExplodePolylinesTo(const AcDbObjectIdArray& ids, AcDbObjectIdArray& parts, bool eraseExploded) {
    AcDbObjectIdArray work = ids;
    return Explode<AcDbPolyline>(work, parts, false, eraseExploded);
}

int MakeFrameDefinition(const TkSheetRecord& record, const wchar_t* name) {
    // The second character of the name is the sheet index, 0 to 4: "A3" gives 3.
    if (record.name.GetLength() < 2 || record.name[1] < L'0' || record.name[1] > L'4') return -1;
    if (!IsFrameName(name) || g_pVorlAppInfo == nullptr) return -1;
    const int n = record.name[1] - L'0';
    const int type = record.titleBlockType;

    // Declared before drawer and manager, so it is destroyed after them and its clean-up comes
    // last.
    Builder b;
    CKvHztk drawer(CKvHztk::tag_hztk_params{1.0});
    b.m_list = drawer.DrawTitleframes(AcGePoint2d(0, 0), record.width, record.height, record.orientation,
                                      static_cast<CKvHztk::enumTQ>(type), false, true);
    AcDbObjectId frame;
    AcDbObjectIdArray ids;
    drawer.GetTkEntIds(frame, ids);
    // Recorded before the check below, so that a partly drawn frame is erased too when it fails.
    b.m_drawn = ids;
    if (!frame.isNull()) b.m_drawn.append(frame);
    if (b.m_list == nullptr || frame.isNull()) return -1;
    ids.append(frame);

    CBorderManager manager;
    manager.SetBorderType(static_cast<BorderType>(n), false, L"");
    manager.SetBorderName(name);
    AcGePoint3d centre, ur, ll;
    DlTitleframes::GetTitleframesCenterPt(b.m_list, type, centre, ur, ll);
    manager.SetDrawArea(AcGePoint3d(ll.x, ur.y, 0), AcGePoint3d(ur.x, ll.y, 0));

    AcDbObjectIdArray box;
    AcGePoint3d count, number, stakes;
    if (DrawPageInfoBox(ll, ur, type, box, count, number, stakes) != 1) return -1;
    ids.append(box);
    b.m_drawn.append(box);
    manager.SetTotalPagePt(count);
    manager.SetPageIndexPt(number);
    manager.SetStkRangePt(stakes);

    AcDbObjectIdArray copy = ids;
    AcGePoint3d low, high;
    KV::GetEntBound(ids, low, high);
    // Set ahead of the first view change, so that each exit from here on zooms back.
    b.m_viewChanged = true;
    CadView::CCadView::SetCurrentView(low, high, 1);

    const CString dwg = GetFrameDwgPath(name, n);
    if (!manager.MakeBorder(copy)) return -1;
    b.m_files.emplace_back(dwg.GetString());
    // MakeBorder may have replaced references by their parts in the current
    // space: they go with the frame.
    for (int i = 0; i < copy.length(); ++i)
        if (!b.m_drawn.contains(copy[i])) b.m_drawn.append(copy[i]);

    // The slide records what the current view shows, so the view is first fitted to the border
    // with 10 units around it.
    CadView::CCadView::SetCurrentView(manager.GetPointBottomLeft() - AcGeVector3d(10, 10, 0),
                                      manager.GetPointTopRight() + AcGeVector3d(10, 10, 0), 1);
    // References go first: polylines that come out of them join ids and are exploded by the second
    // call. The lines and arcs made from polylines have no width, so the slide shows thin lines.
    ExplodeBlockRefs(ids);
    ExplodePolylines(ids);
    for (int i = 0; i < ids.length(); ++i)
        if (!b.m_drawn.contains(ids[i])) b.m_drawn.append(ids[i]);

    CString slide;
    slide.Format(L"%s\\图框\\A%d\\%s.sld", g_pVorlAppInfo->UserSettingsDir(), n, name);
    // acedCommand can return RTNORM although the command wrote nothing, so the file is looked for
    // as well.
    if (acedCommand(RTSTR, L"mslide", RTSTR, slide.GetString(), RTNONE) != RTNORM || !KV::IsExist(slide))
        return -1;
    b.m_files.emplace_back(slide.GetString());

    BORDER_ITEM item;
    Copy(item.Name, std::size(item.Name), name);
    Copy(item.DwgFileName, std::size(item.DwgFileName), CString(name) + L".dwg");
    Copy(item.SldFileName, std::size(item.SldFileName), CString(name) + L".sld");
    Copy(item.Using, std::size(item.Using), L"0");
    // The last step that can fail: if the item is not found again below, the definition is still
    // kept and only the current choice stays unchanged.
    if (!BorderPub::InsertItem(static_cast<BorderType>(n), &item)) return -1;
    const int position = FindBorderItemIndex(&item, n);
    if (position >= 0) BorderPub::SetCurrentUse(static_cast<BorderType>(n), position);

    // The entities served only as the model for the two files; m_done then keeps the destructor
    // from deleting those files.
    Tarvel::eraseEntities(b.m_drawn);
    b.m_done = true;
    return n;
}

} // namespace setupdesk
