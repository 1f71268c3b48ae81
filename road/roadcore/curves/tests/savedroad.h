// What the alignment file tests check of what a reader read: saved as an IP
// file (.tjd) it reads back as the same road (sameroad.h, beside the fuzz
// targets, which check the same), and the file read saves to the same bytes.
#pragma once

#include "curvetest.h"
#include "sameroad.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/ipwriter.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace curvetest {

inline constexpr const wchar_t* kSavedRoad = L"T:\\align\\saved.tjd";

// Saves the records as an IP file, reads that back and saves what it read,
// twice: the same road every time, and the three saves byte for byte alike
// (write, read, write is a fixed point).
inline ::testing::AssertionResult SavesAsTheSameRoad(const sameroad::Curves& curves) {
    suitetest::WriteBytes(kSavedRoad, ""); // the folder
    std::string saves[3];
    sameroad::Curves records = curves;
    CString code = L"K";
    for (std::string& save : saves) {
        if (!HhQx::WriteJdFile(kSavedRoad, records, code)) return ::testing::AssertionFailure() << "not saved";
        save = suitetest::ReadBytes(kSavedRoad);
        sameroad::Curves back;
        if (!HhQx::ReadJdFile(CString(kSavedRoad), back, true, code))
            return ::testing::AssertionFailure() << "the saved file does not read:\n" << save;
        std::string difference;
        if (!sameroad::Same(curves, back, &difference))
            return ::testing::AssertionFailure() << difference << " after saving\n" << save;
        if (save != saves[0])
            return ::testing::AssertionFailure() << "saved again differently:\n" << saves[0] << "against\n" << save;
        records = back;
    }
    return ::testing::AssertionSuccess();
}

} // namespace curvetest
