# The block stack game in its authored scene over the demo content.
add_executable(blockstack_tests blockstack/BlockStack_test.cpp blockstack/BlockStackGameView_test.cpp blockstack/CubeItem_test.cpp)
target_link_libraries(blockstack_tests PRIVATE app_components GTest::gtest_main)
target_compile_definitions(blockstack_tests PRIVATE BLOCKSTACK_CONTENT="${CMAKE_SOURCE_DIR}/content")
gtest_discover_tests(blockstack_tests)
