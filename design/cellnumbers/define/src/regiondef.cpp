// The region definition loop and its steps: the layer states, the boundary
// traced by the host, the number marker and the tagging of a region.
#include "cellnumbers/define/regiondef.h"

#include "cellnumbers/regions/regionnumbers.h"

#include "drafting/arxtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "roadcore/frame/drawsettings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "mfc/cstring.h"

namespace cellnumbers {
namespace {

// The marker's circle against the drawing scale, and its text against the
// circle.
constexpr double kMarkerScaleDivisor = 100.0;
// At the default scale of 1000 the circle's radius is 10 and the text is 12 high.
constexpr double kMarkerTextFactor = 1.2;
// The scale taken when the drawing has none (1:1000).
constexpr int kDefaultScale = 1000;

// Runs fn on each layer record that opens in the given mode and is not erased. The record is
// closed here after fn returns, so fn must neither close it nor keep the reference. Without a
// drawing or a readable layer table nothing is called and nothing is reported.
template <class Fn> void ForEachLayer(AcDb::OpenMode mode, Fn&& fn) {
    AcDbDatabase* db = acdbCurDwg();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbLayerTableRecord* record = nullptr;
            // A record that does not open is passed over, so one bad layer does not end the walk;
            // in write mode that layer keeps its flags.
            if (it->getRecord(record, mode) != Acad::eOk) continue;
            if (!record->isErased()) fn(*record);
            record->close();
        }
        delete it;
    }
    table->close();
}

// A null name matches nothing, not even another null.
bool SameName(const wchar_t* a, const wchar_t* b) {
    return a != nullptr && b != nullptr && CString(a).CompareNoCase(b) == 0;
}

// The entity added last to the drawing, or a null id when there is none. MakeBoundaryAtPoint
// compares two of these to see whether the command made something.
AcDbObjectId LastEntity() {
    ads_name last = {0, 0};
    AcDbObjectId id;
    if (acdbEntLast(last) != RTNORM) return id;
    if (acdbGetObjectId(id, last) != Acad::eOk) return AcDbObjectId();
    return id;
}

void Erase(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->erase();
    entity->close();
}

// The number of undo marks set so far. DefineRegions compares it with the count at its start, so
// that "U" does not reach behind its own marks.
int UndoMarks() {
    int marks = 0;
    KV::GetCADVar(L"UNDOMARKS", marks);
    return marks;
}

// "((x0 y0 0) (x1 y1 0))": the extents as the number marker keeps them.
CString ExtentsText(const AcDbExtents& extents) {
    // The corners (0, 0) and (30, 20) give "((0.000 0.000 0) (30.000 20.000 0))". The height is
    // written as a plain 0 whatever the extents hold.
    CString text;
    text.Format(L"((%.3f %.3f 0) (%.3f %.3f 0))", extents.minPoint().x, extents.minPoint().y,
                extents.maxPoint().x, extents.maxPoint().y);
    return text;
}

// The region-name data every entity of the region carries.
resbuf* RegionTag(const CString& name) {
    // The region name itself is the application name (group 1001), so an entity's region is found
    // by that name; the "@" between the braces is the same for every region.
    return acutBuildList(1001, static_cast<const wchar_t*>(name), 1002, L"{", 1000, L"@", 1002, L"}", RTNONE);
}

// Puts the boundary onto the boundary layer with the region's name and adds
// its exploded pieces, each with only the "BH" data naming the region. The
// boundary's extents. False when the boundary cannot be opened for write.
bool TagBoundary(AcDbObjectId boundary, const CString& name, AcDbExtents& extents) {
    // The extents and the pieces are taken while the curve is open. It is closed before the tags
    // are written, because those calls work by object id.
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForWrite) != Acad::eOk) return false;
    curve->setLayer(kBoundaryLayer);
    curve->getGeomExtents(extents);
    AcDbVoidPtrArray pieces;
    curve->explode(pieces);
    curve->close();
    for (const AcDbObjectId& id : AppendPieces(pieces)) {
        // Old data are cleared before the "BH" data are written; the other way round the new data
        // would go as well.
        OxData(id).DeleteXData(nullptr, 0, -1);
        WriteAppData(id, acutBuildList(1001, kPieceApp, 1002, L"{", 1000, static_cast<const wchar_t*>(name),
                                       1002, L"}", RTNONE));
    }
    // The boundary's own tag decides the result, and FinishRegion ends the whole loop when it is
    // false.
    return WriteAppData(boundary, RegionTag(name));
}

