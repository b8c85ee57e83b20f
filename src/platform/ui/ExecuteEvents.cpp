/*
 * Backs event delivery with the test for a live handler and a stack of reusable lists, where each
 * Acquire needs a matching Release in reverse order, as the scope of a Scratch ensures.
 */
#include "platform/ui/ExecuteEvents.h"

#include <deque>

namespace platform {
namespace {

struct ScratchLists {
    std::deque<std::vector<Ref<Component>>> lists;  // deque: earlier lists stay put
    size_t depth = 0;
};

ScratchLists& S() {
    static ScratchLists s;
    return s;
}

}  // namespace

bool ExecuteEvents::Live(const Component* c) {
    if (const auto* b = ComponentCast<Behaviour>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

std::vector<Ref<Component>>& ExecuteEvents::Acquire() {
    ScratchLists& s = S();
    if (s.depth == s.lists.size()) s.lists.emplace_back();
    std::vector<Ref<Component>>& v = s.lists[s.depth++];
    v.clear();
    return v;
}

void ExecuteEvents::Release() {
    ScratchLists& s = S();
    // Clearing here drops the references as soon as the delivery ends, not at the next Acquire.
    s.lists[--s.depth].clear();
}

}  // namespace platform
