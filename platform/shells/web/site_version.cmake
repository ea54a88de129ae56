# Writes the service worker (sw.js.in) with the list of the site's files
# and a version made from their contents, so that any change to the site
# names a new cache. Run at build time:
#   cmake -DSITE_DIR=... -DTEMPLATE=... -DFILES="a;b" -P site_version.cmake
set(hashes "")
set(quoted "'./'")
foreach(file ${FILES})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
