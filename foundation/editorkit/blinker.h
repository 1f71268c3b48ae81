// Entities that blink in the drawing to draw the user's attention.
//
// Any number of CEntityBlinker objects may exist; all of them feed one
// module-wide list of blinking entities, and one timer of the host's main
// window (id 7712, every 300 ms) makes each of them blink: the entity is
// drawn normally and blanked out in turn. The list counts the blinkers that
// hold an entity, so an entity blinks until the last blinker that added it
// removes it or is destroyed: each blinker stops exactly its own entities,
// and a removed entity is drawn normally again.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

#include <cstdint>
#include <vector>

namespace Tarvel {

class CEntityBlinker {
public:
    static constexpr unsigned kTimerId = 7712;
    static constexpr unsigned kPeriodMs = 300;

    CEntityBlinker();
    // Stops the blinking of the entities this blinker holds.
    ~CEntityBlinker();
    CEntityBlinker(const CEntityBlinker&) = delete;
    CEntityBlinker& operator=(const CEntityBlinker&) = delete;

    // Makes the entity blink. False for the null id or an erased entity; true
    // when this blinker holds it already. The value is kept with the id.
    bool Add(const AcDbObjectId& id, std::intptr_t value = 0);
    // This blinker lets the entity go (it is drawn normally unless another
    // blinker still holds it). False when the id names no entity.
    bool Remove(const AcDbObjectId& id);
    bool Holds(const AcDbObjectId& id) const;

    // Whether the entity is on the module-wide list; whether the timer runs.
    static bool IsBlinking(const AcDbObjectId& id);
    static bool IsTimerRunning();
    // The redraw mode the next tick draws with (1 normal, 2 blanked).
    static int NextRedrawMode();
    // At the module's unload: the timer is killed and every blinking entity
    // drawn normally; blinkers that still exist keep nothing on the list.
    static void StopAll();

private:
    std::vector<AcDbObjectId> m_ids;
    std::vector<std::intptr_t> m_values;
};

} // namespace Tarvel

#pragma GCC visibility pop
