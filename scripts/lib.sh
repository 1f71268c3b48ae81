# Shared by the scripts: install what the build needs (only what is missing)
# and configure a build folder.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

SUITE_PACKAGES=(cmake ninja-build g++ pkg-config ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libtinyxml-dev libpolyclipping-dev libmd-dev libzip-dev libfreexl-dev libcurl4-openssl-dev python3-openpyxl python3-ezdxf gdal-bin librsvg2-bin)
# Checked by the tests as an independent reader; installed without the
# packages it merely recommends.
SUITE_LEAN_PACKAGES=(libreoffice-writer-nogui)

# Outside libraries that benchmarks measure the suite against (never linked
# into the suite's libraries); installed by scripts/bench only.
SUITE_BENCH_PACKAGES=(libcgal-dev libdxflib-dev)

suite_missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

suite_install() {
  local missing lean sudo=""
  missing=$(suite_missing "${SUITE_PACKAGES[@]}")
  lean=$(suite_missing "${SUITE_LEAN_PACKAGES[@]}")
  [ -z "$missing$lean" ] && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: $missing $lean"
  $sudo apt-get update -qq
  if [ -n "$missing" ]; then
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
  fi
  if [ -n "$lean" ]; then
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $lean >/dev/null
  fi
}

# A benchmark without its comparison packages still runs (it leaves those
# figures out), so a failed install only warns.
suite_install_bench() {
  local missing sudo=""
  missing=$(suite_missing "${SUITE_BENCH_PACKAGES[@]}")
  [ -z "$missing" ] && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: $missing"
  # shellcheck disable=SC2086
  { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null; } ||
    echo "warning: $missing not installed; comparison figures left out" >&2
}

# The compiler cache lives in one folder kept between runs (CCACHE_DIR,
# ~/.cache/ccache unless set), and its keys name files relative to the clone
# (CCACHE_BASEDIR, CCACHE_NOHASHDIR), so that a fresh clone elsewhere hits
# what an earlier one compiled. The test programs' precompiled header needs
# the pch sloppiness to be cached at all.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# suite_configure BUILD_DIR [cmake args...]
suite_configure() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# SUITE_JOBS caps the parallel jobs (several builds sharing one machine).
suite_jobs() {
  if [ -n "${SUITE_JOBS:-}" ]; then echo "$SUITE_JOBS"; else nproc 2>/dev/null || echo 2; fi
}

# suite_install_into BUILD_DIR PREFIX: the installation step of that build
# (bin/suiteinstall, foundation/install) into PREFIX.
suite_install_into() {
  "$1/bin/suiteinstall" "$ROOT" "$2"
}
