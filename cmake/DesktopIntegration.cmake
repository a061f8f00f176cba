# What makes kamdex a desktop program: its entry in the application menus, the document types it
# opens, its icon and its AppStream description, all named after one application id.
set(KAMDEX_APP_ID org.kamdex.Kamdex)
set(KAMDEX_RELEASE_DATE 2026-12-13)
set(KAMDEX_PICTURES_URL "" CACHE STRING
    "Web address of the folder where docs/pictures is published; the AppStream screenshots point there (none when empty)")

set(kamdex_data ${PROJECT_SOURCE_DIR}/data)
set(kamdex_icon_svg ${kamdex_data}/icons/${KAMDEX_APP_ID}.svg)

install(FILES ${kamdex_data}/${KAMDEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kamdex_data}/${KAMDEX_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${KAMDEX_APP_ID}.xml)
install(FILES ${kamdex_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# AppStream wants a web address for every screenshot, so screenshots are listed only once the
# pictures of the tour are published somewhere; their sizes come from the pictures in the tree.
set(KAMDEX_METAINFO_SCREENSHOTS "")
if(KAMDEX_PICTURES_URL)
    set(kamdex_shots
        "cams-qarn24-zoom100|The cams of a program as text and as a graphic"
        "online-device-1|The outputs, position and speed of a running device, on line"
        "print-preview-page1|The print preview of a document's report"
        "wizard-q2000-middle|The configuration wizard of a QARN 2000 document")
    set(type " type=\"default\"")
    foreach(shot ${kamdex_shots})
        string(REPLACE "|" ";" shot "${shot}")
        list(GET shot 0 name)
        list(GET shot 1 caption)
        set(picture ${PROJECT_SOURCE_DIR}/docs/pictures/${name}.png)
        if(NOT EXISTS ${picture})
            message(WARNING "docs/pictures/${name}.png is missing: the AppStream metadata leaves it out")
            continue()
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${picture})
        # A PNG's width and height are the big-endian words at bytes 16 and 20.
        file(READ ${picture} size LIMIT 8 OFFSET 16 HEX)
        string(SUBSTRING "${size}" 0 8 width)
        string(SUBSTRING "${size}" 8 8 height)
        math(EXPR width "0x${width}")
        math(EXPR height "0x${height}")
        string(REGEX REPLACE "/+$" "" base "${KAMDEX_PICTURES_URL}")
        string(APPEND KAMDEX_METAINFO_SCREENSHOTS
            "    <screenshot${type}>\n"
            "      <caption>${caption}</caption>\n"
            "      <image type=\"source\" width=\"${width}\" height=\"${height}\">${base}/${name}.png</image>\n"
            "    </screenshot>\n")
        set(type "")
    endforeach()
    if(KAMDEX_METAINFO_SCREENSHOTS)
        set(KAMDEX_METAINFO_SCREENSHOTS "  <screenshots>\n${KAMDEX_METAINFO_SCREENSHOTS}  </screenshots>\n")
    endif()
endif()
configure_file(${kamdex_data}/${KAMDEX_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${KAMDEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KAMDEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon in the usual sizes for the icon theme and, built in, for the program's windows.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    set(pngs "")
    foreach(size 16 22 24 32 48 64 128 256)
        set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
        set(png ${folder}/${KAMDEX_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${kamdex_icon_svg}
            DEPENDS ${kamdex_icon_svg} VERBATIM)
        set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS kamdex-${size}.png)
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        list(APPEND pngs ${png})
    endforeach()
    add_custom_target(kamdex_icons ALL DEPENDS ${pngs})
    if(TARGET kamdex)
        qt_add_resources(kamdex kamdex_icons PREFIX /icons FILES ${pngs})
    endif()
else()
    message(STATUS "rsvg-convert not found: the icon is installed as SVG only, and the windows have none")
endif()
