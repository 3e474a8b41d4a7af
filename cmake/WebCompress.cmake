# Compresses the page's files beside themselves, run by cmake -P after the page is built:
#   -DDIR=page folder -DFILES=comma-separated names -DBROTLI=brotli -DGZIP=gzip
# A file is compressed again only when it is newer than its compressed copies.
string(REPLACE "," ";" names "${FILES}")
foreach(name ${names})
  set(file "${DIR}/${name}")
  if(NOT EXISTS "${file}.br" OR "${file}" IS_NEWER_THAN "${file}.br")
    execute_process(COMMAND "${BROTLI}" --best --force --keep "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(NOT EXISTS "${file}.gz" OR "${file}" IS_NEWER_THAN "${file}.gz")
    execute_process(COMMAND "${GZIP}" -9 --no-name --force --keep "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
