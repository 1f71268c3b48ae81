/*
 * Keeps a drawing as objects behind stubs found by handle, and writes changes to a journal that
 * undo, redo and transactions share. takeBack reverses one journal entry and hands back its
 * opposite, so revertTo and redo run on the same code in opposite directions. Steps are spans of
 * journal positions, so whatever shortens the journal or raises the undo floor must adjust them
 * too. A transaction notes the journal length when it starts; aborting it closes its objects and
 * then reverts to that length. Header variables are set first and recorded afterwards as a swap,
 * and the destructor tells the reactors before it deletes the objects.
 */
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/dbundostop.h"
#include "db/rxevent.h"
#include "dbimpl.h"
#include "modcount.h"
#include "spatialindex.h"

#include <algorithm>
#include <unordered_map>
#include <cwchar>

void acdbForgetAdsNames(AcDbDatabase* db);

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

AcDbStub* AcDbDatabase::Impl::newStub() {
    constexpr std::size_t kBlock = 4096;
    // Stubs are handed out from arrays of 4096 and are not given back one by one. An array stays
    // where it is when a further one is added, which matters because object ids and the handle map
    // keep plain pointers to stubs. The 4097th call starts the second array.
    if (stubBlocks.empty() || stubsUsed == kBlock) {
        stubBlocks.emplace_back(new AcDbStub[kBlock]);
        stubsUsed = 0;
    }
    return &stubBlocks.back()[stubsUsed++];
}

// Finds the stub of a handle or, with create set, makes one that has no object yet. Without
// create, an unknown handle gives null and changes nothing.
AcDbStub* AcDbDatabase::Impl::stubFor(std::uint64_t handle, bool create, AcDbDatabase* db) {
    // New handles mostly come above all others: no search then.
    auto at = byHandle.end();
    if (byHandle.empty() || handle > byHandle.rbegin()->first) {
        if (!create) return nullptr;
    } else {
        // The place found serves twice: it shows whether the handle is taken, and it is the hint
        // for the insertion below, so the map is not searched a second time.
        at = byHandle.lower_bound(handle);
        if (at != byHandle.end() && at->first == handle) return at->second;
        if (!create) return nullptr;
    }
    AcDbStub* s = newStub();
    s->db = db;
    s->handle = AcDbHandle(handle);
    byHandle.emplace_hint(at, handle, s);
    // Keeps the next handle above the handles made here: a stub made for handle 32 while the next
    // handle is 20 moves it to 33, and one made for 15 leaves it alone.
    if (handle >= nextHandle) nextHandle = handle + 1;
    return s;
}

void AcDbDatabase::Impl::record(JournalEntry&& e) {
    // A fresh change makes the undone steps unfit to be put back, because they were taken from a
    // state that is now gone. While redo itself records, the steps still waiting must survive,
    // hence the test of the counter.
    journal.push_back(std::move(e));
    if (redoing == 0) clearRedo();
}

void AcDbDatabase::Impl::recordVariables(std::function<void(Impl&)> swap) {
    // Callers have already stored the new value, and the swap function holds the old one. While
    // undo or redo runs nothing is recorded here, because takeBack builds the way back itself.
    // With recording off the redo steps are still cleared, since they would swap outdated values
    // over this change.
    if (undoing > 0) return;
    if (!recording()) {
        clearRedo();
        return;
    }
    JournalEntry e;
    e.kind = JournalEntry::kVariables;
    e.swapVariables = std::move(swap);
    record(std::move(e));
}

void AcDbDatabase::Impl::clearRedo() {
    // An entry for an object taken out of the database owns that object through held, so dropping
    // the steps must delete it. For the other entries held is null and the delete does nothing.
    for (auto& step : redoSteps)
        for (JournalEntry& e : step.entries)
            delete e.held;
    redoSteps.clear();
}

bool AcDbDatabase::Impl::dropChangesOf(const std::function<bool(const JournalEntry&)>& touches,
                                       const std::wstring& reason) {
    // Makes the changes that match, and whatever was recorded before them, impossible to undo. One
    // match among the redo steps clears the whole redo list, since its steps build on one another.
    // The result tells whether anything was dropped.
    bool dropped = false;
    for (const RedoStep& step : redoSteps)
        for (const JournalEntry& e : step.entries)
            dropped = dropped || touches(e);
    if (dropped) clearRedo();
    std::size_t last = journal.size();
    // Searches from the newest entry down to the floor, because the last match decides how far the
    // floor must rise. Marks and entries already dropped are not shown to the callback.
    for (std::size_t i = journal.size(); i-- > undoFloor;)
        if (journal[i].kind != JournalEntry::kMark && journal[i].kind != JournalEntry::kDropped &&
            touches(journal[i])) {
            last = i;
            break;
        }
    if (last == journal.size()) return dropped;
    // The step the change is part of goes whole.
    std::size_t floor = last + 1;
    // Example: with a match at 3 and a step covering 2 up to 6, the floor rises from 4 to 6.
    // Otherwise undo could take back half of the step.
    for (const UndoStepSpan& s : steps)
        if (s.start <= last && last < s.end) floor = std::max(floor, s.end);
    // Entries are blanked in place and not erased, so the journal keeps its length and the
    // positions kept by steps, open steps and running transactions still point where they did.
    // Marks below the new floor are blanked too and can no longer be undone to.
    for (std::size_t i = undoFloor; i < floor; ++i) {
        delete journal[i].held;
        journal[i] = JournalEntry();
        journal[i].kind = JournalEntry::kDropped;
    }
    undoFloor = floor;
    // Steps that lie wholly below the floor vanish; one that reaches across it, and the steps
    // still open, now begin at the floor.
    std::erase_if(steps, [&](const UndoStepSpan& s) { return s.end <= floor; });
    for (UndoStepSpan& s : steps)
        s.start = std::max(s.start, floor);
    for (OpenStep& o : openSteps)
        o.start = std::max(o.start, floor);
    undoFloorReason = reason;
    return true;
}

void AcDbDatabase::Impl::cutSteps(std::size_t size) {
    // Fits the floor and the steps to a journal cut to this size. With size 5, the steps 1 to 4, 4
    // to 8 and 8 to 10 become 1 to 4 and 4 to 5. Call it whenever the journal gets shorter, or
    // later undo would read positions past its end.
    undoFloor = std::min(undoFloor, size);
    while (!steps.empty() && steps.back().start >= size)
        steps.pop_back();
    if (!steps.empty() && steps.back().end > size) steps.back().end = size;
    for (OpenStep& o : openSteps)
        o.start = std::min(o.start, size);
}

void AcDbDatabase::Impl::closeStep(std::size_t start) {
    // Turns the entries from start to the journal's end into one step. A stretch of nothing but
    // marks makes no step, as undoing it would change nothing the user can see.
    std::size_t end = journal.size();
    bool changed = false;
    for (std::size_t i = start; i < end && !changed; ++i)
        changed = journal[i].kind != JournalEntry::kMark;
    if (!changed) return;
    // The steps closed since it began are part of it.
    while (!steps.empty() && steps.back().end > start) {
        // Merging keeps the steps apart and in order, which revertTo and undoOneStep rely on.
        // Example: with steps 3 to 5 and 5 to 9 and a start of 4, both are popped and the new step
        // begins at 3.
        start = std::min(start, steps.back().start);
        steps.pop_back();
    }
    steps.push_back({start, end});
}

namespace {
// The object's reactors hear that undo or redo changed it back.
void tellUndone(AcDbObject* o) {
    // The loop runs over a copy, so a reactor may add or remove reactors while it is told without
    // upsetting the loop.
    auto rs = o->impl()->reactors;
    for (auto* r : rs)
        r->modifyUndone(o);
}
} // namespace

