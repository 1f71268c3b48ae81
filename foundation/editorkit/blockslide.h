// Blocks kept in a library drawing with a slide image, and the running
// object-snap modes switched one by one.
//
// The slide is written by the host's MSLIDE into the temporary folder, read
// into the caller's byte array and the file deleted: the array is the only
// place the image stays.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"

#include <vector>

class AcDbDatabase;
class AcGePoint3d;

namespace Tarvel {

// The name of the temporary block makeBlockFromEntities inserts.
extern const wchar_t* const kSlideBlockName; // "{DC5FE357-2BFD-4efe-91B3-66F2DE1E7EEB}"

// A slide of the block reference, made with the reference parked outside
// everything drawn and moved back afterwards; named after the block (the
// dynamic block's definition) when `slideName` is null. With `restore` the
// work is one undo group, taken back when UNDOCTL allows. True when a slide
// was made and loaded into `image`. The slide file is written into `folder`
// (a path ending in a backslash) when given, else into the temporary folder.
bool makeBlockSlide(const AcDbObjectId& referenceId, std::vector<unsigned char>& image,
                    const wchar_t* slideName = nullptr, bool restore = true, const wchar_t* folder = nullptr);

// The entities of `source` (the working drawing when null) written into a
// new database (`output`, the caller's; null on failure) with `basePoint`
// as its origin, and a slide of them made through a temporary block and
// reference in the working drawing. With `restore` the temporary block and
// reference are removed again (also when UNDOCTL is 0). The write-block's
// error, or the insertion's result.
Acad::ErrorStatus makeBlockFromEntities(const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint,
                                        AcDbDatabase*& output, std::vector<unsigned char>& image,
                                        bool restore = true, AcDbDatabase* source = nullptr);

// Removes the block's definition and its references from the drawing file.
// eOk also when the file has no such block; kBlockUsedInBlock (392), the
// file unchanged, when the block is used inside another block.
inline constexpr Acad::ErrorStatus kBlockUsedInBlock = static_cast<Acad::ErrorStatus>(392);
Acad::ErrorStatus removeBlockFromFile(const wchar_t* blockName, const wchar_t* filePath);

// --- running object snaps (OSMODE; bit 16384 turns them all off) -------------------------
// The results are the system-variable functions' (0 success, 3 failure with
// the error box shown).
inline constexpr int kOsnapOffBit = 16384;
int getOsnapMode(int& mode);
int setOsnapMode(int mode);
int osnapOn();
int osnapOff();
int clearOsnapModes();
int addOsnapModes(int mask);
int removeOsnapModes(int mask);
int osnapEndOn();
int osnapEndOff();
int osnapMidOn();
int osnapMidOff();
int osnapCenOn();
int osnapCenOff();
int osnapNodOn();
int osnapNodOff();
int osnapQuaOn();
int osnapQuaOff();
int osnapIntOn();
int osnapIntOff();
int osnapInsOn();
int osnapInsOff();
int osnapPerOn();
int osnapPerOff();
int osnapTanOn();
int osnapTanOff();
int osnapNeaOn();
int osnapNeaOff();
int osnapAppOn();
int osnapAppOff();
int osnapExtOn();
int osnapExtOff();
int osnapParOn();
int osnapParOff();

} // namespace Tarvel

#pragma GCC visibility pop
