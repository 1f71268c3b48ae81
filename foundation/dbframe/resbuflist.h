// An owned chain of result buffers, and the filers that keep an object's
// filed data in such a chain.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbfiler.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "rx/rxobject.h"

class AcDbObject;

namespace Tarvel {

// Owns a chain of result buffers (released with acutRelRb). Head and tail
// are null together; the chain from head ends at tail.
class CResbufList {
public:
    CResbufList() = default;
    // Adopts the chain.
    explicit CResbufList(resbuf* chain);
    CResbufList(const CResbufList& other);
    CResbufList& operator=(const CResbufList& other);
    virtual ~CResbufList();

    resbuf* data() { return m_head; }
    const resbuf* data() const { return m_head; }
    resbuf* head() const { return m_head; }
    bool isEmpty() const { return m_head == nullptr; }
    int count() const;

    // Link a chain (one item or several) before the head / after the tail;
    // answer the item given.
    resbuf* prepend(resbuf* item);
    resbuf* append(resbuf* item);
    // Moves the other list's chain to the end; the other becomes empty.
    void appendList(CResbufList& other);

    // Unlinks and releases the item; nothing when it is not in the list.
    void remove(resbuf* item);
    void removeAll();
    void removeHead() { remove(m_head); }
    void removeTail() { remove(m_tail); }

    // Unlinks the run first..last and answers first (the caller owns it);
    // null when first is not in the list (last then ends the list when it
    // does not follow first).
    resbuf* detach(resbuf* first, resbuf* last);
    resbuf* detach(resbuf* item) { return detach(item, item); }
    // The whole chain; the list becomes empty.
    resbuf* detach();
    resbuf* detachHead() { return detach(m_head); }
    resbuf* detachTail() { return detach(m_tail); }

    // Releases the chain and adopts the given one.
    void attach(resbuf* chain);
    bool setIfEmpty(resbuf* item);

    // "(code . value)" for every item, joined without separators.
    CString toString() const;

    // The value type of a group code (RTSTR, RT3DPOINT ...).
    static int groupType(int code);
    // A copy of one item (strings and chunks duplicated); null for an item
    // whose value type is not copied.
    static resbuf* copyItem(const resbuf* item);
    // Copies of every copied item, in order.
    static resbuf* copyChain(const resbuf* chain);
    // Copies of first through last (or the end of the chain).
    static resbuf* copyRange(const resbuf* first, const resbuf* last);
    static resbuf* tail(resbuf* chain);
    // Upper-case hexadecimal pairs.
    static void hexBytes(const void* bytes, int count, CString& out);
    static void dumpItem(const resbuf* item, CString& codeText, CString& valueText);
    // "\n(code . value)" for every item on the command line.
    static void printChain(const resbuf* chain);

private:
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
};

// A chain with one RT3DPOINT item per point; null for none.
resbuf* PointsToResbufList(const AcGePoint3dArray& points);

// The filer behind the extended-data and extended-record filers: writes
// append items to its chain, reads take the item at the read cursor. A read
// that finds no item or an item of another code answers eEndOfObject and
// moves nothing; the filer status stays eOk.
class CResbufFiler : public AcDbDwgFiler {
public:
    ACRX_DECLARE_MEMBERS(CResbufFiler);
    ~CResbufFiler() override;

    Acad::ErrorStatus filerStatus() const override { return Acad::eOk; }
    AcDb::FilerType filerType() const override { return AcDb::kCopyFiler; }
    void setFilerStatus(Acad::ErrorStatus) override {}
    void resetFilerStatus() override {}
    Acad::ErrorStatus seek(Adesk::Int64, int) override { return Acad::eOk; }
    Adesk::Int64 tell() const override { return 0; }
    Acad::ErrorStatus readAddress(void** pVal) override;
    Acad::ErrorStatus writeAddress(const void* pVal) override;

    // Positions the read cursor on the data stored under `name` on the object.
    virtual Acad::ErrorStatus readFrom(AcDbObject* obj, const wchar_t* name);
    // Stores the written chain on the object under `name`.
    virtual Acad::ErrorStatus writeTo(AcDbObject* obj, const wchar_t* name);

    // The chain written so far (the filer keeps it).
    const CResbufList& written() const { return m_written; }

protected:
    CResbufFiler() = default;
    // The item at the cursor when it has this code, else null.
    const resbuf* peek(int code) const;
    void advance();
    resbuf* newItem(int code);
    // Adopts a chain to read from, starting at `cursor` inside it.
    void setReadChain(resbuf* chain, const resbuf* cursor);

    CResbufList m_written;
    CResbufList m_read;
    const resbuf* m_cursor = nullptr;
};

// Named properties, filed by name.
class CPropFiler : public CObject {
public:
    virtual Acad::ErrorStatus readShort(const wchar_t* name, short& value) = 0;
    virtual Acad::ErrorStatus readLong(const wchar_t* name, long& value) = 0;
    virtual Acad::ErrorStatus readDouble(const wchar_t* name, double& value) = 0;
    virtual Acad::ErrorStatus readString(const wchar_t* name, CString& value) = 0;
    virtual Acad::ErrorStatus readPoint2d(const wchar_t* name, AcGePoint2d& value) = 0;
    virtual Acad::ErrorStatus readPoint3d(const wchar_t* name, AcGePoint3d& value) = 0;
    virtual Acad::ErrorStatus writeShort(const wchar_t* name, short value) = 0;
    virtual Acad::ErrorStatus writeLong(const wchar_t* name, long value) = 0;
    virtual Acad::ErrorStatus writeDouble(const wchar_t* name, double value) = 0;
    virtual Acad::ErrorStatus writeString(const wchar_t* name, const wchar_t* value) = 0;
    virtual Acad::ErrorStatus writePoint2d(const wchar_t* name, const AcGePoint2d& value) = 0;
    virtual Acad::ErrorStatus writePoint3d(const wchar_t* name, const AcGePoint3d& value) = 0;
};

} // namespace Tarvel

#pragma GCC visibility pop
