# Copies the demo content (SRC) to OUT with units 1 and 2 holding only nine-letter words, each
# with the picture and sound of "cat": the words every label shows (a card's back, the rhythm
# game's buttons, a cube's face) are wider than the labels at their own size.
# Run at build time: cmake -DSRC=... -DOUT=... -DBOOK=... -P
file(REMOVE_RECURSE "${OUT}")
file(COPY "${SRC}/" DESTINATION "${OUT}")
set(level "${OUT}/resources/level${BOOK}.xml")
file(READ "${level}" text)
set(words "<word>mushrooms</word><word>snowwoman</word><word>Wednesday</word>")
# The first two units (REGEX MATCH takes the first match only; REGEX REPLACE would take all).
string(REGEX MATCH "<unit>[^\n]*</unit>\n[^\n]*<unit>[^\n]*</unit>" first "${text}")
string(REPLACE "${first}" "<unit>${words}</unit>\n  <unit>${words}</unit>" text "${text}")
file(WRITE "${level}" "${text}")
file(GLOB cat "${SRC}/resources/book${BOOK}/u1/cat.*")
foreach(unit u1 u2)
  foreach(word mushrooms snowwoman Wednesday)
    foreach(file ${cat})
      get_filename_component(ext "${file}" EXT)
      configure_file("${file}" "${OUT}/resources/book${BOOK}/${unit}/${word}${ext}" COPYONLY)
    endforeach()
  endforeach()
endforeach()
