# miniaudio: the header alone; engine/audio/MiniaudioImplementation.cpp compiles its implementation once
# (engine/audio/Miniaudio.hpp sets its switches). The audio thread needs threads, libm and dlopen.
add_library(miniaudio INTERFACE)
target_include_directories(miniaudio SYSTEM INTERFACE ${MINIAUDIO_INCLUDE_DIR})
target_link_libraries(miniaudio INTERFACE Threads::Threads m ${CMAKE_DL_LIBS})
