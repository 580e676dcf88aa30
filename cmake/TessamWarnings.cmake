# The warning set for the project's own code.
add_library(tessam_warnings INTERFACE)
target_compile_options(tessam_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
  $<$<BOOL:${TESSAM_WERROR}>:-Werror>)

# Adds every .cpp below a folder to a target, so new files need no CMake edit.
function(tessam_glob_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  target_sources(${target} PRIVATE ${sources})
endfunction()
