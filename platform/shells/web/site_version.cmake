# Writes the service worker (sw.js.in) with the list of the site's files,
# each with the SHA-256 of its contents (the worker keeps only copies that
# match), and a version made from them, so that any change to the site
# names a new cache. Run at build time:
#   cmake -DSITE_DIR=... -DTEMPLATE=... -DFILES="a;b" -P site_version.cmake
set(hashes "")
set(entries "")
set(index_hash "")
foreach(file ${FILES})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND entries ", ['${file}', '${hash}']")
  if(file STREQUAL "index.html")
    set(index_hash ${hash})
  endif()
endforeach()
if(index_hash STREQUAL "")
  message(FATAL_ERROR "site_version.cmake: index.html is not among the site's files")
endif()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
# The site's own address serves its page.
set(SITE_FILES "['./', '${index_hash}']${entries}")
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
