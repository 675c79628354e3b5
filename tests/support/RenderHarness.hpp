#pragma once

#include "GpuContext.hpp"

#include "rhi/FrameInfo.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/ICamera.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk::rhi {
class Image;
}

namespace test {

// Counts the validation layer's errors and warnings (performance warnings included) reported on a
// context's instance while it lives. The layer stops printing once a messenger of the application's
// own is registered, so a warning this did not count would be seen by nobody.
class ValidationCounter {
public:
    explicit ValidationCounter(const vesk::rhi::VulkanContext& context);
    ~ValidationCounter();
    ValidationCounter(const ValidationCounter&) = delete;
    ValidationCounter& operator=(const ValidationCounter&) = delete;

    int reports() const { return mReports; }
    const std::string& firstReport() const { return mFirstReport; }

private:
    static VKAPI_ATTR VkBool32 VKAPI_CALL onMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                    VkDebugUtilsMessageTypeFlagsEXT types,
                                                    const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                    void* user);
    vk::Instance mInstance;
    vk::DebugUtilsMessengerEXT mMessenger;
    int mReports = 0;
    std::string mFirstReport;
};

// Asks the loader for the Khronos validation layer in every context created afterwards.
void requestValidationLayer();

// An RGBA8 picture read back from a swapchain image.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    glm::vec3 at(int x, int y) const; // colour in 0..1
    float luminance(int x, int y) const;
    // Mean luminance of the (2r+1)^2 block around a pixel.
    float meanLuminance(int x, int y, int r) const;
};

// Runs one frame: `record` records into the acquired image, which is then read back.
Picture renderFrame(vesk::rhi::VulkanContext& context,
                    const std::function<void(const vesk::rhi::FrameInfo&)>& record);

// The red channel of an R8_UNORM or R16G16B16A16_SFLOAT image, read back; the image is left in the
// state it was in.
struct FloatImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<float> red;
    float at(int x, int y) const {
        return red[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
    }
    // The texel under pixel (x, y) of a screen of the given size (the image may be smaller).
    float atScreen(glm::ivec2 pixel, int screenWidth, int screenHeight) const {
        return at(pixel.x * static_cast<int>(width) / screenWidth,
                  pixel.y * static_cast<int>(height) / screenHeight);
    }
};
FloatImage readOcclusion(vesk::rhi::VulkanContext& context, vesk::rhi::Image& image);

// Writes a picture as PNG under $MIREFELL_BUILD_DIR/screenshots (or the working directory).
std::filesystem::path savePicture(const Picture& picture, const std::string& name);

// A camera that looks from a fixed eye at a fixed point.
class FixedCamera : public vesk::ICamera {
public:
    FixedCamera(glm::vec3 eye, glm::vec3 target) : mEye(eye), mTarget(target) {}
    vesk::CameraUniform& fillUniform(vesk::CameraUniform& out, float aspect) override;
    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float /*dt*/) override {}
    std::array<glm::vec3, 3> getBasis() const override;
    std::array<glm::vec3, 2> getGroundBasis() const override;
    void setViewToggle(bool /*value*/) override {}

    // Pixel position of a world point on a width x height image.
    glm::ivec2 project(const glm::vec3& world, int width, int height) const;

private:
    glm::vec3 mEye;
    glm::vec3 mTarget;
};

} // namespace test