// Reverses one entry and returns the entry that reverses it again: taking back an append gives an
// entry holding the object, and taking that back gives an append. A returned kMark means there was
// nothing to reverse. If held is still set in the entry passed in, its object was not put back and
// the caller has to delete it.
JournalEntry AcDbDatabase::Impl::takeBack(AcDbDatabase* db, JournalEntry&& e) {
    JournalEntry back;
    back.kind = JournalEntry::kMark; // nothing was there to take back
    if (e.kind == JournalEntry::kVariables) {
        // The values it holds go in; the drawing's come out for the way back.
        if (e.swapVariables) {
            // After the swap the same function holds the value that was current, so it can be
            // passed on as the way back. If a text size went from 2.5 to 5, undo stores 2.5 and
            // the function then holds 5 for redo.
            e.swapVariables(*this);
            back.kind = JournalEntry::kVariables;
            back.swapVariables = std::move(e.swapVariables);
        }
        return back;
    }
    back.stub = e.stub;
    AcDbStub* s = e.stub;
    dbimpl::spatialObjectChanged(s); // before an append is taken back
    // What the open put into or took out of the member list goes back
    // first (it was changed last), then the object's fields.
    if (!e.members.empty() && s->obj) back.members = dbimpl::MemberAccess::takeBack(s->obj, e.members);
    switch (e.kind) {
    case JournalEntry::kAppended:
        // Out of the database, kept for a redo.
        if (AcDbObject* o = s->obj) {
            // Reactors are told while the object still has its stub, so they can still ask for its
            // id. The links are then cut in both directions and the returned entry becomes the
            // owner of the object.
            auto dbr = reactors;
            for (auto* r : dbr)
                r->objectUnAppended(db, o);
            dbimpl::endChange(o); // still open: its open ends here
            s->obj = nullptr;
            o->impl()->stub = nullptr;
            back.kind = JournalEntry::kUnappended;
            back.held = o;
        }
        // The stub stays in the handle map, so existing ids remain usable and show the object as
        // erased.
        s->erased = true;
        break;
    case JournalEntry::kUnappended:
        // The object goes back only to a stub that holds none. Clearing held passes ownership to
        // the stub; were it left set, redo would delete the live object right after this call.
        if (AcDbObject* o = e.held; o && s->obj == nullptr) {
            e.held = nullptr;
            s->obj = o;
            o->impl()->stub = s;
            s->erased = false;
            back.kind = JournalEntry::kAppended;
            auto dbr = reactors;
            for (auto* r : dbr)
                r->objectReAppended(db, o);
        }
        break;
    case JournalEntry::kModified:
        if (AcDbObject* o = s->obj) {
            back.kind = JournalEntry::kModified;
            // The present state must be saved before the old one is written over it, or there
            // would be nothing to redo from.
            back.before = dbimpl::snapshot(o);
            back.wasErased = s->erased;
            dbimpl::restore(o, e.before);
            s->erased = e.wasErased;
            tellUndone(o);
        }
        break;
    case JournalEntry::kErased:
        // An erase changes no more than the flag on the stub, so the two values of the flag are
        // enough for both directions.
        if (AcDbObject* o = s->obj) {
            back.kind = JournalEntry::kErased;
            back.wasErased = s->erased;
            s->erased = e.wasErased;
            tellUndone(o);
        }
        break;
    case JournalEntry::kMembers:
        // The member list was already put back before the switch; what is left is to name the kind
        // of the way back and tell the reactors.
        if (AcDbObject* o = s->obj) {
            back.kind = JournalEntry::kMembers;
            tellUndone(o);
        }
        break;
    case JournalEntry::kPartial:
        if (AcDbObject* o = s->obj) {
            // The object is written to as its undo runs; what its setters
            // record redoes the change, else the whole object does.
            AcDbObject::Impl* im = o->impl();
            // Whether the setters record enough to redo the change is known only after they have
            // run, so a whole snapshot is taken beforehand in case it is needed.
            std::vector<unsigned char> before = dbimpl::snapshot(o);
            bool wasWriting = im->writing;
            // The object is put into its writing state for the length of the undo, so its setters
            // can be used although nobody opened it. The former state is put back below, because
            // the object may have been open already.
            im->writing = true;
            im->undoing = true;
            dbimpl::dropPartial(o);
            dbimpl::applyPartial(o, e.before, e.starts);
            bool autoUndo = im->autoUndo;
            back.kind = JournalEntry::kPartial;
            bool recorded = dbimpl::takePartial(o, back.before, back.starts);
            // When nothing usable was recorded, or autoUndo is set by the end of the run, the
            // entry becomes a kModified with the snapshot taken above. The partial starts are
            // cleared because they describe data that was just replaced.
            if (!recorded || autoUndo) {
                back.kind = JournalEntry::kModified;
                back.before = std::move(before);
                back.starts.clear();
                back.wasErased = s->erased;
            }
            im->undoing = false;
            im->writing = wasWriting;
            tellUndone(o);
        }
        break;
    case JournalEntry::kMark:
    case JournalEntry::kDropped:
    case JournalEntry::kVariables: // taken back above
        back.kind = JournalEntry::kMark;
        back.stub = nullptr;
        break;
    }
    dbimpl::spatialObjectChanged(s); // after an append is made again
    return back;
}

void AcDbDatabase::Impl::revertTo(AcDbDatabase* db, size_t to, bool keepRedo) {
    // Takes the journal back to the given length, newest entry first, but not past the undo floor.
    // With keepRedo the reversed entries form one redo step; without it the changes are gone for
    // good, as for an aborted transaction.
    to = std::max(to, undoFloor);
    if (journal.size() <= to) return;
    ++undoing;
    RedoStep redo;
    // The steps taken back: the last ones (they are in order).
    std::size_t firstTaken = steps.size();
    // Steps that begin before the target are left for cutSteps to shorten; those beginning at or
    // after it move into the redo step with positions counted from the target. With a target of
    // 10, a step from 11 to 14 is stored as 1 to 4.
    while (firstTaken > 0 && steps[firstTaken - 1].start >= to)
        --firstTaken;
    for (std::size_t i = firstTaken; i < steps.size(); ++i)
        redo.steps.push_back({steps[i].start - to, steps[i].end - to});
    while (journal.size() > to) {
        // The position is taken before the pop and counted from the target, so that redo can tell
        // which entries made up which step even when some entries in between are skipped.
        std::size_t at = journal.size() - 1 - to;
        JournalEntry e = std::move(journal.back());
        journal.pop_back();
        // Marks, and entries with neither a stub nor variables to swap, are popped without effect
        // and are not brought back by redo.
        if (e.kind == JournalEntry::kMark || (e.stub == nullptr && e.kind != JournalEntry::kVariables))
            continue;
        JournalEntry back = takeBack(db, std::move(e));
        if (back.kind == JournalEntry::kMark) continue; // nothing was there to take back
        back.at = at;
        if (keepRedo) {
            redo.entries.push_back(std::move(back));
        } else {
            // With no redo to keep it, an object whose append was just reversed has no owner left
            // and is deleted here.
            delete back.held;
        }
    }
    // Runs after the pops, when the journal has its final length; the steps moved to the redo list
    // are popped here as well.
    cutSteps(to);
    --undoing;
    // A revert that changed nothing, such as one over marks alone, leaves no empty redo step
    // behind.
    if (!redo.entries.empty()) redoSteps.push_back(std::move(redo));
}

namespace {

template <class T> AcDbObjectId addNew(AcDbDatabase* db, T* obj, AcDbObjectId owner) {
    AcDbObjectId id;
    // Adding leaves the object open for writing, so the owner can be set before the close. The
    // tables pass a null owner, as they stand at the top of the drawing.
    db->addAcDbObject(id, obj);
    obj->setOwnerId(owner);
    obj->close();
    return id;
}

template <class Table, class Rec> AcDbObjectId addRecord(AcDbDatabase* db, AcDbObjectId tableId, Rec* rec) {
    Table* t = nullptr;
    AcDbObjectId id;
    // Takes over the record: it ends up in the table and closed, or is deleted when the table
    // cannot be opened. In that case the returned id is null.
    if (acdbOpenObject(t, tableId, AcDb::kForWrite) == Acad::eOk) {
        t->add(id, rec);
        rec->close();
        t->close();
    } else {
        delete rec;
    }
    return id;
}

} // namespace

