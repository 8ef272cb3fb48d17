# The SDL backend: letterbox view, event translation, drawing, and the engine's input and widget
# events that it feeds. Drawing tests render offscreen and need no display.
add_executable(sdl_tests
  sdl/CanvasView_test.cpp sdl/Input_test.cpp sdl/RendererChoice_test.cpp sdl/SdlInput_test.cpp sdl/TextureCache_test.cpp
  sdl/BlendFill_test.cpp sdl/ClearBleed_test.cpp sdl/TurnedBlit_test.cpp sdl/SpanBlit_test.cpp sdl/ComposedPicture_test.cpp sdl/Coverage_test.cpp sdl/SceneDraw_test.cpp sdl/UiEvents_test.cpp sdl/UiRenderer_test.cpp sdl/WorldDraw_test.cpp
  sdl/DrawBounds_test.cpp sdl/LabelDraw_test.cpp sdl/TriangleBlit_test.cpp sdl/TargetPicture_test.cpp)
target_include_directories(sdl_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(sdl_tests PRIVATE app_run platform_sdl platform PkgConfig::SDL2 GTest::gtest_main)
target_compile_definitions(sdl_tests PRIVATE SDL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/sdl/fixtures")
# SDL and the libraries under it keep a few allocations for the whole process; see lsan.supp.
gtest_discover_tests(sdl_tests PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl/lsan.supp:print_suppressions=0")

# Drawing on SDL's OpenGL ES 2 renderer in a real window, under Xvfb (Mesa's software GL).
add_executable(gpu_tests sdl/GpuComposed_test.cpp)
target_include_directories(gpu_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(gpu_tests PRIVATE app_run platform_sdl platform PkgConfig::SDL2 PkgConfig::SDL2_IMAGE GTest::gtest_main)
target_compile_definitions(gpu_tests PRIVATE SDL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/sdl/fixtures")
# Started by xvfb-run, the test is not wrapped in the cross build's emulator by CMake: it names
# the emulator itself (empty in a native build).
add_test(NAME GpuComposed COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:gpu_tests>)
# Mesa's GL driver, loaded and unloaded again by SDL, leaves a few hundred bytes no stack can name.
set_tests_properties(GpuComposed PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
