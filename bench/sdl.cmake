# The SDL backend against plain SDL: drawing a frame of the Main scene, and a whole process up to
# its first presented frame (bare_window is the bare SDL program it is measured against).
# Run both side by side with bench/sdl_compare.sh.
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE PkgConfig::SDL2)
add_executable(sdl_bench ${CMAKE_CURRENT_LIST_DIR}/sdl_bench.cpp)
target_link_libraries(sdl_bench PRIVATE app_run PkgConfig::SDL2 PkgConfig::SDL2_IMAGE benchmark::benchmark)
target_compile_definitions(sdl_bench PRIVATE
  BOOKPAL_EXE="$<TARGET_FILE:bookpal>" BARE_WINDOW_EXE="$<TARGET_FILE:bare_window>"
  BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
add_dependencies(sdl_bench bookpal bare_window)
# The video screen against a plain player of the same file in the same window (FFmpeg decode,
# one streaming texture, a scaled copy; with --sound its sound track through OpenAL too):
# bench/video_compare.py runs both as whole processes.
pkg_check_modules(PLAIN_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(PLAIN_OPENAL REQUIRED IMPORTED_TARGET openal)
add_executable(plain_player ${CMAKE_CURRENT_LIST_DIR}/plain_player.cpp)
target_link_libraries(plain_player PRIVATE PkgConfig::SDL2 PkgConfig::PLAIN_FFMPEG PkgConfig::PLAIN_OPENAL)
# The texture cache's shrink of the demo pictures, and the libraries' shrinks alone.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_executable(texture_shrink_bench ${CMAKE_CURRENT_LIST_DIR}/texture_shrink_bench.cpp)
target_link_libraries(texture_shrink_bench PRIVATE platform_sdl PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::STB benchmark::benchmark)
target_compile_definitions(texture_shrink_bench PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
# A long session's memory: every screen again and again, drawn offscreen.
add_executable(session_memory ${CMAKE_CURRENT_LIST_DIR}/session_memory.cpp)
target_link_libraries(session_memory PRIVATE app_run)
target_compile_definitions(session_memory PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}"
  SESSION_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/session_loop.txt")
# The scenes that move all the time against a plain SDL loop of the same triangles in the same
# window: bench/scene_compare.py runs both as whole processes.
add_executable(plain_scene ${CMAKE_CURRENT_LIST_DIR}/plain_scene.cpp)
target_link_libraries(plain_scene PRIVATE app_run PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
target_compile_definitions(plain_scene PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
# Sprite triangles drawn straight into the software surface against SDL's geometry of the same
# triangles: big particles, and a picture's huge texels cut to the output.
add_executable(triangle_blit_bench ${CMAKE_CURRENT_LIST_DIR}/triangle_blit_bench.cpp)
target_link_libraries(triangle_blit_bench PRIVATE platform_sdl PkgConfig::SDL2 PkgConfig::SDL2_IMAGE benchmark::benchmark)
target_compile_definitions(triangle_blit_bench PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
