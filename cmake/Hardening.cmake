# SPDX-License-Identifier: GPL-3.0-or-later
# The Release and RelWithDebInfo builds take the hardening flags Debian's dpkg-buildflags
# gives (fortified library calls, a strong stack protector, stack clash protection, a
# position-independent executable, a read-only relocation table bound at start), each
# unless the caller's own flags already choose it, either way.
include(CheckPIESupported)

set(quillbox_release $<CONFIG:Release,RelWithDebInfo>)
string(TOUPPER "${CMAKE_BUILD_TYPE}" quillbox_config)
set(quillbox_caller_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${quillbox_config}}")
set(quillbox_caller_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${quillbox_config}}")

# quillbox_harden(<compile|link> <regex of the caller's choice> <flag>...)
function(quillbox_harden kind chosen)
  if(kind STREQUAL "compile")
    set(given "${quillbox_caller_flags}")
  else()
    set(given "${quillbox_caller_link_flags}")
  endif()
  if(given MATCHES "${chosen}")
    return()
  endif()
  foreach(flag IN LISTS ARGN)
    if(kind STREQUAL "compile")
      add_compile_options($<${quillbox_release}:${flag}>)
    else()
      add_link_options($<${quillbox_release}:${flag}>)
    endif()
  endforeach()
endfunction()

quillbox_harden(compile "_FORTIFY_SOURCE" -D_FORTIFY_SOURCE=2)
quillbox_harden(compile "-f(no-)?stack-protector" -fstack-protector-strong)
quillbox_harden(compile "-f(no-)?stack-clash-protection" -fstack-clash-protection)
quillbox_harden(link "-z,?relro|-z,?norelro" -Wl,-z,relro)
quillbox_harden(link "-z,?now|-z,?lazy" -Wl,-z,now)

# PIE: compiled position-independent and linked with -pie, unless the caller said otherwise.
if(NOT DEFINED CMAKE_POSITION_INDEPENDENT_CODE AND NOT quillbox_caller_flags MATCHES "-f(no-)?(pie|PIE)"
   AND NOT quillbox_caller_link_flags MATCHES "-(no-)?pie")
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
