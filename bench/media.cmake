# The video screen: clickPlay to the first new picture, and a Main-scene frame with the video playing.
add_executable(media_bench ${CMAKE_CURRENT_LIST_DIR}/media_bench.cpp)
target_link_libraries(media_bench PRIVATE app_components benchmark::benchmark)
target_compile_definitions(media_bench PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
