// Collections: CArray, CList, CMap and their named forms (CStringArray,
// CPtrArray, CObArray, CDWordArray, CUIntArray, CWordArray, CByteArray,
// CPtrList, CObList, CStringList, CMapStringToString, CMapStringToPtr,
// CMapStringToOb, CMapWordToPtr, CMapPtrToPtr).
//
// Arrays hold their elements by value (copy assignment). An index outside
// the array (or a null POSITION) throws std::out_of_range with a message
// naming the index and the size; nothing is read or written out of bounds.
//
// Maps iterate in insertion order: GetStartPosition/GetNextAssoc yield the
// keys in the order they were first added (setting an existing key keeps its
// place; a removed key added again goes to the end). Removing the entry just
// returned by GetNextAssoc does not disturb the iteration. Keys hash with
// std::hash (CString included) and compare with ==; InitHashTable only sizes
// the table.
//
// Lists hand out POSITIONs that stay valid until their element is removed,
// so the usual "remember, step, remove" loop works while iterating.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/archive.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

// Empty base of the list and map nodes. A POSITION is a node's address seen through this base, and
// a static_cast leads back to the node.
struct __POSITION {};
typedef __POSITION* POSITION;
// CList refuses this marker just as it refuses null. CMap does not hand it out: its start position
// is the first node itself.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

namespace platform {
[[noreturn]] void ThrowCollectionIndex(const char* what, long long index, long long size);
[[noreturn]] void ThrowCollectionEmpty(const char* what);
} // namespace platform

// ---- serialisation of elements ---------------------------------------------

// Default: CString as an archive string, CObject* as an object with class
// tag, an element derived from CObject by its own Serialize, other plain data
// as its bytes. Other element types throw CNotSupportedException*; overload
// SerializeElements for them.
template <class TYPE> void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    if constexpr (std::is_same_v<TYPE, CString>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    } else if constexpr (std::is_pointer_v<TYPE> &&
                         std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<TYPE>>>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar.WriteObject(pElements[i]);
            } else {
                CObject* p = ar.ReadObject(nullptr);
                pElements[i] = static_cast<TYPE>(p);
            }
        }
    } else if constexpr (std::is_base_of_v<CObject, TYPE>) {
        // The elements already exist, so each one reads or writes itself in place and no class tag
        // is stored.
        for (INT_PTR i = 0; i < nCount; ++i)
            pElements[i].Serialize(ar);
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        // The elements go out in one block exactly as they lie in memory, padding included: three
        // DWORDs make 12 bytes. Changing the layout of such a type therefore changes the stored
        // format.
        if (ar.IsStoring())
            ar.Write(pElements, static_cast<UINT>(nCount * sizeof(TYPE)));
        else
            ar.EnsureRead(pElements, static_cast<UINT>(nCount * sizeof(TYPE)));
    } else {
        // This is a run-time failure rather than a compile-time one because Serialize is virtual
        // and is normally compiled even for element types that are never archived.
        AfxThrowNotSupportedException();
    }
}

// The fewest bytes one archived element takes, to check counts read from a file.
template <class TYPE> constexpr ULONGLONG MinArchivedBytes() {
    // These are lower bounds, not exact sizes. An empty string without the 0xFFFE mark is a single
    // zero length byte, and a null object pointer is just its WORD tag. A bound set too high would
    // make ReadCount refuse valid archives.
    if constexpr (std::is_same_v<TYPE, CString>)
        return 1;
    else if constexpr (std::is_pointer_v<TYPE>)
        return 2;
    else if constexpr (std::is_base_of_v<CObject, TYPE> || !std::is_trivially_copyable_v<TYPE>)
        return 1;
    else
        return sizeof(TYPE);
}

namespace platform {

// True for a pointer to CObject or a class derived from it, const or not; void* gives false. The
// class pointed to must be fully defined where this is used, because is_base_of needs its
// definition.
template <class TYPE>
inline constexpr bool kIsObjectPointer =
    std::is_pointer_v<TYPE> && std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<TYPE>>>;

// The objects one container read has made. The containers do not own their
// elements, so a read that fails part-way frees what it made before the
// exception goes on: its own elements, and what collections among them had
// read (they own nothing either). Back-references to objects read earlier
// stay alone, and so does whatever an object of another class made while
// reading itself (that object owns it).
class ObjectsMadeByRead {
public:
    // The mark is taken here, so construct this before the first element is read. Objects loaded
    // earlier lie before the mark, and FreeAll does not consider them.
    explicit ObjectsMadeByRead(CArchive& ar) : m_ar(ar), m_mark(ar.LoadedObjectMark()) {}
    ObjectsMadeByRead(const ObjectsMadeByRead&) = delete;
    ObjectsMadeByRead& operator=(const ObjectsMadeByRead&) = delete;