// Builds the drawing with undo off and switches it to the caller's choice at the end. The order of
// the parts matters: linetypes come before the layer that uses one, the text style before the
// dimension style, and the block records before their layouts. Without buildDefaultDrawing there
// are no tables and their ids stay null.
AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool noDocument) : mImpl(new Impl) {
    acdbRegisterClasses();
    dbimpl::noteDatabase(this, true);
    mImpl->undoDisabled = true;
    if (buildDefaultDrawing) {
        AcDbObjectId none;
        mImpl->blockTable = addNew(this, new AcDbBlockTable, none);
        mImpl->layerTable = addNew(this, new AcDbLayerTable, none);
        mImpl->styleTable = addNew(this, new AcDbTextStyleTable, none);
        mImpl->linetypeTable = addNew(this, new AcDbLinetypeTable, none);
        mImpl->viewTable = addNew(this, new AcDbViewTable, none);
        mImpl->ucsTable = addNew(this, new AcDbUCSTable, none);
        mImpl->vportTable = addNew(this, new AcDbViewportTable, none);
        mImpl->regAppTable = addNew(this, new AcDbRegAppTable, none);
        mImpl->dimStyleTable = addNew(this, new AcDbDimStyleTable, none);

        auto* byBlock = new AcDbLinetypeTableRecord;
        byBlock->setName(L"ByBlock");
        mImpl->byBlock = addRecord<AcDbLinetypeTable>(this, mImpl->linetypeTable, byBlock);
        auto* byLayer = new AcDbLinetypeTableRecord;
        byLayer->setName(L"ByLayer");
        mImpl->byLayer = addRecord<AcDbLinetypeTable>(this, mImpl->linetypeTable, byLayer);
        auto* cont = new AcDbLinetypeTableRecord;
        cont->setName(L"Continuous");
        cont->setComments(L"Solid line");
        // This id is needed at once by layer 0 below, so the linetype must be in its table first.
        mImpl->continuous = addRecord<AcDbLinetypeTable>(this, mImpl->linetypeTable, cont);

        auto* zero = new AcDbLayerTableRecord;
        zero->setName(L"0");
        AcCmColor white;
        white.setColorIndex(7);
        zero->setColor(white);
        zero->setLinetypeObjectId(mImpl->continuous);
        mImpl->layerZero = addRecord<AcDbLayerTable>(this, mImpl->layerTable, zero);

        auto* standard = new AcDbTextStyleTableRecord;
        standard->setName(L"Standard");
        standard->setFileName(L"txt");
        AcDbObjectId standardId = addRecord<AcDbTextStyleTable>(this, mImpl->styleTable, standard);

        auto* dimStandard = new AcDbDimStyleTableRecord;
        dimStandard->setName(L"Standard");
        dimStandard->setDimtxsty(standardId);
        AcDbObjectId dimId = addRecord<AcDbDimStyleTable>(this, mImpl->dimStyleTable, dimStandard);

        auto* acad = new AcDbRegAppTableRecord;
        acad->setName(L"ACAD");
        addRecord<AcDbRegAppTable>(this, mImpl->regAppTable, acad);

        auto* active = new AcDbViewportTableRecord;
        active->setName(L"*Active");
        addRecord<AcDbViewportTable>(this, mImpl->vportTable, active);

        auto* ms = new AcDbBlockTableRecord;
        ms->setName(ACDB_MODEL_SPACE);
        mImpl->modelSpace = addRecord<AcDbBlockTable>(this, mImpl->blockTable, ms);
        auto* ps = new AcDbBlockTableRecord;
        ps->setName(ACDB_PAPER_SPACE);
        mImpl->paperSpace = addRecord<AcDbBlockTable>(this, mImpl->blockTable, ps);
        // The drawing starts in model space; the paper space made above is reached later through
        // TILEMODE or setCurrentSpaceId.
        mImpl->currentSpace = mImpl->modelSpace;

        mImpl->nod = addNew(this, new AcDbDictionary, none);
        AcDbDictionary* nod = nullptr;
        if (acdbOpenObject(nod, mImpl->nod, AcDb::kForWrite) == Acad::eOk) {
            auto* groups = new AcDbDictionary;
            nod->setAt(L"ACAD_GROUP", groups, mImpl->groupDict);
            groups->close();
            auto* layouts = new AcDbDictionary;
            nod->setAt(L"ACAD_LAYOUT", layouts, mImpl->layoutDict);
            // The two arrays are read side by side: i = 0 pairs "Model" with the model space
            // block, i = 1 pairs "Layout1" with paper space, and i is also the tab order.
            const wchar_t* names[] = {L"Model", L"Layout1"};
            AcDbObjectId blocks[] = {mImpl->modelSpace, mImpl->paperSpace};
            for (int i = 0; i < 2; ++i) {
                auto* layout = new AcDbLayout;
                layout->setLayoutName(names[i]);
                layout->setTabOrder(i);
                layout->setBlockTableRecordId(blocks[i]);
                AcDbObjectId lid;
                layouts->setAt(names[i], layout, lid);
                layout->close();
                AcDbBlockTableRecord* btr = nullptr;
                // The link is kept on both sides. The layout already names its block, and the
                // block record learns the layout's id once setAt has given it one.
                if (acdbOpenObject(btr, blocks[i], AcDb::kForWrite) == Acad::eOk) {
                    btr->setLayoutId(lid);
                    btr->close();
                }
            }
            layouts->close();
            // The plot style names with their default entry "Normal".
            auto* plotStyles = new AcDbDictionaryWithDefault;
            AcDbObjectId psId;
            nod->setAt(L"ACAD_PLOTSTYLENAME", plotStyles, psId);
            auto* normal = new AcDbPlaceHolder;
            AcDbObjectId normalId;
            plotStyles->setAt(L"Normal", normal, normalId);
            normal->close();
            // The default can be set only now, since the entry gets its id from the setAt above.
            plotStyles->setDefaultId(normalId);
            plotStyles->close();
            nod->close();
        }

        // The current settings are stored directly, not through the setters, so that building the
        // drawing records no variable changes.
        mImpl->vars.clayer = mImpl->layerZero;
        mImpl->vars.textstyle = standardId;
        mImpl->vars.celtype = mImpl->byLayer;
        mImpl->vars.dimstyle = dimId;
    }
    // Drops whatever building the drawing recorded, so that undo cannot take the tables and
    // default records away again. The modification count is reset for the same reason: a new
    // drawing counts as unmodified.
    mImpl->journal.clear();
    mImpl->undoDisabled = noDocument;
    dbimpl::ResetModifications(this);
    // Comes last, so reactors are given a finished database.
    acrxEvent->fire([this](AcRxEventReactor* r) { r->databaseConstructed(this); });
}

AcDbDatabase::~AcDbDatabase() {
    dbimpl::noteDatabase(this, false);
    dbimpl::ForgetModifications(this);
    // Both kinds of reactor are told before anything is torn down, so they can still look at the
    // objects. The database's own list is copied first, because a reactor may well remove itself
    // while saying goodbye.
    acrxEvent->fire([this](AcRxEventReactor* r) { r->databaseToBeDestroyed(this); });
    mImpl->destroying = true;
    auto reactors = mImpl->reactors;
    for (auto* r : reactors)
        r->goodbye(this);
    // Clears the global pointer, which would otherwise go on naming a deleted database.
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // The transaction manager goes before the objects, because its transactions keep pointers to
    // them.
    delete mImpl->tm;
    // Objects held by redo steps are not reachable through the handle map, so the loop below would
    // miss them.
    mImpl->clearRedo();
    for (auto& [h, s] : mImpl->byHandle) {
        if (AcDbObject* o = s->obj) {
            // The links are cut before the delete, so that a lookup made from an object's
            // destructor finds an empty stub and not a half-destroyed object. The stubs themselves
            // last until the end.
            s->obj = nullptr;
            o->impl()->stub = nullptr;
            delete o;
        }
    }
    acdbForgetAdsNames(this);
    delete mImpl;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* pObj) {
    AcDbObjectId id;
    return addAcDbObject(id, pObj);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj) {
    // Gives the object a handle and a stub and leaves it open for writing, so the caller has to
    // close it. On success the database owns it; on the errors below it stays with the caller and
    // the id stays null.
    objId.setNull();
    if (pObj == nullptr) return Acad::eNullObjectPointer;
    if (pObj->impl()->stub != nullptr) return Acad::eAlreadyInDb;
    // An object whose class was never registered (its module not loaded)
    // could be neither filed nor saved: it stays out of the drawing.
    if (pObj->isA() == nullptr) return Acad::eWrongObjectType;
    std::uint64_t h = mImpl->nextHandle;
    // A next handle above the highest one in use is free without a search. Otherwise the next free
    // one is looked for upwards: with 5 and 6 taken, a start at 5 gives 7.
    if (!mImpl->byHandle.empty() && h <= mImpl->byHandle.rbegin()->first)
        while (mImpl->byHandle.count(h))
            ++h;
    AcDbStub* s = mImpl->stubFor(h, true, this);
    s->obj = pObj;
    s->erased = false;
    AcDbObject::Impl* im = pObj->impl();
    im->stub = s;
    // Marks the object as just created and opened by one writer with no readers, the state that a
    // later close ends.
    im->writing = true;
    im->newObject = true;
    im->readers = 0;
    // The change begins before the object's own hook and the reactors run, so what they do to the
    // object falls within this same open.
    dbimpl::beginChange(pObj);
    objId = AcDbObjectId(s);
    pObj->subAddedToDatabase();
    dbimpl::notifyAppended(this, pObj);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                                const AcDbHandle& h, Adesk::UInt32) {
    retId.setNull();
    if (h.isNull()) return Acad::eNullHandle;
    // With createIfNotFound an id can be handed out before its object exists, which suits a reader
    // that meets references ahead of their targets. Such a stub is left out by getAllIds but
    // counted by approxNumObjects.
    AcDbStub* s = mImpl->stubFor(h.value(), createIfNotFound, this);
    if (s == nullptr) return Acad::eUnknownHandle;
    retId = AcDbObjectId(s);
    return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const {
    return AcDbHandle(mImpl->nextHandle);
}
Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle) {
    // The seed moves upwards only, since a lower one could lead back into handles already given
    // out. Passing the present value is accepted.
    if (handle.value() < mImpl->nextHandle) return Acad::eInvalidInput;
    mImpl->nextHandle = handle.value();
    return Acad::eOk;
}

