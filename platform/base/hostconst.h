// The CAD host's numeric constants, each defined once with the host's value.
//
// Modules compare results with these names and sometimes with the bare
// numbers (5100, -5001, status 22), so the values are fixed: editor and LISP
// results, result-buffer type codes, command flags, the input-control bits of
// acedInitGet, the application messages and Acad::ErrorStatus.
#pragma once
#pragma GCC visibility push(default)

// ---------------------------------------------------------------------------
// Editor and LISP function results.
inline constexpr int RTNONE = 5000; // empty answer (Enter), also "no result"
inline constexpr int RTNORM = 5100;
inline constexpr int RTERROR = -5001;
inline constexpr int RTCAN = -5002;            // cancelled (Esc)
inline constexpr int RTREJ = -5003;            // request rejected
inline constexpr int RTFAIL = -5004;           // link failure
inline constexpr int RTKWORD = -5005;          // a keyword was entered
inline constexpr int RTINPUTTRUNCATED = -5008; // input longer than the buffer
inline constexpr int RTMODELESS = 5027;        // prompt ended for a modeless dialog

// Result-buffer type codes.
inline constexpr int RTREAL = 5001;
inline constexpr int RTPOINT = 5002; // 2D point
inline constexpr int RTSHORT = 5003;
inline constexpr int RTANG = 5004;
inline constexpr int RTSTR = 5005;
inline constexpr int RTENAME = 5006;
inline constexpr int RTPICKS = 5007;
inline constexpr int RTORINT = 5008; // orientation
inline constexpr int RT3DPOINT = 5009;
inline constexpr int RTLONG = 5010;
inline constexpr int RTVOID = 5014;
inline constexpr int RTLB = 5016;   // list begin
inline constexpr int RTLE = 5017;   // list end
inline constexpr int RTDOTE = 5018; // dotted-pair end
inline constexpr int RTNIL = 5019;
inline constexpr int RTDXF0 = 5020; // DXF group 0 in entity lists
inline constexpr int RTT = 5021;
inline constexpr int RTRESBUF = 5023;

// ---------------------------------------------------------------------------
// Command flags (acedRegCmds()->addCommand).
inline constexpr int ACRX_CMD_MODAL = 0x00000000;
inline constexpr int ACRX_CMD_TRANSPARENT = 0x00000001;
inline constexpr int ACRX_CMD_USEPICKSET = 0x00000002;
inline constexpr int ACRX_CMD_REDRAW = 0x00000004;
inline constexpr int ACRX_CMD_NOPERSPECTIVE = 0x00000008;
inline constexpr int ACRX_CMD_NOMULTIPLE = 0x00000010;
inline constexpr int ACRX_CMD_NOTILEMODE = 0x00000020;
inline constexpr int ACRX_CMD_NOPAPERSPACE = 0x00000040;
inline constexpr int ACRX_CMD_NOOEM = 0x00000100;
inline constexpr int ACRX_CMD_UNDEFINED = 0x00000200;
inline constexpr int ACRX_CMD_INPROGRESS = 0x00000400;
inline constexpr int ACRX_CMD_DEFUN = 0x00000800;
inline constexpr int ACRX_CMD_NONEWSTACK = 0x00010000;
inline constexpr int ACRX_CMD_NOINTERNALLOCK = 0x00020000;
inline constexpr int ACRX_CMD_DOCREADLOCK = 0x00080000;
inline constexpr int ACRX_CMD_DOCEXCLUSIVELOCK = 0x00100000;
inline constexpr int ACRX_CMD_SESSION = 0x00200000;
inline constexpr int ACRX_CMD_INTERRUPTIBLE = 0x00400000;
inline constexpr int ACRX_CMD_NOHISTORY = 0x00800000;
inline constexpr int ACRX_CMD_NO_UNDO_MARKER = 0x01000000;
inline constexpr int ACRX_CMD_NOBEDIT = 0x02000000;

// ---------------------------------------------------------------------------
// acedInitGet control bits.
inline constexpr int RSG_NONULL = 0x0001; // Enter alone is not accepted
inline constexpr int RSG_NOZERO = 0x0002; // zero is not accepted
inline constexpr int RSG_NONEG = 0x0004;  // negative values are not accepted
inline constexpr int RSG_NOLIM = 0x0008;  // no limits checking
inline constexpr int RSG_GETZ = 0x0010;   // ask for Z as well
inline constexpr int RSG_DASH = 0x0020;   // dashed rubber band
inline constexpr int RSG_2D = 0x0040;     // ignore Z in distances
inline constexpr int RSG_OTHER = 0x0080;  // arbitrary input accepted
inline constexpr int RSG_DDISTFIRST = 0x0100;
inline constexpr int RSG_TRACKUCS = 0x0200;
inline constexpr int RSG_NOORTHOZ = 0x0400;
inline constexpr int RSG_NOOSNAP = 0x0800;
inline constexpr int RSG_NODDIST = 0x1000;

// ---------------------------------------------------------------------------
// Application messages sent to a module's entry point, and its answers.
namespace AcRx {
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16,
};
enum AppRetCode {
    kRetOK = 0,
    kRetError = 3,
};
} // namespace AcRx

