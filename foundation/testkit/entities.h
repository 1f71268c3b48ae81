// A drawing's entities listed for a test: those of model space (or of a
// named block) of a kind, on a layer, tagged with an application's extended
// data, in the order the space holds them; and a visit of each, open for
// read, so that no test walks a block table record by hand.
//
//     EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), L"PP-DIM").size(), 2u);
//     suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS").Tag(L"VORLZYXX"));
//     suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) { ... });
#pragma once

#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <string>
#include <utility>
#include <vector>

namespace suitetest {

// Which entities: EntityFilter().Kind(AcDbText::desc()).Layer(L"PP-DIM").
struct EntityFilter {
    const AcRxClass* kind = nullptr; // of this class or one derived from it; null: any
    std::wstring layer;              // on this layer (case ignored); empty: any
    std::wstring
        tag; // carrying extended data of an application of this name or pattern ("KVVR*"); empty: any
    const wchar_t* block = ACDB_MODEL_SPACE; // the space or block listed

    EntityFilter& Kind(const AcRxClass* value) {
        kind = value;
        return *this;
    }
    EntityFilter& Layer(std::wstring value) {
        layer = std::move(value);
        return *this;
    }
    EntityFilter& Tag(std::wstring value) {
        tag = std::move(value);
        return *this;
    }
    EntityFilter& Block(const wchar_t* value) {
        block = value;
        return *this;
    }
};

// The ids of the entities that pass; none when the drawing or the block is
// missing.
std::vector<AcDbObjectId> Entities(AcDbDatabase* db, const EntityFilter& filter = {});
// Erases the entities that pass (every one of model space by default), so
// that a test draws its next case in an empty drawing.
void EraseEntities(AcDbDatabase* db, const EntityFilter& filter = {});

template <class T>
std::vector<AcDbObjectId> EntitiesOf(AcDbDatabase* db, std::wstring layer = {}, std::wstring tag = {}) {
    return Entities(db, EntityFilter().Kind(T::desc()).Layer(std::move(layer)).Tag(std::move(tag)));
}

// Calls fn(const T&) for each entity of kind T that passes the filter (its
// kind set to T's), open for read while fn runs.
template <class T, class Fn> void ForEachEntity(AcDbDatabase* db, Fn&& fn, EntityFilter filter = {}) {
    filter.kind = T::desc();
    for (const AcDbObjectId& id : Entities(db, filter)) {
        T* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        fn(static_cast<const T&>(*entity));
        entity->close();
    }
}

} // namespace suitetest
