// The header items of a table style: a tree whose leaves are the table's
// columns and whose groups are merged header cells above them. An item owns
// its children; siblings are told apart by their IDs, which are made at
// construction, copied by CopyFrom and never filed.
#pragma once
#pragma GCC visibility push(default)

#include "base/guid.h"
#include "base/hostconst.h"
#include "db/cmcolor.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <vector>

class AcDbDwgFiler;

// The table kinds; 17 is a table of no kind.
enum TableType : int {
    kBCStakeTable = 0,     // total mileage and broken-chain stakes
    kEwkTable = 1,         // earthwork calculation
    kHCurveTable = 2,      // horizontal curves
    kInterCurveTable = 3,  // interchange curves
    kLandStkTable = 4,     // land use
    kPavementTable = 5,    // pavement quantities (no kind class)
    kMainPointTable = 6,   // main point coordinates (no kind class)
    kSlopeAreaTable = 7,   // slope areas
    kSlopeWorksTable = 8,  // slope-protection works
    kStkCoordTable = 9,    // stake coordinates
    kSubgradeEwkTable = 10, // subgrade earthwork
    kSubgradeTable = 11,   // subgrade design
    kSuperelevationTable = 12, // superelevation (no kind class)
    kIndexTable = 13,      // technical indices (no kind class)
    kVCurveTable = 14,     // vertical curves
    kWidenTable = 15,      // widening
    kCtrlPntTable = 16,    // control point coordinates
    kNoTableKind = 17,
};

class CTableItem : public CObject {
    DECLARE_DYNCREATE(CTableItem)

public:
    // Filing bounds: children of one item (a table has at most 256 columns)
    // and the depth of the tree below a style.
    static constexpr int kMaxChildren = 256;
    static constexpr int kMaxDepth = 64;

    CTableItem();
    ~CTableItem() override;
    CTableItem(const CTableItem&) = delete;
    CTableItem& operator=(const CTableItem&) = delete;

    // A deep copy of the source's fields (its ID and depth among them) and
    // children; this item's parent stays.
    virtual void CopyFrom(const CTableItem* source);
    virtual CString Name() const { return m_name; }
    virtual GUID ID() const { return m_id; }
    // Adopts the item (nothing when it is a child already): appended, or
    // inserted at the index clamped to the list. An item whose ID a child
    // already has gets a fresh one.
    virtual void AddChild(CTableItem* item, int index);
    virtual void AddChild(CTableItem* item);
    // Destroys the child with its subtree; nothing for an item not a child.
    virtual void DeleteChild(CTableItem* item);
    virtual void DeleteAllChild();
    virtual int ChildrenCount() const { return static_cast<int>(m_children.size()); }
    virtual CTableItem* GetChild(const GUID& id) const;
    // No range check: 0 .. count - 1.
    virtual CTableItem* GetChild(int index) const { return m_children[static_cast<size_t>(index)]; }
    virtual int GetChildIndex(const GUID& id) const;
    virtual void Swap(int first, int second);
    // A leaf's width; a group's, its children's sum.
    virtual double GetWidth() const;
    virtual CTableItem* GetParent() const { return m_parent; }
    virtual CTableItem* GetPrevSiblingItem() const;
    virtual CTableItem* GetNextSiblingItem() const;
    // The largest depth in the subtree.
    virtual int GetTotalDepth() const;
    // The largest total depth among the item and its siblings.
    virtual int GetSiblingTotalDepth() const;
    // The name of a data type (header text with the flag, else a list
    // name); "表头名称" here.
    virtual CString GetStringByDataType(int type, bool header) const;
    // Sets MergeCol from the data type by the kind's rule; nothing here.
    virtual void AdjustMergeCol() {}
    // Table columns a leaf takes.
    virtual int Columns() const { return 1; }
    // Type, name, header colour, the children; a leaf's width, alignment,
    // data colour and merge flag. Reading refuses a record with more than
    // kMaxChildren children or nested deeper than kMaxDepth
    // (eInvalidInput).
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;

    int GetDepth() const { return m_depth; }
    // The next item of the pre-order walk from the root (null at its end).
    CTableItem* GetNextItem() const;

    // A new item of the kind's item class with data type 0 (plain items for
    // a kind without one are made by CreateObject).
    static CTableItem* CreateTableItem(TableType type);
    // What a kind's item class plugs in (null: the kind has none).
    using ItemFactory = CTableItem* (*)();
    static void SetItemFactory(TableType type, ItemFactory factory);

    CString m_name = L"表头名称";
    AcCmColor m_titleColor; // colour index 7
    double m_width = 15.0;
    int m_type = 0;
    AcCmColor m_dataColor; // colour index 7
    int m_dataAlign = 0;   // 0 centre, 1 left, 2 right
    int m_mergeCol = 0;

protected:
    Acad::ErrorStatus ReadItem(AcDbDwgFiler* filer, int level);

private:
    // The item's depth and its subtree's below it.
    void SetDepth(int depth);

    std::vector<CTableItem*> m_children;
    CTableItem* m_parent = nullptr;
    GUID m_id{};
    int m_depth = 0;
};

#pragma GCC visibility pop
