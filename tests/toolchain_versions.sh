# The versions of LLVM and GCC whose packages the tests need, sourced by
# tests/run_all.sh and .ci/run; tests/requirements names those packages
# with ${LLVM} and ${GCC} where the version goes.
#
# LLVM is the newest installed, as cmake/llvm_version.cmake finds it for the
# presets: the highest N of a clang++-N on the PATH, else the version of a
# plain clang++; with none, the distribution's default, the clang-N that its
# clang package depends on. GCC is the version of the g++ on the PATH, the
# gcc and m32 presets' compiler, whose 32-bit libraries the m32 build links;
# with none, the g++-N that the distribution's g++ package depends on.

llvm_version() {
  local newest='' folder candidate version
  local IFS=:
  for folder in $PATH; do
    for candidate in "$folder"/clang++-[0-9]*; do
      version=${candidate##*/clang++-}
      [[ -x $candidate && $version =~ ^[0-9]+$ ]] || continue
      ((version > ${newest:-0})) && newest=$version
    done
  done
  if [[ -z $newest ]] && command -v clang++ >/dev/null; then
    newest=$(clang++ --version 2>/dev/null | sed -nE 's/.*clang version ([0-9]+)\..*/\1/p' | head -1)
  fi
  [[ -n $newest ]] || newest=$(default_version clang)
  echo "$newest"
}

gcc_version() {
  local version=''
  if command -v g++ >/dev/null; then
    version=$(g++ -dumpversion 2>/dev/null)
    version=${version%%.*}
  fi
  [[ -n $version ]] || version=$(default_version g++)
  echo "$version"
}

# The N of the PACKAGE-N that the distribution's PACKAGE depends on, as
# apt's package lists say; nothing where they cannot tell.
default_version() {  # PACKAGE
  command -v apt-cache >/dev/null || return 0
  apt-cache depends "$1" 2>/dev/null |
    sed -nE "s/^ *Depends: ${1//+/\\+}-([0-9]+)\$/\\1/p" | head -1
}

# tests/requirements with the versions in place, N where one is unknown.
requirements() {
  local llvm gcc
  llvm=$(llvm_version)
  gcc=$(gcc_version)
  sed -e "s/\${LLVM}/${llvm:-N}/g" -e "s/\${GCC}/${gcc:-N}/g" "$(dirname "${BASH_SOURCE[0]}")/requirements"
}