void AcDbDatabase::getAllIds(AcDbObjectIdArray& ids, bool includeErased) const {
    // Ids come in rising handle order. Stubs without an object, whether reserved or left by an
    // undone append, are skipped even when erased ones are asked for.
    ids.setLogicalLength(0);
    for (auto& [h, s] : mImpl->byHandle)
        if (s->obj && (includeErased || !s->erased)) ids.append(AcDbObjectId(s));
}
int AcDbDatabase::approxNumObjects() const {
    // Counts stubs, so erased objects and handles without an object are included; hence only an
    // approximate number.
    return static_cast<int>(mImpl->byHandle.size());
}

// Makes one getter per table. The status of the open is passed straight on, so in a database whose
// table id is null the caller gets that error; on success the caller must close the table.
#define DB_GET_TABLE(FUNC, TYPE, MEMBER)                                                                     \
    Acad::ErrorStatus AcDbDatabase::FUNC(TYPE*& pTable, AcDb::OpenMode mode) {                               \
        return acdbOpenObject(pTable, mImpl->MEMBER, mode);                                                  \
    }
DB_GET_TABLE(getBlockTable, AcDbBlockTable, blockTable)
DB_GET_TABLE(getLayerTable, AcDbLayerTable, layerTable)
DB_GET_TABLE(getTextStyleTable, AcDbTextStyleTable, styleTable)
DB_GET_TABLE(getLinetypeTable, AcDbLinetypeTable, linetypeTable)
DB_GET_TABLE(getDimStyleTable, AcDbDimStyleTable, dimStyleTable)
DB_GET_TABLE(getRegAppTable, AcDbRegAppTable, regAppTable)
DB_GET_TABLE(getViewTable, AcDbViewTable, viewTable)
DB_GET_TABLE(getUCSTable, AcDbUCSTable, ucsTable)
DB_GET_TABLE(getViewportTable, AcDbViewportTable, vportTable)
DB_GET_TABLE(getNamedObjectsDictionary, AcDbDictionary, nod)
DB_GET_TABLE(getGroupDictionary, AcDbDictionary, groupDict)
DB_GET_TABLE(getLayoutDictionary, AcDbDictionary, layoutDict)

AcDbObjectId AcDbDatabase::blockTableId() const {
    return mImpl->blockTable;
}
AcDbObjectId AcDbDatabase::layerTableId() const {
    return mImpl->layerTable;
}
AcDbObjectId AcDbDatabase::textStyleTableId() const {
    return mImpl->styleTable;
}
AcDbObjectId AcDbDatabase::linetypeTableId() const {
    return mImpl->linetypeTable;
}
AcDbObjectId AcDbDatabase::dimStyleTableId() const {
    return mImpl->dimStyleTable;
}
AcDbObjectId AcDbDatabase::regAppTableId() const {
    return mImpl->regAppTable;
}
AcDbObjectId AcDbDatabase::viewTableId() const {
    return mImpl->viewTable;
}
AcDbObjectId AcDbDatabase::UCSTableId() const {
    return mImpl->ucsTable;
}
AcDbObjectId AcDbDatabase::viewportTableId() const {
    return mImpl->vportTable;
}
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const {
    return mImpl->nod;
}
AcDbObjectId AcDbDatabase::groupDictionaryId() const {
    return mImpl->groupDict;
}
AcDbObjectId AcDbDatabase::layoutDictionaryId() const {
    return mImpl->layoutDict;
}
AcDbObjectId AcDbDatabase::modelSpaceId() const {
    return mImpl->modelSpace;
}
AcDbObjectId AcDbDatabase::paperSpaceId() const {
    return mImpl->paperSpace;
}
AcDbObjectId AcDbDatabase::currentSpaceId() const {
    return mImpl->currentSpace;
}
namespace {
// Declared ahead because setCurrentSpaceId uses it before its definition among the header variable
// helpers.
void setShownSpace(AcDbDatabase::Impl* im, AcDbObjectId current, bool tilemode, AcDbObjectId lastPaper);
} // namespace

Acad::ErrorStatus AcDbDatabase::setCurrentSpaceId(AcDbObjectId id) {
    // Accepts a block table record of this database and nothing else; a null id fails the cast.
    AcDbObject* o = dbimpl::peek(id);
    if (AcDbBlockTableRecord::cast(o) == nullptr || id.database() != this) return Acad::eInvalidInput;
    // TILEMODE follows from the space chosen. A space other than model space also becomes the one
    // to go back to, while choosing model space leaves that memory as it was.
    setShownSpace(mImpl, id, id == mImpl->modelSpace, id != mImpl->modelSpace ? id : mImpl->lastPaperSpace);
    return Acad::eOk;
}
AcDbObjectId AcDbDatabase::layerZero() const {
    return mImpl->layerZero;
}
AcDbObjectId AcDbDatabase::byLayerLinetype() const {
    return mImpl->byLayer;
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
    return mImpl->byBlock;
}
AcDbObjectId AcDbDatabase::continuousLinetype() const {
    return mImpl->continuous;
}

