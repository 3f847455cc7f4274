# Script mode: cmake -DGZIP=gzip -DIN=file -DOUT=file.gz.cpp -DSYMBOL=name -P embed_gzip.cmake
# Compresses IN with gzip (no name or time stamp in the header, so the output
# depends only on the content) and writes it as a byte array to OUT.
execute_process(
  COMMAND ${GZIP} -9 -n -c ${IN}
  OUTPUT_FILE ${OUT}.gz
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${IN}: ${rc}")
endif()
file(READ ${OUT}.gz hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}.tmp
  "// Generated from ${IN}; do not edit.\n"
  "#include <cstddef>\n"
  "extern const unsigned char ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}_size;\n"
  "const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
  "const std::size_t ${SYMBOL}_size = ${size};\n")
file(RENAME ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.gz)
