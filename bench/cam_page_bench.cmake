# Painting and editing the cam page of the desktop application.
if(TARGET kamdex_ui)
    add_executable(bench_cam_page ${CMAKE_CURRENT_SOURCE_DIR}/cam_page_bench.cpp)
    target_link_libraries(bench_cam_page PRIVATE kamdex_ui benchmark::benchmark)
endif()