// Header variables.
namespace {
template <class Rec> bool isRecordOf(AcDbObjectId id, AcDbDatabase* db) {
    // Guards the variables that name a record: the id must belong to this database, must not be
    // erased, and must lead to a record of the right class, so a layer id is refused as a text
    // style.
    return id.database() == db && !id.isErased() && Rec::cast(dbimpl::peek(id)) != nullptr;
}

// Whether a variable keeps its value exactly (a change to record is any
// other value, however close).
template <class T> bool sameVariableValue(const T& a, const T& b) {
    return a == b;
}
bool sameVariableValue(const AcCmColor& a, const AcCmColor& b) {
    return a.color() == b.color() && a.colorIndex() == b.colorIndex();
}
bool sameVariableValue(const AcGePoint2d& a, const AcGePoint2d& b) {
    // Coordinates are compared one by one because the geometry library's own equality allows a
    // tolerance, which would hide a very small change from undo.
    return a.x == b.x && a.y == b.y;
}
bool sameVariableValue(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool sameVariableValue(const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Whether two values of a variable of another program are the same, item
// by item; an item of a kind not compared here counts as another value.
bool sameVariableValue(const resbuf* a, const resbuf* b) {
    for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) {
        // A different type code makes the values differ before the union is read, so both sides
        // are read through the same member.
        if (a->restype != b->restype) return false;
        const ads_u_val &x = a->resval, &y = b->resval;
        switch (acdbGroupCodeToType(a->restype)) {
        case AcDb::kDwgText:
        case AcDb::kDwgHandle:
            // A null string counts as equal to an empty one, and wcscmp is kept from being given
            // null.
            if (std::wcscmp(x.rstring ? x.rstring : L"", y.rstring ? y.rstring : L"") != 0) return false;
            break;
        case AcDb::kDwgReal:
            if (x.rreal != y.rreal) return false;
            break;
        case AcDb::kDwg3Real:
            if (x.rpoint[0] != y.rpoint[0] || x.rpoint[1] != y.rpoint[1] || x.rpoint[2] != y.rpoint[2])
                return false;
            break;
        case AcDb::kDwgInt8:
        case AcDb::kDwgInt16:
            if (x.rint != y.rint) return false;
            break;
        case AcDb::kDwgInt32:
            if (x.rlong != y.rlong) return false;
            break;
        case AcDb::kDwgInt64:
            if (x.mnInt64 != y.mnInt64) return false;
            break;
        default:
            return false;
        }
    }
    // The loop ends when either chain runs out. The pointers are equal here only if both are null,
    // so a chain with extra items counts as different.
    return a == b;
}

// A drawing variable set: recorded for undo when its value changes.
template <class T> void setDrawingVariable(AcDbDatabase::Impl* im, T AcDbHeaderVars::*field, const T& value) {
    // Setting the present value again records nothing and so leaves the redo steps alone.
    // Otherwise the new value is stored and the recorded function keeps the old one: after
    // elevation goes from 0 to 5 it holds 0, and each run exchanges the two.
    if (sameVariableValue(im->vars.*field, value)) return;
    T old = im->vars.*field;
    im->vars.*field = value;
    im->recordVariables([field, old](AcDbDatabase::Impl& i) mutable { std::swap(i.vars.*field, old); });
}

// The space shown: the current space, TILEMODE and the paper space TILEMODE
// 0 goes back to change together.
void setShownSpace(AcDbDatabase::Impl* im, AcDbObjectId current, bool tilemode, AcDbObjectId lastPaper) {
    // The three values go into a single journal entry, so one undo cannot leave TILEMODE at odds
    // with the space shown.
    if (im->currentSpace == current && im->vars.tilemode == tilemode && im->lastPaperSpace == lastPaper)
        return;
    struct Space {
        AcDbObjectId current;
        bool tilemode;
        AcDbObjectId lastPaper;
    } old{im->currentSpace, im->vars.tilemode, im->lastPaperSpace};
    im->currentSpace = current;
    im->vars.tilemode = tilemode;
    im->lastPaperSpace = lastPaper;
    im->recordVariables([old](AcDbDatabase::Impl& i) mutable {
        std::swap(i.currentSpace, old.current);
        std::swap(i.vars.tilemode, old.tilemode);
        std::swap(i.lastPaperSpace, old.lastPaper);
    });
}
} // namespace

// The setters made here check the id before they touch the variable, so a refused id leaves
// neither a change nor a journal entry.
#define DB_ID_VAR(GET, SET, FIELD, REC)                                                                      \
    AcDbObjectId AcDbDatabase::GET() const {                                                                 \
        return mImpl->vars.FIELD;                                                                            \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDatabase::SET(AcDbObjectId id) {                                                   \
        if (!isRecordOf<REC>(id, this)) return Acad::eInvalidInput;                                          \
        setDrawingVariable(mImpl, &AcDbHeaderVars::FIELD, id);                                               \
        return Acad::eOk;                                                                                    \
    }
DB_ID_VAR(clayer, setClayer, clayer, AcDbLayerTableRecord)
DB_ID_VAR(textstyle, setTextstyle, textstyle, AcDbTextStyleTableRecord)
DB_ID_VAR(celtype, setCeltype, celtype, AcDbLinetypeTableRecord)
DB_ID_VAR(dimstyle, setDimstyle, dimstyle, AcDbDimStyleTableRecord)

#define DB_VAR(TYPE, GET, SET, FIELD)                                                                        \
    TYPE AcDbDatabase::GET() const {                                                                         \
        return mImpl->vars.FIELD;                                                                            \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDatabase::SET(TYPE v) {                                                            \
        setDrawingVariable(mImpl, &AcDbHeaderVars::FIELD, v);                                                \
        return Acad::eOk;                                                                                    \
    }
#define DB_VAR_REF(TYPE, GET, SET, FIELD)                                                                    \
    TYPE AcDbDatabase::GET() const {                                                                         \
        return mImpl->vars.FIELD;                                                                            \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDatabase::SET(const TYPE& v) {                                                     \
        setDrawingVariable(mImpl, &AcDbHeaderVars::FIELD, v);                                                \
        return Acad::eOk;                                                                                    \
    }
DB_VAR_REF(AcCmColor, cecolor, setCecolor, cecolor)
DB_VAR(AcDb::LineWeight, celweight, setCelweight, celweight)
DB_VAR(AcDb::UnitsValue, insunits, setInsunits, insunits)
DB_VAR(bool, angdir, setAngdir, angdir)
DB_VAR(bool, orthomode, setOrthomode, orthomode)
DB_VAR(bool, fillmode, setFillmode, fillmode)
DB_VAR(bool, lwdisplay, setLwdisplay, lwdisplay)
// The extents follow what is drawn (updateExt): no change for undo.
AcGePoint3d AcDbDatabase::extmin() const {
    return mImpl->vars.extmin;
}
Acad::ErrorStatus AcDbDatabase::setExtmin(const AcGePoint3d& pt) {
    mImpl->vars.extmin = pt;
    return Acad::eOk;
}
AcGePoint3d AcDbDatabase::extmax() const {
    return mImpl->vars.extmax;
}
Acad::ErrorStatus AcDbDatabase::setExtmax(const AcGePoint3d& pt) {
    mImpl->vars.extmax = pt;
    return Acad::eOk;
}
DB_VAR_REF(AcGePoint2d, limmin, setLimmin, limmin)
DB_VAR_REF(AcGePoint2d, limmax, setLimmax, limmax)
DB_VAR_REF(AcGePoint3d, insbase, setInsbase, insbase)
DB_VAR(Adesk::Int16, pdmode, setPdmode, pdmode)
DB_VAR(double, pdsize, setPdsize, pdsize)
DB_VAR(double, elevation, setElevation, elevation)
DB_VAR(double, thickness, setThickness, thickness)
DB_VAR(double, angbase, setAngbase, angbase)
DB_VAR(Adesk::Int16, lunits, setLunits, lunits)
DB_VAR(Adesk::Int16, luprec, setLuprec, luprec)
DB_VAR(Adesk::Int16, aunits, setAunits, aunits)
DB_VAR(Adesk::Int16, auprec, setAuprec, auprec)
DB_VAR(double, plinewid, setPlinewid, plinewid)
DB_VAR(Adesk::Int16, measurement, setMeasurement, measurement)

double AcDbDatabase::celtscale() const {
    return mImpl->vars.celtscale;
}
Acad::ErrorStatus AcDbDatabase::setCeltscale(double s) {
    // Written as a negation so that a NaN is refused as well; it would slip through a test for s
    // <= 0. The same holds for ltscale and textsize below.
    if (!(s > 0)) return Acad::eInvalidInput;
    setDrawingVariable(mImpl, &AcDbHeaderVars::celtscale, s);
    return Acad::eOk;
}
double AcDbDatabase::ltscale() const {
    return mImpl->vars.ltscale;
}
Acad::ErrorStatus AcDbDatabase::setLtscale(double s) {
    if (!(s > 0)) return Acad::eInvalidInput;
    setDrawingVariable(mImpl, &AcDbHeaderVars::ltscale, s);
    return Acad::eOk;
}
double AcDbDatabase::textsize() const {
    return mImpl->vars.textsize;
}
Acad::ErrorStatus AcDbDatabase::setTextsize(double s) {
    if (!(s > 0)) return Acad::eInvalidInput;
    setDrawingVariable(mImpl, &AcDbHeaderVars::textsize, s);
    return Acad::eOk;
}
double AcDbDatabase::dimscale() const {
    return mImpl->vars.dimscale;
}
Acad::ErrorStatus AcDbDatabase::setDimscale(double s) {
    // Zero is a permitted value here, unlike for the scales above.
    if (s < 0) return Acad::eInvalidInput;
    setDrawingVariable(mImpl, &AcDbHeaderVars::dimscale, s);
    return Acad::eOk;
}
bool AcDbDatabase::tilemode() const {
    return mImpl->vars.tilemode;
}
Acad::ErrorStatus AcDbDatabase::setTilemode(bool mode) {
    // Turning TILEMODE off asks for the paper space last used, and turning it on goes to model
    // space. The stored last paper space is passed on unchanged in both cases.
    const AcDbObjectId space = mode ? mImpl->modelSpace : dbimpl::lastPaperSpace(this);
    setShownSpace(mImpl, space, mode, mImpl->lastPaperSpace);
    return Acad::eOk;
}
AcGePoint3d AcDbDatabase::ucsorg() const {
    return mImpl->vars.ucsorg;
}
AcGeVector3d AcDbDatabase::ucsxdir() const {
    return mImpl->vars.ucsxdir;
}
AcGeVector3d AcDbDatabase::ucsydir() const {
    return mImpl->vars.ucsydir;
}
Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis) {
    // Axes are brought to unit length but not made square to each other: x (2,0,0) with y (0,3,0)
    // is stored as (1,0,0) and (0,1,0), while a slanted pair keeps its angle. Zero lengths are
    // refused before the division that normalising needs.
    if (xAxis.isZeroLength() || yAxis.isZeroLength()) return Acad::eInvalidInput;
    // An axis already of unit length is kept as given: normalising it again
    // may move its last digit, so a drawing read back from its own file
    // would not save the same text.
    auto unit = [](const AcGeVector3d& v) { return v.isUnitLength() ? v : v.normal(); };
    const AcGeVector3d x = unit(xAxis), y = unit(yAxis);
    // (Axes of numbers that are not finite have no direction; axes whose
    // squares pass the largest number are told parallel by their
    // directions.)
    if (!x.isUnitLength() || !y.isUnitLength() || x.isParallelTo(y)) return Acad::eInvalidInput;
    AcDbHeaderVars& v = mImpl->vars;
    if (sameVariableValue(v.ucsorg, origin) && sameVariableValue(v.ucsxdir, x) &&
        sameVariableValue(v.ucsydir, y))
        return Acad::eOk;
    // Origin and axes are recorded together, so one undo brings back a whole coordinate system and
    // not a mix of two.
    struct Ucs {
        AcGePoint3d origin;
        AcGeVector3d x, y;
    } old{v.ucsorg, v.ucsxdir, v.ucsydir};
    v.ucsorg = origin;
    v.ucsxdir = x;
    v.ucsydir = y;
    mImpl->recordVariables([old](Impl& i) mutable {
        std::swap(i.vars.ucsorg, old.origin);
        std::swap(i.vars.ucsxdir, old.x);
        std::swap(i.vars.ucsydir, old.y);
    });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::updateExt(bool) {
    AcDbExtents total;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, mImpl->modelSpace, AcDb::kForRead) != Acad::eOk) return Acad::eInvalidInput;
    // The id list is copied and the block record closed before the loop, so it is not kept open
    // while the entities compute their extents.
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = AcDbEntity::cast(dbimpl::peek(id));
        if (e == nullptr) continue;
        // A frozen layer's entities are not drawn and so take no part in
        // the extents; those of a layer that is only off do.
        const auto* layer = AcDbLayerTableRecord::cast(dbimpl::peek(e->layerId()));
        if (layer != nullptr && layer->isFrozen()) continue;
        AcDbExtents ext;
        // An entity that cannot give its extents is passed over and does not make the whole update
        // fail.
        if (e->getGeomExtents(ext) == Acad::eOk) total.addExt(ext);
    }
    if (total.isEmpty()) {
        // With nothing to measure, the minimum is set above the maximum, which marks the extents
        // as empty and cannot be mistaken for a real box.
        mImpl->vars.extmin.set(1e20, 1e20, 1e20);
        mImpl->vars.extmax.set(-1e20, -1e20, -1e20);
    } else {
        mImpl->vars.extmin = total.minPoint();
        mImpl->vars.extmax = total.maxPoint();
    }
    return Acad::eOk;
}

resbuf* AcDbDatabase::headerVariable(const wchar_t* name) const {
    // Names are folded and lose a leading dollar sign, so "$NAME" and "NAME" reach the same
    // variable. The caller gets a copy of the chain and releases it with acutRelRb; an unknown
    // name gives null.
    std::wstring key = dbimpl::fold(name);
    if (!key.empty() && key[0] == L'$') key.erase(0, 1);
    auto it = mImpl->vars.others.find(key);
    return it == mImpl->vars.others.end() ? nullptr : acutCopyRb(it->second.get());
}
Acad::ErrorStatus AcDbDatabase::setHeaderVariable(const wchar_t* name, const resbuf* value) {
    std::wstring key = dbimpl::fold(name);
    if (!key.empty() && key[0] == L'$') key.erase(0, 1);
    if (key.empty()) return Acad::eInvalidInput;
    auto& others = mImpl->vars.others;
    const auto at = others.find(key);
    // A null value removes the variable. Removing one that is not there, or storing an equal
    // value, counts as success and records nothing.
    if (value == nullptr && at == others.end()) return Acad::eOk;
    if (value != nullptr && at != others.end() && sameVariableValue(at->second.get(), value))
        return Acad::eOk;
    // The value it had (none when it had none) is what undo puts back.
    std::shared_ptr<resbuf> held;
    // Sharing the old chain keeps it alive for undo after the map lets go of it, without another
    // copy.
    if (at != others.end()) held = at->second;
    if (value == nullptr)
        others.erase(at);
    else
        others[key] = std::shared_ptr<resbuf>(acutCopyRb(value), [](resbuf* rb) { acutRelRb(rb); });
    mImpl->recordVariables([key, held](Impl& i) mutable {
        auto& all = i.vars.others;
        const auto now = all.find(key);
        // The present value has to be taken out before the map is written, as the assignment below
        // would overwrite it. An empty pointer stands for no variable: undoing a first setting
        // erases the key and keeps the value, and redo puts it back.
        std::shared_ptr<resbuf> was = now == all.end() ? nullptr : now->second;
        if (held)
            all[key] = held;
        else if (now != all.end())
            all.erase(now);
        held = std::move(was);
    });
    return Acad::eOk;
}
const AcDbHeaderVars& AcDbDatabase::headerVars() const {
    return mImpl->vars;
}

const wchar_t* AcDbDatabase::filename() const {
    return mImpl->filename.c_str();
}
void AcDbDatabase::setFilename(const wchar_t* name) {
    mImpl->filename = name ? name : L"";
}
Acad::ErrorStatus AcDbDatabase::saveAs(const wchar_t* fileName) {
    acrxEvent->fire([&](AcRxEventReactor* r) { r->beginSave(this, fileName); });
    Acad::ErrorStatus es = acdbDxfOutDatabase(this, fileName);
    // The database takes the new name only after a successful write, and before saveComplete, so
    // reactors see it already. On failure the old name stays and abortSave is sent.
    if (es == Acad::eOk) {
        setFilename(fileName);
        acrxEvent->fire([&](AcRxEventReactor* r) { r->saveComplete(this, fileName); });
    } else {
        acrxEvent->fire([this](AcRxEventReactor* r) { r->abortSave(this); });
    }
    return es;
}
Acad::ErrorStatus AcDbDatabase::dxfOut(const wchar_t* fileName) {
    // Unlike saveAs, this sends no save events and leaves the database's file name as it is.
    return acdbDxfOutDatabase(this, fileName);
}
Acad::ErrorStatus AcDbDatabase::readDwgFile(const wchar_t* fileName) {
    // Goes through the same DXF reader as dxfIn, so both calls expect the same kind of file.
    return acdbDxfInDatabase(this, fileName);
}
Acad::ErrorStatus AcDbDatabase::dxfIn(const wchar_t* fileName) {
    return acdbDxfInDatabase(this, fileName);
}
int AcDbDatabase::approxNumModified() const {
    return dbimpl::Modifications(this);
}

namespace dbimpl {
namespace {
// The counts live outside the database and are keyed by its address. They must be forgotten when
// it is destroyed, or a new database placed at the same address would inherit them.
std::unordered_map<const AcDbDatabase*, int>& ModificationCounts() {
    static std::unordered_map<const AcDbDatabase*, int> counts;
    return counts;
}
} // namespace
void CountModification(const AcDbDatabase* db) {
    // A database without an entry starts from zero here, so resetting can simply remove the entry.
    ++ModificationCounts()[db];
}
void ResetModifications(const AcDbDatabase* db) {
    ModificationCounts().erase(db);
}
void ForgetModifications(const AcDbDatabase* db) {
    ModificationCounts().erase(db);
}
int Modifications(const AcDbDatabase* db) {
    // Looks up without the index operator, so that asking for a count does not add an entry.
    auto at = ModificationCounts().find(db);
    return at == ModificationCounts().end() ? 0 : at->second;
}
} // namespace dbimpl

// Undo journal.
void AcDbDatabase::disableUndoRecording(bool disable) {
    // Affects what follows; the entries already in the journal stay and can still be undone.
    mImpl->undoDisabled = disable;
}
bool AcDbDatabase::undoRecording() const {
    return !mImpl->undoDisabled;
}
bool AcDbDatabase::isUndoing() const {
    return mImpl->undoing > 0;
}
int AcDbDatabase::setUndoMark() {
    JournalEntry e;
    e.kind = JournalEntry::kMark;
    e.mark = mImpl->nextMark++;
    // The mark is pushed directly and not through record, so setting one does not clear the redo
    // steps. It is also set while undo recording is off.
    mImpl->journal.push_back(e);
    return e.mark;
}
int AcDbDatabase::undoMarkCount() const {
    return static_cast<int>(
        std::count_if(mImpl->journal.begin(), mImpl->journal.end(),
                      [](const JournalEntry& e) { return e.kind == JournalEntry::kMark; }));
}
bool AcDbDatabase::undoBack() {
    for (size_t i = mImpl->journal.size(); i-- > 0;)
        if (mImpl->journal[i].kind == JournalEntry::kMark) {
            // Reverting to the mark's own position removes the mark too, so the next call goes
            // back to the one before it. The undo floor still limits how far this reaches.
            mImpl->revertTo(this, i);
            return true;
        }
    return false;
}
bool AcDbDatabase::undoBackTo(int mark) {
    // Marks set after the one asked for go with it. An unknown or already removed mark gives false
    // and changes nothing.
    for (size_t i = mImpl->journal.size(); i-- > 0;)
        if (mImpl->journal[i].kind == JournalEntry::kMark && mImpl->journal[i].mark == mark) {
            mImpl->revertTo(this, i);
            return true;
        }
    return false;
}
int AcDbDatabase::beginUndoStep() {
    // Remembers where the journal stands now; what is recorded until the matching endUndoStep
    // becomes one step. The token lets overlapping steps be ended in another order than they were
    // begun.
    int token = mImpl->nextStepToken++;
    mImpl->openSteps.push_back({token, mImpl->journal.size()});
    return token;
}
void AcDbDatabase::endUndoStep(int token) {
    auto& open = mImpl->openSteps;
    auto it =
        std::find_if(open.begin(), open.end(), [&](const Impl::OpenStep& o) { return o.token == token; });
    if (it == open.end()) return;
    std::size_t start = it->start;
    if (it + 1 != open.end()) {
        // Steps begun inside it are still open: the innermost takes it in.
        open.back().start = std::min(open.back().start, start);
        open.erase(it);
        return;
    }
    open.pop_back();
    mImpl->closeStep(start);
}
int AcDbDatabase::resumeUndoStep(int since) {
    int token = mImpl->nextStepToken++;
    std::size_t start = mImpl->journal.size();
    const auto& steps = mImpl->steps;
    // The last step is continued only if nothing was recorded after it and it began no earlier
    // than since. With a last step from 4 to 9 and a journal of 9, since = 3 resumes at 4, while
    // since = 5 or a negative value starts a new step at 9. When the resumed step ends, closeStep
    // merges the old one into it.
    if (since >= 0 && !steps.empty() && steps.back().end == start &&
        steps.back().start >= static_cast<std::size_t>(since))
        start = steps.back().start;
    mImpl->openSteps.push_back({token, start});
    return token;
}
void AcDbDatabase::clearUndoHistory() {
    Impl& im = *mImpl;
    // Does nothing while a change or a transaction is in progress: a transaction keeps a journal
    // position to go back to, which would be meaningless after the clearing.
    if (im.changeOpens > 0 || im.transactionsActive > 0) return;
    for (JournalEntry& e : im.journal)
        delete e.held;
    im.journal.clear();
    im.steps.clear();
    // Open steps stay open but now start with the empty journal.
    for (Impl::OpenStep& o : im.openSteps)
        o.start = 0;
    im.clearRedo();
    im.undoFloor = 0;
    im.undoFloorReason.clear();
}
bool AcDbDatabase::undoOneStep() {
    const auto& journal = mImpl->journal;
    std::size_t last = journal.size();
    // Marks at the end are passed over, so one call undoes a real change; they are removed
    // together with it. False means nothing is left above the floor.
    while (last > mImpl->undoFloor && journal[last - 1].kind == JournalEntry::kMark)
        --last;
    if (last <= mImpl->undoFloor) return false;
    // The change and the step it is part of (one change alone outside steps).
    std::size_t from = last - 1;
    const auto& steps = mImpl->steps;
    std::size_t i = steps.size();
    // Finds the last step that begins at or before the change and then checks that the change lies
    // inside it. With steps 2 to 5 and 7 to 9, a last change at 8 reverts to 7, while one at 6
    // belongs to no step and goes alone.
    while (i > 0 && steps[i - 1].start > from)
        --i;
    if (i > 0 && from < steps[i - 1].end) from = steps[i - 1].start;
    mImpl->revertTo(this, from);
    return true;
}
bool AcDbDatabase::undoToJournalSize(int size) {
    // A size from journalSize can be passed back here. The journal may end up longer than asked
    // when the undo floor lies above that size.
    if (size < 0 || static_cast<size_t>(size) > mImpl->journal.size()) return false;
    mImpl->revertTo(this, static_cast<size_t>(size));
    return true;
}
int AcDbDatabase::journalSize() const {
    return static_cast<int>(mImpl->journal.size());
}
bool AcDbDatabase::redo() {
    if (mImpl->redoSteps.empty()) return false;
    RedoStep step = std::move(mImpl->redoSteps.back());
    mImpl->redoSteps.pop_back();
    // Undone last first, so redone from the other end; each redone change
    // is recorded again, and can be undone again.
    ++mImpl->undoing;
    ++mImpl->redoing;
    std::vector<std::pair<std::size_t, std::size_t>> placed; // where each redone change stood, and stands
    while (!step.entries.empty()) {
        JournalEntry e = std::move(step.entries.back());
        step.entries.pop_back();
        std::size_t at = e.at;
        JournalEntry again = mImpl->takeBack(this, std::move(e));
        // The change is journalled again only when undo is on or a transaction might have to take
        // it back. Otherwise the reverse entry is discarded together with an object it may hold.
        if (again.kind != JournalEntry::kMark && (!mImpl->undoDisabled || mImpl->transactionsActive > 0)) {
            mImpl->record(std::move(again));
            placed.emplace_back(at, mImpl->journal.size() - 1);
        } else {
            delete again.held;
        }
        // The held pointer is null if takeBack put the object into the database; if the object
        // found no place, it is deleted here.
        delete e.held;
    }
    // The steps they made up stand again (both lists are in order).
    auto next = placed.begin();
    for (const UndoStepSpan& was : step.steps) {
        // Translates the stored positions into new ones. If the entries 1, 2 and 3 of a step from
        // 1 to 4 now stand at 10, 11 and 12, the step becomes 10 to 13. A step none of whose
        // entries was recorded again is left out.
        while (next != placed.end() && next->first < was.start)
            ++next;
        std::size_t start = 0, end = 0;
        for (; next != placed.end() && next->first < was.end; ++next) {
            if (end == 0) start = next->second;
            end = next->second + 1;
        }
        if (end > start) mImpl->steps.push_back({start, end});
    }
    --mImpl->redoing;
    --mImpl->undoing;
    return true;
}
int AcDbDatabase::redoStepCount() const {
    return static_cast<int>(mImpl->redoSteps.size());
}

void AcDbDatabase::addReactor(AcDbDatabaseReactor* r) const {
    // A reactor is listed once however often it is added, so a single removal is enough and it is
    // told once per event.
    if (r && std::find(mImpl->reactors.begin(), mImpl->reactors.end(), r) == mImpl->reactors.end())
        mImpl->reactors.push_back(r);
}
void AcDbDatabase::removeReactor(AcDbDatabaseReactor* r) const {
    mImpl->reactors.erase(std::remove(mImpl->reactors.begin(), mImpl->reactors.end(), r),
                          mImpl->reactors.end());
}

void dbimpl::proxiesResurrected(AcDbDatabase* db, const wchar_t* appName, const AcDbObjectIdArray& ids) {
    // A reactor may remove itself (or another) while it is told.
    const auto reactors = db->impl()->reactors;
    for (AcDbDatabaseReactor* r : reactors) {
        const auto& now = db->impl()->reactors;
        // A reactor taken off the list by an earlier one may no longer exist, so it is looked up
        // again before it is called.
        if (std::find(now.begin(), now.end(), r) == now.end()) continue;
        // Each reactor gets a copy of its own, so one that edits the array does not change what
        // the next one sees.
        AcDbObjectIdArray objects = ids;
        r->proxyResurrectionCompleted(db, appName, objects);
    }
}

AcDbTransactionManager* AcDbDatabase::transactionManager() const {
    // Made when first asked for and owned by the database, whose destructor deletes it.
    if (mImpl->tm == nullptr) mImpl->tm = new AcDbTransactionManager(const_cast<AcDbDatabase*>(this));
    return mImpl->tm;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}

// ---------------------------------------------------------------------------
// Transactions

struct AcTransaction::Impl {
    AcDbDatabase* db = nullptr;
    // Journal length when the transaction began; ending or aborting it cuts the journal back to
    // this point.
    size_t journalStart = 0;
    // Objects this transaction keeps open, in the order it got them; closeAll closes them from the
    // last to the first.
    std::vector<AcDbObject*> objects;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcTransaction, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbTransactionManager, AcRxObject)

AcTransaction::AcTransaction() : mImpl(new Impl) {}
AcTransaction::~AcTransaction() {
    delete mImpl;
}

Acad::ErrorStatus AcTransaction::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                           bool openErased) {
    obj = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    // An object the transaction already holds is returned again without a second open, and is
    // upgraded when writing is asked for and it was open for reading. It therefore stands in the
    // list once and is closed once.
    for (AcDbObject* o : mImpl->objects) {
        if (o->objectId() != id) continue;
        if (o->isErased() && !openErased) return Acad::eWasErased;
        if (mode == AcDb::kForWrite && !o->impl()->writing) {
            Acad::ErrorStatus es = o->upgradeOpen();
            if (es != Acad::eOk) return es;
        }
        obj = o;
        return Acad::eOk;
    }
    Acad::ErrorStatus es =
        acdbOpenAcDbObject(obj, id, mode == AcDb::kForNotify ? AcDb::kForRead : mode, openErased);
    if (es != Acad::eOk) return es;
    // This hold is given back by closeAll, or when the object is taken out again with
    // addNewlyCreatedDBRObject.
    obj->impl()->transactionHolds++;
    mImpl->objects.push_back(obj);
    return Acad::eOk;
}

