# The rhythm game: one frame of play with 20 word items in flight and the burst playing.
add_executable(rhythm_bench ${CMAKE_CURRENT_LIST_DIR}/rhythm_bench.cpp)
target_link_libraries(rhythm_bench PRIVATE app_components benchmark::benchmark)
target_compile_definitions(rhythm_bench PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
