/*
 * Keeps one block reference as the current one in m_block and lets the user drag it, change it and
 * place it in model space. The reference is chosen by drawing file, by id or by block name, and
 * may be a new one made for the purpose. A new reference is in the drawing from the start but
 * counts as temporary: Insert makes it permanent, and the destructor erases those still pending.
 * InsertDrag reads input and hands it to the event handlers, which change m_block through the
 * setters, and UpdateData writes the result to the drawing. Nearly all of this depends on IsOK, so
 * a block must be chosen first.
 */
#include "drafting/blockinfo.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oentity.h"

#include "base/hostconst.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The references any blockInfo holds as temporary and not yet placed. A
// copy of an object shares its temporary references; whichever places one
// takes it off this list, so that no copy erases a placed reference.
std::vector<AcDbObjectId>& PendingReferences() {
    // Built on first use and shared by every blockInfo, which is how copies learn from each other
    // that a reference was placed or erased.
    static std::vector<AcDbObjectId> pending;
    return pending;
}

// Each id is listed once at most, so the single erase in TakePending removes it completely.
void AddPending(AcDbObjectId id) {
    auto& pending = PendingReferences();
    if (std::find(pending.begin(), pending.end(), id) == pending.end()) pending.push_back(id);
}

// True when the id was pending.
bool TakePending(AcDbObjectId id) {
    auto& pending = PendingReferences();
    auto it = std::find(pending.begin(), pending.end(), id);
    if (it == pending.end()) return false;
    // Only the first caller for an id gets true. The destructor relies on that: of several copies
    // holding the same id, one erases the reference and the others skip it.
    pending.erase(it);
    return true;
}

// The longest block name SetBlockFileName accepts: 259 characters pass, 260 are refused.
constexpr int kMaxBlockName = 259;

// "C:\dir\door.dwg" → "door".
CString BaseName(const CString& path) {
    std::wstring p = path.GetString();
    size_t slash = p.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? p : p.substr(slash + 1);
    // Only the last extension goes: "door.v2.dwg" gives "door.v2". A dot in first place is kept,
    // so ".dwg" stays ".dwg" and does not become empty.
    size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return CString(name.c_str());
}

// Points read during a drag are in the user coordinate system, while a reference stores its
// position in world coordinates. The false marks p as a point, not a displacement, so the UCS
// origin counts too. If the conversion fails, p comes back unchanged.
AcGePoint3d ToWorld(const AcGePoint3d& p) {
    ads_point in = {p.x, p.y, p.z}, out;
    if (!acdbUcs2Wcs(in, out, false)) return p;
    return AcGePoint3d(out[0], out[1], out[2]);
}

// The text goes in as an argument and not as the format, so a percent sign in a message prints as
// it is.
void PrintIfAny(const CString& text) {
    if (!text.IsEmpty()) acutPrintf(L"%s", text.GetString());
}

} // namespace

blockInfo::blockInfo() = default;

blockInfo::blockInfo(const blockInfo& other) = default;

blockInfo& blockInfo::operator=(const blockInfo& other) = default;

// The tail joins the temporary list first, so that the one loop below deals with it as well. Each
// id must then be won from the pending list before its reference is erased.
blockInfo::~blockInfo() {
    // A reference made here and not yet hidden is just as temporary.
    if (!m_tail.isNull() && m_tail.isValid()) MakeTemporary(m_tail);
    for (const AcDbObjectId& id : m_temporary) {
        if (!TakePending(id)) continue; // placed meanwhile, or erased by a copy
        // The id has already left the pending list here, so one that is no longer valid is dropped
        // for good.
        if (id.isNull() || !id.isValid()) continue;
        if (CanOpenObject(id, 1) != Acad::eOk) continue;
        OEntity holder(id, AcDb::kForWrite);
        if (AcDbObject* object = holder.GetObject()) object->erase();
    }
}

// ---------------------------------------------------------------------------
// Temporary references

bool blockInfo::IsTemporary(AcDbObjectId id) const {
    // The tail counts as temporary even before ClearTail has moved it to the list. Null is ruled
    // out first, because an empty m_tail would otherwise match a null id.
    return !id.isNull() && (id == m_tail || m_temporary.contains(id));
}

