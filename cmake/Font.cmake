# The UI font covers Latin and Simplified Chinese. It comes from Debian's
# fonts-droid-fallback and is copied into the build's generated assets, never committed.
find_file(TERVANE_FONT_SOURCE NAMES DroidSansFallbackFull.ttf DroidSansFallback.ttf
    PATHS /usr/share/fonts/truetype/droid /usr/share/fonts-droid-fallback/truetype NO_DEFAULT_PATH
    DOC "TrueType font copied into the assets as the UI font")
set(TERVANE_FONT_TARGET "${TERVANE_GENERATED_ASSETS}/GameMain/Fonts/MainFont.ttf")
if(TERVANE_FONT_SOURCE)
    add_custom_command(OUTPUT "${TERVANE_FONT_TARGET}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TERVANE_FONT_SOURCE}" "${TERVANE_FONT_TARGET}"
        DEPENDS "${TERVANE_FONT_SOURCE}" COMMENT "Copying the UI font into the generated assets")
    add_custom_target(tervane_font ALL DEPENDS "${TERVANE_FONT_TARGET}")
else()
    message(WARNING "No UI font found (install fonts-droid-fallback): text will not be drawn")
    add_custom_target(tervane_font)
endif()