    // Reads one element as SerializeElements would, noting an object it made.
    template <class TYPE> void Read(TYPE& element) {
        if constexpr (kIsObjectPointer<TYPE>) {
            bool created = false;
            // `created` stays false for null and for a back-reference, so an object that occurs
            // twice in the container is noted once and freed once.
            CObject* p = m_ar.ReadObject(nullptr, &created);
            element = static_cast<TYPE>(p);
            if (created) {
                m_made.push_back(p);
                m_madeSet.insert(p);
            }
        } else {
            SerializeElements<TYPE>(m_ar, &element, 1);
        }
    }
    // Compares addresses only and does not follow the pointer. FreeAll empties the set consulted
    // here, so ask before calling it. For types that are not object pointers the answer is false,
    // which lets CMap ask about any key or value type.
    template <class TYPE> bool WasMade(const TYPE& element) const {
        if constexpr (kIsObjectPointer<TYPE>) {
            return m_madeSet.count(element) != 0;
        } else {
            return false;
        }
    }
    // Meant for the catch block of a container's read. It deletes the objects but cannot reach the
    // container's own pointers to them, so the container has to drop those itself.
    void FreeAll() noexcept;

private:
    CArchive& m_ar;
    std::size_t m_mark;
    // The vector keeps the order of creation, which FreeAll needs; the set beside it answers
    // WasMade without a scan.
    std::vector<CObject*> m_made;
    std::unordered_set<const CObject*> m_madeSet;
};

} // namespace platform

