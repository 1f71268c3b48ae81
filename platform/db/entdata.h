// The entity-data interface: entities as DXF-coded lists.
//
// An entity's list starts with (-1 . entity name) and (0 . "LINE"), then
// carries its DXF fields as the entity files them (handle 5, owner 330,
// subclass markers 100, layer 8 ...). acdbEntGetX appends, after a -3 item,
// the extended data of the applications asked for ("*" for all). The
// functions answer RTNORM, or RTERROR with the reason left for
// acdbErrorStatus(). They work on the working database
// (acdbHostApplicationServices()->workingDatabase()).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

class AcDbDatabase;

resbuf* acdbEntGet(const ads_name ent);
resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps);
// Changes the entity named by the list's -1 item to the list's values
// (items missing from the list keep their values; a layer (8) the drawing
// lacks is made, as acdbEntMake makes it); -3 and what follows replaces the
// extended data of the applications named. A symbol-table record (a
// layer's flags, colour, line type and weight; any record's groups as its
// entget shows them) changes with the host's checks: a new name must be
// valid and no other record's, layer 0 keeps its name, the current layer is
// not frozen, a layer's colour, line type and weight must be a layer's.
// RTERROR, changing nothing, for what is refused.
int acdbEntMod(const resbuf* ent);
// Makes a new entity in the current space from a list starting with its type
// (0 . "LINE"); subclass markers are optional. A POLYLINE is completed by
// its VERTEX lists and a SEQEND, an INSERT with attributes (66 . 1) by its
// ATTRIB lists and a SEQEND. A block definition is a BLOCK list (2 name,
// 70 flags, 10 base point; a "*U" name gets the next free anonymous name),
// the lists of its entities and an ENDBLK list, which adds the block; an
// error on the way drops the whole definition.
int acdbEntMake(const resbuf* ent);
// As acdbEntMake; result names the new entity, or for ENDBLK the new block
// table record, and is cleared for the members that complete later.
int acdbEntMakeX(const resbuf* ent, ads_name result);
int acdbEntUpd(const ads_name ent);
// Erases the entity, or brings an erased one back.
int acdbEntDel(const ads_name ent);
// The newest main entity of the working drawing, in model space or a
// layout (RTNORM); RTERROR when there is none. The host's entlast.
int acdbEntLast(ads_name result);
// The entity after ent (the first one for null), sub-entities included.
int acdbEntNext(const ads_name ent, ads_name result);
int acdbHandEnt(const wchar_t* handle, ads_name entres);
// The list of a symbol table record ("LAYER", "LTYPE", "STYLE", "BLOCK",
// "DIMSTYLE", "APPID", "VIEW", "UCS", "VPORT"); setnext moves the
// acdbTblNext position.
resbuf* acdbTblSearch(const wchar_t* tblname, const wchar_t* sym, int setnext = 0);
resbuf* acdbTblNext(const wchar_t* tblname, int rewind = 0);
// The status behind the last RTERROR of these functions.
int acdbErrorStatus();

#pragma GCC visibility pop
