# Dear ImGui's Vulkan renderer back end ships as source with the library package; we compile it
# ourselves. (The packaged SDL3 platform back end predates SDL 3.2, so engine/ui has its own glue.)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(imgui_vulkan_backend STATIC ${IMGUI_BACKEND_DIR}/imgui_impl_vulkan.cpp)
target_include_directories(imgui_vulkan_backend PUBLIC /usr/include/imgui/backends)
# The back end loads its Vulkan entry points through a loader function we hand it.
target_compile_definitions(imgui_vulkan_backend PUBLIC IMGUI_IMPL_VULKAN_NO_PROTOTYPES VK_NO_PROTOTYPES)
target_link_libraries(imgui_vulkan_backend PUBLIC PkgConfig::IMGUI Vulkan::Headers)
set_target_properties(imgui_vulkan_backend PROPERTIES POSITION_INDEPENDENT_CODE ON)

# miniaudio: the header alone; engine/audio/MiniaudioImplementation.cpp compiles its implementation once
# (engine/audio/Miniaudio.hpp sets its switches). The audio thread needs threads, libm and dlopen.
add_library(miniaudio INTERFACE)
target_include_directories(miniaudio SYSTEM INTERFACE ${MINIAUDIO_INCLUDE_DIR})
target_link_libraries(miniaudio INTERFACE Threads::Threads m ${CMAKE_DL_LIBS})
