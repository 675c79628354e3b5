// The debug view: K switches it (a held key's repeats do not), and its modes and colours.
#include "GpuContext.hpp"
#include "KeyEvents.hpp"

#include "app/DebugLayer.hpp"
#include "scene/Scene.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DebugLayer, KeyKTogglesAndModesHaveNames) {
    vesk::Scene scene(test::gpuContext());
    vesk::DebugLayer layer(test::gpuContext(), &scene);
    EXPECT_FALSE(layer.isEnabled());
    EXPECT_EQ(layer.getMode(), 1);
    SDL_Event key = test::keyEvent(SDLK_K, true, SDL_SCANCODE_K);
    layer.onEvent(key);
    EXPECT_TRUE(layer.isEnabled());
    key.key.repeat = true;
    layer.onEvent(key);
    EXPECT_FALSE(layer.isEnabled());
    // Only the scancode changes, the keycode is still K, so this checks that the layer goes by the
    // physical key.
    key.key.scancode = SDL_SCANCODE_J;
    layer.onEvent(key);
    EXPECT_FALSE(layer.isEnabled());

    EXPECT_EQ(vesk::DebugLayer::modeName(0), "ObjIndex");
    EXPECT_EQ(vesk::DebugLayer::modeName(1), "Normal");
    EXPECT_EQ(vesk::DebugLayer::modeName(2), "UV");
    // Named modes run from 0 to 2; a number on either side gets a fallback name.
    EXPECT_EQ(vesk::DebugLayer::modeName(3), "Unknown");
    EXPECT_EQ(vesk::DebugLayer::modeName(-1), "Unknown");
    // Addresses are compared, so colorFor has to return a reference to a stored colour. Indices 17
    // and 1 share one, as they do in a palette of 16, where 17 % 16 = 1.
    EXPECT_EQ(&layer.colorFor(17), &layer.colorFor(1));
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(layer.colorFor(i).a, 1.0f);
    }
}

} // namespace
