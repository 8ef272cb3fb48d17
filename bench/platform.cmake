# The engine's frame step: a scene of widget nodes, each with a running tween.
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
target_link_libraries(frame_bench PRIVATE platform benchmark::benchmark)
