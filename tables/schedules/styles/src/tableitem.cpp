// The header items of table styles: the tree, its walk and depths, copies
// and the item record.
#include "schedules/styles/tableitem.h"

#include "schedules/tablepub/tablepub.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <array>

// Keeps the header of a table as a tree in which each item owns its children through raw pointers
// and deletes them with itself. AddChild links an item to its parent and sets the depths, and the
// depths in turn let the walk of GetNextItem be cut off at the end of a subtree. Siblings find
// each other by ID, so IDs must be unique under one parent. A table of factories, indexed by table
// type, supplies the item classes, and the binary record is written and read recursively in one
// fixed order.
IMPLEMENT_DYNCREATE(CTableItem, CObject)

namespace {

// A function-local static is built on first use, so a factory can be registered during static
// initialization in another source. Empty slots are null, which CreateTableItem reports as null.
std::array<CTableItem::ItemFactory, 18>& TableItemFactories() {
    static std::array<CTableItem::ItemFactory, 18> factories{};
    return factories;
}

GUID NewTableItemId() {
    GUID id{};
    CoCreateGuid(&id);
    return id;
}

} // namespace

CTableItem::CTableItem() : m_id(NewTableItemId()) {
    m_titleColor.setColorIndex(7);
    m_dataColor.setColorIndex(7);
}

CTableItem::~CTableItem() {
    DeleteAllChild();
}

// Makes a deep copy, IDs and depths included, but leaves m_parent alone because the copy's place
// in a tree is its own. A null source only removes the children.
void CTableItem::CopyFrom(const CTableItem* source) {
    DeleteAllChild();
    if (source == nullptr || source == this) return;
    m_name = source->m_name;
    m_titleColor = source->m_titleColor;
    m_width = source->m_width;
    m_type = source->m_type;
    m_dataColor = source->m_dataColor;
    m_dataAlign = source->m_dataAlign;
    m_mergeCol = source->m_mergeCol;
    m_id = source->m_id;
    m_depth = source->m_depth;
    for (const CTableItem* child : source->m_children) {
        // The copy of a child keeps the child's own class; a class that cannot create objects is
        // replaced by the plain item.
        auto* copy = static_cast<CTableItem*>(child->GetRuntimeClass()->CreateObject());
        if (copy == nullptr) copy = new CTableItem;
        copy->m_parent = this;
        copy->CopyFrom(child);
        // Added directly and not through AddChild, which would recompute the depths just copied.
        m_children.push_back(copy);
    }
}

// Takes ownership of the item, which must not still be in another parent's list, or both would
// delete it. Null, the item itself and a child already present are ignored.
void CTableItem::AddChild(CTableItem* item, int index) {
    if (item == nullptr || item == this || std::find(m_children.begin(), m_children.end(), item) != m_children.end())
        return;
    // Siblings are found by ID: a copy of a child gets an ID of its own.
    while (GetChild(item->m_id) != nullptr) item->m_id = NewTableItemId();
    item->m_parent = this;
    // A subtree built before it was adopted takes its depths from here.
    item->SetDepth(m_depth + 1);
    // An index outside the list is moved to its nearest end: with 3 children, 9 appends at 3 and
    // -1 inserts at 0.
    index = std::clamp(index, 0, ChildrenCount());
    m_children.insert(m_children.begin() + index, item);
}

void CTableItem::SetDepth(int depth) {
    m_depth = depth;
    for (CTableItem* child : m_children) child->SetDepth(depth + 1);
}

void CTableItem::AddChild(CTableItem* item) {
    AddChild(item, ChildrenCount());
}

// Removes and deletes a direct child. A pointer that is not in the list is left alone, not
// deleted.
void CTableItem::DeleteChild(CTableItem* item) {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (*it == item) {
            // erase needs a forward iterator, and base() points one past the reverse position,
            // hence the step with next first. For the last of 3 children this gives index 2.
            m_children.erase(std::next(it).base());
            delete item;
            return;
        }
    }
}

void CTableItem::DeleteAllChild() {
    while (!m_children.empty()) {
        CTableItem* last = m_children.back();
        // The pointer leaves the list before the delete, so the list never holds a deleted child.
        // The child's destructor then clears its own subtree.
        m_children.pop_back();
        delete last;
    }
}

CTableItem* CTableItem::GetChild(const GUID& id) const {
    for (CTableItem* child : m_children)
        if (child->m_id == id) return child;
    return nullptr;
}

int CTableItem::GetChildIndex(const GUID& id) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

void CTableItem::Swap(int first, int second) {
    const int count = ChildrenCount();
    if (first < 0 || first >= count || second < 0 || second >= count) return;
    std::swap(m_children[static_cast<size_t>(first)], m_children[static_cast<size_t>(second)]);
}

// A group answers the sum of its leaves and ignores its own m_width: leaves of 20 and 30 make 50.
double CTableItem::GetWidth() const {
    if (m_children.empty()) return m_width;
    double sum = 0;
    for (const CTableItem* child : m_children) sum += child->GetWidth();
    return sum;
}

CTableItem* CTableItem::GetPrevSiblingItem() const {
    if (m_parent == nullptr) return nullptr;
    const int index = m_parent->GetChildIndex(m_id);
    // The test also covers -1, the answer when the parent does not know the ID.
    return index > 0 ? m_parent->GetChild(index - 1) : nullptr;
}