// ---- CArray ---------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& other) : CObject() { Copy(other); }
    // This object starts with a null buffer and size 0, so the swap leaves `other` as a valid
    // empty array.
    CArray(CArray&& other) noexcept { Swap(other); }
    CArray& operator=(const CArray& other) {
        if (this != &other) Copy(other);
        return *this;
    }
    CArray& operator=(CArray&& other) noexcept {
        // The old elements pass to `other` and live on until it is changed or destroyed.
        Swap(other);
        return *this;
    }
    ~CArray() override { delete[] m_pData; }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // New elements are default values; `nGrowBy` is a hint for later growth.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) platform::ThrowCollectionIndex("CArray::SetSize", nNewSize, m_nSize);
        // A negative nGrowBy keeps the hint given earlier.
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        // Runs before the size changes, so a failed allocation leaves the elements and the size as
        // they were.
        Reserve(nNewSize);
        // Slots from m_nSize up to the capacity hold default values, and growth relies on that.
        // Shrinking from 10 to 6 resets slots 6 to 9 here, so a later SetSize(8) shows two default
        // elements instead of old ones. Resetting also releases what the dropped elements held.
        for (INT_PTR i = nNewSize; i < m_nSize; ++i)
            m_pData[i] = TYPE();
        m_nSize = nNewSize;
    }
    // Spare capacity is kept, here and in RemoveAll. A buffer is freed when Reserve replaces it or
    // the array is destroyed.
    void FreeExtra() {}
    void RemoveAll() { SetSize(0); }

    // The accessors return references into the buffer, which Reserve replaces on growth. Do not
    // keep one across a call that may add elements.
    const TYPE& GetAt(INT_PTR i) const { return m_pData[Check(i, "CArray::GetAt")]; }
    TYPE& GetAt(INT_PTR i) { return m_pData[Check(i, "CArray::GetAt")]; }
    void SetAt(INT_PTR i, ARG_TYPE e) { m_pData[Check(i, "CArray::SetAt")] = e; }
    TYPE& ElementAt(INT_PTR i) { return m_pData[Check(i, "CArray::ElementAt")]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_pData[Check(i, "CArray::ElementAt")]; }
    const TYPE& operator[](INT_PTR i) const { return m_pData[Check(i, "CArray::operator[]")]; }
    TYPE& operator[](INT_PTR i) { return m_pData[Check(i, "CArray::operator[]")]; }
    // Null as long as nothing has been allocated. The pointer goes stale at the next reallocation,
    // as references do.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR i, ARG_TYPE e) {
        if (i < 0) platform::ThrowCollectionIndex("CArray::SetAtGrow", i, m_nSize);
        TYPE copy(e); // `e` may live in this array
        // Slots between the old size and `i` become default elements: with size 2 and i = 5 the
        // size becomes 6 and slots 2 to 4 are default.
        if (i >= m_nSize) SetSize(i + 1);
        m_pData[i] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE e) {
        INT_PTR i = m_nSize;
        SetAtGrow(i, e);
        return i;
    }
    INT_PTR Append(const CArray& src) {
        INT_PTR old = m_nSize;
        // Appending an array to itself needs a copy, since SetSize below would also change
        // src.m_nSize. With 3 elements the loop would then run to 6 and write past the new end.
        if (&src == this) {
            CArray copy(src);
            return Append(copy);
        }
        SetSize(m_nSize + src.m_nSize);
        for (INT_PTR i = 0; i < src.m_nSize; ++i)
            m_pData[old + i] = src.m_pData[i];
        return old;
    }
    void Copy(const CArray& src) {
        if (&src == this) return;
        // Existing slots are assigned over and the buffer is reused when it is large enough. The
        // growth hint of `src` is not taken over.
        SetSize(src.m_nSize);
        for (INT_PTR i = 0; i < src.m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

    // Inserts `nCount` copies of `e` before index `i` (i may equal the size,
    // or lie beyond it: the gap is filled with default values).
    void InsertAt(INT_PTR i, ARG_TYPE e, INT_PTR nCount = 1) {
        if (i < 0 || nCount < 0) platform::ThrowCollectionIndex("CArray::InsertAt", i, m_nSize);
        if (nCount == 0) return;
        // Taken before SetSize, which may free the buffer `e` refers to, and before the shift,
        // which may move its element away.
        TYPE copy(e);
        INT_PTR old = m_nSize;
        if (i >= old) {
            // With size 3, i = 5 and nCount = 2 the size becomes 7: slots 3 and 4 are default, 5
            // and 6 receive the copies.
            SetSize(i + nCount);
        } else {
            SetSize(old + nCount);
            // Shifts from the back so that no element is overwritten before it has moved.
            // Inserting one element at 1 in a, b, c moves c to slot 3, then b to slot 2.
            for (INT_PTR k = old - 1; k >= i; --k)
                m_pData[k + nCount] = std::move(m_pData[k]);
        }
        for (INT_PTR k = 0; k < nCount; ++k)
            m_pData[i + k] = copy;
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray || pNewArray->m_nSize == 0) return;
        // The source may be this very array, which the insertion below changes.
        CArray copy(*pNewArray);
        // Opens the whole gap in one shift by inserting the first element nCount times; the loop
        // then overwrites the rest. Putting a, b at 1 in x, y gives x, a, a, y and then x, a, b,
        // y.
        InsertAt(nStartIndex, copy.m_pData[0], copy.m_nSize);
        for (INT_PTR k = 1; k < copy.m_nSize; ++k)
            m_pData[nStartIndex + k] = copy.m_pData[k];
    }
    void RemoveAt(INT_PTR i, INT_PTR nCount = 1) {
        // The range must lie wholly inside the array. The message names the last index asked for:
        // i = 4 with nCount = 3 reports 6. Removing zero elements at i equal to the size is
        // allowed.
        if (i < 0 || nCount < 0 || i + nCount > m_nSize)
            platform::ThrowCollectionIndex("CArray::RemoveAt", i + (nCount > 0 ? nCount - 1 : 0), m_nSize);
        // Moves the tail down from the front. With size 5, i = 1 and nCount = 2, slot 3 goes to 1
        // and slot 4 to 2; SetSize(3) then resets slots 3 and 4.
        for (INT_PTR k = i; k + nCount < m_nSize; ++k)
            m_pData[k] = std::move(m_pData[k + nCount]);
        SetSize(m_nSize - nCount);
    }

    // A count (ReadCount/WriteCount form) and the elements.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
            SerializeElements<TYPE>(ar, m_pData, m_nSize);
            return;
        }
        // Loading replaces the contents. The count is checked against the bytes left before
        // anything is allocated for it: 100 DWORDs need at least 400 more bytes. If ReadCount
        // throws, the array is still unchanged.
        SetSize(static_cast<INT_PTR>(ar.ReadCount(MinArchivedBytes<TYPE>())));
        if constexpr (!platform::kIsObjectPointer<TYPE>) {
            SerializeElements<TYPE>(ar, m_pData, m_nSize);
        } else {
            platform::ObjectsMadeByRead made(ar);
            try {
                for (INT_PTR i = 0; i < m_nSize; ++i)
                    made.Read(m_pData[i]);
            } catch (...) {
                // After this the slots still hold addresses of deleted objects. SetSize(0)
                // overwrites them with null before the exception goes on.
                made.FreeAll();
                SetSize(0);
                throw;
            }
        }
    }

    void Swap(CArray& other) noexcept {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
        std::swap(m_nGrowBy, other.m_nGrowBy);
    }

    // Range-for support.
    TYPE* begin() { return m_pData; }
    TYPE* end() { return m_pData + m_nSize; }
    const TYPE* begin() const { return m_pData; }
    const TYPE* end() const { return m_pData + m_nSize; }

