# Read by cpack as it builds a package. CPack stamps every file, folder and archive member of a
# package with SOURCE_DATE_EPOCH when it is set: the release's date, from the changelog, unless
# whoever runs cpack has chosen one. With it, two packages of one build are the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_VANTREL_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VANTREL_SOURCE_DATE_EPOCH}")
endif()
