# The one list of the engine's and the game's sources, read by the desktop build
# (engine/ and src/CMakeLists.txt) and by the Android app's (android-host/app/jni).
#
# include() it after setting WB_SOURCE_ROOT to the repository's top folder; it sets
#   WB_ENGINE_SOURCES        engine/src/*.cpp
#   WB_GAME_SOURCES          src/**/*.cpp but the entry points and the hosts: what
#                            every platform's game is made of
#   WB_DESKTOP_HOST_SOURCES  src/desktop/*.cpp, the stand-in for the Android host
# The entry points (src/main.cpp, src/android/*.cpp) are named by the build that
# uses them. Paths are filtered inside src/, whatever the checkout's own folders
# are called (a checkout may well lie in a folder named android/).
if(NOT WB_SOURCE_ROOT)
  message(FATAL_ERROR "set WB_SOURCE_ROOT before including Sources.cmake")
endif()

file(GLOB WB_ENGINE_SOURCES CONFIGURE_DEPENDS ${WB_SOURCE_ROOT}/engine/src/*.cpp)

file(GLOB_RECURSE wb_src CONFIGURE_DEPENDS RELATIVE ${WB_SOURCE_ROOT}/src ${WB_SOURCE_ROOT}/src/*.cpp)
set(WB_GAME_SOURCES ${wb_src})
list(FILTER WB_GAME_SOURCES EXCLUDE REGEX "^(main\\.cpp|desktop/|android/)")
list(TRANSFORM WB_GAME_SOURCES PREPEND ${WB_SOURCE_ROOT}/src/)
set(WB_DESKTOP_HOST_SOURCES ${wb_src})
list(FILTER WB_DESKTOP_HOST_SOURCES INCLUDE REGEX "^desktop/")
list(TRANSFORM WB_DESKTOP_HOST_SOURCES PREPEND ${WB_SOURCE_ROOT}/src/)
unset(wb_src)
