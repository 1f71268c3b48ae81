// The sketch's extended records as chains: building them item by item,
// walking them with every read inside the chain and every chunk of the size
// its record gives, handle texts both ways, replacing a record on its owner,
// and the guard that reports a read that failed.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"
#include "mfc/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class CException;

namespace gradeworks::sketch {

// A chain the holder frees.
struct ChainRelease {
    void operator()(resbuf* chain) const;
};
using OwnedChain = std::unique_ptr<resbuf, ChainRelease>;

// The record of the key on the owner's extension dictionary (null when
// absent or empty).
OwnedChain ReadRecord(const AcDbObjectId& owner, const wchar_t* key);
// Removes the key, then writes the chain under it (no record for an empty
// chain).
void ReplaceRecord(const AcDbObjectId& owner, const wchar_t* key, const OwnedChain& chain);
// Writes the chain under the key without removing it first.
void WriteRecord(const AcDbObjectId& owner, const wchar_t* key, const OwnedChain& chain);
void RemoveRecord(const AcDbObjectId& owner, const wchar_t* key);

// Appends one item: 70 (16 bits), 90 (32 bits), 40, 1, 310.
class ChainBuilder {
public:
    void Int16(int value);
    void Int32(std::int32_t value);
    void Real(double value);
    void Text(const CString& value);
    void Chunk(const unsigned char* bytes, std::size_t size);
    OwnedChain Take() { return std::move(m_head); }

private:
    void Add(resbuf* item);
    OwnedChain m_head;
    resbuf* m_tail = nullptr;
};

// What a damaged record throws: a read past the chain's end, or a chunk of
// another size than its record's.
struct SketchRecordDamaged {};

// The items of a chain in order.
class ChainWalker {
public:
    explicit ChainWalker(const resbuf* chain) : m_current(chain) {}
    bool AtEnd() const { return m_current == nullptr; }
    // The next item (SketchRecordDamaged at the end).
    const resbuf& Next();
    const resbuf* Peek() const { return m_current; }

private:
    const resbuf* m_current;
};

bool IsText(const resbuf& item);
bool IsChunk(const resbuf& item);
// The chunk's bytes: SketchRecordDamaged unless it holds exactly `size`.
const unsigned char* ChunkOfSize(const resbuf& item, std::size_t size);
inline double ChunkReal(const unsigned char* bytes, std::size_t at) {
    double value = 0;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

// An id as its handle text: empty for a null id or one that does not open.
CString IdToHandleText(const AcDbObjectId& id);
// A stored handle text as an id: null for "" and "0" without a look-up;
// otherwise the working drawing's look-up, which prints when it fails.
AcDbObjectId HandleTextToId(const CString& text);

// Runs a read; a framework exception shows "<what>时发生错误，错误原因：%s
// \n请重新启动AutoCAD后重试。" and any other, a damaged record among them,
// "<what>时发生未知错误，\n请重新启动AutoCAD后重试。" (OK only); false then.
template <class Read> bool GuardedRead(const wchar_t* what, Read&& read);
void ReportFrameworkFailure(const wchar_t* what, CException* failure);
void ReportUnknownFailure(const wchar_t* what);

template <class Read> bool GuardedRead(const wchar_t* what, Read&& read) {
    try {
        return read();
    } catch (CException* failure) {
        ReportFrameworkFailure(what, failure);
    } catch (...) {
        ReportUnknownFailure(what);
    }
    return false;
}

// The two readings the messages name.
inline constexpr const wchar_t* kReadingSketch = L"读取草图数据";
inline constexpr const wchar_t* kReadingGrid = L"读取网格数据";

} // namespace gradeworks::sketch

#pragma GCC visibility pop