// An id goes on two lists: m_temporary says what this object will try to erase, the pending list
// says whether it still may.
void blockInfo::MakeTemporary(AcDbObjectId id) {
    if (!m_temporary.contains(id)) m_temporary.append(id);
    AddPending(id);
}

// The loop runs until remove finds nothing more. Copies of this object may keep the id in their
// own m_temporary, but with the pending entry gone they will not erase the reference.
void blockInfo::Forget(AcDbObjectId id) {
    while (m_temporary.remove(id)) {
    }
    TakePending(id);
}

void blockInfo::ClearTail() {
    if (m_tail.isNull() || !m_tail.isValid()) {
        m_tail = AcDbObjectId::kNull;
        return;
    }
    // m_tail is nulled before the reference is hidden, so the id is kept in a local. The reference
    // stays in the drawing, invisible, until it is placed or erased.
    AcDbObjectId tail = m_tail;
    MakeTemporary(tail);
    m_tail = AcDbObjectId::kNull;
    KV::Visible(tail, false);
}

AcDbDatabase* blockInfo::Database() {
    // The host is asked only while m_db is null; after that the stored database is used, whatever
    // the working database is by then.
    if (m_db == nullptr) m_db = acdbHostApplicationServices()->workingDatabase();
    return m_db;
}

// Both the reference and its definition must have a usable id. Save, and Insert without again,
// null refId, so after them this is false until another block is chosen or restored.
bool blockInfo::IsOK() const {
    return !m_block.refId.isNull() && m_block.refId.isValid() && !m_block.blockId.isNull() &&
           m_block.blockId.isValid();
}

// ---------------------------------------------------------------------------
// Choosing the current block

bool blockInfo::SetBlockFileName(const wchar_t* fileName, bool createNew, const wchar_t* blockName) {
    ClearTail();
    if (fileName == nullptr || *fileName == 0 || !KV::IsExist(fileName)) return false;
    CString name = blockName != nullptr && *blockName != 0 ? CString(blockName) : BaseName(fileName);
    if (name.IsEmpty() || name.GetLength() > kMaxBlockName) return false;
    AcDbDatabase* db = Database();
    if (db == nullptr) return false;

    // Work goes on in a copy, and m_block is replaced only when everything has succeeded. Starting
    // from m_block also carries the previous insertion point, scale and rotation over to a newly
    // made reference.
    blockStruct block = m_block;
    block.fileName = fileName;
    bool created = false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId existing;
    bool has = table->getAt(name, existing) == Acad::eOk;
    // The table has to be closed before db->insert below, which must write to it.
    table->close();
    // A definition already in the drawing wins over the file: the file must exist, but it is not
    // read again and its changes do not come in.
    if (has) {
        block.blockId = existing;
        block.blockName = name;
        if (createNew) {
            if (!CreateBlcokRef(block, db)) return false;
            created = true;
        } else {
            AcDbObjectIdArray refs;
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, existing, AcDb::kForRead) == Acad::eOk) {
                // The first argument limits the list to direct references; those that appear only
                // through another block's nesting are left out.
                record->getBlockReferenceIds(refs, true, false);
                record->close();
            }
            if (refs.isEmpty()) {
                KV::MsgOk(nullptr, L"blockInfo::SetBlockFileName 内部错误");
                return false;
            }
            // Without createNew the first existing reference is adopted. It belongs to the
            // drawing, so it gets neither hidden nor marked as temporary.
            block.refId = refs[0];
        }
    } else {
        // The false asks for a database without the default contents, which readDwgFile needs as
        // it fills the database itself. The unique_ptr frees it on every way out.
        auto source = std::make_unique<AcDbDatabase>(false, true);
        if (source->readDwgFile(fileName) != Acad::eOk) return false;
        AcDbObjectId blockId;
        // The last argument keeps the source database intact during the insert, so it can still be
        // destroyed normally afterwards.
        if (db->insert(blockId, name, source.get(), true) != Acad::eOk) return false;
        block.blockId = blockId;
        block.blockName = name;
        if (!CreateBlcokRef(block, db)) return false;
        created = true;
    }
    if (!GetBlockData(block.refId, &block)) {
        // Only a reference made in this call is erased on failure; an adopted one stays.
        if (created) KV::Erase(block.refId);
        return false;
    }
    m_block = block;
    m_drag.dragStart = m_block.insertPoint;
    // Only a reference made here waits hidden; the user's own one is left
    // as it is.
    if (created) {
        // Passing through m_tail lets ClearTail do both jobs: register the reference as temporary
        // and hide it. InsertDrag or Insert shows it later.
        m_tail = m_block.refId;
        ClearTail();
    }
    return true;
}

