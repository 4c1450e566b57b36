# Run as a script at build time (cmake -P): writes OUT, a header holding the id of what this build
# does, when the id changed. The id is the project version and the first 16 hex digits of a SHA-256
# over every game source under SRC (path and contents), the baked asset manifest MANIFEST (sizes,
# origins and sound lengths steer the game) and the two settings that change what a session does
# with its input and its save (KEYS). Two machines that build the same code get the same id; the
# build directory's own path is left out.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h ${SRC}/*.frag ${SRC}/*.vert)
list(SORT files)
set(all "${VERSION}\n${KEYS}\n")
foreach(f ${files})
  file(SHA256 ${SRC}/${f} h)
  string(APPEND all "${f} ${h}\n")
endforeach()
if(EXISTS ${MANIFEST})
  file(SHA256 ${MANIFEST} h)
  string(APPEND all "manifest ${h}\n")
else()
  string(APPEND all "manifest none\n")
endif()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 short)
set(text "// Generated at build time by cmake/build_id.cmake. Do not edit.\n#pragma once\n\nnamespace fz_generated {\ninline constexpr const char* build_id = \"${VERSION}-${short}\";\n}\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
