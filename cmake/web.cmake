# The browser build (scripts/web makes it in build-web/game): the game's own code compiled by
# emscripten against SDL2 built from Debian's source (FIZZARO_WEB_SDL2, an install prefix),
# emscripten's OpenAL and WebGL 2, and the natively baked assets: the page takes the browser's copy
# of them (FIZZARO_WEB_PAGE_ASSETS, tools/web_assets: the first screens' in its data file, the rest
# fetched by web/stream.js while the game runs); bench/web-frame packs them whole as baked
# (FIZZARO_WEB_ASSETS). Nothing is fetched at build time: emscripten's ports are not used.
set(FIZZARO_ASSET_DIR /assets)  # where the data file puts them in the page's file system
include(cmake/settings.cmake)
foreach(need FIZZARO_WEB_SDL2/lib/libSDL2.a FIZZARO_WEB_ASSETS/manifest.json FIZZARO_WEB_PAGE_ASSETS/preload/stream.json)
  string(REPLACE "/" ";" parts ${need})
  list(GET parts 0 var)
  list(REMOVE_AT parts 0)
  list(JOIN parts "/" rest)
  if(NOT EXISTS "${${var}}/${rest}")
    message(FATAL_ERROR "the browser build needs ${var} (with ${rest}); scripts/web sets it")
  endif()
endforeach()

# Debian's header-only libraries, without the rest of /usr/include (whose C library is not ours).
set(FZ_WEB_INC ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${FZ_WEB_INC})
foreach(link nlohmann=/usr/include/nlohmann alext.h=/usr/include/AL/alext.h efx.h=/usr/include/AL/efx.h
             stb_image.h=/usr/include/stb/stb_image.h stb_image_write.h=/usr/include/stb/stb_image_write.h
             stb_vorbis.h=/usr/include/stb/stb_vorbis.h)
  string(REPLACE "=" ";" pair ${link})
  list(GET pair 0 name)
  list(GET pair 1 target)
  file(CREATE_LINK ${target} ${FZ_WEB_INC}/${name} SYMBOLIC)
endforeach()

# The same target names the desktop's pkg-config gives, so src/ builds unchanged.
add_compile_options(-fexceptions)  # the manifest reader catches what the JSON parser throws
# EM_ASM's JavaScript names its arguments $0, $1...: no identifiers of ours.
add_compile_options(-Wno-dollar-in-identifier-extension)
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_definitions(AL_APIENTRY= ALC_APIENTRY=)  # emscripten's al.h leaves out what alext.h uses
add_link_options(-fexceptions)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${FZ_WEB_INC})
add_library(fz_web_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb.c)
target_include_directories(fz_web_stb PRIVATE ${FZ_WEB_INC})
target_compile_options(fz_web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${FZ_WEB_INC})
target_link_libraries(PkgConfig::STB INTERFACE fz_web_stb)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${FIZZARO_WEB_SDL2}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${FIZZARO_WEB_SDL2}/lib/libSDL2.a)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_include_directories(PkgConfig::OPENAL INTERFACE ${EMSCRIPTEN_SYSROOT}/include/AL)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)

add_subdirectory(src)

set(FZ_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 "SHELL:--preload-file ${FIZZARO_WEB_ASSETS}@/assets")

# The page: fizzaro.js, fizzaro.wasm and fizzaro.data (the first screens' assets) beside index.html,
# the rest under assets/, the app manifest and its icons, and the service worker (sw.js).
set(FZ_PAGE ${CMAKE_BINARY_DIR}/page)
add_executable(fizzaro src/runner/main.cpp)
target_link_libraries(fizzaro PRIVATE fz_runner fz_backends)
target_link_options(fizzaro PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  "SHELL:--preload-file ${FIZZARO_WEB_PAGE_ASSETS}/preload@/assets"
  -sEXPORTED_FUNCTIONS=_main,_fizzaro_state,_fizzaro_save_now,_fizzaro_kept,_fizzaro_save_failing
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,ccall
  -lidbfs.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js" "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/stream.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/phone.js")
set_target_properties(fizzaro PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${FZ_PAGE}
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js;${PROJECT_SOURCE_DIR}/web/stream.js;${PROJECT_SOURCE_DIR}/web/phone.js;${FIZZARO_WEB_PAGE_ASSETS}/preload/stream.json")
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${FZ_PAGE}/index.html COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/web/app.webmanifest ${FZ_PAGE}/app.webmanifest COPYONLY)
# NOTE: every build: cheap, and it leaves what has not changed as it was.
add_custom_target(page ALL
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/page.py finish ${FZ_PAGE} ${PROJECT_SOURCE_DIR}/web/sw.js ${FIZZARO_WEB_PAGE_ASSETS}
  DEPENDS fizzaro
  COMMENT "Finishing the page: its streamed assets, icons, service worker and compressed copies"
  VERBATIM)

# bench/web-frame's page (bench/web): bench/frame's cases as the page runs them; built on request only.
add_executable(fizzaro_web_frame EXCLUDE_FROM_ALL bench/web/frame.cpp)
target_include_directories(fizzaro_web_frame PRIVATE bench)
target_compile_definitions(fizzaro_web_frame PRIVATE FIZZARO_BENCH_ASSET_DIR="/assets")
target_link_libraries(fizzaro_web_frame PRIVATE fz_runner fz_backends)
target_link_options(fizzaro_web_frame PRIVATE ${FZ_WEB_LINK})
set_target_properties(fizzaro_web_frame PROPERTIES OUTPUT_NAME frame SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench LINK_DEPENDS "${FIZZARO_WEB_ASSETS}/manifest.json")
configure_file(${PROJECT_SOURCE_DIR}/bench/web/index.html ${CMAKE_BINARY_DIR}/bench/index.html COPYONLY)