// Makes refId current or, with createNew, a new reference with the same definition, position,
// scale and rotation. The data is read a second time after the creation, so that m_block describes
// the new reference and not its model.
bool blockInfo::SetBlockID(AcDbObjectId refId, bool createNew) {
    ClearTail();
    AcDbDatabase* db = Database();
    if (db == nullptr) return false;
    blockStruct scratch;
    // Reading into a local keeps m_block unchanged when refId is not a readable block reference.
    if (!GetBlockData(refId, &scratch)) return false;
    m_block = scratch;
    m_drag.dragStart = m_block.insertPoint;
    if (createNew) {
        if (!CreateBlcokRef(m_block, db)) return false;
        AcDbObjectId created = m_block.refId;
        if (!GetBlockData(created, &m_block)) {
            KV::Erase(created);
            // The erased reference must not stay current; with a null refId IsOK turns false.
            m_block.refId = AcDbObjectId::kNull;
            return false;
        }
        m_drag.dragStart = m_block.insertPoint;
        // Unlike in SetBlockFileName, the new reference stays visible as the tail. The next
        // ClearTail hides it, and the destructor erases it if it was not placed.
        m_tail = created;
    }
    // The block was chosen through a reference, so a file name left from an earlier choice would
    // no longer belong to it.
    m_block.fileName.Empty();
    return true;
}

bool blockInfo::SetBlockName(const wchar_t* blockName, bool createNew) {
    AcDbObjectIdArray ids;
    // The null database means the working one, and only references in model space are searched.
    // The first match in drawing order is used.
    if (GetBlockID(blockName, ids, nullptr) == 0) return false;
    return SetBlockID(ids[0], createNew);
}

// Puts the current block aside so that another can be handled in between. There is one slot, so a
// second Save before Restore overwrites the first. The tail is nulled directly and not through
// ClearTail, so the reference put aside is neither hidden nor made temporary.
void blockInfo::Save() {
    m_savedBlock = m_block;
    m_savedTail = m_tail;
    m_savedOriginChanged = m_originChanged;
    m_block.refId = AcDbObjectId::kNull;
    m_block.blockId = AcDbObjectId::kNull;
    m_tail = AcDbObjectId::kNull;
    m_originChanged = 0;
}

void blockInfo::Restore() {
    m_block = m_savedBlock;
    m_tail = m_savedTail;
    m_originChanged = m_savedOriginChanged;
    // Takes the restored reference off both temporary lists. If it is the restored tail as well,
    // IsTemporary still says yes.
    Forget(m_block.refId);
}

// ---------------------------------------------------------------------------
// Placing

bool blockInfo::CreateBlcokRef(blockStruct& data, AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    // Until appendAcDbEntity succeeds the reference belongs to this method, so each failure path
    // deletes it. After that the database owns it and it may only be closed.
    auto* ref = new AcDbBlockReference(data.insertPoint, data.blockId);
    ref->setScaleFactors(data.scale);
    ref->setRotation(data.rotation);
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        delete ref;
        return false;
    }
    AcDbBlockTableRecord* space = nullptr;
    // New references go to model space, whichever space the user is working in.
    Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) {
        delete ref;
        return false;
    }
    AcDbObjectId id;
    es = space->appendAcDbEntity(id, ref);
    space->close();
    if (es != Acad::eOk) {
        delete ref;
        return false;
    }
    ref->close();
    data.refId = id;
    return true;
}

