// The enabled instances of one component type, in the order they were
// enabled, so that per-frame work (culling, mixing, camera choice) walks a
// list instead of searching the scene. An instance holds a Membership: it
// joins in OnEnable, leaves in OnDisable, and leaves by itself when the
// component is destroyed.
#pragma once

#include <vector>

namespace platform {

template <class T>
class EnabledList {
public:
    const std::vector<T*>& items() const { return items_; }

    class Membership {
    public:
        Membership() = default;
        Membership(const Membership&) = delete;
        Membership& operator=(const Membership&) = delete;
        ~Membership() { Leave(); }

        void Join(EnabledList& list, T* item) {
            if (list_) return;
            list_ = &list;
            item_ = item;
            list.items_.push_back(item);
        }
        void Leave() {
            if (!list_) return;
            std::erase(list_->items_, item_);
            list_ = nullptr;
        }

    private:
        EnabledList* list_ = nullptr;
        T* item_ = nullptr;
    };

private:
    std::vector<T*> items_;
};

}  // namespace platform
