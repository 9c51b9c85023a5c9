# Run by ctest (cmake -P): installs the build BUILD_DIR into PREFIX, checks that the files are where
# the desktop expects them, then runs the installed game headless from an unrelated folder with no
# --assets and checks that it read the installed assets (and not the source tree) up to the menu.
foreach(variable BUILD_DIR PREFIX BINDIR ASSETS_DIR DATADIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "CheckInstall.cmake needs -D${variable}=...")
    endif()
endforeach()

get_filename_component(scratch "${PREFIX}" DIRECTORY)
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}/elsewhere" "${scratch}/data")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(expected
    "${BINDIR}/tervane"
    "${ASSETS_DIR}/GameMain/Configs/DefaultConfig.txt"
    "${ASSETS_DIR}/GameMain/DataTables/Level.txt"
    "${ASSETS_DIR}/GameMain/Fonts/MainFont.ttf"
    "${ASSETS_DIR}/GameMain/Resources_Release/Music/MenuLoop.wav"
    "${DATADIR}/applications/tervane.desktop"
    "${DATADIR}/icons/hicolor/256x256/apps/tervane.png")
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "the install lacks ${file} (under ${PREFIX})")
    endif()
endforeach()

execute_process(COMMAND "${PREFIX}/${BINDIR}/tervane" --headless --max-frames 400 --seed 1
        --data-dir "${scratch}/data"
    WORKING_DIRECTORY "${scratch}/elsewhere"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 90)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game exited with ${result}:\n${output}\n${errors}")
endif()
file(REAL_PATH "${PREFIX}/${ASSETS_DIR}" installedAssets)
string(FIND "${output}" "Assets from '${installedAssets}'" usesInstalled)
if(usesInstalled EQUAL -1)
    message(FATAL_ERROR "the installed game did not read ${installedAssets}:\n${output}")
endif()
string(FIND "${output}" "Main menu interactive" reachedMenu)
if(reachedMenu EQUAL -1)
    message(FATAL_ERROR "the installed game never reached its menu:\n${output}\n${errors}")
endif()
message(STATUS "installed into ${PREFIX}; the game ran from ${scratch}/elsewhere up to its menu")
