# The web build: the same game compiled to WebAssembly by emscripten (configure with emcmake), linked
# against SDL2 and its companions built from Debian's sources by scripts/build-web-sysroot. Emscripten's
# own SDL ports would be fetched at build time, so no -sUSE_SDL and no -lSDL2 ever reach emcc: the
# libraries are linked by their paths. The page is build/web/index.html with its files beside it.

set(HEXFUSE_WEB_SYSROOT "" CACHE PATH "Sysroot made by scripts/build-web-sysroot")
set(HEXFUSE_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder of index.html and its files")
if(NOT EXISTS "${HEXFUSE_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "HEXFUSE_WEB_SYSROOT must name a sysroot made by scripts/build-web-sysroot")
endif()

set(web_libraries)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer freetype SDL2)
  list(APPEND web_libraries "${HEXFUSE_WEB_SYSROOT}/lib/lib${lib}.a")
endforeach()
find_file(HEXFUSE_FONT_BOLD Lato-Bold.ttf PATHS /usr/share/fonts/truetype/lato NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(HEXFUSE_FONT_REGULAR Lato-Regular.ttf PATHS /usr/share/fonts/truetype/lato NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
# The Japanese texts' fallback (fonts-ipaexfont-gothic).
find_file(HEXFUSE_FONT_FALLBACK ipaexg.ttf PATHS /usr/share/fonts/opentype/ipaexfont-gothic NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
find_program(HEXFUSE_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(HEXFUSE_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(HEXFUSE_GZIP gzip NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The page ships only the glyphs the game draws: printable ASCII (numbers, key names) and the characters
# of the string table, whose every text is in services/StringTable.cpp. The whole fonts would be most of
# the download (1.3 MB of it, and 6 MB more for the Japanese one).
set(string_table ${CMAKE_SOURCE_DIR}/services/StringTable.cpp)
set(web_fonts)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
foreach(font ${HEXFUSE_FONT_BOLD} ${HEXFUSE_FONT_REGULAR} ${HEXFUSE_FONT_FALLBACK})
  get_filename_component(name ${font} NAME)
  set(subset ${CMAKE_BINARY_DIR}/fonts/${name})
  # Every feature of the type family's layout; the Japanese font keeps the default ones, as its many
  # others (vertical forms, older glyph variants) would triple its size for nothing the game draws.
  set(features --layout-features=*)
  if(font STREQUAL HEXFUSE_FONT_FALLBACK)
    set(features)
  endif()
  add_custom_command(
    OUTPUT ${subset}
    COMMAND ${HEXFUSE_PYFTSUBSET} ${font} --unicodes=U+0020-007E --text-file=${string_table} ${features}
            --output-file=${subset}
    DEPENDS ${font} ${string_table}
    COMMENT "Font ${name}, the glyphs the game draws"
    VERBATIM)
  list(APPEND web_fonts ${subset})
endforeach()
add_custom_target(hexfuse_web_fonts DEPENDS ${web_fonts})

# Everything the desktop game builds, less what the browser has no use for: the command line, and
# fontconfig's font lookup (the page ships its fonts), and libcurl (the browser's fetch and URL parser
# stand in).
set(web_srcs)
foreach(dir platform battle presentation pools screens services scenes)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND web_srcs ${found})
endforeach()
list(FILTER web_srcs EXCLUDE REGEX "/platform/sdl/(FontLookup|MixerLibrary)\\.cpp$|/platform/net/(CurlHttpClient|CurlLibrary|WebAddress)\\.cpp$|/platform/SharedLibrary\\.cpp$")
file(GLOB app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
list(FILTER app_srcs EXCLUDE REGEX "/app/main\\.cpp$")

add_executable(hexfuse_web ${web_srcs} ${app_srcs})
target_include_directories(hexfuse_web PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(hexfuse_web SYSTEM PRIVATE ${HEXFUSE_WEB_SYSROOT}/include
                                                      ${HEXFUSE_WEB_SYSROOT}/include/SDL2)
# This clang takes the routines' coroutines from std::experimental (platform/Coroutine.h) and says so at
# every coroutine; there is nothing newer to move to in this toolchain.
target_compile_options(hexfuse_web PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine
                                           # A phone downloads it: optimised for size (wasm-opt too).
                                           -Os)
target_link_libraries(hexfuse_web PRIVATE ${web_libraries})

# SDL's audio resumes the page's audio context on the first touch and calls back through dynCall. The
# names start with $, which no generator passes through a shell unharmed: a response file carries them.
set(link_settings ${CMAKE_BINARY_DIR}/web-link-settings.rsp)
file(WRITE ${link_settings} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
set(pre ${CMAKE_SOURCE_DIR}/web/pre.js)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
target_link_options(
  hexfuse_web PRIVATE
  -fexceptions
  -Os
  -sALLOW_MEMORY_GROWTH=1
  # SDL's renderer draws with WebGL 1 as it is; enabling every extension the browser has costs a start
  # tens of milliseconds of getExtension calls.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sMINIFY_HTML=0
  "@${link_settings}"
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  -sFETCH=1
  # The score log's requests are never stored by the browser; without this the fetch library opens a
  # database of its own in IndexedDB before main, beside the one of the saved data.
  -sFETCH_SUPPORT_INDEXEDDB=0
  "SHELL:--shell-file ${shell}"
  "SHELL:--pre-js ${pre}"
  # SHELL: keeps each pair together; CMake would otherwise fold the repeated flag into one.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sprites@/assets/sprites"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/Lato-Bold.ttf@/fonts/Lato-Bold.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/Lato-Regular.ttf@/fonts/Lato-Regular.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/ipaexg.ttf@/fonts/ipaexg.ttf")
set_target_properties(
  hexfuse_web PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${HEXFUSE_WEB_OUTPUT}
                         LINK_DEPENDS "${shell};${pre};${web_assets};${web_fonts}")
add_dependencies(hexfuse_web hexfuse_web_fonts)

# What installs the page as an application: its manifest, and the icons rendered from the SVG at build
# time as the desktop's are, by the same tool built for node (it reads and writes the build's files).
add_executable(hexfuse_web_render_icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp)
target_include_directories(hexfuse_web_render_icon SYSTEM PRIVATE ${HEXFUSE_WEB_SYSROOT}/include
                                                                   ${HEXFUSE_WEB_SYSROOT}/include/SDL2)
target_link_libraries(hexfuse_web_render_icon PRIVATE ${HEXFUSE_WEB_SYSROOT}/lib/libSDL2_image.a
                                                      ${HEXFUSE_WEB_SYSROOT}/lib/libSDL2.a)
target_link_options(hexfuse_web_render_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                                                   # This emscripten would fetch its wasm with node's fetch, which takes no file path.
                                                   -sWASM_ASYNC_COMPILATION=0)
# The toolchain's emulator is node with a flag this node no longer takes; node alone runs the tool.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 node)
set(icon_svg ${CMAKE_SOURCE_DIR}/dist/hexfuse.svg)
# NAME SIZE [GROUND]: a ground colour makes the maskable icon, the icon inside the mask's safe circle.
set(web_icons "icon-192 192" "icon-512 512" "icon-maskable-512 512 #292020" "apple-touch-icon 180")
set(web_icon_files)
foreach(icon ${web_icons})
  separate_arguments(icon)
  list(POP_FRONT icon name size)
  set(png ${HEXFUSE_WEB_OUTPUT}/${name}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${node} $<TARGET_FILE:hexfuse_web_render_icon> ${icon_svg} ${size} ${png} ${icon}
    DEPENDS hexfuse_web_render_icon ${icon_svg}
    COMMENT "Web icon ${name}"
    VERBATIM)
  list(APPEND web_icon_files ${png})
endforeach()
# settings.json is the deployment settings' place, empty until a site puts its own there.
set(web_static ${HEXFUSE_WEB_OUTPUT}/manifest.webmanifest ${HEXFUSE_WEB_OUTPUT}/favicon.svg
               ${HEXFUSE_WEB_OUTPUT}/settings.json)
add_custom_command(
  OUTPUT ${web_static}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${HEXFUSE_WEB_OUTPUT}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${icon_svg} ${HEXFUSE_WEB_OUTPUT}/favicon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/settings.json ${HEXFUSE_WEB_OUTPUT}/settings.json
  DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${icon_svg} ${CMAKE_SOURCE_DIR}/web/settings.json)
add_custom_target(hexfuse_web_files ALL DEPENDS ${web_icon_files} ${web_static})

# The service worker that starts the page offline, with the list of the files it keeps (every file of
# the page but the deployment settings), hashed after each build.
set(web_kept index.html index.js index.wasm index.data manifest.webmanifest favicon.svg)
foreach(icon ${web_icons})
  separate_arguments(icon)
  list(GET icon 0 name)
  list(APPEND web_kept ${name}.png)
endforeach()
string(REPLACE ";" "," web_kept "${web_kept}")
add_custom_target(
  hexfuse_web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${HEXFUSE_WEB_OUTPUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -DFILES=${web_kept} -P
          ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  VERBATIM)
add_dependencies(hexfuse_web_worker hexfuse_web hexfuse_web_files)

# Every file that compresses, beside itself as .br and .gz, for a server that sends what the browser
# accepts (scripts/web does); the icons are compressed already.
string(REPLACE "," ";" web_compressed "${web_kept},sw.js")
list(FILTER web_compressed EXCLUDE REGEX "\\.png$")
string(REPLACE ";" "," web_compressed "${web_compressed}")
add_custom_target(
  hexfuse_web_compressed ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${HEXFUSE_WEB_OUTPUT} -DFILES=${web_compressed} -DBROTLI=${HEXFUSE_BROTLI}
          -DGZIP=${HEXFUSE_GZIP} -P ${CMAKE_SOURCE_DIR}/cmake/WebCompress.cmake
  VERBATIM)
add_dependencies(hexfuse_web_compressed hexfuse_web_worker)
