# The video screen and the audio player, in the headless engine over real decoding. The content
# folder of the tests is put together in the build tree: the scene and content file of
# fixtures/, the real node templates of content/resources/Prefabs, the small clips of the av tests
# and of fixtures/ under the names the players look up, and one tiny picture for every sprite.

set(MEDIA_FIX ${CMAKE_CURRENT_LIST_DIR}/fixtures)
set(MEDIA_AV_FIX ${CMAKE_CURRENT_LIST_DIR}/../av/fixtures)
set(MEDIA_PREFABS ${PROJECT_SOURCE_DIR}/content/resources/Prefabs)
set(MEDIA_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/media_content)

function(media_fixture from to)
  configure_file("${from}" "${MEDIA_CONTENT}/${to}" COPYONLY)
endfunction()

media_fixture(${MEDIA_FIX}/scenes/Main.json scenes/Main.json)
media_fixture(${MEDIA_FIX}/scenes/SpokenName.json scenes/SpokenName.json)
media_fixture(${MEDIA_AV_FIX}/blip.wav resources/names/play.wav)
media_fixture(${MEDIA_FIX}/level4.xml resources/level4.xml)
foreach(prefab VideoScreen mp3Player AudioItem)
  media_fixture(${MEDIA_PREFABS}/${prefab}.json resources/Prefabs/${prefab}.json)
endforeach()
foreach(sprite play pause replay audio/play audio/pause cd/book4 ui/white ui/close ui/stop ui/next ui/prev
               ui/green_dot ui/row_bg ui/row_over ui/slider_bg ui/slider_fill ui/slider_knob ui/panel ui/dim)
  media_fixture(${MEDIA_FIX}/sprite.png resources/${sprite}.png)
endforeach()
# Rows 0..9 of an audio count of 10: short clips, one long track, an empty file, a clip of
# length 0, and no file at all for Track 009.
media_fixture(${MEDIA_AV_FIX}/tone.wav "resources/audio/book4/Intro.wav")
media_fixture(${MEDIA_AV_FIX}/blip.wav "resources/audio/book4/Track 001.wav")
media_fixture(${MEDIA_AV_FIX}/tone.ogg "resources/audio/book4/Track 002.ogg")
media_fixture(${MEDIA_FIX}/long.ogg "resources/audio/book4/Track 003.ogg")
media_fixture(${MEDIA_AV_FIX}/zero.wav "resources/audio/book4/Track 004.wav")
media_fixture(${MEDIA_AV_FIX}/empty.wav "resources/audio/book4/Track 005.wav")
foreach(t 006 007 008)
  media_fixture(${MEDIA_AV_FIX}/blip.wav "resources/audio/book4/Track ${t}.wav")
endforeach()
media_fixture(${MEDIA_AV_FIX}/clip.mp4 media/video/book4/story/story3.mp4)
media_fixture(${MEDIA_FIX}/frames1000.mp4 media/video/frames1000.mp4)
media_fixture(${MEDIA_FIX}/frames3125.mp4 media/video/frames3125.mp4)
media_fixture(${MEDIA_AV_FIX}/truncated.mp4 media/video/bad/truncated.mp4)
media_fixture(${MEDIA_AV_FIX}/notvideo.mp4 media/video/bad/notvideo.mp4)
if(EXISTS ${PROJECT_SOURCE_DIR}/content/media/video/book4/story/story3.mp4)
  media_fixture(${PROJECT_SOURCE_DIR}/content/media/video/book4/story/story3.mp4 media/video/demo/story3.mp4)
endif()

add_executable(media_tests
  ${CMAKE_CURRENT_LIST_DIR}/VideoContainer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioContainer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListColumn_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaSystem_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpokenName_test.cpp)
target_link_libraries(media_tests PRIVATE app_components GTest::gtest_main)
target_compile_definitions(media_tests PRIVATE
  MEDIA_CONTENT="${MEDIA_CONTENT}")
gtest_discover_tests(media_tests PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