// ---------------------------------------------------------------------------
// Status of database, editor and filer operations. New codes go into this enum
// with a value of their own; acadErrorStatusText knows every name below.
namespace Acad {
// A fixed underlying type: a status another program or a file hands over may
// be a code this list lacks (printed as unknown).
enum ErrorStatus : int {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eAmbiguousInput = 4,
    eAmbiguousOutput = 5,
    eOutOfMemory = 6,
    eBufferTooSmall = 7,
    eInvalidOpenState = 8,
    eEntityInInactiveLayout = 9,
    eHandleExists = 10,
    eNullHandle = 11,
    eBrokenHandle = 12,
    eUnknownHandle = 13,
    eHandleInUse = 14,
    eNullObjectPointer = 15,
    eNullObjectId = 16,
    eNullBlockName = 17,
    eContainerNotEmpty = 18,
    eNullEntityPointer = 20,
    eIllegalEntityType = 21,
    eKeyNotFound = 22,
    eDuplicateKey = 23,
    eInvalidIndex = 24,
    eDuplicateIndex = 25,
    eAlreadyInDb = 26,
    eOutOfDisk = 27,
    eDeletedEntry = 28,
    eNegativeValueNotAllowed = 29,
    eInvalidExtents = 30,
    eInvalidAdsName = 31,
    eInvalidSymbolTableName = 32,
    eInvalidKey = 33,
    eWrongObjectType = 34,
    eWrongDatabase = 35,
    eObjectToBeDeleted = 36,
    eInvalidDwgVersion = 37,
    eAnonymousEntry = 38,
    eIllegalReplacement = 39,
    eEndOfObject = 40,
    eEndOfFile = 41,
    eIsReading = 42,
    eIsWriting = 43,
    eNotOpenForRead = 44,
    eNotOpenForWrite = 45,
    eNotThatKindOfClass = 46, // null or wrong kind of object
    eInvalidBlockName = 47,
    eMissingDxfField = 48,
    eDuplicateDxfField = 49,
    eInvalidDxfCode = 50,
    eInvalidResBuf = 51,
    eBadDxfSequence = 52,
    eFilerError = 53,
    eVertexAfterFace = 54,
    eInvalidFaceVertexIndex = 55,
    eInvalidMeshVertexIndex = 56,
    eOtherObjectsBusy = 57,
    eMustFirstAddBlockToDb = 58,
    eCannotNestBlockDefs = 59,
    eDwgRecoveredOK = 60,
    eDwgNotRecoverable = 61,
    eDxfPartiallyRead = 62,
    eDxfReadAborted = 63,
    eDxbPartiallyRead = 64,
    eDwgCRCDoesNotMatch = 65,
    eDwgSentinelDoesNotMatch = 66,
    eDwgObjectImproperlyRead = 67,
    eNoInputFiler = 68,
    eDwgNeedsAFullSave = 69,
    eDxbReadAborted = 70,
    eFileLockedByACAD = 71,
    eFileAccessErr = 72,
    eFileSystemErr = 73,
    eFileInternalErr = 74,
    eFileTooManyOpen = 75,
    eFileNotFound = 76,
    eDwkLockFileFound = 77,
    eWasErased = 78,
    ePermanentlyErased = 79,
    eWasOpenForRead = 80,
    eWasOpenForWrite = 81,
    eWasOpenForUndo = 82,
    eWasNotifying = 83,
    eWasOpenForNotify = 84,
    eOnLockedLayer = 85,
    eMustOpenThruOwner = 86,
    eSubentitiesStillOpen = 87,
    eAtMaxReaders = 88,
    eIsWriteProtected = 89,
    eIsXRefObject = 90,
    eNotAnEntity = 91,
    eHadMultipleReaders = 92,
    eDuplicateRecordName = 93,
    eXRefDependent = 94,
    eSelfReference = 95,
    eMissingSymbol = 96,
    eIllegalSymbolReference = 97,
    eNotInDatabase = 100,
    eNoDatabase = 101,
    eNotInGroup = 102,
    eAlreadyInGroup = 103,
    eGeneralModelingFailure = 104,
    eDegenerateGeometry = 105,
    eInvalidLayer = 106,
    eInvalidContext = 107,
    eNotInBlock = 108,
    eCannotBeErasedByCaller = 109,
    eWrongSubentityType = 110,
    eInvalidFileName = 111,
    eCannotChangeActiveViewport = 112,
    eLockViolation = 113,
    eNoDocument = 114,
    eNotCurrentDatabase = 115,
    eCommandWasInProgress = 116,
    eNotAllowedForThisProxy = 117,
    eUserBreak = 180,
    eInvalidObjectId = 181,
    eNotInPaperspace = 182,
    eInvalidPlotArea = 183,
    eMakeMeProxy = 301,
    eRegappIdNotFound = 302,     // extended data names an application that is not registered
    eXdataSizeExceeded = 303,    // more than 16 KB of extended data on one object
    eNoActiveTransactions = 304, // a transaction call with none started
    eNotTopTransaction = 305,
    eInvalidIdMap = 306,
    eCannotScaleNonUniformly = 136, // a circle or arc given a non-uniform scale
};
// How a prompt ended, as the input-context reactors hear it (the values of
// the RT result codes).
enum PromptStatus {
    eNone = 5000,
    eModeless = 5027,
    eNormal = 5100,
    eError = -5001,
    eCancel = -5002,
    eRejected = -5003,
    eFailed = -5004,
    eKeyword = -5005,
    eDirect = -5999,
};
} // namespace Acad

// The host's text for a status: the status's name ("eKeyNotFound"), or
// "Unknown ErrorStatus (n)" for a value without one. Never null.
const wchar_t* acadErrorStatusText(Acad::ErrorStatus status);

#pragma GCC visibility pop