Acad::ErrorStatus AcTransaction::addNewlyCreatedDBRObject(AcDbObject* obj, bool add) {
    if (obj == nullptr) return Acad::eNullObjectPointer;
    auto it = std::find(mImpl->objects.begin(), mImpl->objects.end(), obj);
    if (add) {
        // The object must be in a database before the transaction can take it over. Adding one
        // already held changes nothing, and with add false the object is let go but left open for
        // the caller to close.
        if (obj->database() == nullptr) return Acad::eNotInDatabase;
        if (it == mImpl->objects.end()) {
            obj->impl()->transactionHolds++;
            mImpl->objects.push_back(obj);
        }
    } else if (it != mImpl->objects.end()) {
        obj->impl()->transactionHolds--;
        mImpl->objects.erase(it);
    }
    return Acad::eOk;
}

int AcTransaction::numOpenedObjects() const {
    return static_cast<int>(mImpl->objects.size());
}

struct AcDbTransactionManager::Impl {
    // The innermost transaction is last, and it is the one that ending, aborting and adding work
    // on.
    std::vector<AcTransaction*> stack;
};

AcDbTransactionManager::AcDbTransactionManager(AcDbDatabase* db) : mDb(db), mImpl(new Impl) {}
AcDbTransactionManager::~AcDbTransactionManager() {
    for (AcTransaction* t : mImpl->stack)
        delete t;
    delete mImpl;
}

