# The block tower on Bullet: an engine frame through PhysicsWorld3D against the same bodies in bare Bullet.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_link_libraries(physics_bench PRIVATE platform_physics3d platform PkgConfig::BULLET benchmark::benchmark)
