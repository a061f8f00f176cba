# Laying out and writing the printed report as PDF.
if(TARGET kamdex_print)
    add_executable(bench_print_report ${CMAKE_CURRENT_SOURCE_DIR}/print_report_bench.cpp)
    target_link_libraries(bench_print_report PRIVATE kamdex_print benchmark::benchmark)
endif()
