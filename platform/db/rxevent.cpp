/*
 * Keeps the list of database event reactors behind a mutex, where adding ignores null and repeats
 * and fire walks a copy taken under the lock, so that a callback can add or remove reactors
 * without deadlock.
 */
#include "db/rxevent.h"

#include <algorithm>
#include <mutex>
#include <vector>

struct AcRxEvent::Impl {
    mutable std::mutex lock;
    std::vector<AcRxEventReactor*> reactors;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxEventReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxEvent, AcRxObject)

AcRxEvent::AcRxEvent() : mImpl(new Impl) {}
AcRxEvent::~AcRxEvent() {
    delete mImpl;
}
void AcRxEvent::addReactor(AcRxEventReactor* r) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    if (r && std::find(mImpl->reactors.begin(), mImpl->reactors.end(), r) == mImpl->reactors.end())
        mImpl->reactors.push_back(r);
}
void AcRxEvent::removeReactor(AcRxEventReactor* r) {
    std::lock_guard<std::mutex> g(mImpl->lock);
    std::erase(mImpl->reactors, r);
}
AcArray<AcRxEventReactor*> AcRxEvent::snapshot() const {
    std::lock_guard<std::mutex> g(mImpl->lock);
    AcArray<AcRxEventReactor*> out;
    for (AcRxEventReactor* r : mImpl->reactors)
        out.append(r);
    return out;
}

AcRxEvent* acrxEventPtr() {
    // Made on first use and not deleted, so it outlives static destructors.
    static AcRxEvent* event = new AcRxEvent;
    return event;
}
