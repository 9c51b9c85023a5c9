# What `cmake --install` lays out, in the standard places under the prefix:
#   bin/tervane
#   share/tervane/assets/...              the committed assets and the UI font copied from Debian
#   share/applications/tervane.desktop    the menu entry
#   share/icons/hicolor/NxN/apps/tervane.png
# The program looks for its assets at bin/../share/tervane/assets, so an install works from any
# prefix (a package, /usr/local, a temporary folder) without flags.
install(TARGETS tervane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${TERVANE_SOURCE_ASSETS}/" DESTINATION "${TERVANE_ASSETS_INSTALL_DIR}")
if(TERVANE_FONT_SOURCE)
    install(FILES "${TERVANE_FONT_TARGET}" DESTINATION "${TERVANE_ASSETS_INSTALL_DIR}/GameMain/Fonts")
endif()
install(FILES "${CMAKE_SOURCE_DIR}/packaging/tervane.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# Drawn by tools/atlas (tervane_atlas --icon packaging/icons) and committed.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/packaging/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# `cpack -G DEB` in a build folder makes tervane_<version>_<arch>.deb. The runtime packages are
# those that own the shared libraries the program links, with versions from dpkg-shlibdeps (part of
# dpkg-dev, which build-essential brings), plus the GL loaders that SDL and libepoxy open at run time
# and so no tool can see. The font needs no package: it is copied in.
set(CPACK_PACKAGE_NAME "tervane")
set(CPACK_PACKAGE_VENDOR "Tervane")
set(CPACK_PACKAGE_CONTACT "Tervane developers <dev@tervane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ride, dash and skewer: a short-level 3D action game")
set(CPACK_PACKAGE_DESCRIPTION
    "Ride a horse, steer with the joystick, dash on release and carry the enemies of five camps on your lance. Portrait window, mouse, touch, keyboard or gamepad.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
find_program(TERVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TERVANE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgles2")
else()
    # The same packages by hand (Debian 12 names), without the versions the tool would find.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libepoxy0, libbullet3.24, librecast1, libspdlog1.10, libfmt9, libpugixml1v5, libegl1, libgles2")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR "DEB")
include(CPack)

if(TERVANE_BUILD_TESTS)
    # Installs this build into a fresh folder and runs the installed game headless from elsewhere.
    add_test(NAME install_runs_from_its_prefix
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                -DPREFIX=${CMAKE_BINARY_DIR}/install-test/usr
                -DBINDIR=${CMAKE_INSTALL_BINDIR} -DASSETS_DIR=${TERVANE_ASSETS_INSTALL_DIR}
                -DDATADIR=${CMAKE_INSTALL_DATADIR}
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(install_runs_from_its_prefix PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()
