# The engine's folders stand in layers: each may include its own headers and those of the folders listed
# for it, never one above it. A rule kept only in a comment wears away, so the build checks it: run as a
# script (cmake -P) before the engine compiles, it fails naming every include that reaches upwards.
#
#   core   fatal, asset names and the data-folder rules: below everything
#   input  gamepads                                    wsi    the window
#   audio  miniaudio's engine                          rhi    the Vulkan device and its resources
#   scene  meshes, materials, objects                  ui     ImGui on the device and the window
#   app    the application and its loop: above everything
cmake_minimum_required(VERSION 3.16)

set(VESK_LAYERS core input wsi audio rhi scene ui app)
set(VESK_MAY_INCLUDE_core "")
set(VESK_MAY_INCLUDE_input "")
set(VESK_MAY_INCLUDE_wsi core)
set(VESK_MAY_INCLUDE_audio core)
set(VESK_MAY_INCLUDE_rhi core wsi)
set(VESK_MAY_INCLUDE_scene core rhi)
set(VESK_MAY_INCLUDE_ui core wsi rhi)
set(VESK_MAY_INCLUDE_app core input wsi audio rhi scene ui)

if(CMAKE_SCRIPT_MODE_FILE)
    set(violations "")
    foreach(layer IN LISTS VESK_LAYERS)
        file(GLOB_RECURSE sources ${ENGINE_DIR}/${layer}/*.hpp ${ENGINE_DIR}/${layer}/*.cpp)
        foreach(source IN LISTS sources)
            file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" folder "${line}")
                if(NOT folder STREQUAL layer AND NOT folder IN_LIST VESK_MAY_INCLUDE_${layer})
                    file(RELATIVE_PATH name ${ENGINE_DIR} ${source})
                    list(APPEND violations "  engine/${name}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(violations)
        list(JOIN violations "\n" text)
        message(FATAL_ERROR "Includes against the engine's layers (see engine/Layers.cmake):\n${text}")
    endif()
    file(TOUCH ${STAMP})
endif()
