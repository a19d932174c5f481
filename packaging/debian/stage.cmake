# Run by cpack on the staged tree before it packs it: adds what Debian
# expects of every package (a machine-readable copyright file made from
# LICENSE, a changelog) and compresses the man page. Other generators get
# the tree as installed.
cmake_policy(SET CMP0007 NEW) # empty lines of LICENSE are list elements
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})

# LICENSE: a title, the copyright line, then the license text.
file(STRINGS ${CPACK_VELOMUX_SOURCE_DIR}/LICENSE license)
list(GET license 2 holder)
string(REGEX REPLACE "^Copyright \\(c\\) " "" holder "${holder}")
list(SUBLIST license 4 -1 license)
set(text "")
foreach(line IN LISTS license)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND text " ${line}\n")
endforeach()
file(WRITE ${doc}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${holder}
License: Expat
${text}")

# The changelog's date is the source's (SOURCE_DATE_EPOCH when set), so the
# same tree packs to the same package.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CPACK_VELOMUX_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT epoch)
  set(epoch 0)
endif()
execute_process(COMMAND date -u -R -d @${epoch} OUTPUT_VARIABLE date
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE ${doc}/changelog
"${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Release ${CPACK_PACKAGE_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")

# Debian keeps documentation and man pages gzipped, without a time stamp.
file(GLOB_RECURSE pages ${root}/share/man/*.[1-9] ${doc}/changelog)
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
