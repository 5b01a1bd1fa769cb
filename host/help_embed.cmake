# Writes OUT, a C++ file holding the script reference's data and renderer as
# strings, so kgr carries them (cmake -DDATA=... -DRENDER=... -DOUT=... -P).
file(READ ${DATA} data)
file(READ ${RENDER} render)
foreach(text data render)
  string(FIND "${${text}}" ")KGRREF\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${text} holds the raw-string delimiter )KGRREF\"")
  endif()
endforeach()
file(WRITE ${OUT}.tmp
  "// Made by host/help_embed.cmake from host/reference/; do not edit.\n"
  "#include \"help_embedded.h\"\n\n"
  "namespace kgr::host {\n\n"
  "const char kReferenceData[] = R\"KGRREF(${data})KGRREF\";\n\n"
  "const char kReferenceRender[] = R\"KGRREF(${render})KGRREF\";\n\n"
  "}  // namespace kgr::host\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
