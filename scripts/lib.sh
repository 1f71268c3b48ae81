# Shared by the scripts: install what the build needs (only what is missing)
# and configure a build folder.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

SUITE_PACKAGES=(cmake ninja-build g++ pkg-config ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libtinyxml-dev libpolyclipping-dev libmd-dev libzip-dev libfreexl-dev libcurl4-openssl-dev python3-openpyxl python3-ezdxf librsvg2-bin)

suite_install() {
  local missing=()
  for p in "${SUITE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# suite_configure BUILD_DIR [cmake args...]
suite_configure() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

suite_jobs() {
  nproc 2>/dev/null || echo 2
}