// Writes the given values to the current reference without touching m_block; callers keep the two
// in step.
bool blockInfo::WriteReference(const AcGePoint3d& point, const AcGeScale3d& scale, double rotation) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, m_block.refId, AcDb::kForWrite) != Acad::eOk) return false;
    ref->setPosition(point);
    ref->setScaleFactors(scale);
    ref->setRotation(rotation);
    ref->close();
    return true;
}

bool blockInfo::UpdateData() {
    if (!IsOK()) return false;
    // The origin is part of the block definition and affects every reference to the block, so it
    // is written only after SetOrigin has raised the flag. The other three values belong to this
    // reference and are written each time.
    if (m_originChanged) {
        m_originChanged = 0;
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, m_block.blockId, AcDb::kForWrite) != Acad::eOk) return false;
        record->setOrigin(m_block.origin);
        record->close();
    }
    return WriteReference(m_block.insertPoint, m_block.scale, m_block.rotation);
}

bool blockInfo::Insert(bool again) {
    if (!IsOK()) return false;
    // ClearTail must come before Forget and Visible. The reference being placed is often the tail
    // itself, and ClearTail hides it and marks it temporary; the next lines undo both. In the
    // other order the placed reference would end up invisible and be erased later.
    ClearTail();
    AcDbObjectId placed = m_block.refId;
    Forget(placed);
    KV::Visible(placed, true);
    if (again)
        SetBlockID(placed, true);
    else
        m_block.refId = AcDbObjectId::kNull;
    // With again, SetBlockID has just left a visible copy as the new tail. This hides it until the
    // next InsertDrag.
    ClearTail();
    return true;
}