private:
    INT_PTR Check(INT_PTR i, const char* what) const {
        // An index equal to the size is refused too. The index is returned so that the check can
        // stand inside a subscript.
        if (i < 0 || i >= m_nSize) platform::ThrowCollectionIndex(what, i, m_nSize);
        return i;
    }
    void Reserve(INT_PTR n) {
        if (n <= m_nMaxSize) return;
        // Grows by the hint (4 when none is set) or by half the capacity, whichever is larger,
        // which keeps repeated Add calls cheap. Without a hint the capacity goes 0, 4, 8, 12, 18,
        // 27. A larger request is met exactly.
        INT_PTR grow = m_nGrowBy > 0 ? m_nGrowBy : 4;
        if (grow < m_nMaxSize / 2) grow = m_nMaxSize / 2;
        INT_PTR cap = m_nMaxSize + grow;
        if (cap < n) cap = n;
        // The trailing parentheses value-initialise the slots, so numbers start as 0 and pointers
        // as null, which SetSize counts on for new elements.
        TYPE* p = new TYPE[static_cast<std::size_t>(cap)]();
        for (INT_PTR k = 0; k < m_nSize; ++k)
            p[k] = std::move(m_pData[k]);
        delete[] m_pData;
        m_pData = p;
        m_nMaxSize = cap;
    }

    // Owned buffer of m_nMaxSize constructed elements, the first m_nSize of them in use. When the
    // elements are pointers, what they point to is not owned.
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = -1;
};

// A class declared through this macro needs its matching IMPLEMENT_SERIAL entry in
// collections.cpp.
#define PLATFORM_NAMED_ARRAY(name, type, arg)                                                                \
    class name : public CArray<type, arg> {                                                                  \
        DECLARE_SERIAL(name)                                                                                 \
    public:                                                                                                  \
        name() = default;                                                                                    \
    };

PLATFORM_NAMED_ARRAY(CStringArray, CString, const CString&)
PLATFORM_NAMED_ARRAY(CPtrArray, void*, void*)
PLATFORM_NAMED_ARRAY(CObArray, CObject*, CObject*)
PLATFORM_NAMED_ARRAY(CDWordArray, DWORD, DWORD)
PLATFORM_NAMED_ARRAY(CUIntArray, UINT, UINT)
PLATFORM_NAMED_ARRAY(CWordArray, WORD, WORD)
PLATFORM_NAMED_ARRAY(CByteArray, BYTE, BYTE)

// ---- CList ----------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
    // A node stays at its address from creation until Unlink deletes it, which is what keeps
    // POSITIONs and references to `data` valid while other elements come and go.
    struct Node : __POSITION {
        Node* pNext;
        Node* pPrev;
        TYPE data;
    };

