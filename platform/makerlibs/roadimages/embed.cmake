# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed.cmake
# Writes a source file that defines the bytes of INPUT as
#   extern const unsigned char NAME[]; extern const std::size_t NAMESize;
# through a temporary file renamed when complete.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR count "${digits} / 2")
get_filename_component(input_name ${INPUT} NAME)
set(lines "")
set(at 0)
while(at LESS digits)
  string(SUBSTRING "${hex}" ${at} 32 chunk) # sixteen bytes a line
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " chunk "${chunk}")
  string(STRIP "${chunk}" chunk)
  string(APPEND lines "    ${chunk}\n")
  math(EXPR at "${at} + 32")
endwhile()
file(WRITE ${OUTPUT}.part
  "// Made by embed.cmake from ${input_name}; do not edit.\n"
  "#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[] = {\n${lines}};\n"
  "extern const std::size_t ${NAME}Size = ${count};\n")
file(RENAME ${OUTPUT}.part ${OUTPUT})
