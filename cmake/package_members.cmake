# Run by CPack once it has built the Debian package: its ar archive records
# each member's mode as the umask of the build left the file (0600 under
# umask 077), so the package would differ by umask. Each member's mode
# becomes 100644, as dpkg-deb writes it, in place: an ar header is 60 bytes
# (name 16, date 12, owner 6, group 6, mode 8, size 10, magic 2), the first
# after the 8 of "!<arch>\n", and a member's data is padded to an even size.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" size)
  set(header 8)
  while(header LESS size)
    file(READ "${package}" fields OFFSET ${header} LIMIT 60)
    string(SUBSTRING "${fields}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_offset "${header} + 40")
    execute_process(COMMAND printf "%-8s" 100644
      COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
