# Embeds files gzip-compressed into the executable, at build time.
#
#   include(${PROJECT_SOURCE_DIR}/platform/i18n/embed.cmake)
#   qi_embed_gzip(sources PREFIX qi_sdk_resources_ FILES a.json b.json)
#   qi_module(... EXTRA_SOURCES ${sources})
#
# For each file NAME a generated source defines
#   extern const unsigned char <PREFIX><NAME as C identifier>[];
#   extern const std::size_t <PREFIX><NAME as C identifier>_size;
# holding the file as one gzip stream.
#
#   qi_embed_texts(sources PREFIX qi_sdk_resources_ FILES a.json b.json)
#
# reads each file as a message catalogue at build time and, for each, a
# generated source defines
#   extern const char <PREFIX><NAME as C identifier>_texts[];
#   extern const std::size_t <PREFIX><NAME as C identifier>_texts_size;
# holding its texts as embed_texts.cmake writes them.

set(QI_EMBED_GZIP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_gzip.cmake)
set(QI_EMBED_TEXTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_texts.cmake)

# One generated source per file: the script run on it in script mode with
# -DIN=<file> -DOUT=<source> -DSYMBOL=<PREFIX><NAME as C identifier><suffix>
# and the given definitions.
function(qi_embed_generated out_var suffix script comment)
  cmake_parse_arguments(E "" "PREFIX" "FILES;DEFINES" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated/${rel})
  set(sources)
  foreach(file ${E_FILES})
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER "${E_PREFIX}${name}${suffix}" symbol)
    set(out ${PROJECT_BINARY_DIR}/generated/${rel}/${name}${suffix}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} ${E_DEFINES} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol} -P ${script}
      DEPENDS ${file} ${script}
      COMMENT "${comment} ${rel}/${name}"
      VERBATIM)
    list(APPEND sources ${out})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(qi_embed_gzip out_var)
  find_program(QI_GZIP gzip REQUIRED)
  qi_embed_generated(sources "" ${QI_EMBED_GZIP_SCRIPT} "Compressing" ${ARGN} DEFINES -DGZIP=${QI_GZIP})
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(qi_embed_texts out_var)
  qi_embed_generated(sources _texts ${QI_EMBED_TEXTS_SCRIPT} "Reading the texts of" ${ARGN})
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
