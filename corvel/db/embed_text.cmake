# Writes OUTPUT, a C++ source defining FUNCTION in namespace corvel that returns the UTF-8 text of INPUT.
file(READ "${INPUT}" content)
file(WRITE "${OUTPUT}"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#include <QString>\n\n"
  "namespace corvel {\n\n"
  "QString ${FUNCTION}() {\n"
  "    return QString::fromUtf8(R\"embedded(${content})embedded\");\n"
  "}\n\n"
  "} // namespace corvel\n")
