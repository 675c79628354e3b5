/*
 * Renders or reads back GPU images for tests and turns them into CPU pixels that can be sampled or
 * saved as PNG. renderFrame wraps the caller's drawing in a complete frame and copies the
 * swapchain image out, while readOcclusion copies an image the renderer already filled. Both go
 * through a host-visible buffer that is read once the copy has been submitted. FixedCamera
 * supplies the view to draw with, and its project tells a test which pixel of the resulting
 * Picture shows a world point. ValidationCounter listens to Vulkan's messages alongside.
 */
#include "RenderHarness.hpp"

#include "camera/CameraMath.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Swapchain.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/packing.hpp>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>

namespace test {

namespace {
// A host-visible buffer that image copies land in, for reading pixels back on the CPU.
std::shared_ptr<vesk::rhi::Buffer> makeReadbackBuffer(vesk::rhi::VulkanContext& context, vk::DeviceSize size,
                                                      const char* name) {
    auto buffer = vesk::rhi::Buffer::create({.size = size,
                                             .usage = vk::BufferUsageFlagBits::eTransferDst,
                                             .hostVisible = true,
                                             .name = name,
                                             .device = context.getDevice()});
    // A failure is thrown, so callers can use the returned buffer without checking it.
    if (!buffer) {
        throw std::runtime_error(buffer.error());
    }
    return *buffer;
}

// Mip 0, layer 0 of a colour image, packed tightly into the buffer.
vk::BufferImageCopy wholeColourImage(vk::Extent2D extent) {
    // The row length and image height are left at zero, which Vulkan takes as rows packed without
    // padding; the readers depend on that when they index by width.
    return {.bufferOffset = 0,
            .imageSubresource = {.aspectMask = vk::ImageAspectFlagBits::eColor,
                                 .mipLevel = 0,
                                 .baseArrayLayer = 0,
                                 .layerCount = 1},
            .imageOffset = {0, 0, 0},
            .imageExtent = {extent.width, extent.height, 1}};
}
} // namespace

// Counts from here until destruction. The messenger holds this object's address, so the object
// must stay where it is, and the instance must still exist when the destructor runs.
ValidationCounter::ValidationCounter(const vesk::rhi::VulkanContext& context)
    : mInstance(context.getInstance()) {
    mMessenger = mInstance.createDebugUtilsMessengerEXT(vk::DebugUtilsMessengerCreateInfoEXT{
        .messageSeverity = vk::DebugUtilsMessageSeverityFlagBitsEXT::eError |
                           vk::DebugUtilsMessageSeverityFlagBitsEXT::eWarning,
        .messageType = vk::DebugUtilsMessageTypeFlagBitsEXT::eValidation |
                       vk::DebugUtilsMessageTypeFlagBitsEXT::eGeneral |
                       vk::DebugUtilsMessageTypeFlagBitsEXT::ePerformance,
        .pfnUserCallback =
            reinterpret_cast<vk::PFN_DebugUtilsMessengerCallbackEXT>(&ValidationCounter::onMessage),
        .pUserData = this,
    });
}

ValidationCounter::~ValidationCounter() {
    mInstance.destroyDebugUtilsMessengerEXT(mMessenger);
}

VKAPI_ATTR VkBool32 VKAPI_CALL ValidationCounter::onMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                            VkDebugUtilsMessageTypeFlagsEXT /*types*/,
                                                            const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                            void* user) {
    auto* self = static_cast<ValidationCounter*>(user);
    constexpr VkDebugUtilsMessageSeverityFlagsEXT kReported =
        VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
    if ((severity & kReported) != 0) {
        // The old count is tested, so the text kept is that of the first report, usually the cause
        // of those that follow; later ones just raise the count.
        if (self->mReports++ == 0 && data != nullptr && data->pMessage != nullptr) {
            self->mFirstReport = data->pMessage;
        }
    }
    // False lets the Vulkan call that triggered the message carry on as usual.
    return VK_FALSE;
}

// The Vulkan loader reads this variable when an instance is created, so call it before the first
// context is made. The last argument replaces a value already set.
void requestValidationLayer() {
    setenv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation", 1);
}

glm::vec3 Picture::at(int x, int y) const {
    // Rows follow one another with four bytes per pixel: in a picture 64 wide, x = 2 and y = 1
    // start at (64 + 2) * 4 = 264. Both coordinates must lie inside the picture; alpha is dropped.
    const std::size_t offset = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    return glm::vec3(rgba[offset], rgba[offset + 1], rgba[offset + 2]) / 255.0f;
}

