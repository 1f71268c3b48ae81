// Drawing files: a database saved and opened as ASCII DXF (release 2007 form,
// UTF-8), whatever the file's extension (".dwg" included). Opening takes
// binary DXF as well (of any release: the same groups, binary-encoded);
// saving writes ASCII DXF.
//
// Saving writes HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and OBJECTS with
// every object's handle, owner, persistent reactors, extension dictionary and
// extended data. Objects of the database's own classes are plain DXF, read
// back from their groups. Objects of other classes (custom classes) are
// written through their own dxfOutFields, followed by their complete
// dwgOutFields record as binary chunks (group 310 after the subclass marker
// "AcDbDwgFilerData"); opening gives them back through dxfInFields and then
// dwgInFields, so classes that only file through the DWG filer lose nothing.
// Objects whose class is not registered when the file is opened come back as
// proxies (AcDbProxyObject, AcDbProxyEntity) and are written out again
// unchanged.
//
// Saving writes a temporary file in the destination folder, flushes it and
// renames it over the old file: a failed save leaves the old file as it was.
// Paths are Windows paths mapped through platform::MapPath.
//
// Opening needs an empty database (new AcDbDatabase(false, true)); handles
// are kept. A damaged or hostile file is refused with a status and nothing
// is read into the database: eFileNotFound / eFileAccessErr when the file
// cannot be read, eInvalidDxfCode for a code line that is not a DXF group code
// (binary garbage included), eBadDxfSequence for a file that ends inside its
// HEADER, TABLES or BLOCKS or nests its sections wrongly (a BLOCK or ENDBLK outside BLOCKS
// included), eDxfReadAborted when a count or size passes the reader's limits
// (at most one record per 16 bytes of the file, among others). A database
// that is not empty gives eInvalidInput.
//
// Text of files of releases before 2007 is read in the code page their
// $DWGCODEPAGE names (a value that is valid UTF-8 as UTF-8); \U+XXXX and
// \M+NXXXX escapes are decoded in every string, names included. Groups of a
// point may come in any order within the entity (files of early releases
// group them by axis). Handles that are unique are kept; references in
// records kept as read follow an object that had to get another.
//
// Numbers that are not finite (nan, inf) do not reach the database: the
// entity, object or table record that holds one is left out (with the
// records it would own), a header variable that holds one keeps its value,
// and the rest of the file is read; the report tells how many were left out.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

#include <cstddef>
#include <string>
#include <vector>

// Saves the database to path. The view the host shows the database in (the
// shown-view hook) is written as the view of the drawing's *Active viewport
// record (its centre, height and width, target, direction, twist, lens,
// clipping and view mode) in place of the record's own, so every save of the
// drawing on screen (SAVE, AcDbDatabase::saveAs, dxfOut) reopens as it was
// left and the drawing is not changed (nothing to undo, nothing taken from
// redo); a database the host does not show keeps its record as it is held.
Acad::ErrorStatus acdbDxfOutDatabase(AcDbDatabase* db, const wchar_t* path);

// The host that shows drawings registers this when it loads: for the
// database of the drawing it shows it fills `view` with the view on screen
// and answers true, for any other false. Null removes it.
class AcDbViewportTableRecord;
using AcDbShownViewHook = bool (*)(const AcDbDatabase* db, AcDbViewportTableRecord& view);
void acdbSetShownViewHook(AcDbShownViewHook hook);

// What reading an accepted file left out: the records and header variables
// refused for a number that is not finite, and the line of the first such
// number (1-based; 0 when none was refused).
//
// A file damaged only at its end (its EOF missing, its last group cut off,
// an empty section last, ENTITIES or OBJECTS not closed) is read with
// everything complete in it: a record is complete when a 0 group follows it,
// and the one the file ends in is left out. endDamage names the damage and
// the type of the record it left out (empty when none).
//
// sectionsNotKept names, once each in file order, the sections of kinds the
// reader does not keep (a modeler data section, a thumbnail): what they hold
// is not in the drawing and is not written when it is saved.
//
// leftOut counts the records left out: entities for geometry their class
// cannot have (a circle or arc whose radius is 0 or less), a text whose
// groups a 101 group other than "Embedded Object" cuts off, a record of
// another kind inside a table (a damaged file's object there), a vertex
// whose flags name another kind of polyline than the one it follows (and
// the vertices of a polyline left out), a VERTEX or ATTRIB that follows no
// POLYLINE or INSERT (a record of another type ends their sequence), the
// embedded object of a record
// whose kind has none (a layer's), an object in BLOCKS or ENTITIES
// and an entity in OBJECTS, a record kept as read whose point has no y; the
// values of a header variable past its first (a point's coordinates are
// one); and, of a record the reader does not keep as read, the groups of
// other codes that follow its extended data, and extended data its object
// refuses (an application's data past the size a record holds); of a
// record kept as read, a space group (67) after its extended data, and a
// layer, colour or other common group there where its groups end in its
// AcDbEntity part or it has no marker (no group after the extended data is
// the record's space, layer or colour, and the save would write it into
// that part beside the record's own); a text's part of another class than
// its own (counted at its marker); an LWPOLYLINE's common group outside its
// entity part; an XRECORD's integer past the width of its code (a 16-bit
// code's 70000, which would wrap);
// firstLeftOutLine is the line of the first one's offending value
// (0 when none).
struct AcDbDxfReadReport {
    // Of a file that was refused, where its reading stopped and why, as far
    // as the reader tells it (a binary DXF file: that it is one, and the
    // byte and group where it stopped); empty otherwise.
    std::wstring refusal;
    std::size_t refused = 0;
    std::size_t firstRefusedLine = 0;
    std::wstring endDamage;
    std::vector<std::wstring> sectionsNotKept;
    std::size_t leftOut = 0;
    std::size_t firstLeftOutLine = 0;
    // Table records read as one: a record named as an earlier record of its
    // table is (names compare in any ASCII case) is read as that record, and
    // what named it names that one. Each as its type, its name and the
    // earlier record's: LAYER "ROAD" as "Road".
    std::vector<std::wstring> mergedRecords;
    // Blocks that block references name and the drawing does not define,
    // each once, in the order the file first names them: the references
    // draw nothing and keep the name as written (a save writes it), and
    // how many references name them.
    std::vector<std::wstring> undefinedBlocks;
    std::size_t undefinedBlockReferences = 0;
};

// Reads the drawing at path into an empty database; report, when given, is
// filled in.
Acad::ErrorStatus acdbDxfInDatabase(AcDbDatabase* db, const wchar_t* path,
                                    AcDbDxfReadReport* report = nullptr);

// The same on memory: the DXF text of a database, and a database from text.
Acad::ErrorStatus acdbDxfWriteString(AcDbDatabase* db, std::string& out);
Acad::ErrorStatus acdbDxfReadBuffer(AcDbDatabase* db, const char* data, std::size_t size,
                                    AcDbDxfReadReport* report = nullptr);

#pragma GCC visibility pop
