# Every dependency is a Debian package (scripts/setup installs them); nothing is
# downloaded or vendored.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm REQUIRED CONFIG)
find_package(Bullet REQUIRED)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(Threads REQUIRED)

# Recast/Detour ship no CMake config: headers under recastnavigation/, plain libraries.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)

add_library(tervane_deps_engine INTERFACE)
target_include_directories(tervane_deps_engine SYSTEM INTERFACE ${RECAST_INCLUDE_DIR} ${BULLET_INCLUDE_DIRS})
target_compile_definitions(tervane_deps_engine INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(tervane_deps_engine INTERFACE
    SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image
    PkgConfig::EPOXY glm::glm
    ${BULLET_LIBRARIES}
    ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY}
    nlohmann_json::nlohmann_json spdlog::spdlog Threads::Threads)
if(BULLET_LIBRARY_DIRS)
    target_link_directories(tervane_deps_engine INTERFACE ${BULLET_LIBRARY_DIRS})
endif()

add_library(tervane_deps_framework INTERFACE)
target_link_libraries(tervane_deps_framework INTERFACE pugixml::pugixml nlohmann_json::nlohmann_json spdlog::spdlog)

add_library(tervane_deps_app INTERFACE)
target_link_libraries(tervane_deps_app INTERFACE CLI11::CLI11)