AcTransaction* AcDbTransactionManager::startTransaction() {
    auto* t = new AcTransaction;
    t->mImpl->db = mDb;
    // A manager without a database still groups objects, but it has no journal to go back in.
    if (mDb) {
        mDb->impl()->transactionsActive++;
        t->mImpl->journalStart = mDb->impl()->journal.size();
    }
    mImpl->stack.push_back(t);
    return t;
}

namespace {
void closeAll(AcTransaction* t) {
    auto& objs = t->mImpl->objects;
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
        AcDbObject* o = *it;
        // The hold is given back before the closes, and the closes repeat because an object may
        // have been opened for reading several times.
        o->impl()->transactionHolds--;
        while (o->impl()->writing || o->impl()->readers > 0)
            o->close();
    }
    objs.clear();
}
} // namespace

Acad::ErrorStatus AcDbTransactionManager::endTransaction() {
    if (mImpl->stack.empty()) return Acad::eNoActiveTransactions;
    AcTransaction* t = mImpl->stack.back();
    // The objects are closed while their transaction is still on the stack, before the journal is
    // looked at.
    closeAll(t);
    mImpl->stack.pop_back();
    if (mDb) {
        AcDbDatabase::Impl* dbi = mDb->impl();
        dbi->transactionsActive--;
        // With undo off, the entries were of use only for a possible abort, so they go when the
        // outermost transaction ends. An inner one leaves them in place, because the outer one may
        // still abort and then has to take those changes back too.
        if (dbi->transactionsActive == 0 && dbi->undoDisabled &&
            dbi->journal.size() > t->mImpl->journalStart) {
            dbi->journal.resize(t->mImpl->journalStart);
            dbi->cutSteps(t->mImpl->journalStart);
        }
    }
    delete t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::abortTransaction() {
    if (mImpl->stack.empty()) return Acad::eNoActiveTransactions;
    AcTransaction* t = mImpl->stack.back();
    closeAll(t);
    mImpl->stack.pop_back();
    if (mDb) {
        AcDbDatabase::Impl* dbi = mDb->impl();
        // Closing comes first, so the revert does not run on objects the transaction still has
        // open. No redo is kept, so objects appended during the transaction are deleted. Outer
        // transactions keep their changes, as the revert stops where this one began.
        dbi->revertTo(mDb, t->mImpl->journalStart, false);
        dbi->transactionsActive--;
    }
    delete t;
    return Acad::eOk;
}

int AcDbTransactionManager::numActiveTransactions() const {
    return static_cast<int>(mImpl->stack.size());
}
AcTransaction* AcDbTransactionManager::topTransaction() const {
    return mImpl->stack.empty() ? nullptr : mImpl->stack.back();
}
Acad::ErrorStatus AcDbTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased) {
    obj = nullptr;
    if (mImpl->stack.empty()) return Acad::eNoActiveTransactions;
    // An object held by an outer transaction is returned without being added to the top one, so it
    // stays open until the outer one ends. The top transaction is left out of this search because
    // its own getObject looks through its list.
    for (AcTransaction* t : mImpl->stack)
        for (AcDbObject* o : t->mImpl->objects)
            if (o->objectId() == id && t != mImpl->stack.back()) {
                if (mode == AcDb::kForWrite && !o->impl()->writing) {
                    Acad::ErrorStatus es = o->upgradeOpen();
                    if (es != Acad::eOk) return es;
                }
                obj = o;
                return Acad::eOk;
            }
    return mImpl->stack.back()->getObject(obj, id, mode, openErased);
}
Acad::ErrorStatus AcDbTransactionManager::addNewlyCreatedDBRObject(AcDbObject* obj, bool add) {
    if (mImpl->stack.empty()) return Acad::eNoActiveTransactions;
    return mImpl->stack.back()->addNewlyCreatedDBRObject(obj, add);
}

