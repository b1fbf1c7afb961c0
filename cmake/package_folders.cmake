# Run by CPack on the tree that it has installed, before it packages it:
# every folder 0755, as Debian has them. The install makes them under the
# umask of the build, 0700 under umask 077 (and so they stay with
# CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS set, which that umask masks).
file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
