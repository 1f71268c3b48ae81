// One cross-section drawing job: the stake range, base point, layout and
// frame kind, the source files of the road the sections are drawn from and,
// after drawing, the key entities (centre lines) of the drawn sections. The
// same record is stored on every section the job drew, so that an update can
// rebuild the job.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/projmanager.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

// The source files of a drawing job, in their stored order, and whether the
// project had each optional one for the road when the sections were drawn.
struct HdmSourceFiles {
    enum Path : int {
        kGround = 0,         // .bghn, .bgh, spreadsheet or .bgz
        kDesignElev = 1,     // .bgs
        kSections = 2,       // .hdm
        kSlopeParams = 3,    // .spd
        kSlopeResults = 4,   // .hdr
        kEarthwork = 5,      // .ewk
        kSuperelevation = 6, // .cg, the first optional one
        kWidening = 7,       // .jk
        kThickness = 8,      // .hthn
        kBenching = 9,       // .wtj
        kLeftGutter = 10,    // .zbg
        kRightGutter = 11,   // .ybg
        kComposite = 12,     // .ZdData
    };
    static constexpr int kPathCount = 13;
    static constexpr int kFlagCount = 7;
    // The project file types of the optional files, the flags' order.
    static constexpr CProjManager::EFileType kFlagTypes[kFlagCount] = {
        CProjManager::eCg,  CProjManager::eJk,  CProjManager::eHthn,  CProjManager::eWtj,
        CProjManager::eZbg, CProjManager::eYbg, CProjManager::eZdData};

    CString paths[kPathCount];
    bool flags[kFlagCount] = {};
};

struct BatchUnit {
    // Column drawing, frame kind 3, fixed grid, no stake range yet.
    BatchUnit();
    BatchUnit(const BatchUnit& other);
    // Every field of the other job (copying a job onto itself changes nothing).
    BatchUnit& operator=(const BatchUnit& other);

    // A new GUID text as the batch id, replacing the one held.
    void NewGroupId();
    // Empties the list of drawn key entities only; the entities stay.
    AcDbObjectIdArray& ClearEntities();

    enum Mode : int { kSheets = 0, kColumns = 1 };

    AcDbObjectIdArray entityIds; // the key entities drawn by the job
    HdmSourceFiles sources;
    CString batchId;
    CStakeRange stakeRange;
    int mode = kColumns;
    AcGePoint3d basePoint;
    int frameKind = 3;
    bool adaptive = false;
};

#pragma GCC visibility pop