bool blockInfo::InsertDrag(bool again) {
    if (!IsOK()) return false;
    KV::Visible(m_block.refId, true);
    // The mark is what OnUndo returns to, and m_undoCount records that there is one.
    KV::UndoM();
    ++m_undoCount;
    // Where the drag found the reference: a user's own reference goes back
    // there when the drag is cancelled.
    const AcDbObjectId dragged = m_block.refId;
    // Decided before the loop, because handlers may place the reference and so change the answer.
    const bool own = !IsTemporary(dragged);
    const AcGePoint3d startPoint = m_block.insertPoint;
    const AcGeScale3d startScale = m_block.scale;
    const double startRotation = m_block.rotation;

    CString message;
    if (OnPrompt(message, again)) PrintIfAny(message);
    for (;;) {
        int type = 0;
        resbuf input;
        input.rbnext = nullptr;
        // Any result other than RTNORM, such as a cancel, ends the drag. The method still returns
        // true; false means only that there was no current block.
        if (acedGrRead(15, &type, &input) != RTNORM) {
            // A handler may have switched to another reference meanwhile. The start values belong
            // to the dragged one, so they are written back only while it is still current.
            if (own && m_block.refId == dragged && IsOK()) {
                m_block.insertPoint = startPoint;
                m_block.scale = startScale;
                m_block.rotation = startRotation;
                WriteReference(startPoint, startScale, startRotation);
            }
            break;
        }
        AcGePoint3d point;
        // These three event types carry a point. For a key the same union holds an integer, which
        // must not be read as coordinates.
        if (type == 3 || type == 5 || type == 25)
            point =
                ToWorld(AcGePoint3d(input.resval.rpoint[0], input.resval.rpoint[1], input.resval.rpoint[2]));
        bool done = false;
        switch (type) {
        case 2:
            done = OnKeyPress(static_cast<unsigned short>(input.resval.rint), again);
            break;
        case 3:
            done = OnMouseLButtonDown(point, again);
            break;
        case 5:
            done = OnMouseMove(point, again);
            break;
        case 25:
            done = OnMouseRButtonDown(point, again);
            break;
        default:
            break;
        }
        if (done) break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Default event handlers

bool blockInfo::OnMouseMove(const AcGePoint3d& point, bool) {
    m_drag.dragStart = point;
    // The reference itself is moved in the drawing on each mouse move, so the user sees the real
    // block and not a preview. Returning false keeps the drag going.
    SetInsertPoint(point);
    return false;
}

// The position is set before Insert, so with again the next reference starts from the point just
// clicked. Returning true ends the drag in either case; a further reference needs another
// InsertDrag.
bool blockInfo::OnMouseLButtonDown(const AcGePoint3d& point, bool again) {
    SetInsertPoint(point);
    Insert(again);
    return true;
}

bool blockInfo::OnMouseRButtonDown(const AcGePoint3d&, bool) {
    return false;
}

// The result tells InsertDrag whether to stop. Codes outside 8 to 122 are dropped at once; 119, a
// small w, reaches OnWKeyPress, while 13 passes the range test and falls to the default.
bool blockInfo::OnKeyPress(int key, bool again) {
    if (key < 8 || key > 122) return false;
    CString message;
    bool result = false;
    switch (key) {
    case 8:
        result = OnBackSpaceKeyPress(message, again);
        break;
    case L'P':
    case L'p':
        result = OnPKeyPress(message, again);
        break;
    case L'W':
    case L'w':
        result = OnWKeyPress(message, again);
        break;
    case L'Z':
    case L'z':
        result = OnZKeyPress(message, again);
        break;
    case L'U':
    case L'u':
        // OnUndo prints its own messages, so it skips the shared print below.
        return OnUndo(again);
    default:
        return false;
    }
    PrintIfAny(message);
    return result;
}

bool blockInfo::OnPrompt(CString& message, bool) {
    message = m_drag.sPromptPrefix + m_drag.sKeywordHint;
    return true;
}

bool blockInfo::OnZKeyPress(CString&, bool) {
    acedCommand(RTSTR, L".zoom", RTSTR, L"", RTNONE);
    return false;
}

bool blockInfo::OnWKeyPress(CString&, bool) {
    // The corners stay in user coordinates, which acedCommand expects, so they are not passed
    // through ToWorld. Giving up at either corner leaves the view as it was.
    ads_point first, second;
    if (acedGetPoint(nullptr, m_drag.sFirstCorner, first) != RTNORM) return false;
    if (acedGetCorner(first, m_drag.sOppositeCorner, second) != RTNORM) return false;
    acedCommand(RTSTR, L".zoom", RTSTR, L"w", RT3DPOINT, first, RT3DPOINT, second, RTNONE);
    return false;
}

bool blockInfo::OnPKeyPress(CString&, bool) {
    ads_point from, to;
    if (acedGetPoint(nullptr, nullptr, from) != RTNORM) return false;
    // Passing from as the base point makes the host draw a line from it to the cursor. The view
    // moves by the distance between the two points.
    if (acedGetPoint(from, nullptr, to) != RTNORM) return false;
    acedCommand(RTSTR, L"'.pan", RT3DPOINT, from, RT3DPOINT, to, RTNONE);
    return false;
}

bool blockInfo::OnBackSpaceKeyPress(CString&, bool) {
    return false;
}

bool blockInfo::OnUndo(bool again) {
    CString message;
    // The count keeps UndoB from running without a mark of ours, where the host would go back much
    // further than this drag.
    if (m_undoCount > 0) {
        KV::UndoB();
        --m_undoCount;
        // The undo moved the reference back; follow it.
        blockStruct now;
        if (!m_block.refId.isNull() && GetBlockData(m_block.refId, &now)) {
            // GetBlockData does not fill the file name, so it is carried over before m_block is
            // replaced.
            now.fileName = m_block.fileName;
            m_block = now;
        }
        OnAfterUndo(message, again);
    } else {
        OnOverUndo(message, again);
    }
    PrintIfAny(message);
    message.Empty();
    bool result = OnPrompt(message, again);
    PrintIfAny(message);
    return result;
}

bool blockInfo::OnAfterUndo(CString& message, bool) {
    message = L"\n UNDO成功！";
    return false;
}

bool blockInfo::OnOverUndo(CString& message, bool) {
    message = L"\n你不能UNDO了！";
    return false;
}

// ---------------------------------------------------------------------------
// Reading and changing the current reference

bool blockInfo::GetOrigin(AcGePoint3d& origin) const {
    // This getter and those after it answer from m_block without opening the reference, and leave
    // the output alone when no block is current.
    if (!IsOK()) return false;
    origin = m_block.origin;
    return true;
}

bool blockInfo::GetInsertPoint(AcGePoint3d& point) const {
    if (!IsOK()) return false;
    point = m_block.insertPoint;
    return true;
}

bool blockInfo::GetScale(AcGeScale3d& scale) const {
    if (!IsOK()) return false;
    scale = m_block.scale;
    return true;
}

bool blockInfo::GetRotationAngle(double& angle) const {
    if (!IsOK()) return false;
    angle = m_block.rotation;
    return true;
}

bool blockInfo::GetBlockParam(blockStruct& out) const {
    if (!IsOK()) return false;
    out = m_block;
    return true;
}

// The point is in world coordinates, unlike the points mirror takes. UpdateData then writes
// position, scale and rotation together.
bool blockInfo::SetInsertPoint(const AcGePoint3d& point) {
    if (!IsOK()) return false;
    m_block.insertPoint = point;
    return UpdateData();
}

bool blockInfo::SetScale(const AcGeScale3d& scale) {
    if (!IsOK()) return false;
    m_block.scale = scale;
    return UpdateData();
}

// The angle is in radians, as setRotation expects.
bool blockInfo::SetRotationAngle(double angle) {
    if (!IsOK()) return false;
    m_block.rotation = angle;
    return UpdateData();
}

// Every reference to the same block shifts on screen, because the origin is stored in the
// definition.
bool blockInfo::SetOrigin(const AcGePoint3d& origin) {
    if (!IsOK()) return false;
    m_block.origin = origin;
    m_originChanged = 1;
    return UpdateData();
}

bool blockInfo::SetDragStartPoint(const AcGePoint3d& point) {
    if (!IsOK()) return false;
    m_drag.dragStart = point;
    return true;
}

// The two points are in user coordinates and give the mirror line. With a line from (2,0) to
// (2,5), a reference at (0,1) moves to (4,1), the UCS being the world system.
void blockInfo::mirror(const AcGePoint3d& first, const AcGePoint3d& second) {
    if (!IsOK()) return;
    ads_point a = {first.x, first.y, first.z}, b = {second.x, second.y, second.z}, wa, wb;
    if (!acdbUcs2Wcs(a, wa, false) || !acdbUcs2Wcs(b, wb, false)) return;
    AcGePoint3d p(wa[0], wa[1], wa[2]), q(wb[0], wb[1], wb[2]);
    // Coinciding points give no direction for a line, so nothing is changed.
    if (p.isEqualTo(q, AcGeTol())) return;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, m_block.refId, AcDb::kForWrite) != Acad::eOk) return;
    ref->transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(p, q)));
    // The stored values follow the mirrored reference, so that a later
    // change does not write the old ones back.
    m_block.insertPoint = ref->position();
    m_block.scale = ref->scaleFactors();
    m_block.rotation = ref->rotation();
    ref->close();
}

