#pragma once

#include <vulkan/vulkan.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace vesk::rhi {

class Buffer;
class VulkanContext;

// Commands (uploads, mostly) recorded one after another into one command buffer and submitted
// together. A model of many parts (a room has ten to twenty) took one submission and one wait for the
// queue per part. Until submit() the commands have not run: nothing may draw from the destination
// buffers before then. A failure of Vulkan to allocate, begin or submit ends the process ("Error: ...").
class UploadBatch {
public:
    explicit UploadBatch(VulkanContext& context);
    // A batch never submitted (an exception on the way) is freed unsubmitted.
    ~UploadBatch();
    UploadBatch(const UploadBatch&) = delete;
    UploadBatch& operator=(const UploadBatch&) = delete;

    // Records `commands`; `staging`, the buffer they copy from (if any), is kept until they have run.
    // An exception from `commands` goes on to the caller.
    void record(const std::function<void(const vk::CommandBuffer&)>& commands,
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
