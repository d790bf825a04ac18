# Warnings for our own targets (not for generated moc code of Qt, which we do not control).
function(vk_warnings target)
  # Shadowed locals: clang spells the check differently (the fuzz targets build with clang).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(shadow -Wshadow-uncaptured-local)
  else()
    # GCC 12 reports impossible overlaps inside std::string's operator+ at -O3 (-Wrestrict
    # false positives of its inliner), so that check stays off for GCC.
    set(shadow -Wshadow=local -Wno-restrict)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${shadow} -Wnon-virtual-dtor)
  if(VK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
