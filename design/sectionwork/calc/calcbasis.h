// The record of a road's last cross-section calculation: which source files
// it used. It lives in the project's kvvrcfg.ini, section "HDMCalBasis_"
// plus the stake code: one key a file ("BghFile" ... "YbgFile"), paths
// relative to the project folder, and "ExistSet", whether the project held
// each optional file when the record was written ("%d,...,%d", nine flags).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

struct CalcBasis {
    // The thirteen files, in the record's order; the first four are required
    // by every calculation, the others are optional and have a flag each.
    enum Entry {
        kGround = 0,      // cross-section ground (or a profile ground as level ground)
        kDesignGrade,     // design grade points
        kSections,        // standard sections
        kSlopeParams,     // slope parameters
        kWallDef,         // retaining-wall definitions
        kWallElev,        // retaining-wall elevation results
        kSuperelevation,  //
        kWidening,        //
        kSoilReplacement, //
        kComposite,       // composite profile data (structures and junctions)
        kBenching,        //
        kLeftGutter,      // left gutter grade
        kRightGutter,     // right gutter grade
        kEntryCount,
    };
    static constexpr int kFirstOptional = kWallDef;
    static constexpr int kFlagCount = kEntryCount - kFirstOptional;

    // The project file type (CProjManager::EFileType) of an entry; the
    // ground's is the cross-section ground's.
    static int FileType(int entry);
    // The flag of an optional entry, null for a required one.
    bool* Flag(int entry) { return entry >= kFirstOptional && entry < kEntryCount ? &exist[entry - kFirstOptional] : nullptr; }

    CString paths[kEntryCount];
    bool exist[kFlagCount] = {};
};

// Fills the record from the road's section (absolute paths; "" for none).
// The flags are read only from a well-formed "ExistSet" of nine items (an
// empty item reads 0); another count leaves them as they were, with a trace.
// True when the ground, grade, section and slope parameter files exist.
// False, nothing read, when there is no settings file.
bool ReadCalcBasis(const wchar_t* stakeCode, CalcBasis& basis);
// Stores the thirteen paths (relative to the project folder) and the flags
// the project index gives now, in one change of the settings file (keys of
// the section that are not the record's stay). False when there is no
// settings file or it could not be written.
bool WriteCalcBasis(const wchar_t* stakeCode, const CalcBasis& basis);

#pragma GCC visibility pop