// The grid lines the user selects go onto the grid layer with the region's
// name. 0 none selected, -1 a line that cannot be changed, else 1.
int TagGridLines(const CString& name) {
    ArxDbgRbList filter(acutBuildList(0, L"Line,PLine,Arc", RTNONE));
    ArxDbgSelSet selection;
    // A cancelled selection and an empty one both give 0, which the caller takes back without a
    // message.
    if (selection.userSelect(L"\n选择要定义的网格线:", nullptr, filter.data()) != ArxDbgSelSet::kSelected)
        return 0;
    AcDbObjectIdArray lines;
    selection.asArray(lines);
    for (AcDbObjectId id : lines) {
        // A line that does not open for write (on a locked layer, say) cannot be changed.
        AcDbEntity* line = nullptr;
        // The first line that fails ends the work. Lines changed before it stay changed until the
        // caller goes back to its undo mark.
        if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return -1;
        // The status is kept and checked after the close, so the line is closed on the failing
        // path too.
        const Acad::ErrorStatus status = line->setLayer(kGridLayer);
        line->close();
        if (status != Acad::eOk || !WriteAppData(id, RegionTag(name))) return -1;
    }
    return 1;
}

// After kDone and kTakenBack the definition loop asks for the next point; kStop ends it. Only
// kDone leaves the attempt's undo mark in place, for a later "U".
enum class Attempt { kDone, kTakenBack, kStop };

// One region from the traced boundary on: its number, its tags and its grid
// lines. Whatever is not finished is taken back to the attempt's mark.
Attempt FinishRegion(AcDbObjectId boundary, const AcGePoint3d& point, const LayerStates& states) {
    // The caller must have set an undo mark before the boundary was made, since each failing path
    // here goes back to the last mark. A number below 1 counts as no answer.
    const int number = AskRegionNumber(L"\n该区域编号", false);
    if (number < 1) {
        KV::UndoB();
        return Attempt::kTakenBack;
    }
    const CString name = RegionName(number);
    AcDbExtents extents;
    if (!TagBoundary(boundary, name, extents)) {
        KV::UndoB();
        return Attempt::kStop;
    }
    AcDbObjectId marker;
    // A marker that cannot be made does not stop the region; it goes on without one. The marker's
    // data tie it to its region through the boundary's extents and handle, the picked point and
    // the number.
    if (MarkRegionNumber(kMarkerLayer, point, number, marker)) {
        const double at[3] = {point.x, point.y, point.z};
        WriteAppData(marker, acutBuildList(1001, kMarkerApp, 1002, L"{", 1000,
                                           static_cast<const wchar_t*>(ExtentsText(extents)), 1005,
                                           static_cast<const wchar_t*>(HandleText(boundary)), 1010, at, 1040,
                                           0.0, 1070, static_cast<short>(number), 1002, L"}", RTNONE));
        WriteAppData(marker, RegionTag(name));
    }
    // The grid lines may lie on layers hidden for the point prompt, so the user's own layer states
    // must be back before the lines are chosen. The loop hides the layers again for its next
    // prompt.
    RestoreLayerStates(states);
    const int tagged = TagGridLines(name);
    if (tagged == 1) return Attempt::kDone;
    // Only a line that could not be changed is reported; an empty selection reaches the undo
    // silently.
    if (tagged < 0) acutPrintf(L"\n网格线不能修改, 该区域已回退.");
    KV::UndoB();
    return Attempt::kTakenBack;
}

} // namespace

// Records are appended and states is not cleared first, so the caller passes an empty list for a
// fresh snapshot.
void SaveLayerStates(LayerStates& states) {
    ForEachLayer(AcDb::kForRead, [&](AcDbLayerTableRecord& record) {
        layerInfo::layerStruct state;
        state.name = CString(record.name());
        state.exists = true;
        state.frozen = record.isFrozen();
        state.locked = record.isLocked();
        state.off = record.isOff();
        states.push_back(state);
    });
}

