# Runs the screenshot tour and fails unless every picture of the tour was written and is not blank
# (a picture of one colour throughout, or a tiny file, counts as blank).
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf ${OUT})
execute_process(COMMAND ${SCRIPT} ${OUT} ${PROGRAM} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot tour failed (${rc})")
endif()
foreach(name main-empty program-config-qarn24 program-comment-qarn24 program-config-qarn1 program-config-qarn100
             program-config-qarn2000 program-tracks-qarn200 program-unsupported main-tiled main-cascaded
             new-document new-hint error-list about cams-qarn24-zoom100 cams-qarn24-zoom400
             cams-quick-select-64 cams-qarn100-pins
             copy-output-copy copy-output-move copy-program-copy copy-program-move
             camop-move camop-new camop-delete camop-periodic program-analog-qarn24 logic-qarn24-operands logic-new-record)
    set(png ${OUT}/${name}.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "${name}.png was not written")
    endif()
    file(SIZE ${png} size)
    # A PNG of one colour compresses to well under a kilobyte at these sizes.
    if(size LESS 2000)
        message(FATAL_ERROR "${name}.png is blank (${size} bytes)")
    endif()
endforeach()
message(STATUS "every picture of the tour was written")
