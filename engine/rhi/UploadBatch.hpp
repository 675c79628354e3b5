#pragma once

#include <vulkan/vulkan.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace vesk::rhi {

class Buffer;
class VulkanContext;

// Uploads recorded one after another into one command buffer and submitted together. A model of many
// parts (a room has ten to twenty) took one submission and one wait for the queue per part, about half
// of the time to build it. Until submit() the copies have not happened: nothing may draw from the
// destination buffers before then.
class UploadBatch {
public:
    explicit UploadBatch(VulkanContext& context);
    // A batch never submitted (an exception on the way) is dropped unsubmitted.
    ~UploadBatch();
    UploadBatch(const UploadBatch&) = delete;
    UploadBatch& operator=(const UploadBatch&) = delete;

    // Records copies out of `staging`, which the batch keeps until the copies are done.
    void record(const std::function<void(const vk::CommandBuffer&)>& copies,
                std::shared_ptr<const Buffer> staging);
    // Submits everything recorded and returns once the queue is idle; the staging buffers go. A batch
    // with nothing recorded submits nothing. The batch can record again afterwards.
    void submit();

private:
    VulkanContext& mContext;
    vk::CommandBuffer mCommandBuffer;
    std::vector<std::shared_ptr<const Buffer>> mStaging;
};

} // namespace vesk::rhi