bool blockInfo::Visible(bool visible) {
    if (!IsOK()) return false;
    return KV::Visible(m_block.refId, visible);
}

// A query that fails counts as not visible.
bool blockInfo::IsVisible() const {
    if (!IsOK()) return false;
    bool visible = false;
    return KV::IsVisible(m_block.refId, visible) && visible;
}

bool blockInfo::Highlight(const AcDbFullSubentPath& path, int highlightAll) {
    if (!IsOK()) return false;
    return KV::Highlight(m_block.refId, path, highlightAll);
}

bool blockInfo::Unhighlight(const AcDbFullSubentPath& path, int highlightAll) {
    if (!IsOK()) return false;
    return KV::Unhighlight(m_block.refId, path, highlightAll);
}

// ---------------------------------------------------------------------------
// Static queries

namespace {

// Looks up the definition behind a reference and its name. The typed open fails for an entity that
// is no block reference, and GetBlockIDsAndNames uses that as its filter. openErased applies to
// the reference only, not to the definition.
bool ReadBlockName(AcDbObjectId refId, CString& name, AcDbObjectId& blockId, bool openErased) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead, openErased) != Acad::eOk) return false;
    AcDbObjectId record = ref->blockTableRecord();
    ref->close();
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, record, AcDb::kForRead) != Acad::eOk) return false;
    const wchar_t* text = nullptr;
    Acad::ErrorStatus es = btr->getName(text);
    btr->close();
    if (es != Acad::eOk || text == nullptr) return false;
    name = text;
    blockId = record;
    return true;
}

} // namespace

