# Keeps platform/'s targets layered: a file of a platform folder includes headers of the folders
# below it only (and of its own), never one above. Run as a test:
#   cmake -DROOT=<source dir> -P CheckLayers.cmake
# Each line: a folder, then the folders its files may include besides itself.
set(allowed
  "base"
  "io base"
  "scene base io"
  "draw base io scene"
  "widgets base io scene draw"
  "effects base io scene draw widgets"
  "physics2d base io scene"
  "physics3d base io scene"
  "av base io"
  "sdl base io scene draw"
  "media base io scene draw widgets av")
set(faults 0)
foreach(entry IN LISTS allowed)
  string(REPLACE " " "|" entry_bar "${entry}")
  string(REGEX MATCH "^[a-z0-9]+" folder "${entry}")
  file(GLOB_RECURSE files "${ROOT}/platform/${folder}/*.h" "${ROOT}/platform/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"platform/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"platform/([^\"]*)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "^(${entry_bar})/")
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        message(SEND_ERROR "${shown} includes platform/${header}: platform/${folder} may include only ${entry}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
# Every folder of platform/ is listed above, so a new one is placed in the order on purpose.
file(GLOB entries LIST_DIRECTORIES true "${ROOT}/platform/*")
foreach(path IN LISTS entries)
  if(IS_DIRECTORY "${path}")
    get_filename_component(name "${path}" NAME)
    if(NOT "${allowed}" MATCHES "(^|;)${name}( |;|$)")
      message(SEND_ERROR "platform/${name} has no place in the layer list of CheckLayers.cmake")
    endif()
  endif()
endforeach()
if(NOT faults EQUAL 0)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
