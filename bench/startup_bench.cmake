# Start-up and document opening of the desktop application, with a minimal Qt Widgets program as
# the yardstick: a timing program, not a benchmark library run.
if(TARGET kamdex_ui)
    add_executable(bench_minimal_window ${CMAKE_CURRENT_SOURCE_DIR}/minimal_window.cpp)
    target_link_libraries(bench_minimal_window PRIVATE Qt6::Widgets)
    add_executable(bench_startup_timing ${CMAKE_CURRENT_SOURCE_DIR}/startup_timing.cpp)
    target_link_libraries(bench_startup_timing PRIVATE kamdex_ui)
    add_dependencies(bench_startup_timing kamdex bench_minimal_window)
endif()
