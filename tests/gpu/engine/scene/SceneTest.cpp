#include "GpuContext.hpp"
#include "KeyEvents.hpp"
#include "RenderHarness.hpp"
#include "VulkanCallLog.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "scene/Scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order in which the scene updates its objects and its camera.
struct UpdateLog {
    std::vector<std::string> entries;
};

class RecordingObject : public vesk::GameObject {
public:
    RecordingObject(const vesk::GameObjectCreateInfo& info, UpdateLog* log) : GameObject(info), mLog(log) {}
    void onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) override {
        mLog->entries.push_back(mName);
    }
    void onEvent(const SDL_Event& /*event*/) override { mLog->entries.push_back("event:" + mName); }

private:
    UpdateLog* mLog;
};

class RecordingCamera : public test::FixedCamera {
public:
    RecordingCamera(UpdateLog* log, bool* destroyed = nullptr)
        : FixedCamera({0, 1, 5}, {0, 0, 0}), mLog(log), mDestroyed(destroyed) {}
    ~RecordingCamera() override {
        if (mDestroyed != nullptr) {
            *mDestroyed = true;
        }
    }
    void onUpdate(float /*dt*/) override { mLog->entries.push_back("camera"); }
    void onEvent(const SDL_Event& /*event*/) override { mLog->entries.push_back("event:camera"); }
    void setViewToggle(bool value) override { mLog->entries.push_back(value ? "toggle:on" : "toggle:off"); }

private:
    UpdateLog* mLog;
    bool* mDestroyed;
};

vesk::GameObjectCreateInfo named(const char* name) {
    vesk::GameObjectCreateInfo info;
    info.name = name;
    return info;
}

// Frame slot i writes camera buffer i and binds set i, so set i must read camera buffer i: any other
// pairing shows a frame the camera of another frame.
TEST(Scene, FrameSlotSetReadsThatSlotsCameraBuffer) {
    const auto& context = test::gpuContext(); // first: making a device resets the recorded calls
    test::VulkanCallLog calls;
    vesk::Scene scene(context);
    const std::uint32_t slots = test::gpuContext()->getSwapchain()->getImageCount();
    ASSERT_GT(slots, 1u);
    EXPECT_EQ(scene.getSceneDescriptor()->getSetCount(), slots);
    for (std::uint32_t i = 0; i < slots; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(scene.getCameraBuffer(i)->getSize(), sizeof(vesk::CameraUniform));
        const vk::DescriptorSet set = scene.getSceneDescriptor()->getSet(i);
        std::vector<vk::Buffer> cameraWrites;
        for (const auto& write : calls.bufferWrites()) {
            if (write.set == set && write.binding == 0) {
                cameraWrites.push_back(write.buffer);
            }
        }
        ASSERT_FALSE(cameraWrites.empty());
        EXPECT_EQ(cameraWrites.back(), scene.getCameraBuffer(i)->getHandle());
    }
}

// The scene only holds its objects: writing the camera moves none of them, and fills the given frame
// slot's buffer alone. Events go to the active camera first, then to every object.
TEST(Scene, WritesTheActiveCameraIntoOneFrameSlotAndMovesNothing) {
    UpdateLog log;
    vesk::Scene scene(test::gpuContext());
    for (const char* name : {"torch", "Player", "PlayerShadow", "player", "Player", "enemy"}) {
        scene.addGameObject<RecordingObject>(named(name), &log);
    }
    scene.setCamera(0, std::make_unique<RecordingCamera>(&log));
    scene.setActiveCamera(0);
    const std::uint32_t slots = test::gpuContext()->getSwapchain()->getImageCount();
    ASSERT_GT(slots, 1u);
    const vesk::CameraUniform blank{};
    for (std::uint32_t i = 0; i < slots; ++i) {
        scene.getCameraBuffer(i)->setData(&blank, sizeof(blank));
    }

    scene.writeCameraUniform(1);
    EXPECT_TRUE(log.entries.empty()) << "the scene updated something";
    for (std::uint32_t i = 0; i < slots; ++i) {
        vesk::CameraUniform written{};
        scene.getCameraBuffer(i)->getData(&written, sizeof(written));
        EXPECT_EQ(written.eyePosition != blank.eyePosition, i == 1) << "slot " << i;
    }

    scene.onEvent(test::keyEvent(SDLK_UNKNOWN));
    EXPECT_EQ(log.entries.front(), "event:camera");
    EXPECT_EQ(log.entries.size(), 7u);
}

TEST(Scene, ViewToggleGoesToTheFirstPersonSlotAndReplacedCamerasDie) {
    UpdateLog first;
    UpdateLog second;
    bool firstDestroyed = false;
    vesk::Scene scene(test::gpuContext());
    scene.setCamera(0, std::make_unique<RecordingCamera>(&first, &firstDestroyed));
    scene.setCamera(1, std::make_unique<RecordingCamera>(&second));
    scene.setActiveCamera(1);
    scene.setViewToggle(true);
    EXPECT_EQ(first.entries, std::vector<std::string>{"toggle:on"});
    EXPECT_TRUE(second.entries.empty());

    scene.setCamera(0, std::make_unique<RecordingCamera>(&second));
    EXPECT_TRUE(firstDestroyed);
}

} // namespace
