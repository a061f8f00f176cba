# Manual pages made from the programs' own --help at build time, so that they say what the
# programs do. Built when help2man is found; the build goes on without them otherwise.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
    message(STATUS "help2man or gzip not found: no manual pages are built")
    return()
endif()

set(kamdex_man ${CMAKE_CURRENT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${kamdex_man})
# An AddressSanitizer build's programs would report their leaks at exit.
set(kamdex_man_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# kamdex_man_page(TOOL NAME INCLUDE [help2man options...]): TOOL.1.gz from TOOL --help.
function(kamdex_man_page tool name include)
    set(page ${kamdex_man}/${tool}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${kamdex_man_env} ${HELP2MAN} --no-info --section=1 --name=${name}
                --include=${include} ${ARGN} --output=${page} $<TARGET_FILE:${tool}>
        COMMAND ${GZIP} -9nf ${page}
        DEPENDS ${tool} ${include} VERBATIM)
    add_custom_target(${tool}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# The verbs of kamdex-cli get a section each, from "kamdex-cli VERB --help".
set(cli_include ${kamdex_man}/kamdex-cli.h2m)
add_custom_command(OUTPUT ${cli_include}
    COMMAND ${kamdex_man_env} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cli_verbs_man.sh
            $<TARGET_FILE:kamdex-cli> ${CMAKE_CURRENT_SOURCE_DIR}/data/man/kamdex-cli.h2m ${cli_include}
    DEPENDS kamdex-cli cmake/cli_verbs_man.sh data/man/kamdex-cli.h2m VERBATIM)
kamdex_man_page(kamdex-cli "cam controller documents and devices from the command line" ${cli_include})

# kamdex-devsim --version sets the simulated controllers' version, so the tool's is given here.
if(TARGET kamdex-devsim)
    kamdex_man_page(kamdex-devsim "simulated cam controller on a pseudo-terminal"
        ${CMAKE_CURRENT_SOURCE_DIR}/data/man/kamdex-devsim.h2m
        "--version-string=kamdex-devsim ${PROJECT_VERSION}")
endif()
if(TARGET kamdex)
    kamdex_man_page(kamdex "desktop program for electronic cam controllers"
        ${CMAKE_CURRENT_SOURCE_DIR}/data/man/kamdex.h2m)
endif()
