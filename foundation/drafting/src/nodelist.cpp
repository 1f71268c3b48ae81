/*
 * Keeps singly linked lists of malloc blocks whose first bytes hold the next pointer. The head is
 * itself a node: NodeLink adds at the end for 'E' or right behind the head for 'H', and NodeUnlink
 * searches only behind it. Unlinking does not free, so NodeFree follows as a separate step.
 */
#include "drafting/nodelist.h"

#include <cstdlib>

namespace {
struct Link {
    Link* next;
};
} // namespace

void* NodeNew(std::size_t size) {
    if (size < sizeof(Link)) size = sizeof(Link);
    auto* node = static_cast<Link*>(std::malloc(size));
    if (node) node->next = nullptr;
    return node;
}

int NodeLink(void* node, void* head, unsigned short mode) {
    auto* n = static_cast<Link*>(node);
    auto* h = static_cast<Link*>(head);
    if (n == nullptr || h == nullptr) return 0;
    if (mode == 'E') {
        Link* last = h;
        while (last->next)
            last = last->next;
        last->next = n;
        n->next = nullptr;
        return 1;
    }
    if (mode == 'H') {
        n->next = h->next;
        h->next = n;
        return 1;
    }
    return 0;
}

int NodeUnlink(void* node, void* head) {
    auto* h = static_cast<Link*>(head);
    if (h == nullptr || node == nullptr) return 0;
    for (Link* prev = h; prev->next; prev = prev->next) {
        if (prev->next == node) {
            prev->next = prev->next->next;
            return 1;
        }
    }
    return 0;
}

int NodeFree(void* node) {
    std::free(node);
    return 1;
}
