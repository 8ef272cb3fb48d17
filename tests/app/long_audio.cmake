# Copies the demo content (SRC) to OUT with the book's audio count raised to 40 rows, more than
# the audio player's panel shows at once. Run at build time: cmake -DSRC=... -DOUT=... -DBOOK=... -P
file(REMOVE_RECURSE "${OUT}")
file(COPY "${SRC}/" DESTINATION "${OUT}")
set(level "${OUT}/resources/level${BOOK}.xml")
file(READ "${level}" text)
string(REGEX REPLACE "<audio>[^<]*</audio>" "<audio>40</audio>" text "${text}")
file(WRITE "${level}" "${text}")
