# Script mode: cmake -DIN=catalogue.json -DOUT=file.texts.cpp -DSYMBOL=name -P embed_texts.cmake
# Reads a catalogue (a JSON array of {"id": ..., "translation": ...}) at
# build time and writes its texts as one character array: each entry's id and
# translation, each followed by a NUL byte, in the catalogue's order. A
# translation that is missing or not a text is written empty. The store takes
# the texts from there without reading JSON at run time.
file(READ ${IN} content)
string(JSON count ERROR_VARIABLE error LENGTH "${content}")
if(error)
  message(FATAL_ERROR "${IN}: not a JSON array: ${error}")
endif()
set(body "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON id_type ERROR_VARIABLE error TYPE "${content}" ${i} id)
    if(error OR NOT id_type STREQUAL "STRING")
      message(FATAL_ERROR "${IN}: entry ${i} lacks its id")
    endif()
    string(JSON id GET "${content}" ${i} id)
    string(JSON type ERROR_VARIABLE error TYPE "${content}" ${i} translation)
    set(translation "")
    if(NOT error AND type STREQUAL "STRING")
      string(JSON translation GET "${content}" ${i} translation)
    endif()
    # Every byte as a \x escape: any text is a valid literal.
    string(HEX "${id}" id_hex)
    string(HEX "${translation}" translation_hex)
    string(REGEX REPLACE "(..)" "\\\\x\\1" id_hex "${id_hex}")
    string(REGEX REPLACE "(..)" "\\\\x\\1" translation_hex "${translation_hex}")
    string(APPEND body "    \"${id_hex}\\x00\"\n    \"${translation_hex}\\x00\"\n")
  endforeach()
endif()
file(WRITE ${OUT}.tmp
  "// Generated from ${IN}; do not edit.\n"
  "#include <cstddef>\n"
  "extern const char ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}_size;\n"
  "const char ${SYMBOL}[] =\n    \"\"\n${body};\n"
  "const std::size_t ${SYMBOL}_size = sizeof ${SYMBOL} - 1;\n")
file(RENAME ${OUT}.tmp ${OUT})
