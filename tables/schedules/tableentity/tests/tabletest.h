// What the table entity's tests share: a drawing with the table module
// loaded, and a table drawn into a stream that turns it into host entities
// with the selection marker of each.
#pragma once

#include "schedulestest.h"

#include "schedules/tableentity/tableentity.h"

#include "dbframe/explodestream.h"

#include "db/dbents.h"
#include "db/dbhatch.h"

#include <vector>

namespace schedulestest {

class TableTest : public SchedulesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules"}; }
};

// The host entities a table draws, each with its selection marker.
class DrawnTable {
public:
    explicit DrawnTable(const CTableEntity& table) {
        Tarvel::CStreamExplode stream(table.database() != nullptr ? table.database()
                                                                  : acdbHostApplicationServices()->workingDatabase(),
                                      m_entities, m_markers);
        m_status = table.Draw(&stream);
    }
    ~DrawnTable() {
        for (int i = 0; i < m_entities.length(); ++i) delete static_cast<AcRxObject*>(m_entities[i]);
    }
    DrawnTable(const DrawnTable&) = delete;
    DrawnTable& operator=(const DrawnTable&) = delete;

    Acad::ErrorStatus Status() const { return m_status; }
    int Count() const { return m_entities.length(); }
    AcDbEntity* At(int i) const { return static_cast<AcDbEntity*>(m_entities[i]); }
    int Marker(int i) const { return i < m_markers.length() ? m_markers[i] : -1; }

    // The entities of a class, optionally of one marker kind.
    template <class T> std::vector<T*> All(int kind = -1) const {
        std::vector<T*> found;
        for (int i = 0; i < Count(); ++i)
            if (T* entity = T::cast(At(i)); entity != nullptr &&
                                            (kind < 0 || CTableEntity::MarkerKindOf(Marker(i)) == kind))
                found.push_back(entity);
        return found;
    }
    // Whether a part with that marker was drawn.
    bool HasMarker(int marker) const {
        for (int i = 0; i < m_markers.length(); ++i)
            if (m_markers[i] == marker) return true;
        return false;
    }

private:
    AcDbVoidPtrArray m_entities;
    AcArray<int> m_markers;
    Acad::ErrorStatus m_status = Acad::eOk;
};

} // namespace schedulestest
