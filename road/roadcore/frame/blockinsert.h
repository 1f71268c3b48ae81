// Outside content put into the working drawing: a drawing file inserted as a
// block reference in model space, and a block definition copied under a new
// name.
#pragma once

#include "db/adsdef.h"

class AcGePoint3d;

// Inserts the drawing file as a reference of the block named after the file
// (its name up to the first "."), defining the block from the file the first
// time. 0, or: -7 no file, -1 no working drawing, -2 no block table, -3 the
// file does not read, -4 the block cannot be defined, -5 no model space,
// -6 the reference cannot be added, -10 an exception.
int KVInsert(const wchar_t* path, double x, double y, double z, double scaleX, double scaleY, double scaleZ,
             double rotation, ads_name entity);
int KVInsert(const wchar_t* path, const AcGePoint3d& point, double scaleX, double scaleY, double scaleZ,
             double rotation, ads_name entity);

// Copies the source block's entities, nested blocks' entities in their place
// untransformed, into a new block; a colour 0 to 256 is given to the copies.
// 0, or: -5 a blank name, -1 no working drawing or block table, -3 the new
// name exists, -2 no source block, -4 nothing copied. A block nested in
// itself is copied once along each nesting path.
int CloneBlock(const wchar_t* source, const wchar_t* name, int colour);
