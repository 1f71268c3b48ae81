/*
 * Builds resbuf chains, walks them, and moves them to and from extended records under a key on an
 * owning object. A writer fills a ChainBuilder, takes the chain as an OwnedChain and hands it to
 * ReplaceRecord or WriteRecord; a reader gets one from ReadRecord and steps through it with
 * ChainWalker. The walker and the chunk check throw SketchRecordDamaged on bad data, which
 * GuardedRead turns into a message and false. Object references are kept as handle texts,
 * converted in both directions here.
 */
#include "recordchain.h"

#include "roadcore/frame/layers.h"

#include "commonkit/message.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"

#include "db/dbmain.h"
#include "mfc/exceptions.h"

#include <cstdlib>

namespace gradeworks::sketch {

void ChainRelease::operator()(resbuf* chain) const { acutRelRb(chain); }

OwnedChain ReadRecord(const AcDbObjectId& owner, const wchar_t* key) {
    // A null owner reads as having no record, so callers need not test the id first.
    if (owner.isNull()) return nullptr;
    AcDbObjectId id = owner;
    return OwnedChain(DL::ReadXRecord(id, key));
}

void ReplaceRecord(const AcDbObjectId& owner, const wchar_t* key, const OwnedChain& chain) {
    AcDbObjectId id = owner;
    DL::RemoveXRecord(id, key);
    if (chain) DL::WriteXRecord(chain.get(), id, key);
}

void WriteRecord(const AcDbObjectId& owner, const wchar_t* key, const OwnedChain& chain) {
    AcDbObjectId id = owner;
    if (chain) DL::WriteXRecord(chain.get(), id, key);
}

void RemoveRecord(const AcDbObjectId& owner, const wchar_t* key) {
    AcDbObjectId id = owner;
    DL::RemoveXRecord(id, key);
}

// m_head owns the first item and, through rbnext, the whole chain; m_tail merely points at the
// last item so that appending needs no walk. The item must be a single one, because it becomes the
// new tail.
void ChainBuilder::Add(resbuf* item) {
    if (m_tail == nullptr)
        m_head.reset(item);
    else
        m_tail->rbnext = item;
    m_tail = item;
}

void ChainBuilder::Int16(int value) {
    resbuf* item = acutNewRb(70);
    // The value must fit 16 bits: 40000 would be stored as -25536.
    item->resval.rint = static_cast<short>(value);
    Add(item);
}

void ChainBuilder::Int32(std::int32_t value) {
    resbuf* item = acutNewRb(90);
    item->resval.rlong = value;
    Add(item);
}

void ChainBuilder::Real(double value) {
    resbuf* item = acutNewRb(40);
    item->resval.rreal = value;
    Add(item);
}

void ChainBuilder::Text(const CString& value) {
    resbuf* item = acutNewRb(1);
    // The chain needs its own copy of the string, because acutRelRb frees it together with the
    // item.
    item->resval.rstring = acutNewString(value.GetString());
    Add(item);
}

void ChainBuilder::Chunk(const unsigned char* bytes, std::size_t size) {
    // The length field is a short, so a chunk can hold at most 32767 bytes.
    ads_binary chunk{static_cast<short>(size), reinterpret_cast<char*>(const_cast<unsigned char*>(bytes))};
    Add(acutBuildList(310, &chunk, 0));
}

const resbuf& ChainWalker::Next() {
    if (m_current == nullptr) throw SketchRecordDamaged{};
    const resbuf& item = *m_current;
    // Steps on before returning; the reference stays valid as long as the chain itself is held.
    m_current = m_current->rbnext;
    return item;
}

// Goes by the value type of the group code, so text under a code other than 1 passes too.
bool IsText(const resbuf& item) { return acdbGroupCodeToType(item.restype) == AcDb::kDwgText; }

bool IsChunk(const resbuf& item) { return acdbGroupCodeToType(item.restype) == AcDb::kDwgBChunk; }

const unsigned char* ChunkOfSize(const resbuf& item, std::size_t size) {
    // The type is tested first because resval is a union, and the buffer fields mean something
    // only for a chunk. A negative length is refused before the cast, which would turn it into a
    // huge size.
    if (!IsChunk(item) || item.resval.rbinary.buf == nullptr || item.resval.rbinary.clen < 0 ||
        static_cast<std::size_t>(item.resval.rbinary.clen) != size)
        throw SketchRecordDamaged{};
    return reinterpret_cast<const unsigned char*>(item.resval.rbinary.buf);
}

CString IdToHandleText(const AcDbObjectId& id) {
    CString text;
    if (id.isNull() || !KV::GetHandle(id, text)) return CString();
    return text;
}

AcDbObjectId HandleTextToId(const CString& text) {
    AcDbObjectId id;
    if (text.IsEmpty() || text == L"0") return id;
    // The id is set to null on failure, whatever the look-up left in it.
    if (Tarvel::handleStrToObjId(acdbHostApplicationServices()->workingDatabase(), text, id, true) != Acad::eOk)
        id.setNull();
    return id;
}

void ReportFrameworkFailure(const wchar_t* what, CException* failure) {
    wchar_t reason[256] = {0};
    failure->GetErrorMessage(reason, 256);
    // Framework exceptions are caught by pointer and must be deleted by the catcher, after the
    // message has been copied out.
    failure->Delete();
    CString text;
    text.Format(L"%s时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", what, reason);
    KV::MsgOk(nullptr, text);
}

void ReportUnknownFailure(const wchar_t* what) {
    CString text;
    text.Format(L"%s时发生未知错误，\n请重新启动AutoCAD后重试。", what);
    KV::MsgOk(nullptr, text);
}

} // namespace gradeworks::sketch