public:
    // nBlockSize is accepted and ignored; each node is allocated on its own.
    explicit CList(INT_PTR nBlockSize = 10) {}
    CList(const CList& other) : CObject() { AddTail(&other); }
    CList& operator=(const CList& other) {
        if (this != &other) {
            RemoveAll();
            AddTail(&other);
        }
        return *this;
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty("CList::GetHead")->pHead->data; }
    const TYPE& GetHead() const { return NonEmpty("CList::GetHead")->pHead->data; }
    TYPE& GetTail() { return NonEmpty("CList::GetTail")->pTail->data; }
    const TYPE& GetTail() const { return NonEmpty("CList::GetTail")->pTail->data; }

    TYPE RemoveHead() {
        NonEmpty("CList::RemoveHead");
        // Moved out first, because Unlink deletes the node.
        TYPE v = std::move(pHead->data);
        Unlink(pHead);
        return v;
    }
    TYPE RemoveTail() {
        NonEmpty("CList::RemoveTail");
        TYPE v = std::move(pTail->data);
        Unlink(pTail);
        return v;
    }
    // The node is created with its neighbours already set (pNext, then pPrev); Link then makes
    // those neighbours point back.
    POSITION AddHead(ARG_TYPE e) { return Link(new Node{{}, pHead, nullptr, e}); }
    POSITION AddTail(ARG_TYPE e) { return Link(new Node{{}, nullptr, pTail, e}); }
    void AddHead(const CList* pNewList) {
        if (!pNewList) return;
        // The copy allows a list to be added to itself; walking the live list would never end, as
        // each step puts a new node in front. Going from tail to head keeps the order: 1, 2 put
        // before 3 gives 1, 2, 3.
        CList copy(*pNewList);
        for (Node* n = copy.pTail; n; n = n->pPrev)
            AddHead(n->data);
    }
    void AddTail(const CList* pNewList) {
        if (!pNewList) return;
        // Without the copy the loop below would keep meeting the nodes it has just appended.
        if (pNewList == this) {
            CList copy(*pNewList);
            AddTail(&copy);
            return;
        }
        for (Node* n = pNewList->pHead; n; n = n->pNext)
            AddTail(n->data);
    }
    void RemoveAll() {
        // Unlink moves pHead on each time. Objects that pointer elements refer to are not deleted.
        while (pHead)
            Unlink(pHead);
    }

    POSITION GetHeadPosition() const { return pHead; }
    POSITION GetTailPosition() const { return pTail; }
    // The element at `rPosition`, which moves to the next (null after the last).
    TYPE& GetNext(POSITION& rPosition) {
        // A null position throws, so a loop must test it before each call. The position has moved
        // on by the time the element is returned, so that element may be removed without
        // disturbing the walk.
        Node* n = At(rPosition, "CList::GetNext");
        rPosition = n->pNext;
        return n->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        Node* n = At(rPosition, "CList::GetNext");
        rPosition = n->pNext;
        return n->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        Node* n = At(rPosition, "CList::GetPrev");
        rPosition = n->pPrev;
        return n->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        Node* n = At(rPosition, "CList::GetPrev");
        rPosition = n->pPrev;
        return n->data;
    }
    TYPE& GetAt(POSITION position) { return At(position, "CList::GetAt")->data; }
    const TYPE& GetAt(POSITION position) const { return At(position, "CList::GetAt")->data; }
    void SetAt(POSITION pos, ARG_TYPE e) { At(pos, "CList::SetAt")->data = e; }
    void RemoveAt(POSITION position) { Unlink(At(position, "CList::RemoveAt")); }

    POSITION InsertBefore(POSITION position, ARG_TYPE e) {
        // A null position means the front of the list here; in InsertAfter it means the end.
        if (!position) return AddHead(e);
        Node* at = At(position, "CList::InsertBefore");
        Node* n = new Node{{}, at, at->pPrev, e};
        if (at->pPrev)
            at->pPrev->pNext = n;
        else
            pHead = n;
        at->pPrev = n;
        ++m_nCount;
        return n;
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE e) {
        if (!position) return AddTail(e);
        Node* at = At(position, "CList::InsertAfter");
        Node* n = new Node{{}, at->pNext, at, e};
        if (at->pNext)
            at->pNext->pPrev = n;
        else
            pTail = n;
        at->pNext = n;
        ++m_nCount;
        return n;
    }

    // The first element equal to `searchValue` after `startAfter` (null: from the head).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        // Passing the last result back finds further matches: searching 7 in 7, 8, 7 gives the
        // first element, then the third, then null.
        Node* n = startAfter ? At(startAfter, "CList::Find")->pNext : pHead;
        for (; n; n = n->pNext) {
            if (n->data == searchValue) return n;
        }
        return nullptr;
    }
    // The position of the element with zero-based index `nIndex`; null when out of range.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        Node* n = pHead;
        // Steps through the nodes from the head, so the cost grows with the index; GetNext suits a
        // full walk better.
        while (nIndex-- > 0)
            n = n->pNext;
        return n;
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (Node* n = pHead; n; n = n->pNext)
                SerializeElements<TYPE>(ar, &n->data, 1);
        } else {
            DWORD_PTR count = ar.ReadCount(MinArchivedBytes<TYPE>());
            // Loading appends to what the list already holds, whereas CArray replaces its
            // contents. The old length shows where the new elements start.
            INT_PTR before = m_nCount;
            platform::ObjectsMadeByRead made(ar);
            try {
                for (DWORD_PTR k = 0; k < count; ++k) {
                    TYPE v{};
                    made.Read(v);
                    AddTail(v);
                }
            } catch (...) {
                made.FreeAll();
                // Takes off just what this read added: a list of 3 that had read 2 more goes back
                // to 3. RemoveTail copies the pointers to freed objects but does not follow them.
                while (m_nCount > before)
                    RemoveTail();
                throw;
            }
        }
    }

