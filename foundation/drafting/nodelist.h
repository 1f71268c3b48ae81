// A singly linked list of caller records whose first field is the link,
// held by a head record whose first field points to the first node. Nodes
// come from the C run-time heap.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>

// A new node of `size` bytes (at least one pointer) with a null link, or
// null when the heap refuses.
void* NodeNew(std::size_t size);
// Mode 'E' appends, 'H' puts the node first; 1, or 0 for another mode.
int NodeLink(void* node, void* head, unsigned short mode);
// 1 when the node was in the list and is now unlinked; the node's own link
// is left as it was.
int NodeUnlink(void* node, void* head);
// Frees the node; always 1.
int NodeFree(void* node);

#pragma GCC visibility pop