bool blockInfo::GetBlockName(AcDbObjectId refId, CString& name, AcDbObjectId& blockId) {
    return ReadBlockName(refId, name, blockId, false);
}

bool blockInfo::GetBlockRect(AcDbObjectId refId, AcDbExtents& extents) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, refId, AcDb::kForRead) != Acad::eOk) return false;
    // Extents are read into a local, so the caller's value survives when the entity has none to
    // give.
    AcDbExtents found;
    Acad::ErrorStatus es = entity->getGeomExtents(found);
    entity->close();
    if (es != Acad::eOk) return false;
    extents = found;
    return true;
}

// Fills everything except fileName. If the reference fails to open after the definition was read,
// data is left half filled, which is why OnUndo reads into a local.
bool blockInfo::GetBlockData(AcDbObjectId refId, blockStruct* data) {
    if (data == nullptr) return false;
    CString name;
    AcDbObjectId blockId;
    if (!GetBlockName(refId, name, blockId)) return false;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return false;
    data->blockName = name;
    data->blockId = blockId;
    data->origin = record->origin();
    // The entity ids are appended one by one below, so a structure used before would otherwise
    // keep its old ones.
    data->refIds.setLogicalLength(0);
    data->erasedRefIds.setLogicalLength(0);
    data->entityIds.setLogicalLength(0);
    record->getBlockReferenceIds(data->refIds, true, false);
    record->getErasedBlockReferenceIds(data->erasedRefIds);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
        for (; !it->done(); it->step(true, true)) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) data->entityIds.append(id);
        }
        // The iterator belongs to the caller and must be deleted here.
        delete it;
    }
    record->close();

    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return false;
    data->insertPoint = ref->position();
    data->rotation = ref->rotation();
    data->scale = ref->scaleFactors();
    AcDbExtents extents;
    // A reference without measurable extents is no failure; it gets a default AcDbExtents and the
    // method goes on.
    data->extents = ref->getGeomExtents(extents) == Acad::eOk ? extents : AcDbExtents();
    ref->close();
    data->refId = refId;
    return true;
}

// Lists the block references in model space, with names[i] belonging to ids[i]. With skipErased
// false, erased references are listed too.
int blockInfo::GetBlockIDsAndNames(AcDbObjectIdArray& ids, CStringArray& names, AcDbDatabase* db,
                                   bool skipErased) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return 0;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it, true, skipErased) != Acad::eOk || it == nullptr) {
        space->close();
        return 0;
    }
    bool first = true;
    for (; !it->done(); it->step(true, skipErased)) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk) continue;
        CString name;
        AcDbObjectId blockId;
        if (!ReadBlockName(id, name, blockId, !skipErased)) continue;
        // The arrays are cleared at the first hit, so a search without hits leaves them as they
        // came. GetBlockID passes in empty ones.
        if (first) {
            ids.setLogicalLength(0);
            names.RemoveAll();
            first = false;
        }
        ids.append(id);
        names.Add(name);
    }
    delete it;
    space->close();
    return static_cast<int>(names.GetSize());
}

// Case does not matter: among "DOOR", "Window" and "door", a search for "Door" returns 2 with the
// first and third id. With no match the result is 0 and ids is unchanged.
int blockInfo::GetBlockID(const wchar_t* blockName, AcDbObjectIdArray& ids, AcDbDatabase* db) {
    if (blockName == nullptr || *blockName == 0) return 0;
    AcDbObjectIdArray all;
    CStringArray names;
    GetBlockIDsAndNames(all, names, db, true);
    AcDbObjectIdArray found;
    for (int i = 0; i < all.length() && i < static_cast<int>(names.GetSize()); ++i)
        if (names[i].CompareNoCase(blockName) == 0) found.append(all[i]);
    if (found.isEmpty()) return 0;
    ids = found;
    return found.length();
}
