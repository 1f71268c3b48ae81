// What the host's built-in commands share: the current drawing, appending
// to the current space, selections and the command table. Editor sources
// only; not for modules.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

class AcDbDatabase;
class AcDbEntity;

namespace ed::detail {

// A built-in command: runs its prompts and answers RTNORM, RTCAN (Esc) or
// RTERROR (did not complete normally).
using BuiltinCommand = int (*)();
struct BuiltinEntry {
    const wchar_t* name; // upper case, without prefixes
    BuiltinCommand fn;
};

// The editing commands, each family from its own source.
void AddOffsetCommands(std::vector<BuiltinEntry>& out);
void AddTrimCommands(std::vector<BuiltinEntry>& out);
void AddFilletBreakCommands(std::vector<BuiltinEntry>& out);
void AddBoundaryHatchCommands(std::vector<BuiltinEntry>& out);
void AddBlockCommands(std::vector<BuiltinEntry>& out);
void AddExplodeChangeCommands(std::vector<BuiltinEntry>& out);
void AddMinorCommands(std::vector<BuiltinEntry>& out);
void AddScaleCommands(std::vector<BuiltinEntry>& out);
void AddGripCommands(std::vector<BuiltinEntry>& out);
void AddGroupCommands(std::vector<BuiltinEntry>& out);

AcDbDatabase* CurDb();
// Appends to model space of the current drawing with its defaults (layer,
// colour …) and closes it; the new id, or a null id (entity deleted) when
// it could not be added.
AcDbObjectId AppendEntity(AcDbEntity* e);
// The same for a copy of an entity (COPY): it keeps the source's layer,
// colour, linetype and extended data.
AcDbObjectId AppendCopy(AcDbEntity* e);
// The space commands work in: the current space, model space when none is
// set; its entities, and those of them shown (visible, on a layer that is
// on and thawed).
AcDbObjectId CurrentSpaceId(AcDbDatabase* db);
std::vector<AcDbObjectId> CurrentSpaceEntities();
std::vector<AcDbObjectId> VisibleEntities();
// The objects the user selects (empty when none); RTCAN on Esc.
int SelectIds(std::vector<AcDbObjectId>& ids);
// The ids of entities not on locked layers; the others are counted as the
// host says it ("1 was on a locked layer.").
std::vector<AcDbObjectId> UnlockedOnly(const std::vector<AcDbObjectId>& ids);
// What an editing command selects: SelectIds without the entities on
// locked layers, which are counted.
int SelectForEdit(std::vector<AcDbObjectId>& ids);
// A prompt's point (current UCS) as a world point.
AcGePoint3d ToPoint(const double p[3]);

} // namespace ed::detail

#pragma GCC visibility pop
