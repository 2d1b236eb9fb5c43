# zmo_embed_images(<target> <function> <type> <id> <file> [<type> <id> <file>]...)
# Compiles BMP files of the calling folder into the target as packed DIBs
# (each file without its 14-byte file header) and defines <function>(), which
# registers each with the layer's resources under its type and id.
function(zmo_embed_images target function)
  set(data "")
  set(calls "")
  list(LENGTH ARGN count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 3)
    math(EXPR idIndex "${index} + 1")
    math(EXPR fileIndex "${index} + 2")
    list(GET ARGN ${index} type)
    list(GET ARGN ${idIndex} id)
    list(GET ARGN ${fileIndex} file)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} hex OFFSET 14 HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND data "const BYTE kImage${id}[] = { ${bytes} };\n")
    string(APPEND calls "    win::RegisterResource(${type}, ${id}, kImage${id}, sizeof kImage${id});\n")
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
  file(WRITE ${source}.new "// Made by the build from the images of the source folder.\n"
    "#include \"win/system/Resources.h\"\n\nnamespace {\n\n${data}\n} // namespace\n\n"
    "void ${function}()\n{\n${calls}}\n")
  configure_file(${source}.new ${source} COPYONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