void RestoreLayerStates(const LayerStates& states) {
    ForEachLayer(AcDb::kForWrite, [&](AcDbLayerTableRecord& record) {
        const CString name = CString(record.name());
        for (const layerInfo::layerStruct& state : states) {
            // The search stops at the first record of that name; a layer without a record falls
            // through with its flags untouched.
            if (name.CompareNoCase(state.name) != 0) continue;
            record.setIsOff(state.off);
            record.setIsFrozen(state.frozen);
            record.setIsLocked(state.locked);
            break;
        }
    });
}

// Only the off flag is set, so a frozen or locked layer stays so. An empty list turns every layer
// off.
void ShowOnlyLayers(std::span<const wchar_t* const> names) {
    ForEachLayer(AcDb::kForWrite, [&](AcDbLayerTableRecord& record) {
        const CString name = CString(record.name());
        bool shown = false;
        for (const wchar_t* kept : names)
            shown = shown || SameName(name, kept);
        record.setIsOff(!shown);
    });
}

bool MakeBoundaryAtPoint(const AcDbObjectIdArray& selection, const AcGePoint3d& point,
                         AcDbObjectId& boundary) {
    // The command returns no id, so its result is found by comparing the last entity before and
    // after it. That needs an entity to start from, hence false for an empty drawing.
    const AcDbObjectId before = LastEntity();
    if (before.isNull()) return false;
    ads_name set = {0, 0};
    bool made = false;
    for (AcDbObjectId id : selection) {
        ads_name entity;
        if (acdbGetAdsName(entity, id) != Acad::eOk) continue;
        if (!made) {
            // The first entity that has a name creates the set and later ones extend it. If none
            // has a name there is no set to pass on or to free.
            made = acedSSAdd(entity, nullptr, set) == RTNORM;
        } else {
            acedSSAdd(entity, set, set);
        }
    }
    if (!made) return false;
    const double at[3] = {point.x, point.y, point.z};
    // The options limit the trace to the given entities: advanced options, boundary set, new, the
    // set, an empty answer to end the selection, exit. Then come the picked point and an empty
    // answer to finish.
    acedCommand(RTSTR, L".boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set, RTSTR, L"", RTSTR,
                L"X", RT3DPOINT, at, RTSTR, L"", RTNONE);
    // Freed before the result is looked at, so every return below leaves no selection set behind.
    acedSSFree(set);
    const AcDbObjectId after = LastEntity();
    if (after.isNull() || after == before) {
        DebugARXPrintf(L"\n选择图素太复杂,不能形成边界线!");
        return false;
    }
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, after, AcDb::kForRead) == Acad::eOk) {
        // The question that follows speaks of the dashed line, so the new boundary has to stand
        // out first.
        entity->highlight();
        entity->close();
    }
    ArxDbgUiPrKeyWordDef confirm(L"\n变虚的线是边界线吗(y/n)?<y>:", L"Y N", L"Y");
    const ArxDbgUiPrBase::Status answer = confirm.go();
    // Enter takes the default Y and keeps the boundary; Esc counts as a refusal, like N.
    if (answer == ArxDbgUiPrBase::kCancel || confirm.value().CompareNoCase(L"N") == 0) {
        Erase(after);
        DebugARXPrintf(L"\n选择图素太复杂,不能形成边界线!");
        return false;
    }
    boundary = after;
    return true;
}

