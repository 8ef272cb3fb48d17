# The app: its flags, scripts, the tour, and the real executable driven end to end (headless with
# a script, and in a real window under Xvfb clicked with xdotool).
# How the tests start the program: itself, or in a cross build a script that runs it through the
# emulator (so no binfmt handler is needed).
set(BOOKPAL_TEST_EXE "$<TARGET_FILE:bookpal>")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(BOOKPAL_TEST_EXE ${CMAKE_CURRENT_BINARY_DIR}/app/bookpal-emulated)
  file(GENERATE OUTPUT ${BOOKPAL_TEST_EXE} CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:bookpal>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
add_executable(app_tests app/Confinement_test.cpp app/ContentCheck_test.cpp app/ContentDir_test.cpp app/FrameBeat_test.cpp app/RunOptions_test.cpp app/Script_test.cpp app/Tour_test.cpp app/EndToEnd_test.cpp
  app/VideoFrames_test.cpp app/PartialRedraw_test.cpp app/GpuTour_test.cpp app/TextContrast_test.cpp)
target_include_directories(app_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(app_tests PRIVATE app_run PkgConfig::SDL2 PkgConfig::SDL2_IMAGE GTest::gtest_main)
target_compile_definitions(app_tests PRIVATE
  APP_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/app/fixtures"
  AV_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/av/fixtures"
  DEMO_CONTENT="${PROJECT_SOURCE_DIR}/content"
  SPRITE_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/media/fixtures/sprite.png"
  BOOKPAL_EXE="${BOOKPAL_TEST_EXE}")
add_dependencies(app_tests bookpal app_long_audio_content app_long_words_content)
# A copy of the demo book changed by app/NAME.cmake at build time, in the build folder's app/NAME;
# the tests find it as APP_<NAME>.
function(app_demo_variant name comment)
  string(TOUPPER "APP_${name}" define)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/app/${name})
  add_custom_target(app_${name}_content
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/content -DOUT=${out} -DBOOK=${BOOKPAL_BOOK}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/${name}.cmake
    COMMENT "${comment}")
  target_compile_definitions(app_tests PRIVATE ${define}="${out}")
endfunction()
# 40 audio rows, for the end-to-end run of a scrolling audio list.
app_demo_variant(long_audio "Demo content with 40 audio rows")
# Nine-letter words in units 1 and 2, for the shots of every word label.
app_demo_variant(long_words "Demo content with nine-letter words")
gtest_discover_tests(app_tests PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl/lsan.supp:print_suppressions=0")

# The content check on the demo book, as an author runs it: clean, no warning, exit status 0.
add_test(NAME bookpal_check_demo COMMAND bookpal check --strict --content ${PROJECT_SOURCE_DIR}/content)
set_tests_properties(bookpal_check_demo PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null"
  PASS_REGULAR_EXPRESSION "bookpal check: clean")

# The app installed under a prefix runs its tour on what was installed with it, with the shots of
# the build tree.
add_test(NAME install_tour COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/install_tour.sh ${PROJECT_BINARY_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(install_tour PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
