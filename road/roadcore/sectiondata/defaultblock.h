// Default boards by type (CDefaultBlockSet): a road's plan board layout
// (CRdSesData) made into a cross-section record, each board's width from the
// road and every other value from the default board of its type.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

class CDefaultBlockSet {
public:
    CDefaultBlockSet() = default;
    virtual ~CDefaultBlockSet() = default;

    // Empties the table and stores each board under its type; a later board
    // of a type replaces an earlier one.
    void SetDefaultBlockData(const HDM::CBlkDataArray& boards);
    // Fills an empty table from the project's default boards (kvvrcfg.ini);
    // a table already filled keeps its own boards.
    void CheckInitStatus();
    // One board from a plan board type (0 to 3 give types 1 to 4): the
    // default of its type, else the built-in defaults (traced); with `clear`
    // its thickness and kerb width become 0. An unknown plan type is traced
    // and keeps the board's type.
    void SetDeafultBlkValue(CBkData::BkType type, HDM::CBlkData& board, bool clear) const;
    // The cross-section of a plan layout: its boards in order, the layout
    // type as road kind, the symmetry over all values; true. Every board
    // starts from a new record, so an unknown plan type inherits nothing.
    bool TransByDefaultValue(const CRdSesData& layout, HDM::CSesData& section) const;

    CMap<int, int, HDM::CBlkData, const HDM::CBlkData&> m_mapDefault;
};

#pragma GCC visibility pop
