# The browser build (emcmake cmake ... -DOFFROAD_WEB_DEPS=<cache>/prefixes.cmake, as scripts/web
# runs it): the same layers as the desktop's, compiled to WebAssembly against SDL2, Bullet,
# SQLite and Dear ImGui built from Debian's source packages (scripts/web-deps). What differs is
# the window's backend under src/app/web and the page in web/.
if(NOT OFFROAD_WEB_DEPS OR NOT EXISTS "${OFFROAD_WEB_DEPS}")
  message(FATAL_ERROR "the browser build needs -DOFFROAD_WEB_DEPS=<the file scripts/web-deps "
    "writes>; run scripts/web")
endif()
include(${OFFROAD_WEB_DEPS})

# libc++ throws and catches only with exceptions compiled in, on both sides of the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has coroutines only as the Coroutines TS, which clang 14 takes with a warning that
# they move to std in LLVM 15 (engine/support/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 SYSTEM INTERFACE ${OFFROAD_WEB_SDL2}/include/SDL2)
target_link_libraries(web_sdl2 INTERFACE ${OFFROAD_WEB_SDL2}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS web_sdl2)

add_library(web_bullet INTERFACE)
target_include_directories(web_bullet SYSTEM INTERFACE ${OFFROAD_WEB_BULLET}/include/bullet)
target_link_libraries(web_bullet INTERFACE ${OFFROAD_WEB_BULLET}/lib/libBulletDynamics.a
  ${OFFROAD_WEB_BULLET}/lib/libBulletCollision.a ${OFFROAD_WEB_BULLET}/lib/libLinearMath.a)

add_library(web_sqlite INTERFACE)
target_include_directories(web_sqlite SYSTEM INTERFACE ${OFFROAD_WEB_SQLITE}/include)
target_link_libraries(web_sqlite INTERFACE ${OFFROAD_WEB_SQLITE}/lib/libsqlite3.a)

# JSON, fmt and CLI11 are used header-only, from the desktop's -dev packages: a folder with only
# their headers keeps the rest of /usr/include out of the build.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder nlohmann fmt CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "the browser build uses /usr/include/${folder}: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${web_headers})
target_compile_definitions(web_headers INTERFACE FMT_HEADER_ONLY)

# Dear ImGui's own sources with its OpenGL ES 3 backend; the desktop's GLEW header stands for
# the ES 3 one (src/app/web/gl).
file(GLOB imgui_sources ${OFFROAD_WEB_IMGUI}/imgui*.cpp)
list(FILTER imgui_sources EXCLUDE REGEX "imgui_demo\\.cpp$")
add_library(web_imgui STATIC ${imgui_sources} ${OFFROAD_WEB_IMGUI}/backends/imgui_impl_opengl3.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${OFFROAD_WEB_IMGUI})
target_compile_definitions(web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(web_imgui PRIVATE -w)

include(cmake/layers.cmake)

offroad_layer(engine)
target_link_libraries(engine PUBLIC web_headers PRIVATE web_sqlite web_bullet)
target_compile_definitions(engine PUBLIC
  OFFROAD_VERSION="${PROJECT_VERSION}"
  OFFROAD_SOURCE_ASSETS="/assets")

offroad_layer(kits)
offroad_layer(game)

# The desktop's window, its X display watch, its screenshots (libpng), link opener (a child
# process) and real-time loop are replaced by src/app/web; the command line is not built.
offroad_layer(app EXCLUDE
  ".*/src/app/(main|cli|web/web_main)\\.cpp$|.*/src/app/window/(gl_window|display_loss|link_opener|png_file|screenshot_command|window_play)\\.cpp$")
target_include_directories(app SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/src/app/web/gl)
target_link_libraries(app PUBLIC SDL2::SDL2 PRIVATE web_imgui)

# The assets and the UI's fonts go in a file the page loads before main(), at the paths the
# desktop reads them from.
set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_link_options
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_offroad_find,_offroad_overlay,_offroad_pref,_offroad_frame_stats,_offroad_state,_htons,_ntohs"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")

add_executable(offroad-bus src/app/web/web_main.cpp)
target_link_libraries(offroad-bus PRIVATE app)
target_link_options(offroad-bus PRIVATE ${web_link_options})
# SDL's audio resumes its context through this helper, and the save's mount calls back through
# dynCall; target_link_options would double their "$".
set_target_properties(offroad-bus PROPERTIES SUFFIX ".js"
  LINK_FLAGS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall")
# The page beside the program it loads.
add_custom_command(TARGET offroad-bus POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html
    $<TARGET_FILE_DIR:offroad-bus>/index.html)

# Its test: headless Chromium plays the build as a phone (tests/web/run); it skips (77) only where
# there is no Chromium. scripts/test runs it after the desktop's suite.
enable_testing()
add_test(NAME web.phone_play COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run ${CMAKE_BINARY_DIR})
set_tests_properties(web.phone_play PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1500 LABELS web)
