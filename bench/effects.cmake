# Particle effects and the 3D world: particles stepped and drawn per 1000, and a frame of the tower
# of 50 word cubes with three bursts against a plain SDL loop drawing the same triangles
# (bench/effects_compare.sh).
add_executable(effects_bench ${CMAKE_CURRENT_LIST_DIR}/effects_bench.cpp)
target_link_libraries(effects_bench PRIVATE app_run platform_sdl platform PkgConfig::SDL2 PkgConfig::SDL2_IMAGE benchmark::benchmark)
target_compile_definitions(effects_bench PRIVATE BOOKPAL_CONTENT_DIR="${BOOKPAL_CONTENT_DIR}")
