// The land acquisition file (.zdmj): per stake the offsets of the land
// acquisition line on both sides, their drawing coordinates and the area of
// the strip since the previous stake.
//
// Text, one record a line, fields separated by a blank, CR LF ends. The tag
// line "VORL9" (written here) is followed by lines "stake s1 s2 s4 s5 s6 s7
// s3" ("%.6f"); the older "VORL7" by "stake s1 s2 s3" (the first data line
// may lack s3). Stakes are broken-chain texts without "K". Every word is
// read by the row rule (commonkit/rowfile.h): a number is plain and finite,
// a stake one the road has, a line holds its format's words.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBrokenChain;

namespace HDM {

struct CZdmjStake {
    enum Slot {
        kStake = 0,      // continuous stake, m
        kLeftOffset = 1, // land acquisition points from the centre line, m
        kRightOffset = 2,
        kArea = 3,  // strip since the previous stake, m² (0 for the first)
        kLeftX = 4, // drawing coordinates of the points, m
        kLeftY = 5,
        kRightX = 6,
        kRightY = 7,
    };
    double m_values[8] = {};
    double& operator[](int slot) { return m_values[slot]; }
    double operator[](int slot) const { return m_values[slot]; }
};

using CZdmjStakeArray = CArray<CZdmjStake, const CZdmjStake&>;

// Writes the records as a format-9 file through a temporary file. False for
// an empty array (nothing written) or when the file cannot be written (a
// message; the old file kept). The chain (or, when null, the road's own)
// writes the stakes.
bool WriteZdmjData(const CString& path, const CZdmjStakeArray& records, CBrokenChain* chain);
// Reads a format-9 or format-7 file into `records` (replaced when the file
// reads) and its tag number into `version`. A path without a drive, not
// absolute and not a network path is taken in the current project's folder.
// False with a message when the file cannot be read, or when a line is no
// row of its format (named by file and line: "文件<path>第<n>行有错:  左侧距离
// abc 表示有问题，该文件未读入。"; `records` then as they were); false
// without one when it holds no record.
bool ReadZdmjData(const CString& path, CZdmjStakeArray& records, double& version, CBrokenChain* chain);

} // namespace HDM

#pragma GCC visibility pop
