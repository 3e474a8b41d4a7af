# Writes the page's service worker, run by cmake -P after the page is built:
#   -DDIR=page folder -DTEMPLATE=web/sw.js -DFILES=comma-separated names of the page's files
# Each file goes into the worker's list with its SHA-256; the version is a hash of that list, so any
# change of a file makes a new version and the same files the same one. The worker is rewritten only
# when it changes.
string(REPLACE "," ";" names "${FILES}")
set(list "")
foreach(name ${names})
  file(SHA256 "${DIR}/${name}" hash)
  string(APPEND list "  \"${name}\": \"${hash}\",\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" list "${list}")
string(SHA256 version "${list}")
string(SUBSTRING "${version}" 0 16 HEXFUSE_WEB_VERSION)
set(HEXFUSE_WEB_FILES "{\n${list}}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
