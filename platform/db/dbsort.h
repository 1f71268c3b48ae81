// Draw order of a block's entities: the sort-entities table kept in the
// block's extension dictionary under "ACAD_SORTENTS". Entities the table
// does not list are drawn in the order they were added, after the listed
// ones.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcDbBlockTableRecord;

class AcDbSortentsTable : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbSortentsTable);

public:
    AcDbSortentsTable();
    ~AcDbSortentsTable() override;

    AcDbObjectId blockId() const;
    Acad::ErrorStatus setBlockId(AcDbObjectId id);
    Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& ar);
    Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& ar);
    Acad::ErrorStatus moveBelow(const AcDbObjectIdArray& ar, AcDbObjectId target);
    Acad::ErrorStatus moveAbove(const AcDbObjectIdArray& ar, AcDbObjectId target);
    Acad::ErrorStatus swapOrder(AcDbObjectId id1, AcDbObjectId id2);
    // The block's entities from the first drawn to the last.
    Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& ents, Adesk::UInt8 honorSortentsMask = 0) const;
    // ar sorted into draw order.
    Acad::ErrorStatus getRelativeDrawOrder(AcDbObjectIdArray& ar, Adesk::UInt8 honorSortentsMask = 0) const;
    Acad::ErrorStatus firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second,
                                                     bool& result) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcDbObjectId mBlock;
    AcDbObjectIdArray mOrder;
    void ensureFull();
};

// The block's sort-entities table, made (with the extension dictionary)
// when createIfNecessary; eKeyNotFound when it has none.
Acad::ErrorStatus acdbGetSortentsTable(AcDbBlockTableRecord* block, AcDbSortentsTable*& table,
                                       AcDb::OpenMode mode, bool createIfNecessary = false);

#pragma GCC visibility pop
