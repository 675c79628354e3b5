# Fails the build when a source outside game/physics/ includes a Bullet header.
# Bullet's include path is private to mirefell_physics, so the usual spelling
# (<btBulletDynamicsCommon.h>) already fails to compile elsewhere; this check also
# catches the spellings that reach Bullet through the system include folder
# (<bullet/...>, <LinearMath/...>, <BulletCollision/...>, <BulletDynamics/...>).
# Run as: cmake -DSOURCE_ROOT=<repo> -P CheckBulletIncludes.cmake
file(GLOB_RECURSE sources
    ${SOURCE_ROOT}/engine/*.hpp ${SOURCE_ROOT}/engine/*.cpp
    ${SOURCE_ROOT}/game/*.hpp ${SOURCE_ROOT}/game/*.cpp
    ${SOURCE_ROOT}/tools/*.hpp ${SOURCE_ROOT}/tools/*.cpp
    ${SOURCE_ROOT}/tests/*.hpp ${SOURCE_ROOT}/tests/*.cpp)
list(FILTER sources EXCLUDE REGEX "/game/physics/")
set(pattern "#[ \t]*include[ \t]*[<\"](bullet/|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|bt[A-Za-z0-9]*\\.h)")
set(offenders "")
foreach(source ${sources})
    file(STRINGS ${source} hits REGEX "${pattern}")
    if(hits)
        file(RELATIVE_PATH relative ${SOURCE_ROOT} ${source})
        list(APPEND offenders "${relative}: ${hits}")
    endif()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " listing)
    message(FATAL_ERROR "Only game/physics/ may include Bullet headers; found:\n  ${listing}")
endif()