private:
    const CList* NonEmpty(const char* what) const {
        if (!pHead) platform::ThrowCollectionEmpty(what);
        return this;
    }
    static Node* At(POSITION pos, const char* what) {
        // Only null and the marker are recognised here. The caller must pass a position that came
        // from this list and whose element has not been removed.
        if (!pos || pos == BEFORE_START_POSITION) platform::ThrowCollectionEmpty(what);
        return static_cast<Node*>(pos);
    }
    // A null neighbour means the node becomes that end of the list. In an empty list both are
    // null, so the node becomes head and tail at once.
    POSITION Link(Node* n) {
        if (n->pNext)
            n->pNext->pPrev = n;
        else
            pTail = n;
        if (n->pPrev)
            n->pPrev->pNext = n;
        else
            pHead = n;
        ++m_nCount;
        return n;
    }
    // Joins the two neighbours, or moves pHead or pTail when there is none on that side, then
    // deletes the node. Every POSITION for it is invalid afterwards.
    void Unlink(Node* n) {
        if (n->pPrev)
            n->pPrev->pNext = n->pNext;
        else
            pHead = n->pNext;
        if (n->pNext)
            n->pNext->pPrev = n->pPrev;
        else
            pTail = n->pPrev;
        --m_nCount;
        delete n;
    }

    // Both ends are null exactly when m_nCount is 0, so NonEmpty needs to test only one of them.
    Node* pHead = nullptr;
    Node* pTail = nullptr;
    INT_PTR m_nCount = 0;
};

#define PLATFORM_NAMED_LIST(name, type, arg)                                                                 \
    class name : public CList<type, arg> {                                                                   \
        DECLARE_SERIAL(name)                                                                                 \
    public:                                                                                                  \
        explicit name(INT_PTR nBlockSize = 10) : CList<type, arg>(nBlockSize) {}                             \
    };

PLATFORM_NAMED_LIST(CStringList, CString, const CString&)
PLATFORM_NAMED_LIST(CPtrList, void*, void*)
PLATFORM_NAMED_LIST(CObList, CObject*, CObject*)

// ---- CMap -----------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
public:
    struct CPair {
        // Const, because a changed key would leave the entry in the bucket of its old hash, where
        // lookups would miss it.
        const KEY key;
        VALUE value;
    };

