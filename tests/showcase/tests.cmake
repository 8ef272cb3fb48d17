# The effect showcase's components over a small scene and three templates (two effects, one not).
add_executable(showcase_tests showcase/Showcase_test.cpp)
target_link_libraries(showcase_tests PRIVATE showcase GTest::gtest_main)
target_compile_definitions(showcase_tests PRIVATE SHOWCASE_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/showcase/fixtures")
gtest_discover_tests(showcase_tests)

# The authored Showcase and Tower scenes over the real content.
add_executable(showcase_scene_tests showcase/ShowcaseScene_test.cpp)
target_include_directories(showcase_scene_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(showcase_scene_tests PRIVATE app_run platform_sdl GTest::gtest_main)
target_compile_definitions(showcase_scene_tests PRIVATE SHOWCASE_CONTENT="${CMAKE_SOURCE_DIR}/content")
gtest_discover_tests(showcase_scene_tests)

# The same templates drawn on SDL's OpenGL ES 2 renderer in a real window, under Xvfb (Mesa's
# software GL).
add_executable(showcase_gpu_tests showcase/ShowcaseGpu_test.cpp)
target_include_directories(showcase_gpu_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(showcase_gpu_tests PRIVATE app_run platform_sdl PkgConfig::SDL2 GTest::gtest_main)
target_compile_definitions(showcase_gpu_tests PRIVATE SHOWCASE_CONTENT="${CMAKE_SOURCE_DIR}/content")
# The emulator named as for GpuComposed (tests/sdl/tests.cmake).
add_test(NAME ShowcaseGpu COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:showcase_gpu_tests>)
# Mesa's GL driver, loaded and unloaded again by SDL, leaves a few hundred bytes no stack can name.
set_tests_properties(ShowcaseGpu PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;ALSOFT_DRIVERS=null")
