# Shared by the scripts: install what the build needs (only what is missing)
# and configure a build folder.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the suite needs (scripts/run, scripts/install);
# the pictures (the SVGs, and the PNGs and PDFs rsvg-convert makes of them)
# draw their Chinese texts in the CJK font fonts-wqy-microhei ("WenQuanYi
# Micro Hei", one of the fallbacks every SVG text names).
SUITE_PACKAGES=(cmake ninja-build g++ pkg-config ccache mold
  libsqlite3-dev libtinyxml-dev libpolyclipping-dev libmd-dev libzip-dev libfreexl-dev libcurl4-openssl-dev
  libcups2-dev librsvg2-bin fonts-wqy-microhei libopenblas-dev)
# What the tests add (scripts/test): the compiler of the sanitizer build, the
# test frameworks, the independent readers the tests check the suite's
# files with, and scipy, whose interpolation the grid interpolation's is
# compared with.
SUITE_TEST_PACKAGES=(clang libgtest-dev libgmock-dev libbenchmark-dev
  python3-openpyxl python3-ezdxf python3-docx python3-scipy python3-shapely gdal-bin poppler-utils)
# The test readers installed without the packages they merely recommend
# (Writer for the documents, Calc for the workbooks of the older format).
SUITE_TEST_LEAN_PACKAGES=(libreoffice-writer-nogui libreoffice-calc-nogui)

# The benchmark framework, and the outside libraries that benchmarks
# measure the suite against (never linked into the suite's libraries);
# installed by scripts/bench only.
SUITE_BENCH_PACKAGES=(libbenchmark-dev)
SUITE_BENCH_COMPARE_PACKAGES=(libcgal-dev libdxflib-dev python3-numpy)

suite_missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

suite_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# suite_apt ARGS...: apt-get with ARGS (quiet, its output shown only when it
# fails). While another program holds the package lock (an update running in
# the background, another install) it waits, saying so, for up to
# SUITE_APT_WAIT seconds (600 by default), instead of failing at once.
suite_apt() {
  local out rc waited=0 limit=${SUITE_APT_WAIT:-600}
  while :; do
    rc=0
    out=$(DEBIAN_FRONTEND=noninteractive suite_sudo apt-get -q "$@" 2>&1) || rc=$?
    [ "$rc" -eq 0 ] && return 0
    if grep -qiE 'could not get lock|unable to lock|unable to acquire the dpkg frontend lock' <<<"$out" &&
      [ "$waited" -lt "$limit" ]; then
      [ "$waited" -eq 0 ] && echo "waiting for the package lock: another program is installing or updating packages ..." >&2
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    printf '%s\n' "$out" >&2
    [ "$waited" -lt "$limit" ] || echo "the package lock was still held after ${limit} s" >&2
    return "$rc"
  done
}

# suite_install_packages "NAMES" ["LEAN NAMES"]: installs those missing, the
# lean ones without their recommended packages.
suite_install_packages() {
  local missing lean
  # shellcheck disable=SC2086
  missing=$(suite_missing $1)
  # shellcheck disable=SC2086
  lean=$(suite_missing ${2:-})
  [ -z "$missing$lean" ] && return 0
  echo "installing:" $missing $lean
  suite_apt update
  if [ -n "$missing" ]; then
    # shellcheck disable=SC2086
    suite_apt install -y $missing
  fi
  if [ -n "$lean" ]; then
    # shellcheck disable=SC2086
    suite_apt install -y --no-install-recommends $lean
  fi
}

# What the build needs.
suite_install() {
  suite_install_packages "${SUITE_PACKAGES[*]}"
}

# What the tests need besides.
suite_install_tests() {
  suite_install_packages "${SUITE_TEST_PACKAGES[*]}" "${SUITE_TEST_LEAN_PACKAGES[*]}"
}

