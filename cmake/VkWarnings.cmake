# Warnings for our own targets (not for generated moc code of Qt, which we do not control).
function(vk_warnings target)
  # Shadowed locals: clang spells the check differently (the fuzz targets build with clang).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(shadow -Wshadow-uncaptured-local)
  else()
    set(shadow -Wshadow=local)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${shadow} -Wnon-virtual-dtor)
  if(VK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
