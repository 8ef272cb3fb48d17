# The block stack game: one frame of play with a 50-cube tower, a falling cube and three bursts.
add_executable(blockstack_bench ${CMAKE_CURRENT_LIST_DIR}/blockstack_bench.cpp)
target_link_libraries(blockstack_bench PRIVATE app_components benchmark::benchmark)
target_compile_definitions(blockstack_bench PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
