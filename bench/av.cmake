# Video decoding speed against the ffmpeg tool, and play-to-picture latency.
add_executable(av_bench ${CMAKE_CURRENT_LIST_DIR}/av_bench.cpp)
target_link_libraries(av_bench PRIVATE platform_av benchmark::benchmark_main)