# A benchmark without its comparison packages still runs (it leaves those
# figures out), so a failed install of them only warns.
suite_install_bench() {
  suite_install_packages "${SUITE_BENCH_PACKAGES[*]}"
  suite_install_packages "${SUITE_BENCH_COMPARE_PACKAGES[*]}" ||
    echo "warning: ${SUITE_BENCH_COMPARE_PACKAGES[*]} not installed; comparison figures left out" >&2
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

# The main job (scripts/runjob) writes into the current folder and starts
# its project there afresh. It marks a folder it ran in (.roadjob); an
# unmarked folder that already holds a project, stake codes, settings or one
# of the job's inputs may be a user's own, so the job stops before building
# or writing anything.
SUITE_JOB_INPUTS=(road.icd road.bgs road.hdm road.cg)
SUITE_JOB_PROJECT=(road.dlproj kv_stkcd.mdb KvVrCfg.ini ROAD.spd ROAD.hdr ROAD.ewk ROAD.gx ROAD.ybg ROAD.zbg 土方计算表.xlsx)
# The drawings the job saves: the host asks before a save replaces a file, so
# a folder the job ran in before starts without them.
SUITE_JOB_OUTPUTS=(example road terrain profile sections earthwork plan)

# suite_job_folder [mark]: whether the current folder may take the main job
# (exits with a message when not); sets suite_in_examples (1 in examples/)
# and suite_ran_here (1 when the job marked the folder before). With "mark"
# an unmarked folder is marked.
suite_job_folder() {
  suite_in_examples=0
  [ "$(pwd -P)" = "$(cd "$ROOT/examples" && pwd -P)" ] && suite_in_examples=1
  suite_ran_here=0
  if [ -e .roadjob ]; then
    suite_ran_here=1
    return 0
  fi
  local guarded=("${SUITE_JOB_PROJECT[@]}") f
  [ "$suite_in_examples" = 1 ] || guarded+=("${SUITE_JOB_INPUTS[@]}")
  for f in "${guarded[@]}"; do
    if [ -e "$f" ]; then
      echo "run: $(pwd)/$f was not made by the main job; run it in another folder (nothing was changed)" >&2
      exit 1
    fi
  done
  [ "${1:-}" = mark ] && : >.roadjob
  return 0
}

# suite_user_folders DIR: the user's side of the host and the suite kept in
# DIR instead of the user's home: the registry (SUITE_REGISTRY_DIR), the
# Windows folder of the profile files (SUITE_WINDOWS_DIR), the drives
# (SUITE_DRIVES), the documents folder (XDG_DOCUMENTS_DIR), the application
# data (XDG_DATA_HOME) and the configuration folder (XDG_CONFIG_HOME), each
# exported for what runs after and made when missing; DIR/env.sh exports
# the same, for a host run by hand on that installation
# (`. build-run/user/env.sh`).
suite_user_folders() {
  local dir
  dir=$(mkdir -p "$1" && cd "$1" && pwd)
  export SUITE_REGISTRY_DIR=$dir/registry SUITE_WINDOWS_DIR=$dir/windows SUITE_DRIVES=$dir/drives
  export XDG_DOCUMENTS_DIR=$dir/documents XDG_DATA_HOME=$dir/data XDG_CONFIG_HOME=$dir/config
  mkdir -p "$SUITE_REGISTRY_DIR" "$SUITE_WINDOWS_DIR" "$SUITE_DRIVES" "$XDG_DOCUMENTS_DIR" "$XDG_DATA_HOME" \
    "$XDG_CONFIG_HOME"
  {
    for v in SUITE_REGISTRY_DIR SUITE_WINDOWS_DIR SUITE_DRIVES XDG_DOCUMENTS_DIR XDG_DATA_HOME XDG_CONFIG_HOME; do
      printf 'export %s=%q\n' "$v" "${!v}"
    done
  } >"$dir/env.sh"
}

# suite_install_into BUILD_DIR PREFIX: the installation step of that build
# (bin/suiteinstall, foundation/install) into PREFIX.
suite_install_into() {
  "$1/bin/suiteinstall" "$ROOT" "$2"
}

# The last commit whose release build was checked silent (no compiler
# warning): scripts/check-release-warnings compares with it, so that it
# checks everything since. Two records name one: the tracked one, written by
# a passing check-release-warnings on a tree without uncommitted changes (as
# CI runs it) and committed with the next commit, and the release build's of
# scripts/run, which a build made in an empty build folder that printed no
# warning, on a tree without uncommitted changes, writes into its build
# folder (a run writes only into its build and output folders, never into
# the tree). The check takes the later of the two.
SUITE_SILENT_RECORD=.ci/release-silent
SUITE_RUN_SILENT_RECORD=${SUITE_RUN_BUILD:-$ROOT/build-run}/release-silent

# suite_record_commit FILE: the commit a record names (empty without one).
suite_record_commit() {
  [ -f "$1" ] || return 0
  sed -n 's/^\([0-9a-f]\{40\}\)$/\1/p' "$1" | head -1
}

# suite_silent_record: the record the check compares with: the run's when
# this clone holds its commit and it comes after the tracked one's (or there
# is no tracked one), else the tracked one.
suite_silent_record() {
  local tracked run
  tracked=$(suite_record_commit "$ROOT/$SUITE_SILENT_RECORD")
  run=$(suite_record_commit "$SUITE_RUN_SILENT_RECORD")
  if [ -n "$run" ] && git -C "$ROOT" cat-file -e "$run^{commit}" 2>/dev/null &&
    { [ -z "$tracked" ] || git -C "$ROOT" merge-base --is-ancestor "$tracked" "$run" 2>/dev/null; }; then
    echo "$SUITE_RUN_SILENT_RECORD"
  else
    echo "$ROOT/$SUITE_SILENT_RECORD"
  fi
}

# suite_silent_commit: the commit the record compared with names (empty
# without one).
suite_silent_commit() {
  suite_record_commit "$(suite_silent_record)"
}

# suite_tree_commit: HEAD when the tree has no change but the tracked record
# itself (empty otherwise, and outside a git clone).
suite_tree_commit() {
  local head changes
  head=$(git -C "$ROOT" rev-parse -q --verify HEAD 2>/dev/null) || return 0
  changes=$(git -C "$ROOT" status --porcelain -- . ":(exclude)$SUITE_SILENT_RECORD" 2>/dev/null) || return 0
  [ -z "$changes" ] && echo "$head"
  return 0
}

# suite_record_silent WHO COMMIT [RECORD]: records COMMIT (the tree's commit
# when the check or build began, suite_tree_commit) as checked silent in
# RECORD (the tracked record by default), when the tree is still that commit
# without changes.
suite_record_silent() {
  local record=${3:-$ROOT/$SUITE_SILENT_RECORD}
  if [ -z "$2" ] || [ "$(suite_tree_commit)" != "$2" ]; then
    echo "$1: the tree was not one commit without changes throughout: $record left as it is"
    return 0
  fi
  [ "$(suite_record_commit "$record")" = "$2" ] && return 0
  mkdir -p "$(dirname "$record")"
  printf '%s\n' "$2" >"$record.tmp"
  mv "$record.tmp" "$record"
  if [ "$record" = "$ROOT/$SUITE_SILENT_RECORD" ]; then
    echo "$1: ${2:0:12} checked silent, written to $SUITE_SILENT_RECORD (commit it)"
  else
    echo "$1: ${2:0:12} checked silent, written to $record"
  fi
}

# suite_record_run_silent COMMIT: scripts/run's record of a silent build of
# COMMIT made in an empty build folder, in its build folder.
suite_record_run_silent() {
  suite_record_silent run "$1" "$SUITE_RUN_SILENT_RECORD"
}