AcDbTransactionManager* acdbTransactionManagerPtr() {
    // Stands in when there is no working database, so callers get a usable manager and need not
    // test for null.
    static AcDbTransactionManager detached(nullptr);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db ? db->transactionManager() : &detached;
}

const wchar_t* acdbUndoStopReason(const AcDbDatabase* db) {
    // The text belongs to the database, so the pointer is good until the reason changes or the
    // database goes. It is empty while nothing has stopped undo, that is, while the floor is 0.
    return db != nullptr && db->impl()->undoFloor > 0 ? db->impl()->undoFloorReason.c_str() : L"";
}

void dbimpl::keepAsWritten(AcDbObjectId id, int code, std::string value, double held) {
    AcDbDatabase* db = id.database();
    if (db == nullptr || id.stub() == nullptr) return;
    // Keeps at most one text per object and code: a second call for the same pair replaces the
    // text and its number. An id without a database or stub is ignored.
    std::vector<AsWritten>& kept = db->impl()->asWritten[id.stub()];
    for (AsWritten& k : kept)
        if (k.code == code) {
            k.value = std::move(value);
            k.held = held;
            return;
        }
    kept.push_back({code, std::move(value), held});
}

const std::string* dbimpl::asWritten(const AcDbObject* o, int code, double now) {
    // Gives the kept text only while the number is still exactly the one it was kept with. Text
    // "1.50" kept with 1.5 is returned for 1.5, and after a change to 1.6 the result is null. The
    // pointer leads into the database's own store, so use it before that is changed.
    AcDbDatabase* db = o ? o->database() : nullptr;
    if (db == nullptr || db->impl()->asWritten.empty()) return nullptr;
    auto it = db->impl()->asWritten.find(o->objectId().stub());
    if (it == db->impl()->asWritten.end()) return nullptr;
    for (const AsWritten& k : it->second)
        if (k.code == code) return k.held == now ? &k.value : nullptr;
    return nullptr;
}

void dbimpl::keepEscaped(AcDbObjectId id, int code, int nth, const std::wstring& read, std::string written) {
    AcDbDatabase* db = id.database();
    if (db == nullptr || id.stub() == nullptr) return;
    // Works like keepAsWritten for strings, with nth telling apart several values that share a
    // code on one object.
    std::vector<Escaped>& kept = db->impl()->escaped[id.stub()];
    for (Escaped& k : kept)
        if (k.code == code && k.nth == nth) {
            k.read = read;
            k.written = std::move(written);
            return;
        }
    kept.push_back({code, nth, read, std::move(written)});
}

void dbimpl::dropEscaped(AcDbObjectId id, int code, int nth) {
    AcDbDatabase* db = id.database();
    if (db == nullptr || id.stub() == nullptr || db->impl()->escaped.empty()) return;
    auto it = db->impl()->escaped.find(id.stub());
    if (it == db->impl()->escaped.end()) return;
    // Removes the one entry for this code and position and leaves the object's other entries; if
    // there is none, nothing happens.
    std::erase_if(it->second, [&](const Escaped& k) { return k.code == code && k.nth == nth; });
}

const std::string* dbimpl::escapedForm(const AcDbObject* o, int code, int nth, const wchar_t* now) {
    // Returns the written form only while the string still equals the one that was read, compared
    // in full. Once the text is edited the kept form no longer fits it, and null tells the caller
    // so.
    AcDbDatabase* db = o ? o->database() : nullptr;
    if (db == nullptr || now == nullptr || db->impl()->escaped.empty()) return nullptr;
    auto it = db->impl()->escaped.find(o->objectId().stub());
    if (it == db->impl()->escaped.end()) return nullptr;
    for (const Escaped& k : it->second)
        if (k.code == code && k.nth == nth) return k.read == now ? &k.written : nullptr;
    return nullptr;
}
