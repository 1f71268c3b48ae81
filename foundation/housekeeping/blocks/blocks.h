// The block commands: BlockRename renames the definition behind a picked
// block reference (a dynamic block's own definition for its references);
// BlkHorzMirrorRotate and BlkVertMirrorRotate mirror picked references in
// place by negating their X or Y scale.
#pragma once
#pragma GCC visibility push(default)

namespace housekeeping {

void BlockRename();
// Makes a slide of each selected block reference's block and stores them in
// a slide library file the user names.
void Block2Slide();
void BlkHorzMirrorRotate();
void BlkVertMirrorRotate();

} // namespace housekeeping

#pragma GCC visibility pop
