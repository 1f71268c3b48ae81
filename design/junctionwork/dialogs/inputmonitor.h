// The corner elevation input monitor: while the cursor moves it adds the
// junction's name over a junction boundary and the corner's elevation over
// a board corner mark to the host's tooltip.
#pragma once
#pragma GCC visibility push(default)

#include "ed/acedinpt.h"

class AcApDocument;

namespace junctionwork {

class KVCrosswayInputPoint : public AcEdInputPointMonitor {
public:
    // With `install`, adds itself to the document's input point manager.
    KVCrosswayInputPoint(bool install, AcApDocument* document);
    ~KVCrosswayInputPoint() override;
    KVCrosswayInputPoint(const KVCrosswayInputPoint&) = delete;
    KVCrosswayInputPoint& operator=(const KVCrosswayInputPoint&) = delete;

    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input, AcEdInputPointMonitorResult& output) override;
    bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity,
                                     Adesk::GsMarker gsSelectionMark) override;

    AcApDocument* Document() const { return m_document; }

private:
    AcApDocument* m_document = nullptr;
};

// The monitor installed on a document, null when none.
KVCrosswayInputPoint* InstalledInputPoint(AcApDocument* document);

} // namespace junctionwork

#pragma GCC visibility pop
