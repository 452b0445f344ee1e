# cmake -DMANIFEST=<resources.txt> -DOUT=<file.cpp> -P embed_resources.cmake
# Writes the resource table of the manifest's files as C++ byte arrays (plat::GetProgramResources).
file(STRINGS "${MANIFEST}" lines)
get_filename_component(dir "${MANIFEST}" DIRECTORY)
set(arrays "")
set(entries "")
set(n 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "resources: bad line '${line}'")
  endif()
  list(GET fields 0 type)
  list(GET fields 1 id)
  list(GET fields 2 name)
  list(GET fields 3 path)
  if(name STREQUAL "-")
    set(name "")
  endif()
  file(READ "${dir}/${path}" hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const uint8_t kResource${n}[${size}] = {\n    ${bytes}\n};\n")
  string(APPEND entries "    {\"${type}\", ${id}, \"${name}\", kResource${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUT}.tmp"
"// Generated from res/resources.txt by res/embed_resources.cmake; do not edit.
#include \"platform/win/resources.h\"

namespace plat {
namespace {

${arrays}
const ResourceEntry kResources[] = {
${entries}};

} // namespace

const ResourceEntry* GetProgramResources(size_t* puCount) {
    *puCount = sizeof(kResources) / sizeof(kResources[0]);
    return kResources;
}

} // namespace plat
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