bool MarkRegionNumber(const wchar_t* layer, const AcGePoint3d& point, int number, AcDbObjectId& marker) {
    int scale = kDefaultScale;
    // The fallback covers a missing scale as well as a zero or negative one, so the radius is
    // above zero.
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultScale;
    const double radius = scale / kMarkerScaleDivisor;
    AcDbDatabase* db = acdbCurDwg();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return false;
    auto* block = new AcDbBlockTableRecord();
    // The name "*U" asks the database for an anonymous block, which gets its own unique name when
    // it is added.
    block->setName(L"*U");
    block->setOrigin(AcGePoint3d::kOrigin);
    AcDbObjectId blockId;
    // Until the table has taken the block it belongs to this function and must be deleted;
    // afterwards the database owns it and it is only closed.
    if (table->add(blockId, block) != Acad::eOk) {
        table->close();
        delete block;
        return false;
    }
    table->close();
    auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius);
    // Colour 0 is by block, so circle and text take the reference's colour. That one is 256, by
    // layer, and the marker therefore follows its layer.
    circle->setColorIndex(0);
    block->appendAcDbEntity(circle);
    circle->close();
    CString digits;
    digits.Format(L"%d", number);
    auto* text = new AcDbText();
    text->setTextString(digits);
    text->setHeight(kMarkerTextFactor * radius);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setVerticalMode(AcDb::kTextVertMid);
    text->setPosition(AcGePoint3d::kOrigin);
    // Text that is not left-aligned on the baseline is placed by its alignment point, so this
    // point centres the number in the circle.
    text->setAlignmentPoint(AcGePoint3d::kOrigin);
    text->setColorIndex(0);
    block->appendAcDbEntity(text);
    text->close();
    block->close();
    auto* reference = new AcDbBlockReference(point, blockId);
    reference->setLayer(layer);
    reference->setColorIndex(256);
    AcDbObjectId id;
    // A reference that was not added is still owned here and is deleted; marker is set only once
    // the reference is in the drawing.
    if (KV::Append(reference, id) != Acad::eOk) {
        delete reference;
        return false;
    }
    reference->close();
    marker = id;
    return true;
}

void DefineRegions() {
    // The layers are made before the states are saved, so they have records too and get their
    // flags back at the end.
    for (const wchar_t* layer : kEarthworkLayers)
        MakeGridLayer(layer);
    LayerStates states;
    SaveLayerStates(states);
    const int marksAtStart = UndoMarks();
    for (;;) {
        // Repeated on each pass because FinishRegion brings the user's layer states back. With the
        // other layers off, the grid lines do not cut the area being traced.
        ShowOnlyLayers(kEarthworkLayers);
        ArxDbgUiPrPoint pick(L"回车退出 / 回退 U / 选图素构造边界线X / <点取闭合域内任一点>", L"X U");
        pick.setAllowNone(true);
        const ArxDbgUiPrBase::Status status = pick.go();
        if (status == ArxDbgUiPrBase::kNone || status == ArxDbgUiPrBase::kCancel) break;
        AcGePoint3d point;
        AcDbObjectIdArray around;
        if (status == ArxDbgUiPrBase::kKeyWord && pick.isKeyWordPicked(L"U")) {
            // Each finished region leaves one mark. After two regions the count is two above the
            // start, so two "U" answers are carried out and a third prints the message.
            if (UndoMarks() > marksAtStart) {
                KV::UndoB();
            } else {
                acutPrintf(L"\n 已全部回退!");
            }
            continue;
        }
        // Set after "U" is dealt with, so that answer adds no mark, and before the boundary is
        // traced, so the undo covers it as well.
        KV::UndoM();
        // "U" has already gone back to the prompt, so the keyword here is "X". If the selection or
        // the point is not given, around stays empty and the attempt is taken back below.
        if (status == ArxDbgUiPrBase::kKeyWord) {
            ArxDbgSelSet chosen;
            if (chosen.userSelect(L"\n选择对象:") == ArxDbgSelSet::kSelected) {
                ArxDbgUiPrPoint inside(L"\n点取闭合区域内任一点:", nullptr);
                if (inside.go() == ArxDbgUiPrBase::kOk) {
                    chosen.asArray(around);
                    point = inside.value();
                }
            }
        } else {
            point = pick.value();
            double low[3] = {};
            double high[3] = {};
            // For a picked point the candidates are what a crossing window over the current view
            // selects, so an outline outside the view is not considered.
            KV::GetScreenLBRT(low, high);
            ArxDbgSelSet view;
            if (view.crossingSelect(AcGePoint3d(low[0], low[1], low[2]),
                                    AcGePoint3d(high[0], high[1], high[2])) == ArxDbgSelSet::kSelected)
                view.asArray(around);
        }
        AcDbObjectId boundary;
        if (around.isEmpty() || !MakeBoundaryAtPoint(around, point, boundary)) {
            KV::UndoB();
            continue;
        }
        if (FinishRegion(boundary, point, states) == Attempt::kStop) break;
    }
    // Every way out of the loop comes through here, including one that leaves while only the
    // earthwork layers are on.
    RestoreLayerStates(states);
}

} // namespace cellnumbers