float Picture::luminance(int x, int y) const {
    const glm::vec3 c = at(x, y);
    // The Rec. 709 weights add up to 1, so white gives 1. They are applied to the stored values as
    // they are, without undoing any sRGB encoding.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Averages a square of 2r + 1 pixels a side; r must not be negative, or nothing is counted.
float Picture::meanLuminance(int x, int y, int r) const {
    float sum = 0.0f;
    int count = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // Clamping repeats border pixels instead of leaving them out, so the count stays the
            // same everywhere: at (0, 0) with r = 1 the corner pixel makes up four of the nine
            // samples.
            const int px = std::clamp(x + dx, 0, static_cast<int>(width) - 1);
            const int py = std::clamp(y + dy, 0, static_cast<int>(height) - 1);
            sum += luminance(px, py);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// The callback records the drawing into the frame's command buffer. It must end any rendering it
// begins, because the copy recorded after it is not allowed inside a render pass.
Picture renderFrame(vesk::rhi::VulkanContext& context,
                    const std::function<void(const vesk::rhi::FrameInfo&)>& record) {
    auto frame = context.beginFrame();
    if (!frame) {
        throw std::runtime_error(frame.error());
    }
    // A frame can begin without error and still have no command buffer; throwing keeps a test from
    // mistaking that for a black picture.
    if (!frame->commandBuffer) {
        throw std::runtime_error("the frame was skipped: the window has no area");
    }
    vesk::rhi::Swapchain& swapchain = *context.getSwapchain();
    const vk::Extent2D extent = swapchain.getExtent();
    // Four bytes per pixel, so 64 x 64 needs 16384 bytes; the swapchain format must have that
    // size.
    const vk::DeviceSize size = static_cast<vk::DeviceSize>(extent.width) * extent.height * 4;
    auto readback = makeReadbackBuffer(context, size, "ScreenshotBuffer");

    record(*frame);

    const vk::CommandBuffer commandBuffer = frame->commandBuffer;
    // Callers name just the state they want next. Each barrier is recorded at once, so the order
    // of these calls is the order on the GPU.
    const auto barrier = [&](const vesk::rhi::ImageState& state) {
        const vk::ImageMemoryBarrier2 b = swapchain.transition(frame->imageIndex, state);
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &b});
    };
    // Makes the finished drawing visible to the copy and puts the image into the layout that the
    // copy names.
    barrier({.layout = vk::ImageLayout::eTransferSrcOptimal,
             .access = vk::AccessFlagBits2::eTransferRead,
             .stage = vk::PipelineStageFlagBits2::eTransfer});
    commandBuffer.copyImageToBuffer(swapchain.getImage(frame->imageIndex),
                                    vk::ImageLayout::eTransferSrcOptimal, readback->getHandle(),
                                    wholeColourImage(extent));
    // Presentation needs this layout, so the image has to leave the transfer layout before the
    // frame ends.
    barrier({.layout = vk::ImageLayout::ePresentSrcKHR});
    // endFrame may replace the swapchain (out of date at presentation): read what is needed first.
    const vk::Format format = swapchain.getFormat();
    context.endFrame(*frame); // waits for the queue: the copy has landed

    Picture picture{extent.width, extent.height, std::vector<std::uint8_t>(size)};
    readback->getData(picture.rgba.data(), size);
    // Picture holds red first, so blue and red trade places for these formats: bytes 10, 20, 30,
    // 255 become 30, 20, 10, 255. Other formats are kept in their stored order.
    if (format == vk::Format::eB8G8R8A8Unorm || format == vk::Format::eB8G8R8A8Srgb) {
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            std::swap(picture.rgba[i], picture.rgba[i + 2]);
        }
    }
    return picture;
}

