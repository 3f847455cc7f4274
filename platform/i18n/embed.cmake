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
# A set of message catalogues is embedded with
#   qi_embed_catalogues(sources HEADER sdk/resources/resources.h
#                       NAMESPACE qi::sdk::resources NAME_PREFIX i18n/resources/
#                       FILES de_DE.all.json ...)
# which also generates, in that namespace, the functions the header declares:
#   const std::vector<platform::i18n::EmbeddedFile>& EmbeddedFiles();
#   std::optional<std::string> Asset(std::string_view name, std::string* error);
#   std::vector<std::string> AssetNames();
#   std::optional<std::string_view> Texts(std::string_view name);
# the files named <NAME_PREFIX><file name>, in the order given. Each
# catalogue is also read at build time into its texts (embed_texts.cmake), so
# that looking a text up needs no JSON reading at run time.

set(QI_EMBED_GZIP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_gzip.cmake)
set(QI_EMBED_TEXTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_texts.cmake)
set(QI_CATALOGUES_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/catalogues.cpp.in)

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

function(qi_embed_catalogues out_var)
  cmake_parse_arguments(E "" "HEADER;NAMESPACE;NAME_PREFIX" "FILES" ${ARGN})
  qi_target_name(prefix ${CMAKE_CURRENT_SOURCE_DIR})
  qi_embed_gzip(sources PREFIX ${prefix}_ FILES ${E_FILES})
  qi_embed_generated(texts _texts ${QI_EMBED_TEXTS_SCRIPT} "Reading the texts of" PREFIX ${prefix}_ FILES ${E_FILES})
  list(APPEND sources ${texts})
  set(QI_CATALOGUE_HEADER ${E_HEADER})
  set(QI_CATALOGUE_NAMESPACE ${E_NAMESPACE})
  set(QI_CATALOGUE_SYMBOLS "")
  set(QI_CATALOGUE_ENTRIES "")
  foreach(file ${E_FILES})
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER "${prefix}_${name}" symbol)
    string(APPEND QI_CATALOGUE_SYMBOLS
           "extern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}_size;\n"
           "extern const char ${symbol}_texts[];\nextern const std::size_t ${symbol}_texts_size;\n")
    string(APPEND QI_CATALOGUE_ENTRIES
           "      {\"${E_NAME_PREFIX}${name}\", ${symbol}, ${symbol}_size, ${symbol}_texts, ${symbol}_texts_size},\n")
  endforeach()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(table ${PROJECT_BINARY_DIR}/generated/${rel}/catalogues.cpp)
  configure_file(${QI_CATALOGUES_TEMPLATE} ${table} @ONLY)
  list(APPEND sources ${table})
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
