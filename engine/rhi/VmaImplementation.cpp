// The one translation unit that compiles the Vulkan Memory Allocator. The engine is built without
// Vulkan prototypes, so the allocator loads every entry point through the function pointers the
// device hands it.
#define VMA_STATIC_VULKAN_FUNCTIONS 0
#define VMA_DYNAMIC_VULKAN_FUNCTIONS 1
#define VMA_IMPLEMENTATION
#include <vk_mem_alloc.h>