private:
    // Each node sits in two chains at once: the one of its bucket, for lookups, and the doubly
    // linked one in insertion order, for iteration. Insertion and removal must update both.
    struct Node : __POSITION, CPair {
        Node* pNextInBucket;
        Node* pNext; // insertion order
        Node* pPrev;
        std::size_t hash;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) {}
    CMap(const CMap& other) : CObject() { CopyFrom(other); }
    CMap& operator=(const CMap& other) {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    ~CMap() override {
        RemoveAll();
        delete[] m_pHashTable;
    }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        // When the key is missing, rValue keeps the value it had.
        const Node* n = Find(key);
        if (!n) return FALSE;
        rValue = n->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key) ? Find(key) : nullptr; }
    CPair* PLookup(ARG_KEY key) {
        Node* n = Find(key);
        return n;
    }
    // The value for `key`, added as a default value when missing.
    VALUE& operator[](ARG_KEY key) {
        // Asking for a missing key adds it, so use Lookup or PLookup for a mere test. The
        // reference stays valid while other entries are added, as Rehash relinks nodes without
        // moving them.
        if (Node* n = Find(key)) return n->value;
        return Insert(key)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) {
        if (!m_pHashTable) return FALSE;
        // Where ARG_KEY differs from KEY, as LPCTSTR does from CString, this creates a temporary
        // KEY that lives until the function returns.
        const KEY& k = key;
        std::size_t h = Hash(k);
        // `link` is the address of the pointer that leads to `n`, either the bucket itself or the
        // previous node's pNextInBucket, so the first and later nodes are unlinked the same way.
        Node** link = &m_pHashTable[h % m_nHashTableSize];
        for (Node* n = *link; n; link = &n->pNextInBucket, n = n->pNextInBucket) {
            if (n->hash == h && n->key == k) {
                *link = n->pNextInBucket;
                if (n->pPrev)
                    n->pPrev->pNext = n->pNext;
                else
                    m_pFirst = n->pNext;
                if (n->pNext)
                    n->pNext->pPrev = n->pPrev;
                else
                    m_pLast = n->pPrev;
                delete n;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        for (Node* n = m_pFirst; n;) {
            Node* next = n->pNext;
            delete n;
            n = next;
        }
        m_pFirst = m_pLast = nullptr;
        m_nCount = 0;
        // The table keeps its size for reuse, but its buckets still point to deleted nodes and
        // must be cleared.
        for (UINT b = 0; m_pHashTable && b < m_nHashTableSize; ++b)
            m_pHashTable[b] = nullptr;
    }

    POSITION GetStartPosition() const { return m_pFirst; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        if (!rNextPosition) platform::ThrowCollectionEmpty("CMap::GetNextAssoc");
        const Node* n = static_cast<const Node*>(rNextPosition);
        rKey = n->key;
        rValue = n->value;
        // The position already names the following entry, so that entry must not be removed before
        // the next call. Null marks the end.
        rNextPosition = n->pNext;
    }
    const CPair* PGetFirstAssoc() const { return m_pFirst ? &*m_pFirst : nullptr; }
    CPair* PGetFirstAssoc() { return m_pFirst ? &*m_pFirst : nullptr; }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const {
        // The static_cast back to the node holds only for a pair that belongs to a map of this
        // type. Null gives null.
        const Node* n = NodeOf(pAssoc);
        return n && n->pNext ? &*n->pNext : nullptr;
    }
    CPair* PGetNextAssoc(const CPair* pAssoc) {
        Node* n = const_cast<Node*>(NodeOf(pAssoc));
        return n && n->pNext ? &*n->pNext : nullptr;
    }

    // The table is built at once whatever bAllocNow says, and entries already present are put into
    // the new buckets. Zero becomes 17, since hashes are taken modulo the size.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) { Rehash(hashSize ? hashSize : 17); }

    // A count, then each key and value (in iteration order).
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (Node* n = m_pFirst; n; n = n->pNext) {
                // SerializeElements takes a pointer to non-const, while the stored key is const,
                // so a copy is written.
                KEY k = n->key;
                SerializeElements<KEY>(ar, &k, 1);
                SerializeElements<VALUE>(ar, &n->value, 1);
            }
        } else {
            // Loading adds to the entries already present. For CMapStringToOb an entry takes at
            // least 1 + 2 = 3 bytes, so with 30 bytes left a count above 10 is refused.
            DWORD_PTR count = ar.ReadCount(MinArchivedBytes<KEY>() + MinArchivedBytes<VALUE>());
            platform::ObjectsMadeByRead made(ar);
            try {
                for (DWORD_PTR i = 0; i < count; ++i) {
                    KEY k{};
                    VALUE v{};
                    made.Read(k);
                    made.Read(v);
                    // A key twice would orphan a value this read made: we
                    // never write one, so the archive is damaged.
                    if (Node* old = Find(k); old && made.WasMade(old->value))
                        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
                    (*this)[k] = v;
                }
            } catch (...) {
                // Entries whose key or value was freed go with it.
                for (Node* n = m_pFirst; n;) {
                    // Saved first, because RemoveKey may delete `n`.
                    Node* next = n->pNext;
                    // Must come before FreeAll, which clears the record WasMade looks in. Entries
                    // that hold no object made by this read stay in the map.
                    if (made.WasMade(n->key) || made.WasMade(n->value)) RemoveKey(n->key);
                    n = next;
                }
                made.FreeAll();
                throw;
            }
        }
    }

