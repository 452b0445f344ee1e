# Turns assembled shader files into a C++ source of token arrays: cmake -DOUT=file.cpp -DNAMES="a;b"
# -DDIR=folder-of-bins -P QelEmbedShaderTokens.cmake. Each array is named g_aTokens_<name>.
set(text "// Generated from tools/shaderasm/samples by the build; do not edit.\n#include <cstdint>\n\n")
foreach(name ${NAMES})
  file(READ ${DIR}/${name}.bin hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])"
         "0x\\4\\3\\2\\1u, " words "${hex}")
  string(APPEND text "extern const uint32_t g_aTokens_${name}[];\n")
  string(APPEND text "const uint32_t g_aTokens_${name}[] = {${words}};\n")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