// Returns the red channel of mip 0, layer 0 as floats. Other formats are refused because the texel
// size and decoding below fit these two.
FloatImage readOcclusion(vesk::rhi::VulkanContext& context, vesk::rhi::Image& image) {
    const vk::Extent2D extent = image.getExtent();
    const bool eightBit = image.getFormat() == vk::Format::eR8Unorm;
    if (!eightBit && image.getFormat() != vk::Format::eR16G16B16A16Sfloat) {
        throw std::runtime_error("readOcclusion reads R8_UNORM or R16G16B16A16_SFLOAT images only");
    }
    // One byte for R8, or four 16-bit floats for the wide format: 64 x 64 texels take 4096 or
    // 32768 bytes.
    const vk::DeviceSize texelSize = eightBit ? 1 : 8;
    const vk::DeviceSize size = static_cast<vk::DeviceSize>(extent.width) * extent.height * texelSize;
    auto readback = makeReadbackBuffer(context, size, "OcclusionReadback");
    const vesk::rhi::ImageState source{.layout = vk::ImageLayout::eTransferSrcOptimal,
                                       .access = vk::AccessFlagBits2::eTransferRead,
                                       .stage = vk::PipelineStageFlagBits2::eTransfer};
    // Back to the state the renderer left it in, so its next frame finds the image where it expects.
    const vesk::rhi::ImageState before = image.getState();
    // The earlier state is saved before this point because the first require changes it. Reading
    // the buffer afterwards relies on the submission having finished when this call returns.
    context.immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        image.require(commandBuffer, source);
        commandBuffer.copyImageToBuffer(image.getHandle(), vk::ImageLayout::eTransferSrcOptimal,
                                        readback->getHandle(), wholeColourImage(extent));
        image.require(commandBuffer, before);
    });
    FloatImage result{extent.width, extent.height, std::vector<float>(extent.width * extent.height)};
    if (eightBit) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        readback->getData(bytes.data(), size);
        for (std::size_t i = 0; i < result.red.size(); ++i) {
            // Maps 0 to 255 onto 0 to 1, as a shader sampling the image would see it.
            result.red[i] = static_cast<float>(bytes[i]) / 255.0f;
        }
        return result;
    }
    std::vector<std::uint16_t> halves(static_cast<std::size_t>(size / 2));
    readback->getData(halves.data(), size);
    for (std::size_t i = 0; i < result.red.size(); ++i) {
        // Every fourth half is a red value; the three after it are skipped. The result is not
        // clamped, so values outside 0 to 1 come through.
        result.red[i] = glm::unpackHalf1x16(halves[i * 4]);
    }
    return result;
}

// The name goes in without its extension: "room" becomes screenshots/room.png under the build
// directory, or under the working directory if the variable is not set. An existing picture of
// that name is overwritten.
std::filesystem::path savePicture(const Picture& picture, const std::string& name) {
    const char* buildDir = std::getenv("MIREFELL_BUILD_DIR");
    const std::filesystem::path dir =
        std::filesystem::path(buildDir != nullptr ? buildDir : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / (name + ".png");
    stbi_write_png(path.c_str(), static_cast<int>(picture.width), static_cast<int>(picture.height), 4,
                   picture.rgba.data(), static_cast<int>(picture.width) * 4);
    return path;
}

// The field of view, up vector and clip distances must match those in project, or projected points
// would miss what was drawn. The view direction must not be vertical, since it would then be
// parallel to the up vector.
vesk::CameraUniform& FixedCamera::fillUniform(vesk::CameraUniform& out, float aspect) {
    out.view = glm::lookAtRH(mEye, mTarget, glm::vec3(0.0f, 1.0f, 0.0f));
    out.projection = mirefell::makeCameraProjection(45.0f, aspect, 0.05f, 100.0f);
    out.inverseView = glm::inverse(out.view);
    out.inverseProjection = glm::inverse(out.projection);
    out.eyePosition = glm::vec4(mEye, 1.0f);
    out.nearPlane = 0.05f;
    out.farPlane = 100.0f;
    out.cameraKind = 0;
    out.viewToggle = 0;
    return out;
}

std::array<glm::vec3, 3> FixedCamera::getBasis() const {
    // The eye and target must differ, as a zero direction cannot be normalised.
    return mirefell::cameraBasis(glm::normalize(mTarget - mEye));
}

std::array<glm::vec3, 2> FixedCamera::getGroundBasis() const {
    return mirefell::cameraGroundBasis(glm::normalize(mTarget - mEye));
}

// Pass the size of the picture being sampled; its aspect ratio must be the one given to
// fillUniform. The point must be in front of the camera for the division by w to make sense.
glm::ivec2 FixedCamera::project(const glm::vec3& world, int width, int height) const {
    const glm::mat4 view = glm::lookAtRH(mEye, mTarget, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = mirefell::makeCameraProjection(
        45.0f, static_cast<float>(width) / static_cast<float>(height), 0.05f, 100.0f);
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1 to 1 onto the picture, so the centre of a 64 x 64 image is (32, 32). Y is not
    // flipped, because in Vulkan -1 is the top row, which Picture stores first. Points outside the
    // view are not clamped, so check the range before passing the result to at.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)),
            static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(height))};
}

} // namespace test
