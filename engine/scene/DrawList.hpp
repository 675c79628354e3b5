#pragma once

#include "scene/DrawItem.hpp"

#include <span>
#include <vector>

namespace vesk {

// What the world shows in one frame: the objects fill it, the G-buffer and shadow passes read it. It
// keeps its storage from one frame to the next.
class DrawList {
public:
    void clear() { mItems.clear(); }
    void add(const DrawItem& item) { mItems.push_back(item); }

    std::span<const DrawItem> items() const { return mItems; }
    bool empty() const { return mItems.empty(); }

private:
    std::vector<DrawItem> mItems;
};

} // namespace vesk
