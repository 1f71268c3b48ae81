// The export input the office tests fill and hand to the export job, one
// for the test program (each test's set-up empties what it uses).
#pragma once

#include "schedules/office/exportbuffers.h"

namespace schedulestest {

inline schedules::TableExportInput& TestExportInput() {
    static schedules::TableExportInput input;
    return input;
}

} // namespace schedulestest