CTableItem* CTableItem::GetNextSiblingItem() const {
    if (m_parent == nullptr) return nullptr;
    const int index = m_parent->GetChildIndex(m_id);
    return index >= 0 && index + 1 < m_parent->ChildrenCount() ? m_parent->GetChild(index + 1) : nullptr;
}

// Walks the tree with parents before children. For a root holding a group of two leaves and then a
// single leaf, the order is root, group, first leaf, second leaf, single leaf, null. The walk does
// not stop at the end of the subtree it began in, so callers who want only that part must compare
// depths.
CTableItem* CTableItem::GetNextItem() const {
    if (!m_children.empty()) return m_children.front();
    if (CTableItem* next = GetNextSiblingItem()) return next;
    for (const CTableItem* up = m_parent; up != nullptr; up = up->m_parent) {
        if (up->m_parent == nullptr) return nullptr; // the root: the walk ends
        if (CTableItem* next = up->GetNextSiblingItem()) return next;
    }
    return nullptr;
}

// Answers the depth of the deepest item below, measured from the root and not from this item. The
// walk ends at the first item no deeper than this one, which is already outside the subtree. A
// leaf answers its own depth.
int CTableItem::GetTotalDepth() const {
    int deepest = m_depth;
    for (const CTableItem* item = m_children.empty() ? nullptr : GetNextItem();
         item != nullptr && item->m_depth > m_depth; item = item->GetNextItem())
        deepest = std::max(deepest, item->m_depth);
    return deepest;
}

// Takes the deepest level reached by any branch under the same parent, which GetHeaderPlace needs
// to line up siblings of unequal depth.
int CTableItem::GetSiblingTotalDepth() const {
    if (m_parent == nullptr) return GetTotalDepth();
    int deepest = m_depth;
    for (const CTableItem* sibling : m_parent->m_children) deepest = std::max(deepest, sibling->GetTotalDepth());
    return deepest;
}

CString CTableItem::GetStringByDataType(int, bool) const {
    return L"表头名称";
}

// Answers a new item that the caller owns, or null for a type out of range or without a factory.
// The loading code then makes a plain item.
CTableItem* CTableItem::CreateTableItem(TableType type) {
    if (type < 0 || type >= static_cast<int>(TableItemFactories().size())) return nullptr;
    const ItemFactory factory = TableItemFactories()[static_cast<size_t>(type)];
    return factory != nullptr ? factory() : nullptr;
}

void CTableItem::SetItemFactory(TableType type, ItemFactory factory) {
    if (type >= 0 && type < static_cast<int>(TableItemFactories().size()))
        TableItemFactories()[static_cast<size_t>(type)] = factory;
}

Acad::ErrorStatus CTableItem::DwgOutFields(AcDbDwgFiler* filer) const {
    filer->writeInt32(m_type);
    filer->writeString(static_cast<const wchar_t*>(m_name));
    filer->writeUInt32(m_titleColor.color());
    // The count goes before the children because the reader decides by it whether leaf fields
    // follow.
    filer->writeInt32(ChildrenCount());
    for (const CTableItem* child : m_children) child->DwgOutFields(filer);
    if (m_children.empty()) {
        filer->writeDouble(m_width);
        filer->writeInt32(m_dataAlign);
        filer->writeUInt32(m_dataColor.color());
        filer->writeInt32(m_mergeCol);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTableItem::DwgInFields(AcDbDwgFiler* filer) {
    return ReadItem(filer, 0);
}

// The level counts from the item where reading began, and the limit on it bounds the recursion
// when a record is damaged.
Acad::ErrorStatus CTableItem::ReadItem(AcDbDwgFiler* filer, int level) {
    DeleteAllChild();
    if (level > kMaxDepth) return Acad::eInvalidInput;
    // Starting from the present value means that a failed read leaves the member unchanged.
    Adesk::Int32 type = m_type;
    filer->readInt32(&type);
    m_type = type;
    TablePub::ReadFilerString(filer, m_name);
    Adesk::UInt32 color = 0;
    if (filer->readUInt32(&color) == Acad::eOk) m_titleColor.setColor(color);
    else m_titleColor.setColorIndex(256);
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    if (count < 0 || count > kMaxChildren) return Acad::eInvalidInput;
    for (int i = 0; i < count; ++i) {
        auto* child = static_cast<CTableItem*>(GetRuntimeClass()->CreateObject());
        if (child == nullptr) child = new CTableItem;
        // Joining the tree first gives the child its depth and an owner, so an early return on an
        // error leaks nothing.
        AddChild(child);
        if (Acad::ErrorStatus es = child->ReadItem(filer, level + 1); es != Acad::eOk) return es;
    }
    // Mirrors the leaf part of DwgOutFields; reading these for a group would shift everything
    // after it.
    if (count == 0) {
        filer->readDouble(&m_width);
        Adesk::Int32 value = m_dataAlign;
        filer->readInt32(&value);
        m_dataAlign = value;
        if (filer->readUInt32(&color) == Acad::eOk) m_dataColor.setColor(color);
        else m_dataColor.setColorIndex(256);
        value = m_mergeCol;
        filer->readInt32(&value);
        m_mergeCol = value;
    }
    return filer->filerStatus();
}