private:
    static std::size_t Hash(const KEY& k) { return std::hash<KEY>()(k); }
    static const Node* NodeOf(const CPair* p) { return static_cast<const Node*>(p); }
    Node* Find(ARG_KEY key) const {
        if (!m_pHashTable) return nullptr;
        const KEY& k = key;
        std::size_t h = Hash(k);
        for (Node* n = m_pHashTable[h % m_nHashTableSize]; n; n = n->pNextInBucket) {
            // The stored hash is compared first, which spares the key comparison for entries that
            // merely share the bucket.
            if (n->hash == h && n->key == k) return n;
        }
        return nullptr;
    }
    Node* Insert(ARG_KEY key) {
        // The first insertion allocates the table. Later it grows once there are two entries per
        // bucket on average: with 17 buckets, the insertion that finds 34 entries enlarges it to
        // 69.
        if (!m_pHashTable)
            Rehash(m_nHashTableSize);
        else if (static_cast<UINT>(m_nCount) >= m_nHashTableSize * 2)
            Rehash(m_nHashTableSize * 4 + 1);
        const KEY& k = key;
        // The bucket is chosen only after a possible Rehash, because it depends on the table size.
        std::size_t h = Hash(k);
        Node* n = new Node{{}, {k, VALUE()}, nullptr, nullptr, m_pLast, h};
        Node*& bucket = m_pHashTable[h % m_nHashTableSize];
        // New nodes go to the front of their bucket but to the end of the insertion chain, so
        // bucket order has no effect on iteration.
        n->pNextInBucket = bucket;
        bucket = n;
        if (m_pLast)
            m_pLast->pNext = n;
        else
            m_pFirst = n;
        m_pLast = n;
        ++m_nCount;
        return n;
    }
    void Rehash(UINT size) {
        delete[] m_pHashTable;
        m_nHashTableSize = size;
        m_pHashTable = new Node*[size]();
        // Follows the insertion chain and uses the stored hashes, so no key is hashed again and
        // the iteration order stays. A hash of 40 moves from bucket 6 of 17 to bucket 40 of 69.
        for (Node* n = m_pFirst; n; n = n->pNext) {
            Node*& bucket = m_pHashTable[n->hash % size];
            n->pNextInBucket = bucket;
            bucket = n;
        }
    }
    void CopyFrom(const CMap& other) {
        // Adds the entries in the other map's order, so a copy iterates like its source. Pointer
        // values are copied as pointers, and both maps then refer to the same objects.
        for (Node* n = other.m_pFirst; n; n = n->pNext)
            (*this)[n->key] = n->value;
    }

    // Null until the first insertion or InitHashTable; Find and RemoveKey treat that as an empty
    // map.
    Node** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    // Ends of the insertion chain, which holds every node; RemoveAll and Rehash walk it instead of
    // the buckets.
    Node* m_pFirst = nullptr;
    Node* m_pLast = nullptr;
};

// clang-format off
#define PLATFORM_NAMED_MAP(name, key, argkey, value, argvalue, declare)                                      \
    class name : public CMap<key, argkey, value, argvalue> {                                                 \
        declare(name)                                                                                        \
    public:                                                                                                  \
        explicit name(INT_PTR nBlockSize = 10) : CMap<key, argkey, value, argvalue>(nBlockSize) {}           \
    };
// clang-format on

PLATFORM_NAMED_MAP(CMapStringToString, CString, LPCTSTR, CString, LPCTSTR, DECLARE_SERIAL)
PLATFORM_NAMED_MAP(CMapStringToPtr, CString, LPCTSTR, void*, void*, DECLARE_DYNAMIC)
PLATFORM_NAMED_MAP(CMapStringToOb, CString, LPCTSTR, CObject*, CObject*, DECLARE_SERIAL)
PLATFORM_NAMED_MAP(CMapWordToPtr, WORD, WORD, void*, void*, DECLARE_DYNAMIC)
PLATFORM_NAMED_MAP(CMapPtrToPtr, void*, void*, void*, void*, DECLARE_DYNAMIC)

#pragma GCC visibility pop
