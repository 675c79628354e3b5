#include "ui/ImGuiPass.hpp"

#include "core/AssetPath.hpp"
#include "rhi/Device.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/TeardownWait.hpp"
#include "rhi/VulkanContext.hpp"
#include "ui/FontFileCheck.hpp"
#include "ui/ImGuiRenderer.hpp"
#include "ui/ImGuiSdlPlatform.hpp"
#include "wsi/SDLWindow.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace vesk {

namespace {

constexpr const char* kFontPath = "assets/fonts/GeistMono-Regular.ttf";

// Reads the whole font file and checks it before ImGui's reader, which asserts or reads out of bounds
// on a broken one, sees it. The checked bytes are what ImGui then loads: the file is read once.
std::expected<std::vector<char>, std::string> readCheckedFont(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof()) {
        return std::unexpected("it cannot be read");
    }
    if (auto checked = ui::checkTrueTypeFont(std::as_bytes(std::span(bytes))); !checked) {
        return std::unexpected(checked.error());
    }
    return bytes;
}

} // namespace

ImGuiPass::ImGuiPass(std::shared_ptr<wsi::SDLWindow> window, rhi::VulkanContext* context)
    : mWindow(std::move(window)), mContext(context), mDevice(context->getDevice()) {}

std::expected<std::unique_ptr<ImGuiPass>, std::string> ImGuiPass::create(const CreateInfo& info) {
    std::unique_ptr<ImGuiPass> pass(new ImGuiPass(info.window, info.context));
    if (auto result = pass->initImGui(); !result) {
        return std::unexpected(result.error());
    }
    return pass;
}

std::expected<void, std::string> ImGuiPass::initImGui() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    mImGuiCreated = true;
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini beside the game: the overlay needs no saved layout.
    io.IniFilename = nullptr;
    // Menus work with the keyboard alone and with a gamepad alone: arrows or the d-pad move the focus,
    // Enter or A press.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    // A missing or broken font is a broken install: say which file, rather than let ImGui assert or
    // draw with a font the HUD was not laid out for.
    const std::string fontFile = assetPath(kFontPath).string();
    if (!std::filesystem::is_regular_file(fontFile)) {
        return std::unexpected(fmt::format("the font file {} does not exist", kFontPath));
    }
    const auto font = readCheckedFont(fontFile.c_str());
    if (!font) {
        return std::unexpected(
            fmt::format("the font file {} is not a usable TrueType font: {}", kFontPath, font.error()));
    }
    // The atlas takes ownership of the copy and frees it with ImGui's own allocator.
    void* fontData = IM_ALLOC(font->size());
    std::memcpy(fontData, font->data(), font->size());
    if (io.Fonts->AddFontFromMemoryTTF(fontData, static_cast<int>(font->size()), 16.0f) == nullptr ||
        !io.Fonts->Build()) {
        return std::unexpected(fmt::format("the font file {} is not a usable TrueType font", kFontPath));
    }
    ImGui::StyleColorsDark();
    const float scale = mWindow->getContentScale();
    ImGui::GetStyle().ScaleAllSizes(scale);
    // ImGui 1.90 has no per-style font DPI scale; the global font scale is its counterpart.
    io.FontGlobalScale = scale;

    mPlatform = std::make_unique<ui::ImGuiSdlPlatform>(mWindow->getNativeWindow());

    auto renderer = ui::ImGuiRenderer::create(*mContext, mContext->getSwapchain()->getFormat());
    if (!renderer) {
        return std::unexpected(fmt::format("its renderer could not be made: {}", renderer.error()));
    }
    mRenderer = std::move(*renderer);
    return {};
}

ImGuiPass::~ImGuiPass() {
    rhi::waitIdleForTeardown(mDevice->getHandle(), "the ImGui pass");
    mRenderer.reset();
    mPlatform.reset();
    if (mImGuiCreated) {
        ImGui::DestroyContext();
    }
}

void ImGuiPass::processEvent(const SDL_Event& event) {
    if (mPlatform) {
        mPlatform->processEvent(event);
    }
}

bool ImGuiPass::wantsMouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiPass::drawOverlay(const rhi::FrameInfo& frame, const std::function<void()>& overlay) {
    mPlatform->newFrame();
    ImGui::NewFrame();
    if (overlay) {
        overlay();
    }
    ImGui::Render();
    ImDrawData* drawData = ImGui::GetDrawData();
    if (drawData == nullptr || drawData->CmdListsCount == 0) {
        return;
    }

    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    commandBuffer.beginDebugUtilsLabelEXT(vk::DebugUtilsLabelEXT{
        .pLabelName = "ImGuiPass", .color = std::array{0.8235f, 0.0588f, 0.2235f, 1.0f}});
    rhi::Swapchain& swapchain = *mContext->getSwapchain();
    const vk::ImageMemoryBarrier2 barrier = swapchain.transition(
        frame.imageIndex, rhi::ImageState{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                          .access = vk::AccessFlagBits2::eColorAttachmentRead |
                                                    vk::AccessFlagBits2::eColorAttachmentWrite,
                                          .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput});
    commandBuffer.pipelineBarrier2(
        vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
    const vk::RenderingAttachmentInfo target{.imageView = swapchain.getImageView(frame.imageIndex),
                                             .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
                                             .loadOp = vk::AttachmentLoadOp::eLoad,
                                             .storeOp = vk::AttachmentStoreOp::eStore};
    commandBuffer.beginRendering(
        vk::RenderingInfo{.renderArea = {.offset = {0, 0}, .extent = swapchain.getExtent()},
                          .layerCount = 1,
                          .viewMask = 0,
                          .colorAttachmentCount = 1,
                          .pColorAttachments = &target});
    mRenderer->record(*drawData, frame);
    commandBuffer.endRendering();
    commandBuffer.endDebugUtilsLabelEXT();
}

} // namespace vesk
