# The av library's tests: real decoding of the small files in fixtures/.
include(GoogleTest)

add_executable(av_tests
  ${CMAKE_CURRENT_LIST_DIR}/AudioDevice_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundClip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundVoice_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoClock_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoDecoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayback_test.cpp)
target_link_libraries(av_tests PRIVATE platform_av GTest::gtest_main)
target_compile_definitions(av_tests PRIVATE AV_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")

# Real OpenAL on its "null" output: sources and mixing without a sound card.
gtest_discover_tests(av_tests PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")

# OpenAL's "wave" output writes what it mixes to a file, which the test reads back.
set(AV_WAVE_OUT ${CMAKE_CURRENT_BINARY_DIR}/av_wave_output.wav)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/av_wave_output.conf "[wave]\nfile = ${AV_WAVE_OUT}\n")
add_test(NAME av_wave_output COMMAND av_tests --gtest_filter=WaveOutput.*)
set_tests_properties(av_wave_output PROPERTIES ENVIRONMENT
  "ALSOFT_DRIVERS=wave;ALSOFT_CONF=${CMAKE_CURRENT_BINARY_DIR}/av_wave_output.conf;BOOKPAL_AV_WAVE_OUT=${AV_WAVE_OUT}")

# Video without the FFmpeg module: its own executable, so the module is missing from the
# first video of the process on (the test points BOOKPAL_FFMPEG_MODULE nowhere).
add_executable(av_module_tests ${CMAKE_CURRENT_LIST_DIR}/FfmpegModule_test.cpp)
target_link_libraries(av_module_tests PRIVATE platform_av GTest::gtest_main)
target_compile_definitions(av_module_tests PRIVATE AV_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
gtest_discover_tests(av_module_tests PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
